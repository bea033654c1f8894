// Calculation methods 1 (springs at the ground nodes) and 2 (springs at the
// pile heads) against the frame method on an elastic portal: the same first
// step, node by node and member by member.
#include "engine/analyse_frame.h"
#include "engine/fatal_error.h"
#include "frame_builder.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tornquil {
namespace transfer_method_test {

using test::FrameModel;

struct RunModel {
    explicit RunModel(const FrameModel& model)
    {
        test::WriteFrameFile(dir.path(), model.Text());
        job = std::make_unique<CFrameAnalysis>(dir.path());
        AnalyseFrame(*job);
    }
    testsupport::TempDir dir;
    std::unique_ptr<CFrameAnalysis> job;
};

// ---------------------------------------------------------------------------
// Two piles under a deck with rigid zones and a pin, weights at the deck
// nodes, one elastic step (no member follows a moment-curvature relation).
// Pile nodes at the elevations below, tip first; the ground is at 0. A
// battered pile leans 5 : 12, so that every length stays a short decimal
// (the engine rounds lengths to millimetres). The embedded length is more
// than 10 D, where the axial factor of all methods is the same.

constexpr double kPileY[] = {-24.0, -12.0, 0.0, 3.0, 6.0};
constexpr int kPileNodes = 5, kEmbedded = 2;
constexpr double kBatter = 5.0 / 12.0;  // dx / dy of the leaning pile

struct PortalCase {
    int tipCode;
    bool battered;        // the first pile leans
    double groundMoment;  // moment load at the first pile's ground node [kN m]
    bool headSpring;      // method 2 as well (loads below the heads do not reach it)
    const char* why;
    double headRigid = 0.0;  // rigid zone at the top of every pile [m]
};
void PrintTo(const PortalCase& c, std::ostream* os) { *os << c.why; }

// One step, soil far from its pressure limits; section 0 the piles', 1 the deck's.
FrameModel ElasticPier(int method)
{
    FrameModel m;
    m.calcMethod = method;
    m.maxSteps = 1;
    m.khStart = 0.15;
    m.pressureFactor = 1000.0;
    m.zai = {test::PipeSection(1.0, 0.012, 2.0e8, 235000.0), test::GivenSection(1.0, 0.8, 0.2)};
    m.soil = {test::SandLayer(9000.0), test::kNoSoil};
    return m;
}

FrameModel Portal(const PortalCase& c, int method)
{
    FrameModel m = ElasticPier(method);
    // The tips as the generator writes them: free (support 3, held in y
    // alone by the frame method, as the pile's axial spring stands on it),
    // pinned (rotation free), fixed. (A free tip of a leaning pile would need
    // a support along the pile's axis, which a node cannot have: held in y
    // alone, it slides across the axis.)
    const int tipSupport = c.tipCode == 1 ? 3 : c.tipCode == 2 ? 1 : 0;
    for (int p = 0; p < 2; ++p) {
        const double headX = 8.0 * p;
        const double lean = c.battered && p == 0 ? kBatter : 0.0;
        const int first = static_cast<int>(m.nodes.size());
        for (int k = 0; k < kPileNodes; ++k) {
            test::FrameNode node{headX - lean * (kPileY[kPileNodes - 1] - kPileY[k]), kPileY[k]};
            if (k == 0) node.support = tipSupport;
            if (k == kEmbedded && p == 0) node.M = c.groundMoment;
            if (k == kPileNodes - 1) node.V = 600.0 + 100.0 * p;
            m.nodes.push_back(node);
        }
        test::FrameChain chain{{}, c.tipCode};
        for (int k = 0; k + 1 < kPileNodes; ++k) {
            chain.members.push_back(static_cast<int>(m.members.size()));
            m.members.push_back({first + k, first + k + 1, 0, k < kEmbedded ? 0 : 1});
        }
        m.members.back().rigidJ = c.headRigid;
        m.chains.push_back(chain);
    }
    // Deck: head to head with rigid zones over the piles, pinned at the
    // second head; an overhang carrying a weight.
    const int head0 = kPileNodes - 1, head1 = 2 * kPileNodes - 1;
    m.nodes.push_back({11.0, 6.0, 3, 0, 0.0, 150.0});
    const int overhang = static_cast<int>(m.nodes.size()) - 1;
    test::FrameMember span{head0, head1, 1, 1};
    span.rigidI = span.rigidJ = 0.5;
    span.releaseJ = 1;
    test::FrameMember cantilever{head1, overhang, 1, 1};
    cantilever.rigidI = 0.5;
    const int deck = static_cast<int>(m.members.size());
    m.members.push_back(span);
    m.members.push_back(cantilever);
    m.chains.push_back({{deck, deck + 1}, 0});
    return m;
}

// Largest magnitude of a quantity over a list, the scale of its comparison.
template <typename Get>
double Scale(std::size_t count, Get get)
{
    double s = 0.0;
    for (std::size_t k = 0; k < count; ++k) s = std::max(s, std::fabs(get(k)));
    return s;
}

constexpr double kDigits = 1e-8;  // agreement to 8 significant digits of the largest value

class MethodsAgree : public testing::TestWithParam<PortalCase> {};

TEST_P(MethodsAgree, FirstStepAsTheFrameMethod)
{
    const PortalCase& c = GetParam();
    RunModel frame(Portal(c, 0));
    const CFrameAnalysis& f = *frame.job;
    ASSERT_EQ(f.DispHistory.size(), 1u) << c.why;
    ASSERT_EQ(f.BendStateHistory[0], "M00");
    ASSERT_EQ(f.AxialStateHistory[0], "N00");
    const auto& nodes0 = f.NodeList;
    const auto& members0 = f.BuzaiList;

    // Pile axes of a node's pile (the leaning pile's for its nodes).
    auto axesOf = [&](std::size_t node, double& c0, double& s0) {
        const bool leaning = c.battered && node < static_cast<std::size_t>(kPileNodes);
        const CFrameMember& m = *members0[leaning ? 0 : kPileNodes - 1];
        c0 = m.CosA;
        s0 = m.SinA;
    };
    const double scaleX = Scale(nodes0.size(), [&](std::size_t k) { return nodes0[k]->Disp[0]; });
    const double scaleY = Scale(nodes0.size(), [&](std::size_t k) { return nodes0[k]->Disp[1]; });
    const double scaleR = Scale(nodes0.size(), [&](std::size_t k) { return nodes0[k]->Disp[2]; });
    const double scaleN = Scale(members0.size(), [&](std::size_t k) { return members0[k]->EndForce[0]; });
    const double scaleV = Scale(members0.size(), [&](std::size_t k) { return members0[k]->EndForce[1]; });
    const double scaleM = Scale(members0.size(), [&](std::size_t k) {
        return std::max(std::fabs(members0[k]->EndForce[2]), std::fabs(members0[k]->EndForce[5]));
    });

    for (int method : {1, 2}) {
        if (method == 2 && !c.headSpring) continue;
        SCOPED_TRACE(std::string(c.why) + ", method " + std::to_string(method));
        RunModel other(Portal(c, method));
        const CFrameAnalysis& t = *other.job;
        ASSERT_EQ(t.DispHistory.size(), 1u);
        EXPECT_NEAR(t.DispHistory[0], f.DispHistory[0], kDigits * f.DispHistory[0]);
        EXPECT_NEAR(t.LoadHistory[0], f.LoadHistory[0], kDigits * f.LoadHistory[0]);
        EXPECT_EQ(t.IterHistory[0], 1);
        EXPECT_EQ(t.BendStateHistory[0], "M00");
        EXPECT_EQ(t.AxialStateHistory[0], "N00");
        EXPECT_NEAR(t.HeadSumH[0], f.HeadSumH[0], kDigits * std::fabs(f.HeadSumH[0]));
        EXPECT_NEAR(t.HeadSumV[0], f.HeadSumV[0], kDigits * std::fabs(f.HeadSumV[0]));
        EXPECT_NEAR(t.HeadSumM[0], f.HeadSumM[0], kDigits * std::fabs(f.HeadSumM[0]) + 1e-9);

        ASSERT_EQ(t.NodeList.size(), nodes0.size());
        for (std::size_t k = 0; k < nodes0.size(); ++k) {
            SCOPED_TRACE("node " + std::to_string(k));
            const double* d0 = nodes0[k]->Disp;
            const double* d = t.NodeList[k]->Disp;
            if (t.NodeList[k]->InFrame == 1) {
                EXPECT_NEAR(d[0], d0[0], kDigits * scaleX);
                EXPECT_NEAR(d[1], d0[1], kDigits * scaleY);
                EXPECT_NEAR(d[2], d0[2], kDigits * scaleR);
                continue;
            }
            // Inside a pile spring: the deflection and the slope follow the
            // pile as in the frame method; along its axis the part is rigid
            // and moves with the spring node.
            double cs, sn;
            axesOf(k, cs, sn);
            auto transverse = [&](const double* v) { return -sn * v[0] + cs * v[1]; };
            auto axial = [&](const double* v) { return cs * v[0] + sn * v[1]; };
            EXPECT_NEAR(transverse(d), transverse(d0), kDigits * scaleX);
            EXPECT_NEAR(d[2], d0[2], kDigits * scaleR);
            const std::size_t pileFirst = k < static_cast<std::size_t>(kPileNodes) ? 0 : kPileNodes;
            const std::size_t springNode = pileFirst + (method == 1 ? kEmbedded : kPileNodes - 1);
            EXPECT_NEAR(axial(d), axial(t.NodeList[springNode]->Disp), 1e-15) << "moves with the spring node";
        }

        ASSERT_EQ(t.BuzaiList.size(), members0.size());
        for (std::size_t k = 0; k < members0.size(); ++k) {
            SCOPED_TRACE("member " + std::to_string(k));
            const double* e0 = members0[k]->EndForce;
            const double* e = t.BuzaiList[k]->EndForce;
            const double scale[6] = {scaleN, scaleV, scaleM, scaleN, scaleV, scaleM};
            for (int q = 0; q < 6; ++q) EXPECT_NEAR(e[q], e0[q], kDigits * scale[q]) << "end force " << q;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Portal, MethodsAgree,
    testing::Values(PortalCase{1, false, 0.0, true, "free tips"}, PortalCase{2, false, 0.0, true, "pinned tips"},
                    PortalCase{3, false, 0.0, true, "fixed tips"},
                    PortalCase{2, true, 0.0, true, "one pile leaning 5 : 12, its spring coupling x and y"},
                    PortalCase{3, true, 0.0, true, "one pile leaning 5 : 12, fixed tips"},
                    PortalCase{3, false, 80.0, false, "a moment load at a ground node"},
                    // Method 2's axial spring counts the rigid zone as flexible pile.
                    PortalCase{2, false, 0.0, false, "rigid zones at the pile heads", 0.75}));

// A battered pair: two piles leaning 5 : 12 towards each other meet at one
// head node, which carries a deck cantilever. Both springs of method 2 act at
// that node.
FrameModel BatteredPair(int tipCode, int method)
{
    FrameModel m = ElasticPier(method);
    const int tipSupport = tipCode == 2 ? 1 : 0;
    m.nodes.push_back({0.0, kPileY[kPileNodes - 1], 3, 0, 0.0, 900.0});  // the shared head
    for (int p = 0; p < 2; ++p) {
        const double lean = p == 0 ? kBatter : -kBatter;
        const int first = static_cast<int>(m.nodes.size());
        for (int k = 0; k + 1 < kPileNodes; ++k) {
            test::FrameNode node{-lean * (kPileY[kPileNodes - 1] - kPileY[k]), kPileY[k]};
            if (k == 0) node.support = tipSupport;
            m.nodes.push_back(node);
        }
        test::FrameChain chain{{}, tipCode};
        for (int k = 0; k + 1 < kPileNodes; ++k) {
            chain.members.push_back(static_cast<int>(m.members.size()));
            const int top = k + 2 < kPileNodes ? first + k + 1 : 0;
            m.members.push_back({first + k, top, 0, k < kEmbedded ? 0 : 1});
        }
        m.chains.push_back(chain);
    }
    m.nodes.push_back({3.0, kPileY[kPileNodes - 1], 3, 0, 0.0, 200.0});
    const int deck = static_cast<int>(m.members.size());
    m.members.push_back({0, static_cast<int>(m.nodes.size()) - 1, 1, 1});
    m.chains.push_back({{deck}, 0});
    return m;
}

class BatteredPairAgrees : public testing::TestWithParam<int> {};

TEST_P(BatteredPairAgrees, SharedHeadAsTheFrameMethod)
{
    const int tipCode = GetParam();
    RunModel frame(BatteredPair(tipCode, 0));
    const CFrameAnalysis& f = *frame.job;
    ASSERT_EQ(f.DispHistory.size(), 1u);
    const double scaleD = Scale(f.NodeList.size(), [&](std::size_t k) {
        return std::max(std::fabs(f.NodeList[k]->Disp[0]), std::fabs(f.NodeList[k]->Disp[1]));
    });
    const double scaleF = Scale(f.BuzaiList.size(), [&](std::size_t k) {
        const double* e = f.BuzaiList[k]->EndForce;
        return std::max({std::fabs(e[0]), std::fabs(e[1]), std::fabs(e[2]), std::fabs(e[5])});
    });
    for (int method : {1, 2}) {
        SCOPED_TRACE("method " + std::to_string(method));
        RunModel other(BatteredPair(tipCode, method));
        const CFrameAnalysis& t = *other.job;
        ASSERT_EQ(t.DispHistory.size(), 1u);
        EXPECT_NEAR(t.DispHistory[0], f.DispHistory[0], kDigits * f.DispHistory[0]);
        EXPECT_NEAR(t.HeadSumH[0], f.HeadSumH[0], kDigits * std::fabs(f.HeadSumH[0]));
        EXPECT_NEAR(t.HeadSumV[0], f.HeadSumV[0], kDigits * std::fabs(f.HeadSumV[0]));
        for (std::size_t k = 0; k < f.NodeList.size(); ++k) {
            if (t.NodeList[k]->InFrame == 0) continue;  // inside a spring: the portal checks those
            for (int q = 0; q < 2; ++q)
                EXPECT_NEAR(t.NodeList[k]->Disp[q], f.NodeList[k]->Disp[q], kDigits * scaleD) << "node " << k;
        }
        for (std::size_t k = 0; k < f.BuzaiList.size(); ++k) {
            for (int q = 0; q < 6; ++q)
                EXPECT_NEAR(t.BuzaiList[k]->EndForce[q], f.BuzaiList[k]->EndForce[q], kDigits * scaleF)
                    << "member " << k << ", end force " << q;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TipCodes, BatteredPairAgrees, testing::Values(2, 3));

// Beyond the elastic range: every member follows its moment-curvature
// relation and the soil its pressure limits. The piles yield, then the first
// fails in the ground; the three methods give the same push, step by step.
TEST(TransferMethods, PushToTheUltimateStateAsTheFrameMethod)
{
    auto plasticPortal = [](int method) {
        FrameModel m = Portal(PortalCase{2, false, 0.0, true, ""}, method);
        m.maxSteps = 200;
        m.khStart = 0.05;
        m.khStep = 0.05;
        m.maxIterations = 50;
        m.tolerance = 0.5;
        m.pressureFactor = 1.0;
        for (auto& member : m.members) member.hinge = 1;
        return m;
    };
    RunModel frame(plasticPortal(0));
    const CFrameAnalysis& f = *frame.job;
    ASSERT_GT(f.UltimateStep, 0);
    EXPECT_EQ(f.BendStateHistory.back(), "M13") << "the first pile has failed in the ground";
    EXPECT_GT(f.IterHistory.back(), 10) << "secant iterations";
    for (int method : {1, 2}) {
        SCOPED_TRACE("method " + std::to_string(method));
        RunModel other(plasticPortal(method));
        const CFrameAnalysis& t = *other.job;
        EXPECT_EQ(t.BendStateHistory, f.BendStateHistory);
        EXPECT_EQ(t.AxialStateHistory, f.AxialStateHistory);
        EXPECT_EQ(t.IterHistory, f.IterHistory);
        EXPECT_EQ(t.ElasticLimitStep, f.ElasticLimitStep);
        EXPECT_EQ(t.UltimateStep, f.UltimateStep);
        ASSERT_EQ(t.DispHistory.size(), f.DispHistory.size());
        double worst = 0.0;
        for (std::size_t k = 0; k < f.DispHistory.size(); ++k)
            worst = std::max(worst, std::fabs(t.DispHistory[k] - f.DispHistory[k]) / f.DispHistory[k]);
        EXPECT_LT(worst, kDigits) << "largest relative difference of the pile-head displacements";
    }
}

// Node loads: a given horizontal load stays in method 2, while method 1 (as
// the frame method) replaces it by kh times the node's weight. Direction 1
// (kh = -0.15) is left in the records; the given load is reversed there.
TEST(TransferMethods, GivenHorizontalLoadStaysOnlyWithHeadSprings)
{
    const PortalCase c{2, false, 0.0, true, ""};
    const double weights = 600.0 + 700.0 + 150.0;
    for (int method : {1, 2}) {
        FrameModel model = Portal(c, method);
        model.nodes[kPileNodes - 1].H = 50.0;
        RunModel run(model);
        const double expected = method == 2 ? -50.0 - 0.15 * (weights - 600.0) : -0.15 * weights;
        ASSERT_FALSE(run.job->AppliedSumH.empty());
        EXPECT_NEAR(run.job->AppliedSumH[0], expected, 1e-9) << "method " << method;
    }
}

// A crane's H on a node that also carries another load's weight: in method 2
// the H stays and the weight beside the crane still takes kh W; the crane's
// own weight does not. Method 1 replaces the H by kh times the whole weight.
// Direction 1 (kh = -0.15) is left in the records.
TEST(TransferMethods, WeightBesideACraneTakesItsSeismicShare)
{
    const PortalCase c{2, false, 0.0, true, ""};
    const double weights = 600.0 + 700.0 + 150.0;
    const double beside = 200.0;  // of the head node's 600
    for (int method : {1, 2}) {
        FrameModel model = Portal(c, method);
        model.nodes[kPileNodes - 1].H = 50.0;
        model.craneNodeWeights = {{kPileNodes - 1, beside}};
        RunModel run(model);
        const double expected = method == 2 ? -50.0 - 0.15 * (weights - 600.0 + beside) : -0.15 * weights;
        ASSERT_FALSE(run.job->AppliedSumH.empty());
        EXPECT_NEAR(run.job->AppliedSumH[0], expected, 1e-9) << "method " << method;
    }
}

TEST(TransferMethods, SparseAndDenseSolversGiveIdenticalRuns)
{
    for (int method : {1, 2}) {
        const FrameModel model = Portal(PortalCase{2, true, 40.0, true, ""}, method);
        testsupport::TempDir a, b;
        test::WriteFrameFile(a.path(), model.Text());
        test::WriteFrameFile(b.path(), model.Text());
        CFrameAnalysis sparse(a.path()), dense(b.path());
        dense.UseDenseSolver = true;
        AnalyseFrame(sparse);
        AnalyseFrame(dense);
        ASSERT_EQ(sparse.NodeList.size(), dense.NodeList.size());
        for (std::size_t k = 0; k < sparse.NodeList.size(); ++k) {
            EXPECT_EQ(0, std::memcmp(sparse.NodeList[k]->Disp, dense.NodeList[k]->Disp, sizeof(double) * 3))
                << "method " << method << ", node " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// Models the spring methods cannot analyse are refused with a message.

struct RefusedCase {
    int method;
    void (*change)(FrameModel&);
    const char* message;
    const char* why;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.why; }

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, IsAFatalErrorWithoutFlagFile)
{
    const RefusedCase& c = GetParam();
    FrameModel model = Portal(PortalCase{2, false, 0.0, true, ""}, c.method);
    c.change(model);
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), model.Text());
    CFrameAnalysis job(dir.path());
    try {
        AnalyseFrame(job);
        FAIL() << c.why << ": no error";
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.why << ": " << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / kFlagFile)) << c.why;
}

void BuryFirstPile(FrameModel& m)
{
    for (int k = 0; k + 1 < kPileNodes; ++k) m.members[static_cast<std::size_t>(k)].soil = 0;
}

void TipCodeFour(FrameModel& m) { m.chains[1].tipCode = 4; }

void RemoveDeck(FrameModel& m)
{
    m.members.resize(m.members.size() - 2);
    m.chains.pop_back();
    m.nodes.pop_back();
    m.nodes[kPileNodes - 1].H = 100.0;
}

// The deck members first: the pile members, listed after them, take the
// head nodes into the pile springs.
void DeckFirst(FrameModel& m)
{
    const std::size_t piles = m.members.size() - 2;
    std::rotate(m.members.begin(), m.members.begin() + static_cast<std::ptrdiff_t>(piles), m.members.end());
    for (auto& chain : m.chains) {
        for (int& member : chain.members) member = (member + 2) % static_cast<int>(m.members.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, Refused,
    testing::Values(
        RefusedCase{1, BuryFirstPile, "地中部の部材の上に地上部の部材がありません", "a pile wholly in soil"},
        RefusedCase{1, TipCodeFour, "杭先端の条件 4", "tip code 4, ground springs"},
        RefusedCase{2, TipCodeFour, "杭先端の条件 4", "tip code 4, head springs"},
        RefusedCase{2, RemoveDeck, "杭頭節点に上部工の部材がつながっていません", "no deck on the heads"},
        RefusedCase{2, DeckFirst, "杭のばねに置き換えた部分の節点", "deck listed before the piles"}));

}  // namespace transfer_method_test
}  // namespace tornquil
