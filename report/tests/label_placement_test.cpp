// The one search of the placement module on geometry set by the test: which
// of a figure's candidate places it takes under each rule (a box over a
// label, a leader across a line or its own mark, a label nearer another
// mark or beside another pile, a label on a curve), and the rule's
// distances against the test's own distance code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "report/label_placement.h"
#include "sanitizer_share.h"

namespace drosset {
namespace label_placement_test {

// ---- the test's own geometry ------------------------------------------------------------

double PointToSegment(double px, double py, const PageSegment& s)
{
    // Projects the point on the segment's line: t is 0 at the first end and 1 at the second, and
    // the clamp makes a point beyond an end measure to that end. A segment of no length keeps t at
    // 0, which avoids a division by zero and measures to its one point.
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

/// Box to segment: 0 where the segment meets the box, else the least of the
/// segment's ends to the box and the box's corners to the segment.
double BoxToSegment(const PageBox& b, const PageSegment& s)
{
    // The edges belong to the box, so a segment that just touches it is at distance 0.
    const auto inside = [&b](double x, double y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; };
    const auto pointToBox = [&b](double x, double y) {
        // How far the point lies outside on each axis, 0 where it is within the box's span: for a
        // point 5 to the left of the box and level with it, dx is 5 and dy is 0.
        const double dx = std::max({b.left - x, 0.0, x - b.right}), dy = std::max({b.top - y, 0.0, y - b.bottom});
        return std::hypot(dx, dy);
    };
    // The axes measured with it are 800 long, so one step is 0.2, far less than the 10 of the
    // smallest random box.
    constexpr int kSteps = 4000;  // the segment walked finely enough for a box crossing it
    for (int k = 0; k <= kSteps; ++k) {
        const double t = double(k) / kSteps;
        if (inside(s.x1 + t * (s.x2 - s.x1), s.y1 + t * (s.y2 - s.y1))) return 0;
    }
    // Reached when no sampled point lies in the box. Where a segment and a box do not meet, the
    // shortest way between them starts at an end of the segment or a corner of the box, so these
    // two distances and the four below are enough.
    double d = std::min(pointToBox(s.x1, s.y1), pointToBox(s.x2, s.y2));
    for (const auto& [x, y] : {std::pair{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}})
        d = std::min(d, PointToSegment(x, y, s));
    return d;
}

// ---- the search under each rule --------------------------------------------------------

struct SearchCase {
    // What already stands on the sheet. It counts whatever the rule says, as the cases with an
    // empty rule show.
    LabelObstacles around;
    // In order of preference: the search is to take the first that passes.
    std::vector<LabelPlace> candidates;
    PlaceRule rule;
    // The marks the rule refers to; a case fills in just the members its rule needs.
    MarkSet marks;
    std::optional<std::size_t> taken;  // the candidate taken, none for none
    const char* why;
};

// Shared marks: two piles' axes 200 apart, each of radius 20.
const std::vector<PageSegment> kAxes{{400, 100, 400, 900}, {600, 100, 600, 900}};
// Goes by position with kAxes, one radius for each axis.
const std::vector<int> kRadii{20, 20};
// Level at y 500, so the distance of a box above it is read off the box's bottom edge.
const std::vector<PageSegment> kCurve{{100, 500, 900, 500}};

// The label's point is its lower left corner. The y axis runs down the page, so bottom is the
// larger number and moving a label up makes its y smaller.
LabelPlace Box(int left, int top, int right, int bottom, std::optional<PageSegment> leader = std::nullopt)
{
    return {left, bottom, {left, top, right, bottom}, leader};
}

// An empty 1000 by 1000 sheet unless told otherwise, so a case lists just what stands in the way.
LabelObstacles Sheet(std::vector<PageBox> labels = {}, std::vector<PageSegment> lines = {},
                     std::vector<PageBox> marks = {})
{
    // The order changes here: the parameters have lines before marks, while LabelObstacles takes
    // marks before lines.
    return {{0, 0, 1000, 1000}, std::move(labels), std::move(marks), std::move(lines)};
}

class SearchPlaceTest : public testing::TestWithParam<SearchCase> {};
TEST_P(SearchPlaceTest, TakesTheFirstThatPassesTheRule)
{
    const SearchCase& c = GetParam();
    // The candidates are finished places already, so the function that turns a candidate into a
    // place hands back what it gets.
    const auto place = SearchPlace(
        c.around, c.candidates, [](const LabelPlace& p) { return std::optional(p); }, c.rule, c.marks);
    // Comes first so that, past the return below, both values are present and *c.taken can be
    // read.
    ASSERT_EQ(place.has_value(), c.taken.has_value()) << c.why;
    if (!place) return;
    const LabelPlace& want = c.candidates[*c.taken];
    // The corner is enough to tell which candidate was taken, as no case has two with the same
    // one.
    EXPECT_TRUE(place->x == want.x && place->y == want.y) << c.why << ": took (" << place->x << ", " << place->y << ")";
}

// The first of the three numbers is the margin a leader keeps off labels; the other two stay 0 in
// this table.
const PlaceRule kLeaderOnly{.leader = {LabelObstacles::kLabelGap, 0, 0}};
// mayCross is what lets the leader over the segment that the case gives as the mark in its
// MarkSet; under the rule above, the same leader across the same line is refused.
const PlaceRule kLeaderOverOwn{.leader = {LabelObstacles::kLabelGap, 0, 0}, .mayCross = LeaderMayCross::OwnMark};
// A place passes if its distance to its own mark plus 35 does not exceed the distance to the other
// one.
const PlaceRule kNearestOwn{.own = OwnMark::NearestMark, .ownMargin = 35};
// The limit is the reach plus the other pile's radius, so a case with this rule has to give the
// marks, their radii and the reach.
const PlaceRule kBesideNone{.own = OwnMark::BesideNoOther};
const PlaceRule kOffCurve{.curveGap = 24};

// Where the answer is 1, the first candidate breaks the rule in question, so a search that ignored
// it would return 0. The box from 430 to 470 is 30 from the axis at 400 and 130 from the one at
// 600, and 30 + 35 stays below 130; the box from 470 to 510 has 70 + 35 = 105 against 90 and is
// refused. The leader ending at 552 is 148 from the label at 700, 48 more than its margin of 100.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchPlaceTest,
    testing::Values(SearchCase{Sheet({{100, 100, 200, 150}}),
                               {Box(120, 110, 180, 140), Box(300, 110, 360, 140)},
                               {},
                               {},
                               1,
                               "a box over a label is passed over"},
                    SearchCase{Sheet({}, {{100, 300, 900, 300}}),
                               {Box(400, 290, 460, 320), Box(400, 230, 460, 260)},
                               {},
                               {},
                               1,
                               "a box a line runs through is passed over"},
                    SearchCase{Sheet({}, {{500, 200, 500, 400}}),
                               {Box(560, 280, 620, 320, PageSegment{300, 300, 552, 300}),
                                Box(160, 280, 220, 320, PageSegment{300, 300, 228, 300})},
                               kLeaderOnly,
                               {},
                               1,
                               "a leader across a line is refused; the one away from it taken"},
                    SearchCase{Sheet({}, {{500, 200, 500, 400}}),
                               {Box(560, 280, 620, 320, PageSegment{300, 300, 552, 300})},
                               kLeaderOverOwn,
                               {.mark = {500, 200, 500, 400}},
                               0,
                               "a leader may cross the line of its own mark"},
                    SearchCase{Sheet({{700, 280, 760, 320}}, {}),
                               {Box(560, 280, 620, 320, PageSegment{300, 300, 552, 300})},
                               {.leader = {100, 0, 0}},
                               {},
                               0,
                               "a leader keeps the rule's margin off a label: this one ends 48 short of it"},
                    SearchCase{Sheet({{560, 400, 620, 430}}, {}),
                               {Box(560, 280, 620, 320, PageSegment{590, 600, 590, 328})},
                               kLeaderOnly,
                               {},
                               std::nullopt,
                               "a leader through another label's margin: nothing taken"},
                    SearchCase{Sheet(),
                               {Box(540, 480, 580, 520), Box(430, 480, 470, 520)},
                               kNearestOwn,
                               {.marks = &kAxes, .ownIndex = 0},
                               1,
                               "nearer the other pile: refused; 30 from its own, 130 from the other: taken"},
                    SearchCase{Sheet(),
                               {Box(470, 480, 510, 520)},
                               kNearestOwn,
                               {.marks = &kAxes, .ownIndex = 0},
                               std::nullopt,
                               "70 from its own, 90 from the other: not 35 nearer its own"},
                    SearchCase{Sheet(),
                               {Box(510, 480, 540, 520), Box(440, 480, 470, 520)},
                               kBesideNone,
                               {.marks = &kAxes, .ownIndex = 0, .reach = 44, .radii = &kRadii},
                               1,
                               "60 from the other pile's axis is within 44 + 20 of it; 130 is not"},
                    SearchCase{Sheet(),
                               {Box(300, 470, 360, 510), Box(300, 400, 360, 470)},
                               kOffCurve,
                               {.curves = &kCurve},
                               1,
                               "a label keeps the curve gap off a curve: 30 off its centre line is enough, 0 is not"}));

// ---- two labels on one line ------------------------------------------------------------

struct OneLineCase {
    PageBox placed;  // a label already on the sheet
    PageBox tried;
    // The answer expected from all three ways of asking in the test.
    bool free;
    const char* why;
};

class LabelsOnOneLineTest : public testing::TestWithParam<OneLineCase> {};
TEST_P(LabelsOnOneLineTest, StandAQuarterOfTheirHeightApart)
{
    const OneLineCase& c = GetParam();
    const LabelObstacles plain = Sheet({c.placed});
    EXPECT_EQ(plain.Free(c.tried), c.free) << c.why;
    EXPECT_EQ(IndexedObstacles(plain).Free(c.tried), c.free) << c.why << " (filed)";
    // The region reaches 5 beyond the box, less than the gap two labels on one line need. In the
    // first case it begins at 212 while the placed label ends at 205, so Within has to keep a
    // label that lies outside the region, or the box would come out as free.
    const PageBox region = Grown(c.tried, 5);
    EXPECT_EQ(IndexedObstacles(plain.Within(region)).Free(c.tried), c.free) << c.why << " (near the region)";
}

// Boxes of labels at size 70 are 77 high (descent included): 20 apart on one line.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelsOnOneLineTest,
    testing::Values(
        OneLineCase{{100, 100, 205, 177}, {217, 100, 287, 177}, false, "12 apart on one line read as one"},
        OneLineCase{{100, 100, 205, 177}, {225, 100, 295, 177}, true, "20 apart: a quarter of 77"},
        OneLineCase{{100, 100, 205, 177}, {30, 100, 84, 177}, false, "16 apart on the left"},
        OneLineCase{{100, 100, 205, 177}, {217, 160, 287, 237}, false, "17 of their heights shared: one line"},
        OneLineCase{{100, 100, 205, 177}, {150, 189, 220, 266}, true, "12 below it: two lines, the label gap holds"},
        OneLineCase{{100, 100, 205, 177}, {217, 188, 287, 265}, true, "beside and below: on no common line"},
        OneLineCase{
            {100, 100, 205, 177}, {222, 122, 272, 177}, false, "a smaller label beside a taller: the taller's quarter"},
        OneLineCase{{100, 100, 150, 155}, {164, 100, 214, 155}, true, "55 high: 14 apart is a quarter"}));

TEST(NearestMarkRuleTest, AgreesWithTheDistancesMeasuredHere)
{
    // Boxes at random round two piles: the rule takes a box exactly where
    // it stands nearer its own axis than the other's by the margin.
    std::mt19937 random(7);
    // The axes stand at x 400 and 600, so boxes that start between 250 and 750 can fall on either
    // side of both and between them.
    std::uniform_int_distribution<int> at(250, 750), size(10, 80);
    constexpr double kMargin = 35;
    const PlaceRule rule{.own = OwnMark::NearestMark, .ownMargin = kMargin};
    int taken = 0, refused = 0;
    for (int k = 0; k < testsupport::SanitizerShare(400, 100); ++k) {
        const int left = at(random), top = at(random);
        const LabelPlace p = Box(left, top, left + size(random), top + size(random));
        // The same box is judged as the label of one pile and then of the other, so it can give a
        // taken and a refused answer.
        for (const std::size_t own : {0u, 1u}) {
            const double mine = BoxToSegment(p.box, kAxes[own]), other = BoxToSegment(p.box, kAxes[1 - own]);
            // Close to the margin, a rounding error could put the two ways of measuring on
            // different sides, so boxes within 1 of it are left out.
            if (std::fabs(other - (mine + kMargin)) < 1) continue;  // on the edge of the rule: either answer
            const bool expected = !(other < mine + kMargin);
            // The sheet is empty, so nothing but the distance rule can refuse the box.
            EXPECT_EQ(PassesRule(rule, Sheet(), p, {.marks = &kAxes, .ownIndex = own}), expected)
                << "box " << p.box.left << ',' << p.box.top << ',' << p.box.right << ',' << p.box.bottom << " own "
                << own << ": " << mine << " vs " << other;
            (expected ? taken : refused)++;
        }
    }
    // Both answers must have come up; with boxes on one side alone, a rule that gave the same
    // answer to everything would pass.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

TEST(CandidateOrderTest, EitherSideAndAcrossThenAlong)
{
    // A move is tried on side 1 and then on side -1 before the next move comes up. Two moves give
    // four entries, side first and then dx: (1, 0), (-1, 0), (1, 5), (-1, 5).
    const std::vector<SideMove> sides = EitherSide({{0, 0}, {5, 0}});
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_TRUE(sides[0].side == 1 && sides[1].side == -1 && sides[1].move.dx == 0 && sides[2].move.dx == 5);
    // Two starting points, x 100 and x 80, go outward in steps of 10 up to 20. At each distance
    // both points are tried unshifted and then shifted by (0, -10): 3 distances x 2 shifts x 2
    // points make the 12 tries.
    const std::vector<PagePoint> tries = AcrossThenAlong({100, 50}, {80, 50}, 20, 10, {0, -10});
    // The order matters as much as the points, because SearchPlace takes the first that passes:
    // places near the start must come before those farther out.
    const std::vector<std::pair<int, int>> expected{{100, 50},
                                                    {80, 50},
                                                    {100, 40},
                                                    {80, 40},
                                                    {110, 50},
                                                    {70, 50},
                                                    {110, 40},
                                                    {70, 40},
                                                    {120, 50},
                                                    {60, 50},
                                                    {120, 40},
                                                    {60, 40}};
    // Asserted first because the loop indexes expected by the count of tries.
    ASSERT_EQ(tries.size(), expected.size());
    for (std::size_t k = 0; k < tries.size(); ++k)
        EXPECT_EQ(std::pair(tries[k].x, tries[k].y), expected[k]) << "try " << k;
}

TEST(IndexedObstaclesTest, AnswerAsThePlainObstaclesDo)
{
    // Random labels, marks and lines on a sheet, and random boxes and
    // leaders: the filed obstacles answer Free, LeaderClear and the
    // nearest-own tests exactly as the plain ones.
    std::mt19937 random(11);
    // Lengths start at -600, so lines and leaders run either way on both axes.
    std::uniform_int_distribution<int> at(0, 2000), size(5, 120), length(-600, 600);
    LabelObstacles plain = Sheet();
    // Positions are drawn from 0 to 2000, so this border of 50 lets some boxes stand partly or
    // wholly off the sheet.
    plain.sheet = {50, 50, 1950, 1950};
    std::vector<PageSegment> rivals;
    for (int k = 0; k < 60; ++k) {
        const int x = at(random), y = at(random);
        plain.labels.push_back({x, y, x + size(random), y + size(random) / 2});
        const int mx = at(random), my = at(random);
        plain.marks.push_back({mx, my, mx + size(random) / 3, my + size(random) / 3});
        const int lineX = at(random), lineY = at(random);
        plain.lines.push_back({lineX, lineY, lineX + length(random), lineY + length(random)});
        // A rival starts where the line just added starts but ends elsewhere, since both lengths
        // are drawn again.
        rivals.push_back({lineX, lineY, lineX + length(random), lineY + length(random)});
    }
    rivals.push_back({700, 700, 700, 700});  // a point
    // Built once the last obstacle is in, since the comparison needs both forms to hold the same
    // set.
    const IndexedObstacles filed(plain);
    const MarkIndex rivalIndex(rivals);
    // One rule without margins, one with just the first, and one with three different values, so
    // that an index that mixed two of them up would show.
    const LeaderRule rules[] = {{0, 0, 0}, {LabelObstacles::kLabelGap, 0, 0}, {7, 6, 20}};
    int free = 0, clear = 0, own = 0;
    for (int k = 0; k < testsupport::SanitizerShare(3000, 300); ++k) {
        const int x = at(random), y = at(random);
        const PageBox box{x, y, x + size(random), y + size(random) / 2};
        const bool plainFree = plain.Free(box);
        EXPECT_EQ(filed.Free(box), plainFree) << "box " << x << ',' << y;
        // A bool adds 0 or 1, so this counts the free boxes for the check at the end.
        free += plainFree;
        const PageSegment leader{x, y, x + length(random), y + length(random)};
        for (const LeaderRule& rule : rules) {
            const bool plainClear = LeaderClear(plain, leader, rule, &plain.lines[0]);
            EXPECT_EQ(filed.LeaderClear(leader, rule, &plain.lines[0]), plainClear) << "leader from " << x << ',' << y;
            clear += plainClear;
        }
        // Goes round the 61 rivals in turn, so the point added last has its turn as the own mark
        // too.
        const std::size_t mine = static_cast<std::size_t>(k) % rivals.size();
        const bool plainOwn = NearestOwn(box, rivals[mine], rivals, rivals[mine], 10);
        EXPECT_EQ(NearestOwn(box, rivals[mine], rivalIndex, rivals[mine], 10), plainOwn) << "box " << x << ',' << y;
        own += plainOwn;
    }
    // Agreement on one answer alone would prove little: if no box were free, an index that refused
    // everything would pass.
    EXPECT_GT(free, 0);
    EXPECT_GT(clear, 0);
    EXPECT_GT(own, 0);
}

TEST(IndexedObstaclesTest, FreeAlongALaneAnswersAsFreeAtEachMove)
{
    // Lanes across and down a sheet crowded with labels, marks and lines of
    // every slope (flat, steep, points), some running off the sheet: each
    // move of a lane is free exactly where Free says its box is.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> at(0, 1000), size(5, 120), length(-300, 300), flat(0, 3);
    LabelObstacles plain = Sheet();
    plain.sheet = {50, 50, 950, 950};
    for (int k = 0; k < 40; ++k) {
        const int x = at(random), y = at(random);
        plain.labels.push_back({x, y, x + size(random), y + size(random) / 2});
        const int mx = at(random), my = at(random);
        plain.marks.push_back({mx, my, mx + size(random) / 3, my + size(random) / 3});
        // Kind 0 draws both lengths, 1 gives an upright line, 2 a level one and 3 a point, so the
        // index meets lines without extent on one axis or on both.
        const int lineX = at(random), lineY = at(random), kind = flat(random);
        plain.lines.push_back({lineX,
                               lineY,
                               lineX + (kind == 1 || kind == 3 ? 0 : length(random)),
                               lineY + (kind == 2 || kind == 3 ? 0 : length(random))});
    }
    const IndexedObstacles filed(plain);
    // 61 moves in steps of 5 from -150: the last is -150 + 60 x 5 = 150, and move 30 is the box's
    // own place.
    const IndexedObstacles::MoveSteps moves{-150, 5, 61};
    int free = 0, blocked = 0;
    for (int k = 0; k < testsupport::SanitizerShare(400, 40); ++k) {
        const int x = at(random), y = at(random);
        const PageBox box{x, y, x + size(random), y + size(random) / 2};
        for (const bool alongY : {false, true}) {
            // One call answers for the entire lane, where the loop below asks the plain obstacles
            // once per move.
            const std::vector<char> lane = filed.FreeAlong(box, alongY, moves);
            // The loop below reads one entry per move and would run past the end of a shorter
            // lane.
            ASSERT_EQ(lane.size(), std::size_t(moves.count));
            for (int m = 0; m < moves.count; ++m) {
                const int d = moves.least + m * moves.step;
                // The move is added to both edges of one axis, so the box keeps its size and its
                // place on the other axis.
                const PageBox moved = alongY ? PageBox{box.left, box.top + d, box.right, box.bottom + d}
                                             : PageBox{box.left + d, box.top, box.right + d, box.bottom};
                const bool expected = plain.Free(moved);
                EXPECT_EQ(bool(lane[std::size_t(m)]), expected)
                    << "box " << x << ',' << y << (alongY ? " down" : " across") << " moved " << d;
                (expected ? free : blocked) += 1;
            }
        }
    }
    // Both answers must occur, since lanes wholly free or wholly blocked would not show whether
    // the change between them falls at the right move.
    EXPECT_GT(free, 0);
    EXPECT_GT(blocked, 0);
}

}  // namespace label_placement_test
}  // namespace drosset
