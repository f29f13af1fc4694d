#include "code_pages.h"


namespace velmora::rtf {

namespace {

// The Symbol font's layout from 0x20 to 0xFF in real Unicode, so that documents
// show on systems without that font. Bytes it leaves unused map to 0.
constexpr char16_t kSymbolHigh[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
    // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

// Wingdings characters that list bullets and check boxes use; the rest stay in
// the private-use area, where an installed Wingdings font still draws them.
char16_t WingdingsToUnicode(std::uint8_t byte) {
    switch (byte) {
    case 0x20: return 0x0020;
    case 0x6C: return 0x25CF;  // black circle
    case 0x6E: return 0x25A0;  // black square
    case 0x6F: return 0x25A1;  // white square
    case 0x71: return 0x2751;
    case 0x75: return 0x25C6;
    case 0x76: return 0x2756;
    case 0x77: return 0x2B25;
    case 0x9F: return 0x2022;
    case 0xA1: return 0x25CB;
    case 0xA7: return 0x25AA;  // small black square, the usual list bullet
    case 0xA8: return 0x25FB;
    case 0xD8: return 0x27A2;
    case 0xE8: return 0x2794;
    case 0xFB: return 0x2717;
    case 0xFC: return 0x2713;
    case 0xFE: return 0x2611;
    default: return static_cast<char16_t>(0xF000 + byte);
    }
}

}  // namespace

static const char16_t* Windows1252High() {
    static const char16_t* const high = FindCodePageTable(1252)->high;
    return high;
}

CodePage::CodePage() : m_high(Windows1252High()) {}

CodePage CodePage::FromNumber(int number) {
    CodePage page;
    const auto table = FindCodePageTable(number);
    if (!table)
        return page;  // unknown: Windows-1252
    page.m_high = table->high;
    page.m_rows = table->rows;
    page.m_number = number;
    page.m_kind = table->rows ? Kind::DoubleByte : Kind::SingleByte;
    return page;
}

CodePage CodePage::SymbolFont() {
    CodePage page = FromNumber(1252);
    page.m_kind = Kind::Symbol;
    page.m_number = kSymbolCharsetCodePage;
    return page;
}

CodePage CodePage::WingdingsFont() {
    CodePage page = FromNumber(1252);
    page.m_kind = Kind::Wingdings;
    page.m_number = kSymbolCharsetCodePage - 1;
    return page;
}

char16_t CodePage::Decode(std::uint8_t byte) const {
    if (m_kind == Kind::Symbol)
        return byte >= 0x20 ? kSymbolHigh[byte - 0x20] : 0;
    if (m_kind == Kind::Wingdings)
        return byte >= 0x20 ? WingdingsToUnicode(byte) : 0;
    if (byte < 0x80)
        return byte >= 0x20 ? byte : 0;
    return m_high[byte - 0x80];
}

char16_t CodePage::Decode(std::uint8_t lead, std::uint8_t trail) const {
    if (!IsLeadByte(lead) || trail < 0x40)
        return 0xFFFD;
    return m_rows[lead - 0x80][trail - 0x40];
}

char16_t CodePage::MapPrivateUse(char16_t c) const {
    if (c < 0xF020 || c > 0xF0FF)
        return c;
    const auto byte = static_cast<std::uint8_t>(c - 0xF000);
    if (m_kind == Kind::Symbol) {
        const char16_t mapped = kSymbolHigh[byte - 0x20];
        return mapped != 0 ? mapped : c;
    }
    if (m_kind == Kind::Wingdings)
        return WingdingsToUnicode(byte);
    return c;
}

int CodePageOfCharset(int charset) {
    switch (charset) {
    case 0: return 1252;
    case 2: return kSymbolCharsetCodePage;
    case 77: return 10000;
    case 89: return 10007;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return -1;
    }
}

}  // namespace velmora::rtf
