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
    // Paper from one inch to 22 inches a side, as word processors allow; other
    // sizes are broken files.
    const auto side = [&](std::int32_t twips) { return std::clamp(px(twips), 96.0, 22 * 96.0); };
    page.paper = QSizeF(side(format.paperWidth), side(format.paperHeight));
    // Landscape paper given by its portrait size is turned; a wide paper without
    // the landscape mark is landscape all the same.
    if (format.landscape && page.paper.width() < page.paper.height()) page.paper.transpose();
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
