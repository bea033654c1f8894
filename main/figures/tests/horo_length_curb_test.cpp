// The girder-length and curb figures on the recording picture box (both
// pictures in the user unit of 0.99 x 0.987 twip).
#include "main/figures/conventions.h"
#include "main/figures/curb.h"
#include "main/figures/horo_length.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace horo_length_curb_test {

using Kind = ui::PictureOp::Kind;
using figures::kBlack;
using figures::kCyan;
using figures::kWhite;

// A recorder set up in the user unit. Its scale differs from `w` and `h`, so the centres in the
// derived pictures come from ScaleWidth() and ScaleHeight().
struct UserUnitPicture : ui::RecordingPictureBox {
    UserUnitPicture(int w, int h)
        : ui::RecordingPictureBox(w, h)
    {
        figures::Set_FigurePicture(*this, w, h, true);
    }
    // Copies of the operations of one kind in drawing order; without a colour, those of any
    // colour. Being copies, they stay valid when more is drawn.
    std::vector<ui::PictureOp> Ops(Kind kind, std::optional<ui::Color> color = {}) const
    {
        std::vector<ui::PictureOp> ops;
        for (const auto& op : Drawn())
            if (op.kind == kind && (!color || op.color == *color)) ops.push_back(op);
        return ops;
    }
    std::vector<std::string> Texts(ui::Color color) const
    {
        std::vector<std::string> texts;
        for (const auto& op : Ops(Kind::Print, color)) texts.push_back(op.text);
        return texts;
    }
};

// ----- Draw_HoroLength

struct GirderPicture : UserUnitPicture {
    GirderPicture()
        : UserUnitPicture(10725, 2475)
    {
        // Stands in for the caller's clearing: Draw_HoroLength adds no Cls itself, as the count of
        // exactly one in the support-value test checks.
        Cls();
    }
    double CX() const { return ScaleWidth() / 2; }
    double CY() const { return ScaleHeight() / 2; }
    /// An offset from the centre; the user-unit centre is not a whole number, the offsets are.
    double Dx(double x) const { return std::nearbyint((x - CX()) * 1e6) / 1e6; }
    /// x ranges (offsets from CX) of the white void boxes.
    std::vector<std::pair<double, double>> Voids() const
    {
        // In drawing order, which the void test relies on when it takes the first as the leftmost
        // and the last as the rightmost. Boxes of another colour are left out.
        std::vector<std::pair<double, double>> voids;
        for (const auto& op : Ops(Kind::Box, kWhite)) voids.push_back({Dx(op.x1), Dx(op.x2)});
        return voids;
    }
    /// x centres (offsets from CX) of the cyan captions.
    std::vector<double> CaptionCentres() const
    {
        std::vector<double> centres;
        // A character counts as 10 x fontSize wide, so half a text is 5 x fontSize x its
        // characters. At size 10 a two-character caption has its centre 100 right of where it was
        // printed.
        for (const auto& op : Ops(Kind::Print, kCyan))
            centres.push_back(Dx(op.x1 + 5 * op.fontSize * figures::CharCount(op.text)));
        return centres;
    }
};

// Only the span length and the caption are set; the other inputs keep their defaults, and a test
// that needs them sets them on the result.
figures::HoroLengthInputs Girder(double SL, const char* caption = "")
{
    figures::HoroLengthInputs in;
    in.SL = SL;
    in.caption = caption;
    return in;
}

// One span length with the number of voids it must give; `why` names the case in failure messages.
struct VoidCase {
    double SL;
    size_t voids;
    const char* why;
};
// GoogleTest finds this overload through the struct's namespace and prints the sentence; without
// it the parameter would appear as raw bytes. The other case structs here have theirs for the same
// reason.
void PrintTo(const VoidCase& c, std::ostream* os) { *os << c.why; }
class HoroLengthVoidsTest : public testing::TestWithParam<VoidCase> {};

TEST_P(HoroLengthVoidsTest, SpanLengthChoosesThreeOrFourVoids)
{
    const VoidCase& v = GetParam();
    GirderPicture pic;
    figures::Draw_HoroLength(pic, Girder(v.SL), 0);
    const auto voids = pic.Voids();
    // ASSERT, because front() and back() below must not be called on an empty list.
    ASSERT_EQ(voids.size(), v.voids) << v.why;
    // The outer edges stay at -2800 and 2800 in both layouts; only the division between them
    // changes with the span length.
    EXPECT_EQ(voids.front().first, -2800) << v.why;
    EXPECT_EQ(voids.back().second, 2800) << v.why;
    EXPECT_TRUE(pic.Ops(Kind::Line, kCyan).empty()) << "FocusIndex 0: the fixed figure only";
}
// 10.0 and 9.99 pin the limit from both sides: 10 belongs to the four-void layout.
INSTANTIATE_TEST_SUITE_P(Spans, HoroLengthVoidsTest,
                         testing::Values(VoidCase{10.0, 4, "10.00 itself gives four"},
                                         VoidCase{9.99, 3, "just below 10"}, VoidCase{0, 3, "an empty SL cell reads 0"},
                                         VoidCase{25, 4, "a long span"}));

