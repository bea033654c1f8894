// Chapters 6 and 8 on bearing data and step files written by the test: the
// push-in and pull-out checks of both form sets, their summary in chapter 8,
// the form sets themselves, and the result files that must be there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "platform/textfile.h"
#include "report/keka.h"
#include "report/read_hsig.h"
#include "report/read_steps.h"
#include "report/report_data.h"
#include "report/sij.h"
#include "report/tests/printed_formulas.h"
#include "report/tests/result_files.h"
#include "report/tests/table_rules.h"
#include "testsupport.h"

namespace drosset {
namespace sij_test {

namespace fs = std::filesystem;

struct PileCase {
    int drivingType;   // 0 driven, 1 inner-excavation
    double headAxial;  // N at the head, positive in pushing (kN)
    double weight;     // W before corrosion (kN); after it, 10 kN less
};

// "kui_siji.csv" of one pile: D 0.800 m without corrosion (U = 2.513 m,
// Ap = 0.5026548246 m2), a sandy layer over the clay bearing layer. By hand:
//   driven             Ru = 8 x 784.127 x Ap x 0.80 + (100.0 + 90.0) x 2.513 = 3000.00 kN
//   inner excavation   Ru = 5018.4 x Ap + (100.0 + 90.0) x 2.513            = 2999.99 kN
//                      (method 2: qd = 200 x 25.092)
//   pull-out           Ru = (100.0 + 90.0) x 2.513                         =  477.47 kN
std::string BearingBlock(const PileCase& p)
{
    const bool driven = p.drivingType == 0;
    std::string text = FormatLine("%d,1,2,2\n", p.drivingType);
    text += FormatLine("0.800000,0.000000,2.513000,0.030000,0.502655,%f,0.800000\n", driven ? 784.127 : 5018.4);
    text += FormatLine("%f,42.000000,%f,477.470000\n", driven ? 50.0 : 25.092, driven ? 3000.0 : 2999.99);
    text += FormatLine("190.000000,100.000000,90.000000,%f,%f\n", p.weight, p.weight - 10);
    text += "5.000000,10.000000,100.000000,0.000000,0.000000\n";
    text += "3.000000,0.000000,0.000000,30.000000,90.000000\n";
    return text;
}

// The step files of step 0, direction 0: per pile three points, the last
// (the head) with its axial force.
void WriteStepFiles(const fs::path& folder, const std::vector<double>& headAxial)
{
    std::string forces, disps;
    for (double axial : headAxial) {
        forces += FormatLine("%11d%11.3f\n", 3, 20.0);
        disps += FormatLine("%11d\n", 3);
        for (int i = 0; i < 3; ++i) {
            forces += FormatLine("  %18.3f  %18.3f  %18.3f  %18.3f %9d\n", 10.0 * i, i == 2 ? axial : 1.0, 5.0, 7.0, 0);
            disps += FormatLine("  %18.3f  %18.3f  %18.3f  %18.3f\n", 10.0 * i, 0.0, 1.5 * i, 0.0);
        }
    }
    testsupport::WriteBytes(folder / "D1000.dat", forces);
    testsupport::WriteBytes(folder / "H1000.dat", disps);
}

// A job of one studied pile whose piles are reported at step 0 of direction 0.
CReportData OnePileJob(const fs::path& folder, const PileCase& p)
{
    testsupport::WriteBytes(folder / "kui_siji.csv", BearingBlock(p));
    WriteStepFiles(folder, {p.headAxial});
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
    WriteSij(job);
    WriteKeka(job);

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
                         testing::Values(CheckCase{{0, 1960, 50},
                                                   "QSB_KSIJ10.PFM",
                                                   "QSB_KSIJ28.PFM",
                                                   "2000.0",
                                                   "2010.000 >  Ra = 2000.000",
                                                   "driven push-in: Ra 3000.00/1.5 = 2000 < W + N = 2010, N.G."},
                                         CheckCase{{0, 1950, 50},
                                                   "QSB_KSIJ10.PFM",
                                                   "QSB_KSIJ27.PFM",
                                                   "  2000.0",
                                                   "2000.000 ≦ Ra = 2000.000",
                                                   "driven push-in: W + N equal to Ra passes"},
                                         CheckCase{{0, -430, 249.012},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ30.PFM",
                                                   "   440.0",
                                                   " 430.000 ≦ Ra =  440.000",
                                                   "driven pull-out: Ra 477.47/2.5 + 249.012 = 440 >= 430, O.K."},
                                         CheckCase{{0, -500, 249.012},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ31.PFM",
                                                   "   440.0",
                                                   " 500.000 >  Ra =  440.000",
                                                   "driven pull-out beyond Ra, N.G."},
                                         CheckCase{{0, 0, 249.012},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ30.PFM",
                                                   "   440.0",
                                                   "   0.000 ≦ Ra =  440.000",
                                                   "N = 0 counts as pulled"},
                                         CheckCase{
                                             {1, 1960, 50},
                                             "QSB_KSIJ12.PFM",
                                             "QSB_KSIJ30.PFM",
                                             "  2000.0",
                                             "2010.000 >  Ra = 1999.993",
                                             "inner-excavation push-in N.G. (Ra 2999.99/1.5) has its own form number"},
                                         CheckCase{{1, -430, 249.012},
                                                   "QSB_KSIJ12.PFM",
                                                   "QSB_KSIJ34.PFM",
                                                   "   440.0",
                                                   " 430.000 ≦ Ra =  440.000",
                                                   "inner-excavation pull-out O.K."}));

// ---- chapter 8's word on bearing ---------------------------------------------------------

/// A pier of `rows` studied rows whose piles stand at the head axial forces
/// given (row by row), checked at `checkStep` with the capacity Ra = 1.264911
/// Py against kh W = 0.25 x 4000 = 1000 kN. Every pile's Ra is that of
/// BearingBlock with W 249.012 kN: pushing 2000 kN against N + W, pulling
/// 440 kN against |N|.
struct WordCase {
    int rows;
    std::vector<double> headAxial;
    double py;      // 1000: capacity O.K. (1264.911); 500: N.G. (632.456)
    int checkStep;  // 0-based; the piles are reported at step 0
    std::vector<std::string> words;
    const char* why;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.why; }

class BearingWordTest : public testing::TestWithParam<WordCase> {};

// Under the bearing rows of a direction, chapter 8 says which piles exceed
// their allowable capacity at the check step, exactly those chapter 6 finds
// N.G., whatever the capacity check above says; or that none does.
TEST_P(BearingWordTest, NamesThePilesPastTheirCapacity)
{
    const WordCase& c = GetParam();
    testsupport::TempDir dir;
    std::string bearing;
    for (double axial : c.headAxial) bearing += BearingBlock({0, axial, 249.012});
    testsupport::WriteBytes(dir / "kui_siji.csv", bearing);
    WriteStepFiles(dir.path(), c.headAxial);
    // Py, the load of the check step, decides the capacity check.
    const std::vector<result_files::HsigRow> steps = {{0.01, c.py, 0.05, 1, "M0", "N0"},
                                                      {0.02, c.py + 250, 0.10, 1, "M1", "N0"},
                                                      {0.05, c.py + 350, 0.12, 1, "M2", "N0"}};
    for (int d = 0; d < 2; ++d)
        result_files::WriteResults(dir.path(), d, {1.3, 0, 0.25, 4000.0}, steps, c.checkStep, 2);
    CReportData job(dir.path());
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "bearing"};
    ReadHsig(job);
    job.Basic.StudyRowSpan = c.rows - 1;
    job.Basic.KuiCountPerp = static_cast<int>(c.headAxial.size()) / c.rows;
    job.KuiList.resize(c.headAxial.size());
    job.PileOutput[0] = {0, 0, 2};
    WriteSij(job);
    WriteKeka(job);

