/*
 * Checks the node and member tables built for one section of a project against geometry worked out
 * by hand. Each test takes a sample project, changes the fields it is about, builds the model and
 * reads coordinates back by index. This ties the tests to the order of the tables: deck nodes come
 * first, then one block per pile, and the members follow the same order. KuiNodes, counted from 1,
 * gives the tip node of a pile, and the tests step from there to the rest of its block. The last
 * test covers the row names and their lookup.
 */
#include "main/modelview/section_model.h"

#include "main/model/tests/sample_projects.h"
#include "main/modelview/tests/modelview_projects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace section_model_test {

// Metres. The coordinates are sums and products of doubles, so exact comparison would fail on
// rounding alone.
constexpr double kEps = 1e-9;
// Pi cut after 14 decimals is off by about 3e-15, which moves the end of a 30 m pile far less than
// the 1e-9 the tests allow.
constexpr double kDeg = 3.14159265358979 / 180;

// The project is held as a function, so a case builds its own project when its test runs and can
// change it freely. Rows count from 1.
struct CountCase {
    std::function<Project()> project;
    bool perpendicular;
    int row;
    int nodes, members;
    const char* why;
};
// Found by GoogleTest through the namespace of the type. Without it a failing case would be shown
// as raw bytes instead of its reason.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.why; }

class SectionCounts : public testing::TestWithParam<CountCase> {};

TEST_P(SectionCounts, NodesAndMembers)
{
    const CountCase& c = GetParam();
    const DanModel m = Build_DanModel(c.project(), c.perpendicular, c.row);
    EXPECT_EQ(m.NodeCount(), c.nodes) << c.why;
    EXPECT_EQ(m.MemberCount(), c.members) << c.why;
    // The counts alone would not catch a member that points outside the node table, for example
    // after pile nodes are shifted by a wrong deck offset. An empty section has no members and
    // passes here.
    for (const DanMemberRec& mem : m.Members) {
        EXPECT_GE(mem.NodeI, 0) << c.why;
        EXPECT_LT(mem.NodeI, m.NodeCount()) << c.why;
        EXPECT_GE(mem.NodeJ, 0) << c.why;
        EXPECT_LT(mem.NodeJ, m.NodeCount()) << c.why;
    }
}

// A slab 5 m wide and 0.4 m thick that rises 2 % outwards, so its far end is 0.1 m higher than its
// joint with the deck.
Project WithSlab()
{
    Project p = FlatRc();
    p.SlabWidth = 5;
    p.Jobuko.ApSlab = {0.4, 0, 0, 0, 2.0};
    return p;
}

