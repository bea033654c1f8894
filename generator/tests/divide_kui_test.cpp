/*
 * Tests how a pile is cut into frame elements. The tests build a model by hand, change lengths,
 * tilt, layers or corrosion zones, place the pile heads and then divide, in that order, since the
 * division ends at the placed head node. The result is read back as nodes listed from the tip up
 * to the head, with element i between nodes i and i + 1, and the elements' zone, layer and section
 * indices are compared with values worked by hand. OnePile holds the common set-up for a single
 * pile; the tests on pile names, examined lines and batter direction lay out grids of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "beam_fixture.h"
#include "grid_fixture.h"

#include "generator/divide_kui.h"
#include "generator/frame_file.h"
#include "generator/kui_heads.h"

namespace divide_kui_test {

// One corrosion zone: upper limit in metres, rate in mm a year, protection kind and limit mode.
// Kind 0 corrodes over the whole service life, 1 is slowed by cathodic protection, 2 loses
// nothing. Mode 0 takes the level as given, 1 puts the limit at the top of soil layer 1 and 2 at
// the deck's underside.
struct ZoneRow {
    double level, rateMm;
    int kind, mode;
};

/// One vertical pile at X = 5, head at Z = 2.5 (deck 2.0 .. 3.0), tip 32.5 m below.
struct OnePile {
    CPierModel m;
    // Points at a pile inside m, so it is good only as long as this object is, and a copy of the
    // struct would still point into the first.
    CKui* kui;

    OnePile(const std::vector<ZoneRow>& zones, const std::vector<double>& layerTops)
    {
        // The first and last coordinate of each list carry no pile: three values an axis leave a
        // single pile at X = 5, Y = 4.
        MakeGrid(m, {0, 5.0, 10.0}, {0, 4.0, 8.0});
        kui = &m.Pile(0, 0);
        // Measured from the head this puts the tip at 2.5 - 32.5 = -30, the level that the
        // expected node lists start with.
        FileSpec(m, *kui).Length = 32.5;
        kui->Spec->Diameter_m = 0.8;
        kui->Spec->Thick_m = {0.012, 0.012};
        std::vector<cal::CorrosionRow>& rows = m.Cal.Corrosion.emplace_back();
        for (const ZoneRow& z : zones) rows.push_back({z.level, z.rateMm, z.kind, z.mode});
        // Needs its own loop: each zone keeps the address of its row, and push_back may move the
        // rows, so the addresses are taken once the vector has its final size.
        for (const cal::CorrosionRow& row : rows) {
            CKuiZone* zone = m.zoneArena_.Make();
            zone->Cal = &row;
            // A limit given by a mode starts at a marker level, which the division has to replace
            // with the real one; the typed level is not used then.
            zone->Level = row.LimitMode != 0 ? CKuiZone::kLevelToResolve : row.Upper;
            zone->Rate_m_year = row.Rate / 1000.0;
            kui->Zones.push_back(zone);
        }
        // The pile already holds an entry 0 for the part above the given limits, so the count is
        // one more than the zones passed in and the first of them is Zones[1].
        kui->ZoneCount = static_cast<int>(kui->Zones.size());
        for (double top : layerTops) {
            cal::SoilLayer* layer = m.layerArena_.Make();
            layer->Top = top;
            kui->Layers.push_back(layer);
        }
        // Layers count the same way: index 0 stands for the part above the first layer top, and
        // the given tops start at index 1.
        kui->LayerCount = static_cast<int>(kui->Layers.size());
    }

    void Divide()
    {
        // The heads come first because the division needs HeadNode. Changes to the model must be
        // made before Divide is called, or they miss one of the two steps.
        PlaceKuiHeads(m);
        DivideOneKui(m, *kui);
    }
    std::vector<double> NodeZ() const
    {
        std::vector<double> z;
        for (const CFrameNode* node : kui->KuiNodes) z.push_back(node->Z);
        return z;
    }
};

TEST(DivideKuiTest, NodesAtZoneLimitAndLayerTopsWithTheirIndices)
{
    OnePile p({{0.0, 0.1, 0, 0}}, {-5.0, -12.0});
    p.Divide();
    EXPECT_EQ(p.NodeZ(), (std::vector<double>{-30.0, -12.0, -5.0, 0.0, 2.5}));
    ASSERT_EQ(p.kui->MemberCount, 4);
    EXPECT_EQ(p.kui->NodeCount, 5);
    struct Idx {
        int zone, layer;
    };
    // From the tip up: -30 to -12 lies in zone 1 and layer 2, -12 to -5 in layer 1, -5 to 0 above
    // the soil but still in zone 1, and 0 to 2.5 above the zone limit, index 0 in both.
    const Idx expected[] = {{1, 2}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        const CFrameMember& e = *p.kui->KuiMembers[i];
        EXPECT_EQ(e.ZoneIdx, expected[i].zone) << "element " << i;
        EXPECT_EQ(e.LayerIdx, expected[i].layer) << "element " << i;
        EXPECT_EQ(e.SectIdx, 0);
        // Nodes are compared as pointers, so neighbouring elements must share one node rather than
        // have two at the same place.
        EXPECT_EQ(e.NodeI, p.kui->KuiNodes[i]);
        EXPECT_EQ(e.NodeJ, p.kui->KuiNodes[i + 1]);
    }
    EXPECT_EQ(p.kui->KuiMembers[0]->Length, 18.0);
    EXPECT_EQ(p.kui->KuiNodes.back(), p.kui->HeadNode) << "the head node is shared, not copied";
    EXPECT_EQ(p.kui->KuiNodes[2]->X, 5.0);
}

// A boring log deeper than the pile: levels at and below the tip (30 m below
// the deck) make no node, so the pile ends at its tip and its lowest element
// lies in the layer the tip stands in.
struct BelowTipCase {
    std::vector<double> layerTops;
    std::vector<double> nodes;
    int tipLayer;  // the layer of the element above the tip
    const char* why;
};
void PrintTo(const BelowTipCase& c, std::ostream* os) { *os << c.why; }
class BelowTipTest : public testing::TestWithParam<BelowTipCase> {};

TEST_P(BelowTipTest, NoNodeBelowTheTip)
{
    const BelowTipCase& c = GetParam();
    OnePile p({{0.0, 0.1, 0, 0}}, c.layerTops);
    p.Divide();
    EXPECT_EQ(p.NodeZ(), c.nodes) << c.why;
    ASSERT_FALSE(p.kui->KuiMembers.empty());
    EXPECT_EQ(p.kui->KuiMembers.front()->LayerIdx, c.tipLayer) << c.why;
    double length = 0;
    for (const CFrameMember* m : p.kui->KuiMembers) length += m->Length;
    EXPECT_NEAR(length, 32.5, 1e-9) << c.why << ": the pieces add up to the pile";
}

// The lowest element takes the last layer whose top lies above the tip: with tops at -5, -29 and
// -30.3 that is layer 2. In the last row the gap to the tip is 0.5 mm, which counts as being at
// the tip.
INSTANTIATE_TEST_SUITE_P(
    Logs, BelowTipTest,
    testing::Values(
        BelowTipCase{{-5.0, -29.0, -30.3}, {-30.0, -29.0, -5.0, 0.0, 2.5}, 2, "a layer just below the tip"},
        BelowTipCase{{-5.0, -31.0, -40.0}, {-30.0, -5.0, 0.0, 2.5}, 1, "two layers far below: the tip in layer 1"},
        BelowTipCase{{-5.0, -30.0}, {-30.0, -5.0, 0.0, 2.5}, 1, "a layer top at the tip itself"},
        BelowTipCase{{-5.0, -29.9995}, {-30.0, -5.0, 0.0, 2.5}, 1, "a layer top within the millimetre of the tip"}));

TEST(DivideKuiTest, ZoneLimitAtALayerTopGivesOneNode)
{
    OnePile p({{-5.0, 0.1, 0, 0}}, {-5.0, -12.0});
    p.Divide();
    EXPECT_EQ(p.NodeZ(), (std::vector<double>{-30.0, -12.0, -5.0, 2.5}));
    // At -5 the zone and the soil layer change together, and one node must move both indices on.
    // Advancing one list alone would add an element of no length or leave a stale index above the
    // node.
    EXPECT_EQ(p.kui->KuiMembers[1]->ZoneIdx, 1);
    EXPECT_EQ(p.kui->KuiMembers[1]->LayerIdx, 1);
    EXPECT_EQ(p.kui->KuiMembers[2]->ZoneIdx, 0) << "both lists advanced at the tie";
    EXPECT_EQ(p.kui->KuiMembers[2]->LayerIdx, 0);
}

TEST(DivideKuiTest, SectionChangeNodeAndItsBreak)
{
    OnePile p({}, {-12.0});
    // Two sections with the change 10 m down from the head: 2.5 - 10 = -7.5, a node that neither
    // soil nor corrosion asks for.
    p.kui->SectionCount = 2;
    FileSpec(p.m, *p.kui).SectChangePos = 10.0;
    p.Divide();
    EXPECT_EQ(p.NodeZ(), (std::vector<double>{-30.0, -12.0, -7.5, 2.5}));
    ASSERT_NE(p.kui->Spec->SectNode, nullptr);
    EXPECT_EQ(p.kui->Spec->SectNode->Z, -7.5);
    const auto& e = p.kui->KuiMembers;
    EXPECT_EQ(e[0]->SectIdx, 1);
    EXPECT_EQ(e[0]->SectBreak, 0);
    EXPECT_EQ(e[1]->SectIdx, 1);
    // SectBreak marks the element whose upper end is the section change, the last one of the lower
    // section; the tip element below it has SectIdx 1 but no break.
    EXPECT_EQ(e[1]->SectBreak, 1) << "ends at the section change";
    EXPECT_EQ(e[2]->SectIdx, 0);
}

TEST(DivideKuiTest, BatteredPileLeansTowardPositiveX)
{
    OnePile p({}, {-7.5});
    FileSpec(p.m, *p.kui).TiltAngle = 10.0;
    p.Divide();
    const CFrameNode& tip = *p.kui->KuiNodes[0];
    // Exact comparison works because the node coordinates are rounded: 32.5 sin 10 is 5.6436, so X
    // becomes 10.644. The layer node further down is fixed by its level and not by a distance
    // along the axis, which is why its offset uses tan.
    EXPECT_EQ(tip.X, 10.644) << "5 + 32.5 sin 10 deg, three decimals";
    EXPECT_EQ(tip.Z, -29.506) << "2.5 - 32.5 cos 10 deg";
    EXPECT_EQ(tip.Y, 4.0);
    EXPECT_EQ(p.kui->KuiNodes[1]->X, 6.763) << "10 m below the head: 10 tan 10 deg off";
    EXPECT_EQ(p.kui->KuiMembers[0]->Tilt, 10.0);
}

struct BatteredJointCase {
    int lengthMode;  // 0 the length from the head, 1 from the deck's underside
    double x, z;     // m, the joint node worked by hand
    const char* why;
};
void PrintTo(const BatteredJointCase& c, std::ostream* os) { *os << c.why; }

class BatteredJointTest : public testing::TestWithParam<BatteredJointCase> {};

// A pile battered 15 degrees, head at (5, 2.5), joint 10 m down the pile: the
// node lies (10 + the axis length in the deck) down the axis from the head,
// cos 15 = 0.96592583, sin 15 = 0.25881905.
TEST_P(BatteredJointTest, JointDownTheAxis)
{
    const BatteredJointCase& c = GetParam();
    OnePile p({}, {-12.0});
    p.m.Cal.KuiLengthMode = c.lengthMode;
    FileSpec(p.m, *p.kui).TiltAngle = 15.0;
    p.kui->SectionCount = 2;
    FileSpec(p.m, *p.kui).SectChangePos = 10.0;
    p.Divide();
    ASSERT_NE(p.kui->Spec->SectNode, nullptr);
    // The tolerance is finer than a millimetre because the joint node keeps its unrounded place,
    // for example -7.1592583, where a rounded node would hold -7.159.
    EXPECT_NEAR(p.kui->Spec->SectNode->X, c.x, 1e-6) << c.why;
    EXPECT_NEAR(p.kui->Spec->SectNode->Z, c.z, 1e-6) << c.why;
}

// In mode 1 the axis length inside the deck enters rounded to the millimetre: 0.5 / cos 15 =
// 0.51764 becomes 0.518, so Z is 2.5 - 10.518 x 0.96592583 = -7.6596078. With the unrounded length
// it would be -7.6592583 and the check would fail.
INSTANTIATE_TEST_SUITE_P(
    Hand, BatteredJointTest,
    testing::Values(BatteredJointCase{0, 7.5881905, -7.1592583, "10 m from the head: 2.5 - 10 cos 15"},
                    BatteredJointCase{1,
                                      7.7222587,
                                      -7.6596078,
                                      "10 m below the deck's underside: 0.5 / cos 15 = 0.518 of axis in the deck, "
                                      "2.5 - 10.518 cos 15"}));

TEST(DivideKuiTest, BarePileIsTipAndHead)
{
    OnePile p({}, {});
    p.m.Cal.RigidZone = 1;
    FileSpec(p.m, *p.kui).EmbedLength = 1.2;
    p.Divide();
    EXPECT_EQ(p.NodeZ(), (std::vector<double>{-30.0, 2.5}));
    ASSERT_EQ(p.kui->MemberCount, 1);
    // The rigid part is kept apart as RigidJ at the head end. Length stays the full 32.5 m, so the
    // flexible part is 32.5 - 1.2 = 31.3 m.
    EXPECT_EQ(p.kui->KuiMembers[0]->RigidJ, 1.2) << "rigid zone in the deck";
    EXPECT_EQ(p.kui->KuiMembers[0]->Length, 32.5);
}

// Levels that meet at one point, or a head element inside its rigid zone:
// one point each, every element with a flexible part.
struct MeetCase {
    // Input levels and the nodes that must remain once meeting levels are merged. headZone tells
    // which zone the head element takes when the node below it has been dropped.
    std::vector<ZoneRow> zones;
    std::vector<double> layers;
    double sectChangePos;  // 0: one section
    double embed;          // rigid zone at the head
    std::vector<double> nodeZ;
    double headRigid;  // rigid zone of the element ending at the head
    int headZone;      // its corrosion zone
    const char* why;
};
void PrintTo(const MeetCase& c, std::ostream* os) { *os << c.why; }

class MeetingLevelsTest : public testing::TestWithParam<MeetCase> {};

TEST_P(MeetingLevelsTest, OnePointAndNoElementWithoutAFlexiblePart)
{
    const MeetCase& c = GetParam();
    OnePile p(c.zones, c.layers);
    p.m.Cal.RigidZone = 1;
    FileSpec(p.m, *p.kui).EmbedLength = c.embed;
    // Zero means a single section, so the section fields stay as the grid made them.
    if (c.sectChangePos > 0) {
        p.kui->SectionCount = 2;
        FileSpec(p.m, *p.kui).SectChangePos = c.sectChangePos;
    }
    p.Divide();
    EXPECT_EQ(p.NodeZ(), c.nodeZ) << c.why;
    ASSERT_EQ(p.kui->MemberCount, static_cast<int>(c.nodeZ.size()) - 1);
    for (const CFrameMember* e : p.kui->KuiMembers) {
        // Every element must keep at least 1.5 mm beyond its rigid zone; without that it has no
        // length that can bend.
        EXPECT_GE(e->Length - e->RigidJ, 0.0015) << c.why << ": element from " << e->NodeI->Z;
        if (c.sectChangePos > 0) {  // the lower section below the change, within the node tolerance
            // SectNode must be set even where the change makes no node of its own. With the change
            // at the tip, -30, no element ends at or below -29.9985, so all are upper section;
            // with a change at -7.8995 merged into the node at -7.9, the element ending there
            // still counts as lower.
            const bool lower = e->NodeJ->Z <= p.kui->Spec->SectNode->Z + 0.0015;
            EXPECT_EQ(e->SectIdx, lower ? 1 : 0) << c.why << ": element from " << e->NodeI->Z;
        }
    }
    const CFrameMember& head = *p.kui->KuiMembers.back();
    EXPECT_EQ(head.NodeJ, p.kui->HeadNode);
    EXPECT_EQ(head.RigidJ, c.headRigid) << c.why;
    EXPECT_EQ(head.ZoneIdx, c.headZone) << c.why;
}

// With 4 m embedded below 2.5 the rigid part ends at -1.5, so a piece from the zone limit at 0 up
// to the head would be all rigid. The node at 0 is dropped, and the element from -12 runs on to
// the head and keeps zone 1. The last two rows bracket the merging distance: levels 1 mm apart
// share one node, levels 2 mm apart get two.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeetingLevelsTest,
    testing::Values(MeetCase{{{-5.0, 0.3, 0, 0}, {0.0, 0.03, 0, 1}},
                             {-5.0, -12.0},
                             0.0,
                             0.1,
                             {-30.0, -12.0, -5.0, 2.5},
                             0.1,
                             0,
                             "a zone ends at the seabed, the top of layer 1, where the next zone ends too"},
                    MeetCase{{},
                             {-12.0},
                             32.5,
                             0.1,
                             {-30.0, -12.0, 2.5},
                             0.1,
                             0,
                             "the section change at the tip: the whole pile is the upper section"},
                    MeetCase{{{2.5, 0.3, 0, 0}},
                             {-12.0},
                             0.0,
                             0.0,
                             {-30.0, -12.0, 2.5},
                             0.0,
                             1,
                             "a zone limit at the head without a rigid zone"},
                    MeetCase{{{0.0, 0.3, 0, 0}},
                             {-12.0},
                             0.0,
                             4.0,
                             {-30.0, -12.0, 2.5},
                             4.0,
                             1,
                             "the embedment makes the head element rigid: the one below runs on to the head"},
                    MeetCase{{{0.0, 0.3, 0, 0}},
                             {-12.0},
                             0.0,
                             2.5,
                             {-30.0, -12.0, 2.5},
                             2.5,
                             1,
                             "the rigid zone ends at the zone limit"},
                    MeetCase{{},
                             {-7.9, -12.0},
                             10.3995,
                             0.1,
                             {-30.0, -12.0, -7.9, 2.5},
                             0.1,
                             0,
                             "a section change half a millimetre above a layer top (the head's half millimetre)"},
                    MeetCase{{{-11.999, 0.3, 0, 0}},
                             {-12.0, -29.999},
                             0.0,
                             0.1,
                             {-30.0, -12.0, 2.5},
                             0.1,
                             0,
                             "a zone limit a millimetre above a layer top, a layer top a millimetre above the tip"},
                    MeetCase{{{-11.998, 0.3, 0, 0}},
                             {-12.0},
                             0.0,
                             0.1,
                             {-30.0, -12.0, -11.998, 2.5},
                             0.1,
                             0,
                             "two millimetres apart: two nodes"}));

/// A rigid embedded length that reaches the ground or the tip is refused
/// naming the pile as the screens number it; one that ends 0.01 m above both
/// divides. Every pile of a 2 x 3 grid (head at 2.5 m, soil top at -12 m,
/// tip at -30 m).
struct RigidCase {
    double embed;
    const char* says;  // nullptr: divides
    const char* why;
};
void PrintTo(const RigidCase& c, std::ostream* os) { *os << c.why; }
class RigidZoneTest : public testing::TestWithParam<RigidCase> {};

TEST_P(RigidZoneTest, NamesThePileItReaches)
{
    const RigidCase& c = GetParam();
    // Goes through every row and column so that swapped or zero-based numbers in the message are
    // caught; a fresh model each time keeps one division from affecting the next.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            CPierModel m;
            MakeGrid(m, {0, 4.0, 8.0, 12.0, 16.0}, {0, 5.0, 10.0, 15.0});
            m.Cal.RigidZone = 1;
            for (CKui* kui : m.Piles) FileSpec(m, *kui).Length = 32.5;
            CKui& kui = m.Pile(row, column);
            FileSpec(m, kui).EmbedLength = c.embed;
            cal::SoilLayer* layer = m.layerArena_.Make();
            layer->Top = -12.0;
            kui.Layers.push_back(layer);
            // Entry 0 plus the one layer just added.
            kui.LayerCount = 2;
            PlaceKuiHeads(m);
            const std::string pile = "法線平行方向 " + std::to_string(row + 1) + " 列目・法線直角方向 " +
                                     std::to_string(column + 1) + " 列目の杭";
            try {
                DivideOneKui(m, kui);
                // Reached only when the division did not refuse, so the row must be one without a
                // message.
                EXPECT_EQ(c.says, nullptr) << c.why << ": " << pile;
            } catch (const std::runtime_error& e) {
                // Has to stop the test on null, since the next line joins c.says to a string,
                // which is undefined for a null pointer.
                ASSERT_NE(c.says, nullptr) << c.why << ": " << e.what();
                EXPECT_EQ(e.what(), pile + c.says) << c.why;
            }
        }
}

// The zone ends at 2.5 minus the embedded length: 14.5 gives -12.000, exactly the soil top, and
// touching is already refused, while 14.49 gives -11.99 and divides. At 32.5 the zone passes the
// soil top as well, but the message names the tip, so the tip takes precedence.
INSTANTIATE_TEST_SUITE_P(
    Piles, RigidZoneTest,
    testing::Values(RigidCase{14.5,
                              "の剛域 (埋め込み長 14.500 m) が地盤 (第 1 層の上限 標高 -12.000 m) に達しています",
                              "the rigid zone ends at the soil top"},
                    RigidCase{20.0,
                              "の剛域 (埋め込み長 20.000 m) が地盤 (第 1 層の上限 標高 -12.000 m) に達しています",
                              "the rigid zone runs into the soil"},
                    RigidCase{32.5,
                              "の剛域 (埋め込み長 32.500 m) が杭先端まで達しています (杭頭から杭先端まで 32.500 m)",
                              "the rigid zone reaches the tip"},
                    RigidCase{14.49, nullptr, "the rigid zone ends 0.01 m above the soil"}));

struct TipCase {
    // The input condition, the support code expected at the tip node and the pile's own tip code.
    // The three number the same states differently: pinned is 0, 1 and 2.
    int tipCond, support, tipCode;
};
void PrintTo(const TipCase& c, std::ostream* os) { *os << "tip condition " << c.tipCond << ", support " << c.support; }

class TipConditionTest : public testing::TestWithParam<TipCase> {};

TEST_P(TipConditionTest, SupportCodes)
{
    const TipCase& c = GetParam();
    OnePile p({}, {});
    p.m.Cal.KuiTipCond = c.tipCond;
    p.Divide();
    // KuiNodes[0] is the tip, and both support fields must carry the same code.
    EXPECT_EQ(p.kui->KuiNodes[0]->Support, c.support);
    EXPECT_EQ(p.kui->KuiNodes[0]->Support2, c.support);
    EXPECT_EQ(Code(p.kui->TipCode), c.tipCode);
}

INSTANTIATE_TEST_SUITE_P(Conditions, TipConditionTest,
                         testing::Values(TipCase{0, 1, 2},    // pinned
                                         TipCase{1, 3, 1},    // free
                                         TipCase{2, 0, 3}));  // fixed

struct LimitCase {
    int mode;
    std::vector<double> layers;
    double level;
    const char* why;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.why; }

class ZoneLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(ZoneLimitTest, LimitsGivenByAMode)
{
    const LimitCase& c = GetParam();
    // The level 0.0 typed here must have no effect: with mode 1 or 2 the division puts the real
    // limit in its place, for example 2.0, the underside of the deck, for mode 2.
    OnePile p({{0.0, 0.1, 0, c.mode}}, c.layers);
    p.Divide();
    EXPECT_EQ(p.kui->Zones[1]->Level, c.level) << c.why;
    EXPECT_NE(p.NodeZ().back(), 99909.0);
    for (double z : p.NodeZ()) EXPECT_LE(z, 2.5) << c.why << ": no node at the marker level";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ZoneLimitTest,
    testing::Values(LimitCase{1, {-10.0, -15.0}, -10.0, "virtual ground surface: top of soil layer 1"},
                    LimitCase{2, {-10.0, -15.0}, 2.0, "deck underside"},
                    LimitCase{1, {}, -30.0, "no soil: the tip elevation"}));

TEST(ZoneLimitTest, DeckUndersideAtThePileUnderASlopedDeck)
{
    // A 2 % cross fall lifts the underside 0.1 m at X = 5: the splash zone
    // reaches it, not the underside's level at X = 0.
    OnePile p({{0.0, 0.1, 0, 2}}, {-10.0});
    p.m.Cal.Rc.Apron = 2.0;
    p.Divide();
    EXPECT_DOUBLE_EQ(p.kui->Zones[1]->Level, 2.1);
    const std::vector<double> z = p.NodeZ();
    // find compares exactly, so the node has to hold the rounded 2.1 itself, even though the limit
    // checked above may differ in its last bits.
    EXPECT_NE(std::find(z.begin(), z.end(), 2.1), z.end()) << "a node at the zone limit";
}

struct CorrosionCase {
    int kind;
    double rateMm, thick;
    const char* why;
};
void PrintTo(const CorrosionCase& c, std::ostream* os) { *os << c.why; }

class CorrosionThickTest : public testing::TestWithParam<CorrosionCase> {};

TEST_P(CorrosionThickTest, OverTheServiceLife)
{
    const CorrosionCase& c = GetParam();
    OnePile p({{0.0, c.rateMm, c.kind, 0}}, {});
    // Of the 50 years 30 are protected, and a protection rate of 0.9 lets 0.1 of the corrosion
    // through: 0.1 x 30 x 0.0001 = 0.0003 m, plus 20 bare years at 0.0001 = 0.002 m, in all 0.0023
    // m.
    p.m.Cal.ServiceLife = 50.0;
    p.m.Cal.CathodicYears = 30.0;
    p.m.Cal.CathodicRate = 0.9;
    p.Divide();
    EXPECT_NEAR(p.kui->Zones[1]->Thick, c.thick, 1e-15) << c.why;
    // Entry 0, above the given limit, must lose no wall whatever the kind of the zone below it.
    EXPECT_EQ(p.kui->Zones[0]->Thick, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorrosionThickTest,
                         testing::Values(CorrosionCase{0, 0.1, 0.005, "unprotected: 0.0001 m/year x 50"},
                                         CorrosionCase{1, 0.1, 0.0023, "0.1 x 30 x 0.0001 + 0.0001 x 20"},
                                         CorrosionCase{2, 0.1, 0.0, "other kinds do not corrode"}));

// Codes 0, 1 and 2 name the one smallest value by its place; ties have codes of their own, 3 for a
// and b, 4 for a and c, 5 for b and c, and 6 for all three. A caller can thus tell that two values
// meet, which the smallest value alone would hide.
struct MinCase {
    double a, b, c;
    int code;
};
void PrintTo(const MinCase& c, std::ostream* os) { *os << c.a << ", " << c.b << ", " << c.c; }

class ThreeWayMinTest : public testing::TestWithParam<MinCase> {};

TEST_P(ThreeWayMinTest, Code)
{
    const MinCase& c = GetParam();
    EXPECT_EQ(ThreeWayMin(c.a, c.b, c.c), c.code);
}

INSTANTIATE_TEST_SUITE_P(Codes, ThreeWayMinTest,
                         testing::Values(MinCase{1, 2, 3, 0}, MinCase{2, 1, 3, 1}, MinCase{3, 2, 1, 2},
                                         MinCase{1, 1, 3, 3}, MinCase{1, 3, 1, 4}, MinCase{3, 1, 1, 5},
                                         MinCase{1, 1, 1, 6}));

TEST(DivideKuiTest, DividesTheExaminedRowAndColumnOnly)
{
    CPierModel m;
    // Five values an axis make 3 x 3 piles at 1, 4 and 7, the end values being no pile lines.
    MakeGrid(m, {0, 1.0, 4.0, 7.0, 8.0}, {0, 1.0, 4.0, 7.0, 8.0});
    for (CKui* kui : m.Piles) FileSpec(m, *kui).Length = 20.0;
    // Row 1 and column 2 are examined, 5 of the 9 piles. Without soil a divided pile has 2 nodes,
    // tip and head; the others must stay at 0.
    m.Cal.ExamPerp.First = 1;
    m.Cal.ExamPara.First = 2;
    PlaceKuiHeads(m);
    DivideKui(m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(m.Pile(r, c).NodeCount, (r == 1 || c == 2) ? 2 : 0) << r << "," << c;
    // This pile lies on both examined lines; a second pass that appended to it would show here as
    // 2 elements.
    EXPECT_EQ(m.Pile(1, 2).MemberCount, 1) << "divided once although in both";
}

// The batter leans the pile across the face line (batter direction 0, X) or
// along it (1, Y). The frame sees it in its plane where the lean runs along
// the frame's horizontal coordinate (X across the face line, Y along it),
// and from the side otherwise, where every node of the pile keeps the head's
// frame coordinate. A pair shares one head and leans both ways.
struct LeanCase {
    int tiltDir;       // 0 across the face line, 1 along it
    int calDirection;  // the frame: 0 across the face line, 1 along it
    bool pair;         // two piles sharing a head, battered +t and -t
    bool inPlane;
    const char* why;
};
void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.why; }
class BatterLeanTest : public testing::TestWithParam<LeanCase> {};

TEST_P(BatterLeanTest, NodesOnTheAxisTheFrameSees)
{
    const LeanCase& c = GetParam();
    constexpr double kTilt = 12.0, kLength = 20.0, kHeadZ = 2.5, kLayerTop = -5.0;
    constexpr double kRounded = 0.0011;  // both ends of an offset rounded to the millimetre
    CPierModel m;
    // The pair stands on two lines at one coordinate: columns for a lean in
    // X, rows for a lean in Y.
    const bool pairedColumns = c.pair && c.tiltDir == 0, pairedRows = c.pair && c.tiltDir == 1;
    // Repeating a coordinate gives two pile lines at one place: columns 0 and 1 at X = 5, or rows
    // 0 and 1 at Y = 4, so the two piles of a pair get the same head point.
    MakeGrid(m,
             pairedColumns ? std::vector<double>{0, 5.0, 5.0, 10.0} : std::vector<double>{0, 5.0, 10.0},
             pairedRows ? std::vector<double>{0, 4.0, 4.0, 8.0} : std::vector<double>{0, 4.0, 8.0});
    m.Cal.KuiTiltDir = c.tiltDir;
    // value() throws for a number that is no direction, so a bad row stops instead of running with
    // a wrong frame.
    m.Cal.CalDirection = ToStudyDirection(c.calDirection).value();
    for (CKui* kui : m.Piles) {
        FileSpec(m, *kui).Length = kLength;
        cal::SoilLayer* layer = m.layerArena_.Make();
        layer->Top = kLayerTop;
        kui->Layers.push_back(layer);
        kui->LayerCount = 2;
    }
    std::vector<CKui*> battered = {&m.Pile(0, 0)};
    if (c.pair) battered.push_back(pairedColumns ? &m.Pile(0, 1) : &m.Pile(1, 0));
    FileSpec(m, *battered[0]).TiltAngle = kTilt;
    // The sign turns the lean: +12 degrees goes toward larger coordinates, -12 toward smaller
    // ones.
    if (c.pair) FileSpec(m, *battered[1]).TiltAngle = -kTilt;
    PlaceKuiHeads(m);
    DivideKui(m);
    EXPECT_EQ(BatterInFramePlane(m), c.inPlane) << c.why;

    const CFrameNode& head = *battered[0]->HeadNode;
    const auto frameCoordinate = [&](const CFrameNode& n) { return c.calDirection == 0 ? n.X : n.Y; };
    // The horizontal coordinate at right angles to the frame. Both are checked, so a lean seen
    // from the side must appear in this one and not be lost.
    const auto acrossFrame = [&](const CFrameNode& n) { return c.calDirection == 0 ? n.Y : n.X; };
    for (const CKui* kui : battered) {
        // In radians with the sign kept: tan changes sign with the pile while cos does not, so
        // both tips of a pair lie at 2.5 - 20 cos 12 = -17.063.
        const double tilt = kui->Spec->Cal->TiltAngle * std::acos(-1.0) / 180.0;
        EXPECT_EQ(kui->HeadNode, &head) << c.why << ": one head for the pair";
        ASSERT_EQ(kui->NodeCount, 3) << c.why << ": tip, layer top, head";
        const CFrameNode& tip = *kui->KuiNodes.front();
        EXPECT_NEAR(tip.Z, kHeadZ - kLength * std::cos(tilt), kRounded) << c.why;
        for (const CFrameNode* node : kui->KuiNodes) {
            // Offset of the node from the head, down the axis: (head - z) tan t.
            const double lean = (kHeadZ - node->Z) * std::tan(tilt);
            // For a tilt of +12 the offset is (2.5 + 5) tan 12 = 1.594 m at the layer top and 20
            // sin 12 = 4.158 m at the tip. Side-on it must be missing here, and the next check
            // finds it in the other coordinate.
            EXPECT_NEAR(frameCoordinate(*node), frameCoordinate(head) + (c.inPlane ? lean : 0.0), kRounded)
                << c.why << ": node at " << node->Z;
            EXPECT_NEAR(acrossFrame(*node), acrossFrame(head) + (c.inPlane ? 0.0 : lean), kRounded)
                << c.why << ": node at " << node->Z;
        }
        // The pieces are measured along the axis even where the frame sees the pile upright: they
        // add up to 20 m and not to the 19.563 m of height. The 2 mm allow for the rounded nodes.
        double pieces = 0.0;
        for (const CFrameMember* member : kui->KuiMembers) pieces += member->Length;
        EXPECT_NEAR(pieces, kLength, 0.002) << c.why << ": the pieces run along the axis";
        EXPECT_EQ(kui->KuiMembers.front()->Tilt, kui->Spec->Cal->TiltAngle) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, BatterLeanTest,
    testing::Values(LeanCase{0, 0, false, true, "across the face line, seen by the frame across it"},
                    LeanCase{0, 1, false, false, "across the face line, seen from the side by the frame along it"},
                    LeanCase{1, 1, false, true, "along the face line, seen by the frame along it"},
                    LeanCase{1, 0, false, false, "along the face line, seen from the side by the frame across it"},
                    LeanCase{0, 0, true, true, "a pair on one column line, in the frame across"},
                    LeanCase{0, 1, true, false, "a pair on one column line, side-on: both stand on the head's line"},
                    LeanCase{1, 1, true, true, "a pair on one row line, in the frame along"},
                    LeanCase{1, 0, true, false, "a pair on one row line, side-on: both stand on the head's line"}));

/// The pile of OnePile under a PC cap beam whose head node stays at 2.5
/// (deck top 3.0, (0.6 - 0.2) / 2 + 0.3 below it), with its length typed
/// from an underside at 2.8, 0.3 m above the head; the splash zone reaches
/// the underside (mode 2), soil from -10.
struct UndersideAboveHead : OnePile {
    explicit UndersideAboveHead(double tilt)
        : OnePile({{0.0, 0.3, 0, 2}}, {-10.0})
    {
        MakePcBeam(m);
        // The section holds a pointer to m.Cal.Pc, so dimensions filled in after MakePcBeam are
        // still the ones it reads.
        m.Cal.Pc.BeamDim = {0.2, 1.5, 0.5, 4.0, 2.0, 0.6, 0.3};
        m.Cal.DeckBottomLevel = 2.8;
        // Mode 1 measures the typed length and the section change from the underside at 2.8 and
        // not from the head, which takes 0.3 m off the frame's pile: 32.5 becomes 32.2 when plumb.
        m.Cal.KuiLengthMode = 1;
        FileSpec(m, *kui).TiltAngle = tilt;
    }
};

struct AboveHeadCase {
    double tilt;           // degrees
    double sectChangePos;  // m below the underside; 0: one section
    double tipZ;           // the typed tip: 2.8 - 32.5 cos t
    int headSect;          // section part of the element to the head
    const char* why;
};
void PrintTo(const AboveHeadCase& c, std::ostream* os) { *os << c.why; }

class UndersideAboveHeadTest : public testing::TestWithParam<AboveHeadCase> {};

// The frame's pile runs from the head down to the typed tip, 0.3 m (along
// the axis) shorter than typed; the underside's zone limit and a joint
// typed above the head make no node above it: the element to the head lies
// in the splash zone, and below a joint above the head.
TEST_P(UndersideAboveHeadTest, TipAsTypedAndNoNodeAboveTheHead)
{
    const AboveHeadCase& c = GetParam();
    UndersideAboveHead p(c.tilt);
    if (c.sectChangePos > 0) {
        p.kui->SectionCount = 2;
        FileSpec(p.m, *p.kui).SectChangePos = c.sectChangePos;
    }
    p.Divide();
    // A millimetre is allowed because lengths and nodes are rounded: 0.3 / cos 10 = 0.3046 enters
    // as 0.305.
    EXPECT_NEAR(p.kui->KuiNodes.front()->Z, c.tipZ, 0.001) << c.why;
    const std::vector<double> z = p.NodeZ();
    // Three nodes mean that neither the zone limit at 2.8 nor a joint at 2.6 made one above the
    // head. The ASSERT also guards the indexing below.
    ASSERT_EQ(z.size(), 3u) << c.why << ": tip, the layer top, the head";
    EXPECT_EQ(z[1], -10.0);
    EXPECT_EQ(z[2], 2.5);
    const CFrameMember& toHead = *p.kui->KuiMembers.back();
    EXPECT_EQ(toHead.ZoneIdx, 1) << c.why << ": below the underside, in the splash zone";
    // With the joint at 2.8 - 0.2 = 2.6, above the head, the whole pile belongs to the lower
    // section, index 1.
    EXPECT_EQ(toHead.SectIdx, c.headSect) << c.why;
    EXPECT_EQ(toHead.LayerIdx, 0) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Hand, UndersideAboveHeadTest,
    testing::Values(AboveHeadCase{0, 0, -29.7, 0, "plumb: 2.8 - 32.5"},
                    AboveHeadCase{10, 0, -29.206, 0, "battered 10 deg: 2.8 - 32.5 cos 10, E = -0.305"},
                    AboveHeadCase{0, 0.2, -29.7, 1, "a joint 0.2 m below the underside, 0.1 m above the head"}));

TEST(UndersideAboveHeadTest, LengthShortOfTheHeadIsRefused)
{
    UndersideAboveHead p(0);
    // 2.8 - 0.3 = 2.5 puts the tip exactly on the head node. The pile would have no length, so
    // equality has to be refused too.
    FileSpec(p.m, *p.kui).Length = 0.3;
    try {
        p.Divide();
        FAIL() << "a pile ending at its head node";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string(e.what()).find("杭長 0.300 m が上部工下端から杭頭 (標高 2.500 m) までの 0.300 m に達しません"),
            std::string::npos)
            << e.what();
    }
}

}  // namespace divide_kui_test
