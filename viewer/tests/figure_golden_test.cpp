// Report figures as the viewer draws them, kept as pictures: a
// load-displacement curve with its elastic-limit mark, a pile's moment and
// displacement diagram, and the frame model. The figure files are the report
// writer's own golden files of the samples (report/tests/golden), so a change
// to how the report writer places a label shows here as a changed picture.
//
// After a reviewed change of the report writer's figures or of the samples:
//   UPDATE_GOLDEN=1 ctest --test-dir build -R report_test   (the figure files)
//   UPDATE_GOLDEN=1 ctest --test-dir build -R viewer_test   (these pictures)
#include "viewer/layout.h"
#include "viewer/render.h"

#include "platform/ui/tests/gui_test_support.h"
#include "testsupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace palinor {
namespace figure_golden_test {

namespace fs = std::filesystem;

constexpr int kImageWidth = 410;  // pixels: a page at low resolution
// A pixel counts as changed when a colour channel moves by more than this.
constexpr int kChannelTolerance = 64;
// Changed pixels allowed: a few, for font rasterisation; a label moved by a
// character's width changes hundreds.
constexpr int kChangedPixelsAllowed = 40;

struct FigureCase {
    const char* figure;  // the report writer's golden figure file
    const char* name;    // the name the chapter places it by
    const char* png;
    const char* why;
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.png; }

fs::path ReportGolden(const std::string& name)
{
    return TestSourceDir() / ".." / ".." / "report" / "tests" / "golden" / name;
}

int ChangedPixels(const QImage& a, const QImage& b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance)
                ++changed;
        }
    return changed;
}

class FigureGoldenTest : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureGoldenTest, LooksAsBefore)
{
    GuiApp();
    const FigureCase& c = GetParam();
    testsupport::TempDir dir;
    fs::copy_file(ReportGolden(c.figure), dir.path() / c.name);
    testsupport::WriteBytes(dir.path() / "QSB_09TEST.PDT",
                            std::string("figure\r\n  26  12  14   9  30   0        figure\r\n$1                  ") +
                                c.name + "\r\n");
    Warnings warnings;
    const std::vector<Page> pages = LoadReport(dir.path(), warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_EQ(pages.size(), 1u) << c.why;
    const QImage image = PageImage(pages.front(), kImageWidth).convertToFormat(QImage::Format_RGB32);

    const QString golden = QString::fromStdString(Golden(c.png).string());
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(image.save(golden));
        return;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(image.size(), expected.size());
    const int changed = ChangedPixels(image, expected);
    if (changed > kChangedPixelsAllowed) {
        image.save(golden + ".actual.png");
        FAIL() << c.why << ": " << changed << " pixels differ; see " << golden.toStdString() << ".actual.png";
    }
}
INSTANTIATE_TEST_SUITE_P(
    Report, FigureGoldenTest,
    testing::Values(FigureCase{"ZM_HSG0_sample_pc.PZK",
                               "ZM_HSG0.PZK",
                               "figure_load_displacement.png",
                               "the elastic-limit mark inside the frame, clear of the displacement labels"},
                    FigureCase{"ZM_P11021_sample_rc.PZK",
                               "ZM_P11021.PZK",
                               "figure_pile_diagram.png",
                               "the zero line clear of the head's 0.00 and of the length labels"},
                    FigureCase{"ZM_FRM_sample_pc.PZK",
                               "ZM_FRM.PZK",
                               "figure_frame_model.png",
                               "the node numbers at the pile heads apart"}),
    [](const testing::TestParamInfo<FigureCase>& row) {
        std::string name = row.param.png;
        return name.substr(0, name.find('.'));
    });

}  // namespace figure_golden_test
}  // namespace palinor
