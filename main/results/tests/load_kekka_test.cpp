// Step tables: slope ratios, the elastic-limit cap, steps beyond the table, and the
// files that cannot be taken.
#include "main/results/capacity_check.h"
#include "main/results/load_kekka.h"
#include "main/results/results_data.h"
#include "main/results/window_files.h"
#include "platform/scripted_userio.h"
#include "result_fixtures.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace load_kekka_test {

namespace fs = std::filesystem;
using fixtures::Row;

// The slopes are 10000, 5000 and 1000 kN/m (100/0.01, 50/0.01, 20/0.02), so the ratios are 0.5 and
// 0.2 and the smallest stands at element 2. Steps count from 0 and elements from 1, element 0
// being the origin, so that is step 1.
const std::vector<Row> kThreeRows = {{0.01, 100}, {0.02, 150}, {0.04, 170}};

// Holds a folder of result files, a scripted message box and the results being loaded. A test
// writes the files, queues an answer for each box it expects, loads into data_ and then reads
// ui_.shown().
class LoadKekkaTest : public testing::Test {
protected:
    // Members are built in the order they are declared, not in the order of this list, so ui_ has
    // to stand before guard_ in the class. It then also outlives guard_.
    LoadKekkaTest()
        : guard_(ui_)
    {
    }

    /// Both directions with the same rows and steps.
    void WriteBoth(const std::vector<Row>& rows, int first, int ultimate, const fixtures::Header& h = {})
    {
        // The loader needs both directions: a test about one of them still has to write the other,
        // or the load stops on a missing file.
        for (int d = 0; d < 2; ++d) fixtures::WriteDirection(dir_.path(), d, rows, first, ultimate, h);
    }

    testsupport::TempDir dir_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
    // Tests that load twice into this object check what a second load resets or, when it fails,
    // leaves alone.
    ResultsData data_;
};

// The files ask for elastic step 2, but the smallest ratio, 0.2, belongs to step 1, so the load
// has to lower it. The ultimate step 2 is not capped.
TEST_F(LoadKekkaTest, ThreeRowsGiveSlopeRatiosAndCapTheElasticStep)
{
    fixtures::Header h;
    h.mu = 1.25;
    h.rflag = 1;
    h.kh = 0.2;
    h.weight = 850.5;
    WriteBoth(kThreeRows, 2, 2, h);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    EXPECT_TRUE(ui_.shown().empty());

    const KekkaRec& rec = data_.KekkaData[0];
    // One more than the rows, because element 0 is the origin. StepRows counts the rows alone.
    EXPECT_EQ(rec.StepCount, 4);
    EXPECT_EQ(data_.StepRows[0], 3);
    EXPECT_DOUBLE_EQ(rec.SlopeRatio[1], 0.5) << "5000 kN/m after over 10000 before";
    EXPECT_DOUBLE_EQ(rec.SlopeRatio[2], 0.2) << "1000 after over 5000 before";
    EXPECT_DOUBLE_EQ(rec.SlopeRatio[3], 0.0) << "the last row has no slope after it";
    // The last row's ratio of 0 is smaller but does not qualify: it only says that no slope
    // follows.
    EXPECT_DOUBLE_EQ(data_.MinSlopeRatio[0], 0.2);
    EXPECT_EQ(data_.MinSlopeStep[0], 1);
    EXPECT_EQ(data_.ElasticStep[0], 1) << "capped at the step of the smallest ratio";
    EXPECT_EQ(data_.UltStep[0], 2);

    EXPECT_DOUBLE_EQ(data_.Mu, 1.25);
    EXPECT_EQ(data_.UseRFlag, 1);
    EXPECT_DOUBLE_EQ(data_.KhCheck, 0.2);
    EXPECT_DOUBLE_EQ(data_.WeightW, 850.5);
    EXPECT_EQ(rec.BendState[1], "M02");
    EXPECT_EQ(rec.AxialState[3], "N00");
    // Before a step is chosen, each marker slot stands on the first step's point, which is element
    // 1 and not the origin.
    for (int s = 0; s < kMarkerSlots; ++s) {
        EXPECT_DOUBLE_EQ(data_.MarkerX[s][1], 0.01) << "every slot at element 1";
        EXPECT_DOUBLE_EQ(data_.MarkerY[s][1], 100);
    }
    const CurveSegTab& seg = data_.CurveSeg[0];
    // Three rows make three segments, since the first one joins the origin to row 1: segment j
    // runs from element j to element j + 1.
    ASSERT_EQ(seg.SegCount, 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(seg.SegFrom[j], j);
        EXPECT_EQ(seg.SegTo[j], j + 1);
        EXPECT_EQ(seg.SegKind[j], 0);
    }
}

