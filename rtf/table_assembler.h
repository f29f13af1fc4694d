// A table being read: its rows' definitions, and its cells' content on a tape
// (a row's definition may follow its cells), put together into the sink's
// table events once the table ends.
#pragma once

#include "document_sink.h"
#include "event_tape.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora::rtf {

// Padding sides, in the order of CellDef::padding and RowDef::padding.
enum PaddingSide : std::uint8_t { kPadLeft, kPadRight, kPadTop, kPadBottom };

// A cell as its row's definition gives it (\cellx and the words before it).
struct CellDef {
    std::int32_t right = 0;
    std::array<std::int16_t, 4> padding{-1, -1, -1, -1};  // twips; -1: the row's
    bool mergeFirst = false, merge = false, verticalFirst = false, verticalMerge = false;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    Color background;
    BorderLine top, left, bottom, right_;
    bool operator==(const CellDef&) const = default;
};

// A row's definition, from \trowd on.
struct RowDef {
    std::vector<CellDef> cells;
    CellDef pending;  // the cell whose \cellx is still to come
    std::int32_t left = 0;
    std::int32_t gap = 0;
    std::array<std::int16_t, 4> padding{-1, -1, -1, -1};  // twips; -1: \trgaph left and right, none above and below
    std::int32_t height = 0;
    bool header = false;
    bool keep = false;  // never split across pages
    Alignment alignment = Alignment::Left;
    BorderLine top, left_, bottom, right;
    bool operator==(const RowDef&) const = default;
};

class TableAssembler {
public:
    // Where the current cell's content is recorded.
    EventTape& Tape() { return m_tape; }
    // Whether the current row has content or closed cells.
    bool RowPending() const { return m_cells.size() > m_rowFirstCell || m_tape.EventCount() > m_cellStart; }
    // Closes the current cell.
    void EndCell();
    // Closes the current row with its definition; content after its last cell
    // mark becomes one more cell, so that no text is lost.
    void EndRow(const RowDef& def);
    // Reports the table, its rows closed, to `out` as a table of nesting level
    // `level`; nothing when it has no rows.
    void Emit(DocumentSink& out, std::int32_t level);

private:
    struct CellRange {
        std::uint32_t begin;
        std::uint32_t end;
    };
    // A row: its definition (rows mostly repeat the one before, which is then
    // kept once) and its cells' ranges on the tape.
    struct Row {
        std::uint32_t def;
        std::uint32_t firstCell;
        std::uint32_t cellCount;
    };
    // The cells above that vertical merges continue, by grid column.
    struct Master {
        std::int32_t row = -1;
        std::int32_t cell = -1;
    };
    struct Grid;

    void RowEdges(const Row& row, std::vector<std::int32_t>& edges) const;
    Grid ColumnGrid();
    void RowCells(std::size_t r, const Grid& grid, std::vector<Master>& masters, std::vector<Master>& next,
                  bool countSpans);

    EventTape m_tape;
    std::uint32_t m_cellStart = 0;     // where the current cell's content begins on the tape
    std::uint32_t m_rowFirstCell = 0;  // the current row's first cell in m_cells
    std::vector<CellRange> m_cells;    // of all rows
    std::vector<Row> m_rows;
    std::vector<RowDef> m_defs;
    // Emission scratch: a row's edges and cells, and the row spans of the
    // cells that start a vertical merge, by row and cell.
    std::vector<std::int32_t> m_edges;
    std::vector<CellInfo> m_rowCells;
    std::unordered_map<std::uint64_t, std::int32_t> m_rowSpans;
};

}  // namespace velmora::rtf