// A plain pile takes 12 nodes and 10 members; a section change adds 3 nodes and 1 member. The RC
// deck has 4 of both, the slab 3 and 4 more. A PC beam seen along has 4 nodes per pile position
// plus 4, so 20 positions give 84, and with 20 * 12 = 240 pile nodes 324. For the RC sample, 15 +
// 4 * 13 = 67 equals 7 deck and slab nodes plus 4 * 15, and 10 + 3 * 13 = 49 equals 4 + 3 * 15.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionCounts,
    testing::Values(
        CountCase{[] { return FlatRc(); }, true, 1, 40, 34, "RC, three vertical piles: 4 + 36, 4 + 30"},
        CountCase{WithSlab, true, 1, 43, 38, "connecting slab adds 3 nodes and 4 members"},
        CountCase{WithSlab, false, 1, 4 + 12, 4 + 10, "parallel section: no connecting slab, one pile"},
        CountCase{[] { return Pc(2, 1); }, true, 1, 12 + 24, 12 + 20, "PC along the beam, 2 positions: 12 deck nodes"},
        CountCase{[] { return Pc(4, 1); }, true, 1, 20 + 48, 20 + 40, "PC along the beam, 4 positions: 20 deck nodes"},
        CountCase{
            [] { return Pc(2, 2); }, false, 1, 26 + 36, 31 + 30, "PC across two spans: 26 deck nodes, 31 members"},
        CountCase{[] { return Pc(20, 1); },
                  true,
                  1,
                  84 + 240,
                  84 + 200,
                  "20 piles on a beam exceed 256 nodes: the tables grow"},
        CountCase{SampleRcProject,
                  true,
                  1,
                  15 + 4 * 13,
                  8 + 4 * 11,
                  "RC sample row 1: deck and slab, four piles with a section change"},
        CountCase{SampleRcProject, true, 2, 15 + 4 * 13, 8 + 4 * 11, "RC sample row 2"},
        CountCase{SampleRcProject, false, 2, 10 + 3 * 13, 4 + 3 * 11, "RC sample along column 2: three piles"},
        CountCase{SampleRcProject, false, 1, 10 + 3 * 13, 4 + 3 * 11, "RC sample along column 1"},
        CountCase{SamplePcProject, true, 2, 16 + 36, 16 + 30, "PC sample along its beam, 3 positions, 3 piles"},
        CountCase{SamplePcProject, false, 2, 26 + 36, 31 + 30, "PC sample across its two spans, 3 piles"},
        CountCase{[] { return FlatRc(); }, true, 2, 0, 0, "a row beyond the row count: empty section"},
        CountCase{[] { return FlatRc(); }, true, 0, 0, 0, "row 0: empty section"},
        CountCase{[] {
                      Project p = FlatRc();
                      // Leaves only index 0, while rows are read from index 1, so row 1 has no
                      // pile data although the counts still announce it.
                      p.KuiTable.resize(1);
                      return p;
                  },
                  true,
                  1,
                  0,
                  0,
                  "pile table smaller than the counts: empty section"},
        CountCase{[] {
                      Project p = FlatRc();
                      // At 90 degrees the cosine is practically 0 and lengths divided by it lose
                      // their meaning. The two other piles stay: 4 + 2 * 12 = 28 nodes and 4 + 2 *
                      // 10 = 24 members.
                      p.KuiTable[1][2].KuiDim.TiltAngle = 90;
                      return p;
                  },
                  true,
                  1,
                  28,
                  24,
                  "a pile battered by 90 degrees is left out"}));

// Reads nodes 0 to 6 and members 0 to 7 without a size check; the count case for the same section
// expects 43 and 38.
TEST(SectionModel, RcDeckAndSlabOutline)
{
    const Project p = WithSlab();
    const DanModel m = Build_DanModel(p, true, 1);
    // Nodes 0 to 3 run round the deck from its upper left corner, 4 to 6 are the slab. Its outer
    // end lies at 3.0 + 0.1 = 3.1 and, 0.4 lower, 2.7; its inner lower corner at 3.0 - 0.4 = 2.6.
    const double xs[] = {0, 12, 12, 0, 17, 17, 12};
    const double ys[] = {3.0, 3.0, 1.0, 1.0, 3.1, 2.7, 2.6};
    for (int n = 0; n < 7; ++n) {
        EXPECT_NEAR(m.NodeX[n], xs[n], kEps) << n;
        EXPECT_NEAR(m.NodeY[n], ys[n], kEps) << n;
    }
    // The slab starts and ends at deck node 1, its upper inner corner, which is why it needs four
    // members but only three new nodes.
    const int from[] = {0, 1, 2, 3, 1, 4, 5, 6}, to[] = {1, 2, 3, 0, 4, 5, 6, 1};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(m.Members[k].NodeI, from[k]) << k;
        EXPECT_EQ(m.Members[k].NodeJ, to[k]) << k;
        EXPECT_EQ(m.Members[k].Type, kDanDeck) << k;
    }
}

