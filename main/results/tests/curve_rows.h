// Results of both directions holding the same steps, each joined to the
// next by a plain segment of the curve.
#pragma once

#include "main/results/results_data.h"

#include <utility>
#include <vector>

/// Steps (displacement [m], load [kN]) in both directions, the curve drawn
/// through them in order; the limits are left as a fresh ResultsData has them.
inline ResultsData CurveOfSteps(const std::vector<std::pair<double, double>>& steps)
{
    ResultsData data;
    for (int d = 0; d < 2; ++d) {
        KekkaRec& rec = data.KekkaData[d];
        CurveSegTab& seg = data.CurveSeg[d];
        for (std::size_t k = 0; k < steps.size(); ++k) {
            rec.Disp[k + 1] = rec.PushDisp[k + 1] = steps[k].first;
            rec.Force[k + 1] = steps[k].second;
            seg.SegFrom[k] = static_cast<int16_t>(k);
            seg.SegTo[k] = static_cast<int16_t>(k + 1);
        }
        rec.StepCount = static_cast<int16_t>(steps.size() + 1);
        data.StepRows[d] = static_cast<int16_t>(steps.size());
        seg.SegCount = data.StepRows[d];
    }
    return data;
}
