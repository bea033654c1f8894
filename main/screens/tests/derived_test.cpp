/*
 * Checks three derived quantities of a pile deck against hand-worked numbers: the deck width
 * carried by an examined frame, the virtual ground level at each pile, and the first soil layer
 * top taken from that level. Each quantity is tested first as a pure function of plain inputs,
 * then through the call that stores it in a Project. The ground tests start from one common slope
 * and change single fields of it, so their expected levels all trace back to the same few figures.
 * A recurring rule is that a result which can't be derived leaves the stored value as it was.
 */
#include "main/screens/core/derived.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace derived_test {

// ----- Tributary width of the examined frame

struct WidthCase {
    // The two deck edges enclose the N row positions, and two equal neighbouring positions form a
    // double row.
    std::vector<double> positions;  // P(0) .. P(N + 1)
    int frame;
    // Empty means that no width can be derived, which is distinct from a width of 0.
    std::optional<double> width;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type; a failing case is then labelled with its reason instead of a dump of its bytes.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }
class TributaryWidthTest : public testing::TestWithParam<WidthCase> {};

// Frames meet halfway between their positions. For rows at 0.5, 5.5, 5.5 and 10.5 on an 11 m deck
// the boundaries lie at (0.5 + 5.5) / 2 = 3 and (5.5 + 10.5) / 2 = 8, so the three frames carry 3,
// 5 and 3, which add up to the whole deck.
TEST_P(TributaryWidthTest, ReachesHalfwayToTheNeighbouringFrames)
{
    const WidthCase& c = GetParam();
    // The two edges are not rows, so a table of edges alone gives a count of 0.
    const int count = static_cast<int>(c.positions.size()) - 2;
    EXPECT_EQ(TributaryWidthOf(c.positions, count, c.frame), c.width) << c.why;
}

// A frame without neighbours follows its own rule: the full distance to the near edge, but only
// half of that to the far one, as in 6 + (12 - 6) / 2 = 9 and 4 + (10 - 4) / 2 = 7. Of three equal
// positions the first two pair up as frame 0; the third is frame 1 and reaches from (4 + 4) / 2 =
// 4 to (4 + 8) / 2 = 6.
INSTANTIATE_TEST_SUITE_P(
    Frames, TributaryWidthTest,
    testing::Values(WidthCase{{0, 0.5, 5.5, 5.5, 10.5, 11.0}, 0, 3.0, "first single row: back to the near edge"},
                    WidthCase{{0, 0.5, 5.5, 5.5, 10.5, 11.0}, 1, 5.0, "a double row in the middle counts as one frame"},
                    WidthCase{{0, 0.5, 5.5, 5.5, 10.5, 11.0}, 2, 3.0, "last single row: on to the far edge"},
                    WidthCase{{0, 0.5, 5.5, 5.5, 10.5, 11.0}, 3, std::nullopt, "no fourth frame: the width is kept"},
                    WidthCase{{0, 0.5, 5.5, 10.5, 10.5, 11.0}, 2, 3.0, "the last pair: 11 - (5.5 + 10.5) / 2"},
                    WidthCase{{0, 6.0, 12.0}, 0, 9.0, "a single row at mid-deck carries three quarters of the extent"},
                    WidthCase{
                        {0, 4.0, 4.0, 10.0}, 0, 7.0, "one pair and nothing else: its position plus half the rest"},
                    WidthCase{{0, 4.0, 4.0, 4.0, 8.0, 10.0},
                              1,
                              2.0,
                              "three rows at one position: the third stands alone, half the way on to the next"},
                    WidthCase{{0, 2.0, 4.0, 6.0, 8.0}, 1, 2.0, "an inner single row"},
                    WidthCase{{0, 10.0}, 0, std::nullopt, "no row: the width is kept"}));