    // Chapter 6's verdicts, pile by pile in the order of the rows above.
    std::vector<bool> failed;
    for (const std::string& form : PlacedForms(ReadTextLines(dir / "QSB_061SIJ.PDT")))
        if (form == "QSB_KSIJ27.PFM" || form == "QSB_KSIJ30.PFM" || form == "QSB_KSIJ28.PFM" ||
            form == "QSB_KSIJ31.PFM")
            failed.push_back(form == "QSB_KSIJ28.PFM" || form == "QSB_KSIJ31.PFM");
    ASSERT_EQ(failed.size(), c.headAxial.size()) << c.why;

    // The lines after the heading "支持力の検討", as printed.
    const std::vector<std::string> lines = ReadTextLines(dir / "QSB_08KEKA.PDT");
    const auto bearingPart = std::find(lines.begin(), lines.end(), "$M1 支持力の検討");
    ASSERT_NE(bearingPart, lines.end());
    std::vector<std::string> words;
    for (auto it = bearingPart; it != lines.end(); ++it)
        if (*it == "$0  QSB_RLT02.PFM" && std::next(it) != lines.end()) words.push_back(std::next(it)->substr(4));
    EXPECT_EQ(words, c.words) << c.why;
    for (const std::string& w : words)
        EXPECT_LE(Utf8ToCp932(w).size(), 88u) << c.why << ": within the note's 88 columns: " << w;

