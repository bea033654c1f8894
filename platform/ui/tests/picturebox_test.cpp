// The picture box: scale, current point, fills, XOR, text, repaint and mouse,
// on the image widget and on the recording form.
#include "platform/ui/picture_recorder.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tests/gui_test_support.h"
#include "platform/ui/tests/picture_test_support.h"

#include <QFontInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace picture_box_test {

using ui::Color;
using ui::Rgb;

constexpr Color kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kCyan = Rgb(0, 255, 255),
                kYellow = Rgb(255, 255, 0), kRed = Rgb(255, 0, 0);

// Sizes are in twips at 15 per pixel, so 3000 x 1500 gives an image of 200 x 100 pixels. GuiApp
// comes first because Qt needs its application before a widget is constructed.
std::unique_ptr<ui::PictureBoxWidget> NewPicture(int widthTwips, int heightTwips, Color back = kBlack)
{
    GuiApp();
    auto picture = std::make_unique<ui::PictureBoxWidget>();
    picture->SetSizeTwips(widthTwips, heightTwips);
    // With AutoRedraw on, the drawing is kept and survives Refresh. With it off, Refresh erases
    // the picture and relies on a Paint handler to draw it again.
    picture->SetAutoRedraw(true);
    picture->SetBackColor(back);
    return picture;
}

// Boxes, a filled and a hatched box, circles and an arc, texts with Japanese,
// an XOR band drawn twice.
void DrawReferenceFigure(ui::PictureBox& pic)
{
    // Cls starts the list of drawn operations afresh. Fill style, draw style, draw width and draw
    // mode stay in force from one call to the next, so each is put back after the shape that needs
    // it.
    pic.Cls();
    pic.SetForeColor(kWhite);
    pic.Line(300, 300, 1800, 1200, {}, ui::LineForm::Box);
    pic.Line(2100, 300, 3000, 1200, kYellow, ui::LineForm::FilledBox);
    pic.SetFillColor(kWhite);
    pic.SetFillStyle(ui::FillStyle::UpwardDiagonal);
    pic.Line(3300, 300, 4500, 1200, kCyan, ui::LineForm::Box);
    pic.SetFillStyle(ui::FillStyle::Transparent);
    pic.Line(300, 1500, 4500, 1500, kWhite);
    pic.SetDrawStyle(ui::DrawStyle::Dash);
    pic.Line(300, 1650, 4500, 1650, kWhite);
    pic.SetDrawStyle(ui::DrawStyle::Solid);
    pic.Circle(600, 2250, 300, kWhite);
    pic.SetFillStyle(ui::FillStyle::Solid);
    pic.SetFillColor(kRed);
    pic.Circle(1350, 2250, 150, kRed);
    pic.SetFillStyle(ui::FillStyle::Transparent);
    pic.Circle(2100, 2250, 300, kCyan, 0.0, std::numbers::pi / 2);
    // Leaving out start and end draws the whole curve. Aspect 0.5 halves the height, so 300 twips
    // become radii of 20 pixels across and 10 down.
    pic.Circle(2850, 2250, 300, kWhite, {}, {}, 0.5);
    pic.SetDrawWidth(3);
    pic.Line(300, 2850, 1800, 2850, kYellow);
    pic.SetDrawWidth(1);
    pic.SetFontSize(10);
    pic.SetCurrentX(3300);
    pic.SetCurrentY(1800);
    pic.Print("上部工 L=20.000");
    pic.SetFontSize(14);
    // Print left the current point at the left edge of the next line, so both coordinates must be
    // set again for the second text.
    pic.SetCurrentX(3300);
    pic.SetCurrentY(2250);
    pic.Print("法線方向");
    pic.SetDrawMode(ui::DrawMode::XorPen);
    for (int twice = 0; twice < 2; ++twice) pic.Line(450, 450, 4200, 2700, kWhite, ui::LineForm::Box);
    pic.SetDrawMode(ui::DrawMode::CopyPen);
}

TEST(PictureBoxTest, ReferenceFigureMatchesGoldenAndRecording)
{
    auto picture = NewPicture(5000, 3000);
    DrawReferenceFigure(*picture);
    ui::RecordingPictureBox recorder(5000, 3000);
    recorder.SetBackColor(kBlack);
    DrawReferenceFigure(recorder);
    EXPECT_EQ(DrawnLines(recorder), DrawnLines(*picture));
    ExpectSameAsGoldenPng(picture->Image(), Golden("reference_figure.png"));
}

