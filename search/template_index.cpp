#include "template_index.h"

#include <algorithm>
#include <sstream>

namespace velmora::search {

namespace {

std::size_t commonLetters(std::string_view a, std::string_view b)
{
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t bytes = 0;
    while (bytes < limit && a[bytes] == b[bytes])
        ++bytes;
    // Back to the start of a letter that both share whole.
    while (bytes > 0 && bytes < limit && (static_cast<unsigned char>(a[bytes]) & 0xC0) == 0x80)
        --bytes;
    return LetterCount(a.substr(0, bytes));
}

// Stems of one word's forms differ in their last letters («увол» of «уволить»,
// «уволен» of «уволенным», «увольнен» of «увольнение»): the shorter stem may lose
// up to two letters; four letters in common keep short stems from matching everything.
bool stemsMatch(std::string_view a, std::size_t aLetters, std::string_view b, std::size_t bLetters)
{
    if (a == b)
        return true;
    const std::size_t shorter = std::min(aLetters, bLetters);
    if (shorter < 4)
        return false;
    const std::size_t common = commonLetters(a, b);
    return common >= 4 && common + 2 >= shorter;
}

std::vector<std::vector<std::string>> readSynonyms(std::string_view table)
{
    std::vector<std::vector<std::string>> groups;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        if (const auto comment = line.find('#'); comment != std::string::npos)
            line.erase(comment);
        std::vector<std::string> group;
        ForEachWord(Utf16FromUtf8(line), [&](const TextWord& word) { group.push_back(word.folded); });
        if (group.size() > 1)
            groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace

TemplateIndex::TemplateIndex(std::vector<IndexedTemplate> templates, std::string_view synonyms)
    : m_synonyms(readSynonyms(synonyms))
{
    for (const IndexedTemplate& source : templates) {
        Entry entry{source.position, {}, {}};
        ForEachWord(Utf16FromUtf8(source.caption),
                    [&](const TextWord& word) { entry.captionWords.push_back(vocabularyId(word.folded)); });
        std::unordered_map<int, int> counts;
        ForEachWord(source.text, [&](const TextWord& word) { ++counts[vocabularyId(word.folded)]; });
        entry.textWords.assign(counts.begin(), counts.end());
        std::sort(entry.textWords.begin(), entry.textWords.end());
        m_entries.push_back(std::move(entry));
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.position < b.position; });
}

TemplateIndex::~TemplateIndex() = default;

int TemplateIndex::vocabularyId(const std::string& folded)
{
    const auto [it, added] = m_ids.try_emplace(folded, static_cast<int>(m_vocabulary.size()));
    if (added) {
        std::string stem = m_stemmer.Stem(folded);
        const std::size_t letters = LetterCount(stem);
        m_vocabulary.push_back({folded, std::move(stem), letters});
    }
    return it->second;
}

bool TemplateIndex::matches(const Alternative& alternative, const std::string& word, const std::string& stem,
                            std::size_t stemLetters)
{
    if (alternative.wholeWordOnly)
        return word == alternative.word;
    if (word.starts_with(alternative.word))
        return true;
    return alternative.wordLetters >= 3 && stemsMatch(alternative.stem, alternative.stemLetters, stem, stemLetters);
}

TemplateIndex::Alternative TemplateIndex::alternativeOf(const std::string& folded, bool wholeWordOnly)
{
    std::string stem = stemOf(folded);
    const std::size_t stemLetters = LetterCount(stem);
    return {folded, std::move(stem), LetterCount(folded), stemLetters, wholeWordOnly};
}

std::string TemplateIndex::stemOf(const std::string& folded)
{
    const auto known = m_ids.find(folded);
    return known != m_ids.end() ? m_vocabulary[static_cast<std::size_t>(known->second)].stem : m_stemmer.Stem(folded);
}

SearchQuery TemplateIndex::Prepare(std::u16string_view query)
{
    std::vector<TextWord> words;
    ForEachWord(query, [&](const TextWord& word) { words.push_back(word); });
    SearchQuery prepared;
    std::vector<Term>& terms = prepared.m_terms;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& folded = words[i].folded;
        const bool typing = i + 1 == words.size();
        Term term;
        term.alternatives.push_back(alternativeOf(folded, !typing && LetterCount(folded) <= 2));
        for (const auto& group : m_synonyms) {
            const bool inGroup = std::any_of(group.begin(), group.end(), [&](const std::string& member) {
                const std::string stem = stemOf(member);
                return matches(term.alternatives.front(), member, stem, LetterCount(stem));
            });
            if (!inGroup)
                continue;
            for (const std::string& member : group)
                if (member != folded)
                    term.alternatives.push_back(alternativeOf(member, false));
        }
        terms.push_back(std::move(term));
    }
    return prepared;
}

std::vector<SearchHit> TemplateIndex::Find(const SearchQuery& query)
{
    const std::vector<Term>& terms = query.m_terms;
    std::vector<SearchHit> found;
    if (terms.empty()) {
        for (const Entry& entry : m_entries)
            found.push_back({entry.position, 0, 0});
        return found;
    }

    // Which words of the vocabulary each term matches, decided once per keystroke.
    std::vector<std::vector<char>> matched(terms.size(), std::vector<char>(m_vocabulary.size()));
    for (std::size_t t = 0; t < terms.size(); ++t)
        for (std::size_t id = 0; id < m_vocabulary.size(); ++id)
            for (const Alternative& alternative : terms[t].alternatives)
                if (matches(alternative, m_vocabulary[id].word, m_vocabulary[id].stem, m_vocabulary[id].stemLetters)) {
                    matched[t][id] = 1;
                    break;
                }

    // Between captions that match as many query words, the one holding the user's own word
    // («увольнение» in «Приказ_об_увольнении») goes before one matched only through a synonym.
    std::vector<int> ownWordsInCaption;
    for (const Entry& entry : m_entries) {
        SearchHit hit{entry.position, 0, 0};
        int ownWords = 0;
        bool everyTerm = true;
        for (std::size_t t = 0; t < terms.size() && everyTerm; ++t) {
            int inCaption = 0;
            bool ownWord = false;
            for (const int id : entry.captionWords) {
                inCaption += matched[t][static_cast<std::size_t>(id)];
                const VocabularyWord& word = m_vocabulary[static_cast<std::size_t>(id)];
                ownWord = ownWord || matches(terms[t].alternatives.front(), word.word, word.stem, word.stemLetters);
            }
            ownWords += ownWord;
            int inText = 0;
            for (const auto& [id, count] : entry.textWords)
                if (matched[t][static_cast<std::size_t>(id)])
                    inText += count;
            everyTerm = inCaption + inText > 0;
            hit.hits += inCaption + inText;
            hit.captionTerms += inCaption > 0;
        }
        if (everyTerm) {
            found.push_back(hit);
            ownWordsInCaption.push_back(ownWords);
        }
    }
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (found[a].captionTerms != found[b].captionTerms)
            return found[a].captionTerms > found[b].captionTerms;
        if (ownWordsInCaption[a] != ownWordsInCaption[b])
            return ownWordsInCaption[a] > ownWordsInCaption[b];
        return found[a].hits > found[b].hits;
    });
    std::vector<SearchHit> ranked;
    ranked.reserve(found.size());
    for (const std::size_t i : order)
        ranked.push_back(found[i]);
    return ranked;
}

std::vector<TextRange> TemplateIndex::HitsIn(std::u16string_view text, const SearchQuery& query)
{
    const std::vector<Term>& terms = query.m_terms;
    std::vector<TextRange> ranges;
    if (terms.empty())
        return ranges;
    ForEachWord(text, [&](const TextWord& word) {
        const std::string stem = stemOf(word.folded);
        const std::size_t stemLetters = LetterCount(stem);
        const bool hit = std::any_of(terms.begin(), terms.end(), [&](const Term& term) {
            return std::any_of(term.alternatives.begin(), term.alternatives.end(),
                               [&](const Alternative& alternative) { return matches(alternative, word.folded, stem, stemLetters); });
        });
        if (hit)
            ranges.push_back({word.begin, word.length});
    });
    return ranges;
}

}  // namespace velmora::search
