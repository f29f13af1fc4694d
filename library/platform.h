// The few file operations whose form differs between Windows and POSIX systems.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "document_library.h"

namespace velmora::platform {

// A new file that only this program can open, made beside the file it will become,
// so that moving it into place never crosses file systems. Closes itself; removes
// the file unless it was moved into place.
class PrivateFile {
public:
    PrivateFile() = default;
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;
    ~PrivateFile();

    // Creates a file with a fresh name in `folder`, exclusively and without following
    // links, readable and writable by its owner only; false when it cannot.
    bool Create(const std::filesystem::path& folder);
    // Writes all bytes (repeating after a partial write); false on failure.
    bool WriteAll(std::span<const std::byte> bytes);
    // Gives the file the permissions a new file of the user's gets, flushes it to the
    // disk and closes it; false on failure.
    bool Finish();
    // Closes and deletes the file, when it still exists under its own name.
    void Discard();
    // Marks the file as moved into place, so it is no longer deleted.
    void Release() { m_path.clear(); }

    const std::filesystem::path& Path() const { return m_path; }
    // Why the last of Create, WriteAll or Finish failed, in the system's own terms.
    const std::error_code& Error() const { return m_error; }

private:
    void close();
    bool fail(std::error_code reason);
    // Finish's outcome: the flush's failure first, then the close's.
    bool settle(bool flushed, std::error_code flushError, bool closed, std::error_code closeError);

    std::filesystem::path m_path;
    std::error_code m_error;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// True for a file name that PrivateFile::Create makes (the name only, no folder).
bool IsPrivateFileName(const std::filesystem::path& fileName);

// Moves `from` over `to` in one step; an existing `to` (a link too: the link itself,
// never what it points to) is replaced. False when it did not move.
bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

enum class MoveResult { Moved, TargetExists, Failed };

// Moves `from` to `to` without ever replacing an existing `to` (a dangling link counts
// as existing). Where the file system has no such move, `from` is hard-linked as `to`
// and then removed, so a stop between the two steps leaves only a second name of the
// finished file.
MoveResult MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes sure the folder's entry for a file just moved into it reaches the disk.
void FlushFolder(const std::filesystem::path& folder);

// True when `path` names a regular file (not through a link) that holds exactly these
// bytes. Never blocks on a pipe or a device.
bool RegularFileHolds(const std::filesystem::path& path, std::span<const std::byte> expected);

// The path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);
// A path from UTF-8 text: std::filesystem's narrow strings are the code page's on
// Windows, not UTF-8.
std::filesystem::path PathFromUtf8(std::string_view text);

// The reason the system gave for the call that failed last on this thread: errno on
// POSIX systems, GetLastError() on Windows. Read it before any other call can change it.
std::error_code LastError();

// What kind of refusal an error is, whichever system reported it; the window words
// each kind in the user's language.
FileErrorReason ReasonOf(const std::error_code& error);

// ---------------------------------------------------------------- shared by both systems' files

constexpr int kNameAttempts = 100;

// A fresh name for a private file (the name only).
std::string FreshPrivateName();
// `name` inside `folder` (the current folder when `folder` is empty).
std::filesystem::path InFolder(const std::filesystem::path& folder, const std::string& name);
// The reason for a failure that the system did not report (a write that wrote nothing).
std::error_code NoSpaceError();
// ReasonOf for an error in the C library's terms (errno values).
FileErrorReason GenericReasonOf(const std::error_code& error);

// ---------------------------------------------------------------- test seam

// The steps of a private file's way into place, where tests stop the program as a
// kill would (the hook does not return) or make the step fail (the hook returns false).
enum class WriteStep {
    Created,         // the private file exists, empty
    Written,         // it holds all bytes, not yet flushed
    LinkedAsTarget,  // the no-replace fallback: the target is a second name of it
    FolderFlushed,   // a folder's new names were flushed to the disk
};

struct WriteSeam {
    bool (*atStep)(WriteStep step) = nullptr;  // none: every step goes on
    bool withoutNoReplaceMove = false;         // take the hard-link fallback of MoveNoReplace
};

// Replaces the seam (tests only); the default seam changes nothing.
void SetWriteSeam(const WriteSeam& seam);
const WriteSeam& CurrentWriteSeam();
// False when the seam makes this step fail.
bool PassWriteStep(WriteStep step);

}  // namespace velmora::platform
