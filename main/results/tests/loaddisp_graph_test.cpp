// The load-displacement graph's arithmetic: range, fit, axis marks, zoom,
// scroll, pick, marker colours and the rubber band.
#include "main/results/loaddisp_graph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace load_displacement_graph_test {

/// Both directions set to the (displacement, force) rows given.
ResultsData WithRows(const std::vector<std::pair<double, double>>& rows0,
                     const std::vector<std::pair<double, double>>& rows1)
{
    // Row r becomes element r + 1, reached by segment r from element r. An empty list leaves a
    // direction with no segments and a StepCount of 1, for element 0 alone.
    ResultsData data;
    const std::vector<std::pair<double, double>>* rows[2] = {&rows0, &rows1};
    for (int d = 0; d < 2; ++d) {
        KekkaRec& rec = data.KekkaData[d];
        CurveSegTab& seg = data.CurveSeg[d];
        for (std::size_t r = 0; r < rows[d]->size(); ++r) {
            rec.Disp[r + 1] = rec.PushDisp[r + 1] = (*rows[d])[r].first;
            rec.Force[r + 1] = (*rows[d])[r].second;
            seg.SegFrom[r] = static_cast<int16_t>(r);
            seg.SegTo[r] = static_cast<int16_t>(r + 1);
        }
        data.StepRows[d] = static_cast<int16_t>(rows[d]->size());
        rec.StepCount = static_cast<int16_t>(rows[d]->size() + 1);
        seg.SegCount = data.StepRows[d];
    }
    return data;
}

// The rows of both directions go in, and one range in metres and kilonewtons is expected for the
// two windows together.
struct RangeCase {
    const char* why;
    std::vector<std::pair<double, double>> rows0, rows1;
    double xmin, xmax, ymin, ymax;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.why; }

class GraphRangeTest : public testing::TestWithParam<RangeCase> {};

// Every window is checked against the same four limits, so a direction with no rows or smaller
// values must still take the range of the other one.
TEST_P(GraphRangeTest, BothDirectionsGetTheCommonRange)
{
    const RangeCase& c = GetParam();
    GraphView view;
    Calc_GraphRange(WithRows(c.rows0, c.rows1), view);
    for (const GraphWindow& w : view.Win) {
        EXPECT_NEAR(w.XMin, c.xmin, 1e-12) << c.why;
        EXPECT_NEAR(w.XMax, c.xmax, 1e-12) << c.why;
        EXPECT_NEAR(w.YMin, c.ymin, 1e-12) << c.why;
        EXPECT_NEAR(w.YMax, c.ymax, 1e-12) << c.why;
    }
}

// In the second case the widest displacement, 0.3 m, comes from direction 1 and the highest load,
// 100 kN, from direction 0, so both have to be searched. The 9.9 and 10 kN cases sit on either
// side of the change of rule: below 10 the load grows by a fixed 1, from 10 on by a tenth. The 3 m
// cap applies after growing, so 3.5 m ends at 3.0 and not at 3.85.
INSTANTIATE_TEST_SUITE_P(
    Rows, GraphRangeTest,
    testing::Values(
        RangeCase{"no segments: 0..10 grown, x capped at the 3 m stop", {}, {}, 0, 3.0, 0, 11},
        RangeCase{"x grows by a tenth, load span 100 by 10", {{0.1, 50}, {0.2, 100}}, {{0.3, 80}}, 0, 0.33, 0, 110},
        RangeCase{"load span 9.9 grows by 1", {{0.1, 9.9}}, {}, 0, 0.11, 0, 10.9},
        RangeCase{"load span 10 grows by a tenth (1)", {{0.1, 10}}, {}, 0, 0.11, 0, 11},
        RangeCase{"a curve beyond 1 m: full view takes it", {{0.5, 100}, {1.5, 120}}, {}, 0, 1.65, 0, 132},
        RangeCase{"beyond the 3 m stop: full view ends there", {{0.5, 100}, {3.5, 120}}, {}, 0, 3.0, 0, 132}));

