// The largest piers the screens accept through the whole chain: 20 x 20 pile
// rows, 20 soil layers on every pile, piles lengthened far below the family's
// tips, the finest element pitch (0.1 m), RC and PC decks, both study
// directions. Each stage must take the files the one before wrote: Wessary,
// Mirelka, Tornquil, the results window's loaders and close, the check list,
// Drosset and the viewer's pages.
//
// A pier costs minutes of CPU, so the test runs only with QSB_LARGEST_PIERS
// set (scripts/largest_piers); it prints per pier the largest chains of its
// step files and the CPU time of each stage.
#include "common/exchange_files.h"
#include "engine/tests/sample_folder.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/pier_family.h"
#include "main/results/results_window.h"
#include "viewer/layout.h"
#include "viewer/page_files.h"

#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

namespace palinor {
namespace largest_pier_test {

namespace fs = std::filesystem;

constexpr int kMostLayers = 20;         // soil layers per pile the soil screen takes
constexpr double kFinestPitch_m = 0.1;  // the element pitch the basic-conditions screen shows last
constexpr double kAddedLayer_m = 1.0;   // thickness of each layer added below the last one

struct LargestCase {
    uint32_t seed;      // a family pier near the limits
    double lengthen_m;  // added to every pile, its tip that much deeper
    const char* why;
    bool pairedRows = false;  // pile rows 1 and 2 at one place, examined as one frame across
};

void PrintTo(const LargestCase& c, std::ostream* os) { *os << "seed " << c.seed << ": " << c.why; }

/// Every pile record with kMostLayers soil layers: the last layer is cut into
/// layers kAddedLayer_m thick below its top, each with its properties.
void FillLayers(KuiDosoRecord& soil)
{
    while (soil.DosoCount > 0 && soil.DosoCount < kMostLayers) {
        const auto last = static_cast<std::size_t>(soil.DosoCount);
        const auto next = last + 1;
        soil.DosoTop[next] = soil.DosoTop[last] - kAddedLayer_m;
        soil.Cohesion[next] = soil.Cohesion[last];
        soil.CohesionGrad[next] = soil.CohesionGrad[last];
        soil.CohesionBase[next] = soil.CohesionBase[last];
        soil.BearingLayer[next] = soil.BearingLayer[last];
        soil.KhMethod[next] = soil.KhMethod[last];
        soil.NValue[next] = soil.NValue[last];
        soil.Kh[next] = soil.Kh[last];
        soil.E0[next] = soil.E0[last];
        soil.UnitWeight[next] = soil.UnitWeight[last];
        soil.Phi[next] = soil.Phi[last];
        soil.WallFriction[next] = soil.WallFriction[last];
        ++soil.DosoCount;
    }
}

/// Family pier `c.seed` made as large as the screens take it.
Project LargestPier(const LargestCase& c)
{
    Project prj = FamilyPier(c.seed);
    prj.DivPitch = kFinestPitch_m;
    for (auto& row : prj.KuiTable)
        for (KuiRecord& pile : row) {
            FillLayers(pile.KuiDoso);
            if (pile.KuiDim.Length > 0) pile.KuiDim.Length += c.lengthen_m;
        }
    if (c.pairedRows) {
        // Rows 2.. move up to row 1, the deck keeps its length; the frame
        // across the face line then holds both rows' piles.
        std::vector<double>& at = prj.KuiSpanPara;
        const double gap = at[2] - at[1];
        // Positions as typed, to the millimetre: row 2 exactly at row 1.
        for (int r = 2; r <= prj.KuiCountPara(); ++r) {
            const auto u = static_cast<std::size_t>(r);
            at[u] = std::round((at[u] - gap) * 1000.0) / 1000.0;
        }
        at[2] = at[1];
        Build_ExamPositions(prj, prj.KuiCount);
        prj.ExamPosPerpNo = 0;
        prj.ExamPosPerpRows = ExamFrameItems(prj, prj.KuiCount)[1][0];
    }
    return prj;
}

/// CPU seconds (user + system) of this process and its finished children.
double CpuSeconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage use{};
        getrusage(who, &use);
        total += static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                 1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    }
    return total;
}

/// The node counts of the first `chains` chains of a step file, from their
/// headers (a pile's carries its embedded length after the count).
std::vector<int> ChainNodeCounts(const fs::path& file, int chains)
{
    std::ifstream in(file);
    std::string line;
    std::vector<int> counts;
    for (int c = 0; c < chains && std::getline(in, line); ++c) {
        counts.push_back(std::atoi(line.substr(0, 11).c_str()));
        for (int n = 0; n < counts.back() && std::getline(in, line); ++n) {}
    }
    return counts;
}

/// With QSB_LARGEST_KEEP=DIR, the inputs scripts/bench starts a chain from
/// (the calculation and job files, the results window's) go to
/// DIR/largest<case>, the case counted from 1 as the list below.
void KeepBenchInputs(const fs::path& folder)
{
    const char* keep = std::getenv("QSB_LARGEST_KEEP");
    if (keep == nullptr || *keep == '\0') return;
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    const int index = std::atoi(name.substr(name.rfind('/') + 1).c_str());
    const fs::path into = fs::path(keep) / ("largest" + std::to_string(index + 1));
    fs::create_directories(into);
    for (const char* file : {"TVK_WIN.CAL", "CAL_DATA", "TIMEDATE", "RSLT0.DAT", "RSLT1.DAT", "KJGRAPH.DAT"})
        fs::copy_file(folder / file, into / file, fs::copy_options::overwrite_existing);
}

class LargestPierTest : public testing::TestWithParam<LargestCase> {};

