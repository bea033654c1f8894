/*
 * Checks the writer of project files from both ends: the text it builds and what a write does to
 * the disk, to the model and to the program state. Structure and layout tests take a sample
 * project, change a value or two, render it with Build_ProjectFileLines and look up lines by their
 * text. Tests of whole writes call Write_ProjectFile in a temporary folder, with flag 0 for a
 * project file and 1 for the calculation file, under a fixture that seeds and restores the global
 * App and answers messages from a script. The failure tests share one pattern: old contents are
 * laid down, one Ok is scripted, the write must return false, and the old bytes and the seeded App
 * values must remain.
 */
#include "common/exchange_files.h"
#include "full_disk.h"
#include "main/model/catalog.h"
#include "main/model/helpers.h"
#include "main/model/writer.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "sample_projects.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace writer_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

// From "1.2.0" comes 20000 + 1000 + 200 + 0 = 21200. Write_ProjectFile gets it through
// App.DataVersion, while Build_ProjectFileLines takes it as an argument.
constexpr float kDataVersion = 21200.0f;  // "1.2.0" of SYSVER.DAT

fs::path DataFolder() { return TestSourceDir() / ".." / ".." / ".." / "data"; }

// Fixture for tests that write real files. App is global and a successful project save changes it,
// so each test starts from the recognisable "before" values below; a test of a failed save then
// shows that they are still there.
class WriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        LoadInstalledCatalogues();
        saved_ = App;
        App.DataVersion = kDataVersion;
        App.DataDir = "/before/";
        App.DataFileName = "before.qsb";
        App.Caption = "Kelvorina - before";
        // A project save sets this to 0, so a start value of -1 tells "not touched" from "saved".
        App.ModifiedSinceSave = -1;
    }
    // Puts back the whole program state, so that names and caption set by one test do not reach
    // the next.
    void TearDown() override { App = saved_; }

    TempDir dir_;
    ScriptedUserIO ui_;
    // Holds a reference to ui_, so it must be declared after it: members are built in order and
    // destroyed in reverse, which keeps ui_ alive as long as it is installed.
    ScopedUi scoped_{ui_};

private:
    ProgramState saved_;
};

// --- The shipped files -------------------------------------------------------

struct ShippedCase {
    const char* file;  // under data/
    Project (*build)();
};
// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.file; }

