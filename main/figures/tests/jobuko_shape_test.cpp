// The superstructure-shape figure on the recording picture box.
#include "main/figures/conventions.h"
#include "main/figures/jobuko_shape.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

namespace jobuko_shape_test {

using figures::Draw_JobukoShape;
using Kind = ui::PictureOp::Kind;

// Pic_bm1(1): 5400 x 5800 twips, centre (2700, 2900).
struct ShapePicture : ui::RecordingPictureBox {
    ShapePicture()
        : ui::RecordingPictureBox(5400, 5800)
    {
        // Black is also the colour in which the blanking boxes are expected, so on this background
        // they hide the lines under them without showing themselves.
        SetBackColor(figures::kBlack);
    }
    int Count(Kind kind) const
    {
        int n = 0;
        for (const auto& op : Drawn()) n += op.kind == kind;
        return n;
    }
};

TEST(JobukoShapeTest, PlainFigureIsDeckSlabPilesAndSeaBedInWhite)
{
    // 12 is one past the last case, 11, and -1 lies below the first, so both sides of the range
    // are covered.
    ShapePicture plain, unknown;
    Draw_JobukoShape(plain, -1);
    Draw_JobukoShape(unknown, 12);
    EXPECT_EQ(plain.Drawn(), unknown.Drawn()) << "an index without a case draws the plain figure";
    EXPECT_EQ(plain.Count(Kind::Box), 2);
    EXPECT_EQ(plain.Count(Kind::FilledBox), 2);
    // 205 lines in all. A highlight that added a line to the plain figure would show up here.
    EXPECT_EQ(plain.Count(Kind::Line), 3 + 202) << "sea bed, slope, ground and 2 x 101 battered-pile lines";
    EXPECT_EQ(plain.Count(Kind::Print), 0);
    for (const auto& op : plain.Drawn())
        if (op.kind != Kind::Cls) {
            EXPECT_EQ(op.color, figures::kWhite) << op.Describe();
        }
    // Relies on the drawing order: the sea bed is the fourth operation, the clearing included.
    // Anything new drawn before it shifts this index.
    const auto& seaBed = plain.Drawn()[3];
    EXPECT_EQ(seaBed.x1, 0) << "the sea bed starts at the picture's left edge";
    EXPECT_EQ(seaBed.y1, 2900 + 500);
}

struct ShapeCase {
    int16_t focus;
    const char* caption;
    // The text's upper left corner in picture coordinates, not an offset from the centre.
    double x, y;  // where the caption is printed (size 10)
    const char* why;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.why; }

class JobukoShapeCaseTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(JobukoShapeCaseTest, CaptionInCyanWhereThePlacementRulePutsIt)
{
    const ShapeCase& c = GetParam();
    ShapePicture pic;
    Draw_JobukoShape(pic, c.focus);
    ASSERT_EQ(pic.Count(Kind::Print), 1) << c.why;
    // The caption has to be the last operation, as nothing drawn later can then cover it.
    const ui::PictureOp& text = pic.Drawn().back();
    EXPECT_EQ(text.text, c.caption) << c.why;
    EXPECT_EQ(text.color, figures::kCyan) << c.why;
    EXPECT_DOUBLE_EQ(text.x1, c.x) << c.why;
    EXPECT_DOUBLE_EQ(text.y1, c.y) << c.why;
    // The box keeps its colour, font size and fill style after the call, so whatever is drawn next
    // starts from these values.
    EXPECT_EQ(pic.ForeColor(), figures::kCyan);
    EXPECT_EQ(pic.FontSize(), 10);
    EXPECT_EQ(pic.FillStyle(), ui::FillStyle::Transparent) << "no fill left behind for the next figure";
}

// Centred captions start half their width to the left, at 200 twips a character. Case 0 has six
// characters: 2700 - 1800 - 600 = 300. Case 9 has four: 500 - 400 = 100. A trailing - 200 in y is
// the text height, which makes the caption stand on the given line; without it the text hangs
// below.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobukoShapeCaseTest,
    testing::Values(ShapeCase{0, "ブロック延長", 2700 - 1800 - 600, 2900 - 1000, "centred on dx -1800 at dy -1000"},
                    ShapeCase{1, "ブロック幅", 2700 - 200 - 500, 2900 - 2050 - 200, "centred, standing on the line"},
                    ShapeCase{2, "上部工天端高", 2700 - 2200, 2900 - 2000 - 200, "on the shoulder"},
                    ShapeCase{3, "上部工下端高", 2700 - 2200, 2900 - 1290, "under the shoulder"},
                    ShapeCase{4, "連接版幅", 2700 + 1500 - 400, 2900 - 2050 - 200, "centred over the slab"},
                    ShapeCase{5, "設計水深　前面", 100, 2900 + 500 - 200, "absolute x = 100"},
                    ShapeCase{6, "設計水深　背面", 2700 + 600, 2900 - 10 - 200, "over its blanking box"},
                    ShapeCase{7, "法勾配始点位置", 2700 - 1800, 2900 + 300 - 200, "on the shoulder"},
                    ShapeCase{8, "法勾配終点位置", 2700 - 200, 2900 - 200 - 200, "on the shoulder"},
                    ShapeCase{9, "海面高度", 500 - 400, 2900 - 1330 - 200, "centred on the sign at x = 500"},
                    ShapeCase{10, "上部工の節点条件", 2700 - 500, 2900 - 2300 - 200, "deck joint"},
                    ShapeCase{11, "連接版の節点条件", 2700 + 500, 2900 - 2300 - 200, "slab joint"}));

