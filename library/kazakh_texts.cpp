// The Kazakh texts, their captions and the guidance pages built in beside the
// Russian documents.
#include "document_library.h"

#include <array>
#include <charconv>

namespace velmora {

namespace {

// The view points into the stored block itself, with no copy and no terminating null, so it is
// valid only as long as those bytes are.
std::string_view textOf(std::span<const std::byte> block)
{
    return {reinterpret_cast<const char*>(block.data()), block.size()};
}

// The captions block: "# comment" lines, then "T_N<tab>caption" lines, UTF-8.
const std::array<std::string_view, kDocumentCount>& kazakhCaptions()
{
    // Parsed once, on the first call, and kept for the rest of the run. The captions are views
    // into the stored block, so its bytes must stay in place just as long. Without a block, every
    // caption stays empty.
    static const std::array<std::string_view, kDocumentCount> captions = [] {
        std::array<std::string_view, kDocumentCount> found{};
        const auto block = FindStoredDocument("CAPTIONS", kKazakhType);
        std::string_view rest = block ? textOf(*block) : std::string_view();
        while (!rest.empty()) {
            // A last line without a newline still counts: end is npos, substr takes all that is
            // left, and rest then becomes empty, which ends the loop.
            const auto end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const auto tab = line.find('\t');
            if (line.empty() || line.front() == '#' || tab == std::string_view::npos)
                continue;
            // "T_7" is position 6, as ResourceNameOf has it.
            const std::string_view name = line.substr(0, tab);
            int number = 0;
            if (name.size() < 3 || (name[0] != 'T' && name[0] != 't') || name[1] != '_')
                continue;
            // The digits must run to the end of the name: "T_7" fills index 6, while "T_7x" and
            // "T_0" are skipped. When a number comes twice, the later line wins.
            const auto [stop, failure] = std::from_chars(name.data() + 2, name.data() + name.size(), number);
            if (failure == std::errc() && stop == name.data() + name.size() && number >= 1 && number <= kDocumentCount)
                found[static_cast<std::size_t>(number - 1)] = line.substr(tab + 1);
        }
        return found;
    }();
    return captions;
}

}  // namespace

std::optional<std::span<const std::byte>> StoredDocumentAt(int position, DocumentLanguage language)
{
    const auto name = ResourceNameOf(position);
    if (!name)
        return std::nullopt;
    return FindStoredDocument(*name, language == DocumentLanguage::Kazakh ? kKazakhType : std::string_view("FILE"));
}

std::span<const std::byte> RequireStoredDocumentAt(int position, DocumentLanguage language)
{
    const auto document = StoredDocumentAt(position, language);
    // A position that has no resource name ends here too; the error then carries an empty name.
    if (!document)
        throw LibraryError(ErrorKind::ResourceNotFound, ResourceNameOf(position).value_or(std::string()));
    return *document;
}

bool HasKazakhText(int position)
{
    return StoredDocumentAt(position, DocumentLanguage::Kazakh).has_value();
}

std::string_view KazakhCaptionAt(int position)
{
    // The range test must come before the array is indexed. A caption without its Kazakh text is
    // held back, and a text without a caption line gives an empty view as well.
    if (position < 0 || position >= kDocumentCount || !HasKazakhText(position))
        return {};
    return kazakhCaptions()[static_cast<std::size_t>(position)];
}

std::optional<std::span<const std::byte>> GuidanceAt(int position)
{
    const auto name = ResourceNameOf(position);
    return name ? FindStoredDocument(*name, kGuidanceType) : std::nullopt;
}

}  // namespace velmora
