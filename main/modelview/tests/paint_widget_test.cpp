// The model view of the sample projects on the picture widget: fitted,
// zoomed and panned. QSB_SCREENSHOT_DIR=<folder> keeps the pictures as PNG.
#include "main/modelview/paint.h"

#include "main/model/tests/sample_projects.h"
#include "main/modelview/tests/modelview_projects.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace paint_widget_test {

constexpr int kWidthPx = 720, kHeightPx = 270, kLine = 12;  // the schematic screen's picture

struct Shot {
    const char* name;
    // A plain function pointer, so the project is built when the test runs; projects that need
    // arguments are wrapped below.
    Project (*project)();
    bool perpendicular;
    int row;
};
void PrintTo(const Shot& c, std::ostream* os) { *os << c.name; }

/// Counts the pixels of a colour.
int CountPixels(const QImage& image, ui::Color color)
{
    // qRgb sets the alpha byte to 255, so both sides are masked to their colour bytes before they
    // are compared.
    const QRgb want = qRgb(ui::RedOf(color), ui::GreenOf(color), ui::BlueOf(color));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
    return n;
}

class SampleViews : public testing::TestWithParam<Shot> {};

TEST_P(SampleViews, FittedZoomedAndPanned)
{
    // Qt needs its application object before a widget is created, so this call comes first.
    GuiApp();
    const Shot& s = GetParam();
    const Project prj = s.project();
    ui::PictureBoxWidget pic;
    pic.SetSizeTwips(kWidthPx * ui::kTwipsPerPixel, kHeightPx * ui::kTwipsPerPixel);
    pic.Scale(0, 0, kWidthPx, kHeightPx);
    pic.SetBackColor(ui::Rgb(0, 0, 0));
    const DanModel model = Build_DanModel(prj, s.perpendicular, s.row);
    ASSERT_GT(model.MemberCount(), 0);
    ModelViewWindow view;
    view.PicScaleWidth = kWidthPx;
    view.PicScaleHeight = kHeightPx;
    Calc_ModelExtent(model, 0, view);
    Fit_ModelView(view);

    const char* dir = testsupport::ScreenshotDir();
    // The view is captured by reference, so each call paints its current state. Clearing first
    // makes the counted pixels belong to this stage alone.
    auto paint = [&](const char* stage) {
        pic.Cls();
        Paint_ModelView(pic, prj, model, view, s.perpendicular, kLine);
        EXPECT_GT(CountPixels(pic.Image(), ui::QBColor(15)), 500) << stage << ": outlines and levels";
        if (std::string(stage) == "fitted") {  // the zoomed view shows the deck only
            EXPECT_GT(CountPixels(pic.Image(), ui::QBColor(10)), 20) << stage << ": soil texts";
        }
        // The names join case and stage, for example rc_perp_fitted.png.
        if (dir) pic.SavePng(QString("%1/%2_%3.png").arg(dir, s.name, stage));
    };
    paint("fitted");
    int x1, y1, x2, y2;  // a band round the deck and the pile heads
    // The band reaches from 1 m above the deck top to 8 m below its underside, converted with the
    // fitted view that the zoom then replaces.
    Convert_WorldToScreen(view, model.NodeX[0] - 1, prj.DeckTopLevel + 1, x1, y1);
    Convert_WorldToScreen(view, model.NodeX[0] + 12, prj.DeckBottomLevel - 8, x2, y2);
    // A refused zoom ends the test here, as the later stages would otherwise repeat the fitted
    // view.
    ASSERT_TRUE(ZoomIn_ModelView(view, x1, y1, x2, y2));
    paint("zoomed");
    // After ten steps right and five down, the view must still show more than 500 white pixels.
    for (int k = 0; k < 10; ++k) Pan_ModelView(view, PanDirection::Right);
    for (int k = 0; k < 5; ++k) Pan_ModelView(view, PanDirection::Down);
    paint("panned");
}

// Twenty piles 2 m apart make a deck of 2 + 2 * 19 = 40 m.
Project CrowdedRc() { return Crowded(SampleRcProject(), 20, 2.0); }
Project CrowdedPc() { return Crowded(SamplePcProject(), 14, 2.6); }

// The generator names each test after its case, so the names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleViews,
    testing::Values(Shot{"rc_perp", SampleRcProject, true, 1}, Shot{"rc_para", SampleRcProject, false, 2},
                    Shot{"pc_perp", SamplePcProject, true, 2}, Shot{"pc_para", SamplePcProject, false, 2},
                    Shot{"crowded_rc_perp", CrowdedRc, true, 1}, Shot{"crowded_pc_para", CrowdedPc, false, 1}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace paint_widget_test
