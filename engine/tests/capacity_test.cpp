#include "model_util.h"

#include "engine/analyse_frame.h"
#include "engine/result_files.h"
#include "engine/subdivide.h"
#include "engine/subgrade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tornquil {
namespace capacity_test {

using test::Chain;
using test::ReadModel;

const double kSteelArea = kPi * (1.0 - 0.976 * 0.976) / 4.0;  // D 1.0, t 0.012
const double kYield = kSteelArea * 235000.0;
const double kTipArea = kPi / 4.0;
const char* kClay = "0,0,0,5,50,0,0,16,0,0,0";  // c = 50

struct BearingCase {
    std::string pileValues;  // method, nakabori method, code, DV0..2
    const char* soil;
    double selfWeight;
    double friction, push, pull;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const BearingCase& c) { return os << c.why; }
class Bearing : public testing::TestWithParam<BearingCase> {};

// A pile of 10 m in one layer: members of 4 m and 6 m, perimeter 3.142.
TEST_P(Bearing, CapacitiesOfTheInstallationMethod)
{
    const BearingCase& c = GetParam();
    Chain chain;
    chain.ys = {-10, -6, 0};
    chain.soil = {0, 0};
    chain.pileValues = c.pileValues;
    ReadModel model(test::ChainModel(chain, 0.0, {c.soil}, 40.0));
    model->Job.KuiSelfWeight = c.selfWeight;
    UseFileMembers(*model);
    ComputeKuiCapacity(*model);
    const CPile& pile = *model->PileList[0];
    EXPECT_DOUBLE_EQ(pile.Perimeter, 3.142);
    EXPECT_DOUBLE_EQ(pile.TipArea, kTipArea);
    EXPECT_DOUBLE_EQ(pile.FrictionSum, c.friction) << c.why;
    EXPECT_NEAR(pile.PushUltimate, c.push, 1e-9) << c.why;
    EXPECT_NEAR(pile.PullUltimate, 3.142 * c.friction, 1e-9) << c.why;
    EXPECT_NEAR(pile.PushCapacity, std::min(c.push, kYield), 1e-9) << c.why;
    EXPECT_NEAR(pile.PullCapacity, c.pull, 1e-9) << c.why;
    EXPECT_DOUBLE_EQ(pile.YieldLoad[0], kYield);
    EXPECT_DOUBLE_EQ(pile.PileWeight, std::round(kSteelArea * 77 * 10 * 1000) / 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bearing,
                         testing::Values(BearingCase{"0,0,0,30,20,1",
                                                     test::kSand,
                                                     0,
                                                     200,
                                                     300 * 25 * kTipArea + 3.142 * 200,
                                                     3.142 * 200,
                                                     "driven, sand: 300 N At DV2 + U sum 2 N l"},
                                         BearingCase{"0,0,0,30,20,10",
                                                     test::kSand,
                                                     0,
                                                     200,
                                                     3000 * 25 * kTipArea + 3.142 * 200,
                                                     3.142 * 200,
                                                     "driven, beyond the yield load"},
                                         BearingCase{"0,0,0,30,20,1",
                                                     kClay,
                                                     0,
                                                     500,
                                                     8 * 50 * kTipArea + 3.142 * 500,
                                                     3.142 * 500,
                                                     "driven, clay: 8 c At DV2 + U sum c l"},
                                         BearingCase{"0,0,0,30,20,1",
                                                     test::kSand,
                                                     1,
                                                     200,
                                                     300 * 25 * kTipArea + 3.142 * 200,
                                                     3.142 * 200 + std::round(kSteelArea * 77 * 10 * 1000) / 1000,
                                                     "pile weight resists pull-out"},
                                         BearingCase{"1,1,0,30,20,1",
                                                     test::kSand,
                                                     0,
                                                     100,
                                                     150 * 30 * kTipArea + 3.142 * 100,
                                                     3.142 * 100,
                                                     "inner excavation 1996: N l, 150 N"},
                                         BearingCase{"1,2,1,30,20,1",
                                                     test::kSand,
                                                     0,
                                                     200,
                                                     200 * 30 * kTipArea + 3.142 * 200,
                                                     3.142 * 200,
                                                     "inner excavation 2002: 2 N l, 200 N"},
                                         BearingCase{"1,3,0,30,20,1",
                                                     kClay,
                                                     0,
                                                     250,
                                                     3000 * kTipArea + 3.142 * 250,
                                                     3.142 * 250,
                                                     "inner excavation 1996, clay: 0.5 c l"},
                                         BearingCase{"1,0,1,3,2,1",
                                                     kClay,
                                                     0,
                                                     400,
                                                     60 * 3 * 2 * kTipArea + 3.142 * 400,
                                                     3.142 * 400,
                                                     "inner excavation 2002, clay: 0.8 c l, 60 DV0 DV1"},
                                         BearingCase{"1,5,1,3,2,1",
                                                     kClay,
                                                     0,
                                                     400,
                                                     9 * kTipArea + 3.142 * 400,
                                                     3.142 * 400,
                                                     "other construction method (5): 3 DV0"}));

// The pile weights on a pile of 10 m with a section change and a
// corrosion range: the upper 6 m of t = 14 mm with 2 mm corrosion, the lower
// 4 m of t = 12 mm sound; D = 1.000 m, 77 kN/m3. By hand:
//   A14  = pi/4 (1.000^2 - 0.972^2) = 0.0433665 m2
//   A14c = pi/4 (0.996^2 - 0.972^2) = 0.0370959 m2   (2 mm off the outside)
//   A12  = pi/4 (1.000^2 - 0.976^2) = 0.0372467 m2
//   before corrosion  77 x (0.0433665 x 6 + 0.0372467 x 4) = 31.507 kN
//   after corrosion   77 x (0.0370959 x 6 + 0.0372467 x 4) = 28.610 kN
// (the head section over 10 m would give 28.564: neither state's weight).
TEST(PileWeight, SoundAndCorrodedSectionsByHand)
{
    Chain chain;
    chain.ys = {-10, -6, 0};
    chain.soil = {0, 0};
    chain.sections = {test::PipeRow(1.0, 0.012), test::PipeRow(1.0, 0.014, 0.002)};
    chain.section = {0, 1};  // tip member, head member
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand}));
    model->Job.KuiSelfWeight = 1;
    UseFileMembers(*model);
    ComputeKuiCapacity(*model);
    const CPile& pile = *model->PileList[0];
    EXPECT_DOUBLE_EQ(pile.PileWeightSound, 31.507);
    EXPECT_DOUBLE_EQ(pile.PileWeight, 28.610);
    EXPECT_NEAR(pile.PullUltimate + pile.PileWeight, pile.PullCapacity, 1e-9) << "the pull-out keeps PileWeight";

    // "kui_siji.csv" line 4 carries them as values 4 and 5, in that order;
    // line 2 the tip section's D and corrosion.
    WriteModelListFiles(*model);
    model->Outputs.Commit();
    const std::string text = test::ReadText(model.dir.path() / "kui_siji.csv");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(0, 18), "1.000000,0.000000,");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 20), ",31.507000,28.610000");
}

