// A progress bar that shows the value it holds at the next event turn.
#pragma once

class QProgressBar;

namespace ui {

/// Sets `bar` to `value` of 0..`maximum` and has it painted at the next
/// event turn, with the texts beside it. A bar left to itself paints a
/// change narrower than its chunk only once later changes add up to one, so
/// between a program's rare event turns it would stand behind its text.
void ShowBarValue(QProgressBar* bar, int maximum, int value);

}  // namespace ui
