#include "paged_document.h"

#include "rich_text_builder.h"

#include "document_sink.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The margin of a column as wide as the window, as the text view always had.
constexpr qreal kWindowMargin = 4;

// A copy of the characters [begin, end) with the pictures they show.
QTextDocument* CopyPart(QTextDocument* document, int begin, int end) {
    auto* part = new QTextDocument(document);
    part->setUndoRedoEnabled(false);
    part->setDefaultFont(document->defaultFont());
    part->setDefaultTextOption(document->defaultTextOption());
    QTextCursor from(document);
    from.setPosition(begin);
    from.setPosition(std::min(end, document->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCursor(part).insertFragment(from.selection());
    // A copy that starts at a paragraph puts its text into the part's first
    // block, which has the part's format, not the paragraph's: it gets the
    // paragraph's. Where the copy brings an empty block before the paragraph,
    // the paragraph takes its place, unless it is a table's, which needs one.
    const QTextBlock source = document->findBlock(begin);
    const QTextBlock first = part->begin();
    const QTextBlock second = first.next();
    if (source.position() == begin && !QTextCursor(first).currentTable()) {
        if (first.text().isEmpty() && !source.text().isEmpty() && second.isValid() &&
            !QTextCursor(second).currentTable()) {
            QTextCursor merge(first);
            merge.setBlockFormat(second.blockFormat());
            merge.setBlockCharFormat(second.charFormat());
            merge.deleteChar();
        } else {
            QTextCursor into(first);
            into.setBlockFormat(source.blockFormat());
            into.setBlockCharFormat(source.charFormat());
        }
    }
    for (QTextBlock block = part->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QUrl name(it.fragment().charFormat().toImageFormat().name());
                part->addResource(QTextDocument::ImageResource, name,
                                  document->resource(QTextDocument::ImageResource, name));
            }
    return part;
}

// A copy's lengths from layout units back to pixels and its fonts to their
// sizes, for other programs to read.
void ScaleFrame(QTextFrame* frame) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            QList<QTextLength> widths = format.columnWidthConstraints();
            for (QTextLength& width : widths)
                if (width.type() == QTextLength::FixedLength)
                    width = QTextLength(QTextLength::FixedLength, width.rawValue() / kLayoutScale);
            format.setColumnWidthConstraints(widths);
            format.setLeftMargin(format.leftMargin() / kLayoutScale);
            table->setFormat(format);
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row, column);
                    if (cell.row() != row || cell.column() != column) continue;
                    QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    cellFormat.setLeftPadding(cellFormat.leftPadding() / kLayoutScale);
                    cellFormat.setRightPadding(cellFormat.rightPadding() / kLayoutScale);
                    cellFormat.setTopPadding(cellFormat.topPadding() / kLayoutScale);
                    cellFormat.setBottomPadding(cellFormat.bottomPadding() / kLayoutScale);
                    cellFormat.setLeftBorder(cellFormat.leftBorder() / kLayoutScale);
                    cellFormat.setRightBorder(cellFormat.rightBorder() / kLayoutScale);
                    cellFormat.setTopBorder(cellFormat.topBorder() / kLayoutScale);
                    cellFormat.setBottomBorder(cellFormat.bottomBorder() / kLayoutScale);
                    cell.setFormat(cellFormat);
                }
        }
        ScaleFrame(child);
    }
}

void ToPaperUnits(QTextDocument& document) {
    ScaleFrame(document.rootFrame());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() / kLayoutScale);
        format.setRightMargin(format.rightMargin() / kLayoutScale);
        format.setTopMargin(format.topMargin() / kLayoutScale);
        format.setBottomMargin(format.bottomMargin() / kLayoutScale);
        format.setTextIndent(format.textIndent() / kLayoutScale);
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight ||
            format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            format.setLineHeight(format.lineHeight() / kLayoutScale, format.lineHeightType());
        QList<QTextOption::Tab> tabs = format.tabPositions();
        for (QTextOption::Tab& tab : tabs) tab.position /= kLayoutScale;
        format.setTabPositions(tabs);
        QTextCursor(block).setBlockFormat(format);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat chars = fragment.charFormat();
            if (chars.isImageFormat()) {
                QTextImageFormat image = chars.toImageFormat();
                image.setWidth(image.width() / kLayoutScale);
                image.setHeight(image.height() / kLayoutScale);
                chars = image;
            } else {
                chars.setFontPointSize((chars.hasProperty(QTextFormat::FontPointSize)
                                            ? chars.fontPointSize()
                                            : document.defaultFont().pointSizeF()) /
                                       kLayoutScale);
            }
            QTextCursor range(&document);
            range.setPosition(fragment.position());
            range.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            range.setCharFormat(chars);
        }
    }
    QFont font = document.defaultFont();
    font.setPointSizeF(font.pointSizeF() / kLayoutScale);
    document.setDefaultFont(font);
}

