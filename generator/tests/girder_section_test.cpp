// Hollow-girder deck section: joints, girder loads per span, composite
// section and curbs, against hand calculations for one girder of
// 1000 x 800 mm with twelve girders across a 15 m deck.
#include <gtest/gtest.h>

#include <cmath>

#include "beam_fixture.h"

#include "generator/girder_section.h"
#include "generator/pier_model.h"

namespace girder_section_test {

/// d0..d9 = 1000, 50, 150, 800, 100, 300, 50, 200, 400, 150 mm; two spans of
/// 10 m grid length with girder lengths `sl0` and `sl1`; curbs 0.5 m, the
/// land-side one with pavement (pattern 1).
void MakeGirderDeck(CPierModel& m, double sl0 = 9.9, double sl1 = 10.0, int perGroup = 12)
{
    m.Cal.BeamDir = 0;
    m.Cal.DeckWidth = 15.0;
    m.Cal.DeckLength = 20.0;
    CBeamSection& b = MakePcBeam(m);
    cal::PcDeck& pc = m.Cal.Pc;
    const double mm[10] = {1000, 50, 150, 800, 100, 300, 50, 200, 400, 150};
    for (int k = 0; k < 10; ++k) b.HoroDim_m[k] = mm[k] / 1000.0;
    b.HoroDim_m[10] = b.HoroDim_m[4] + b.HoroDim_m[5] + b.HoroDim_m[6];
    b.HoroProp_m[0][0] = 0.45;
    pc.HoroUnitWeight = 24.5;
    b.HoroE_kN_m2 = 33.0e6;
    b.FillConcE_kN_m2 = 28.0e6;
    pc.FillUnitWeight = 24.5;
    pc.HoroPerGirder = perGroup;
    pc.BeamRows = {{0.5, 1.0}, {0.5, 1.0}, {0.5, 1.0}};
    pc.Spans = {{10.0, sl0, 9.5, 0.3, 0.3, 0.5, 0.3, 0.0}, {10.0, sl1, 9.6, 0.3, 0.3, 0.5, 0.3, 0.0}};
    for (auto& t : b.SpanTables) t.assign(2, 0.0);
    pc.CurbWidth = {0.5, 0.5};
    pc.CurbPattern = {0, 1};
    pc.Pavement = 0.05;
    pc.CurbUnitWeight = 24.5;
    pc.PaveUnitWeight = 22.5;
}

TEST(GirderSection, JointsAndJointConcrete)
{
    CPierModel m;
    MakeGirderDeck(m);
    PrepareBeamSection(m);
    const CBeamSection& b = *m.Beam;
    EXPECT_EQ(b.DeckBreadth, 15.0);
    // 15 - (0.5 + 0.5 + 2 * 0.05) - 12 * 1.0 = 1.9 over 11 joints
    EXPECT_DOUBLE_EQ(b.JointGapFull, 0.173);
    EXPECT_DOUBLE_EQ(b.FlangeGapFull, 0.073);
    EXPECT_DOUBLE_EQ(b.JointGap, 0.159);   // 11/12 of 0.173
    EXPECT_DOUBLE_EQ(b.FlangeGap, 0.059);  // 0.073 - (0.173 - 0.159)
    EXPECT_DOUBLE_EQ(b.FillHeight, 0.6);
    EXPECT_DOUBLE_EQ(b.FillArea, 0.10085);  // 0.159 * 0.6 + 0.05^2 + 0.05 * 0.059
    EXPECT_DOUBLE_EQ(b.FillAreaFull, 0.110);
    EXPECT_DOUBLE_EQ(b.FillMoment, 0.032005);
    EXPECT_DOUBLE_EQ(b.FillCentroid, 0.317);
    EXPECT_DOUBLE_EQ(b.FillWeight, 2.695);  // 0.110 * 24.5
    EXPECT_DOUBLE_EQ(b.GirderWeight, 11.025);
    EXPECT_DOUBLE_EQ(b.ModRatio, 0.8485);  // 28 / 33
    EXPECT_DOUBLE_EQ(b.VoidArea, 0.0775);  // 0.2 * 0.45 - 0.05^2 - 0.2 * 0.1 / 2
}

TEST(GirderSection, CompositeSectionAboutTheHorizontalAxis)
{
    CPierModel m;
    MakeGirderDeck(m);
    PrepareBeamSection(m);
    const CBeamSection& b = *m.Beam;
    // Parts in cm2 / cm: bottom slab 1500 at 7.5, haunches 25 at 16.7, webs 3600
    // at 37.5, upper haunch 100 at 56.7, top slab 500 at 62.5, flange roots 25 at
    // 63.3, flange 1650 at 72.5, joint 0.8485 * 15.9 * 31.7 = 427.7 at 15.9.
    const double area[8] = {1500.0, 25.0, 3600.0, 100.0, 500.0, 25.0, 1650.0, 427.7};
    const double arm[8] = {7.5, 16.7, 37.5, 56.7, 62.5, 63.3, 72.5, 15.9};
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(b.VertParts[k].A, area[k]) << "part " << k + 1;
        EXPECT_DOUBLE_EQ(b.VertParts[k].Arm, arm[k]) << "part " << k + 1;
    }
    EXPECT_DOUBLE_EQ(b.VertParts[7].AArm, 6800.4);  // from the rounded A and arm
    EXPECT_NEAR(b.VertSums.A, 7827.7, 1e-9);
    EXPECT_NEAR(b.VertSums.AArm, 311595.4, 1e-8);
    EXPECT_DOUBLE_EQ(b.VertArea, 0.7828);
    EXPECT_DOUBLE_EQ(b.VertCentroid, 0.398);  // 311595.4 / 7827.7 cm
    // Sum A y^2 + sum I - yc^2 A, to four significant digits (m4).
    EXPECT_DOUBLE_EQ(b.VertInertia, 0.04614);  // 0.170136155 - 0.398^2 * 0.7828
    EXPECT_DOUBLE_EQ(b.HorzCentroid, 0.55);    // symmetric about the girder's middle
    EXPECT_GT(b.TorsionJ, 0.0);
}

