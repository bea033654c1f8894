#include "common/exchange_files.h"
#include "foreign_names.h"
#include "main/model/helpers.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "main/results/results_window.h"
#include "main/screens/core/binding.h"
#include "main/screens/kihonscreen.h"
#include "main/shell/aboutbox.h"
#include "main/shell/mainwindow.h"
#include "main/shell/report_progress.h"
#include "main/shell/runchain.h"
#include "main/shell/startup.h"
#include "platform/folder_lock.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "platform/ui/settings.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/tests/gui_test_support.h"
#include "sanitizer_share.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace shell_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

/// A private program folder and settings store, the model and program state
/// reset, and scripted answers for every box and dialog.
class ShellTest : public testing::Test {
protected:
    // Builds the surroundings before a window exists: the folder is filled, the settings are
    // redirected and the three global states are replaced by fresh ones. A test may still change
    // files, settings or newFile after this, as long as it does so before Start, which loads them.
    ShellTest()
        : guard_(ui_)
    {
        GuiApp();
        testsupport::CopyProgramFolder(bin_.path());
        // Form_Load refuses to start without this file, as MissingVersionFileEndsTheStart shows,
        // so a program folder that ships none gets one here.
        if (!fs::exists(bin_ / "SYSVER.DAT")) WriteBytes(bin_ / "SYSVER.DAT", "1.2.0,\r\n");
        // Sends the user's INI settings to a folder of this test, so that recent files and the
        // update setting stored by one test are not read by the next, nor mixed with those of the
        // person running the tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(config_.path().string()));
        Prj = Project{};
        App = ProgramState{};
        Scr = ScreenState{};  // no pile rows laid out by an earlier test
        // Must follow the reset of App, which would otherwise clear the folder again.
        App.AppPath = bin_.path().string();
    }

    /// The reader and writer keep their contract: a read or write with
    /// flag 0 sets the caption from DataFileName and clears the change flag.
    /// The defaults file reads as `newFile`; any other leaves the model.
    ShellServices Services()
    {
        // Import_OldFile and Read_Catalogues stay empty in this table; the tests that import a
        // file start the window with ProgramServices instead.
        ShellServices s;
        s.Read_ProjectFile = [this](const std::string& path) {
            // Noted before the file is looked for, so `reads` also holds the path of a read that
            // fails.
            reads.push_back(path);
            if (!fs::exists(path)) return false;
            if (fs::path(path).filename() == "NEWFILE.QSB") Prj = newFile;
            // The caption comes from App.DataFileName and not from `path`, so it shows whether the
            // shell had set the new name by the time it called the reader.
            App.Caption = ProjectCaption(App.DataFileName);
            App.ModifiedSinceSave = 0;
            App.KuiCountLoaded = -1;  // the pile-row counts are the project's
            return true;
        };
        // Writes a marker instead of a project and always succeeds. Flag 1, which the run chain
        // passes for its calculation file, leaves the change flag alone: a run does not count as
        // saving the user's file.
        s.Write_ProjectFile = [this](const std::string& path, int16_t flag) {
            writes.push_back(path);
            WriteBytes(path, "written\r\n");
            if (flag == 0) App.ModifiedSinceSave = 0;
            return true;
        };
        s.Chk_InputData = [] { return int16_t{0}; };
        s.Chk_ModelFlags = [] { return int16_t{0}; };
        s.Chk_CalFlag = [] { return int16_t{0}; };
        // Opens no window and never calls the dialog flag function, so after a run with these
        // services the main window is not disabled by any results window; the counter alone tells
        // that the chain got to its end.
        s.Show_Results = [this](const std::string&, std::function<void(int16_t)>, QWidget*) {
            ++resultsShown;
            return true;
        };
        return s;
    }

    MainWindow& Start() { return Start(Services()); }
    // Form_Load reads the defaults file and the settings, so newFile and the recent-file entries
    // have to be set before this call. The window is loaded but not shown; tests that need it on
    // screen call show themselves.
    MainWindow& Start(ShellServices services)
    {
        window_ = std::make_unique<MainWindow>(std::move(services));
        EXPECT_TRUE(window_->Form_Load());
        return *window_;
    }

    /// The shown main window with the program folder's RC sample opened and
    /// run through the chain.
    MainWindow& StartWithTheSampleRun()
    {
        // Runs the real child programs of the folder. On success it comes back with the results
        // window open and the main window disabled by it, so callers first check that no box was
        // shown and then close the results window before they go on.
        MainWindow& w = Start(ProgramServices());
        w.show();
        ui_.ExpectFile(Bin("samples/sample_rc.qsb"));
        w.Menu_FileOpen->trigger();
        w.Menu_RunCal->trigger();
        return w;
    }

    std::string Bin(const std::string& name) const { return (bin_ / name).string(); }
    std::string Doc(const std::string& name)
    {
        const std::string path = (docs_ / name).string();
        if (!fs::exists(path)) WriteBytes(path, "project\r\n");
        return path;
    }
    // The list as it is stored, always four entries long; VisibleRecentItems below gives the list
    // as the File menu shows it, without the unused places. Comparing both shows that the menu and
    // the store have not drifted apart.
    static std::vector<std::string> RecentSettings()
    {
        std::vector<std::string> entries;
        for (int n = 1; n <= 4; ++n)
            entries.push_back(ui::UserSettings::Value("Recent Files", "RecentFile" + std::to_string(n)));
        return entries;
    }
    // An action's visible flag does not depend on its menu being open, so this works on a window
    // that was never shown. The entries count from 1, in the order of the menu.
    std::vector<std::string> VisibleRecentItems() const
    {
        std::vector<std::string> items;
        for (int k = 1; k <= kRecentFileItems; ++k)
            if (window_->Menu_RecentFile[k]->isVisible())
                items.push_back(window_->Menu_RecentFile[k]->text().toStdString());
        return items;
    }

    // Members are built in this order and destroyed in the reverse one. The folders come first
    // because the window and the settings use files in them until the end.
    TempDir bin_, config_, docs_;
    ScriptedUserIO ui_;
    // Has to stay after ui_, which it is built from, and before window_: the window then goes
    // while the scripted answers are still in place.
    ScopedUi guard_;
    std::unique_ptr<MainWindow> window_;
    std::vector<std::string> reads, writes;
    Project newFile;  // what the stand-in reader gives for NEWFILE.QSB
    int resultsShown = 0;
};

// Screens count from 1 in CurScreen and in the buttons of Toolbar2, but from 0 in Tab_gm: screen 1
// is Tab_gm[0] and screen 7 is Tab_gm[6].
TEST_F(ShellTest, StartsUntitledOnTheBasicConditionsScreen)
{
    MainWindow& w = Start();
    EXPECT_EQ(App.Caption, "Kelvorina - 無題");
    EXPECT_EQ(w.windowTitle().toStdString(), "Kelvorina - 無題");
    EXPECT_EQ(w.CurScreen, 1);
    EXPECT_EQ(App.DataVersion, 21200.0f);
    EXPECT_EQ(reads, std::vector<std::string>{Bin("NEWFILE.QSB")});
    EXPECT_EQ(App.DataDir, Bin("DATA")) << "no recent file: the DATA folder";
    // Asks whether the screen would be visible if the window were. A plain isVisible would be
    // false for all seven, since this window is never shown.
    EXPECT_TRUE(w.Tab_gm[0]->isVisibleTo(&w));
    for (int t = 1; t < 7; ++t) EXPECT_FALSE(w.Tab_gm[t]->isVisibleTo(&w));
    EXPECT_EQ(w.Toolbar2->Pressed(), 1);
    // With the pile-row counts unset, the buttons of screens 2 to 7 are off, and so are the later
    // pages of the first screen checked below.
    for (int b = 2; b <= 7; ++b) EXPECT_FALSE(w.Toolbar2->ButtonEnabled(b)) << "pile rows not set";
    EXPECT_FALSE(w.Tab_gm[0]->TabEnabled(2));
    EXPECT_TRUE(w.Tab_gm[0]->Frame(0)->isEnabled());
    EXPECT_FALSE(w.Tab_gm[0]->Frame(1)->isEnabled());
    EXPECT_TRUE(ui_.shown().empty());
}

// The entry is set before Start because the folder is derived while the window loads. Its closing
// slash is kept, and the test creates neither the file nor the folder, so the path is taken as
// text.
TEST_F(ShellTest, FirstRecentFileGivesTheFirstDialogFolder)
{
    ui::UserSettings::SetValue("Recent Files", "RecentFile1", "/work/piers/pier.qsb");
    Start();
    EXPECT_EQ(App.DataDir, "/work/piers/");
    EXPECT_EQ(VisibleRecentItems(), std::vector<std::string>{"/work/piers/pier.qsb"});
}

TEST_F(ShellTest, MissingVersionFileEndsTheStart)
{
    fs::remove(bin_ / "SYSVER.DAT");
    ui_.Expect(MsgAnswer::Ok);
    // Built directly, not through Start, which expects Form_Load to succeed.
    MainWindow w(Services());
    EXPECT_FALSE(w.Form_Load());
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, Bin("SYSVER.DAT") + "ファイルを開けません");
}

TEST_F(ShellTest, MenusCarryTheirCaptionsInOrder)
{
    MainWindow& w = Start();
    // Lists a menu as the user reads it: hidden actions are left out, but a separator is listed
    // whether it is visible or not. A group whose entries are all hidden therefore appears as two
    // "-" in a row, as in the File menu below.
    auto captions = [](QMenu* menu) {
        std::vector<std::string> texts;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                texts.push_back("-");
            else if (a->isVisible())
                texts.push_back(a->text().toStdString());
        }
        return texts;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(captions(w.Menu_File),
              (V{"新規(&N)",
                 "開く(&O)",
                 "上書き保存(&S)",
                 "名前を付けて保存(&A)",
                 "TVKデータのインポート(&I)",
                 "-",
                 "帳票印刷(&P)",
                 "-",
                 "-",
                 "終了(&X)"}));
    EXPECT_EQ(
        captions(w.Menu_Data),
        (V{"基本条件(&A)", "上部工(&B)", "杭寸法(&C)", "杭打設(&D)", "土質条件(&E)", "他外力(&F)", "検討模式図(&G)"}));
    EXPECT_EQ(captions(w.Menu_Run), (V{"実行(&S)", "結果表示(&D)"}));
    EXPECT_EQ(captions(w.Menu_Help),
              (V{"操作説明(&M)",
                 "商品概説(&N)",
                 "-",
                 "ﾊﾞｰｼﾞｮﾝ情報(&A)",
                 "-",
                 "更新履歴の確認(&R)",
                 "最新バージョンの確認(&U)",
                 "起動時に最新バージョンをチェック(&V)"}));
    // Buttons count from 1. The tests below use 2 for Open, 3 for Save, 5 for the run, 6 for the
    // print and 8 for the manual, so a button put in between would move them all.
    EXPECT_EQ(w.Toolbar1->ButtonCount(), 8);
    EXPECT_EQ(w.Toolbar1->Button(5)->toolTip().toStdString(), "計算実行");
    EXPECT_EQ(w.Toolbar2->Button(4)->text().toStdString(), "打設条件");
}

// The two answers that need no file dialog. `replaced` tells whether the untitled project takes
// the place of the open one; name, number of reads and change flag are all derived from it.
struct NewCase {
    MsgAnswer answer;
    bool replaced;
    const char* why;
};
void PrintTo(const NewCase& c, std::ostream* os) { *os << c.why; }
class NewTest : public ShellTest, public testing::WithParamInterface<NewCase> {};