// WriterTest is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShippedFileTest : public WriterTest, public testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedFileTest, WrittenByteForByte)
{
    Project prj = GetParam().build();
    const fs::path out = dir_ / "out.qsb";
    ASSERT_TRUE(Write_ProjectFile(out.string(), 0, prj));
    // A successful write is silent: no message box may have been shown.
    EXPECT_TRUE(ui_.shown().empty());
    testsupport::ExpectSameAsGolden(out, DataFolder() / GetParam().file);

    // Every line ends CR LF, and line 1 carries the data version.
    const std::string bytes = ReadBytes(out);
    // Guards the substr calls below: with fewer than two bytes, size() - 2 would wrap round to a
    // huge position and substr would throw.
    ASSERT_GE(bytes.size(), 2u);
    // Nine bytes: the blank in the sign's place, five digits, the closing blank, CR and LF.
    EXPECT_EQ(bytes.substr(0, 9), " 21200 \r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << "LF without CR at byte " << at;
    // The loop above shows that each LF has its own CR before it. Equal counts then leave no CR
    // over, so a lone CR inside a line is caught as well.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), std::count(bytes.begin(), bytes.end(), '\n'));
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedFileTest,
                         testing::Values(ShippedCase{"NEWFILE.QSB", NewFileProject},
                                         ShippedCase{"samples/sample_rc.qsb", SampleRcProject},
                                         ShippedCase{"samples/sample_pc.qsb", SamplePcProject}));

TEST(SysVerTest, GivesTheDataVersionTheFilesCarry)
{
    // Characters 1, 3 and 5 of "a.b.c": 20000 + 1000a + 100b + c.
    const auto lines = ReadTextLines(DataFolder() / "SYSVER.DAT");
    ASSERT_FALSE(lines.empty());
    const std::string v(lines[0]);
    // The formula reads v[0], v[2] and v[4], so five characters must be there. Each part of the
    // version is a single digit.
    ASSERT_GE(v.size(), 5u);
    // For "1.2.0" this gives 20000 + 1000 * 1 + 100 * 2 + 0 = 21200. Whole numbers of this size
    // are exact in a float, so comparing with == is sound.
    const float version = 20000.0f + 1000.0f * (v[0] - '0') + 100.0f * (v[2] - '0') + (v[4] - '0');
    EXPECT_EQ(version, kDataVersion);
}

TEST(DataVersionLineTest, SignBlankShortestFormBlank)
{
    // A number that is not negative gets a blank where the minus sign would stand, and a blank
    // always follows. Zero takes the blank too, and a whole number is written without a decimal
    // point.
    EXPECT_EQ(DataVersionLine(21200.0f), " 21200 ");
    EXPECT_EQ(DataVersionLine(21000.5f), " 21000.5 ");
    EXPECT_EQ(DataVersionLine(-5.0f), "-5 ");
    EXPECT_EQ(DataVersionLine(0.0f), " 0 ");
}

// --- Line structure ----------------------------------------------------------

std::vector<std::string> LinesOf(Project prj)
{
    // Loaded here as well because many callers are plain tests without the WriterTest fixture, and
    // the writer looks up girders and piles in the catalogues.
    LoadInstalledCatalogues();
    // Building the lines also stores derived values in the project. They go into this by-value
    // copy, so a caller that wants to see them must call Build_ProjectFileLines itself.
    return Build_ProjectFileLines(prj, kDataVersion);
}

// A line is found by its whole text (headings, block heads), by its comment
// ("$..." after the 5 blanks), or by a fragment that is not a "$" text.
bool Matches(const std::string& line, std::string_view wanted)
{
    // An exact match comes first, so that a heading standing alone on its line is found although
    // no five blanks precede it.
    if (line == wanted) return true;
    // Comment texts are compared with the end of the line, not searched within it; otherwise "$受梁"
    // would also hit the line of "$受梁の設置位置". The text must not be empty, since front() of an empty
    // view is undefined.
    if (wanted.front() == '$' || wanted.front() == '&') return line.ends_with("     " + std::string(wanted));
    return line.find(wanted) != std::string::npos;
}

// Gives the first match at or after `from`, or -1. Headings such as "$杭  1" occur in several
// sections, so callers pass the section's own index as `from` to reach the right one.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, std::string_view wanted, std::ptrdiff_t from = 0)
{
    for (std::ptrdiff_t i = from; i < static_cast<std::ptrdiff_t>(lines.size()); ++i)
        if (Matches(lines[i], wanted)) return i;
    return -1;
}

// Lines strictly between the line `from` and the next line `to` ("" = the end).
long LinesBetween(const std::vector<std::string>& lines, std::string_view from, std::string_view to)
{
    // Both boundary lines are left out: headings at 10 and 15 give 15 - 10 - 1 = 4. A missing
    // heading gives -1, which no expected count equals, so a renamed heading fails the test
    // instead of passing as an empty block.
    const std::ptrdiff_t start = IndexOf(lines, from);
    if (start < 0) return -1;
    // The search for the end starts one line further on, so the opening line cannot match as its
    // own end.
    const std::ptrdiff_t end = to.empty() ? static_cast<std::ptrdiff_t>(lines.size()) : IndexOf(lines, to, start + 1);
    if (end < 0) return -1;
    return static_cast<long>(end - start - 1);
}

// One rule linking a count or a mode to a number of lines. `change` is applied to a fresh RC
// sample, and the lines strictly between `from` and `to` are then counted.
struct StructureCase {
    const char* why;
    std::function<void(Project&)> change;
    const char* from;
    const char* to;
    long expectedLines;
};
void PrintTo(const StructureCase& c, std::ostream* os) { *os << c.why; }

class StructureTest : public testing::TestWithParam<StructureCase> {};

TEST_P(StructureTest, CountsDecideTheLines)
{
    const StructureCase& c = GetParam();
    Project prj = SampleRcProject();
    c.change(prj);
    // LinesOf renders a copy of prj, so only `change` decides what is counted, not anything
    // derived by an earlier build.
    EXPECT_EQ(LinesBetween(LinesOf(prj), c.from, c.to), c.expectedLines) << c.why;
}

// The heading that follows the seismic block of an RC deck. A PC deck does not write it, so it can
// close the block only in cases that keep the RC sample's pier type.
const char* const kAfterSeismic = "$ＲＣ床版自重（法線直角方向）";

// The expected sums follow the RC sample's 3 x 4 = 12 piles. A pile's dimension block is a head
// and 17 lines: 5 + 12 * 18 + 3 = 224, or 221 once the catalogue lines drop out. Soil takes 3
// lines for each pile and 9 for each layer: 3 + 36 + 12 * 18 = 255, and a pile without layers
// keeps its 3 lines but loses 18, which gives 237. Corrosion goes by pile column, stored in row 0
// of KuiTable, so four columns give 4 * (2 + 2) = 16.
INSTANTIATE_TEST_SUITE_P(
    Counts, StructureTest,
    testing::Values(
        StructureCase{
            "SeisMethod 0: one seismic line", [](Project&) {}, "$地震における係数の算定方法", kAfterSeismic, 1},
        StructureCase{"SeisMethod 1: three seismic lines",
                      [](Project& p) { p.SeisMethod = 1; },
                      "$地震における係数の算定方法",
                      kAfterSeismic,
                      3},
        StructureCase{
            "P = 3 gives 4 spacing lines", [](Project&) {}, "$法線平行方向の杭間隔", "$法線直角方向の杭間隔", 4},
        StructureCase{"Q = 4 gives 5 spacing lines", [](Project&) {}, "$法線直角方向の杭間隔", "$受梁の設置位置", 5},
        StructureCase{"corrosion: 4 heads, 4 counts, 2 ranges each",
                      [](Project&) {},
                      "$腐食",
                      "$粘性土C→N値計算時に使用する式の分母の値",
                      4 + 4 + 4 * 2},
        StructureCase{"corrosion: a column without ranges writes its head and count",
                      [](Project& p) { p.KuiTable[0][3].KuiFsk = {}; },
                      "$腐食",
                      "$粘性土C→N値計算時に使用する式の分母の値",
                      4 + 4 + 3 * 2},
        StructureCase{"RC: two self-weight tables, 2 ranges each",
                      [](Project&) {},
                      "$ＲＣ床版自重（法線直角方向）",
                      "$ＲＣ床版自重（法線平行方向）",
                      3},
        StructureCase{"RC: Count 0 writes only the count line",
                      [](Project& p) { p.Jobuko.Jijyu[1].Count = 0; },
                      "$ＲＣ床版自重（法線直角方向）",
                      "$ＲＣ床版自重（法線平行方向）",
                      1},
        StructureCase{"pile blocks: 12 x (head + 17) + 3 catalogue lines",
                      [](Project&) {},
                      "$杭寸法",
                      "$杭打設",
                      5 + 12 * 18 + 3},
        StructureCase{"catalogue flag on a size the catalogue lacks is cleared",
                      [](Project& p) { p.KuiTable[2][1].KuiDim.Diameter = 777.0; },
                      "$杭寸法",
                      "$杭打設",
                      5 + 12 * 18},
        StructureCase{"DrivingMethod 0: three lines per pile", [](Project&) {}, "$杭打設", "$土質条件", 5 + 12 * 4},
        StructureCase{"DrivingMethod 1: five lines per pile",
                      [](Project& p) { p.DrivingMethod = 1; },
                      "$杭打設",
                      "$土質条件",
                      5 + 12 * 6},
        StructureCase{"DrivingMethod 2: two lines per pile",
                      [](Project& p) { p.DrivingMethod = 2; },
                      "$杭打設",
                      "$土質条件",
                      5 + 12 * 3},
        StructureCase{
            "DrivingMethod 3: heads only", [](Project& p) { p.DrivingMethod = 3; }, "$杭打設", "$土質条件", 5 + 12},
        StructureCase{"soil: 12 piles of 2 layers", [](Project&) {}, "$土質条件", "$他外力", 3 + 12 * 3 + 12 * 18},
        StructureCase{"soil: 11 piles of 2 layers, one with none",
                      [](Project& p) { p.KuiTable[3][4].KuiDoso = {}; },
                      "$土質条件",
                      "$他外力",
                      3 + 12 * 3 + 11 * 18},
        StructureCase{"perpendicular loads: 8 lines + 6 cases + 3 loads",
                      [](Project&) {},
                      "$法線直角方向",
                      "$法線平行方向",
                      8 + 6 * 5 + 3},
        StructureCase{
            "parallel loads: 6 crane lines + 4 cases", [](Project&) {}, "$法線平行方向", "$上部工　塑性", 6 + 4 * 5},
        StructureCase{"RC plasticity: count, 3 x 3 rows, 3 M-phi", [](Project&) {}, "$上部工　塑性", "", 1 + 9 + 3}));

TEST(StructurePcTest, GirderDeckSectionsAndPlasticity)
{
    const auto lines = LinesOf(SamplePcProject());
    // The self-weight tables belong to the RC deck alone; a PC file must not carry even their
    // heading.
    EXPECT_EQ(IndexOf(lines, "$ＲＣ床版自重（法線直角方向）"), -1);
    // Cap beam: 7 dimensions, the count line, 3 rows, the unit weight.
    EXPECT_EQ(LinesBetween(lines, "$受梁", "$ホロー桁"), 7 + 1 + 3 + 1);
    // Girder: section no, 10 dimensions, 2 property lines, 4 lines, 2 span blocks of head + 8, 2 lines.
    EXPECT_EQ(LinesBetween(lines, "$ホロー桁", "$地覆"), 1 + 1 + 2 + 4 + 2 * 9 + 2);
    EXPECT_NE(IndexOf(lines, "$桁  1"), -1);
    EXPECT_NE(IndexOf(lines, "$桁  2"), -1);
    // Curbs: mode, 2 x (heading, width, pattern), 3 lines; then the connecting slab.
    EXPECT_EQ(LinesBetween(lines, "$地覆", "$連接版　厚さ"), 1 + 6 + 3);
    // Plasticity: 2 counts, 3 lines for each of 2 + 2 member rows, 15 M-phi lines, width line, 2 x 4.
    EXPECT_EQ(LinesBetween(lines, "$上部工　塑性", ""), 2 + 3 * 4 + 15 + 1 + 2 * 4);
    // The girder line carries the catalogue section's ten dimension slots.
    const std::ptrdiff_t dims = IndexOf(lines, "$ホロー桁の使用断面形状") + 1;
    // IndexOf gives -1 for a missing heading, which the + 1 turns into 0, so this test for more
    // than 0 also catches that case.
    ASSERT_GT(dims, 0);
    // Ten slots of 11 columns make 110 characters, so nothing follows the last number, not even a
    // comment.
    EXPECT_EQ(lines[dims].size(), 110u);
    // The expected numbers are read from the catalogue itself, so the test checks the copying and
    // not a particular set of dimensions.
    const HoroSection& s = Catalogues().HoroCatalog()[kSampleHoroSectNo];
    EXPECT_EQ(lines[dims].substr(0, 11), Format_Right(s.HoroDim[0], "#0", 11));
    // The tenth slot starts at column 9 * 11 = 99 and holds HoroDim[16], not HoroDim[9]: the slots
    // do not follow the indices of HoroDim one to one.
    EXPECT_EQ(lines[dims].substr(99, 11), Format_Right(s.HoroDim[16], "#0", 11));
}

TEST(StructureHeadsTest, DimensionHeadsCarryTheRowSoilHeadsTheColumn)
{
    const auto lines = LinesOf(SampleRcProject());
    // Collects the pile heads from one section heading up to the next. The loop stops only on a
    // line equal to `end`, so `end` must be a heading that stands alone on its line and comes
    // after `section`. The catalogue heading also begins with "$杭" and is left out by its full
    // text.
    auto headsAfter = [&](std::string_view section, std::string_view end) {
        std::vector<std::string> heads;
        for (std::ptrdiff_t i = IndexOf(lines, section) + 1; lines[i] != end; ++i)
            if (lines[i].starts_with("$杭") && lines[i] != "$杭諸元 - カタログ値") heads.push_back(lines[i]);
        return heads;
    };
    // Piles are written row by row, four columns to each row, so a head that names the row repeats
    // four times before it moves on.
    const std::vector<std::string> byRow{"$杭  1",
                                         "$杭  1",
                                         "$杭  1",
                                         "$杭  1",
                                         "$杭  2",
                                         "$杭  2",
                                         "$杭  2",
                                         "$杭  2",
                                         "$杭  3",
                                         "$杭  3",
                                         "$杭  3",
                                         "$杭  3"};
    EXPECT_EQ(headsAfter("$杭寸法", "$杭打設"), byRow);
    EXPECT_EQ(headsAfter("$杭打設", "$土質条件"), byRow);
    // The same order of piles seen by column: the number runs 1 to 4 and starts again with each
    // row. These heads also have no padding before the digit, unlike the row heads.
    const std::vector<std::string> byColumn{
        "$杭1", "$杭2", "$杭3", "$杭4", "$杭1", "$杭2", "$杭3", "$杭4", "$杭1", "$杭2", "$杭3", "$杭4"};
    EXPECT_EQ(headsAfter("$土質条件", "$他外力"), byColumn);
}

TEST(LayoutTest, FixedLinesByteForByte)
{
    const auto lines = LinesOf(SampleRcProject());
    // MaterialFactor's line: 16 blanks before its comment.
    EXPECT_EQ(lines[9], "       1.00        200        0.5                $材料係数,収束打切り回数,分割ピッチ");
    // The usual form of a line: the value right-aligned in 11 columns, five blanks, then the
    // comment. Matches relies on those five blanks.
    EXPECT_EQ(lines[2], "          1     $桟橋の種類     0:ＰＣ横桟橋     1:ＲＣ横桟橋");
    // Examined positions: the chosen frame, its first row less one, group flag, frame count.
    const std::ptrdiff_t c = IndexOf(lines, "$法線平行方向の検討位置");
    ASSERT_GT(c, 0);
    EXPECT_EQ(lines[c], "          1          1          0          4     $法線平行方向の検討位置");
    // The entry names row 2, while the second number of the line above is 1, since the row is
    // stored less one.
    EXPECT_EQ(lines[c + 1], "法線直角方向　杭                   2  列目") << "the chosen entry's text as listed";
    // This direction has three frames, where the one above has four: one for each pile row of the
    // 3 x 4 grid.
    EXPECT_EQ(lines[c + 2], "          1          1          0          3     $法線直角方向の検討位置");
    // A wide soil field: 15 columns, the comment from column 16.
    const std::ptrdiff_t kh = IndexOf(lines, "$地盤反力係数");
    ASSERT_GT(kh, 0);
    // The value ends at column 15 instead of the usual 11, and the five blanks follow it as
    // elsewhere, which makes the 20 characters compared here.
    EXPECT_EQ(lines[kh].substr(0, 20), "          0.000     ");
    // BearingLayer is an integer with three decimals.
    EXPECT_NE(IndexOf(lines, "      1.000     $支持地盤の有無"), -1);
    // The crane load row of case 3.
    EXPECT_NE(IndexOf(lines, "     10.000    850.000     85.000      0.000          1          1"), -1);
}

TEST(LayoutTest, MethodTwoDrivingLinesUseAmpersand)
{
    Project prj = SampleRcProject();
    prj.DrivingMethod = 2;
    prj.KuiTable[1][1].KuiDriving.PlugEffect = 0.5;
    const auto lines = LinesOf(prj);
    // "$杭  1" already heads the dimension blocks further up, so the search starts at the driving
    // section.
    const std::ptrdiff_t head = IndexOf(lines, "$杭  1", IndexOf(lines, "$杭打設"));
    // These two comments open with "&" where the others have "$"; this is why Matches treats both
    // signs alike.
    EXPECT_EQ(lines[head + 1], "      0.500     &開端杭の閉塞効力");
    EXPECT_EQ(lines[head + 2], "      0.000     &先端抵抗Ｎ値");
}

// --- Derivations -----------------------------------------------------------

TEST_F(WriterTest, DerivationsAreKeptInTheModel)
{
    Project prj = SamplePcProject();  // CalDirection 1, GaibuCaseNo 3
    // Flags for the six cases. A case in use gets its own index and the others -1. The parallel
    // direction looks at the first four flags and counts from 6, so flags 1, 1, 0, 1 become 6, 7,
    // -1, 9.
    prj.CaseFlag = {1, 1, 0, 1, 0, 0};
    // Nine stale values, more than this pier needs, so that the check below also shows that the
    // saved list is replaced in length and not just overwritten at the front.
    prj.KuiSpanParaSaved.assign(9, 7.0);
    ASSERT_TRUE(Write_ProjectFile((dir_ / "pc.qsb").string(), 0, prj));
    // The chosen case moves by the same 6 in the parallel direction: 3 + 6 = 9. The file then
    // carries this derived number, as the last check shows.
    EXPECT_EQ(prj.GaibuCaseNo, 9);
    EXPECT_EQ(prj.CaseIndexPerp, (std::array<int16_t, 6>{0, 1, -1, 3, -1, -1}));
    EXPECT_EQ(prj.CaseIndexPara, (std::array<int16_t, 4>{6, 7, -1, 9}));
    EXPECT_EQ(prj.KuiSpanParaSaved, (std::vector<double>{0.0, 0.0, 10.5, 20.0, 20.0}));
    EXPECT_EQ(prj.KuiSpanPerpSaved, prj.KuiSpanPerp);
    const auto lines = ReadTextLines(dir_ / "pc.qsb").ToStrings();
    EXPECT_EQ(lines[IndexOf(lines, "$他外力") + 1], "          9");
}

/// No screen types the RC slab thickness: the writer takes it from the
/// typed deck levels and pavement, so that a pavement typed without the
/// rigidity button still reaches the deck section of the run.
TEST(SlabThickTest, TheRcSlabIsTheDeckLessItsPavement)
{
    // Top less bottom less pavement: 3.5 - 2.0 - 0.1 = 1.4, 3.5 - 2.0 - 0.35 = 1.15 and 3.5 - 1.2
    // - 0.1 = 2.2.
    const struct {
        double top, bottom, pavement;
        const char* slab;
        const char* why;
    } cases[] = {
        {3.5, 2.0, 0.1, "      1.400     $床板厚", "the sample as it is"},
        {3.5, 2.0, 0.35, "      1.150     $床板厚", "a thicker pavement, the rigidity button not pressed"},
        {3.5, 1.2, 0.1, "      2.200     $床板厚", "a deeper deck"},
    };
    for (const auto& c : cases) {
        Project prj = SampleRcProject();
        // The stored thickness is right for the first case only. The other two would still print
        // 1.400 if the writer took it over.
        prj.Jobuko.SlabThick = 1.4;  // as the button left it for the sample
        prj.DeckTopLevel = c.top;
        prj.DeckBottomLevel = c.bottom;
        prj.Jobuko.PaveThick = c.pavement;
        const auto lines = LinesOf(prj);
        EXPECT_EQ(lines[IndexOf(lines, "$エプロン") + 1], c.slab) << c.why;
    }
    Project pc = SamplePcProject();
    pc.Jobuko.SlabThick = 0.7;
    // Calls the builder directly, since LinesOf would work on a copy and leave pc unchanged
    // whatever the writer did.
    LoadInstalledCatalogues();
    (void)Build_ProjectFileLines(pc, kDataVersion);
    EXPECT_EQ(pc.Jobuko.SlabThick, 0.7) << "a PC deck has no RC slab to derive";
}

TEST_F(WriterTest, ProjectFileSetsNamesCaptionAndFlag)
{
    Project prj = NewFileProject();
    const fs::path out = dir_ / "pier1.qsb";
    ASSERT_TRUE(Write_ProjectFile(out.string(), 0, prj));
    // The folder is kept with its closing slash and the file name apart from it; the caption takes
    // the name without its extension.
    EXPECT_EQ(App.DataDir, dir_.path().string() + "/");
    EXPECT_EQ(App.DataFileName, "pier1.qsb");
    EXPECT_EQ(App.Caption, "Kelvorina - pier1");
    EXPECT_EQ(ui_.caption(), "Kelvorina - pier1");
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    // The busy state must be ended by the time the write returns.
    EXPECT_FALSE(ui_.busy());
}

TEST_F(WriterTest, CalculationFileLeavesNamesButTakesTheSnapshot)
{
    Project prj = SampleRcProject();
    // Parallel study with case 3 makes the derivation visible: GaibuCaseNo must become 9 for flag
    // 1 just as it does for a project file.
    prj.CalDirection = StudyDirection::Para;
    prj.GaibuCaseNo = 3;
    ASSERT_TRUE(Write_ProjectFile((dir_ / kCalFile).string(), 1, prj));
    EXPECT_EQ(App.DataFileName, "before.qsb");
    EXPECT_EQ(App.Caption, "Kelvorina - before");
    // The scripted screen starts without a caption, so an empty one means that the writer never
    // set it.
    EXPECT_EQ(ui_.caption(), "");
    EXPECT_EQ(App.ModifiedSinceSave, -1);
    EXPECT_EQ(prj.GaibuCaseNo, 9);
    // The saved copies are refreshed for the calculation file too, although the project still
    // counts as not saved: ModifiedSinceSave keeps its -1.
    EXPECT_EQ(prj.JobukoSaved, prj.Jobuko);
    EXPECT_EQ(prj.GaibuSaved, prj.Gaibu);
    EXPECT_EQ(prj.KuiTableSaved[2][3].KuiDim, prj.KuiTable[2][3].KuiDim);
}

TEST_F(WriterTest, SnapshotDiffersInExactlyTheFieldChangedAfterAWrite)
{
    Project prj = SampleRcProject();
    ASSERT_TRUE(Write_ProjectFile((dir_ / "a.qsb").string(), 0, prj));
    // Changed after the write, so it must not reach the saved table; the snapshot has to be a copy
    // of its own.
    prj.KuiTable[1][3].KuiDoso.NValue[2] = 31.0;
    EXPECT_EQ(prj.JobukoSaved, prj.Jobuko);
    EXPECT_EQ(prj.GaibuSaved, prj.Gaibu);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) {
            if (i == 1 && j == 3) continue;
            EXPECT_EQ(prj.KuiTableSaved[i][j].KuiDoso, prj.KuiTable[i][j].KuiDoso);
        }
    // Starts from the saved record and applies the one change. If the result equals the current
    // record, no other field of it differs, and the test need not list the fields.
    KuiDosoRecord expected = prj.KuiTableSaved[1][3].KuiDoso;
    EXPECT_NE(expected, prj.KuiTable[1][3].KuiDoso);
    expected.NValue[2] = 31.0;
    EXPECT_EQ(expected, prj.KuiTable[1][3].KuiDoso);
}

