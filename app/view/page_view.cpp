/*
 * Shows a PagedDocument in a scroll area, either as separate sheets or as text wrapped to the
 * window, with zoom, selection and search marks. Layout comes first, then placePages() turns the
 * pages into scaled rectangles, which painting, hit testing and scrolling all read. Changes of
 * zoom, width or mode take an anchor before and restore it after, so the reader keeps the place.
 * Paged documents are laid out in slices from a timer; operations that need the whole text call
 * finishLayout() first.
 */
#include "page_view.h"

#include "rich_text_builder.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace velmora {

namespace {

constexpr qreal kGap = 16;  // grey between the pages and around them, in screen pixels
const QColor kSurround(128, 128, 128);
const QColor kShadow(90, 90, 90);
const QColor kHit(255, 236, 100);
const QColor kCurrentHit(255, 150, 40);

// The zoom steps the keys and the wheel walk through.
constexpr qreal kZoomSteps[] = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    // paintEvent() fills the whole exposed rectangle itself, so a background fill before it would
    // be wasted.
    viewport()->setAutoFillBackground(false);
    m_rewrap.setSingleShot(true);
    // Each start() sets the 150 ms running again, so a quick series of zoom steps ends in a single
    // rewrap.
    m_rewrap.setInterval(150);
    connect(&m_rewrap, &QTimer::timeout, this, &PageView::rewrap);
    m_keepRows.setSingleShot(true);
    // A zero interval fires once the event loop has dealt with what is waiting, so this work does
    // not hold up the caller.
    m_keepRows.setInterval(0);
    connect(&m_keepRows, &QTimer::timeout, this, [this] {
        // When keepRowsWhole() returns false, the page rectangles and the scroll position stay as
        // they are.
        if (m_layout != Layout::Pages || !m_paged->keepRowsWhole()) return;
        Anchor anchor = anchorAt(QPointF(0, 0));
        anchor.page = -1;  // the pages change: keep the text in place
        const bool atTop = verticalScrollBar()->value() == 0;
        arrange();
        restore(anchor);
        if (atTop) verticalScrollBar()->setValue(0);  // a fresh document stays at its top
        viewport()->update();
    });
    // Not single-shot: it fires on each pass of the event loop until layOutSlice() or
    // finishLayout() stops it.
    m_layOutMore.setInterval(0);
    connect(&m_layOutMore, &QTimer::timeout, this, &PageView::layOutSlice);
    // The view starts with a document of its own, so m_document and m_paged are set from here on
    // and the other methods use them without a check.
    setDocument(NewLayoutDocument(this));
}

PageView::~PageView() = default;

// Takes ownership of the document by becoming its parent. The old one is deleted last, after its
// PagedDocument is gone and the new one is in place, and the signals come once layout and
// scrolling are settled, because listeners such as the find bar read the view at once.
void PageView::setDocument(QTextDocument* document) {
    QTextDocument* previous = m_document;
    document->setParent(this);
    m_paged.reset();
    m_document = document;
    m_paged = std::make_unique<PagedDocument>(document);
    // Neither the -2 that stands for pages nor a real width, which is at least 100, so the next
    // layout cannot be skipped as already done.
    m_laidOutWidth = -1;
    // Pending timers belong to the document before; left running, they would act on the new one.
    m_rewrap.stop();
    m_layOutMore.stop();
    m_keepRows.stop();
    // Selection and hits are character positions, which mean nothing in another document.
    m_anchor = m_position = 0;
    m_selecting = false;
    m_hits.clear();
    m_currentHit = -1;
    if (m_layout == Layout::Pages) layOutFirstScreen();
    else layOutText();
    arrange();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // Passing the current document again must not delete it, and one that has been given another
    // parent is no longer the view's to delete.
    if (previous && previous != document && previous->parent() == this) delete previous;
    emit documentChanged();
    emit selectionChanged();
}

QString PageView::toPlainText() const { return m_paged->plainText(); }