// One curve for direction 0, with the ratios and the cap expected from it.
struct SlopeCase {
    const char* why;
    std::vector<Row> rows;
    // The elastic step written to RSLT0.DAT, counted from 0. The load keeps it or lowers it to the
    // cap.
    int fileElastic;
    // The vector itself starts at 0, so element e is compared with ratios[e - 1].
    std::vector<double> ratios;  // elements 1..rows
    // The step, not the element, of the smallest ratio that qualifies; -1 when none does, and then
    // no cap applies.
    int minSlopeStep;
    int elastic;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of SlopeCase.
// Without it a failing case is printed as raw bytes.
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.why; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from LoadKekkaTest.
class SlopeRatioTest : public LoadKekkaTest, public testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeRatioTest, RatiosAndCap)
{
    const SlopeCase& c = GetParam();
    // The ultimate step is the last row, rows - 1, so it stays inside the table for curves of any
    // length. Direction 1 gets sound files so that only the case's curve is on trial.
    fixtures::WriteDirection(dir_.path(), 0, c.rows, c.fileElastic, static_cast<int>(c.rows.size()) - 1);
    fixtures::WriteDirection(dir_.path(), 1, kThreeRows, 0, 2);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_)) << c.why;
    for (std::size_t e = 1; e <= c.ratios.size(); ++e) {
        // The ratios are quotients of decimal numbers that a double does not hold exactly, hence a
        // tolerance and no exact comparison.
        EXPECT_NEAR(data_.KekkaData[0].SlopeRatio[e], c.ratios[e - 1], 1e-12) << c.why << ", element " << e;
    }
    EXPECT_EQ(data_.MinSlopeStep[0], c.minSlopeStep) << c.why;
    EXPECT_EQ(data_.ElasticStep[0], c.elastic) << c.why;
    EXPECT_EQ(data_.CurveSeg[0].SegCount, static_cast<int>(c.rows.size())) << c.why;
}

// Each ratio is the slope after a row over the slope before it. The falling branch has slopes
// 10000, 5000, -1000 and -1000, so its ratios are 0.5, -0.2, 1 and 0. Step 2 is expected there
// although 0.5 is smaller than 1: the first row's ratio never qualifies. Where the slope before is
// zero or undefined the ratio is set to 1, which keeps infinities out of the search for the
// smallest.
INSTANTIATE_TEST_SUITE_P(
    Rows, SlopeRatioTest,
    testing::Values(
        SlopeCase{"one step: ratio 0, nothing qualifies, the file's step stays", {{0.01, 100}}, 0, {0.0}, -1, 0},
        SlopeCase{"falling branch: a negative ratio never qualifies",
                  {{0.01, 100}, {0.02, 150}, {0.03, 140}, {0.04, 130}},
                  3,
                  {0.5, -0.2, 1.0, 0.0},
                  2,
                  2},
        SlopeCase{
            "an elastic step below the cap stays", {{0.01, 100}, {0.02, 150}, {0.04, 170}}, 0, {0.5, 0.2, 0.0}, 1, 0},
        SlopeCase{"no force change before the step: ratio 1",
                  {{0.01, 100}, {0.02, 100}, {0.03, 120}, {0.04, 125}},
                  3,
                  {0.0, 1.0, 0.25, 0.0},
                  2,
                  2},
        SlopeCase{"equal displacements: an undefined slope counts as ratio 1, and the results load",
                  {{0.01, 100}, {0.01, 110}, {0.02, 120}},
                  2,
                  {1.0, 1.0, 0.0},
                  1,
                  1},
        SlopeCase{"ratios of 100 and above never qualify",
                  {{0.01, 1}, {0.02, 201}, {0.03, 202}},
                  2,
                  {200.0, 0.005, 0.0},
                  1,
                  1}));

