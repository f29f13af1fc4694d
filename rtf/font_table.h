// The document's font table: each font's name, family and the code page its
// bytes are written in, found by font number; and the entry being read.
#pragma once

#include "code_pages.h"
#include "document_sink.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora::rtf {

struct FontInfo {
    std::u16string name;
    FontFamily family = FontFamily::Unknown;
    CodePage codePage;
};

class FontTable {
public:
    FontTable();
    void Clear();

    // The font of table index `index` (from IndexOf); its name stays in place
    // until Clear, so formats may view it.
    const FontInfo& At(std::int32_t index) const { return m_fonts[static_cast<std::size_t>(index)]; }
    // The table index of font number `number`, -1 when it is not defined.
    std::int32_t IndexOf(std::int32_t number) const {
        if (number >= 0 && number < kSmallNumbers) return m_smallIndex[static_cast<std::size_t>(number)];
        const auto found = m_byNumber.find(number);
        return found == m_byNumber.end() ? -1 : found->second;
    }

    // The entry being read: \fN begins it (ending the one before), ';' or the
    // group's end ends it. `ansi` is the document's code page, for fonts
    // that name none.
    void BeginEntry(std::int32_t number, CodePage ansi);
    void EndEntry();
    bool EntryOpen() const { return m_open; }
    void SetCharset(std::int32_t charset);
    void SetCodePage(std::int32_t codePage);
    void SetFamily(FontFamily family) { m_family = family; }
    void AddToName(char16_t c) { m_name.push_back(c); }
    // The code page the entry's name is written in: the font's own (symbol fonts': 1252).
    CodePage NameCodePage();

private:
    CodePage EntryCodePage() const;

    // The usual small numbers are found without hashing: \f comes with nearly
    // every run of text.
    static constexpr std::int32_t kSmallNumbers = 1024;
    std::deque<FontInfo> m_fonts;  // a deque: names are viewed by formats, so entries never move
    std::unordered_map<std::int32_t, std::int32_t> m_byNumber;
    std::vector<std::int32_t> m_smallIndex;

    bool m_open = false;
    std::int32_t m_number = 0;
    std::int32_t m_charset = -1;
    std::int32_t m_codePage = -1;
    FontFamily m_family = FontFamily::Unknown;
    std::u16string m_name;
    CodePage m_ansi;
    CodePage m_namePage;
    bool m_namePageKnown = false;
};

}  // namespace velmora::rtf
