// The analysis hands its results to the file writers.
#include "engine/write_results.h"

#include "engine/hinges.h"
#include "engine/result_files.h"


namespace tornquil {

void WriteModelLists(CFrameAnalysis& job) { WriteModelListFiles(job); }

void WritePmaxFile(CFrameAnalysis& job, int d) { WritePmaxList(job, d); }

void WriteStepFiles(CFrameAnalysis& job, int step, int iteration)
{
    // The lambda hands the writer the rule that turns a member's moment into its state, so the
    // writer needs no hinge logic of its own.
    WriteStepResults(job, step, iteration, [](const CFrameMember& m, double M) { return StateOfMoment(m, M); });
}

void WriteDirectionFiles(CFrameAnalysis& job, int d)
{
    // One record feeds both the writer and the limit-step search below, so the two work from the
    // same histories and steps.
    DirectionHistory h;
    h.Load = job.LoadHistory;
    h.Disp = job.DispHistory;
    h.PushDisp = job.PushDispHistory;
    h.Kh = job.KhHistory;
    h.Iter = job.IterHistory;
    h.BendState = job.BendStateHistory;
    h.AxialState = job.AxialStateHistory;
    h.AppliedSumH = job.AppliedSumH;
    h.AppliedSumV = job.AppliedSumV;
    h.AppliedSumM = job.AppliedSumM;
    h.HeadSumH = job.HeadSumH;
    h.HeadSumV = job.HeadSumV;
    h.HeadSumM = job.HeadSumM;
    h.ElasticLimitStep = job.ElasticLimitStep;
    h.AxialLimitStep = job.AxialLimitStep;
    h.UltimateStep = job.UltimateStep;
    h.End = job.DirectionEndCode;
    WriteDirectionResults(job, d, h);
    // Stored back only after the results are written: until then job and h both hold the step as
    // the analysis left it.
    job.UltimateStep = DirectionLimitSteps(h).Ultimate;  // the last accepted step when none was ultimate
}

}  // namespace tornquil
