// The template search: each template's captions, headings, text, Kazakh text and
// guidance indexed by stem (Russian by Snowball, Kazakh by its endings), ranked by
// BM25 over weighted fields with a bonus for the query's words standing together.
// Stop words count as nothing; a query word also finds its synonyms, its later
// forms while it is being typed, and its nearest word of the index when it has a
// typo; a query typed in the wrong keyboard layout is read in the other one.
#pragma once

#include "search_words.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Xapian {
class Database;
}

namespace velmora::search {

// The parts of a template the search tells apart, each with its own weight.
enum class Field : std::uint8_t { Caption, CaptionKk, Headings, Body, BodyKk, Guidance };
inline constexpr std::size_t kFieldCount = 6;

// One template to index. Any text may be empty.
struct IndexedTemplate {
    int position = 0;
    std::string caption;       // UTF-8; underscores and punctuation separate words
    std::string captionKk;     // UTF-8, the Kazakh caption
    std::u16string headings;   // the document's headings
    std::u16string body;       // the rest of the document
    std::u16string bodyKk;     // the Kazakh document, headings and all
    std::u16string guidance;   // the guidance page (below the document in rank)
};

struct SearchHit {
    int position;
    int hits;        // occurrences of the query's words (and synonyms) in the template
    int wordsFound;  // how many of the query's words the template has
    bool inCaption;  // a query word is in one of its captions
    double relevance;
};

// What the window says about a search besides its list.
enum class SearchNote {
    None,
    NotEveryWord,  // the best templates lack some of the query's words
    NoGoodMatch,   // no template is about the query; the list is the nearest by text
    NothingFound,  // no word of the query is in any template
};

struct SearchResult {
    std::vector<SearchHit> hits;  // best first
    SearchNote note = SearchNote::None;
    std::string readAs;      // UTF-8: the query as read when its layout or a typo was mended, else empty
    std::string suggestion;  // with NothingFound: the index's word nearest to the query's, or empty
};

// A span of UTF-16 units in a text.
struct TextRange {
    std::size_t begin;
    std::size_t length;
    bool operator==(const TextRange&) const = default;
};

// A query read once: its words as concepts, each with the index's stems it matches.
class SearchQuery {
public:
    bool IsEmpty() const { return m_concepts.empty(); }
    // The query as read when its layout or a typo was mended (UTF-8), else empty.
    const std::string& ReadAs() const { return m_readAs; }

private:
    friend class TemplateIndex;
    using StemIds = std::array<std::vector<std::uint32_t>, 2>;  // Russian, Kazakh; sorted
    // What stands for a word of the query: stems of single words, and runs of
    // words (word by word) that must stand together.
    struct Sense {
        StemIds single;
        std::vector<std::vector<StemIds>> phrases;
    };
    // A word of the query (or a run of words a synonym names): the user's own
    // words and their forms, and their synonyms, which weigh a little less.
    struct Concept {
        std::array<Sense, 2> senses;  // own, synonyms
    };
    std::vector<Concept> m_concepts;
    StemIds m_marked;  // every stem a hit may have, for marking hits in a text
    std::string m_readAs;
    std::string m_unknownWord;  // the first word that matched nothing
    bool m_kazakh = false;      // the query is in Kazakh
};

class TemplateIndex {
public:
    // Indexes the given templates; `synonyms` holds one group per line, members
    // separated by commas ("#" starts a comment). Throws std::runtime_error when
    // the search engine fails.
    TemplateIndex(std::vector<IndexedTemplate> templates, std::string_view synonyms);
    ~TemplateIndex();
    TemplateIndex(const TemplateIndex&) = delete;
    TemplateIndex& operator=(const TemplateIndex&) = delete;

    // Reads a query typed by the user. Its last word, unless a space follows it,
    // may still be being typed and so also matches as a word beginning.
    SearchQuery Prepare(std::u16string_view query) const;

