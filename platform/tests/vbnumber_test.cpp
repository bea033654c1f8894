/*
 * Checks the conversions between numbers and text that have to give the same digits as VB, and
 * beside them those that follow C. On the writing side VbFormat, VbCStr and AsWritten round on 15
 * significant decimal digits, while FormatDouble rounds the binary value like printf. On the
 * reading side VbVal, LeadingNumber and LeadingInteger take a number from the front of a text and
 * differ in how they treat blanks. Most checks are tables of value, expected result and reason.
 * The last test repeats some calls under a locale with a decimal comma and has to restore the
 * process-wide locale afterwards.
 */
#include "platform/vbnumber.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace vb_number_test {

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
    const char* why;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " as " << c.pattern; }

class VbFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(VbFormatTest, WritesLikeVb)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(VbFormat(c.value, c.pattern), c.text)
        << c.why << " (value " << c.value << ", pattern " << c.pattern << ")";
}

// Rounding takes two steps: the value is first brought to 15 significant digits, then cut to the
// pattern's decimals with halves away from zero. 1.005 is stored slightly below the half, becomes
// 1.00500000000000 in the first step and so gives 1.01. 1.0049999999 keeps its digits in the first
// step and gives 1.00.
INSTANTIATE_TEST_SUITE_P(
    Rounding, VbFormatTest,
    testing::Values(FormatCase{0.5, "0", "1", "half rounds away from zero, not to even"},
                    FormatCase{2.5, "0", "3", "half rounds away from zero, not to even"},
                    FormatCase{-2.5, "0", "-3", "negative half rounds away from zero"},
                    FormatCase{1.005, "0.00", "1.01", "binary 1.00499.. is 1.005 in 15 digits"},
                    FormatCase{0.0625, "0.000", "0.063", "exact binary tie rounds up, printf gives 0.062"},
                    FormatCase{2.675, "#0.00", "2.68", "binary 2.67499.. is 2.675 in 15 digits"},
                    FormatCase{1.0049999999, "0.00", "1.00", "below the half stays down"},
                    FormatCase{9.9996, "0.000", "10.000", "carry into a new integer digit"},
                    FormatCase{999.5, "#,##0", "1,000", "carry into a new thousands group"}));

INSTANTIATE_TEST_SUITE_P(Zero, VbFormatTest,
                         testing::Values(FormatCase{-0.0004, "0.000", "0.000", "rounds to zero: no minus sign"},
                                         FormatCase{-0.0, "0.00", "0.00", "negative zero: no minus sign"},
                                         FormatCase{-0.4, "0", "0", "rounds to zero: no minus sign"},
                                         FormatCase{
                                             -0.0005, "0.000", "-0.001", "rounds away from zero: keeps the sign"},
                                         FormatCase{0.4, "#0", "0", "one required integer digit"},
                                         FormatCase{0.4, "#0.000", "0.400", "optional digit before a required one"},
                                         FormatCase{0.0, "#", "", "VB writes nothing for zero under \"#\""},
                                         FormatCase{0.25, "#.00", ".25", "no integer digit required"},
                                         FormatCase{1e-300, "0.000", "0.000", "tiny value"}));

// A 0 is a digit that must be written, a # one that is written only when needed, so 7 under "000"
// is "007" and 42.4 under "###0" is "42". The placeholders before the point set a minimum, not a
// width: 1234.5678 under "##0.000" keeps all four integer digits.
INSTANTIATE_TEST_SUITE_P(Patterns, VbFormatTest,
                         testing::Values(FormatCase{1.5, "#0.000", "1.500", "decimals padded with zeros"},
                                         FormatCase{12.0, "#0.0", "12.0", "integer under a decimal pattern"},
                                         FormatCase{
                                             1234.5678, "##0.000", "1234.568", "more integer digits than placeholders"},
                                         FormatCase{-3.14159, "0.00", "-3.14", "negative"},
                                         FormatCase{7.0, "000", "007", "required digits pad with zeros"},
                                         FormatCase{42.4, "###0", "42", "optional digits take no room"},
                                         FormatCase{1234567.0, "#,##0", "1,234,567", "thousands grouped"},
                                         FormatCase{-1234.5, "#,##0.00", "-1,234.50", "grouping with decimals"},
                                         FormatCase{12.0, "#,##0", "12", "short value, no separator"},
                                         FormatCase{1.5, "0.0#", "1.5", "optional decimal left off"},
                                         FormatCase{1.25, "0.0#", "1.25", "optional decimal written when needed"},
                                         FormatCase{1.0, "0.##", "1.", "VB keeps the point"}));

