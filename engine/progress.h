// How the analysis reports its progress and learns of a cancel. The program
// installs a window; without one the analysis runs with the silent default.
#pragma once

#include <string>

namespace tornquil {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /// The analysis starts: the window appears.
    virtual void Begin(int dirCaption, double memoryEstimateMB) {}
    /// Positions of the direction bar and the step bar.
    virtual void Update(int dirPos, int dirMax, int stepPos, int stepMax, const std::string& text) {}
    /// Lets the window handle its events.
    virtual void Pump() {}
    /// True once the user has confirmed a cancel.
    virtual bool CancelRequested() { return false; }
    /// The analysis was cancelled: the window goes away.
    virtual void Close() {}
};

}  // namespace tornquil