void SetRootMargins(QTextDocument* document, const QMarginsF& margins) {
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    if (root.leftMargin() == margins.left() && root.topMargin() == margins.top() &&
        root.rightMargin() == margins.right() && root.bottomMargin() == margins.bottom())
        return;
    root.setLeftMargin(margins.left());
    root.setTopMargin(margins.top());
    root.setRightMargin(margins.right());
    root.setBottomMargin(margins.bottom());
    document->rootFrame()->setFrameFormat(root);
}

}  // namespace

PagedDocument::PagedDocument(QTextDocument* document, const QTextDocument* sides) : m_document(document) {
    if (!sides) sides = document;
    for (QTextDocument* side : sides->findChildren<QTextDocument*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QStringList parts = side->objectName().split(QLatin1Char(':'));
        if (parts.size() != 3 || parts[0] != QStringLiteral("velmora-side")) continue;
        side->setUseDesignMetrics(true);
        side->setDocumentMargin(0);
        m_sides[{parts[1].toInt(), parts[2].toInt()}] = side;
        const QString text = side->toPlainText();
        if (text.contains(QChar(rtf::kPageNumberMark)) || text.contains(QChar(rtf::kPageCountMark)))
            m_numberedSides.insert(side);
    }
    if (!m_sides.empty())
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (const int index = SectionIndexOf(block); index >= 0) {
                const auto format = SectionFormatOf(block);
                if (!format) continue;
                const auto units = [](std::int32_t twips) { return std::max(0, twips) * kLayoutScale / 15.0; };
                m_sideSettings[index] = {format->titlePage, format->facingPages, units(format->headerY),
                                         units(format->footerY)};
            }
    const std::vector<DocumentSection> sections = SectionsOf(*document);
    // Sections on the same paper stay together: one layout flows through them.
    // Each run of another paper is a copy; past a few dozen (only a broken or
    // hostile file has so many) the rest stays on the last run's paper.
    constexpr std::size_t kMostRuns = 64;
    std::vector<DocumentSection> runs;
    for (const DocumentSection& section : sections) {
        if (!runs.empty() && (runs.back().geometry == section.geometry || runs.size() == kMostRuns))
            runs.back().end = section.end;
        else
            runs.push_back(section);
    }
    // Qt lays a document out in 26.6 fixed point: past about 2,400 pages of
    // layout units its positions overflow. A run is cut after every thousand
    // page or section breaks into copies of its own, up to a hundred more.
    constexpr int kBreaksPerRun = 1000;
    constexpr std::size_t kMostPieces = 100;
    std::vector<DocumentSection> pieces;
    int breaks = 0;
    std::size_t run = 0;
    for (QTextBlock block = document->begin(); block.isValid() && run < runs.size(); block = block.next()) {
        while (run < runs.size() && block.position() >= runs[run].end) {
            pieces.push_back(runs[run++]);
            breaks = 0;
        }
        if (run >= runs.size() || BreakKindOf(block) == BreakKind::None || ++breaks < kBreaksPerRun) continue;
        const int cut = block.position() + block.length();
        if (cut >= runs[run].end || pieces.size() >= runs.size() + kMostPieces) continue;
        DocumentSection head = runs[run];
        head.end = cut - 1;  // the break block is the piece's last: it starts no empty page
        pieces.push_back(head);
        runs[run].begin = cut;
        breaks = 0;
    }
    while (run < runs.size()) pieces.push_back(runs[run++]);
    runs.swap(pieces);
    int base = 0;
    for (const DocumentSection& run : runs) {
        Section section;
        section.document = runs.size() == 1 ? document : CopyPart(document, run.begin, run.end);
        section.document->setUseDesignMetrics(true);  // the same line breaks at every zoom and on paper
        section.geometry = run.geometry;
        section.base = base;
        base += section.document->characterCount();
        for (QTextBlock block = section.document->begin(); block.isValid(); block = block.next())
            if (BreakKindOf(block) != BreakKind::None) section.breaks.emplace_back(block.blockNumber(), block.blockFormat());
        m_sections.push_back(section);
    }
}

PagedDocument::~PagedDocument() {
    for (const Section& section : m_sections)
        if (section.document != m_document) delete section.document;
}

