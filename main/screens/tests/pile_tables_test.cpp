/*
 * Checks, without a window, the texts of the pile selector lists, what choosing a list row does to
 * the pair of pile slots, and how the pile table is addressed and compared with its saved copy.
 * The choice is tested at two levels: ChoosePile returns a decision, while Choose_ShownPile
 * changes the caller's slots and runs two callbacks, one to read the screen back and one to show
 * the chosen pile. Both run on a layout of 2 parallel and 3 perpendicular rows, which decides
 * whether a slot in the case tables is valid or stale.
 */
#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/pile_tables.h"

#include <gtest/gtest.h>

namespace pile_tables_test {

TEST(PileSelector, ItemsCarryTheRowInCharactersNineToTwelve)
{
    const std::vector<std::string> items = PileSelectorItems(kPerpPilePrefix, 12);
    ASSERT_EQ(items.size(), 12u);
    // The direction's six characters, a blank and 杭 take places 1 to 8, so the number is
    // right-aligned in 9 to 12: three blanks and 1, or two blanks and 12.
    EXPECT_EQ(items[0], "法線直角方向 杭   1 列目");
    EXPECT_EQ(items[11], "法線直角方向 杭  12 列目");
    EXPECT_EQ(SelectorRowNumber(items[11], kPileItemNumberAt), 12);
    EXPECT_EQ(PileSelectorItems(kParaPilePrefix, 2)[1], "法線平行方向 杭   2 列目");
}

struct ChoiceCase {
    PileSelection now;
    bool perpList;
    int16_t row;
    bool readBack;
    PileSelection next;
    const char* why;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.why; }
class ChoosePileTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoosePileTest, ReadsBackOnlyAPileInsideTheTable)
{
    const ChoiceCase& c = GetParam();
    const PileChoice choice = ChoosePile(c.now, {2, 3}, c.perpList, c.row);  // 2 parallel, 3 perpendicular rows
    EXPECT_EQ(choice.readBack, c.readBack) << c.why;
    EXPECT_EQ(choice.next.para, c.next.para) << c.why;
    EXPECT_EQ(choice.next.perp, c.next.perp) << c.why;
}

// The fourth case traced: parallel slot 7 exceeds the 2 rows, so nothing is read back and it falls
// to 1, while the perpendicular slot takes the chosen row 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosePileTest,
    testing::Values(
        ChoiceCase{{1, 2}, true, 3, true, {1, 3}, "a pile inside the table is read back, the list's slot moves"},
        ChoiceCase{{2, 3}, false, 1, true, {1, 3}, "the parallel list moves the parallel slot"},
        ChoiceCase{
            {0, 0}, true, 1, false, {1, 1}, "after Open no pile is shown: nothing is read back, slot 0 becomes 1"},
        ChoiceCase{{7, 2}, true, 2, false, {1, 2}, "a slot left from a larger project is reset, not read into"},
        ChoiceCase{{1, 5}, false, 2, false, {2, 1}, "a perpendicular row that no longer exists: reset to 1"}));

struct ShownPileCase {
    PileSelection now;
    bool perpList;
    int16_t row;
    bool readBack;  // the screen read back into the pile shown so far
    bool filled;    // the chosen pile shown
    PileSelection next;
    const char* why;
};
void PrintTo(const ShownPileCase& c, std::ostream* os) { *os << c.why; }
class ChooseShownPileTest : public testing::TestWithParam<ShownPileCase> {};

TEST_P(ChooseShownPileTest, ReadsBackThePileShownAndShowsTheChosenOne)
{
    const ShownPileCase& c = GetParam();
    // The slots are changed in place, so the call gets copies and the case keeps its input.
    int16_t para = c.now.para, perp = c.now.perp;
    bool readBack = false, filled = false;
    Choose_ShownPile(
        para, perp, {2, 3}, c.perpList, c.row, [&] { readBack = true; }, [&] { filled = true; });
    EXPECT_EQ(readBack, c.readBack) << c.why;
    EXPECT_EQ(filled, c.filled) << c.why;
    EXPECT_EQ(para, c.next.para) << c.why;
    EXPECT_EQ(perp, c.next.perp) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseShownPileTest,
    testing::Values(
        ShownPileCase{{1, 2}, true, 3, true, true, {1, 3}, "another row: read back, then the new pile shown"},
        ShownPileCase{
            {1, 2}, true, 2, true, true, {1, 2}, "the pile shown chosen again (a list refilled): shown again"},
        ShownPileCase{{0, 0}, true, 2, false, true, {1, 2}, "after Open: nothing read back, the pile shown"},
        ShownPileCase{{7, 2}, true, 2, false, true, {1, 2}, "a stale slot beside: reset, nothing read into it"}));

TEST(PileTable, ASlotOutsideTheTableAddressesNoPile)
{
    KuiTableType table;
    Resize_KuiTable(table, 2, 3);
    EXPECT_NE(PileAt(table, 2, 3), nullptr);
    EXPECT_EQ(PileAt(table, 0, 1), nullptr) << "row 0 holds representative records, not a pile";
    EXPECT_EQ(PileAt(table, 1, 4), nullptr);
    EXPECT_EQ(PileAt(table, 3, 1), nullptr);
}

TEST(PileTable, DimensionsDifferInAnyStoredFieldButTheGradeText)
{
    Project prj;
    prj.KuiCount = {2, 2};
    Resize_KuiTable(prj.KuiTable, 2, 2);
    // Table and counts start equal to their saved copies, so a difference found below comes from
    // the edit made just before it.
    prj.KuiTableSaved = prj.KuiTable;
    prj.SavedKuiCountPara = 2;
    prj.SavedKuiCountPerp = 2;
    prj.KuiTable[2][2].KuiDim.SteelGrade[0] = "SKK400";
    EXPECT_FALSE(KuiDimDiffers(prj)) << "no file keeps the grade text";
    prj.KuiTable[2][2].KuiDim.Curvature[2] = 1.5;
    EXPECT_TRUE(KuiDimDiffers(prj)) << "an M-φ point is an edit the save prompt must guard";
    // The curvature edit still stands, so the false result comes from the count 3 against 2 alone.
    prj.SavedKuiCountPerp = 3;
    EXPECT_FALSE(KuiDimDiffers(prj)) << "another pile-row count: no pile is compared";
}

}  // namespace pile_tables_test