TEST(JobukoShapeTest, BlankingBoxesAreFilledBlackOverTheCaptionArea)
{
    ShapePicture pic;
    Draw_JobukoShape(pic, 8);
    const auto& ops = pic.Drawn();
    const auto blank = std::find_if(ops.begin(), ops.end(), [](const ui::PictureOp& op) {
        return op.kind == Kind::FilledBox && op.color == figures::kBlack;
    });
    // Must stop the test here, since the iterator is dereferenced below and end() points to
    // nothing.
    ASSERT_NE(blank, ops.end());
    // seven characters of 200 twips, as long as case 7's caption
    EXPECT_DOUBLE_EQ(blank->x1, 2500);
    // The box begins at the caption's left edge, 2700 - 200 = 2500, and ends seven characters
    // later at 3900.
    EXPECT_DOUBLE_EQ(blank->x2, 2500 + 1400);
    EXPECT_DOUBLE_EQ(blank->y2, 2900 - 210);
    // The last operation is the caption. A box drawn after it would paint over the text.
    EXPECT_LT(blank - ops.begin(), static_cast<long>(ops.size()) - 1) << "the box comes before the caption";

    ShapePicture under;
    Draw_JobukoShape(under, 3);
    const auto box = std::find_if(under.Drawn().begin(), under.Drawn().end(), [](const ui::PictureOp& op) {
        // Here the blanking is an outlined box filled through the picture's fill style, not a
        // FilledBox as in case 8. That style stays set until it is reset, which the caption test
        // checks.
        return op.kind == Kind::Box && op.color == figures::kBlack;
    });
    ASSERT_NE(box, under.Drawn().end());
    EXPECT_EQ(box->fillStyle, ui::FillStyle::Solid) << "case 3's box is filled by the fill style";
    EXPECT_EQ(box->fillColor, figures::kBlack);
}

TEST(JobukoShapeTest, SeaLevelSpansThePictureOnlyInItsCase)
{
    ShapePicture pic;
    Draw_JobukoShape(pic, 9);
    const auto& ops = pic.Drawn();
    const bool spans = std::any_of(ops.begin(), ops.end(), [](const ui::PictureOp& op) {
        return op.kind == Kind::Line && op.x1 == 0 && op.x2 == 5400 && op.y1 == 2900 - 1200;
    });
    EXPECT_TRUE(spans);
    ShapePicture plain;
    Draw_JobukoShape(plain, -1);
    // The sea level lies at 2900 - 1200 = 1700. No operation of the plain figure may start at that
    // height, whatever its kind.
    for (const auto& op : plain.Drawn()) EXPECT_NE(op.y1, 2900 - 1200) << op.Describe();
}

TEST(JobukoShapeTest, TwoCallsShowOnlyTheSecondHighlight)
{
    ShapePicture twice, once;
    Draw_JobukoShape(twice, 1);
    Draw_JobukoShape(twice, 4);
    Draw_JobukoShape(once, 4);
    // Compares the whole lists, so anything left of case 1, even a line under the new highlight,
    // makes them differ.
    EXPECT_EQ(twice.Drawn(), once.Drawn());
}

TEST(JobukoShapeTest, ConcreteBoxesHighlightNothing)
{
    // Box numbers and figure cases agree from 0 to 8 at both ends tested here, and then part:
    // cases 9 and 10 are the sea level and the deck joint. Passing box 9 on unchanged would
    // highlight the sea level, so it becomes -1, which draws the plain figure.
    EXPECT_EQ(figures::JobukoShapeFocusOfBox(0), 0);
    EXPECT_EQ(figures::JobukoShapeFocusOfBox(8), 8);
    EXPECT_EQ(figures::JobukoShapeFocusOfBox(9), -1) << "design strength has no element";
    EXPECT_EQ(figures::JobukoShapeFocusOfBox(10), -1) << "Young's modulus has no element";
}

}  // namespace jobuko_shape_test
