// The samples' tip values against their own boring logs: the bearing
// capacity of chapter 6 rests on the tip N typed on the driving screen, so
// a sample must type the N its soil screen gives the soil at the tips.
#include "main/model/inputcheck.h"
#include "main/model/tests/pier_family.h"
#include "sample_projects.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace sample_tips_test {

/// Layer of `s` that holds `level` (the lower one on a boundary).
std::size_t LayerAt(const KuiDosoRecord& s, double level)
{
    std::size_t at = 0;
    for (std::size_t q = 1; q <= static_cast<std::size_t>(s.DosoCount); ++q)
        if (s.DosoTop[q] >= level) at = q;
    return at;
}

/// The tip N the inner-excavation method `method` uses (0 final blow, 1
/// cement milk in sand, 2 the same in sandy gravel); -1 for a method that
/// uses none.
double InnerTipN(const KuiDrivingRecord& d, int method)
{
    switch (method) {
    case 0: return d.TipNBlow;
    case 1: return d.TipNMilkSand;
    case 2: return d.TipNMilkGravel;
    default: return -1;
    }
}

/// Whether inner-excavation method `method` is one for the soil at the tip:
/// the log tells sand from clay; sandy gravel it cannot show.
bool MethodFitsTheTip(int method, bool sand)
{
    switch (method) {
    case 0: return true;  // final blow: the N of any tip
    case 1:
    case 3: return sand;    // cement milk in sand, concrete in sand and gravel
    case 5: return !sand;   // concrete in hard clay
    default: return false;  // sandy gravel
    }
}

struct SampleCase {
    const char* name;
    Project (*build)();
    const char* why;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class SampleTipTest : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleTipTest, TypedTipNIsTheLogsAtTheTip)
{
    const Project p = GetParam().build();
    for (int i = 1; i <= p.KuiCountPara(); ++i)
        for (int j = 1; j <= p.KuiCountPerp(); ++j) {
            const KuiRecord& k = p.KuiTable[i][j];
            const double tip = AxisOf(p, i, j).tip;
            const std::size_t layer = LayerAt(k.KuiDoso, tip);
            const std::string where = std::string(GetParam().why) + ": " + PileWords(i, j) + ", tip at " +
                                      std::to_string(tip) + " in layer " + std::to_string(layer);
            ASSERT_GT(layer, 0u) << where << ": the log ends above the tip";
            const auto [tipN, meanN] = TipNValues(k.KuiDoso, tip, 4.0 * k.KuiDim.Diameter / 1000.0);
            if (p.DrivingMethod == 0) {
                EXPECT_EQ(k.KuiDriving.TipN, tipN) << where;
                EXPECT_EQ(k.KuiDriving.MeanN4D, meanN) << where << ": mean over four diameters above the tip";
            } else {
                const double typed = InnerTipN(k.KuiDriving, p.NakaboriMethod);
                if (typed >= 0) {
                    EXPECT_EQ(typed, tipN) << where;
                }
                const bool sand = k.KuiDoso.Cohesion[layer] == 0.0 && k.KuiDoso.CohesionGrad[layer] == 0.0 &&
                                  k.KuiDoso.Phi[layer] > 0.0;
                EXPECT_TRUE(MethodFitsTheTip(p.NakaboriMethod, sand))
                    << where << ": method " << p.NakaboriMethod << " at a tip in " << (sand ? "sand" : "clay");
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleTipTest,
    testing::Values(SampleCase{"sample_rc", SampleRcProject, "driven piles: N at the tip and over 4 D above it"},
                    SampleCase{"sample_pc", SamplePcProject, "inner excavation, cement milk: N of the tip's sand"}),
    [](const testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

}  // namespace sample_tips_test