// The anchor has to be taken while the old layout and rectangles still match each other, so the
// mode changes only after it.
void PageView::setLayoutMode(Layout layout) {
    if (layout == m_layout) return;
    finishLayout();
    Anchor anchor = anchorAt(QPointF(0, 0));
    anchor.page = -1;  // the pages change: keep the text in place
    m_layout = layout;
    // The layout below already uses the present width, so a waiting rewrap has nothing left to do.
    m_rewrap.stop();
    layOutText();
    arrange();
    restore(anchor);
}

// A zoom set explicitly ends following the window's width; resetZoom() turns that on again.
void PageView::setZoom(qreal zoom) { changeZoom(zoom, false, viewport()->rect().center()); }

// Goes to the next larger step, also from a zoom between steps: 0.84 becomes 0.9. The 0.005 keeps
// a zoom that nearly equals a step from stopping there, so 0.667 goes to 0.75 and not to 0.67. At
// the last step nothing happens.
void PageView::zoomIn() {
    for (qreal step : kZoomSteps)
        if (step > m_zoom + 0.005) return setZoom(step);
}

void PageView::zoomOut() {
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < m_zoom - 0.005) return setZoom(*it);
}

// The 1 is only a start in page mode: with the width followed, placePages() replaces it by the
// zoom that fits the widest page, at most 1.
void PageView::resetZoom() { changeZoom(1, true, viewport()->rect().center()); }

// Keeps the document point under inView where it is: the centre for keys, the mouse for the wheel.
// The anchor must be taken before m_zoom changes, since it is worked out with the zoom the
// rectangles were made for.
void PageView::changeZoom(qreal zoom, bool followWidth, QPointF inView) {
    finishLayout();
    const Anchor anchor = anchorAt(inView);
    m_followWidth = followWidth;
    m_zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    if (m_layout == Layout::WindowWidth) {
        // Rewrapping a long document costs several frames: each step scales the
        // lines as they are, and they rewrap to the window once the steps stop.
        if (m_followWidth) m_zoom = 1;
        m_rewrap.start();
    } else {
        // Page layout does not depend on the zoom, so this does nothing when the pages are laid
        // out already.
        layOutText();
    }
    arrange();
    restore(anchor);
}

void PageView::rewrap() {
    Anchor anchor = anchorAt(QPointF(0, 0));
    anchor.page = -1;  // the lines change with the width: keep the text in place
    layOutText();
    arrange();
    restore(anchor);
}

// Lays the text out for the present mode unless m_laidOutWidth shows it is done: -2 stands for
// pages, other values are the width wrapped to. The caller must run arrange() afterwards, since
// the rectangles still describe the old pages.
void PageView::layOutText() {
    if (m_layout == Layout::Pages) {
        if (m_laidOutWidth != -2) {
            // Rows kept whole cost a layout more: the first screen does not
            // wait for them, they follow at once.
            m_paged->layOut(PagedDocument::Flow::Pages, 0, false);
            m_keepRows.start();
        }
        m_laidOutWidth = -2;
        return;
    }
    if (m_followWidth) m_zoom = 1;
    // The width is in unscaled pixels: a 900 pixel viewport at zoom 1.5 wraps at 600, which fills
    // the window once painted larger. Very narrow windows wrap at 100.
    const qreal width = std::max<qreal>(100, std::floor(viewport()->width() / m_zoom));
    if (width != m_laidOutWidth) m_paged->layOut(PagedDocument::Flow::WindowWidth, width);
    m_laidOutWidth = width;
}

void PageView::layOutFirstScreen() {
    // The pages the view shows first, before anything is painted; the rest
    // after the first paint, in slices that leave the window answering. At most
    // as much as the view shows at the smallest zoom the width can set.
    const qreal zoom = m_followWidth ? kMinimumZoom : m_zoom;
    // Dividing by the zoom turns screen height into page height: 800 pixels at a fixed zoom of 0.5
    // need 1600 of page, plus the gap.
    m_paged->layOutFirst(viewport()->height() / zoom + kGap);
    m_laidOutWidth = -2;
    if (!m_paged->isComplete()) m_layOutMore.start();
    else m_keepRows.start();
}

