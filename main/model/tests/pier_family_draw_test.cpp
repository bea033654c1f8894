// What the family of piers draws, before anything runs: battered piles lean
// across the face line or along it, those of a row (a column, leaning along
// it) stand clear of each other, the single ones of a frame in their plane
// lean against each other, a regional seismic method makes a design kh, and
// the piles' bearing is the analysis's; every setting of the screens holds only what its screen
// offers, and the family reaches each value it offers; the spacing editor
// takes every pile row's spacing.
#include "common/field_relations.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/pier_family.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/screens/core/pile_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x, y;  // m, x the plan position in the batter's plane (across the face line, or along it), y the level
};

/// Pile (i, j) from its head to its tip in the plane of its batter, as the
/// screens' values place it.
struct Axis {
    Point head, tip;
    Point At(double s) const { return {head.x + s * (tip.x - head.x), head.y + s * (tip.y - head.y)}; }
};
Axis AxisOfPile(const Project& p, int i, int j)
{
    const PileAxis a = AxisOf(p, i, j);
    const double x =
        p.KuiTiltDir == 1 ? p.KuiSpanPara[static_cast<std::size_t>(i)] : p.KuiSpanPerp[static_cast<std::size_t>(j)];
    const double lean = std::tan(kPi * p.KuiTable[i][j].KuiDim.TiltAngle / 180.0);  // + leans the tip to +x
    return {{x, a.head}, {x + (a.head - a.tip) * lean, a.tip}};
}

/// The lines of piles that lean as one: the pile columns (x), or the pile
/// rows (y) of a pier battered along the face line.
struct Lines {
    bool rows;
    int count, across;              // lines, and piles on each
    const std::vector<double>* at;  // their positions
    /// Pile (i, j) of line `line` at place k across it.
    std::pair<int, int> Pile(int line, int k) const { return rows ? std::make_pair(line, k) : std::make_pair(k, line); }
    /// Whether line `line` shares its position with another line (a pair).
    bool Paired(int line) const
    {
        const auto u = static_cast<std::size_t>(line);
        return (line > 1 && (*at)[u] == (*at)[u - 1]) || (line < count && (*at)[u] == (*at)[u + 1]);
    }
};
Lines LinesOf(const Project& p)
{
    const bool rows = p.KuiTiltDir == 1;
    return {rows,
            rows ? p.KuiCountPara() : p.KuiCountPerp(),
            rows ? p.KuiCountPerp() : p.KuiCountPara(),
            rows ? &p.KuiSpanPara : &p.KuiSpanPerp};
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

/// Sum of the sines of the batters of the single piles of a frame in their
/// plane (a pair's two piles lean apart and are left out).
double LeanOfSinglePiles(const Project& p)
{
    const Lines lines = LinesOf(p);
    double lean = 0;
    for (int line = 1; line <= lines.count; ++line) {
        if (lines.Paired(line)) continue;
        const auto [i, j] = lines.Pile(line, 1);
        lean += std::sin(kPi * p.KuiTable[i][j].KuiDim.TiltAngle / 180.0);
    }
    return lean;
}

}  // namespace

