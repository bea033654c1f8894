/*
 * Checks the writers of report page files and the readers of the job data printed in their header.
 * The page tests write into a temporary folder and compare the raw bytes read back, so padding,
 * encoding and line ends count as much as the text. Chapter and figure files are built record by
 * record and finished by Close, whereas forms are written in one call. An open page set changes
 * that: forms are then held until its commit. The readers return false for a missing file but
 * throw for a damaged one, and the tests keep these two outcomes apart.
 */
#include "common/report_pages.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include <string>
#include <vector>

#include "platform/run_mark.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace report_pages_test {

namespace fs = std::filesystem;

// The bytes a page file must hold: UTF-8 lines as CP932, each ended by CR LF.
std::string PageBytes(const std::vector<std::string>& utf8Lines)
{
    // The line is converted before CR LF is added, and the last line gets its line end too.
    // PageBytes({""}) is therefore two bytes, not none.
    std::string bytes;
    for (const std::string& line : utf8Lines) bytes += Utf8ToCp932(line) + "\r\n";
    return bytes;
}

class ReportPagesTest : public testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so tests can reuse names such as
    // TIMEDATE without seeing each other's files.
    testsupport::TempDir dir_;
};

// ---- formatting into CP932 ---------------------------------------------------

TEST(FormatCp932Test, WidthsCountCp932Bytes)
{
    // "海→陸" is three double-byte characters: 6 bytes in CP932, 9 in UTF-8.
    EXPECT_EQ(FormatCp932("%-6s|", "海→陸"), Utf8ToCp932("海→陸|"));
    // Six bytes in a field of eight leave two spaces. Counted in characters the padding would be
    // five spaces, counted in UTF-8 bytes none, and the columns of a page would shift.
    EXPECT_EQ(FormatCp932("%-8s|", std::string("海→陸")), Utf8ToCp932("海→陸  |"));
    // An empty string still fills its field: four spaces from "%-4s" and two from the format make
    // the six before 杭. The Japanese text of the format itself is converted as well.
    EXPECT_EQ(FormatCp932("%-4s  杭  %2d列目", "", 3), Utf8ToCp932("      杭   3列目"));
    // A half-width katakana is one byte.
    EXPECT_EQ(FormatCp932("%-3s|", "ﾟ"), Utf8ToCp932("ﾟ  |"));
}

TEST(FormatCp932Test, Cp932BytesPassUntouched)
{
    // The two calls below differ only in the argument's type. Cp932Bytes says that the bytes are
    // already converted, while a plain std::string is taken as UTF-8, so the same bytes are
    // refused there.
    const std::string raw = Utf8ToCp932("桟橋");  // as read from a file
    EXPECT_EQ(FormatCp932("[%s]", Cp932Bytes{raw}), "[" + raw + "]");
    EXPECT_THROW(FormatCp932("[%s]", raw), TextFileError) << "CP932 bytes are no UTF-8";
}

TEST(FormatCp932Test, NumbersAsPrintfWritesThem)
{
    // "+2.500" has six characters, so a width of 7 adds one space in front.
    EXPECT_EQ(FormatCp932("%+7.3f m", 2.5), " +2.500 m");
    EXPECT_EQ(FormatCp932("%5.3f×10$U%d$Z", 2.1, 5), Utf8ToCp932("2.100×10$U5$Z"));
}

// ---- chapter files ------------------------------------------------------------

