// Splitting a deck member: order of the list, end codes, interpolated load
// pairs and elevation; deck totals W and crane loads; M-phi of cap-beam rows.
#include <gtest/gtest.h>

#include <vector>

#include "beam_fixture.h"

#include "generator/deck_totals.h"
#include "generator/pc_deck.h"
#include "generator/pier_model.h"
#include "generator/split_member.h"

namespace split_member_test {

// One split point on a member that runs from 2 to 6 along the studied axis and rises from
// elevation 1 to 3. The expected values follow from that: s = 3 gives t = (3 - 2) / 4 = 0.25 and z
// = 1 + 0.25 x 2 = 1.5.
struct SplitCase {
    int direction;
    double s;  // along-coordinate of the split point
    double t;  // expected relative place
    double z;  // expected elevation there
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; a failing case then shows its reason instead of raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.why; }

class SplitMemberTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitMemberTest, InterpolatesLoadsAndElevationAndMovesTheEndCode)
{
    const SplitCase& c = GetParam();
    CPierModel m;
    CFrameNode* a = m.NewNode();
    CFrameNode* b = m.NewNode();
    CFrameNode* far = m.NewNode();
    SetAlong(*a, c.direction, 2.0);
    SetAlong(*b, c.direction, 6.0);
    SetAlong(*far, c.direction, 9.0);
    a->Z = 1.0;
    b->Z = 3.0;
    CFrameMember* first = m.NewMember();
    CFrameMember* next = m.NewMember();
    first->NodeI = a;
    first->NodeJ = b;
    first->SectionRow = 4;
    // Both ends carry a code, so the test can tell the end that keeps its code (I) from the end
    // that hands it to the new piece (J).
    first->EndCodeI = 1;
    first->EndCodeJ = 1;
    first->TypeCode = 1;
    // Slots count from 1 and form start/end pairs: (10, 28), (30, 48) and (50, 68). The extra 8
    // makes each pair rise by 18, so an interpolated value differs from both of its ends.
    for (int t = 1; t <= 6; ++t) first->Table(t) = t % 2 == 1 ? 10.0 * t : 10.0 * t + 8.0;
    // Slot 7 lies outside the three pairs and is not interpolated; the new piece must come out
    // with 0 here.
    first->Table(7) = 5.0;
    next->NodeI = b;
    next->NodeJ = far;
    std::vector<CFrameMember*> members{first, next};

    CFrameNode* split = m.NewNode();
    // Sets the node's position and elevation and returns its relative place. It has to run before
    // the split, because afterwards the member ends at this very node and the span from 2 to 6 is
    // gone.
    EXPECT_DOUBLE_EQ(PlaceNodeOnMember(*split, *first, c.direction, c.s), c.t) << c.why;
    EXPECT_EQ(AlongOf(*split, c.direction), c.s) << "the point's own position, not interpolated";
    EXPECT_DOUBLE_EQ(split->Z, c.z) << c.why;

    // The new piece goes in directly behind the one it was cut from, so the list keeps its order
    // along the deck and the following member moves from index 1 to 2.
    CFrameMember* fresh = SplitMember(members, 0, split, c.t, m.NewMember());
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0], first);
    EXPECT_EQ(members[1], fresh);
    EXPECT_EQ(members[2], next);
    EXPECT_EQ(first->NodeJ, split);
    EXPECT_EQ(fresh->NodeI, split);
    EXPECT_EQ(fresh->NodeJ, b);
    EXPECT_EQ(fresh->SectionRow, 4);
    EXPECT_EQ(fresh->MemberCode, MemberKind::Deck);
    EXPECT_EQ(first->EndCodeI, 1);
    EXPECT_EQ(first->EndCodeJ, 0) << "the end code at the old end node moves on";
    EXPECT_EQ(fresh->EndCodeJ, 1);
    // The type code 1 of the cut member is not inherited here, unlike in a split within a zone,
    // where both pieces keep it.
    EXPECT_EQ(fresh->TypeCode, 0);
    EXPECT_EQ(fresh->Table(7), 0.0);
    for (int start : {1, 3, 5}) {
        // Expected value at the cut, for instance 10 + 0.25 x 18 = 14.5 for the first pair at t =
        // 0.25. It ends the first piece and starts the second, so the load runs on without a jump,
        // while the outer values must be carried over exactly.
        const double v0 = 10.0 * start, v1 = 10.0 * (start + 1) + 8.0;
        const double v = v0 + c.t * (v1 - v0);
        EXPECT_EQ(first->Table(start), v0);
        EXPECT_DOUBLE_EQ(first->Table(start + 1), v) << "table " << start + 1;
        EXPECT_DOUBLE_EQ(fresh->Table(start), v) << "table " << start;
        EXPECT_EQ(fresh->Table(start + 1), v1);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, SplitMemberTest,
                         testing::Values(SplitCase{0, 3.0, 0.25, 1.5, "a quarter along X"},
                                         SplitCase{1, 5.0, 0.75, 2.5, "three quarters along Y"},
                                         SplitCase{0, 2.0, 0.0, 1.0, "at the start: the first part has zero length"}));

