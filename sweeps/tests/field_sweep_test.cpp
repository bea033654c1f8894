// The one-field sweep (scripts/sweep_fields): over a family pier, each field
// the project writer writes is changed alone and the chain run as a user's
// run and print run it, and the field sorted into changed, refused in the
// screens' words, or unused for a listed reason. The sorting's table test
// runs in the suite; the sweep runs under QSB_FIELD_SWEEP_SEEDS.
#include "sweeps/tests/field_sweep.h"

#include "common/exchange_files.h"
#include "engine/tests/sample_folder.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/pier_family.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "main/results/results_window.h"
#include "main/shell/refusal_words.h"

#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "platform/ui/tests/gui_test_support.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace field_sweep {
namespace {

namespace fs = std::filesystem;

// ---- the sorting, on small cases ---------------------------------------------------

struct ClassifyCase {
    std::vector<Trial> trials;
    std::optional<std::string> reason;
    FieldClass want;
    const char* why;
};

class ClassifyTest : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, SortsTheFieldByItsTrials)
{
    const ClassifyCase& c = GetParam();
    EXPECT_EQ(Classify(c.trials, c.reason).what, c.want) << c.why;
}

using O = TrialOutcome;
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyTest,
    testing::Values(
        ClassifyCase{{{"1", O::Same, ""}, {"3", O::Changed, "WIN_GZT2.CAL"}},
                     "a crane field",
                     FieldClass::Changed,
                     "one value that changes an output is enough, whatever the list says"},
        ClassifyCase{{{"0", O::Refused, "杭寸法画面: ..."}}, {}, FieldClass::Refused, "refused in the screens' words"},
        ClassifyCase{{{"0", O::RefusedOtherwise, "WIN_GZT2.CAL 12行目"}, {"2", O::Same, ""}},
                     "listed",
                     FieldClass::Fault,
                     "a refusal that names the exchange files is a fault, listed or not"},
        ClassifyCase{{{"1", O::Same, ""}, {"0.5", O::Same, ""}},
                     "a crane field on a pier without a crane",
                     FieldClass::Unused,
                     "unused with its reason"},
        ClassifyCase{{{"1", O::Same, ""}, {"0.5", O::Same, ""}}, {}, FieldClass::Fault, "ignored without a word"},
        ClassifyCase{{{"2", O::Unreadable, ""}, {"4", O::Unreadable, ""}},
                     {},
                     FieldClass::Unused,
                     "a count the grid's rows set: the file does not read with another"},
        ClassifyCase{{{"2", O::NotKept, ""}, {"4", O::Same, ""}},
                     {},
                     FieldClass::Fault,
                     "a value kept once and ignored: not a derived field"},
        ClassifyCase{{}, "listed", FieldClass::Fault, "nothing tried is no verdict"},
        ClassifyCase{
            {{"8.40", O::Same, ""}, {"5.60", O::Same, ""}, {"70.00", O::Changed, "report: QSB_GYK08.PFM", true}},
            "listed",
            FieldClass::Changed,
            "a value a decade away that crosses a rule's threshold changes an output"},
        ClassifyCase{{{"8.40", O::Same, ""}, {"5.60", O::Same, ""}, {"70.00", O::Refused, "受梁: ...", true}},
                     "a crane field on a pier without a crane",
                     FieldClass::Unused,
                     "a value a decade away may lie beyond the box's range: its refusal sorts nothing"},
        ClassifyCase{{{"8.40", O::Same, ""}, {"0.70", O::RefusedOtherwise, "Tornquil.exe: ...", true}},
                     {},
                     FieldClass::Fault,
                     "nor does a program's refusal of one hide an ignored value"},
        ClassifyCase{{{"70.00", O::Same, "", true}}, "listed", FieldClass::Fault, "wide values alone are no verdict"}));

