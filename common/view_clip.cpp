/*
 * Clips in stages: a segment with both ends inside returns at once, otherwise its crossings with
 * the four edges are gathered, and their number decides which ends move. The ends are written only
 * after the last edge is tested, so each edge sees the original segment.
 */
#include "common/view_clip.h"

#include <cmath>

namespace {

bool Outside(double x, double y, double xmin, double ymin, double xmax, double ymax)
{
    // Strict comparisons keep the border inside: x = 10 with xmax = 10 is not outside.
    return x < xmin || x > xmax || y < ymin || y > ymax;
}

}  // namespace

int16_t Clip_SegmentToView(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                           double ymax)
{
    const bool firstOut = Outside(x1, y1, xmin, ymin, xmax, ymax);
    const bool secondOut = Outside(x2, y2, xmin, ymin, xmax, ymax);
    if (!firstOut && !secondOut) return 0;

    // Edges from their first to their second corner: left, top, right, bottom.
    const double edges[4][4] = {
        {xmin, ymin, xmin, ymax}, {xmin, ymax, xmax, ymax}, {xmax, ymax, xmax, ymin}, {xmax, ymin, xmin, ymin}};
    double cx[4], cy[4];
    int crossings = 0;
    for (const auto& e : edges) {
        double px = 0, py = 0;
        if (IntersectLines(x1, y1, x2, y2, e[0], e[1], e[2], e[3], px, py) == 0) {
            cx[crossings] = px;
            cy[crossings] = py;
            ++crossings;
        }
    }
    if (crossings == 0) return 1;
    if (crossings == 1) {
        if (firstOut) {
            x1 = cx[0];
            y1 = cy[0];
        } else {
            // (5, 5)-(15, 5) in the window 0 to 10 meets only the right edge, so x2 becomes 10.
            x2 = cx[0];
            y2 = cy[0];
        }
    } else if (crossings == 2) {
        x1 = cx[0];
        y1 = cy[0];
        x2 = cx[1];
        y2 = cy[1];
    }
    return 0;
}
