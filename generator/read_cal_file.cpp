// The calculation file "TVK_WIN.CAL" (read by common's ReadCalFile) made into
// the pier model: the reader's record kept as it is (CPierModel::Cal, the
// file's units), and beside it what the model makes of it: values converted
// to m, m2, m3, m4 and kN/m2, the records the frame builder works on, and the
// values derived from the file. One step per block of the file, in file order.
#include "generator/read_cal_file.h"

#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/cal_file.h"
#include "common/load_steps.h"
#include "common/printf_text.h"
#include "common/run_rules.h"
#include "common/steel_grade.h"

namespace {

constexpr double kLevelUnset = CKuiZone::kLevelToResolve;
constexpr double kKn_mm2ToKn_m2 = 1.0e6;
constexpr double kMmToM = 1.0e-3;
constexpr double kCurvatureScale = 1.0e4;  // file curvatures are 1e-4 /m

/// Divisors from the file units of the eight girder properties to m units:
/// area cm2, three lengths cm, second moment cm4, three values in cm3.
constexpr std::array<double, 8> kHoroPropFileUnits = {1.0e4, 1.0e2, 1.0e2, 1.0e2, 1.0e8, 1.0e6, 1.0e6, 1.0e6};

}  // namespace


// Lines 1-19: the calculation method as its enum, the deck concrete's modulus in kN/m2.
static void ReadHeader(CPierModel& model, const CalFile& f)
{
    model.CalMethod = *ToCalculationMethod(f.CalMethod);  // in range: the reader checked the code
    model.ConcreteE_kN_m2 = f.ConcreteE * kKn_mm2ToKn_m2;
}

// Lines 20-23, their third values: the kh range and its increment set the
// number of load steps.
static void ReadLoadSteps(CPierModel& model, const CalFile& f)
{
    // The step count divides by the increment, which the frame model
    // carries with six decimals.
    const std::string increment = (model.Folder / kCalFile).string() + ": " + run_rules::Words(run_rules::kKhIncrement);
    const std::array<double, 4>& kh = f.KhParam;
    if (!(kh[2] > 0.0)) throw std::runtime_error(increment + " " + std::to_string(kh[2]) + " が正の値ではありません");
    if (kh[2] < 0.000001) throw std::runtime_error(increment + " " + FormatLine("%g", kh[2]) + " が 0.000001 未満です");
    const double steps = std::ceil((kh[1] - kh[0]) / kh[2]) + 1.0;
    if (!(steps >= 1.0 && steps <= kMaxLoadSteps))
        throw std::runtime_error(increment + " " + std::to_string(kh[2]) + " による荷重ステップ数が 1～" +
                                 std::to_string(kMaxLoadSteps) + " の範囲外です");
    model.MaxSteps = static_cast<int>(steps);
}

// "$検討条件": the six load-case flags.
static void ReadLoadCases(CPierModel& model, const CalFile& f)
{
    for (int k = 0; k < 6; ++k) model.CaseIndexPerp[k] = f.CaseFlag[k] >= 1 ? k : -1;
    for (int j = 0; j < 4; ++j) model.CaseIndexPara[j] = model.CaseIndexPerp[j] >= 0 ? j + 6 : -1;
}

// "$桟橋諸元": a pile of the model for each pile of the grid.
static void ReadPierDimensions(CPierModel& model, const CalFile& f)
{
    model.Piles.clear();
    for (int row = 0; row < f.KuiCountPara; ++row)
        for (int column = 0; column < f.KuiCountPerp; ++column) model.Piles.push_back(model.kuiArena_.Make());
}

// "$法線平行方向の杭間隔" and "$法線直角方向の杭間隔": 0, then each line and the far edge.
static void ReadPileLines(CPierModel& model, const CalFile& f)
{
    model.KuiPosPara.assign(1, 0.0);
    model.KuiPosPara.insert(model.KuiPosPara.end(), f.KuiPosPara.begin(), f.KuiPosPara.end());
    model.KuiPosPerp.assign(1, 0.0);
    model.KuiPosPerp.insert(model.KuiPosPerp.end(), f.KuiPosPerp.begin(), f.KuiPosPerp.end());
}

