#include "sample_projects.h"

#include "common/field_domains.h"
#include "main/model/catalog.h"
#include "testsupport.h"

#include <algorithm>
#include <cmath>

namespace {

/// A value that changes with each index, kept inside its 11-character field.
double Val(int a, int b = 0, int c = 0) { return -40.0 + 1.25 * a + 0.125 * b - 0.5 * c; }


// Settings shared by every project: analysis control, the fields without an
// input control, and sound engineering defaults.
void SetCommonDefaults(Project& p)
{
    p.CalMethod = 0;       // frame calculation
    p.DesignMethod = 0;    // allowable stress design
    p.RoundMethod = 0;     // JIS Z8401 rule B
    p.ConcreteFck = 24.0;  // N/mm2
    p.MpFactor = 1.0;
    p.AllowDuctility = 1.3;  // as the screen shows it ("#0.0")
    p.ThetaMethod = 0;
    p.ConcreteE = 25.0;              // kN/mm2, for fck 24
    p.ConvTol = {0.10, 0.10, 0.10};  // %
    p.MaterialFactor = 1.0;
    p.IterLimit = 200;  // steps near a pile's plastic moment take up to ~120 iterations
    p.DivPitch = 0.5;   // m
    p.CoefRowA.fill(1.0);
    p.CoefRowB.fill(1.0);
    p.StructFactor.fill(1.0);
    p.KhRowFlag.fill(0);
    p.KhRowValue.fill(0.0);
    p.KhParam = {0.010, 1.000, 0.010, 0.250};  // first, last, increment, check
    p.LoadWidthMode = 0;
    p.LoadWidth = 0.0;
    p.StressCheckMethod = 0;
    p.CathodicRate = 0.90;
    p.ServiceLife = 50;    // years
    p.CathodicYears = 30;  // years
    p.CtoNDenom = 80.0;    // X of qu = N / X (qu in N/mm2): N = 2 c X / 1000 for c in kN/m2
    p.SeisMethod = 0;
    p.DesignKh = 0.25;
    p.KuiTipCond = 0;  // pinned: the frame method needs the tips held vertically
    p.KuiLengthMode = 0;
    p.KuiSelfWeight = 1;
    p.RigidZone = 1;
    p.DrivingMethod = 0;
    p.DosoFactors = {1.0, 1.0, 1.0, 0, 1};
    p.KhAlpha = {0.0, 0.0};                                 // as the defaults file holds them
    p.Jobuko.UnitWeights = {24.5, 24.5, 24.5, 24.5, 22.5};  // kN/m3
    p.Jobuko.ApSlab = {0.40, 24.5, 0.10, 22.5, 2.0};        // gradient in whole % as the screen shows it
    p.Jobuko.CurbMode = 0;
    p.Gaibu.SeaUnitWeight = 10.10;  // kN/m3
}

// The examined-frame list entries as the basic-conditions screen lists them:
// the rows right-aligned in 20 characters between the prefix and "  列目".
std::string FrameItem(const char* prefix, const std::string& rows)
{
    return prefix + std::string(20 - rows.size(), ' ') + rows + "  列目";
}

// Positions of pile rows (from 1) and the far deck edge (last entry).
std::vector<double> Positions(std::initializer_list<double> rowsThenEdge)
{
    std::vector<double> positions{0.0};
    positions.insert(positions.end(), rowsThenEdge);
    return positions;
}

void SetPileRows(Project& p, int para, int perp, std::vector<double> spanPara, std::vector<double> spanPerp)
{
    p.KuiCountPara() = static_cast<int16_t>(para);
    p.KuiCountPerp() = static_cast<int16_t>(perp);
    p.KuiSpanPara = std::move(spanPara);
    p.KuiSpanPerp = std::move(spanPerp);
    p.DeckLength = p.KuiSpanPara.back();
    p.DeckWidth = p.KuiSpanPerp.back();
    Resize_KuiTable(p.KuiTable, para, perp);
    SetFramePerPileRow(p, para, perp);
}

// A steel pipe pile of SKK400 with its tip values for a driven pile.
KuiDimRecord PipePile(double length, double diameter, double thick)
{
    KuiDimRecord d;
    d.SteelGrade = {"SKK400", "SKK400"};
    d.KuiType = {0, 0};
    d.Length = length;
    d.EmbedLength = 0.10;
    d.Diameter = diameter;
    d.Thick = {thick, thick};
    d.MpCorr = 1.0;
    d.NLModel = 0;  // bilinear
    return d;
}

KuiDrivingRecord DrivenTip(double tipN, double meanN)
{
    KuiDrivingRecord r;
    r.TipN = tipN;
    r.MeanN4D = meanN;
    r.PlugRatio = 0.8;
    return r;
}

// Soft alluvial clay over the dense bearing sand; levels in m.
KuiDosoRecord ClayOverSand(double seabed, double sandTop, int16_t sandKhMethod)
{
    KuiDosoRecord s;
    s.DosoCount = 2;
    s.SkinFriction = 1;
    // Layer 1: clay, cohesion growing with depth; Kh from its N value by the
    // road-bridge formula.
    s.DosoTop[1] = seabed;
    s.Cohesion[1] = 30.0;     // kN/m2 at the reference level
    s.CohesionGrad[1] = 2.0;  // kN/m2 per m
    s.CohesionBase[1] = seabed;
    s.UnitWeight[1] = 6.0;  // submerged, kN/m3
    s.BearingLayer[1] = 0;
    s.KhMethod[1] = 4;
    s.NValue[1] = 4.0;
    // Layer 2: sand, the bearing layer.
    s.DosoTop[2] = sandTop;
    s.UnitWeight[2] = 10.0;
    s.Phi[2] = 35.0;
    s.BearingLayer[2] = 1;
    s.KhMethod[2] = sandKhMethod;
    s.NValue[2] = 35.0;
    if (sandKhMethod == 1) s.Kh[2] = 50000.0;  // entered directly, kN/m3
    if (sandKhMethod == 5) s.E0[2] = 98000.0;  // kN/m2, 2800 N
    return s;
}

KuiFskRecord SplashAndSeabedCorrosion(double splashTop)
{
    KuiFskRecord f;
    f.FskCount = 2;
    // Range 1: splash and tidal zone up to a typed level, cathodic protection.
    f.FskUpper[1] = splashTop;
    f.FskRate[1] = 0.300;  // mm/year
    f.FskProtect[1] = 1;
    f.FskLimitMode[1] = 0;
    // Range 2: up to the virtual ground surface.
    f.FskRate[2] = 0.030;
    f.FskProtect[2] = 0;
    f.FskLimitMode[2] = 1;
    return f;
}

void SetMphi(BlockModelRecord& b, int m, std::array<double, 3> moments, std::array<double, 3> curvatures)
{
    b.MphiM[m] = moments;
    b.MphiPhi[m] = curvatures;
}

void AddLoad(GaibuBlock& g, int c, double x, double v, double h = 0, double m = 0, int16_t crane = 0, int16_t state = 0)
{
    const int k = ++g.LoadCount[c];
    ConcLoad& L = g.Loads[c];
    L.X[k] = x;
    L.V[k] = v;
    L.H[k] = h;
    L.M[k] = m;
    L.CraneFlag[k] = crane;
    L.CraneState[k] = state;
}

}  // namespace

