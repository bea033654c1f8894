#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/field_domains.h"
#include "frame_checker.h"
#include "generator/frame_file.h"
#include "generator/generate.h"
#include "generator/output_file.h"
#include "generator/section_table.h"
#include "model_fixture.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace frame_file_test {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

/// Index of the header line "code,..." of a block.
std::size_t Header(const std::vector<std::string>& lines, const std::string& code)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(code + ",", 0) == 0 && Fields(lines[i]).size() == 2) return i;
    ADD_FAILURE() << "no block " << code;
    return 0;
}

struct RunCase {
    const char* fixture;
    const char* golden;  // hand-checked frame-model file, or nullptr
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.fixture; }

class FrameFileRunTest : public testing::TestWithParam<RunCase> {};

// A whole run writes a frame-model file that passes the checker (and matches
// its golden file where one was checked by hand), and a second run writes the
// same bytes.
TEST_P(FrameFileRunTest, SoundAndRepeatable)
{
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    fs::copy_file(Fixture(GetParam().fixture), folder / kCalFile, fs::copy_options::overwrite_existing);
    ProcessResult run = RunProgram(folder, "Mirelka.exe");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string first = testsupport::ReadBytes(folder / kFrameFile);
    FrameFileSummary summary;
    const std::vector<std::string> problems = CheckFrameFile(first, &summary);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_GT(summary.members, 0);
    if (GetParam().golden) testsupport::ExpectSameAsGolden(folder / kFrameFile, Golden(GetParam().golden));

    run = RunProgram(folder, "Mirelka.exe");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(testsupport::ReadBytes(folder / kFrameFile), first);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FrameFileRunTest,
                         testing::Values(RunCase{"rc0.cal", "WIN_GZT2_rc0.CAL"}, RunCase{"rc1.cal", "WIN_GZT2_rc1.CAL"},
                                         RunCase{"rc0_special.cal", nullptr}, RunCase{"rc0_batter.cal", nullptr},
                                         RunCase{"pc0.cal", "WIN_GZT2_pc0.CAL"},
                                         RunCase{"pc1.cal", "WIN_GZT2_pc1.CAL"}),
                         [](const testing::TestParamInfo<RunCase>& row) {
                             std::string name = row.param.fixture;
                             return name.substr(0, name.find('.'));
                         });

// A pile's M-phi model and catalogue flag reach the section rows as the
// project holds them, also codes the names leave out (the main program writes
// any 16-bit value a project holds).
TEST(FrameFileCodes, AProjectsCodesReachTheSectionRowsAsTheyCame)
{
    std::string bytes = testsupport::ReadBytes(Fixture("rc0.cal"));
    // Every pile of the plan.
    const auto replaceAll = [&](const std::string& fromUtf8, const std::string& toUtf8) {
        const std::string from = Utf8ToCp932(fromUtf8), to = Utf8ToCp932(toUtf8);
        ASSERT_NE(bytes.find(from), std::string::npos) << fromUtf8;
        for (std::size_t at; (at = bytes.find(from)) != std::string::npos;) bytes.replace(at, from.size(), to);
    };
    replaceAll("     35.000          0     $杭全長", "     35.000          7     $杭全長");
    replaceAll("有効縁端距離\r\n          0\r\n", "有効縁端距離\r\n         -1\r\n");
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    testsupport::WriteBytes(folder / kCalFile, bytes);
    const ProcessResult run = RunProgram(folder, "Mirelka.exe");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const std::vector<std::string> lines = Lines(testsupport::ReadBytes(folder / kFrameFile));
    const std::size_t zai = Header(lines, "1000");
    const std::vector<std::string> first = Fields(lines[zai + 1]);
    ASSERT_EQ(first.size(), 19u);
    EXPECT_EQ(first[0], "-1") << "section kind: the catalogue flag";
    EXPECT_EQ(first[10], "7") << "M-phi model";
}

// The file written from a model is compared line for line with the model's lists.
class FrameFileContentTest : public testing::TestWithParam<const char*> {};

