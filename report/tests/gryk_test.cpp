// Chapter 2 on small RC decks built in the test: which forms are placed and
// what the chapter computes.
#include "report/gryk.h"
#include "report/report_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/frame_codes.h"
#include "common/printf_text.h"
#include "platform/textfile.h"
#include "report/tests/table_rules.h"
#include "testsupport.h"

namespace drosset {
namespace gryk_test {

// An RC deck 10 m wide, loaded over 5 m, 20 kN/m2 surcharge, condition 0.
CReportData RcJob(const std::filesystem::path& folder)
{
    CReportData job(folder);
    job.Basic.PierType = PierKind::Rc;
    job.Basic.DeckLength = 30;
    job.Basic.DeckWidth = 10;
    job.Basic.LoadWidth = 5;
    job.Basic.Surcharge = 20;
    job.Basic.LoadCond = 0;
    job.RcDeck = std::make_unique<CRcDeckData>();
    // Rows qi, qj, length, B (qi + qj) / 2 x length: 5 x 11 x 6 = 330, 5 x 10 x 8.41 = 420.5.
    job.RcDeck->RcRow = {{10.0, 12.0, 6.0, 330.0}, {10.0, 10.0, 8.41, 420.5}};
    job.RcDeck->RcWeight = 750.5;
    return job;
}

// The chapter's lines, UTF-8.
std::vector<std::string> ChapterLines(const std::filesystem::path& folder)
{
    return ReadTextLines(folder / "QSB_02GRYK.PDT");
}

// The lines from the one that equals `from` up to, not including, the next one
// beginning with `until`.
std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& until)
{
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : lines) {
        if (in && line.rfind(until, 0) == 0) break;
        if (in) out.push_back(line);
        if (line == from) in = true;
    }
    return out;
}

std::string Field(const std::vector<std::string>& lines, const std::string& form, const std::string& field)
{
    const std::vector<std::string> after = Between(lines, "$0  " + form, "$");
    for (const std::string& line : after)
        if (line.rfind(field + "  ", 0) == 0) return line.substr(field.size() + 2);
    return "<none>";
}

// The forms of the superstructure weight, from its heading to the next one.
std::vector<std::string> DeckForms(const std::vector<std::string>& lines)
{
    std::vector<std::string> forms;
    for (const std::string& line : Between(lines, "$M2 上部工荷重", "$M"))
        if (line.rfind("$0  ", 0) == 0) forms.push_back(line.substr(4));
    return forms;
}

// Every deck row with its weight, then the weights' sum: the weight read
// (not the first row's values against the total).
TEST(GrykTest, DeckRowByRowThenTheirSum)
{
    testsupport::TempDir dir;
    CReportData job = RcJob(dir.path());
    WriteGryk(job);
    const auto lines = ChapterLines(dir.path());
    EXPECT_EQ(lines[0], "外力の算定");
    EXPECT_EQ(
        DeckForms(lines),
        (std::vector<std::string>{
            "QSB_GYK99.PFM", "QSB_GYK03.PFM", "QSB_GYK01.PFM", "QSB_GYK01.PFM", "QSB_GYK56.PFM", "QSB_GYK61.PFM"}));
    EXPECT_EQ(Between(lines, "$0  QSB_GYK01.PFM", "$"),
              (std::vector<std::string>{"00   5.000", "01  10.000", "02  12.000", "03   6.000", "04   330.000"}))
        << "B, qi, qj, L and the row's weight";
    const auto sum = Between(Between(lines, "$M2 上部工荷重", "$M"), "$0  QSB_GYK56.PFM", "$");
    EXPECT_EQ(sum, (std::vector<std::string>{"99     ", "00   330.000", "01   420.500"}));
    EXPECT_EQ(Field(lines, "QSB_GYK61.PFM", "00"), " 750.500") << "the weight as read";
    EXPECT_EQ(job.Basic.SuperWeight, 750.5);
}

