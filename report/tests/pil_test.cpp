// Chapter 5 on step files written by the test: the rows of the tables, the
// names and scales of the diagrams, their curves, the output choice and the
// result files that must be there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "platform/textfile.h"
#include "report/figure_geometry.h"
#include "report/label_boxes.h"
#include "report/pil.h"
#include "report/pil_figures.h"
#include "report/read_hsig.h"
#include "report/report_data.h"
#include "report/tests/result_files.h"
#include "report/tests/table_rules.h"
#include "testsupport.h"

namespace drosset {
namespace pil_test {

namespace fs = std::filesystem;

// ---- geometry helpers -----------------------------------------------------------

struct RemainderCase {
    // Here a is the value tested and b the pitch it is held against. The expected result is 1 when
    // more than the tolerance is left over, and 0 when a counts as a whole multiple of b.
    double a, b;
    int expected;
    const char* why;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so each of these overloads has to stay in
// the namespace of its case type. Without it a failing case would be listed as raw bytes instead
// of its reason.
void PrintTo(const RemainderCase& c, std::ostream* os) { *os << c.why; }

class HasRemainderTest : public testing::TestWithParam<RemainderCase> {};

TEST_P(HasRemainderTest, WithinTheTolerance)
{
    const RemainderCase& c = GetParam();
    EXPECT_EQ(HasRemainder(c.a, c.b), c.expected) << c.why;
}

// The first two rows lie 0.00005 to either side of 2.0. Plain division leaves 0.00005 for the one
// and 0.49995 for the other, so the tolerance has to work at both ends of the pitch. The value
// 1e12 + 0.25 is exact in a double, whose steps are about 0.00012 there, so a real quarter is left
// over; taking 0.5 off at a time would need 2e12 turns to find it.
INSTANTIATE_TEST_SUITE_P(Table, HasRemainderTest,
                         testing::Values(RemainderCase{2.00005, 0.5, 0, "just above a multiple"},
                                         RemainderCase{1.99995, 0.5, 0, "just below a multiple"},
                                         RemainderCase{2.25, 0.5, 1, "half way"},
                                         RemainderCase{0, 0.5, 0, "zero is a multiple"},
                                         RemainderCase{-0.3, 0.5, 0, "a negative value"},
                                         RemainderCase{0.9, 0.6, 1, "0.9 by 0.6 leaves 0.3"},
                                         RemainderCase{1.2, 0.6, 0, "1.2 by 0.6 in floating point"},
                                         RemainderCase{1.3, 0, 0, "a pitch of 0 never loops"},
                                         RemainderCase{1.3, -0.5, 0, "a negative pitch never loops"},
                                         RemainderCase{1e12 + 0.25, 0.5, 1, "far beyond the pitch: taken by division"},
                                         RemainderCase{1.3, 1e-12, 0, "a pitch below the tolerance leaves nothing"}));

TEST(LagrangeTest, ThroughItsPoints)
{
    // The abscissas are spaced unevenly (1, 2 and 1.5 apart), so a formula that takes equal steps
    // for granted fails here. At each given point the terms of the other points vanish and its own
    // ordinate has to come back.
    const double xs[] = {0.0, 1.0, 3.0, 4.5};
    const double ys[] = {2.0, -1.0, 7.0, 0.5};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(LagrangeInterp4(xs, ys, xs[i]), ys[i], 1e-12) << i;
    EXPECT_EQ(LagrangeInterpN(1, xs, ys, 17.0), 2.0) << "one point: a constant";
    EXPECT_EQ(LagrangeInterpN(0, xs, ys, 17.0), 0.0) << "no point: 0";
    // y = x^2 through three points.
    const double px[] = {0.0, 1.0, 2.0};
    const double py[] = {0.0, 1.0, 4.0};
    // Three points fix the parabola, so 1.5 gives 1.5 squared, 2.25. A straight line between the
    // last two points would give 2.5, which tells the two ways of interpolating apart.
    EXPECT_NEAR(LagrangeInterpN(3, px, py, 1.5), 2.25, 1e-12);
}

TEST(TransformPointTest, TurnScaleAndShift)
{
    double px = 0, py = 0;
    // Without a turn the point is taken relative to (1, 2), scaled by 1 and moved by (10, 20): 5 -
    // 1 + 10 = 14 and 7 - 2 + 20 = 25. The next call has cosine 0 and sine 1 with scale 2, which
    // carries (1, 0) to (0, -2).
    TransformPoint(5, 7, 1, 2, 1, 0, 1, 10, 20, px, py);
    EXPECT_DOUBLE_EQ(px, 14);
    EXPECT_DOUBLE_EQ(py, 25);
    TransformPoint(1, 0, 0, 0, 0, 1, 2, 0, 0, px, py);  // a quarter turn from +x towards -y, doubled
    EXPECT_DOUBLE_EQ(px, 0);
    EXPECT_DOUBLE_EQ(py, -2);
}

// ---- names -----------------------------------------------------------------------

struct NameCase {
    // Direction d and pile k count from 0 and appear in the name one higher, while step s is
    // printed as it is and padded to three digits. Direction 1, pile 3, step 12 therefore gives 2,
    // 4 and 012, in ZM_P24012.PZK.
    int d, k, s;  // k < 0: the superstructure
    const char* name;
    const char* why;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.why; }

class FigureNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(FigureNameTest, AsNamed)
{
    const NameCase& c = GetParam();
    // A negative k sends the case to the superstructure's name, which holds no pile number; the
    // other cases test the pile's name.
    EXPECT_EQ(c.k < 0 ? DeckFigureFileName(c.d, c.s) : PileFigureFileName(c.d, c.k, c.s), c.name) << c.why;
}

// The run-together form of a pile's name has one digit for the pile and three for the step. From
// pile 10 or step 1000 on, underscores separate the numbers and the step is no longer padded, as
// in ZM_P1_10_5.PZK. The superstructure's name has no pile digit, so a longer step can follow the
// direction directly.
INSTANTIATE_TEST_SUITE_P(
    Table, FigureNameTest,
    testing::Values(NameCase{0, 0, 5, "ZM_P11005.PZK", "direction 0, pile 1, step 5"},
                    NameCase{1, 3, 12, "ZM_P24012.PZK", "direction 1, pile 4, step 12"},
                    NameCase{1, 8, 999, "ZM_P29999.PZK", "the last pile and step the number holds"},
                    NameCase{0, 9, 5, "ZM_P1_10_5.PZK", "pile 10 would run into the direction digit"},
                    NameCase{0, 0, 1000, "ZM_P1_1_1000.PZK", "step 1000 would run into the pile digit"},
                    NameCase{0, -1, 5, "ZM_JB1005.PZK", "superstructure, direction 0, step 5"},
                    NameCase{1, -1, 120, "ZM_JB2120.PZK", "superstructure, direction 1, step 120"},
                    NameCase{0, -1, 1234, "ZM_JB11234.PZK", "four-digit steps stay apart by their length"}));

TEST(FigureNameTest, NoTwoPileFiguresShareAName)
{
    // The ranges cross both limits of the short form, pile 10 and step 1000. Run together, pile 1
    // at step 1000 and pile 11 at step 0 of the first direction would both read P111000, and the
    // later figure would replace the earlier one. The set drops duplicates, so its size falls
    // below the count as soon as two of the 40400 names agree.
    std::set<std::string> names;
    int count = 0;
    for (int d = 0; d < 2; ++d)
        for (int k = 0; k < 20; ++k)
            for (int s = 0; s < 1010; ++s, ++count) names.insert(PileFigureFileName(d, k, s));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(count));
}

// ---- scales ----------------------------------------------------------------------

struct TickCase {
    // The axis reaches unit times count on each side of zero, and that product has to lie above
    // the largest value: 42.7 gives 10 x 5 = 50.
    double largest;
    double unit;
    int count;
    const char* why;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.why; }

class TickSearchTest : public testing::TestWithParam<TickCase> {};

TEST_P(TickSearchTest, FirstUnitThatCovers)
{
    const TickCase& c = GetParam();
    const DiagramTicks t = TickSearch(c.largest);
    EXPECT_DOUBLE_EQ(t.unit, c.unit) << c.why;
    EXPECT_EQ(t.count, c.count) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, TickSearchTest,
                         testing::Values(TickCase{42.7, 10, 5, "42.7 mm: the next ten is 50 = 5 units"},
                                         TickCase{0, 0.1, 3, "nothing: the smallest unit, three ticks"},
                                         TickCase{1.0, 0.25, 5, "1.0 needs 1.25, five quarter units"},
                                         TickCase{250, 100, 3, "250: 300 is three hundreds"},
                                         TickCase{1234.5, 250, 5, "1234.5: 1250 is five units of 250"}));

// Each position is a product and not a running sum, so rounding does not build up along the list.
// The list covers count - 1 pitches: 33 points at 0.2 end at 6.4.
std::vector<double> Every(double pitch, int count)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i) v.push_back(pitch * i);
    return v;
}

// Builds a pile from series that run from the tip up, so the first entry belongs to the tip and
// the last to the head. BuildHeadSeries is called last, once the series and the embedment are in
// place; a series added to this helper has to be filled before that call.
CKuiData PileOf(std::vector<double> pos, std::vector<double> disp, std::vector<double> moment, double embed)
{
    CKuiData kui;
    kui.Series.Pos = std::move(pos);
    kui.Series.Disp = std::move(disp);
    kui.Series.Moment = std::move(moment);
    // The size comes from Series.Pos because the parameter pos has been moved from by now. The
    // zeros give the shear one value per point, like the other series.
    kui.Series.Shear.assign(kui.Series.Pos.size(), 0.0);
    kui.EmbedTop = embed;
    kui.BuildHeadSeries();
    return kui;
}

TEST(ScaleTest, PileLengthAxisEndsAtTheNextTen)
{
    // Both piles share one scale, so each quantity is decided by whichever pile needs more. The
    // 37.2 m pile sets the length axis to 40 and its 42.7 mm the displacement axis to 50, while
    // the shorter pile's moment of -120 sets 125. The displacement range of -50 to 50 over 3600
    // units gives 36 units per millimetre.
    const CKuiData longer = PileOf({0, 20.0, 37.2}, {0, 1, 42.7}, {0, -3, 2}, 30);
    const CKuiData shorter = PileOf({0, 30.0}, {0, -20}, {0, -120}, 20);
    const CDiagramScale s = ScalePileFigure({longer, shorter});
    EXPECT_DOUBLE_EQ(s.Length, 40);
    EXPECT_DOUBLE_EQ(s.LengthScale, 4700.0 / 40);
    EXPECT_DOUBLE_EQ(s.Max[0], 50);
    EXPECT_DOUBLE_EQ(s.Min[0], -50);
    EXPECT_EQ(s.TickCount[0], 5);
    EXPECT_DOUBLE_EQ(s.Scale[0], 3600.0 / 100);
    EXPECT_DOUBLE_EQ(s.Max[1], 125) << "the smallest moment decides: -120 needs 125";
    EXPECT_DOUBLE_EQ(ScalePileFigure({shorter}).Length, 40) << "exactly 30 m still rises to 40";
}