TEST(PictureBoxTest, XorBandDrawnTwiceLeavesThePictureAsItWas)
{
    auto picture = NewPicture(3000, 2000);
    DrawReferenceFigure(*picture);
    const QImage before = picture->Image().copy();
    picture->SetDrawMode(ui::DrawMode::XorPen);
    // a band crossing lines, fills and text; its corners touch each joint once
    picture->Line(150, 150, 2700, 1800, kWhite, ui::LineForm::Box);
    // Without this check a band that draws nothing at all would pass the final comparison.
    EXPECT_NE(picture->Image(), before);
    // The point is pixel (10, 120), on the black background. One XOR with white makes it white; if
    // both sides meeting in the corner drew it, the second would turn it black again.
    EXPECT_EQ(picture->Point(150, 1800), kWhite) << "a corner of the band is drawn";
    picture->Line(150, 150, 2700, 1800, kWhite, ui::LineForm::Box);
    EXPECT_EQ(picture->Image(), before);
}

TEST(PictureBoxTest, XorChainOfLinesTouchesEveryJointOnce)
{
    auto picture = NewPicture(1500, 1500);
    picture->SetDrawMode(ui::DrawMode::XorPen);
    picture->SetForeColor(kWhite);
    picture->SetCurrentX(150);
    picture->SetCurrentY(150);
    picture->LineTo(1200, 150);
    picture->LineTo(1200, 1200);
    picture->LineTo(150, 1200);
    // The chain closes on its starting point, so that pixel too belongs to two lines and must be
    // inverted by just one of them.
    picture->LineTo(150, 150);
    for (const auto& [x, y] : {std::pair{150, 150}, {1200, 150}, {1200, 1200}, {150, 1200}, {600, 150}})
        EXPECT_EQ(picture->Point(x, y), kWhite) << x << "," << y;
}

// One row: a scale, a user point and the pixel expected on 200 x 100 pixels. With Scale (0,
// 10)-(20, 0) the point (5, 10) lies 5/20 across and 0/10 down, hence pixel (50, 0).
struct ScaleCase {
    double left, top, right, bottom;  // Scale (left, top)-(right, bottom); all 0: twips
    double x, y;
    int px, py;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failing row is then shown by its reason.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.why; }

class PictureScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(PictureScaleTest, UserPointsMapToPixelsAndBack)
{
    const ScaleCase& c = GetParam();
    ui::RecordingPictureBox pic(3000, 1500);  // 200 x 100 pixels
    if (c.left != 0 || c.top != 0 || c.right != 0 || c.bottom != 0) pic.Scale(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(pic.PixelX(c.x), c.px) << c.why;
    EXPECT_EQ(pic.PixelY(c.y), c.py) << c.why;
    // A pixel covers a range of user points, so the way back may miss by one pixel's width: 22
    // twips go to pixel 1, which comes back near 15, within the 15 allowed. A scale with y upward
    // can have a negative height, hence the absolute value.
    EXPECT_NEAR(pic.UserX(c.px), c.x, std::abs(pic.ScaleWidth()) / 200) << c.why;
    EXPECT_NEAR(pic.UserY(c.py), c.y, std::abs(pic.ScaleHeight()) / 100) << c.why;
}

// In the rounding row 22 / 15 = 1.47 gives 1 and 8 / 15 = 0.53 gives 1, so cutting off the
// fraction would fail in y. With the left edge moved, (150 - 100) / 200 x 200 = 50. The right and
// bottom edges map to 200 and 100, one past the last pixel.
INSTANTIATE_TEST_SUITE_P(Table, PictureScaleTest,
                         testing::Values(ScaleCase{0, 0, 0, 0, 1500, 750, 100, 50, "twips: 15 per pixel"},
                                         ScaleCase{0, 0, 0, 0, 22, 8, 1, 1, "twips round to the nearest pixel"},
                                         ScaleCase{0, 0, 0, 0, 0, 1500, 0, 100, "the bottom edge"},
                                         ScaleCase{0, 10, 20, 0, 5, 10, 50, 0, "y upward: the top is y = 10"},
                                         ScaleCase{0, 10, 20, 0, 20, 0, 200, 100, "y upward: the bottom-right corner"},
                                         ScaleCase{-10, -5, 10, 5, 0, 0, 100, 50, "origin in the middle"},
                                         ScaleCase{100, 0, 300, 50, 150, 25, 50, 50, "left edge moved"}));

// The radius is in units across: 10 units x 2 pixels = 20 pixels both ways, although 10 units down
// would be 100. An aspect below 1 shrinks the height (20 x 0.5 = 10); above 1 it shrinks the width
// instead (20 / 2 = 10), so the longer radius stays 20.
TEST(PictureBoxTest, CurveStaysRoundUnderAStretchedScale)
{
    ui::RecordingPictureBox pic(3000, 1500);
    pic.Scale(0, 0, 100, 10);  // 2 pixels per unit across, 10 down
    pic.Circle(50, 5, 10);
    EXPECT_EQ(pic.Drawn().back().radiusX, 20);
    EXPECT_EQ(pic.Drawn().back().radiusY, 20) << "the radius is measured across";
    pic.Circle(50, 5, 10, {}, {}, {}, 0.5);
    EXPECT_EQ(pic.Drawn().back().radiusY, 10);
    pic.Circle(50, 5, 10, {}, {}, {}, 2.0);
    EXPECT_EQ(pic.Drawn().back().radiusX, 10) << "aspect above 1: the radius is the height";
    EXPECT_EQ(pic.Drawn().back().radiusY, 20);
}

struct CurrentPointCase {
    std::function<void(ui::PictureBox&)> draw;
    double x, y;
    const char* why;
};
void PrintTo(const CurrentPointCase& c, std::ostream* os) { *os << c.why; }

class PictureCurrentPointTest : public testing::TestWithParam<CurrentPointCase> {};

TEST_P(PictureCurrentPointTest, MovesAsTheClassicControlDoes)
{
    ui::RecordingPictureBox pic(3000, 3000);
    pic.SetFontSize(10);
    pic.SetCurrentX(500);
    pic.SetCurrentY(700);
    GetParam().draw(pic);
    EXPECT_DOUBLE_EQ(pic.CurrentX(), GetParam().x) << GetParam().why;
    EXPECT_DOUBLE_EQ(pic.CurrentY(), GetParam().y) << GetParam().why;
}

// The text rows follow the recorder's estimate of the text size. Print goes to x = 0 and y = 700 +
// 200 = 900. SameLine keeps y and adds the width to x: 500 + 2 x 100 = 700 for half-width and 500
// + 2 x 200 = 900 for full-width characters.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureCurrentPointTest,
    testing::Values(CurrentPointCase{[](ui::PictureBox& p) { p.Line(1, 2, 30, 40); }, 30, 40, "line: its end"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.LineTo(90, 80); }, 90, 80, "line to: its end"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.Line(1, 2, 30, 40, {}, ui::LineForm::Box); },
                                     30,
                                     40,
                                     "box: the second corner"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.Circle(60, 70, 20); }, 60, 70, "circle: its centre"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.PSet(11, 12); }, 11, 12, "point: itself"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.Print("AB"); },
                                     0,
                                     900,
                                     "print: next line at the left edge (estimate: 10 pt is 200 twips high)"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.Print("AB", ui::AfterPrint::SameLine); },
                                     700,
                                     700,
                                     "print on the line: right of the text (two half-width characters, 100 each)"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.Print("法線", ui::AfterPrint::SameLine); },
                                     900,
                                     700,
                                     "full-width characters count 200 each at 10 pt"},
                    CurrentPointCase{[](ui::PictureBox& p) { p.Cls(); }, 0, 0, "clear: the origin"}));

struct FillCase {
    ui::FillStyle style;
    ui::LineForm form;
    Color centre;   // the pixel in the middle of the box
    bool someBack;  // some interior pixel keeps the back colour
    const char* why;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.why; }

class PictureFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(PictureFillTest, BoxInteriorFollowsTheFill)
{
    const FillCase& c = GetParam();
    auto picture = NewPicture(1500, 1500);
    picture->SetFillColor(kRed);
    picture->SetFillStyle(c.style);
    picture->Line(150, 150, 1200, 1200, kWhite, c.form);
    EXPECT_EQ(picture->Point(150, 600), kWhite) << c.why << ": outline";
    bool foundBack = false, foundFill = false;
    // Steps of 15 twips visit each pixel of a 51 x 51 block once. The range 300 to 1050 keeps
    // clear of the outline at 150 and 1200, so only the fill is seen.
    for (int x = 300; x <= 1050; x += 15)
        for (int y = 300; y <= 1050; y += 15) {
            const Color p = picture->Point(x, y);
            foundBack |= p == kBlack;
            foundFill |= p == kRed;
        }
    EXPECT_EQ(foundBack, c.someBack) << c.why;
    // A filled box takes the line colour, so its middle (675 is halfway between 150 and 1200) is
    // white like the outline. In a plain box the fill colour must turn up unless the style is
    // transparent.
    if (c.form == ui::LineForm::FilledBox) {
        EXPECT_EQ(picture->Point(675, 675), kWhite) << c.why;
    } else {
        EXPECT_EQ(foundFill, c.style != ui::FillStyle::Transparent) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureFillTest,
    testing::Values(FillCase{ui::FillStyle::Transparent, ui::LineForm::Box, kBlack, true, "hollow box"},
                    FillCase{ui::FillStyle::Solid, ui::LineForm::Box, kRed, false, "solid fill colour"},
                    FillCase{ui::FillStyle::UpwardDiagonal,
                             ui::LineForm::Box,
                             kRed,
                             true,
                             "hatch lines in the fill colour, the rest shows through"},
                    FillCase{ui::FillStyle::Cross, ui::LineForm::Box, kRed, true, "cross hatch"},
                    FillCase{ui::FillStyle::UpwardDiagonal,
                             ui::LineForm::FilledBox,
                             kWhite,
                             false,
                             "BF fills in the line colour whatever the fill style"}));

TEST(PictureBoxTest, UpwardHatchRisesToTheRight)
{
    auto picture = NewPicture(1500, 1500);
    picture->SetFillColor(kWhite);
    picture->SetFillStyle(ui::FillStyle::UpwardDiagonal);
    // Corner 1485 is pixel 99, so the hatch covers the whole 100 x 100 image, and the black
    // outline on black leaves only hatch pixels lit.
    picture->Line(0, 0, 1485, 1485, kBlack, ui::LineForm::Box);
    const QImage& image = picture->Image();
    // find a lit interior pixel; the one up and right of it is lit too
    for (int x = 20; x < 80; ++x) {
        if (image.pixel(x, 50) != QColor(Qt::white).rgb()) continue;
        EXPECT_EQ(image.pixel(x + 1, 49), QColor(Qt::white).rgb());
        // Image rows count downward, so (x + 1, 51) is below and to the right. A lit pixel there
        // would mean a line falling to the right or a cross hatch.
        EXPECT_NE(image.pixel(x + 1, 51), QColor(Qt::white).rgb());
        return;
    }
    FAIL() << "no hatch line found";
}

TEST(PictureBoxTest, TextStandsBelowAndRightOfTheCurrentPointInIpaGothic)
{
    auto picture = NewPicture(3000, 1500);
    picture->SetForeColor(kWhite);
    picture->SetFontSize(10);
    // QFontInfo tells the font really in use; a substitute fails here with its name, before the
    // widths below do.
    EXPECT_EQ(QFontInfo(QFont(ui::PictureFontFamily())).family(), "IPAGothic");
    picture->SetCurrentX(600);
    picture->SetCurrentY(300);
    picture->Print("連接版");
    const int left = picture->PixelX(600), top = picture->PixelY(300);
    const int height = static_cast<int>(picture->TextHeight("連接版") / ui::kTwipsPerPixel);
    const int width = static_cast<int>(picture->TextWidth("連接版") / ui::kTwipsPerPixel);
    // 10 pt are 200 twips, or 13.3 pixels at 15 twips each. A full-width character takes 13, so
    // the three span pixels 40 to 78.
    EXPECT_EQ(width, 3 * 13) << "three full-width characters of 13 pixels at 10 pt";
    int lit = 0, outside = 0;
    const QImage& image = picture->Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0) continue;
            const bool inside = x >= left && x < left + width && y >= top && y < top + height;
            (inside ? lit : outside) += 1;
        }
    EXPECT_GT(lit, 40) << "the characters are drawn";
    EXPECT_EQ(outside, 0) << "nothing outside the text's box";
}

TEST(PictureBoxTest, PaintIsRaisedOnRefreshOnlyWithoutAutoRedraw)
{
    auto picture = NewPicture(1500, 1500);
    int paints = 0;
    picture->Paint = [&] {
        ++paints;
        picture->Circle(750, 750, 300, kYellow);
    };
    picture->PSet(15, 15, kRed);
    picture->Refresh();
    EXPECT_EQ(paints, 0) << "a kept image needs no Paint";
    EXPECT_EQ(picture->Point(15, 15), kRed);

    picture->SetAutoRedraw(false);
    // Refresh now drops the earlier drawing and its operations and has Paint draw anew: the red
    // point is gone and the circle is the one operation left.
    picture->Refresh();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(picture->Point(15, 15), kBlack) << "the repaint erased what Paint does not draw";
    EXPECT_EQ(picture->Point(750, 450), kYellow) << "Point reads what Paint drew";
    ASSERT_EQ(picture->Drawn().size(), 1u);
    EXPECT_EQ(picture->Drawn()[0].kind, ui::PictureOp::Kind::Circle);
}

