/*
 * Checks the model view's drawing without a window: a project is cut into a section, painted on a
 * recording picture, and the recorded operations are compared with expected texts and coordinates.
 * The view window is fitted to the model or set by hand before painting. Several tests pick lines
 * by index, so they depend on the drawing order as well as on the shapes. The crowded cases
 * instead search the recorded labels and leaders for each pile's levels.
 */
#include "main/modelview/paint.h"

#include "main/figures/conventions.h"
#include "main/figures/text_room.h"
#include "main/model/tests/sample_projects.h"
#include "main/modelview/tests/modelview_projects.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace paint_test {

using Kind = ui::PictureOp::Kind;

constexpr int kW = 480, kH = 240, kLine = 12;

/// A picture scaled in pixels, as the schematic screen keeps it.
struct Pixels : ui::RecordingPictureBox {
    Pixels()
        : ui::RecordingPictureBox(kW * ui::kTwipsPerPixel, kH * ui::kTwipsPerPixel)
    {
        // The picture is created in twips but addressed in pixels from here on, so recorded
        // coordinates compare directly with values such as 40 or kW - 8.
        Scale(0, 0, kW, kH);
    }
};

ModelViewWindow Fitted(const DanModel& m)
{
    ModelViewWindow v;
    // The fit sees nothing but the window, so the picture size and the model's extent have to be
    // in it first.
    v.PicScaleWidth = kW;
    v.PicScaleHeight = kH;
    Calc_ModelExtent(m, 0, v);
    Fit_ModelView(v);
    return v;
}

std::vector<ui::PictureOp> OpsOf(const ui::PictureBox& pic, Kind kind, ui::Color color)
{
    std::vector<ui::PictureOp> out;
    // Keeps the drawing order, which the tests need when they pick lines by index.
    for (const ui::PictureOp& op : pic.Drawn())
        if (op.kind == kind && op.color == color) out.push_back(op);
    return out;
}

bool HasText(const ui::PictureBox& pic, const std::string& text)
{
    // The whole text must match, padding included: the deck top is found as " +3.000", not as
    // "+3.000".
    return std::any_of(pic.Drawn().begin(), pic.Drawn().end(), [&](const ui::PictureOp& op) {
        return op.kind == Kind::Print && op.text == text;
    });
}

// The tested function has already run when a case is built; the test body only compares the two
// strings.
struct TextCase {
    std::string got, want;
    const char* why;
};
// GoogleTest finds this overload by its argument type and prints the reason in place of the
// struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.why; }
class Labels : public testing::TestWithParam<TextCase> {};
TEST_P(Labels, ReadAsShown) { EXPECT_EQ(GetParam().got, GetParam().want) << GetParam().why; }

// SoilText takes cohesion, gradient, N value and driving method. In these cases the N value joins
// a cohesion only with method 2 and when it is not 0. The plus before the gradient is fixed text,
// so a gradient of -1.5 reads "+-1.50Z".
INSTANTIATE_TEST_SUITE_P(
    LevelsAndSoil, Labels,
    testing::Values(TextCase{LevelText(2.5), " +2.500", "blank and plus sign, seven characters"},
                    TextCase{LevelText(-12.3), "-12.300", "minus sign, unpadded"},
                    TextCase{LevelText(0), " +0.000", "zero takes the plus sign"},
                    TextCase{LevelText(-123.25), "-123.250", "longer than seven: printed whole"},
                    TextCase{SoilText(0, 0, 15, 0), "N=15", "no cohesion: the N value"},
                    TextCase{SoilText(20, 1.5, 8, 2), "C=20.00+1.50Z , N=8", "embedded pile: gradient and N value"},
                    TextCase{SoilText(20, 1.5, 8, 0), "C=20.00+1.50Z", "driven pile: no N value"},
                    TextCase{SoilText(20, 0, 8, 2), "C=20.00 , N=8", "embedded pile without gradient"},
                    TextCase{SoilText(20, 0, 0, 2), "C=20.00", "N value 0: cohesion alone, whatever the method"},
                    TextCase{SoilText(-20, -1.5, 0, 0), "C=-20.00+-1.50Z", "signs printed as stored"}));

