// Yes at the save question, then Cancel in the Save dialog: nothing is
// written, and the command that asked (closing the window, New, Open, the
// recent-file menu, Import) stops with the project open as it was.
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <QCloseEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace save_cancel_test {

namespace fs = std::filesystem;
namespace user = ui::user;

struct Command {
    const char* name;
    std::function<void(MainWindow&)> run;
};
void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

class SaveCancelTest : public MainWindowTest, public testing::WithParamInterface<Command> {
protected:
    SaveCancelTest() { user::Show(*window_); }
};

TEST_P(SaveCancelTest, LeavesTheUntitledProjectOpenWithItsTypedValues)
{
    // A recent file for the recent-file menu, then an untitled project.
    const std::string sample = (bin_ / "samples" / "sample_rc.qsb").string();
    ui_.ExpectFile(sample);
    W().Menu_FileOpen->trigger();
    W().Menu_FileNew->trigger();
    ASSERT_EQ(App.Caption, kUntitledCaption);
    Screen(1, 0);
    Enter(K().Txt_gm00, "桟橋A 設計", *K().Txt_gm01_[0]);
    const std::size_t dialogs = ui_.dialogs().size();

    ui_.Expect(MsgAnswer::Yes);  // the save question
    ui_.ExpectFile("");          // the Save dialog cancelled
    GetParam().run(W());

    EXPECT_EQ(ui_.unusedAnswers(), 0u) << "the question and the Save dialog were both shown";
    ASSERT_EQ(ui_.dialogs().size(), dialogs + 1) << "only the Save dialog: no Open dialog after it";
    EXPECT_TRUE(ui_.dialogs().back().save);
    EXPECT_TRUE(window_->isVisible()) << "the window stays open";
    EXPECT_EQ(App.Caption, kUntitledCaption);
    EXPECT_EQ(App.ModifiedSinceSave, -1) << "still unsaved";
    EXPECT_EQ(Text(K().Txt_gm00), "桟橋A 設計");
    EXPECT_EQ(Prj.JobName, "桟橋A 設計");
    EXPECT_FALSE(fs::exists(bin_ / "Untitled.qsb"));
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveCancelTest,
                         testing::Values(Command{"close button", [](MainWindow& w) { w.close(); }},
                                         Command{"終了", [](MainWindow& w) { w.Menu_End->trigger(); }},
                                         Command{"新規", [](MainWindow& w) { w.Menu_FileNew->trigger(); }},
                                         Command{"開く", [](MainWindow& w) { w.Menu_FileOpen->trigger(); }},
                                         Command{"recent file", [](MainWindow& w) { w.Menu_RecentFile[1]->trigger(); }},
                                         Command{"TVKデータのインポート",
                                                 [](MainWindow& w) { w.Menu_Inport->trigger(); }}));

}  // namespace save_cancel_test