TEST(ScaleTest, DeckLengthIsTheChainsEndToEnd)
{
    // The chains add up to 8.0 + 6.5 = 14.5 m, so the length axis ends at the next whole metre,
    // 15. The largest moment is 10 and gives an axis to 12.5, hence 3400 units over 25. A deck of
    // exactly 20 m goes on to 21, just as a pile of exactly 30 m goes on to 40.
    CDiagramData first, second;
    first.Pos = {0, 4.0, 8.0};
    first.Disp = {1, 2, 3};
    first.Moment = {0, 10, 0};
    second.Pos = {0, 6.5};
    second.Disp = {3, 4};
    second.Moment = {0, -5};
    const CDiagramScale s = ScaleDeckFigure({first, second});
    EXPECT_DOUBLE_EQ(s.Length, 15);
    EXPECT_DOUBLE_EQ(s.Scale[1], 3400.0 / (2 * 12.5)) << "range -R..R over 3400 units";
    CDiagramData twenty = first;
    twenty.Pos = {0, 10, 20};
    EXPECT_DOUBLE_EQ(ScaleDeckFigure({twenty}).Length, 21);
}

// Between its points a curve follows the polynomial through four of them,
// which runs past the points' own extremes where the values turn sharply
// (9.9 alone gives an axis to 10, the curve through it rises to 11.1):
// the scale spans the curve as drawn, so that it stays between the axis' ends.
TEST(ScaleTest, CurvesAsDrawnStayWithinTheValueAxes)
{
    // Halfway between the middle two of four evenly spaced points the cubic takes 9/16 of each
    // middle value less 1/16 of each outer one. For 0, 9.9, 9.9, 0 that is 9 x 19.8 / 16 = 11.14.
    // The second row mirrors this on the negative side, and the last two put the turns further
    // along a longer chain.
    const std::vector<std::vector<double>> turns = {
        {0, 9.9, 9.9, 0}, {0, -9.9, -9.9, 0}, {0, 99, 0, -99, 0, 99}, {1, 9.9, 9.9, 9.9, -9.9, 0}};
    for (const std::vector<double>& values : turns) {
        std::vector<double> pos;
        for (std::size_t k = 0; k < values.size(); ++k) pos.push_back(3.0 * static_cast<double>(k));
        // The same values serve as displacement and as moment, so both curves are put to the test
        // with one shape.
        const CDiagramData chain{pos, values, values, {}, {}};
        const CDiagramScale deck = ScaleDeckFigure({chain});
        for (const PageSegment& s : DeckCurveLines(deck, {chain}, 0))
            for (const int x : {s.x1, s.x2}) {
                // The deck's value axes run from x = 500 to 3900 on the page and the pile's,
                // checked below, from 250 to 3850. Both ends of each segment are tested, so an
                // overshoot shows wherever the curve is cut into segments.
                EXPECT_GE(x, 500) << "deck, first value " << values[1];
                EXPECT_LE(x, 500 + 3400) << "deck, first value " << values[1];
            }
        const CKuiData kui = PileOf(pos, values, values, 2);
        const CDiagramScale pile = ScalePileFigure({kui});
        for (const PageSegment& s : PileCurveLines(pile, kui, 0))
            for (const int x : {s.x1, s.x2}) {
                EXPECT_GE(x, 250) << "pile, first value " << values[1];
                EXPECT_LE(x, 250 + 3600) << "pile, first value " << values[1];
            }
    }
}

// ---- table rows ------------------------------------------------------------------

/// Depths below the head of the rows a pile prints.
std::vector<double> PileRowDepths(const std::vector<double>& pos, double pitch)
{
    // Depths are rounded to the millimetre so that they can be compared exactly with typed numbers
    // such as 0.6. No pile length is passed here, so the tip prints the depth of its own point.
    std::vector<double> depths;
    for (const CPileRow& row : PileTableRows(pos, pitch, 0)) depths.push_back(std::round(row.Depth * 1000) / 1000);
    return depths;
}

struct RowCase {
    // The spacing is how far apart the points really stand, the pitch is what the table code is
    // told. Rows where the two differ slightly, such as 0.5001 against 0.5, imitate points that
    // drift off their places.
    double spacing;  // points from the tip up at this spacing
    int points;
    double pitch;
    std::vector<double> depths;
    const char* why;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.why; }

class PileRowsTest : public testing::TestWithParam<RowCase> {};

TEST_P(PileRowsTest, RowsFromTheHeadDown)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(PileRowDepths(Every(c.spacing, c.points), c.pitch), c.depths) << c.why;
}

// The rows are the head, the point next to it, the points nearest each print interval and the tip.
// With eight points at 0.5 the interval is 1.0, giving 0, 0.5, then 1, 2 and 3, then the tip at
// 3.5. In the last case the tip at 10.014 is also the point nearest to 10 m, and it gets one row,
// not two.
INSTANTIATE_TEST_SUITE_P(
    Table, PileRowsTest,
    testing::Values(
        RowCase{0.3,
                11,
                0.3,
                {0.0, 0.3, 0.6, 1.2, 1.8, 2.4, 3.0},
                "pitch 0.3 prints every 0.6 m, the point next to the head and the tip"},
        RowCase{0.25, 5, 0.25, {0.0, 0.25, 0.5, 0.75, 1.0}, "pitch 0.25 prints every point"},
        RowCase{
            0.5, 8, 0.5, {0.0, 0.5, 1.0, 2.0, 3.0, 3.5}, "pitch 0.5: head, next point, every second point and the tip"},
        RowCase{0.4, 6, 0.2, {0.0, 0.4, 0.8, 1.6, 2.0}, "pitch 0.2 prints every 0.8 m, not every 0.4 m"},
        RowCase{0.3, 5, 0.0, {0.0, 0.3, 0.6, 0.9, 1.2}, "a pitch of 0 lists every point"},
        RowCase{0.3, 4, -0.5, {0.0, 0.3, 0.6, 0.9}, "a negative pitch lists every point"},
        RowCase{1.0, 1, 0.5, {0.0}, "a pile of one point: that point"},
        RowCase{0.5001,
                9,
                0.5,
                {0.0, 0.5, 1.0, 2.0, 3.001, 4.001},
                "points a millimetre off the whole metres print their own depths; the tip, of no known length, too"},
        RowCase{0.5007,
                21,
                0.5,
                {0.0, 0.501, 1.001, 2.003, 3.004, 4.006, 5.007, 6.008, 7.01, 8.011, 9.013, 10.014},
                "points drifting off the whole metres: the nearest point of each at its own depth"}));

/// Positions from the tip up of a pile as the engine writes them: the nodes
/// (tip, one at each of `levels`, head) with x rounded to the millimetre and
/// the tip's z too, as in the frame file; each member cut every `pitch` from
/// the head along the unrounded axis, measured from its lower node; every
/// piece's length rounded to the millimetre and added up from the tip.
std::vector<double> EnginePositions(double headX, double headZ, double angleDeg, double length, double pitch,
                                    std::vector<double> levels)
{
    constexpr double kLeastPiece = 0.0015;  // m: a shorter piece moves its cut a pitch on
    const auto mm = [](double v) { return std::round(v * 1000) / 1000; };
    // The sign is turned so that a positive angle puts the tip at a larger x than the head. For
    // the first case, 33 m at +10 degrees from (2.0, 2.89), the tip comes to x = 7.730 and z =
    // -29.609.
    const double a = -angleDeg * std::numbers::pi / 180;
    // The nodes have to run from the tip up, because the lengths are taken between neighbours.
    // Each level must lie between the tip and the head; one outside would make the axis double
    // back.
    std::sort(levels.begin(), levels.end());
    std::vector<std::pair<double, double>> nodes = {
        {mm(headX - length * std::sin(a)), mm(headZ - length * std::cos(a))}};
    for (double z : levels) nodes.emplace_back(mm(headX - (headZ - z) * std::tan(a)), z);
    nodes.emplace_back(headX, headZ);
    std::vector<double> raw;
    double axis = 0;
    for (std::size_t m = 0; m + 1 < nodes.size(); ++m) {
        // Lengths are taken between the rounded nodes, so their sum can differ a little from the
        // typed pile length. That difference shifts the cuts and is what the tests using these
        // positions rely on.
        raw.push_back(std::hypot(nodes[m + 1].first - nodes[m].first, nodes[m + 1].second - nodes[m].second));
        axis += raw.back();
    }
    std::vector<double> pos = {0};
    double fromTip = 0;
    for (double member : raw) {
        const double toHead = axis - fromTip;
        // The distance to the head less its whole pitches is the first cut above the member's
        // lower node, so that the later cuts fall whole pitches from the head. With 33.2 m to the
        // head and a pitch of 0.5 the first cut is at 0.2. With exactly 33 m it would be at 0, on
        // the node itself, and moves on to 0.5.
        double cut = mm(toHead - pitch * std::floor(toHead / pitch));
        if (cut < kLeastPiece) cut += pitch;
        double last = 0;
        // The loop stops while at least the shortest allowed piece remains before the upper node;
        // the line after it adds the rest of the member as its last piece. Each node therefore
        // gets a point, whether or not a cut falls near it.
        for (; cut < member - kLeastPiece; cut += pitch) {
            // The rounded pieces are added, not the rounded positions, so errors below a
            // millimetre pile up from the tip towards the head. That is how points come to lie a
            // few millimetres off the pitch.
            pos.push_back(pos.back() + mm(cut - last));
            last = cut;
        }
        pos.push_back(pos.back() + mm(member - last));
        fromTip += member;
    }
    return pos;
}

struct BatteredCase {
    double headX, headZ, angle, length, pitch;
    std::vector<double> levels;  // soil tops, joints: nodes on the pile
    const char* why;
};

void PrintTo(const BatteredCase& c, std::ostream* os) { *os << c.why; }

class BatteredRowsTest : public testing::TestWithParam<BatteredCase> {};

