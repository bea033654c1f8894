// Chapter 4 on result files written by the test: the axes of the curve, the
// elastic-limit and ultimate marks of the step table, the pile symbols, and
// the curve where it leaves the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "report/hsig.h"
#include "report/read_hsig.h"
#include "report/report_data.h"
#include "report/tests/result_files.h"
#include "testsupport.h"

namespace drosset {
namespace hsig_test {

namespace fs = std::filesystem;
using namespace result_files;

// ---- the axes ----------------------------------------------------------------------

struct AxisCase {
    double largest;
    double end;
    const char* why;
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.why; }

class LoadAxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(LoadAxisTest, EndsAtTheFirstStepThatCoversTheLoad)
{
    EXPECT_DOUBLE_EQ(LoadAxisEnd(GetParam().largest), GetParam().end) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadAxisTest,
    testing::Values(AxisCase{800, 1000, "step 200 in 5 divisions, 200 above the load: no margin"},
                    AxisCase{3000, 4000, "step 1000 in 4 divisions"},
                    AxisCase{1234, 1350, "step 250 in 5 divisions ends 16 above the load: 100 added"},
                    AxisCase{250, 400, "step 100 in 3 divisions ends 50 above the load: 100 added"}));

struct DispCase {
    double last;
    double length;
    const char* why;
};

void PrintTo(const DispCase& c, std::ostream* os) { *os << c.why; }

class DispAxisTest : public testing::TestWithParam<DispCase> {};

TEST_P(DispAxisTest, NextHundredAboveTheLargest)
{
    EXPECT_DOUBLE_EQ(DispAxisLength(GetParam().last), GetParam().length) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Table, DispAxisTest,
                         testing::Values(DispCase{850, 900, "the next hundred"},
                                         DispCase{900, 1000, "a whole hundred gets one more"},
                                         DispCase{950, 1000, "the next hundred"},
                                         DispCase{1015.6, 1100, "beyond 1000 the axis still takes the curve"}));

// ---- the step table ----------------------------------------------------------------

CReportData Job(const fs::path& folder)
{
    CReportData job(folder);
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "sample"};
    return job;
}

// Field 00 (mark and step) and field 03 (pile symbols) of every table row of direction d.
std::vector<std::pair<std::string, std::string>> TableRows(const fs::path& folder, int d)
{
    std::vector<std::pair<std::string, std::string>> rows;
    int direction = -1;
    bool row = false;  // the fields of a step row, not of the lines in words above the table
    for (const std::string& line : ReadTextLines(folder / "QSB_04HSIG.PDT").ToStrings()) {
        if (line.rfind("$M1 ", 0) == 0) ++direction;
        if (line.rfind("$", 0) == 0) row = line == "$0  QSB_HSG02.PFM";
        if (direction != d || !row) continue;
        if (line.rfind("00  ", 0) == 0) rows.push_back({line.substr(4), ""});
        if (line.rfind("03  ", 0) == 0) rows.back().second = line.substr(4);
    }
    return rows;
}

struct MarkCase {
    int elastic, ult;
    std::vector<std::string> marks;  // field 00 of steps 1 to 3
    const char* why;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.why; }

class HsigMarkTest : public testing::TestWithParam<MarkCase> {};

TEST_P(HsigMarkTest, StandOnTheRowsOfTheSteps)
{
    const MarkCase& c = GetParam();
    testsupport::TempDir dir;
    const std::vector<HsigRow> rows = {
        {0.01, 100, 0.1, 1, "M00", "N00"}, {0.02, 200, 0.2, 1, "M10", "N00"}, {0.05, 250, 0.3, 1, "M21", "N12"}};
    for (int d = 0; d < 2; ++d) {
        WriteResults(dir.path(), d, {}, rows, c.elastic, c.ult);
    }
    CReportData job = Job(dir.path());
    WriteHsig(job);
    const auto table = TableRows(dir.path(), 0);
    ASSERT_EQ(table.size(), 3u) << c.why;
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(table[k].first, c.marks[k]) << c.why << ", step " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HsigMarkTest,
    testing::Values(MarkCase{1, 2, {"     1", " ☆  2", " ★  3"}, "elastic limit on step e + 1, ultimate on u + 1"},
                    MarkCase{
                        0, 0, {" ☆  1", "     2", "     3"}, "the same step for both shows the elastic limit only"}));

// Fewer than ten piles are centred by floor((10 - c) * 1.5) blanks after one;
// each pile shows its bending and its axial symbol.
TEST(HsigPileSymbolsTest, CentredForFewerThanTenPiles)
{
    std::string ten = " ";
    for (int i = 0; i < 10; ++i) ten += "○ ";
    const struct {
        const char* bend;
        const char* axial;
        std::string row;
        const char* why;
    } cases[] = {{"M0123", "N0120", " " + std::string(9, ' ') + "○ ◎c●t× ", "four piles: 1 + 9 blanks"},
                 {"M0000000000", "N0000000000", ten, "ten piles: no centring"}};
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const std::vector<HsigRow> rows = {{0.01, 100, 0.1, 1, c.bend, c.axial}, {0.02, 200, 0.2, 1, c.bend, c.axial}};
        for (int d = 0; d < 2; ++d) {
            WriteResults(dir.path(), d, {}, rows, 0, 1);
        }
        CReportData job = Job(dir.path());
        WriteHsig(job);
        const auto table = TableRows(dir.path(), 1);
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[0].second, c.row) << c.why;
    }
}

