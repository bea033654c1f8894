// The rules that cut the frame-model figure into parts, on windows and boxes
// set by the test: which part holds a node, a part's name, where a cut
// between two parts stands off the nodes, the outlines drawn apart where
// parts meet, and the windows' neighbourhood that the joins of near-empty
// parts rest on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/frame_closeups.h"
#include "report/frame_index.h"
#include "report/frame_joins.h"
#include "report/frame_sheet.h"
#include "report/frame_stacks.h"
#include "report/label_placement.h"

namespace drosset::frame {
namespace frame_parts_test {

// A window is written left, bottom, right, top, then two flags, lastColumn and lastRow, with y
// growing upwards. The flags hand the window its right and top edges, which otherwise go to the
// neighbour, so that a node lying on a cut counts in one part and not in two.
struct HoldsCase {
    ModelWindow window;
    double x, y;
    bool holds;
    const char* why;
};
class WindowHoldsTest : public testing::TestWithParam<HoldsCase> {};
TEST_P(WindowHoldsTest, NodeOnOneSideOfEachCut)
{
    const HoldsCase& c = GetParam();
    EXPECT_EQ(c.window.Holds(c.x, c.y), c.holds) << c.why;
}
// The same point is asked with the flag off and on: (10, 2) is outside a window ending at x = 10
// until lastColumn is set, and (5, 5) is outside until lastRow is set. The flags close the edge
// without widening it, so x = 10.001 stays out.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowHoldsTest,
    testing::Values(HoldsCase{{0, 0, 10, 5, false, false}, 5, 2, true, "inside"},
                    HoldsCase{{0, 0, 10, 5, false, false}, 0, 0, true, "the near edges belong to the window"},
                    HoldsCase{{0, 0, 10, 5, false, false}, 10, 2, false, "the right edge belongs to the next column"},
                    HoldsCase{{0, 0, 10, 5, true, false}, 10, 2, true, "the last column takes its right edge"},
                    HoldsCase{{0, 0, 10, 5, false, false}, 5, 5, false, "the top edge belongs to the row above"},
                    HoldsCase{{0, 0, 10, 5, false, true}, 5, 5, true, "the top row takes its top edge"},
                    HoldsCase{{0, 0, 10, 5, true, true}, 10.001, 2, false, "beyond the far edge"}));

// k counts from 0. The letters have no zero digit, so this is not plain base 26: 26 starts again
// at "AA", and 52 = 2 x 26 + 0 gives "BA", the leading letter standing one lower than the
// quotient.
struct NameCase {
    int k;
    const char* name;
};
class PartNameTest : public testing::TestWithParam<NameCase> {};
TEST_P(PartNameTest, LettersLikeColumns) { EXPECT_EQ(PartName(GetParam().k), GetParam().name); }
INSTANTIATE_TEST_SUITE_P(Table, PartNameTest,
                         testing::Values(NameCase{0, "A"}, NameCase{25, "Z"}, NameCase{26, "AA"}, NameCase{27, "AB"},
                                         NameCase{52, "BA"}));

// `at` is the cut as wished and `places` are the nodes' coordinates on the same axis, in metres.
// With nodes at 9.47 and 10.43 and room 2 the moves go in steps of 0.05: leftwards 1 m is first
// clear at 8.45, a move of 1.55, rightwards at 11.45, a move of 1.45, so the cut goes right.
struct CutCase {
    double at;
    std::vector<double> places;
    // `room` is the furthest the cut may move to either side, and also sets the step. With room
    // 0.8 the step is 0.02; 1 m off 9.55 and 10.65 would need a move of at least 1.45, so 0.5 m is
    // tried, which leaves 10.05 to 10.15, and 10.06 is the first step inside it.
    double room, wholeScale;
    double cut;
    const char* why;
};
class CutOffNodesTest : public testing::TestWithParam<CutCase> {};
TEST_P(CutOffNodesTest, LeastMoveThatClearsTheNodes)
{
    const CutCase& c = GetParam();
    // The result is a sum of the wished place and a multiple of the step, so it is compared with a
    // tolerance far below one step rather than exactly.
    EXPECT_NEAR(CutOffNodes(c.at, c.places, c.room, c.wholeScale), c.cut, 1e-9) << c.why;
}
// At 70 page units per metre a cut keeps kFigureTextSize (70) = 1 m off the
// nodes where it can, else 0.5 m; the moves tried are room / 40 apart.
INSTANTIATE_TEST_SUITE_P(
    Table, CutOffNodesTest,
    testing::Values(CutCase{10, {5, 15}, 2, 70, 10, "no node within 1 m: the cut stays"},
                    CutCase{10, {10.23}, 2, 70, 9.2, "a node just right: the least move (left) that clears 1 m"},
                    CutCase{10, {9.77}, 2, 70, 10.8, "a node just left: the least move (right) that clears 1 m"},
                    CutCase{10, {9.47, 10.43}, 2, 70, 11.45, "nodes on both sides: past the nearer end"},
                    CutCase{10, {9.55, 10.65}, 0.8, 70, 10.06, "no room for 1 m: 0.5 m, between the nodes"},
                    CutCase{10, {10}, 0.1, 70, 10, "no room even for 0.5 m: the cut stays"}));

// Page boxes are written left, top, right, bottom with y growing downwards, unlike the model
// windows. `outlines` stands in the order of `parts`, as the test pairs them by index.
struct OutlineCase {
    std::vector<PageBox> parts;
    std::vector<PageBox> outlines;
    const char* why;
};
class OutlinesApartTest : public testing::TestWithParam<OutlineCase> {};
TEST_P(OutlinesApartTest, SidesThatMeetMoveInside)
{
    const OutlineCase& c = GetParam();
    const std::vector<PageBox> got = OutlinesApart(c.parts);
    // A fatal check, because the loop below indexes the expected outlines by the size of the
    // result.
    ASSERT_EQ(got.size(), c.outlines.size()) << c.why;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].left, c.outlines[k].left) << c.why << ", part " << k;
        EXPECT_EQ(got[k].top, c.outlines[k].top) << c.why << ", part " << k;
        EXPECT_EQ(got[k].right, c.outlines[k].right) << c.why << ", part " << k;
        EXPECT_EQ(got[k].bottom, c.outlines[k].bottom) << c.why << ", part " << k;
    }
}
// Two outlines that met end up 24 units apart, 12 from each part. The narrow case shows the limit:
// a part 20 wide may move a side by (20 - 10) / 2 = 5, so its right side goes from 20 to 15, while
// its wide neighbour still moves the full 12, from 20 to 32. A side that meets nothing keeps its
// place.
INSTANTIATE_TEST_SUITE_P(
    Table, OutlinesApartTest,
    testing::Values(OutlineCase{{{0, 0, 100, 100}}, {{0, 0, 100, 100}}, "a part alone keeps its box"},
                    OutlineCase{{{0, 0, 100, 100}, {100, 0, 200, 100}},
                                {{0, 0, 88, 100}, {112, 0, 200, 100}},
                                "side by side: each shared side 12 inside"},
                    OutlineCase{{{0, 0, 100, 100}, {0, 101, 100, 200}},
                                {{0, 0, 100, 88}, {0, 113, 100, 200}},
                                "one unit apart still meets (rounding of the cut)"},
                    OutlineCase{{{0, 0, 100, 100}, {100, 100, 200, 200}},
                                {{0, 0, 88, 88}, {112, 112, 200, 200}},
                                "meeting at a corner: both sides at that corner move"},
                    OutlineCase{{{0, 0, 20, 100}, {20, 0, 120, 100}},
                                {{0, 0, 15, 100}, {32, 0, 120, 100}},
                                "a narrow part moves in by half its width over 10 at most"},
                    OutlineCase{{{0, 0, 100, 100}, {150, 0, 250, 100}},
                                {{0, 0, 100, 100}, {150, 0, 250, 100}},
                                "apart: nothing moves"}));

