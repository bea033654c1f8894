// Result files written from a prepared portal frame (two piles and a deck
// with a rigid zone) and from hand-made step histories.
#include "engine/result_files.h"

#include "engine/analyse_frame.h"
#include "engine/capacity.h"
#include "engine/fatal_error.h"
#include "engine/subdivide.h"
#include "engine/subgrade.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>

namespace tornquil {
namespace result_files_test {

namespace fs = std::filesystem;
using test::ReadModel;

struct NameCase {
    const char* prefix;
    int sign, step;
    const char* extension;
    const char* name;
};
std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.name; }
class StepFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(StepFileNames, ThreeDigitsThenFourFromStep1000)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(StepFileName(c.prefix, c.sign, c.step, c.extension), c.name);
}
INSTANTIATE_TEST_SUITE_P(
    Names, StepFileNames,
    testing::Values(NameCase{"D", 1, 0, ".dat", "D1000.dat"}, NameCase{"D", 1, 9, ".dat", "D1009.dat"},
                    NameCase{"D", 1, 10, ".dat", "D1010.dat"}, NameCase{"D", 1, 99, ".dat", "D1099.dat"},
                    NameCase{"D", 1, 100, ".dat", "D1100.dat"}, NameCase{"D", 1, 123, ".dat", "D1123.dat"},
                    NameCase{"D", -1, 9, ".dat", "D-1009.dat"}, NameCase{"D", -1, 12, ".dat", "D-1012.dat"},
                    NameCase{"jbH", 1, 999, ".dat", "jbH1999.dat"}, NameCase{"jbD", 1, 1000, ".dat", "jbD11000.dat"},
                    NameCase{"Danmen", -1, 5, ".csv", "Danmen-1005.csv"},
                    NameCase{"Heni", 1, 57, ".csv", "Heni1057.csv"}));

/// The portal frame read and prepared as a run prepares it before its first
/// direction, with piles cut at `pitch` (0: the file members).
struct PreparedPortal {
    explicit PreparedPortal(double pitch)
        : model([pitch] {
              std::string text = test::ReadText(Fixture("portal.cal"));
              char value[32];
              std::snprintf(value, sizeof value, "0,%f,", pitch);
              text.replace(text.find("\n0,0.000000,") + 1, 11, value);
              return text;
          }())
    {
        CFrameAnalysis& job = *model;
        PrepareKui(job);
        if (pitch > 0.0)
            SubdivideKui(job);
        else
            UseFileMembers(job);
        MarkLoadedNodes(job);
        CountHinges(job);
        SetKuiBeta(job);
        ComputeKuiCapacity(job);
        SetFileMemberSubgrade(job);
    }
    CFrameAnalysis& operator*() { return *model; }
    CFrameAnalysis* operator->() { return model.operator->(); }
    fs::path File(const std::string& name) const { return model.dir / name; }

    ReadModel model;
};

TEST(ModelLists, PortalCutAtFiveMetres)
{
    PreparedPortal portal(5.0);
    WriteModelListFiles(*portal);
    portal->Outputs.Commit();
    for (const char* name : {"datalist.csv", "pilnumber.qqq", "datalist2.csv", "kui_siji.csv"}) {
        testsupport::ExpectSameAsGolden(portal.File(name), Golden(std::string("portal_") + name));
    }
}

// A clay whose N comes from its cohesion, which grows with depth, under the
// road-bridge Kh from N: each of its members lists E0 = 2800 N of its own N,
// the E0 its Kh takes, not another member's.
TEST(ModelLists, RoadBridgeClayListsEachMembersOwnE0)
{
    const char* clay = "0,0,0,3,20,4,0,8,0,0,0";  // c 20 kN/m2 + 4 per m of depth, road-bridge Kh from N
    test::Chain chain;
    chain.ys = {-20, -10, -4, 0, 5};
    chain.soil = {0, 1, 1, 2};
    ReadModel model(test::ChainModel(chain, 0.0, {test::kSand, clay, test::kAir}, 40.0));
    CFrameAnalysis& job = *model;
    UseFileMembers(job);
    SetKuiBeta(job);
    SetFileMemberSubgrade(job);
    WriteModelListFiles(job);
    job.Outputs.Commit();

    std::istringstream list(test::ReadText(model.dir.path() / "datalist.csv"));
    const auto fields = [](const std::string& line) {
        std::vector<double> v;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, ',');) v.push_back(std::atof(f.c_str()));
        return v;
    };
    std::string line;
    std::getline(list, line);
    const std::vector<double> counts = fields(line);
    for (int k = 0; k < static_cast<int>(counts.at(0)); ++k) std::getline(list, line);
    std::vector<double> clayN;
    for (int m = 0; m < static_cast<int>(counts.at(1)); ++m) {
        std::getline(list, line);
        const double n = fields(line).at(5);
        std::getline(list, line);
        const std::vector<double> e0 = fields(line);
        if (e0.at(1) != 3) continue;
        clayN.push_back(n);
        EXPECT_NEAR(e0.at(0), 2800 * n, 1e-3) << "member " << m + 1;
        ASSERT_EQ(e0.size(), 3u) << "E0, the Kh method and the pile's beta";
        EXPECT_GT(job.PileList[0]->Beta, 0.0);
        EXPECT_NEAR(e0.at(2), job.PileList[0]->Beta, 1e-6) << "the beta the road-bridge Kh takes";
    }
    ASSERT_EQ(clayN.size(), 2u);
    EXPECT_NE(clayN[0], clayN[1]) << "the cohesion grows down the layer";
}