// The parameterised suite registers under its Frames/ prefix, so plain tests may share the name
// without mixing fixtures.
TEST(TributaryWidthTest, ATableShorterThanItsCountGivesNothing)
{
    // A count of 2 needs four positions, the two rows and both edges; with two entries the
    // function must give up before it reads past the end.
    EXPECT_EQ(TributaryWidthOf({0, 5.0}, 2, 0), std::nullopt);
}

// The directions cross over: width[0] comes from ExamPosParaNo applied to KuiSpanPerp, width[1]
// from ExamPosPerpNo applied to KuiSpanPara. The two tables differ in length and result, so
// swapping them would show.
TEST(TributaryWidthTest, EachStudyDirectionFromItsOwnRowsAndFrame)
{
    Project prj;
    Resize_KuiTable(prj.KuiTable, 1, 4);
    prj.KuiCount = {1, 4};
    prj.KuiSpanPara = {0, 6.0, 12.0};
    prj.KuiSpanPerp = {0, 0.5, 5.5, 5.5, 10.5, 11.0};
    prj.ExamPosParaNo = 1;  // the double row of the perpendicular rows
    prj.ExamPosPerpNo = 0;
    // No width can be -1, so a slot that was never written is noticed.
    std::array<double, 2> width{-1, -1};
    Cal_TributaryWidth(prj, width);
    EXPECT_EQ(width[0], 5.0);
    EXPECT_EQ(width[1], 9.0);

    // Frames count from 0 and the perpendicular rows form three of them, so 5 is past the last.
    prj.ExamPosParaNo = 5;  // no such frame: the width of the last computation stays
    Cal_TributaryWidth(prj, width);
    EXPECT_EQ(width[0], 5.0);
}

// ----- Virtual ground surface

// Slope from xS = 10 at dF = -10 to xE = 30 at dB = -5 (n = 4); deck 3.0 / 1.0.
GroundInputs Slope()
{
    // The gradient is not set here and counts as 0 in the tests that use these inputs. The ground
    // rises 5 m over 20 m, and the virtual surface rises half as steeply, 1 in 8, from -10 at x =
    // 10 to -7.5 at x = 30.
    GroundInputs in;
    in.top = 3.0;
    in.bottom = 1.0;
    in.depthFront = -10.0;
    in.depthBack = -5.0;
    in.slopeStart = 10.0;
    in.slopeEnd = 30.0;
    return in;
}

struct VerticalCase {
    double slopeEnd, depthBack, x0, level;
    const char* why;
};
void PrintTo(const VerticalCase& c, std::ostream* os) { *os << c.why; }
class VerticalPileTest : public testing::TestWithParam<VerticalCase> {};

// On the slope the level is the front depth plus an eighth of the distance from the slope start:
// at x = 20, -10 + 10 / 8 = -8.75. The batter angle passed is 0, so only the row position decides
// the level.
TEST_P(VerticalPileTest, TakesTheGroundLevelAtItsRow)
{
    const VerticalCase& c = GetParam();
    GroundInputs in = Slope();
    in.slopeEnd = c.slopeEnd;
    in.depthBack = c.depthBack;
    const GroundPoint g = VirtualGroundOf(in, c.x0, 0.0);
    // The level is optional; stopping here keeps the next line from dereferencing an empty one.
    ASSERT_TRUE(g.virtualGround) << c.why;
    EXPECT_DOUBLE_EQ(*g.virtualGround, c.level) << c.why;
    EXPECT_FALSE(g.virtualGroundX) << "a vertical pile leaves its crossing x as it was";
    EXPECT_EQ(g.rowPos, c.x0);
}

// With start and end both at x = 10, a row at 10 satisfies both limits and the front depth wins,
// so the test against the slope start has to take precedence over the one against its end.
INSTANTIATE_TEST_SUITE_P(
    Rows, VerticalPileTest,
    testing::Values(VerticalCase{30, -5, 20, -8.75, "on the slope: half the slope's gradient from the front depth"},
                    VerticalCase{30, -5, 10, -10, "exactly at the slope start counts as in front"},
                    VerticalCase{30, -5, 30, -7.5, "at the slope end: the mean depth"},
                    VerticalCase{30, -5, 45, -7.5, "behind the slope"},
                    VerticalCase{10, -5, 10, -10, "a slope of no length: at its start the front depth"},
                    VerticalCase{10, -5, 12, -7.5, "a slope of no length: behind it the mean depth"},
                    VerticalCase{30, -10, 20, -10, "no height: the front depth everywhere"}));

