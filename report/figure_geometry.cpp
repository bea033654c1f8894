#include "report/figure_geometry.h"

#include <cmath>

namespace drosset {

namespace {
constexpr double kParallel = 1e-10;   // cross products (and lengths) below this count as parallel (coincident)
constexpr double kRemainderTolerance = 1e-4;
// Beyond this many pitches the remainder is taken by division instead of
// one subtraction per pitch.
constexpr double kMaxPitchSteps = 1e6;
}

double CrossProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    return (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
}

int IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& px, double& py)
{
    const double d = CrossProduct2D(x1, y1, x2, y2, x3, y3, x4, y4);
    if (std::fabs(d) < kParallel) return -1;
    // Parameters of the point along P1->P2 (t) and along P3->P4 (s).
    const double t = CrossProduct2D(x1, y1, x3, y3, x3, y3, x4, y4) / d;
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
    if (s < 0 || s > 1) flags += 2;
    return flags;
}

int PerpendicularPoint(double x1, double y1, double x2, double y2, double d, double& px, double& py)
{
    const double length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (std::fabs(length) < kParallel) return -1;
    const double t = d / length;
    px = (1 - t) * x2 + t * (x2 + (y1 - y2));
    py = (1 - t) * y2 + t * (y2 + (x2 - x1));
    return 0;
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
    if (a / b > kMaxPitchSteps) a -= b * std::floor(a / b) - b;   // a few pitches left to subtract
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

}  // namespace drosset
