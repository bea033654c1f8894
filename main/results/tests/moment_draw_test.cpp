// What the moment diagrams draw on a recording picture box, and the
// read-out of a right click on them.
#include "label_faults.h"
#include "main/results/moment_draw.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace moment_draw_test {

using ui::PictureOp;

/// One pile of four nodes (states 0..3) at positions 0..12 m, moments up to
/// 750, its header at 9.5 m; a deck of three nodes over 10 m.
ResultsData OnePile()
{
    ResultsData data;
    data.StepRows[0] = data.StepRows[1] = 1;
    data.KuiCount = 1;
    data.KuiMoment.resize(1);
    MomentChain& pile = data.KuiMoment[0];
    pile.Steps.resize(1);
    const double pos[] = {0, 4, 8, 12}, mom[] = {0, 200, -750, 300};
    for (int d = 0; d < 2; ++d) {
        for (int n = 0; n < 4; ++n) {
            pile.Steps[0].Pos[d].push_back(pos[n]);
            pile.Steps[0].Mom[d].push_back(mom[n]);
            pile.Steps[0].NodeState[d].push_back(static_cast<int16_t>(n));
        }
        data.JobuMoment.Steps.resize(1);
        for (int n = 0; n < 3; ++n) {
            data.JobuMoment.Steps[0].Pos[d].push_back(5.0 * n);
            data.JobuMoment.Steps[0].Mom[d].push_back(n == 1 ? 4500 : -100);
            data.JobuMoment.Steps[0].NodeState[d].push_back(0);
        }
    }
    pile.NodeCount = 4;
    pile.LastNode = 3;
    pile.HeadValue = 9.5;
    data.JbNodeCount = 3;
    data.JbLastNode = 2;
    return data;
}

class MomentDrawTest : public testing::Test {
protected:
    MomentDrawTest()
        : pic_(7905, 6375),
          data_(OnePile())
    {
        pic_.SetBackColor(0);
        Set_MomentScales(pic_, data_, view_);
    }

    std::vector<PictureOp> Ops(PictureOp::Kind kind) const
    {
        std::vector<PictureOp> ops;
        for (const PictureOp& op : pic_.Drawn())
            if (op.kind == kind) ops.push_back(op);
        return ops;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const PictureOp& op : Ops(PictureOp::Kind::Print)) texts.push_back(op.text);
        return texts;
    }

    ui::RecordingPictureBox pic_;
    ResultsData data_;
    MomentView view_;
};

TEST_F(MomentDrawTest, PileShowsItsLineDotsAxesAndHeader)
{
    Draw_KuiMoment(pic_, data_, view_, 0, 0, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"-600", "-400", "-200", "0", "200", "400", "600"}))
        << "window -800..800: every 200";
    std::vector<RgbColor> dots;
    for (const PictureOp& op : Ops(PictureOp::Kind::Circle)) {
        EXPECT_EQ(op.fillStyle, ui::FillStyle::Solid);
        EXPECT_EQ(op.radius, kDotRadius);
        dots.push_back(op.color);
    }
    // Both ends of each of the three members, in member order.
    EXPECT_EQ(dots,
              (std::vector<RgbColor>{
                  kColorCyan, kColorYellow, kColorYellow, kColorDeepOrange, kColorDeepOrange, kColorCrimson}));
    const std::vector<PictureOp> lines = Ops(PictureOp::Kind::Line);
    const auto header =
        std::find_if(lines.begin(), lines.end(), [](const PictureOp& op) { return op.color == kColorYellow; });
    ASSERT_NE(header, lines.end()) << "9.5 m lies inside -1..13";
    EXPECT_EQ(header->y1, GraphToScreen(view_.Win[0], 0, 9.5).Y);
    EXPECT_EQ(header->x1, 0);
    EXPECT_EQ(header->x2, 7905);
    // The zero axis stands at the middle of -800..800, from under its label
    // to the bottom edge.
    const std::vector<PictureOp> prints = Ops(PictureOp::Kind::Print);
    const auto zero = std::find_if(prints.begin(), prints.end(), [](const PictureOp& op) { return op.text == "0"; });
    ASSERT_NE(zero, prints.end());
    const double below = zero->y1 + pic_.TextHeight("0");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const PictureOp& op) {
        return op.x1 == op.x2 && op.x1 == 3952 && op.y1 > below && op.y1 < below + 100 && op.y2 == 6375;
    }));
}

