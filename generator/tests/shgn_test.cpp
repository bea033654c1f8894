#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_fixture.h"

namespace {

TEST(ShgnTest, HeadLinesOfThePerpendicularFrame)
{
    ReadFixture f("rc0.cal");
    f.model.PlaceKuiHeads();
    EXPECT_EQ(f.model.ShgnHeadLines(),
              (std::vector<std::string>{
                  "1,0,0,0,24.000,25.000,0.500",
                  "50.000,30.000,0.900,3,3,0,0,0",
                  "0.010,1.000,0.020,0.150",
                  "15.000,13.000,3.000,2.000,5.000,0,1,1",
                  "-10.000,-10.000,0.000,0.000,0",
                  "3,3",
                  "5.000",   // row 2 of rows at 2.5, 7.5, 12.5: (12.5 - 2.5) / 2
              }));
}

TEST(ShgnTest, ParallelFrameTakesTheColumnWidth)
{
    ReadFixture f("rc1.cal");
    f.model.PlaceKuiHeads();
    EXPECT_EQ(f.model.ShgnHeadLines().back(), "4.000") << "last column: 13 - (11.5 + 6.5) / 2";
}

struct DirectionCase {
    const char* fixture;
    const char* flag;
};

class DirectionFlagTest : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionFlagTest, HokoHoldsTheDirectionIn11Columns)
{
    ReadFixture f(GetParam().fixture);
    f.model.WriteShgn();
    EXPECT_EQ(testsupport::ReadBytes(f.dir / "hoko.qqq"), GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Directions, DirectionFlagTest,
                         testing::Values(DirectionCase{"rc0.cal", "          0\r\n"},
                                         DirectionCase{"rc1.cal", "          1\r\n"}));

}  // namespace
