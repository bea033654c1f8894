/*
 * Checks the small helpers that format numbers, split a file path and intersect two straight
 * lines. Each test calls a helper with plain values and compares the outcome with a literal, and
 * no state passes from one test to the next. The cases concentrate on edges: rounding to zero,
 * values wider than their column, empty path parts, and crossings at or beyond the ends of the
 * interval.
 */
#include "main/model/helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace helpers_test {

struct FormatRightCase {
    double value;
    const char* fmt;
    int width;
    const char* expected;
    const char* why;
};
void PrintTo(const FormatRightCase& c, std::ostream* os) { *os << c.why; }

class FormatRightTest : public testing::TestWithParam<FormatRightCase> {};

TEST_P(FormatRightTest, PadsTheFormattedValue)
{
    const FormatRightCase& c = GetParam();
    EXPECT_EQ(Format_Right(c.value, c.fmt, c.width), c.expected) << c.why;
}

// Blanks go on the left up to the width: -12.25 becomes -12.250, 7 characters, so 4 blanks fill a
// column of 11. A value of 10 characters in a width of 8 comes back whole, so a column may grow
// but no digit is lost.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatRightTest,
    testing::Values(FormatRightCase{1.5, "#0.000", 11, "      1.500", "three decimals in a column of 11"},
                    FormatRightCase{-12.25, "##0.000", 11, "    -12.250", "minus sign kept with the digits"},
                    FormatRightCase{0.5, "0", 11, "          1", "integer pattern rounds half away from zero"},
                    FormatRightCase{-0.0004, "#0.000", 11, "      0.000", "no minus on a value that rounds to zero"},
                    FormatRightCase{
                        1, "##0.000", 11, "      1.000", "an integer under a decimal pattern gets decimals"},
                    FormatRightCase{7, "#0", 3, "  7", "block number in a head"},
                    FormatRightCase{12, "#0", 3, " 12", "two-digit block number"},
                    FormatRightCase{123456.5, "##0.000", 8, "123456.500", "too long: returned unpadded"}));

TEST(FormatZero3Test, PadsToThreeDigits)
{
    // 1234 shows that three is a minimum width, not a limit.
    const std::pair<int, const char*> cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {123, "123"}, {1234, "1234"}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(Format_Zero3(n), expected) << n;
}

struct SplitCase {
    const char* path;
    const char* folder;
    const char* name;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.path; }

class SplitFilePathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFilePathTest, SplitsAtTheLastSlash)
{
    const SplitCase& c = GetParam();
    // Both strings start with a value no case expects, so a part that comes out empty must have
    // been cleared by the call.
    std::string folder = "old", name = "old";
    Split_FilePath(c.path, folder, name);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
}

// The slash stays with the folder, so folder plus name gives the path back. A dot inside a folder
// name plays no part in the split.
INSTANTIATE_TEST_SUITE_P(Paths, SplitFilePathTest,
                         testing::Values(SplitCase{"/home/u/work/pier1.qsb", "/home/u/work/", "pier1.qsb"},
                                         SplitCase{"pier1.qsb", "", "pier1.qsb"}, SplitCase{"", "", ""},
                                         SplitCase{"/work/", "/work/", ""},
                                         SplitCase{"/a.b/設計.qsb", "/a.b/", "設計.qsb"}));

// The lines are y = a1 x + b1 and y = a2 x + b2, intersected between lo and hi. A result of 1
// means a crossing and -1 none, and then x is not read.
struct CrossCase {
    double a1, b1, a2, b2, lo, hi;
    int16_t result;
    double x;
    const char* why;
};
void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.why; }

class CrossLinesTest : public testing::TestWithParam<CrossCase> {};

TEST_P(CrossLinesTest, FindsTheTrueCrossing)
{
    const CrossCase& c = GetParam();
    const std::optional<LineCrossing> crossing = Cross_Lines(c.a1, c.b1, c.a2, c.b2, c.lo, c.hi);
    ASSERT_EQ(crossing.has_value(), c.result == 1) << c.why;
    if (crossing) {
        EXPECT_NEAR(crossing->x, c.x, 1e-7) << c.why;
        // y has to be the first line's value at the returned x, hence a far tighter limit than for
        // x itself, which may be off by 1e-7.
        EXPECT_NEAR(crossing->y, c.a1 * crossing->x + c.b1, 1e-12) << c.why;
        // On both lines: the difference is tiny.
        EXPECT_LT(std::fabs((c.a1 * crossing->x + c.b1) - (c.a2 * crossing->x + c.b2)), 1e-7) << c.why;
    }
}

// The expected x solves a1 x + b1 = a2 x + b2: 2x + 1 = -3x + 8 gives 1.4. Both ends belong to the
// interval and may come in either order. Equal slopes split into two outcomes: the same line twice
// yields lo, different intercepts yield no crossing.
INSTANTIATE_TEST_SUITE_P(
    Lines, CrossLinesTest,
    testing::Values(CrossCase{1, 0, -1, 2, 0, 10, 1, 1.0, "crossing at 1 inside [0, 10]"},
                    CrossCase{0.5, -3, 0, -7.5, -100, 100, 1, -9.0, "slope against a level line"},
                    CrossCase{1, 0, -1, 10, 0, 20, 1, 5.0, "crossing where a naive sum-of-ends test stops early"},
                    CrossCase{1, 0, 0, 0, 0, 4, 1, 0.0, "crossing exactly at lo"},
                    CrossCase{1, -4, 0, 0, 0, 4, 1, 4.0, "crossing exactly at hi"},
                    CrossCase{1, 0, 1, 0, 2, 6, 1, 2.0, "coinciding lines: the end lo"},
                    CrossCase{1, 0, 1, 1, 0, 10, -1, 0.0, "parallel lines never meet"},
                    CrossCase{1, 0, -1, 2, 5, 10, -1, 0.0, "crossing outside the interval"},
                    CrossCase{2, 1, -3, 8, 10, -10, 1, 1.4, "interval given backwards"}));

}  // namespace helpers_test
