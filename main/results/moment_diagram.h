// The arithmetic of the bending-moment diagrams of the results window, free
// of widgets. Four moment tabs t: 0 and 1 show one pile (world x the moment
// [kN*m], world y the position along the pile [m], larger positions higher),
// 2 and 3 the deck with all spans joined (world x the position [m], world y
// the moment, positive upward); the direction of tab t is t % 2. The windows,
// scales, transforms, zoom and scroll are those of the load-displacement
// graphs (loaddisp_graph.h) except the fit, which keeps the window as it is.
#pragma once

#include "main/results/loaddisp_graph.h"
#include "main/results/results_data.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int kPileTabs = 2;
constexpr int kLongTick = 100, kShortTick = 50;  // tick lengths [picture units]
constexpr int kReadoutSlackPx = 2;               // a read-out click reaches this far beyond a dot [pixels]
constexpr int kReadoutBelowLimit = 5900;         // clicks from here down put the read-out above
constexpr int kReadoutOffset = 100;              // read-out frame beside the click
constexpr int kReadoutWidth = 2415, kReadoutHeight = 645;

/// Dot colours by node state (&H00BBGGRR).
constexpr RgbColor kColorYellow = 0x00FFFF;      // RGB(255, 255, 0): state 1, the header line
constexpr RgbColor kColorDeepOrange = 0x0064FF;  // RGB(255, 100, 0): state 2
constexpr RgbColor kColorCrimson = 0x6400FF;     // RGB(255, 0, 100): any other state
RgbColor NodeStateColor(int code);

inline int TabDirection(int t) { return t % 2; }
inline bool IsPileTab(int t) { return t < kPileTabs; }

/// What the four moment pictures show besides the results.
struct MomentView {
    GraphWindow Win[kMomentTabs];
    PicScale Pic;
    int16_t MomStep[kMomentTabs] = {0, 0, 0, 0};  // step shown, 0-based
    int16_t MomKuiRow[kPileTabs] = {0, 0};        // pile shown, 0-based
};

/// The largest moment magnitude m rounded to a hundred as the windows take
/// it: Int(m / 100 + 0.9) * 100 (1205 -> 1200, 1210 -> 1300). Below 10 the
/// rule gives 0, which becomes 100 so the window keeps a width.
double MomentLimit(double m);
/// The half-width M of a moment window at full view: MomentLimit(m), or the
/// next hundred above it where that would leave the largest moment m and its
/// dot at or beyond the picture's edge; halfExtent is half the picture along
/// the moment axis [picture units] (9100 kN*m on 3187.5 units: 9300).
double MomentWindowHalf(double m, double halfExtent);

/// Full range of all four tabs: both pile tabs one window (moment -M..M,
/// M by MomentWindowHalf on the picture view.Pic; positions widened by 1 m
/// below and rounded up plus 1 m above), both deck tabs another. Chains without nodes give -1..1 m and -100..100 kN*m.
/// Scales are not set.
void Calc_MomentRange(const ResultsData& data, MomentView& view);
/// Scales of a window to the picture; the window stays. A span below 1e-6
/// counts as 1e-6.
void Fit_MomentWindow(GraphWindow& win, const PicScale& pic);
/// Range, then the fits of all four tabs.
void Set_MomentScales(const ResultsData& data, MomentView& view);

/// The step between the labelled ticks of a moment axis from lo to hi: the
/// report diagrams' unit (1, 2, 2.5 or 5 x 10^n) for half the window, which
/// gives 3 to 5 labels on each side of a window centred on zero (+-800:
/// 200, +-2000: 500, +-14000: 5000).
double MomentLabelStep(double lo, double hi);

/// A tick on the moment axis of a window running from lo to hi: every half
/// step strictly inside, long at the multiples of the step, which alone
/// carry a label (with the step's decimals). At most 2000 ticks.
struct MomentTick {
    double Value;
    bool Long;
    std::string Label;  // "" for a short tick
};
std::vector<MomentTick> MomentTicks(double lo, double hi);

/// One node of a tab's chain at the step shown: the world point drawn
/// (pile: moment, position; deck: position, moment) and its state.
struct MomentNode {
    double X, Y;
    int State;
};
/// The nodes of pile p (tabs 0, 1) or of the deck (tabs 2, 3) at step s, in
/// node order; empty when the pile, the step or the nodes do not exist.
std::vector<MomentNode> TabNodes(const ResultsData& data, int t, int p, int s);

/// The read-out of a right click at (x, y) on tab t: the node nearest the
/// click among those within `reach` picture units of it (the dot as drawn
/// and a little more), none (Node -1, texts empty) when no node is that
/// near. Pile: the length from the node to the pile's last node and its
/// moment; deck: its position and moment.
struct MomentReadout {
    int Node = -1;
    std::string LengthCaption, LengthText, MomentCaption, MomentText;
};
MomentReadout Moment_Readout(const ResultsData& data, const MomentView& view, int t, double x, double y, double reach);

/// Top-left of the read-out frame in the picture's container: beside the
/// click, above it from y = 5900 down.
ScreenPoint Readout_Position(double x, double y, int picLeft, int picTop);
