// Every load case the external-force screen offers carries its loads into
// the frame model: the samples of both pier types, written for both study
// directions with each case, gain exactly the weight of one load put into
// that case. 常時 is refused before the run (run_rules_doors_test).
#include <gtest/gtest.h>

#include <string>

#include "common/exchange_files.h"
#include "generator/pier_model.h"
#include "main/model/model.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"
#include "written_project.h"

namespace examined_case_test {

namespace fs = std::filesystem;

constexpr double kLoadV_kN = 100.0;
constexpr double kLoadX_m = 5.0;  // on the deck of both samples in both directions

/// W of the frame model (GAIBU line 3, last value) that Mirelka writes for `prj`.
double FrameWeight(const Project& prj)
{
    testsupport::TempDir dir;
    const fs::path folder = GenerateWritten(dir.path(), prj);
    const std::string frame = testsupport::ReadBytes(folder / kFrameFile);
    const std::size_t lineStart = frame.find("\r\n", frame.find("\r\n") + 2) + 2;
    const std::size_t lineEnd = frame.find("\r\n", lineStart);
    const std::string line3 = frame.substr(lineStart, lineEnd - lineStart);
    return std::stod(line3.substr(line3.rfind(',') + 1));
}

struct CaseRow {
    const char* name;
    Project (*build)();
    int16_t direction;
    int16_t shownCase;  // GaibuCaseNo as the screen stores it, before the writer's move
};
void PrintTo(const CaseRow& c, std::ostream* os) { *os << c.name; }

class ExaminedCaseTest : public testing::TestWithParam<CaseRow> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
};

TEST_P(ExaminedCaseTest, CarriesTheLoadsOfItsCase)
{
    const CaseRow& row = GetParam();
    Project prj = row.build();
    prj.CalDirection = ToStudyDirection(row.direction).value();
    prj.GaibuCaseNo = row.shownCase;
    const int c = row.shownCase + (row.direction == 0 ? 0 : 6);  // the case the writer writes
    prj.Gaibu.LoadCount[c] = 0;
    prj.Gaibu.Surcharge[c] = 0.0;
    const double without = FrameWeight(prj);

    prj.Gaibu.LoadCount[c] = 1;
    prj.Gaibu.Loads[c].X[1] = kLoadX_m;
    prj.Gaibu.Loads[c].V[1] = kLoadV_kN;
    prj.Gaibu.Loads[c].CraneFlag[1] = 0;
    EXPECT_NEAR(FrameWeight(prj) - without, kLoadV_kN, 0.002) << "case " << c;
}

INSTANTIATE_TEST_SUITE_P(ScreenCases, ExaminedCaseTest,
                         testing::Values(CaseRow{"RcPerpendicularSeismic", SampleRcProject, 0, 1},
                                         CaseRow{"RcPerpendicularCraneSeismic", SampleRcProject, 0, 3},
                                         CaseRow{"RcParallelSeismic", SampleRcProject, 1, 1},
                                         CaseRow{"RcParallelCraneSeismic", SampleRcProject, 1, 3},
                                         CaseRow{"PcPerpendicularSeismic", SamplePcProject, 0, 1},
                                         CaseRow{"PcPerpendicularCraneSeismic", SamplePcProject, 0, 3},
                                         CaseRow{"PcParallelSeismic", SamplePcProject, 1, 1},
                                         CaseRow{"PcParallelCraneSeismic", SamplePcProject, 1, 3}),
                         [](const testing::TestParamInfo<CaseRow>& row) { return std::string(row.param.name); });

}  // namespace examined_case_test
