// PC deck builders on the small PC pier (15 m x 20 m, piles at X 0.75, 7.5,
// 14.25 and Y 0, 10, 20): pc0 builds the frame along the middle cap beam
// (direction 0), pc1 the frame across the cap beams on the middle column
// (direction 1). Expected values are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "generator/deck.h"
#include "generator/girder_section.h"
#include "generator/split_member.h"
#include "generator/tests/deck_fixture.h"

namespace pc_deck_test {

// Frame along the middle cap beam (row Y = 10, examined position 1 of 3):
// B = 2 * 0.5 + 1.0 = 2 m wide, full depth 1.5 m, reduced 1.2 m; own weight
// 73.5 and 58.8 kN/m. Line loads: girders (164.585 + 165.737) * 9 / 2 / 15 =
// 99.097, strip 1.0 * 0.2 * 24.5 = 4.9, pavement 10 * 0.05 * 22.5 = 11.25;
// surcharge 5 * 10 = 50. So 73.5 + 165.247 = 238.747 and 58.8 + 165.247 =
// 224.047 kN/m; beyond the paved strip (from 14.45) 11.25 less.
TEST(PcDeckAlong, HaunchedBeamThroughThePileHeads)
{
    DeckFixture f("pc0.cal");
    const CPierModel& m = f.model;
    const double F = 238.747, R = 224.047;
    // Span zones (rigid 0.75, member 1.0 at both ends, attributes 0, 1, 0):
    // start zone 0.75 .. 2.5 type 0, end zone 5.75 .. 7.5 type 1, and the same
    // from 7.5 (cut at 9.25 and 12.5). Curbs at 0.27 and 14.73; loads at 4.0
    // (inside a member) and 6.5 (on a node). The members 0.75 .. 1.5 and
    // 13.5 .. 14.25 lie wholly in a rigid zone: each keeps its last
    // centimetre flexible.
    ExpectMembers(m,
                  {{0.0, 0.27, 0, 0, 0, 0, F, F},
                   {0.27, 0.75, 0, 0, 0, 0, F, F},
                   {0.75, 1.5, 0, 0, 0.74, 0, F, F},
                   {1.5, 2.0, 2, 0, 0, 0, F, R},
                   {2.0, 2.5, 1, 0, 0, 0, R, R},
                   {2.5, 4.0, 1, 0, 0, 0, R, R},
                   {4.0, 5.75, 1, 0, 0, 0, R, R},
                   {5.75, 6.0, 1, 1, 0, 0, R, R},
                   {6.0, 6.5, 2, 1, 0, 0, R, F},
                   {6.5, 7.5, 0, 1, 0, 0.75, F, F},
                   {7.5, 8.5, 0, 0, 0.75, 0, F, F},
                   {8.5, 9.0, 2, 0, 0, 0, F, R},
                   {9.0, 9.25, 1, 0, 0, 0, R, R},
                   {9.25, 12.5, 1, 0, 0, 0, R, R},
                   {12.5, 13.0, 1, 1, 0, 0, R, R},
                   {13.0, 13.5, 2, 1, 0, 0, R, F},
                   {13.5, 14.25, 0, 1, 0, 0.74, F, F},
                   {14.25, 14.45, 0, 0, 0, 0, F, F},
                   {14.45, 14.73, 0, 0, 0, 0, F - 11.25, F - 11.25},
                   {14.73, 15.0, 0, 0, 0, 0, F - 11.25, F - 11.25}});
    // The pile heads are deck nodes themselves.
    EXPECT_EQ(m.DeckMembers[1]->NodeJ, m.Pile(1, 0).HeadNode);
    EXPECT_EQ(m.DeckMembers[9]->NodeJ, m.Pile(1, 1).HeadNode);
    EXPECT_EQ(m.DeckMembers[16]->NodeJ, m.Pile(1, 2).HeadNode);
    for (const CFrameNode* node : m.BeamDeckNodes) {
        EXPECT_DOUBLE_EQ(node->Z, 2.15);  // 3.0 - 0.05 - ((1.5 - 0.3) / 2 + 0.2)
        EXPECT_EQ(node->Y, 10.0);
    }
    // Curb point loads 9 * 10.565625 and 9 * 11.239375; the concentrated loads.
    EXPECT_EQ(m.BeamDeckNodes[1]->LoadV(), 95.091);
    EXPECT_EQ(m.BeamDeckNodes[19]->LoadV(), 101.154);
    EXPECT_EQ(m.BeamDeckNodes[6]->LoadV(), 50.0);
    EXPECT_EQ(m.BeamDeckNodes[9]->LoadV(), 100.0);
    EXPECT_EQ(ChainSizes(m), (std::vector<int>{1, 1, 4, 3, 1, 7, 2, 1}));
    EXPECT_EQ(m.BeamDeckNodes.back()->Support, 1) << "far end from the sea-side joint";
    EXPECT_TRUE(m.ConnectorChains.empty());

    const CBeamSection& b = *m.Beam;
    EXPECT_EQ(b.ExamNo, 1);
    EXPECT_EQ(b.ExamSpan, 1);
    EXPECT_EQ(b.LineLoad[0], 99.097);
    EXPECT_EQ(b.LineLoad[1], 4.9);
    EXPECT_EQ(b.LineLoad[2], 11.25);
    EXPECT_EQ(b.LoadedLength, 14.45);
    EXPECT_EQ(b.PaveLoad, 162.563);
    EXPECT_DOUBLE_EQ(b.TotalGirderWeight, 1486.455);
    EXPECT_DOUBLE_EQ(b.TotalStripWeight, 73.5);
    EXPECT_DOUBLE_EQ(b.TotalBeamWeight, 970.2);
    // W: beam 970.2 + girders 1486.455 + strip 73.5 + pavement 14.45 * 11.25 +
    // curbs 196.245 + surcharge 750 + loads 150.
    EXPECT_NEAR(m.DeckWeight, 970.2 + 1486.455 + 73.5 + 162.5625 + 196.245 + 750.0 + 150.0, 1e-3);

    // Section rows: pile-head part, general part, haunch, 2 m wide.
    ASSERT_EQ(m.DeckSectionCount, 3);
    const double depth[3] = {1.5, 1.2, 1.35};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.Sections[k]->Kind, SectionKind::Rectangle);
        EXPECT_EQ(m.Sections[k]->Dim1, 2.0);
        EXPECT_DOUBLE_EQ(m.Sections[k]->Dim2, depth[k]);
        EXPECT_EQ(m.Sections[k]->MphiModel, NonlinearModel::DirectInput);
        EXPECT_EQ(m.Sections[k]->DeckFlag, 1);
    }
}