TEST_P(NewTest, AsksBeforeDiscardingEdits)
{
    const NewCase& c = GetParam();
    MainWindow& w = Start();
    ui_.ExpectFile(Doc("pier.qsb"));
    w.Menu_FileOpen->trigger();
    // Marks the project as changed (-1) after the open, since the reader clears the flag.
    App.ModifiedSinceSave = -1;
    // Forgets the reads of the start and of the open, so that the count below is that of the New
    // command alone: one read of the defaults file when the project is replaced, none when it is
    // kept.
    reads.clear();
    ui_.Expect(c.answer);

    w.Menu_FileNew->trigger();
    EXPECT_EQ(ui_.shown().back().title, "保存確認") << c.why;
    EXPECT_EQ(App.Caption, c.replaced ? "Kelvorina - 無題" : "Kelvorina - pier") << c.why;
    EXPECT_EQ(reads.size(), c.replaced ? 1u : 0u) << c.why;
    // Zero comes from the read of the defaults file, which clears the flag; after Cancel no read
    // takes place and the edits stay marked.
    EXPECT_EQ(App.ModifiedSinceSave, c.replaced ? 0 : -1) << c.why;
    EXPECT_EQ(w.CurScreen, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, NewTest,
                         testing::Values(NewCase{MsgAnswer::No, true, "No discards the edits"},
                                         NewCase{MsgAnswer::Cancel, false, "Cancel keeps the project"}));

// Follows one open through all the places it must reach: the title, the file name without its
// folder, the menu and the stored list. The dialog starts in the DATA folder because no recent
// file names another.
TEST_F(ShellTest, OpenPutsTheFileOnTopOfTheRecentList)
{
    MainWindow& w = Start();
    const std::string pier = Doc("pier.qsb");
    ui_.ExpectFile(pier);
    w.Toolbar1->Click(2);
    EXPECT_EQ(App.Caption, "Kelvorina - pier");
    EXPECT_EQ(App.DataFileName, "pier.qsb");
    EXPECT_EQ(VisibleRecentItems(), std::vector<std::string>{pier});
    EXPECT_EQ(RecentSettings()[0], pier);
    ASSERT_EQ(ui_.dialogs().size(), 1u);
    EXPECT_EQ(ui_.dialogs()[0].filter, "Kelvorina(*.qsb)|*.qsb|Kelvorina(*.qsb)|*.qsb");
    EXPECT_EQ(ui_.dialogs()[0].folder, Bin("DATA"));
}

TEST_F(ShellTest, OpenOfAMissingFileKeepsNamesAndRecentList)
{
    MainWindow& w = Start();
    ui_.ExpectFile((docs_ / "gone.qsb").string());
    w.Menu_FileOpen->trigger();
    EXPECT_EQ(App.Caption, "Kelvorina - 無題");
    EXPECT_EQ(App.DataFileName, "UNTITLED.CDT");
    EXPECT_TRUE(VisibleRecentItems().empty());
}

TEST_F(ShellTest, OpeningRecentEntryThreeReordersTheList)
{
    std::vector<std::string> files;
    // Doc creates the files; an entry whose file is gone would be refused before the list is
    // touched.
    for (const char* name : {"a.qsb", "b.qsb", "c.qsb", "d.qsb"}) files.push_back(Doc(name));
    for (int n = 1; n <= 4; ++n)
        ui::UserSettings::SetValue("Recent Files", "RecentFile" + std::to_string(n), files[n - 1]);
    MainWindow& w = Start();
    EXPECT_EQ(VisibleRecentItems(), files);

    // The entry opened goes to the top and the ones above it move down by one, while those below
    // stay: a, b, c, d becomes c, a, b, d. Nothing is listed twice.
    w.Menu_RecentFile[3]->trigger();
    const std::vector<std::string> order = {files[2], files[0], files[1], files[3]};
    EXPECT_EQ(VisibleRecentItems(), order);
    EXPECT_EQ(RecentSettings(), order);
    EXPECT_EQ(App.Caption, "Kelvorina - c");
}

// A recent file that is gone is said at once, named as gone; no save
// question is asked for it, and names, edits and list stay.
TEST_F(ShellTest, AGoneRecentFileIsSaidBeforeTheSaveQuestion)
{
    const std::string pier = Doc("pier.qsb");
    const std::string gone = Doc("gone.qsb");
    ui::UserSettings::SetValue("Recent Files", "RecentFile1", gone);
    MainWindow& w = Start();
    ui_.ExpectFile(pier);
    w.Menu_FileOpen->trigger();
    App.ModifiedSinceSave = -1;
    // Removed only now, so that the entry was valid when the window loaded and the command meets a
    // file that has vanished since.
    fs::remove(gone);
    ui_.Expect(MsgAnswer::Ok);

    // The missing file is entry 2 by now: it was stored as entry 1, and opening pier.qsb pushed it
    // down.
    w.Menu_RecentFile[2]->trigger();

    // One answer was queued and one box shown. A save question put before the test for the file
    // would have been box number one here, as the edits are marked.
    ASSERT_EQ(ui_.shown().size(), 1u) << "no save question";
    EXPECT_EQ(ui_.shown()[0].text, gone + "ファイルを開けません（ファイルが見つかりません）");
    EXPECT_EQ(App.Caption, "Kelvorina - pier");
    EXPECT_EQ(App.ModifiedSinceSave, -1);
    EXPECT_EQ(VisibleRecentItems(), (std::vector<std::string>{pier, gone}));
}

// A project named on the command line (as a file manager starts the
// program) opens as a recent file does, with its messages.
TEST_F(ShellTest, AProjectNamedOnTheCommandLineOpens)
{
    // The first argument is the program itself, so a list of one names no project. A relative name
    // is joined to the start folder, an absolute one is kept as it is.
    EXPECT_EQ(GivenProjectPath({"Halvane"}, "/home/u"), "") << "none named: 無題";
    EXPECT_EQ(GivenProjectPath({"Halvane", "piers/a.qsb"}, "/home/u"), "/home/u/piers/a.qsb")
        << "from the folder the program was started in";
    EXPECT_EQ(GivenProjectPath({"Halvane", "/data/b.qsb"}, "/home/u"), "/data/b.qsb");

    const std::string pier = Doc("pier.qsb");
    MainWindow& w = Start();
    w.Open_NamedFile(pier);
    EXPECT_EQ(App.Caption, "Kelvorina - pier");
    EXPECT_TRUE(ui_.shown().empty());

    const std::string gone = Doc("gone.qsb");
    // Doc has just created the file, so it is taken away again to make the name a missing one.
    fs::remove(gone);
    ui_.Expect(MsgAnswer::Ok);
    w.Open_NamedFile(gone);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, gone + "ファイルを開けません（ファイルが見つかりません）");
    EXPECT_EQ(App.Caption, "Kelvorina - pier") << "the project open stays";
}

TEST_F(ShellTest, SaveAsAsksBeforeOverwritingThenSaveWritesWithoutAsking)
{
    MainWindow& w = Start();
    const std::string existing = Doc("exists.qsb");
    // The file dialog and the box have separate scripts: the name is chosen first, and only
    // because that file exists does the overwrite question use up the Yes.
    ui_.ExpectFile(existing);
    ui_.Expect(MsgAnswer::Yes);
    w.Menu_FileSaveAs->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "既存の［exists］に上書きしますか？");
    // The write goes to the chosen path itself, once; the question names the file without folder
    // and extension, so "exists.qsb" appears there as "exists".
    EXPECT_EQ(writes, std::vector<std::string>{existing});
    EXPECT_EQ(App.DataFileName, "exists.qsb");
    EXPECT_EQ(VisibleRecentItems(), std::vector<std::string>{existing});

    // The writer sets the caption in the real program; here the test does.
    App.Caption = "Kelvorina - exists";
    // Save without a dialog needs a project with a name. The second entry in `writes` is the same
    // path again, and the count of boxes stays at the one of Save As.
    w.Toolbar1->Click(3);
    EXPECT_EQ(writes, (std::vector<std::string>{existing, existing}));
    EXPECT_EQ(ui_.shown().size(), 1u) << "Save of a titled project asks nothing";
}

// `saveTo` has three states: nullptr means that no file dialog is expected, "" is a dialog that
// the user cancels, and a name is a file chosen in the program folder. `closed` and `saved` are
// separate because a close may go ahead without a save.
struct CloseCase {
    MsgAnswer answer;
    const char* saveTo;
    bool closed;
    bool saved;
    const char* why;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.why; }
class CloseTest : public ShellTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, SavePromptDecidesTheClose)
{
    const CloseCase& c = GetParam();
    MainWindow& w = Start();
    w.show();
    // Without marked edits no question would come, and the answer queued next would be left over
    // at the end.
    App.ModifiedSinceSave = -1;
    ui_.Expect(c.answer);
    // Queued only where the answer leads to a dialog; a spare one would be counted as unused by
    // the last check.
    if (c.saveTo) ui_.ExpectFile(*c.saveTo ? Bin(c.saveTo) : "");

    // close() returns false when the window refuses the close event, which is how a cancelled
    // question or a cancelled dialog shows itself here.
    EXPECT_EQ(w.close(), c.closed) << c.why;
    EXPECT_EQ(!writes.empty(), c.saved) << c.why;
    // The setting doubles as a sign of how far the close got: "False" once it went through,
    // nothing stored when the window stayed.
    EXPECT_EQ(ui::UserSettings::Value("Settings", "VerCheckFlag"), c.closed ? "False" : "")
        << "the update setting is written when the window closes";
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseTest,
    testing::Values(CloseCase{MsgAnswer::Yes, "saved.qsb", true, true, "Yes saves and closes"},
                    CloseCase{MsgAnswer::Yes, "", false, false, "Yes and a cancelled dialog keep the window"},
                    CloseCase{MsgAnswer::No, nullptr, true, false, "No closes unsaved"},
                    CloseCase{MsgAnswer::Cancel, nullptr, false, false, "Cancel keeps the window"}));

TEST_F(ShellTest, SecondInstanceIsRefused)
{
    // Held by an object in this very process; a second claim on the same folder is refused all the
    // same, so the test needs no second program.
    ui::SingleInstanceLock running(QString::fromStdString(App.AppPath));
    ASSERT_TRUE(running.Acquired());
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_EQ(Claim_Instance(App.AppPath), nullptr);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(
        ui_.shown()[0],
        (ShownBox{"このアプリケーションは既に起動しています。", "ロードエラー", MsgButtons::Ok, MsgIcon::Critical}));
}

TEST_F(ShellTest, FirstInstanceIsAccepted)
{
    // The lock returned is a temporary and goes at the end of this statement.
    EXPECT_NE(Claim_Instance(App.AppPath), nullptr);
    EXPECT_TRUE(ui_.shown().empty());
}

// The menu index counts from 0, so 6 opens screen 7 and 1 asks for screen 2. The refused change
// does not go back to screen 7, which was shown before, but to screen 1, where the missing counts
// are entered.
TEST_F(ShellTest, ScreensNeedPileRowsAndTheRefusalLeavesScreenOne)
{
    MainWindow& w = Start();
    w.Menu_DataInput_Click(6);  // the schematic needs no pile rows
    EXPECT_EQ(w.CurScreen, 7);
    ui_.Expect(MsgAnswer::Ok);
    w.Menu_DataInput_Click(1);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "杭の列数を設定して下さい");
    EXPECT_EQ(w.CurScreen, 1);
    // The pressed button, the visible page and CurScreen are three separate records of the same
    // state and have to agree after the refusal.
    EXPECT_EQ(w.Toolbar2->Pressed(), 1);
    EXPECT_TRUE(w.Tab_gm[0]->isVisibleTo(&w));
    EXPECT_FALSE(w.Tab_gm[6]->isVisibleTo(&w));
}