TEST(PmaxList, OneRowPerFileMemberForTheDirection)
{
    PreparedPortal portal(0.0);
    for (auto& m : portal->FileBuzaiList) {
        m->Kp[0] = 3.0;
        m->Kp[1] = 4.5;
    }
    for (auto& pile : portal->PileList) {
        if (pile->IsPileChain()) SetPressureLimits(*pile, 1);
    }
    WritePmaxList(*portal, 1);
    portal->Outputs.Commit();
    testsupport::ExpectSameAsGolden(portal.File("data_pmax1.csv"), Golden("portal_data_pmax1.csv"));
    EXPECT_FALSE(fs::exists(portal.File("data_pmax0.csv")));
}

/// Forces [kN, kN*m] and displacements [m, rad] that differ from row to row;
/// moment 2.0004995 rounds up to 2.001 under the rule, where "%.3f" alone
/// would give 2.000.
void SetStepState(CFrameAnalysis& job)
{
    job.Job.DirSign = -1.0;
    job.Job.KhCurrent = -0.35;
    int k = 0;
    for (CFrameMember* m : job.BuzaiList) {
        for (int i = 0; i < 6; ++i) {
            m->EndForce[i] = (i % 2 ? -1.0 : 1.0) * (10.0 * k + i + 0.25);
            m->LocalDisp[i] = 0.0001 * (k + 1) * (i + 1);
        }
        for (int e = 0; e < 2; ++e) {
            for (int i = 0; i < 3; ++i) {
                m->FaceForce[e][i] = 100.0 + 10.0 * k + 3 * e + i;
                m->FaceDisp[e][i] = -0.002 * (k + 1) - 0.0005 * (3 * e + i);
            }
        }
        m->HingeState = k % 4;
        m->ECur = 2.0e8 - 1000.0 * k;
        m->MpLimit = 1500.0 + k;
        ++k;
    }
    job.BuzaiList.front()->EndForce[2] = 2.0004995;
    job.BuzaiList.back()->PileLineFlag = 0;  // the deck member: short row form
}

/// State by the size of the moment alone, enough to see the column filled.
int StateBySize(const CFrameMember&, double M) { return std::fabs(M) > 25.0 ? 2 : 0; }

TEST(StepFiles, PortalStepTwelveOfTheSecondDirection)
{
    PreparedPortal portal(0.0);
    SetStepState(*portal);
    WriteStepResults(*portal, 12, 3, StateBySize);
    portal->Outputs.Commit();
    for (const char* name :
         {"Danmen-1012.csv", "Heni-1012.csv", "D-1012.dat", "H-1012.dat", "jbD-1012.dat", "jbH-1012.dat"}) {
        testsupport::ExpectSameAsGolden(portal.File(name), Golden(std::string("portal_") + name));
    }
}

/// Fields of the rows of the first block of a D or jbD file, by column.
std::vector<std::vector<double>> FirstBlockRows(const fs::path& file)
{
    std::istringstream in(test::ReadText(file));
    std::string line;
    std::getline(in, line);
    const int count = std::atoi(line.substr(0, 11).c_str());
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < count && std::getline(in, line); ++r) {
        EXPECT_EQ(line.size(), 90u) << line;
        rows.push_back({std::atof(line.substr(0, 20).c_str()),
                        std::atof(line.substr(20, 20).c_str()),
                        std::atof(line.substr(40, 20).c_str()),
                        std::atof(line.substr(60, 20).c_str()),
                        std::atof(line.substr(80, 10).c_str())});
    }
    return rows;
}

