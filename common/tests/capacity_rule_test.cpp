// The verdict of the horizontal capacity check, which the results window and
// the report both take from one function.
#include "common/capacity_rule.h"
#include "common/pushover_limits.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace capacity_rule_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct VerdictCase {
    CheckBasis basis;
    double ra, demand;
    CapacityVerdict verdict;
    const char* why;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.why; }

class CapacityVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(CapacityVerdictTest, JudgesRaAgainstTheDemand)
{
    const VerdictCase& c = GetParam();
    EXPECT_EQ(Capacity_Verdict(c.basis, c.ra, c.demand), c.verdict) << c.why;
    // The relation the pages print agrees with the verdict.
    EXPECT_EQ(CapacityCovers(c.ra, c.demand), c.verdict == CapacityVerdict::Ok) << c.why;
}

using enum CheckBasis;
using enum CapacityVerdict;
INSTANTIATE_TEST_SUITE_P(
    Rows, CapacityVerdictTest,
    testing::Values(VerdictCase{ElasticLimit, 141.4, 100.0, Ok, "Ra above the demand passes"},
                    VerdictCase{ElasticLimit, 100.0, 100.0, Ok, "equality passes"},
                    VerdictCase{ElasticLimit, 100.0, 100.00000000000001, Ng, "a last-digit excess fails"},
                    VerdictCase{AxialLimit, 90.0, 100.0, Ng, "an axial limit judges like an elastic one"},
                    VerdictCase{ElasticLimit, 0.0, 100.0, Ng, "no real factor (Ra 0) fails"},
                    VerdictCase{ElasticLimit, 0.0, 0.0, Ng, "no real factor fails a zero demand too"},
                    VerdictCase{ElasticLimit, -5.0, -10.0, Ng, "a negative Ra is no capacity"},
                    VerdictCase{ElasticLimit, kNaN, 100.0, Ng, "an Ra that is no number covers nothing"},
                    VerdictCase{NotReached, 600.0, 100.0, Ok, "a lower bound above the demand passes"},
                    VerdictCase{NotReached, 90.0, 100.0, NotJudged, "a lower bound short of it is never N.G."},
                    VerdictCase{NotReached, 0.0, 0.0, NotJudged, "a lower bound without a factor cannot judge"}));

/// Between a lower and an upper bound of Ra: N.G. only when the upper one
/// falls short of the demand; an upper bound never decides a true limit.
struct BoundCase {
    CheckBasis basis;
    double ra, raBound, demand;
    CapacityVerdict verdict;
    const char* why;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.why; }

class BoundVerdictTest : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundVerdictTest, FailsOnlyBelowTheUpperBound)
{
    const BoundCase& c = GetParam();
    EXPECT_EQ(Capacity_Verdict(c.basis, c.ra, c.demand, c.raBound), c.verdict) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BoundVerdictTest,
    testing::Values(BoundCase{NotReached, 90.0, 95.0, 100.0, Ng, "both bounds short of the demand"},
                    BoundCase{NotReached, 90.0, 100.0, 100.0, NotJudged, "an upper bound equal to the demand may pass"},
                    BoundCase{NotReached, 90.0, 110.0, 100.0, NotJudged, "the bounds straddle the demand"},
                    BoundCase{NotReached, 100.0, 110.0, 100.0, Ok, "the lower bound covers it"},
                    BoundCase{NotReached, 0.0, 0.0, 100.0, Ng, "no real factor: no capacity at either bound"},
                    BoundCase{ElasticLimit, 110.0, 95.0, 100.0, Ok, "a true limit is judged on Ra alone"}));

/// The step a direction could not take, from the last two accepted ones.
struct NextCase {
    DirectionEnd end;
    std::vector<double> kh, load;
    bool bounded;
    double nextKh, nextLoad;
    const char* why;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.why; }

class NextStepTest : public testing::TestWithParam<NextCase> {};

