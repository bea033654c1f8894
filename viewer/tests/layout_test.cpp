// Laying the pages out: the grid positions of form text, tables, figures,
// and the page breaks ("$1", repeated heads, kept blocks, headings).
#include "viewer/layout.h"
#include "viewer/stamps.h"

#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <string>
#include <vector>

namespace palinor {
namespace layout_test {

namespace fs = std::filesystem;
using testsupport::TempDir;
using testsupport::WriteBytes;

// A hit's page counts from 0, and x and y are the run's own left edge and baseline in layout
// units, so they compare directly with Column() and Baseline().
struct Found {
    int page;
    double x, y;
};

// Joins the glyphs back into UTF-8, blanks included, so a search must spell out a run's leading
// and trailing blanks, as in "   表の題" or "列目 ".
std::string Text(const TextRun& run)
{
    std::string s;
    for (const Glyph& g : run.glyphs) s += g.utf8;
    return s;
}

/// Every run whose text is `text`.
std::vector<Found> FindText(const std::vector<Page>& pages, const std::string& text)
{
    // A form line is split into runs at its fields: "  杭$01列目" gives "  杭", the value and "列目",
    // each found by itself and not as a part of a longer text. Hits come in page order and, within
    // a page, in the order of its shapes, so [0] is the earliest.
    std::vector<Found> found;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Shape& s : pages[p].shapes)
            if (const auto* run = std::get_if<TextRun>(&s); run != nullptr && Text(*run) == text)
                found.push_back({static_cast<int>(p), run->x, run->y});
    return found;
}

// Keeps the order in which the shapes stand on the page, which the border and frame tests rely on.
// Nothing is filtered out here: a caller that wants a table's rules or a figure's lines selects
// them by position or width.
std::vector<LineShape> Lines(const Page& page)
{
    std::vector<LineShape> lines;
    for (const Shape& s : page.shapes)
        if (const auto* l = std::get_if<LineShape>(&s)) lines.push_back(*l);
    return lines;
}

// Lines count from 0 at the top of the text area. A line is 100 units high, as the figure test
// shows by writing two lines as 200.
double Baseline(int line) { return kTextTop + line * kLineHeight + kFormBaseline; }
// Columns are half-width cells counted from 0; a full-width character such as 杭 takes two of them.
double Column(int column) { return kFormLeft + column * kColumnWidth; }

// A name with a dot is taken as a complete file name, so "ONE" becomes "ONE.PFM" while "NONE.PFM"
// stays as it is.
std::string FormFile(const std::string& name) { return name.find('.') == std::string::npos ? name + ".PFM" : name; }

// The value goes to field 1, the "$01" of the forms below; a test that needs other fields sets
// item.values itself. newPage stands for the "$1" mark of the case descriptions, and figure names
// a drawing placed beside the form.
ChapterItem Place(const std::string& form, const std::string& value = "", bool newPage = false,
                  const std::string& figure = "")
{
    ChapterItem item;
    item.kind = ItemKind::Place;
    item.form = FormFile(form);
    item.figure = figure;
    item.newPage = newPage;
    // An empty value leaves the field without an entry instead of giving it an empty one. The
    // literals here are UTF-8 while the parser is fed CP932 bytes, hence the conversion; plain
    // ASCII values are the same in both and are passed straight in by some tests.
    if (!value.empty()) item.values[1] = ParseRichLine(Utf8ToCp932(value), false);
    return item;
}
// The meaning of name depends on the kind: a figure's file, the text of a heading or caption, or
// the form that a repeated head uses. The count is used by Keep, as the number of placements to
// hold together.
ChapterItem Item(ItemKind kind, const std::string& name = "", int count = 0)
{
    ChapterItem item;
    item.kind = kind;
    item.count = count;
    // An empty name must stay empty for kinds such as HeadEnd and Keep; passed through FormFile it
    // would turn into ".PFM".
    if (kind == ItemKind::Figure)
        item.figure = name;
    else
        item.form = name.empty() ? name : FormFile(name);
    // The branch above has already stored the heading's words as if they were a form's name. They
    // are moved to the text here and the form is cleared, so that no file is looked up under them.
    if (kind == ItemKind::Heading || kind == ItemKind::Caption) {
        item.level = 1;
        item.text = ParseRichLine(Utf8ToCp932(name), false);
        item.form.clear();
    }
    return item;
}
// Each "ONE" takes one line, so Fill(n) pushes what follows down by exactly n lines. Its text "f"
// must differ from the markers, since a marker has to be found exactly once.
std::vector<ChapterItem> Fill(int lines)
{
    return std::vector<ChapterItem>(static_cast<std::size_t>(lines), Place("ONE", "f"));
}
// Chains fillers, tables and single items into one chapter's list, in the order given.
std::vector<ChapterItem> Join(std::initializer_list<std::vector<ChapterItem>> parts)
{
    std::vector<ChapterItem> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

/// A table: its head, "$H", `rows` rows "R1", "R2" ... and the end of the head.
std::vector<ChapterItem> TableOf(int rows)
{
    std::vector<ChapterItem> items = {Place("HEAD"), Item(ItemKind::HeadStart, "HEAD")};
    for (int r = 1; r <= rows; ++r) items.push_back(Place("ONE", "R" + std::to_string(r)));
    items.push_back(Item(ItemKind::HeadEnd));
    return items;
}

/// Forms and figures of the tests, in a fresh folder.
class LayoutTest : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so a test can add or replace forms
    // without touching another's. A text form is its name, its number of lines and then the lines;
    // a table form has rows, columns and indent in place of the number of lines.
    LayoutTest()
    {
        // The caret widens the field by one column, so "$01^" is four columns wide. One line high,
        // this is the unit from which the page fillings are built.
        Write("ONE.PFM", "ONE.PFM\r\n1\r\n$01^\r\n");
        Write("FIVE.PFM", "FIVE.PFM\r\n5\r\n$01\r\n-\r\n-\r\n-\r\n-\r\n");
        // Text without fields on a single line.
        Write("HEAD.PFM", "HEAD.PFM\r\n1\r\nHEAD\r\n");
        Write("TITLE.PFM", "TITLE.PFM\r\n1\r\n   表の題\r\n");
        Write("BLANK.PFM", "BLANK.PFM\r\n1\r\n\r\n");
        // The notes differ in shape on purpose: NOTE has text on both its lines, SIGMA a blank
        // line and then one line of text, so SIGMA's text stands one line below the place where
        // the form starts.
        Write("NOTE.PFM", "NOTE.PFM\r\n2\r\n * 注記\r\n   続き\r\n");
        Write("SIGMA.PFM", "SIGMA.PFM\r\n2\r\n\r\n    * : σy\r\n");
        Write("CLOSING.PFM", "CLOSING.PFM\r\n1\r\n    $01^^^^^^^^^^\r\n");
        Write("TABLE.PFM", "TABLE.PFM\r\n1,1,0\r\n4\r\n1\r\nT\r\n1111\r\n");
        // These three end in blank lines in different ways. SEP has one closing blank line. PAD
        // declares 20 lines but holds three. TRAIL holds three lines of content and then five
        // blank ones, one of them a single space, which counts as blank too. Changing a count here
        // shifts the expected lines of the break cases.
        Write("SEP.PFM", "SEP.PFM\r\n3\r\n$01\r\n-\r\n\r\n");
        Write("PAD.PFM", "PAD.PFM\r\n20\r\n$01\r\n-\r\n\r\n");
        Write("TRAIL.PFM", "TRAIL.PFM\r\n8\r\n$01\r\n-\r\n-\r\n\r\n\r\n \r\n\r\n\r\n");
        std::string tall = "TALL.PFM\r\n100\r\n";
        for (int i = 0; i < 99; ++i) tall += "t\r\n";
        Write("TALL.PFM", tall + "$01\r\n");
        // The second number of a figure's header is its height in lines: 64 is more than a page's
        // 61 lines of text and makes the figure page-tall, while SIDE with 3 stands beside a form.
        Write("FULL.PZK", "zm_full.pzk    図\r\n46  64\r\nL  100  300 4000  300 0 3\r\n");
        Write("SIDE.PZK", "zm_side.pzk    図\r\n46   3\r\nL 3000   50 3500   50 0 2\r\n");
        Write("FRAME.PZK",
              "zm_frame.pzk    図\r\n46  64\r\nL  100  200 4000  200 0 2\r\nL  100 6300 4000 6300 0 2\r\n"
              "L  100  200  100 6300 0 2\r\nL 4000  200 4000 6300 0 2\r\nK  200  460  120  120    0 2\r\n図題\r\n");
    }
    // The forms are stored as CP932, so the Japanese literals are converted on their way to the
    // file.
    void Write(const std::string& name, const std::string& utf8) { WriteBytes(dir_ / name, Utf8ToCp932(utf8)); }
    // Runs the layout on the forms written so far, so Write() must come before it. With more than
    // one chapter, each gets the same items and differs only in its title, 章1, 章2 and so on.
    std::vector<Page> Pages(std::vector<ChapterItem> items, int chapters = 1)
    {
        std::vector<Chapter> list;
        for (int c = 0; c < chapters; ++c) {
            Chapter chapter;
            chapter.title = DecodeGlyphs(Utf8ToCp932("章" + std::to_string(c + 1)));
            chapter.jobTitle = DecodeGlyphs("JOB");
            chapter.dateTime = DecodeGlyphs("26/12/03 09:05:07");
            chapter.items = items;
            list.push_back(std::move(chapter));
        }
        // Warnings collect in the fixture, so a second call within one test adds to those of the
        // first.
        return LayOut(list, FolderLookup(dir_.path()), warnings);
    }
    TempDir dir_;
    Warnings warnings;
};

TEST_F(LayoutTest, TextFormFieldsSitOnTheGrid)
{
    // On the second line, two blanks and 杭 fill columns 0 to 3, "$01" takes 4 to 6, 列目 takes 7 to
    // 10, a blank takes 11, and field 2 starts at 12. That field is seven columns wide, so its
    // nine-character value runs past its end and " 終" moves from column 19 to 21.
    Write("F.PFM", "F.PFM\r\n2\r\n  杭$01列目\r\n  杭$01列目 $02^^^^ 終\r\n");
    ChapterItem item = Place("F", "12");
    item.values[2] = ParseRichLine("123456789", false);
    const auto pages = Pages({item});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(warnings.empty());
    const auto kanji = FindText(pages, "  杭");
    ASSERT_EQ(kanji.size(), 2u);
    EXPECT_EQ(kanji[0].x, Column(0));
    EXPECT_EQ(kanji[0].y, Baseline(0));
    EXPECT_EQ(kanji[1].y, Baseline(1));
    // "12" is one column shorter than "$01"; the text behind it must not slide left into the free
    // column.
    const auto value = FindText(pages, "12");
    ASSERT_EQ(value.size(), 2u);
    EXPECT_EQ(value[0].x, Column(4)) << "a value starts where its field starts";
    const auto after = FindText(pages, "列目");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].x, Column(7)) << "the text after a field stays at its column";
    const auto pushed = FindText(pages, "列目 ");
    ASSERT_EQ(pushed.size(), 1u);
    const auto end = FindText(pages, " 終");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].x, Column(12 + 9)) << "a value longer than its field pushes the rest on";
}

