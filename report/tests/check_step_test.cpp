// The step the check uses, in chapters 4, 7 and 8: the words name it and
// what chose it, chapter 4's ☆ and ★ stand on the steps the words name and
// its legend calls them so, on the table the results window is held to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/report_pages.h"
#include "common/tests/check_step_cases.h"
#include "platform/textfile.h"
#include "report/hsig.h"
#include "report/keka.h"
#include "report/kssa.h"
#include "report/report_data.h"
#include "report/tests/result_files.h"
#include "testsupport.h"

namespace drosset {
namespace check_step_test {

namespace fs = std::filesystem;
using namespace result_files;
using check_step_cases::CheckStepCase;

/// The fields 00 of the placements of `form` in a chapter file, per
/// direction: a "$M1" heading that names a direction starts one.
std::vector<std::vector<std::string>> NotesByDirection(const fs::path& chapter, const std::string& form)
{
    // A heading opens a new group and the notes that follow go to the latest one, so the order of
    // the groups is the order of the headings in the chapter.
    std::vector<std::vector<std::string>> notes;
    bool inNote = false;
    for (const std::string& line : ReadTextLines(chapter).ToStrings()) {
        if (line.starts_with("$M1")) notes.emplace_back();
        // A "$" line naming another form, a "$M1" heading included, ends the notes, because field
        // 00 exists in other forms too.
        if (line.starts_with("$")) inNote = line.find(form) != std::string::npos;
        if (inNote && !notes.empty() && line.starts_with("00  ")) notes.back().push_back(line.substr(4));
    }
    // Headings without a note of this form leave empty groups; dropping them lets the index of a
    // group serve as the direction.
    std::erase_if(notes, [](const std::vector<std::string>& n) { return n.empty(); });
    return notes;
}

/// Chapter 4 of direction d: the legend form placed before its table, and
/// the steps (1-based) whose rows carry ☆ and ★ (0: none).
struct TableMarks {
    std::string legendForm;
    int check = 0, ultimate = 0;
};
// Unlike NotesByDirection, this counts the "$M1 " headings themselves, so direction d is the
// heading at position d, counted from 0, whether or not marks follow it.
TableMarks MarksOf(const fs::path& folder, int d)
{
    TableMarks marks;
    // Starts before the first heading, so that heading makes it 0 and lines above it match no
    // direction.
    int direction = -1;
    bool row = false;
    for (const std::string& line : ReadTextLines(folder / "QSB_04HSIG.PDT").ToStrings()) {
        if (line.starts_with("$M1 ")) ++direction;
        if (line.starts_with("$")) row = line == "$0  QSB_HSG02.PFM";
        if (direction != d) continue;
        if (line.find("QSB_HSG03.PFM") != std::string::npos || line.find("QSB_HSG05.PFM") != std::string::npos ||
            line.find("QSB_HSG06.PFM") != std::string::npos)
            marks.legendForm = line.substr(4);
        if (!row || !line.starts_with("00  ")) continue;
        // The step number has to be the last blank-separated word of the field; std::stoi throws
        // on a row that ends otherwise.
        const int step = std::stoi(line.substr(line.find_last_of(' ') + 1));
        if (line.find("☆") != std::string::npos) marks.check = step;
        if (line.find("★") != std::string::npos) marks.ultimate = step;
    }
    return marks;
}

bool HasWord(const std::vector<std::string>& notes, const std::string& word)
{
    // A word must stand whole within one note, and an empty list holds no word.
    return std::any_of(
        notes.begin(), notes.end(), [&word](const std::string& n) { return n.find(word) != std::string::npos; });
}

class CheckStepPagesTest : public testing::TestWithParam<CheckStepCase> {};

TEST_P(CheckStepPagesTest, WordsAndMarksNameTheStepChecked)
{
    const CheckStepCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = dir.path();
    std::vector<HsigRow> rows;
    // The case's columns run in parallel: `load` sets the number of rows, so `disp_m` and `bend`
    // need at least as many entries.
    for (std::size_t k = 0; k < c.load.size(); ++k)
        rows.push_back({c.disp_m[k], c.load[k], check_step_cases::StepKh(k), 3, c.bend[k], "N00", c.disp_m[k]});
    // Both directions get the same results, which is why one set of expected words serves for both
    // below.
    for (int d = 0; d < 2; ++d)
        WriteResults(folder,
                     d,
                     {check_step_cases::kMu, 0, 0.25, check_step_cases::kWeight, 2},
                     rows,
                     c.checkStep,
                     c.ultimateStep);
    CReportData job(folder);
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "sample"};
    WriteHsig(job);
    WriteKssa(job);
    WriteKeka(job);