TEST_F(ReportPagesTest, ChapterFileWritesEveryBodyCode)
{
    // The numbers are year, month, day, hour, minute and second. The title is handed over already
    // in CP932, unlike the chapter's name and the headings, which are UTF-8 here.
    JobHeader job{24, 5, 7, 9, 3, 1, Utf8ToCp932("桟橋A")};
    ChapterFile pdt(dir_ / "QSB_01SKJN.PDT", "基本条件", job);
    // The first argument becomes the digit of the code: 0 gives "$M0" and 2 gives "$M2". Caption
    // does the same with "$N".
    pdt.Heading(0, "基本条件");
    pdt.Heading(2, "杭");
    pdt.Caption(1, "検討条件図");
    pdt.Place("QSB_SKJ00.PFM");
    // The field number is written with two digits and followed by two spaces, then comes the
    // formatted value: 8 and "%3d" of 3 give "08", two spaces and "  3".
    pdt.Field(8, "%3d", 3);
    pdt.Field(0, "%s", "PC直杭式横桟橋");
    // The code tells the two placements apart: "$0" places a form on the current page, "$1" begins
    // a new one.
    pdt.PlaceOnNewPage("QSB_SKJ12.PFM");
    // The 4 comes out as four spaces between the form's name and the figure's name.
    pdt.PlaceWithFigure("QSB_GYK01.PFM", 4, "ZM_PCU.PZK");
    pdt.PlaceFigure("ZM_KNT0.PZK");
    // Opens the repeated head with "$H" and the form's name. The fields of that head go through
    // HeadField, whose line starts with three digits instead of the two that Field writes, and
    // EndRepeatHead closes the head with a "$H" that has no name.
    pdt.RepeatHead("QSB_SKJ10.PFM");
    pdt.HeadField("%-4s  杭　%2d列目", "前杭", 1);
    pdt.RowNumber(2);
    pdt.Block(3);
    pdt.EndRepeatHead();
    // The whole body has been handed over by now, yet no file may exist: the lines are held in the
    // object until Close.
    EXPECT_FALSE(fs::exists(dir_ / "QSB_01SKJN.PDT")) << "nothing before Close";
    pdt.Close();

    EXPECT_EQ(testsupport::ReadBytes(dir_ / "QSB_01SKJN.PDT"),
              PageBytes({"基本条件",
                         "  24   5   7   9   3   1        桟橋A",
                         "$M0 基本条件",
                         "$M2 杭",
                         "$N1 検討条件図",
                         "$0  QSB_SKJ00.PFM",
                         "08    3",
                         "00  PC直杭式横桟橋",
                         "$1  QSB_SKJ12.PFM",
                         "$0  QSB_GYK01.PFM    ZM_PCU.PZK",
                         "$1                  ZM_KNT0.PZK",
                         "$H  QSB_SKJ10.PFM",
                         "000 前杭  杭　 1列目",
                         "9   2",
                         "$R   3",
                         "$H  "}));
}

TEST_F(ReportPagesTest, FigurePlacedAloneStartsInColumn21)
{
    ChapterFile pdt(dir_ / "c.PDT", "t", JobHeader{});
    pdt.PlaceFigure("ZM_KNT1.PZK");
    pdt.Close();
    const std::string bytes = testsupport::ReadBytes(dir_ / "c.PDT");
    // Searching from the end finds the figure's line whatever the header holds. Offsets count from
    // 0, so line + 20 is column 21.
    const std::size_t line = bytes.rfind("$1");
    EXPECT_EQ(bytes.substr(line + 20, 11), "ZM_KNT1.PZK");
}

TEST_F(ReportPagesTest, CloseNamesTheFileItCannotWrite)
{
    // The folder does not exist, but the constructor must still succeed: it stands outside the try
    // block, so an exception from it would fail the test. Only Close reaches for the disk.
    ChapterFile pdt(dir_ / "no such folder" / "QSB_01SKJN.PDT", "t", JobHeader{});
    try {
        pdt.Close();
        // Reached only if Close returns normally; FAIL also leaves the test function.
        FAIL() << "no error";
    } catch (const PageFileError& e) {
        EXPECT_NE(std::string(e.what()).find("QSB_01SKJN.PDT"), std::string::npos) << e.what();
    }
}

TEST_F(ReportPagesTest, FileIsCreatedAnew)
{
    // The old file is longer than the new one, which has 20 bytes. If it were overwritten in place
    // without being emptied, the rest of the x's would follow the new text.
    testsupport::WriteBytes(dir_ / "QSB_SKJ12.PFM", std::string(500, 'x'));
    // A single empty line still counts as a line, hence the "1" under the name.
    WriteTextForm(dir_ / "QSB_SKJ12.PFM", {""});
    EXPECT_EQ(testsupport::ReadBytes(dir_ / "QSB_SKJ12.PFM"), PageBytes({"QSB_SKJ12.PFM", "1", ""}));
}

