// Reading the calculation file "TVK_WIN.CAL" token by token, in the order in
// which the project-file writer puts the values. Heading lines ("$" in column
// 1) never count; a missing value reads as 0. Values are converted to m, m2,
// m3, m4 and kN/m2 as they are stored. ReadCalFile calls one reader per block
// of the file, in file order.
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/caltokens.h"
#include "common/load_steps.h"
#include "common/printf_text.h"
#include "generator/pier_model.h"

namespace {

/// The next number of the line as a code; a code no program writes is refused.
template <class Code>
Code ReadCode(CalTokens& in, std::optional<Code> (*to)(int), const char* what, const char* allowed)
{
    const int code = in.Int();
    const std::optional<Code> value = to(code);
    if (!value)
        throw std::runtime_error(in.Where() + ": " + what + " " + std::to_string(code) + " は扱えません(" + allowed +
                                 ")");
    return *value;
}

constexpr int kMaxIterLimit = 32767;  // the main program keeps it in 16 bits
constexpr double kLevelUnset = CKuiZone::kLevelToResolve;
constexpr double kDefaultYieldGrade0 = 235000.0;  // kN/m2
constexpr double kDefaultYieldOther = 315000.0;   // kN/m2
constexpr double kKn_mm2ToKn_m2 = 1.0e6;
constexpr double kMmToM = 1.0e-3;
constexpr double kCurvatureScale = 1.0e4;  // file curvatures are 1e-4 /m

/// Divisors from the file units of the eight girder properties to m units:
/// area cm2, three lengths cm, second moment cm4, three values in cm3.
constexpr std::array<double, 8> kHoroPropFileUnits = {1.0e4, 1.0e2, 1.0e2, 1.0e2, 1.0e8, 1.0e6, 1.0e6, 1.0e6};

}  // namespace

void CPierModel::ReadCalFile()
{
    CalTokens in(Folder / kCalFile);
    ReadHeader(in);
    ReadKhRows(in);
    ReadLoadCases(in);
    ReadPierDimensions(in);
    ReadPileLines(in);
    ReadExaminedPositions(in);
    ReadCorrosion(in);
    ReadSeismic(in);
    if (PierType == 0)
        ReadPcDeck(in);
    else
        ReadRcDeck(in);
    ReadConnectingSlab(in);
    ReadPileDimensions(in);
    ReadDriving(in);
    ReadSoil(in);
    ReadExternalForces(in);
    ReadDeckModel(in);
    if (in.Ended()) throw std::runtime_error(in.path().string() + ": ファイルが途中で終わっています");

    // Crane horizontal loads are not used by the frame.
    CraneH = {0.0, 0.0};
    CraneEqH = {0.0, 0.0};
    Gaibu->Trailing = {0.0, 0.0};
}

// Lines 1-19: version, job name, calculation settings, coefficient rows, structure factors.
void CPierModel::ReadHeader(CalTokens& in)
{
    // Lines 1 (version) and 2 (job name) are taken by position, so a job
    // name beginning with "$" does not shift the file.
    in.PositionalLine();
    in.PositionalLine();
    in.Line();
    PierType = in.Code(cal_codes::PierType);
    in.Line();
    BatterPileFlag = in.Code(cal_codes::BatterPileFlag);
    in.Line();
    CalMethod = ReadCode(in, ToCalculationMethod, "計算方法", "0、1 または 2");
    in.Line();
    DesignMethod = in.Code(cal_codes::DesignMethod);
    in.Line();
    CalDirection = in.Code(cal_codes::CalDirection);
    in.Line();
    ConcreteFck = in.Real();
    MpFactor = in.Real();
    AllowDuctility = in.Real();
    ThetaMethod = in.Code(cal_codes::ThetaMethod);
    in.Line();
    ConcreteE = in.Real() * kKn_mm2ToKn_m2;
    for (double& tol : ConvTol) tol = in.Real();
    in.Line();
    MaterialFactor = in.Real();
    IterLimit = in.Count(kMaxIterLimit, "収束打切り回数");
    DivPitch = in.Real();
    for (auto& row : CoefRows) {
        in.Line();
        row[0] = in.Real();
        row[1] = in.Real();
    }
    in.Line();
    for (double& factor : StructFactor) factor = in.Real();
}

