/*
 * Checks the copy commands for pile data, corrosion rows and external loads on tables built in
 * memory. Pile data goes either along the shown parallel row or from that row to the other
 * parallel rows; corrosion lives in the records with first index 0, and loads go to a range of
 * cases. The tests fill source and target differently, run a copy and compare with the state
 * before, so they show what must stay as well as what is taken over. Index 0 holds representative
 * records, and real piles start at 1.
 */
#include "main/screens/core/copies.h"

#include <gtest/gtest.h>

#include <ostream>

namespace copies_test {

/// A 3 x 4 layout whose every pile (p)(q) carries 100 p + 10 q in its values.
KuiTableType Numbered()
{
    KuiTableType table;
    Resize_KuiTable(table, 3, 4);
    for (int p = 0; p <= 3; ++p) {
        for (int q = 0; q <= 4; ++q) {
            KuiRecord& pile = table[p][q];
            const double seed = 100.0 * p + 10.0 * q;
            pile.KuiDim.Diameter = 800 + seed;
            pile.KuiDim.Length = seed;
            pile.KuiDim.EdgeDist[0] = seed;
            pile.KuiDim.SteelGrade[0] = "SKK" + std::to_string(static_cast<int>(seed));
            pile.KuiDriving.TipN = seed;
            // Three layers count, yet four are filled below, which leaves data above the count
            // that a copy must not touch.
            pile.KuiDoso.DosoCount = 3;
            for (int k = 1; k <= 4; ++k) {
                pile.KuiDoso.DosoTop[k] = -seed - k;
                pile.KuiDoso.NValue[k] = seed + k;
                pile.KuiDoso.BearingLayer[k] = static_cast<int16_t>(p);
            }
        }
    }
    return table;
}

constexpr std::array<int16_t, 2> k3x4 = {3, 4};

TEST(PileCopyTest, PerpendicularCopyWritesTheOtherPilesOfTheShownParallelRow)
{
    KuiTableType table = Numbered();
    const KuiTableType before = table;
    // Pile (2)(3) is shown, so (2)(1), (2)(2) and (2)(4) are the targets. Diameter and length are
    // taken over; the shown pile passes the same checks because it keeps its own values.
    Copy_PileGroup(table, PileGroup::Dimensions, CopyWay::Perpendicular, 2, 3, k3x4);
    for (int p = 0; p <= 3; ++p) {
        for (int q = 0; q <= 4; ++q) {
            const KuiDimRecord& d = table[p][q].KuiDim;
            if (p == 2 && q >= 1) {
                EXPECT_EQ(d.Diameter, before[2][3].KuiDim.Diameter) << p << "," << q;
                EXPECT_EQ(d.Length, before[2][3].KuiDim.Length);
                EXPECT_EQ(d.EdgeDist, before[p][q].KuiDim.EdgeDist) << "edge distances are not copied";
                EXPECT_EQ(d.SteelGrade, before[p][q].KuiDim.SteelGrade) << "nor the grade texts";
            } else {
                EXPECT_EQ(d, before[p][q].KuiDim) << "pile " << p << "," << q << " is not in the shown row";
            }
        }
    }
}

// In this direction the shown perpendicular index does not choose the source: each pile (p)(q)
// takes from (2)(q), so the differences along the row survive.
TEST(PileCopyTest, ParallelCopyGivesEachPileTheDataOfItsOwnPerpendicularRow)
{
    KuiTableType table = Numbered();
    const KuiTableType before = table;
    Copy_PileGroup(table, PileGroup::Driving, CopyWay::Parallel, 2, 3, k3x4);
    EXPECT_EQ(table[1][1].KuiDriving, before[2][1].KuiDriving) << "(1)(1) from (2)(1), not from the shown (2)(3)";
    EXPECT_EQ(table[3][4].KuiDriving, before[2][4].KuiDriving);
    for (int q = 0; q <= 4; ++q) {
        EXPECT_EQ(table[2][q], before[2][q]) << "the shown parallel row is not written";
        EXPECT_EQ(table[0][q], before[0][q]) << "representative records stay";
    }
    for (int p = 0; p <= 3; ++p) EXPECT_EQ(table[p][0], before[p][0]);
}

TEST(PileCopyTest, PerpendicularSoilCopyKeepsEachPilesFirstLayerTop)
{
    KuiTableType table = Numbered();
    const KuiTableType before = table;
    // Changed after the snapshot, so the shown pile has two layers while the target still has
    // three. That separates layers 1 and 2, which are copied, from layer 3, which is not.
    table[1][2].KuiDoso.DosoCount = 2;
    Copy_PileGroup(table, PileGroup::Soil, CopyWay::Perpendicular, 1, 2, k3x4);
    const KuiDosoRecord& target = table[1][4].KuiDoso;
    EXPECT_EQ(target.DosoCount, 2);
    // The target keeps its own -141 for the first top, while the second becomes the shown pile's
    // -122.
    EXPECT_EQ(target.DosoTop[1], before[1][4].KuiDoso.DosoTop[1]) << "its own first-layer top";
    EXPECT_EQ(target.DosoTop[2], before[1][2].KuiDoso.DosoTop[2]);
    EXPECT_EQ(target.NValue[1], before[1][2].KuiDoso.NValue[1]);
    EXPECT_EQ(target.NValue[3], before[1][4].KuiDoso.NValue[3]) << "layers above the count stay";
    EXPECT_EQ(target.BearingLayer, before[1][4].KuiDoso.BearingLayer);

    // Runs on the table left by the first copy; the source (1)(2) was not changed by it, so (3)(2)
    // must get its first top of -121.
    Copy_PileGroup(table, PileGroup::Soil, CopyWay::Parallel, 1, 2, k3x4);
    EXPECT_EQ(table[3][2].KuiDoso.DosoTop[1], before[1][2].KuiDoso.DosoTop[1]) << "the parallel copy takes it too";
}

struct GuardCase {
    PileGroup group;
    CopyWay way;
    std::array<int16_t, 2> counts;
    int dosoCount;  // of the shown pile (1)(1)
    bool applies;
    const char* why;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.why; }
class PileCopyGuardTest : public testing::TestWithParam<GuardCase> {};

// Holds the question whether a copy applies and the copy itself to the same answer: the table
// changes exactly when the first says yes. The distinct seeds matter here, as a copy between equal
// piles would change nothing.
TEST_P(PileCopyGuardTest, CopiesOnlyWhenThereIsSomewhereToCopyTo)
{
    const GuardCase& c = GetParam();
    KuiTableType table = Numbered();
    table[1][1].KuiDoso.DosoCount = static_cast<int16_t>(c.dosoCount);
    const KuiTableType before = table;
    EXPECT_EQ(PileCopyApplies(table, c.group, c.way, 1, 1, c.counts), c.applies) << c.why;
    Copy_PileGroup(table, c.group, c.way, 1, 1, c.counts);
    EXPECT_EQ(table != before, c.applies) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PileCopyGuardTest,
    testing::Values(
        GuardCase{PileGroup::Dimensions, CopyWay::Perpendicular, {3, 1}, 3, false, "one perpendicular row"},
        GuardCase{PileGroup::Dimensions, CopyWay::Perpendicular, {1, 2}, 3, true, "two perpendicular rows"},
        GuardCase{PileGroup::Driving, CopyWay::Parallel, {1, 4}, 3, false, "one parallel row"},
        GuardCase{PileGroup::Driving, CopyWay::Parallel, {3, 1}, 3, false, "a parallel copy needs both directions"},
        GuardCase{PileGroup::Soil, CopyWay::Perpendicular, {3, 4}, 0, false, "a shown pile without soil layers"},
        GuardCase{PileGroup::Soil, CopyWay::Parallel, {3, 4}, 0, true, "the parallel copy takes a count of 0 too"}));

TEST(PileCopyTest, AShownPileOutsideTheTableCopiesNothing)
{
    KuiTableType table = Numbered();
    const KuiTableType before = table;
    // Index 0 is a representative record and 5 lies past the last perpendicular row, 4, so neither
    // names a pile to copy from.
    Copy_PileGroup(table, PileGroup::Dimensions, CopyWay::Perpendicular, 0, 2, k3x4);
    Copy_PileGroup(table, PileGroup::Dimensions, CopyWay::Parallel, 2, 5, k3x4);
    EXPECT_TRUE(table == before);
    // Counts beyond the table: the copy stays inside it.
    Copy_PileGroup(table, PileGroup::Driving, CopyWay::Parallel, 2, 2, {7, 9});
    EXPECT_EQ(table[3][4].KuiDriving, before[2][4].KuiDriving);
}

TEST(CorrosionCopyTest, EveryOtherPerpendicularRowTakesTheShownRows)
{
    KuiTableType table;
    Resize_KuiTable(table, 1, 3);
    KuiFskRecord& shown = table[0][2].KuiFsk;
    shown.FskCount = 2;
    shown.FskLimitText[1] = "仮想地表面";
    shown.FskLimitMode[1] = 1;
    shown.FskUpper[2] = -3.0;
    shown.FskRate[2] = 0.03;
    // The target starts with more rows than the source, four against two. Its count has to drop to
    // 2 while the rate in row 4 remains, now above the count.
    table[0][1].KuiFsk.FskCount = 4;
    table[0][1].KuiFsk.FskRate[4] = 0.1;
    table[0][1].KuiFsk.VirtualGround = -9.0;
    Copy_Corrosion(table, 2, 3);
    for (int q : {1, 3}) {
        const KuiFskRecord& f = table[0][q].KuiFsk;
        EXPECT_EQ(f.FskCount, 2);
        EXPECT_EQ(f.FskLimitText[1], "仮想地表面");
        EXPECT_EQ(f.FskLimitMode[1], 1) << "the limit method goes along";
        EXPECT_EQ(f.FskUpper[2], -3.0);
    }
    EXPECT_EQ(table[0][1].KuiFsk.FskRate[4], 0.1) << "rows above the count stay";
    EXPECT_EQ(table[0][1].KuiFsk.VirtualGround, -9.0) << "the ground values stay";
    EXPECT_EQ(table[0][0].KuiFsk, KuiFskRecord{});
    EXPECT_EQ(table[1][1].KuiFsk, KuiFskRecord{}) << "only the representative records carry corrosion";
}

TEST(CorrosionCopyTest, NothingWithOneRowOrNoShownRow)
{
    KuiTableType table;
    Resize_KuiTable(table, 1, 3);
    table[0][1].KuiFsk.FskCount = 2;
    const KuiTableType before = table;
    Copy_Corrosion(table, 1, 1);
    Copy_Corrosion(table, 0, 3);
    EXPECT_TRUE(table == before);
    // A shown row without entries is a valid source, unlike a shown index of 0: row 1 drops from 2
    // to 0.
    Copy_Corrosion(table, 2, 3);
    EXPECT_EQ(table[0][1].KuiFsk.FskCount, 0) << "an empty shown row empties the others";
}

TEST(LoadCopyTest, RowsUpToTheLastCompleteOneEmptyCellsAsZero)
{
    // The third row is the last with both cells filled, so three rows count, including the blank
    // second one. The fourth has no load and is left out.
    const std::vector<LoadCells> rows = {{"2.0", "100"}, {"", ""}, {"8.0", "300"}, {"9.0", ""}};
    EXPECT_EQ(LoadRowCountOf(rows), 3);
    EXPECT_EQ(LoadRowCountOf({{"", "1"}}), 0);
    EXPECT_EQ(LoadRowCountOf({}), 0);

    GaibuBlock g;
    g.Loads[7].H[2] = 55.0;
    g.Loads[7].CraneFlag[2] = 1;
    g.LoadCount[2] = 5;
    // Writes cases 6 to 9 only. Case 7 was given a horizontal load and a crane flag beforehand,
    // and case 2 a count, to show what the copy leaves alone.
    Copy_Loads(g, rows, 12.0, 34.0, 5.5, 6, 9);
    for (int c = 6; c <= 9; ++c) {
        EXPECT_EQ(g.LoadCount[c], 3);
        EXPECT_EQ(g.Loads[c].X[1], 2.0);
        EXPECT_EQ(g.Loads[c].X[2], 0.0) << "row 2 is a load at x = 0";
        EXPECT_EQ(g.Loads[c].V[2], 0.0);
        EXPECT_EQ(g.Loads[c].V[3], 300.0);
        EXPECT_EQ(g.Surcharge[c], 5.5);
    }
    EXPECT_EQ(g.Loads[7].H[2], 55.0) << "H, M and the crane values stay";
    EXPECT_EQ(g.Loads[7].CraneFlag[2], 1);
    EXPECT_EQ(g.LoadCount[2], 5) << "the other direction's cases stay";
    EXPECT_EQ(g.BerthForce, 12.0);
    EXPECT_EQ(g.Traction, 34.0);
}

// No complete row means a count of 0 for cases 0 to 5, while 6 to 9 keep their 3. The surcharge
// and the forces do not depend on the rows and are still written.
TEST(LoadCopyTest, AnEmptyTableEmptiesEveryCaseAndStillCopiesTheForces)
{
    GaibuBlock g;
    g.LoadCount = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    Copy_Loads(g, {{"", ""}}, 1.0, 2.0, 3.0, 0, 5);
    for (int c = 0; c <= 5; ++c) EXPECT_EQ(g.LoadCount[c], 0);
    for (int c = 6; c <= 9; ++c) EXPECT_EQ(g.LoadCount[c], 3);
    EXPECT_EQ(g.Surcharge[5], 3.0);
    EXPECT_EQ(g.BerthForce, 1.0);
}

}  // namespace copies_test