// Each whole print interval has the row of the point nearest to it, within
// millimetres, printing that point's own depth; the tip prints the typed
// length.
TEST_P(BatteredRowsTest, RowsPrintTheirPointsAndTheTipItsLength)
{
    const BatteredCase& c = GetParam();
    const std::vector<double> pos = EnginePositions(c.headX, c.headZ, c.angle, c.length, c.pitch, c.levels);
    const double interval = PrintInterval(c.pitch);
    bool drifts = false;  // the fixture shows the fault: some point lies off its place
    for (double p : pos) {
        const double depth = pos.back() - p;
        const double off = std::fabs(depth - c.pitch * std::round(depth / c.pitch));
        // Less than half a millimetre counts as rounding noise, and 5 mm or more belongs to a node
        // that lies off the pitch on its own account. A point between the two is one that has
        // drifted. Without such a point the case would pass without testing anything, hence the
        // assertion that follows.
        drifts = drifts || (off > 0.0005 && off < 0.005);
    }
    ASSERT_TRUE(drifts) << c.why << ": no point of the fixture lies off the pitch";

    const std::vector<CPileRow> rows = PileTableRows(pos, c.pitch, 0, c.length);
    ASSERT_GE(rows.size(), 3u) << c.why;
    const auto depthOf = [&](int point) { return pos.back() - pos[static_cast<std::size_t>(point)]; };
    // The point next to the head has no fixed depth, since a node may stand close below the head,
    // so its place is read from the row itself. The others are computed independently: whole
    // intervals, then the typed length.
    std::vector<double> places = {0, depthOf(rows[1].Point)};  // the head, the point next to it
    // The small margin keeps a pile whose length is a whole number of intervals from listing its
    // end twice. At 33.0 m and an interval of 1.0 the loop ends at 32, and 33 is added once as the
    // tip.
    for (int k = 1; k * interval < c.length - 1e-9; ++k) places.push_back(k * interval);
    places.push_back(c.length);
    ASSERT_EQ(rows.size(), places.size()) << c.why;
    // The loop leaves out the last row, because the tip prints the typed length, which may differ
    // from the rounded depth of its point. For the other rows two things must hold: the point is
    // within 5 mm of its place, and the printed depth is that of the point and not of the place.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_NEAR(rows[i].Depth, places[i], 0.005) << c.why << ": row " << i;
        EXPECT_NEAR(rows[i].Depth, std::round(depthOf(rows[i].Point) * 1000) / 1000, 1e-9)
            << c.why << ": the row at " << places[i] << " prints its point";
    }
    EXPECT_EQ(rows.back().Point, 0) << c.why << ": the last row is the tip";
    EXPECT_NEAR(rows.back().Depth, c.length, 1e-9) << c.why << ": the tip prints the typed length";
}

// The slopes come in both signs, since the rounding of x falls differently on each side. In the
// plumb case the tip would stand at z = -21.7255, which cannot be kept to the millimetre, so the
// axis between the nodes is half a millimetre off 25 m although the pile does not lean at all.
INSTANTIATE_TEST_SUITE_P(
    Table, BatteredRowsTest,
    testing::Values(
        BatteredCase{
            2.0, 2.89, 10, 33.0, 0.5, {-1.3, -8.927693, -12.0, -21.4}, "+10 degrees, four nodes down the pile"},
        BatteredCase{7.5, 3.0, -10, 33.0, 0.5, {-1.0, -8.817693, -10.7, -22.0}, "-10 degrees"},
        BatteredCase{13.0, 3.11, 15, 33.0, 0.5, {-1.0, -8.48111, -8.6, -22.0}, "+15 degrees, two nodes 0.12 m apart"},
        BatteredCase{18.5, 3.22, -15, 33.0, 0.5, {-1.0, -6.6, -8.37111, -22.0}, "-15 degrees"},
        BatteredCase{6.4, 3.05, 12, 30.5, 0.5, {-2.3, -9.1, -17.65}, "a pair sharing a head: +12 degrees"},
        BatteredCase{6.4, 3.05, -12, 30.5, 0.5, {-2.3, -9.1, -17.65}, "a pair sharing a head: -12 degrees"},
        BatteredCase{4.25,
                     2.95,
                     25,
                     34.2,
                     0.4,
                     {-0.5, -1.0, -1.5, -2.0, -2.5, -3.0, -11.5, -20.0},
                     "25 degrees at a 0.4 m pitch: rows every 0.8 m, 0.5 m layers"},
        BatteredCase{0.0, 3.2745, 0, 25.0, 0.5, {-7.8, -15.0}, "plumb, its head at a half millimetre: the tip"}));

/// `faults` is empty where `fault` is "", else one fault holding `fault`.
void ExpectOneFault(const std::vector<std::string>& faults, const std::string& fault, const char* why)
{
    if (fault.empty()) {
        EXPECT_TRUE(faults.empty()) << why << ": " << (faults.empty() ? "" : faults.front());
    } else {
        // With no fault there is no front element, so the message asks before reading it. ASSERT
        // leaves this helper alone, not the calling test, and it must stop here because the next
        // line reads faults.front().
        ASSERT_EQ(faults.size(), 1u) << why << ": " << (faults.empty() ? "" : faults.front());
        EXPECT_NE(faults.front().find(fault), std::string::npos) << why << ": " << faults.front();
    }
}

/// The chapter file of one pile table whose x column prints `xs`.
void WritePileTable(const fs::path& file, const std::vector<std::string>& xs)
{
    // Two lines of title and header come first. After them a line starting with $ places a form
    // and the numbered lines below it fill its fields. QSB_DMN02.PFM opens a pile's table and each
    // QSB_DMN04.PFM is a row with x in field 00.
    std::string text = "chapter\r\nheader\r\n$1 QSB_DMN02.PFM\r\n00  1\r\n";
    for (const std::string& x : xs) text += "$1 QSB_DMN04.PFM\r\n00  " + x + "\r\n";
    testsupport::WriteBytes(file, text);
}

struct TableRuleCase {
    std::vector<std::string> xs;
    double pitch;
    const char* fault;  // a part of the one fault, or "" for none
    const char* why;
};

void PrintTo(const TableRuleCase& c, std::ostream* os) { *os << c.why; }

class PileTableRuleTest : public testing::TestWithParam<TableRuleCase> {};

TEST_P(PileTableRuleTest, FaultsOfOneTable)
{
    const TableRuleCase& c = GetParam();
    testsupport::TempDir dir;
    WritePileTable(dir.path() / "QSB_051Pil.PDT", c.xs);
    const std::vector<std::string> faults = table_rules::PileTableFaults(dir.path(), c.pitch);
    ExpectOneFault(faults, c.fault, c.why);
}

// At a pitch of 0.5 a row is due at each whole metre, at 0.4 each 0.8 m. A millimetre either way
// still counts as the place, as 2.999 and 2.001 show, while 2.006 does not. With rows at 1.000,
// 2.950 and 3.400 neither 2 m nor 3 m has a row, yet a single fault is expected, the one for
// 2.000.
INSTANTIATE_TEST_SUITE_P(
    Table, PileTableRuleTest,
    testing::Values(
        TableRuleCase{{"0.000", "0.100", "1.000", "2.000", "3.000", "3.400"}, 0.5, "", "every whole metre, the tip"},
        TableRuleCase{{"0.000", "0.100", "1.000", "2.000", "2.999", "3.400"},
                      0.5,
                      "",
                      "a row a millimetre short of its metre stands for it"},
        TableRuleCase{
            {"0.000", "0.500", "1.000", "2.001", "3.001"}, 0.5, "", "a millimetre past; the tip 3.001 is its own row"},
        TableRuleCase{
            {"0.000", "0.400", "0.800", "1.600", "2.800"}, 0.4, "no row at x = 2.400", "pitch 0.4: rows every 0.8 m"},
        TableRuleCase{
            {"0.000", "0.100", "1.000", "2.950", "3.400"}, 0.5, "no row at x = 2.000", "a whole metre missing"},
        TableRuleCase{{"0.000", "0.100", "1.000", "2.006", "3.000"},
                      0.5,
                      "no row at x = 2.000",
                      "6 mm off stands for no metre"}));

/// A forces step file of direction 0 whose pile chains have their points at
/// `positions` (from the tip up), and a chapter of pile tables printing `xs`.
struct RowPointCase {
    // One inner list for each pile, in the order of the step file. The numbers are kept as text so
    // that they reach the file digit for digit.
    std::vector<std::vector<std::string>> positions;
    std::vector<std::vector<std::string>> xs;  // table by table, step after step
    const char* fault;                         // a part of the one fault, or "" for none
    const char* why;
};

void PrintTo(const RowPointCase& c, std::ostream* os) { *os << c.why; }

class PileRowPointTest : public testing::TestWithParam<RowPointCase> {};

TEST_P(PileRowPointTest, FaultsOfTheTables)
{
    const RowPointCase& c = GetParam();
    testsupport::TempDir dir;
    std::string forces;
    for (const std::vector<std::string>& chain : c.positions) {
        // Each chain starts with its number of points and the embedded length, followed by a line
        // per point with position, axial force, shear, moment and a flag. The position is what the
        // cases vary; the other columns merely have to be readable.
        forces += "  " + std::to_string(chain.size()) + "  30.000\r\n";
        for (const std::string& p : chain) forces += "   " + p + "   100.000   -3.000   1.000   0\r\n";
    }
    // The name stands for the first direction at step 0, following the same pattern as D1002.dat
    // for step 2 further down.
    testsupport::WriteBytes(dir.path() / "D1000.dat", forces);
    std::string chapter = "chapter\r\nheader\r\n";
    for (const std::vector<std::string>& table : c.xs) {
        chapter += "$1 QSB_DMN02.PFM\r\n00  1\r\n";
        for (const std::string& x : table) chapter += "$1 QSB_DMN04.PFM\r\n00  " + x + "\r\n";
    }
    testsupport::WriteBytes(dir.path() / "QSB_051Pil.PDT", chapter);
    const std::vector<std::string> faults = table_rules::PileRowPointFaults(dir.path());
    ExpectOneFault(faults, c.fault, c.why);
}

// Positions count from the tip and rows from the head, so a row at x needs a point at the pile's
// length less x. In the first case 3.401 - 3.001 = 0.400 matches, and the tip may print 3.400 for
// 3.401. In the second, 4.000 - 3.001 = 0.999, so a printed 1.000 has no point. In the last there
// are two piles, so table 3 is compared with the first pile again, whose point is at 1.000.
INSTANTIATE_TEST_SUITE_P(Table, PileRowPointTest,
                         testing::Values(RowPointCase{{{"0.000", "1.001", "2.001", "3.001", "3.401"}},
                                                      {{"0.000", "0.400", "1.400", "2.400", "3.400"}},
                                                      "",
                                                      "each row at its point, the tip at the typed length"},
                                         RowPointCase{{{"0.000", "1.001", "2.001", "3.001", "4.000"}},
                                                      {{"0.000", "1.000", "2.000", "3.000", "4.000"}},
                                                      "x = 1.000 stands on no point",
                                                      "a row printing the whole metre a millimetre off its point"},
                                         RowPointCase{{{"0.000", "1.000", "2.000"}, {"0.000", "1.001", "2.000"}},
                                                      {{"0.000", "1.000", "2.000"}, {"0.000", "1.000", "2.000"}},
                                                      "table 2: the row at x = 1.000",
                                                      "the second pile's points, not the first's"},
                                         RowPointCase{{{"0.000", "1.000", "2.000"}, {"0.000", "1.001", "2.000"}},
                                                      {{"0.000", "1.000", "2.000"},
                                                       {"0.000", "0.999", "2.000"},
                                                       {"0.000", "0.999", "2.000"}},
                                                      "table 3: the row at x = 0.999",
                                                      "the next step's tables start again at the first pile"}));