/// The piles of pier `seed` that run into another pile leaning in the same
/// plane (of their row, or of their column where they lean along the face
/// line; closer than their radii), one message each; the two piles of a pair
/// share their head and are not compared.
std::vector<std::string> PilesMeeting(uint32_t seed)
{
    std::vector<std::string> meeting;
    FamilyTraits traits;
    const Project p = FamilyPier(seed, &traits);
    if (traits.steepestBatter == 0) return meeting;
    const Lines lines = LinesOf(p);
    for (int k = 1; k <= lines.across; ++k)
        for (int a = 1; a <= lines.count; ++a)
            for (int b = a + 1; b <= lines.count; ++b) {
                if ((*lines.at)[static_cast<std::size_t>(a)] == (*lines.at)[static_cast<std::size_t>(b)]) continue;
                const std::pair<int, int> one = lines.Pile(a, k), other = lines.Pile(b, k);
                const KuiDimRecord& first = p.KuiTable[one.first][one.second].KuiDim;
                const KuiDimRecord& second = p.KuiTable[other.first][other.second].KuiDim;
                const double radii = (first.Diameter + second.Diameter) / 2000;
                if (Gap(AxisOfPile(p, one.first, one.second), AxisOfPile(p, other.first, other.second)) >= radii - 1e-6)
                    continue;
                meeting.push_back("seed " + std::to_string(seed) + (lines.rows ? ", column " : ", row ") +
                                  std::to_string(k) + ": piles " + std::to_string(a) + " (" +
                                  std::to_string(first.TiltAngle) + " deg) and " + std::to_string(b) + " (" +
                                  std::to_string(second.TiltAngle) + " deg) meet");
            }
    return meeting;
}

// No battered pile runs into another pile of its row (of its column, leaning
// along the face line): leaning over to its neighbour, it stops short of it,
// a pair's pile too.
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
    const Lines lines = LinesOf(p);
    for (int line = 1; line < lines.count; ++line) {
        if ((*lines.at)[static_cast<std::size_t>(line)] != (*lines.at)[static_cast<std::size_t>(line) + 1]) continue;
        const auto [i, j] = lines.Pile(line, 1);
        const auto [partnerI, partnerJ] = lines.Pile(line + 1, 1);
        EXPECT_TRUE(p.KuiTable[i][j].KuiDim.TiltAngle != 0 || p.KuiTable[partnerI][partnerJ].KuiDim.TiltAngle != 0)
            << "the pair of lines " << line << " and " << line + 1 << " stands plumb (" << c.why << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, PairsClearTest,
    testing::Values(NamedSeed{200, "pairs at 1 degree beside plumb piles 2.2 m off, sections up to 1.6 m"},
                    NamedSeed{452, "twenty columns 2.0 m apart: pairs at 1 degree leaning towards each other"},
                    NamedSeed{755, "a pair at 1 degree between two plumb piles, reaching both"}),
    [](const testing::TestParamInfo<NamedSeed>& row) { return "seed" + std::to_string(row.param.seed); });

// The single battered piles of a frame in their plane lean against each
// other: the sines of their batters sum to a tenth of the piles or less, so
// that the deck's weight alone does not push the frame sideways.
// Every pier of the family keeps the places and orders between its fields:
// a family pier that broke one would show the relation, or the family, wrong.
TEST(PierFamilyDraw, EveryPierKeepsThePlacesAndOrders)
{
    LoadInstalledCatalogues();  // the girder sections the writer copies
    // A third of the seeds keeps the suite quick; the child programs' reader
    // weighs every pier the family sweep runs.
    const uint32_t last = std::min<uint32_t>(LastSeed(), kSeeds / 3);
    for (uint32_t seed = 1; seed <= last; ++seed) {
        Project p = FamilyPier(seed);
        for (const std::string& refusal : field_relations::RelationRefusals(Build_ProjectFileValues(p, 0.0F)))
            ADD_FAILURE() << "seed " << seed << ": " << refusal;
    }
}

TEST(PierFamilyDraw, SingleBatteredPilesLeanAgainstEachOther)
{
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
        const Project p = FamilyPier(seed);
        if (Code(p.CalDirection) != p.KuiTiltDir) continue;  // the frame sees the batters from the side
        EXPECT_LE(std::fabs(LeanOfSinglePiles(p)), 0.1 * LinesOf(p).count + 1e-9) << "seed " << seed;
    }
}

