#include "table_assembler.h"

#include "reader_limits.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace velmora::rtf {

namespace {

constexpr std::int32_t kDefaultCellWidth = 1440;  // twips: cells beyond the last \cellx
constexpr std::int32_t kEdgeTolerance = 20;       // twips: 1 1/3 pixels

std::uint32_t Size32(std::size_t size) { return static_cast<std::uint32_t>(size); }

std::uint64_t CellKey(std::size_t row, std::size_t cell) { return (std::uint64_t{Size32(row)} << 32) | Size32(cell); }

}  // namespace

// The table's column boundaries, and which boundary each edge of a row is.
struct TableAssembler::Grid {
    std::vector<std::int32_t> raw;        // every edge of every row, sorted, once each
    std::vector<std::int32_t> clusterOf;  // for each raw edge: its column boundary
    std::vector<std::int32_t> columns;    // the column boundaries, left to right

    std::int32_t ColumnOf(std::int32_t edge) const {
        return clusterOf[static_cast<std::size_t>(std::lower_bound(raw.begin(), raw.end(), edge) - raw.begin())];
    }
};

void TableAssembler::EndCell() {
    const auto end = Size32(m_tape.EventCount());
    m_cells.push_back({m_cellStart, end});
    m_cellStart = end;
}

void TableAssembler::EndRow(const RowDef& def) {
    const auto end = Size32(m_tape.EventCount());
    if (end > m_cellStart) {
        m_cells.push_back({m_cellStart, end});
        m_cellStart = end;
    }
    const std::size_t count = m_cells.size() - m_rowFirstCell;
    if (count == 0) return;
    if (m_defs.empty() || !(m_defs.back() == def)) m_defs.push_back(def);
    m_rows.push_back({Size32(m_defs.size() - 1), m_rowFirstCell, Size32(count)});
    m_rowFirstCell = Size32(m_cells.size());
}

// A row's cell edges, made strictly increasing; cells beyond the last \cellx
// get a default width.
void TableAssembler::RowEdges(const Row& row, std::vector<std::int32_t>& edges) const {
    const RowDef& def = m_defs[row.def];
    const std::size_t count = std::max<std::size_t>(row.cellCount, def.cells.size());
    edges.clear();
    std::int32_t left = ClampLength(def.left);
    edges.push_back(left);
    for (std::size_t c = 0; c < count; ++c) {
        std::int32_t right = c < def.cells.size() ? def.cells[c].right : left + kDefaultCellWidth;
        if (right <= left) right = left + (c < def.cells.size() ? 1 : kDefaultCellWidth);
        edges.push_back(right);
        left = right;
    }
}

// Word often puts the "same" edge a few twips apart in different rows: edges
// closer than a pixel or so are one column boundary, except the two edges of
// a cell that narrow itself.
TableAssembler::Grid TableAssembler::ColumnGrid() {
    Grid grid;
    std::vector<std::int32_t> previous;
    std::vector<std::pair<std::int32_t, std::int32_t>> narrowCells;  // right edge, left edge
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        RowEdges(m_rows[r], m_edges);
        // Rows mostly repeat the row before: their edges add nothing.
        if (r > 0 && m_edges == previous) continue;
        grid.raw.insert(grid.raw.end(), m_edges.begin(), m_edges.end());
        for (std::size_t c = 0; c + 1 < m_edges.size(); ++c)
            if (m_edges[c + 1] - m_edges[c] <= kEdgeTolerance) narrowCells.emplace_back(m_edges[c + 1], m_edges[c]);
        previous.swap(m_edges);
    }
    std::sort(grid.raw.begin(), grid.raw.end());
    grid.raw.erase(std::unique(grid.raw.begin(), grid.raw.end()), grid.raw.end());
    std::sort(narrowCells.begin(), narrowCells.end());
    grid.clusterOf.resize(grid.raw.size());
    std::size_t clusterStart = 0;
    for (std::size_t i = 0; i < grid.raw.size(); ++i) {
        const std::int32_t edge = grid.raw[i];
        bool join = !grid.columns.empty() && edge - grid.columns.back() <= kEdgeTolerance;
        if (join) {
            // A narrow cell ending here that starts within the cluster keeps its edge apart.
            const auto after = std::upper_bound(narrowCells.begin(), narrowCells.end(),
                                                std::pair{edge, std::numeric_limits<std::int32_t>::max()});
            if (after != narrowCells.begin() && std::prev(after)->first == edge &&
                std::prev(after)->second >= grid.raw[clusterStart])
                join = false;
        }
        if (!join) {
            grid.columns.push_back(edge);
            clusterStart = i;
        }
        grid.clusterOf[i] = static_cast<std::int32_t>(grid.columns.size() - 1);
    }
    return grid;
}

