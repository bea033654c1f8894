// Both samples' reports and check lists as the viewer lays them out: the
// sample run through the generator, the engine and the results window's
// close, then Drosset and Wessary, in a copied program folder. With
// QSB_SCREENSHOT_DIR set, every page is also saved there as a PNG file.
#include "common/cal_file.h"
#include "common/exchange_files.h"
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "report/tests/sample_results.h"
#include "viewer/layout.h"
#include "viewer/render.h"
#include "viewer/tests/page_rules.h"

#include "platform/process.h"
#include "platform/textfile.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace palinor {
namespace sample_report_test {

using namespace page_rules;

namespace fs = std::filesystem;

struct SampleCase {
    const char* name;
    Project (*build)();
    const char* chapter = nullptr;  // the one chapter a test looks at, when not all
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

/// A sample's report and check list in a program folder of their own, with
/// their chapters and laid-out pages; made once per test program, with the
/// program runs of figure_labels_test's reports of the samples.
struct SampleReport : LaidOutReport {
    testsupport::TempDir dir;
};

const SampleReport& Report(const SampleCase& c)
{
    static std::map<std::string, std::unique_ptr<SampleReport>> made;
    auto& report = made[c.name];
    if (report) return *report;
    report = std::make_unique<SampleReport>();
    Project prj = c.build();
    report->folder = sample_folder::WriteSampleFrame(report->dir.path(), prj);
    drosset::sample_results::RunAnalysisAndCloseResults(report->folder);
    testsupport::WriteBytes(report->folder / "CAL_DATA", std::string(c.name) + "\r\n");
    testsupport::WriteBytes(report->folder / "TIMEDATE", "26/12/13\r\n20:15:07\r\n");
    for (const char* program : {"Drosset.exe", "Wessary.exe"}) {
        const ProcessResult r = sample_folder::RunOnce(report->folder, program);
        EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
    }
    Warnings warnings;
    for (const fs::path& file : ChapterFiles(report->folder))
        if (auto chapter = ReadChapter(file, warnings)) report->chapters.push_back(std::move(*chapter));
    report->pages = LoadReport(report->folder, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    return *report;
}

/// The lines that head what follows them, as the chapters give them:
/// headings and captions, the rows of a table head placed before its "$H",
/// and a form of one line of text placed just before a table (a table's
/// title, such as a deck table's range "( a m ～ b m )").
std::set<std::string> Headings(const SampleReport& report)
{
    std::set<std::string> headings;
    FormsOf form(report.folder);
    for (const Chapter& chapter : report.chapters) {
        const auto& items = chapter.items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ChapterItem& item = items[i];
            if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
                headings.insert(Squeezed(Filled(item.text, nullptr)));
                continue;
            }
            if (item.kind != ItemKind::Place || item.form.empty()) continue;
            const auto& placed = form(item.form);
            if (!placed) continue;
            const bool next = i + 1 < items.size();
            if (const auto* table = std::get_if<TableForm>(&placed->body)) {
                if (next && items[i + 1].kind == ItemKind::HeadStart)
                    for (const auto& row : table->rows) {
                        std::string text;
                        for (const TableCell& cell : row) text += Filled(cell.text, &item.values);
                        headings.insert(Squeezed(text));
                    }
                continue;
            }
            std::vector<std::string> shown;
            for (const RichLine& line : std::get<TextForm>(placed->body).lines)
                if (const std::string text = Squeezed(Filled(line, &item.values)); !text.empty()) shown.push_back(text);
            if (shown.size() != 1 || !next || items[i + 1].kind != ItemKind::Place) continue;
            const auto& following = form(items[i + 1].form);
            if (following && std::holds_alternative<TableForm>(following->body)) headings.insert(shown.front());
        }
    }
    headings.erase("");
    return headings;
}

/// The RC sample pushed over in kh steps of 0.005: its load-displacement
/// tables run over a page, the first leaving one row for the next.
Project FineKhStepPier()
{
    Project p = SampleRcProject();
    p.KhParam[2] = 0.005;
    return p;
}

/// The PC sample on 11 cap-beam rows 4 m apart: ten girder spans, each list
/// of the spans ten rows long.
Project TenSpanPcPier()
{
    constexpr int kRows = 11;
    constexpr double kSpacing = 4.0;  // m
    Project p = SamplePcProject();
    const KuiTableType sample = p.KuiTable;
    p.KuiCountPara() = kRows;
    p.KuiSpanPara.assign(1, 0.0);
    for (int i = 0; i < kRows; ++i) p.KuiSpanPara.push_back(i * kSpacing);
    p.KuiSpanPara.push_back((kRows - 1) * kSpacing);  // the deck's end
    p.DeckLength = p.KuiSpanPara.back();
    Resize_KuiTable(p.KuiTable, kRows, p.KuiCountPerp());
    for (int i = 1; i <= kRows; ++i)
        for (std::size_t j = 1; j < p.KuiTable[0].size(); ++j)
            p.KuiTable[static_cast<std::size_t>(i)][j] = sample[i == kRows ? 3 : i == 1 ? 1 : 2][j];
    p.ExamPosPerp.assign(1, {});
    for (int i = 1; i <= kRows; ++i) p.ExamPosPerp.push_back({static_cast<int16_t>(i), 0});
    p.ExamPosCount[0] = kRows;

    JobukoBlock& J = p.Jobuko;
    J.BeamCount = kRows;
    J.BeamRows.assign(kRows + 1, {});
    for (int r = 1; r <= kRows; ++r) J.BeamRows[static_cast<std::size_t>(r)] = {0.30, r == kRows ? 1.20 : 1.00};
    p.HoroSpanCount = kRows - 1;
    p.HoroLen.assign(kRows, {});
    // SL, GL (SL less the half widths of the two cap beams), KS (GL less 0.3), L1, L2, P1..P3
    for (int k = 1; k < kRows; ++k)
        p.HoroLen[static_cast<std::size_t>(k)] = {kSpacing, kSpacing - 1.0, kSpacing - 1.3, 0.5, 0.5, 0.3, 0.2, 0.0};
    BlockModelRecord& B = J.BlockModel;
    B.Count[2] = kRows - 1;
    for (std::size_t k = 1; k < kRows; ++k) {
        B.RigidLen[2][k] = {0.50, 0.50};
        B.MemberLen[2][k] = {1.00, 1.00, 0.0};
        B.MemberAttr[2][k] = {1, 0, 1};
    }
    return p;
}

class TableBreakTest : public testing::TestWithParam<SampleCase> {};

/// A table split over pages keeps at least two rows under its head on
/// either side of the break; heads, headings and notes stand with their
/// rows, and no page holds only what the page before had room for.
TEST_P(TableBreakTest, NoTableHeadStandsOverFewerThanTwoRows)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(RepeatedTables(report).size(), 10u);
    for (const std::string& fault : LoneTableRows(report)) ADD_FAILURE() << fault;
    for (const std::string& fault : PageBreakFaults(report)) ADD_FAILURE() << fault;
    for (const std::string& fault : StrandedTableParts(report)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Piers, TableBreakTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject},
                                         SampleCase{"fine_kh_rc", &FineKhStepPier}),
                         [](const testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

/// The lists of a chapter: a table head placed before its "$H" and the rows
/// up to its end, and rows of one form placed one after another outside a
/// repeated head (a list with no head to repeat).
struct ChapterList {
    std::optional<std::size_t> head, repeatedHead;  // the head's placement, its "$H"
    std::optional<std::size_t> title;               // a form of one line placed before the head
    std::vector<std::size_t> rows;
};
std::vector<ChapterList> ListsOf(const Chapter& chapter, FormsOf& form)
{
    const auto& items = chapter.items;
    auto shows = [&](std::size_t i) {
        if (items[i].kind != ItemKind::Place || items[i].form.empty() || !form(items[i].form)) return false;
        return !ShownLines(*form(items[i].form), items[i].values).empty();
    };
    std::vector<ChapterList> lists;
    bool repeating = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == ItemKind::HeadStart) {
            repeating = true;
            if (i == 0 || items[i - 1].kind != ItemKind::Place || items[i - 1].form != items[i].form) continue;
            ChapterList list{i - 1, i, std::nullopt, {}};
            if (i >= 2 && items[i - 2].kind == ItemKind::Place && form(items[i - 2].form) &&
                ShownLines(*form(items[i - 2].form), items[i - 2].values).size() == 1)
                list.title = i - 2;
            for (std::size_t k = i + 1;
                 k < items.size() && items[k].kind != ItemKind::HeadStart && items[k].kind != ItemKind::HeadEnd;
                 ++k)
                if (shows(k)) list.rows.push_back(k);
            lists.push_back(std::move(list));
        } else if (items[i].kind == ItemKind::HeadEnd) {
            repeating = false;
        } else if (!repeating && shows(i) && (i == 0 || items[i - 1].form != items[i].form)) {
            ChapterList list;
            for (std::size_t k = i;
                 k < items.size() && items[k].kind == ItemKind::Place && items[k].form == items[i].form;
                 ++k)
                list.rows.push_back(k);
            if (list.rows.size() >= 2) lists.push_back(std::move(list));
        }
    }
    return lists;
}

