#include "main/import/import_old.h"

#include "main/reader/read_project.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace import_test {

using testsupport::TempDir;

constexpr float kProgramVersion = 21200;
const char* const kEmbeddedNotice = "打設条件が「埋込み杭」にされているデータは「打込鋼管」に自動的に設定されます";

/// An 11-character value column as the files carry it.
std::string Column(const std::string& text)
{
    return std::string(11 - std::min<std::size_t>(11, text.size()), ' ') + text;
}

class ImportTest : public testing::Test {
public:
    void SetUp() override
    {
        App = ProgramState{};
        App.DataVersion = kProgramVersion;
        App.Caption = "Kelvorina - before";
    }

    /// Imports fixture `name` (or a path) the way the file command does: the
    /// names are set from the path first.
    bool Import(const std::string& path)
    {
        App.DataFileName = std::filesystem::path(path).filename().string();
        return Import_OldFile(path, prj_);
    }
    /// Reads fixture `name` (or a path) under the old format's reading rules
    /// alone, as an import does before the screens' rules.
    bool Read(const std::string& path)
    {
        App.DataFileName = std::filesystem::path(path).filename().string();
        return Read_OldFile(path, prj_);
    }

    /// A copy of fixture `name` with its lines changed by `edit`.
    std::string EditedFixture(const std::string& name, const std::function<void(std::vector<std::string>&)>& edit)
    {
        std::vector<std::string> lines = ReadTextLines(Fixture(name)).ToStrings();
        edit(lines);
        const auto path = dir_ / name;
        WriteTextLines(path, lines);
        return path.string();
    }

