// The status-bar hints of the input screens: the controls that carry a hint
// get their established names, and one watcher of the control events
// (ui::events::Watcher) looks each focused, hovered or clicked control up by
// its name in the hint tables (core/hints.h) and writes the hint into panel
// 1 of the status bar. A control of screens 1 to 6 without a hint of its own
// clears the panel: one taking the focus, or a frame, command button or check
// box under the mouse.
#pragma once

#include "main/screens/core/hints.h"
#include "platform/ui/events.h"

class ScreenHost;
class KihonScreen;
class JobukoScreen;
class KuiSunScreen;
class SekoScreen;
class DosoScreen;
class GaiScreen;

namespace ui {
class ControlBase;
}

class HintTriggers : public ui::events::Watcher {
public:
    /// Names the screens' hint controls and starts watching.
    HintTriggers(ScreenHost& host, KihonScreen& kihon, JobukoScreen& jobuko, KuiSunScreen& kuisun, SekoScreen& seko,
                 DosoScreen& doso, GaiScreen& gai);
    /// Stops watching.
    ~HintTriggers() override;
    HintTriggers(const HintTriggers&) = delete;
    HintTriggers& operator=(const HintTriggers&) = delete;

    void GotFocus(ui::ControlBase& control) override { Show(control, HintEvent::GotFocus); }
    void MouseMove(ui::ControlBase& control) override { Show(control, HintEvent::MouseMove); }
    void Click(ui::ControlBase& control) override { Show(control, HintEvent::Click); }

private:
    void Show(ui::ControlBase& control, HintEvent event);
    bool ClearsThePanel(ui::ControlBase& control, HintEvent event) const;

    ScreenHost& host_;
};
