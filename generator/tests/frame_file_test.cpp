#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "frame_checker.h"
#include "generator/output_file.h"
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
    m.BuildSectionTable();
    m.DeckWeight = 123.4564;
    m.CalDirection == 0 ? m.WriteFrameFile() : m.WriteFrameFileParallel();
    m.CommitOutputs();
    const std::string bytes = testsupport::ReadBytes(f.dir / kFrameFile);
    for (const std::string& problem : CheckFrameFile(bytes)) ADD_FAILURE() << problem;
    const std::vector<std::string> lines = Lines(bytes);

    EXPECT_EQ(lines[0], FormatLine("1110,%d", m.PierType));
    const std::vector<std::string> settings = Fields(lines[1]);
    ASSERT_EQ(settings.size(), 15u);
    EXPECT_EQ(settings[4], std::to_string(m.CalDirection));
    EXPECT_EQ(settings[5], std::to_string(m.MaxSteps));
    EXPECT_EQ(settings[8], FormatLine("%f", m.KhParam[2]));
    const std::vector<std::string> checks = Fields(lines[2]);
    ASSERT_EQ(checks.size(), 8u);
    EXPECT_EQ(checks[6], FormatLine("%.3f", m.KhParam[3]));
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
        EXPECT_EQ(v[0], FormatLine("%.6f", m.CalDirection == 0 ? n.X : n.Y)) << "node " << i;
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
                             m.DrivingMethod,
                             m.NakaboriMethod,
                             m.NakaboriCode,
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
