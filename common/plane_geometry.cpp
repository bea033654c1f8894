/*
 * Finds line intersections and perpendicular offsets by cross products and segment lengths,
 * without any state. Each routine that divides tests for a degenerate case first and returns -1
 * before it writes px and py.
 */
#include "common/plane_geometry.h"

#include <cmath>

namespace {

constexpr double kParallel = 1e-10;  // cross products and lengths below this count as 0

}  // namespace

double CrossProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    return (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
}

int IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& px,
                   double& py)
{
    const double cross = CrossProduct2D(x1, y1, x2, y2, x3, y3, x4, y4);
    if (std::fabs(cross) < kParallel) return -1;
    // Parameters of the point along P1->P2 (t) and along P3->P4 (s).
    const double t = CrossProduct2D(x1, y1, x3, y3, x3, y3, x4, y4) / cross;
    // The divisor is the cross product with the pairs swapped, that is -cross, so the test above
    // covers it too. For (0,0)-(2,0) and (1,-1)-(1,1), cross = 4, t = 2 / 4 = 0.5 and s = -2 / -4
    // = 0.5, which gives the point (1, 0).
    const double s = CrossProduct2D(x3, y3, x1, y1, x1, y1, x2, y2) / CrossProduct2D(x3, y3, x4, y4, x1, y1, x2, y2);
    // The point from the parameter of smaller magnitude.
    if (std::fabs(s) >= std::fabs(t)) {
        px = (1 - t) * x1 + t * x2;
        py = (1 - t) * y1 + t * y2;
    } else {
        px = (1 - s) * x3 + s * x4;
        py = (1 - s) * y3 + s * y4;
    }
    int flags = 0;
    if (t < 0 || t > 1) flags += 1;
    // The flags add up: a point outside both segments returns 3.
    if (s < 0 || s > 1) flags += 2;
    return flags;
}

namespace {

/// |P1P2|, or nothing when the points coincide.
bool SegmentLength(double x1, double y1, double x2, double y2, double& length)
{
    length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    return !(std::fabs(length) < kParallel);
}

}  // namespace

int PerpendicularPoint(double x1, double y1, double x2, double y2, double d, double& px, double& py)
{
    double length = 0;
    if (!SegmentLength(x1, y1, x2, y2, length)) return -1;
    const double t = d / length;
    // For (0,0)-(0,2) and d = 1, t = 0.5 and the point is (-1, 2); a negative d gives the other
    // side.
    px = (1 - t) * x2 + t * (x2 + (y1 - y2));
    py = (1 - t) * y2 + t * (y2 + (x2 - x1));
    return 0;
}

int PerpendicularPointLeftToRight(double x1, double y1, double x2, double y2, double d, double& px, double& py)
{
    double length = 0;
    if (!SegmentLength(x1, y1, x2, y2, length)) return -1;
    const double t = d / length;
    px = (x2 - y2 + y1) * t + (1 - t) * x2;
    py = (y2 - x1 + x2) * t + (1 - t) * y2;
    return 0;
}
