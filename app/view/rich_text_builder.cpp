#include "rich_text_builder.h"

#include "plain_text_sink.h"
#include "rtf_reader.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLength>
#include <QTextOption>
#include <QTextTable>
#include <QTextTableCell>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Twips to layout units (1/1200 inch).
qreal Px(std::int32_t twips) { return twips * kLayoutScale / 15.0; }

QColor ToColor(const rtf::Color& c) { return QColor(c.red, c.green, c.blue); }

QTextFrameFormat::BorderStyle ToQtBorder(rtf::BorderStyle style) {
    switch (style) {
    case rtf::BorderStyle::None: return QTextFrameFormat::BorderStyle_None;
    case rtf::BorderStyle::Double: return QTextFrameFormat::BorderStyle_Double;
    case rtf::BorderStyle::Dotted: return QTextFrameFormat::BorderStyle_Dotted;
    case rtf::BorderStyle::Dashed: return QTextFrameFormat::BorderStyle_Dashed;
    default: return QTextFrameFormat::BorderStyle_Solid;
    }
}

// Width of a drawn border line; Word draws hairlines of thin ones, so at least a pixel at 100 %.
qreal BorderWidth(const rtf::BorderLine& line) {
    if (line.style == rtf::BorderStyle::None) return 0;
    const qreal width = std::max<qreal>(kLayoutScale, Px(line.width));
    return line.style == rtf::BorderStyle::Double ? std::max<qreal>(3 * kLayoutScale, width * 3) : width;
}

QBrush BorderBrush(const rtf::BorderLine& line) {
    return QBrush(line.color.isSet ? ToColor(line.color) : QColor(Qt::black));
}

// A break's own block: a rule across the page in a scrolling view, a new page
// after it when Qt paginates.
QTextBlockFormat BreakFormat(BreakKind kind) {
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    rule.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    rule.setProperty(kBreakKind, static_cast<int>(kind));
    return rule;
}

}  // namespace

std::optional<rtf::SectionFormat> SectionFormatOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(kSectionPaperWidth)) return std::nullopt;
    rtf::SectionFormat section;
    section.paperWidth = format.intProperty(kSectionPaperWidth);
    section.paperHeight = format.intProperty(kSectionPaperHeight);
    section.marginLeft = format.intProperty(kSectionMarginLeft);
    section.marginRight = format.intProperty(kSectionMarginRight);
    section.marginTop = format.intProperty(kSectionMarginTop);
    section.marginBottom = format.intProperty(kSectionMarginBottom);
    section.landscape = format.boolProperty(kSectionLandscape);
    section.titlePage = format.boolProperty(kSectionTitlePage);
    section.facingPages = format.boolProperty(kSectionFacing);
    section.headerY = format.intProperty(kSectionHeaderY);
    section.footerY = format.intProperty(kSectionFooterY);
    return section;
}

QString SideTextName(int section, rtf::SideText kind) {
    return QStringLiteral("velmora-side:%1:%2").arg(section).arg(static_cast<int>(kind));
}

int SectionIndexOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(kSectionIndex) ? format.intProperty(kSectionIndex) : -1;
}

BreakKind BreakKindOf(const QTextBlock& block) {
    return static_cast<BreakKind>(block.blockFormat().intProperty(kBreakKind));
}