// The deck's mid-depth is (3 + 1) / 2 = 2. The gradient is a percentage applied over the distance
// from x = 0, so 2 % at x = 10 adds 0.2.
TEST(VirtualGroundTest, HeadLevelIsTheDeckMidDepthWithTheRcGradient)
{
    GroundInputs rc = Slope();
    rc.gradient = 2.0;
    EXPECT_DOUBLE_EQ(VirtualGroundOf(rc, 10.0, 0.0).headLevel, 2.2);
    EXPECT_DOUBLE_EQ(VirtualGroundOf(Slope(), 10.0, 0.0).headLevel, 2.0) << "a PC pier has no gradient";
    EXPECT_DOUBLE_EQ(VirtualGroundOf(Slope(), 40.0, 0.0).headLevel, 2.0);
}

/// Where the axis x = x0 - tan(theta) (y - HL) meets y = dF + (x - xS) / (2 n).
double AxisOnSlopeX(double x0, double thetaDeg, double HL)
{
    // Negative because y falls going down: a positive angle must make x grow as y drops.
    const double t = -std::tan(thetaDeg * 3.14159265358979 / 180);
    // Half the 1:4 gradient of the slope, the same 1 in 8 that vertical piles see.
    const double a1 = 1.0 / 8.0;  // n = 4
    const double b1 = -10.0 - a1 * 10.0;
    // x = x0 + t (a1 x + b1 - HL)
    return (x0 + t * (b1 - HL)) / (1 - t * a1);
}

// The closed form serves as an independent check. For 10 degrees at x0 = 20 it gives x of about
// 21.85 and a level of about -8.52; for -10 degrees x is about 18.06. Both lie between 10 and 30,
// so the sloping branch is the one tested.
TEST(VirtualGroundTest, ABatteredPileMeetsTheSlopeWhereItsAxisCrossesIt)
{
    const GroundPoint g = VirtualGroundOf(Slope(), 20.0, 10.0);
    const double x = AxisOnSlopeX(20.0, 10.0, 2.0);
    ASSERT_TRUE(g.virtualGroundX && g.virtualGround);
    EXPECT_NEAR(*g.virtualGroundX, x, 1e-6);
    EXPECT_NEAR(*g.virtualGround, -10.0 + (x - 10.0) / 8.0, 1e-6);
    EXPECT_GT(*g.virtualGroundX, 20.0) << "a positive batter angle leans the axis to larger x going down";

    const GroundPoint back = VirtualGroundOf(Slope(), 20.0, -10.0);
    ASSERT_TRUE(back.virtualGroundX);
    EXPECT_NEAR(*back.virtualGroundX, AxisOnSlopeX(20.0, -10.0, 2.0), 1e-6);
    EXPECT_LT(*back.virtualGroundX, 20.0) << "a negative angle leans it to smaller x";
}

// The horizontal shift is tan(angle) times the drop from the head level 2: 12 m down to -10 in
// front, 9.5 m down to -7.5 behind. The crossings, near x = 2.88 and 41.68, lie outside the
// slope's 10 to 30, which is what makes the flat levels apply.
TEST(VirtualGroundTest, ABatteredPileOffTheSlopeTakesTheFlatGround)
{
    const double t = std::tan(10.0 * 3.14159265358979 / 180);
    // In front: leaning forward, its axis reaches the front depth before the slope.
    const GroundPoint front = VirtualGroundOf(Slope(), 5.0, -10.0);
    ASSERT_TRUE(front.virtualGroundX && front.virtualGround);
    EXPECT_NEAR(*front.virtualGroundX, 5.0 - t * 12.0, 1e-9);
    EXPECT_EQ(*front.virtualGround, -10.0);
    // Behind: leaning back, it reaches the mean depth behind the slope.
    const GroundPoint behind = VirtualGroundOf(Slope(), 40.0, 10.0);
    ASSERT_TRUE(behind.virtualGroundX && behind.virtualGround);
    EXPECT_NEAR(*behind.virtualGroundX, 40.0 + t * 9.5, 1e-9);
    EXPECT_EQ(*behind.virtualGround, -7.5);
}