struct HeaderCase {
    double head;
    bool drawn;
    const char* why;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.why; }
class HeaderLineTest : public MomentDrawTest, public testing::WithParamInterface<HeaderCase> {};
TEST_P(HeaderLineTest, OnlyStrictlyInsideTheWindow)
{
    data_.KuiMoment[0].HeadValue = GetParam().head;
    Draw_KuiMoment(pic_, data_, view_, 1, 0, 0);
    const std::vector<PictureOp> lines = Ops(PictureOp::Kind::Line);
    const bool drawn =
        std::any_of(lines.begin(), lines.end(), [](const PictureOp& op) { return op.color == kColorYellow; });
    EXPECT_EQ(drawn, GetParam().drawn) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(Levels, HeaderLineTest,
                         testing::Values(HeaderCase{-1, false, "on the bottom edge"},
                                         HeaderCase{13, false, "on the top edge"},
                                         HeaderCase{20, false, "above the window"},
                                         HeaderCase{-0.999, true, "just inside"}));

TEST_F(MomentDrawTest, DeckLabelsEveryThousandBesideTheLeftEdge)
{
    Draw_JobuMoment(pic_, data_, view_, 2, 0);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"-4000", "-3000", "-2000", "-1000", "0", "1000", "2000", "3000", "4000"}))
        << "window -4600..4600";
    const std::vector<PictureOp> prints = Ops(PictureOp::Kind::Print);
    EXPECT_EQ(prints.front().x1, 120 + kTextHeightPx);
    EXPECT_EQ(prints.front().y1, GraphToScreen(view_.Win[2], 0, -4000).Y - 100);
}

TEST_F(MomentDrawTest, AMemberLeavingTheWindowGetsItsDotOnTheEdge)
{
    view_.Win[0].XMin = -500;  // node 2 (-750) lies left of the window
    Fit_MomentWindow(view_.Win[0], view_.Pic);
    Draw_KuiMoment(pic_, data_, view_, 0, 0, 0);
    int onEdge = 0;
    for (const PictureOp& op : Ops(PictureOp::Kind::Circle)) onEdge += op.x1 == 0;
    EXPECT_EQ(onEdge, 2) << "both members ending at node 2 are cut at the left edge";
}

TEST_F(MomentDrawTest, RightClickReadsADotButNotTheBackground)
{
    Draw_KuiMoment(pic_, data_, view_, 0, 0, 0);
    RubberBand band;
    MomentReadout r;
    const ScreenPoint node1 = GraphToScreen(view_.Win[0], 200, 4);
    EXPECT_TRUE(Moment_MouseDown(pic_, data_, view_, band, 0, ui::kRightButton, node1.X, node1.Y, r));
    EXPECT_EQ(r.Node, 1);
    EXPECT_EQ(r.LengthText, "8.000");
    EXPECT_EQ(r.MomentText, "200.000");
    EXPECT_FALSE(Moment_MouseDown(pic_, data_, view_, band, 0, ui::kRightButton, 7000, 6000, r))
        << "the black background reads nothing";
    EXPECT_EQ(band.Mse_sw, -1) << "a right click leaves the band alone";
}

// The dot of a node is drawn 3 pixels (45 units) wide about its pixel: a
// click on its edge reads that node, not the pile's last one.
TEST_F(MomentDrawTest, RightClickOnADotsEdgeReadsThatDot)
{
    Draw_KuiMoment(pic_, data_, view_, 0, 0, 0);
    RubberBand band;
    MomentReadout r;
    const ScreenPoint node1 = GraphToScreen(view_.Win[0], 200, 4);
    const std::vector<PictureOp> circles = Ops(PictureOp::Kind::Circle);
    const auto dot = std::find_if(
        circles.begin(), circles.end(), [&](const PictureOp& op) { return op.x1 == node1.X && op.y1 == node1.Y; });
    ASSERT_NE(dot, circles.end());
    // The edge pixel farther from the node's point.
    const double left = (dot->px1 - dot->radiusX) * 15.0, right = (dot->px1 + dot->radiusX) * 15.0;
    const double x = node1.X - left > right - node1.X ? left : right, y = dot->py1 * 15.0;
    ASSERT_EQ(pic_.Point(x, y), kColorYellow) << "state 1: a yellow dot";
    EXPECT_TRUE(Moment_MouseDown(pic_, data_, view_, band, 0, ui::kRightButton, x, y, r));
    EXPECT_EQ(r.Node, 1);
    EXPECT_EQ(r.MomentText, "200.000");
}

