// The file operations as POSIX systems do them.
#include "platform.h"

#include "document_library.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::platform {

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
        const std::filesystem::path candidate = InFolder(folder, FreshPrivateName());
        const int fd = openRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_path = candidate;
            if (!PassWriteStep(WriteStep::Created)) {
                Discard();
                return fail({});
            }
            return true;
        }
        if (errno != EEXIST)
            return fail(LastError());
    }
    return fail(std::make_error_code(std::errc::file_exists));
}

bool PrivateFile::WriteAll(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail(LastError());
        if (written == 0)
            return fail(NoSpaceError());
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool PrivateFile::Finish()
{
    if (!PassWriteStep(WriteStep::Written))
        return fail({});
    // Some file systems (FAT, network shares) refuse modes; the file is still good.
    (void)::fchmod(m_fd, usualMode());
    const bool flushed = ::fsync(m_fd) == 0;
    const std::error_code flushError = flushed ? std::error_code() : LastError();
    const bool closed = ::close(m_fd) == 0;
    const std::error_code closeError = closed ? std::error_code() : LastError();
    m_fd = -1;
    return settle(flushed, flushError, closed, closeError);
}

bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

MoveResult MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef RENAME_NOREPLACE
    if (!CurrentWriteSeam().withoutNoReplaceMove) {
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

std::error_code LastError()
{
    return std::error_code(errno, std::generic_category());
}

std::error_code NoSpaceError()
{
    return std::make_error_code(std::errc::no_space_on_device);
}

FileErrorReason ReasonOf(const std::error_code& error)
{
    return error ? GenericReasonOf(error) : FileErrorReason::None;
}

void FlushFolder(const std::filesystem::path& folder)
{
    const int fd = openRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);  // some file systems cannot flush a folder; the move has happened all the same
    ::close(fd);
    (void)PassWriteStep(WriteStep::FolderFlushed);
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

}  // namespace velmora::platform
