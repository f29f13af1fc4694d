#include "style_sheet.h"

namespace velmora::rtf {

namespace {

// What each bit keeps of the paragraph's or the text's own format when a style is
// applied: the one place that says which fields a word of each kind sets.
template <typename Format>
struct KeptFields {
    std::uint32_t bit;
    void (*keep)(Format& to, const Format& own);
};

constexpr KeptFields<ParagraphFormat> kParagraphWrote[] = {
    {kSetAlign, [](ParagraphFormat& to, const ParagraphFormat& own) { to.alignment = own.alignment; }},
    {kSetLeft, [](ParagraphFormat& to, const ParagraphFormat& own) { to.leftIndent = own.leftIndent; }},
    {kSetRight, [](ParagraphFormat& to, const ParagraphFormat& own) { to.rightIndent = own.rightIndent; }},
    {kSetFirst, [](ParagraphFormat& to, const ParagraphFormat& own) { to.firstLineIndent = own.firstLineIndent; }},
    {kSetBefore, [](ParagraphFormat& to, const ParagraphFormat& own) { to.spaceBefore = own.spaceBefore; }},
    {kSetAfter, [](ParagraphFormat& to, const ParagraphFormat& own) { to.spaceAfter = own.spaceAfter; }},
    {kSetPageBreak, [](ParagraphFormat& to, const ParagraphFormat& own) { to.pageBreakBefore = own.pageBreakBefore; }},
    {kSetShading, [](ParagraphFormat& to, const ParagraphFormat& own) { to.background = own.background; }},
    {kSetBorders,
     [](ParagraphFormat& to, const ParagraphFormat& own) {
         to.borderTop = own.borderTop;
         to.borderBottom = own.borderBottom;
         to.borderLeft = own.borderLeft;
         to.borderRight = own.borderRight;
     }},
    {kSetTabs, [](ParagraphFormat& to, const ParagraphFormat& own) { to.tabs = own.tabs; }},
    {kSetLineSpacing,
     [](ParagraphFormat& to, const ParagraphFormat& own) {
         to.lineSpacingRule = own.lineSpacingRule;
         to.lineSpacing = own.lineSpacing;
     }},
};

constexpr KeptFields<CharFormat> kTextWrote[] = {
    {kSetSize, [](CharFormat& to, const CharFormat& own) { to.fontSize = own.fontSize; }},
    {kSetRaise, [](CharFormat& to, const CharFormat& own) { to.raise = own.raise; }},
    {kSetUnderline, [](CharFormat& to, const CharFormat& own) { to.underline = own.underline; }},
    {kSetVertical, [](CharFormat& to, const CharFormat& own) { to.vertical = own.vertical; }},
    {kSetBold, [](CharFormat& to, const CharFormat& own) { to.bold = own.bold; }},
    {kSetItalic, [](CharFormat& to, const CharFormat& own) { to.italic = own.italic; }},
    {kSetStrike,
     [](CharFormat& to, const CharFormat& own) {
         to.strike = own.strike;
         to.doubleStrike = own.doubleStrike;
     }},
    {kSetCaps,
     [](CharFormat& to, const CharFormat& own) {
         to.caps = own.caps;
         to.smallCaps = own.smallCaps;
     }},
    {kSetColor, [](CharFormat& to, const CharFormat& own) { to.color = own.color; }},
    {kSetBackground, [](CharFormat& to, const CharFormat& own) { to.background = own.background; }},
    // The font's name and family; its index and code page are the group's, kept apart.
    {kSetFont,
     [](CharFormat& to, const CharFormat& own) {
         to.fontName = own.fontName;
         to.fontFamily = own.fontFamily;
     }},
};

}  // namespace

ParagraphFormat UnderStyle(const ParagraphFormat& style, const ParagraphFormat& own, std::uint32_t wrote) {
    ParagraphFormat para = style;
    for (const auto& [bit, keep] : kParagraphWrote)
        if (wrote & bit) keep(para, own);
    return para;
}

CharFormat UnderStyle(const CharFormat& style, const CharFormat& own, std::uint32_t wrote) {
    CharFormat chr = style;
    for (const auto& [bit, keep] : kTextWrote)
        if (wrote & bit) keep(chr, own);
    return chr;
}

}  // namespace velmora::rtf
