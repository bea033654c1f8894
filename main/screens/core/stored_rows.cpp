/*
 * A grid is stored only as far as its leading complete rows go, and the code here measures that
 * run and finds typed values beyond it. The rule passed in says which cells a row needs, how many
 * rows fit and what counts as a value. FirstDroppedRow builds on StoredRowCount, so the warning
 * and the count use the same idea of a complete row.
 */
#include "main/screens/core/stored_rows.h"

namespace {

// A cell without a neededIn condition is needed in every row.
bool Lacks(const GridText& grid, int row, const NeededCell& cell)
{
    return (!cell.neededIn || cell.neededIn(grid, row)) && grid.TextMatrix(row, cell.col).empty();
}

}  // namespace

int StoredRowCount(const GridText& grid, const StoredRowsRule& rule)
{
    auto complete = [&](int r) {
        for (const NeededCell& cell : rule.needed)
            if (Lacks(grid, r, cell)) return false;
        return true;
    };
    // Row 0 is not a data row, so the last data row is Rows() - 1.
    const int lastRow = grid.Rows() - 1;
    int stored = 0;
    while (stored < lastRow && stored < rule.maxRows && complete(stored + 1)) ++stored;
    return stored;
}

std::optional<DroppedRow> FirstDroppedRow(const GridText& grid, const StoredRowsRule& rule, std::pair<int, int> current)
{
    const int lastRow = grid.Rows() - 1;
    const int stored = StoredRowCount(grid, rule);
    int lastHeld = 0;
    // Searches upwards from the bottom, so the first hit is the last row holding a value; none
    // means nothing would be lost.
    for (int r = lastRow; r > stored; --r)
        if (rule.holdsValue(grid, r)) {
            lastHeld = r;
            break;
        }
    if (lastHeld == 0) return std::nullopt;

    const int row = stored + 1;
    const std::string at = std::string(rule.gridName) + " " + std::to_string(row) + " 行目：";
    DroppedRow dropped{row,
                       rule.needed.front().col,
                       at + "これ以上の行は入力できません",
                       0,
                       0};  // a complete row past what the store holds
    // If no needed cell is missing, the row is complete but past the rule's maximum, and the
    // preset message stays.
    for (const NeededCell& cell : rule.needed)
        if (Lacks(grid, row, cell)) {
            dropped.col = cell.col;
            dropped.message = at + cell.name + (cell.chosen ? " を選択して下さい" : " を入力して下さい");
            break;
        }
    // The focus goes back to where the value was typed, not to an empty row above it.
    dropped.focusRow = row;
    dropped.focusCol = dropped.col;
    if (rule.holdsValue(grid, row)) return dropped;
    // With 2 rows stored and a value in row 5, the message names row 3 while the focus goes to row
    // 5. The current cell is preferred when its row holds a value; otherwise the first such row
    // below is taken.
    const auto [currentRow, currentCol] = current;
    if (currentRow > row && currentRow <= lastHeld && currentCol >= 1 && currentCol < grid.Cols() &&
        rule.holdsValue(grid, currentRow)) {
        dropped.focusRow = currentRow;
        dropped.focusCol = currentCol;
        return dropped;
    }
    for (int r = row + 1; r <= lastHeld; ++r)
        if (rule.holdsValue(grid, r)) {
            dropped.focusRow = r;
            for (int c = 1; c < grid.Cols(); ++c)
                if (!grid.TextMatrix(r, c).empty()) {
                    dropped.focusCol = c;  // its first cell with a text
                    break;
                }
            break;
        }
    return dropped;
}
