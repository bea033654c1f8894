// Every rule that refuses a project before the run, through both doors: the
// project that breaks it is refused by Halvane's checks in the screens'
// words, and the calculation file written for it by each child program that
// reads it (Mirelka, Wessary), exit 1, naming the file, the line of the
// broken field and the screen's field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "common/run_rules.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/model.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

namespace run_rules_doors_test {

namespace fs = std::filesystem;
using run_rules::ScreenField;

// LineOf lays out the file with this version, and its result is compared with the line a child
// program names. The two agree only while this layout puts the fields on the same lines as the
// file Write_ProjectFile writes.
constexpr float kDataVersion = 21200;

// One broken rule and what both doors must say about it. The test builds the sample, checks that
// it runs, applies breakRule to a copy, then looks for runWords in the run check's message and for
// field's line and screen's words in the children's stderr.
struct DoorCase {
    const char* why;
    // A function rather than a project, because the parameter table is built before SetUp has
    // loaded the catalogues; the sample is made only inside the test body.
    Project (*sample)();
    std::function<void(Project&)> breakRule;
    const char* field;     // the writer's name of the field on the line the children name ("{frame}": the
                           // examined frame's first pile, "KuiTable(i)(j)")
    ScreenField screen;    // the field as the children name it
    // Matched as a substring, so a row can quote just the part that identifies the rule, often
    // with the formatted number (30.1 is expected as "30.100").
    const char* runWords;  // what the run check's message says
    int linesBelow = 0;    // the children name a text line (no field of its own) this far below `field`'s
};

// googletest prints a parameter through this operator, so a failure shows the case's reason
// instead of the raw bytes of the struct. It has to stay in DoorCase's namespace to be found by
// argument lookup.
std::ostream& operator<<(std::ostream& out, const DoorCase& c) { return out << c.why; }

/// The input and run checks' refusal of `prj`, as a run meets them; empty
/// when both pass.
std::string RunCheckRefusal(const Project& prj)
{
    // One answer is queued because one refusal shows at most one box that is read here: the second
    // check is not reached once the first has refused.
    ScriptedUserIO ui;
    ui.Expect(MsgAnswer::Ok);
    ScopedUi scoped(ui);
    // The order is that of a run: the input check first, and the run check only when it did not
    // return 1. A refusal that showed no message comes back as "?", so it cannot be mistaken for
    // the empty string that means both checks passed.
    if (Chk_InputData(ModelScreenTexts(prj), prj) == 1 || Chk_RunInput(prj) == 1)
        return ui.shown().empty() ? std::string("?") : ui.shown().back().text;
    return {};
}

/// The 1-based line of the calculation file of `prj` that carries `field`.
int LineOf(Project prj, const std::string& field)
{
    // The outer list has one entry per line of the file and the inner one the names of the fields
    // on that line, so the index found plus 1 is the line number. The first line carrying the name
    // wins. The project is taken by value, which leaves the caller's untouched.
    const auto fields = Build_ProjectFileFields(prj, kDataVersion);
    for (std::size_t n = 0; n < fields.size(); ++n)
        if (std::find(fields[n].begin(), fields[n].end(), field) != fields[n].end()) return static_cast<int>(n) + 1;
    // A mistyped field name must fail by itself: the 0 returned below is also what NamedLine gives
    // for a message without a line number, and the two would otherwise compare equal. ADD_FAILURE
    // records the failure and lets the function return.
    ADD_FAILURE() << "no line carries " << field;
    return 0;
}

/// The line number a refusal names ("<n>行目"), or 0.
int NamedLine(const std::string& message)
{
    std::smatch m;
    // The first number directly followed by 行目 is taken, so "12行目" gives 12. Wording such as "第 1
    // 行の" or "2 列目" in the same message does not match, which keeps a table row or a pile column
    // from being read as the file's line.
    return std::regex_search(message, m, std::regex("([0-9]+)行目")) ? std::stoi(m[1]) : 0;
}

// Shared by the INSTANTIATE_TEST_SUITE_P tables of DoorCase rows below; a new rule needs just a
// row in one of them.
class RunRuleDoorsTest : public testing::TestWithParam<DoorCase> {
protected:
    // Runs before each case's body, so the catalogues are in place before the sample is built and
    // checked.
    void SetUp() override { LoadInstalledCatalogues(); }
};

// Both doors get the same broken project: first the checks in this process, then the file written
// from it, read by the two programs one after the other in one temporary folder. The programs get
// the file directly, so their own refusal is tested, not the run check's.
TEST_P(RunRuleDoorsTest, RefusedByTheRunCheckAndEveryChildProgram)
{
    const DoorCase& c = GetParam();
    Project sound = c.sample();
    // If the untouched sample were already refused, the later refusal would prove nothing about
    // the changed field, so the case stops here.
    ASSERT_EQ(RunCheckRefusal(sound), "") << "the sample itself runs";
    Project broken = sound;
    c.breakRule(broken);

    // The checks stop at the first refusal, so breakRule must not trip another rule that is
    // checked earlier; the words looked for below would then be missing.
    const std::string runCheck = RunCheckRefusal(broken);
    EXPECT_NE(runCheck.find(c.runWords), std::string::npos) << runCheck;

    testsupport::TempDir dir;
    // Each case has its own copy of the programs, so a file left by one case cannot be read by
    // another.
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    {
        // The writer gets a copy, so that broken, from which the frame's first pile and the
        // expected line are worked out below, stays as breakRule left it. The block also ends the
        // scripted UI before the programs start.
        Project written = broken;
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        // The writer has to accept the broken project, since refusing it is the readers' task.
        // Without a file the exit codes below would say nothing about the rule, hence ASSERT.
        ASSERT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, written));
    }
    // The job files Wessary reads beside the calculation file.
    testsupport::WriteBytes(folder / "CAL_DATA", "doors\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    std::string field = c.field;
    // The examined frame differs between samples, so a row may leave the pile open. If the first
    // pile were (1, 2), "{frame}.NValue(1)" would become "KuiTable(1)(2).NValue(1)"; the 7 is the
    // length of "{frame}". A name without the placeholder passes unchanged.
    if (const std::size_t at = field.find("{frame}"); at != std::string::npos) {
        // The cells are taken from the broken project because it is the one written to the file.
        // The pair is copied out of the returned list, so it stays valid after that list is gone.
        const auto [i, j] = FramePileCells(broken).front();
        field.replace(at, 7, "KuiTable(" + std::to_string(i) + ")(" + std::to_string(j) + ")");
    }
    const int line = LineOf(broken, field) + c.linesBelow;
    // Both programs run even if the first gives a wrong answer, because the checks on their output
    // are EXPECTs; the trace tells which one failed.
    for (const char* program : {"Mirelka.exe", "Wessary.exe"}) {
        SCOPED_TRACE(program);
        const ProcessResult r = RunProgram(folder, program);
        // Without a started process the exit code and stderr have no meaning, so the case ends
        // here.
        ASSERT_TRUE(r.started);
        // Exactly 1 is asked for, not just any failure: a program that ended with another code
        // would not have refused the file in the agreed way.
        EXPECT_EQ(r.exitCode, 1) << r.stderrText;
        EXPECT_NE(r.stderrText.find(kCalFile), std::string::npos) << r.stderrText;
        // The line number ties the refusal to the broken field. A message about a different field
        // could still contain the file's name, but would point at another line.
        EXPECT_EQ(NamedLine(r.stderrText), line) << r.stderrText;
        EXPECT_NE(r.stderrText.find(run_rules::Words(c.screen)), std::string::npos) << r.stderrText;
    }
}

