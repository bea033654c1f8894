/*
 * Runs PlaceKuiHeads on small pile grids and compares tributary widths, head levels, the pile
 * length inside the deck and the lists of heads with hand-worked values. Each test builds the grid
 * with MakeGrid, changes the deck, beam or pile data, and only then places the heads, because the
 * results are computed from that data during the call. Tilt angles go through FileSpec into the
 * file record that the model's piles point to. RC and PC decks are checked separately, since their
 * head levels follow different rules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "beam_fixture.h"
#include "grid_fixture.h"

#include "generator/kui_heads.h"

namespace kui_heads_test {

struct WidthCase {
    // Coordinates in m; a value that occurs twice is a coincident pair of lines.
    std::vector<double> x;  // 0, the lines, the far edge
    // Counts distinct positions from 0, a pair being one: 1.5, 4.5, 4.5, 7.5 has positions 0 to 2.
    int examNo;
    double width;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WidthCase.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }

class TributaryWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(TributaryWidthTest, ColumnsAndRowsAlike)
{
    const WidthCase& c = GetParam();
    CPierModel m;
    // One coordinate list serves both directions, so each case checks columns and rows against the
    // same width.
    MakeGrid(m, c.x, c.x);
    m.Cal.ExamPara.No = c.examNo;
    m.Cal.ExamPerp.No = c.examNo;
    PlaceKuiHeads(m);
    EXPECT_DOUBLE_EQ(m.TribWidthPara, c.width) << c.why << " (columns)";
    EXPECT_DOUBLE_EQ(m.TribWidthPerp, c.width) << c.why << " (rows)";
}

// A position's strip ends halfway to its neighbours; the first one starts at 0 and the last one
// runs to the far edge. With a single line at 3.0 and the edge at 8.0 the two end rules differ:
// the first gives (8 + 3) / 2 = 5.5, the last would give 8 - 3 / 2 = 6.5.
INSTANTIATE_TEST_SUITE_P(
    Positions, TributaryWidthTest,
    testing::Values(WidthCase{{0, 1.5, 4.5, 4.5, 7.5, 9.0}, 0, 3.0, "first single column: (4.5 + 1.5) / 2"},
                    WidthCase{{0, 1.5, 4.5, 4.5, 7.5, 9.0}, 1, 3.0, "inner pair: (7.5 - 1.5) / 2"},
                    WidthCase{{0, 1.5, 4.5, 4.5, 7.5, 9.0}, 2, 3.0, "last single column: 9.0 - (7.5 + 4.5) / 2"},
                    WidthCase{{0, 1.0, 4.0, 10.0, 13.0}, 0, 2.5, "first: (4 + 1) / 2"},
                    WidthCase{{0, 1.0, 4.0, 10.0, 13.0}, 1, 4.5, "inner: (10 - 1) / 2"},
                    WidthCase{{0, 1.0, 4.0, 10.0, 13.0}, 2, 6.0, "last: 13 - (10 + 4) / 2"},
                    WidthCase{{0, 2.0, 2.0, 6.0, 9.0}, 0, 4.0, "pair first: (x3 + x2) / 2"},
                    WidthCase{{0, 2.0, 2.0, 6.0, 9.0}, 1, 5.0, "single after a pair, last: 9 - (6 + 2) / 2"},
                    WidthCase{{0, 1.0, 5.0, 5.0, 9.0}, 1, 6.0, "pair last: x[N+1] - (x[N] + x[N-2]) / 2"},
                    WidthCase{{0, 3.0, 8.0}, 0, 5.5, "one line is first and last: the first rule"},
                    WidthCase{{0, 1.0, 4.0, 10.0, 13.0}, 3, 0.0, "no such position"}));

TEST(PlaceKuiHeadsTest, RcHeadsAtMidDepthWithTheApronFall)
{
    CPierModel m;
    MakeGrid(m, {0, 10.0, 20.0, 25.0}, {0, 4.0, 8.0});
    m.Cal.Rc.Apron = 1.5;
    PlaceKuiHeads(m);
    const CFrameNode& head = *m.Pile(0, 0).HeadNode;
    EXPECT_EQ(head.X, 10.0);
    EXPECT_EQ(head.Y, 4.0);
    EXPECT_DOUBLE_EQ(head.Z, 2.65) << "2.5 + 1.5 % of 10 m";
    // The fall is a percentage of X measured from 0: 2.5 + 0.015 * 20 = 2.8.
    EXPECT_DOUBLE_EQ(m.Pile(0, 1).HeadNode->Z, 2.8);
    EXPECT_EQ(m.Pile(0, 0).DeckEmbedLength, 0.0) << "length mode 0";
}

TEST(PlaceKuiHeadsTest, PcHeadsInTheCapBeam)
{
    CPierModel m;
    MakeGrid(m, {0, 0.75, 7.5, 14.25, 15.0}, {0, 0.0, 10.0, 20.0, 20.0});
    MakePcBeam(m);
    m.Cal.Pc.BeamDim = {0.3, 1.5, 0.5, 4.0, 2.0, 1.5, 0.2};
    m.Cal.Pc.Pavement = 0.05;
    PlaceKuiHeads(m);
    // Measured down from the deck top, 3.0 - 0.05 - 0.8 = 2.15; the underside at 2.0 does not
    // enter.
    EXPECT_DOUBLE_EQ(m.Pile(2, 2).HeadNode->Z, 3.0 - 0.05 - ((1.5 - 0.3) / 2 + 0.2));
}

TEST(PlaceKuiHeadsTest, LengthInsideTheDeckAlongTheAxis)
{
    CPierModel m;
    MakeGrid(m, {0, 5.0, 10.0}, {0, 4.0, 8.0});
    m.Cal.KuiLengthMode = 1;
    // Has to be set before PlaceKuiHeads, which works out the embedded length from it.
    FileSpec(m, m.Pile(0, 0)).TiltAngle = 10.0;
    PlaceKuiHeads(m);
    EXPECT_EQ(m.Pile(0, 0).DeckEmbedLength, 0.508) << "0.5 / cos 10 deg to three decimals";
    // The batter lengthens the embedded part but leaves the head at mid-depth.
    EXPECT_EQ(m.Pile(0, 0).HeadNode->Z, 2.5);
}

/// A length that leaves the deck out starts at the deck's underside at the
/// pile: on an RC deck with a cross fall the underside rises with the head,
/// so the part inside the deck is the same half thickness at every pile.
TEST(PlaceKuiHeadsTest, LengthInsideASlopedDeckIsItsHalfThicknessEverywhere)
{
    CPierModel m;
    MakeGrid(m, {0, 2.0, 18.5, 20.0}, {0, 4.0, 8.0});
    m.Cal.KuiLengthMode = 1;
    m.Cal.Rc.Apron = 2.0;
    FileSpec(m, m.Pile(0, 1)).TiltAngle = 10.0;
    PlaceKuiHeads(m);
    EXPECT_DOUBLE_EQ(m.Pile(0, 1).HeadNode->Z, 2.5 + 0.37) << "2 % of 18.5 m";
    // Head 2.54 and underside 2.04: the rise of 0.04 cancels out.
    EXPECT_EQ(m.Pile(0, 0).DeckEmbedLength, 0.5) << "mid-depth to underside, 2 % of 2 m above both";
    EXPECT_EQ(m.Pile(0, 1).DeckEmbedLength, 0.508) << "0.5 / cos 10 deg, not (0.5 + 0.37) / cos 10 deg";
}

struct PcEmbedCase {
    double deckBottom;  // m, the typed underside
    double tilt;        // degrees
    double embed;       // m, DeckEmbedLength
    const char* why;
};
void PrintTo(const PcEmbedCase& c, std::ostream* os) { *os << c.why; }

class PcDeckEmbedTest : public testing::TestWithParam<PcEmbedCase> {};

// A PC head node in the cap beam at 3.0 - 0.05 - ((1.5 - 0.3) / 2 + 0.2) =
// 2.15: the axis from it down to the typed underside, negative where the
// underside was typed above it (the frame's pile is that much shorter).
TEST_P(PcDeckEmbedTest, SignedAxisFromTheHeadDownToTheUnderside)
{
    const PcEmbedCase& c = GetParam();
    CPierModel m;
    MakeGrid(m, {0, 5.0, 10.0}, {0, 4.0, 8.0});
    MakePcBeam(m);
    m.Cal.Pc.BeamDim = {0.3, 1.5, 0.5, 4.0, 2.0, 1.5, 0.2};
    m.Cal.Pc.Pavement = 0.05;
    // Replaces the 2.0 that MakeGrid wrote, so it has to follow that call.
    m.Cal.DeckBottomLevel = c.deckBottom;
    m.Cal.KuiLengthMode = 1;
    FileSpec(m, m.Pile(0, 0)).TiltAngle = c.tilt;
    PlaceKuiHeads(m);
    // Exact comparison works because the length is rounded to three decimals.
    EXPECT_EQ(m.Pile(0, 0).DeckEmbedLength, c.embed) << c.why;
}

// The sign comes from the two levels alone: cos(-10 deg) equals cos(10 deg), so a negative tilt
// does not flip it.
INSTANTIATE_TEST_SUITE_P(Hand, PcDeckEmbedTest,
                         testing::Values(PcEmbedCase{1.0, 0.0, 1.15, "underside below the head: 2.15 - 1.0"},
                                         PcEmbedCase{2.45, 0.0, -0.3, "underside 0.3 above the head"},
                                         PcEmbedCase{
                                             2.45, -10.0, -0.305, "battered: -0.3 / cos 10 deg to three decimals"},
                                         PcEmbedCase{2.15, 0.0, 0.0, "underside at the head"}));

TEST(PlaceKuiHeadsTest, CoincidentPairSharesOneHeadListedOnce)
{
    CPierModel m;
    // Four columns, of which 1 and 2 coincide at 6.5, and three separate rows.
    MakeGrid(m, {0, 1.5, 6.5, 6.5, 11.5, 13.0}, {0, 2.5, 7.5, 12.5, 15.0});
    m.Cal.ExamPerp.First = 1;
    m.Cal.ExamPara.First = 1;
    PlaceKuiHeads(m);
    for (int r = 0; r < 3; ++r) {
        // Compares pointers: two separate nodes with equal coordinates would fail.
        EXPECT_EQ(m.Pile(r, 2).HeadNode, m.Pile(r, 1).HeadNode) << "row " << r;
        EXPECT_NE(m.Pile(r, 1).HeadNode, m.Pile(r, 0).HeadNode);
    }
    ASSERT_EQ(m.HeadListPerp.size(), 3u);
    EXPECT_EQ(m.HeadListPerp[1], m.Pile(1, 1).HeadNode);
    // The pair takes one entry, so index 2 is already column 3.
    EXPECT_EQ(m.HeadListPerp[2]->X, 11.5);
    ASSERT_EQ(m.HeadListPara.size(), 3u) << "no pair along the column";
    EXPECT_EQ(m.HeadListPara[2]->Y, 12.5);
}

TEST(PlaceKuiHeadsTest, NoPairKeepsEveryHead)
{
    CPierModel m;
    MakeGrid(m, {0, 1.5, 6.5, 11.5, 13.0}, {0, 2.5, 7.5, 15.0});
    PlaceKuiHeads(m);
    // Same X but different rows: heads are shared only where both coordinates coincide.
    EXPECT_NE(m.Pile(0, 1).HeadNode, m.Pile(1, 1).HeadNode);
    EXPECT_EQ(m.HeadListPerp.size(), 3u);
    EXPECT_EQ(m.HeadListPara.size(), 2u);
}

}  // namespace kui_heads_test