TEST_P(FrameFileContentTest, LinesFollowTheModel)
{
    DividedFixture f(GetParam());
    CPierModel& m = f.model;
    BuildSectionTable(m);
    m.DeckWeight = 123.4564;
    m.Cal.CalDirection == StudyDirection::Perp ? WriteFrameFile(m) : WriteFrameFileParallel(m);
    m.CommitOutputs();
    const std::string bytes = testsupport::ReadBytes(f.dir / kFrameFile);
    for (const std::string& problem : CheckFrameFile(bytes)) ADD_FAILURE() << problem;
    const std::vector<std::string> lines = Lines(bytes);

    EXPECT_EQ(lines[0], FormatLine("1110,%d", Code(m.Cal.PierType)));
    const std::vector<std::string> settings = Fields(lines[1]);
    ASSERT_EQ(settings.size(), 15u);
    EXPECT_EQ(settings[4], std::to_string(Code(m.Cal.CalDirection)));
    EXPECT_EQ(settings[5], std::to_string(m.MaxSteps));
    EXPECT_EQ(settings[8], FormatLine("%f", m.Cal.KhParam[2]));
    const std::vector<std::string> checks = Fields(lines[2]);
    ASSERT_EQ(checks.size(), 8u);
    EXPECT_EQ(checks[6], FormatLine("%.3f", m.Cal.KhParam[3]));
    EXPECT_EQ(checks[7], "123.456");

    // Area and second moment in m2 and m4.
    const std::size_t zai = Header(lines, "1000");
    const double pi = std::acos(-1.0);
    for (std::size_t i = 0; i < m.Sections.size(); ++i) {
        const CSectionData& s = *m.Sections[i];
        const std::vector<std::string> v = Fields(lines[zai + 1 + i]);
        ASSERT_EQ(v.size(), 19u);
        EXPECT_EQ(v[18], std::to_string(i));
        if (s.Kind != SectionKind::PipeFromDt) continue;
        const double outer = s.Dim1 - 2.0 * s.CorrosionT;
        const double inner = s.Dim1 - 2.0 * s.Dim2;
        EXPECT_NEAR(std::stod(v[3]), pi / 4.0 * (outer * outer - inner * inner), 1.0e-5);
        EXPECT_NEAR(std::stod(v[4]), pi / 64.0 * (std::pow(outer, 4) - std::pow(inner, 4)), 1.0e-6);
    }

    // Horizontal coordinate across the face line (X) in direction 0, along it (Y) in direction 1.
    const std::size_t stten = Header(lines, "1011");
    for (std::size_t i = 0; i < m.Nodes.size(); ++i) {
        const CFrameNode& n = *m.Nodes[i];
        const std::vector<std::string> v = Fields(lines[stten + 1 + i]);
        ASSERT_EQ(v.size(), 8u);
        EXPECT_EQ(v[0], FormatLine("%.6f", m.Cal.CalDirection == StudyDirection::Perp ? n.X : n.Y)) << "node " << i;
        EXPECT_EQ(v[1], FormatLine("%.6f", n.Z)) << "node " << i;
    }

    // Piles of the frame in order, each with its member rows.
    const std::size_t pile = Header(lines, "1101");
    const std::vector<CKui*> piles = m.FramePiles();
    EXPECT_EQ(lines[pile], FormatLine("1101,%d", static_cast<int>(piles.size())));
    for (std::size_t p = 0; p < piles.size(); ++p) {
        const CKui& kui = *piles[p];
        EXPECT_EQ(lines[pile + 1 + 2 * p],
                  FormatLine("%d,%d,%d,%.3f,%.3f,%.3f,%d,%d,1",
                             m.Cal.DrivingMethod,
                             m.Cal.NakaboriMethod,
                             m.Cal.NakaboriCode,
                             kui.DriveValue[0],
                             kui.DriveValue[1],
                             kui.DriveValue[2],
                             Code(kui.TipCode),
                             kui.MemberCount));
        const std::vector<std::string> list = Fields(lines[pile + 2 + 2 * p]);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kui.MemberCount));
        for (int k = 0; k < kui.MemberCount; ++k) EXPECT_EQ(list[k], std::to_string(kui.KuiMembers[k]->MemberIndex));
    }
    EXPECT_EQ(lines.back(), "9999,0");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FrameFileContentTest, testing::Values("rc0.cal", "rc1.cal"));

