// The deck-block, self-weight, connecting-slab and member-model figures on
// the recording picture box.
#include "main/figures/conventions.h"
#include "main/figures/jobuko_block.h"
#include "platform/ui/picture_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace jobuko_block_test {

using Kind = ui::PictureOp::Kind;
using figures::kCyan;
using figures::kWhite;
using figures::kYellow;
// Half of 5000 and half of 2625. Both halves are exact in binary, so the tests below can compare
// most coordinates with EXPECT_EQ instead of a tolerance.
constexpr double CX = 2500, CY = 1312.5;        // centre of a 5000 x 2625-twip picture
// Gives x0 = 500 and B = 1012.5. Picture y grows downward, so B - 200 lies 200 twips above the
// base line, which is also the upper face of the deck block.
constexpr double x0 = CX - 2000, B = CY - 300;  // origin and base line of the self-weight diagram

// Keeps the drawing as a list of operations, so a test checks coordinates, colours and order
// instead of pixels.
struct BlockPicture : ui::RecordingPictureBox {
    BlockPicture()
        : ui::RecordingPictureBox(5000, 2625)
    {
        SetBackColor(figures::kBlack);
    }
    // Returns copies in drawing order; tests that index the result or use front() and back() rely
    // on that order. Without a colour, every operation of the kind matches.
    std::vector<ui::PictureOp> Ops(Kind kind, std::optional<ui::Color> color = {}) const
    {
        std::vector<ui::PictureOp> ops;
        for (const auto& op : Drawn())
            if (op.kind == kind && (!color || op.color == *color)) ops.push_back(op);
        return ops;
    }
    std::vector<ui::PictureOp> Texts() const { return Ops(Kind::Print); }
};

// ----- Draw_JobukoBlock

TEST(JobukoBlockTest, PlainBlockUnderItsTitle)
{
    BlockPicture pic, other;
    // This stray line has to vanish: the two lists below can only be equal if the figure clears
    // the picture itself, and the clearing then stands as the first recorded operation.
    pic.Line(0, 0, 10, 10, kYellow);  // a diagram drawn before
    const figures::Centre c = figures::Draw_JobukoBlock(pic, -1);
    figures::Draw_JobukoBlock(other, 5);
    EXPECT_EQ(pic.Drawn(), other.Drawn()) << "an index without a case draws the plain block";
    EXPECT_EQ(c.cx, CX);
    EXPECT_EQ(c.cy, CY);
    EXPECT_EQ(pic.Drawn().front().kind, Kind::Cls);
    ASSERT_EQ(pic.Texts().size(), 1u);
    EXPECT_EQ(pic.Texts()[0].text, "ブロック");
    EXPECT_EQ(pic.Texts()[0].fontSize, 14);
    const auto boxes = pic.Ops(Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // Exact comparison of upper left (500, 1012.5) and lower right (4500, 1612.5). The order of
    // the corners counts too, as y1 must be the upper one.
    EXPECT_EQ(std::tie(boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2),
              std::make_tuple(CX - 2000, CY - 300, CX + 2000, CY + 300));
    EXPECT_TRUE(pic.Ops(Kind::Line, kCyan).empty());
}

TEST(JobukoBlockTest, PavementLayerWithItsThicknessAndCaption)
{
    BlockPicture pic;
    figures::Draw_JobukoBlock(pic, 24);
    const auto layer = pic.Ops(Kind::FilledBox, kCyan);
    ASSERT_EQ(layer.size(), 1u);
    // The band stands on the block's upper face and is given from the face upward, y1 = 1012.5 and
    // y2 = 812.5, so it is 200 twips thick.
    EXPECT_EQ(std::tie(layer[0].y1, layer[0].y2), std::make_tuple(CY - 300, CY - 500));
    const auto texts = pic.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "上部工舗装厚");
    EXPECT_EQ(texts[1].color, kCyan);
    // The 200 taken off y is the height of a text line at size 10: the caption's top is printed
    // that far above CY - 700, so that it stands on that height.
    EXPECT_EQ(std::tie(texts[1].x1, texts[1].y1), std::make_tuple(CX - 2150, CY - 700 - 200));
    // Arrows pointing inward from outside: strokes above the upper face and below the lower one.
    int inward = 0;
    // Each stroke starts at the arrow's tip and runs back along the shaft. A stroke going up from
    // the upper face therefore belongs to an arrow pointing down, and the other way round at the
    // lower face.
    for (const auto& op : pic.Ops(Kind::Line, kCyan)) {
        inward += op.x1 == CX - 2200 && op.y1 == CY - 500 && op.y2 == CY - 500 - figures::ArrowLength;
        inward += op.x1 == CX - 2200 && op.y1 == CY - 300 && op.y2 == CY - 300 + figures::ArrowLength;
    }
    // Two tips with two strokes each; the comparisons above add 0 or 1 per stroke.
    EXPECT_EQ(inward, 4);
}