// The two relations exclude each other in this table: `beside` needs a shared stretch of edge with
// some length, `insidesMeet` needs a shared area. The windows leave out the edge flags, which play
// no part here.
struct NeighbourCase {
    ModelWindow a, b;
    bool beside, insidesMeet;
    const char* why;
};
class WindowNeighboursTest : public testing::TestWithParam<NeighbourCase> {};
TEST_P(WindowNeighboursTest, BesideOrOverlapping)
{
    const NeighbourCase& c = GetParam();
    EXPECT_EQ(Beside(c.a, c.b), c.beside) << c.why;
    // Which part is named first must not matter, so the answer is asked for in both orders.
    EXPECT_EQ(Beside(c.b, c.a), c.beside) << c.why << " (the other way round)";
    EXPECT_EQ(InsidesMeet(c.a, c.b), c.insidesMeet) << c.why;
}
// Windows ending and starting at x = 10 share the edge from y = 5 to 10 in the second case, which
// is enough. At a corner the shared stretch has no length, so neither relation holds.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowNeighboursTest,
    testing::Values(NeighbourCase{{0, 0, 10, 10}, {10, 0, 20, 10}, true, false, "sharing a side"},
                    NeighbourCase{{0, 0, 10, 10}, {10, 5, 20, 30}, true, false, "sharing part of a side"},
                    NeighbourCase{{0, 0, 10, 10}, {10, 10, 20, 20}, false, false, "meeting at a corner only"},
                    NeighbourCase{{0, 0, 10, 10}, {0, 10, 10, 20}, true, false, "one above the other"},
                    NeighbourCase{{0, 0, 10, 10}, {5, 5, 20, 20}, false, true, "overlapping"},
                    NeighbourCase{{0, 0, 10, 10}, {11, 0, 20, 10}, false, false, "a gap between"}));