// The window never hides a control of the screens: it shrinks no further
// than they need, and a larger one centres them.
TEST_F(ShellTest, TheWindowShowsEveryControlAndCentresTheScreens)
{
    MainWindow& w = Start();
    w.show();
    // Far smaller than the screens need. The window is expected to stop at its minimum size, so
    // the checks below use the size it really has and not the one asked for.
    w.resize(150, 120);
    // Layouts are worked out when events are handled; without this the geometry read next could be
    // that from before the resize.
    QApplication::processEvents();
    // The page's position is mapped into window coordinates, since its own geometry is relative to
    // its parent and could not be compared with the window's rectangle.
    const QRect screens(w.Tab_gm[0]->mapTo(&w, QPoint(0, 0)), w.Tab_gm[0]->size());
    EXPECT_TRUE(w.rect().contains(screens)) << "the screens whole inside " << w.width() << " x " << w.height();
    EXPECT_GE(w.statusBar()->geometry().top(), screens.bottom()) << "the status bar below them";

    w.resize(1580, 960);
    QApplication::processEvents();
    const QPoint at = w.Tab_gm[0]->mapTo(&w, QPoint(0, 0));
    // The free space on each side of the page. The two may differ by up to 20 pixels, so frames
    // and rounding do not fail the test, while a page stuck to the left edge of the 1580 pixel
    // window would.
    const int left = at.x(), right = w.width() - (at.x() + w.Tab_gm[0]->width());
    EXPECT_LE(std::abs(left - right), 20) << "centred across: " << left << " | " << right;
    EXPECT_GT(at.y(), 100) << "and down the window";
    if (const char* dir = testsupport::ScreenshotDir()) w.grab().save(QString("%1/main_window_wide.png").arg(dir));
}

TEST_F(ShellTest, ScreenSwitchShowsOneScreen)
{
    // Both counts are given to the defaults project before the start, which is enough to turn on
    // the buttons of screens 2 to 7; StartsUntitledOnTheBasicConditionsScreen shows them off
    // without it.
    newFile.KuiCount = {2, 3};
    MainWindow& w = Start();
    for (int b = 2; b <= 7; ++b) EXPECT_TRUE(w.Toolbar2->ButtonEnabled(b));
    w.Toolbar2->Click(3);
    EXPECT_EQ(w.CurScreen, 3);
    // Button 3 shows Tab_gm[2], and the loop over all seven pages also makes sure that the page
    // shown before is hidden again.
    for (int t = 0; t < 7; ++t) EXPECT_EQ(w.Tab_gm[t]->isVisibleTo(&w), t == 2) << t;
    EXPECT_TRUE(ui_.shown().empty());
}

// `page` is the page the screen opens on, `blockPage` whether page 0 may be chosen and
// `girderPages` whether page 2 may. In the cases below pier type 1 is the RC pier and 0 the PC
// pier.
struct PageCase {
    int16_t pierType;
    double slabWidth;
    int page;
    bool blockPage;
    bool girderPages;
    const char* why;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.why; }
class SuperstructurePageTest : public ShellTest, public testing::WithParamInterface<PageCase> {};

TEST_P(SuperstructurePageTest, OpensOnBlockOrCapBeam)
{
    const PageCase& c = GetParam();
    newFile.KuiCount = {2, 2};
    // Turns the number of the case into the pier kind; value() throws on a number that has none,
    // so a wrong case fails at once and is not run as another kind.
    newFile.PierType = ToPierKind(c.pierType).value();
    newFile.SlabWidth = c.slabWidth;
    MainWindow& w = Start();
    // Leaves the screen on a page that none of the cases expects, so the page found afterwards was
    // chosen by the opening and did not just stay from before.
    w.Tab_gm[1]->SetTab(4);  // left on another page earlier
    w.Menu_DataInput_Click(1);
    EXPECT_EQ(w.Tab_gm[1]->Tab(), c.page) << c.why;
    EXPECT_EQ(w.Tab_gm[1]->TabEnabled(0), c.blockPage) << c.why;
    EXPECT_EQ(w.Tab_gm[1]->TabEnabled(2), c.girderPages) << c.why;
    EXPECT_TRUE(w.Tab_gm[1]->Frame(c.page)->isEnabled()) << "the frame of the page shown";
}

// Both conditions matter together: a PC pier with slab width 5.0 opens on page 0, the same pier
// with 0.0 has page 0 turned off and opens on page 1. The RC pier keeps page 0 even with width
// 0.0, but has no girder pages.
INSTANTIATE_TEST_SUITE_P(
    Piers, SuperstructurePageTest,
    testing::Values(PageCase{1, 0.0, 0, true, false, "RC pier: block page"},
                    PageCase{0, 5.0, 0, true, true, "PC pier with a connecting slab: block page"},
                    PageCase{0, 0.0, 1, false, true, "PC pier without connecting slab: cap-beam page"}));

TEST_F(ShellTest, UpdateCheckSettingIsWrittenOnClose)
{
    MainWindow& w = Start();
    // Triggering the checkable entry flips it. The choice reaches the settings when the window
    // closes, and Halvane_Main compares the stored text with "True" at the next start, so the
    // exact spelling matters.
    w.Menu_NewVer->trigger();
    EXPECT_TRUE(w.Menu_NewVer->isChecked());
    EXPECT_TRUE(w.close());
    EXPECT_EQ(ui::UserSettings::Value("Settings", "VerCheckFlag"), "True");
}

TEST_F(ShellTest, ResultsDisplayWithoutResultFiles)
{
    MainWindow& w = Start(ProgramServices());
    // The real results window reads the folder here, and the copied program folder holds no
    // results yet. The box is compared by its beginning because the names of the files follow in
    // it.
    ui_.Expect(MsgAnswer::Ok);
    w.Menu_RunDisp->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_TRUE(ui_.shown()[0].text.starts_with("計算結果ファイルが見つかりません\n")) << ui_.shown()[0].text;
    EXPECT_NE(ui_.shown()[0].text.find("KEKKA0.DAT"), std::string::npos) << "the file is named";
    EXPECT_EQ(ui_.shown()[0].title, "Error");
}

// Both directions get files that exist, but the RSLT files hold only zeros, so there is nothing to
// step through. The message differs from that for missing files, which shows that the display got
// past the search for them.
TEST_F(ShellTest, ResultsDisplayRefusesADirectionWithoutSteps)
{
    MainWindow& w = Start(ProgramServices());
    for (const char* d : {"0", "1"}) {
        WriteBytes(bin_ / ("KEKKA" + std::string(d) + ".DAT"),
                   "          0      1.500          1      0.250    400.000\r\n");
        WriteBytes(bin_ / ("RSLT" + std::string(d) + ".DAT"), "          0          0\r\n");
    }
    ui_.Expect(MsgAnswer::Ok);
    w.Menu_RunDisp->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "計算結果を表示できません");
    // No window was opened, so nothing would ever give the main window back if it had been
    // disabled on the way.
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(ShellTest, VersionBoxShowsTheVersionText)
{
    App.SysVerText = "1.2.0";
    AboutBox box(QString::fromStdString(App.SysVerText));
    EXPECT_EQ(box.windowTitle().toStdString(), "Kelvorinaのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(box.lblVersion->text().toStdString(), "ﾊﾞｰｼﾞｮﾝ 1.2.0");
    QStringList texts;
    // Collects the text of all labels in the box, so the platform line is found wherever it stands
    // in the layout.
    for (const QLabel* label : box.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("for Linux")) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.join(" ").contains("Windows")) << "the platform the program runs on";
}

TEST_F(ShellTest, ManualsNotInstalledAreSaidSo)
{
    MainWindow& w = Start();
    ui_.Expect(MsgAnswer::Ok);
    w.Toolbar1->Click(8);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "「操作説明.pdf」はインストールされていません。");
    // A second answer for the second command. The list of shown boxes keeps growing, so back() is
    // the one for the revision notes.
    ui_.Expect(MsgAnswer::Ok);
    w.Menu_RevRec->trigger();
    EXPECT_EQ(ui_.shown().back().text, "更新履歴はインストールされていません。");
}

class RevisionNotesTest : public ShellTest, public testing::WithParamInterface<const char*> {};

TEST_P(RevisionNotesTest, NeverOpensAProgramOrAFileOutsideTheProgramFolder)
{
    WriteBytes(bin_ / "Gressly.inf", std::string("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n") + GetParam() + "\r\n");
    MainWindow& w = Start();
    ui_.Expect(MsgAnswer::Ok);
    w.Menu_RevRec->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "更新履歴はインストールされていません。");
}

INSTANTIATE_TEST_SUITE_P(Line7, RevisionNotesTest,
                         testing::Values("Halvane", "../../etc/passwd", "/etc/passwd", "missing.txt", ""));

// `saveWorks` chooses the writer, `ends` tells whether the window is gone afterwards. A failed
// save has to act like Cancel: the program goes on with the edits.
struct UpdaterSaveCase {
    MsgAnswer answer;
    bool saveWorks;
    bool ends;
    const char* why;
};
void PrintTo(const UpdaterSaveCase& c, std::ostream* os) { *os << c.why; }
class UpdaterSaveTest : public ShellTest, public testing::WithParamInterface<UpdaterSaveCase> {};

TEST_P(UpdaterSaveTest, UpdaterEndingTheProgramAsksTheSaveQuestionFirst)
{
    const UpdaterSaveCase& c = GetParam();
    // Ends with 3 when called with /update, which the shell takes as the sign to end the program,
    // and with 0 for any other call.
    WriteStandInProgram(bin_.path(), "Gressly", "[ \"$1\" = /update ] && exit 3; exit 0");
    ShellServices services = Services();
    if (!c.saveWorks) {
        // Notes the path and then fails, so `writes` still shows where the save was meant to go
        // while the change flag is left as it was.
        services.Write_ProjectFile = [this](const std::string& path, int16_t) {
            writes.push_back(path);
            return false;  // the writer has said why
        };
    }
    MainWindow& w = Start(services);
    w.show();
    // The caption, folder and name of a titled project are set by hand, so that the Yes saves
    // straight to pier.qsb without a file dialog, for which no answer is queued.
    App.Caption = "Kelvorina - pier";
    // Joining with an empty name adds the closing slash, because the file name is put directly
    // behind this folder.
    App.DataDir = (docs_ / "").string();
    App.DataFileName = "pier.qsb";
    App.ModifiedSinceSave = -1;
    ui_.Expect(c.answer);
    w.Menu_Update->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "データは更新されています。保存しますか？");
    EXPECT_EQ(ui_.shown()[0].buttons, MsgButtons::YesNoCancel) << "the one save question of every command";
    const std::vector<std::string> saved = c.answer == MsgAnswer::Yes
                                               ? std::vector<std::string>{(docs_ / "pier.qsb").string()}
                                               : std::vector<std::string>{};
    EXPECT_EQ(writes, saved) << c.why;
    EXPECT_EQ(w.isVisible(), !c.ends) << c.why;
    // Only a Yes with a working writer clears the flag. After No the program ends with the flag
    // still at -1, since the edits were never stored.
    EXPECT_EQ(App.ModifiedSinceSave, c.answer == MsgAnswer::Yes && c.saveWorks ? 0 : -1)
        << "edits not on disk are still marked";
    // An ordinary close stores "False" or "True" here, as CloseTest shows; the end by way of the
    // updater does not.
    EXPECT_EQ(ui::UserSettings::Value("Settings", "VerCheckFlag"), "") << "nothing is written back";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UpdaterSaveTest,
    testing::Values(UpdaterSaveCase{MsgAnswer::Yes, true, true, "Yes saves, then the program ends"},
                    UpdaterSaveCase{MsgAnswer::Yes, false, false, "a failed save keeps the program and the edits"},
                    UpdaterSaveCase{MsgAnswer::No, true, true, "No ends the program unsaved"},
                    UpdaterSaveCase{MsgAnswer::Cancel, true, false, "Cancel keeps the program"}));