// Lines 20-23: the kh rows; the kh range and its increment set the number of load steps.
void CPierModel::ReadKhRows(CalTokens& in)
{
    for (int i = 0; i < 4; ++i) {
        in.Line();
        KhRowFlag[i] = in.Int();
        KhRowValue[i] = in.Real();
        KhParam[i] = in.Real();
    }
    KhRowFlag[4] = KhRowFlag[0];
    KhRowValue[4] = KhRowValue[0];
    // The step count divides by the increment, which the frame model
    // carries with six decimals.
    if (!(KhParam[2] > 0.0))
        throw std::runtime_error(in.path().string() + ": 震度の増分 " + std::to_string(KhParam[2]) +
                                 " が正の値ではありません");
    if (KhParam[2] < 0.000001)
        throw std::runtime_error(in.path().string() + ": 震度の増分 " + FormatLine("%g", KhParam[2]) +
                                 " が 0.000001 未満です");
    const double steps = std::ceil((KhParam[1] - KhParam[0]) / KhParam[2]) + 1.0;
    if (!(steps >= 1.0 && steps <= kMaxLoadSteps))
        throw std::runtime_error(in.path().string() + ": 震度の増分 " + std::to_string(KhParam[2]) +
                                 " による荷重ステップ数が 1～" + std::to_string(kMaxLoadSteps) + " の範囲外です");
    MaxSteps = static_cast<int>(steps);
}

// "$検討条件": the six load-case flags.
void CPierModel::ReadLoadCases(CalTokens& in)
{
    for (int& flag : CaseFlag) {
        in.Line();
        flag = in.Int();
    }
    for (int k = 0; k < 6; ++k) CaseIndexPerp[k] = CaseFlag[k] >= 1 ? k : -1;
    for (int j = 0; j < 4; ++j) CaseIndexPara[j] = CaseIndexPerp[j] >= 0 ? j + 6 : -1;
}

// "$桟橋諸元": deck and slab dimensions, design depths, slope and the pile-line counts.
void CPierModel::ReadPierDimensions(CalTokens& in)
{
    in.Line();
    DeckLength = in.Real();
    in.Line();
    DeckWidth = in.Real();
    in.Line();
    DeckTopLevel = in.Real();
    in.Line();
    DeckBottomLevel = in.Real();
    in.Line();
    SlabWidth = in.Real();
    in.Line();
    SlabMode = in.Code(cal_codes::SlabMode);
    in.Line();
    SlabJoint[0] = in.Code(cal_codes::SlabJoint);
    in.Line();
    SlabJoint[1] = in.Code(cal_codes::SlabJoint);
    in.Line();
    DesignDepth[0] = in.Real();
    in.Line();
    DesignDepth[1] = in.Real();
    in.Line();
    SlopePos[0] = in.Real();
    in.Line();
    SlopePos[1] = in.Real();
    in.Line();  // sea level, not used
    in.Line();
    KuiCountPara = in.Count(kCalMaxPileLines, "法線平行方向の杭の列数");
    in.Line();
    KuiCountPerp = in.Count(kCalMaxPileLines, "法線直角方向の杭の列数");
    Piles.clear();
    for (int row = 0; row < KuiCountPara; ++row)
        for (int column = 0; column < KuiCountPerp; ++column) Piles.push_back(kuiArena_.Make());
}

namespace {

/// Pile-line coordinates of one direction: 0, then `count` lines and the far
/// edge, one line each.
void ReadLineCoordinates(CalTokens& in, int count, std::vector<double>& positions)
{
    positions.assign(1, 0.0);
    for (int i = 0; i <= count; ++i) {
        in.Line();
        positions.push_back(in.Real());
    }
}

}  // namespace

// "$法線平行方向の杭間隔" and "$法線直角方向の杭間隔": the pile-line coordinates.
void CPierModel::ReadPileLines(CalTokens& in)
{
    ReadLineCoordinates(in, KuiCountPara, KuiPosPara);
    ReadLineCoordinates(in, KuiCountPerp, KuiPosPerp);
}

namespace {

/// Examined first row/column and its pair flag must name existing pile lines.
void CheckExamined(const CalTokens& in, int first, int extra, int count, const char* what)
{
    if (first < 0 || extra < 0 || extra > 1 || first >= count - extra)
        throw std::runtime_error(in.Where() + ": " + what + " " + std::to_string(first + 1) + " が杭の列 1～" +
                                 std::to_string(count) + " にありません");
}

}  // namespace

