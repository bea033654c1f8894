// How control events reach the screen handlers, in the classic order.
//
// Every handler runs through Raise. A focus change caused while a handler
// runs (SetFocus, or Qt moving the focus off a control that was hidden or
// disabled) is queued and delivered after the outermost handler has
// returned: LostFocus of the control that had the focus, then GotFocus of the
// control that takes it. A focus change made by the user (mouse, Tab key) is
// delivered at once, so it comes before the Click of the control clicked.
// Handlers that move the focus back and forth end after kMaxFocusMoves moves
// per delivery instead of looping for ever.
//
// One Watcher may see the GotFocus, MouseMove and Click of every control,
// right after the control's own handler (the status-bar hints look the
// control up by its Name there).
#pragma once

#include <functional>

namespace ui {

class ControlBase;

namespace events {

constexpr int kMaxFocusMoves = 64;

/// What the focus moves between: the focus events of a control. ControlBase
/// derives from it, so that the queue below raises them knowing nothing
/// else of a control.
class FocusTarget {
public:
    virtual ~FocusTarget() = default;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    /// Runs as the focus arrives, just before GotFocus.
    virtual void FocusArriving() {}
    /// The control these events belong to.
    virtual ControlBase& AsControl() = 0;
};

/// Runs `handler` as an event handler (nothing when it is empty); delivers the
/// focus changes it caused when it is the outermost one.
void Raise(const std::function<void()>& handler);

/// True while a handler runs.
bool InHandler();

/// The control `to` takes the focus: queued, delivered when no handler runs.
void FocusTo(FocusTarget* to);

/// How many focus changes were asked for so far (to tell whether Qt has
/// just reported one).
int FocusRequests();

/// The control that last received GotFocus (nullptr when none).
ControlBase* Focused();

/// `control` is going away: it gets no more focus events.
void Forget(FocusTarget* control);

/// Sees the events of every control, after the control's own handler, in the
/// same order (a GotFocus when it is delivered, a MouseMove and a Click also
/// without a handler of the control).
class Watcher {
public:
    virtual ~Watcher() = default;
    virtual void GotFocus(ControlBase&) {}
    virtual void MouseMove(ControlBase&) {}
    virtual void Click(ControlBase&) {}
};

/// The one watcher (nullptr: none).
void SetWatcher(Watcher* watcher);
Watcher* CurrentWatcher();

}  // namespace events
}  // namespace ui
