// Pile states and the horizontal capacity check of one load direction:
//   Ra = sqrt(2*mu - 1 + r*(mu - 1)^2) * Py   against the demand kh * W,
// Py the horizontal force at the elastic-limit step, mu the allowable
// ductility factor, r the post-yield stiffness ratio from the elastic-limit
// and ultimate states. What the side panel of a load-displacement page shows,
// worked out without widgets; the results window puts the texts into its
// controls. Numbers go through VbFormat.
#pragma once

#include "main/results/results_data.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// Colours as the controls keep them: &H00BBGGRR.
using RgbColor = std::int32_t;
constexpr RgbColor kColorBlack = 0x000000;      // RGB(0, 0, 0)
constexpr RgbColor kColorBlue = 0xFF0000;       // RGB(0, 0, 255)
constexpr RgbColor kColorDarkGreen = 0x009600;  // RGB(0, 150, 0)
constexpr RgbColor kColorRed = 0x0000FF;        // RGB(255, 0, 0)

/// The four read-outs of a step, each "#0.000": seismic coefficient, force
/// (its size in both directions) [kN], displacement along the push [mm],
/// slope ratio.
struct StepReadouts {
    std::string Kh, Force, DispMm, Slope;
};
StepReadouts Step_Readouts(const ResultsData& data, int d, int e);

/// One row of the pile-state grid: "杭1", "塑性域+押込み", the text colour.
struct PileStateRow {
    std::string Label, State;
    RgbColor Color = kColorBlack;
};
/// Bending text and colour of a state digit; a digit outside 0..3 reads as
/// itself, in black.
std::string BendStateText(int code);
RgbColor BendStateColor(int code);
/// Axial text of a digit 1 or 2; empty otherwise.
std::string AxialStateText(int code);
/// One row per pile of "M..." (pile p is character p + 1), the axial digit
/// taken from "N..." where it has one.
std::vector<PileStateRow> Pile_StateRows(const std::string& bend, const std::string& axial);

/// The capacity-check panel, top to bottom.
struct CapacityCheckView {
    std::string Radicand;       // "2×1.5-1+0.000×(1.5-1)" or "2×1.5-1"
    bool ShowExponent = false;  // the small "2" after (mu - 1)
    std::string PyText, RaText, KhText, WeightText, DemandText;
    std::string Judgement;          // "＞" demand above Ra, else "≦"
    RgbColor RaColor = kColorBlue;  // of the second Ra: red when the check fails, black when it cannot judge
    CapacityVerdict Verdict = CapacityVerdict::Ok;
};

/// r from the elastic-limit (Py, dy) and ultimate (Pu, du) states:
///   r = ((Pu - Py) * dy) / ((du - dy) * Py)
/// 0 when both steps are the same, when the denominator is 0 (or so small
/// that r is no number), or when r is not >= 0 (a falling branch).
double Calc_RRatio(double Py, double dy, double Pu, double du, bool sameStep);

/// The check of direction d at ElasticStep[d] and UltStep[d]: sets
/// RRatio (only with UseRFlag), CapFactor, Py and Ra of the direction. A
/// radicand below 0 (or beyond a double) gives CapFactor 0 and the failing
/// judgement.
CapacityCheckView Calc_CapacityCheck(ResultsData& data, int d);

/// What Py of direction d rests on: its limits as read; a direction without
/// a step table read counts as checked at an elastic limit.
CheckBasis Direction_Basis(const ResultsData& data, int d);

/// The step direction d could not take, where what ended the direction
/// bounds Py by that step's load.
std::optional<NextStep> Direction_NextStep(const ResultsData& data, int d);

/// The verdict of direction d on the check last computed (Ra[d], CapFactor[d]).
CapacityVerdict Direction_Verdict(const ResultsData& data, int d);

/// The lines the load-displacement graph of direction d prints about its
/// check: the limit the check rests on (or that none was reached, up to
/// which kh, with Py a lower bound) and the step checked where that is
/// another (the smallest slope ratio's, or the user's), the ultimate state when it is not an
/// ordinary later step, what ended the direction, and then why a direction
/// without a limit fails (the upper bound from the step it could not take)
/// or cannot be judged (and what to change).
std::vector<std::string> Direction_Notes(const ResultsData& data, int d);

/// What a choice in the step list of direction d leads to.
struct StepChoice {
    enum class Panel { Check, PileStates, Redirect };
    Panel Shown = Panel::Check;
    StepReadouts Readouts;
    CapacityCheckView Check;         // Panel::Check
    std::vector<PileStateRow> Rows;  // Panel::PileStates
    int RedirectStep = 0;            // Panel::Redirect: select this step instead
    int MarkerElement = 1;           // move the graph's marker here
};
/// Step k (0-based, brought into 0..StepRows-1) chosen in the step list:
/// on the check panel it becomes the elastic-limit step and the check runs;
/// on the pile-state panel it becomes the ultimate step (setting on; one
/// below the elastic-limit step redirects to that) or the current step.
StepChoice Choose_Step(ResultsData& data, int d, int k);

/// Captions and the step to select after a panel switch.
struct PanelSwitch {
    std::string FrameCaption;  // empty: unchanged
    std::string StepCaption;
    int Step = 0;
};
/// Capacity-check panel (ResultPanel::CapacityCheck) at the elastic-limit step.
PanelSwitch Show_CheckPanel(ResultsData& data, int d);
/// Pile-state panel at the ultimate step (setting on) or the current step.
PanelSwitch Show_PileStatePanel(ResultsData& data, int d);
/// Ultimate-state setting on (at the ultimate step) or off (the current
/// position restarts at the elastic-limit step).
PanelSwitch Set_UltSetMode(ResultsData& data, int d, bool on);

/// `value` in `pattern`, padded on the left to `width`; when it is longer,
/// decimals are dropped until it fits, else it is returned unpadded.
std::string Format_Fit(double value, std::string pattern, int width);

/// The six lines of "RSLT<d>.DAT" as the results window leaves them: the two
/// steps, CapFactor/Py/Ra, the elastic-limit and ultimate points (mm, kN),
/// r, and the overlay box (0 or 1).
std::vector<std::string> Rslt_FileLines(const ResultsData& data, int d, bool overlayTicked);
