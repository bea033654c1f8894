// The page-break rule on hand-made pages: which placement stands on which
// page, drawn line by line, with no layout involved. Each row says what a
// checking engineer sees on the pages and whether the rule names it.
#include "viewer/tests/page_rules.h"

#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palinor::page_break_rule_test {

using page_rules::LaidOutReport;
using page_rules::PageBreakFaults;

// Runs PageBreakFaults over a table of hand-made pages and compares the faults it returns with the
// text each case expects. The fixture first writes small form files into a temporary folder. The
// test then builds one chapter from the case's switches, noting an item index and a line count for
// each token, and stacks the tokens listed in `pages` into a LaidOutReport that points at that
// folder. Line counts are held twice, in the fixture's forms and in the test's `add` calls, so a
// change to one needs the same change to the other.
enum class Blank { None, BeforeHeading, AfterHeading };

/// A chapter: a filler text of `fill` lines, a heading "H", a table head
/// "HEAD" repeated over `rows` rows "R1".. (each one line), then maybe the
/// table's note "N" (two lines) and a text "T" of five lines.
struct RuleCase {
    // Sets how far down the page the table starts. The fault texts imply 61 lines to a page: 53
    // filler lines leave "8 free lines", and heading, head and six rows then fill the page exactly
    // (53 + 1 + 1 + 6).
    int fill = 0;
    // With 0 rows the chapter still gets the table head and its start and end markers, but the
    // cases that use 0 list none of them on a page.
    int rows = 0;
    bool note = false;
    bool text = false;
    // Read only when `text` is set. It marks the item and moves nothing: the text stands wherever
    // `pages` lists "T", which lets one case put a new-page text under a table's tail.
    bool textNewPage = false;
    // Tokens stand in drawing order, top to bottom. Apart from the trailing "*", each must be a
    // token that this case's switches put into the chapter; an unknown one makes the lookup throw
    // and the test fail. An empty token is not allowed, since its last character is read.
    std::vector<std::vector<std::string>> pages;  // the placements on each page; "HEAD*" the repeated head
    // Matched as a substring, so a case quotes just the part of the message it cares about. It
    // must not be null, because the test builds a std::string from it.
    const char* fault;                            // a part of the fault named, or "" for none
    const char* why;
    // One line can decide a case: a head with 59 rows takes 60 lines and fits a page of 61, but
    // with the heading and this blank line it takes 62 and does not.
    Blank blank = Blank::None;  // a blank form "B" of one line in the chapter
    bool closing = false;       // after the rows a blank form "S" and the table's closing line "C"
    // Eight lines still fit after 40 filler lines, a heading, a head and six rows (48 + 8 = 56),
    // but not after 53, where the rows already fill the page.
    bool key = false;           // after the rows the table's closing block "K" of eight lines (a key)
    // Used with 57 filler lines, which leave 4 free: the heading, head and four rows need 6, so
    // the table cannot go back to page 1 and the lone page is down to the figure after it.
    bool figure = false;        // at the end a page-tall figure "G" on a new page
};
// GoogleTest finds this by argument-dependent lookup and prints the case's reason in its output;
// without it a failing parameter would show as raw bytes. It must stay in the namespace of
// RuleCase.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.why; }

