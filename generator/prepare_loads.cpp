// Load cases as the deck builders expect them: crane loads marked with their
// case, traction and berthing as loads of their own, loads ordered by
// position, and the vertical sums of the examined cases.
#include "generator/prepare_loads.h"

#include <utility>


namespace {

/// Puts the horizontal force `h` on the load at X = 0, or on a new load there.
void SetEdgeLoad(CGaibuCase& lc, double h, int kind)
{
    for (CGaibuLoad& load : lc.Loads)
        if (load.X == 0.0) {
            load.H = h;
            load.LoadKind = kind;
            return;
        }
    CGaibuLoad edge;
    edge.H = h;
    edge.LoadKind = kind;
    lc.Loads.insert(lc.Loads.begin(), edge);
}

bool IsSeismicCase(int k)
{
    using namespace load_cases;
    return k == kSeismicPerp || k == kCraneSeismicPerp || k == kSeismicPara || k == kCraneSeismicPara;
}

}  // namespace

void PrepareLoads(CPierModel& model)
{
    auto& cases = model.Gaibu->Cases;

    // 1. Crane loads of the examined crane cases.
    using namespace load_cases;
    const std::pair<int, int> craneCases[] = {{kCranePerp, model.CaseIndexPerp[2]},
                                              {kCraneSeismicPerp, model.CaseIndexPerp[3]},
                                              {kCranePara, model.CaseIndexPara[2]},
                                              {kCraneSeismicPara, model.CaseIndexPara[3]}};
    for (const auto& [k, examined] : craneCases) {
        if (examined < 0) continue;
        for (CGaibuLoad& load : cases[k].Loads)
            if (load.CraneFlag != FileCode(cal_codes::LoadSource::Other)) load.LoadKind = k;
    }

    // 2./3. Traction and berthing, examined or not.
    SetEdgeLoad(cases[kTraction], model.TractionPull, kTraction);
    SetEdgeLoad(cases[kBerthing], model.Cal.BerthForce, kBerthing);

    // 4. Order by position (exchange sort; equal positions may change order).
    for (CGaibuCase& lc : cases) {
        auto& loads = lc.Loads;
        for (std::size_t i = 0; i + 1 < loads.size(); ++i)
            for (std::size_t j = i + 1; j < loads.size(); ++j)
                if (loads[j].X < loads[i].X) std::swap(loads[i], loads[j]);
    }

    // 5. Sums of the examined cases of the study direction; loads without a
    // horizontal force carry kh * V in the seismic cases.
    for (int i = 0; i < 6; ++i) {
        const int k = model.Cal.CalDirection == StudyDirection::Perp ? model.CaseIndexPerp[i] : model.CaseIndexPara[i];
        if (k < 0) continue;
        CGaibuCase& lc = cases[k];
        for (const CGaibuLoad& load : lc.Loads) {
            lc.SumV += load.V;
            if (IsSeismicCase(k) && load.H == 0.0) lc.SumKhV += model.RoundJis(load.V * model.DesignKh, 3);
        }
    }
}