// Digits after the 15th are replaced by zeros, not printed from the binary value:
// 123456789012345678 is rounded to 123456789012346 and filled up with three zeros.
INSTANTIATE_TEST_SUITE_P(
    Large, VbFormatTest,
    testing::Values(FormatCase{123456789012.345, "0.000", "123456789012.345", "15 significant digits"},
                    FormatCase{1e20, "0", "100000000000000000000", "beyond 15 digits pads with zeros"},
                    FormatCase{
                        123456789012345678.0, "0.0", "123456789012346000.0", "only 15 significant digits are shown"},
                    FormatCase{-32768.0, "0", "-32768", "integer limit"}));

TEST(VbFormatErrorTest, RejectsUnsupportedPatternsAndNonFiniteValues)
{
    // A comma is accepted only between integer placeholders; at the end, right before the point or
    // at the start it is refused, as are an empty pattern, a second point and a percent sign.
    for (const char* pattern : {"", "abc", "0.0.0", "#,##0,", "0,.00", "0%", ",0"})
        EXPECT_THROW(VbFormat(1.0, pattern), std::invalid_argument) << pattern;
    // The exception type tells the two faults apart: invalid_argument for the pattern,
    // domain_error for the value.
    EXPECT_THROW(VbFormat(std::nan(""), "0.0"), std::domain_error);
    EXPECT_THROW(VbFormat(HUGE_VAL, "0.0"), std::domain_error);
}

struct WrittenCase {
    double value;
    const char* pattern;
    // The number that a reader of the written text would get, as a double.
    double written;
    const char* why;
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.value << " as " << c.pattern; }

class AsWrittenTest : public testing::TestWithParam<WrittenCase> {};

TEST_P(AsWrittenTest, ReadsBackWhatTheFormatWrites)
{
    const WrittenCase& c = GetParam();
    EXPECT_EQ(AsWritten(c.value, c.pattern), c.written) << c.why;
    std::string text = VbFormat(c.value, c.pattern);
    // strtod stops at a comma, so "1,235" would read as 1.
    std::erase(text, ',');  // the thousands separators
    // The second check ties AsWritten to VbFormat itself, so the two cannot drift apart even if a
    // table value is changed. strtod follows the locale and needs the decimal point of the C
    // locale here.
    EXPECT_EQ(AsWritten(c.value, c.pattern), std::strtod(text.c_str(), nullptr)) << c.why << ": the text " << text;
}

// 0.145 is stored as 0.14499.., so rounding the binary value gives 0.14. Through 15 digits it is
// 0.145 again, a half, and goes to 0.15.
INSTANTIATE_TEST_SUITE_P(
    Halves, AsWrittenTest,
    testing::Values(WrittenCase{0.145, "0.00", 0.15, "written \"0.15\"; the binary 0.14499.. alone gives 0.14"},
                    WrittenCase{-0.145, "0.00", -0.15, "a negative half, away from zero"},
                    WrittenCase{1.0005, "##0.000", 1.001, "three decimals"},
                    WrittenCase{2.5, "###0", 3.0, "no decimals: away from zero, not to even"},
                    WrittenCase{0.05, "#0.0", 0.1, "one decimal"},
                    WrittenCase{0.1449999, "0.00", 0.14, "below the half"},
                    WrittenCase{1234.5, "#,##0", 1235.0, "grouping does not change the value"}));

INSTANTIATE_TEST_SUITE_P(
    Zero, AsWrittenTest,
    testing::Values(WrittenCase{-0.0004, "0.000", 0.0, "rounds to zero"}, WrittenCase{1e-300, "0.00", 0.0, "tiny"},
                    WrittenCase{123456789012345678.0, "0.0", 123456789012346000.0, "15 significant digits"}));

TEST(AsWrittenTest, ZeroReadsBackWithoutASign)
{
    // The sign bit is tested because -0.0 == 0.0 is true, and EXPECT_EQ would let a negative zero
    // pass.
    EXPECT_FALSE(std::signbit(AsWritten(-0.0004, "0.000")));
    EXPECT_FALSE(std::signbit(AsWritten(-0.0, "0.0")));
}