    /// Replaces the first line of fixture `name` that contains `text`.
    std::string ReplacedLine(const std::string& name, const std::string& text, const std::string& line)
    {
        return EditedFixture(name, [&](std::vector<std::string>& lines) {
            const auto it = std::find_if(
                lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
            ASSERT_NE(it, lines.end()) << text;
            *it = line;
        });
    }

protected:
    ScriptedUserIO ui_;
    ScopedUi scope_{ui_};
    TempDir dir_;
    Project prj_;
};

// ---------------------------------------------------------------------------
// Whole files, field by field.

// RC pier, version 11302: one block per pile column, embedded piles, crane
// settings, two deck-block members in the plasticity section.
TEST_F(ImportTest, RcFileWithColumnRepresentatives)
{
    ui_.Expect(MsgAnswer::Ok);  // the embedded piles' notice
    ASSERT_TRUE(Import(Fixture("v11302_rc.tvk").string()));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0], (ShownBox{kEmbeddedNotice, "打設条件の変更", MsgButtons::Ok, MsgIcon::Exclamation}));

    EXPECT_EQ(prj_.JobName, "旧形式ＲＣ桟橋　インポート試験");
    EXPECT_EQ(prj_.PierType, PierKind::Rc);
    // Settings the old TVK format lacks: its defaults, over the file's values.
    EXPECT_EQ(prj_.CalMethod, 2);
    EXPECT_EQ(prj_.IterLimit, 100);
    EXPECT_EQ(prj_.DivPitch, 0.5);
    EXPECT_EQ(prj_.MpFactor, 0.95);
    EXPECT_EQ(prj_.AllowDuctility, 1.0);
    EXPECT_EQ(prj_.ConvTol, (std::array<double, 3>{0.5, 0.5, 0.5}));
    EXPECT_EQ(prj_.KhParam, (std::array<double, 4>{0.01, 1.0, 0.02, 0.25}));
    EXPECT_EQ(prj_.ConcreteFck, 24.0);
    EXPECT_EQ(prj_.ConcreteE, 25.0);
    EXPECT_EQ(prj_.CaseIndexPerp, (std::array<int16_t, 6>{0, 1, -1, 3, -1, -1}));
    EXPECT_EQ(prj_.CaseIndexPara, (std::array<int16_t, 4>{6, 7, -1, 9}));

    EXPECT_EQ(prj_.DeckLength, 14.0);
    EXPECT_EQ(prj_.DeckBottomLevel, 2.2);
    EXPECT_EQ(prj_.SlabJoint, (std::array<int16_t, 2>{3, 2}));
    EXPECT_EQ(prj_.SeaLevel, 1.9);
    EXPECT_EQ(prj_.KuiCount, (std::array<int16_t, 2>{2, 2}));
    EXPECT_EQ(prj_.KuiSpanPara, (std::vector<double>{0, 2, 12, 14}));
    EXPECT_EQ(prj_.KuiSpanPerpSaved, (std::vector<double>{0, 2, 14, 16}));
    EXPECT_EQ(prj_.CathodicRate, 0.9);
    EXPECT_EQ(prj_.DesignKh, 0.25);

    // Corrosion of column 2; the upper level 99909.000 meant the virtual ground.
    const KuiFskRecord& fsk = prj_.KuiTable[0][2].KuiFsk;
    EXPECT_EQ(prj_.KuiTable[0][1].KuiFsk.FskCount, 0);
    EXPECT_EQ(fsk.FskCount, 2);
    EXPECT_EQ(fsk.FskUpper[1], -1.0);
    EXPECT_EQ(fsk.FskProtect[1], 1);
    EXPECT_EQ(fsk.FskUpper[2], 0.0);
    EXPECT_EQ(fsk.FskRate[2], 0.03);
    EXPECT_EQ(fsk.FskLimitMode[2], 1);

    const JobukoBlock& jb = prj_.Jobuko;
    EXPECT_EQ(jb.Jijyu[1].Count, 2);
    EXPECT_EQ(jb.Jijyu[1].Upper[2], 8.0);
    EXPECT_EQ(jb.Jijyu[1].Weight[2], 33.5);
    EXPECT_EQ(jb.Jijyu[2].Weight[2], 32.0);
    EXPECT_EQ(jb.Apron, 1.5);
    EXPECT_EQ(jb.SlabThick, 1.2);
    EXPECT_EQ(jb.PaveThick, 0.1);
    EXPECT_EQ(jb.ApSlab, (std::array<double, 5>{0.4, 24.5, 0.1, 22.5, 1.5}));
    EXPECT_EQ(prj_.KuiSelfWeight, 1);
    EXPECT_EQ(prj_.RigidZone, 1);

    // Every pile of column j has the values of the block of column j.
    EXPECT_EQ(prj_.DrivingMethod, 0) << "embedded piles become driven steel pipes";
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            SCOPED_TRACE(testing::Message() << "pile " << i << "," << j);
            const KuiDimRecord& k = prj_.KuiTable[i][j].KuiDim;
            EXPECT_EQ(k.KuiType[0], j == 1 ? 0 : 1);
            EXPECT_EQ(k.Length, 36.0);
            EXPECT_EQ(k.EmbedLength, 0.1);
            EXPECT_EQ(k.MpCorr, 1.0);
            EXPECT_EQ(k.YieldStress, 235000.5) << "right-aligned in characters 15-25, fraction kept";
            EXPECT_EQ(k.Diameter, 800.0);
            EXPECT_EQ(k.Thick[0], j == 1 ? 12.0 : 14.0);
            EXPECT_EQ(k.Thick[1], 12.0);
            EXPECT_EQ(k.SectChangePos, j == 1 ? 0.0 : 12.0);
            EXPECT_EQ(k.CatalogFlag, j == 1 ? 0 : 1);
            const KuiDrivingRecord& d = prj_.KuiTable[i][j].KuiDriving;
            const double tipN = j == 1 ? 50.0 : 45.0;
            const double plug = j == 1 ? 0.8 : 0.7;
            EXPECT_EQ(d.TipNEmbed, tipN);
            EXPECT_EQ(d.PlugEffect, plug);
            EXPECT_EQ(d.TipN, tipN);
            EXPECT_EQ(d.MeanN4D, tipN);
            EXPECT_EQ(d.PlugRatio, plug);
            // Soil is carried pile by pile in every version.
            const KuiDosoRecord& s = prj_.KuiTable[i][j].KuiDoso;
            EXPECT_EQ(s.DosoCount, 2);
            EXPECT_EQ(s.DosoTop[1], i == 1 ? -12.0 : -10.5);
            EXPECT_EQ(s.KhMethod[1], 6);
            EXPECT_EQ(s.Phi[2], 35.0);
            EXPECT_EQ(s.BearingLayer[2], 1);
            EXPECT_EQ(s.NValue[2], 30.0);
            EXPECT_EQ(prj_.KuiTable[i][j].KuiFsk, KuiFskRecord{}) << "corrosion stays with the column";
        }
    }
    EXPECT_EQ(prj_.KuiTable[0][2].KuiDriving.TipN, 45.0) << "the representative is converted too";

    const GaibuBlock& g = prj_.Gaibu;
    EXPECT_EQ(prj_.GaibuCaseNo, 1);
    EXPECT_EQ(g.SeaUnitWeight, 10.1);
    EXPECT_EQ(g.Traction, 150.0);
    EXPECT_EQ(g.BerthForce, 300.0);
    EXPECT_EQ(g.Surcharge[3], 5.0);
    EXPECT_EQ(g.MomentFlag[3], 1);
    EXPECT_EQ(g.MomentHeight[3], 2.0);
    EXPECT_EQ(g.LoadCount[1], 2);
    EXPECT_EQ(g.Loads[1].V[2], 150.0);
    // Crane settings become crane loads: case 3 slot 1 (state 1, 85 kN) ...
    EXPECT_EQ(g.Loads[3].X[1], 8.0);
    EXPECT_EQ(g.Loads[3].V[1], 850.0);
    EXPECT_EQ(g.Loads[3].CraneFlag[1], 1);
    EXPECT_EQ(g.Loads[3].CraneState[1], 1);
    EXPECT_EQ(g.Loads[3].H[1], 85.0);
    // ... case 2 slot 1 although the case has no loads, case 8 slot 0 ...
    EXPECT_EQ(g.LoadCount[2], 0);
    EXPECT_EQ(g.Loads[2].CraneFlag[1], 1);
    EXPECT_EQ(g.Loads[8].CraneFlag[0], 1);
    // ... and nothing for slot 21 of case 9.
    EXPECT_EQ(g.Loads[9], ConcLoad{});
    EXPECT_EQ(g.CraneEqPosMode[1], 21);

    // Plasticity: the count from the file, the two members and M-phi set 0 zero.
    const BlockModelRecord& b = jb.BlockModel;
    EXPECT_EQ(b.Count[0], 2);
    EXPECT_EQ(b.RigidLen[0][1][0] + b.RigidLen[0][2][1] + b.MemberLen[0][2][0], 0.0);
    EXPECT_EQ(b.MemberAttr[0][1][0] + b.MemberAttr[0][2][2], 0);
    EXPECT_EQ(b.MphiM[0], (std::array<double, 3>{}));
    EXPECT_EQ(b.MphiPhi[0], (std::array<double, 3>{}));

    // Closing steps: caption, flags and the change-detection copy after the conversion.
    EXPECT_EQ(App.Caption, "Kelvorina - v11302_rc");
    EXPECT_EQ(ui_.caption(), "Kelvorina - v11302_rc");
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_EQ(App.KuiCountLoaded, -1);
    EXPECT_EQ(App.GaibuLoaded, -1);
    EXPECT_EQ(prj_.KuiTableSaved[2][2].KuiDriving, prj_.KuiTable[2][2].KuiDriving);
    EXPECT_EQ(prj_.JobukoSaved, prj_.Jobuko);
    EXPECT_EQ(prj_.GaibuSaved, prj_.Gaibu);
}

