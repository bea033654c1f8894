// The frame method on small hand-checked frames: the first elastic step
// against closed forms, the plastic hinge under axial force, the ultimate
// state, cancel and a singular model.
#include "common/exchange_files.h"
#include "engine/analyse_frame.h"
#include "engine/fatal_error.h"
#include "engine/step_record.h"
#include "frame_builder.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tornquil {
namespace frame_method_test {

using test::FrameModel;

struct AnalysedModel {
    explicit AnalysedModel(const FrameModel& model, ProgressSink* sink = nullptr, bool dense = false)
    {
        test::WriteFrameFile(dir.path(), model.Text());
        job = std::make_unique<CFrameAnalysis>(dir.path(), sink);
        job->UseDenseSolver = dense;
        AnalyseFrame(*job);
    }
    testsupport::TempDir dir;
    std::unique_ptr<CFrameAnalysis> job;
};

// ---------------------------------------------------------------------------
// Elastic first step. Chang, semi-infinite pile (beta L = 18), free length h:
//   free head   delta = H [(1 + beta h)^3 + 1/2] / (3 EI beta^3)
//   fixed head  delta = H [(1 + beta h)^3 + 2]   / (12 EI beta^3)
// EI = 1e6 kN m2, D = 1 m, Kh = 16200 kN/m3 (k = D 2 Kh) -> beta = 0.3 /m,
// h = 5 m. The area 1e3 m2 makes axial shortening negligible, so the deck of
// the portal (stiff as well) holds both heads against rotation.

constexpr double kEI = 1.0e6, kBeta = 0.3, kFree = 5.0, kH = 100.0;

FrameModel ChangModel(bool portal)
{
    FrameModel m;
    m.maxSteps = 1;
    m.zai = {test::GivenSection(1.0, 1.0e3, kEI / 2.0e8), test::GivenSection(1.0, 1.0e3, 1.0e3)};
    m.soil = {test::SandLayer(16200.0), test::kNoSoil};
    const int piles = portal ? 2 : 1;
    for (int p = 0; p < piles; ++p) {
        const double x = 10.0 * p;
        const int first = static_cast<int>(m.nodes.size());
        m.nodes.push_back({x, -60.0, 2, 0});
        m.nodes.push_back({x, 0.0});
        m.nodes.push_back({x, kFree, 3, 0, p == 0 ? kH : 0.0});
        const int member = static_cast<int>(m.members.size());
        m.members.push_back({first, first + 1, 0, 0});
        m.members.push_back({first + 1, first + 2, 0, 1});
        m.chains.push_back({{member, member + 1}});
    }
    if (portal) {
        m.members.push_back({2, 5, 1, 1});
        m.chains.push_back({{4}, 0});
    }
    return m;
}

struct ChangCase {
    bool portal;
    double headDisp;  // closed form [m]
    double relTol;
    const char* why;
};
void PrintTo(const ChangCase& c, std::ostream* os) { *os << c.why; }

class ChangFirstStep : public testing::TestWithParam<ChangCase> {};

TEST_P(ChangFirstStep, HeadDisplacementMatchesClosedForm)
{
    const ChangCase& c = GetParam();
    AnalysedModel run(ChangModel(c.portal));
    const CFrameAnalysis& job = *run.job;  // the second direction: loads reversed, same magnitudes
    ASSERT_EQ(job.DispHistory.size(), 1u) << c.why;
    EXPECT_NEAR(job.DispHistory[0], c.headDisp, c.relTol * c.headDisp) << c.why;
    EXPECT_EQ(job.IterHistory[0], 1) << c.why << ": iteration 1 repeats iteration 0";
    EXPECT_DOUBLE_EQ(job.LoadHistory[0], kH) << c.why;
    EXPECT_NEAR(std::fabs(job.HeadSumH[0]), kH, 1e-6) << c.why << ": pile-head shears carry the load";
    EXPECT_EQ(job.BendStateHistory[0], c.portal ? "M00" : "M0") << c.why;
}

const double kB3 = kBeta * kBeta * kBeta;
const double kLever = std::pow(1.0 + kBeta * kFree, 3.0);
INSTANTIATE_TEST_SUITE_P(
    Chang, ChangFirstStep,
    testing::Values(ChangCase{false, kH*(kLever + 0.5) / (3.0 * kEI * kB3), 1e-7, "one pile, free head"},
                    // The piles' axial shortening lets the deck turn by about 4e-9 rad.
                    ChangCase{true,
                              kH / 2.0 * (kLever + 2.0) / (12.0 * kEI * kB3),
                              1e-5,
                              "two piles under a stiff deck: fixed heads, half the load each"}));

// ---------------------------------------------------------------------------
// The tip of a long pile hardly matters: free, pinned or fixed as the
// generator writes them (support 3, 1 or 0 with the chain's tip code 1, 2 or
// 3), the head moves as Chang's semi-infinite pile above. A free tip frees
// the tip's deflection and slope, not the pile's axial spring, which stands
// on the tip: a weight W on the head settles by
//   W (Le / (a E A) + h / (E A)),  a = 0.014 Le / D + 0.72 (a driven pile)
// with Le = 60 m in the ground, h = 5 m above it, D = 1 m, E A = 6e6 kN.

constexpr double kPileArea = 0.03, kWeight = 1000.0;  // [m2], [kN]

FrameModel LongPile(int tipSupport, int tipCode)
{
    FrameModel m = ChangModel(false);
    m.zai = {test::GivenSection(1.0, kPileArea, kEI / 2.0e8), test::GivenSection(1.0, kPileArea, kEI / 2.0e8)};
    m.nodes[0].support = tipSupport;
    m.chains[0].tipCode = tipCode;
    m.nodes[2].V = kWeight;
    m.khStart = kH / kWeight;  // the head load kh W = H
    return m;
}

struct TipCase {
    int support, tipCode;
    const char* why;
};
void PrintTo(const TipCase& c, std::ostream* os) { *os << c.why; }

class LongPileTip : public testing::TestWithParam<TipCase> {};

TEST_P(LongPileTip, HeadMovesAsChangsPileAndSettlesOnTheAxialSpring)
{
    const TipCase& c = GetParam();
    AnalysedModel run(LongPile(c.support, c.tipCode));
    const CFrameAnalysis& job = *run.job;
    ASSERT_EQ(job.DispHistory.size(), 1u) << c.why;
    EXPECT_NEAR(job.DispHistory[0], kH * (kLever + 0.5) / (3.0 * kEI * kB3), 1e-7 * job.DispHistory[0]) << c.why;
    const double embedded = 60.0, EA = 2.0e8 * kPileArea, a = 0.014 * embedded / 1.0 + 0.72;
    const double settlement = kWeight * (embedded / (a * EA) + kFree / EA);
    EXPECT_NEAR(job.NodeList[2]->Disp[1], settlement, 1e-9 * settlement) << c.why << ": the head's settlement";
}

INSTANTIATE_TEST_SUITE_P(Tips, LongPileTip,
                         testing::Values(TipCase{3, 1, "free tip: held vertically, as its axial spring stands on it"},
                                         TipCase{1, 2, "pinned tip"}, TipCase{0, 3, "fixed tip"}),
                         [](const auto& row) { return std::to_string(row.index); });

// ---------------------------------------------------------------------------
// Full plastic hinge under axial force: a pile fixed 1 m below the ground in
// very soft soil, a weight W on its head 5 m above the ground, so the moment
// at the fixed end is kh W 6 m. The bilinear relation is elastic up to
// alpha Mp cos(pi n / 2), n = W / Ny; beyond it the secant iteration cannot
// settle (load control), so the last accepted kh lies just below
//   kh_c = alpha Mp cos(pi n / 2) / (6 W).

constexpr double kPipeD = 1.0, kPipeT = 0.012, kSteelE = 2.0e8, kYield = 235000.0;

FrameModel CantileverModel(double W, double alpha)
{
    FrameModel m;
    m.maxSteps = 100;
    m.khStart = 0.01;
    m.mpFactor = alpha;
    m.zai = {test::PipeSection(kPipeD, kPipeT, kSteelE, kYield, 0)};
    m.soil = {test::SandLayer(50.0), test::kNoSoil};
    m.nodes = {{0.0, -1.0, 0, 0}, {0.0, 0.0}, {0.0, 5.0, 3, 0, 0.0, W}};
    m.members = {{0, 1, 0, 0, 1}, {1, 2, 0, 1, 1}};
    m.chains = {{{0, 1}}};
    return m;
}

double CollapseKh(double W, double alpha)
{
    const double D = kPipeD, t = kPipeT;
    const double A = kPi / 4.0 * (D * D - (D - 2 * t) * (D - 2 * t));
    const double Zp = 4.0 / 3.0 * (std::pow(D / 2, 3) - std::pow(D / 2 - t, 3));
    const double n = W / (A * kYield);
    return alpha * Zp * kYield * std::cos(kPi * n / 2.0) / (6.0 * W);
}

struct HingeCase {
    double W, alpha;
    const char* why;
};
void PrintTo(const HingeCase& c, std::ostream* os) { *os << c.why; }

class PlasticHinge : public testing::TestWithParam<HingeCase> {};

TEST_P(PlasticHinge, LastAcceptedStepLiesJustBelowTheReducedPlasticMoment)
{
    const HingeCase& c = GetParam();
    AnalysedModel run(CantileverModel(c.W, c.alpha));
    const CFrameAnalysis& job = *run.job;
    const double khc = CollapseKh(c.W, c.alpha);
    ASSERT_FALSE(job.KhHistory.empty()) << c.why;
    const double last = job.KhHistory.back();
    EXPECT_LT(last, khc) << c.why;
    EXPECT_GT(last + 0.01, khc) << c.why;
    // Once the hinge forms the pile has failed, so no accepted step shows it.
    EXPECT_LT(job.BendStateHistory.back(), "M2") << c.why;
}

INSTANTIATE_TEST_SUITE_P(MN, PlasticHinge,
                         testing::Values(HingeCase{2000.0, 1.0, "n = 0.23"},
                                         HingeCase{5000.0, 1.0, "n = 0.57, cos term 0.63"},
                                         HingeCase{2000.0, 0.8, "plastic-moment factor 0.8"}));

// ---------------------------------------------------------------------------
// Ultimate state: a pile with its head held against rotation, in soil. The
// head yields first (digit 2, first plastic step), then a hinge forms in the
// ground (digit 3, the ultimate step).

FrameModel FixedHeadPile()
{
    FrameModel m;
    m.maxSteps = 200;
    m.khStart = 0.02;
    m.khStep = 0.02;
    m.pitch = 0.5;
    m.pressureFactor = 1000.0;  // the soil stays elastic
    m.tolerance = 1.0;
    m.maxIterations = 50;
    m.zai = {test::PipeSection(0.8, 0.009, kSteelE, kYield, 0)};
    m.soil = {test::SandLayer(3000.0, 20.0), test::kNoSoil};
    m.nodes = {{0.0, -20.0, 2, 0}, {0.0, 0.0}, {0.0, 4.0, 2, 2, 0.0, 1000.0}};
    m.members = {{0, 1, 0, 0, 1}, {1, 2, 0, 1, 1}};
    m.chains = {{{0, 1}}};
    return m;
}

TEST(UltimateState, HeadYieldsFirstThenTheGround)
{
    AnalysedModel run(FixedHeadPile());
    const CFrameAnalysis& job = *run.job;
    ASSERT_GE(job.ElasticLimitStep, 0);
    ASSERT_GT(job.UltimateStep, job.ElasticLimitStep);
    for (int k = 0; k < static_cast<int>(job.BendStateHistory.size()); ++k) {
        const std::string expected = k < job.ElasticLimitStep ? "" : k < job.UltimateStep ? "M2" : "M3";
        if (!expected.empty()) {
            EXPECT_EQ(job.BendStateHistory[k], expected) << "step " << k;
        } else {
            EXPECT_LT(job.BendStateHistory[k], "M2") << "step " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// The fill-pattern solver gives the same bits as the plain dense loop.

TEST(FrameMethod, SparseAndDenseSolversGiveIdenticalRuns)
{
    for (const FrameModel& model : {ChangModel(true), CantileverModel(2000.0, 1.0), FixedHeadPile()}) {
        AnalysedModel sparse(model), dense(model, nullptr, true);
        const CFrameAnalysis &a = *sparse.job, &b = *dense.job;
        ASSERT_EQ(a.DispHistory.size(), b.DispHistory.size());
        EXPECT_EQ(0, std::memcmp(a.DispHistory.data(), b.DispHistory.data(), a.DispHistory.size() * sizeof(double)));
        EXPECT_EQ(a.BendStateHistory, b.BendStateHistory);
        ASSERT_EQ(a.NodeList.size(), b.NodeList.size());
        for (size_t k = 0; k < a.NodeList.size(); ++k) {
            EXPECT_EQ(0, std::memcmp(a.NodeList[k]->Disp, b.NodeList[k]->Disp, sizeof a.NodeList[k]->Disp)) << k;
        }
    }
}

// ---------------------------------------------------------------------------
// Cancel and a singular model.

class CancellingSink : public ProgressSink {
public:
    explicit CancellingSink(int afterReads)
        : reads_(afterReads)
    {
    }
    bool CancelRequested() override { return --reads_ < 0; }
    void Close() override { ++closed; }
    int closed = 0;

private:
    int reads_;
};

class Cancel : public testing::TestWithParam<int> {};

TEST_P(Cancel, EndsTheRunWithTheCancelledFlag)
{
    CancellingSink sink(GetParam());
    AnalysedModel run(FixedHeadPile(), &sink);
    EXPECT_EQ(testsupport::ReadBytes(run.dir / kFlagFile), "-1\r\n");
    EXPECT_EQ(sink.closed, 1);
    EXPECT_TRUE(run.job->DispHistory.empty()) << "the second direction accepts no step";
}

// 0: at the first step; 3: inside the first solve; 300: later, inside a step
// (a solve reads the flag every 16 pivot rows).
INSTANTIATE_TEST_SUITE_P(AfterReads, Cancel, testing::Values(0, 3, 300));

TEST(FrameMethod, SingularModelIsAFatalError)
{
    // The head node's rotation is free, but the only member is pinned there.
    FrameModel m = ChangModel(false);
    m.members[1].releaseJ = 1;
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), m.Text());
    CFrameAnalysis job(dir.path());
    try {
        AnalyseFrame(job);
        FAIL() << "no error";
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find("剛性行列が特異です"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / kFlagFile));
}

/// The fatal error of a run of `m` (empty when it ran), with the dense or
/// the sparse solver; the run must leave no flag file either way.
std::string FatalMessage(const FrameModel& m, bool dense)
{
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), m.Text());
    CFrameAnalysis job(dir.path());
    job.UseDenseSolver = dense;
    std::string message;
    try {
        AnalyseFrame(job);
    } catch (const FatalInputError& e) {
        message = e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / kFlagFile));
    return message;
}