TEST_F(LayoutTest, ARowsWidestSoundValueKeepsTheTablesColumns)
{
    // A section-force row as chapter 5 writes it ("%9.3f" into a cell of 12):
    // a moment of -10000.000 kN*m is wider than its printf field, not its cell.
    Write("ROW.PFM", "ROW.PFM\r\n1,3,7\r\n10,12,12\r\n1,1,1\r\n$00 ,$01 ,$02 \r\n1010,1010,1010\r\n");
    // Fills fields 0 to 2 of a row. The third value is the same in both rows, so its position
    // shows whether a wider second value has pushed the next cell.
    auto row = [](const char* position, const char* moment) {
        ChapterItem item = Place("ROW");
        item.values[0] = ParseRichLine(position, false);
        item.values[1] = ParseRichLine(moment, false);
        item.values[2] = ParseRichLine("   -1.000", false);
        return item;
    };
    const auto pages = Pages({row("  0.000", "    0.000"), row("  1.000", "-10000.000")});
    ASSERT_EQ(pages.size(), 1u);
    const auto narrow = FindText(pages, "    0.000"), wide = FindText(pages, "-10000.000");
    ASSERT_EQ(narrow.size(), 1u);
    ASSERT_EQ(wide.size(), 1u);
    // The texts are nine and ten characters long and right-aligned, so the wider one starts one
    // column further left and their right ends coincide.
    EXPECT_EQ(narrow[0].x + 9 * kColumnWidth, wide[0].x + 10 * kColumnWidth) << "both end at the cell's blank";
    const auto shear = FindText(pages, "   -1.000");
    ASSERT_EQ(shear.size(), 2u);
    EXPECT_EQ(shear[0].x, shear[1].x) << "the next column stays where it was";
}

