// The pile-layout plan, pile marks and spacing chains on the recording picture box.
#include "main/figures/conventions.h"
#include "main/figures/kui_plan.h"
#include "main/figures/tests/kui_plan_family.h"
#include "platform/ui/picture_recorder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kui_plan_test {

using figures::KuiPlan;
using figures::KuiPlanInputs;
using Kind = ui::PictureOp::Kind;

// Pic_bm1(2): 5400 x 5800 twips; the plan is centred on (3200, 3000).
struct PlanPicture : ui::RecordingPictureBox {
    PlanPicture()
        : ui::RecordingPictureBox(5400, 5800)
    {
        SetBackColor(figures::kBlack);
    }
    std::vector<ui::PictureOp> Ops(Kind kind) const
    {
        std::vector<ui::PictureOp> found;
        for (const auto& op : Drawn())
            if (op.kind == kind) found.push_back(op);
        return found;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& op : Ops(Kind::Print)) texts.push_back(op.text);
        return texts;
    }
};

/// Positions 0, rows..., far edge.
std::vector<double> Positions(std::vector<double> rows, double farEdge)
{
    // With the leading zero, row k counted from 1 sits at index k. Rows {3, 7} and a far edge of
    // 10 become {0, 3, 7, 10}, which gives the three spacings 3, 4 and 3.
    rows.insert(rows.begin(), 0.0);
    rows.push_back(farEdge);
    return rows;
}

// Para rows are measured along the length, drawn from top to bottom, and perp rows along the
// width, drawn from left to right. The perp far edge leaves the slab out.
KuiPlanInputs Plan(double length, double width, double slab, std::vector<double> para, std::vector<double> perp)
{
    KuiPlanInputs in;
    in.ScreenDeckLength = length;
    in.ScreenDeckWidth = width;
    in.ScreenSlabWidth = slab;
    // The counts hold the rows alone, index 0 for para and 1 for perp, while the position vectors
    // below have two more entries for the edges.
    in.ScreenKuiCount = {static_cast<int16_t>(para.size()), static_cast<int16_t>(perp.size())};
    in.KuiSpanPara = Positions(para, length);
    in.KuiSpanPerp = Positions(perp, width);
    return in;
}

