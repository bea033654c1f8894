#include "engine/frame_analysis.h"

#include <cmath>

namespace tornquil {

double CSoilLayer::ComputeKh(double D, double N, double beta)
{
    using enum cal_codes::KhMethod;
    // A code no program writes keeps the given Kh.
    const std::optional<cal_codes::KhMethod> method = Method();
    if (!method) return 2.0 * Kh;
    switch (*method) {
    case Given: break;
    case Times1500N:
    case ClayQuN: Kh = (1.5 * N) * 1000.0; break;
    case ChartN: {
        // Straight line on log-log axes through (N 1, Kh 2000) and (N 50, Kh 100000).
        const double lg = NValue > 0.0 ? std::log10(NValue) : -HUGE_VAL;
        Kh = std::pow(10.0,
                      std::log10(2000.0) + (lg - std::log10(1.0)) * (std::log10(100000.0) - std::log10(2000.0)) /
                                               (std::log10(50.0) - std::log10(1.0)));
        break;
    }
    case RoadBridgeN:
    case RoadBridgeE0: {
        // Road-bridge formula: Kh = (1/0.3) alpha E0 (B / 0.3)^(-3/4), B = sqrt(D / beta).
        double alpha = 4.0;
        if (*method == RoadBridgeN) {
            alpha = 1.0;
            E0 = 2800.0 * N;
        }
        Kh = (3.3333333333333335 * alpha * E0) * std::pow(std::sqrt(D / beta) / 0.3, -0.75);
        break;
    }
    }
    return 2.0 * Kh;
}

void CFrameMember::SetSubgrade()
{
    if (!(NValue > 0.0)) return;
    KhSeismic = Doso->ComputeKh(Zai->Diameter - 2.0 * Zai->Corrosion, NValue, PileBeta);
    CorrectSubgrade();
}

void CFrameAnalysis::SetSubgradeCoefficients()
{
    // Without subdivision both lists hold the same members: computed twice, same result.
    SetFileMemberSubgrade();
    for (CFrameMember* m : BuzaiList) m->SetSubgrade();
}

void CFrameAnalysis::SetKuiDirection(int d)
{
    for (auto& pile : PileList) {
        if (pile->FileBuzai.front()->NValue > 0.0) pile->SetPressureLimits(d);
    }
}

}  // namespace tornquil
