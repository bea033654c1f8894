// Wessary run whole in a private copy of the program folder: the check list
// of each shipped sample, and the job files it cannot do without.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "full_disk.h"
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace wessary_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class WessaryTest : public testing::Test {
protected:
    void SetUp() override { folder = testsupport::CopyProgramFolder(dir.path()); }

    /// The job files a calculation run leaves for the check list.
    void WriteJobFiles(const std::string& sample)
    {
        fs::copy_file(folder / "samples" / (sample + ".qsb"), folder / kCalFile);
        WriteBytes(folder / "CAL_DATA", sample + "\r\n");
        WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    }

    ProcessResult Run() { return RunProgram(folder, "Wessary.exe"); }

    testsupport::TempDir dir;
    fs::path folder;
};

class SampleCheckListTest : public WessaryTest, public testing::WithParamInterface<const char*> {};

TEST_P(SampleCheckListTest, WritesTheListItsCountsFormsAndChapter)
{
    const std::string sample = GetParam();
    WriteJobFiles(sample);
    const ProcessResult r = Run();
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    testsupport::ExpectSameAsGolden(folder / "CHKLIST.TMP", Golden(sample + ".CHKLIST.TMP"));
    testsupport::ExpectSameAsGolden(folder / "CHKCNT.TMP", Golden(sample + ".CHKCNT.TMP"));
    testsupport::ExpectSameAsGolden(folder / "QSB_00CHCK.PDT", Golden(sample + ".QSB_00CHCK.PDT"));
    // The forms one after another, in their order.
    std::string forms;
    int k = 0;
    for (; fs::exists(folder / ("CHKLIST" + std::to_string(k) + ".PFM")); ++k)
        forms += ReadBytes(folder / ("CHKLIST" + std::to_string(k) + ".PFM"));
    EXPECT_GT(k, 0);
    WriteBytes(dir / "forms", forms);
    testsupport::ExpectSameAsGolden(dir / "forms", Golden(sample + ".forms"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleCheckListTest, testing::Values("sample_rc", "sample_pc"));

TEST_F(WessaryTest, HeaderLineCarriesTheRunTimeAndTheTitle)
{
    WriteJobFiles("sample_rc");
    WriteBytes(folder / "CAL_DATA", "title\r\n");
    ASSERT_EQ(Run().exitCode, 0);
    const std::string pdt = ReadBytes(folder / "QSB_00CHCK.PDT");
    const std::size_t second = pdt.find("\r\n") + 2;
    EXPECT_EQ(pdt.substr(second, pdt.find("\r\n", second) - second), "   7   3  16   9   5   2        title");
}

/// Version and job name, the lines before the pile-row count (line 45) in
/// the writer's layout, every value 1 (a box the run needs is given) but the
/// deck bottom and the design depths 0 (the deck's bottom below its top, the
/// depths left empty), and the count.
std::string RowCountFile(const std::string& count)
{
    auto values = [](int n, const char* value = "          1") {
        std::string line;
        for (int k = 0; k < n; ++k) line += value;
        return line + "\r\n";
    };
    std::string file = " 21200 \r\nname\r\n";
    for (const int n : {1, 1, 1, 1, 1, 4, 4, 3, 2, 2, 2, 2, 2, 2, 2, 2, 4, 3, 3, 3, 3}) file += values(n);
    file += "$conditions\r\n";
    for (int k = 0; k < 6; ++k) file += values(1);
    file += "$plan\r\n";
    const std::vector<int> zeroLines = {3, 8, 9};  // of the 13 plan lines: deck bottom, design depths
    for (int k = 0; k < 13; ++k)
        file += values(1, std::count(zeroLines.begin(), zeroLines.end(), k) ? "          0" : "          1");
    return file + std::string(11 - count.size(), ' ') + count + "\r\n";
}
const std::string kNegativeRowCountFile = RowCountFile("-3");
const char* const kNegativeRowCount = kNegativeRowCountFile.c_str();
const std::string kTooManyRowsFile = RowCountFile("21");

struct FailureCase {
    const char* missing;  // job file removed before the run; nullptr: none
    const char* calFile;  // replaces TVK_WIN.CAL when set
    const char* message;
    const char* why;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.why; }
class WessaryFailureTest : public WessaryTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(WessaryFailureTest, EndsWithCodeOneAndWritesNoList)
{
    const FailureCase& c = GetParam();
    WriteJobFiles("sample_pc");
    if (c.missing) fs::remove(folder / c.missing);
    if (c.calFile) WriteBytes(folder / kCalFile, c.calFile);
    const ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 1) << c.why;
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText << "\n" << c.why;
    EXPECT_FALSE(fs::exists(folder / "CHKLIST.TMP")) << c.why;
    EXPECT_FALSE(fs::exists(folder / "QSB_00CHCK.PDT")) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    JobFiles, WessaryFailureTest,
    testing::Values(FailureCase{"CAL_DATA", nullptr, "報告書作成用ファイル(CAL_DATA)が見つかりません", "no job title"},
                    FailureCase{"TIMEDATE", nullptr, "報告書作成用ファイル(TIMEDATE)が見つかりません", "no run time"},
                    FailureCase{"TVK_WIN.CAL", nullptr, "TVK_WIN.CAL ファイルを開けません", "no calculation file"},
                    FailureCase{nullptr,
                                " 21200 \r\nname\r\n          0\r\n          0\r\n",
                                "TVK_WIN.CAL: ファイルが途中で終わっています",
                                "a calculation file that ends early"},
                    FailureCase{nullptr,
                                " 21200 \r\nname\r\n          2\r\n",
                                "桟橋の種類 2",
                                "a pier type the program does not know"},
                    FailureCase{nullptr, kNegativeRowCount, "-3 が 0～20 の範囲外です", "a negative pile-row count"},
                    FailureCase{nullptr,
                                kTooManyRowsFile.c_str(),
                                "45行目: 法線平行方向の杭の列数 21 が 0～20 の範囲外です",
                                "21 pile rows, one more than the screens hold: refused at the count"}));

/// `bytes` with line `lineNo` (1-based, CR LF lines) replaced by `line`.
std::string WithLine(const std::string& bytes, int lineNo, const std::string& line)
{
    std::size_t begin = 0;
    for (int k = 1; k < lineNo; ++k) begin = bytes.find("\r\n", begin) + 2;
    return bytes.substr(0, begin) + line + bytes.substr(bytes.find("\r\n", begin));
}

// What Mirelka and the project reader refuse, Wessary refuses too, with its
// message and exit code 1, instead of printing an empty or garbled name.
TEST_F(WessaryTest, RefusesWhatTheOtherProgramsRefuse)
{
    const std::string pc = ReadBytes(folder / "samples" / "sample_pc.qsb");
    const struct {
        std::function<void()> damage;
        const char* message;
        const char* why;
    } cases[] = {
        {[&] {
             fs::copy_file(Fixture("sample_pc_hollow_section_41_line98.qsb"),
                           folder / kCalFile,
                           fs::copy_options::overwrite_existing);
         },
         "TVK_WIN.CAL 98行目: ホロー桁の断面番号 41 は扱えません(0～40)",
         "a section beyond the catalogues' 41 slots"},
        {[&] { WriteBytes(folder / kCalFile, WithLine(pc, 98, "         -1     $section")); },
         "TVK_WIN.CAL 98行目: ホロー桁の断面番号 -1 は扱えません(0～40)",
         "a negative section"},
        {[&] { fs::remove(folder / "HoroData.hro"); }, "HoroData.hro ファイルを開けません", "no catalogue"},
        {[&] { WriteBytes(folder / "HoroData.hro", ""); },
         "HoroData.hro: ホロー桁の断面番号 3 の断面がありません",
         "an empty catalogue"},
        {[&] {
             fs::copy_file(Fixture("damaged/HoroData_line11_repeated.hro"),
                           folder / "HoroData.hro",
                           fs::copy_options::overwrite_existing);
         },
         "HoroData.hro 13行目: ホロー桁の断面名があるべき行に数値の行があります",
         "a line repeated: the numbers of the next line were printed as the section's name"},
        {[&] {
             fs::remove(folder / "HoroData.hro");
             fs::create_directory(folder / "HoroData.hro");
         },
         "HoroData.hro ファイルを開けません",
         "a folder in the catalogue's place"},
        {[&] { WriteBytes(folder / kCalFile, Cp932ToUtf8(pc)); },
         "TVK_WIN.CAL 2行目: Shift-JIS（CP932）のテキストとして読めない内容があります",
         "a calculation file saved as UTF-8: the job name would print garbled"},
        {[&] { WriteBytes(folder / kCalFile, "\xEF\xBB\xBF" + pc); },
         "TVK_WIN.CAL 1行目: 先頭に UTF-8 のバイト順マーク（BOM）があります",
         "a byte-order mark"},
        {[&] { WriteBytes(folder / kCalFile, ""); }, "TVK_WIN.CAL: ファイルが空です", "an empty calculation file"},
        {[&] { WriteBytes(folder / "TIMEDATE", ""); },
         "TIMEDATE: ファイルが空です",
         "an empty run time: pages dated 0"},
        {[&] { WriteBytes(folder / kCalFile, WithLine(pc, 87, "      0x10")); },
         "TVK_WIN.CAL 87行目: 数値 \"0x10\" を扱えません",
         "hexadecimal, not read as 0"},
        {[&] { WriteBytes(folder / kCalFile, WithLine(pc, 87, "       \x82\x50\x82\x51")); },
         "TVK_WIN.CAL 87行目: 数値 \"１２\" を扱えません",
         "full-width digits (CP932), not read as 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(folder / kCalFile);
        WriteJobFiles("sample_pc");
        if (fs::is_directory(folder / "HoroData.hro")) fs::remove(folder / "HoroData.hro");
        fs::copy_file(testsupport::BuildProgramFolder() / "HoroData.hro",
                      folder / "HoroData.hro",
                      fs::copy_options::overwrite_existing);
        c.damage();
        const ProcessResult r = Run();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
        fs::remove(folder / "CHKLIST.TMP");
    }
}


// A refused run leaves the check list of the run before byte for byte, its
// run mark included; a sound one replaces only the check list's files (not
// Mirelka's "CHK_DATA").
TEST_F(WessaryTest, ARefusedRunLeavesTheEarlierList)
{
    WriteJobFiles("sample_pc");
    WriteBytes(folder / kChkFile, "          0\r\n");
    ASSERT_EQ(Run().exitCode, 0);
    ASSERT_TRUE(fs::exists(folder / kCheckListMarkFile));
    EXPECT_EQ(ReadBytes(folder / kChkFile), "          0\r\n");
    WriteBytes(folder / "TIMEDATE", "07/03/17\r\n10:00:00\r\n");  // every page's header would differ
    WriteBytes(folder / kCalFile, WithLine(ReadBytes(folder / kCalFile), 87, "      0x10"));
    auto before = full_disk::FolderBytes(folder);
    const ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    auto after = full_disk::FolderBytes(folder);
    before.erase(kRunLockFile);  // it comes and goes with every run
    after.erase(kRunLockFile);
    EXPECT_EQ(after, before);
}

/// `bytes` with every line that ends in `label` (the writer's "$..." note)
/// beginning with `value` in place of as many bytes, the rest kept.
std::string WithFirstValue(std::string bytes, const std::string& label, const std::string& value)
{
    const std::string note = Utf8ToCp932(label) + "\r\n";
    for (std::size_t at = bytes.find(note); at != std::string::npos; at = bytes.find(note, at + note.size())) {
        const std::size_t begin = bytes.rfind("\r\n", at) + 2;
        bytes.replace(begin, value.size(), value);
    }
    return bytes;
}

/// The pieces after the labels of the check list's yield-stress lines of the
/// first pile row, one blank apart (above and below the joint; no line
/// below: empty), and whether the note on the grade's value follows.
struct YieldLines {
    std::string upper, lower;
    bool gradeNote = false;
};

YieldLines ReadYieldLines(const fs::path& list)
{
    const std::string text = Cp932ToUtf8(ReadBytes(list));
    const auto cells = [&text](const std::string& label) {
        const std::size_t at = text.find(label);
        if (at == std::string::npos) return std::string();
        const std::size_t start = at + label.size();
        std::istringstream pieces(text.substr(start, text.find("\r\n", start) - start));
        std::string piece, line;
        while (pieces >> piece) line += (line.empty() ? "" : " ") + piece;
        return line;
    };
    YieldLines lines;
    lines.upper = cells("降伏応力度(kN/m$U2$Z)");
    lines.lower = cells("降伏応力度2(kN/m$U2$Z)");
    lines.gradeNote = text.find("材質による値 (SKK400 235000, SKK490 315000)") != std::string::npos;
    return lines;
}

struct YieldCase {
    const char* grade;  // the upper part's grade code, 11 columns (the lower part stays SKK400)
    const char* typed;  // tilt angle and yield stress, 22 columns
    const char* joint;  // the section-change position of every pile, 11 columns; nullptr: the sample's 12 m
    bool firstPlain;    // the first pile has no joint
    const char* upper;
    const char* lower;
    bool gradeNote;
    const char* why;
};
void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.why; }

class YieldStressTest : public WessaryTest, public testing::WithParamInterface<YieldCase> {};

// The RC sample's piles (a joint 12 m down, SKK400 below it) given one grade
// above and one typed yield stress: the list prints the value the analysis
// takes on either side of the joint (below it always the grade's), marked
// where the grade gives it.
TEST_P(YieldStressTest, PrintsTheValueInUse)
{
    const YieldCase& c = GetParam();
    WriteJobFiles("sample_rc");
    std::string cal = ReadBytes(folder / kCalFile);
    cal = WithFirstValue(cal, "     $杭種類（接合より上）", c.grade);
    cal = WithFirstValue(cal, "     $傾斜角,降伏応力度", c.typed);
    if (c.joint) cal = WithFirstValue(cal, "     $断面変化位置", c.joint);
    if (c.firstPlain) {
        const std::string note = Utf8ToCp932("     $断面変化位置\r\n");
        const std::size_t at = cal.find(note);
        ASSERT_NE(at, std::string::npos);
        cal.replace(at - 11, 11, "      0.000");
    }
    WriteBytes(folder / kCalFile, cal);
    ASSERT_EQ(Run().exitCode, 0);
    const YieldLines lines = ReadYieldLines(folder / "CHKLIST.TMP");
    EXPECT_EQ(lines.upper, c.upper) << c.why;
    EXPECT_EQ(lines.lower, c.lower) << c.why;
    EXPECT_EQ(lines.gradeNote, c.gradeNote) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    GradeAndTyped, YieldStressTest,
    testing::Values(YieldCase{"          1",
                              "        0.0       0.00",
                              nullptr,
                              false,
                              "315000.00* 315000.00* 315000.00* 315000.00*",
                              "235000.00* 235000.00* 235000.00* 235000.00*",
                              true,
                              "0 typed, SKK490 above and SKK400 below: each part its grade's, marked"},
                    YieldCase{"          0",
                              "        0.0       0.00",
                              nullptr,
                              false,
                              "235000.00* 235000.00* 235000.00* 235000.00*",
                              "235000.00* 235000.00* 235000.00* 235000.00*",
                              true,
                              "0 typed, SKK400 throughout: the grade's 235000, marked"},
                    YieldCase{"          1",
                              "        0.0  355000.00",
                              nullptr,
                              false,
                              "355000.00 355000.00 355000.00 355000.00",
                              "235000.00* 235000.00* 235000.00* 235000.00*",
                              true,
                              "typed on SKK490: as typed above, below the joint SKK400's, marked"},
                    YieldCase{"          0",
                              "        0.0  300000.00",
                              nullptr,
                              false,
                              "300000.00 300000.00 300000.00 300000.00",
                              "235000.00* 235000.00* 235000.00* 235000.00*",
                              true,
                              "typed on SKK400: below the joint the grade's, not the typed value"},
                    YieldCase{"          1",
                              "        0.0  355000.00",
                              nullptr,
                              true,
                              "355000.00 355000.00 355000.00 355000.00",
                              "- 235000.00* 235000.00* 235000.00*",
                              true,
                              "a pile without a joint has no part below it"},
                    YieldCase{"          1",
                              "        0.0       0.00",
                              "      0.000",
                              false,
                              "315000.00* 315000.00* 315000.00* 315000.00*",
                              "",
                              true,
                              "no joint in the pier: one line, as the pile has one part"}));

}  // namespace wessary_test