// Every half of a three-decimal field between 0 and 50 (x.xxx5, as typed)
// is written rounded up, and the check reads what is written.
TEST(AsWrittenTest, EveryTypedHalfBelowFiftyReadsAsWrittenUp)
{
    constexpr int kThousandths = 50000;
    for (int k = 0; k < kThousandths; ++k) {
        char typedText[16];
        // k counts thousandths and the 5 is the fourth decimal: k = 145 gives "0.1455", which must
        // be written as 0.146. The longest text, "49.9995", fits the buffer easily.
        std::snprintf(typedText, sizeof typedText, "%d.%03d5", k / 1000, k % 1000);
        // Parsing the text gives the same double as typed input. Adding 0.0005 to k / 1000.0 could
        // end on a neighbouring one.
        const double typed = std::strtod(typedText, nullptr);
        // k + 1 and 1000 are exact, and one division is rounded correctly, so this is the double
        // nearest to the decimal value and can be compared for equality.
        const double up = (k + 1) / 1000.0;
        // ASSERT ends the test at the first wrong value; a general fault would otherwise print up
        // to 100000 failures.
        ASSERT_EQ(AsWritten(typed, "#0.000"), up) << "typed " << typed;
        ASSERT_EQ(AsWritten(-typed, "#0.000"), -up) << "typed " << -typed;
    }
}

TEST(AsWrittenTest, PassesValuesThatAreNotFiniteAndRefusesUnknownPatterns)
{
    // VbFormat throws for these values, but AsWritten hands them back unchanged. NaN is unequal to
    // itself and needs isnan.
    EXPECT_TRUE(std::isnan(AsWritten(std::nan(""), "0.0")));
    EXPECT_EQ(AsWritten(HUGE_VAL, "0.0"), HUGE_VAL);
    EXPECT_THROW(AsWritten(1.0, "0%"), std::invalid_argument);
}

struct HalfEvenCase {
    double value;
    int decimals;
    double rounded;
    const char* why;
};

void PrintTo(const HalfEvenCase& c, std::ostream* os) { *os << c.value << " to " << c.decimals << " decimals"; }

class RoundHalfEvenTest : public testing::TestWithParam<HalfEvenCase> {};

TEST_P(RoundHalfEvenTest, HalvesGoToTheEvenDigit)
{
    const HalfEvenCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.rounded) << c.why;
}

// With 3 decimals, 9.0125 lies between 9.012 and 9.013 and goes to the even 2, while 9.0135 goes
// up to 9.014. Neither has an exact binary form, so the half must be recognised in the decimal
// digits. The smallest excess, as in 9.01250001, makes it an ordinary rounding up.
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenTest,
                         testing::Values(HalfEvenCase{9.0125, 3, 9.012, "a half after an even digit stays"},
                                         HalfEvenCase{9.0135, 3, 9.014, "a half after an odd digit goes up"},
                                         HalfEvenCase{-2.0005, 3, -2.0, "negative, to the even digit"},
                                         HalfEvenCase{3.33333333, 3, 3.333, "below the half"},
                                         HalfEvenCase{9.01250001, 3, 9.013, "above the half"},
                                         HalfEvenCase{5.0, 3, 5.0, "nothing to cut"},
                                         HalfEvenCase{0.5, 0, 0.0, "a half to zero"},
                                         HalfEvenCase{1.5, 0, 2.0, "a half to two"},
                                         HalfEvenCase{0.0004, 3, 0.0, "below the last place"},
                                         HalfEvenCase{12345678901234.5, 3, 12345678901234.5, "no digit beyond 15"}));

struct CStrCase {
    double value;
    const char* text;
    const char* why;
};

void PrintTo(const CStrCase& c, std::ostream* os) { *os << c.value << " (" << c.why << ")"; }

class VbCStrTest : public testing::TestWithParam<CStrCase> {};

TEST_P(VbCStrTest, PlainNumberLikeVb)
{
    const CStrCase& c = GetParam();
    EXPECT_EQ(VbCStr(c.value), c.text) << c.why;
}

// The sum 0.1 + 0.2 is stored as 0.30000000000000004 and shortens to 0.3 at 15 digits. Magnitudes
// from 0.00001 up to 15 integer digits are written in full; 2e-6 and 1.5e20 lie outside and take
// the E form, with a signed exponent of at least two digits.
INSTANTIATE_TEST_SUITE_P(Values, VbCStrTest,
                         testing::Values(CStrCase{122.5, "122.5", "a half stays, no rounding to whole"},
                                         CStrCase{245, "245", "no point for a whole number"},
                                         CStrCase{61.25, "61.25", "trailing zeros dropped"},
                                         CStrCase{0.5, "0.5", "a leading zero before the point"},
                                         CStrCase{-3, "-3", "sign kept"}, CStrCase{-0.0, "0", "no minus on zero"},
                                         CStrCase{0.1 + 0.2, "0.3", "15 significant digits hide the binary tail"},
                                         CStrCase{123456789012345.0, "123456789012345", "15 digits still fixed"},
                                         CStrCase{1.5e20, "1.5E+20", "large values in the E form"},
                                         CStrCase{0.00001, "0.00001", "smallest fixed magnitude"},
                                         CStrCase{2e-6, "2E-06", "below it the E form"}));

