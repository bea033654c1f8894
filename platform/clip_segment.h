// Clipping a segment to an axis-aligned rectangle (Liang-Barsky), header
// only: the picture box cuts far lines with it and the report's figures test
// labels against lines with it, one rule for both.
#pragma once

#include <algorithm>

namespace clip_segment {

/// The part t0 <= t <= t1 of the segment (x1, y1) + t (dx, dy), 0 <= t <= 1,
/// that lies in the rectangle xLow..xHigh, yLow..yHigh (edges included);
/// t0 > t1 when none does.
struct Range {
    double t0 = 0;
    double t1 = 1;
    bool Empty() const { return t0 > t1; }
};

inline Range ToRectangle(double x1, double y1, double dx, double dy, double xLow, double yLow, double xHigh,
                         double yHigh)
{
    Range r;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xLow, xHigh - x1, y1 - yLow, yHigh - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return {1, 0};  // parallel to that edge and outside it
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            r.t0 = std::max(r.t0, t);
        else
            r.t1 = std::min(r.t1, t);
    }
    return r;
}

}  // namespace clip_segment
