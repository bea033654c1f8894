/*
 * Checks the model's small helpers: numbering of load cases, window caption, steel grade lookup,
 * resizing of the pile table and the saved snapshot. The case-numbering tests run from value
 * tables, each row setting a few fields of a fresh Project, calling one function and comparing the
 * result; the row's text names the case when it fails. The snapshot tests share one small pier and
 * check what is copied, what is left out and what happens when the table shrinks.
 */
#include "main/model/helpers.h"
#include "main/model/model.h"
#include "main/model/snapshot.h"

#include <gtest/gtest.h>

namespace model_test {

struct CaseIndexCase {
    // Each position is a case number. A raised flag yields its own position in `perp` and position
    // + 6 in `para`; a lowered one yields -1. Flag 3 raised thus gives 3 and 9. Only positions 0
    // to 3 have a parallel number, so `para` is shorter.
    std::array<int16_t, 6> flags;
    std::array<int16_t, 6> perp;
    std::array<int16_t, 4> para;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failing row would be printed as raw bytes.
void PrintTo(const CaseIndexCase& c, std::ostream* os) { *os << c.why; }

class DeriveCaseIndexTest : public testing::TestWithParam<CaseIndexCase> {};

TEST_P(DeriveCaseIndexTest, FollowsCaseFlag)
{
    const CaseIndexCase& c = GetParam();
    Project prj;
    prj.CaseFlag = c.flags;
    Derive_CaseIndex(prj);
    EXPECT_EQ(prj.CaseIndexPerp, c.perp) << c.why;
    EXPECT_EQ(prj.CaseIndexPara, c.para) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, DeriveCaseIndexTest,
    testing::Values(
        CaseIndexCase{{1, 1, 0, 1, 0, 0}, {0, 1, -1, 3, -1, -1}, {6, 7, -1, 9}, "ordinary, seismic and crane+seismic"},
        CaseIndexCase{{0, 1, 0, 1, 0, 0}, {-1, 1, -1, 3, -1, -1}, {-1, 7, -1, 9}, "seismic cases only"},
        CaseIndexCase{{2, 0, 0, 0, 1, 1},
                      {0, -1, -1, -1, 4, 5},
                      {6, -1, -1, -1},
                      "a flag above 1 counts; 4 and 5 have no parallel case"},
        CaseIndexCase{{0, 0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1}, "nothing examined"}));

struct CaseNoCase {
    int16_t direction, stored, adjusted;
    const char* why;
};
void PrintTo(const CaseNoCase& c, std::ostream* os) { *os << c.why; }

class AdjustGaibuCaseNoTest : public testing::TestWithParam<CaseNoCase> {};

TEST_P(AdjustGaibuCaseNoTest, MovesIntoTheDirectionsRange)
{
    const CaseNoCase& c = GetParam();
    Project prj;
    prj.CalDirection = ToStudyDirection(c.direction).value();
    prj.GaibuCaseNo = c.stored;
    Adjust_GaibuCaseNo(prj);
    EXPECT_EQ(prj.GaibuCaseNo, c.adjusted) << c.why;
}

// Direction 0 is perpendicular and 1 parallel, and the two numberings lie 6 apart: 2 becomes 2 + 6
// = 8, and 9 becomes 9 - 6 = 3. A number already on the right side must not be shifted again.
INSTANTIATE_TEST_SUITE_P(Directions, AdjustGaibuCaseNoTest,
                         testing::Values(CaseNoCase{1, 2, 8, "parallel: crane case moves up"},
                                         CaseNoCase{1, 3, 9, "parallel: crane+seismic moves up"},
                                         CaseNoCase{1, 7, 7, "parallel: already in range"},
                                         CaseNoCase{0, 7, 1, "perpendicular: seismic moves down"},
                                         CaseNoCase{0, 9, 3, "perpendicular: crane+seismic moves down"},
                                         CaseNoCase{0, 5, 5, "perpendicular: already in range"}));

struct OfferedCase {
    std::array<int16_t, 6> flags;
    int16_t direction, stored, offered;
    const char* why;
};
void PrintTo(const OfferedCase& c, std::ostream* os) { *os << c.why; }

class OfferedGaibuCaseTest : public testing::TestWithParam<OfferedCase> {};

TEST_P(OfferedGaibuCaseTest, IsACaseTheExternalForceListOffers)
{
    const OfferedCase& c = GetParam();
    Project prj;
    prj.CaseFlag = c.flags;
    prj.CalDirection = ToStudyDirection(c.direction).value();
    prj.GaibuCaseNo = c.stored;
    EXPECT_EQ(OfferedGaibuCase(prj), c.offered) << c.why;
}

// A fallback is numbered for the study direction: stored 6 stands for case 0, so the first offered
// case, 1, comes back as 1 + 6 = 7. Here a flag of 2 does not count as raised, unlike in
// Derive_CaseIndex.
INSTANTIATE_TEST_SUITE_P(
    Flags, OfferedGaibuCaseTest,
    testing::Values(OfferedCase{{1, 1, 0, 1, 0, 0}, 0, 1, 1, "offered"},
                    OfferedCase{
                        {1, 1, 0, 1, 0, 0}, 0, 9, 9, "a parallel code of an offered case (the writer moves it)"},
                    OfferedCase{{1, 1, 0, 1, 0, 0}, 0, 0, 1, "常時 is never offered: the first case"},
                    OfferedCase{{1, 1, 0, 1, 0, 0}, 1, 6, 7, "numbered for the parallel study direction"},
                    OfferedCase{{1, 0, 0, 1, 0, 0}, 0, 1, 3, "地震時 not examined"},
                    OfferedCase{{1, 1, 1, 0, 0, 0}, 1, 9, 7, "クレーン設置時＋地震時 not examined"},
                    OfferedCase{{1, 0, 0, 0, 0, 0}, 0, 3, 3, "both flags 0: the list raises both"},
                    OfferedCase{{0, 2, 0, 0, 0, 0}, 0, 0, 0, "a flag of 2 offers nothing: the case stays"}));

TEST(ProjectCaptionTest, DropsTheExtension)
{
    EXPECT_EQ(ProjectCaption("pier1.qsb"), "Kelvorina - pier1");
    EXPECT_EQ(ProjectCaption("無題.qsb"), "Kelvorina - 無題");
    // A name shorter than a dot and three letters leaves an empty title instead of failing.
    EXPECT_EQ(ProjectCaption("ab"), "Kelvorina - ");
}

TEST(KuiTypeOfTest, StrengthNumberOfTheGrade)
{
    EXPECT_EQ(KuiTypeOf("SKK400"), 0);
    EXPECT_EQ(KuiTypeOf("SKK490"), 1);
    EXPECT_EQ(KuiTypeOf("SKK4"), 1) << "too short to name 400";
    EXPECT_EQ(KuiTypeOf(""), 1);
}

TEST(ResizeKuiTableTest, KeepsRecordsInsideTheNewBounds)
{
    KuiTableType table;
    // The arguments are the highest indices, not sizes: 2 and 3 give 3 rows of 4, since piles
    // count from 1 and row 0 holds the records kept per column.
    Resize_KuiTable(table, 2, 3);
    ASSERT_EQ(table.size(), 3u);
    for (const auto& row : table) EXPECT_EQ(row.size(), 4u);
    table[1][2].KuiDim.Length = 30.0;
    // This record lies outside the bounds set next, while [1][2] sits on their very corner and
    // must survive.
    table[2][3].KuiDim.Length = 31.0;
    Resize_KuiTable(table, 1, 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].size(), 3u);
    EXPECT_EQ(table[1][2].KuiDim.Length, 30.0);
}

// A 2 x 3 pier with a little of everything that the snapshot copies.
Project SmallPier()
{
    Project prj;
    prj.KuiCountPara() = 2;
    prj.KuiCountPerp() = 3;
    Resize_KuiTable(prj.KuiTable, 2, 3);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Pile (1, 1) gets 30 + 1 + 1 = 32, which the shrinking test below relies on.
            prj.KuiTable[i][j].KuiDim.Length = 30 + i + j;
            prj.KuiTable[i][j].KuiDoso.DosoCount = 2;
        }
    prj.KuiTable[0][2].KuiFsk.FskCount = 1;
    prj.Jobuko.HoroE = 33.0;
    prj.Gaibu.Surcharge[1] = 10.0;
    return prj;
}