// Across the face line a sloped deck's lengths run along its cross fall:
// the row prints the level length and the factor (1 + i^2)^0.5 (i without
// its sign, as it is squared); along the face line the lengths are level.
TEST(GrykTest, SlopedDeckPrintsTheLevelLengthAndTheSlopeFactor)
{
    testsupport::TempDir dir;
    CReportData job = RcJob(dir.path());
    job.RcDeck->CrossSlope = -2.0;
    job.RcDeck->RcRow = {{10.0, 12.0, 6.0012, 330.066}};  // 6 x 1.0002; 5 x 11 x 6.0012 = 330.066
    job.RcDeck->RcWeight = 330.066;
    WriteGryk(job);
    auto lines = ChapterLines(dir.path());
    EXPECT_EQ(
        Between(lines, "$0  QSB_GYK02.PFM", "$"),
        (std::vector<std::string>{"00   5.000", "01  10.000", "02  12.000", "03   6.000", "04   330.066", "05  0.02"}));
    // The surcharge area grows with the slope: 20 x 5 x 10 x sqrt(1.0004) = 1000.19998 -> 1000.200
    EXPECT_EQ(Field(lines, "QSB_GYK65.PFM", "05"), "1000.200");
    EXPECT_EQ(Field(lines, "QSB_GYK65.PFM", "09"), "0.02");

    job.Basic.CalDirection = StudyDirection::Para;
    job.RcDeck->RcRow = {{10.0, 12.0, 6.0, 330.0}};
    job.RcDeck->RcWeight = 330.0;
    WriteGryk(job);
    lines = ChapterLines(dir.path());
    EXPECT_EQ(Between(lines, "$0  QSB_GYK01.PFM", "$"),
              (std::vector<std::string>{"00   5.000", "01  10.000", "02  12.000", "03   6.000", "04   330.000"}))
        << "along the face line: no slope factor";
}

struct LoadLineCase {
    int count;
    std::vector<std::string> forms;    // forms placed from the loads' heading to their total
    std::vector<std::string> markers;  // the "99" fields of the load lines
    const char* why;
};

void PrintTo(const LoadLineCase& c, std::ostream* os) { *os << c.why; }

class ConcLoadLinesTest : public testing::TestWithParam<LoadLineCase> {};

TEST_P(ConcLoadLinesTest, LinesOfSixThenTheRest)
{
    const LoadLineCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job = RcJob(dir.path());
    job.Basic.ConcLoadCount = c.count;
    for (int k = 0; k < c.count; ++k) job.Basic.ConcLoad.push_back(10.0 * (k + 1));
    job.Basic.ConcLoadTotal = 123.0;
    WriteGryk(job);
    const auto lines = ChapterLines(dir.path());

    std::vector<std::string> forms;
    std::vector<std::string> markers;
    for (const std::string& line : Between(lines, "$0  QSB_GYK53.PFM", "$M1")) {
        if (line.rfind("$0  ", 0) == 0) forms.push_back(line.substr(4));
        if (line.rfind("99  ", 0) == 0) markers.push_back(line.substr(4));
    }
    EXPECT_EQ(forms, c.forms) << c.why;
    EXPECT_EQ(markers, c.markers) << c.why;
    EXPECT_EQ(Field(Between(lines, "$0  QSB_GYK53.PFM", "$M1"), c.forms.back(), "00"), " 123.000")
        << "the total is the value read";
    // As every item of the list, the loads end with a blank line: the next
    // item or heading does not touch them.
    const std::vector<std::string> total = ReadTextLines(dir.path() / c.forms.back());
    ASSERT_FALSE(total.empty());
    EXPECT_EQ(total.back(), "") << c.why << ": " << c.forms.back() << " ends with a blank line";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConcLoadLinesTest,
    testing::Values(LoadLineCase{0, {"QSB_GYK54.PFM"}, {}, "no load: the total alone"},
                    LoadLineCase{1, {"QSB_GYK54.PFM"}, {}, "one load: the total alone"},
                    LoadLineCase{2, {"QSB_GYK55.PFM", "QSB_GYK56.PFM", "QSB_GYK61.PFM"}, {"   "}, "two terms"},
                    LoadLineCase{6, {"QSB_GYK55.PFM", "QSB_GYK60.PFM", "QSB_GYK61.PFM"}, {"   "}, "one full line"},
                    LoadLineCase{7,
                                 {"QSB_GYK55.PFM", "QSB_GYK60.PFM", "QSB_GYK66.PFM", "QSB_GYK61.PFM"},
                                 {"   ", "  +"},
                                 "the seventh load gets its own one-term line"},
                    LoadLineCase{8,
                                 {"QSB_GYK55.PFM", "QSB_GYK60.PFM", "QSB_GYK56.PFM", "QSB_GYK61.PFM"},
                                 {"   ", "  +"},
                                 "a full line and a continued two-term line"}));

