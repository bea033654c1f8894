/*
 * Checks the arithmetic of the model view's window with numbers that can be followed by hand: the
 * extent of a model, its fit to the picture, conversion between metres and pixels, zoom and pan.
 * The tests set the window fields directly rather than run one step after another, so a failure
 * points to one function. World y grows upwards and picture y downwards, which is why YMax belongs
 * to pixel row 0. Operations on a view without a positive scale must report false and change
 * nothing.
 */
#include "main/modelview/view_window.h"

#include <gtest/gtest.h>

namespace view_window_test {

/// A section with one member of the given type between two nodes.
DanModel OneMember(double x1, double y1, double x2, double y2, int16_t type = kDanDeck)
{
    DanModel m;
    m.NodeX = {x1, x2};
    m.NodeY = {y1, y2};
    m.Members = {{0, type, 0, 1}};
    return m;
}

struct ExtentCase {
    DanModel model;
    double xmin, xmax, ymin, ymax;
    const char* why;
};
// Makes GoogleTest print the reason of a case instead of the bytes of its model.
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.why; }

class Extent : public testing::TestWithParam<ExtentCase> {};

// Exact to a few units in the last place, so the expected values must be formed from the same
// operations as the margin, as the 999.9 case does.
TEST_P(Extent, HoldsTheModelWithAMargin)
{
    const ExtentCase& c = GetParam();
    ModelViewWindow v;
    Calc_ModelExtent(c.model, 0, v);
    EXPECT_DOUBLE_EQ(v.XMin, c.xmin) << c.why;
    EXPECT_DOUBLE_EQ(v.XMax, c.xmax) << c.why;
    EXPECT_DOUBLE_EQ(v.YMin, c.ymin) << c.why;
    EXPECT_DOUBLE_EQ(v.YMax, c.ymax) << c.why;
}

// Node 2 at (-50, -50) is reached only through the mark. If marks counted, or if the nodes were
// read directly instead of through members, the minimum would be near -50.
DanModel TwoMembers()
{
    DanModel m = OneMember(0, 0, 8, 30, kDanPileSeabed);
    m.NodeX.push_back(-50);
    m.NodeY.push_back(-50);
    m.Members.push_back({0, kDanSectMark, 0, 2});
    return m;
}

// Spans below 10 m get 1 m on each side, others 10 %, and both rules give 1 m at exactly 10 m. In
// the last case the point is not below the start value 999.9, so the minimum becomes 0; the span
// of 999.9 then gives a margin of 99.99.
INSTANTIATE_TEST_SUITE_P(
    Models, Extent,
    testing::Values(ExtentCase{DanModel{}, -1, 11, -1, 11, "no member: 0..10 each way, then 1 m"},
                    ExtentCase{
                        OneMember(0, 0, 1, 1, kDanSectMark), -1, 11, -1, 11, "section-change marks do not count"},
                    ExtentCase{OneMember(0, 0, 8, 30), -1, 9, -3, 33, "8 m: 1 m margin; 30 m: 3 m"},
                    ExtentCase{OneMember(0, 0, 10, 10), -1, 11, -1, 11, "exactly 10 m: 10 % = 1 m"},
                    ExtentCase{TwoMembers(), -1, 9, -3, 33, "seabed members count, marks do not"},
                    ExtentCase{OneMember(999.9, 999.9, 999.9, 999.9),
                               0 - 0.1 * 999.9,
                               999.9 + 0.1 * 999.9,
                               0 - 0.1 * 999.9,
                               999.9 + 0.1 * 999.9,
                               "a minimum left at its start value 999.9 becomes 0 (exact comparison)"}));

// 12 m on 480 x 240 pixels allow 40 and 20 pixels per metre. The smaller is used so that both axes
// fit, and x grows to 480 / 20 = 24 m about its centre 5, which is -7 to 17.
TEST(Fit, ScaleIsTheSmallerAndTheOtherAxisGrows)
{
    ModelViewWindow v;
    v.PicScaleWidth = 480;
    v.PicScaleHeight = 240;
    v.XMin = v.YMin = -1;
    v.XMax = v.YMax = 11;
    Fit_ModelView(v);
    EXPECT_DOUBLE_EQ(v.Scale, 20);
    EXPECT_DOUBLE_EQ(v.XMin, -7);
    EXPECT_DOUBLE_EQ(v.XMax, 17);
    EXPECT_DOUBLE_EQ(v.YMin, -1);
    EXPECT_DOUBLE_EQ(v.YMax, 11);

    v.PicScaleWidth = 240;
    // Only x is reset, since the first fit left y at -1 to 11.
    v.XMin = -1;
    v.XMax = 11;
    Fit_ModelView(v);
    EXPECT_DOUBLE_EQ(v.Scale, 20) << "equal scales";
    EXPECT_DOUBLE_EQ(v.XMin, -1);
    EXPECT_DOUBLE_EQ(v.XMax, 11);
}