TEST_F(WriterTest, JobNameStaysOneLine)
{
    Project prj = NewFileProject();
    prj.JobName = "$岸壁\r\n第2工区";
    const auto lines = LinesOf(prj);
    // CR and LF each turn into one blank, hence the two blanks. A line break let through would
    // push each later value down a line, and a reader that goes by line order would take the wrong
    // ones.
    EXPECT_EQ(lines[1], "$岸壁  第2工区");
    EXPECT_EQ(lines[2].substr(0, 11), "          1");  // PierType still on line 3
}

// --- Failures ------------------------------------------------------------------

struct RefusedCase {
    const char* why;
    std::function<void(Project&)> change;
    const char* field;  // named in the message
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.why; }

// Values the format cannot hold. The writer has to refuse them before it touches the output, so
// the fixture's file and App checks apply as well as the message.
class RefusedValueTest : public WriterTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedValueTest, NamesTheFieldAndWritesNothing)
{
    const RefusedCase& c = GetParam();
    const fs::path out = dir_ / "keep.qsb";
    // An existing file gives the test something to lose: a writer that opened its output before
    // checking the values would leave it empty or cut short.
    testsupport::WriteBytes(out, "old contents\r\n");
    Project prj = SampleRcProject();
    c.change(prj);
    // The answer must be queued before the call, because the writer shows its message while it
    // runs.
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Write_ProjectFile(out.string(), 0, prj)) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
    EXPECT_NE(ui_.shown()[0].text.find(c.field), std::string::npos) << c.why << ": " << ui_.shown()[0].text;
    EXPECT_EQ(ui_.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ReadBytes(out), "old contents\r\n") << c.why;
    // The folder must hold the old file and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
        << "no temporary file left";
    EXPECT_EQ(App.Caption, "Kelvorina - before");
    EXPECT_EQ(App.ModifiedSinceSave, -1);
}

