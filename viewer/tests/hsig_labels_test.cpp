// The marks of chapter 4's load-displacement graphs as the viewer draws
// them, over a table of step histories: curve shapes (softening, a long
// plateau, stiff then soft, straight), seismic coefficients
// from 0.03 to 2.5, displacements from under a millimetre to metres, and the
// elastic limit early, late, at the ultimate step, at the first step or not
// reached. On each the labels keep clear of one another and of every line,
// and every record stays inside the frame. The same over the step histories
// of family piers whose graphs once broke these rules (fixtures/hsig_piers,
// the vertical total taken as the last step's load over its kh), each
// folder named for the history it holds; the family seeds that drew them:
// limit_two_thirds_up_metre_sway 14, early_limit_long_climb 15,
// limit_at_steps_0_and_1 154, limit_near_the_last_step 16,
// limit_at_first_step_short_run 22, metre_sway_in_eleven_steps 24,
// sub_millimetre_start_limit_midway 28, stiff_to_kh_1_theta_from_ratio 298,
// stiff_to_kh_1_theta_zero 306, limit_at_the_ultimate_step 71,
// limit_at_first_step_heavy_deck 81.
//
// With QSB_SCREENSHOT_DIR set, every 13th table graph and each pier's first
// graph are saved there as PNG for a person to look at.
#include "report/hsig.h"
#include "report/read_hsig.h"
#include "report/report_data.h"
#include "report/tests/result_files.h"
#include "viewer/render.h"
#include "viewer/tests/page_rules.h"

#include "platform/ui/tests/gui_test_support.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace palinor {
namespace hsig_labels_test {

using namespace page_rules;
using namespace drosset::result_files;
namespace fs = std::filesystem;

struct Shape {
    const char* name;
    std::function<double(double)> kh;    // share of the largest kh at share f of the steps
    std::function<double(double)> disp;  // share of the largest displacement
};

const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = {
        {"softening", [](double f) { return f; }, [](double f) { return f * f; }},
        {"plateau",
         [](double f) { return f < 0.3 ? 0.9 * f / 0.3 : 0.9 + 0.1 * (f - 0.3) / 0.7; },
         [](double f) { return f; }},
        {"stiff, then soft", [](double f) { return std::sqrt(f); }, [](double f) { return f * f * f * f; }},
        {"straight", [](double f) { return f; }, [](double f) { return f; }},
    };
    return shapes;
}

struct Marks {
    const char* name;
    int elastic, ult;  // as shares of the steps, in hundredths; elastic < 0: not reached
};

const Marks kMarks[] = {
    {"elastic early, ultimate late", 30, 90},
    {"ultimate at the elastic limit", 70, 70},
    {"elastic at the first step", 0, 100},
    {"elastic limit not reached", -1, 100},
};

/// Writes direction d of the history and its summary.
void WriteDirection(const fs::path& folder, int d, const Shape& shape, const Marks& marks, double lastKh,
                    double lastDispMm, int steps, double weight)
{
    std::vector<HsigRow> rows;
    const int last = steps - 1;
    const int elastic = marks.elastic < 0 ? last : marks.elastic * last / 100;
    const int ult = marks.ult * last / 100;
    for (int k = 1; k <= steps; ++k) {
        const double f = static_cast<double>(k) / steps;
        const double kh = lastKh * shape.kh(f);
        const int step = k - 1;
        const std::string bend = marks.elastic < 0 ? "M00" : step >= ult ? "M33" : step >= elastic ? "M20" : "M10";
        rows.push_back({lastDispMm / 1000 * shape.disp(f), kh * weight, kh, 1, bend, "N00"});
    }
    WriteResults(folder, d, {1.5, 0, 0.25, weight}, rows, elastic, ult);
}

/// The graph as the viewer draws it, saved as PNG in `folder`.
void SaveGraph(const fs::path& graph, const fs::path& folder, int run)
{
    Warnings warnings;
    const auto figure = ReadFigure(graph, warnings);
    if (!figure) return;
    const Page page{FigureShapes(*figure), {}};
    PageImage(page, 1200).save(QString::fromStdString((folder / ("hsig_" + std::to_string(run) + ".png")).string()));
}

TEST(HsigLabelsTest, ClearOfEveryLineAndLabelAndInsideTheFrame)
{
    GuiApp();
    const double largestKh[] = {0.03, 0.1, 0.35, 1.0, 2.5};  // 2.5: lines every 0.1 nearer than their labels
    const double disps[] = {0.4, 13.5, 316.7, 1015.6, 5000};
    int run = 0, faulty = 0;
    for (const Shape& shape : Shapes())
        for (const Marks& marks : kMarks)
            for (const double kh : largestKh)
                for (const double disp : disps) {
                    // Few steps or many, small loads or large, in turn.
                    const int steps = run % 2 == 0 ? 5 : 40;
                    const double weight = run / 2 % 2 == 0 ? 3000 : 40000;
                    testsupport::TempDir dir;
                    for (int d = 0; d < 2; ++d) WriteDirection(dir.path(), d, shape, marks, kh, disp, steps, weight);
                    drosset::CReportData job(dir.path());
                    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "graph"};
                    job.Basic.VerticalTotal = weight;
                    WriteHsig(job);
                    ++run;
                    if (const char* shots = std::getenv("QSB_SCREENSHOT_DIR"); shots && run % 13 == 0)
                        SaveGraph(dir.path() / "ZM_HSG0.PZK", shots, run);
                    std::vector<std::string> faults = LabelFaults(dir.path() / "ZM_HSG0.PZK");
                    const std::vector<std::string> outside = FrameFaults(dir.path() / "ZM_HSG0.PZK");
                    faults.insert(faults.end(), outside.begin(), outside.end());
                    if (faults.empty()) continue;
                    if (++faulty <= 10)
                        ADD_FAILURE() << shape.name << ", " << marks.name << ", kh " << kh << ", " << disp << " mm, "
                                      << steps << " steps: " << faults.front();
                }
    EXPECT_EQ(faulty, 0) << "of " << run << " graphs";
}

