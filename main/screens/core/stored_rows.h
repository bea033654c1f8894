// Grids whose read-back stores only the leading complete rows (corrosion,
// self weights, loads): the first row the screen shows that the store would
// drop, with the cell it lacks, so that leaving the screen is refused
// instead of losing the row.
#pragma once

#include "main/screens/core/controls.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A cell a row needs to be stored: its column, its name in the message,
/// whether it is chosen from a list (else typed), and the rows that need it
/// (every row when unset).
struct NeededCell {
    int col;
    const char* name;
    bool chosen = false;
    std::function<bool(const GridText&, int)> neededIn = {};
};

/// How a grid's read-back takes its rows.
struct StoredRowsRule {
    const char* gridName;            // the grid's name in the message ("腐食")
    std::vector<NeededCell> needed;  // cells every stored row has filled, in reading order
    int maxRows;                     // rows the store can hold
    /// Whether data row r holds something a user typed or chose.
    std::function<bool(const GridText&, int)> holdsValue;
};

/// A row the store would drop: where it is, what to say, and the cell the
/// focus goes back to.
struct DroppedRow {
    int row;
    int col;
    std::string message;  // "腐食 3 行目：指定方法 を選択して下さい"
    /// The cell the user typed into: (row, col) when the value stands in the
    /// row named; otherwise the current cell when it lies in a row below
    /// holding a value, else the first such row's first cell with a text.
    int focusRow;
    int focusCol;
};

/// The leading data rows, up to `maxRows`, whose needed cells are all filled:
/// the rows the read-back stores.
int StoredRowCount(const GridText& grid, const StoredRowsRule& rule);

/// The first data row that the read-back would not store while it, or a row
/// below it, holds a value; nothing when every row holding a value is stored.
/// The read-back takes the leading rows, up to `maxRows`, whose needed cells
/// are all filled; a row emptied entirely holds nothing.
/// `current` is the grid's current cell (row, col), where the user typed last.
std::optional<DroppedRow> FirstDroppedRow(const GridText& grid, const StoredRowsRule& rule,
                                          std::pair<int, int> current = {-1, -1});
