#include "main/screens/core/stored_rows.h"

namespace {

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
    const int lastRow = grid.Rows() - 1;
    int stored = 0;
    while (stored < lastRow && stored < rule.maxRows && complete(stored + 1)) ++stored;
    return stored;
}

std::optional<DroppedRow> FirstDroppedRow(const GridText& grid, const StoredRowsRule& rule)
{
    const int lastRow = grid.Rows() - 1;
    const int stored = StoredRowCount(grid, rule);
    int lastHeld = 0;
    for (int r = lastRow; r > stored; --r)
        if (rule.holdsValue(grid, r)) {
            lastHeld = r;
            break;
        }
    if (lastHeld == 0) return std::nullopt;

    const int row = stored + 1;
    const std::string at = std::string(rule.gridName) + " " + std::to_string(row) + " 行目：";
    for (const NeededCell& cell : rule.needed)
        if (Lacks(grid, row, cell))
            return DroppedRow{
                row, cell.col, at + cell.name + (cell.chosen ? " を選択して下さい" : " を入力して下さい")};
    // A complete row past what the store holds.
    return DroppedRow{row, rule.needed.front().col, at + "これ以上の行は入力できません"};
}
