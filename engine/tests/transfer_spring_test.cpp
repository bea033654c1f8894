#include "engine/transfer_spring.h"

#include "engine/element.h"
#include "engine/fatal_error.h"
#include "engine/solver.h"
#include "lateral_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace tornquil {
namespace transfer_spring_test {

struct Piece {
    double length_m, beta_per_m;  // beta 0: no soil (plain form)
};

constexpr double kEI_kNm2 = 9.2e5;
constexpr double kEA_kN = 7.4e6;

// A vertical piece from the tip upward (end i below end j), with a rigid arm
// of length rigidJ_m above its flexible part (plain form only).
CElementMatrix PieceMatrix(const Piece& piece, double rigidJ_m = 0.0)
{
    CElementMatrix m;
    m.Size = 6;
    m.EA = kEA_kN;
    m.EI = kEI_kNm2;
    m.ClearLength = piece.length_m;
    m.Beta = piece.beta_per_m;
    m.AxialFactor = 1.0;
    m.CosA = 0.0;
    m.SinA = 1.0;
    m.RigidZoneJ = rigidJ_m;
    return m;
}

// The chain of pieces as beam-on-soil elements: their stiffnesses assembled in
// local axes, (v, theta) per node, node 0 the tip.
test::LateralChain AssembleChain(const std::vector<Piece>& pieces, int tipCode, double rigidTop_m)
{
    test::LateralChain chain = test::EmptyLateralChain(static_cast<int>(pieces.size()), tipCode);
    for (int e = 0; e < static_cast<int>(pieces.size()); ++e) {
        double local[36];
        const bool top = e + 1 == static_cast<int>(pieces.size());
        PieceMatrix(pieces[static_cast<std::size_t>(e)], top ? rigidTop_m : 0.0).LocalStiffness(local);
        const int at[4] = {1, 2, 4, 5};  // local v_i, rot_i, v_j, rot_j
        test::AddLateralElement(chain, e, local, at);
    }
    return chain;
}

struct SpringCase {
    const char* name;
    std::vector<Piece> pieces;  // from the tip up
    int tipCode;
    double rigidTop_m = 0.0;  // rigid arm between the top piece and the node
};
void PrintTo(const SpringCase& c, std::ostream* os) { *os << c.name; }

class TransferSpring : public testing::TestWithParam<SpringCase> {};

// Field transfer matrices of the pieces, tip first.
std::vector<CElementMatrix> TransferMatrices(const std::vector<Piece>& pieces)
{
    std::vector<CElementMatrix> matrices;
    for (const Piece& piece : pieces) {
        matrices.push_back(PieceMatrix(piece));
        matrices.back().Size = 4;
        matrices.back().TransferMatrix();
    }
    return matrices;
}

LateralSpring SpringOf(const SpringCase& c)
{
    double F[16];
    StartChain(F);
    const std::vector<CElementMatrix> matrices = TransferMatrices(c.pieces);
    for (auto m = matrices.rbegin(); m != matrices.rend(); ++m) AppendChainMember(m->FMat, F);
    return TipSpring(F, static_cast<ChainTip>(c.tipCode), 1);
}

TEST_P(TransferSpring, EqualsTheCondensedSoilElements)
{
    const SpringCase& c = GetParam();
    const LateralSpring spring = SpringOf(c);
    // Member axes (c = 1, s = 0): rows and columns (axial, transverse, rotation).
    double K[9];
    HeadSpringMatrix(1.0, 0.0, 0.0, spring, c.rigidTop_m, K);
    double top[4];
    test::CondensedTopStiffness(AssembleChain(c.pieces, c.tipCode, c.rigidTop_m), top);
    const double scale = std::abs(top[0]) + std::abs(top[1]) + std::abs(top[3]);
    EXPECT_NEAR(K[4], top[0], 1e-9 * scale);
    EXPECT_NEAR(K[5], top[1], 1e-9 * scale);
    EXPECT_NEAR(K[7], top[2], 1e-9 * scale);
    EXPECT_NEAR(K[8], top[3], 1e-9 * scale);
}

// The state carried down from the top, its force being the spring's, gives
// the displacements the soil elements give at every node.
TEST_P(TransferSpring, CarriedStatesGiveTheElementDisplacements)
{
    const SpringCase& c = GetParam();
    const LateralSpring spring = SpringOf(c);
    const double v = 0.012, theta = -0.004;  // node displacement [m], [rad]
    const double b = c.rigidTop_m;
    double K[9];
    HeadSpringMatrix(1.0, 0.0, 0.0, spring, b, K);
    // Force at the node, then both carried through the rigid arm to the top
    // of the flexible part: v' = v - b theta, M' = M + b V.
    const double f[3] = {0.0, K[4] * v + K[5] * theta, K[7] * v + K[8] * theta};
    const double dTop[3] = {0.0, v - b * theta, theta};
    const double fTop[3] = {0.0, f[1], f[2] + b * f[1]};
    double z[4];
    TopState(dTop, fTop, z);

    const std::vector<double> expected = test::LateralDisplacements(AssembleChain(c.pieces, c.tipCode, b), v, theta);
    const std::vector<CElementMatrix> matrices = TransferMatrices(c.pieces);
    for (int node = static_cast<int>(c.pieces.size()) - 1; node >= 0; --node) {
        double below[4];
        CarryDown(matrices[static_cast<std::size_t>(node)].FMat, z, below);
        std::copy(below, below + 4, z);
        EXPECT_NEAR(z[0], expected[static_cast<std::size_t>(2 * node)], 1e-9 * std::abs(v)) << "v at node " << node;
        EXPECT_NEAR(z[1], expected[static_cast<std::size_t>(2 * node + 1)], 1e-9 * std::abs(v))
            << "theta at node " << node;
    }
    // The tip condition holds for the carried state.
    const double scaleM = std::abs(K[8] * theta) + std::abs(K[7] * v);
    const double scaleQ = std::abs(K[4] * v) + std::abs(K[5] * theta);
    switch (c.tipCode) {
    case 1:
        EXPECT_NEAR(z[2], 0.0, 1e-9 * scaleM);
        EXPECT_NEAR(z[3], 0.0, 1e-9 * scaleQ);
        break;
    case 2:
        EXPECT_NEAR(z[0], 0.0, 1e-12);
        EXPECT_NEAR(z[2], 0.0, 1e-9 * scaleM);
        break;
    default:
        EXPECT_NEAR(z[0], 0.0, 1e-12);
        EXPECT_NEAR(z[1], 0.0, 1e-12);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tips, TransferSpring,
    testing::Values(SpringCase{"free_tip_one_piece", {{3.0, 0.3}}, 1},
                    SpringCase{"pinned_tip_one_piece", {{3.0, 0.3}}, 2},
                    SpringCase{"fixed_tip_one_piece", {{3.0, 0.3}}, 3},
                    SpringCase{"free_tip_layers", {{0.5, 0.45}, {1.0, 0.3}, {2.5, 0.2}, {4.0, 0.1}}, 1},
                    SpringCase{"pinned_tip_layers", {{0.5, 0.45}, {1.0, 0.3}, {2.5, 0.2}, {4.0, 0.1}}, 2},
                    SpringCase{"fixed_tip_layers", {{0.5, 0.45}, {1.0, 0.3}, {2.5, 0.2}, {4.0, 0.1}}, 3},
                    // A piece without soil (beta 0 takes the plain form) between soil layers.
                    SpringCase{"fixed_tip_with_a_piece_without_soil", {{2.0, 0.3}, {1.5, 0.0}, {2.0, 0.25}}, 3},
                    // Long pile: beta L well above 3, the tip hardly matters.
                    SpringCase{"free_tip_long_pile", {{5.0, 0.4}, {5.0, 0.4}, {5.0, 0.4}}, 1},
                    // The whole pile with its free length and the rigid zone at its head.
                    SpringCase{"fixed_tip_free_length_rigid_head", {{3.0, 0.3}, {2.0, 0.2}, {4.0, 0.0}}, 3, 0.8},
                    SpringCase{"free_tip_free_length_rigid_head", {{4.0, 0.3}, {4.0, 0.3}, {6.0, 0.0}}, 1, 1.2}),
    [](const testing::TestParamInfo<SpringCase>& row) { return std::string(row.param.name); });

TEST(TipSpring, RefusesUnknownTipCodesAndSingularParts)
{
    double identity[16];
    StartChain(identity);
    for (int code : {0, 4, -1})
        EXPECT_THROW(TipSpring(identity, static_cast<ChainTip>(code), 2), FatalInputError) << code;
    // No length at all: deflection and slope rows have no moment or shear terms.
    EXPECT_THROW(TipSpring(identity, ChainTip::Fixed, 2), FatalInputError);
    try {
        TipSpring(identity, static_cast<ChainTip>(7), 2);
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find("杭 2"), std::string::npos) << e.what();
    }
}

TEST(SpringMatrix, RigidArmOfZeroLengthChangesNothingAndBatterCouplesAxes)
{
    const LateralSpring lateral{1.0e4, 2.0e4, 6.0e4};
    const double axial = 5.0e5;
    for (double angle : {0.0, 0.17, -0.17}) {
        const double c = std::sin(angle), s = std::cos(angle);  // near-vertical axis
        double ground[9], head[9];
        GroundSpringMatrix(c, s, axial, lateral, ground);
        HeadSpringMatrix(c, s, axial, lateral, 0.0, head);
        for (int k = 0; k < 9; ++k) EXPECT_DOUBLE_EQ(ground[k], head[k]) << angle << " cell " << k;
        for (int r = 0; r < 3; ++r)
            for (int q = 0; q < r; ++q) EXPECT_DOUBLE_EQ(ground[r * 3 + q], ground[q * 3 + r]) << angle;
        if (angle == 0.0) {
            // Vertical: the axial spring acts in y, the lateral one in x.
            EXPECT_DOUBLE_EQ(ground[0], lateral.HH);
            EXPECT_DOUBLE_EQ(ground[4], axial);
            EXPECT_EQ(ground[1], 0.0);
        } else {
            EXPECT_NE(ground[1], 0.0);
        }
    }
    // Through a rigid arm b the rotation stiffness grows by b^2 HH + 2 b HM.
    double head[9];
    HeadSpringMatrix(0.0, 1.0, axial, lateral, 1.5, head);
    EXPECT_DOUBLE_EQ(head[8], lateral.MM + 2.0 * 1.5 * lateral.HM + 1.5 * 1.5 * lateral.HH);
}

}  // namespace transfer_spring_test
}  // namespace tornquil
