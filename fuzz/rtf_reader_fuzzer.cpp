// libFuzzer target: reads any bytes into a recording sink, replays the
// recording into a sink that checks the event structure, and aborts on any
// structural fault (a table row outside a table, a cell past its row, ...),
// and on any token the lexer cuts otherwise than its rules read plainly.
#include "event_tape.h"
#include "plain_text_sink.h"
#include "reference_lexer.h"
#include "rtf_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora::rtf;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "event structure fault: %s\n", what);
    std::abort();
}

class CheckingSink final : public DocumentSink {
public:
    void OnText(std::u16string_view text, const CharFormat& format) override {
        CheckContentPlace();
        if (text.empty()) Fault("empty text run");
        for (const char16_t c : text)
            if (c < 0x20 && c != '\t') Fault("control character in text");
        CheckFormat(format);
    }
    void OnTab(const CharFormat& format) override { CheckFormat(format); }
    void OnLineBreak(const CharFormat& format) override { CheckFormat(format); }
    void OnParagraphEnd(const ParagraphFormat& format) override {
        CheckContentPlace();
        if (format.tabs.count > kMaxTabStops) Fault("too many tab stops");
        if (m_inTable.size() > 0 && m_inTable.back() != Where::Cell) Fault("paragraph outside a cell");
    }
    void OnPageBreak() override { CheckContentPlace(); }
    void OnSectionBreak() override {
        if (!m_inTable.empty()) Fault("section break inside a table");
        m_sectionOpen = false;
    }
    void OnSectionBegin(const SectionFormat& s) override {
        if (!m_inTable.empty()) Fault("section begins inside a table");
        if (m_sectionOpen) Fault("section begins twice");
        if (s.paperWidth <= 0 || s.paperHeight <= 0 || s.marginLeft < 0 || s.marginRight < 0 || s.marginTop < 0 ||
            s.marginBottom < 0)
            Fault("page size or margins out of range");
        m_sectionOpen = true;
    }
    void OnPicture(const Picture& picture) override {
        if (picture.width < 0 || picture.height < 0) Fault("negative picture size");
    }
    void OnLinkBegin(std::string_view) override {}
    void OnLinkEnd() override {}
    void OnTableBegin(const TableInfo& table) override {
        CheckContentPlace();
        if (!m_inTable.empty() && m_inTable.back() != Where::Cell) Fault("table outside a cell");
        if (table.columnEdges.size() < 2) Fault("table without columns");
        for (std::size_t i = 1; i < table.columnEdges.size(); ++i)
            if (table.columnEdges[i] <= table.columnEdges[i - 1]) Fault("column edges not increasing");
        if (table.rowCount < 1) Fault("table without rows");
        if (table.nestingLevel != static_cast<int>(m_tables.size()) + 1) Fault("wrong nesting level");
        m_tables.push_back({static_cast<int>(table.columnEdges.size()) - 1, table.rowCount, 0, {}});
        m_inTable.push_back(Where::Table);
    }
    void OnRowBegin(const RowInfo& row) override {
        if (m_inTable.empty() || m_inTable.back() != Where::Table) Fault("row outside a table");
        Table& t = m_tables.back();
        if (t.rowsSeen >= t.rowCount) Fault("more rows than announced");
        for (const CellInfo& c : row.cells) {
            if (c.column < 0 || c.columnSpan < 1 || c.column + c.columnSpan > t.columns) Fault("cell outside the grid");
            if (c.rowSpan < 1 || t.rowsSeen + c.rowSpan > t.rowCount) Fault("row span outside the table");
        }
        t.cellCount = row.cells.size();
        ++t.rowsSeen;
        m_inTable.push_back(Where::Row);
    }
    void OnCellBegin(int index) override {
        if (m_inTable.empty() || m_inTable.back() != Where::Row) Fault("cell outside a row");
        if (index < 0 || static_cast<std::size_t>(index) >= m_tables.back().cellCount) Fault("cell index past its row");
        m_inTable.push_back(Where::Cell);
    }
    void OnCellEnd() override { Pop(Where::Cell, "cell end without cell"); }
    void OnRowEnd() override { Pop(Where::Row, "row end without row"); }
    void OnTableEnd() override {
        Pop(Where::Table, "table end without table");
        if (m_tables.back().rowsSeen != m_tables.back().rowCount) Fault("fewer rows than announced");
        m_tables.pop_back();
    }
    bool WantsSideText() const override { return true; }
    void OnSideTextBegin(SideText kind) override {
        if (!m_inTable.empty()) Fault("side text begins inside a table");
        if (!m_sectionOpen) Fault("side text outside a section");
        if (kind > SideText::Footnote) Fault("unknown side text");
        if (++m_sideDepth > 2) Fault("side text nested too deep");
    }
    void OnSideTextEnd() override {
        if (!m_inTable.empty()) Fault("side text ends inside a table");
        if (--m_sideDepth < 0) Fault("side text end without its beginning");
    }
    void OnDocumentEnd() override {
        if (m_sideDepth != 0) Fault("document ends in side text");
        if (!m_inTable.empty()) Fault("document ends inside a table");
        if (!m_sectionOpen) Fault("document without a section");
    }

private:
    enum class Where { Table, Row, Cell };
    struct Table {
        int columns;
        int rowCount;
        int rowsSeen;
        std::size_t cellCount;
    };
    std::vector<Where> m_inTable;
    std::vector<Table> m_tables;
    bool m_sectionOpen = false;
    int m_sideDepth = 0;

    // Content comes after its section's beginning.
    void CheckContentPlace() const {
        if (!m_sectionOpen) Fault("content outside a section");
    }

    void Pop(Where expected, const char* what) {
        if (m_inTable.empty() || m_inTable.back() != expected) Fault(what);
        m_inTable.pop_back();
    }
    static void CheckFormat(const CharFormat& f) {
        if (f.fontSize < 2 || f.fontSize > 3276) Fault("font size out of range");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static RtfReader reader;
    EventTape tape;
    tape.SetWantsSideText(true);
    try {
        reader.Read(input, tape);
    } catch (const NotRtfError&) {
        return 0;
    }
    CheckingSink checker;
    tape.Replay(checker);
    checker.OnDocumentEnd();
    std::string text;
    PlainTextSink plain(text);
    tape.Replay(plain);
    // The lexer's fast paths must cut the bytes exactly as its rules read plainly.
    // Their edge cases are local (word and number lengths, the end of the input),
    // so small inputs show them; large ones would only slow the search down.
    if (size <= 16384) {
        const std::string bytes(input);
        if (reference::LexerTokens(bytes) != reference::ReferenceTokens(bytes)) Fault("lexer differs from its rules");
    }
    return 0;
}