void SetFramePerPileRow(Project& p, int para, int perp)
{
    p.ExamPosPerp.assign(1, {});
    for (int i = 1; i <= para; ++i) p.ExamPosPerp.push_back({static_cast<int16_t>(i), 0});
    p.ExamPosPara.assign(1, {});
    for (int j = 1; j <= perp; ++j) p.ExamPosPara.push_back({static_cast<int16_t>(j), 0});
    p.ExamPosCount = {static_cast<int16_t>(para), static_cast<int16_t>(perp)};
}

std::string ParaFrameItem(const std::string& rows) { return FrameItem("法線直角方向　杭", rows); }
std::string PerpFrameItem(const std::string& rows) { return FrameItem("法線平行方向　杭", rows); }

Project NewFileProject()
{
    Project p;
    SetCommonDefaults(p);
    p.PierType = PierKind::Rc;
    p.CaseFlag = {1, 1, 0, 0, 0, 0};
    p.SlabJoint = {3, 2};  // without a connecting slab the deck's far end is free
    p.DeckTopLevel = 3.5;
    p.DeckBottomLevel = 2.0;
    p.SeaLevel = 1.9;
    SetPileRows(p, 1, 1, Positions({5.0, 10.0}), Positions({5.0, 10.0}));
    p.ExamPosParaRows = ParaFrameItem("1");
    p.ExamPosPerpRows = PerpFrameItem("1");
    p.Jobuko.SlabThick = 1.4;
    p.Jobuko.PaveThick = 0.1;
    for (int d = 1; d <= 2; ++d) {
        p.Jobuko.Jijyu[d].Count = 1;
        p.Jobuko.Jijyu[d].Weight[1] = 36.0;  // kN/m2
    }
    KuiRecord& pile = p.KuiTable[1][1];
    pile.KuiDim = PipePile(30.0, 800.0, 12.0);
    pile.KuiDriving = DrivenTip(50.0, 40.0);
    p.Gaibu.Surcharge[0] = 10.0;
    p.Gaibu.Surcharge[1] = 5.0;
    p.GaibuCaseNo = 1;  // 地震時, the first case the external-force screen offers
    return p;
}