TEST_F(LoadKekkaTest, NoQualifyingRowAfterOneThatDidLeavesTheFilesStep)
{
    WriteBoth(kThreeRows, 2, 2);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    ASSERT_EQ(data_.ElasticStep[0], 1);
    // Two rows leave nothing to qualify: the first row's 0.5 does not count and the last row's
    // ratio is 0. The same data_ is loaded again on purpose, so a step 1 left from the first load
    // would show in MinSlopeStep.
    WriteBoth({{0.01, 100}, {0.02, 150}}, 1, 1);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    EXPECT_EQ(data_.MinSlopeStep[0], -1) << "reset before the load";
    EXPECT_EQ(data_.ElasticStep[0], 1) << "not capped by the previous load's step";
}

TEST_F(LoadKekkaTest, StepsOfTheTableAreTakenAndOthersRefused)
{
    // The slopes are 10000, 9900 and 9800, so the ratios are 0.99 and about 0.9899. The second is
    // just the smaller one, which puts the cap at step 1 and not at step 0.
    const std::vector<Row> rising = {{0.01, 100}, {0.02, 199}, {0.03, 297}};  // ratios 0.99 -> cap at step 1
    // Direction 0 asks for a step below the cap and keeps it; direction 1 asks for step 2 and is
    // lowered to 1.
    fixtures::WriteDirection(dir_.path(), 0, rising, 0, 2);
    fixtures::WriteDirection(dir_.path(), 1, rising, 2, 2);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    EXPECT_EQ(data_.ElasticStep[0], 0);
    EXPECT_EQ(data_.UltStep[0], 2);
    EXPECT_EQ(data_.ElasticStep[1], 1) << "capped at the smallest ratio";
    EXPECT_EQ(data_.UltStep[1], 2);
    // Steps no run of three rows has (refused, not clamped into the rows).
    for (const auto& [first, ultimate] : {std::pair{-3, 2}, std::pair{0, 3}, std::pair{40, 7}}) {
        // Three rows have steps 0 to 2. The pairs try an elastic step below 0, an ultimate step
        // just past the end (3), and both far outside.
        fixtures::WriteDirection(dir_.path(), 0, rising, first, ultimate);
        ui_.Expect(MsgAnswer::Ok);
        ResultsData data;
        EXPECT_FALSE(Load_KekkaFiles(dir_.path(), data)) << first << " " << ultimate;
        // The boxes of earlier rounds stay in shown(), so the newest one is read and their number
        // is not compared.
        ASSERT_FALSE(ui_.shown().empty());
        EXPECT_NE(ui_.shown().back().text.find("RSLT0.DAT 1行目: ステップ "), std::string::npos)
            << ui_.shown().back().text;
    }
}

// As many rows as the engine numbers step files: the tables grow past the
// rows they hold from the start.
TEST_F(LoadKekkaTest, RowsUpToTheLastStepNumberReadWhole)
{
    // Displacement and force grow by the same amounts in each row, so the curve is straight and
    // only the number of rows is put to the test.
    std::vector<Row> rows;
    for (int r = 1; r <= kMaxStepRows; ++r) rows.push_back({0.0001 * r, 1.0 * r});
    WriteBoth(rows, 0, kMaxStepRows - 1);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    EXPECT_EQ(data_.StepRows[1], kMaxStepRows);
    // The last row is element kMaxStepRows, so the arrays need one element more than there are
    // rows. The last step and the last segment are numbered kMaxStepRows - 1.
    EXPECT_DOUBLE_EQ(data_.KekkaData[1].Disp[kMaxStepRows], 0.0001 * kMaxStepRows);
    EXPECT_EQ(data_.CurveSeg[1].SegCount, kMaxStepRows);
    EXPECT_EQ(data_.CurveSeg[1].SegTo[kMaxStepRows - 1], kMaxStepRows);
    EXPECT_EQ(data_.UltStep[1], kMaxStepRows - 1);
}

