// The parts of the file operations that are the same on every system.
#include "platform.h"

#include "document_library.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace velmora::platform {

namespace {

WriteSeam g_seam;

constexpr std::string_view kPrivatePrefix = ".velmora-";
constexpr std::string_view kPrivateSuffix = ".tmp";
constexpr std::size_t kPrivateDigits = 16;

}  // namespace

// A name nobody else picks: random per process, mixed with a counter so that a
// weak random source on some systems still gives fresh names, which the exclusive
// create then checks.
std::string FreshPrivateName()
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

std::filesystem::path InFolder(const std::filesystem::path& folder, const std::string& name)
{
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

const WriteSeam& CurrentWriteSeam()
{
    return g_seam;
}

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

bool PrivateFile::fail(std::error_code reason)
{
    // A step the test seam failed leaves no system reason: an input/output error stands in.
    m_error = reason ? reason : std::make_error_code(std::errc::io_error);
    return false;
}

bool PrivateFile::settle(bool flushed, std::error_code flushError, bool closed, std::error_code closeError)
{
    if (!flushed)
        return fail(flushError);
    return closed || fail(closeError);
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

FileErrorReason GenericReasonOf(const std::error_code& error)
{
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() != std::generic_category())
        return FileErrorReason::Other;
    switch (condition.value()) {
    case EACCES:
    case EPERM:
        return FileErrorReason::AccessDenied;
    case EROFS:
        return FileErrorReason::ReadOnlyDisk;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return FileErrorReason::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return FileErrorReason::NotFound;
    case EEXIST:
        return FileErrorReason::AlreadyExists;
    case EBUSY:
    case ETXTBSY:
        return FileErrorReason::InUse;
    case ENAMETOOLONG:
    case EILSEQ:
        return FileErrorReason::BadName;
    default:
        return FileErrorReason::Other;
    }
}

std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

std::filesystem::path PathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace velmora::platform
