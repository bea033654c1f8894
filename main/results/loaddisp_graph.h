// The arithmetic of the load-displacement graphs, free of widgets: the world
// window of each direction (displacement [m] across, load [kN] up), its
// scales to picture units (twips, origin top left, y down), the label and
// tick choices, zoom, scroll, the step pick, the marker slots and the rubber
// band that the results window shares between its pictures.
#pragma once

#include "main/results/capacity_check.h"
#include "main/results/results_data.h"

#include <cstdint>
#include <string>
#include <vector>

/// Scale values of the graph pictures (all pictures of the window have the
/// same size), each rounded to an integer.
struct PicScale {
    int Left = 0, Top = 0;
    int Width = 7905, Height = 6375;  // 527 x 425 pixels
};

/// World window of one direction and its scales [picture units per m, per kN].
struct GraphWindow {
    double XMin = 0, XMax = 1, YMin = 0, YMax = 1;
    double ScaleX = 0, ScaleY = 0;
};

/// Everything the graphs of both directions are drawn from besides the results.
struct GraphView {
    GraphWindow Win[2];
    bool Overlay[2] = {false, false};  // "重ねて表示": the other direction underneath
    PicScale Pic;
    // Picture units kept below the plot of each direction for its notes,
    // where no empty place of the plot holds them (0: the plot fills the picture).
    int NotesBand[2] = {0, 0};
};

/// The part of the picture that direction d's plot takes: the whole
/// picture less its notes band at the bottom.
PicScale PlotOf(const GraphView& view, int d);

