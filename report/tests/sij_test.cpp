// Chapters 6 and 8 on bearing data and step files written by the test: the
// push-in and pull-out checks of both form sets, their summary in chapter 8,
// the form sets themselves, and the result files that must be there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "platform/textfile.h"
#include "report/report_data.h"
#include "report/tests/result_files.h"
#include "testsupport.h"

namespace drosset {
namespace sij_test {

namespace fs = std::filesystem;

struct PileCase {
    int drivingType;   // 0 driven, 1 inner-excavation
    double headAxial;  // N at the head, positive in pushing (kN)
    double ruPush, ruPull, weight;
};

// "kui_siji.csv" of one pile: a sandy layer over the clay bearing layer.
std::string BearingBlock(const PileCase& p)
{
    std::string text = FormatLine("%d,1,2,2\n", p.drivingType);
    text += "0.800000,0.000000,2.513274,0.030000,0.502655,9000.000000,0.800000\n";
    text += FormatLine("50.000000,42.000000,%f,%f\n", p.ruPush, p.ruPull);
    text += FormatLine("0.000000,100.000000,90.000000,%f,%f\n", p.weight, p.weight - 10);
    text += "5.000000,10.000000,100.000000,0.000000,0.000000\n";
    text += "3.000000,0.000000,0.000000,30.000000,90.000000\n";
    return text;
}

// The step files of step 0, direction 0, for one pile of three points.
void WriteStepFiles(const fs::path& folder, double headAxial)
{
    std::string forces = FormatLine("%11d%11.3f\n", 3, 20.0);
    std::string disps = FormatLine("%11d\n", 3);
    for (int i = 0; i < 3; ++i) {
        forces += FormatLine("  %18.3f  %18.3f  %18.3f  %18.3f %9d\n", 10.0 * i, i == 2 ? headAxial : 1.0, 5.0, 7.0, 0);
        disps += FormatLine("  %18.3f  %18.3f  %18.3f  %18.3f\n", 10.0 * i, 0.0, 1.5 * i, 0.0);
    }
    testsupport::WriteBytes(folder / "D1000.dat", forces);
    testsupport::WriteBytes(folder / "H1000.dat", disps);
}

// A job of one studied pile whose piles are reported at step 0 of direction 0.
CReportData OnePileJob(const fs::path& folder, const PileCase& p)
{
    testsupport::WriteBytes(folder / "kui_siji.csv", BearingBlock(p));
    WriteStepFiles(folder, p.headAxial);
    CReportData job(folder);
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "sample"};
    job.Basic.KuiCountPerp = 1;
    job.KuiList.resize(1);
    job.PileOutput[0] = {0, 0, 2};
    return job;
}

// The forms the chapter places, and the value lines after the last one named `form`.
struct Placed {
    std::vector<std::string> forms;
    std::vector<std::string> valuesOf(const std::vector<std::string>& lines, const std::string& form) const
    {
        std::vector<std::string> out;
        bool in = false;
        for (const std::string& line : lines) {
            if (!line.empty() && line[0] == '$') {
                in = line == "$0  " + form;
                if (in) out.clear();
                continue;
            }
            if (in) out.push_back(line);
        }
        return out;
    }
};

std::vector<std::string> PlacedForms(const std::vector<std::string>& lines)
{
    std::vector<std::string> forms;
    for (const std::string& line : lines)
        if (line.rfind("$0  QSB_KSIJ", 0) == 0 || line.rfind("$1  QSB_KSIJ", 0) == 0) forms.push_back(line.substr(4));
    return forms;
}

// ---- the checks ----------------------------------------------------------------------

struct CheckCase {
    PileCase pile;
    const char* header;   // the pile's header form
    const char* verdict;  // the verdict form
    std::string raField;  // field 00 of the verdict
    std::string summary;  // field 02 of the pile's row in chapter 8
    const char* why;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.why; }

class BearingCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(BearingCheckTest, VerdictAndSummary)
{
    const CheckCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job = OnePileJob(dir.path(), c.pile);
    job.WriteSij();
    job.WriteKeka();

