// The status-bar hints of the input screens 1 to 6.
//
// Each screen has one hint procedure (Show_KihonHelp … Show_GaiHelp) with a
// table of hint texts keyed by (isFrame, group, index): isFrame 1 for a mouse
// moving over a frame, a command button or a check box, 0 for a control
// taking the focus (or the click of the crane-position list); group a family
// of controls, numbered per screen; index the control's index in its array.
// A key without a row has no text (the trigger then clears the panel, see
// hint_triggers.h).
//
// Which control passes which key on which event is the trigger table; the
// controls are looked up by their established names (`Txt_gm01`, `Frm_gm2`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The screen whose hint procedure a key belongs to (screen 7 has none).
enum class HelpScreen : int16_t {
    Kihon = 1,   // Show_KihonHelp, basic conditions
    Jobuko = 2,  // Show_JobukoHelp, superstructure
    KuiSun = 3,  // Show_KuiSunHelp, pile dimensions
    Seko = 4,    // Show_SekoHelp, pile driving
    Doso = 5,    // Show_DosoHelp, soil
    Gai = 6,     // Show_GaiHelp, other external forces
};

/// The control event that shows a hint.
enum class HintEvent { GotFocus, MouseMove, Click };

/// The hint procedure's text for the key; nothing when it has no row.
std::optional<std::string> HelpText(HelpScreen screen, int16_t index, int16_t group, int16_t isFrame);

/// The hint that the event of the control `name`(index) shows (index -1 for
/// a control without array); nothing when the event of that control has none.
std::optional<std::string> HintOf(std::string_view name, int index, HintEvent event);