// GoogleTest builds a new fixture for each case, so a case that rewrites FILL.PFM does not affect
// the next one.
class PageBreakRuleTest : public testing::TestWithParam<RuleCase> {
protected:
    PageBreakRuleTest()
    {
        // Zero lines here so that the form exists even when a case has no filler; the test body
        // overwrites it when `fill` is above 0.
        Write("FILL.PFM", 0);
        Write("HEAD.PFM", 1, "HEAD");
        // Each row places this same form and differs only in the value it passes, "R1", "R2" and
        // so on.
        Write("ROW.PFM", 1, "$01");
        // The note, closing line and closing block are separate forms because the expected faults
        // name them differently: "its note", "its closing line", "its closing block".
        Write("NOTE.PFM", 2, " * note");
        Write("TEXT.PFM", 5, "text");
        Write("BLANK.PFM", 1, "");
        Write("CLOSE.PFM", 1, "closing");
        Write("KEY.PFM", 8, "key");
    }
    /// A text form of `lines` lines reading `text` ("f" for the filler's own count).
    void Write(const std::string& name, int lines, const std::string& text = "f")
    {
        // The form's layout is its own name, the number of lines, then the lines, each ended by CR
        // LF. NOTE.PFM, for example, becomes "NOTE.PFM", "2" and " * note" twice. The count and
        // the loop below use the same `lines`, so they cannot disagree.
        std::string file = name + "\r\n" + std::to_string(lines) + "\r\n";
        for (int k = 0; k < lines; ++k) file += text + "\r\n";
        testsupport::WriteBytes(dir_.path() / name, Utf8ToCp932(file));
    }
    // Constructed before the constructor's body runs, which is why Write can use it there. The
    // report takes its folder from here, so it has to last until PageBreakFaults has returned.
    testsupport::TempDir dir_;
};

// Builds the chapter item for one placed form. An empty `value` leaves the item's values
// untouched; otherwise the text is stored under 1, as the table rows need.
ChapterItem Place(const std::string& form, const std::string& value = "", bool newPage = false)
{
    ChapterItem item;
    item.kind = ItemKind::Place;
    item.form = form;
    item.newPage = newPage;
    if (!value.empty()) item.values[1] = ParseRichLine(value, false);
    return item;
}