struct ScaleCase {
    double length, width, slab;
    double scale, outlineWidth, outlineHeight;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup and names a case by its reason; without it
// the case would be printed as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.why; }

class KuiPlanScaleTest : public testing::TestWithParam<ScaleCase> {};

// 3000 twips are divided by the larger of the length and the width including the slab. In the
// first case 3000 / 40 = 75 twips per metre, so the width of 20 + 5 becomes 1875; in the third, 20
// + 5 equals the length of 25 and the scale is 120.
TEST_P(KuiPlanScaleTest, LargerExtentIs3000TwipsAroundTheCentre)
{
    const ScaleCase& c = GetParam();
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    plan.Draw_KuiPlan(pic, Plan(c.length, c.width, c.slab, {}, {}));
    EXPECT_DOUBLE_EQ(plan.KuiPlanScale, c.scale) << c.why;
    EXPECT_DOUBLE_EQ(plan.KuiPlanRight - plan.KuiPlanLeft, c.outlineWidth) << c.why;
    EXPECT_DOUBLE_EQ(plan.KuiPlanBottom - plan.KuiPlanTop, c.outlineHeight) << c.why;
    EXPECT_DOUBLE_EQ((plan.KuiPlanLeft + plan.KuiPlanRight) / 2, 2700 + 500) << c.why;
    EXPECT_DOUBLE_EQ((plan.KuiPlanTop + plan.KuiPlanBottom) / 2, 2900 + 100) << c.why;
    const auto boxes = pic.Ops(Kind::Box);
    ASSERT_EQ(boxes.size(), 2u) << "deck, and deck with slab";
    EXPECT_DOUBLE_EQ(boxes[0].x2, plan.KuiPlanDeckRight);
    EXPECT_DOUBLE_EQ(boxes[1].x2, plan.KuiPlanRight);
}

INSTANTIATE_TEST_SUITE_P(Table, KuiPlanScaleTest,
                         testing::Values(ScaleCase{40, 20, 5, 75, 25 * 75, 3000, "length is the larger extent"},
                                         ScaleCase{20, 40, 0, 75, 3000, 1500, "width is the larger extent"},
                                         ScaleCase{25, 20, 5, 120, 3000, 3000, "equal extents"}));

TEST(KuiPlanTest, DeckWithoutLengthOrWidthDrawsNothingAndKeepsTheGeometry)
{
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    plan.Draw_KuiPlan(pic, Plan(40, 20, 5, {}, {}));
    pic.Cls();
    // In turn: no length, a negative width, a slab that brings the total width to 2 - 3 = -1, and
    // a length that is not a number. A test such as length <= 0 is false for NaN and would let the
    // last one through.
    for (const KuiPlanInputs& in : {Plan(0, 20, 5, {}, {}),
                                    Plan(40, -1, 0, {}, {}),
                                    Plan(40, 2, -3, {}, {}),
                                    Plan(std::numeric_limits<double>::quiet_NaN(), 20, 0, {}, {})}) {
        plan.Draw_KuiPlan(pic, in);
        // The recorder keeps Cls as an operation, and the picture is not cleared again between
        // inputs, so a single stroke from any of the four would raise the count.
        EXPECT_EQ(pic.Drawn().size(), 1u) << "only the Cls";
        EXPECT_DOUBLE_EQ(plan.KuiPlanScale, 75);
    }
}

TEST(KuiPlanTest, CaptionsShowTheDimensionsAndTheSlab)
{
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    plan.Draw_KuiPlan(pic, Plan(40, 20, 5, {}, {}));
    // The whole list is compared, so the order is fixed too, and the indices used below rely on
    // it: 12 is the total width 20 + 5 = 25.000 and 15 the first character of the slab's name.
    EXPECT_EQ(pic.Texts(),
              (std::vector<std::string>{"海←",
                                        "→陸",
                                        "左",
                                        "↑",
                                        "↓",
                                        "右",
                                        "法線直角方向",
                                        "法",
                                        "線",
                                        "方",
                                        "向",
                                        "40.000",
                                        "25.000",
                                        "20.000",
                                        "5.000",
                                        "連",
                                        "接",
                                        "版"}));
    const auto texts = pic.Ops(Kind::Print);
    EXPECT_EQ(texts[1].x1, 5400 - 50 - 2 * 12 * 20) << "→陸 ends 50 twips from the right edge";
    EXPECT_EQ(texts[12].color, figures::kValueColor);
    // the slab strip is 5 x 75 twips wide, more than a 200-twip character
    const double slabMiddle = (plan.KuiPlanDeckRight + plan.KuiPlanRight) / 2;
    EXPECT_NEAR(texts[15].x1, slabMiddle - 100, 1);
    EXPECT_EQ(pic.ForeColor(), figures::kWhite);
}

TEST(KuiPlanTest, NarrowSlabIsNamedOutsideAndNoSlabLeavesTheValueColour)
{
    PlanPicture narrow;
    KuiPlan plan = KuiPlan::ForPicture(narrow);
    // The scale is 3000 / 40 = 75, so a slab of 0.5 is 37.5 twips wide, too little for a 200-twip
    // character.
    plan.Draw_KuiPlan(narrow, Plan(40, 20, 0.5, {}, {}));
    const auto texts = narrow.Ops(Kind::Print);
    EXPECT_EQ(texts.back().text, "版");
    EXPECT_DOUBLE_EQ(texts.back().x1, plan.KuiPlanRight + 300 + 50 + 30) << "beyond the land-side dimension";

    PlanPicture none;
    KuiPlan bare = KuiPlan::ForPicture(none);
    bare.Draw_KuiPlan(none, Plan(40, 20, 0, {}, {}));
    EXPECT_EQ(none.Texts().back(), "20.000") << "no slab row, no 連接版";
    EXPECT_EQ(none.ForeColor(), figures::kValueColor);
}

TEST(KuiPlanTest, PcPierGetsBeamStripsOverTheRows)
{
    KuiPlanInputs in = Plan(40, 20, 5, {5, 20, 35}, {4, 16});
    in.pcPier = true;
    in.beamsAcross = true;
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    plan.Draw_KuiPlan(pic, in);
    std::vector<ui::PictureOp> strips;
    for (const auto& op : pic.Ops(Kind::Box))
        if (op.color == figures::kYellow) strips.push_back(op);
    ASSERT_EQ(strips.size(), 3u);
    for (std::size_t k = 0; k < strips.size(); ++k) {
        EXPECT_DOUBLE_EQ(strips[k].x1, plan.KuiPlanLeft);
        EXPECT_DOUBLE_EQ(strips[k].x2, plan.KuiPlanDeckRight) << "the deck's width, slab excluded";
        EXPECT_DOUBLE_EQ((strips[k].y1 + strips[k].y2) / 2,
                         plan.KuiPlanTop + plan.KuiPlanScale * in.KuiSpanPara[k + 1]);
        EXPECT_DOUBLE_EQ(strips[k].y2 - strips[k].y1, 240);
    }
    // beamsAcross stays set, so this shows that it brings no strips without pcPier.
    in.pcPier = false;
    PlanPicture rc;
    plan.Draw_KuiPlan(rc, in);
    for (const auto& op : rc.Ops(Kind::Box)) EXPECT_NE(op.color, figures::kYellow) << "RC pier: no strips";
}

TEST(KuiMarksTest, ChainPrintsSpacingsWithNothingForADoubleRow)
{
    KuiPlanInputs in = Plan(10, 10, 0, {3, 7}, {2, 2, 6});
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    // Draw_KuiPlan has to come first because it sets the scale and edges that the grid calls use.
    // Cls then drops its captions and lines from the recording but leaves the plan's geometry
    // alone.
    plan.Draw_KuiPlan(pic, in);
    pic.Cls();
    plan.Redraw_KuiGrid(pic, in);
    const auto texts = pic.Texts();
    // Y positions 0, 3, 7, 10 give three values. X positions 0, 2, 2, 6, 10 give spacings 2, 0, 4
    // and 4, of which the zero is left out. The Y values are printed first.
    ASSERT_EQ(texts.size(), 3u + 3u) << "the doubled row's zero spacing prints nothing";
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              (std::vector<std::string>{"3.000", "4.000", "3.000"}));
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.end()),
              (std::vector<std::string>{"2.000", "4.000", "4.000"}));
    const double x2 = plan.KuiPlanLeft + plan.KuiPlanScale * 2;

    // at X = 2 only the arrowhead ending the first span and the one starting the span to 6
    double base = 0;  // the chain along the bottom: the horizontal line from the deck's left edge
    for (const auto& op : pic.Ops(Kind::Line))
        if (op.y1 == op.y2 && op.x1 == plan.KuiPlanLeft && op.y1 > plan.KuiPlanBottom) base = op.y1;
    int strokes = 0;
    for (const auto& op : pic.Ops(Kind::Line)) strokes += op.x1 == x2 && op.y1 == base;
    // An arrowhead is two strokes from its tip, so two arrowheads make four. Arrowheads for the
    // zero span would raise the count.
    EXPECT_EQ(strokes, 4);

    // the second row is doubled: two filled discs per Y position
    int discs = 0;
    for (const auto& op : pic.Ops(Kind::Circle)) discs += op.radius == 30 && op.fillStyle == ui::FillStyle::Solid;
    EXPECT_EQ(discs, 2);
    // The solid fill has to be put back, or circles drawn later on this picture would be filled as
    // well.
    EXPECT_EQ(pic.FillStyle(), ui::FillStyle::Transparent);
}

