#include "template_index.h"

#include "kazakh_stemmer.h"
#include "keyboard_layout.h"
#include "stop_words.h"

#include <xapian.h>

#include <algorithm>
#include <exception>
#include <future>
#include <sstream>
#include <stdexcept>

namespace velmora::search {

namespace {

// How much a hit counts in each field: a caption says what the template is, the
// headings what its parts are. The guidance is about the template, not in it, so
// its hits rank below the document's. Each field's words are terms of their own,
// so that a word's rarity is measured among the captions for a caption hit.
constexpr std::array<double, kFieldCount> kFieldWeight{
    5.0,  // Caption
    5.0,  // CaptionKk
    1.5,  // Headings
    1.0,  // Body
    1.0,  // BodyKk
    0.6,  // Guidance
};
constexpr std::array<char, kFieldCount> kFieldPrefix{'C', 'K', 'H', 'B', 'Q', 'G'};
// Where each field's words stand in its document, so that no phrase spans two fields.
constexpr std::array<Xapian::termpos, kFieldCount> kFieldStart{1, 1, 1'000'000, 2'000'000, 1, 1};
// A template whose caption the query covers whole gains this share of its relevance:
// «трудовой договор» is the template of that name before the ones that mention it.
constexpr double kCaptionCoverBonus = 0.5;
// A synonym of the user's word counts this share of the word itself.
constexpr double kSynonymWeight = 0.8;
// Two neighbouring words of the query found side by side add this share of their weight.
constexpr double kPhraseBonus = 0.5;
// BM25's term-frequency saturation and length normalisation: templates differ in
// length by a factor of forty, and a short act must not win on length alone, nor
// a long contract on its many hits.
constexpr double kBm25K1 = 1.2;
constexpr double kBm25B = 0.75;
// A word found in this share of the templates or more («работник», «договор») says
// little about which one is meant: it counts this much of its weight.
constexpr double kCommonShare = 0.75;
constexpr double kCommonWeight = 0.35;
// A template whose relevance reaches this share of the best one's is listed even
// when it lacks a word that others have; so is one whose caption has a query word.
constexpr double kListedShare = 0.5;
// The best template leads the next by this factor to count as the answer when no
// word of the query is in its caption.
constexpr double kClearLead = 1.5;
// A finished word this long or longer also matches as a word beginning.
constexpr std::size_t kShortestBeginning = 4;
// A word this long or longer may have its one typo mended.
constexpr std::size_t kShortestMended = 4;
// Neighbours of more word forms than this are not checked for standing together.
constexpr std::size_t kMostPhraseTerms = 64;

// Each template is documents of the engine, so that the length of one text does
// not weigh on another's hits: its caption, its text, its guidance; Russian and
// Kazakh ones in two databases.
enum Part : std::uint8_t { CaptionPart, TextPart, GuidancePart, kPartsPerTemplate };
Part partOf(Field field)
{
    switch (field) {
    case Field::Caption:
    case Field::CaptionKk:
        return CaptionPart;
    case Field::Guidance:
        return GuidancePart;
    default:
        return TextPart;
    }
}

std::string termOf(std::size_t field, const std::string& stem)
{
    return kFieldPrefix[field] + stem;
}

bool isCaption(Field field)
{
    return field == Field::Caption || field == Field::CaptionKk;
}

std::size_t commonLetters(std::string_view a, std::string_view b)
{
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t bytes = 0;
    while (bytes < limit && a[bytes] == b[bytes])
        ++bytes;
    while (bytes > 0 && bytes < limit && (static_cast<unsigned char>(a[bytes]) & 0xC0) == 0x80)
        --bytes;
    return LetterCount(a.substr(0, bytes));
}

// Stems of one word's forms differ in their last letters («увол» of «уволить»,
// «увольнен» of «увольнение»): the shorter stem may lose up to two letters, the
// longer have four more; four letters in common keep short stems from matching
// everything, and «работ» from matching «работодател».
bool stemsMatch(std::string_view a, std::size_t aLetters, std::string_view b, std::size_t bLetters)
{
    if (a == b)
        return true;
    const std::size_t shorter = std::min(aLetters, bLetters);
    if (shorter < 4)
        return false;
    const std::size_t common = commonLetters(a, b);
    return common >= 4 && common + 2 >= shorter && std::max(aLetters, bLetters) <= common + 4;
}

// The first `letters` letters of UTF-8 text.
std::string_view leadingLetters(std::string_view text, std::size_t letters)
{
    std::size_t bytes = 0;
    while (bytes < text.size() && letters > 0) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
        --letters;
    }
    return text.substr(0, bytes);
}

void addSorted(std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from)
{
    std::vector<std::uint32_t> merged;
    merged.reserve(to.size() + from.size());
    std::set_union(to.begin(), to.end(), from.begin(), from.end(), std::back_inserter(merged));
    to = std::move(merged);
}

std::vector<std::vector<std::string>> readSynonymLine(const std::string& line)
{
    std::vector<std::vector<std::string>> members;
    std::istringstream parts(line);
    std::string part;
    while (std::getline(parts, part, ',')) {
        std::vector<std::string> words;
        ForEachWord(Utf16FromUtf8(part), [&](const TextWord& word) {
            if (!IsStopWord(word.folded))
                words.push_back(word.folded);
        });
        if (!words.empty())
            members.push_back(std::move(words));
    }
    return members;
}

[[noreturn]] void rethrow(const Xapian::Error& error)
{
    throw std::runtime_error("The template search failed: " + error.get_description());
}

}  // namespace