TEST_F(LayoutTest, TableCellsAlignInTheirColumnsWithTheirBorders)
{
    // The first line gives 2 rows, 3 columns and an indent of 2. Each row then has its alignments
    // (1 right, 2 left, 3 centred), its cell texts and its border flags, in the order left,
    // bottom, right, top. "@" joins a cell to the one on its left, so x is centred over 8 + 6 = 14
    // columns.
    Write("T.PFM",
          "T.PFM\r\n2,3,2\r\n10,8,6\r\n1,2,3\r\n$01,ab,c\r\n1111,0100,0001\r\n3,3,@\r\n中,x,@\r\n0000,1000,@\r\n");
    const auto pages = Pages({Place("T", "1.5")});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(FindText(pages, "1.5").size(), 1u);
    EXPECT_EQ(FindText(pages, "1.5")[0].x, Column(2 + 10 - 3) - kCellMargin)
        << "right-aligned after the indent, clear of the rule";
    EXPECT_EQ(FindText(pages, "ab")[0].x, Column(12) + kCellMargin) << "left-aligned, clear of the rule";
    EXPECT_EQ(FindText(pages, "c")[0].x, Column(20) + 2.5 * kColumnWidth) << "centred: (6 - 1) / 2";
    EXPECT_EQ(FindText(pages, "中")[0].x, Column(2 + 4)) << "centred full-width text";
    EXPECT_EQ(FindText(pages, "x")[0].x, Column(12) + 6.5 * kColumnWidth) << "centred over the joined cells (8 + 6)";
    const double top = kTextTop, bottom = kTextTop + kLineHeight;
    // Lines above the text area belong to the page and not to the table, so they are left out. The
    // comparison below is an exact one and also fixes the drawing order: cell by cell, and within
    // a cell in the order of its flags.
    std::vector<std::vector<double>> lines;
    for (const LineShape& l : Lines(pages[0]))
        if (l.y1 >= kTextTop) lines.push_back({l.x1, l.y1, l.x2, l.y2});
    const std::vector<std::vector<double>> expected = {
        {Column(2), top, Column(2), bottom},                     // cell 1: left
        {Column(2), bottom, Column(12), bottom},                 //         bottom
        {Column(12), top, Column(12), bottom},                   //         right
        {Column(2), top, Column(12), top},                       //         top
        {Column(12), bottom, Column(20), bottom},                // cell 2: bottom only
        {Column(20), top, Column(26), top},                      // cell 3: top only
        {Column(12), bottom, Column(12), bottom + kLineHeight},  // row 2, joined cell: left
    };
    EXPECT_EQ(lines, expected);
}

/// A table cell's text as the form gives it: alignment, cell width, text.
struct CellCase {
    int align, width;
    const char* text;
    const char* why;
};
// The test framework finds this overload through the parameter's namespace and prints the
// description instead of the struct's raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.why; }
class CellTextTest : public LayoutTest, public testing::WithParamInterface<CellCase> {};

/// What a cell shows stays inside its rules with half a millimetre to spare.
TEST_P(CellTextTest, StaysClearOfTheCellsRules)
{
    // Half a millimetre is 10 units here. The cell has an indent of 4, so its rules stand at
    // Column(4) and Column(4 + width), and the visible text must keep this distance from both.
    constexpr double kRuleGap = 10;
    const CellCase& c = GetParam();
    Write("CELL.PFM",
          "CELL.PFM\r\n1,1,4\r\n" + std::to_string(c.width) + "\r\n" + std::to_string(c.align) + "\r\n" + c.text +
              "\r\n1111\r\n");
    const auto pages = Pages({Place("CELL")});
    ASSERT_EQ(pages.size(), 1u);
    // The start values lie outside any page, so if no text of the cell is found the check left <
    // right fails instead of the test passing on nothing.
    double left = 1e9, right = -1e9, narrowest = kColumnWidth;
    for (const Shape& s : pages[0].shapes) {
        const auto* run = std::get_if<TextRun>(&s);
        if (run == nullptr || run->y < kTextTop || run->y > kTextBottom) continue;  // the cell, not the page header
        // Measures the visible part of a run and ignores the blanks around it. For "  12345678"
        // lead ends at 2 and last at 10, so the ink runs from 2 to 10 columns after the run's x. A
        // blank in the middle adds nothing to lead, because last is no longer 0 by then.
        int lead = 0, columns = 0, last = 0;
        for (const Glyph& g : run->glyphs) {
            columns += g.columns;
            if (g.utf8 == " ") {
                lead += last == 0 ? g.columns : 0;
                continue;
            }
            last = columns;
        }
        narrowest = std::min(narrowest, run->columnWidth);
        // A text with an exponent comes as several runs with widths of their own, so the limits
        // are gathered over all of them using each run's column width.
        left = std::min(left, run->x + lead * run->columnWidth);
        right = std::max(right, run->x + last * run->columnWidth);
    }
    ASSERT_LT(left, right) << c.why;
    EXPECT_GE(left, Column(4) + kRuleGap) << c.why;
    EXPECT_LE(right, Column(4 + c.width) - kRuleGap) << c.why;
    // Text as wide as its cell can clear the rules only by being set narrower, but it may lose
    // less than a tenth of its width.
    EXPECT_GT(narrowest, 0.9 * kColumnWidth) << c.why << ": narrowed no more than needed";
}
INSTANTIATE_TEST_SUITE_P(
    Cells, CellTextTest,
    testing::Values(CellCase{3, 16, "N値→Kh値(道示)", "centred, one column to spare: half a column each side"},
                    CellCase{3, 14, "受梁(水 平 部)", "centred text as wide as its cell"},
                    CellCase{2, 14, "受梁(鉛 直 部)", "left-aligned text as wide as its cell"},
                    CellCase{1, 12, "1.961×10$U-2$Z", "right-aligned, its exponent at the cell's end"},
                    CellCase{1, 10, "  12345678", "right-aligned, blanks before it"}));