void PagedDocument::ShowBreaks(const Section& section, Flow flow) {
    QTextCursor edit(section.document);
    edit.beginEditBlock();  // one relayout for all changes, not one for each
    for (const auto& [number, built] : section.breaks) {
        const QTextBlock block = section.document->findBlockByNumber(number);
        QTextBlockFormat format = built;
        if (flow == Flow::Pages) {
            // On pages the gap between them shows the break: no rule, no line of its own.
            format.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
            format.setLineHeight(0, QTextBlockFormat::FixedHeight);
            format.setTopMargin(0);
            format.setBottomMargin(0);
            // A break that ends the text starts no empty page.
            if (!block.next().isValid()) format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        }
        if (block.blockFormat() == format) continue;
        QTextCursor(block).setBlockFormat(format);
    }
    edit.endEditBlock();
}

namespace {

// Where a table row is on its pages: the top of its cells' text less their
// top padding, and the bottom of their text.
struct RowExtent {
    qreal top = 0;
    qreal bottom = 0;
    bool valid = false;
};

RowExtent ExtentOf(QTextTable* table, int row, QAbstractTextDocumentLayout* layout) {
    RowExtent extent;
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() != row || cell.column() != column || cell.rowSpan() != 1) continue;
        const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
        const QRectF last = layout->blockBoundingRect(cell.lastCursorPosition().block());
        const qreal top = first.top() - cell.format().toTableCellFormat().topPadding();
        extent.top = extent.valid ? std::min(extent.top, top) : top;
        extent.bottom = extent.valid ? std::max(extent.bottom, last.bottom()) : last.bottom();
        extent.valid = true;
    }
    return extent;
}

bool RowIsKept(QTextTable* table, int row) {
    for (int column = 0; column < table->columns(); ++column)
        if (table->cellAt(row, column).format().boolProperty(kRowKeep)) return true;
    return false;
}

}  // namespace

void PagedDocument::Undo(const Section::KeepFix& fix) {
    if (fix.wholeTable) {
        QTextTableFormat format = fix.table->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        fix.table->setFormat(format);
        return;
    }
    for (const auto& [column, padding] : fix.paddings) {
        QTextTableCell cell = fix.table->cellAt(fix.row - 1, column);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setBottomPadding(padding);
        cell.setFormat(format);
    }
}

void PagedDocument::UndoKeptRows(Section& section) {
    if (section.keepFixes.empty() && section.widowFixes.empty()) return;
    QTextCursor edit(section.document);
    edit.beginEditBlock();  // one relayout for all changes, not one for each
    for (auto it = section.keepFixes.rbegin(); it != section.keepFixes.rend(); ++it) Undo(*it);
    for (const int number : section.widowFixes) SetBreakBefore(section.document->findBlockByNumber(number), false);
    edit.endEditBlock();
    section.keepFixes.clear();
    section.widowFixes.clear();
}

// Paragraphs with widow control never leave their first line alone at the
// foot of a page, nor (up to three lines) their last at the head of the next:
// such a paragraph starts the next page. (A longer one would lend a line to
// the next page instead, which Qt's layout cannot; it stays as it is.) As
// with rows, every case is mended at once and a pass takes back the moves
// that what moved before them made needless.
void PagedDocument::KeepLinesTogether(Section& section) {
    QTextDocument* document = section.document;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const qreal height = section.geometry.paper.height() * kLayoutScale;
    const qreal bottom = section.geometry.margins.bottom() * kLayoutScale;
    const auto pageOf = [&](qreal y) { return static_cast<int>(y / height); };
    std::vector<QTextBlock> candidates;
    for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it)
        if (!it.currentFrame() && it.currentBlock().blockFormat().boolProperty(kWidowControl) &&
            BreakKindOf(it.currentBlock()) == BreakKind::None)
            candidates.push_back(it.currentBlock());
    if (candidates.empty()) return;
    std::vector<int> given;  // paragraphs whose move was taken back: one try more each
    constexpr int kMostPasses = 12;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        (void)document->pageCount();
        bool changed = false;
        QTextCursor edit(document);
        edit.beginEditBlock();
        for (auto it = section.widowFixes.begin(); it != section.widowFixes.end();) {
            // Would the paragraph split badly where it stood without the move?
            const QTextBlock block = document->findBlockByNumber(*it);
            const QTextBlock before = block.previous();
            const QTextLayout* lines = block.layout();
            bool needed = false;
            if (before.isValid() && lines && lines->lineCount() >= 2) {
                const QRectF above = layout->blockBoundingRect(before);
                const qreal start = above.bottom() + std::max(block.blockFormat().topMargin(), before.blockFormat().bottomMargin());
                const qreal room = (pageOf(above.bottom() - 1) + 1) * height - bottom - start;
                int fit = 0;
                qreal used = 0;
                for (int i = 0; i < lines->lineCount(); ++i) {
                    used += lines->lineAt(i).height();
                    if (used > room) break;
                    ++fit;
                }
                const int count = lines->lineCount();
                needed = (fit == 1) || (fit > 0 && count - fit == 1);
            }
            if (needed) {
                ++it;
                continue;
            }
            SetBreakBefore(block, false);
            given.push_back(*it);
            it = section.widowFixes.erase(it);
            changed = true;
        }
        if (changed) {
            edit.endEditBlock();
            continue;
        }
        for (const QTextBlock& block : candidates) {
            const QTextLayout* lines = block.layout();
            const int count = lines ? lines->lineCount() : 0;
            if (count < 2) continue;
            const int number = block.blockNumber();
            if (std::find(section.widowFixes.begin(), section.widowFixes.end(), number) != section.widowFixes.end() ||
                std::count(given.begin(), given.end(), number) >= 2)
                continue;
            const qreal top = layout->blockBoundingRect(block).top();
            const auto lineTop = [&](int i) { return top + lines->lineAt(i).y(); };
            const bool orphan = pageOf(lineTop(0)) != pageOf(lineTop(1));
            const bool widow = pageOf(lineTop(count - 1)) != pageOf(lineTop(count - 2));
            if (!orphan && !(widow && count <= 3)) continue;
            SetBreakBefore(block, true);
            section.widowFixes.push_back(number);
            changed = true;
        }
        edit.endEditBlock();
        if (!changed) break;
    }
}

