/*
 * Splits a full name into words by position (surname, first name, patronymic) and puts each into a
 * grammatical case by the best matching row of a rule table. ParseName feeds the three public
 * functions, so they agree on which word is which. GenderOfName guesses the gender from endings,
 * but DeclinePersonName does not call it: the gender has to be passed in. Words that no rule takes
 * are kept as typed and reported through DeclinedText. Matching is done on lower-case UTF-32 text,
 * so that one element is one letter, and results go back to UTF-8 at the end.
 */
#include "name_declension.h"

#include <array>
#include <vector>

namespace velmora {
namespace {

enum class NamePart { Surname, FirstName, Patronymic };
enum class RuleGender { Any, Male, Female };

struct NameRule {
    NamePart part;
    RuleGender gender;
    bool wholeWord;      // the tests are whole words; else endings
    bool firstWordOnly;  // only for the first part of a compound surname («Бонч-Бруевич»)
    std::string_view tests;
    std::array<std::string_view, 5> changes;  // gen dat acc ins pre: '-' takes a letter off, '.' keeps the word
};

// Row order matters: when two endings of equal length match, or two whole words do, the earlier
// row is used.
constexpr NameRule kNameRules[] = {
#include "name_rules_table.inc"
};

// An unknown gender fits only the Any rules, so a word covered just by male or female rows finds
// no rule and is reported unsure.
bool Fits(RuleGender rule, Gender gender)
{
    return rule == RuleGender::Any || (rule == RuleGender::Male && gender == Gender::Male)
           || (rule == RuleGender::Female && gender == Gender::Female);
}

// Empty pieces are dropped, so doubled or outer separators add nothing and a text of separators
// alone gives an empty vector. The loop runs one step past the end to close the last piece.
std::vector<std::u32string> Split(std::u32string_view text, char32_t separator)
{
    std::vector<std::u32string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            if (i > start)
                parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

std::vector<std::u32string> Words(std::u32string_view text)
{
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : text) {
        if (c == ' ' || c == '\t' || c == 0xA0) {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is gathered.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Kazakh patronymics and the surnames made of them, written in Russian texts as they are.
bool IsKazakhPatronymic(std::u32string_view lower)
{
    for (std::u32string_view end : {U"ұлы", U"улы", U"оглы", U"қызы", U"кызы"})
        if (EndsWith(lower, end))
            return true;
    return false;
}

Gender GenderOfKazakhPatronymic(std::u32string_view lower)
{
    // Meant for a word that IsKazakhPatronymic has accepted: whatever lacks a female ending comes
    // out as Male.
    return EndsWith(lower, U"қызы") || EndsWith(lower, U"кызы") ? Gender::Female : Gender::Male;
}

// One word (a part of a compound surname) in the case; none when no rule takes it.
std::optional<std::u32string> DeclineWord(std::u32string_view word, NamePart part, GrammaticalCase grammaticalCase,
                                          Gender gender, bool firstOfCompound)
{
    const std::u32string lower = LowerText(word);
    if (IsKazakhPatronymic(lower))
        return std::u32string(word);
    const NameRule* chosen = nullptr;
    std::size_t chosenLength = 0;
    for (const NameRule& rule : kNameRules) {
        if (rule.part != part || !Fits(rule.gender, gender) || (rule.firstWordOnly && !firstOfCompound))
            continue;
        for (const std::u32string& test : Split(Utf32Of(rule.tests), U' ')) {
            // An ending must leave at least one letter before it, so a word that is nothing but
            // the ending does not match. The length test belongs to the ending branch only; a
            // whole-word rule needs equality.
            if (rule.wholeWord ? lower == test : EndsWith(lower, test) && lower.size() > test.size()) {
                // A whole-word exception beats any ending; among endings the longest wins, the first on a tie.
                const std::size_t length = rule.wholeWord ? 1000 : test.size();
                if (length > chosenLength)
                    chosen = &rule, chosenLength = length;
            }
        }
    }
    // Tested before the nominative, so a word without a rule is reported in that case too, though
    // its text would not change.
    if (chosen == nullptr)
        return std::nullopt;
    if (grammaticalCase == GrammaticalCase::Nominative)
        return std::u32string(word);
    // The nominative has returned by now, so the index stays in range as long as the enum numbers
    // the genitive to the prepositional 1 to 5, in the order of the changes array.
    const std::u32string change = Utf32Of(chosen->changes[static_cast<int>(grammaticalCase) - 1]);
    if (change == U".")
        return std::u32string(word);
    // Each leading '-' takes one letter off and the rest is the new ending. With "-ы", «Саша»
    // loses one letter, kept is 3, the letter before the ending is ш, and ы turns into и.
    std::size_t remove = 0;
    while (remove < change.size() && change[remove] == '-')
        ++remove;
    std::u32string ending = change.substr(remove);
    // After г к х ж ш ч щ Russian spelling writes и, never ы («Саши»).
    const std::size_t kept = lower.size() - std::min(remove, lower.size());
    if (!ending.empty() && ending.front() == U'ы' && kept > 0
        && std::u32string_view(U"гкхжшчщ").find(lower[kept - 1]) != std::u32string_view::npos)
        ending.front() = U'и';
    return ReplaceEnding(word, remove, ending);
}

struct NameWords {
    std::vector<std::u32string> words;
    int patronymicFrom = -1;  // index of the patronymic's first word; -1 without one
};

NameWords ParseName(std::string_view fullName)
{
    // The order of words is taken as given. Two words are a surname and a first name, with no
    // patronymic; from three words on, everything after the second belongs to the patronymic.
    NameWords name{Words(Utf32Of(fullName))};
    if (name.words.size() >= 3)
        name.patronymicFrom = 2;
    return name;
}

void Note(DeclinedText& result, std::u32string_view word)
{
    result.sure = false;
    if (!result.unsureWords.empty())
        result.unsureWords += ' ';
    result.unsureWords += EncodeUtf8(word);
}

}  // namespace

Gender GenderOfName(std::string_view fullName)
{
    const NameWords name = ParseName(fullName);
    if (name.patronymicFrom >= 0) {
        // The last word decides, not the third, so «Болат ұлы» written apart is told by its
        // particle. A patronymic with none of the known endings leaves the choice to the surname.
        const std::u32string last = LowerText(name.words.back());
        if (IsKazakhPatronymic(last))
            return GenderOfKazakhPatronymic(last);
        if (EndsWith(last, U"ич"))
            return Gender::Male;
        if (EndsWith(last, U"на"))
            return Gender::Female;
    }
    if (name.words.empty())
        return Gender::Unknown;
    // A compound surname tells by its last part.
    const auto parts = Split(LowerText(name.words.front()), U'-');
    // A first word made of hyphens alone has no parts; the empty surname then matches no ending
    // and the result is Unknown.
    const std::u32string surname = parts.empty() ? std::u32string() : parts.back();
    if (IsKazakhPatronymic(surname))
        return GenderOfKazakhPatronymic(surname);
    // The female endings close in а or я and the male ones in в, н or й, so no surname fits both
    // lists. One like «Коваленко» fits neither and stays Unknown.
    for (std::u32string_view end : {U"ова", U"ева", U"ёва", U"ина", U"ына", U"ская", U"цкая", U"ая"})
        if (EndsWith(surname, end))
            return Gender::Female;
    for (std::u32string_view end : {U"ов", U"ев", U"ёв", U"ин", U"ын", U"ский", U"цкий", U"ой", U"ый"})
        if (EndsWith(surname, end))
            return Gender::Male;
    return Gender::Unknown;
}

DeclinedText DeclinePersonName(std::string_view fullName, GrammaticalCase grammaticalCase, Gender gender)
{
    const NameWords name = ParseName(fullName);
    DeclinedText result;
    std::u32string out;
    for (std::size_t i = 0; i < name.words.size(); ++i) {
        const std::u32string& word = name.words[i];
        if (i > 0)
            out += U' ';
        const NamePart part = i == 0 ? NamePart::Surname
                              : name.patronymicFrom >= 0 && static_cast<int>(i) >= name.patronymicFrom
                                  ? NamePart::Patronymic
                                  : NamePart::FirstName;
        // «Болат ұлы» in two words: the patronymic word before the particle stays too.
        const bool kazakhParticle = part == NamePart::Patronymic && i + 1 < name.words.size()
                                    && IsKazakhPatronymic(LowerText(name.words.back()));
        // In «Жумабаев Ерлан Болат ұлы», «Болат» is copied here without a note, and «ұлы» goes on
        // to DeclineWord, which returns it unchanged. Without a Kazakh ending on the last word, a
        // fourth or later word is copied and noted as unsure.
        if (kazakhParticle || (i > 2 && !IsKazakhPatronymic(LowerText(word)))) {
            if (!kazakhParticle)
                Note(result, word);
            out += word;
            continue;
        }
        std::u32string declined;
        bool declinedAll = true;
        if (part == NamePart::Surname) {
            // A double surname declines part by part («Петрова-Водкина»).
            const auto pieces = Split(word, U'-');
            for (std::size_t p = 0; p < pieces.size(); ++p) {
                // Every part is declined even after one has failed; the failed part keeps its
                // typed form, and the whole surname is then noted once.
                const auto piece = DeclineWord(pieces[p], part, grammaticalCase, gender, p == 0 && pieces.size() > 1);
                declinedAll = declinedAll && piece.has_value();
                declined += (p > 0 ? U"-" : U"") + piece.value_or(pieces[p]);
            }
        } else {
            const auto whole = DeclineWord(word, part, grammaticalCase, gender, false);
            declinedAll = whole.has_value();
            declined = whole.value_or(word);
        }
        if (!declinedAll)
            Note(result, word);
        out += declined;
    }
    // Even if every word found a rule, an oblique case without a gender is unsure, so sure can be
    // false while unsureWords is empty. The nominative needs no gender.
    if (gender == Gender::Unknown && grammaticalCase != GrammaticalCase::Nominative && !name.words.empty())
        result.sure = false;
    result.text = EncodeUtf8(out);
    return result;
}

std::string NameWithInitials(std::string_view fullName)
{
    const NameWords name = ParseName(fullName);
    if (name.words.size() < 2)
        return std::string(fullName);
    std::u32string out = name.words.front();
    for (std::size_t i = 1; i < name.words.size(); ++i) {
        // The particle must be the whole word to be skipped, so «Болатұлы» still gives an initial:
        // both «Жумабаев Ерлан Болат ұлы» and «Жумабаев Ерлан Болатұлы» become «Жумабаев Е. Б.».
        // Words yields no empty word, so front() has a letter to take.
        const std::u32string& word = name.words[i];
        // The particle of «Болат ұлы» has no initial of its own.
        if (i > 1 && (LowerText(word) == U"ұлы" || LowerText(word) == U"қызы" || LowerText(word) == U"улы"
                      || LowerText(word) == U"кызы" || LowerText(word) == U"оглы"))
            continue;
        out += U' ';
        out += UpperLetter(word.front());
        out += U'.';
    }
    return EncodeUtf8(out);
}

}  // namespace velmora