    // Every pile chapter 6 finds N.G. carries ">" in its row, the others "≦";
    // and the capacity check keeps its own mark.
    std::size_t k = 0;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (*it != "$0  QSB_RLT11.PFM" || std::distance(it, lines.end()) < 4) continue;
        const std::string row = *std::next(it, 3);
        ASSERT_LT(k, failed.size());
        EXPECT_EQ(row.find(" >  Ra") != std::string::npos, failed[k]) << c.why << ": pile " << k + 1 << ": " << row;
        ++k;
    }
    const std::vector<std::string> capacity = Placed{}.valuesOf(lines, "QSB_RLT01.PFM");
    ASSERT_GE(capacity.size(), 4u);
    EXPECT_EQ(capacity[2].find("≦") != std::string::npos, c.py > 800) << c.why << ": " << capacity[2];
}

INSTANTIATE_TEST_SUITE_P(
    Table, BearingWordTest,
    testing::Values(WordCase{1,
                             {1000, -300, 100},
                             1000,
                             0,
                             {"照査ステップ（第1ステップ）では全ての杭の軸方向力が許容支持力以内です（支持力 O.K.）"},
                             "all O.K."},
                    WordCase{1,
                             {1800, -500, 100},
                             1000,
                             0,
                             {"照査ステップ（第1ステップ）で許容支持力を超える杭：杭 1, 2列目（支持力 N.G.）"},
                             "capacity O.K. while a pushed and a pulled pile exceed their bearing"},
                    WordCase{1,
                             {1000, -300, 100},
                             500,
                             0,
                             {"照査ステップ（第1ステップ）では全ての杭の軸方向力が許容支持力以内です（支持力 O.K.）"},
                             "capacity N.G., bearing O.K.: each verdict stands on its own"},
                    WordCase{1,
                             {100, -300, -441},
                             500,
                             0,
                             {"照査ステップ（第1ステップ）で許容支持力を超える杭：杭 3列目（支持力 N.G.）"},
                             "capacity N.G. and a pile pulled 1 kN past Ra"},
                    WordCase{2,
                             {100, -500, 1000, 1800},
                             1000,
                             0,
                             {"照査ステップ（第1ステップ）で許容支持力を超える杭：前列 杭 2列目、",
                              "  後列 杭 2列目（支持力 N.G.）"},
                             "two studied rows: the rows' captions tell the piles of one column apart"},
                    WordCase{1,
                             {1800, -500, 100},
                             1000,
                             1,
                             {"照査ステップ（第2ステップ）は結果画面で指定した出力範囲にありません"},
                             "the check step outside the steps reported: no verdict from other steps"},
                    WordCase{1,
                             std::vector<double>(20, -600),
                             1000,
                             0,
                             {"照査ステップ（第1ステップ）で許容支持力を超える杭：杭 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,",
                              "  11, 12, 13, 14, 15, 16, 17, 18, 19, 20列目（支持力 N.G.）"},
                             "twenty piles past their capacity: every one named, the line broken after a comma"}));

// ---- one format per quantity -----------------------------------------------------------

/// A driven pile pushed into a sandy bearing layer (10.000 m of N 10, term
/// 200.0) below a clay layer: its length, the engine's adhesion and term,
/// and the typed tip values N1 and N2.
struct ClayPile {
    double li, ci, term, n1, n2;
};

std::string ClayPileBlock(const ClayPile& p)
{
    const double mean = (p.n1 + p.n2) / 2, friction = p.term + 200.0;
    const double ruPush = 0.8 * 0.5026548246 * 300.0 * mean + 2.513 * friction;
    std::string text = "0,0,0,2\n";
    text += FormatLine("0.800000,0.000000,2.513000,0.030000,0.502655,%f,0.800000\n", mean);
    text += FormatLine("%f,%f,%f,%f\n", p.n1, p.n2, ruPush, 2.513 * friction);
    text += FormatLine("%f,200.000000,%f,50.000000,40.000000\n", friction, p.term);
    text += FormatLine("%f,0.000000,0.000000,%f,%f\n", p.li, p.ci, p.term);
    text += "10.000000,10.000000,200.000000,0.000000,0.000000\n";
    return text;
}

struct FormatCase {
    ClayPile first, second;
    std::vector<std::string> ci;    // the Ci column, pile by pile
    std::vector<std::string> tipN;  // N1, N2 and N of each pile, then the N of each Ru
    const char* why;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.why; }

