// Typing a pier's deck and pile rows into screen 1 as a user does, on a new
// project: typed-value checks, the row counts and their default layout, the
// spacing editor over the grids, the frames to examine.
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pile_entry_test {

namespace user = ui::user;

class PileEntryTest : public MainWindowTest {
protected:
    PileEntryTest() { user::Show(*window_); }
    ~PileEntryTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u) << "a message expected was not shown"; }

    void Page(int page) { user::ChooseTab(*W().ScreenTab(1), page); }
    std::string Cell(int grid, int row, int col) { return S(K().GridofPile[grid]->TextMatrix(row, col)); }

    /// Deck length × width, then the row counts along and across the face line.
    void LayOut(const char* length, const char* width, const char* along, const char* across)
    {
        Page(1);
        Enter(K().Txt_gm01_[0], length, *K().Txt_gm01_[1]);
        Enter(K().Txt_gm01_[1], width, *K().Txt_gm01_[0]);
        Page(2);
        Enter(K().Txt_gm02_[0], along, *K().Txt_gm02_[1]);
        Enter(K().Txt_gm02_[1], across, *K().Txt_gm02_[0]);
    }
    void ChoosePc()
    {
        Page(0);
        user::Click(*K().Op_gm0[0]);
        ASSERT_TRUE(K().PcPier());
    }
};

TEST_F(PileEntryTest, ShapeBoxesRefuseWhatTheyCannotHold)
{
    Page(1);
    ui_.Expect(MsgAnswer::Ok);
    const std::string slopeEnd = Text(K().Txt_gm01_[8]);
    Enter(K().Txt_gm01_[8], "-1", *K().Txt_gm01_[7]);
    EXPECT_EQ(Text(K().Txt_gm01_[8]), slopeEnd) << "the slope end refuses a negative value and keeps its own";
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(FirstLine(ui_.shown()[0].text), "適切な値を入力して下さい");
    EXPECT_EQ(ui_.shown()[0].title, App.AppTitle);
    EXPECT_EQ(ui_.shown()[0].buttons, MsgButtons::Ok);

    Enter(K().Txt_gm01_[7], "-1", *K().Txt_gm01_[6]);
    EXPECT_EQ(Text(K().Txt_gm01_[7]), "-1.000") << "the slope start is a signed position";
    Enter(K().Txt_gm01_[9], "24", *K().Txt_gm01_[10]);
    EXPECT_EQ(Text(K().Txt_gm01_[9]), "24.0");
    EXPECT_EQ(ui_.shown().size(), 1u);

    Enter(K().Txt_gm01_[5], "", *K().Txt_gm01_[1]);
    EXPECT_EQ(ui_.shown().size(), 1u) << "an emptied box is no error";

    // The deck length lays the pile rows out: emptied or letters, the length before stays.
    Enter(K().Txt_gm01_[0], "20", *K().Txt_gm01_[1]);
    for (const char* text : {"", "abc", "-20"}) {
        ui_.Expect(MsgAnswer::Ok);
        Enter(K().Txt_gm01_[0], text, *K().Txt_gm01_[1]);
        EXPECT_EQ(Text(K().Txt_gm01_[0]), "20.000") << "\"" << text << "\"";
        EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    }
    EXPECT_EQ(Scr.TypedDeckLength, 20);
}

