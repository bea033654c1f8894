// The one reading of numbers from files: the whole text is a number as the
// programs print it, or it is no number.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace number_text_test {

// Checks the functions that turn the text of a number into a value or into nothing. Tables of
// accepted and refused forms drive WholeNumber and IntegerValue, and a sweep of printed doubles
// holds WholeNumber to strtod bit for bit. Smaller tests cover the padding of fields, range
// limits, the length of a leading integer and the text shown for a bad number. The tests share no
// state.
struct NumberCase {
    std::string text;
    bool isNumber;
    // Compared only where isNumber is true; the refused rows carry 0 to fill the place.
    double value;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << "\" (" << c.why << ")"; }

class WholeNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, TakesOnlyAWholeNumber)
{
    const NumberCase& c = GetParam();
    const std::optional<double> value = WholeNumber(c.text);
    // ASSERT ends the row on a mismatch, because the next step dereferences the optional, which
    // must not be empty there.
    ASSERT_EQ(value.has_value(), c.isNumber) << c.why;
    if (c.isNumber) {
        // The comparison is exact, with no tolerance. It takes 0.0 and -0.0 as equal; the sign of
        // a zero is checked by the bytewise comparison in WholeNumberStrtodTest.
        EXPECT_EQ(*value, c.value) << c.why;
    }
}

using namespace std::string_literals;

// Underflow and overflow are treated differently: "1e-400" is a number with value 0, "1e400" is
// none. The NUL row needs the s suffix, since a plain literal would end at the NUL and leave "1",
// a valid number. The minus sign row is split into two literals because a hex escape takes all hex
// digits after it, so the "1" would become part of \x92. The rows are named by index, as their
// texts hold characters that a test name cannot.
INSTANTIATE_TEST_SUITE_P(
    Forms, WholeNumberTest,
    testing::Values(
        NumberCase{"0.500", true, 0.5, "%.3f"}, NumberCase{"-12", true, -12, "%d"},
        NumberCase{"+3.25", false, 0, "a plus sign: no writer prints one"},
        NumberCase{"200000000.000", true, 2e8, "a large modulus"}, NumberCase{"1.5e-3", true, 0.0015, "an exponent"},
        NumberCase{"2E+06", true, 2e6, "VB CStr's exponent"}, NumberCase{".5", false, 0, "no integer digits"},
        NumberCase{"5.", false, 0, "no fraction digits"}, NumberCase{"-.5", false, 0, "a sign and no integer digits"},
        NumberCase{"-0.5e-2", true, -0.005, "every part"}, NumberCase{"-0.000", true, -0.0, "C's negative zero"},
        NumberCase{"1e-400", true, 0, "an underflow reads as strtod reads it"}, NumberCase{"", false, 0, "empty"},
        NumberCase{"4.9e-324", true, 4.9e-324, "the smallest subnormal, as strtod reads it"},
        NumberCase{"1.7976931348623157e308", true, 1.7976931348623157e308, "the largest double"},
        NumberCase{" 1", false, 0, "a blank belongs to the padding, not the number"},
        NumberCase{"nan", false, 0, "NaN"}, NumberCase{"inf", false, 0, "infinity"},
        NumberCase{"Infinity", false, 0, "infinity spelled out"},
        NumberCase{"1.#INF", false, 0, "the old runtime's infinity"}, NumberCase{"0x10", false, 0, "hexadecimal"},
        NumberCase{"1_000", false, 0, "a digit separator"}, NumberCase{"1,000", false, 0, "a thousands comma"},
        NumberCase{"1.2.3", false, 0, "two points"}, NumberCase{"-", false, 0, "a sign alone"},
        NumberCase{".", false, 0, "a point alone"}, NumberCase{"1e", false, 0, "an exponent without digits"},
        NumberCase{"1e+", false, 0, "an exponent sign without digits"}, NumberCase{"--1", false, 0, "two signs"},
        NumberCase{"1\0"s, false, 0, "a NUL byte"},
        NumberCase{"\xEF\xBC\x91\xEF\xBC\x92", false, 0, "full-width digits (UTF-8)"},
        NumberCase{"\x82\x50\x82\x51", false, 0, "full-width digits (CP932)"},
        NumberCase{"\xE2\x88\x92"
                   "1",
                   false,
                   0,
                   "the minus sign U+2212"},
        NumberCase{"1e400", false, 0, "beyond a double"}, NumberCase{"-1e400", false, 0, "beyond a double, negative"},
        NumberCase{"12abc", false, 0, "text after the digits"}),
    [](const auto& row) { return "case" + std::to_string(row.index); });

TEST(WholeNumberStrtodTest, ReadsEveryPrintedValueAsStrtodDoes)
{
    // Values of every size as the programs print them, ties of the last digit among them.
    const char* const formats[] = {"%.3f", "%.6f", "%.17g", "%.4e", "%d"};
    double value = 1e-310;
    // The factor is negative, so the signs alternate. Its size adds about 0.305 to the decimal
    // exponent at each step, so 2000 steps cover some 610 powers of ten, from a subnormal to just
    // under 1e300, and never reach infinity.
    for (int k = 0; k < 2000; ++k, value *= -2.0183) {  // 1e-310 .. 1e300
        for (const char* format : formats) {
            // Large enough for "%.6f" near 1e300: a sign, about 300 digits, the point, six
            // decimals and the closing NUL come to less than 310 characters.
            char text[400];
            // Converting a double beyond the range of int is undefined, so fmod first brings the
            // value below 1e9 in size. It keeps the sign, so negative integers are printed too.
            if (std::string(format) == "%d")
                std::snprintf(text, sizeof text, format, static_cast<int>(std::fmod(value, 1e9)));
            else
                std::snprintf(text, sizeof text, format, value);
            const std::optional<double> read = WholeNumber(text);
            ASSERT_TRUE(read) << text;
            const double expected = std::strtod(text, nullptr);
            // Compares the bits, not the values: a tiny negative value prints as "-0.000" with
            // "%.3f", and reading that as +0.0 would pass an ordinary comparison.
            EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << text;
        }
    }
}

