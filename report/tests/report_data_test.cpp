/*
 * Checks four pieces of the report's data handling: the diagram series turned round to run from
 * the other end, the name table looked up by edition and slot, the edition number read from
 * "PC_HORO", and notes broken into lines of limited width. The table-driven tests take their rows
 * from the instantiation below each test body, and a row's `why` serves both as its printed form
 * and as the failure message. The file-reading tests give each input its own temporary folder, so
 * no case sees another's file.
 */
#include "report/read_job.h"
#include "report/report_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testsupport.h"

namespace drosset {
namespace report_data_test {

// Positions become the last position minus each one, taken backwards: 0, 4, 10 gives 10-10, 10-4,
// 10-0, that is 0, 6, 10. The values only change order and keep their sign, as the shear shows.
// The axial values are not carried over.
TEST(BuildHeadSeriesTest, ReversedAndMeasuredFromTheHead)
{
    CKuiData kui;
    kui.Series.Pos = {0, 4, 10};
    kui.Series.Disp = {1, 2, 3};
    kui.Series.Moment = {10, 20, 30};
    kui.Series.Shear = {-1, -2, -3};
    kui.Series.Axial = {7, 8, 9};
    kui.BuildHeadSeries();
    EXPECT_EQ(kui.HeadSeries.Pos, (std::vector<double>{0, 6, 10}));
    EXPECT_EQ(kui.HeadSeries.Disp, (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(kui.HeadSeries.Moment, (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(kui.HeadSeries.Shear, (std::vector<double>{-3, -2, -1}));
    EXPECT_TRUE(kui.HeadSeries.Axial.empty());

    // The same object is used again on purpose: its head series still holds three points, so this
    // also proves that a rebuild drops the old ones.
    kui.Series = CDiagramData{};
    kui.BuildHeadSeries();
    EXPECT_TRUE(kui.HeadSeries.Pos.empty()) << "an empty series gives an empty head series";
}

struct HoroNameCase {
    int edition;
    int slot;
    const char* name;
    const char* why;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside the struct; without it
// a failing case is shown as raw bytes.
void PrintTo(const HoroNameCase& c, std::ostream* os) { *os << c.why; }

class HoroNameTest : public testing::TestWithParam<HoroNameCase> {};

TEST_P(HoroNameTest, BySlot)
{
    const HoroNameCase& c = GetParam();
    // The slot goes in unchecked, even -1 or 31, so the table's own indexing has to answer
    // out-of-range slots with an empty name.
    EXPECT_EQ(HoroNameTable(c.edition)[c.slot], c.name) << c.why;
}

// Slots count from 0: eight H5 names fill 0 to 7 in edition 0, so slot 9 is the second H7 name and
// slot 16 the first past the end.
INSTANTIATE_TEST_SUITE_P(Table, HoroNameTest,
                         testing::Values(HoroNameCase{0, 0, "H5- 8-350", "first name keeps its inner blank"},
                                         HoroNameCase{
                                             0, 9, "H7- 9-375", "edition 0: the H7 names follow the eight H5 names"},
                                         HoroNameCase{0, 16, "", "edition 0 has 16 names"},
                                         HoroNameCase{1, 9, "H5-17-550", "later editions: 14 H5 names first"},
                                         HoroNameCase{2, 30, "H5-18-800", "editions 1 and 2 share the 31 names"},
                                         HoroNameCase{1, 31, "", "beyond the table: empty"},
                                         HoroNameCase{0, -1, "", "negative slot: empty"}));

struct PcHoroCase {
    std::optional<std::string> fileBytes;  // none: no file
    int edition;
    const char* why;
};
void PrintTo(const PcHoroCase& c, std::ostream* os) { *os << c.why; }

class ReadPcHoroTest : public testing::TestWithParam<PcHoroCase> {};

TEST_P(ReadPcHoroTest, EditionFromTheFirstDataLine)
{
    const PcHoroCase& c = GetParam();
    testsupport::TempDir dir;
    if (c.fileBytes) testsupport::WriteBytes(dir / "PC_HORO", *c.fileBytes);
    CReportData job(dir.path());
    // No row expects 9, so a reader that leaves the field untouched when the file or its data line
    // is absent fails.
    job.HoroEdition = 9;
    ReadPcHoro(job);
    EXPECT_EQ(job.HoroEdition, c.edition) << c.why;
}

TEST(ReadPcHoroRefusalTest, TextThatIsNoNumberIsRefused)
{
    // C's strtod would accept "0x1" and "nan", and a lax integer parse would stop at the 1 of
    // "1.5".
    for (const char* bytes : {"abc\r\n", "0x1\r\n", "nan\r\n", "1.5\r\n"}) {
        testsupport::TempDir dir;
        testsupport::WriteBytes(dir / "PC_HORO", bytes);
        CReportData job(dir.path());
        EXPECT_THROW(ReadPcHoro(job), FatalInputError) << bytes;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReadPcHoroTest,
                         testing::Values(PcHoroCase{std::nullopt, 0, "no file: edition 0"},
                                         PcHoroCase{"1\r\n", 1, "the installed form"},
                                         PcHoroCase{"$edition\r\n$x\r\n2\r\n", 2, "heading lines skipped"},
                                         PcHoroCase{"$only headings\r\n", 0, "no data line: 0"}));

/// A note of the check of a direction in lines within its field: broken
/// after its own pauses where the next piece does not fit, a piece wider
/// than a line at a character (never inside one), further lines indented.
struct NoteCase {
    std::string note;
    std::size_t columns;
    std::vector<std::string> lines;
    const char* why;
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.why; }
class NoteLinesTest : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteLinesTest, WithinTheFieldBrokenAtItsPauses)
{
    const NoteCase& c = GetParam();
    const std::vector<std::string> lines = NoteLines(c.note, c.columns);
    EXPECT_EQ(lines, c.lines) << c.why;
    // In CP932 a full-width character takes two bytes and an ASCII one a single byte, so the byte
    // count is the width in columns.
    for (const std::string& line : lines) EXPECT_LE(ToCp932(line).size(), c.columns) << c.why << ": " << line;
}

// Further lines lose two columns to the indent: 26 letters in 10 columns split as 10, 8 and 8. The
// bracket case fills its 62 columns exactly, so a line may be as wide as the field.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteLinesTest,
    testing::Values(
        NoteCase{
            "曲げより先に軸方向の限界に達しました（第12ステップ）：照査は勾配変化が最小（0.859）の第12ステップ",
            80,
            {"曲げより先に軸方向の限界に達しました（第12ステップ）：", "  照査は勾配変化が最小（0.859）の第12ステップ"},
            "an axial limit checked at the smallest slope: 97 columns, broken after the colon"},
        NoteCase{"第17ステップで弾性限界に達しました",
                 80,
                 {"第17ステップで弾性限界に達しました"},
                 "a note that fits stays whole"},
        NoteCase{"第12ステップ（kh = 0.210）の次で骨組が不安定（剛性行列が特異）となり計算終了",
                 62,
                 {"第12ステップ（kh = 0.210）の次で骨組が不安定（剛性行列が特異）", "  となり計算終了"},
                 "broken after a closing bracket"},
        NoteCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                 10,
                 {"ABCDEFGHIJ", "  KLMNOPQR", "  STUVWXYZ"},
                 "no pause: at the field's end"},
        NoteCase{"あいうえおかきくけこ",
                 9,
                 {"あいうえ", "  おかき", "  くけこ"},
                 "double-width characters are never split"}));

}  // namespace report_data_test
}  // namespace drosset