// One timer step: lays out for about 3 ms, then places the pages known so far.
void PageView::layOutSlice() {
    // How far the old content reached below the viewport's top. With 3000 pixels of content
    // scrolled to 2400 that is 600, so in an 800 pixel viewport new pages come into sight;
    // unscrolled, it is 3000 and they do not.
    const qreal bottom = m_contentSize.height() - verticalScrollBar()->value();
    // placePages() can change the zoom when it follows the width and a wider page turns up; then
    // all pages move and need painting.
    const qreal zoom = m_zoom;
    const bool done = m_paged->layOutMore(std::chrono::milliseconds(3));
    placePages();
    // New pages below what was shown: a repaint only when they come into sight.
    if (done || zoom != m_zoom || bottom < viewport()->height()) viewport()->update();
    if (done) {
        m_layOutMore.stop();
        m_keepRows.start();
    }
}

// Lays out all that remains in one go, for callers that need positions or pages beyond those done
// so far. Costs nothing once the slices are through, as the timer is then stopped.
void PageView::finishLayout() {
    if (!m_layOutMore.isActive()) return;
    m_paged->layOutMore(std::chrono::microseconds::max());
    m_layOutMore.stop();
    placePages();
    viewport()->update();
    m_keepRows.start();
}

// For callers that changed what is visible; layOutSlice() calls placePages() directly to avoid a
// repaint for each slice.
void PageView::arrange() {
    placePages();
    viewport()->update();
}

// Rebuilds m_pageRects in scaled pixels from the top left of the whole content, without the scroll
// offset. Entry i belongs to page i of m_paged, except for an empty document, which has no
// entries.
void PageView::placePages() {
    // An empty view shows no page: nothing has been chosen yet.
    static const std::vector<PagedDocument::Page> none;
    const std::vector<PagedDocument::Page>& pages = m_document->isEmpty() ? none : m_paged->pages();
    // Starting at 1 leaves a divisor for the zoom below when there are no pages.
    qreal widest = 1;
    for (const PagedDocument::Page& page : pages) widest = std::max(widest, page.size.width());
    const qreal viewWidth = viewport()->width();
    m_pageRects.clear();
    m_pageRects.reserve(pages.size());
    if (m_layout == Layout::Pages) {
        // A 794 wide page in a 700 pixel viewport gives (700 - 32) / 794, about 0.84; at 1000
        // pixels the result would pass 1 and is held there.
        if (m_followWidth) m_zoom = std::clamp((viewWidth - 2 * kGap) / widest, kMinimumZoom, 1.0);
        // Pages wider than the viewport widen the content: 794 at zoom 2 needs 1588 + 32 = 1620,
        // and the page starts at 16. Narrower ones are centred in the viewport.
        const qreal width = std::max(viewWidth, std::ceil(widest * m_zoom) + 2 * kGap);
        qreal y = kGap;
        for (const PagedDocument::Page& page : pages) {
            const qreal w = std::round(page.size.width() * m_zoom);
            const qreal h = std::round(page.size.height() * m_zoom);
            m_pageRects.emplace_back(std::floor((width - w) / 2), y, w, h);
            y += h + kGap;
        }
        m_contentSize = QSizeF(width, y);
    } else {
        // Wrapped text has no sheets to set apart, so its pages follow one another without gaps or
        // margins.
        qreal y = 0;
        for (const PagedDocument::Page& page : pages) {
            const qreal h = std::ceil(page.size.height() * m_zoom);
            m_pageRects.emplace_back(0, y, std::ceil(page.size.width() * m_zoom), h);
            y += h;
        }
        m_contentSize = QSizeF(std::ceil(widest * m_zoom), y);
    }
    updateScrollBars();
    // Announced last, when rectangles and scroll bars already fit the new zoom, and only when it
    // differs from the one last sent.
    if (m_zoom != m_announcedZoom) {
        m_announcedZoom = m_zoom;
        emit zoomChanged(m_zoom);
    }
}

void PageView::updateScrollBars() {
    const QSize view = viewport()->size();
    // The range is what does not fit: 1620 pixels of content in a 1000 pixel viewport scroll from
    // 0 to 620, and content that fits gives 0.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(m_contentSize.width())) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(m_contentSize.height())) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(20, static_cast<int>(20 * m_zoom)));
}