TEST_F(PileEntryTest, SettingBoxesRefuseATextAndKeepTheirValue)
{
    Page(3);
    const std::string before = Text(K().Txt_gm03_[4]);
    ui_.Expect(MsgAnswer::Ok);
    Enter(K().Txt_gm03_[4], "abc", *K().Txt_gm03_[5]);
    EXPECT_EQ(Text(K().Txt_gm03_[4]), before);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    // Emptied: an initial kh of 0 is none, so the value before comes back
    // with what the box takes; a service life of 0 years the box takes.
    ui_.Expect(MsgAnswer::Ok);
    Enter(K().Txt_gm03_[4], "", *K().Txt_gm03_[5]);
    EXPECT_EQ(Text(K().Txt_gm03_[4]), before);
    EXPECT_NE(LastMessage().find("0.001 ～ 9.999 の範囲、小数3桁まで"), std::string::npos) << LastMessage();
    const std::size_t messages = ui_.shown().size();
    Enter(K().Txt_gm03_[1], "", *K().Txt_gm03_[5]);
    EXPECT_EQ(Text(K().Txt_gm03_[1]), "0") << "emptied: 0 in the box's pattern";
    EXPECT_EQ(ui_.shown().size(), messages);
}

// The protected years and the service life keep their relation where they
// are typed (main/screens/core/typed_relations.h): the box refused gets back
// the years it held.
TEST_F(PileEntryTest, ProtectedYearsStayWithinTheServiceLife)
{
    Page(3);
    Enter(K().Txt_gm03_[1], "50", *K().Txt_gm03_[5]);
    Enter(K().Txt_gm03_[0], "50", *K().Txt_gm03_[5]);
    EXPECT_EQ(Text(K().Txt_gm03_[0]), "50") << "protected the whole life";
    EXPECT_TRUE(ui_.shown().empty()) << LastMessage();
    ui_.Expect(MsgAnswer::Ok);
    Enter(K().Txt_gm03_[0], "51", *K().Txt_gm03_[5]);
    EXPECT_EQ(Text(K().Txt_gm03_[0]), "50");
    EXPECT_NE(LastMessage().find("基本条件画面（腐食）の「電気防食有効年数」 51 年が「耐用年数」 50 年を超えています"),
              std::string::npos)
        << LastMessage();
    ui_.Expect(MsgAnswer::Ok);
    Enter(K().Txt_gm03_[1], "49", *K().Txt_gm03_[5]);
    EXPECT_EQ(Text(K().Txt_gm03_[1]), "50") << "a life shorter than the protection";
}

TEST_F(PileEntryTest, CountsLayTheRowsOutAndUnlockTheScreens)
{
    LayOut("20", "12", "5", "3");
    EXPECT_TRUE(ui_.shown().empty()) << LastMessage();
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 5.25, 10, 14.75, 19.5, 20}));
    EXPECT_EQ(Prj.KuiSpanPerp, (std::vector<double>{0, 0.5, 6, 11.5, 12}));
    EXPECT_EQ(K().GridofPile[0]->Rows(), 6);
    EXPECT_EQ(Cell(0, 1, 0), "1列目");
    EXPECT_EQ(Cell(0, 1, 1), "0.500");
    EXPECT_EQ(Cell(0, 2, 1), "4.750");
    EXPECT_EQ(Cell(1, 3, 1), "5.500");
    EXPECT_EQ(Scr.ScreenKuiCount, (std::array<int16_t, 2>{5, 3}));
    ASSERT_EQ(Prj.KuiTable.size(), 6u);
    EXPECT_EQ(Prj.KuiTable[5].size(), 4u);
    EXPECT_TRUE(K().GridofPile[0]->Enabled());
    EXPECT_TRUE(W().ScreenTab(1)->TabEnabled(3));
    for (int b = 2; b <= 7; ++b) EXPECT_TRUE(W().Toolbar2->ButtonEnabled(b)) << b;
    EXPECT_EQ(K().Cmb_gm010[0]->ListCount(), 3) << "one frame per row across the face line";
    EXPECT_EQ(K().Cmb_gm010[1]->ListCount(), 5);
    EXPECT_EQ(K().Cmb_gm1->ListCount(), 3) << "one corrosion entry per row across";

    W().Toolbar2_ButtonClick(2);
    EXPECT_EQ(Prj.KuiCountPara(), 5) << "the commit stores the counts";
    EXPECT_EQ(Prj.KuiCountPerp(), 3);
    EXPECT_EQ(Prj.DeckLength, 20);
}

