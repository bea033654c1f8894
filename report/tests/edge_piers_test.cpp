// Piers at the edges of what the pushover covers, built from the RC sample:
// one that stays elastic up to its last step (its final design seismic
// coefficient below its elastic limit), with a demand its lower bound covers
// and one it does not; and a weak one, past its elastic limit at the first
// step. Each runs through the whole chain (writer, generator, engine, the
// results window's check, check list and report writer); chapters 7 and 8
// say what the check rests on, what ended each direction, and never print
// N.G. from a step at which no pile reached a limit. The samples say what
// settled their checks too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/pushover_limits.h"
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "platform/textfile.h"
#include "report/tests/sample_results.h"
#include "screenshots.h"
#include "testsupport.h"

namespace drosset {
namespace edge_piers_test {

namespace fs = std::filesystem;

/// The RC sample pushed only up to kh 0.10: its piles yield at kh 0.22.
Project StiffPier(double checkKh)
{
    Project p = SampleRcProject();
    p.KhParam[1] = 0.10;
    p.KhParam[3] = checkKh;
    return p;
}

struct EdgeCase {
    const char* name;
    Project (*build)();
    std::vector<const char*> words;  // in both directions' notes of chapters 7 and 8
    const char* verdict;             // chapter 7's verdict of both directions; nullptr: not the same
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

/// The texts of the fields of a chapter file, in order.
std::vector<std::string> FieldTexts(const fs::path& file)
{
    std::vector<std::string> texts;
    for (const std::string& line : ReadTextLines(file).ToStrings())
        if (line.size() > 4 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9')
            texts.push_back(line.substr(4));
    return texts;
}

int CountContaining(const std::vector<std::string>& texts, const std::string& word)
{
    int n = 0;
    for (const std::string& t : texts) n += t.find(word) != std::string::npos ? 1 : 0;
    return n;
}

class EdgePierTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgePierTest, ChaptersSevenAndEightSayWhatTheCheckRestsOn)
{
    const EdgeCase& c = GetParam();
    testsupport::TempDir dir;
    Project prj = c.build();
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFailure());
    sample_results::RunAnalysisAndCloseResults(folder);
    ASSERT_FALSE(HasFailure());
    sample_results::WriteCheckListAndReport(folder, c.name);
    // With QSB_SCREENSHOT_DIR set, the folder is kept there for the viewer to lay out.
    if (const char* keep = testsupport::ScreenshotDir())
        fs::copy(folder,
                 fs::path(keep) / c.name,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks);
    ASSERT_FALSE(HasFailure());

    const std::vector<std::string> kssa = FieldTexts(folder / "QSB_07KSSA.PDT");
    const std::vector<std::string> keka = FieldTexts(folder / "QSB_08KEKA.PDT");
    for (const char* word : c.words) {
        EXPECT_EQ(CountContaining(kssa, word), 2) << "chapter 7, both directions: " << word;
        EXPECT_EQ(CountContaining(keka, word), 2) << "chapter 8, both directions: " << word;
    }
    if (c.verdict == nullptr) return;
    EXPECT_EQ(CountContaining(kssa, c.verdict), 2) << c.verdict;
    if (std::string(c.verdict) != "N.G.") {
        EXPECT_EQ(CountContaining(kssa, "N.G."), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Piers, EdgePierTest,
    testing::Values(
        // The lower bound sqrt(2 x 1.3 - 1) x P(0.10) covers 0.05 W, not 0.25 W.
        EdgeCase{"stiff_covered",
                 [] { return StiffPier(0.05); },
                 {"弾性限界に達していません（kh = 0.100 まで）", "下限値", "最終設計震度に到達"},
                 "O.K."},
        EdgeCase{"stiff_unsettled",
                 [] { return StiffPier(0.25); },
                 {"弾性限界に達していません（kh = 0.100 まで）", "解析範囲内では照査できません", kWidenSetting},
                 "照査不能"},
        // First step at kh 0.23, past the elastic limit (0.22) and below the collapse.
        EdgeCase{"weak",
                 [] {
                     Project p = SampleRcProject();
                     p.KhParam[0] = 0.23;
                     return p;
                 },
                 {"第1ステップで弾性限界に達しています", "収束せず計算終了"},
                 "O.K."},
        // The samples: an elastic limit from a plastic hinge, the end at the collapse.
        EdgeCase{"sample_rc", SampleRcProject, {"で弾性限界に達しました", "収束せず計算終了"}, nullptr},
        EdgeCase{"sample_pc", SamplePcProject, {"で弾性限界に達しました", "収束せず計算終了"}, "O.K."}));

}  // namespace edge_piers_test
}  // namespace drosset
