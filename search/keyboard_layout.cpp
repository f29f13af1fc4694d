/*
 * Both conversions run through one helper that finds a character in one key table and takes the
 * character at the same index in the other. The tables must therefore stay equally long and in
 * step; characters in neither table pass through unchanged.
 */
#include "keyboard_layout.h"

namespace velmora::search {

namespace {

// The keys of both layouts, in the same order: unshifted, then shifted.
constexpr std::u16string_view kLatinKeys =
    u"`qwertyuiop[]asdfghjkl;'zxcvbnm,./~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?";
constexpr std::u16string_view kCyrillicKeys =
    u"ёйцукенгшщзхъфывапролджэячсмитьбю.ЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,";

bool isLatinLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isRussianLetter(char16_t c)
{
    return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451;
}

std::u16string mapped(std::u16string_view text, std::u16string_view from, std::u16string_view to, bool (*letter)(char16_t))
{
    bool any = false;
    std::u16string out(text);
    for (char16_t& c : out) {
        // Tested before the replacement below, since c is overwritten in place. Punctuation alone
        // does not count: «,» maps to «б», yet a text of commas gives an empty result.
        any = any || letter(c);
        if (const auto at = from.find(c); at != std::u16string_view::npos)
            c = to[at];
    }
    return any ? out : std::u16string();
}

}  // namespace

std::u16string LatinKeysAsCyrillic(std::u16string_view text)
{
    return mapped(text, kLatinKeys, kCyrillicKeys, isLatinLetter);
}

std::u16string CyrillicKeysAsLatin(std::u16string_view text)
{
    return mapped(text, kCyrillicKeys, kLatinKeys, isRussianLetter);
}

}  // namespace velmora::search
