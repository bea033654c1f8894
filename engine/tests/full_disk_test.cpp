// Tornquil on a full disk: the run fails naming the file and why, and the
// previous run's result files stay byte for byte, never a mix of two runs.
#include "engine/analyse_frame.h"
#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
#include "full_disk.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <string>

namespace tornquil {
namespace full_disk_test {

namespace fs = std::filesystem;
using full_disk::FolderBytes;

// The portal cut at a pitch of 0.5 m: other members, other result files.
std::string NextRunFrame()
{
    std::string text = test::ReadText(Fixture("portal.cal"));
    text.replace(text.find("\n0,0.000000,0,"), 14, "\n0,0.500000,0,");
    return text;
}

void RunIn(const fs::path& folder)
{
    CFrameAnalysis job(folder);
    AnalyseFrame(job);
}

std::size_t FolderSize(const fs::path& folder)
{
    std::size_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder)) total += entry.file_size();
    return total;
}

TEST(TornquilFullDisk, LeavesThePreviousResultsWhole)
{
    testsupport::TempDir next;
    test::WriteFrameFile(next.path(), NextRunFrame());
    RunIn(next.path());
    const std::size_t needed = FolderSize(next.path()) - fs::file_size(next / kFrameFile);

    for (const std::size_t space : {std::size_t{0}, std::size_t{3000}, needed / 2, needed - 1}) {
        testsupport::TempDir dir;
        test::WriteFrameFile(dir.path(), test::ReadText(Fixture("portal.cal")));
        RunIn(dir.path());
        test::WriteFrameFile(dir.path(), NextRunFrame());
        const auto before = FolderBytes(dir.path());
        try {
            full_disk::OutputSpace limit(space);
            RunIn(dir.path());
            ADD_FAILURE() << "no error with " << space << " bytes free";
        } catch (const FatalInputError& e) {
            EXPECT_NE(std::string(e.what()).find("に書き込めません（ディスクの空きが足りません）"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(FolderBytes(dir.path()), before) << space << " bytes free";
    }
}

// A shorter run replaces a longer one whole: no step file of the earlier
// run stays beside the new step table.
TEST(TornquilResults, ARunLeavesOnlyItsOwnResultFiles)
{
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), test::ReadText(Fixture("portal.cal")));
    RunIn(dir.path());
    testsupport::TempDir alone;
    test::WriteFrameFile(alone.path(), NextRunFrame());
    RunIn(alone.path());

    test::WriteFrameFile(dir.path(), NextRunFrame());
    testsupport::WriteBytes(dir / "D1099.dat", "a step of an earlier run\r\n");
    RunIn(dir.path());
    EXPECT_EQ(FolderBytes(dir.path()), FolderBytes(alone.path()));
}

}  // namespace full_disk_test
}  // namespace tornquil
