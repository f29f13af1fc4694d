// What the RTF reader reports: the events of one document, in reading order,
// with the formatting in force for each. Lengths are in twips (1/20 pt).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include <span>
#include <string_view>
#include <type_traits>

namespace velmora::rtf {

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool isSet = false;  // false: the "auto" colour (the view's default)
    // One four-byte comparison: formats are compared once per paragraph and run.
    bool operator==(const Color& o) const {
        return std::bit_cast<std::uint32_t>(*this) == std::bit_cast<std::uint32_t>(o);
    }
};
static_assert(sizeof(Color) == 4);

enum class FontFamily : std::uint8_t { Unknown, Roman, Swiss, Modern, Script, Decorative, Technical };
enum class Underline : std::uint8_t { None, Single, Double, Dotted, Dashed, Wave, Thick, Words };
enum class VerticalPosition : std::uint8_t { Baseline, Superscript, Subscript };

// A font's name: a view into the reader's font table. The same font is the same
// view, so equal names are mostly found without comparing their text.
struct FontName : std::u16string_view {
    FontName() = default;
    // From anything a view can be made of: a view, a string, a literal.
    template <typename Text>
        requires std::is_convertible_v<const Text&, std::u16string_view>
    FontName(const Text& name) : std::u16string_view(name) {}
    bool operator==(const FontName& o) const {
        return (data() == o.data() && size() == o.size()) ||
               static_cast<std::u16string_view>(*this) == static_cast<std::u16string_view>(o);
    }
};

struct CharFormat {
    FontFamily fontFamily = FontFamily::Unknown;
    std::int32_t fontSize = 24;    // half-points, 2..3276
    std::int32_t raise = 0;        // half-points up (negative: down), from \up and \dn
    Underline underline = Underline::None;
    VerticalPosition vertical = VerticalPosition::Baseline;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool doubleStrike = false;
    bool caps = false;
    bool smallCaps = false;
    bool listMarker = false;  // the text is a list item's number or bullet
    Color color;
    Color background;         // highlight or character shading
    FontName fontName;        // empty: the view's default font; last, as the slowest to compare

    bool operator==(const CharFormat&) const = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };
enum class TabAlignment : std::uint8_t { Left, Center, Right, Decimal };
enum class TabLeader : std::uint8_t { None, Dots, Hyphens, Underline, Thick, Equals, MiddleDots };
enum class LineSpacing : std::uint8_t { Auto, AtLeast, Exactly, Multiple };
enum class BorderStyle : std::uint8_t { None, Single, Double, Dotted, Dashed, Thick };

struct TabStop {
    std::int32_t position = 0;
    TabAlignment alignment = TabAlignment::Left;
    TabLeader leader = TabLeader::None;
    bool operator==(const TabStop&) const = default;
};

struct BorderLine {
    BorderStyle style = BorderStyle::None;
    std::int16_t width = 0;    // twips
    std::int16_t spacing = 0;  // twips between the line and the text
    Color color;
    bool operator==(const BorderLine&) const = default;
};

constexpr std::size_t kMaxTabStops = 32;

// A paragraph's tab stops by position: the first `count` are in use, and
// only they count in a comparison.
struct TabList {
    std::uint8_t count = 0;
    std::array<TabStop, kMaxTabStops> stops{};

    TabStop& operator[](std::size_t i) { return stops[i]; }
    const TabStop& operator[](std::size_t i) const { return stops[i]; }
    bool operator==(const TabList& o) const {
        return count == o.count && std::equal(stops.begin(), stops.begin() + count, o.stops.begin());
    }
};

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    LineSpacing lineSpacingRule = LineSpacing::Auto;
    bool pageBreakBefore = false;
    bool widowControl = false;  // no first or last line alone on a page
    std::int32_t leftIndent = 0;
    std::int32_t rightIndent = 0;
    std::int32_t firstLineIndent = 0;  // relative to leftIndent; negative: hanging
    std::int32_t spaceBefore = 0;
    std::int32_t spaceAfter = 0;
    // Exactly/AtLeast: twips; Multiple: 240ths of single spacing (360 = 1.5 lines).
    std::int32_t lineSpacing = 0;
    Color background;
    BorderLine borderTop, borderBottom, borderLeft, borderRight;
    // Half-points: the size of the paragraph mark's font, which gives an
    // empty paragraph its height.
    std::int32_t markSize = 24;
    TabList tabs;

    std::span<const TabStop> TabStops() const { return {tabs.stops.data(), tabs.count}; }
    bool operator==(const ParagraphFormat&) const = default;
};

enum class VerticalAlignment : std::uint8_t { Top, Center, Bottom };