/// The chapter file of superstructure tables: each a stretch "from to" and
/// the x its rows print.
void WriteDeckTables(const fs::path& file, const std::vector<std::pair<std::string, std::vector<std::string>>>& tables)
{
    std::string text = "chapter\r\nheader\r\n";
    for (const auto& [stretch, xs] : tables) {
        // The stretch is split at its first blank into the start and end that the caption form
        // takes as fields 00 and 01, so it has to hold exactly two numbers with one blank between
        // them.
        text += "$0 QSB_DMN06.PFM\r\n00  " + stretch.substr(0, stretch.find(' ')) + "\r\n01  " +
                stretch.substr(stretch.find(' ') + 1) + "\r\n";
        for (const std::string& x : xs) text += "$0 QSB_DMN04.PFM\r\n00  " + x + "\r\n";
    }
    testsupport::WriteBytes(file, text);
}

struct DeckRuleCase {
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    const char* fault;  // a part of the one fault, or "" for none
    const char* why;
};

void PrintTo(const DeckRuleCase& c, std::ostream* os) { *os << c.why; }

class DeckTableRuleTest : public testing::TestWithParam<DeckRuleCase> {};

TEST_P(DeckTableRuleTest, FaultsAgainstTheTypedSpans)
{
    const DeckRuleCase& c = GetParam();
    testsupport::TempDir dir;
    WriteDeckTables(dir.path() / "QSB_053Pil.PDT", c.tables);
    // The typed stations give spans of 2.0, 2.5 and 3.0 m. The tables of the cases stop at 2.0 or
    // 4.5, and no fault is expected for the span up to 7.5 that they leave out.
    const std::vector<std::string> faults = table_rules::DeckTableFaults(dir.path(), 0.5, {0, 2.0, 4.5, 7.5});
    ExpectOneFault(faults, c.fault, c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeckTableRuleTest,
    testing::Values(
        DeckRuleCase{{{"0.000 2.000", {"0.000", "1.000", "2.000"}}, {"2.000 4.500", {"0.000", "1.000", "2.500"}}},
                     "",
                     "level spans as typed"},
        DeckRuleCase{{{"0.000 2.000", {"0.000", "1.000", "2.000"}}, {"2.000 4.501", {"0.000", "1.000", "2.501"}}},
                     "ends at 4.501",
                     "the span along a 2 % cross fall"},
        DeckRuleCase{{{"0.000 2.000", {"0.000", "1.000", "2.000"}}, {"2.000 4.500", {"0.000", "1.001", "2.500"}}},
                     "the row at x = 1.000 prints 1.001",
                     "a row a millimetre off its metre"},
        DeckRuleCase{{{"0.000 2.000", {"0.000", "1.000", "1.500", "1.501", "2.000"}}},
                     "rows 1.500 and 1.501",
                     "a piece of a millimetre"},
        DeckRuleCase{{{"0.000 2.000", {"0.000", "1.000", "2.000"}}, {"2.500 4.500", {"0.000", "1.000", "2.000"}}},
                     "the table before ends at 2.000",
                     "a gap between two stretches"},
        DeckRuleCase{{{"0.000 2.000", {"0.000", "1.000", "1.900"}}},
                     "the last row prints 1.900",
                     "the rows stop short of the stretch's end"},
        DeckRuleCase{{{"0.000 2.000", {"0.000", "1.000", "2.000"}}, {"0.000 2.000", {"0.000", "0.420", "2.000"}}},
                     "",
                     "the next step starts again at 0; a row off the whole metres where no point is near one"}));

TEST(DeckRowsTest, FromTheChainStartAfterTheRemainder)
{
    // 6.4 m at 0.5: 0.4 m lies beyond twelve pitches; points every 0.2 m.
    const std::vector<double> pos = Every(0.2, 33);  // 0 .. 6.4
    std::vector<double> printed;
    // A row is due where the position less the remainder of 0.4 is a whole number of metres, such
    // as 1.4 - 0.4. At 0.2 that difference is negative, and HasRemainder gives 0 for a negative
    // value, so the point is printed too. Rounding to a tenth lets the products 0.2 x i compare
    // exactly with the typed list.
    for (int j : DeckTableRows(pos, 0.5, 0)) printed.push_back(std::round(pos[static_cast<std::size_t>(j)] * 10) / 10);
    // The first point always; 0.2 lies before the remainder (a negative value has none).
    EXPECT_EQ(printed, (std::vector<double>{0.0, 0.2, 0.4, 1.4, 2.4, 3.4, 4.4, 5.4, 6.4}));
    EXPECT_EQ(DeckTableRows(Every(0.5, 4), 0, 0), (std::vector<int>{0, 1, 2, 3})) << "pitch 0: every point";
}

TEST(DeckRowsTest, PointsAtOnePlaceAreOneStation)
{
    // Of two points at one place the first is kept, at the start and in the middle of a chain. At
    // its end the last one is kept, index 3 and not 2, so that the closing row carries the values
    // of the chain's real end point.
    EXPECT_EQ(DeckTableRows({0, 0, 0.4}, 0.5, 0), (std::vector<int>{0, 2})) << "two points at the start: the first";
    EXPECT_EQ(DeckTableRows({0, 0.5, 1.0, 1.0}, 0.5, 0), (std::vector<int>{0, 3})) << "at the end: the chain's end";
    EXPECT_EQ(DeckTableRows({0, 0.3, 0.3, 0.6}, 0, 0), (std::vector<int>{0, 1, 3})) << "every point of pitch 0";
}

TEST(DeckTableRowsTest, ASlopedDeckPrintsEveryIntervalThoughItsPitchesAreLonger)
{
    // 11 pitches of 0.5001 m along a deck with a 2 % cross fall, as the step
    // file rounds them: every whole metre gets its row.
    const std::vector<double> pos = {0, 0.5, 1.0, 1.5, 2.0, 2.501, 3.001, 3.501, 4.001, 4.501, 5.001, 5.501};
    // Comparing exactly with multiples of 1.0 would lose the rows from 3.001 on, where the extra
    // millimetre has come in. The expected indices take the nearest point for each metre: 6 for
    // 3.001, 8 for 4.001 and 10 for 5.001, then the end at 5.501.
    EXPECT_EQ(DeckTableRows(pos, 0.5, 0), (std::vector<int>{0, 2, 4, 6, 8, 10, 11}));
}

// ---- figure records --------------------------------------------------------------

/// The records of a figure written by `write`, without its two head lines.
template <class Write>
std::vector<std::string> Records(const fs::path& dir, Write write)
{
    // Each call writes the same file name, so a test that needs two figures takes the records of
    // the first before asking for the second. The file is closed before it is read, because
    // records still held in a buffer would be missing from the lines.
    FigureFile pzk(dir / "ZM_TEST.PZK", "zm_test.pzk", "46  65");
    write(pzk);
    pzk.Close();
    std::vector<std::string> lines = ReadTextLines(dir / "ZM_TEST.PZK");
    lines.erase(lines.begin(), lines.begin() + 2);
    return lines;
}

// Compares whole lines, blanks included, so an expected record has to carry the same column
// padding as the written one. It also means that "50" does not match a label "50.00".
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The length is compared first because l.size() - suffix.size() is unsigned and would wrap round
// for a line shorter than the suffix. An empty suffix fits any line, so the default counts by
// prefix alone.
int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix, const std::string& suffix = "")
{
    int n = 0;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0 && l.size() >= suffix.size() &&
            l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++n;
    return n;
}

class FigureRecordTest : public testing::Test {
protected:
    testsupport::TempDir dir_;
};

TEST_F(FigureRecordTest, GroundMarkStrokes)
{
    // The strokes are found by their index, so their order in the file is part of what is tested:
    // the angled ones start at record 9 and end with record 14. The angle of -pi/2 turns the mark
    // for use beside a vertical pile axis.
    const auto lines =
        Records(dir_.path(), [](FigureFile& f) { WriteGroundMark(f, 3570, 2000, -std::numbers::pi / 2); });
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "L 3570 2000 3550 2050 0 2") << "the first hatch stroke";
    EXPECT_EQ(lines[9], "L 3610 2000 3661 2020 0 2") << "the first angled stroke";
    EXPECT_EQ(lines[14], "L 3702 2018 3754 2039 0 2") << "the last angled stroke";
}

TEST_F(FigureRecordTest, PileAxesOfFiveTicks)
{
    const CKuiData kui = PileOf({0, 20.0, 37.2}, {0, 1, 42.7}, {0, -0.2, 0.1}, 30);
    // The axis covers -50 to 50 over 3600 units from x = 250, so zero lies at 250 + 1800 = 2050. A
    // label of six characters at 35 units each is 210 wide, and half of that is the 105 by which
    // it starts left of its tick. The length axis has 4700 / 40 = 117.5 units per metre and ends
    // at 1250 + 4700 = 5950.
    const CDiagramScale scale = ScalePileFigure({kui});
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WritePileAxes(f, scale); });
    EXPECT_TRUE(Has(lines, "-50.00")) << "the displacement axis starts at -R";
    EXPECT_TRUE(Has(lines, "50.00"));
    EXPECT_TRUE(Has(lines, "L  250 1250  250 1230 0 2")) << "its first tick";
    EXPECT_TRUE(Has(lines, "L 3850 1250 3850 1230 0 2")) << "its last tick at the scale line's end";
    EXPECT_TRUE(Has(lines, "K  145 1216   70   70    0 2"))
        << "a label of six characters starts 105 units left of its tick";
    EXPECT_TRUE(Has(lines, "-0.30")) << "a moment of at most 0.2 gets the 0.3 axis";
    for (const char* label : {"0", "10", "20", "30", "40"}) EXPECT_TRUE(Has(lines, label)) << label;
    EXPECT_FALSE(Has(lines, "50")) << "the length labels end at 40";
    EXPECT_TRUE(Has(lines, "L 2050  850 2050 1136 1 3")) << "the zero line stops short of the head's 0.00";
    EXPECT_TRUE(Has(lines, "L 2050 1226 2050 5950 1 3")) << "and goes on below it";
    EXPECT_TRUE(Has(lines, "K 2065 6020   70   70    0 2"))
        << "40 m at the foot of the length axis, beside the zero line and hanging from its depth";
}

