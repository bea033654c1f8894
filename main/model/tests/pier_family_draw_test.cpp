// What the family of piers draws, before anything runs: the battered piles
// of a row stand clear of each other, the single ones of a frame across the
// face line lean against each other, a regional seismic method makes a
// design kh, and the piles' bearing is the analysis's.
#include "main/model/inputcheck.h"
#include "main/model/tests/pier_family.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

/// The last seed the rules over a range of seeds draw: kSeeds, or
/// QSB_FAMILY_SEEDS for a longer run by hand.
uint32_t LastSeed()
{
    const char* last = std::getenv("QSB_FAMILY_SEEDS");
    return last != nullptr ? static_cast<uint32_t>(std::strtoul(last, nullptr, 10)) : kSeeds;
}

}  // namespace

namespace {

/// Sum of the sines of the batters of a frame's single piles across the face
/// line (a pair's two piles lean apart and are left out).
double LeanOfSinglePiles(const Project& p)
{
    double lean = 0;
    for (int j = 1; j <= p.KuiCountPerp(); ++j) {
        const auto& xs = p.KuiSpanPerp;
        const auto u = static_cast<std::size_t>(j);
        if (xs[u] == xs[u - 1] || xs[u] == xs[u + 1]) continue;
        lean += std::sin(kPi * p.KuiTable[1][j].KuiDim.TiltAngle / 180.0);
    }
    return lean;
}

}  // namespace

/// The piles of pier `seed` that run into another pile of their row (closer
/// than their radii), one message each; the two piles of a pair share their
/// head and are not compared.
std::vector<std::string> PilesMeeting(uint32_t seed)
{
    std::vector<std::string> meeting;
    FamilyTraits traits;
    const Project p = FamilyPier(seed, &traits);
    if (traits.steepestBatter == 0) return meeting;
    for (int i = 1; i <= p.KuiCountPara(); ++i)
        for (int j = 1; j <= p.KuiCountPerp(); ++j)
            for (int k = j + 1; k <= p.KuiCountPerp(); ++k) {
                if (p.KuiSpanPerp[static_cast<std::size_t>(j)] == p.KuiSpanPerp[static_cast<std::size_t>(k)]) continue;
                const double radii = (p.KuiTable[i][j].KuiDim.Diameter + p.KuiTable[i][k].KuiDim.Diameter) / 2000;
                if (Gap(AxisOfPile(p, i, j), AxisOfPile(p, i, k)) >= radii - 1e-6) continue;
                meeting.push_back("seed " + std::to_string(seed) + ", row " + std::to_string(i) + ": piles " +
                                  std::to_string(j) + " (" + std::to_string(p.KuiTable[i][j].KuiDim.TiltAngle) +
                                  " deg) and " + std::to_string(k) + " (" +
                                  std::to_string(p.KuiTable[i][k].KuiDim.TiltAngle) + " deg) meet");
            }
    return meeting;
}

// No battered pile runs into another pile of its row: leaning over to its
// neighbour, it stops short of it, a pair's pile too.
TEST(PierFamilyDraw, BatteredPilesStandClearOfTheirRow)
{
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed)
        for (const std::string& meeting : PilesMeeting(seed)) ADD_FAILURE() << meeting;
}

struct NamedSeed {
    uint32_t seed;
    const char* why;
};
void PrintTo(const NamedSeed& c, std::ostream* os) { *os << "seed " << c.seed << ": " << c.why; }

class PairsClearTest : public testing::TestWithParam<NamedSeed> {};

// Piers whose pairs, eased to their last degree, still reached a neighbour:
// they stand clear of it, and each pair keeps a battered pile under its head.
TEST_P(PairsClearTest, PairsAtTheirLastDegreeStandClear)
{
    const NamedSeed& c = GetParam();
    for (const std::string& meeting : PilesMeeting(c.seed)) ADD_FAILURE() << meeting << " (" << c.why << ")";
    const Project p = FamilyPier(c.seed);
    const auto& xs = p.KuiSpanPerp;
    for (int j = 1; j < p.KuiCountPerp(); ++j) {
        if (xs[static_cast<std::size_t>(j)] != xs[static_cast<std::size_t>(j) + 1]) continue;
        EXPECT_TRUE(p.KuiTable[1][j].KuiDim.TiltAngle != 0 || p.KuiTable[1][j + 1].KuiDim.TiltAngle != 0)
            << "the pair of columns " << j << " and " << j + 1 << " stands plumb (" << c.why << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, PairsClearTest,
    testing::Values(NamedSeed{200, "pairs at 1 degree beside plumb piles 2.2 m off, sections up to 1.6 m"},
                    NamedSeed{452, "twenty columns 2.0 m apart: pairs at 1 degree leaning towards each other"},
                    NamedSeed{755, "a pair at 1 degree between two plumb piles, reaching both"}),
    [](const testing::TestParamInfo<NamedSeed>& row) { return "seed" + std::to_string(row.param.seed); });

// The single battered piles of a frame across the face line lean against
// each other: the sines of their batters sum to a tenth of the piles or less,
// so that the deck's weight alone does not push the frame sideways.
TEST(PierFamilyDraw, SingleBatteredPilesLeanAgainstEachOther)
{
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
        const Project p = FamilyPier(seed);
        if (p.CalDirection != 0) continue;
        EXPECT_LE(std::fabs(LeanOfSinglePiles(p)), 0.1 * p.KuiCountPerp() + 1e-9) << "seed " << seed;
    }
}

