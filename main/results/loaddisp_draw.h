// The load-displacement graph of one direction drawn on a picture box: the
// curve with a dot at every step (the other direction's underneath when
// "重ねて表示" is ticked), the elastic-limit and ultimate markers, the
// displacement ticks and load lines with their labels, and the movable
// marker of the step chosen. The results window calls these from its
// events; the arithmetic is in loaddisp_graph.h.
#pragma once

#include "main/results/clear_places.h"
#include "main/results/loaddisp_graph.h"
#include "main/results/results_data.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {
class PictureBox;
}

/// A filled dot of radius 40 at a screen point (step dots, markers, nodes).
void Dot(ui::PictureBox& pic, const ScreenPoint& p, RgbColor color);

/// Places a label of `size` picture units starting at `start` along an axis
/// of the picture from 0 to `extent` so that it is never cut at an edge: the
/// label of a mark at `anchor` on the picture moves just inside; that of a
/// mark off the picture is not printed (false) when it would show in part.
bool LabelInside(int& start, double size, int anchor, int extent);

/// Prints `text` in the first of `candidates` that `places` holds clear and
/// takes that box there; where none is clear nothing is printed.
std::optional<LabelBox> PrintInClearPlace(ui::PictureBox& pic, const std::string& text,
                                          const std::vector<LabelBox>& candidates, ClearPlaces& places);

/// The picture's scale values, rounded, then the full range and both fits.
void Set_GraphScales(const ui::PictureBox& pic, const ResultsData& data, GraphView& view);

/// Clears `pic` and draws the whole graph of direction d, ending with the
/// marker of the active slot. The notes stand where the plot is empty;
/// where no such place holds them, the plot gives up a band at the bottom
/// of the picture for them (kept until the next whole view) and is fitted
/// again above it.
void Draw_LoadDispCurve(ui::PictureBox& pic, ResultsData& data, GraphView& view, int d);

/// Moves the marker of the active slot of direction d to element e: the old
/// marker's point gets back the dots that belong there, the new one the
/// slot's colour. A point with a displacement or load of exactly 0 gets none.
void Draw_StepMarker(ui::PictureBox& pic, ResultsData& data, const GraphView& view, int d, int e);

/// Outline of the rubber band from (xa, ya) to (xb, yb) in white, solid, in
/// the picture's drawing mode.
void Draw_BandBox(ui::PictureBox& pic, int xa, int ya, int xb, int yb);

/// MouseMove of an anchored band (after Band_MouseMove): the box to the old
/// corner erased and the box to the new one drawn, both with the XOR pen.
void Draw_BandMove(ui::PictureBox& pic, const RubberBand& band, int oldX, int oldY);

// Events of the graph picture of direction d and of its scroll bars, for the
// results window to forward. The band is the window's one rubber band.

/// MouseDown (button as the picture passes it, x and y in picture units):
/// another button than the left picks a step, which becomes the active
/// slot's step and is returned for the step list to select (-1: none); the
/// left button arms, anchors or finishes the band and zooms (redrawing).
int Graph_MouseDown(ui::PictureBox& pic, ResultsData& data, GraphView& view, RubberBand& band, int d, int button,
                    double x, double y);
/// MouseMove: with a band anchored, its box follows the mouse (XOR pen).
void Graph_MouseMove(ui::PictureBox& pic, const GraphView& view, RubberBand& band, double x, double y);
/// Change of the horizontal or vertical scroll bar to v: one step, redrawn,
/// an anchored band drawn again from its moved anchor. The window sets the
/// bar back to 0 afterwards (whose Change does nothing).
void Graph_ScrollChange(ui::PictureBox& pic, ResultsData& data, GraphView& view, RubberBand& band, int d,
                        bool horizontal, int v);