void PagedDocument::SetBreakBefore(const QTextBlock& block, bool on) {
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    QTextCursor(block).setBlockFormat(format);
}

// Qt splits a row whose cells do not fit on the page, and moves a row to the
// next page only when none of its cells' first lines fits. A row to be kept
// whole that would split goes to the next page: the row above grows to the
// page's end, as Qt lets it when it moves a row itself; a table's first row
// takes its table along. A row taller than a page splits all the same.
// Every split row is mended at once; as a move shifts what follows, a pass
// then takes back the moves that no longer push their row to a new page or
// that it no longer needs, until nothing changes.
void PagedDocument::KeepRowsWhole(Section& section) {
    QTextDocument* document = section.document;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const qreal height = section.geometry.paper.height() * kLayoutScale;
    const qreal bottomMargin = section.geometry.margins.bottom() * kLayoutScale;
    const qreal room = height - (section.geometry.margins.top() + section.geometry.margins.bottom()) * kLayoutScale;
    const auto pageOf = [&](qreal y) { return static_cast<int>(y / height); };
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            for (int row = 0; row < table->rows(); ++row)
                if (RowIsKept(table, row)) {
                    tables.push_back(table);
                    break;
                }
        }
    if (tables.empty()) return;
    constexpr int kMostPasses = 12;
    constexpr std::size_t kMostFixes = 400;  // a broken file may ask for any number
    // Rows whose move was taken back: each gets two tries, so that the passes end.
    std::vector<std::pair<QTextTable*, int>> given;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        (void)document->pageCount();  // lays the document out
        bool changed = false;
        // One relayout for all of a pass's changes, not one for each.
        QTextCursor edit(document);
        edit.beginEditBlock();
        for (auto it = section.keepFixes.begin(); it != section.keepFixes.end();) {
            bool keep = true;
            if (!it->wholeTable) {
                const RowExtent row = ExtentOf(it->table, it->row, layout);
                const RowExtent above = ExtentOf(it->table, it->row - 1, layout);
                qreal padding = 0;
                for (const auto& entry : it->paddings) padding = std::max(padding, entry.second);
                const int page = pageOf(above.bottom);
                const bool fitsBelow = above.bottom + padding + (row.bottom - row.top) <= (page + 1) * height - bottomMargin;
                keep = row.valid && (!above.valid || (pageOf(row.top) > page && !fitsBelow));
            }
            if (keep) {
                ++it;
                continue;
            }
            Undo(*it);
            given.emplace_back(it->table, it->row);
            it = section.keepFixes.erase(it);
            changed = true;
        }
        if (changed) {
            edit.endEditBlock();
            continue;  // laid out again before new rows are judged
        }
        for (QTextTable* table : tables) {
            for (int row = 0; row < table->rows() && section.keepFixes.size() < kMostFixes; ++row) {
                if (!RowIsKept(table, row)) continue;
                if (std::any_of(section.keepFixes.begin(), section.keepFixes.end(),
                                [&](const Section::KeepFix& fix) { return fix.table == table && fix.row == row; }) ||
                    std::count(given.begin(), given.end(), std::make_pair(table, row)) >= 2)
                    continue;
                const RowExtent extent = ExtentOf(table, row, layout);
                if (!extent.valid || extent.bottom - extent.top > room) continue;
                const int page = pageOf(extent.top);
                if (pageOf(extent.bottom - kLayoutScale / 2) == page) continue;
                Section::KeepFix fix{table, row, row == 0, {}};
                if (fix.wholeTable) {
                    QTextTableFormat format = table->format();
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    table->setFormat(format);
                } else {
                    // The row above ends just short of the page's end, so that it
                    // stays there whole and no line of this row fits below it.
                    const qreal need = (page + 1) * height - bottomMargin - extent.top - kLayoutScale;
                    if (need <= 0) continue;
                    for (int column = 0; column < table->columns(); ++column) {
                        QTextTableCell cell = table->cellAt(row - 1, column);
                        if (cell.column() != column || cell.row() + cell.rowSpan() - 1 != row - 1) continue;
                        QTextTableCellFormat format = cell.format().toTableCellFormat();
                        fix.paddings.emplace_back(column, format.bottomPadding());
                        format.setBottomPadding(format.bottomPadding() + need);
                        cell.setFormat(format);
                    }
                    if (fix.paddings.empty()) continue;
                }
                section.keepFixes.push_back(std::move(fix));
                changed = true;
            }
        }
        edit.endEditBlock();
        if (!changed) break;
    }
}

