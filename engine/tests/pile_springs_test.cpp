#include "model_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace tornquil {
namespace pile_springs_test {

using test::Chain;
using test::ReadModel;

// beta of the road-bridge formula for a mean alpha E0 over the depth 1/beta
double NextBeta(double beta, double e0Mean, double D, double EI)
{
    const double kh = (1 / 0.3) * e0Mean * std::pow(std::sqrt(D / beta) / 0.3, -0.75);
    return std::pow(kh * D / (4 * EI), 0.25);
}

struct BetaCase {
    std::vector<double> ys;
    double embedded;  // length of the embedded part below the ground [m]
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const BetaCase& c) { return os << c.why; }
class PileBeta : public testing::TestWithParam<BetaCase> {};

TEST_P(PileBeta, IsTheFixedPointOfTheRoadBridgeFormula)
{
    const BetaCase& c = GetParam();
    Chain chain;
    chain.ys = c.ys;
    chain.soil.assign(c.ys.size() - 1, 0);
    chain.soil.back() = 1;  // the head member in the air
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand, test::kAir}));
    model->UseFileMembers();
    model->SetKuiBeta();
    const CPile& pile = *model->PileList[0];
    const CSectionData& z = *model->ZaiList[0];
    const double beta = pile.Beta;
    ASSERT_GT(beta, 0.0);
    const double depth = std::min(1.0 / beta, c.embedded);
    const double e0Mean = 2800 * 10 * depth * beta;  // N 10 over the depth, averaged over 1/beta
    EXPECT_NEAR(NextBeta(beta, e0Mean, z.Diameter, z.E * z.Inertia), beta, 5e-6) << c.why;
    for (const CFrameMember* m : pile.FileBuzai) EXPECT_EQ(m->PileBeta, beta);
    for (const CFrameMember* m : pile.Buzai) EXPECT_EQ(m->PileBeta, beta);
}

INSTANTIATE_TEST_SUITE_P(Cases, PileBeta,
                         testing::Values(BetaCase{{-40, -30, -20, -10, 0, 5}, 40, "long pile: uniform over 1/beta"},
                                         BetaCase{{-2, 0, 5}, 2, "embedded part shorter than 1/beta"}));

// The mean alpha E0 over 1/beta takes 2800 N of the layer's own N value: a
// clay layer whose N the member derives from qu adds nothing. Here 2 m of
// sand (N 10) lie over clay (c 50 kN/m2, X 40: N = 40 x 0.100 = 4.0). With
// 1/beta > 2 m the mean is 2800 x 10 x 2 x beta, and with D = 1 m the fixed
// point of beta^4 = Kh D / 4EI, Kh = E0mean / 0.3 x (sqrt(D/beta)/0.3)^(-3/4),
// is beta^(21/8) = 56000 x 0.3^(-1/4) / 4EI, beta = 0.228734 (1/beta 4.37 m).
// Counting the clay as 2800 x 4.0 would give beta = 0.258.
TEST(PileBetaMean, ClayWithNFromQuAddsNoE0)
{
    const char* clay = "0,0,0,5,50,0,0,8,0,0,0";  // N from qu, Kh = 1500 N
    Chain chain;
    chain.ys = {-37, -2, 0, 5};
    chain.soil = {1, 0, 2};
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand, clay, test::kAir}, 40.0));
    model->UseFileMembers();
    model->SetKuiBeta();
    const CPile& pile = *model->PileList[0];
    ASSERT_DOUBLE_EQ(pile.FileBuzai[0]->NValue, 4.0) << "the clay member's N from qu";
    const CSectionData& z = *model->ZaiList[0];
    const double EI = z.E * z.Inertia;
    const double beta = pile.Beta;
    ASSERT_GT(1.0 / beta, 2.0) << "the sand lies wholly within 1/beta";
    EXPECT_NEAR(beta, std::pow(56000 * std::pow(0.3, -0.25) / (4 * EI), 8.0 / 21), 1e-5);
    EXPECT_NEAR(beta, 0.228734, 1e-5);
    const double sandOnly = 2800 * 10 * 2 * beta;
    const double withClay = sandOnly + 2800 * 4.0 * (1.0 / beta - 2) * beta;
    EXPECT_NEAR(NextBeta(beta, sandOnly, z.Diameter, EI), beta, 5e-6);
    EXPECT_GT(std::fabs(NextBeta(beta, withClay, z.Diameter, EI) - beta), 1e-3);
}

