// The checks and next-cell rules of the superstructure screen's editors.
#include "main/screens/core/jobuko_editing.h"
#include "main/screens/core/typed_values.h"

#include <gtest/gtest.h>

namespace jobuko_editing_test {

// One entry typed in the self-weight grid. Rows count from 1; column 1 is the upper bound of a
// range and column 2 its weight.
struct RowCase {
    int row, col;
    const char* text;
    // Text of the bound in the row above; it is empty for row 1, and an empty one below row 1
    // means that the ranges have a gap.
    const char* above;
    // Extent of the block, with 0 standing for one not typed yet.
    double extent;
    JijyuRowRefusal refusal;
    const char* why;
};
class JijyuRowTest : public testing::TestWithParam<RowCase> {};

// A bound passes when it is not below the bound above and is less than the extent. With 4.00 above
// and an extent of 10, 4 and 9.99 pass, 3 is NotAscending and 10 is BeyondExtent. Weights go
// through the gap check only: -5 in row 1 passes as a weight and is refused as a bound.
TEST_P(JijyuRowTest, RefusesInTheirOrder)
{
    const RowCase& c = GetParam();
    // One refusal comes back for each entry, so the order of the checks decides the message. A 3
    // under an empty bound is reported as NotFromTop.
    EXPECT_EQ(Check_JijyuRow(c.row, c.col, c.text, c.above, c.extent), c.refusal) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JijyuRowTest,
    testing::Values(
        RowCase{1, 1, "99", "", 10, JijyuRowRefusal::BeyondExtent, "row 1 too stays inside the block"},
        RowCase{1, 1, "10", "", 10, JijyuRowRefusal::BeyondExtent, "row 1 at the block's extent"},
        RowCase{1, 1, "9.99", "", 10, JijyuRowRefusal::None, "row 1 just inside the block"},
        RowCase{1, 1, "99", "", 0, JijyuRowRefusal::None, "row 1 before the block's extent is typed"},
        RowCase{1, 1, "-5", "", 10, JijyuRowRefusal::NotAscending, "row 1 before the deck's edge"},
        RowCase{1, 2, "-5", "", 10, JijyuRowRefusal::None, "row 1's weight is no bound"},
        RowCase{2, 2, "3", "", 10, JijyuRowRefusal::NotFromTop, "a weight below an empty range"},
        RowCase{2, 1, "3", "", 10, JijyuRowRefusal::NotFromTop, "the row above comes first, before the order"},
        RowCase{2, 1, "3", "4.00", 10, JijyuRowRefusal::NotAscending, "below the bound above"},
        RowCase{2, 1, "4", "4.00", 10, JijyuRowRefusal::None, "an equal bound passes"},
        RowCase{2, 1, "10", "4.00", 10, JijyuRowRefusal::BeyondExtent, "at the block's extent"},
        RowCase{2, 1, "9.99", "4.00", 10, JijyuRowRefusal::None, "just inside the block"},
        RowCase{2, 1, "", "4.00", 10, JijyuRowRefusal::None, "an empty bound clears the cell"},
        RowCase{
            2, 1, "", "4.00", 0, JijyuRowRefusal::BeyondExtent, "no extent typed: an empty bound is 0, not below it"},
        RowCase{3, 2, "-1", "4.00", 10, JijyuRowRefusal::None, "a weight is no bound: the row checks pass it"}));

// The second argument is the study direction: for BeyondExtent, 1 names the block's width and 2
// its length.
TEST(JijyuRowMessage, NamesTheExtentOfTheStudyDirection)
{
    EXPECT_EQ(JijyuRowMessage(JijyuRowRefusal::BeyondExtent, 1), "ブロック幅以上の値は入力しないで下さい");
    EXPECT_EQ(JijyuRowMessage(JijyuRowRefusal::BeyondExtent, 2), "ブロック延長以上の値は入力しないで下さい");
    EXPECT_EQ(JijyuRowMessage(JijyuRowRefusal::NotFromTop, 1), "上から詰めて入力して下さい");
    EXPECT_EQ(JijyuRowMessage(JijyuRowRefusal::NotAscending, 2), "範囲上限が昇順になるようにデータを入力して下さい");
    EXPECT_EQ(JijyuRowMessage(JijyuRowRefusal::None, 1), "");
}

struct TextCase {
    const char* text;
    // True means refused, one flag for each of the three checks in the order the test calls them.
    bool notANumber, notNonNegative, notEmptyOrNonNegative;
    const char* why;
};
class EditorTextTest : public testing::TestWithParam<TextCase> {};

// The checks part ways on two kinds of text only. An empty text is refused by
// NotANonNegativeNumber alone, and "-0.5" passes NotANumber alone; the remaining rows get the same
// answer from all three.
TEST_P(EditorTextTest, RefusedByTheChecksThatSaySo)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(NotANumber(c.text), c.notANumber) << c.why;
    EXPECT_EQ(NotANonNegativeNumber(c.text), c.notNonNegative) << c.why;
    EXPECT_EQ(NotAnEmptyOrNonNegativeNumber(c.text), c.notEmptyOrNonNegative) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditorTextTest,
    testing::Values(
        TextCase{"", false, true, false, "empty: clears a self-weight cell, refused by girder lengths and heights"},
        TextCase{"1.5", false, false, false, "a plain number"},
        TextCase{"0", false, false, false, "zero is not below 0"},
        TextCase{"-0.5", false, true, true, "negative: only the Enter of the self weights lets it through"},
        TextCase{"1.5m", true, true, true, "a number with letters after it"},
        TextCase{"abc", true, true, true, "no number"},
        TextCase{" 2 ", false, false, false, "blanks around a number"}));