// The lines up to "$腐食": cap-beam direction, rounding, examined positions, durability.
void CPierModel::ReadExaminedPositions(CalTokens& in)
{
    in.Line();
    BeamDir = in.Int();
    in.Line();
    RoundMethod = in.Code(cal_codes::RoundMethod);
    in.Line();
    ExamPosParaNo = in.Int();
    ExamParaFirst = in.Int();
    ExamParaExtra = in.Int();
    ExamCountPara = in.Int();
    in.Line();  // row list of the parallel study
    in.Line();
    ExamPosPerpNo = in.Int();
    ExamPerpFirst = in.Int();
    ExamPerpExtra = in.Int();
    ExamCountPerp = in.Int();
    in.Line();  // row list of the perpendicular study
    CheckExamined(in, ExamParaFirst, ExamParaExtra, KuiCountPerp, "法線平行方向の検討位置の杭列");
    CheckExamined(in, ExamPerpFirst, ExamPerpExtra, KuiCountPara, "法線直角方向の検討位置の杭列");
    in.Line();
    CathodicRate = in.Real();
    in.Line();
    ServiceLife = in.Real();
    in.Line();
    CathodicYears = in.Real();
}

// "$腐食": the corrosion rows of each pile column.
void CPierModel::ReadCorrosion(CalTokens& in)
{
    // Read onto the pile of row 0; piles of rows 1 and on share its zones.
    for (int column = 0; column < KuiCountPerp; ++column) {
        CKui& kui = Pile(0, column);
        in.Line();
        const int rows = in.Count(kCalMaxCorrosionRows, "杭の腐食設定数");
        kui.ZoneCount = rows + 1;
        kui.Zones.assign(1, zoneArena_.Make());
        for (int s = 1; s <= rows; ++s) {
            CKuiZone* zone = zoneArena_.Make();
            in.Line();
            zone->Level = in.Real();
            zone->Rate = in.Real() * kMmToM;  // mm/year -> m/year
            zone->Kind = in.Code(cal_codes::FskProtect);
            zone->LimitMode = in.Code(cal_codes::FskLimitMode);
            if (zone->LimitMode != 0) {
                in.Real();  // no value stands there
                zone->Level = kLevelUnset;
            }
            kui.Zones.push_back(zone);
        }
    }
    for (int row = 1; row < KuiCountPara; ++row)
        for (int column = 0; column < KuiCountPerp; ++column) {
            Pile(row, column).ZoneCount = Pile(0, column).ZoneCount;
            Pile(row, column).Zones = Pile(0, column).Zones;
        }
}

// The seismic lines after "$腐食": the C-to-N denominator and the design kh.
void CPierModel::ReadSeismic(CalTokens& in)
{
    in.Line();
    CtoNDenom = in.Real();
    in.Line();
    SeisMethod = in.Int();
    if (SeisMethod == 0) {
        in.Line();
        DesignKh = in.Real();
    } else {
        in.Line();
        RegionKh = in.Real();
        in.Line();
        GroundFactor = in.Real();
        in.Line();
        ImportanceFactor = in.Real();
        DesignKh = RoundJis(RegionKh * GroundFactor * ImportanceFactor, 2);
    }
}