/// What the pages do wrong with a list: split with fewer than two rows on a
/// side (a list of three rows or fewer split at all), its head left behind
/// by its first rows, a page going on with it without its head. `first` is the chapter's
/// item that the pages' first placement shows.
std::vector<std::string> ListFaults(const std::vector<Page>& pages, const ChapterList& list, std::size_t first)
{
    std::map<std::size_t, std::size_t> pageOf;                // item -> page
    std::map<std::size_t, std::set<std::size_t>> repeatedOn;  // "$H" item -> pages
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Placed& placed : pages[p].placed) {
            if (placed.item + first < first) continue;  // before the list
            if (placed.repeated)
                repeatedOn[placed.item + first].insert(p);
            else
                pageOf.emplace(placed.item + first, p);
        }
    std::map<std::size_t, std::size_t> rowsOn;  // page -> rows
    for (std::size_t row : list.rows)
        if (const auto p = pageOf.find(row); p != pageOf.end()) ++rowsOn[p->second];
    std::vector<std::string> faults;
    if (rowsOn.empty()) return faults;
    const std::size_t n = list.rows.size(), start = rowsOn.begin()->first;
    for (const auto& [p, count] : rowsOn) {
        if (rowsOn.size() > 1 && count < 2)
            faults.push_back("holds " + std::to_string(count) + " row(s) on page " + std::to_string(p + 1));
        if (p != start && list.repeatedHead && !repeatedOn[*list.repeatedHead].count(p))
            faults.push_back("goes on on page " + std::to_string(p + 1) + " without its head");
    }
    if (rowsOn.size() > 1 && n <= 3) faults.push_back("of " + std::to_string(n) + " rows is split");
    if (list.head && pageOf.count(*list.head) && pageOf[*list.head] != start)
        faults.push_back("starts a page after its head");
    if (list.title && pageOf.count(*list.title) && pageOf[*list.title] != start)
        faults.push_back("starts a page after its title");
    return faults;
}

/// Forms "FILLk.PFM" of k lines beside a report's folder: a chapter laid
/// out with one of them before it starts on line k + 1 of a page.
constexpr int kPageLines = (kTextBottom - kTextTop) / kLineHeight;
class Fillers {
public:
    explicit Fillers(const fs::path& folder)
    {
        for (int k = 1; k < kPageLines; ++k) {
            std::string file = Name(k) + "\r\n" + std::to_string(k) + "\r\n";
            for (int line = 0; line < k; ++line) file += "filler $00\r\n";
            testsupport::WriteBytes(dir_.path() / Name(k), file);
        }
        lookup_ = [report = FolderLookup(folder), filler = FolderLookup(dir_.path())](const std::string& name) {
            const fs::path found = filler(name);
            return found.empty() ? report(name) : found;
        };
    }

    /// The placement of the form of `k` lines.
    static ChapterItem Filler(int k)
    {
        ChapterItem fill;
        fill.kind = ItemKind::Place;
        fill.form = Name(k);
        fill.values[0] = RichLine{TextPiece{DecodeGlyphs("x")}};
        return fill;
    }