// The engine pads each state string to 30 characters; a frame of 40 piles
// writes them longer, and every pile keeps its digit.
TEST_F(LoadKekkaTest, StateStringsOfFortyPilesReadWhole)
{
    // Both strings are a letter and 40 digits, one digit per pile: 38 zeros and "21", or "1" and
    // 39 zeros. At 41 characters they run 11 past the padding, and the digits that are not zero
    // sit at the ends, where a cut or a shift would show.
    const std::string bend = "M" + std::string(38, '0') + "21";
    const std::string axial = "N1" + std::string(39, '0');
    WriteBoth({{0.01, 100, bend, axial}, {0.02, 150, bend, axial}}, 0, 1);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    EXPECT_EQ(data_.KekkaData[1].BendState[2], bend);
    EXPECT_EQ(data_.KekkaData[1].AxialState[2], axial);
    EXPECT_EQ(Pile_StateRows(bend, axial).size(), 40u);
}

TEST_F(LoadKekkaTest, NegativeCountLoadsNoStepAndTheWindowRefusesIt)
{
    // The last argument is the count written in the table's head, here -1 with no rows behind it.
    fixtures::WriteDirection(dir_.path(), 0, {}, 0, 0, {}, -1);
    fixtures::WriteDirection(dir_.path(), 1, kThreeRows, 0, 2);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    // Not even the origin is counted, so this is 0 and not the 1 that "rows plus one" would give.
    EXPECT_EQ(data_.KekkaData[0].StepCount, 0);
    EXPECT_EQ(data_.StepRows[0], 0);
    // Direction 1 has three steps, yet one direction without any is enough for the window to
    // refuse the results.
    EXPECT_FALSE(HasResultSteps(data_));
}

TEST_F(LoadKekkaTest, SixLineFormBringsBackTheChosenSteps)
{
    // The slopes 10000, 9900, 9800 and 9800 put the smallest ratio at step 1. The elastic step 1
    // chosen below is not above that cap, so the second load has no reason to change it.
    WriteBoth({{0.01, 100}, {0.02, 199}, {0.03, 297}, {0.04, 395}}, 3, 3);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    data_.ElasticStep[0] = 1;
    data_.UltStep[0] = 2;
    const bool overlay[2] = {true, false};
    ASSERT_TRUE(Write_RsltFiles(dir_.path(), data_, overlay));
    // Cleared so that the steps found after the second load can only come from the files just
    // written.
    data_.ElasticStep[0] = data_.UltStep[0] = 0;
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    EXPECT_EQ(data_.ElasticStep[0], 1);
    EXPECT_EQ(data_.UltStep[0], 2);
}

// One way to spoil a sound pair of files, and the message that has to answer it.
struct BrokenCase {
    const char* why;
    // A plain function pointer, so the lambdas given for it cannot capture anything; they get the
    // folder as their argument.
    void (*damage)(const fs::path& dir);
    const char* box = kResultFilesDamaged;  // the first line of the message
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.why; }

class BrokenKekkaTest : public LoadKekkaTest, public testing::WithParamInterface<BrokenCase> {};