TEST(AxialFactor, FromEmbeddedLengthOverDiameter)
{
    Chain chain;
    chain.ys = {-5, 0, 3};
    chain.soil = {0, 1};
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand, test::kAir}));
    model->UseFileMembers();
    model->SetKuiBeta();
    model->SetFileMemberSubgrade();
    CPile& pile = *model->PileList[0];
    pile.SetAxialFactor();
    EXPECT_DOUBLE_EQ(pile.AxialFactor, 0.014 * 5 + 0.72);
    EXPECT_DOUBLE_EQ(pile.MinDiameter, 1.0);
    pile.InitAxialSpring();
    EXPECT_DOUBLE_EQ(pile.AxialFactor, 0.014 * 10 + 0.72) << "L/D at least 10";
    const double A = model->ZaiList[0]->Area, E = model->ZaiList[0]->E;
    EXPECT_DOUBLE_EQ(pile.AxialSpring, E * A * 0.86 / 5);
    pile.InitAxialSpringTotal();
    EXPECT_NEAR(pile.AxialSpring, 1 / (5 / (E * A * 0.86) + 3 / (E * A)), 1e-6);
}

class AxialState : public testing::Test {
protected:
    void SetUp() override
    {
        Chain chain;
        chain.ys = {-5, 0, 3};
        chain.soil = {0, 1};
        model = std::make_unique<ReadModel>(test::ChainModel(chain, 0.0, {test::kSand, test::kAir}));
        job().UseFileMembers();
        job().SetKuiBeta();
        job().SetFileMemberSubgrade();
        pile().SetAxialFactor();
        pile().PushCapacity = 1000.0;
        pile().PullCapacity = 500.0;
    }
    CFrameAnalysis& job() { return **model; }
    CPile& pile() { return *job().PileList[0]; }
    CFrameMember& head() { return *pile().Buzai.back(); }
    void HeadAxial(double compression, double delta)
    {
        head().EndForce[3] = -compression;
        head().LocalDisp[3] = delta;
    }
    std::unique_ptr<ReadModel> model;
};

TEST_F(AxialState, CapacityReachedOnlyBeyondIt)
{
    const double A = job().ZaiList[0]->Area, E = job().ZaiList[0]->E, a = pile().AxialFactor;
    HeadAxial(1000.0, 0.002);  // exactly the push-in capacity
    pile().UpdateAxialState();
    EXPECT_EQ(pile().AxialState, 0);
    EXPECT_DOUBLE_EQ(pile().AxialSpring, E * A * a / 5);
    EXPECT_DOUBLE_EQ(head().EACur, E * A);

    HeadAxial(1000.5, 0.002);
    pile().UpdateAxialState();
    EXPECT_EQ(pile().AxialState, 1);
    const double k = 1000.0 / 0.002;
    const double eStar = k * (5 / (a * A) + 3 / A);
    EXPECT_NEAR(head().EACur, eStar * A, 1e-6 * eStar * A);
    EXPECT_NEAR(pile().AxialSpring, k * eStar * A / (eStar * A - k * 5), 1e-6);

    HeadAxial(-600.0, 0.003);
    pile().UpdateAxialState();
    EXPECT_EQ(pile().AxialState, 2);
}

TEST_F(AxialState, ZeroHeadDisplacementKeepsEverything)
{
    HeadAxial(5000.0, 0.002);
    pile().UpdateAxialState();
    const double ea = head().EACur, spring = pile().AxialSpring;
    HeadAxial(-5000.0, 0.0);
    for (auto update : {&CPile::UpdateAxialState, &CPile::UpdateAxialStateGround, &CPile::UpdateAxialStateHead}) {
        (pile().*update)();
        EXPECT_EQ(pile().AxialState, 1);
        EXPECT_EQ(head().EACur, ea);
        EXPECT_EQ(pile().AxialSpring, spring);
    }
}

TEST_F(AxialState, HeadMethodSetsTheSpringFromTheCapacity)
{
    HeadAxial(-800.0, 0.004);
    pile().UpdateAxialStateHead();
    EXPECT_EQ(pile().AxialState, 2);
    EXPECT_DOUBLE_EQ(pile().AxialSpring, 500.0 / 0.004);
}

}  // namespace pile_springs_test
}  // namespace tornquil
