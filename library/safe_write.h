// Writing a file so that no reader ever sees it half-written and no link at its
// place is ever followed.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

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

// Many new files, written as WriteFileSafely does (each flushed to the disk before
// it takes its name), but the folders' new names flushed once per `batchSize` files
// and when the batch ends, not once per file: a crash may lose the names of the last
// files written (their private files stay behind, for RemoveWriteLeftovers), never
// leaves a file half-written under its name.
class FolderFlushBatch {
public:
    static constexpr std::size_t kDefaultSize = 100;

    explicit FolderFlushBatch(std::size_t batchSize = kDefaultSize);
    FolderFlushBatch(const FolderFlushBatch&) = delete;
    FolderFlushBatch& operator=(const FolderFlushBatch&) = delete;
    ~FolderFlushBatch();  // flushes what is still pending; never throws

    // As WriteFileSafely, with the folder's flush left to the batch.
    bool Write(const std::filesystem::path& target, std::span<const std::byte> bytes, WriteMode mode);
    // Flushes every folder that got a new name since the last flush.
    void Flush();

private:
    std::size_t m_batchSize;
    std::size_t m_pending = 0;
    std::vector<std::filesystem::path> m_folders;
};

// How old a leftover private file must be before RemoveWriteLeftovers takes it, so
// that a write another running copy is making is never broken.
constexpr std::chrono::seconds kLeftoverAge{60};

// Deletes the private files that writes stopped by a crash or a kill left in
// `folder` and that are older than kLeftoverAge; never reports.
void RemoveWriteLeftovers(const std::filesystem::path& folder);

}  // namespace velmora