TEST_P(NextStepTest, ExtrapolatesOneIncrement)
{
    const NextCase& c = GetParam();
    const std::optional<NextStep> next = Next_Step(c.end, c.kh, c.load);
    ASSERT_EQ(next.has_value(), c.bounded) << c.why;
    if (!next) return;
    EXPECT_EQ(next->Step, static_cast<int>(c.kh.size())) << c.why;
    EXPECT_NEAR(next->Kh, c.nextKh, 1e-12) << c.why;
    EXPECT_NEAR(next->Load, c.nextLoad, 1e-9) << c.why;
}

using enum DirectionEnd;
INSTANTIATE_TEST_SUITE_P(
    Rows, NextStepTest,
    testing::Values(
        NextCase{DisplacementLimit, {0.01, 0.02, 0.03}, {10, 20, 30}, true, 0.04, 40, "load kh W"},
        NextCase{NoConvergence,
                 {0.10, 0.15, 0.20},
                 {150, 200, 250},
                 true,
                 0.25,
                 300,
                 "a given horizontal load beside kh W: affine, not proportional (kh x 250 / 0.20 gives 312.5)"},
        NextCase{Singular, {0.01, 0.02}, {10, 20}, true, 0.03, 30, "two steps are enough"},
        NextCase{DisplacementLimit, {0.01}, {10}, false, 0, 0, "one step: no increment to extrapolate"},
        NextCase{DisplacementLimit, {0.01, 0.02}, {20, 10}, false, 0, 0, "a load that falls bounds nothing"},
        NextCase{StepLimit, {0.01, 0.02}, {10, 20}, false, 0, 0, "the final kh reached: no step was refused"},
        NextCase{Cancelled, {0.01, 0.02}, {10, 20}, false, 0, 0, "a cancel says nothing of the frame"},
        NextCase{Unknown, {0.01, 0.02}, {10, 20}, false, 0, 0, "a file without the end code"}));

/// The words on the ultimate state name θ only where the capacity uses it:
/// without it the pages print no θ to be 0. An ultimate step that is not the
/// one the pile states reach was set in the results window.
struct UltimateCase {
    int namedUltimate;  // the first step a pile is plastic below ground (the elastic limit at step 2)
    int checkStep, ultimateStep;
    bool usesRatio;
    const char* words;
    const char* why;
};
void PrintTo(const UltimateCase& c, std::ostream* os) { *os << c.why; }

class UltimateWordsTest : public testing::TestWithParam<UltimateCase> {};

TEST_P(UltimateWordsTest, NameThetaOnlyWhereItIsUsed)
{
    const UltimateCase& c = GetParam();
    PushoverLimits limits;
    limits.ElasticLimit = 2;
    limits.Ultimate = c.namedUltimate;
    limits.LastStep = 4;
    EXPECT_EQ(UltimateText(limits, c.checkStep, c.ultimateStep, c.usesRatio), c.words) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UltimateWordsTest,
    testing::Values(
        UltimateCase{2, 2, 2, true, "終局状態は弾性限界と同じステップです（θ = 0）", "θ used: it is 0 here"},
        UltimateCase{2, 2, 2, false, "終局状態は弾性限界と同じステップです", "θ not used: not named"},
        UltimateCase{3, 2, 3, true, "", "an ordinary later ultimate step needs no words"},
        UltimateCase{
            3, 3, 3, false, "終局状態は照査ステップと同じステップです", "the check moved onto the ultimate step"},
        UltimateCase{-1, 2, 4, false, "終局状態に達していません（最終ステップを終局とします）", "none: the last step"},
        UltimateCase{3, 2, 2, true, "終局状態は結果画面で指定した第3ステップです（θ = 0）", "set at the check step"},
        UltimateCase{-1, 2, 3, false, "終局状態は結果画面で指定した第4ステップです", "set where none was reached"}));

}  // namespace capacity_rule_test