struct CellInfo {
    std::int32_t column = 0;      // first grid column of the table the cell starts in
    std::int32_t columnSpan = 1;
    std::int32_t rowSpan = 1;
    bool covered = false;         // merged into the cell to its left or above
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    std::int32_t rightEdge = 0;   // twips, as given by \cellx
    // Space between the cell's edges and its text, twips: \trgaph left and
    // right unless the row or the cell gives its own.
    std::int16_t paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Color background;
    BorderLine top, left, bottom, right;
    bool operator==(const CellInfo&) const = default;
};

struct RowInfo {
    std::span<const CellInfo> cells;
    std::int32_t height = 0;  // twips; negative: exactly, positive: at least
    bool header = false;      // repeated at the top of each printed page
    bool keep = false;        // kept whole on one page (\trkeep)
};

struct TableInfo {
    // Column boundaries in twips, left to right: columns = edges.size() - 1.
    std::span<const std::int32_t> columnEdges;
    std::int32_t rowCount = 0;
    std::int32_t nestingLevel = 1;  // 1 for a table in the body
    Alignment alignment = Alignment::Left;
};

// Where a section begins: on a new page (the default), right after the one
// before (continuous), in the next column, or on the next even or odd page.
enum class SectionStart : std::uint8_t { NewPage, Continuous, NewColumn, EvenPage, OddPage };

// A section's page: paper size and margins in twips, as written (a landscape
// page is usually written wider than high already).
struct SectionFormat {
    std::int32_t paperWidth = 12240;  // the defaults: US Letter with Word's margins
    std::int32_t paperHeight = 15840;
    std::int32_t marginLeft = 1800;
    std::int32_t marginRight = 1800;
    std::int32_t marginTop = 1440;
    std::int32_t marginBottom = 1440;
    bool landscape = false;
    SectionStart start = SectionStart::NewPage;
    bool titlePage = false;     // the first page has headers and footers of its own (\titlepg)
    bool facingPages = false;   // left and right pages have their own (\facingp)
    std::int32_t headerY = 720;  // the header's top from the paper's top edge
    std::int32_t footerY = 720;  // the footer's bottom from the paper's bottom edge
    bool operator==(const SectionFormat&) const = default;
};

// Text beside the body: a section's headers and footers (on every page, on
// left or right pages, on the first page), and footnotes.
enum class SideText : std::uint8_t {
    Header, HeaderLeft, HeaderRight, HeaderFirst, Footer, FooterLeft, FooterRight, FooterFirst, Footnote,
};

// Characters of a header or footer that stand for the page's number and the
// number of pages (\chpgn, PAGE and NUMPAGES fields): the page fills them in.
constexpr char16_t kPageNumberMark = 0xE0F0;
constexpr char16_t kPageCountMark = 0xE0F1;

enum class PictureFormat : std::uint8_t { Png, Jpeg, Emf, Wmf, Other };

struct Picture {
    PictureFormat format = PictureFormat::Other;
    std::span<const std::byte> data;  // empty for formats the reader does not keep
    std::int32_t width = 0;           // twips as shown
    std::int32_t height = 0;
};

// Receives a document. Within a paragraph the inline events (text, tabs, line
// breaks, pictures, links) come first and OnParagraphEnd closes it with the
// paragraph's formatting. A table arrives whole, after its last row was read:
// OnTableBegin, then per row OnRowBegin, per cell OnCellBegin, the cell's
// paragraphs (and nested tables), OnCellEnd, then OnRowEnd, and OnTableEnd.
// Sections: OnSectionBegin comes before the first content of the document and,
// after each OnSectionBreak, before the first content of the next section (an
// empty document gets one too); breaks of both kinds arrive outside tables,
// except a page break written inside a cell's text.
// Views passed to a sink stay valid until the reader that made them is destroyed
// or reads again.
class DocumentSink {
public:
    virtual ~DocumentSink() = default;
    virtual void OnText(std::u16string_view text, const CharFormat& format) = 0;
    virtual void OnTab(const CharFormat& format) = 0;
    virtual void OnLineBreak(const CharFormat& format) = 0;
    virtual void OnParagraphEnd(const ParagraphFormat& format) = 0;
    virtual void OnPageBreak() = 0;
    virtual void OnSectionBreak() = 0;
    virtual void OnSectionBegin(const SectionFormat&) {}
    virtual void OnPicture(const Picture& picture) = 0;
    virtual void OnLinkBegin(std::string_view target) = 0;
    virtual void OnLinkEnd() = 0;
    virtual void OnTableBegin(const TableInfo& table) = 0;
    virtual void OnRowBegin(const RowInfo& row) = 0;
    virtual void OnCellBegin(int index) = 0;
    virtual void OnCellEnd() = 0;
    virtual void OnRowEnd() = 0;
    virtual void OnTableEnd() = 0;
    virtual void OnDocumentEnd() {}
    // Side text comes between these two, as paragraphs and tables of its own,
    // to sinks that want it; other sinks never see it.
    virtual bool WantsSideText() const { return false; }
    virtual void OnSideTextBegin(SideText) {}
    virtual void OnSideTextEnd() {}
};

}  // namespace velmora::rtf