// PC deck: "$受梁", "$ホロー桁" with its "$桁 n" blocks, "$地覆" and the pavement lines.
void CPierModel::ReadPcDeck(CalTokens& in)
{
    Beam = std::make_unique<CBeamSection>();
    CBeamSection& beam = *Beam;
    beam.Rule = RoundMethod;
    for (double& dim : beam.BeamDim) {
        in.Line();
        dim = in.Real();
    }
    in.Line();
    beam.BeamCount = in.Count(kCalMaxBeamRows, "受梁の段数");
    beam.BeamFlags[0] = in.Code(cal_codes::BeamSectMode);
    beam.BeamFlags[1] = in.Code(cal_codes::HoroJoint);
    beam.BeamRows.assign(beam.BeamCount, {0.0, 0.0});
    for (auto& row : beam.BeamRows) {
        in.Line();
        row[0] = in.Real();
        row[1] = in.Real();
    }
    in.Line();
    beam.BeamUnitWeight = in.Real();
    in.Line();
    beam.HoroSectNo = in.Code(cal_codes::HoroSectNo);
    in.Line();
    for (int k = 0; k < 10; ++k) beam.HoroDim[k] = in.Real();
    beam.HoroDim[10] = beam.HoroDim[4] + beam.HoroDim[5] + beam.HoroDim[6];
    for (double& dim : beam.HoroDim) dim *= kMmToM;
    for (int line = 0; line < 2; ++line) {
        in.Line();
        for (int k = 0; k < 8; ++k) beam.HoroProp[k][line] = in.Real() / kHoroPropFileUnits[k];
    }
    in.Line();
    beam.HoroUnitWeight = in.Real();
    in.Line();
    beam.HoroE = in.Real() * kKn_mm2ToKn_m2;
    in.Line();
    beam.HoroPerGirder = in.Int();
    in.Line();
    beam.HoroSpanCount = in.Count(kCalMaxGirderSpans, "ホロー桁の桁数");
    for (auto& table : beam.SpanTables) table.assign(beam.HoroSpanCount, 0.0);
    for (int span = 0; span < beam.HoroSpanCount; ++span)
        for (int table = 3; table <= 10; ++table) {
            in.Line();
            beam.SpanTables[table][span] = in.Real();
        }
    in.Line();
    beam.FillUnitWeight = in.Real();
    in.Line();
    beam.FillConcE = in.Real() * kKn_mm2ToKn_m2;
    in.Line();  // curb mode, not used
    for (int side = 0; side < 2; ++side) {
        in.Line();
        beam.CurbWidth[side] = in.Real();
        in.Line();
        beam.CurbPattern[side] = in.Code(cal_codes::CurbPattern);
    }
    in.Line();
    beam.Pavement = in.Real();
    in.Line();
    beam.CurbUnitWeight = in.Real();
    in.Line();
    beam.PaveUnitWeight = in.Real();
}

// RC deck: the self-weight change points of both directions, apron grade, slab and pavement.
void CPierModel::ReadRcDeck(CalTokens& in)
{
    for (int direction = 0; direction < 2; ++direction) {
        // The perpendicular table runs along X on the examined row, the
        // parallel one along Y on the examined column.
        const bool perpendicular = direction == 0;
        auto along = [perpendicular](CFrameNode& node) -> double& { return perpendicular ? node.X : node.Y; };
        auto across = [perpendicular](CFrameNode& node) -> double& { return perpendicular ? node.Y : node.X; };
        in.Line();
        const int points = in.Count(kCalMaxSelfWeightPoints, "等分布荷重変化点の数");
        JijyuCount[direction] = points;
        auto& nodes = JijyuNodes[direction];
        nodes.clear();
        nodes.push_back(NewNode());  // the deck edge, weight 0
        for (int k = 1; k <= points; ++k) {
            CFrameNode* node = NewNode();
            in.Line();
            along(*node) = in.Real();
            node->SetWeight(in.Real());
            nodes.push_back(node);
        }
        CFrameNode* far = NewNode();
        along(*far) = perpendicular ? DeckWidth : DeckLength;
        far->SetWeight(nodes.back()->Weight());
        nodes.push_back(far);
        const double frameLine = perpendicular ? KuiPosPara.at(ExamPerpFirst + 1) : KuiPosPerp.at(ExamParaFirst + 1);
        for (CFrameNode* node : nodes) across(*node) = frameLine;
    }
    in.Line();
    ApronGrade = in.Real();
    in.Line();
    RcSlabThick = in.Real();
    in.Line();
    RcPavement = in.Real();
}

// The five connecting-slab lines; a slab of some width gets its member and end node.
void CPierModel::ReadConnectingSlab(CalTokens& in)
{
    for (double& value : ApSlab) {
        in.Line();
        value = in.Real();
    }
    if (SlabWidth != 0.0) {
        SlabMember = NewMember();
        SlabEndNode = NewNode();
        SlabEndNode->X = DeckWidth + SlabWidth;
        SlabMember->NodeJ = SlabEndNode;
        if (SlabJoint[1] <= 3) {
            SlabEndNode->Support = SlabJoint[1];
        } else if (SlabJoint[1] == 4) {  // vertical roller
            SlabEndNode->Support = 2;
            SlabEndNode->SupportSub = 1;
        }
    }
}