    const std::vector<std::string> chapter = ReadTextLines(dir.path() / "QSB_061SIJ.PDT");
    const std::vector<std::string> forms = PlacedForms(chapter);
    ASSERT_GE(forms.size(), 3u) << c.why;
    EXPECT_EQ(forms[2], c.header) << c.why << ": header after the chapter's two formula forms";
    EXPECT_EQ(forms.back(), c.verdict) << c.why;
    const std::vector<std::string> verdict = Placed{}.valuesOf(chapter, c.verdict);
    ASSERT_FALSE(verdict.empty()) << c.why;
    EXPECT_EQ(verdict[0], "00  " + c.raField) << c.why;

    const std::vector<std::string> summary =
        Placed{}.valuesOf(ReadTextLines(dir.path() / "QSB_08KEKA.PDT"), "QSB_RLT11.PFM");
    ASSERT_EQ(summary.size(), 3u) << c.why;
    EXPECT_EQ(summary[2], "02  " + c.summary) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, BearingCheckTest,
                         testing::Values(CheckCase{{0, 1960, 3000, 1000, 50},
                                                   "QSB_KSIJ10.PFM",
                                                   "QSB_KSIJ28.PFM",
                                                   "2000.0",
                                                   "2010.000 >  Ra = 2000.000",
                                                   "driven push-in: Ra 3000/1.5 = 2000 < W + N = 2010, N.G."},
                                         CheckCase{{0, 1950, 3000, 1000, 50},
                                                   "QSB_KSIJ10.PFM",
                                                   "QSB_KSIJ27.PFM",
                                                   "  2000.0",
                                                   "2000.000 ≦ Ra = 2000.000",
                                                   "driven push-in: W + N equal to Ra passes"},
                                         CheckCase{{0, -430, 3000, 1000, 40},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ30.PFM",
                                                   "   440.0",
                                                   " 430.000 ≦ Ra =  440.000",
                                                   "driven pull-out: Ra 1000/2.5 + 40 = 440 >= 430, O.K."},
                                         CheckCase{{0, -500, 3000, 1000, 40},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ31.PFM",
                                                   "   440.0",
                                                   " 500.000 >  Ra =  440.000",
                                                   "driven pull-out beyond Ra, N.G."},
                                         CheckCase{{0, 0, 3000, 1000, 40},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ30.PFM",
                                                   "   440.0",
                                                   "   0.000 ≦ Ra =  440.000",
                                                   "N = 0 counts as pulled"},
                                         CheckCase{{1, 1960, 3000, 1000, 50},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ30.PFM",
                                                   "  2000.0",
                                                   "2010.000 >  Ra = 2000.000",
                                                   "inner-excavation push-in N.G. has its own form number"},
                                         CheckCase{{1, -430, 3000, 1000, 40},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ34.PFM",
                                                   "   440.0",
                                                   " 430.000 ≦ Ra =  440.000",
                                                   "inner-excavation pull-out O.K."}));

// ---- the form sets -------------------------------------------------------------------

TEST(BearingFormSetTest, FirstPileChoosesTheSet)
{
    for (int type : {0, 1}) {
        testsupport::TempDir dir;
        CReportData job = OnePileJob(dir.path(), {type, 100, 3000, 1000, 50});
        job.WriteSij();
        std::vector<int> written;
        for (int n = 0; n <= 99; ++n)
            if (fs::exists(dir.path() / FormatLine("QSB_KSIJ%02d.PFM", n))) written.push_back(n);
        std::vector<int> expected = {0, 1};
        for (int n = 10; n <= (type == 0 ? 31 : 35); ++n) expected.push_back(n);
        expected.push_back(99);
        EXPECT_EQ(written, expected) << (type == 0 ? "driven set: 00, 01, 10-31, 99"
                                                   : "inner-excavation set: 00, 01, 10-35, 99");
    }
}

// ---- missing or unusable inputs -------------------------------------------------------

struct InputCase {
    const char* damage;
    const char* message;
    const char* why;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.why; }

class BearingInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(BearingInputTest, IsAFatalErrorNamingTheFile)
{
    const InputCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = dir.path();
    CReportData job = OnePileJob(folder, {0, 100, 3000, 1000, 50});
    const std::string damage = c.damage;
    if (damage == "no D file") fs::remove(folder / "D1000.dat");
    if (damage == "no kui_siji") fs::remove(folder / "kui_siji.csv");
    if (damage == "rows beyond the file")
        testsupport::WriteBytes(folder / "kui_siji.csv", "0,0,0,9\n1,0,3,0,1,9,1\n1,1,1,1\n0,0,0,1,1\n");
    if (damage == "points beyond the file")
        testsupport::WriteBytes(folder / "D1000.dat", FormatLine("%11d%11.3f\n", 5, 1.0));
    try {
        job.WriteSij();
        ADD_FAILURE() << c.why << ": no error";
    } catch (const FatalInputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BearingInputTest,
    testing::Values(
        InputCase{"no D file", "報告書作成用ファイル(D1000.dat)が見つかりません", "step file of a reported step"},
        InputCase{"no kui_siji", "報告書作成用ファイル(kui_siji.csv)が見つかりません", "bearing data"},
        InputCase{"rows beyond the file", "kui_siji.csv 1行目: 支持力の行数 9 は不正です", "more rows than lines"},
        InputCase{"points beyond the file", "D1000.dat 1行目: 点数 5 は不正です", "more points than lines"}));

// The output choice: mode 1 reports the elastic-limit step alone; a reported
// step outside the history (-1 when the list showed nothing) is refused.
struct ChoiceCase {
    std::string line1;
    int first, last;      // the pile steps of direction 0 kept
    const char* message;  // "" when accepted
    const char* why;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.why; }

class OutputChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(OutputChoiceTest, ReadsOrRefusesTheSteps)
{
    const ChoiceCase& c = GetParam();
    testsupport::TempDir dir;
    const std::vector<result_files::HsigRow> rows = {
        {0.01, 100, 0.1, 1, "M0", "N0"}, {0.02, 200, 0.2, 1, "M0", "N0"}, {0.03, 250, 0.3, 1, "M1", "N0"}};
    for (int d = 0; d < 2; ++d) {
        result_files::WriteHsig(dir.path(), d, {}, rows);
        result_files::WriteRslt(dir.path(), d, {1, 2, 1.5, 200, 300, 20, 200, 30, 250, 0});
    }
    const std::string rest = FormatLine("%11d%11d%11d\r\n", 0, 2, 0);
    testsupport::WriteBytes(dir.path() / "KJGRAPH.DAT", c.line1 + "\r\n" + rest + rest + rest);
    CReportData job(dir.path());
    job.ReadHsig();
    try {
        job.ReadKjGraph();
        EXPECT_STREQ(c.message, "") << c.why;
        EXPECT_EQ(job.PileOutput[0].FirstStep, c.first) << c.why;
        EXPECT_EQ(job.PileOutput[0].LastStep, c.last) << c.why;
    } catch (const FatalInputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputChoiceTest,
    testing::Values(ChoiceCase{"          0          2          2", 0, 2, "", "a range set by hand"},
                    ChoiceCase{"          0          2          1", 1, 1, "", "mode 1: the elastic-limit step alone"},
                    ChoiceCase{
                        "         -1         -1          0", -1, -1, "", "no output: the steps are not looked at"},
                    ChoiceCase{"         -1          2          2",
                               0,
                               0,
                               "KJGRAPH.DAT 1行目: ステップ -1 は不正です",
                               "a list that showed nothing"},
                    ChoiceCase{"          0          3          2",
                               0,
                               0,
                               "KJGRAPH.DAT 1行目: ステップ 3 は不正です",
                               "beyond the last step of the history"}));

}  // namespace sij_test
}  // namespace drosset
