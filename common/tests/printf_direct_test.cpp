#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/printf_direct.h"

namespace printf_direct_test {

struct Formatted {
    bool direct = false;
    std::string text, expected;
};

/// The direct text of one call beside what vsnprintf writes for it.
Formatted Both(const char* format, ...)
{
    Formatted f;
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    f.text = "prefix|";
    f.direct = AppendDirect(f.text, format, args);
    char buffer[1024];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, again);
    f.expected = "prefix|" + std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
    va_end(again);
    va_end(args);
    return f;
}

// Every real conversion the result files use, and neighbours of them.
const char* const kRealFormats[] = {"%f",
                                    "%.3f",
                                    "%11.3f",
                                    "%18.3f",
                                    "%11.6f",
                                    "%11.4f",
                                    "%.0f",
                                    "%.1f",
                                    "%.2f",
                                    "%.10f",
                                    "%.17f",
                                    "%-12.3f|",
                                    "%012.3f",
                                    "%+.3f",
                                    "% .3f",
                                    "%1.2f"};

/// Values where a formatter goes wrong: exact binary ties at several
/// precisions, signed zeros and negatives that round to zero, carries into a
/// new digit, the ends of the double range, and the engine's magnitudes.
std::vector<double> HardValues()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.125,
                                  0.375,
                                  -0.625,
                                  1.0005,
                                  0.0005,
                                  -0.0004,
                                  -0.0005,
                                  2.675,
                                  9.9995,
                                  99.9999995,
                                  999999.9999995,
                                  1e-7,
                                  -1e-7,
                                  5e-324,
                                  -5e-324,
                                  DBL_MIN,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  1e15,
                                  1e16 + 2,
                                  9007199254740993.0,
                                  1e22,
                                  1e23,
                                  123456789.123456789,
                                  0.1,
                                  0.2,
                                  0.3,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  18446744073709.551615,  // "%f" scaled to the edge of 64 bits
                                  18446744073709.55,
                                  18446744073709551615.0 / 1e3,
                                  9007199254740992.0 * 1024,   // the largest shift of an integer
                                  9007199254740992.0 * 2048};  // one beyond it
    // k / 2^n: exact ties of the decimal precisions up to n.
    for (int n = 1; n <= 12; ++n)
        for (int k = -40; k <= 40; ++k) values.push_back(std::ldexp(static_cast<double>(2 * k + 1), -n));
    for (int k = 0; k < 2000; ++k) values.push_back((k + 0.5) / 1000.0);  // near ties of "%.3f"
    return values;
}

/// Random doubles over every magnitude the files may carry, and random bit
/// patterns over the whole range.
std::vector<double> RandomValues()
{
    std::mt19937_64 random(20261215);
    std::vector<double> values;
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int k = 0; k < 6000; ++k) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    while (values.size() < 8000) {
        double d;
        const std::uint64_t bits = random();
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
    }
    return values;
}

TEST(PrintfDirect, RealsPrintAsPrintfPrintsThem)
{
    std::vector<double> values = HardValues();
    for (double v : RandomValues()) values.push_back(v);
    int shown = 0;
    for (const char* format : kRealFormats) {
        for (double v : values) {
            const Formatted f = Both(format, v);
            ASSERT_TRUE(f.direct) << format;
            if (f.text != f.expected && ++shown <= 20) {
                ADD_FAILURE() << format << " of " << std::hexfloat << v << ": " << f.text << " instead of "
                              << f.expected;
            }
        }
    }
}

TEST(PrintfDirect, IntegersPrintAsPrintfPrintsThem)
{
    const int values[] = {0, 1, -1, 9, 10, -10, 99999999, 123456789, INT_MAX, INT_MIN, INT_MIN + 1};
    const char* const formats[] = {"%d", "%11d", "%9d", "%10d", "%3d", "%-5d|", "%05d", "%+d", "% d", "%i"};
    for (const char* format : formats) {
        for (int v : values) {
            const Formatted f = Both(format, v);
            ASSERT_TRUE(f.direct) << format;
            EXPECT_EQ(f.text, f.expected) << format << " of " << v;
        }
    }
}

// Whole lines of the result files, as the engine writes them.
TEST(PrintfDirect, ResultLinesPrintAsPrintfPrintsThem)
{
    const std::vector<Formatted> lines = {
        Both("  %18.3f  %18.3f  %18.3f  %18.3f %9d\n", 12.5, -0.0004, 1234567.8905, -0.0, 3),
        Both("%11.6f%11.4f%11.3f%11d %-30s %-30s\n", 0.0123456, -1.5, 0.25, 7, "M1100", "N0000"),
        Both("%d,%d,%.3f,%f,%f\n", 3, -4, 2.0e8, 0.0012345, -1e-9),
        Both("%dスパン,N,S,M", 12),
        Both("100%% %s", "")};
    for (const Formatted& f : lines) {
        EXPECT_TRUE(f.direct);
        EXPECT_EQ(f.text, f.expected);
    }
}

// A conversion the direct path does not make leaves the text as it was, so
// that the caller can make it with vsnprintf.
struct RefusedCase {
    const char* format;
    double value;
    const char* why;
};
class PrintfDirectRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(PrintfDirectRefuses, LeavesTheTextUnchanged)
{
    const RefusedCase& c = GetParam();
    const Formatted f = Both(c.format, c.value);
    EXPECT_FALSE(f.direct) << c.why;
    EXPECT_EQ(f.text, "prefix|") << c.why;
}
INSTANTIATE_TEST_SUITE_P(Table, PrintfDirectRefuses,
                         testing::Values(RefusedCase{"a %f", INFINITY, "printf's inf, after text already appended"},
                                         RefusedCase{"%f", -NAN, "printf's -nan"},
                                         RefusedCase{"%g", 1.0, "shortest form"},
                                         RefusedCase{"%e", 1.0, "exponent form"},
                                         RefusedCase{"%#.0f", 1.0, "alternate form"},
                                         RefusedCase{"%.101f", 1.0, "more decimals than the direct path makes"},
                                         RefusedCase{"%lf", 1.0, "a length modifier"}));

}  // namespace printf_direct_test
