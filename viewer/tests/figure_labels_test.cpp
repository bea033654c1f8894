// The labels of the report's computed figures as the viewer draws them,
// measured by the page font's own glyph outlines: no two labels overprint or
// touch, no line runs through a label, and labels keep clear of the sheet's
// frame. Over both samples' reports and a pier whose deck is divided finely.
//
// With QSB_SCREENSHOT_DIR set, every page of the three reports is saved there
// as PNG for a person to look at.
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "report/label_boxes.h"
#include "report/tests/sample_results.h"
#include "viewer/layout.h"
#include "viewer/render.h"
#include "viewer/tests/page_rules.h"

#include "platform/process.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace palinor {
namespace figure_labels_test {

using namespace page_rules;

namespace fs = std::filesystem;

/// The sample RC pier with its deck divided finely, as an engineer may type
/// it from a new project: a rigid end of 0.3 m and a zone of 0.6 m at every
/// pile head, and loads between.
Project FinelyDividedPier()
{
    Project p = SampleRcProject();
    p.JobName = "細分割桟橋";
    BlockModelRecord& b = p.Jobuko.BlockModel;
    for (int k = 1; k <= b.Count[0]; ++k) {
        b.RigidLen[0][k] = {0.30, 0.30};
        b.MemberLen[0][k] = {0.60, 0.60, 0.0};
    }
    ConcLoad& loads = p.Gaibu.Loads[1];
    const double at[] = {0.5, 3.6, 4.5, 5.6, 9.5, 10.5, 11.3, 14.8, 15.9, 16.8, 19.8};
    p.Gaibu.LoadCount[1] = 0;
    for (double x : at) {
        const int k = ++p.Gaibu.LoadCount[1];
        loads.X[static_cast<std::size_t>(k)] = x;
        loads.V[static_cast<std::size_t>(k)] = 60.0;
    }
    return p;
}

/// An RC pier unlike the sample: six pile columns 3.4 m apart across the
/// deck under a steep seabed of thin layers, so that the joint labels of the
/// study-condition figure stand close together among the soil boundaries;
/// the sample's deck load at x = 4.5 m now meets the end of pile 2's rigid
/// zone (pile at 4.9 m, zone 0.4 m).
Project ClosePilesPier()
{
    Project p = SampleRcProject();
    p.JobName = "杭間隔の狭い桟橋";
    constexpr int kRows = 3;
    constexpr int kColumns = 6;
    constexpr double kSpacing = 3.4;  // m
    constexpr double kFirst = 1.5;    // m from the sea side
    p.KuiCountPerp() = kColumns;
    p.KuiSpanPerp.assign(1, 0.0);
    for (int j = 0; j < kColumns; ++j) p.KuiSpanPerp.push_back(kFirst + j * kSpacing);
    p.KuiSpanPerp.push_back(20.0);
    p.DeckWidth = p.KuiSpanPerp.back();
    const KuiRecord pile = p.KuiTable[1][1];
    const KuiFskRecord corrosion = p.KuiTable[0][1].KuiFsk;
    Resize_KuiTable(p.KuiTable, kRows, kColumns);
    p.ExamPosPara.assign(1, {});
    for (int j = 1; j <= kColumns; ++j) p.ExamPosPara.push_back({static_cast<int16_t>(j), 0});
    p.ExamPosCount = {static_cast<int16_t>(kRows), static_cast<int16_t>(kColumns)};

    // Seabed -14 m in front rising to -5 m over 9 m.
    p.DesignDepth = {-14.0, -5.0};
    p.SlopePos = {3.0, 12.0};
    const auto seabedAt = [&p](double x) {
        const double t = std::clamp((x - p.SlopePos[0]) / (p.SlopePos[1] - p.SlopePos[0]), 0.0, 1.0);
        return p.DesignDepth[0] + t * (p.DesignDepth[1] - p.DesignDepth[0]);
    };
    for (int j = 1; j <= kColumns; ++j) {
        p.KuiTable[0][j].KuiFsk = corrosion;
        const double seabed = std::round(seabedAt(p.KuiSpanPerp[static_cast<std::size_t>(j)]) * 10) / 10;
        for (int i = 1; i <= kRows; ++i) {
            KuiRecord& k = p.KuiTable[i][j];
            k = pile;
            k.KuiDim.CatalogFlag = 0;
            // Clay layers a metre or two thick over the bearing sand, with a
            // boundary near the joints (12 m below the heads).
            KuiDosoRecord& s = k.KuiDoso;
            const double tops[] = {seabed, seabed - 1.2, -9.3, -10.1, -11.0, -22.0};
            s.DosoCount = 6;
            for (int q = 1; q <= 6; ++q) {
                const auto u = static_cast<std::size_t>(q);
                s.DosoTop[u] = std::min(tops[q - 1], q == 1 ? seabed : s.DosoTop[u - 1] - 0.5);
                s.UnitWeight[u] = q == 6 ? 10.0 : 6.0 + 0.5 * q;
                s.BearingLayer[u] = q == 6 ? 1 : 0;
                s.KhMethod[u] = q == 6 ? 2 : 4;
                s.NValue[u] = q == 6 ? 35.0 : 3.0 + q;
                s.Phi[u] = q == 6 ? 35.0 : 0.0;
                s.Cohesion[u] = q == 6 ? 0.0 : 25.0 + 5.0 * q;
                s.CohesionGrad[u] = q == 6 ? 0.0 : 1.0;
                s.CohesionBase[u] = q == 6 ? 0.0 : s.DosoTop[u];
            }
        }
    }
    BlockModelRecord& b = p.Jobuko.BlockModel;
    b.Count[0] = kColumns - 1;
    for (int k = 1; k <= b.Count[0]; ++k) {
        b.RigidLen[0][static_cast<std::size_t>(k)] = {0.40, 0.40};
        b.MemberLen[0][static_cast<std::size_t>(k)] = {1.00, 1.00, 0.0};
        b.MemberAttr[0][static_cast<std::size_t>(k)] = {1, 0, 1};
    }
    return p;
}

struct PierCase {
    const char* name;
    Project (*build)();
    bool pc = false;
};
void PrintTo(const PierCase& c, std::ostream* os) { *os << c.name; }

/// The report of a pier in a copied program folder, made once per test
/// program: its frame model, the engine's run and the results window's close,
/// then Drosset and Wessary. The job files are sample_report_test's, so the
/// samples' program runs are shared with it.
fs::path ReportFolder(const PierCase& pier)
{
    static std::map<std::string, std::pair<std::unique_ptr<testsupport::TempDir>, fs::path>> made;
    auto& [dir, folder] = made[pier.name];
    if (dir) return folder;
    dir = std::make_unique<testsupport::TempDir>();
    Project prj = pier.build();
    folder = sample_folder::WriteSampleFrame(dir->path(), prj);
    drosset::sample_results::RunAnalysisAndCloseResults(folder);
    testsupport::WriteBytes(folder / "CAL_DATA", std::string(pier.name) + "\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "26/12/13\r\n20:15:07\r\n");
    for (const char* program : {"Drosset.exe", "Wessary.exe"}) {
        const ProcessResult r = sample_folder::RunOnce(folder, program);
        EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
    }
    return folder;
}

/// The figure files of the report whose names start with one of `prefixes`.
std::vector<fs::path> Figures(const fs::path& folder, std::initializer_list<const char*> prefixes)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : prefixes)
            if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".PZK") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

