// Texts and bar positions of the progress window during the analysis.
#include "engine/frame_analysis.h"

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

int CFrameAnalysis::AdvanceBar(int& shown, int max)
{
    // Like a progress control's step: moves the shown position (up to the
    // end of its range) and returns the position before the advance.
    const int before = shown;
    if (shown < max) ++shown;
    return before;
}

void CFrameAnalysis::ShowProgress()
{
    // Bytes held by the records and the n x n matrix with load vector and DOF table.
    const double n = DofCount;
    const double bytes =
        164.0 * ZaiList.size() + 84.0 * DosoList.size() + 112.0 * (SttenList.size() + NodeList.size()) +
        4964.0 * (FileBuzaiList.size() + BuzaiList.size()) + 164.0 * PileList.size() + 8.0 * (n * n + 2.0 * n) + 176.0;
    MemoryEstimate = Job.Round(bytes / 1000.0 / 1000.0, 3);
    char memory[64];
    std::snprintf(memory, sizeof memory, "  %.3f MB", MemoryEstimate);
    View.MemoryText = std::string("使用メモリ") + memory;
    View.DirText = DirectionText(Job.DirCaption, 0, 0);
    View.StepText = StepText(0, MaxSteps);
    View.DirBarPos = 0;
    View.DirBarMax = 2;
    View.StepBarMax = MaxSteps;
    View.StepBarPos = 0;
    dirBarPos_ = 0;
    stepBarPos_ = 0;
    Progress->Begin(View);
}

void CFrameAnalysis::SetDirectionText(int d)
{
    View.DirText = DirectionText(Job.DirCaption, d, d + 1);
    View.StepText = StepText(0, MaxSteps);
    View.StepBarPos = 0;
    stepBarPos_ = 0;
    if (dirBarPos_ < View.DirBarMax) dirBarPos_ = AdvanceBar(View.DirBarPos, View.DirBarMax);
    Progress->Update(View);
}

void CFrameAnalysis::StepProgress(int s)
{
    if (s >= 0) {
        View.StepText = StepText(s + 1, MaxSteps);
        if (stepBarPos_ < View.StepBarMax) stepBarPos_ = AdvanceBar(View.StepBarPos, View.StepBarMax);
        Progress->Update(View);
        return;
    }
    // End of a direction: the step bar shows full at once, and the window
    // handles its events.
    View.StepBarPos = View.StepBarMax;
    stepBarPos_ = View.StepBarMax;
    Progress->Update(View);
    Progress->Pump();
}

}  // namespace tornquil