TEST(Paint, NoMembersDrawNothing)
{
    Pixels pic;
    // The project has a deck and three piles, yet with no members in the model nothing may reach
    // the picture.
    Paint_ModelView(pic, FlatRc(), DanModel{}, ModelViewWindow{}, true, kLine);
    EXPECT_TRUE(pic.Drawn().empty());
}

TEST(Paint, SeabedMembersLeftOutAndMembersCutToTheWindow)
{
    const Project p = FlatRc(1);
    const DanModel m = Build_DanModel(p, true, 1);
    ModelViewWindow v = Fitted(m);
    Pixels pic;
    Paint_ModelView(pic, p, m, v, true, kLine);
    int drawnMembers = 0;
    // The comparison adds 1 for each member that is not a seabed one; those would run along the
    // same piles as the tip members.
    for (const DanMemberRec& mem : m.Members) drawnMembers += mem.Type != kDanPileSeabed;
    const auto white = OpsOf(pic, Kind::Line, ui::QBColor(15));
    // Members, three ground segments, the deck-top tick.
    EXPECT_EQ(static_cast<int>(white.size()), drawnMembers + 3 + 1);
    // Rests on the drawing order: four lines come before the pile's axis, and its dotted part
    // follows directly.
    EXPECT_EQ(white[4].drawStyle, ui::DrawStyle::DashDot) << "pile axis";
    EXPECT_EQ(white[5].drawStyle, ui::DrawStyle::Dot) << "pile part inside the deck";

    // Zoomed on the deck: the pile's axis is cut at the window's bottom edge.
    v.XMin = 0;
    v.XMax = 12;
    v.YMin = -3;
    v.YMax = 3;
    // Set by hand without a fit, so scale and window must agree: 12 m x 40 = 480 and 6 m x 40 =
    // 240 fill the picture exactly. Level 2 falls on row (3 - 2) * 40 = 40 and level -3 on row
    // 240.
    v.Scale = 40;
    Pixels zoomed;
    Paint_ModelView(zoomed, p, m, v, true, kLine);
    const auto lines = OpsOf(zoomed, Kind::Line, ui::QBColor(15));
    // Looked up by style rather than by index, since cutting to the window can change which lines
    // are drawn.
    const auto axis = std::find_if(
        lines.begin(), lines.end(), [](const ui::PictureOp& op) { return op.drawStyle == ui::DrawStyle::DashDot; });
    ASSERT_NE(axis, lines.end());
    EXPECT_EQ(axis->y1, 40) << "axis point at level 2";
    EXPECT_NEAR(axis->y2, 240, 1) << "cut at level -3 (a computed crossing, rounded down)";
}

TEST(Paint, GroundLineRisesOverTheSlopeToTheMeanDepth)
{
    Project p = FlatRc(1);
    p.DesignDepth = {-10, -4};
    p.SlopePos = {30, 40};
    const DanModel m = Build_DanModel(p, true, 1);
    ModelViewWindow v;
    v.PicScaleWidth = kW;
    v.PicScaleHeight = kH;
    v.XMin = 0;
    v.XMax = 48;
    v.YMin = -14;
    v.YMax = 10;
    // With YMax 10 and scale 10, level -10 lies on row (10 + 10) * 10 = 200 and level -7 on row
    // 170; the slope from 30 m to 40 m spans columns 300 to 400.
    v.Scale = 10;
    Pixels pic;
    Paint_ModelView(pic, p, m, v, true, kLine);
    const auto lines = OpsOf(pic, Kind::Line, ui::QBColor(15));
    // The ground starts 8 pixels in from the left edge. Its segments are read below as ground[0]
    // to ground[2], so they must be drawn one after another.
    auto ground = std::find_if(lines.begin(), lines.end(), [](const ui::PictureOp& op) { return op.x1 == 8; });
    ASSERT_NE(ground, lines.end());
    EXPECT_EQ(ground[0].y1, 200);
    EXPECT_EQ(ground[0].x2, 300);
    EXPECT_EQ(ground[0].y2, 200);
    EXPECT_EQ(ground[1].x2, 400) << "slope end";
    EXPECT_EQ(ground[1].y2, 170) << "level -7, the mean of -10 and -4";
    EXPECT_EQ(ground[2].x2, kW - 8);
    EXPECT_EQ(ground[2].y2, 170);
}

