/*
 * Drives Read_ProjectFile with fixture files of several versions and with copies damaged in a
 * temporary folder, then checks what landed in the Project, in the global App and in the scripted
 * message boxes. Each test starts from a fresh App and an empty Project. Some tests first put
 * marker values or a whole project into it, which shows what a read replaces, empties or carries
 * over. Parameter tables drive the pile layouts, the version upgrades, the load-case notices and
 * the refusals. A box the reader shows has to be announced to the scripted UI before the read, and
 * the tests then compare what was shown.
 */
#include "main/reader/read_project.h"

#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>

namespace read_project_test {

using testsupport::TempDir;

// The newest file version a read accepts here: a first line of 21200 opens, while 21201 is refused
// as newer. SetUp hands it to App.DataVersion.
constexpr float kProgramVersion = 21200;

// Gives the tests a clean program state, a scripted UI, a temporary folder and a Project. The
// helpers that edit fixtures are public because free functions and lambdas in the refusal table
// call them through a ReadProjectTest reference; the data members are reached only from test
// bodies, which derive from this class.
class ReadProjectTest : public testing::Test {
public:
    void SetUp() override
    {
        // App is global and outlives a test, so without this reset the caption and the loaded
        // flags of one test would leak into the next.
        App = ProgramState{};
        App.DataVersion = kProgramVersion;
        // The caption is built from this name and not from the path that is read, so a read of
        // v21199_rc.qsb still ends in a caption with "pier1".
        App.DataFileName = "pier1.qsb";
    }

    /// A copy of fixture `name` with its lines changed by `edit`.
    std::string EditedFixture(const std::string& name, const std::function<void(std::vector<std::string>&)>& edit)
    {
        std::vector<std::string> lines = ReadTextLines(Fixture(name)).ToStrings();
        edit(lines);
        const auto path = dir_ / name;
        // The copy keeps the fixture's file name but goes to the temporary folder, so the fixture
        // itself stays unchanged for the other tests.
        WriteTextLines(path, lines);
        return path.string();
    }
    // Replaces only the first line, so the body keeps the layout of the fixture. The versions
    // passed in must therefore share that layout, or the read would lose step with the lines.
    std::string WithVersion(const std::string& name, int version)
    {
        return EditedFixture(name, [&](auto& lines) { lines[0] = " " + std::to_string(version) + " "; });
    }

protected:
    // Must be declared before scope_: members are built in this order and destroyed in reverse, so
    // the UI exists for as long as the scope refers to it.
    ScriptedUserIO ui_;
    ScopedUi scope_{ui_};
    TempDir dir_;
    // Default-built for each test, as googletest makes a new fixture object every time. A test
    // that needs leftovers from an earlier project sets them here before it reads.
    Project prj_;
};

// ---------------------------------------------------------------------------
// Pile blocks: every pile in the current layout, one per pile line before.

enum class Source { Column, Row, Own, None };

// One fixture with the pile counts it should give and the rule by which the expected pile values
// are computed.
struct LayoutCase {
    const char* fixture;
    int para, perp;
    // Picks the index added to seed0: Column adds j, Row and Own add i. With None the piles are
    // expected to keep default dimension and driving records.
    Source source;
    int seed0;  // the fixture's values are a function of seed = seed0 + row or column
    const char* why;
};
// googletest finds this by argument-dependent lookup and prints the reason in a failure report
// instead of the raw bytes of the struct. The other case types below have one for the same
// purpose.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.why; }

// ReadProjectTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PileLayoutTest : public ReadProjectTest, public testing::WithParamInterface<LayoutCase> {};

// Recomputes the expected values of each pile from its row or column, so a block given to the
// wrong pile shows up as a wrong number rather than as a missing one.
TEST_P(PileLayoutTest, EveryPileGetsTheValuesOfItsLine)
{
    const LayoutCase& c = GetParam();
    ASSERT_TRUE(Read_ProjectFile(Fixture(c.fixture).string(), prj_)) << c.why;
    // The counts are asserted, not merely expected, because the loops below index KuiTable up to
    // them and would run past its end if the read gave fewer.
    ASSERT_EQ(prj_.KuiCountPara(), c.para);
    ASSERT_EQ(prj_.KuiCountPerp(), c.perp);
    for (int i = 1; i <= c.para; ++i) {
        for (int j = 1; j <= c.perp; ++j) {
            // Piles are numbered from 1 in both directions; row 0 of the table holds the
            // representative records, checked after the loops.
            const KuiRecord& pile = prj_.KuiTable[i][j];
            SCOPED_TRACE(testing::Message() << c.why << ", pile " << i << "," << j);
            // Every layout carries the soil pile by pile: seed 10 i + j.
            EXPECT_EQ(pile.KuiDoso.DosoTop[1], -2.0 - (10 * i + j));
            // With no blocks in the file, the dimension and driving records must equal default
            // ones, although the soil checked above was still read.
            if (c.source == Source::None) {
                EXPECT_EQ(pile.KuiDim, KuiDimRecord{});
                EXPECT_EQ(pile.KuiDriving, KuiDrivingRecord{});
                continue;
            }
            // Column 2 of v21199_rc has seed 0 + 2 = 2 and so a diameter of 800 + 200 = 1000; row
            // 2 of v21200_pc_beamdir0 has seed 4 + 2 = 6 and a diameter of 1400.
            const int seed = c.seed0 + (c.source == Source::Column ? j : i);
            EXPECT_EQ(pile.KuiDim.Diameter, 800.0 + 100 * seed);
            EXPECT_EQ(pile.KuiDim.YieldStress, 235000.0 + seed);
            EXPECT_EQ(pile.KuiDim.Curvature[2], 3.5 + seed);
            EXPECT_EQ(pile.KuiDim.EdgeDist[3], 1.4 + seed);
            // Alternates with the seed: seed 1 gives 0, seed 2 gives 1, so neighbouring blocks
            // differ in this integer field too.
            EXPECT_EQ(pile.KuiDim.KuiType[1], (seed + 1) % 2);
            const KuiDrivingRecord& d = pile.KuiDriving;
            // The driving method decides which fields the numbers belong to: the value 10 * seed +
            // 1 is TipN for method 0 and EmbedRatio for the others.
            if (prj_.DrivingMethod == 0) {
                EXPECT_EQ(d.TipN, 10.0 * seed + 1);
                EXPECT_EQ(d.PlugRatio, 10.0 * seed + 3);
            } else {
                EXPECT_EQ(d.EmbedRatio, 10.0 * seed + 1);
                EXPECT_EQ(d.TipQu, 10.0 * seed + 5);
                // TipN must stay 0 here, which shows that the other method's field was not filled
                // as well.
                EXPECT_EQ(d.TipN, 0.0);
            }
        }
    }
    // The corrosion of pile column 1 stays in its representative record.
    EXPECT_EQ(prj_.KuiTable[0][1].KuiFsk.FskCount, 1);
    EXPECT_EQ(prj_.KuiTable[0][1].KuiFsk.FskRate[1], 0.2);
    // Unlike dimensions and driving data, the corrosion is not copied to the piles, so pile (1,1)
    // has no ranges while record (0)(1) has one.
    EXPECT_EQ(prj_.KuiTable[1][1].KuiFsk.FskCount, 0);
    // The representative records of the current layout hold no pile values.
    if (c.source == Source::Own) {
        // In the current layout the blocks go straight to the piles, so the representative
        // dimensions stay at their defaults even though the corrosion above is kept in the same
        // record.
        EXPECT_EQ(prj_.KuiTable[0][1].KuiDim, KuiDimRecord{});
    }
}

// Versions 21199 and 21200 sit on the two sides of the layout change. The same cap-beam direction
// appears in both, and both must end with seeds 5 and 6 for rows 1 and 2, that is diameters 1300
// and 1400.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PileLayoutTest,
    testing::Values(
        LayoutCase{"v21199_rc.qsb", 2, 2, Source::Column, 0, "RC pier: one block per column, whatever BeamDir"},
        LayoutCase{"v21000_crane.qsb", 1, 2, Source::Column, 0, "PC pier with cap beams parallel: per column"},
        LayoutCase{"v19999_rc.qsb", 1, 1, Source::Column, 0, "the oldest layout"},
        LayoutCase{"v21199_pc_beamdir0.qsb",
                   2,
                   2,
                   Source::Row,
                   4,
                   "PC pier with cap beams perpendicular: per row; a catalogue pile's three extra lines"},
        LayoutCase{"v21200_pc_beamdir0.qsb", 2, 2, Source::Own, 4, "current layout: a block for every pile"},
        LayoutCase{"v21199_pc_beamdir2.qsb", 1, 2, Source::None, 0, "any other cap-beam direction: no blocks"}));

