// What the family of piers draws, before anything runs: the battered piles
// of a row stand clear of each other, and the single ones of a frame across
// the face line lean against each other.
#include "main/model/inputcheck.h"
#include "main/model/tests/pier_family.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x, y;  // m, x across the face line, y the level
};

/// Pile (i, j) from its head to its tip, as the screens' values place it.
struct Axis {
    Point head, tip;
    Point At(double s) const { return {head.x + s * (tip.x - head.x), head.y + s * (tip.y - head.y)}; }
};
Axis AxisOfPile(const Project& p, int i, int j)
{
    const PileAxis a = AxisOf(p, i, j);
    const double x = p.KuiSpanPerp[static_cast<std::size_t>(j)];
    const double lean = std::tan(kPi * p.KuiTable[i][j].KuiDim.TiltAngle / 180.0);  // + leans the tip to +x
    return {{x, a.head}, {x + (a.head - a.tip) * lean, a.tip}};
}

/// Distance from `q` to the axis `a`: to the foot of the perpendicular, or
/// to the nearer end where the foot falls outside the axis.
double Distance(const Axis& a, Point q)
{
    const double ux = a.tip.x - a.head.x, uy = a.tip.y - a.head.y;
    const double s = std::clamp(((q.x - a.head.x) * ux + (q.y - a.head.y) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
    return std::hypot(a.At(s).x - q.x, a.At(s).y - q.y);
}

/// Least distance between two pile axes [m]. The distance from a point
/// walking along one axis to the other is convex: thirds close in on it.
double Gap(const Axis& a, const Axis& b)
{
    double lo = 0, hi = 1;
    for (int k = 0; k < 60; ++k) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (Distance(b, a.At(m1)) < Distance(b, a.At(m2)))
            hi = m2;
        else
            lo = m1;
    }
    return Distance(b, a.At((lo + hi) / 2));
}

constexpr uint32_t kSeeds = 300;

}  // namespace

// No single battered pile runs into another pile of its row: leaning over
// to its neighbour, it stops short of it. (The two piles of a pair share
// their head; at its least batter a pair may still reach a plumb neighbour.)
TEST(PierFamilyDraw, BatteredPilesStandClearOfTheirRow)
{
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        FamilyTraits traits;
        const Project p = FamilyPier(seed, &traits);
        if (traits.steepestBatter == 0) continue;
        for (int i = 1; i <= p.KuiCountPara(); ++i)
            for (int j = 1; j <= p.KuiCountPerp(); ++j)
                for (int k = j + 1; k <= p.KuiCountPerp(); ++k) {
                    const Axis a = AxisOfPile(p, i, j), b = AxisOfPile(p, i, k);
                    const auto& xs = p.KuiSpanPerp;
                    const auto paired = [&](int col) {
                        const auto u = static_cast<std::size_t>(col);
                        return xs[u] == xs[u - 1] || xs[u] == xs[u + 1];
                    };
                    const bool single = (a.tip.x != a.head.x && !paired(j)) || (b.tip.x != b.head.x && !paired(k));
                    if (!single) continue;
                    const double radii = (p.KuiTable[i][j].KuiDim.Diameter + p.KuiTable[i][k].KuiDim.Diameter) / 2000;
                    EXPECT_GE(Gap(a, b), radii - 1e-6) << "seed " << seed << ", row " << i << ": piles " << j << " ("
                                                       << p.KuiTable[i][j].KuiDim.TiltAngle << " deg) and " << k << " ("
                                                       << p.KuiTable[i][k].KuiDim.TiltAngle << " deg) meet";
                }
    }
}

// The single battered piles of a frame across the face line lean against
// each other: the sines of their batters sum to a tenth of the piles or less,
// so that the deck's weight alone does not push the frame sideways.
TEST(PierFamilyDraw, SingleBatteredPilesLeanAgainstEachOther)
{
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const Project p = FamilyPier(seed);
        if (p.CalDirection != 0) continue;
        const int perp = p.KuiCountPerp();
        double lean = 0;
        for (int j = 1; j <= perp; ++j) {
            const auto& xs = p.KuiSpanPerp;
            const auto u = static_cast<std::size_t>(j);
            if (xs[u] == xs[u - 1] || xs[u] == xs[u + 1]) continue;  // a pair leans apart
            lean += std::sin(kPi * p.KuiTable[1][j].KuiDim.TiltAngle / 180.0);
        }
        EXPECT_LE(std::fabs(lean), 0.1 * perp + 1e-9) << "seed " << seed;
    }
}

// Seed 427 once stood a 22-degree pile on a two-pile frame, across its plumb
// neighbour 12.8 m below the heads: the deck's weight turned the frame about
// the crossing of their axes and it collapsed under its own weight.
TEST(PierFamilyDraw, Seed427StandsItsPilesClear)
{
    const Project p = FamilyPier(427);
    const Axis a = AxisOfPile(p, 1, 1), b = AxisOfPile(p, 1, 2);
    EXPECT_GE(Gap(a, b), 0.9) << p.KuiTable[1][1].KuiDim.TiltAngle << " and " << p.KuiTable[1][2].KuiDim.TiltAngle;
    EXPECT_LE(std::fabs(std::sin(kPi * p.KuiTable[1][1].KuiDim.TiltAngle / 180.0) +
                        std::sin(kPi * p.KuiTable[1][2].KuiDim.TiltAngle / 180.0)),
              0.2);
}
