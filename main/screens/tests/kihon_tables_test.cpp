/*
 * Pins how corrosion rows travel between a KuiFskRecord and a text grid, and how pile tables are
 * compared, listed and flagged. Several grid tests fill a MemoryGrid from TwoRows, overtype or
 * leave the cells, and read back into a record that already holds values, because the reader
 * leaves some fields as they were. Rows count from 1 in the records and in the grids, where index
 * 0 is the heading. Each test builds its own data, so none depends on another having run.
 */
#include "main/model/exampositions.h"
#include "main/screens/core/kihon_tables.h"

#include <gtest/gtest.h>

namespace kihon_tables_test {

TEST(FskSelector, ItemsCarryTheRowInCharactersThreeToSix)
{
    const std::vector<std::string> items = FskSelectorItems(12);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], " 杭   1 列目");
    EXPECT_EQ(items[11], " 杭  12 列目");
    // The second argument is the 1-based character, not byte, where the four-wide number starts: 3
    // here after a blank and 杭, 9 in the next line after the six-character direction, a blank and
    // 杭. An empty text yields 0.
    EXPECT_EQ(SelectorRowNumber(items[11], 3), 12);
    EXPECT_EQ(SelectorRowNumber("法線直角方向 杭   7 列目", 9), 7);
    EXPECT_EQ(SelectorRowNumber("", 3), 0);
}

// Row 1 has a typed level and protection; row 2 is limited at the virtual ground, yet carries a
// level of 9.0 so that a test can tell whether the reader overwrote it. FskLimitText is left
// unset, so a text found there later came from the reader.
KuiFskRecord TwoRows()
{
    KuiFskRecord fsk;
    fsk.FskCount = 2;
    fsk.FskLimitMode[1] = 0;
    fsk.FskUpper[1] = -0.5;
    fsk.FskRate[1] = 0.3;
    fsk.FskProtect[1] = 1;
    fsk.FskLimitMode[2] = 1;
    fsk.FskUpper[2] = 9.0;
    fsk.FskRate[2] = 0.03;
    return fsk;
}

TEST(FskGrid, FillShowsTheRowsAndBlanksTheRest)
{
    MemoryGrid grid(6, 5);
    // A stale number in a row past the count of 2: the blank expected at the end shows that the
    // fill clears old rows instead of merely skipping them.
    grid.SetTextMatrix(4, 0, "4");
    Fill_GridofFsk(grid, TwoRows());
    EXPECT_EQ(grid.TextMatrix(1, 1), "直接入力");
    EXPECT_EQ(grid.TextMatrix(1, 2), "-0.500");
    EXPECT_EQ(grid.TextMatrix(1, 4), "電気防食");
    EXPECT_EQ(grid.TextMatrix(2, 1), "仮想地表面");
    EXPECT_EQ(grid.TextMatrix(2, 3), "0.030");
    EXPECT_EQ(grid.TextMatrix(2, 4), "防食なし");
    EXPECT_EQ(grid.TextMatrix(4, 0), "") << "column 0 of a row past the count is blank";
}

TEST(FskGrid, ReadBackRoundTripsAndKeepsAVirtualGroundsUpperLimit)
{
    MemoryGrid grid(6, 5);
    Fill_GridofFsk(grid, TwoRows());
    grid.SetTextMatrix(2, 2, "5.000");  // typed under 仮想地表面: not read
    // The target starts as a copy holding 9.0, so a reader that took the typed 5.000 or reset the
    // field would both show.
    KuiFskRecord fsk = TwoRows();
    Read_GridofFsk(grid, fsk);
    EXPECT_EQ(fsk.FskCount, 2);
    EXPECT_EQ(fsk.FskUpper[2], 9.0);
    EXPECT_EQ(fsk.FskLimitText[2], "仮想地表面");
    EXPECT_EQ(fsk.FskRate[2], 0.03);
}