// Piles are numbered from 1 in both directions; row 0 of the table holds the corrosion ranges of
// each column instead. This is the first pile of the whole pier, which need not belong to the
// examined frame; rules about the frame's soil use FirstSoil.
KuiRecord& FirstPile(Project& prj) { return prj.KuiTable[1][1]; }

/// The soil of the examined frame's first pile: only the frame's layers reach the analysis.
KuiDosoRecord& FirstSoil(Project& prj)
{
    // The binding copies the two indices, so they outlive the temporary list. The reference
    // returned points into prj and is good only while the table is not resized. A frame without
    // piles would make front() invalid.
    const auto [i, j] = FramePileCells(prj).front();
    return prj.KuiTable[i][j].KuiDoso;
}

// Layer 1 has neither N nor cohesion, yet a Kh is typed for it. All four settings are needed: with
// ground values left in place the typed Kh would be an ordinary input. The refusal is expected at
// NValue, the missing ground, while the run check's message quotes the unused 25000.0.
void NoGroundWithKh(Project& prj)
{
    KuiDosoRecord& soil = FirstSoil(prj);
    soil.NValue[1] = 0;
    soil.Cohesion[1] = 0;
    // The record stores the method as the file's code number, so the enum value is converted
    // rather than assigned.
    soil.KhMethod[1] = cal_codes::FileCode(cal_codes::KhMethod::Given);
    soil.Kh[1] = 25000;
}

