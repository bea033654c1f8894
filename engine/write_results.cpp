// The analysis hands its results to the file writers.
#include "engine/frame_analysis.h"
#include "engine/result_files.h"

namespace tornquil {

void CFrameAnalysis::WriteModelLists() { WriteModelListFiles(*this); }

void CFrameAnalysis::WritePmaxFile(int d) { WritePmaxList(*this, d); }

void CFrameAnalysis::WriteStepFiles(int step, int iteration)
{
    WriteStepResults(*this, step, iteration, [](const CFrameMember& m, double M) { return m.StateOfMoment(M); });
}

void CFrameAnalysis::WriteDirectionFiles(int d)
{
    DirectionHistory h;
    h.Load = LoadHistory;
    h.Disp = DispHistory;
    h.PushDisp = PushDispHistory;
    h.Kh = KhHistory;
    h.Iter = IterHistory;
    h.BendState = BendStateHistory;
    h.AxialState = AxialStateHistory;
    h.AppliedSumH = AppliedSumH;
    h.AppliedSumV = AppliedSumV;
    h.AppliedSumM = AppliedSumM;
    h.HeadSumH = HeadSumH;
    h.HeadSumV = HeadSumV;
    h.HeadSumM = HeadSumM;
    h.ElasticLimitStep = ElasticLimitStep;
    h.AxialLimitStep = AxialLimitStep;
    h.UltimateStep = UltimateStep;
    h.End = DirectionEndCode;
    WriteDirectionResults(*this, d, h);
    UltimateStep = DirectionLimitSteps(h).Ultimate;  // the last accepted step when none was ultimate
}

}  // namespace tornquil
