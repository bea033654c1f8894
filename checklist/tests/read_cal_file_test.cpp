// The check list's reader takes back every value the project-file writer
// wrote: the samples and the largest model, read from the written
// TVK_WIN.CAL, down to the last items of the file.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>

#include "checklist/checklist_data.h"
#include "common/exchange_files.h"
#include "main/model/catalog.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace read_cal_file_test {

namespace fs = std::filesystem;

// The writer prints `decimals` decimals; the value read back lies within
// half a unit of the last one.
#define EXPECT_WRITTEN(actual, expected, decimals) \
    EXPECT_NEAR((actual), (expected), 0.5 * std::pow(10.0, -(decimals)) + 1e-9) << #expected

// Fills the shared catalogues once per process. The cases and UseCataloguePile read them through
// Catalogues(), so this must run before a project is built or compared.
void LoadInstalledCatalogues()
{
    // The initialiser of a static local runs on the first call only, so the later cases reuse the
    // catalogues instead of reading the files again.
    static const bool loaded = [] {
        const std::string bin = testsupport::BuildProgramFolder().string();
        Read_PcHoro(bin);
        // HoroCount() is taken after Read_PcHoro has returned; keep this order, since the count is
        // an argument of this call.
        Read_HoroData3(bin + "/" + HoroFileOfEdition(0), Catalogues().HoroCount());
        Read_KuiCatalog(bin + "/Kt_s_jpn.kui");
        return true;
    }();
    (void)loaded;
}

/// The first pile takes the first catalogue diameter with its thickest
/// wall (the piers' corrosion leaves steel of it), so its file block
/// carries the two catalogue lines.
void UseCataloguePile(Project& p)
{
    // KuiCatLast() is a last index, not a count: 0 already means one entry. The ASSERT macros
    // return without a value, so this function has to stay void.
    ASSERT_GE(Catalogues().KuiCatLast(), 0);
    const KuiCatEntry& e = Catalogues().KuiCatalog()[0];
    ASSERT_GE(e.RowCount, 1);
    // The thickest wall is the last row, which holds as long as the rows ascend: with a RowCount
    // of 5 it is Thick[4].
    const double wall = e.Thick[static_cast<std::size_t>(e.RowCount - 1)];
    // Piles count from 1 in both directions of KuiTable; row 0 carries the corrosion zones of the
    // columns. This pile is the one the reader gives as Pile(0, 0).
    KuiDimRecord& K = p.KuiTable[1][1].KuiDim;
    K.Diameter = e.Diameter;
    // Both wall entries get the same value, so the two parts of the pile do not differ in
    // thickness.
    K.Thick = {wall, wall};
    K.CatalogFlag = 1;
}

// One project to write and read back. `build` is a function and not a finished project, because
// the cases are listed before SetUp has loaded the catalogues.
struct RoundTripCase {
    const char* why;
    Project (*build)();
    bool cataloguePile;
};

// GoogleTest finds this by argument-dependent lookup and shows the text of a failing case instead
// of its raw bytes, so it must stay in the namespace of RoundTripCase.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.why; }

// These wrappers take no argument, so that their addresses fit RoundTripCase::build. The first
// number is 0 for the PC piers and 1 for the RC ones; the second goes with the driving method: 0
// driven, 1 inner excavation, 2 embedded.
Project LargestPcInnerExcavation() { return SoilBelowTheDeck(LargestCountsProject(0, 1, 1)); }
Project LargestRcDriven() { return SoilBelowTheDeck(LargestCountsProject(1, 0, 0)); }
Project LargestPcEmbedded() { return SoilBelowTheDeck(LargestCountsProject(0, 2, 0)); }
Project LargestRcEmbedded() { return SoilBelowTheDeck(LargestCountsProject(1, 2, 1)); }