// The same pile battered t out of the frame's plane: the frame stands it as
// its projection (the 6 m and 4 m above), its steel runs along the axis,
// 10 / cos t, not taken to the millimetre. By hand, with the areas above:
//   before corrosion  77 x (0.0433665 x 6 + 0.0372467 x 4) / cos t
//   after corrosion   77 x (0.0370959 x 6 + 0.0372467 x 4) / cos t
// (10.0551 m at 6 degrees, 11.5470 at 30, 10.6418 at 20). A vertical pile
// whose tip stands between millimetres, at -9.9996 m, has 3.9996 m of the
// lower section: 77 x (0.0433665 x 6 + 0.0372467 x 3.9996) = 31.50619 kN,
// 77 x (0.0370959 x 6 + 0.0372467 x 3.9996) = 28.60916 kN.
struct SideBatterCase {
    double batter;           // degrees; 0: no block, the pile lies in the frame's plane
    double sound, corroded;  // kN
    const char* why;
    double tip = -10;  // m
};
void PrintTo(const SideBatterCase& c, std::ostream* os) { *os << c.why; }
class SideBatterWeight : public testing::TestWithParam<SideBatterCase> {};

TEST_P(SideBatterWeight, AlongTheAxisByHand)
{
    const SideBatterCase& c = GetParam();
    Chain chain;
    chain.ys = {c.tip, -6, 0};
    chain.soil = {0, 0};
    chain.sections = {test::PipeRow(1.0, 0.012), test::PipeRow(1.0, 0.014, 0.002)};
    chain.section = {0, 1};
    std::string text = test::ChainModel(chain, 0.0, {test::kSand});
    if (c.batter != 0) {
        const std::string end = BlockHead(FrameBlock::End, 0);
        text.insert(text.rfind(end), BlockHead(FrameBlock::SideBatter, 1) + "\n0," + std::to_string(c.batter) + "\n");
    }
    ReadModel model(text);
    model->Job.KuiSelfWeight = 1;
    UseFileMembers(*model);
    ComputeKuiCapacity(*model);
    const CPile& pile = *model->PileList[0];
    EXPECT_DOUBLE_EQ(pile.PileWeightSound, c.sound) << c.why;
    EXPECT_DOUBLE_EQ(pile.PileWeight, c.corroded) << c.why;
    EXPECT_NEAR(pile.PullUltimate + pile.PileWeight, pile.PullCapacity, 1e-9) << "the pull-out takes the same W";
    EXPECT_DOUBLE_EQ(pile.FileBuzai[1]->Length, 6.0) << "the frame's member stays the projection";
}