// A battered pile differs here from a vertical one: the vertical row behind such a slope takes the
// mean depth -7.5, while this axis is met at the front depth -10, after a drop of 12 m, near x =
// 22.12.
TEST(VirtualGroundTest, ASlopeOfNoLengthIsSearchedOnTheFrontLevel)
{
    GroundInputs in = Slope();
    in.slopeEnd = in.slopeStart;
    const GroundPoint g = VirtualGroundOf(in, 20.0, 10.0);
    ASSERT_TRUE(g.virtualGroundX && g.virtualGround);
    EXPECT_NEAR(*g.virtualGround, -10.0, 1e-6);
    EXPECT_NEAR(*g.virtualGroundX, 20.0 + std::tan(10.0 * 3.14159265358979 / 180) * 12.0, 1e-6);
}

// The second index selects the row position, so pile (2, 2) stands at KuiSpanPerp[2] = 20. The
// crossing preset to 7 must survive, since a vertical pile derives none.
TEST(VirtualGroundTest, StoredInThePileRecord)
{
    Project prj;
    Resize_KuiTable(prj.KuiTable, 2, 3);
    prj.KuiSpanPerp = {0, 5, 20, 45, 50};
    prj.KuiTable[2][2].KuiFsk.VirtualGroundX = 7.0;
    Cal_VirtualGround(prj, Slope(), 2, 2);
    const KuiFskRecord& fsk = prj.KuiTable[2][2].KuiFsk;
    EXPECT_EQ(fsk.RowPos, 20.0);
    EXPECT_DOUBLE_EQ(fsk.HeadLevel, 2.0);
    EXPECT_DOUBLE_EQ(fsk.VirtualGround, -8.75);
    EXPECT_EQ(fsk.VirtualGroundX, 7.0);
    // A pile outside the table is not computed.
    const Project before = prj;
    // The table is 2 by 3, so each call exceeds one index only. KuiSpanPerp does have an entry 4,
    // the far edge, so the table's size has to be what rejects the second call. Comparing whole
    // projects catches a write anywhere.
    Cal_VirtualGround(prj, Slope(), 3, 1);
    Cal_VirtualGround(prj, Slope(), 1, 4);
    EXPECT_TRUE(prj == before);
}

// The names follow a fixed order and not the order of assignment, each led by a tab and closed by
// a carriage return. With nothing missing the text is empty, without even the heading.
TEST(VirtualGroundTest, MissingInputsAreListedInTheirOrder)
{
    EXPECT_EQ(MissingGroundDataText(Slope()), "") << "everything entered";
    GroundInputs in = Slope();
    in.top = kMissingValue;
    in.slopeEnd = kMissingValue;
    EXPECT_EQ(MissingGroundDataText(in), "次のデータが入力されておりません\r\r\t上部工天端高\r\t法勾配終点位置\r");
    in = Slope();
    in.gradient = kMissingValue;  // an RC pier's gradient typed as the marker
    in.depthFront = 0;            // a box of blanks counts as 0, not as missing
    EXPECT_EQ(MissingGroundDataText(in), "次のデータが入力されておりません\r\r\tエプロン勾配\r");
}

// ----- The ground-surface command

