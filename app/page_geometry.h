// The paper of each section of a built document: size and margins, in pixels at
// the 96 dpi the view lays text out for.
#pragma once

#include <QMarginsF>
#include <QSizeF>

#include <vector>

class QTextDocument;

namespace velmora {

struct PageGeometry {
    QSizeF paper{794, 1123};            // A4 portrait
    QMarginsF margins{113, 76, 57, 76};  // left 30 mm, top and bottom 20 mm, right 15 mm

    bool landscape() const { return paper.width() > paper.height(); }
    qreal textWidth() const { return paper.width() - margins.left() - margins.right(); }
    bool operator==(const PageGeometry&) const = default;
};

// A section of the document: the characters [begin, end) and their paper.
struct DocumentSection {
    int begin = 0;
    int end = 0;
    PageGeometry geometry;
};

// The document's sections in order, covering all of it; one section on the
// default paper when the document records none.
std::vector<DocumentSection> SectionsOf(const QTextDocument& document);

}  // namespace velmora
