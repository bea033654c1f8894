/*
 * Checks the desktop side of the program: filters and message texts as plain text conversions,
 * then locks, settings, toolbar, tabs, child programs and modal dialogs with a live QApplication.
 * Table tests give each row a reason that is printed when it fails. Child programs are shell
 * scripts written into a temporary folder, which RunWaiting starts like real ones. Dialogs block
 * their caller, so WhileModal opens them and inspects them from a timer inside their own event
 * loop. Translators belong to the one application the tests share, so a test that installs them
 * must remove them again.
 */
#include "gui_test_support.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/qt_userio.h"
#include "platform/ui/run_waiting.h"
#include "platform/ui/settings.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/toolbar.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace ui_test {

namespace fs = std::filesystem;
using testsupport::TempDir;

struct FilterCase {
    const char* filter;
    const char* names;
    const char* suffix;
    const char* why;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.why; }
class FilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, BecomesQtNameFilters)
{
    const FilterCase& c = GetParam();
    // Joining with line ends makes the number of filters part of the comparison: a doubled filter
    // would show as two lines.
    EXPECT_EQ(ui::QtNameFilters(c.filter).join("\n").toStdString(), c.names) << c.why;
    EXPECT_EQ(ui::DefaultSuffix(c.filter).toStdString(), c.suffix) << c.why;
}
INSTANTIATE_TEST_SUITE_P(
    Dialogs, FilterTest,
    testing::Values(FilterCase{"Kelvorina(*.qsb)|*.qsb|Kelvorina(*.qsb)|*.qsb",
                               "Kelvorina(*.qsb *.QSB)",
                               "qsb",
                               "the doubled open filter is shown once, upper case matched too"},
                    FilterCase{"横桟橋(*.tvk)|*.tvk", "横桟橋(*.tvk *.TVK)", "tvk", "Japanese caption"},
                    FilterCase{"All(*.*)|*.*", "All(*.*)", "", "no suffix for a wildcard extension"},
                    FilterCase{"", "", "", "no filter at all"}));

// A lone carriage return and a CR LF pair each become one line end, so the pair must not give a
// blank line.
TEST(BoxText, CarriageReturnsEndLines) { EXPECT_EQ(ui::BoxText("a\rb\r\nc").toStdString(), "a\nb\nc"); }

// Line breaks of a message box text, one unit of width per character.
struct BreakCase {
    const char* text;
    int limit;
    const char* shown;
    const char* why;
};
class BreakAtWordsTest : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakAtWordsTest, BreaksWhereAWordEnds)
{
    const BreakCase& c = GetParam();
    // Counting characters instead of measuring a font keeps the expected breaks the same on every
    // machine.
    const auto width = [](const QString& s) { return static_cast<int>(s.size()); };
    EXPECT_EQ(ui::BreakAtWords(QString::fromUtf8(c.text), width, c.limit).toStdString(), c.shown) << c.why;
}