// One word of a query as read: where it stands, and what it matches.
struct TemplateIndex::ReadWord {
    std::string folded;
    std::size_t begin;
    std::size_t length;
    bool typing;
    bool stop;
    SearchQuery::StemIds stems;
    std::array<std::string, 2> stemText;

    bool known() const { return !stems[0].empty() || !stems[1].empty(); }
};

TemplateIndex::TemplateIndex(std::vector<IndexedTemplate> templates, std::string_view synonyms)
    : m_russian(std::make_unique<RussianStemmer>())
{
    std::sort(templates.begin(), templates.end(),
              [](const IndexedTemplate& a, const IndexedTemplate& b) { return a.position < b.position; });
    for (const IndexedTemplate& source : templates)
        m_positions.push_back(source.position);
    // The Kazakh texts are indexed on a second thread while this one does the Russian:
    // each language has its own words, stems and engine database.
    auto kazakh = std::async(std::launch::async, [&] { indexLanguage(Kazakh, templates); });
    std::exception_ptr failed;
    try {
        indexLanguage(Russian, templates);
    } catch (...) {
        failed = std::current_exception();
    }
    kazakh.get();
    if (failed)
        std::rethrow_exception(failed);

    std::vector<std::pair<std::string, int>> spelling;
    for (const Lexicon& lexicon : m_lexicons)
        for (const auto& [word, stem] : lexicon.words)
            spelling.emplace_back(word, lexicon.stems[stem].entries);
    std::sort(spelling.begin(), spelling.end());
    for (std::size_t i = 0; i < spelling.size(); ++i) {
        if (i > 0 && spelling[i].first == spelling[i - 1].first) {
            m_spelling.back().entries = std::max(m_spelling.back().entries, spelling[i].second);
            continue;
        }
        m_spelling.push_back({LettersOf(spelling[i].first), spelling[i].first, spelling[i].second});
    }
    std::stable_sort(m_spelling.begin(), m_spelling.end(),
                     [](const SpellingWord& a, const SpellingWord& b) { return a.letters.size() < b.letters.size(); });

    std::istringstream lines{std::string(synonyms)};
    std::string line;
    while (std::getline(lines, line)) {
        if (const auto comment = line.find('#'); comment != std::string::npos)
            line.erase(comment);
        std::vector<SynonymMember> group;
        for (std::vector<std::string>& words : readSynonymLine(line)) {
            SynonymMember member;
            for (const std::string& word : words) {
                member.stems.push_back(stemsOf(word, false, false));
                member.stemText.push_back({stemOf(Russian, word), stemOf(Kazakh, word)});
                m_synonymStems.insert(member.stemText.back()[Russian]);
                m_synonymStems.insert(member.stemText.back()[Kazakh]);
            }
            member.words = std::move(words);
            group.push_back(std::move(member));
        }
        if (group.size() > 1)
            m_synonyms.push_back(std::move(group));
    }
}