    /// The pages of `chapter` with a form of `k` lines placed first (none for 0).
    std::vector<Page> LayOutFrom(Chapter chapter, int k) const
    {
        if (k > 0) chapter.items.insert(chapter.items.begin(), Filler(k));
        Warnings warnings;
        return LayOut({chapter}, lookup_, warnings);
    }

private:
    static std::string Name(int k) { return "FILL" + std::to_string(k) + ".PFM"; }
    testsupport::TempDir dir_;
    FileLookup lookup_;
};

class ListBreakTest : public testing::TestWithParam<SampleCase> {};

/// Every list and table of the report and the check list, laid out from
/// every line of a page (a form of k lines placed before it, its headings
/// and its head), so that each breaks at every row: two rows on either side
/// of a break, the head with its first rows and repeated over the rows that
/// go on.
TEST_P(ListBreakTest, EveryListBreaksWithTwoRowsOnEachSideAndItsHead)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    const Fillers fillers(report.folder);
    FormsOf form(report.folder);
    std::size_t lists = 0, broken = 0, repeated = 0;
    for (const Chapter& chapter : report.chapters) {
        if (GetParam().chapter != nullptr && chapter.fileName.find(GetParam().chapter) == std::string::npos) continue;
        const auto& items = chapter.items;
        for (const ChapterList& list : ListsOf(chapter, form)) {
            ++lists;
            // The list with the headings (and the block) before it, up to the end of its head.
            std::size_t from = list.title.value_or(list.head.value_or(list.rows.front()));
            while (from > 0 && (items[from - 1].kind == ItemKind::Heading ||
                                items[from - 1].kind == ItemKind::Caption || items[from - 1].kind == ItemKind::Keep))
                --from;
            const std::size_t to = std::min(items.size(), list.rows.back() + 2);
            // Lines the part takes at most: started lower, it breaks at none of its rows.
            int lines = 0;
            for (std::size_t i = from; i < to; ++i) {
                lines += 1;  // a heading, or a blank line before it
                if (items[i].kind != ItemKind::Place || !form(items[i].form)) continue;
                const auto& body = form(items[i].form)->body;
                if (const auto* text = std::get_if<TextForm>(&body))
                    lines += static_cast<int>(text->lines.size());
                else
                    lines += static_cast<int>(std::get<TableForm>(body).rows.size());
            }
            for (int k = std::max(0, kPageLines - lines); k < kPageLines; ++k) {
                Chapter part = chapter;
                part.items.assign(items.begin() + static_cast<std::ptrdiff_t>(from),
                                  items.begin() + static_cast<std::ptrdiff_t>(to));
                // Text after it, so that no new page follows the list (which would keep it whole).
                part.items.push_back(Fillers::Filler(5));
                const std::vector<Page> pages = fillers.LayOutFrom(part, k);
                const std::vector<std::string> faults = ListFaults(pages, list, from - (k > 0 ? 1 : 0));
                for (const std::string& fault : faults)
                    ADD_FAILURE() << chapter.fileName << ": the list of rows from item " << list.rows.front()
                                  << " laid out from line " << k + 1 << " " << fault;
                if (!faults.empty()) break;  // one position's faults say enough
                broken += pages.size() > 1 ? 1 : 0;
                for (const Page& page : pages)
                    for (const Placed& placed : page.placed) repeated += placed.repeated ? 1 : 0;
            }
        }
    }
    EXPECT_GT(lists, GetParam().chapter != nullptr ? 4u : 20u);
    EXPECT_GT(broken, 20u) << "lists break over pages";
    EXPECT_GT(repeated, 20u) << "lists go on under their repeated heads";
}

/// Whether a page shows lines of form text (a figure's page shows figure
/// text and at most its caption).
bool ShowsFormText(const Page& page)
{
    std::set<double> lines;
    for (const Shape& s : page.shapes)
        if (const auto* run = std::get_if<TextRun>(&s); run != nullptr && run->cells) lines.insert(run->y);
    return lines.size() > 1;
}

/// Every chapter laid out from every line of a page (a form of k lines
/// placed before it): no page holds a few lines alone (a title and a value,
/// a table's head and its last rows) with more text on the page after it.
class ShortPageTest : public testing::TestWithParam<SampleCase> {};

TEST_P(ShortPageTest, NoPageHoldsAFewLinesBeforeMoreText)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    constexpr std::size_t kFewLines = 4;
    const Fillers fillers(report.folder);
    for (const Chapter& chapter : report.chapters) {
        for (int k = 0; k < kPageLines; ++k) {
            const std::vector<Page> pages = fillers.LayOutFrom(chapter, k);
            bool fault = false;
            for (std::size_t p = 1; p + 1 < pages.size(); ++p) {
                const auto lines = PageLines(pages[p]);
                if (lines.empty() || lines.size() > kFewLines || !ShowsFormText(pages[p]) ||
                    !ShowsFormText(pages[p + 1]))
                    continue;
                std::string shown;
                for (const auto& [y, text] : lines) shown += " / " + text;
                ADD_FAILURE() << chapter.fileName << " laid out from line " << k + 1 << ": page " << p + 1 << " holds"
                              << shown;
                fault = true;
            }
            if (fault) break;  // one position's faults say enough
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Piers, ShortPageTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject},
                                         SampleCase{"fine_kh_rc", &FineKhStepPier}),
                         [](const testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Piers, ListBreakTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject},
                                         SampleCase{"fine_kh_rc", &FineKhStepPier},
                                         SampleCase{"ten_span_pc", &TenSpanPcPier, "QSB_02GRYK"}),
                         [](const testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

/// The check list of `prj` laid out: the project written into a copy of the
/// program folder under `root` (returned in `folder`) and Wessary run there.
void CheckListPages(Project prj, const fs::path& root, const std::string& name, fs::path& folder,
                    std::vector<Page>& pages)
{
    folder = testsupport::CopyProgramFolder(root);
    {
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        ASSERT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, prj));
    }
    testsupport::WriteBytes(folder / "CAL_DATA", name + "\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "26/12/13\r\n20:15:07\r\n");
    const ProcessResult r = sample_folder::RunOnce(folder, "Wessary.exe");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    Warnings warnings;
    pages = LoadReport(folder, warnings);
    ASSERT_TRUE(warnings.empty()) << warnings.front();
}