TEST(Paint, TextsAtLayersTipsAndDeckTop)
{
    Project p = FlatRc(2);
    // Method 2 lets layer 1 show its N value behind the cohesion; layer 2 is given no cohesion and
    // shows its N value alone.
    p.DrivingMethod = 2;
    for (int i = 1; i <= 2; ++i) {
        KuiDosoRecord& s = p.KuiTable[1][i].KuiDoso;
        s.DosoCount = 2;
        s.DosoTop[1] = -10;
        s.NValue[1] = 8;
        s.Cohesion[1] = 20;
        s.CohesionGrad[1] = 1.5;
        s.DosoTop[2] = -20;
        s.NValue[2] = 30;
    }
    const DanModel m = Build_DanModel(p, true, 1);
    const ModelViewWindow v = Fitted(m);
    Pixels pic;
    Paint_ModelView(pic, p, m, v, true, kLine);
    EXPECT_TRUE(HasText(pic, "-10.000"));
    EXPECT_TRUE(HasText(pic, "C=20.00+1.50Z , N=8"));
    EXPECT_TRUE(HasText(pic, "N=30"));
    EXPECT_TRUE(HasText(pic, " +3.000")) << "deck top";
    EXPECT_TRUE(HasText(pic, "-28.000")) << "pile tip, 29 m below the head at 1.0";
    const auto green = OpsOf(pic, Kind::Print, ui::QBColor(10));
    // Two piles with two equal layers each would give four texts if each pile wrote its own.
    ASSERT_EQ(green.size(), 2u) << "the soil texts both piles share, once";
    const int row20 = PictureCoord((v.YMax + 20) * v.Scale);
    EXPECT_EQ(green[1].y1, row20 + 10 - kLine / 2) << "last layer: 10 units below its top, less half a line";
    // The text's place is the midpoint between the last pile's tip column and the right margin at
    // 480 - 8 = 472.
    const int tipX = PictureCoord((m.NodeX[m.KuiNodes[2]] - v.XMin) * v.Scale);
    EXPECT_DOUBLE_EQ(green[1].x1, tipX / 2.0 + (kW - 8) / 2.0) << "last pile: halfway to the right margin";
}

// Piles close together: the levels and soils of one layer at every pile
// would run into one another; each text keeps clear of the others, and each
// level is shown.
TEST(Paint, TextsKeepClearOfOneAnother)
{
    Project p = FlatRc(3);
    for (int i = 1; i <= 3; ++i) {
        KuiDosoRecord& s = p.KuiTable[1][i].KuiDoso;
        s.DosoCount = 2;
        s.DosoTop[1] = -10;
        s.Cohesion[1] = 20;
        s.CohesionGrad[1] = 1.5;
        s.DosoTop[2] = -20;
        s.NValue[2] = 30;
    }
    const DanModel m = Build_DanModel(p, true, 1);
    const ModelViewWindow v = Fitted(m);
    Pixels pic;
    Paint_ModelView(pic, p, m, v, true, kLine);
    struct Box {
        double left, top, right, bottom;
        std::string text;
    };
    std::vector<Box> boxes;
    for (const ui::PictureOp& op : pic.Drawn()) {
        if (op.kind != Kind::Print) continue;
        // LevelText pads positive levels with a blank, which leaves no mark, so the box starts at
        // the first visible character. A printed text must have one, since substr throws when
        // given npos as its start.
        const std::size_t first = op.text.find_first_not_of(' ');
        const double left = op.x1 + pic.TextWidth(op.text.substr(0, first));
        boxes.push_back(
            {left, op.y1, left + pic.TextWidth(op.text.substr(first)), op.y1 + pic.TextHeight(op.text), op.text});
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const Box& A = boxes[a];
            const Box& B = boxes[b];
            // The comparisons are strict: boxes that merely share an edge do not overlap.
            const bool overlap = A.left < B.right && B.left < A.right && A.top < B.bottom && B.top < A.bottom;
            EXPECT_FALSE(overlap) << "\"" << A.text << "\" and \"" << B.text << "\"";
        }
    EXPECT_TRUE(HasText(pic, "-10.000"));
    EXPECT_TRUE(HasText(pic, "-20.000"));
    EXPECT_TRUE(HasText(pic, "N=30"));
    EXPECT_TRUE(HasText(pic, " +3.000")) << "deck top";
}