TEST(FrameMethod, SingularMessageNamesTheNodeWithoutStiffness)
{
    // The portal's cap beam ends at the second pile, 10 m out; the deck goes
    // on to 15 m, where its end node carries a weight but no member.
    FrameModel m = ChangModel(true);
    m.nodes.push_back({15.0, kFree, 3, 0, 0.0, 50.0});
    for (const bool dense : {false, true}) {
        // Node 7 of the report's node list is the seventh of the file.
        const std::string message = FatalMessage(m, dense);
        EXPECT_NE(message.find("剛性行列が特異です: 節点 7 (x = 15.000 m, y = 5.000 m) の水平変位に剛性がありません"),
                  std::string::npos)
            << "dense " << dense << ": " << message;
    }
}

TEST(FrameMethod, SingularMessageNamesThePileWhoseTipMoves)
{
    // The portal's second pile hangs from the deck on a pin, no soil along
    // it and its tip free: it swings. The message names the pile, as the
    // screens can, and the settings that hold a tip.
    FrameModel m = ChangModel(true);
    m.nodes[3].support = 3;
    m.chains[1].tipCode = 1;
    m.members[2].soil = 1;
    m.members[3].releaseJ = 1;
    for (const bool dense : {false, true}) {
        const std::string message = FatalMessage(m, dense);
        EXPECT_NE(message.find("剛性行列が特異です: 杭 2: 杭先端の水平変位に剛性がありません(杭先端支持条件を"
                               "「ピン」か「固定」にするか、上部工・連接版の結合条件を確認してください)"),
                  std::string::npos)
            << "dense " << dense << ": " << message;
    }
}