QPointF PageView::offset() const { return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()); }

QRectF PageView::pageRect(int page) const { return m_pageRects.at(page).translated(-offset()); }

// Finds the page at a point's height by binary search; x plays no part. The gap is split between
// its neighbours: with a page ending at 1139 and the next starting at 1155, 1147 still counts to
// the first and 1148 to the second. Below the last page the last one is returned, and -1 when
// there are no pages.
int PageView::pageAt(QPointF inView) const {
    const qreal y = inView.y() + offset().y();
    const auto found = std::lower_bound(m_pageRects.begin(), m_pageRects.end(), y,
                                        [](const QRectF& rect, qreal at) { return rect.bottom() + kGap / 2 < at; });
    if (found == m_pageRects.end()) return static_cast<int>(m_pageRects.size()) - 1;
    return static_cast<int>(found - m_pageRects.begin());
}

int PageView::positionAt(QPointF inView) const {
    const int page = pageAt(inView);
    if (page < 0) return 0;
    const QRectF& rect = m_pageRects[page];
    // Adding the offset and taking off the page's corner gives a point on the page; dividing by
    // the zoom brings it to the unscaled units of the layout.
    return m_paged->hitTest(m_paged->pages()[page], (inView + offset() - rect.topLeft()) / m_zoom);
}

// Remembers a point twice: as a place on its page and as a text position. Callers set page to -1
// when the page breaks or lines are about to change, which makes restore() go by the text.
PageView::Anchor PageView::anchorAt(QPointF inView) const {
    Anchor anchor;
    anchor.inView = inView;
    anchor.page = pageAt(inView);
    if (anchor.page < 0) return anchor;
    anchor.inPage = (inView + offset() - m_pageRects[anchor.page].topLeft()) / m_zoom;
    anchor.position = positionAt(inView);
    return anchor;
}

// Scrolls so that the anchored point is back at its old spot in the viewport. It must follow
// arrange(), since it reads the new rectangles and the scroll bars limit the value to their new
// range.
void PageView::restore(const Anchor& anchor) {
    QPointF target;
    if (anchor.page >= 0 && anchor.page < static_cast<int>(m_pageRects.size())) {
        target = m_pageRects[anchor.page].topLeft() + anchor.inPage * m_zoom;
    } else {
        const auto [page, line] = m_paged->locate(anchor.position);
        if (page >= static_cast<int>(m_pageRects.size())) return;
        target = m_pageRects[page].topLeft() + line.topLeft() * m_zoom;
    }
    // A target at height 1500 that was seen 200 below the viewport's top needs a scroll value of
    // 1300.
    horizontalScrollBar()->setValue(static_cast<int>(std::round(target.x() - anchor.inView.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::round(target.y() - anchor.inView.y())));
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_rewrap.stop();
    finishLayout();
    Anchor anchor = anchorAt(QPointF(0, 0));
    // Pages keep their breaks at any window size, so their anchor stays on the page; wrapped lines
    // change, so there the text position counts.
    if (m_layout == Layout::WindowWidth) anchor.page = -1;
    layOutText();
    arrange();
    restore(anchor);
}

// Moves the pixels already painted, so only the strip that comes into view has to be painted
// again.
void PageView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.fillRect(exposed, m_layout == Layout::Pages ? kSurround : QColor(Qt::white));

    std::vector<Highlight> highlights;
    highlights.reserve(m_hits.size() + 1);
    QTextCharFormat hit;
    hit.setBackground(kHit);
    QTextCharFormat current;
    current.setBackground(kCurrentHit);
    for (std::size_t i = 0; i < m_hits.size(); ++i)
        highlights.push_back({m_hits[i], static_cast<int>(i) == m_currentHit ? current : hit});
    if (const TextRange selected = selection(); selected.length > 0) {
        QTextCharFormat format;
        format.setBackground(palette().brush(QPalette::Highlight));
        format.setForeground(palette().brush(QPalette::HighlightedText));
        highlights.push_back({selected, format});
    }

    const QPointF shift = -offset();
    const std::vector<PagedDocument::Page>& pages = m_paged->pages();
    for (std::size_t i = 0; i < m_pageRects.size(); ++i) {
        const QRectF rect = m_pageRects[i].translated(shift);
        // The 4 pixels take in the shadow, which reaches 3 past the page at the right and bottom.
        if (rect.top() > exposed.bottom() + 4 || rect.bottom() + 4 < exposed.top()) continue;
        if (m_layout == Layout::Pages) {
            painter.fillRect(rect.translated(3, 3), kShadow);
            painter.fillRect(rect, Qt::white);
        }
        const QRectF shown = QRectF(exposed).intersected(rect);
        if (shown.isEmpty()) continue;
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(m_zoom, m_zoom);
        // The visible part in the page's own unscaled units, as the painter is now moved and
        // scaled to them; one unit is added on each side so that rounding cuts nothing off.
        const QRectF inPage((shown.topLeft() - rect.topLeft()) / m_zoom, shown.size() / m_zoom);
        m_paged->paintPage(&painter, pages[i], highlights, inPage.adjusted(-1, -1, 1, 1));
        painter.restore();
    }
}