// A moment at a height (the deck's horizontal seismic load acting above its
// axis) is named in the list of loads, after the crane's load where there is
// one, with the height the analysis takes.
struct LoadArmCase {
    int loadCond;
    double loadArm;                  // m; 0: no moment
    std::vector<std::string> forms;  // placed from the surcharge to the totals' heading
    std::string item, height;        // fields 01 and 00 of the moment's line
    const char* why;
};

void PrintTo(const LoadArmCase& c, std::ostream* os) { *os << c.why; }

class LoadArmTest : public testing::TestWithParam<LoadArmCase> {};

TEST_P(LoadArmTest, NamedAmongTheLoads)
{
    const LoadArmCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job = RcJob(dir.path());
    job.Basic.LoadCond = c.loadCond;
    job.Basic.LoadArm = c.loadArm;
    job.Basic.CraneHorizontal = {11.5, 22.25};
    WriteGryk(job);
    const auto lines = ChapterLines(dir.path());
    std::vector<std::string> forms;
    for (const std::string& line : Between(lines, "$M1 荷重条件", "$M1"))
        if (line.rfind("$0  ", 0) == 0) forms.push_back(line.substr(4));
    EXPECT_EQ(forms, c.forms) << c.why;
    EXPECT_EQ(Field(lines, "QSB_GYK69.PFM", "01"), c.item) << c.why;
    EXPECT_EQ(Field(lines, "QSB_GYK69.PFM", "00"), c.height) << c.why;
    EXPECT_EQ(ReadTextLines(dir.path() / "QSB_GYK69.PFM"),
              (std::vector<std::string>{"QSB_GYK69.PFM",
                                        "3",
                                        "      $01地震時のモーメント       作用高さ $00^^^^ (m)",
                                        "         上部工の地震時水平荷重は作用高さで作用（分布モーメントを生じる）",
                                        ""}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadArmTest,
    testing::Values(
        LoadArmCase{1, 2.0, {"QSB_GYK53.PFM", "QSB_GYK54.PFM", "QSB_GYK69.PFM"}, " 3.", "  2.000", "seismic: item 3"},
        LoadArmCase{3,
                    -0.5,
                    {"QSB_GYK53.PFM", "QSB_GYK54.PFM", "QSB_GYK62.PFM", "QSB_GYK69.PFM"},
                    " 4.",
                    " -0.500",
                    "crane and seismic: after the crane's load, below the axis as typed"},
        LoadArmCase{1, 0.0, {"QSB_GYK53.PFM", "QSB_GYK54.PFM"}, "<none>", "<none>", "no moment: no line"}));

// The frame methods load every node that carries a weight with kh times
// that weight in place of its horizontal load, so the crane's horizontal
// load never enters the pushover: a line under the table says so. The
// transfer method keeps a node's given load.
struct TotalCase {
    int loadCond;
    double apSlabWeight;
    std::string vertical;    // field 06 of the totals
    std::string horizontal;  // field 02 of the table
    std::string name;        // field 00 of the table
    CalculationMethod method;
    bool craneNote;  // the line under the table
    const char* why;
    std::array<double, 2> craneHorizontal = {11.5, 22.25};  // of the crane conditions 2 and 3
};

void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.why; }

class LoadTotalsTest : public testing::TestWithParam<TotalCase> {};

TEST_P(LoadTotalsTest, VerticalAndHorizontal)
{
    const TotalCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job = RcJob(dir.path());
    job.Basic.LoadCond = c.loadCond;
    job.Basic.ConcLoadTotal = 0.0004;  // rounds away in the total
    job.Basic.ApSlabWeight = c.apSlabWeight;
    job.Basic.CraneHorizontal = c.craneHorizontal;
    job.Basic.CalcMethod = Code(c.method);
    WriteGryk(job);
    const auto lines = ChapterLines(dir.path());
    EXPECT_EQ(Field(lines, "QSB_GKT00.PFM", "06"), c.vertical) << c.why;
    EXPECT_EQ(Field(lines, "QSB_GKT02.PFM", "02"), c.horizontal) << c.why;
    EXPECT_EQ(Field(lines, "QSB_GKT02.PFM", "00"), c.name) << c.why;
    const bool crane = c.loadCond == 2 || c.loadCond == 3;
    EXPECT_EQ(Field(lines, "QSB_GKT01.PFM", "00"), crane ? " 2." : "<none>") << c.why;
    const std::vector<std::string> tail = Between(lines, "$0  QSB_GKT02.PFM", "$0  QSB_GKT99.PFM");
    EXPECT_EQ(std::count(tail.begin(), tail.end(), "$0  QSB_GKT03.PFM"), c.craneNote ? 1 : 0) << c.why;
    EXPECT_EQ(ReadTextLines(dir.path() / "QSB_GKT03.PFM").back(),
              "       ※ クレーン水平荷重は弾塑性解析では作用させない（重量は kh・W に含む）");
}

// SuperWeight 750.5 + surcharge 20 x 5 x 10 = 1000.000, rounded to three decimals.
constexpr CalculationMethod kFrame = CalculationMethod::Frame;
constexpr CalculationMethod kMixed = CalculationMethod::TransferFrame;
constexpr CalculationMethod kTransfer = CalculationMethod::Transfer;
INSTANTIATE_TEST_SUITE_P(
    Table, LoadTotalsTest,
    testing::Values(
        TotalCase{0, 0.0, "1750.500", "    0.000", "常時              ", kFrame, false, "no crane: horizontal total 0"},
        TotalCase{
            2, 0.0, "1750.500", "   11.500", "クレーン時        ", kFrame, true, "crane: its first horizontal load"},
        TotalCase{
            3, 0.0, "1750.500", "   22.250", "クレーン + 地震時 ", kFrame, true, "crane and earthquake: the second"},
        TotalCase{3,
                  0.0,
                  "1750.500",
                  "   22.250",
                  "クレーン + 地震時 ",
                  kMixed,
                  true,
                  "the mixed method's frame replaces it"},
        TotalCase{
            3, 0.0, "1750.500", "   22.250", "クレーン + 地震時 ", kTransfer, false, "the transfer method applies it"},
        TotalCase{3,
                  0.0,
                  "1750.500",
                  "    0.000",
                  "クレーン + 地震時 ",
                  kFrame,
                  false,
                  "a crane at rest: no load to leave out",
                  {11.5, 0.0}},
        TotalCase{
            1, 40.0, "1790.500", "    0.000", "地震時            ", kFrame, false, "slab weight without slab length"},
        TotalCase{5, 0.0, "1750.500", "    0.000", "接岸時            ", kFrame, false, "berthing has a name"},
        TotalCase{
            9, 0.0, "1750.500", "    0.000", "                  ", kFrame, false, "a code without a name: blank"}));

// A crane load typed without vertical load, where the frame has no weight,
// keeps its horizontal load at every step of the frame methods: the lines
// under the table say which part is left out and which is kept.
struct KeptCraneCase {
    double kept;  // the summary's kept horizontal load (kN)
    CalculationMethod method;
    std::vector<std::string> notes;  // the forms under the table
    const char* keptLine;            // the kept line's first line; nullptr: none
    const char* why;
};

void PrintTo(const KeptCraneCase& c, std::ostream* os) { *os << c.why; }

class KeptCraneTest : public testing::TestWithParam<KeptCraneCase> {};

TEST_P(KeptCraneTest, NotesSayWhatThePushoverDoes)
{
    const KeptCraneCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job = RcJob(dir.path());
    job.Basic.LoadCond = 2;
    job.Basic.CraneHorizontal = {11.5, 0.0};
    job.Basic.CraneKeptHorizontal = c.kept;
    job.Basic.CalcMethod = Code(c.method);
    WriteGryk(job);
    const auto lines = ChapterLines(dir.path());
    std::vector<std::string> notes;
    for (const std::string& line : Between(lines, "$0  QSB_GKT02.PFM", "$0  QSB_GKT99.PFM"))
        if (line.rfind("$0  ", 0) == 0) notes.push_back(line.substr(4));
    EXPECT_EQ(notes, c.notes) << c.why;
    if (c.keptLine == nullptr) return;
    EXPECT_EQ(Field(lines, "QSB_GKT04.PFM", "00"), FormatLine("%8.3f", c.kept)) << c.why;
    const std::vector<std::string> form = ReadTextLines(dir.path() / "QSB_GKT04.PFM");
    EXPECT_NE(std::find(form.begin(), form.end(), c.keptLine), form.end()) << c.why;
    EXPECT_EQ(form.back(), "         弾塑性解析の各ステップに一定のまま作用させる") << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptCraneTest,
    testing::Values(KeptCraneCase{0.0, kFrame, {"QSB_GKT03.PFM"}, nullptr, "every crane load has a weight: none kept"},
                    KeptCraneCase{11.5,
                                  kFrame,
                                  {"QSB_GKT04.PFM"},
                                  "       ※ 鉛直荷重のない載荷点のクレーン水平荷重 $00^^^^^ (kN) は",
                                  "all of it without weight: kept, and not said to be left out"},
                    KeptCraneCase{4.25,
                                  kMixed,
                                  {"QSB_GKT03.PFM", "QSB_GKT04.PFM"},
                                  "       ※ ただし鉛直荷重のない載荷点のクレーン水平荷重 $00^^^^^ (kN) は",
                                  "part of it: the rest left out"},
                    KeptCraneCase{
                        11.5, kTransfer, {}, nullptr, "the transfer method applies every given load: no line"}));

}  // namespace gryk_test
}  // namespace drosset

