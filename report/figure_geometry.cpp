#include "report/figure_geometry.h"

#include "platform/clip_segment.h"

#include <algorithm>
#include <cmath>

namespace drosset {

namespace {
constexpr double kRemainderTolerance = 1e-4;
// Beyond this many pitches the remainder is taken by division instead of
// one subtraction per pitch.
constexpr double kMaxPitchSteps = 1e6;
}

int PageCoord(double x)
{
    if (std::isnan(x)) return 0;
    return static_cast<int>(std::clamp(x, -kPageCoordLimit, kPageCoordLimit));
}

double LagrangeInterpN(int n, const double* xs, const double* ys, double x)
{
    double y = 0;
    for (int i = 0; i < n; ++i) {
        double numerator = 1;
        double denominator = 1;
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            numerator *= x - xs[j];
            denominator *= xs[i] - xs[j];
        }
        y += ys[i] * numerator / denominator;
    }
    return y;
}

double LagrangeInterp4(const double* xs, const double* ys, double x) { return LagrangeInterpN(4, xs, ys, x); }

int HasRemainder(double a, double b)
{
    // A pitch within the tolerance leaves no remainder anywhere (the loop
    // below would end below zero); one that is not positive has none either.
    if (!(b > kRemainderTolerance) || !std::isfinite(a) || !std::isfinite(b)) return 0;
    if (a / b > kMaxPitchSteps) a -= b * std::floor(a / b) - b;  // a few pitches left to subtract
    while (a + kRemainderTolerance >= b) a -= b;
    return a >= kRemainderTolerance ? 1 : 0;
}

void TransformPoint(double x, double y, double ox, double oy, double c, double s, double k, double tx, double ty,
                    double& px, double& py)
{
    const double dx = x - ox;
    const double dy = y - oy;
    px = (dx * c + dy * s) * k + tx;
    py = (dy * c - dx * s) * k + ty;
}

void ClipToRectangle(double x1, double y1, double dx, double dy, double left, double bottom, double right, double top,
                     double& t0, double& t1)
{
    const clip_segment::Range r = clip_segment::ToRectangle(x1, y1, dx, dy, left, bottom, right, top);
    t0 = r.t0;
    t1 = r.t1;
}

}  // namespace drosset