TEST(JobukoBlockTest, GradientSymbolCentredOverTheBlock)
{
    BlockPicture pic;
    figures::Draw_JobukoBlock(pic, 0);
    const auto lines = pic.Ops(Kind::Line, kCyan);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2),
              std::make_tuple(CX - 400, CY - 450, CX + 400, CY - 450));
    // Only the end of the second stroke is checked, at (CX - 240, CY - 510): 160 twips in from the
    // left end of the 800-twip line and 60 above it.
    EXPECT_EQ(std::tie(lines[1].x2, lines[1].y2), std::make_tuple(CX - 400 + 160, CY - 450 - 60));
    const auto texts = pic.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "勾配");
    // Two characters of 200 twips are 400 wide, so a caption centred on CX starts at CX - 200.
    EXPECT_EQ(std::tie(texts[1].x1, texts[1].y1), std::make_tuple(CX - 200, CY - 500 - 200));
}

// ----- Draw_JijyuDiagram

figures::JijyuDiagramInputs Diagram(std::vector<figures::JijyuRow> rows, double width = 10, double length = 20,
                                    int16_t dir = 1)
{
    // Pads with value-initialised rows, so a test lists just the rows it needs. The empty-grid
    // test shows that such rows add no range.
    rows.resize(15);  // the grid's 15 rows below its heading
    figures::JijyuDiagramInputs in;
    in.rows = rows;
    in.CurDirNo = dir;
    in.ScreenDeckWidth = width;
    in.ScreenDeckLength = length;
    return in;
}

// Runs the figure once on construction and keeps what came of it: the recorded picture, the tables
// the call writes to and the scale it returned. Tests only read these afterwards.
struct Diagram_ {
    BlockPicture pic;
    std::array<JijyuTable, 3> tables{};
    double scale = 0;
    explicit Diagram_(const figures::JijyuDiagramInputs& in)
    {
        // 7 is a marker that none of the tests expects as a real count. It tells a table that was
        // set, even to 0, from one left alone. The index is the direction number, 1 or 2.
        tables[1].Count = tables[2].Count = 7;
        // The block has to come first: it clears the picture and returns the centre on which the
        // diagram is placed.
        const figures::Centre c = figures::Draw_JobukoBlock(pic, -1);
        scale = figures::Draw_JijyuDiagram(pic, c, in, tables);
    }
    /// The yellow lines that are not fill (not vertical lines standing on B).
    std::vector<ui::PictureOp> Outline() const
    {
        std::vector<ui::PictureOp> lines;
        // The closing edge at the deck end is vertical too, but starts at the top and comes down
        // to B, so y1 differs from B and it counts as outline. A vertical edge rising from B would
        // be taken for fill.
        for (const auto& op : pic.Ops(Kind::Line, kYellow))
            if (!(op.x1 == op.x2 && op.y1 == B)) lines.push_back(op);
        return lines;
    }
    std::vector<ui::PictureOp> Fill() const
    {
        std::vector<ui::PictureOp> lines;
        for (const auto& op : pic.Ops(Kind::Line, kYellow))
            if (op.x1 == op.x2 && op.y1 == B) lines.push_back(op);
        return lines;
    }
};

