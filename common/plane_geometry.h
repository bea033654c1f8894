// Plane geometry shared by the report figures and the main program's model
// view and results window (there named Calc_Cross2D, Intersect_Segments and
// Calc_PerpPoint). Coordinates in whatever unit the caller draws in.
#pragma once

/// z component of (P2 - P1) x (P4 - P3):
///   (x2 - x1)(y4 - y3) - (y2 - y1)(x4 - x3)
double CrossProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

/// Intersection (px, py) of the infinite lines P1P2 and P3P4. Returns -1 for
/// parallel lines (|cross| < 1e-10; px, py untouched), else the sum of the
/// flags 1 (the point lies outside the segment P1P2) and 2 (outside P3P4):
/// 0 means the two segments cross, end points included. The point is
/// interpolated along the segment whose parameter is smaller in magnitude.
int IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& px,
                   double& py);

/// The point at distance d from P2 on the perpendicular to P1P2 through P2:
/// P2 + d / L * (y1 - y2, x2 - x1), L = |P1P2| (the direction P1->P2 turned
/// a quarter turn from +x towards +y; with P1 below P2 on a vertical line a
/// positive d lies on the -x side). Returns -1 with px, py untouched when
/// the points coincide (L < 1e-10), else 0.
/// The quarter-turned vector is added to P2 before the interpolation:
///   px = (1 - t) x2 + t (x2 + (y1 - y2)),  t = d / L   (the report's rounding)
int PerpendicularPoint(double x1, double y1, double x2, double y2, double d, double& px, double& py);

/// The same point with the corner summed left to right:
///   px = (x2 - y2 + y1) t + (1 - t) x2   (the model view's rounding)
/// It may differ from PerpendicularPoint in the last bit; each caller keeps
/// its own so that its figures stay as they are.
int PerpendicularPointLeftToRight(double x1, double y1, double x2, double y2, double d, double& px, double& py);
