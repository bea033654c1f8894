/*
 * Checks three text rules of the number boxes: which texts count as a number, how a value is shown
 * through a pattern, and when a typed text has more decimals than the pattern. The last two belong
 * together: a value may be shown with more decimals than its pattern, so typing that shown value
 * again must be accepted. Each rule is a plain function fed from a table of cases, without a
 * window.
 */
#include "main/screens/core/controls.h"

#include <gtest/gtest.h>

namespace controls_test {

struct NumericCase {
    const char* text;
    bool numeric;
    const char* why;
};
void PrintTo(const NumericCase& c, std::ostream* os) { *os << c.why; }

class IsNumericTest : public testing::TestWithParam<NumericCase> {};

// The whole text has to be consumed, not just a leading part: "12a" fails although it starts with
// a number. Blanks are allowed around the number but not between sign and digits.
TEST_P(IsNumericTest, WholeTextIsOneNumber)
{
    const NumericCase& c = GetParam();
    EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text << "\": " << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IsNumericTest,
    testing::Values(NumericCase{"12.500", true, "a value as the boxes show it"},
                    NumericCase{" -3 ", true, "sign and surrounding blanks"},
                    NumericCase{"+.5", true, "no integer digit"}, NumericCase{"7.", true, "a point without decimals"},
                    NumericCase{"1e3", true, "exponent"}, NumericCase{"", false, "an empty text is not numeric"},
                    NumericCase{"   ", false, "blanks only"}, NumericCase{".", false, "a point alone has no digit"},
                    NumericCase{"12a", false, "Val reads 12, but the whole text is no number"},
                    NumericCase{"1.2.3", false, "two points"}, NumericCase{"- 3", false, "a blank after the sign"},
                    NumericCase{"1e", false, "an exponent without digits"},
                    NumericCase{
                        "$12", false, "a currency sign: no number box takes a \"$\" (the pages read it as markup)"},
                    NumericCase{"12$", false, "a currency sign after the number"}));

struct ShownCase {
    double value;
    const char* pattern;
    const char* shown;
    const char* why;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.why; }

class ShownTest : public testing::TestWithParam<ShownCase> {};

// The pattern gives the least number of decimals, not the most. 1.25 under "#0.0" keeps both its
// decimals, while 10 / 3 stops at 3.333 because three is the limit; 0.1 + 0.2 stays 0.30, since
// its error lies far beyond the third decimal.
TEST_P(ShownTest, ABoxNeverRoundsWhatTheFileKeeps)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(Shown(c.value, c.pattern), c.shown) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShownTest,
    testing::Values(ShownCase{2, "#0", "2", "a whole slope in a whole-number box"},
                    ShownCase{1.5, "#0", "1.5", "a file's 1.5 in the same box: not 2"},
                    ShownCase{1.25, "#0.0", "1.25", "only the decimals the value has are added"},
                    ShownCase{24.5, "#0.0", "24.5", "a value the pattern shows exactly"},
                    ShownCase{0.1 + 0.2, "#0.00", "0.30", "a sum's last bit is not a decimal the file keeps"},
                    ShownCase{10.0 / 3.0, "#0.0", "3.333", "at most the decimals the file writes"},
                    ShownCase{
                        1.23456, "#0.000", "1.235", "a pattern of three decimals already shows what the file keeps"},
                    ShownCase{-0.5, "#0", "-0.5", "a negative slope"}, ShownCase{3, "0", "3", "a code"}));

struct RoundedCase {
    const char* typed;
    const char* pattern;
    const char* held;
    bool rounded;
    const char* why;
};
void PrintTo(const RoundedCase& c, std::ostream* os) { *os << c.why; }

class RoundedByPatternTest : public testing::TestWithParam<RoundedCase> {};

TEST_P(RoundedByPatternTest, MoreDecimalsThanShownAreRefused)
{
    const RoundedCase& c = GetParam();
    EXPECT_EQ(RoundedByPattern(c.typed, c.pattern, c.held), c.rounded) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoundedByPatternTest,
    testing::Values(RoundedCase{"1.4", "#0", "2", true, "a slope of 1.4 in a whole-number box would show 1"},
                    RoundedCase{"1.5", "#0", "1.5", false, "the value the box holds, typed again"},
                    RoundedCase{"1.50", "#0.0", "", false, "trailing zeros add no decimal"},
                    RoundedCase{"1.2345", "#0.000", "1.235", true, "one decimal more than the box shows"},
                    RoundedCase{"1e-4", "#0.000", "", true, "an exponent with decimals beyond the box"},
                    RoundedCase{"12", "#0.0", "", false, "a whole number"},
                    RoundedCase{"abc", "#0.0", "", false, "no number: the numeric check refuses it"}));

}  // namespace controls_test