TEST_F(ShellTest, UpdateCheckByHandSaysWhenNothingNewerWasFound)
{
    MainWindow& w = Start();
    ui_.Expect(MsgAnswer::Ok);
    // The Gressly of the copied folder ends with 0, as the next test shows, and when the user asks
    // by hand that is answered with a box instead of silence.
    w.Menu_Update->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "新しいバージョンは見つかりませんでした。");
    EXPECT_EQ(ui_.shown()[0].icon, MsgIcon::Information);
}

TEST_F(ShellTest, UpdaterStandInLetsTheProgramGoOn)
{
    EXPECT_EQ(Run_Updater(App.AppPath, {"/update"}), 0);
    // With the program removed the call still returns, with kUpdaterNotStarted; the start of
    // Halvane compares the value only with kUpdaterEndsProgram.
    fs::remove(bin_ / "Gressly");
    EXPECT_EQ(Run_Updater(App.AppPath, {}), kUpdaterNotStarted);
}

// ---------------------------------------------------------------------------
// With the program's own reader, writer and checks on the shipped files.

class SampleTest : public ShellTest, public testing::WithParamInterface<const char*> {};

// Round trip with the real reader and writer: open a shipped sample, save it under a new name,
// read that file back and compare, then save once more in place. The comparison is made on the
// lines of the project file, as parts of a project live only on the screens.
TEST_P(SampleTest, OpenSaveAsAndSaveWithTheProgramsFiles)
{
    MainWindow& w = Start(ProgramServices());
    EXPECT_TRUE(ui_.shown().empty()) << "the shipped defaults and catalogues load silently";
    const std::string name = GetParam();
    const std::string sample = Bin("samples/" + name + ".qsb");
    ui_.ExpectFile(sample);
    w.Menu_FileOpen->trigger();
    EXPECT_EQ(App.Caption, "Kelvorina - " + name);
    // App.Caption is the program's own record, ui_.caption() the title that was passed to the user
    // interface; both have to change.
    EXPECT_EQ(ui_.caption(), "Kelvorina - " + name);
    EXPECT_EQ(w.ScreenKuiCount, (std::array<int16_t, 2>{Prj.KuiCountPara(), Prj.KuiCountPerp()}));
    EXPECT_TRUE(w.Toolbar2->ButtonEnabled(2)) << "the sample sets both pile-row counts";

    const std::string copy = (docs_ / "copy.qsb").string();
    w.Commit_Screen();  // the project as the screens hold it (the frame lists' texts)
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "showing the sample changed nothing";
    // Taken after the commit, because committing may bring texts of the screens into the project
    // that the reader did not put there.
    const Project opened = Prj;
    ui_.ExpectFile(copy);
    w.Menu_FileSaveAs->trigger();
    ui_.ExpectFile(copy);
    w.Menu_FileOpen->trigger();
    w.Commit_Screen();  // as the screens hold it, as for the project saved
    // The corrosion rows' limit texts live on the screen only; the file holds the rest.
    Project read = Prj, saved = opened;
    // Both sides go through the same line builder with the same version, so a difference found
    // here is a difference in what the file can hold.
    EXPECT_EQ(Build_ProjectFileLines(read, App.DataVersion), Build_ProjectFileLines(saved, App.DataVersion))
        << "the saved file reads back as the project that was saved";
    EXPECT_EQ(App.Caption, "Kelvorina - copy");
    EXPECT_EQ(VisibleRecentItems(), (std::vector<std::string>{copy, sample}));

    // The file is removed so that its return can only come from the Save below and not from the
    // earlier Save As.
    fs::remove(copy);
    App.ModifiedSinceSave = -1;
    w.Toolbar1->Click(3);
    EXPECT_TRUE(fs::exists(copy)) << "Save writes the titled project to its own file";
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

// The check list comes from the folder's own Wessary; the two programs after it are scripts that
// leave clean flags and unreadable results. The run thus goes all the way to the display, which
// then refuses with one box.
TEST_P(SampleTest, RunWritesTheCalculationFileOfTheProject)
{
    WriteStandInProgram(bin_.path(), "Mirelka", "printf '0\\r\\n0\\r\\n0\\r\\n0\\r\\n0\\r\\n' > CHK_DATA");
    WriteStandInProgram(bin_.path(),
                        "Tornquil",
                        "for f in KEKKA0 RSLT0 KEKKA1 RSLT1; do echo 1 > $f.DAT; done; printf '0\\r\\n' > CAL_FLG");
    MainWindow& w = Start(ProgramServices());
    ui_.ExpectFile(Bin("samples/" + std::string(GetParam()) + ".qsb"));
    w.Menu_FileOpen->trigger();
    const std::string copy = (docs_ / "copy.qsb").string();
    ui_.ExpectFile(copy);
    w.Menu_FileSaveAs->trigger();

    ui_.Expect(MsgAnswer::Ok);  // the stand-in's result files cannot be read
    w.Toolbar1->Click(5);
    // Byte for byte the same: the calculation file is an ordinary save of the project under
    // another name.
    EXPECT_EQ(ReadBytes(bin_ / kCalFile), ReadBytes(copy));
    // The job name is the project's file name less its last four characters: "copy.qsb" gives
    // "copy", followed by the line end.
    EXPECT_EQ(ReadBytes(bin_ / "CAL_DATA"), "copy\r\n");
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    // The chain has given up its own hold on the window by the time the display fails, so a
    // refused results window must not leave it disabled.
    EXPECT_TRUE(w.isEnabled());
}

class SampleRunTest : public SampleTest {};

// The whole way of a user with the real programs: open, run, close the results, print. Only the
// viewer is replaced, because it would wait for someone to close it.
TEST_P(SampleRunTest, RunShowsTheResultsWhoseClosingLetsTheReportBePrinted)
{
    MainWindow& w = Start(ProgramServices());
    ui_.ExpectFile(Bin("samples/" + std::string(GetParam()) + ".qsb"));
    w.Menu_FileOpen->trigger();

    w.Menu_RunCal->trigger();
    // The text streamed after a check is evaluated only when the check fails, so front() is not
    // called on an empty list when all went well.
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().title << ": " << ui_.shown().front().text;
    // The check list of the project, then the frame model and the results.
    for (const char* name : {"CHKLIST.TMP",
                             "CHKCNT.TMP",
                             "CHKLIST0.PFM",
                             "QSB_00CHCK.PDT",
                             "WIN_GZT2.CAL",
                             "CHK_DATA",
                             "CAL_FLG",
                             "KEKKA0.DAT",
                             "RSLT0.DAT",
                             "KEKKA1.DAT",
                             "RSLT1.DAT"})
        EXPECT_TRUE(fs::exists(bin_ / name)) << name;
    ResultsWindow* results = OpenResultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(w.isEnabled()) << "the main window waits for the results window";
    EXPECT_FALSE(w.close()) << "and does not close meanwhile";

    // The tool button of the results window ends it. Closing also writes files that the report
    // needs, so the print further down would not work without this step.
    results->C_Exit[0].Click();
    EXPECT_EQ(OpenResultsWindow(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    // Read only after the close, because the results window writes RSLT0.DAT again when it goes;
    // before that the file is the one Tornquil left.
    EXPECT_EQ(ReadTextLines(bin_ / "RSLT0.DAT").size(), 6u);
    EXPECT_TRUE(fs::exists(bin_ / "KJGRAPH.DAT"));

    // The report writer takes the closed window's files; the viewer is a stand-in.
    WriteStandInProgram(bin_.path(), "Palinor", "[ -e QSB_07KSSA.PDT ] || exit 9; echo \"$@\" > ran_Palinor");
    w.Menu_FilePrint->trigger();
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().title << ": " << ui_.shown().front().text;
    // The script stops with 9 if the report's page is missing, and Check_Viewer reports any code
    // but 0 and 1. No box together with this file therefore means that the pages were there before
    // the viewer started.
    EXPECT_EQ(ReadBytes(bin_ / "ran_Palinor"), "/NotEdit /PDTOPEN\n");
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    EXPECT_TRUE(w.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleTest, testing::Values("sample_rc", "sample_pc"));
// A derived suite does not take over the values of SampleTest; without this line its test would
// have no cases.
INSTANTIATE_TEST_SUITE_P(Shipped, SampleRunTest, testing::Values("sample_rc", "sample_pc"));

// The print command starts the real viewer of the program folder, which the
// user closes with its 閉じる or its title bar's close (close_viewer, loaded
// into the viewer, does it and notes what it did): the viewer ends, and the
// main window is usable again.
struct ViewerCloseCase {
    const char* how;  // as close_viewer takes it
    const char* why;
};
void PrintTo(const ViewerCloseCase& c, std::ostream* os) { *os << c.why; }
// Restores the environment in its destructor and not at the end of the test, so that a failed
// ASSERT, which leaves the test early, does not pass the preloaded library on to the programs of
// later tests.
class ViewerCloseTest : public ShellTest, public testing::WithParamInterface<ViewerCloseCase> {
protected:
    /// Sets a variable of this process, which the programs it starts inherit,
    /// until the test ends.
    void SetVariable(const char* name, const std::string& value)
    {
        const char* before = std::getenv(name);
        // The old value is copied into a string, since the pointer from getenv may no longer be
        // good once setenv has run. An empty optional records that the variable did not exist,
        // which is not the same as being empty.
        saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~ViewerCloseTest() override
    {
        // Goes backwards so that a name set twice ends with its first saved value, the one from
        // before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
        }
    }

private:
    // Keeps the pointer to the name and not a copy, so SetVariable has to be given names that
    // outlive the test object, such as string literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(ViewerCloseTest, TheViewerEndsAndTheMainWindowIsUsableAgain)
{
    const ViewerCloseCase& c = GetParam();
    const fs::path driver = testsupport::TestProgramFolder() / "libclose_viewer.so";
    ASSERT_TRUE(fs::exists(driver)) << driver;
    ASSERT_TRUE(fs::exists(bin_ / "Palinor")) << "the program folder's own viewer";
    MainWindow& w = StartWithTheSampleRun();
    ASSERT_TRUE(ui_.shown().empty()) << ui_.shown().front().title << ": " << ui_.shown().front().text;
    ResultsWindow* results = OpenResultsWindow();
    ASSERT_NE(results, nullptr);
    // The results window has to go first: it holds the folder's run lock and keeps the main window
    // disabled, and the print command needs both back.
    results->C_Exit[0].Click();
    ASSERT_TRUE(w.isEnabled());

    const fs::path notes = bin_ / "viewer_notes";
    // Set only now, after the programs of the calculation have ended. The loader reads it when a
    // program starts, so this running process is not affected, but the programs of the print
    // command are.
    SetVariable("LD_PRELOAD", driver.string());
    SetVariable("QSB_VIEWER_CLOSE", c.how);
    SetVariable("QSB_VIEWER_NOTES", notes.string());
    if (testsupport::SanitizerBuild()) {
        // The preloaded library comes before the sanitizer's runtime.
        const char* options = std::getenv("ASAN_OPTIONS");
        // Added behind the options already set, with ":" between them, so the settings of the test
        // run stay in force.
        SetVariable("ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0");
    }
    bool disabledWhileShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The status bar names the viewer while it runs, which marks the time to look at. The
        // result is collected with |=, so one tick that finds the window disabled is enough and
        // later ticks cannot undo it.
        if (w.StatusBar1->PanelText().startsWith(QStringLiteral("Palinor"))) disabledWhileShown |= !w.isEnabled();
    });
    // The timer can tick during the print command because the wait for the viewer keeps handling
    // events.
    watch.start(5);

    w.Menu_FilePrint->trigger();  // returns once the viewer has ended

    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().text << "\n" << c.why;
    // The notes are written by the library inside the viewer. Under xcb the viewer's window
    // belongs to the main window of this process; on other platforms it has an owner of its own,
    // so the expected first line depends on the platform.
    EXPECT_EQ(ReadBytes(notes),
              "owner: " + std::string(QGuiApplication::platformName() == "xcb" ? "the main window" : "one of its own") +
                  "\nclosed with the " + c.how + "\n")
        << c.why;
    EXPECT_TRUE(disabledWhileShown) << "the main window waits for the viewer";
    EXPECT_TRUE(w.isEnabled()) << c.why;
    // The name of the viewer is cleared from the status bar again once it has ended.
    EXPECT_TRUE(w.StatusBar1->PanelText().isEmpty()) << w.StatusBar1->PanelText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Closes, ViewerCloseTest,
                         testing::Values(ViewerCloseCase{"button", "the tool bar's 閉じる"},
                                         ViewerCloseCase{"title bar",
                                                         "the title bar's close, as the window system sends it"}));

// The results window disables the main window while it is open. Closed with
// its OK or its title bar's close it goes with the folder's run lock, and the
// main window is usable again.
struct ResultsCloseCase {
    // The way to close is kept as a function, so that both ways go through the same checks.
    std::function<void(ResultsWindow&)> close;
    const char* why;
};
void PrintTo(const ResultsCloseCase& c, std::ostream* os) { *os << c.why; }
class ResultsCloseTest : public ShellTest, public testing::WithParamInterface<ResultsCloseCase> {};

TEST_P(ResultsCloseTest, TheWindowGoesAndTheMainWindowIsUsableAgain)
{
    const ResultsCloseCase& c = GetParam();
    MainWindow& w = StartWithTheSampleRun();
    ASSERT_TRUE(ui_.shown().empty()) << ui_.shown().front().title << ": " << ui_.shown().front().text;
    // A QPointer turns null when its object is deleted, so it can be asked after the close, when a
    // plain pointer would dangle.
    const QPointer<ResultsWindow> results = OpenResultsWindow();
    ASSERT_FALSE(results.isNull());
    ASSERT_FALSE(w.isEnabled());

    c.close(*results);
    // A window deleted with deleteLater goes only when the event loop handles that request. The
    // test does not return to a loop, so the request is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(results.isNull()) << c.why;
    EXPECT_EQ(OpenResultsWindow(), nullptr) << c.why;
    EXPECT_TRUE(w.isEnabled()) << c.why;
    // Taking the lock anew is the proof that it is free. The lock taken here is a temporary and is
    // given back at the end of the statement.
    EXPECT_TRUE(RunLock(bin_.path()).Holds()) << "the window's run lock went with it; " << c.why;
}

INSTANTIATE_TEST_SUITE_P(Closes, ResultsCloseTest,
                         testing::Values(ResultsCloseCase{[](ResultsWindow& r) { r.C_Exit[0].Click(); }, "its OK"},
                                         ResultsCloseCase{[](ResultsWindow& r) {
                                                              QCloseEvent close;  // as the window system sends it
                                                              // Sent to the native window object and not to the
                                                              // widget, so the close takes Qt's own way from the
                                                              // window to the ResultsWindow, as a click in the
                                                              // title bar does.
                                                              QCoreApplication::sendEvent(r.windowHandle(), &close);
                                                          },
                                                          "the title bar's close"}));

// ---------------------------------------------------------------------------
// Import of a file of the old TVK format through the menu.

fs::path OldDataFixture(const std::string& name) { return TestSourceDir() / "../../import/tests/fixtures" / name; }

/// What a project file keeps of a project: no representative records, the
/// driving values of the chosen method only, loads 1..count; the
/// change-detection copies left out.
Project AsWritten(Project prj)
{
    // Works on its own copy, as the project is passed by value. Both sides of a comparison have to
    // go through it, because the imported project may carry values that no project file stores.
    for (auto& row : prj.KuiTable) {
        for (std::size_t j = 0; j < row.size(); ++j) {
            KuiRecord& record = row[j];
            // Row 0, found by its address, and place 0 of the other rows hold the representative
            // records; the piles themselves start at [1][1].
            if (&row == &prj.KuiTable[0] || j == 0) {
                record.KuiDim = {};
                record.KuiDriving = {};
            }
            record.KuiDriving.PlugEffect = 0;  // embedded-pile values, not a method of the file
            record.KuiDriving.TipNEmbed = 0;
        }
    }
    for (int c = 0; c < kLoadCaseCount; ++c) {
        const ConcLoad& loads = prj.Gaibu.Loads[c];
        ConcLoad kept{};
        // Loads count from 1, and the count is held to kMaxLoadCount to stay inside the arrays.
        // With a count of 2, places 1 and 2 are copied and all others, place 0 included, stay as
        // in an empty ConcLoad.
        for (int s = 1; s <= std::min<int>(prj.Gaibu.LoadCount[c], kMaxLoadCount); ++s) {
            kept.X[s] = loads.X[s];
            kept.V[s] = loads.V[s];
            kept.H[s] = loads.H[s];
            kept.M[s] = loads.M[s];
            kept.CraneFlag[s] = loads.CraneFlag[s];
            kept.CraneState[s] = loads.CraneState[s];
        }
        prj.Gaibu.Loads[c] = kept;
    }
    // The "Saved" copies only serve to notice changes and would differ between an imported and a
    // reopened project whose contents are equal.
    prj.KuiTableSaved = {};
    prj.JobukoSaved = {};
    prj.GaibuSaved = {};
    return prj;
}

TEST_F(ShellTest, ImportedFileIsSavedBesideItReopenedAndRun)
{
    MainWindow& w = Start(ProgramServices());
    const fs::path old = docs_ / "pier.tvk";
    // Imported from a copy, because Save writes beside the imported file and would otherwise put
    // its result among the test fixtures.
    fs::copy_file(OldDataFixture("v11302_rc.tvk"), old);
    ui_.ExpectFile(old.string());
    ui_.Expect(MsgAnswer::Ok);  // embedded piles become driven steel pipes
    w.Menu_Inport->trigger();
    ASSERT_EQ(ui_.dialogs().size(), 1u);
    EXPECT_EQ(ui_.dialogs()[0].filter, "横桟橋(*.tvk)|*.tvk|横桟橋(*.tvk)|*.tvk");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].title, "打設条件の変更");
    EXPECT_EQ(App.Caption, "Kelvorina - pier");
    EXPECT_EQ(ui_.caption(), "Kelvorina - pier");
    EXPECT_EQ(App.DataFileName, "pier.tvk");
    // An import counts as unchanged at first, so the test has to mark an edit itself before it
    // saves.
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_TRUE(VisibleRecentItems().empty()) << "an import is not a recent file";
    EXPECT_EQ(Prj.DrivingMethod, 0);
    EXPECT_EQ(w.ScreenKuiCount, (std::array<int16_t, 2>{2, 2}));
    EXPECT_TRUE(w.Toolbar2->ButtonEnabled(2));
    w.Commit_Screen();  // the project as the screens hold it, as Save will store it
    const Project imported = Prj;

    // Save writes "pier.qsb" beside the imported file, without a dialog.
    App.ModifiedSinceSave = -1;
    w.Toolbar1->Click(3);
    const fs::path saved = docs_ / "pier.qsb";
    ASSERT_TRUE(fs::exists(saved));
    // Still the one dialog of the import: Save found its file name without asking, by putting
    // "pier.qsb" in place of "pier.tvk".
    EXPECT_EQ(ui_.dialogs().size(), 1u);
    EXPECT_EQ(App.DataFileName, "pier.qsb");
    EXPECT_EQ(App.ModifiedSinceSave, 0);

    ui_.ExpectFile(saved.string());
    w.Menu_FileOpen->trigger();
    w.Commit_Screen();  // as the screens hold it, as for the project imported
    EXPECT_TRUE(AsWritten(Prj) == AsWritten(imported)) << "the saved project reads back as the imported one";
    // Two values are checked by number as well, since the comparison above would also hold if the
    // import and the reopened file had both lost them.
    EXPECT_EQ(Prj.KuiTable[2][2].KuiDriving.TipN, 45.0);
    EXPECT_EQ(Prj.Gaibu.Loads[3].H[1], 85.0);
    EXPECT_EQ(App.Caption, "Kelvorina - pier");

    w.Menu_RunCal->trigger();
    // The list still holds just the import's own box, so the run added none.
    ASSERT_EQ(ui_.shown().size(), 1u) << ui_.shown().back().title << ": " << ui_.shown().back().text;
    for (const char* name :
         {"WIN_GZT2.CAL", "CHK_DATA", "CAL_FLG", "KEKKA0.DAT", "RSLT0.DAT", "KEKKA1.DAT", "RSLT1.DAT"})
        EXPECT_TRUE(fs::exists(bin_ / name)) << name;
    ASSERT_NE(OpenResultsWindow(), nullptr);
    EXPECT_FALSE(w.isEnabled());
    OpenResultsWindow()->C_Exit[0].Click();
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    EXPECT_TRUE(w.isEnabled());
}

// The title bar names the imported project only once the screens show it:
// not while the importer's own question is on screen, not before the refill.
TEST_F(ShellTest, ImportNamesTheProjectWithItsScreens)
{
    // Notes two orders of events: what the title said when a box came up, and what the screens
    // showed when the title changed. Both are recorded before the call goes on to the scripted
    // answers.
    struct Recording : ScriptedUserIO {
        std::function<std::string()> deckLength;
        std::vector<std::string> captionsAtBoxes, deckLengthsAtCaptions;
        MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                             MsgIcon icon) override
        {
            captionsAtBoxes.push_back(caption());
            return ScriptedUserIO::MessageBox(text, title, buttons, icon);
        }
        void SetCaption(const std::string& caption) override
        {
            // Does nothing until the test sets the function, so the first SetCaption below is not
            // recorded and the list holds only what the import does.
            if (deckLength) deckLengthsAtCaptions.push_back(deckLength());
            ScriptedUserIO::SetCaption(caption);
        }
    } ui;
    MainWindow& w = Start(ProgramServices());
    // Takes over from the fixture's ui_ after the start. The new object has not seen the title set
    // during the start, which is why it is given the present one next.
    const ScopedUi guard(ui);
    ui.SetCaption(App.Caption);
    ui.deckLength = [&w] { return w.Kihon()->Txt_gm01(0); };
    // The text of one field of the first screen stands for "the old project is still shown"; the
    // imported file has another value there.
    const std::string before = w.Kihon()->Txt_gm01(0);
    const fs::path old = docs_ / "pier.tvk";
    fs::copy_file(OldDataFixture("v11302_rc.tvk"), old);
    ui.ExpectFile(old.string());
    ui.Expect(MsgAnswer::Ok);  // embedded piles become driven steel pipes
    w.Menu_Inport->trigger();
    ASSERT_EQ(ui.captionsAtBoxes.size(), 1u);
    EXPECT_NE(ui.captionsAtBoxes[0], "Kelvorina - pier") << "the old name while the importer asks";
    // A single entry means the title went straight from the old name to the new one, with no name
    // in between.
    ASSERT_EQ(ui.deckLengthsAtCaptions.size(), 1u) << "one change of the title";
    EXPECT_NE(ui.deckLengthsAtCaptions[0], before) << "the screens show the new project by then";
    EXPECT_EQ(ui.caption(), "Kelvorina - pier");
}