class FigureLabelsTest : public testing::TestWithParam<PierCase> {
protected:
    void ExpectApart(std::initializer_list<const char*> prefixes)
    {
        GuiApp();
        const fs::path folder = ReportFolder(GetParam());
        ASSERT_FALSE(HasFailure());
        const std::vector<fs::path> figures = Figures(folder, prefixes);
        EXPECT_FALSE(figures.empty());
        for (const fs::path& figure : figures)
            for (const std::string& fault : LabelFaults(figure)) ADD_FAILURE() << fault;
    }
};

// Node and member numbers: apart from one another, off the members and the supports.
TEST_P(FigureLabelsTest, FrameModel) { ExpectApart({"ZM_FRM"}); }

// A crowded deck's numbers in two sizes at most: the full size and one
// smaller size for the places and leaders where the full size has no room.
TEST_P(FigureLabelsTest, FrameModelInTwoSizesAtMost)
{
    GuiApp();
    const fs::path folder = ReportFolder(GetParam());
    ASSERT_FALSE(HasFailure());
    Warnings warnings;
    const auto figure = ReadFigure(folder / "ZM_FRM.PZK", warnings);
    ASSERT_TRUE(figure);
    std::set<double> sizes;
    for (const Shape& shape : FigureShapes(*figure))
        if (const auto* run = std::get_if<TextRun>(&shape); run != nullptr && Text(*run).front() != '\xe3')
            sizes.insert(run->height);  // not the title: it opens with a full-width bracket
    EXPECT_LE(sizes.size(), 2u);
}