Project NewProjectOnSoil()
{
    Project p = NewFileProject();
    p.KuiTable[1][1].KuiDoso = ClayOverSand(-10.0, -20.0, 2);
    return p;
}

Project SampleRcProject()
{
    Project p;
    SetCommonDefaults(p);
    p.JobName = "ＲＣ桟橋　保有耐力照査　サンプル";
    p.PierType = PierKind::Rc;
    p.CalDirection = StudyDirection::Perp;
    p.CaseFlag = {1, 1, 0, 1, 0, 0};
    p.GaibuCaseNo = 1;

    // Deck 16 m along the face line, 20 m across; pile rows along at y = 2, 8,
    // 14, pile columns across at x = 2, 7.5, 13, 18.5 (x from the sea side).
    p.DeckTopLevel = 3.5;
    p.DeckBottomLevel = 2.2;
    p.SlabWidth = 5.0;
    p.SlabMode = 0;
    p.SlabJoint = {3, 2};  // joined to the deck, on a horizontal roller on land
    // Seabed: -12 m in front, a slope from x = 4 up to -6 m at x = 20.
    p.DesignDepth = {-12.0, -6.0};
    p.SlopePos = {4.0, 20.0};
    p.SeaLevel = 1.9;
    SetPileRows(p, 3, 4, Positions({2.0, 8.0, 14.0, 16.0}), Positions({2.0, 7.5, 13.0, 18.5, 20.0}));
    p.ExamPosPerpNo = 1;  // the frame of pile row 2
    p.ExamPosParaNo = 1;  // the frame of pile column 2
    p.ExamPosPerpRows = PerpFrameItem("2");
    p.ExamPosParaRows = ParaFrameItem("2");

    for (int j = 1; j <= 4; ++j) p.KuiTable[0][j].KuiFsk = SplashAndSeabedCorrosion(-1.0);

    // Superstructure: slab and beams 1.3 m deep; the land-side part carries
    // the heavier service beams.
    JobukoBlock& J = p.Jobuko;
    J.Jijyu[1].Count = 2;
    J.Jijyu[1].Upper[2] = 13.0;
    J.Jijyu[1].Weight[1] = 19.0;  // kN/m2
    J.Jijyu[1].Weight[2] = 21.0;
    J.Jijyu[2].Count = 2;
    J.Jijyu[2].Upper[2] = 8.0;
    J.Jijyu[2].Weight[1] = 19.0;
    J.Jijyu[2].Weight[2] = 20.0;
    J.Apron = 2.0;
    J.PaveThick = 0.1;
    J.SlabThick = 1.2;          // top - bottom - pavement
    J.BlockModel.Count[0] = 3;  // three deck spans between four pile columns
    for (int k = 1; k <= 3; ++k) {
        J.BlockModel.RigidLen[0][k] = {0.40, 0.40};
        J.BlockModel.MemberLen[0][k] = {1.50, 1.50, 0.0};
        J.BlockModel.MemberAttr[0][k] = {1, 0, 1};
    }
    // The deck beam is stronger than the piles, so the piles hinge first.
    SetMphi(J.BlockModel, 0, {6000.0, 9500.0, 10500.0}, {1.2, 8.0, 60.0});

    // Piles: driven steel pipes 900 mm, 14 mm SKK490 in the upper 12 m and
    // 12 mm SKK400 below; one of them with its section from the catalogue.
    const double seabed[] = {0.0, -12.0, -10.7, -8.6, -6.6};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) {
            KuiRecord& pile = p.KuiTable[i][j];
            pile.KuiDim = PipePile(33.0, 900.0, 12.0);
            pile.KuiDim.Thick = {14.0, 12.0};
            pile.KuiDim.SectChangePos = 12.0;
            pile.KuiDim.SteelGrade[0] = "SKK490";
            pile.KuiDim.KuiType[0] = 1;
            // Tips near -30 m, 8 m into the sand of N 35 that starts at
            // -22 m: N at the tip and over the four diameters above it.
            pile.KuiDriving = DrivenTip(35.0, 35.0);
            pile.KuiDoso = ClayOverSand(seabed[j], -22.0, j == 4 ? 1 : 2);
        }
    p.KuiTable[2][1].KuiDim.CatalogFlag = 1;  // 900 x 14 and 900 x 12 are catalogue sizes

    // Loads: surcharge 25 kN/m2, half of it with the earthquake; two hoppers
    // in the seismic case; a working crane with the earthquake.
    GaibuBlock& G = p.Gaibu;
    G.Surcharge[0] = 25.0;
    G.Surcharge[1] = 12.5;
    AddLoad(G, 1, 4.5, 120.0);
    AddLoad(G, 1, 10.0, 150.0);
    G.Surcharge[3] = 10.0;
    G.MomentFlag[3] = 1;
    G.MomentHeight[3] = 2.0;
    AddLoad(G, 3, 10.0, 850.0, 85.0, 0.0, 1, 1);
    G.Traction = 150.0;
    G.BerthForce = 300.0;
    G.WaveHeight = 2.0;
    return p;
}