class QuantityFormatTest : public testing::TestWithParam<FormatCase> {};

// Two piles of one chapter print Ci and the tip N each in one format, and
// every row and formula still gives its printed result from what it prints.
TEST_P(QuantityFormatTest, OneFormatForEveryPile)
{
    const FormatCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "kui_siji.csv", ClayPileBlock(c.first) + ClayPileBlock(c.second));
    WriteStepFiles(dir.path(), {500.0, 500.0});
    CReportData job(dir.path());
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "formats"};
    job.Basic.KuiCountPerp = 2;
    job.KuiList.resize(2);
    job.PileOutput[0] = {0, 0, 2};
    WriteSij(job);
    WriteTextForm(dir / "QSB_DMN00.PFM", {""});

    const fs::path chapter = dir / "QSB_061SIJ.PDT";
    const std::map<std::string, int> checks = printed_formulas::CheckChapters(dir.path(), {chapter});
    for (const char* what : {"Cai・Li", "N", "Ru"})
        EXPECT_GT(checks.count(what) ? checks.at(what) : 0, 0) << c.why << ": " << what << " is checked";
    EXPECT_EQ(table_rules::QuantityFormFaults(dir.path(), {chapter}), std::vector<std::string>{}) << c.why;

    std::vector<std::string> ci, tipN, ruN;
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
        const auto field = [&](int k) { return printed_formulas::Trim(printed_formulas::Field(p, k)); };
        if (p.form == "QSB_KSIJ15.PFM" && field(5).find('.') != std::string::npos) ci.push_back(field(5));
        if (p.form == "QSB_KSIJ20.PFM")
            for (int k : {0, 1, 2}) tipN.push_back(field(k));
        if (p.form == "QSB_KSIJ22.PFM") ruN.push_back(field(0));
    }
    tipN.insert(tipN.end(), ruN.begin(), ruN.end());
    EXPECT_EQ(ci, c.ci) << c.why;
    EXPECT_EQ(tipN, c.tipN) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuantityFormatTest,
    testing::Values(FormatCase{{10.0, 40.0, 400.0, 50.0, 42.0},
                               {13.4, 43.4, 581.6, 50.0, 42.0},
                               {"40.0", "43.4"},
                               {"50.0", "42.0", "46.0", "50.0", "42.0", "46.0", "46.0", "46.0"},
                               "every Ci gives its term to 0.1, N integral: one decimal throughout"},
                    FormatCase{
                        {0.5, 25.5, 12.8, 50.0, 42.0},
                        {10.0, 41.3, 413.0, 50.0, 42.0},
                        {"25.5", "41.3"},
                        {"50.0", "42.0", "46.0", "50.0", "42.0", "46.0", "46.0", "46.0"},
                        "25.5 x 0.5 = 12.75 rounds half up to the engine's 12.8: the soil's 25.5, not 12.8 / 0.5"},
                    FormatCase{{10.0, 40.0, 400.0, 50.0, 42.0},
                               {13.4, 43.4, 581.7, 50.0, 42.0},
                               {"40.000", "43.410"},
                               {"50.0", "42.0", "46.0", "50.0", "42.0", "46.0", "46.0", "46.0"},
                               "one pile's term is not its Ci x Li (rounded member by member): Ci of every pile with 3 "
                               "decimals, the second term / Li"},
                    FormatCase{{10.0, 40.0, 400.0, 50.0, 42.0},
                               {10.0, 41.3, 413.0, 41.0, 28.438},
                               {"40.0", "41.3"},
                               {"50.000", "42.000", "46.000", "41.000", "28.438", "34.719", "46.000", "34.719"},
                               "a typed N2 with 3 decimals: N of every pile with 3"},
                    FormatCase{{10.0, 40.0, 400.0, 33.0, 29.045},
                               {10.0, 41.3, 413.0, 50.0, 42.0},
                               {"40.0", "41.3"},
                               {"33.0000", "29.0450", "31.0225", "50.0000", "42.0000", "46.0000", "31.0225", "46.0000"},
                               "a mean that needs a fourth decimal to be exact"},
                    FormatCase{{10.0, 40.0, 400.0, 41.0, 28.5},
                               {10.0, 41.3, 413.0, 50.0, 42.0},
                               {"40.0", "41.3"},
                               {"41.00", "28.50", "34.75", "50.00", "42.00", "46.00", "34.75", "46.00"},
                               "one-decimal N whose mean needs two"}));

/// An inner-excavation pile pushed into sand (10.000 m of N 10, term 100.0,
/// D 0.800 m): its installation method and typed tip values, DV0 (a for the
/// final-blow method, else N or qu) and DV1 (N of the final-blow method).
struct InnerPile {
    int method;
    double dv0, dv1;
};

