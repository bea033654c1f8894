// RC slab deck on the small RC pier (13 m across, 15 m along; pile columns at
// X 1.5, 6.5, 11.5, rows at Y 2.5, 7.5, 12.5; slab mid-depth 2.5 m with a 2 %
// apron; self weight 25 kN/m2 from the edge on). rc0 builds the frame of row
// 2 (Y 7.5, tributary width 5 m), rc1 the frame of column 3 (X 11.5, width
// 4 m, the last column, so the connecting slab is a line load). Expected
// values are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "generator/deck.h"
#include "generator/split_member.h"
#include "generator/tests/deck_fixture.h"
#include "testsupport.h"

namespace rc_deck_test {

/// A new self-weight table of direction d: the edge (weight 0), the points
/// (position, kN/m2) and the far edge with the last point's weight, as the
/// reader makes it.
void SetSelfWeight(CPierModel& m, int d, const std::vector<std::pair<double, double>>& points)
{
    std::vector<CFrameNode*>& nodes = m.JijyuNodes[d];
    nodes.assign(1, m.NewNode());
    for (const auto& [s, w] : points) {
        CFrameNode* node = m.NewNode();
        SetAlong(*node, d, s);
        node->SetWeight(w);
        nodes.push_back(node);
    }
    CFrameNode* far = m.NewNode();
    SetAlong(*far, d, d == 0 ? m.Cal.DeckWidth : m.Cal.DeckLength);
    far->SetWeight(nodes.back()->Weight());
    nodes.push_back(far);
    for (CFrameNode* node : nodes) (d == 0 ? node->Y : node->X) = d == 0 ? 7.5 : 11.5;
    m.JijyuCount[d] = static_cast<int>(points.size());
}

// Direction 0, member by member. Heads split the deck at 1.5, 6.5, 11.5; each
// 5 m span gets a start zone to 1.5 + 1.5 (rigid 0.5 + member 1.0, Attr 0),
// a middle (Attr 0) and an end zone from 5.0 back (Attr 1, rigid 0.5); the
// load at 4.0 splits the middle. Line load (25 + surcharge 5) x 5 m = 150 kN/m;
// the connecting slab (0.4 x 24 + 0.1 x 22.5 + 5) x 5 = 84.25 kN/m.
TEST(RcDeckTest, FramePerpendicularMemberByMember)
{
    DeckFixture f("rc0.cal");
    const CPierModel& m = f.model;
    ExpectMembers(m,
                  {{0.0, 1.5, 0, 0, 0.0, 0.0, 150, 150},
                   {1.5, 3.0, 0, 0, 0.5, 0.0, 150, 150},
                   {3.0, 4.0, 0, 0, 0.0, 0.0, 150, 150},
                   {4.0, 5.0, 0, 0, 0.0, 0.0, 150, 150},
                   {5.0, 6.5, 0, 1, 0.0, 0.5, 150, 150},
                   {6.5, 8.0, 0, 0, 0.5, 0.0, 150, 150},
                   {8.0, 10.0, 0, 0, 0.0, 0.0, 150, 150},
                   {10.0, 11.5, 0, 1, 0.0, 0.5, 150, 150},
                   {11.5, 13.0, 0, 0, 0.0, 0.0, 150, 150},
                   {13.0, 18.0, 0, 0, 0.0, 0.0, 84.25, 84.25}});
    const std::vector<CFrameMember*>& deck = m.DeckMembers;

    // Pile heads are nodes of the chain; the load at 4.0 made a node of its
    // own, the one at 6.5 sits on the head.
    const int headMember[] = {1, 5, 8};
    for (int p = 0; p < 3; ++p) EXPECT_EQ(deck[headMember[p]]->NodeI, m.Pile(1, p).HeadNode) << "pile " << p;
    EXPECT_EQ(deck[3]->NodeI->LoadV(), 50.0);
    EXPECT_EQ(deck[3]->NodeI->LoadPoint, 1);
    EXPECT_EQ(deck[3]->NodeI->LoadH(), 0.0) << "crane state 0: only the vertical value";
    EXPECT_EQ(deck[5]->NodeI->LoadV(), 100.0);
    EXPECT_EQ(deck[5]->NodeI->LoadPoint, 0);
    EXPECT_EQ(m.CaseIndexPerp[0], 1);

    // Far end pinned (sea-side joint 1); the slab member is last, with a chain
    // of its own, and ends at the land-side joint's support.
    EXPECT_EQ(deck[8]->NodeJ->Support, 1);
    EXPECT_EQ(deck.back(), m.SlabMember);
    EXPECT_EQ(m.SlabMember->NodeJ, m.SlabEndNode);
    EXPECT_EQ(m.SlabEndNode->Support, 1);
    EXPECT_EQ(m.SlabMember->Length, 5.001) << "sqrt(5^2 + 0.1^2) rounded";
    EXPECT_EQ(ChainSizes(m), (std::vector<int>{1, 2, 2, 3, 1, 1}));

    // Lengths along the slope; table 7 of a case without moment.
    EXPECT_EQ(deck[0]->Length, 1.5) << "sqrt(1.5^2 + 0.03^2) = 1.50030 rounded";
    EXPECT_EQ(deck[6]->Length, 2.0);
    EXPECT_EQ(deck[0]->Table(7), 0.0);

    // The deck's node list: member 0's start, then every member's end.
    ASSERT_EQ(m.JijyuCount[0], 10);
    ASSERT_EQ(m.JijyuNodes[0].size(), 11u);
    EXPECT_EQ(m.JijyuNodes[0].front(), deck[0]->NodeI);
    for (std::size_t k = 0; k < deck.size(); ++k) EXPECT_EQ(m.JijyuNodes[0][k + 1], deck[k]->NodeJ);
}

// Direction 1 on the last column: heads at Y 2.5, 7.5, 12.5; loads of case 7
// at 5.0 (inside a middle part) and 7.5 (on a head). The connecting slab is a
// line load q = sqrt(1.0004) x 11.85 x 5 / 2 = 29.63092 kN/m over the frame,
// so tables 3/4 = (25 + q / 4 + 5) x 4 = 149.63092 kN/m; no far support.
TEST(RcDeckTest, FrameParallelMemberByMember)
{
    DeckFixture f("rc1.cal");
    const CPierModel& m = f.model;
    const double q = std::sqrt(1.0004) * 11.85 * 5.0 / 2.0;
    const double line = (25.0 + q / 4.0 + 5.0) * 4.0;
    ExpectMembers(m,
                  {{0.0, 2.5, 0, 0, 0.0, 0.0, line, line},
                   {2.5, 4.0, 0, 0, 0.5, 0.0, line, line},
                   {4.0, 5.0, 0, 0, 0.0, 0.0, line, line},
                   {5.0, 6.0, 0, 0, 0.0, 0.0, line, line},
                   {6.0, 7.5, 0, 1, 0.0, 0.5, line, line},
                   {7.5, 9.0, 0, 0, 0.5, 0.0, line, line},
                   {9.0, 11.0, 0, 0, 0.0, 0.0, line, line},
                   {11.0, 12.5, 0, 1, 0.0, 0.5, line, line},
                   {12.5, 15.0, 0, 0, 0.0, 0.0, line, line}});
    const std::vector<CFrameMember*>& deck = m.DeckMembers;
    EXPECT_EQ(deck[2]->NodeJ->LoadV(), 50.0);
    EXPECT_EQ(deck[2]->NodeJ->LoadPoint, 1);
    EXPECT_EQ(deck[4]->NodeJ->LoadV(), 100.0);
    EXPECT_EQ(deck[4]->NodeJ, m.Pile(1, 2).HeadNode);
    EXPECT_EQ(deck.back()->NodeJ->Support, 3) << "no far-end support along the face line";
    EXPECT_EQ(m.CaseIndexPara[0], 7);
    EXPECT_EQ(m.SlabLoad, 444.464) << "q x 15 m rounded";
    EXPECT_EQ(ChainSizes(m), (std::vector<int>{1, 2, 2, 3, 1}));
    EXPECT_EQ(m.JijyuCount[1], 9);
}

// W: the vertical loads on the nodes plus the length of each member along the
// 2 % cross fall times its mean line load, to the 3 decimals of the summary's
// terms; node levels: mid-depth 2.5 + 2 % of X.
struct WeightCase {
    const char* fixture;
    double W;
    const char* why;
};
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.why; }

