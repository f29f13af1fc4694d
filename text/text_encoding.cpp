/*
 * Converts text between UTF-8, UTF-16 and Windows-1251, and looks up code page tables by number.
 * UTF-8 is read in two ways: DecodeUtf8 gives up the whole text at the first fault, while
 * Utf16FromUtf8 marks a byte that fits no sequence and goes on. The functions that produce UTF-8
 * send their non-ASCII characters through AppendCodePointAsUtf8. The two Windows-1251 functions
 * read the same built-in table.
 */
#include "text_encoding.h"

#include "code_page_tables.h"

#include <array>

namespace velmora {

void AppendCodePointAsUtf8(char32_t c, std::string& out) {
    char bytes[4];
    out.append(bytes, EncodeUtf8(c, bytes));
}

std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length 0 means the byte cannot lead: 0x80..0xBF are continuation bytes, 0xC0 and 0xC1
        // could begin only overlong forms, and from 0xF5 up the value would pass 0x10FFFF.
        int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                   : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // The shift keeps the lead's payload bits. For 0xD0 0x96 the mask is 0x1F, leaving 0x10;
        // the next byte adds 0x16, giving 0x416.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not text.
        constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
            return std::nullopt;
        out.push_back(c);
        i += length;
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead is consumed, so the bytes after it are tried afresh: 0xD0 0x41 gives
        // U+FFFD and then "A".
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (c >= 0x10000) {
            // A surrogate pair carries 20 bits. 0x1F600 becomes 0xF600, whose upper part 0x3D
            // gives 0xD83D and lower part 0x200 gives 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();)
        AppendCodePointAsUtf8(NextCodePoint(text, i), out);
    return out;
}

std::optional<CodePageTable> FindCodePageTable(int number)
{
    using namespace text::detail;
    for (std::size_t i = 0; i < kSingleByteTableCount; ++i)
        if (kSingleByteTables[i].codePage == number)
            return CodePageTable{number, kSingleByteTables[i].high, nullptr};
    for (std::size_t i = 0; i < kDoubleByteTableCount; ++i)
        if (kDoubleByteTables[i].codePage == number)
            return CodePageTable{number, kDoubleByteTables[i].high, kDoubleByteTables[i].rows};
    return std::nullopt;
}

std::string Windows1251ToUtf8(std::string_view bytes)
{
    // Looked up on the first call only, and dereferenced without a test: code page 1251 must stay
    // in the built-in tables.
    static const char16_t* const high = FindCodePageTable(1251)->high;
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            if (b != 0) out.push_back(ch);
            continue;
        }
        AppendCodePointAsUtf8(high[b - 0x80], out);
    }
    return out;
}

std::optional<unsigned char> EncodeWindows1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    static const char16_t* const high = FindCodePageTable(1251)->high;
    if (c > 0xFFFF)
        return std::nullopt;
    // U+FFFD marks undefined bytes in the table, so it must not match as a character itself.
    for (int b = 0; b < 128; ++b)
        if (high[b] == c && c != 0xFFFD)
            return static_cast<unsigned char>(0x80 + b);
    return std::nullopt;
}

}  // namespace velmora