/// Two or one vertical piles at x = 2 and 10 with the given layers (one
/// letter each: equal letters are equal soils), tops at -10, -14, -18, ...
Project Layered(const std::vector<std::string>& piles)
{
    Project p = FlatRc(static_cast<int>(piles.size()));
    for (std::size_t i = 0; i < piles.size(); ++i) {
        // Replaces the 4 m step of FlatRc, putting two piles at 2 and 10 m.
        p.KuiSpanPerp[i + 1] = 2 + 8.0 * i;
        KuiDosoRecord& s = p.KuiTable[1][i + 1].KuiDoso;
        s.DosoCount = static_cast<int16_t>(piles[i].size());
        for (std::size_t u = 0; u < piles[i].size(); ++u) {
            s.DosoTop[u + 1] = -10 - 4.0 * u;
            // A becomes N value 1, B becomes 2 and so on. No other soil figure is set, so the N
            // value alone tells layers apart.
            s.NValue[u + 1] = piles[i][u] - 'A' + 1;
        }
    }
    return p;
}

struct Boundaries {
    std::vector<DanLayerColumn> cols;
    std::vector<ui::PictureOp> lines;
    ModelViewWindow view;
};

Boundaries DrawBoundaries(const Project& p)
{
    const DanModel m = Build_DanModel(p, true, 1);
    Boundaries b;
    b.view = Fitted(m);
    Pixels pic;
    // Called directly rather than through Paint_ModelView, so the returned columns can be checked
    // beside the lines.
    b.cols = Draw_DosoBoundaries(pic, p, m, b.view, true);
    b.lines = OpsOf(pic, Kind::Line, ui::QBColor(12));
    for (const auto& op : b.lines) EXPECT_EQ(op.drawStyle, ui::DrawStyle::Dot);
    return b;
}

TEST(Boundaries, SameLayersJoinStraightAndRunToBothEdges)
{
    const Boundaries b = DrawBoundaries(Layered({"ABC", "ABC"}));
    // Three layers give two boundaries, numbered 2 and 3 after the layer below them; the top of
    // layer 1 gets no line. The joins between the piles come first, then pile 2 to the right, then
    // pile 1 to the left.
    ASSERT_EQ(b.lines.size(), 2u + 2 + 2);
    EXPECT_EQ(b.lines[0].y1, b.lines[0].y2) << "2 to 2";
    EXPECT_EQ(b.lines[1].y1, b.lines[1].y2) << "3 to 3";
    EXPECT_EQ(b.lines[2].x2, 999) << "pile 2 to the right edge";
    EXPECT_EQ(b.lines[4].x2, -999) << "pile 1 to the left edge";
    EXPECT_EQ(b.cols[2].JoinedFrom[2], 2);
    EXPECT_EQ(b.cols[2].JoinedFrom[3], 3);
}

