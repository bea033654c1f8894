// What the load-displacement graph draws on a recording picture box, and a
// picture of a sample project's graph (build/tests/loaddisp_*.png).
#include "curve_rows.h"
#include "label_faults.h"
#include "main/results/loaddisp_draw.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace load_displacement_draw_test {

using ui::PictureOp;

/// Two directions of four steps; the last step of direction 0 lies beyond
/// the 3 m displacement stop (only a damaged file holds one).
ResultsData FourSteps()
{
    // Row r fills element r + 1, and segment r joins element r to element r + 1. Element 0, where
    // the first segment starts, is not written here and keeps its default.
    ResultsData data;
    const double rows[2][4][2] = {{{0.02, 300}, {0.05, 500}, {0.2, 600}, {3.3, 620}},
                                  {{0.03, 250}, {0.06, 420}, {0.1, 500}, {0.3, 540}}};
    for (int d = 0; d < 2; ++d) {
        KekkaRec& rec = data.KekkaData[d];
        CurveSegTab& seg = data.CurveSeg[d];
        for (int r = 0; r < 4; ++r) {
            rec.Disp[r + 1] = rec.PushDisp[r + 1] = rows[d][r][0];
            rec.Force[r + 1] = rows[d][r][1];
            seg.SegFrom[r] = static_cast<int16_t>(r);
            seg.SegTo[r] = static_cast<int16_t>(r + 1);
        }
        // Counts the elements with element 0 included, so it is one more than the four rows and
        // four segments.
        rec.StepCount = 5;
        data.StepRows[d] = 4;
        seg.SegCount = 4;
        // Step numbers count from 0 and elements from 1, so step s stands at element s + 1. In
        // direction 0 the elastic limit is element 2 (0.05 m, 500 kN) and the ultimate step is
        // element 3 (0.2 m, 600 kN).
        data.ElasticStep[d] = 1;
        data.UltStep[d] = 2;
        // Every slot's marker starts at element 1. The first draw therefore has an old point to
        // restore, which shows up as one extra dot in the counts below.
        for (int s = 0; s < kMarkerSlots; ++s) {
            data.MarkerX[s][d] = rec.Disp[1];
            data.MarkerY[s][d] = rec.Force[1];
        }
    }
    return data;
}

class LoadDispDrawTest : public testing::Test {
protected:
    // The scales are set before each test body runs, so view_ already holds fitted windows. A test
    // that puts in its own window has to fit it again before drawing.
    LoadDispDrawTest()
        : pic_(7905, 6375),
          data_(FourSteps())
    {
        Set_GraphScales(pic_, data_, view_);
    }

    // Keeps the drawing order, so the tests can tell by index which of two equal-coloured marks
    // was drawn first.
    std::vector<PictureOp> Ops(PictureOp::Kind kind, RgbColor color) const
    {
        std::vector<PictureOp> ops;
        for (const PictureOp& op : pic_.Drawn()) {
            if (op.kind == kind && op.color == color) ops.push_back(op);
        }
        return ops;
    }
    // Collects the printed texts of every colour in drawing order. Load labels keep their padding
    // spaces, so a search has to include them.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const PictureOp& op : pic_.Drawn()) {
            if (op.kind == PictureOp::Kind::Print) texts.push_back(op.text);
        }
        return texts;
    }

    ui::RecordingPictureBox pic_;
    ResultsData data_;
    GraphView view_;
};