namespace {

/// One pile's block of "$杭寸法": types, lengths, yield stresses, diameter,
/// thicknesses with the M–φ points, reductions, edge distances and the
/// section, from the catalogue values or computed for a pipe.
void ReadKuiSpec(CalTokens& in, CKui& kui)
{
    CKuiSpec& kuiSpec = *kui.Spec;
    in.Line();
    kuiSpec.KuiType[0] = in.Code(cal_codes::KuiType);
    in.Line();
    kuiSpec.KuiType[1] = in.Code(cal_codes::KuiType);
    in.Line();
    kuiSpec.Length = in.Real();
    kuiSpec.NLModel = ReadCode(in, ToNonlinearModel, "非線形モデル", "-32768〜32767");
    in.Line();
    kuiSpec.EmbedLength = in.Real();
    kuiSpec.MpCorr = in.Real();
    in.Line();
    kuiSpec.TiltAngle = in.Real();
    kuiSpec.Yield[0] = in.Real();
    kuiSpec.Yield[1] = in.Real();  // the line holds two values: reads 0, the grade default
    for (int part = 0; part < 2; ++part)
        if (kuiSpec.Yield[part] == 0.0)
            kuiSpec.Yield[part] = kuiSpec.KuiType[part] != 0 ? kDefaultYieldOther : kDefaultYieldGrade0;
    in.Line();
    kuiSpec.Diameter = in.Real();
    in.Line();
    kuiSpec.Thick[0] = in.Real();
    for (double& m : kuiSpec.Moments) m = in.Real();
    in.Line();
    kuiSpec.Thick[1] = in.Real();
    for (double& phi : kuiSpec.Curvatures) phi = in.Real() / kCurvatureScale;
    in.Line();
    kuiSpec.EffThick[0] = in.Real();
    in.Line();
    kuiSpec.EffThick[1] = in.Real();
    in.Line();
    kuiSpec.SectChangePos = in.Real();
    kuiSpec.Diameter *= kMmToM;
    kuiSpec.Thick[0] *= kMmToM;
    kuiSpec.Thick[1] *= kMmToM;
    kui.SectionCount = kuiSpec.SectChangePos > 0.0 ? 2 : 1;
    in.Line();
    kuiSpec.JointReduction = in.Real() / 100.0;
    in.Line();
    kuiSpec.RebarRatio[0] = in.Real();
    in.Line();
    kuiSpec.RebarRatio[1] = in.Real();
    in.Line();
    kuiSpec.EdgeDist[0] = in.Real();
    kuiSpec.EdgeDist[1] = in.Real();
    in.Line();
    kuiSpec.EdgeDist[2] = in.Real();
    kuiSpec.EdgeDist[3] = in.Real();
    in.Line();
    kuiSpec.CatalogFlag = in.Int();
    if (kuiSpec.CatalogFlag < 1) {
        PipeSection(kuiSpec);
    } else {
        kuiSpec.CatalogFlag = 2;
        for (int part = 0; part < 2; ++part) {
            in.Line();
            kuiSpec.CatArea[part] = in.Real() / 1.0e4;     // cm2 -> m2
            kuiSpec.CatInertia[part] = in.Real() / 1.0e8;  // cm4 -> m4
            kuiSpec.CatModulus[part] = in.Real() / 1.0e6;  // cm3 -> m3
            kuiSpec.CatLength[part] = in.Real() / 1.0e2;   // cm -> m
        }
    }
}

}  // namespace

// "$杭寸法": five setting lines, then one block per pile.
void CPierModel::ReadPileDimensions(CalTokens& in)
{
    in.Line();
    KuiTipCond = in.Code(cal_codes::KuiTipCond);
    KuiLengthMode = in.Code(cal_codes::KuiLengthMode);
    in.Line();
    KuiHeadCut = in.Code(cal_codes::KuiHeadCut);
    in.Line();
    BucklingMethod = in.Code(cal_codes::BucklingMethod);
    in.Line();
    KuiTiltDir = in.Code(cal_codes::KuiTiltDir);
    in.Line();
    KuiSelfWeight = in.Code(cal_codes::KuiSelfWeight);
    RigidZone = in.Code(cal_codes::RigidZone);
    for (CKui* kui : Piles) {
        kui->Spec = specArena_.Make();
        ReadKuiSpec(in, *kui);
    }
}