// Each row breaks one rule, and googletest numbers the rows by position, so inserting one shifts
// the names of those after it. The named field is not always the one changed: an RC pavement as
// thick as the deck leaves a slab of 0 and is expected at Jobuko.SlabThick. Values sit close to a
// limit where the limit is the point, such as 30.1 degrees or 0.001 m above the deck.
INSTANTIATE_TEST_SUITE_P(
    Rules, RunRuleDoorsTest,
    testing::Values(DoorCase{"deck length left empty",
                             SampleRcProject,
                             [](Project& p) { p.DeckLength = 0; },
                             "DeckLength",
                             run_rules::kDeckLength,
                             "上部工の寸法が入力されていません"},
                    DoorCase{"deck width left empty",
                             SamplePcProject,
                             [](Project& p) { p.DeckWidth = 0; },
                             "DeckWidth",
                             run_rules::kDeckWidth,
                             "上部工の寸法が入力されていません"},
                    DoorCase{"deck bottom at its top",
                             SampleRcProject,
                             [](Project& p) { p.DeckBottomLevel = p.DeckTopLevel; },
                             "DeckBottomLevel",
                             run_rules::kDeckBottomLevel,
                             "上部工下端高の入力が正しくありません"},
                    DoorCase{"front design depth above the deck",
                             SampleRcProject,
                             [](Project& p) { p.DesignDepth[0] = p.DeckBottomLevel + 0.5; },
                             "DesignDepth(0)",
                             run_rules::kDesignDepth[0],
                             "「設計水深 前面」"},
                    DoorCase{"back design depth above the deck",
                             SamplePcProject,
                             [](Project& p) { p.DesignDepth[1] = p.DeckBottomLevel + 0.001; },
                             "DesignDepth(1)",
                             run_rules::kDesignDepth[1],
                             "「設計水深 背面」"},
                    DoorCase{"first corrosion range by value above the deck",
                             SamplePcProject,
                             [](Project& p) {
                                 // The corrosion ranges belong to the pile column, so they are
                                 // reached through row 0 with the column as second index, and the
                                 // refusal names column 2 rather than a single pile.
                                 KuiFskRecord& fsk = p.KuiTable[0][2].KuiFsk;
                                 // Mode 0 makes the range start at the typed level. It is set
                                 // first because under another mode the level 0.25 m above the
                                 // deck bottom would not be what places the range.
                                 fsk.FskLimitMode[1] = 0;
                                 fsk.FskUpper[1] = p.DeckBottomLevel + 0.25;
                             },
                             "KuiTable(0)(2).FskUpper(1)",
                             run_rules::kCorrosionUpper,
                             "杭 2 列目の第 1 行の「範囲上限 (m)」"},
                    DoorCase{"a soil layer's top above the deck",
                             SampleRcProject,
                             [](Project& p) { p.KuiTable[2][1].KuiDoso.DosoTop[1] = p.DeckBottomLevel + 1; },
                             "KuiTable(2)(1).DosoTop(1)",
                             run_rules::kLayerTop,
                             "「層上限の標高」"},
                    DoorCase{"the kh increment left empty",
                             SampleRcProject,
                             [](Project& p) { p.KhParam[2] = 0; },
                             "KhParam(2)",
                             run_rules::kKhIncrement,
                             "設計震度が入力されていません"},
                    DoorCase{"ductility left empty",
                             SamplePcProject,
                             [](Project& p) { p.AllowDuctility = 0; },
                             "AllowDuctility",
                             run_rules::kAllowDuctility,
                             "許容塑性率が入力されていません"},
                    DoorCase{"a tolerance left empty",
                             SampleRcProject,
                             [](Project& p) { p.ConvTol[1] = 0; },
                             "ConvTol(1)",
                             run_rules::kConvergence,
                             "収束計算条件が入力されていません"},
                    DoorCase{"iteration limit left empty",
                             SampleRcProject,
                             [](Project& p) { p.IterLimit = 0; },
                             "IterLimit",
                             run_rules::kConvergence,
                             "収束計算条件が入力されていません"},
                    DoorCase{"division pitch left empty",
                             SamplePcProject,
                             [](Project& p) { p.DivPitch = 0; },
                             "DivPitch",
                             run_rules::kConvergence,
                             "収束計算条件が入力されていません"},
                    DoorCase{"Mp factor left empty",
                             SampleRcProject,
                             [](Project& p) { p.MpFactor = 0; },
                             "MpFactor",
                             run_rules::kMpFactor,
                             "全塑性モーメントの補正係数が入力されていません"},
                    DoorCase{"a pile without length",
                             SampleRcProject,
                             [](Project& p) { FirstPile(p).KuiDim.Length = 0; },
                             "KuiTable(1)(1).Length",
                             run_rules::kPileLength,
                             "「杭全長」が入力されていません"},
                    DoorCase{"a pile without diameter",
                             SamplePcProject,
                             [](Project& p) { p.KuiTable[2][3].KuiDim.Diameter = 0; },
                             "KuiTable(2)(3).Diameter",
                             run_rules::kPileDiameter,
                             "「杭径」が入力されていません"},
                    DoorCase{"a pile without wall",
                             SampleRcProject,
                             [](Project& p) { FirstPile(p).KuiDim.Thick[0] = 0; },
                             "KuiTable(1)(1).Thick(0)",
                             run_rules::kPileThick[0],
                             "「肉厚」が入力されていません"},
                    DoorCase{"a jointed pile without its lower wall",
                             SampleRcProject,
                             [](Project& p) {
                                 // The lower wall is asked for only when the pile has a joint, so
                                 // the joint is set here instead of being left to the sample. The
                                 // upper wall keeps its value, which leaves Thick(1) as the one
                                 // field to name.
                                 FirstPile(p).KuiDim.SectChangePos = 10;
                                 FirstPile(p).KuiDim.Thick[1] = 0;
                             },
                             "KuiTable(1)(1).Thick(1)",
                             run_rules::kPileThick[1],
                             "「接合より下の肉厚」が入力されていません"},
                    DoorCase{"a batter just past +30 degrees",
                             SampleRcProject,
                             [](Project& p) { FirstPile(p).KuiDim.TiltAngle = 30.1; },
                             "KuiTable(1)(1).TiltAngle",
                             run_rules::kPileBatter,
                             "「傾斜角」30.100 度は扱えません"},
                    DoorCase{"a batter past -30 degrees",
                             SamplePcProject,
                             [](Project& p) { p.KuiTable[2][2].KuiDim.TiltAngle = -45; },
                             "KuiTable(2)(2).TiltAngle",
                             run_rules::kPileBatter,
                             "「傾斜角」-45.000 度は扱えません"},
                    DoorCase{"a pile without tip values",
                             SampleRcProject,
                             [](Project& p) { FirstPile(p).KuiDriving = {}; },
                             "KuiTable(1)(1).PlugRatio",
                             ScreenField{run_rules::kDrivingScreen, "「N1」「N2」「α」"},
                             "杭打設画面: 次の杭の「N1」「N2」「α」が入力されていません"},
                    DoorCase{"an RC pavement as thick as the deck",
                             SampleRcProject,
                             [](Project& p) { p.Jobuko.PaveThick = p.DeckTopLevel - p.DeckBottomLevel; },
                             "Jobuko.SlabThick",
                             run_rules::kPavement,
                             "床版の厚さが残りません"},
                    DoorCase{"a layer of N 0 and no cohesion with a typed Kh",
                             SampleRcProject,
                             NoGroundWithKh,
                             "{frame}.NValue(1)",
                             run_rules::kLayerGround,
                             "入力した「地盤反力係数 Kh」25000.0 が解析に使われません"},
                    DoorCase{"a layer without unit weight",
                             SamplePcProject,
                             [](Project& p) { FirstSoil(p).UnitWeight[2] = 0; },
                             "{frame}.UnitWeight(2)",
                             run_rules::kLayerUnitWeight,
                             "「単位体積重量(kN/m3)」が入力されていません"},
                    DoorCase{"Kh given without a Kh",
                             SampleRcProject,
                             [](Project& p) {
                                 // The layer's ground values stay as in the sample, so the refusal
                                 // falls on the empty Kh and not on the rule about a layer without
                                 // ground.
                                 FirstSoil(p).KhMethod[1] = cal_codes::FileCode(cal_codes::KhMethod::Given);
                                 FirstSoil(p).Kh[1] = 0;
                             },
                             "{frame}.Kh(1)",
                             run_rules::kLayerKh,
                             "「地盤反力係数 Kh」が入力されていません"},
                    DoorCase{"E0 method without an E0",
                             SamplePcProject,
                             [](Project& p) {
                                 // As with a given Kh, the method decides which field must be
                                 // filled: under this one an empty E0 is refused.
                                 FirstSoil(p).KhMethod[1] = cal_codes::FileCode(cal_codes::KhMethod::RoadBridgeE0);
                                 FirstSoil(p).E0[1] = 0;
                             },
                             "{frame}.E0(1)",
                             run_rules::kLayerE0,
                             "「変形係数 E0」が入力されていません"}));