Project SamplePcProject()
{
    Project p;
    SetCommonDefaults(p);
    p.JobName = "ＰＣ桟橋（ホロー桁）　保有耐力照査　サンプル";
    p.PierType = PierKind::Pc;
    p.BatterPileFlag = 0;  // vertical piles
    p.CalDirection = StudyDirection::Para;
    p.CaseFlag = {1, 1, 1, 1, 0, 0};
    p.GaibuCaseNo = 3;  // written as 9 in the parallel direction; the screen offers the seismic cases only
    p.SeisMethod = 1;
    p.RegionKh = 0.15;
    p.GroundFactor = 1.2;
    p.ImportanceFactor = 1.2;
    p.DrivingMethod = 1;
    p.NakaboriCode = 1;
    p.NakaboriMethod = 1;  // cement milk jetted at the tips, which stand in sand
    p.BeamDir = 0;

    // Cap beams along three pile rows at y = 0, 10.5, 20 (the deck's ends);
    // three pile columns inside the cap beams' pile-head parts.
    p.DeckTopLevel = 4.0;
    p.DeckBottomLevel = 2.3;
    p.SlabWidth = 0.0;
    p.SlabJoint = {3, 3};  // no connecting slab: the deck's far end is free
    // Seabed: -14 m in front, a slope from x = 3 up to -6 m at x = 15.
    p.DesignDepth = {-14.0, -6.0};
    p.SlopePos = {3.0, 15.0};
    p.SeaLevel = 2.1;
    SetPileRows(p, 3, 3, Positions({0.0, 10.5, 20.0, 20.0}), Positions({0.75, 8.5, 16.25, 17.0}));
    p.ExamPosParaNo = 0;  // the frame of pile column 1, under the crane rail
    p.ExamPosPerpNo = 1;  // the frame of the middle cap beam
    p.ExamPosParaRows = ParaFrameItem("1");
    p.ExamPosPerpRows = PerpFrameItem("2");

    for (int j = 1; j <= 3; ++j) p.KuiTable[0][j].KuiFsk = SplashAndSeabedCorrosion(-0.5);

    // Cap beam a..g (m): 2b + 2(2c + d) + e = 17 = DeckWidth.
    JobukoBlock& J = p.Jobuko;
    J.BeamDim = {0.30, 1.50, 0.50, 5.00, 2.00, 1.50, 0.60, 0.0, 0.0};
    J.BeamCount = 3;
    J.BeamSectMode = 0;
    J.HoroJoint = 0;
    J.BeamRows.assign(4, {});
    for (int r = 1; r <= 3; ++r) J.BeamRows[r] = {0.30, r == 3 ? 1.20 : 1.00};  // widest pile of the row
    p.HoroSectNo = kSampleHoroSectNo;
    J.HoroE = 33.0;  // kN/mm2
    J.HoroPerGirder = 30;
    J.FillConcE = 25.0;
    p.HoroSpanCount = 2;
    p.HoroLen.assign(3, {});
    // SL, GL, KS, L1, L2, P1..P3: SL the distance of the cap beams, GL = SL less
    // the half widths of the two cap beams, KS = GL less their half h.
    p.HoroLen[1] = {10.50, 9.50, 9.20, 0.50, 0.50, 0.30, 0.20, 0.00};
    p.HoroLen[2] = {9.50, 8.40, 8.10, 0.50, 0.50, 0.30, 0.20, 0.00};
    J.Curb[0] = {1, 0.50, 0.0, 0};
    J.Curb[1] = {1, 0.50, 0.0, 1};
    J.CurbPaveThick = 0.10;

    BlockModelRecord& B = J.BlockModel;
    B.Count[1] = 2;  // cap beam along the girders: the spans between its three frames
    for (int k = 1; k <= 2; ++k) {
        B.RigidLen[1][k] = {0.50, 0.50};
        B.MemberLen[1][k] = {2.00, 2.00, 0.0};
        B.MemberAttr[1][k] = {1, 0, 1};
    }
    B.Count[2] = 2;  // the two girder spans
    for (int k = 1; k <= 2; ++k) {
        B.RigidLen[2][k] = {0.50, 0.50};
        B.MemberLen[2][k] = {2.00, 2.00, 0.0};
        B.MemberAttr[2][k] = {1, 0, 1};
    }
    // The deck is stronger than the piles, so the piles hinge first.
    SetMphi(B, 1, {6000.0, 9000.0, 10000.0}, {1.5, 10.0, 80.0});
    SetMphi(B, 2, {3750.0, 6500.0, 7250.0}, {2.0, 14.0, 110.0});
    SetMphi(B, 3, {2250.0, 3750.0, 4250.0}, {2.5, 16.0, 120.0});
    SetMphi(B, 4, {5000.0, 7750.0, 8500.0}, {1.6, 11.0, 85.0});
    SetMphi(B, 5, {5500.0, 8250.0, 9250.0}, {1.5, 10.5, 82.0});
    B.BeamAttr = {1, 1};
    B.VertWidthCount = 2;
    B.VertWidth[0] = 1.00;
    B.VertWidth[1] = 1.20;
    SetMphi(B, 6, {2750.0, 4500.0, 5000.0}, {2.2, 15.0, 115.0});
    SetMphi(B, 7, {3250.0, 5250.0, 5875.0}, {2.1, 14.5, 112.0});

    // Piles: inner-excavation steel pipes of SKK490, 1000 x 14 (1200 x 16 in
    // the last row, at the deck's end).
    const double seabed[] = {0.0, -14.0, -10.3, -6.0};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            KuiRecord& pile = p.KuiTable[i][j];
            pile.KuiDim = i == 3 ? PipePile(40.0, 1200.0, 16.0) : PipePile(40.0, 1000.0, 14.0);
            pile.KuiDim.SteelGrade = {"SKK490", "SKK490"};
            pile.KuiDim.KuiType = {1, 1};
            // The tips stand 12 m into the sand of N 35 that starts at -25 m:
            // every method's tip N is the log's.
            pile.KuiDriving.EmbedRatio = 1.0;
            pile.KuiDriving.TipNBlow = 35.0;
            pile.KuiDriving.TipNMilkSand = 35.0;
            pile.KuiDriving.TipNMilkGravel = 35.0;
            pile.KuiDriving.TipQu = 300.0;
            pile.KuiDoso = ClayOverSand(seabed[j], -25.0, j == 3 ? 5 : 2);
        }

    // Loads in the parallel direction: ordinary, seismic and crane cases.
    GaibuBlock& G = p.Gaibu;
    G.Surcharge[6] = 20.0;
    G.Surcharge[7] = 10.0;
    AddLoad(G, 6, 5.0, 60.0);
    AddLoad(G, 7, 5.0, 60.0);
    AddLoad(G, 7, 15.0, 80.0);
    G.Surcharge[8] = 5.0;
    AddLoad(G, 8, 10.5, 700.0, 35.0, 0.0, 1, 0);
    G.Surcharge[9] = 5.0;
    G.MomentFlag[9] = 1;
    G.MomentHeight[9] = 1.5;
    AddLoad(G, 9, 10.5, 700.0, 70.0, 0.0, 1, 1);
    G.Surcharge[0] = 20.0;
    G.UpliftFlag[0] = 1.0;
    G.UpliftFlag[6] = 1.0;
    G.WaveFormula = 1;
    G.WaveHeight = 2.5;
    G.BerthForce = 250.0;
    G.Traction = 100.0;
    return p;
}

