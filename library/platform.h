// The few file operations whose form differs between Windows and POSIX systems.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace velmora::platform {

enum class CreateMode { ReplaceExisting, MustBeNew };

// An open file for writing; closes itself.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Creates (or truncates, for ReplaceExisting) the file; false when it cannot.
    // A file that exists already is left untouched when MustBeNew is asked for.
    bool Create(const std::filesystem::path& path, CreateMode mode);
    // Writes all bytes in one request (repeated only after a partial write); false on failure.
    bool WriteAll(std::span<const std::byte> bytes);
    // False when the data could not be flushed to the file.
    bool Close();

private:
    int m_fd = -1;
};

// Moves `from` to `to` without ever replacing an existing `to`; false when it did not move.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

}  // namespace velmora::platform
