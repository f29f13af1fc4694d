// Whole-file writes through a private file moved into place.
#include "safe_write.h"

#include "document_library.h"
#include "platform.h"

#include <algorithm>
#include <system_error>

namespace velmora {

namespace {

// WriteFileSafely up to the folder's flush, which the caller owes when it returns true.
bool WriteAndMove(const std::filesystem::path& target, std::span<const std::byte> bytes, WriteMode mode)
{
    // A device or a pipe at the target is not ours to replace by a file (moving over
    // /dev/full would succeed); a folder would refuse the move anyway.
    std::error_code error;
    const auto type = std::filesystem::symlink_status(target, error).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none
        && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
        throw LibraryError(ErrorKind::CannotCreateNotRegular, platform::PathText(target));

    const std::filesystem::path folder = target.parent_path();
    platform::PrivateFile file;  // removed on every way out below but a move into place
    if (!file.Create(folder))
        throw LibraryError(ErrorKind::CannotCreateFile, platform::PathText(target), file.Error());
    // The target names the write that failed: the private file's name means nothing to a user.
    if (!file.WriteAll(bytes) || !file.Finish())
        throw LibraryError(ErrorKind::StreamWriteError, platform::PathText(target), file.Error());

    if (mode == WriteMode::Replace) {
        if (!platform::MoveReplacing(file.Path(), target)) {
            const std::error_code reason = platform::LastError();  // before anything else can change it
            throw LibraryError(ErrorKind::CannotCreateFile, platform::PathText(target), reason);
        }
    } else {
        switch (platform::MoveNoReplace(file.Path(), target)) {
        case platform::MoveResult::Moved:
            break;
        case platform::MoveResult::TargetExists:
            return false;
        case platform::MoveResult::Failed: {
            const std::error_code reason = platform::LastError();
            throw LibraryError(ErrorKind::CannotCreateFile, platform::PathText(target), reason);
        }
        }
    }
    file.Release();
    return true;
}

}  // namespace

bool WriteFileSafely(const std::filesystem::path& target, std::span<const std::byte> bytes, WriteMode mode)
{
    if (!WriteAndMove(target, bytes, mode))
        return false;
    // A new name must survive a crash; a replaced file that loses its move in one
    // is simply the old file still, so a replacing write (every selection) skips it.
    if (mode == WriteMode::NeverReplace)
        platform::FlushFolder(target.parent_path());
    return true;
}

FolderFlushBatch::FolderFlushBatch(std::size_t batchSize) : m_batchSize(batchSize == 0 ? 1 : batchSize) {}

FolderFlushBatch::~FolderFlushBatch()
{
    Flush();
}

bool FolderFlushBatch::Write(const std::filesystem::path& target, std::span<const std::byte> bytes, WriteMode mode)
{
    if (!WriteAndMove(target, bytes, mode))
        return false;
    if (mode == WriteMode::NeverReplace) {
        const std::filesystem::path folder = target.parent_path();
        if (std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end())
            m_folders.push_back(folder);
        if (++m_pending >= m_batchSize)
            Flush();
    }
    return true;
}

void FolderFlushBatch::Flush()
{
    for (const std::filesystem::path& folder : m_folders)
        platform::FlushFolder(folder);
    m_folders.clear();
    m_pending = 0;
}

void RemoveWriteLeftovers(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!platform::IsPrivateFileName(entry->path().filename()))
            continue;
        std::error_code ignored;
        // Only regular files: a folder under such a name is nobody's leftover of ours.
        if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored))
            continue;
        const auto written = entry->last_write_time(ignored);
        if (!ignored && now - written >= kLeftoverAge)
            std::filesystem::remove(entry->path(), ignored);
    }
}

}  // namespace velmora