TEST(Boundaries, MissingLayerWedgesOut)
{
    const Boundaries b = DrawBoundaries(Layered({"ABCD", "ACD"}));
    // Forward: 2 -> 2 (top of C), 3 -> 2 again (B wedges out), 4 -> 3.
    ASSERT_GE(b.lines.size(), 3u);
    // JoinedFrom keeps the last boundary to arrive: slot 2 takes 2 first, then 3 replaces it.
    EXPECT_EQ(b.cols[2].JoinedFrom[2], 3) << "slot 2 of pile 2 last joined from boundary 3";
    EXPECT_EQ(b.cols[2].JoinedFrom[3], 4);
    // Pile 1 has B at -14 and C at -18, while pile 2 has C at -14, so both lines end at -14 there.
    EXPECT_EQ(b.lines[0].x2, b.lines[1].x2);
    EXPECT_EQ(b.lines[0].y2, b.lines[1].y2) << "both boundaries meet at pile 2's boundary 2";
    EXPECT_EQ(b.lines.size(), 3u + 2 + 3) << "no reverse line; two edges right, three left";
}

TEST(Boundaries, LayerBeyondTheNeighbourGoesBelowItsTip)
{
    const Boundaries b = DrawBoundaries(Layered({"ABC", "AB"}));
    // Pile 2 has two layers, so its spare slot is 2 + 2 = 4. The tip lies at -28, which puts the
    // slot's level at -30.
    const DanLayerColumn& e = b.cols[2];
    EXPECT_EQ(e.JoinedFrom[4], 3) << "spare slot Count + 2";
    EXPECT_DOUBLE_EQ(e.Level[4], -28 - 2.0) << "2 m below pile 2's tip";
    EXPECT_DOUBLE_EQ(e.X[4], 10) << "at the head's x: the level lies beyond the axis";
    EXPECT_EQ(e.NValue[4], 3) << "layer C copied";
    // Level -30 as a picture row, measured down from YMax.
    const int spareRow = PictureCoord((b.view.YMax + 30) * b.view.Scale);
    EXPECT_TRUE(std::any_of(b.lines.begin(), b.lines.end(), [&](const ui::PictureOp& op) {
        return op.y1 == spareRow && op.x2 == 999;
    })) << "and runs on to the right edge";
}

TEST(Boundaries, SinglePileCrossesThePicture)
{
    const Boundaries b = DrawBoundaries(Layered({"ABCD"}));
    ASSERT_EQ(b.lines.size(), 6u);
    // The lines to the right come first, so k and k + 3 are the two halves of one boundary and
    // must share a row.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(b.lines[k].x2, 999);
        EXPECT_EQ(b.lines[k + 3].x2, -999);
        EXPECT_EQ(b.lines[k].y1, b.lines[k + 3].y1);
    }
}

TEST(Boundaries, NoPilesOrNoLayersDrawNothing)
{
    EXPECT_TRUE(DrawBoundaries(Layered({"", ""})).lines.empty());
    Pixels pic;
    // Columns are numbered by pile from 1, so without piles only the unused slot 0 comes back.
    EXPECT_EQ(Draw_DosoBoundaries(pic, FlatRc(), DanModel{}, ModelViewWindow{}, true).size(), 1u);
    EXPECT_TRUE(pic.Drawn().empty());
}

// ---------------------------------------------------------------------------
// Crowded piers: many piles close together over many thin layers

struct CrowdCase {
    const char* name;
    // A function rather than a project, so that the project is built inside its test and not while
    // the cases are registered.
    Project (*base)();
    int rows;
    double spacing;
    bool perpendicular;
};
void PrintTo(const CrowdCase& c, std::ostream* os)
{
    *os << c.name << " " << c.rows << " rows " << c.spacing << " m " << (c.perpendicular ? "perp" : "para");
}

class CrowdedPiers : public testing::TestWithParam<CrowdCase> {};

