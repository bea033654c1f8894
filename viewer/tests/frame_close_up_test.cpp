// The frame-model figure of piers too large or too finely layered for one
// sheet, as the generator models them and the report writer draws them (no
// engine run: the figure needs none): the index of the close-ups lays its
// parts apart, every close-up stands under the figure's caption and holds
// enough of the frame to be read, and every number stands clear and is
// read on some sheet. The rules themselves are tried first on hand-made
// sheets.
//
// With QSB_SCREENSHOT_DIR set, every sheet is saved there as PNG.
#include "engine/tests/sample_folder.h"
#include "main/model/tests/kept_piers.h"
#include "main/model/tests/pier_family.h"
#include "report/frame_figure.h"
#include "report/read_datalist.h"
#include "report/read_shgn.h"
#include "report/report_data.h"
#include "report/tests/kept_frames.h"
#include "viewer/layout.h"
#include "viewer/render.h"
#include "viewer/tests/page_rules.h"

#include "platform/process.h"
#include "platform/textfile.h"
#include "platform/ui/tests/gui_test_support.h"
#include "sanitizer_share.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace palinor {
namespace frame_close_up_test {

using namespace page_rules;

namespace fs = std::filesystem;

/// A figure of dashed boxes, each given as left, top, right, bottom.
fs::path DashedBoxFigure(const testsupport::TempDir& dir, const std::vector<std::array<int, 4>>& boxes)
{
    std::string text = "zm_frm.pzk\r\n46  64\r\n";
    for (const auto& [l, t, r, b] : boxes) {
        const int path[][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
        for (const auto& e : path)
            text += "L " + std::to_string(e[0]) + " " + std::to_string(e[1]) + " " + std::to_string(e[2]) + " " +
                    std::to_string(e[3]) + " 1 1\r\n";
    }
    const fs::path file = dir / "ZM_FRM.PZK";
    testsupport::WriteBytes(file, text);
    return file;
}

struct IndexCase {
    std::vector<std::array<int, 4>> boxes;
    std::size_t faults;
    const char* why;
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.why; }

class IndexRuleTest : public testing::TestWithParam<IndexCase> {};

// The rule's own reading of an index: boxes stand apart by a gap a reader
// sees; boxes that share an edge or more do not.
TEST_P(IndexRuleTest, CountsBoxesNotApart)
{
    testsupport::TempDir dir;
    EXPECT_EQ(IndexBoxesNotApart(DashedBoxFigure(dir, GetParam().boxes)).size(), GetParam().faults) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(
    Table, IndexRuleTest,
    testing::Values(IndexCase{{{1000, 1000, 1988, 1988}, {2012, 1000, 3000, 1988}, {1000, 2012, 3000, 3000}},
                              0,
                              "a grid's neighbours each drawn inside its part, 24 units apart"},
                    IndexCase{{{1000, 1000, 2000, 2000}, {2000, 1000, 3000, 2000}, {1000, 2000, 3000, 3000}},
                              3,
                              "a grid's neighbours sharing their edges: each shared edge reads as one line"},
                    IndexCase{{{1000, 1000, 2000, 2000}, {2005, 1000, 3000, 2000}}, 1, "5 units apart read as one"},
                    IndexCase{{{1000, 1000, 2000, 2000}, {2000, 2000, 3000, 3000}}, 1, "corner on corner"},
                    IndexCase{{{1000, 1000, 2000, 3000}, {1000, 2000, 2000, 2500}}, 1, "a box inside another"},
                    IndexCase{{{1000, 1000, 2000, 2000}, {1900, 1900, 2500, 2500}}, 1, "corners over each other"},
                    IndexCase{{{1000, 1000, 2000, 2000}, {1000, 1000, 2000, 2000}}, 1, "one box twice"}));

/// A frame-model sheet of the given records ("K x y w h 0 2" followed by its
/// text, "L x1 y1 x2 y2 style width"), CR LF lines, as `name` in `dir`.
fs::path SheetFile(const testsupport::TempDir& dir, const std::string& name, const std::vector<std::string>& records)
{
    std::string text = "zm_frm.pzk\r\n46  64\r\n";
    for (const std::string& record : records) text += record + "\r\n";
    testsupport::WriteBytes(dir / name, Utf8ToCp932(text));
    return dir / name;
}

/// A number of size 70 at (x, y) as its two records.
std::vector<std::string> Number(int x, int y, const std::string& text, int size = 70)
{
    const std::string s = std::to_string(size);
    return {"K " + std::to_string(x) + " " + std::to_string(y) + " " + s + " " + s + "    0 2", text};
}

/// The records of `parts`, one after the other.
std::vector<std::string> Records(const std::vector<std::vector<std::string>>& parts)
{
    std::vector<std::string> records;
    for (const auto& part : parts) records.insert(records.end(), part.begin(), part.end());
    return records;
}

struct RunTogetherCase {
    std::vector<std::string> records;
    std::size_t faults;
    const char* why;
};
void PrintTo(const RunTogetherCase& c, std::ostream* os) { *os << c.why; }

class RunTogetherRuleTest : public testing::TestWithParam<RunTogetherCase> {};

// The rule's own reading: two numbers on one line closer than a quarter of
// the taller's height read as one ("166" beside "21" as "16621").
TEST_P(RunTogetherRuleTest, CountsNumbersThatReadAsOne)
{
    GuiApp();  // the ink of a text is measured in the page font
    testsupport::TempDir dir;
    const fs::path sheet = SheetFile(dir, "ZM_FRM1.PZK", GetParam().records);
    EXPECT_EQ(LabelsRunTogether(sheet).size(), GetParam().faults) << GetParam().why;
}
// A number of three digits at size 70 takes 105 units of the line.
INSTANTIATE_TEST_SUITE_P(
    Table, RunTogetherRuleTest,
    testing::Values(
        RunTogetherCase{
            Records({Number(1000, 2000, "166"), Number(1107, 2000, "21")}), 1, "2 past its cells: one number"},
        RunTogetherCase{Records({Number(1000, 2000, "166"), Number(1135, 2000, "21")}), 0, "30 past its cells"},
        RunTogetherCase{Records({Number(1000, 2000, "166"), Number(1107, 2030, "21", 50)}),
                        1,
                        "a smaller number lower on the same line, 2 past"},
        RunTogetherCase{Records({Number(1000, 2000, "166"), Number(1000, 2100, "21")}), 0, "one under the other"},
        RunTogetherCase{{"K 1000 2000 70 70 90 2", "166", "K 1000 1893 70 70 90 2", "21"},
                        1,
                        "two reading up the page, 2 apart in one column"},
        RunTogetherCase{{"K 1000 2000 70 70 90 2", "166", "K 1000 1860 70 70 90 2", "21"},
                        0,
                        "two reading up the page, 35 apart"}));

/// Where a number of Row stands: at x (0 leaves it out), of `size`.
struct At {
    const char* text;
    int x;
    int size = 70;
};

/// The numbers of a frame of three nodes and two members, 1 -(1)- 2 -(2)- 3,
/// in a row 500 units apart at size 70, but as `moved` says.
std::vector<std::string> Row(const std::vector<At>& moved = {})
{
    std::vector<std::string> records;
    const char* const texts[] = {"1", "(1)", "2", "(2)", "3"};
    for (int k = 0; k < 5; ++k) {
        At at{texts[k], 500 + 500 * k};
        for (const At& m : moved)
            if (std::string(m.text) == at.text) at = m;
        if (at.x == 0) continue;
        const std::vector<std::string> number = Number(at.x, 1000, at.text, at.size);
        records.insert(records.end(), number.begin(), number.end());
    }
    return records;
}

/// Sheets of the frame-model figure made by hand (the first the whole
/// figure, then its close-ups), and the faults a rule finds in them, each as
/// the words before its first colon.
struct SheetsCase {
    std::vector<std::vector<std::string>> sheets;
    std::vector<std::string> faults;
    const char* why;
};
void PrintTo(const SheetsCase& c, std::ostream* os) { *os << c.why; }

/// The sheets of `c` written into `dir` as "ZM_FRM.PZK", "ZM_FRM1.PZK", ...
std::vector<fs::path> WriteSheets(const testsupport::TempDir& dir, const SheetsCase& c)
{
    std::vector<fs::path> sheets;
    for (const auto& records : c.sheets) {
        const std::size_t k = sheets.size();
        sheets.push_back(SheetFile(dir, "ZM_FRM" + (k == 0 ? std::string() : std::to_string(k)) + ".PZK", records));
    }
    return sheets;
}

/// Each fault's words before its first colon.
std::vector<std::string> FaultHeads(const std::vector<std::string>& faults)
{
    std::vector<std::string> heads;
    for (const std::string& fault : faults) heads.push_back(fault.substr(0, fault.find(':')));
    return heads;
}

const std::vector<std::string> kBareLine{"L 500 1000 3000 1000 0 2"};

class NearEmptyRuleTest : public testing::TestWithParam<SheetsCase> {};

// The rule counts the nodes and members a close-up names; the whole figure
// before the close-ups may name none.
TEST_P(NearEmptyRuleTest, CountsTheNumbersOfEachCloseUp)
{
    GuiApp();  // the ink of a text is measured in the page font
    testsupport::TempDir dir;
    EXPECT_EQ(FaultHeads(NearEmptyCloseUps(WriteSheets(dir, GetParam()))), GetParam().faults) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(
    Table, NearEmptyRuleTest,
    testing::Values(SheetsCase{{kBareLine, Row()}, {}, "five numbers, nodes and members together, are enough"},
                    SheetsCase{{kBareLine, Row({{"3", 0}})}, {"ZM_FRM1.PZK"}, "four are near empty"},
                    SheetsCase{{kBareLine,
                                Records({Number(300, 460, "Close-up A (1/2) 12"),
                                         Number(500, 2000, "A"),
                                         Row({{"3", 0}, {"2", 0}}),
                                         Number(2500, 2000, "(3")})},
                               {"ZM_FRM1.PZK"},
                               "a title, a part's letter and a broken number are no node or member"},
                    SheetsCase{{kBareLine, kBareLine}, {"ZM_FRM1.PZK"}, "bare lines"}));

/// The frame list "datalist.csv" in `dir` of a frame of three nodes and two
/// members, 1 -(1)- 2 -(2)- 3.
fs::path ThreeNodeFrameList(const testsupport::TempDir& dir)
{
    testsupport::WriteBytes(dir / "datalist.csv",
                            "3,2\r\n0,0.000,0.000,0,0\r\n1,1.000,0.000,3,0\r\n2,2.000,0.000,3,0\r\n"
                            "0,1,200000000.000,0.03,0.003\r\n0.000000,1\r\n"
                            "1,2,200000000.000,0.03,0.003\r\n0.000000,1\r\n");
    return dir / "datalist.csv";
}

class LegibleRuleTest : public testing::TestWithParam<SheetsCase> {};

// A frame of three nodes and two members, 1 -(1)- 2 -(2)- 3: every number
// must be legible on one sheet at least.
TEST_P(LegibleRuleTest, NamesEachNumberReadOnNoSheet)
{
    GuiApp();  // the ink of a text is measured in the page font
    testsupport::TempDir dir;
    EXPECT_EQ(FaultHeads(UnreadFrameNumbers(ThreeNodeFrameList(dir), WriteSheets(dir, GetParam()))), GetParam().faults)
        << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(
    Table, LegibleRuleTest,
    testing::Values(
        SheetsCase{{Row()}, {}, "every number clear on one sheet"},
        SheetsCase{{Row({{"3", 2090}}), Records({Number(500, 1000, "(2)"), Number(1500, 1000, "3")})},
                   {},
                   "two numbers touching on the whole figure, clear on a close-up"},
        SheetsCase{{Row({{"3", 2090}})}, {"member (2)", "node 3"}, "two numbers touching on the only sheet"},
        SheetsCase{{Row({{"2", 1500, 40}})}, {"node 2"}, "a number too small to read at a glance"},
        SheetsCase{{Records({Row(), {"L 2400 980 2700 980 0 2"}})}, {"node 3"}, "a number struck by a line"},
        SheetsCase{
            {Records({Row(), Number(3000, 2000, "1")})}, {"node 1"}, "a number twice on a sheet names neither place"},
        SheetsCase{{Row({{"(2)", 0}})}, {"member (2)"}, "a member named on no sheet"}));

const std::vector<std::string> kMember{"L 500 1000 3000 1000 0 2"};

class LetterRuleTest : public testing::TestWithParam<SheetsCase> {};

// A part's letter on the whole figure keeps off the members and the node
// marks; the thin outlines and leaders it stands among are no member.
TEST_P(LetterRuleTest, FindsLettersAmongTheFrame)
{
    GuiApp();  // the ink of a text is measured in the page font
    testsupport::TempDir dir;
    EXPECT_EQ(FaultHeads(IndexLettersAmongTheFrame(WriteSheets(dir, GetParam())[0])), GetParam().faults)
        << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(
    Table, LetterRuleTest,
    testing::Values(
        SheetsCase{{Records({kMember, Number(800, 900, "A", 50)})}, {}, "a letter 100 units above the member"},
        SheetsCase{{Records({kMember, Number(800, 995, "B", 50)})}, {"ZM_FRM.PZK"}, "a letter standing on the member"},
        SheetsCase{{Records({kMember, {"A 1500 1200 15 2"}, Number(1510, 1210, "C", 50)})},
                   {"ZM_FRM.PZK"},
                   "a letter over a node's mark"},
        SheetsCase{{Records({kMember, {"L 790 800 790 1200 1 1"}, Number(795, 900, "AB", 50)})},
                   {},
                   "a letter beside its own dashed outline"},
        SheetsCase{{Records({kMember, Number(800, 995, "12", 50)})}, {}, "a node's number is no letter"}));

class PrintedOverRuleTest : public testing::TestWithParam<SheetsCase> {};

// A frame of three nodes and two members, 1 -(1)- 2 -(2)- 3: a node the
// whole figure prints over another must be named legibly on a close-up.
TEST_P(PrintedOverRuleTest, FindsNodesPrintedOverNamedOnNoCloseUp)
{
    GuiApp();  // the ink of a text is measured in the page font
    testsupport::TempDir dir;
    EXPECT_EQ(FaultHeads(NodesPrintedOverOnTheWholeOnly(ThreeNodeFrameList(dir), WriteSheets(dir, GetParam()))),
              GetParam().faults)
        << GetParam().why;
}
const std::vector<std::string> kApart{"L 500 1000 1000 1000 0 2", "L 1000 1000 1500 1000 0 2"};
const std::vector<std::string> kOver{"L 500 1000 1000 1000 0 2", "L 1000 1000 1010 1000 0 2"};
INSTANTIATE_TEST_SUITE_P(
    Table, PrintedOverRuleTest,
    testing::Values(
        SheetsCase{{kApart, kBareLine}, {}, "every node's mark apart"},
        SheetsCase{
            {kOver, kBareLine}, {"node 2", "node 3"}, "nodes 2 and 3 printed over each other, named on no close-up"},
        SheetsCase{{kOver}, {}, "a figure without close-ups names them where it can"},
        SheetsCase{{kOver, Records({Number(500, 1000, "2"), Number(1500, 1000, "3")})}, {}, "a close-up names both"},
        SheetsCase{{kOver, Number(1500, 1000, "3")}, {"node 2"}, "a close-up names one"},
        SheetsCase{{Records({kApart, {"L 1000 1000 990 1035 0 2", "L 1000 1000 1010 1035 0 2"}}), kBareLine},
                   {},
                   "a support's strokes after the members are no member"}));

struct CaptionCase {
    const char* caption;  // the chapter's line before the sheet, if any
    std::size_t faults;
    const char* why;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.why; }

class CaptionRuleTest : public testing::TestWithParam<CaptionCase> {};

// A chapter of one frame-model sheet, laid out by the viewer: the sheet
// needs the figure's caption centred above it.
TEST_P(CaptionRuleTest, FindsASheetWithoutItsCentredCaption)
{
    GuiApp();
    testsupport::TempDir dir;
    SheetFile(dir,
              "ZM_FRM.PZK",
              {"L  100  300 4000  300 0 3",
               "L  100  500 4000  500 0 3",
               "L 4000  300 4000 6200 0 3",
               "L 4000 6200  100 6200 0 3",
               "L  100 6200  100  300 0 3",
               "L 1000 1000 1000 5000 0 2",
               "K  300  460  120  120    0 2",
               "《 解 析 モ デ ル 図 》"});
    std::string chapter = "各種諸元\r\n  26  12  15   9  30   0        job\r\n$M0 各種諸元\r\n";
    if (*GetParam().caption != '\0') chapter += std::string(GetParam().caption) + "\r\n";
    chapter += "$1                  ZM_FRM.PZK\r\n";
    testsupport::WriteBytes(dir / "QSB_03SHGN.PDT", Utf8ToCp932(chapter));
    LaidOutReport report;
    Warnings warnings;
    for (const fs::path& file : ChapterFiles(dir.path()))
        if (auto read = ReadChapter(file, warnings)) report.chapters.push_back(std::move(*read));
    report.pages = LoadReport(dir.path(), warnings);
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(FrameSheetsWithoutCaption(report).size(), GetParam().faults) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(Table, CaptionRuleTest,
                         testing::Values(CaptionCase{"$N1 解析モデル図", 0, "the figure's caption, centred"},
                                         CaptionCase{"", 1, "no caption"},
                                         CaptionCase{"$N2 解析モデル図", 1, "the caption standing left"},
                                         CaptionCase{"$N1 検討条件図", 1, "another figure's caption"}));

/// A pier of the family changed as an engineer may type it.
struct CloseUpPier {
    const char* name;
    uint32_t seed;
    const char* keptFile;  // the pier as kept in fixtures/piers (main/model/tests), not as the family draws seed
    double pileLength;     // m of every pile, 0 to keep the family's
    int thinLayers;        // the first layers under the seabed made `thin` m thick
    double thin;           // m
};
void PrintTo(const CloseUpPier& c, std::ostream* os) { *os << c.name; }

Project BuildPier(const CloseUpPier& c)
{
    Project p = c.keptFile != nullptr ? KeptPierFile(c.keptFile) : FamilyPier(c.seed);
    for (auto& row : p.KuiTable)
        for (KuiRecord& k : row) {
            if (c.pileLength > 0) k.KuiDim.Length = c.pileLength;  // the log goes on: its last layer is deep
            KuiDosoRecord& s = k.KuiDoso;
            const int thin = std::min(c.thinLayers, s.DosoCount - 1);
            for (int q = 2; q <= thin; ++q) {
                const auto u = static_cast<std::size_t>(q);
                const double top = s.DosoTop[1] - c.thin * (q - 1);
                if (top > s.DosoTop[u + 1]) s.DosoTop[u] = top;
            }
        }
    return p;
}

/// The frame-model figure's sheets of pier `c`, in order.
std::vector<fs::path> FrameSheets(const testsupport::TempDir& dir, const CloseUpPier& c)
{
    Project prj = BuildPier(c);
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    if (testing::Test::HasFailure()) return {};
    const ProcessResult run = sample_folder::RunOnce(folder, "Tornquil.exe");  // it lists the frame
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    drosset::CReportData job(folder);
    ReadShgn(job);
    ReadDataList(job);
    return drosset::WriteFrameFigure(folder / "ZM_FRM.PZK", job.Frame, job.Basic);
}

/// The close-up rules on the sheets of figure `name`: the index's parts lie
/// apart, its letters clear of the frame, every number of every sheet stands
/// clear of every other and of every line, no close-up is near empty, every
/// node and member is named legibly on some sheet, and a node printed over
/// another on the whole figure on a close-up. With QSB_SCREENSHOT_DIR, the
/// sheets are saved there, as files and as PNG.
void ExpectCloseUpRules(const std::string& name, const std::vector<fs::path>& sheets)
{
    if (const char* shots = testsupport::ScreenshotDir()) {
        Warnings warnings;
        for (const fs::path& file : sheets)
            if (const auto figure = ReadFigure(file, warnings)) {
                fs::copy_file(file,
                              fs::path(shots) / ("close_up_" + name + "_" + file.filename().string()),
                              fs::copy_options::overwrite_existing);
                Page page;
                page.shapes = FigureShapes(*figure);
                EXPECT_TRUE(PageImage(page, 1640)
                                .save(QString::fromLocal8Bit(shots) + "/close_up_" + QString::fromStdString(name) +
                                      "_" + QString::fromStdString(file.stem().string()) + ".png"));
            }
    }
    ASSERT_GT(sheets.size(), 1u) << "the pier needs close-ups";
    for (const std::string& fault : IndexBoxesNotApart(sheets[0])) ADD_FAILURE() << fault;
    for (const std::string& fault : IndexLettersAmongTheFrame(sheets[0])) ADD_FAILURE() << fault;
    for (const fs::path& sheet : sheets) {
        for (const std::string& fault : LabelFaults(sheet)) ADD_FAILURE() << fault;
        for (const std::string& fault : FrameFaults(sheet)) ADD_FAILURE() << fault;
    }
    for (const std::string& fault : NearEmptyCloseUps(sheets)) ADD_FAILURE() << fault;
    const fs::path frameList = sheets[0].parent_path() / "datalist.csv";
    for (const std::string& fault : UnreadFrameNumbers(frameList, sheets)) ADD_FAILURE() << fault;
    for (const std::string& fault : NodesPrintedOverOnTheWholeOnly(frameList, sheets)) ADD_FAILURE() << fault;
}

class FrameCloseUpTest : public testing::TestWithParam<CloseUpPier> {};

TEST_P(FrameCloseUpTest, IndexApartNumbersClearNoCloseUpNearEmpty)
{
    // The long-pile pier's engine run alone takes about 18 s; the sanitizers
    // see the same close-up code on the short one.
    if (testsupport::SanitizerBuild() && GetParam().pileLength > 0) GTEST_SKIP() << "long piles: normal build only";
    GuiApp();
    testsupport::TempDir dir;
    const std::vector<fs::path> sheets = FrameSheets(dir, GetParam());
    ASSERT_FALSE(HasFailure());
    ExpectCloseUpRules(GetParam().name, sheets);
}
INSTANTIATE_TEST_SUITE_P(
    Piers, FrameCloseUpTest,
    testing::Values(CloseUpPier{"battered_20x11_103m", 482, "battered_under_sloped_seabed", 103.0, 0, 0},
                    CloseUpPier{"layers_of_0_2m", 171, nullptr, 0, 12, 0.2}),
    [](const testing::TestParamInfo<CloseUpPier>& row) { return std::string(row.param.name); });

/// The frame list "datalist.csv" of `frame` as the engine writes it for
/// the rules: a line "nodes,members", the nodes, two lines a member.
void WriteFrameList(const fs::path& file, const drosset::CReportFrame& frame)
{
    std::string text = std::to_string(frame.Nodes.size()) + "," + std::to_string(frame.Members.size()) + "\r\n";
    for (const drosset::CReportNode& node : frame.Nodes)
        text += std::to_string(node.Number) + "," + std::to_string(node.X) + "," + std::to_string(node.Y) + "," +
                std::to_string(node.Support) + "," + std::to_string(node.SupportSub) + "\r\n";
    for (const drosset::CReportMember& member : frame.Members)
        text += std::to_string(member.NodeI) + "," + std::to_string(member.NodeJ) + "\r\n0.000000,1\r\n";
    testsupport::WriteBytes(file, text);
}

struct KeptFrameCase {
    const char* name;  // report/tests/fixtures/frames/<name>.csv
    const char* why;
};
void PrintTo(const KeptFrameCase& c, std::ostream* os) { *os << c.name << ": " << c.why; }

class KeptFrameCloseUpTest : public testing::TestWithParam<KeptFrameCase> {};

// Frames of family piers kept as the report writer's fixtures (no engine run).
TEST_P(KeptFrameCloseUpTest, IndexApartNumbersClearNoCloseUpNearEmpty)
{
    GuiApp();
    testsupport::TempDir dir;
    const drosset::CReportFrame frame =
        drosset::kept_frames::ReadKeptFrame(TestSourceDir() / ".." / ".." / "report" / "tests" / "fixtures" / "frames" /
                                            (std::string(GetParam().name) + ".csv"));
    WriteFrameList(dir / "datalist.csv", frame);
    ExpectCloseUpRules(GetParam().name, drosset::WriteFrameFigure(dir / "ZM_FRM.PZK", frame, drosset::CShgnBasic{}));
}
INSTANTIATE_TEST_SUITE_P(
    Piers, KeptFrameCloseUpTest,
    testing::Values(KeptFrameCase{"nineteen_piles_four_battered_pairs",  // family seed 28
                                  "19 piles with four battered pairs: the parts tile the frame, their shared edges "
                                  "ran as one line across the piles at the soil nodes' level"},
                    KeptFrameCase{"cluster_of_nodes_5cm_apart",  // family seed 177
                                  "one row of 4 with a battered pair: pile 4's cluster, two nodes 5.5 cm apart printed "
                                  "over each other, was named on the whole figure by leaders only"},
                    KeptFrameCase{"part_halved_above_pile_nodes",  // family seed 15
                                  "a part halved 16 mm above a row of three pile nodes: the outlines ran through "
                                  "their numbers on the whole figure, so they made a close-up of their own"},
                    KeptFrameCase{"pared_to_seven_piles",  // family seed 749
                                  "pared to 7 piles: the lower half of a part under the crowded deck, a node and two "
                                  "members, joins the strip of a wider part beside it; the parts still lie apart"},
                    KeptFrameCase{"three_piles_close_deck_nodes",  // family seed 306
                                  "three piles under a deck of close nodes, two parts side by side: the cut between "
                                  "them moves off the middle pile while the grid's outer edges stay inside the "
                                  "whole figure's frame"},
                    KeptFrameCase{"one_pile_deck_strips",  // family seed 25
                                  "one pile: the deck's left strip stacked over the pile's head and the deck's right "
                                  "part on one sheet, each under its part's name"}),
    [](const testing::TestParamInfo<KeptFrameCase>& row) { return std::string(row.param.name); });

}  // namespace frame_close_up_test
}  // namespace palinor
