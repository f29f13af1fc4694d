// The document's style sheet: each style's character and paragraph format by its
// number, and how a style reference fills in what a paragraph did not write itself.
#pragma once

#include "code_pages.h"
#include "document_sink.h"

#include <cstdint>
#include <unordered_map>

namespace velmora::rtf {

// What a paragraph and its text wrote themselves (since \pard and \plain), a bit a
// kind of word: a style reference fills in only the rest.
enum : std::uint32_t {
    kSetAlign = 1u << 0, kSetLeft = 1u << 1, kSetRight = 1u << 2, kSetFirst = 1u << 3, kSetBefore = 1u << 4,
    kSetAfter = 1u << 5, kSetLineSpacing = 1u << 6, kSetPageBreak = 1u << 7, kSetShading = 1u << 8,
    kSetBorders = 1u << 9, kSetTabs = 1u << 10,
};
enum : std::uint32_t {
    kSetFont = 1u << 0, kSetSize = 1u << 1, kSetRaise = 1u << 2, kSetUnderline = 1u << 3, kSetVertical = 1u << 4,
    kSetBold = 1u << 5, kSetItalic = 1u << 6, kSetStrike = 1u << 7, kSetCaps = 1u << 8, kSetColor = 1u << 9,
    kSetBackground = 1u << 10, kSetHidden = 1u << 11,
};

struct Style {
    CharFormat chr;
    ParagraphFormat para;
    std::int32_t fontIndex = -1;
    CodePage codePage;
    std::int32_t rawLineSpacing = 0;
    bool lineMultiple = false;
};

class StyleSheet {
public:
    void Clear() { m_styles.clear(); }
    void Store(std::int32_t number, const Style& style) { m_styles[number] = style; }
    // The style of that number; null when the document defines none.
    const Style* Find(std::int32_t number) const {
        const auto found = m_styles.find(number);
        return found == m_styles.end() ? nullptr : &found->second;
    }

private:
    std::unordered_map<std::int32_t, Style> m_styles;
};

// The style's format with what the paragraph (`wrote`: its kSet bits) set itself kept from `own`.
ParagraphFormat UnderStyle(const ParagraphFormat& style, const ParagraphFormat& own, std::uint32_t wrote);
// The same for the text's format (kSet bits of the text); the font's index and code
// page are the reader's to keep.
CharFormat UnderStyle(const CharFormat& style, const CharFormat& own, std::uint32_t wrote);

}  // namespace velmora::rtf
