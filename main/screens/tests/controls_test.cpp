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

}  // namespace controls_test
