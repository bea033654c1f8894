/*
 * Pins down the small calculations that turn typed dimensions into derived ones, with expected
 * values that can be worked out by hand. Spans are compared as numbers, the slab as written text,
 * and the batter flag follows the angle as written.
 */
#include "common/derived_values.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SpanCase {
    std::vector<double> positions;  // [0] unused, rows 1..n
    bool pairedRowsOnly;
    int count;
    std::vector<double> SL;  // [0] unused
    const char* why;
};

class GirderSpanLengthsTest : public testing::TestWithParam<SpanCase> {};

TEST_P(GirderSpanLengthsTest, CountsTheSpansAndMeasuresThemBetweenCapBeams)
{
    const SpanCase& c = GetParam();
    const derived_values::SpanLengths spans =
        derived_values::GirderSpanLengths(c.positions, static_cast<int>(c.positions.size()) - 1, c.pairedRowsOnly);
    EXPECT_EQ(spans.count, c.count) << c.why;
    ASSERT_EQ(spans.SL.size(), c.SL.size()) << c.why;
    for (std::size_t s = 1; s < c.SL.size(); ++s) EXPECT_NEAR(spans.SL[s], c.SL[s], 1e-9) << c.why << ", span " << s;
}

// In the third case the pair at 10 is one cap beam and the remaining row another, so SL gets a
// slot of length 0 that count leaves out.
INSTANTIATE_TEST_SUITE_P(
    Rows, GirderSpanLengthsTest,
    testing::Values(
        SpanCase{{0, 2, 10, 18}, true, 2, {0, 8, 8}, "three rows, three cap beams"},
        SpanCase{{0, 2, 10, 10, 18}, true, 2, {0, 8, 8}, "a double row is one cap beam"},
        SpanCase{
            {0, 2, 10, 10, 10}, true, 1, {0, 8, 0}, "three rows at one place across the face line: a pair and one"},
        SpanCase{{0, 2, 10, 10, 10}, false, 1, {0, 8}, "along it every row at one place is one cap beam"},
        SpanCase{{0, 11.0, 11.001}, true, 1, {0, 0.001}, "1 mm apart: two cap beams"},
        SpanCase{{0, 5}, true, 0, {0}, "one row, no span"}));

// 3.5 - 2.2 - 0.1 = 1.2, and with -0.5 the same sum gives 1.8.
TEST(DerivedValues, SlabIsTheDeckLessItsPavement)
{
    EXPECT_EQ(derived_values::Written(derived_values::RcSlabThick(3.5, 2.2, 0.1), "#0.000"), "1.200");
    EXPECT_EQ(derived_values::Written(derived_values::RcSlabThick(3.5, 2.2, -0.5), "#0.000"), "1.800")
        << "a negative pavement would thicken the slab";
}

// GL takes off half of each second value, 8.0 - 0.5 - 0.6 = 6.9; KS then takes off half of each
// first value, 6.9 - 0.15 - 0.2 = 6.55.
TEST(DerivedValues, GirderAndCalculationSpans)
{
    const derived_values::GirderSpan g = derived_values::GirderSpanOf(8.0, {0.3, 1.0}, {0.4, 1.2});
    EXPECT_DOUBLE_EQ(g.GL, 6.9);
    EXPECT_DOUBLE_EQ(g.KS, 6.55);
}

// One inclined pile is enough, also with a negative angle; 0.04 rounds to 0.0 at one decimal and
// counts as vertical.
TEST(DerivedValues, PierFormFromTheBatterAnglesAsWritten)
{
    EXPECT_EQ(derived_values::BatterPileFlagOf({0.0, 0.0}), 0);
    EXPECT_EQ(derived_values::BatterPileFlagOf({0.0, -10.0}), 1);
    EXPECT_EQ(derived_values::BatterPileFlagOf({0.04}), 0) << "written 0.0";
    EXPECT_EQ(derived_values::BatterPileFlagOf({}), 0) << "no pile";
}

}  // namespace
