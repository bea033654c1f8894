// Deck loads at and next to every place where the generator makes a node by
// arithmetic (member ends, rigid-zone faces, pile heads, zone ends, deck
// ends): every such pier gives a frame model without a member of zero length,
// and the engine runs it. The loads are set in the generator's own model
// after it read the calculation file, so that offsets below the file's
// millimetre reach the deck builders unrounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "engine/tests/frame_members.h"
#include "engine/tests/sample_folder.h"
#include "generator/chk_data.h"
#include "generator/deck.h"
#include "generator/divide_kui.h"
#include "generator/frame_file.h"
#include "generator/generate.h"
#include "generator/kui_heads.h"
#include "generator/pier_model.h"
#include "generator/prepare_loads.h"
#include "generator/read_cal_file.h"
#include "generator/section_table.h"
#include "generator/shgn.h"
#include "main/model/tests/sample_projects.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace load_positions_test {

namespace fs = std::filesystem;

struct PierCase {
    const char* name;
    Project (*build)();
};

void PrintTo(const PierCase& c, std::ostream* os) { *os << c.name; }

/// The RC sample studied along the face line (pile column 2's frame).
Project RcParallel()
{
    Project p = SampleRcProject();
    p.CalDirection = StudyDirection::Para;
    return p;
}

/// The RC sample with eight pile columns 2.5 m apart and short end zones.
Project RcEightColumns()
{
    Project p = SampleRcProject();
    p.KuiSpanPerp = {0.0, 1.0, 3.5, 6.0, 8.5, 11.0, 13.5, 16.0, 18.5, 20.0};
    p.KuiCountPerp() = 8;
    Resize_KuiTable(p.KuiTable, p.KuiCountPara(), 8);
    for (int i = 1; i <= p.KuiCountPara(); ++i)
        for (int j = 1; j <= 8; ++j) p.KuiTable[i][j] = p.KuiTable[1][1];
    for (int j = 1; j <= 8; ++j) p.KuiTable[0][j].KuiFsk = p.KuiTable[0][1].KuiFsk;
    p.ExamPosPara.assign(1, {});
    for (int j = 1; j <= 8; ++j) p.ExamPosPara.push_back({static_cast<int16_t>(j), 0});
    p.ExamPosCount[1] = 8;
    JobukoBlock& J = p.Jobuko;
    J.BlockModel.Count[0] = 7;
    for (int k = 1; k <= 7; ++k) {
        J.BlockModel.RigidLen[0][k] = {0.40, 0.40};
        J.BlockModel.MemberLen[0][k] = {0.70, 0.70, 0.0};
        J.BlockModel.MemberAttr[0][k] = {1, 0, 1};
        J.BlockModel.RigidLen[1][k] = J.BlockModel.RigidLen[1][1];
    }
    return p;
}

/// The PC sample in its own (parallel) direction and across the cap beams.
Project PcAcross()
{
    Project p = SamplePcProject();
    p.CalDirection = StudyDirection::Perp;
    return p;
}

int ExaminedCase(const Project& p)
{
    return p.CalDirection == StudyDirection::Perp ? p.GaibuCaseNo : p.GaibuCaseNo + 6;
}

double DeckLengthOf(const Project& p) { return p.CalDirection == StudyDirection::Perp ? p.DeckWidth : p.DeckLength; }

/// Places along the frame where the generator put a node or a rigid face:
/// every node within the deck and the faces of every member's rigid zones.
std::vector<double> BreakPoints(const fs::path& frameFile, double deckLength)
{
    const frame_members::FileFrame frame = frame_members::ReadFrame(frameFile);
    std::vector<double> points{0.0, deckLength};
    for (const frame_members::FileNode& n : frame.nodes) points.push_back(n.along);
    for (const frame_members::FileMember& m : frame.members) {
        const frame_members::FileNode& a = frame.nodes.at(m.nodeI);
        const frame_members::FileNode& b = frame.nodes.at(m.nodeJ);
        if (m.length <= 0.0) continue;
        const double cosine = (b.along - a.along) / m.length;
        if (m.rigidI > 0.0) points.push_back(a.along + m.rigidI * cosine);
        if (m.rigidJ > 0.0) points.push_back(b.along - m.rigidJ * cosine);
    }
    std::vector<double> inside;
    for (double s : points)
        if (s >= 0.0 && s <= deckLength) inside.push_back(std::round(s * 1000.0) / 1000.0);
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
}