void InstallFontFallbacks() {
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")});
        QFont::insertSubstitutions(QStringLiteral("Times New Roman CYR"), {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
        QFont::insertSubstitutions(QStringLiteral("Times"), {QStringLiteral("Liberation Serif")});
        QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
        QFont::insertSubstitutions(QStringLiteral("Arial CYR"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        QFont::insertSubstitutions(QStringLiteral("Helvetica"), {QStringLiteral("Liberation Sans")});
        QFont::insertSubstitutions(QStringLiteral("Calibri"), {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans")});
        QFont::insertSubstitutions(QStringLiteral("Cambria"), {QStringLiteral("Caladea"), QStringLiteral("Liberation Serif")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
        QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono")});
        return true;
    }();
    (void)installed;
}

RichTextBuilder::RichTextBuilder(QTextDocument* document) : m_document(document), m_cursor(document) {
    m_cursor.movePosition(QTextCursor::End);
    m_needBlock = !m_cursor.block().text().isEmpty();
    m_run.reserve(4096);
}

QTextCharFormat RichTextBuilder::ToQt(const rtf::CharFormat& f) {
    QTextCharFormat out;
    if (!f.fontName.empty()) {
        auto found = m_fontNames.find(f.fontName.data());
        if (found == m_fontNames.end())
            found = m_fontNames.insert(f.fontName.data(),
                                       QString::fromUtf16(f.fontName.data(), static_cast<qsizetype>(f.fontName.size())));
        out.setFontFamilies({*found});
    }
    switch (f.fontFamily) {
    case rtf::FontFamily::Roman: out.setFontStyleHint(QFont::Serif); break;
    case rtf::FontFamily::Swiss: out.setFontStyleHint(QFont::SansSerif); break;
    case rtf::FontFamily::Modern: out.setFontStyleHint(QFont::Monospace); break;
    default: break;
    }
    out.setFontPointSize(f.fontSize / 2.0 * kLayoutScale);
    if (f.bold) out.setFontWeight(QFont::Bold);
    if (f.italic) out.setFontItalic(true);
    switch (f.underline) {
    case rtf::Underline::None: break;
    case rtf::Underline::Dotted: out.setUnderlineStyle(QTextCharFormat::DotLine); break;
    case rtf::Underline::Dashed: out.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
    case rtf::Underline::Wave: out.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
    default: out.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
    }
    if (f.strike || f.doubleStrike) out.setFontStrikeOut(true);
    if (f.caps) out.setFontCapitalization(QFont::AllUppercase);
    else if (f.smallCaps) out.setFontCapitalization(QFont::SmallCaps);
    if (f.vertical == rtf::VerticalPosition::Superscript) out.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (f.vertical == rtf::VerticalPosition::Subscript) out.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (f.raise != 0) out.setBaselineOffset(100.0 * f.raise / std::max(2, f.fontSize));
    if (f.color.isSet) out.setForeground(ToColor(f.color));
    if (f.background.isSet) out.setBackground(ToColor(f.background));
    if (!m_link.isEmpty()) {
        out.setAnchor(true);
        out.setAnchorHref(m_link);
    }
    return out;
}

void RichTextBuilder::UseFormat(const rtf::CharFormat& format) {
    if (m_haveFormat && format == m_format) return;
    Flush();
    m_format = format;
    m_runFormat = ToQt(format);
    m_haveFormat = true;
}

void RichTextBuilder::Flush() {
    if (m_run.isEmpty()) return;
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

void RichTextBuilder::BeginContent() {
    m_coveredCellHasContent = true;
    if (!m_needBlock) return;
    Flush();
    // A fresh format: the block before a table keeps the one it starts with,
    // which must not repeat the last block's section or break.
    m_cursor.insertBlock(QTextBlockFormat());
    m_needBlock = false;
}

void RichTextBuilder::Append(std::u16string_view text, const rtf::CharFormat& format) {
    BeginContent();
    UseFormat(format);
    m_run.append(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

void RichTextBuilder::Append(QChar c, const rtf::CharFormat& format) {
    BeginContent();
    UseFormat(format);
    m_run.append(c);
}

void RichTextBuilder::OnText(std::u16string_view text, const rtf::CharFormat& format) { Append(text, format); }
void RichTextBuilder::OnTab(const rtf::CharFormat& format) { Append(QChar(u'\t'), format); }
void RichTextBuilder::OnLineBreak(const rtf::CharFormat& format) { Append(QChar(QChar::LineSeparator), format); }

void RichTextBuilder::OnParagraphEnd(const rtf::ParagraphFormat& p) {
    // A merged-over cell usually holds one empty paragraph; it must not add a
    // line to the cell covering it.
    if (m_inCoveredCell && !m_coveredCellHasContent) return;
    BeginContent();
    Flush();
    QTextBlockFormat block;
    switch (p.alignment) {
    case rtf::Alignment::Left: block.setAlignment(Qt::AlignLeft); break;
    case rtf::Alignment::Center: block.setAlignment(Qt::AlignHCenter); break;
    case rtf::Alignment::Right: block.setAlignment(Qt::AlignRight); break;
    case rtf::Alignment::Justify: block.setAlignment(Qt::AlignJustify); break;
    }
    block.setLeftMargin(std::max<qreal>(0, Px(p.leftIndent)));
    block.setRightMargin(std::max<qreal>(0, Px(p.rightIndent)));
    block.setTextIndent(Px(p.firstLineIndent));
    // Space after a paragraph and space before the next add up; Qt keeps only
    // the larger of two margins that meet, so the top one holds both.
    block.setTopMargin(Px(p.spaceBefore) + m_spaceAfter);
    block.setBottomMargin(Px(p.spaceAfter));
    m_spaceAfter = Px(p.spaceAfter);
    switch (p.lineSpacingRule) {
    case rtf::LineSpacing::Auto: break;
    case rtf::LineSpacing::Multiple:
        block.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        break;
    case rtf::LineSpacing::Exactly: block.setLineHeight(Px(p.lineSpacing), QTextBlockFormat::FixedHeight); break;
    case rtf::LineSpacing::AtLeast: block.setLineHeight(Px(p.lineSpacing), QTextBlockFormat::MinimumHeight); break;
    }
    if (p.background.isSet) block.setBackground(ToColor(p.background));
    if (p.widowControl) block.setProperty(kWidowControl, true);
    if (m_cursor.block().text().contains(QLatin1Char('\t'))) block.setTabPositions(TabsOf(p));
    TakeSection(block);
    m_cursor.setBlockFormat(block);
    // Qt leaves out the space before a document's first paragraph, which
    // paper keeps: a block of no height before it carries the page instead,
    // and the paragraph's space follows it.
    if (p.spaceBefore > 0 && m_tables.empty() && !m_body && m_cursor.block() == m_document->begin()) {
        QTextCursor(m_cursor.block()).insertBlock(block, m_cursor.block().charFormat());
        QTextBlockFormat spacer = block;
        spacer.setTopMargin(0);
        spacer.setBottomMargin(0);
        spacer.setLineHeight(0, QTextBlockFormat::FixedHeight);
        QTextCursor(m_document->begin()).setBlockFormat(spacer);
        QTextBlockFormat paragraph = block;
        for (const int property : {kSectionPaperWidth, kSectionPaperHeight, kSectionMarginLeft, kSectionMarginRight,
                                   kSectionMarginTop, kSectionMarginBottom, kSectionLandscape, kSectionIndex,
                                   kSectionTitlePage, kSectionFacing, kSectionHeaderY, kSectionFooterY})
            paragraph.clearProperty(property);
        m_cursor.setBlockFormat(paragraph);
    }
    // An empty paragraph is as high as its mark's font.
    // Merged, not set: a cell's first block carries the cell's own format.
    if (m_cursor.block().length() == 1) {
        QTextCharFormat mark;
        if (m_haveFormat && m_runFormat.hasProperty(QTextFormat::FontFamilies))
            mark.setFontFamilies(m_runFormat.fontFamilies().toStringList());
        mark.setFontPointSize(p.markSize / 2.0 * kLayoutScale);
        m_cursor.mergeBlockCharFormat(mark);
    }
    m_needBlock = true;
    // A paragraph that starts a page gets a break block before it, unless it
    // opens the document or follows a break. Inside a table it starts nothing.
    if (p.pageBreakBefore && m_tables.empty() && !m_body) {
        const QTextBlock previous = m_cursor.block().previous();
        if (previous.isValid() && BreakKindOf(previous) == BreakKind::None) {
            QTextCursor(m_cursor.block()).insertBlock();
            QTextCursor(m_cursor.block().previous()).setBlockFormat(BreakFormat(BreakKind::Page));
        }
    }
}

// The stops of a paragraph that holds tabs. Qt measures a stop from where
// the line starts, as it lays the line out before placing it; RTF from the
// margin. As nearly all tabs are on first lines, the stops count from the
// first line's start. Word's default stops (every half inch from the margin)
// follow the last stop of the paragraph's own, and a hanging indent is a stop
// too: after a list number the text starts at the indent.
QList<QTextOption::Tab> RichTextBuilder::TabsOf(const rtf::ParagraphFormat& p) const {
    const std::int32_t lineStart = std::max(0, p.leftIndent) + p.firstLineIndent;
    QList<QTextOption::Tab> tabs;
    const auto add = [&](std::int32_t position, QTextOption::TabType type) {
        if (position <= lineStart) return;
        tabs.append(QTextOption::Tab(Px(position - lineStart), type,
                                     type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
    };
    std::int32_t last = lineStart;
    const bool hanging = p.firstLineIndent < 0 && p.leftIndent > 0 &&
                         std::none_of(p.TabStops().begin(), p.TabStops().end(), [&](const rtf::TabStop& stop) {
                             return stop.position > lineStart && stop.position < p.leftIndent;
                         });
    for (const rtf::TabStop& stop : p.TabStops()) {
        if (hanging && stop.position > p.leftIndent && last < p.leftIndent) {
            add(p.leftIndent, QTextOption::LeftTab);
            last = p.leftIndent;
        }
        QTextOption::TabType type = QTextOption::LeftTab;
        if (stop.alignment == rtf::TabAlignment::Right) type = QTextOption::RightTab;
        if (stop.alignment == rtf::TabAlignment::Center) type = QTextOption::CenterTab;
        if (stop.alignment == rtf::TabAlignment::Decimal) type = QTextOption::DelimiterTab;
        add(stop.position, type);
        last = std::max(last, stop.position);
    }
    if (hanging && last < p.leftIndent) {
        add(p.leftIndent, QTextOption::LeftTab);
        last = p.leftIndent;
    }
    constexpr std::int32_t kDefaultStop = 720;
    const std::int32_t end = std::max(TextWidth(), last);
    for (std::int32_t stop = (last / kDefaultStop + 1) * kDefaultStop; stop <= end && tabs.size() < 64; stop += kDefaultStop)
        add(stop, QTextOption::LeftTab);
    return tabs;
}

void RichTextBuilder::TakeSection(QTextBlockFormat& format) {
    if (!m_pendingSection || m_body) return;
    const rtf::SectionFormat& s = *m_pendingSection;
    format.setProperty(kSectionPaperWidth, s.paperWidth);
    format.setProperty(kSectionPaperHeight, s.paperHeight);
    format.setProperty(kSectionMarginLeft, s.marginLeft);
    format.setProperty(kSectionMarginRight, s.marginRight);
    format.setProperty(kSectionMarginTop, s.marginTop);
    format.setProperty(kSectionMarginBottom, s.marginBottom);
    format.setProperty(kSectionLandscape, s.landscape);
    format.setProperty(kSectionIndex, m_sectionIndex);
    format.setProperty(kSectionTitlePage, s.titlePage);
    format.setProperty(kSectionFacing, s.facingPages);
    format.setProperty(kSectionHeaderY, s.headerY);
    format.setProperty(kSectionFooterY, s.footerY);
    m_pendingSection.reset();
}

void RichTextBuilder::AddBreak(BreakKind kind) {
    Flush();
    if (m_body) return;  // side text has no pages of its own
    if (m_needBlock) {
        // A break right after another is one page gap; a section break names it.
        QTextBlock last = m_cursor.block();
        if (const BreakKind before = BreakKindOf(last); before != BreakKind::None) {
            if (kind == BreakKind::Section && before == BreakKind::Page) {
                QTextBlockFormat format = last.blockFormat();
                format.setProperty(kBreakKind, static_cast<int>(kind));
                QTextCursor(last).setBlockFormat(format);
            }
            return;
        }
    }
    BeginContent();
    m_spaceAfter = 0;
    QTextBlockFormat rule = BreakFormat(kind);
    TakeSection(rule);
    m_cursor.setBlockFormat(rule);
    m_needBlock = true;
}

void RichTextBuilder::OnPageBreak() { AddBreak(BreakKind::Page); }
void RichTextBuilder::OnSectionBreak() { AddBreak(BreakKind::Section); }
void RichTextBuilder::OnSectionBegin(const rtf::SectionFormat& format) {
    if (m_body) return;
    ++m_sectionIndex;
    m_pendingSection = format;
    m_section = format;
    // A continuous section follows the one before on its page: its break
    // block stays as a mark of where the section begins, taking no room.
    QTextBlock last = m_cursor.block();
    if (format.start == rtf::SectionStart::Continuous && m_needBlock && BreakKindOf(last) == BreakKind::Section) {
        QTextBlockFormat mark = last.blockFormat();
        mark.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        mark.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        mark.setLineHeight(0, QTextBlockFormat::FixedHeight);
        mark.setProperty(kSectionContinuous, true);
        QTextCursor(last).setBlockFormat(mark);
    }
}

std::int32_t RichTextBuilder::TextWidth() const {
    // As the page is shown: landscape paper written by its portrait size is turned.
    const std::int32_t paper = m_section.landscape ? std::max(m_section.paperWidth, m_section.paperHeight)
                                                   : m_section.paperWidth;
    return paper - std::max(0, m_section.marginLeft) - std::max(0, m_section.marginRight);
}

void RichTextBuilder::OnPicture(const rtf::Picture& picture) {
    constexpr int kLargest = static_cast<int>(4000 * kLayoutScale);  // 4000 px at 100 %
    const int width = std::clamp(static_cast<int>(Px(picture.width)), 0, kLargest);
    const int height = std::clamp(static_cast<int>(Px(picture.height)), 0, kLargest);
    QImage image;
    if (!picture.data.empty())
        image = QImage::fromData(reinterpret_cast<const uchar*>(picture.data.data()),
                                 static_cast<int>(picture.data.size()));
    if (image.isNull()) {
        if (width <= 0 || height <= 0) return;
        // A picture we cannot draw keeps its place as an empty frame. The frame is
        // drawn small and stretched to the picture's size: a metafile of 4000 px
        // would otherwise cost 64 MB of pixels for a grey box.
        const double scale = std::min(1.0, 64.0 / std::max(width, height));
        const int frameWidth = std::max(2, static_cast<int>(width * scale));
        const int frameHeight = std::max(2, static_cast<int>(height * scale));
        image = QImage(frameWidth, frameHeight, QImage::Format_RGB32);
        image.fill(QColor(245, 245, 245));
        QPainter painter(&image);
        painter.setPen(QColor(190, 190, 190));
        painter.drawRect(0, 0, frameWidth - 1, frameHeight - 1);
    }
    BeginContent();
    Flush();
    const QUrl name(QStringLiteral("velmora-picture:%1").arg(++m_imageCount));
    m_cursor.document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(width > 0 ? width : image.width() * kLayoutScale);
    format.setHeight(height > 0 ? height : image.height() * kLayoutScale);
    m_cursor.insertImage(format);
}

void RichTextBuilder::OnLinkBegin(std::string_view target) {
    Flush();
    m_link = QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size()));
    m_haveFormat = false;
}

void RichTextBuilder::OnLinkEnd() {
    Flush();
    m_link.clear();
    m_haveFormat = false;
}

void RichTextBuilder::OnTableBegin(const rtf::TableInfo& info) {
    BeginContent();
    Flush();
    const int columns = static_cast<int>(info.columnEdges.size()) - 1;
    QTextTableFormat format;
    QList<QTextLength> widths;
    widths.reserve(columns);
    for (int c = 0; c < columns; ++c)
        widths.append(QTextLength(QTextLength::FixedLength, Px(info.columnEdges[c + 1] - info.columnEdges[c])));
    format.setColumnWidthConstraints(widths);
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);  // each cell has its own
    format.setMargin(0);
    // A centred or right-aligned table is placed by its left margin within the
    // width it stands in (the text width of its paper, or its cell's): Qt's own
    // centring leaves out the page's left margin.
    const std::int32_t width = info.columnEdges.back() - info.columnEdges.front();
    const std::int32_t room = m_tables.empty() ? TextWidth() : m_tables.back().cellTextWidth;
    if (info.alignment == rtf::Alignment::Center && room > width)
        format.setLeftMargin(Px((room - width) / 2));
    else if (info.alignment == rtf::Alignment::Right && room > width)
        format.setLeftMargin(Px(room - width));
    else if (info.alignment == rtf::Alignment::Left && info.columnEdges.front() > 0)
        format.setLeftMargin(Px(info.columnEdges.front()));
    // The whole table at once: growing it row by row costs several times more.
    OpenTable open;
    open.table = m_cursor.insertTable(std::max(1, info.rowCount), std::max(1, columns), format);
    open.columnEdges.assign(info.columnEdges.begin(), info.columnEdges.end());
    m_spaceAfter = 0;
    m_tables.push_back(std::move(open));
}

void RichTextBuilder::OnRowBegin(const rtf::RowInfo& row) {
    OpenTable& open = m_tables.back();
    ++open.row;
    open.rowHeight = row.height;
    open.rowKeep = row.keep;
    open.cells.assign(row.cells.begin(), row.cells.end());
    // Each merge makes Qt rebuild the table's grid; the reader keeps them few
    // by treating nearly equal cell edges as one.
    for (const rtf::CellInfo& cell : open.cells)
        if (!cell.covered && (cell.rowSpan > 1 || cell.columnSpan > 1))
            open.table->mergeCells(open.row, cell.column, cell.rowSpan, cell.columnSpan);
}

void RichTextBuilder::OnCellBegin(int index) {
    Flush();
    OpenTable& open = m_tables.back();
    const rtf::CellInfo& info = open.cells[static_cast<std::size_t>(index)];
    if (open.row >= open.table->rows() || info.column >= open.table->columns()) return;
    QTextTableCell cell = open.table->cellAt(open.row, info.column);
    if (!info.covered) {
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setTopBorder(BorderWidth(info.top));
        format.setTopBorderStyle(ToQtBorder(info.top.style));
        format.setTopBorderBrush(BorderBrush(info.top));
        format.setLeftBorder(BorderWidth(info.left));
        format.setLeftBorderStyle(ToQtBorder(info.left.style));
        format.setLeftBorderBrush(BorderBrush(info.left));
        format.setBottomBorder(BorderWidth(info.bottom));
        format.setBottomBorderStyle(ToQtBorder(info.bottom.style));
        format.setBottomBorderBrush(BorderBrush(info.bottom));
        format.setRightBorder(BorderWidth(info.right));
        format.setRightBorderStyle(ToQtBorder(info.right.style));
        format.setRightBorderBrush(BorderBrush(info.right));
        if (info.background.isSet) format.setBackground(ToColor(info.background));
        if (open.rowKeep) format.setProperty(kRowKeep, true);
        // The padding is the space from the cell's edge to its text; Qt counts
        // it from the inner side of the border, which takes half the border's
        // width out of each cell it separates.
        format.setLeftPadding(std::max<qreal>(0, Px(info.paddingLeft) - BorderWidth(info.left) / 2));
        format.setRightPadding(std::max<qreal>(0, Px(info.paddingRight) - BorderWidth(info.right) / 2));
        format.setTopPadding(std::max<qreal>(0, Px(info.paddingTop) - BorderWidth(info.top) / 2));
        format.setBottomPadding(std::max<qreal>(0, Px(info.paddingBottom) - BorderWidth(info.bottom) / 2));
        if (info.verticalAlignment == rtf::VerticalAlignment::Center)
            format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        if (info.verticalAlignment == rtf::VerticalAlignment::Bottom)
            format.setVerticalAlignment(QTextCharFormat::AlignBottom);
        cell.setFormat(format);
    }
    // Content of a merged-over cell joins the cell covering it, after its text.
    m_inCoveredCell = info.covered;
    m_coveredCellHasContent = false;
    if (!info.covered) m_spaceAfter = 0;
    m_cursor = cell.lastCursorPosition();
    m_needBlock = cell.lastCursorPosition().position() > cell.firstCursorPosition().position();
    const auto last = static_cast<std::size_t>(
        std::min<int>(info.column + std::max(1, info.columnSpan), static_cast<int>(open.columnEdges.size()) - 1));
    open.cellTextWidth = open.columnEdges[last] - open.columnEdges[static_cast<std::size_t>(info.column)] -
                         std::max<int>(0, info.paddingLeft) - std::max<int>(0, info.paddingRight);
}

void RichTextBuilder::OnTableEnd() {
    Flush();
    m_inCoveredCell = false;
    QTextTable* table = m_tables.back().table;
    m_tables.pop_back();
    m_spaceAfter = 0;
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    // The block Qt keeps after a table takes no room while it is empty: what
    // follows gets a block of its own, so that an empty paragraph shows.
    m_needBlock = true;
}

void RichTextBuilder::OnRowEnd() {
    Flush();
    OpenTable& open = m_tables.back();
    if (open.rowHeight != 0 && open.row < open.table->rows()) ReachRowHeight(open);
}

// Qt has no row heights: a row reaches its height through padding below the
// content of its tallest cell, by an estimate of the cells' heights
// (lines of their text at their fonts). Exact heights are taken as least
// heights: Qt does not clip a cell.
void RichTextBuilder::ReachRowHeight(OpenTable& open) {
    const qreal wanted = Px(std::abs(open.rowHeight));
    qreal tallest = -1;
    QTextTableCell tallestCell;
    for (const rtf::CellInfo& info : open.cells) {
        if (info.covered || info.rowSpan != 1 || info.column >= open.table->columns()) continue;
        const QTextTableCell cell = open.table->cellAt(open.row, info.column);
        const auto last = static_cast<std::size_t>(std::min<int>(info.column + info.columnSpan,
                                                                  static_cast<int>(open.columnEdges.size()) - 1));
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        const qreal width = Px(open.columnEdges[last] - open.columnEdges[static_cast<std::size_t>(info.column)]) -
                            format.leftPadding() - format.rightPadding();
        const qreal height = EstimatedHeight(cell, width) + format.topPadding() + format.bottomPadding() +
                             (BorderWidth(info.top) + BorderWidth(info.bottom)) / 2;
        if (height > tallest) {
            tallest = height;
            tallestCell = cell;
        }
    }
    if (!tallestCell.isValid() || tallest >= wanted) return;
    QTextTableCellFormat format = tallestCell.format().toTableCellFormat();
    format.setBottomPadding(format.bottomPadding() + wanted - tallest);
    tallestCell.setFormat(format);
}

// Qt lays a cell's paragraphs out without the first one's space before and
// the last one's space after; between two it keeps the larger.
qreal RichTextBuilder::EstimatedHeight(const QTextTableCell& cell, qreal width) {
    qreal height = 0;
    qreal spaceAfter = -1;  // of the paragraph before; -1: none yet
    const int end = cell.lastCursorPosition().position();
    for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid() && block.position() <= end;
         block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QTextBlock::iterator first = block.begin();
        const QFontMetricsF& metrics = first.atEnd() ? MetricsOf(block.charFormat(), block.charFormatIndex())
                                                     : MetricsOf(first.fragment().charFormat(),
                                                                 first.fragment().charFormatIndex());
        qreal line = std::ceil(metrics.lineSpacing());  // as Qt lays a line out
        switch (format.lineHeightType()) {
        case QTextBlockFormat::FixedHeight: line = format.lineHeight(); break;
        case QTextBlockFormat::MinimumHeight: line = std::max(line, format.lineHeight()); break;
        case QTextBlockFormat::ProportionalHeight: line = line * format.lineHeight() / 100; break;
        default: break;
        }
        const qreal textWidth = block.length() > 1 ? metrics.horizontalAdvance(block.text()) : 0;
        const qreal room = std::max<qreal>(1, width - format.leftMargin() - format.rightMargin());
        const qreal lines = std::max<qreal>(1, std::ceil(textWidth / room));
        if (spaceAfter >= 0) height += std::max(spaceAfter, format.topMargin());
        height += lines * line;
        spaceAfter = format.bottomMargin();
    }
    return height;
}

const QFontMetricsF& RichTextBuilder::MetricsOf(const QTextCharFormat& format, int index) {
    auto found = m_metrics.find(index);
    if (found == m_metrics.end()) found = m_metrics.insert(index, QFontMetricsF(format.font()));
    return *found;
}

void RichTextBuilder::OnSideTextBegin(rtf::SideText kind) {
    Flush();
    if (m_body) return;  // side text in side text stays where it is
    m_body = BodyFlow{m_cursor, m_needBlock, std::move(m_tables), m_spaceAfter, m_inCoveredCell,
                      m_coveredCellHasContent};
    m_tables.clear();
    m_metrics.clear();  // by format index, which is the document's own
    QTextDocument* side = nullptr;
    if (kind == rtf::SideText::Footnote) {
        if (!m_notes) m_notes = NewLayoutDocument(m_document);
        side = m_notes;
    } else {
        // Headers past a few hundred sections (only a broken or hostile file
        // has so many) are read into a document that is thrown away.
        constexpr int kMostSectionsWithHeaders = 256;
        if (m_sectionIndex >= kMostSectionsWithHeaders) {
            delete m_discarded;
            m_discarded = NewLayoutDocument(m_document);
            side = m_discarded;
            m_cursor = QTextCursor(side);
            m_needBlock = false;
            m_spaceAfter = 0;
            m_inCoveredCell = false;
            return;
        }
        // A section's second header of a kind replaces its first.
        const QString name = SideTextName(std::max(0, m_sectionIndex), kind);
        delete m_document->findChild<QTextDocument*>(name, Qt::FindDirectChildrenOnly);
        side = NewLayoutDocument(m_document);
        side->setObjectName(name);
    }
    m_cursor = QTextCursor(side);
    m_cursor.movePosition(QTextCursor::End);
    m_needBlock = !side->isEmpty();
    m_spaceAfter = 0;
    m_inCoveredCell = false;
}

void RichTextBuilder::OnSideTextEnd() {
    Flush();
    if (!m_body) return;
    m_cursor = m_body->cursor;
    m_needBlock = m_body->needBlock;
    m_tables = std::move(m_body->tables);
    m_spaceAfter = m_body->spaceAfter;
    m_inCoveredCell = m_body->inCoveredCell;
    m_coveredCellHasContent = m_body->coveredCellHasContent;
    m_body.reset();
    m_metrics.clear();
}

void RichTextBuilder::OnDocumentEnd() {
    Flush();
    if (m_body) OnSideTextEnd();
    if (m_notes && !m_notes->isEmpty()) {
        // The footnotes after the body, below a rule a third of the line wide.
        QTextCursor end(m_document);
        end.movePosition(QTextCursor::End);
        QTextBlockFormat rule;
        rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 33));
        rule.setTopMargin(Px(240));
        end.insertBlock(rule);
        end.insertBlock(QTextBlockFormat());
        end.insertFragment(QTextDocumentFragment(m_notes));
        for (QTextBlock block = m_notes->begin(); block.isValid(); block = block.next())
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QUrl name(it.fragment().charFormat().toImageFormat().name());
                    m_document->addResource(QTextDocument::ImageResource, name,
                                            m_notes->resource(QTextDocument::ImageResource, name));
                }
    }
    delete m_notes;
    m_notes = nullptr;
    delete m_discarded;
    m_discarded = nullptr;
    if (m_pendingSection) {
        // A section without content: its page goes on the last block.
        QTextBlockFormat format;
        TakeSection(format);
        m_cursor.mergeBlockFormat(format);
    }
}

QTextDocument* NewLayoutDocument(QObject* parent) {
    InstallFontFallbacks();
    auto* document = new QTextDocument(parent);
    document->setUndoRedoEnabled(false);
    QFont base(QStringLiteral("Times New Roman"));
    base.setPointSizeF(12 * kLayoutScale);
    document->setDefaultFont(base);
    QTextOption option = document->defaultTextOption();
    option.setTabStopDistance(48 * kLayoutScale);  // Word's default stops: every half inch
    document->setDefaultTextOption(option);
    return document;
}

QTextDocument* BuildRichTextDocument(std::string_view rtf, QObject* parent) {
    std::unique_ptr<QTextDocument> document(NewLayoutDocument(nullptr));
    RichTextBuilder builder(document.get());
    rtf::RtfReader reader;
    reader.Read(rtf, builder);
    document->setParent(parent);
    return document.release();
}

QTextDocument* BuildShownDocument(std::string_view bytes, QObject* parent) {
    try {
        return BuildRichTextDocument(bytes, parent);
    } catch (const rtf::NotRtfError&) {
        std::unique_ptr<QTextDocument> document(NewLayoutDocument(nullptr));
        document->setPlainText(QString::fromStdString(rtf::Windows1251ToUtf8(bytes)));
        document->setParent(parent);
        return document.release();
    }
}

}  // namespace velmora