// Looks at the older layout from the side of the representative record: its values are copied down
// the column, it keeps them itself, and the soil of each pile is not overwritten by the copy.
TEST_F(ReadProjectTest, SpreadingKeepsEachPilesSoilAndTheRepresentativeRecord)
{
    ASSERT_TRUE(Read_ProjectFile(Fixture("v21199_rc.qsb").string(), prj_));
    // Rows 1 and 2 of column 2 hold what (0)(2) holds, and (0)(2) keeps it.
    EXPECT_EQ(prj_.KuiTable[1][2].KuiDim, prj_.KuiTable[0][2].KuiDim);
    EXPECT_EQ(prj_.KuiTable[2][2].KuiDriving, prj_.KuiTable[0][2].KuiDriving);
    // Column 2 has seed 2, hence 800 + 100 * 2.
    EXPECT_EQ(prj_.KuiTable[0][2].KuiDim.Diameter, 1000.0);
    // Soil is stored per pile: layer 1 tops out at -2 - 12 = -14 for pile (1,2) and at -2 - 22 =
    // -24 for pile (2,2). Copying whole records down the column would make them equal.
    EXPECT_NE(prj_.KuiTable[1][2].KuiDoso, prj_.KuiTable[2][2].KuiDoso);
    // The snapshot follows the spreading: the spread piles count as loaded.
    EXPECT_EQ(prj_.KuiTableSaved[2][2].KuiDim, prj_.KuiTable[2][2].KuiDim);
}

// ---------------------------------------------------------------------------
// Upgrades that depend on the file version.

