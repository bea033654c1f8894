// The reader takes back what the writer wrote: a model with the largest
// counts the format allows, written, read and written again, gives the same
// lines. (The shipped files' round trip is in the model's tests.)
#include "main/model/catalog.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

constexpr float kDataVersion = 21200.0f;

// The catalogues of the program folder: the writer copies the chosen girder's
// values from them and looks up a catalogue pile's section.
void LoadInstalledCatalogues()
{
    static const bool loaded = [] {
        const std::string bin = testsupport::BuildProgramFolder().string();
        Read_PcHoro(bin);
        const std::string girders = bin + "/" + HoroFileOfEdition(HoroEdition);
        if (HoroEdition == 0)
            Read_HoroData3(girders);
        else
            Read_HoroData4(girders);
        Read_KuiCatalog(bin + "/Kt_s_jpn.kui");
        return true;
    }();
    (void)loaded;
}

class RoundTripTest : public testing::Test {
protected:
    void SetUp() override
    {
        LoadInstalledCatalogues();
        App = ProgramState{};
        App.DataVersion = kDataVersion;
    }

    ScriptedUserIO ui_;
    ScopedUi scope_{ui_};
    TempDir dir_;
};

// ---------------------------------------------------------------------------
// A model built in code with the largest counts the format allows, every load
// case used, negative levels and every branch of the layout.

/// A value that changes with each index, kept inside its 11-character field.
double Val(int a, int b = 0, int c = 0) { return -40.0 + 1.25 * a + 0.125 * b - 0.5 * c; }

