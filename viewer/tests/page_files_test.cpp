// Reading the page files: the column grid of CP932 text, fields and scripts,
// chapter codes, and damaged files that must never stop the viewer.
#include "viewer/page_files.h"

#include "viewer/layout.h"
#include "viewer/render.h"

#include "marked_pages.h"
#include "platform/textfile.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace palinor {
namespace page_files_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// The literals in this source are UTF-8 while the readers take CP932, so test text passes through
// here first. Column counts and trail bytes that look like codes then come out as they do in a
// real page file.
std::string Cp932(const std::string& utf8) { return Utf8ToCp932(utf8); }

/// The pieces of a line as text: "[f01/7]" a field, "^x" superscript, "_x" subscript.
std::string Describe(const RichLine& line)
{
    // The closing bar after each piece makes the split itself visible: "m$U2$Z 幅" must give "m|^2|
    // 幅|", and the same text split elsewhere would differ. An empty line gives an empty string.
    std::string out;
    for (const TextPiece& piece : line) {
        std::string text;
        for (const Glyph& g : piece.glyphs) text += g.utf8;
        // The field test comes first, so a field shows its number and width and the text gathered
        // from its glyphs is left out.
        if (piece.field >= 0)
            out += "[f" + std::to_string(piece.field) + "/" + std::to_string(piece.fieldWidth) + "]";
        else if (piece.script == Script::Super)
            out += "^" + text;
        else if (piece.script == Script::Sub)
            out += "_" + text;
        else
            out += text;
        out += "|";
    }
    return out;
}

// `fields` is handed to ParseRichLine: true reads $ and digits as a field, as in a form's line,
// false keeps them as text, as in a value. `columns` is the width of the whole line, not of one
// piece.
struct RichCase {
    const char* utf8;
    bool fields;
    const char* pieces;
    int columns;
    const char* why;
};
// GoogleTest finds this overload by the argument's namespace and prints the reason as the
// parameter instead of the struct's raw bytes. It must stay in the namespace of its type.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.why; }
class RichLineTest : public testing::TestWithParam<RichCase> {};

TEST_P(RichLineTest, SplitsCodesAndKeepsColumns)
{
    const RichCase& c = GetParam();
    const RichLine line = ParseRichLine(Cp932(c.utf8), c.fields);
    EXPECT_EQ(Describe(line), c.pieces) << c.why;
    int columns = 0;
    // A field counts by its declared width, other pieces by their glyphs. For "$01^^^^ (m)" that
    // is 3 for $01 and 4 for the carets, then 4 for " (m)", together 11.
    for (const TextPiece& p : line) columns += p.field >= 0 ? p.fieldWidth : Columns(p.glyphs);
    EXPECT_EQ(columns, c.columns) << c.why;
}
// The cases with タ and ソ hold CP932 characters whose second byte equals an ASCII sign (0x5E and
// 0x5C). A parser that walks single bytes instead of whole characters would fail there.
INSTANTIATE_TEST_SUITE_P(
    Lines, RichLineTest,
    testing::Values(RichCase{"杭$00列目", true, "杭|[f0/3]|列目|", 9, "a bare field is three columns; kanji two each"},
                    RichCase{"$01^^^^ (m)", true, "[f1/7]| (m)|", 11, "the carets widen the field"},
                    RichCase{"m$U2$Z 幅", true, "m|^2| 幅|", 5, "superscript codes take no columns"},
                    RichCase{"W$Sk$Z", true, "W|_k|", 2, "subscript"},
                    RichCase{"タ$01^", true, "タ|[f1/4]|", 6, "the trail byte of タ is '^' and is not a field's caret"},
                    RichCase{"ソ$02", true, "ソ|[f2/3]|", 5, "the trail byte of ソ is a backslash"},
                    RichCase{"ｱｲ$03", true, "ｱｲ|[f3/3]|", 5, "half-width katakana are one column each"},
                    RichCase{"1.5×10$U3$Z", false, "1.5×10|^3|", 8, "a value's exponent; × is two columns"},
                    RichCase{"$12 yen", false, "$12 yen|", 7, "a value's $ and digits are text"},
                    RichCase{"$", true, "$|", 1, "a lone $ at the end"}, RichCase{"", true, "", 0, "empty line"}));