TEST(SplitMember, RefusesAMemberOutsideTheList)
{
    // With an empty list even index 0 is out of range, which must raise an exception rather than
    // read past the end.
    std::vector<CFrameMember*> members;
    CFrameMember fresh;
    CFrameNode node;
    EXPECT_THROW(SplitMember(members, 0, &node, 0.5, &fresh), std::out_of_range);
}

TEST(SplitMember, InAZoneBothPiecesKeepTheCodeAndTheFarRigidZoneStaysAtTheFarEnd)
{
    CPierModel m;
    CFrameNode* a = m.NewNode();
    CFrameNode* head = m.NewNode();
    CFrameNode* load = m.NewNode();
    a->X = 5.0;
    head->X = 6.5;
    load->X = 6.0;
    CFrameMember* zone = m.NewMember();
    zone->NodeI = a;
    zone->NodeJ = head;
    zone->TypeCode = 7;
    zone->RigidI = 0.25;
    zone->RigidJ = 0.5;
    std::vector<CFrameMember*> members{zone};
    // The place is passed in directly: the zone runs from 5.0 to 6.5 and the load stands at 6.0,
    // so 1.0 / 1.5 = 2/3.
    CFrameMember* behind = SplitMemberInZone(members, 0, load, 2.0 / 3.0, m.NewMember());
    EXPECT_EQ(zone->NodeJ, load);
    EXPECT_EQ(zone->TypeCode, 7);
    EXPECT_EQ(zone->RigidI, 0.25);
    // The cut creates two new ends, one on each piece, and neither may be rigid. The 0.25 stays at
    // the original start and the 0.5 moves to the original end, so no rigid length is lost or
    // counted twice.
    EXPECT_EQ(zone->RigidJ, 0.0);
    EXPECT_EQ(behind->NodeJ, head);
    EXPECT_EQ(behind->TypeCode, 7);
    EXPECT_EQ(behind->RigidI, 0.0);
    EXPECT_EQ(behind->RigidJ, 0.5);
}

// W is the vertical total of the report's load summary: superstructure +
// concentrated loads + surcharge x loading width x loaded length (along the
// RC deck's cross fall) + connecting slab, each to 3 decimals.
struct WeightCase {
    // In the cases below pierType 0 is PC and 1 is RC; beamDir 0 runs along a cap beam and 1
    // across. slabMode 0 adds the slab's 5.0 to the loaded length, 1 leaves it out, and loadCase
    // -1 means none is chosen.
    int pierType, beamDir, slabMode, loadCase;
    double slabFall;  // %
    double weight;
    const char* why;
};
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.why; }

class DeckWeightTest : public testing::TestWithParam<WeightCase> {};