std::string InnerPileBlock(const InnerPile& p)
{
    const double qd[] = {60.0 * p.dv0 * p.dv1, 150.0 * p.dv0, 200.0 * p.dv0, 3000.0, 5000.0, 3.0 * p.dv0};
    const double tip = qd[p.method], ruPush = tip * 0.5026548246 + 2.513 * 100.0;
    std::string text = FormatLine("1,0,%d,1\n", p.method);
    text += FormatLine("0.800000,0.000000,2.513000,0.030000,0.502655,%f,0.000000\n", tip);
    text += FormatLine("%f,%f,%f,%f\n", p.dv0, p.dv1, ruPush, 2.513 * 100.0);
    text += "100.000000,100.000000,0.000000,50.000000,40.000000\n";
    text += "10.000000,10.000000,100.000000,0.000000,0.000000\n";
    return text;
}

struct InnerFormatCase {
    std::vector<InnerPile> piles;
    std::vector<std::string> n, a, qu, qd;  // as printed, pile by pile (qd: in Ru)
    const char* why;
};

void PrintTo(const InnerFormatCase& c, std::ostream* os) { *os << c.why; }

class InnerTipFormatTest : public testing::TestWithParam<InnerFormatCase> {};

// The tip values of inner-excavation piles print each in one format for the
// chapter, the page's own (N 0.1, a and qu 0.01) unless some pile's typed
// value needs more, and qd and Ru still check from what is printed.
TEST_P(InnerTipFormatTest, OneFormatForEveryPile)
{
    const InnerFormatCase& c = GetParam();
    testsupport::TempDir dir;
    std::string bearing;
    for (const InnerPile& p : c.piles) bearing += InnerPileBlock(p);
    testsupport::WriteBytes(dir / "kui_siji.csv", bearing);
    WriteStepFiles(dir.path(), std::vector<double>(c.piles.size(), 500.0));
    CReportData job(dir.path());
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "inner"};
    job.Basic.KuiCountPerp = static_cast<int>(c.piles.size());
    job.KuiList.resize(c.piles.size());
    job.PileOutput[0] = {0, 0, 2};
    WriteSij(job);
    WriteTextForm(dir / "QSB_DMN00.PFM", {""});

    const fs::path chapter = dir / "QSB_061SIJ.PDT";
    const std::map<std::string, int> checks = printed_formulas::CheckChapters(dir.path(), {chapter});
    for (const char* what : {"qd", "Ru"})
        EXPECT_GT(checks.count(what) ? checks.at(what) : 0, 0) << c.why << ": " << what << " is checked";
    EXPECT_EQ(table_rules::QuantityFormFaults(dir.path(), {chapter}), std::vector<std::string>{}) << c.why;

    std::vector<std::string> n, a, qu, qd;
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
        const auto field = [&](int k) { return printed_formulas::Trim(printed_formulas::Field(p, k)); };
        if (p.form == "QSB_KSIJ20.PFM") {
            n.push_back(field(0));
            a.push_back(field(1));
        }
        if (p.form == "QSB_KSIJ21.PFM" || p.form == "QSB_KSIJ22.PFM") n.push_back(field(0));
        if (p.form == "QSB_KSIJ24.PFM") qu.push_back(field(0));
        if (p.form == "QSB_KSIJ26.PFM") qd.push_back(field(0));
    }
    EXPECT_EQ(n, c.n) << c.why;
    EXPECT_EQ(a, c.a) << c.why;
    EXPECT_EQ(qu, c.qu) << c.why;
    EXPECT_EQ(qd, c.qd) << c.why;

    // Each pile's method of qd is the one the legend's formulas name, and
    // the value qd = 3 qu takes prints as qu under its unit, not as an N.
    const std::vector<std::string> legend = ReadTextLines(dir / "QSB_KSIJ00.PFM");
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
        if (p.form != "QSB_KSIJ19.PFM") continue;
        const std::string method = printed_formulas::Field(p, 0);
        EXPECT_TRUE(std::any_of(legend.begin(),
                                legend.end(),
                                [&](const std::string& line) {
                                    return line.find(method) != std::string::npos &&
                                           line.find("qd =") != std::string::npos;
                                }))
            << c.why << ": " << method;
    }
    if (!c.qu.empty()) {
        const std::string quLine = ReadTextLines(dir / "QSB_KSIJ24.PFM").ToStrings().at(2);
        EXPECT_NE(quLine.find("qu $00"), std::string::npos) << quLine;
        EXPECT_NE(quLine.find("(kN/m$U2$Z)"), std::string::npos) << quLine;
        EXPECT_EQ(quLine.find("N値"), std::string::npos) << quLine;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InnerTipFormatTest,
    testing::Values(InnerFormatCase{{{1, 35, 0}, {1, 50, 0}},
                                    {"35.0", "50.0"},
                                    {},
                                    {},
                                    {"5250.0", "7500.0"},
                                    "whole N: the page's own formats"},
                    InnerFormatCase{{{0, 2.0, 35.0}, {0, 1.875, 28.25}},
                                    {"35.00", "28.25"},
                                    {"2.000", "1.875"},
                                    {},
                                    {"4200.000", "3178.125"},
                                    "final blow, one pile's N with 2 decimals and a with 3: every pile alike"},
                    InnerFormatCase{{{1, 40, 0}, {0, 2.25, 30.5}, {2, 41.125, 0}},
                                    {"40.000", "30.500", "41.125"},
                                    {"2.25"},
                                    {},
                                    {"6000.0", "4117.5", "8225.0"},
                                    "methods mixed: one N for the cement-milk and the final-blow piles"},
                    InnerFormatCase{{{5, 250.125, 0}, {5, 300, 0}, {3, 0, 0}},
                                    {},
                                    {},
                                    {"250.125", "300.000"},
                                    {"750.375", "900.000", "3000.000"},
                                    "qu with 3 decimals; qd of every method alike, the constant one too"}));

