/*
 * Checks how Build_ExamPositions groups rows standing at one place into examined positions, and
 * how a PC pier's girder spans follow from them. Each case is padded by Table into tables counted
 * from 1, run through the function, and read back by Entries without slot 0. The directions cross
 * over: rows of KuiSpanPerp give ExamPosPara, and rows of KuiSpanPara give ExamPosPerp.
 */
#include "main/model/exampositions.h"

#include <gtest/gtest.h>

#include <vector>

namespace exam_positions_test {

struct FrameCase {
    std::vector<double> perp;                   // KuiSpanPerp(1..N)
    std::vector<double> para;                   // KuiSpanPara(1..n)
    std::vector<std::pair<int, int>> examPara;  // (FirstRow, GroupFlag) of ExamPosPara(1..)
    std::vector<std::pair<int, int>> examPerp;
    const char* why;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.why; }
class ExamPositionsTest : public testing::TestWithParam<FrameCase> {};

// Slot 0 is filler because rows count from 1, and the far edge stands 1.0 past the last row: {2,
// 2} becomes {0, 2, 2, 3}. An empty list gets an edge of 0, since back() on it would be undefined.
std::vector<double> Table(const std::vector<double>& rows)
{
    std::vector<double> t{0.0};
    t.insert(t.end(), rows.begin(), rows.end());
    t.push_back(rows.empty() ? 0.0 : rows.back() + 1.0);  // far edge
    return t;
}

std::vector<std::pair<int, int>> Entries(const std::vector<ExamPosEntry>& e)
{
    std::vector<std::pair<int, int>> v;
    for (std::size_t i = 1; i < e.size(); ++i) v.emplace_back(e[i].FirstRow, e[i].GroupFlag);
    return v;
}

TEST_P(ExamPositionsTest, GroupsRowsStandingAtOnePosition)
{
    const FrameCase& c = GetParam();
    Project prj;
    prj.PierType = PierKind::Rc;
    prj.KuiSpanPerp = Table(c.perp);
    prj.KuiSpanPara = Table(c.para);
    prj.ExamPosParaNo = 7;  // beyond the lists: kept for the run check to refuse, never moved to the first
    // The counts go in parallel first, then perpendicular, without the two slots Table adds. The
    // casts are needed because braces refuse a narrowing conversion.
    Build_ExamPositions(prj, {static_cast<int16_t>(c.para.size()), static_cast<int16_t>(c.perp.size())});
    EXPECT_EQ(Entries(prj.ExamPosPara), c.examPara) << c.why;
    EXPECT_EQ(Entries(prj.ExamPosPerp), c.examPerp) << c.why;
    EXPECT_EQ(prj.ExamPosCount[1], static_cast<int16_t>(c.examPara.size()));
    EXPECT_EQ(prj.ExamPosCount[0], static_cast<int16_t>(c.examPerp.size()));
    EXPECT_EQ(prj.ExamPosParaNo, 7) << "only the user's choice changes it";
}

// The second case gives both directions the same rows 1, 5, 5, 5: ExamPosPara takes rows 2 to 4 as
// one group, while ExamPosPerp pairs rows 2 and 3 and leaves row 4 on its own.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExamPositionsTest,
    testing::Values(FrameCase{{1.5, 6.5, 6.5, 11.5},
                              {1, 2},
                              {{1, 0}, {2, 1}, {4, 0}},
                              {{1, 0}, {2, 0}},
                              "a double perpendicular row is one position"},
                    FrameCase{{1.0, 5.0, 5.0, 5.0},
                              {1.0, 5.0, 5.0, 5.0},
                              {{1, 0}, {2, 1}},
                              {{1, 0}, {2, 1}, {4, 0}},
                              "three rows at one spot: one perpendicular frame, a parallel pair and a single"},
                    FrameCase{
                        {0, 3, 6}, {0, 4}, {{1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {2, 0}}, "distinct rows stand alone"},
                    FrameCase{{2.0, 2.0}, {7.0}, {{1, 1}}, {{1, 0}}, "the last row never pairs with the far edge"}));

TEST(ExamPositions, ZeroCountKeepsThatDirection)
{
    Project prj;
    prj.ExamPosPara = {{}, {3, 1}};
    prj.ExamPosCount = {0, 1};
    prj.KuiSpanPara = Table({0, 5});
    // With a perpendicular count of 0 there is nothing to group into ExamPosPara, so its earlier
    // entry {3, 1} stays; the rows at 0 and 5 still give two perpendicular positions.
    Build_ExamPositions(prj, {2, 0});
    EXPECT_EQ(Entries(prj.ExamPosPara), (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(prj.ExamPosCount[0], 2);
}

struct SpanCase {
    int16_t beamDir;
    std::vector<double> perp, para;
    int16_t spans;
    std::vector<double> sl;
    const char* why;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.why; }
class GirderSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(GirderSpanTest, SpansRunBetweenExaminedPositions)
{
    const SpanCase& c = GetParam();
    Project prj;
    prj.PierType = PierKind::Pc;
    prj.BeamDir = c.beamDir;
    prj.KuiSpanPerp = Table(c.perp);
    prj.KuiSpanPara = Table(c.para);
    Build_ExamPositions(prj, {static_cast<int16_t>(c.para.size()), static_cast<int16_t>(c.perp.size())});
    EXPECT_EQ(prj.HoroSpanCount, c.spans) << c.why;
    // HoroLen counts from 1, sl from 0. In the first case the double row at 10 is one position, so
    // 2, 10 and 18 leave two spans of 8.
    for (std::size_t s = 1; s <= c.sl.size(); ++s) EXPECT_DOUBLE_EQ(prj.HoroLen.at(s).SL, c.sl[s - 1]) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    PcPier, GirderSpanTest,
    testing::Values(
        SpanCase{1, {2, 10, 10, 18}, {0, 6}, 2, {8, 8}, "cap beams parallel: spans across the perpendicular rows"},
        SpanCase{0, {0, 6}, {0.5, 8.5, 16.5}, 2, {8, 8}, "cap beams perpendicular: spans along the parallel rows"}));

}  // namespace exam_positions_test