TEST(FrameMethod, PilesFreeToSinkAreAFatalError)
{
    // Tips on vertical rollers: nothing holds the portal vertically. With
    // lengths and areas like a real pier's, the elimination leaves rounding
    // noise on the last vertical pivot instead of an exact zero.
    FrameModel m = ChangModel(true);
    m.nodes[0].support = m.nodes[3].support = 2;
    m.nodes[0].sub = m.nodes[3].sub = 1;
    m.nodes[0].y = m.nodes[3].y = -36.692;
    m.nodes[1].y = -11.692;
    m.nodes[3].x = m.nodes[4].x = m.nodes[5].x = 10.37;
    m.zai.push_back(test::GivenSection(1.0, 0.03866, kEI / 2.0e8));
    m.members[1].zai = m.members[3].zai = 2;
    m.pitch = 0.5;
    for (const bool dense : {false, true}) {
        // The zero pivot shows at a node the subdivision made on the deck;
        // what is missing is the support of the whole portal.
        const std::string message = FatalMessage(m, dense);
        EXPECT_NE(message.find("剛性行列が特異です: 骨組全体が鉛直方向に動けます。鉛直方向の支持がありません("
                               "杭先端支持条件と、上部工・連接版の結合条件を確認してください)"),
                  std::string::npos)
            << "dense " << dense << ": " << message;
    }
}

}  // namespace frame_method_test
}  // namespace tornquil