TEST(MergedWindowTest, TakesInEveryWindowItsInsideMeets)
{
    // Three columns; a window of the middle row reaches under all of them:
    // joining the first two columns cuts the wide one, which is taken in,
    // and that reaches the third column, taken in too.
    const std::vector<ModelWindow> windows{
        {0, 10, 10, 20}, {10, 10, 20, 20}, {20, 10, 30, 20}, {5, 0, 25, 10}, {40, 0, 50, 10}};
    // The union is x 0 to 20, y 10 to 20. Windows 2 and 3 only touch its border, at x = 20 and y =
    // 10, and a touched border does not pull a window in.
    const Merged two = MergedWindow(windows, 0, 1);
    EXPECT_EQ(two.parts, (std::vector<std::size_t>{0, 1})) << "side by side, nothing else cut";
    const Merged down = MergedWindow(windows, 0, 3);
    // Windows 0 and 3 span x 0 to 25, y 0 to 20, which covers window 1 and cuts window 2 at x =
    // 25. Taking in window 2 widens the union to x = 30, still short of window 4 at 40. The pair
    // asked for comes first in the list, then the windows taken in.
    EXPECT_EQ(down.parts, (std::vector<std::size_t>{0, 3, 1, 2}));
    EXPECT_DOUBLE_EQ(down.window.left, 0);
    EXPECT_DOUBLE_EQ(down.window.right, 30);
    EXPECT_DOUBLE_EQ(down.window.bottom, 0);
    EXPECT_DOUBLE_EQ(down.window.top, 20);
}