// A battered pair on one column line of every row (+10 and -10 degrees, 35
// m, one head each pair): the frame sees a batter across the face line in
// its plane when it runs across the face line, from the side when it runs
// along it; a batter along the face line the other way round. In the plane
// the members carry the batter and the tips lean down the axis; from the
// side the members carry none, every node of the pile stands on its head's
// line at the pile's projected height, and block 1102 names each battered
// pile with its batter, as the report summary marks it.
struct FrameBatterCase {
    int tiltDir, calDirection;
    bool inPlane;
    const char* why;
};
void PrintTo(const FrameBatterCase& c, std::ostream* os) { *os << c.why; }
class FrameFileBatterTest : public testing::TestWithParam<FrameBatterCase> {};

TEST_P(FrameFileBatterTest, BatterFieldsAndNodesOfThePlane)
{
    const FrameBatterCase& c = GetParam();
    constexpr double kLength_m = 35.0, kBatter = 10.0, kMm = 0.0011;  // rounded ends: half a millimetre each
    std::string bytes = testsupport::ReadBytes(Fixture("rc0_batter.cal"));
    const auto replace = [&](const std::string& fromUtf8, const std::string& toUtf8) {
        const std::string from = Utf8ToCp932(fromUtf8);
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << fromUtf8;
        bytes.replace(at, from.size(), Utf8ToCp932(toUtf8));
    };
    replace("          0     $計算方向", FormatLine("%11d     $計算方向", c.calDirection));
    replace("          0     $傾斜方向", FormatLine("%11d     $傾斜方向", c.tiltDir));
    if (c.calDirection == 1) {
        replace("$他外力\r\n          1\r\n", "$他外力\r\n          7\r\n");  // its seismic case
        // Along the face line the frame is one pile column: the battered one
        // of the pair, which stands together across it only.
        replace("          1          3     $法線平行方向の検討位置\r\n" + field_domains::FrameCaption(true, {2, 3}),
                "          0          3     $法線平行方向の検討位置\r\n" + field_domains::FrameCaption(true, {2}));
    }
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / kCalFile, bytes);
    CPierModel model;
    model.Folder = dir.path();
    Generate(model);

    const std::string frame = testsupport::ReadBytes(dir / kFrameFile);
    for (const std::string& problem : CheckFrameFile(frame)) ADD_FAILURE() << problem;
    const std::vector<std::string> lines = Lines(frame);
    struct Node {
        double x, z;
    };
    std::vector<Node> nodes;
    const std::size_t stten = Header(lines, "1011");
    for (int k = 1; k <= std::stoi(Fields(lines[stten])[1]); ++k)
        nodes.push_back({std::stod(Fields(lines[stten + k])[0]), std::stod(Fields(lines[stten + k])[1])});
    struct Member {
        int i, j;
        double batter;
    };
    std::vector<Member> members;
    const std::size_t buzai = Header(lines, "1111");
    const int memberCount = std::stoi(Fields(lines[buzai])[1]);
    for (int k = 0; k < memberCount; ++k) {
        const std::vector<std::string> v = Fields(lines[buzai + 1 + 2 * k]);
        members.push_back({std::stoi(v[0]), std::stoi(v[1]), std::stod(v[7])});
    }
    std::map<int, double> sideBatter;  // pile record -> batter, from block 1102
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("1102,", 0) != 0 || Fields(lines[i]).size() != 2) continue;
        for (int r = 1; r <= std::stoi(Fields(lines[i])[1]); ++r)
            sideBatter[std::stoi(Fields(lines[i + r])[0])] = std::stod(Fields(lines[i + r])[1]);
    }
    EXPECT_EQ(sideBatter.empty(), c.inPlane) << c.why;

    const std::size_t pileBlock = Header(lines, "1101");
    std::map<int, std::vector<double>> tipsByHead;  // head node -> the tips' offsets of the piles under it
    int battered = 0;
    for (int r = 0; r < std::stoi(Fields(lines[pileBlock])[1]); ++r) {
        if (std::stoi(Fields(lines[pileBlock + 1 + 2 * r])[6]) <= 0) continue;  // a deck chain
        std::vector<int> chain;
        for (const std::string& k : Fields(lines[pileBlock + 2 + 2 * r])) chain.push_back(std::stoi(k));
        const Node tip = nodes[members[chain.front()].i];
        const int headIndex = members[chain.back()].j;
        const Node head = nodes[headIndex];
        const double drop = head.z - tip.z, lean = tip.x - head.x;
        const double batter = members[chain.front()].batter;
        for (int k : chain) EXPECT_EQ(members[k].batter, batter) << c.why << ": one batter along pile record " << r;
        if (c.inPlane) {
            EXPECT_NEAR(lean, drop * std::tan(batter * std::acos(-1.0) / 180.0), kMm) << c.why << ", record " << r;
            if (batter != 0) {
                ++battered;
                EXPECT_NEAR(drop, kLength_m * std::cos(kBatter * std::acos(-1.0) / 180.0), kMm) << c.why;
            }
        } else {
            EXPECT_EQ(batter, 0.0) << c.why << ": no batter in the frame's plane, record " << r;
            EXPECT_NEAR(lean, 0.0, 1e-9) << c.why << ": the tip under the head, record " << r;
            for (int k : chain) EXPECT_NEAR(nodes[members[k].j].x, head.x, 1e-9) << c.why << ", record " << r;
            const auto side = sideBatter.find(r);
            const double angle = side == sideBatter.end() ? 0.0 : side->second;
            if (angle != 0) {
                ++battered;
                EXPECT_EQ(std::fabs(angle), kBatter) << c.why;
            }
            EXPECT_NEAR(drop, kLength_m * std::cos(angle * std::acos(-1.0) / 180.0), kMm)
                << c.why << ": the projected height of record " << r;
        }
        tipsByHead[headIndex].push_back(lean);
    }
    EXPECT_GT(battered, 0) << c.why << ": the frame holds battered piles";
    int pairs = 0;
    for (const auto& [head, tips] : tipsByHead) {
        if (tips.size() != 2) continue;
        ++pairs;
        if (c.inPlane)
            EXPECT_NEAR(tips[0], -tips[1], kMm) << c.why << ": a pair leans both ways from node " << head;
        else
            EXPECT_EQ(tips[0], tips[1]) << c.why << ": a pair seen from the side stands on one line, node " << head;
    }
    if (c.calDirection == 0) {
        EXPECT_GT(pairs, 0) << c.why << ": the pair stands in the frame across the face line";
    }

    // The report summary marks the piles seen from the side: the tenth value
    // of their line of dimensions.
    int marked = 0;
    for (const std::string& line : Lines(testsupport::ReadBytes(dir / kShgnFile))) {
        const std::vector<std::string> v = Fields(line);
        if (v.size() == 10 && v[9] == "1") ++marked;
    }
    EXPECT_EQ(marked, static_cast<int>(sideBatter.size())) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Planes, FrameFileBatterTest,
    testing::Values(FrameBatterCase{0, 0, true, "batter across the face line, frame across: in the plane"},
                    FrameBatterCase{0, 1, false, "batter across the face line, frame along: from the side"},
                    FrameBatterCase{1, 1, true, "batter along the face line, frame along: in the plane"},
                    FrameBatterCase{1, 0, false, "batter along the face line, frame across: from the side"}),
    [](const testing::TestParamInfo<FrameBatterCase>& row) {
        return "Tilt" + std::to_string(row.param.tiltDir) + "Frame" + std::to_string(row.param.calDirection);
    });

TEST(FrameFileTest, UnwritableFileIsAFailure)
{
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    fs::copy_file(Fixture("rc0.cal"), folder / kCalFile, fs::copy_options::overwrite_existing);
    fs::create_directory(folder / kFrameFile);
    const ProcessResult run = RunProgram(folder, "Mirelka.exe");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("WIN_GZT2.CAL"), std::string::npos) << run.stderrText;
}

}  // namespace frame_file_test