// Each page as wide as what stands on it (pixels at 100 %): a table or
// picture that reaches past the paper's edge widens its own pages only; one
// that only reaches into the right margin leaves the page as it is, as on paper.
std::vector<qreal> PagedDocument::PageWidths(const Section& section, int count) {
    QTextDocument* document = section.document;
    const qreal paper = section.geometry.paper.width() * kLayoutScale;
    std::vector<qreal> widths(static_cast<std::size_t>(count), section.geometry.paper.width());
    if (document->size().width() <= paper) return widths;
    const qreal height = section.geometry.paper.height() * kLayoutScale;
    const auto widen = [&](qreal top, qreal bottom, qreal right) {
        const int first = std::clamp(static_cast<int>(top / height), 0, count - 1);
        const int last = std::clamp(static_cast<int>(std::max(top, bottom - kLayoutScale / 2) / height), first, count - 1);
        for (int page = first; page <= last; ++page)
            widths[static_cast<std::size_t>(page)] =
                std::max(widths[static_cast<std::size_t>(page)], right / kLayoutScale);
    };
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const QRectF rect = layout->frameBoundingRect(frame);
            widen(rect.top(), rect.bottom(), rect.right());
            continue;
        }
        const QTextLayout* text = it.currentBlock().layout();
        if (!text) continue;
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal top = text->position().y() + line.y();
            widen(top, top + line.height(), text->position().x() + line.x() + line.naturalTextWidth());
        }
    }
    return widths;
}

void PagedDocument::layOut(Flow flow, qreal width, bool keepRows) {
    holdLayoutSteps(false);
    m_next = {};
    setUp(flow, width, keepRows);
    collectPages();
}

void PagedDocument::setUp(Flow flow, qreal width, bool keepRows) {
    m_flow = flow;
    m_width = width;
    for (Section& section : m_sections) {
        QTextDocument* document = section.document;
        UndoKeptRows(section);
        ShowBreaks(section, flow);
        if (flow == Flow::Pages) {
            SetRootMargins(document, section.geometry.margins * kLayoutScale);
            const QSizeF paper = section.geometry.paper * kLayoutScale;
            if (document->pageSize() != paper) document->setPageSize(paper);
            if (keepRows) {
                KeepRowsWhole(section);
                KeepLinesTogether(section);
            }
        } else {
            const qreal margin = kWindowMargin * kLayoutScale;
            SetRootMargins(document, QMarginsF(margin, margin, margin, margin));
            const QSizeF column(width * kLayoutScale, -1);
            if (document->pageSize() != column) document->setPageSize(column);
        }
    }
}

namespace {

// Lets no timer reach the object it watches: Qt's layout steps.
class TimerHold final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

}  // namespace

void PagedDocument::holdLayoutSteps(bool hold) {
    if (hold == (m_stepHold != nullptr)) return;
    if (hold) m_stepHold = std::make_unique<TimerHold>();
    for (const Section& section : m_sections) {
        if (hold) section.document->documentLayout()->installEventFilter(m_stepHold.get());
        else section.document->documentLayout()->removeEventFilter(m_stepHold.get());
    }
    if (!hold) m_stepHold.reset();
}

void PagedDocument::layOutFirst(qreal height) {
    holdLayoutSteps(false);
    setUp(Flow::Pages, 0, false);
    // Setting the paper starts Qt's layout afresh, lazily: nothing is laid out
    // until asked for, and then only up to what is asked for.
    holdLayoutSteps(true);
    m_next = {0, m_sections.front().document->rootFrame()->begin(), 0};
    const qreal wanted = height * kLayoutScale;
    QAbstractTextDocumentLayout* layout = m_sections.front().document->documentLayout();
    while (!m_next.child.atEnd() && m_next.bottom < wanted) {
        if (const QTextBlock block = m_next.child.currentBlock(); block.isValid())
            m_next.bottom = std::max(m_next.bottom, layout->blockBoundingRect(block).bottom());
        ++m_next.child;
    }
    collectLaidPages();
}