// A failed load must leave the earlier results whole in both directions. The sound load comes
// first so that there is something to lose.
TEST_P(BrokenKekkaTest, FailsWithTheMessageAndKeepsTheResults)
{
    WriteBoth(kThreeRows, 2, 2);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    const ResultsData before = data_;

    GetParam().damage(dir_.path());
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Load_KekkaFiles(dir_.path(), data_)) << GetParam().why;
    // The sound load showed no box, so the one counted here belongs to the failed load.
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_TRUE(ui_.shown()[0].text.starts_with(GetParam().box)) << ui_.shown()[0].text;
    EXPECT_EQ(ui_.shown()[0].title, "Error");
    EXPECT_EQ(data_.StepRows[0], before.StepRows[0]);
    EXPECT_EQ(data_.KekkaData[0].StepCount, before.KekkaData[0].StepCount);
    EXPECT_EQ(data_.KekkaData[1].Disp, before.KekkaData[1].Disp);
    EXPECT_EQ(data_.ElasticStep[1], before.ElasticStep[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenKekkaTest,
    testing::Values(
        BrokenCase{"KEKKA1.DAT missing", [](const fs::path& d) { fs::remove(d / "KEKKA1.DAT"); }, kResultFilesMissing},
        BrokenCase{"RSLT0.DAT missing", [](const fs::path& d) { fs::remove(d / "RSLT0.DAT"); }, kResultFilesMissing},
        BrokenCase{"RSLT1.DAT empty", [](const fs::path& d) { testsupport::WriteBytes(d / "RSLT1.DAT", ""); }},
        BrokenCase{"KEKKA1.DAT has fewer rows than its header says",
                   [](const fs::path& d) {
                       // The head promises three rows and two follow, so the table ends too early.
                       fixtures::WriteDirection(d, 1, {{0.01, 100}, {0.02, 150}}, 0, 1, {}, 3);
                   }},
        BrokenCase{"one step row more than the engine numbers",
                   [](const fs::path& d) {
                       std::vector<Row> rows;
                       for (int r = 1; r <= kMaxStepRows + 1; ++r) rows.push_back({0.001 * r, 10.0 * r});
                       fixtures::WriteDirection(d, 1, rows, 0, 1);
                   }},
        BrokenCase{"a header count beyond 16 bits",
                   [](const fs::path& d) { fixtures::WriteDirection(d, 0, kThreeRows, 0, 1, {}, 40000); }},
        BrokenCase{"a step beyond 16 bits in RSLT0.DAT",
                   [](const fs::path& d) { fixtures::WriteLines(d / "RSLT0.DAT", {"      99999          1"}); }},
        BrokenCase{"bytes that are not CP932",
                   [](const fs::path& d) { testsupport::WriteBytes(d / "KEKKA0.DAT", "\x81\r\n"); }},
        BrokenCase{"step lines out of order",
                   [](const fs::path& d) {
                       // Displacement and force still rise here. Only the fifth value of the rows
                       // falls, from 0.02 to 0.01, so the order of the lines is judged by that
                       // value.
                       fixtures::WriteDirection(
                           d, 0, {{0.01, 100, "M00", "N00", 0.02}, {0.02, 150, "M00", "N00", 0.01}}, 0, 1);
                   }},
        BrokenCase{"a step line twice",
                   [](const fs::path& d) {
                       fixtures::WriteDirection(d, 1, {{0.01, 100}, {0.02, 150, "M00", "N00", 0.01}}, 0, 1, {}, 2);
                   }},
        BrokenCase{"a step line after the count the head gives",
                   [](const fs::path& d) { fixtures::WriteDirection(d, 1, kThreeRows, 0, 1, {}, 2); }},
        BrokenCase{"a byte-order mark",
                   [](const fs::path& d) {
                       // The three bytes are the UTF-8 byte-order mark, put before an otherwise
                       // sound table.
                       testsupport::WriteBytes(d / "KEKKA0.DAT",
                                               "\xEF\xBB\xBF" + testsupport::ReadBytes(d / "KEKKA0.DAT"));
                   }},
        BrokenCase{"a step with a fraction in the summary",
                   [](const fs::path& d) { fixtures::WriteLines(d / "RSLT0.DAT", {"   1.264911   783.7454"}); }}));

// ---------------------------------------------------------------------------
// Values of no real size

/// Replaces the 11-character field at `column` of line `line` (1-based).
void ReplaceField(const fs::path& file, int line, int column, const std::string& text)
{
    // The text is set to the right of its 11 columns with blanks before it, so the columns after
    // it keep their places: "1e12" at column 12 becomes seven blanks and the number in columns 12
    // to 22. The line must exist and the text may have at most 11 characters; a longer one makes
    // the blank count wrap round and the string constructor throw.
    std::string bytes = testsupport::ReadBytes(file);
    std::size_t start = 0;
    for (int k = 1; k < line; ++k) start = bytes.find("\r\n", start) + 2;
    bytes.replace(start + static_cast<std::size_t>(column - 1), 11, std::string(11 - text.size(), ' ') + text);
    testsupport::WriteBytes(file, bytes);
}

struct RefusedValueCase {
    int line, column;
    const char* text;
    const char* expected;  // the second line of the box
    const char* why;
};
void PrintTo(const RefusedValueCase& c, std::ostream* os) { *os << c.why; }

class RefusedValueTest : public LoadKekkaTest, public testing::WithParamInterface<RefusedValueCase> {};

TEST_P(RefusedValueTest, IsRefusedNamingTheFileAndTheLine)
{
    const RefusedValueCase& c = GetParam();
    WriteBoth(kThreeRows, 2, 2);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    const ResultsData before = data_;

    // Only direction 1 is spoiled, so the message has to name the second table, after direction 0
    // has passed.
    ReplaceField(dir_ / "KEKKA1.DAT", c.line, c.column, c.text);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Load_KekkaFiles(dir_.path(), data_)) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, std::string(kResultFilesDamaged) + "\n" + c.expected) << c.why;
    EXPECT_EQ(ui_.shown()[0].title, "Error");
    EXPECT_EQ(data_.KekkaData[1].Force, before.KekkaData[1].Force);
}