// The slope runs across the face line. A section in that direction shows it as a rising deck, one
// along the face line as a level deck lifted by the rise at its row.
TEST(SectionModel, SlopedRcDeckRisesOverTheSectionOrAtTheRow)
{
    Project p = FlatRc();
    p.Jobuko.Apron = 2.0;  // %
    const DanModel across = Build_DanModel(p, true, 1);
    EXPECT_NEAR(across.NodeY[1], 3.0 + 0.24, kEps) << "rise 2 % over 12 m at the far end";
    EXPECT_NEAR(across.NodeY[2], 1.0 + 0.24, kEps);
    // KuiNodes holds the tip, and the head is the node before it.
    const int head = across.KuiNodes[2] - 1;
    EXPECT_NEAR(across.NodeY[head], 1.0 + 0.12, kEps) << "pile at x = 6: head 2 % x 6 m higher";

    // Three columns are needed for column 2 to exist in the section along the face line.
    p.KuiCount = {1, 3};
    const DanModel along = Build_DanModel(p, false, 2);  // column 2 at x = 6 across
    EXPECT_NEAR(along.NodeY[0], 3.0 + 0.12, kEps) << "R2 = 2 % of the row position 6 m";
    EXPECT_NEAR(along.NodeY[1], 3.0 + 0.12, kEps) << "no rise along the section";
    EXPECT_NEAR(along.NodeY[along.KuiNodes[1] - 1], 1.0 + 0.12, kEps);
}

// Fixes the order of the 12 nodes and 10 members in a pile's block, which the other tests rely on
// when they address nodes as n + k.
TEST(SectionModel, VerticalPileNodes)
{
    const DanModel m = Build_DanModel(FlatRc(), true, 1);
    const int n = 4;  // first pile at x = 2, head 1.0, axis 2.0, length 30 - 1 from the head
    // n+3 and the edge through it lie on the -x side of a vertical pile.
    const double want[12][2] = {{2, 1},
                                {2, -28},
                                {2, 2},
                                {1.5, 2},
                                {2.5, 2},
                                {1.5, -28},
                                {2.5, -28},
                                {1.5, 1},
                                {2.5, 1},
                                {2, -10},
                                {1.5, -10},
                                {2.5, -10}};
    // The stored index is the tip, not the first node of the block.
    EXPECT_EQ(m.KuiNodes[1], n + 1);
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(m.NodeX[n + k], want[k][0], kEps) << "node n+" << k;
        EXPECT_NEAR(m.NodeY[n + k], want[k][1], kEps) << "node n+" << k;
    }
    // Node numbers here are relative to n. The last three members run from the axis point and the
    // two edges down to nodes 9 to 11 at the seabed level -10, the others outline the pile and
    // draw its axis.
    const int style[] = {3, 2, 2, 2, 0, 0, 0, 3, 0, 0}, type[] = {1, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    const int from[] = {2, 7, 3, 4, 7, 5, 6, 2, 7, 8}, to[] = {1, 3, 4, 8, 5, 6, 8, 9, 10, 11};
    for (int k = 0; k < 10; ++k) {
        // The four deck members come first, so the first pile starts at member 4.
        const DanMemberRec& mem = m.Members[4 + k];
        EXPECT_EQ(mem.DrawStyle, style[k]) << k;
        EXPECT_EQ(mem.Type, type[k]) << k;
        EXPECT_EQ(mem.NodeI, n + from[k]) << k;
        EXPECT_EQ(mem.NodeJ, n + to[k]) << k;
    }
}

// Pile (1)(1) of FlatRc battered 10 degrees stands at x = 2 across the face
// line and at y = 5 along it.
struct BatterViewCase {
    int16_t tiltDir;     // 0 the batter across the face line, 1 along it
    bool perpendicular;  // the section across the face line
    bool leans;          // the section holds the batter
    const char* why;
};
// Lets a failure name the direction that was tested instead of the bytes of the record.
void PrintTo(const BatterViewCase& c, std::ostream* os) { *os << c.why; }
class BatterView : public testing::TestWithParam<BatterViewCase> {};