INSTANTIATE_TEST_SUITE_P(
    Hand, SideBatterWeight,
    testing::Values(SideBatterCase{0, 31.507, 28.610, "in the frame's plane: as above"},
                    SideBatterCase{6, 31.681, 28.768, "6 degrees: 10.055 m of steel, 0.5 % more"},
                    SideBatterCase{30, 36.382, 33.036, "30 degrees, the screens' limit: 15 % more"},
                    // 10.642 m to the millimetre would weigh 33.530 and 30.447.
                    SideBatterCase{-20, 33.529, 30.446, "the sign of the batter does not matter"},
                    // 10.000 m to the millimetre would weigh 0.001 more: 31.507 and 28.610.
                    SideBatterCase{0, 31.506, 28.609, "vertical, the tip between millimetres", -9.9996}));


// A pile battered 20 degrees in the frame's plane, 10.000 m along its axis
// cut at 2.5, 5 and 7.5 m, its nodes to the millimetre: the members' lengths
// to the millimetre add up to 10.001 m. The steel is the printed 10.000 m.
TEST(PileWeight, OfTheAxisLengthNotOfTheRoundedMembers)
{
    Chain chain;
    chain.ys = {-9.397, -7.048, -4.698, -2.349, 0};
    chain.xs = {3.42, 2.565, 1.71, 0.855, 0};
    chain.soil = {0, 0, 0, 0};
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand}));
    model->Job.KuiSelfWeight = 1;
    UseFileMembers(*model);
    ComputeKuiCapacity(*model);
    const CPile& pile = *model->PileList[0];
    double rounded = 0;
    for (const CFrameMember* m : pile.FileBuzai) rounded += m->Length;
    ASSERT_NEAR(rounded, 10.001, 1e-9) << "the fixture's members drift off the axis";
    const CSectionData& section = *pile.FileBuzai[0]->Zai;
    EXPECT_DOUBLE_EQ(pile.PileWeightSound, std::round(section.SoundArea * 77 * 10.0 * 1000) / 1000);
    EXPECT_DOUBLE_EQ(pile.PileWeight, std::round(section.Area * 77 * 10.0 * 1000) / 1000);
}