bool PagedDocument::layOutMore(std::chrono::microseconds budget) {
    if (isComplete()) return true;
    QElapsedTimer timer;
    timer.start();
    bool first = true;
    while (m_next.section >= 0 && (first || timer.nsecsElapsed() / 1000 < budget.count())) {
        first = false;
        Section& section = m_sections[static_cast<std::size_t>(m_next.section)];
        if (m_next.child.atEnd()) {
            (void)section.document->pageCount();  // whatever the walk left: the text's end
            const int next = m_next.section + 1;
            if (next < static_cast<int>(m_sections.size()))
                m_next = {next, m_sections[static_cast<std::size_t>(next)].document->rootFrame()->begin(), 0};
            else
                m_next.section = -1;
            continue;
        }
        // A table is laid out whole with the paragraph after it.
        if (const QTextBlock block = m_next.child.currentBlock(); block.isValid())
            m_next.bottom = std::max(m_next.bottom, section.document->documentLayout()->blockBoundingRect(block).bottom());
        ++m_next.child;
    }
    if (isComplete()) {
        holdLayoutSteps(false);
        collectPages();
    } else {
        collectLaidPages();
    }
    return isComplete();
}

void PagedDocument::collectLaidPages() {
    // The sections before the one being laid out are whole; of that one, the
    // pages its laid-out text reaches, on its paper (pages widened by what
    // reaches past it show once all is laid out).
    collectPages(m_next.section);
    const Section& section = m_sections[static_cast<std::size_t>(m_next.section)];
    const qreal height = section.geometry.paper.height() * kLayoutScale;
    const int count = std::max(1, static_cast<int>(std::ceil(m_next.bottom / height)));
    for (int i = 0; i < count; ++i) {
        Page page{m_next.section, i, section.geometry.paper};
        page.order = static_cast<int>(m_pages.size());
        page.textSection = m_pages.empty() ? 0 : m_pages.back().textSection;
        m_pages.push_back(page);
    }
    // A first page of each section still to come, on its paper: the view's width
    // follows the widest paper from the start.
    for (std::size_t next = static_cast<std::size_t>(m_next.section) + 1; next < m_sections.size(); ++next) {
        Page page{static_cast<int>(next), 0, m_sections[next].geometry.paper};
        page.order = static_cast<int>(m_pages.size());
        page.textSection = m_pages.back().textSection;
        m_pages.push_back(page);
    }
}

bool PagedDocument::keepRowsWhole() {
    if (m_flow != Flow::Pages) return false;
    layOutMore(std::chrono::microseconds::max());
    bool changed = false;
    for (Section& section : m_sections) {
        const int before = section.document->pageCount();
        KeepRowsWhole(section);
        KeepLinesTogether(section);
        changed = changed || !section.keepFixes.empty() || !section.widowFixes.empty() ||
                  section.document->pageCount() != before;
    }
    if (changed) collectPages();
    return changed;
}

void PagedDocument::collectPages(int sections) {
    m_pages.clear();
    if (sections < 0) sections = static_cast<int>(m_sections.size());
    for (Section& section : m_sections) {
        QTextDocument* document = section.document;
        const int index = static_cast<int>(&section - m_sections.data());
        if (index >= sections) break;
        section.firstPage = static_cast<int>(m_pages.size());
        if (m_flow == Flow::Pages) {
            const int count = std::max(1, document->pageCount());
            const std::vector<qreal> widths = PageWidths(section, count);
            // Which section of the text each page shows, for its headers: the
            // last one that begins on it or before.
            std::vector<std::pair<int, int>> starts;  // page, section
            if (!m_sides.empty()) {
                const qreal height = section.geometry.paper.height() * kLayoutScale;
                for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                    if (const int number = SectionIndexOf(block); number >= 0)
                        starts.emplace_back(
                            static_cast<int>(document->documentLayout()->blockBoundingRect(block).top() / height), number);
            }
            std::size_t next = 0;
            for (int i = 0; i < count; ++i) {
                Page page{index, i, QSizeF(widths[static_cast<std::size_t>(i)], section.geometry.paper.height())};
                page.order = static_cast<int>(m_pages.size());
                page.textSection = m_pages.empty() ? 0 : m_pages.back().textSection;
                while (next < starts.size() && starts[next].first <= i) {
                    page.textSection = starts[next].second;
                    page.textSectionFirst = starts[next].first == i;
                    ++next;
                }
                m_pages.push_back(page);
            }
        } else {
            const QSizeF size = document->size() / kLayoutScale;
            m_pages.push_back({index, 0, QSizeF(std::max(m_width, size.width()), size.height())});
        }
    }
}