TEST_F(PileEntryTest, CountAboveTwentyGoesOnWithTwenty)
{
    ui_.Expect(MsgAnswer::Ok);
    LayOut("30", "12", "25", "2");
    EXPECT_EQ(LastMessage(), "杭の最大本数は２０本までです");
    EXPECT_EQ(Text(K().Txt_gm02_[0]), "20");
    EXPECT_EQ(Scr.ScreenKuiCount[0], 20);
    EXPECT_EQ(K().GridofPile[0]->Rows(), 21);
}

TEST_F(PileEntryTest, ZeroOrLettersLeaveTheRowsAsTheyWere)
{
    LayOut("20", "12", "4", "2");
    const std::vector<double> before = Prj.KuiSpanPara;
    for (const char* text : {"0", "3x5", ""}) {
        ui_.Expect(MsgAnswer::Ok);
        Enter(K().Txt_gm02_[0], text, *K().Txt_gm02_[1]);
        EXPECT_EQ(Text(K().Txt_gm02_[0]), "4") << "\"" << text << "\": the count in force comes back";
        EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    }
    EXPECT_EQ(Scr.ScreenKuiCount[0], 4);
    EXPECT_EQ(Prj.KuiSpanPara, before);
    W().Toolbar2_ButtonClick(2);
    EXPECT_EQ(Prj.KuiCountPara(), 4) << "the rows stay in the project";
}

TEST_F(PileEntryTest, PcPierNeedsTwoRowsAndStandsOnTheEdges)
{
    // The new project's single row along the face line is re-applied at once.
    ui_.Expect(MsgAnswer::Ok);
    ChoosePc();
    EXPECT_EQ(LastMessage(), "ＰＣ横桟橋では杭列は２本以上必要です");
    EXPECT_EQ(Text(K().Txt_gm02_[0]), "");
    Page(2);
    ASSERT_TRUE(K().Op_gm1[2]->Value()) << "cap beams across the face line";
    Enter(K().Txt_gm02_[1], "2", *K().Txt_gm02_[0]);
    ui_.Expect(MsgAnswer::Ok);
    Enter(K().Txt_gm02_[0], "1", *K().Txt_gm02_[1]);
    EXPECT_EQ(LastMessage(), "ＰＣ横桟橋では杭列は２本以上必要です");
    EXPECT_EQ(Text(K().Txt_gm02_[0]), "");
    EXPECT_EQ(ui_.shown().size(), 2u);

    LayOut("10", "12", "3", "2");
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0, 5, 10, 10})) << "0, 5, 10: the last row on the far edge";
    EXPECT_EQ(Prj.KuiSpanPerp, (std::vector<double>{0, 0.5, 11.5, 12}));
    EXPECT_TRUE(K().Frm_gm1[11]->Enabled());
    EXPECT_EQ(Prj.HoroSpanCount, 2) << "spans between the three rows along the face line";

    user::Click(*K().Op_gm1[3]);  // cap beams along: both directions laid out afresh
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 5, 9.5, 10}));
    EXPECT_EQ(Prj.KuiSpanPerp, (std::vector<double>{0, 0, 12, 12}));
    EXPECT_EQ(Prj.HoroSpanCount, 1);
}

