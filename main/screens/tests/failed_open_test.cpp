// A file that cannot be opened, or that the reader refuses, leaves every
// screen showing and working on the project that was open: the same control
// values on every screen, the screen switch, the pile-row counts and the
// files a run writes.
#include "main/model/writer.h"
#include "main/results/results_window.h"
#include "platform/textfile.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace failed_open_test {

namespace fs = std::filesystem;
namespace user = ui::user;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

/// What one control holds, as one line: its name, whether it can be used,
/// and its text, items, choice or cells.
std::string ControlState(QWidget& widget)
{
    // The Qt class name stands in for a control without a name of its own, so a difference on it
    // can still be reported. The index sets apart controls that share one name.
    QString name = widget.metaObject()->className();
    QString state;
    if (auto* control = dynamic_cast<ui::ControlBase*>(&widget)) {
        if (!control->Name().isEmpty()) name = control->Name() + QString("(%1)").arg(control->Index());
    }
    if (auto* box = dynamic_cast<ui::TextBox*>(&widget)) {
        state = "text \"" + box->Text() + "\"";
    } else if (auto* list = dynamic_cast<ui::DropList*>(&widget)) {
        state = QString("item %1 of").arg(list->ListIndex());
        for (int i = 0; i < list->ListCount(); ++i) state += " \"" + list->List(i) + "\"";
    } else if (auto* option = dynamic_cast<ui::OptionButton*>(&widget)) {
        state = option->Value() ? "chosen" : "not chosen";
    } else if (auto* check = dynamic_cast<ui::CheckBox*>(&widget)) {
        state = QString("value %1").arg(check->Value());
    } else if (auto* grid = dynamic_cast<ui::FlexGrid*>(&widget)) {
        state = QString("%1 x %2:").arg(grid->Rows()).arg(grid->Cols());
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c) state += " \"" + grid->TextMatrix(r, c) + "\"";
    } else {
        // An empty string marks a widget of no listed kind; Screens() leaves it out of the
        // comparison.
        return {};
    }
    // An enabled text box named N with index 0 that holds 2 gives: N(0) on, text "2". Because the
    // enabled state is part of the line, a control that is only greyed out also counts as a
    // difference.
    return (name + (widget.isEnabled() ? " on, " : " off, ") + state).toStdString();
}

// The parameter is a sample's base name, without folder or extension; it serves both to build the
// path and to check the window caption.
class FailedOpenTest : public MainWindowTest, public testing::WithParamInterface<const char*> {
protected:
    FailedOpenTest() { user::Show(*window_); }

    std::string Sample(const std::string& name) const { return (bin_ / "samples" / (name + ".qsb")).string(); }

    void Open(const std::string& path)
    {
        // The path is queued before the trigger because the menu action asks for it while
        // trigger() is still running.
        ui_.ExpectFile(path);
        W().Menu_FileOpen->trigger();
    }
    /// The user clicks the screen's tool-bar button.
    void Switch(int screen)
    {
        W().Toolbar2->Click(screen);
        // A failed ASSERT_ here returns from this helper only; the calling test goes on.
        ASSERT_EQ(W().CurScreen, screen);
        ASSERT_EQ(W().Toolbar2->Pressed(), screen) << "one button, the shown screen's, is pressed";
    }
    /// Every control of screens 1 to 7, each screen shown in turn; ends on
    /// screen `back`.
    std::map<int, std::vector<std::string>> Screens(int back)
    {
        std::map<int, std::vector<std::string>> states;
        // Screen 1 comes last, so it too is entered by a switch from another screen, even when it
        // was the one showing at the start.
        for (int screen : {2, 3, 4, 5, 6, 7, 1}) {
            Switch(screen);
            // The search is recursive, so controls nested in tab pages are included.
            // ExpectSameScreens() pairs controls by position, so it relies on two walks returning
            // them in the same order.
            for (QWidget* widget : W().ScreenTab(screen)->findChildren<QWidget*>()) {
                const std::string state = ControlState(*widget);
                if (!state.empty()) states[screen].push_back(state);
            }
        }
        Switch(back);
        return states;
    }
    /// Runs the calculation chain and closes the results window; the files
    /// the run wrote.
    std::map<std::string, std::string> Run()
    {
        W().Menu_RunCal->trigger();
        if (ResultsWindow* results = OpenResultsWindow()) results->C_Exit[0].Click();
        std::map<std::string, std::string> files;
        for (const char* name : {"TVK_WIN.CAL", "WIN_GZT2.CAL", "KEKKA0.DAT", "KEKKA1.DAT", "RSLT0.DAT", "RSLT1.DAT"}) {
            const fs::path path = bin_.path() / name;
            // A file that was not written still gets an entry, so looking it up by name works and
            // its absence compares like any other content.
            files[name] = fs::exists(path) ? ReadBytes(path) : "(missing)";
        }
        return files;
    }
    static void ExpectSameScreens(const std::map<int, std::vector<std::string>>& got,
                                  const std::map<int, std::vector<std::string>>& want, const std::string& after)
    {
        for (const auto& [screen, states] : want) {
            const std::vector<std::string>& now = got.at(screen);
            // The sizes must match before the loop below indexes both lists with one counter.
            ASSERT_EQ(now.size(), states.size()) << "screen " << screen << " after " << after;
            // At most three differences are reported per screen, which keeps a wholly changed
            // screen from flooding the output.
            int reported = 0;
            for (std::size_t i = 0; i < states.size() && reported < 3; ++i)
                if (now[i] != states[i]) {
                    ADD_FAILURE() << "screen " << screen << " after " << after << ":\n  now    " << now[i]
                                  << "\n  before " << states[i];
                    ++reported;
                }
        }
    }

