// The commits of the superstructure screen's overlay text editors,
// GUI-free: the checks of a typed value, the text a cell then shows, and
// the cell an Enter commit moves on to.
//
//   Txt_gm100  GridofJijyu    self-weight ranges: upper bound (m), weight (kN/m2)
//   Txt_gm200  GridofHoroLen  girder lengths L1 .. P3 (columns 4 to 8)
//   Txt_gm220  GridofBlock(i) member model: rigid zones and member lengths
//   Txt_gm300  GridofGLength  cap-beam heights h (m)
#pragma once

#include "main/screens/core/binding.h"

#include <string>
#include <string_view>

inline constexpr const char* kNotFromTopMessage = "上から詰めて入力して下さい";
inline constexpr const char* kNotAscendingMessage = "範囲上限が昇順になるようにデータを入力して下さい";
inline constexpr const char* kBeyondWidthMessage = "ブロック幅以上の値は入力しないで下さい";
inline constexpr const char* kBeyondLengthMessage = "ブロック延長以上の値は入力しないで下さい";
inline constexpr const char* kNegativeWeightMessage = "自重は0．000以上の値を入力して下さい";

/// Rows of GridofJijyu at most, the heading row included: the self-weight
/// table holds 49 ranges beside its closing entry.
inline constexpr int kJijyuGridRowsMax = 50;

/// Why a self-weight range was refused by the row checks.
enum class JijyuRowRefusal {
    None,
    NotFromTop,    // the row above has no upper bound: the editor closes
    NotAscending,  // the upper bound lies below the one above
    BeyondExtent,  // the upper bound reaches the block's extent
};

/// The row checks of a self-weight cell (row, col) holding `text`, in their
/// order: from row 2 the row above must have its upper bound (`aboveUpper`,
/// column 1 of row - 1); in column 1 an upper bound not below the one above
/// (an equal one passes) and below the block's `extent` (an empty text
/// counts as 0 there; row 1 only once the extent is typed).
JijyuRowRefusal Check_JijyuRow(int row, int col, std::string_view text, std::string_view aboveUpper, double extent);

/// The message of a row refusal; the extent is the block width when the
/// study runs perpendicular to the face line (curDirNo 1), else its length.
std::string JijyuRowMessage(JijyuRowRefusal refusal, int16_t curDirNo);

/// Text not empty and not numeric: refused by every Enter commit that
/// checks. With the cell's `pattern`, a number with more decimals than it
/// shows is refused too, unless it is the value `held` by the cell.
bool NotANumber(std::string_view text, std::string_view pattern = {}, std::string_view held = {});

/// Empty, not numeric or below 0: refused by the girder-length and
/// cap-beam editors (on Enter and on leaving).
bool NotANonNegativeNumber(std::string_view text, std::string_view pattern = {}, std::string_view held = {});

/// Not empty, and not numeric or below 0: refused by the self-weight
/// editor when it is left.
bool NotAnEmptyOrNonNegativeNumber(std::string_view text, std::string_view pattern = {}, std::string_view held = {});

/// An emptied bound (column 1) ends the self-weight ranges read back, so
/// the range goes: refused while its weight is neither empty nor 0.
bool JijyuBoundEmptyingDropsWeight(int col, std::string_view text, std::string_view weight);

/// What a cell shows after a commit: "" for an empty text, else the value
/// of the text in `pattern`.
std::string CommittedCellText(std::string_view text, std::string_view pattern);

/// The cell after an Enter in the self-weight grid of `rows` rows: column 1
/// goes on to column 2 of its row; column 2 to column 1 of the next row.
/// Reaching the row count adds a row (`grows`), except at the grid's bound
/// of 50 rows, where it goes back to row 1.
struct NextJijyuCell {
    GridCell cell;
    bool grows = false;
};
NextJijyuCell Next_JijyuCell(GridCell cell, int rows);

/// Girder lengths: the next column; past the last one column 4 (L1) of the
/// next row; past the last row row 1.
GridCell Next_HoroLenCell(GridCell cell, int rows, int cols);

/// Member model: the next column; past the last one column 1 of the next
/// row; past the last row row 1.
GridCell Next_BlockCell(GridCell cell, int rows, int cols);

/// Cap-beam heights: the next row in the same column; past the last row row 1.
GridCell Next_GLengthCell(GridCell cell, int rows);