TEST_F(ShellTest, ImportOfAMissingFileLeavesTheOpenProject)
{
    MainWindow& w = Start(ProgramServices());
    const std::string sample = Bin("samples/sample_pc.qsb");
    ui_.ExpectFile(sample);
    w.Menu_FileOpen->trigger();
    w.Commit_Screen();  // as the import's own commit leaves it
    const Project before = Prj;

    const std::string gone = (docs_ / "gone.tvk").string();
    ui_.ExpectFile(gone);
    ui_.Expect(MsgAnswer::Ok);
    w.Menu_Inport->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, gone + "ファイルを開けません（ファイルが見つかりません）");
    // The whole project is compared, not just its name: a failed import must not have emptied or
    // half filled the open one.
    EXPECT_TRUE(Prj == before);
    EXPECT_EQ(App.Caption, "Kelvorina - sample_pc");
    EXPECT_EQ(App.DataFileName, "sample_pc.qsb");
    EXPECT_EQ(VisibleRecentItems(), std::vector<std::string>{sample});
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

TEST_F(ShellTest, DamagedFileLeavesTheOpenProject)
{
    MainWindow& w = Start(ProgramServices());
    const std::string sample = Bin("samples/sample_pc.qsb");
    ui_.ExpectFile(sample);
    w.Menu_FileOpen->trigger();
    w.Commit_Screen();  // as the next Open's commit leaves it
    const Project before = Prj;

    const std::string bytes = ReadBytes(sample);
    const std::string damaged = (docs_ / "damaged.qsb").string();
    // The first half of a real project file: it begins as the reader expects and then ends too
    // soon, which tests that a read broken off midway does not leave its part in the open project.
    WriteBytes(damaged, bytes.substr(0, bytes.size() / 2));
    ui_.ExpectFile(damaged);
    ui_.Expect(MsgAnswer::Ok);  // the reader's message
    w.Menu_FileOpen->trigger();
    EXPECT_TRUE(Prj == before);
    EXPECT_EQ(App.Caption, "Kelvorina - sample_pc");
    EXPECT_EQ(App.DataFileName, "sample_pc.qsb");
    EXPECT_EQ(VisibleRecentItems(), std::vector<std::string>{sample});
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

// With QSB_SCREENSHOT_DIR set (e.g. under xvfb-run with QT_QPA_PLATFORM=xcb),
// saves pictures of the main window and its menus there for a person to look at.
TEST_F(ShellTest, Screenshot)
{
    const char* dir = testsupport::ScreenshotDir();
    // Skipped and not passed, so the report shows that no pictures were made.
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    MainWindow& w = Start(ProgramServices());
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(dir) + "/halvane.png"));
    int n = 0;
    for (QMenu* menu : {w.Menu_File, w.Menu_Data, w.Menu_Run, w.Menu_Help}) {
        // popup returns at once, where exec would wait for a choice that nobody makes; the events
        // handled next let the menu be drawn before the picture is taken.
        menu->popup(w.mapToGlobal(QPoint(10, 30)));
        QApplication::processEvents();
        EXPECT_TRUE(menu->grab().save(QString::fromLocal8Bit(dir) + QString("/menu%1.png").arg(++n)));
        menu->hide();
    }
}