TEST(DecodeGlyphs, BadBytesBecomeQuestionMarksInTheirColumns)
{
    // 0x81 opens a two-byte character, but 0x7F cannot be its second byte, so neither may swallow
    // the other: a, 0x81, 0x7F, b and 0xA0 make five columns. The literal is split before the b
    // because a hex escape takes in every hex digit that follows it, and b is one.
    const std::vector<Glyph> glyphs = DecodeGlyphs(std::string("a\x81") + "\x7f" + "b\xA0");
    // An ASSERT, since front() below needs at least one glyph.
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(Columns(glyphs), 5) << "every byte keeps its column";
    EXPECT_EQ(glyphs.front().utf8, "a");
}

// ---------------------------------------------------------------------------
// Chapter files

class ChapterTest : public testing::Test {
protected:
    Chapter Read(const std::vector<std::string>& body)
    {
        std::string bytes = Cp932("基本条件") + "\r\n" + Cp932("  26  12   3   9   5   7        試験") + "\r\n";
        for (const auto& line : body) bytes += Cp932(line) + "\r\n";
        WriteBytes(dir_ / "QSB_01SKJN.PDT", bytes);
        auto chapter = ReadChapter(dir_ / "QSB_01SKJN.PDT", warnings);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns a Chapter. After a failure the caller gets an empty
        // one.
        EXPECT_TRUE(chapter.has_value());
        return chapter.value_or(Chapter{});
    }
    // GoogleTest builds a new fixture for each test, so the folder and the warnings of one test do
    // not reach the next.
    TempDir dir_;
    Warnings warnings;
};

std::string Text(const std::vector<Glyph>& glyphs)
{
    std::string s;
    for (const Glyph& g : glyphs) s += g.utf8;
    return s;
}

TEST_F(ChapterTest, HeaderLineGivesDateTimeAndJobTitle)
{
    const Chapter c = Read({});
    EXPECT_EQ(Text(c.title), "基本条件");
    // The six numbers 26 12 3 9 5 7 of the header line are padded to two digits each, so 3 becomes
    // 03 and 9 5 7 becomes 09:05:07.
    EXPECT_EQ(Text(c.dateTime), "26/12/03 09:05:07");
    EXPECT_EQ(Text(c.jobTitle), "試験");
}

TEST_F(ChapterTest, CodesBecomeItemsAndValuesFillTheirPlacement)
{
    // Fifteen lines give ten items: the five value lines (000 twice, 9, 01 and 02) make no item of
    // their own but belong to the placement or head start before them. The item numbers below
    // follow from that, so a line with a code added here shifts those after it.
    const Chapter c = Read({"$M1 杭諸元",
                            "$1  QSB_SKJ12.PFM",
                            "$0  QSB_SKJ10.PFM",
                            "000 杭1",
                            "$H  QSB_SKJ10.PFM",
                            "000 杭1",
                            "$0  QSB_SKJ11.PFM",
                            "9   1",
                            "01   1層",
                            "02    4.0",
                            "$H  ",
                            "$0  QSB_SGN70.PFM   QSB_SGN70.PZK",
                            "$N1 検討条件図",
                            "$1                  ZM_KNT0.PZK",
                            "$R  12"});
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_EQ(c.items.size(), 10u);
    EXPECT_EQ(c.items[0].kind, ItemKind::Heading);
    EXPECT_EQ(c.items[0].level, 1);
    EXPECT_EQ(c.items[1].kind, ItemKind::Place);
    EXPECT_TRUE(c.items[1].newPage) << "$1 places on a new page";
    EXPECT_FALSE(c.items[2].newPage);
    // `values` is looked up by field number, not by position; at() throws for a field that was not
    // filled, which fails the test too.
    EXPECT_EQ(Describe(c.items[2].values.at(0)), "杭1|") << "000 fills field 00 of the head";
    EXPECT_EQ(c.items[3].kind, ItemKind::HeadStart);
    EXPECT_EQ(c.items[3].form, "QSB_SKJ10.PFM");
    EXPECT_EQ(Describe(c.items[3].values.at(0)), "杭1|") << "values after $H fill the repeated head";
    // Fields 01 and 02 are the two values. Counting the 9 line as well would give three.
    EXPECT_EQ(c.items[4].values.size(), 2u) << "the 9 line is no field";
    // The value text starts in the fifth column: "02" is followed by four blanks, of which the
    // first two are dropped and the other two stay in front of 4.0. Trimming them would shift the
    // number in its cell.
    EXPECT_EQ(Describe(c.items[4].values.at(2)), "  4.0|") << "a value keeps its blanks";
    EXPECT_EQ(c.items[5].kind, ItemKind::HeadEnd);
    EXPECT_EQ(c.items[6].figure, "QSB_SGN70.PZK") << "a figure beside the form";
    EXPECT_EQ(c.items[7].kind, ItemKind::Caption);
    // This placement has blanks where a form name would stand and names only a figure, so it
    // becomes a Figure, while item 6 names both and carries its figure along with the form.
    EXPECT_EQ(c.items[8].kind, ItemKind::Figure);
    EXPECT_EQ(c.items[8].figure, "ZM_KNT0.PZK");
    EXPECT_EQ(c.items[9].kind, ItemKind::Keep);
    EXPECT_EQ(c.items[9].count, 12);
}