// "$杭打設": five setting lines, then the driving values of each pile.
void CPierModel::ReadDriving(CalTokens& in)
{
    in.Line();
    KuiWeightMode[0] = in.Code(cal_codes::KuiWeightMode);
    in.Line();
    KuiWeightMode[1] = in.Code(cal_codes::KuiWeightMode);
    in.Line();
    DrivingMethod = in.Code(cal_codes::DrivingMethod);
    in.Line();
    NakaboriCode = in.Code(cal_codes::NakaboriCode);
    in.Line();
    NakaboriMethod = in.Code(cal_codes::NakaboriMethod);
    for (CKui* kui : Piles) {
        auto& drive = kui->DriveValue;
        if (DrivingMethod == 0) {
            for (double& value : drive) {
                in.Line();
                value = in.Real();
            }
        } else if (DrivingMethod == 1) {
            // Five lines; which one holds the tip value depends on the method.
            for (int line = 1; line <= 5; ++line) {
                in.Line();
                if (NakaboriMethod == 0 && line <= 2)
                    drive[line - 1] = in.Real();
                else if ((NakaboriMethod == 1 && line == 3) || (NakaboriMethod == 2 && line == 4) ||
                         (NakaboriMethod == 5 && line == 5))
                    drive[0] = in.Real();
            }
        } else {
            in.Line();
            drive[0] = in.Real();
            in.Line();
            drive[1] = in.Real();
        }
    }
}

namespace {

/// One soil layer of a pile: top level, strength values, bearing flag, the
/// kh method and the values it uses.
void ReadSoilLayer(CalTokens& in, CSoilLayer& layer)
{
    in.Line();
    layer.Top = in.Real();
    in.Line();
    layer.Cohesion = in.Real();
    layer.UnitWeight = in.Real();
    in.Line();
    layer.CohesionGrad = in.Real();
    layer.Phi = in.Real();
    in.Line();
    layer.CohesionBase = in.Real();
    layer.WallFriction = in.Real();
    in.Line();
    layer.Bearing = in.Code(cal_codes::BearingLayer);  // written as 1.000: the integer stops at the point
    in.Line();
    layer.KhMethod = in.Code(cal_codes::KhMethod) - 1;
    in.Line();
    layer.NValue = in.Real();
    in.Line();
    layer.Kh = in.Real();
    in.Line();
    layer.E0 = in.Real();
}

}  // namespace

// "$土質条件": three lines of soil factors, then the soil layers of each pile.
void CPierModel::ReadSoil(CalTokens& in)
{
    in.Line();
    NegFriction = in.Code(cal_codes::NegFriction);
    KhCorr = in.Real();
    PassiveFormula = in.Code(cal_codes::PassiveFormula);
    WallFrictionRule = in.Code(cal_codes::WallFrictionRule);
    in.Line();
    KhAlpha[0] = in.Real();
    LimitCorrSand = in.Real();
    in.Line();
    KhAlpha[1] = in.Real();
    LimitCorrClay = in.Real();
    for (CKui* kui : Piles) {
        in.Line();
        const int layers = in.Count(kCalMaxSoilLayers, "土層数");
        kui->LayerCount = layers + 1;
        in.Line();
        kui->SkinFriction = in.Code(cal_codes::SkinFriction);
        kui->Layers.assign(1, layerArena_.Make());
        for (int s = 1; s <= layers; ++s) {
            CSoilLayer& layer = *layerArena_.Make();
            ReadSoilLayer(in, layer);
            kui->Layers.push_back(&layer);
        }
    }
}

namespace {

/// One load case of "$他外力": surcharge, uplift and its concentrated loads.
/// A crane load while the crane is not working carries no horizontal force
/// or moment.
void ReadGaibuCase(CalTokens& in, CGaibuCase& lc)
{
    in.Line();
    lc.Surcharge = in.Real();
    lc.MomentFlag = in.Code(cal_codes::MomentFlag);
    lc.MomentHeight = in.Real();
    in.Line();
    lc.UpliftFlag = in.Int();
    in.Line();
    lc.Loads.resize(in.Count(kCalMaxLoads, "集中荷重の数"));
    for (CGaibuLoad& load : lc.Loads) {
        in.Line();
        load.X = in.Real();
        load.V = in.Real();
        load.H = in.Real();
        load.M = in.Real();
        load.CraneFlag = in.Code(cal_codes::CraneFlag);
        load.CraneState = in.Code(cal_codes::CraneState);
        if (load.CraneFlag != 0 && load.CraneState == 0) {
            load.H = 0.0;
            load.M = 0.0;
        }
    }
}

}  // namespace