TEST_F(LayoutTest, TextOfACellTooNarrowForItsMarginsIsKeptWhole)
{
    // The first cell has width 0, so no narrowing could fit "ab" between its rules. The text must
    // still come out as one unbroken run.
    Write("NARROW.PFM", "NARROW.PFM\r\n1,2,4\r\n0,6\r\n1,1\r\nab,c\r\n1111,1111\r\n");
    const auto pages = Pages({Place("NARROW")});
    const auto found = FindText(pages, "ab");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].x, Column(4)) << "from the cell's left, as wide as it comes";
}

// One chapter to lay out and the single run in it whose place proves the rule. A page holds 61
// lines, numbered 0 to 60.
struct BreakCase {
    std::vector<ChapterItem> items;
    // This must match a whole run that occurs once in the result. A table head serves as marker
    // just where it is not repeated, so finding it once also shows that the table was not split.
    std::string marker;
    int page, line;
    // The total number of pages, which catches a stray page that the marker's place alone would
    // not show.
    std::size_t pages;
    const char* why;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.why; }
class PageBreakTest : public LayoutTest, public testing::WithParamInterface<BreakCase> {};

// Each case has its own fixture and is laid out as one chapter, so the end of its list is also the
// end of a chapter, where the rules for short tails apply. That is why several tables are followed
// by Fill(3): the text after them turns those rules off.
TEST_P(PageBreakTest, PutsTheMarkerWhereItBelongs)
{
    const BreakCase& c = GetParam();
    const auto pages = Pages(c.items);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(pages.size(), c.pages) << c.why;
    const auto found = FindText(pages, c.marker);
    // An assertion, not an expectation: the lines below index the first hit, which must exist.
    ASSERT_EQ(found.size(), 1u) << c.why;
    EXPECT_EQ(found[0].page, c.page) << c.why;
    EXPECT_EQ(found[0].y, Baseline(c.line)) << c.why;
}
INSTANTIATE_TEST_SUITE_P(
    Breaks, PageBreakTest,
    testing::Values(
        BreakCase{{Place("ONE", "A", true)}, "A", 0, 0, 1, "$1 on a page that holds nothing starts no new page"},
        BreakCase{Join({Fill(1), {Place("ONE", "B", true)}}), "B", 1, 0, 2, "$1 after something starts a new page"},
        BreakCase{Join({Fill(56), {Place("FIVE", "C")}}), "C", 0, 56, 1, "a form that just fits (56 + 5 = 61 lines)"},
        BreakCase{Join({Fill(57), {Place("FIVE", "C")}}), "C", 1, 0, 2, "a form that does not fit goes on whole"},
        BreakCase{Join({Fill(60), {Item(ItemKind::Heading, "見出し"), Place("ONE", "D")}}),
                  "D",
                  1,
                  1,
                  2,
                  "a heading is not left alone at the foot of a page"},
        BreakCase{Join({Fill(59), {Place("TITLE"), Place("FIVE", "T")}}),
                  "   表の題",
                  1,
                  0,
                  2,
                  "a form of one line of text without fields is a title: it goes with what follows"},
        BreakCase{Join({Fill(60), {Place("ONE", "R1"), Place("TABLE")}}),
                  "R1",
                  1,
                  0,
                  2,
                  "a form of one line just before a table is its title, fields and all: it goes with the table"},
        BreakCase{Join({Fill(60), {Place("ONE", "R2"), Place("FIVE", "S2")}}),
                  "R2",
                  0,
                  60,
                  2,
                  "a form of one line with fields before text is not a title: it stays"},
        BreakCase{Join({Fill(60), {Place("HEAD"), Item(ItemKind::HeadStart, "HEAD"), Place("ONE", "R")}}),
                  "HEAD",
                  1,
                  0,
                  2,
                  "a table head goes with its first row, and is not repeated over it as well"},
        BreakCase{Join({Fill(58), {Item(ItemKind::Heading, "見出し"), Place("BLANK"), Place("FIVE", "U")}}),
                  "見出し",
                  1,
                  0,
                  2,
                  "a blank form after a heading does not hold the heading on the page"},
        BreakCase{Join({Fill(58), {Place("BLANK"), Item(ItemKind::Heading, "見出し"), Place("FIVE", "U")}}),
                  "見出し",
                  1,
                  0,
                  2,
                  "a blank form before a heading that moves on stays behind"},
        BreakCase{Join({Fill(55), {Place("TRAIL", "V"), Place("FIVE", "W")}}),
                  "W",
                  1,
                  0,
                  2,
                  "blank lines at a form's end fall off the page's foot, they do not run on"},
        BreakCase{Join({Fill(50), {Place("TRAIL", "V"), Place("FIVE", "W")}}),
                  "W",
                  0,
                  56,
                  1,
                  "blank lines at a form's end give way to what follows, down to one"},
        BreakCase{Join({Fill(58),
                        {Item(ItemKind::Keep, "", 4)},
                        {Place("ONE", "E"), Place("ONE", "e"), Place("ONE", "e"), Place("ONE", "e")}}),
                  "E",
                  1,
                  0,
                  2,
                  "$R 4 keeps four placements together"},
        BreakCase{Join({Fill(57),
                        {Item(ItemKind::Keep, "", 4)},
                        {Place("ONE", "E"), Place("ONE", "e"), Place("ONE", "e"), Place("ONE", "e")}}),
                  "E",
                  0,
                  57,
                  1,
                  "a kept block that fits stays"},
        BreakCase{Join({Fill(10), {Item(ItemKind::Keep, "", 70)}, {Place("ONE", "E")}, Fill(69)}),
                  "E",
                  0,
                  10,
                  2,
                  "a kept block taller than a page is not moved"},
        BreakCase{Join({{Place("HEAD"), Item(ItemKind::HeadStart, "HEAD")}, Fill(70), {Place("ONE", "F")}}),
                  "F",
                  1,
                  11,
                  2,
                  "the head is repeated at the top of the next page"},
        BreakCase{Join({{Place("HEAD"), Item(ItemKind::HeadStart, "HEAD")},
                        Fill(10),
                        {Item(ItemKind::HeadEnd)},
                        Fill(60),
                        {Place("ONE", "G")},
                        Fill(3)}),
                  "G",
                  1,
                  10,
                  2,
                  "after $H the head is no longer repeated"},
        BreakCase{Join({Fill(56), TableOf(5), Fill(3)}),
                  "R4",
                  1,
                  1,
                  2,
                  "a table that would leave its last row alone under the repeated head leaves two"},
        BreakCase{Join({Fill(57), TableOf(4), Fill(3)}), "R3", 1, 1, 2, "a table of four rows breaks two and two"},
        BreakCase{Join({Fill(56), TableOf(5)}),
                  "HEAD",
                  1,
                  0,
                  2,
                  "a table at a chapter's end goes whole rather than leave its tail alone on a page"},
        BreakCase{Join({Fill(50), TableOf(15), {Place("ONE", "N", true)}}),
                  "HEAD",
                  1,
                  0,
                  2,
                  "a table before a new page goes whole where it fits on a page, what follows joining it there"},
        BreakCase{Join({Fill(50), {Place("BLANK")}, TableOf(60), {Place("ONE", "N", true)}}),
                  "HEAD",
                  1,
                  0,
                  3,
                  "a table before a new page that fills a page goes whole: the blank form before it stays behind"},
        BreakCase{Join({Fill(10),
                        {Item(ItemKind::Heading, "空の表")},
                        TableOf(0),
                        {Item(ItemKind::Heading, "次の節"), Place("ONE", "N", true)}}),
                  "空の表",
                  0,
                  10,
                  2,
                  "a table head without rows stays with its heading, not with the new page after it"},
        BreakCase{Join({Fill(30), TableOf(65), {Place("ONE", "N", true)}}),
                  "R30",
                  0,
                  60,
                  3,
                  "a table before a new page that no page holds whole breaks where the page is full"},
        BreakCase{Join({TableOf(61), {Place("ONE", "N", true)}}),
                  "R56",
                  1,
                  1,
                  2,
                  "a tail before a new page does not stand alone in two rows: six go together"},
        BreakCase{Join({TableOf(61), {Place("ONE", "N", true)}}),
                  "N",
                  1,
                  7,
                  2,
                  "what a new page follows the table with joins its tail of a few lines on its page"},
        BreakCase{Join({TableOf(61), {Place("NOTE")}, {Item(ItemKind::Heading, "次の節"), Place("ONE", "N", true)}}),
                  "次の節",
                  1,
                  9,
                  2,
                  "so past the table's note, with the heading of what follows"},
        BreakCase{Join({TableOf(90), {Place("ONE", "N", true)}}),
                  "N",
                  2,
                  0,
                  3,
                  "a tail of more than two fifths of a page keeps its page: what follows takes a new one"},
        BreakCase{Join({TableOf(61)}), "R56", 1, 1, 2, "so at a chapter's end, which a new page follows"},
        BreakCase{Join({TableOf(61), {Place("NOTE")}, {Place("ONE", "N", true)}}),
                  "R56",
                  1,
                  1,
                  2,
                  "the six go with the table's note"},
        BreakCase{Join({TableOf(61), Fill(3)}),
                  "R60",
                  1,
                  1,
                  2,
                  "a tail that the text after it joins on its page keeps two rows"},
        BreakCase{Join({Fill(56), TableOf(4), {Place("NOTE")}, Fill(3)}),
                  "R3",
                  1,
                  1,
                  2,
                  "a table's note goes with its last two rows"},
        BreakCase{Join({Fill(56), TableOf(4), {Place("NOTE")}, Fill(3)}),
                  " * 注記",
                  1,
                  3,
                  2,
                  "a table's note stands under its last rows"},
        BreakCase{Join({Fill(40),
                        TableOf(20),
                        {Place("SIGMA"), Item(ItemKind::Caption, "図の題"), Item(ItemKind::Figure, "FULL.PZK")}}),
                  "    * : σy",
                  1,
                  22,
                  3,
                  "a note of one line without fields is no title: the table before a page-tall figure goes whole "
                  "with it (a figure under its caption takes a page of its own)"},
        BreakCase{Join({Fill(55), TableOf(4), {Place("BLANK"), Place("CLOSING", "支持力 N.G.")}, Fill(3)}),
                  "R3",
                  1,
                  1,
                  2,
                  "a table's closing line past a blank line goes with its last two rows"},
        BreakCase{Join({Fill(55), {Item(ItemKind::Heading, "節"), Place("FIVE", "S"), Place("TRAIL", "U")}}),
                  "節",
                  1,
                  0,
                  2,
                  "a short last section goes whole rather than leave its last lines alone on a page"},
        BreakCase{Join({Fill(52),
                        {Place("TRAIL", "V"), Place("FIVE", "W"), Item(ItemKind::Heading, "見出し")},
                        {Place("ONE", "Q", true)}}),
                  "W",
                  0,
                  56,
                  2,
                  "a heading before a new page goes with it, taking no room at the foot of the page before"},
        BreakCase{
            Join({Fill(49), {Place("TRAIL", "X"), Place("FIVE", "Y"), Place("TRAIL", "Z")}, {Place("ONE", "N", true)}}),
            "Z",
            0,
            58,
            2,
            "what stands before a new page stays on the page before where it fits, one blank line kept where the "
            "forms put blank lines"},
        BreakCase{
            Join({Fill(50), {Place("TRAIL", "X"), Place("FIVE", "Y"), Place("TRAIL", "Z")}, {Place("ONE", "N", true)}}),
            "Z",
            0,
            58,
            2,
            "a form's closing run of blank lines gives way whole to what stands before a new page"},
        BreakCase{
            Join({Fill(52), {Place("SEP", "X"), Place("FIVE", "Y"), Place("SEP", "Z")}, {Place("ONE", "N", true)}}),
            "Z",
            1,
            0,
            2,
            "the one blank line between two forms is not squeezed out to hold what stands before a new page"},
        BreakCase{Join({Fill(3), {Place("BLANK"), Item(ItemKind::Heading, "見出し"), Place("ONE", "Q", true)}}),
                  "見出し",
                  1,
                  0,
                  2,
                  "a new page does not start with the blank form before its heading"},
        BreakCase{{Place("PAD", "P"), Place("ONE", "M")},
                  "M",
                  0,
                  3,
                  1,
                  "a form declaring more lines than it holds takes the lines it holds"},
        BreakCase{Join({Fill(53), {Item(ItemKind::Keep, "", 2)}, {Place("FIVE", "K"), Place("TRAIL", "k")}}),
                  "K",
                  0,
                  53,
                  1,
                  "blank lines at the end of a kept block may fall off the page: the block stays"},
        BreakCase{
            Join({Fill(59), TableOf(5)}), "HEAD", 1, 0, 2, "a table head does not stay at a page's foot with one row"},
        BreakCase{Join({Fill(58), TableOf(3)}),
                  "R3",
                  1,
                  3,
                  2,
                  "a table of three rows that cannot keep two on either side goes whole"},
        BreakCase{Join({Fill(3), {Item(ItemKind::Caption, "図の題"), Item(ItemKind::Figure, "FULL.PZK")}}),
                  "図の題",
                  1,
                  0,
                  2,
                  "a page-tall figure gets a page of its own, its caption with it"},
        BreakCase{Join({{Item(ItemKind::Figure, "FULL.PZK")}, {Place("ONE", "H")}}),
                  "H",
                  1,
                  0,
                  2,
                  "after a page-tall figure the text goes on on a new page"},
        BreakCase{{Place("TALL", "Z")}, "Z", 1, 99 - 61, 2, "a form taller than a page runs on over the next"}));