// The same pier written by a version with a block for every pile reads into
// the same piles; only the representative records of the older file differ.
TEST_F(ImportTest, PerPileFileGivesTheSamePiles)
{
    ui_.Expect(MsgAnswer::Ok);
    ui_.Expect(MsgAnswer::Ok);
    ASSERT_TRUE(Import(Fixture("v11302_rc.tvk").string()));
    const Project older = prj_;
    prj_ = Project{};
    ASSERT_TRUE(Import(Fixture("v11303_rc.tvk").string()));

    EXPECT_EQ(prj_.KuiTable[0][1].KuiDim, KuiDimRecord{}) << "11303 fills no representative";
    EXPECT_EQ(prj_.KuiTable[0][2].KuiFsk, older.KuiTable[0][2].KuiFsk);
    Project withoutRepresentatives = older;
    for (int j = 0; j <= 2; ++j) {
        withoutRepresentatives.KuiTable[0][j].KuiDim = {};
        withoutRepresentatives.KuiTable[0][j].KuiDriving = {};
    }
    EXPECT_TRUE(withoutRepresentatives == prj_);
}

// PC pier with cap beams perpendicular, version 11302: one block per pile row,
// a catalogue block, inner-excavation driving, girders, curbs, widths.
TEST_F(ImportTest, PcFileWithRowRepresentatives)
{
    // What the file does not reach keeps the value of the project open before.
    prj_.Jobuko.BlockModel.Count[0] = 3;
    prj_.Jobuko.BlockModel.MphiM[0][1] = 11.0;
    prj_.Jobuko.BlockModel.MphiM[8][0] = 12.0;
    prj_.Jobuko.BlockModel.RigidLen[1][2][0] = 13.0;
    // One row across the face line: read whole, and refused by the import.
    ASSERT_TRUE(Read(Fixture("v11302_pc_beamdir0.tvk").string()));
    EXPECT_TRUE(ui_.shown().empty()) << "no notice for inner excavation";

    EXPECT_EQ(prj_.JobName, "ＰＣ桟橋（受梁は法線直角方向）");
    EXPECT_EQ(prj_.PierType, PierKind::Pc);
    EXPECT_EQ(prj_.BeamDir, 0);
    EXPECT_EQ(prj_.KuiCount, (std::array<int16_t, 2>{2, 1}));
    EXPECT_EQ(prj_.LoadWidthMode, 1);
    EXPECT_EQ(prj_.LoadWidth, 5.0);
    EXPECT_EQ(prj_.SeisMethod, 1);
    EXPECT_EQ(prj_.DesignKh, 0.0);
    EXPECT_EQ(prj_.GroundFactor, 1.2);
    EXPECT_EQ(prj_.ImportanceFactor, 1.1);

    // Eight corrosion rows, the most a pile column holds.
    const KuiFskRecord& fsk = prj_.KuiTable[0][1].KuiFsk;
    EXPECT_EQ(fsk.FskCount, 8);
    EXPECT_EQ(fsk.FskUpper[8], -8.0);
    EXPECT_EQ(prj_.CtoNDenom, 6.25) << "the lines after stay in step";

    const JobukoBlock& jb = prj_.Jobuko;
    EXPECT_EQ(jb.BeamDim[6], 0.6);
    EXPECT_EQ(jb.BeamCount, 2);
    EXPECT_EQ(jb.BeamSectMode, 1);
    EXPECT_EQ(jb.HoroJoint, 1);
    ASSERT_EQ(jb.BeamRows.size(), 3u);
    EXPECT_EQ(jb.BeamRows[2], (BeamRow{0.35, 1.2}));
    EXPECT_EQ(jb.UnitWeights, (std::array<double, 5>{24.5, 24.6, 24.7, 24.8, 22.6}));
    EXPECT_EQ(prj_.HoroSectNo, 3);
    EXPECT_EQ(jb.HoroE, 33.0);
    EXPECT_EQ(jb.HoroPerGirder, 30);
    ASSERT_EQ(prj_.HoroSpanCount, 2);
    ASSERT_EQ(prj_.HoroLen.size(), 3u);
    // The first line of a span is element 1, the second element 0.
    EXPECT_EQ(prj_.HoroLen[2], (HoroLenRow{9.4, 9.5, 9.1, 0.61, 0.62, 0.4, 0.3, 0.2}));
    EXPECT_EQ(jb.FillConcE, 25.0);
    EXPECT_EQ(jb.CurbMode, 1);
    EXPECT_EQ(jb.Curb[1].Width, 0.6);
    EXPECT_EQ(jb.Curb[1].Pattern, 1);
    EXPECT_EQ(jb.CurbPaveThick, 0.1);

    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(testing::Message() << "pile row " << i);
        const KuiRecord& pile = prj_.KuiTable[i][1];
        EXPECT_EQ(pile.KuiDim, prj_.KuiTable[i][0].KuiDim) << "every field, rebar ratios included";
        EXPECT_EQ(pile.KuiDriving, prj_.KuiTable[i][0].KuiDriving);
        EXPECT_EQ(pile.KuiDim.Length, i == 1 ? 40.0 : 42.0);
        EXPECT_EQ(pile.KuiDim.KuiType[1], 1);
        EXPECT_EQ(pile.KuiDim.NLModel, 1);
        EXPECT_EQ(pile.KuiDim.MpCorr, 0.95);
        EXPECT_EQ(pile.KuiDim.TiltAngle, 10.0);
        EXPECT_EQ(pile.KuiDim.YieldStress, 315000.25);
        EXPECT_EQ(pile.KuiDim.Moment, (std::array<double, 3>{100, 200, 300}));
        EXPECT_EQ(pile.KuiDim.Curvature, (std::array<double, 3>{1, 2, 3}));
        EXPECT_EQ(pile.KuiDim.EffThick, (std::array<double, 2>{9, 8}));
        EXPECT_EQ(pile.KuiDim.JointReduction, 90.0);
        EXPECT_EQ(pile.KuiDim.EdgeDist, (std::array<double, 4>{0.5, 0.6, 0.7, 0.8}));
        EXPECT_EQ(pile.KuiDriving.EmbedRatio, double(i));
        EXPECT_EQ(pile.KuiDriving.TipQu, i == 1 ? 300.0 : 310.0);
        EXPECT_EQ(pile.KuiDriving.TipN, 0.0);
        EXPECT_EQ(pile.KuiDoso.DosoTop[1], i == 1 ? -14.0 : -13.0);
    }
    EXPECT_EQ(prj_.KuiTable[1][1].KuiDim.CatalogFlag, 1);
    EXPECT_EQ(prj_.KuiTable[2][1].KuiDim.RebarRatio, (std::array<double, 2>{0.0125, 0.01}));
    EXPECT_EQ(prj_.KuiTable[0][1].KuiDim, KuiDimRecord{}) << "rows are the representatives here";
    EXPECT_EQ(prj_.DrivingMethod, 1);
    EXPECT_EQ(prj_.NakaboriMethod, 2);

    // Crane of case 2 in slot 2; slot -1 of case 3 is skipped.
    EXPECT_EQ(prj_.Gaibu.Loads[2].CraneFlag[2], 1);
    EXPECT_EQ(prj_.Gaibu.Loads[2].CraneState[2], 1);
    EXPECT_EQ(prj_.Gaibu.Loads[2].H[2], 60.0);
    EXPECT_EQ(prj_.Gaibu.Loads[3], ConcLoad{});
    EXPECT_EQ(prj_.Gaibu.BerthMode, 1);

    // Plasticity: counts and widths from the file, every value reached 0.
    const BlockModelRecord& b = jb.BlockModel;
    EXPECT_EQ(b.Count, (std::array<int16_t, 3>{3, 1, 0}));
    EXPECT_EQ(b.RigidLen[1][1], (std::array<double, 2>{}));
    EXPECT_EQ(b.MemberAttr[1][1], (std::array<int16_t, 3>{}));
    EXPECT_EQ(b.RigidLen[1][2][0], 13.0) << "a member above the count keeps its value";
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_EQ(b.MphiM[kind], (std::array<double, 3>{})) << kind;
        EXPECT_EQ(b.MphiPhi[kind], (std::array<double, 3>{})) << kind;
    }
    EXPECT_EQ(b.MphiM[0][1], 11.0) << "the RC deck's set is not in a PC file";
    EXPECT_EQ(b.MphiM[8][0], 12.0) << "a set beyond the widths read";
    EXPECT_EQ(b.BeamAttr, (std::array<int16_t, 2>{}));
    EXPECT_EQ(b.VertWidthCount, 2);
    EXPECT_EQ(b.VertWidth[0], 1.0);
    EXPECT_EQ(b.VertWidth[1], 1.2);
}

