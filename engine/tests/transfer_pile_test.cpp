#include "engine/fatal_error.h"
#include "engine/solver.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace tornquil {
namespace {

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
        model->PrepareKui();
        model->UseFileMembers();
        model->MarkLoadedNodes();
        model->CountHinges();
        model->SetKuiBeta();
        model->ComputeKuiCapacity();
        model->SetFileMemberSubgrade();
        model->SetKuiDirection(0);
        model->SetSubgradeCoefficients();
        for (CBuzai* m : model->BuzaiList) {
            m->EICur = m->EI;
            m->EACur = m->EA;
            m->KhCur = m->KhBase;
            if (m->NValue > 0.0)
                m->ComputeBeta();
            else
                m->Beta = -1.0;
            m->StiffMatrix.SetEI(m->EICur);
            m->StiffMatrix.SetEA(m->EACur);
            m->StiffMatrix.SetBeta(m->Beta);
        }
        pile().SetAxialFactor();
    }
    CPile& pile() { return *model->PileList.front(); }

    ReadModel model;
};

// Lateral stiffness (global x and rotation) at the node on top of the first
// `count` members, from the members' own global stiffness matrices with the
// tip held as its code says: K_tt - K_ti K_ii^-1 K_it.
void CondensedLateral(CPile& pile, std::size_t count, int tipCode, double top[4])
{
    const int n = 2 * static_cast<int>(count + 1);   // (x, rotation) per node, node 0 the tip
    std::vector<double> K(static_cast<std::size_t>(n * n), 0.0);
    for (std::size_t e = 0; e < count; ++e) {
        CElementMatrix full = pile.Buzai[e]->StiffMatrix;
        full.SetSize(CElementMatrix::kDim);
        full.BuildStiffness();
        const int at[4] = {0, 2, 3, 5};   // x_i, rot_i, x_j, rot_j
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                K[static_cast<std::size_t>((2 * static_cast<int>(e) + r) * n + 2 * static_cast<int>(e) + c)] +=
                    full.WMat[CElementMatrix::Index(at[r], at[c])];
    }
    std::vector<int> inner;
    for (int k = tipCode == 1 ? 0 : tipCode == 2 ? 1 : 2; k < n - 2; ++k)
        inner.push_back(k);
    const int m = static_cast<int>(inner.size());
    for (int u = 0; u < 2; ++u) {
        std::vector<double> Kii(static_cast<std::size_t>(m * m)), x(static_cast<std::size_t>(m));
        for (int r = 0; r < m; ++r) {
            for (int c = 0; c < m; ++c)
                Kii[static_cast<std::size_t>(r * m + c)] = K[static_cast<std::size_t>(inner[r] * n + inner[c])];
            x[static_cast<std::size_t>(r)] = -K[static_cast<std::size_t>(inner[r] * n + n - 2 + u)];
        }
        ASSERT_EQ(SolveDense(Kii, x), SolveStatus::Solved);
        for (int t = 0; t < 2; ++t) {
            double force = K[static_cast<std::size_t>((n - 2 + t) * n + n - 2 + u)];
            for (int r = 0; r < m; ++r)
                force += K[static_cast<std::size_t>((n - 2 + t) * n + inner[r])] * x[static_cast<std::size_t>(r)];
            top[t * 2 + u] = force;
        }
    }
}

void ExpectLateralEqual(const double spring[9], const double top[4])
{
    const double scale = std::abs(top[0]) + std::abs(top[1]) + std::abs(top[3]);
    EXPECT_NEAR(spring[0], top[0], 1e-9 * scale);   // x, x
    EXPECT_NEAR(spring[2], top[1], 1e-9 * scale);   // x, rotation
    EXPECT_NEAR(spring[6], top[2], 1e-9 * scale);
    EXPECT_NEAR(spring[8], top[3], 1e-9 * scale);   // rotation, rotation
}

class PileSprings : public testing::TestWithParam<int> {};

TEST_P(PileSprings, GroundSpringIsTheCondensedEmbeddedPart)
{
    const int tipCode = GetParam();
    PileModel model(tipCode, 0.0);
    CPile& pile = model.pile();
    ASSERT_EQ(pile.EmbeddedBuzai.size(), 3u);
    for (CBuzai* m : pile.Buzai) {
        if (m->KhBase > 0.0)
            m->StiffMatrix.TransferMatrix();
    }
    pile.BuildGroundSpring(0);

    double top[4];
    CondensedLateral(pile, 3, tipCode, top);
    ExpectLateralEqual(pile.SpringMatrix, top);
    EXPECT_DOUBLE_EQ(pile.SpringMatrix[4], pile.AxialSpring);   // vertical pile: axial = y
    EXPECT_GT(pile.AxialSpring, 0.0);
}

TEST_P(PileSprings, HeadSpringIsTheCondensedPileWithItsRigidHead)
{
    const int tipCode = GetParam();
    PileModel model(tipCode, 1.5);
    CPile& pile = model.pile();
    for (CBuzai* m : pile.Buzai)
        m->StiffMatrix.TransferMatrix();
    pile.BuildHeadSpring(0);

    double top[4];
    CondensedLateral(pile, pile.Buzai.size(), tipCode, top);
    ExpectLateralEqual(pile.SpringMatrix, top);
    EXPECT_DOUBLE_EQ(pile.SpringMatrix[4], pile.AxialSpring);
}

INSTANTIATE_TEST_SUITE_P(TipCodes, PileSprings, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "free" : info.param == 2 ? "pinned" : "fixed");
                         });

TEST(PileSprings, GroundSpringNeedsAMemberAboveTheSoil)
{
    PileModel model(2, 0.0);
    CPile& pile = model.pile();
    pile.Buzai.pop_back();   // the member above the soil
    pile.EmbeddedBuzai.assign(pile.Buzai.begin(), pile.Buzai.end());
    EXPECT_THROW(pile.BuildGroundSpring(0), FatalInputError);
}

}  // namespace
}  // namespace tornquil
