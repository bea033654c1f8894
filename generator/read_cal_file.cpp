// Reading the calculation file "TVK_WIN.CAL" token by token, in the order in
// which the project-file writer puts the values. Heading lines ("$" in column
// 1) never count; a missing value reads as 0. Values are converted to m, m2,
// m3, m4 and kN/m2 as they are stored.
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/caltokens.h"
#include "common/load_steps.h"
#include "common/printf_text.h"
#include "generator/pier_model.h"

namespace {

constexpr double kLevelUnset = CKuiZone::kLevelToResolve;
constexpr double kDefaultYieldGrade0 = 235000.0;  // kN/m2
constexpr double kDefaultYieldOther = 315000.0;   // kN/m2
constexpr double kKn_mm2ToKn_m2 = 1.0e6;
constexpr double kMmToM = 1.0e-3;
constexpr double kCurvatureScale = 1.0e4;  // file curvatures are 1e-4 /m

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
        for (int& attr : span->Attr) attr = in.Int();
        span->EndI = span->RigidI + span->Len1;
        span->EndJ = span->RigidJ + span->Len2;
        spans.push_back(span);
    }
}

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

/// Examined first row/column and its pair flag must name existing pile lines.
void CheckExamined(const CalTokens& in, int first, int extra, int count, const char* what)
{
    if (first < 0 || extra < 0 || extra > 1 || first >= count - extra)
        throw std::runtime_error(in.path().string() + ": " + what + " " + std::to_string(first + 1) + " が杭の列 1～" +
                                 std::to_string(count) + " にありません");
}

}  // namespace