TEST(FieldSweepValues, TrialValuesStayInTheBoxsRange)
{
    const struct {
        const char* text;
        std::vector<std::string> want;
        const char* why;
    } cases[] = {
        {"1", {"0", "2"}, "a code: one down, then one up"},
        {"0", {"1"}, "a code at 0 goes up only"},
        {"12.500", {"15.000", "10.000"}, "a decimal a fifth up and down, in its decimals"},
        {"0.00", {"1.00", "0.50"}, "a zero"},
        {"-3.500", {"-4.200", "-2.800"}, "a level stays below zero"},
        {"0.01", {"0.02", "0.00"}, "one unit of the last digit where a fifth rounds back"},
        {"abc", {}, "a text is no number"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrialValues(c.text), c.want) << c.why;
}

TEST(FieldSweepValues, WideTrialValuesReachADecadeAway)
{
    const struct {
        const char* text;
        std::vector<std::string> want;
        const char* why;
    } cases[] = {
        {"7.40", {"74.00", "0.74"}, "a span below 10 m reaches past it, in its decimals"},
        {"12.500", {"125.000", "1.250"}, "one above it reaches below"},
        {"-3.500", {"-35.000", "-0.350"}, "a level stays below zero"},
        {"0.00", {"10.00", "0.10"}, "a zero"},
        {"0.0", {"10.0", "0.1"}, "a zero of one decimal"},
        {"0.04", {"0.40"}, "a tenth that prints as zero is left out"},
        {"1", {}, "a code or a count: one up and down walks it"},
        {"abc", {}, "a text is no number"},
    };
    for (const auto& c : cases) EXPECT_EQ(WideTrialValues(c.text), c.want) << c.why;
}

TEST(FieldSweepValues, WithValueKeepsTheColumns)
{
    const std::string line = "      1.500          2     $杭長";
    EXPECT_EQ(WithValue(line, 0, "12.000"), std::optional<std::string>("     12.000          2     $杭長"));
    EXPECT_EQ(WithValue(line, 1, "3"), std::optional<std::string>("      1.500          3     $杭長"));
    EXPECT_EQ(WithValue(line, 2, "3"), std::nullopt) << "no third field";
    EXPECT_EQ(WithValue(line, 1, "12345678901"), std::nullopt) << "no blank left before it";
    EXPECT_EQ(FieldKind("KuiTable(2)(1).KhMethod(3)"), "KuiTable()().KhMethod()");
    EXPECT_EQ(FieldIndices("Gaibu.Loads(3).X(2)"), (std::vector<int>{3, 2}));
}

/// The reasons on a pier made for them: a field of a crane on a pier
/// without one, of a load case the study direction does not examine, of a
/// pile outside the frame examined.
TEST(FieldSweepReasons, ListedWhereTheConfigurationLeavesTheFieldOut)
{
    LoadInstalledCatalogues();
    const Project p = SampleRcProject();
    const std::vector<std::string> framePiles = FramePileWords(p);
    ASSERT_FALSE(framePiles.empty());
    int outside = 0;
    for (int i = 1; i <= p.KuiCountPara(); ++i)
        for (int j = 1; j <= p.KuiCountPerp(); ++j) {
            const std::string field = "KuiTable(" + std::to_string(i) + ")(" + std::to_string(j) + ").Length";
            const bool inFrame = std::find(framePiles.begin(), framePiles.end(), PileWords(i, j)) != framePiles.end();
            EXPECT_EQ(UnusedReason(field, p).has_value(), !inFrame) << field;
            outside += inFrame ? 0 : 1;
        }
    EXPECT_GT(outside, 0) << "the sample has piles outside its frame";
    Project adjusted = p;
    Adjust_GaibuCaseNo(adjusted);
    const int examined = adjusted.GaibuCaseNo;
    for (int c = 0; c < kLoadCaseCount; ++c) {
        const std::string field = "Gaibu.Loads(" + std::to_string(c) + ").V(1)";
        EXPECT_EQ(UnusedReason(field, p).has_value(), c != examined) << field;
    }
    const struct {
        std::string field;
        bool listed;
        const char* why;
    } kinds[] = {
        {"Gaibu.Traction", true, "the traction case is never pushed over"},
        {"Gaibu.CraneEqH(1)", true, "the crane settings have no control"},
        {"KhAlpha(0)", true, "a hidden frame"},
        {"DeckLength", false, "a typed dimension is no configuration's to leave out"},
        {"SeaLevel", true, "no screen shows it"},
        {"ConcreteFck", true, "the deck's M-phi points are typed"},
        {"KuiHeadCut", true, "a hidden frame of the pile-dimension screen"},
        {"BucklingMethod", true, "a hidden frame of the pile-dimension screen"},
        {"Jobuko.PaveThick", false, "the RC slab is the deck less its pavement"},
        {"Jobuko.SlabThick", false, "derived by the save, never listed"},
        {"Gaibu.Surcharge(" + std::to_string(examined) + ")", false, "the examined case's surcharge"},
    };
    for (const auto& k : kinds) EXPECT_EQ(UnusedReason(k.field, p).has_value(), k.listed) << k.field << ": " << k.why;

    // An inner-excavation pile of the frame: its construction method takes
    // the tip values of its own line of the driving screen only.
    int frameRow = 0, frameColumn = 0;
    for (int i = 1; i <= p.KuiCountPara() && frameRow == 0; ++i)
        for (int j = 1; j <= p.KuiCountPerp() && frameRow == 0; ++j)
            if (std::find(framePiles.begin(), framePiles.end(), PileWords(i, j)) != framePiles.end())
                frameRow = i, frameColumn = j;
    const std::string pile = "KuiTable(" + std::to_string(frameRow) + ")(" + std::to_string(frameColumn) + ").";
    const struct {
        int method;
        std::vector<std::string> taken;
        const char* why;
    } methods[] = {
        {0, {"EmbedRatio", "TipNBlow"}, "最終打撃方式"},
        {1, {"TipNMilkSand"}, "cement milk, a sand tip"},
        {2, {"TipNMilkGravel"}, "cement milk, a gravel tip"},
        {3, {}, "concrete in sand and gravel: a fixed qd"},
        {5, {"TipQu"}, "concrete in hard clay"},
    };
    Project inner = p;
    inner.DrivingMethod = 1;
    for (const auto& m : methods) {
        inner.NakaboriMethod = static_cast<int16_t>(m.method);
        for (const char* value : {"EmbedRatio", "TipNBlow", "TipNMilkSand", "TipNMilkGravel", "TipQu"}) {
            const bool taken = std::find(m.taken.begin(), m.taken.end(), value) != m.taken.end();
            EXPECT_EQ(UnusedReason(pile + value, inner).has_value(), !taken) << value << ": " << m.why;
        }
    }
}

/// A PC pier's frame along a cap beam holds the beam alone: the girders' and
/// the across-frame settings are listed there, and only there.
// Along the face line only the frame beside the slab carries it: the slab's
// fields of any other frame reach nothing; across it every frame does.
TEST(FieldSweepReasons, SlabListedAlongTheFaceLineBesideAnotherFrame)
{
    Project p = SampleRcProject();
    p.SlabWidth = 5.0;
    p.CalDirection = StudyDirection::Para;
    const int frames = p.ExamPosCount[1];
    ASSERT_GE(frames, 2) << "the sample examines several frames along the face line";
    for (int k = 0; k < frames; ++k) {
        p.ExamPosParaNo = static_cast<int16_t>(k);
        const bool carried = p.ExamPosPara.at(static_cast<std::size_t>(k) + 1).FirstRow == frames;
        for (const char* field : {"SlabWidth", "Jobuko.ApSlab(0)", "Jobuko.ApSlab(4)"})
            EXPECT_EQ(UnusedReason(field, p).has_value(), !carried) << field << " on frame " << k;
    }
    p.ExamPosParaNo = static_cast<int16_t>(frames - 1);
    EXPECT_FALSE(UnusedReason("SlabWidth", p).has_value()) << "the last frame stands beside the slab";
    p.CalDirection = StudyDirection::Perp;
    p.ExamPosParaNo = 0;
    EXPECT_FALSE(UnusedReason("SlabWidth", p).has_value()) << "across the face line every frame carries it";
}

// The batter direction reaches the frame through its own battered piles only.
TEST(FieldSweepReasons, BatterDirectionListedWhereNoPileOfTheFrameIsBattered)
{
    Project p = SampleRcProject();
    const std::vector<std::pair<int, int>> frame = FramePileCells(p);
    ASSERT_FALSE(frame.empty());
    std::pair<int, int> outside{0, 0};
    for (int i = 1; i <= p.KuiCountPara() && outside.first == 0; ++i)
        for (int j = 1; j <= p.KuiCountPerp() && outside.first == 0; ++j)
            if (std::find(frame.begin(), frame.end(), std::make_pair(i, j)) == frame.end()) outside = {i, j};
    ASSERT_NE(outside.first, 0) << "the sample has piles outside its frame";
    EXPECT_TRUE(UnusedReason("KuiTiltDir", p).has_value()) << "no pile battered";
    p.KuiTable[static_cast<std::size_t>(outside.first)][static_cast<std::size_t>(outside.second)].KuiDim.TiltAngle = 10;
    EXPECT_TRUE(UnusedReason("KuiTiltDir", p).has_value()) << "a battered pile outside the frame";
    p.KuiTable[static_cast<std::size_t>(frame[0].first)][static_cast<std::size_t>(frame[0].second)].KuiDim.TiltAngle =
        10;
    EXPECT_FALSE(UnusedReason("KuiTiltDir", p).has_value()) << "a battered pile of the frame";
}

TEST(FieldSweepReasons, GirderSettingsListedOnAFrameAlongACapBeam)
{
    LoadInstalledCatalogues();
    Project across = SamplePcProject();
    ASSERT_NE(across.BeamDir == 0, across.CalDirection == StudyDirection::Perp)
        << "the sample's frame crosses its cap beams";
    Project along = across;
    along.BeamDir = Code(along.CalDirection);
    for (const char* field : {"Jobuko.BeamSectMode",
                              "Jobuko.HoroJoint",
                              "Jobuko.HoroE",
                              "Jobuko.FillConcE",
                              "Jobuko.BlockModel.BeamAttr(0)",
                              "Jobuko.BlockModel.VertWidth(0)"}) {
        EXPECT_FALSE(UnusedReason(field, across).has_value()) << field;
        EXPECT_TRUE(UnusedReason(field, along).has_value()) << field;
    }
    EXPECT_FALSE(UnusedReason("Jobuko.BeamDim(5)", along).has_value()) << "the beam's own depth";

    // Block 1 of the nonlinear model serves a frame along a cap beam, block 2
    // one across the cap beams, each with its tables d and d + 3, in either
    // study direction.
    for (int16_t direction : {int16_t(0), int16_t(1)}) {
        Project a = along, c = across;
        a.CalDirection = c.CalDirection = direction == 0 ? StudyDirection::Perp : StudyDirection::Para;
        a.BeamDir = direction;
        c.BeamDir = static_cast<int16_t>(1 - direction);
        const struct {
            const Project& p;
            int own, other;
        } frames[] = {{a, 1, 2}, {c, 2, 1}};
        for (const auto& f : frames) {
            const std::string own = std::to_string(f.own), other = std::to_string(f.other);
            for (const std::string& field : {"Jobuko.BlockModel.RigidLen(" + own + ")(1)(0)",
                                             "Jobuko.BlockModel.MphiM(" + own + ")(0)",
                                             "Jobuko.BlockModel.MphiPhi(" + std::to_string(f.own + 3) + ")(2)",
                                             std::string("Jobuko.BlockModel.MphiM(3)(0)")})
                EXPECT_FALSE(UnusedReason(field, f.p).has_value()) << field << " in direction " << direction;
            for (const std::string& field : {"Jobuko.BlockModel.MemberAttr(" + other + ")(1)(0)",
                                             "Jobuko.BlockModel.MphiM(" + other + ")(0)",
                                             "Jobuko.BlockModel.MphiPhi(" + std::to_string(f.other + 3) + ")(1)"})
                EXPECT_TRUE(UnusedReason(field, f.p).has_value()) << field << " in direction " << direction;
        }
    }

    // The girders' weight takes of a span SL (to choose two or three solid end
    // parts), KS, P1 and P2; the girder members across the cap beams GL.
    ASSERT_GT(across.HoroSpanCount, 0);
    int carried = 0;
    for (int k = 1; k <= across.HoroSpanCount; ++k) {
        const std::string span = "HoroLen(" + std::to_string(k) + ").";
        for (const char* value : {"SL", "GL", "KS", "P1", "P2"})
            EXPECT_FALSE(UnusedReason(span + value, across).has_value()) << span << value << ": girder members";
        for (const char* value : {"L1", "L2", "P3"}) {
            EXPECT_TRUE(UnusedReason(span + value, across).has_value()) << span << value << ": taken by nothing";
            EXPECT_TRUE(UnusedReason(span + value, along).has_value()) << span << value << ": taken by nothing";
        }
        EXPECT_TRUE(UnusedReason(span + "GL", along).has_value()) << span << "GL: no girder member";
        const bool onTheBeam = !UnusedReason(span + "SL", along).has_value();
        for (const char* value : {"KS", "P1", "P2"})
            EXPECT_EQ(UnusedReason(span + value, along).has_value(), !onTheBeam) << span << value << ": as SL";
        carried += onTheBeam ? 1 : 0;
    }
    EXPECT_GT(carried, 0) << "the beam carries the girders of a span beside it";
    EXPECT_LT(carried, across.HoroSpanCount) << "and not those of a span it does not touch";
}

/// A frame across the cap beams carries the curb of its own deck edge only,
/// the first frame curb 0 and the last curb 1; one along a cap beam both.
TEST(FieldSweepReasons, CurbPatternListedAtAnEdgeTheFrameDoesNotReach)
{
    LoadInstalledCatalogues();
    Project across = SamplePcProject();
    ASSERT_NE(across.BeamDir == 0, across.CalDirection == StudyDirection::Perp) << "the sample's frame crosses them";
    const bool perp = across.CalDirection == StudyDirection::Perp;
    int16_t& exam = perp ? across.ExamPosPerpNo : across.ExamPosParaNo;
    const int frames = across.ExamPosCount[perp ? 0 : 1];
    ASSERT_GE(frames, 3) << "a first, an inner and a last frame";
    const struct {
        int exam;
        bool curb0, curb1;
        const char* why;
    } cases[] = {
        {0, true, false, "the first frame: curb 0"},
        {1, false, false, "an inner frame: neither"},
        {frames - 1, false, true, "the last frame: curb 1"},
    };
    for (const auto& c : cases) {
        exam = static_cast<int16_t>(c.exam);
        EXPECT_EQ(UnusedReason("Jobuko.Curb(0).Pattern", across).has_value(), !c.curb0) << c.why;
        EXPECT_EQ(UnusedReason("Jobuko.Curb(1).Pattern", across).has_value(), !c.curb1) << c.why;
        EXPECT_FALSE(UnusedReason("Jobuko.Curb(0).Width", across).has_value()) << "the width sets the joints";
    }
    Project along = across;  // at the last cap beam
    along.BeamDir = Code(along.CalDirection);
    for (const char* field : {"Jobuko.Curb(0).Pattern", "Jobuko.Curb(1).Pattern"})
        EXPECT_FALSE(UnusedReason(field, along).has_value()) << field << ": the beam carries both";
}

/// A crane at rest bears on the deck by its weight alone: its H, M and crane
/// mark are listed, and a working crane's are not.
TEST(FieldSweepReasons, CraneAtRestListedByItsState)
{
    LoadInstalledCatalogues();
    Project p = SampleRcProject();
    p.CalDirection = StudyDirection::Perp;
    p.GaibuCaseNo = 3;  // クレーン設置時＋地震時
    ConcLoad& loads = p.Gaibu.Loads[3];
    p.Gaibu.LoadCount[3] = 3;
    const struct {
        int16_t flag, state;
        double h, m;
        bool listed;  // H, M and the crane mark
        const char* why;
    } rows[] = {
        {1, 0, 20.0, 0.0, true, "a crane at rest: kh x V is its seismic force"},
        {1, 1, 30.0, 5.0, false, "a working crane"},
        {0, 0, 0.0, 0.0, true, "a load that is no crane: marked one, it would rest"},
    };
    for (std::size_t k = 1; k <= 3; ++k) {
        const auto& r = rows[k - 1];
        loads.X[k] = 2.0 * static_cast<double>(k);
        loads.V[k] = 100.0;
        loads.CraneFlag[k] = r.flag;
        loads.CraneState[k] = r.state;
        loads.H[k] = r.h;
        loads.M[k] = r.m;
    }
    for (std::size_t k = 1; k <= 3; ++k) {
        const auto& r = rows[k - 1];
        const std::string at = "(3).", row = "(" + std::to_string(k) + ")";
        for (const char* column : {"H", "M", "CraneFlag"})
            EXPECT_EQ(UnusedReason("Gaibu.Loads" + at + column + row, p).has_value(), r.listed)
                << column << ": " << r.why;
        EXPECT_EQ(UnusedReason("Gaibu.Loads" + at + "CraneState" + row, p).has_value(), r.flag == 0)
            << "a crane's state is its to change: " << r.why;
        EXPECT_FALSE(UnusedReason("Gaibu.Loads" + at + "V" + row, p).has_value()) << r.why;
    }
}

/// A pile line's position counts where it holds the frame or bounds its
/// tributary width; the lines beyond those are listed.
TEST(FieldSweepReasons, PileLinePositionsListedBeyondTheFramesWidth)
{
    LoadInstalledCatalogues();
    Project p = SamplePcProject();
    const bool perp = p.CalDirection == StudyDirection::Perp;
    const std::string kind = perp ? "KuiSpanPara(" : "KuiSpanPerp(";
    const int lines = perp ? p.KuiCountPara() : p.KuiCountPerp();
    std::set<int> frame;
    for (const auto& [i, j] : FramePileCells(p)) frame.insert(perp ? i : j);
    ASSERT_FALSE(frame.empty());
    int listed = 0;
    for (int k = 1; k <= lines + 1; ++k) {
        const bool near = frame.count(k - 1) || frame.count(k) || frame.count(k + 1);
        EXPECT_EQ(UnusedReason(kind + std::to_string(k) + ")", p).has_value(), !near) << k;
        listed += near ? 0 : 1;
    }
    EXPECT_GT(listed, 0) << "the sample has lines beyond its frame's width";
    EXPECT_FALSE(UnusedReason((perp ? "KuiSpanPerp(1)" : "KuiSpanPara(1)"), p).has_value())
        << "a position along the frame";

    // Along the face line the frame holds its own columns' piles, and their
    // corrosion rows only.
    ASSERT_FALSE(perp) << "the PC sample is examined along the face line";
    for (int j = 1; j <= p.KuiCountPerp(); ++j) {
        const std::string field = "KuiTable(0)(" + std::to_string(j) + ").FskRate(1)";
        EXPECT_EQ(UnusedReason(field, p).has_value(), frame.count(j) == 0) << field;
    }
}

/// The deck end's joints and the slab's treatment shape a frame across the
/// face line only; a PC deck's typed underside counts where a pile length
/// or a corrosion limit is taken from it.
TEST(FieldSweepReasons, DeckEndAndUndersideListedWhereNothingTakesThem)
{
    LoadInstalledCatalogues();
    Project rc = SampleRcProject();
    rc.SlabWidth = 5.0;
    for (int16_t direction : {int16_t(0), int16_t(1)}) {
        rc.CalDirection = direction == 0 ? StudyDirection::Perp : StudyDirection::Para;
        for (const char* field : {"SlabMode", "SlabJoint(0)", "SlabJoint(1)"})
            EXPECT_EQ(UnusedReason(field, rc).has_value(), direction == 1) << field << " in direction " << direction;
    }
    EXPECT_FALSE(UnusedReason("DeckBottomLevel", rc).has_value()) << "an RC deck's axis";
    const std::vector<std::pair<int, int>> frame = FramePileCells(rc);
    ASSERT_FALSE(frame.empty());
    const std::string embed =
        "KuiTable(" + std::to_string(frame[0].first) + ")(" + std::to_string(frame[0].second) + ").EmbedLength";
    rc.RigidZone = 1;
    EXPECT_FALSE(UnusedReason(embed, rc).has_value()) << "the rigid zone at the head";
    rc.RigidZone = 0;
    EXPECT_TRUE(UnusedReason(embed, rc).has_value()) << "no rigid zone";

    Project pc = SamplePcProject();
    pc.KuiLengthMode = 0;
    for (KuiRecord& column : pc.KuiTable[0]) column.KuiFsk.FskLimitMode.fill(0);
    EXPECT_TRUE(UnusedReason("DeckBottomLevel", pc).has_value()) << "the cap beams set the levels";
    Project fromUnderside = pc;
    fromUnderside.KuiLengthMode = 1;
    EXPECT_FALSE(UnusedReason("DeckBottomLevel", fromUnderside).has_value()) << "lengths from the underside";
    Project corrosion = pc;
    corrosion.KuiTable[0][1].KuiFsk.FskCount = 1;
    corrosion.KuiTable[0][1].KuiFsk.FskLimitMode[1] = 2;
    EXPECT_FALSE(UnusedReason("DeckBottomLevel", corrosion).has_value()) << "a corrosion limit at the underside";
}

// ---- the sweep -----------------------------------------------------------------------

/// A program folder for one pier's runs and the files of the run made there.
class ChainRunner {
public:
    explicit ChainRunner(const fs::path& dir)
        : folder_(testsupport::CopyProgramFolder(dir))
    {
        for (const auto& entry : fs::directory_iterator(folder_)) own_.insert(entry.path().filename().string());
    }

    /// Runs `prj` as the run and the print do; `base` the outputs to compare
    /// with (none: the run is the base, kept). The trial's outcome.
    Trial Run(Project prj, const std::vector<std::map<std::string, std::string>>* base)
    {
        Clear();
        stageOutputs_.clear();
        Trial trial;
        {
            ScriptedUserIO ui;
            for (int k = 0; k < 4; ++k) ui.Expect(MsgAnswer::Ok);
            ScopedUi scoped(ui);
            try {
                if (Chk_InputData(ModelScreenTexts(prj), prj) != 0 || Chk_RunInput(prj) != 0) {
                    trial.outcome = TrialOutcome::Refused;
                    trial.detail = "input check: " + (ui.shown().empty() ? "" : ui.shown().back().text);
                    return trial;
                }
                if (!Write_ProjectFile((folder_ / kCalFile).string(), 1, prj)) {
                    trial.outcome = TrialOutcome::RefusedOtherwise;
                    trial.detail = "writer: " + (ui.shown().empty() ? "" : ui.shown().back().text);
                    return trial;
                }
            } catch (const std::exception& e) {
                trial.outcome = TrialOutcome::RefusedOtherwise;
                trial.detail = std::string("input check: ") + e.what();
                return trial;
            }
        }
        WriteTextLines(folder_ / "CAL_DATA", {prj.JobName});
        testsupport::WriteBytes(folder_ / "TIMEDATE", "26/12/15\r\n09:30:00\r\n");
        calLines_ = Build_ProjectFileLines(prj, App.DataVersion);
        calFields_ = Build_ProjectFileFields(prj, App.DataVersion);
        framePiles_ = FramePileWords(prj);
        // Stage by stage: a difference stops the run.
        const std::vector<std::vector<const char*>> stages = {
            {"Wessary.exe", "Mirelka.exe"}, {"Tornquil.exe"}, {"", "Wessary.exe", "Drosset.exe"}};
        for (std::size_t s = 0; s < stages.size(); ++s) {
            for (const char* program : stages[s]) {
                if (std::string(program).empty()) {
                    if (!CloseResultsWindow(trial)) return trial;
                    continue;
                }
                if (!Ran(program, trial)) return trial;
                if (s == 0 && std::string(program) == "Wessary.exe" && base == nullptr) NoteCheckListFiles();
            }
            if (base == nullptr) {
                stageOutputs_.push_back(Outputs());
                continue;
            }
            const std::string differs = Differing(base->at(s), s == 0);
            if (!differs.empty()) {
                trial.outcome = TrialOutcome::Changed;
                trial.detail = (s == 0 ? "frame model: " : s == 1 ? "analysis: " : "report: ") + differs;
                return trial;
            }
        }
        if (base == nullptr) base_ = stageOutputs_;
        return trial;
    }

    /// The base run's outputs after each stage.
    const std::vector<std::map<std::string, std::string>>& Base() const { return base_; }
    const std::set<std::string>& CheckListFiles() const { return checkList_; }

private:
    /// Removes what the last run wrote.
    void Clear()
    {
        std::vector<fs::path> written;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (!own_.count(entry.path().filename().string())) written.push_back(entry.path());
        for (const fs::path& path : written) fs::remove_all(path);
    }

    /// The files the first Wessary wrote: the check list's, which print the
    /// typed values whether or not they reach the analysis.
    void NoteCheckListFiles()
    {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (!own_.count(name) && name != kCalFile && name != "CAL_DATA" && name != "TIMEDATE")
                checkList_.insert(name);
        }
    }

    /// The outputs of the run so far: the analysis's and the report's, not
    /// the check list's (which prints every typed value), nor what one
    /// program passes to the next only (Mirelka's summary and flags), nor
    /// the run marks (checksums of the files beside them and of the inputs,
    /// the calculation file among them).
    std::map<std::string, std::string> Outputs() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (own_.count(name) || !entry.is_regular_file() || name == kCalFile || name == "CAL_DATA" ||
                name == "TIMEDATE" || checkList_.count(name) || name.rfind("CHKLIST", 0) == 0 || name == kShgnFile ||
                name == kChkFile || name.rfind(".", 0) == 0 || name.ends_with(".RUN"))
                continue;
            files[name] = testsupport::ReadBytes(entry.path());
        }
        return files;
    }

    /// The outputs written so far that differ from the base's, the first
    /// three named; with `frameOnly` those the analysis reads (the frame
    /// model and the push direction) only.
    std::string Differing(const std::map<std::string, std::string>& base, bool frameOnly) const
    {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : Outputs()) {
            if (frameOnly && name != kFrameFile && name != kDirectionFile) continue;
            const auto found = base.find(name);
            if (found == base.end() || found->second != bytes) names.push_back(name);
        }
        std::string text;
        for (std::size_t k = 0; k < names.size() && k < 3; ++k) text += (k ? ", " : "") + names[k];
        if (names.size() > 3) text += ", ...";
        return text;
    }

    bool Ran(const char* program, Trial& trial)
    {
        const ProcessResult r = RunProgram(folder_, program);
        if (r.started && !r.crashed && r.exitCode == 0) return true;
        const std::string text = r.crashed ? "crashed" : r.stderrText.substr(0, r.stderrText.find('\n'));
        const std::string shown = RefusalInScreenWords(text, calLines_, calFields_, framePiles_);
        bool worded = r.started && !r.crashed && r.exitCode == 1 && shown.find("画面") != std::string::npos;
        for (const char* foreign : {".CAL", ".csv", "節点", "部材"})
            if (shown.find(foreign) != std::string::npos) worded = false;
        trial.outcome = worded ? TrialOutcome::Refused : TrialOutcome::RefusedOtherwise;
        trial.detail = std::string(program) + ": " + shown;
        return false;
    }

    /// The results window opened on the run's files and closed, as the user
    /// does before the print (its close writes the files Drosset reads).
    bool CloseResultsWindow(Trial& trial)
    {
        ScriptedUserIO ui;
        ScopedUi scoped(ui);
        std::string fault;
        try {
            if (Show_ResultsWindow(folder_, [](int16_t) {}))
                OpenResultsWindow()->close();
            else
                fault = "the window did not open";
        } catch (const std::exception& e) {
            fault = e.what();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!ui.shown().empty()) fault = ui.shown().front().text;
        if (fault.empty()) return true;
        trial.outcome = TrialOutcome::RefusedOtherwise;
        trial.detail = "results window: " + fault;
        return false;
    }

    fs::path folder_;
    std::set<std::string> own_;
    std::set<std::string> checkList_;
    std::vector<std::map<std::string, std::string>> base_, stageOutputs_;
    std::vector<std::string> calLines_;
    std::vector<std::vector<std::string>> calFields_;
    std::vector<std::string> framePiles_;
};

