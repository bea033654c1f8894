// The moment diagrams' arithmetic: range, ticks, fit, zoom, read-out.
#include "main/results/moment_diagram.h"

#include <gtest/gtest.h>

#include <cmath>

namespace moment_diagram_test {

// One node of a hand-made chain. Because state defaults to 0, the tests can write a node as just
// {position, moment}.
struct Node {
    double pos, mom;
    int16_t state = 0;
};

/// One step in both directions: one pile and the deck with the nodes given.
ResultsData WithChains(const std::vector<Node>& pile, const std::vector<Node>& deck, double headValue = 3.0)
{
    // Builds the smallest data the diagram functions are called with here: one step in each
    // direction, one pile, one deck. The chain lists and the separate counts beside them are
    // filled from the same node list, so they agree until a test changes one.
    ResultsData data;
    data.StepRows[0] = data.StepRows[1] = 1;
    data.KuiCount = 1;
    data.KuiMoment.resize(1);
    const auto fill = [](MomentChain& chain, const std::vector<Node>& nodes) {
        chain.Steps.resize(1);
        for (int d = 0; d < 2; ++d) {
            for (const Node& n : nodes) {
                chain.Steps[0].Pos[d].push_back(n.pos);
                // Direction 1 gets the moments with their sign turned. A read-out that took the
                // wrong direction would therefore show the wrong sign, while the largest
                // magnitude, and with it the window, stays the same for both directions.
                chain.Steps[0].Mom[d].push_back(d == 0 ? n.mom : -n.mom);
                chain.Steps[0].NodeState[d].push_back(n.state);
            }
        }
        chain.NodeCount = static_cast<int16_t>(nodes.size());
        // The last node is an index, one less than the count; an empty node list would give -1.
        chain.LastNode = static_cast<int16_t>(nodes.size() - 1);
    };
    fill(data.KuiMoment[0], pile);
    data.KuiMoment[0].HeadValue = headValue;
    fill(data.JobuMoment, deck);
    data.JbNodeCount = static_cast<int16_t>(deck.size());
    data.JbLastNode = static_cast<int16_t>(deck.size() - 1);
    return data;
}

struct LimitCase {
    double m, limit;
    const char* why;
};
// GoogleTest finds this overload through the argument's namespace and prints the reason instead of
// the raw bytes of the struct when a case is listed or fails. The other case types here do the
// same.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.why; }
class MomentLimitTest : public testing::TestWithParam<LimitCase> {};
// The limit alone may end up under the moment: 1205 has only 5 above a hundred and falls to 1200.
// The window tests below expect 1300 for the same moment, so the two functions are not
// interchangeable.
TEST_P(MomentLimitTest, RoundsToAHundred) { EXPECT_EQ(MomentLimit(GetParam().m), GetParam().limit) << GetParam().why; }
INSTANTIATE_TEST_SUITE_P(Magnitudes, MomentLimitTest,
                         testing::Values(LimitCase{750, 800, "up to the next hundred"},
                                         LimitCase{1205, 1200, "less than 10 above a hundred: down"},
                                         LimitCase{1210, 1300, "10 above a hundred: up"}, LimitCase{1290, 1300, "up"},
                                         LimitCase{4500, 4500, "a whole hundred stays"},
                                         LimitCase{10, 100, "exactly 10 gives 100"},
                                         LimitCase{9.99, 100, "below 10 the rule gives 0: the window keeps 100"},
                                         LimitCase{0, 100, "no moment at all"}));

struct HalfCase {
    // halfExtent is half the picture along the moment axis in picture units: 3952.5 is half of the
    // width 7905 (piles), 3187.5 half of the height 6375 (deck).
    double m, halfExtent, half;
    const char* why;
};
void PrintTo(const HalfCase& c, std::ostream* os) { *os << c.why; }
class MomentWindowHalfTest : public testing::TestWithParam<HalfCase> {};
TEST_P(MomentWindowHalfTest, TheLargestMomentAndItsDotLieInsideThePicture)
{
    const HalfCase& c = GetParam();
    const double M = MomentWindowHalf(c.m, c.halfExtent);
    EXPECT_EQ(M, c.half) << c.why;
    EXPECT_EQ(std::fmod(M, 100), 0) << c.why;
    // The dot of the largest moment, in picture units from the window's edge.
    EXPECT_GE((M - c.m) * c.halfExtent / M, kDotRadius) << c.why;
}
// The room left at the edge is (M - m) * halfExtent / M. For 9100 on the deck, 9200 would leave
// 100 * 3187.5 / 9200, about 35 units, while 9300 leaves about 69. For 4500 on a pile, 4600
// already leaves about 86, so one extra hundred is enough there.
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, MomentWindowHalfTest,
    testing::Values(HalfCase{750, 3952.5, 800, "the rounded hundred leaves room: kept"},
                    HalfCase{4500, 3952.5, 4600, "a whole hundred would put the extreme on the edge"},
                    HalfCase{9100, 3187.5, 9300, "the near-rigid deck: 9200 leaves less than a dot"},
                    HalfCase{1205, 3187.5, 1300, "rounded down, the extreme would lie outside"},
                    HalfCase{9.99, 3187.5, 100, "a moment below 10: the window keeps 100"},
                    HalfCase{0, 3187.5, 100, "no moment at all"}));