Project SamplePcAlongBeamsProject()
{
    Project p = SamplePcProject();
    p.BeamDir = 1;
    // Along Y: 2b + 2(2c + d) + e = 3.0 + 2 x 7.5 + 2.0 = 20 = DeckLength;
    // the pile at y = 10.5 stands in the stretch of the beam over its inner pile head, 9.0 .. 11.0.
    p.Jobuko.BeamDim[3] = 6.50;
    for (int r = 1; r <= 3; ++r) p.Jobuko.BeamRows[r] = {0.30, 1.20};
    // SL the beams' distance, GL = SL less the beams' half widths, KS = GL
    // less their half h.
    for (int k = 1; k <= 2; ++k) {
        HoroLenRow& span = p.HoroLen[k];
        span.SL = 7.75;
        span.GL = 6.55;
        span.KS = 6.25;
    }
    return p;
}

// A model built in code with the largest counts the format allows, every load
// case used, negative levels and every branch of the layout.

Project SoilBelowTheDeck(Project p)
{
    // The largest model's layer tops lie 1 m and more below the datum: drop
    // them below the deck's underside at its lowest pile (an RC apron falls
    // across the face line).
    double fall = 0.0;
    if (p.PierType == PierKind::Rc)
        for (double x : p.KuiSpanPerp) fall = std::min(fall, p.Jobuko.Apron * x / 100.0);
    const double drop = std::min(p.DeckBottomLevel + fall, 0.0);
    for (auto& row : p.KuiTable)
        for (KuiRecord& pile : row)
            for (double& top : pile.KuiDoso.DosoTop) top += drop;
    return p;
}

