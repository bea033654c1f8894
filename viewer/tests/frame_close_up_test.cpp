// The frame-model figure of piers too large or too finely layered for one
// sheet, as the generator models them and the report writer draws them (no
// engine run: the figure needs none): the index of the close-ups lays its
// parts apart, every close-up stands under the figure's caption and holds
// enough of the frame to be read, and every number stands clear.
//
// With QSB_SCREENSHOT_DIR set, every sheet is saved there as PNG.
#include "engine/tests/sample_folder.h"
#include "main/model/tests/pier_family.h"
#include "report/frame_figure.h"
#include "report/report_data.h"
#include "viewer/layout.h"
#include "viewer/render.h"
#include "viewer/tests/kept_piers.h"
#include "viewer/tests/page_rules.h"

#include "platform/process.h"
#include "platform/ui/tests/gui_test_support.h"
#include "sanitizer_share.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace palinor {
namespace frame_close_up_test {

using namespace page_rules;

namespace fs = std::filesystem;

/// A figure of dashed boxes, each given as left, top, right, bottom.
fs::path DashedBoxFigure(const testsupport::TempDir& dir, const std::vector<std::array<int, 4>>& boxes)
{
    std::string text = "zm_frm.pzk\r\n46  64\r\n";
    for (const auto& [l, t, r, b] : boxes) {
        const int path[][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
        for (const auto& e : path)
            text += "L " + std::to_string(e[0]) + " " + std::to_string(e[1]) + " " + std::to_string(e[2]) + " " +
                    std::to_string(e[3]) + " 1 1\r\n";
    }
    const fs::path file = dir / "ZM_FRM.PZK";
    testsupport::WriteBytes(file, text);
    return file;
}

struct IndexCase {
    std::vector<std::array<int, 4>> boxes;
    std::size_t overlaps;
    const char* why;
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.why; }

class IndexRuleTest : public testing::TestWithParam<IndexCase> {};

// The rule's own reading of an index: boxes that share an edge lie apart,
// boxes that share more overlap.
TEST_P(IndexRuleTest, CountsOverlappingBoxes)
{
    testsupport::TempDir dir;
    EXPECT_EQ(IndexOverlaps(DashedBoxFigure(dir, GetParam().boxes)).size(), GetParam().overlaps) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(
    Table, IndexRuleTest,
    testing::Values(IndexCase{{{1000, 1000, 2000, 2000}, {2000, 1000, 3000, 2000}, {1000, 2000, 3000, 3000}},
                              0,
                              "a grid's neighbours share their edges"},
                    IndexCase{{{1000, 1000, 2000, 3000}, {1000, 2000, 2000, 2500}}, 1, "a box inside another"},
                    IndexCase{{{1000, 1000, 2000, 2000}, {1900, 1900, 2500, 2500}}, 1, "corners over each other"},
                    IndexCase{{{1000, 1000, 2000, 2000}, {1000, 1000, 2000, 2000}}, 1, "one box twice"}));

/// A pier of the family changed as an engineer may type it.
struct CloseUpPier {
    const char* name;
    uint32_t seed;
    bool keptFile;      // the pier as kept in fixtures/piers, not as the family draws it today
    double pileLength;  // m of every pile, 0 to keep the family's
    int thinLayers;     // the first layers under the seabed made `thin` m thick
    double thin;        // m
};
void PrintTo(const CloseUpPier& c, std::ostream* os) { *os << c.name; }

Project BuildPier(const CloseUpPier& c)
{
    Project p = c.keptFile ? KeptPierFile(c.seed) : FamilyPier(c.seed);
    for (auto& row : p.KuiTable)
        for (KuiRecord& k : row) {
            if (c.pileLength > 0) k.KuiDim.Length = c.pileLength;  // the log goes on: its last layer is deep
            KuiDosoRecord& s = k.KuiDoso;
            const int thin = std::min(c.thinLayers, s.DosoCount - 1);
            for (int q = 2; q <= thin; ++q) {
                const auto u = static_cast<std::size_t>(q);
                const double top = s.DosoTop[1] - c.thin * (q - 1);
                if (top > s.DosoTop[u + 1]) s.DosoTop[u] = top;
            }
        }
    return p;
}

/// The frame-model figure's sheets of pier `c`, in order.
std::vector<fs::path> FrameSheets(const testsupport::TempDir& dir, const CloseUpPier& c)
{
    Project prj = BuildPier(c);
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    if (testing::Test::HasFailure()) return {};
    const ProcessResult run = sample_folder::RunOnce(folder, "Tornquil.exe");  // it lists the frame
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    drosset::CReportData job(folder);
    job.ReadShgn();
    job.ReadDataList();
    return drosset::WriteFrameFigure(folder / "ZM_FRM.PZK", job.Frame, job.Basic);
}

/// The texts of a figure but its title.
std::vector<std::string> Numbers(const fs::path& file)
{
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    std::vector<std::string> texts;
    if (!figure) return texts;
    for (const Shape& shape : FigureShapes(*figure))
        if (const auto* run = std::get_if<TextRun>(&shape); run != nullptr && run->height < 100)
            texts.push_back(Text(*run));
    return texts;
}

// Fewer numbers than this on a close-up leave it bare lines.
constexpr std::size_t kFewestNumbers = 5;

class FrameCloseUpTest : public testing::TestWithParam<CloseUpPier> {};

// The index's parts lie apart, every number of every sheet stands clear of
// every other and of every line, and no close-up is near empty.
TEST_P(FrameCloseUpTest, IndexApartNumbersClearNoCloseUpNearEmpty)
{
    // The long-pile pier's engine run alone takes about 18 s; the sanitizers
    // see the same close-up code on the short one.
    if (testsupport::kSanitizerBuild && GetParam().pileLength > 0) GTEST_SKIP() << "long piles: normal build only";
    GuiApp();
    testsupport::TempDir dir;
    const std::vector<fs::path> sheets = FrameSheets(dir, GetParam());
    ASSERT_FALSE(HasFailure());
    if (const char* shots = testsupport::ScreenshotDir()) {
        Warnings warnings;
        for (const fs::path& file : sheets)
            if (const auto figure = ReadFigure(file, warnings)) {
                fs::copy_file(file,
                              fs::path(shots) /
                                  ("close_up_" + std::string(GetParam().name) + "_" + file.filename().string()),
                              fs::copy_options::overwrite_existing);
                Page page;
                page.shapes = FigureShapes(*figure);
                EXPECT_TRUE(PageImage(page, 1640)
                                .save(QString::fromLocal8Bit(shots) + "/close_up_" + GetParam().name + "_" +
                                      QString::fromStdString(file.stem().string()) + ".png"));
            }
    }
    ASSERT_GT(sheets.size(), 1u) << "the pier needs close-ups";
    for (const std::string& fault : IndexOverlaps(sheets[0])) ADD_FAILURE() << fault;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        for (const std::string& fault : LabelFaults(sheets[k])) ADD_FAILURE() << fault;
        for (const std::string& fault : FrameFaults(sheets[k])) ADD_FAILURE() << fault;
        if (k > 0) {
            EXPECT_GE(Numbers(sheets[k]).size(), kFewestNumbers) << sheets[k].filename();
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Piers, FrameCloseUpTest,
                         testing::Values(CloseUpPier{"battered_20x11_103m", 482, true, 103.0, 0, 0},
                                         CloseUpPier{"layers_of_0_2m", 171, false, 0, 12, 0.2}),
                         [](const testing::TestParamInfo<CloseUpPier>& row) { return std::string(row.param.name); });

}  // namespace frame_close_up_test
}  // namespace palinor