struct VersionCase {
    // Written into the first line of the crane fixture; the two flags say which upgrades this
    // version should trigger.
    int version;
    bool defaults;  // analysis settings of files before 20000
    bool crane;     // crane settings turned into load rows
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version " << c.version; }

class VersionUpgradeTest : public ReadProjectTest, public testing::WithParamInterface<VersionCase> {};

// Reads one and the same body under different version numbers, so a difference in the results can
// come only from the version. Each expectation pairs the upgraded value with the one in the file.
TEST_P(VersionUpgradeTest, OlderFilesGetDefaultsAndCraneRows)
{
    const VersionCase& c = GetParam();
    ASSERT_TRUE(Read_ProjectFile(WithVersion("v21000_crane.qsb", c.version), prj_));

    // The file holds CalMethod 1, IterLimit 50, DivPitch 0.4, ConvTol 0.1..0.3, KhParam 0.05, 0.8, 0.03, 0.25.
    EXPECT_EQ(prj_.CalMethod, c.defaults ? 2 : 1);
    EXPECT_EQ(prj_.IterLimit, c.defaults ? 100 : 50);
    EXPECT_EQ(prj_.DivPitch, c.defaults ? 0.5 : 0.4);
    EXPECT_EQ(prj_.MpFactor, c.defaults ? 0.95 : 0.9);
    EXPECT_EQ(prj_.AllowDuctility, c.defaults ? 1.0 : 2.5);
    EXPECT_EQ(prj_.ConvTol[2], c.defaults ? 0.5 : 0.3);
    // Of the four KhParam values only the first three are replaced for old files; the fourth stays
    // 0.25 in both cases.
    EXPECT_EQ(prj_.KhParam[0], c.defaults ? 0.01 : 0.05);
    EXPECT_EQ(prj_.KhParam[1], c.defaults ? 1.0 : 0.8);
    EXPECT_EQ(prj_.KhParam[2], c.defaults ? 0.02 : 0.03);
    EXPECT_EQ(prj_.KhParam[3], 0.25);

    const GaibuBlock& g = prj_.Gaibu;
    // Case 2, crane row 2 of 3 loads: state 1, load 50; x, V, M as read.
    const ConcLoad& c2 = g.Loads[2];
    // The upgrade marks one load row as a crane row and gives it a state and a horizontal load.
    // Without it the flag, the state and H stay 0, since the settings alone do not fill the row.
    EXPECT_EQ(c2.CraneFlag[2], c.crane ? 1 : 0);
    EXPECT_EQ(c2.CraneState[2], c.crane ? 1 : 0);
    EXPECT_EQ(c2.H[2], c.crane ? 50.0 : 0.0);
    // Position, vertical load and moment belong to the row as read; the crane upgrade must add to
    // that row without overwriting them.
    EXPECT_EQ(c2.X[2], 2.0);
    EXPECT_EQ(c2.V[2], 12.0);
    EXPECT_EQ(c2.M[2], 1.0);
    // The rows on either side stay unmarked, which would catch a row number that is off by one.
    EXPECT_EQ(c2.CraneFlag[1] + c2.CraneFlag[3], 0);
    EXPECT_EQ(g.LoadCount[2], 3);
    // Case 3, quake row 1: state 0, load 60.
    EXPECT_EQ(g.Loads[3].CraneFlag[1], c.crane ? 1 : 0);
    EXPECT_EQ(g.Loads[3].H[1], c.crane ? 60.0 : 0.0);
    // Case 8, row 5 beyond its 3 loads: filled all the same, the count stays.
    EXPECT_EQ(g.Loads[8].CraneFlag[5], c.crane ? 1 : 0);
    // Slot 5 lies above the case's count of 3 but still inside the table, so the value is stored
    // while LoadCount does not grow to cover it.
    EXPECT_EQ(g.Loads[8].H[5], c.crane ? 70.0 : 0.0);
    EXPECT_EQ(g.LoadCount[8], 3);
    // Case 9, row 25 outside the table: nothing.
    EXPECT_EQ(g.Loads[9], ConcLoad{});
    // The settings themselves stay as read.
    EXPECT_EQ(g.CranePosMode[1], 5);
    // Row 25 is past slot 20, the last one of a load table, so it must not be written; the setting
    // itself still reads 25 afterwards.
    EXPECT_EQ(g.CraneEqPosMode[1], 25);
    EXPECT_EQ(g.CraneEqH[1], 80.0);
}

// The values straddle both thresholds: defaults apply to 19999 and no longer to 20000, crane rows
// apply up to and including 21000 and no longer to 21001.
INSTANTIATE_TEST_SUITE_P(Thresholds, VersionUpgradeTest,
                         testing::Values(VersionCase{19999, true, true}, VersionCase{20000, false, true},
                                         VersionCase{21000, false, true}, VersionCase{21001, false, false}));

// Loads are otherwise counted from slot 1, so a row number of 0 lands in the unused slot 0 and
// must not disturb the load in slot 1.
TEST_F(ReadProjectTest, ACraneRowOfZeroFillsSlotZero)
{
    ASSERT_TRUE(Read_ProjectFile(Fixture("v19999_rc.qsb").string(), prj_));
    EXPECT_EQ(prj_.Gaibu.Loads[2].CraneFlag[0], 1);
    EXPECT_EQ(prj_.Gaibu.Loads[2].CraneState[0], 1);
    EXPECT_EQ(prj_.Gaibu.Loads[2].H[0], 33.0);
    EXPECT_EQ(prj_.Gaibu.Loads[2].X[1], 5.0);  // the case's own load stays
}

// ---------------------------------------------------------------------------
// Counts at the arrays' limits fill every slot.

TEST_F(ReadProjectTest, CountsAtTheArraysLimitsFillEverySlot)
{
    // Values are checked in the last slots and also in the sections that follow: a table read one
    // line too short or too long would shift everything after it.
    ASSERT_TRUE(Read_ProjectFile(Fixture("v21200_full.qsb").string(), prj_));

    const KuiFskRecord& fsk = prj_.KuiTable[0][1].KuiFsk;
    EXPECT_EQ(fsk.FskCount, kMaxFskCount);
    // The marker is not kept as a depth: it becomes 0 with limit mode 1, while an ordinary entry
    // such as row 2 keeps its depth and gets mode 2.
    EXPECT_EQ(fsk.FskUpper[1], 0.0) << "99909 marks the virtual ground surface";
    EXPECT_EQ(fsk.FskLimitMode[1], 1);
    EXPECT_EQ(fsk.FskUpper[2], 2.0);
    EXPECT_EQ(fsk.FskLimitMode[2], 2);
    EXPECT_EQ(fsk.FskUpper[8], 8.0);
    EXPECT_EQ(fsk.FskRate[8], 0.8);

    const JijyuTable& jijyu = prj_.Jobuko.Jijyu[1];
    EXPECT_EQ(jijyu.Count, kMaxJijyuCount);
    EXPECT_EQ(jijyu.Upper[50], 50.0);

    const KuiDosoRecord& soil = prj_.KuiTable[1][1].KuiDoso;
    EXPECT_EQ(soil.DosoCount, kMaxDosoCount);
    EXPECT_EQ(soil.DosoTop[20], -22.0);
    // 12345678.125 is exactly representable in a double, so the equality fails if the wide field
    // loses a digit or is cut at a narrower width.
    EXPECT_EQ(soil.Kh[7], 12345678.125) << "a Kh of 15 columns";
    EXPECT_EQ(soil.E0[7], 25007.5);
    EXPECT_EQ(soil.BearingLayer[4], 1) << "written as 1.000";
    EXPECT_EQ(soil.KhMethod[5], 6);

    const GaibuBlock& g = prj_.Gaibu;
    EXPECT_EQ(g.LoadCount[0], kMaxLoadCount);
    EXPECT_EQ(g.Loads[0].X[20], 20.0);
    // Case 0 holds the full load table and case 9 comes after it, so this value is right only if
    // each load line before it was consumed.
    EXPECT_EQ(g.Surcharge[9], 9.0) << "the cases after stay in step";

    const BlockModelRecord& b = prj_.Jobuko.BlockModel;
    EXPECT_EQ(b.Count[0], kMaxBlockRows);
    EXPECT_DOUBLE_EQ(b.RigidLen[0][10][0], 1.0);
    EXPECT_EQ(b.MphiM[0][2], 2.0) << "the last lines of the file stay in step";
    EXPECT_EQ(b.MphiPhi[0][2], -2.0);
}

// ---------------------------------------------------------------------------
// The general sections, the superstructure of both pier types, and what a
// read leaves as it was.

TEST_F(ReadProjectTest, PcPierSuperstructureAndPlasticity)
{
    // The values set here are markers. They differ from what the file holds or from the defaults,
    // so the checks after the read can tell a carried-over field from one that was read or
    // emptied.
    prj_.Jobuko.BlockModel.Count[0] = 7;  // not in a PC pier's file: carried over
    prj_.Jobuko.BlockModel.MphiM[0][1] = 77.0;
    prj_.Jobuko.BeamDim[8] = 8.5;                    // never in a file
    prj_.Jobuko.Jijyu[1].Count = 4;                  // emptied before the read
    prj_.ExamPosPara.assign(3, ExamPosEntry{2, 1});  // rebuilt by the screens, not read
    ASSERT_TRUE(Read_ProjectFile(Fixture("v21200_pc_beamdir0.qsb").string(), prj_));

    EXPECT_EQ(prj_.JobName, "旧形式の試験");
    EXPECT_EQ(prj_.CaseIndexPerp, (std::array<int16_t, 6>{0, 1, 2, 3, -1, -1}));
    EXPECT_EQ(prj_.CaseIndexPara, (std::array<int16_t, 4>{6, 7, 8, 9}));
    // The span lists hold four entries for two pile rows; the first two are 0 and the file's
    // values start at index 2.
    EXPECT_EQ(prj_.KuiSpanPara, (std::vector<double>{0, 0, 5, 10}));
    EXPECT_EQ(prj_.KuiSpanPerpSaved, (std::vector<double>{0, 0, 6, 12}));
    EXPECT_EQ(prj_.DesignDepth[0], -10.0);
    EXPECT_EQ(prj_.ExamPosPerpNo, 1);
    // Still the three entries assigned before the read, as this list is not taken from the file.
    EXPECT_EQ(prj_.ExamPosPara.size(), 3u);
    EXPECT_EQ(prj_.CathodicYears, 30.0);
    EXPECT_EQ(prj_.DesignKh, 0.15);
    EXPECT_EQ(prj_.KuiTipCond, 2);
    EXPECT_EQ(prj_.RigidZone, 1);
    EXPECT_EQ(prj_.NakaboriMethod, 3);
    EXPECT_EQ(prj_.DosoFactors.LimitCorrClay, 2.5);
    EXPECT_EQ(prj_.GaibuCaseNo, 3);
    EXPECT_EQ(prj_.Gaibu.BerthMode, 1);
    EXPECT_EQ(prj_.Gaibu.Loads[1].V[2], 4.0);

    const JobukoBlock& jb = prj_.Jobuko;
    EXPECT_EQ(jb.BeamDim[6], 1.6);
    EXPECT_EQ(jb.BeamDim[8], 8.5);
    // Rows are stored from index 1, so two cap beams need three elements; an RC pier with none
    // still has one.
    EXPECT_EQ(jb.BeamRows.size(), 3u);
    EXPECT_EQ(jb.BeamRows[2].Width, 1.2);
    EXPECT_EQ(jb.HoroJoint, 1);
    EXPECT_EQ(prj_.HoroSectNo, 3);
    EXPECT_EQ(jb.HoroPerGirder, 2);
    // Asserted because element 1 is read right below; index 0 is a filler, as in the cap-beam
    // rows.
    ASSERT_EQ(prj_.HoroLen.size(), 2u);
    EXPECT_EQ(prj_.HoroLen[1].GL, 10.5) << "the first span line is GL";
    EXPECT_EQ(prj_.HoroLen[1].SL, 10.0);
    EXPECT_EQ(prj_.HoroLen[1].P3, 1.5);
    EXPECT_EQ(jb.FillConcE, 25.0);
    EXPECT_EQ(jb.Curb[0].Width, 0.5);
    EXPECT_EQ(jb.Curb[0].Pattern, 1);
    EXPECT_EQ(jb.Curb[1].Used, 1);
    EXPECT_EQ(jb.UnitWeights, (std::array<double, 5>{24.5, 24.6, 24.7, 24.8, 22.5}));
    EXPECT_EQ(jb.ApSlab[4], 2.0);
    EXPECT_EQ(jb.Jijyu[1], JijyuTable{});

    // Plasticity, cap-beam layout: groups 1 and 2 with kinds 1, 4, 2, 5, then
    // kind 3, the widths with kinds 6 and 7.
    const BlockModelRecord& b = jb.BlockModel;
    // The 7 is the marker set before the read, while the 1 comes from the file: the read fills
    // single groups and does not reset the whole array.
    EXPECT_EQ(b.Count, (std::array<int16_t, 3>{7, 1, 0}));
    EXPECT_EQ(b.RigidLen[1][1][1], 0.6);
    EXPECT_EQ(b.MemberAttr[1][1][2], 1);
    // Listed in the order of the file. The expected numbers carry the kind, for example 402 and
    // -40 for kind 4, so two swapped kinds cannot pass.
    for (int kind : {1, 4, 2, 5, 3, 6, 7}) {
        EXPECT_EQ(b.MphiM[kind][2], 100.0 * kind + 2) << "kind " << kind;
        EXPECT_EQ(b.MphiPhi[kind][0], -10.0 * kind) << "kind " << kind;
    }
    EXPECT_EQ(b.MphiM[0][1], 77.0);
    EXPECT_EQ(b.VertWidthCount, 2);
    EXPECT_EQ(b.VertWidth[1], 2.5);
    EXPECT_EQ(b.BeamAttr, (std::array<int16_t, 2>{1, 0}));
}

// First fills fields that belong to a PC pier, then reads an RC pier over them. What the file
// lacks must not survive from the earlier project, with the exception of the vertical widths.
TEST_F(ReadProjectTest, RcPierLeavesThePcFieldsEmpty)
{
    prj_.Jobuko.BeamCount = 3;
    prj_.Jobuko.BeamRows.resize(4);
    prj_.Jobuko.Curb[0].Width = 0.7;
    prj_.HoroSpanCount = 2;
    prj_.HoroLen.resize(3);
    prj_.Jobuko.BlockModel.VertWidthCount = 4;  // not in an RC pier's file: carried over
    prj_.Gaibu.Loads[7].X[20] = 1.0;
    ASSERT_TRUE(Read_ProjectFile(Fixture("v21199_rc.qsb").string(), prj_));

    const JobukoBlock& jb = prj_.Jobuko;
    EXPECT_EQ(jb.BeamCount, 0);
    // An emptied list keeps its filler element at index 0, so its size is 1 and not 0.
    EXPECT_EQ(jb.BeamRows.size(), 1u);
    EXPECT_EQ(jb.Curb[0].Width, 0.0);
    EXPECT_EQ(prj_.HoroSpanCount, 0);
    EXPECT_EQ(prj_.HoroLen.size(), 1u);
    EXPECT_EQ(prj_.Gaibu.Loads[7], ConcLoad{});
    EXPECT_EQ(jb.Jijyu[1].Count, 2);
    EXPECT_EQ(jb.Jijyu[1].Weight[2], 12.0);
    EXPECT_EQ(jb.Jijyu[2].Upper[1], 30.0);
    // The three thicknesses are neighbouring lines with different values, 1.5, 0.8 and 0.1, so
    // exchanging two of them is noticed.
    EXPECT_EQ(jb.Apron, 1.5) << "the file's order: apron, slab, pavement";
    EXPECT_EQ(jb.SlabThick, 0.8);
    EXPECT_EQ(jb.PaveThick, 0.1);
    EXPECT_EQ(jb.BlockModel.Count[0], 2);
    EXPECT_EQ(jb.BlockModel.MemberLen[0][2][1], 6.0);
    // Keeps the 4 set before the read. A read over an existing project can therefore differ in
    // such fields from a read into a new one.
    EXPECT_EQ(jb.BlockModel.VertWidthCount, 4);
}

// With zero pile rows the file still carries one spacing line. It has to be consumed, or each
// later line would be taken for the one before it.
TEST_F(ReadProjectTest, ACountOfZeroReadsItsOneSpacingLine)
{
    ASSERT_TRUE(Read_ProjectFile(Fixture("zero_rows.qsb").string(), prj_));
    EXPECT_EQ(prj_.KuiCountPara(), 0);
    // The one remaining row is row 0, the representative records.
    EXPECT_EQ(prj_.KuiTable.size(), 1u);
    EXPECT_EQ(prj_.BeamDir, 0);
    EXPECT_EQ(prj_.RoundMethod, 1) << "the lines after the spacings stay in step";
    EXPECT_EQ(prj_.Jobuko.BlockModel.MphiPhi[0][2], -2.0);
}

// ---------------------------------------------------------------------------
// Closing steps, and files that are refused.

TEST_F(ReadProjectTest, ASuccessfulReadSetsCaptionFlagsAndSnapshot)
{
    // Flags use -1 for set and 0 for clear. Starting from set shows that a successful read clears
    // this one, while it sets the loaded flags below.
    App.ModifiedSinceSave = -1;
    ASSERT_TRUE(Read_ProjectFile(Fixture("v21199_rc.qsb").string(), prj_));
    EXPECT_EQ(App.Caption, "Kelvorina - pier1");
    // The text must reach the window as well as App.Caption, since the two are stored separately.
    EXPECT_EQ(ui_.caption(), "Kelvorina - pier1");
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_EQ(App.KuiCountLoaded, -1);
    EXPECT_EQ(App.GaibuLoaded, -1);
    // The saved copies are taken at the end of the read, so they equal the live blocks, including
    // whatever the upgrades and the spreading changed.
    EXPECT_EQ(prj_.JobukoSaved, prj_.Jobuko);
    EXPECT_EQ(prj_.GaibuSaved, prj_.Gaibu);
    EXPECT_EQ(prj_.SavedKuiCountPerp, 2);
    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_FALSE(ui_.busy());
}

TEST_F(ReadProjectTest, WithoutAFileNameTheCaptionIsLeftToTheCaller)
{
    // An empty name means there is nothing to build a caption from, so the text set beforehand has
    // to survive a successful read.
    App.DataFileName = "";
    App.Caption = "before";
    ASSERT_TRUE(Read_ProjectFile(Fixture("v21199_rc.qsb").string(), prj_));
    EXPECT_EQ(App.Caption, "before");
}

// A load case the external-force screen does not offer opens as the case it
// shows, and the user is told which line and field, what was read and what
// it became. Fixture v21200_pc_beamdir0: CalDirection (line 7) 0, CaseFlag
// 0..5 (lines 25-30) 1 1 1 1 0 0, GaibuCaseNo (line 288) 3.
struct NoticeCase {
    std::vector<std::pair<std::size_t, const char*>> lines;  // line index, text
    int16_t opened;                                          // GaibuCaseNo after the read
    const char* notice;                                      // after the path and "\r"; "" for none
    const char* why;
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.why; }

class CaseNoticeTest : public ReadProjectTest, public testing::WithParamInterface<NoticeCase> {};

// The read succeeds in each of these cases; what varies is whether the case number is replaced and
// whether a box says so.
TEST_P(CaseNoticeTest, ACaseTheScreenDoesNotOfferIsReportedWithWhatItBecame)
{
    const NoticeCase& c = GetParam();
    const std::string path = EditedFixture("v21200_pc_beamdir0.qsb", [&](auto& lines) {
        for (const auto& [index, text] : c.lines) lines[index] = text;
    });
    // The scripted UI needs an answer for each box. None is queued when no notice is expected, and
    // the emptiness check below then covers that case.
    if (*c.notice) ui_.Expect(MsgAnswer::Ok);
    ASSERT_TRUE(Read_ProjectFile(path, prj_)) << c.why;
    EXPECT_EQ(prj_.GaibuCaseNo, c.opened) << c.why;
    // Replacing the case number while reading does not count as an edit by the user, so the
    // project stays unmodified.
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    if (!*c.notice) {
        EXPECT_TRUE(ui_.shown().empty()) << c.why << ": " << ui_.shown().front().text;
        return;
    }
    ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
    EXPECT_EQ(ui_.shown()[0].text, path + "\r" + c.notice) << c.why;
    EXPECT_EQ(ui_.shown()[0].icon, MsgIcon::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseNoticeTest,
    testing::Values(
        NoticeCase{{{287, "          0"}},
                   1,
                   "288行目: 検討ケース番号 0（常時）は外力の画面で選べる検討ケースではありません。\r"
                   "1（地震時）として読み込みました。",
                   "常時, not on the screen's list"},
        NoticeCase{{{6, "          1"}, {287, "          6"}},
                   7,
                   "288行目: 検討ケース番号 6（常時）は外力の画面で選べる検討ケースではありません。\r"
                   "7（地震時）として読み込みました。",
                   "常時 of the parallel direction"},
        NoticeCase{{{27, "          0"}},
                   1,
                   "288行目: 検討ケース番号 3（クレーン設置時＋地震時）は外力の画面で選べる検討ケースではありません。\r"
                   "1（地震時）として読み込みました。",
                   "a case CaseFlag does not examine"},
        NoticeCase{{{287, "          9"}}, 9, "", "a case of the other direction: the writer moves it"},
        NoticeCase{{{25, "          0"}, {27, "          0"}}, 3, "", "both flags 0: the screen offers both"}));

// One way to make a file the reader must refuse, with the beginning of the message it must show.
struct RefusalCase {
    const char* what;
    // Receives the fixture, for edited copies of a good file, and the temporary folder, for files
    // built from raw bytes or special file types; returns the path to open.
    std::function<std::string(ReadProjectTest&, const std::string& dir)> make;  // the file to read
    const char* text;   // the start of the message (after the path, where it names one)
    bool pathFirst;     // the message starts with the path
    const char* title;  // empty: the application's title
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class RefusalTest : public ReadProjectTest, public testing::WithParamInterface<RefusalCase> {};

// Reads a good project first so that there is something to lose, then attempts the bad file over
// it and compares project, caption and flags with the state just before.
TEST_P(RefusalTest, ShowsAMessageAndLeavesEverythingAsItWas)
{
    const RefusalCase& c = GetParam();
    ASSERT_TRUE(Read_ProjectFile(Fixture("v21200_pc_beamdir0.qsb").string(), prj_));
    App.Caption = "Kelvorina - before";
    // These two flags are set to the opposite of what a successful read leaves, 0 and -1, so a
    // refusal that still ran the closing steps would be caught.
    App.ModifiedSinceSave = -1;
    App.KuiCountLoaded = 0;
    // A full copy, because the read works on prj_ itself; a partly filled project would differ
    // from it.
    const Project before = prj_;

    const std::string path = c.make(*this, dir_.path().string());
    // One answer for one box: a refusal must show a single message, not one for each line that
    // fails.
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Read_ProjectFile(path, prj_)) << c.what;

    ASSERT_EQ(ui_.shown().size(), 1u) << c.what;
    const auto& box = ui_.shown()[0];
    const std::string expected = c.pathFirst ? path + c.text : c.text;
    // Compares only the beginning, so a table entry may stop after the line number, as "\r45行目"
    // does. On failure the full text is printed.
    EXPECT_EQ(box.text.substr(0, expected.size()), expected) << c.what << "\n" << box.text;
    // Files that cannot be opened at all carry the application's title; files whose content is
    // refused carry the file error title.
    EXPECT_EQ(box.title, *c.title ? c.title : App.AppTitle) << c.what;
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_TRUE(prj_ == before) << c.what;
    EXPECT_EQ(App.Caption, "Kelvorina - before");
    EXPECT_EQ(App.ModifiedSinceSave, -1);
    EXPECT_EQ(App.KuiCountLoaded, 0);
    // The busy state must be ended on the refusal path too, or the program would keep showing it
    // after the message.
    EXPECT_FALSE(ui_.busy()) << c.what;
}

// Keeps the first `keep` lines. The number must not exceed the length of the fixture, since resize
// would then append empty lines instead of cutting.
std::string Cut(ReadProjectTest& t, std::size_t keep)
{
    return t.EditedFixture("v21200_pc_beamdir0.qsb", [keep](auto& lines) { lines.resize(keep); });
}

// Replaces a whole line, including any remark after the value. The index is 0-based and unchecked,
// so it must lie inside the fixture; the message to expect names index + 1.
std::string SetLine(ReadProjectTest& t, std::size_t index, std::string text,
                    const std::string& fixture = "v21200_pc_beamdir0.qsb")
{
    return t.EditedFixture(fixture, [&](auto& lines) { lines[index] = text; });
}

std::string RandomBytes(const std::string& dir)
{
    // The seed is fixed and the sequence of mt19937 is laid down by the C++ standard, so the same
    // bytes come out on every run and platform.
    std::mt19937 random(12345);
    std::string bytes(4096, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    const std::string path = dir + "/random.qsb";
    testsupport::WriteBytes(path, bytes);
    return path;
}

// Writes the bytes as they are, without passing through the text writer, so they may be empty or
// invalid in CP932.
std::string SjisLines(const std::string& dir, const std::string& bytes)
{
    const std::string path = dir + "/lines.qsb";
    testsupport::WriteBytes(path, bytes);
    return path;
}

// This message starts without the path, so its cases set pathFirst to false; the versions 21201
// and 99999 both lead to it.
const char* const kNewer =
    "開こうとしているファイルは\r現在使用しているシステムのバージョンよりも新しいバージョンで作成されたものです。\r"
    "本システムを最新版にしてから開いて下さい";

INSTANTIATE_TEST_SUITE_P(
    BadFiles, RefusalTest,
    testing::Values(
        RefusalCase{"missing file",
                    [](auto&, const std::string& dir) { return dir + "/missing.qsb"; },
                    "ファイルを開けません（ファイルが見つかりません）",
                    true,
                    ""},
        RefusalCase{"a folder",
                    [](auto&, const std::string& dir) { return dir; },
                    "ファイルを開けません（フォルダで、通常のファイルではありません）",
                    true,
                    ""},
        RefusalCase{"a named pipe without a writer: refused at once",
                    [](auto&, const std::string& dir) {
                        // Opening a pipe for reading normally blocks until a writer appears, and
                        // none ever does here. A reader that opened it before looking at the file
                        // type would hang the test instead of failing it.
                        const std::string path = dir + "/pipe.qsb";
                        ::mkfifo(path.c_str(), 0600);
                        return path;
                    },
                    "ファイルを開けません（名前付きパイプで、通常のファイルではありません）",
                    true,
                    ""},
        RefusalCase{"a socket, named as one",
                    [](auto&, const std::string& dir) {
                        const std::string path = dir + "/socket.qsb";
                        // The socket is needed only so that bind creates its name in the folder;
                        // nothing listens on it or connects to it.
                        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        // sun_path is a short fixed array. snprintf keeps the terminating zero,
                        // but a longer path would be cut and the bound name would no longer be the
                        // one returned, so the temporary folder's path has to be short.
                        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
                        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
                        ::close(fd);  // the name stays
                        return path;
                    },
                    "ファイルを開けません（ソケットで、通常のファイルではありません）",
                    true,
                    ""},
        RefusalCase{"newer than the program",
                    [](auto& test, auto&) { return SetLine(test, 0, " 21201 "); },
                    kNewer,
                    false,
                    "ファイルエラー"},
        RefusalCase{"empty file",
                    [](auto&, const std::string& dir) { return SjisLines(dir, ""); },
                    "\rファイルが途中で終わっています",
                    true,
                    "ファイルエラー"},
        RefusalCase{"only the version line",
                    [](auto& test, auto&) { return Cut(test, 1); },
                    "\rファイルが途中で終わっています",
                    true,
                    "ファイルエラー"},
        RefusalCase{"ends inside the pile blocks",
                    [](auto& test, auto&) { return Cut(test, 150); },
                    "\rファイルが途中で終わっています",
                    true,
                    "ファイルエラー"},
        RefusalCase{"last line missing",
                    [](auto& test, auto&) { return Cut(test, 388); },
                    "\rファイルが途中で終わっています",
                    true,
                    "ファイルエラー"},
        RefusalCase{"21 pile rows",
                    [](auto& test, auto&) { return SetLine(test, 44, "         21"); },
                    "\r45行目",
                    true,
                    "ファイルエラー"},
        RefusalCase{"negative pile rows",
                    [](auto& test, auto&) { return SetLine(test, 45, "         -1"); },
                    "\r46行目",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a version beyond 16 bits",
                    [](auto& test, auto&) { return SetLine(test, 0, " 99999 "); },
                    kNewer,
                    false,
                    "ファイルエラー"},
        RefusalCase{"a negative version beyond 16 bits",
                    [](auto& test, auto&) { return SetLine(test, 0, " -99999 "); },
                    "\r1行目: バージョン「 -99999 」を扱えません",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a version beyond a double",
                    [](auto& test, auto&) { return SetLine(test, 0, " 1e400 "); },
                    "\r1行目: バージョン「 1e400 」を扱えません",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a real beyond a double",
                    [](auto& test, auto&) { return SetLine(test, 32, "      1e400     $平面形状　幅"); },
                    "\r33行目: 値「1e400」を数値として読めません",
                    true,
                    "ファイルエラー"},
        RefusalCase{"an integer beyond 16 bits",
                    [](auto& test, auto&) { return SetLine(test, 36, "      40000"); },
                    "\r37行目: 値「40000」を数値として読めません",
                    true,
                    "ファイルエラー"},
        RefusalCase{"an integer beyond 16 bits in field 3",
                    [](auto& test, auto&) { return SetLine(test, 80, "          2          1   99999.99"); },
                    "\r81行目: 値「99999.99」を数値として読めません",
                    true,
                    "ファイルエラー"},
        RefusalCase{"9 corrosion ranges",
                    [](auto& test, auto&) { return SetLine(test, 65, "          9"); },
                    "\r66行目: 杭の腐食設定数 9 が 0～8 の範囲にありません",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a negative corrosion count",
                    [](auto& test, auto&) { return SetLine(test, 65, "         -1"); },
                    "\r66行目: 杭の腐食設定数 -1",
                    true,
                    "ファイルエラー"},
        RefusalCase{"51 self-weight ranges",
                    [](auto& test, auto&) { return SetLine(test, 73, "         51", "v21199_rc.qsb"); },
                    "\r74行目: 等分布荷重変化点の数 51 が 0～50",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a negative cap-beam count",
                    [](auto& test, auto&) { return SetLine(test, 80, "         -1          1          1"); },
                    "\r81行目: 受梁の数 -1",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a girder section beyond every catalogue",
                    [](auto& test, auto&) { return SetLine(test, 85, "         41"); },
                    "\r86行目: ホロー桁の断面番号 41 が 0～40",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a negative girder count",
                    [](auto& test, auto&) { return SetLine(test, 92, "         -1"); },
                    "\r93行目: ホロー桁の桁数 -1",
                    true,
                    "ファイルエラー"},
        RefusalCase{"21 soil layers",
                    [](auto& test, auto&) { return SetLine(test, 239, "         21"); },
                    "\r240行目: 土層数 21 が 0～20",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a case number below the cases",
                    [](auto& test, auto&) { return SetLine(test, 287, "         -1"); },
                    "\r288行目: 検討ケース番号 -1 が 0、1、3、6、7、9 のいずれでもありません",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a case number that would move on every save",
                    [](auto& test, auto&) { return SetLine(test, 287, "         12"); },
                    "\r288行目: 検討ケース番号 12",
                    true,
                    "ファイルエラー"},
        RefusalCase{"21 concentrated loads",
                    [](auto& test, auto&) { return SetLine(test, 303, "         21"); },
                    "\r304行目: 集中荷重の数 21 が 0～20",
                    true,
                    "ファイルエラー"},
        RefusalCase{"a negative load count",
                    [](auto& test, auto&) { return SetLine(test, 303, "         -3"); },
                    "\r304行目: 集中荷重の数 -3",
                    true,
                    "ファイルエラー"},
        RefusalCase{"11 member rows",
                    [](auto& test, auto&) { return SetLine(test, 360, "         11"); },
                    "\r361行目: 上部工の部材数 11 が 0～10",
                    true,
                    "ファイルエラー"},
        RefusalCase{"11 widths of the vertical part",
                    [](auto& test, auto&) { return SetLine(test, 380, "         11          1          0"); },
                    "\r381行目: 鉛直部の幅の数 11 が 0～10",
                    true,
                    "ファイルエラー"},
        RefusalCase{"bytes that are not CP932",
                    [](auto&, const std::string& dir) { return SjisLines(dir, " 21200 \r\n\x85\x40\xff\r\n"); },
                    "\r2行目: Shift-JIS（CP932）のテキストとして読めない内容があります。",
                    true,
                    "ファイルエラー"},
        RefusalCase{"random bytes",
                    [](auto&, const std::string& dir) { return RandomBytes(dir); },
                    "",
                    true,
                    "ファイルエラー"}));

}  // namespace read_project_test