TEST(JijyuDiagramTest, OneRowPerpendicularIsARampThenABandToTheDeckEnd)
{
    // One range up to 2 m with a weight of 20. At 400 twips per metre the ramp ends at x0 + 800,
    // and at 10 twips per unit of weight it rises 200.
    Diagram_ d(Diagram({{true, 2.0, 20.0}}));
    EXPECT_EQ(d.scale, 400) << "4000 twips over the 10 m deck width";
    EXPECT_EQ(d.tables[1].Count, 1);
    EXPECT_EQ(d.tables[2].Count, 7) << "the other direction's table is not touched";
    const auto outline = d.Outline();
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(std::tie(outline[0].x1, outline[0].y1, outline[0].x2, outline[0].y2),
              std::make_tuple(x0, B, x0 + 800, B - 200));
    EXPECT_EQ(std::tie(outline[1].x1, outline[1].y1, outline[1].x2, outline[1].y2),
              std::make_tuple(x0 + 800, B - 200, x0 + 4000, B - 200));
    // The closing edge at the deck end comes down to B, after the fill.
    EXPECT_EQ(std::tie(outline[2].x1, outline[2].y1, outline[2].x2, outline[2].y2),
              std::make_tuple(x0 + 4000, B - 200, x0 + 4000, B));
    EXPECT_EQ(d.pic.Ops(Kind::Line, kYellow).back(), outline[2]);
    // The fill covers x0 .. x0 + 4000, one line per pixel at most, never above the outline.
    const auto fill = d.Fill();
    ASSERT_FALSE(fill.empty());
    double left = 1e9, right = -1e9;
    for (const auto& op : fill) {
        left = std::min(left, op.x1);
        right = std::max(right, op.x1);
        // The ramp climbs 200 twips over 800, a quarter of the distance: at x0 + 400 the fill must
        // reach B - 100. Beyond the ramp it stays at B - 200.
        const double top = op.x1 <= x0 + 800 ? B - (op.x1 - x0) / 4 : B - 200;
        EXPECT_NEAR(op.y2, top, 1e-9) << op.Describe();
    }
    EXPECT_EQ(left, x0);
    EXPECT_EQ(right, x0 + 4000);
    // A pixel is 15 twips wide. The integer division gives 266, plus 2 for the ends is 268, and
    // twice that for the ramp and the band allows 536 lines.
    EXPECT_LE(fill.size(), 2u * (4000 / 15 + 2));
    // Drawn last so that the yellow fill, whose lines all start on B, does not cover it.
    const auto& base = d.pic.Drawn().back();
    EXPECT_EQ(base.color, kWhite) << "the base line is drawn last";
    EXPECT_EQ(std::tie(base.x1, base.y1, base.x2, base.y2), std::make_tuple(x0, B, x0 + 4000, B));
}

TEST(JijyuDiagramTest, EmptyGridCountsNoRangeAndNothingRises)
{
    Diagram_ d(Diagram({}));
    EXPECT_EQ(d.tables[1].Count, 0);
    // Covers outline and fill together: with no weight, even fill lines have zero height.
    for (const auto& op : d.pic.Ops(Kind::Line, kYellow)) {
        EXPECT_EQ(op.y1, B);
        EXPECT_EQ(op.y2, B);
    }
    ASSERT_EQ(d.Outline().size(), 1u) << "only the flat line along the base";
    EXPECT_EQ(std::tie(d.Outline()[0].x1, d.Outline()[0].x2), std::make_tuple(x0, x0 + 4000));
}

TEST(JijyuDiagramTest, ParallelStudyUsesTheDeckLengthAndItsOwnTable)
{
    // Direction 2 divides by the length: 4000 / 20 = 200 twips per metre, where the width would
    // have given 400.
    Diagram_ d(Diagram({{true, 5, 10}, {true, 20, 30}}, 10, 20, 2));
    EXPECT_EQ(d.scale, 200);
    EXPECT_EQ(d.tables[2].Count, 2);
    EXPECT_EQ(d.tables[1].Count, 7);
}

TEST(JijyuDiagramTest, RangesEndAtTheFirstEmptyUpperBound)
{
    // The fourth row has a bound but comes after the gap, so the count is 2 and not 3.
    Diagram_ d(Diagram({{true, 2, 20}, {true, 4, 30}, {false, 0, 0}, {true, 8, 40}}));
    EXPECT_EQ(d.tables[1].Count, 2);
}

struct ExtentCase {
    double width, length;
    const char* why;
};
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.why; }
class JijyuExtentTest : public testing::TestWithParam<ExtentCase> {};

// Counting the ranges does not depend on drawing them: the table still gets 2 while the returned
// scale is 0. Width and length must both be positive, whichever one the direction divides by.
TEST_P(JijyuExtentTest, ExtentNotPositiveDrawsTheBaseLineOnlyButCounts)
{
    const ExtentCase& e = GetParam();
    Diagram_ d(Diagram({{true, 2, 20}, {true, 4, 25}}, e.width, e.length));
    EXPECT_EQ(d.scale, 0) << e.why;
    EXPECT_EQ(d.tables[1].Count, 2) << e.why;
    EXPECT_TRUE(d.pic.Ops(Kind::Line, kYellow).empty()) << e.why;
    EXPECT_EQ(d.pic.Drawn().back().color, kWhite) << e.why;
}
INSTANTIATE_TEST_SUITE_P(Extents, JijyuExtentTest,
                         testing::Values(ExtentCase{0, 20, "width 0, though the perpendicular study uses it"},
                                         ExtentCase{10, 0, "length 0, though the perpendicular study does not use it"},
                                         ExtentCase{-3, -1, "both negative"}));

