// The cap-beam figure of a hollow-girder deck (ZM_PCU) as the viewer draws
// it, written from the summary's values alone: the elevation stands over the
// piles under one cap beam, whichever way the beams run, the section stands
// beside it, and no dimension text is crossed by a line or touches another.
//
// With QSB_SCREENSHOT_DIR set, each row's figure is saved there as PNG.
#include "report/pc_figures.h"
#include "report/report_data.h"
#include "viewer/layout.h"
#include "viewer/render.h"
#include "viewer/tests/page_rules.h"

#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace palinor {
namespace cap_beam_figure_test {

using namespace page_rules;

struct CapBeamCase {
    const char* name;
    int beamDir;        // 0 beams across the face line, 1 along it
    double beamLength;  // the deck's width (across) or length (along), m
    int layoutA, layoutB;
    std::array<double, 7> dims;  // a..g, m
    int piles;                   // under one cap beam
    const char* why;
};
void PrintTo(const CapBeamCase& c, std::ostream* os) { *os << c.name; }

/// The figure's lines as drawn, in order.
std::vector<LineShape> Lines(const Figure& figure)
{
    std::vector<LineShape> lines;
    for (const Shape& shape : FigureShapes(figure))
        if (const auto* line = std::get_if<LineShape>(&shape)) lines.push_back(*line);
    return lines;
}

/// The first closed outline among `lines` from `first` on: the lines up to
/// the one that ends where the first began.
std::vector<LineShape> Outline(const std::vector<LineShape>& lines, std::size_t first)
{
    std::vector<LineShape> outline;
    for (std::size_t k = first; k < lines.size(); ++k) {
        outline.push_back(lines[k]);
        if (lines[k].x2 == lines[first].x1 && lines[k].y2 == lines[first].y1) break;
    }
    return outline;
}

/// Two piles under a 2 m beam.
const CapBeamCase kCrowded{"crowded", 0, 2.0, 2, 3, {0.3, 0.3, 0.2, 1.0, 0.0, 1.2, 0.4}, 2, "crowded"};

class CapBeamFigureTest : public testing::TestWithParam<CapBeamCase> {
protected:
    fs::path WriteFigure()
    {
        const CapBeamCase& c = GetParam();
        drosset::CReportData job(dir_.path());
        job.Basic.PierType = PierKind::Pc;
        job.Basic.DeckWidth = c.beamDir == 0 ? c.beamLength : 79.5;
        job.Basic.DeckLength = c.beamDir == 0 ? 79.5 : c.beamLength;
        job.Basic.KuiLayoutA = c.layoutA;
        job.Basic.KuiLayoutB = c.layoutB;
        job.PcDeck = std::make_unique<drosset::CPcDeckData>();
        job.PcDeck->BeamDir = c.beamDir;
        job.PcDeck->CapBeamDim = c.dims;
        job.PcDeck->HoroDim = {1000, 100, 200, 700, 100, 200, 50, 500, 150, 150};
        left_ = WritePcFigures(job);
        return dir_.path() / "ZM_PCU.PZK";
    }

