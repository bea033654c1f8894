#include "main/screens/hint_triggers.h"

#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kihonscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/screenwidgets.h"
#include "main/screens/sekoscreen.h"
#include "platform/ui/controls.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/tabcontrol.h"

namespace {

/// Each element of a control array gets the array's name and its index
/// (places the screen leaves empty stay empty).
template <class T, std::size_t N>
void NameArray(const std::array<T*, N>& controls, const char* name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (controls[i]) controls[i]->SetName(QString::fromLatin1(name), static_cast<int>(i));
}

void NameOne(ui::ControlBase* control, const char* name)
{
    if (control) control->SetName(QString::fromLatin1(name));
}

}  // namespace

HintTriggers::HintTriggers(ScreenHost& host, KihonScreen& kihon, JobukoScreen& jobuko, KuiSunScreen& kuisun,
                           SekoScreen& seko, DosoScreen& doso, GaiScreen& gai)
    : host_(host)
{
    NameArray(kihon.Txt_gm01_, "Txt_gm01");
    NameArray(kihon.Txt_gm03_, "Txt_gm03");
    NameArray(kihon.Cmb_gm001, "Cmb_gm001");
    NameOne(kihon.Bt_gm1, "Bt_gm1");
    NameArray(kihon.Frm_gm1, "Frm_gm1");

    NameArray(jobuko.Txt_gm11, "Txt_gm11");
    NameArray(jobuko.Frm_gm2, "Frm_gm2");

    NameArray(kuisun.Txt_gm2, "Txt_gm2");
    NameArray(kuisun.Bt_gm3, "Bt_gm3");
    NameOne(kuisun.Chk_gm03, "Chk_gm03");
    NameArray(kuisun.Frm_gm3, "Frm_gm3");
    NameArray(kuisun.Cmb_gm31, "Cmb_gm31");
    NameArray(kuisun.Cmb_gm32, "Cmb_gm32");

    NameArray(seko.Txt_gm3, "Txt_gm3");
    NameArray(seko.Bt_gm4, "Bt_gm4");
    NameArray(seko.Op_gm4, "Op_gm4");
    NameArray(seko.Frm_gm4, "Frm_gm4");

    NameArray(doso.Bt_gm5, "Bt_gm5");

    NameArray(gai.Txt_gm5, "Txt_gm5");
    NameOne(gai.Bt_gm6, "Bt_gm6");
    NameArray(gai.Frm_gm6, "Frm_gm6");
    NameOne(gai.Cmb_gm61, "Cmb_gm61");

    ui::events::SetWatcher(this);
}

HintTriggers::~HintTriggers()
{
    if (ui::events::CurrentWatcher() == this) ui::events::SetWatcher(nullptr);
}

void HintTriggers::Show(ui::ControlBase& control, HintEvent event)
{
    const QString name = control.Name();
    if (!name.isEmpty()) {
        if (const std::optional<std::string> hint = HintOf(name.toStdString(), control.Index(), event)) {
            host_.ShowHint(*hint);
            return;
        }
    }
    // Without a hint of its own, a control of an input screen clears the
    // panel, which would go on naming another input.
    if (ClearsThePanel(control, event)) host_.ShowHint({});
}

bool HintTriggers::ClearsThePanel(ui::ControlBase& control, HintEvent event) const
{
    bool onScreen = false;
    for (int screen = 1; screen <= 6; ++screen) {
        const ui::TabControl* tab = host_.ScreenTab(screen);
        onScreen = onScreen || (tab && tab->isAncestorOf(control.Widget()));
    }
    if (!onScreen) return false;
    switch (event) {
    case HintEvent::GotFocus:  // the corrosion and soil grids show the hints of their columns
        return dynamic_cast<ui::NvrGrid*>(&control) == nullptr;
    case HintEvent::MouseMove:  // the kinds of control whose hints the mouse shows
        return dynamic_cast<ui::Frame*>(&control) || dynamic_cast<ui::CommandButton*>(&control) ||
               dynamic_cast<ui::CheckBox*>(&control);
    default: return false;
    }
}
