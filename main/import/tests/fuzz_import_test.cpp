// The old-format importer under seeded damage to the old files of the
// tests: every import either takes the file, and then the writer writes the
// model back (never an infinity or a NaN), or refuses it with one message
// and leaves the open project as it was.
#include "main/import/import_old.h"
#include "main/reader/tests/open_contract.h"
#include "sanitizer_share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuzz_import_test {

namespace fs = std::filesystem;
using open_contract::OpenFunction;

constexpr std::size_t kNotices = 2;  // the embedded piles' and the other notices of an import
constexpr int kFilesPerBatch = 20;
const int kBatches = testsupport::SanitizerShare(15, 3);  // 300 damaged files (60 under the sanitizers)

std::vector<fs::path> Originals()
{
    // The first imports whole: each damaged file is imported over it. The PC
    // file has one row across the face line, which the import refuses whole.
    return {Fixture("v11302_rc.tvk"),
            Fixture("v11302_pc_beamdir0.tvk"),
            Fixture("v11303_rc.tvk"),
            Fixture("damaged/kh_row_9999999999.tvk")};
}

/// The PC file is read under the reading rules alone: the import refuses
/// its single row across the face line whatever its line ends.
OpenFunction SoundOpen(const fs::path& original)
{
    return original.filename() == "v11302_pc_beamdir0.tvk" ? &Read_OldFile : &Import_OldFile;
}

class ImportFuzzTest : public testing::TestWithParam<int> {
protected:
    testsupport::TempDir dir_;
};

TEST_P(ImportFuzzTest, RefusesWithOneMessageOrImportsAWritableProject)
{
    const std::vector<fs::path> originals = Originals();
    for (int n = 0; n < kFilesPerBatch; ++n)
        open_contract::ExpectRefusedOrWritable(
            &Import_OldFile, originals, dir_.path(), GetParam() * kFilesPerBatch + n, kNotices);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ImportFuzzTest, testing::Range(0, kBatches));

class ImportLineEndTest : public ImportFuzzTest {};

TEST_P(ImportLineEndTest, ReadsLineEndsOfOneKindAlikeAndRefusesMixedOnes)
{
    const std::vector<fs::path> originals = Originals();
    for (std::size_t k = 0; k < 3; ++k) {  // the sound old files
        for (const testsupport::LineEndKind kind : testsupport::kLineEndKinds) {
            open_contract::ExpectLineEndsReadAlikeOrRefused(SoundOpen(originals[k]),
                                                            originals[k],
                                                            kind,
                                                            dir_.path(),
                                                            GetParam() * 10 + static_cast<int>(k),
                                                            kNotices);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ImportLineEndTest, testing::Range(0, 2));

}  // namespace fuzz_import_test
