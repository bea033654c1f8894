#include "engine/subgrade.h"

#include "engine/capacity.h"
#include "engine/member_loads.h"
#include "engine/soil_formulas.h"

#include <cmath>

namespace tornquil {

double ComputeKh(CSoilLayer& layer, double D, double N, double beta)
{
    using enum cal_codes::KhMethod;
    // A code no program writes keeps the given Kh.
    const std::optional<cal_codes::KhMethod> method = layer.Method();
    if (!method) return 2.0 * layer.Kh;
    switch (*method) {
    case Given: break;
    case Times1500N:
    case ClayQuN: layer.Kh = (1.5 * N) * 1000.0; break;
    case ChartN: {
        // Straight line on log-log axes through (N 1, Kh 2000) and (N 50, Kh 100000).
        const double lg = layer.NValue > 0.0 ? std::log10(layer.NValue) : -HUGE_VAL;
        layer.Kh = std::pow(10.0,
                            std::log10(2000.0) + (lg - std::log10(1.0)) * (std::log10(100000.0) - std::log10(2000.0)) /
                                                     (std::log10(50.0) - std::log10(1.0)));
        break;
    }
    case RoadBridgeN:
    case RoadBridgeE0: {
        // Road-bridge formula with B = sqrt(D / beta); alpha is 1 or 4, so
        // alpha E0 is exact. E0 = 2800 N of the member's N, which in clay
        // may come from its cohesion; the mean alpha E0 over 1/beta
        // (pile_springs.cpp AlphaE0) takes the layer's own N instead, so
        // such an N counts here and not there, as the report's Kh list says.
        double alpha = 4.0;
        if (*method == RoadBridgeN) {
            alpha = 1.0;
            layer.E0 = kE0PerN * N;
        }
        layer.Kh = RoadBridgeKh(alpha * layer.E0, std::sqrt(D / beta));
        break;
    }
    }
    return 2.0 * layer.Kh;
}

void SetSubgrade(CFrameMember& member)
{
    if (!(member.NValue > 0.0)) return;
    member.KhSeismic =
        ComputeKh(*member.Doso, member.Zai->Diameter - 2.0 * member.Zai->Corrosion, member.NValue, member.PileBeta);
    CorrectSubgrade(member);
}

void SetFileMemberSubgrade(CFrameAnalysis& job)
{
    // Subgrade values of the embedded file members, as the model list prints them.
    for (auto& m : job.FileBuzaiList) SetSubgrade(*m);
}

void SetSubgradeCoefficients(CFrameAnalysis& job)
{
    // Without subdivision both lists hold the same members: computed twice, same result.
    SetFileMemberSubgrade(job);
    for (CFrameMember* m : job.BuzaiList) SetSubgrade(*m);
}

void SetKuiDirection(CFrameAnalysis& job, int d)
{
    for (auto& pile : job.PileList) {
        if (pile->FileBuzai.front()->NValue > 0.0) SetPressureLimits(*pile, d);
    }
}

}  // namespace tornquil
