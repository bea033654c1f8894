// Texts and bar positions of the progress window during the analysis.
#include "engine/progress.h"

#include <cstdio>
#include <string>

namespace tornquil {

std::string DirectionWords(StudyDirection caption, int d) { return PushWords(caption, d); }

namespace {

std::string Printf(const char* format, int a, int b)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string DirectionText(StudyDirection caption, int d, int shown)
{
    return DirectionWords(caption, d) + Printf("  %3d/%3d", shown, 2);
}

std::string StepText(int shown, int maxSteps) { return "ステップ回数" + Printf("  %3d/%3d", shown, maxSteps); }

}  // namespace

static int AdvanceBar(CFrameAnalysis& job, int& shown, int max)
{
    // Like a progress control's step: moves the shown position (up to the
    // end of its range) and returns the position before the advance.
    const int before = shown;
    if (shown < max) ++shown;
    return before;
}

void ShowProgress(CFrameAnalysis& job)
{
    // Bytes held by the records and the n x n matrix with load vector and DOF table.
    const double n = job.DofCount;
    const double bytes = 164.0 * job.ZaiList.size() + 84.0 * job.DosoList.size() +
                         112.0 * (job.SttenList.size() + job.NodeList.size()) +
                         4964.0 * (job.FileBuzaiList.size() + job.BuzaiList.size()) + 164.0 * job.PileList.size() +
                         8.0 * (n * n + 2.0 * n) + 176.0;
    job.MemoryEstimate = job.Job.Round(bytes / 1000.0 / 1000.0, 3);
    char memory[64];
    std::snprintf(memory, sizeof memory, "  %.3f MB", job.MemoryEstimate);
    job.View.MemoryText = std::string("使用メモリ") + memory;
    job.View.DirText = DirectionText(job.Job.DirCaption, 0, 0);
    job.View.StepText = StepText(0, job.MaxSteps);
    job.View.DirBarPos = 0;
    job.View.DirBarMax = 2;
    job.View.StepBarMax = job.MaxSteps;
    job.View.StepBarPos = 0;
    job.DirBarPrevious = 0;
    job.StepBarPrevious = 0;
    job.Progress->Begin(job.View);
}

void SetDirectionText(CFrameAnalysis& job, int d)
{
    job.View.DirText = DirectionText(job.Job.DirCaption, d, d + 1);
    job.View.StepText = StepText(0, job.MaxSteps);
    job.View.StepBarPos = 0;
    job.StepBarPrevious = 0;
    if (job.DirBarPrevious < job.View.DirBarMax)
        job.DirBarPrevious = AdvanceBar(job, job.View.DirBarPos, job.View.DirBarMax);
    job.Progress->Update(job.View);
}

void StepProgress(CFrameAnalysis& job, int s)
{
    if (s >= 0) {
        job.View.StepText = StepText(s + 1, job.MaxSteps);
        if (job.StepBarPrevious < job.View.StepBarMax)
            job.StepBarPrevious = AdvanceBar(job, job.View.StepBarPos, job.View.StepBarMax);
        job.Progress->Update(job.View);
        return;
    }
    // End of a direction: the step bar shows full at once, and the window
    // handles its events.
    job.View.StepBarPos = job.View.StepBarMax;
    job.StepBarPrevious = job.View.StepBarMax;
    job.Progress->Update(job.View);
    job.Progress->Pump();
}

}  // namespace tornquil
