// The rules of the load grid's text editor: what a typed value may be, where
// an Enter commit moves on, and which load counts the editor's focus clears.
#include "main/screens/core/gaibu_tables.h"
#include "main/screens/core/typed_values.h"

#include <gtest/gtest.h>

namespace load_editor_test {

using Verdict = LoadCellCheck::Verdict;

/// A load grid whose rows 1 and 2 hold positions 4 and 8 m, row 4 a load of V 0 at 11 m.
MemoryGrid TwoLoads()
{
    // Columns 0 to 6 are the load number, x, V, the crane cell, the crane state, H and M. Row 3
    // stays blank so that the cases below can type a new load into it.
    MemoryGrid grid(9, 7);
    grid.SetTextMatrix(1, 1, "4.000");
    grid.SetTextMatrix(1, 2, "120.000");
    grid.SetTextMatrix(2, 1, "8.000");
    grid.SetTextMatrix(2, 2, "150.000");
    // A V of 0 does not count as a value held by the row: emptying this x is accepted, while
    // emptying x on row 1 or 2, with V 120 and 150, is refused.
    grid.SetTextMatrix(4, 1, "11.000");
    grid.SetTextMatrix(4, 2, "0.000");
    return grid;
}

// A refused load cell says what it takes: either sign, three decimals.
constexpr const char* kLoadCellRefusal = "適切な値を入力して下さい\n-99999.999 ～ 999999.999 の範囲、小数3桁まで";

// One typed text and the cell it is meant for. What `result` is compared with depends on
// `verdict`, so a refusal case has to give the whole message, line break included.
struct CellCase {
    const char* text;
    int row, col;
    LoadDirection direction;
    bool enter;
    Verdict verdict;
    const char* result;  // the cell's text, or the refusal's message
    const char* why;
};
// GoogleTest finds this overload through the struct's namespace and prints `why` for a failing
// case; without it the parameter would appear as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.why; }
class LoadCellCheckTest : public testing::TestWithParam<CellCase> {};

// Runs the check on its own, without a screen or message box. The grid is const here, so the check
// only reports a verdict and a text; writing the cell is left to its caller.
TEST_P(LoadCellCheckTest, AcceptsOrRefusesWithItsMessage)
{
    const CellCase& c = GetParam();
    const MemoryGrid grid = TwoLoads();
    // The block: 14 m along the face line, 16 m across it.
    const LoadCellCheck check = Check_LoadCell(c.text, c.row, c.col, c.direction, 14.0, 16.0, grid, c.enter);
    EXPECT_EQ(check.verdict, c.verdict) << c.why;
    // An accepted case is judged by its formatted text, "12.500" for a typed "12.5"; a refused one
    // by its message, and its cellText is not looked at.
    EXPECT_EQ(c.verdict == Verdict::Accepted ? check.cellText : check.message, c.result) << c.why;
}

constexpr auto kPerp = LoadDirection::Perpendicular;
constexpr auto kPara = LoadDirection::Parallel;
constexpr auto kNone = LoadDirection::None;

// The limits are inclusive and follow the direction: across, 16 passes and 16.001 does not; along,
// 14.5 already exceeds the 14 m length, while 15 across is fine. The repeat test runs on column 1
// for an Enter commit and skips the row being edited: "4" on row 3 meets load 1's 4.000 and is
// refused, but "8" on row 2 meets only itself. With kNone neither limit applies, so -3 and 100
// pass.
INSTANTIATE_TEST_SUITE_P(
    Cells, LoadCellCheckTest,
    testing::Values(
        CellCase{"12.5", 3, 1, kPerp, true, Verdict::Accepted, "12.500", "a position on the block"},
        CellCase{"16", 3, 1, kPerp, true, Verdict::Accepted, "16.000", "the block's width itself passes"},
        CellCase{"16.001",
                 3,
                 1,
                 kPerp,
                 true,
                 Verdict::BeyondBlock,
                 "ブロック幅よりも大きい値は入力しないで下さい",
                 "across the face line the width is the limit"},
        CellCase{"14.5",
                 3,
                 1,
                 kPara,
                 false,
                 Verdict::BeyondBlock,
                 "ブロック長よりも大きい値は入力しないで下さい",
                 "along the face line the length is, on leaving too"},
        CellCase{"15", 3, 1, kPerp, true, Verdict::Accepted, "15.000", "the length does not limit a position across"},
        CellCase{"0", 3, 1, kPara, true, Verdict::Accepted, "0.000", "the deck's near edge itself passes"},
        CellCase{
            "-0.001",
            3,
            1,
            kPara,
            true,
            Verdict::BeyondBlock,
            "他外力画面の「x (m)」 -0.001 m が上部工の外です（0 から上部工の延長 14.000 m までの位置にして下さい）",
            "a load stands on the deck: no place before its edge"},
        CellCase{"-3", 3, 1, kNone, true, Verdict::Accepted, "-3.000", "no direction chosen, no deck to stand on"},
        CellCase{"100", 3, 1, kNone, true, Verdict::Accepted, "100.000", "no direction chosen, no block check"},
        CellCase{"", 3, 1, kPerp, true, Verdict::Accepted, "", "an empty text empties the cell"},
        CellCase{
            "", 1, 1, kPerp, false, Verdict::NotNumber, kRowHoldsValuesMessage, "emptying a load's x would drop it"},
        CellCase{"", 2, 1, kPerp, true, Verdict::NotNumber, kRowHoldsValuesMessage, "on an Enter commit too"},
        CellCase{"", 1, 2, kPerp, true, Verdict::Accepted, "", "its V may be emptied"},
        CellCase{"", 4, 1, kPerp, false, Verdict::Accepted, "", "a load of V 0 is removed by emptying its x"},
        CellCase{"abc", 3, 2, kPerp, true, Verdict::NotNumber, kLoadCellRefusal, "not a number"},
        CellCase{"1,5", 3, 5, kPerp, false, Verdict::NotNumber, kLoadCellRefusal, "a comma is no decimal point"},
        CellCase{"4",
                 3,
                 1,
                 kPerp,
                 true,
                 Verdict::Repeated,
                 "荷重作用位置は重複させないで下さい",
                 "the position of load 1 typed on row 3"},
        CellCase{"4", 3, 1, kPerp, false, Verdict::Accepted, "4.000", "leaving makes no repeat test"},
        CellCase{"8", 2, 1, kPerp, true, Verdict::Accepted, "8.000", "a load keeps its own position"},
        CellCase{"4.0001",
                 3,
                 1,
                 kPerp,
                 true,
                 Verdict::NotNumber,
                 kLoadCellRefusal,
                 "more decimals than the cell shows: refused, not rounded onto load 1's position"},
        CellCase{"4", 3, 2, kPerp, true, Verdict::Accepted, "4.000", "a V equal to a position is no repeat"},
        CellCase{"99", 3, 2, kPerp, true, Verdict::Accepted, "99.000", "V has no block limit"},
        CellCase{"-2.5", 1, 6, kPerp, true, Verdict::Accepted, "-2.500", "a moment may be negative"}));

// A cell just committed and where the cursor should go. `rows` counts the heading row, so a grid
// of 9 rows has loads 1 to 8, and a full one of 20 loads has 21.
struct NextCase {
    int row, col, rows;
    bool crane;
    int nextRow, nextCol;
    bool addRow;
    const char* why;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.why; }
class NextLoadCellTest : public testing::TestWithParam<NextCase> {};

TEST_P(NextLoadCellTest, MovesToTheNextEnteredCell)
{
    const NextCase& c = GetParam();
    const NextLoadCell next = Next_LoadCell(c.row, c.col, c.rows, c.crane);
    EXPECT_EQ(next.row, c.nextRow) << c.why;
    EXPECT_EQ(next.col, c.nextCol) << c.why;
    EXPECT_EQ(next.addRow, c.addRow) << c.why;
}

// Without a crane V ends a row; with one the path runs on through column 6. From row 8 of 9 the
// next row would be 9, past the last index 8, so a row is added and entered. From row 19 of 20 the
// added row is the 20th load's, yet the cursor returns to row 1. From row 20 of 21 it returns too,
// with nothing added.
INSTANTIATE_TEST_SUITE_P(
    Moves, NextLoadCellTest,
    testing::Values(NextCase{1, 1, 9, false, 1, 2, false, "x, then V"},
                    NextCase{1, 2, 9, false, 2, 1, false, "after V the next load's x"},
                    NextCase{1, 2, 9, true, 1, 3, false, "a crane case goes on to the crane cell"},
                    NextCase{1, 6, 9, true, 2, 1, false, "after M the next load"},
                    NextCase{8, 2, 9, false, 9, 1, true, "past the last row a row is added"},
                    NextCase{19, 2, 20, false, 1, 1, true, "the 20th row is added and the cell goes back to row 1"},
                    NextCase{20, 2, 21, false, 1, 1, false, "past the 20th load: row 1, no row added"},
                    NextCase{5, 2, 21, false, 6, 1, false, "inside a full grid"}));

TEST(FocusedLoadCase, TheCaseTheSelectorNames)
{
    EXPECT_EQ(FocusedLoadCase("地震時", true), 1);
    // The same selector text stands for two cases: this one is 9 along the face line, while the
    // entry tests reach case 3 with it across.
    EXPECT_EQ(FocusedLoadCase("クレーン設置時＋地震時", false), 9) << "parallel unless 法線直角方向 is chosen";
    // The direction is ignored here: false still gives 4, which lies among the perpendicular cases
    // 0 to 5.
    EXPECT_EQ(FocusedLoadCase("牽引時", false), 4) << "traction has one case";
    EXPECT_EQ(FocusedLoadCase("", true), 0) << "any other text";
}

}  // namespace load_editor_test
