// The project-file writer and Mirelka's reader agree value for value: the
// sample projects written as TVK_WIN.CAL read back into the generator's model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "generator/pier_model.h"
#include "generator/read_cal_file.h"
#include "main/model/catalog.h"
#include "main/model/model.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

namespace writer_contract_test {

namespace fs = std::filesystem;

// Passes when the difference is at most 1e-9 of the expected value, but never less than 1e-9
// absolute. An expected 25,000,000 may be off by 0.025, while 0.2 or 0 gets the floor of 1e-9, so
// zeros need no special case. The text in what names the compared field in the failure message.
void Near(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// One row of the parameter table at the end of the file, filled by position, so the order of the
// fields matters.
struct ContractCase {
    const char* name;
    // A function rather than a finished Project, so that each test builds its own copy inside
    // SetUp, after the catalogues have been read.
    Project (*build)();
    bool flipDirection;  // also write the project for the other study direction
    const char* flags;   // CHK_DATA of a run on the written file
};
// GoogleTest finds this overload through the namespace of ContractCase and uses it to print the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name << (c.flipDirection ? ", other direction" : ""); }

// Writes the sample project into a private copy of the program folder before each test. One test
// then reads the file back in this process, the other runs the program on it, and neither sees the
// other's folder.
class WriterContractTest : public testing::TestWithParam<ContractCase> {
protected:
    // The steps depend on each other: catalogues, project, direction, folder copy, file. The
    // catalogues are read from the build's program folder, because the copy does not exist yet.
    void SetUp() override
    {
        const std::string bin = testsupport::BuildProgramFolder().string();
        Read_PcHoro(bin);
        Read_HoroData3(bin + "/" + HoroFileOfEdition(0), Catalogues().HoroCount());
        Read_KuiCatalog(bin + "/Kt_s_jpn.kui");
        prj = GetParam().build();
        // Perp becomes Para, and any other value becomes Perp. This has to precede the write so
        // that the file and the expected values carry the same direction.
        if (GetParam().flipDirection)
            prj.CalDirection = prj.CalDirection == StudyDirection::Perp ? StudyDirection::Para : StudyDirection::Perp;
        folder = testsupport::CopyProgramFolder(dir.path());
        ScriptedUserIO ui;  // any message box fails the test
        // Declared after ui and so destroyed before it. Both end with SetUp; the test bodies run
        // without the scripted interface.
        ScopedUi scoped(ui);
        // The writer gets prj itself, not a copy, because it may adjust the project while writing
        // and the tests compare against the adjusted values. A fatal failure here makes GoogleTest
        // skip the test body, so no test goes on without a written file.
        ASSERT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, prj));
    }

    // Lives as long as the fixture, which keeps the copied folder available through the whole test
    // body.
    testsupport::TempDir dir;
    fs::path folder;
    // After SetUp this is the project as the writer left it, and the source of the expected
    // values.
    Project prj;
};

