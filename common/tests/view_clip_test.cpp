/*
 * Runs Clip_SegmentToView on a table of segments against one fixed window, (0, 0)-(10, 10), and
 * compares the return value and all four end coordinates. Each row also carries the rule it stands
 * for, which appears in the failure message.
 */
#include "common/view_clip.h"

#include <gtest/gtest.h>

namespace view_clip_test {

struct Seg {
    double x1, y1, x2, y2;
};

struct ClipCase {
    Seg in;
    int16_t result;
    Seg out;
    const char* why;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in ClipCase's
// namespace; without it a failing parameter would be shown as raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.why; }

class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, CutsToTheWindow)
{
    const ClipCase& c = GetParam();
    // A copy, because the call rewrites its coordinates in place and the parameter is const.
    Seg s = c.in;
    EXPECT_EQ(Clip_SegmentToView(s.x1, s.y1, s.x2, s.y2, 0, 0, 10, 10), c.result) << c.why;
    EXPECT_DOUBLE_EQ(s.x1, c.out.x1) << c.why;
    EXPECT_DOUBLE_EQ(s.y1, c.out.y1) << c.why;
    EXPECT_DOUBLE_EQ(s.x2, c.out.x2) << c.why;
    EXPECT_DOUBLE_EQ(s.y2, c.out.y2) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Window0To10, ClipTest,
    testing::Values(ClipCase{{2, 2, 8, 8}, 0, {2, 2, 8, 8}, "both ends inside: unchanged"},
                    ClipCase{{-5, 5, 5, 5}, 0, {0, 5, 5, 5}, "first end outside takes the left crossing"},
                    ClipCase{{5, 5, 15, 5}, 0, {5, 5, 10, 5}, "second end outside takes the right crossing"},
                    ClipCase{{-5, 5, 15, 5}, 0, {0, 5, 10, 5}, "two crossings, left first"},
                    ClipCase{{15, 5, -5, 5}, 0, {0, 5, 10, 5}, "two crossings in edge order: the segment turns round"},
                    ClipCase{{-5, -5, -1, 20}, 1, {-5, -5, -1, 20}, "misses the window: 1, unchanged"},
                    ClipCase{{-5, 0, 15, 0}, 0, {0, 0, 10, 0}, "along the bottom edge: only the side edges cross"},
                    ClipCase{{5, 5, 15, 15}, 0, {10, 10, 10, 10}, "through a corner: two crossings at one point"},
                    ClipCase{{-5, -5, 15, 15}, 0, {-5, -5, 15, 15}, "four crossings: unchanged"},
                    ClipCase{{10, 5, 15, 5}, 0, {10, 5, 10, 5}, "one end on the border: the segment becomes a point"}));

}  // namespace view_clip_test