// "$腐食": the corrosion rows of each pile column.
static void ReadCorrosion(CPierModel& model, const CalFile& f)
{
    // Read onto the pile of row 0; piles of rows 1 and on share its zones.
    for (int column = 0; column < f.KuiCountPerp; ++column) {
        CKui& kui = model.Pile(0, column);
        const std::vector<cal::CorrosionRow>& rows = f.Corrosion[static_cast<std::size_t>(column)];
        kui.ZoneCount = static_cast<int>(rows.size()) + 1;
        kui.Zones.assign(1, model.zoneArena_.Make());
        for (const cal::CorrosionRow& row : rows) {
            CKuiZone* zone = model.zoneArena_.Make();
            zone->Cal = &row;
            zone->Level = row.LimitMode != FileCode(cal_codes::CorrosionTop::Given) ? kLevelUnset : row.Upper;
            zone->Rate_m_year = row.Rate * kMmToM;
            kui.Zones.push_back(zone);
        }
    }
    for (int row = 1; row < f.KuiCountPara; ++row)
        for (int column = 0; column < f.KuiCountPerp; ++column) {
            model.Pile(row, column).ZoneCount = model.Pile(0, column).ZoneCount;
            model.Pile(row, column).Zones = model.Pile(0, column).Zones;
        }
}

// The seismic lines after "$腐食": the design kh.
static void ReadSeismic(CPierModel& model, const CalFile& f)
{
    if (f.SeisMethod == FileCode(cal_codes::SeisRule::GivenKh))
        model.DesignKh = f.DesignKh;
    else
        model.DesignKh = model.RoundJis(f.RegionKh * f.GroundFactor * f.ImportanceFactor, 2);
}

// PC deck: "$受梁", "$ホロー桁" with its "$桁 n" blocks, "$地覆" and the pavement lines.
static void ReadPcDeck(CPierModel& model, const CalFile& f)
{
    const cal::PcDeck& pc = f.Pc;
    model.Beam = std::make_unique<CBeamSection>();
    CBeamSection& beam = *model.Beam;
    beam.Cal = &pc;
    for (int k = 0; k < 10; ++k) beam.HoroDim_m[k] = pc.HoroDim[k] * kMmToM;
    beam.HoroDim_m[10] = (pc.HoroDim[4] + pc.HoroDim[5] + pc.HoroDim[6]) * kMmToM;  // d4 + d5 + d6, summed in mm
    for (int line = 0; line < 2; ++line)
        for (int k = 0; k < 8; ++k) beam.HoroProp_m[k][line] = pc.HoroProp[line][k] / kHoroPropFileUnits[k];
    beam.HoroE_kN_m2 = pc.HoroE * kKn_mm2ToKn_m2;
    for (auto& table : beam.SpanTables) table.assign(pc.Spans.size(), 0.0);
    beam.FillConcE_kN_m2 = pc.FillConcE * kKn_mm2ToKn_m2;
}

// RC deck: the self-weight change points of both directions.
static void ReadRcDeck(CPierModel& model, const CalFile& f)
{
    for (int direction = 0; direction < 2; ++direction) {
        // The perpendicular table runs along X on the examined row, the
        // parallel one along Y on the examined column.
        const bool perpendicular = direction == 0;
        auto along = [perpendicular](CFrameNode& node) -> double& { return perpendicular ? node.X : node.Y; };
        auto across = [perpendicular](CFrameNode& node) -> double& { return perpendicular ? node.Y : node.X; };
        const std::vector<cal::SelfWeightPoint>& points = f.Rc.SelfWeight[direction];
        model.JijyuCount[direction] = static_cast<int>(points.size());
        auto& nodes = model.JijyuNodes[direction];
        nodes.clear();
        nodes.push_back(model.NewNode());  // the deck edge, weight 0
        for (const cal::SelfWeightPoint& point : points) {
            CFrameNode* node = model.NewNode();
            along(*node) = point.Position;
            node->SetWeight(point.Weight);
            nodes.push_back(node);
        }
        CFrameNode* far = model.NewNode();
        along(*far) = perpendicular ? f.DeckWidth : f.DeckLength;
        far->SetWeight(nodes.back()->Weight());
        nodes.push_back(far);
        const double frameLine =
            perpendicular ? model.KuiPosPara.at(f.ExamPerp.First + 1) : model.KuiPosPerp.at(f.ExamPara.First + 1);
        for (CFrameNode* node : nodes) across(*node) = frameLine;
    }
}