// The width cases sit right at the limit. Numbers here have three decimals, so 1234567.000 and
// -123456.789 both take 11 characters and would fill their field without a blank before them. The
// wide soil field has 15 columns and takes 14 characters; 12345678901.000 needs 15. The count
// cases go one past the limit: 9 corrosion ranges, 21 layers, -1 loads.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValueTest,
    testing::Values(
        RefusedCase{
            "11 characters would touch the previous field", [](Project& p) { p.DeckLength = 1234567.0; }, "DeckLength"},
        RefusedCase{"negative load position too wide",
                    [](Project& p) { p.Gaibu.Loads[1].X[2] = -123456.789; },
                    "Gaibu.Loads(1).X(2)"},
        RefusedCase{"wide soil field holds 14 characters",
                    [](Project& p) { p.KuiTable[1][2].KuiDoso.Kh[1] = 12345678901.0; },
                    "KuiTable(1)(2).Kh(1)"},
        RefusedCase{
            "not a number", [](Project& p) { p.KuiTable[2][2].KuiDim.Length = std::nan(""); }, "KuiTable(2)(2).Length"},
        RefusedCase{"corrosion ranges beyond 8",
                    [](Project& p) { p.KuiTable[0][1].KuiFsk.FskCount = 9; },
                    "KuiTable(0)(1).FskCount"},
        RefusedCase{"soil layers beyond 20",
                    [](Project& p) { p.KuiTable[1][1].KuiDoso.DosoCount = 21; },
                    "KuiTable(1)(1).DosoCount"},
        RefusedCase{"negative load count", [](Project& p) { p.Gaibu.LoadCount[4] = -1; }, "Gaibu.LoadCount(4)"},
        RefusedCase{"a chosen frame on a pier whose frames were never built (one past them is kept and saved)",
                    [](Project& p) {
                        // Leaves a single element in the list, so that the choice of 4 lies more
                        // than one past the frames.
                        p.ExamPosPara.resize(1);
                        p.ExamPosParaNo = 4;
                    },
                    "ExamPosParaNo"},
        RefusedCase{
            "pile table smaller than the counts", [](Project& p) { Resize_KuiTable(p.KuiTable, 1, 3); }, "KuiTable"},
        RefusedCase{"girder section outside the catalogue",
                    [](Project& p) {
                        // The girder section matters only to a PC deck, so the RC sample has to
                        // change its type before the number is looked up.
                        p.PierType = PierKind::Pc;
                        p.HoroSectNo = 40;
                    },
                    "HoroSectNo"},
        RefusedCase{
            "a character Shift-JIS cannot hold", [](Project& p) { p.JobName = "pier \xF0\x9F\x98\x80"; }, "JobName"}));