TEST_P(PageBreakRuleTest, NamesWhatStandsApart)
{
    const RuleCase& c = GetParam();
    if (c.fill > 0) {
        // Same layout as Write produces, but written without the CP932 conversion: the text is
        // plain ASCII, whose bytes are the same in both encodings.
        std::string filler = "FILL.PFM\r\n" + std::to_string(c.fill) + "\r\n";
        for (int k = 0; k < c.fill; ++k) filler += "f\r\n";
        testsupport::WriteBytes(dir_.path() / "FILL.PFM", filler);
    }
    Chapter chapter;
    // Exists in memory only, no such file is written; the name matters because one expected fault
    // quotes "T.PDT item 4".
    chapter.fileName = "T.PDT";
    // Links the page lists to the chapter. "HEAD" and "HEAD*" share one entry, so the repeated
    // head points at the same item as the first one.
    std::map<std::string, std::pair<std::size_t, int>> items;  // token -> item, lines
    auto add = [&](const std::string& token, ChapterItem item, int lines) {
        // The index is the size before the push below, so this must come first. An empty token
        // gets no entry: the item joins the chapter but no page can list it.
        if (!token.empty()) items[token] = {chapter.items.size(), lines};
        chapter.items.push_back(std::move(item));
    };
    // Added even when `fill` is 0, so the filler keeps index 0 and later items keep their numbers.
    // The expected "item 4" depends on that.
    add("F", Place("FILL.PFM"), c.fill);
    if (c.blank == Blank::BeforeHeading) add("B", Place("BLANK.PFM"), 0);
    ChapterItem heading;
    heading.kind = ItemKind::Heading;
    heading.level = 1;
    heading.text = ParseRichLine("H", false);
    add("H", heading, 1);
    // Here the blank does take a line on the page. `blank` holds one value, so at most one of the
    // two "B" items is added and the token stays unambiguous.
    if (c.blank == Blank::AfterHeading) add("B", Place("BLANK.PFM"), 1);
    // The head's first appearance is an ordinary placement, ahead of the marker that starts its
    // repetition. The marker names the same form but draws nothing, hence its empty token and 0
    // lines.
    add("HEAD", Place("HEAD.PFM"), 1);
    ChapterItem head;
    head.kind = ItemKind::HeadStart;
    head.form = "HEAD.PFM";
    add("", head, 0);
    // One item for each row, between the start and end markers, so a page can break after any row
    // and the test can say which rows stand where.
    for (int r = 1; r <= c.rows; ++r) add("R" + std::to_string(r), Place("ROW.PFM", "R" + std::to_string(r)), 1);
    ChapterItem end;
    end.kind = ItemKind::HeadEnd;
    // Closes the repetition before any note, closing line or key is added, so those items lie
    // outside the marked rows.
    add("", end, 0);
    if (c.note) add("N", Place("NOTE.PFM"), 2);
    if (c.closing) {
        add("S", Place("BLANK.PFM"), 1);
        add("C", Place("CLOSE.PFM"), 1);
    }
    if (c.key) add("K", Place("KEY.PFM"), 8);
    if (c.text) add("T", Place("TEXT.PFM", "", c.textNewPage), 5);
    if (c.figure) {
        ChapterItem figure;
        figure.kind = ItemKind::Figure;
        figure.figure = "G.PZK";
        figure.newPage = true;
        // The 40 lines are the height drawn wherever "G" is listed. Under the six-line table that
        // comes to 46 lines, so the case that joins them stays within one page.
        add("G", figure, 40);
    }

    LaidOutReport report;
    report.folder = dir_.path();
    // Copies the chapter, so it has to be complete by now. It is the report's one chapter, at
    // index 0, which the placements below refer to.
    report.chapters.push_back(chapter);
    for (const auto& tokens : c.pages) {
        Page page;
        int line = 0;
        // Taken by value because the "*" is cut off below, while the case's own list is const.
        for (std::string token : tokens) {
            const bool repeated = token.back() == '*';
            if (repeated) token.pop_back();
            const auto [item, lines] = items.at(token);
            // Recorded even when the token has 0 lines, so the blank before a heading still counts
            // as standing on its page though it has no shape there.
            page.placed.push_back(Placed{0, item, repeated});
            for (int k = 0; k < lines; ++k, ++line) {
                TextRun run;
                run.x = kFormLeft;
                run.y = kTextTop + line * kLineHeight + kFormBaseline;
                // Blank forms draw a space where the others draw an "x": the line has a run at its
                // position but shows nothing.
                run.glyphs = DecodeGlyphs(token == "B" || token == "S" ? " " : "x");
                page.shapes.emplace_back(run);
            }
        }
        report.pages.push_back(std::move(page));
    }
    const std::vector<std::string> faults = PageBreakFaults(report);
    // The two kinds of case differ in strictness. One that expects no fault fails on any fault at
    // all; one that names a fault passes if some fault contains the text, whatever else is
    // reported.
    if (std::string(c.fault).empty()) {
        // `front()` is evaluated only when the expectation fails, and then the list has at least
        // one entry.
        EXPECT_TRUE(faults.empty()) << c.why << ": " << faults.front();
    } else {
        const bool named = std::any_of(
            faults.begin(), faults.end(), [&](const std::string& f) { return f.find(c.fault) != std::string::npos; });
        // Here a failure can come with an empty list, so `front()` needs the check.
        EXPECT_TRUE(named) << c.why << ": " << (faults.empty() ? "no fault" : faults.front());
    }
}