/// Check lists of piers with the largest counts the screens accept (20 x 20
/// piles, 20 soil layers, 20 loads in every case, 20 deck spans), RC and PC.
struct LargestCase {
    const char* name;
    int16_t pierType, drivingMethod, seisMethod;
};
void PrintTo(const LargestCase& c, std::ostream* os) { *os << c.name; }
class LargestCheckListTest : public testing::TestWithParam<LargestCase> {};

/// Every paragraph of the check list (its lines between blank lines: a
/// table with its heads, a group of items) stands on one page, and a title
/// of one line stands with the paragraph after it, however long the
/// section that holds them (a line that carries a number is an item, not a
/// title).
TEST_P(LargestCheckListTest, ParagraphsAndTheirTitlesStayOnOnePage)
{
    const LargestCase& c = GetParam();
    testsupport::TempDir dir;
    LoadInstalledCatalogues();
    Project prj = SoilBelowTheDeck(LargestCountsProject(c.pierType, c.drivingMethod, c.seisMethod));
    fs::path folder;
    std::vector<Page> pages;
    CheckListPages(prj, dir.path(), c.name, folder, pages);
    ASSERT_FALSE(HasFatalFailure());

    // The lines the forms show in order, each with its paragraph.
    struct Line {
        std::string text;
        int paragraph;
    };
    std::vector<Line> flow;
    std::vector<int> paragraphLines;
    Warnings warnings;
    const std::optional<Chapter> chapter = ReadChapter(folder / "QSB_00CHCK.PDT", warnings);
    ASSERT_TRUE(chapter);
    FormsOf form(folder);
    for (const ChapterItem& item : chapter->items) {
        if (item.kind != ItemKind::Place || item.form == "CHKHEAD.PFM" || !form(item.form)) continue;
        bool open = false;
        for (const RichLine& line : std::get<TextForm>(form(item.form)->body).lines) {
            const std::string text = Squeezed(Filled(line, &item.values));
            if (text.empty()) {
                open = false;
                continue;
            }
            if (!open) paragraphLines.push_back(0);
            open = true;
            ++paragraphLines.back();
            flow.push_back({text, static_cast<int>(paragraphLines.size()) - 1});
        }
    }
    // Where the pages show them (a row caption repeated at a page's top is not in the flow).
    std::vector<std::size_t> pageOf(flow.size(), SIZE_MAX);
    std::size_t next = 0;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const auto& [y, text] : PageLines(pages[p]))
            if (next < flow.size() && flow[next].text == text) pageOf[next++] = p;
    ASSERT_EQ(next, flow.size()) << "line \"" << flow[std::min(next, flow.size() - 1)].text << "\" not found";

    int breaks = 0;
    for (std::size_t k = 0; k + 1 < flow.size(); ++k) {
        if (pageOf[k] == pageOf[k + 1]) continue;
        ++breaks;
        const Line &before = flow[k], &after = flow[k + 1];
        if (before.paragraph == after.paragraph &&
            paragraphLines[static_cast<std::size_t>(before.paragraph)] <= kPageLines)
            ADD_FAILURE() << "page " << pageOf[k] + 1 << " breaks the paragraph of \"" << before.text << "\" before \""
                          << after.text << "\"";
        const bool value =
            std::any_of(before.text.begin(), before.text.end(), [](char ch) { return std::isdigit(ch); });
        if (paragraphLines[static_cast<std::size_t>(before.paragraph)] == 1 && !value)
            ADD_FAILURE() << "page " << pageOf[k] + 1 << " ends with the title \"" << before.text << "\"";
    }
    EXPECT_GT(breaks, 100);
}

INSTANTIATE_TEST_SUITE_P(Piers, LargestCheckListTest,
                         testing::Values(LargestCase{"largest_pc", 0, 1, 1}, LargestCase{"largest_rc", 1, 2, 0}),
                         [](const testing::TestParamInfo<LargestCase>& row) { return std::string(row.param.name); });

/// The cells [x0, x1] of each word of every line of form text on a page, by
/// baseline: glyphs with fewer than `blanks` blank columns between them (0:
/// with none) make one word.
std::map<double, std::vector<std::pair<double, double>>> PageWords(const Page& page, double blanks = 0)
{
    std::map<double, std::vector<std::pair<double, double>>> cells;
    std::map<double, double> columnWidth;
    for (const Shape& s : page.shapes) {
        const auto* run = std::get_if<TextRun>(&s);
        if (run == nullptr || !run->cells || run->angle != 0) continue;
        double x = run->x;
        columnWidth[run->y] = run->columnWidth;
        for (const Glyph& g : run->glyphs) {
            const double next = x + g.columns * run->columnWidth;
            if (g.utf8 != " " && g.utf8 != "\xe3\x80\x80") cells[run->y].push_back({x, next});
            x = next;
        }
    }
    std::map<double, std::vector<std::pair<double, double>>> words;
    for (auto& [y, line] : cells) {
        std::sort(line.begin(), line.end());
        auto& out = words[y];
        for (const auto& cell : line)
            if (!out.empty() && cell.first - out.back().second < std::max(1.0, blanks * columnWidth[y]))
                out.back().second = std::max(out.back().second, cell.second);
            else
                out.push_back(cell);
    }
    return words;
}