// Below 2000 the height is ten times the weight, so 1999 gives 19990. From 2000 on the scale
// shrinks to 200 / weight, for example 0.004 at 50000.
struct ScaleCase {
    double weight;
    double height;  // twips above the base line
    const char* why;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.why; }
class JijyuWeightScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(JijyuWeightScaleTest, HeightOfTheHeaviestRange)
{
    const ScaleCase& s = GetParam();
    // An upper bound of 0 makes the first segment start and end at x0, which turns the ramp into a
    // vertical edge whose length is the scaled weight.
    Diagram_ d(Diagram({{true, 0, s.weight}}));
    // The first bound 0: a vertical edge at x0 from B up to the weight, no fill under it.
    const auto yellow = d.pic.Ops(Kind::Line, kYellow);
    ASSERT_FALSE(yellow.empty());
    const ui::PictureOp& edge = yellow.front();  // the first segment comes first
    EXPECT_EQ(std::tie(edge.x1, edge.y1, edge.x2), std::make_tuple(x0, B, x0)) << s.why;
    // For 1999 the top lies far above the picture at a negative y; the recorder keeps the
    // coordinate as given, so the height can still be measured.
    EXPECT_DOUBLE_EQ(B - edge.y2, s.height) << s.why;
    EXPECT_EQ(yellow[1].y1, yellow[1].y2) << "the band follows at once, no fill under the edge: " << s.why;
}
INSTANTIATE_TEST_SUITE_P(Weights, JijyuWeightScaleTest,
                         testing::Values(ScaleCase{20, 200, "10 twips per kN/m2"},
                                         ScaleCase{1999, 19990, "just below 2000 the scale stays 10 (clipped)"},
                                         ScaleCase{2000, 200, "from 2000 on the heaviest stands 200 high"},
                                         ScaleCase{50000, 200, "far heavier, still 200"}));

TEST(JijyuDiagramTest, HugeUpperBoundStaysBoundedByThePicture)
{
    // The classic fill drew one line per twip of the segment's width.
    Diagram_ d(Diagram({{true, 1e9, 20}}));
    EXPECT_EQ(d.tables[1].Count, 1);
    // At 400 twips per metre the bound lies 4e11 twips away, so the fill must be limited to the
    // picture: 5000 / 15 is 333, plus 2, twice, allows 670 lines.
    EXPECT_LE(d.Fill().size(), 2u * (5000 / 15 + 2));
    for (const auto& op : d.Fill()) {
        EXPECT_GE(op.x1, 0);
        EXPECT_LE(op.x1, 5000);
    }
}

TEST(JijyuDiagramTest, DescendingBoundsDrawTheSegmentBackwardWithoutFill)
{
    // Ranges 0..6 m and 3..10 m (to the deck end) are filled; 6 back to 3 m is not.
    Diagram_ d(Diagram({{true, 6, 10}, {true, 3, 10}}));
    int between = 0;
    // At 400 twips per metre, 3 m and 6 m are x0 + 1200 and x0 + 2400. The strict comparisons
    // leave out lines standing exactly on either bound.
    for (const auto& op : d.Fill()) between += op.x1 > x0 + 1200 && op.x1 < x0 + 2400;
    // One pass over 1200 twips takes 80 lines at 15 twips each. Two passes must fall within 158 to
    // 162; a third would bring about 240.
    EXPECT_LE(between, 2 * (1200 / 15 + 1)) << "two fills over 3..6 m, not three";
    EXPECT_GE(between, 2 * (1200 / 15 - 1));
    EXPECT_EQ(d.tables[1].Count, 2);
}

// ----- Draw_ConnectSlab

struct SlabCase {
    // A null caption stands for an index that highlights nothing; the test then expects the title
    // alone and no cyan lines.
    int16_t focus;
    double gradient;
    bool whiteBand;
    const char* caption;
    double captionX, captionY;  // offsets from the centre, Size = 10
    const char* why;
};
void PrintTo(const SlabCase& c, std::ostream* os) { *os << c.why; }
class ConnectSlabTest : public testing::TestWithParam<SlabCase> {};