// Moments up to 12,000 kN*m: the scale's labels ("-12500.00" at the axis'
// left end, kept off the sheet's frame) stand apart from one another and
// inside the sheet, each nearer its own tick than any other.
TEST_F(FigureRecordTest, LongScaleLabelsStandApart)
{
    const CKuiData kui = PileOf({0, 10, 20, 30}, {0, 5, 10, 20}, {-12000, 0, 5000, 11000}, 10);
    const CDiagramScale scale = ScalePileFigure({kui});
    ASSERT_DOUBLE_EQ(scale.Max[1], 12500);
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WritePileAxes(f, scale); });
    std::vector<std::pair<PageBox, std::string>> labels;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        int x, y, w, h, angle;
        // Labels are told apart by their height on the page: 816 is the row of the moment scale,
        // while the displacement's labels stand at 1216. The text of a label is the line after its
        // K record, which is why the loop stops one line early.
        if (std::sscanf(lines[i].c_str(), "K %d %d %d %d %d", &x, &y, &w, &h, &angle) != 5 || y != 816) continue;
        labels.push_back({LabelBox(x, y, h, TextCells(lines[i + 1])), lines[i + 1]});
    }
    ASSERT_EQ(labels.size(), 2u * static_cast<std::size_t>(scale.TickCount[1]) + 1) << "every tick labelled";
    EXPECT_EQ(labels.front().second, "-12500.00");
    // One tick is 2500 x 3600 / 25000 = 360 units from the next. The eleven labels are the five
    // ticks on each side and zero.
    const double spacing = scale.TickUnit[1] * scale.Scale[1];
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const PageBox& box = labels[i].first;
        EXPECT_TRUE(Inside(box, {140, 0, 3960, 850})) << labels[i].second;
        const double tick = 250 + i * spacing;
        // A label may move away from its tick to stay inside the sheet, but by less than half a
        // spacing, 180 units here. Beyond that a reader would take it for the neighbouring tick's
        // value.
        EXPECT_LT(std::fabs((box.left + box.right) / 2.0 - tick), spacing / 2) << labels[i].second;
        if (i > 0) {
            EXPECT_FALSE(Overlap(Grown(labels[i - 1].first, 10), box)) << labels[i].second;
        }
    }
}

// A straight moment line down a pile of four points: every segment thick and
// joined, the displacement dashed, the ground line at the embedded top.
TEST_F(FigureRecordTest, PileCurvesFromTheHead)
{
    const CKuiData kui = PileOf({0, 4, 8, 10}, {0, 0, 0, 0}, {0, 4, 8, 10}, 6);
    const CDiagramScale scale = ScalePileFigure({kui});
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WritePileCurves(f, scale, kui, 0); });
    // The suffix selects solid lines of width 6, the pen of the moment curve. Ten metres at 0.05 m
    // would make 200 segments, and the curve stops one short of the tip.
    const int moments = CountPrefix(lines, "L ", " 0 6");
    EXPECT_EQ(moments, 199) << "0.05 m steps, short of the tip";
    EXPECT_TRUE(Has(lines, "#   変 位 δ"));
    EXPECT_TRUE(Has(lines, "#   モーメント M"));
    // The ground 4 m below the head, on the 20 m length axis.
    const int groundY = static_cast<int>(4 * scale.LengthScale) + 1250;
    ASSERT_EQ(groundY, 2190);
    EXPECT_TRUE(Has(lines, FormatLine("L  250 %4d 3850 %4d 0 2", groundY, groundY)));
}

// Where the bold moment curve crosses the zero line steeply at a length
// label's depth (10 m), the label keeps off it by more than half the bold
// pen: a gap a reader sees.
TEST_F(FigureRecordTest, LengthLabelsClearOfTheBoldCurve)
{
    constexpr double kClear = 17;  // page units from a curve's centre line: half the bold pen (7) and 10
    const CKuiData kui = PileOf(
        {0, 5, 10, 15, 20, 25, 30, 35}, {50, 50, 50, 50, 50, 50, 50, 50}, {-190, -95, 0, 95, 190, 285, 380, 4000}, 20);
    // The curves are computed first and handed to WritePileAxes, which has to know what the labels
    // must keep clear of. The same segments are then used to check the result.
    const CDiagramScale scale = ScalePileFigure({kui});
    const std::vector<PageSegment> curves = PileCurveLines(scale, kui, 0);
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WritePileAxes(f, scale, curves); });
    int labels = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        int x, y, w, h, angle;
        if (std::sscanf(lines[i].c_str(), "K %d %d %d %d %d", &x, &y, &w, &h, &angle) != 5) continue;
        const std::string& text = lines[i + 1];
        // The value scales print decimals and the length axis whole metres, so the decimal point
        // tells them apart. The pile of 35 m has an axis to 40, which gives the five labels
        // counted at the end.
        if (text.find('.') != std::string::npos) continue;  // a value scale's label
        ++labels;
        const PageBox box = LabelBox(x, y, w, TextCells(text));
        for (const PageSegment& s : curves)
            for (int k = 0; k <= 20; ++k) {
                // Each segment is sampled at 21 places, its two ends among them, and the distance
                // of each to the label's box is taken. The arithmetic is in whole numbers, so a
                // sample can be off the line by a part of a page unit.
                const double d = Distance(box, s.x1 + (s.x2 - s.x1) * k / 20, s.y1 + (s.y2 - s.y1) * k / 20);
                ASSERT_GT(d, kClear) << "\"" << text << "\" at (" << x << ", " << y << ")";
            }
    }
    EXPECT_EQ(labels, 5) << "0 to 40 m";
}

// A length label with no room beside the zero line at its depth stands on a
// leader from that depth, or, where the sheet has no room at all, is reported
// as dropped; none is lost without a word.
struct LengthLabelRoom {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The depth
    // comes in as an argument because it follows from the scale, which is not known until the test
    // has built its pile.
    std::vector<PageSegment> (*lines)(int depthY);  // what the curves draw around the 10 m label's depth
    bool written;                                   // "10" written
    bool onLeader;                                  // a thin line from the zero line at its depth to it
    const char* why;
};
void PrintTo(const LengthLabelRoom& c, std::ostream* os) { *os << c.name << ": " << c.why; }

const LengthLabelRoom kLengthLabelRooms[] = {
    {"free", [](int) { return std::vector<PageSegment>{}; }, true, false, "room beside the zero line"},
    {"lines_along_its_depth",
     [](int depthY) {
         // Lines across the sheet from 60 units above its depth to 50 below
         // (the ground line and a curve running along it): no room there.
         std::vector<PageSegment> band;
         for (int y = depthY - 60; y <= depthY + 50; y += 10) band.push_back({-2000, y, 8000, y});
         return band;
     },
     true,
     true,
     "lines along its depth leave it no room at its level"},
    {"no_room_anywhere",
     [](int) {
         std::vector<PageSegment> crowd;
         for (int x = -2000; x <= 8000; x += 10) crowd.push_back({x, -2000, x, 12000});
         return crowd;
     },
     false,
     false,
     "curves fill the whole sheet"},
};

class LengthLabelRoomTest : public testing::TestWithParam<LengthLabelRoom> {
protected:
    testsupport::TempDir dir_;
};

TEST_P(LengthLabelRoomTest, PlacedOnALeaderOrReported)
{
    const LengthLabelRoom& c = GetParam();
    const CKuiData kui = PileOf({0, 10, 20, 30, 40}, {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}, 5);
    const CDiagramScale scale = ScalePileFigure({kui});
    // A pile of exactly 40 m gets an axis to 50, so there are 94 units per metre and the 10 m mark
    // lies at 1250 + 940 = 2190. The value is cut to a whole unit because the leader's y is later
    // compared with it exactly.
    const int depthY = static_cast<int>(10 * scale.LengthScale) + 1250;
    std::vector<PageSegment> curves = c.lines(depthY);
    std::vector<LabelWithoutPlace> left;
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { left = WritePileAxes(f, scale, curves); });
    // Stays empty when no "10" is written, which is a valid outcome in the crowded case. Value
    // labels cannot be mistaken for it, since they print decimals.
    std::optional<PageBox> ten;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        int x, y, w, h, angle;
        if (lines[i + 1] == "10" && std::sscanf(lines[i].c_str(), "K %d %d %d %d %d", &x, &y, &w, &h, &angle) == 5)
            ten = LabelBox(x, y, w, TextCells("10"));
    }
    ASSERT_EQ(ten.has_value(), c.written);
    // The label has to be reported exactly once and with the fate Dropped. Together with the next
    // check this makes written and reported exclude each other: a label both drawn and reported
    // fails as well as one that just disappears.
    const bool reported = std::ranges::count(left, LabelWithoutPlace{"10", LabelFate::Dropped}) == 1;
    EXPECT_NE(reported, c.written) << "a length is written or reported as dropped";
    // A leader: a thin line from the zero line at the depth, ending beside the label.
    bool leader = false;
    for (const std::string& line : lines) {
        int x1, y1, x2, y2, style, width;
        if (std::sscanf(line.c_str(), "L %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &style, &width) != 6 || width != 1)
            continue;
        leader = true;
        EXPECT_EQ(x1, 2050);
        EXPECT_EQ(y1, depthY);
        ASSERT_TRUE(ten.has_value());
        EXPECT_LE(Distance(*ten, x2, y2), 12.0) << "the leader ends at its label";
    }
    EXPECT_EQ(leader, c.onLeader);
    if (c.onLeader) {
        EXPECT_TRUE(std::none_of(curves.begin(), curves.end(), [&](const PageSegment& s) {
            return Crosses(Grown(*ten, 10), s);
        })) << "the label stands clear of the lines along its depth";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LengthLabelRoomTest, testing::ValuesIn(kLengthLabelRooms),
                         [](const testing::TestParamInfo<LengthLabelRoom>& row) {
                             // GoogleTest allows letters, digits and underscores in these names
                             // and needs them to be unique, so the name field of the table has to
                             // keep to that.
                             return std::string(row.param.name);
                         });

TEST_F(FigureRecordTest, PileOfFewerThanFourPointsInterpolatesThroughThem)
{
    // The window of four points used elsewhere does not exist here, so the curve has to come from
    // the three there are. At 5 m from the head the formula gives 25 / 10 = 2.5, the middle value.
    const CKuiData kui = PileOf({0, 5, 10}, {0, 0, 0}, {0, 2.5, 10}, 5);  // moment (10 - x)^2 / 10 from the head
    const CDiagramScale scale = ScalePileFigure({kui});
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WritePileCurves(f, scale, kui, 0); });
    EXPECT_EQ(CountPrefix(lines, "L ", " 0 6"), 199) << "the whole curve is drawn";
}

