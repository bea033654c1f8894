// Plane geometry of the report figures, on doubles in whatever unit the
// caller works in (model metres or page units).
#pragma once

namespace drosset {

/// z component of (P2 - P1) x (P4 - P3).
double CrossProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

/// Intersection (px, py) of the infinite lines P1P2 and P3P4. Returns -1 for
/// parallel lines (|cross| < 1e-10; px, py untouched), else the sum of the
/// flags 1 (the point lies outside the segment P1P2) and 2 (outside P3P4):
/// 0 means the two segments cross, end points included.
int IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& px, double& py);

/// The point at distance d from P2 on the perpendicular to P1P2 through P2:
/// P2 + d / L * (y1 - y2, x2 - x1), L = |P1P2| (the direction P1->P2 turned
/// a quarter turn from +x towards +y). Returns -1 with px, py untouched when
/// the points coincide (L < 1e-10), else 0.
int PerpendicularPoint(double x1, double y1, double x2, double y2, double d, double& px, double& py);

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

/// (x, y) turned by -theta about (ox, oy) (c = cos theta, s = sin theta),
/// its distance from there scaled by k, the origin moved to (tx, ty):
///   px = (dx c + dy s) k + tx,  py = (dy c - dx s) k + ty
void TransformPoint(double x, double y, double ox, double oy, double c, double s, double k, double tx, double ty,
                    double& px, double& py);

}  // namespace drosset