// Battered piers lean across the face line or along it, about as often;
// their examined frames see the batters in their plane or from the side.
TEST(PierFamilyDraw, BattersLeanBothWays)
{
    int battered = 0, along = 0, inPlane = 0, sideOn = 0;
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
        FamilyTraits traits;
        const Project p = FamilyPier(seed, &traits);
        if (traits.steepestBatter == 0) continue;
        ++battered;
        along += p.KuiTiltDir == 1 ? 1 : 0;
        inPlane += traits.frameBatteredInPlane ? 1 : 0;
        sideOn += traits.frameBatteredSideOn ? 1 : 0;
    }
    EXPECT_GT(along, 0.35 * battered) << along << " of " << battered << " battered piers lean along the face line";
    EXPECT_LT(along, 0.65 * battered) << along << " of " << battered << " battered piers lean along the face line";
    EXPECT_GT(inPlane, 0.2 * battered) << "frames with battered piles in their plane";
    EXPECT_GT(sideOn, 0.1 * battered) << "frames that see their battered piles from the side";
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
    ASSERT_EQ(p.CalDirection, StudyDirection::Perp) << c.why;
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

// Seed 427 draws a two-pile frame whose piles must stand clear: a 22-degree
// pile across its plumb neighbour 12.8 m below the heads would let the deck's
// weight turn the frame about the crossing of their axes, and it would
// collapse under its own weight.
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
    double tip, skin;  // kN, as the analysis gives them for the pier as the family draws it (kui_siji.csv)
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
    testing::Values(BearingCase{95, 5, 1, 2095.2, 2035.5, "driven, alpha 0.8, N 45 at a 500 mm tip"},
                    BearingCase{397,
                                2,
                                2,
                                839.8,
                                1043.8,
                                "inner-excavated, concrete in sand under a 600 mm tip: the middle pile of three, "
                                "skin friction over twelve layers"}),
    [](const testing::TestParamInfo<BearingCase>& row) { return "seed" + std::to_string(row.param.seed); });

namespace {

/// One setting of a screen: the codes a pier holds for it, and the codes the
/// screen offers.
struct SettingCase {
    const char* name;
    std::function<std::vector<int>(const Project&)> codes;
    std::vector<int> offered;
    const char* why;
};

/// A code of every crane of the examined load case, by `of(loads, k)`.
template <class Of>
std::vector<int> EachCrane(const Project& p, Of of)
{
    const auto c = static_cast<std::size_t>(p.CalDirection == StudyDirection::Perp ? p.GaibuCaseNo : p.GaibuCaseNo + 6);
    const ConcLoad& loads = p.Gaibu.Loads[c];
    std::vector<int> codes;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(p.Gaibu.LoadCount[c]); ++k)
        if (loads.CraneFlag[k] == 1) codes.push_back(of(loads, k));
    return codes;
}

/// A code of every pile, layer or range of `p`.
template <class Of>
std::vector<int> EachPile(const Project& p, Of of)
{
    std::vector<int> codes;
    for (std::size_t i = 1; i < p.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < p.KuiTable[i].size(); ++j) of(p.KuiTable[i][j], codes);
    return codes;
}