// Row r's cells into m_rowCells: their grid place, borders, padding and
// merges. `masters` holds the cells above that vertical merges continue;
// counting, the spans of the cells that start such merges are recorded,
// otherwise they are given.
void TableAssembler::RowCells(std::size_t r, const Grid& grid, std::vector<Master>& masters,
                              std::vector<Master>& next, bool countSpans) {
    const Row& row = m_rows[r];
    const RowDef& def = m_defs[row.def];
    RowEdges(row, m_edges);
    m_rowCells.resize(m_edges.size() - 1);  // every field is set below
    std::int32_t horizontalMaster = -1;
    std::fill(next.begin(), next.end(), Master{});
    const std::int32_t gap = std::min(ClampPositive(def.gap), kMaxPadding);
    for (std::size_t c = 0; c < m_rowCells.size(); ++c) {
        static const CellDef kUndefined;
        const CellDef& cellDef = c < def.cells.size() ? def.cells[c] : kUndefined;
        CellInfo& cell = m_rowCells[c];
        cell.rowSpan = 1;
        cell.covered = false;
        cell.column = grid.ColumnOf(m_edges[c]);
        cell.columnSpan = std::max(1, grid.ColumnOf(m_edges[c + 1]) - cell.column);
        cell.rightEdge = m_edges[c + 1];
        cell.verticalAlignment = cellDef.verticalAlignment;
        cell.background = cellDef.background;
        cell.top = cellDef.top.style != BorderStyle::None ? cellDef.top : def.top;
        cell.left = cellDef.left.style != BorderStyle::None ? cellDef.left : def.left_;
        cell.bottom = cellDef.bottom.style != BorderStyle::None ? cellDef.bottom : def.bottom;
        cell.right = cellDef.right_.style != BorderStyle::None ? cellDef.right_ : def.right;
        const auto pad = [&](PaddingSide side, std::int32_t otherwise) {
            if (cellDef.padding[side] >= 0) return cellDef.padding[side];
            if (def.padding[side] >= 0) return def.padding[side];
            return static_cast<std::int16_t>(otherwise);
        };
        cell.paddingLeft = pad(kPadLeft, gap);
        cell.paddingRight = pad(kPadRight, gap);
        cell.paddingTop = pad(kPadTop, 0);
        cell.paddingBottom = pad(kPadBottom, 0);
        if (cellDef.merge && horizontalMaster >= 0) {
            CellInfo& master = m_rowCells[static_cast<std::size_t>(horizontalMaster)];
            master.columnSpan = grid.ColumnOf(m_edges[c + 1]) - master.column;
            master.rightEdge = m_edges[c + 1];
            cell.covered = true;
            continue;
        }
        horizontalMaster = cellDef.mergeFirst ? static_cast<std::int32_t>(c) : -1;
        const auto column = static_cast<std::size_t>(cell.column);
        if (cellDef.verticalMerge && masters[column].row >= 0) {
            const Master m = masters[column];
            if (countSpans) m_rowSpans[CellKey(static_cast<std::size_t>(m.row), static_cast<std::size_t>(m.cell))] =
                static_cast<std::int32_t>(r) - m.row + 1;
            cell.covered = true;
            next[column] = m;
        } else if (cellDef.verticalFirst) {
            next[column] = {static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)};
            if (!countSpans)
                if (const auto span = m_rowSpans.find(CellKey(r, c)); span != m_rowSpans.end()) cell.rowSpan = span->second;
        }
    }
    masters.swap(next);
}

void TableAssembler::Emit(DocumentSink& out, std::int32_t level) {
    if (m_rows.empty()) return;
    const Grid grid = ColumnGrid();
    std::vector<Master> masters(grid.columns.size());
    std::vector<Master> next(grid.columns.size());
    // Vertical merges first, for the spans of the cells that start them.
    m_rowSpans.clear();
    const bool merges = std::any_of(m_defs.begin(), m_defs.end(), [](const RowDef& def) {
        return std::any_of(def.cells.begin(), def.cells.end(), [](const CellDef& c) { return c.verticalMerge; });
    });
    if (merges) {
        for (std::size_t r = 0; r < m_rows.size(); ++r) RowCells(r, grid, masters, next, true);
        std::fill(masters.begin(), masters.end(), Master{});
    }

    TableInfo info;
    info.columnEdges = grid.columns;
    info.rowCount = static_cast<std::int32_t>(m_rows.size());
    info.nestingLevel = level;
    info.alignment = m_defs[m_rows.front().def].alignment;
    out.OnTableBegin(info);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        RowCells(r, grid, masters, next, false);
        const Row& row = m_rows[r];
        const RowDef& def = m_defs[row.def];
        RowInfo rowInfo;
        rowInfo.cells = m_rowCells;
        rowInfo.height = ClampLength(def.height);
        rowInfo.header = def.header;
        rowInfo.keep = def.keep;
        out.OnRowBegin(rowInfo);
        for (std::size_t c = 0; c < m_rowCells.size(); ++c) {
            out.OnCellBegin(static_cast<int>(c));
            if (c < row.cellCount) {
                const CellRange range = m_cells[row.firstCell + c];
                m_tape.Replay(out, range.begin, range.end);
            }
            out.OnCellEnd();
        }
        out.OnRowEnd();
    }
    out.OnTableEnd();
}

}  // namespace velmora::rtf
