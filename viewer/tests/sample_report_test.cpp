// Both samples' reports and check lists as the viewer lays them out: the
// sample run through the generator, the engine and the results window's
// close, then Drosset and Wessary, in a copied program folder.
#include "common/exchange_files.h"
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "report/tests/sample_results.h"
#include "viewer/layout.h"

#include "platform/process.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace palinor {
namespace {

namespace fs = std::filesystem;

struct SampleCase {
    const char* name;
    Project (*build)();
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

std::string Text(const TextRun& run)
{
    std::string s;
    for (const Glyph& g : run.glyphs) s += g.utf8;
    return s;
}

/// The lowest point of a shape on the page.
double Bottom(const Shape& shape)
{
    return std::visit(
        [](const auto& s) -> double {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, LineShape>)
                return std::max(s.y1, s.y2);
            else if constexpr (std::is_same_v<T, TextRun>)
                return Text(s).find_first_not_of(' ') == std::string::npos ? 0.0 : s.y;
            else
                return s.cy + s.radius;
        },
        shape);
}

/// Text runs reading `text` that nothing follows on their page above its
/// foot (the page number stands below it).
std::vector<std::string> Stranded(const std::vector<Page>& pages, const std::string& text)
{
    std::vector<std::string> stranded;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Shape& s : pages[p].shapes) {
            const auto* run = std::get_if<TextRun>(&s);
            if (run == nullptr || Text(*run) != text) continue;
            const bool followed = std::any_of(pages[p].shapes.begin(), pages[p].shapes.end(), [&](const Shape& o) {
                const double bottom = Bottom(o);
                return bottom > run->y + kLineHeight / 2 && bottom <= kTextBottom + kLineHeight / 2;
            });
            if (!followed) stranded.push_back("\"" + text + "\" on page " + std::to_string(p + 1));
        }
    return stranded;
}

class SampleReportPagesTest : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleReportPagesTest, NoHeadingStandsAloneAtAPageFootOrOnAPageOfItsOwn)
{
    testsupport::TempDir dir;
    Project prj = GetParam().build();
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFailure());
    drosset::sample_results::RunAnalysisAndCloseResults(folder);
    ASSERT_FALSE(HasFailure());
    testsupport::WriteBytes(folder / "CAL_DATA", std::string(GetParam().name) + "\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "26/12/13\r\n20:15:07\r\n");
    for (const char* program : {"Drosset.exe", "Wessary.exe"}) {
        const ProcessResult r = RunProgram(folder, program);
        ASSERT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
    }

    Warnings warnings;
    const auto pages = LoadReport(folder, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_GT(pages.size(), 40u);

    // Headings of every chapter, the check list's included, and the title
    // line of the batter-correction table.
    std::vector<std::string> headings = {"   斜角によるKh値の補正"};
    for (const fs::path& file : ChapterFiles(folder)) {
        Warnings none;
        const auto chapter = ReadChapter(file, none);
        ASSERT_TRUE(chapter) << file;
        for (const ChapterItem& item : chapter->items)
            if (item.kind == ItemKind::Heading) headings.push_back(PlainText(item.text));
    }
    std::sort(headings.begin(), headings.end());
    headings.erase(std::unique(headings.begin(), headings.end()), headings.end());
    int found = 0;
    for (const std::string& heading : headings) {
        for (const Page& page : pages)
            for (const Shape& s : page.shapes)
                if (const auto* run = std::get_if<TextRun>(&s); run != nullptr && Text(*run) == heading) ++found;
        for (const std::string& alone : Stranded(pages, heading)) ADD_FAILURE() << alone << " has nothing after it";
    }
    EXPECT_GE(found, static_cast<int>(headings.size())) << "every heading is laid out";
}
INSTANTIATE_TEST_SUITE_P(Samples, SampleReportPagesTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject}),
                         [](const testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace palinor