// ---------------------------------------------------------------------------
// Texts and bars of the progress window.

namespace tornquil {
namespace frame_method_test {

class RecordingSink : public ProgressSink {
public:
    void Begin(const ProgressView& view) override { views.push_back(view); }
    void Update(const ProgressView& view) override { views.push_back(view); }
    std::vector<ProgressView> views;
};

struct ProgressCase {
    int dirCaption;
    const char *first, *second;  // direction texts at creation and in the second direction
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << "caption " << c.dirCaption; }

class ProgressTexts : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTexts, FollowDirectionsAndSteps)
{
    const ProgressCase& c = GetParam();
    FrameModel model = ChangModel(false);
    model.maxSteps = 25;
    model.dirCaption = c.dirCaption;
    RecordingSink sink;
    AnalysedModel run(model, &sink);
    ASSERT_FALSE(sink.views.empty());
    const ProgressView& begin = sink.views.front();
    EXPECT_EQ(begin.DirText, c.first);
    EXPECT_EQ(begin.StepText, "ステップ回数    0/ 25");
    EXPECT_EQ(begin.MemoryText.rfind("使用メモリ  0.", 0), 0u) << begin.MemoryText;
    EXPECT_EQ(begin.MemoryText.substr(begin.MemoryText.size() - 3), " MB");
    EXPECT_EQ(begin.StepBarMax, 25);
    EXPECT_EQ(begin.DirBarMax, 2);