TEST(PaddedNumberTest, DropsTheBlanksOfAFieldOnly)
{
    // An empty optional is unequal to any number, so these two lines also check that a value was
    // found.
    EXPECT_EQ(PaddedNumber("      0.500"), 0.5);
    EXPECT_EQ(PaddedNumber("1.0   "), 1.0);
    EXPECT_FALSE(PaddedNumber("           "));
    EXPECT_FALSE(PaddedNumber(""));
    EXPECT_FALSE(PaddedNumber("  1.0  2.0"));  // two values in one field
    EXPECT_FALSE(PaddedNumber("\t1.0"));       // the programs pad with blanks only
}

TEST(WholeIntegerTest, DropsTheFractionAndKeepsToTheRange)
{
    // Both bounds belong to the range: INT32_MAX is taken below and the next integer is refused.
    EXPECT_EQ(WholeInteger("1.000", 0, 10), 1);  // written "%.3f", read as an integer
    EXPECT_EQ(WholeInteger("-3", -5, 5), -3);
    EXPECT_EQ(WholeInteger("2147483647", INT32_MIN, INT32_MAX), 2147483647);
    EXPECT_FALSE(WholeInteger("2147483648", INT32_MIN, INT32_MAX));
    // This is 2 to the power 63, one more than a signed 64-bit integer holds, so a conversion made
    // ahead of the range check would already overflow.
    EXPECT_FALSE(WholeInteger("9223372036854775808", INT32_MIN, INT32_MAX));
    EXPECT_FALSE(WholeInteger("11", 0, 10));
    EXPECT_FALSE(WholeInteger("0x10", 0, 100));
}

/// A whole number without point or exponent: its value in each spelling,
/// nothing where that spelling takes no integer.
struct IntegerCase {
    std::string text;
    std::optional<long long> written;
    std::optional<long long> lenient;
    const char* why;
};
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << "\" (" << c.why << ")"; }

class IntegerValueTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerValueTest, TakesSignAndDigitsOnly)
{
    const IntegerCase& c = GetParam();
    // Two optionals are equal when both are empty or both hold the same value, so one comparison
    // checks refusal and value alike.
    EXPECT_EQ(IntegerValue(c.text, NumberSpelling::Written, INT32_MIN, INT32_MAX), c.written) << c.why;
    EXPECT_EQ(IntegerValue(c.text, NumberSpelling::Lenient, INT32_MIN, INT32_MAX), c.lenient) << c.why;
}

// Only "+3" divides the spellings: nothing as written, 3 in the lenient one. "1.0" is refused here
// although WholeInteger takes "1.000". The last text exceeds even an unsigned 64-bit integer, so
// it tests the reading of the digits and not just the range.
INSTANTIATE_TEST_SUITE_P(
    Forms, IntegerValueTest,
    testing::Values(IntegerCase{"12", 12, 12, "%d"}, IntegerCase{"-0", 0, 0, "minus zero"},
                    IntegerCase{"007", 7, 7, "leading zeros"}, IntegerCase{"+3", std::nullopt, 3, "a plus sign"},
                    IntegerCase{"+-3", std::nullopt, std::nullopt, "two signs"},
                    IntegerCase{"-", std::nullopt, std::nullopt, "a sign alone"},
                    IntegerCase{"", std::nullopt, std::nullopt, "empty"},
                    IntegerCase{"1.0", std::nullopt, std::nullopt, "a point: no whole number"},
                    IntegerCase{"1e3", std::nullopt, std::nullopt, "an exponent"},
                    IntegerCase{" 1", std::nullopt, std::nullopt, "a blank"},
                    IntegerCase{"2147483647", 2147483647, 2147483647, "the top of the range"},
                    IntegerCase{"-2147483648", INT32_MIN, INT32_MIN, "the bottom of the range"},
                    IntegerCase{"2147483648", std::nullopt, std::nullopt, "one beyond the range"},
                    IntegerCase{"99999999999999999999", std::nullopt, std::nullopt, "beyond any integer"}));

TEST(IntegerLengthTest, EndsAtTheFirstCharacterNoIntegerHolds)
{
    EXPECT_EQ(IntegerLength("12.5", NumberSpelling::Written), 2u);
    EXPECT_EQ(IntegerLength("0x3", NumberSpelling::Written), 1u);
    EXPECT_EQ(IntegerLength("-7 8", NumberSpelling::Written), 2u);
    EXPECT_EQ(IntegerLength("+7", NumberSpelling::Written), 0u);
    EXPECT_EQ(IntegerLength("+7", NumberSpelling::Lenient), 2u);
    // A sign counts only with a digit directly behind it, so the blank leaves a length of 0, not
    // 1.
    EXPECT_EQ(IntegerLength("- 7", NumberSpelling::Lenient), 0u);
}

TEST(NumberTextShownTest, ShowsControlBytes)
{
    EXPECT_EQ(NumberTextShown("   nan  "), "nan");
    // The length is given so that the NUL stays in the string. It is shown as four visible
    // characters, a backslash and "x00".
    EXPECT_EQ(NumberTextShown(std::string("1\0", 2)), "1\\x00");
}

}  // namespace number_text_test
