// The capacity check of the results window at the edges of the pushover:
// directions that reach no limit, that reach it at the first step or by the
// axial capacity first, whose ultimate step is the elastic-limit step, and
// that the engine ended for each of its reasons; the real chain on a pier
// that stays elastic; and a graph whose loads stay low and whose last step
// lies beyond 1 m.
#include "common/tests/check_step_cases.h"
#include "common/tests/direction_end_cases.h"
#include "main/model/tests/sample_projects.h"
#include "main/results/capacity_check.h"
#include "main/results/load_kekka.h"
#include "main/results/loaddisp_graph.h"
#include "main/results/results_data.h"
#include "main/results/tests/curve_rows.h"
#include "main/results/tests/result_fixtures.h"
#include "main/results/tests/sample_run.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace edge_checks_test {

namespace fs = std::filesystem;
using fixtures::Row;

/// Rows at kh 0.1, 0.2, ... with load 100 kN per 0.1 and the given states;
/// the curve softens after step 2 (the smallest slope ratio, which caps the
/// elastic-limit step, lies there).
std::vector<Row> Rows(const std::vector<std::string>& bend, const std::vector<std::string>& axial = {})
{
    constexpr double kDisp[] = {0.01, 0.02, 0.03, 0.06, 0.12};
    std::vector<Row> rows;
    for (std::size_t k = 0; k < bend.size(); ++k) {
        const double kh = 0.1 * static_cast<double>(k + 1);
        rows.push_back({kDisp[k], 1000 * kh, bend[k], k < axial.size() ? axial[k] : "N00", kh});
    }
    return rows;
}

struct EdgeCase {
    const char* why;
    std::vector<Row> rows;
    int first, ultimate;  // as the engine writes them
    double checkKh;       // demand = checkKh x 400 kN; mu 1.5, no r: Ra = sqrt(2) Py
    int end;
    int elasticStep;  // the step the window checks at
    CapacityVerdict verdict;
    std::vector<std::string> words;  // each in one of the notes
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.why; }

class EdgeCheckTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeCheckTest, VerdictAndNotes)
{
    const EdgeCase& c = GetParam();
    testsupport::TempDir dir;
    fixtures::Header header;
    header.rflag = 0;
    header.kh = c.checkKh;
    header.end = c.end;
    for (int d = 0; d < 2; ++d) fixtures::WriteDirection(dir.path(), d, c.rows, c.first, c.ultimate, header);
    ResultsData data;
    Read_KekkaFiles(dir.path(), data);
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(data.ElasticStep[d], c.elasticStep) << c.why;
        const PanelSwitch panel = Show_CheckPanel(data, d);
        // The rows that reached no limit: the engine's stand-in step 0, checked at a later one.
        EXPECT_EQ(panel.StepCaption == "最終ステップ（下限値）", c.first == 0 && c.elasticStep != 0) << c.why;
        const StepChoice choice = Choose_Step(data, d, data.ElasticStep[d]);
        EXPECT_EQ(choice.Check.Verdict, c.verdict) << c.why;
        EXPECT_EQ(choice.Check.RaColor == kColorRed, c.verdict == CapacityVerdict::Ng) << "red is N.G. alone";
        const std::vector<std::string> notes = Direction_Notes(data, d);
        for (const std::string& word : c.words) {
            bool found = false;
            for (const std::string& note : notes) found = found || note.find(word) != std::string::npos;
            EXPECT_TRUE(found) << c.why << ": " << word;
        }
    }
}

