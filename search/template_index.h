// The template search: every word of a query matched against each template's
// caption (underscores read as spaces) and full text, by word beginning, by
// Russian stem and through a small table of synonyms.
#pragma once

#include "search_words.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::search {

// One template to index: its catalogue position, caption and text (UTF-16).
struct IndexedTemplate {
    int position;
    std::string_view caption;  // UTF-8
    std::u16string text;
};

struct SearchHit {
    int position;
    int hits;          // words of the caption and text that match a query word
    int captionTerms;  // query words found in the caption
    bool operator==(const SearchHit&) const = default;
};

// A span of UTF-16 units in a text.
struct TextRange {
    std::size_t begin;
    std::size_t length;
    bool operator==(const TextRange&) const = default;
};

// A query read once: its words, their stems and synonyms.
class SearchQuery {
public:
    bool IsEmpty() const { return m_terms.empty(); }

private:
    friend class TemplateIndex;
    struct Alternative {
        std::string word;
        std::string stem;
        std::size_t wordLetters;
        std::size_t stemLetters;
        bool wholeWordOnly;
    };
    struct Term {
        std::vector<Alternative> alternatives;
    };
    std::vector<Term> m_terms;
};

class TemplateIndex {
public:
    // Indexes the given templates; `synonyms` holds one group of words per line
    // ("#" starts a comment).
    TemplateIndex(std::vector<IndexedTemplate> templates, std::string_view synonyms);
    ~TemplateIndex();
    TemplateIndex(const TemplateIndex&) = delete;
    TemplateIndex& operator=(const TemplateIndex&) = delete;

    // Reads a query typed by the user. Its last word may still be being typed,
    // so it always matches by beginning; earlier words of one or two letters
    // must match whole words.
    SearchQuery Prepare(std::u16string_view query);

    // The templates every word of `query` matches, those matching by caption
    // first, then by hits; a query without words gives all, in catalogue order.
    std::vector<SearchHit> Find(const SearchQuery& query);
    std::vector<SearchHit> Find(std::u16string_view query) { return Find(Prepare(query)); }

    // Where the words of `text` that match a word of `query` stand.
    std::vector<TextRange> HitsIn(std::u16string_view text, const SearchQuery& query);
    std::vector<TextRange> HitsIn(std::u16string_view text, std::u16string_view query)
    {
        return HitsIn(text, Prepare(query));
    }

private:
    using Alternative = SearchQuery::Alternative;
    using Term = SearchQuery::Term;
    struct Entry {
        int position;
        std::vector<int> captionWords;              // vocabulary ids, one per caption word
        std::vector<std::pair<int, int>> textWords;  // vocabulary id and count
    };
    struct VocabularyWord {
        std::string word;
        std::string stem;
        std::size_t stemLetters;
    };

    int vocabularyId(const std::string& folded);
    std::string stemOf(const std::string& folded);
    Alternative alternativeOf(const std::string& folded, bool wholeWordOnly);
    static bool matches(const Alternative& alternative, const std::string& word, const std::string& stem,
                        std::size_t stemLetters);

    RussianStemmer m_stemmer;
    std::vector<VocabularyWord> m_vocabulary;
    std::unordered_map<std::string, int> m_ids;
    std::vector<Entry> m_entries;
    std::vector<std::vector<std::string>> m_synonyms;
};

// The synonym table built into the program (data/search_synonyms.txt).
std::string_view BuiltInSynonyms();

// Reads the shipped templates through the RTF reader and indexes them with the
// built-in synonyms.
std::unique_ptr<TemplateIndex> IndexShippedTemplates();

// The text of an RTF document as the index reads it: paragraphs, cells and tabs
// as line breaks.
std::u16string IndexText(std::string_view rtf);

}  // namespace velmora::search