TEST_F(PileEntryTest, SpacingEditorStoresOnEnterAndMovesOn)
{
    LayOut("20", "12", "3", "2");
    ASSERT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 10, 19.5, 20}));
    ui::FlexGrid& grid = *K().GridofPile[0];
    ui::TextBox& editor = *K().Txt_gm021[0];

    user::DoubleClickCell(grid, 2, 1);
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(S(editor.Text()), "9.500");
    EXPECT_EQ(editor.SelLength(), 5) << "opened by a double-click: all of it selected";
    EXPECT_EQ(editor.BackColor(), ui::Rgb(128, 255, 255));
    EXPECT_EQ(editor.Left(), grid.Left() + grid.CellLeft());
    EXPECT_EQ(editor.Top(), grid.Top() + grid.CellTop());
    user::Type(editor, "12");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 12.5, 19.5, 20}));
    EXPECT_EQ(Cell(0, 2, 1), "12.000");
    EXPECT_EQ(Cell(0, 3, 1), "7.000");
    EXPECT_EQ(Scr.GridPileRow[0], 3) << "Enter moves to the next row";
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(Scr.EnterCommitted, 0) << "the leave that follows ran once";

    // A key typed on the grid opens the editor of the current row with it.
    user::Type(grid, "7");
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(S(editor.Text()), "7");
    EXPECT_EQ(editor.SelStart(), 1) << "the caret after the key";
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Prj.KuiSpanPara[3], 19.5) << "row 3 onto 12.5 + 7";
    EXPECT_EQ(Scr.GridPileRow[0], 1) << "after the last row, the first";
    EXPECT_TRUE(ui_.shown().empty()) << LastMessage();
}

TEST_F(PileEntryTest, SpacingEditorRefusals)
{
    LayOut("20", "12", "3", "2");
    ui::FlexGrid& grid = *K().GridofPile[0];
    ui::TextBox& editor = *K().Txt_gm021[0];

    user::DoubleClickCell(grid, 2, 1);
    user::Type(editor, "25");
    ui_.Expect(MsgAnswer::Ok);
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(LastMessage(), "0～19の範囲で値を入力して下さい");
    EXPECT_EQ(S(editor.Text()), "9.5") << "the previous spacing as plain number text";
    EXPECT_TRUE(editor.Visible());

    user::Type(editor, "19");
    ui_.Expect(MsgAnswer::Ok);
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(LastMessage(), "同じ位置に配置することはできません");
    EXPECT_EQ(S(editor.Text()), "9.500");
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 10, 19.5, 20})) << "nothing stored";

    editor.SetText("");
    ui_.Expect(MsgAnswer::Ok);
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(LastMessage(), "値を入力して下さい");
    EXPECT_EQ(S(editor.Text()), "9.5") << "the spacing held comes back";
    editor.SetText("");
    ui_.Expect(MsgAnswer::Ok);
    user::Focus(*K().Txt_gm02_[0]);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい") << "leaving an empty editor";
    EXPECT_TRUE(editor.hasFocus()) << "the focus comes back to the editor";
    EXPECT_EQ(S(editor.Text()), "9.500") << "with the spacing its cell shows";

    user::Type(editor, "4");
    user::Focus(*K().Txt_gm02_[0]);
    EXPECT_EQ(Prj.KuiSpanPara[2], 4.5) << "leaving with a good value stores it";
    EXPECT_FALSE(editor.Visible());
    EXPECT_TRUE(grid.hasFocus()) << "and puts the focus on the grid";
}

TEST_F(PileEntryTest, DoubleRowAcrossTheFaceLineIsOneFrame)
{
    LayOut("20", "12", "2", "4");
    ui::TextBox& editor = *K().Txt_gm021[1];
    user::DoubleClickCell(*K().GridofPile[1], 3, 1);
    user::Type(editor, "0");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Scr.KuiDoubleRow[1], 1);
    EXPECT_EQ(Prj.KuiSpanPerp[3], Prj.KuiSpanPerp[2]);
    ASSERT_EQ(K().Cmb_gm010[0]->ListCount(), 3);
    EXPECT_EQ(S(K().Cmb_gm010[0]->List(1)), "法線直角方向　杭" + std::string(17, ' ') + "2,3  列目");

    // Along the face line no row may stand on another while one across does.
    ui::TextBox& along = *K().Txt_gm021[0];
    user::DoubleClickCell(*K().GridofPile[0], 2, 1);
    user::Type(along, "0");
    ui_.Expect(MsgAnswer::Ok);
    user::Key(along, Qt::Key_Return);
    EXPECT_EQ(LastMessage(), "同じ位置に配置することはできません");
}