// m_anchor is the end that stays and m_position the one that moves, so a selection made backwards
// is put in order here: anchor 20 and position 12 give begin 12, length 8.
TextRange PageView::selection() const {
    return {std::min(m_anchor, m_position), std::abs(m_anchor - m_position)};
}

void PageView::setSelection(TextRange range) {
    m_anchor = range.begin;
    m_position = range.end();
    viewport()->update();
    emit selectionChanged();
}

QString PageView::selectedText() const { return m_paged->text(selection()); }

void PageView::copy() const {
    // Without a selection the clipboard keeps what it holds.
    if (selection().length > 0) QApplication::clipboard()->setMimeData(m_paged->mimeData(selection()));
}

void PageView::selectAll() {
    finishLayout();
    setSelection({0, m_paged->length() - 1});
}

// Serves platforms with a separate clipboard for selected text, as on X11. It runs when the mouse
// button is released or a word is picked, not on each move of a drag.
void PageView::copyToSelectionClipboard() const {
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection() && selection().length > 0)
        clipboard->setMimeData(m_paged->mimeData(selection()), QClipboard::Selection);
}

void PageView::setSearchHits(std::vector<TextRange> hits, int current) {
    if (current < 0 || current >= static_cast<int>(hits.size())) current = -1;
    // The same marks again (none, as on most selections) change nothing.
    if (hits == m_hits && current == m_currentHit) return;
    // Hits can lie on pages not laid out yet, so marks end the slicing; clearing them does not.
    if (!hits.empty()) finishLayout();
    m_hits = std::move(hits);
    m_currentHit = current;
    // Comes after the members are set, because scrolling can lead to a repaint that reads them.
    if (m_currentHit >= 0) ensureVisible(m_hits[m_currentHit]);
    viewport()->update();
}

int PageView::firstVisiblePosition() const { return positionAt(QPointF(0, 0)); }

// Scrolls only when the line at the start of the range is not fully in view. It then lands a third
// of the way down, so text before it shows too: a line at 2000 in a 900 pixel viewport scrolls to
// 1700.
void PageView::ensureVisible(TextRange range) {
    finishLayout();
    const auto [page, line] = m_paged->locate(range.begin);
    if (page < 0 || page >= static_cast<int>(m_pageRects.size())) return;
    const QRectF& rect = m_pageRects[page];
    const QRectF target(rect.topLeft() + line.topLeft() * m_zoom, line.size() * m_zoom);
    const QRectF shown(offset(), QSizeF(viewport()->size()));
    if (target.top() < shown.top() || target.bottom() > shown.bottom())
        verticalScrollBar()->setValue(static_cast<int>(target.top() - shown.height() / 3));
    if (target.left() < shown.left() || target.right() > shown.right())
        horizontalScrollBar()->setValue(static_cast<int>(target.left() - shown.width() / 3));
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const int position = positionAt(event->position());
    m_position = position;
    // With Shift the old anchor stays, so the click extends the selection; without it both ends
    // meet and the selection is emptied.
    if (!(event->modifiers() & Qt::ShiftModifier)) m_anchor = position;
    m_selecting = true;
    viewport()->update();
    emit selectionChanged();
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selecting || !(event->buttons() & Qt::LeftButton)) return;
    // Dragging past an edge scrolls on.
    const QPointF at = event->position();
    if (at.y() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - 20);
    if (at.y() > viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + 20);
    if (at.x() < 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 20);
    if (at.x() > viewport()->width()) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 20);
    // Read after the scrolling above, so the selection reaches the text now under the mouse.
    const int position = positionAt(at);
    if (position == m_position) return;
    m_position = position;
    viewport()->update();
    emit selectionChanged();
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    m_selecting = false;
    copyToSelectionClipboard();
}

