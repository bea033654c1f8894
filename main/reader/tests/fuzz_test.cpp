// The reader under seeded damage to the shipped samples and the damaged
// files: every read either takes the file, and then the writer writes it
// back or refuses a value with its message (never an infinity or a NaN), or
// refuses it with one message and leaves the open project as it was.
#include "main/model/tests/sample_projects.h"
#include "main/reader/read_project.h"
#include "main/reader/tests/open_contract.h"
#include "sanitizer_share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuzz_test {

namespace fs = std::filesystem;

constexpr std::size_t kNotices = 1;  // a load case the screen does not offer, said on opening
constexpr int kFilesPerBatch = 20;
const int kBatches = testsupport::SanitizerShare(20, 4);  // 400 damaged files (80 under the sanitizers)

std::vector<fs::path> Originals()
{
    const fs::path bin = testsupport::BuildProgramFolder();
    return {bin / "samples" / "sample_rc.qsb",
            bin / "samples" / "sample_pc.qsb",
            bin / "NEWFILE.QSB",
            Fixture("damaged/rc_version_99999/sample_rc.qsb"),
            Fixture("damaged/rc_corrosion_count_minus1/sample_rc.qsb"),
            Fixture("damaged/pc_gaibucaseno_minus9/sample_pc.qsb"),
            Fixture("damaged/rc_width_1e400/sample_rc.qsb"),
            Fixture("damaged/pc_kh_row_99999999/sample_pc.qsb")};
}

class ReaderFuzzTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
    testsupport::TempDir dir_;
};

TEST_P(ReaderFuzzTest, RefusesWithOneMessageOrReadsASoundProject)
{
    const std::vector<fs::path> originals = Originals();
    for (int n = 0; n < kFilesPerBatch; ++n)
        open_contract::ExpectRefusedOrWritable(
            &Read_ProjectFile, originals, dir_.path(), GetParam() * kFilesPerBatch + n, kNotices);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReaderFuzzTest, testing::Range(0, kBatches));

class ReaderLineEndTest : public ReaderFuzzTest {};

TEST_P(ReaderLineEndTest, ReadsLineEndsOfOneKindAlikeAndRefusesMixedOnes)
{
    const std::vector<fs::path> originals = Originals();
    for (std::size_t k = 0; k < 3; ++k) {  // the samples and the defaults
        for (const testsupport::LineEndKind kind : testsupport::kLineEndKinds) {
            open_contract::ExpectLineEndsReadAlikeOrRefused(
                &Read_ProjectFile, originals[k], kind, dir_.path(), GetParam() * 10 + static_cast<int>(k), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReaderLineEndTest, testing::Range(0, 2));

}  // namespace fuzz_test