// ---------------------------------------------------------------------------
// The run chain with stand-in child programs in the private program folder.

struct ChainCase {
    // `ran` names the programs expected to have started, and `title` tells the two kinds of box
    // apart: a program's own error text (code 1) is titled with the program's name, the chain's
    // words with that of the application.
    const char* wessary;  // script of a stand-in; nullptr = not installed
    const char* mirelka;
    const char* tornquil;
    const char* message;  // the box that ends the run; nullptr = none
    const char* title;
    std::vector<std::string> ran;
    bool results;
    const char* why;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.why; }
class RunChainTest : public ShellTest, public testing::WithParamInterface<ChainCase> {};

// The test puts the line that notes the start in front of this script, so "exit 0" is all that is
// left to do.
constexpr const char* kWessaryOk = "exit 0";
// The generator runs only after the check list.
constexpr const char* kMirelkaOk =
    "echo ran >> ran_Mirelka; [ -e ran_Wessary ] || exit 8; [ -e CHK_DATA ] && exit 9; printf '0\\r\\n' > CHK_DATA";
// Ends with 9 if a CAL_FLG is still there. The chain has to remove the last run's flag file before
// it starts this program, and if it did not, the 9 would be reported as an unexpected exit code.
constexpr const char* kTornquilOk = "echo ran >> ran_Tornquil; [ -e CAL_FLG ] && exit 9; "
                                    "for f in KEKKA0 RSLT0 KEKKA1 RSLT1; do echo 1 > $f.DAT; done; echo 0 > CAL_FLG";

TEST_P(RunChainTest, StopsWithAMessageAndGivesTheWindowBack)
{
    const ChainCase& c = GetParam();
    // Takes the real programs out of the copied folder first, so that nullptr in a case really
    // means a program that is not installed.
    for (const char* name : {"Wessary", "Mirelka", "Tornquil"}) fs::remove(bin_ / name);
    if (c.wessary) WriteStandInProgram(bin_.path(), "Wessary", std::string("echo ran >> ran_Wessary; ") + c.wessary);
    if (c.mirelka) WriteStandInProgram(bin_.path(), "Mirelka", c.mirelka);
    if (c.tornquil) WriteStandInProgram(bin_.path(), "Tornquil", c.tornquil);
    // Leftovers of an earlier run.
    for (const char* name : {"old.csv", "KJGRAPH.DAT", "CHK_DATA", "CAL_FLG"}) WriteBytes(bin_ / name, "1\r\n");
    // The leftovers are written before the start, and the flag files among them hold 1. A chain
    // that judged a new run by old files would stumble over them.
    MainWindow& w = Start();
    if (c.message) ui_.Expect(MsgAnswer::Ok);

    w.Menu_RunCal->trigger();

    if (c.message) {
        ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
        EXPECT_TRUE(ui_.shown()[0].text.starts_with(c.message)) << ui_.shown()[0].text << "\n" << c.why;
        EXPECT_EQ(ui_.shown()[0].title, c.title) << c.why;
    } else {
        EXPECT_TRUE(ui_.shown().empty()) << c.why;
    }
    // Lists the programs in the order of this loop, not in that of their start. The order itself
    // is tested by the scripts: Mirelka ends with 8 when Wessary has not run before it.
    std::vector<std::string> ran;
    for (const char* name : {"Wessary", "Mirelka", "Tornquil"})
        if (fs::exists(bin_ / ("ran_" + std::string(name)))) ran.push_back(name);
    EXPECT_EQ(ran, c.ran) << c.why;
    EXPECT_EQ(resultsShown, c.results ? 1 : 0) << c.why;
    EXPECT_TRUE(w.isEnabled()) << c.why;
    // old.csv falls to the pattern *.csv and KJGRAPH.DAT to K*.DAT. CHK_DATA and CAL_FLG have no
    // dot and match no pattern; the chain removes them singly, just before the program that writes
    // them.
    EXPECT_FALSE(fs::exists(bin_ / "old.csv")) << "work files of the last run are deleted";
    EXPECT_FALSE(fs::exists(bin_ / "KJGRAPH.DAT"));
    // "UNTITLED.CDT" less its last four characters. The job files are written before the first
    // program starts, so this holds in the cases that stop early too.
    EXPECT_EQ(ReadBytes(bin_ / "CAL_DATA"), "UNTITLED\r\n");
    EXPECT_EQ(writes, std::vector<std::string>{Bin("TVK_WIN.CAL")});
    // Cleared once the job files are written and not at the end of the run, so it is 0 even where
    // a program fails.
    EXPECT_EQ(App.ModifiedSinceCal, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Children, RunChainTest,
    testing::Values(ChainCase{kWessaryOk,
                              kMirelkaOk,
                              kTornquilOk,
                              nullptr,
                              nullptr,
                              {"Wessary", "Mirelka", "Tornquil"},
                              true,
                              "the check list runs first, then both children succeed: results are shown"},
                    ChainCase{nullptr,
                              kMirelkaOk,
                              kTornquilOk,
                              "Wessary を起動できません。",
                              "Kelvorina",
                              {},
                              false,
                              "a missing check-list program stops the run before the generator"},
                    ChainCase{"echo 'ファイル(CAL_DATA)がありません' >&2; exit 1",
                              kMirelkaOk,
                              kTornquilOk,
                              "ファイル(CAL_DATA)がありません",
                              "Wessary",
                              {"Wessary"},
                              false,
                              "a check-list error stops the run"},
                    ChainCase{kWessaryOk,
                              "echo ran > ran_Mirelka; echo 'TVK_WIN.CAL が読めません' >&2; exit 1",
                              kTornquilOk,
                              "TVK_WIN.CAL が読めません",
                              "Mirelka",
                              {"Wessary", "Mirelka"},
                              false,
                              "a child exiting 1: its error text in a box titled with its name"},
                    ChainCase{kWessaryOk,
                              "echo ran > ran_Mirelka; kill -SEGV $$",
                              kTornquilOk,
                              "Mirelka が異常終了しました。計算を中止します。",
                              "Kelvorina",
                              {"Wessary", "Mirelka"},
                              false,
                              "a crashing child stops the run"},
                    ChainCase{kWessaryOk,
                              "echo ran > ran_Mirelka; exit 7",
                              kTornquilOk,
                              "Mirelka が終了コード 7 で終了しました。計算を中止します。",
                              "Kelvorina",
                              {"Wessary", "Mirelka"},
                              false,
                              "an unexpected exit code stops the run"},
                    ChainCase{kWessaryOk,
                              nullptr,
                              kTornquilOk,
                              "Mirelka を起動できません。",
                              "Kelvorina",
                              {"Wessary"},
                              false,
                              "a missing child stops the run"},
                    ChainCase{kWessaryOk,
                              kMirelkaOk,
                              nullptr,
                              "Tornquil を起動できません。",
                              "Kelvorina",
                              {"Wessary", "Mirelka"},
                              false,
                              "a missing engine stops the run after the generator"}));

// The calculation file comes before the job files and the programs, so when it fails there is
// neither a CAL_DATA nor a program started. The main window has not been disabled by then either.
TEST_F(ShellTest, RunStopsWhenTheCalculationFileCannotBeWritten)
{
    WriteStandInProgram(bin_.path(), "Mirelka", "echo ran > ran_Mirelka");
    ShellServices services = Services();
    // Fails without a box of its own, and the chain adds none, so no answer is queued.
    services.Write_ProjectFile = [](const std::string&, int16_t) { return false; };
    MainWindow& w = Start(services);
    w.Menu_RunCal->trigger();
    EXPECT_FALSE(fs::exists(bin_ / "ran_Mirelka"));
    EXPECT_FALSE(fs::exists(bin_ / "CAL_DATA"));
    EXPECT_TRUE(w.isEnabled());
}

// All three programs would succeed; only the check between Mirelka and Tornquil says stop. With
// its result of 1 the chain ends there without a further box, since the check is expected to have
// shown its own.
TEST_F(ShellTest, RaisedModelFlagStopsBeforeTheEngine)
{
    WriteStandInProgram(bin_.path(), "Wessary", std::string("echo ran >> ran_Wessary; ") + kWessaryOk);
    WriteStandInProgram(bin_.path(), "Mirelka", kMirelkaOk);
    WriteStandInProgram(bin_.path(), "Tornquil", kTornquilOk);
    ShellServices services = Services();
    services.Chk_ModelFlags = [] { return int16_t{1}; };  // it has shown its message
    MainWindow& w = Start(services);
    w.Menu_RunCal->trigger();
    EXPECT_FALSE(fs::exists(bin_ / "ran_Tornquil"));
    EXPECT_EQ(resultsShown, 0);
    EXPECT_TRUE(w.isEnabled());
}

// Two runs started at once in one program folder: the second is refused in
// words and writes nothing; the first runs to its end with its own files.
// The children of the first run under its lock and do not refuse themselves.
TEST_F(ShellTest, ASecondRunInTheFolderIsRefusedWhileTheFirstGoesOn)
{
    // Wessary ends at once and Mirelka first sleeps a second, so the timer at 300 ms falls into
    // the time in which the first run waits for Mirelka with the folder locked.
    WriteStandInProgram(bin_.path(), "Wessary", "echo ran >> ran_Wessary");
    WriteStandInProgram(bin_.path(), "Mirelka", std::string("sleep 1; ") + kMirelkaOk);
    WriteStandInProgram(bin_.path(), "Tornquil", kTornquilOk);
    MainWindow& w = Start();
    ui_.Expect(MsgAnswer::Ok);  // the second run's refusal

    std::optional<ChainEnd> second;
    std::vector<std::string> secondSteps;
    // Runs from inside the first run: the wait for a child handles events, so this function is
    // called while Menu_RunCal is still on the way.
    QTimer::singleShot(300, [&] {
        RunChainSteps steps;
        // Only the steps up to the folder's lock and a little beyond are filled in. The checks
        // answer "all in order", so that nothing but the lock can end the second chain.
        steps.Commit_Screen = [] { return true; };
        steps.Chk_InputData = [] { return int16_t{0}; };
        steps.Ask_SaveChanges = [] { return SaveAnswer::Proceed; };
        // This and RunChild note their calls; the list has to stay empty, because the lock is
        // asked for before anything is written or started.
        steps.Write_ProjectFile = [&](const std::string&, int16_t) {
            secondSteps.push_back("write");
            return true;
        };
        steps.RunChild = [&](const std::string& exe) {
            secondSteps.push_back(exe);
            return ProcessResult{};
        };
        steps.SetWindowEnabled = [](bool) {};
        second = Run_CalcChain(bin_.path(), "second.qsb", steps);
    });
    w.Menu_RunCal->trigger();

    ASSERT_TRUE(second.has_value()) << "the second run started while the first waited for Mirelka";
    EXPECT_EQ(*second, ChainEnd::FolderBusy);
    EXPECT_TRUE(secondSteps.empty()) << secondSteps.front();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, bin_.path().string() + "\n" + kAnotherRunText);
    EXPECT_EQ(resultsShown, 1) << "the first run ends with its results";
    // The second run was given "second.qsb" and would have left "second" here.
    EXPECT_EQ(ReadBytes(bin_ / "CAL_DATA"), "UNTITLED\r\n");
    EXPECT_FALSE(fs::exists(bin_ / kRunLockFile)) << "the lock goes with the run";
}