TEST_F(WriterTest, MissingFolderFailsWithOneMessage)
{
    Project prj = NewFileProject();
    ui_.Expect(MsgAnswer::Ok);
    // Two levels of folders are missing. The writer does not create them, so the write fails after
    // the project itself has passed its checks.
    const fs::path out = dir_ / "no" / "such" / "pier.qsb";
    EXPECT_FALSE(Write_ProjectFile(out.string(), 0, prj));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].title, App.AppTitle);
    EXPECT_EQ(App.Caption, "Kelvorina - before");
    // Names and caption move only after a successful write, so the program still points at the
    // project it had open.
    EXPECT_EQ(App.DataDir, "/before/");
    EXPECT_FALSE(fs::exists(out));
    // The snapshot is taken all the same.
    EXPECT_EQ(prj.JobukoSaved, prj.Jobuko);
}

struct ReadOnlyCase {
    const char* why;
    // Chooses what is locked: the folder, so that no new file can be made beside the old one, or
    // the old file itself.
    bool folderReadOnly;
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.why; }

class ReadOnlyTest : public WriterTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyTest, LeavesTheOldFileByteIdentical)
{
    const fs::path folder = dir_ / "work";
    fs::create_directory(folder);
    const fs::path out = folder / "pier.qsb";
    testsupport::WriteBytes(out, "old contents\r\n");
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // The folder keeps its execute bit, without which the old file could not even be looked up;
    // only creating or replacing entries in it is barred.
    if (GetParam().folderReadOnly)
        fs::permissions(folder, readOnly | fs::perms::owner_exec);
    else
        fs::permissions(out, readOnly);