// The first row with limit 33 shows the choice: the text has 36 characters and could break after
// 15 (を) or after 29 (で). Both fit, but 15 and 21 are more even than 29 and 7. Likewise the
// English row ends in lines of 15 and 8 characters instead of 19 and 4.
INSTANTIATE_TEST_SUITE_P(
    Messages, BreakAtWordsTest,
    testing::Values(
        BreakCase{"全部の杭の腐食データを現在表示している腐食データにコピーします。",
                  40,
                  "全部の杭の腐食データを現在表示している腐食データにコピーします。",
                  "a line that fits stays whole"},
        BreakCase{"法線平行方向の杭の列毎の寸法データを現在表示している杭の列毎の寸法データでコピーします。",
                  30,
                  "法線平行方向の杭の列毎の寸法データを\n現在表示している杭の列毎の寸法データでコピーします。",
                  "after the object's particle, not inside コピーします"},
        BreakCase{"法線直角方向の杭の寸法データを現在表示している寸法データでコピーします。",
                  33,
                  "法線直角方向の杭の寸法データを\n現在表示している寸法データでコピーします。",
                  "of two particles that fit, the one that evens the lines"},
        BreakCase{"現在表示している寸法データ表示している寸法",
                  15,
                  "現在表示している\n寸法データ表示している寸法",
                  "no particle: where kana give way to a kanji"},
        BreakCase{"データは更新されています。保存しますか？",
                  15,
                  "データは更新されています。\n保存しますか？",
                  "after a full stop"},
        BreakCase{"C:/work/a_very_long_folder_name/pier.qsbファイルを開けません",
                  20,
                  "C:/work/a_very_long_folder_name/pier.qsbファイルを開けません",
                  "no word end within the limit: left to the box"},
        BreakCase{"剛性行列が特異です: 節点 7 (x = 15.000 m, y = 5.000 m) の水平変位に剛性がありません",
                  40,
                  "剛性行列が特異です: 節点 7 (x = 15.000 m,\ny = 5.000 m) の水平変位に剛性がありません",
                  "never inside a number nor between a value and its unit"},
        BreakCase{"節点 7 の x = 15.000 m です", 16, "節点 7 の x =\n15.000 m です", "the unit stays with its value"},
        BreakCase{"　Pile row 12 of the plan is outside the deck",
                  20,
                  "　Pile row 12 of the\nplan is outside\nthe deck",
                  "the blank at the break goes, the indent stays"},
        BreakCase{"一行目\n法線直角方向の杭の寸法データを現在表示している寸法データでコピーします。",
                  33,
                  "一行目\n法線直角方向の杭の寸法データを\n現在表示している寸法データでコピーします。",
                  "each line on its own"}));

TEST(SingleInstance, SecondLockOnTheSameFolderIsRefused)
{
    GuiApp();
    TempDir dir;
    // The first lock must still be alive when the second is tried, for the refusal comes from its
    // being held; even the same process is refused.
    ui::SingleInstanceLock first(QString::fromStdString(dir.path().string()));
    ASSERT_TRUE(first.Acquired());
    ui::SingleInstanceLock second(QString::fromStdString(dir.path().string()));
    EXPECT_FALSE(second.Acquired());
    TempDir other;
    ui::SingleInstanceLock elsewhere(QString::fromStdString(other.path().string()));
    EXPECT_TRUE(elsewhere.Acquired()) << "another program folder is another installation";
}

// Two Halvanes with different temporary folders still share the program
// folder's lock.
TEST(SingleInstance, TheLockLivesInTheProgramFolder)
{
    GuiApp();
    TempDir dir, tempA, tempB;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(tempA.path().string()));
    ui::SingleInstanceLock first(QString::fromStdString(dir.path().string()));
    ASSERT_TRUE(first.Acquired());
    // The folder for temporary files changes between the two locks; a lock kept there would let
    // the second one through.
    qputenv("TMPDIR", QByteArray::fromStdString(tempB.path().string()));
    ui::SingleInstanceLock second(QString::fromStdString(dir.path().string()));
    EXPECT_FALSE(second.Acquired());
    EXPECT_TRUE(std::filesystem::exists(dir / kInstanceLockFile));
    // A null array means that the variable was not set at all, which differs from set but blank;
    // it is then removed instead of being set.
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
}

TEST(UserSettings, ValuesRoundTripByteForByte)
{
    GuiApp();
    TempDir dir;
    // Sends the user's INI files to the temporary folder, so the test neither reads nor changes
    // real settings. It has to come first: QSettings objects that exist already keep their old
    // path.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
    EXPECT_EQ(ui::UserSettings::Value("Settings", "VerCheckFlag", "False"), "False");
    // Blanks, Japanese characters and the semicolon, which has a meaning of its own in INI files,
    // are what could be altered on the way.
    const std::string path = "/home/user/桟橋 A/pier;1.qsb";
    ui::UserSettings::SetValue("Recent Files", "RecentFile1", path);
    // Writes the values out, without which the file looked for below might not exist yet.
    ui::UserSettings::Sync();
    EXPECT_EQ(ui::UserSettings::Value("Recent Files", "RecentFile1"), path);
    EXPECT_TRUE(fs::exists(dir.path() / "QSB_SI" / "QSB_SI.ini"));
}