// ---- every formula of the class -------------------------------------------------------

/// One pile's block of "kui_siji.csv" and the engine's Ru, pushing and pulling.
struct DrawnPile {
    std::string block;
    double ruPush = 0, ruPull = 0;
};

/// Bearing data of piles of the class as the engine writes them, drawn from
/// a seed: typed tip values of up to 3 decimals, corroded diameters, and
/// layers of one to three members each (0.5 m to 60 m thick, cohesion
/// growing with depth), rounded member by member as the engine rounds them.
class PileDraw {
public:
    explicit PileDraw(unsigned seed)
        : random_(seed)
    {
    }
    double Grid(double low, double high, double step)
    {
        const long n = std::lround((high - low) / step);
        return low + step * static_cast<double>(std::uniform_int_distribution<long>(0, n)(random_));
    }
    bool Coin() { return std::uniform_int_distribution<int>(0, 1)(random_) == 1; }

    DrawnPile Pile(int drivingType, int code, int method)
    {
        constexpr int kRule = 0;  // the calculation file's RoundMethod
        const auto round = [](double x, int decimals) { return RoundJis(x, decimals, kRule); };
        const double diameter = Grid(0.4, 2.0, 0.001), corrosion = Grid(0, 0.005, 0.0001);
        const double d = diameter - 2 * corrosion;
        const double perimeter = round(std::numbers::pi * d, 3), tipArea = std::numbers::pi * d * d / 4;
        const double sandFactor = drivingType == 0 || code != 0 ? 2.0 : 1.0;
        const double clayFactor = drivingType == 0 ? 1.0 : code != 0 ? 0.8 : 0.5;

        std::string rows;
        double sand = 0, clay = 0, tipCohesion = 0;
        const int layers = 1 + static_cast<int>(Grid(0, 5, 1));
        for (int k = 0; k < layers; ++k) {
            const bool isClay = Coin();
            // Values half way between two printed ones (x.x5) as often as others; thin layers as
            // often as thick ones.
            const double step = Coin() ? 0.05 : 0.001;
            const double n = Grid(1, 50, step), c0 = Grid(5, 200, step), grade = Coin() ? Grid(0, 5, 0.001) : 0;
            const int members = 1 + static_cast<int>(Grid(0, 2, 1));
            const double thick = Coin() ? Grid(0.5, 1.5, 0.001) : Grid(0.5, 60, 0.001);
            double length = 0, sandTerm = 0, clayTerm = 0, cohesionLength = 0;
            for (int m = 0; m < members; ++m) {
                const double l = round(thick / members, 3);
                const double c = round(c0 + grade * (length + l / 2), 1);  // at the member's middle
                length += l;
                if (isClay) {
                    clayTerm += round(c * clayFactor * l, 1);
                    cohesionLength += c * l;
                    tipCohesion = c;
                } else {
                    sandTerm += round(n * sandFactor * l, 1);
                    tipCohesion = 0;
                }
            }
            // The layer's adhesion as the engine writes it: sum c l / sum l.
            rows +=
                FormatLine("%f,%f,%f,%f,%f\n", length, n, sandTerm, isClay ? cohesionLength / length : 0.0, clayTerm);
            sand += sandTerm;
            clay += clayTerm;
        }
        const double friction = sand + clay;

        // The tip: driven, 8 Cp Ap alpha in clay or 300 N Ap alpha with N = (N1 + N2) / 2;
        // inner excavation, qd Ap with qd by the method from the first tip value (a, N or qu).
        double n1 = Grid(1, 60, 0.001), tip = 0, ruPush = 0;
        const double n2 = Grid(1, 60, 0.001), alpha = Grid(0.3, 1, 0.001);
        if (drivingType == 0) {
            tip = tipCohesion > 0 ? tipCohesion : (n1 + n2) / 2;
            ruPush = tipCohesion > 0 ? 8.0 * tipCohesion * tipArea * alpha + perimeter * friction
                                     : alpha * tipArea * 300.0 * tip + perimeter * friction;
        } else {
            if (method == 0) n1 = Grid(0.5, 5, 0.001);
            if (method == 5) n1 = Grid(100, 3000, 0.001);
            const double qd[] = {60.0 * n1 * n2, 150.0 * n1, 200.0 * n1, 3000.0, 5000.0, 3.0 * n1};
            tip = qd[method];
            ruPush = tip * tipArea + friction * perimeter;
        }
        DrawnPile pile{FormatLine("%d,%d,%d,%d\n", drivingType, code, method, layers), ruPush, perimeter * friction};
        pile.block += FormatLine("%f,%f,%f,0.030000,%f,%f,%f\n", diameter, corrosion, perimeter, tipArea, tip, alpha);
        pile.block += FormatLine("%f,%f,%f,%f\n", n1, n2, pile.ruPush, pile.ruPull);
        pile.block += FormatLine("%f,%f,%f,123.456000,120.789000\n", friction, sand, clay);
        pile.block += rows;
        return pile;
    }

private:
    std::mt19937 random_;
};

