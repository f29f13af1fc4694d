// Decoding of the 8-bit text of RTF documents into UTF-16.
#pragma once

#include "text_encoding.h"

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

// The UTF-8 and UTF-16 helpers the reader and its sinks use, from the text unit.
using velmora::AppendCodePointAsUtf8;
using velmora::EncodeUtf8;
using velmora::NextCodePoint;

}  // namespace velmora::rtf
