// Drosset on a sample run whose files lost the shape of a line: a number
// split by a comma or a blank, a NUL in a field's padding, a line repeated.
// Read on, each would print wrong values (Py 1.0000 and the verdict N.G.,
// step 17 named for step 22, the soil of a pile from its neighbour); each is
// refused naming the file and the line, and the report of the run before
// stays byte for byte, also where the damage is found only in chapter 5 or 6
// (after chapters 1-3 are written). A full disk while the pages are written
// leaves it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/printf_text.h"
#include "engine/tests/sample_folder.h"
#include "full_disk.h"
#include "main/model/tests/sample_projects.h"
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "report/report_data.h"
#include "report/tests/sample_results.h"
#include "report/write_report.h"
#include "testsupport.h"

namespace drosset {
namespace damaged_fields_test {

namespace fs = std::filesystem;

/// The files of `folder` by name, without the run lock's file (it comes and
/// goes with every run).
std::map<std::string, std::string> FolderBytes(const fs::path& folder)
{
    std::map<std::string, std::string> files = full_disk::FolderBytes(folder);
    files.erase(kRunLockFile);
    return files;
}

struct FieldCase {
    const char* fixture;  // fixtures/damaged/<fixture>
    const char* file;     // the run's file it replaces
    const char* message;  // the start of the refusal
    const char* why;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.why; }

/// sample_rc analysed and its results window closed, the job files written,
/// and every tab reporting its whole step range (so that every step file is
/// read).
class DamagedFieldsTest : public testing::TestWithParam<FieldCase> {
protected:
    void SetUp() override
    {
        Project prj = SampleRcProject();
        folder_ = sample_folder::WriteSampleFrame(dir_.path(), prj);
        ASSERT_FALSE(HasFailure());
        sample_results::RunAnalysisAndCloseResults(folder_);
        ASSERT_FALSE(HasFailure());
        std::string kjGraph;
        for (int tab = 0; tab < 4; ++tab) {
            const auto steps = sample_results::CsvRows(folder_ / ("h_sig" + std::to_string(tab % 2) + ".csv"));
            const int last = std::stoi(steps.at(0).at(0)) - 1;
            kjGraph += FormatLine("%11d%11d%11d\r\n", 0, last, 2);
        }
        testsupport::WriteBytes(folder_ / "KJGRAPH.DAT", kjGraph);
        sample_results::MarkWindowSet(folder_);  // as the window closed with these ranges
        testsupport::WriteBytes(folder_ / "CAL_DATA", "sample_rc\r\n");
        testsupport::WriteBytes(folder_ / "TIMEDATE", "26/12/14\r\n09:30:00\r\n");
    }

