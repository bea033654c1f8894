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

}  // namespace drosset