// The pattern sets the least number of decimals, not the most: 2.5 in "#0.000" becomes 2.500,
// while 1.005 in "0.00" keeps its third decimal.
TEST(CommittedCellText, EmptyStaysEmptyElseTheValueInThePattern)
{
    EXPECT_EQ(CommittedCellText("", "0.00"), "");
    EXPECT_EQ(CommittedCellText("1.005", "0.00"), "1.005") << "a decimal the file keeps is not rounded away";
    EXPECT_EQ(CommittedCellText("abc", "#0.00"), "0.00") << "no number reads as 0";
    // The value is too small to leave a digit, so its sign has to go too.
    EXPECT_EQ(CommittedCellText("-0.0001", "0.00"), "0.00") << "never -0.00";
    EXPECT_EQ(CommittedCellText("2.5", "#0.000"), "2.500");
}

struct JijyuNextCase {
    GridCell from;
    // Counts the heading row, so 16 rows hold the ranges 1 to 15.
    int rows;
    GridCell to;
    bool grows;
    const char* why;
};
class NextJijyuCellTest : public testing::TestWithParam<JijyuNextCase> {};

TEST_P(NextJijyuCellTest, MovesAlongTheRange)
{
    const JijyuNextCase& c = GetParam();
    // When grows is true the cell returned lies in a row the grid does not have yet: from {15, 2}
    // of 16 rows the answer is row 16. The row has to be added before the cell is selected.
    const NextJijyuCell next = Next_JijyuCell(c.from, c.rows);
    EXPECT_EQ(next.cell.Row, c.to.Row) << c.why;
    EXPECT_EQ(next.cell.Col, c.to.Col) << c.why;
    EXPECT_EQ(next.grows, c.grows) << c.why;
}

// The last two rows fix the limit. With 49 rows the grid may still grow to take range 49; with 50
// rows it is full and the walk starts again at row 1.
INSTANTIATE_TEST_SUITE_P(
    Cells, NextJijyuCellTest,
    testing::Values(JijyuNextCase{{3, 1}, 16, {3, 2}, false, "the bound, then its weight"},
                    JijyuNextCase{{3, 2}, 16, {4, 1}, false, "the weight, then the next range"},
                    JijyuNextCase{{15, 2}, 16, {16, 1}, true, "past the last row the grid grows"},
                    JijyuNextCase{{48, 2}, 49, {49, 1}, true, "row 49, the last range the table holds, is added"},
                    JijyuNextCase{{49, 2}, 50, {1, 1}, false, "a full table goes back to row 1"}));

// The last two arguments are the row and column counts with the headings, so 3 and 9 mean spans 1
// and 2 and columns up to 8. The wrap lands on column 4 because columns 1 to 3 show SL and the two
// lengths worked out from it.
TEST(NextCell, GirderLengthsWrapToL1OfTheNextSpanThenToSpan1)
{
    EXPECT_EQ(Next_HoroLenCell({1, 4}, 3, 9).Col, 5);
    const GridCell wrapped = Next_HoroLenCell({1, 8}, 3, 9);
    EXPECT_EQ(wrapped.Row, 2);
    EXPECT_EQ(wrapped.Col, 4) << "L1, not the derived SL";
    const GridCell top = Next_HoroLenCell({2, 8}, 3, 9);
    EXPECT_EQ(top.Row, 1);
    EXPECT_EQ(top.Col, 4);
}

// Unlike the girder lengths, every column after the heading is visited here, so a wrap goes to
// column 1. With 8 columns the last one is 7.
TEST(NextCell, MemberModelWrapsToColumn1ThenToRow1)
{
    EXPECT_EQ(Next_BlockCell({1, 2}, 3, 8).Col, 3) << "on to the attribute column";
    const GridCell wrapped = Next_BlockCell({1, 7}, 3, 8);
    EXPECT_EQ(wrapped.Row, 2);
    EXPECT_EQ(wrapped.Col, 1);
    const GridCell top = Next_BlockCell({2, 7}, 3, 8);
    EXPECT_EQ(top.Row, 1);
    EXPECT_EQ(top.Col, 1);
}

// The grid has one input column, so Enter moves down: of 4 rows, 1 to 3 are cap beams, and row 3
// leads back to row 1.
TEST(NextCell, CapBeamHeightsGoDownThenBackToRow1)
{
    EXPECT_EQ(Next_GLengthCell({1, 1}, 4).Row, 2);
    EXPECT_EQ(Next_GLengthCell({3, 1}, 4).Row, 1);
    EXPECT_EQ(Next_GLengthCell({3, 1}, 4).Col, 1);
}

}  // namespace jobuko_editing_test