struct FormSetCase {
    int drivingType, code, method;
};

void PrintTo(const FormSetCase& c, std::ostream* os)
{
    *os << (c.drivingType == 0 ? "driven" : "inner excavation") << " code " << c.code << " method " << c.method;
}

class BearingClassTest : public testing::TestWithParam<FormSetCase> {};

// Every formula chapter 6 prints gives its printed result by hand from the
// values printed beside it, on piles of every kind of the form set; Ru is
// still the engine's to its printed 0.01 kN.
TEST_P(BearingClassTest, EveryFormulaGivesItsPrintedResult)
{
    const FormSetCase& c = GetParam();
    constexpr int kPiles = 40;
    testsupport::TempDir dir;
    PileDraw draw(static_cast<unsigned>(1000 + 100 * c.drivingType + 10 * c.code + c.method));
    std::string bearing;
    std::vector<double> axial, engineRu;
    for (int k = 0; k < kPiles; ++k) {
        const DrawnPile pile = draw.Pile(c.drivingType, c.code, c.method);
        bearing += pile.block;
        const bool push = k % 3 != 2;
        axial.push_back(push ? 500.0 : -300.0);
        engineRu.push_back(push ? pile.ruPush : pile.ruPull);
    }
    testsupport::WriteBytes(dir / "kui_siji.csv", bearing);
    WriteStepFiles(dir.path(), axial);
    CReportData job(dir.path());
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "class"};
    job.Basic.KuiCountPerp = kPiles;
    job.KuiList.resize(kPiles);
    job.PileOutput[0] = {0, 0, 2};
    WriteSij(job);
    WriteTextForm(dir / "QSB_DMN00.PFM", {""});  // chapter 5's spacer before each step

    const fs::path chapter = dir / "QSB_061SIJ.PDT";
    const std::map<std::string, int> checks = printed_formulas::CheckChapters(dir.path(), {chapter});
    for (const char* what : {"Ap", "U", "Ru", "Ra = Ru / F", "Ra = W + Ru / F"})
        EXPECT_GT(checks.count(what) ? checks.at(what) : 0, 0) << what << " is printed and checked";

    // The Ru of each pile, pushing or pulling, in the order of the piles.
    std::vector<double> printedRu;
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
        const std::string text = printed_formulas::ReadForm(dir / p.form).Joined();
        const auto has = [&](const char* s) { return text.find(s) != std::string::npos; };
        if (has("Ru = 300 x") || has("Ru = 8 x"))
            printedRu.push_back(std::atof(printed_formulas::Field(p, 6).c_str()));
        else if (has("Ru = $00") || has("Ru = ($02"))
            printedRu.push_back(std::atof(printed_formulas::Field(p, 5).c_str()));
    }
    ASSERT_EQ(printedRu.size(), engineRu.size());
    for (std::size_t k = 0; k < printedRu.size(); ++k)
        EXPECT_NEAR(printedRu[k], engineRu[k], 0.005 + 1e-5) << "pile " << k + 1 << ": Ru is the engine's";

    // Within one pile's layer table every row of the Ni column prints with the same decimals, and
    // so does every row of the Ci column, though some layers' means give their terms to 0.1 and
    // others need more. The decimals of a printed number: the digits after its point.
    const auto decimals = [](const std::string& text) {
        const std::size_t point = text.find('.');
        if (point == std::string::npos) return 0;
        const std::size_t end = text.find_first_not_of("0123456789", point + 1);
        return static_cast<int>((end == std::string::npos ? text.size() : end) - point - 1);
    };
    int tables = 0, widened = 0;
    std::map<int, std::vector<std::string>> column;  // field 3 (Ni) and 5 (Ci) of one table
    const auto closeTable = [&] {
        for (const auto& [field, texts] : column) {
            std::set<int> formats;
            for (const std::string& t : texts) formats.insert(decimals(t));
            EXPECT_EQ(formats.size(), 1u)
                << "table " << tables << ", field " << field << ": " << testing::PrintToString(texts);
            if (texts.size() > 1 && decimals(texts.front()) > 1) ++widened;
        }
        column.clear();
    };
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
        if (p.repeatHead) continue;
        if (p.form == "QSB_KSIJ14.PFM") {
            if (tables > 0) closeTable();
            ++tables;
        } else if (p.form == "QSB_KSIJ15.PFM") {
            for (int field : {3, 5}) {
                const std::string text = printed_formulas::Field(p, field);
                if (text.find('.') != std::string::npos) column[field].push_back(text);
            }
        }
    }
    closeTable();
    EXPECT_EQ(tables, kPiles);
    EXPECT_EQ(table_rules::QuantityFormFaults(dir.path(), {chapter}), std::vector<std::string>{})
        << "and each column in one format across the piles";
    EXPECT_GT(widened, 0) << "some column of several rows needs more than 0.1";
}


