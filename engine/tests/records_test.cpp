/*
 * Builds section, soil, node and member records directly from lists of numbers, without a model
 * file, and compares their derived values with formulas written out in the tests. The records do
 * their work in their constructors, so each test constructs one and then only reads its fields. A
 * member is built last, because it takes pointers to its two nodes, section and soil row. Row
 * values are recognised by position, so the column order in the helpers has to follow the records.
 */
#include "engine/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace tornquil {
namespace records_test {


CLineRecord Values(std::vector<double> v) { return CLineRecord{std::move(v)}; }

// Zai values: kind, D, t, A, I, Z, gamma, E, c, sy, model, family
CLineRecord ZaiValues(int kind, double D, double t, double A, double I, double c)
{
    // Z is passed as 0, so a section modulus found in a result was computed and not copied. The
    // cast is required because braces do not allow an int variable to narrow to double.
    return Values({double(kind), D, t, A, I, 0, 0, 2.0e8, c, 235000, 0, 0});
}

TEST(SectionRow, CorrodedPipeLosesItsOuterSurface)
{
    JobValues job;
    const CSectionData z(ZaiValues(0, 1.0, 0.012, 0, 0, 0.002), job);
    // Corrosion thins the pipe from outside only: the outer diameter is 1.0 - 2 * 0.002 = 0.996,
    // while the inner one stays 1.0 - 2 * 0.012 = 0.976.
    const double A = kPi * (0.996 * 0.996 - 0.976 * 0.976) / 4.0;
    const double I = kPi * (std::pow(0.996, 4) - std::pow(0.976, 4)) / 64.0;
    EXPECT_NEAR(z.Area, A, 1e-15);
    EXPECT_NEAR(z.Inertia, I, 1e-15);
    EXPECT_NEAR(z.Z, I / 0.498, 1e-15);
    EXPECT_NEAR(z.Zp, 4.0 / 3.0 * (std::pow(0.498, 3) - std::pow(0.488, 3)), 1e-15);
    EXPECT_NEAR(z.Ny, A * 235000, 1e-9);
    EXPECT_NEAR(z.My, I / 0.498 * 235000, 1e-9);
    EXPECT_NEAR(z.Mp, z.Zp * 235000, 1e-9);
    // The yield curvature uses the radius before corrosion, 0.5, although My above uses 0.498. The
    // result is 0.00235.
    EXPECT_NEAR(z.PhiY, 235000 / 2.0e8 / 0.5, 1e-15);
}

TEST(SectionRow, DeckSectionWithoutDiameterKeepsItsValuesAndStaysFinite)
{
    JobValues job;
    const CSectionData deck(ZaiValues(2, 0.0, 0.0, 0.5, 0.04, 0.0), job);
    EXPECT_EQ(deck.Area, 0.5);
    EXPECT_EQ(deck.Inertia, 0.04);
    // Dividing by a radius of 0 would give infinity or NaN, and either would fail this exact
    // comparison with 0.
    for (double v : {deck.Z, deck.Zp, deck.Ny, deck.My, deck.Mp, deck.PhiY}) EXPECT_EQ(v, 0.0);
}

TEST(SectionRow, CatalogueValuesKeptOnlyWithoutCorrosion)
{
    JobValues job;
    const CSectionData kept(ZaiValues(2, 1.0, 0.012, 0.0371, 0.00452, 0.0), job);
    EXPECT_EQ(kept.Area, 0.0371);
    EXPECT_EQ(kept.Inertia, 0.00452);
    EXPECT_NEAR(kept.Z, 0.00452 / 0.5, 1e-15);
    EXPECT_NEAR(kept.Zp, 4.0 / 3.0 * (0.125 - std::pow(0.488, 3)), 1e-15);
    EXPECT_GT(kept.Mp, 0.0);

    // With corrosion the catalogue values no longer describe the pipe, so the area is computed
    // from the reduced diameter: about 0.0310 instead of the given 0.0371.
    const CSectionData corroded(ZaiValues(2, 1.0, 0.012, 0.0371, 0.00452, 0.002), job);
    EXPECT_NEAR(corroded.Area, kPi * (0.996 * 0.996 - 0.976 * 0.976) / 4.0, 1e-15);
}

TEST(SectionRow, RectangleAreaToSixDecimalsAndNoYieldValues)
{
    JobValues job;
    const CSectionData z(ZaiValues(1, 0.3333333, 1.0, 0, 0, 0), job);
    // Only the area is rounded; the inertia below uses the full 0.3333333. The yield values stay 0
    // although the row has a yield stress.
    EXPECT_DOUBLE_EQ(z.Area, 0.333333);
    EXPECT_DOUBLE_EQ(z.Inertia, 1.0 * 0.3333333 / 12.0);
    EXPECT_EQ(z.Ny, 0.0);
    EXPECT_EQ(z.My, 0.0);
    EXPECT_EQ(z.Mp, 0.0);
    EXPECT_EQ(z.PhiY, 0.0);
}

// An expected Kh of 1.0 marks a layer as soil whose Kh is still to be found, and -1.0 marks it as
// no soil.
struct SoilRowCase {
    double N, c, Kh, phi;
    int wallRule;
    double expectKh, expectDelta;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const SoilRowCase& c) { return os << c.why; }
class SoilRow : public testing::TestWithParam<SoilRowCase> {};

TEST_P(SoilRow, MarksSoilAndSetsWallFriction)
{
    const SoilRowCase& c = GetParam();
    // N, E0, Kh, method, c, grad, base, gamma, phi, delta
    const CSoilLayer d(Values({c.N, 0, c.Kh, 0, c.c, 0, 0, 18, c.phi, 10}), c.wallRule);
    EXPECT_EQ(d.Kh, c.expectKh);
    EXPECT_DOUBLE_EQ(d.WallFriction, c.expectDelta);
}

// A Kh of 0 turns into a mark that depends on whether N or c is present, while a given 5000 passes
// through. The friction column is 10 throughout, and only rule 1 replaces it: -30 / 6 = -5.
INSTANTIATE_TEST_SUITE_P(Cases, SoilRow,
                         testing::Values(SoilRowCase{0, 20, 0, 30, 0, 1.0, 10, "clay, Kh 0: soil"},
                                         SoilRowCase{5, 0, 0, 30, 0, 1.0, 10, "sand, Kh 0: soil"},
                                         SoilRowCase{0, 0, 0, 30, 0, -1.0, 10, "nothing, Kh 0: not soil"},
                                         SoilRowCase{0, 0, 5000, 30, 0, 5000, 10, "given Kh kept"},
                                         SoilRowCase{5, 0, 0, 30, 1, 1.0, -5, "wall friction rule: -phi/6"}));

struct DofCase {
    int support, sub;
    double x, y, r;
};
void PrintTo(const DofCase& c, std::ostream* os) { *os << "support " << c.support << ", sub " << c.sub; }
class NodeDofs : public testing::TestWithParam<DofCase> {};

TEST_P(NodeDofs, FollowSupportCode)
{
    const DofCase& c = GetParam();
    const CFrameNode n(0, 0, c.support, c.sub);
    EXPECT_EQ(n.Dof[0], c.x);
    EXPECT_EQ(n.Dof[1], c.y);
    EXPECT_EQ(n.Dof[2], c.r);
}

// Under support 2 the sub-code picks the direction that gets 0: y for 0, x for 1 and rotation for
// 7.
INSTANTIATE_TEST_SUITE_P(Table, NodeDofs,
                         testing::Values(DofCase{3, 5, 1, 1, 1}, DofCase{0, 1, 0, 0, 0}, DofCase{1, 0, 0, 0, 1},
                                         DofCase{2, 0, 1, 0, 1}, DofCase{2, 1, 0, 1, 1}, DofCase{2, 7, 1, 1, 0}));

struct MemberNCase {
    double N, E0, c;
    double expectN;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const MemberNCase& c) { return os << c.why; }
class MemberNValue : public testing::TestWithParam<MemberNCase> {};

TEST_P(MemberNValue, FromLayerOrDeformationModulus)
{
    const MemberNCase& c = GetParam();
    JobValues job;
    // The factor for turning cohesion into N: with c = 25 the last case gives 40 * 2 * 25 / 1000 =
    // 2.
    job.CtoNDenom = 40.0;
    CSectionData zai(ZaiValues(0, 1.0, 0.012, 0, 0, 0), job);
    CSoilLayer soil(Values({c.N, c.E0, 0, 0, c.c, 0, 0, 18, 30, 0}), 0);
    CFrameNode a(0, -12, 3, 0), b(0, -10, 3, 0);
    const CFrameMember m(&a, &b, &zai, &soil, CFrameMember::Ends{}, job);
    EXPECT_DOUBLE_EQ(m.NValue, c.expectN);
}

// The sources are tried in order. The first case has both N and E0 and must give 12, not 5600 /
// 2800 = 2; with no source at all, N is -1.
INSTANTIATE_TEST_SUITE_P(Cases, MemberNValue,
                         testing::Values(MemberNCase{12, 5600, 0, 12, "layer N wins"},
                                         MemberNCase{0, 5600, 0, 2.0, "E0 / 2800"},
                                         MemberNCase{0, 0, 0, -1.0, "not embedded"},
                                         MemberNCase{0, 0, 25, 2.0, "clay: N = 40 * 2c / 1000"}));

TEST(Member, GeometryAndRoundedLength)
{
    JobValues job;
    CSectionData zai(ZaiValues(0, 1.0, 0.012, 0, 0, 0), job);
    CSoilLayer air(Values({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
    CFrameNode a(1.0, -3.0, 3, 0), b(4.0001, 1.0, 3, 0);
    CFrameMember::Ends ends;
    ends.rigidI = 0.5;
    ends.rigidJ = 0.25;
    ends.angle = 10.0;
    const CFrameMember m(&a, &b, &zai, &air, ends, job);
    // About 5.00006, chosen so that the raw and the rounded length differ.
    const double L = std::hypot(3.0001, 4.0);
    EXPECT_DOUBLE_EQ(m.RawLength, L);
    EXPECT_DOUBLE_EQ(m.Length, 5.0);
    // The rigid zones, 0.5 + 0.25, come off the raw length, not the rounded one.
    EXPECT_DOUBLE_EQ(m.ClearLength, L - 0.75);
    EXPECT_DOUBLE_EQ(m.CosA, 3.0001 / L);
    // The sine has the opposite sign to the rise: end j lies 4 above end i and the result is
    // negative.
    EXPECT_DOUBLE_EQ(m.SinA, -4.0 / L);
    EXPECT_DOUBLE_EQ(m.BatterSin, std::sin(-10.0 * kPi / 180.0));
    EXPECT_DOUBLE_EQ(m.BatterCos, -std::cos(10.0 * kPi / 180.0));
    EXPECT_EQ(m.KhSeismic, -1.0);
    // The matrix objects hold their own geometry, which must agree with the member's once it is
    // built.
    EXPECT_EQ(m.StiffMatrix.ClearLength, m.ClearLength);
    EXPECT_EQ(m.ForceMatrix.RigidZoneI, 0.5);
}

}  // namespace records_test
}  // namespace tornquil