// `n` is the neighbour that reaches past `k` on the shared side. The strip is `k` carried on
// through `n`, and the other pieces are what is left of `n`, so together they cover the same area
// as the two windows did: in the first case 100 + 300 = 200 + 100 + 100.
struct CutInLineCase {
    ModelWindow k, n;
    std::vector<ModelWindow> pieces;
    const char* why;
};
class CutInLineTest : public testing::TestWithParam<CutInLineCase> {};
TEST_P(CutInLineTest, TheStripAcrossFirst)
{
    const CutInLineCase& c = GetParam();
    const std::vector<ModelWindow> got = CutInLine(c.k, c.n);
    ASSERT_EQ(got.size(), c.pieces.size()) << c.why;
    for (std::size_t p = 0; p < got.size(); ++p) {
        const ModelWindow &g = got[p], &w = c.pieces[p];
        // Exact comparison is right here, since the expected edges are edges of `k` or `n` taken
        // over unchanged. The flags count as much as the edges: a wrong one would leave nodes on a
        // cut in two parts or in none.
        EXPECT_TRUE(g.left == w.left && g.bottom == w.bottom && g.right == w.right && g.top == w.top &&
                    g.lastColumn == w.lastColumn && g.lastRow == w.lastRow)
            << c.why << ", piece " << p << ": " << g.left << ' ' << g.bottom << ' ' << g.right << ' ' << g.top << ' '
            << g.lastColumn << g.lastRow;
    }
}
// A piece keeps a far-edge flag of `n` only where it still reaches that edge. In the first case
// the strip ends at x = 20, where the right piece begins, so it has lastRow but not lastColumn. An
// empty result means there is nothing to cut: the widths are equal, or `n` starts at x = 5 and
// does not span `k` from 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CutInLineTest,
    testing::Values(
        CutInLineCase{{10, 0, 20, 10, false, false},
                      {0, 10, 30, 20, true, true},
                      {{10, 0, 20, 20, false, true}, {0, 10, 10, 20, false, true}, {20, 10, 30, 20, true, true}},
                      "a wider part above: the strip over k, then the left and right pieces"},
        CutInLineCase{{0, 0, 10, 10, false, false},
                      {0, 10, 30, 20, true, true},
                      {{0, 0, 10, 20, false, true}, {10, 10, 30, 20, true, true}},
                      "flush at the left: one piece left over"},
        CutInLineCase{{0, 0, 10, 10, false, false},
                      {10, -10, 20, 20, true, true},
                      {{0, 0, 20, 10, true, false}, {10, 10, 20, 20, true, true}, {10, -10, 20, 0, true, false}},
                      "a taller part to the right: the strip beside k, then above and below"},
        CutInLineCase{{0, 0, 10, 10, false, false}, {0, 10, 10, 20, true, true}, {}, "of one width: they join whole"},
        CutInLineCase{{0, 0, 10, 10, false, false}, {5, 10, 30, 20, true, true}, {}, "not reaching past k: none"}));

/// A close-up drawing one member from (500, 2000) down `height` page units,
/// naming node `node`.
FrameSheet Drawing(int height, int node)
{
    FrameSheet sheet;
    // The member is a vertical line, x1, y1, x2, y2, with y growing down the page.
    sheet.members.push_back({{500, 2000, 500, 2000 + height}, 0});
    // The number's box ends at y = 2000, level with its mark on the member's upper end. Its top at
    // 1950 makes the drawing reach 50 units above the member, which the stacking test relies on
    // for both its position checks.
    sheet.places.push_back({std::to_string(node + 1), {520, 1950, 560, 2000}, {500, 2000, 500, 2000}, false, {}, node});
    return sheet;
}

// `heights` and `nodes` run in parallel, one entry for each close-up, and `sheets` lists the part
// names expected on each sheet from top to bottom.
struct StackCase {
    std::vector<int> heights;  // of each close-up's member
    std::vector<int> nodes;    // the node each names
    std::vector<std::vector<std::string>> sheets;
    const char* why;
};
class StackCloseUpsTest : public testing::TestWithParam<StackCase> {};