TEST(FskGrid, AnIncompleteRowEndsTheRows)
{
    MemoryGrid grid(6, 5);
    KuiFskRecord three = TwoRows();
    three.FskCount = 3;
    three.FskRate[3] = 0.1;
    Fill_GridofFsk(grid, three);
    // Row 3 is still complete, but reading stops at the first row without a rate, so the count
    // falls from 3 to 1 and not to 2.
    grid.SetTextMatrix(2, 3, "");
    KuiFskRecord fsk = three;
    Read_GridofFsk(grid, fsk);
    EXPECT_EQ(fsk.FskCount, 1);
}

// The locked upper-limit cell of a row limited at the virtual ground or the
// deck bottom stays empty in a new row: the row is stored without it, and the
// record keeps the upper limit it held (written to the file, read by none).
TEST(FskGrid, ARowLimitedAtTheGroundOrTheDeckNeedsNoUpperLimit)
{
    MemoryGrid grid(6, 5);
    const std::vector<std::vector<std::string>> rows = {{"直接入力", "-0.500", "0.300", "防食なし"},
                                                        {"仮想地表面", "", "0.050", "防食なし"},
                                                        {"上部工下端", "", "0.020", "電気防食"},
                                                        {"直接入力", "", "0.010", "防食なし"}};
    // The grid keeps row 0 and column 0 for headings, hence the shift by one into the list.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) grid.SetTextMatrix(r, c, rows[r - 1][c - 1]);
    KuiFskRecord fsk;
    fsk.FskUpper[2] = 4.0;  // left from an earlier row 2
    Read_GridofFsk(grid, fsk);
    EXPECT_EQ(fsk.FskCount, 3) << "a typed limit still needs its level";
    EXPECT_EQ(fsk.FskLimitMode[2], 1);
    EXPECT_EQ(fsk.FskUpper[2], 4.0);
    EXPECT_EQ(fsk.FskRate[2], 0.05);
    EXPECT_EQ(fsk.FskLimitMode[3], 2);
    EXPECT_EQ(fsk.FskUpper[3], 0.0);
    EXPECT_EQ(fsk.FskProtect[3], 1);
    EXPECT_FALSE(FskEmptyingDropsRows(grid, 4)) << "row 4 is not stored";
    EXPECT_TRUE(FskEmptyingDropsRows(grid, 2)) << "emptying row 2's rate drops row 3";
}

TEST(FskGrid, DeckBottomShowsAndStoresAsTheFileHoldsIt)
{
    KuiFskRecord fsk = TwoRows();
    fsk.FskLimitMode[1] = 2;
    MemoryGrid grid(6, 5);
    Fill_GridofFsk(grid, fsk);
    EXPECT_EQ(grid.TextMatrix(1, 1), "上部工下端");
    Read_GridofFsk(grid, fsk);
    EXPECT_EQ(fsk.FskLimitMode[1], 2);
    EXPECT_EQ(fsk.FskUpper[1], -0.5);
}

TEST(FskGrid, ARecordOfEightRowsKeepsThemAll)
{
    KuiFskRecord fsk;
    fsk.FskCount = 8;
    // Distinct rates make a lost, repeated or shifted row visible when the whole arrays are
    // compared.
    for (int k = 1; k <= 8; ++k) fsk.FskRate[k] = k;
    MemoryGrid grid(6, 5);
    Fill_GridofFsk(grid, fsk);
    // The grid began with five data rows; the fill must grow it to eight and the heading, or rows
    // 6 to 8 would be lost on reading back.
    EXPECT_EQ(grid.Rows(), 9);
    KuiFskRecord read;
    Read_GridofFsk(grid, read);
    EXPECT_EQ(read.FskCount, 8);
    EXPECT_EQ(read.FskRate, fsk.FskRate);
}

struct ChoiceCase {
    const char* way;
    const char* protection;
    bool holds;
    const char* why;
};

class FskChoices : public testing::TestWithParam<ChoiceCase> {};

