#include "page_geometry.h"

#include "rich_text_builder.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace velmora {

namespace {

PageGeometry GeometryOf(const rtf::SectionFormat& format) {
    const auto px = [](std::int32_t twips) { return std::max(0, twips) / 15.0; };
    PageGeometry page;
    // A page narrower than a tenth of an inch is a broken file, not a paper.
    page.paper = QSizeF(std::max(px(format.paperWidth), 96.0), std::max(px(format.paperHeight), 96.0));
    if (format.landscape != page.landscape() && page.paper.width() != page.paper.height())
        page.paper.transpose();
    page.margins = QMarginsF(px(format.marginLeft), px(format.marginTop), px(format.marginRight), px(format.marginBottom));
    // Margins that leave no room for text are narrowed to leave some.
    const qreal room = page.paper.width() / 4;
    if (page.textWidth() < room) {
        const qreal scale = (page.paper.width() - room) / std::max(1.0, page.margins.left() + page.margins.right());
        page.margins.setLeft(page.margins.left() * scale);
        page.margins.setRight(page.margins.right() * scale);
    }
    const qreal height = page.paper.height() / 4;
    if (page.paper.height() - page.margins.top() - page.margins.bottom() < height) {
        const qreal scale = (page.paper.height() - height) / std::max(1.0, page.margins.top() + page.margins.bottom());
        page.margins.setTop(page.margins.top() * scale);
        page.margins.setBottom(page.margins.bottom() * scale);
    }
    return page;
}

}  // namespace

std::vector<DocumentSection> SectionsOf(const QTextDocument& document) {
    std::vector<DocumentSection> sections;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const std::optional<rtf::SectionFormat> format = SectionFormatOf(block);
        if (!format) continue;
        DocumentSection section;
        section.geometry = GeometryOf(*format);
        if (!sections.empty()) {
            section.begin = block.position();
            // The section before ends with its break, past the empty block Qt
            // may keep after a table.
            QTextBlock last = block.previous();
            while (last.isValid() && last.text().isEmpty() && BreakKindOf(last) != BreakKind::Section &&
                   last.position() > sections.back().begin)
                last = last.previous();
            const int end = last.isValid() ? last.position() + last.length() - 1 : block.position() - 1;
            sections.back().end = std::max(sections.back().begin, end);
        }
        sections.push_back(section);
    }
    if (sections.empty()) sections.emplace_back();
    sections.back().end = document.characterCount();
    return sections;
}

}  // namespace velmora