const std::vector<std::string> kElastic(5, "M00");

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeCheckTest,
    testing::Values(
        // Never yielded: the last step's 500 kN, times sqrt(2), covers 0.25 x 400.
        EdgeCase{"no limit up to the step limit, lower bound covers",
                 Rows(kElastic),
                 0,
                 4,
                 0.25,
                 2,
                 4,
                 CapacityVerdict::Ok,
                 {"弾性限界に達していません（kh = 0.500 まで）", "下限値", "最終設計震度に到達"}},
        EdgeCase{"no limit, lower bound short of the demand: cannot be judged, never N.G.",
                 Rows(kElastic),
                 0,
                 4,
                 2.0,
                 2,
                 4,
                 CapacityVerdict::NotJudged,
                 {"弾性限界に達していません", "解析範囲内では照査できません", kWidenSetting}},
        EdgeCase{"no limit, stopped at the displacement limit",
                 Rows(kElastic),
                 0,
                 4,
                 0.25,
                 3,
                 4,
                 CapacityVerdict::Ok,
                 {"弾性限界に達していません", "杭頭変位が 3.0 m を超え計算終了"}},
        EdgeCase{"no limit, the frame singular after some steps",
                 Rows(kElastic),
                 0,
                 4,
                 0.25,
                 4,
                 4,
                 CapacityVerdict::Ok,
                 {"弾性限界に達していません", "骨組が不安定"}},
        EdgeCase{"weak pier: the elastic limit at the first step is a true one",
                 Rows({"M20", "M22", "M33"}),
                 0,
                 2,
                 2.0,
                 1,
                 0,
                 CapacityVerdict::Ng,
                 {"第1ステップで弾性限界に達しています", "第3ステップ（kh = 0.300）の次で収束せず計算終了"}},
        EdgeCase{"the axial limit before any bending limit",
                 Rows({"M00", "M10", "M11", "M11"}, {"N00", "N00", "N10", "N10"}),
                 2,
                 3,
                 0.25,
                 1,
                 2,
                 CapacityVerdict::Ok,
                 {"曲げより先に軸方向の限界に達しました（第3ステップ）", "終局状態に達していません"}},
        EdgeCase{"the ultimate step is the elastic-limit step",
                 Rows({"M00", "M10", "M33", "M33"}),
                 2,
                 2,
                 0.25,
                 1,
                 2,
                 CapacityVerdict::Ok,
                 {"第3ステップで弾性限界に達しました", "終局状態は弾性限界と同じステップです"}},
        EdgeCase{"a step table written before the end code: no words on the end",
                 Rows({"M00", "M20", "M33"}),
                 1,
                 2,
                 0.25,
                 -1,
                 1,
                 CapacityVerdict::Ok,
                 {"第2ステップで弾性限界に達しました"}}));

/// Each of `words` in one of the notes, none of `absent` in any.
void ExpectWords(const std::vector<std::string>& notes, const std::vector<std::string>& words,
                 const std::vector<std::string>& absent, const char* why)
{
    const auto has = [&notes](const std::string& word) {
        return std::any_of(
            notes.begin(), notes.end(), [&word](const std::string& n) { return n.find(word) != std::string::npos; });
    };
    for (const std::string& word : words) EXPECT_TRUE(has(word)) << why << ": " << word;
    for (const std::string& word : absent) EXPECT_FALSE(has(word)) << why << ": " << word;
}

