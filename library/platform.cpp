#include "platform.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

namespace velmora::platform {

OutputFile::~OutputFile()
{
    Close();
}

#ifdef _WIN32

bool OutputFile::Create(const std::filesystem::path& path, CreateMode mode)
{
    int flags = _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT;
    flags |= mode == CreateMode::MustBeNew ? _O_EXCL : _O_TRUNC;
    m_fd = _wopen(path.c_str(), flags, _S_IREAD | _S_IWRITE);
    return m_fd >= 0;
}

bool OutputFile::WriteAll(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const unsigned chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<unsigned>(bytes.size());
        const int written = _write(m_fd, bytes.data(), chunk);
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::Close()
{
    if (m_fd < 0)
        return true;
    const bool ok = _close(m_fd) == 0;
    m_fd = -1;
    return ok;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    return MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

#else

bool OutputFile::Create(const std::filesystem::path& path, CreateMode mode)
{
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    flags |= mode == CreateMode::MustBeNew ? O_EXCL : O_TRUNC;
    do {
        m_fd = ::open(path.c_str(), flags, 0666);
    } while (m_fd < 0 && errno == EINTR);
    return m_fd >= 0;
}

bool OutputFile::WriteAll(std::span<const std::byte> bytes)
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

bool OutputFile::Close()
{
    if (m_fd < 0)
        return true;
    const bool ok = ::close(m_fd) == 0;
    m_fd = -1;
    return ok;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#endif
    // A file system without the no-replace rename: link fails when the target exists.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

#endif

std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

}  // namespace velmora::platform