// While a page set is open nothing reaches the disk; a page closed twice
// holds its last bytes, a dropped page is not written; the commit writes
// the set and its mark and removes the earlier run's pages it does not hold.
TEST_F(ReportPagesTest, APageSetWritesNothingBeforeItsCommit)
{
    // Three kinds of file from before the run: a form this run never writes, a form it writes and
    // then drops, and a file that is no page of the set. The commit must remove the first two and
    // leave the third.
    testsupport::WriteBytes(dir_ / "OLD.PFM", "an earlier run's form");
    testsupport::WriteBytes(dir_ / "DROPPED.PFM", "an earlier run's form");
    testsupport::WriteBytes(dir_ / "CHK_DATA", "another program's");
    // Decides which files in the folder belong to the set and may be removed by the commit. It
    // accepts the mark SET.RUN too, but not CHK_DATA.
    const auto isPage = [](std::string_view name) { return name.ends_with(".PFM") || name == "SET.RUN"; };
    // The form writers below are not handed the set. Merely having it open makes them hold their
    // pages back, so it must be created before the first page is written.
    PageSet pages(dir_ / "SET.RUN", isPage);
    WriteTextForm(dir_ / "A.PFM", {"first"});
    WriteTextForm(dir_ / "B.PFM", {"b"});
    WriteTextForm(dir_ / "DROPPED.PFM", {"dropped"});
    WriteTextForm(dir_ / "A.PFM", {"second"});
    // Takes the page out of the set only. The earlier run's file of that name stays on the disk
    // until the commit, as the checks below show.
    DropPage(dir_ / "DROPPED.PFM");
    EXPECT_TRUE(PageWritten(dir_ / "A.PFM"));
    EXPECT_FALSE(PageWritten(dir_ / "DROPPED.PFM"));
    EXPECT_FALSE(PageWritten(dir_ / "OLD.PFM")) << "on the disk, but not this run's";
    EXPECT_FALSE(fs::exists(dir_ / "A.PFM"));
    EXPECT_TRUE(fs::exists(dir_ / "DROPPED.PFM"));
    pages.Commit();

    // The same bytes serve twice: as the files' expected content and as input for their entries in
    // the run mark. A's entry must therefore come from "second", not from the page it replaced.
    const std::string a = PageBytes({"A.PFM", "1", "second"}), b = PageBytes({"B.PFM", "1", "b"});
    // Reads the whole folder, so a file too many fails as surely as a missing one. The map sorts
    // by name, because a directory iterator promises no order.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        files[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());
    EXPECT_EQ(
        files,
        (std::map<std::string, std::string>{{"A.PFM", a},
                                            {"B.PFM", b},
                                            {"CHK_DATA", "another program's"},
                                            {"SET.RUN", RunMarkBytes({MarkOf("A.PFM", a), MarkOf("B.PFM", b)})}}));
    WriteTextForm(dir_ / "C.PFM", {""});  // the set is closed: written at once
    EXPECT_TRUE(fs::exists(dir_ / "C.PFM"));
}

// ---- forms --------------------------------------------------------------------

TEST_F(ReportPagesTest, TextFormWithItsNameAndCount)
{
    // The writer puts the file's name and the number of lines in front. Codes such as "$00" and
    // "$U2$Z" pass through as they stand.
    WriteTextForm(dir_ / "QSB_SKJ03.PFM", {"    杭$00列目", "m$U2$Z"});
    EXPECT_EQ(testsupport::ReadBytes(dir_ / "QSB_SKJ03.PFM"),
              PageBytes({"QSB_SKJ03.PFM", "2", "    杭$00列目", "m$U2$Z"}));

    // The third argument replaces the counted number: the file declares 20 although two lines
    // follow.
    WriteTextForm(dir_ / "QSB_GYK06.PFM", {"a", "b"}, 20);
    EXPECT_EQ(testsupport::ReadBytes(dir_ / "QSB_GYK06.PFM"), PageBytes({"QSB_GYK06.PFM", "20", "a", "b"}))
        << "a declared count that differs from the lines";
}