    Project prj = NewFileProject();
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Write_ProjectFile(out.string(), 0, prj));
    // Given back before the assertions, since a failing ASSERT leaves the test at once and the
    // temporary folder could then not be cleared. The folder comes first because the file is
    // reached through it.
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(ui_.shown().size(), 1u) << GetParam().why;
    // The message must name what stands in the way: the folder when that is locked, otherwise the
    // file.
    EXPECT_NE(ui_.shown()[0].text.find(GetParam().folderReadOnly ? folder.string() : out.string()), std::string::npos);
    EXPECT_EQ(ReadBytes(out), "old contents\r\n") << GetParam().why;
    EXPECT_EQ(App.Caption, "Kelvorina - before");
    EXPECT_EQ(App.ModifiedSinceSave, -1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Permissions, ReadOnlyTest,
                         testing::Values(ReadOnlyCase{"read-only file", false},
                                         ReadOnlyCase{"read-only folder", true}));

// A full disk: the project file (flag 0) and the calculation file (flag 1)
// keep their old bytes, one message in Japanese names the file and why.
TEST_F(WriterTest, FullDiskLeavesTheOldFileByteIdentical)
{
    for (const int16_t flag : {int16_t{0}, int16_t{1}}) {
        // With 0 bytes free the first byte already fails; with 4096 some output gets through
        // before the disk is full. Both must leave the old file whole.
        for (const std::size_t space : {std::size_t{0}, std::size_t{4096}}) {
            const fs::path out = dir_ / (flag == 0 ? "pier.qsb" : "TVK_WIN.CAL");
            testsupport::WriteBytes(out, "old contents\r\n");
            Project prj = NewFileProject();
            // The messages add up over the four passes, so each pass counts from the number shown
            // before it.
            const std::size_t shown = ui_.shown().size();
            ui_.Expect(MsgAnswer::Ok);
            {
                // The limit ends with this block, so that the checks after it, and the old
                // contents written by the next pass, have the disk as usual.
                full_disk::OutputSpace limit(space);
                EXPECT_FALSE(Write_ProjectFile(out.string(), flag, prj));
            }
            ASSERT_EQ(ui_.shown().size(), shown + 1);
            EXPECT_EQ(ui_.shown().back().text, out.string() + ": 書き込めません（ディスクの空きが足りません）");
            EXPECT_EQ(ReadBytes(out), "old contents\r\n") << flag << ", " << space << " bytes free";
            EXPECT_EQ(App.Caption, "Kelvorina - before");
        }
    }
    // Two files, one for each flag; each is used for both amounts of space.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2) << "no temporary file";
}