struct TickCase {
    double lo, hi;
    std::vector<double> values;
    std::vector<std::string> labels;  // of the long ticks, in order
    const char* why;
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.why; }
class MomentTicksTest : public testing::TestWithParam<TickCase> {};
TEST_P(MomentTicksTest, LabelsAtAStepFittedToTheWindow)
{
    const TickCase& c = GetParam();
    std::vector<double> values;
    std::vector<std::string> labels;
    // Splits the ticks into all values and the labels of the long ones, so that positions and
    // texts are compared separately. The flag and the text must agree on each tick: a short tick
    // with a label would otherwise go unnoticed.
    for (const MomentTick& t : MomentTicks(c.lo, c.hi)) {
        values.push_back(t.Value);
        EXPECT_EQ(t.Long, !t.Label.empty()) << c.why << " at " << t.Value;
        if (t.Long) labels.push_back(t.Label);
    }
    // Exact comparison of doubles works because the steps used here, down to 0.25, have exact
    // binary values. A case with a step such as 0.1 would need a tolerance.
    EXPECT_EQ(values, c.values) << c.why;
    EXPECT_EQ(labels, c.labels) << c.why;
}
// In these cases every second tick is long: a window of +-800 has ticks every 100 and labels every
// 200. A tick falling on the window's edge is left out, so -800 and 800 are missing although both
// are multiples of 100.
INSTANTIATE_TEST_SUITE_P(
    Windows, MomentTicksTest,
    testing::Values(TickCase{-800,
                             800,
                             {-700, -600, -500, -400, -300, -200, -100, 0, 100, 200, 300, 400, 500, 600, 700},
                             {"-600", "-400", "-200", "0", "200", "400", "600"},
                             "moments within +-800: every 200 labelled (a fixed 2000 labelled only the 0)"},
                    TickCase{-2000,
                             2000,
                             {-1750, -1500, -1250, -1000, -750, -500, -250, 0, 250, 500, 750, 1000, 1250, 1500, 1750},
                             {"-1500", "-1000", "-500", "0", "500", "1000", "1500"},
                             "+-2000: every 500"},
                    TickCase{-14100,
                             14100,
                             {-12500, -10000, -7500, -5000, -2500, 0, 2500, 5000, 7500, 10000, 12500},
                             {"-10000", "-5000", "0", "5000", "10000"},
                             "+-14000: five labels every 5000 (every 2000 ran fifteen together)"},
                    TickCase{3000,
                             3500,
                             {3050, 3100, 3150, 3200, 3250, 3300, 3350, 3400, 3450},
                             {"3100", "3200", "3300", "3400"},
                             "a window zoomed away from zero keeps labels"},
                    TickCase{-1.5,
                             1.5,
                             {-1.25, -1, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1, 1.25},
                             {"-1.0", "-0.5", "0.0", "0.5", "1.0"},
                             "a window below one kN*m: labels with the step's decimals"}));

// The step has to grow with the window, since a fixed step of 100 would give some 2e10 ticks here.
// The second check is needed because an empty list would also pass the upper bound.
TEST(MomentTicks, AFarZoomedOutWindowStaysBounded)
{
    EXPECT_LE(MomentTicks(-1.0e12, 1.0e12).size(), 2000u);
    EXPECT_FALSE(MomentTicks(-1.0e12, 1.0e12).empty());
}