TEST_P(ConnectSlabTest, BandAndHighlightOfTheFocusedBox)
{
    const SlabCase& s = GetParam();
    BlockPicture pic;
    // Unlike the block and the member model, this figure does not clear, so the test does. The
    // count of one below fails if the figure starts clearing as well.
    pic.Cls();
    figures::Draw_ConnectSlab(pic, s.focus, s.gradient);
    EXPECT_EQ(pic.Ops(Kind::Cls).size(), 1u) << "the caller clears: " << s.why;
    // Counts white bands only. A focus on the pavement or the gradient draws the band in cyan, so
    // those rows expect no white one at gradient 0.
    EXPECT_EQ(pic.Ops(Kind::FilledBox, kWhite).size(), s.whiteBand ? 1u : 0u) << s.why;
    const auto texts = pic.Texts();
    ASSERT_EQ(texts.size(), s.caption ? 2u : 1u) << s.why;
    EXPECT_EQ(texts[0].text, "連接版");
    if (s.caption) {
        EXPECT_EQ(texts[1].text, s.caption) << s.why;
        EXPECT_EQ(texts[1].color, kCyan) << s.why;
        EXPECT_EQ(texts[1].x1, CX + s.captionX) << s.why;
        EXPECT_EQ(texts[1].y1, CY + s.captionY) << s.why;
    } else {
        EXPECT_TRUE(pic.Ops(Kind::Line, kCyan).empty()) << s.why;
    }
}
// Centred captions start half their width left of the middle, at 200 twips a character: five
// characters give -500, seven give -700, two give -200. In y, the 200 taken off is the text
// height, so the caption stands on the first value.
INSTANTIATE_TEST_SUITE_P(
    Focus, ConnectSlabTest,
    testing::Values(SlabCase{-1, 2, true, nullptr, 0, 0, "gradient 2: white band, no highlight"},
                    SlabCase{-1, 0, false, nullptr, 0, 0, "gradient 0: no band"},
                    SlabCase{-1, -1.5, false, nullptr, 0, 0, "a negative gradient draws no band"},
                    SlabCase{6, 2, true, nullptr, 0, 0, "an index without a case"},
                    SlabCase{1, 0, false, "連接版厚", -2050, 700 - 200, "slab thickness at the left"},
                    SlabCase{2, 2, true, "連接版自重", -500, -400 - 200, "centred over the slab"},
                    SlabCase{3, 0, false, "連接版舗装厚", -2050, -700 - 200, "band in cyan without a gradient"},
                    SlabCase{4, 0, false, "連接版舗装自重", -700, -500 - 200, "seven characters centred"},
                    SlabCase{5, 0, false, "勾配", -200, -550 - 200, "the symbol over the cyan band"}));

TEST(ConnectSlabTest, SelfWeightDrawsNineteenArrowsAcrossTheSlab)
{
    BlockPicture pic;
    figures::Draw_ConnectSlab(pic, 2, 0);
    std::vector<double> shafts;
    // Picks the shafts by their exact ends, from CY - 100 down to CY + 300; the strokes of the
    // heads slant and fail x1 == x2.
    for (const auto& op : pic.Ops(Kind::Line, kCyan))
        if (op.x1 == op.x2 && op.y1 == CY - 100 && op.y2 == CY + 300) shafts.push_back(op.x1);
    ASSERT_EQ(shafts.size(), 19u);
    // From -1800 to +1800 there are 3600 twips, which 19 evenly spaced arrows divide into 18 gaps
    // of 200. Checking front and back also fixes the drawing order, left to right.
    EXPECT_EQ(shafts.front(), CX - 1800);
    EXPECT_EQ(shafts.back(), CX + 1800);
    EXPECT_EQ(pic.Ops(Kind::Line, kCyan).size(), 19u * 3) << "a shaft and two head strokes each";
}

TEST(ConnectSlabTest, PavementWeightDrawsArrowsInTheBandOutline)
{
    BlockPicture pic;
    figures::Draw_ConnectSlab(pic, 4, 0);
    // The band's outline is recorded as a box, not as four lines, so it cannot disturb the count
    // of shafts.
    EXPECT_EQ(pic.Ops(Kind::Box, kCyan).size(), 1u);
    int shafts = 0;
    for (const auto& op : pic.Ops(Kind::Line, kCyan)) shafts += op.y1 == CY - 400 && op.y2 == CY - 200;
    EXPECT_EQ(shafts, 19);
}