namespace drosset {
namespace gryk_test {

// A hollow-girder deck of `beams` cap beams and two spans; the frame runs
// along the cap beams when `along`, else across them. Values are small
// round numbers: the tests look at the forms placed and a few fields.
CReportData PcJob(const std::filesystem::path& folder, bool along, int beams, int beamIndex)
{
    CReportData job(folder);
    job.Basic.PierType = PierKind::Pc;
    job.Basic.CalDirection = StudyDirection::Para;
    job.Basic.DeckLength = 20;
    job.Basic.DeckWidth = 17;
    job.Basic.LoadWidth = 4.5;
    job.Basic.KuiCountPerp = 4;
    job.Basic.KuiLayoutA = 3;
    job.Basic.LoadCond = 0;
    job.PcDeck = std::make_unique<CPcDeckData>();
    CPcDeckData& pc = *job.PcDeck;
    pc.BeamDir = along ? 1 : 0;
    pc.CapBeamDim = {0.3, 1.5, 0.5, 5.0, 2.0, 1.5, 0.6};
    pc.BeamUnitWeight = 24.5;
    pc.HoroDim = {400, 50, 100, 425, 30, 135, 30, 200, 150, 80};
    pc.CapBeamCount = beams;
    for (int i = 0; i < beams; ++i) {
        pc.CapBeamH1.push_back(0.3);
        pc.CapBeamH2.push_back(1.0 + 0.1 * i);
    }
    // Whole, as the reader gives it: a span between each two beams, the
    // values of each span (across) or of the two beside the beam (along),
    // a beam's five parts and three sections along it, two of each across.
    pc.SpanCount = std::max(beams - 1, 0);
    for (int i = 0; i < pc.SpanCount; ++i) pc.SpanLength.push_back(i == 0 ? 10.0 : 9.5);
    const auto spanValues = static_cast<std::size_t>(std::max(pc.SpanCount, 2));
    for (std::vector<double>* values :
         {&pc.SpanP1, &pc.SpanP2, &pc.CalcSpan, &pc.HoroConvLoad, &pc.HoroInterLoad, &pc.SlabLoad})
        values->assign(spanValues, 0.0);
    pc.BeamIndex = beamIndex;
    pc.LineLoad = {500.0, 0, 0};
    pc.HoroVoidArea = 0.0351;
    pc.PartCount = along ? 5 : 2;
    pc.PartA = {56.0, 55.0};
    pc.PartC = {2.5, 4.5};
    const auto parts = static_cast<std::size_t>(pc.PartCount);
    pc.PartA.resize(parts, 56.0);
    pc.PartC.resize(parts, 2.5);
    pc.PartB.assign(parts, 0.0);
    pc.PartD.assign(parts, 0.0);
    const std::size_t sections = along ? 3 : 2;
    for (std::vector<double>* values : {&pc.SectB, &pc.SectT, &pc.SectA, &pc.SectI, &pc.SectE})
        values->assign(sections, 1.0);
    pc.SectIExp.assign(sections, 0);
    pc.SectEExp.assign(sections, 0);
    pc.SuperTotal = 1234.5;
    return job;
}

std::vector<std::string> PlacedForms(const std::vector<std::string>& lines)
{
    std::vector<std::string> forms;
    for (const std::string& line : lines)
        if (line.rfind("$0  QSB_GYK", 0) == 0) forms.push_back(line.substr(4, 13));
    return forms;
}

bool Has(const std::vector<std::string>& forms, const std::string& form)
{
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// Joints across the cap beams: one row per beam, (g x B x gamma) x h2 as the
// generator rounds it, then the rows' sum in lines of six; no row at all
// without a cap beam.
struct JointCase {
    int beams;
    std::vector<std::string> sumForms;  // the sum's line forms, GYK37 last
    const char* why;
};

void PrintTo(const JointCase& c, std::ostream* os) { *os << c.why; }

class PcJointTest : public testing::TestWithParam<JointCase> {};

TEST_P(PcJointTest, RowsOfTheCapBeamsThenTheirSum)
{
    const JointCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job = PcJob(dir.path(), false, c.beams, 1);
    WriteGryk(job);
    const std::vector<std::string> lines = ChapterLines(dir.path());
    const std::vector<std::string> joints = Between(lines, "$M2 連接部重量", "$M2");
    std::vector<std::string> forms;
    for (const std::string& line : joints)
        if (line.rfind("$0  ", 0) == 0) forms.push_back(line.substr(4));
    std::vector<std::string> expected(static_cast<std::size_t>(c.beams), "QSB_GYK26.PFM");
    expected.insert(expected.end(), c.sumForms.begin(), c.sumForms.end());
    EXPECT_EQ(forms, expected) << c.why;
    EXPECT_DOUBLE_EQ(job.Basic.SuperWeight, 1234.5);
    if (c.beams > 0) {  // the first beam: (0.600 x 4.500 x 24.500) x 1.000 = 66.150
        EXPECT_EQ(Between(joints, "$0  QSB_GYK26.PFM", "$"),
                  (std::vector<std::string>{"00    0.600", "01    4.500", "02   24.500", "03    1.000", "04   66.150"}))
            << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PcJointTest,
    testing::Values(JointCase{0, {"QSB_GYK37.PFM"}, "no cap beam: the total only"},
                    JointCase{1, {"QSB_GYK66.PFM", "QSB_GYK37.PFM"}, "one beam: a one-term sum"},
                    JointCase{4, {"QSB_GYK58.PFM", "QSB_GYK37.PFM"}, "four beams: one line of four (GYK58)"},
                    JointCase{6, {"QSB_GYK60.PFM", "QSB_GYK37.PFM"}, "six: one full line"},
                    JointCase{10, {"QSB_GYK60.PFM", "QSB_GYK58.PFM", "QSB_GYK37.PFM"}, "ten: six, then four"},
                    JointCase{12, {"QSB_GYK60.PFM", "QSB_GYK60.PFM", "QSB_GYK37.PFM"}, "twelve: two full lines"}));

// The beam along which the frame runs: the first or last one has no span on
// its other side; an interior one reports both spans.
TEST(PcAlongBeamTest, EdgeAndInteriorBeams)
{
    for (int k : {0, 1, 2}) {
        testsupport::TempDir dir;
        CReportData job = PcJob(dir.path(), true, 3, k);
        WriteGryk(job);
        const std::vector<std::string> lines = ChapterLines(dir.path());
        const std::vector<std::string> forms = PlacedForms(lines);
        const bool edge = k != 1;
        EXPECT_EQ(Has(forms, "QSB_GYK08.PFM"), !edge) << "beam " << k;
        EXPECT_EQ(Has(forms, "QSB_GYK10.PFM"), !edge) << "beam " << k;
        EXPECT_EQ(Has(forms, "QSB_GYK11.PFM"), edge) << "beam " << k;
        EXPECT_EQ(Has(forms, "QSB_GYK12.PFM"), !edge) << "beam " << k;
        // Loading width 4.5 less half of h2 at an edge, all of it inside.
        const double h2 = 1.0 + 0.1 * k;
        EXPECT_EQ(Field(lines, edge ? "QSB_GYK11.PFM" : "QSB_GYK12.PFM", "02"),
                  FormatLine("%7.3f", edge ? 4.5 - h2 / 2 : 4.5 - h2))
            << "beam " << k;
        // p of the span after the beam (before it for the last): 10 m gives 3, 9.5 m 2.
        EXPECT_EQ(Field(lines, "QSB_GYK07.PFM", "01"), k == 0 ? "3" : "2") << "beam " << k;
    }
}

// Across the cap beams, the first examined frame reports the sea-side curb,
// the last the land-side one, and an inner frame none (with the two-term
// slab lines). Frames count as the frame model examines them: a pair of pile
// rows at one position is one frame, so with four rows and a pair the third
// frame is the last, and its slab lines carry the land-side curb's weight.
TEST(PcAcrossBeamTest, CurbOfTheEdgeFrames)
{
    const struct {
        int frames;        // examined frames of the four pile rows
        int frame;         // the examined one
        const char* curb;  // the curb label form, or "" for none
        const char* curbWeight;
        const char* why;
    } cases[] = {
        {4, 0, "QSB_GYK12.PFM", "  5.574", "first frame: sea-side curb"},
        {4, 3, "QSB_GYK13.PFM", "  6.921", "last of four frames: land-side curb"},
        {4, 1, "", nullptr, "inner frame: no curb"},
        {3, 0, "QSB_GYK12.PFM", "  5.574", "a pair: the first frame still sea-side"},
        {3, 2, "QSB_GYK13.PFM", "  6.921", "a pair: the last of three frames, not of four rows"},
        {3, 1, "", nullptr, "a pair: inner frame"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        CReportData job = PcJob(dir.path(), false, 3, c.frame);
        job.Basic.KuiLayoutA = c.frames;
        job.PcDeck->CurbWeight = {5.574, 6.921};
        job.PcDeck->CurbShape = {1, 1};
        job.PcDeck->CurbWidth = {0.5, 0.6};
        WriteGryk(job);
        const std::vector<std::string> lines = ChapterLines(dir.path());
        const std::vector<std::string> forms = PlacedForms(lines);
        const bool edge = c.curb[0] != '\0';
        EXPECT_EQ(Has(forms, "QSB_GYK12.PFM") || Has(forms, "QSB_GYK13.PFM"), edge) << c.why;
        if (edge) {
            EXPECT_TRUE(Has(forms, c.curb)) << c.why;
            // The slab lines carry the curb, and the pavement leaves the same curb out.
            EXPECT_EQ(Field(lines, "QSB_GYK22.PFM", "02"), c.curbWeight) << c.why;
            EXPECT_EQ(Field(lines, "QSB_GYK17.PFM", "02"), c.frame == 0 ? " 0.500" : " 0.600") << c.why;
        } else {
            EXPECT_TRUE(Has(forms, "QSB_GYK20.PFM")) << c.why;
            EXPECT_TRUE(Has(forms, "QSB_GYK18.PFM")) << c.why;
        }
    }
}

// A curb's line prints the curb concrete's unit weight, which weighs it, not
// the fill's: both ways of the cap beams, with and without pavement.
TEST(PcCurbTest, PrintsTheCurbConcretesUnitWeight)
{
    const struct {
        bool along;
        int shape;
        const char* form;
        const char* field;
        const char* printed;
    } cases[] = {{true, 0, "QSB_GYK18.PFM", "07", "24.500"},
                 {true, 1, "QSB_GYK19.PFM", "09", "24.500"},
                 {false, 0, "QSB_GYK14.PFM", "07", "24.500"},
                 {false, 1, "QSB_GYK15.PFM", "09", "24.500"}};
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        CReportData job = PcJob(dir.path(), c.along, 3, 0);
        job.PcDeck->InterUnitWeight = 23.0;
        job.PcDeck->CurbUnitWeight = 24.5;
        job.PcDeck->CurbShape = {c.shape, c.shape};
        job.PcDeck->CurbWidth = {0.6, 0.6};
        WriteGryk(job);
        EXPECT_EQ(Field(ChapterLines(dir.path()), c.form, c.field), c.printed) << c.form;
    }
}

// A quantity that chapter 2 prints in more than one formula prints the same
// digits in each, both ways of the cap beams: values with their last
// decimal odd show where two roundings would part.
TEST(PcChapterTwoTest, EachQuantityPrintsOneNumberForm)
{
    for (const bool along : {true, false}) {
        testsupport::TempDir dir;
        CReportData job = PcJob(dir.path(), along, 3, 0);
        CPcDeckData& pc = *job.PcDeck;
        pc.SlabWidth = 16.525;
        pc.CurbWidth = {0.625, 0.575};
        pc.CurbShape = {1, 0};
        pc.PaveThick = 0.075;
        pc.CurbUnitWeight = 24.525;
        pc.PaveUnitWeight = 22.575;
        pc.BeamUnitWeight = 24.525;
        pc.HoroVoidArea = 0.03515;
        pc.SpanP1 = {1.15, 1.35};  // held to two decimals, as typed
        pc.SpanP2 = {2.65, 2.85};
        pc.CalcSpan = {9.65, 9.15};
        WriteGryk(job);
        const std::filesystem::path chapter = dir.path() / "QSB_02GRYK.PDT";
        EXPECT_EQ(table_rules::QuantityFormFaults(dir.path(), {chapter}), std::vector<std::string>{})
            << (along ? "along" : "across");

        // The rule sees a slab width printed to two decimals in one place.
        std::vector<std::string> lines = ReadTextLines(chapter);
        const auto slab = std::find(lines.begin(), lines.end(), "00  16.525");
        ASSERT_NE(slab, lines.end()) << (along ? "along" : "across");
        *slab = "00  16.53";
        WriteTextLines(chapter, lines);
        const std::vector<std::string> faults = table_rules::QuantityFormFaults(dir.path(), {chapter});
        if (along) {  // printed again in the slab's loading width
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults.front().rfind("PC slab width: ", 0), 0u) << faults.front();
        } else {
            EXPECT_TRUE(faults.empty()) << "printed once across the beams";
        }
    }
}

// Across the cap beams, (Wh + Wk) x nh and each joint print their printed
// operands' product to the nearest 0.001, as a hand check and the
// generator's loads give it: rule B's 0.499 band would round both up.
struct PrintedProductCase {
    int rule;
    const char* why;
};

void PrintTo(const PrintedProductCase& c, std::ostream* os) { *os << c.why; }

class PcAcrossPrintedProductTest : public testing::TestWithParam<PrintedProductCase> {};

TEST_P(PcAcrossPrintedProductTest, NearestToTheHandValue)
{
    const PrintedProductCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job = PcJob(dir.path(), false, 3, 1);
    job.RoundRule = c.rule;
    CPcDeckData& pc = *job.PcDeck;
    pc.HoroCountInWidth = 8.70998;
    pc.HoroInterLoad = {4.529, 4.5};  // 4.529 x 8.70998 = 39.44749942
    pc.CapBeamDim[6] = 0.537;         // g x B x gamma x h2 = 0.537 x 4.5 x 24.503 x 1.0 = 59.2114995
    pc.BeamUnitWeight = 24.503;
    WriteGryk(job);
    const std::vector<std::string> lines = ChapterLines(dir.path());
    EXPECT_EQ(Field(lines, "QSB_GYK10.PFM", "02"), "  4.529") << c.why;
    EXPECT_EQ(Field(lines, "QSB_GYK10.PFM", "03"), " 39.447") << c.why;
    EXPECT_EQ(Field(lines, "QSB_GYK26.PFM", "04"), " 59.211") << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, PcAcrossPrintedProductTest,
                         testing::Values(PrintedProductCase{0, "rule B: a fraction of 0.4995 is not rounded up"},
                                         PrintedProductCase{1, "rule A: no tie, the nearest"}));

}  // namespace gryk_test
}  // namespace drosset