TEST_F(LayoutTest, FiguresBesideAFormStartAtItsTopAndPageTallFiguresAsWritten)
{
    // Two filler lines put the form's top at kTextTop + 200, and the side figure's own y of 50
    // counts from there, its x from kFormLeft. The page-tall figure goes to the next page with its
    // coordinates unshifted.
    const auto pages =
        Pages(Join({Fill(2), {Place("ONE", "S", false, "SIDE.PZK")}, {Item(ItemKind::Figure, "FULL.PZK")}}));
    ASSERT_EQ(pages.size(), 2u);
    // Compares the end points and the width; the fifth member of the line is left out of the
    // comparison. Exact equality works because the values are sums of whole numbers.
    auto has = [](const Page& page, LineShape want) {
        for (const LineShape& l : Lines(page))
            if (l.x1 == want.x1 && l.y1 == want.y1 && l.x2 == want.x2 && l.y2 == want.y2 && l.width == want.width)
                return true;
        return false;
    };
    EXPECT_TRUE(has(pages[0], {kFormLeft + 3000, kTextTop + 200 + 50, kFormLeft + 3500, kTextTop + 200 + 50, 0, 2}))
        << "from the form's top-left corner";
    EXPECT_TRUE(has(pages[1], {100, 300, 4000, 300, 0, 3})) << "page coordinates";
}