// Codes, the examined case and frame, the deck's pile rows and its cap
// beams' M-φ: refused by the field the screens show, not by the code's number.

/// The case the sample examines, numbered within its study direction.
int ExaminedCase(const Project& prj) { return prj.GaibuCaseNo % 6; }

// The examined case is coded across both directions, six codes each, and the remainder by 6 gives
// the case: 0 and 6 both mean 常時, since 6 % 6 = 0. The flags are indexed by that remainder, and
// only a flag of 1 offers the case, so 2 is refused like 0. When a flag is at fault the expected
// field is still GaibuCaseNo, the choice the user sees.
INSTANTIATE_TEST_SUITE_P(
    Codes, RunRuleDoorsTest,
    testing::Values(DoorCase{"a Kh method of 0 in the examined frame",
                             SampleRcProject,
                             [](Project& p) { FirstSoil(p).KhMethod[1] = 0; },
                             "{frame}.KhMethod(1)",
                             run_rules::kLayerKhMethod,
                             "層の「Kh値の計算方法」が入力されていません"},
                    DoorCase{"a Kh method past the list on a pile outside the examined frame",
                             SamplePcProject,
                             [](Project& p) { p.KuiTable[3][3].KuiDoso.KhMethod[1] = 7; },
                             "KuiTable(3)(3).KhMethod(1)",
                             run_rules::kLayerKhMethod,
                             "法線平行方向 3 列目・法線直角方向 3 列目の杭の第 1 層の「Kh値の計算方法」"},
                    DoorCase{"常時 examined, which the screen does not offer",
                             SampleRcProject,
                             [](Project& p) { p.GaibuCaseNo = 0; },
                             "GaibuCaseNo",
                             run_rules::kExaminedCase,
                             "検討ケース「常時」は、このデータで検討するケースにありません"},
                    DoorCase{"常時 of the parallel direction (code 6)",
                             SamplePcProject,
                             [](Project& p) { p.GaibuCaseNo = 6; },
                             "GaibuCaseNo",
                             run_rules::kExaminedCase,
                             "検討ケース「常時」は、このデータで検討するケースにありません"},
                    DoorCase{"the examined case's flag 2, not 1",
                             SamplePcProject,
                             [](Project& p) { p.CaseFlag[ExaminedCase(p)] = 2; },
                             "GaibuCaseNo",
                             run_rules::kExaminedCase,
                             "検討ケース「クレーン設置時＋地震時」は、このデータで検討するケースにありません"},
                    DoorCase{"both seismic flags 0: the file loads no case",
                             SampleRcProject,
                             [](Project& p) { p.CaseFlag[1] = p.CaseFlag[3] = 0; },
                             "GaibuCaseNo",
                             run_rules::kExaminedCase,
                             "検討ケース「地震時」は、このデータで検討するケースにありません"}));

