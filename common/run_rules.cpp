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

}  // namespace run_rules
