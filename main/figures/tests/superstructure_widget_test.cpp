// The superstructure figures on the picture widget (Qt, offscreen), at the
// sizes of their pictures. QSB_SCREENSHOT_DIR=<folder> keeps them as PNG.
#include "main/figures/cap_beam.h"
#include "main/figures/conventions.h"
#include "main/figures/curb.h"
#include "main/figures/horo_length.h"
#include "main/figures/jobuko_block.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace superstructure_widget_test {

// Counts exact matches of the three colour channels; the mask drops alpha, which qRgb sets to
// opaque. Pixels blended by smoothing do not match, so the callers ask for a minimum count and not
// an exact one.
int CountPixels(const QImage& image, ui::Color color)
{
    const QRgb want = qRgb(ui::RedOf(color), ui::GreenOf(color), ui::BlueOf(color));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
    return n;
}

TEST(CapBeamFigures, DrawnInsideThePictureInWhiteAndCyan)
{
    // Qt needs its application object before the first widget is constructed.
    GuiApp();
    ui::PictureBoxWidget pic;
    pic.SetSizeTwips(5000, 4000);
    pic.SetAutoRedraw(true);
    pic.SetBackColor(figures::kBlack);
    const char* dir = testsupport::ScreenshotDir();
    for (int figure = 0; figure < 2; ++figure) {
        if (figure == 0)
            figures::Draw_BeamLength(pic, -1);
        else
            figures::Draw_BeamSection(pic, -1);
        EXPECT_GT(CountPixels(pic.Image(), figures::kWhite), 300) << figure;
        EXPECT_GT(CountPixels(pic.Image(), figures::kCyan), 300) << figure;
        if (dir) pic.SavePng(QString("%1/cap_beam_%2.png").arg(dir).arg(figure));
    }
}

// One entry of the figure table: the picture's size in twips, the unit flag handed to
// Set_FigurePicture, and the colour that must show besides white. Some of the draw functions hold
// references to locals of the test, so an entry must not outlive them.
struct Figure {
    const char* name;
    int width, height;
    bool userUnit;
    std::function<void(ui::PictureBox&)> draw;
    ui::Color highlight;
};

TEST(SuperstructureFigures, DrawnInsideTheirPictures)
{
    GuiApp();
    figures::JijyuDiagramInputs jijyu;
    jijyu.rows = {{true, 2, 20}, {true, 6, 12}, {true, 9, 15}};
    jijyu.ScreenDeckWidth = 10;
    jijyu.ScreenDeckLength = 20;
    // Filled by Draw_JijyuDiagram while its figure is drawn in the loop, so the count checked at
    // the end depends on the block_self_weight entry having run.
    std::array<JijyuTable, 3> tables{};
    figures::HoroLengthInputs girder{10.5, 0.8, 0.8, 0.3, 0.3, "L2"};
    figures::CurbInputs curbs{{false, true}, {0.5, 0.5}, true};
    // In block_self_weight the block is drawn as an argument of Draw_JijyuDiagram, so it is
    // already on the picture, and its result ready, when the diagram is drawn over it.
    const std::vector<Figure> all = {
        {"block_pavement", 5000, 2625, false, [](auto& p) { figures::Draw_JobukoBlock(p, 24); }, figures::kCyan},
        {"block_self_weight",
         5000,
         2625,
         false,
         [&](auto& p) { figures::Draw_JijyuDiagram(p, figures::Draw_JobukoBlock(p, -1), jijyu, tables); },
         figures::kYellow},
        {"slab_weight",
         5000,
         2625,
         false,
         [](auto& p) {
             p.Cls();
             figures::Draw_ConnectSlab(p, 2, 2);
         },
         figures::kCyan},
        {"member_model", 5000, 2625, false, [](auto& p) { figures::Draw_BlockNonlinModel(p, 6); }, figures::kCyan},
        {"girder_length",
         10725,
         2475,
         true,
         [&](auto& p) {
             p.Cls();
             figures::Draw_HoroLength(p, girder, 5);
         },
         figures::kCyan},
        {"curb_sea", 5500, 5000, true, [&](auto& p) { figures::Draw_Curb(p, 2, 0, curbs); }, figures::kCyan},
        {"curb_land", 5500, 5000, true, [&](auto& p) { figures::Draw_Curb(p, 1, 1, curbs); }, figures::kCyan},
    };
    const char* dir = testsupport::ScreenshotDir();
    for (const Figure& f : all) {
        // A new picture for each figure, so that pixels left by an earlier one cannot help to meet
        // the thresholds.
        ui::PictureBoxWidget pic;
        pic.SetSizeTwips(f.width, f.height);
        figures::Set_FigurePicture(pic, f.width, f.height, f.userUnit);
        f.draw(pic);
        EXPECT_GT(CountPixels(pic.Image(), figures::kWhite), 300) << f.name;
        EXPECT_GT(CountPixels(pic.Image(), f.highlight), 100) << f.name;
        if (dir) pic.SavePng(QString("%1/%2.png").arg(dir, f.name));
    }
    // Three rows were given, and the second table must have counted all of them.
    EXPECT_EQ(tables[1].Count, 3);
}

}  // namespace superstructure_widget_test