// In the rows, column 1 is the displacement and column 12 the force. The first case needs no
// infinite input: a force of 1e308 over a difference of 0.01 m already exceeds the largest double,
// about 1.8e308. The expected text repeats the value as it is spelled in the file, such as -2E+13.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValueTest,
    testing::Values(
        RefusedValueCase{
            3, 12, "1e308", "KEKKA1.DAT 3行目: 値 1e308 は不正です", "a force whose slope ratio is infinite"},
        RefusedValueCase{2, 1, "-2E+13", "KEKKA1.DAT 2行目: 値 -2E+13 は不正です", "a displacement beyond any pier"},
        RefusedValueCase{4, 12, "1e400", "KEKKA1.DAT 4行目: 値 1e400 は不正です", "beyond a double"},
        RefusedValueCase{1, 45, "1e308", "KEKKA1.DAT 1行目: 値 1e308 は不正です", "a weight whose demand is infinite"},
        RefusedValueCase{3, 12, "1e12", "KEKKA1.DAT 3行目: 値 1e12 は不正です", "a force RSLT cannot hold"},
        RefusedValueCase{
            2, 1, "-1.00001e5", "KEKKA1.DAT 2行目: 値 -1.00001e5 は不正です", "a displacement RSLT cannot hold"},
        RefusedValueCase{1, 12, "1e8", "KEKKA1.DAT 1行目: 値 1e8 は不正です", "a ductility factor no project holds"}));

// The largest values the loader takes are those the results file can hold
// when the window closes: RSLT takes them without a word.
TEST_F(LoadKekkaTest, ValuesUpToTheLimitAreTakenAndWritten)
{
    fixtures::Header h;
    h.rflag = 0;
    WriteBoth(kThreeRows, 2, 2, h);
    for (const char* file : {"KEKKA0.DAT", "KEKKA1.DAT"}) {
        // The widest values the engine's fields hold with a blank before them.
        ReplaceField(dir_ / file, 1, 12, "999999.999");
        ReplaceField(dir_ / file, 2, 1, "-99.999999");
        ReplaceField(dir_ / file, 2, 12, "-9999.9999");
        ReplaceField(dir_ / file, 3, 1, "999.999999");
        ReplaceField(dir_ / file, 3, 12, "99999.9999");
    }
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    EXPECT_DOUBLE_EQ(data_.KekkaData[0].Force[1], -9999.9999);
    for (int d = 0; d < 2; ++d) {
        for (const int step : {0, 1}) {
            data_.RsltPanelMode[d] = 1;
            Choose_Step(data_, d, step);
            data_.UltStep[d] = 1;
            const bool overlay[2] = {false, false};
            EXPECT_TRUE(Write_RsltFiles(dir_.path(), data_, overlay)) << d << " " << step;
        }
    }
    // Checked after the load and the four writes together: none of them may complain.
    EXPECT_TRUE(ui_.shown().empty());
}

// Line ends that are not all of one kind, and values out of their columns,
// would shift values into other fields: the file is damaged, named with its line.
struct ShiftCase {
    const char* file;
    // Takes the bytes of the sound file and returns the damaged ones.
    std::string (*damage)(std::string bytes);
    const char* expected;
    const char* why;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.why; }

std::string Replaced(std::string bytes, const std::string& from, const std::string& to)
{
    // The search goes on behind the text just put in. Turning CR LF into CR CR LF puts a new CR LF
    // into the result, and a search from the same place would find it again without end. `from`
    // must not be empty.
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

class ShiftedValuesTest : public LoadKekkaTest, public testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftedValuesTest, AreRefusedNamingTheFileAndTheLine)
{
    const ShiftCase& c = GetParam();
    WriteBoth(kThreeRows, 2, 2);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    const ResultsData before = data_;