// A hand-made history of kilometres: labels of seven digits, which twenty
// ticks along the axis would run into each other.
TEST(HsigLabelsTest, DisplacementLabelsApartOnAHugeRange)
{
    GuiApp();
    testsupport::TempDir dir;
    constexpr double kWeight = 3000;
    for (int d = 0; d < 2; ++d) WriteDirection(dir.path(), d, Shapes()[0], kMarks[0], 1.0, 3.9e6, 40, kWeight);
    drosset::CReportData job(dir.path());
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "graph"};
    job.Basic.VerticalTotal = kWeight;
    WriteHsig(job);
    for (const std::string& fault : LabelFaults(dir.path() / "ZM_HSG0.PZK")) ADD_FAILURE() << fault;
}

// A curve that runs up and down the whole plot at every step leaves
// the elastic-limit mark's texts no place off it: the mark is drawn alone,
// its step is marked ☆ in the step table, and the writer says so.
TEST(HsigLabelsTest, MarkWithoutRoomListedInTheStepTable)
{
    GuiApp();
    testsupport::TempDir dir;
    constexpr double kWeight = 3000;
    constexpr int kSteps = 240;
    const Shape zigzag{
        "zigzag", [](double f) { return f; }, [](double f) { return std::lround(f * kSteps) % 2 == 0 ? 0.02 : 1.0; }};
    for (int d = 0; d < 2; ++d) WriteDirection(dir.path(), d, zigzag, kMarks[0], 1.0, 500, kSteps, kWeight);
    drosset::CReportData job(dir.path());
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "graph"};
    job.Basic.VerticalTotal = kWeight;
    const std::vector<drosset::LabelWithoutPlace> left = WriteHsigWithLeftLabels(job);
    if (const char* shots = std::getenv("QSB_SCREENSHOT_DIR")) SaveGraph(dir.path() / "ZM_HSG0.PZK", shots, 2000);
    ASSERT_EQ(left.size(), 2u) << "one mark per direction";
    for (const drosset::LabelWithoutPlace& label : left) {
        EXPECT_EQ(label.fate, drosset::LabelFate::Listed) << label.text;
        EXPECT_EQ(label.text.rfind("弾性限界 水平震度", 0), 0u) << label.text;
    }
    for (const char* graph : {"ZM_HSG0.PZK", "ZM_HSG1.PZK"}) {
        SCOPED_TRACE(graph);
        const LabelCount count = ElasticLabelCount(dir.path() / graph, dir.path() / "QSB_04HSIG.PDT");
        EXPECT_EQ(count.due, 1);
        EXPECT_EQ(count.placed, 1);
        EXPECT_EQ(count.listed, 1);
        EXPECT_TRUE(count.faults.empty()) << count.faults.front();
        Warnings warnings;
        const auto figure = ReadFigure(dir.path() / graph, warnings);
        ASSERT_TRUE(figure);
        const std::vector<std::string> texts = FigureTexts(*figure);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "弾性限界"), 0) << "no title without its values";
    }
}

TEST(HsigLabelsTest, FamilyPiersHistories)
{
    GuiApp();
    const fs::path fixtures = TestSourceDir() / "fixtures" / "hsig_piers";
    int piers = 0;
    for (const auto& entry : fs::directory_iterator(fixtures)) {
        SCOPED_TRACE(entry.path().filename().string());
        testsupport::TempDir dir;
        for (const char* f : {"h_sig0.csv", "h_sig1.csv", "RSLT0.DAT", "RSLT1.DAT"})
            fs::copy_file(entry.path() / f, dir.path() / f);
        drosset::CReportData job(dir.path());
        job.Header = JobHeader{26, 12, 13, 20, 15, 7, "graph"};
        ReadHsig(job);
        job.Basic.VerticalTotal = job.Hsig[0].Load.back() / job.Hsig[0].Kh.back();  // load = kh W
        WriteHsig(job);
        ++piers;
        if (const char* shots = std::getenv("QSB_SCREENSHOT_DIR"))
            SaveGraph(dir.path() / "ZM_HSG0.PZK", shots, 1000 + piers);
        for (const char* graph : {"ZM_HSG0.PZK", "ZM_HSG1.PZK"}) {
            for (const std::string& fault : LabelFaults(dir.path() / graph)) ADD_FAILURE() << fault;
            for (const std::string& fault : FrameFaults(dir.path() / graph)) ADD_FAILURE() << fault;
        }
    }
    EXPECT_GT(piers, 0);
}

}  // namespace hsig_labels_test
}  // namespace palinor
