// The cap-beam figures on the picture widget (Qt, offscreen), at the size of Pic_bm2(2).
// FIGURES_PNG_DIR=<folder> keeps the pictures as PNG for looking at.
#include "main/figures/cap_beam.h"
#include "main/figures/conventions.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tests/gui_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Counts exact matches of the colour, so a pixel blended at a line's edge is left out. The masks
// drop the alpha byte, which qRgb sets to 255.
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
    // Null when the variable is unset; then no PNG is written.
    const char* dir = std::getenv("FIGURES_PNG_DIR");
    // One widget serves both figures, so the section figure has to clear the length figure for its
    // pixel counts to be its own.
    for (int figure = 0; figure < 2; ++figure) {
        if (figure == 0) figures::Draw_BeamLength(pic, -1);
        else figures::Draw_BeamSection(pic, -1);
        EXPECT_GT(CountPixels(pic.Image(), figures::kWhite), 300) << figure;
        EXPECT_GT(CountPixels(pic.Image(), figures::kCyan), 300) << figure;
        if (dir) pic.SavePng(QString("%1/cap_beam_%2.png").arg(dir).arg(figure));
    }
}

}  // namespace