struct SpanLoadCase {
    double girderLength;
    double girderLoad;  // kN/m of one girder with its solid end parts
    const char* why;
};
void PrintTo(const SpanLoadCase& c, std::ostream* os) { *os << c.why; }

class GirderLoadTest : public testing::TestWithParam<SpanLoadCase> {};

TEST_P(GirderLoadTest, SolidEndPartsCountedByGirderLength)
{
    const SpanLoadCase& c = GetParam();
    CPierModel m;
    MakeGirderDeck(m, c.girderLength, c.girderLength);
    PrepareBeamSection(m);
    const CBeamSection& b = *m.Beam;
    EXPECT_DOUBLE_EQ(b.GirderLoad(0), c.girderLoad) << c.why;
    // One girder with 11/12 of a joint, and the group of 12 with its 11 joints.
    EXPECT_DOUBLE_EQ(b.UnitLoad(0), std::round((c.girderLoad + 11.0 * 2.695 / 12.0) * 1000.0) / 1000.0);
    EXPECT_DOUBLE_EQ(b.GroupLoad(0), std::round((12.0 * c.girderLoad + 11.0 * 2.695) * 1000.0) / 1000.0);
}

// 11.025 + (k * 0.5 + 2 * 0.3 - 0.5) * 0.0775 * 24.5 / 9.5
INSTANTIATE_TEST_SUITE_P(
    Lengths, GirderLoadTest,
    testing::Values(SpanLoadCase{9.99, 11.245, "below 10 m: two P1 end parts, 2.088625 / 9.5 = 0.219855"},
                    SpanLoadCase{10.0, 11.345, "exactly 10 m: three P1 end parts, 3.038 / 9.5 = 0.319789"},
                    SpanLoadCase{12.0, 11.345, "longer: three"}));

TEST(GirderSection, CurbsWithAndWithoutPavement)
{
    CPierModel m;
    MakeGirderDeck(m);
    PrepareBeamSection(m);
    const CBeamSection& b = *m.Beam;
    // Sea side, pattern 0: 0.8 * 0.5 + 0.05^2 / 2 + 0.6 * 0.05
    EXPECT_DOUBLE_EQ(b.CurbArea[0], 0.43125);
    EXPECT_NEAR(b.CurbMoment[0], 0.1 + 0.00125 * (0.05 / 3.0 + 0.5) + 0.03 * 0.525, 1e-15);
    EXPECT_DOUBLE_EQ(b.CurbCentroid[0], 0.270);
    EXPECT_DOUBLE_EQ(b.CurbWeight[0], 0.43125 * 24.5);
    // Land side, pattern 1: plus the pavement strip (0.5 + 0.05) * 0.05
    EXPECT_DOUBLE_EQ(b.CurbArea[1], 0.45875);
    EXPECT_NEAR(b.CurbMoment[1], 0.1 + 0.55 * 0.0275 / 2.0 + 0.00125 * (0.05 / 3.0 + 0.5) + 0.03 * 0.525, 1e-15);
    EXPECT_DOUBLE_EQ(b.CurbWeight[1], 0.45875 * 24.5);
}

TEST(GirderSection, OneGirderPerGroupHasNoJointAndNoUndefinedValue)
{
    CPierModel m;
    MakeGirderDeck(m, 9.9, 10.0, 1);
    PrepareBeamSection(m);
    const CBeamSection& b = *m.Beam;
    EXPECT_EQ(b.JointGapFull, 0.0);
    EXPECT_EQ(b.FlangeGapFull, 0.0);
    EXPECT_EQ(b.JointGap, 0.0);
    EXPECT_EQ(b.FlangeGap, 0.0);
    EXPECT_DOUBLE_EQ(b.UnitLoad(0), b.GirderLoad(0));
    for (double v : {b.FillCentroid,
                     b.VertArea,
                     b.VertCentroid,
                     b.VertInertia,
                     b.HorzCentroid,
                     b.HorzInertia,
                     b.TorsionJ,
                     b.GirderLoad(1),
                     b.GroupLoad(1)})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(GirderSection, EmptyJointAndBottomSlabGiveZeroNotNaN)
{
    CPierModel m;
    MakeGirderDeck(m, 9.9, 10.0, 1);
    CBeamSection& b = *m.Beam;
    b.HoroDim_m[1] = 0.0;        // no flange overhang: no fill at all
    b.HoroDim_m[9] = 0.0;        // bottom slab from d3 - d1 - d2
    m.Cal.Pc.Spans[0][2] = 0.0;  // no calculated span (KS)
    PrepareBeamSection(m);
    EXPECT_EQ(b.FillArea, 0.0);
    EXPECT_EQ(b.FillCentroid, 0.0);
    EXPECT_DOUBLE_EQ(b.HoroDim_m[9], 0.8 - 0.0 - 0.15);
    EXPECT_EQ(b.GirderLoad(0), b.GirderWeight) << "a span of length 0 adds no solid part";
    for (double v : {b.VertCentroid, b.VertInertia, b.HorzCentroid, b.TorsionJ, b.CurbCentroid[0]})
        EXPECT_TRUE(std::isfinite(v));
}

}  // namespace girder_section_test