Project UnusualProject(int16_t pierType, int16_t drivingMethod, int16_t seisMethod)
{
    Project p;
    p.JobName = "$で始まる業務名 ①";
    p.PierType = pierType;
    p.BatterPileFlag = 1;
    p.CalMethod = 2;
    p.DesignMethod = 1;
    p.CalDirection = 1;
    p.ConcreteFck = 30.5;
    p.MpFactor = 0.95;
    p.AllowDuctility = 3.25;
    p.ThetaMethod = 1;
    p.ConcreteE = 28.125;
    p.ConvTol = {0.01, 0.02, 0.03};
    p.MaterialFactor = 1.05;
    p.IterLimit = 999;
    p.DivPitch = 0.3;
    for (int i = 0; i < 8; ++i) {
        p.CoefRowA[i] = Val(i);
        p.CoefRowB[i] = -Val(i, 1);
    }
    p.StructFactor = {1.1, 1.2, 1.3, -1.4};
    for (int r = 0; r < 4; ++r) {
        p.KhRowFlag[r] = static_cast<int16_t>(r % 2);
        p.KhRowValue[r] = Val(r, 2);
        p.KhParam[r] = 0.01 * (r + 1);
    }
    p.CaseFlag = {1, 0, 1, 1, 0, 1};
    p.GaibuCaseNo = 3;  // written as 9 for CalDirection 1
    p.DeckLength = 999.125;
    p.DeckWidth = 45.5;
    p.DeckTopLevel = -1.5;
    p.DeckBottomLevel = -3.25;
    p.SlabWidth = 12.0;
    p.SlabMode = 1;
    p.SlabJoint = {3, 4};
    p.DesignDepth = {-25.5, -19.0};
    p.SlopePos = {-5.0, 60.0};
    p.SeaLevel = -0.75;

    const int P = kMaxKuiRows;
    const int Q = kMaxKuiRows;
    p.KuiCountPara() = static_cast<int16_t>(P);
    p.KuiCountPerp() = static_cast<int16_t>(Q);
    p.KuiSpanPara.assign(P + 2, 0.0);
    p.KuiSpanPerp.assign(Q + 2, 0.0);
    for (int i = 1; i <= P + 1; ++i) p.KuiSpanPara[i] = -10.0 + 4.5 * i;
    for (int i = 1; i <= Q + 1; ++i) p.KuiSpanPerp[i] = 5.25 * i;
    p.BeamDir = 1;
    p.RoundMethod = 1;
    p.LoadWidthMode = 1;
    p.LoadWidth = 7.5;
    p.ExamPosPara.assign(P + 1, ExamPosEntry{});
    p.ExamPosPerp.assign(Q + 1, ExamPosEntry{});
    for (int i = 1; i <= P; ++i) p.ExamPosPara[i] = ExamPosEntry{static_cast<int16_t>(i), static_cast<int16_t>(i % 2)};
    for (int i = 1; i <= Q; ++i) p.ExamPosPerp[i] = ExamPosEntry{static_cast<int16_t>(i), 0};
    p.ExamPosParaNo = static_cast<int16_t>(P - 1);
    p.ExamPosPerpNo = 0;
    p.ExamPosCount = {static_cast<int16_t>(Q), static_cast<int16_t>(P)};
    p.ExamPosParaRows = "19～20";
    p.ExamPosPerpRows = "";
    p.CathodicRate = 0.95;
    p.ServiceLife = 100;
    p.CathodicYears = 75;
    p.CtoNDenom = 6.25;
    p.SeisMethod = seisMethod;
    p.DesignKh = seisMethod == 0 ? 0.25 : 0.0;
    if (seisMethod != 0) {
        p.RegionKh = 0.15;
        p.GroundFactor = 1.2;
        p.ImportanceFactor = 1.5;
    }
    p.KuiTipCond = 2;
    p.KuiLengthMode = 1;
    p.KuiHeadCut = 1;
    p.BucklingMethod = 1;
    p.StressCheckMethod = 1;
    p.KuiTiltDir = 1;
    p.KuiSelfWeight = 1;
    p.RigidZone = 1;
    p.KuiWeightMode = {1, 1};
    p.DrivingMethod = drivingMethod;
    p.NakaboriCode = 1;
    p.NakaboriMethod = 5;
    p.NegFriction = 1;
    p.KhAlpha = {80.0, 4.0};
    p.DosoFactors = DosoFactorsRecord{0.75, 1.5, 2.5, 1, 1};

    JobukoBlock& J = p.Jobuko;
    if (pierType == 0) {
        for (int k = 0; k <= 6; ++k) J.BeamDim[k] = Val(k, 3);
        J.BeamCount = static_cast<int16_t>(P);
        J.BeamRows.assign(P + 1, BeamRow{});
        for (int j = 1; j <= P; ++j) J.BeamRows[j] = BeamRow{0.25 * j, 0.5 + 0.1 * j};
        J.BeamSectMode = 2;
        J.HoroJoint = 1;
        p.HoroSectNo = static_cast<int16_t>(HoroCount - 1);
        J.HoroPerGirder = 3;
        p.HoroSpanCount = static_cast<int16_t>(P - 1);
        p.HoroLen.assign(P, HoroLenRow{});
        for (int j = 1; j < P; ++j)
            p.HoroLen[j] = HoroLenRow{10.0 + j, 9.5 + j, 9.0 + j, 1.0, -1.0, 0.5, 0.25, 0.125 * j};
        J.HoroE = 31.5;
        J.FillConcE = 24.5;
        J.CurbMode = 1;
        J.Curb[0] = CurbRecord{1, 0.45, 0, 1};
        J.Curb[1] = CurbRecord{1, 0.55, 0, 0};
        J.CurbPaveThick = 0.075;
    } else {
        for (int d = 1; d <= 2; ++d) {
            J.Jijyu[d].Count = kMaxJijyuCount;
            for (int k = 1; k <= kMaxJijyuCount; ++k) {
                J.Jijyu[d].Upper[k] = 0.5 * k + d;
                J.Jijyu[d].Weight[k] = Val(k, d);
            }
        }
        J.SlabThick = 0.65;
        J.PaveThick = 0.05;
        J.Apron = -1.5;
    }
    J.UnitWeights = {24.5, 24.5, 23.0, 24.0, 22.5};
    J.ApSlab = {0.3, 24.0, 0.05, 22.5, -2.0};
    BlockModelRecord& B = J.BlockModel;
    for (int d = 0; d < 3; ++d) {
        B.Count[d] = kMaxBlockRows;
        for (int k = 1; k <= kMaxBlockRows; ++k) {
            B.RigidLen[d][k] = {0.1 * k, 0.2 * d};
            B.MemberLen[d][k] = {Val(k, d), 2.0 * k};
            B.MemberAttr[d][k] = {static_cast<int16_t>(k % 2), 1, static_cast<int16_t>(d % 2)};
        }
    }
    for (int m = 0; m < 16; ++m)
        for (int k = 0; k < 3; ++k) {
            B.MphiM[m][k] = 100.0 * m + k;
            B.MphiPhi[m][k] = -Val(m, k);
        }
    B.BeamAttr = {1, 1};
    B.VertWidthCount = kMaxVertWidths;
    for (int w = 0; w < kMaxVertWidths; ++w) B.VertWidth[w] = 0.8 + 0.1 * w;

    GaibuBlock& G = p.Gaibu;
    for (int c = 0; c < kLoadCaseCount; ++c) {
        G.LoadCount[c] = kMaxLoadCount;
        G.Surcharge[c] = Val(c);
        G.UpliftFlag[c] = c % 2;
        G.MomentFlag[c] = static_cast<int16_t>((c + 1) % 2);
        G.MomentHeight[c] = -0.5 * c;
        ConcLoad& L = G.Loads[c];
        for (int j = 1; j <= kMaxLoadCount; ++j) {
            L.X[j] = Val(j, c);
            L.V[j] = 10.0 * j;
            L.H[j] = -2.5 * j;
            L.M[j] = Val(c, j, 1);
            L.CraneFlag[j] = static_cast<int16_t>(j % 2);
            L.CraneState[j] = static_cast<int16_t>((j / 2) % 2);
        }
    }
    G.BerthMode = 1;
    G.BerthForce = 350.0;
    G.Traction = 150.0;
    G.WaveFormula = 1;
    G.SeaUnitWeight = 10.1;
    G.WaveHeight = 2.5;
    G.CraneState = {1, 0};
    G.CraneEqState = {0, 1};
    G.CraneH = {55.0, 65.0};
    G.CraneEqH = {75.0, 85.0};
    G.CranePosMode = {3, 20};
    G.CranePos = {-1.5, 2.5};
    G.CraneEqPosMode = {0, 7};
    G.CraneEqPos = {4.5, -6.5};

    p.KuiTable.assign(P + 1, std::vector<KuiRecord>(Q + 1));
    for (int j = 1; j <= Q; ++j) {
        KuiFskRecord& f = p.KuiTable[0][j].KuiFsk;
        f.FskCount = kMaxFskCount;
        for (int k = 1; k <= kMaxFskCount; ++k) {
            f.FskUpper[k] = Val(k, j);
            f.FskRate[k] = 0.01 * k;
            f.FskProtect[k] = static_cast<int16_t>(k % 2);
            f.FskLimitMode[k] = static_cast<int16_t>(k % 3);
        }
    }
    for (int i = 1; i <= P; ++i) {
        for (int j = 1; j <= Q; ++j) {
            KuiRecord& K = p.KuiTable[i][j];
            KuiDimRecord& D = K.KuiDim;
            D.KuiType = {static_cast<int16_t>(i % 2), static_cast<int16_t>(j % 2)};
            D.Length = 40.0 + 0.5 * i;
            D.EmbedLength = 1.5;
            D.TiltAngle = (i + j) % 3 == 0 ? -12.5 : 0.0;
            D.Diameter = 1200.0;
            D.Thick = {16.0, 14.0};
            D.EffThick = {12.0, 11.0};
            D.RebarRatio = {0.0012345, 0.0067891};
            D.EdgeDist = {1.1, -1.2, 1.3, 1.4};
            D.SectChangePos = Val(i, j);
            D.JointReduction = 15.0;
            D.CatalogFlag = 0;
            D.YieldStress = 315000.0;
            D.MpCorr = 1.05;
            D.NLModel = static_cast<int16_t>((i + j) % 4);
            D.Moment = {1000.5, 2000.25, 3000.0};
            D.Curvature = {1.5, 20.25, 300.0};
            KuiDrivingRecord& R = K.KuiDriving;
            R = KuiDrivingRecord{Val(i), Val(j), 0.5, 2.5, 30.0, 40.0, 50.0, 60.0, 0.75, Val(i, j)};
            KuiDosoRecord& S = K.KuiDoso;
            S.DosoCount = kMaxDosoCount;
            S.SkinFriction = 1;
            for (int k = 1; k <= kMaxDosoCount; ++k) {
                S.DosoTop[k] = -1.0 * k - 0.125 * i;
                S.Cohesion[k] = 10.0 * k;
                S.UnitWeight[k] = 18.0 + 0.1 * k;
                S.CohesionGrad[k] = 0.5;
                S.Phi[k] = 30.0 + 0.5 * k;
                S.CohesionBase[k] = -3.0;
                S.WallFriction[k] = -5.0;
                S.BearingLayer[k] = static_cast<int16_t>(k % 3);
                S.KhMethod[k] = static_cast<int16_t>(1 + k % 6);
                S.NValue[k] = 2.5 * k;
                S.Kh[k] = 123456789.125;  // 13 characters: only the wide field holds it
                S.E0[k] = 98765.25 * k;
            }
        }
    }
    return p;
}