// Loads the written file into a fresh model and compares it block by block with prj. Project
// tables mostly count from 1 and the model's from 0, hence the many + 1 offsets. Counts are
// checked with ASSERT where they bound a following loop, so a wrong count ends the test instead of
// indexing past a table; single values use EXPECT, so one run reports all differing fields.
TEST_P(WriterContractTest, ReaderTakesEveryValueTheWriterWrote)
{
    CPierModel m;
    // The loader receives only the model, so the folder has to be set before the call.
    m.Folder = folder;
    LoadModelFromCalFile(m);
    const Project& p = prj;
    const JobukoBlock& J = p.Jobuko;
    const GaibuBlock& G = p.Gaibu;

    // Header and load cases
    EXPECT_EQ(m.Cal.PierType, p.PierType);
    EXPECT_EQ(m.Cal.BatterPileFlag, p.BatterPileFlag);
    // The model's calculation method is turned back into its number by Code before it is compared
    // with the project's plain value.
    EXPECT_EQ(Code(m.CalMethod), p.CalMethod);
    EXPECT_EQ(m.Cal.DesignMethod, p.DesignMethod);
    EXPECT_EQ(m.Cal.CalDirection, p.CalDirection);
    Near(m.Cal.ConcreteFck, p.ConcreteFck, "ConcreteFck");
    Near(m.Cal.MpFactor, p.MpFactor, "MpFactor");
    Near(m.Cal.AllowDuctility, p.AllowDuctility, "AllowDuctility");
    EXPECT_EQ(m.Cal.ThetaMethod, p.ThetaMethod);
    // The project's modulus is a million times smaller than the model's kN/m2: an entry of 25 must
    // arrive as 25,000,000.
    Near(m.ConcreteE_kN_m2, p.ConcreteE * 1.0e6, "ConcreteE");
    for (int i = 0; i < 3; ++i) Near(m.Cal.ConvTol[i], p.ConvTol[i], "ConvTol");
    Near(m.Cal.MaterialFactor, p.MaterialFactor, "MaterialFactor");
    EXPECT_EQ(m.Cal.IterLimit, p.IterLimit);
    Near(m.Cal.DivPitch, p.DivPitch, "DivPitch");
    // The project keeps two separate arrays of eight, the model eight rows of two. Row i therefore
    // pairs CoefRowA[i] with CoefRowB[i], and swapped columns would show here.
    for (int i = 0; i < 8; ++i) {
        Near(m.Cal.CoefRows[i][0], p.CoefRowA[i], "CoefRowA");
        Near(m.Cal.CoefRows[i][1], p.CoefRowB[i], "CoefRowB");
    }
    for (int i = 0; i < 4; ++i) {
        Near(m.Cal.StructFactor[i], p.StructFactor[i], "StructFactor");
        EXPECT_EQ(m.Cal.KhRowFlag[i], p.KhRowFlag[i]);
        Near(m.Cal.KhRowValue[i], p.KhRowValue[i], "KhRowValue");
        Near(m.Cal.KhParam[i], p.KhParam[i], "KhParam");
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.Cal.CaseFlag[i], p.CaseFlag[i]);
        EXPECT_EQ(m.CaseIndexPerp[i], p.CaseIndexPerp[i]) << i;
    }
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m.CaseIndexPara[j], p.CaseIndexPara[j]) << j;

    // Pier dimensions and pile lines
    Near(m.Cal.DeckLength, p.DeckLength, "DeckLength");
    Near(m.Cal.DeckWidth, p.DeckWidth, "DeckWidth");
    Near(m.Cal.DeckTopLevel, p.DeckTopLevel, "DeckTopLevel");
    Near(m.Cal.DeckBottomLevel, p.DeckBottomLevel, "DeckBottomLevel");
    Near(m.Cal.SlabWidth, p.SlabWidth, "SlabWidth");
    EXPECT_EQ(m.Cal.SlabMode, p.SlabMode);
    EXPECT_EQ(m.Cal.SlabJoint[0], p.SlabJoint[0]);
    EXPECT_EQ(m.Cal.SlabJoint[1], p.SlabJoint[1]);
    for (int i = 0; i < 2; ++i) {
        Near(m.Cal.DesignDepth[i], p.DesignDepth[i], "DesignDepth");
        Near(m.Cal.SlopePos[i], p.SlopePos[i], "SlopePos");
    }
    ASSERT_EQ(m.Cal.KuiCountPara, p.KuiCountPara());
    ASSERT_EQ(m.Cal.KuiCountPerp, p.KuiCountPerp());
    // There is one entry more than there are piles in the direction, so three piles give entries 1
    // to 4. The values are compared one by one with the project's spans, without summing them.
    for (int i = 1; i <= m.Cal.KuiCountPara + 1; ++i) Near(m.KuiPosPara.at(i), p.KuiSpanPara.at(i), "KuiSpanPara");
    for (int i = 1; i <= m.Cal.KuiCountPerp + 1; ++i) Near(m.KuiPosPerp.at(i), p.KuiSpanPerp.at(i), "KuiSpanPerp");

    // Settings and examined positions
    EXPECT_EQ(m.Cal.BeamDir, p.BeamDir);
    EXPECT_EQ(m.Cal.RoundMethod, p.RoundMethod);
    EXPECT_EQ(m.Cal.ExamPara.No, p.ExamPosParaNo);
    // The selected number counts from 0 but the project's table from 1, so number 0 looks up entry
    // 1. The first row is shifted too: FirstRow 2 must be read as First 1.
    EXPECT_EQ(m.Cal.ExamPara.First, p.ExamPosPara.at(p.ExamPosParaNo + 1).FirstRow - 1);
    EXPECT_EQ(m.Cal.ExamPara.Extra, p.ExamPosPara.at(p.ExamPosParaNo + 1).GroupFlag);
    // ExamPosCount holds the perpendicular count in slot 0 and the parallel count in slot 1, the
    // reverse of the order in which the two directions are checked here.
    EXPECT_EQ(m.Cal.ExamPara.Count, p.ExamPosCount[1]);
    EXPECT_EQ(m.Cal.ExamPerp.No, p.ExamPosPerpNo);
    EXPECT_EQ(m.Cal.ExamPerp.First, p.ExamPosPerp.at(p.ExamPosPerpNo + 1).FirstRow - 1);
    EXPECT_EQ(m.Cal.ExamPerp.Extra, p.ExamPosPerp.at(p.ExamPosPerpNo + 1).GroupFlag);
    EXPECT_EQ(m.Cal.ExamPerp.Count, p.ExamPosCount[0]);
    Near(m.Cal.CathodicRate, p.CathodicRate, "CathodicRate");
    Near(m.Cal.ServiceLife, p.ServiceLife, "ServiceLife");
    Near(m.Cal.CathodicYears, p.CathodicYears, "CathodicYears");

    // Corrosion rows of each column
    for (int c = 0; c < m.Cal.KuiCountPerp; ++c) {
        // Corrosion rows belong to a column, not to a pile. The project keeps them in row 0 of
        // KuiTable, above the pile rows that start at 1, while the model is asked for its first
        // pile row, which is also 0.
        const KuiFskRecord& f = p.KuiTable[0][c + 1].KuiFsk;
        const CKui& kui = m.Pile(0, c);
        // The model has one zone more than the project has corrosion rows: three rows give four
        // zones. The loop compares only the zones that come from a row.
        ASSERT_EQ(kui.ZoneCount, f.FskCount + 1) << "column " << c;
        for (int s = 1; s <= f.FskCount; ++s) {
            const CKuiZone& z = *kui.Zones.at(s);
            // The project's rate is divided by 1000 to give metres per year, so 0.3 must arrive as
            // 0.0003.
            Near(z.Rate_m_year, f.FskRate[s] / 1000.0, "FskRate");
            EXPECT_EQ(z.Protect(), f.FskProtect[s]);
            EXPECT_EQ(z.LimitMode(), f.FskLimitMode[s]);
            // The entered upper level counts only in limit mode 0. In the other modes the model
            // must hold 99909.0, whatever the project has in FskUpper.
            Near(z.Level, f.FskLimitMode[s] == 0 ? f.FskUpper[s] : 99909.0, "FskUpper");
        }
    }

    // Seismic values
    Near(m.Cal.CtoNDenom, p.CtoNDenom, "CtoNDenom");
    EXPECT_EQ(m.Cal.SeisMethod, p.SeisMethod);
    // Method 0 takes the design coefficient as entered. Otherwise it is the product of the three
    // factors rounded to two decimals: 0.12 x 1.2 x 1.1 = 0.1584 must give 0.16.
    if (p.SeisMethod == 0) {
        Near(m.DesignKh, p.DesignKh, "DesignKh");
    } else {
        Near(m.Cal.RegionKh, p.RegionKh, "RegionKh");
        Near(m.Cal.GroundFactor, p.GroundFactor, "GroundFactor");
        Near(m.Cal.ImportanceFactor, p.ImportanceFactor, "ImportanceFactor");
        Near(m.DesignKh, std::round(p.RegionKh * p.GroundFactor * p.ImportanceFactor * 100.0) / 100.0, "DesignKh");
    }

    // Superstructure
    if (p.PierType == PierKind::Pc) {
        // Stops the test when no beam section was made, since the next line dereferences it.
        ASSERT_TRUE(m.Beam);
        const CBeamSection& b = *m.Beam;
        for (int k = 0; k < 7; ++k) Near(b.Cal->BeamDim[k], J.BeamDim[k], "BeamDim");
        ASSERT_EQ(b.BeamCount(), J.BeamCount);
        EXPECT_EQ(b.Cal->BeamSectMode, J.BeamSectMode);
        EXPECT_EQ(b.Cal->HoroJoint, J.HoroJoint);
        for (int r = 0; r < b.BeamCount(); ++r) {
            Near(b.BeamRow(r, 0), J.BeamRows.at(r + 1).H, "BeamRows.H");
            Near(b.BeamRow(r, 1), J.BeamRows.at(r + 1).Width, "BeamRows.Width");
        }
        Near(b.Cal->BeamUnitWeight, J.UnitWeights[0], "UnitWeights(0)");
        EXPECT_EQ(b.Cal->HoroSectNo, p.HoroSectNo);
        const HoroSection& s = Catalogues().HoroCatalog().at(p.HoroSectNo);
        // Position k of this list is the catalogue slot that the model's k-th girder dimension
        // comes from, so slot 11 lands in position 8 and slot 16 in position 9. Each value is
        // rounded to a whole number before the division by 1000: 166.7 becomes 167 and then 0.167.
        const int slots[] = {0, 4, 5, 7, 12, 14, 15, 17, 11, 16};
        for (int k = 0; k < 10; ++k) Near(b.HoroDim_m[k], std::round(s.HoroDim[slots[k]]) / 1000.0, "HoroDim");
        Near(b.Cal->HoroUnitWeight, J.UnitWeights[1], "UnitWeights(1)");
        Near(b.HoroE_kN_m2, J.HoroE * 1.0e6, "HoroE");
        EXPECT_EQ(b.Cal->HoroPerGirder, J.HoroPerGirder);
        ASSERT_EQ(b.HoroSpanCount(), p.HoroSpanCount);
        for (int i = 0; i < p.HoroSpanCount; ++i) {
            const HoroLenRow& L = p.HoroLen.at(i + 1);
            // Listed in the order of SpanValue's first argument, which runs from 3 to 10 here; t -
            // 3 turns it into the array index, so 3 is GL and 10 is P3.
            const double file[] = {L.GL, L.SL, L.KS, L.L1, L.L2, L.P1, L.P2, L.P3};
            for (int t = 3; t <= 10; ++t) Near(b.SpanValue(t, i), file[t - 3], "HoroLen");
        }
        Near(b.Cal->FillUnitWeight, J.UnitWeights[2], "UnitWeights(2)");
        Near(b.FillConcE_kN_m2, J.FillConcE * 1.0e6, "FillConcE");
        for (int side = 0; side < 2; ++side) {
            Near(b.Cal->CurbWidth[side], J.Curb[side].Width, "Curb.Width");
            EXPECT_EQ(b.Cal->CurbPattern[side], J.Curb[side].Pattern);
        }
        Near(b.Cal->Pavement, J.CurbPaveThick, "CurbPaveThick");
        Near(b.Cal->CurbUnitWeight, J.UnitWeights[3], "UnitWeights(3)");
        Near(b.Cal->PaveUnitWeight, J.UnitWeights[4], "UnitWeights(4)");
    } else {
        // Direction 0 takes the project's table 1 and compares the node's X, direction 1 takes
        // table 2 and compares Y. Nodes and table entries both count from 1.
        for (int d = 0; d < 2; ++d) {
            const JijyuTable& t = J.Jijyu[d + 1];
            ASSERT_EQ(m.JijyuCount[d], t.Count);
            for (int k = 1; k <= t.Count; ++k) {
                const CFrameNode& node = *m.JijyuNodes[d].at(k);
                Near(d == 0 ? node.X : node.Y, t.Upper[k], "Jijyu.Upper");
                Near(node.Weight(), t.Weight[k], "Jijyu.Weight");
            }
        }
        Near(m.Cal.Rc.Apron, J.Apron, "Apron");
        Near(m.Cal.Rc.SlabThick, J.SlabThick, "SlabThick");
        Near(m.Cal.Rc.PaveThick, J.PaveThick, "PaveThick");
    }
    // Outside the branch above because these five values are compared for both pier types.
    for (int k = 0; k < 5; ++k) Near(m.Cal.ApSlab[k], J.ApSlab[k], "ApSlab");

    // Piles
    EXPECT_EQ(m.Cal.KuiTipCond, p.KuiTipCond);
    EXPECT_EQ(m.Cal.KuiLengthMode, p.KuiLengthMode);
    EXPECT_EQ(m.Cal.KuiHeadCut, p.KuiHeadCut);
    EXPECT_EQ(m.Cal.BucklingMethod, p.BucklingMethod);
    EXPECT_EQ(m.Cal.KuiTiltDir, p.KuiTiltDir);
    EXPECT_EQ(m.Cal.KuiSelfWeight, p.KuiSelfWeight);
    EXPECT_EQ(m.Cal.RigidZone, p.RigidZone);
    EXPECT_EQ(m.Cal.KuiWeightMode[0], p.KuiWeightMode[0]);
    EXPECT_EQ(m.Cal.KuiWeightMode[1], p.KuiWeightMode[1]);
    EXPECT_EQ(m.Cal.DrivingMethod, p.DrivingMethod);
    EXPECT_EQ(m.Cal.NakaboriCode, p.NakaboriCode);
    EXPECT_EQ(m.Cal.NakaboriMethod, p.NakaboriMethod);
    EXPECT_EQ(m.Cal.NegFriction, p.NegFriction);
    Near(m.Cal.KhCorr, p.DosoFactors.KhCorr, "KhCorr");
    EXPECT_EQ(m.Cal.PassiveFormula, p.DosoFactors.PassiveFormula);
    EXPECT_EQ(m.Cal.WallFrictionRule, p.DosoFactors.WallFrictionRule);
    Near(m.Cal.KhAlpha[0], p.KhAlpha[0], "KhAlpha(0)");
    Near(m.Cal.KhAlpha[1], p.KhAlpha[1], "KhAlpha(1)");
    Near(m.Cal.LimitCorrSand, p.DosoFactors.LimitCorrSand, "LimitCorrSand");
    Near(m.Cal.LimitCorrClay, p.DosoFactors.LimitCorrClay, "LimitCorrClay");
    // Visits every pile of the grid. Row r and column c of the model are entry r + 1, c + 1 of the
    // project, and the trace prints the project's numbers.
    for (int r = 0; r < m.Cal.KuiCountPara; ++r)
        for (int c = 0; c < m.Cal.KuiCountPerp; ++c) {
            SCOPED_TRACE("pile row " + std::to_string(r + 1) + " column " + std::to_string(c + 1));
            const KuiRecord& K = p.KuiTable[r + 1][c + 1];
            const KuiDimRecord& D = K.KuiDim;
            const CKui& kui = m.Pile(r, c);
            const CKuiSpec& s = *kui.Spec;
            EXPECT_EQ(s.Cal->KuiType[0], D.KuiType[0]);
            EXPECT_EQ(s.Cal->KuiType[1], D.KuiType[1]);
            Near(s.Cal->Length, D.Length, "Length");
            EXPECT_EQ(Code(s.NLModel), D.NLModel);
            Near(s.Cal->EmbedLength, D.EmbedLength, "EmbedLength");
            Near(s.Cal->MpCorr, D.MpCorr, "MpCorr");
            Near(s.Cal->TiltAngle, D.TiltAngle, "TiltAngle");
            // A yield stress of 0 in the project sets no expectation, so the value that the model
            // then holds is left unchecked.
            if (D.YieldStress != 0.0) Near(s.Yield[0], D.YieldStress, "YieldStress");
            // Diameter and wall thickness are divided by 1000, so a diameter of 800 must arrive as
            // 0.8 m. The effective thickness below is compared without conversion.
            Near(s.Diameter_m, D.Diameter / 1000.0, "Diameter");
            for (int b = 0; b < 2; ++b) {
                Near(s.Thick_m[b], D.Thick[b] / 1000.0, "Thick");
                Near(s.Cal->EffThick[b], D.EffThick[b], "EffThick");
                Near(s.Cal->RebarRatio[b], D.RebarRatio[b], "RebarRatio");
            }
            for (int k = 0; k < 3; ++k) {
                Near(s.Cal->Points.M[k], D.Moment[k], "Moment");
                // The project's curvatures are in units of 1/10000: an entry of 25 must arrive as
                // 0.0025. The moments beside them are not scaled.
                Near(s.Curvatures[k], D.Curvature[k] / 1.0e4, "Curvature");
            }
            Near(s.Cal->SectChangePos, D.SectChangePos, "SectChangePos");
            // A change position above 0 splits the pile into two sections; 0 leaves a single one.
            EXPECT_EQ(kui.SectionCount, D.SectChangePos > 0.0 ? 2 : 1);
            Near(s.Cal->JointReduction, D.JointReduction, "JointReduction");
            for (int k = 0; k < 4; ++k) Near(s.Cal->EdgeDist[k], D.EdgeDist[k], "EdgeDist");
            // Every positive catalogue flag becomes section code 2, while 0 and negative flags
            // pass through unchanged. For catalogue sections the area must also be above 0, which
            // shows that values were filled in.
            EXPECT_EQ(s.SectionCode, D.CatalogFlag > 0 ? 2 : D.CatalogFlag);
            if (D.CatalogFlag > 0) {
                EXPECT_GT(s.CatArea[0], 0.0) << "catalogue values read";
            }

            const KuiDrivingRecord& R = K.KuiDriving;
            // The slots of DriveValue change their meaning with the driving method, so each branch
            // compares only the fields its method uses. Slot 0 is TipN for method 0 but PlugEffect
            // for method 2.
            if (p.DrivingMethod == 0) {
                Near(kui.DriveValue[0], R.TipN, "TipN");
                Near(kui.DriveValue[1], R.MeanN4D, "MeanN4D");
                Near(kui.DriveValue[2], R.PlugRatio, "PlugRatio");
            } else if (p.DrivingMethod == 1) {
                // Indexed by NakaboriMethod: 1 gives TipNMilkSand, 2 TipNMilkGravel and 5 TipQu.
                // The zeros at 3 and 4 only keep TipQu at index 5; for those two methods no value
                // is compared.
                const double tip[] = {R.EmbedRatio, R.TipNMilkSand, R.TipNMilkGravel, 0, 0, R.TipQu};
                if (p.NakaboriMethod == 0) {
                    Near(kui.DriveValue[0], R.EmbedRatio, "EmbedRatio");
                    Near(kui.DriveValue[1], R.TipNBlow, "TipNBlow");
                } else if (p.NakaboriMethod <= 2 || p.NakaboriMethod == 5) {
                    Near(kui.DriveValue[0], tip[p.NakaboriMethod], "tip value of the method");
                }
            } else if (p.DrivingMethod == 2) {
                Near(kui.DriveValue[0], R.PlugEffect, "PlugEffect");
                Near(kui.DriveValue[1], R.TipNEmbed, "TipNEmbed");
            }

            const KuiDosoRecord& S = K.KuiDoso;
            // As with the corrosion zones, the model holds one layer more than the project lists,
            // and only the listed ones are compared below.
            ASSERT_EQ(kui.LayerCount, S.DosoCount + 1);
            // Skin friction is kept in a flat list of piles, so the row and column are first
            // turned into a single index.
            EXPECT_EQ(m.Cal.Piles.at(static_cast<std::size_t>(m.KuiIndex(r, c))).SkinFriction, S.SkinFriction);
            for (int k = 1; k <= S.DosoCount; ++k) {
                const cal::SoilLayer& L = *kui.Layers.at(k);
                Near(L.Top, S.DosoTop[k], "DosoTop");
                Near(L.Cohesion, S.Cohesion[k], "Cohesion");
                Near(L.UnitWeight, S.UnitWeight[k], "UnitWeight");
                Near(L.CohesionGrad, S.CohesionGrad[k], "CohesionGrad");
                Near(L.Phi, S.Phi[k], "Phi");
                Near(L.CohesionBase, S.CohesionBase[k], "CohesionBase");
                Near(L.WallFriction, S.WallFriction[k], "WallFriction");
                EXPECT_EQ(L.Bearing, S.BearingLayer[k]);
                EXPECT_EQ(cal_codes::FileCode(L.KhMethod), S.KhMethod[k]);
                Near(L.NValue, S.NValue[k], "NValue");
                Near(L.Kh, S.Kh[k], "Kh");
                Near(L.E0, S.E0[k], "E0");
            }
            // The zones were compared with the project for the first pile row only; this equality
            // extends that result to the other rows of the column.
            EXPECT_EQ(kui.Zones, m.Pile(0, c).Zones) << "the column's zones";
        }

    // External forces
    EXPECT_EQ(m.Cal.LoadCase, p.GaibuCaseNo) << "as adjusted by the writer";
    Near(m.Cal.SeaUnitWeight, G.SeaUnitWeight, "SeaUnitWeight");
    Near(m.Cal.WaveHeight, G.WaveHeight, "WaveHeight");
    // The model's pull is negative whatever the sign of the entry: 500 and -500 must both arrive
    // as -500.
    Near(m.TractionPull, -std::fabs(G.Traction), "Traction");
    Near(m.Cal.BerthForce, G.BerthForce, "BerthForce");
    EXPECT_EQ(m.Cal.BerthMode, G.BerthMode);
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(m.Cal.Cranes[d].State, G.CraneState[d]);
        EXPECT_EQ(m.Cal.Cranes[d].PosMode, G.CranePosMode[d]);
        Near(m.Cal.Cranes[d].Pos, G.CranePos[d], "CranePos");
        EXPECT_EQ(m.Cal.Cranes[d].EqState, G.CraneEqState[d]);
        EXPECT_EQ(m.Cal.Cranes[d].EqPosMode, G.CraneEqPosMode[d]);
        Near(m.Cal.Cranes[d].EqPos, G.CraneEqPos[d], "CraneEqPos");
    }
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("load case " + std::to_string(k));
        const CGaibuCase& lc = m.Gaibu->Cases[k];
        Near(lc.Cal->Surcharge, G.Surcharge[k], "Surcharge");
        EXPECT_EQ(lc.Cal->MomentFlag, G.MomentFlag[k]);
        Near(lc.Cal->MomentHeight, G.MomentHeight[k], "MomentHeight");
        EXPECT_EQ(lc.Cal->UpliftFlag, static_cast<int>(G.UpliftFlag[k]));
        ASSERT_EQ(lc.LoadCount(), G.LoadCount[k]);
        const ConcLoad& L = G.Loads[k];
        for (int i = 0; i < lc.LoadCount(); ++i) {
            const CGaibuLoad& load = lc.Loads[i];
            // A crane load whose state is 0 keeps its position and vertical load but loses H and
            // M. With V 300, H 30 and M 50 the model must hold 300, 0 and 0. Loads without a crane
            // flag are compared in full.
            const bool idleCrane = L.CraneFlag[i + 1] != 0 && L.CraneState[i + 1] == 0;
            Near(load.X, L.X[i + 1], "X");
            Near(load.V, L.V[i + 1], "V");
            Near(load.H, idleCrane ? 0.0 : L.H[i + 1], "H");
            Near(load.M, idleCrane ? 0.0 : L.M[i + 1], "M");
            EXPECT_EQ(load.CraneFlag, L.CraneFlag[i + 1]);
            EXPECT_EQ(load.CraneState, L.CraneState[i + 1]);
        }
    }

    // Nonlinear superstructure model: group d of the file, M-phi kind k -> table k - 1 (PC)
    const BlockModelRecord& B = J.BlockModel;
    // Compares the deck spans of one direction with group d of the project, whose members count
    // from 1. The ASSERT leaves only this lambda: after a wrong count the test goes on with the
    // next group.
    auto expectSpans = [&](const std::vector<CDeckSpan*>& spans, int d) {
        ASSERT_EQ(spans.size(), static_cast<std::size_t>(B.Count[d])) << "group " << d;
        for (int k = 0; k < B.Count[d]; ++k) {
            Near(spans[k]->RigidI, B.RigidLen[d][k + 1][0], "RigidLen");
            Near(spans[k]->RigidJ, B.RigidLen[d][k + 1][1], "RigidLen");
            Near(spans[k]->Len1, B.MemberLen[d][k + 1][0], "MemberLen");
            Near(spans[k]->Len2, B.MemberLen[d][k + 1][1], "MemberLen");
            for (int a = 0; a < 3; ++a) EXPECT_EQ(spans[k]->Attr[a], B.MemberAttr[d][k + 1][a]);
        }
    };
    // The table number in the model and the kind in the project are passed separately because
    // their offset depends on the pier type. Curvatures are scaled by 1/10000 as for the piles,
    // moments are not.
    auto expectTable = [&](int table, int kind) {
        for (int q = 0; q < 3; ++q) {
            Near(m.MphiMoment.at(table)[q], B.MphiM[kind][q], "MphiM kind " + std::to_string(kind));
            Near(m.MphiCurv.at(table)[q], B.MphiPhi[kind][q] / 1.0e4, "MphiPhi kind " + std::to_string(kind));
        }
    };
    // An RC pier uses group 0 and kind 0 alone. A PC pier uses groups 1 and 2 for the two span
    // lists, and its kinds 1 to 5 fill tables 0 to 4.
    if (p.PierType == PierKind::Rc) {
        expectSpans(m.DeckSpans[0], 0);
        expectTable(0, 0);
    } else {
        expectSpans(m.DeckSpans[0], 1);
        expectSpans(m.DeckSpans[1], 2);
        for (int kind = 1; kind <= 5; ++kind) expectTable(kind - 1, kind);
        ASSERT_EQ(static_cast<int>(m.Cal.Deck.Widths.size()), B.VertWidthCount);
        EXPECT_EQ(m.Cal.Deck.HorizontalAttr, B.BeamAttr[0]);
        EXPECT_EQ(m.Cal.Deck.VerticalAttr, B.BeamAttr[1]);
        for (int w = 0; w < B.VertWidthCount; ++w) {
            Near(m.Cal.Deck.Widths.at(w).Width, B.VertWidth[w], "VertWidth");
            // The tables for the vertical widths follow the five fixed ones: the third width, w =
            // 2, is kind 8 in table 7.
            expectTable(5 + w, 6 + w);
        }
    }
}

