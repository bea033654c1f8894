// Plane geometry of the model view's section drawing and of the results
// window's curves and moment diagrams. Coordinates are in whatever unit the
// caller draws in; nothing is converted and nothing is kept.
#pragma once

#include <cstdint>

/// z component of (P2 - P1) x (P4 - P3):
///   (x2 - x1)(y4 - y3) - (y2 - y1)(x4 - x3)
double Calc_Cross2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

/// Crossing of the lines P1P2 and P3P4 into (px, py). Returns -1 for
/// parallel lines (|cross| < 1e-10; px, py untouched), else the sum of
/// 1 when the point lies outside the segment P1P2 and 2 when it lies
/// outside P3P4 (0: the segments meet, ends included). The point is
/// interpolated along the segment whose parameter is smaller in magnitude.
int16_t Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, double& px, double& py);

/// The point at distance d from P2 on the perpendicular to P1P2 through P2:
/// P2 + d/L * (y1 - y2, x2 - x1), L = |P1P2| (with P1 below P2 on a vertical
/// line a positive d lies on the -x side). Returns -1 when the points
/// coincide (px, py untouched), else 0.
int16_t Calc_PerpPoint(double x1, double y1, double x2, double y2, double d, double& px, double& py);

/// Cuts the segment P1P2 to the window (xmin, ymin)-(xmax, ymax), border
/// included, in place. Returns 1 when nothing of it is visible (no end
/// moves), else 0. The crossings with the edges left, top, right, bottom
/// are taken in that order: one replaces the end that lies outside, two
/// replace the first and the second end (the segment may turn round),
/// three or four leave the segment as it was.
int16_t Clip_SegmentToView(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                           double xmax, double ymax);