// ExamPosParaNo counts from 0 while the entries start at 1, hence the + 1. The expected name is
// written out as ExamPosPara(1), so this row relies on the sample examining its first frame along
// the face line. Pairs of rows are studied only across the face line, so the flag alone is enough
// for a refusal.
INSTANTIATE_TEST_SUITE_P(GroupedRows, RunRuleDoorsTest,
                         testing::Values(DoorCase{
                             "rows standing together along the face line, by the group flag",
                             SamplePcProject,
                             [](Project& p) { p.ExamPosPara.at(p.ExamPosParaNo + 1).GroupFlag = 1; },
                             "ExamPosPara(1).GroupFlag",
                             run_rules::kExaminedFrame,
                             "組杭の法線検討方向の検討はできません"}));

// KuiCount[0] counts the piles along the face line and KuiCount[1] those across it; the file calls
// them KuiCountPara and KuiCountPerp. Only the count is changed, and the pile table in memory
// keeps its size.
INSTANTIATE_TEST_SUITE_P(PileRows, RunRuleDoorsTest,
                         testing::Values(DoorCase{"a PC deck on one pile row along the face line",
                                                  SamplePcProject,
                                                  [](Project& p) { p.KuiCount[0] = 1; },
                                                  "KuiCountPara",
                                                  run_rules::kPileRowCount,
                                                  "「法線平行方向の杭の本数」が 1 本です"},
                                         DoorCase{"a PC deck on one pile row across the face line",
                                                  SamplePcProject,
                                                  [](Project& p) { p.KuiCount[1] = 1; },
                                                  "KuiCountPerp",
                                                  run_rules::kPileRowCount,
                                                  "「法線直角方向の杭の本数」が 1 本です"}));