TEST_F(ReportPagesTest, TableFormRowsAndTrailingBorders)
{
    // The second line of the file holds rows, columns, x and y, here "2,3,4,1"; the column count
    // comes from the widths. Each row then gives three lines, and the trailing borders follow the
    // last row. Entries are separated by commas and may be empty, so ",@,(kN/m$U2$Z)" still has
    // three.
    WriteTableForm(dir_ / "QSB_SKJ10.PFM",
                   {.x = 4,
                    .y = 1,
                    .widths = {24, 8, 10},
                    .rows = {{"3,3,3", "$00,N 値,C0", "1011,1011,1011"}, {"3,@,3", ",@,(kN/m$U2$Z)", "1110,@,1110"}},
                    .trailingBorders = {"1111,1111,1111"}});
    EXPECT_EQ(testsupport::ReadBytes(dir_ / "QSB_SKJ10.PFM"),
              PageBytes({"QSB_SKJ10.PFM",
                         "2,3,4,1",
                         "24,8,10",
                         "3,3,3",
                         "$00,N 値,C0",
                         "1011,1011,1011",
                         "3,@,3",
                         ",@,(kN/m$U2$Z)",
                         "1110,@,1110",
                         "1111,1111,1111"}));

    // y is not set here, and its number is then left out instead of being written as a default:
    // "1,2,4".
    WriteTableForm(dir_ / "QSB_SKJ09.PFM", {.x = 4, .widths = {18, 8}, .rows = {{"3,1", "$01,$02", "1111,1111"}}});
    EXPECT_EQ(testsupport::ReadBytes(dir_ / "QSB_SKJ09.PFM"),
              PageBytes({"QSB_SKJ09.PFM", "1,2,4", "18,8", "3,1", "$01,$02", "1111,1111"}))
        << "no fourth number when the form has none";
}

TEST_F(ReportPagesTest, TableRowWithTheWrongNumberOfEntriesIsRefused)
{
    // Three widths ask for three entries in each string of a row, but "a,b" has two. The second
    // form breaks the same rule in its trailing borders, with two entries for one column.
    const TableForm shortRow{.x = 4, .widths = {18, 8, 10}, .rows = {{"3,3,3", "a,b", "1111,1111,1111"}}};
    EXPECT_THROW(WriteTableForm(dir_ / "bad.PFM", shortRow), std::invalid_argument);
    const TableForm badTrailer{.x = 4, .widths = {18}, .rows = {{"3", "a", "1111"}}, .trailingBorders = {"1,1"}};
    EXPECT_THROW(WriteTableForm(dir_ / "bad.PFM", badTrailer), std::invalid_argument);
    // Both refusals must come before anything reaches the disk; otherwise half a form would be
    // left behind.
    EXPECT_FALSE(fs::exists(dir_ / "bad.PFM"));
}

// ---- figures ------------------------------------------------------------------

TEST_F(ReportPagesTest, FigureRecords)
{
    FigureFile pzk(dir_ / "ZM_KNT0.PZK", "zm_knt0.pzk    検討条件図", "46  64");
    pzk.Line(100, 300, 4000, 300, 0, 3);
    pzk.Line(100, 6200, 100, 300, 1, 1);
    // A text takes two lines in the file: a "K" record with position, sizes and angle, then the
    // text alone on the next line.
    pzk.Text(300, 460, 120, 120, 0, "検討条件図");
    // Text already in CP932 goes through the same wrapper as in FormatCp932, so it is not
    // converted a second time.
    pzk.Text(80, 2000, 60, 60, 90, Cp932Bytes{Utf8ToCp932("杭")});
    // The record letters do not follow the method names: Arc writes "P" and Circle writes "A".
    pzk.Arc(10, 20, 30, 40, 50, 60, 2);
    pzk.Circle(500, 600, 15, 2);
    // A note becomes a line that starts with "# ".
    pzk.Note("特性値（式）ルート");
    pzk.Close();
    EXPECT_EQ(testsupport::ReadBytes(dir_ / "ZM_KNT0.PZK"),
              PageBytes({"zm_knt0.pzk    検討条件図",
                         "46  64",
                         "L  100  300 4000  300 0 3",
                         "L  100 6200  100  300 1 1",
                         "K  300  460  120  120    0 2",
                         "検討条件図",
                         "K   80 2000   60   60   90 2",
                         "杭",
                         "P   10   20   30   40   50   60 2",
                         "A  500  600 15 2",
                         "# 特性値（式）ルート"}));
}