TEST(MomentRange, PilePositionsZeroToTwentyThreePointFourGiveMinusOneToTwentyFive)
{
    // The largest magnitudes decide the moment axes: -750 gives +-800 on the piles, -1205 gives
    // +-1300 on the deck. The expected position axes run from 1 below zero to 1 above the last
    // position rounded up: 23.4 to 24 to 25, and 12.5 to 13 to 14.
    const ResultsData data = WithChains({{0, 10}, {11.7, -750}, {23.4, 300}}, {{0, 50}, {6, -1205}, {12.5, 20}});
    MomentView view;
    Calc_MomentRange(data, view);
    // Tabs 0 and 1 are the pile in its two directions, with the moment along x and the position
    // along y. Tabs 2 and 3 are the deck, with the axes exchanged.
    for (int t : {0, 1}) {
        EXPECT_EQ(view.Win[t].XMin, -800);
        EXPECT_EQ(view.Win[t].XMax, 800);
        EXPECT_DOUBLE_EQ(view.Win[t].YMin, -1);
        EXPECT_DOUBLE_EQ(view.Win[t].YMax, 25);
    }
    for (int t : {2, 3}) {
        EXPECT_DOUBLE_EQ(view.Win[t].XMin, -1);
        EXPECT_DOUBLE_EQ(view.Win[t].XMax, 14);
        EXPECT_EQ(view.Win[t].YMin, -1300) << "1205 would round down to 1200: the extreme and its dot stay inside";
        EXPECT_EQ(view.Win[t].YMax, 1300);
    }
}

TEST(MomentRange, DeckWithoutNodesGetsASmallWindow)
{
    ResultsData data = WithChains({{0, 10}, {5, 20}}, {{0, 0}});
    // Only the count is cleared; the step still holds one node. The small window must therefore
    // follow from JbNodeCount and not from the length of the vectors.
    data.JbNodeCount = 0;
    MomentView view;
    Set_MomentScales(data, view);
    EXPECT_EQ(view.Win[2].XMin, -1);
    EXPECT_EQ(view.Win[2].XMax, 1);
    EXPECT_EQ(view.Win[2].YMin, -100);
    EXPECT_EQ(view.Win[2].YMax, 100);
    // The scale divides the picture by the window's width, so a window collapsed to zero width
    // would give an infinite scale and unusable screen points.
    EXPECT_TRUE(std::isfinite(view.Win[2].ScaleX) && view.Win[2].ScaleX > 0);
}

TEST(MomentFit, ScalesToThePictureAndKeepsTheWindow)
{
    // The limits are given in the order XMin, XMax, YMin, YMax. Fitting only derives the scales,
    // picture units per graph unit: 7905 / 1600 across and 6375 / 26 upwards, each axis on its
    // own.
    GraphWindow win{-800, 800, -1, 25};
    Fit_MomentWindow(win, PicScale{});
    EXPECT_DOUBLE_EQ(win.ScaleX, 7905.0 / 1600);
    EXPECT_DOUBLE_EQ(win.ScaleY, 6375.0 / 26);
    EXPECT_EQ(win.XMin, -800);
    EXPECT_EQ(win.YMax, 25);
}