// A figure of 200 MB and a chapter line of 1 MB: once 3 GB and 80 s of
// work without a word; now skipped at once, the warning naming the limit.
// The figure is a sparse file: its size is judged before a byte is read.
TEST(HugePageFiles, AreSkippedNamingTheLimit)
{
    TempDir dir;
    const fs::path figure = dir / "ZM_HUGE.PZK";
    WriteBytes(figure, "zm_huge.pzk\r\n");
    // 200 << 20 is 209715200 bytes, the size the warning must state. The first line written above
    // is a plausible figure heading, so the size is what the reader has to stop at.
    fs::resize_file(figure, std::uintmax_t{200} << 20);
    Warnings warnings;
    EXPECT_FALSE(ReadFigure(figure, warnings).has_value());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "ZM_HUGE.PZK: 209715200 bytes, beyond the limit of 16777216 bytes of a page file; file skipped");

    // The file is about 1 MiB, well below the 16 MiB limit of a whole file, so it is the limit of
    // one line that must refuse it. The count in the warning, 1 << 20 = 1048576, leaves out the
    // line end.
    WriteBytes(dir / "QSB_01X.PDT", Cp932("表題") + "\r\n" + std::string(1 << 20, 'x') + "\r\n");
    // Emptied so that the size check below counts the chapter's warning alone.
    warnings.clear();
    EXPECT_FALSE(ReadChapter(dir / "QSB_01X.PDT", warnings).has_value());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "QSB_01X.PDT:2: 1048576 bytes, beyond the limit of 4096 bytes of a line; file skipped");
}

// A chapter whose lines all end in CR (or LF) reads as with CR LF; one that
// mixes its line ends is refused, naming the line.
TEST(ChapterLineEnds, OneKindReadsAlikeMixedIsRefusedNamingTheLine)
{
    TempDir dir;
    const std::vector<std::string> lines = {
        Cp932("表題"), Cp932("  26  12  14  10   0   0        x"), Cp932("$M0 見出しA"), Cp932("$M1 見出しB")};
    // Puts `end` after every line, the last one too, and rewrites the same file on each call, so
    // the line ends are the only difference between the runs.
    const auto read = [&](const std::string& end, Warnings& warnings) {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + end;
        WriteBytes(dir / "QSB_01X.PDT", bytes);
        return ReadChapter(dir / "QSB_01X.PDT", warnings);
    };
    for (const char* end : {"\r\n", "\n", "\r"}) {
        Warnings warnings;
        const std::optional<Chapter> c = read(end, warnings);
        ASSERT_TRUE(c.has_value());
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(Text(c->title), "表題");
        EXPECT_EQ(Text(c->dateTime), "26/12/14 10:00:00");
        ASSERT_EQ(c->items.size(), 2u);
        // The second heading is the last line of the file; finding it shows that the lines were
        // split to the end and not run together after the title.
        EXPECT_EQ(Describe(c->items[1].text), "見出しB|");
        // A picture is saved only when a screenshot folder is given, and only for the CR case;
        // without one the test checks the reading alone.
        if (const char* shots = testsupport::ScreenshotDir(); shots && std::string(end) == "\r") {
            // Called before a page is laid out or painted, since Qt's fonts need an application
            // object.
            GuiApp();
            const std::vector<Page> pages = LoadReport(dir.path(), warnings);
            ASSERT_FALSE(pages.empty());
            PageImage(pages[0], 800).save(QString::fromStdString((fs::path(shots) / "chapter_cr_only.png").string()));
        }
    }
    for (const char* end : {"\n\r", "\r\r\n"}) {
        Warnings warnings;
        EXPECT_FALSE(read(end, warnings).has_value());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "QSB_01X.PDT:2: line ends of more than one kind (CR LF, LF, CR); file skipped");
    }
}