TEST(StepFiles, APileShowsAxialForceAndMomentWithTheOppositeSign)
{
    // The same chain written once as a pile (first member in the ground) and
    // once as a superstructure chain.
    PreparedPortal portal(0.0);
    SetStepState(*portal);
    WriteStepResults(*portal, 0, 1, StateBySize);
    portal->Outputs.Commit();
    const auto asPile = FirstBlockRows(portal.File("D-1000.dat"));

    for (auto& pile : portal->PileList) pile->Buzai.front()->NValue = -1.0;
    WriteStepResults(*portal, 0, 1, StateBySize);
    portal->Outputs.Commit();
    const auto asChain = FirstBlockRows(portal.File("jbD-1000.dat"));

    ASSERT_EQ(asPile.size(), 3u);  // end i, then the end j of both members
    ASSERT_EQ(asChain.size(), asPile.size());
    for (size_t r = 0; r < asPile.size(); ++r) {
        EXPECT_EQ(asPile[r][0], asChain[r][0]) << "position, row " << r;
        EXPECT_EQ(asPile[r][1], -asChain[r][1]) << "axial force, row " << r;
        EXPECT_EQ(asPile[r][2], asChain[r][2]) << "shear, row " << r;
        EXPECT_EQ(asPile[r][3], -asChain[r][3]) << "moment, row " << r;
        EXPECT_EQ(asPile[r][4], asChain[r][4]) << "state, row " << r;
    }
    EXPECT_EQ(asPile[1][0], 10.0);
    EXPECT_EQ(asPile[2][0], 20.0);
}

// A pile battered 15 degrees with a node every 0.5 m of depth, its X to the
// millimetre: every member's length to the millimetre is 0.4 mm longer than
// its part of the axis, 16 mm over the pile. The cuts lie whole pitches from
// the head along the axis, and the positions say so: each whole metre below
// the head has a row that prints it (to the millimetre the engine's cuts keep).
TEST(StepFiles, APilesPositionsRunAlongItsAxis)
{
    const double tan = std::tan(15.0 * std::acos(-1.0) / 180.0);
    test::Chain chain;
    for (double z = -20.0; z < 1e-9; z += 0.5) {
        chain.ys.push_back(z);
        chain.xs.push_back(std::round(-z * tan * 1000.0) / 1000.0);
    }
    chain.soil.assign(chain.ys.size() - 1, 0);
    ReadModel model(test::ChainModel(chain, 0.5, {test::kSand}));
    PrepareKui(*model);
    SubdivideKui(*model);
    WriteStepResults(*model, 0, 1, StateBySize);
    model->Outputs.Commit();
    const auto rows = FirstBlockRows(model.dir.path() / "D1000.dat");
    ASSERT_FALSE(rows.empty());
    const double head = rows.back()[0];
    EXPECT_NEAR(head, 20.0 / std::cos(15.0 * std::acos(-1.0) / 180.0), 0.0005) << "the head along the axis";
    for (int k = 1; k < head; ++k) {
        double off = 1e9;
        for (const auto& row : rows) off = std::min(off, std::fabs(head - row[0] - k));
        EXPECT_LE(off, 0.0015 + 1e-9) << "no row " << k << " m below the head";
    }
}

/// Histories of a direction with three accepted steps, the applied sums
/// holding one element more (the step that did not converge); the heads
/// stand against the push at the first step.
struct Histories {
    std::vector<double> load{120.5, 240.25, 300.125}, disp{0.0123456, 0.0456789, 0.25}, kh{0.1, 0.2, 0.25};
    std::vector<double> push{-0.0123456, 0.0456789, 0.25};
    std::vector<int> iter{1, 4, 12};
    std::vector<std::string> bend{"M00", "M20", "M3" + std::string(30, '2')};
    std::vector<std::string> axial{"N00", "N10", "N1" + std::string(30, '0')};
    std::vector<double> appliedH{120.5, 240.25, 300.125, 330.0}, appliedV{-500, -500, -500, -500}, appliedM{0, 0, 0, 0};
    std::vector<double> headH{120.4999, 240.2501, 300.1, 0}, headV{500, 500, 499.99}, headM{-1.5, -3.25, -7.125};

