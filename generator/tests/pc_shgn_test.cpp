// Report-summary lines of the PC deck for the small PC pier, in both study
// directions: golden files, and the weight W worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "generator/deck.h"
#include "generator/output_file.h"
#include "generator/pc_shgn.h"
#include "generator/tests/model_fixture.h"

namespace pc_shgn_test {

std::vector<std::string> PcLines(CPierModel& m)
{
    PrepareFrame(m);
    BuildDeck(m);
    std::vector<std::string> lines;
    AppendShgnBeamLines(m, lines);
    AppendShgnBeamWeightLines(m, lines);
    return lines;
}

struct ShgnCase {
    const char* fixture;
    const char* golden;
    std::size_t weightLine;  // index of the line "W,kh W"
    const char* weight;
    const char* why;
};
void PrintTo(const ShgnCase& c, std::ostream* os) { *os << c.why; }

class PcShgnTest : public testing::TestWithParam<ShgnCase> {};

TEST_P(PcShgnTest, LinesOfTheDeck)
{
    const ShgnCase& c = GetParam();
    ReadFixture f(c.fixture);
    const std::vector<std::string> lines = PcLines(f.model);
    ASSERT_GT(lines.size(), c.weightLine);
    EXPECT_EQ(lines[c.weightLine], c.weight) << c.why;
    WriteCrLfLines(f.dir / "shgn_pc.csv", lines);
    testsupport::ExpectSameAsGolden(f.dir / "shgn_pc.csv", Golden(c.golden));
}

// 36 lines of cap beam, girders, curbs and deck rows come first.
// Along (pc0): two span blocks (ExamNo 1 of 2 spans),
// W = beam 970.2 + strip 73.5 + girders 1486.455 + pavement 162.563 + curbs
// 95.091 + 101.154; kh 0.15.
// Across (pc1): W = girders 1579.492 + connectors 1309.77 + strips 99.225.
INSTANTIATE_TEST_SUITE_P(
    Directions, PcShgnTest,
    testing::Values(ShgnCase{"pc0.cal", "shgn_pc0_deck.csv", 36, "2888.963,433.344", "frame along the middle cap beam"},
                    ShgnCase{"pc1.cal", "shgn_pc1_deck.csv", 36, "2988.487,448.273", "frame across the cap beams"}));

TEST(PcShgn, OuterCapBeamWritesOneSpan)
{
    ReadFixture f("pc0.cal");
    f.model.Cal.ExamPerp.No = 0;  // the first cap beam carries girders from one side
    f.model.Cal.ExamPerp.First = 0;
    const std::vector<std::string> lines = PcLines(f.model);
    const std::size_t a1 = 36;
    // A4 "ItemLength[0],ExamNo,spans", then A5 and A6 once, then the row count.
    EXPECT_EQ(lines[a1 + 3], "4.500,0,2");  // w - v / 2 = 5 - 0.5
    EXPECT_EQ(lines[a1 + 4], "0.500,0.300,9.500") << "span 0";
    EXPECT_EQ(lines[a1 + 6], "9") << "no second span block";
}

// Across the cap beams each span's line load takes the curbs to the
// nearest 0.001 (an exact half away from zero); the summary the report
// subtracts them from carries the same values, not printf's (5.2325 is
// 5.23249... in binary, which printf gives as 5.232).
TEST(PcShgn, CurbsAsTheSpanLoadsTakeThem)
{
    ReadFixture f("pc1.cal");
    PrepareFrame(f.model);
    BuildDeck(f.model);
    f.model.Beam->CurbWeight[0] = 5.2325;
    f.model.Beam->CurbWeight[1] = 1.0005;
    std::vector<std::string> lines;
    AppendShgnBeamWeightLines(f.model, lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "5.233,1.001"), lines.end());
}

}  // namespace pc_shgn_test