// Every label clear of the others and of every solid line; every pile's
// layer levels and tip written beside it, or reached along a drawn bar or
// leader from its point on the axis.
TEST_P(CrowdedPiers, EveryLevelShownClearOfLinesAndTexts)
{
    const CrowdCase& c = GetParam();
    // At 20 rows one section has 20 piles with 20 layers each, so 400 layer levels and 20 tips
    // must find room.
    const Project p = Crowded(c.base(), c.rows, c.spacing);
    const DanModel m = Build_DanModel(p, c.perpendicular, 1);
    ASSERT_GT(m.MemberCount(), 0);
    // the schematic screen's picture, 720 x 270 pixels
    constexpr int kScreenW = 720, kScreenH = 270;
    ui::RecordingPictureBox pic(kScreenW * ui::kTwipsPerPixel, kScreenH * ui::kTwipsPerPixel);
    pic.Scale(0, 0, kScreenW, kScreenH);
    ModelViewWindow v;
    v.PicScaleWidth = kScreenW;
    v.PicScaleHeight = kScreenH;
    Calc_ModelExtent(m, 0, v);
    Fit_ModelView(v);
    Paint_ModelView(pic, p, m, v, c.perpendicular, kLine);

    struct Label {
        figures::TextBox box;
        std::string text;
    };
    std::vector<Label> labels;
    std::vector<figures::Segment> solid, drawnForLabels;
    // Turns true at the first text. Sorting lines by it works because members and ground are drawn
    // before the texts, and bars and leaders after the first one.
    bool printed = false;
    for (const ui::PictureOp& op : pic.Drawn()) {
        if (op.kind == Kind::Print) {
            printed = true;
            const std::size_t first = op.text.find_first_not_of(' ');
            // Text size depends on the current font, so each label is measured in the size it was
            // printed in, and the former size is put back.
            const double size = pic.FontSize();
            pic.SetFontSize(op.fontSize);
            const double left = op.x1 + pic.TextWidth(op.text.substr(0, first));
            labels.push_back(
                {{left, op.y1, left + pic.TextWidth(op.text.substr(first)), op.y1 + pic.TextHeight(op.text)},
                 op.text.substr(first)});
            pic.SetFontSize(size);
        } else if (op.kind == Kind::Line) {
            // Dotted lines may pass through a label; the dash-dotted pile axes count as solid.
            if (op.drawStyle != ui::DrawStyle::Dot) solid.push_back({op.x1, op.y1, op.x2, op.y2});
            if (printed)
                drawnForLabels.push_back({op.x1, op.y1, op.x2, op.y2});  // bars and leaders come with the texts
        }
    }
    for (std::size_t a = 0; a < labels.size(); ++a) {
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE(figures::BoxesOverlap(labels[a].box, labels[b].box))
                << "\"" << labels[a].text << "\" and \"" << labels[b].text << "\"";
        for (const figures::Segment& s : solid)
            if (figures::SegmentCrossesBox(s, labels[a].box)) {
                ADD_FAILURE() << "\"" << labels[a].text << "\" struck by (" << s.x1 << "," << s.y1 << ")-(" << s.x2
                              << "," << s.y2 << ")";
                break;
            }
    }

    // The level `text` of the point (x, y): a text of it beside the point,
    // or at the end of a chain of bars and leaders from the point.
    auto near = [](double px, double py, const figures::TextBox& b, double d) {
        return px >= b.left - d && px <= b.right + d && py >= b.top - d && py <= b.bottom + d;
    };
    auto shown = [&](double x, double y, const std::string& text) {
        for (const Label& l : labels) {
            if (l.text != text) continue;
            // The text stands on its level's row: for y = 100 its bottom edge lies between 98 and
            // 100. Its near side must be within kLine + 1 = 13 units of x, on either side.
            const bool level = l.box.bottom <= y && l.box.bottom >= y - 2;
            if (level &&
                ((l.box.left > x && l.box.left <= x + kLine + 1) || (l.box.right < x && l.box.right >= x - kLine - 1)))
                return true;
        }
        // Fresh for each lookup. A segment is marked before it is followed, which keeps the walk
        // from circling between leaders that touch.
        std::vector<bool> seen(drawnForLabels.size(), false);
        // Held in a std::function because the walk calls itself, which a lambda stored in auto
        // cannot do by name.
        std::function<bool(double, double)> from = [&](double px, double py) {
            for (std::size_t k = 0; k < drawnForLabels.size(); ++k) {
                if (seen[k]) continue;
                const figures::Segment& s = drawnForLabels[k];
                // The point goes in as a box of no size, so a segment may be met anywhere along
                // its length; the walk goes on from both its ends.
                if (!figures::SegmentCrossesBox(s, {px, py, px, py}, 1)) continue;
                seen[k] = true;
                for (const Label& l : labels)
                    if (l.text == text && (near(s.x1, s.y1, l.box, 2) || near(s.x2, s.y2, l.box, 2))) return true;
                if (from(s.x1, s.y1) || from(s.x2, s.y2)) return true;
            }
            return false;
        };
        return from(x, y);
    };
    const auto X = [&](double x) { return PictureCoord((x - v.XMin) * v.Scale); };
    // Picture rows grow downwards, so the level is taken from YMax.
    const auto Y = [&](double y) { return PictureCoord((v.YMax - y) * v.Scale); };
    const int N = m.KuiCount();
    for (int i = 1; i <= N; ++i) {
        const KuiRecord* rec = SectionKui(p, c.perpendicular, m.RowIndex, i);
        ASSERT_NE(rec, nullptr);
        // A pile left out of the model has -1 here, which would index outside the node tables, so
        // the base projects must not contain one.
        const int tip = m.KuiNodes[i];
        const double hx = m.NodeX[tip - 1], hy = m.NodeY[tip - 1], tipX = m.NodeX[tip], tipY = m.NodeY[tip];
        for (int u = 1; u <= rec->KuiDoso.DosoCount; ++u) {
            const double y = rec->KuiDoso.DosoTop[u];
            // Linear between head and tip: a head at (2, 1) and a tip at (5, -29) give x = 2 + 3 *
            // (-15) / (-30) = 3.5 at level -14. A plumb pile keeps the head's x.
            const double x = hx + (tipX - hx) * (y - hy) / (tipY - hy);  // on the axis
            // The labels were stored without leading blanks, so " +2.500" has to be looked up as
            // "+2.500".
            const std::string text = LevelText(y).substr(LevelText(y).find_first_not_of(' '));
            EXPECT_TRUE(shown(X(x), Y(y), text)) << "pile " << i << " level " << text;
        }
        EXPECT_TRUE(shown(X(tipX), Y(m.NodeY[tip]), figures::FigureFormat(m.NodeY[tip], "0.000")))
            << "pile " << i << " tip";
    }
}

// Both base projects run the same five combinations of row count and spacing, each in the opposite
// direction, so every combination is tried in one section of either kind.
INSTANTIATE_TEST_SUITE_P(
    Samples, CrowdedPiers,
    testing::Values(CrowdCase{"rc", SampleRcProject, 8, 2.0, true}, CrowdCase{"rc", SampleRcProject, 8, 3.4, false},
                    CrowdCase{"rc", SampleRcProject, 14, 2.6, true}, CrowdCase{"rc", SampleRcProject, 20, 2.0, false},
                    CrowdCase{"rc", SampleRcProject, 20, 3.4, true}, CrowdCase{"pc", SamplePcProject, 8, 2.0, false},
                    CrowdCase{"pc", SamplePcProject, 8, 3.4, true}, CrowdCase{"pc", SamplePcProject, 14, 2.6, false},
                    CrowdCase{"pc", SamplePcProject, 20, 2.0, true}, CrowdCase{"pc", SamplePcProject, 20, 3.4, false}));

}  // namespace paint_test