// Level and rate stay empty in each case, so the answer rests on the two choice cells alone.
TEST_P(FskChoices, OnlyThePlainChoicesLetARowGo)
{
    MemoryGrid grid(6, 5);
    grid.SetTextMatrix(1, 1, GetParam().way);
    grid.SetTextMatrix(1, 4, GetParam().protection);
    EXPECT_EQ(FskRowHoldsChoices(grid, 1), GetParam().holds) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FskChoices,
    testing::Values(ChoiceCase{"直接入力", "防食なし", false, "mode 0, no protection: nothing lost"},
                    ChoiceCase{"仮想地表面", "防食なし", true, "the limit at the virtual ground"},
                    ChoiceCase{"上部工下端", "防食なし", true, "the limit at the deck bottom"},
                    ChoiceCase{"直接入力", "電気防食", true, "cathodic protection"},
                    ChoiceCase{"", "", false, "an empty row"}));

TEST(FskCompare, TheFirstDifferingFieldIsAChange)
{
    KuiTableType table;
    // The sizes are the highest indices, not counts: 0 and 2 make table[0][2] valid. The corrosion
    // record of a pile column sits in its row 0.
    Resize_KuiTable(table, 0, 2);
    table[0][2].KuiFsk = TwoRows();
    KuiTableType saved = table;
    EXPECT_FALSE(FskDiffers(table, saved, 2));
    table[0][2].KuiFsk.FskRate[2] = 0.04;
    EXPECT_TRUE(FskDiffers(table, saved, 2));
    // The rate goes back first, so the limit text is the only difference left.
    table[0][2].KuiFsk.FskRate[2] = 0.03;
    table[0][2].KuiFsk.FskLimitText[1] = "other";
    EXPECT_FALSE(FskDiffers(table, saved, 2)) << "the limit text is not compared";
}

TEST(SpacingCompare, ComparesTheRowsOfTheCount)
{
    std::vector<double> saved{0, 1, 2};
    // The 9 lies past the count of 2 and is ignored.
    EXPECT_FALSE(SpacingsDiffer({0, 1, 2, 9}, saved, 2));
    EXPECT_TRUE(SpacingsDiffer({0, 1, 2.5}, saved, 2));
    EXPECT_TRUE(SpacingsDiffer({0, 1, 2, 3}, saved, 3)) << "a saved copy too short reads as 0";
    // The compare lengthens the caller's saved copy: it began with 3 entries and holds 5 after
    // these calls.
    EXPECT_EQ(saved.size(), 5u);
}

// ----- Examined-frame lists

TEST(ExamFrameItems, RowsAtOnePositionShareAnEntry)
{
    Project prj;
    prj.KuiSpanPerp = {0, 1.5, 6.5, 6.5, 11.5, 13};
    prj.KuiSpanPara = {0, 1.0, 5.0, 5.0, 5.0, 6};
    // Rows 2 and 3 share 6.5 across and 5.0 along. The row numbers are right-aligned in 20
    // characters: 19 blanks before "1", 17 before "2,3".
    const auto items = ExamFrameItems(prj, {4, 4});
    const std::string blanks17(17, ' ');
    ASSERT_EQ(items[0].size(), 3u);
    EXPECT_EQ(items[0][0], "法線直角方向　杭" + std::string(19, ' ') + "1  列目");
    EXPECT_EQ(items[0][1], "法線直角方向　杭" + blanks17 + "2,3  列目");
    ASSERT_EQ(items[1].size(), 3u) << "parallel rows pair only two at a time";
    EXPECT_EQ(items[1][1], "法線平行方向　杭" + blanks17 + "2,3  列目");
    EXPECT_EQ(items[1][2], "法線平行方向　杭" + std::string(19, ' ') + "4  列目");
}