class LeanAfterEasingTest : public testing::TestWithParam<NamedSeed> {};

// Piers whose pile, eased clear of its neighbour, had leaned against the
// others: the frame still leans within a tenth of its piles, its piles stand
// clear, and it keeps battered piles.
TEST_P(LeanAfterEasingTest, FrameStillBalanced)
{
    const NamedSeed& c = GetParam();
    FamilyTraits traits;
    const Project p = FamilyPier(c.seed, &traits);
    ASSERT_EQ(p.CalDirection, 0) << c.why;
    EXPECT_LE(std::fabs(LeanOfSinglePiles(p)), 0.1 * p.KuiCountPerp() + 1e-9) << c.why;
    for (const std::string& meeting : PilesMeeting(c.seed)) ADD_FAILURE() << meeting << " (" << c.why << ")";
    EXPECT_GT(traits.steepestBatter, 0) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, LeanAfterEasingTest,
    testing::Values(NamedSeed{785,
                              "5, -26, 28 degrees: the middle pile, eased to 3 degrees off the first, left 28 alone"},
                    NamedSeed{959, "0, -20, 28 degrees on 2 m spacing: the middle pile eased to 1 degree"}),
    [](const testing::TestParamInfo<NamedSeed>& row) { return "seed" + std::to_string(row.param.seed); });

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

// A pier drawn with the regional seismic method types its regional kh and
// factors: the design kh the generator takes from them (their product to two
// decimals, the deck's inertia kh W) lies in the range of a typed one, never 0.
TEST(PierFamilyDraw, RegionalSeismicCoefficientsMakeADesignKh)
{
    int regional = 0;
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
        const Project p = FamilyPier(seed);
        if (p.SeisMethod == 0) {
            EXPECT_GE(p.DesignKh, 0.10) << "seed " << seed << ": typed design kh";
            continue;
        }
        ++regional;
        const double kh = std::round(p.RegionKh * p.GroundFactor * p.ImportanceFactor * 100.0) / 100.0;
        EXPECT_GE(kh, 0.05) << "seed " << seed << ": regional kh " << p.RegionKh << " x ground " << p.GroundFactor
                            << " x importance " << p.ImportanceFactor;
        EXPECT_LE(kh, 0.30) << "seed " << seed;
    }
    EXPECT_GT(regional, 0) << "no pier drawn with the regional method";
}

struct BearingCase {
    uint32_t seed;
    int i, j;          // the pile
    double tip, skin;  // kN, as the analysis printed them refusing the pier as the family once drew it
    const char* why;
};
void PrintTo(const BearingCase& c, std::ostream* os) { *os << "seed " << c.seed << ": " << c.why; }

class BearingTest : public testing::TestWithParam<BearingCase> {};

// The family weighs its loads against the bearing the analysis computes: a
// pile whose axial force passed it was refused at the first step. Its
// piles stay as they were drawn; only the loads shrink.
TEST_P(BearingTest, AsTheAnalysisComputesIt)
{
    const BearingCase& c = GetParam();
    const Project p = FamilyPier(c.seed);
    EXPECT_NEAR(UltimateBearing(p, c.i, c.j), c.tip + c.skin, 0.003 * (c.tip + c.skin)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, BearingTest,
    testing::Values(BearingCase{95, 5, 1, 1309.5, 1982.5, "cement milk in sand, N 45 at a 500 mm tip"},
                    BearingCase{397,
                                2,
                                2,
                                1469.6,
                                1043.8,
                                "the middle pile of three under half the deck, skin friction over twelve layers"}),
    [](const testing::TestParamInfo<BearingCase>& row) { return "seed" + std::to_string(row.param.seed); });