// A pile-row count that the basic-conditions screen refuses once it shows
// the project (it would empty the box, and no save could follow) refuses the
// import whole in the screen's words.
TEST_F(ImportTest, APcPierOnOneRowIsRefusedWhole)
{
    prj_.JobName = "before";
    App.ModifiedSinceSave = -1;
    const Project before = prj_;
    const std::string path = Fixture("v11302_pc_beamdir0.tvk").string();
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Import(path)) << "one row across the face line";
    ASSERT_EQ(ui_.shown().size(), 1u);
    const std::string& text = ui_.shown()[0].text;
    for (const std::string& part : {path,
                                    std::string("基本条件画面: ＰＣ横桟橋では杭列は２本以上必要です"),
                                    std::string("「法線直角方向の杭の本数」が 1 本です"),
                                    std::string("「桟橋種類」をＲＣ桟橋にした")})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_TRUE(prj_ == before) << "nothing of the file taken";
    EXPECT_EQ(App.Caption, "Kelvorina - before");
    EXPECT_EQ(App.ModifiedSinceSave, -1);
}

// ---------------------------------------------------------------------------
// Version branches of the same per-pile file (its line 1 changed).

struct VersionCase {
    int version;
    bool defaults;  // settings the old TVK format lacks
    bool crane;     // crane settings turned into crane loads
    const char* why;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.why; }

