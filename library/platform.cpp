#include "platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#endif

namespace velmora::platform {

namespace {

WriteSeam g_seam;

constexpr std::string_view kPrivatePrefix = ".velmora-";
constexpr std::string_view kPrivateSuffix = ".tmp";
constexpr std::size_t kPrivateDigits = 16;
constexpr int kNameAttempts = 100;

// A name nobody else picks: random per process, mixed with a counter so that a
// weak random source on some systems still gives fresh names, which the exclusive
// create then checks.
std::string freshPrivateName()
{
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed = [] {
        std::random_device device;
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ (now * 0x9E3779B97F4A7C15u);
    }();
    std::uint64_t value = seed + counter.fetch_add(1) * 0xD1B54A32D192ED03u;
    value ^= value >> 31;  // spread the counter's change over every digit
    value *= 0xBF58476D1CE4E5B9u;
    value ^= value >> 29;
    std::string name(kPrivatePrefix);
    for (std::size_t i = 0; i < kPrivateDigits; ++i)
        name += "0123456789abcdef"[(value >> (4 * (kPrivateDigits - 1 - i))) & 0xF];
    name += kPrivateSuffix;
    return name;
}

std::filesystem::path inFolder(const std::filesystem::path& folder, const std::string& name)
{
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

}  // namespace

void SetWriteSeam(const WriteSeam& seam)
{
    g_seam = seam;
}

bool PassWriteStep(WriteStep step)
{
    return g_seam.atStep == nullptr || g_seam.atStep(step);
}

bool IsPrivateFileName(const std::filesystem::path& fileName)
{
    // Compared in the system's own characters: a folder's other names (Russian
    // captions) need not convert to the narrow code page on Windows.
    const auto& name = fileName.native();
    if (name.size() != kPrivatePrefix.size() + kPrivateDigits + kPrivateSuffix.size())
        return false;
    const auto matches = [&name](std::size_t at, std::string_view text) {
        return std::equal(text.begin(), text.end(), name.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char a, auto b) { return static_cast<decltype(b)>(a) == b; });
    };
    const std::size_t suffixAt = kPrivatePrefix.size() + kPrivateDigits;
    if (!matches(0, kPrivatePrefix) || !matches(suffixAt, kPrivateSuffix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kPrivatePrefix.size()),
                       name.begin() + static_cast<std::ptrdiff_t>(suffixAt),
                       [](auto c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

PrivateFile::~PrivateFile()
{
    Discard();
}

void PrivateFile::Discard()
{
    close();
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    m_path.clear();
}

#ifdef _WIN32

void PrivateFile::close()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
}

bool PrivateFile::Create(const std::filesystem::path& folder)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = inFolder(folder, freshPrivateName());
        // CREATE_NEW never opens an existing file or link; no sharing keeps every
        // other program out while the file is written.
        const HANDLE handle = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            m_handle = handle;
            m_path = candidate;
            if (!PassWriteStep(WriteStep::Created)) {
                Discard();
                return false;
            }
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

bool PrivateFile::WriteAll(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(m_handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

bool PrivateFile::Finish()
{
    if (!PassWriteStep(WriteStep::Written))
        return false;
    const bool flushed = FlushFileBuffers(m_handle) != 0;
    const bool closed = CloseHandle(m_handle) != 0;
    m_handle = nullptr;
    return flushed && closed;
}

bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

MoveResult MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0)
        return MoveResult::Moved;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::TargetExists
                                                                        : MoveResult::Failed;
}

void FlushFolder(const std::filesystem::path&)
{
    // MOVEFILE_WRITE_THROUGH has done it.
}

bool RegularFileHolds(const std::filesystem::path& path, std::span<const std::byte> expected)
{
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    bool same = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info)
        && (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0
        && ((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) == expected.size();
    std::vector<std::byte> chunk(64 * 1024);
    while (same && !expected.empty()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min(chunk.size(), expected.size()));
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

#else

namespace {

// What a file the user creates gets: 0666 less the process's file-creation mask,
// read afresh each time as the process may change it.
mode_t usualMode()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
            return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    // Without /proc the mask can only be read by setting it and back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

void PrivateFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool PrivateFile::Create(const std::filesystem::path& folder)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = inFolder(folder, freshPrivateName());
        const int fd = openRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_path = candidate;
            if (!PassWriteStep(WriteStep::Created)) {
                Discard();
                return false;
            }
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool PrivateFile::WriteAll(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool PrivateFile::Finish()
{
    if (!PassWriteStep(WriteStep::Written))
        return false;
    // Some file systems (FAT, network shares) refuse modes; the file is still good.
    (void)::fchmod(m_fd, usualMode());
    const bool flushed = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return flushed && closed;
}

bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

MoveResult MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef RENAME_NOREPLACE
    if (!g_seam.withoutNoReplaceMove) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return MoveResult::Moved;
        if (errno == EEXIST)
            return MoveResult::TargetExists;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return MoveResult::Failed;
    }
#endif
    // A file system without the no-replace move: link fails when the target exists.
    // The link is made of the finished private file, never of a file another
    // program may write, so stopping before the unlink leaves nothing shared.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (PassWriteStep(WriteStep::LinkedAsTarget))
            ::unlink(from.c_str());
        return MoveResult::Moved;
    }
    if (errno == EEXIST)
        return MoveResult::TargetExists;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return MoveResult::Failed;
    // No hard links either (FAT, some shares): claim the name with an empty file of
    // our own, then replace it. A stop in between leaves an empty file, which Send
    // takes for no file at all.
    const int claim = openRetrying(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0)
        return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
    ::close(claim);
    return ::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::Moved : MoveResult::Failed;
}

void FlushFolder(const std::filesystem::path& folder)
{
    const int fd = openRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);  // some file systems cannot flush a folder; the move has happened all the same
    ::close(fd);
}

bool RegularFileHolds(const std::filesystem::path& path, std::span<const std::byte> expected)
{
    const int fd = openRetrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && static_cast<std::uint64_t>(info.st_size) == expected.size();
    std::vector<std::byte> chunk(64 * 1024);
    while (same && !expected.empty()) {
        const ssize_t got = ::read(fd, chunk.data(), std::min(chunk.size(), expected.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            same = false;
            break;
        }
        same = std::equal(chunk.begin(), chunk.begin() + got, expected.begin());
        expected = expected.subspan(static_cast<std::size_t>(got));
    }
    ::close(fd);
    return same;
}

#endif

std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

}  // namespace velmora::platform
