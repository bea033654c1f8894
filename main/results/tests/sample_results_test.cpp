// The result files that the real generator and engine write for the sample
// projects load completely, and what is loaded agrees with itself.
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "main/results/capacity_check.h"
#include "main/results/load_kekka.h"
#include "main/results/load_steps.h"
#include "main/results/results_data.h"
#include "platform/scripted_userio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sample_results_test {

namespace fs = std::filesystem;

// The project comes as a function pointer, so it is built inside the running test and not while
// the cases are registered.
struct SampleCase {
    const char* name;
    Project (*build)();
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class SampleResultsTest : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleResultsTest, LoadsEveryFileTheEngineWrites)
{
    Project prj = GetParam().build();
    testsupport::TempDir dir;
    const fs::path bin = sample_folder::WriteSampleFrame(dir.path(), prj);
    // A fatal assertion inside a helper returns only from that helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    sample_folder::ExpectRan(sample_folder::RunEngine(bin), "Tornquil");
    if (HasFailure()) return;

    ScriptedUserIO ui;  // any box fails the test
    ScopedUi guard(ui);
    ResultsData data;
    // Each read has to succeed before the next one, since the loops below index by the counts and
    // arrays loaded here.
    ASSERT_TRUE(Load_KekkaFiles(bin, data));
    ASSERT_TRUE(HasResultSteps(data));
    ASSERT_TRUE(Read_QqqFiles(bin, data));
    Alloc_MomentArrays(data);
    ASSERT_TRUE(Read_StepFiles(bin, data));
    Read_GlfData(bin, data);
    EXPECT_TRUE(ui.shown().empty());

    EXPECT_EQ(data.HokoFlag, prj.CalDirection);
    EXPECT_GT(data.KuiCount, 0);
    EXPECT_GT(data.JbSpanCount, 0);
    EXPECT_GT(data.Mu, 0.0);
    int passed = 0;  // directions whose capacity check is O.K.
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        const KekkaRec& rec = data.KekkaData[d];
        const int rows = data.StepRows[d];
        // StepCount takes in element 0 as well: with 5 rows it is 6, and elements 1 to 5 are each
        // compared with the one before.
        EXPECT_EQ(rec.StepCount, rows + 1);
        EXPECT_LE(data.ElasticStep[d], data.UltStep[d]);
        // The step numbers are 0-based, so the largest one allowed is rows - 1.
        EXPECT_LT(data.UltStep[d], rows);
        for (int e = 1; e <= rows; ++e) {
            EXPECT_GT(rec.Disp[e], rec.Disp[e - 1]) << "the push grows step by step, element " << e;
            EXPECT_TRUE(std::isfinite(rec.SlopeRatio[e]));
            EXPECT_EQ(rec.BendState[e].size(), static_cast<std::size_t>(data.KuiCount) + 1) << rec.BendState[e];
            EXPECT_EQ(rec.AxialState[e].size(), static_cast<std::size_t>(data.KuiCount) + 1) << rec.AxialState[e];
        }
        for (int s = 0; s < rows; ++s) {
            for (const MomentChain& pile : data.KuiMoment) {
                ASSERT_EQ(pile.Steps[s].Mom[d].size(), static_cast<std::size_t>(pile.NodeCount));
                EXPECT_GE(pile.NodeCount, 2);
                EXPECT_DOUBLE_EQ(pile.Steps[s].Pos[d][0], 0.0);
            }
            const MomentStep& deck = data.JobuMoment.Steps[s];
            // Fatal, because the next loop reads every position up to JbNodeCount - 1.
            ASSERT_EQ(deck.Pos[d].size(), static_cast<std::size_t>(data.JbNodeCount));
            // Equal neighbours are accepted: two deck nodes may share a position, but none may lie
            // before its predecessor.
            for (int n = 1; n < data.JbNodeCount; ++n) EXPECT_GE(deck.Pos[d][n], deck.Pos[d][n - 1]);
        }

        // The check at the loaded steps runs on real values.
        Show_CheckPanel(data, d);
        // Py and Ra are looked at only after the panel has been shown and the step chosen.
        const StepChoice c = Choose_Step(data, d, data.ElasticStep[d]);
        EXPECT_GT(data.Py[d], 0.0);
        EXPECT_GT(data.Ra[d], 0.0);
        // Either verdict is valid for a single direction; the count of "≦" is judged after the
        // loop.
        EXPECT_TRUE(c.Check.Judgement == "＞" || c.Check.Judgement == "≦");
        if (c.Check.Judgement == "≦") ++passed;
        // A remainder means that some field is not 11 bytes wide: 33 bytes are three fields, 34
        // leave 1 over.
        for (const std::string& line : Rslt_FileLines(data, d, false)) EXPECT_EQ(line.size() % 11, 0u) << line;
    }
    EXPECT_GE(passed, 1) << "the sample's capacity check passes in at least one direction";
    for (int t = 0; t < kMomentTabs; ++t) EXPECT_EQ(data.ReportMode[t], 1) << "the installed GLF_DATA";
}

// The last argument makes the project's name the end of the test's name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, SampleResultsTest,
                         testing::Values(SampleCase{"sample_rc", SampleRcProject},
                                         SampleCase{"sample_pc", SamplePcProject}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace sample_results_test