/// The regular files of `folder` with their bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder)
{
    // The map is ordered by name, so two pictures of a folder compare equal whatever order the
    // directory lists them in. Links are tested first, as is_regular_file follows a link to its
    // target; folders are not entered.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!entry.is_symlink() && entry.is_regular_file())
            files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

// Two chains at once in one program folder, the first in another process
// (here its program still running under the lock): the second is refused
// before it writes anything, so the first run's calculation file stays its own.
TEST_F(ShellTest, ARunBesideARunOfAnotherProcessWritesNothing)
{
    WriteStandInProgram(bin_.path(), "Wessary", "echo ran >> ran_Wessary");
    fs::copy_file(testsupport::TestProgramFolder() / "child" / "platform_test_child", bin_ / "Holder");
    // Orders for the helper program: take the folder's lock, then sleep for longer than the test
    // needs. It is killed at the end and does not have to wake up.
    WriteBytes(bin_ / "script.txt", "lock\nsleep 20000\n");
    WriteBytes(bin_ / kCalFile, "the first run's pier\r\n");
    // Built before the fork, so that the new process has little more to do than change the folder
    // and start the program.
    const std::string holderPath = Bin("Holder");
    const pid_t first = ::fork();
    if (first == 0) {
        // The helper has to start inside the folder, where its script lies and where it leaves
        // lock.txt.
        if (::chdir(bin_.path().c_str()) == 0) ::execl(holderPath.c_str(), holderPath.c_str(), nullptr);
        ::_exit(127);
    }
    // Waits up to 1000 times 10 ms, that is 10 seconds, for the helper to report on its lock.
    // Starting the run earlier could let it take the lock first.
    for (int k = 0; k < 1000 && !fs::exists(bin_ / "lock.txt"); ++k) ::usleep(10000);
    const std::string said = fs::exists(bin_ / "lock.txt") ? ReadBytes(bin_ / "lock.txt") : "";
    // Taken once the helper has written its report, so that lock.txt is in both pictures and only
    // the refused run could make a difference.
    const auto before = FolderFiles(bin_.path());
    MainWindow& w = Start();
    ui_.Expect(MsgAnswer::Ok);
    w.Menu_RunCal->trigger();
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);

    // Checked only after the helper has been killed and waited for: a failed ASSERT leaves the
    // test at once and would otherwise leave the process running with its lock.
    ASSERT_TRUE(said.starts_with("holds")) << said;
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, bin_.path().string() + "\n" + kAnotherRunText);
    EXPECT_TRUE(writes.empty()) << writes.front();
    EXPECT_EQ(FolderFiles(bin_.path()), before) << "nothing of the run written";
    EXPECT_TRUE(w.isEnabled());
}

class ForeignLockTest : public ShellTest, public testing::WithParamInterface<testsupport::ForeignName> {};

// A lock name that is not a regular file of our own refuses the run, the
// print and a second Halvane's start, naming the file: nothing of the run
// written, the name left as it was.
TEST_P(ForeignLockTest, RefusesRunPrintAndStartNamingTheFile)
{
    const testsupport::ForeignName c = GetParam();
    TempDir elsewhere;
    std::string whyNot;
    for (const char* name : {kRunLockFile, kInstanceLockFile}) {
        // Puts something that is not an ordinary file under both lock names. Where the system
        // cannot make this kind, the case is skipped with the reason and does not fail.
        if (!testsupport::PlaceForeignName(c.kind, bin_ / name, elsewhere / name, whyNot)) {
            GTEST_SKIP() << c.what << " cannot be made here: " << whyNot;
        }
    }
    // FolderFiles leaves out what is not a regular file, so the state of the two lock names is
    // noted separately to see that nobody replaced or changed them.
    const std::string runLock = testsupport::NameState(bin_ / kRunLockFile);
    const std::string instanceLock = testsupport::NameState(bin_ / kInstanceLockFile);
    const auto before = FolderFiles(bin_.path());
    MainWindow& w = Start();
    // One answer each for the run, the print and the claim of the instance, in the order in which
    // they are called below.
    for (int k = 0; k < 3; ++k) ui_.Expect(MsgAnswer::Ok);

    w.Menu_RunCal->trigger();
    w.Menu_FilePrint->trigger();
    EXPECT_EQ(Claim_Instance(App.AppPath), nullptr);

    const std::string refused = " をロックに使えません（";
    ASSERT_EQ(ui_.shown().size(), 3u);
    EXPECT_TRUE(ui_.shown()[0].text.starts_with(Bin(kRunLockFile) + refused)) << ui_.shown()[0].text;
    // The print takes the same run lock as the calculation and therefore names the same file; the
    // start of a second Halvane uses the instance lock.
    EXPECT_TRUE(ui_.shown()[1].text.starts_with(Bin(kRunLockFile) + refused)) << ui_.shown()[1].text;
    EXPECT_TRUE(ui_.shown()[2].text.starts_with(Bin(kInstanceLockFile) + refused)) << ui_.shown()[2].text;
    EXPECT_EQ(ui_.shown()[2].title, "ロードエラー");
    EXPECT_TRUE(writes.empty()) << writes.front();
    EXPECT_EQ(FolderFiles(bin_.path()), before) << "nothing of the run written";
    EXPECT_EQ(testsupport::NameState(bin_ / kRunLockFile), runLock);
    EXPECT_EQ(testsupport::NameState(bin_ / kInstanceLockFile), instanceLock);
    EXPECT_TRUE(w.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignLockTest, testing::ValuesIn(testsupport::ForeignNames()),
                         testsupport::ForeignNameTestName);

// Before it writes anything, the run removes what a killed run of Halvane
// left and refuses an output of its own that is a link.
TEST_F(ShellTest, RunClearsKilledTemporariesAndRefusesALinkedOutput)
{
    // Two runs in a row. The first meets a linked output and stops, the second finds the link gone
    // and goes through. Only the second removes the leftover, since the outputs are tested before
    // the clean-up.
    WriteStandInProgram(bin_.path(), "Wessary", "echo ran >> ran_Wessary");
    // A process that ends at once and is waited for gives a process number whose owner is gone.
    // The leftover's name carries it, so the file looks like that of a killed run.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string leftover = ".CAL_DATA.tmp" + std::to_string(ended) + "-0";
    WriteBytes(bin_ / leftover, "part");
    WriteBytes(docs_ / "elsewhere", "kept");
    // One of the run's own output names becomes a link to a file elsewhere. Had the run written
    // through it, "kept" would be lost, which is checked after the refusal.
    fs::create_symlink(docs_ / "elsewhere", bin_ / "TIMEDATE");
    MainWindow& w = Start();
    ui_.Expect(MsgAnswer::Ok);

    w.Menu_RunCal->trigger();

    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text,
              Bin("TIMEDATE") + " に書き込めません（シンボリックリンクで、通常のファイルではありません）");
    EXPECT_TRUE(writes.empty()) << "nothing written";
    EXPECT_FALSE(fs::exists(bin_ / "ran_Wessary"));
    EXPECT_EQ(ReadBytes(docs_ / "elsewhere"), "kept");
    EXPECT_TRUE(fs::is_symlink(bin_ / "TIMEDATE"));
    EXPECT_TRUE(w.isEnabled());

    // Clears the way for the second run, and only now are the other two programs put in place: the
    // first run must not get as far as needing them.
    fs::remove(bin_ / "TIMEDATE");
    WriteStandInProgram(bin_.path(), "Mirelka", kMirelkaOk);
    WriteStandInProgram(bin_.path(), "Tornquil", kTornquilOk);
    w.Menu_RunCal->trigger();
    EXPECT_EQ(resultsShown, 1);
    EXPECT_FALSE(fs::exists(bin_ / leftover)) << "removed by the next run";
}

// ---------------------------------------------------------------------------
// The print command with stand-ins for the report writer and the viewer.