TEST(KuiMarksTest, ValueWithoutRoomMovesOffItsSpanOnALeader)
{
    // X positions 0, 2, 2.1, 5, 10 give spacings 2, 0.1, 2.9 and 5. At 300 twips per metre the 0.1
    // span is only 30 twips wide.
    KuiPlanInputs in = Plan(10, 10, 0, {5}, {2, 2.1, 5});
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    plan.Draw_KuiPlan(pic, in);
    pic.Cls();
    plan.Draw_KuiPitchDims(pic, in, 0, 0);
    const auto texts = pic.Ops(Kind::Print);
    ASSERT_EQ(texts.size(), 2u + 4u);
    EXPECT_EQ(texts[2].text, "2.000");
    EXPECT_EQ(texts[3].text, "2.900");
    EXPECT_EQ(texts[5].text, "0.100") << "the values with room in their spans first";
    EXPECT_DOUBLE_EQ(texts[3].y1, texts[2].y1) << "room in their spans: both above the line";
    // 0.1 m has no room: the value stands clear of its neighbours ...
    const double width = pic.TextWidth("0.000");
    // Texts 2 and 3 are the values of the spans on either side; the moved one must be at another
    // height or at least a full text width away.
    for (int k : {2, 3}) EXPECT_TRUE(texts[5].y1 != texts[k].y1 || std::abs(texts[5].x1 - texts[k].x1) >= width) << k;
    // ... on a leader from the middle of its span on the chain
    const double middle = plan.KuiPlanLeft + plan.KuiPlanScale * 2.05;
    double base = 0;  // the chain along the bottom
    for (const auto& op : pic.Ops(Kind::Line))
        if (op.y1 == op.y2 && op.x1 == plan.KuiPlanLeft && op.y1 > plan.KuiPlanBottom) base = op.y1;
    int leaders = 0;
    for (const auto& op : pic.Ops(Kind::Line)) leaders += op.x1 == middle && op.y1 == base;
    EXPECT_EQ(leaders, 1);
}