// Does not set m_selecting, so moving the mouse before the button is released leaves the chosen
// word as it is.
void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    setSelection(m_paged->wordAt(positionAt(event->position())));
    copyToSelectionClipboard();
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
    // Each notch of the wheel is a zoom step, about the point under the mouse.
    m_wheelDelta += event->angleDelta().y();
    // A usual wheel notch is 120. Finer devices send less at a time, so the rest is carried over:
    // three turns of 50 make one step and leave 30.
    while (std::abs(m_wheelDelta) >= 120) {
        const bool in = m_wheelDelta > 0;
        m_wheelDelta += in ? -120 : 120;
        qreal next = m_zoom;
        if (in) {
            for (qreal step : kZoomSteps)
                if (step > m_zoom + 0.005) { next = step; break; }
        } else {
            for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
                if (*it < m_zoom - 0.005) { next = *it; break; }
        }
        // changeZoom() updates m_zoom at once, so a further notch in the same event goes on from
        // the new step. At either end of the steps next stays equal and nothing moves.
        if (next != m_zoom) changeZoom(next, false, event->position());
    }
    event->accept();
}

// Page layout is finished first because a move such as to the document's end can lead beyond the
// pages done so far.
void PageView::moveCursor(int operation, bool select) {
    finishLayout();
    m_position = m_paged->move(m_position, operation);
    if (!select) m_anchor = m_position;
    ensureVisible({m_position, 0});
    viewport()->update();
    emit selectionChanged();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) return copy();
    if (event == QKeySequence::SelectAll) return selectAll();
    // Standard keys stand for each platform's own shortcuts, so the table holds no key codes.
    static const std::pair<QKeySequence::StandardKey, QTextCursor::MoveOperation> selections[] = {
        {QKeySequence::SelectNextChar, QTextCursor::Right},
        {QKeySequence::SelectPreviousChar, QTextCursor::Left},
        {QKeySequence::SelectNextWord, QTextCursor::NextWord},
        {QKeySequence::SelectPreviousWord, QTextCursor::PreviousWord},
        {QKeySequence::SelectNextLine, QTextCursor::Down},
        {QKeySequence::SelectPreviousLine, QTextCursor::Up},
        {QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine},
        {QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine},
        {QKeySequence::SelectStartOfDocument, QTextCursor::Start},
        {QKeySequence::SelectEndOfDocument, QTextCursor::End},
    };
    for (const auto& [key, operation] : selections)
        if (event == key) return moveCursor(operation, true);
    // Without a caret to move, the keys that would move one scroll the page.
    if (event == QKeySequence::MoveToStartOfDocument || event == QKeySequence::MoveToStartOfLine)
        return verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    if (event == QKeySequence::MoveToEndOfDocument || event == QKeySequence::MoveToEndOfLine)
        return verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    // The remaining keys, such as the arrows and Page Up and Down, get the scroll area's own
    // handling.
    QAbstractScrollArea::keyPressEvent(event);
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    // Qt's own words for these, so they come in the user's language with Qt's translation.
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &PageView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(selection().length > 0);
    menu.addSeparator();
    QAction* all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this, &PageView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    // Returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

}  // namespace velmora