/// Writes `prj` into a copy of the program folder and runs the generator
/// there in this process, with the examined case's loads moved to `loads`
/// (exact positions, 100 kN each) after the file was read.
fs::path Generate(const fs::path& dir, Project prj, const std::vector<double>& loads)
{
    const int c = ExaminedCase(prj);
    prj.Gaibu.LoadCount[c] = static_cast<int16_t>(loads.size());
    for (std::size_t k = 0; k < loads.size(); ++k) {
        prj.Gaibu.Loads[c].X[k + 1] = std::round(loads[k] * 1000.0) / 1000.0;
        prj.Gaibu.Loads[c].V[k + 1] = 100.0;
        prj.Gaibu.Loads[c].H[k + 1] = 0.0;
        prj.Gaibu.Loads[c].CraneFlag[k + 1] = 0;
    }
    const fs::path folder = sample_folder::WriteSampleFrame(dir, prj);
    CPierModel m;
    m.Folder = folder;
    LoadModelFromCalFile(m);
    std::vector<CGaibuLoad>& read = m.Gaibu->Cases.at(static_cast<std::size_t>(c)).Loads;
    EXPECT_EQ(read.size(), loads.size());
    for (std::size_t g = 0; g < read.size() && g < loads.size(); ++g) read[g].X = loads[g];
    PrepareLoads(m);
    PlaceKuiHeads(m);
    DivideKui(m);
    SetSpanLengths(m);
    WriteChkData(m);
    BuildDeck(m);
    BuildSectionTable(m);
    if (m.Cal.CalDirection == StudyDirection::Perp)
        WriteFrameFile(m);
    else
        WriteFrameFileParallel(m);
    WriteShgn(m);
    return folder;
}

class LoadPositionsTest : public testing::TestWithParam<PierCase> {};

// Offsets from each break point: at it, rounding noise, and up to a tenth
// of a millimetre either side (nearer than the millimetre the screens type).
TEST_P(LoadPositionsTest, EveryLoadNearABreakPointRuns)
{
    Project base = GetParam().build();
    base.KhParam = {0.010, 0.050, 0.020, 0.250};  // three steps a direction: the model is what is tested
    const double deckLength = DeckLengthOf(base);
    std::vector<double> points;
    {
        testsupport::TempDir dir;
        Project prj = base;
        const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
        ASSERT_FALSE(HasFailure());
        points = BreakPoints(folder / kFrameFile, deckLength);
    }
    ASSERT_GE(points.size(), 6u);
    for (double offset : {0.0, 1e-9, -1e-9, 1e-6, -1e-6, 1e-4, -1e-4}) {
        // At most 20 loads a case: the break points in groups of 20.
        for (std::size_t first = 0; first < points.size(); first += 20) {
            std::vector<double> loads;
            for (std::size_t k = first; k < points.size() && k < first + 20; ++k)
                loads.push_back(std::clamp(points[k] + offset, 0.0, deckLength));
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", loads from " << loads.front() << " m");
            testsupport::TempDir dir;
            const fs::path folder = Generate(dir.path(), base, loads);
            ASSERT_FALSE(HasFailure());
            for (const frame_members::FileMember& member : frame_members::FrameMembers(folder / kFrameFile))
                ASSERT_GE(member.length, 0.0005) << "member from node " << member.nodeI << " to " << member.nodeJ;
            sample_folder::ExpectRan(sample_folder::RunEngine(folder), "Tornquil");
        }
    }
}

/// The vertical loads of every node of a frame-model file (kN).
double NodeLoadTotal(const fs::path& frameFile)
{
    double total = 0;
    int left = 0;
    bool nodes = false;
    for (const std::string& line : ReadTextLines(frameFile).ToStrings()) {
        if (left == 0) {
            int block = 0;
            if (std::sscanf(line.c_str(), "%d,%d", &block, &left) == 2 &&
                line.find(',', line.find(',') + 1) == std::string::npos)
                nodes = block == 1011;
            else
                left = 0;
            continue;
        }
        --left;
        double x, z, h, v;
        int support, sub;
        if (nodes && std::sscanf(line.c_str(), "%lf,%lf,%d,%d,%lf,%lf", &x, &z, &support, &sub, &h, &v) == 6)
            total += v;
    }
    return total;
}

// Several loads at one place (the deck's ends, a pile head) all reach the
// frame: the nodes carry what one load of their sum carries.
TEST_P(LoadPositionsTest, LoadsAtOnePlaceAllReachTheFrame)
{
    const Project base = GetParam().build();
    const double deckLength = DeckLengthOf(base);
    for (double at : {0.0, deckLength}) {
        SCOPED_TRACE(testing::Message() << "loads at " << at << " m");
        testsupport::TempDir one, three;
        const Project single = base;
        Project stacked = base;
        const fs::path a = Generate(one.path(), single, {at});
        const fs::path b = Generate(three.path(), stacked, {at, at, at});
        ASSERT_FALSE(HasFailure());
        EXPECT_NEAR(NodeLoadTotal(b / kFrameFile) - NodeLoadTotal(a / kFrameFile), 200.0, 0.0015)
            << "three loads of 100 kN against one";
    }
}

INSTANTIATE_TEST_SUITE_P(Piers, LoadPositionsTest,
                         testing::Values(PierCase{"rc_sample", SampleRcProject}, PierCase{"rc_parallel", RcParallel},
                                         PierCase{"rc_eight_columns", RcEightColumns},
                                         PierCase{"pc_sample", SamplePcProject}, PierCase{"pc_across", PcAcross}),
                         [](const testing::TestParamInfo<PierCase>& pier) { return std::string(pier.param.name); });

}  // namespace load_positions_test
