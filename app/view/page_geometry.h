// The paper of each section of a built document: size and margins, in pixels at
// the 96 dpi the view lays text out for.
#pragma once

#include <QMarginsF>
#include <QSizeF>

#include <vector>

class QTextDocument;

namespace velmora {

// Documents are laid out in units of 1/1200 inch, 12.5 to a pixel of the page
// at 100 %, and painted scaled down. Qt rounds a font to whole device pixels
// and each line's height up to a whole unit: at 96 dpi that makes 11 pt text
// 2 % wider and every line up to 0.75 pt taller than on paper, moving line and
// page breaks; at 1200 dpi neither moves them.
constexpr qreal kLayoutScale = 12.5;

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