// Does the whole round trip in SetUp, so the test body only compares. GoogleTest makes a new
// object for each case, so no project, folder or reader data passes from one case to the next.
class ReadCalFileTest : public testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override
    {
        // Comes first, so that the builder and UseCataloguePile find the catalogues filled.
        LoadInstalledCatalogues();
        prj = GetParam().build();
        // Has to lie between build and write: earlier the project would overwrite the pile, later
        // the file would lack its catalogue lines.
        if (GetParam().cataloguePile) UseCataloguePile(prj);
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        // The test compares with `prj` as it stands after this call, so a value changed during
        // writing would be compared in its changed form.
        ASSERT_TRUE(Write_ProjectFile((dir / kCalFile).string(), 1, prj));
        // ReadCalFile takes no path, so the folder must be set before it is called, and the file
        // must have been written there under the name kCalFile.
        data.Folder = dir.path();
        data.ReadCalFile();
    }

    // Declared first and so destroyed last: the folder outlives the project and the reader's data.
    testsupport::TempDir dir;
    Project prj;
    CCheckListData data;
};

// Compares the two sides in sections: codes, counts and texts must be equal, real numbers agree to
// the decimals written. Most project arrays start at 1 and the reader's at 0, hence the many [k -
// 1]. Sizes are checked with ASSERT before a loop indexes by them, so a short list ends the test
// instead of being read past its end.
TEST_P(ReadCalFileTest, GivesBackEveryValueTheWriterWrote)
{
    const Project& p = prj;
    const CCheckListData& d = data;
    const JobukoBlock& J = p.Jobuko;
    const GaibuBlock& G = p.Gaibu;
    // Without the flag the two catalogue lines would be absent and the case would pass without
    // testing them.
    if (GetParam().cataloguePile) {
        ASSERT_EQ(p.KuiTable[1][1].KuiDim.CatalogFlag, 1) << "the writer kept the flag";
    }

    // Header and settings
    EXPECT_EQ(d.JobName, Utf8ToCp932(p.JobName)) << "the whole name, however long";
    EXPECT_EQ(d.PierType, p.PierType);
    EXPECT_EQ(d.BatterPileFlag, p.BatterPileFlag);
    EXPECT_EQ(d.CalMethod, p.CalMethod);
    EXPECT_EQ(d.DesignMethod, p.DesignMethod);
    EXPECT_EQ(d.CalDirection, p.CalDirection);
    // With 1 decimal the tolerance is 0.5 * 0.1 = 0.05. The added 1e-9 lets a value exactly
    // halfway between two printed ones pass despite binary rounding.
    EXPECT_WRITTEN(d.ConcreteFck, p.ConcreteFck, 1);
    EXPECT_WRITTEN(d.MpFactor, p.MpFactor, 2);
    EXPECT_WRITTEN(d.AllowDuctility, p.AllowDuctility, 2);
    EXPECT_EQ(d.ThetaMethod, p.ThetaMethod);
    EXPECT_WRITTEN(d.ConcreteE, p.ConcreteE, 3);
    for (int i = 0; i < 3; ++i) EXPECT_WRITTEN(d.ConvTol[i], p.ConvTol[i], 2);
    EXPECT_WRITTEN(d.MaterialFactor, p.MaterialFactor, 2);
    EXPECT_EQ(d.IterLimit, p.IterLimit);
    EXPECT_WRITTEN(d.DivPitch, p.DivPitch, 1);
    for (int i = 0; i < 4; ++i) EXPECT_WRITTEN(d.KhParam[i], p.KhParam[i], 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.CaseFlag[i], p.CaseFlag[i]);
    // The project keeps a set of indices for each direction, while the reader gives one, that of
    // the direction studied: for Perp, kind 2 must equal CaseIndexPerp[2].
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(d.CaseIndex(kind),
                  p.CalDirection == StudyDirection::Perp ? p.CaseIndexPerp[kind] : p.CaseIndexPara[kind])
            << kind;

    // Plan
    EXPECT_WRITTEN(d.DeckLength, p.DeckLength, 3);
    EXPECT_WRITTEN(d.DeckWidth, p.DeckWidth, 3);
    EXPECT_WRITTEN(d.DeckTopLevel, p.DeckTopLevel, 3);
    EXPECT_WRITTEN(d.DeckBottomLevel, p.DeckBottomLevel, 3);
    EXPECT_WRITTEN(d.SlabWidth, p.SlabWidth, 3);
    EXPECT_EQ(d.SlabMode, p.SlabMode);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d.SlabJoint[i], p.SlabJoint[i]);
        EXPECT_WRITTEN(d.DesignDepth[i], p.DesignDepth[i], 3);
        EXPECT_WRITTEN(d.SlopePos[i], p.SlopePos[i], 3);
    }
    const int R = p.KuiCountPara();
    const int C = p.KuiCountPerp();
    ASSERT_EQ(d.KuiCountPara, R);
    ASSERT_EQ(d.KuiCountPerp, C);
    // There is one entry more than there are piles: 3 piles give 4 entries, and the loops below
    // run to R + 1 and C + 1 accordingly.
    ASSERT_EQ(d.KuiPosPara.size(), std::size_t(R + 1));
    ASSERT_EQ(d.KuiPosPerp.size(), std::size_t(C + 1));
    for (int i = 1; i <= R + 1; ++i) EXPECT_WRITTEN(d.KuiPosPara[i - 1], p.KuiSpanPara[i], 3);
    for (int i = 1; i <= C + 1; ++i) EXPECT_WRITTEN(d.KuiPosPerp[i - 1], p.KuiSpanPerp[i], 3);
    EXPECT_EQ(d.BeamDir, p.BeamDir);
    EXPECT_EQ(d.RoundMethod, p.RoundMethod);
    // The project holds its texts in UTF-8 and the reader keeps CP932, so the expected text is
    // converted before the comparison.
    EXPECT_EQ(d.ExamPara.Rows, Utf8ToCp932(p.ExamPosParaRows));
    // Two shifts meet here: the chosen number counts from 0 but its table from 1, and FirstRow
    // counts from 1 but First from 0. Number 0 takes entry 1, and a FirstRow of 3 must come back
    // as 2.
    EXPECT_EQ(d.ExamPerp.First, p.ExamPosPerp.at(p.ExamPosPerpNo + 1).FirstRow - 1);
    EXPECT_EQ(d.ExamPerp.Extra, p.ExamPosPerp.at(p.ExamPosPerpNo + 1).GroupFlag);
    EXPECT_EQ(d.ExamPerp.Rows, Utf8ToCp932(p.ExamPosPerpRows));
    EXPECT_WRITTEN(d.CathodicRate, p.CathodicRate, 2);
    // No decimals are written, so the value read may differ by up to half a year.
    EXPECT_WRITTEN(d.ServiceLife, p.ServiceLife, 0);
    EXPECT_WRITTEN(d.CathodicYears, p.CathodicYears, 0);
    EXPECT_WRITTEN(d.CtoNDenom, p.CtoNDenom, 2);
    EXPECT_EQ(d.SeisMethod, p.SeisMethod);

    // Corrosion zones: entered per column, shared by every row
    for (int c = 0; c < C; ++c) {
        // Row 0 of KuiTable holds the zones of each column; the piles themselves begin at row 1.
        const KuiFskRecord& f = p.KuiTable[0][c + 1].KuiFsk;
        const std::vector<cal::CorrosionRow>& zones = d.Zones(c);
        ASSERT_EQ(zones.size(), std::size_t(f.FskCount)) << c;
        for (int k = 1; k <= f.FskCount; ++k) {
            const cal::CorrosionRow& z = zones[k - 1];
            EXPECT_WRITTEN(z.Upper, f.FskUpper[k], 3);
            EXPECT_WRITTEN(z.Rate, f.FskRate[k], 3);
            EXPECT_EQ(z.Protect, f.FskProtect[k]);
            EXPECT_EQ(z.LimitMode, f.FskLimitMode[k]);
        }
    }

    // Superstructure
    if (p.PierType == PierKind::Pc) {
        const cal::PcDeck& b = d.Pc;
        for (int k = 0; k < 7; ++k) EXPECT_WRITTEN(b.BeamDim[k], J.BeamDim[k], 3);
        ASSERT_EQ(b.BeamRows.size(), std::size_t(J.BeamCount));
        for (int j = 1; j <= J.BeamCount; ++j) EXPECT_WRITTEN(b.BeamRows[j - 1][0], J.BeamRows[j].H, 3);
        EXPECT_EQ(b.BeamSectMode, J.BeamSectMode);
        EXPECT_EQ(b.HoroJoint, J.HoroJoint);
        // The project keeps five unit weights in one array, the reader in five fields: 0 beam, 1
        // HoroUnitWeight, 2 fill, 3 curb, 4 pavement.
        EXPECT_WRITTEN(b.BeamUnitWeight, J.UnitWeights[0], 3);
        EXPECT_EQ(b.HoroSectNo, p.HoroSectNo);
        // The project names its section by number only, so the expected properties come from the
        // catalogue, while the reader takes them from the file.
        const HoroSection& s = Catalogues().HoroCatalog().at(p.HoroSectNo);
        // The first four columns carry 2 decimals and the last four 1, so the tolerance widens
        // from 0.005 to 0.05 at column 4.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c) EXPECT_WRITTEN(b.HoroProp[r][c], s.HoroProp[r][c], c < 4 ? 2 : 1);
        EXPECT_WRITTEN(b.HoroUnitWeight, J.UnitWeights[1], 3);
        EXPECT_WRITTEN(b.HoroE, J.HoroE, 3);
        EXPECT_EQ(b.HoroPerGirder, J.HoroPerGirder);
        ASSERT_EQ(b.Spans.size(), std::size_t(p.HoroSpanCount));
        for (int j = 1; j <= p.HoroSpanCount; ++j) {
            const HoroLenRow& L = p.HoroLen[j];
            // The reader's spans are plain rows of eight numbers, so the order of this list
            // decides which field each column is held against.
            const double written[] = {L.GL, L.SL, L.KS, L.L1, L.L2, L.P1, L.P2, L.P3};
            for (int t = 0; t < 8; ++t) EXPECT_WRITTEN(b.Spans[j - 1][t], written[t], 2);
        }
        EXPECT_WRITTEN(b.FillUnitWeight, J.UnitWeights[2], 3);
        EXPECT_WRITTEN(b.FillConcE, J.FillConcE, 3);
        for (int s2 = 0; s2 < 2; ++s2) {
            EXPECT_WRITTEN(b.CurbWidth[s2], J.Curb[s2].Width, 3);
            EXPECT_EQ(b.CurbPattern[s2], J.Curb[s2].Pattern);
        }
        EXPECT_WRITTEN(b.Pavement, J.CurbPaveThick, 3);
        EXPECT_WRITTEN(b.CurbUnitWeight, J.UnitWeights[3], 3);
        EXPECT_WRITTEN(b.PaveUnitWeight, J.UnitWeights[4], 3);
    } else {
        // SelfWeight[0] and [1] answer to the project's tables 1 and 2, and the entries within
        // each are shifted by one as well.
        for (int t = 0; t < 2; ++t) {
            const JijyuTable& T = J.Jijyu[t + 1];
            ASSERT_EQ(d.Rc.SelfWeight[t].size(), std::size_t(T.Count));
            for (int k = 1; k <= T.Count; ++k) {
                EXPECT_WRITTEN(d.Rc.SelfWeight[t][k - 1].Position, T.Upper[k], 3);
                EXPECT_WRITTEN(d.Rc.SelfWeight[t][k - 1].Weight, T.Weight[k], 3);
            }
        }
        EXPECT_WRITTEN(d.Rc.Apron, J.Apron, 3);
        EXPECT_WRITTEN(d.Rc.SlabThick, J.SlabThick, 3);
        EXPECT_WRITTEN(d.Rc.PaveThick, J.PaveThick, 3);
    }
    // Compared for both pier types. The fifth value has 1 decimal where the others have 3.
    for (int k = 0; k < 5; ++k) EXPECT_WRITTEN(d.ApSlab[k], J.ApSlab[k], k < 4 ? 3 : 1);

    // Piles, driving and soil
    EXPECT_EQ(d.KuiTipCond, p.KuiTipCond);
    EXPECT_EQ(d.KuiLengthMode, p.KuiLengthMode);
    EXPECT_EQ(d.KuiSelfWeight, p.KuiSelfWeight);
    EXPECT_EQ(d.RigidZone, p.RigidZone);
    EXPECT_EQ(d.KuiWeightMode[0], p.KuiWeightMode[0]);
    EXPECT_EQ(d.KuiWeightMode[1], p.KuiWeightMode[1]);
    EXPECT_EQ(d.DrivingMethod, p.DrivingMethod);
    EXPECT_EQ(d.NakaboriCode, p.NakaboriCode);
    EXPECT_EQ(d.NakaboriMethod, p.NakaboriMethod);
    const DosoFactorsRecord& F = p.DosoFactors;
    EXPECT_WRITTEN(d.KhCorr, F.KhCorr, 2);
    EXPECT_EQ(d.PassiveFormula, F.PassiveFormula);
    EXPECT_EQ(d.WallFrictionRule, F.WallFrictionRule);
    EXPECT_WRITTEN(d.LimitCorrSand, F.LimitCorrSand, 2);
    EXPECT_WRITTEN(d.LimitCorrClay, F.LimitCorrClay, 2);
    // Each pile is compared in full, so a value the reader skipped or took twice also shows up in
    // the piles after it.
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            SCOPED_TRACE("pile " + std::to_string(r + 1) + "," + std::to_string(c + 1));
            const KuiRecord& K = p.KuiTable[r + 1][c + 1];
            const KuiDimRecord& D = K.KuiDim;
            const cal::Pile& kui = d.Pile(r, c);
            const cal::PileSpec& s = kui.Spec;
            EXPECT_EQ(s.KuiType[0], D.KuiType[0]);
            EXPECT_EQ(s.KuiType[1], D.KuiType[1]);
            EXPECT_WRITTEN(s.Length, D.Length, 3);
            EXPECT_EQ(s.NLModel, D.NLModel);
            EXPECT_WRITTEN(s.EmbedLength, D.EmbedLength, 3);
            EXPECT_WRITTEN(s.TiltAngle, D.TiltAngle, 1);
            EXPECT_WRITTEN(s.YieldStress, D.YieldStress, 2);
            EXPECT_WRITTEN(s.Diameter, D.Diameter, 3);
            for (int i = 0; i < 2; ++i) EXPECT_WRITTEN(s.Thick[i], D.Thick[i], 3);
            for (int i = 0; i < 3; ++i) {
                EXPECT_WRITTEN(s.Points.M[i], D.Moment[i], 2);
                EXPECT_WRITTEN(s.Points.Phi[i], D.Curvature[i], 2);
            }
            EXPECT_WRITTEN(s.SectChangePos, D.SectChangePos, 3);
            // The flag brings two more lines into a pile's block. If the reader missed them, the
            // values that follow would be out of step.
            EXPECT_EQ(s.CatalogFlag, D.CatalogFlag);

            const KuiDrivingRecord& V = K.KuiDriving;
            // Only the numbers belonging to the chosen driving method are expected. Slots it does
            // not use stay 0, and the reader must give 0 there too.
            std::array<double, 3> drive{};
            if (p.DrivingMethod == 0) drive = {V.TipN, V.MeanN4D, V.PlugRatio};
            // Inner excavation splits further by NakaboriMethod: 0 expects EmbedRatio, TipNBlow
            // and 0, while a value with no line here, such as 3, expects three zeros.
            if (p.DrivingMethod == 1) {
                const int m = p.NakaboriMethod;
                if (m == 0) drive = {V.EmbedRatio, V.TipNBlow, 0.0};
                if (m == 1) drive = {V.TipNMilkSand, 0.0, 0.0};
                if (m == 2) drive = {V.TipNMilkGravel, 0.0, 0.0};
                if (m == 5) drive = {V.TipQu, 0.0, 0.0};
            }
            if (p.DrivingMethod == 2) drive = {V.PlugEffect, V.TipNEmbed, 0.0};
            for (int i = 0; i < 3; ++i) EXPECT_WRITTEN(d.Drive(kui)[i], drive[i], 3);

            const KuiDosoRecord& S = K.KuiDoso;
            ASSERT_EQ(kui.Layers.size(), std::size_t(S.DosoCount));
            for (int k = 1; k <= S.DosoCount; ++k) {
                const cal::SoilLayer& l = kui.Layers[k - 1];
                EXPECT_WRITTEN(l.Top, S.DosoTop[k], 3);
                EXPECT_WRITTEN(l.Cohesion, S.Cohesion[k], 3);
                EXPECT_WRITTEN(l.UnitWeight, S.UnitWeight[k], 2);
                EXPECT_WRITTEN(l.CohesionGrad, S.CohesionGrad[k], 3);
                EXPECT_WRITTEN(l.Phi, S.Phi[k], 1);
                EXPECT_WRITTEN(l.CohesionBase, S.CohesionBase[k], 3);
                EXPECT_WRITTEN(l.WallFriction, S.WallFriction[k], 1);
                EXPECT_EQ(l.Bearing, S.BearingLayer[k]);
                // The reader holds the method as a type of its own; FileCode turns it back into
                // the number the project stores.
                EXPECT_EQ(cal_codes::FileCode(l.KhMethod), S.KhMethod[k]);
                EXPECT_WRITTEN(l.NValue, S.NValue[k], 2);
                EXPECT_WRITTEN(l.Kh, S.Kh[k], 3);
                EXPECT_WRITTEN(l.E0, S.E0[k], 2);
            }
        }

    // Loads
    EXPECT_EQ(d.LoadCase, p.GaibuCaseNo);
    // All load cases are compared, not only the selected one. Cases count from 0 on both sides,
    // but the loads within a case count from 1 in the project.
    for (int c = 0; c < kLoadCaseCount; ++c) {
        SCOPED_TRACE("load case " + std::to_string(c));
        const cal::LoadCase& lc = d.Cases[c];
        EXPECT_WRITTEN(lc.Surcharge, G.Surcharge[c], 3);
        EXPECT_EQ(lc.MomentFlag, G.MomentFlag[c]);
        EXPECT_WRITTEN(lc.MomentHeight, G.MomentHeight[c], 3);
        EXPECT_EQ(lc.UpliftFlag, G.UpliftFlag[c]);
        ASSERT_EQ(lc.Loads.size(), std::size_t(G.LoadCount[c]));
        for (int k = 1; k <= G.LoadCount[c]; ++k) {
            const cal::ConcLoad& l = lc.Loads[k - 1];
            EXPECT_WRITTEN(l.X, G.Loads[c].X[k], 3);
            EXPECT_WRITTEN(l.V, G.Loads[c].V[k], 3);
            EXPECT_WRITTEN(l.H, G.Loads[c].H[k], 3);
            EXPECT_WRITTEN(l.M, G.Loads[c].M[k], 3);
            EXPECT_EQ(l.CraneFlag, G.Loads[c].CraneFlag[k]);
            EXPECT_EQ(l.CraneState, G.Loads[c].CraneState[k]);
        }
    }

    // Nonlinear deck data, to the last width of the cap beam's vertical part
    const BlockModelRecord& B = J.BlockModel;
    // `group` is the index in the project's block model. A failed ASSERT leaves only this lambda,
    // so the comparisons after the call still run.
    auto expectSegments = [&](const std::vector<cal::DeckSegment>& segments, int group) {
        ASSERT_EQ(segments.size(), std::size_t(B.Count[group]));
        for (int k = 1; k <= B.Count[group]; ++k) {
            const cal::DeckSegment& g = segments[k - 1];
            EXPECT_WRITTEN(g.RigidI, B.RigidLen[group][k][0], 2);
            EXPECT_WRITTEN(g.RigidJ, B.RigidLen[group][k][1], 2);
            EXPECT_WRITTEN(g.Len1, B.MemberLen[group][k][0], 2);
            EXPECT_WRITTEN(g.Len2, B.MemberLen[group][k][1], 2);
            for (int a = 0; a < 3; ++a) EXPECT_EQ(g.Attr[a], B.MemberAttr[group][k][a]);
        }
    };
    // `table` is the project's curve number, which differs from the reader's position in Curves;
    // the calls below hold the mapping.
    auto expectMphi = [&](const cal::Mphi& s, int table) {
        for (int q = 0; q < 3; ++q) {
            EXPECT_WRITTEN(s.M[q], B.MphiM[table][q], 3);
            EXPECT_WRITTEN(s.Phi[q], B.MphiPhi[table][q], 3);
        }
    };
    // An RC pier uses group 0 and curve 0 alone; a PC pier starts at 1 in the project's tables and
    // at 0 in the reader's.
    if (p.PierType == PierKind::Rc) {
        expectSegments(d.Deck.Groups.at(0), 0);
        expectMphi(d.Deck.Curves.at(0), 0);
    } else {
        const cal::DeckModel& m = d.Deck;
        // Curves in file order: parts A and B of each group, then the horizontal part.
        for (int set = 0; set < 2; ++set) {
            // Set 0 takes project group 1 with curves 1 and 4 for the reader's curves 0 and 1; set
            // 1 takes group 2 with curves 2 and 5 for the reader's curves 2 and 3.
            expectSegments(m.Groups.at(set), set + 1);
            expectMphi(m.Curves.at(2 * set), set + 1);
            expectMphi(m.Curves.at(2 * set + 1), set + 4);
        }
        // Table 3 lies between the A and B tables in the project, yet comes last among the
        // reader's five curves.
        expectMphi(m.Curves.at(4), 3);
        EXPECT_EQ(m.HorizontalAttr, B.BeamAttr[0]);
        EXPECT_EQ(m.VerticalAttr, B.BeamAttr[1]);
        ASSERT_EQ(m.Widths.size(), std::size_t(B.VertWidthCount));
        // Widths count from 0 on both sides, unlike the segments. Their curves follow the six
        // fixed tables: width 0 has table 6, width 1 table 7.
        for (int v = 0; v < B.VertWidthCount; ++v) {
            EXPECT_WRITTEN(m.Widths[v].Width, B.VertWidth[v], 3);
            expectMphi(m.Widths[v].Curve, 6 + v);
        }
    }
}

// Test names may hold only letters, digits and underscores, so cases are named by position (Case0,
// Case1) and `why` is left to PrintTo. Inserting a case renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Projects, ReadCalFileTest,
    testing::Values(RoundTripCase{"RC sample", SampleRcProject, false},
                    RoundTripCase{"PC sample, a catalogue pile adds two lines", SamplePcProject, true},
                    RoundTripCase{"a new project with the soil under its pile", NewProjectOnSoil, false},
                    RoundTripCase{
                        "largest PC, inner excavation, job name beginning with $", LargestPcInnerExcavation, true},
                    RoundTripCase{"largest RC, driven piles", LargestRcDriven, false},
                    RoundTripCase{"largest PC, embedded piles", LargestPcEmbedded, false},
                    // A driving method beyond 0..2 is refused as the reader and Mirelka refuse it (code_ranges_test).
                    RoundTripCase{"largest RC, embedded piles, regional seismic factors", LargestRcEmbedded, true}),
    [](const testing::TestParamInfo<RoundTripCase>& row) { return "Case" + std::to_string(row.index); });

}  // namespace read_cal_file_test