// The sheet's 5640 units hold two drawings each under a caption (70) and a
// gap (60) with a gap between them: 5320 units for two of 2500.
TEST_P(StackCloseUpsTest, TwoInARowShareASheetWhereBothFit)
{
    const StackCase& c = GetParam();
    std::vector<FrameSheet> closeUps;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < c.heights.size(); ++k) {
        closeUps.push_back(Drawing(c.heights[k], c.nodes[k]));
        names.push_back(PartName(static_cast<int>(k)));
    }
    const std::vector<CloseUpSheet> sheets = StackCloseUps(closeUps, names);
    std::vector<std::vector<std::string>> parts;
    for (const CloseUpSheet& sheet : sheets) parts.push_back(sheet.parts);
    EXPECT_EQ(parts, c.sheets) << c.why;
    for (const CloseUpSheet& sheet : sheets) {
        // The box is optional, so its presence is asserted before it is read.
        const std::optional<PageBox> drawn = DrawnBox(sheet.sheet);
        ASSERT_TRUE(drawn.has_value());
        if (sheet.parts.size() == 1) {
            EXPECT_TRUE(sheet.sheet.captions.empty()) << c.why << ": a close-up alone stays as it was";
            // 1950 is the top of the number's box as drawn, so the close-up was not shifted.
            EXPECT_EQ(drawn->top, 1950) << c.why;
            continue;
        }
        EXPECT_GE(drawn->top, kLabelSheet.top) << c.why;
        EXPECT_LE(drawn->bottom, kLabelSheet.bottom) << c.why;
        ASSERT_EQ(sheet.sheet.captions.size(), 2u) << c.why;
        const auto& [upper, lower] = std::pair(sheet.sheet.captions[0], sheet.sheet.captions[1]);
        EXPECT_EQ(upper.text, "拡大図 " + sheet.parts[0]) << c.why;
        EXPECT_EQ(lower.text, "拡大図 " + sheet.parts[1]) << c.why;
        // Each caption over its own drawing: the first member's foot above the second caption.
        EXPECT_LT(upper.at.y, sheet.sheet.members[0].line.y1) << c.why;
        // A caption's `at.y` is taken as the foot of its text, so its upper edge lies
        // kStackCaptionSize higher, and the first member has to end above that.
        EXPECT_LT(sheet.sheet.members[0].line.y2, lower.at.y - kStackCaptionSize) << c.why;
        EXPECT_LT(lower.at.y, sheet.sheet.members[1].line.y1) << c.why;
        // Box bottom and mark were both drawn at 2000. Their difference stays 0 only if the second
        // drawing's number and mark were shifted by the same amount.
        EXPECT_EQ(sheet.sheet.places[1].box.bottom - sheet.sheet.places[1].mark.y1, 0)
            << c.why << ": a number moves with its member";
    }
}
// Captions and gaps take 320 units: 2700 + 2700 + 320 = 5720 is over the 5640 of the sheet, while
// 100 + 4000 + 320 = 4420 fits. Pairs are formed in order from the front and order is kept, so
// three small drawings give A with B and leave C alone. A shared node keeps two drawings apart
// even where they would fit.
INSTANTIATE_TEST_SUITE_P(
    Table, StackCloseUpsTest,
    testing::Values(StackCase{{100, 100}, {0, 1}, {{"A", "B"}}, "two strips of a one-pile deck share a sheet"},
                    StackCase{{100, 4000}, {0, 1}, {{"A", "B"}}, "a strip over a pile's part that leaves it room"},
                    StackCase{{100, 5400}, {0, 1}, {{"A"}, {"B"}}, "a pile's part filling the sheet keeps it"},
                    StackCase{{2500, 2500}, {0, 1}, {{"A", "B"}}, "two halves just fit"},
                    StackCase{{2700, 2700}, {0, 1}, {{"A"}, {"B"}}, "two drawings over half a sheet each"},
                    StackCase{{100, 100}, {0, 0}, {{"A"}, {"B"}}, "a node named on both would be named twice"},
                    StackCase{{100, 100, 100}, {0, 1, 2}, {{"A", "B"}, {"C"}}, "two to a sheet at most"},
                    StackCase{{5400, 100, 100}, {0, 1, 2}, {{"A"}, {"B", "C"}}, "the pair after a full sheet"}));

}  // namespace frame_parts_test
}  // namespace drosset::frame