    std::vector<drosset::LabelWithoutPlace> left_;  // as the writer reports them

private:
    testsupport::TempDir dir_;
};

// One pile head under the beam per deep part of the soffit (the two ends and
// each inner one), the beam as long as the deck across it, and the section
// wholly right of it.
TEST_P(CapBeamFigureTest, ElevationOverThePilesUnderOneBeam)
{
    GuiApp();
    const CapBeamCase& c = GetParam();
    Warnings warnings;
    const auto figure = ReadFigure(WriteFigure(), warnings);
    ASSERT_TRUE(figure);
    const std::vector<LineShape> lines = Lines(*figure);
    const std::vector<LineShape> elevation = Outline(lines, 0);
    const std::vector<LineShape> section = Outline(lines, elevation.size());
    ASSERT_FALSE(section.empty());
    double soffit = 0, left = 1e9, right = -1e9, sectionLeft = 1e9;
    for (const LineShape& l : elevation) {
        soffit = std::max({soffit, l.y1, l.y2});  // page y grows down
        left = std::min({left, l.x1, l.x2});
        right = std::max({right, l.x1, l.x2});
    }
    for (const LineShape& l : section) sectionLeft = std::min({sectionLeft, l.x1, l.x2});
    const auto deepParts = std::count_if(elevation.begin(), elevation.end(), [&](const LineShape& l) {
        return l.y1 == soffit && l.y2 == soffit && l.x1 != l.x2;
    });
    EXPECT_EQ(deepParts, c.piles) << c.why;
    // The section's left side stands 2.0 - 0.3 m past the beam's end.
    EXPECT_NEAR((sectionLeft - left) / (right - left), (c.beamLength + 1.7) / c.beamLength, 0.002) << c.why;
    EXPECT_GT(sectionLeft, right) << c.why;
}

// Every dimension text off the lines, apart from the others, inside the figure.
TEST_P(CapBeamFigureTest, TextsClearOfLinesAndOneAnother)
{
    GuiApp();
    const fs::path file = WriteFigure();
    for (const std::string& fault : LabelFaults(file)) ADD_FAILURE() << fault << " (" << GetParam().why << ")";
    for (const std::string& fault : FrameFaults(file)) ADD_FAILURE() << fault << " (" << GetParam().why << ")";
    if (const char* shots = testsupport::ScreenshotDir()) {
        Warnings warnings;
        const auto figure = ReadFigure(file, warnings);
        ASSERT_TRUE(figure);
        Page page;
        page.shapes = FigureShapes(*figure);
        EXPECT_TRUE(PageImage(page, 1640).save(QString::fromLocal8Bit(shots) + "/ZM_PCU_" + GetParam().name + ".png"));
    }
}

// Every dimension due is written clear of the lines and the other texts,
// near its dimension or on a leader from it, and the writer leaves none.
TEST_P(CapBeamFigureTest, EveryLabelWrittenClear)
{
    GuiApp();
    const fs::path file = WriteFigure();
    for (const drosset::LabelWithoutPlace& label : left_) ADD_FAILURE() << "left without a place: " << label.text;
    const std::array<double, 7>& dims = GetParam().dims;
    const LabelCount count = CapBeamLabelCount(file, std::vector<double>(dims.begin(), dims.end()));
    EXPECT_EQ(count.due, dims[4] > 0 ? 10 : 9);
    EXPECT_EQ(count.placed, count.due);
    for (const std::string& fault : count.faults) ADD_FAILURE() << fault;
}

// A text that has no room near its dimension (a short beam drawn large: the
// upstand's value would stand over the sheet's top) stands on a leader from
// its own dimension line, inside the sheet.
TEST(CapBeamCrowdedTest, TextsWithoutRoomNearStandOnLeaders)
{
    GuiApp();
    testsupport::TempDir dir;
    drosset::CReportData job(dir.path());
    job.Basic.PierType = PierKind::Pc;
    job.Basic.DeckWidth = kCrowded.beamLength;
    job.Basic.DeckLength = 79.5;
    job.Basic.KuiLayoutA = kCrowded.layoutA;
    job.Basic.KuiLayoutB = kCrowded.layoutB;
    job.PcDeck = std::make_unique<drosset::CPcDeckData>();
    job.PcDeck->BeamDir = kCrowded.beamDir;
    job.PcDeck->CapBeamDim = kCrowded.dims;
    job.PcDeck->HoroDim = {1000, 100, 200, 700, 100, 200, 50, 500, 150, 150};
    const std::vector<drosset::LabelWithoutPlace> left = WritePcFigures(job);
    for (const drosset::LabelWithoutPlace& label : left) ADD_FAILURE() << "left without a place: " << label.text;
    const fs::path file = dir.path() / "ZM_PCU.PZK";
    Warnings warnings;
    const auto figure = ReadFigure(file, warnings);
    ASSERT_TRUE(figure);
    const std::vector<LineShape> lines = Lines(*figure);
    const auto leaders = std::count_if(lines.begin(), lines.end(), [](const LineShape& l) { return l.width == 1; });
    EXPECT_GT(leaders, 0) << "no text set off on a leader";
    const LabelCount count = CapBeamLabelCount(file, std::vector<double>(kCrowded.dims.begin(), kCrowded.dims.end()));
    EXPECT_EQ(count.placed, count.due);
    for (const std::string& fault : count.faults) ADD_FAILURE() << fault;
    for (const std::string& fault : LabelFaults(file)) ADD_FAILURE() << fault;
    if (const char* shots = testsupport::ScreenshotDir()) {
        Page page;
        page.shapes = FigureShapes(*figure);
        EXPECT_TRUE(PageImage(page, 1640).save(QString::fromLocal8Bit(shots) + "/ZM_PCU_crowded.png"));
    }
}

// 2b + (n - 1)(2c + d) + (n - 2)e is the beam's length in each row.
INSTANTIATE_TEST_SUITE_P(
    Beams, CapBeamFigureTest,
    testing::Values(
        CapBeamCase{"across", 0, 17.0, 3, 11, {0.3, 1.5, 0.5, 5.0, 2.0, 1.5, 0.6}, 3, "the PC sample's beams"},
        CapBeamCase{"along",
                    1,
                    17.0,
                    11,
                    3,
                    {0.3, 1.5, 0.5, 5.0, 2.0, 1.5, 0.6},
                    3,
                    "eleven beams along the face line, three piles under each: the piles are the second count"},
        CapBeamCase{"long_beam",
                    0,
                    40.0,
                    3,
                    4,
                    {0.3, 1.5, 0.5, 16.5, 2.0, 1.2, 0.6},
                    3,
                    "a 40 m beam drawn small: the depth, the haunch and the end length are short on the page"},
        CapBeamCase{"many_piles",
                    1,
                    25.5,
                    4,
                    8,
                    {0.3, 1.0, 0.5, 1.5, 1.0, 1.2, 0.6},
                    8,
                    "eight piles along the beam: short parts side by side"}),
    [](const testing::TestParamInfo<CapBeamCase>& row) { return std::string(row.param.name); });

}  // namespace cap_beam_figure_test
}  // namespace palinor