TEST(PictureBoxTest, MouseEventsArriveInTheUserScale)
{
    auto picture = NewPicture(3000, 1500);  // 200 x 100 pixels
    // One unit is 10 pixels both ways, so the three points sent fall on whole pixels, (50, 25),
    // (100, 50) and (150, 75), and can be compared exactly on return.
    picture->Scale(0, 10, 20, 0);           // y upward
    struct Seen {
        int button, shift;
        double x, y;
    };
    std::vector<Seen> downs, moves, ups;
    picture->MouseDown = [&](int b, int s, double x, double y) { downs.push_back({b, s, x, y}); };
    picture->MouseMove = [&](int b, int s, double x, double y) { moves.push_back({b, s, x, y}); };
    picture->MouseUp = [&](int b, int s, double x, double y) { ups.push_back({b, s, x, y}); };
    SendMouse(*picture, MouseAction::Down, ui::kRightButton, ui::kShiftMask, 5, 7.5);
    SendMouse(*picture, MouseAction::Move, ui::kRightButton, 0, 10, 5);
    SendMouse(*picture, MouseAction::Up, ui::kRightButton, ui::kCtrlMask, 15, 2.5);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].button, ui::kRightButton);
    EXPECT_EQ(downs[0].shift, ui::kShiftMask);
    EXPECT_DOUBLE_EQ(downs[0].x, 5);
    EXPECT_DOUBLE_EQ(downs[0].y, 7.5);
    // A Qt move event carries no changed button, only the buttons held, so the widget must take
    // the code from those.
    EXPECT_EQ(moves[0].button, ui::kRightButton) << "the held button";
    EXPECT_DOUBLE_EQ(moves[0].x, 10);
    EXPECT_EQ(ups[0].shift, ui::kCtrlMask);
    EXPECT_DOUBLE_EQ(ups[0].y, 2.5);
}

TEST(PictureBoxTest, AbsurdArgumentsDrawNothingVisibleAndNeverCrash)
{
    auto picture = NewPicture(1500, 1500);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Refusing keeps the former scale; a width of zero would leave nothing to divide by when
    // pixels are worked out.
    picture->SetScaleWidth(0);
    EXPECT_EQ(picture->ScaleWidth(), 1500) << "a zero width is refused";
    picture->Scale(5, 5, 5, 10);
    EXPECT_EQ(picture->ScaleLeft(), 0) << "a zero-width Scale is refused";
    picture->SetFontSize(-3);
    picture->Line(nan, 0, 100, inf);
    picture->Line(-1e300, -1e300, 1e300, 1e300, kWhite, ui::LineForm::Box);
    picture->Circle(750, 750, 1e12, kWhite, -1.0, -7.0, nan);
    picture->Circle(750, 750, -300, kWhite);
    picture->PSet(inf, nan);
    picture->Print("");
    EXPECT_EQ(picture->Point(nan, 0), -1);
    EXPECT_EQ(picture->Point(-15, 0), -1);
    // Two lines, two circles, one point and one text: each call is recorded, even with NaN,
    // infinite or huge arguments, whereas the refused scales leave no entry.
    EXPECT_EQ(picture->Drawn().size(), 6u);
}

// The answers follow from the geometry of the operations: (780, 750) is 30 from the centre of a
// dot of radius 60, (900, 750) is 150 away, and (1000, 1100) lies between the box corners. x =
// 3000 is beyond the width of 1500, hence -1.
TEST(RecordingPictureBoxTest, PointAnswersFromTheRecordedFills)
{
    ui::RecordingPictureBox pic(1500, 1500);
    pic.SetBackColor(kBlack);
    pic.SetFillStyle(ui::FillStyle::Solid);
    pic.SetFillColor(kCyan);
    pic.Circle(750, 750, 60, kCyan);
    pic.PSet(30, 30, kRed);
    pic.Line(900, 900, 1200, 1200, kYellow, ui::LineForm::FilledBox);
    EXPECT_EQ(pic.Point(780, 750), kCyan) << "inside the dot";
    EXPECT_EQ(pic.Point(900, 750), kBlack) << "beside the dot";
    EXPECT_EQ(pic.Point(30, 30), kRed);
    EXPECT_EQ(pic.Point(1000, 1100), kYellow);
    EXPECT_EQ(pic.Point(3000, 0), -1);
}

}  // namespace picture_box_test