class OldVersionTest : public ImportTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(OldVersionTest, DefaultsAndCraneLoadsByVersion)
{
    const VersionCase& c = GetParam();
    ui_.Expect(MsgAnswer::Ok);
    const std::string path = EditedFixture(
        "v11303_rc.tvk", [&](std::vector<std::string>& lines) { lines[0] = " " + std::to_string(c.version) + " "; });
    ASSERT_TRUE(Import(path)) << c.why;
    EXPECT_TRUE(ui_.shown().size() == 1u && ui_.shown()[0].text == kEmbeddedNotice) << "never refused: " << c.why;

    // The file holds CalMethod 0, IterLimit 50, DivPitch 0.25, MpFactor 1.00,
    // AllowDuctility 1.25, ConvTol 0.10, KhParam 0.05, 2.0, 0.04, 0.25.
    EXPECT_EQ(prj_.CalMethod, c.defaults ? 2 : 0) << c.why;
    EXPECT_EQ(prj_.IterLimit, c.defaults ? 100 : 50) << c.why;
    EXPECT_EQ(prj_.DivPitch, c.defaults ? 0.5 : 0.25) << c.why;
    EXPECT_EQ(prj_.MpFactor, c.defaults ? 0.95 : 1.0) << c.why;
    EXPECT_EQ(prj_.AllowDuctility, c.defaults ? 1.0 : 1.25) << c.why;
    EXPECT_EQ(prj_.ConvTol[1], c.defaults ? 0.5 : 0.1) << c.why;
    EXPECT_EQ(prj_.KhParam[0], c.defaults ? 0.01 : 0.05) << c.why;
    EXPECT_EQ(prj_.KhParam[1], c.defaults ? 1.0 : 2.0) << c.why;
    EXPECT_EQ(prj_.KhParam[2], c.defaults ? 0.02 : 0.04) << c.why;
    EXPECT_EQ(prj_.KhParam[3], 0.25) << c.why;

    const GaibuBlock& g = prj_.Gaibu;
    EXPECT_EQ(g.Loads[3].CraneFlag[1], c.crane ? 1 : 0) << c.why;
    EXPECT_EQ(g.Loads[3].CraneState[1], c.crane ? 1 : 0) << c.why;
    EXPECT_EQ(g.Loads[3].H[1], c.crane ? 85.0 : 0.0) << c.why;
    EXPECT_EQ(g.Loads[8].CraneFlag[0], c.crane ? 1 : 0) << c.why;
    EXPECT_EQ(g.Loads[3].V[1], 850.0) << c.why;
    EXPECT_EQ(g.CraneEqH[0], 85.0) << "the settings stay as read: " << c.why;

    // One block per pile in all of these: no representative, every pile its own.
    EXPECT_EQ(prj_.KuiTable[0][2].KuiDim, KuiDimRecord{}) << c.why;
    EXPECT_EQ(prj_.KuiTable[2][2].KuiDim.Thick[0], 14.0) << c.why;
    // Plasticity values are never taken, whatever the version.
    EXPECT_EQ(prj_.Jobuko.BlockModel.Count[0], 2) << c.why;
    EXPECT_EQ(prj_.Jobuko.BlockModel.MphiM[0][2], 0.0) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, OldVersionTest,
                         testing::Values(VersionCase{11303, true, true, "first version with a block per pile"},
                                         VersionCase{19999, true, true, "last version before the analysis settings"},
                                         VersionCase{20000, false, true, "analysis settings carried"},
                                         VersionCase{21000, false, true, "last version with crane settings only"},
                                         VersionCase{21001, false, false, "crane loads carried"},
                                         VersionCase{
                                             30000, false, false, "newer than the program: read all the same"}));

// ---------------------------------------------------------------------------
// Field rules.

constexpr int16_t kRefusedText = -999;  // the file is refused and the field keeps its value

struct IntegerCase {
    const char* text;
    int16_t expected;  // or kRefusedText
    const char* why;
};
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.why; }

