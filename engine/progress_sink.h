// How the analysis reports its progress and learns of a cancel. The program
// installs a window; without one the analysis runs with the silent default.
#pragma once

#include <string>

namespace tornquil {

/// What the progress window shows: three texts (UTF-8) and two bars.
struct ProgressView {
    std::string DirText, StepText, MemoryText;
    int DirBarPos = 0, DirBarMax = 2;
    int StepBarPos = 0, StepBarMax = 0;
};

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /// The analysis starts: the window appears with this view.
    virtual void Begin(const ProgressView& view) {}
    /// Texts or bars changed.
    virtual void Update(const ProgressView& view) {}
    /// Lets the window handle its events (its Cancel button among them).
    virtual void Pump() {}
    /// True once the user has confirmed a cancel.
    virtual bool CancelRequested() { return false; }
    /// The analysis was cancelled: the window goes away.
    virtual void Close() {}
};

}  // namespace tornquil