    testsupport::WriteBytes(dir_ / c.file, c.damage(testsupport::ReadBytes(dir_ / c.file)));
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Load_KekkaFiles(dir_.path(), data_)) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
    // The whole text is compared, so the line number and the quoted field have to be exact too.
    EXPECT_EQ(ui_.shown()[0].text, std::string(kResultFilesDamaged) + "\n" + c.expected) << c.why;
    EXPECT_EQ(data_.KekkaData[0].Force, before.KekkaData[0].Force) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShiftedValuesTest,
    testing::Values(
        ShiftCase{"KEKKA0.DAT",
                  [](std::string b) { return Replaced(b, "\r\n", "\n\r"); },
                  "KEKKA0.DAT 2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                  "LF CR: each CR LF turned round"},
        ShiftCase{"KEKKA0.DAT",
                  [](std::string b) { return Replaced(b, "\r\n", "\r\r\n"); },
                  "KEKKA0.DAT 2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                  "CR CR LF: the first line end reads as CR alone"},
        ShiftCase{"RSLT1.DAT",
                  [](std::string b) { return b.insert(b.find("\r\n") + 2, "\n"); },
                  "RSLT1.DAT 2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                  "an LF alone after CR LF"},
        ShiftCase{"KEKKA0.DAT",
                  [](std::string b) { return b.insert(b.find("\r\n") + 2, " "); },
                  "KEKKA0.DAT 2行目: 1桁目からの欄「    0.01000」の値が次の欄に続いています(値が欄からずれています)",
                  "a line moved one column to the right"},
        ShiftCase{"KEKKA1.DAT",
                  [](std::string b) { return b.erase(b.find("\r\n") + 2, 1); },
                  "KEKKA1.DAT 2行目: 1桁目からの欄「  0.010000 」は右詰めの数値ではありません(値が欄からずれています)",
                  "a line moved one column to the left"},
        ShiftCase{"KEKKA1.DAT",
                  [](std::string b) { return b.erase(b.find("\r\n") + 2 + 30); },
                  "KEKKA1.DAT 2行目: 行が23桁目からの欄の途中で終わっています",
                  "a row cut inside a field"}));

// ---- the displacement along the push ---------------------------------------------

// Kept pier 765, left to right: the deck's weight first holds the heads
// against the load [m].
const std::vector<double> kAlongThePush = {-0.083073, -0.043157, -0.006634, 0.042864, 0.102, 0.242};

// The forces rise by 50 per step, and the first column holds the size of the displacement in both
// forms. Only with the column is `push` set, which carries the sign.
std::vector<Row> RowsAgainstThePush(bool withColumn)
{
    std::vector<Row> rows;
    for (std::size_t k = 0; k < kAlongThePush.size(); ++k) {
        rows.push_back({std::fabs(kAlongThePush[k]), 50.0 * static_cast<double>(k + 1)});
        if (withColumn) rows.back().push = kAlongThePush[k];
    }
    return rows;
}

// The table's last column gives the curve its side of the origin; a table
// written without it gives the sizes. The slope ratios follow the curve:
// from its sizes a curve folds where the heads pass zero (a negative ratio
// at step 3); along the push every ratio after the first step's is positive.
// The sizes stay what the check's δy and δu are taken from.
TEST_F(LoadKekkaTest, TheDisplacementAlongThePushStandsBesideItsSize)
{
    WriteBoth(RowsAgainstThePush(false), 3, 5);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    // Copied before the second load writes over data_, so that the two forms can be compared.
    const ResultsData sizes = data_;
    WriteBoth(RowsAgainstThePush(true), 3, 5);
    ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_));
    for (std::size_t k = 0; k < kAlongThePush.size(); ++k) {
        EXPECT_EQ(data_.KekkaData[1].PushDisp[k + 1], kAlongThePush[k]) << "step " << k + 1;
        EXPECT_EQ(sizes.KekkaData[1].PushDisp[k + 1], std::fabs(kAlongThePush[k])) << "step " << k + 1;
    }
    EXPECT_EQ(data_.KekkaData[1].Disp, sizes.KekkaData[1].Disp);
    // The sizes shrink up to step 3 (0.043157 to 0.006634) and then grow to 0.042864. The slope
    // changes from about -1369 to about 1380, which gives a ratio near -1.
    EXPECT_LT(sizes.KekkaData[1].SlopeRatio[3], 0.0) << "the folded curve";
    // The first and the last element are left out. The slope from the origin to -0.083073 is
    // negative, which makes the first ratio negative too, and the last element has no slope after
    // it.
    for (std::size_t e = 2; e < kAlongThePush.size(); ++e)
        EXPECT_GT(data_.KekkaData[1].SlopeRatio[e], 0.0) << "step " << e;
    // The marker takes the displacement with its sign, so that it lies on the curve and not on its
    // mirror image.
    EXPECT_EQ(data_.MarkerX[0][1], kAlongThePush[0]) << "the marker on the first step's point";
    EXPECT_TRUE(ui_.shown().empty());
}