struct UnusualCase {
    int16_t pierType, drivingMethod, seisMethod;
};

class UnusualModelTest : public RoundTripTest, public testing::WithParamInterface<UnusualCase> {};

TEST_P(UnusualModelTest, WrittenReadAndWrittenAgainIsTheSame)
{
    const UnusualCase& c = GetParam();
    Project original = UnusualProject(c.pierType, c.drivingMethod, c.seisMethod);
    const std::vector<std::string> first = Build_ProjectFileLines(original, kDataVersion);
    const fs::path file = dir_ / "unusual.qsb";
    WriteTextLines(file, first);

    // What the file does not carry stays from the project held before the
    // read: the screens' list of examined positions and the row texts.
    Project read;
    read.ExamPosPara = original.ExamPosPara;
    read.ExamPosPerp = original.ExamPosPerp;
    read.ExamPosCount = original.ExamPosCount;
    read.ExamPosParaRows = original.ExamPosParaRows;
    read.ExamPosPerpRows = original.ExamPosPerpRows;
    ASSERT_TRUE(Read_ProjectFile(file.string(), read));

    const std::vector<std::string> second = Build_ProjectFileLines(read, kDataVersion);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t n = 0; n < first.size(); ++n) ASSERT_EQ(second[n], first[n]) << "line " << n + 1;
    EXPECT_TRUE(read.Gaibu == original.Gaibu);
}

INSTANTIATE_TEST_SUITE_P(Layouts, UnusualModelTest,
                         testing::Values(UnusualCase{0, 1, 1}, UnusualCase{1, 0, 0}, UnusualCase{0, 2, 0},
                                         UnusualCase{1, 7, 1}));

}  // namespace