// A focused column, the span length that selects the layout, and the caption centres expected in
// drawing order. An empty list means that nothing is highlighted.
struct HighlightCase {
    int16_t focus;
    double SL;
    std::vector<double> centres;
    const char* why;
};
void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.why; }
class HoroLengthHighlightTest : public testing::TestWithParam<HighlightCase> {};

TEST_P(HoroLengthHighlightTest, FocusedColumnDrawsItsElementsInCyan)
{
    const HighlightCase& h = GetParam();
    GirderPicture pic;
    figures::Draw_HoroLength(pic, Girder(h.SL, "XX"), h.focus);
    // Exact comparison of doubles works because Dx rounds away the error left by the fractional
    // centre.
    EXPECT_EQ(pic.CaptionCentres(), h.centres) << h.why;
    // Each caption comes with seven cyan lines: the three webs of P1 at SL 12 need 21, and a
    // column without a highlight needs 0.
    EXPECT_EQ(pic.Ops(Kind::Line, kCyan).size(), 7 * h.centres.size()) << h.why;
}
// The centres fit together if each caption stands at the middle of its element. With four voids
// the end void runs from -2800 to -1800 (centre -2300), the web to -1200 (-1500), the inner void
// to -300 (-750) and the middle web to 300 (0). With three, the edges are -2800, -1400, -600 and
// 600. A change to one centre therefore moves its neighbours.
INSTANTIATE_TEST_SUITE_P(Columns, HoroLengthHighlightTest,
                         testing::Values(HighlightCase{4, 5, {-2100, 2100}, "L1: end voids, three-void layout"},
                                         HighlightCase{4, 12, {-2300, 2300}, "L1: end voids, four-void layout"},
                                         HighlightCase{5, 5, {0}, "L2: one inner void"},
                                         HighlightCase{5, 12, {-750, 750}, "L2: two inner voids"},
                                         HighlightCase{6, 5, {-1000, 1000}, "P1: two webs"},
                                         HighlightCase{6, 12, {-1500, 0, 1500}, "P1: three webs"},
                                         HighlightCase{7, 5, {-3400, 3400}, "P2: solid ends, either layout"},
                                         HighlightCase{8, 12, {-3500, 3500}, "P3: shallow ends, either layout"},
                                         HighlightCase{1, 12, {}, "SL: nothing highlighted"},
                                         HighlightCase{3, 12, {}, "KS: nothing highlighted"},
                                         HighlightCase{9, 12, {}, "beyond the grid's columns"}));

TEST(HoroLengthTest, ShallowEndsAreDimensionedAboveTheGirderWithTheCaptionBelowTheLine)
{
    GirderPicture pic;
    figures::Draw_HoroLength(pic, Girder(5, "P3"), 8);
    // y grows downwards, so this is 460 above the centre, while the P2 captions below stand 380
    // under it.
    for (const auto& op : pic.Ops(Kind::Print, kCyan)) EXPECT_EQ(op.y1, pic.CY() - 460);
    GirderPicture below;
    figures::Draw_HoroLength(below, Girder(5, "P2"), 7);
    for (const auto& op : below.Ops(Kind::Print, kCyan)) EXPECT_EQ(op.y1, below.CY() + 600 - 200 - 20);
}

TEST(HoroLengthTest, SupportValuesAreHalvedLeftForTheFirstRowRightForTheSecond)
{
    GirderPicture pic;
    figures::HoroLengthInputs in = Girder(9.5);
    // The four values are chosen so that their halves print as different texts; the map below is
    // keyed by text and would merge equal ones.
    in.D1 = 0.8;
    in.D2 = 1.0;
    in.H1 = 1.5;
    in.H2 = 0;  // an empty h cell
    figures::Draw_HoroLength(pic, in, 0);
    std::map<std::string, double> x;
    // 50 is CaptionCentres' 5 x fontSize at size 10, so the position found is the middle of the
    // text.
    for (const auto& op : pic.Ops(Kind::Print, kWhite)) x[op.text] = pic.Dx(op.x1 + 50 * figures::CharCount(op.text));
    EXPECT_EQ(x.at("0.40"), -4250);
    EXPECT_EQ(x.at("0.50"), 4250);
    EXPECT_EQ(x.at("0.75"), -3900);
    // A zero height is still printed, as "0.00", and not left out.
    EXPECT_EQ(x.at("0.00"), 3900);
    EXPECT_EQ(pic.Texts(kWhite).size(), 7u) << "SL, GL, KS and four values";
    // This one is the Cls of the GirderPicture constructor.
    EXPECT_EQ(pic.Ops(Kind::Cls).size(), 1u) << "the caller clears";
}