class RcDeckWeightTest : public testing::TestWithParam<WeightCase> {};

TEST_P(RcDeckWeightTest, WeightAndNodeLevels)
{
    const WeightCase& c = GetParam();
    DeckFixture f(c.fixture);
    const CPierModel& m = f.model;
    EXPECT_NEAR(m.DeckWeight, c.W, 2e-3) << c.why;
    for (const CFrameNode* node : m.JijyuNodes[Index(m.Cal.CalDirection)]) {
        if (node == m.SlabEndNode) {
            EXPECT_NEAR(node->Z, 2.5 + 0.02 * 13.0 + 5.0 * 0.02, 1e-12) << "slab end: its own 2 % over 5 m";
            continue;
        }
        EXPECT_NEAR(node->Z, 2.5 + 0.02 * node->X, 1e-12) << "X " << node->X;
        EXPECT_EQ(m.Cal.CalDirection == StudyDirection::Perp ? node->Y : node->X,
                  m.Cal.CalDirection == StudyDirection::Perp ? 7.5 : 11.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RcDeckWeightTest,
    testing::Values(WeightCase{"rc0.cal",
                               std::sqrt(1.0004) * (13.0 * 150.0 + 5.0 * 84.25) + 50.0 + 100.0,
                               "deck 13 m x 150, loads 50 + 100, slab member 5 m x 84.25"},
                    WeightCase{"rc1.cal",
                               15.0 * (25.0 + std::sqrt(1.0004) * 11.85 * 5.0 / 2.0 / 4.0 + 5.0) * 4.0 + 150.0,
                               "deck 15 m with the slab's line load, loads 50 + 100"}));

// Loads at one position add up (V, H and M); the crane load's part is kept
// apart for the crane totals, though a plain load came after it. One pair
// lands inside a member, one on a pile head.
TEST(RcDeckTest, LoadsAtOnePositionAddUp)
{
    DeckFixture f("rc0.cal", [](CPierModel& m) {
        std::vector<CGaibuLoad>& loads = m.Gaibu->Cases[1].Loads;
        CGaibuLoad crane;
        crane.X = 4.0;
        crane.V = 30.0;
        crane.H = 7.0;
        crane.M = 2.0;
        crane.LoadKind = 2;
        crane.CraneFlag = 1;
        crane.CraneState = 1;
        loads.insert(loads.begin() + 1, crane);  // after the load at 4.0
        CGaibuLoad onHead;
        onHead.X = 6.5;
        onHead.V = 20.0;
        loads.push_back(onHead);
        m.Gaibu->Cases[1].SumV += crane.V + onHead.V;  // as the load preparation adds them up
    });
    CPierModel& m = f.model;
    ASSERT_EQ(m.DeckMembers.size(), 10u) << "the second load at 4.0 makes no new member";
    CFrameNode& at4 = *m.DeckMembers[3]->NodeI;
    EXPECT_EQ(at4.X, 4.0);
    EXPECT_EQ(at4.LoadV(), 80.0);
    EXPECT_EQ(at4.LoadH(), 7.0);
    EXPECT_EQ(at4.LoadM(), 2.0);
    EXPECT_EQ(at4.Crane().H, 7.0);
    EXPECT_EQ(at4.Crane().EqV, 0.0) << "a crane in operation has no seismic weight";
    EXPECT_EQ(m.Pile(1, 1).HeadNode->LoadV(), 120.0);
    EXPECT_EQ(m.CraneH[0], 7.0) << "a crane load of kind 2 counts once";
    EXPECT_NEAR(m.DeckWeight, std::sqrt(1.0004) * (13.0 * 150.0 + 5.0 * 84.25) + 80.0 + 120.0, 2e-3);
}

// Weight rows come from the members the deck has after the zero-length ones
// went: a point at both edges, at neither, or at a pile head.
struct WeightRowsCase {
    std::vector<std::pair<double, double>> points;
    std::vector<std::pair<double, double>> intensities;  // per row, start and end (kN/m2)
    std::vector<double> lengths;                         // horizontal (m)
    const char* why;
};
void PrintTo(const WeightRowsCase& c, std::ostream* os) { *os << c.why; }

class RcDeckWeightRowsTest : public testing::TestWithParam<WeightRowsCase> {};

TEST_P(RcDeckWeightRowsTest, OneRowPerSegment)
{
    const WeightRowsCase& c = GetParam();
    DeckFixture f("rc0.cal", [&](CPierModel& m) { SetSelfWeight(m, 0, c.points); });
    const CPierModel& m = f.model;
    const double slope = std::sqrt(1.0004);  // 2 % apron
    ASSERT_EQ(m.DeckWeightRows.size(), c.intensities.size()) << c.why;
    double sum = 0.0;
    for (std::size_t i = 0; i < c.intensities.size(); ++i) {
        const CDeckWeightRow& row = m.DeckWeightRows[i];
        EXPECT_EQ(row.LoadI, c.intensities[i].first) << c.why << ", row " << i;
        EXPECT_EQ(row.LoadJ, c.intensities[i].second) << c.why << ", row " << i;
        EXPECT_NEAR(row.Length, c.lengths[i] * slope, 1e-12) << c.why << ", row " << i;
        const double weight = std::round(5.0 * (row.LoadI + row.LoadJ) * row.Length / 2.0 * 1000.0) / 1000.0;
        EXPECT_NEAR(row.Weight, weight, 1e-9) << c.why << ", row " << i;
        sum += row.Weight;
    }
    EXPECT_NEAR(m.DeckWeightSum, sum, 1e-9);
    EXPECT_NEAR(m.DeckInertia, std::round(sum * 0.15 * 1000.0) / 1000.0, 1e-9) << "kh 0.15";
}

INSTANTIATE_TEST_SUITE_P(
    Points, RcDeckWeightRowsTest,
    testing::Values(
        WeightRowsCase{{{0.0, 25.0}}, {{25, 25}}, {13.0}, "one point at the edge"},
        WeightRowsCase{
            {{0.0, 25.0}, {13.0, 30.0}}, {{25, 30}}, {13.0}, "points at both edges: two zero-length members go"},
        WeightRowsCase{{{6.5, 30.0}}, {{0, 30}, {30, 30}}, {6.5, 6.5}, "no point at the edge: the last segment stays"},
        WeightRowsCase{{{0.0, 25.0}, {6.5, 30.0}, {6.5, 20.0}},
                       {{25, 30}, {20, 20}},
                       {6.5, 6.5},
                       "a step in the load at a pile head"}));

// A change point between two heads: each span still gets its zones from its
// own heads (members 1.5..2.0 and 2.0..3.0 form the start zone of span 1).
TEST(RcDeckTest, ChangePointInsideASpan)
{
    DeckFixture f("rc0.cal", [](CPierModel& m) { SetSelfWeight(m, 0, {{0.0, 25.0}, {2.0, 25.0}, {2.0, 20.0}}); });
    const CPierModel& m = f.model;
    ExpectMembers(m,
                  {{0.0, 1.5, 0, 0, 0.0, 0.0, 150, 150},
                   {1.5, 2.0, 0, 0, 0.49, 0.0, 150, 150},  // wholly rigid but its last centimetre
                   {2.0, 3.0, 0, 0, 0.0, 0.0, 125, 125},
                   {3.0, 4.0, 0, 0, 0.0, 0.0, 125, 125},
                   {4.0, 5.0, 0, 0, 0.0, 0.0, 125, 125},
                   {5.0, 6.5, 0, 1, 0.0, 0.5, 125, 125},
                   {6.5, 8.0, 0, 0, 0.5, 0.0, 125, 125},
                   {8.0, 10.0, 0, 0, 0.0, 0.0, 125, 125},
                   {10.0, 11.5, 0, 1, 0.0, 0.5, 125, 125},
                   {11.5, 13.0, 0, 0, 0.0, 0.0, 125, 125},
                   {13.0, 18.0, 0, 0, 0.0, 0.0, 84.25, 84.25}});
}

// Zones of the first span (heads at 1.5 and 6.5, 5 m) for the span shapes the
// nonlinear model allows; attributes 5 (start zone), 7 (end zone), 9 (middle)
// tell the zones apart. The load at 4.0 splits whatever member holds it; both
// pieces keep the zone's code and the rigid zone stays at the head.
struct SpanCase {
    double rigidI, rigidJ, len1, len2;
    std::vector<MemberRow> members;  // from the head at 1.5 to the head at 6.5
    const char* why;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.why; }

class RcDeckSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(RcDeckSpanTest, ZonesOfTheFirstSpan)
{
    const SpanCase& c = GetParam();
    DeckFixture f("rc0.cal", [&](CPierModel& m) {
        CDeckSpan& span = *m.DeckSpans[0].at(0);
        span.RigidI = c.rigidI;
        span.RigidJ = c.rigidJ;
        span.Len1 = c.len1;
        span.Len2 = c.len2;
        span.EndI = c.rigidI + c.len1;
        span.EndJ = c.rigidJ + c.len2;
        span.Attr = {5, 7, 9};
    });
    const CPierModel& m = f.model;
    const std::vector<CFrameMember*>& deck = m.DeckMembers;
    ASSERT_GE(deck.size(), c.members.size() + 1);
    for (std::size_t k = 0; k < c.members.size(); ++k) {
        const CFrameMember& member = *deck[k + 1];
        const MemberRow& r = c.members[k];
        EXPECT_DOUBLE_EQ(member.NodeI->X, r.si) << c.why << ", member " << k;
        EXPECT_DOUBLE_EQ(member.NodeJ->X, r.sj) << c.why << ", member " << k;
        EXPECT_EQ(member.TypeCode, r.type) << c.why << ", member " << k;
        EXPECT_EQ(member.RigidI, r.rigidI) << c.why << ", member " << k;
        EXPECT_EQ(member.RigidJ, r.rigidJ) << c.why << ", member " << k;
    }
    EXPECT_EQ(deck[c.members.size()]->NodeJ, m.Pile(1, 1).HeadNode) << c.why;
    EXPECT_EQ(deck[c.members.size() + 1]->TypeCode, 0) << c.why << ": the next span starts with its own zone";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RcDeckSpanTest,
    testing::Values(SpanCase{0.4,
                             0.3,
                             0.0,
                             0.0,
                             {{1.5, 4.0, 0, 9, 0.4, 0.0}, {4.0, 6.5, 0, 9, 0.0, 0.3}},
                             "no zones: one member of the middle with both rigid zones"},
                    SpanCase{0.4,
                             0.3,
                             1.0,
                             1.0,
                             {{1.5, 2.9, 0, 5, 0.4, 0.0},
                              {2.9, 4.0, 0, 9, 0.0, 0.0},
                              {4.0, 5.2, 0, 9, 0.0, 0.0},
                              {5.2, 6.5, 0, 7, 0.0, 0.3}},
                             "both zones: start zone to 1.5 + 1.4, end zone from 6.5 - 1.3"},
                    SpanCase{0.5,
                             0.5,
                             1.0,
                             3.0,
                             {{1.5, 3.0, 0, 5, 0.5, 0.0}, {3.0, 4.0, 0, 7, 0.0, 0.0}, {4.0, 6.5, 0, 7, 0.0, 0.5}},
                             "the end zone begins where the start zone ends: split once"},
                    SpanCase{0.5,
                             0.5,
                             1.0,
                             3.5,
                             {{1.5, 3.0, 0, 5, 0.5, 0.0}, {3.0, 4.0, 0, 0, 0.0, 0.0}, {4.0, 6.5, 0, 0, 0.0, 0.0}},
                             "overlapping zones: the rest keeps its code and gets no rigid zone"},
                    SpanCase{0.5,
                             0.5,
                             0.0,
                             1.0,
                             {{1.5, 4.0, 0, 9, 0.5, 0.0}, {4.0, 5.0, 0, 9, 0.0, 0.0}, {5.0, 6.5, 0, 7, 0.0, 0.5}},
                             "end zone only"},
                    SpanCase{0.5,
                             0.5,
                             1.0,
                             0.0,
                             {{1.5, 3.0, 0, 5, 0.5, 0.0}, {3.0, 4.0, 0, 9, 0.0, 0.0}, {4.0, 6.5, 0, 9, 0.0, 0.5}},
                             "start zone only: the rest is the middle with the end's rigid zone"},
                    SpanCase{0.5,
                             0.5,
                             4.5,
                             1.0,
                             {{1.5, 4.0, 0, 5, 0.5, 0.0}, {4.0, 6.5, 0, 5, 0.0, 0.0}},
                             "a start zone as long as the span makes no member of zero length"}));

// A load at the face of an end zone's rigid zone: the piece from the load to
// the head stays nonlinear and keeps the head's rigid zone, but for its last
// centimetre.
TEST(RcDeckTest, LoadInsideAnEndZone)
{
    DeckFixture f("rc0.cal", [](CPierModel& m) { m.Gaibu->Cases[1].Loads.back().X = 6.0; });
    const std::vector<CFrameMember*>& deck = f.model.DeckMembers;
    ASSERT_EQ(deck.size(), 11u);
    EXPECT_EQ(deck[4]->NodeI->X, 5.0);
    EXPECT_EQ(deck[4]->NodeJ->X, 6.0);
    EXPECT_EQ(deck[4]->TypeCode, 1);
    EXPECT_EQ(deck[4]->RigidJ, 0.0);
    EXPECT_EQ(deck[5]->NodeJ, f.model.Pile(1, 1).HeadNode);
    EXPECT_EQ(deck[5]->TypeCode, 1);
    EXPECT_EQ(deck[5]->RigidJ, 0.49);
    EXPECT_EQ(deck[5]->NodeI->LoadV(), 100.0);
}

// A load inside a rigid zone (heads at 1.5 and 6.5, rigid zones 0.5 m): the
// zone covers the piece between the load and the head whole and goes on
// into the other piece; the whole piece keeps its last centimetre flexible.
struct InsideCase {
    double loadX;
    double rigidBefore[2], rigidAfter[2];  // RigidI, RigidJ of the pieces before and after the load
    const char* why;
};
void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.why; }

class LoadInsideARigidZoneTest : public testing::TestWithParam<InsideCase> {};

TEST_P(LoadInsideARigidZoneTest, ZoneSharedByBothPieces)
{
    const InsideCase& c = GetParam();
    DeckFixture f("rc0.cal", [&](CPierModel& m) {
        std::vector<CGaibuLoad>& loads = m.Gaibu->Cases[1].Loads;
        loads.assign(1, loads.back());
        loads[0].X = c.loadX;
    });
    const std::vector<CFrameMember*>& deck = f.model.DeckMembers;
    std::size_t k = 0;
    while (k + 1 < deck.size() && deck[k]->NodeJ->X != c.loadX) ++k;
    ASSERT_LT(k + 1, deck.size()) << c.why;
    EXPECT_EQ(deck[k]->RigidI, c.rigidBefore[0]) << c.why;
    EXPECT_EQ(deck[k]->RigidJ, c.rigidBefore[1]) << c.why;
    EXPECT_EQ(deck[k + 1]->RigidI, c.rigidAfter[0]) << c.why;
    EXPECT_EQ(deck[k + 1]->RigidJ, c.rigidAfter[1]) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadInsideARigidZoneTest,
                         testing::Values(InsideCase{6.2, {0, 0.2}, {0, 0.29}, "0.3 m before the head at 6.5"},
                                         InsideCase{1.8, {0.29, 0}, {0.2, 0}, "0.3 m after the head at 1.5"}));

// The connecting slab in direction 0: a member, a load on the far node, or
// none; the far node always takes the sea-side joint.
struct SlabCase {
    double width;
    int mode, joint;
    std::size_t members;
    double slabLoad, farV;
    int support, supportSub;
    const char* why;
};
void PrintTo(const SlabCase& c, std::ostream* os) { *os << c.why; }

class RcDeckSlabTest : public testing::TestWithParam<SlabCase> {};

TEST_P(RcDeckSlabTest, FarEnd)
{
    const SlabCase& c = GetParam();
    DeckFixture f("rc0.cal", [&](CPierModel& m) {
        m.Cal.SlabWidth = c.width;
        m.Cal.SlabMode = c.mode;
        m.Cal.SlabJoint[0] = c.joint;
    });
    const CPierModel& m = f.model;
    ASSERT_EQ(m.DeckMembers.size(), c.members) << c.why;
    const CFrameNode& far = *m.DeckMembers[8]->NodeJ;
    EXPECT_EQ(far.X, 13.0);
    EXPECT_EQ(m.SlabLoad, c.slabLoad) << c.why;
    EXPECT_EQ(far.LoadV(), c.farV) << c.why;
    EXPECT_EQ(far.Support, c.support) << c.why;
    EXPECT_EQ(far.SupportSub, c.supportSub) << c.why;
    const double slabMember = c.members == 10 ? 5.0 * 84.25 : 0.0;
    EXPECT_NEAR(m.DeckWeight, std::sqrt(1.0004) * (13.0 * 150.0 + slabMember) + 150.0 + c.farV, 2e-3) << c.why;
    EXPECT_EQ(m.DeckChains.size(), c.members == 10 ? 6u : 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RcDeckSlabTest,
    testing::Values(SlabCase{5.0, 0, 1, 10, 296.309, 0.0, 1, 0, "member: sqrt(1.0004) x 11.85 x 5 x 5"},
                    SlabCase{5.0, 1, 1, 9, 148.155, 148.155, 1, 0, "load: half of it on the far node"},
                    SlabCase{0.0, 0, 0, 9, 0.0, 0.0, 0, 0, "no slab: the far node is still fixed by its joint"},
                    SlabCase{5.0, 1, 4, 9, 148.155, 148.155, 2, 1, "vertical roller joint"}));

// A change point exactly at a pile head: the head takes the point's place in
// the chain, and the load steps there from 30 to 20 kN/m2.
TEST(RcDeckTest, ChangePointAtAPileHead)
{
    DeckFixture f("rc0.cal", [](CPierModel& m) { SetSelfWeight(m, 0, {{0.0, 25.0}, {6.5, 30.0}, {6.5, 20.0}}); });
    const CPierModel& m = f.model;
    const CFrameNode* head = m.Pile(1, 1).HeadNode;
    int atSix = 0;
    for (const CFrameNode* node : m.JijyuNodes[0]) atSix += node->X == 6.5 ? 1 : 0;
    EXPECT_EQ(atSix, 1) << "one node at 6.5: the head";
    EXPECT_EQ(m.DeckMembers[4]->NodeJ, head);
    EXPECT_EQ(m.DeckMembers[5]->NodeI, head);
    // To the load that carries each segment's weight rounded to 3 decimals.
    constexpr double kRoundedRow = 1e-4;  // kN/m: 0.0005 kN over 6.5 m
    EXPECT_NEAR(m.DeckMembers[4]->Table(4), (30.0 + 5.0) * 5.0, kRoundedRow);
    EXPECT_NEAR(m.DeckMembers[5]->Table(3), (20.0 + 5.0) * 5.0, kRoundedRow);
    EXPECT_NEAR(m.DeckMembers[2]->Table(4), (25.0 + 5.0 * 4.0 / 6.5 + 5.0) * 5.0, kRoundedRow)
        << "25 -> 30 over 0..6.5, interpolated at the load node 4.0";
}

// Along the face line, the connecting slab loads only the frame of the last
// pile column.
TEST(RcDeckTest, SlabLineLoadOnlyOnTheLastColumn)
{
    DeckFixture f("rc1.cal", [](CPierModel& m) { m.Cal.ExamPara.Count = 4; });
    const CPierModel& m = f.model;
    EXPECT_EQ(m.SlabLoad, 0.0);
    for (const CFrameMember* member : m.DeckMembers) EXPECT_NEAR(member->Table(3), (25.0 + 5.0) * 4.0, 1e-9);
    EXPECT_NEAR(m.DeckWeight, 15.0 * 120.0 + 150.0, 1e-9);
}

// A pile head the deck does not reach is refused instead of leaving the pile
// unconnected.
TEST(RcDeckTest, HeadOutsideTheDeckIsRefused)
{
    DividedFixture f("rc0.cal");
    CPierModel& m = f.model;
    m.Pile(1, 2).HeadNode->X = 14.0;  // beyond the far edge at 13
    try {
        BuildDeck(m);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("14.000"), std::string::npos) << e.what();
    }
}

}  // namespace rc_deck_test
