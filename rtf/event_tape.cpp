#include "event_tape.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace velmora::rtf {

namespace {
std::uint32_t Size32(std::size_t size) { return static_cast<std::uint32_t>(size); }
constexpr std::size_t EventTapeCacheSize = 64;

std::size_t CacheSlot(const CharFormat& f) {
    const std::size_t h = reinterpret_cast<std::uintptr_t>(f.fontName.data()) ^ (static_cast<std::size_t>(f.fontSize) << 3) ^
                          (f.bold ? 0x11 : 0) ^ (f.italic ? 0x22 : 0) ^ (static_cast<std::size_t>(f.underline) << 5) ^
                          (static_cast<std::size_t>(f.color.red) << 7) ^ (f.listMarker ? 0x400 : 0);
    return (h ^ (h >> 7) ^ (h >> 13)) % EventTapeCacheSize;
}

std::size_t CacheSlot(const ParagraphFormat& p) {
    const auto h = static_cast<std::size_t>(p.leftIndent) * 31 + static_cast<std::size_t>(p.firstLineIndent) * 7 +
                   static_cast<std::size_t>(p.spaceAfter) * 3 + static_cast<std::size_t>(p.spaceBefore) +
                   static_cast<std::size_t>(p.alignment) * 101 + p.tabs.count * 13 + static_cast<std::size_t>(p.lineSpacing);
    return (h ^ (h >> 7)) % EventTapeCacheSize;
}

}  // namespace

std::uint32_t EventTape::CharFormatIndex(const CharFormat& format) {
    if (!m_charFormats.empty() && m_charFormats.back() == format) return Size32(m_charFormats.size() - 1);
    std::uint32_t& slot = m_charCache[CacheSlot(format)];
    if (slot != 0 && m_charFormats[slot - 1] == format) return slot - 1;
    m_charFormats.push_back(format);
    slot = Size32(m_charFormats.size());
    return slot - 1;
}

std::uint32_t EventTape::ParagraphFormatIndex(const ParagraphFormat& format) {
    if (!m_paragraphFormats.empty() && m_paragraphFormats.back() == format) return Size32(m_paragraphFormats.size() - 1);
    std::uint32_t& slot = m_paragraphCache[CacheSlot(format)];
    if (slot != 0 && m_paragraphFormats[slot - 1] == format) return slot - 1;
    m_paragraphFormats.push_back(format);
    slot = Size32(m_paragraphFormats.size());
    return slot - 1;
}

void EventTape::OnText(std::u16string_view text, const CharFormat& format) {
    const std::uint32_t formatIndex = CharFormatIndex(format);
    m_events.push_back({Op::Text, Size32(m_text.size()), Size32(text.size()), formatIndex});
    m_text.append(text);
}

void EventTape::OnTab(const CharFormat& format) { m_events.push_back({Op::Tab, CharFormatIndex(format)}); }

void EventTape::OnLineBreak(const CharFormat& format) {
    m_events.push_back({Op::LineBreak, CharFormatIndex(format)});
}

void EventTape::OnParagraphEnd(const ParagraphFormat& format) {
    m_events.push_back({Op::ParagraphEnd, ParagraphFormatIndex(format)});
}

void EventTape::OnPageBreak() { m_events.push_back({Op::PageBreak}); }
void EventTape::OnSectionBreak() { m_events.push_back({Op::SectionBreak}); }

void EventTape::OnSectionBegin(const SectionFormat& format) {
    m_events.push_back({Op::SectionBegin, Size32(m_sections.size())});
    m_sections.push_back(format);
}

void EventTape::OnPicture(const Picture& picture) {
    m_events.push_back({Op::Picture, Size32(m_pictures.size())});
    m_pictures.push_back(picture);
}

void EventTape::OnLinkBegin(std::string_view target) {
    m_events.push_back({Op::LinkBegin, Size32(m_strings.size()), Size32(target.size())});
    m_strings.append(target);
}

void EventTape::OnLinkEnd() { m_events.push_back({Op::LinkEnd}); }

void EventTape::OnTableBegin(const TableInfo& table) {
    m_events.push_back({Op::TableBegin, Size32(m_tables.size())});
    m_tables.push_back({Size32(m_edges.size()), Size32(table.columnEdges.size()), table.rowCount,
                        table.nestingLevel, table.alignment});
    m_edges.insert(m_edges.end(), table.columnEdges.begin(), table.columnEdges.end());
}

