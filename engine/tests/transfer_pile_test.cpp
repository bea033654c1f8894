#include "engine/analyse_frame.h"
#include "engine/fatal_error.h"
#include "engine/member_forces.h"
#include "engine/pile_springs.h"
#include "engine/solver.h"
#include "engine/subdivide.h"
#include "engine/subgrade.h"
#include "engine/transfer_pile.h"
#include "lateral_chain.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace tornquil {
namespace transfer_pile_test {

using test::ReadModel;

// One pile of three sand members and one member above the soil, read and
// prepared as a run prepares it, with the rigidities of a step's start.
struct PileModel {
    PileModel(int tipCode, double rigidHead_m)
        : model([&] {
              test::Chain chain;
              chain.ys = {-30.0, -22.0, -15.0, -10.0, 0.0};
              chain.soil = {0, 0, 0, 1};
              chain.tipCode = tipCode;
              chain.rigidJLast = rigidHead_m;
              return test::ChainModel(chain, 0.0, {test::kSand, test::kAir});
          }())
    {
        PrepareKui(*model);
        UseFileMembers(*model);
        MarkLoadedNodes(*model);
        CountHinges(*model);
        SetKuiBeta(*model);
        ComputeKuiCapacity(*model);
        SetFileMemberSubgrade(*model);
        SetKuiDirection(*model, 0);
        SetSubgradeCoefficients(*model);
        for (CFrameMember* m : model->BuzaiList) {
            m->EICur = m->EI;
            m->EACur = m->EA;
            m->KhCur = m->KhBase;
            if (m->NValue > 0.0)
                ComputeBeta(*m);
            else
                m->Beta = -1.0;
            m->StiffMatrix.EI = m->EICur;
            m->StiffMatrix.EA = m->EACur;
            m->StiffMatrix.Beta = m->Beta;
        }
        SetAxialFactor(pile());
    }
    CPile& pile() { return *model->PileList.front(); }

    // Method 2 at the first iteration: every member a transfer matrix.
    CPile& WithHeadSpring()
    {
        for (CFrameMember* m : pile().Buzai) m->StiffMatrix.TransferMatrix();
        BuildHeadSpring(pile(), 0);
        return pile();
    }

