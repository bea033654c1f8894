// Text the user types prints on the pages as typed. The job name (the one box
// of the screens that takes any text) goes through the main program's writer
// into the check list's lines; the project file's name goes through the run's
// job file into the header line of every chapter. The viewer reads "$" and two
// digits in a form line as a field, and "$U", "$S", "$Z" in a form line or a
// value as a change of script; the header line it reads as it stands. So the
// check list prints each "$" of the name as the full-width "＄", and the
// header prints the name as typed.
#include "common/exchange_files.h"
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/shell/runchain.h"
#include "report/tests/sample_results.h"
#include "viewer/layout.h"
#include "viewer/tests/job_name_rule.h"
#include "viewer/tests/page_rules.h"

#include "platform/scripted_userio.h"
#include "sanitizer_share.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace palinor {
namespace user_text_test {

using namespace page_rules;
namespace fs = std::filesystem;

/// A run's time: the job files' date and time.
constexpr std::time_t kRunTime = 1'797'000'000;

/// The RC sample's folder with its analysis run and its results window
/// closed, made once (the job name takes no part in the analysis: the runs
/// again on each job's calculation file give the same results).
const fs::path& AnalysedSample()
{
    static testsupport::TempDir dir;
    static const fs::path folder = [] {
        Project prj = SampleRcProject();
        const fs::path made = sample_folder::WriteSampleFrame(dir.path(), prj);
        drosset::sample_results::RunAnalysisAndCloseResults(made);
        return made;
    }();
    return folder;
}

/// The pages of the check list and the report printed for the RC sample with
/// `jobName` typed in the job-name box and the project saved as
/// `jobName` + ".qsb", as the run writes its job files.
std::vector<Page> PrintedPages(const std::string& jobName)
{
    const fs::path& folder = AnalysedSample();
    Project prj = SampleRcProject();
    prj.JobName = jobName;
    {
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        EXPECT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, prj));
        EXPECT_TRUE(Write_JobFiles(folder, jobName + ".qsb", kRunTime));
    }
    // A new calculation file is a new run: the frame model and the results
    // are made from it again (the same but for their marks).
    sample_folder::ExpectRan(sample_folder::RunOnce(folder, "Mirelka.exe"), "Mirelka");
    drosset::sample_results::RunAnalysisAndCloseResults(folder);
    for (const char* program : {"Wessary.exe", "Drosset.exe"}) {
        const ProcessResult r = sample_folder::RunOnce(folder, program);
        EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
    }
    Warnings warnings;
    std::vector<Page> pages = LoadReport(folder, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    return pages;
}

/// The baselines of each page's text lines: where the lines stand.
std::vector<std::vector<double>> Baselines(const std::vector<Page>& pages)
{
    std::vector<std::vector<double>> baselines;
    for (const Page& page : pages) {
        std::vector<double>& ys = baselines.emplace_back();
        for (const auto& [y, text] : PageLines(page)) ys.push_back(y);
    }
    return baselines;
}

struct UserTextCase {
    const char* typed;  // the job name as typed
    const char* why;
};
void PrintTo(const UserTextCase& c, std::ostream* os) { *os << '"' << c.typed << "\": " << c.why; }

class UserTextTest : public testing::TestWithParam<UserTextCase> {};

/// Every page's header prints the name as typed and the check list's line
/// of the job name prints it with "＄" (JobNameFaults); no page gains or
/// loses a line against a name without "$".
TEST_P(UserTextTest, EveryPagePrintsTheNameAsTyped)
{
    const UserTextCase& c = GetParam();
    static const std::vector<std::vector<double>> plain = Baselines(PrintedPages("港岸壁"));
    ASSERT_FALSE(plain.empty());
    const std::vector<Page> pages = PrintedPages(c.typed);
    for (const std::string& fault : JobNameFaults(pages, c.typed)) ADD_FAILURE() << fault;
    EXPECT_EQ(Baselines(pages), plain) << "the pages' lines stand as for a name without \"$\"";
}

const UserTextCase kNames[] = {
    {"港$12岸壁", "\"$\" and two digits: a field in a form line"},
    {"港$U岸壁", "a superscript starts"},
    {"港$01^^岸壁", "a field with its width marks"},
    {"港$S岸壁", "a subscript starts"},
    {"10$Z岸壁", "the script ends"},
    {"港$$12岸壁", "a \"$\" before a field"},
    {"港岸壁$", "a name ending in \"$\""},
    {"$M0港", "a chapter's heading code at the start"},
    {"港¥$12", "a yen sign (CP932's 0x5C) before a field"},
};
/// Under the sanitizers, where each program run costs seconds, a field and a
/// script: the same code prints every row.
constexpr std::size_t kSanitizerNames = 2;

INSTANTIATE_TEST_SUITE_P(Names, UserTextTest,
                         testing::ValuesIn(std::begin(kNames), testsupport::SanitizerBuild()
                                                                   ? std::begin(kNames) + kSanitizerNames
                                                                   : std::end(kNames)));

}  // namespace user_text_test
}  // namespace palinor