struct ZoomCase {
    double bandHeight_m;  // pile tab: y is the position
    bool zooms;
    double grownTop;  // what the top grows by above the band
    const char* why;
};
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.why; }
class MomentZoomTest : public testing::TestWithParam<ZoomCase> {};
TEST_P(MomentZoomTest, BandOnAPileTab)
{
    const ZoomCase& c = GetParam();
    const PicScale pic;
    // The height is 127.5 m, and 6375 / 127.5 gives the 50 units. The bands are thus 10, 250 and
    // 2500 units high for 0.2, 5 and 50 m.
    GraphWindow win{-800, 800, -1, 126.5};  // 50 units per metre
    Fit_MomentWindow(win, pic);
    const int ya = 1000;
    const int yb = ya + static_cast<int>(std::lround(c.bandHeight_m * win.ScaleY));
    double wx, top, bottom;
    // Screen y runs downwards and the position upwards, so the smaller ya is the top of the band.
    // The expected limits are taken before the zoom, because ZoomIn_Window changes the window that
    // the conversion depends on.
    ScreenToGraph(win, pic, 0, ya, wx, top);
    ScreenToGraph(win, pic, 0, yb, wx, bottom);
    const GraphWindow before = win;
    // The result asks for a redraw and does not tell whether the window changed; a band that is
    // too low also returns true. That is why the limits are compared with the copy taken before.
    EXPECT_TRUE(ZoomIn_Window(win, pic, 1000, ya, 3000, yb, Fit_MomentWindow)) << "redrawn either way";
    if (!c.zooms) {
        EXPECT_EQ(win.YMin, before.YMin) << c.why;
        EXPECT_EQ(win.YMax, before.YMax) << c.why;
        return;
    }
    EXPECT_NEAR(win.YMin, bottom, 1e-9) << c.why;
    // Only the top is widened. For the 5 m band the top is 126.5 - 1000 / 50 = 106.5 and the
    // bottom 101.5, so the new window runs from 101.5 to 107.5.
    EXPECT_NEAR(win.YMax, top + c.grownTop, 1e-9) << c.why;
}
INSTANTIATE_TEST_SUITE_P(Bands, MomentZoomTest,
                         testing::Values(ZoomCase{0.2, false, 0, "below 0.3 m: no zoom, only the redraw"},
                                         ZoomCase{5.0, true, 1.0, "a span below 10 adds 1.0 at the top"},
                                         ZoomCase{50.0, true, 5.0, "a span of 50 adds a tenth"}));

// Nodes 1 and 2 lie 0.05 m apart (about 27 picture units); the reach is 75
// units (a dot of 3 pixels and 2 more).
constexpr double kReach = 75;

struct ReadCase {
    int node;       // clicked near this node
    double dx, dy;  // this far from its point [picture units]
    int read;       // the node read, -1 none
    const char* why;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.why; }
class MomentReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(MomentReadTest, ReadsTheNearestNodeWithinReach)
{
    const ReadCase& c = GetParam();
    // Positions 0 to 10 give a window of -1 to 11, about 531 units per metre. Nodes 1 and 2 are
    // then both within reach of a click on either, and only the nearest-node rule tells them
    // apart.
    const ResultsData data = WithChains({{0, 0}, {1, 0}, {1.05, 0}, {10, 500}}, {{0, 0}, {4, 100}}, 3.0);
    MomentView view;
    Set_MomentScales(data, view);
    const std::vector<MomentNode> nodes = TabNodes(data, 0, 0, 0);
    const ScreenPoint p = GraphToScreen(view.Win[0], nodes[c.node].X, nodes[c.node].Y);
    EXPECT_EQ(Moment_Readout(data, view, 0, p.X + c.dx, p.Y + c.dy, kReach).Node, c.read) << c.why;
}
// The distance is measured straight, not per axis: 60 and 60 lie about 85 units away and miss,
// though each alone is below 75. A distance of exactly 75 still counts.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MomentReadTest,
    testing::Values(ReadCase{2, 0, 0, 2, "on the second of two near dots: that one, not the first in node order"},
                    ReadCase{1, 0, 0, 1, "on the first of them"},
                    ReadCase{3, 45, 0, 3, "on a dot's edge, beyond 40 units"}, ReadCase{3, 0, -75, 3, "at the reach"},
                    ReadCase{3, 60, 60, -1, "beside the dot: nothing, not the last node"}));

TEST(MomentReadout, OfTwoNodesAsNearTheFirstIsRead)
{
    const ResultsData data = WithChains({{0, 0}, {1, 0}, {1.05, 0}, {10, 500}}, {{0, 0}, {4, 100}}, 3.0);
    MomentView view;
    Set_MomentScales(data, view);
    // The click is halfway between the two dots. Dividing by 2.0 keeps a half unit, so that the
    // distances are truly equal and the tie goes to the lower index.
    const ScreenPoint p1 = GraphToScreen(view.Win[0], 0, 1), p2 = GraphToScreen(view.Win[0], 0, 1.05);
    EXPECT_EQ(Moment_Readout(data, view, 0, p1.X, (p1.Y + p2.Y) / 2.0, kReach).Node, 1);
}