// The width list is held apart from the beam rows, so the children point at the list's count in
// the file while the run check names the beam, row 2, and its width of 1.500 m. The cases after
// this one show when the same width is accepted.
INSTANTIATE_TEST_SUITE_P(CapBeamMphi, RunRuleDoorsTest,
                         testing::Values(DoorCase{"a cap beam whose width the deck screen's list lacks",
                                                  SamplePcProject,
                                                  [](Project& p) { p.Jobuko.BeamRows[2].Width = 1.5; },
                                                  "Jobuko.BlockModel.VertWidthCount",
                                                  run_rules::kBeamWidthList,
                                                  "受梁 2 列目の幅 1.500 m"}));

/// A cap beam whose M-φ points the frame does not read is taken at both
/// doors: Mirelka builds the frame.
struct TakenCase {
    const char* why;
    // Applied to a fresh PC sample. Two of the three changes use the width 1.5 that is refused
    // above and add the condition under which it no longer matters.
    std::function<void(Project&)> change;
};
// Prints the reason of a failed case, as for DoorCase.
std::ostream& operator<<(std::ostream& out, const TakenCase& c) { return out << c.why; }

// A fixture of its own because its cases expect success and carry no field or message to look for.
class CapBeamMphiTakenTest : public testing::TestWithParam<TakenCase> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
};

// The counterpart of the refusals: it guards against a rule that is too strict. Only Mirelka is
// run, so the job files that Wessary reads are not written.
TEST_P(CapBeamMphiTakenTest, RunsThroughBothDoors)
{
    Project prj = SamplePcProject();
    GetParam().change(prj);
    EXPECT_EQ(RunCheckRefusal(prj), "");
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    {
        // No answer is queued, so a message box while writing fails the test. The project can be
        // handed to the writer without a copy because nothing reads it afterwards.
        ScriptedUserIO ui;
        ScopedUi scoped(ui);
        ASSERT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, prj));
    }
    const ProcessResult r = RunProgram(folder, "Mirelka.exe");
    ASSERT_TRUE(r.started);
    // Exit 0 shows that the program got through the file without refusing it; stderr is printed to
    // show the reason if it did.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
}

// The first row stays on the list with 1.2. The other two take the refused 1.5 and remove the need
// for the points, once by the beam's attribute and once by the direction of the frame.
INSTANTIATE_TEST_SUITE_P(CapBeamMphi, CapBeamMphiTakenTest,
                         testing::Values(TakenCase{"a width the list holds",
                                                   [](Project& p) { p.Jobuko.BeamRows[2].Width = 1.2; }},
                                         TakenCase{"a linear vertical part reads no points",
                                                   [](Project& p) {
                                                       // With the attribute at 0 the vertical part is
                                                       // linear, so no M-φ points are looked up and the
                                                       // width missing from the list does no harm.
                                                       p.Jobuko.BeamRows[2].Width = 1.5;
                                                       p.Jobuko.BlockModel.BeamAttr[1] = 0;
                                                   }},
                                         TakenCase{"a frame along the cap beams has no vertical part", [](Project& p) {
                                                       // The frame now runs along the cap beams and has no
                                                       // vertical part to give a width to, so the unlisted
                                                       // width is not looked up.
                                                       p.Jobuko.BeamRows[2].Width = 1.5;
                                                       p.CalDirection = StudyDirection::Perp;
                                                   }}));

// ---- The rules on the pile axis: the head, the underside, the rigid zone,
// the corrosion ranges and the cap beam, placed by one computation.

/// The PC sample with its piles' lengths typed from the deck's underside,
/// raised 0.3 m above the head node in the cap beam (at 2.7 m).
void UndersideAboveTheHead(Project& prj)
{
    // Mode 1 measures the typed pile lengths from the deck's underside instead of from the head.
    // The two differ here by 3.0 - 2.7 = 0.3 m, and that much of each typed length lies above the
    // head node.
    prj.KuiLengthMode = 1;
    prj.DeckBottomLevel = 3.0;
    // The rigid zones are cleared so that a very short pile is refused for its length and not for
    // a rigid zone reaching its tip. The loops start at 1 because piles do.
    for (std::size_t i = 1; i < prj.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < prj.KuiTable[i].size(); ++j) prj.KuiTable[i][j].KuiDim.EmbedLength = 0;
}