    auto shown = [&](const std::string& dir, const std::string& step) {
        for (const ProgressView& v : sink.views) {
            if (v.DirText == dir && v.StepText == step) return true;
        }
        return false;
    };
    const std::string firstDir = std::string(c.first).replace(std::string(c.first).find("    0/"), 6, "    1/");
    EXPECT_TRUE(shown(firstDir, "ステップ回数    1/ 25")) << "first step of the first direction";
    EXPECT_TRUE(shown(c.second, "ステップ回数    1/ 25")) << "first step of the second direction";
    EXPECT_TRUE(shown(firstDir, "ステップ回数   12/ 25")) << "the constant load is not accepted again from step 11 on";
    EXPECT_FALSE(shown(firstDir, "ステップ回数   13/ 25"));
    EXPECT_EQ(sink.views.back().StepBarPos, 25) << "the step bar is full at the end of a direction";
    EXPECT_EQ(sink.views.back().DirBarPos, 2);
}

INSTANTIATE_TEST_SUITE_P(Captions, ProgressTexts,
                         testing::Values(ProgressCase{0, "海→陸    0/  2", "陸→海    2/  2"},
                                         ProgressCase{1, "左→右    0/  2", "右→左    2/  2"}));

}  // namespace frame_method_test
}  // namespace tornquil