// Draws direction 0 once and counts operations by kind and colour. Ticks, grid lines and curve
// segments are all white lines, so the marks are computed separately and subtracted to leave the
// segments.
TEST_F(LoadDispDrawTest, CurveDotsFixedMarkersAndTheActiveMarker)
{
    data_.RsltPanelMode[0] = 1;  // check panel: the elastic-limit slot is active
    Draw_LoadDispCurve(pic_, data_, view_, 0);
    EXPECT_EQ(Ops(PictureOp::Kind::Line, kColorOlive).size(), 0u) << "no overlay";
    // Four segments, the last clipped at the window's right edge (3 m).
    EXPECT_EQ(Ops(PictureOp::Kind::Line, kColorWhite).size() - DisplacementTicks(view_.Win[0]).size() -
                  LoadGridLines(view_.Win[0]).size(),
              4u);
    EXPECT_EQ(Ops(PictureOp::Kind::Circle, kColorLightBlue).size(), 4u)
        << "three dots (none beyond 3 m), and the slot's old point (element 1) redrawn";
    const std::vector<PictureOp> orange = Ops(PictureOp::Kind::Circle, kColorOrange);
    ASSERT_EQ(orange.size(), 2u) << "fixed marker, then the active slot's marker";
    // ElasticStep is 1, so the marker belongs at element 2. The slot's stored marker position was
    // still element 1 before the draw, which shows that the active marker moves to its step.
    const ScreenPoint elastic = GraphToScreen(view_.Win[0], 0.05, 500);
    EXPECT_EQ(orange[1].x1, elastic.X);
    EXPECT_EQ(orange[1].y1, elastic.Y);
    EXPECT_EQ(orange[1].radius, 40);
    EXPECT_EQ(orange[1].fillStyle, ui::FillStyle::Solid);
    EXPECT_EQ(orange[1].fillColor, kColorOrange);
    EXPECT_EQ(pic_.Drawn().back(), orange[1]) << "the movable marker comes last";
    EXPECT_EQ(Ops(PictureOp::Kind::Circle, kColorRed).size(), 1u);
    // The markers are filled solid, so the fill style has to be put back or later circles on the
    // same picture would be filled too.
    EXPECT_EQ(pic_.FillStyle(), ui::FillStyle::Transparent);
}

TEST_F(LoadDispDrawTest, LabelsSkipZero)
{
    // The new window carries no scales of its own, so it must be fitted before drawing. At 7905 /
    // 0.35 units per metre, 380 mm falls at about 8583 and is still printed although the picture
    // ends at 7905, while 400 mm, at about 9034, is left out.
    view_.Win[0] = GraphWindow{0, 0.35, 0, 634};
    Fit_GraphWindow(view_.Win[0], view_.Pic);
    Draw_LoadDispCurve(pic_, data_, view_, 0);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 0);
    // The displacement labels are printed before the load labels, and the tick at 0 has an empty
    // label, so 20 mm comes first.
    EXPECT_EQ(texts.front(), "20");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "380"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "400"), texts.end()) << "right of the picture";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "       600"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "       800"), texts.end()) << "beyond a label's reach";
}

