// The fill-pattern solver leaves every result of a whole calculation as the
// plain dense loop gives it: each sample project's frame model, written by the
// main program's writer and the generator, analysed once with each solver,
// gives byte-identical result files (the unrounded Danmen and Heni files
// included, which show even the sign of a zero).
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "engine/analyse_frame.h"
#include "engine/frame_analysis.h"
#include "main/model/tests/sample_projects.h"
#include "sample_folder.h"
#include "sanitizer_share.h"

namespace sample_solver_test {

namespace fs = std::filesystem;

struct SolverCase {
    const char* name;
    Project (*build)();
    bool flipDirection;  // the other study direction than the sample's own
    int calcMethod;      // -1: the sample's own
};
void PrintTo(const SolverCase& c, std::ostream* os)
{
    *os << c.name << (c.flipDirection ? ", other direction" : "") << ", method " << c.calcMethod;
}

/// Every file the engine writes into `folder`, by name.
std::map<std::string, std::string> ResultFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != kFrameFile) files[name] = testsupport::ReadBytes(entry.path());
    }
    return files;
}

/// Runs the engine in-process on the frame model in `folder`.
void Analyse(const fs::path& folder, bool dense)
{
    tornquil::CFrameAnalysis job(folder);
    job.UseDenseSolver = dense;
    try {
        AnalyseFrame(job);
    } catch (const std::exception& e) {
        FAIL() << (dense ? "dense: " : "fill pattern: ") << e.what();
    }
}

class SolversAgree : public testing::TestWithParam<SolverCase> {};

TEST_P(SolversAgree, EveryResultFileIsByteIdentical)
{
    const SolverCase& c = GetParam();
    Project prj = c.build();
    if (c.flipDirection)
        prj.CalDirection = prj.CalDirection == StudyDirection::Perp ? StudyDirection::Para : StudyDirection::Perp;
    if (c.calcMethod >= 0) prj.CalMethod = static_cast<int16_t>(c.calcMethod);
    testsupport::TempDir dir;
    const fs::path bin = sample_folder::WriteSampleFrame(dir.path() / "bin", prj);
    if (HasFatalFailure()) return;
    if (!fs::exists(bin / kFrameFile)) GTEST_SKIP() << "Mirelka wrote no frame model";

    const fs::path dense = dir.path() / "dense", sparse = dir.path() / "sparse";
    for (const fs::path& folder : {dense, sparse}) {
        fs::create_directories(folder);
        fs::copy_file(bin / kFrameFile, folder / kFrameFile);
    }
    Analyse(dense, true);
    Analyse(sparse, false);
    if (HasFatalFailure()) return;

    const auto expected = ResultFiles(dense), actual = ResultFiles(sparse);
    EXPECT_EQ(testsupport::ReadBytes(dense / kFlagFile), "0\r\n");
    EXPECT_GT(expected.size(), 4u) << "model lists and flag at least";
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [name, bytes] : expected) {
        const auto other = actual.find(name);
        ASSERT_NE(other, actual.end()) << name << " missing with the fill-pattern solver";
        EXPECT_TRUE(bytes == other->second) << name << " differs";
    }
}

const SolverCase kSolverCases[] = {{"sample_rc", SampleRcProject, false, -1},
                                   {"sample_pc", SamplePcProject, false, -1},
                                   {"sample_rc_other_direction", SampleRcProject, true, -1},
                                   {"sample_pc_other_direction", SamplePcProject, true, -1},
                                   {"sample_rc_ground_springs", SampleRcProject, false, 1},
                                   {"sample_rc_head_springs", SampleRcProject, false, 2},
                                   {"sample_pc_ground_springs", SamplePcProject, true, 1},
                                   {"sample_pc_head_springs", SamplePcProject, true, 2}};
// Under the sanitizers both samples as they stand: the dense loop and the
// fill-pattern solver on an RC and a PC frame (the solver's agreement is the
// normal build's to show on every variant).
const int kSolverCaseCount = testsupport::SanitizerShare(static_cast<int>(std::size(kSolverCases)), 2);

INSTANTIATE_TEST_SUITE_P(Shipped, SolversAgree, testing::ValuesIn(kSolverCases, kSolverCases + kSolverCaseCount),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace sample_solver_test