// The two axes get independent scales, so the window's limits stay as they were. Screen y runs
// downwards: load 0 lies at the bottom edge, 6375. The midpoint falls on 3952.5 and 3187.5, which
// become 3952 and 3187, and the way back from the unrounded point returns 0.5 m and 5.5 kN.
TEST(FitGraphWindow, StretchesBothAxesToThePicture)
{
    GraphWindow w{0, 1.0, 0, 11};
    Fit_GraphWindow(w, PicScale{});
    EXPECT_DOUBLE_EQ(w.ScaleX, 7905.0);
    EXPECT_DOUBLE_EQ(w.ScaleY, 6375.0 / 11);
    EXPECT_EQ(w.XMin, 0);
    EXPECT_EQ(w.YMin, 0);
    EXPECT_NEAR(w.XMax, 1.0, 1e-12);
    EXPECT_NEAR(w.YMax, 11, 1e-12);
    EXPECT_EQ(GraphToScreen(w, 0, 0).X, 0);
    EXPECT_NEAR(GraphToScreen(w, 0, 0).Y, 6375, 1) << "the bottom edge";
    EXPECT_EQ(GraphToScreen(w, 0.5, 5.5), (ScreenPoint{3952, 3187})) << "Int rounds down";
    double wx, wy;
    ScreenToGraph(w, PicScale{}, 3952.5, 3187.5, wx, wy);
    EXPECT_NEAR(wx, 0.5, 1e-12);
    EXPECT_NEAR(wy, 5.5, 1e-12);
}

// Dividing the picture width by a span of 0 would give an infinite scale. The span is widened to
// 1e-6 m instead, and the window's own limits have to show that width.
TEST(FitGraphWindow, ZeroSpanGetsAMinimumInsteadOfAnInfiniteScale)
{
    GraphWindow w{0.02, 0.02, 0, 11};
    Fit_GraphWindow(w, PicScale{});
    EXPECT_TRUE(std::isfinite(w.ScaleX));
    EXPECT_DOUBLE_EQ(w.ScaleX, 7905.0 / 1e-6);
    EXPECT_NEAR(w.XMax - w.XMin, 1e-6, 1e-15);
}

// tickStep, xLimit and lastTick are in millimetres although the window is in metres, and yLimit is
// in kilonewtons. lineLabels lists every load line from 0 up, with padding.
struct AxisCase {
    const char* why;
    GraphWindow win;
    int tickStep;
    double xLimit;
    double lastTick;
    double yLimit;
    std::vector<std::string> lineLabels;
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.why; }

class AxisMarksTest : public testing::TestWithParam<AxisCase> {};

// The marks are computed from the window's limits alone, as these windows are not fitted first.
// The tick and the line at 0 stay in the lists with an empty label, so the axis origin is marked
// without a number.
TEST_P(AxisMarksTest, TicksLinesAndLabels)
{
    const AxisCase& c = GetParam();
    EXPECT_EQ(TickStepMm(c.win), c.tickStep) << c.why;
    EXPECT_EQ(XLimitMm(c.win), c.xLimit) << c.why;
    const std::vector<AxisMark> ticks = DisplacementTicks(c.win);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().Value, 0) << c.why;
    EXPECT_EQ(ticks.front().Label, "") << "no label at 0 mm";
    EXPECT_EQ(ticks[1].Label, std::to_string(c.tickStep)) << c.why;
    EXPECT_EQ(ticks.back().Value, c.lastTick) << c.why;
    EXPECT_EQ(YLimitKn(c.win), c.yLimit) << c.why;
    std::vector<std::string> labels;
    for (const AxisMark& m : LoadGridLines(c.win)) labels.push_back(m.Label);
    EXPECT_EQ(labels, c.lineLabels) << c.why;
}

