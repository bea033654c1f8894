#include "common/run_rules.h"

#include <algorithm>
#include <cmath>

namespace run_rules {

std::string Words(const ScreenField& field) { return std::string(field.screen) + "の" + field.caption; }

std::string PileWords(int i, int j)
{
    return "法線平行方向 " + std::to_string(i) + " 列目・法線直角方向 " + std::to_string(j) + " 列目の杭";
}

bool BatterWithinTable(double tiltDeg) { return std::fabs(tiltDeg) <= kSteepestBatterDeg; }

bool FrameStudiable(StudyDirection direction, const std::string& paraRows, int groupFlag)
{
    return direction != StudyDirection::Para || (groupFlag == 0 && paraRows.find(',') == std::string::npos);
}

LayerFault CheckLayer(const LayerValues& layer)
{
    using cal_codes::KhMethod;
    if (layer.NValue == 0.0 && layer.Cohesion == 0.0) return LayerFault::NoGround;
    if (layer.UnitWeight == 0.0) return LayerFault::NoUnitWeight;
    if (layer.Method == KhMethod::Given && !(layer.Kh > 0.0)) return LayerFault::NoKh;
    if (layer.Method == KhMethod::RoadBridgeE0 && !(layer.E0 > 0.0)) return LayerFault::NoE0;
    return LayerFault::None;
}

ScreenField LayerFaultField(LayerFault fault)
{
    switch (fault) {
    case LayerFault::NoUnitWeight: return kLayerUnitWeight;
    case LayerFault::NoKh: return kLayerKh;
    case LayerFault::NoE0: return kLayerE0;
    default: return kLayerGround;
    }
}

std::vector<std::pair<const char*, int>> TipFields(int drivingMethod, int nakaboriMethod)
{
    // Driving lines: driven N1, N2, α; inner excavation a, N (blow), N
    // (milk, sand), N (milk, gravel), qu; embedded η, N.
    switch (drivingMethod) {
    case 0: return {{"N1", 0}, {"N2", 1}, {"α", 2}};
    case 1:
        switch (nakaboriMethod) {
        case 0: return {{"a", 0}, {"N", 1}};
        case 1: return {{"N", 2}};
        case 2: return {{"N", 3}};
        case 5: return {{"qu", 4}};
        default: return {};
        }
    case 2: return {{"η", 0}, {"N", 1}};
    default: return {};
    }
}

bool TipGiven(const std::vector<double>& drivingLines, int drivingMethod, int nakaboriMethod)
{
    const auto fields = TipFields(drivingMethod, nakaboriMethod);
    if (fields.empty()) return true;
    return std::any_of(fields.begin(), fields.end(), [&](const auto& f) {
        return f.second < static_cast<int>(drivingLines.size()) &&
               drivingLines[static_cast<std::size_t>(f.second)] != 0;
    });
}

std::vector<std::pair<int, int>> FramePiles(StudyDirection direction, int firstRow, int groupFlag, int countPara,
                                            int countPerp)
{
    const bool across = direction == StudyDirection::Perp;  // the frame is a pile row (perp) or a pile column (para)
    const int along = across ? countPerp : countPara;
    std::vector<std::pair<int, int>> cells;
    for (int line = firstRow; line <= firstRow + groupFlag; ++line)
        for (int k = 1; k <= along; ++k) cells.push_back(across ? std::make_pair(line, k) : std::make_pair(k, line));
    return cells;
}

// ----- Codes, the examined case, the deck's pile rows and its cap beams' M-φ.

int BeamWithoutMphi(PierKind kind, int beamDir, StudyDirection direction, int verticalAttr,
                    const std::vector<double>& beamWidths, const std::vector<double>& listedWidths)
{
    constexpr int kNonlinear = 1;  // a linear part keeps its elastic rigidity and reads no points
    if (kind != PierKind::Pc || !FrameCrossesBeams(beamDir, direction) || verticalAttr != kNonlinear) return -1;
    for (std::size_t k = 0; k < beamWidths.size(); ++k)
        if (std::find(listedWidths.begin(), listedWidths.end(), beamWidths[k]) == listedWidths.end())
            return static_cast<int>(k);
    return -1;
}

// ---- Rules on the pile axis.

bool LengthReachesBelowHead(const pile_geometry::Axis& axis, double length)
{
    return axis.deckEmbed >= 0 || length + axis.deckEmbed >= kLeastFlexible_m - kLengthNoise_m;
}

RigidZoneFault CheckRigidZone(const pile_geometry::Axis& axis, double length, double embed,
                              std::optional<double> groundTop)
{
    const double toTip = length + axis.deckEmbed;
    if (toTip - embed < kLeastFlexible_m - kLengthNoise_m) return RigidZoneFault::ReachesTip;
    if (!groundTop || !(*groundTop > axis.tip)) return RigidZoneFault::None;
    if (axis.HeadToLevel(*groundTop) - embed < kLeastFlexible_m - kLengthNoise_m) return RigidZoneFault::ReachesGround;
    return RigidZoneFault::None;
}

double CorrosionUpperLevel(int limitMode, double typed, double ground, double soffit)
{
    switch (limitMode) {
    case 0: return typed;
    case 2: return soffit;
    default: return ground;
    }
}

double CorrosionAllowance(double rate_mm_year, int protect, double lifeYears, double protectedYears, double efficiency)
{
    constexpr double kMmToM = 1.0e-3;
    const double rate = rate_mm_year * kMmToM;  // m a year
    if (protect == 0) return rate * lifeYears;
    if (protect == 1) return (1.0 - efficiency) * protectedYears * rate + rate * (lifeYears - protectedYears);
    return 0.0;
}

namespace {

/// An allowance (m, from the values as the file writes them) reaches a wall
/// or half a diameter (mm), compared in whole steps of the written decimals:
/// 6.900 mm of corrosion meets a 6.900 mm wall, whatever the doubles say.
bool AllowanceReaches(double allowance_m, double limit_mm)
{
    // The allowance of written values, (1 - e) Yp r + r (L - Yp) with r to
    // 0.001 mm a year, e to 0.01 and whole years, is a whole number of
    // 0.00001 mm; a wall to 0.001 mm, half a diameter to 0.0005 mm.
    constexpr double kStepsPerM = 1.0e8, kStepsPerMm = 1.0e5;
    return std::llround(allowance_m * kStepsPerM) >= std::llround(limit_mm * kStepsPerMm);
}

}  // namespace

std::optional<CorrosionFault> CheckCorrosion(const pile_geometry::Axis& axis, const PileSection& section,
                                             const std::vector<CorrosionRange>& ranges)
{
    const bool joint = section.sectChangePos > 0;
    const double jointLevel = joint ? axis.LevelBelowHead(section.sectChangePos + axis.deckEmbed) : axis.tip;
    const int count = static_cast<int>(ranges.size());
    for (int k = 0; k < count; ++k) {
        const double upper = std::min(ranges[k].upper, axis.head);
        const double lower = std::max(k + 1 < count ? ranges[k + 1].upper : axis.tip, axis.tip);
        if (!(upper > lower)) continue;  // the range misses the pile
        for (int part = 0; part < (joint ? 2 : 1); ++part) {
            const double partTop = part == 0 ? axis.head : jointLevel;
            const double partBottom = part == 0 ? jointLevel : axis.tip;
            if (!(std::min(upper, partTop) > std::max(lower, partBottom))) continue;
            const bool throughWall = AllowanceReaches(ranges[k].allowance, section.thick_mm[part]);
            if (throughWall || AllowanceReaches(ranges[k].allowance, section.diameter_mm / 2.0))
                return CorrosionFault{k, part, throughWall};
        }
    }
    return std::nullopt;
}

bool FrameAlongCapBeam(PierKind kind, int beamDir, StudyDirection direction)
{
    return kind == PierKind::Pc && CapBeamsAcrossFace(beamDir) == (direction == StudyDirection::Perp);
}

CapBeamParts CapBeamPartsOf(int lines) { return {std::max(lines - 1, 1), std::max(lines - 2, 0)}; }

double CapBeamLength(const std::array<double, 7>& beamDim, int lines)
{
    const CapBeamParts parts = CapBeamPartsOf(lines);
    return 2.0 * beamDim[1] + parts.stretches * (2.0 * beamDim[2] + beamDim[3]) + parts.innerParts * beamDim[4];
}

bool CapBeamSpansDeck(double beamLength, double deckLength)
{
    constexpr double kSamePlace_m = 0.0005;  // lengths typed to the millimetre: nearer is one length
    return std::fabs(beamLength - deckLength) < kSamePlace_m;
}

bool PileInGround(const std::vector<double>& layerTops, double tip)
{
    return std::any_of(layerTops.begin(), layerTops.end(), [tip](double top) { return top > tip; });
}

}  // namespace run_rules