// Two chains of 8.0 m and 6.5 m: the second starts 8 m up the deck, the
// moment line jumps across the joint, the displacement line does not.
TEST_F(FigureRecordTest, DeckChainsEndToEnd)
{
    CDiagramData first, second;
    first.Pos = {0, 2, 6, 8};
    first.Disp = {1, 1, 1, 1};
    first.Moment = {0, 2, 6, 8};
    second.Pos = {0, 6.5};
    second.Disp = {2, 2};
    second.Moment = {-4, 3};
    const std::vector<CDiagramData> chains = {first, second};
    const CDiagramScale scale = ScaleDeckFigure(chains);
    ASSERT_DOUBLE_EQ(scale.Length, 15);
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WriteDeckCurves(f, scale, chains, 0); });

    // These two lambdas repeat the page mapping, with the cut to whole units before the offset is
    // added. Records are compared as text, so another order of rounding would miss by one unit.
    // The deck runs up the page from y = 5050 at 4700 / 15 units per metre, which puts the joint
    // at 8 m at y = 2544.
    const auto x = [&](int q, double v) { return static_cast<int>((v - scale.Min[q]) * scale.Scale[q]) + 500; };
    const auto y = [&](double r) { return 5050 - static_cast<int>(r * 4700.0 / 15); };
    // The joint is a level line: both ends lie at 8 m, and the moment goes from 8, the first
    // chain's end, to -4, the second one's start.
    const std::string jump = FormatLine("L %4d %4d %4d %4d 0 6", x(1, 8), y(8), x(1, -4), y(8));
    EXPECT_TRUE(Has(lines, jump)) << "the moment line joins the chain ends";
    EXPECT_EQ(CountPrefix(lines, FormatLine("L %4d %4d %4d", x(0, 1), y(8), x(0, 2))), 0)
        << "the displacement line has no joint";
    EXPECT_EQ(CountPrefix(lines, "L", FormatLine("%4d %4d 0 6", x(1, 3), y(14.5))), 1)
        << "the moment curve runs to the chain's last point";
}

/// The dashes of a dashed line drawn as `pieces` in order, each as its
/// length on the page (pieces that go on from the last one's end make one
/// dash), and the gaps between them.
struct Dashing {
    std::vector<double> dashes, gaps;
};

Dashing DashesOf(const std::vector<PageSegment>& pieces)
{
    Dashing d;
    const PageSegment* last = nullptr;
    for (const PageSegment& p : pieces) {
        const double length = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
        // Ends are compared exactly, which works because they are whole page units. A piece that
        // continues the last one lengthens the current dash; any other start opens a new dash and
        // records the gap before it, so there is one gap fewer than dashes.
        if (last != nullptr && last->x2 == p.x1 && last->y2 == p.y1) {
            d.dashes.back() += length;
        } else {
            if (last != nullptr) d.gaps.push_back(std::hypot(p.x1 - last->x2, p.y1 - last->y2));
            d.dashes.push_back(length);
        }
        last = &p;
    }
    return d;
}

/// The lines "L x1 y1 x2 y2 0 2" among `records` that `take` takes, in order.
template <class Take>
std::vector<PageSegment> ThinLines(const std::vector<std::string>& records, Take take)
{
    std::vector<PageSegment> lines;
    for (const std::string& r : records) {
        PageSegment s;
        int style = -1, width = -1;
        // The count of six is tested first, so the coordinates are read only after the whole
        // record has been parsed. Lines of another style or pen are left out before the caller's
        // own condition is asked.
        if (std::sscanf(r.c_str(), "L %d %d %d %d %d %d", &s.x1, &s.y1, &s.x2, &s.y2, &style, &width) == 6 &&
            style == 0 && width == 2 && take(s))
            lines.push_back(s);
    }
    return lines;
}

/// The displacement curves among a figure's records: the lines after each
/// note "#   変 位 δ" up to the next note.
std::vector<std::vector<PageSegment>> DisplacementCurves(const std::vector<std::string>& records)
{
    std::vector<std::vector<std::string>> curves;
    bool in = false;
    for (const std::string& r : records) {
        // Any note line ends the curve being collected, and the displacement's own note begins a
        // new one. A figure with two chains therefore gives two separate lists, and the jump
        // between chains is not measured as a gap.
        if (r.rfind("#", 0) == 0) {
            in = r == "#   変 位 δ";
            if (in) curves.emplace_back();
        } else if (in) {
            curves.back().push_back(r);
        }
    }
    std::vector<std::vector<PageSegment>> lines;
    for (const auto& curve : curves) lines.push_back(ThinLines(curve, [](const PageSegment&) { return true; }));
    return lines;
}

constexpr double kDash = 20, kDashGap = 10;  // page units of the displacement's dashes
constexpr double kDashSlack = 2;             // both ends held to whole page units

/// Every dash of `pieces` but the curve's last (cut where the curve ends)
/// kDash long, every gap kDashGap.
void ExpectEvenDashes(const std::vector<PageSegment>& pieces, const std::string& what)
{
    const Dashing d = DashesOf(pieces);
    // Three dashes are the least that leave two complete ones and two gaps to measure once the
    // last dash is set aside.
    ASSERT_GE(d.dashes.size(), 3u) << what;
    for (std::size_t k = 0; k + 1 < d.dashes.size(); ++k)
        EXPECT_NEAR(d.dashes[k], kDash, kDashSlack) << what << ", dash " << k + 1;
    for (std::size_t k = 0; k < d.gaps.size(); ++k)
        EXPECT_NEAR(d.gaps[k], kDashGap, kDashSlack) << what << ", gap " << k + 1;
}

// The deck's displacement runs up the page nearly straight while a slab's
// swings across it: both dashed alike along the curve (every other segment
// of the length axis drew short dots on the one and long dashes on the
// other), and a pile's curve from its swinging head down the same way.
TEST_F(FigureRecordTest, DisplacementDashedAlikeHoweverSteep)
{
    // The deck's displacement changes by 0.3 over 12 m and is drawn almost upright, while the
    // slab's falls by 15.3 over 6 m. The slab starts at the 10.3 where the deck ends, so both
    // belong to one continuous displacement.
    CDiagramData deck, slab;
    deck.Pos = {0, 4, 8, 12};
    deck.Disp = {10, 10.1, 10.2, 10.3};
    deck.Moment = {0, 1, 2, 3};
    slab.Pos = {0, 2, 4, 6};
    slab.Disp = {10.3, 5, 0, -5};
    slab.Moment = {3, 2, 1, 0};
    const std::vector<CDiagramData> chains = {deck, slab};
    const CDiagramScale deckScale = ScaleDeckFigure(chains);
    const auto deckCurves =
        DisplacementCurves(Records(dir_.path(), [&](FigureFile& f) { WriteDeckCurves(f, deckScale, chains, 0); }));
    ASSERT_EQ(deckCurves.size(), 2u);
    ExpectEvenDashes(deckCurves[0], "the deck");
    ExpectEvenDashes(deckCurves[1], "the slab");

    const CKuiData kui = PileOf({0, 2, 4, 6, 8, 10}, {150, 60, 10, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 4);
    const CDiagramScale pileScale = ScalePileFigure({kui});
    const auto pileCurves =
        DisplacementCurves(Records(dir_.path(), [&](FigureFile& f) { WritePileCurves(f, pileScale, kui, 0); }));
    ASSERT_EQ(pileCurves.size(), 1u);
    ExpectEvenDashes(pileCurves[0], "the pile");
}

// The legends' samples of the displacement carry the curves' dashes.
TEST_F(FigureRecordTest, DisplacementLegendsDashedAsTheCurves)
{
    // The argument -1 asks for the superstructure's frame and 0 for the first pile's, in line with
    // the file names, where a negative pile number means the deck. The deck's sample is an upright
    // line at x = 390, the pile's a level one at y = 1070, and the filters pick them out by that.
    const auto deck =
        Records(dir_.path(), [](FigureFile& f) { WriteDiagramFrame(f, "海→陸", 0, 0.1, -1, CShgnBasic{}); });
    ExpectEvenDashes(ThinLines(deck, [](const PageSegment& s) { return s.x1 == 390 && s.x2 == 390; }),
                     "the deck's legend");
    const auto pile =
        Records(dir_.path(), [](FigureFile& f) { WriteDiagramFrame(f, "海→陸", 0, 0.1, 0, CShgnBasic{}); });
    ExpectEvenDashes(ThinLines(pile, [](const PageSegment& s) { return s.y1 == 1070 && s.y2 == 1070; }),
                     "the pile's legend");
    // The suffix stands for line style 1 with width 2, a thin line whose dashes are left to the
    // program that shows the figure. Their length would not match the dashes drawn here piece by
    // piece.
    EXPECT_EQ(CountPrefix(deck, "L ", " 1 2") + CountPrefix(pile, "L ", " 1 2"), 0)
        << "no sample left to the viewer's own dashes";
}


// A step file whose second point stands on the first (a damaged file, or a
// chain's rigid face at its start): the curves keep within the values of the
// points and never divide by the zero difference.
TEST_F(FigureRecordTest, DeckCurvesThroughTwoPointsAtOnePlace)
{
    CDiagramData chain;
    chain.Pos = {0, 0, 1.0, 1.5, 2.0};
    chain.Disp = {0, -18.9, -37.9, -56.9, -76.0};
    chain.Moment = {0, -23.8, -95.1, -214.1, -381.0};
    const std::vector<CDiagramData> chains = {chain};
    const CDiagramScale scale = ScaleDeckFigure(chains);
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WriteDeckCurves(f, scale, chains, 0); });
    const auto x = [&](int q, double v) { return static_cast<int>((v - scale.Min[q]) * scale.Scale[q]) + 500; };
    // The limit on the left is the lower of the two curves' smallest values, as both kinds of line
    // are checked in one loop. One unit of slack on each side covers the cut to whole page units.
    const int left = std::min(x(0, -76.0), x(1, -381.0)) - 1;  // the smallest values
    const int right = x(0, 0.0) + 1;                           // zero, the largest
    int curves = 0;
    for (const std::string& line : lines) {
        if (line.rfind("L ", 0) != 0) continue;
        ++curves;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2), 4) << line;
        for (int at : {x1, x2}) {
            EXPECT_GE(at, left) << line;
            EXPECT_LE(at, right) << line;
        }
    }
    // The bounds alone would also hold for a figure with no curve at all, so the number of lines
    // is checked too.
    EXPECT_GT(curves, 40) << "both curves drawn over the 2 m";
}

TEST_F(FigureRecordTest, DeckAxesLabelTheLength)
{
    const CDiagramScale scale = ScaleDeckFigure({CDiagramData{{0, 14.5}, {0, 1}, {0, 1}, {0, 0}, {}}});
    const auto lines = Records(dir_.path(), [&](FigureFile& f) { WriteDeckAxes(f, scale); });
    // The labels are turned by 90 degrees and stand 85 units beside the zero line at x = 2200. The
    // one for 10 m lies at 5050 - 3133 = 1917, its exact place, while the one for 0 m is raised
    // from 5050 to 5040.
    EXPECT_TRUE(Has(lines, "K 2285 5040   70   70   90 2"))
        << "0 m at the deck's start, beside the zero line, lifted off the moment scale line";
    EXPECT_TRUE(Has(lines, FormatLine("K 2285 %4d   70   70   90 2", 5050 - static_cast<int>(10 * 4700.0 / 15))));
    EXPECT_FALSE(Has(lines, "20")) << "no label beyond the 15 m axis";
    // The largest value of 1 gives an axis to 1.25 in quarters, so -1.0 is the fourth tick from
    // zero. The text is padded to eight characters, and the blanks are part of the line compared.
    EXPECT_TRUE(Has(lines, "    -1.0")) << "value labels with one decimal";
    EXPECT_TRUE(Has(lines, "L 2200  550 2200 5076 1 3")) << "the zero line breaks for the moment scale's 0.0";
    EXPECT_TRUE(Has(lines, "L 2200 5376 2200 5700 1 3"))
        << "and goes on below its blanks too: no dash of it stands before the 0.0 like a minus sign";
}