Project LargestCountsProject(int16_t pierType, int16_t drivingMethod, int16_t seisMethod)
{
    Project p;
    p.JobName = "$で始まる業務名 ①";
    p.PierType = ToPierKind(pierType).value();
    p.BatterPileFlag = 1;
    p.CalMethod = 2;
    p.DesignMethod = 1;
    p.CalDirection = StudyDirection::Para;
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
    for (int i = 1; i <= P + 1; ++i) p.KuiSpanPara[i] = -4.0 + 4.5 * i;  // in order on the deck
    for (int i = 1; i <= Q + 1; ++i) p.KuiSpanPerp[i] = 2.125 * i;       // the last on the deck's width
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
    p.ExamPosParaRows = field_domains::FrameCaption(true, {P});  // as the screen derives them
    p.ExamPosPerpRows = field_domains::FrameCaption(false, {1});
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
        // Parts b to e span the deck along the frame: 2b + 19(2c + d) + 18e.
        J.BeamDim = {1.5, 16.375, 1.5, 25.125, 24.0, 2.5, 0.25};
        J.BeamCount = static_cast<int16_t>(P);
        J.BeamRows.assign(P + 1, BeamRow{});
        for (int j = 1; j <= P; ++j) J.BeamRows[j] = BeamRow{0.25 * j, 0.5 + 0.1 * j};
        J.BeamSectMode = 2;
        J.HoroJoint = 1;
        p.HoroSectNo = static_cast<int16_t>(Catalogues().HoroCount() - 1);
        J.HoroPerGirder = 3;
        p.HoroSpanCount = static_cast<int16_t>(P - 1);
        p.HoroLen.assign(P, HoroLenRow{});
        for (int j = 1; j < P; ++j)
            p.HoroLen[j] = HoroLenRow{10.0 + j, 9.5 + j, 9.0 + j, 1.0, 1.5, 0.5, 0.25, 0.125 * j};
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
                J.Jijyu[d].Weight[k] = std::fabs(Val(k, d));  // a weight is never negative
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
            B.MemberLen[d][k] = {std::fabs(Val(k, d)), 2.0 * k};  // a length is never negative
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
        G.Surcharge[c] = std::fabs(Val(c));  // a surcharge weighs down
        G.UpliftFlag[c] = c % 2;
        G.MomentFlag[c] = static_cast<int16_t>((c + 1) % 2);
        G.MomentHeight[c] = 0.5 * c;  // a height the box takes
        ConcLoad& L = G.Loads[c];
        for (int j = 1; j <= kMaxLoadCount; ++j) {
            L.X[j] = 40.0 + Val(j, c);  // on the deck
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
            f.FskUpper[k] = Val(-k, j);  // the typed levels go down the rows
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
            D.SectChangePos = 50.0 + Val(i, j);  // inside the pile
            D.JointReduction = 15.0;
            D.CatalogFlag = 0;
            D.YieldStress = 315000.0;
            D.MpCorr = 1.05;
            D.NLModel = static_cast<int16_t>((i + j) % 4);
            D.Moment = {1000.5, 2000.25, 3000.0};
            D.Curvature = {1.5, 20.25, 300.0};
            KuiDrivingRecord& R = K.KuiDriving;
            R = KuiDrivingRecord{
                std::fabs(Val(i)), std::fabs(Val(j)), 0.5, 2.5, 30.0, 40.0, 50.0, 60.0, 0.75, std::fabs(Val(i, j))};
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

void LoadInstalledCatalogues()
{
    static const bool loaded = [] {
        const std::string bin = testsupport::BuildProgramFolder().string();
        Read_PcHoro(bin);
        const int16_t edition = Catalogues().HoroEdition();
        const std::string girders = bin + "/" + HoroFileOfEdition(edition);
        if (edition == 0)
            Read_HoroData3(girders, Catalogues().HoroCount());
        else
            Read_HoroData4(girders, Catalogues().HoroCount());
        Read_KuiCatalog(bin + "/Kt_s_jpn.kui");
        return true;
    }();
    (void)loaded;
}

Project ScreensKeptFrom(const Project& built)
{
    Project prj;
    prj.ExamPosPara = built.ExamPosPara;
    prj.ExamPosPerp = built.ExamPosPerp;
    prj.ExamPosCount = built.ExamPosCount;
    prj.ExamPosParaRows = built.ExamPosParaRows;
    prj.ExamPosPerpRows = built.ExamPosPerpRows;
    return prj;
}