void EventTape::OnRowBegin(const RowInfo& row) {
    m_events.push_back({Op::RowBegin, Size32(m_rows.size())});
    // Rows mostly have the cells of the row before: those are kept once.
    if (!m_rows.empty()) {
        const RowRecord& last = m_rows.back();
        if (last.cellCount == row.cells.size() &&
            std::equal(row.cells.begin(), row.cells.end(), m_cells.begin() + last.firstCell)) {
            m_rows.push_back({last.firstCell, last.cellCount, row.height, row.header});
            return;
        }
    }
    m_rows.push_back({Size32(m_cells.size()), Size32(row.cells.size()), row.height, row.header});
    m_cells.insert(m_cells.end(), row.cells.begin(), row.cells.end());
}

void EventTape::OnCellBegin(int index) { m_events.push_back({Op::CellBegin, static_cast<std::uint32_t>(index)}); }
void EventTape::OnCellEnd() { m_events.push_back({Op::CellEnd}); }
void EventTape::OnRowEnd() { m_events.push_back({Op::RowEnd}); }
void EventTape::OnTableEnd() { m_events.push_back({Op::TableEnd}); }
void EventTape::OnSideTextBegin(SideText kind) { m_events.push_back({Op::SideBegin, static_cast<std::uint32_t>(kind)}); }
void EventTape::OnSideTextEnd() { m_events.push_back({Op::SideEnd}); }

void EventTape::Replay(DocumentSink& sink, std::size_t begin, std::size_t end) const {
    if (end > m_events.size()) end = m_events.size();
    for (std::size_t i = begin; i < end; ++i) {
        const Event& e = m_events[i];
        switch (e.op) {
        case Op::Text:
            sink.OnText(std::u16string_view(m_text).substr(e.a, e.b), m_charFormats[e.c]);
            break;
        case Op::Tab: sink.OnTab(m_charFormats[e.a]); break;
        case Op::LineBreak: sink.OnLineBreak(m_charFormats[e.a]); break;
        case Op::ParagraphEnd: sink.OnParagraphEnd(m_paragraphFormats[e.a]); break;
        case Op::PageBreak: sink.OnPageBreak(); break;
        case Op::SectionBreak: sink.OnSectionBreak(); break;
        case Op::SectionBegin: sink.OnSectionBegin(m_sections[e.a]); break;
        case Op::Picture: sink.OnPicture(m_pictures[e.a]); break;
        case Op::LinkBegin: sink.OnLinkBegin(std::string_view(m_strings).substr(e.a, e.b)); break;
        case Op::LinkEnd: sink.OnLinkEnd(); break;
        case Op::TableBegin: {
            const TableRecord& t = m_tables[e.a];
            TableInfo info;
            info.columnEdges = std::span<const std::int32_t>(m_edges.data() + t.firstEdge, t.edgeCount);
            info.rowCount = t.rowCount;
            info.nestingLevel = t.nestingLevel;
            info.alignment = t.alignment;
            sink.OnTableBegin(info);
            break;
        }
        case Op::RowBegin: {
            const RowRecord& r = m_rows[e.a];
            RowInfo info;
            info.cells = std::span<const CellInfo>(m_cells.data() + r.firstCell, r.cellCount);
            info.height = r.height;
            info.header = r.header;
            sink.OnRowBegin(info);
            break;
        }
        case Op::CellBegin: sink.OnCellBegin(static_cast<int>(e.a)); break;
        case Op::CellEnd: sink.OnCellEnd(); break;
        case Op::RowEnd: sink.OnRowEnd(); break;
        case Op::TableEnd: sink.OnTableEnd(); break;
        case Op::SideBegin: sink.OnSideTextBegin(static_cast<SideText>(e.a)); break;
        case Op::SideEnd: sink.OnSideTextEnd(); break;
        }
    }
}

void EventTape::Clear() {
    m_events.clear();
    m_text.clear();
    m_strings.clear();
    m_charFormats.clear();
    m_paragraphFormats.clear();
    m_pictures.clear();
    m_sections.clear();
    m_cells.clear();
    m_rows.clear();
    m_tables.clear();
    m_edges.clear();
    std::fill(std::begin(m_charCache), std::end(m_charCache), 0u);
    std::fill(std::begin(m_paragraphCache), std::end(m_paragraphCache), 0u);
}

}  // namespace velmora::rtf
