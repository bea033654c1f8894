/*
 * Checks the two printf-style formatters, which share C's conversion rules and part only at reals
 * that print as zero. The plain one is compared with literal text, both for a line made anew and
 * for text added to a string that already holds some. The page one runs through a table whose
 * texts are formatted while the rows are built, so the test body only compares two strings.
 * Conversions that page text does not take must end in an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <stdexcept>
#include <string>

#include "common/printf_text.h"

namespace printf_text_test {

// AppendPrintf takes a va_list, so this turns the tests' plain arguments into one. Each va_start
// needs its va_end in the same function, after the list's last use.
void Append(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendPrintf(out, format, args);
    va_end(args);
}

TEST(PrintfText, FormatsAndAppendsWithoutTruncating)
{
    EXPECT_EQ(FormatLine("%d,%.3f,%s", 7, -0.5, "x"), "7,-0.500,x");
    EXPECT_EQ(FormatLine("%s", ""), "");
    // At 5000 characters the text is far longer than a line; the "!" behind it is lost if anything
    // is cut.
    const std::string wide(5000, 'a');
    EXPECT_EQ(FormatLine("%s!", wide.c_str()), wide + "!");

    std::string text = "head\n";
    // Width 11 puts nine spaces before 42. The empty append after it must leave the text as it is.
    Append(text, "%11d\n", 42);
    Append(text, "%s", "");
    EXPECT_EQ(text, "head\n         42\n");
}

// Page text: a real that prints as zero at its precision prints as +0 does;
// every other conversion is C's.
struct PageTextCase {
    std::string text;
    std::string expected;
    const char* why;
};
class PageTextTest : public testing::TestWithParam<PageTextCase> {};

TEST_P(PageTextTest, PrintsNoSignedZero) { EXPECT_EQ(GetParam().text, GetParam().expected) << GetParam().why; }
// C prints -0.04 at one decimal as "-0.0"; page text drops the sign because no digit but zero is
// left, while -0.06 prints as "-0.1" and keeps it. A dropped sign must not shorten the field: in
// "%6.1f" a space takes its place.
INSTANTIATE_TEST_SUITE_P(
    Table, PageTextTest,
    testing::Values(
        PageTextCase{FormatPageText("%.1f", -0.04), "0.0", "rounds to zero at one decimal"},
        PageTextCase{FormatPageText("%.1f", -0.06), "-0.1", "rounds away from zero: keeps its sign"},
        PageTextCase{FormatPageText("%6.1f|", -0.0), "   0.0|", "negative zero keeps the field width"},
        PageTextCase{FormatPageText("%-6.1f|", -0.01), "0.0   |", "left-aligned"},
        PageTextCase{FormatPageText("%+8.3f", -0.0004), "  +0.000", "a sign flag prints the sign of +0"},
        PageTextCase{FormatPageText("%.0f", -0.4), "0", "no decimals"},
        PageTextCase{FormatPageText("%1.2f", -1e-17), "0.00", "an axis tick computed as a tiny negative"},
        PageTextCase{FormatPageText("%.2e", -0.0), "0.00e+00", "exponent form of zero"},
        PageTextCase{FormatPageText("%e", -1e-300), "-1.000000e-300", "tiny but not zero in exponent form"},
        PageTextCase{FormatPageText("%g", -0.0), "0", "shortest form"},
        PageTextCase{FormatPageText("%Lf", -0.0L), "0.000000", "long double"},
        PageTextCase{FormatPageText("%*.*f", 8, 2, -0.001), "    0.00", "width and precision from arguments"},
        PageTextCase{FormatPageText("%.*f", -1, -0.0), "0.000000", "a negative precision is ignored"},
        PageTextCase{FormatPageText("%.3f %f", -HUGE_VAL, std::nan("")), "-inf nan", "non-finite values as C"},
        PageTextCase{FormatPageText("%s=%5.1f (%d) %3ld%%", "a", -0.01, -3, -7L),
                     "a=  0.0 (-3)  -7%",
                     "strings and integers around a real"},
        PageTextCase{FormatPageText("%hhd %zu %llx %c %05.1f", 300, std::size_t{9}, 255ULL, 'q', -2.25),
                     FormatLine("%hhd %zu %llx %c %05.1f", 300, std::size_t{9}, 255ULL, 'q', -2.25),
                     "other conversions exactly as printf"}));

TEST(PrintfText, PageTextRefusesConversionsNotWrittenOnPages)
{
    // "%n" stores a count through a pointer, so the call passes a real int to match the
    // conversion.
    int written = 0;
    EXPECT_THROW(FormatPageText("%d%n", 1, &written), std::invalid_argument);
    EXPECT_THROW(FormatPageText("%ls", L"w"), std::invalid_argument);
}

}  // namespace printf_text_test