    const auto four = NotesByDirection(folder / "QSB_04HSIG.PDT", "QSB_HSG04.PFM");
    const auto seven = NotesByDirection(folder / "QSB_07KSSA.PDT", "QSB_KSS07.PFM");
    // Chapter 8 prints both directions' notes under one heading, each after its caption.
    std::vector<std::vector<std::string>> eight(2);
    // A note of chapter 8 is cut at its first double blank: "海→陸  abc" goes to eight[0] as "abc",
    // and another caption sends its text to eight[1].
    for (const std::vector<std::string>& notes : NotesByDirection(folder / "QSB_08KEKA.PDT", "QSB_RLT02.PFM"))
        for (const std::string& note : notes)
            if (const std::size_t gap = note.find("  "); gap != std::string::npos)
                eight[note.starts_with("海→陸") ? 0 : 1].push_back(note.substr(note.find_first_not_of(' ', gap)));
    // The loop below indexes both lists by direction, so a wrong count has to stop the test here.
    ASSERT_EQ(four.size(), 2u) << c.why;
    ASSERT_EQ(seven.size(), 2u) << c.why;
    for (int d = 0; d < 2; ++d) {
        const std::size_t i = static_cast<std::size_t>(d);
        // Only the first element spells out std::pair; it fixes the type that the two braced ones
        // convert to.
        for (const auto& [page, notes] :
             {std::pair{"chapter 4", four[i]}, {"chapter 7", seven[i]}, {"chapter 8", eight[i]}}) {
            for (const std::string& word : c.words)
                EXPECT_TRUE(HasWord(notes, word)) << page << ": " << c.why << ": " << word;
            for (const std::string& word : c.absent)
                EXPECT_FALSE(HasWord(notes, word)) << page << ": " << c.why << ": " << word;
        }
        EXPECT_EQ(four[i], seven[i]) << "chapters 4 and 7 say the same: " << c.why;

        const TableMarks marks = MarksOf(folder, d);
        // An empty checkMark stands for a table without ☆, where MarksOf leaves 0.
        const bool checkMarked = *c.checkMark != '\0';
        // The case counts steps from 0 and the printed table from 1: checkStep 16 is expected as
        // 17.
        EXPECT_EQ(marks.check, checkMarked ? c.checkStep + 1 : 0) << c.why;
        // When ☆ is expected and both steps coincide, the place of ★ is not examined.
        if (c.ultimateStep != c.checkStep || !checkMarked) {
            EXPECT_EQ(marks.ultimate, c.ultimateStep + 1) << c.why;
        }
        ASSERT_FALSE(marks.legendForm.empty()) << c.why;
        const std::vector<std::string> legend = ReadTextLines(folder / marks.legendForm);
        ASSERT_GE(legend.size(), 5u) << marks.legendForm;
        const std::string checkName = checkMarked ? c.checkMark : "弾性限界";
        // The blank after the name closes it, so a longer name with the same beginning does not
        // match.
        EXPECT_NE(legend[3].find("☆ : " + checkName + " "), std::string::npos) << legend[3] << ": " << c.why;
        EXPECT_NE(legend[4].find("★ : " + std::string(c.ultimateMark) + " "), std::string::npos)
            << legend[4] << ": " << c.why;
        // The pile symbols stand in their columns whatever the marks' names.
        const std::vector<std::string> named = ReadTextLines(folder / "QSB_HSG03.PFM");
        for (const auto& [line, symbol] : {std::pair{3, "杭の状態"}, {4, "○"}}) {
            // Columns are compared as CP932 bytes, where a full-width character takes two: "☆ : "
            // counts 5.
            const auto column = [&symbol](const std::string& text) {
                return ToCp932(text.substr(0, text.find(symbol))).size();
            };
            EXPECT_EQ(column(legend[line]), column(named[line])) << legend[line];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CheckStepPagesTest, testing::ValuesIn(check_step_cases::Cases()));

}  // namespace check_step_test
}  // namespace drosset