struct StoredCase {
    std::array<double, 6> levels;  // deck top, bottom, depths in front and behind, slope start and end
    // Runs parallel to levels. The flag is needed because a box left empty is stored as 0, which
    // by itself can't be told from a typed 0.
    std::array<bool, 6> leftEmpty;
    PierKind pier;
    // Has no flag of its own: only the marker value makes it missing.
    double gradient;  // Jobuko.Apron
    GroundInputs expected;
    const char* why;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.why; }
class GroundStoredTest : public testing::TestWithParam<StoredCase> {};

// The flag overrides the stored number, and the deck bottom read by itself must follow the same
// rule as the full set of inputs.
TEST_P(GroundStoredTest, ReadAsTheCommandReadsThem)
{
    const StoredCase& c = GetParam();
    Project prj;
    prj.DeckTopLevel = c.levels[0];
    prj.DeckBottomLevel = c.levels[1];
    prj.DesignDepth = {c.levels[2], c.levels[3]};
    prj.SlopePos = {c.levels[4], c.levels[5]};
    prj.PierType = c.pier;
    prj.Jobuko.Apron = c.gradient;
    const GroundInputs in = GroundInputsOf(prj, c.leftEmpty);
    EXPECT_EQ(in.top, c.expected.top) << c.why;
    EXPECT_EQ(in.bottom, c.expected.bottom) << c.why;
    EXPECT_EQ(in.depthFront, c.expected.depthFront) << c.why;
    EXPECT_EQ(in.depthBack, c.expected.depthBack) << c.why;
    EXPECT_EQ(in.slopeStart, c.expected.slopeStart) << c.why;
    EXPECT_EQ(in.slopeEnd, c.expected.slopeEnd) << c.why;
    EXPECT_EQ(in.gradient, c.expected.gradient) << c.why;
    const std::optional<double> bottom = StoredDeckBottom(prj, c.leftEmpty);
    EXPECT_EQ(bottom, c.leftEmpty[1] ? std::nullopt : std::optional<double>(c.levels[1])) << c.why;
}

// A short alias to keep the table rows readable. The marker is compared with ==, so it has to be
// an ordinary number and not a NaN.
constexpr double M = kMissingValue;
constexpr std::array<bool, 6> kNoneEmpty{};
INSTANTIATE_TEST_SUITE_P(
    Stored, GroundStoredTest,
    testing::Values(StoredCase{{3, 1, -10, -5, 10, 30},
                               kNoneEmpty,
                               PierKind::Rc,
                               2,
                               {3, 1, -10, -5, 10, 30, 2},
                               "every level entered, an RC pier's gradient counts"},
                    StoredCase{{3, 1, -10, -5, 10, 30},
                               kNoneEmpty,
                               PierKind::Pc,
                               2,
                               {3, 1, -10, -5, 10, 30, 0},
                               "a PC pier has no gradient, whatever the model holds"},
                    StoredCase{{0, 1, -10, -5, 10, 0},
                               {true, false, false, false, false, true},
                               PierKind::Rc,
                               0,
                               {M, 1, -10, -5, 10, M, 0},
                               "levels left empty are missing; an empty gradient stored as 0 counts"},
                    StoredCase{{0, 0, -10, -5, 10, 30},
                               {false, true, false, false, false, false},
                               PierKind::Rc,
                               M,
                               {0, M, -10, -5, 10, 30, M},
                               "a typed 0 is a level; the marker typed into the gradient is missing"}));

// 3 x 4 piles on the slope of Slope(), rows across the face at 5, 15, 25, 35 m.
Project GroundPier()
{
    // Row 1 stands in front of the slope, rows 2 and 3 on it and row 4 behind it, so one run
    // covers every ground zone.
    Project prj;
    Resize_KuiTable(prj.KuiTable, 3, 4);
    prj.KuiSpanPerp = {0, 5, 15, 25, 35, 40};
    return prj;
}