    DirectionHistory View(int elastic, int axialLimit, int ultimate) const
    {
        return {load,
                disp,
                push,
                kh,
                iter,
                bend,
                axial,
                appliedH,
                appliedV,
                appliedM,
                headH,
                headV,
                headM,
                elastic,
                axialLimit,
                ultimate,
                DirectionEnd::NoConvergence};
    }
};

TEST(DirectionFiles, ThreeStepsWithALongStateString)
{
    PreparedPortal portal(0.0);
    portal->CheckMu = 3.0;
    portal->CheckRFlag = 1;
    portal->CheckKh = 0.25;
    portal->CheckWeight = 1000.0;
    const Histories h;
    EXPECT_EQ(WriteDirectionResults(*portal, 1, h.View(1, 1, 2)), 0);
    portal->Outputs.Commit();
    for (const char* name : {"h_sig1.csv", "KEKKA1.DAT", "RSLT1.DAT"}) {
        testsupport::ExpectSameAsGolden(portal.File(name), Golden(std::string("portal_") + name));
    }
}

TEST(DirectionFiles, NoAcceptedStepWritesNothing)
{
    PreparedPortal portal(0.0);
    const std::vector<double> none;
    DirectionHistory empty;
    empty.AppliedSumH = empty.AppliedSumV = empty.AppliedSumM = std::span<const double>(none);
    EXPECT_EQ(WriteDirectionResults(*portal, 0, empty), 1);
    for (const char* name : {"h_sig0.csv", "KEKKA0.DAT", "RSLT0.DAT"}) EXPECT_FALSE(fs::exists(portal.File(name)));
}

struct LimitCase {
    int elastic, axial, ultimate;
    const char* line;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.why; }
class RsltLine : public testing::TestWithParam<LimitCase> {};

TEST_P(RsltLine, ElasticOrAxialLimitThenUltimateStep)
{
    const LimitCase& c = GetParam();
    PreparedPortal portal(0.0);
    Histories h;
    for (int k = 3; k < 10; ++k) {  // ten accepted steps
        h.load.push_back(0);
        h.disp.push_back(0);
        h.push.push_back(0);
        h.kh.push_back(0);
        h.iter.push_back(1);
        h.bend.push_back("M00");
        h.axial.push_back("N00");
        for (auto* v : {&h.appliedH, &h.appliedV, &h.appliedM, &h.headH, &h.headV, &h.headM}) v->push_back(0);
    }
    WriteDirectionResults(*portal, 0, h.View(c.elastic, c.axial, c.ultimate));
    portal->Outputs.Commit();
    EXPECT_EQ(testsupport::ReadBytes(portal.File("RSLT0.DAT")), std::string(c.line) + "\r\n") << c.why;
}
INSTANTIATE_TEST_SUITE_P(
    Markers, RsltLine,
    testing::Values(LimitCase{3, 1, 5, "          3          5", "plastic at 3 comes before the axial limit"},
                    LimitCase{-1, 7, -1, "          7          9", "axial limit at 7 only; ultimate is the last step"},
                    LimitCase{-1, -1, -1, "          0          9", "neither limit: 0, then the last step"},
                    LimitCase{0, -1, 0, "          0          0", "plastic in the ground at the first step"}));

struct FailCase {
    const char* blocked;  // a folder stands where this file goes
    std::function<void(CFrameAnalysis&)> write;
};
std::ostream& operator<<(std::ostream& os, const FailCase& c) { return os << c.blocked; }
class UnwritableFile : public testing::TestWithParam<FailCase> {};

TEST_P(UnwritableFile, IsAFatalErrorNamingTheFile)
{
    const FailCase& c = GetParam();
    PreparedPortal portal(0.0);
    fs::create_directory(portal.File(c.blocked));
    try {
        c.write(*portal);
        ADD_FAILURE() << "no error for " << c.blocked;
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find(c.blocked), std::string::npos) << e.what();
    }
}
INSTANTIATE_TEST_SUITE_P(
    Writers, UnwritableFile,
    testing::Values(FailCase{"kui_siji.csv", [](CFrameAnalysis& job) { WriteModelListFiles(job); }},
                    FailCase{"data_pmax0.csv", [](CFrameAnalysis& job) { WritePmaxList(job, 0); }},
                    FailCase{"jbH1002.dat", [](CFrameAnalysis& job) { WriteStepResults(job, 2, 1, StateBySize); }},
                    FailCase{"RSLT0.DAT", [](CFrameAnalysis& job) {
                                 const Histories h;
                                 WriteDirectionResults(job, 0, h.View(-1, -1, -1));
                             }}));

}  // namespace result_files_test
}  // namespace tornquil
