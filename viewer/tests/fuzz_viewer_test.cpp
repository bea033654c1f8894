// The viewer's "--pdf" under seeded damage to the report pages: a chapter
// of the report Drosset writes for a sample run's results (its forms and
// figures) or the check list Wessary writes for a sample, one file damaged.
// Every run ends by itself with exit code 1 and its message, or with 0 and
// the PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/tests/damaged_input.h"
#include "marked_pages.h"
#include "mutator.h"
#include "sanitizer_share.h"
#include "testsupport.h"
#include "viewer/layout.h"

namespace fuzz_viewer_test {

namespace fs = std::filesystem;

constexpr int kInputsPerBatch = 10;
const int kBatches = testsupport::SanitizerShare(20, 4);  // 200 damaged page sets (40 under the sanitizers)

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
        // Marked as one run's, so that the damage reaches the layout rather
        // than the run mark's check.
        marked_pages::MarkAsOneRun(folder);
        const damaged_input::ChildRun run = damaged_input::RunChild(folder, "Palinor", {"--pdf", "out.pdf"});
        damaged_input::ExpectContract(folder, run);
        if (!run.hung && run.result.started && run.result.exitCode == 0) {
            EXPECT_TRUE(fs::exists(folder / "out.pdf")) << "Palinor ended 0 without the PDF";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ViewerFuzzTest, testing::Range(0, kBatches));

/// Every shape of `pages` as text, for comparing layouts.
std::string Described(const std::vector<palinor::Page>& pages)
{
    std::ostringstream out;
    for (const palinor::Page& page : pages) {
        out << "page\n";
        for (const palinor::Shape& shape : page.shapes) {
            std::visit(
                [&](const auto& s) {
                    using T = std::decay_t<decltype(s)>;
                    if constexpr (std::is_same_v<T, palinor::TextRun>) {
                        out << "T " << s.x << ' ' << s.y << ' ';
                        for (const palinor::Glyph& g : s.glyphs) out << g.utf8;
                    } else if constexpr (std::is_same_v<T, palinor::LineShape>) {
                        out << "L " << s.x1 << ' ' << s.y1 << ' ' << s.x2 << ' ' << s.y2 << ' ' << s.style;
                    } else if constexpr (std::is_same_v<T, palinor::ArcShape>) {
                        out << "A " << s.cx << ' ' << s.cy << ' ' << s.radius << ' ' << s.startDegrees;
                    } else {
                        out << "C " << s.cx << ' ' << s.cy << ' ' << s.radius;
                    }
                    out << '\n';
                },
                shape);
        }
    }
    return out.str();
}

class ViewerLineEndTest : public testing::TestWithParam<std::size_t> {};

// Every page file of a chapter with line ends of another kind: of one kind,
// the pages of CR LF; mixed, the file is skipped with a warning naming it and
// the line.
TEST_P(ViewerLineEndTest, LaysOutLineEndsOfOneKindAlikeAndSkipsMixedOnes)
{
    ASSERT_LT(GetParam(), PageSets().size());
    const PageSet& pages = PageSets()[GetParam()];
    testsupport::TempDir dir;
    for (const auto& [file, content] : pages) testsupport::WriteBytes(dir / file, content);
    palinor::Warnings soundWarnings;
    const std::string sound = Described(palinor::LoadReport(dir.path(), soundWarnings));
    for (const auto& [name, bytes] : pages) {
        for (const testsupport::LineEndKind kind : testsupport::kLineEndKinds) {
            const testsupport::LineEndDamage damage =
                testsupport::Mutator(static_cast<std::uint32_t>(GetParam())).DamageLineEnds(bytes, kind);
            SCOPED_TRACE(name + ": " + damage.what);
            testsupport::WriteBytes(dir / name, damage.bytes);
            palinor::Warnings warnings;
            const std::string laidOut = Described(palinor::LoadReport(dir.path(), warnings));
            if (damage.oneKind) {
                EXPECT_EQ(laidOut, sound);
                EXPECT_EQ(warnings, soundWarnings);
            } else {
                const bool named = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
                    return w.starts_with(name + ":") && w.find("line ends of more than one kind") != std::string::npos;
                });
                EXPECT_TRUE(named) << (warnings.empty() ? "" : warnings.front());
            }
        }
        testsupport::WriteBytes(dir / name, bytes);
    }
}

// The twelve chapters of the report and the check list.
INSTANTIATE_TEST_SUITE_P(Chapters, ViewerLineEndTest, testing::Range(std::size_t{0}, std::size_t{13}));

}  // namespace fuzz_viewer_test
