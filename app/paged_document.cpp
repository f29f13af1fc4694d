#include "paged_document.h"

#include "rich_text_builder.h"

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

PagedDocument::PagedDocument(QTextDocument* document) : m_document(document) {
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

void PagedDocument::UndoKeptRows(Section& section) {
    for (auto it = section.keepChanges.rbegin(); it != section.keepChanges.rend(); ++it) {
        if (it->row < 0) {
            QTextTableFormat format = it->table->format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            it->table->setFormat(format);
            continue;
        }
        QTextTableCell cell = it->table->cellAt(it->row, it->column);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setBottomPadding(it->padding);
        cell.setFormat(format);
    }
    section.keepChanges.clear();
}

// Qt splits a row whose cells do not fit on the page, and moves a row to the
// next page only when none of its cells' first lines fits. A row to be kept
// whole that would split goes to the next page: the row above grows to the
// page's end, as Qt lets it when it moves a row itself; a table's first row
// takes its table along. A row taller than a page splits all the same.
void PagedDocument::KeepRowsWhole(Section& section) {
    QTextDocument* document = section.document;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const qreal height = section.geometry.paper.height();
    const qreal room = height - section.geometry.margins.top() - section.geometry.margins.bottom();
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
    // One row moved per pass, top to bottom, as each move shifts what follows;
    // bounded, as a broken file may ask for any number.
    constexpr int kMostMoves = 200;
    for (int moves = 0; moves < kMostMoves; ++moves) {
        bool moved = false;
        (void)document->pageCount();  // lays the document out
        for (QTextTable* table : tables) {
            for (int row = 0; row < table->rows() && !moved; ++row) {
                if (!RowIsKept(table, row)) continue;
                const RowExtent extent = ExtentOf(table, row, layout);
                if (!extent.valid || extent.bottom - extent.top > room) continue;
                const int page = static_cast<int>(extent.top / height);
                if (static_cast<int>((extent.bottom - 0.5) / height) == page) continue;
                if (row == 0) {
                    QTextTableFormat format = table->format();
                    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    table->setFormat(format);
                    section.keepChanges.push_back({table, -1, 0, 0});
                    moved = true;
                    break;
                }
                // The row above ends just short of the page's end, so that it
                // stays there whole and no line of this row fits below it.
                const qreal need = (page + 1) * height - section.geometry.margins.bottom() - extent.top - 1;
                if (need <= 0) continue;
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row - 1, column);
                    if (cell.column() != column || cell.row() + cell.rowSpan() - 1 != row - 1) continue;
                    QTextTableCellFormat format = cell.format().toTableCellFormat();
                    section.keepChanges.push_back({table, cell.row(), column, format.bottomPadding()});
                    format.setBottomPadding(format.bottomPadding() + need);
                    cell.setFormat(format);
                    moved = true;
                }
            }
            if (moved) break;
        }
        if (!moved) break;
    }
}

// Each page as wide as what stands on it: a table or picture wider than the
// paper widens its own pages only.
std::vector<qreal> PagedDocument::PageWidths(const Section& section, int count) {
    QTextDocument* document = section.document;
    const qreal paper = section.geometry.paper.width();
    std::vector<qreal> widths(static_cast<std::size_t>(count), paper);
    if (document->size().width() <= paper) return widths;
    const qreal height = section.geometry.paper.height();
    const qreal margin = section.geometry.margins.right();
    const auto widen = [&](qreal top, qreal bottom, qreal right) {
        const int first = std::clamp(static_cast<int>(top / height), 0, count - 1);
        const int last = std::clamp(static_cast<int>(std::max(top, bottom - 0.5) / height), first, count - 1);
        for (int page = first; page <= last; ++page)
            widths[static_cast<std::size_t>(page)] = std::max(widths[static_cast<std::size_t>(page)], right + margin);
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

void PagedDocument::layOut(Flow flow, qreal width) {
    m_flow = flow;
    m_pages.clear();
    for (Section& section : m_sections) {
        QTextDocument* document = section.document;
        section.firstPage = static_cast<int>(m_pages.size());
        UndoKeptRows(section);
        ShowBreaks(section, flow);
        if (flow == Flow::Pages) {
            SetRootMargins(document, section.geometry.margins);
            if (document->pageSize() != section.geometry.paper) document->setPageSize(section.geometry.paper);
            KeepRowsWhole(section);
            const int count = std::max(1, document->pageCount());
            const std::vector<qreal> widths = PageWidths(section, count);
            for (int i = 0; i < count; ++i)
                m_pages.push_back({static_cast<int>(&section - m_sections.data()), i,
                                   QSizeF(widths[static_cast<std::size_t>(i)], section.geometry.paper.height())});
        } else {
            SetRootMargins(document, QMarginsF(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin));
            if (document->pageSize() != QSizeF(width, -1)) document->setPageSize(QSizeF(width, -1));
            const QSizeF size = document->size();
            m_pages.push_back({static_cast<int>(&section - m_sections.data()), 0,
                               QSizeF(std::max(width, size.width()), size.height())});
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
    return QRectF(QPointF(0, top), page.size);
}

void PagedDocument::paintPage(QPainter* painter, const Page& page,
                              const std::vector<Highlight>& highlights, const QRectF& exposed) const {
    const Section& section = m_sections[page.section];
    const QRectF area = pageArea(page);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = exposed.isEmpty() ? area : exposed.translated(area.topLeft()).intersected(area);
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
    painter->translate(-area.topLeft());
    painter->setClipRect(context.clip, Qt::IntersectClip);
    section.document->documentLayout()->draw(painter, context);
    painter->restore();
}

int PagedDocument::hitTest(const Page& page, QPointF point) const {
    const Section& section = m_sections[page.section];
    const QRectF area = pageArea(page);
    const QPointF at(std::clamp(point.x(), 0.0, area.width()), std::clamp(point.y(), 0.0, area.height() - 1));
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
        const qreal height = section.geometry.paper.height();
        const int last = (index + 1 < sectionCount() ? m_sections[index + 1].firstPage : int(m_pages.size())) -
                         section.firstPage - 1;
        page = std::clamp(static_cast<int>(line.center().y() / height), 0, std::max(0, last));
        line.translate(0, -page * height);
    }
    return {section.firstPage + page, line};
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