TEST(ExamFrameItems, ElevenRowsAtOnePositionAreNotPadded)
{
    Project prj;
    prj.KuiSpanPerp.assign(13, 2.0);
    // The counts go parallel first and perpendicular second, while the lists come back
    // perpendicular first, so {0, 11} fills items[0]. The eleven numbers and ten commas take 23
    // characters, more than the 20 of the field, so no blanks are added.
    const auto items = ExamFrameItems(prj, {0, 11});
    ASSERT_EQ(items[0].size(), 1u);
    EXPECT_EQ(items[0][0], "法線直角方向　杭1,2,3,4,5,6,7,8,9,10,11  列目");
    EXPECT_TRUE(items[1].empty());
}

struct BatterCase {
    int16_t pierType, beamDir, tiltDir;
    int row, column;  // the one battered record (0 for a representative), -1 for none
    double angle;
    int16_t flag;
    const char* why;
};
// GoogleTest finds this overload by the argument's type and prints the reason in place of the
// struct's raw bytes.
void PrintTo(const BatterCase& c, std::ostream* os) { *os << c.why; }
class BatterFlagTest : public testing::TestWithParam<BatterCase> {};

// Three pile rows along the face line (para) by two across it (perp).
TEST_P(BatterFlagTest, IsSetByAnyBatteredPileOfThePier)
{
    const BatterCase& c = GetParam();
    Project prj;
    prj.PierType = ToPierKind(c.pierType).value();
    prj.BeamDir = c.beamDir;
    prj.KuiTiltDir = c.tiltDir;
    prj.KuiCountPara() = 3;
    prj.KuiCountPerp() = 2;
    Resize_KuiTable(prj.KuiTable, 3, 2);
    if (c.row >= 0) prj.KuiTable[c.row][c.column].KuiDim.TiltAngle = c.angle;
    // 7 is neither result, so a flag left untouched fails the cases expecting 0 as well as those
    // expecting 1.
    prj.BatterPileFlag = 7;
    Set_BatterFlag(prj);
    EXPECT_EQ(prj.BatterPileFlag, c.flag) << c.why;
}

// The angle counts as rounded to one decimal: 0.06 becomes 0.1 and sets the flag, -0.04 becomes
// 0.0 and does not. Index 0 in either direction is no pile, so an angle of 10 there leaves the
// flag at 0.
INSTANTIATE_TEST_SUITE_P(
    Piers, BatterFlagTest,
    testing::Values(BatterCase{1, 0, 0, -1, 0, 0, 0, "RC, every pile plumb: 直杭式"},
                    BatterCase{1, 0, 0, 1, 2, 10, 1, "RC, battered in the first pile row"},
                    BatterCase{1, 0, 0, 3, 1, -15, 1, "RC, battered only in the last row, the other sign"},
                    BatterCase{0, 0, 1, 2, 1, 12, 1, "PC, beams across: a row leaning along the face line"},
                    BatterCase{0, 1, 0, 3, 2, 0.06, 1, "PC, beams along: a batter the file writes as 0.1"},
                    BatterCase{1, 0, 0, 2, 2, -0.04, 0, "a batter the file writes as 0.0 is plumb to every program"},
                    BatterCase{0, 0, 0, 2, 0, 10, 0, "a representative record of an older file is no pile"},
                    BatterCase{1, 0, 0, 0, 2, 10, 0, "nor is the corrosion row 0 of a pile column"}));

TEST(BatterFlag, ReadsOnlyThePilesTheTableHolds)
{
    Project prj;
    prj.PierType = PierKind::Rc;
    prj.KuiCountPara() = 3;
    prj.KuiCountPerp() = 2;
    // The counts promise 3 by 2 piles but the table ends at [1][1]; the scan must stop at the
    // table's own size and still find the batter there.
    Resize_KuiTable(prj.KuiTable, 1, 1);  // shorter than the counts
    prj.KuiTable[1][1].KuiDim.TiltAngle = 5;
    Set_BatterFlag(prj);
    EXPECT_EQ(prj.BatterPileFlag, 1);
    // An empty table must also clear the 1 that the call before left in the flag.
    prj.KuiTable.clear();
    Set_BatterFlag(prj);
    EXPECT_EQ(prj.BatterPileFlag, 0);
}

}  // namespace kihon_tables_test