    ReadModel model;
};

// The first `count` members of the pile as elements, from their own global
// stiffness matrices, (x, rotation) per node, node 0 the tip held as its code
// says (the axial DOFs do not couple in a vertical pile).
test::LateralChain AssembleLateral(CPile& pile, std::size_t count, int tipCode)
{
    test::LateralChain chain = test::EmptyLateralChain(static_cast<int>(count), tipCode);
    for (std::size_t e = 0; e < count; ++e) {
        CElementMatrix full = pile.Buzai[e]->StiffMatrix;
        full.Size = CElementMatrix::kDim;
        full.BuildStiffness();
        const int at[4] = {0, 2, 3, 5};  // x_i, rot_i, x_j, rot_j
        test::AddLateralElement(chain, static_cast<int>(e), full.WMat, at);
    }
    return chain;
}

// Lateral stiffness at the top node: K_tt - K_ti K_ii^-1 K_it.
void CondensedLateral(CPile& pile, std::size_t count, int tipCode, double top[4])
{
    test::CondensedTopStiffness(AssembleLateral(pile, count, tipCode), top);
}

void ExpectLateralEqual(const double spring[9], const double top[4])
{
    const double scale = std::abs(top[0]) + std::abs(top[1]) + std::abs(top[3]);
    EXPECT_NEAR(spring[0], top[0], 1e-9 * scale);  // x, x
    EXPECT_NEAR(spring[2], top[1], 1e-9 * scale);  // x, rotation
    EXPECT_NEAR(spring[6], top[2], 1e-9 * scale);
    EXPECT_NEAR(spring[8], top[3], 1e-9 * scale);  // rotation, rotation
}

class PileSprings : public testing::TestWithParam<int> {};

TEST_P(PileSprings, GroundSpringIsTheCondensedEmbeddedPart)
{
    const int tipCode = GetParam();
    PileModel model(tipCode, 0.0);
    CPile& pile = model.pile();
    ASSERT_EQ(pile.EmbeddedBuzai.size(), 3u);
    for (CFrameMember* m : pile.Buzai) {
        if (m->KhBase > 0.0) m->StiffMatrix.TransferMatrix();
    }
    BuildGroundSpring(pile, 0);

    double top[4];
    CondensedLateral(pile, 3, tipCode, top);
    ExpectLateralEqual(pile.SpringMatrix, top);
    EXPECT_DOUBLE_EQ(pile.SpringMatrix[4], pile.AxialSpring);  // vertical pile: axial = y
    EXPECT_GT(pile.AxialSpring, 0.0);
}

TEST_P(PileSprings, HeadSpringIsTheCondensedPileWithItsRigidHead)
{
    const int tipCode = GetParam();
    PileModel model(tipCode, 1.5);
    CPile& pile = model.WithHeadSpring();

    double top[4];
    CondensedLateral(pile, pile.Buzai.size(), tipCode, top);
    ExpectLateralEqual(pile.SpringMatrix, top);
    EXPECT_DOUBLE_EQ(pile.SpringMatrix[4], pile.AxialSpring);
}

// The head node's state carried down the pile puts every node where the
// pile's elements put it, and every node takes the head's vertical displacement.
TEST_P(PileSprings, RecoveredNodesMoveWithThePileElements)
{
    const int tipCode = GetParam();
    PileModel model(tipCode, 1.5);
    CPile& pile = model.WithHeadSpring();
    const double head[3] = {0.02, 0.003, -0.004};  // x, y [m], rotation [rad]
    for (int r = 0; r < 3; ++r) {
        pile.SpringNodeDisp[r] = head[r];
        pile.SpringNodeForce[r] = 0.0;
        for (int c = 0; c < 3; ++c) pile.SpringNodeForce[r] += pile.SpringMatrix[r * 3 + c] * head[c];
    }
    RecoverWhole(pile);

    const std::vector<double> expected =
        test::LateralDisplacements(AssembleLateral(pile, pile.Buzai.size(), tipCode), head[0], head[2]);
    for (std::size_t k = 0; k < pile.Buzai.size(); ++k) {
        const CFrameNode& node = *pile.Buzai[k]->NodeI;
        EXPECT_NEAR(node.Disp[0], expected[2 * k], 1e-9 * std::abs(head[0])) << "x at node " << k;
        EXPECT_NEAR(node.Disp[2], expected[2 * k + 1], 1e-9 * std::abs(head[0])) << "rotation at node " << k;
        EXPECT_DOUBLE_EQ(node.Disp[1], head[1]) << "y at node " << k;
    }
    // The head member's end j is the node itself (rigid zone at the head).
    const CFrameMember& top = *pile.Buzai.back();
    EXPECT_DOUBLE_EQ(top.LocalDisp[5], head[2]);
    EXPECT_NEAR(top.FaceDisp[1][2], head[2], 1e-15);
}

INSTANTIATE_TEST_SUITE_P(TipCodes, PileSprings, testing::Values(1, 2, 3), [](const testing::TestParamInfo<int>& row) {
    return std::string(row.param == 1 ? "free" : row.param == 2 ? "pinned" : "fixed");
});

TEST(PileSprings, GroundSpringNeedsAMemberAboveTheSoil)
{
    PileModel model(2, 0.0);
    CPile& pile = model.pile();
    pile.Buzai.pop_back();  // the member above the soil
    pile.EmbeddedBuzai.assign(pile.Buzai.begin(), pile.Buzai.end());
    EXPECT_THROW(BuildGroundSpring(pile, 0), FatalInputError);
}

}  // namespace transfer_pile_test
}  // namespace tornquil