void TemplateIndex::indexLanguage(Language language, const std::vector<IndexedTemplate>& templates)
{
    const std::array<Field, 4> fields = language == Kazakh
                                            ? std::array{Field::CaptionKk, Field::BodyKk, Field::BodyKk, Field::BodyKk}
                                            : std::array{Field::Caption, Field::Headings, Field::Body, Field::Guidance};
    const std::size_t fieldCount = language == Kazakh ? 2 : 4;
    Lexicon& lexicon = m_lexicons[language];
    try {
        // Russian texts and Kazakh ones each keep their own statistics: while few
        // templates have a Kazakh text, its words would otherwise look rare and weigh most.
        Xapian::WritableDatabase database(std::string(), Xapian::DB_BACKEND_INMEMORY);
        for (std::size_t entry = 0; entry < templates.size(); ++entry) {
            const IndexedTemplate& source = templates[entry];
            std::array<Xapian::Document, kPartsPerTemplate> parts;
            for (std::size_t k = 0; k < fieldCount; ++k) {
                const Field field = fields[k];
                const std::size_t f = static_cast<std::size_t>(field);
                // Guidance is not searched for phrases: its words need no positions.
                const bool positions = field != Field::Guidance;
                Xapian::termpos position = kFieldStart[f];
                const std::u16string text = field == Field::Caption     ? Utf16FromUtf8(source.caption)
                                            : field == Field::CaptionKk ? Utf16FromUtf8(source.captionKk)
                                                                        : std::u16string();
                const std::u16string& words = field == Field::Headings ? source.headings
                                              : field == Field::Body   ? source.body
                                              : field == Field::BodyKk ? source.bodyKk
                                              : field == Field::Guidance ? source.guidance
                                                                         : text;
                Xapian::Document& part = parts[partOf(field)];
                ForEachWord(words, [&](const TextWord& word) {
                    if (IsStopWord(word.folded))
                        return;
                    const std::uint32_t id = addWord(language, word.folded, static_cast<std::uint16_t>(entry), field);
                    std::string& term = lexicon.stems[id].terms[f];
                    if (term.empty())
                        term = termOf(f, lexicon.stems[id].text);
                    if (positions)
                        part.add_posting(term, position++);
                    else
                        part.add_term(term);
                });
            }
            for (const Part part : {CaptionPart, TextPart, GuidancePart}) {
                if (parts[part].termlist_count() == 0)
                    continue;
                database.add_document(parts[part]);
                m_documents[language].push_back({static_cast<std::uint16_t>(entry), part});
            }
        }
        m_databases[language] = std::make_unique<Xapian::Database>(database);
    } catch (const Xapian::Error& error) {
        rethrow(error);
    }
    for (const IndexedTemplate& source : templates) {
        std::vector<std::uint32_t> words;
        ForEachWord(Utf16FromUtf8(language == Kazakh ? source.captionKk : source.caption), [&](const TextWord& word) {
            if (!IsStopWord(word.folded))
                words.push_back(lexicon.wordStems.at(word.folded));
        });
        m_captionStems[language].push_back(std::move(words));
    }
    lexicon.stemsInOrder.resize(lexicon.stems.size());
    for (std::uint32_t id = 0; id < lexicon.stems.size(); ++id)
        lexicon.stemsInOrder[id] = id;
    std::sort(lexicon.stemsInOrder.begin(), lexicon.stemsInOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return lexicon.stems[a].text < lexicon.stems[b].text; });
    lexicon.words.assign(lexicon.wordStems.begin(), lexicon.wordStems.end());
    std::sort(lexicon.words.begin(), lexicon.words.end());
}

TemplateIndex::~TemplateIndex() = default;

std::string TemplateIndex::stemOf(Language language, const std::string& folded) const
{
    return language == Kazakh ? KazakhStem(folded) : m_russian->Stem(folded);
}

std::uint32_t TemplateIndex::addWord(Language language, const std::string& folded, std::uint16_t entry, Field field)
{
    Lexicon& lexicon = m_lexicons[language];
    auto word = lexicon.wordStems.find(folded);
    if (word == lexicon.wordStems.end()) {
        std::string stem = stemOf(language, folded);
        const auto [it, added] = lexicon.stemIds.try_emplace(stem, static_cast<std::uint32_t>(lexicon.stems.size()));
        if (added) {
            const std::size_t letters = LetterCount(stem);
            lexicon.stems.push_back({std::move(stem), letters, {}, 0, {}});
        }
        word = lexicon.wordStems.emplace(folded, it->second).first;
    }
    Stem& known = lexicon.stems[word->second];
    if (known.postings.empty() || known.postings.back().entry != entry)
        ++known.entries;
    if (!known.postings.empty() && known.postings.back().entry == entry && known.postings.back().field == field)
        ++known.postings.back().count;
    else
        known.postings.push_back({entry, field, 1});
    return word->second;
}

