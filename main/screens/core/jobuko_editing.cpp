/*
 * Decides what happens when a cell editor of the superstructure screen commits: checks refuse the
 * typed text, CommittedCellText gives an accepted one its display form, and the Next_ functions
 * choose the following cell. All of it works on its arguments alone, so the caller passes in the
 * neighbouring text, extent and row count and applies the result itself. Row counts include the
 * heading row 0, which makes rows - 1 the last data row.
 */
#include "main/screens/core/jobuko_editing.h"

#include "main/screens/core/controls.h"

JijyuRowRefusal Check_JijyuRow(int row, int col, std::string_view text, std::string_view aboveUpper, double extent)
{
    // Tested before the column, so a weight too is refused while the row above has no bound.
    if (row > 1 && aboveUpper.empty()) return JijyuRowRefusal::NotFromTop;
    // Row 1 too stays inside the block, once its extent is typed.
    if (col != 1 || row < 1 || (row == 1 && extent <= 0)) return JijyuRowRefusal::None;
    // With 5.00 above and an extent of 10, a typed 4 is NotAscending, 5 passes and 10 is
    // BeyondExtent.
    if (!text.empty() && ValOf(text) < ValOf(aboveUpper)) return JijyuRowRefusal::NotAscending;
    if (extent <= ValOf(text)) return JijyuRowRefusal::BeyondExtent;
    return JijyuRowRefusal::None;
}

std::string JijyuRowMessage(JijyuRowRefusal refusal, int16_t curDirNo)
{
    switch (refusal) {
    case JijyuRowRefusal::None: return {};
    case JijyuRowRefusal::NotFromTop: return kNotFromTopMessage;
    case JijyuRowRefusal::NotAscending: return kNotAscendingMessage;
    case JijyuRowRefusal::BeyondExtent: return curDirNo == 1 ? kBeyondWidthMessage : kBeyondLengthMessage;
    }
    return {};
}

namespace {

bool Rounded(std::string_view text, std::string_view pattern, std::string_view held)
{
    // An empty pattern switches the decimals check off, which leaves callers using the default
    // arguments with the numeric test alone.
    return !pattern.empty() && RoundedByPattern(text, pattern, held);
}

}  // namespace

bool NotANumber(std::string_view text, std::string_view pattern, std::string_view held)
{
    return (!text.empty() && !IsNumeric(text)) || Rounded(text, pattern, held);
}

bool NotANonNegativeNumber(std::string_view text, std::string_view pattern, std::string_view held)
{
    return !IsNumeric(text) || ValOf(text) < 0 || Rounded(text, pattern, held);
}

bool NotAnEmptyOrNonNegativeNumber(std::string_view text, std::string_view pattern, std::string_view held)
{
    return !text.empty() && NotANonNegativeNumber(text, pattern, held);
}

bool JijyuBoundEmptyingDropsWeight(int col, std::string_view text, std::string_view weight)
{
    return col == 1 && text.empty() && !weight.empty() && ValOf(weight) != 0;
}

std::string CommittedCellText(std::string_view text, std::string_view pattern)
{
    return text.empty() ? std::string() : Shown(ValOf(text), pattern);
}

NextJijyuCell Next_JijyuCell(GridCell cell, int rows)
{
    NextJijyuCell next{cell};
    if (cell.Col % 2 == 1) {
        next.cell.Col = 2;
        return next;
    }
    next.cell.Col = 1;
    next.cell.Row = static_cast<int16_t>(cell.Row + 1);
    // In a grid of 16 rows, Enter in (15, 2) gives row 16 with grows set: that row does not exist
    // until the caller adds it. With 50 rows, (49, 2) leads to (1, 1).
    if (next.cell.Row >= rows) {
        if (rows >= kJijyuGridRowsMax)
            next.cell.Row = 1;  // the table is full: back to the top
        else
            next.grows = true;
    }
    return next;
}

GridCell Next_HoroLenCell(GridCell cell, int rows, int cols)
{
    GridCell next{cell.Row, static_cast<int16_t>(cell.Col + 1)};
    if (next.Col >= cols) {
        next.Col = 4;  // L1, the first typed length
        ++next.Row;
    }
    if (next.Row >= rows) next.Row = 1;
    return next;
}

GridCell Next_BlockCell(GridCell cell, int rows, int cols)
{
    GridCell next{cell.Row, static_cast<int16_t>(cell.Col + 1)};
    if (next.Col >= cols) {
        next.Col = 1;
        ++next.Row;
    }
    if (next.Row >= rows) next.Row = 1;
    return next;
}

GridCell Next_GLengthCell(GridCell cell, int rows)
{
    GridCell next{static_cast<int16_t>(cell.Row + 1), cell.Col};
    if (next.Row >= rows) next.Row = 1;
    return next;
}