TEST_P(DeckWeightTest, IsTheVerticalTotalOfTheLoads)
{
    const WeightCase& c = GetParam();
    CPierModel m;
    MakePcBeam(m);
    m.Cal.PierType = ToPierKind(c.pierType).value();
    m.Cal.BeamDir = c.beamDir;
    m.Cal.CalDirection = StudyDirection::Perp;
    m.Cal.DeckWidth = 20.0;
    m.Cal.DeckLength = 16.0;
    m.TribWidthPerp = 5.5;
    m.Cal.Rc.Apron = 2.0;
    m.Cal.SlabWidth = 5.0;
    m.Cal.SlabMode = c.slabMode;
    // Added in every case, also when the slab carries no surcharge or no load case is chosen.
    m.SlabLoad = 361.572;
    m.Cal.ApSlab[4] = c.slabFall;
    m.DeckWeightSum = 2442.4876;  // written as 2442.488
    // How these parts count depends on the case. Across the cap beams strip 100 + beam 50 = 150
    // come on top of the deck sum, and the girders are not added; along a cap beam the parts
    // replace the deck sum; for RC none of them enter.
    m.Beam->TotalStripWeight = 100.0;
    m.Beam->TotalGirderWeight = 200.0;
    m.Beam->TotalBeamWeight = 50.0;
    m.Beam->PaveLoad = 10.0;
    m.Beam->CurbWeight = {1.0, 2.0};
    m.Gaibu = std::make_unique<CGaibuData>();
    m.Gaibu->Cases[3].SumV = 270.0;
    // Each load case points at its settings inside the same model, so the surcharge written to
    // case 3 below is seen through the pointer.
    for (int k = 0; k < CGaibuData::kCaseCount; ++k) m.Gaibu->Cases[k].Cal = &m.Cal.Cases[k];
    m.Cal.Cases[3].Surcharge = 12.5;
    m.CaseIndexPerp[0] = c.loadCase;
    SumDeckWeight(m);
    // The tight tolerance makes the rounding part of the check: an unrounded 2442.4876 would miss
    // by 0.0004.
    EXPECT_NEAR(m.DeckWeight, c.weight, 1e-9) << c.why;
}

// By hand: 12.5 x 5.5 x 25 = 1718.75, x sqrt(1 + 0.02^2) = 1719.0937;
// 12.5 x 5.5 x 20 = 1375, x 1.00019998 = 1375.2750. A slab at a fall of its
// own: 12.5 x 5.5 x (20 + 5 x 1.00019998) = 1718.8187 on a level deck,
// 12.5 x 5.5 x (20 x 1.00019998 + 5) = 1719.0250 when the slab is level.
// Along a cap beam the superstructure is the sum of its printed parts: beam
// 50 + strip 100 + girders 200 + pavement 10 + curbs 1 + 2 = 363.
INSTANTIATE_TEST_SUITE_P(
    ByHand, DeckWeightTest,
    testing::Values(
        WeightCase{1, 0, 0, 3, 2.0, 2442.488 + 270.0 + 1719.094 + 361.572, "RC, the slab carries the surcharge"},
        WeightCase{1, 0, 0, 3, 0.0, 2442.488 + 270.0 + 1719.025 + 361.572, "RC, a level slab carries the surcharge"},
        WeightCase{1, 0, 1, 3, 2.0, 2442.488 + 270.0 + 1375.275 + 361.572, "RC, the slab as a load only"},
        WeightCase{1, 0, 0, -1, 2.0, 2442.488 + 361.572, "no load case: no loads, no surcharge"},
        WeightCase{0, 0, 0, 3, 0.0, 363.0 + 270.0 + 1718.75 + 361.572, "PC along a cap beam, level: its printed parts"},
        WeightCase{0, 1, 0, 3, 0.0, 2442.488 + 150.0 + 270.0 + 1718.75 + 361.572, "PC across the cap beams"},
        WeightCase{0,
                   1,
                   0,
                   3,
                   2.0,
                   2442.488 + 150.0 + 270.0 + 1718.819 + 361.572,
                   "PC across the cap beams, the slab at a 2 % fall"}));

// The last three numbers are the totals expected in the studied direction after both ends of the
// member have been added.
struct CraneCase {
    int kind, state;
    double craneH, eqH, eqV;
    const char* why;
};
void PrintTo(const CraneCase& c, std::ostream* os) { *os << c.why; }

class AddCraneLoadsTest : public testing::TestWithParam<CraneCase> {};