/// The sample RC pier with the widest values the soil screen takes in a
/// layer of every pile: every value of the check list's soil tables (two a
/// pile) still stands on the laid-out page under its own heads (it shares
/// cells with their span and with no other column's), and the units line
/// over them.
TEST(WidestSoilValues, StandUnderTheirHeadsOnThePage)
{
    testsupport::TempDir dir;
    Project prj = SampleRcProject();
    int n = 0;
    for (auto& row : prj.KuiTable)
        for (KuiRecord& kui : row) {
            KuiDosoRecord& d = kui.KuiDoso;
            const int k = 1 + n++ % std::max<int>(1, d.DosoCount);  // a different layer on each pile
            d.DosoTop[k] = d.CohesionBase[k] = -123.456 - k;
            for (int below = k + 1; below <= d.DosoCount; ++below)  // the layers below it keep below it
                d.DosoTop[below] = d.DosoTop[below - 1] - 1.0;
            d.Cohesion[k] = 12345.678;
            d.CohesionGrad[k] = 1234.5;
            d.UnitWeight[k] = 30;  // the heaviest soil the domain takes
            d.NValue[k] = 300;
            d.Kh[k] = 9999999999.0 - n;
            d.E0[k] = n % 2 ? 1e6 : 99999999999.0;  // the widest the project file holds
            d.Phi[k] = 45;
            d.WallFriction[k] = -45;
        }
    fs::path folder;
    std::vector<Page> pages;
    CheckListPages(prj, dir.path(), "widest", folder, pages);
    ASSERT_FALSE(HasFatalFailure());

    // Which column each word of the three head lines stands over, in a pile's
    // two tables (levels and cohesion; the subgrade reaction).
    const std::map<std::string, std::vector<std::vector<std::size_t>>> tables = {
        {"No標高(m)", {{1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {2, 3, 4, 5}}},
        {"No計算N値", {{1, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}}};
    int rows = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto text = PageLines(pages[p]);
        const auto words = PageWords(pages[p]);
        for (auto line = text.begin(); line != text.end(); ++line) {
            const auto table = std::find_if(
                tables.begin(), tables.end(), [&](const auto& t) { return line->second.starts_with(t.first); });
            if (table == tables.end()) continue;
            const auto& headColumns = table->second;
            const double y = line->first;
            std::vector<std::pair<double, double>> spans(headColumns[1].size(), {1e9, -1e9});
            for (std::size_t h = 0; h < 3; ++h) {
                const auto head = words.find(y + (double(h) - 1) * kLineHeight);
                ASSERT_NE(head, words.end()) << "page " << p + 1;
                ASSERT_EQ(head->second.size(), headColumns[h].size()) << "page " << p + 1 << ", head line " << h + 1;
                for (std::size_t w = 0; w < head->second.size(); ++w) {
                    auto& span = spans[headColumns[h][w]];
                    span = {std::min(span.first, head->second[w].first), std::max(span.second, head->second[w].second)};
                }
            }
            for (double at = y + 2 * kLineHeight;; at += kLineHeight) {
                const auto row = words.find(at);
                if (row == words.end() || row->second.size() != spans.size()) break;
                ++rows;
                for (std::size_t c = 0; c < spans.size(); ++c)
                    for (std::size_t j = 0; j < spans.size(); ++j) {
                        const auto& v = row->second[c];
                        const bool meets = v.first < spans[j].second && v.second > spans[j].first;
                        EXPECT_EQ(meets, c == j) << "page " << p + 1 << ", line at " << at << ": value " << c + 1
                                                 << " from x " << v.first << " to " << v.second << ", heads of column "
                                                 << j + 1 << " from " << spans[j].first << " to " << spans[j].second;
                    }
            }
        }
    }
    EXPECT_GT(rows, 20);
}

/// Whether the calculation file at `path` passes its reader's rules.
bool TakenByTheRules(const fs::path& path)
{
    try {
        ReadCalFile(path);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

/// A pier with the widest values its screens take (the widest its project
/// file's fields hold) in the piles' dimensions, driving data and corrosion,
/// the deck's weights, members, spans and cap-beam heights and the loads of
/// every case. The widths are
/// found by trial writes (into `scratch`) of the sample of its deck's kind,
/// each kept only where the pier's own file is taken with it too.
Project WidestValues(Project p, const fs::path& scratch)
{
    using Setter = std::function<void(Project&, double)>;
    auto piles = [](void (*set)(KuiDimRecord&, double)) {
        return Setter([set](Project& q, double v) {
            for (auto& row : q.KuiTable)
                for (KuiRecord& kui : row) set(kui.KuiDim, v);
        });
    };
    auto loads = [](void (*set)(ConcLoad&, std::size_t, double)) {
        return Setter([set](Project& q, double v) {
            for (std::size_t c = 0; c < q.Gaibu.Loads.size(); ++c)
                for (int j = 1; j <= q.Gaibu.LoadCount[c]; ++j) set(q.Gaibu.Loads[c], static_cast<std::size_t>(j), v);
        });
    };
    const std::vector<std::pair<Setter, double>> fields = {
        {piles([](KuiDimRecord& k, double v) { k.Length = v; }), 1},
        {[](Project& q, double v) {
             for (auto& row : q.KuiTable)
                 for (KuiRecord& kui : row) kui.KuiFsk.FskUpper.fill(v);
         },
         -1},
        {[](Project& q, double v) {
             for (auto& row : q.KuiTable)
                 for (KuiRecord& kui : row) kui.KuiFsk.FskRate.fill(v);
         },
         1},
        {piles([](KuiDimRecord& k, double v) { k.EmbedLength = v; }), 1},
        {piles([](KuiDimRecord& k, double v) { k.TiltAngle = v; }), -1},
        {piles([](KuiDimRecord& k, double v) { k.Diameter = v; }), 1},
        {piles([](KuiDimRecord& k, double v) {
             k.Thick = {v, v};
         }),
         1},
        {piles([](KuiDimRecord& k, double v) { k.SectChangePos = v; }), -1},
        {piles([](KuiDimRecord& k, double v) { k.YieldStress = v; }), 1},
        {[](Project& q, double v) {
             for (auto& row : q.KuiTable)
                 for (KuiRecord& kui : row) {
                     KuiDrivingRecord& k = kui.KuiDriving;
                     k.TipN = k.MeanN4D = k.PlugRatio = k.EmbedRatio = k.TipNBlow = k.TipNMilkSand = v;
                     k.TipNMilkGravel = k.TipQu = k.PlugEffect = k.TipNEmbed = v;
                 }
         },
         1},
        {[](Project& q, double v) {
             for (auto& group : q.Jobuko.BlockModel.RigidLen)
                 for (auto& ends : group) ends = {v, v};
         },
         1},
        {[](Project& q, double v) {
             for (auto& group : q.Jobuko.BlockModel.MemberLen)
                 for (auto& members : group) members = {v, v, 0};
         },
         1},
        {[](Project& q, double v) {
             for (HoroLenRow& h : q.HoroLen) h = {v, v, v, v, v, v, v, v};
         },
         1},
        {[](Project& q, double v) {
             for (JijyuTable& t : q.Jobuko.Jijyu) t.Upper.fill(v);
         },
         1},
        {[](Project& q, double v) {
             for (JijyuTable& t : q.Jobuko.Jijyu) t.Weight.fill(v);
         },
         1},
        {[](Project& q, double v) {
             for (BeamRow& row : q.Jobuko.BeamRows) row.H = v;
         },
         1},
        {loads([](ConcLoad& l, std::size_t j, double v) { l.X[j] = v; }), -1},
        {loads([](ConcLoad& l, std::size_t j, double v) { l.V[j] = v; }), -1},
        {loads([](ConcLoad& l, std::size_t j, double v) { l.H[j] = v; }), -1},
        {loads([](ConcLoad& l, std::size_t j, double v) { l.M[j] = v; }), -1},
    };
    Project probe = p.PierType == PierKind::Pc ? SamplePcProject() : SampleRcProject();
    for (const auto& [set, sign] : fields)
        for (int digits = 14; digits > 0; --digits) {
            Project trial = probe;
            const double value = sign * (std::pow(10.0, digits) - 1);
            set(trial, value);
            ScriptedUserIO ui;  // a value too wide for its field is refused with a message box
            ScopedUi scoped(ui);
            try {
                // The widest value the writer writes and the calculation
                // file's rules take (Wessary refuses what they refuse), in
                // the sample and in this pier.
                if (!Write_ProjectFile(scratch.string(), 1, trial) || !TakenByTheRules(scratch)) continue;
                Project widened = p;
                set(widened, value);
                if (Write_ProjectFile(scratch.string(), 1, widened) && TakenByTheRules(scratch)) {
                    probe = std::move(trial);
                    p = std::move(widened);
                    break;
                }
            } catch (const std::logic_error&) {
            }
        }
    return p;
}

class WidestValuesTest : public testing::TestWithParam<SampleCase> {};

/// Every table of the check list with one head line (the piles' dimensions
/// and driving data, the corrosion zones, the deck's weights, members, spans
/// and cap-beam heights, the loads): on the laid-out page each value
/// of a row shares cells with its own head and with no other.
TEST_P(WidestValuesTest, StandUnderTheirHeadsOnThePage)
{
    testsupport::TempDir dir;
    LoadInstalledCatalogues();
    fs::path folder;
    std::vector<Page> pages;
    CheckListPages(WidestValues(GetParam().build(), dir.path() / "trial.qsb"), dir.path(), "widest", folder, pages);
    ASSERT_FALSE(HasFatalFailure());

    auto pileHeads = [](std::string line) {  // "杭1列目杭2列目…" and nothing else
        for (const std::string part : {"杭", "列目", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
            for (std::size_t at; (at = line.find(part)) != std::string::npos;) line.erase(at, part.size());
        return line.empty();
    };
    auto isHead = [&pileHeads](const std::string& line) {
        return (line.starts_with("杭") && pileHeads(line)) || line.starts_with("剛域長剛域長") ||
               line.starts_with("SLGL") || line.starts_with("Nox(m)V(kN)") || line.starts_with("打設方式") ||
               (line.starts_with("◇杭") && line.find("範囲上限") != std::string::npos) ||
               line.starts_with("開端杭の閉塞効力η") || line.starts_with("(m)(kN/m") || line.starts_with("杭列h(m)");
    };
    std::set<std::string> heads;
    int rows = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto text = PageLines(pages[p]);
        const auto words = PageWords(pages[p], 1.5);  // "x (m)", "杭 1列目" are one word each
        for (const auto& [y, line] : text) {
            if (!isHead(line)) continue;
            heads.insert(line);
            const auto& head = words.at(y);
            for (double at = y + kLineHeight; text.count(at); at += kLineHeight) {
                const auto& row = words.at(at);
                if (row.size() == 1) continue;               // the rule under the heads, a pile's ground below it
                if (text.at(at).starts_with("(")) continue;  // a line of units
                // A row without a label: its values under the last heads.
                const std::size_t values = line.starts_with("◇杭") ? head.size() - 1 : head.size();
                ASSERT_GE(row.size(), values) << "page " << p + 1 << ": " << text.at(at);
                ++rows;
                const std::size_t first = row.size() - values, skipped = head.size() - values;
                for (std::size_t c = 0; c < values; ++c)
                    for (std::size_t j = 0; j < head.size(); ++j) {
                        const auto& v = row[first + c];
                        const bool meets = v.first < head[j].second && v.second > head[j].first;
                        EXPECT_EQ(meets, c + skipped == j)
                            << "page " << p + 1 << ": value " << c + 1 << " of \"" << text.at(at) << "\" from x "
                            << v.first << " to " << v.second << ", head " << j + 1 << " of \"" << line << "\"";
                    }
            }
        }
    }
    EXPECT_GE(heads.size(), 3u);
    EXPECT_GT(rows, 20);
}

Project LargestPc() { return SoilBelowTheDeck(LargestCountsProject(0, 1, 1)); }
Project LargestRc() { return SoilBelowTheDeck(LargestCountsProject(1, 0, 0)); }

INSTANTIATE_TEST_SUITE_P(Piers, WidestValuesTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject},
                                         SampleCase{"largest_pc", &LargestPc}, SampleCase{"largest_rc", &LargestRc}),
                         [](const testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

class SampleReportPagesTest : public testing::TestWithParam<SampleCase> {};

/// A text form's line 2 gives the lines it holds, but in the forms whose
/// count the writers fix otherwise (the viewer lays the lines held).
TEST_P(SampleReportPagesTest, EveryTextFormDeclaresTheLinesItHolds)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    const std::map<std::string, std::pair<int, int>> fixed = {
        {"QSB_SGN70.PFM", {52, 60}},  // the Kh explanation: its nine closing blank lines are not counted
        {"QSB_GYK21.PFM", {20, 17}},  // a girder without a void: the count of the form with one
        {"QSB_GYK39.PFM", {20, 17}},
    };
    int textForms = 0;
    for (const auto& entry : fs::directory_iterator(report.folder)) {
        std::string extension = entry.path().extension().string();
        for (char& ch : extension) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (extension != ".PFM") continue;
        const std::string name = entry.path().filename().string();
        Warnings warnings;
        const auto form = ReadForm(entry.path(), warnings);
        ASSERT_TRUE(form && warnings.empty()) << name;
        const auto* text = std::get_if<TextForm>(&form->body);
        if (text == nullptr) continue;
        ++textForms;
        const std::pair<int, int> count(text->declaredCount, static_cast<int>(text->lines.size()));
        if (count.first == count.second) continue;
        const auto known = fixed.find(name);
        EXPECT_TRUE(known != fixed.end() && known->second == count)
            << name << " declares " << count.first << " lines and holds " << count.second;
    }
    EXPECT_GT(textForms, 0);
}

TEST_P(SampleReportPagesTest, NoPageEndsWithAHeading)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(report.pages.size(), 40u);
    const std::set<std::string> headings = Headings(report);
    EXPECT_TRUE(std::any_of(headings.begin(), headings.end(), [](const std::string& h) {
        return h.starts_with("(0.000m～");
    })) << "the deck tables' range lines count as headings";
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const auto lines = PageLines(report.pages[p]);
        if (lines.empty()) continue;
        const std::string& last = lines.rbegin()->second;
        EXPECT_FALSE(headings.count(last)) << "page " << p + 1 << " ends with the heading \"" << last << "\"";
    }
}

/// The columns of the report's tables: every value of a table form fits its
/// cell, and every value of a text form placed as a row among rows of the
/// same form (a table drawn as text) fits its field, so no value pushes the
/// columns after it.
TEST_P(SampleReportPagesTest, TableColumnsStayAligned)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    std::map<std::string, std::optional<Form>> forms;
    for (const Chapter& chapter : report.chapters)
        for (std::size_t i = 0; i < chapter.items.size(); ++i) {
            const ChapterItem& item = chapter.items[i];
            if ((item.kind != ItemKind::Place && item.kind != ItemKind::HeadStart) || item.form.empty()) continue;
            auto& placed = forms[item.form];
            if (!placed) {
                Warnings none;
                placed = ReadForm(FolderLookup(report.folder)(item.form), none);
            }
            ASSERT_TRUE(placed) << item.form;
            auto width = [&item](int field) {
                const auto v = item.values.find(field);
                int columns = 0;
                if (v != item.values.end())
                    for (const TextPiece& piece : v->second) columns += Columns(piece.glyphs);
                return columns;
            };
            const std::string where = chapter.fileName + ", " + item.form + ", field ";
            if (const auto* text = std::get_if<TextForm>(&placed->body)) {
                auto sameForm = [&](std::size_t k) {
                    return k < chapter.items.size() && chapter.items[k].form == item.form;
                };
                if (!sameForm(i + 1) && !(i > 0 && sameForm(i - 1))) continue;  // not a row
                for (const RichLine& line : text->lines)
                    for (const TextPiece& piece : line) {
                        if (piece.field < 0) continue;
                        EXPECT_LE(width(piece.field), piece.fieldWidth) << where << piece.field;
                    }
                continue;
            }
            const TableForm& table = std::get<TableForm>(placed->body);
            for (const auto& row : table.rows)
                for (std::size_t c = 0; c < row.size() && c < table.widths.size(); ++c) {
                    int cell = 0, content = 0, fields = 0;
                    for (std::size_t k = c; k < c + static_cast<std::size_t>(row[c].span) && k < table.widths.size();
                         ++k)
                        cell += table.widths[k];
                    for (const TextPiece& piece : row[c].text) {
                        content += piece.field < 0 ? Columns(piece.glyphs) : width(piece.field);
                        fields += piece.field >= 0 ? 1 : 0;
                    }
                    if (fields > 0) {
                        EXPECT_LE(content, cell) << where << "in column " << c + 1;
                    }
                }
        }
}