// ---- the chapter on step files ----------------------------------------------------

// One block of a "D"/"H" (pile) or "jbD"/"jbH" (chain) pair.
struct Block {
    // One value per point in each list. Positions run from the tip up for a pile and from the
    // start for a chain, beginning at 0 in each block.
    std::vector<double> pos, axial, shear, moment, disp;
    double embed = 0;
};

void WriteStepPair(const fs::path& folder, const std::string& forceName, const std::string& dispName,
                   const std::vector<Block>& blocks, bool pile)
{
    std::string forces, disps;
    for (const Block& b : blocks) {
        const int n = static_cast<int>(b.pos.size());
        // Only a pile's block has the embedded length on its first line; a chain's has the number
        // of points alone. The displacement file repeats the positions, so the two files of a pair
        // agree point by point.
        forces += pile ? FormatLine("%11d%11.3f\n", n, b.embed) : FormatLine("%11d\n", n);
        disps += FormatLine("%11d\n", n);
        for (int i = 0; i < n; ++i) {
            forces +=
                FormatLine("  %18.3f  %18.3f  %18.3f  %18.3f %9d\n", b.pos[i], b.axial[i], b.shear[i], b.moment[i], 0);
            // The displacement stands in the third column. The 9.0 on either side of it belongs to
            // columns the tests do not look at, and would show up in a table that took its value
            // from the wrong one.
            disps += FormatLine("  %18.3f  %18.3f  %18.3f  %18.3f\n", b.pos[i], 9.0, b.disp[i], 9.0);
        }
    }
    testsupport::WriteBytes(folder / forceName, forces);
    testsupport::WriteBytes(folder / dispName, disps);
}

// Needs at least two points, since the spacing divides by points - 1. Linear(10, 21, 2) has a
// point each 0.5 m and ends with moment 20, shear -2 and displacement 2, the values the first
// table row must print for the head.
Block Linear(double length, int points, double scale)
{
    Block b;
    for (int i = 0; i < points; ++i) {
        const double x = length * i / (points - 1);
        b.pos.push_back(x);
        b.axial.push_back(100);
        b.shear.push_back(-scale);
        b.moment.push_back(scale * x);
        b.disp.push_back(scale * x / 10);
    }
    b.embed = length / 2;
    return b;
}

class PilChapterTest : public testing::Test {
protected:
    // Eight steps in each direction, the elastic limit at step 2; the output
    // choice `kjgraph` (four lines) and one pile of direction 0, step 2, and
    // of direction 1, step 7.
    CReportData Job(const std::string& kjgraph)
    {
        std::vector<result_files::HsigRow> rows;
        // The third value is the seismic coefficient, 0.05 more at each step, so step 7 has 0.400.
        // Because each step differs, a heading that took its coefficient from a neighbouring step
        // would be noticed.
        for (int s = 0; s < 8; ++s) rows.push_back({0.01 * (s + 1), 100.0 * (s + 1), 0.05 * (s + 1), 2, "M0", "N0"});
        for (int d = 0; d < 2; ++d) result_files::WriteResults(dir_.path(), d, {}, rows, 2, 7);
        testsupport::WriteBytes(dir_.path() / "KJGRAPH.DAT", kjgraph);
        // One pile and two chains; the chapter takes the number of chains from here. A test with
        // another deck has to overwrite this file after calling Job and before WritePil.
        testsupport::WriteBytes(dir_.path() / "pilnumber.qqq", FormatLine("%11d%11d%11d\n", 1, 2, 0));
        CReportData job(dir_.path());
        job.Header = JobHeader{26, 12, 13, 20, 15, 7, "sample"};
        job.Basic.DivPitch = 0.5;
        job.KuiList.resize(1);
        // Comes after the result files have been written, because it reads them. The step files
        // are left to each test.
        ReadHsig(job);
        return job;
    }
    static std::string Choice(int first, int last, int mode)
    {
        // One line of the output choice with steps counted from 0. The four lines belong to the
        // piles in the first and second direction, then the superstructure in the first and
        // second. Mode 0 prints nothing, mode 1 the elastic-limit step alone, and mode 2 the steps
        // from first to last.
        return FormatLine("%11d%11d%11d\r\n", first, last, mode);
    }

    std::vector<std::string> Lines(const std::string& name) { return ReadTextLines(dir_.path() / name); }

    testsupport::TempDir dir_;
};

TEST_F(PilChapterTest, ElasticLimitAloneWithHeadingInTheFirstFile)
{
    // The first line names steps 0 to 5, but a step file exists for step 2 alone. A missing step
    // file ends the chapter with an error, so the test would fail if mode 1 went through the named
    // range.
    CReportData job = Job(Choice(0, 5, 1) + Choice(7, 7, 2) + Choice(0, 0, 0) + Choice(0, 0, 0));
    WriteStepPair(dir_.path(), "D1002.dat", "H1002.dat", {Linear(10, 21, 2)}, true);
    WriteStepPair(dir_.path(), "D-1007.dat", "H-1007.dat", {Linear(10, 21, -3)}, true);
    WritePil(job);

    const auto first = Lines("QSB_051Pil.PDT");
    // Guards the fixed indices below, the highest of which reaches the eighteenth line.
    ASSERT_GE(first.size(), 18u);
    EXPECT_EQ(first[0], "杭反力  (海→陸)");
    EXPECT_EQ(first[2], "$M0 断面力の算定");
    EXPECT_EQ(first[3], "$0  QSB_DMN00.PFM");
    EXPECT_EQ(first[4], "$M1 (海→陸)  杭");
    EXPECT_EQ(first[6], "$M2 ステップ 3") << "mode 1: the elastic-limit step 2 alone, printed as 3";
    EXPECT_EQ(first[7], "$0  QSB_DMN08.PFM") << "which step, and why";
    EXPECT_EQ(first[8].rfind("00  水平震度 kh = ", 0), 0u) << first[8];
    EXPECT_EQ(first[9], "$0  QSB_DMN02.PFM");
    EXPECT_EQ(first[10], "00    1");
    EXPECT_EQ(first[11], "$0  QSB_DMN03.PFM");
    EXPECT_EQ(first[12], "$H  QSB_DMN03.PFM");
    // Head first: depth 0, displacement 2 mm, moment 20, shear -2.
    EXPECT_EQ(std::vector<std::string>(first.begin() + 13, first.begin() + 18),
              (std::vector<std::string>{
                  "$0  QSB_DMN04.PFM", "00    0.000", "01      2.000", "02     20.000", "03     -2.000"}));
    EXPECT_EQ(first[first.size() - 2], "$H  ");
    EXPECT_EQ(first.back(), "$1                  ZM_P11002.PZK");
    EXPECT_EQ(std::count(first.begin(), first.end(), "$M2 ステップ 3"), 1);
    // Head, the point next to it (0.5 m), every 1.0 m, and the tip: 12 rows.
    EXPECT_EQ(std::count(first.begin(), first.end(), "$0  QSB_DMN04.PFM"), 12);

    const auto second = Lines("QSB_052Pil.PDT");
    EXPECT_EQ(second[2], "$M1 (陸→海)  杭") << "no chapter heading in the second file";
    EXPECT_EQ(second.back(), "$1                  ZM_P21007.PZK");
    EXPECT_FALSE(fs::exists(dir_.path() / "QSB_053Pil.PDT"));

    const auto figure = Lines("ZM_P21007.PZK");
    EXPECT_EQ(figure[0], "ZM_P21007.PZK   モーメント図");
    EXPECT_EQ(figure[1], "46  65");
    EXPECT_EQ(figure[3], "〔杭 1列目〕 陸→海   ステップ8  (水平震度 = 0.400 )") << "kh of step 7 itself";
}

TEST_F(PilChapterTest, SuperstructureAloneWithoutTheChapterHeading)
{
    CReportData job = Job(Choice(0, 0, 0) + Choice(0, 0, 0) + Choice(0, 0, 0) + Choice(1, 1, 2));
    // The minus sign in the names marks the second direction. Both chains have a point each 0.5 m:
    // 16 pieces make 8.0 m and 13 make 6.5 m.
    WriteStepPair(dir_.path(), "jbD-1001.dat", "jbH-1001.dat", {Linear(8.0, 17, 1), Linear(6.5, 14, 2)}, false);
    WritePil(job);

    EXPECT_FALSE(fs::exists(dir_.path() / "QSB_051Pil.PDT"));
    EXPECT_FALSE(fs::exists(dir_.path() / "QSB_053Pil.PDT"));
    const auto lines = Lines("QSB_054Pil.PDT");
    EXPECT_EQ(lines[0], "上部工反力  (陸→海)");
    EXPECT_EQ(lines[2], "$M1 (陸→海)  上部工");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "$M0 断面力の算定"), 0);
    // The stretches of the two chains, counted from the first.
    const auto stretch = [&](int nth) {
        // Returns the two caption fields of the nth table. The counter moves only when the form
        // line matches, because the comparison stands to the right of the &&. If there are fewer
        // tables an empty string comes back and the comparison fails with a clear message.
        int seen = 0;
        for (std::size_t i = 0; i + 2 < lines.size(); ++i)
            if (lines[i] == "$0  QSB_DMN06.PFM" && seen++ == nth) return lines[i + 1] + " / " + lines[i + 2];
        return std::string();
    };
    EXPECT_EQ(stretch(0), "00    0.000 / 01    8.000");
    EXPECT_EQ(stretch(1), "00    8.000 / 01   14.500");
    // Rows at every whole metre and the end: 9 of the first chain, 8 of the second.
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), "$R  13") == 1 &&
                std::count(lines.begin(), lines.end(), "$R  12") == 1);
    EXPECT_EQ(lines.back(), "$1                  ZM_JB2001.PZK");
    EXPECT_TRUE(fs::exists(dir_.path() / "ZM_JB2001.PZK"));
}

TEST_F(PilChapterTest, FirstStepAboveTheLastWritesTheHeadingsAlone)
{
    // No step file is written in this test, so it also shows that an empty range does not try to
    // open one.
    CReportData job = Job(Choice(5, 3, 2) + Choice(0, 0, 0) + Choice(0, 0, 0) + Choice(0, 0, 0));
    WritePil(job);
    const auto lines = Lines("QSB_051Pil.PDT");
    EXPECT_EQ(lines.size(), 6u) << "title, header, two headings and their spacers";
    EXPECT_EQ(lines.back(), "$0  QSB_DMN00.PFM");
}

// ---- the superstructure tables of a sloped deck -----------------------------------

/// A deck as typed: the places where its chains meet (pile heads, loads, its
/// ends; horizontal metres from its start), its cross fall and the element
/// pitch; with the x that the table of one chain prints.
struct DeckCase {
    // Neighbouring stations bound one chain, so n stations make n - 1 chains. The chain number
    // below counts from 0 and picks the table whose rows are compared one by one.
    std::vector<double> stations;
    double fallPercent;
    double pitch;
    int chain;
    std::vector<std::string> rows;
    const char* why;
};