struct HaunchCase {
    int positions;              // pile positions along the beam
    double generalPart, inner;  // d and e (m), so that 2b + (m - 1)(2c + d) + (m - 2)e = 15
    double weight;              // kN
    const char* why;
};
void PrintTo(const HaunchCase& c, std::ostream* os) { *os << c.why; }

class HaunchedBeamTest : public testing::TestWithParam<HaunchCase> {};

// b 1.5, c 0.5: pile-head parts 73.5 kN/m, general parts 58.8, haunches
// 66.15 on average; d and e make each beam the deck's 15 m.
TEST_P(HaunchedBeamTest, WeightTableListsEveryPartOfTheBeam)
{
    const HaunchCase& c = GetParam();
    DeckFixture f("pc0.cal", [&](CPierModel& m) {
        m.Cal.ExamPara.Count = c.positions;
        m.Cal.Pc.BeamDim[3] = c.generalPart;
        m.Cal.Pc.BeamDim[4] = c.inner;
    });
    const CPierModel& m = f.model;
    const int rows = 4 * c.positions - 3;
    ASSERT_EQ(m.DeckWeightRows.size(), static_cast<std::size_t>(rows)) << c.why;
    double length = 0.0;
    for (int k = 0; k < rows; ++k) {
        const CDeckWeightRow& row = m.DeckWeightRows[k];
        const int part = k % 4;  // pile-head part, haunch, general part, haunch
        const int expected = k == rows - 1 ? 0 : part == 0 ? 0 : part == 2 ? 1 : 2;
        EXPECT_EQ(row.SectionRow, expected) << "row " << k;
        if (row.SectionRow == 2) {
            EXPECT_NE(row.LoadI, row.LoadJ) << "a haunch varies";
        }
        length += row.Length;
    }
    EXPECT_DOUBLE_EQ(length, 15.0) << c.why;
    EXPECT_NEAR(m.DeckWeightSum, c.weight, 1e-9) << c.why;
    EXPECT_NEAR(m.Beam->TotalBeamWeight, c.weight, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    PileCounts, HaunchedBeamTest,
    testing::Values(
        HaunchCase{2, 11.0, 2.0, 2 * 1.5 * 73.5 + 2 * 0.5 * 66.15 + 11.0 * 58.8, "no interior part: b c d c b"},
        HaunchCase{3, 4.0, 2.0, 970.2, "one interior pile-head part e"},
        HaunchCase{
            4, 2.0, 1.5, 2 * 1.5 * 73.5 + 6 * 0.5 * 66.15 + 3 * 2.0 * 58.8 + 2 * 1.5 * 73.5, "two interior parts"}));

struct BeamReachCase {
    std::function<void(CPierModel&)> change;
    const char* message;  // "" builds
    const char* why;
};
void PrintTo(const BeamReachCase& c, std::ostream* os) { *os << c.why; }

class BeamReachTest : public testing::TestWithParam<BeamReachCase> {};

// The beam carries the deck from edge to edge through every pile head of
// the frame: a beam whose parts b..e make another length than the deck's
// would leave a pile standing free, or a curb's weight off the frame.
TEST_P(BeamReachTest, BeamSpansTheDeckThroughEveryHead)
{
    const BeamReachCase& c = GetParam();
    DividedFixture f("pc0.cal");
    CPierModel& m = f.model;
    c.change(m);
    std::string refusal;
    try {
        BuildDeck(m);
    } catch (const std::runtime_error& e) {
        refusal = e.what();
    }
    EXPECT_EQ(refusal, c.message) << c.why;
    if (!refusal.empty()) return;
    for (int p = 0; p < 3; ++p) {
        const CFrameNode* head = m.Pile(1, p).HeadNode;
        EXPECT_TRUE(
            std::any_of(m.DeckMembers.begin(),
                        m.DeckMembers.end(),
                        [&](const CFrameMember* member) { return member->NodeI == head || member->NodeJ == head; }))
            << c.why << ": head " << p << " joined";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, BeamReachTest,
    testing::Values(BeamReachCase{[](CPierModel&) {}, "", "2b + 2(2c + d) + e = 15 m, the deck's width"},
                    BeamReachCase{[](CPierModel& m) { m.Cal.Pc.BeamDim[3] = 4.0002; }, "", "0.4 mm longer: one length"},
                    BeamReachCase{[](CPierModel& m) { m.Cal.Pc.BeamDim[3] = 3.5; },
                                  "受梁－桁長諸元 b～e による受梁の長さ 14.000 m が上部工の幅 15.000 m と異なります",
                                  "a beam 1 m short of the deck's far edge"},
                    BeamReachCase{[](CPierModel& m) { m.Cal.Pc.BeamDim[1] = 2.0; },
                                  "受梁－桁長諸元 b～e による受梁の長さ 16.000 m が上部工の幅 15.000 m と異なります",
                                  "a beam past the deck's edges"},
                    BeamReachCase{
                        [](CPierModel& m) { m.Pile(1, 2).HeadNode->X = 15.5; },
                        "杭頭 3 (15.500 m) が受梁 (0～15.000 m) の上にないか、杭の並びが座標の順ではありません",
                        "a head past the deck's edge would stand free"}));

TEST(PcDeckAlong, LoadAndCurbRoundingToANodeActOnThatNode)
{
    DividedFixture f("pc0.cal");
    CPierModel& m = f.model;
    // 6.5004 rounds to the node at 6.5; the load after it must still be placed.
    m.Gaibu->Cases[m.Cal.LoadCase].Loads = {{{6.5004, 100.0, 0, 0, 0, 0}, 0}, {{11.0, 30.0, 0, 0, 0, 0}, 0}};
    PrepareBeamSection(m);
    m.Beam->CurbCentroid[0] = 1.4996;  // rounds to the node at 1.5
    BuildBeamDeck(m);
    auto nodeAt = [&](double s) -> const CFrameNode* {
        for (const CFrameNode* node : m.BeamDeckNodes)
            if (node->X == s) return node;
        return nullptr;
    };
    ASSERT_NE(nodeAt(6.5), nullptr);
    EXPECT_EQ(nodeAt(6.5)->LoadV(), 100.0);
    ASSERT_NE(nodeAt(11.0), nullptr) << "the walk goes on after a rounded match";
    EXPECT_EQ(nodeAt(11.0)->LoadV(), 30.0);
    EXPECT_EQ(nodeAt(6.5004), nullptr);
    ASSERT_NE(nodeAt(1.5), nullptr);
    EXPECT_EQ(nodeAt(1.5)->LoadV(), 95.091);
    EXPECT_EQ(nodeAt(1.5)->LoadPoint, 1);
    EXPECT_EQ(nodeAt(1.4996), nullptr);
    EXPECT_EQ(nodeAt(1.5), nodeAt(1.5));
}

// Frame across the cap beams on column X = 7.5 (w = 6.75 m): girders at mid-
// depth Z = 3.0 - 0.05 - 0.4 = 2.55. 6.75 / (1.0 + 0.1 + 0.059) = 5.82399
// girders; span loads 5.82399 * 13.715 = 79.876 and 5.82399 * 13.811 = 80.435,
// each + pavement 7.594 + surcharge 33.75. Cap-beam members carry the
// surcharge only.
TEST(PcDeckAcross, GirdersBetweenCapBeamFacesWithConnectors)
{
    DeckFixture f("pc1.cal");
    const CPierModel& m = f.model;
    const double G0 = 121.22, G1 = 121.779, C = 33.75;
    // Girder zones: rigid 0.5 and member 1.0 at each end, GL 10: cuts at
    // 0.5 + 1.5 = 2.0 and 2.0 + 10 - 3 = 9.0; loads at 5.0 and 7.5. The end
    // zones 9.0 .. 9.5 and 19.0 .. 19.5 are rigid zones whole: each keeps its
    // last centimetre flexible.
    ExpectMembers(m,
                  {{0.0, 0.5, 1, 0, 0, 0, C, C},
                   {0.5, 2.0, 0, 0, 0.5, 0, G0, G0},
                   {2.0, 5.0, 0, 0, 0, 0, G0, G0},
                   {5.0, 7.5, 0, 0, 0, 0, G0, G0},
                   {7.5, 9.0, 0, 0, 0, 0, G0, G0},
                   {9.0, 9.5, 0, 1, 0, 0.49, G0, G0},
                   {9.5, 10.0, 1, 0, 0, 0, C, C},
                   {10.0, 10.5, 1, 0, 0, 0, C, C},
                   {10.5, 12.0, 0, 0, 0.5, 0, G1, G1},
                   {12.0, 19.0, 0, 0, 0, 0, G1, G1},
                   {19.0, 19.5, 0, 1, 0, 0.49, G1, G1},
                   {19.5, 20.0, 1, 0, 0, 0, C, C}});
    for (const CFrameNode* node : m.BeamDeckNodes) {
        EXPECT_DOUBLE_EQ(node->Z, 2.55);
        EXPECT_EQ(node->X, 7.5);
    }
    // One connector per pile line, from the head (Z 2.15) to the deck node
    // above it, carrying the cap beam's row as the report prints it:
    // (2 * 0.5 + 1.0) * 485.1 = 970.2, x 6.75 / 15 = 436.59 (kN), over its
    // height 0.4, where 485.1 = (15 * 1.5 - (0.5 + 4.0) * 2 * 0.3) * 24.5.
    ASSERT_EQ(m.ConnectorChains.size(), 3u);
    const double lines[3] = {0.0, 10.0, 20.0};
    for (int p = 0; p < 3; ++p) {
        const CFrameMember& c = *m.ConnectorChains[p]->KuiMembers.front();
        EXPECT_EQ(c.NodeI, m.Pile(p, 1).HeadNode);
        EXPECT_EQ(c.NodeJ->Y, lines[p]);
        EXPECT_DOUBLE_EQ(c.NodeJ->Z, 2.55);
        EXPECT_EQ(c.MemberCode, MemberKind::Connector);
        EXPECT_EQ(c.TypeCode, 1);
        EXPECT_EQ(c.SectionRow, 2);
        EXPECT_DOUBLE_EQ(c.Table(1) * 0.4, -436.59);
        EXPECT_DOUBLE_EQ(c.Table(2) * 0.4, -436.59);
        EXPECT_EQ(c.NodeJ->ConnectorWeight(), 33.075);  // 1.0 * 0.2 * 6.75 * 24.5
    }
    EXPECT_EQ(m.BeamDeckNodes[3]->LoadV(), 50.0);
    EXPECT_EQ(m.BeamDeckNodes[4]->LoadV(), 100.0);
    EXPECT_EQ(ChainSizes(m), (std::vector<int>{3, 1, 3, 5, 1, 1, 1}));
    EXPECT_EQ(m.DeckChains.back(), m.ConnectorChains.back());

    const CBeamSection& b = *m.Beam;
    EXPECT_EQ(b.GirderRatio, 5.82399);
    EXPECT_EQ(b.PaveLoad, 7.594);
    EXPECT_EQ(b.LineLoad[0], 485.1);
    EXPECT_DOUBLE_EQ(b.TotalStripWeight, 3 * 33.075);
    EXPECT_NEAR(b.TotalBeamWeight, 3 * 1091.475 * 0.4, 1e-9);
    EXPECT_EQ(b.LoadedLength, 18.0);
    // Girder rows before the loads: 87.47 * (1.5 + 7.0 + 0.5) and 88.029 *
    // (1.5 + 7.0 + 0.5), each row rounded to 1 N.
    ASSERT_EQ(m.DeckWeightRows.size(), 6u);
    EXPECT_NEAR(m.DeckWeightSum, 131.205 + 612.29 + 43.735 + 132.044 + 616.203 + 44.015, 1e-9);
    // W: girders 9 * 121.22 + 9 * 121.779, cap members 2 * 33.75, connectors,
    // strips on the deck nodes, the two loads.
    EXPECT_NEAR(m.DeckWeight, 9 * G0 + 9 * G1 + 2 * C + 3 * 1091.475 * 0.4 + 3 * 33.075 + 150.0, 2e-3);

    // Section rows: 5.82399 girders, the horizontal part f + g, one vertical width.
    ASSERT_EQ(m.DeckSectionCount, 3);
    const CSectionData& girders = *m.Sections[0];
    EXPECT_EQ(girders.Kind, SectionKind::Catalogue);
    EXPECT_EQ(girders.CatArea, 4.559);      // 5.82399 * 0.7828
    EXPECT_EQ(girders.CatInertia, 0.2687);  // 5.82399 * 0.04614
    EXPECT_EQ(girders.CatModulus, 0.6752);  // / 0.398
    EXPECT_EQ(girders.YoungE, 33.0e6);
    EXPECT_EQ(girders.MphiM[0], 5.82399 * 1000.0);
    EXPECT_EQ(m.Sections[1]->Dim1, 6.75);
    EXPECT_DOUBLE_EQ(m.Sections[1]->Dim2, 1.7);
    EXPECT_EQ(m.Sections[2]->Dim2, 1.0);
}

struct PinCase {
    int joint;
    int endCode;
};
void PrintTo(const PinCase& c, std::ostream* os) { *os << "joint " << c.joint; }

class PinnedGirdersTest : public testing::TestWithParam<PinCase> {};

TEST_P(PinnedGirdersTest, GirderEndsAtTheCapBeamFaces)
{
    const PinCase& c = GetParam();
    DeckFixture f("pc1.cal", [&](CPierModel& m) { m.Cal.Pc.HoroJoint = c.joint; });
    const auto& deck = f.model.DeckMembers;
    for (std::size_t k = 0; k + 1 < deck.size(); ++k) {
        const CFrameMember& a = *deck[k];
        const CFrameMember& b = *deck[k + 1];
        if (a.SectionRow == 0 && b.SectionRow == 1)
            EXPECT_EQ(a.EndCodeJ, c.endCode) << "member " << k;
        else
            EXPECT_EQ(a.EndCodeJ, 0) << "member " << k;
        if (a.SectionRow == 1 && b.SectionRow == 0)
            EXPECT_EQ(b.EndCodeI, c.endCode) << "member " << k + 1;
        else
            EXPECT_EQ(b.EndCodeI, 0) << "member " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Joints, PinnedGirdersTest, testing::Values(PinCase{0, 0}, PinCase{1, 1}, PinCase{2, 1}));


// The girders' load of a span is (Wh + Wk) x nh to the nearest 0.001, as the
// report prints it: joint concrete of 19.56 kN/m3 gives Wk 0.11 x 19.56 =
// 2.152 and Wh + Wk = 11.245 + 11 / 12 x 2.152 = 13.218, and 5.82399 x 13.218
// = 76.98149982 (rule B's 0.499 band would load 76.982). Span 0 carries
// 76.981 + pavement 7.594 + surcharge 33.75.
TEST(PcDeckAcross, GirderLoadIsThePrintedProductToTheNearest)
{
    DeckFixture f("pc1.cal", [](CPierModel& m) { m.Cal.Pc.FillUnitWeight = 19.56; });
    const CPierModel& m = f.model;
    ASSERT_EQ(m.Beam->UnitLoad(0), 13.218);
    int girders = 0;
    for (const CFrameMember* member : m.DeckMembers) {
        if (member->SectionRow != 0 || member->NodeJ->Y > 10.0) continue;
        const double roundedWeight = 0.0005 / FrameLength(*member, Index(m.Cal.CalDirection)) + 1e-9;
        EXPECT_NEAR(member->Table(3), 76.981 + 7.594 + 33.75, roundedWeight) << "member at " << member->NodeI->Y;
        ++girders;
    }
    EXPECT_GT(girders, 0);
}

TEST(PcDeckAcross, LoadsAtOneNodeAddUp)
{
    DeckFixture f("pc1.cal", [](CPierModel& m) {
        m.Gaibu->Cases[m.Cal.LoadCase].Loads = {{{10.0, 30.0, 5.0, 0, 0, 1}, 0}, {{10.0, 20.0, 7.0, 0, 0, 0}, 0}};
    });
    const CFrameNode* node = f.model.BeamDeckNodes[5];  // 0, 0.5, 2.0, 9.0, 9.5, 10.0
    ASSERT_EQ(node->Y, 10.0);
    EXPECT_EQ(node->LoadV(), 33.075 + 50.0) << "strip weight and both loads";
    EXPECT_EQ(node->LoadH(), 5.0) << "the crane state 0 load adds no horizontal force";
    EXPECT_EQ(node->LoadPoint, 1);
}

// A load inside the end zone 9.0..9.5 of the first girder span, which is the
// rigid zone from the cap-beam face: both pieces stay in the zone and in the
// rigid zone, each keeping its last centimetre flexible.
TEST(PcDeckAcross, LoadInsideAnEndZone)
{
    DeckFixture f("pc1.cal", [](CPierModel& m) {
        m.Gaibu->Cases[m.Cal.LoadCase].Loads = {{{9.2, 40.0, 0, 0, 0, 0}, 0}};
    });
    const std::vector<CFrameMember*>& deck = f.model.DeckMembers;
    std::size_t k = 0;
    while (k < deck.size() && deck[k]->NodeJ->Y != 9.2) ++k;
    ASSERT_LT(k + 1, deck.size());
    EXPECT_EQ(deck[k]->NodeI->Y, 9.0);
    EXPECT_EQ(deck[k]->TypeCode, 1);
    EXPECT_EQ(deck[k]->RigidJ, 0.19);
    EXPECT_EQ(deck[k + 1]->NodeJ->Y, 9.5);
    EXPECT_EQ(deck[k + 1]->TypeCode, 1);
    EXPECT_EQ(deck[k + 1]->RigidJ, 0.29);
    EXPECT_EQ(deck[k + 1]->NodeI->LoadV(), 40.0);
}

TEST(PcDeckAcross, BatteredPairSharingAHeadGivesOnePileLine)
{
    // Rows 2 and 3 of four coincide at Y = 10 and share one head node.
    DeckFixture f("pc1.cal", [](CPierModel& m) {
        CKui& pair = m.Pile(1, 1);
        CKui* twin = m.kuiArena_.Make();
        *twin = pair;
        m.Piles.insert(m.Piles.begin() + m.KuiIndex(2, 0), {twin, twin, twin});
        m.Cal.KuiCountPara = 4;
        m.HeadListPara = {m.Pile(0, 1).HeadNode, pair.HeadNode, m.Pile(3, 1).HeadNode};
    });
    const CPierModel& m = f.model;
    EXPECT_EQ(m.ConnectorChains.size(), 3u) << "one connector per distinct head";
    int capMembersAt10 = 0;
    for (const CFrameMember* member : m.DeckMembers)
        if (member->SectionRow == 1 && (member->NodeI->Y == 10.0 || member->NodeJ->Y == 10.0)) ++capMembersAt10;
    EXPECT_EQ(capMembersAt10, 2);
}

}  // namespace pc_deck_test