// `warning` is only a part of the expected text, looked for inside the one warning the line must
// cause.
struct BadLineCase {
    const char* line;
    const char* warning;
    const char* why;
};
void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.why; }
// Takes the parameter through WithParamInterface, because ChapterTest already derives from
// testing::Test and TestWithParam would bring in that base a second time.
class BadChapterLineTest : public ChapterTest, public testing::WithParamInterface<BadLineCase> {};

TEST_P(BadChapterLineTest, IsSkippedWithAWarning)
{
    const BadLineCase& c = GetParam();
    // The good heading after the bad line is the probe: it must still arrive as the last item,
    // which shows that only the one line was dropped.
    const Chapter chapter = Read({c.line, "$M0 続き"});
    ASSERT_EQ(warnings.size(), 1u) << c.why;
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0] << "\n" << c.why;
    EXPECT_NE(warnings[0].find("QSB_01SKJN.PDT:3"), std::string::npos) << "file and line named; " << c.why;
    EXPECT_EQ(chapter.items.back().kind, ItemKind::Heading) << "reading goes on; " << c.why;
}
INSTANTIATE_TEST_SUITE_P(Lines, BadChapterLineTest,
                         testing::Values(BadLineCase{"$X  what", "line skipped", "an unknown code"},
                                         BadLineCase{
                                             "01  +3.500", "value line without a form", "a value before any form"},
                                         BadLineCase{"$0", "placement without a form", "a placement naming nothing"},
                                         BadLineCase{"$R  xx", "not a number", "a keep count that is no number"},
                                         BadLineCase{"plain text", "line skipped", "text that is no code"}));

// ---------------------------------------------------------------------------
// Forms and figures

TEST(Forms, TableFormJoinsAtCellsAndAddsTheTrailingBorders)
{
    TempDir dir;
    // After the name come the counts (2 rows, 3 columns, indent 4) and the column widths. Each row
    // then takes three lines: alignments, texts and borders, with @ in a joined cell. One more
    // border line follows the last row.
    WriteBytes(dir / "T.PFM",
               Cp932("T.PFM\r\n2,3,4,1\r\n10,8,6\r\n3,1,2\r\n$00,a,b\r\n1011,1011,1011\r\n"
                     "3,3,@\r\nx,y,@\r\n1110,1110,@\r\n1111,1111,1111\r\n"));
    Warnings warnings;
    const auto form = ReadForm(dir / "T.PFM", warnings);
    ASSERT_TRUE(form);
    EXPECT_TRUE(warnings.empty());
    // std::get throws if the file was taken for a text form, so the kind of form is checked here
    // as well.
    const auto& table = std::get<TableForm>(form->body);
    EXPECT_EQ(table.indent, 4);
    EXPECT_EQ(table.widths, (std::vector<int>{10, 8, 6}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][1].align, Align::Right);
    EXPECT_EQ(table.rows[0][2].align, Align::Left);
    // 1011 read in that order gives left yes, bottom no, right yes, top yes.
    EXPECT_EQ(table.rows[0][0].borders, (Borders{true, false, true, true})) << "digits: left, bottom, right, top";
    EXPECT_EQ(table.rows[1][1].span, 2) << "the @ cell joins the cell on its left";
    EXPECT_TRUE(table.rows[1][2].joined);
    // The row's own digits 1110 leave the top open; all four sides are set only together with the
    // 1111 line after the last row.
    EXPECT_EQ(table.rows[1][0].borders, (Borders{true, true, true, true})) << "trailing border line";
}

TEST(Forms, TextFormKeepsItsDeclaredCount)
{
    TempDir dir;
    // A single number in the second line, where a table has several, makes this a text form. It
    // announces 20 lines and holds two: the number is kept as written, and the lines are neither
    // padded nor refused.
    WriteBytes(dir / "T.PFM", Cp932("T.PFM\r\n20\r\na\r\nb\r\n"));
    Warnings warnings;
    const auto form = ReadForm(dir / "T.PFM", warnings);
    ASSERT_TRUE(form);
    const auto& text = std::get<TextForm>(form->body);
    EXPECT_EQ(text.declaredCount, 20);
    EXPECT_EQ(text.lines.size(), 2u);
}

