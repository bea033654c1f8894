#include "engine/analyse_frame.h"
#include "engine/fatal_error.h"
#include "engine/frame_method.h"
#include "engine/pile_springs.h"
#include "engine/subdivide.h"
#include "engine/subgrade.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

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
    UseFileMembers(*model);
    SetKuiBeta(*model);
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
    UseFileMembers(*model);
    SetKuiBeta(*model);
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

// Clay whose N comes from the cohesion (c 50 kN/m2, X 40: N 4.0) adds
// nothing to the mean alpha E0, so over the top 6 m the mean is 0: the
// passes from beta 0.2 (1/beta 5 m) fall to beta 0, where every road-bridge
// Kh, the sand's too, is 0. The pile's beta is the fixed point above 0
// (D 1 m, 4EI as the test reads it, sand N with alpha E0 = 2800 N):
// - 1/beta reaching h into the sand below the clay: mean 2800 N h beta, and
//   beta^(29/8) = 2800 N (1 - 6 beta) 0.3^(-1/4) / 4EI;
// - 1/beta below the tip, the sand wholly within it (length s): mean
//   2800 N s beta, and beta^(21/8) = 2800 N s 0.3^(-1/4) / 4EI.
// The values, solved by bisection apart from the engine, are in the rows.
struct ClayOverSandCase {
    double sandLength;  // [m], below 6 m of clay
    const char* sand;   // soil row of the sand: N, road-bridge Kh from N
    double beta;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const ClayOverSandCase& c) { return os << c.why; }
class ClayOverSand : public testing::TestWithParam<ClayOverSandCase> {};

