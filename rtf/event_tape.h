// A sink that records events compactly and can play them back, whole or a range
// of them. The reader keeps the rows of an open table on tapes (a row's layout
// may follow its cells); tests, fuzzing and benchmarks use it as a recorder.
#pragma once

#include "document_sink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::rtf {

class EventTape final : public DocumentSink {
public:
    void OnText(std::u16string_view text, const CharFormat& format) override;
    void OnTab(const CharFormat& format) override;
    void OnLineBreak(const CharFormat& format) override;
    void OnParagraphEnd(const ParagraphFormat& format) override;
    void OnPageBreak() override;
    void OnSectionBreak() override;
    void OnSectionBegin(const SectionFormat& format) override;
    void OnPicture(const Picture& picture) override;
    void OnLinkBegin(std::string_view target) override;
    void OnLinkEnd() override;
    void OnTableBegin(const TableInfo& table) override;
    void OnRowBegin(const RowInfo& row) override;
    void OnCellBegin(int index) override;
    void OnCellEnd() override;
    void OnRowEnd() override;
    void OnTableEnd() override;
    bool WantsSideText() const override { return m_wantsSideText; }
    void OnSideTextBegin(SideText kind) override;
    void OnSideTextEnd() override;
    // Whether side text is recorded too (for a whole document's recording).
    void SetWantsSideText(bool wants) { m_wantsSideText = wants; }

    // Number of recorded events; positions for Replay are counted in events.
    std::size_t EventCount() const { return m_events.size(); }
    bool Empty() const { return m_events.empty(); }
    bool HasText() const { return !m_text.empty(); }
    // Whether the text holds anything but spaces (tabs are events of their own).
    bool HasVisibleText() const { return m_text.find_first_not_of(u" \u00a0") != std::u16string::npos; }
    void Replay(DocumentSink& sink) const { Replay(sink, 0, m_events.size()); }
    void Replay(DocumentSink& sink, std::size_t begin, std::size_t end) const;
    // Forgets the events but keeps the memory for the next recording.
    void Clear();

private:
    enum class Op : std::uint8_t {
        Text, Tab, LineBreak, ParagraphEnd, PageBreak, SectionBreak, SectionBegin, Picture, LinkBegin, LinkEnd,
        TableBegin, RowBegin, CellBegin, CellEnd, RowEnd, TableEnd, SideBegin, SideEnd,
    };
    struct Event {
        Op op;
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::uint32_t c = 0;
    };
    struct RowRecord {
        std::uint32_t firstCell;
        std::uint32_t cellCount;
        std::int32_t height;
        bool header;
    };
    struct TableRecord {
        std::uint32_t firstEdge;
        std::uint32_t edgeCount;
        std::int32_t rowCount;
        std::int32_t nestingLevel;
        Alignment alignment;
    };

    std::uint32_t CharFormatIndex(const CharFormat& format);
    std::uint32_t ParagraphFormatIndex(const ParagraphFormat& format);

    // Recently stored formats by a cheap hash, so that formats alternating in a
    // table are stored once rather than once per paragraph.
    static constexpr std::size_t kFormatCacheSize = 64;  // as EventTapeCacheSize in the .cpp
    std::uint32_t m_charCache[kFormatCacheSize] = {};       // index + 1; 0: empty
    std::uint32_t m_paragraphCache[kFormatCacheSize] = {};

    std::vector<Event> m_events;
    std::u16string m_text;
    std::string m_strings;
    std::vector<CharFormat> m_charFormats;
    std::vector<ParagraphFormat> m_paragraphFormats;
    std::vector<Picture> m_pictures;
    std::vector<SectionFormat> m_sections;
    std::vector<CellInfo> m_cells;
    std::vector<RowRecord> m_rows;
    std::vector<TableRecord> m_tables;
    std::vector<std::int32_t> m_edges;
    bool m_wantsSideText = false;
};

}  // namespace velmora::rtf
