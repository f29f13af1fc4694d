// Writing a file so that no reader ever sees it half-written and no link at its
// place is ever followed.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <span>

namespace velmora {

enum class WriteMode {
    Replace,       // an existing file (or link) at the target is replaced in one step
    NeverReplace,  // an existing target is left as it is
};

// Writes `bytes` whole to a new private file in the target's folder (created
// exclusively, never through a link, owner-only until finished), flushes it to the
// disk with the usual permissions, then moves it to `target` as `mode` says (a new
// name is flushed to the disk too). Returns
// false, having written nothing, when the mode is NeverReplace and `target` exists
// (a dangling link counts). The private file is removed on every failure. Throws
// LibraryError "Cannot create file %s" (with `target`) when the file cannot be made
// or moved into place, "Cannot create file %s: not a regular file" when a folder, a
// device or a pipe is at `target`, "Stream write error" when writing or flushing
// fails; on every error `target` is left as it was.
bool WriteFileSafely(const std::filesystem::path& target, std::span<const std::byte> bytes, WriteMode mode);

// How old a leftover private file must be before RemoveWriteLeftovers takes it, so
// that a write another running copy is making is never broken.
constexpr std::chrono::seconds kLeftoverAge{60};

// Deletes the private files that writes stopped by a crash or a kill left in
// `folder` and that are older than kLeftoverAge; never reports.
void RemoveWriteLeftovers(const std::filesystem::path& folder);

}  // namespace velmora