TEST(Figures, RecordsAndTheirTextLines)
{
    TempDir dir;
    WriteBytes(dir / "F.PZK",
               Cp932("zm_f.pzk    図\r\n46  14\r\nL  100  300 4000  300 0 3\r\n"
                     "K  300  460  120  120   90 2\r\n杭長\r\n# 注記\r\nP 3300  250 3200  250 3200  150 2\r\n"
                     "A 3000  250 15 2\r\nQ 1 2 3\r\nL 1 2\r\n"));
    Warnings warnings;
    const auto figure = ReadFigure(dir / "F.PZK", warnings);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->heightLines, 14);
    ASSERT_EQ(figure->records.size(), 4u) << "the note is not drawn, the two bad records are skipped";
    // Index 1 is the K record, as records keep the order of the file; its angle is the fifth
    // number.
    const auto& text = std::get<FigText>(figure->records[1]);
    EXPECT_EQ(text.angle, 90);
    EXPECT_EQ(Text(text.glyphs), "杭長");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("F.PZK:9: record skipped: Q 1 2 3"), std::string::npos) << warnings[0];
}

/// Figure sizes and points beyond the page: the record (or the height) is
/// refused with the file and line named, and nothing overflows.
struct BeyondPageCase {
    // A std::string and not a pointer as in the cases above, so that the whole file with its
    // heading lines stands in the case.
    std::string bytes;
    std::size_t records;  // kept
    // The height given in the file's second line if it lies in 1..65, otherwise the one taken from
    // the records kept, and 0 when none is left. A lowest point at 250 gives 3 lines and one at
    // 6500 gives 65: a hundred units to a line, rounded up.
    int heightLines;
    const char* warning;  // part of a warning
    const char* why;
};
void PrintTo(const BeyondPageCase& c, std::ostream* os) { *os << c.why; }
class FigureBeyondPageTest : public testing::TestWithParam<BeyondPageCase> {};

TEST_P(FigureBeyondPageTest, IsRefusedNamingTheLine)
{
    const BeyondPageCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "ZM_A.PZK", c.bytes);
    Warnings warnings;
    const auto figure = ReadFigure(dir / "ZM_A.PZK", warnings);
    // Refusing a record must not refuse the file: the figure is returned even when no record is
    // left.
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->records.size(), c.records) << c.why;
    EXPECT_EQ(figure->heightLines, c.heightLines) << c.why;
    // Some warning has to hold the text; others may stand beside it, since one file can have both
    // a bad height and a bad record.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
        return w.find(c.warning) != std::string::npos;
    })) << testing::PrintToString(warnings);
}
// The page's own edge belongs to it: points at 4100 across and 6500 down are kept, while -1 is
// refused. The cases at the integer limits need the check to come before any arithmetic on the
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Figures, FigureBeyondPageTest,
    testing::Values(BeyondPageCase{"ZM_A.PZK\r\n46 0\r\nL  0 2147483647 10 10 0 3\r\n",
                                   0,
                                   0,
                                   "ZM_A.PZK:3: record beyond the page skipped: L  0 2147483647",
                                   "a point at the integer limit: its height in lines once overflowed"},
                    BeyondPageCase{"ZM_A.PZK\r\n46 2147483647\r\nL 0 0 100 250 0 3\r\n",
                                   1,
                                   3,
                                   "ZM_A.PZK:2: figure height 2147483647 lines beyond the page (1..65)",
                                   "a height near the integer limit: taken from the drawing"},
                    BeyondPageCase{"ZM_A.PZK\r\n46 66\r\nA 4100 6500 0 1\r\n",
                                   1,
                                   65,
                                   "ZM_A.PZK:2: figure height 66",
                                   "one line more than a page; a circle at the page's corner is on it"},
                    BeyondPageCase{"ZM_A.PZK\r\n46 5\r\nA -1 100 10 1\r\nL 0 0 4100 0 0 1\r\n",
                                   1,
                                   5,
                                   "ZM_A.PZK:3: record beyond the page",
                                   "a point left of the page"},
                    BeyondPageCase{"ZM_A.PZK\r\n46 5\r\nK 100 100 99999 120 0 2\r\nx\r\n",
                                   0,
                                   5,
                                   "ZM_A.PZK:3: record beyond the page",
                                   "a character wider than the page"},
                    BeyondPageCase{"ZM_A.PZK\r\n46 5\r\nK 100 100 120 120 -2147483648 2\r\nx\r\n",
                                   0,
                                   5,
                                   "ZM_A.PZK:3: record beyond the page",
                                   "an angle of no real turn"},
                    BeyondPageCase{"ZM_A.PZK\r\n46 5\r\nP 0 0 2147483647 0 0 10 1\r\n",
                                   0,
                                   5,
                                   "ZM_A.PZK:3: record beyond the page",
                                   "an arc centre at the integer limit"}));