// ----- Draw_Curb

struct CurbPicture : UserUnitPicture {
    CurbPicture()
        : UserUnitPicture(5500, 5000)
    {
    }
    // Origin of one side's section: 1000 left of the picture's middle for side 0 (sea), 1000 right
    // of it for side 1 (land). The curb tests give x as an offset from here.
    double cx(int side) const { return ScaleWidth() / 2 - 1000 * (side == 0 ? 1 : -1); }
    double cy() const { return ScaleHeight() / 2; }
};

// Index 0 is the sea side and index 1 the land side, the same numbering as the side argument of
// Draw_Curb.
figures::CurbInputs Curbs(double seaWidth, double landWidth, bool seaB = false, bool landB = false)
{
    figures::CurbInputs in;
    in.width = {seaWidth, landWidth};
    in.patternB = {seaB, landB};
    return in;
}

TEST(CurbTest, PatternAPavementRunsOverTheCurb)
{
    CurbPicture pic;
    // The second argument is the highlight index, where -1 highlights nothing; the third is the
    // side.
    figures::Draw_Curb(pic, -1, 0, Curbs(0.5, 0));
    const double cx = pic.cx(0), cy = pic.cy();
    const auto boxes = pic.Ops(Kind::Box, kWhite);
    ASSERT_EQ(boxes.size(), 1u);
    // The pavement is 300 thick, from cy - 1200 up to cy - 1500, and starts at cx - 700, so it
    // covers the curb as well.
    EXPECT_EQ(std::tie(boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2),
              std::make_tuple(cx - 700, cy - 1200, cx + 2800, cy - 1500));
    EXPECT_EQ(boxes[0].fillStyle, ui::FillStyle::UpwardDiagonal);
    EXPECT_EQ(boxes[0].fillColor, kWhite);
    const auto black = pic.Ops(Kind::Line, kBlack);
    // A box has four closed edges; the right one is drawn over in black so that the pavement looks
    // cut off there.
    ASSERT_EQ(black.size(), 1u) << "the box's open end";
    EXPECT_EQ(black[0].x1, cx + 2800);
    // Curb top at cy - 1200.
    int top = 0;
    for (const auto& op : pic.Ops(Kind::Line, kWhite)) top += op.y1 == cy - 1200 && op.y2 == cy - 1200;
    EXPECT_EQ(top, 1);
    // Vertical text is printed one character at a time: four for the curb's caption, then four for
    // the girder label, with the long-vowel bar upright.
    EXPECT_EQ(pic.Texts(kWhite), (std::vector<std::string>{"海", "側", "地", "覆", "ホ", "ロ", "｜", "桁"}));
    EXPECT_TRUE(pic.Ops(Kind::Line, kCyan).empty());
}

TEST(CurbTest, PatternBCurbRisesToThePavementSurface)
{
    CurbPicture pic;
    figures::Draw_Curb(pic, -1, 0, Curbs(0.5, 0, true));
    const double cx = pic.cx(0), cy = pic.cy();
    const auto boxes = pic.Ops(Kind::Box, kWhite);
    ASSERT_EQ(boxes.size(), 1u);
    // Compared with pattern A the box begins at cx + 850 instead of cx - 700, beside the curb, and
    // the curb's top is 300 higher, level with the pavement's surface.
    EXPECT_EQ(std::tie(boxes[0].x1, boxes[0].y1), std::make_tuple(cx + 850, cy - 1500));
    int top = 0;
    for (const auto& op : pic.Ops(Kind::Line, kWhite)) top += op.y1 == cy - 1500 && op.y2 == cy - 1500;
    EXPECT_EQ(top, 1);
}

// A land-side width that is not positive, with either pattern; the sea side has pavement in every
// case.
struct NoPavementCase {
    double width;
    bool patternB;
    const char* why;
};
void PrintTo(const NoPavementCase& c, std::ostream* os) { *os << c.why; }
class CurbWithoutPavementTest : public testing::TestWithParam<NoPavementCase> {};