TEST_P(LargestPierTest, RunsThroughTheWholeChain)
{
    if (std::getenv("QSB_LARGEST_PIERS") == nullptr) GTEST_SKIP() << "QSB_LARGEST_PIERS not set";
    const LargestCase& c = GetParam();
    GuiApp();
    Project prj = LargestPier(c);
    {
        ScriptedUserIO ui;  // a box the checks show fails the test
        ScopedUi scoped(ui);
        ASSERT_EQ(Chk_InputData(ModelScreenTexts(prj), prj), 0) << c.why;
        ASSERT_EQ(Chk_RunInput(prj), 0) << c.why;
    }
    testsupport::TempDir dir;
    const fs::path folder = sample_folder::WriteCalcFile(dir.path(), prj);
    ASSERT_FALSE(testing::Test::HasFailure());
    WriteTextLines(folder / "CAL_DATA", {prj.JobName});
    testsupport::WriteBytes(folder / "TIMEDATE", "26/12/15\r\n09:30:00\r\n");

    std::string costs;
    const auto stage = [&](const std::string& name, double since) {
        costs += " " + name + " " + std::to_string(static_cast<int>(CpuSeconds() - since + 0.5)) + " s";
    };
    const auto run = [&](const char* program) {
        const double since = CpuSeconds();
        const ProcessResult r = RunProgram(folder, program);
        stage(program, since);
        EXPECT_TRUE(r.started && !r.crashed && r.exitCode == 0) << c.why << ": " << program << ": " << r.stderrText;
        return r.started && !r.crashed && r.exitCode == 0;
    };
    for (const char* program : {"Wessary.exe", "Mirelka.exe", "Tornquil.exe"})
        if (!run(program)) return;

    double since = CpuSeconds();
    {
        ScriptedUserIO ui;  // a box nobody answers throws
        ScopedUi scoped(ui);
        const bool shown = Show_ResultsWindow(folder, [](int16_t) {});
        EXPECT_TRUE(shown) << c.why;
        if (const char* shots = testsupport::ScreenshotDir(); shown && shots != nullptr) {
            // The pile-state panel of direction 0: a row per pile.
            ResultsWindow& w = *OpenResultsWindow();
            w.show();
            w.Bt_Rslt[2].Click();  // "各杭の状態"
            QApplication::processEvents();
            w.grab().save(QString::fromStdString((fs::path(shots) / ("largest_seed" + std::to_string(c.seed) + "_" +
                                                                     std::to_string(static_cast<int>(c.lengthen_m)) +
                                                                     (c.pairedRows ? "_paired" : "") + "_states.png"))
                                                     .string()));
        }
        if (shown) OpenResultsWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const ShownBox& box : ui.shown()) ADD_FAILURE() << c.why << ": results window: " << box.text;
    }
    stage("results window", since);
    KeepBenchInputs(folder);

    for (const char* program : {"Wessary.exe", "Drosset.exe"})
        if (!run(program)) return;
    since = CpuSeconds();
    Warnings warnings;
    const std::vector<Page> pages = LoadReport(folder, warnings);
    stage("viewer", since);
    for (const std::string& warning : warnings) ADD_FAILURE() << c.why << ": viewer: " << warning;
    EXPECT_FALSE(pages.empty()) << c.why;
    if (const char* keep = std::getenv("QSB_LARGEST_KEEP"); keep != nullptr) {  // the run's folder, for benchmarks
        const fs::path to =
            fs::path(keep) / ("seed" + std::to_string(c.seed) + "_" + std::to_string(static_cast<int>(c.lengthen_m)) +
                              (c.pairedRows ? "_paired" : ""));
        fs::create_directories(to);
        fs::copy(folder, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // What made the pier large, as its step files hold it.
    std::ifstream counts(folder / kPileCountFile);
    std::string line;
    std::getline(counts, line);
    const int piles = std::atoi(line.substr(0, 11).c_str());
    const int spans = std::atoi(line.substr(11, 11).c_str());
    const std::vector<int> pileNodes = ChainNodeCounts(folder / "D1000.dat", piles);
    const std::vector<int> deckNodes = ChainNodeCounts(folder / "jbD1000.dat", spans);
    std::cout << "seed " << c.seed << " (" << c.why << "): " << piles << " piles, the longest "
              << (pileNodes.empty() ? 0 : *std::max_element(pileNodes.begin(), pileNodes.end())) << " nodes, deck "
              << std::accumulate(deckNodes.begin(), deckNodes.end(), 0) << " nodes, " << pages.size() << " pages; CPU"
              << costs << '\n';
}

// Family piers near the screens' limits, each made larger still.
INSTANTIATE_TEST_SUITE_P(
    Piers, LargestPierTest,
    testing::Values(LargestCase{46, 60.0, "RC across the face line, 20 x 20 rows 4.3 m apart, seabed -29 m"},
                    LargestCase{46, 150.0, "the same with piles of about 190 m, near the engine's 2,000 pieces"},
                    LargestCase{981, 60.0, "RC along the face line, 20 x 20 rows, seabed -27.5 m"},
                    LargestCase{981, 150.0, "the same with piles of about 190 m"},
                    LargestCase{3, 60.0, "RC across, 20 x 20 rows 2.1 m apart, sections differing in a row"},
                    LargestCase{31, 150.0, "PC across the face line, 11 x 3 rows, 10 girder spans, 20 loads"},
                    LargestCase{250, 150.0, "PC along the face line, 10 x 3 rows, 9 girder spans"},
                    LargestCase{46, 0.0, "two pile rows at one place examined as one frame: 40 piles", true},
                    LargestCase{46, 150.0, "the same with piles of about 190 m", true}));

}  // namespace largest_pier_test
}  // namespace palinor