// A batter shows its angle only in the section that contains it. In the other one the pile stands
// upright, yet it must be drawn shortened by the cosine.
TEST_P(BatterView, LeansOnlyInTheSectionThatHoldsTheBatter)
{
    const BatterViewCase& c = GetParam();
    Project p = FlatRc();
    p.KuiTable[1][1].KuiDim.TiltAngle = 10;
    p.KuiTiltDir = c.tiltDir;
    // The head lies 1 m below the deck axis, measured down the leaning pile: 1 / cos 10° = 1.0154
    // m. That part is taken from the 30 m, which leaves 28.9846 m from head to tip.
    const double off = 1.0 / std::cos(10 * kDeg), len = 30 - off;
    // The same pile stands at 2 m in one direction and at 5 m in the other, so a mix-up of the two
    // coordinates fails.
    const double place = c.perpendicular ? 2 : 5;
    const DanModel m = Build_DanModel(p, c.perpendicular, 1);
    const int head = m.KuiNodes[1] - 1, tip = m.KuiNodes[1];
    EXPECT_NEAR(m.NodeY[head], 1.0, kEps) << c.why;
    if (c.leans) {
        // tan 10° = 0.1763, so the head is at 2.1763 or 5.1763. The tip then lies 5.033 m further
        // to +x and 28.544 m lower.
        EXPECT_NEAR(m.NodeX[head], place + off * std::sin(10 * kDeg), 1e-9) << "head shifted by Off sin(theta)";
        EXPECT_NEAR(m.NodeX[tip] - m.NodeX[head], len * std::sin(10 * kDeg), 1e-9) << c.why;
        EXPECT_NEAR(m.NodeY[tip] - m.NodeY[head], -len * std::cos(10 * kDeg), 1e-9) << c.why;
        EXPECT_NEAR(m.NodeX[head + 2], place, 1e-9) << "axis point at the row position";
        EXPECT_NEAR(m.NodeY[head + 2], 2, 1e-9) << "on the deck axis";
    } else {
        EXPECT_NEAR(m.NodeX[head], place, 1e-9) << "vertical at the row position: " << c.why;
        EXPECT_NEAR(m.NodeX[tip], place, 1e-9) << c.why;
        // 28.9846 * cos 10° = 28.544 m, the same drop as in the leaning view, so both sections
        // show the tip at one level.
        EXPECT_NEAR(m.NodeY[head] - m.NodeY[tip], len * std::cos(10 * kDeg), 1e-9) << "projected length";
    }
}

// All four pairs of batter direction and section direction; the pile leans exactly when both run
// across the face line or both run along it.
INSTANTIATE_TEST_SUITE_P(
    Directions, BatterView,
    testing::Values(BatterViewCase{0, true, true, "法線直角方向 batter in the section across the face line"},
                    BatterViewCase{0, false, false, "法線直角方向 batter seen from the side along the face line"},
                    BatterViewCase{1, false, true, "法線方向 batter in the section along the face line"},
                    BatterViewCase{1, true, false, "法線方向 batter seen from the side across the face line"}));

// The length mode moves the point from which pile length and section change are measured: the axis
// point at 2.0 in mode 0, the head at 1.0 in mode 1.
TEST(SectionModel, LengthModeAndSectionChange)
{
    Project p = FlatRc();
    p.KuiTable[1][1].KuiDim.SectChangePos = 8;
    // The mark adds nodes n + 12 to n + 14 behind the usual twelve, so the lower numbers keep
    // their meaning.
    DanModel m = Build_DanModel(p, true, 1);
    int n = m.KuiNodes[1] - 1;
    EXPECT_NEAR(m.NodeY[n + 2] - m.NodeY[n + 1], 30, kEps) << "mode 0: tip 30 m from the axis point";
    // 1.0 - 7 = -6, which is 8 m below the axis point at 2.0.
    EXPECT_NEAR(m.NodeY[n + 12], 1.0 - (8 - 1), kEps) << "mark Sc - Off below the head";
    EXPECT_NEAR(m.NodeX[n + 13], 1.5, kEps);
    EXPECT_NEAR(m.NodeX[n + 14], 2.5, kEps);
    // The mark's member comes after the pile's ten usual ones, which follow the four deck members.
    EXPECT_EQ(m.Members[4 + 10].Type, kDanSectMark);
    EXPECT_EQ(m.Members[4 + 10].NodeI, n + 13);

    p.KuiLengthMode = 1;
    m = Build_DanModel(p, true, 1);
    n = m.KuiNodes[1] - 1;
    EXPECT_NEAR(m.NodeY[n] - m.NodeY[n + 1], 30, kEps) << "mode 1: tip 30 m from the head";
    // Now 8 m count from the head, giving -7, and the tip drops from -28 to -29.
    EXPECT_NEAR(m.NodeY[n + 12], 1.0 - 8, kEps) << "mark Sc + Hoff - Off = 8 below the head";

    p.KuiTable[1][1].KuiDim.SectChangePos = 0;
    // Back to 4 + 3 * 12 nodes: a position of 0 means that there is no section change, not one at
    // the head.
    EXPECT_EQ(Build_DanModel(p, true, 1).NodeCount(), 40) << "position 0: no mark";
}