TEST_P(CurbWithoutPavementTest, WidthNotPositiveDrawsNoPavement)
{
    const NoPavementCase& n = GetParam();
    CurbPicture pic;
    // The sea side gets a width of 0.5 and pattern B, so a land side that read the wrong index
    // would draw a box and fail.
    figures::Draw_Curb(pic, -1, 1, Curbs(0.5, n.width, true, n.patternB));
    const double cx = pic.cx(1), cy = pic.cy();
    EXPECT_TRUE(pic.Ops(Kind::Box).empty()) << n.why;
    EXPECT_TRUE(pic.Ops(Kind::Line, kBlack).empty()) << n.why;
    int girderTop = 0, curbTop = 0;
    for (const auto& op : pic.Ops(Kind::Line, kWhite)) {
        // The land side is mirrored, so the girder runs towards negative x. Both lines lie at cy -
        // 1200, and the start tells them apart: cx - 700 for the girder's top, cx - 850 for the
        // curb's.
        girderTop += op.x1 == cx - 700 && op.y1 == cy - 1200 && op.x2 == cx - 2800 && op.y2 == cy - 1200;
        curbTop += op.y1 == cy - 1200 && op.y2 == cy - 1200 && op.x1 == cx - 850;
    }
    EXPECT_EQ(girderTop, 1) << "the girder top from the curb to the end: " << n.why;
    EXPECT_EQ(curbTop, 1) << "curb top at cy - 1200 even with pattern B: " << n.why;
}
INSTANTIATE_TEST_SUITE_P(Widths, CurbWithoutPavementTest,
                         testing::Values(NoPavementCase{0, false, "width 0 (also an empty box)"},
                                         NoPavementCase{-0.3, false, "a negative width"},
                                         NoPavementCase{0, true, "pattern B chosen"}));

TEST(CurbTest, SeaSideTestsItsOwnWidth)
{
    // Each side reads its own box, the sea side not the land side's.
    CurbPicture sea, land;
    // The widths differ on purpose: with equal ones, a mix-up of the two sides would not show.
    figures::Draw_Curb(sea, -1, 0, Curbs(0, 0.5));
    figures::Draw_Curb(land, -1, 1, Curbs(0, 0.5));
    EXPECT_TRUE(sea.Ops(Kind::Box).empty()) << "sea width 0: no pavement";
    EXPECT_EQ(land.Ops(Kind::Box).size(), 1u);
}

TEST(CurbTest, CaptionsFollowTheCapBeamDirection)
{
    for (int side = 0; side < 2; ++side)
        for (bool across : {true, false}) {
            CurbPicture pic;
            figures::CurbInputs in = Curbs(0.5, 0.5);
            in.beamsAcross = across;
            figures::Draw_Curb(pic, -1, static_cast<int16_t>(side), in);
            std::string caption;
            // The caption is printed before the girder label, so the first four white texts are
            // its characters. Reversing that order in Draw_Curb would break this.
            for (int i = 0; i < 4; ++i) caption += pic.Texts(kWhite)[i];
            const char* want = side == 0 ? (across ? "海側地覆" : "左側地覆") : (across ? "岸側地覆" : "右側地覆");
            EXPECT_EQ(caption, want);
        }
}

TEST(CurbTest, VerticalTextsStepByTheirOwnPitch)
{
    CurbPicture pic;
    figures::Draw_Curb(pic, -1, 0, Curbs(0.5, 0.5));
    const auto texts = pic.Ops(Kind::Print, kWhite);
    ASSERT_EQ(texts.size(), 8u);
    const double cx = pic.cx(0), cy = pic.cy();
    // Four characters at a pitch of 420 are 1680 high, so a start at cy - 840 centres them on cy.
    EXPECT_EQ(std::tie(texts[0].x1, texts[0].y1), std::make_tuple(cx - 140, cy - 840));
    EXPECT_EQ(texts[1].y1 - texts[0].y1, 420) << "caption: 30 x Size";
    // The label also starts 840 above its own middle, cy + 150, though half its height at a pitch
    // of 350 would be 700. The start does not follow from the pitch.
    EXPECT_EQ(std::tie(texts[4].x1, texts[4].y1), std::make_tuple(cx + 1825 - 140, cy + 150 - 840));
    EXPECT_EQ(texts[5].y1 - texts[4].y1, 350) << "girder label: 25 x Size";
}