// ---- the curve ---------------------------------------------------------------------

// Figures that scale to what they draw: whatever the largest kh and
// displacement, both axes carry at least two labelled marks, every line of
// the curve and its marks (the elastic-limit leader, the ultimate square)
// lies inside the frame, and so does the centre of every dot and circle.
struct ScaleCase {
    const char* why;
    double lastKh, lastDispMm;
    int steps;
    int elasticStep, ultStep;  // 0-based
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.why; }

class HsigScaleTest : public testing::TestWithParam<ScaleCase> {};

struct PzkRecords {
    std::vector<std::array<int, 6>> lines;    // L x1 y1 x2 y2 style width
    std::vector<std::array<int, 3>> circles;  // A x y radius
};

PzkRecords ReadPzk(const fs::path& file)
{
    PzkRecords r;
    for (const std::string& line : ReadTextLines(file).ToStrings()) {
        std::array<int, 6> v{};
        if (std::sscanf(line.c_str(), "L %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6)
            r.lines.push_back(v);
        std::array<int, 3> c{};
        if (std::sscanf(line.c_str(), "A %d %d %d", &c[0], &c[1], &c[2]) == 3) r.circles.push_back(c);
    }
    return r;
}

TEST_P(HsigScaleTest, BothAxesLabelledAndEveryMarkInsideTheFrame)
{
    const ScaleCase& c = GetParam();
    constexpr double kWeight = 10000;  // kN: load = kh x W
    testsupport::TempDir dir;
    std::vector<HsigRow> rows;
    for (int k = 1; k <= c.steps; ++k) {
        const double f = static_cast<double>(k) / c.steps;
        const double kh = c.lastKh * f;
        const double disp_m = c.lastDispMm / 1000 * f * f;  // softening: displacement grows faster
        const std::string bend = k - 1 >= c.ultStep ? "M33" : k - 1 >= c.elasticStep ? "M20" : "M10";
        rows.push_back({disp_m, kh * kWeight, kh, 1, bend, "N00"});
    }
    for (int d = 0; d < 2; ++d) {
        WriteResults(dir.path(), d, {1.5, 0, 0.25, kWeight}, rows, c.elasticStep, c.ultStep);
    }
    CReportData job = Job(dir.path());
    job.Basic.VerticalTotal = kWeight;
    WriteHsig(job);

    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE("ZM_HSG" + std::to_string(d));
        const fs::path file = dir.path() / FormatLine("ZM_HSG%d.PZK", d);
        const PzkRecords pzk = ReadPzk(file);
        const auto inside = [](int x, int y) { return x >= 300 && x <= 3800 && y >= 300 && y <= 5600; };
        for (const auto& l : pzk.lines) {
            if (l[5] != 2) continue;  // the frame and the axes' marks
            EXPECT_TRUE(inside(l[0], l[1]) && inside(l[2], l[3])) << "curve or mark line outside";
        }
        std::vector<std::array<int, 3>> dots;
        for (const auto& a : pzk.circles) {
            EXPECT_TRUE(inside(a[0], a[1])) << "a dot or mark's centre outside";
            if (a[2] == 12) dots.push_back(a);
        }
        ASSERT_EQ(dots.size(), static_cast<std::size_t>(c.steps)) << "a dot on every step";
        // The ultimate mark: a square of side 60 round the ultimate step's dot.
        const auto& ult = dots[static_cast<std::size_t>(c.ultStep)];
        const std::array<int, 6> top{ult[0] - 30, ult[1] - 30, ult[0] + 30, ult[1] - 30, 0, 2};
        EXPECT_NE(std::find(pzk.lines.begin(), pzk.lines.end(), top), pzk.lines.end()) << "ultimate mark";

        // Load axis: grid lines from the origin line up to the frame top, each
        // with its kh label; displacement axis: ticks on the right edge.
        int grid = 0, ticks = 0;
        for (const auto& l : pzk.lines) {
            if (l[1] == 5600 && l[3] == 300 && l[0] == l[2] && l[5] == 1) ++grid;
            if (l[0] == 3780 && l[2] == 3800 && l[5] == 1) ++ticks;
        }
        EXPECT_GE(grid, 2) << "seismic-coefficient grid lines";
        EXPECT_GE(ticks, 2) << "displacement ticks";
        const std::vector<std::string> text = ReadTextLines(file);
        int khLabels = 0;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i].rfind("K ", 0) == 0 && text[i].find(" 6000 ") != std::string::npos &&
                text[i + 1].find('.') != std::string::npos && text[i + 1].find('(') == std::string::npos)
                ++khLabels;
        EXPECT_EQ(khLabels, grid) << "every grid line has its kh label";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Piers, HsigScaleTest,
    testing::Values(ScaleCase{"deep pier: ultimate at kh 0.07 and 1015.6 mm", 0.07, 1015.6, 7, 3, 6},
                    ScaleCase{"soft pier: 2900 mm at kh 0.5", 0.5, 2900, 50, 20, 45},
                    ScaleCase{"kh below 0.01 and 4 mm", 0.004, 4.0, 4, 1, 3},
                    ScaleCase{"stiff pier: kh 1.0 at 30 mm, ultimate at the elastic limit", 1.0, 30, 100, 99, 99},
                    ScaleCase{"exactly 1000 mm", 0.3, 1000, 30, 10, 29}));