TEST_F(LoadDispDrawTest, ACurveOfTinyDisplacementsKeepsItsLabelsWhole)
{
    view_.Win[0] = GraphWindow{0, 0.00099, 0, 1006.5};  // 0.9 mm and 915 kN grown by a tenth
    Fit_GraphWindow(view_.Win[0], view_.Pic);
    Draw_LoadDispCurve(pic_, data_, view_, 0);
    const std::vector<std::string> texts = Texts();
    for (const char* label : {"0.1", "0.5", "0.9"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label << " mm";
    const auto prints = Ops(PictureOp::Kind::Print, kColorWhite);
    // Load labels are padded on the left to ten characters, so the text searched for must have
    // exactly five spaces before "1,000" and seven before "800".
    const auto top =
        std::find_if(prints.begin(), prints.end(), [](const PictureOp& op) { return op.text == "     1,000"; });
    ASSERT_NE(top, prints.end());
    // The scale is 6375 / 1006.5, about 6.33 units per kN, so the line lies about 6.5 * 6.33 = 41
    // units below the top edge. That leaves too little room for a label above it.
    const int line = GraphToScreen(view_.Win[0], 0, 1000).Y;
    ASSERT_LT(line, 100) << "the 1,000 kN line runs just under the top edge";
    EXPECT_EQ(top->y1, line + kTextHeightPx) << "its label below it, not cut above";
    const auto below =
        std::find_if(prints.begin(), prints.end(), [](const PictureOp& op) { return op.text == "       800"; });
    ASSERT_NE(below, prints.end());
    EXPECT_LT(below->y1, GraphToScreen(view_.Win[0], 0, 800).Y) << "the others stay above their lines";
}

// Curves of every slope at full view: the scale's labels stay clear of the
// curve, its dots, the notes and each other; the load axis keeps labels.
struct SlopeCase {
    std::vector<std::pair<double, double>> rows;  // displacement [m], load [kN]
    const char* why;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.why; }
class SlopeLabelsTest : public testing::TestWithParam<SlopeCase> {};

// Draws one curve at full view and passes the recorded picture to the fault finder. The elastic
// limit is put halfway along the rows and the ultimate step at the last row, so their markers and
// notes are on the picture too.
TEST_P(SlopeLabelsTest, LabelsClearOfTheCurve)
{
    const std::vector<std::pair<double, double>>& rows = GetParam().rows;
    ResultsData data = CurveOfSteps(rows);
    for (int d = 0; d < 2; ++d) {
        data.ElasticStep[d] = static_cast<int16_t>(rows.size() / 2);
        data.UltStep[d] = static_cast<int16_t>(rows.size() - 1);
    }
    ui::RecordingPictureBox pic(7905, 6375);
    GraphView view;
    Set_GraphScales(pic, data, view);
    Draw_LoadDispCurve(pic, data, view, 0);
    // A text made up only of blanks, digits, commas, points and minus signs counts as a scale
    // label. A note with a letter in it does not.
    const auto isScale = [](const std::string& text) {
        return text.find_first_not_of(" 0123456789,.-") == std::string::npos;
    };
    int loadLabels = 0;
    // Load labels are recognised by their leading padding, as displacement labels start with a
    // digit. Without this minimum, a drawing that dropped every load label would pass the overlap
    // check below.
    for (const PictureOp& op : pic.Drawn()) loadLabels += op.kind == PictureOp::Kind::Print && op.text.front() == ' ';
    EXPECT_GE(loadLabels, 2) << GetParam().why;
    for (const std::string& fault : label_faults::Faults(pic, isScale))
        ADD_FAILURE() << GetParam().why << ": " << fault;
}

/// n steps of a curve rising to `force` [kN] at `disp` [m]: straight, then
/// bending over from the elastic limit at two thirds of the load.
std::vector<std::pair<double, double>> Curve(int n, double disp, double force)
{
    std::vector<std::pair<double, double>> rows;
    for (int k = 1; k <= n; ++k) {
        const double share = static_cast<double>(k) / n;
        // The displacement grows with the square of the share, so the curve starts steep. For 8
        // steps to 0.0036 m and 11,500 kN, step 4 has share 0.5 and gives 0.0009 m and 11,500 *
        // 0.75 * 0.9 = 7762.5 kN. The last step lands on the given end point.
        rows.emplace_back(disp * share * share, force * std::min(1.0, 1.5 * share) * (0.8 + 0.2 * share));
    }
    return rows;
}

// The flat curve is given row by row, since Curve() cannot make that shape. Its last point, 2.9 m,
// stays just short of the 3 m displacement stop.
INSTANTIATE_TEST_SUITE_P(
    Slopes, SlopeLabelsTest,
    testing::Values(SlopeCase{Curve(20, 0.6, 5000), "a steep start through the load labels at the left edge"},
                    SlopeCase{Curve(8, 0.0036, 11500), "a near-rigid frame: 3.6 mm under 11,500 kN"},
                    SlopeCase{{{0.1, 50}, {0.5, 120}, {1.2, 160}, {2.0, 180}, {2.9, 190}}, "a flat curve"}));

// A label begins at start and is size long, and anchor is the position of the mark it belongs to.
// Where printed is false, placed is only a filler and is not compared.
struct InsideCase {
    int start;
    double size;
    int anchor;
    bool printed;
    int placed;
    const char* why;
};
void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.why; }
class LabelInsideTest : public testing::TestWithParam<InsideCase> {};
TEST_P(LabelInsideTest, ALabelIsNeverCutAtAnEdge)
{
    const InsideCase& c = GetParam();
    int start = c.start;
    // LabelInside moves start through its reference, so the test passes in a copy and checks the
    // result and the new position separately.
    EXPECT_EQ(LabelInside(start, c.size, c.anchor, 7905), c.printed) << c.why;
    if (c.printed) {
        EXPECT_EQ(start, c.placed) << c.why;
    }
}
INSTANTIATE_TEST_SUITE_P(
    Edges, LabelInsideTest,
    testing::Values(InsideCase{4000, 300, 4150, true, 4000, "inside: where it is"},
                    InsideCase{7684, 300, 7834, true, 7605, "cut at the right edge: moved left"},
                    InsideCase{-100, 300, 50, true, 0, "cut at the left edge: moved right"},
                    InsideCase{7834, 300, 7984, false, 0, "its mark is off the picture: not printed in part"},
                    InsideCase{8000, 300, 8150, true, 8000, "wholly beyond the edge: nothing shows anyway"},
                    InsideCase{7605, 300.5, 7755, true, 7604, "a part of a unit counts"}));

// Direction 1 is the one shown, so the olive curve is direction 0. Its three green dots confirm
// that: the point at 3.3 m gets none, whereas all four points of direction 1 lie inside 3 m.
TEST_F(LoadDispDrawTest, OverlayDrawsTheOtherDirectionUnderneath)
{
    view_.Overlay[1] = true;
    Draw_LoadDispCurve(pic_, data_, view_, 1);
    EXPECT_EQ(Ops(PictureOp::Kind::Line, kColorOlive).size(), 4u);
    EXPECT_EQ(Ops(PictureOp::Kind::Circle, kColorGreen).size(), 3u);
    // Finds the last olive and the first white line. White is also the colour of the ticks and
    // grid lines, so the overlay has to come before those as well.
    std::size_t lastOlive = 0, firstWhite = pic_.Drawn().size();
    for (std::size_t i = 0; i < pic_.Drawn().size(); ++i) {
        const PictureOp& op = pic_.Drawn()[i];
        if (op.kind != PictureOp::Kind::Line) continue;
        if (op.color == kColorOlive) lastOlive = i;
        if (op.color == kColorWhite) firstWhite = std::min(firstWhite, i);
    }
    EXPECT_LT(lastOlive, firstWhite) << "the other direction lies underneath";
}

// Each move first redraws the dots of the point the marker leaves, then draws the marker at the
// new element. The first move adds two operations and the second three, which makes the last five.
TEST_F(LoadDispDrawTest, MovingTheMarkerRestoresTheDotsOfItsOldPoint)
{
    Draw_LoadDispCurve(pic_, data_, view_, 0);  // current step 0: cyan at element 1
    Draw_StepMarker(pic_, data_, view_, 0, 3);  // to the ultimate step's element 3
    Draw_StepMarker(pic_, data_, view_, 0, 4);  // and on beyond 3 m
    const std::vector<PictureOp>& ops = pic_.Drawn();
    // Has to stop the test, because stepping back five from the end of a shorter list would be
    // undefined.
    ASSERT_GE(ops.size(), 5u);
    const auto last = ops.end() - 5;
    // Old point element 1: its light-blue dot, then the cyan marker at element 3.
    EXPECT_EQ(last[0].color, kColorLightBlue);
    EXPECT_EQ(last[1].color, kColorCyan);
    // Old point element 3: light blue, red (ultimate); then cyan at element 4.
    EXPECT_EQ(last[2].color, kColorLightBlue);
    EXPECT_EQ(last[3].color, kColorRed);
    EXPECT_EQ(last[4].color, kColorCyan);
    // The slot's stored position follows the marker even beyond the 3 m stop, so the next move
    // knows which point to restore.
    EXPECT_DOUBLE_EQ(data_.MarkerX[0][0], 3.3);
    EXPECT_DOUBLE_EQ(data_.MarkerY[0][0], 620);
}

// Element 2 gets zero load. Moving there restores the dot of element 1 and draws no marker, and
// moving on to element 3 draws only the new marker. Each move therefore adds one operation instead
// of two or more.
TEST_F(LoadDispDrawTest, NoMarkerAtAPointOfZeroLoad)
{
    data_.KekkaData[0].Force[2] = 0;
    Draw_LoadDispCurve(pic_, data_, view_, 0);
    const std::size_t before = pic_.Drawn().size();
    Draw_StepMarker(pic_, data_, view_, 0, 2);
    EXPECT_EQ(pic_.Drawn().size(), before + 1) << "only the old marker's dot is restored";
    Draw_StepMarker(pic_, data_, view_, 0, 3);
    EXPECT_EQ(pic_.Drawn().size(), before + 2) << "nothing to erase at the zero point; the new marker";
    EXPECT_EQ(pic_.Drawn().back().color, kColorCyan);
}

}  // namespace load_displacement_draw_test