// A point beyond the page (a drawing of no real size, from damaged results)
// is held at the page's edge, 0..4100 across and 0..6500 down.
TEST_F(ReportPagesTest, FigurePointsStayOnThePage)
{
    FigureFile pzk(dir_ / "ZM_FAR.PZK", "zm_far.pzk", "46  64");
    // Each coordinate is held by itself: INT_MIN and -95 become 0, INT_MAX becomes 4100 and 10000
    // becomes 6500. The extreme ints would show an overflow if anything were added to them before
    // the limit is applied.
    pzk.Line(INT_MIN, -95, INT_MAX, 10000, 0, 2);
    // Only x is moved, from -1000 to 0. The 4300 stays because it is a distance down, where the
    // limit is 6500; the limit across would have made it 4100.
    pzk.Text(-1000, 4300, 70, 70, 0, "a");
    pzk.Arc(-999, 9999, 2147483000, -2147483000, 0, 0, 2);
    // Only the two coordinates are held to the page; the 12 and the 2 after them are written
    // unchanged.
    pzk.Circle(123456, -123456, 12, 2);
    pzk.Close();
    EXPECT_EQ(testsupport::ReadBytes(dir_ / "ZM_FAR.PZK"),
              PageBytes({"zm_far.pzk",
                         "46  64",
                         "L    0    0 4100 6500 0 2",
                         "K    0 4300   70   70    0 2",
                         "a",
                         "P    0 6500 4100    0    0    0 2",
                         "A 4100    0 12 2"}));
}

// ---- the job header -------------------------------------------------------------

const std::string kCutMark = "\x81\x63";  // "…" in CP932
const std::string kWide = "\x8a\x43";     // a double-byte character

TEST_F(ReportPagesTest, HeaderFromTimeDateAndCalData)
{
    testsupport::WriteBytes(dir_ / "TIMEDATE", "24/05/07\r\n09:03:01\r\n");
    // Ninety bytes are more than the header's 80, so the title is cut to 78 and the two-byte mark
    // fills the rest.
    testsupport::WriteBytes(dir_ / "CAL_DATA", std::string(90, 'T') + "\r\n");
    JobHeader job;
    ASSERT_TRUE(ReadRunDateTime(dir_ / "TIMEDATE", job));
    ASSERT_TRUE(ReadJobTitle(dir_ / "CAL_DATA", job.title));
    // Each number takes four columns, and eight spaces separate the last one from the title.
    EXPECT_EQ(HeaderLine(job), "  24   5   7   9   3   1        " + std::string(78, 'T') + kCutMark);
}

// The file's raw bytes and the title expected from them, both in CP932.
struct TitleCase {
    std::string fileBytes;
    std::string title;
    const char* why;
};
// Googletest finds this by the argument's type and prints the reason in place of the struct's
// bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.why; }

// ReportPagesTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class JobTitleTest : public ReportPagesTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(JobTitleTest, FirstLineCut)
{
    const TitleCase& c = GetParam();
    testsupport::WriteBytes(dir_ / "CAL_DATA", c.fileBytes);
    // A title that is not empty beforehand shows that the reader replaces it, which matters most
    // for the row with an empty name.
    std::string title = "previous";
    ASSERT_TRUE(ReadJobTitle(dir_ / "CAL_DATA", title));
    EXPECT_EQ(title, c.title) << c.why;
}