TEST_F(LayoutTest, APageTallFigureAfterATablesLoneTailIsDrawnSmallerUnderIt)
{
    // Six rows under the repeated head fill 7 lines of the page: the frame
    // (200 to 6300) starts a blank line below them, its foot where it was.
    const auto pages = Pages(Join({TableOf(61), {Item(ItemKind::Figure, "FRAME.PZK")}}));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(FindText(pages, "R61")[0].page, 1);
    // The figure shrinks by the height left over the height drawn: its foot stays at 6300 and its
    // top moves from 200 down to the eighth line. The same factor applies across, about the middle
    // x of (100 + 4000) / 2 = 2050 with a half width of 1950.
    const double top = kTextTop + 8 * kLineHeight, scale = (6300.0 - top) / (6300 - 200);
    std::vector<LineShape> frame = Lines(pages[1]);
    // Width 2 picks out the frame's four sides from the other lines of the page; erasing keeps
    // their order, so 0 is the top and 1 the foot.
    frame.erase(std::remove_if(frame.begin(), frame.end(), [](const LineShape& l) { return l.width != 2; }),
                frame.end());
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_DOUBLE_EQ(frame[0].y1, top) << "the frame's top, a blank line under the tail";
    EXPECT_DOUBLE_EQ(frame[1].y1, 6300) << "its foot where the figure puts it";
    EXPECT_DOUBLE_EQ(frame[0].x1, 2050 - 1950 * scale) << "narrowed alike about its middle";
    EXPECT_DOUBLE_EQ(frame[0].x2, 2050 + 1950 * scale);
    // Searched for by hand because FindText gives the position alone, while the check needs the
    // run's height.
    const auto title = std::find_if(pages[1].shapes.begin(), pages[1].shapes.end(), [](const Shape& s) {
        const auto* run = std::get_if<TextRun>(&s);
        return run != nullptr && Text(*run) == "図題";
    });
    ASSERT_NE(title, pages[1].shapes.end());
    EXPECT_DOUBLE_EQ(std::get<TextRun>(*title).height, 120 * scale) << "its texts with it";

    // A tail of more than two fifths of a page keeps its page; the figure takes its own, as written.
    const auto apart = Pages(Join({TableOf(90), {Item(ItemKind::Figure, "FRAME.PZK")}}));
    ASSERT_EQ(apart.size(), 3u);
    ASSERT_FALSE(Lines(apart[2]).empty());
    EXPECT_DOUBLE_EQ(Lines(apart[2]).back().y1, 200);
}