// Checks the same file from outside, by running the real program in the copied folder.
TEST_P(WriterContractTest, MirelkaRunsOnTheWrittenFile)
{
    const ProcessResult run = RunProgram(folder, "Mirelka.exe");
    // Without a started process the exit code and the flag file would say nothing, so the test
    // ends here.
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // An exit code of 0 is not enough: the flag file must match byte for byte, including the CR LF
    // line ends.
    EXPECT_EQ(testsupport::ReadBytes(folder / kChkFile), GetParam().flags);
}

// Four cases for two tests make eight runs. The lambda builds the test names from name alone, so
// names must be unique and consist of letters, digits or underscores; the flipped cases therefore
// have names of their own.
INSTANTIATE_TEST_SUITE_P(Samples, WriterContractTest,
                         testing::Values(ContractCase{"Rc", SampleRcProject, false, "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         // Two deck spans were given for the three columns; along a column of
                                         // two rows only one span gets a length, and the other, which builds
                                         // nothing, raises no flag.
                                         ContractCase{"RcParallel", SampleRcProject, true, "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         ContractCase{"Pc", SamplePcProject, false, "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         ContractCase{
                                             "PcPerpendicular", SamplePcProject, true, "0\r\n0\r\n0\r\n0\r\n0\r\n"}),
                         [](const testing::TestParamInfo<ContractCase>& row) { return std::string(row.param.name); });

}  // namespace writer_contract_test