class IntegerFieldTest : public ImportTest, public testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerFieldTest, TakesAWholeNumberOrKeepsTheOldValue)
{
    const IntegerCase& c = GetParam();
    ui_.Expect(MsgAnswer::Ok);
    prj_.KhRowFlag[0] = 7;  // the project open before
    // Line 20 begins with KhRowFlag(0), an integer of no fixed range.
    const std::string path = EditedFixture(
        "v11303_rc.tvk", [&](std::vector<std::string>& lines) { lines[19] = Column(c.text) + lines[19].substr(11); });
    if (c.expected == kRefusedText) {
        EXPECT_FALSE(Import(path)) << c.why;
        EXPECT_EQ(prj_.KhRowFlag[0], 7) << c.why;
        ASSERT_EQ(ui_.shown().size(), 1u);
        EXPECT_NE(ui_.shown()[0].text.find("20行目: "), std::string::npos) << ui_.shown()[0].text;
        return;
    }
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(prj_.KhRowFlag[0], c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Texts, IntegerFieldTest,
                         testing::Values(IntegerCase{"2.5", kRefusedText, "a fraction: no integer the writer prints"},
                                         IntegerCase{"-2.5", kRefusedText, "a negative fraction neither"},
                                         IntegerCase{"2.000", 2, "a whole number with decimals is that number"},
                                         IntegerCase{"32768", kRefusedText, "past 16 bits"},
                                         IntegerCase{"-32768", -32768, "the smallest 16-bit value fits"},
                                         IntegerCase{"abc", kRefusedText, "text that is no number"},
                                         IntegerCase{"", kRefusedText, "a blank field"},
                                         IntegerCase{"0x10", kRefusedText, "hexadecimal"},
                                         IntegerCase{"1.#INF", kRefusedText, "the old runtime's infinity"}));

struct UpperCase {
    const char* text;
    double upper;
    int16_t mode;
    const char* why;
};
void PrintTo(const UpperCase& c, std::ostream* os) { *os << c.why; }

class CorrosionUpperTest : public ImportTest, public testing::WithParamInterface<UpperCase> {};

TEST_P(CorrosionUpperTest, TheOldVirtualGroundMark)
{
    const UpperCase& c = GetParam();
    ui_.Expect(MsgAnswer::Ok);
    // The second corrosion row of column 2 carries limit mode 2 in the file.
    const std::string path =
        ReplacedLine("v11303_rc.tvk", "99909.000", Column(c.text) + Column("0.030") + Column("0") + Column("2"));
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(prj_.KuiTable[0][2].KuiFsk.FskUpper[2], c.upper) << c.why;
    EXPECT_EQ(prj_.KuiTable[0][2].KuiFsk.FskLimitMode[2], c.mode) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CorrosionUpperTest,
    testing::Values(UpperCase{"99909.000", 0.0, 1, "the mark: up to the virtual ground, level 0"},
                    UpperCase{"99909", 0.0, 1, "the same value without decimals"},
                    UpperCase{"99909.001", 99909.001, 2, "not exactly the mark: kept with the file's mode"},
                    UpperCase{"-3.000", -3.0, 2, "an ordinary level"}));

struct YieldCase {
    const char* line;
    double yield;
    const char* why;
};
void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.why; }

class YieldStressTest : public ImportTest, public testing::WithParamInterface<YieldCase> {};

TEST_P(YieldStressTest, SecondValueOfLineFiveFromCharacters12To25)
{
    const YieldCase& c = GetParam();
    ui_.Expect(MsgAnswer::Ok);
    const std::string path = EditedFixture("v11303_rc.tvk", [&](std::vector<std::string>& lines) {
        for (std::string& line : lines)
            if (line.find("235000.50") != std::string::npos) line = c.line;
    });
    if (c.yield < 0) {  // refused
        EXPECT_FALSE(Import(path)) << c.why;
        return;
    }
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(prj_.KuiTable[1][1].KuiDim.YieldStress, c.yield) << c.why;
    EXPECT_EQ(prj_.KuiTable[1][1].KuiDim.TiltAngle, 5.0) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, YieldStressTest,
    testing::Values(YieldCase{"        5.0     235000.50     $傾斜角,降伏応力度", 235000.5, "right-aligned in 15-25"},
                    YieldCase{"        5.0  235000.50     $傾斜角,降伏応力度", 235000.5, "right-aligned in 12-22"},
                    YieldCase{"        5.0", -1, "only the first value: refused"},
                    YieldCase{"        5.0        abc", -1, "text instead of a number: refused"}));

// ---------------------------------------------------------------------------
// The plasticity section's length by pier type: the file ends right after it,
// so a reader that wanted one line more would report a truncated file, and
// one line less must be reported as such.

struct PlasticityLinesCase {
    const char* fixture;
    int linesAfterHeading;  // what the section takes
    const char* why;
};
void PrintTo(const PlasticityLinesCase& c, std::ostream* os) { *os << c.why; }

class PlasticityLinesTest : public ImportTest, public testing::WithParamInterface<PlasticityLinesCase> {};

TEST_P(PlasticityLinesTest, ConsumesExactlyItsLines)
{
    const PlasticityLinesCase& c = GetParam();
    std::vector<std::string> lines = ReadTextLines(Fixture(c.fixture)).ToStrings();
    const auto heading = std::find(lines.begin(), lines.end(), "$上部工　塑性");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(lines.end() - heading - 1, c.linesAfterHeading) << c.why;

    // Without its last line the file is refused and the model stays.
    ui_.Expect(MsgAnswer::Ok);
    const Project before = prj_;
    const std::string shortened = EditedFixture(c.fixture, [](std::vector<std::string>& l) { l.pop_back(); });
    EXPECT_FALSE(Import(shortened)) << c.why;
    EXPECT_TRUE(prj_ == before) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find("ファイルが途中で終わっています"), std::string::npos);

    // The whole file reads (the reading rules alone: the PC file's single
    // row across the face line is the import's refusal).
    const bool read = Read(Fixture(c.fixture).string());
    EXPECT_TRUE(read) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    PierTypes, PlasticityLinesTest,
    testing::Values(PlasticityLinesCase{"v11302_rc.tvk", 10, "RC, 2 members: 4 + 3 x 2"},
                    PlasticityLinesCase{"v11302_pc_beamdir0.tvk", 29, "PC, members 1 and 0, 2 widths: 18 + 3 + 8"}));