/// Column j's ranges: one from the deck's underside (unprotected, 1 mm a
/// year, 50 mm over the life: past any wall), then the sample's splash
/// range from the flat deck bottom, then the range to the ground. Across
/// the apron's fall the underside at the pile lies above the flat bottom,
/// so the first range reaches the pile by that fall alone.
void UndersideRangeOverTheApronFall(Project& prj, int j)
{
    KuiFskRecord& fsk = prj.KuiTable[0][j].KuiFsk;
    // The copy must be taken before the first write: fsk refers to the record itself, so range 2
    // would otherwise receive the new rate of 1.0 instead of the splash range's, and range 3 would
    // then copy range 2.
    const KuiFskRecord splash = fsk;
    fsk.FskCount = 3;
    fsk.FskUpper[1] = 0;
    // Unprotected, 1.0 mm a year over 50 years gives the 50.00 mm that the expected message
    // quotes.
    fsk.FskRate[1] = 1.0;
    fsk.FskProtect[1] = 0;
    // Mode 2 ties the start of the range to the deck's underside, so the 0 written as its level
    // above does not place it.
    fsk.FskLimitMode[1] = 2;
    // Range 2 starts at the flat deck bottom as a typed level, which also ends range 1. Range 1
    // therefore covers only the height between that level and the underside at the pile; without
    // the apron's fall it would have no height and eat no wall.
    fsk.FskUpper[2] = prj.DeckBottomLevel;
    fsk.FskRate[2] = splash.FskRate[1];
    fsk.FskProtect[2] = splash.FskProtect[1];
    fsk.FskLimitMode[2] = 0;
    fsk.FskUpper[3] = splash.FskUpper[2];
    fsk.FskRate[3] = splash.FskRate[2];
    fsk.FskProtect[3] = splash.FskProtect[2];
    // The last range keeps the mode it had as range 2 of the sample, so it still starts where the
    // sample puts it and just moves down one slot.
    fsk.FskLimitMode[3] = splash.FskLimitMode[2];
}

/// Pile (1, 1)'s walls thicker than its radius (a file the pile screen would
/// not take), and column 1's splash range eating 500 mm of the 900 mm pile.
void CorrosionPastTheAxis(Project& prj)
{
    KuiDimRecord& dim = prj.KuiTable[1][1].KuiDim;
    // For the 900 mm pile the wall becomes 540 mm, more than the 450 mm radius, so no hollow is
    // left inside.
    dim.Thick = {0.6 * dim.Diameter, 0.6 * dim.Diameter};
    KuiFskRecord& fsk = prj.KuiTable[0][1].KuiFsk;
    // With protection off the rate counts for the whole service life: 500 / 50 = 10 mm a year, 500
    // mm in all. That is past the axis at 450 mm but short of the 540 mm wall, so a comparison
    // with the wall alone would let it through; the refusal has to come from the wall against the
    // radius.
    fsk.FskProtect[1] = 0;
    fsk.FskRate[1] = 500.0 / prj.ServiceLife;
}