TEST(Toolbar, ButtonGroupKeepsOnePressedAndSkipsDisabled)
{
    GuiApp();
    ui::Toolbar bar(ui::Toolbar::Style::ButtonGroup);
    for (const char* key : {"a", "b", "c"}) bar.AddButton(key, key, {}, QIcon());
    std::vector<int> clicks;
    bar.ButtonClick = [&](int i) { clicks.push_back(i); };
    // Buttons count from 1. Setting the pressed one from code raises no ButtonClick: the list
    // below holds only the click on 2. The disabled button 3 neither reports a click nor takes the
    // pressed state from 2.
    bar.SetPressed(1);
    bar.SetButtonEnabled(3, false);
    bar.Click(2);
    bar.Click(3);
    EXPECT_EQ(clicks, std::vector<int>{2});
    EXPECT_EQ(bar.Pressed(), 2);
    EXPECT_EQ(bar.IndexOfKey("c"), 3);
}

TEST(TabControl, ClickReportsThePageLeft)
{
    GuiApp();
    ui::TabControl tab({"one", "two", "three"});
    std::vector<int> left;
    tab.Click = [&](int p) { left.push_back(p); };
    // A new control stands on page 0. Going to 2 reports 0 and going to 1 then reports 2, so a
    // change made by code raises Click too.
    tab.SetTab(2);
    tab.SetTab(1);
    EXPECT_EQ(left, (std::vector<int>{0, 2}));
}

struct ChildCase {
    const char* script;
    bool started, crashed;
    int code;
    const char* why;
};
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.why; }
class RunWaitingTest : public testing::TestWithParam<ChildCase> {};

TEST_P(RunWaitingTest, EndsWithTheChildAndRestoresTheWindow)
{
    GuiApp();
    const ChildCase& c = GetParam();
    TempDir dir;
    // A row without script text writes no program, so the start itself fails.
    if (*c.script) WriteStandInProgram(dir.path(), "Child", c.script);
    QWidget window;
    // The name asked for ends in .exe while the file is called Child, so RunWaiting has to find
    // the program without the ending.
    const ProcessResult r = ui::RunWaiting(&window, dir.path(), "Child.exe");
    EXPECT_EQ(r.started, c.started) << c.why;
    EXPECT_EQ(r.crashed, c.crashed) << c.why;
    if (c.started && !c.crashed) {
        EXPECT_EQ(r.exitCode, c.code) << c.why;
    }
    // Holds for each outcome, a failed start included; otherwise the user would be left with a
    // window that takes no input.
    EXPECT_TRUE(window.isEnabled()) << c.why;
}
// kill -SEGV $$ makes the shell end itself by a signal, which counts as a crash, so its exit code
// is not compared.
INSTANTIATE_TEST_SUITE_P(Children, RunWaitingTest,
                         testing::Values(ChildCase{"exit 0", true, false, 0, "normal end"},
                                         ChildCase{"exit 1", true, false, 1, "fatal error reported by the child"},
                                         ChildCase{"kill -SEGV $$", true, true, 0, "crash"},
                                         ChildCase{"", false, false, 0, "missing program"}));

// The programs of a copied program folder are links to the build's: a
// stand-in written in the copy replaces the link and leaves the build's
// program as it was.
TEST(ProgramFolderCopy, StandInsReplaceTheLinksNotTheBuildsPrograms)
{
    testsupport::TempDir dir;
    testsupport::CopyProgramFolder(dir.path());
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (!entry.is_symlink()) continue;
        ++programs;
        // The target must be read before the link is replaced, since afterwards nothing leads to
        // it.
        const std::filesystem::path built = std::filesystem::read_symlink(entry.path());
        const auto size = std::filesystem::file_size(built);
        WriteStandInProgram(dir.path(), entry.path().filename().string(), "exit 0");
        EXPECT_FALSE(std::filesystem::is_symlink(entry.path())) << entry.path();
        EXPECT_EQ(std::filesystem::file_size(built), size) << built;
    }
    if (programs == 0) GTEST_SKIP() << "no program built yet";
}

