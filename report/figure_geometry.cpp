#include "report/figure_geometry.h"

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
    t0 = 0;
    t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - bottom, top - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) {  // parallel to that edge and outside it
                t0 = 1;
                t1 = 0;
                return;
            }
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
}

}  // namespace drosset