    testsupport::TempDir dir_;
    fs::path folder_;
};

TEST_P(DamagedFieldsTest, IsRefusedNamingTheFileAndTheLine)
{
    const FieldCase& c = GetParam();
    const ProcessResult sound = sample_folder::RunOnce(folder_, "Drosset.exe");
    ASSERT_EQ(sound.exitCode, 0) << sound.stderrText;
    fs::copy_file(Fixture(std::string("damaged/") + c.fixture), folder_ / c.file, fs::copy_options::overwrite_existing);
    testsupport::WriteBytes(folder_ / "TIMEDATE", "26/12/15\r\n10:00:00\r\n");  // every chapter's header differs
    const auto before = FolderBytes(folder_);
    ASSERT_EQ(before.count(kReportMarkFile), 1u);
    const ProcessResult r = RunProgram(folder_, "Drosset.exe");
    EXPECT_EQ(r.exitCode, 1) << c.why;
    EXPECT_EQ(r.stderrText.rfind(c.message, 0), 0u) << c.why << ": " << r.stderrText;
    EXPECT_EQ(FolderBytes(folder_), before) << "the earlier report stays whole: " << c.why;
}

TEST_F(DamagedFieldsTest, AFullDiskLeavesTheEarlierReport)
{
    const ProcessResult sound = sample_folder::RunOnce(folder_, "Drosset.exe");
    ASSERT_EQ(sound.exitCode, 0) << sound.stderrText;
    testsupport::WriteBytes(folder_ / "TIMEDATE", "26/12/15\r\n10:00:00\r\n");
    const auto before = FolderBytes(folder_);
    PageSet pages(folder_ / kReportMarkFile, IsReportFile);
    CReportData job(folder_);
    WriteReport(job);
    EXPECT_EQ(FolderBytes(folder_), before) << "nothing written before the commit";
    std::size_t reportBytes = 0;
    for (const auto& [name, bytes] : before) reportBytes += IsReportFile(name) ? bytes.size() : 0;
    const full_disk::OutputSpace space(reportBytes / 2);  // half the pages fit
    try {
        pages.Commit();
        ADD_FAILURE() << "the commit went through on a full disk";
    } catch (const PageFileError& e) {
        EXPECT_NE(std::string(e.what()).find("ディスクの空きが足りません"), std::string::npos) << e.what();
    }
    EXPECT_EQ(FolderBytes(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedFieldsTest,
                         testing::Values(FieldCase{"RSLT0_rc_line2_comma_in_py.DAT",
                                                   "RSLT0.DAT",
                                                   "RSLT0.DAT 2行目: ",
                                                   "Py 1088.8757 written \"1,5\": once Py 1.0000 and N.G."},
                                         FieldCase{
                                             "pilnumber_rc_comma_in_count.qqq",
                                             "pilnumber.qqq",
                                             "pilnumber.qqq 1行目: ",
                                             "a pile count written \"1,5\": once 109 lines of the pile chapter lost"},
                                         FieldCase{"shgn_rc_line73_comma_in_number.csv",
                                                   "shgn.csv",
                                                   "shgn.csv 73行目: ",
                                                   "a value written \"1,5\": its line holds a field more"},
                                         FieldCase{"h_sig0_rc_line18_space_in_number.csv",
                                                   "h_sig0.csv",
                                                   "h_sig0.csv 18行目: ",
                                                   "\"0.170 00\": once step 17 named for step 22"},
                                         FieldCase{"jbD1021_rc_nul_line10.dat",
                                                   "jbD1021.dat",
                                                   "jbD1021.dat 10行目: ",
                                                   "a NUL in a fixed-width field's padding"},
                                         // The file has no keys: the repeated sums line reads as the last
                                         // pile's first row, and its last row stands where the file ends.
                                         FieldCase{"RSLT0_rc_line1_step1000000.DAT",
                                                   "RSLT0.DAT",
                                                   "RSLT0.DAT 1行目: 終局のステップ 1000000 が h_sig0.csv のステップ",
                                                   "an ultimate step past the run: once \"第1000001ステップ\""},
                                         FieldCase{"KJGRAPH_rc_line2_65535.DAT",
                                                   "KJGRAPH.DAT",
                                                   "KJGRAPH.DAT 2行目: 出力の指定 65535 は不正です",
                                                   "an output mode outside its set: once 95 files changed"},
                                         FieldCase{"datalist_rc_1e5.csv",
                                                   "datalist.csv",
                                                   "datalist.csv 36行目: 欄 3 の値 \"1e5\" は小数3桁の数ではありません",
                                                   "a spelling the engine never prints: once taken"},
                                         FieldCase{"shgn_rc_line20_-29,780.csv",
                                                   "shgn.csv",
                                                   "shgn.csv 20行目: ",
                                                   "a comma inside a number outside the groups read whole"},
                                         FieldCase{"shgn_rc_line26_field2_dropped.csv",
                                                   "shgn.csv",
                                                   "shgn.csv 26行目: ",
                                                   "a field dropped outside the groups read whole"},
                                         FieldCase{"kui_siji_rc_line22_repeated.csv",
                                                   "kui_siji.csv",
                                                   "kui_siji.csv 25行目: ",
                                                   "a line repeated: once the soil of another layer printed"}),
                         [](const auto& row) { return testsupport::TestNameOf(row.param.fixture); });

}  // namespace damaged_fields_test
}  // namespace drosset