// The row's load (H 30, V 200) on a deck node beside a plain load of V 50
// received before it and one of V 70 received after it: the totals take the
// crane load's part only, whichever load came last.
TEST_P(AddCraneLoadsTest, SumsByKind)
{
    const CraneCase& c = GetParam();
    for (int direction : {0, 1}) {
        // A fresh model for each direction, since the totals build up in the model and would
        // otherwise carry over.
        CPierModel m;
        m.Cal.CalDirection = ToStudyDirection(direction).value();
        m.Gaibu = std::make_unique<CGaibuData>();
        CFrameNode* i = m.NewNode();
        CFrameNode* j = m.NewNode();
        CGaibuLoad plain;
        plain.V = 50.0;
        // The plain load has crane state 1 but no crane kind, so the state alone must not bring
        // its weight into the crane totals.
        plain.CraneState = 1;
        ReceiveLoad(*j, plain);
        CGaibuLoad crane;
        crane.H = 30.0;
        crane.V = 200.0;
        crane.LoadKind = c.kind;
        crane.CraneFlag = c.kind != 0 ? 1 : 0;
        crane.CraneState = c.state;
        ReceiveLoad(*j, crane);
        // The same object is sent again with a new weight; received last, it would hide the crane
        // load if the node remembered only its latest load.
        plain.V = 70.0;
        ReceiveLoad(*j, plain);
        // 50 + 200 + 70 = 320, whereas the earthquake total below may take only the crane's 200.
        EXPECT_EQ(j->LoadV(), 320.0) << "every load's weight stays on the node";
        CFrameMember* member = m.NewMember();
        member->NodeI = i;
        member->NodeJ = j;
        m.DeckMembers.push_back(member);
        AddCraneLoads(m, 0, 0);  // the start node carries nothing
        AddCraneLoads(m, 0, 1);
        EXPECT_EQ(m.CraneH[direction], c.craneH) << c.why;
        EXPECT_EQ(m.CraneEqH[direction], c.eqH) << c.why;
        EXPECT_EQ(m.Gaibu->CraneEqV[direction], c.eqV) << c.why;
        EXPECT_EQ(m.CraneH[1 - direction] + m.CraneEqH[1 - direction], 0.0) << "other direction untouched";
    }
}

// Kinds 2 and 8 add to the operating total with no vertical part, 3 and 9 to the earthquake
// totals; with state 0 even kind 3 adds nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, AddCraneLoadsTest,
                         testing::Values(CraneCase{2, 1, 30.0, 0.0, 0.0, "crane in operation"},
                                         CraneCase{8, 1, 30.0, 0.0, 0.0, "crane in operation, second form"},
                                         CraneCase{3, 1, 0.0, 30.0, 200.0, "crane with earthquake"},
                                         CraneCase{9, 1, 0.0, 30.0, 200.0, "crane with earthquake, second form"},
                                         CraneCase{3, 0, 0.0, 0.0, 0.0, "crane with earthquake but crane state 0"},
                                         CraneCase{0, 1, 0.0, 0.0, 0.0, "not a crane load"}));

TEST(SetBeamMphi, TakesTheItemOfTheSameDepthOrLeavesThePointsUnset)
{
    CPierModel m;
    m.Cal.Deck.Widths = {{1.2, {}}, {0.9, {}}};
    // Depth 0.9 is the second item of the list, and its points are read from index 6. Only that
    // index is filled here, so a match on the 1.2 item would not give these numbers.
    m.MphiMoment[6] = {100.0, 200.0, 300.0};
    m.MphiCurv[6] = {0.001, 0.002, 0.003};
    CSectionData row;
    row.Dim2 = 0.9;
    SetBeamMphi(m, row);
    EXPECT_EQ(row.MphiM[2], 300.0);
    EXPECT_EQ(row.MphiPhi[0], 0.001);
    // The same row is used again on purpose: it still holds the points found for 0.9, and a failed
    // lookup must overwrite them with -1 instead of leaving them in place.
    row.Dim2 = 1.0;  // no item of this depth
    SetBeamMphi(m, row);
    EXPECT_EQ(row.MphiM[0], -1.0);
    EXPECT_EQ(row.MphiPhi[2], -1.0);
}

}  // namespace split_member_test