int PagedDocument::length() const {
    const Section& last = m_sections.back();
    return last.base + last.document->characterCount();
}

int PagedDocument::sectionOf(int position) const {
    int section = 0;
    while (section + 1 < sectionCount() && m_sections[section + 1].base <= position) ++section;
    return section;
}

QRectF PagedDocument::pageArea(const Page& page) const {
    const qreal top = m_flow == Flow::Pages ? page.index * m_sections[page.section].geometry.paper.height() : 0;
    return QRectF(QPointF(0, top) * kLayoutScale, page.size * kLayoutScale);
}

void PagedDocument::paintPage(QPainter* painter, const Page& page,
                              const std::vector<Highlight>& highlights, const QRectF& exposed) const {
    const Section& section = m_sections[page.section];
    const QRectF area = pageArea(page);
    QAbstractTextDocumentLayout::PaintContext context;
    const QRectF shown(exposed.topLeft() * kLayoutScale, exposed.size() * kLayoutScale);
    context.clip = exposed.isEmpty() ? area : shown.translated(area.topLeft()).intersected(area);
    context.palette.setColor(QPalette::Text, Qt::black);
    const int begin = section.base;
    const int end = section.base + section.document->characterCount();
    for (const Highlight& highlight : highlights) {
        const int from = std::max(begin, highlight.range.begin);
        const int to = std::min(end - 1, highlight.range.end());
        if (from >= to) continue;
        QAbstractTextDocumentLayout::Selection local;
        local.format = highlight.format;
        local.cursor = QTextCursor(section.document);
        local.cursor.setPosition(from - begin);
        local.cursor.setPosition(to - begin, QTextCursor::KeepAnchor);
        context.selections.append(local);
    }
    painter->save();
    painter->scale(1 / kLayoutScale, 1 / kLayoutScale);
    painter->translate(-area.topLeft());
    painter->setClipRect(context.clip, Qt::IntersectClip);
    section.document->documentLayout()->draw(painter, context);
    painter->restore();
    if (m_flow == Flow::Pages && !m_sides.empty()) {
        paintSide(painter, page, true);
        paintSide(painter, page, false);
    }
}

// The header or footer a page shows: the first page's of a section that has
// one of its own, the left or right pages' where they differ, the one of
// every page otherwise; a section without it shows the one before it.
QTextDocument* PagedDocument::sideFor(const Page& page, bool header) const {
    if (page.textSection < 0) return nullptr;
    using rtf::SideText;
    const auto settings = m_sideSettings.find(page.textSection);
    const SideSettings info = settings == m_sideSettings.end() ? SideSettings{} : settings->second;
    const int number = page.order + 1;
    std::vector<SideText> kinds;
    if (page.textSectionFirst && info.titlePage) {
        kinds = {header ? SideText::HeaderFirst : SideText::FooterFirst};
    } else if (info.facing) {
        kinds = {number % 2 == 0 ? (header ? SideText::HeaderLeft : SideText::FooterLeft)
                                 : (header ? SideText::HeaderRight : SideText::FooterRight),
                 header ? SideText::Header : SideText::Footer};
    } else {
        kinds = {header ? SideText::Header : SideText::Footer, header ? SideText::HeaderRight : SideText::FooterRight};
    }
    for (int section = page.textSection; section >= 0; --section)
        for (const SideText kind : kinds)
            if (const auto found = m_sides.find({section, static_cast<int>(kind)}); found != m_sides.end())
                return found->second;
    return nullptr;
}

void PagedDocument::paintSide(QPainter* painter, const Page& page, bool header) const {
    QTextDocument* side = sideFor(page, header);
    if (!side) return;
    const PageGeometry& geometry = m_sections[page.section].geometry;
    const qreal width = geometry.textWidth() * kLayoutScale;
    // A header that shows the page's number is a copy with the number in.
    std::unique_ptr<QTextDocument> filled;
    if (m_numberedSides.count(side)) {
        filled.reset(side->clone());
        filled->setDocumentMargin(0);
        filled->setUseDesignMetrics(true);
        const int number = page.order + 1;
        for (const auto& [mark, value] : {std::pair{rtf::kPageNumberMark, number},
                                          std::pair{rtf::kPageCountMark, static_cast<int>(m_pages.size())}}) {
            for (QTextCursor at = filled->find(QString(QChar(mark))); !at.isNull(); at = filled->find(QString(QChar(mark)), at))
                at.insertText(QString::number(value));
        }
        side = filled.get();
    }
    if (side->textWidth() != width) side->setTextWidth(width);
    const auto settings = m_sideSettings.find(page.textSection);
    const SideSettings info = settings == m_sideSettings.end() ? SideSettings{} : settings->second;
    const qreal paperHeight = geometry.paper.height() * kLayoutScale;
    const qreal y = header ? info.headerY : paperHeight - info.footerY - side->size().height();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    painter->save();
    painter->scale(1 / kLayoutScale, 1 / kLayoutScale);
    painter->translate(geometry.margins.left() * kLayoutScale, y);
    side->documentLayout()->draw(painter, context);
    painter->restore();
}