/// One field of the writer's lines: its line and place there.
struct FieldAt {
    std::string name;
    std::size_t line = 0, value = 0;
};

/// The fields of one instance per kind, in the writer's order: of a pile
/// record the frame examined's first pile, of a load the examined case's
/// first, of everything else the first instance. Text lines (the job name)
/// are left out.
std::vector<FieldAt> SweptFields(const Project& p, const std::vector<std::vector<std::string>>& fields)
{
    std::map<std::string, FieldAt> chosen;
    std::vector<std::string> order;
    for (std::size_t l = 0; l < fields.size(); ++l)
        for (std::size_t k = 0; k < fields[l].size(); ++k) {
            const std::string& name = fields[l][k];
            if (name == "JobName") continue;
            const std::string kind = FieldKind(name);
            const bool preferred = !UnusedReason(name, p).has_value();
            const auto found = chosen.find(kind);
            if (found == chosen.end()) {
                order.push_back(kind);
                chosen[kind] = {name, l, k};
            } else if (preferred && UnusedReason(found->second.name, p).has_value()) {
                found->second = {name, l, k};
            }
        }
    std::vector<FieldAt> swept;
    for (const std::string& kind : order) swept.push_back(chosen[kind]);
    std::sort(swept.begin(), swept.end(), [](const FieldAt& a, const FieldAt& b) {
        return std::make_pair(a.line, a.value) < std::make_pair(b.line, b.value);
    });
    return swept;
}