INSTANTIATE_TEST_SUITE_P(FormSets, BearingClassTest,
                         testing::Values(FormSetCase{0, 0, 0}, FormSetCase{1, 0, 0}, FormSetCase{1, 1, 0},
                                         FormSetCase{1, 0, 1}, FormSetCase{1, 1, 2}, FormSetCase{1, 0, 3},
                                         FormSetCase{1, 1, 4}, FormSetCase{1, 0, 5}, FormSetCase{1, 1, 5}));

// ---- the form sets -------------------------------------------------------------------

TEST(BearingFormSetTest, FirstPileChoosesTheSet)
{
    for (int type : {0, 1}) {
        testsupport::TempDir dir;
        CReportData job = OnePileJob(dir.path(), {type, 100, 50});
        WriteSij(job);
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
    CReportData job = OnePileJob(folder, {0, 100, 50});
    const std::string damage = c.damage;
    if (damage == "no D file") fs::remove(folder / "D1000.dat");
    if (damage == "no kui_siji") fs::remove(folder / "kui_siji.csv");
    if (damage == "rows beyond the file")
        testsupport::WriteBytes(folder / "kui_siji.csv",
                                "0,0,0,9\n"
                                "1.000000,0.000000,3.000000,0.000000,1.000000,9.000000,1.000000\n"
                                "1.000000,1.000000,1.000000,1.000000\n"
                                "0.000000,0.000000,0.000000,1.000000,1.000000\n");
    if (damage == "points beyond the file")
        testsupport::WriteBytes(folder / "D1000.dat", FormatLine("%11d%11.3f\n", 5, 1.0));
    try {
        WriteSij(job);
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
    for (int d = 0; d < 2; ++d) result_files::WriteResults(dir.path(), d, {}, rows, 1, 2);
    const std::string rest = FormatLine("%11d%11d%11d\r\n", 0, 2, 0);
    testsupport::WriteBytes(dir.path() / "KJGRAPH.DAT", c.line1 + "\r\n" + rest + rest + rest);
    CReportData job(dir.path());
    ReadHsig(job);
    try {
        ReadKjGraph(job);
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
                               "KJGRAPH.DAT 1行目: ステップ 3 は h_sig0.csv のステップ(-1～2)にありません",
                               "beyond the last step of the history"}));

}  // namespace sij_test
}  // namespace drosset
