#include "font_table.h"

#include "ascii_case.h"

#include <algorithm>

namespace velmora::rtf {

FontTable::FontTable() : m_smallIndex(kSmallNumbers, -1) {}

void FontTable::Clear() {
    m_fonts.clear();
    m_byNumber.clear();
    std::fill(m_smallIndex.begin(), m_smallIndex.end(), -1);
    m_open = false;
}

void FontTable::BeginEntry(std::int32_t number, CodePage ansi) {
    EndEntry();
    m_open = true;
    m_number = number;
    m_charset = -1;
    m_codePage = -1;
    m_family = FontFamily::Unknown;
    m_name.clear();
    m_ansi = ansi;
    m_namePageKnown = false;
}

void FontTable::SetCharset(std::int32_t charset) {
    m_charset = charset;
    m_namePageKnown = false;
}

void FontTable::SetCodePage(std::int32_t codePage) {
    m_codePage = codePage;
    m_namePageKnown = false;
}

CodePage FontTable::EntryCodePage() const {
    const int fromCharset = m_charset >= 0 ? CodePageOfCharset(m_charset) : -1;
    if (fromCharset == kSymbolCharsetCodePage) return CodePage::SymbolFont();
    if (fromCharset > 0) return CodePage::FromNumber(fromCharset);
    if (m_codePage > 0) return CodePage::FromNumber(m_codePage);
    return m_ansi;
}

CodePage FontTable::NameCodePage() {
    if (!m_namePageKnown) {
        m_namePage = EntryCodePage();
        if (m_namePage.IsSymbolFont()) m_namePage = CodePage::FromNumber(1252);
        m_namePageKnown = true;
    }
    return m_namePage;
}

void FontTable::EndEntry() {
    if (!m_open) return;
    m_open = false;
    while (!m_name.empty() && (m_name.back() == ' ' || m_name.back() == ';')) m_name.pop_back();
    std::size_t lead = 0;
    while (lead < m_name.size() && m_name[lead] == ' ') ++lead;
    FontInfo font;
    font.name = m_name.substr(lead);
    font.family = m_family;
    font.codePage = EntryCodePage();
    // Old writers name the Symbol font without its charset; its bytes are
    // symbols all the same.
    if ((m_charset < 0 || m_charset == 1) && font.name.size() == 6 && StartsWithNoCase(font.name, "SYMBOL"))
        font.codePage = CodePage::SymbolFont();
    if (font.codePage.GetKind() == CodePage::Kind::Symbol && StartsWithNoCase(font.name, "WINGDINGS"))
        font.codePage = CodePage::WingdingsFont();
    // OpenSymbol's bytes are written as Windows-1252 ones, whatever charset it is given.
    if (font.name.size() == 10 && StartsWithNoCase(font.name, "OPENSYMBOL")) font.codePage = CodePage::FromNumber(1252);
    // A repeated number keeps its first entry.
    if (m_byNumber.count(m_number) != 0) return;
    m_fonts.push_back(std::move(font));
    const auto index = static_cast<std::int32_t>(m_fonts.size() - 1);
    m_byNumber.emplace(m_number, index);
    if (m_number >= 0 && m_number < kSmallNumbers) m_smallIndex[static_cast<std::size_t>(m_number)] = index;
}

}  // namespace velmora::rtf
