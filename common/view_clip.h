// Clipping to the view window, for the main program's drawings: the model
// view's section, the results window's curves and moment diagrams, and the
// guide figures' room for their texts. Coordinates are in whatever unit the
// caller draws in; nothing is converted and nothing is kept. The crossing of
// two lines and the perpendicular point are shared with the report figures.
#pragma once

#include <cstdint>

#include "common/plane_geometry.h"

/// Cuts the segment P1P2 to the window (xmin, ymin)-(xmax, ymax), border
/// included, in place. Returns 1 when nothing of it is visible (no end
/// moves), else 0. The crossings with the edges left, top, right, bottom
/// are taken in that order: one replaces the end that lies outside, two
/// replace the first and the second end (the segment may turn round),
/// three or four leave the segment as it was.
int16_t Clip_SegmentToView(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                           double ymax);
