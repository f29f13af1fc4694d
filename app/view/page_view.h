// The document view: a read-only document on white pages over a grey surround,
// or in one column as wide as the window; zoomed, selectable and copyable.
#pragma once

#include "paged_document.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <memory>
#include <vector>

class QTextDocument;

namespace velmora {

class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Layout { Pages, WindowWidth };

    static constexpr qreal kMinimumZoom = 0.5;
    static constexpr qreal kMaximumZoom = 3.0;

    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // Shows `document` and takes it over (it becomes the view's child); the
    // document shown before is deleted when the view owned it.
    void setDocument(QTextDocument* document);
    QTextDocument* document() const { return m_document; }
    // The document laid out whole (what is still to be laid out is, first).
    const PagedDocument& pagedDocument() const {
        const_cast<PageView*>(this)->finishLayout();
        return *m_paged;
    }
    QString toPlainText() const;
    bool isReadOnly() const { return true; }

    void setLayoutMode(Layout layout);
    Layout layoutMode() const { return m_layout; }

    // The zoom, 1 for 100 %. On pages it follows the window's width until the
    // user picks one: as wide as the window when that is narrower than the page.
    qreal zoom() const { return m_zoom; }
    bool zoomFollowsWidth() const { return m_followWidth; }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    // Back to the page at the window's width, or to 100 % in the window-wide column.
    void resetZoom();

    TextRange selection() const;
    void setSelection(TextRange range);
    QString selectedText() const;
    void copy() const;
    void selectAll();

    // Marks the hits of a search, `current` distinct, and scrolls it into view.
    void setSearchHits(std::vector<TextRange> hits, int current);
    const std::vector<TextRange>& searchHits() const { return m_hits; }
    int currentSearchHit() const { return m_currentHit; }
    // The first position shown at the top of the view.
    int firstVisiblePosition() const;
    // Scrolls so that the characters are in view.
    void ensureVisible(TextRange range);

    // True while the document is still being laid out after its first screen.
    bool isLayingOut() const { return m_layOutMore.isActive() || m_keepRows.isActive(); }
    // Lays out at once what is still to be laid out after the first screen.
    void finishLayout();

    // Where the pages are, at the current zoom and scroll, in the viewport.
    QRectF pageRect(int page) const;

signals:
    void documentChanged();
    void zoomChanged(qreal zoom);  // also when it follows the window's width
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What stays in place when the zoom or the width changes: a point of a page.
    struct Anchor {
        int page = -1;
        QPointF inPage;
        int position = 0;
        QPointF inView;
    };
    Anchor anchorAt(QPointF inView) const;
    void restore(const Anchor& anchor);
    void changeZoom(qreal zoom, bool followWidth, QPointF inView);
    void layOutText();
    void layOutFirstScreen();
    void layOutSlice();
    void placePages();
    void rewrap();
    void arrange();
    void updateScrollBars();
    int pageAt(QPointF inView) const;
    int positionAt(QPointF inView) const;
    QPointF offset() const;
    void moveCursor(int operation, bool select);
    void copyToSelectionClipboard() const;

    QTextDocument* m_document = nullptr;
    std::unique_ptr<PagedDocument> m_paged;
    Layout m_layout = Layout::Pages;
    qreal m_zoom = 1;
    qreal m_announcedZoom = 1;
    bool m_followWidth = true;
    qreal m_laidOutWidth = -1;
    std::vector<QRectF> m_pageRects;  // in content pixels, unscrolled
    QSizeF m_contentSize;
    int m_anchor = 0;
    int m_position = 0;
    bool m_selecting = false;
    int m_wheelDelta = 0;
    std::vector<TextRange> m_hits;
    int m_currentHit = -1;
    QTimer m_rewrap;  // lines as wide as the window follow the zoom once its steps stop
    QTimer m_layOutMore;  // the pages after the first screen, a slice at a time
    QTimer m_keepRows;    // rows kept whole, once the whole text is laid out
};

}  // namespace velmora
