#include "engine/analyse_frame.h"
#include "engine/subdivide.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace tornquil {
namespace subdivide_test {

using test::Chain;
using test::ReadModel;

std::vector<double> PieceLengths(CFrameAnalysis& job)
{
    std::vector<double> out;
    for (const CFrameMember* m : job.BuzaiList) out.push_back(std::round(m->RawLength * 1e6) / 1e6);
    return out;
}

std::vector<double> Repeat(std::vector<double> head, int n, double v)
{
    head.insert(head.end(), n, v);
    return head;
}

struct CutCase {
    std::vector<double> ys;  // node elevations, tip first
    double pitch, rigidI, rigidJ;
    std::vector<double> pieces;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const CutCase& c) { return os << c.why; }
class Subdivision : public testing::TestWithParam<CutCase> {};

TEST_P(Subdivision, CutsAtTheCarriedPitch)
{
    const CutCase& c = GetParam();
    Chain chain;
    chain.ys = c.ys;
    chain.soil.assign(c.ys.size() - 1, 0);
    chain.rigidIFirst = c.rigidI;
    chain.rigidJLast = c.rigidJ;
    ReadModel model(test::ChainModel(chain, c.pitch, {test::kSand}));
    PrepareKui(*model);
    SubdivideKui(*model);
    EXPECT_EQ(PieceLengths(*model), c.pieces) << c.why;

    // The pieces join up, from the tip to the head, and never have zero length.
    const auto& list = model->BuzaiList;
    EXPECT_EQ(list.front()->NodeI, model->SttenList.front());
    EXPECT_EQ(list.back()->NodeJ, model->SttenList.back());
    for (size_t k = 0; k + 1 < list.size(); ++k) EXPECT_EQ(list[k]->NodeJ, list[k + 1]->NodeI) << k;
    for (const CFrameMember* m : list) EXPECT_GT(m->RawLength, 0.001);
    EXPECT_EQ(model->PileList[0]->Buzai.size(), list.size());
    EXPECT_EQ(model->NodeList.size(), model->SttenList.size() + list.size() - (c.ys.size() - 1));

    // Rigid zones stay at the ends of the chain.
    EXPECT_EQ(list.front()->RigidI, c.rigidI);
    EXPECT_EQ(list.back()->RigidJ, c.rigidJ);
    CountHinges(*model);
    EXPECT_EQ(model->PileList[0]->HingeCount, (c.rigidI > 0) + (c.rigidJ > 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Subdivision,
    testing::Values(
        CutCase{{-10.5, 0}, 1.0, 0, 0, Repeat({0.5}, 10, 1.0), "remainder first: 0.5, then whole pitches"},
        CutCase{{-10, 0}, 1.0, 0, 0, Repeat({}, 10, 1.0), "no remainder: a whole pitch first"},
        CutCase{{-15, -5, 0},
                0.5,
                0,
                0,
                Repeat({}, 30, 0.5),
                "node a whole number of pitches below the head: no zero-length piece"},
        CutCase{{-10.5, 0}, 1.0, 0.3, 0, Repeat({0.5}, 10, 1.0), "rigid zone at the tip: first cut 0.3 further in"},
        CutCase{{-10.5, 0}, 1.0, 0.3, 0.4, Repeat({0.5}, 10, 1.0), "rigid zones at both ends"},
        CutCase{{-10.5, -10.3, 0},
                1.0,
                0,
                0,
                Repeat({0.2, 0.3}, 10, 1.0),
                "first member too short: the rest of the offset goes on"},
        CutCase{{-10.3, -10.0, 0},
                1.0,
                0,
                0,
                Repeat({0.3}, 10, 1.0),
                "first member exactly the offset: next offset one pitch"},
        CutCase{{-3.0, -2.0, 0}, 1.0, 0, 0, {1.0, 1.0, 1.0}, "members of one pitch stay whole"},
        CutCase{{-10.5, -3.2, -3.0, 0},
                1.0,
                0,
                0,
                {0.5, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.8, 0.2, 1.0, 1.0, 1.0},
                "a member too short to cut mid-chain: the cuts above it stay whole pitches from the head"},
        CutCase{{-10.001, 0},
                1.0,
                0,
                0,
                Repeat({1.001}, 9, 1.0),
                "a millimetre over whole pitches (a battered pile's rounding): no piece of a millimetre"}));

/// A pile battered as the frame-model file gives it: a node at every level
/// of a soil log, its X to the millimetre, so that each member's rounded
/// length is a little longer than its part of the axis.
struct BatterCase {
    double degrees, layer, pitch;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const BatterCase& c) { return os << c.why; }
class SubdivisionOfABatteredPile : public testing::TestWithParam<BatterCase> {};

// Every cut lies a whole number of pitches from the head along the pile,
// to the millimetre, all the way down to the tip.
TEST_P(SubdivisionOfABatteredPile, CutsStayWholePitchesFromTheHead)
{
    const BatterCase& c = GetParam();
    const double depth = 20.0, tan = std::tan(c.degrees * std::acos(-1.0) / 180.0);
    Chain chain;
    for (double z = -depth; z < 0.0 + 1e-9; z += c.layer) {
        chain.ys.push_back(z);
        chain.xs.push_back(std::round(-z * tan * 1000.0) / 1000.0);
    }
    chain.soil.assign(chain.ys.size() - 1, 0);
    ReadModel model(test::ChainModel(chain, c.pitch, {test::kSand}));
    PrepareKui(*model);
    SubdivideKui(*model);
    const CFrameNode* head = model->SttenList.back();
    int cuts = 0;
    for (const CFrameMember* m : model->BuzaiList) {
        const CFrameNode* n = m->NodeJ;
        if (std::find(model->SttenList.begin(), model->SttenList.end(), n) != model->SttenList.end()) continue;
        ++cuts;
        const double fromHead = std::hypot(head->X - n->X, head->Y - n->Y);
        EXPECT_NEAR(fromHead, c.pitch * std::round(fromHead / c.pitch), 0.001) << c.why << ": cut at " << n->Y;
    }
    EXPECT_GT(cuts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubdivisionOfABatteredPile,
    testing::Values(BatterCase{15, 0.5, 0.5, "layers of 0.5 m: every rounded length 0.4 mm long, 40 of them"},
                    BatterCase{-29, 0.5, 0.4, "the other sign, steeper, a pitch off the layers"},
                    BatterCase{10, 3.0, 0.5, "thick layers: the cuts carried across long members"}));

/// A chain whose members carry rigid zones of their own, as a deck's
/// members at the pile heads do.
struct ZoneCase {
    std::vector<double> ys;
    std::vector<std::pair<double, double>> rigid;
    double pitch;
    const char* why;
    int tipCode = 2;  // 0: a deck chain
};
std::ostream& operator<<(std::ostream& os, const ZoneCase& c) { return os << c.why; }
class SubdivisionOfZones : public testing::TestWithParam<ZoneCase> {};

// Every piece lies inside its file member, running the same way, with more
// than a millimetre and a half of flexible length past its rigid zones (a piece of rigid
// zone only leaves its node without stiffness), the pieces of a member add up
// to its length, and a load per metre loads the chain with its length (the
// weight the report prints).
TEST_P(SubdivisionOfZones, PiecesStayInsideTheirMember)
{
    const ZoneCase& c = GetParam();
    Chain chain;
    chain.ys = c.ys;
    chain.soil.assign(c.ys.size() - 1, 0);
    chain.rigid = c.rigid;
    chain.tipCode = c.tipCode;
    chain.loadI2 = chain.loadJ2 = chain.load2 = 10.0;
    ReadModel model(test::ChainModel(chain, c.pitch, {test::kAir}));
    PrepareKui(*model);
    SubdivideKui(*model);
    std::vector<double> sum(c.ys.size() - 1, 0.0);
    double load = 0.0;
    for (const CFrameMember* m : model->PileList[0]->Buzai) {
        const size_t k = static_cast<size_t>(m->LineNo - model->FileBuzaiList.front()->LineNo) / 2;
        ASSERT_LT(k, sum.size());
        const double lo = c.ys[k], hi = c.ys[k + 1];
        EXPECT_GE(m->NodeI->Y, lo - 1e-9) << c.why << ": member " << k;
        EXPECT_LE(m->NodeJ->Y, hi + 1e-9) << c.why << ": member " << k;
        EXPECT_GT(m->NodeJ->Y, m->NodeI->Y) << c.why << ": member " << k << " runs back";
        EXPECT_GT(m->ClearLength, 0.0015) << c.why << ": member " << k << " at " << m->NodeI->Y;
        sum[k] += m->RawLength;
        load += (m->LoadI2 + m->LoadJ2) / 2 * m->RawLength;
    }
    for (size_t k = 0; k < sum.size(); ++k) EXPECT_NEAR(sum[k], c.ys[k + 1] - c.ys[k], 1e-9) << c.why << ": " << k;
    EXPECT_NEAR(load, 10.0 * (c.ys.back() - c.ys.front()), 1e-6) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubdivisionOfZones,
    testing::Values(
        ZoneCase{{0, 1.718, 1.818}, {{0, 0.6}, {0, 0}}, 0.5, "a short member after a rigid end zone"},
        ZoneCase{{0, 1.718, 1.818, 2.318}, {{0, 0.6}, {0, 0}, {0, 0}}, 0.5, "and a member after it"},
        ZoneCase{{0, 2.0, 2.05, 4.0}, {{0, 0.9}, {0, 0}, {0.4, 0}}, 0.5, "a rigid zone longer than the pitch"},
        ZoneCase{{0, 3.0, 3.6, 6.0}, {{0, 0.4}, {0.2, 0.2}, {0.4, 0}}, 0.5, "rigid zones at both sides of a head"},
        ZoneCase{{0, 0.3, 0.5, 0.6, 1.275}, {{0, 0}, {0, 0}, {0.09, 0}, {0.5, 0}}, 0.5, "short members, zones at i"},
        ZoneCase{{0, 4.8, 5.0, 5.182, 6.9, 7.0, 7.25, 7.5},
                 {{0, 0}, {0, 0}, {0, 0}, {0, 0.6}, {0, 0}, {0, 0}, {0, 0}},
                 0.5,
                 "a girder end as the PC deck makes it"},
        ZoneCase{{0, 0.7, 2.2, 3.3},
                 {{0.3, 0}, {0, 0}, {0, 0.3}},
                 0.2,
                 "a deck span whose first cut falls 1e-17 m past the rigid zone (remainder 0.1 - 0.3 + 0.2)",
                 0},
        ZoneCase{{0, 0.6, 2.5, 4.4, 5.0},
                 {{0, 0}, {0.3, 0}, {0, 0.3}, {0, 0}},
                 0.1,
                 "a cut carried past a rigid end zone onto the next member's node i (p - d = -0.3)",
                 0},
        ZoneCase{{0, 3.0}, {{1.5, 0}}, 0.1, "a rigid zone longer than ten pitches", 0},
        ZoneCase{
            {0, 2.5, 7.001}, {{0, 0}, {0, 0}}, 0.5, "a deck a millimetre over whole pitches (a slab's rounding)", 0},
        ZoneCase{{0, 3.0}, {{1.5, 0}}, 0.1, "and on a pile"}));

TEST(Subdivision, LoadsKeepTheirLinearDistribution)
{
    Chain chain;
    chain.ys = {-10.5, 0};
    chain.soil = {0};
    chain.loadI2 = 0.0;
    chain.loadJ2 = 21.0;  // 2 per m
    ReadModel model(test::ChainModel(chain, 1.0, {test::kSand}));
    PrepareKui(*model);
    SubdivideKui(*model);
    for (const CFrameMember* m : model->BuzaiList) {
        const double a = -10.5 - m->NodeI->Y, b = -10.5 - m->NodeJ->Y;  // distances from the tip
        EXPECT_NEAR(m->LoadI2, 2.0 * std::fabs(a), 1e-9);
        EXPECT_NEAR(m->LoadJ2, 2.0 * std::fabs(b), 1e-9);
    }
}

TEST(Subdivision, WithoutPitchTheFileMembersAreAnalysed)
{
    ReadModel model(test::ReadText(Fixture("portal.cal")));
    UseFileMembers(*model);
    ASSERT_EQ(model->BuzaiList.size(), model->FileBuzaiList.size());
    for (size_t k = 0; k < model->BuzaiList.size(); ++k) EXPECT_EQ(model->BuzaiList[k], model->FileBuzaiList[k].get());
    EXPECT_EQ(model->PileList[2]->Buzai.size(), 1u);
    CountHinges(*model);
    EXPECT_EQ(model->PileList[2]->HingeCount, 1);
}

// A pile cut into more pieces than the singular test can tell from a
// mechanism is refused before the run, naming the pile and why; the result
// files of an earlier run stay.
TEST(Subdivision, APileCutTooFineIsRefusedBeforeTheRun)
{
    std::string text = test::ReadText(Fixture("portal.cal"));
    text.replace(text.find("\n0,0.000000,0,"), 14, "\n0,0.001000,0,");  // 10 m members: 10,000 pieces each
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), text);
    testsupport::WriteBytes(dir / "KEKKA0.DAT", "earlier run\r\n");
    try {
        CFrameAnalysis job(dir.path());
        AnalyseFrame(job);
        ADD_FAILURE() << "ran";
    } catch (const FatalInputError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("WIN_GZT2.CAL"), std::string::npos) << what;
        EXPECT_NE(what.find("行目の杭: 分割長 0.001 m で "), std::string::npos) << what;
        EXPECT_NE(what.find("上限 2000 を超えます"), std::string::npos) << what;
        EXPECT_NE(what.find("連立方程式の軸が計算の精度を下回る"), std::string::npos) << what;
    }
    EXPECT_EQ(testsupport::ReadBytes(dir / "KEKKA0.DAT"), "earlier run\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "CAL_FLG"));
}

// A deck whose rigid zone at a pile head ends where the pitches from the
// chain's start put a cut (remainder 0.1 m, zone 0.3 m, pitch 0.2 m) runs:
// no piece of rigid zone only leaves the head without vertical stiffness.
TEST(Subdivision, ADeckZoneEndingOnACutRuns)
{
    std::string text = test::ReadText(Fixture("portal.cal"));
    text.replace(text.find("\n0,0.000000,0,"), 14, "\n0,0.200000,0,");
    for (size_t at = text.find("\n10.000000,"); at != std::string::npos; at = text.find("\n10.000000,", at))
        text.replace(at, 11, "\n10.100000,");  // the right pile, and the deck 10.1 m long
    text.replace(text.find("\n2,5,1,1,0.500,"), 15, "\n2,5,1,1,0.300,");
    testsupport::TempDir dir;
    test::WriteFrameFile(dir.path(), text);
    CFrameAnalysis job(dir.path());
    EXPECT_NO_THROW(AnalyseFrame(job));
    EXPECT_EQ(testsupport::ReadBytes(dir / "CAL_FLG"), "0\r\n");
}

TEST(PrepareKui, GroundLengthFromTheTipToTheTopOfTheSoil)
{
    ReadModel model(test::ReadText(Fixture("portal.cal")));
    PrepareKui(*model);
    EXPECT_DOUBLE_EQ(model->PileList[0]->GroundLength, 10.0);
    EXPECT_DOUBLE_EQ(model->PileList[2]->GroundLength, -999.0) << "deck chain";
}

}  // namespace subdivide_test
}  // namespace tornquil