TEST_F(LayoutTest, EveryChapterStartsAPageWithItsHeader)
{
    // Each chapter has a single line, so both would fit on one page; the second page comes from
    // the change of chapter. Page numbers run on through the chapters, as "- 2 -" on the second
    // one's page shows.
    const auto pages = Pages(Fill(1), 2);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(FindText(pages, "章2").size(), 1u);
    EXPECT_EQ(FindText(pages, "章2")[0].page, 1);
    EXPECT_EQ(FindText(pages, "JOB  26/12/03 09:05:07").size(), 2u) << "job title and run date on every page";
    EXPECT_EQ(FindText(pages, "- 2 -").size(), 1u) << "page number";
}

TEST_F(LayoutTest, MissingFormsAndFiguresAreSkippedWithOneWarningEach)
{
    // NONE.PFM is placed twice but is reported once, and the figure beside the second placement is
    // still looked up and reported although its form is not there. The layout goes on to the form
    // after them.
    const auto pages = Pages({Place("NONE.PFM", "x"), Place("NONE.PFM", "x", false, "NONE.PZK"), Place("ONE", "ok")});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(FindText(pages, "ok").size(), 1u);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("NONE.PFM"), std::string::npos);
    EXPECT_NE(warnings[1].find("NONE.PZK"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The Kh-method page: its forms and drawing as Drosset writes them (copied
// into fixtures/kh_method from its golden files), placed as chapter 3 places
// them, after a heading and a "$1" blank form.

std::vector<Page> KhMethodPages(Warnings& warnings)
{
    return LoadReport(TestSourceDir() / "fixtures" / "kh_method", warnings);
}

/// A character of form text and where its ink may be: its cells across, and
/// down the part of its line the font draws it in (a superscript high, a
/// subscript low), a little inside.
struct Ink {
    std::string utf8;
    double left, right, top, bottom;
};

// Takes the runs marked as set in cells and skips other text. The result is one box per visible
// character, which the drawing's points are tested against.
std::vector<Ink> FormInk(const Page& page)
{
    std::vector<Ink> ink;
    for (const Shape& s : page.shapes) {
        const auto* run = std::get_if<TextRun>(&s);
        if (run == nullptr || !run->cells) continue;
        // The run's y is its baseline, so the top of its line is found by going back up by
        // kFormBaseline. The vertical limits are offsets from there: 12 to the baseline for normal
        // text, 12 to 45 for a superscript, 40 to the full line height for a subscript.
        const double lineTop = run->y - kFormBaseline;
        double top = lineTop + 12, bottom = run->y;
        if (run->script == Script::Super) bottom = lineTop + 45;
        if (run->script == Script::Sub) top = lineTop + 40, bottom = lineTop + kLineHeight;
        double x = run->x;
        for (const Glyph& g : run->glyphs) {
            const double right = x + g.columns * run->columnWidth;
            // These two UTF-8 prefixes cover exactly the box-drawing block, U+2500 to U+257F. Such
            // characters are meant to touch the drawing, so they get no box.
            const bool box = g.utf8.starts_with("\xe2\x94") || g.utf8.starts_with("\xe2\x95");  // meets the art
            if (g.utf8 != " " && !box) ink.push_back({g.utf8, x + 5, right - 5, top, bottom});
            // The position moves on for blanks and box-drawing characters too, or the characters
            // after them would be placed too far left.
            x = right;
        }
    }
    return ink;
}

/// Points along the drawing's lines and arcs, 5 units apart.
std::vector<std::pair<double, double>> ArtPoints(const Page& page)
{
    std::vector<std::pair<double, double>> points;
    for (const Shape& s : page.shapes) {
        // Thin lines, of width 1 or less, are not sampled.
        if (const auto* l = std::get_if<LineShape>(&s); l != nullptr && l->width > 1) {
            const int n = std::max(1, static_cast<int>(std::hypot(l->x2 - l->x1, l->y2 - l->y1) / 5));
            for (int k = 0; k <= n; ++k)
                points.emplace_back(l->x1 + (l->x2 - l->x1) * k / n, l->y1 + (l->y2 - l->y1) * k / n);
        } else if (const auto* a = std::get_if<ArcShape>(&s)) {
            // An arc gets 61 points whatever its radius. Angles run counter-clockwise while y
            // grows down the page, so the sine is subtracted.
            for (int k = 0; k <= 60; ++k) {
                const double degrees = a->startDegrees + a->spanDegrees * k / 60;
                const double radians = degrees * std::numbers::pi / 180;
                points.emplace_back(a->cx + a->radius * std::cos(radians), a->cy - a->radius * std::sin(radians));
            }
        }
    }
    return points;
}

TEST(KhMethodPage, TheDrawingMeetsItsCharactersWithoutOverprintingThem)
{
    Warnings warnings;
    const auto pages = KhMethodPages(warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_FALSE(pages.empty());
    const auto ink = FormInk(pages[0]);

    // Brackets, root signs and bars cross no character but the box-drawing
    // ones they meet.
    for (const auto& [x, y] : ArtPoints(pages[0]))
        for (const Ink& c : ink)
            EXPECT_FALSE(x > c.left && x < c.right && y > c.top && y < c.bottom)
                << "(" << x << ", " << y << ") overprints " << c.utf8;

    // A bar at the top of a line marks a mean value: it stands over the
    // beta or the alpha E0 of that line.
    int bars = 0;
    for (const LineShape& l : Lines(pages[0])) {
        // An overbar is a level line of width 3 lying exactly on the boundary of a text line.
        // Other lines of the drawing are passed over.
        if (l.y1 != l.y2 || l.width != 3 || std::fmod(l.y1 - kTextTop, kLineHeight) != 0) continue;
        ++bars;
        const double middle = (l.x1 + l.x2) / 2;
        std::string under;
        // Adding 5 on both sides undoes the inset of the ink boxes, so the bar's middle cannot
        // fall into a gap between neighbours. The limits on top pick the characters of the line
        // that begins at the bar, whose boxes start at least 12 units below it.
        for (const Ink& c : ink)
            if (middle >= c.left - 5 && middle <= c.right + 5 && c.top > l.y1 && c.top < l.y1 + kLineHeight)
                under = c.utf8;
        // A bar that spans α and E0 may have its middle over either letter, so E is accepted as
        // well.
        EXPECT_TRUE(under == "β" || under == "α" || under == "E")
            << "bar at (" << middle << ", " << l.y1 << ") over \"" << under << "\"";
    }
    // The count keeps the loop from passing without checking anything: if the layout moved the
    // bars off the line boundaries, the filter would skip them and the number would drop.
    EXPECT_EQ(bars, 13) << "the drawing's overbars";
}

TEST(KhMethodPage, HeadingAndTitleStandWithWhatFollowsThem)
{
    Warnings warnings;
    const auto pages = KhMethodPages(warnings);
    // One page in total means that everything before the new page and what follows fitted
    // together; a single line too many would add a second page.
    ASSERT_EQ(pages.size(), 1u) << "the form's closing blank lines give way to the title and table before the new page";
    ASSERT_EQ(FindText(pages, "Kh値の計算方法").size(), 1u);
    EXPECT_EQ(FindText(pages, "Kh値の計算方法")[0].page, 0) << "with the form it heads, not on a page of its own";
    ASSERT_EQ(FindText(pages, "  Kh値の計算方法として次の5種類の方法より選択される").size(), 1u);
    EXPECT_EQ(FindText(pages, "  Kh値の計算方法として次の5種類の方法より選択される")[0].page, 0);
    ASSERT_EQ(FindText(pages, "   斜角によるKh値の補正").size(), 1u);
    ASSERT_EQ(FindText(pages, "斜杭の傾き(度)").size(), 1u);
    // The baselines of title and table text need not agree exactly, so a tenth of a line is
    // allowed. A blank line between them would make the distance about two line heights and fail.
    EXPECT_NEAR(FindText(pages, "斜杭の傾き(度)")[0].y - FindText(pages, "   斜角によるKh値の補正")[0].y,
                kLineHeight,
                kLineHeight / 10)
        << "the title goes with its table, on the line above it";
}

// The arc starts at (x1, y1), turns about (cx, cy) and ends in the direction of (x3, y3). Degrees
// count from the right, counter-clockwise as seen on the page, and the sign of span gives the
// direction of turning.
struct ArcCase {
    double x1, y1, cx, cy, x3, y3;
    double start, span, radius;
    const char* why;
};
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.why; }
class ArcTest : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcTest, IsTheMinorArcAboutTheMiddlePoint)
{
    const ArcCase& c = GetParam();
    // From the right (0 degrees) to below is 270 degrees counter-clockwise, so the result must be
    // -90, the short way. Where the ends lie 100 and 120 units from the centre, the radius is
    // their mean, 110.
    const ArcShape arc = ArcAbout(c.x1, c.y1, c.cx, c.cy, c.x3, c.y3, 2);
    EXPECT_NEAR(arc.startDegrees, c.start, 1e-9) << c.why;
    EXPECT_NEAR(arc.spanDegrees, c.span, 1e-9) << c.why;
    EXPECT_NEAR(arc.radius, c.radius, 1e-9) << c.why;
    // The centre is passed through unchanged, so it is compared exactly; the angles and the radius
    // are computed and get a small tolerance.
    EXPECT_EQ(arc.cx, c.cx);
    EXPECT_EQ(arc.cy, c.cy);
}
// The cases cover both directions of turning, the choice of the shorter way, a start at 180
// degrees, and ends at unequal distances from the centre.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTest,
    testing::Values(
        ArcCase{3300, 250, 3200, 250, 3200, 150, 0, 90, 100, "right to above: a quarter counter-clockwise (y down)"},
        ArcCase{3200, 150, 3200, 250, 3300, 250, 90, -90, 100, "above to right: clockwise"},
        ArcCase{3300, 250, 3200, 250, 3200, 350, 0, -90, 100, "right to below: the short way, not 270 degrees"},
        ArcCase{3100, 250, 3200, 250, 3200, 150, 180, -90, 100, "left to above across 180 degrees"},
        ArcCase{3300, 250, 3200, 250, 3200, 130, 0, 90, 110, "ends at different distances: the mean radius"}));

}  // namespace layout_test
}  // namespace palinor
