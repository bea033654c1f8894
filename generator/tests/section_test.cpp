/*
 * Checks the section arithmetic on single records, without a model or a file: area and second
 * moment of a table row and of a pile spec, the torsion coefficient of a rectangle, and the length
 * of a member. Inputs and results are in metres and are not rounded at this level, so tolerances
 * are tight or absent. The last test pins the start values of new records.
 */
#include <gtest/gtest.h>

#include "generator/records.h"
#include "generator/section.h"

namespace section_test {

struct SectionCase {
    // An int rather than a SectionKind, so that the cases can pass values outside the known kinds,
    // such as 7 and -1.
    int kind;
    double dim1, dim2, corrosion, catArea, catInertia;
    double area, inertia;
    const char* why;
};
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.why; }

class SectionPropsTest : public testing::TestWithParam<SectionCase> {};

TEST_P(SectionPropsTest, AreaAndSecondMoment)
{
    const SectionCase& c = GetParam();
    CSectionData row;
    row.Kind = static_cast<SectionKind>(c.kind);
    row.Dim1 = c.dim1;
    row.Dim2 = c.dim2;
    row.CorrosionT = c.corrosion;
    row.CatArea = c.catArea;
    row.CatInertia = c.catInertia;
    // No real section has a negative area, so -1 left in place shows that nothing was computed,
    // which a 0 could not tell apart from a result.
    row.Area = row.Inertia = -1.0;  // untouched marker
    SectionProps(row);
    EXPECT_NEAR(row.Area, c.area, 1e-12) << c.why;
    EXPECT_NEAR(row.Inertia, c.inertia, 1e-12) << c.why;
}

// The catalogue area 0.0295 differs from the 0.0297 of the formula, so the result shows which
// source was used. As soon as corrosion is above 0, a catalogue pipe gets the same numbers as a
// computed one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SectionPropsTest,
    testing::Values(
        SectionCase{0, 0.8, 0.012, 0.0, 0, 0, 0.029706900132345147, 0.002306324898674745, "sound pipe 800 x 12"},
        SectionCase{0,
                    0.8,
                    0.012,
                    0.005,
                    0,
                    0,
                    0.0172190693343257,
                    0.0013197082166887231,
                    "5 mm corrosion off the outside only: inner diameter stays 776 mm"},
        SectionCase{1, 2.0, 0.6, 0.0, 0, 0, 1.2, 0.036, "rectangle b*h, b*h^3/12"},
        SectionCase{2, 0.8, 0.012, 0.0, 0.0295, 0.00228, 0.0295, 0.00228, "catalogue pipe keeps its catalogue values"},
        SectionCase{2,
                    0.8,
                    0.012,
                    0.005,
                    0.0295,
                    0.00228,
                    0.0172190693343257,
                    0.0013197082166887231,
                    "corroded catalogue pipe uses the pipe formulas"},
        SectionCase{7, 0.8, 0.012, 0.0, 0, 0, -1.0, -1.0, "unknown kind computes nothing"},
        SectionCase{-1, 0.8, 0.012, 0.002, 0, 0, -1.0, -1.0, "a pile's negative catalogue flag computes nothing"}));

TEST(PipeSectionTest, UpperPartAlwaysLowerPartOnlyWithSectionChange)
{
    const cal::PileSpec oneSection;
    CKuiSpec one;
    one.Cal = &oneSection;
    one.Diameter_m = 0.8;
    // The lower part has a thickness although it is not used. Its area must stay 0 because the
    // pile spec sets no section change, not because the thickness is missing.
    one.Thick_m = {0.012, 0.024};
    PipeSection(one);
    EXPECT_NEAR(one.CatArea[0], 0.029706900132345147, 1e-15);
    EXPECT_NEAR(one.CatInertia[0], 0.002306324898674745, 1e-15);
    EXPECT_EQ(one.CatArea[1], 0.0) << "no section change: lower part untouched";
    // PipeSection fills the area and the second moment but leaves the modulus alone.
    EXPECT_EQ(one.CatModulus[0], 0.0);

    CKuiSpec two = one;
    // The copy brings along the areas computed above; clearing them keeps an old value from
    // passing as a new one.
    two.CatArea = {0.0, 0.0};
    two.Diameter_m = 1.0;
    two.Thick_m = {0.016, 0.012};
    cal::PileSpec twoSections;
    twoSections.SectChangePos = 10.0;
    two.Cal = &twoSections;
    PipeSection(two);
    // The lower part takes the second thickness: pi/4 (1.0^2 - 0.976^2) = 0.03725 m2.
    EXPECT_NEAR(two.CatArea[1], 0.0372467225009606, 1e-15);
    EXPECT_NEAR(two.CatInertia[1], 0.004545441027127228, 1e-15);
}