/// `lines` read back as the main window's reader reads a project file.
std::optional<Project> ReadBack(const std::vector<std::string>& lines, const Project& built, const fs::path& dir)
{
    const fs::path path = dir / "trial.qsb";
    WriteTextLines(path, lines);
    ScriptedUserIO ui;
    for (int k = 0; k < 4; ++k) ui.Expect(MsgAnswer::Ok);
    ScopedUi scoped(ui);
    Project read = ScreensKeptFrom(built);
    try {
        if (!Read_ProjectFile(path.string(), read)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return read;
}

/// Restores the program's state when the sweep leaves.
struct RestoredApp {
    ProgramState saved = App;
    ~RestoredApp() { App = saved; }
};

/// With QSB_FIELD_SWEEP_SEEDS="s1 s2 ...": per family pier its kind, then
/// per field swept its class and why ("field  kind-instance  class  why").
/// Never fails: the sweep is read by a person (scripts/sweep_fields).
TEST(FieldSweep, PrintsEachFieldsClass)
{
    const char* seeds = std::getenv("QSB_FIELD_SWEEP_SEEDS");
    if (seeds == nullptr) GTEST_SKIP() << "QSB_FIELD_SWEEP_SEEDS not set";
    GuiApp();
    const RestoredApp restored;
    LoadInstalledCatalogues();  // the writer names a girder by its catalogue entry
    std::istringstream list(seeds);
    for (uint32_t seed = 0; list >> seed;) {
        FamilyTraits traits;
        Project pier = FamilyPier(seed, &traits);
        std::cout << "seed " << seed << ": " << traits.Summary() << '\n';
        testsupport::TempDir dir;
        ChainRunner runner(dir.path());
        Project copy = pier;
        std::vector<std::string> lines;
        std::vector<std::vector<std::string>> fields;
        try {
            lines = Build_ProjectFileLines(copy, App.DataVersion);
            fields = Build_ProjectFileFields(copy, App.DataVersion);
        } catch (const std::exception& e) {
            // A pier the writer refuses is said so, and the seeds after it still run.
            std::cout << "  base run refused: the writer: " << e.what() << '\n';
            continue;
        }
        // The base is the pier as its file reads back, as every trial is.
        const std::optional<Project> opened = ReadBack(lines, pier, dir.path());
        const Trial base = opened ? runner.Run(*opened, nullptr) : Trial{"", TrialOutcome::Unreadable, "no read-back"};
        if (base.outcome != TrialOutcome::Same) {
            std::cout << "  base run refused: " << base.detail << '\n';
            continue;
        }
        for (const FieldAt& at : SweptFields(pier, fields)) {
            std::vector<Trial> trials;
            const std::string text = LineValues(lines[at.line])[at.value].text;
            const auto tryValue = [&](const std::string& value, bool wide) {
                Trial trial{value, TrialOutcome::Same, "", wide};
                std::vector<std::string> changed = lines;
                const std::optional<std::string> line = WithValue(lines[at.line], at.value, value);
                if (!line) return;
                changed[at.line] = *line;
                std::optional<Project> read = ReadBack(changed, pier, dir.path());
                std::vector<std::string> kept;
                if (read) {
                    try {
                        Project again = *read;
                        kept = Build_ProjectFileLines(again, App.DataVersion);
                    } catch (const std::exception&) {
                        read.reset();  // the save refuses it: no value a screen offers
                    }
                }
                if (!read) {
                    trial.outcome = TrialOutcome::Unreadable;
                } else if (at.line >= kept.size() || LineValues(kept[at.line]).size() <= at.value ||
                           LineValues(kept[at.line])[at.value].text != value) {
                    trial.outcome = TrialOutcome::NotKept;
                } else {
                    const Trial ran = runner.Run(*read, &runner.Base());
                    trial.outcome = ran.outcome;
                    trial.detail = ran.detail;
                }
                trials.push_back(trial);
            };
            const auto settled = [&] {
                for (const Trial& t : trials)
                    if (t.outcome == TrialOutcome::Changed || (!t.wide && t.outcome == TrialOutcome::Refused))
                        return true;
                return false;
            };
            for (const std::string& value : TrialValues(text))
                if (!settled()) tryValue(value, false);
            // A value kept and run that changed nothing: a decade away too.
            const bool ranSame = std::any_of(
                trials.begin(), trials.end(), [](const Trial& t) { return t.outcome == TrialOutcome::Same; });
            if (ranSame)
                for (const std::string& value : WideTrialValues(text))
                    if (!settled()) tryValue(value, true);
            const FieldVerdict verdict = Classify(trials, UnusedReason(at.name, pier));
            std::cout << "  " << FieldKind(at.name) << "  " << at.name << "  " << ClassWord(verdict.what) << "  "
                      << verdict.why << '\n';
            std::cout.flush();
        }
    }
}

}  // namespace
}  // namespace field_sweep