TEST_F(WriterTest, OverwritesAnExistingFileCompletely)
{
    const fs::path out = dir_ / "pier.qsb";
    // Filler far longer than a line or two, so that a write laid over the old bytes without
    // cutting them off would leave a tail of x.
    testsupport::WriteBytes(out, std::string(100000, 'x'));
    Project prj = NewFileProject();
    ASSERT_TRUE(Write_ProjectFile(out.string(), 0, prj));
    EXPECT_EQ(ReadBytes(out), ReadBytes(DataFolder() / "NEWFILE.QSB"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// --- Saving through a symbolic link ----------------------------------------

struct LinkCase {
    const char* why;
    // Makes the link `link` (in the save folder) lead to `target` (in another
    // folder), possibly over further links.
    void (*make)(const fs::path& link, const fs::path& target);
    // When false the link leads nowhere at first, and the save has to create the file it points
    // to.
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.why; }

class SymlinkTest : public WriterTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(SymlinkTest, WritesTheTargetAndKeepsTheLink)
{
    const LinkCase& c = GetParam();
    const fs::path saves = dir_ / "saves";
    const fs::path store = dir_ / "store";
    fs::create_directories(saves);
    fs::create_directories(store);
    const fs::path target = store / "pier.qsb";
    if (c.targetExists) testsupport::WriteBytes(target, "old contents\r\n");
    const fs::path link = saves / "pier.qsb";
    c.make(link, target);

    Project prj = NewFileProject();
    ASSERT_TRUE(Write_ProjectFile(link.string(), 0, prj)) << c.why;
    // symlink_status looks at the link itself and not at its target. A writer that renamed a new
    // file onto the link's path would turn it into an ordinary file and leave the target old.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << c.why;
    EXPECT_EQ(ReadBytes(target), ReadBytes(DataFolder() / "NEWFILE.QSB")) << c.why;
    EXPECT_EQ(App.DataFileName, "pier.qsb");
    EXPECT_EQ(App.DataDir, saves.string() + "/") << "the names stay the ones the user chose";
    // The target's folder is searched by name and not by count, because the case of a link to a
    // link keeps its second link there too.
    for (const auto& entry : fs::directory_iterator(store))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Links, SymlinkTest,
    testing::Values(LinkCase{"an absolute link",
                             [](const fs::path& link, const fs::path& target) { fs::create_symlink(target, link); },
                             true},
                    LinkCase{"a relative link",
                             [](const fs::path& link, const fs::path&) {
                                 // A relative link is resolved from the folder that holds it, here
                                 // "saves", not from the working directory; ".." therefore leads
                                 // back to the folder above both.
                                 fs::create_symlink(fs::path("..") / "store" / "pier.qsb", link);
                             },
                             true},
                    LinkCase{"a link to a link",
                             [](const fs::path& link, const fs::path& target) {
                                 // The chain is saves/pier.qsb to store/current.qsb to
                                 // store/pier.qsb, one relative step and one absolute. The writer
                                 // has to follow both, or it would replace current.qsb.
                                 fs::create_symlink(target, target.parent_path() / "current.qsb");
                                 fs::create_symlink(fs::path("..") / "store" / "current.qsb", link);
                             },
                             true},
                    LinkCase{"a link whose target does not exist yet",
                             [](const fs::path& link, const fs::path& target) { fs::create_symlink(target, link); },
                             false}));

TEST_F(WriterTest, ALinkLoopFailsWithOneMessage)
{
    const fs::path a = dir_ / "a.qsb";
    const fs::path b = dir_ / "b.qsb";
    // The first link is made while b does not exist yet; a symbolic link may point at nothing,
    // which is what lets the two close into a loop.
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    Project prj = NewFileProject();
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Write_ProjectFile(a.string(), 0, prj));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find(a.string()), std::string::npos) << ui_.shown()[0].text;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(a)));
    // Both links remain and nothing was added, so the loop was refused without a temporary file
    // left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

// The calculation file of the program folder never follows a link: one to a
// project kept elsewhere is refused, and that project stays.
TEST_F(WriterTest, TheCalculationFileIsNeverWrittenThroughALink)
{
    const fs::path store = dir_ / "store";
    fs::create_directories(store);
    testsupport::WriteBytes(store / "pier.qsb", "kept\r\n");
    fs::create_symlink(store / "pier.qsb", dir_ / "TVK_WIN.CAL");
    Project prj = NewFileProject();
    ui_.Expect(MsgAnswer::Ok);
    // The flag makes the difference: SymlinkTest saves through the same kind of link with flag 0
    // and expects the target to be written.
    EXPECT_FALSE(Write_ProjectFile((dir_ / "TVK_WIN.CAL").string(), 1, prj));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find("シンボリックリンクで、通常のファイルではありません"), std::string::npos)
        << ui_.shown()[0].text;
    EXPECT_EQ(ReadBytes(store / "pier.qsb"), "kept\r\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "TVK_WIN.CAL")));
}

}  // namespace writer_test
