/*
 * Finds where lines cross, erects perpendiculars and trims segments to a rectangular window. The
 * cross product underlies the line crossing, and the clip runs that crossing against each window
 * edge, keeping just the hits that lie on both segments.
 */
#include "main/modelview/geometry.h"

#include <cmath>

namespace {

// An absolute limit, not scaled to the coordinates, so very short segments can count as parallel.
constexpr double kParallel = 1e-10;   // cross products and lengths below this are 0

bool Outside(double x, double y, double xmin, double ymin, double xmax, double ymax)
{
    return x < xmin || x > xmax || y < ymin || y > ymax;
}

}  // namespace

double Calc_Cross2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    return (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
}

int16_t Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, double& px, double& py)
{
    const double D = Calc_Cross2D(x1, y1, x2, y2, x3, y3, x4, y4);
    if (std::fabs(D) < kParallel) return -1;
    // For (0,0)-(10,0) and (4,-1)-(4,1), D is 20, t = 8/20 = 0.4 and u = -10/-20 = 0.5, giving the
    // point (4,0).
    const double t = Calc_Cross2D(x1, y1, x3, y3, x3, y3, x4, y4) / D;   // along P1 -> P2
    const double u = Calc_Cross2D(x3, y3, x1, y1, x1, y1, x2, y2) /
                     Calc_Cross2D(x3, y3, x4, y4, x1, y1, x2, y2);          // along P3 -> P4
    if (std::fabs(u) >= std::fabs(t)) {
        px = (1 - t) * x1 + t * x2;
        py = (1 - t) * y1 + t * y2;
    } else {
        px = (1 - u) * x3 + u * x4;
        py = (1 - u) * y3 + u * y4;
    }
    int16_t flags = 0;
    if (t < 0 || t > 1) flags += 1;
    if (u < 0 || u > 1) flags += 2;
    return flags;
}

int16_t Calc_PerpPoint(double x1, double y1, double x2, double y2, double d, double& px, double& py)
{
    const double L = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (std::fabs(L) < kParallel) return -1;
    const double k = d / L;
    // Reduces to x2 + k(y1 - y2): from (0,0) to (0,5) with d = 2, k is 0.4 and the point is
    // (-2,5).
    px = (x2 - y2 + y1) * k + (1 - k) * x2;
    py = (y2 - x1 + x2) * k + (1 - k) * y2;
    return 0;
}

int16_t Clip_SegmentToView(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                           double xmax, double ymax)
{
    const bool firstOut = Outside(x1, y1, xmin, ymin, xmax, ymax);
    const bool secondOut = Outside(x2, y2, xmin, ymin, xmax, ymax);
    if (!firstOut && !secondOut) return 0;

    // Edges from their first to their second corner: left, top, right, bottom.
    const double edges[4][4] = {{xmin, ymin, xmin, ymax},
                                {xmin, ymax, xmax, ymax},
                                {xmax, ymax, xmax, ymin},
                                {xmax, ymin, xmin, ymin}};
    double cx[4], cy[4];
    int crossings = 0;
    for (const auto& e : edges) {
        double px = 0, py = 0;
        // An edge parallel to the segment returns -1 and drops out here as well.
        if (Intersect_Segments(x1, y1, x2, y2, e[0], e[1], e[2], e[3], px, py) == 0) {
            cx[crossings] = px;
            cy[crossings] = py;
            ++crossings;
        }
    }
    if (crossings == 0) return 1;
    if (crossings == 1) {
        if (firstOut) {
            x1 = cx[0];
            // The early return leaves at least one end outside, so the else branch can rely on the
            // second being out.
            y1 = cy[0];
        } else {
            x2 = cx[0];
            y2 = cy[0];
        }
    } else if (crossings == 2) {
        // In a window 0 to 10, (15,5)-(-5,5) meets the left edge first and becomes (0,5)-(10,5),
        // reversed.
        x1 = cx[0];
        y1 = cy[0];
        x2 = cx[1];
        y2 = cy[1];
    }
    return 0;
}