// ---------------------------------------------------------------------------
// Step acceptance and the displacement stop.

namespace tornquil {
namespace frame_method_test {

struct PeakCase {
    bool converged;
    int step;
    double mean, prev, loadSign;  // signed head displacements [m], the load's sign
    bool accepted;
    const char* why;
};
void PrintTo(const PeakCase& c, std::ostream* os) { *os << c.why; }

class StepAcceptance : public testing::TestWithParam<PeakCase> {};

TEST_P(StepAcceptance, CheckPeak)
{
    const PeakCase& c = GetParam();
    CFrameAnalysis job("/nonexistent");
    EXPECT_EQ(CheckPeak(job, c.converged, c.step, c.mean, c.prev, c.loadSign), c.accepted) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepAcceptance,
    testing::Values(
        PeakCase{true, 10, 0.01, 0.02, 1, true, "up to step 10 a shrinking displacement is accepted"},
        PeakCase{true, 11, 0.02, 0.02, 1, false, "from step 11 an equal displacement is not"},
        PeakCase{true, 11, -0.021, 0.02, 1, true, "magnitudes count, not signs"},
        PeakCase{false, 11, 0.03, 0.02, 1, false, "not converged"},
        PeakCase{true, 11, 0.019, 0.02, 1, false, "a head along the load that comes back has passed its peak"},
        PeakCase{true, 11, -0.019, -0.02, -1, false, "the same in the second direction"},
        PeakCase{
            true, 11, -0.019, -0.02, 1, true, "a head pushed against the load that moves along it is pushed further"},
        PeakCase{true, 11, 0.019, 0.02, -1, true, "the same in the second direction"},
        PeakCase{true, 11, 0.015, -0.02, 1, true, "a head that crosses zero along the load"},
        PeakCase{true, 11, -0.021, -0.02, 1, true, "a head moving further against the load keeps the magnitude rule"},
        PeakCase{false, 11, -0.019, -0.02, 1, false, "moving along the load, but not converged"}));

// A bent of a plumb pile and one battered 15 degrees, its deck's weight off
// the point where their axes cross: the weight pushes the heads 157 mm
// against the first direction's load, and the growing load brings them back,
// past zero only after step 10. The direction goes on beyond step 11.
TEST(StepRecording, HeadsPushedAgainstTheLoadComeBackAfterStepTen)
{
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), test::ReadText(Fixture("battered_bent.cal")));
    CFrameAnalysis job(dir.path());
    AnalyseFrame(job);
    std::istringstream lines(test::ReadText(dir / "h_sig0.csv"));
    std::string line;
    std::getline(lines, line);  // the count and the check's conditions
    std::vector<double> disp;   // |mean head displacement| per step [m]
    while (std::getline(lines, line)) disp.push_back(std::stod(line.substr(0, line.find(','))));
    ASSERT_GT(disp.size(), 12u) << "the first direction ends at step 11";
    const auto nearest = std::min_element(disp.begin(), disp.end()) - disp.begin();
    EXPECT_GT(nearest, 10) << "the heads pass zero after step 10";
    EXPECT_GT(disp[0], 0.1) << "the weight pushes the heads against the load";
    EXPECT_GT(disp.back(), disp[static_cast<std::size_t>(nearest)]) << "and the load pushes them on past zero";
}