void PrintTo(const DeckCase& c, std::ostream* os) { *os << c.why; }

/// Positions along a chain `level` metres long at rise `grade` per metre, as
/// a step file gives them: cut every pitch back from the chain's end (no
/// piece under 1.5 mm), the pieces' lengths rounded to the millimetre and
/// added up.
std::vector<double> StepFilePositions(double level, double grade, double pitch)
{
    const double along = level * std::sqrt(1 + grade * grade);
    const auto mm = [](double x) { return std::round(x * 1000) / 1000; };
    std::vector<double> cuts = {0};
    // The first cut is what is left after the whole pitches. For 2.5 m at 2 % the chain is 2.50050
    // m along, so that cut lies at 0.0005 and is passed over, and the next at 0.5005 makes a first
    // piece of 0.500. For 3 m at 5 % it lies at 0.0037 and stays as a piece of 4 mm, which shifts
    // each later point.
    for (double t = along - pitch * std::floor(along / pitch); t < along - 0.0015; t += pitch)
        if (t > 0.0015) cuts.push_back(t);
    cuts.push_back(along);
    std::vector<double> pos = {0};
    for (std::size_t k = 1; k < cuts.size(); ++k) pos.push_back(pos.back() + mm(cuts[k] - cuts[k - 1]));
    return pos;
}

// PilChapterTest already derives from testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class SlopedDeckTest : public PilChapterTest, public testing::WithParamInterface<DeckCase> {};

TEST_P(SlopedDeckTest, RowsAndEndsStandOnTheTypedSpans)
{
    const DeckCase& c = GetParam();
    const double grade = c.fallPercent / 100;
    CReportData job = Job(Choice(0, 0, 0) + Choice(0, 0, 0) + Choice(1, 1, 2) + Choice(0, 0, 0));
    const int chains = static_cast<int>(c.stations.size()) - 1;
    // Replaces the file that Job wrote with its two chains. The number has to match the blocks
    // written below, or the chapter would read too few or too many of them.
    testsupport::WriteBytes(dir_.path() / "pilnumber.qqq", FormatLine("%11d%11d%11d\n", 1, chains, 0));
    std::vector<Block> blocks;
    for (int k = 0; k < chains; ++k) {
        Block& b = blocks.emplace_back();
        for (double x : StepFilePositions(c.stations[k + 1] - c.stations[k], grade, c.pitch)) {
            b.pos.push_back(x);
            b.axial.push_back(0);
            b.shear.push_back(10 * k);
            b.moment.push_back(100 * x);
            b.disp.push_back(x);
        }
    }
    WriteStepPair(dir_.path(), "jbD1001.dat", "jbH1001.dat", blocks, false);
    // An RC deck across the face line, its axis at mid-depth 2.85 m rising at the fall.
    job.Basic.PierType = PierKind::Rc;
    job.Basic.CalDirection = StudyDirection::Perp;
    job.Basic.DivPitch = c.pitch;
    job.Basic.DeckTopLevel = 3.5;
    job.Basic.DeckBottomLevel = 2.2;
    job.RcDeck = std::make_unique<CRcDeckData>();
    job.RcDeck->CrossSlope = c.fallPercent;
    // The node heights are the middle of 3.5 and 2.2, 2.85 m, plus the fall over the distance,
    // rounded to the millimetre: at 4.5 m and 2 % that is 2.94. The horizontal coordinate is the
    // typed station itself, while the step file holds lengths along the slope.
    for (double x : c.stations) job.Frame.Nodes.push_back({0, x, std::round((2.85 + grade * x) * 1000) / 1000});
    WritePil(job);

    // The rule set checks all the tables against the typed stations. What follows pins down the
    // ends of each stretch and, for one chain, the exact rows, so that a rule that stayed silent
    // would not be enough to pass.
    const std::vector<std::string> faults = table_rules::DeckTableFaults(dir_.path(), c.pitch, c.stations);
    EXPECT_TRUE(faults.empty()) << c.why << ": " << (faults.empty() ? "" : faults.front());
    const std::vector<table_rules::DeckTable> tables = table_rules::DeckTables(dir_.path() / "QSB_053Pil.PDT");
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(chains)) << c.why;
    for (int k = 0; k < chains; ++k) {
        EXPECT_NEAR(tables[k].from, c.stations[k], 1e-9) << c.why << ", chain " << k + 1;
        EXPECT_NEAR(tables[k].to, c.stations[k + 1], 1e-9) << c.why << ", chain " << k + 1;
    }
    std::vector<std::string> rows;
    for (double x : tables[static_cast<std::size_t>(c.chain)].xs) rows.push_back(FormatLine("%.3f", x));
    EXPECT_EQ(rows, c.rows) << c.why;
    const auto head = Lines("QSB_DMN05.PFM");
    EXPECT_NE(std::find(head.begin(), head.end(), "水平距離,部材軸直角,曲げ　　　,"), head.end())
        << "the head says x is level";
}

// The RC sample's deck: spans of 2.0 to 5.5 m and a 5 m connecting slab.
const std::vector<double> kSampleDeck = {0, 2.0, 4.5, 7.5, 10.0, 13.0, 18.5, 20.0, 25.0};

// The chosen chain is the one where the slope shows most in each case. In the 5 % case the step
// file ends at 3.004 and has a point at 0.004, yet the table must print 3.000 and whole metres. In
// the last case 6.6 m holds 66 pitches, but the division falls just short of it, and rounding down
// would leave a false remainder of almost one pitch.
INSTANTIATE_TEST_SUITE_P(
    Table, SlopedDeckTest,
    testing::Values(
        DeckCase{kSampleDeck, 0, 0.5, 5, {"0.000", "1.000", "2.000", "3.000", "4.000", "5.000", "5.500"}, "level"},
        DeckCase{kSampleDeck,
                 0.5,
                 0.5,
                 5,
                 {"0.000", "1.000", "2.000", "3.000", "4.000", "5.000", "5.500"},
                 "0.5 %: the pitches along the deck 0.06 mm longer than level"},
        DeckCase{kSampleDeck,
                 2,
                 0.5,
                 1,
                 {"0.000", "1.000", "2.000", "2.500"},
                 "2 % as the RC sample: the 2.5 m span 2.5005 m along the deck"},
        DeckCase{{0, 2.0, 4.5, 7.5, 10.0},
                 5,
                 0.5,
                 2,
                 {"0.000", "1.000", "2.000", "3.000"},
                 "5 %: a 3 m span 3.004 m along, cut 4 mm after its start; every pitch 0.6 mm longer than level"},
        DeckCase{{0, 2.0, 4.0, 6.5},
                 2,
                 0.5,
                 0,
                 {"0.000", "1.000", "2.000"},
                 "2 %: the first cut falls 0.4 mm past the start of each 2 m span and is no piece"},
        DeckCase{{0, 2.999, 5.5},
                 2,
                 0.5,
                 0,
                 {"0.000", "1.000", "2.000", "2.999"},
                 "a load a millimetre short of 3 m ends its stretch where it was typed"},
        DeckCase{{0, 0.6, 1.0, 2.28, 4.2, 4.6, 4.995, 5.0},
                 0,
                 0.1,
                 6,
                 {"0.000", "0.005"},
                 "a member of 5 mm at the deck's end (family 119) keeps both its ends"},
        DeckCase{{0, 6.6, 12.0},
                 0,
                 0.1,
                 0,
                 {"0.000", "1.000", "2.000", "3.000", "4.000", "5.000", "6.000", "6.600"},
                 "6.6 m at a pitch of 0.1: whole metres, not 1.100, 2.100 (6.6 / 0.1 is 65.99... in binary)"}));

struct MissingCase {
    std::string kjgraph;
    const char* remove;  // a file removed before the chapter
    // The whole text of the error, not a part of it, so a change of wording in the chapter has to
    // be made here as well.
    const char* message;
    const char* why;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.why; }

class PilInputTest : public PilChapterTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(PilInputTest, FatalNamingTheFile)
{
    const MissingCase& c = GetParam();
    CReportData job = Job(c.kjgraph);
    // A complete set of files is written for piles and superstructure first, and then one of them
    // is removed or replaced. The error can therefore come from that file alone.
    WriteStepPair(dir_.path(), "D1002.dat", "H1002.dat", {Linear(10, 21, 2)}, true);
    WriteStepPair(dir_.path(), "jbD1002.dat", "jbH1002.dat", {Linear(8, 9, 1), Linear(6, 7, 1)}, false);
    if (std::string(c.remove) == "short chain") {
        // The file announces three points and ends there. It exists, so the check for missing
        // files passes and the count itself has to be refused, with the file and line named.
        testsupport::WriteBytes(dir_.path() / "jbD1002.dat", FormatLine("%11d\n", 3));
    } else if (*c.remove) {
        fs::remove(dir_.path() / c.remove);
    }
    try {
        WritePil(job);
        // Reached only if the chapter was written in spite of the damaged input. An exception of
        // another type is not caught here, and GoogleTest reports it as a failure of the case.
        FAIL() << c.why;
    } catch (const FatalInputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.why;
    }
}

// Both choices ask for step 2 of the first direction in mode 2, this one for the piles in the
// first line and the next one for the superstructure in the third. The lines left at 0 keep the
// other tables out, so files they would need play no part.
const std::string kPiles = FormatLine("%11d%11d%11d\r\n", 2, 2, 2) + FormatLine("%11d%11d%11d\r\n", 0, 0, 0) +
                           FormatLine("%11d%11d%11d\r\n", 0, 0, 0) + FormatLine("%11d%11d%11d\r\n", 0, 0, 0);
const std::string kDeck = FormatLine("%11d%11d%11d\r\n", 0, 0, 0) + FormatLine("%11d%11d%11d\r\n", 0, 0, 0) +
                          FormatLine("%11d%11d%11d\r\n", 2, 2, 2) + FormatLine("%11d%11d%11d\r\n", 0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Table, PilInputTest,
    testing::Values(
        MissingCase{kPiles,
                    "KJGRAPH.DAT",
                    "報告書作成用ファイル(KJGRAPH.DAT)が見つかりません",
                    "the results window has not been closed"},
        MissingCase{kPiles, "H1002.dat", "報告書作成用ファイル(H1002.dat)が見つかりません", "a pile step file"},
        MissingCase{kDeck,
                    "pilnumber.qqq",
                    "報告書作成用ファイル(pilnumber.qqq)が見つかりません",
                    "the chain count of the superstructure"},
        MissingCase{
            kDeck, "jbD1002.dat", "報告書作成用ファイル(jbD1002.dat)が見つかりません", "a superstructure step file"},
        MissingCase{kDeck, "short chain", "jbD1002.dat 1行目: 点数 3 は不正です", "more points than lines"}));

}  // namespace pil_test
}  // namespace drosset