/// What a line of form text shows, from its first to its last character that
/// is not blank; nothing for a blank line.
std::optional<std::pair<double, double>> ShownSpan(const TextRun& run)
{
    int columns = 0, first = -1, last = 0;
    for (const Glyph& g : run.glyphs) {
        if (g.utf8 != " " && g.utf8 != "\xe3\x80\x80") {
            if (first < 0) first = columns;
            last = columns + g.columns;
        }
        columns += g.columns;
    }
    if (first < 0) return std::nullopt;
    return std::make_pair(run.x + first * run.columnWidth, run.x + last * run.columnWidth);
}

/// The text of every table cell stays clear of the cell's rules (the
/// vertical lines one row tall) by half a millimetre, and crosses none.
TEST_P(SampleReportPagesTest, TableTextKeepsClearOfItsRules)
{
    constexpr double kRuleGap = 10;
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    int checked = 0;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        std::vector<LineShape> rules;
        for (const Shape& s : report.pages[p].shapes)
            if (const auto* l = std::get_if<LineShape>(&s);
                l && l->x1 == l->x2 && std::abs(l->y2 - l->y1) == kLineHeight)
                rules.push_back(*l);
        for (const Shape& s : report.pages[p].shapes) {
            const auto* run = std::get_if<TextRun>(&s);
            if (run == nullptr || !run->cells) continue;
            const auto span = ShownSpan(*run);
            if (!span) continue;
            for (const LineShape& rule : rules) {
                if (run->y <= std::min(rule.y1, rule.y2) || run->y >= std::max(rule.y1, rule.y2)) continue;
                ++checked;
                if (rule.x1 > span->first - kRuleGap && rule.x1 < span->second + kRuleGap)
                    ADD_FAILURE() << "page " << p + 1 << ": \"" << Text(run->glyphs) << "\" from x " << span->first
                                  << " to " << span->second << " meets the rule at x " << rule.x1;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

/// No form text, the check list's wide tables included, runs past either
/// end of the rule under the page header.
TEST_P(SampleReportPagesTest, FormTextStaysWithinTheHeadRule)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        std::optional<LineShape> rule;
        for (const Shape& s : report.pages[p].shapes)
            if (const auto* l = std::get_if<LineShape>(&s); l && l->y1 == l->y2 && l->y1 < kTextTop) rule = *l;
        ASSERT_TRUE(rule) << "page " << p + 1;
        constexpr double kRounding = 0.5;  // of a narrowed form's column widths
        const double left = std::min(rule->x1, rule->x2) - kRounding, right = std::max(rule->x1, rule->x2) + kRounding;
        for (const Shape& s : report.pages[p].shapes) {
            const auto* run = std::get_if<TextRun>(&s);
            if (run == nullptr || !run->cells) continue;
            if (const auto span = ShownSpan(*run); span && (span->first < left || span->second > right))
                ADD_FAILURE() << "page " << p + 1 << ": \"" << Text(run->glyphs) << "\" from x " << span->first
                              << " to " << span->second << " past the head rule from " << left << " to " << right;
        }
    }
}

/// A page of the check list that goes on with a pile row's soil tables
/// shows the row's caption above them: the caption of that row, as it stood
/// on the pages before.
TEST_P(SampleReportPagesTest, CheckListSoilTablesGoOnUnderTheirRowsCaption)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    const std::string row = "法線平行方向杭", pile = "法線直角方向杭";
    std::string caption;  // the row's caption, as the pages before showed it
    int continued = 0;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        std::string above;  // the caption last shown on this page
        bool first = true;
        for (const auto& [y, line] : PageLines(report.pages[p])) {
            if (line.starts_with(row)) above = line;
            if (!line.starts_with(pile)) continue;
            if (first && !line.starts_with(pile + "1列目")) {
                ++continued;
                EXPECT_EQ(above, caption) << "page " << p + 1 << " goes on with \"" << line << "\"";
            }
            first = false;
        }
        if (!above.empty()) caption = above;
    }
    if (std::string(GetParam().name) == "sample_rc") {
        EXPECT_GT(continued, 0) << "a row's soil tables run over a page";
    }
}

