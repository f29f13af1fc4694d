// A built document laid out for reading: on its paper, page by page, or in one
// column as wide as the window. Sections on other paper than the first are laid
// out as documents of their own; positions count through all of them.
#pragma once

#include "page_geometry.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QRectF>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextFrame>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QMimeData;
class QPainter;
class QTextBlock;
class QTextDocument;
class QTextTable;

namespace velmora {

// Characters [begin, begin + length) in positions of the whole document.
struct TextRange {
    int begin = 0;
    int length = 0;
    int end() const { return begin + length; }
    bool operator==(const TextRange&) const = default;
};

// Characters drawn in another format: the selection, the hits of a search.
struct Highlight {
    TextRange range;
    QTextCharFormat format;
};

class PagedDocument {
public:
    enum class Flow { Pages, WindowWidth };

    // One page: page `index` of section `section`, its size in pixels at 100 %.
    struct Page {
        int section = 0;
        int index = 0;
        QSizeF size;
        int textSection = -1;           // the section of the text (as written) whose headers it shows
        bool textSectionFirst = false;  // the first page of that section
        int order = 0;                  // its place among all pages, from 0
    };

    // Shows `document`, which must outlive this object and stay unchanged.
    // Headers and footers come from `sides` (the built document whose copy
    // `document` is), or from `document` itself.
    explicit PagedDocument(QTextDocument* document, const QTextDocument* sides = nullptr);
    ~PagedDocument();
    PagedDocument(const PagedDocument&) = delete;
    PagedDocument& operator=(const PagedDocument&) = delete;

    // Lays the text out on each section's paper, or in one column `width` wide.
    // On paper, table rows to be kept whole move to the next page where they
    // would split, unless `keepRows` is false: that costs a layout more, which
    // keepRowsWhole() does when it is asked for.
    void layOut(Flow flow, qreal width = 0, bool keepRows = true);
    // Lays the text out on its pages as layOut(Flow::Pages, 0, false) does, but
    // only as far as the first `height` pixels (at 100 %): what the first screen
    // shows. pages() holds the pages laid out so far; layOutMore() does the rest.
    void layOutFirst(qreal height);
    // Lays out more of what layOutFirst() left for about `budget` (at least one
    // paragraph or table); true once all is laid out and the pages are final.
    bool layOutMore(std::chrono::microseconds budget);
    bool isComplete() const { return m_next.section < 0; }

    // Moves the rows to be kept whole after a layOut() that left them;
    // returns whether any page changed.
    bool keepRowsWhole();
    Flow flow() const { return m_flow; }
    const std::vector<Page>& pages() const { return m_pages; }

    int sectionCount() const { return static_cast<int>(m_sections.size()); }
    QTextDocument* sectionDocument(int section) const { return m_sections[section].document; }
    const PageGeometry& geometry(int section) const { return m_sections[section].geometry; }
    int sectionBase(int section) const { return m_sections[section].base; }
    // One past the last position.
    int length() const;

    // Paints a page with the painter at its top left corner in 100 % units;
    // `exposed` limits the work to that part of the page (empty: all of it).
    void paintPage(QPainter* painter, const Page& page, const std::vector<Highlight>& highlights,
                   const QRectF& exposed = {}) const;
    // The position nearest to a point of a page (100 % units from its corner).
    int hitTest(const Page& page, QPointF point) const;
    // The page showing a position (an index into pages()) and the position's
    // line there, in the page's 100 % units.
    std::pair<int, QRectF> locate(int position) const;

    QString plainText() const;
    QString text(TextRange range) const;
    // The characters as plain and rich text, for the clipboard.
    QMimeData* mimeData(TextRange range) const;
    // The word at a position.
    TextRange wordAt(int position) const;
    // The position `operation` moves to from `position` (the cursor's moves).
    int move(int position, int operation) const;

private:
    struct Section {
        QTextDocument* document = nullptr;  // the shown document, or a copy of its part owned by it
        PageGeometry geometry;
        int base = 0;
        int firstPage = 0;
        std::vector<std::pair<int, QTextBlockFormat>> breaks;  // block number, format as built
        // What keeping rows whole changed, to undo before the next layout: the
        // row `row` of `table` moved to the next page by the bottom padding of
        // the cells above it (by column, their padding as built), or, for the
        // first row, by a page break before the table.
        struct KeepFix {
            QTextTable* table = nullptr;
            int row = 0;
            bool wholeTable = false;
            std::vector<std::pair<int, qreal>> paddings;
        };
        std::vector<KeepFix> keepFixes;
        // Paragraphs moved to the next page, by block number, so that no first
        // or last line of theirs stands alone.
        std::vector<int> widowFixes;
    };
    static void ShowBreaks(const Section& section, Flow flow);
    // The pages of the first `sections` sections (all of them when negative).
    void collectPages(int sections = -1);
    void paintSide(QPainter* painter, const Page& page, bool header) const;
    QTextDocument* sideFor(const Page& page, bool header) const;
    static void KeepRowsWhole(Section& section);
    static void KeepLinesTogether(Section& section);
    static void SetBreakBefore(const QTextBlock& block, bool on);
    static void UndoKeptRows(Section& section);
    static void Undo(const Section::KeepFix& fix);
    static std::vector<qreal> PageWidths(const Section& section, int count);
    void setUp(Flow flow, qreal width, bool keepRows);
    void collectLaidPages();
    void holdLayoutSteps(bool hold);
    int sectionOf(int position) const;
    QRectF pageArea(const Page& page) const;

    // Where layOutFirst() and layOutMore() have got to: the next paragraph or
    // table of a section's top level to lay out, and how far down its section's
    // text is laid out (layout units). No section: all is laid out.
    struct Progress {
        int section = -1;
        QTextFrame::iterator child;
        qreal bottom = 0;
    };
    Progress m_next;
    // Qt's own layout goes on in steps that grow to the whole document, each
    // holding the event loop; while layOutMore() lays out in slices they wait.
    std::unique_ptr<QObject> m_stepHold;

    QTextDocument* m_document;
    std::vector<Section> m_sections;
    std::vector<Page> m_pages;
    Flow m_flow = Flow::Pages;
    qreal m_width = 0;  // of the column, when laid out as wide as the window
    // Headers and footers by section and kind, those that show page numbers,
    // and each section's settings for them.
    std::map<std::pair<int, int>, QTextDocument*> m_sides;
    std::set<const QTextDocument*> m_numberedSides;
    struct SideSettings {
        bool titlePage = false;
        bool facing = false;
        qreal headerY = 0;  // layout units
        qreal footerY = 0;
    };
    std::map<int, SideSettings> m_sideSettings;
};

}  // namespace velmora