struct BeyondCase {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;  // of v11302_rc.tvk
    const char* expected;                                 // part of the message
};
void PrintTo(const BeyondCase& c, std::ostream* os) { *os << c.what; }

class BeyondTheModelTest : public ImportTest, public testing::WithParamInterface<BeyondCase> {};

// What no program writes and the model cannot hold is refused, not dropped:
// the project open before stays as it was.
TEST_P(BeyondTheModelTest, IsRefusedAndChangesNothing)
{
    const BeyondCase& c = GetParam();
    const Project before = prj_;
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Import(EditedFixture("v11302_rc.tvk", c.edit))) << c.what;
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find(c.expected), std::string::npos) << ui_.shown()[0].text;
    EXPECT_TRUE(prj_ == before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Values, BeyondTheModelTest,
                         testing::Values(BeyondCase{"an integer beyond 16 bits",
                                                    [](auto& lines) { lines[6] = Column("40000"); },
                                                    "7行目: 値「40000」を数値として読めません"},
                                         BeyondCase{"a study direction outside its two codes",
                                                    [](auto& lines) { lines[6] = Column("100"); },
                                                    "7行目: 計算方向 100 が 0～1 の範囲にありません"},
                                         BeyondCase{"a value too wide for its field after the examined positions",
                                                    [](auto& lines) {
                                                        // The first rebar ratio: pile 1's, pattern "#0.0000000".
                                                        auto ratio =
                                                            std::find(lines.begin(), lines.end(), "  0.0000000");
                                                        if (ratio == lines.end())
                                                            throw std::logic_error("no rebar ratio");
                                                        *ratio = Column("400");
                                                    },
                                                    "109行目: KuiTable(1)(1).RebarRatio(0): 値 400.0000000 が欄の幅"},
                                         BeyondCase{"eleven deck-block members",
                                                    [](auto& lines) {
                                                        auto count =
                                                            std::find(lines.begin(), lines.end(), "$上部工　塑性") + 1;
                                                        *count = Column("11");
                                                    },
                                                    "上部工の部材数 11 が 0～10 の範囲にありません"}));

// ---------------------------------------------------------------------------
// Files that cannot be read change nothing.

// A file that is not there, and one that is not a regular file (a named
// pipe without a writer is refused at once, not waited for).
TEST_F(ImportTest, MissingFileIsReportedAndChangesNothing)
{
    prj_.DrivingMethod = 2;  // would be converted after a read
    prj_.Jobuko.BeamCount = 3;
    prj_.Gaibu.LoadCount[1] = 4;
    App.DataFileName = "before.qsb";
    App.ModifiedSinceSave = -1;
    const Project before = prj_;
    ASSERT_EQ(::mkfifo((dir_ / "pipe.tvk").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder.tvk");
    const std::pair<const char*, const char*> files[] = {{"gone.tvk", "ファイルが見つかりません"},
                                                         {"pipe.tvk", "名前付きパイプで、通常のファイルではありません"},
                                                         {"folder.tvk", "フォルダで、通常のファイルではありません"}};
    for (const auto& [name, reason] : files) {
        const std::string path = (dir_ / name).string();
        const std::size_t shown = ui_.shown().size();
        ui_.Expect(MsgAnswer::Ok);
        EXPECT_FALSE(Import_OldFile(path, prj_));
        ASSERT_EQ(ui_.shown().size(), shown + 1);
        EXPECT_EQ(
            ui_.shown().back(),
            (ShownBox{path + "ファイルを開けません（" + reason + "）", App.AppTitle, MsgButtons::Ok, MsgIcon::None}));
        EXPECT_TRUE(prj_ == before);
        EXPECT_EQ(App.Caption, "Kelvorina - before");
        EXPECT_EQ(App.ModifiedSinceSave, -1);
    }
}

TEST_F(ImportTest, TruncatedFileIsReportedAndChangesNothing)
{
    prj_.JobName = "before";
    const Project before = prj_;
    const std::string path = EditedFixture("v11302_rc.tvk", [](std::vector<std::string>& lines) { lines.resize(2); });
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Import(path));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].icon, MsgIcon::Critical);
    EXPECT_NE(ui_.shown()[0].text.find(path), std::string::npos);
    EXPECT_TRUE(prj_ == before);
    EXPECT_EQ(App.Caption, "Kelvorina - before");
}

// A file that could not be saved opens no more: a value wider than its field,
// wherever it stands, or a code outside its range.
struct RefusedImportCase {
    const char* file;      // under fixtures/damaged
    const char* expected;  // part of the message
    const char* why;
};
void PrintTo(const RefusedImportCase& c, std::ostream* os) { *os << c.why; }