// A width or height that is not positive, or a window without height, would give a zero, negative
// or infinite scale. The fit leaves the old values instead.
TEST(Fit, NoPictureOrNoWindowLeavesTheStateUnchanged)
{
    for (auto [w, h] : {std::pair{0, 240}, {480, 0}, {-5, 240}}) {
        ModelViewWindow v;
        v.PicScaleWidth = static_cast<int16_t>(w);
        v.PicScaleHeight = static_cast<int16_t>(h);
        v.XMin = v.YMin = -1;
        v.XMax = v.YMax = 11;
        v.Scale = 3;
        Fit_ModelView(v);
        EXPECT_EQ(v.Scale, 3) << w << "x" << h;
        EXPECT_EQ(v.XMin, -1) << w << "x" << h;
        EXPECT_EQ(v.XMax, 11) << w << "x" << h;
    }
    ModelViewWindow flat;
    flat.PicScaleWidth = flat.PicScaleHeight = 100;
    flat.XMax = 10;  // y span 0
    Fit_ModelView(flat);
    EXPECT_EQ(flat.Scale, 0);
}

/// The window -7..17 x -1..11 at 20 pixels per metre on a 480 x 240 picture.
ModelViewWindow Fitted()
{
    ModelViewWindow v;
    v.PicScaleWidth = 480;
    v.PicScaleHeight = 240;
    v.XMin = -7;
    v.XMax = 17;
    v.YMin = -1;
    v.YMax = 11;
    v.Scale = 20;
    return v;
}

