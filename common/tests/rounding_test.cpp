/*
 * Checks the rounding used for printed numbers, mostly by tables whose rows carry the input, the
 * rule and the reason for the result. Two rules run through nearly all of them: rule 0 rounds the
 * magnitude up from a fraction of 0.499, any other rule takes ties to the even digit. The
 * nearest-value form uses the rule for ties alone, and the two significant-digit forms first
 * choose a number of decimals from the size of the value. Powers, conversion to int and the
 * decimal exponent are checked separately.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>

namespace rounding_test {

constexpr int kRuleB = 0;  // half up, threshold 0.499
constexpr int kRuleA = 1;  // half to even

// A row for both RoundJis and RoundNearest: the value, the decimals to keep (negative for tens and
// hundreds), the rule and the result.
struct RoundCase {
    double x;
    int n;
    int rule;
    double expected;
    const char* why;
};

// Names the call in googletest's output instead of dumping the struct's bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << "RoundJis(" << c.x << ", " << c.n << ") rule " << c.rule; }

class RoundJisTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundJisTest, RoundsByRule)
{
    const RoundCase& c = GetParam();
    // Compares within a few units in the last place, since results such as 2.499 have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(RoundJis(c.x, c.n, c.rule), c.expected) << c.why;
}

// The value is scaled by 10^n and its fraction compared with 0.499: 2.34499 at two decimals gives
// 234.499, which reaches the threshold and becomes 235, so 2.35; 2.3449 gives 234.49 and goes down
// to 2.34. With n = -2, 1250 becomes 12.5, then 13, then 1300.
INSTANTIATE_TEST_SUITE_P(
    RuleB, RoundJisTest,
    testing::Values(RoundCase{2.4985, 3, kRuleB, 2.499, "scaled fraction near 0.5 rounds up"},
                    RoundCase{1.2349, 3, kRuleB, 1.235, "fraction 0.9"},
                    RoundCase{1.2344, 3, kRuleB, 1.234, "fraction 0.4 rounds down"},
                    RoundCase{0.4995, 3, kRuleB, 0.5, "fraction 0.5 rounds up"},
                    RoundCase{2.34499, 2, kRuleB, 2.35, "fraction 0.499 already rounds up"},
                    RoundCase{2.3449, 2, kRuleB, 2.34, "fraction 0.49 rounds down"},
                    RoundCase{0.499, 0, kRuleB, 1.0, "0.499 to an integer rounds up under this rule"},
                    RoundCase{0.4989, 0, kRuleB, 0.0, "just below the threshold"},
                    RoundCase{2.5, 0, kRuleB, 3.0, "a tie goes up"},
                    RoundCase{-2.5, 0, kRuleB, -3.0, "negative: magnitude rounded, sign put back"},
                    RoundCase{-1.235, 2, kRuleB, -1.24, "negative with decimals"},
                    RoundCase{0.0, 3, kRuleB, 0.0, "zero stays zero"},
                    RoundCase{1250.0, -2, kRuleB, 1300.0, "negative decimal count rounds to hundreds"}));

// A fraction close enough to 0.5 counts as a tie, which absorbs binary noise. 2.50005 lies within
// that window and goes to the even 2, although 3 is nearer; 2.5002 lies outside and goes up. At
// three decimals 1.2345 gives 1234.5 and stays at 1234, while 1.2355 gives 1235.5 and goes to
// 1236.
INSTANTIATE_TEST_SUITE_P(RuleA, RoundJisTest,
                         testing::Values(RoundCase{2.5, 0, kRuleA, 2.0, "tie to the even 2"},
                                         RoundCase{3.5, 0, kRuleA, 4.0, "tie to the even 4"},
                                         RoundCase{0.125, 2, kRuleA, 0.12, "exact binary tie, even"},
                                         RoundCase{0.135, 2, kRuleA, 0.14, "tie, 13 is odd"},
                                         RoundCase{1.2345, 3, kRuleA, 1.234, "decimal tie, even"},
                                         RoundCase{1.2355, 3, kRuleA, 1.236, "decimal tie, odd goes up"},
                                         RoundCase{2.50005, 0, kRuleA, 2.0, "inside the tie window"},
                                         RoundCase{2.5002, 0, kRuleA, 3.0, "outside the tie window rounds up"},
                                         RoundCase{0.499, 0, kRuleA, 0.0, "no 0.499 threshold under this rule"},
                                         RoundCase{1.26, 1, kRuleA, 1.3, "plain rounding up"},
                                         RoundCase{1.24, 1, kRuleA, 1.2, "plain rounding down"},
                                         RoundCase{-2.5, 0, kRuleA, -2.0, "negative tie to even"},
                                         RoundCase{-3.5, 0, kRuleA, -4.0, "negative tie, odd goes away from zero"},
                                         RoundCase{0.0, 2, kRuleA, 0.0, "zero stays zero"},
                                         RoundCase{2.5, 0, 7, 2.0, "any rule other than 0 is half to even"},
                                         RoundCase{1250.0, -2, kRuleA, 1200.0, "tie at hundreds, even"},
                                         RoundCase{0.0004, 3, kRuleA, 0.0, "value below one unit, log10 negative"}));

TEST(RoundJisTest, NegativeZeroIsZero)
{
    EXPECT_EQ(RoundJis(-0.0, 2, kRuleB), 0.0);
    EXPECT_EQ(RoundJis(-0.0, 2, kRuleA), 0.0);
}

// A printed formula's result: the nearest value, so that a hand calculation
// with the printed values agrees; a tie (up to binary noise) goes by the rule.
class RoundNearestTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundNearestTest, AgreesWithAHandCalculation)
{
    const RoundCase& c = GetParam();
    EXPECT_DOUBLE_EQ(RoundNearest(c.x, c.n, c.rule), c.expected) << c.why;
    // The result may be at most half a unit of the last decimal away, 0.005 for n = 2. The factor
    // 1 + 1e-9 leaves room for ties, where the distance is that half unit itself, give or take
    // binary noise.
    EXPECT_LE(std::fabs(RoundNearest(c.x, c.n, c.rule) - c.x), 0.5 * std::pow(10.0, -c.n) * (1 + 1e-9)) << c.why;
}

// Several rows are values on which RoundJis goes the other way. 270.0034992 scales to 270003.4992:
// its fraction is above 0.499, so RoundJis would go up under rule B, but the nearest value is
// 270.003.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundNearestTest,
    testing::Values(RoundCase{270.0034992, 3, kRuleB, 270.003, "rule B's 0.499 band rounds down here"},
                    RoundCase{2.34499, 2, kRuleB, 2.34, "fraction 0.499 rounds down"},
                    RoundCase{67.9875, 3, kRuleB, 67.988, "a decimal tie (binary noise below it) goes up by rule B"},
                    RoundCase{2.675, 2, kRuleB, 2.68, "2.675 is 2.67499999... in binary: still a tie"},
                    RoundCase{1.2345, 3, kRuleA, 1.234, "a tie goes to the even digit by rule A"},
                    RoundCase{2.50005, 0, kRuleA, 3.0, "rule A's tie window: the nearest is 3"},
                    RoundCase{-236.7564706, 3, kRuleB, -236.756, "negative: magnitude rounded"},
                    RoundCase{12345678.9995, 3, kRuleB, 12345679.0, "a tie on a large value"},
                    RoundCase{0.0, 3, kRuleB, 0.0, "zero stays zero"}));

struct IntPowCase {
    double base;
    int n;
    double expected;
};

void PrintTo(const IntPowCase& c, std::ostream* os) { *os << c.base << "^" << c.n; }

class IntPowTest : public testing::TestWithParam<IntPowCase> {};

TEST_P(IntPowTest, Powers)
{
    const IntPowCase& c = GetParam();
    // Compares exactly, with no tolerance: a power that is off in its last bit fails. 1e22 is the
    // largest power of ten that a double holds exactly.
    EXPECT_EQ(IntPow(c.base, c.n), c.expected) << c.base << "^" << c.n;
}

INSTANTIATE_TEST_SUITE_P(Table, IntPowTest,
                         testing::Values(IntPowCase{10.0, -3, 0.001}, IntPowCase{2.0, 0, 1.0},
                                         IntPowCase{2.0, 10, 1024.0}, IntPowCase{-2.0, 3, -8.0},
                                         IntPowCase{0.5, -2, 4.0}, IntPowCase{10.0, 22, 1e22}));

// Converting a double outside int's range, or a NaN, is undefined in C++, so these cases must be
// settled before the cast. Large values stop at INT_MAX or INT_MIN, and NaN gives 0.
TEST(ToIntegerTest, TruncatesTowardZeroAndSaturates)
{
    EXPECT_EQ(ToInteger(2.9), 2);
    EXPECT_EQ(ToInteger(-2.9), -2);
    EXPECT_EQ(ToInteger(0.0), 0);
    EXPECT_EQ(ToInteger(1e12), INT_MAX);
    EXPECT_EQ(ToInteger(-1e12), INT_MIN);
    EXPECT_EQ(ToInteger(std::numeric_limits<double>::quiet_NaN()), 0);
}

// A row for both significant-digit forms. b is the number of decimals for a value from 1 up to 10,
// and the form adjusts it to other sizes. A c other than 0 gives the decimals outright and makes b
// irrelevant.
struct SignificantCase {
    double x;
    int b, c, rule;
    double expected;
    const char* why;
};

void PrintTo(const SignificantCase& s, std::ostream* os)
{
    *os << "(" << s.x << ", " << s.b << ", " << s.c << ") rule " << s.rule;
}

class RoundSignificantTest : public testing::TestWithParam<SignificantCase> {};

TEST_P(RoundSignificantTest, ReportForm)
{
    const SignificantCase& s = GetParam();
    EXPECT_DOUBLE_EQ(RoundSignificant(s.x, s.b, s.c, s.rule), s.expected) << s.why;
}

// Below 1, each factor of ten needed to reach 1 adds a decimal to b. 0.0012345 needs three, so b =
// 2 gives 5 decimals and 0.00123. From 1 upwards b stays as it is, however large the value.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundSignificantTest,
    testing::Values(SignificantCase{0.0012345, 2, 0, kRuleB, 0.00123, "three factors of ten below 1: 5 decimals"},
                    SignificantCase{0.001225, 2, 0, kRuleA, 0.00122, "same scale, tie to even under rule A"},
                    SignificantCase{0.001225, 2, 0, kRuleB, 0.00123, "same tie goes up under rule B"},
                    SignificantCase{123.456, 2, 0, kRuleB, 123.46, "values of 1 and more keep b decimals"},
                    SignificantCase{123.456, 3, 0, kRuleB, 123.456, "differs from the generator form"},
                    SignificantCase{0.5, 2, 0, kRuleB, 0.5, "one factor: 3 decimals"},
                    SignificantCase{1.23456, 2, 6, kRuleB, 1.234560, "explicit decimals override"},
                    SignificantCase{0.01, 2, 1, kRuleB, 0.0, "explicit one decimal loses a small value"},
                    SignificantCase{0.0, 2, 0, kRuleB, 0.0, "zero"}));

class RoundSignificantGenTest : public testing::TestWithParam<SignificantCase> {};

TEST_P(RoundSignificantGenTest, GeneratorForm)
{
    const SignificantCase& s = GetParam();
    EXPECT_DOUBLE_EQ(RoundSignificantGen(s.x, s.b, s.c, s.rule), s.expected) << s.why;
}

// Here the decimals also shrink as the value grows: b less the decimal exponent. 123.456 with b =
// 3 keeps 3 - 2 = 1 decimal, and 1234.5678 with b = 2 gets 2 - 3 = -1, which rounds to tens.
// 0.012345 gets 3 + 2 = 5. The scale is taken before rounding, so 9.99951 still has three decimals
// and becomes 10.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundSignificantGenTest,
    testing::Values(SignificantCase{0.0, 3, 0, kRuleB, 0.0, "zero"},
                    SignificantCase{123.456, 3, 0, kRuleB, 123.5, "three digits before the point: one decimal"},
                    SignificantCase{-123.456, 3, 0, kRuleB, -123.5, "negative keeps its sign and scale"},
                    SignificantCase{5.12345, 3, 0, kRuleB, 5.123, "[1, 10): b decimals"},
                    SignificantCase{9.99951, 3, 0, kRuleB, 10.0, "just below 10 rounds up to 10"},
                    SignificantCase{0.012345, 3, 0, kRuleB, 0.01235, "second decimal first: five decimals"},
                    SignificantCase{0.012345, 3, 0, kRuleA, 0.01234, "same scale, tie to even"},
                    SignificantCase{1234.5678, 2, 0, kRuleB, 1230.0, "four digits, b = 2: rounds to tens"},
                    SignificantCase{0.01, 3, 1, kRuleB, 0.0, "explicit one decimal"},
                    SignificantCase{123.456, 2, 2, kRuleB, 123.46, "explicit decimals override the scale"}));

TEST(RoundSignificantTest, ExplicitSixDecimalsIsRoundJis)
{
    // Values below 1, above 1 and negative, where the scaling by size would choose different
    // decimals. With c = 6 it must play no part, so the results have to be equal bit for bit in
    // value, not merely close.
    for (double x : {0.1234567891, 12.3456785, -0.0000004}) {
        for (int rule : {kRuleB, kRuleA}) {
            EXPECT_EQ(RoundSignificant(x, 2, 6, rule), RoundJis(x, 6, rule)) << x;
        }
    }
}

TEST(FormatExponentTest, Table)
{
    // The expected number is the power of ten of the first digit: 4 for 12345, -3 for 0.00123, and
    // still 0 for 9.99, which is not rounded up first. Zero and negative values have no logarithm
    // and give the fixed -20, so -5 is not treated by its magnitude.
    const struct {
        double x;
        int e;
    } cases[] = {{12345, 4}, {0.00123, -3}, {5, 0}, {1, 0}, {10, 1}, {9.99, 0}, {0, -20}, {-5, -20}};
    for (const auto& c : cases) EXPECT_EQ(FormatExponent(c.x), c.e) << c.x;
}

}  // namespace rounding_test
