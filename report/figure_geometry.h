// Plane geometry of the report figures, on doubles in whatever unit the
// caller works in (model metres or page units).
#pragma once

#include "common/plane_geometry.h"  // CrossProduct2D, IntersectLines, PerpendicularPoint

namespace drosset {

/// A page coordinate (or offset) from a computed value: truncated toward
/// zero and held within +-kPageCoordLimit, so that the sums of a few
/// coordinates never overflow; a value of no real size lands far off the
/// page (the figure records hold it at their field's edge), never wrapped.
inline constexpr double kPageCoordLimit = 1e6;
int PageCoord(double x);

/// The Lagrange polynomial through the n points (xs[i], ys[i]) at x:
///   y = sum_i ys[i] * prod_{j != i} (x - xs[j]) / prod_{j != i} (xs[i] - xs[j])
/// n = 0 gives 0, n = 1 gives ys[0]. The abscissae must be distinct.
double LagrangeInterpN(int n, const double* xs, const double* ys, double x);

/// The same through four points.
double LagrangeInterp4(const double* xs, const double* ys, double x);

/// 1 when `a` leaves a remainder beyond 1e-4 by the pitch b, else 0: values
/// within 1e-4 of a whole multiple of b (zero included) and negative values
/// give 0. A pitch that is not positive has no remainder: 0.
int HasRemainder(double a, double b);

/// The part t0 <= t <= t1 of the segment (x1, y1) + t (dx, dy), 0 <= t <= 1,
/// that lies in the rectangle left..right, bottom..top (Liang-Barsky);
/// t0 > t1 when none does.
void ClipToRectangle(double x1, double y1, double dx, double dy, double left, double bottom, double right, double top,
                     double& t0, double& t1);

/// (x, y) turned by -theta about (ox, oy) (c = cos theta, s = sin theta),
/// its distance from there scaled by k, the origin moved to (tx, ty):
///   px = (dx c + dy s) k + tx,  py = (dy c - dx s) k + ty
void TransformPoint(double x, double y, double ox, double oy, double c, double s, double k, double tx, double ty,
                    double& px, double& py);

}  // namespace drosset
