// What the moment diagrams draw on a recording picture box, and the
// read-out of a right click on them.
#include "main/results/moment_draw.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    EXPECT_EQ(Texts(), std::vector<std::string>{"0"}) << "window -800..800: only the 0 tick is labelled";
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
    // The zero axis stands at the middle of -800..800.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const PictureOp& op) {
        return op.x1 == op.x2 && op.x1 == 3952 && op.y1 == 0 && op.y2 == 6375;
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

TEST_F(MomentDrawTest, DeckLabelsEveryTwoThousandBesideTheLeftEdge)
{
    Draw_JobuMoment(pic_, data_, view_, 2, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"-4000", "-2000", "0", "2000", "4000"}));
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

}  // namespace moment_draw_test