SearchQuery::StemIds TemplateIndex::stemsOf(const std::string& folded, bool typing, bool nearStems) const
{
    SearchQuery::StemIds ids;
    for (const Language language : {Russian, Kazakh}) {
        const Lexicon& lexicon = m_lexicons[language];
        std::vector<std::uint32_t>& found = ids[language];
        const std::string stem = stemOf(language, folded);
        const std::size_t letters = LetterCount(stem);
        if (const auto known = lexicon.stemIds.find(stem); known != lexicon.stemIds.end())
            found.push_back(known->second);
        if (nearStems && LetterCount(folded) >= 3 && letters >= 4) {
            const std::string_view lead = leadingLetters(stem, 4);
            auto it = std::lower_bound(lexicon.stemsInOrder.begin(), lexicon.stemsInOrder.end(), lead,
                                       [&](std::uint32_t id, std::string_view text) { return lexicon.stems[id].text < text; });
            for (; it != lexicon.stemsInOrder.end() && lexicon.stems[*it].text.starts_with(lead); ++it)
                if (stemsMatch(stem, letters, lexicon.stems[*it].text, lexicon.stems[*it].letters))
                    found.push_back(*it);
        }
        const auto word = std::lower_bound(lexicon.words.begin(), lexicon.words.end(), folded,
                                           [](const auto& entry, const std::string& text) { return entry.first < text; });
        // A word being typed is a beginning; so is a finished word long enough not
        // to begin everything, since stems do not always reach the longer forms
        // (Snowball makes «при» of «прием», «прием» of «приеме»).
        const bool beginning = typing || LetterCount(folded) >= kShortestBeginning;
        for (auto it = word; it != lexicon.words.end() && it->first.starts_with(folded); ++it) {
            if (!beginning && it->first != folded)
                break;
            found.push_back(it->second);
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    return ids;
}

std::vector<TemplateIndex::ReadWord> TemplateIndex::readWords(std::u16string_view text) const
{
    std::vector<ReadWord> words;
    ForEachWord(text, [&](const TextWord& word) {
        words.push_back({word.folded, word.begin, word.length, false, IsStopWord(word.folded), {}, {}});
    });
    if (!words.empty()) {
        ReadWord& last = words.back();
        last.typing = last.begin + last.length == text.size();
        // A query of stop words alone may be a word being typed: «по» may become «пожарной».
        if (last.typing && std::all_of(words.begin(), words.end(), [](const ReadWord& word) { return word.stop; }))
            last.stop = false;
    }
    for (ReadWord& word : words) {
        if (word.stop)
            continue;
        word.stems = stemsOf(word.folded, word.typing, true);
        word.stemText = {stemOf(Russian, word.folded), stemOf(Kazakh, word.folded)};
    }
    return words;
}

int TemplateIndex::knownWords(const std::vector<ReadWord>& words) const
{
    return static_cast<int>(std::count_if(words.begin(), words.end(), [](const ReadWord& w) { return !w.stop && w.known(); }));
}

std::string TemplateIndex::nearestWord(const std::string& folded, int edits, bool asBeginning) const
{
    const std::u32string letters = LettersOf(folded);
    const auto lengthAtLeast = [&](std::size_t length) {
        return std::lower_bound(m_spelling.begin(), m_spelling.end(), length,
                                [](const SpellingWord& word, std::size_t n) { return word.letters.size() < n; });
    };
    if (letters.size() < 2)
        return {};
    // People seldom miss a word's first letter: a candidate begins as the word does,
    // or with its first two letters swapped.
    const auto beginsAlike = [&](const std::u32string& other) {
        return other.size() >= 2
               && (other[0] == letters[0] || (other[0] == letters[1] && other[1] == letters[0]));
    };
    const SpellingWord* best = nullptr;
    for (int allowed = 1; allowed <= edits && !best; ++allowed) {
        const std::size_t shortest = letters.size() > static_cast<std::size_t>(allowed) ? letters.size() - allowed : 0;
        for (auto it = lengthAtLeast(shortest); it != m_spelling.end() && it->letters.size() <= letters.size() + allowed; ++it)
            if ((!best || it->entries > best->entries) && beginsAlike(it->letters)
                && WithinEdits(letters, it->letters, allowed))
                best = &*it;
    }
    if (best || !asBeginning)
        return best ? best->word : std::string();
    // A word still being typed: its beginning, with one slip, begins a word of the index.
    for (auto it = lengthAtLeast(letters.size()); it != m_spelling.end(); ++it) {
        if ((best && it->entries <= best->entries) || !beginsAlike(it->letters))
            continue;
        for (std::size_t length = letters.size() - 1; length <= letters.size() + 1; ++length)
            if (length <= it->letters.size()
                && WithinEdits(letters, std::u32string_view(it->letters).substr(0, length), 1)) {
                best = &*it;
                break;
            }
    }
    return best ? best->word : std::string();
}

bool TemplateIndex::memberMatches(const SynonymMember& member, const std::vector<ReadWord>& words, std::size_t at) const
{
    if (at + member.words.size() > words.size())
        return false;
    for (std::size_t k = 0; k < member.words.size(); ++k) {
        const ReadWord& word = words[at + k];
        const std::string& wanted = member.words[k];
        bool same = word.folded == wanted || (word.typing && LetterCount(word.folded) >= 3 && wanted.starts_with(word.folded));
        for (const Language language : {Russian, Kazakh}) {
            if (same)
                break;
            const std::string& stem = member.stemText[k][language];
            same = stemsMatch(stem, LetterCount(stem), word.stemText[language], LetterCount(word.stemText[language]));
        }
        if (!same)
            return false;
    }
    return true;
}

SearchQuery TemplateIndex::Prepare(std::u16string_view query) const
{
    SearchQuery prepared;
    std::u16string text(query);
    std::vector<ReadWord> words = readWords(text);
    bool mended = false;  // read in the other layout, or a typo mended
    // Typed with the other layout on: read the keys in the other layout when that
    // gives more words the templates know.
    for (std::u16string other : {LatinKeysAsCyrillic(query), CyrillicKeysAsLatin(query)}) {
        if (other.empty())
            continue;
        std::vector<ReadWord> otherWords = readWords(other);
        if (knownWords(otherWords) > knownWords(words)) {
            words = std::move(otherWords);
            text = std::move(other);
            mended = true;
        }
    }

    // One typo per word: a word that matches nothing becomes the index's nearest word.
    std::u16string readAs;
    std::size_t copied = 0;
    for (ReadWord& word : words) {
        if (word.stop || word.known() || m_synonymStems.contains(word.stemText[Russian])
            || m_synonymStems.contains(word.stemText[Kazakh]))
            continue;
        const std::string nearest =
            LetterCount(word.folded) >= kShortestMended ? nearestWord(word.folded, 1, word.typing) : std::string();
        if (nearest.empty()) {
            if (prepared.m_unknownWord.empty())
                prepared.m_unknownWord = word.folded;
            continue;
        }
        readAs.append(text, copied, word.begin - copied).append(Utf16FromUtf8(nearest));
        copied = word.begin + word.length;
        word.folded = nearest;
        word.stems = stemsOf(nearest, word.typing, true);
        word.stemText = {stemOf(Russian, nearest), stemOf(Kazakh, nearest)};
        mended = true;
    }
    if (mended) {
        readAs.append(text, copied);
        const auto first = readAs.find_first_not_of(u" \t\r\n");
        const auto last = readAs.find_last_not_of(u" \t\r\n");
        prepared.m_readAs = first == std::u16string::npos ? std::string() : Utf8FromUtf16(readAs.substr(first, last - first + 1));
    }

    std::vector<ReadWord> content;
    for (ReadWord& word : words)
        if (!word.stop)
            content.push_back(std::move(word));

    // A query in Kazakh has more words the Kazakh texts know than the Russian ones do.
    int russianWords = 0, kazakhWords = 0;
    for (const ReadWord& word : content) {
        russianWords += !word.stems[Russian].empty();
        kazakhWords += !word.stems[Kazakh].empty();
    }
    prepared.m_kazakh = kazakhWords > russianWords;

    // Each word, or run of words a synonym names, is one meaning of the query.
    for (std::size_t at = 0; at < content.size();) {
        std::size_t longest = 1;
        for (const auto& group : m_synonyms)
            for (const SynonymMember& member : group)
                if (member.words.size() > longest && memberMatches(member, content, at))
                    longest = member.words.size();
        SearchQuery::Concept meaning;
        SearchQuery::Sense& own = meaning.senses[0];
        SearchQuery::Sense& synonyms = meaning.senses[1];
        if (longest == 1) {
            own.single = content[at].stems;
        } else {
            std::vector<SearchQuery::StemIds> phrase;
            for (std::size_t k = at; k < at + longest; ++k)
                phrase.push_back(content[k].stems);
            own.phrases.push_back(std::move(phrase));
        }
        for (const auto& group : m_synonyms) {
            const bool named = std::any_of(group.begin(), group.end(), [&](const SynonymMember& member) {
                return member.words.size() == longest && memberMatches(member, content, at);
            });
            if (!named)
                continue;
            for (const SynonymMember& member : group) {
                if (member.words.size() == 1) {
                    addSorted(synonyms.single[Russian], member.stems[0][Russian]);
                    addSorted(synonyms.single[Kazakh], member.stems[0][Kazakh]);
                } else {
                    synonyms.phrases.push_back(member.stems);
                }
            }
        }
        for (const Language language : {Russian, Kazakh}) {
            // A form the user typed is their own word, not a synonym of it.
            std::vector<std::uint32_t> others;
            std::set_difference(synonyms.single[language].begin(), synonyms.single[language].end(),
                                own.single[language].begin(), own.single[language].end(), std::back_inserter(others));
            synonyms.single[language] = std::move(others);
            for (const SearchQuery::Sense& sense : meaning.senses) {
                addSorted(prepared.m_marked[language], sense.single[language]);
                for (const auto& phrase : sense.phrases)
                    for (const SearchQuery::StemIds& word : phrase)
                        addSorted(prepared.m_marked[language], word[language]);
            }
        }
        prepared.m_concepts.push_back(std::move(meaning));
        at += longest;
    }
    return prepared;
}

SearchResult TemplateIndex::Search(const SearchQuery& query) const
{
    SearchResult result;
    const std::size_t entries = m_positions.size();
    if (query.IsEmpty()) {
        for (const int position : m_positions)
            result.hits.push_back({position, 0, 0, false, 0.0});
        return result;
    }
    result.readAs = query.m_readAs;

    // Where each word of the query stands, from the index's own postings; and the
    // engine's query for it: its forms and synonyms as one word (BM25's synonym).
    std::vector<int> found(entries), hits(entries);
    std::vector<char> inCaption(entries);
    std::vector<Xapian::Query> queries;
    std::vector<std::array<std::vector<Xapian::Query>, kFieldCount>> meaningTerms;
    for (const SearchQuery::Concept& meaning : query.m_concepts) {
        std::vector<char> has(entries), caption(entries);
        std::array<std::array<std::vector<Xapian::Query>, kFieldCount>, 2> terms, phrases;
        for (std::size_t s = 0; s < meaning.senses.size(); ++s) {
            const SearchQuery::Sense& sense = meaning.senses[s];
            for (const Language language : {Russian, Kazakh}) {
                const Lexicon& lexicon = m_lexicons[language];
                for (const std::uint32_t id : sense.single[language]) {
                    const Stem& stem = lexicon.stems[id];
                    std::array<bool, kFieldCount> inField{};
                    for (const Posting& posting : stem.postings) {
                        has[posting.entry] = 1;
                        caption[posting.entry] |= isCaption(posting.field);
                        hits[posting.entry] += static_cast<int>(posting.count);
                        inField[static_cast<std::size_t>(posting.field)] = true;
                    }
                    for (std::size_t field = 0; field < kFieldCount; ++field)
                        if (inField[field])
                            terms[s][field].emplace_back(termOf(field, stem.text));
                }
                for (const auto& phrase : sense.phrases) {
                    // A phrase is in a template whose text has all its words; the engine checks they stand together.
                    std::vector<int> words(entries), captionWords(entries);
                    std::array<std::vector<Xapian::Query>, kFieldCount> parts;
                    for (const SearchQuery::StemIds& word : phrase) {
                        std::vector<char> wordHas(entries), wordCaption(entries);
                        std::array<std::vector<Xapian::Query>, kFieldCount> forms;
                        for (const std::uint32_t id : word[language]) {
                            const Stem& stem = lexicon.stems[id];
                            std::array<bool, kFieldCount> inField{};
                            for (const Posting& posting : stem.postings) {
                                wordHas[posting.entry] = 1;
                                wordCaption[posting.entry] |= isCaption(posting.field);
                                inField[static_cast<std::size_t>(posting.field)] = true;
                            }
                            for (std::size_t field = 0; field < kFieldCount; ++field)
                                if (inField[field])
                                    forms[field].emplace_back(termOf(field, stem.text));
                        }
                        for (std::size_t e = 0; e < entries; ++e) {
                            words[e] += wordHas[e];
                            captionWords[e] += wordCaption[e];
                        }
                        for (std::size_t field = 0; field < kFieldCount; ++field)
                            if (!forms[field].empty())
                                parts[field].emplace_back(Xapian::Query::OP_OR, forms[field].begin(), forms[field].end());
                    }
                    const int size = static_cast<int>(phrase.size());
                    for (std::size_t e = 0; e < entries; ++e) {
                        if (words[e] == size) {
                            has[e] = 1;
                            ++hits[e];
                        }
                        caption[e] |= captionWords[e] == size;
                    }
                    for (std::size_t field = 0; field < kFieldCount; ++field)
                        if (parts[field].size() == phrase.size())
                            phrases[s][field].emplace_back(Xapian::Query::OP_PHRASE, parts[field].begin(),
                                                           parts[field].end(),
                                                           static_cast<Xapian::termcount>(phrase.size() + 1));
                }
            }
        }
        // In each field the better of the user's own word and its synonyms counts.
        std::vector<Xapian::Query> fields;
        std::array<std::vector<Xapian::Query>, kFieldCount> neighbours;
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            std::vector<Xapian::Query> senses;
            for (std::size_t s = 0; s < 2; ++s) {
                std::vector<Xapian::Query> subqueries = terms[s][field];
                subqueries.insert(subqueries.end(), phrases[s][field].begin(), phrases[s][field].end());
                neighbours[field].insert(neighbours[field].end(), terms[s][field].begin(), terms[s][field].end());
                if (subqueries.empty())
                    continue;
                const Xapian::Query sense(Xapian::Query::OP_SYNONYM, subqueries.begin(), subqueries.end());
                senses.push_back(s == 0 ? sense : Xapian::Query(Xapian::Query::OP_SCALE_WEIGHT, sense, kSynonymWeight));
            }
            if (!senses.empty())
                fields.emplace_back(Xapian::Query::OP_SCALE_WEIGHT,
                                    Xapian::Query(Xapian::Query::OP_MAX, senses.begin(), senses.end()),
                                    kFieldWeight[field]);
        }
        const auto templatesWithIt = std::count(has.begin(), has.end(), 1);
        const double weight = templatesWithIt >= kCommonShare * static_cast<double>(entries) ? kCommonWeight : 1.0;
        if (!fields.empty())
            queries.emplace_back(Xapian::Query::OP_SCALE_WEIGHT,
                                 Xapian::Query(Xapian::Query::OP_OR, fields.begin(), fields.end()), weight);
        meaningTerms.push_back(std::move(neighbours));
        for (std::size_t e = 0; e < entries; ++e) {
            found[e] += has[e];
            inCaption[e] |= caption[e];
        }
    }

    if (std::all_of(found.begin(), found.end(), [](int n) { return n == 0; })) {
        result.note = SearchNote::NothingFound;
        if (!query.m_unknownWord.empty() && LetterCount(query.m_unknownWord) > kShortestMended)
            result.suggestion = nearestWord(query.m_unknownWord, 2, false);
        return result;
    }

    // Neighbouring words of the query that stand together in a text.
    for (std::size_t c = 0; c + 1 < meaningTerms.size(); ++c)
        for (const Field field : {Field::Caption, Field::CaptionKk, Field::Headings, Field::Body, Field::BodyKk}) {
            const auto& left = meaningTerms[c][static_cast<std::size_t>(field)];
            const auto& right = meaningTerms[c + 1][static_cast<std::size_t>(field)];
            if (left.empty() || right.empty() || left.size() > kMostPhraseTerms || right.size() > kMostPhraseTerms)
                continue;
            const Xapian::Query pair[] = {Xapian::Query(Xapian::Query::OP_OR, left.begin(), left.end()),
                                          Xapian::Query(Xapian::Query::OP_OR, right.begin(), right.end())};
            queries.emplace_back(Xapian::Query::OP_SCALE_WEIGHT,
                                 Xapian::Query(Xapian::Query::OP_PHRASE, std::begin(pair), std::end(pair), 2),
                                 kPhraseBonus * kFieldWeight[static_cast<std::size_t>(field)]);
        }

    std::vector<std::array<std::array<double, kPartsPerTemplate>, 2>> parts(entries);
    try {
        const Xapian::Query whole(Xapian::Query::OP_OR, queries.begin(), queries.end());
        for (const Language language : {Russian, Kazakh}) {
            if (m_documents[language].empty())
                continue;
            Xapian::Enquire enquire(*m_databases[language]);
            enquire.set_query(whole);
            enquire.set_weighting_scheme(Xapian::BM25Weight(kBm25K1, 0, 1, kBm25B, 0.5));
            const Xapian::MSet matches = enquire.get_mset(0, m_databases[language]->get_doccount());
            for (auto it = matches.begin(); it != matches.end(); ++it) {
                const auto [entry, part] = m_documents[language][*it - 1];
                parts[entry][language][part] = it.get_weight();
            }
        }
    } catch (const Xapian::Error& error) {
        rethrow(error);
    }
    // The Kazakh document says what the Russian one says: a Russian query ranks by
    // the Russian documents, which every template has; a Kazakh one by the better
    // of the two, since a template may not have its Kazakh text yet. A caption
    // the query covers whole adds its share.
    std::vector<double> relevance(entries);
    for (std::size_t e = 0; e < entries; ++e) {
        double cover = 0;
        for (const Language language : {Russian, Kazakh}) {
            if (language == Kazakh && !query.m_kazakh)
                continue;
            const std::vector<std::uint32_t>& words = m_captionStems[language][e];
            if (words.empty())
                continue;
            const auto covered = std::count_if(words.begin(), words.end(), [&](std::uint32_t id) {
                return std::binary_search(query.m_marked[language].begin(), query.m_marked[language].end(), id);
            });
            cover = std::max(cover, static_cast<double>(covered) / static_cast<double>(words.size()));
        }
        const auto& russian = parts[e][Russian];
        const auto& kazakh = parts[e][Kazakh];
        const double ru = russian[CaptionPart] + russian[TextPart] + russian[GuidancePart];
        const double kk = kazakh[CaptionPart] + kazakh[TextPart];
        relevance[e] = (query.m_kazakh ? std::max(ru, kk) : ru)
                       * (1 + kCaptionCoverBonus * cover);
    }

    const int most = *std::max_element(found.begin(), found.end());
    double best = 0;
    for (std::size_t e = 0; e < entries; ++e)
        if (found[e] > 0)
            best = std::max(best, relevance[e]);
    std::vector<std::size_t> order;
    for (std::size_t e = 0; e < entries; ++e)
        if (found[e] > 0 && (found[e] == most || inCaption[e] || relevance[e] >= kListedShare * best))
            order.push_back(e);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (relevance[a] != relevance[b])
            return relevance[a] > relevance[b];
        return found[a] > found[b];
    });
    for (const std::size_t e : order)
        result.hits.push_back({m_positions[e], hits[e], found[e], inCaption[e] != 0, relevance[e]});

    const std::size_t top = order.front();
    const int concepts = static_cast<int>(query.m_concepts.size());
    // A template is about the query when the query names it; without that, one
    // word found in its text, or some words missing, or a template not clearly
    // ahead of the next, is only the nearest by text.
    const bool clearlyAhead = order.size() < 2 || relevance[top] >= kClearLead * relevance[order[1]];
    if (!inCaption[top] && (concepts == 1 || found[top] < concepts || !clearlyAhead))
        result.note = SearchNote::NoGoodMatch;
    else if (found[top] < concepts)
        result.note = SearchNote::NotEveryWord;
    return result;
}

std::vector<TextRange> TemplateIndex::HitsIn(std::u16string_view text, const SearchQuery& query) const
{
    std::vector<TextRange> ranges;
    if (query.IsEmpty())
        return ranges;
    ForEachWord(text, [&](const TextWord& word) {
        if (IsStopWord(word.folded))
            return;
        for (const Language language : {Russian, Kazakh}) {
            const Lexicon& lexicon = m_lexicons[language];
            const auto& marked = query.m_marked[language];
            if (marked.empty())
                continue;
            std::uint32_t id = 0;
            const auto known = std::lower_bound(lexicon.words.begin(), lexicon.words.end(), word.folded,
                                                [](const auto& entry, const std::string& w) { return entry.first < w; });
            if (known != lexicon.words.end() && known->first == word.folded) {
                id = known->second;
            } else if (const auto stem = lexicon.stemIds.find(stemOf(language, word.folded)); stem != lexicon.stemIds.end()) {
                id = stem->second;
            } else {
                continue;
            }
            if (std::binary_search(marked.begin(), marked.end(), id)) {
                ranges.push_back({word.begin, word.length});
                return;
            }
        }
    });
    return ranges;
}

}  // namespace velmora::search