// By the 1 in 8 rise, x = 15 gives -10 + 5 / 8 = -9.375 and x = 25 gives -10 + 15 / 8 = -8.125.
// Index 0 in either direction is no real pile, so the record at (0, 1) must come through
// untouched.
TEST(GroundSurfaceTest, EveryPileTakesItsLevelAsItsFirstLayerTop)
{
    Project prj = GroundPier();
    prj.KuiTable[2][3].KuiDoso.DosoCount = 3;
    prj.KuiTable[2][3].KuiDoso.DosoTop[2] = -20;
    prj.KuiTable[0][1].KuiDoso.DosoTop[1] = 99;  // a representative record
    Set_GroundSurface(prj, Slope(), {3, 4});
    const std::array<double, 5> level = {0, -10, -9.375, -8.125, -7.5};
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 4; ++q) {
            const KuiRecord& pile = prj.KuiTable[p][q];
            EXPECT_DOUBLE_EQ(pile.KuiFsk.VirtualGround, level[q]) << p << "," << q;
            // Exact equality, because the layer top is a copy of the stored level and not a second
            // computation.
            EXPECT_EQ(pile.KuiDoso.DosoTop[1], pile.KuiFsk.VirtualGround) << p << "," << q;
            EXPECT_EQ(pile.KuiDoso.DosoCount, p == 2 && q == 3 ? 3 : 1) << "a pile without layers gets one";
        }
    EXPECT_EQ(prj.KuiTable[2][3].KuiDoso.DosoTop[2], -20) << "the layers below stay";
    EXPECT_EQ(prj.KuiTable[0][1].KuiDoso.DosoTop[1], 99);
    EXPECT_EQ(prj.KuiTable[0][1].KuiFsk.VirtualGround, 0);
}

// The level is still stored, but neither a layer nor a layer top is written when one of the two
// row counts is 1.
TEST(GroundSurfaceTest, OneRowInADirectionDerivesTheLevelsOnly)
{
    Project prj;
    Resize_KuiTable(prj.KuiTable, 1, 4);
    prj.KuiSpanPerp = {0, 5, 15, 25, 35, 40};
    Set_GroundSurface(prj, Slope(), {1, 4});
    EXPECT_DOUBLE_EQ(prj.KuiTable[1][2].KuiFsk.VirtualGround, -9.375);
    EXPECT_EQ(prj.KuiTable[1][2].KuiDoso.DosoCount, 0);
    EXPECT_EQ(prj.KuiTable[1][2].KuiDoso.DosoTop[1], 0);
}

TEST(GroundSurfaceTest, APileWithoutADerivedLevelKeepsItsLayers)
{
    // A slope of no length at x = 10, the deck's mid-depth at the mean
    // ground level: the axis of an 89° pile at 5 m meets the front level
    // only at x = 148, past the search range, and reaches the mean level in
    // front of the slope: no level is derived.
    GroundInputs in = Slope();
    // With the deck's mid-depth at -7.5 the axis needs a drop of 2.5 m to the front level, which
    // at 89 degrees shifts it by about 143 m.
    in.slopeEnd = in.slopeStart;
    in.top = -7.0;
    in.bottom = -8.0;
    Project prj = GroundPier();
    KuiRecord& pile = prj.KuiTable[1][1];
    pile.KuiDim.TiltAngle = 89;
    // Copying the stored level without checking that this run derived it would put 4.5 into the
    // first layer top.
    pile.KuiFsk.VirtualGround = 4.5;  // from an earlier computation
    pile.KuiDoso.DosoCount = 2;
    pile.KuiDoso.DosoTop[1] = -3;
    Set_GroundSurface(prj, in, {3, 4});
    EXPECT_EQ(pile.KuiFsk.VirtualGround, 4.5);
    EXPECT_EQ(pile.KuiDoso.DosoTop[1], -3) << "no stale level becomes a layer top";
    EXPECT_DOUBLE_EQ(prj.KuiTable[1][2].KuiDoso.DosoTop[1], -7.5) << "the vertical piles get theirs";
}

}  // namespace derived_test