TEST_F(MomentDrawTest, ZoomBandRedrawsOnlyThatTab)
{
    RubberBand band;
    band.Dsp_md = 0;
    MomentReadout r;
    Moment_MouseDown(pic_, data_, view_, band, 0, ui::kLeftButton, 1000, 1000, r);
    Moment_MouseDown(pic_, data_, view_, band, 0, ui::kLeftButton, 4000, 4000, r);
    EXPECT_EQ(band.Mse_sw, 0) << "armed for the next band";
    EXPECT_NE(view_.Win[0].XMin, view_.Win[1].XMin);
    EXPECT_FALSE(pic_.Drawn().empty());
}

// The scale's labels on piles and decks of every size: a step fitted to the
// window, at least three labels, none over another, struck by a line (the
// zero line, the header line, the moment line) or under a dot.
struct ScaleCase {
    double largest;  // the largest moment [kN*m]
    bool steep;      // the moment changes fast near the pile's head and the deck's start
    const char* why;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.why; }
class ScaleLabelsTest : public MomentDrawTest, public testing::WithParamInterface<ScaleCase> {};

/// A pile of 41 nodes 0.5 m apart and a deck of 41 nodes 0.5 m apart whose
/// moments reach `largest`.
ResultsData Shaped(const ScaleCase& c)
{
    ResultsData data = OnePile();
    MomentChain& pile = data.KuiMoment[0];
    constexpr int kNodes = 41;
    for (int d = 0; d < 2; ++d) {
        MomentStep& p = pile.Steps[0];
        MomentStep& j = data.JobuMoment.Steps[0];
        for (MomentStep* step : {&p, &j}) {
            step->Pos[d].clear();
            step->Mom[d].clear();
            step->NodeState[d].assign(kNodes, 0);
        }
        for (int n = 0; n < kNodes; ++n) {
            const double along = n / (kNodes - 1.0);  // 0 at the tip and the deck's start
            // Steep: the largest moment at the head, -largest/2 a metre below;
            // flat: a slow wave through zero.
            const double pileMoment =
                c.steep ? (n >= kNodes - 3 ? c.largest * (n - (kNodes - 2)) : -0.5 * c.largest * along)
                        : c.largest * std::sin(3 * along);
            p.Pos[d].push_back(0.5 * n);
            p.Mom[d].push_back(pileMoment);
            j.Pos[d].push_back(0.5 * n);
            j.Mom[d].push_back(c.steep ? c.largest * (1 - 2 * std::min(1.0, 4 * along))
                                       : c.largest * std::cos(3 * along));
        }
    }
    pile.NodeCount = kNodes;
    pile.LastNode = kNodes - 1;
    pile.HeadValue = 0.5 * (kNodes - 1) - 0.5;
    data.JbNodeCount = kNodes;
    data.JbLastNode = kNodes - 1;
    return data;
}

TEST_P(ScaleLabelsTest, ClearOfLinesDotsAndEachOther)
{
    data_ = Shaped(GetParam());
    Set_MomentScales(pic_, data_, view_);
    for (int t : {0, 3}) {
        if (t == 0)
            Draw_KuiMoment(pic_, data_, view_, t, 0, 0);
        else
            Draw_JobuMoment(pic_, data_, view_, t, 0);
        const std::string what = std::string(GetParam().why) + (t == 0 ? ", pile" : ", deck");
        EXPECT_GE(Texts().size(), 3u) << what;
        for (const std::string& fault : label_faults::Faults(pic_, [](const std::string&) { return true; }))
            ADD_FAILURE() << what << ": " << fault;
    }
}
INSTANTIATE_TEST_SUITE_P(Scales, ScaleLabelsTest,
                         testing::Values(ScaleCase{750, false, "+-800: a fixed 2000 labelled only the 0"},
                                         ScaleCase{1900, true, "+-2000, steep at the head: the dots by the labels"},
                                         ScaleCase{1900, false, "+-2000, flat"},
                                         ScaleCase{13900, true, "+-14000: every 2000 ran the labels together"},
                                         ScaleCase{13900, false, "+-14000, flat"}));

}  // namespace moment_draw_test