// The limits round up to the next 100: 350 mm gives 400 and 634 kN gives 700, while 100 kN is
// already round and stays. The marks run one step past the limit. Ticks of 20 mm therefore end at
// 420, and load lines, 200 kN apart, end at 800 for a limit of 700.
INSTANTIATE_TEST_SUITE_P(
    Windows, AxisMarksTest,
    testing::Values(
        AxisCase{"0.35 m: 20 mm ticks up to 420; 634 kN: limit 700, lines to 800",
                 {0, 0.35, 0, 634},
                 20,
                 400,
                 420,
                 700,
                 {"", "       200", "       400", "       600", "       800"}},
        AxisCase{"0.55 m: 50 mm ticks; a round 100 kN top stays, lines to 200",
                 {0, 0.55, 0, 100},
                 50,
                 600,
                 650,
                 100,
                 {"", "       200"}},
        AxisCase{
            "0.95 m: 100 mm ticks; thousands get a separator",
            {0, 0.95, 0, 1234},
            100,
            1000,
            1100,
            1300,
            {"", "       200", "       400", "       600", "       800", "     1,000", "     1,200", "     1,400"}}));

struct FineTickCase {
    double xmin, xmax;                // [m]
    double step;                      // [mm]
    std::vector<std::string> labels;  // of the ticks inside the window
    const char* why;
};
void PrintTo(const FineTickCase& c, std::ostream* os) { *os << c.why; }
class FineTicksTest : public testing::TestWithParam<FineTickCase> {};

// The tick list also holds marks just outside the window, so only labelled ticks between the
// fitted limits are compared. This also drops the unlabelled tick at 0.
TEST_P(FineTicksTest, ANarrowWindowGetsLabelledTicks)
{
    const FineTickCase& c = GetParam();
    GraphWindow w{c.xmin, c.xmax, 0, 100};
    Fit_GraphWindow(w, PicScale{});
    EXPECT_DOUBLE_EQ(TickStepMm(w), c.step) << c.why;
    std::vector<std::string> labels;
    for (const AxisMark& m : DisplacementTicks(w)) {
        if (m.Value >= w.XMin * 1000 && m.Value <= w.XMax * 1000 && !m.Label.empty()) labels.push_back(m.Label);
    }
    EXPECT_EQ(labels, c.labels) << c.why;
}