// Scale and length labels of every step's pile and deck diagrams: off the
// curves, the frame and one another; the legends inside their boxes.
TEST_P(FigureLabelsTest, PileAndDeckDiagrams) { ExpectApart({"ZM_P1", "ZM_P2", "ZM_JB"}); }

// Level labels, joint and tip labels of the study-condition figure.
TEST_P(FigureLabelsTest, StudyConditions) { ExpectApart({"ZM_KNT"}); }

// Dimension texts of a PC deck's cap-beam, infill and girder figures: off
// their dimension lines and one another.
TEST_P(FigureLabelsTest, PcDeckFigures)
{
    if (!GetParam().pc) GTEST_SKIP() << "an RC deck has no such figures";
    ExpectApart({"ZM_PC"});
}

// Tick labels, axis titles and the marks of chapter 4's load-displacement graphs.
TEST_P(FigureLabelsTest, LoadDisplacementGraphs) { ExpectApart({"ZM_HSG"}); }

// Every figure of the report, fixed drawings included, draws inside its own
// frame: the sheet's frame where it draws one, else the box it declares.
TEST_P(FigureLabelsTest, FiguresInsideTheirFrames)
{
    GuiApp();
    const fs::path folder = ReportFolder(GetParam());
    ASSERT_FALSE(HasFailure());
    const std::vector<fs::path> figures = Figures(folder, {"ZM_", "QSB_"});
    EXPECT_GE(figures.size(), 5u);
    for (const fs::path& file : figures)
        for (const std::string& fault : FrameFaults(file)) ADD_FAILURE() << fault;
}

/// Under QSB_SCREENSHOT_DIR: every page of the report, and each labelled
/// figure by itself.
TEST_P(FigureLabelsTest, Screenshots)
{
    const char* shots = testsupport::ScreenshotDir();
    if (shots == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    GuiApp();
    const fs::path folder = ReportFolder(GetParam());
    const QString prefix = QString::fromLocal8Bit(shots) + "/" + GetParam().name + "_";
    for (const fs::path& file : Figures(folder, {"ZM_"})) {
        Warnings warnings;
        if (const auto figure = ReadFigure(file, warnings)) {
            Page page;
            page.shapes = FigureShapes(*figure);
            EXPECT_TRUE(PageImage(page, 1640).save(prefix + QString::fromStdString(file.stem().string()) + ".png"));
        }
    }
    Warnings warnings;
    const auto pages = LoadReport(folder, warnings);
    for (std::size_t p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(
            PageImage(pages[p], 1230).save(prefix + "page" + QString::number(p + 1).rightJustified(2, '0') + ".png"));
}
INSTANTIATE_TEST_SUITE_P(Piers, FigureLabelsTest,
                         testing::Values(PierCase{"sample_rc", &SampleRcProject},
                                         PierCase{"sample_pc", &SamplePcProject, true},
                                         PierCase{"fine_deck", &FinelyDividedPier},
                                         PierCase{"close_piles", &ClosePilesPier}),
                         [](const testing::TestParamInfo<PierCase>& row) { return std::string(row.param.name); });

}  // namespace figure_labels_test
}  // namespace palinor