// Typed from the deck underside, a pile ends where the frame ends it: its
// length below the typed underside, down its axis from the head node.
struct UndersideCase {
    // 0 builds the PC project, any other value the RC one.
    int pierType;
    double underside, tilt, joint;
    const char* why;
};
void PrintTo(const UndersideCase& c, std::ostream* os) { *os << c.why; }
class TypedUnderside : public testing::TestWithParam<UndersideCase> {};

// The typed level need not match the underside of the drawn deck. The tip and the joint must
// follow the typed level, while the head node stays where the deck puts it.
TEST_P(TypedUnderside, TipAndJointHangFromTheTypedUnderside)
{
    const UndersideCase& c = GetParam();
    Project p = c.pierType == 0 ? Pc(2, 1) : FlatRc();
    p.KuiLengthMode = 1;
    // Set together with mode 1, in which the length counts from the underside.
    p.DeckBottomLevel = c.underside;
    KuiDimRecord& kui = p.KuiTable[1][1].KuiDim;
    kui.TiltAngle = c.tilt;
    kui.SectChangePos = c.joint;
    const DanModel m = Build_DanModel(p, true, 1);
    const int n = m.KuiNodes[1] - 1;
    const double cosT = std::cos(c.tilt * kDeg);
    // The head node (n + 2) lies on the axis; the typed underside is crossed
    // (head - underside) / cos down it.
    const double head = m.NodeY[n + 2];
    // PC: 4.0 - 0.1 - 0.6 - 0.6 = 2.7. RC: the deck axis at 2.0.
    const double headZ = c.pierType == 0 ? 4.0 - 0.1 - 0.6 - (1.5 - 0.3) / 2 : 2.0;
    EXPECT_NEAR(head, headZ, 1e-9) << c.why;
    // Negative when the typed underside lies above the head node: (2.7 - 3.0) / cos 10° = -0.305
    // m, which makes the pile below the head shorter than 30 m.
    const double ext = (headZ - c.underside) / cosT;
    EXPECT_NEAR(m.NodeY[n + 1], head - (30 + ext) * cosT, 1e-9) << "tip: " << c.why;
    // The same tip without the head level, so an error in headZ cannot hide in both checks.
    EXPECT_NEAR(m.NodeY[n + 1], c.underside - 30 * cosT, 1e-9) << "tip below the typed underside: " << c.why;
    EXPECT_NEAR(m.NodeY[n + 12], c.underside - c.joint * cosT, 1e-9) << "joint mark: " << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Heads, TypedUnderside,
    testing::Values(UndersideCase{0, 2.0, 0, 8, "PC, typed underside above the cap beam's (1.8)"},
                    UndersideCase{0, 1.5, 0, 8, "PC, typed underside below the cap beam's"},
                    UndersideCase{0, 3.0, 10, 8, "PC, battered, typed underside above the head node"},
                    UndersideCase{1, 1.0, 15, 8, "RC, battered: the joint from the underside along the axis"}));