class RefusedImportTest : public ImportTest, public testing::WithParamInterface<RefusedImportCase> {};

TEST_P(RefusedImportTest, IsRefusedNamingTheLine)
{
    const RefusedImportCase& c = GetParam();
    prj_.JobName = "before";
    const Project before = prj_;
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Import(Fixture(std::string("damaged/") + c.file).string())) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find(c.expected), std::string::npos) << ui_.shown()[0].text;
    EXPECT_NE(ui_.shown()[0].text.find(c.file), std::string::npos) << "the file named: " << ui_.shown()[0].text;
    EXPECT_TRUE(prj_ == before);
    EXPECT_EQ(App.Caption, "Kelvorina - before");
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImportTest,
    testing::Values(
        RefusedImportCase{"kh_row_9999999999.tvk", "21行目: 値「9999999999", "a value before the examined positions"},
        RefusedImportCase{"corrosion_rows_deleted.tvk",
                          "71行目: 12桁目からの欄に値がありません",
                          "three corrosion rows deleted: the lines after them would be read shifted, "
                          "imported silently and then never saved"},
        RefusedImportCase{"not_cp932_line_12.tvk",
                          "12行目: Shift-JIS（CP932）のテキストとして読めない内容があります",
                          "bytes that are not CP932: the refusal names the line"},
        RefusedImportCase{"line_ends_lf_cr.tvk",
                          "2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                          "each CR LF turned round: every value would move to another field"},
        RefusedImportCase{
            "v11302_pc_beamdir0_line228_field_added.tvk",
            "228行目: 値の欄が多すぎます（22桁目の後に「6.00」があります）",
            "a field added on a soil layer's line: read on, its unit weight 6.00 would come in as 20.00"}));

// A code the writer never writes, in a line of an old file: refused naming
// the line, the project before kept. Read on, an uplift flag of -1 came into
// the project and was written to the calculation file.
struct CodeLineCase {
    int line;           // 1-based line of v11302_rc.tvk
    const char* value;  // written right-aligned in the line's first field
    const char* expected;
    const char* why;
};
void PrintTo(const CodeLineCase& c, std::ostream* os) { *os << c.why; }

class CodeOutsideItsSetTest : public ImportTest, public testing::WithParamInterface<CodeLineCase> {};

TEST_P(CodeOutsideItsSetTest, IsRefusedNamingTheLine)
{
    const CodeLineCase& c = GetParam();
    prj_.JobName = "before";
    const Project before = prj_;
    const std::string path = EditedFixture("v11302_rc.tvk", [&](std::vector<std::string>& lines) {
        std::string& line = lines.at(static_cast<std::size_t>(c.line - 1));
        line.replace(0, 11, std::string(11 - std::string(c.value).size(), ' ') + c.value);
    });
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Import(path)) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find(c.expected), std::string::npos) << ui_.shown()[0].text;
    EXPECT_TRUE(prj_ == before) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodeOutsideItsSetTest,
    testing::Values(CodeLineCase{250, "-1", "250行目: 揚圧力の考慮 -1 が 0～1 の範囲にありません", "uplift flag -1"},
                    CodeLineCase{250,
                                 "0.5",
                                 "250行目: 揚圧力の考慮 0.5 が 0～1 の範囲にありません",
                                 "uplift flag held as a real: a half is no flag"}));

// ---------------------------------------------------------------------------
// Parts on their own.

struct DrivingCase {
    int16_t method;
    bool converted;
    const char* why;
};
void PrintTo(const DrivingCase& c, std::ostream* os) { *os << c.why; }

class ConvOldDrivingTest : public ImportTest, public testing::WithParamInterface<DrivingCase> {};

TEST_P(ConvOldDrivingTest, OnlyEmbeddedPilesAreConverted)
{
    const DrivingCase& c = GetParam();
    prj_.DrivingMethod = c.method;
    Resize_KuiTable(prj_.KuiTable, 1, 2);
    for (auto& row : prj_.KuiTable)
        for (KuiRecord& record : row) record.KuiDriving = {1, 2, 3, 4, 5, 6, 7, 8, 9.5, 10.5};
    const Project before = prj_;
    if (c.converted) ui_.Expect(MsgAnswer::Ok);

    EXPECT_EQ(Conv_OldDriving(prj_), c.converted) << c.why;
    EXPECT_EQ(ui_.shown().size(), c.converted ? 1u : 0u) << c.why;
    if (!c.converted) {
        EXPECT_TRUE(prj_ == before) << c.why;
        return;
    }
    EXPECT_EQ(prj_.DrivingMethod, 0);
    for (auto& row : prj_.KuiTable)
        for (KuiRecord& record : row)
            EXPECT_EQ(record.KuiDriving, (KuiDrivingRecord{10.5, 10.5, 9.5, 4, 5, 6, 7, 8, 9.5, 10.5}));
}

INSTANTIATE_TEST_SUITE_P(Methods, ConvOldDrivingTest,
                         testing::Values(DrivingCase{0, false, "driven steel pipe"},
                                         DrivingCase{1, false, "inner excavation"},
                                         DrivingCase{2, true, "embedded pile"},
                                         DrivingCase{3, false, "no such method"}));

}  // namespace import_test