/// The numbers of a figure record are read as a stream reads whole numbers:
/// the same records kept with the same values, the same ones skipped.
struct NumberFormCase {
    const char* line;
    const char* why;
};
void PrintTo(const NumberFormCase& c, std::ostream* os) { *os << c.why; }
class FigureNumberFormTest : public testing::TestWithParam<NumberFormCase> {};

TEST_P(FigureNumberFormTest, ReadAsAStreamReadsThem)
{
    const NumberFormCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "ZM_N.PZK", std::string("ZM_N.PZK\r\n46 5\r\n") + c.line + "\r\n");
    Warnings warnings;
    const auto figure = ReadFigure(dir / "ZM_N.PZK", warnings);
    ASSERT_TRUE(figure);
    // The expected result is not written into the cases but worked out by a real stream. The code
    // letter is cut off first, so "L100 300 ..." leaves "100 300 ..." and is a good record.
    std::istringstream in(std::string(c.line).substr(1));
    FigLine expected{};
    // True only if all six numbers were read. "0 3x 9" passes with width 3, as the stream has
    // stopped before the x; "0x3 1" gives style 0 and then fails on the x. A number too large for
    // int fails as well.
    if (in >> expected.x1 >> expected.y1 >> expected.x2 >> expected.y2 >> expected.style >> expected.width) {
        ASSERT_EQ(figure->records.size(), 1u) << c.why << testing::PrintToString(warnings);
        const auto& line = std::get<FigLine>(figure->records[0]);
        // Ties the six fields into tuples of references, so one comparison covers the whole
        // record.
        EXPECT_EQ(std::tie(line.x1, line.y1, line.x2, line.y2, line.style, line.width),
                  std::tie(expected.x1, expected.y1, expected.x2, expected.y2, expected.style, expected.width))
            << c.why;
    } else {
        EXPECT_TRUE(figure->records.empty()) << c.why;
        // One bad number may cost one warning, not one for each number that could not be read.
        ASSERT_EQ(warnings.size(), 1u) << c.why;
        EXPECT_NE(warnings[0].find("ZM_N.PZK:3: record skipped"), std::string::npos) << warnings[0];
    }
}
INSTANTIATE_TEST_SUITE_P(
    Figures, FigureNumberFormTest,
    testing::Values(NumberFormCase{"L 100 300 4000 300 0 3", "plain numbers"},
                    NumberFormCase{"L\t+100\v0300\f4000 300 -0 3",
                                   "tab, vertical tab and form feed as blanks (CR ends the line), a plus sign, "
                                   "leading zeros, minus zero"},
                    NumberFormCase{"L 100 300 4000 300 0 3x 9", "text after the last number is not read"},
                    NumberFormCase{"L 100 300 4000 300 0x3 1", "a number ends at the first other character"},
                    NumberFormCase{"L 1e3 300 4000 300 0 3", "no exponent in a whole number"},
                    NumberFormCase{"L 100 300 4000 300 0 -", "a sign without digits"},
                    NumberFormCase{"L 100 300 4000 300 0 +-3", "two signs"},
                    NumberFormCase{"L 100 300 4000 300 0 - 3", "a blank after the sign"},
                    NumberFormCase{"L 100 300 4000 300 2147483648 3", "one beyond int"},
                    NumberFormCase{"L 100 300 4000 300 -2147483648 3", "int's smallest value"},
                    NumberFormCase{"L 100 300 4000 300 99999999999999999999 3", "far beyond any integer"},
                    NumberFormCase{"L 100 300 4000 300 0", "a number missing"},
                    NumberFormCase{"L100 300 4000 300 0 3", "no blank after the code"}));

/// Damaged files of every kind: read without a crash, a hang or an exception.
struct DamagedCase {
    const char* name;
    // Must be a std::string: the binary case starts with a zero byte, at which a plain character
    // pointer would already end, so that case also passes its length.
    std::string bytes;
    const char* why;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.why; }
class DamagedFileTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, IsReadWithoutStopping)
{
    const DamagedCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / c.name, c.bytes);
    Warnings warnings;
    // Each file goes through all three readers whatever its extension, so damage made for one kind
    // also meets the other two. The results are ignored; what counts is that the calls return and
    // throw nothing.
    EXPECT_NO_THROW({
        ReadForm(dir / c.name, warnings);
        ReadFigure(dir / c.name, warnings);
        ReadChapter(dir / c.name, warnings);
    }) << c.why;
}
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    testing::Values(
        DamagedCase{"EMPTY.PFM", "", "an empty file"},
        DamagedCase{"HUGE.PFM", "X\r\n999999999,999999999,99999\r\n1,2\r\n", "absurd table sizes, rows missing"},
        DamagedCase{"COUNT.PFM", "X\r\n-5\r\na\r\n", "negative line count"},
        DamagedCase{
            "BIN.PZK", std::string("\x00\xff\x81\r\nK 1 2 3 4 5 6\r\n", 17), "binary bytes, a text record at the end"},
        DamagedCase{"CUT.PDT", "t\r\n  2", "chapter cut inside its header line"},
        DamagedCase{"LEAD.PDT", "t\r\nh\r\n$M0 \x81", "a lead byte at the end of the file"}));

TEST(ChapterFiles, QsbChaptersInNameOrderWhateverTheirCase)
{
    TempDir dir;
    // Three of these names must stay out: one with the extension of a form, one with another
    // prefix, and one with nothing between prefix and extension.
    for (const char* name :
         {"QSB_08KEKA.PDT", "QSB_00CHCK.PDT", "qsb_051pil.pdt", "QSB_01SKJN.PFM", "ZM_A.PDT", "QSB_.PDT"})
        WriteBytes(dir / name, "x\r\n");
    std::vector<std::string> names;
    for (const auto& p : ChapterFiles(dir.path())) names.push_back(p.filename().string());
    // A plain byte comparison would put the lower-case name last, since small letters come after
    // capitals; here 051 has to stand between 00 and 08.
    EXPECT_EQ(names, (std::vector<std::string>{"QSB_00CHCK.PDT", "qsb_051pil.pdt", "QSB_08KEKA.PDT"}));
}

// ---- one run's pages ---------------------------------------------------------

/// A chapter and its form, marked as one run's, then `change` made to the folder.
struct RunSetCase {
    // Runs after the folder has been marked, so it plays the part of whatever happened once the
    // run was over.
    std::function<void(const fs::path&)> change;
    // The complete list in its order, compared as a whole: an extra or missing message fails the
    // case, and an empty list means the folder passes as one run.
    std::vector<std::string> problems;
    const char* why;
};
void PrintTo(const RunSetCase& c, std::ostream* os) { *os << c.why; }
class RunSetTest : public testing::TestWithParam<RunSetCase> {};

TEST_P(RunSetTest, ShowsOnlyPagesOfOneRun)
{
    const RunSetCase& c = GetParam();
    TempDir dir;
    // The chapter places A.PFM, so the form is one of the pages the report needs.
    WriteBytes(dir / "QSB_01A.PDT", "title\r\nhead\r\n$0  A.PFM\r\n");
    WriteBytes(dir / "A.PFM", "A.PFM\r\n1\r\ntext\r\n");
    // Marking must come between writing the files and changing them: marked later, the folder
    // would agree with its mark again and most changes would go unseen.
    marked_pages::MarkAsOneRun(dir.path());
    c.change(dir.path());
    EXPECT_EQ(RunSetProblems(dir.path()), c.problems) << c.why;
}

/// The check list's chapter beside the report, each mark naming the
/// calculation file its pages were made from.
void MarkReportAndCheckList(const fs::path& d, const std::string& reportCal, const std::string& checkListCal)
{
    WriteBytes(d / "QSB_00CHCK.PDT", "title\r\nhead\r\n");
    // The first list names the pages, the second the input they were made from. The text passed
    // for the calculation file stands for its content, so equal texts mean the same file and
    // different texts another one.
    WriteBytes(
        d / kCheckListMarkFile,
        RunMarkBytes({MarkOf("QSB_00CHCK.PDT", ReadBytes(d / "QSB_00CHCK.PDT"))}, {MarkOf(kCalFile, checkListCal)}));
    // Keeps the page list of the existing report mark and adds only the calculation file. The mark
    // must exist already, as the result is dereferenced unchecked; it is read in full before the
    // same file is written, because arguments are evaluated before the call.
    WriteBytes(d / kReportMarkFile, RunMarkBytes(*ReadRunMark(d / kReportMarkFile), {MarkOf(kCalFile, reportCal)}));
}