TEST_P(ClayOverSand, BetaIsTheFixedPointAboveZero)
{
    const ClayOverSandCase& c = GetParam();
    const char* clay = "0,0,0,3,50,0,0,8,0,0,0";  // N from qu, road-bridge Kh from N
    Chain chain;
    chain.ys = {-6 - c.sandLength, -6, 0, 5};
    chain.soil = {0, 1, 2};
    ReadModel model(test::ChainModel(chain, 0.0, {c.sand, clay, test::kAir}, 40.0));
    UseFileMembers(*model);
    SetKuiBeta(*model);
    SetFileMemberSubgrade(*model);
    const CPile& pile = *model->PileList[0];
    const CSectionData& z = *model->ZaiList[0];
    const double EI = z.E * z.Inertia;
    ASSERT_NEAR(4 * EI, 4 * 909088.2054, 1) << "the section of the rows' values";
    EXPECT_NEAR(pile.Beta, c.beta, 1e-9) << c.why;
    const double N = model->DosoList[0]->NValue;
    const double sandInWindow = std::min(1.0 / pile.Beta - 6, c.sandLength);
    EXPECT_NEAR(NextBeta(pile.Beta, 2800 * N * sandInWindow * pile.Beta, z.Diameter, EI), pile.Beta, 1e-12);
    // Both layers carry their road-bridge springs: 2 x (1/0.3) 2800 N (B/0.3)^(-3/4).
    for (const CFrameMember* m : {pile.FileBuzai[0], pile.FileBuzai[1]}) {
        const double kh = (1 / 0.3) * 2800 * m->NValue * std::pow(std::sqrt(1.0 / pile.Beta) / 0.3, -0.75);
        EXPECT_GT(m->KhSeismic, 0.0);
        EXPECT_NEAR(m->KhSeismic, 2 * kh, 1e-6 * kh);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClayOverSand,
    testing::Values(
        ClayOverSandCase{24, "10,0,0,3,0,0,0,8,30,0,0", 0.150105940902484, "1/beta 6.66 m, 0.66 m into the sand"},
        ClayOverSandCase{2, "1,0,0,3,0,0,0,8,30,0,0", 0.0951432078488137, "1/beta 10.5 m, past the tip at 8 m"}));

// Soft sand over stiff: the deeper window of a smaller beta takes in the
// stiff sand, so the map falls steeply with beta and the passes from 0.2
// swing about the fixed point (0.159 and 0.279 after 20 passes for 4 m of
// N 1 over N 30) instead of settling. beta is the fixed point itself: with
// 1/beta = h (4 m < h < 40 m) the mean is 2800 (4 x 1 + 30 (h - 4)) beta.
// The values, solved by bisection apart from the engine, are in the rows.
struct SoftOverStiffCase {
    double softLength;  // [m] of sand N 1 over sand N 30, 40 m embedded
    double beta;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const SoftOverStiffCase& c) { return os << c.why; }
class SoftOverStiff : public testing::TestWithParam<SoftOverStiffCase> {};

TEST_P(SoftOverStiff, BetaIsTheFixedPointThePassesSwingAbout)
{
    const SoftOverStiffCase& c = GetParam();
    Chain chain;
    chain.ys = {-40, -c.softLength, 0, 5};
    chain.soil = {0, 1, 2};
    ReadModel model(test::ChainModel(chain, 0.0, {"30,0,0,3,0,0,0,8,30,0,0", "1,0,0,3,0,0,0,8,30,0,0", test::kAir}));
    UseFileMembers(*model);
    SetKuiBeta(*model);
    const CPile& pile = *model->PileList[0];
    const CSectionData& z = *model->ZaiList[0];
    const double EI = z.E * z.Inertia;
    ASSERT_NEAR(4 * EI, 4 * 909088.2054, 1) << "the section of the rows' values";
    EXPECT_NEAR(pile.Beta, c.beta, 1e-9) << c.why;
    const double h = 1.0 / pile.Beta;
    const double mean = 2800 * (c.softLength * 1 + 30 * (h - c.softLength)) * pile.Beta;
    EXPECT_NEAR(NextBeta(pile.Beta, mean, z.Diameter, EI), pile.Beta, 1e-12) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftOverStiff,
    testing::Values(SoftOverStiffCase{4, 0.2227797303286791, "4 m soft: passes swing 0.159 / 0.279"},
                    SoftOverStiffCase{3, 0.2605355194736614, "3 m soft: passes swing 2e-5 apart"}));

// With no layer that adds to the mean beta is truly 0: a road-bridge Kh on
// the pile is refused, naming the pile and what to type; a pile without one
// needs no beta.
struct NoMeanCase {
    const char* clay;
    bool refused;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const NoMeanCase& c) { return os << c.why; }
class NoLayerForTheMean : public testing::TestWithParam<NoMeanCase> {};

TEST_P(NoLayerForTheMean, RefusesARoadBridgeKh)
{
    const NoMeanCase& c = GetParam();
    Chain chain;
    chain.ys = {-20, -6, 0, 5};
    chain.soil = {0, 1, 2};
    const char* given = "0,0,8000,0,30,0,0,8,0,0,0";  // Kh typed, N from qu
    ReadModel model(test::ChainModel(chain, 0.0, {c.clay, given, test::kAir}, 40.0));
    UseFileMembers(*model);
    std::string message;
    try {
        SetKuiBeta(*model);
    } catch (const FatalInputError& e) {
        message = e.what();
    }
    if (!c.refused) {
        EXPECT_EQ(message, "") << c.why;
        EXPECT_EQ(model->PileList[0]->Beta, 0.0);
        return;
    }
    EXPECT_EQ(message.rfind("杭 1: ", 0), 0u) << message;
    for (const char* words : {"N 値", "E0", "Kh値の計算方法"})
        EXPECT_NE(message.find(words), std::string::npos) << words << " in " << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, NoLayerForTheMean,
                         testing::Values(NoMeanCase{"0,0,0,3,50,0,0,8,0,0,0", true, "road-bridge Kh from N of qu"},
                                         NoMeanCase{"0,0,0,4,50,0,0,8,0,0,0", true, "road-bridge Kh from E0 0"},
                                         NoMeanCase{"0,0,0,5,50,0,0,8,0,0,0", false, "Kh 1500 N of qu: no beta"}));

/// A pile through `ys` (tip, ground, head), sand below the ground and air
/// above, its members' subgrade set as the frame method sets it.
std::unique_ptr<ReadModel> PileInSand(const std::vector<double>& ys)
{
    Chain chain;
    chain.ys = ys;
    chain.soil = {0, 1};
    auto model = std::make_unique<ReadModel>(test::ChainModel(chain, 0.0, {test::kSand, test::kAir}));
    UseFileMembers(**model);
    SetKuiBeta(**model);
    SetFileMemberSubgrade(**model);
    return model;
}

TEST(AxialFactor, FromEmbeddedLengthOverDiameter)
{
    const std::unique_ptr<ReadModel> model = PileInSand({-5, 0, 3});
    CPile& pile = *(*model)->PileList[0];
    SetAxialFactor(pile);
    EXPECT_DOUBLE_EQ(pile.AxialFactor, 0.014 * 5 + 0.72);
    EXPECT_DOUBLE_EQ(pile.MinDiameter, 1.0);
    InitAxialSpring(pile);
    EXPECT_DOUBLE_EQ(pile.AxialFactor, 0.014 * 10 + 0.72) << "L/D at least 10";
    const double A = (*model)->ZaiList[0]->Area, E = (*model)->ZaiList[0]->E;
    EXPECT_DOUBLE_EQ(pile.AxialSpring, E * A * 0.86 / 5);
    InitAxialSpringTotal(pile);
    EXPECT_NEAR(pile.AxialSpring, 1 / (5 / (E * A * 0.86) + 3 / (E * A)), 1e-6);
}

class AxialState : public testing::Test {
protected:
    void SetUp() override
    {
        model = PileInSand({-5, 0, 3});
        SetAxialFactor(pile());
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
    UpdateAxialState(pile());
    EXPECT_EQ(pile().AxialState, 0);
    EXPECT_DOUBLE_EQ(pile().AxialSpring, E * A * a / 5);
    EXPECT_DOUBLE_EQ(head().EACur, E * A);

    HeadAxial(1000.5, 0.002);
    UpdateAxialState(pile());
    EXPECT_EQ(pile().AxialState, 1);
    const double k = 1000.0 / 0.002;
    const double eStar = k * (5 / (a * A) + 3 / A);
    EXPECT_NEAR(head().EACur, eStar * A, 1e-6 * eStar * A);
    EXPECT_NEAR(pile().AxialSpring, a * eStar * A / 5, 1e-6 * a * eStar * A / 5);

    HeadAxial(-600.0, 0.003);
    UpdateAxialState(pile());
    EXPECT_EQ(pile().AxialState, 2);
}

// Through a load step's iterations the sums over the members and the
// modulus given them stay; a committed step forgets both: the rigidities it
// resets get the modulus again, and a length changed before the next step
// counts in its sums.
TEST_F(AxialState, KeptValuesLastOneLoadStep)
{
    HeadAxial(1000.5, 0.002);
    UpdateAxialState(pile());
    const double ea = head().EACur, spring = pile().AxialSpring;
    CommitStep(job());
    ASSERT_EQ(head().EACur, head().EA);
    UpdateAxialState(pile());
    EXPECT_EQ(head().EACur, ea) << "the modulus given again after the reset";
    EXPECT_EQ(pile().AxialSpring, spring);

    head().Length *= 2.0;
    CommitStep(job());
    UpdateAxialState(pile());
    EXPECT_NE(pile().AxialSpring, spring) << "the sums with the longer head member";
}

TEST_F(AxialState, ZeroHeadDisplacementKeepsEverything)
{
    HeadAxial(5000.0, 0.002);
    UpdateAxialState(pile());
    const double ea = head().EACur, spring = pile().AxialSpring;
    HeadAxial(-5000.0, 0.0);
    for (auto update : {&UpdateAxialState, &UpdateAxialStateGround, &UpdateAxialStateHead}) {
        update(pile());
        EXPECT_EQ(pile().AxialState, 1);
        EXPECT_EQ(head().EACur, ea);
        EXPECT_EQ(pile().AxialSpring, spring);
    }
}

TEST_F(AxialState, HeadMethodSetsTheSpringFromTheCapacity)
{
    HeadAxial(-800.0, 0.004);
    UpdateAxialStateHead(pile());
    EXPECT_EQ(pile().AxialState, 2);
    EXPECT_DOUBLE_EQ(pile().AxialSpring, 500.0 / 0.004);
}

// Past the push-in capacity the spring is the embedded part's at the
// modulus E* that lets the head yield delta: a E* A / Le. It is positive
// whatever the axial factor and the free length, and meets the elastic
// spring a E A / Le where E* reaches E.
struct YieldedSpringCase {
    std::vector<double> ys;  // tip, ground, head
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const YieldedSpringCase& c) { return os << c.why; }
class YieldedAxialSpring : public testing::TestWithParam<YieldedSpringCase> {};

TEST_P(YieldedAxialSpring, IsTheEmbeddedPartsSpringAtTheYieldModulus)
{
    const std::vector<double>& ys = GetParam().ys;
    const std::unique_ptr<ReadModel> model = PileInSand(ys);
    CPile& pile = *(*model)->PileList[0];
    SetAxialFactor(pile);
    constexpr double kPush = 1000.0;  // kN
    pile.PushCapacity = kPush;
    pile.PullCapacity = 500.0;
    CFrameMember& head = *pile.Buzai.back();
    const double A = (*model)->ZaiList[0]->Area, E = (*model)->ZaiList[0]->E, a = pile.AxialFactor;
    const double Le = ys[1] - ys[0], Lf = ys[2] - ys[1];
    const double flexibility = Le / (a * A) + Lf / A;  // of the whole pile per unit modulus
    for (const double delta : {0.002, kPush * flexibility / E}) {
        head.EndForce[3] = -(kPush + 0.5);
        head.LocalDisp[3] = delta;
        UpdateAxialState(pile);
        ASSERT_EQ(pile.AxialState, 1);
        const double eStar = kPush / delta * flexibility;
        EXPECT_NEAR(pile.AxialSpring, a * eStar * A / Le, 1e-9 * a * eStar * A / Le) << "delta " << delta;
        EXPECT_GT(pile.AxialSpring, 0.0);
    }
    EXPECT_NEAR(pile.AxialSpring, a * E * A / Le, 1e-9 * a * E * A / Le) << "at E* = E, the elastic spring";
}

INSTANTIATE_TEST_SUITE_P(
    Piles, YieldedAxialSpring,
    testing::Values(YieldedSpringCase{{-5, 0, 3}, "a 0.79 under 3 m of free pile"},
                    YieldedSpringCase{{-40, 0, 1}, "a 1.28 under 1 m of free pile: E* A - k Le is below 0"},
                    YieldedSpringCase{{-40, 0, 8.75}, "a 1.28 under 8.75 m of free pile: E* A - k Le is 0"}));

}  // namespace pile_springs_test
}  // namespace tornquil
