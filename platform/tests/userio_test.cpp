/*
 * Checks both ways a program's questions to the user are answered without a window. ScriptedUserIO
 * takes its answers from queues filled beforehand, records what was shown, and throws when a
 * question has no fitting answer. The default, reached through Ui() after SetUi(nullptr), writes
 * the box to standard error and picks a button by itself. ScopedUi decides which object Ui()
 * returns for the length of a block.
 */
#include "platform/scripted_userio.h"
#include "platform/userio.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace user_io_test {

// What the code under test does: asks, and acts on the answer.
std::string SaveQuestion(UserIO& ui)
{
    switch (ui.MessageBox("変更を保存しますか?", "保存確認", MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgAnswer::Yes: return "save";
    case MsgAnswer::No: return "discard";
    // Takes Cancel and any answer the two cases above do not name, so that an unforeseen one
    // neither saves nor discards.
    default: return "abort";
    }
}

TEST(ScriptedUserIOTest, AnswersInOrderAndRecordsEveryBox)
{
    ScriptedUserIO ui;
    ui.Expect(MsgAnswer::No);
    ui.Expect(MsgAnswer::Cancel);
    ui.Expect(MsgAnswer::Ok);
    EXPECT_EQ(SaveQuestion(ui), "discard");
    EXPECT_EQ(SaveQuestion(ui), "abort");
    ui.MessageBox("/data/a.qsb\nファイルを開けません", "Halvane", MsgButtons::Ok, MsgIcon::Critical);

    const std::vector<ShownBox> expected = {
        {"変更を保存しますか?", "保存確認", MsgButtons::YesNoCancel, MsgIcon::Question},
        {"変更を保存しますか?", "保存確認", MsgButtons::YesNoCancel, MsgIcon::Question},
        {"/data/a.qsb\nファイルを開けません", "Halvane", MsgButtons::Ok, MsgIcon::Critical}};
    EXPECT_EQ(ui.shown(), expected);
    // Boxes take answers from the front of the queue; a number above 0 here would mean that the
    // code asked less often than scripted.
    EXPECT_EQ(ui.unusedAnswers(), 0u);
}

TEST(ScriptedUserIOTest, UnscriptedBoxFailsWithItsTitleAndText)
{
    ScriptedUserIO ui;
    try {
        ui.MessageBox("データが不正です", "入力値エラー", MsgButtons::Ok, MsgIcon::Exclamation);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "unexpected message box: 入力値エラー: データが不正です");
    }
    // The box is recorded before the exception is thrown, so a failed test can still look at what
    // was shown.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "入力値エラー");
}

TEST(ScriptedUserIOTest, AnswerThatIsNoButtonOfTheBoxFails)
{
    ScriptedUserIO ui;
    // The answer is queued without a check. It is compared with the buttons only when a box takes
    // it, and OkCancel has no Yes.
    ui.Expect(MsgAnswer::Yes);
    EXPECT_THROW(ui.MessageBox("text", "title", MsgButtons::OkCancel, MsgIcon::None), std::logic_error);
}

TEST(ScriptedUserIOTest, FileDialogsAnswerFromTheirOwnQueue)
{
    ScriptedUserIO ui;
    ui.ExpectFile("/work/pier1.qsb");
    ui.ExpectFile("");
    // Queued after both file names but used between them, which works only because message boxes
    // and file dialogs have separate queues. The empty name is how a dialog reports that it was
    // cancelled.
    ui.Expect(MsgAnswer::Ok);
    EXPECT_EQ(ui.OpenFileDialog("開く", "*.qsb", "/work/"), "/work/pier1.qsb");
    EXPECT_EQ(ui.MessageBox("t", "x", MsgButtons::Ok, MsgIcon::None), MsgAnswer::Ok);
    EXPECT_EQ(ui.SaveFileDialog("名前を付けて保存", "*.qsb", "/work/", "pier1.qsb"), "");
    // The first field is true for a save dialog. An open dialog suggests no file name, so its last
    // field is empty.
    const std::vector<ShownFileDialog> expected = {{false, "開く", "*.qsb", "/work/", ""},
                                                   {true, "名前を付けて保存", "*.qsb", "/work/", "pier1.qsb"}};
    EXPECT_EQ(ui.dialogs(), expected);
    EXPECT_THROW(ui.OpenFileDialog("開く", "*.qsb", "/work/"), std::logic_error);
}

TEST(ScriptedUserIOTest, KeepsCursorAndCaption)
{
    ScriptedUserIO ui;
    ui.SetBusy(true);
    ui.SetCaption("pier1 - Halvane");
    EXPECT_TRUE(ui.busy());
    EXPECT_EQ(ui.caption(), "pier1 - Halvane");
    ui.SetBusy(false);
    EXPECT_FALSE(ui.busy());
}

TEST(ScopedUiTest, InstallsAndRestoresNested)
{
    UserIO& before = Ui();
    ScriptedUserIO outer, inner;
    {
        // Each ScopedUi puts back what was installed when it was made, so the objects must end in
        // reverse order, as nested blocks ensure. Addresses are compared because the identity of
        // the object matters, not its state.
        ScopedUi a(outer);
        EXPECT_EQ(&Ui(), &outer);
        {
            ScopedUi b(inner);
            EXPECT_EQ(&Ui(), &inner);
        }
        EXPECT_EQ(&Ui(), &outer);
    }
    EXPECT_EQ(&Ui(), &before);
}

struct DefaultCase {
    MsgButtons buttons;
    MsgAnswer answer;
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << "buttons " << static_cast<int>(c.buttons); }

class DefaultUiTest : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultUiTest, WritesTheBoxToStandardErrorAndTakesTheDefaultButton)
{
    const DefaultCase& c = GetParam();
    SetUi(nullptr);
    // Nothing is asserted until the capture has been ended by GetCapturedStderr, since a failure
    // message could otherwise land in the captured text.
    testing::internal::CaptureStderr();
    const MsgAnswer answer = Ui().MessageBox("計算を中止しました", "error", c.buttons, MsgIcon::None);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.answer) << ToString(c.buttons);
    EXPECT_NE(err.find("error: 計算を中止しました"), std::string::npos) << err;
}

// YesNoDefaultNo shows the same two buttons as YesNo but answers No: the default button decides,
// not the first one.
INSTANTIATE_TEST_SUITE_P(Buttons, DefaultUiTest,
                         testing::Values(DefaultCase{MsgButtons::Ok, MsgAnswer::Ok},
                                         DefaultCase{MsgButtons::OkCancel, MsgAnswer::Ok},
                                         DefaultCase{MsgButtons::YesNo, MsgAnswer::Yes},
                                         DefaultCase{MsgButtons::YesNoCancel, MsgAnswer::Yes},
                                         DefaultCase{MsgButtons::YesNoDefaultNo, MsgAnswer::No}),
                         [](const testing::TestParamInfo<DefaultCase>& row) {
                             // GoogleTest uses this as part of the test name, so the texts must be
                             // unique among the rows and hold only letters, digits and
                             // underscores.
                             return std::string(ToString(row.param.buttons));
                         });

TEST(DefaultUiTest, CancelsFileDialogs)
{
    // Without a user to ask, both dialogs report a cancel, even when a file name was suggested.
    SetUi(nullptr);
    EXPECT_EQ(Ui().OpenFileDialog("開く", "*.qsb", "/"), "");
    EXPECT_EQ(Ui().SaveFileDialog("保存", "*.qsb", "/", "a.qsb"), "");
}

}  // namespace user_io_test