// A title of up to 80 bytes stays whole; a longer one keeps at most 78 and gets the two-byte mark.
// With 77 a's the double-byte character would fill bytes 78 and 79, so it is dropped whole and the
// result has 79 bytes. With 76 it ends exactly at 78 and stays. Half a character would spoil the
// text after it.
INSTANTIATE_TEST_SUITE_P(Table, JobTitleTest,
                         testing::Values(TitleCase{"sample_rc\r\n", "sample_rc", "the line, without CR LF"},
                                         TitleCase{"lf only\n", "lf only", "LF line end"},
                                         TitleCase{"\r\n", "", "an empty name: the main program's empty line"},
                                         TitleCase{std::string(80, 'a') + "\r\n",
                                                   std::string(80, 'a'),
                                                   "as long as the header holds: whole, no mark"},
                                         TitleCase{std::string(78, 'a') + kWide + "\r\n",
                                                   std::string(78, 'a') + kWide,
                                                   "a double-byte character ending at the limit: whole"},
                                         TitleCase{std::string(81, 'a') + "\r\n",
                                                   std::string(78, 'a') + kCutMark,
                                                   "one byte over: cut, the mark within the limit"},
                                         TitleCase{std::string(77, 'a') + kWide + "bcd\r\n",
                                                   std::string(77, 'a') + kCutMark,
                                                   "a double-byte character across the cut goes whole"},
                                         TitleCase{std::string(76, 'a') + kWide + kWide + "b\r\n",
                                                   std::string(76, 'a') + kWide + kCutMark,
                                                   "a double-byte character ending at the cut stays"}));

struct DateCase {
    std::string fileBytes;
    int year, month, day, hour, minute, second;
    const char* why;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.why; }

class RunDateTimeTest : public ReportPagesTest, public testing::WithParamInterface<DateCase> {};

// Each line holds three two-digit numbers, at offsets 0, 3 and 6: the date on the first line, the
// time on the second.
TEST_P(RunDateTimeTest, NumbersAtPositions036)
{
    const DateCase& c = GetParam();
    testsupport::WriteBytes(dir_ / "TIMEDATE", c.fileBytes);
    // Starts with nines so that a number the reader fails to set shows up: in the midnight row the
    // time would read 9, 9, 9 instead of zeros.
    JobHeader job{9, 9, 9, 9, 9, 9, ""};
    ASSERT_TRUE(ReadRunDateTime(dir_ / "TIMEDATE", job));
    EXPECT_EQ(std::vector<int>({job.year, job.month, job.day, job.hour, job.minute, job.second}),
              std::vector<int>({c.year, c.month, c.day, c.hour, c.minute, c.second}))
        << c.why;
}

// The time line may lack its line end, as in the second row; the job name's line may not. Years
// have two digits, and the leap day rows show 00 and 28 taken as leap years.
INSTANTIATE_TEST_SUITE_P(
    Table, RunDateTimeTest,
    testing::Values(DateCase{"07/03/16\r\n09:05:02\r\n", 7, 3, 16, 9, 5, 2, "as the main program writes it"},
                    DateCase{"99/12/31\n23:59:59", 99, 12, 31, 23, 59, 59, "LF ends, no last line end"},
                    DateCase{"28/02/29\r\n00:00:00\r\n", 28, 2, 29, 0, 0, 0, "29 February of a leap year, midnight"},
                    DateCase{"00/02/29\r\n12:30:45\r\n", 0, 2, 29, 12, 30, 45, "2000 was a leap year"}));

/// A file's bytes and a part of the message that refuses them.
struct RefusedBytes {
    std::string bytes;
    const char* message;
};