void CPierModel::ReadCalFile()
{
    CalTokens in(Folder / kCalFile);

    // 1. Header. Lines 1 (version) and 2 (job name) are taken by position, so
    // a job name beginning with "$" does not shift the file.
    in.PositionalLine();
    in.PositionalLine();
    in.Line();
    PierType = in.Int();
    if (PierType != 0 && PierType != 1)
        throw std::runtime_error(in.path().string() + ": 桟橋の形式 " + std::to_string(PierType) +
                                 " は扱えません(0 または 1)");
    in.Line();
    BatterPileFlag = in.Int();
    in.Line();
    const int methodCode = in.Int();
    const std::optional<CalculationMethod> calculation = ToCalculationMethod(methodCode);
    if (!calculation)
        throw std::runtime_error(in.path().string() + ": 計算方法 " + std::to_string(methodCode) +
                                 " は扱えません(0、1 または 2)");
    CalMethod = *calculation;
    in.Line();
    DesignMethod = in.Int();
    in.Line();
    CalDirection = in.Int();
    in.Line();
    ConcreteFck = in.Real();
    MpFactor = in.Real();
    AllowDuctility = in.Real();
    ThetaMethod = in.Int();
    in.Line();
    ConcreteE = in.Real() * kKn_mm2ToKn_m2;
    for (double& tol : ConvTol) tol = in.Real();
    in.Line();
    MaterialFactor = in.Real();
    IterLimit = in.Int();
    DivPitch = in.Real();
    for (auto& row : CoefRows) {
        in.Line();
        row[0] = in.Real();
        row[1] = in.Real();
    }
    in.Line();
    for (double& f : StructFactor) f = in.Real();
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

    // 2. Load cases examined.
    for (int& flag : CaseFlag) {
        in.Line();
        flag = in.Int();
    }
    for (int k = 0; k < 6; ++k) CaseIndexPerp[k] = CaseFlag[k] >= 1 ? k : -1;
    for (int j = 0; j < 4; ++j) CaseIndexPara[j] = CaseIndexPerp[j] >= 0 ? j + 6 : -1;

    // 3. Pier dimensions.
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
    SlabMode = in.Int();
    in.Line();
    SlabJoint[0] = in.Int();
    in.Line();
    SlabJoint[1] = in.Int();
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
    for (int r = 0; r < KuiCountPara; ++r)
        for (int c = 0; c < KuiCountPerp; ++c) Piles.push_back(kuiArena_.Make());

    // 4. Pile-line coordinates: 0, the lines, the far edge.
    KuiPosPara.assign(1, 0.0);
    for (int i = 0; i <= KuiCountPara; ++i) {
        in.Line();
        KuiPosPara.push_back(in.Real());
    }
    KuiPosPerp.assign(1, 0.0);
    for (int i = 0; i <= KuiCountPerp; ++i) {
        in.Line();
        KuiPosPerp.push_back(in.Real());
    }

    // 5. Settings and examined positions.
    in.Line();
    BeamDir = in.Int();
    in.Line();
    RoundMethod = in.Int();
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

    // 6. Corrosion rows per column, on the pile of row 0.
    for (int c = 0; c < KuiCountPerp; ++c) {
        CKui& kui = Pile(0, c);
        in.Line();
        const int n = in.Count(kCalMaxCorrosionRows, "杭の腐食設定数");
        kui.ZoneCount = n + 1;
        kui.Zones.assign(1, zoneArena_.Make());
        for (int s = 1; s <= n; ++s) {
            CKuiZone* zone = zoneArena_.Make();
            in.Line();
            zone->Level = in.Real();
            zone->Rate = in.Real() * kMmToM;  // mm/year -> m/year
            zone->Kind = in.Int();
            zone->LimitMode = in.Int();
            if (zone->LimitMode != 0) {
                in.Real();  // no value stands there
                zone->Level = kLevelUnset;
            }
            kui.Zones.push_back(zone);
        }
    }

    // 7. Seismic values.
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

    // 8./9. Superstructure.
    if (PierType == 0) {
        Beam = std::make_unique<CBeamSection>();
        CBeamSection& b = *Beam;
        b.Rule = RoundMethod;
        for (double& dim : b.BeamDim) {
            in.Line();
            dim = in.Real();
        }
        in.Line();
        b.BeamCount = in.Count(kCalMaxBeamRows, "受梁の段数");
        b.BeamFlags[0] = in.Int();
        b.BeamFlags[1] = in.Int();
        b.BeamRows.assign(b.BeamCount, {0.0, 0.0});
        for (auto& row : b.BeamRows) {
            in.Line();
            row[0] = in.Real();
            row[1] = in.Real();
        }
        in.Line();
        b.BeamUnitWeight = in.Real();
        in.Line();
        b.HoroSectNo = in.Int();
        in.Line();
        for (int k = 0; k < 10; ++k) b.HoroDim[k] = in.Real();
        b.HoroDim[10] = b.HoroDim[4] + b.HoroDim[5] + b.HoroDim[6];
        for (double& dim : b.HoroDim) dim *= kMmToM;
        for (int j = 0; j < 2; ++j) {
            in.Line();
            for (int k = 0; k < 8; ++k) {
                const double value = in.Real();
                double scale = 1.0e6;  // cm3 -> m3
                if (k == 0)
                    scale = 1.0e4;  // cm2 -> m2
                else if (k <= 3)
                    scale = 1.0e2;  // cm -> m
                else if (k == 4)
                    scale = 1.0e8;  // cm4 -> m4
                b.HoroProp[k][j] = value / scale;
            }
        }
        in.Line();
        b.HoroUnitWeight = in.Real();
        in.Line();
        b.HoroE = in.Real() * kKn_mm2ToKn_m2;
        in.Line();
        b.HoroPerGirder = in.Int();
        in.Line();
        b.HoroSpanCount = in.Count(kCalMaxGirderSpans, "ホロー桁の桁数");
        for (auto& table : b.SpanTables) table.assign(b.HoroSpanCount, 0.0);
        for (int s = 0; s < b.HoroSpanCount; ++s)
            for (int t = 3; t <= 10; ++t) {
                in.Line();
                b.SpanTables[t][s] = in.Real();
            }
        in.Line();
        b.FillUnitWeight = in.Real();
        in.Line();
        b.FillConcE = in.Real() * kKn_mm2ToKn_m2;
        in.Line();  // curb mode, not used
        for (int s = 0; s < 2; ++s) {
            in.Line();
            b.CurbWidth[s] = in.Real();
            in.Line();
            b.CurbPattern[s] = in.Int();
        }
        in.Line();
        b.Pavement = in.Real();
        in.Line();
        b.CurbUnitWeight = in.Real();
        in.Line();
        b.PaveUnitWeight = in.Real();
    } else {
        for (int d = 0; d < 2; ++d) {
            in.Line();
            const int n = in.Count(kCalMaxSelfWeightPoints, "等分布荷重変化点の数");
            JijyuCount[d] = n;
            auto& nodes = JijyuNodes[d];
            nodes.clear();
            nodes.push_back(NewNode());  // the deck edge, weight 0
            for (int k = 1; k <= n; ++k) {
                CFrameNode* node = NewNode();
                in.Line();
                const double pos = in.Real();
                (d == 0 ? node->X : node->Y) = pos;
                node->SetWeight(in.Real());
                nodes.push_back(node);
            }
            CFrameNode* far = NewNode();
            (d == 0 ? far->X : far->Y) = d == 0 ? DeckWidth : DeckLength;
            far->SetWeight(nodes.back()->Weight());
            nodes.push_back(far);
            for (CFrameNode* node : nodes) {
                if (d == 0)
                    node->Y = KuiPosPara.at(ExamPerpFirst + 1);
                else
                    node->X = KuiPosPerp.at(ExamParaFirst + 1);
            }
        }
        in.Line();
        ApronGrade = in.Real();
        in.Line();
        RcSlabThick = in.Real();
        in.Line();
        RcPavement = in.Real();
    }

    // 10. Connecting slab.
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

    // 11. Pile dimensions.
    in.Line();
    KuiTipCond = in.Int();
    KuiLengthMode = in.Int();
    in.Line();
    KuiHeadCut = in.Int();
    in.Line();
    BucklingMethod = in.Int();
    in.Line();
    KuiTiltDir = in.Int();
    in.Line();
    KuiSelfWeight = in.Int();
    RigidZone = in.Int();
    for (CKui* kui : Piles) {
        CKuiSpec& kuiSpec = *(kui->Spec = specArena_.Make());
        in.Line();
        kuiSpec.KuiType[0] = in.Int();
        in.Line();
        kuiSpec.KuiType[1] = in.Int();
        in.Line();
        kuiSpec.Length = in.Real();
        const int modelCode = in.Int();
        const std::optional<NonlinearModel> model = ToNonlinearModel(modelCode);
        if (!model)
            throw std::runtime_error(in.path().string() + ": 非線形モデル " + std::to_string(modelCode) +
                                     " は扱えません(-32768〜32767)");
        kuiSpec.NLModel = *model;
        in.Line();
        kuiSpec.EmbedLength = in.Real();
        kuiSpec.MpCorr = in.Real();
        in.Line();
        kuiSpec.TiltAngle = in.Real();
        kuiSpec.Yield[0] = in.Real();
        kuiSpec.Yield[1] = in.Real();  // the line holds two values: reads 0, the grade default
        for (int b = 0; b < 2; ++b)
            if (kuiSpec.Yield[b] == 0.0)
                kuiSpec.Yield[b] = kuiSpec.KuiType[b] != 0 ? kDefaultYieldOther : kDefaultYieldGrade0;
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
        kui->SectionCount = kuiSpec.SectChangePos > 0.0 ? 2 : 1;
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
            for (int b = 0; b < 2; ++b) {
                in.Line();
                kuiSpec.CatArea[b] = in.Real() / 1.0e4;     // cm2 -> m2
                kuiSpec.CatInertia[b] = in.Real() / 1.0e8;  // cm4 -> m4
                kuiSpec.CatModulus[b] = in.Real() / 1.0e6;  // cm3 -> m3
                kuiSpec.CatLength[b] = in.Real() / 1.0e2;   // cm -> m
            }
        }
    }

    // 12. Pile driving.
    in.Line();
    KuiWeightMode[0] = in.Int();
    in.Line();
    KuiWeightMode[1] = in.Int();
    in.Line();
    DrivingMethod = in.Int();
    in.Line();
    NakaboriCode = in.Int();
    in.Line();
    NakaboriMethod = in.Int();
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

    // 13. Soil conditions.
    in.Line();
    NegFriction = in.Int();
    KhCorr = in.Real();
    PassiveFormula = in.Int();
    WallFrictionRule = in.Int();
    in.Line();
    KhAlpha[0] = in.Real();
    LimitCorrSand = in.Real();
    in.Line();
    KhAlpha[1] = in.Real();
    LimitCorrClay = in.Real();
    for (CKui* kui : Piles) {
        in.Line();
        const int n = in.Count(kCalMaxSoilLayers, "土層数");
        kui->LayerCount = n + 1;
        in.Line();
        kui->SkinFriction = in.Int();
        kui->Layers.assign(1, layerArena_.Make());
        for (int s = 1; s <= n; ++s) {
            CSoilLayer& layer = *layerArena_.Make();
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
            layer.Bearing = in.Int();  // written as 1.000: the integer stops at the point
            in.Line();
            const int method = in.Int();
            if (method == INT_MIN)
                throw std::runtime_error(in.path().string() + ": 横方向地盤反力係数の算定方法 " +
                                         std::to_string(method) + " を扱えません");
            layer.KhMethod = method - 1;
            in.Line();
            layer.NValue = in.Real();
            in.Line();
            layer.Kh = in.Real();
            in.Line();
            layer.E0 = in.Real();
            kui->Layers.push_back(&layer);
        }
    }
    // Piles of rows 1 and on share the zones of the row-0 pile of their column.
    for (int r = 1; r < KuiCountPara; ++r)
        for (int c = 0; c < KuiCountPerp; ++c) {
            Pile(r, c).ZoneCount = Pile(0, c).ZoneCount;
            Pile(r, c).Zones = Pile(0, c).Zones;
        }

    // 14. Other external forces.
    in.Line();
    LoadCase = in.Int();
    in.Line();
    SeaUnitWeight = in.Real();
    in.Line();
    WaveHeight = in.Real();
    WavePressure = RoundJis(SeaUnitWeight * 2.0 * WaveHeight, 3);
    Gaibu = std::make_unique<CGaibuData>();
    for (int d = 0; d < 2; ++d) {
        if (d == 0) {
            in.Line();
            Traction = -std::fabs(in.Real());
            in.Line();
            BerthForce = in.Real();
            BerthMode = in.Int();
        }
        in.Line();
        CraneState[d] = in.Int();
        in.Line();
        CranePosMode[d] = in.Int();
        CranePos[d] = in.Real();
        in.Line();
        CraneH[d] = in.Real();
        in.Line();
        CraneEqState[d] = in.Int();
        in.Line();
        CraneEqPosMode[d] = in.Int();
        CraneEqPos[d] = in.Real();
        in.Line();
        CraneEqH[d] = in.Real();
        const int firstCase = d == 0 ? 0 : 6;
        const int lastCase = d == 0 ? 5 : 9;
        for (int k = firstCase; k <= lastCase; ++k) {
            CGaibuCase& lc = Gaibu->Cases[k];
            in.Line();
            lc.Surcharge = in.Real();
            lc.MomentFlag = in.Int();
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
                load.CraneFlag = in.Int();
                load.CraneState = in.Int();
                if (load.CraneFlag != 0 && load.CraneState == 0) {
                    load.H = 0.0;
                    load.M = 0.0;
                }
            }
        }
    }

    // 15. Superstructure nonlinear model; curvatures are 1e-4 /m in the file.
    if (PierType == 1) {
        ReadSpans(in, *this, DeckSpans[0]);
        ReadMphiTable(in, *this, 0);
    } else {
        for (int g = 0; g < 2; ++g) {
            ReadSpans(in, *this, DeckSpans[g]);
            ReadMphiTable(in, *this, g);
            ReadMphiTable(in, *this, g + 3);
        }
        ReadMphiTable(in, *this, 2);
        in.Line();
        BeamItemCount = in.Count(kCalMaxBeamItems, "受梁鉛直部の幅の数");
        BeamHorizAttr = in.Int();
        BeamVertAttr = in.Int();
        BeamItemValue.assign(BeamItemCount, 0.0);
        for (int i = 0; i < BeamItemCount; ++i) {
            in.Line();
            BeamItemValue[i] = in.Real();
            ReadMphiTable(in, *this, 5 + i);
        }
    }

    if (in.Ended()) throw std::runtime_error(in.path().string() + ": ファイルが途中で終わっています");

    // 16. Crane horizontal loads are not used by the frame.
    CraneH = {0.0, 0.0};
    CraneEqH = {0.0, 0.0};
    Gaibu->Trailing = {0.0, 0.0};
}