// A leaning pile has a slanted top end. The cut makes it level at the height of its lower corner,
// so the other corner and the axis point move down while the lower corner stays.
TEST(SectionModel, HeadCutThroughTheLowerTopCorner)
{
    Project p = FlatRc();
    p.KuiHeadCut = 1;
    p.KuiTable[1][1].KuiDim.TiltAngle = 10;
    const DanModel m = Build_DanModel(p, true, 1);
    const int n = m.KuiNodes[1] - 1;
    // Half the 1 m width times sin 10° is 0.0868 m, so the cut lies at 1.9132.
    const double low = 2 - 0.5 * std::sin(10 * kDeg);
    EXPECT_NEAR(m.NodeY[n + 3], low, 1e-9) << "n+3 is the lower corner and stays";
    EXPECT_NEAR(m.NodeY[n + 4], low, 1e-9) << "other corner moved onto the cut";
    EXPECT_NEAR(m.NodeY[n + 2], low, 1e-9) << "axis point lowered to the cut";
    EXPECT_GT(m.NodeX[n + 2], 2) << "moved down the axis, towards the head (which lies to +x)";

    // The batter is turned by the direction alone; its section is now the one along the face line.
    p.KuiTiltDir = 1;
    const DanModel along = Build_DanModel(p, false, 1);
    const int alongHead = along.KuiNodes[1] - 1;
    EXPECT_NEAR(along.NodeY[alongHead + 3], low, 1e-9) << "a batter along the face line is cut in its own section";
    EXPECT_NEAR(along.NodeY[alongHead + 4], low, 1e-9);
    // This view shows the pile upright, so both top corners are at 2 and nothing is left to cut.
    const DanModel side = Build_DanModel(p, true, 1);
    const int sideHead = side.KuiNodes[1] - 1;
    EXPECT_NEAR(side.NodeY[sideHead + 3], 2, 1e-9) << "seen from the side: the top end is level already";
    EXPECT_NEAR(side.NodeY[sideHead + 4], 2, 1e-9);

    // Without a batter the cut passes through both corners at once and must not move any node.
    const DanModel plain = Build_DanModel(FlatRc(), true, 1);
    Project cutVertical = FlatRc();
    cutVertical.KuiHeadCut = 1;
    const DanModel vertical = Build_DanModel(cutVertical, true, 1);
    for (int k = 0; k < plain.NodeCount(); ++k) {
        EXPECT_NEAR(vertical.NodeX[k], plain.NodeX[k], 1e-12) << "vertical pile unchanged, node " << k;
        EXPECT_NEAR(vertical.NodeY[k], plain.NodeY[k], 1e-12) << "vertical pile unchanged, node " << k;
    }
}

// The seabed nodes are placed by the level, not limited to the pile: the tip at 2 - 5 = -3 lies 7
// m above them.
TEST(SectionModel, TipAboveSeabedStillReachesTheSeabedLine)
{
    Project p = FlatRc();
    p.KuiTable[1][1].KuiDim.Length = 5;
    const DanModel m = Build_DanModel(p, true, 1);
    const int n = m.KuiNodes[1] - 1;
    EXPECT_NEAR(m.NodeY[n + 1], -3, kEps);
    EXPECT_NEAR(m.NodeY[n + 9], -10, kEps);
    EXPECT_NEAR(m.NodeY[n + 10], -10, kEps);
    EXPECT_NEAR(m.NodeY[n + 11], -10, kEps);
}

