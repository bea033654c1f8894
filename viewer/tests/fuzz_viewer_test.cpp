// The viewer's "--pdf" under seeded damage to the report pages: a chapter
// of the report Drosset writes for a sample run's results (its forms and
// figures) or the check list Wessary writes for a sample, one file damaged.
// Every run ends by itself with exit code 1 and its message, or with 0 and
// the PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "damaged_input.h"
#include "mutator.h"
#include "testsupport.h"

namespace fuzz_viewer_test {

namespace fs = std::filesystem;

constexpr int kInputsPerBatch = 10;
constexpr int kBatches = 20;  // 200 damaged page sets

using PageSet = std::vector<std::pair<std::string, std::string>>;  // file name, bytes

/// The page files a program left in `folder`, one set per chapter: the
/// chapter file and the forms and figures it names, so that a case lays
/// out one chapter.
std::vector<PageSet> ChaptersIn(const fs::path& folder)
{
    std::vector<PageSet> chapters;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".PDT") continue;
        const std::string text = testsupport::ReadBytes(entry.path());
        PageSet pages = {{entry.path().filename().string(), text}};
        for (std::size_t at = 0; (at = text.find('.', at)) != std::string::npos; ++at) {
            const std::string ext = text.substr(at, 4);
            if (ext != ".PFM" && ext != ".PZK") continue;
            std::size_t begin = at;
            while (begin > 0 && text[begin - 1] != ' ' && text[begin - 1] != '\n') --begin;
            const std::string name = text.substr(begin, at + 4 - begin);
            const bool known = std::any_of(pages.begin(), pages.end(), [&](const auto& p) { return p.first == name; });
            if (!known && fs::exists(folder / name)) pages.emplace_back(name, testsupport::ReadBytes(folder / name));
        }
        chapters.push_back(std::move(pages));
    }
    std::sort(chapters.begin(), chapters.end());
    return chapters;
}

/// The chapters of the report of a sample run's results and of a sample's
/// check list, made once per test program by the real writers.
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
            for (PageSet& chapter : ChaptersIn(dir.path())) made.push_back(std::move(chapter));
        }
        {
            testsupport::TempDir dir;
            const fs::path folder = testsupport::CopyProgramFolder(dir.path());
            fs::copy_file(folder / "samples" / "sample_pc.qsb", folder / "TVK_WIN.CAL");
            testsupport::WriteBytes(folder / "CAL_DATA", "sample\r\n");
            testsupport::WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
            if (RunProgram(folder, "Wessary").exitCode != 0) throw std::runtime_error("Wessary failed");
            for (PageSet& chapter : ChaptersIn(folder)) made.push_back(std::move(chapter));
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
        // Every third case damages the chapter file, which decides the layout.
        const std::size_t victim = seed % 3 == 0 ? 0 : static_cast<std::size_t>(seed / 3) % pages.size();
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

}  // namespace fuzz_viewer_test