struct ScreenPoint {
    int X = 0, Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Full view and dots reach the engine's displacement stop: every accepted
// step lies within it.
constexpr double kGraphMaxDisp_m = 3.0;
constexpr int kDotRadius = 40;     // step dots and markers [picture units]
constexpr int kPickRadius = 160;   // a pick reaches this far [picture units]
constexpr int kScrollStep = 30;    // one scroll [picture units]
constexpr int kTextHeightPx = 12;  // 9-point text in pixels, used as a gap
constexpr int kGraphFontSize = 10;
constexpr int kTickLength = 50;

// Colours (&H00BBGGRR) of the graph.
constexpr RgbColor kColorWhite = 0xFFFFFF;      // curve, grid, labels
constexpr RgbColor kColorOlive = 0x008080;      // RGB(128, 128, 0): the other direction
constexpr RgbColor kColorGreen = 0x00FF00;      // RGB(0, 255, 0): its dots
constexpr RgbColor kColorLightBlue = 0xFF9B00;  // RGB(0, 155, 255): own dots
constexpr RgbColor kColorOrange = 0x00C8FF;     // RGB(255, 200, 0): elastic limit
constexpr RgbColor kColorCyan = 0xFFFF00;       // RGB(0, 255, 255): current step

/// Slot of direction d the step controls move: 1 elastic limit on the check
/// panel, else 2 ultimate with the setting on, else 0 current.
int ActiveSlot(const ResultsData& data, int d);
/// The step variable of the active slot.
int ActiveStep(const ResultsData& data, int d);
void SetActiveStep(ResultsData& data, int d, int step);
/// Colour of the marker of a slot: current cyan, elastic orange, ultimate red.
RgbColor SlotColor(int slot);
/// Dots that belong at element i, bottom first: light blue, then orange at
/// the elastic-limit element, then red at the ultimate one.
std::vector<RgbColor> StepDotColors(const ResultsData& data, int d, int i);

/// Common full range of both directions: every segment's ends (kind 3 left
/// out), 0..10 when there is none, the maxima grown by a tenth of the span
/// (load: by 1 kN below a span of 10), x-max then capped at 1 m. Scales are
/// not set.
void Calc_GraphRange(const ResultsData& data, GraphView& view);
/// Scales of a window to the picture, the window re-centred; a minimum below
/// 1e-4 snaps to 0. A span below 1e-6 counts as 1e-6.
void Fit_GraphWindow(GraphWindow& win, const PicScale& pic);
/// Set_GraphScales without the picture: range, no notes bands, then both fits.
void Set_GraphScales(const ResultsData& data, GraphView& view);

/// px = Int((wx - XMin) * ScaleX), py = Int((YMax - wy) * ScaleY), clamped
/// into 32-bit integers.
ScreenPoint GraphToScreen(const GraphWindow& win, double wx, double wy);
/// The inverse, with the picture's left and top.
void ScreenToGraph(const GraphWindow& win, const PicScale& pic, double px, double py, double& wx, double& wy);

/// Right edge rounded up to 0.1 m, in mm; top edge rounded up to 100 kN (at most 1e6).
double XLimitMm(const GraphWindow& win);
double YLimitKn(const GraphWindow& win);
/// 20 mm up to a 0.4 m span, 50 up to 0.6 m, else 100; a span below
/// 40 mm (two 20 mm steps) takes the 1-2-5 step that cuts it into at most 10
/// (0.1 mm for 0.9 mm), so that its labels show.
double TickStepMm(const GraphWindow& win);

/// A displacement tick or load grid line and its label ("" for the one at 0).
struct AxisMark {
    double Value;  // mm for ticks, kN for grid lines
    std::string Label;
};
/// Ticks 0, t, 2t, ... up to x-limit + t (at least up to the window's
/// right edge), labelled in mm with "0", a finer step with its decimals; a
/// window whose left edge lies left of the origin has ticks there too, and
/// its origin labelled "0".
/// On a fitted window (scale above 0) only the marks whose labels can reach
/// the picture, at most 2000; the same for the grid lines.
std::vector<AxisMark> DisplacementTicks(const GraphWindow& win);
/// Every 200 kN; on a fitted window where 200 kN is less than 300 picture
/// units (a label and a half), the first of 400, 1000, 2000, 4000, 10000, ...
/// kN that is not, so that the labels do not print over each other.
double LoadGridStepKn(const GraphWindow& win);
/// Lines 0, 200, 400, ... (the step above) up to y-limit + 100, labelled
/// "#,##0" right-aligned in 10.
std::vector<AxisMark> LoadGridLines(const GraphWindow& win);

/// How a zoom fits the new window to the picture.
using FitWindow = void (*)(GraphWindow& win, const PicScale& pic);
/// Zoom in and out of any results picture's window (graphs and moment
/// diagrams differ only in their fit), as ZoomIn_Graph and ZoomOut_Graph say.
bool ZoomIn_Window(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb, FitWindow fit);
bool ZoomOut_Window(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb, FitWindow fit);

/// The band corners (picture units) become the window when the band is at
/// least 0.000003 m by 0.3 kN; false (no redraw at all) when a scale is not
/// positive.
bool ZoomIn_Graph(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb);
/// The window grows by its ratio to the band; false (nothing changes, no
/// redraw) for a band thinner than 0.01 in either unit.
bool ZoomOut_Graph(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb);
/// One step of 30 picture units: code 0 down, 1 up, 2 right, else left.
void Scroll_Graph(GraphWindow& win, int code);

/// First element 1.. within 160 picture units of (x, y); none (-1) once an
/// element beyond 1 m comes first, and points beyond +-32767 never match.
int Pick_GraphStep(const ResultsData& data, const GraphWindow& win, int d, double x, double y);

/// The rubber band, one for all pictures of the results window.
struct RubberBand {
    int16_t Dsp_md = -1;  // zoom tool: -1 none, 0 in, 1 out
    int16_t Mse_sw = -1;  // -1 off, 0 armed, 1 anchored
    int Mse_xa = 0, Mse_ya = 0, Mse_xb = 0, Mse_yb = 0;
    double Mse_kx = 0, Mse_ky = 0;
};
enum class BandAction { None, Pick, Anchored, ZoomIn, ZoomOut };
/// MouseDown: another button than the left picks; the left one arms,
/// anchors or finishes the band by its state.
BandAction Band_MouseDown(RubberBand& band, int button, double x, double y);
/// MouseMove with a band anchored and the mouse moved: true, the old corner
/// in (oldX, oldY) (its box is erased by drawing it again) and the new one stored.
bool Band_MouseMove(RubberBand& band, double x, double y, int& oldX, int& oldY);
/// Change of a scroll bar of the graph of direction d (value v, -100..100):
/// one step, the anchored band corner kept on its world point. False for v = 0.
bool Graph_ScrollBarChange(GraphWindow& win, const PicScale& pic, RubberBand& band, bool horizontal, int v);