/// The check list's soil tables: every layer row, negative levels included,
/// ends its values in the same columns as every other.
TEST_P(SampleReportPagesTest, CheckListSoilRowsShareTheirColumns)
{
    const SampleReport& report = Report(GetParam());
    ASSERT_FALSE(HasFailure());
    const std::string level = Utf8ToCp932("標高(m)");
    std::vector<std::size_t> first;
    int rows = 0;
    for (const auto& entry : fs::directory_iterator(report.folder)) {
        if (!entry.path().filename().string().starts_with("CHKLIST") || entry.path().extension() != ".PFM") continue;
        std::istringstream in(testsupport::ReadBytes(entry.path()));
        bool table = false;
        int skip = 0;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.starts_with("No ") && line.find(level) != std::string::npos) {
                table = true;
                skip = 1;  // the units line
                continue;
            }
            if (!table || skip-- > 0) continue;
            if (line.empty()) {
                table = false;
                continue;
            }
            std::vector<std::size_t> ends;
            for (std::size_t i = 0; i < line.size(); ++i)
                if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) ends.push_back(i);
            if (first.empty()) first = ends;
            EXPECT_EQ(ends, first) << entry.path().filename() << ": " << line;
            ++rows;
        }
    }
    EXPECT_GT(rows, 4) << "layer rows found";
}