// ---- heads against the push ---------------------------------------------------------

// Kept pier 765, left to right: the deck's weight first holds the heads
// 83.073 mm against the load, which brings them back through zero (mm).
const std::vector<double> kAgainstThePush = {-83.073, -43.157, -6.634, 42.864, 102.0, 242.0};

/// The steps of kAgainstThePush, with the displacement along the push or
/// (an older file) its size alone.
std::vector<HsigRow> StepsAgainstThePush(bool alongThePush)
{
    std::vector<HsigRow> rows;
    for (std::size_t k = 0; k < kAgainstThePush.size(); ++k) {
        const double kh = 0.01 * static_cast<double>(k + 1);
        const double disp_m = kAgainstThePush[k] / 1000;
        rows.push_back({std::fabs(disp_m), kh * 2275.75, kh, 1, "M0", "N0"});
        if (alongThePush) rows.back().push_m = disp_m;
    }
    return rows;
}

/// Both directions' history and summary; the report's chapter 4 written.
void WriteChapter4(const fs::path& folder, const std::vector<HsigRow>& rows)
{
    for (int d = 0; d < 2; ++d) {
        WriteResults(folder, d, {1.5, 0, 0.25, 2275.75}, rows, 4, 5);
    }
    CReportData job = Job(folder);
    job.Basic.VerticalTotal = 2275.75;
    WriteHsig(job);
}

/// The displacement column (field 02) of direction 0's table.
std::vector<std::string> DispColumn(const fs::path& folder)
{
    std::vector<std::string> column;
    bool row = false;
    for (const std::string& line : ReadTextLines(folder / "QSB_04HSIG.PDT").ToStrings()) {
        if (line.rfind("$M1 ", 0) == 0 && !column.empty()) break;  // the second direction
        if (line.rfind("$", 0) == 0) row = line == "$0  QSB_HSG02.PFM";
        if (row && line.rfind("02  ", 0) == 0) column.push_back(line.substr(4));
    }
    return column;
}

/// The labels of the displacement ticks of ZM_HSG0.PZK with their page y,
/// from the bottom of the page up.
std::vector<std::pair<int, std::string>> DispTickLabels(const fs::path& folder)
{
    const std::vector<std::string> lines = ReadTextLines(folder / "ZM_HSG0.PZK");
    std::vector<std::pair<int, std::string>> labels;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        int x = 0, y = 0;
        if (std::sscanf(lines[i].c_str(), "K %d %d", &x, &y) == 2 && x == 3900) {
            const std::string& text = lines[i + 1];
            labels.push_back({y, text.substr(text.find_first_not_of(' '))});
        }
    }
    std::sort(labels.begin(), labels.end(), std::greater<>());
    return labels;
}

