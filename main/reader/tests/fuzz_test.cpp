// The reader under seeded damage to the shipped samples and the damaged
// files: every read either takes the file, and then the writer writes it
// back or refuses a value with its message (never an infinity or a NaN), or
// refuses it with one message and leaves the open project as it was.
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"

#include "common/printf_text.h"
#include "mutator.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float kProgramVersion = 21200;
constexpr int kFilesPerBatch = 20;
constexpr int kBatches = 20;  // 400 damaged files

std::vector<fs::path> Originals()
{
    const fs::path bin = testsupport::BuildProgramFolder();
    return {bin / "samples" / "sample_rc.qsb",
            bin / "samples" / "sample_pc.qsb",
            bin / "NEWFILE.QSB",
            Fixture("damaged/h1_version_99999/sample_rc.qsb"),
            Fixture("damaged/h2_corrosion_count_minus1/sample_rc.qsb"),
            Fixture("damaged/h3_gaibucaseno_minus9/sample_pc.qsb"),
            Fixture("damaged/h4_width_1e400/sample_rc.qsb")};
}

class ReaderFuzzTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
    testsupport::TempDir dir_;
};

TEST_P(ReaderFuzzTest, RefusesWithOneMessageOrReadsASoundProject)
{
    const std::vector<fs::path> originals = Originals();
    for (int n = 0; n < kFilesPerBatch; ++n) {
        const int seed = GetParam() * kFilesPerBatch + n;
        const fs::path& original = originals[static_cast<std::size_t>(seed) % originals.size()];
        std::string what;
        const std::string damaged =
            testsupport::Mutator(static_cast<std::uint32_t>(seed)).Mutate(testsupport::ReadBytes(original), what);
        const fs::path file = dir_ / ("seed" + std::to_string(seed) + ".qsb");
        testsupport::WriteBytes(file, damaged);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + original.filename().string() + ": " + what + " (" +
                     file.string() + ")");

        App = ProgramState{};
        App.DataVersion = kProgramVersion;
        App.DataFileName = "open.qsb";
        ScriptedUserIO ui;
        ScopedUi scope(ui);
        Project prj;
        ASSERT_TRUE(Read_ProjectFile(originals[0].string(), prj));
        const Project before = prj;
        const std::string caption = App.Caption;

        ui.Expect(MsgAnswer::Ok);
        if (!Read_ProjectFile(file.string(), prj)) {
            EXPECT_EQ(ui.shown().size(), 1u);
            EXPECT_TRUE(prj == before);
            EXPECT_EQ(App.Caption, caption);
            continue;
        }
        EXPECT_TRUE(ui.shown().empty());
        try {
            std::string text;
            for (const std::string& line : Build_ProjectFileLines(prj, kProgramVersion)) text += line + "\n";
            EXPECT_FALSE(HasNonFiniteField(text));
        } catch (const ProjectFieldError& refused) {
            EXPECT_STRNE(refused.what(), "");  // the save names the field and stops
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReaderFuzzTest, testing::Range(0, kBatches));

}  // namespace
