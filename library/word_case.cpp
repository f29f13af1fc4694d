#include "word_case.h"

#include "text_encoding.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// Kazakh capitals and small letters outside the Russian alphabet's block.
constexpr std::array<std::pair<char32_t, char32_t>, 10> kKazakhPairs = {{
    {U'Ә', U'ә'}, {U'Ғ', U'ғ'}, {U'Қ', U'қ'}, {U'Ң', U'ң'}, {U'Ө', U'ө'},
    {U'Ұ', U'ұ'}, {U'Ү', U'ү'}, {U'Һ', U'һ'}, {U'І', U'і'}, {U'Ё', U'ё'},
}};

}  // namespace

std::optional<GrammaticalCase> CaseOfForm(std::string_view form)
{
    if (form == "nom")
        return GrammaticalCase::Nominative;
    if (form == "gen")
        return GrammaticalCase::Genitive;
    if (form == "dat")
        return GrammaticalCase::Dative;
    if (form == "acc")
        return GrammaticalCase::Accusative;
    if (form == "ins")
        return GrammaticalCase::Instrumental;
    if (form == "pre")
        return GrammaticalCase::Prepositional;
    return std::nullopt;
}

char32_t LowerLetter(char32_t c)
{
    if (c >= U'А' && c <= U'Я')
        return c + 0x20;
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    for (auto [upper, lower] : kKazakhPairs)
        if (c == upper)
            return lower;
    return c;
}

char32_t UpperLetter(char32_t c)
{
    if (c >= U'а' && c <= U'я')
        return c - 0x20;
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    for (auto [upper, lower] : kKazakhPairs)
        if (c == lower)
            return upper;
    return c;
}

std::u32string LowerText(std::u32string_view text)
{
    std::u32string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerLetter);
    return lower;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u32string Utf32Of(std::string_view utf8)
{
    return DecodeUtf8(utf8).value_or(std::u32string());
}

std::u32string ReplaceEnding(std::u32string_view word, std::size_t remove, std::u32string_view ending)
{
    remove = std::min(remove, word.size());
    std::u32string out(word.substr(0, word.size() - remove));
    // Capitals when the word's last two letters are capitals (a one-letter word keeps its ending small).
    const bool capitals = word.size() > 1 && UpperLetter(word.back()) == word.back()
                          && LowerLetter(word.back()) != word.back()
                          && UpperLetter(word[word.size() - 2]) == word[word.size() - 2];
    for (char32_t c : ending)
        out += capitals ? UpperLetter(c) : c;
    return out;
}

bool EndsWith(std::u32string_view text, std::u32string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace velmora