    testsupport::TempDir docs_;
};

/// The damaged files: those of the reader's tests, and damage made here.
std::vector<std::string> DamagedFiles(const fs::path& folder, const std::string& sample)
{
    std::vector<std::string> files;
    const fs::path readerFixtures =
        TestSourceDir().parent_path().parent_path() / "reader" / "tests" / "fixtures" / "damaged";
    // Every entry of the damaged folder has to be a directory itself, since iterating a plain file
    // throws. The iteration order is unspecified, so which screen a given file is opened from can
    // vary.
    for (const auto& entry : fs::directory_iterator(readerFixtures))
        for (const auto& file : fs::directory_iterator(entry.path())) files.push_back(file.path().string());
    const std::string text = ReadBytes(sample);
    WriteBytes(folder / "cut_short.qsb", text.substr(0, text.size() / 2));  // ends in the middle of a section
    // In CP932, 0x81 starts a two-byte character that 0x20 cannot complete, and 0xFF is no
    // character at all. The rest of the sample follows unchanged.
    WriteBytes(folder / "not_cp932.qsb", text.substr(0, 40) + "\x81\x20\xff\r\n" + text.substr(40));
    WriteBytes(folder / "empty_version.qsb", "\r\n");  // no project at all
    files.push_back((folder / "cut_short.qsb").string());
    files.push_back((folder / "not_cp932.qsb").string());
    files.push_back((folder / "empty_version.qsb").string());
    // This one is never written, so it covers a path that cannot be opened, next to files whose
    // content is refused.
    files.push_back((folder / "missing.qsb").string());
    return files;
}

// Takes a baseline of run files, control states and project lines, then compares against it after
// each failed open, and runs the chain once more at the end.
TEST_P(FailedOpenTest, EveryScreenKeepsTheProjectThatWasOpen)
{
    const std::string sample = Sample(GetParam());
    Open(sample);
    ASSERT_EQ(App.Caption, "Kelvorina - " + std::string(GetParam()));
    const std::map<std::string, std::string> runBefore = Run();
    ASSERT_EQ(ui_.shown().size(), 0u) << ui_.shown().back().text;
    // Without this check, two runs that both wrote nothing would compare as equal.
    ASSERT_NE(runBefore.at("KEKKA0.DAT"), "(missing)") << "the sample runs";
    const std::map<int, std::vector<std::string>> before = Screens(1);
    const std::vector<std::string> fileBefore = Build_ProjectFileLines(Prj, App.DataVersion);

    // From each screen in turn a damaged file is opened; its message is answered.
    int from = 1;
    for (const std::string& damaged : DamagedFiles(docs_.path(), sample)) {
        Switch(from);
        // Messages accumulate over the loop, so each file is judged by the one message it adds.
        const std::size_t messages = ui_.shown().size();
        ui_.Expect(MsgAnswer::Ok);
        Open(damaged);
        ASSERT_EQ(ui_.shown().size(), messages + 1) << damaged << " is reported";
        EXPECT_EQ(W().CurScreen, from) << damaged << ": the screen shown stays";
        EXPECT_EQ(W().Toolbar2->Pressed(), from) << damaged;
        EXPECT_EQ(App.Caption, "Kelvorina - " + std::string(GetParam())) << damaged;
        EXPECT_EQ(App.ModifiedSinceSave, 0) << damaged;
        // Screens() walks through all seven screens and returns to the starting one, so this also
        // shows that switching still works after the failure.
        ExpectSameScreens(Screens(from), before, damaged);
        // Cycles through 1 to 6: 1 gives 2, and 6 gives 6 % 6 + 1 = 1. Screen 7 is compared but is
        // never the starting point.
        from = from % 6 + 1;
    }

    // The pile-row counts, entered and left again, change nothing.
    Switch(1);
    user::ChooseTab(*W().ScreenTab(1), 2);
    // Each focus change makes the field before it lose focus with its text untouched; the last one
    // moves out of the Txt_gm02_ fields altogether.
    user::Focus(*K().Txt_gm02_[0]);
    user::Focus(*K().Txt_gm02_[1]);
    user::Focus(*K().Txt_gm02_[0]);
    user::Focus(*K().Txt_gm01_[0]);
    EXPECT_TRUE(Build_ProjectFileLines(Prj, App.DataVersion) == fileBefore) << "the model keeps its piles";
    for (int screen = 2; screen <= 6; ++screen) Switch(screen);
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    // Every queued OK was used up, so no damaged file was passed over without its message.
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    const std::size_t messages = ui_.shown().size();

    const std::map<std::string, std::string> runAfter = Run();
    // The final run must add no message to those of the failed opens.
    EXPECT_EQ(ui_.shown().size(), messages) << ui_.shown().back().text;
    for (const auto& [name, bytes] : runBefore)
        EXPECT_TRUE(runAfter.at(name) == bytes) << name << " is written as before";
}

INSTANTIATE_TEST_SUITE_P(Samples, FailedOpenTest, testing::Values("sample_rc", "sample_pc"));

}  // namespace failed_open_test
