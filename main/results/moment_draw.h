// The bending-moment diagrams drawn on the moment pictures of the results
// window: the moment line of one pile (tabs 0, 1) or of the deck (tabs 2, 3)
// at one step, a dot at every node in the colour of its state, the zero
// axis, the moment ticks and their labels, and on a pile the yellow line at
// its header level. The pictures keep nothing (AutoRedraw off): their Paint
// draws the tab again. The arithmetic is in moment_diagram.h.
#pragma once

#include "main/results/loaddisp_graph.h"
#include "main/results/moment_diagram.h"
#include "main/results/results_data.h"

namespace ui {
class PictureBox;
}

/// The picture's scale values, rounded, then the full range and the fits.
void Set_MomentScales(const ui::PictureBox& pic, const ResultsData& data, MomentView& view);

/// Clears `pic` and draws pile p at step s on tab t (0 or 1).
void Draw_KuiMoment(ui::PictureBox& pic, const ResultsData& data, const MomentView& view, int t, int p, int s);
/// Clears `pic` and draws the deck at step s on tab t (2 or 3).
void Draw_JobuMoment(ui::PictureBox& pic, const ResultsData& data, const MomentView& view, int t, int s);
/// The redraw of tab t at the pile and step it shows.
void Draw_MomentTab(ui::PictureBox& pic, const ResultsData& data, const MomentView& view, int t);

// Events of the moment picture of tab t and of its scroll bars.

/// MouseDown: another button than the left on a coloured pixel reads the
/// node whose dot was hit (true, the read-out filled; a white or black
/// pixel, or no node within its dot's radius and two pixels, reads nothing);
/// the left button arms, anchors or finishes the band and zooms.
bool Moment_MouseDown(ui::PictureBox& pic, const ResultsData& data, MomentView& view, RubberBand& band, int t,
                      int button, double x, double y, MomentReadout& readout);
/// Change of a scroll bar to v: one step, redrawn, an anchored band drawn again.
void Moment_ScrollChange(ui::PictureBox& pic, const ResultsData& data, MomentView& view, RubberBand& band, int t,
                         bool horizontal, int v);
