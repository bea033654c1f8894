/*
 * Checks how PrepareLoads rewrites the external loads of a pier model in place. Each test fills
 * the load lists of a fresh LoadModel, runs PrepareLoads once and reads the same lists or the case
 * sums back. Covered are the horizontal forces put at X = 0 in cases 4 and 5, the ordering by X,
 * the marking of crane loads, and the vertical and seismic sums. The last two depend on the case
 * index lists, which those tests set before the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "generator/pier_model.h"
#include "generator/prepare_loads.h"

namespace prepare_loads_test {

CGaibuLoad Load(double x, double v, double h = 0.0, double m = 0.0, int craneFlag = 0)
{
    CGaibuLoad load;
    load.X = x;
    load.V = v;
    load.H = h;
    load.M = m;
    load.CraneFlag = craneFlag;
    return load;
}

struct LoadModel {
    CPierModel m;
    // Gaibu has to be allocated here, because loads() dereferences it without a check.
    LoadModel()
    {
        m.Gaibu = std::make_unique<CGaibuData>();
        m.TractionPull = -150.0;
        m.Cal.BerthForce = 200.0;
        m.DesignKh = 0.15;
    }
    // Returns a reference into the model, so a test assigns its input through it and later reads
    // what PrepareLoads left there.
    std::vector<CGaibuLoad>& loads(int k) { return m.Gaibu->Cases[k].Loads; }
};

struct EdgeCase {
    int lc;
    std::vector<CGaibuLoad> given;
    // Expected values per load after preparation, in parallel: the size of x gives the expected
    // number of loads, and v, h and kind need at least as many entries.
    std::vector<double> x, v, h;
    std::vector<int> kind;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its description
// instead of dumping its bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.why; }

class EdgeLoadTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeLoadTest, TractionAndBerthingSitAtTheDeckEdge)
{
    const EdgeCase& c = GetParam();
    LoadModel lm;
    lm.loads(c.lc) = c.given;
    PrepareLoads(lm.m);
    const auto& loads = lm.loads(c.lc);
    // Has to stop the test on a mismatch, since the loop indexes the expected vectors by the
    // actual load count.
    ASSERT_EQ(loads.size(), c.x.size()) << c.why;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i].X, c.x[i]) << c.why << " load " << i;
        EXPECT_EQ(loads[i].V, c.v[i]) << c.why << " load " << i;
        EXPECT_EQ(loads[i].H, c.h[i]) << c.why << " load " << i;
        EXPECT_EQ(loads[i].LoadKind, c.kind[i]) << c.why << " load " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeLoadTest,
    testing::Values(EdgeCase{4,
                             {Load(2.0, 10.0, 1.0), Load(5.0, 20.0)},
                             {0.0, 2.0, 5.0},
                             {0.0, 10.0, 20.0},
                             {-150.0, 1.0, 0.0},
                             {4, 0, 0},
                             "traction inserted first, the others unchanged"},
                    EdgeCase{4,
                             {Load(3.0, 10.0), Load(0.0, 30.0, 7.0)},
                             {0.0, 3.0},
                             {30.0, 10.0},
                             {-150.0, 0.0},
                             {4, 0},
                             "a load at X = 0 takes the traction in place of its H"},
                    EdgeCase{5, {}, {0.0}, {0.0}, {200.0}, {5}, "berthing into an empty case"},
                    EdgeCase{5, {Load(0.0, 5.0, 1.0)}, {0.0}, {5.0}, {200.0}, {5}, "berthing replaces H at X = 0"}));

TEST(PrepareLoadsTest, OrdersByPositionMovingWholeLoads)
{
    LoadModel lm;
    lm.loads(0) = {Load(5.0, 50.0, 5.0, 0.5, 1), Load(1.0, 10.0, 1.0, 0.1), Load(3.0, 30.0, 3.0, 0.3)};
    PrepareLoads(lm.m);
    const auto& loads = lm.loads(0);
    ASSERT_EQ(loads.size(), 3u);
    const double x[] = {1.0, 3.0, 5.0}, v[] = {10.0, 30.0, 50.0}, mo[] = {0.1, 0.3, 0.5};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loads[i].X, x[i]);
        EXPECT_EQ(loads[i].V, v[i]);
        // The input gives every load an H equal to its X, so the positions serve as the expected H
        // as well.
        EXPECT_EQ(loads[i].H, x[i]);
        EXPECT_EQ(loads[i].M, mo[i]);
    }
    EXPECT_EQ(loads[2].CraneFlag, 1) << "flags travel with their load";
}

TEST(PrepareLoadsTest, CraneLoadsMarkedOnlyInExaminedCraneCases)
{
    LoadModel lm;
    lm.m.CaseIndexPerp = {0, 1, 2, -1, -1, -1};
    lm.m.CaseIndexPara = {6, 7, 8, -1, -1, -1};
    // Each case gets one flagged and one unflagged load; 2 and 8 appear in the index lists above,
    // 3 and 9 do not.
    for (int k : {2, 3, 8, 9}) lm.loads(k) = {Load(1.0, 10.0, 0.0, 0.0, 1), Load(2.0, 10.0)};
    PrepareLoads(lm.m);
    EXPECT_EQ(lm.loads(2)[0].LoadKind, 2);
    EXPECT_EQ(lm.loads(2)[1].LoadKind, 0) << "no crane flag";
    EXPECT_EQ(lm.loads(8)[0].LoadKind, 8);
    EXPECT_EQ(lm.loads(3)[0].LoadKind, 0) << "case 3 not examined";
    EXPECT_EQ(lm.loads(9)[0].LoadKind, 0) << "case 9 not examined";
}

struct SumCase {
    int direction;
    int lc;
    double sumV, sumKhV;
    const char* why;
};
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.why; }

class LoadSumTest : public testing::TestWithParam<SumCase> {};

TEST_P(LoadSumTest, VerticalAndSeismicSums)
{
    const SumCase& c = GetParam();
    LoadModel lm;
    lm.m.Cal.CalDirection = ToStudyDirection(c.direction).value();
    lm.m.CaseIndexPerp = {0, 1, -1, -1, -1, -1};
    lm.m.CaseIndexPara = {6, 7, -1, -1, -1, -1};
    // All five cases hold the same loads, so differing sums can come only from the case and the
    // direction. V adds up to 100 + 33.3 = 133.3; the second load has H = 5, so its 0.15 * 33.3
    // stays out of SumKhV.
    for (int k : {0, 1, 2, 6, 7}) lm.loads(k) = {Load(1.0, 100.0), Load(2.0, 33.3, 5.0)};
    PrepareLoads(lm.m);
    // The sums are floating-point results, hence a tolerance where the other tests compare
    // exactly.
    EXPECT_NEAR(lm.m.Gaibu->Cases[c.lc].SumV, c.sumV, 1e-9) << c.why;
    EXPECT_NEAR(lm.m.Gaibu->Cases[c.lc].SumKhV, c.sumKhV, 1e-9) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadSumTest,
                         testing::Values(SumCase{0, 0, 133.3, 0.0, "normal case: no seismic share"},
                                         SumCase{0, 1, 133.3, 15.0, "only the load without H adds kh * V = 0.15 * 100"},
                                         SumCase{0, 2, 0.0, 0.0, "case not examined"},
                                         SumCase{0, 7, 0.0, 0.0, "parallel cases not summed in direction 0"},
                                         SumCase{1, 7, 133.3, 15.0, "direction 1 sums the parallel cases"},
                                         SumCase{1, 1, 0.0, 0.0, "and not the perpendicular ones"}));

}  // namespace prepare_loads_test
