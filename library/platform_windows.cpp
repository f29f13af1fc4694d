// The file operations as Windows does them.
#include "platform.h"

#include "document_library.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace velmora::platform {

// Can be called repeatedly: a null m_handle means nothing is open, and Create stores a handle only
// after ruling out INVALID_HANDLE_VALUE, so the null test is enough.
void PrivateFile::close()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
}

bool PrivateFile::Create(const std::filesystem::path& folder)
{
    // Only a name collision leads to another attempt with a fresh name; any other error ends the
    // loop at once, since a new name would not cure it.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = InFolder(folder, FreshPrivateName());
        // CREATE_NEW never opens an existing file or link; no sharing keeps every
        // other program out while the file is written.
        const HANDLE handle = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            // Handle and path are both set before the step check, so that Discard finds them when
            // the step is refused.
            m_handle = handle;
            m_path = candidate;
            if (!PassWriteStep(WriteStep::Created)) {
                Discard();
                return fail({});
            }
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return fail(std::error_code(static_cast<int>(error), std::system_category()));
    }
    // Every attempt hit a taken name, so the collision itself is the error reported.
    return fail(std::error_code(ERROR_FILE_EXISTS, std::system_category()));
}

bool PrivateFile::WriteAll(std::span<const std::byte> bytes)
{
    // Empty input skips the loop and succeeds, leaving an empty file.
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes writes of 1, 1 and 0.5 GiB if each is complete.
        const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(m_handle, bytes.data(), chunk, &written, nullptr))
            return fail(LastError());
        // A successful call that wrote nothing would repeat forever, so it is reported as a full
        // disk.
        if (written == 0)
            return fail(NoSpaceError());
        // Advances by what was really written, so a partial write continues where it stopped.
        bytes = bytes.subspan(written);
    }
    return true;
}

bool PrivateFile::Finish()
{
    if (!PassWriteStep(WriteStep::Written))
        return fail({});
    // The data must reach the disk before the caller moves the file to its final name. Each error
    // is fetched right after its own call, because CloseHandle could overwrite the flush's error.
    const bool flushed = FlushFileBuffers(m_handle) != 0;
    const std::error_code flushError = flushed ? std::error_code() : LastError();
    // Closed even when the flush failed. The move needs this too: the file was opened without
    // sharing, so an open handle would block its renaming.
    const bool closed = CloseHandle(m_handle) != 0;
    const std::error_code closeError = closed ? std::error_code() : LastError();
    // Keeps close() from closing the same handle twice.
    m_handle = nullptr;
    return settle(flushed, flushError, closed, closeError);
}

bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy,
    // which could be seen half done.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

MoveResult MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0)
        return MoveResult::Moved;
    // Reading the error does not clear it, so after Failed the caller can still fetch it through
    // LastError().
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::TargetExists
                                                                        : MoveResult::Failed;
}

std::error_code LastError()
{
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

std::error_code NoSpaceError()
{
    return std::error_code(ERROR_DISK_FULL, std::system_category());
}

FileErrorReason ReasonOf(const std::error_code& error)
{
    if (!error)
        return FileErrorReason::None;
    // The same number means different things in different categories: 5 is access denied in
    // Windows but an I/O error in errno, so only system codes may reach the switch.
    if (error.category() != std::system_category())
        return GenericReasonOf(error);
    switch (error.value()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return FileErrorReason::AccessDenied;
    case ERROR_WRITE_PROTECT:
        return FileErrorReason::ReadOnlyDisk;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case 1295:  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW does not name
        return FileErrorReason::DiskFull;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return FileErrorReason::NotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FileErrorReason::AlreadyExists;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return FileErrorReason::InUse;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
        return FileErrorReason::BadName;
    default:
        return FileErrorReason::Other;
    }
}

void FlushFolder(const std::filesystem::path&)
{
    // MOVEFILE_WRITE_THROUGH has done it.
    (void)PassWriteStep(WriteStep::FolderFlushed);
}

// True only when the path itself is a plain disk file with exactly these bytes; any failure counts
// as false. SendCurrentToWord deletes the scratch copy on the strength of this answer.
bool RegularFileHolds(const std::filesystem::path& path, std::span<const std::byte> expected)
{
    // Full sharing lets other programs go on using the file meanwhile. The reparse flag opens a
    // link itself, not its target, so the attribute test below can reject it.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    // The order matters: info is filled only once GetFileInformationByHandle succeeds. The size
    // test also rejects a longer file that merely begins with the expected bytes, which the loop
    // would not notice.
    bool same = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info)
        && (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0
        && ((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) == expected.size();
    std::vector<std::byte> chunk(64 * 1024);
    while (same && !expected.empty()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min(chunk.size(), expected.size()));
        // Reading nothing here means the file shrank after its size was taken.
        if (!ReadFile(handle, chunk.data(), want, &got, nullptr) || got == 0) {
            same = false;
            break;
        }
        same = std::equal(chunk.begin(), chunk.begin() + got, expected.begin());
        expected = expected.subspan(got);
    }
    CloseHandle(handle);
    return same;
}

}  // namespace velmora::platform
