/*
 * Runs CheckFrameFile on two engine fixtures, which must pass, and on copies of the one-pile file
 * with one piece of text replaced, which must not. Each BrokenCase is planted in memory, so the
 * fixture on disk stays unchanged. Only the first problem is compared, so the checker's reporting
 * order matters here.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame_checker.h"
#include "testsupport.h"

namespace frame_checker_test {

/// A frame-model file of the engine's tests: one pile and a portal frame.
std::string EngineFrame(const std::string& name)
{
    return testsupport::ReadBytes(TestSourceDir() / ".." / ".." / "engine" / "tests" / "fixtures" / name);
}

TEST(FrameCheckerTest, SoundFilesPass)
{
    FrameFileSummary s;
    EXPECT_TRUE(CheckFrameFile(EngineFrame("one_pile.cal"), &s).empty());
    EXPECT_EQ(s.nodes, 3);
    EXPECT_EQ(s.members, 2);
    EXPECT_EQ(s.chains, 1);
    EXPECT_TRUE(CheckFrameFile(EngineFrame("portal.cal")).empty());
}

struct BrokenCase {
    std::string from, to;
    const char* problem;  // part of the first problem reported
};
// Found by gtest through the namespace of BrokenCase, so a failing case is named by its expected
// problem.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.problem; }

class BrokenFrameTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFrameTest, IsReported)
{
    const BrokenCase& c = GetParam();
    std::string bytes = EngineFrame("one_pile.cal");
    const auto at = bytes.find(c.from);
    // Without this stop, a reworded fixture would leave the fault unplanted.
    ASSERT_NE(at, std::string::npos) << c.from;
    // Changes the first occurrence only, so the text in from must reach far enough to single out
    // its place.
    bytes.replace(at, c.from.size(), c.to);
    const auto problems = CheckFrameFile(bytes);
    // Must stop the test here, as front() of an empty vector is undefined.
    ASSERT_FALSE(problems.empty()) << c.problem;
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
}

// With 4 node rows announced for 3, row 3 (counted from 0) is the next block's two-value head.
// Listing member 0 twice in the one chain counts as 2 chains. Member 1 is 10 m long: rigid zones
// of 4 and 6 leave 0, and 9.9995 leaves 0.0005, which is still refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenFrameTest,
    testing::Values(
        BrokenCase{"1011,3\r\n", "1011,4\r\n", "row 3 of block 1011 has 2 values"},
        BrokenCase{"1,2,0,1,", "1,3,0,1,", "end node of member 1 3"},
        BrokenCase{"\r\n0,1\r\n", "\r\n0,0\r\n", "member 0 belongs to 2 chains"},
        BrokenCase{"2,2,1\r\n", "2,3,1\r\n", "lists 2 members, its head says 3"},
        BrokenCase{"9999,0\r\n", "", "file ends early"}, BrokenCase{"1101,1\r\n", "1101,1\n", "ends without CR"},
        BrokenCase{"0.000,1\r\n1011", "0.000,7\r\n1011", "carries index 7"},
        BrokenCase{"1,2,0,1,0.000,0.000", "1,2,0,1,4.000,6.000", "member 1 has 0.000000 m between its rigid zones"},
        BrokenCase{"1,2,0,1,0.000,0.000", "1,2,0,1,0.000,9.9995", "member 1 has 0.000500 m between its rigid zones"}));

}  // namespace frame_checker_test
