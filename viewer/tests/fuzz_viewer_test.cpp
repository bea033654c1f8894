// The viewer's "--pdf" under seeded damage to the report pages: the pages
// Drosset writes for a sample run's results (chapters, forms and figures)
// and the check list Wessary writes for a sample. Every run ends by itself
// with exit code 1 and its message, or with 0 and the PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "damaged_input.h"
#include "mutator.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kInputsPerBatch = 10;
constexpr int kBatches = 20;  // 200 damaged page sets

using PageSet = std::vector<std::pair<std::string, std::string>>;  // file name, bytes

/// The page files a program left in `folder`.
PageSet PagesIn(const fs::path& folder)
{
    PageSet pages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".PDT" || ext == ".PFM" || ext == ".PZK")
            pages.emplace_back(entry.path().filename().string(), testsupport::ReadBytes(entry.path()));
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

/// The report of a sample run's results and a sample's check list, made
/// once per test program by the real writers.
const std::vector<PageSet>& PageSets()
{
    static const std::vector<PageSet> sets = [] {
        std::vector<PageSet> made;
        {
            testsupport::TempDir dir;
            damaged_input::ProgramFolder(dir.path(), {"Drosset"});
            const fs::path results =
                TestSourceDir() / ".." / ".." / "report" / "tests" / "fixtures" / "round2" / "rc_run";
            for (const auto& entry : fs::directory_iterator(results))
                fs::create_symlink(entry.path(), dir / entry.path().filename());
            if (RunProgram(dir.path(), "Drosset").exitCode != 0) throw std::runtime_error("Drosset failed");
            made.push_back(PagesIn(dir.path()));
        }
        {
            testsupport::TempDir dir;
            const fs::path folder = testsupport::CopyProgramFolder(dir.path());
            fs::copy_file(folder / "samples" / "sample_pc.qsb", folder / "TVK_WIN.CAL");
            testsupport::WriteBytes(folder / "CAL_DATA", "sample\r\n");
            testsupport::WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
            if (RunProgram(folder, "Wessary").exitCode != 0) throw std::runtime_error("Wessary failed");
            made.push_back(PagesIn(folder));
        }
        return made;
    }();
    return sets;
}

class ViewerFuzzTest : public testing::TestWithParam<int> {};

TEST_P(ViewerFuzzTest, EndsWithAMessageOrThePdf)
{
    for (int n = 0; n < kInputsPerBatch; ++n) {
        const int seed = GetParam() * kInputsPerBatch + n;
        PageSet pages = PageSets()[static_cast<std::size_t>(seed) % PageSets().size()];
        ASSERT_FALSE(pages.empty());
        // Chapters are few and decide the layout: every third case damages one.
        std::vector<std::size_t> chapters;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].first.ends_with(".PDT")) chapters.push_back(i);
        const std::size_t victim = seed % 3 == 0 && !chapters.empty()
                                       ? chapters[static_cast<std::size_t>(seed / 3) % chapters.size()]
                                       : static_cast<std::size_t>(seed * 7919) % pages.size();
        auto& [name, bytes] = pages[victim];
        std::string what;
        bytes = testsupport::Mutator(static_cast<std::uint32_t>(seed)).Mutate(bytes, what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + name + ": " + what);

        testsupport::TempDir dir;
        const fs::path folder = damaged_input::ProgramFolder(dir.path(), {"Palinor"});
        for (const auto& [file, content] : pages) testsupport::WriteBytes(folder / file, content);
        const damaged_input::ChildRun run = damaged_input::RunChild(folder, "Palinor", {"--pdf", "out.pdf"});
        damaged_input::ExpectContract(folder, run);
        if (!run.hung && run.result.started && run.result.exitCode == 0) {
            EXPECT_TRUE(fs::exists(folder / "out.pdf")) << "Palinor ended 0 without the PDF";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ViewerFuzzTest, testing::Range(0, kBatches));

}  // namespace