struct PrintCase {
    // With `modified` set, the stale-results question comes first and uses `answer`; without it
    // `answer` is not used. `message` is a possible second box, so a case shows from none to two
    // boxes.
    bool modified;        // data changed since the last run
    MsgAnswer answer;     // to the stale-results question, when asked
    const char* drosset;  // script of the stand-in; nullptr = not installed
    const char* palinor;
    const char* message;  // a box after the question; nullptr = none
    const char* title;
    std::vector<std::string> ran;
    const char* why;
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.why; }
class PrintCommandTest : public ShellTest, public testing::WithParamInterface<PrintCase> {};

// Leaves one page besides its mark; the viewer's script looks for this page.
constexpr const char* kDrossetOk = "echo ran > ran_Drosset; echo '基本条件' > QSB_01SKJN.PDT";
// Ends with 9 when the page is missing. Check_Viewer takes only 0 and 1 as a normal end, so a
// viewer started before the writer would show up as a box that no case expects.
constexpr const char* kPalinorOk = "[ -e QSB_01SKJN.PDT ] || exit 9; echo \"$@\" > ran_Palinor";

TEST_P(PrintCommandTest, AsksRunsTheWriterThenTheViewer)
{
    const PrintCase& c = GetParam();
    for (const char* name : {"Drosset", "Palinor"}) fs::remove(bin_ / name);
    if (c.drosset) WriteStandInProgram(bin_.path(), "Drosset", c.drosset);
    if (c.palinor) WriteStandInProgram(bin_.path(), "Palinor", c.palinor);
    MainWindow& w = Start();
    // -1 is the value on which Run_ReportChain asks its question. It is set after the start, so
    // that loading the defaults has no say in it.
    App.ModifiedSinceCal = c.modified ? -1 : 0;
    // The answers are used up in the order of the boxes: the question first, then the message that
    // may follow.
    if (c.modified) ui_.Expect(c.answer);
    if (c.message) ui_.Expect(MsgAnswer::Ok);

    w.Menu_FilePrint->trigger();

    std::vector<ShownBox> expected;
    if (c.modified)
        expected.push_back({"データは更新されていますが、計算が実行されていません。\r\r帳票印刷しますか？",
                            "確認",
                            MsgButtons::YesNoDefaultNo,
                            MsgIcon::Exclamation});
    // The number of boxes is settled first, with an ASSERT, because the lines below read the first
    // and the last of them.
    ASSERT_EQ(ui_.shown().size(), expected.size() + (c.message ? 1 : 0)) << c.why;
    if (c.modified) {
        EXPECT_EQ(ui_.shown()[0], expected[0]) << c.why;
    }
    if (c.message) {
        EXPECT_TRUE(ui_.shown().back().text.starts_with(c.message)) << ui_.shown().back().text << "\n" << c.why;
        EXPECT_EQ(ui_.shown().back().title, c.title) << c.why;
    }
    std::vector<std::string> ran;
    for (const char* name : {"Drosset", "Palinor"})
        if (fs::exists(bin_ / ("ran_" + std::string(name)))) ran.push_back(name);
    EXPECT_EQ(ran, c.ran) << c.why;
    if (fs::exists(bin_ / "ran_Palinor")) {
        EXPECT_EQ(ReadBytes(bin_ / "ran_Palinor"), "/NotEdit /PDTOPEN\n") << "the viewer's arguments";
    }
    EXPECT_TRUE(w.isEnabled()) << c.why;
    // Only a calculation brings the results up to date. Were the flag cleared here, the next print
    // would show old results without asking.
    EXPECT_EQ(App.ModifiedSinceCal, c.modified ? -1 : 0) << "printing leaves the flag as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Children, PrintCommandTest,
    testing::Values(
        PrintCase{false,
                  MsgAnswer::Ok,
                  kDrossetOk,
                  kPalinorOk,
                  nullptr,
                  nullptr,
                  {"Drosset", "Palinor"},
                  "results of the last run: no question, the writer, then the viewer"},
        PrintCase{
            true, MsgAnswer::No, kDrossetOk, kPalinorOk, nullptr, nullptr, {}, "data changed and No: nothing runs"},
        PrintCase{true,
                  MsgAnswer::Yes,
                  kDrossetOk,
                  kPalinorOk,
                  nullptr,
                  nullptr,
                  {"Drosset", "Palinor"},
                  "data changed and Yes: the old results are printed"},
        PrintCase{false,
                  MsgAnswer::Ok,
                  "echo ran > ran_Drosset; echo '報告書作成用ファイル(shgn.csv)が見つかりません' >&2; exit 1",
                  kPalinorOk,
                  "報告書作成用ファイル(shgn.csv)が見つかりません",
                  "Drosset",
                  {"Drosset"},
                  "the writer's own error: its text in a box titled with its name, no viewer"},
        PrintCase{false,
                  MsgAnswer::Ok,
                  "echo ran > ran_Drosset; kill -SEGV $$",
                  kPalinorOk,
                  "Drosset が異常終了しました。帳票印刷を中止します。",
                  "Kelvorina",
                  {"Drosset"},
                  "a crashing writer, no viewer"},
        PrintCase{false,
                  MsgAnswer::Ok,
                  nullptr,
                  kPalinorOk,
                  "Drosset を起動できません。",
                  "Kelvorina",
                  {},
                  "no writer installed"},
        PrintCase{false,
                  MsgAnswer::Ok,
                  kDrossetOk,
                  nullptr,
                  "Palinor を起動できません。",
                  "Kelvorina",
                  {"Drosset"},
                  "no viewer installed"},
        PrintCase{false,
                  MsgAnswer::Ok,
                  kDrossetOk,
                  "echo \"$@\" > ran_Palinor; exit 1",
                  nullptr,
                  nullptr,
                  {"Drosset", "Palinor"},
                  "the viewer's code 1 is a normal end"},
        PrintCase{false,
                  MsgAnswer::Ok,
                  kDrossetOk,
                  "echo \"$@\" > ran_Palinor; exit 4",
                  "Palinor が終了コード 4 で終了しました。",
                  "Kelvorina",
                  {"Drosset", "Palinor"},
                  "an unexpected code of the viewer is reported"}));

// While the writer runs, its window and the status bar follow its progress
// lines; Cancel asks, and OK kills the writer: no viewer, no message, the
// previous report left as it was. Cancel to the question lets the run go on.
struct PrintCancelCase {
    // `status` is what the status bar says after the command: a note when the print was stopped,
    // nothing when it went on to its end.
    MsgAnswer answer;
    std::vector<std::string> ran;
    const char* status;  // the status bar after the command
    const char* why;
};
void PrintTo(const PrintCancelCase& c, std::ostream* os) { *os << c.why; }
class PrintProgressTest : public ShellTest, public testing::WithParamInterface<PrintCancelCase> {};

TEST_P(PrintProgressTest, ShowsTheWritersProgressAndCancelStopsIt)
{
    const PrintCancelCase& c = GetParam();
    // Reports its progress first and sleeps for a second before it writes the page. A writer
    // killed in that time leaves neither its mark nor a new page.
    WriteStandInProgram(bin_.path(),
                        "Drosset",
                        "echo 'step 6/14'; echo 'file QSB_05PIL.PZK'; sleep 1; "
                        "echo ran > ran_Drosset; echo new > QSB_01SKJN.PDT");
    WriteStandInProgram(bin_.path(), "Palinor", "echo ran > ran_Palinor");
    // The page of an earlier report, to see whether a cancelled print leaves it alone.
    WriteBytes(bin_ / "QSB_01SKJN.PDT", "previous");
    MainWindow& w = Start();
    App.ModifiedSinceCal = 0;
    ui_.Expect(c.answer);
    w.show();

    QString fileText, stepText, status;
    int barValue = -1;
    bool shownWhileRunning = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ReportProgress* progress = w.ReportProgressView();
        // Waits for the file line. The script prints the step before it, so once the file name is
        // shown the step text and the bar are up to date as well.
        if (progress == nullptr || !progress->FileText()->text().contains("QSB_05PIL.PZK")) return;
        // Stopped before the click, because the click asks a question and the run may go on after
        // it. Another tick would click again and need an answer that was not queued.
        watch.stop();
        // The progress window has to take input while the main window is disabled; otherwise
        // nobody could reach its Cancel button.
        shownWhileRunning = progress->isVisible() && progress->isEnabled() && !w.isEnabled();
        fileText = progress->FileText()->text();
        stepText = progress->StepText()->text();
        barValue = progress->StepBar()->value();
        status = w.StatusBar1->PanelText();
        if (const char* dir = testsupport::ScreenshotDir()) {
            w.grab().save(QString::fromLocal8Bit(dir) + "/print_progress_main.png");
            progress->grab().save(QString::fromLocal8Bit(dir) + "/print_progress.png");
        }
        // Comes last, after all texts have been copied: with OK the writer is stopped and the
        // window goes.
        progress->CancelButton()->click();
    });
    watch.start(5);

    w.Menu_FilePrint->trigger();

    EXPECT_TRUE(shownWhileRunning) << c.why;
    EXPECT_EQ(fileText, QStringLiteral("書き込んだファイル 1 個（QSB_05PIL.PZK）"));
    // Follows from the line "step 6/14": 6 steps done of 14, and the bar stands at the 6 itself,
    // not at a percentage.
    EXPECT_EQ(stepText, QStringLiteral("工程 6 / 14 終了"));
    EXPECT_EQ(barValue, 6);
    EXPECT_EQ(status, QStringLiteral("Drosset で帳票を作成しています　工程 6 / 14　ファイル 1 個"));
    // The question is the only box. A cancelled writer ends the command without the message that a
    // failed one gets.
    ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
    EXPECT_EQ(ui_.shown()[0].text, "帳票印刷を中断します");
    EXPECT_EQ(ui_.shown()[0].title, "中断");
    std::vector<std::string> ran;
    for (const char* name : {"Drosset", "Palinor"})
        if (fs::exists(bin_ / ("ran_" + std::string(name)))) ran.push_back(name);
    EXPECT_EQ(ran, c.ran) << c.why;
    // The script's echo adds a line end to "new", while the earlier page was written without one.
    EXPECT_EQ(ReadBytes(bin_ / "QSB_01SKJN.PDT"), c.ran.empty() ? "previous" : "new\n") << c.why;
    EXPECT_EQ(w.StatusBar1->PanelText(), QString::fromUtf8(c.status)) << c.why;
    // The window still exists after the command and is only hidden, so its pointer may be used
    // here.
    EXPECT_FALSE(w.ReportProgressView()->isVisible());
    EXPECT_TRUE(w.isEnabled()) << c.why;
}

// With OK the writer is killed in its sleep, so neither program leaves a mark. With Cancel the
// writer finishes, the viewer follows and the status bar is empty again.
INSTANTIATE_TEST_SUITE_P(
    Answers, PrintProgressTest,
    testing::Values(PrintCancelCase{MsgAnswer::Ok, {}, "帳票印刷を中断しました", "cancelled: the writer killed"},
                    PrintCancelCase{MsgAnswer::Cancel, {"Drosset", "Palinor"}, "", "the question declined"}));

TEST_F(ShellTest, PrintToolButtonIsThePrintCommand)
{
    WriteStandInProgram(bin_.path(), "Drosset", kDrossetOk);
    WriteStandInProgram(bin_.path(), "Palinor", kPalinorOk);
    MainWindow& w = Start();
    // Calls the button's handler directly with number 6. The mark of the viewer shows that the
    // whole command ran, since the viewer comes last and only after a writer that ended well.
    w.Toolbar1_ButtonClick(6);
    EXPECT_TRUE(fs::exists(bin_ / "ran_Palinor"));
}

}  // namespace shell_test