TEST(RunWaiting, WindowIsDisabledAndEventsFlowWhileTheChildRuns)
{
    GuiApp();
    TempDir dir;
    WriteStandInProgram(dir.path(), "Child", "sleep 0.3");
    QWidget window;
    bool timerRan = false;
    bool enabledSeenByTimer = true;
    // The timer can fire only once events are processed, and that first happens inside RunWaiting.
    // enabledSeenByTimer starts as true, so a timer that never ran fails both checks.
    QTimer::singleShot(0, [&] {
        timerRan = true;
        enabledSeenByTimer = window.isEnabled();
    });
    ui::RunWaiting(&window, dir.path(), "Child");
    EXPECT_TRUE(timerRan) << "events are processed during the wait";
    EXPECT_FALSE(enabledSeenByTimer);
    EXPECT_TRUE(window.isEnabled());
}

TEST(RunWaiting, ADisabledWindowStaysDisabled)
{
    GuiApp();
    TempDir dir;
    WriteStandInProgram(dir.path(), "Child", "exit 0");
    QWidget window;
    window.setEnabled(false);
    ui::RunWaiting(&window, dir.path(), "Child");
    // RunWaiting has to put back the state it found, not simply enable the window.
    EXPECT_FALSE(window.isEnabled());
}

// A followed child: its output lines arrive while it runs (the variable
// tells it that they are read), and a cancel kills it.
TEST(RunWaiting, PassesTheChildsLinesAndKillsItOnCancel)
{
    GuiApp();
    TempDir dir;
    // The shell fills in QSB_PROGRESS, so the first line ends in 1 if RunWaiting set it. After two
    // lines the sleep leaves time for the cancel to arrive before the last command.
    WriteStandInProgram(
        dir.path(), "Child", "echo \"step 1/2 $QSB_PROGRESS\"; echo 'file A.PZK'; sleep 5; echo late > late");
    QWidget window;
    std::vector<std::string> lines;
    ui::ChildFollow follow;
    follow.line = [&lines](const std::string& line) { lines.push_back(line); };
    // Asked during the run; it turns true once both lines are in, so the list is complete when the
    // child is killed.
    follow.cancelRequested = [&lines] { return lines.size() >= 2; };
    const ProcessResult r = ui::RunWaiting(&window, dir.path(), "Child", {}, follow);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(lines, (std::vector<std::string>{"step 1/2 1", "file A.PZK"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "late")) << "killed before its end";
    EXPECT_TRUE(window.isEnabled());

    // Not cancelled: the run ends with the child, the last line without its end passed over.
    WriteStandInProgram(dir.path(), "Child", "echo one; printf two; exit 1");
    lines.clear();
    follow.cancelRequested = {};
    const ProcessResult ended = ui::RunWaiting(&window, dir.path(), "Child", {}, follow);
    EXPECT_FALSE(ended.cancelled);
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"one"});
}

// ---------------------------------------------------------------------------
// Qt's own texts in Japanese

/// Runs `open` (which shows a modal dialog) and hands the dialog to `inspect`
/// as soon as it is up; `inspect` must close it.
void WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
{
    // The call to open blocks in the dialog's own event loop, and the timer running in that loop
    // is what reaches the dialog. If no dialog comes up, inspect is never called, so callers
    // should start their variables with values that fail the checks.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopped before inspect runs: the dialog may stay open for a while, and another tick
            // would inspect it a second time.
            poll.stop();
            inspect(dialog);
        }
    });
    poll.start();
    open();
}

/// Removes every translator the test installed, so that tests after it see Qt's English.
void RemoveTranslators() { qDeleteAll(GuiApp().findChildren<QTranslator*>()); }