TEST(PipeSectionTest, MatchesSectionPropsOfASoundPipe)
{
    const cal::PileSpec oneSection;
    CKuiSpec kuiSpec;
    kuiSpec.Cal = &oneSection;
    kuiSpec.Diameter_m = 1.0;
    kuiSpec.Thick_m = {0.012, 0.0};
    PipeSection(kuiSpec);
    CSectionData row;
    row.Kind = SectionKind::PipeFromDt;
    row.Dim1 = 1.0;
    row.Dim2 = 0.012;
    SectionProps(row);
    // Exact equality requires both functions to do the same arithmetic in the same order; a
    // rearranged formula in one of them can fail here by a last digit.
    EXPECT_EQ(row.Area, kuiSpec.CatArea[0]);
    EXPECT_EQ(row.Inertia, kuiSpec.CatInertia[0]);
}

struct TorsionCase {
    double a, b, coef;
    const char* why;
};
void PrintTo(const TorsionCase& c, std::ostream* os) { *os << c.why; }

class RectTorsionCoefTest : public testing::TestWithParam<TorsionCase> {};

TEST_P(RectTorsionCoefTest, ThreeTermSeries)
{
    const TorsionCase& c = GetParam();
    EXPECT_NEAR(RectTorsionCoef(c.a, c.b), c.coef, 1e-12) << c.why;
}

// The first side is the longer one or equal in each case. At 10 to 1 the tanh terms are
// practically 1, which leaves 1/3 - 6.4/pi^5 x 1.0044 = 0.3123.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RectTorsionCoefTest,
    testing::Values(TorsionCase{1.0, 1.0, 0.14059553119306842, "square: the textbook 0.1406"},
                    TorsionCase{2.0, 1.0, 0.22869093523853162, "1/3 - 32/pi^5 (tanh pi + tanh 3pi/3^5 + tanh 5pi/5^5)"},
                    TorsionCase{0.6, 0.3, 0.22869093523853162, "depends on the ratio only"},
                    TorsionCase{10.0, 1.0, 0.31232688908099754, "thin strip tends to 1/3"}));

TEST(FrameMemberTest, CalcLengthIsTheUnroundedDistance)
{
    CFrameNode i, j;
    j.X = 3.0;
    j.Z = 4.0;
    CFrameMember member;
    member.NodeI = &i;
    member.NodeJ = &j;
    member.CalcLength();
    EXPECT_EQ(member.Length, 5.0);
    j.Y = 12.0;
    // Length is a stored value, so moving a node has no effect until CalcLength runs again. With Y
    // at 12 the distance becomes sqrt(9 + 144 + 16) = 13.
    member.CalcLength();
    EXPECT_EQ(member.Length, 13.0);
}

TEST(RecordsTest, NewRecordsStartAsTheFrameExpects)
{
    CFrameNode node;
    EXPECT_EQ(node.Support, 3) << "a new node is free";
    EXPECT_EQ(node.Support2, 3);
    // -1 marks a node that has no number yet; BuildSectionTable replaces it with the node's
    // position in the list.
    EXPECT_EQ(node.FileIndex, -1);
    CKui kui;
    // A pile has one section until a section change adds the lower part.
    EXPECT_EQ(kui.SectionCount, 1);
    EXPECT_EQ(kui.ZoneCount, 0);
    EXPECT_TRUE(kui.KuiNodes.empty());
}

}  // namespace section_test