    // The templates for `query`, best first, and what to tell the user about them.
    // A query without words gives all, in catalogue order.
    SearchResult Search(const SearchQuery& query) const;
    SearchResult Search(std::u16string_view query) const { return Search(Prepare(query)); }
    // Only the hits of Search.
    std::vector<SearchHit> Find(std::u16string_view query) const { return Search(query).hits; }

    // Where the words of `text` that match the query stand.
    std::vector<TextRange> HitsIn(std::u16string_view text, const SearchQuery& query) const;
    std::vector<TextRange> HitsIn(std::u16string_view text, std::u16string_view query) const
    {
        return HitsIn(text, Prepare(query));
    }

    std::size_t TemplateCount() const { return m_positions.size(); }

private:
    enum Language : std::uint8_t { Russian, Kazakh };
    struct Posting {
        std::uint16_t entry;  // index into m_positions
        Field field;
        std::uint32_t count;
    };
    struct Stem {
        std::string text;
        std::size_t letters;
        std::vector<Posting> postings;  // by entry
        int entries = 0;                // templates that have it
        std::array<std::string, kFieldCount> terms;  // the engine's term in each field, once made
    };
    struct Lexicon {
        std::vector<Stem> stems;
        std::unordered_map<std::string, std::uint32_t> stemIds;
        std::vector<std::uint32_t> stemsInOrder;                  // ids sorted by text
        std::unordered_map<std::string, std::uint32_t> wordStems;  // folded word to its stem
        std::vector<std::pair<std::string, std::uint32_t>> words;  // the same, sorted
    };
    struct SpellingWord {
        std::u32string letters;
        std::string word;
        int entries;
    };
    struct SynonymMember {
        std::vector<std::string> words;  // folded, without stop words
        std::vector<SearchQuery::StemIds> stems;
        std::vector<std::array<std::string, 2>> stemText;  // each word's Russian and Kazakh stem
    };
    struct ReadWord;

    void indexLanguage(Language language, const std::vector<IndexedTemplate>& templates);
    std::string stemOf(Language language, const std::string& folded) const;
    std::uint32_t addWord(Language language, const std::string& folded, std::uint16_t entry, Field field);
    SearchQuery::StemIds stemsOf(const std::string& folded, bool typing, bool nearStems) const;
    std::vector<ReadWord> readWords(std::u16string_view text) const;
    int knownWords(const std::vector<ReadWord>& words) const;
    std::string nearestWord(const std::string& folded, int edits, bool asBeginning) const;
    bool memberMatches(const SynonymMember& member, const std::vector<ReadWord>& words, std::size_t at) const;

    std::unique_ptr<RussianStemmer> m_russian;
    std::array<Lexicon, 2> m_lexicons;
    std::vector<SpellingWord> m_spelling;  // by length
    std::vector<std::vector<SynonymMember>> m_synonyms;
    std::unordered_set<std::string> m_synonymStems;  // stems of the synonyms' words: known, not typos
    std::vector<int> m_positions;  // catalogue position of each entry, in catalogue order
    std::array<std::vector<std::vector<std::uint32_t>>, 2> m_captionStems;  // per language, per entry
    // The engine's documents, Russian and Kazakh, and whose part each is.
    std::array<std::unique_ptr<Xapian::Database>, 2> m_databases;
    std::array<std::vector<std::pair<std::uint16_t, std::uint8_t>>, 2> m_documents;
};

// The synonym table built into the program (data/search_synonyms.txt).
std::string_view BuiltInSynonyms();

// Reads the shipped templates (Russian and Kazakh documents, captions and guidance)
// through the RTF reader and indexes them with the built-in synonyms.
std::unique_ptr<TemplateIndex> IndexShippedTemplates();

// The text of an RTF document as the index reads it: paragraphs, cells and tabs
// as line breaks.
std::u16string IndexText(std::string_view rtf);

// The same, its headings (paragraphs all in bold) apart from the rest.
struct IndexedDocument {
    std::u16string headings;
    std::u16string body;
};
IndexedDocument IndexDocument(std::string_view rtf);

}  // namespace velmora::search