// The connecting slab: a slab of some width gets its member and end node.
static void ReadConnectingSlab(CPierModel& model, const CalFile& f)
{
    if (f.SlabWidth != 0.0) {
        model.SlabMember = model.NewMember();
        model.SlabEndNode = model.NewNode();
        model.SlabEndNode->X = f.DeckWidth + f.SlabWidth;
        model.SlabMember->NodeJ = model.SlabEndNode;
        if (f.SlabJoint[1] <= 3) {
            model.SlabEndNode->Support = f.SlabJoint[1];
        } else if (f.SlabJoint[1] == 4) {  // vertical roller
            model.SlabEndNode->Support = 2;
            model.SlabEndNode->SupportSub = 1;
        }
    }
}

namespace {

/// One pile's block of "$杭寸法", kept as the reader gives it: the yield
/// stresses, diameter, thicknesses and curvatures in m units, and the
/// section, from the catalogue values or computed for a pipe.
void TakeKuiSpec(const cal::PileSpec& s, CKui& kui)
{
    CKuiSpec& kuiSpec = *kui.Spec;
    kuiSpec.Cal = &s;
    kuiSpec.NLModel = *ToNonlinearModel(s.NLModel);  // in range: the reader checked the code
    // The line holds one yield stress: the lower part's is the grade default.
    kuiSpec.Yield = {YieldStressInUse(s.YieldStress, s.KuiType[0]), GradeYieldStress(s.KuiType[1])};
    kuiSpec.YieldByGrade = {YieldStressByGrade(s.YieldStress), true};
    kuiSpec.Diameter_m = s.Diameter * kMmToM;
    kuiSpec.Thick_m[0] = s.Thick[0] * kMmToM;
    kuiSpec.Thick_m[1] = s.Thick[1] * kMmToM;
    for (int k = 0; k < 3; ++k) kuiSpec.Curvatures[k] = s.Points.Phi[k] / kCurvatureScale;
    kui.SectionCount = s.SectChangePos > 0.0 ? 2 : 1;
    if (s.CatalogFlag < FileCode(cal_codes::PileSpec::Catalogue)) {
        kuiSpec.SectionCode = s.CatalogFlag;  // 0 PipeFromDt, or a flag below 0 as it came
        PipeSection(kuiSpec);
    } else {
        kuiSpec.SectionCode = Code(SectionKind::Catalogue);
        for (int part = 0; part < 2; ++part) {
            kuiSpec.CatArea[part] = s.Catalog[part][0] / 1.0e4;     // cm2 -> m2
            kuiSpec.CatInertia[part] = s.Catalog[part][1] / 1.0e8;  // cm4 -> m4
            kuiSpec.CatModulus[part] = s.Catalog[part][2] / 1.0e6;  // cm3 -> m3
            kuiSpec.CatLength[part] = s.Catalog[part][3] / 1.0e2;   // cm -> m
        }
    }
}

}  // namespace

// "$杭寸法": the block of each pile.
static void ReadPileDimensions(CPierModel& model, const CalFile& f)
{
    for (std::size_t k = 0; k < model.Piles.size(); ++k) {
        model.Piles[k]->Spec = model.specArena_.Make();
        TakeKuiSpec(f.Piles[k].Spec, *model.Piles[k]);
    }
}

// "$杭打設": the driving values of each pile.
static void ReadDriving(CPierModel& model, const CalFile& f)
{
    for (std::size_t k = 0; k < model.Piles.size(); ++k)
        model.Piles[k]->DriveValue = cal::DrivingValues(f.Piles[k].Driving, f.DrivingMethod, f.NakaboriMethod);
}

// "$土質条件": the soil layers of each pile.
static void ReadSoil(CPierModel& model, const CalFile& f)
{
    for (std::size_t k = 0; k < model.Piles.size(); ++k) {
        CKui& kui = *model.Piles[k];
        const cal::Pile& pile = f.Piles[k];
        kui.LayerCount = static_cast<int>(pile.Layers.size()) + 1;
        kui.Layers.assign(1, model.layerArena_.Make());
        for (const cal::SoilLayer& s : pile.Layers) {
            cal::SoilLayer* layer = model.layerArena_.Make();
            *layer = s;
            kui.Layers.push_back(layer);
        }
    }
}

