// Builds a QTextDocument from what the RTF reader reports, directly through a
// QTextCursor (no HTML in between).
#pragma once

#include "document_sink.h"
#include "page_geometry.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextOption>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QObject;
class QTextBlock;
class QTextDocument;
class QTextTable;
class QTextTableCell;

namespace velmora {

// What a built document records of its pages, as properties of block formats.
// Each section's page (twips, as in rtf::SectionFormat) is on the first block
// of the section in document order (QTextDocument::begin() to end(), which
// walks into table cells): the document's first block for the first section.
// Each page break, paragraph that starts a page (\pagebb) and section break is
// one empty block of its own, marked with kBreakKind, drawn as a rule across
// the page and set to PageBreak_AlwaysAfter; a break directly after another
// makes no second one. A section after the first begins right after its break.
enum BuiltDocumentProperty : int {
    kSectionPaperWidth = QTextFormat::UserProperty + 1,  // int, twips
    kSectionPaperHeight,
    kSectionMarginLeft,
    kSectionMarginRight,
    kSectionMarginTop,
    kSectionMarginBottom,
    kSectionLandscape,                                    // bool
    kBreakKind,                                           // int: a BreakKind
    kSectionContinuous,  // bool, on a section break block: the section goes on on the same page
    kSectionIndex,       // int, on a section's first block: the section's number, from 0
    kSectionTitlePage,   // bool: the first page has headers and footers of its own
    kSectionFacing,      // bool: left and right pages have their own
    kSectionHeaderY,     // int, twips: the header's top from the paper's top
    kSectionFooterY,     // int, twips: the footer's bottom from the paper's bottom
    kWidowControl,       // bool, on a paragraph: no first or last line alone on a page
    kRowKeep,            // bool, on the cells of a row kept whole on one page
};

enum class BreakKind { None = 0, Page = 1, Section = 2 };

// Headers and footers are documents of their own, children of the built
// document named by SideTextName(section, kind); footnotes follow the body at
// the document's end, after a short rule. A header's or footer's page number
// is kPageNumberMark (kPageCountMark: the number of pages), which the page
// fills in.
QString SideTextName(int section, rtf::SideText kind);

// The number of the section that begins at `block`, or -1.
int SectionIndexOf(const QTextBlock& block);

// The page of the section that begins at `block`, if one does.
std::optional<rtf::SectionFormat> SectionFormatOf(const QTextBlock& block);
// Whether `block` is a break block, and of which kind.
BreakKind BreakKindOf(const QTextBlock& block);

class RichTextBuilder final : public rtf::DocumentSink {
public:
    // Appends to `document`, which should be detached from any view while it is
    // built: every insertion into a shown document relayouts it.
    explicit RichTextBuilder(QTextDocument* document);

    void OnText(std::u16string_view text, const rtf::CharFormat& format) override;
    void OnTab(const rtf::CharFormat& format) override;
    void OnLineBreak(const rtf::CharFormat& format) override;
    void OnParagraphEnd(const rtf::ParagraphFormat& format) override;
    void OnPageBreak() override;
    void OnSectionBreak() override;
    void OnSectionBegin(const rtf::SectionFormat& format) override;
    void OnPicture(const rtf::Picture& picture) override;
    void OnLinkBegin(std::string_view target) override;
    void OnLinkEnd() override;
    void OnTableBegin(const rtf::TableInfo& table) override;
    void OnRowBegin(const rtf::RowInfo& row) override;
    void OnCellBegin(int index) override;
    void OnCellEnd() override {}
    void OnRowEnd() override;
    void OnTableEnd() override;
    void OnDocumentEnd() override;
    bool WantsSideText() const override { return true; }
    void OnSideTextBegin(rtf::SideText kind) override;
    void OnSideTextEnd() override;

private:
    struct OpenTable {
        QTextTable* table = nullptr;
        int row = -1;
        std::int32_t rowHeight = 0;  // twips, as in rtf::RowInfo
        bool rowKeep = false;
        std::vector<rtf::CellInfo> cells;
        std::vector<std::int32_t> columnEdges;
        std::int32_t cellTextWidth = 0;  // twips: the width the current cell leaves its text
    };

    // The body's flow while side text is built.
    struct BodyFlow {
        QTextCursor cursor;
        bool needBlock = false;
        std::vector<OpenTable> tables;
        qreal spaceAfter = 0;
        bool inCoveredCell = false;
        bool coveredCellHasContent = false;
    };

    void Append(std::u16string_view text, const rtf::CharFormat& format);
    void Append(QChar c, const rtf::CharFormat& format);
    void UseFormat(const rtf::CharFormat& format);
    void Flush();
    void BeginContent();
    void AddBreak(BreakKind kind);
    void TakeSection(QTextBlockFormat& format);
    void ReachRowHeight(OpenTable& open);
    qreal EstimatedHeight(const QTextTableCell& cell, qreal width);
    const QFontMetricsF& MetricsOf(const QTextCharFormat& format, int index);
    QTextCharFormat ToQt(const rtf::CharFormat& format);
    std::int32_t TextWidth() const;
    QList<QTextOption::Tab> TabsOf(const rtf::ParagraphFormat& format) const;

    QTextDocument* m_document;
    QTextCursor m_cursor;
    QString m_run;                 // text gathered under m_runFormat, inserted at once
    rtf::CharFormat m_format;      // the reader's format of the run
    QTextCharFormat m_runFormat;   // its Qt form
    bool m_haveFormat = false;
    bool m_needBlock = false;      // the current block ended: content needs a new one
    bool m_inCoveredCell = false;  // reading a cell merged into another one
    bool m_coveredCellHasContent = false;
    QString m_link;
    std::vector<OpenTable> m_tables;
    QHash<const char16_t*, QString> m_fontNames;
    int m_imageCount = 0;
    std::optional<rtf::SectionFormat> m_pendingSection;  // its first block is still to come
    rtf::SectionFormat m_section;                        // the section being read
    int m_sectionIndex = -1;
    std::optional<BodyFlow> m_body;    // set while side text is built
    QTextDocument* m_notes = nullptr;  // the footnotes, put after the body at its end
    QTextDocument* m_discarded = nullptr;  // side text past the sections that keep theirs
    qreal m_spaceAfter = 0;  // px below the last paragraph of the current flow (cell or body)
    QHash<int, QFontMetricsF> m_metrics;  // by the document's character format index
};

// A new, empty document as the view shows documents: in layout units (see
// kLayoutScale), 12 pt Times New Roman, tab stops every half inch.
QTextDocument* NewLayoutDocument(QObject* parent);

// Reads RTF bytes into a new document with the view's defaults (owned by
// `parent`). Throws rtf::NotRtfError when the bytes are not RTF.
QTextDocument* BuildRichTextDocument(std::string_view rtf, QObject* parent);
// The same, except that bytes that are not RTF make a document of the raw text
// they hold (read as Windows-1251), as the document view shows a damaged file.
QTextDocument* BuildShownDocument(std::string_view bytes, QObject* parent);

// Lets documents naming Windows fonts show in their metric twins (Liberation
// Serif, Sans and Mono) on systems without them. Safe to call repeatedly.
void InstallFontFallbacks();

}  // namespace velmora