// These rows depend on positions along the pile's axis, so several sit 5 mm from contact and are
// still expected to be refused. A rule on a sum is reported at the first of its fields: the last
// row lengthens BeamDim[3] by 0.5 m, and the children are expected to name the line of BeamDim(1).
INSTANTIATE_TEST_SUITE_P(AxisRules, RunRuleDoorsTest,
                         testing::Values(DoorCase{"no pile of the examined frame with a soil layer",
                                                  SampleRcProject,
                                                  [](Project& p) {
                                                      // The whole frame has to be cleared, because the
                                                      // rule refuses a frame with no pile in the ground,
                                                      // not a single pile without soil. With no layer to
                                                      // point at, the expected field is DosoCount.
                                                      for (const auto& [i, j] : FramePileCells(p))
                                                          p.KuiTable[i][j].KuiDoso.DosoCount = 0;
                                                  },
                                                  "{frame}.DosoCount",
                                                  run_rules::kLayerTop,
                                                  run_rules::kFrameOutOfGroundWords},
                                         DoorCase{"every pile of the examined frame 3 m long, its tip above the ground",
                                                  SampleRcProject,
                                                  [](Project& p) {
                                                      // No joint: one at 12 m would lie below the tip.
                                                      for (const auto& [i, j] : FramePileCells(p)) {
                                                          // The layers stay in place here, so the refusal
                                                          // points at the top of the first layer, which the 3
                                                          // m piles do not reach, while the words are the same
                                                          // as for a frame without soil.
                                                          p.KuiTable[i][j].KuiDim.Length = 3.0;
                                                          p.KuiTable[i][j].KuiDim.SectChangePos = 0.0;
                                                      }
                                                  },
                                                  "{frame}.DosoTop(1)",
                                                  run_rules::kLayerTop,
                                                  run_rules::kFrameOutOfGroundWords},
                                         DoorCase{"a length from an underside above the head ending above it",
                                                  SamplePcProject,
                                                  [](Project& p) {
                                                      // The underside lies 0.3 m above the head, so a
                                                      // length of 0.305 m exceeds that rise by only 5 mm
                                                      // and is refused. Only pile (1, 1) is shortened,
                                                      // which fixes the line to be named.
                                                      UndersideAboveTheHead(p);
                                                      p.KuiTable[1][1].KuiDim.Length = 0.305;
                                                  },
                                                  "KuiTable(1)(1).Length",
                                                  run_rules::kPileLength,
                                                  "「杭全長」0.305 m が"},
                                         DoorCase{"the rigid zone reaching the tip",
                                                  SampleRcProject,
                                                  [](Project& p) {
                                                      KuiDimRecord& dim = p.KuiTable[3][4].KuiDim;
                                                      // The zone stops 5 mm short of the full length, and
                                                      // this already counts as reaching the tip.
                                                      dim.EmbedLength = dim.Length - 0.005;
                                                  },
                                                  "KuiTable(3)(4).EmbedLength",
                                                  run_rules::kEmbedLength,
                                                  "（杭頭の剛域）が杭先端まで達しています"},
                                         DoorCase{"the rigid zone ending 5 mm above the ground",
                                                  SamplePcProject,
                                                  [](Project& p) {
                                                      // HeadToLevel gives the distance from the pile's
                                                      // head to the layer's top along the axis, so the
                                                      // batter is taken into account. Taking off 5 mm and
                                                      // rounding to whole millimetres turns 7.4326 into
                                                      // 7.428; rounding shifts the gap by at most half a
                                                      // millimetre, so the zone still ends above the
                                                      // ground.
                                                      const double top = p.KuiTable[2][2].KuiDoso.DosoTop[1];
                                                      p.KuiTable[2][2].KuiDim.EmbedLength =
                                                          std::round((AxisOf(p, 2, 2).HeadToLevel(top) - 0.005) *
                                                                     1000) /
                                                          1000;
                                                  },
                                                  "KuiTable(2)(2).EmbedLength",
                                                  run_rules::kEmbedLength,
                                                  "（杭頭の剛域）が地盤に達しています"},
                                         DoorCase{"corrosion through the wall",
                                                  SamplePcProject,
                                                  [](Project& p) {
                                                      KuiFskRecord& fsk = p.KuiTable[0][2].KuiFsk;
                                                      // Protection would shorten the years that count:
                                                      // with 30 of 50 years protected at 0.9, a rate of
                                                      // 2.0 would eat 2.0 × 23 = 46 mm. Switched off, it
                                                      // is 2.0 × 50, the 100.00 mm in the expected
                                                      // message.
                                                      fsk.FskProtect[1] = 0;
                                                      fsk.FskRate[1] = 2.0;
                                                  },
                                                  "KuiTable(0)(2).FskRate(1)",
                                                  run_rules::kCorrosionRate,
                                                  "杭 2 列目の第 1 行の腐食代（耐用年数 50 年）100.00 mm"},
                                         DoorCase{"a wall thicker than the radius: the children refuse the wall first",
                                                  SampleRcProject,
                                                  CorrosionPastTheAxis,
                                                  "KuiTable(1)(1).Thick(0)",
                                                  run_rules::kPileThick[0],
                                                  "の「杭径」の半分 450.00 mm 以上です"},
                                         DoorCase{"a range from the underside reaching the pile by the apron's fall",
                                                  SampleRcProject,
                                                  [](Project& p) { UndersideRangeOverTheApronFall(p, 2); },
                                                  "KuiTable(0)(2).FskRate(1)",
                                                  run_rules::kCorrosionRate,
                                                  "杭 2 列目の第 1 行の腐食代（耐用年数 50 年）50.00 mm"},
                                         DoorCase{"a cap beam longer than the deck it spans",
                                                  SamplePcAlongBeamsProject,
                                                  [](Project& p) { p.Jobuko.BeamDim[3] += 0.5; },
                                                  "Jobuko.BeamDim(1)",
                                                  run_rules::kCapBeamParts,
                                                  "「受梁－桁長諸元」による受梁の長さ"}));

}  // namespace run_rules_doors_test