namespace {

/// One load case of "$他外力": surcharge, uplift and its concentrated loads.
/// A crane load while the crane is not working carries no horizontal force
/// or moment.
void TakeGaibuCase(const cal::LoadCase& c, CGaibuCase& lc)
{
    lc.Cal = &c;
    lc.Loads.resize(c.Loads.size());
    for (std::size_t k = 0; k < c.Loads.size(); ++k) {
        CGaibuLoad& load = lc.Loads[k];
        static_cast<cal::ConcLoad&>(load) = c.Loads[k];
        if (load.CraneFlag != FileCode(cal_codes::LoadSource::Other) &&
            load.CraneState == FileCode(cal_codes::CraneDuty::AtRest)) {
            load.H = 0.0;
            load.M = 0.0;
        }
    }
}

}  // namespace

// "$他外力": the wave pressure, the towing pull and the load cases of "$法線直角方向" and "$法線平行方向".
static void ReadExternalForces(CPierModel& model, const CalFile& f)
{
    model.WavePressure = model.RoundJis(f.SeaUnitWeight * 2.0 * f.WaveHeight, 3);
    model.Gaibu = std::make_unique<CGaibuData>();
    model.TractionPull = -std::fabs(f.Traction);
    // Load cases 0-5 are perpendicular, 6-9 parallel.
    for (int k = 0; k <= 9; ++k) TakeGaibuCase(f.Cases[k], model.Gaibu->Cases[k]);
}

namespace {

/// A group of nonlinear deck segments.
void TakeSpans(const std::vector<cal::DeckSegment>& segments, CPierModel& model, std::vector<CDeckSpan*>& spans)
{
    for (const cal::DeckSegment& g : segments) {
        CDeckSpan* span = model.spanArena_.Make();
        static_cast<cal::DeckSegment&>(*span) = g;
        span->EndI = span->RigidI + span->Len1;
        span->EndJ = span->RigidJ + span->Len2;
        spans.push_back(span);
    }
}

/// M–φ table `table`: three points of moment and curvature.
void TakeMphiTable(const cal::Mphi& curve, CPierModel& model, int table)
{
    if (table >= static_cast<int>(model.MphiMoment.size())) {
        model.MphiMoment.resize(table + 1, {-1.0, -1.0, -1.0});
        model.MphiCurv.resize(table + 1, {-1.0, -1.0, -1.0});
    }
    for (int k = 0; k < 3; ++k) {
        model.MphiMoment[table][k] = curve.M[k];
        model.MphiCurv[table][k] = curve.Phi[k] / kCurvatureScale;
    }
}

}  // namespace

// "$上部工　塑性": nonlinear deck segments and the M–φ tables (a PC deck's cap-beam widths' included).
static void ReadDeckModel(CPierModel& model, const CalFile& f)
{
    const cal::DeckModel& m = f.Deck;
    if (model.Cal.PierType == PierKind::Rc) {
        TakeSpans(m.Groups[0], model, model.DeckSpans[0]);
        TakeMphiTable(m.Curves[0], model, 0);
        return;
    }
    // The file's curves: group 0's two, group 1's two, the horizontal part's.
    constexpr int kTableOfCurve[] = {0, 3, 1, 4, 2};
    for (int group = 0; group < 2; ++group) TakeSpans(m.Groups[group], model, model.DeckSpans[group]);
    for (int k = 0; k < 5; ++k) TakeMphiTable(m.Curves[k], model, kTableOfCurve[k]);
    for (std::size_t i = 0; i < m.Widths.size(); ++i) TakeMphiTable(m.Widths[i].Curve, model, 5 + static_cast<int>(i));
}

void LoadModelFromCalFile(CPierModel& model)
{
    model.Cal = ReadCalFile(model.Folder / kCalFile);
    const CalFile& file = model.Cal;
    ReadHeader(model, file);
    ReadLoadSteps(model, file);
    ReadLoadCases(model, file);
    ReadPierDimensions(model, file);
    ReadPileLines(model, file);
    ReadCorrosion(model, file);
    ReadSeismic(model, file);
    if (model.Cal.PierType == PierKind::Pc)
        ReadPcDeck(model, file);
    else
        ReadRcDeck(model, file);
    ReadConnectingSlab(model, file);
    ReadPileDimensions(model, file);
    ReadDriving(model, file);
    ReadSoil(model, file);
    ReadExternalForces(model, file);
    ReadDeckModel(model, file);

    // The file's crane horizontal loads are not used by the frame: the
    // deck sums its own (AddCraneLoads).
    model.CraneH = {0.0, 0.0};
    model.CraneEqH = {0.0, 0.0};
    model.Gaibu->Trailing = {0.0, 0.0};
}
