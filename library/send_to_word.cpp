// Handing the selected entry's document to the word processor.
#include "document_library.h"
#include "platform.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace velmora {

namespace {

std::optional<int> positionOfCaption(std::string_view caption)
{
    for (const TCatalogEntry& entry : DocumentCatalog())
        if (entry.caption == caption)
            return entry.position;
    return std::nullopt;
}

// True when the file holds exactly these bytes (reads at most one byte more).
bool fileHolds(const std::filesystem::path& path, std::span<const std::byte> expected)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<char> content(expected.size() + 1);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<std::size_t>(in.gcount()) == expected.size()
        && std::equal(expected.begin(), expected.end(), content.begin(),
                      [](std::byte a, char b) { return a == static_cast<std::byte>(b); });
}

// Writes the document to a new file; a failed write removes what it created, so a
// half-written copy is never taken for the user's own file later.
void writeNewCopy(std::span<const std::byte> document, const std::filesystem::path& target)
{
    platform::OutputFile file;
    if (!file.Create(target, platform::CreateMode::MustBeNew)) {
        std::error_code ignored;
        if (std::filesystem::exists(target, ignored))
            return;  // appeared meanwhile: it is somebody's copy, open that one
        throw LibraryError("Cannot create file " + platform::PathText(target));
    }
    const bool written = file.WriteAll(document);
    if (!file.Close() || !written) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        throw LibraryError("Stream write error");
    }
}

}  // namespace

void SendCurrentToWord(const WorkFolder& folder, std::string_view caption, IFileOpener& opener)
{
    if (caption.empty())
        return;
    const std::filesystem::path target = folder.HandOffPath(caption);

    std::error_code error;
    if (!std::filesystem::exists(target, error)) {
        const auto position = positionOfCaption(caption);
        const auto name = position ? ResourceNameOf(*position) : std::nullopt;
        const auto document = name ? FindStoredDocument(*name) : std::nullopt;
        if (!document)
            throw LibraryError("Resource " + std::string(caption) + " not found");
        // r.rtf may hold another entry's document or half of this one; move it only
        // when it is exactly the right copy.
        const bool moved = fileHolds(folder.CurrentScratchPath(), *document)
            && platform::RenameNoReplace(folder.CurrentScratchPath(), target);
        if (!moved)
            writeNewCopy(*document, target);
    }

    if (!opener.OpenWithRegisteredApplication(target, kShowCommandRestore))
        throw LibraryError("Cannot open file " + platform::PathText(target)
                           + " with the application registered for it");
}

}  // namespace velmora