/// The RC deck's first weight row ends where the third pile stands: its
/// level length, as the load page gives it, and the deck tables' station
/// there are one value, however many chains the tables add up to reach it
/// (both level, though the deck rises at its cross fall).
TEST(SampleRcReport, TheLoadPageAndTheDeckTablesPrintOneStation)
{
    const SampleReport& report = Report({"sample_rc", &SampleRcProject});
    ASSERT_FALSE(HasFailure());
    std::string segment;
    std::set<std::string> stations;
    for (const Chapter& chapter : report.chapters)
        for (const ChapterItem& item : chapter.items) {
            auto value = [&item](int field) {
                const auto v = item.values.find(field);
                return v == item.values.end() ? std::string() : Squeezed(Filled(v->second, nullptr));
            };
            if (segment.empty() && (item.form == "QSB_GYK01.PFM" || item.form == "QSB_GYK02.PFM")) segment = value(3);
            if (item.form == "QSB_DMN06.PFM") stations.insert({value(0), value(1)});
        }
    ASSERT_FALSE(segment.empty()) << "the RC deck's weight";
    EXPECT_TRUE(stations.count(segment)) << segment << " is no station of the deck tables";
}

/// Under QSB_SCREENSHOT_DIR: every page as "<sample>_pNN.png", and six
/// pages side by side from page NN as "<sample>_sNN.png", to be looked at.
TEST_P(SampleReportPagesTest, PagesAsPictures)
{
    const char* dir = testsupport::ScreenshotDir();
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    GuiApp();
    const SampleReport& report = Report(GetParam());
    constexpr int kSheetPages = 6, kSheetPageWidth = 400;
    const int sheetPageHeight = kSheetPageWidth * kPageHeight / kPageWidth;
    auto name = [&](const char* kind, std::size_t p) {
        const std::string number = (p < 9 ? "0" : "") + std::to_string(p + 1);
        return QString("%1/%2_%3%4.png").arg(dir, GetParam().name, kind, number.c_str());
    };
    QImage sheet;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        ASSERT_TRUE(PageImage(report.pages[p], 1230).save(name("p", p)));
        if (p % kSheetPages == 0) {
            sheet = QImage(kSheetPageWidth * kSheetPages, sheetPageHeight, QImage::Format_RGB32);
            sheet.fill(Qt::gray);
        }
        QPainter painter(&sheet);
        painter.drawImage(
            static_cast<int>(p % kSheetPages) * kSheetPageWidth, 0, PageImage(report.pages[p], kSheetPageWidth - 4));
        painter.end();
        if (p % kSheetPages == kSheetPages - 1 || p + 1 == report.pages.size()) {
            EXPECT_TRUE(sheet.save(name("s", p - p % kSheetPages)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReportPagesTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject}),
                         [](const testing::TestParamInfo<SampleCase>& row) { return std::string(row.param.name); });

}  // namespace sample_report_test
}  // namespace palinor