// -7.01 is 0.2 pixels left of the picture. Rounding towards zero would put it into column 0
// together with points that are inside.
TEST(Convert, WorldToPictureRoundsDown)
{
    const ModelViewWindow v = Fitted();
    int px, py;
    Convert_WorldToScreen(v, -7, 11, px, py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    Convert_WorldToScreen(v, -6.99, 10.99, px, py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    Convert_WorldToScreen(v, -7.01, 11.01, px, py);
    EXPECT_EQ(px, -1) << "down, not towards zero";
    EXPECT_EQ(py, -1);
    double wx, wy;
    // 140 / 20 - 7 = 0 and 11 - 100 / 20 = 6.
    ASSERT_TRUE(Convert_ScreenToWorld(v, 140, 100, wx, wy));
    EXPECT_DOUBLE_EQ(wx, 0);
    EXPECT_DOUBLE_EQ(wy, 6);
}

// The output variables start with recognisable values so that a write on failure shows.
TEST(Convert, NoScaleLeavesTheOutputs)
{
    ModelViewWindow v;
    double wx = 1.5, wy = 2.5;
    EXPECT_FALSE(Convert_ScreenToWorld(v, 10, 10, wx, wy));
    EXPECT_EQ(wx, 1.5);
    EXPECT_EQ(wy, 2.5);
    v.Scale = -1;
    EXPECT_FALSE(Pan_ModelView(v, PanDirection::Right));
    EXPECT_EQ(v.XMin, 0);
    int px, py;
    // A far negative world y lies far below the picture, and as rows grow downwards it ends at the
    // positive limit.
    Convert_WorldToScreen(Fitted(), 1e12, -1e12, px, py);
    EXPECT_EQ(px, 32767) << "clamped, never undefined";
    EXPECT_EQ(py, 32767);
}

TEST(Zoom, InTakesTheBandWithAMargin)
{
    // A square picture and a square band: the fit keeps the window, so the
    // window before the fit shows.
    ModelViewWindow v;
    v.PicScaleWidth = v.PicScaleHeight = 200;
    v.XMin = 0;
    v.XMax = 10;
    v.YMin = 0;
    v.YMax = 10;
    v.Scale = 20;
    // World (2, 1) is pixel (40, 180), (5, 4) is (100, 120).
    for (auto [x1, y1, x2, y2] : {std::tuple{40, 180, 100, 120}, {100, 120, 40, 180}}) {
        ModelViewWindow z = v;
        EXPECT_TRUE(ZoomIn_ModelView(z, x1, y1, x2, y2));
        EXPECT_NEAR(z.XMin, 1.9, 1e-12);
        EXPECT_NEAR(z.XMax, 5.1, 1e-12);
        EXPECT_NEAR(z.YMin, 0.9, 1e-12);
        EXPECT_NEAR(z.YMax, 4.1, 1e-12);
        EXPECT_NEAR(z.Scale, 200 / 3.2, 1e-9);
    }
    ModelViewWindow wide = v;
    wide.Scale = 5;  // 40 m across the picture
    wide.XMax = wide.YMax = 40;
    EXPECT_TRUE(ZoomIn_ModelView(wide, 0, 100, 100, 0));  // 20 x 20 m
    EXPECT_NEAR(wide.XMin, -0.2, 1e-12) << "1 % of a 20 m band";
    EXPECT_NEAR(wide.XMax, 20.2, 1e-12);
}

// True asks for a repaint, not for a changed view: the drawn band has to disappear even when it is
// too narrow to zoom to.
TEST(Zoom, InIgnoresANarrowBandButRepaints)
{
    ModelViewWindow v = Fitted();
    const ModelViewWindow before = v;
    // 0.29 m high at 20 pixels per metre is 5.8 pixels: 5 pixels = 0.25 m.
    EXPECT_TRUE(ZoomIn_ModelView(v, 10, 10, 200, 15)) << "repaint removes the band";
    EXPECT_EQ(v.XMin, before.XMin);
    EXPECT_EQ(v.YMax, before.YMax);
    EXPECT_EQ(v.Scale, before.Scale);
    ModelViewWindow none;
    EXPECT_FALSE(ZoomIn_ModelView(none, 0, 0, 100, 100)) << "no scale yet: nothing at all";
    EXPECT_FALSE(ZoomOut_ModelView(none, 0, 0, 100, 100));
}

// The old view must afterwards fill the band. A band of 10 m in a view of 20 m gives the ratio
// 0.5, so the window doubles and the scale halves.
TEST(Zoom, OutShrinksTheViewIntoTheBand)
{
    ModelViewWindow v;
    v.PicScaleWidth = 200;
    v.PicScaleHeight = 100;
    v.XMin = 0;
    v.XMax = 20;
    v.YMin = 0;
    v.YMax = 10;
    v.Scale = 10;
    ModelViewWindow centred = v;  // band 10 x 5 centred: pixels (50, 25)-(150, 75)
    EXPECT_TRUE(ZoomOut_ModelView(centred, 50, 25, 150, 75));
    EXPECT_DOUBLE_EQ(centred.XMin, -10);
    EXPECT_DOUBLE_EQ(centred.XMax, 30);
    EXPECT_DOUBLE_EQ(centred.YMin, -5);
    EXPECT_DOUBLE_EQ(centred.YMax, 15);
    EXPECT_DOUBLE_EQ(centred.Scale, 5);
    // The band's centre is 5 m left of the view's, so the old view must land left: the new right
    // edge is 10 + (20 - 5) / 0.5 = 40, the left edge 10 - 5 / 0.5 = 0.
    ModelViewWindow off = v;  // the same band centred at world (5, 2.5): pixels (0, 50)-(100, 100)
    EXPECT_TRUE(ZoomOut_ModelView(off, 0, 50, 100, 100));
    EXPECT_DOUBLE_EQ(off.XMin, 0);
    EXPECT_DOUBLE_EQ(off.XMax, 40);
    EXPECT_DOUBLE_EQ(off.YMin, 0);
    EXPECT_DOUBLE_EQ(off.YMax, 20);
    ModelViewWindow tiny = v;
    EXPECT_FALSE(ZoomOut_ModelView(tiny, 50, 50, 50, 80)) << "a band without width: no repaint";
    EXPECT_EQ(tiny.XMax, 20);
}

// The step is fixed in pixels, so its length in metres depends on the scale: 0.5 m at 20 pixels
// per metre, 2 m at 5. The scale itself must stay.
TEST(Pan, TenPictureUnitsEachWay)
{
    struct PanCase {
        PanDirection dir;
        double dx, dy;
    };
    for (double scale : {20.0, 5.0})
        for (PanCase c : {PanCase{PanDirection::Down, 0, -1},
                          {PanDirection::Up, 0, 1},
                          {PanDirection::Right, 1, 0},
                          {PanDirection::Left, -1, 0}}) {
            ModelViewWindow v = Fitted();
            // Does not match the window any more, which is harmless here because panning reads
            // only the scale.
            v.Scale = scale;
            EXPECT_TRUE(Pan_ModelView(v, c.dir));
            const double d = 10 / scale;
            EXPECT_DOUBLE_EQ(v.XMin, -7 + c.dx * d) << static_cast<int>(c.dir);
            EXPECT_DOUBLE_EQ(v.XMax, 17 + c.dx * d) << static_cast<int>(c.dir);
            EXPECT_DOUBLE_EQ(v.YMin, -1 + c.dy * d) << static_cast<int>(c.dir);
            EXPECT_DOUBLE_EQ(v.YMax, 11 + c.dy * d) << static_cast<int>(c.dir);
            EXPECT_EQ(v.Scale, scale);
        }
}

// Moving the window to the right moves the picture to the left. The point (-2, 8) and the step of
// 0.5 m are exact in binary, so rounding down cannot turn 90 into 89.
TEST(Pan, AnchorKeepsItsWorldPoint)
{
    ModelViewWindow v = Fitted();
    double kx, ky;
    ASSERT_TRUE(Convert_ScreenToWorld(v, 100, 60, kx, ky));
    Pan_ModelView(v, PanDirection::Right);
    int px, py;
    Convert_WorldToScreen(v, kx, ky, px, py);
    EXPECT_EQ(px, 90) << "10 units further left";
    EXPECT_EQ(py, 60);
}

}  // namespace view_window_test
