// Splitting a deck member: order of the list, end codes, interpolated load
// pairs and elevation; deck totals W and crane loads; M-phi of cap-beam rows.
#include <gtest/gtest.h>

#include <vector>

#include "generator/pier_model.h"
#include "generator/split_member.h"

namespace split_member_test {

struct SplitCase {
    int direction;
    double s;  // along-coordinate of the split point
    double t;  // expected relative place
    double z;  // expected elevation there
    const char* why;
};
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
    first->EndCodeI = 1;
    first->EndCodeJ = 1;
    first->TypeCode = 1;
    for (int t = 1; t <= 6; ++t) first->Table(t) = t % 2 == 1 ? 10.0 * t : 10.0 * t + 8.0;
    first->Table(7) = 5.0;
    next->NodeI = b;
    next->NodeJ = far;
    std::vector<CFrameMember*> members{first, next};

    CFrameNode* split = m.NewNode();
    EXPECT_DOUBLE_EQ(PlaceNodeOnMember(*split, *first, c.direction, c.s), c.t) << c.why;
    EXPECT_EQ(AlongOf(*split, c.direction), c.s) << "the point's own position, not interpolated";
    EXPECT_DOUBLE_EQ(split->Z, c.z) << c.why;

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
    EXPECT_EQ(fresh->TypeCode, 0);
    EXPECT_EQ(fresh->Table(7), 0.0);
    for (int start : {1, 3, 5}) {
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
    CFrameMember* behind = SplitMemberInZone(members, 0, load, 2.0 / 3.0, m.NewMember());
    EXPECT_EQ(zone->NodeJ, load);
    EXPECT_EQ(zone->TypeCode, 7);
    EXPECT_EQ(zone->RigidI, 0.25);
    EXPECT_EQ(zone->RigidJ, 0.0);
    EXPECT_EQ(behind->NodeJ, head);
    EXPECT_EQ(behind->TypeCode, 7);
    EXPECT_EQ(behind->RigidI, 0.0);
    EXPECT_EQ(behind->RigidJ, 0.5);
}

// Two members 0..4..10 along X with line loads, node loads, and one connector.
TEST(DeckTotals, WeightAddsLineLoadsNodeLoadsAndConnectors)
{
    CPierModel m;
    m.CalDirection = 0;
    CFrameNode* n[3];
    for (int i = 0; i < 3; ++i) n[i] = m.NewNode();
    n[0]->X = 0.0;
    n[1]->X = 4.0;
    n[2]->X = 10.0;
    n[1]->Z = 2.0;  // a slope does not count: horizontal projection
    n[0]->LoadV() = 7.0;
    n[1]->LoadV() = 11.0;
    n[2]->LoadV() = 13.0;
    for (int k = 0; k < 2; ++k) {
        CFrameMember* member = m.NewMember();
        member->NodeI = n[k];
        member->NodeJ = n[k + 1];
        m.DeckMembers.push_back(member);
    }
    m.DeckMembers[0]->Table(3) = 10.0;
    m.DeckMembers[0]->Table(4) = 20.0;  // 4 * 15 = 60
    m.DeckMembers[1]->Table(3) = 5.0;
    m.DeckMembers[1]->Table(4) = 5.0;  // 6 * 5 = 30
    CFrameNode* head = m.NewNode();
    head->Z = -1.0;
    CFrameMember* connector = m.NewMember();
    connector->NodeI = head;
    connector->NodeJ = n[1];
    connector->Table(1) = -4.0;
    connector->Table(2) = -4.0;  // 3 m * 4 = 12
    CKui* chain = m.kuiArena_.Make();
    chain->KuiMembers.push_back(connector);
    m.ConnectorChains.push_back(chain);

    m.SumDeckWeight(2);
    EXPECT_DOUBLE_EQ(m.DeckWeight, 7.0 + 60.0 + 11.0 + 30.0 + 13.0 + 12.0);
    m.SumDeckWeight(1);
    EXPECT_DOUBLE_EQ(m.DeckWeight, 7.0 + 60.0 + 11.0 + 12.0) << "only the members counted";
}

struct CraneCase {
    int kind, state;
    double craneH, eqH, eqV;
    const char* why;
};
void PrintTo(const CraneCase& c, std::ostream* os) { *os << c.why; }

class AddCraneLoadsTest : public testing::TestWithParam<CraneCase> {};

TEST_P(AddCraneLoadsTest, SumsByKind)
{
    const CraneCase& c = GetParam();
    for (int direction : {0, 1}) {
        CPierModel m;
        m.CalDirection = direction;
        m.Gaibu = std::make_unique<CGaibuData>();
        CFrameNode* i = m.NewNode();
        CFrameNode* j = m.NewNode();
        j->LoadH() = 30.0;
        j->LoadV() = 200.0;
        j->LoadKind() = c.kind;
        j->LoadCraneState() = c.state;
        CFrameMember* member = m.NewMember();
        member->NodeI = i;
        member->NodeJ = j;
        m.DeckMembers.push_back(member);
        m.AddCraneLoads(0, 0);  // the start node carries nothing
        m.AddCraneLoads(0, 1);
        EXPECT_EQ(m.CraneH[direction], c.craneH) << c.why;
        EXPECT_EQ(m.CraneEqH[direction], c.eqH) << c.why;
        EXPECT_EQ(m.Gaibu->CraneEqV[direction], c.eqV) << c.why;
        EXPECT_EQ(m.CraneH[1 - direction] + m.CraneEqH[1 - direction], 0.0) << "other direction untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AddCraneLoadsTest,
                         testing::Values(CraneCase{2, 0, 30.0, 0.0, 0.0, "crane in operation"},
                                         CraneCase{8, 1, 30.0, 0.0, 0.0, "crane in operation, second form"},
                                         CraneCase{3, 1, 0.0, 30.0, 200.0, "crane with earthquake"},
                                         CraneCase{9, 2, 0.0, 30.0, 200.0, "crane with earthquake, second form"},
                                         CraneCase{3, 0, 0.0, 0.0, 0.0, "crane with earthquake but crane state 0"},
                                         CraneCase{0, 1, 0.0, 0.0, 0.0, "not a crane load"}));

TEST(SetBeamMphi, TakesTheItemOfTheSameDepthOrLeavesThePointsUnset)
{
    CPierModel m;
    m.BeamItemCount = 2;
    m.BeamItemValue = {1.2, 0.9};
    m.MphiMoment[6] = {100.0, 200.0, 300.0};
    m.MphiCurv[6] = {0.001, 0.002, 0.003};
    CSectionData row;
    row.Dim2 = 0.9;
    m.SetBeamMphi(row);
    EXPECT_EQ(row.MphiM[2], 300.0);
    EXPECT_EQ(row.MphiPhi[0], 0.001);
    row.Dim2 = 1.0;  // no item of this depth
    m.SetBeamMphi(row);
    EXPECT_EQ(row.MphiM[0], -1.0);
    EXPECT_EQ(row.MphiPhi[2], -1.0);
}

}  // namespace split_member_test
