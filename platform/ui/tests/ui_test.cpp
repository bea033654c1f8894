#include "platform/ui/qt_userio.h"
#include "platform/ui/run_waiting.h"
#include "platform/ui/settings.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/toolbar.h"
#include "gui_test_support.h"
#include "testsupport.h"

#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

struct FilterCase { const char* filter; const char* names; const char* suffix; const char* why; };
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.why; }
class FilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, BecomesQtNameFilters)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(ui::QtNameFilters(c.filter).join("\n").toStdString(), c.names) << c.why;
    EXPECT_EQ(ui::DefaultSuffix(c.filter).toStdString(), c.suffix) << c.why;
}
INSTANTIATE_TEST_SUITE_P(Dialogs, FilterTest, testing::Values(
    FilterCase{"Kelvorina(*.qsb)|*.qsb|Kelvorina(*.qsb)|*.qsb", "Kelvorina(*.qsb *.QSB)", "qsb",
               "the doubled open filter is shown once, upper case matched too"},
    FilterCase{"横桟橋(*.tvk)|*.tvk", "横桟橋(*.tvk *.TVK)", "tvk", "Japanese caption"},
    FilterCase{"All(*.*)|*.*", "All(*.*)", "", "no suffix for a wildcard extension"},
    FilterCase{"", "", "", "no filter at all"}));

TEST(BoxText, CarriageReturnsEndLines)
{
    EXPECT_EQ(ui::BoxText("a\rb\r\nc").toStdString(), "a\nb\nc");
}

TEST(SingleInstance, SecondLockOnTheSameFolderIsRefused)
{
    GuiApp();
    TempDir dir;
    ui::SingleInstanceLock first(QString::fromStdString(dir.path().string()));
    ASSERT_TRUE(first.Acquired());
    ui::SingleInstanceLock second(QString::fromStdString(dir.path().string()));
    EXPECT_FALSE(second.Acquired());
    TempDir other;
    ui::SingleInstanceLock elsewhere(QString::fromStdString(other.path().string()));
    EXPECT_TRUE(elsewhere.Acquired()) << "another program folder is another installation";
}

TEST(UserSettings, ValuesRoundTripByteForByte)
{
    GuiApp();
    TempDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(dir.path().string()));
    EXPECT_EQ(ui::UserSettings::Value("Settings", "VerCheckFlag", "False"), "False");
    const std::string path = "/home/user/桟橋 A/pier;1.qsb";
    ui::UserSettings::SetValue("Recent Files", "RecentFile1", path);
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
    tab.SetTab(2);
    tab.SetTab(1);
    EXPECT_EQ(left, (std::vector<int>{0, 2}));
}

struct ChildCase { const char* script; bool started, crashed; int code; const char* why; };
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.why; }
class RunWaitingTest : public testing::TestWithParam<ChildCase> {};

TEST_P(RunWaitingTest, EndsWithTheChildAndRestoresTheWindow)
{
    GuiApp();
    const ChildCase& c = GetParam();
    TempDir dir;
    if (*c.script) WriteStandInProgram(dir.path(), "Child", c.script);
    QWidget window;
    const ProcessResult r = ui::RunWaiting(&window, dir.path(), "Child.exe");
    EXPECT_EQ(r.started, c.started) << c.why;
    EXPECT_EQ(r.crashed, c.crashed) << c.why;
    if (c.started && !c.crashed) {
        EXPECT_EQ(r.exitCode, c.code) << c.why;
    }
    EXPECT_TRUE(window.isEnabled()) << c.why;
}
INSTANTIATE_TEST_SUITE_P(Children, RunWaitingTest, testing::Values(
    ChildCase{"exit 0", true, false, 0, "normal end"},
    ChildCase{"exit 1", true, false, 1, "fatal error reported by the child"},
    ChildCase{"kill -SEGV $$", true, true, 0, "crash"},
    ChildCase{"", false, false, 0, "missing program"}));

TEST(RunWaiting, WindowIsDisabledAndEventsFlowWhileTheChildRuns)
{
    GuiApp();
    TempDir dir;
    WriteStandInProgram(dir.path(), "Child", "sleep 0.3");
    QWidget window;
    bool timerRan = false;
    bool enabledSeenByTimer = true;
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
    EXPECT_FALSE(window.isEnabled());
}

}  // namespace