// The lower edge is walked back from x = 10: less 1.5 is 8.5, less 0.5 is 8.0, less 5 is 3.0, less
// 0.5 is 2.5, less 1.5 is 1.0. Levels are 3.3 - 1.5 = 1.8 and, in the raised middle, 1.8 + 0.3 =
// 2.1.
TEST(SectionModel, PcAlongTheBeamOutline)
{
    const DanModel m = Build_DanModel(Pc(2, 1), true, 1);
    // T0 = 4.0 - 0.6 - 0.1 = 3.3; L = 10; b 1.5, c 0.5, d 5, a 0.3, f 1.5
    const double want[12][2] = {{0, 3.3},
                                {10, 3.3},
                                {10, 1.8},
                                {8.5, 1.8},
                                {8.0, 2.1},
                                {3.0, 2.1},
                                {2.5, 1.8},
                                {1.0, 1.8},
                                {0, 4.0},
                                {10, 4.0},
                                {0, 3.9},
                                {10, 3.9}};
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(m.NodeX[k], want[k][0], 1e-9) << k;
        EXPECT_NEAR(m.NodeY[k], want[k][1], 1e-9) << k;
    }
    // Node 7 joins node 0 directly, so the outline has as many members as nodes.
    EXPECT_EQ(m.Members[7].NodeI, 7);
    EXPECT_EQ(m.Members[7].NodeJ, 0) << "closed outline";
    EXPECT_EQ(m.Members[11].NodeI, 10);
    EXPECT_EQ(m.Members[11].NodeJ, 11) << "pavement line";
}

// Each beam has eight nodes, so beam 2 starts at node 8. Its edge is 10 - 0.5 = 9.5 at the top and
// 9.5 - 0.3 = 9.2 at the bottom, at 3.9 - 0.6 - 1.5 = 1.8.
TEST(SectionModel, PcAcrossTheBeamsOutline)
{
    const DanModel m = Build_DanModel(Pc(2, 2), false, 1);
    // Beam 2 centred at x = 10, W 1.0, h 0.3; T1 = 3.9, g 0.6, f 1.5.
    EXPECT_NEAR(m.NodeX[8], 9.5, 1e-9);
    EXPECT_NEAR(m.NodeY[8], 3.9, 1e-9);
    EXPECT_NEAR(m.NodeX[11], 9.2, 1e-9);
    EXPECT_NEAR(m.NodeY[11], 1.8, 1e-9);
    // Three beams fill nodes 0 to 23, and the deck top follows as 24 and 25. The last beam stands
    // at x = 20, half its width gives 20.5.
    EXPECT_NEAR(m.NodeX[25], 20.5, 1e-9) << "deck top ends over the last beam's node 7";
    EXPECT_NEAR(m.NodeY[25], 4.0, 1e-9);
    // The 3 * 8 beam members come first. Those after them tie neighbouring beams together, here
    // the last node of beam 1 to the first of beam 2.
    const DanMemberRec girderTop = m.Members[24 + 3];
    EXPECT_EQ(girderTop.NodeI, 7);
    EXPECT_EQ(girderTop.NodeJ, 8);
    const DanMemberRec girderBottom = m.Members[24 + 4];
    EXPECT_EQ(girderBottom.NodeI, 5);
    EXPECT_EQ(girderBottom.NodeJ, 10);
}

// The list for one section direction counts the rows of the other, so the flag and the count it
// picks look swapped but belong together.
TEST(SectionRowList, EntriesNameTheRowsOfTheOtherDirection)
{
    const std::array<int16_t, 2> counts{3, 2};  // 3 parallel rows, 2 perpendicular
    const std::vector<std::string> perp = SectionRowItems(true, counts);
    ASSERT_EQ(perp.size(), 3u) << "a perpendicular section runs through a parallel row";
    // The whole text is compared, spaces included, because a row is found again by its text.
    EXPECT_EQ(perp[0], "法線平行方向　杭" + std::string(19, ' ') + "1  列目");
    const std::vector<std::string> para = SectionRowItems(false, counts);
    ASSERT_EQ(para.size(), 2u);
    EXPECT_EQ(para[1], "法線直角方向　杭" + std::string(19, ' ') + "2  列目");
    // Only the first count matters for this direction; the 2 must not yield entries.
    EXPECT_TRUE(SectionRowItems(true, {0, 2}).empty());

    // Rows count from 1, so the entry at index 2 is row 3.
    EXPECT_EQ(SectionRowOfItem(perp, perp[2]), 3);
    EXPECT_EQ(SectionRowOfItem(perp, "no such entry"), 1) << "an unmatched text shows row 1";
}

}  // namespace section_model_test