const std::string kLongLineForm = "A.PFM\r\n1\r\n" + std::string(kMaxPageLineBytes + 1, 'x') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Folders, RunSetTest,
    testing::Values(
        RunSetCase{[](const fs::path&) {}, {}, "as the run left it"},
        RunSetCase{[](const fs::path& d) { WriteBytes(d / "A.PFM", "A.PFM\r\n1\r\nnewer\r\n"); },
                   {"A.PFM: QSB_REPORT.RUN の実行で書かれたファイルではありません（別の実行のページが混じっています）"},
                   "a form of another run"},
        RunSetCase{[](const fs::path& d) { fs::remove(d / "A.PFM"); },
                   {"A.PFM: ファイルが見つかりません（QSB_REPORT.RUN の報告書のページがそろっていません）"},
                   "a form missing"},
        RunSetCase{[](const fs::path& d) { WriteBytes(d / "QSB_02B.PDT", "title\r\nhead\r\n"); },
                   {"QSB_02B.PDT: どの実行の印にも名前のない章です（別の実行の章か、書きかけの報告書です）"},
                   "a chapter of an earlier run"},
        RunSetCase{
            [](const fs::path& d) { fs::remove(d / kReportMarkFile); },
            {"QSB_REPORT.RUN: 実行の印がありません（書き出しが終わっていない報告書です）。印のない章: QSB_01A.PDT"},
            "no mark: the writer did not finish"},
        RunSetCase{
            [](const fs::path& d) {
                // With no mark left, the chapter's name decides which missing mark it is listed
                // under: QSB_00CHCK.PDT under the check list's, the other two under the report's.
                WriteBytes(d / "QSB_02B.PDT", "title\r\nhead\r\n");
                WriteBytes(d / "QSB_00CHCK.PDT", "title\r\nhead\r\n");
                fs::remove(d / kReportMarkFile);
            },
            {"CHKLIST.RUN: 実行の印がありません（書き出しが終わっていない報告書です）。印のない章: QSB_00CHCK.PDT",
             "QSB_REPORT.RUN: 実行の印がありません（書き出しが終わっていない報告書です）。印のない章: "
             "QSB_01A.PDT, QSB_02B.PDT"},
            "no marks at all: each missing mark named once, with the chapters it would name"},
        RunSetCase{[](const fs::path& d) { WriteBytes(d / kReportMarkFile, "2\r\n"); },
                   {"QSB_REPORT.RUN: 実行の印を読めません（2行目: ファイル数 2 と行数が合いません）",
                    "QSB_01A.PDT: どの実行の印にも名前のない章です（別の実行の章か、書きかけの報告書です）"},
                   "a damaged mark"},
        RunSetCase{[](const fs::path& d) {
                       fs::remove(d / "QSB_01A.PDT");  // removed by a calculation run, as its forms
                       // The report's mark still stands and names a chapter that is gone. Only the
                       // check list is left to show, and the next call gives it a mark of its own.
                       WriteBytes(d / "QSB_00CHCK.PDT", "title\r\nhead\r\n");
                       marked_pages::MarkAsOneRun(d, kCheckListMarkFile);
                   },
                   {},
                   "a mark whose chapters are gone is not asked"},
        RunSetCase{[](const fs::path& d) {
                       WriteBytes(d / "A.PFM", kLongLineForm);
                       // Marked again after the change, so the mark agrees with the new form and
                       // the line's length is the only thing left to report.
                       marked_pages::MarkAsOneRun(d);
                   },
                   {"A.PFM 3行目: 4097 バイトで、1行の上限 4096 バイトを超えます"},
                   "a line beyond the limit: the file and the line named, never a chapter dropped"},
        RunSetCase{[](const fs::path& d) { MarkReportAndCheckList(d, "one project", "one project"); },
                   {},
                   "the report and the check list of one calculation file"},
        RunSetCase{[](const fs::path& d) { MarkReportAndCheckList(d, "one project", "another project"); },
                   {"CHKLIST.RUN: 入力チェックリストは報告書（QSB_REPORT.RUN）とは別の計算ファイル TVK_WIN.CAL "
                    "から作られています"},
                   "a check list of another calculation file beside the report: not one document"}));

}  // namespace page_files_test
}  // namespace palinor