TEST(CurbTest, WidthHighlightIsTheSameForIndexZeroAndOne)
{
    CurbPicture a, b;
    figures::Draw_Curb(a, 0, 1, Curbs(0.5, 0.5));
    figures::Draw_Curb(b, 1, 1, Curbs(0.5, 0.5));
    // Compares the complete lists of operations, so the checks after it need to look at `a` only.
    EXPECT_EQ(a.Drawn(), b.Drawn());
    ASSERT_EQ(a.Texts(kCyan), std::vector<std::string>{"幅"});
    const auto text = a.Ops(Kind::Print, kCyan)[0];
    EXPECT_EQ(std::tie(text.x1, text.y1), std::make_tuple(a.cx(1) - 100, a.cy() + 1500 + 320));
    EXPECT_EQ(a.Ops(Kind::Line, kCyan).size(), 7u);
}

struct ThicknessCase {
    int16_t side;
    double width;
    bool patternB;
    // 2600 is 2800 - 200 on the sea side and -3000 is -2800 - 200 on the land side. The 200 goes
    // to the left on both, where mirroring would give -2600.
    double dimensionX;  // offset of the thickness line from cx
    double boxLeft;     // offset of the cyan box's first corner from cx
    const char* why;
};
void PrintTo(const ThicknessCase& c, std::ostream* os) { *os << c.why; }
class CurbThicknessTest : public testing::TestWithParam<ThicknessCase> {};

TEST_P(CurbThicknessTest, PavementThicknessAtThePavementLevel)
{
    const ThicknessCase& t = GetParam();
    CurbPicture pic;
    // Both sides get the same width and pattern, so these cases test the geometry of the side
    // drawn and not which input it reads.
    figures::Draw_Curb(pic, 2, t.side, Curbs(t.width, t.width, t.patternB, t.patternB));
    // U is the pavement's surface, U + 300 its underside at cy - 1200.
    const double cx = pic.cx(t.side), cy = pic.cy(), U = cy - 1500;
    const auto boxes = pic.Ops(Kind::Box, kCyan);
    // The cyan box is expected at width 0 too, although no white pavement is drawn then.
    ASSERT_EQ(boxes.size(), 1u) << t.why;
    EXPECT_EQ(boxes[0].x1, cx + t.boxLeft) << t.why;
    EXPECT_EQ(boxes[0].fillColor, kCyan) << t.why;
    int leaders = 0;
    for (const auto& op : pic.Ops(Kind::Line, kCyan))
        leaders += op.x1 == cx + t.dimensionX && op.x2 == cx + t.dimensionX && (op.y1 == U || op.y1 == U + 300);
    // One vertical line starts at the surface and one at the underside. Requiring x1 and x2 both
    // on the dimension's x keeps slanted arrow strokes out of the count.
    EXPECT_EQ(leaders, 2) << t.why;
    ASSERT_EQ(pic.Texts(kCyan), std::vector<std::string>{"舗装厚"}) << t.why;
    EXPECT_EQ(pic.Ops(Kind::Print, kCyan)[0].y1, U + 620) << t.why;
    // Fill style and font size are state that stays on the picture after the call; these checks
    // pin what the next drawing finds.
    EXPECT_EQ(pic.FillStyle(), ui::FillStyle::UpwardDiagonal);
    EXPECT_EQ(pic.FontSize(), 10);
}
INSTANTIATE_TEST_SUITE_P(
    Sides, CurbThicknessTest,
    testing::Values(ThicknessCase{0, 0.5, false, 2600, -700, "sea side: 200 inside the open end"},
                    ThicknessCase{1, 0.5, false, -3000, 700, "land side: 200 beyond it, not mirrored"},
                    ThicknessCase{0, 0.5, true, 2600, 850, "pattern B box from the curb's inner face"},
                    ThicknessCase{0, 0, false, 2600, -700, "no pavement, pattern A: where it would be"},
                    ThicknessCase{0, 0, true, 2600, 850, "no pavement, pattern B: at the pavement level"}));

TEST(CurbTest, OtherIndicesDrawTheBaseFigureOnly)
{
    // The highlights belong to 0, 1 and 2, so 3 is the first index past them. Each index gets a
    // new picture, so nothing carries over.
    for (int16_t focus : {-1, 3, 20}) {
        CurbPicture pic;
        figures::Draw_Curb(pic, focus, 0, Curbs(0.5, 0.5));
        EXPECT_TRUE(pic.Texts(kCyan).empty()) << focus;
        EXPECT_TRUE(pic.Ops(Kind::Line, kCyan).empty()) << focus;
    }
}

}  // namespace horo_length_curb_test