int PagedDocument::hitTest(const Page& page, QPointF point) const {
    const Section& section = m_sections[page.section];
    const QRectF area = pageArea(page);
    const QPointF at(std::clamp(point.x() * kLayoutScale, 0.0, area.width()),
                     std::clamp(point.y() * kLayoutScale, 0.0, area.height() - kLayoutScale));
    const int hit = section.document->documentLayout()->hitTest(at + area.topLeft(), Qt::FuzzyHit);
    return section.base + std::max(0, hit);
}

std::pair<int, QRectF> PagedDocument::locate(int position) const {
    const int index = sectionOf(position);
    const Section& section = m_sections[index];
    const int local = std::clamp(position - section.base, 0, section.document->characterCount() - 1);
    const QTextBlock block = section.document->findBlock(local);
    QRectF line = section.document->documentLayout()->blockBoundingRect(block);
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine text = layout->lineForTextPosition(local - block.position());
        if (text.isValid()) {
            const qreal x = text.cursorToX(local - block.position());
            line = QRectF(line.left() + x, line.top() + text.y(), 1, text.height());
        }
    }
    int page = 0;
    if (m_flow == Flow::Pages) {
        const qreal height = section.geometry.paper.height() * kLayoutScale;
        const int last = (index + 1 < sectionCount() ? m_sections[index + 1].firstPage : int(m_pages.size())) -
                         section.firstPage - 1;
        page = std::clamp(static_cast<int>(line.center().y() / height), 0, std::max(0, last));
        line.translate(0, -page * height);
    }
    return {section.firstPage + page, QRectF(line.topLeft() / kLayoutScale, line.size() / kLayoutScale)};
}

QString PagedDocument::plainText() const {
    QStringList parts;
    for (const Section& section : m_sections) parts.append(section.document->toPlainText());
    return parts.join(QLatin1Char('\n'));
}

QString PagedDocument::text(TextRange range) const {
    std::unique_ptr<QMimeData> data(mimeData(range));
    return data->text();
}

QMimeData* PagedDocument::mimeData(TextRange range) const {
    // Each section's part, joined in one document so the rich copy keeps its formats.
    QTextDocument joined;
    joined.setDefaultFont(m_document->defaultFont());
    QTextCursor into(&joined);
    for (const Section& section : m_sections) {
        const int end = section.base + section.document->characterCount() - 1;
        const int from = std::max(range.begin, section.base);
        const int to = std::min(range.end(), end);
        if (from >= to) continue;
        QTextCursor cursor(section.document);
        cursor.setPosition(from - section.base);
        cursor.setPosition(to - section.base, QTextCursor::KeepAnchor);
        if (!joined.isEmpty()) into.insertBlock();
        into.insertFragment(cursor.selection());
    }
    ToPaperUnits(joined);
    auto* data = new QMimeData;
    const QTextDocumentFragment all(&joined);
    // Paragraph and line separators become line ends, as everywhere else.
    QString plain = all.toPlainText();
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    data->setText(plain);
    data->setHtml(all.toHtml());
    return data;
}

TextRange PagedDocument::wordAt(int position) const {
    const Section& section = m_sections[sectionOf(position)];
    QTextCursor cursor(section.document);
    cursor.setPosition(std::clamp(position - section.base, 0, section.document->characterCount() - 1));
    cursor.select(QTextCursor::WordUnderCursor);
    return {section.base + cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

int PagedDocument::move(int position, int operation) const {
    int index = sectionOf(position);
    const auto op = static_cast<QTextCursor::MoveOperation>(operation);
    if (op == QTextCursor::Start) return 0;
    if (op == QTextCursor::End) return length() - 1;
    const Section& section = m_sections[index];
    QTextCursor cursor(section.document);
    cursor.setPosition(std::clamp(position - section.base, 0, section.document->characterCount() - 1));
    if (!cursor.movePosition(op)) {
        // Off the end of a section: on into the next one, or back into the one before.
        const bool forward = op == QTextCursor::Right || op == QTextCursor::Down || op == QTextCursor::NextWord ||
                             op == QTextCursor::NextBlock || op == QTextCursor::NextCharacter;
        if (forward && index + 1 < sectionCount()) return m_sections[index + 1].base;
        if (!forward && index > 0) return section.base - 1;
    }
    return section.base + cursor.position();
}

}  // namespace velmora