const std::vector<SettingCase> kSettings = {
    {"tip support", [](const Project& p) { return std::vector<int>{p.KuiTipCond}; }, {0, 1, 2}, "ピン, 自由, 固定"},
    {"head position",
     [](const Project& p) { return std::vector<int>{p.KuiLengthMode}; },
     {0, 1},
     "上部工厚の1/2, 上部工下端"},
    {"rigid zone", [](const Project& p) { return std::vector<int>{p.RigidZone}; }, {0, 1}, "考慮しない, 考慮する"},
    {"pile weight", [](const Project& p) { return std::vector<int>{p.KuiSelfWeight}; }, {0, 1}, "考慮しない, 考慮する"},
    {"nonlinear model",
     [](const Project& p) {
         return EachPile(p, [](const KuiRecord& k, std::vector<int>& c) { c.push_back(k.KuiDim.NLModel); });
     },
     {0, 1, 2, 3},
     "bilinear, trilinear, Chen, typed points"},
    {"yield stress typed",
     [](const Project& p) {
         return EachPile(p, [](const KuiRecord& k, std::vector<int>& c) { c.push_back(k.KuiDim.YieldStress > 0); });
     },
     {0, 1},
     "by the steel grade, or typed"},
    {"catalogue section",
     [](const Project& p) {
         return EachPile(p, [](const KuiRecord& k, std::vector<int>& c) { c.push_back(k.KuiDim.CatalogFlag); });
     },
     {0, 1},
     "カタログ値を用いる off and on"},
    {"weight after corrosion",
     [](const Project& p) {
         return std::vector<int>{p.KuiWeightMode[0], p.KuiWeightMode[1]};
     },
     {0, 1},
     "腐食前, 腐食後, pushing and pulling"},
    {"driving method",
     [](const Project& p) { return std::vector<int>{p.DrivingMethod}; },
     {0, 1},
     "driven, inner excavation (the embedded pile is never offered)"},
    {"tip treatment",
     [](const Project& p) { return p.DrivingMethod == 1 ? std::vector<int>{p.NakaboriMethod} : std::vector<int>{}; },
     {0, 1, 2, 3, 4, 5},
     "the six treatments of inner excavation"},
    {"skin friction rule",
     [](const Project& p) { return p.DrivingMethod == 1 ? std::vector<int>{p.NakaboriCode} : std::vector<int>{}; },
     {0, 1},
     "N <= 50 and 0.5c, 2N and 0.8c"},
    {"cap beams",
     [](const Project& p) { return p.PierType == PierKind::Pc ? std::vector<int>{p.BeamDir} : std::vector<int>{}; },
     {0, 1},
     "across and along the face line"},
    {"horizontal part's section",
     [](const Project& p) {
         return p.PierType == PierKind::Pc ? std::vector<int>{p.Jobuko.BeamSectMode} : std::vector<int>{};
     },
     {0, 1, 2},
     "the three ways the deck screen offers"},
    {"girder joint",
     [](const Project& p) {
         return p.PierType == PierKind::Pc ? std::vector<int>{p.Jobuko.HoroJoint} : std::vector<int>{};
     },
     {0, 1},
     "剛結, ピン"},
    {"deck slope",
     [](const Project& p) {
         return p.PierType == PierKind::Rc ? std::vector<int>{static_cast<int>(p.Jobuko.Apron * 10)}
                                           : std::vector<int>{};
     },
     {0, 10, 20, 30},
     "whole percent as the box \"#0\" stores it (tenths of a percent)"},
    {"Kh method",
     [](const Project& p) {
         return EachPile(p, [](const KuiRecord& k, std::vector<int>& c) {
             const KuiDosoRecord& s = k.KuiDoso;
             for (std::size_t q = 1; q <= static_cast<std::size_t>(s.DosoCount); ++q)
                 // Method 6 (qu -> N -> Kh) only as an old-format import carries it: clay by its cohesion.
                 c.push_back(s.KhMethod[q] == 6 && !(s.NValue[q] == 0 && s.Cohesion[q] > 0) ? 0 : s.KhMethod[q]);
         });
     },
     {1, 2, 3, 4, 5, 6},
     "the soil screen's list, and 6 of clay by cohesion as imported"},
    {"wall friction rule",
     [](const Project& p) { return std::vector<int>{p.DosoFactors.WallFrictionRule}; },
     {0, 1},
     "typed delta, delta = -phi/6"},
    {"passive formula",
     [](const Project& p) { return std::vector<int>{p.DosoFactors.PassiveFormula}; },
     {0, 1},
     "式1, 式2"},
    {"examined load case",
     [](const Project& p) { return std::vector<int>{p.GaibuCaseNo}; },
     {1, 3},
     "the seismic cases the load screen lists"},
    {"crane state",
     [](const Project& p) {
         return EachCrane(p,
                          [](const ConcLoad& loads, std::size_t k) { return static_cast<int>(loads.CraneState[k]); });
     },
     {0, 1},
     "休止時, 作業時"},
    {"crane moment",
     [](const Project& p) {
         return EachCrane(p, [](const ConcLoad& loads, std::size_t k) { return static_cast<int>(loads.M[k] != 0); });
     },
     {0, 1},
     "a crane without and with a typed M"},
    {"moment at a height",
     [](const Project& p) {
         return std::vector<int>{p.Gaibu.MomentFlag[static_cast<std::size_t>(
             p.CalDirection == StudyDirection::Perp ? p.GaibuCaseNo : p.GaibuCaseNo + 6)]};
     },
     {0, 1},
     "the load screen's check box"},
    {"deck joint",
     [](const Project& p) { return std::vector<int>{p.SlabJoint[0]}; },
     {0, 1, 2, 3, 4},
     "上部工の結合条件: 固定, ピン, 水平ローラー, 剛結, 鉛直ローラー"},
    {"slab joint",
     [](const Project& p) {
         return p.SlabWidth > 0 && p.SlabMode == 0 ? std::vector<int>{p.SlabJoint[1]} : std::vector<int>{};
     },
     {0, 1, 2, 3, 4},
     "連接版の結合条件, typed while the slab is a member"},
    {"pile-head cut",
     [](const Project& p) { return std::vector<int>{p.KuiHeadCut}; },
     {0, 1},
     "カットしない, カットする"},
    {"buckling length",
     [](const Project& p) { return std::vector<int>{p.BucklingMethod}; },
     {0, 1},
     "突出長のみ, 突出長 + 1/β"},
    {"curb pattern",
     [](const Project& p) {
         return p.PierType == PierKind::Pc ? std::vector<int>{p.Jobuko.Curb[0].Pattern, p.Jobuko.Curb[1].Pattern}
                                           : std::vector<int>{};
     },
     {0, 1},
     "パターンA, パターンB, sea side and land side"},
    {"corrosion ranges",
     [](const Project& p) {
         std::vector<int> codes;
         for (std::size_t j = 1; j < p.KuiTable[0].size(); ++j) codes.push_back(p.KuiTable[0][j].KuiFsk.FskCount);
         return codes;
     },
     {2, 3, 4, 5, 6, 7, 8},
     "the splash range and the ground's, up to the screen's eight"},
    {"corrosion range's upper limit",
     [](const Project& p) {
         std::vector<int> codes;
         for (std::size_t j = 1; j < p.KuiTable[0].size(); ++j) {
             const KuiFskRecord& f = p.KuiTable[0][j].KuiFsk;
             for (std::size_t k = 1; k <= static_cast<std::size_t>(f.FskCount); ++k) codes.push_back(f.FskLimitMode[k]);
         }
         return codes;
     },
     {0, 1},
     "直接入力, 仮想地表面 (the screen's list)"},
};

