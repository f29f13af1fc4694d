// Decoding of the 8-bit text of RTF documents into UTF-16.
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

namespace velmora::rtf {

// One code page the reader decodes bytes with: a small value object that is
// copied into every group state, so it holds only pointers into static tables.
class CodePage {
public:
    enum class Kind : std::uint8_t { SingleByte, DoubleByte, Symbol, Wingdings };

    CodePage();  // Windows-1252

    // The code page with this Windows number; an unknown number gives 1252.
    static CodePage FromNumber(int number);
    static CodePage SymbolFont();
    static CodePage WingdingsFont();

    Kind GetKind() const { return m_kind; }
    bool IsSymbolFont() const { return m_kind == Kind::Symbol || m_kind == Kind::Wingdings; }

    // True when `byte` starts a two-byte character in this code page.
    bool IsLeadByte(std::uint8_t byte) const {
        return m_rows != nullptr && byte >= 0x80 && m_rows[byte - 0x80] != nullptr;
    }
    // The character of one byte; 0 for a control code that must not be shown.
    char16_t Decode(std::uint8_t byte) const;
    // The character of a lead byte and its trail byte (U+FFFD when undefined).
    char16_t Decode(std::uint8_t lead, std::uint8_t trail) const;
    // Maps a symbol-font private-use character U+F020..U+F0FF to real Unicode.
    char16_t MapPrivateUse(char16_t c) const;

    bool operator==(const CodePage& other) const { return m_number == other.m_number && m_kind == other.m_kind; }

private:
    const char16_t* m_high = nullptr;
    const char16_t* const* m_rows = nullptr;
    int m_number = 1252;
    Kind m_kind = Kind::SingleByte;
};

// The Windows code page that a font's \fcharset selects; -1 when the charset
// says "use the document's code page" (or is unknown), -2 for the Symbol charset.
int CodePageOfCharset(int charset);

constexpr int kSymbolCharsetCodePage = -2;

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

}  // namespace velmora::rtf
