// The hollow-girder section figure of shipped catalogue sections on the
// picture widget, at the size and user unit of Pic_bm2(3).
// QSB_SCREENSHOT_DIR=<folder> keeps the pictures as PNG.
#include "main/figures/horo_section.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace horo_section_widget_test {

struct Shot {
    const char* file;
    int16_t edition;
    int16_t count;
    int section;
    const char* why;
};
void PrintTo(const Shot& c, std::ostream* os) { *os << c.why; }

int CountPixels(const QImage& image, QRgb colour, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

class HoroSectionShots : public testing::TestWithParam<Shot> {};

TEST_P(HoroSectionShots, DrawsInsideThePicture)
{
    GuiApp();
    const Shot& s = GetParam();
    const std::string path = (testsupport::BuildProgramFolder() / s.file).string();
    if (s.edition == 0)
        Read_HoroData3(path, s.count);
    else
        Read_HoroData4(path, s.count);
    ui::PictureBoxWidget pic;
    pic.SetSizeTwips(figures::kHoroPictureWidthTwips, figures::kHoroPictureHeightTwips);
    figures::Set_HoroSectionPicture(pic);
    pic.Cls();
    figures::Draw_HoroSectionOfEdition(pic, s.edition, figures::HoroSectionOf(Catalogues().HoroCatalog(), s.section));

    const QImage& image = pic.Image();
    const int w = image.width();
    EXPECT_GT(CountPixels(image, qRgb(255, 255, 255), 0, w), 1000) << s.why << ": outline, strands, lines";
    EXPECT_GT(CountPixels(image, qRgb(0, 255, 255), 0, w), 300) << s.why << ": values";
    EXPECT_EQ(CountPixels(image, qRgb(0, 255, 255), 0, 2), 0) << s.why << ": nothing cut at the left edge";
    EXPECT_EQ(CountPixels(image, qRgb(0, 255, 255), w - 2, w), 0) << s.why << ": nor at the right";

    if (const char* dir = testsupport::ScreenshotDir()) {
        const QString name = QString("%1/horo_ed%2_%3.png").arg(dir).arg(s.edition).arg(s.section, 2, 10, QChar('0'));
        EXPECT_TRUE(pic.SavePng(name)) << name.toStdString();
    }
    Clear_Catalogues();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, HoroSectionShots,
    testing::Values(Shot{"HoroData.hro", 0, 16, 0, "smallest, centre strand"},
                    Shot{"HoroData.hro", 0, 16, 5, "strand columns, no centre strand"},
                    Shot{"HoroData.hro", 0, 16, 7, "two column strands a side, tallest"},
                    Shot{"HoroData.hro", 0, 16, 14, "wide, extra strands"},
                    Shot{"HoroData.hro2", 1, 28, 0, "pitch mode 0"}, Shot{"HoroData.hro2", 1, 28, 1, "pitch mode 1"},
                    Shot{"HoroData.hro2", 1, 28, 2, "pitch mode 2"},
                    Shot{"HoroData.hro2", 1, 28, 27, "every strand group"},
                    Shot{"HoroData.hro3", 2, 31, 13, "strand columns"}, Shot{"HoroData.hro3", 2, 31, 28, "900 deep"},
                    Shot{"HoroData.hro3", 2, 31, 30, "800 deep, wide"}),
    [](const auto& row) { return "ed" + std::to_string(row.param.edition) + "_" + std::to_string(row.param.section); });

}  // namespace horo_section_widget_test