// The finer steps take over once the window is narrower than two 20 mm steps, so 39 mm gets 5 mm
// and 45 mm keeps 20 mm. The step also sets the decimals of every label: with 0.05 mm the second
// tick reads "0.10". In 0.21 mm that step fits about four times, where 0.02 mm would fit more than
// ten.
INSTANTIATE_TEST_SUITE_P(
    Spans, FineTicksTest,
    testing::Values(FineTickCase{0,
                                 0.00099,
                                 0.1,
                                 {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"},
                                 "0.9 mm grown by a tenth: 0.1 mm, labelled with a decimal"},
                    FineTickCase{0, 0.00021, 0.05, {"0.05", "0.10", "0.15", "0.20"}, "0.21 mm: 0.05 mm, two decimals"},
                    FineTickCase{
                        0, 0.039, 5, {"5", "10", "15", "20", "25", "30", "35"}, "just below two 20 mm steps: 5 mm"},
                    FineTickCase{0, 0.045, 20, {"20", "40"}, "two 20 mm steps: the usual rule"},
                    FineTickCase{0.301,
                                 0.319,
                                 2,
                                 {"302", "304", "306", "308", "310", "312", "314", "316", "318"},
                                 "zoomed into 18 mm: 2 mm"}));

TEST(AxisMarks, LoadLimitStopsAtAMillion) { EXPECT_EQ(YLimitKn(GraphWindow{0, 0.4, 0, 5e6}), 1e6); }

// The window is 1e9 mm wide and 2e9 kN high. At 100 mm and 200 kN a step it would hold ten million
// marks on each axis, so the number has to be bounded for a redraw to finish in reasonable time.
TEST(AxisMarks, AFarZoomedOutWindowGetsABoundedNumberOfMarks)
{
    GraphWindow w{-5e5, 5e5, -1e9, 1e9};
    Fit_GraphWindow(w, PicScale{});
    EXPECT_LE(DisplacementTicks(w).size(), 2000u);
    EXPECT_LE(LoadGridLines(w).size(), 2000u);
}

// The window is 20 mm wide and 20 kN high. Marks may reach at most one window size past either
// end, hence 280 to 340 mm and 480 to 540 kN.
TEST(AxisMarks, AZoomedInWindowGetsOnlyTheMarksNearIt)
{
    GraphWindow w{0.3, 0.32, 500, 520};
    Fit_GraphWindow(w, PicScale{});
    const std::vector<AxisMark> ticks = DisplacementTicks(w);
    ASSERT_FALSE(ticks.empty());
    EXPECT_GE(ticks.front().Value, 280);
    EXPECT_LE(ticks.back().Value, 340);
    // 400 and 600 kN lie beyond a label's reach: the window gets a finer step.
    const std::vector<AxisMark> lines = LoadGridLines(w);
    ASSERT_GE(lines.size(), 2u) << "a load scale inside a window 20 kN high";
    for (const AxisMark& line : lines) {
        EXPECT_GE(line.Value, 480);
        EXPECT_LE(line.Value, 540);
        EXPECT_FALSE(line.Label.empty());
    }
}

// Element 4 lies at 3.2 m, beyond the displacement stop, and element 5 comes back to 0.6 m. This
// order lets the tests show that the search ends at element 4 and doesn't skip it.
class PickTest : public testing::Test {
protected:
    PickTest()
        : data_(WithRows({{0.1, 100}, {0.11, 102}, {0.5, 150}, {3.2, 160}, {0.6, 155}}, {{0.1, 100}}))
    {
        win_ = GraphWindow{0, 1.0, 0, 200};
        Fit_GraphWindow(win_, PicScale{});  // 7905 per m, 31.875 per kN
    }
    ResultsData data_;
    GraphWindow win_;
};

// Elements are tried in order and the first one in reach wins. Elements 1 and 2 are 0.01 m and 2
// kN apart, about 79 units across and 64 up, so a click right on element 2 still gives element 1.
// A distance of exactly 160 counts as a hit, and -1 means that no element was found.
TEST_F(PickTest, FirstPointWithin160NotTheNearest)
{
    const ScreenPoint p2 = GraphToScreen(win_, 0.11, 102);
    EXPECT_EQ(Pick_GraphStep(data_, win_, 0, p2.X, p2.Y), 1) << "element 1 lies within 160 of element 2's point";
    const ScreenPoint p1 = GraphToScreen(win_, 0.1, 100);
    EXPECT_EQ(Pick_GraphStep(data_, win_, 0, p1.X, p1.Y + 160), 1) << "exactly 160 away";
    EXPECT_EQ(Pick_GraphStep(data_, win_, 0, p1.X - 161, p1.Y), -1) << "just beyond, and element 4 ends the search";
    const ScreenPoint p3 = GraphToScreen(win_, 0.5, 150);
    EXPECT_EQ(Pick_GraphStep(data_, win_, 0, p3.X + 100, p3.Y), 3);
}

// The click is exactly on element 5, so only the point at 3.2 m before it can be the reason for
// finding nothing.
TEST_F(PickTest, NothingOnceAPointBeyondTheDisplacementStopComesFirst)
{
    const ScreenPoint p5 = GraphToScreen(win_, 0.6, 155);
    EXPECT_EQ(Pick_GraphStep(data_, win_, 0, p5.X, p5.Y), -1);
}

TEST_F(PickTest, PointsBeyondTheScreenRangeNeverMatch)
{
    GraphWindow far = win_;
    // 0.1 m times 1e11 gives 1e10, which does not fit into 32 bits, so the screen position is held
    // at the largest int. A click at that same value must not match, since a clamped position no
    // longer tells where the point really is.
    far.ScaleX = 1e11;  // direction 1's only point lies far right of the picture
    const ScreenPoint p = GraphToScreen(far, 0.1, 100);
    ASSERT_EQ(p.X, 2147483647) << "clamped into 32 bits";
    EXPECT_EQ(Pick_GraphStep(data_, far, 1, p.X, p.Y), -1);
}

// The minima are taken from the band as they are, and each maximum grows by a tenth of the band's
// span: 0.4 + 0.02 = 0.42 m and 150 + 10 = 160 kN. The tolerances allow for the corners being
// rounded to whole units, one unit being about 0.00013 m or 0.03 kN.
TEST(GraphZoom, BandBecomesTheWindowWithItsMaximaGrown)
{
    GraphWindow w{0, 1.0, 0, 200};
    const PicScale pic;
    Fit_GraphWindow(w, pic);
    // Band from (0.2 m, 150 kN) to (0.4 m, 50 kN).
    const ScreenPoint a = GraphToScreen(w, 0.2, 150), b = GraphToScreen(w, 0.4, 50);
    ASSERT_TRUE(ZoomIn_Graph(w, pic, a.X, a.Y, b.X, b.Y));
    EXPECT_NEAR(w.XMin, 0.2, 2e-4);
    EXPECT_NEAR(w.XMax, 0.42, 2e-4);
    EXPECT_NEAR(w.YMin, 50, 0.05);
    EXPECT_NEAR(w.YMax, 160, 0.05);
}

// The return value tells whether to redraw, not whether the window changed. A band 5 units high
// covers about 0.16 kN, so zooming in keeps the window yet returns true. A zoom-out band without
// width returns false, as the window-to-band ratio would divide by zero, and so does a window
// whose scales were never set.
TEST(GraphZoom, ThinBandsAndUnfittedWindowsChangeNothing)
{
    const PicScale pic;
    GraphWindow w{0, 1.0, 0, 200};
    Fit_GraphWindow(w, pic);
    const GraphWindow before = w;
    EXPECT_TRUE(ZoomIn_Graph(w, pic, 100, 100, 3000, 105)) << "redrawn, though 5 twips are below 0.3 kN";
    EXPECT_EQ(w.XMin, before.XMin);
    EXPECT_EQ(w.YMax, before.YMax);
    EXPECT_FALSE(ZoomOut_Graph(w, pic, 100, 100, 100, 3000)) << "no width: nothing, no redraw";
    EXPECT_EQ(w.XMax, before.XMax);
    GraphWindow unfitted{0, 1, 0, 1};
    EXPECT_FALSE(ZoomIn_Graph(unfitted, pic, 0, 0, 3000, 3000));
}

// The band is half as wide and half as high as the window, so the ratio is 2. The 0.25 m on each
// side of the band grows to 0.5 m, giving -0.5 to 1.5 m, and the 50 kN above and below it grows to
// 100 kN, giving -100 to 300 kN.
TEST(GraphZoom, ZoomOutGrowsByTheWindowToBandRatio)
{
    const PicScale pic;
    GraphWindow w{0, 1.0, 0, 200};
    Fit_GraphWindow(w, pic);
    // A centred band of half the window: the window doubles around its centre.
    const ScreenPoint a = GraphToScreen(w, 0.25, 150), b = GraphToScreen(w, 0.75, 50);
    ASSERT_TRUE(ZoomOut_Graph(w, pic, a.X, a.Y, b.X, b.Y));
    EXPECT_NEAR(w.XMin, -0.5, 1e-3);
    EXPECT_NEAR(w.XMax, 1.5, 1e-3);
    EXPECT_NEAR(w.YMin, -100, 0.1);
    EXPECT_NEAR(w.YMax, 300, 0.1);
}

// A step is a fixed distance on the picture, so its size in graph units depends on the zoom: here
// about 0.0038 m or 0.94 kN. Both limits of an axis shift by the same amount, which keeps the
// scale valid without a new fit.
TEST(GraphScroll, OneStepOf30PictureUnitsPerCode)
{
    GraphWindow w{0, 1.0, 0, 200};
    Fit_GraphWindow(w, PicScale{});
    const double dx = 30 / w.ScaleX, dy = 30 / w.ScaleY;
    struct Move {
        int code;
        double x, y;
    };
    // Code 7 is not one of the four directions and behaves like code 3. Each move starts from a
    // fresh copy of the window, so the shifts do not add up.
    for (const Move m : {Move{0, 0, -dy}, Move{1, 0, dy}, Move{2, dx, 0}, Move{3, -dx, 0}, Move{7, -dx, 0}}) {
        GraphWindow s = w;
        Scroll_Graph(s, m.code);
        EXPECT_NEAR(s.XMin, w.XMin + m.x, 1e-12) << m.code;
        EXPECT_NEAR(s.XMax, w.XMax + m.x, 1e-12) << m.code;
        EXPECT_NEAR(s.YMin, w.YMin + m.y, 1e-12) << m.code;
        EXPECT_NEAR(s.YMax, w.YMax + m.y, 1e-12) << m.code;
        EXPECT_EQ(s.ScaleX, w.ScaleX);
    }
}

// An anchored band keeps its corner both in picture units and in graph units. When the window
// scrolls, the graph point stays and the picture position is worked out again, so a zoom finished
// afterwards still starts from the point first clicked.
TEST(GraphScroll, ScrollBarMovesOneStepAndKeepsTheBandAnchorOnItsPoint)
{
    const PicScale pic;
    GraphWindow w{0, 1.0, 0, 200};
    Fit_GraphWindow(w, pic);
    RubberBand band;
    band.Dsp_md = 0;
    band.Mse_sw = 1;
    band.Mse_xa = 1000;
    band.Mse_ya = 2000;
    double wx, wy;
    ScreenToGraph(w, pic, 1000, 2000, wx, wy);
    EXPECT_FALSE(Graph_ScrollBarChange(w, pic, band, true, 0)) << "the snap back to 0";
    // The value -100 moves the window by a single step of 30 units, not by 100. The window goes up
    // by that much, so the anchor drops from 2000 to 2030 on the picture.
    ASSERT_TRUE(Graph_ScrollBarChange(w, pic, band, false, -100)) << "up arrow: higher loads";
    EXPECT_NEAR(w.YMin, 30 / w.ScaleY, 1e-12);
    EXPECT_NEAR(band.Mse_xa, 1000, 1);
    EXPECT_NEAR(band.Mse_ya, 2030, 1) << "the anchor moves down with its point";
    EXPECT_DOUBLE_EQ(band.Mse_kx, wx);
    EXPECT_DOUBLE_EQ(band.Mse_ky, wy);
}

// Colours hold red in the lowest byte, then green, then blue, so 0x00C8FF is red 255, green 200,
// blue 0. The dot colours are listed in drawing order, and the last one is what remains visible.
TEST(MarkerColours, BySlotAndByElement)
{
    EXPECT_EQ(SlotColor(0), 0xFFFF00) << "current step: cyan RGB(0, 255, 255)";
    EXPECT_EQ(SlotColor(1), 0x00C8FF) << "elastic limit: RGB(255, 200, 0)";
    EXPECT_EQ(SlotColor(2), 0x0000FF) << "ultimate: red";
    ResultsData data = WithRows({{0.1, 1}, {0.2, 2}, {0.3, 3}}, {{0.1, 1}});
    data.ElasticStep[0] = 1;
    data.UltStep[0] = 1;
    EXPECT_EQ(StepDotColors(data, 0, 1), (std::vector<RgbColor>{0xFF9B00})) << "plain dot: RGB(0, 155, 255)";
    EXPECT_EQ(StepDotColors(data, 0, 2), (std::vector<RgbColor>{0xFF9B00, 0x00C8FF, 0x0000FF}))
        << "elastic limit and ultimate at one step: red on top";
}

// The check panel goes before the ultimate setting, and the current step is used when neither is
// on. SetActiveStep writes only to the slot active at that moment, so each mode is switched before
// the next step is set. With three steps the highest number is 2, so 9 ends up as 2.
TEST(ActiveSlot, CheckPanelThenUltimateSettingThenCurrent)
{
    ResultsData data = WithRows({{0.1, 1}, {0.2, 2}, {0.3, 3}}, {{0.1, 1}});
    data.UltSetMode[0] = 1;
    data.RsltPanelMode[0] = 1;
    EXPECT_EQ(ActiveSlot(data, 0), 1);
    SetActiveStep(data, 0, 2);
    EXPECT_EQ(data.ElasticStep[0], 2);
    data.RsltPanelMode[0] = 0;
    EXPECT_EQ(ActiveSlot(data, 0), 2);
    SetActiveStep(data, 0, 9);
    EXPECT_EQ(data.UltStep[0], 2) << "clamped into the steps";
    data.UltSetMode[0] = 0;
    EXPECT_EQ(ActiveSlot(data, 0), 0);
    SetActiveStep(data, 0, 1);
    EXPECT_EQ(ActiveStep(data, 0), 1);
}

// One mouse press with the action it must return and the value of Mse_sw it must leave behind.
struct BandStep {
    int button;
    double x, y;
    BandAction action;
    int16_t sw;
};
// The tool number goes into Dsp_md: -1 for no tool, 0 for zooming in, 1 for zooming out.
struct BandCase {
    const char* why;
    int16_t tool;
    std::vector<BandStep> steps;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.why; }

class RubberBandTest : public testing::TestWithParam<BandCase> {};

// One band lives through all the steps of a case, so each expected result depends on the clicks
// before it.
TEST_P(RubberBandTest, MouseDownByState)
{
    const BandCase& c = GetParam();
    RubberBand band;
    band.Dsp_md = c.tool;
    for (const BandStep& s : c.steps) {
        EXPECT_EQ(Band_MouseDown(band, s.button, s.x, s.y), s.action) << c.why;
        EXPECT_EQ(band.Mse_sw, s.sw) << c.why;
    }
}

// Mse_sw is 1 while a corner is anchored and 0 after the band is finished. From 0 the next left
// click anchors again without choosing the tool anew. Button 2 returns Pick and leaves the value
// at 1, so the following left click can still finish the zoom.
INSTANTIATE_TEST_SUITE_P(
    Clicks, RubberBandTest,
    testing::Values(BandCase{"no tool: a left click does nothing", -1, {{1, 10, 10, BandAction::None, -1}}},
                    BandCase{"zoom in: arm and anchor at once, finish, armed again",
                             0,
                             {{1, 10, 10, BandAction::Anchored, 1},
                              {1, 500, 400, BandAction::ZoomIn, 0},
                              {1, 20, 20, BandAction::Anchored, 1}}},
                    BandCase{"zoom out finishes with the zoom out",
                             1,
                             {{1, 10, 10, BandAction::Anchored, 1}, {1, 500, 400, BandAction::ZoomOut, 0}}},
                    BandCase{"another button picks and leaves the band as it is",
                             0,
                             {{1, 10, 10, BandAction::Anchored, 1},
                              {2, 30, 30, BandAction::Pick, 1},
                              {1, 500, 400, BandAction::ZoomIn, 0}}}));

// 10.5 becomes 10 and 11.5 becomes 12, where rounding halves up would give 11 and 12. Right after
// anchoring, the moving corner equals the anchor, so a move to 10.4, 11.6 rounds to the same point
// and reports no change. The next move hands back that old corner before storing 300, 200 as the
// new one.
TEST(RubberBand, AnchorRoundsHalvesToEvenAndMoveReportsTheOldCorner)
{
    RubberBand band;
    band.Dsp_md = 0;
    Band_MouseDown(band, 1, 10.5, 11.5);
    EXPECT_EQ(band.Mse_xa, 10);
    EXPECT_EQ(band.Mse_ya, 12);
    int ox = 0, oy = 0;
    EXPECT_FALSE(Band_MouseMove(band, 10.4, 11.6, ox, oy)) << "same rounded point";
    ASSERT_TRUE(Band_MouseMove(band, 300, 200, ox, oy));
    EXPECT_EQ(ox, 10);
    EXPECT_EQ(oy, 12);
    EXPECT_EQ(band.Mse_xb, 300);
    EXPECT_EQ(band.Mse_yb, 200);
}

}  // namespace load_displacement_graph_test