struct SignCase {
    bool alongThePush;
    std::vector<std::string> printed;  // the table's displacements
    const char* lowest;                // the lowest label of the displacement axis
    const char* why;
};
void PrintTo(const SignCase& c, std::ostream* os) { *os << c.why; }

class HsigSignTest : public testing::TestWithParam<SignCase> {};

TEST_P(HsigSignTest, TableAndAxisShowTheDisplacementTheFileGives)
{
    const SignCase& c = GetParam();
    testsupport::TempDir dir;
    WriteChapter4(dir.path(), StepsAgainstThePush(c.alongThePush));
    EXPECT_EQ(DispColumn(dir.path()), c.printed) << c.why;
    const auto labels = DispTickLabels(dir.path());
    ASSERT_FALSE(labels.empty()) << c.why;
    EXPECT_EQ(labels.front().second, c.lowest) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, HsigSignTest,
                         testing::Values(SignCase{true,
                                                  {"  -83.1", "  -43.2", "   -6.6", "   42.9", "  102.0", "  242.0"},
                                                  "-50",
                                                  "the sign along the push: the axis reaches below zero"},
                                         SignCase{false,
                                                  {"   83.1", "   43.2", "    6.6", "   42.9", "  102.0", "  242.0"},
                                                  "50",
                                                  "a file written without it: the sizes, the axis from zero"}));

// The curve of heads held against the push runs up the page through the
// zero line, step after step, inside the frame; the zero line is labelled.
TEST(HsigSignTest, TheCurveRunsThroughTheZeroLine)
{
    testsupport::TempDir dir;
    WriteChapter4(dir.path(), StepsAgainstThePush(true));
    const PzkRecords pzk = ReadPzk(dir.path() / "ZM_HSG0.PZK");
    std::vector<int> dots;  // page y of each step's dot
    for (const auto& a : pzk.circles)
        if (a[2] == 12) dots.push_back(a[1]);
    ASSERT_EQ(dots.size(), kAgainstThePush.size());
    EXPECT_TRUE(std::is_sorted(dots.begin(), dots.end(), std::greater<>())) << "up the page at every step";
    for (const int y : dots) EXPECT_TRUE(y >= 300 && y <= 5600) << "inside the frame: " << y;
    int zero = 0;
    for (const auto& [y, label] : DispTickLabels(dir.path()))
        if (label == "0") ++zero;
    EXPECT_EQ(zero, 1) << "the origin labelled";
    const auto across = std::find_if(
        pzk.lines.begin(), pzk.lines.end(), [](const auto& l) { return l[0] == 3800 && l[2] == 300 && l[1] == l[3]; });
    ASSERT_NE(across, pzk.lines.end()) << "the zero line across the plot";
    EXPECT_LT((*across)[1], dots[2]) << "above step 3 (-6.6 mm)";
    EXPECT_GT((*across)[1], dots[3]) << "below step 4 (42.9 mm)";
}

// Where the heads never stand against the push, a history with the
// displacement along it writes the very chapter an older file writes.
TEST(HsigSignTest, HeadsAlongThePushGiveTheSamePages)
{
    std::vector<HsigRow> rows = StepsAgainstThePush(true);
    for (HsigRow& r : rows) r.push_m = r.disp_m;
    testsupport::TempDir with, without;
    WriteChapter4(with.path(), rows);
    WriteChapter4(without.path(), StepsAgainstThePush(false));
    for (const char* file : {"QSB_04HSIG.PDT", "ZM_HSG0.PZK", "ZM_HSG1.PZK"})
        EXPECT_EQ(testsupport::ReadBytes(with.path() / file), testsupport::ReadBytes(without.path() / file)) << file;
}

// A value along the push whose size is not the first column's is a damaged file.
TEST(HsigSignTest, ASizeThatDiffersIsRefused)
{
    testsupport::TempDir dir;
    std::vector<HsigRow> rows = StepsAgainstThePush(true);
    rows[1].push_m = -0.043;
    for (int d = 0; d < 2; ++d) WriteHsig(dir.path(), d, {}, rows);
    CReportData job = Job(dir.path());
    try {
        ReadHsig(job);
        FAIL() << "read";
    } catch (const FatalInputError& e) {
        EXPECT_STREQ(e.what(), "h_sig0.csv 3行目: 押し方向の変位 -0.043000 の大きさが変位 0.043157 と違います");
    }
}

