// The verdict of the horizontal capacity check, which the results window and
// the report both take from one function.
#include "common/capacity_rule.h"
#include "common/pushover_limits.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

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

/// The words on the ultimate state name θ only where the capacity uses it:
/// without it the pages print no θ to be 0.
struct UltimateCase {
    int elasticStep, ultimateStep;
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
    limits.Ultimate = 2;
    limits.LastStep = 4;
    EXPECT_EQ(UltimateText(limits, c.elasticStep, c.ultimateStep, c.usesRatio), c.words) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UltimateWordsTest,
    testing::Values(UltimateCase{2, 2, true, "終局状態は弾性限界と同じステップです（θ = 0）", "θ used: it is 0 here"},
                    UltimateCase{2, 2, false, "終局状態は弾性限界と同じステップです", "θ not used: not named"},
                    UltimateCase{2, 3, true, "", "an ordinary later ultimate step needs no words"}));

}  // namespace capacity_rule_test