// A group's first member keeps its own mid-depth adhesion: its pressure
// limits come from it (c 10 here, where the group's mean is 20 and a running
// mean of pairs 22.5, which gave the top metre of a clay layer twice its
// resistance when the members were not divided).
TEST(LayerGroups, FirstMemberKeepsItsOwnCohesion)
{
    Chain chain;
    chain.ys = {-3.5, -2.5, -1.5, -0.5};
    chain.soil = {0, 0, 0};
    ReadModel model(test::ChainModel(chain, 0.0, {"0,0,0,5,10,10,-1,16,0,0,0"}, 40.0));  // c = 10 (z - 1) + 10
    UseFileMembers(*model);
    ComputeKuiCapacity(*model);
    const CPile& pile = *model->PileList[0];
    const auto& m = pile.FileBuzai;
    EXPECT_EQ(pile.LayerGroupCount, 1);
    EXPECT_DOUBLE_EQ(m[2]->CohesionMid, 10.0);
    EXPECT_DOUBLE_EQ(m[2]->GroupCohesion, 20.0);
    EXPECT_DOUBLE_EQ(m[2]->InitLength, 3.0);
    EXPECT_DOUBLE_EQ(m[1]->InitLength, 0.0);
    EXPECT_DOUBLE_EQ(m[0]->InitLength, 0.0);
    EXPECT_DOUBLE_EQ(m[2]->ClayFriction, 10 + 20 + 30.0);
    SetKuiDirection(*model, 0);
    const double clayFactor = model->Job.SoilFactor[2];
    // phi 0: K = 1, so the limit is sigma + 2c, sigma growing by 16 kN/m3 over the metre
    EXPECT_NEAR(m[2]->PressLimitTop, 2 * 10 * clayFactor, 1e-9);
    EXPECT_NEAR(m[2]->PressLimitBottom, (16 + 2 * 10) * clayFactor, 1e-9);
    EXPECT_NEAR(m[1]->PressLimitTop, (16 + 2 * 20) * clayFactor, 1e-9);
}

// "kui_siji.csv" gives each layer group the adhesion its clay term took:
// the mean of its members' mid-depth adhesions over their lengths, so that
// Ci x factor x Li gives the group's term to its rounding.
struct GroupCase {
    std::vector<double> ys;  // nodes from the tip up
    const char* soil;
    std::string pileValues;
    const char* row;  // the group's row: Li, N, sand term, Ci, clay term
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const GroupCase& c) { return os << c.why; }
class LayerGroupRow : public testing::TestWithParam<GroupCase> {};