/// What the family's piers over the seeds hold of each setting: the codes
/// seen, and where a code lies outside the screen's offer.
struct SettingsSeen {
    std::vector<std::vector<int>> seen;  // per setting
    std::vector<std::string> outside;
};
const SettingsSeen& Seen()
{
    static const SettingsSeen seen = [] {
        SettingsSeen s;
        s.seen.resize(kSettings.size());
        for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
            const Project p = FamilyPier(seed);
            for (std::size_t r = 0; r < kSettings.size(); ++r)
                for (int code : kSettings[r].codes(p)) {
                    const std::vector<int>& offered = kSettings[r].offered;
                    if (std::find(offered.begin(), offered.end(), code) == offered.end())
                        s.outside.push_back(std::string(kSettings[r].name) + ": seed " + std::to_string(seed) +
                                            " holds " + std::to_string(code));
                    std::vector<int>& got = s.seen[r];
                    if (std::find(got.begin(), got.end(), code) == got.end()) got.push_back(code);
                }
        }
        return s;
    }();
    return seen;
}

class SettingsTest : public testing::TestWithParam<std::size_t> {};

// Each setting holds only what its screen offers, and over the seeds the
// family reaches every value the screen offers.
TEST_P(SettingsTest, ReachEveryValueTheScreenOffers)
{
    const SettingCase& c = kSettings[GetParam()];
    for (const std::string& outside : Seen().outside)
        if (outside.rfind(std::string(c.name) + ":", 0) == 0) ADD_FAILURE() << outside << " (" << c.why << ")";
    const std::vector<int>& got = Seen().seen[GetParam()];
    for (int code : c.offered)
        EXPECT_NE(std::find(got.begin(), got.end(), code), got.end())
            << c.name << ": no pier of seeds 1.." << LastSeed() << " holds " << code << " (" << c.why << ")";
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsTest, testing::Range<std::size_t>(0, kSettings.size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             std::string name = kSettings[row.param].name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace

// The typed values are what the boxes store: N2 to a tenth, typed M-phi
// points rising, a typed delta between -phi/3 and 0, Kh and E0 typed where
// the method reads them, corrosion levels falling from the deck's underside.
TEST(PierFamilyDraw, TypedValuesAsTheBoxesStoreThem)
{
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
        const Project p = FamilyPier(seed);
        const std::string at = "seed " + std::to_string(seed);
        for (std::size_t i = 1; i < p.KuiTable.size(); ++i)
            for (std::size_t j = 1; j < p.KuiTable[i].size(); ++j) {
                const KuiRecord& k = p.KuiTable[i][j];
                const double n2 = k.KuiDriving.MeanN4D;
                EXPECT_EQ(n2, std::round(n2 * 10) / 10) << at << ": N2 " << n2;
                if (k.KuiDim.NLModel == 3) {
                    const auto& m = k.KuiDim.Moment;
                    const auto& phi = k.KuiDim.Curvature;
                    EXPECT_TRUE(0 < m[0] && m[0] < m[1] && m[1] < m[2])
                        << at << ": M " << m[0] << " " << m[1] << " " << m[2];
                    EXPECT_TRUE(0 < phi[0] && phi[0] < phi[1] && phi[1] < phi[2])
                        << at << ": phi " << phi[0] << " " << phi[1] << " " << phi[2];
                }
                const KuiDosoRecord& s = k.KuiDoso;
                for (std::size_t q = 1; q <= static_cast<std::size_t>(s.DosoCount); ++q) {
                    if (p.DosoFactors.WallFrictionRule != 0)
                        EXPECT_EQ(s.WallFriction[q], 0) << at << ": delta follows phi";
                    else
                        EXPECT_TRUE(s.WallFriction[q] <= 0 && s.WallFriction[q] >= -s.Phi[q] / 3)
                            << at << ": delta " << s.WallFriction[q] << " of phi " << s.Phi[q];
                    EXPECT_EQ(s.Kh[q] > 0, s.KhMethod[q] == 1) << at << ": Kh typed with method " << s.KhMethod[q];
                    EXPECT_EQ(s.E0[q] > 0, s.KhMethod[q] == 5) << at << ": E0 typed with method " << s.KhMethod[q];
                }
            }
        const JobukoBlock& J = p.Jobuko;
        for (double weight : {J.UnitWeights[0],
                              J.UnitWeights[1],
                              J.UnitWeights[2],
                              J.UnitWeights[3],
                              J.UnitWeights[4],
                              J.ApSlab[1],
                              J.ApSlab[3],
                              p.Gaibu.SeaUnitWeight}) {
            EXPECT_EQ(weight, std::round(weight * 10) / 10) << at << ": unit weight " << weight;
            EXPECT_TRUE(weight >= 10 && weight <= 25) << at << ": unit weight " << weight << " kN/m3";
        }
        for (double thickness : {J.PaveThick, J.CurbPaveThick, J.ApSlab[2], J.Curb[0].Width, J.Curb[1].Width})
            EXPECT_TRUE(thickness >= 0 && thickness == std::round(thickness * 1000) / 1000)
                << at << ": pavement or curb " << thickness << " m";
        if (p.PierType == PierKind::Rc) {
            EXPECT_NEAR(J.SlabThick + J.PaveThick, p.DeckTopLevel - p.DeckBottomLevel, 1e-9)
                << at << ": slab and pavement fill the deck's depth";
        }
        for (std::size_t j = 1; j < p.KuiTable[0].size(); ++j) {
            const KuiFskRecord& f = p.KuiTable[0][j].KuiFsk;
            double above = p.DeckBottomLevel;
            for (std::size_t k = 1; k <= static_cast<std::size_t>(f.FskCount); ++k) {
                EXPECT_GT(f.FskRate[k], 0) << at << ", column " << j << ", range " << k;
                if (f.FskLimitMode[k] != 0) continue;
                EXPECT_LE(f.FskUpper[k], above) << at << ", column " << j << ", range " << k << " above the one before";
                above = f.FskUpper[k];
            }
        }
    }
}

// Each pile row's spacing, typed into the spacing editor in the order of the
// rows (those not yet typed standing at the deck's far edge), is taken and
// lays the rows out where the family put them: rows along the face line
// never share one place, and a pair of columns shares one as the editor
// lets it.
TEST(PierFamilyDraw, SpacingEditorTakesEveryRow)
{
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
        const Project p = FamilyPier(seed);
        std::array<int16_t, 2> marks{};  // KuiDoubleRow of a new pier
        for (int i = 0; i < 2; ++i) {
            const std::vector<double>& at = i == 0 ? p.KuiSpanPara : p.KuiSpanPerp;
            const int n = p.KuiCount[static_cast<std::size_t>(i)];
            const auto rows = KuiRowGridTexts(at, n);
            std::vector<double> typed(static_cast<std::size_t>(n) + 2, at[static_cast<std::size_t>(n) + 1]);
            typed[0] = at[0];
            for (int r = 1; r <= n; ++r) {
                const std::string& spacing = rows[static_cast<std::size_t>(r) - 1][1];
                const SpacingCheck check = Check_KuiSpacing(i, typed, n, r, spacing, true, marks);
                EXPECT_EQ(check.verdict, SpacingCheck::Verdict::Accepted)
                    << "seed " << seed << (i == 0 ? ", along the face line" : ", across it") << ", row " << r
                    << ": spacing " << spacing << " refused: " << check.message;
                if (check.verdict != SpacingCheck::Verdict::Accepted) break;
                Store_KuiSpacing(typed, n, r, check.value);
                EXPECT_NEAR(typed[static_cast<std::size_t>(r)], at[static_cast<std::size_t>(r)], 1e-9)
                    << "seed " << seed << ", row " << r;
            }
        }
    }
}

// A pier kept as a refusal leaves its deck's end free and its slab on a
// roller on land, as the family drew them before it drew the joints: a
// support there would carry the deck its piles cannot.
TEST(PierFamilyDraw, RefusalsLeaveTheDeckEndFree)
{
    int refusals = 0;
    for (uint32_t seed = 1; seed <= LastSeed(); ++seed) {
        FamilyTraits traits;
        const Project p = FamilyPier(seed, &traits);
        if (!traits.eatenWall && !traits.shortTips && !traits.overload) continue;
        ++refusals;
        EXPECT_EQ(p.SlabJoint[0], 3) << "seed " << seed << ": the deck's end held";
        if (p.SlabWidth > 0 && p.SlabMode == 0) {
            EXPECT_EQ(p.SlabJoint[1], 2) << "seed " << seed << ": the slab's land end";
        }
    }
    EXPECT_GT(refusals, 0);
}