TEST(VbCStrTest, RefusesValuesThatAreNotFinite)
{
    EXPECT_THROW(VbCStr(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(VbCStr(std::numeric_limits<double>::infinity()), std::domain_error);
}

// Shared by the tables for VbVal and LeadingNumber, so that the same kind of text can be compared
// under both rules.
struct ParseCase {
    const char* text;
    double value;
    const char* why;
};

// PrintToString quotes the text and escapes tabs and CR, which would be invisible in a test
// report.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class VbValTest : public testing::TestWithParam<ParseCase> {};

TEST_P(VbValTest, TakesTheLeadingNumber)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(VbVal(c.text), c.value) << c.why << " (\"" << c.text << "\")";
}

// Blanks and tabs are skipped even inside the number, so " 1 2\t3" is 123 and not 1. Any other
// character that does not fit ends it: "1,5" gives 1, and "2e" gives 2 because an exponent needs
// digits. Two columns separated only by blanks would therefore run together and must be cut apart
// before the call.
INSTANTIATE_TEST_SUITE_P(Texts, VbValTest,
                         testing::Values(ParseCase{"      1.500", 1.5, "right-aligned column"},
                                         ParseCase{"-0.25abc", -0.25, "stops at the first other character"},
                                         ParseCase{" 1 2\t3", 123.0, "blanks inside the number are skipped"},
                                         ParseCase{"- 5", -5.0, "blank after the sign"},
                                         ParseCase{"1.5e3", 1500.0, "exponent"},
                                         ParseCase{"2e", 2.0, "exponent without digits is not taken"},
                                         ParseCase{".5", 0.5, "no integer digit"},
                                         ParseCase{"1,5", 1.0, "comma is no decimal point"},
                                         ParseCase{"", 0.0, "empty"}, ParseCase{"abc", 0.0, "not a number"},
                                         ParseCase{"-", 0.0, "sign alone"}, ParseCase{"inf", 0.0, "no infinity"},
                                         ParseCase{"0x1A", 0.0, "no hex"}));

class LeadingNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(LeadingNumberTest, ReadsLikeAtof)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(LeadingNumber(c.text), c.value) << c.why << " (\"" << c.text << "\")";
}

// Blanks are skipped only in front: "1 2" gives 1, where VbVal would go on to 12. Unlike strtod,
// it does not take "nan", "-infinity" or hexadecimal, so "0x10" stops after the 0. A value too
// small for a double becomes 0, while one too large is an error, tested below.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumberTest,
    testing::Values(ParseCase{"  \t-12.5e-1xyz", -1.25, "blanks, sign, point, exponent"},
                    ParseCase{"+3.", 3.0, "plus sign and bare point"}, ParseCase{"1 2", 1.0, "a blank ends the number"},
                    ParseCase{"1.000\r", 1.0, "trailing CR is harmless"},
                    ParseCase{"7E+", 7.0, "incomplete exponent is not taken"},
                    ParseCase{"1e-400", 0.0, "underflow gives zero"}, ParseCase{"", 0.0, "nothing gives 0"},
                    ParseCase{"$comment", 0.0, "comment gives 0"}, ParseCase{"nan", 0.0, "no NaN"},
                    ParseCase{"-infinity", 0.0, "no infinity"}, ParseCase{"0x10", 0.0, "no hex: only the 0 is read"}));

// A text without a number quietly gives 0, but a number that does not fit must not turn into
// infinity or a clipped limit. The 20 digits of the last case exceed even a 64-bit long.
TEST(LeadingNumberTest, OverflowIsAnError)
{
    EXPECT_THROW(LeadingNumber("1e999"), std::overflow_error);
    EXPECT_THROW(VbVal("-1e999"), std::overflow_error);
    EXPECT_THROW(LeadingInteger("99999999999999999999"), std::overflow_error);
}