TEST_P(LayerGroupRow, CarriesTheAdhesionOfItsTerm)
{
    const GroupCase& c = GetParam();
    Chain chain;
    chain.ys = c.ys;
    chain.soil.assign(c.ys.size() - 1, 0);
    chain.pileValues = c.pileValues;
    ReadModel model(test::ChainModel(chain, 0.0, {c.soil}, 40.0));
    UseFileMembers(*model);
    ComputeKuiCapacity(*model);
    WriteModelListFiles(*model);
    model->Outputs.Commit();
    std::istringstream in(test::ReadText(model.dir.path() / "kui_siji.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    ASSERT_EQ(lines.size(), 5u) << c.why;
    EXPECT_EQ(lines[4].substr(lines[4].find(',', lines[4].find(',') + 1)), c.row) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerGroupRow,
    testing::Values(
        GroupCase{{-3.5, -2.5, -1.5, -0.5},
                  "0,0,0,5,10,10,-1,16,0,0,0",
                  "0,0,0,10,10,1",
                  ",0.000000,20.000000,60.000000",
                  "three 1 m members, c 10, 20, 30 from the top: Ci 20 (the running mean of pairs would be 22.5)"},
        GroupCase{{-5.5, -5.4, -5.0},
                  "0,0,0,5,50,2,-5,16,0,0,0",
                  "1,1,1,35,0,1",
                  ",0.000000,50.500000,20.200000",
                  "0.4 m of c 50.4 over 0.1 m of c 50.9, 0.8 c l: 16.1 + 4.1 = 20.2 = 0.8 x 50.5 x 0.5 "
                  "(the running mean 50.65 gives 20.26)"},
        GroupCase{{-2, 0},
                  "0,0,0,5,50,0,0,16,0,0,0",
                  "0,0,0,10,10,1",
                  ",0.000000,50.000000,100.000000",
                  "one member: its own adhesion"}));

TEST(LayerGroups, NewLayerStartsNewGroup)
{
    Chain chain;
    chain.ys = {-6, -4, -2, 0};
    chain.soil = {1, 0, 0};
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand, "20,0,0,1,0,0,0,8,30,0,0"}));
    UseFileMembers(*model);
    ComputeKuiCapacity(*model);
    const CPile& pile = *model->PileList[0];
    EXPECT_EQ(pile.LayerGroupCount, 2);
    EXPECT_DOUBLE_EQ(pile.FileBuzai[2]->InitLength, 4.0);
    EXPECT_DOUBLE_EQ(pile.FileBuzai[2]->SandFriction, 80.0);
    EXPECT_DOUBLE_EQ(pile.FileBuzai[0]->InitLength, 2.0);
    EXPECT_DOUBLE_EQ(pile.FileBuzai[0]->SandFriction, 80.0);
}

TEST(PressureLimits, GrowWithTheOverburdenBelowTheGround)
{
    Chain chain;
    chain.ys = {-10, -6, -2, 0};
    chain.soil = {0, 0, 1};  // the top member stands in the air
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand, test::kAir}));
    UseFileMembers(*model);
    SetKuiDirection(*model, 0);
    const auto& m = model->PileList[0]->Buzai;
    const double kp = m[0]->Kp[0];
    EXPECT_NEAR(kp, 3.0, 1e-12);
    const double sandFactor = model->Job.SoilFactor[1];
    EXPECT_EQ(m[2]->PressLimitTop, 0.0);
    EXPECT_EQ(m[2]->PressLimitBottom, 0.0);
    EXPECT_NEAR(m[1]->PressLimitTop, 0.0, 1e-12);
    EXPECT_NEAR(m[1]->PressLimitBottom, 8 * 4 * kp * sandFactor, 1e-9);
    EXPECT_NEAR(m[0]->PressLimitTop, 8 * 4 * kp * sandFactor, 1e-9);
    EXPECT_NEAR(m[0]->PressLimitBottom, 8 * 8 * kp * sandFactor, 1e-9);
}

TEST(PressureLimits, CohesionTermAndFormula)
{
    for (int formula : {0, 1}) {
        Chain chain;
        chain.ys = {-2, 0};
        chain.soil = {0};
        ReadModel model(test::ChainModel(chain, 0.0, {"0,0,0,5,50,0,0,16,0,0,0"}, 40.0, formula));
        UseFileMembers(*model);
        SetKuiDirection(*model, 1);
        const CFrameMember& m = *model->PileList[0]->Buzai[0];
        // phi 0: K = 1, so 2c sqrt(K) = 2c
        const double clayFactor = model->Job.SoilFactor[2];
        EXPECT_NEAR(m.PressLimitTop, 100 * clayFactor, 1e-9) << formula;
        EXPECT_NEAR(m.PressLimitBottom, (16 * 2 + 100) * clayFactor, 1e-9) << formula;
    }
}

}  // namespace capacity_test
}  // namespace tornquil
