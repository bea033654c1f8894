// Acceptance and recording of the load steps of a direction.
#pragma once

#include "engine/frame_analysis.h"
#include "engine/records.h"

namespace tornquil {

bool IsPileChain(const CFrameAnalysis& job, const CPile& pile);
/// Mean horizontal pile-head displacement over the pile chains [m].
double MeanHeadDisplacement(const CFrameAnalysis& job);
/// Whether the iteration is accepted as the step: it converged and, after
/// the first steps, pushed the heads further. `meanDisp` and `prevDisp` are
/// the signed mean head displacements of the iteration and of the
/// previous step [m]; `loadSign` is the direction's sign of the load.
bool CheckPeak(const CFrameAnalysis& job, bool converged, int step, double meanDisp, double prevDisp, double loadSign);
/// 0 recorded, -1 when the pile heads moved beyond the displacement stop.
int RecordStep(CFrameAnalysis& job, int step, int iteration);
void SumHeadForces(CFrameAnalysis& job);
void ClearHistories(CFrameAnalysis& job);

}  // namespace tornquil
