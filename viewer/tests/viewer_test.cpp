// The viewer as the user and Halvane meet it: the window on a hand-made
// report, the PDF it saves, the program run on a folder, and a few pages kept
// as pictures.
#include "common/exchange_files.h"
#include "viewer/render.h"
#include "viewer/viewer_window.h"

#include "marked_pages.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace palinor {
namespace viewer_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// This is the source tree's own copy, so a test that adds or replaces files copies it to a
// temporary folder first.
fs::path ReportFolder() { return TestSourceDir() / "fixtures" / "report"; }

std::vector<Page> FixturePages()
{
    // The fixture must load without a warning. The message after the assertion is evaluated only
    // when it fails, so front() is not called on an empty list.
    Warnings warnings;
    auto pages = LoadReport(ReportFolder(), warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    return pages;
}

/// Pages of a PDF as Qt writes them ("/Type /Page" objects, not "/Pages").
int PdfPageCount(const std::string& pdf)
{
    // The searched text is 11 characters long, so at + 11 is the character after it: an "s" there
    // means "/Pages", the page tree, which is not counted. A match at the very end of the file has
    // no such character and counts as a page.
    int count = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (at + 11 >= pdf.size() || pdf[at + 11] != 's') ++count;
    return count;
}

TEST(ViewerWindow, TurnsPagesWithinTheReportAndZoomsInSteps)
{
    // Qt needs its application object before a widget is built, so this call comes first in the
    // window tests.
    GuiApp();
    ViewerWindow w(FixturePages());
    // The steps below need a page to turn to, and the golden pictures reach index 3, the fourth
    // page.
    ASSERT_GE(w.PageCount(), 4) << "two chapters, a long table, a page-tall figure";
    EXPECT_EQ(w.CurrentPage(), 0);
    EXPECT_FALSE(w.PreviousAction->isEnabled());
    // Triggering the disabled action must leave the page number at 0 and not take it to -1.
    w.PreviousAction->trigger();
    EXPECT_EQ(w.CurrentPage(), 0);
    w.NextAction->trigger();
    EXPECT_EQ(w.CurrentPage(), 1);
    EXPECT_TRUE(w.PreviousAction->isEnabled());
    // A target past the end is held to the last page: with 4 pages, GoTo(9) ends at index 3.
    w.GoTo(w.PageCount() + 5);
    EXPECT_EQ(w.CurrentPage(), w.PageCount() - 1) << "no page beyond the last";
    EXPECT_FALSE(w.NextAction->isEnabled());

    // The width at the starting zoom is the yardstick for both directions.
    const int normal = w.PageWidthPixels();
    w.ZoomInAction->trigger();
    EXPECT_GT(w.PageWidthPixels(), normal);
    // Ten steps out, after one step in, are meant to be more than the zoom has, so the loop ends
    // at the smallest step, where the action must be disabled.
    for (int i = 0; i < 10; ++i) w.ZoomOutAction->trigger();
    EXPECT_LT(w.PageWidthPixels(), normal);
    EXPECT_FALSE(w.ZoomOutAction->isEnabled()) << "the smallest step";
}

TEST(ViewerWindow, TheNextPageOpensAtItsHead)
{
    GuiApp();
    ViewerWindow w(FixturePages());
    // The window is kept small and shown so that the layout gives the scroll bar a range; the
    // assertion below makes sure of it, as a bar without a range would stay at 0 and prove
    // nothing.
    w.resize(600, 400);
    w.show();
    auto* bar = w.findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page is taller than the window";
    // Scrolled to the foot first, so that a value of 0 afterwards can only come from turning the
    // page.
    bar->setValue(bar->maximum());
    w.NextAction->trigger();
    EXPECT_EQ(bar->value(), 0);
    // Going back must also open the page at its head, not at the foot where the reader left off.
    bar->setValue(bar->maximum());
    w.PreviousAction->trigger();
    EXPECT_EQ(bar->value(), 0);
}

TEST(ViewerWindow, SavesEveryPageAsOnePdf)
{
    GuiApp();
    // The scripted answers stand in for the file dialog and message boxes, so each answer has to
    // be queued before the action that asks for it.
    ScriptedUserIO io;
    ScopedUi guard(io);
    TempDir dir;
    ViewerWindow w(FixturePages());
    io.ExpectFile((dir / "report.pdf").string());
    w.SavePdfAction->trigger();
    const std::string pdf = ReadBytes(dir / "report.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_EQ(PdfPageCount(pdf), w.PageCount());
    // A successful save shows no message.
    EXPECT_TRUE(io.shown().empty());

    // The folder "missing" is not created, so the file cannot be opened for writing. Two answers
    // are needed: the path, then the Ok that closes the error message.
    io.ExpectFile((dir / "missing" / "report.pdf").string());
    io.Expect(MsgAnswer::Ok);
    w.SavePdfAction->trigger();
    // Stops the test here if no message came, since the next line reads the first one.
    ASSERT_EQ(io.shown().size(), 1u) << "a file that cannot be written is said so";
    EXPECT_NE(io.shown()[0].text.find("書き込めません"), std::string::npos);

    io.ExpectFile("");  // cancelled
    w.SavePdfAction->trigger();
    // The list of shown messages accumulates, so a count still at 1 means cancelling added none.
    EXPECT_EQ(io.shown().size(), 1u);
}

TEST(ViewerWindow, WithoutChapterFilesThereIsNothingToTurnPrintOrSave)
{
    GuiApp();
    ViewerWindow w({});
    EXPECT_EQ(w.PageCount(), 0);
    for (QAction* a : {w.PreviousAction, w.NextAction, w.PrintAction, w.SavePdfAction}) EXPECT_FALSE(a->isEnabled());
    // The disabled action is triggered and SavePdf is called directly, past its action, to show
    // that neither relies on there being a page.
    w.NextAction->trigger();
    w.SavePdf();
    EXPECT_EQ(w.CurrentPage(), 0);
}

// ---------------------------------------------------------------------------
// The program

struct RunCase {
    bool report;            // the hand-made report copied into the folder
    // An empty name means no further file. A name already in the report replaces that file's
    // bytes.
    const char* extraFile;  // name and bytes of a further file
    const char* extraBytes;
    std::vector<std::string> arguments;
    int exitCode;
    // An empty text is itself a check: stderr must then hold no "Palinor:" message.
    const char* stderrHas;  // "" = nothing to find
    // Whether out.pdf must exist afterwards; false also requires that a refused report leaves no
    // such file behind.
    bool pdf;
    const char* why;
    bool extraAfterMark = false;  // the further file written after the run's mark
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.why; }
class ViewerProgramTest : public testing::TestWithParam<RunCase> {};

// The long line is the file's third, after the name and "1", and one byte over the limit: 4097
// against 4096, as the expected message says. The string has to outlive the test rows, because a
// row keeps only a pointer to its bytes.
const std::string kLongLineForm = "QSB_TST03.PFM\r\n1\r\n" + std::string(kMaxPageLineBytes + 1, 'x') + "\r\n";

TEST_P(ViewerProgramTest, WritesThePdfOfItsFolder)
{
    const RunCase& c = GetParam();
    TempDir dir;
    // The files are copied because the steps below add to the folder, and the program writes its
    // PDF there.
    if (c.report)
        for (const auto& entry : fs::directory_iterator(ReportFolder()))
            fs::copy_file(entry.path(), dir / entry.path().filename());
    // Written before the mark, the further file belongs to the run, so the row tests its content.
    // Written after the mark, it is foreign to the run, and the row tests the refusal.
    if (*c.extraFile && !c.extraAfterMark) WriteBytes(dir / c.extraFile, c.extraBytes);
    if (c.report) marked_pages::MarkAsOneRun(dir.path());
    if (*c.extraFile && c.extraAfterMark) WriteBytes(dir / c.extraFile, c.extraBytes);
    fs::copy_file(testsupport::BuildProgramFolder() / "Palinor", dir / "Palinor");

    const ProcessResult r = RunProgram(dir.path(), "Palinor.EXE", {}, c.arguments);
    // Without a started process the exit code and stderr below would mean nothing.
    ASSERT_TRUE(r.started) << r.stderrText;
    EXPECT_FALSE(r.crashed) << c.why;
    EXPECT_EQ(r.exitCode, c.exitCode) << r.stderrText << "\n" << c.why;
    if (*c.stderrHas)
        EXPECT_NE(r.stderrText.find(c.stderrHas), std::string::npos) << r.stderrText << "\n" << c.why;
    else
        EXPECT_EQ(r.stderrText.find("Palinor:"), std::string::npos) << r.stderrText << "\n" << c.why;
    EXPECT_EQ(fs::exists(dir / "out.pdf"), c.pdf) << c.why;
    if (c.pdf) {
        // Only the PDF's signature is checked here; page counts are compared in the window and
        // check-list tests.
        EXPECT_TRUE(ReadBytes(dir / "out.pdf").starts_with("%PDF-"));
    }
}
INSTANTIATE_TEST_SUITE_P(
    Folders, ViewerProgramTest,
    testing::Values(
        RunCase{true,
                "",
                "",
                {"/NotEdit", "/PDTOPEN", "--pdf", "out.pdf"},
                0,
                "",
                true,
                "Halvane's arguments with the PDF form"},
        RunCase{true,
                "QSB_03BAD.PDT",
                "t\r\nh\r\n$0  QSB_TST03.PFM    ZM_BAD.PZK\r\n$Q  what\r\n",
                {"--pdf", "out.pdf"},
                0,
                "QSB_03BAD.PDT:4: line skipped: $Q  what",
                true,
                "an unknown line and a missing figure are skipped, not fatal"},
        RunCase{true,
                "ZM_TST1.PZK",
                "zm\r\n46  6\r\nX 1 2 3\r\nL 1 2 3 4 0 1\r\n",
                {"--pdf", "out.pdf"},
                0,
                "ZM_TST1.PZK:3: record skipped: X 1 2 3",
                true,
                "an unknown figure record"},
        RunCase{false, "", "", {"--pdf", "out.pdf"}, 1, "no report pages", false, "a folder without chapter files"},
        RunCase{true,
                "QSB_05PIL.PDT",
                "",
                {"--pdf", "out.pdf"},
                1,
                "QSB_05PIL.PDT: 章のファイルが空です",
                false,
                "an empty chapter file: its pages would be missing, no PDF and no success"},
        RunCase{true,
                "QSB_TST03.PFM",
                "QSB_TST03.PFM\r\n1\r\nanother run\r\n",
                {"--pdf", "out.pdf"},
                1,
                "QSB_TST03.PFM: QSB_REPORT.RUN の実行で書かれたファイルではありません",
                false,
                "a form of another run: the report is refused, not printed mixed",
                true},
        RunCase{true,
                "QSB_09OLD.PDT",
                "t\r\nh\r\n",
                {"--pdf", "out.pdf"},
                1,
                "QSB_09OLD.PDT: どの実行の印にも名前のない章です",
                false,
                "a chapter no run mark names",
                true},
        RunCase{true,
                "QSB_TST03.PFM",
                kLongLineForm.c_str(),
                {"--pdf", "out.pdf"},
                1,
                "QSB_TST03.PFM 3行目: 4097 バイトで、1行の上限 4096 バイトを超えます",
                false,
                "a line beyond the limit: refused naming the file and the line, not a chapter dropped"},
        RunCase{true,
                "",
                "",
                {"--pdf", "no/such/folder/out.pdf"},
                1,
                "cannot be written",
                false,
                "a PDF that cannot be written"}));

/// Wessary's check list of each shipped sample, shown by the viewer: every
/// line of the list is on a page, nothing is skipped.
class SampleCheckListTest : public testing::TestWithParam<const char*> {};

// The list is first laid out in this process and counted, then the viewer program prints the same
// folder, and the two page counts are compared.
TEST_P(SampleCheckListTest, EveryLineOfTheListIsLaidOut)
{
    const std::string sample = GetParam();
    TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    // The sample, its name and the time have to be in place before Wessary runs.
    fs::copy_file(folder / "samples" / (sample + ".qsb"), folder / kCalFile);
    WriteBytes(folder / "CAL_DATA", sample + "\r\n");
    WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    const ProcessResult wessary = RunProgram(folder, "Wessary.exe");
    // The rest reads what Wessary wrote, so a failed run ends the test here.
    ASSERT_EQ(wessary.exitCode, 0) << wessary.stderrText;

    Warnings warnings;
    const auto pages = LoadReport(folder, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_GE(pages.size(), 2u);
    // Every non-blank line of the list appears as text on some page.
    int texts = 0;
    // Text runs are counted over the pages; lines and other shapes are passed over.
    for (const Page& page : pages)
        for (const Shape& s : page.shapes) texts += std::holds_alternative<TextRun>(s) ? 1 : 0;
    int listLines = 0;
    // The form files are numbered from 0 without gaps; the first missing number ends the loop.
    for (int k = 0; fs::exists(folder / ("CHKLIST" + std::to_string(k) + ".PFM")); ++k) {
        Warnings none;
        const auto form = ReadForm(folder / ("CHKLIST" + std::to_string(k) + ".PFM"), none);
        // The form is dereferenced on the next line, so one that did not load must stop the test
        // first.
        ASSERT_TRUE(form);
        for (const RichLine& line : std::get<TextForm>(form->body).lines) listLines += line.empty() ? 0 : 1;
    }
    // This compares counts, not wording, and is a lower bound because the pages may hold more text
    // runs than the list has lines.
    EXPECT_GE(texts, listLines);

    const ProcessResult viewer = RunProgram(folder, "Palinor", {}, {"--pdf", "list.pdf"});
    EXPECT_EQ(viewer.exitCode, 0) << viewer.stderrText;
    // The program must print as many pages as LoadReport gave above.
    EXPECT_EQ(PdfPageCount(ReadBytes(folder / "list.pdf")), static_cast<int>(pages.size()));
}
INSTANTIATE_TEST_SUITE_P(Shipped, SampleCheckListTest, testing::Values("sample_rc", "sample_pc"));

// ---------------------------------------------------------------------------
// Pages kept as pictures. A pixel counts as changed when a colour channel
// moves by more than 64; a few may change (font rasterisation).
// UPDATE_GOLDEN=1 rewrites them.

int ChangedPixels(const QImage& a, const QImage& b)
{
    // The loops run over the size of `a`, so `b` must be at least as large; ExpectLikeGolden
    // checks that the sizes are equal before calling.
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // One channel is enough: a grey of 100 against 164 differs by 64 and is not counted,
            // against 165 it is.
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++changed;
        }
    return changed;
}

/// Compares `image` with the golden picture `name`; up to `maxChanged`
/// pixels may differ. UPDATE_GOLDEN=1 rewrites the picture.
void ExpectLikeGolden(const QImage& image, const std::string& name, int maxChanged)
{
    const QString golden = QString::fromStdString(Golden(name).string());
    const char* update = std::getenv("UPDATE_GOLDEN");
    // Only the exact value "1" rewrites; the picture is then saved without any comparison.
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(image.convertToFormat(QImage::Format_Grayscale8).save(golden));  // pages are black on white
        return;
    }
    // The golden is stored in grey, so it is brought to RGB32 like the image it is compared with.
    // A file that cannot be read gives a null image, which stays null through the conversion and
    // is caught on the next line.
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(image.size(), expected.size());
    const int changed = ChangedPixels(image, expected);
    if (changed > maxChanged) {
        // The new picture is kept beside the golden for comparison by eye: page1.png gives
        // page1.png.actual.png.
        image.save(golden + ".actual.png");
        FAIL() << changed << " pixels differ; see " << golden.toStdString() << ".actual.png";
    }
}

class GoldenPageTest : public testing::TestWithParam<int> {};

TEST_P(GoldenPageTest, LooksAsBefore)
{
    GuiApp();
    const auto pages = FixturePages();
    const int index = GetParam();
    // Guards the index below, should the fixture lose pages.
    ASSERT_LT(index, static_cast<int>(pages.size()));
    const QImage image = PageImage(pages[static_cast<std::size_t>(index)], 410).convertToFormat(QImage::Format_RGB32);
    // Half a percent of the pixels may differ: a picture of 410 by 580 would allow 1189. The file
    // name counts from 1, so index 0 is page1.png.
    ExpectLikeGolden(image, "page" + std::to_string(index + 1) + ".png", image.width() * image.height() / 200);
}
// Indexes 0, 1 and 3 become Page1, Page2 and Page4, matching the picture names.
INSTANTIATE_TEST_SUITE_P(Report, GoldenPageTest, testing::Values(0, 1, 3),
                         [](const testing::TestParamInfo<int>& row) { return "Page" + std::to_string(row.param + 1); });

/// The Kh-method page of chapter 3 from Drosset's fixed forms and drawing
/// (fixtures/kh_method), 820 pixels wide: a bar, bracket or root sign moved
/// by a column, or the page broken elsewhere, changes more than the 0.1 %
/// of pixels allowed.
TEST(GoldenPage, KhMethodLooksAsBefore)
{
    GuiApp();
    Warnings warnings;
    const auto pages = LoadReport(TestSourceDir() / "fixtures" / "kh_method", warnings);
    ASSERT_FALSE(pages.empty());
    const QImage image = PageImage(pages[0], 820).convertToFormat(QImage::Format_RGB32);
    // The allowance is five times stricter than for the report's pages: 820 by 1160 pixels would
    // allow 951.
    ExpectLikeGolden(image, "kh_method.png", image.width() * image.height() / 1000);
}

/// Under a display (QSB_SCREENSHOT_DIR set): the window on the hand-made report.
TEST(ViewerWindow, Screenshot)
{
    const char* dir = testsupport::ScreenshotDir();
    // The skip leaves the test before any window is made, so an ordinary run writes no picture.
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    GuiApp();
    ViewerWindow w(FixturePages());
    w.show();
    // Lets Qt handle the pending show and layout events before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(dir) + "/viewer.png"));
}

}  // namespace viewer_test
}  // namespace palinor