// Lists row tokens from `from` to `to`, both included, after an optional first token:
// Rows("HEAD*", 5, 6) gives "HEAD*", "R5", "R6". Pass nullptr where the head is already listed
// with the heading.
std::vector<std::string> Rows(const char* before, int from, int to)
{
    std::vector<std::string> tokens;
    if (before != nullptr) tokens.emplace_back(before);
    for (int r = from; r <= to; ++r) tokens.push_back("R" + std::to_string(r));
    return tokens;
}
// Joins two token lists in drawing order. `a` is a copy that is extended and returned, so calls
// can be nested.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The entries fill RuleCase by position, so a new field belongs at its end with a default, or the
// values here shift. Many cases come in pairs around a limit. With 59 rows on page 1, a tail of
// rows 60 to 70 is 11 rows plus the repeated head, 12 lines, and is named when a new page follows;
// rows 60 to 90 make 32 lines, more than two fifths of 61, and are not.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageBreakRuleTest,
    testing::Values(RuleCase{40,
                             6,
                             false,
                             false,
                             false,
                             {With(With({"F", "H", "HEAD"}, Rows(nullptr, 1, 6)), {"S", "C"})},
                             "",
                             "a closing line past a blank line, on its table's page",
                             Blank::None,
                             true},
                    RuleCase{53,
                             6,
                             false,
                             false,
                             false,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 6)), {"S", "C"}},
                             "its closing line stands on page 2",
                             "a closing line alone on the page after its table's last rows",
                             Blank::None,
                             true},
                    RuleCase{53,
                             6,
                             false,
                             true,
                             false,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 4)), With(Rows("HEAD*", 5, 6), {"T"})},
                             "",
                             "four rows and two under the repeated head, with text after them"},
                    RuleCase{53,
                             6,
                             false,
                             true,
                             false,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 5)), With(Rows("HEAD*", 6, 6), {"T"})},
                             "leaves 1 row on page 2",
                             "the last row alone under the repeated head"},
                    RuleCase{53,
                             3,
                             false,
                             true,
                             false,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 2)), With(Rows("HEAD*", 3, 3), {"T"})},
                             "is split",
                             "a table of three rows split"},
                    RuleCase{53,
                             6,
                             false,
                             true,
                             false,
                             {{"F", "H", "HEAD"}, With(Rows(nullptr, 1, 6), {"T"})},
                             "its head stands on page 1",
                             "a table's head at a page's foot, its rows on the next"},
                    RuleCase{53,
                             6,
                             false,
                             true,
                             false,
                             {{"F", "H"}, With(With({"HEAD"}, Rows(nullptr, 1, 6)), {"T"})},
                             "the heading \"H\" stands apart",
                             "a heading at a page's foot"},
                    RuleCase{53,
                             6,
                             true,
                             true,
                             false,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 6)), {"N", "T"}},
                             "its note stands on page 2",
                             "a table's note apart from its rows"},
                    RuleCase{53,
                             6,
                             false,
                             false,
                             false,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 3)), Rows("HEAD*", 4, 6)},
                             "fits in the 3 free lines of page 1",
                             "a page holding only a tail that the page before had room for"},
                    RuleCase{29,
                             31,
                             false,
                             false,
                             false,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 29)), Rows("HEAD*", 30, 31)},
                             "fits whole on a page (33 lines)",
                             "a page holding only the tail of a table that one page holds whole, its heading with it"},
                    RuleCase{0,
                             59,
                             false,
                             false,
                             false,
                             {With({"H", "B", "HEAD"}, Rows(nullptr, 1, 53)), Rows("HEAD*", 54, 59)},
                             "",
                             "a table that one page holds, but not with its heading and the blank line under it",
                             Blank::AfterHeading},
                    RuleCase{
                        0,
                        59,
                        false,
                        false,
                        false,
                        {With({"H", "B", "HEAD"}, Rows(nullptr, 1, 57)), Rows("HEAD*", 58, 59)},
                        "2-row tail of the table of 59 rows at T.PDT item 4 (HEAD.PFM) before a new page",
                        "two rows alone under the repeated head at the chapter's end, the page before full of rows",
                        Blank::AfterHeading},
                    RuleCase{0,
                             70,
                             false,
                             true,
                             true,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 67)), Rows("HEAD*", 68, 70), {"T"}},
                             "fewer than 6 rows",
                             "three rows alone under the repeated head before a text on a new page"},
                    RuleCase{0,
                             70,
                             false,
                             true,
                             true,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 59)), Rows("HEAD*", 60, 70), {"T"}},
                             "page 2 is a lone tail page: it holds only the 12-line tail",
                             "eleven rows alone under the repeated head, the text after them on a new page"},
                    RuleCase{0,
                             70,
                             true,
                             true,
                             true,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 59)), With(Rows("HEAD*", 60, 70), {"N"}), {"T"}},
                             "page 2 is a lone tail page: it holds only the 14-line tail",
                             "the tail's note is the tail's: it does not keep the page from standing alone"},
                    RuleCase{0,
                             90,
                             false,
                             true,
                             true,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 59)), Rows("HEAD*", 60, 90), {"T"}},
                             "",
                             "a tail of more than two fifths of a page keeps its page, the text after it a new one"},
                    RuleCase{0,
                             70,
                             false,
                             true,
                             true,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 59)), With(Rows("HEAD*", 60, 70), {"T"})},
                             "",
                             "a text on a new page that joins the tail on its page instead"},
                    RuleCase{0,
                             70,
                             false,
                             true,
                             false,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 68)), With(Rows("HEAD*", 69, 70), {"T"})},
                             "",
                             "two rows under the repeated head that the text after them joins on their page"},
                    RuleCase{0,
                             70,
                             false,
                             false,
                             false,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 59)), Rows("HEAD*", 60, 70)},
                             "",
                             "the tail of a table taller than a page, on a page of its own"},
                    RuleCase{40,
                             6,
                             false,
                             true,
                             true,
                             {With(With({"F", "H", "HEAD"}, Rows(nullptr, 1, 6)), {"K"}), {"T"}},
                             "",
                             "a closing block of eight lines (no note) on its table's page, a new page after it",
                             Blank::None,
                             false,
                             true},
                    RuleCase{53,
                             6,
                             false,
                             true,
                             true,
                             {With({"F", "H", "HEAD"}, Rows(nullptr, 1, 6)), {"K"}, {"T"}},
                             "its closing block stands on page 2",
                             "a closing block of eight lines (no note) opening the page after its rows",
                             Blank::None,
                             false,
                             true},
                    RuleCase{57,
                             4,
                             false,
                             false,
                             false,
                             {{"F"}, With({"H", "HEAD"}, Rows(nullptr, 1, 4)), {"G"}},
                             "page 2 is a lone tail page: it holds only the 6-line tail of a table",
                             "a short table whole on the page after a full one, a figure on a new page after it",
                             Blank::None,
                             false,
                             false,
                             true},
                    RuleCase{57,
                             4,
                             false,
                             false,
                             false,
                             {{"F"}, With(With({"H", "HEAD"}, Rows(nullptr, 1, 4)), {"G"})},
                             "",
                             "a short table whole on the page after a full one, the figure drawn smaller under it",
                             Blank::None,
                             false,
                             false,
                             true},
                    RuleCase{0,
                             80,
                             false,
                             false,
                             false,
                             {With({"H", "HEAD"}, Rows(nullptr, 1, 59)), Rows("HEAD*", 60, 80), {"G"}},
                             "page 2 is a lone tail page: it holds only the 22-line tail",
                             "a tail of 21 rows alone before a figure on a new page",
                             Blank::None,
                             false,
                             false,
                             true},
                    RuleCase{53,
                             0,
                             false,
                             true,
                             false,
                             {{"F"}, {"H", "T"}},
                             "fit in the 8 free lines of page 1",
                             "a page holding what the page before had room for"},
                    RuleCase{53,
                             0,
                             false,
                             true,
                             true,
                             {{"F"}, {"H", "T"}},
                             "",
                             "a page that a new-page placement starts, after a heading"},
                    RuleCase{55,
                             0,
                             false,
                             true,
                             false,
                             {{"F", "B"}, {"H", "T"}},
                             "",
                             "a page whose lines fit the page before only without the blank line between",
                             Blank::BeforeHeading},
                    RuleCase{55,
                             0,
                             false,
                             true,
                             false,
                             {{"F"}, {"H", "T"}},
                             "fit in the 6 free lines of page 1",
                             "a page whose lines fit the page before, no blank line between"}));

}  // namespace palinor::page_break_rule_test