// ----- Draw_BlockNonlinModel

struct ModelCase {
    // Columns 3 to 5 fill a member, the others draw a dimension line. centreX and lineY are
    // offsets from the picture's centre.
    int16_t column;
    const char* caption;
    double centreX, lineY;
    bool filled;
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << "column " << c.column; }
class BlockModelTest : public testing::TestWithParam<ModelCase> {};

TEST_P(BlockModelTest, ColumnHighlightsItsPart)
{
    const ModelCase& m = GetParam();
    BlockPicture pic;
    figures::Draw_BlockNonlinModel(pic, 1);  // another highlight before: cleared
    figures::Draw_BlockNonlinModel(pic, m.column);
    // Five boxes and, below, two texts prove the clearing: had the first call's drawing stayed,
    // there would be ten and four.
    EXPECT_EQ(pic.Ops(Kind::Box, kWhite).size(), 5u);
    const auto texts = pic.Texts();
    ASSERT_EQ(texts.size(), 2u) << m.column;
    EXPECT_EQ(texts[0].text, "上部工 非線形モデル（ブロック）");
    EXPECT_EQ(texts[1].text, m.caption);
    // One fixed offset fits the whole table because each caption has five characters. A caption of
    // another length would need its own.
    EXPECT_EQ(texts[1].x1, CX + m.centreX - 450) << "half a character right of centred";
    EXPECT_EQ(texts[1].y1, CY + m.lineY + 200) << "below its line";
    EXPECT_EQ(pic.Ops(Kind::FilledBox, kCyan).size(), m.filled ? 1u : 0u);
    EXPECT_EQ(pic.Ops(Kind::Line, kCyan).size(), m.filled ? 0u : 7u) << "two extensions, the line, four strokes";
}
// The centres are midpoints of the parts: member 1 runs from -1500 to -800, which gives -1150, and
// member 3 from -800 to 800, which gives 0.
INSTANTIATE_TEST_SUITE_P(
    Columns, BlockModelTest,
    testing::Values(ModelCase{1, "ｉ端剛域長", -1850, 700, false}, ModelCase{2, "ｊ端剛域長", 1850, 700, false},
                    ModelCase{3, "部材1属性", -1150, 300, true}, ModelCase{4, "部材2属性", 1150, 300, true},
                    ModelCase{5, "部材3属性", 0, 300, true}, ModelCase{6, "部材1長さ", -1150, 700, false},
                    ModelCase{7, "部材2長さ", 1150, 700, false}));

TEST(BlockModelTest, ColumnsWithoutAPartDrawTheChainOnly)
{
    // The values just outside columns 1 to 7, and a negative one. They still draw the title and
    // the five boxes.
    for (int16_t column : {-1, 0, 8}) {
        BlockPicture pic;
        figures::Draw_BlockNonlinModel(pic, column);
        EXPECT_EQ(pic.Texts().size(), 1u) << column;
        EXPECT_EQ(pic.Ops(Kind::Box, kWhite).size(), 5u) << column;
        EXPECT_TRUE(pic.Ops(Kind::Line, kCyan).empty()) << column;
    }
}

TEST(BlockModelTest, MemberThreeFilledOverItsOutline)
{
    BlockPicture pic;
    figures::Draw_BlockNonlinModel(pic, 5);
    const auto filled = pic.Ops(Kind::FilledBox, kCyan);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(std::tie(filled[0].x1, filled[0].y1, filled[0].x2, filled[0].y2),
              std::make_tuple(CX - 800, CY - 200, CX + 800, CY + 200));
}

TEST(BlockModelTest, LengthArrowsPointOutwardOntoTheExtensionLines)
{
    BlockPicture pic;
    figures::Draw_BlockNonlinModel(pic, 6);  // member 1: from cx - 800 to cx - 1500
    // Strokes start at the tip and run back inside the dimension: from CX - 800 to the left, from
    // CX - 1500 to the right. Two strokes at each of the two tips make four.
    int outward = 0;
    for (const auto& op : pic.Ops(Kind::Line, kCyan)) {
        outward += op.x1 == CX - 800 && op.x2 == CX - 800 - figures::ArrowLength;
        outward += op.x1 == CX - 1500 && op.x2 == CX - 1500 + figures::ArrowLength;
    }
    EXPECT_EQ(outward, 4);
}

}  // namespace jobuko_block_test