/// The lines of a result file, without their line ends.
std::vector<std::string> FileLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::istringstream text(test::ReadText(file));
    for (std::string line; std::getline(text, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

// The same bent: each step row of the history and of the step table ends in
// the mean head displacement along the push. The first direction's starts
// negative (the weight holds the heads against its load) and crosses zero;
// the second direction pushes the way the weight does. Its size is the
// first column's, which keeps its meaning.
TEST(StepRecording, RowsEndInTheDisplacementAlongThePush)
{
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), test::ReadText(Fixture("battered_bent.cal")));
    CFrameAnalysis job(dir.path());
    AnalyseFrame(job);
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        const std::vector<std::string> history = FileLines(dir / HsigFile(d)), table = FileLines(dir / KekkaFile(d));
        ASSERT_GT(history.size(), 2u);
        ASSERT_EQ(history.size(), table.size());
        std::vector<double> push;
        for (std::size_t k = 1; k < history.size(); ++k) {
            std::vector<std::string> fields;
            std::istringstream row(history[k]);
            for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
            ASSERT_EQ(fields.size(), 13u) << history[k];
            const std::string& signedText = fields.back();
            EXPECT_EQ(signedText.substr(signedText[0] == '-' ? 1 : 0), fields[0]) << "the size in column 1";
            EXPECT_EQ(table[k].substr(table[k].find_last_of(' ') + 1), signedText) << "the step table's last value";
            push.push_back(std::stod(signedText));
        }
        if (d == 0) {
            EXPECT_LT(push.front(), -0.1) << "against the load";
            EXPECT_GT(push.back(), 0.0) << "pushed on past zero";
            EXPECT_TRUE(std::is_sorted(push.begin(), push.end())) << "the curve does not fold";
        } else {
            EXPECT_GT(push.front(), 0.0) << "along the load from the first step";
        }
    }
}

// The second direction pushes the same frame the other way: kh turns, and
// with it a node's given horizontal force and the moment beside it; a moment
// at a node without a horizontal force is a static load and stays. One pile
// of the Chang frame, a weight of 1000 kN on its head at kh 0.1.
struct NodeMomentCase {
    double H, M;   // given at the head [kN], [kN m]
    bool mirrors;  // both directions move the head alike along their push
    const char* why;
};
void PrintTo(const NodeMomentCase& c, std::ostream* os) { *os << c.why; }

class NodeMomentTest : public testing::TestWithParam<NodeMomentCase> {};

TEST_P(NodeMomentTest, TurnsWithTheHorizontalForceBesideIt)
{
    const NodeMomentCase& c = GetParam();
    FrameModel m = ChangModel(false);
    m.khStart = 0.1;
    m.nodes[2].H = c.H;
    m.nodes[2].V = 1000.0;
    m.nodes[2].M = c.M;
    AnalysedModel run(m);
    double push[2] = {0, 0};  // the head's displacement along each direction's push, step 1 [m]
    for (int d = 0; d < 2; ++d) {
        const std::vector<std::string> history = FileLines(run.dir / HsigFile(d));
        ASSERT_GE(history.size(), 2u) << c.why;
        push[d] = std::stod(history[1].substr(history[1].rfind(',') + 1));
    }
    // The weight's kh W alone: 100 kN at 5 m above the ground.
    const double weightAlone = kH * (kLever + 0.5) / (3.0 * kEI * kB3);
    if (c.mirrors) {
        EXPECT_NEAR(push[1], push[0], 1e-9) << c.why;
    } else {
        EXPECT_GT(std::fabs(push[0] - push[1]), 0.1 * weightAlone) << c.why;
        EXPECT_NEAR((push[0] + push[1]) / 2.0, weightAlone, 1e-3 * weightAlone) << c.why << ": the push alike";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, NodeMomentTest,
    testing::Values(NodeMomentCase{0.0, 0.0, true, "a weight alone: kh W turns with the push"},
                    NodeMomentCase{
                        30.0, 200.0, true, "a working crane's H (kh W acts in its place) and its moment turn together"},
                    NodeMomentCase{0.0, 200.0, false, "a moment without a horizontal force stays as it is"}));

TEST(StepRecording, DisplacementStopAtThreeMetres)
{
    AnalysedModel run(ChangModel(false));
    CFrameAnalysis& job = *run.job;
    const size_t before = job.DispHistory.size();
    CFrameNode& head = *job.PileList[0]->Buzai.back()->NodeJ;
    head.Disp[0] = -3.0;
    EXPECT_EQ(RecordStep(job, 5, 1), 0) << "3.0 m is recorded";
    EXPECT_EQ(job.DispHistory.size(), before + 1);
    EXPECT_EQ(job.DispHistory.back(), 3.0);
    head.Disp[0] = 3.0000001;
    EXPECT_EQ(RecordStep(job, 6, 1), -1) << "beyond 3.0 m the direction ends";
    EXPECT_EQ(job.DispHistory.size(), before + 1) << "nothing recorded";
}

}  // namespace frame_method_test
}  // namespace tornquil
