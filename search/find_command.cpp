#include "find_command.h"

#include "document_library.h"
#include "template_index.h"

namespace velmora::search {

int RunFindCommand(std::span<const std::string> query, std::ostream& out, std::ostream& notes)
{
    std::string text;
    for (const std::string& word : query)
        text += (text.empty() ? "" : " ") + word;
    // The words are whole: none of them is still being typed.
    text += ' ';
    const auto index = IndexShippedTemplates();
    const SearchQuery prepared = index->Prepare(Utf16FromUtf8(text));
    if (prepared.IsEmpty()) {
        notes << "Nothing to look for: no word of the query tells templates apart\n";
        return 1;
    }
    const SearchResult result = index->Search(prepared);
    if (!result.readAs.empty())
        notes << "Showing results for: " << result.readAs << '\n';
    switch (result.note) {
    case SearchNote::NotEveryWord:
        notes << "Not every word was found in the templates listed\n";
        break;
    case SearchNote::NoGoodMatch:
        notes << "No template is about this; the nearest by their text:\n";
        break;
    case SearchNote::NothingFound:
        notes << "Nothing found" << (result.suggestion.empty() ? "" : "; did you mean \"" + result.suggestion + "\"?")
              << '\n';
        break;
    case SearchNote::None:
        break;
    }
    for (const SearchHit& hit : result.hits)
        out << hit.position << '\t' << DocumentCatalog()[static_cast<std::size_t>(hit.position)].caption << '\n';
    return result.hits.empty() ? 1 : 0;
}

}  // namespace velmora::search
