// The enable rules of the option switches, without a display.
#include "main/screens/core/switches.h"

#include <gtest/gtest.h>

namespace switch_rules_test {

// One row pairs the chosen options with the switches expected from them. Two expectations have no
// field: the study flags in options are compared directly with examParaList and examPerpList, and
// pcPages also serves for beamDirection.
struct BasicCase {
    BasicOptions options;
    // In the PC rows crossesBeams is true when the studied direction and the beam direction
    // differ: studyPara with beamsPerp set, or studyPerp with it clear. The RC row and the empty
    // row expect false.
    bool blockInputs, crossesBeams, pcPages;
    // The rows with studyPerp expect 1 and the others 2, so 2 is also the result when no direction
    // is chosen. No row chooses both directions.
    int16_t curDirNo;
    const char* why;
};
class BasicSwitchesTest : public testing::TestWithParam<BasicCase> {};

TEST_P(BasicSwitchesTest, FollowThePierTypeAndBothDirections)
{
    const BasicCase& c = GetParam();
    const BasicSwitches s = Op_gm0Switches(c.options);
    EXPECT_EQ(s.blockInputs, c.blockInputs) << c.why;
    EXPECT_EQ(s.crossesBeams, c.crossesBeams) << c.why;
    EXPECT_EQ(s.pcPages, c.pcPages) << c.why;
    EXPECT_EQ(s.beamDirection, c.pcPages) << c.why;
    EXPECT_EQ(s.curDirNo, c.curDirNo) << c.why;
    EXPECT_EQ(s.examParaList, c.options.studyPara) << c.why;
    EXPECT_EQ(s.examPerpList, c.options.studyPerp) << c.why;
}

// options: pc, rc, studyPara, studyPerp, beamsPerp
INSTANTIATE_TEST_SUITE_P(
    Options, BasicSwitchesTest,
    testing::Values(
        BasicCase{{true, false, false, true, true},
                  false,
                  false,
                  true,
                  1,
                  "PC, perpendicular study along perpendicular beams"},
        BasicCase{
            {true, false, true, false, true}, false, true, true, 2, "PC, parallel study across perpendicular beams"},
        BasicCase{
            {true, false, false, true, false}, false, true, true, 1, "PC, perpendicular study across parallel beams"},
        BasicCase{{true, false, true, false, false}, false, false, true, 2, "PC, parallel study along parallel beams"},
        BasicCase{{false, true, false, true, true}, true, false, false, 1, "RC: the block's inputs, no PC pages"},
        BasicCase{{false, false, false, false, false},
                  false,
                  false,
                  false,
                  2,
                  "nothing chosen: no page, no block, no list"}));

TEST(HoroLenTab, NeedsEveryHeightAndEveryDiameterOfAPcPier)
{
    Project prj;
    // With BeamDir 0 the pile rows are the first index of KuiTable and counts[0] says how many
    // there are, here rows 1 and 2.
    prj.BeamDir = 0;  // cap beams perpendicular: along the parallel rows, KuiTable(j)(0)
    prj.KuiTable.assign(3, std::vector<KuiRecord>(3));
    for (int p = 1; p <= 2; ++p) prj.KuiTable[p][1].KuiDim.Diameter = 800;  // the rows' first piles
    // Row 0 is the head, so the two cap beams are grid rows 1 and 2, with their heights in column
    // 1.
    MemoryGrid heights(3, 2);
    heights.SetTextMatrix(1, 1, "1.500");
    heights.SetTextMatrix(2, 1, "1.200");
    const std::array<int16_t, 2> counts = {2, 2};

    EXPECT_TRUE(HoroLenTabUsable(heights, prj, counts, true)) << "the first pile stands for an empty record";
    EXPECT_FALSE(HoroLenTabUsable(heights, prj, counts, false)) << "an RC pier has no girders";
    // From here one input is spoiled at a time, and a height is put right again before a diameter
    // is taken away, so each refusal has a single cause.
    heights.SetTextMatrix(2, 1, "0.000");
    EXPECT_FALSE(HoroLenTabUsable(heights, prj, counts, true)) << "a cap beam without height";
    heights.SetTextMatrix(2, 1, "");
    EXPECT_FALSE(HoroLenTabUsable(heights, prj, counts, true)) << "an empty height counts as 0";
    heights.SetTextMatrix(2, 1, "1.2");
    prj.KuiTable[2][1].KuiDim.Diameter = 0;
    EXPECT_FALSE(HoroLenTabUsable(heights, prj, counts, true)) << "a pile row without diameter";
    // KuiTable[2][0] is looked at before the first pile: its 600 is enough although KuiTable[2][1]
    // still holds 0.
    prj.KuiTable[2][0].KuiDim.Diameter = 600;
    EXPECT_TRUE(HoroLenTabUsable(heights, prj, counts, true)) << "the representative record's own diameter";
    // The table has 3 entries, indexes 0 to 2, so a count of 3 asks for row 3, which must give
    // false and not an access past the end.
    EXPECT_FALSE(HoroLenTabUsable(heights, prj, {3, 2}, true)) << "a row beyond the table has no diameter";
}

TEST(HoroLenTab, ParallelCapBeamsReadThePerpendicularRows)
{
    Project prj;
    prj.BeamDir = 1;
    prj.KuiTable.assign(2, std::vector<KuiRecord>(3));
    // With BeamDir 1 the second index is the row. Row 1 finds nothing in KuiTable[0][1] and falls
    // back to this 800; row 2 has neither KuiTable[0][2] nor KuiTable[1][2] until 700 is set
    // below.
    prj.KuiTable[1][1].KuiDim.Diameter = 800;
    MemoryGrid heights(1, 2);  // no cap beam listed
    EXPECT_FALSE(HoroLenTabUsable(heights, prj, {1, 2}, true)) << "row 2 along the face line has no pile diameter";
    prj.KuiTable[0][2].KuiDim.Diameter = 700;
    EXPECT_TRUE(HoroLenTabUsable(heights, prj, {1, 2}, true));
}

struct DrivingCase {
    int method;     // option 0, 1 or 2 chosen
    int treatment;  // option 7..12 chosen, 0 none
    bool driven, inner;
    // Entry i belongs to option 7 + i, so option 11 is entry 4. An empty {} in a row means six
    // times false.
    std::array<bool, 6> treatmentInputs;
    const char* why;
};
class DrivingSwitchesTest : public testing::TestWithParam<DrivingCase> {};

TEST_P(DrivingSwitchesTest, FollowTheMethodAndTheTipTreatment)
{
    const DrivingCase& c = GetParam();
    std::array<bool, 17> chosen{};
    chosen[c.method] = true;
    // 0 has to be skipped: chosen[0] is a method option, so setting it would choose a second
    // method in the rows for methods 1 and 2.
    if (c.treatment) chosen[c.treatment] = true;
    chosen[13] = true;  // the skin-friction option changes nothing
    const DrivingSwitches s = Op_gm4Switches(chosen);
    EXPECT_EQ(s.driven, c.driven) << c.why;
    EXPECT_EQ(s.inner, c.inner) << c.why;
    EXPECT_EQ(s.treatment, c.treatmentInputs) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Options, DrivingSwitchesTest,
    testing::Values(
        DrivingCase{0, 7, true, false, {}, "driven pipe: N1, N2, α; a treatment chosen before is off"},
        DrivingCase{1, 7, false, true, {true, false, false, false, false, false}, "最終打撃方式: a and N"},
        DrivingCase{1, 11, false, true, {false, false, false, false, true, false}, "良質な砂礫層: its formula only"},
        DrivingCase{1, 0, false, true, {}, "inner excavation without treatment: no tip input"},
        DrivingCase{2, 12, false, false, {}, "the embedded pile enables nothing"}));

TEST(DrivingBoxes, BelongToTheirTreatment)
{
    // The result is an option number from 7 to 12, the numbering of DrivingCase::treatment, or -1
    // for a box without a treatment. Boxes 5 and 6 share option 7.
    EXPECT_EQ(TreatmentOfDrivingBox(0), -1);
    EXPECT_EQ(TreatmentOfDrivingBox(5), 7);
    EXPECT_EQ(TreatmentOfDrivingBox(6), 7);
    EXPECT_EQ(TreatmentOfDrivingBox(7), 8);
    EXPECT_EQ(TreatmentOfDrivingBox(8), 9);
    EXPECT_EQ(TreatmentOfDrivingBox(9), 12);
}

}  // namespace switch_rules_test