TEST_F(PileEntryTest, NewDeckLengthLaysTheRowsOutAgain)
{
    LayOut("20", "12", "3", "2");
    Page(1);
    Enter(K().Txt_gm01_[0], "30", *K().Txt_gm01_[1]);
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 15, 29.5, 30}));
    EXPECT_EQ(Prj.KuiSpanPerp, (std::vector<double>{0, 0.5, 11.5, 12})) << "the width did not change";
}

TEST_F(PileEntryTest, CorrosionButtonsStepFromTheirKeptPosition)
{
    LayOut("20", "12", "2", "4");
    Page(3);
    K().Bt_gm11[3]->Click();  // >>
    EXPECT_EQ(K().Cmb_gm1->ListIndex(), 3);
    EXPECT_EQ(Scr.CurKuiPerp[0], 4);
    user::Choose(*K().Cmb_gm1, QString::fromUtf8(" 杭   1 列目"));
    EXPECT_EQ(Scr.CurKuiPerp[0], 1);
    K().Bt_gm11[1]->Click();  // <
    EXPECT_EQ(K().Cmb_gm1->ListIndex(), 2) << "from the position the buttons last reached";
}

}  // namespace pile_entry_test

namespace pile_entry_test {

// Pictures of the pile layout while it is typed, written to $QSB_SCREENSHOT_DIR
// when it is set (for looking at, under Xvfb).
TEST_F(PileEntryTest, PicturesOfThePileLayout)
{
    const char* dir = testsupport::ScreenshotDir();
    if (!dir) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    LayOut("20", "12", "5", "3");
    QApplication::processEvents();
    W().grab().save(QString("%1/pile_layout_counts.png").arg(dir));
    user::DoubleClickCell(*K().GridofPile[0], 3, 1);
    user::Type(*K().Txt_gm021[0], "3.2");
    QApplication::processEvents();
    W().grab().save(QString("%1/pile_layout_editing.png").arg(dir));
    user::Key(*K().Txt_gm021[0], Qt::Key_Return);
    QApplication::processEvents();
    W().grab().save(QString("%1/pile_layout_stored.png").arg(dir));
}

}  // namespace pile_entry_test

namespace pile_entry_test {

// An old file of a PC pier on one row across the face line: the screen would
// empty that count and no save could follow, so the import is refused whole
// and the project open before stays, shown and savable.
TEST_F(MainWindowTest, AnImportThePileRowScreenWouldEmptyIsRefusedWhole)
{
    ui::user::Show(*window_);
    const std::string sample = (bin_.path() / "samples" / "sample_pc.qsb").string();
    ui_.ExpectFile(sample);
    W().Menu_FileOpen->trigger();
    const std::string counts[2] = {Text(K().Txt_gm02_[0]), Text(K().Txt_gm02_[1])};
    W().Commit_Screen();
    const Project before = Prj;

    const std::string old =
        (testsupport::SourceRoot() / "main" / "import" / "tests" / "fixtures" / "v11302_pc_beamdir0.tvk").string();
    ui_.ExpectFile(old);
    ui_.Expect(MsgAnswer::Ok);
    W().Menu_Inport->trigger();
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(LastMessage().find("ＰＣ横桟橋では杭列は２本以上必要です"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("「法線直角方向の杭の本数」が 1 本です"), std::string::npos) << LastMessage();
    EXPECT_TRUE(Prj == before) << "nothing of the file taken";
    EXPECT_EQ(Text(K().Txt_gm02_[0]), counts[0]);
    EXPECT_EQ(Text(K().Txt_gm02_[1]), counts[1]);

    const std::string saved = (bin_.path() / "kept.qsb").string();
    ui_.ExpectFile(saved);
    W().Menu_FileSaveAs->trigger();
    EXPECT_EQ(ui_.shown().size(), 1u) << "saved without a word: " << LastMessage();
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

}  // namespace pile_entry_test