TEST(SaveSnapshotTest, CopiesEqualAfterwards)
{
    Project prj = SmallPier();
    Save_Snapshot(prj);
    EXPECT_EQ(prj.JobukoSaved, prj.Jobuko);
    EXPECT_EQ(prj.GaibuSaved, prj.Gaibu);
    EXPECT_EQ(prj.SavedKuiCountPara, 2.0);
    EXPECT_EQ(prj.SavedKuiCountPerp, 3.0);
    // ASSERT rather than EXPECT, because the loop below would index past a shorter table.
    ASSERT_EQ(prj.KuiTableSaved.size(), 3u);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(prj.KuiTableSaved[i][j], prj.KuiTable[i][j]);
    EXPECT_EQ(prj.KuiTableSaved[0][2].KuiFsk, prj.KuiTable[0][2].KuiFsk);
}

TEST(SaveSnapshotTest, LaterEditDiffersInExactlyThatField)
{
    Project prj = SmallPier();
    Save_Snapshot(prj);
    prj.Gaibu.Loads[3].X[2] = 12.5;
    // Copied from the snapshot after the edit, so it still holds the old value; giving it the same
    // edit must then make it equal to the live block.
    GaibuBlock expected = prj.GaibuSaved;
    EXPECT_NE(prj.Gaibu, prj.GaibuSaved);
    expected.Loads[3].X[2] = 12.5;
    EXPECT_EQ(prj.Gaibu, expected);  // nothing else differs
    EXPECT_EQ(prj.Jobuko, prj.JobukoSaved);
}

TEST(SaveSnapshotTest, LeavesWhatItDoesNotCopy)
{
    Project prj = SmallPier();
    prj.KuiTable[1][1].KuiFsk.VirtualGround = -12.0;  // a pile's own ground value
    prj.KuiTable[0][1].KuiDim.Length = 99.0;          // rest of a representative record
    Save_Snapshot(prj);
    // Both saved fields keep their default of zero although the live ones were changed.
    EXPECT_EQ(prj.KuiTableSaved[1][1].KuiFsk.VirtualGround, 0.0);
    EXPECT_EQ(prj.KuiTableSaved[0][1].KuiDim.Length, 0.0);

    // Fewer rows: the saved table takes the new bounds.
    prj.KuiCountPara() = 1;
    prj.KuiCountPerp() = 1;
    // The resize sees only the table, so the pile counts have to be set separately to match.
    Resize_KuiTable(prj.KuiTable, 1, 1);
    Save_Snapshot(prj);
    EXPECT_EQ(prj.KuiTableSaved.size(), 2u);
    EXPECT_EQ(prj.KuiTableSaved[1].size(), 2u);
    EXPECT_EQ(prj.KuiTableSaved[1][1].KuiDim.Length, 32.0);
}

}  // namespace model_test