TEST(KuiMarksTest, OnlyTheSelectedSpacingIsCyan)
{
    KuiPlanInputs in = Plan(10, 10, 0, {2, 5}, {2, 4, 6, 8});
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    plan.Draw_KuiPlan(pic, in);
    pic.Cls();
    plan.Draw_KuiPitchDims(pic, in, 2, 3);
    const auto texts = pic.Ops(Kind::Print);
    ASSERT_EQ(texts.size(), 3u + 5u);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Selections count from 1 while texts count from 0: Y spacing 2 is text 1, and X spacing 3
        // is text 3 + 2 = 5, after the three Y values.
        const bool cyan = k == 1 || k == 3 + 2;  // Y spacing 2, X spacing 3
        EXPECT_EQ(texts[k].color, cyan ? figures::kCyan : figures::kValueColor) << k;
    }
    PlanPicture last;
    // Two Y rows make three spans and four X rows make five, so 3 and 5 name the last span of each
    // chain, the one that ends at the far edge.
    plan.Draw_KuiPitchDims(last, in, 3, 5);
    for (const auto& op : last.Ops(Kind::Print)) EXPECT_EQ(op.color, figures::kValueColor) << "the last span never";
}

TEST(KuiMarksTest, MarkLineTurnsOneRowCyan)
{
    KuiPlanInputs in = Plan(20, 20, 0, {4, 10, 16}, {2, 8, 12, 18});
    // Row numbers count from 1: grid 0's row 2 is the para position 10, and grid 1's row 1 is the
    // perp position 2.
    in.GridPileRow = {2, 1};
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    plan.Draw_KuiPlan(pic, in);
    pic.Cls();
    plan.Mark_KuiLine(pic, in, 0);
    std::vector<ui::PictureOp> white, cyan;
    for (const auto& op : pic.Ops(Kind::Circle)) (op.color == figures::kCyan ? cyan : white).push_back(op);
    // 3 x 4 rows make 12 marks. The four of the selected row are drawn a second time in cyan, so
    // they count in both lists.
    EXPECT_EQ(white.size(), 12u) << "every mark white first";
    ASSERT_EQ(cyan.size(), 4u);
    for (const auto& op : cyan) EXPECT_DOUBLE_EQ(op.y1, plan.KuiPlanTop + plan.KuiPlanScale * 10);

    PlanPicture across;
    plan.Mark_KuiLine(across, in, 1);
    int cyanAcross = 0;
    for (const auto& op : across.Ops(Kind::Circle)) cyanAcross += op.color == figures::kCyan;
    EXPECT_EQ(cyanAcross, 3) << "the X line of grid 1's row 1 crosses three Y rows";
}

