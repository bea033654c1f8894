// The line crossing and the perpendicular point, with the two roundings of
// the perpendicular point kept apart.
#include "common/plane_geometry.h"

#include <gtest/gtest.h>

namespace plane_geometry_test {

TEST(IntersectLinesTest, FlagsSayWhichSegmentHoldsThePoint)
{
    double px = 7, py = 7;
    EXPECT_EQ(IntersectLines(-100, 5, 100, 5, 0, 0, 0, 10, px, py), 0);
    EXPECT_DOUBLE_EQ(px, 0);
    EXPECT_DOUBLE_EQ(py, 5);
    px = py = 7;
    EXPECT_EQ(IntersectLines(-100, 5, 100, 5, 0, 0, 0, 2, px, py), 2) << "beyond the short segment";
    EXPECT_DOUBLE_EQ(px, 0);
    EXPECT_DOUBLE_EQ(py, 5);
    EXPECT_EQ(IntersectLines(0, 0, 1, 1, 5, 0, 6, -1, px, py), 3) << "outside both, point still written";
    EXPECT_DOUBLE_EQ(px, 2.5);
    EXPECT_DOUBLE_EQ(py, 2.5);
}

TEST(IntersectLinesTest, ParallelLinesLeaveThePointAlone)
{
    double px = 7, py = 8;
    EXPECT_EQ(IntersectLines(-100, 5, 100, 5, 0, 6, 10, 6, px, py), -1);
    EXPECT_EQ(px, 7);
    EXPECT_EQ(py, 8);
}

TEST(PerpendicularPointLeftToRightTest, QuarterTurnFromTheDirection)
{
    double px = 0, py = 0;
    EXPECT_EQ(PerpendicularPointLeftToRight(0, 0, 0, 10, 2, px, py), 0);
    EXPECT_DOUBLE_EQ(px, -2);
    EXPECT_DOUBLE_EQ(py, 10);
    EXPECT_EQ(PerpendicularPointLeftToRight(0, 0, 0, 10, -2, px, py), 0);
    EXPECT_DOUBLE_EQ(px, 2);
    EXPECT_DOUBLE_EQ(py, 10);
    px = 3;
    py = 4;
    EXPECT_EQ(PerpendicularPointLeftToRight(1, 1, 1, 1, 2, px, py), -1);
    EXPECT_EQ(px, 3);
    EXPECT_EQ(py, 4);
}

TEST(PerpendicularPointTest, AQuarterTurnFromTheLine)
{
    double px = 7, py = 7;
    EXPECT_EQ(PerpendicularPoint(0, 0, 0, 10, 2, px, py), 0);
    EXPECT_DOUBLE_EQ(px, -2);
    EXPECT_DOUBLE_EQ(py, 10);
    EXPECT_EQ(PerpendicularPoint(1, 1, 1, 1, 2, px, py), -1) << "coincident points";
    EXPECT_DOUBLE_EQ(px, -2) << "left as it was";
}

TEST(PerpendicularPointTest, TheTwoRoundingsDifferInTheLastBit)
{
    // P1P2 of length 1 along +x at y = 0.7: the point lies straight above P2,
    // at x = 0.1 exactly, but 0.1 - 0.7 + 0.7 rounds to just below it.
    double px = 0, py = 0;
    ASSERT_EQ(PerpendicularPoint(-0.9, 0.7, 0.1, 0.7, 1, px, py), 0);
    EXPECT_EQ(px, 0.1);
    ASSERT_EQ(PerpendicularPointLeftToRight(-0.9, 0.7, 0.1, 0.7, 1, px, py), 0);
    EXPECT_EQ(px, 0.09999999999999998);
}

}  // namespace plane_geometry_test