// What ended a direction against its bounds of Py and the demand: the
// window's verdict and notes, on the table chapters 7 and 8 are held to.
using direction_end_cases::EndCase;
class DirectionEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(DirectionEndTest, VerdictAndNotesAsThePages)
{
    const EndCase& c = GetParam();
    testsupport::TempDir dir;
    std::vector<Row> rows;
    int first = 0;
    for (std::size_t k = 0; k < c.bend.size(); ++k) {
        rows.push_back({0.01 * static_cast<double>(k + 1),
                        direction_end_cases::StepLoad(k),
                        c.bend[k],
                        "N00",
                        direction_end_cases::StepKh(k)});
        if (first == 0 && LargestStateDigit(c.bend[k]) >= 2) first = static_cast<int>(k);
    }
    fixtures::Header header;
    header.mu = direction_end_cases::kMu;
    header.rflag = c.useRatio;
    header.kh = c.checkKh;
    header.weight = direction_end_cases::kWeight;
    header.end = c.end;
    const int last = static_cast<int>(rows.size()) - 1;
    for (int d = 0; d < 2; ++d) fixtures::WriteDirection(dir.path(), d, rows, first, last, header);
    ResultsData data;
    Read_KekkaFiles(dir.path(), data);
    for (int d = 0; d < 2; ++d) {
        Show_CheckPanel(data, d);
        const StepChoice choice = Choose_Step(data, d, data.ElasticStep[d]);
        EXPECT_EQ(choice.Check.Verdict, c.verdict) << c.why;
        EXPECT_EQ(Direction_Verdict(data, d), c.verdict) << c.why;
        EXPECT_EQ(choice.Check.RaColor == kColorRed, c.verdict == CapacityVerdict::Ng) << c.why;
        const std::vector<std::string> notes = Direction_Notes(data, d);
        ExpectWords(notes, c.words, c.absent, c.why);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DirectionEndTest, testing::ValuesIn(direction_end_cases::EndCases()));

// The step the check uses and what chose it: the window's notes on the
// table the report's chapters are held to. The user's steps are chosen on
// the panels as the window's controls choose them.
using check_step_cases::CheckStepCase;
class CheckStepNotesTest : public testing::TestWithParam<CheckStepCase> {};

TEST_P(CheckStepNotesTest, NameTheStepCheckedAndWhatChoseIt)
{
    const CheckStepCase& c = GetParam();
    testsupport::TempDir dir;
    std::vector<Row> rows;
    for (std::size_t k = 0; k < c.load.size(); ++k)
        rows.push_back({c.disp_m[k], c.load[k], c.bend[k], "N00", check_step_cases::StepKh(k), c.disp_m[k]});
    fixtures::Header header;
    header.mu = check_step_cases::kMu;
    header.rflag = 0;
    header.weight = check_step_cases::kWeight;
    header.end = static_cast<int>(DirectionEnd::StepLimit);
    for (int d = 0; d < 2; ++d)
        fixtures::WriteDirection(dir.path(),
                                 d,
                                 rows,
                                 check_step_cases::EngineFirst(c.bend),
                                 check_step_cases::EngineUltimate(c.bend),
                                 header);
    ResultsData data;
    Read_KekkaFiles(dir.path(), data);
    for (int d = 0; d < 2; ++d) {
        Show_CheckPanel(data, d);
        Choose_Step(data, d, c.userStep >= 0 ? c.userStep : data.ElasticStep[d]);
        if (c.userUltimate >= 0) {
            Show_PileStatePanel(data, d);
            Set_UltSetMode(data, d, true);
            Choose_Step(data, d, c.userUltimate);
        }
        EXPECT_EQ(data.ElasticStep[d], c.checkStep) << c.why;
        EXPECT_EQ(data.UltStep[d], c.ultimateStep) << c.why;
        const std::vector<std::string> notes = Direction_Notes(data, d);
        ExpectWords(notes, c.words, c.absent, c.why);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CheckStepNotesTest, testing::ValuesIn(check_step_cases::Cases()));

// The real chain on the RC sample pushed only up to kh 0.10 (its piles
// yield at 0.22): the engine's elastic-limit step 0 is a stand-in, and the
// window checks at the last step without calling the pier N.G.
TEST(EdgeCheckChain, APierThatStaysElasticIsNeverNG)
{
    Project prj = SampleRcProject();
    prj.KhParam[1] = 0.10;
    testsupport::TempDir dir;
    ResultsData data;
    if (sample_run::RunAndLoad(dir.path(), prj, data).empty()) return;
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        EXPECT_EQ(data.StepRows[d], 10);
        EXPECT_EQ(data.ElasticStep[d], 9) << "the last step, not the engine's step 0";
        EXPECT_EQ(data.End[d], DirectionEnd::StepLimit);
        Show_CheckPanel(data, d);
        const StepChoice c = Choose_Step(data, d, data.ElasticStep[d]);
        EXPECT_NE(c.Check.Verdict, CapacityVerdict::Ng);
        const std::vector<std::string> notes = Direction_Notes(data, d);
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front(), "弾性限界に達していません（kh = 0.100 まで）");
    }
}

// A deep pier: loads that stay below the first 200 kN line and a last step
// beyond 1 m. The full view takes every step, and both axes carry labels.
TEST(EdgeGraph, LowLoadsAndAStepBeyondOneMetreKeepTheirScales)
{
    ResultsData data = CurveOfSteps({{0.05, 20}, {0.2, 45}, {0.5, 60}, {0.9, 68}, {1.0156, 70}});
    GraphView view;
    Set_GraphScales(data, view);
    const GraphWindow& win = view.Win[0];
    EXPECT_GE(win.XMax, 1.0156) << "the ultimate step inside the full view";
    const ScreenPoint last = GraphToScreen(win, 1.0156, 70);
    EXPECT_TRUE(last.X >= 0 && last.X <= view.Pic.Width && last.Y >= 0 && last.Y <= view.Pic.Height);
    int loadLabels = 0, dispLabels = 0;
    for (const AxisMark& m : LoadGridLines(win)) loadLabels += !m.Label.empty() && m.Value <= win.YMax ? 1 : 0;
    for (const AxisMark& m : DisplacementTicks(win))
        dispLabels += !m.Label.empty() && m.Value <= win.XMax * 1000 ? 1 : 0;
    EXPECT_GE(loadLabels, 2) << "a load scale below 200 kN";
    EXPECT_GE(dispLabels, 2);
    const GraphWindow fitted = win;
    EXPECT_NE(Pick_GraphStep(data, fitted, 0, last.X, last.Y), -1) << "the step beyond 1 m can be picked";
}

}  // namespace edge_checks_test
