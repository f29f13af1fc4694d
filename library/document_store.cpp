// Finding and extracting the documents built into the program.
#include "document_library.h"
#include "safe_write.h"
#include "stored_block.h"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string> ResourceNameOf(int position)
{
    if (position < 0 || position >= kDocumentCount)
        return std::nullopt;
    return "t_" + std::to_string(position + 1);
}

std::optional<std::span<const std::byte>> FindStoredDocument(std::string_view resourceName,
                                                             std::string_view type)
{
    for (std::size_t i = 0; i < detail::kStoredBlockCount; ++i) {
        const detail::StoredBlock& block = detail::kStoredBlocks[i];
        if (equalIgnoringCase(block.name, resourceName) && equalIgnoringCase(block.type, type))
            return std::span<const std::byte>(reinterpret_cast<const std::byte*>(block.begin),
                                              static_cast<std::size_t>(block.end - block.begin));
    }
    return std::nullopt;
}

void ExtractDocument(std::string_view resourceName, const std::filesystem::path& path)
{
    const auto block = FindStoredDocument(resourceName);
    if (!block)
        throw LibraryError(ErrorKind::ResourceNotFound, std::string(resourceName));

    // Straight from the program's read-only data, through a private file moved over
    // the old one: a link planted at `path` is replaced, never written through.
    WriteFileSafely(path, *block, WriteMode::Replace);
}

}  // namespace velmora