// "$他外力": sea and wave lines, then "$法線直角方向" and "$法線平行方向" with their load cases.
void CPierModel::ReadExternalForces(CalTokens& in)
{
    in.Line();
    LoadCase = in.ExaminedCase(CalDirection);
    in.Line();
    SeaUnitWeight = in.Real();
    in.Line();
    WaveHeight = in.Real();
    WavePressure = RoundJis(SeaUnitWeight * 2.0 * WaveHeight, 3);
    Gaibu = std::make_unique<CGaibuData>();
    // Towing and berthing open the perpendicular block.
    in.Line();
    Traction = -std::fabs(in.Real());
    in.Line();
    BerthForce = in.Real();
    BerthMode = in.Code(cal_codes::BerthMode);
    for (int direction = 0; direction < 2; ++direction) {
        in.Line();
        CraneState[direction] = in.Code(cal_codes::CraneState);
        in.Line();
        CranePosMode[direction] = in.Int();
        CranePos[direction] = in.Real();
        in.Line();
        CraneH[direction] = in.Real();
        in.Line();
        CraneEqState[direction] = in.Code(cal_codes::CraneState);
        in.Line();
        CraneEqPosMode[direction] = in.Int();
        CraneEqPos[direction] = in.Real();
        in.Line();
        CraneEqH[direction] = in.Real();
        // Load cases 0-5 are perpendicular, 6-9 parallel.
        const int firstCase = direction == 0 ? 0 : 6;
        const int lastCase = direction == 0 ? 5 : 9;
        for (int k = firstCase; k <= lastCase; ++k) ReadGaibuCase(in, Gaibu->Cases[k]);
    }
}

namespace {

/// A group of nonlinear deck segments: its count, then three lines each.
void ReadSpans(CalTokens& in, CPierModel& model, std::vector<CDeckSpan*>& spans)
{
    in.Line();
    const int n = in.Count(kCalMaxDeckSpans, "部材数");
    for (int k = 0; k < n; ++k) {
        CDeckSpan* span = model.spanArena_.Make();
        in.Line();
        span->RigidI = in.Real();
        span->RigidJ = in.Real();
        in.Line();
        span->Len1 = in.Real();
        span->Len2 = in.Real();
        in.Line();
        for (int& attr : span->Attr) attr = in.Code(cal_codes::MemberAttr);
        span->EndI = span->RigidI + span->Len1;
        span->EndJ = span->RigidJ + span->Len2;
        spans.push_back(span);
    }
}

/// M–φ table `table`: three lines of moment and curvature.
void ReadMphiTable(CalTokens& in, CPierModel& model, int table)
{
    if (table >= static_cast<int>(model.MphiMoment.size())) {
        model.MphiMoment.resize(table + 1, {-1.0, -1.0, -1.0});
        model.MphiCurv.resize(table + 1, {-1.0, -1.0, -1.0});
    }
    for (int k = 0; k < 3; ++k) {
        in.Line();
        model.MphiMoment[table][k] = in.Real();
        model.MphiCurv[table][k] = in.Real() / kCurvatureScale;
    }
}

}  // namespace

// "$上部工　塑性": nonlinear deck segments, M–φ tables and a PC deck's cap-beam widths.
void CPierModel::ReadDeckModel(CalTokens& in)
{
    if (PierType == 1) {
        ReadSpans(in, *this, DeckSpans[0]);
        ReadMphiTable(in, *this, 0);
        return;
    }
    for (int group = 0; group < 2; ++group) {
        ReadSpans(in, *this, DeckSpans[group]);
        ReadMphiTable(in, *this, group);
        ReadMphiTable(in, *this, group + 3);
    }
    ReadMphiTable(in, *this, 2);
    in.Line();
    BeamItemCount = in.Count(kCalMaxBeamItems, "受梁鉛直部の幅の数");
    BeamHorizAttr = in.Code(cal_codes::MemberAttr);
    BeamVertAttr = in.Code(cal_codes::MemberAttr);
    BeamItemValue.assign(BeamItemCount, 0.0);
    for (int i = 0; i < BeamItemCount; ++i) {
        in.Line();
        BeamItemValue[i] = in.Real();
        ReadMphiTable(in, *this, 5 + i);
    }
}
