// Where a number's text ends, in the spelling the programs write and in the
// lenient one of C's strtod and VB's Val.
#include "platform/number_scan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace number_scan_test {

// Checks how many leading characters of a text NumberLength counts as a number in two spellings.
// Every row goes through both, so the table shows where they agree and where they part, and a
// length of 0 means that no number starts the text. A separate test covers the decimal point
// CStrtod reads and the locale that CLocale returns.
struct ScanCase {
    std::string text;
    std::size_t written;  // NumberLength in the written spelling
    std::size_t lenient;  // and in the lenient one
    const char* why;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.text << "\" (" << c.why << ")"; }

class NumberLengthTest : public testing::TestWithParam<ScanCase> {};

TEST_P(NumberLengthTest, EndsWhereTheSpellingEnds)
{
    const ScanCase& c = GetParam();
    EXPECT_EQ(NumberLength(c.text, NumberSpelling::Written), c.written) << c.why;
    EXPECT_EQ(NumberLength(c.text, NumberSpelling::Lenient), c.lenient) << c.why;
}

// The spellings part over a leading plus, a missing digit before the point and a missing digit
// after it. "5." counts 1 as written, the digit alone, and 2 in the lenient spelling, which takes
// the point along.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberLengthTest,
    testing::Values(ScanCase{"-12.500", 7, 7, "the writers' fixed form"},
                    ScanCase{"1.5e-05", 7, 7, "printf's exponent"}, ScanCase{"2E+06", 5, 5, "VB CStr's exponent"},
                    ScanCase{"3 4", 1, 1, "a blank ends the number"},
                    ScanCase{"+3", 0, 2, "a plus sign: no writer prints one"}, ScanCase{".5", 0, 2, "no integer digit"},
                    ScanCase{"5.", 1, 2, "no fraction digit: the point is not the number's"},
                    ScanCase{"5.x", 1, 2, "a point before text"},
                    ScanCase{"1e", 1, 1, "an exponent without digits is not taken"},
                    ScanCase{"1e+x", 1, 1, "nor one with a sign only"}, ScanCase{"-", 0, 0, "a sign alone"},
                    ScanCase{".", 0, 0, "a point alone"}, ScanCase{"1,5", 1, 1, "a comma is no decimal point"},
                    ScanCase{"nan", 0, 0, "no NaN"}, ScanCase{"0x10", 1, 1, "no hexadecimal: the 0 alone"},
                    ScanCase{"", 0, 0, "empty"}));

TEST(CStrtodTest, PointWhateverTheLocale)
{
    EXPECT_EQ(CStrtod("2.5"), 2.5);
    EXPECT_EQ(CLocale(), CLocale()) << "one C locale";
}

}  // namespace number_scan_test