TEST(MomentReadout, PileTextsCountTheLengthFromTheLastNode)
{
    const ResultsData data = WithChains({{0, 0}, {1, 0}, {1.05, 0}, {10, 500}}, {{0, 0}, {4, 100}}, 3.0);
    MomentView view;
    Set_MomentScales(data, view);
    const ScreenPoint p1 = GraphToScreen(view.Win[0], 0, 1);
    // The length is the last node's position minus this one's, 10 - 1 = 9.000, not the node's own
    // position.
    MomentReadout r = Moment_Readout(data, view, 0, p1.X, p1.Y, kReach);
    EXPECT_EQ(r.Node, 1);
    EXPECT_EQ(r.LengthCaption, "杭長(m)");
    EXPECT_EQ(r.LengthText, "9.000");
    EXPECT_EQ(r.MomentCaption, "モーメント(kN･m)");
    EXPECT_EQ(r.MomentText, "0.000");
    // The last node, at length 0 from itself.
    const ScreenPoint last = GraphToScreen(view.Win[0], 500, 10);
    r = Moment_Readout(data, view, 0, last.X, last.Y, kReach);
    EXPECT_EQ(r.Node, 3);
    EXPECT_EQ(r.LengthText, "0.000");
    EXPECT_EQ(r.MomentText, "500.000");
    // Far from every node: nothing.
    r = Moment_Readout(data, view, 0, 0, 6000, kReach);
    // With no node in reach, the index is -1 and the text is empty, so nothing of the previous
    // reading remains.
    EXPECT_EQ(r.Node, -1);
    EXPECT_EQ(r.LengthText, "");
    // Direction 1 reads its own moments.
    const ScreenPoint last1 = GraphToScreen(view.Win[1], -500, 10);
    r = Moment_Readout(data, view, 1, last1.X, last1.Y, kReach);
    EXPECT_EQ(r.MomentText, "-500.000");
}

TEST(MomentReadout, DeckTextsArePositionAndMoment)
{
    const ResultsData data = WithChains({{0, 0}, {1, 0}}, {{0, 0}, {4.25, 123.4567}, {9, -50}});
    MomentView view;
    Set_MomentScales(data, view);
    // On a deck tab the position is x and the moment y. The length shown is the position itself,
    // 4.250, not the distance to the last node at 9. The click is 10 units off on both axes, about
    // 14 in all and well within reach.
    const ScreenPoint p = GraphToScreen(view.Win[2], 4.25, 123.4567);
    const MomentReadout r = Moment_Readout(data, view, 2, p.X + 10, p.Y - 10, kReach);
    EXPECT_EQ(r.Node, 1);
    EXPECT_EQ(r.LengthCaption, "上部工長(m)");
    EXPECT_EQ(r.LengthText, "4.250");
    EXPECT_EQ(r.MomentText, "123.457");
}

struct PlaceCase {
    double y;
    int top;
    const char* why;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.why; }
class ReadoutPlaceTest : public testing::TestWithParam<PlaceCase> {};
TEST_P(ReadoutPlaceTest, BesideTheClick)
{
    // The last two arguments are added to the place beside the click: 1000 + 100 + 240 = 1340
    // across, whatever y is. Downwards, one unit decides the side: 5899 gives 6359, while 5900
    // gives 5515.
    const ScreenPoint at = Readout_Position(1000, GetParam().y, 240, 360);
    EXPECT_EQ(at.X, 1340);
    EXPECT_EQ(at.Y, GetParam().top) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(Clicks, ReadoutPlaceTest,
                         testing::Values(PlaceCase{5899, 5899 + 100 + 360, "above the limit: below the click"},
                                         PlaceCase{5900, 5900 - 100 - 645 + 360, "from 5900 on: above the click"}));

TEST(NodeStateColor, ByCode)
{
    EXPECT_EQ(NodeStateColor(0), kColorCyan);
    EXPECT_EQ(NodeStateColor(1), kColorYellow);
    EXPECT_EQ(NodeStateColor(2), kColorDeepOrange);
    EXPECT_EQ(NodeStateColor(3), kColorCrimson);
    // Codes other than 0, 1 and 2 share the crimson, negative ones included, as -4 shows.
    EXPECT_EQ(NodeStateColor(-4), kColorCrimson);
}

}  // namespace moment_diagram_test