struct PushTextCase {
    const char* text;      // after the first step row of KEKKA1.DAT
    const char* expected;  // in the second line of the box
    const char* why;
};
void PrintTo(const PushTextCase& c, std::ostream* os) { *os << c.why; }

class PushTextTest : public LoadKekkaTest, public testing::WithParamInterface<PushTextCase> {};

TEST_P(PushTextTest, IsRefusedNamingTheLine)
{
    const PushTextCase& c = GetParam();
    WriteBoth(kThreeRows, 2, 2);
    std::string bytes = testsupport::ReadBytes(dir_ / "KEKKA1.DAT");
    // The inner search finds the end of the head and the outer one the end of the first step row.
    // The text goes in before that line end, so the line ends stay of one kind and only the row's
    // tail is wrong.
    bytes.insert(bytes.find("\r\n", bytes.find("\r\n") + 2), c.text);
    testsupport::WriteBytes(dir_ / "KEKKA1.DAT", bytes);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Load_KekkaFiles(dir_.path(), data_)) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
    EXPECT_EQ(ui_.shown()[0].text, std::string(kResultFilesDamaged) + "\nKEKKA1.DAT 2行目: " + c.expected) << c.why;
}

// The sign may differ from the displacement's, the size may not: -0.020000 is refused beside
// 0.010000. In the last case -0.010000 would fit, but the 7 behind it keeps it from being read as
// the last column, and the whole tail from column 45 is then quoted as not being two states.
INSTANTIATE_TEST_SUITE_P(
    Refused, PushTextTest,
    testing::Values(PushTextCase{"  -0.020000",
                                 "押し方向の変位 -0.020000 の大きさが変位 0.010000 と違います",
                                 "another step's displacement"},
                    PushTextCase{"        abc", "押し方向の変位「abc」は不正です", "no number"},
                    PushTextCase{"        nan", "押し方向の変位「nan」は不正です", "no finite number"},
                    PushTextCase{" -100000.001", "押し方向の変位「-100000.001」は不正です", "beyond what RSLT holds"},
                    PushTextCase{
                        "  -0.010000  7",
                        "45桁目からの「 M02                            N00                             -0.010000  7」"
                        "は二つの状態(例 M0000 N0000)ではありません",
                        "a value more than the engine writes"}));

// Displacements of no real size (1e-310 m) are no spelling of the engine's
// six decimals: refused naming the line, before any slope is taken over them.
TEST_F(LoadKekkaTest, DisplacementsOfNoRealSizeAreRefused)
{
    WriteBoth(kThreeRows, 2, 2);
    for (const char* file : {"KEKKA0.DAT", "KEKKA1.DAT"}) {
        // 1e-310 lies below the smallest normal double, and 100 divided by it would overflow to
        // infinity.
        ReplaceField(dir_ / file, 2, 1, "1e-310");
        ReplaceField(dir_ / file, 3, 1, "2e-310");
    }
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Load_KekkaFiles(dir_.path(), data_));
    // Both tables are spoiled but one box is shown: the load stops at the first fault, in
    // KEKKA0.DAT.
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown().back().text.find("KEKKA0.DAT 2行目: 1桁目からの欄の値「1e-310」"), std::string::npos)
        << ui_.shown().back().text;
}

}  // namespace load_kekka_test