struct IntegerCase {
    const char* text;
    long value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class LeadingIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(LeadingIntegerTest, ReadsLikeAtoi)
{
    EXPECT_EQ(LeadingInteger(GetParam().text), GetParam().value) << GetParam().text;
}

// Reading ends at the point, so "1.000" is 1. Leading white space includes line ends, but a blank
// after the sign ends the attempt: "- 1" is 0 here, while VbVal reads "- 5" as -5.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingIntegerTest,
                         testing::Values(IntegerCase{"  -1", -1}, IntegerCase{"1.000", 1}, IntegerCase{"+42abc", 42},
                                         IntegerCase{"", 0}, IntegerCase{"- 1", 0}, IntegerCase{"x1", 0},
                                         IntegerCase{"\r\n 7", 7}));

struct CIntCase {
    double value;
    int16_t result;
};

void PrintTo(const CIntCase& c, std::ostream* os) { *os << c.value; }

class VbCIntTest : public testing::TestWithParam<CIntCase> {};

TEST_P(VbCIntTest, RoundsHalfToEven) { EXPECT_EQ(VbCInt(GetParam().value), GetParam().result) << GetParam().value; }

// The range applies to the rounded value: 32767.4 becomes 32767 and fits, and -32768.5 goes to the
// even -32768 and just fits.
INSTANTIATE_TEST_SUITE_P(Values, VbCIntTest,
                         testing::Values(CIntCase{2.5, 2}, CIntCase{3.5, 4}, CIntCase{-2.5, -2}, CIntCase{-3.5, -4},
                                         CIntCase{0.5, 0}, CIntCase{1.5, 2}, CIntCase{2.5000001, 3}, CIntCase{-0.4, 0},
                                         CIntCase{1.999, 2}, CIntCase{32767.4, 32767}, CIntCase{-32768.5, -32768}));

TEST(VbCIntTest, OutsideSixteenBitsIsAnOverflow)
{
    // 32767.5 goes to the even 32768, one above the limit, and -32768.6 goes to -32769. NaN needs
    // care in the range check, because comparing it with either limit gives false.
    for (const double value : {32767.5, -32768.6, 1e10, -1e300, std::nan("")})
        EXPECT_THROW(VbCInt(value), std::overflow_error) << value;
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.value << " with " << c.decimals << " decimals"; }

class FormatDoubleTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatDoubleTest, PrintsLikePrintf)
{
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatDouble(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatDoubleTest,
                         testing::Values(FixedCase{1.5, 3, "1.500"}, FixedCase{0.0625, 3, "0.062"},
                                         FixedCase{2.5, 0, "2"}, FixedCase{-0.0004, 3, "-0.000"},
                                         FixedCase{-0.0, 2, "-0.00"}, FixedCase{1e20, 1, "100000000000000000000.0"},
                                         FixedCase{1.005, 2, "1.00"}));

// A locale with a decimal comma must not change any of the above.
TEST(LocaleTest, DecimalCommaLocaleDoesNotLeakIn)
{
    testsupport::TempDir dir;
    // setlocale returns null and leaves the locale as it was when the system does not have it
    // installed.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        // Build the locale privately when the system has its sources.
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            // LOCPATH tells glibc where to look for locales and has to be set before setlocale is
            // tried again.
            setenv("LOCPATH", dir.path().c_str(), 1);
            std::setlocale(LC_ALL, "de_DE.UTF-8");
        }
    }
    // Copied into a string because later setlocale calls may overwrite what localeconv points to.
    // The decimal sign itself is checked, which covers a failure in any of the steps above.
    const std::string decimalPoint = std::localeconv()->decimal_point;
    if (decimalPoint != ",") {
        // GTEST_SKIP leaves the function, so locale and environment have to be restored first.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        GTEST_SKIP() << "no locale with a decimal comma";
    }
    // The results are gathered under the comma locale and checked only after the C locale is back.
    // Plain printf would write "-0,25" here, and plain strtod would stop at the point and read
    // "1.5" as 1.
    const std::string formatted = VbFormat(1234.5, "#0.000");
    const std::string fixed = FormatDouble(-0.25, 2);
    const double val = VbVal("1.5");
    const double leading = LeadingNumber("2.25");
    // The locale belongs to the whole process; left in place, it would reach later tests, some of
    // which call strtod and snprintf directly.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_EQ(formatted, "1234.500");
    EXPECT_EQ(fixed, "-0.25");
    EXPECT_EQ(val, 1.5);
    EXPECT_EQ(leading, 2.25);
}

}  // namespace vb_number_test