TEST(KuiMarksTest, RedrawGridErasesThePreviousMarksInBlack)
{
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    KuiPlanInputs first = Plan(20, 20, 0, {5, 15}, {10});
    plan.Draw_KuiPlan(pic, first);
    plan.Redraw_KuiGrid(pic, first);
    // Clearing the picture does not make the plan forget its marks: the next redraw still blackens
    // them before drawing the new ones.
    pic.Cls();
    KuiPlanInputs second = Plan(20, 20, 0, {10}, {5, 15});
    plan.Redraw_KuiGrid(pic, second);
    const auto circles = pic.Ops(Kind::Circle);
    // Two old marks (2 x 1), then two new ones (1 x 2). At 150 twips per metre the first old mark
    // lies 750 twips below the top, where the new grid has no row.
    ASSERT_EQ(circles.size(), 2u + 2u);
    EXPECT_EQ(circles[0].color, figures::kBlack);
    EXPECT_DOUBLE_EQ(circles[0].y1, plan.KuiPlanTop + plan.KuiPlanScale * 5) << "where the old grid was";
    EXPECT_EQ(circles[2].color, figures::kWhite);
}

TEST(KuiMarksTest, NoRowsDrawNoGrid)
{
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    // Rows in one direction are not enough: without a para row there are no crossings to mark, and
    // the spacing chains are left out as well.
    KuiPlanInputs in = Plan(20, 20, 0, {}, {5, 15});
    plan.Draw_KuiPlan(pic, in);
    pic.Cls();
    plan.Redraw_KuiGrid(pic, in);
    EXPECT_EQ(pic.Drawn().size(), 1u) << "only the Cls";
}

TEST(KuiMarksTest, CountsBeyondThePositionsAndStrayRowsDrawNoFurther)
{
    PlanPicture pic;
    KuiPlan plan = KuiPlan::ForPicture(pic);
    KuiPlanInputs in = Plan(20, 20, 0, {5}, {5});
    // The vectors hold three positions (0, 5 and the edge) against a claimed 20 rows, and rows 7
    // and -3 name no position. The calls below must stop at the vectors' ends, not at the counts.
    in.ScreenKuiCount = {20, 20};
    in.GridPileRow = {7, -3};
    in.pcPier = in.beamFrameShown = true;
    plan.Draw_KuiPlan(pic, in);
    plan.Redraw_KuiGrid(pic, in);
    plan.Mark_KuiLine(pic, in, 0);
    plan.Mark_KuiLine(pic, in, 1);
    in.KuiSpanPerp.clear();
    plan.Redraw_KuiMarks(pic, in);
    plan.Draw_KuiPitchDims(pic, in, 1, 1);
    int marks = 0;
    for (const auto& op : pic.Ops(Kind::Circle)) marks += op.color == figures::kCyan;
    EXPECT_EQ(marks, 0);
}

// Plans over the screen's ranges (1-20 rows each way, spacings from 2.0 m,
// unequal, RC and PC, slab or none, a spacing edited or not): every one
// keeps its texts inside, apart and unstruck, each value its own span's.
TEST(KuiPlanFamilyTest, EveryPlanKeepsItsValuesLegibleAndTheirOwn)
{
    constexpr uint32_t kPlans = 400;
    int broken = 0;
    for (uint32_t seed = 1; seed <= kPlans; ++seed) {
        const kui_plan_family::FamilyPlan f = kui_plan_family::PlanOfSeed(seed);
        PlanPicture pic;
        KuiPlan plan = KuiPlan::ForPicture(pic);
        const std::size_t chains = kui_plan_family::DrawAsTheScreen(plan, pic, f);
        const std::vector<std::string> faults = kui_plan_family::PlanFaults(pic, plan, f, chains);
        if (faults.empty()) continue;
        ++broken;
        // ADD_FAILURE does not end the test, so the run reports the faults of every broken plan
        // before the total is checked.
        ADD_FAILURE() << kui_plan_family::FaultReport(f, faults);
    }
    EXPECT_EQ(broken, 0) << "of " << kPlans << " plans";
}

}  // namespace kui_plan_test