enum class QmFile { QtFolder, Missing, Damaged };
struct TranslationCase {
    QmFile file;
    bool installed;
    const char* cancel;  // the open dialog's cancel button
    const char* lookIn;  // its folder label
    const char* yes;     // message-box buttons
    const char* no;
    const char* why;
};
void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.why; }
class QtJapaneseTest : public testing::TestWithParam<TranslationCase> {};

TEST_P(QtJapaneseTest, DialogButtonsFollowTheTranslation)
{
    const TranslationCase& c = GetParam();
    GuiApp();
    TempDir dir;
    QString folder = QString::fromStdString(dir.path().string());
    if (c.file == QmFile::QtFolder) folder = ui::QtTranslationsFolder();
    if (c.file == QmFile::Damaged) testsupport::WriteBytes(dir / "qtbase_ja.qm", "not a translation\r\n");
    EXPECT_EQ(ui::InstallQtJapanese(folder), c.installed) << c.why;

    ui::QtUserIO io;
    QString cancel, lookIn;
    WhileModal([&] { EXPECT_EQ(io.OpenFileDialog("開く", "Kelvorina(*.qsb)|*.qsb", dir.path().string()), ""); },
               [&](QWidget* w) {
                   auto* dialog = qobject_cast<QFileDialog*>(w);
                   ASSERT_NE(dialog, nullptr);
                   // If the button box or the label is not found, the text stays blank and the
                   // comparison below fails, without a null pointer being used.
                   if (auto* box = dialog->findChild<QDialogButtonBox*>())
                       if (QAbstractButton* b = box->button(QDialogButtonBox::Cancel)) cancel = b->text();
                   // lookInLabel is the name Qt gives the label in its own dialog; a native dialog
                   // would have none.
                   if (auto* label = dialog->findChild<QLabel*>("lookInLabel")) lookIn = label->text();
                   dialog->reject();
               });
    EXPECT_EQ(cancel.toStdString(), c.cancel) << c.why;
    EXPECT_EQ(lookIn.toStdString(), c.lookIn) << c.why;

    QString yes, no;
    // Ok cannot come from a Yes/No box, so a No found later must have come from the click.
    MsgAnswer answer = MsgAnswer::Ok;
    WhileModal([&] { answer = io.MessageBox("保存しますか？", "確認", MsgButtons::YesNo, MsgIcon::Question); },
               [&](QWidget* w) {
                   auto* box = qobject_cast<QMessageBox*>(w);
                   ASSERT_NE(box, nullptr);
                   yes = box->button(QMessageBox::Yes)->text();
                   no = box->button(QMessageBox::No)->text();
                   box->button(QMessageBox::No)->click();
               });
    EXPECT_EQ(yes.toStdString(), c.yes) << c.why;
    EXPECT_EQ(no.toStdString(), c.no) << c.why;
    EXPECT_EQ(answer, MsgAnswer::No) << "the translated button still gives its answer; " << c.why;
    // The next row may expect English, and translators stay with the application until deleted.
    RemoveTranslators();
}
INSTANTIATE_TEST_SUITE_P(Translations, QtJapaneseTest,
                         testing::Values(TranslationCase{QmFile::QtFolder,
                                                         true,
                                                         "キャンセル",
                                                         "アドレス:",
                                                         "はい(&Y)",
                                                         "いいえ(&N)",
                                                         "Qt's translations folder holds the Japanese file"},
                                         TranslationCase{QmFile::Missing,
                                                         false,
                                                         "Cancel",
                                                         "Look in:",
                                                         "&Yes",
                                                         "&No",
                                                         "no translation file: the program starts in Qt's English"},
                                         TranslationCase{QmFile::Damaged,
                                                         false,
                                                         "Cancel",
                                                         "Look in:",
                                                         "&Yes",
                                                         "&No",
                                                         "an unreadable translation file is ignored, not fatal"}));