/// Writes `bytes` to `path` and expects `read` to refuse them with a message
/// holding `message`.
template <class Read>
void ExpectRefusal(const fs::path& path, const std::string& bytes, const char* message, Read read)
{
    // Replaces the file for each case, so one path serves a whole table.
    testsupport::WriteBytes(path, bytes);
    try {
        read(path);
        // Records the failure without leaving the function, so the remaining cases of the table
        // still run.
        ADD_FAILURE() << "accepted: " << bytes;
    } catch (const std::runtime_error& e) {
        // Looks for a part of the message only, so the text before it, such as a folder, does not
        // matter. An exception not derived from std::runtime_error is not caught here and fails
        // the test.
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

// A date or time that is not as the main program writes it would date every
// page "0 0 0 0 0 0" or with parts of other numbers: refused naming the file.
TEST_F(ReportPagesTest, DamagedTimeDateIsRefused)
{
    // The messages name the file and, where one is at fault, the line. Form is told apart from
    // range: "261213" cannot be read, while "26/13/15" is read but is no date. 26/02/29 is refused
    // because 2026 is no leap year, and so is a second of 60. The byte order mark stands in a
    // literal of its own because "\xBF" directly followed by "26" would be read as one longer hex
    // escape.
    const RefusedBytes cases[] = {
        {"", "TIMEDATE: ファイルが空です"},
        {"26/12\r\n", "TIMEDATE 1行目: 日時「26/12」を読めません"},
        {"26/12/13\r\n", "TIMEDATE: ファイルが途中で終わっています"},
        {"261213\r\n201530\r\n", "TIMEDATE 1行目: 日時「261213」を読めません"},
        {"26/12/13\r\n2x:15:30\r\n", "TIMEDATE 2行目: 日時「2x:15:30」を読めません"},
        {"26/12/13\r\n20/15/30\r\n", "TIMEDATE 2行目"},
        {"\xEF\xBB\xBF"
         "26/12/13\r\n20:15:30\r\n",
         "TIMEDATE 1行目: 先頭に UTF-8 のバイト順マーク"},
        {"26/12/13\r\n20:15:30\r\n20:15:30\r\n", "TIMEDATE 3行目: 余分な行があります「20:15:30」"},
        // Two digits each, but no day or time a clock gives: printed on every page header.
        {"26/13/15\r\n10:00:00\r\n", "TIMEDATE 1行目: 「26/13/15」はありえない日付です"},
        {"26/00/15\r\n10:00:00\r\n", "TIMEDATE 1行目: 「26/00/15」はありえない日付です"},
        {"26/04/31\r\n10:00:00\r\n", "TIMEDATE 1行目: 「26/04/31」はありえない日付です"},
        {"26/02/29\r\n10:00:00\r\n", "TIMEDATE 1行目: 「26/02/29」はありえない日付です"},
        {"26/12/00\r\n10:00:00\r\n", "TIMEDATE 1行目: 「26/12/00」はありえない日付です"},
        {"26/12/15\r\n27:61:99\r\n", "TIMEDATE 2行目: 「27:61:99」はありえない時刻です"},
        {"26/12/15\r\n24:00:00\r\n", "TIMEDATE 2行目: 「24:00:00」はありえない時刻です"},
        {"26/12/15\r\n23:59:60\r\n", "TIMEDATE 2行目: 「23:59:60」はありえない時刻です"},
    };
    for (const auto& c : cases) {
        // The lambda fits the two-argument reader to ExpectRefusal. The returned bool is not
        // needed, since a refusal arrives as an exception.
        ExpectRefusal(dir_ / "TIMEDATE", c.bytes, c.message, [](const fs::path& path) {
            JobHeader job;
            ReadRunDateTime(path, job);
        });
    }
}

// The main program writes the job name as one line, an empty name as an
// empty line: a file without it, or with a line more, is no file of a run.
TEST_F(ReportPagesTest, DamagedCalDataIsRefused)
{
    // An empty file is not an empty name: that would be a lone line end. "ca" without a line end
    // is refused because nothing tells a short name from one whose writing was broken off.
    const RefusedBytes cases[] = {
        {"", "CAL_DATA: ファイルが空です(業務名の行がありません)"},
        {"sample_rc\r\nsample_rc\r\n", "CAL_DATA 2行目: 余分な行があります「sample_rc」"},
        {"ca", "CAL_DATA 1行目: 業務名の行が改行で終わっていません（書き出しが途中で終わっています）"},
    };
    for (const auto& c : cases) {
        ExpectRefusal(dir_ / "CAL_DATA", c.bytes, c.message, [](const fs::path& path) {
            std::string title;
            ReadJobTitle(path, title);
        });
    }
}

// Nothing is written to the folder first. A missing file is an ordinary answer, false, and must
// not throw as a damaged one does.
TEST_F(ReportPagesTest, MissingJobFilesAreReported)
{
    JobHeader job;
    EXPECT_FALSE(ReadJobTitle(dir_ / "CAL_DATA", job.title));
    EXPECT_FALSE(ReadRunDateTime(dir_ / "TIMEDATE", job));
}

}  // namespace report_pages_test
