// Reading the mode of a zero pivot: the whole frame moving as a rigid body
// (which way), or the node of a part that moves most.
#include "engine/singular_mode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tornquil {
namespace singular_mode_test {

// A portal 10 m wide and 5 m high: the feet, then the two ends of the beam.
constexpr double kPoints[4][2] = {{0, 0}, {0, 5}, {10, 5}, {10, 0}};

/// The portal's nodes moved by `move`(x, y) -> {U, V, R}.
template <class Move>
std::vector<NodeMode> Portal(Move move)
{
    // Built in the order of kPoints, so an index in a reading means: 0 left foot, 1 left end of
    // the beam, 2 right end, 3 right foot.
    std::vector<NodeMode> nodes;
    for (const auto& p : kPoints) {
        // Only U, V and R are taken from the result; the coordinates that At() leaves at 0, 0 are
        // replaced by the point's own.
        const NodeMode m = move(p[0], p[1]);
        nodes.push_back({p[0], p[1], m.U, m.V, m.R});
    }
    return nodes;
}

// With V positive downwards, a clockwise turn about the origin gives U = kTurn * y and V = kTurn *
// x: the point (10, 5) moves by 0.05 and 0.1.
constexpr double kTurn = 0.01;  // clockwise [rad]

struct ReadCase {
    const char* why;
    std::vector<NodeMode> nodes;
    FreeMotion motion;
    // Index of the node that moves most and its component: 0 for U, 1 for V, 2 for R. A node of -1
    // means that there is none to name.
    int node, component;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.why; }
class ReadModeTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadModeTest, TellsTheFreeMotion)
{
    const ReadCase& c = GetParam();
    const ModeReading r = ReadMode(c.nodes);
    EXPECT_EQ(r.Motion, c.motion) << c.why;
    // A rigid motion of the whole frame has no single node to blame, so the -1 and 0 in those rows
    // are placeholders that are not compared.
    if (c.motion == FreeMotion::Part) {
        EXPECT_EQ(r.Node, c.node) << c.why;
        EXPECT_EQ(r.Component, c.component) << c.why;
    }
}

NodeMode At(double u, double v, double r) { return {0, 0, u, v, r}; }

// Holding one rotation is enough to turn a rigid rotation into a Part: node 2 then moves by (0.05,
// 0.1) and the right foot by (0, 0.1), and the reading names node 2 with V. In the swaying beam
// nodes 1 and 2 both move by 1, and node 1 is expected.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReadModeTest,
    testing::Values(
        ReadCase{"everything sinks together",
                 Portal([](double, double) { return At(0, 1, 0); }),
                 FreeMotion::Vertical,
                 -1,
                 0},
        ReadCase{"everything sways together",
                 Portal([](double, double) { return At(-2, 0, 0); }),
                 FreeMotion::Horizontal,
                 -1,
                 0},
        ReadCase{"sinks and sways together",
                 Portal([](double, double) { return At(1, 0.5, 0); }),
                 FreeMotion::Oblique,
                 -1,
                 0},
        ReadCase{"rounding noise on a vertical translation",
                 Portal([](double x, double y) { return At(1e-7 * y, 1 + 1e-7 * x, 1e-9); }),
                 FreeMotion::Vertical,
                 -1,
                 0},
        ReadCase{"turns clockwise about the left foot",
                 Portal([](double x, double y) { return At(kTurn * y, kTurn * x, kTurn); }),
                 FreeMotion::Rotation,
                 -1,
                 0},
        ReadCase{"turns about the left foot with the right foot's rotation held",
                 Portal([](double x, double y) { return At(kTurn * y, kTurn * x, x == 10 && y == 0 ? 0 : kTurn); }),
                 FreeMotion::Part,
                 2,
                 1},
        ReadCase{"the beam sways on pinned feet",
                 Portal([](double, double y) { return At(y > 0 ? 1 : 0, 0, y > 0 ? 0 : -0.2); }),
                 FreeMotion::Part,
                 1,
                 0},
        ReadCase{"one node slides alone",
                 Portal([](double x, double y) { return At(x == 10 && y == 5 ? 1 : 0, 0, 0); }),
                 FreeMotion::Part,
                 2,
                 0},
        ReadCase{"one node only turns",
                 Portal([](double x, double y) { return At(0, 0, x == 0 && y == 5 ? 1 : 0); }),
                 FreeMotion::Part,
                 1,
                 2},
        ReadCase{"nothing moves", Portal([](double, double) { return At(0, 0, 0); }), FreeMotion::Part, -1, 0},
        ReadCase{"no nodes", {}, FreeMotion::Part, -1, 0}));

}  // namespace singular_mode_test
}  // namespace tornquil
