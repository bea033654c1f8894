// Mirelka on a full disk: the run fails naming the file and why, and the
// previous run's four outputs stay byte for byte, never a mix of two runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "full_disk.h"
#include "generator/generate.h"
#include "generator/pier_model.h"
#include "model_fixture.h"

namespace generator_full_disk_test {

namespace fs = std::filesystem;
using full_disk::FolderBytes;

void Generate(const fs::path& folder)
{
    CPierModel model;
    model.Folder = folder;
    Generate(model);
}

std::size_t OutputBytes(const fs::path& folder)
{
    std::size_t total = 0;
    for (const char* name : {kChkFile, kFrameFile, kShgnFile, kDirectionFile}) total += fs::file_size(folder / name);
    return total;
}

// The next run (the other study direction) would change every output; the
// space runs out at its first byte, inside the frame model, and at its last.
TEST(MirelkaFullDisk, LeavesThePreviousOutputsWhole)
{
    testsupport::TempDir next;
    fs::copy_file(Fixture("rc1.cal"), next / kCalFile);
    Generate(next.path());
    const std::size_t needed = OutputBytes(next.path());

    for (const std::size_t space : {std::size_t{0}, std::size_t{200}, std::size_t{4096}, needed - 1}) {
        testsupport::TempDir dir;
        fs::copy_file(Fixture("rc0.cal"), dir / kCalFile);
        Generate(dir.path());
        fs::copy_file(Fixture("rc1.cal"), dir / kCalFile, fs::copy_options::overwrite_existing);
        const auto before = FolderBytes(dir.path());
        try {
            full_disk::OutputSpace limit(space);
            Generate(dir.path());
            ADD_FAILURE() << "no error with " << space << " bytes free";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("ファイルを作成できません（ディスクの空きが足りません）"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(dir.path().string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(FolderBytes(dir.path()), before) << space << " bytes free";
    }
}

}  // namespace generator_full_disk_test