TEST(QtUserIO, YesNoDefaultNoMakesNoTheDefaultButton)
{
    GuiApp();
    ui::QtUserIO io;
    bool noIsDefault = false;
    const MsgAnswer answer = [&] {
        MsgAnswer a = MsgAnswer::Ok;
        WhileModal(
            [&] { a = io.MessageBox("印刷しますか？", "確認", MsgButtons::YesNoDefaultNo, MsgIcon::Exclamation); },
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
                box->button(QMessageBox::No)->click();
            });
        return a;
    }();
    EXPECT_TRUE(noIsDefault);
    EXPECT_EQ(answer, MsgAnswer::No);
}

// A box over a dialog of the main window: it stands over the dialog, and
// the dialog is the active window again once it closes (with no window
// manager to give the activation back, none would be).
TEST(QtUserIO, TheWindowInFrontHasTheActivationBack)
{
    GuiApp();
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    QDialog dialog(&owner);
    dialog.show();
    // Made active by hand, so that the dialog counts as the window in front when the box opens.
    QApplication::setActiveWindow(&dialog);
    ui::QtUserIO io(&owner);
    QWidget* boxParent = nullptr;
    WhileModal([&] { io.MessageBox("適切な値を入力して下さい", "Kelvorina", MsgButtons::Ok, MsgIcon::None); },
               [&](QWidget* w) {
                   boxParent = w->parentWidget();
                   QApplication::setActiveWindow(nullptr);  // the box goes, leaving nothing active
                   static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
               });
    // Gives the activation events still waiting their turn before the active window is read.
    QCoreApplication::processEvents();
    // io was given owner, yet the box must belong to the dialog in front of it.
    EXPECT_EQ(boxParent, &dialog);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

// The longest copy question: broken after its object, so that the box need
// not wrap it inside a word (it wrapped "コピーしま" / "す。").
TEST(QtUserIO, LongQuestionBreaksWhereAWordEnds)
{
    GuiApp();
    ui::QtUserIO io;
    QString shown;
    // Starts as true so that a label that is not found fails the last check.
    bool wrapped = true;
    WhileModal(
        [&] {
            io.MessageBox("法線平行方向の杭の列毎の寸法データを現在表示している杭の列毎の寸法データでコピーします。",
                          "データのコピー",
                          MsgButtons::YesNo,
                          MsgIcon::Question);
        },
        [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) wrapped = label->wordWrap();
            // The picture is taken before the click below closes the box, and only when a folder
            // for it is set.
            if (const char* dir = testsupport::ScreenshotDir()) {
                EXPECT_TRUE(box->grab().save(QString::fromLocal8Bit(dir) + "/copy_question.png"));
            }
            box->button(QMessageBox::No)->click();
        });
    // Two lines on a wide screen, three on the narrow test screen: the same words either way.
    EXPECT_TRUE(shown.startsWith("法線平行方向の杭の列毎の寸法データを\n")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("コピーします。")) << shown.toStdString();
    // Only line ends were added: with them removed the text is the original, no character lost or
    // doubled.
    EXPECT_EQ(QString(shown).remove(QChar('\n')).toStdString(),
              "法線平行方向の杭の列毎の寸法データを現在表示している杭の列毎の寸法データでコピーします。");
    EXPECT_FALSE(wrapped) << "every line fits: the box wraps nothing itself";
}

/// Under a display (QSB_SCREENSHOT_DIR set): the open dialog in Japanese as a PNG.
TEST(QtJapanese, Screenshot)
{
    const char* dir = testsupport::ScreenshotDir();
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    GuiApp();
    ASSERT_TRUE(ui::InstallQtJapanese());
    ui::QtUserIO io;
    WhileModal([&] { io.OpenFileDialog("開く", "Kelvorina(*.qsb)|*.qsb", "/tmp"); },
               [&](QWidget* w) {
                   // The picture waits 300 ms so that the dialog can lay itself out and paint.
                   // inspect returns with the dialog still open, which works here because the
                   // delayed call closes it; with w as context the call is dropped if the dialog
                   // goes first.
                   QTimer::singleShot(300, w, [w, dir] {
                       EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(dir) + "/open_dialog.png"));
                       qobject_cast<QDialog*>(w)->reject();
                   });
               });
    RemoveTranslators();
}

}  // namespace ui_test