// ---- the seismic-coefficient grid ----------------------------------------------------

// The load labels "(load)" of the grid lines of ZM_HSG0.PZK, in order.
std::vector<std::string> GridLoadLabels(const fs::path& folder)
{
    const std::vector<std::string> lines = ReadTextLines(folder / "ZM_HSG0.PZK");
    std::vector<std::string> labels;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("K ", 0) != 0 || lines[i].find(" 6000   80   80   90 2") == std::string::npos) continue;
        const std::string& text = lines[i + 1];
        const std::size_t open = text.find('(');
        if (open != std::string::npos && text.find("荷重") == std::string::npos)
            labels.push_back(text.substr(open, text.find(')') - open + 1));
    }
    return labels;
}

struct GridCase {
    int method;
    double horizontal;   // the crane's horizontal load of chapter 2
    double craneWeight;  // weight on the crane's nodes
    std::vector<std::string> labels;
    const char* why;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.why; }

class HsigGridTest : public testing::TestWithParam<GridCase> {};

/// Both directions' histories of three steps up to 924 kN: the load axis ends at 1100 kN.
void WriteStepsTo924(const fs::path& folder)
{
    const std::vector<HsigRow> rows = {
        {0.01, 308, 0.1, 1, "M0", "N0"}, {0.02, 616, 0.2, 1, "M1", "N0"}, {0.05, 924, 0.3, 1, "M2", "N0"}};
    for (int d = 0; d < 2; ++d) {
        WriteResults(folder, d, {}, rows, 1, 2);
    }
}

// V = 3080 kN; the steps reach 924 kN, so the load axis ends at 1100 kN.
TEST_P(HsigGridTest, LabelsTheLoadTheAnalysisApplies)
{
    const GridCase& c = GetParam();
    testsupport::TempDir dir;
    WriteStepsTo924(dir.path());
    CReportData job = Job(dir.path());
    job.Basic.CalcMethod = c.method;
    job.Basic.VerticalTotal = 3080;
    job.Basic.HorizontalTotal = c.horizontal;
    job.Basic.CraneWeight = c.craneWeight;
    WriteHsig(job);
    EXPECT_EQ(GridLoadLabels(dir.path()), c.labels) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HsigGridTest,
    testing::Values(
        GridCase{0, 70, 770, {"(308)", "(616)", "(924)"}, "frame method: the crane's H gives way to kh x its weight"},
        GridCase{1, 70, 770, {"(308)", "(616)", "(924)"}, "transfer and frame method: the same load rule"},
        GridCase{2,
                 70,
                 770,
                 {"(301)", "(532)", "(763)", "(994)"},
                 "transfer method: the crane keeps its H, its nodes' weight takes no seismic share"},
        GridCase{2, 0, 0, {"(308)", "(616)", "(924)"}, "transfer method without a crane: the whole weight"}));

// V = 3500 kN on the same steps: the grid line of kh = 0.3 (1050 kN) falls
// 160 units right of the title rule, too near the axis's titles for its
// labels. It is not drawn: every grid line drawn has its labels, and none
// stands as a second rule beside the title rule.
TEST(HsigGridTest, EveryLineWithItsLabels)
{
    testsupport::TempDir dir;
    WriteStepsTo924(dir.path());
    CReportData job = Job(dir.path());
    job.Basic.VerticalTotal = 3500;
    WriteHsig(job);
    std::vector<int> grid;
    for (const std::string& line : ReadTextLines(dir.path() / "ZM_HSG0.PZK").ToStrings()) {
        int x1, y1, x2, y2, style, width;
        if (std::sscanf(line.c_str(), "L %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &style, &width) == 6 && y1 == 5600 &&
            y2 == 300 && width == 1)
            grid.push_back(x1);
    }
    EXPECT_EQ(GridLoadLabels(dir.path()), (std::vector<std::string>{"(350)", "(700)"}));
    EXPECT_EQ(grid.size(), 2u) << "no line at 1050 kN";
    for (const int x : grid) EXPECT_GE(x - 80, 400 + 20) << "the labels of the line at " << x << " off the titles";
}

}  // namespace hsig_test
}  // namespace drosset
