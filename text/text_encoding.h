// Text encodings, below the RTF reader, the library and the search: UTF-8 and UTF-16
// in both directions, and the Windows and DOS code pages' bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// ---------------------------------------------------------------- UTF-8 and UTF-16

// Writes one Unicode code point as UTF-8 (one to four bytes) at `to` and
// returns the end of what it wrote.
inline char* EncodeUtf8(char32_t c, char* to) {
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | (c >> 6));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (c >> 12));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (c >> 18));
        *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

// Appends one Unicode code point to `out` as UTF-8.
void AppendCodePointAsUtf8(char32_t c, std::string& out);

// The code point of UTF-16 `text` at `i`, which moves past it; an unpaired
// surrogate half reads as U+FFFD.
inline char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
    const char32_t c = text[i++];
    if (c < 0xD800 || c > 0xDFFF) return c;
    if (c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
        return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return 0xFFFD;
}

// The code points of UTF-8 text; none when it is not valid UTF-8 (a stray byte, an
// overlong form, a surrogate, a value beyond Unicode).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// UTF-8 to UTF-16, leniently: each byte that does not belong to a sequence becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

// UTF-16 to UTF-8; an unpaired surrogate half becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

// ---------------------------------------------------------------- code pages

// A Windows or DOS code page's characters: `high` for the bytes 0x80..0xFF (U+FFFD
// where the code page leaves a byte undefined); for a double-byte code page, `rows`
// by lead byte - 0x80 (null: not a lead byte), each for the trail bytes 0x40..0xFF.
struct CodePageTable {
    int number = 0;
    const char16_t* high = nullptr;
    const char16_t* const* rows = nullptr;
};

// The built-in table of the code page with this Windows number; none for one
// the program does not know.
std::optional<CodePageTable> FindCodePageTable(int number);

// Windows-1251 bytes (the Russian documents' code page) as UTF-8; NUL bytes are dropped.
std::string Windows1251ToUtf8(std::string_view bytes);

// The Windows-1251 byte of a character; none when that code page has none for it.
std::optional<unsigned char> EncodeWindows1251(char32_t c);

}  // namespace velmora
