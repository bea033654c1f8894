/*
 * Checks the chain from soil and load data to the values a member is solved with: equivalent end
 * loads, seismic loads, batter-corrected subgrade reaction, passive coefficient, cohesion and kh.
 * Expected numbers come from closed-form beam and earth-pressure formulas or from hand-worked
 * cases, mostly as parameter tables whose text names the failing case. Tests of member loads and
 * subgrade set loads and job factors on a ready-built beam and then call the engine function; the
 * others call the formula directly or read what the member's constructor derived.
 */
#include "common/field_domains.h"
#include "engine/member_loads.h"
#include "engine/records.h"
#include "engine/soil_formulas.h"
#include "engine/subgrade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace tornquil {
namespace member_loads_test {


// The file's own namespace keeps this helper apart from the function of the same name and
// signature in the member force tests, which would otherwise clash at link time.
CLineRecord Values(std::vector<double> v) { return CLineRecord{std::move(v)}; }

// A member together with all it refers to. The member sees later changes to job, so a test may set
// KhCurrent, SoilFactor or DirSign after construction, as long as it does so before the call that
// uses them.
struct Beam {
    JobValues job;
    CSectionData zai{Values({0, 1.0, 0.012, 0, 0, 0, 0, 2.0e8, 0, 235000, 0, 0}), job};
    CSoilLayer air{Values({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0};
    CFrameNode a, b;
    CFrameMember member;
    Beam(double x0, double y0, double x1, double y1, CFrameMember::Ends ends = {})
        : a(x0, y0, 3, 0),
          b(x1, y1, 3, 0),
          member(&a, &b, &zai, &air, ends, job)
    {
    }
};

// The factors are per unit q and L, so they can be checked by eye: yi + yj is 1 in each row. For
// pinned - fixed with q = 12 and L = 6 the ends take 27 and 45, together the full 72, and the
// fixed end a moment of -54.
struct BeamLoadCase {
    int relI, relJ;
    double yi, mi, yj, mj;  // consistent end loads per q, q L, q L^2
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const BeamLoadCase& c) { return os << c.why; }
class UniformLoad : public testing::TestWithParam<BeamLoadCase> {};

TEST_P(UniformLoad, GivesTheFixedEndLoadsOfTheSupports)
{
    const BeamLoadCase& c = GetParam();
    const double L = 6.0, q = 12.0;
    CFrameMember::Ends ends;
    ends.releaseI = c.relI;
    ends.releaseJ = c.relJ;
    Beam beam(0, 0, L, 0, ends);
    CFrameMember& m = beam.member;
    m.LoadI2 = m.LoadJ2 = q;  // local y: downward on a beam from left to right
    BuildMemberLoads(m);
    EXPECT_NEAR(m.EqLoadLocal[0], 0.0, 1e-12);
    EXPECT_NEAR(m.EqLoadLocal[1], c.yi * q * L, 1e-9) << c.why;
    EXPECT_NEAR(m.EqLoadLocal[2], c.mi * q * L * L, 1e-9) << c.why;
    EXPECT_NEAR(m.EqLoadLocal[4], c.yj * q * L, 1e-9) << c.why;
    EXPECT_NEAR(m.EqLoadLocal[5], c.mj * q * L * L, 1e-9) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Releases, UniformLoad,
                         testing::Values(BeamLoadCase{0, 0, 0.5, 1.0 / 12, 0.5, -1.0 / 12, "fixed - fixed"},
                                         BeamLoadCase{1, 0, 3.0 / 8, 0.0, 5.0 / 8, -1.0 / 8, "pinned - fixed"},
                                         BeamLoadCase{0, 1, 5.0 / 8, 1.0 / 8, 3.0 / 8, 0.0, "fixed - pinned"},
                                         BeamLoadCase{1, 1, 0.5, 0.0, 0.5, 0.0, "pinned - pinned"}));

TEST(MemberLoads, NoLoadsGiveNoEndLoads)
{
    Beam beam(0, 0, 3, -4);
    // A nonzero kh shows that the seismic part also vanishes when there is no load for it to act
    // on.
    beam.job.KhCurrent = 0.3;
    BuildMemberLoads(beam.member);
    for (double v : beam.member.EqLoad) EXPECT_EQ(v, 0.0);
}

struct InclinedCase {
    double deg, rigidI, rigidJ, arm;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const InclinedCase& c) { return os << c.why; }
class SeismicLoad : public testing::TestWithParam<InclinedCase> {};

// A vertical load q given in global axes on a member of any slope: the end
// loads add up to q L downward and kh q L along X.
TEST_P(SeismicLoad, EndLoadsCarryTheWholeLoad)
{
    const InclinedCase& c = GetParam();
    // The end loads must add up to 40 downward and 10 along X at every slope. L runs from node to
    // node, so the load on the rigid zones is included in both sums.
    const double L = 5.0, q = 8.0, kh = 0.25;
    const double r = c.deg * kPi / 180.0;
    CFrameMember::Ends ends;
    ends.rigidI = c.rigidI;
    ends.rigidJ = c.rigidJ;
    Beam beam(2.0, 1.0, 2.0 + L * std::cos(r), 1.0 + L * std::sin(r), ends);
    CFrameMember& m = beam.member;
    m.LoadI2 = m.LoadJ2 = q;  // (X, V) components
    m.LoadArm = c.arm;
    // BuildMemberLoads works on local components, so the global ones set above have to be turned
    // first.
    LoadsToLocal(m);
    beam.job.KhCurrent = kh;
    BuildMemberLoads(m);
    EXPECT_NEAR(m.EqLoad[0] + m.EqLoad[3], kh * q * L, 1e-9) << c.why;
    EXPECT_NEAR(m.EqLoad[1] + m.EqLoad[4], q * L, 1e-9) << c.why;
    // The moment per length is rounded to three decimals: 0.25 * 8 * 1.2 = 2.4 for the case with
    // an arm, and 0 for the others.
    EXPECT_DOUBLE_EQ(m.LoadMoment, std::round(kh * q * c.arm * 1000) / 1000) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Slopes, SeismicLoad,
                         testing::Values(InclinedCase{0, 0, 0, 0, "horizontal"}, InclinedCase{90, 0, 0, 0, "vertical"},
                                         InclinedCase{-30, 0.4, 0.6, 0, "inclined, rigid zones"},
                                         InclinedCase{0, 0.5, 0, 1.2, "load arm: distributed moment"}));

// The loads are set as local axial components, so LoadsToLocal is not called. With c = 0 nothing
// of the seismic load stays axial; s = -1 turns it all into transverse load, -0.6 at end i and
// -1.0 at end j.
TEST(SeismicLoad, OnAVerticalMemberIsTransverse)
{
    Beam beam(0, -10, 0, -6);  // upward: c = 0, s = -1
    CFrameMember& m = beam.member;
    m.LoadI1 = 3.0;
    m.LoadJ1 = 5.0;
    beam.job.KhCurrent = 0.2;
    BuildMemberLoads(m);
    EXPECT_DOUBLE_EQ(m.SeisLoadI1, 0.0);
    EXPECT_DOUBLE_EQ(m.SeisLoadI2, -0.2 * 3.0);
    EXPECT_DOUBLE_EQ(m.SeisLoadJ2, -0.2 * 5.0);
}

struct BatterCase {
    double d, f;
};
// gtest finds this by the type's namespace and prints the angle and factor, as these cases carry
// no text of their own.
void PrintTo(const BatterCase& c, std::ostream* os) { *os << "angle " << c.d << ", factor " << c.f; }
class Batter : public testing::TestWithParam<BatterCase> {};

TEST_P(Batter, FactorOfTheTable) { EXPECT_NEAR(BatterFactor(GetParam().d), GetParam().f, 1e-12) << GetParam().d; }

// The factor is linear between joints 10 degrees apart: -5 gives 1.17, halfway between 1.0 and
// 1.34. The rows at 29.9 and 30.1 on either side pin the limit: 30 itself still belongs to the
// table, and beyond it the factor is 1.
INSTANTIATE_TEST_SUITE_P(Joints, Batter,
                         testing::Values(BatterCase{-20, 1.73}, BatterCase{-10, 1.34}, BatterCase{0, 1.0},
                                         BatterCase{10, 0.74}, BatterCase{20, 0.50},
                                         BatterCase{29.9, 0.84 - 0.017 * 29.9}, BatterCase{-29.9, 0.71 + 0.051 * 29.9},
                                         BatterCase{30, 0.33}, BatterCase{-30, 2.24}, BatterCase{30.1, 1.0},
                                         BatterCase{-30.1, 1.0}, BatterCase{45, 1.0}, BatterCase{-5, 1.17}));

TEST(Subgrade, CorrectedForBatterAndDirection)
{
    CFrameMember::Ends ends;
    ends.angle = 10.0;
    Beam beam(0, -10, 0, -8, ends);
    CFrameMember& m = beam.member;
    // The three effects multiply: 20000 * 1.34 * 0.5 = 13400 for d = -10 and 20000 * 0.74 * 0.5 =
    // 7400 for d = +10. KhByDir holds both at once, while KhBase follows DirSign, so
    // CorrectSubgrade has to run again after the sign changes.
    beam.job.SoilFactor[0] = 0.5;
    m.KhSeismic = 20000.0;
    beam.job.DirSign = 1.0;  // d = -10
    CorrectSubgrade(m);
    EXPECT_NEAR(m.KhBase, 20000 * 1.34 * 0.5, 1e-9);
    EXPECT_EQ(m.KhCur, m.KhBase);
    EXPECT_NEAR(m.KhByDir[0], 20000 * 0.74 * 0.5, 1e-9);
    EXPECT_NEAR(m.KhByDir[1], 20000 * 1.34 * 0.5, 1e-9);
    beam.job.DirSign = -1.0;  // d = +10
    CorrectSubgrade(m);
    EXPECT_NEAR(m.KhBase, 20000 * 0.74 * 0.5, 1e-9);
}

// A pile at the table's ends, +30 and -30 degrees: the factors chapter 3's
// rule gives there (0.33 and 2.24), never the 1 beyond the table.
TEST(Subgrade, AtThirtyDegreesTheRulesEnds)
{
    for (const double angle : {30.0, -30.0}) {
        CFrameMember::Ends ends;
        ends.angle = angle;
        Beam beam(0, -10, 0, -8, ends);
        CFrameMember& m = beam.member;
        beam.job.SoilFactor[0] = 1.0;
        m.KhSeismic = 20000.0;
        beam.job.DirSign = 1.0;
        CorrectSubgrade(m);
        // At +30 the two directions give 6600 and 44800, at -30 the same pair swapped. A limit
        // that left out 30 itself would give 20000 for both.
        const double in = angle > 0 ? 0.33 : 2.24, out = angle > 0 ? 2.24 : 0.33;
        EXPECT_NEAR(m.KhByDir[0], 20000 * in, 1e-9) << angle;
        EXPECT_NEAR(m.KhByDir[1], 20000 * out, 1e-9) << angle;
        EXPECT_NEAR(m.KhBase, 20000 * out, 1e-9) << angle << ": d = -angle in direction 0";
    }
}

struct PassiveCase {
    double phi, delta, psi, kp;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const PassiveCase& c) { return os << c.why; }
class Passive : public testing::TestWithParam<PassiveCase> {};

TEST_P(Passive, CoulombCoefficient)
{
    const PassiveCase& c = GetParam();
    EXPECT_NEAR(PassiveCoefficient(c.phi, c.delta, c.psi), c.kp, 1e-9) << c.why;
}

// Rankine: tan^2(45 + phi/2); with wall friction -phi/6 on a vertical wall:
// cos^2 phi / (cos d (1 - sqrt(sin phi sin(phi - d) / cos d))^2).
double CoulombVertical(double phi, double d)
{
    const double f = phi * kPi / 180, w = d * kPi / 180;
    // A negative d raises the angle in the second sine: phi 30 and d -5 use sin 35 and give about
    // 3.5. With d = 0 the root is 1 - sin 30 = 0.5, and the result is Rankine's 0.75 / 0.25 = 3.
    const double root = 1 - std::sqrt(std::sin(f) * std::sin(f - w) / std::cos(w));
    return std::cos(f) * std::cos(f) / (std::cos(w) * root * root);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Passive,
    testing::Values(PassiveCase{30, 0, 0, 3.0, "Rankine, phi 30"}, PassiveCase{0, 0, 0, 1.0, "phi 0"},
                    PassiveCase{30, -5, 0, CoulombVertical(30, -5), "wall friction -phi/6"},
                    PassiveCase{20, 0, 0, std::pow(std::tan((45 + 10) * kPi / 180), 2), "Rankine, phi 20"}));

// The domains take a layer's φ, δ and its pile's batter ψ exactly where the
// coefficient has a finite, positive value: at the edges of φ (0 and 45°)
// and the steepest batters it has one.
struct PassiveDomainCase {
    double phi, delta, psi;
    bool taken;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const PassiveDomainCase& c) { return os << c.why; }
class PassiveDomain : public testing::TestWithParam<PassiveDomainCase> {};

TEST_P(PassiveDomain, TakenExactlyWhereTheCoefficientIsFinite)
{
    const PassiveDomainCase& c = GetParam();
    // The domain check and the coefficient are tested against the same flag, so a change to either
    // one alone shows up here. The root ratio has to be looked at separately because its term is
    // squared: a ratio above 1 can still give a finite, positive Kp.
    EXPECT_EQ(field_domains::PassiveHasValue(c.phi, c.delta, c.psi), c.taken) << c.why;
    const double kp = PassiveCoefficient(c.phi, c.delta, c.psi);
    // Past the domain Kp is NaN or infinite, or its wedge has none (1 - √r < 0).
    const bool sound = std::isfinite(kp) && kp > 0.0 && field_domains::PassiveRootRatio(c.phi, c.delta, c.psi) < 1.0;
    EXPECT_EQ(sound, c.taken) << c.why << ": Kp " << kp;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PassiveDomain,
    testing::Values(PassiveDomainCase{0, 0, -30, true, "φ 0 at the steepest batter: 1 / cos ψ"},
                    PassiveDomainCase{45, -7.5, 30, true, "φ 45, δ = -φ/6, batter +30"},
                    PassiveDomainCase{45, -7.5, -30, true, "φ 45, δ = -φ/6, batter -30"},
                    PassiveDomainCase{38, -12.6, -30, true, "δ = -φ/3 typed, batter -30"},
                    PassiveDomainCase{35, 40, 0, false, "δ above φ: a negative root"},
                    PassiveDomainCase{60, -10, -30, false, "φ 60, δ = -φ/6, batter -30: r above 1"},
                    PassiveDomainCase{90, -15, 0, false, "φ 90, δ = -φ/6: r = 1, no finite value"}));

TEST(Cohesion, AtMidDepthAndDerivedNValue)
{
    JobValues job;
    // Has to be set before the member is built, since the constructor already derives the values
    // checked below.
    job.CtoNDenom = 40.0;
    CSectionData zai(Values({0, 1.0, 0.012, 0, 0, 0, 0, 2.0e8, 0, 235000, 0, 0}), job);
    // N 0, c0 20, gradient 2 per m, base 1 m
    CSoilLayer clay(Values({0, 0, 0, 5, 20, 2, 1, 16, 0, 0}), 0);
    CFrameNode a(0, -12, 3, 0), b(0, -10, 3, 0);
    const CFrameMember m(&a, &b, &zai, &clay, CFrameMember::Ends{}, job);
    // Mid-depth is 11 m, and the base adds 1 m, so the cohesion is 12 * 2 + 20 = 44 and Qu twice
    // that, 88. The layer's own N is 0, so the member's 3.52 can only come from the cohesion.
    EXPECT_DOUBLE_EQ(m.CohesionMid, (11 + 1) * 2 + 20.0);
    EXPECT_DOUBLE_EQ(m.Qu, 88.0);
    EXPECT_DOUBLE_EQ(m.NValue, 3.52);
}

// layerN and memberN are separate because the methods differ in which one they read: the chart row
// with 5 and 99 gives 20000 from the layer's 5, while the 1500 N rows have 0 in the layer and use
// the member's 10.
struct KhCase {
    int method;
    double layerN, layerE0, givenKh, memberN, D, beta;
    double expected;  // returned value, 2 Kh
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const KhCase& c) { return os << c.why; }
class ComputeKh : public testing::TestWithParam<KhCase> {};

TEST_P(ComputeKh, ReturnsTwiceTheLayerCoefficient)
{
    const KhCase& c = GetParam();
    CSoilLayer d(Values({c.layerN, c.layerE0, c.givenKh, double(c.method), 0, 0, 0, 18, 30, 0}), 0);
    // The qualification is needed: inside this namespace the plain name means the test fixture,
    // which hides the engine function.
    const double twice = tornquil::ComputeKh(d, c.D, c.memberN, c.beta);
    // The tolerance is relative, with a small absolute part for the row that expects exactly 0.
    EXPECT_NEAR(twice, c.expected, 1e-9 * std::fabs(c.expected) + 1e-12) << c.why;
    if (c.method >= 0 && c.method <= 5) {
        EXPECT_DOUBLE_EQ(d.Kh * 2, twice) << c.why;
    }
}

// About 0.803, so both E0 rows expect roughly 45000: 2800 * 10 and 4 * 7000 are the same 28000. B
// = 2 goes with the D and beta of those rows, so changing either there means working this out
// again.
const double kBridge = 1 / 0.3 * std::pow(2.0 / 0.3, -0.75);  // (1/0.3)(B/0.3)^-3/4, B = 2

INSTANTIATE_TEST_SUITE_P(Methods, ComputeKh,
                         testing::Values(KhCase{0, 5, 0, 0, 5, 1, 0.25, 2.0, "given 0 on soil: +1"},
                                         KhCase{0, 5, 0, 7000, 5, 1, 0.25, 14000.0, "given"},
                                         KhCase{1, 0, 0, 0, 10, 1, 0.25, 30000.0, "1500 N"},
                                         KhCase{5, 0, 0, 0, 10, 1, 0.25, 30000.0, "clay: 1500 N"},
                                         KhCase{2, 5, 0, 0, 99, 1, 0.25, 20000.0, "chart, the layer's own N"},
                                         KhCase{2, 50, 0, 0, 1, 1, 0.25, 200000.0, "chart at N 50"},
                                         KhCase{2, 0, 5600, 0, 2, 1, 0.25, 0.0, "chart, layer N 0"},
                                         KhCase{3, 0, 0, 0, 10, 1, 0.25, 2 * 28000 * kBridge, "E0 = 2800 N, B = 2"},
                                         KhCase{
                                             4, 0, 7000, 0, 10, 1, 0.25, 2 * 4 * 7000 * kBridge, "given E0, alpha 4"},
                                         KhCase{7, 5, 0, 3000, 10, 1, 0.25, 6000.0, "unknown method: unchanged"}));

// The layer starts with E0 = 0 and N = 0, so the 28000 must come from the member's N passed in,
// 2800 * 10, and be written back to the layer as a side effect of the call.
TEST(ComputeKh, RoadBridgeFormulaStoresE0)
{
    CSoilLayer d(Values({0, 0, 0, 3, 0, 0, 0, 18, 30, 0}), 0);
    tornquil::ComputeKh(d, 1.0, 10, 0.25);
    EXPECT_DOUBLE_EQ(d.E0, 28000.0);
}

}  // namespace member_loads_test
}  // namespace tornquil
