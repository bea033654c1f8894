// The external-forces screen driven as a user drives it on the RC sample:
// loads typed into the load grid, the crane cells, the case selector and its
// buttons, the load-direction and crane switches, and the load copy.
#include "main/screens/core/cell_editing.h"
#include "main/screens/gaiscreen.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace load_entry_test {

namespace user = ui::user;

// Every test starts on screen 6 with the RC sample freshly opened, so each may change the project
// and the grid without regard to the others. Message boxes are answered from a queue in `ui_`: an
// answer has to be queued before the action that raises the box.
class LoadEntryTest : public MainWindowTest {
protected:
    LoadEntryTest()
    {
        user::Show(*window_);
        // Queued before the menu is triggered, because the file dialog asks for its name while
        // trigger() is still running.
        ui_.ExpectFile((bin_.path() / "samples" / "sample_rc.qsb").string());
        W().Menu_FileOpen->trigger();
        Screen(6);
    }
    // Runs after each test body, so a refusal that was expected but never raised fails the test
    // even where the body checks no message.
    ~LoadEntryTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u) << "a message expected was not shown"; }

    GaiScreen& G() { return *W().Gai(); }
    ui::FlexGrid& Grid() { return *G().GridofGPow; }
    // Row 0 is the heading, so `row` is the load's number; column 0 shows that number once the
    // load is complete.
    std::string Cell(int row, int col) { return S(Grid().TextMatrix(row, col)); }
    /// A double-click on the cell, the text typed over the editor's, then Enter.
    void TypeInCell(int row, int col, const char* text)
    {
        user::DoubleClickCell(Grid(), row, col);
        // A failed ASSERT returns from this helper only. The calling test goes on, and its later
        // checks then fail too.
        ASSERT_TRUE(G().Txt_gm600->Visible()) << "no editor on (" << row << ", " << col << ")";
        // Opening by double-click leaves the cell's old text in the editor; it is emptied so that
        // the typed text replaces it.
        G().Txt_gm600->SetText("");
        user::Type(*G().Txt_gm600, QString::fromUtf8(text));
        // Enter is the commit that includes the repeat test and moves the grid's cursor on; tests
        // of leaving the editor move the focus instead and do not use this helper.
        user::Key(*G().Txt_gm600, Qt::Key_Return);
    }
    void Shot(const char* name)
    {
        // Without a screenshot directory nothing is drawn or saved, and the tests run the same.
        if (const char* dir = testsupport::ScreenshotDir()) {
            // Lets pending paint events run first, so that the picture shows the state just
            // reached.
            QApplication::processEvents();
            W().grab().save(QString("%1/%2.png").arg(dir, name));
        }
    }
};

TEST_F(LoadEntryTest, TheSampleShowsItsSeismicCaseAcrossTheFaceLine)
{
    ASSERT_EQ(G().CurGaibuCase, 1);
    EXPECT_EQ(Cell(1, 1), "4.500");
    EXPECT_EQ(Cell(2, 1), "10.000");
    EXPECT_EQ(Cell(3, 1), "") << "row 3 is free";
    EXPECT_EQ(S(K().Txt_gm01_[1]->Text()), "20.000") << "the block's width across the face line";
}

// Follows one load from the first key to the project data: the cells are formatted on each commit,
// the number appears when both x and V are there, and the project receives the load when the
// screen is left.
TEST_F(LoadEntryTest, ALoadTypedCellByCellIsNumberedAndStored)
{
    // A key typed on the grid opens the editor with it, the caret after it.
    user::ClickCell(Grid(), 3, 1);
    // This key becomes the editor's first character, so the "2.5" typed afterwards makes "12.5".
    user::Type(Grid(), "1");
    ui::TextBox& editor = *G().Txt_gm600;
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(S(editor.Text()), "1");
    EXPECT_EQ(editor.SelStart(), 1);
    // The cell's offsets are relative to the grid, so the grid's own position is added to place
    // the editor in the container both share.
    EXPECT_EQ(editor.Left(), Grid().Left() + Grid().CellLeft()) << "the editor covers its cell";
    EXPECT_EQ(editor.Top(), Grid().Top() + Grid().CellTop());
    EXPECT_EQ(editor.Width(), Grid().CellWidth());
    EXPECT_EQ(editor.BackColor(), ui::Rgb(128, 255, 255));
    // The count stays 0 while the case is being edited. Code that reads it before the case is
    // stored sees no loads; line by line the grid holds the real state.
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 0) << "the editor's focus clears the count";
    Shot("screen6_editor_open");
    user::Type(editor, "2.5");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Cell(3, 1), "12.500");
    EXPECT_FALSE(editor.Visible());
    EXPECT_TRUE(Grid().hasFocus());
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().Col(), 2) << "on to V";
    EXPECT_EQ(Cell(3, 0), "") << "no number before V";

    // Enter on the grid brings the cell's text into the editor.
    user::Type(Grid(), "9");
    // The key before opened the editor with "9"; this one makes it 90, stored as "90.000".
    user::Type(editor, "0");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Cell(3, 2), "90.000");
    EXPECT_EQ(Cell(3, 0), "3") << "x and V: the load is numbered";
    EXPECT_EQ(Grid().Row(), 4);
    EXPECT_EQ(Grid().Col(), 1);
    EXPECT_EQ(Items(G().Cmb_gm61), (std::vector<std::string>{"1", "2", "3"})) << "the crane positions follow";

    // Leaving the screen stores the shown case: the count, cleared to 0 above, is rebuilt as 3
    // from the grid's rows.
    Screen(1);
    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 3);
    EXPECT_EQ(Prj.Gaibu.Loads[1].X[3], 12.5);
    EXPECT_EQ(Prj.Gaibu.Loads[1].V[3], 90.0);
    EXPECT_EQ(App.ModifiedSinceSave, -1);
}

// Takes one open editor through three refusals and then a valid value. Each refusal leaves the
// cell empty and the editor open, so the later texts are set in it directly rather than by a new
// double-click.
TEST_F(LoadEntryTest, PositionsOffTheBlockOrRepeatedAreRefused)
{
    ui::TextBox& editor = *G().Txt_gm600;
    ui_.Expect(MsgAnswer::Ok);
    TypeInCell(3, 1, "20.001");
    EXPECT_EQ(LastMessage(), "ブロック幅よりも大きい値は入力しないで下さい");
    EXPECT_TRUE(editor.Visible()) << "the editor stays";
    EXPECT_EQ(S(editor.Text()), "") << "showing what the cell holds";
    EXPECT_EQ(Cell(3, 1), "");
    Shot("screen6_refused_position");

    ui_.Expect(MsgAnswer::Ok);
    // 4.5 equals load 1's position of 4.500 and is well inside the 20 m width, so the repeat test
    // is what refuses it.
    editor.SetText("4.5");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(LastMessage(), "荷重作用位置は重複させないで下さい");
    EXPECT_EQ(Cell(3, 1), "");

    ui_.Expect(MsgAnswer::Ok);
    editor.SetText("x1");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    EXPECT_NE(LastMessage().find("\n-99999.999 ～ 999999.999 の範囲、小数3桁まで"), std::string::npos)
        << "and what the cell takes: " << LastMessage();
    EXPECT_EQ(Cell(3, 1), "") << "the cell keeps what it held";

    editor.SetText("20");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Cell(3, 1), "20.000") << "the block's width itself";
    // Three refusals and no fourth box: the value 20 on the limit was taken silently.
    EXPECT_EQ(ui_.shown().size(), 3u);
}

// Moving the focus away is the other way to commit. It checks the value as Enter does, except for
// repeats, and a refusal has to bring the focus back or the bad text would be left behind in a
// hidden editor.
TEST_F(LoadEntryTest, LeavingTheEditorCommitsWithoutTheRepeatTestButNotALetter)
{
    ui::TextBox& editor = *G().Txt_gm600;
    user::DoubleClickCell(Grid(), 3, 1);
    editor.SetText("4.5");
    user::Focus(*G().Txt_gm5[2]);  // a click elsewhere
    EXPECT_EQ(Cell(3, 1), "4.500") << "a repeated position passes on leaving";
    EXPECT_FALSE(editor.Visible());

    ui_.Expect(MsgAnswer::Ok);
    user::DoubleClickCell(Grid(), 1, 2);
    editor.SetText("abc");
    user::Focus(*G().Txt_gm5[2]);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    EXPECT_TRUE(editor.Visible());
    EXPECT_TRUE(editor.hasFocus()) << "the focus goes back to the editor";
    EXPECT_EQ(Cell(1, 2), "120.000");
    ui_.Expect(MsgAnswer::Ok);
    // The editor is still open on V of load 1. The rule tests let an Enter commit empty a V; this
    // commit is by leaving, and the value held comes back instead.
    editor.SetText("");
    user::Focus(*G().Txt_gm5[2]);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい") << "an emptied V would be read back as 0";
    EXPECT_EQ(Cell(1, 2), "120.000");
    EXPECT_EQ(S(editor.Text()), "120.000") << "the editor holds the value kept";
    EXPECT_TRUE(editor.hasFocus());
}

TEST_F(LoadEntryTest, AClearedLoadLeavesAndTheOthersMoveUp)
{
    TypeInCell(3, 1, "12");
    TypeInCell(3, 2, "30");
    // V goes to 0 first: x cannot be emptied while its row still holds a value, and the next call
    // would be refused with a message.
    TypeInCell(2, 2, "0");
    TypeInCell(2, 1, "");
    EXPECT_EQ(Cell(2, 1), "12.000") << "load 3 moved up";
    EXPECT_EQ(Cell(2, 2), "30.000");
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(Cell(3, 0), "");
}

TEST_F(LoadEntryTest, TheTableGrowsToTwentyLoadsAndWrapsToTheFirst)
{
    // Positions 0.5 to 9.5 are all different and within the 20 m width, so no commit below meets a
    // repeat or the block's limit.
    for (int i = 1; i <= 19; ++i) {
        Prj.Gaibu.Loads[1].X[i] = 0.5 * i;
        Prj.Gaibu.Loads[1].V[i] = 10;
    }
    Prj.Gaibu.LoadCount[1] = 19;
    // The loads were written straight into the project, so the grid has to be filled again; 19
    // loads and the heading make 20 rows.
    G().Fill_GaibuCase();
    ASSERT_EQ(Grid().Rows(), 20);
    TypeInCell(19, 2, "11");
    EXPECT_EQ(Grid().Rows(), 21) << "the 20th load's row";
    EXPECT_EQ(Grid().Row(), 1) << "and back to the first load";
    EXPECT_EQ(Grid().Col(), 1);
    TypeInCell(20, 1, "15.5");
    TypeInCell(20, 2, "12");
    EXPECT_EQ(Grid().Rows(), 21) << "never more than 20 loads";
    EXPECT_EQ(Grid().Row(), 1);
    // CellBackColor speaks of the current cell, so the row and column are set before it is read.
    Grid().SetRow(20);
    Grid().SetCol(3);
    EXPECT_EQ(Grid().CellBackColor(), Grid().BackColorFixed()) << "the new row's crane cells are closed here";
    Screen(1);
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 20);
    EXPECT_EQ(Prj.Gaibu.Loads[1].X[20], 15.5);
}

// Goes through the crane columns in three stages: closed in a case without crane, closed behind
// the crane cell for a load without one, and open once クレーン is chosen. A drop-down list edits
// columns 3 and 4, the text editor columns 5 and 6.
TEST_F(LoadEntryTest, CraneCellsOpenOnlyInTheCraneCases)
{
    user::DoubleClickCell(Grid(), 1, 3);
    EXPECT_FALSE(G().Cmb_gm600->Visible()) << "地震時 has no crane";
    user::DoubleClickCell(Grid(), 1, 5);
    EXPECT_FALSE(G().Txt_gm600->Visible());
    EXPECT_TRUE(G().Txt_gm6D[0]->Visible()) << "the crane headings are covered";

    // Case 3 with two loads without crane; slot 2 holds a working crane's H and M.
    GaibuBlock& g = Prj.Gaibu;
    g.LoadCount[3] = 2;
    for (int i : {1, 2}) {
        g.Loads[3].X[i] = 3.0 * i;
        g.Loads[3].V[i] = 50;
        g.Loads[3].CraneFlag[i] = 0;
    }
    // State, H and M are stored although CraneFlag is 0. The grid shows dashes for them until the
    // crane is chosen, and then these values appear: 1 as 作業時, 12.5 and -3.
    g.Loads[3].CraneState[2] = 1;
    g.Loads[3].H[2] = 12.5;
    g.Loads[3].M[2] = -3;
    // Choosing the case fills the grid from the project, so the data above has to be in place
    // first.
    user::Choose(*G().Cmb_gm60, "クレーン設置時＋地震時");
    ASSERT_EQ(G().CurGaibuCase, 3);
    EXPECT_FALSE(G().Txt_gm6D[0]->Visible());
    ASSERT_EQ(Cell(2, 3), "────");
    user::DoubleClickCell(Grid(), 2, 4);
    ui::DropList& list = *G().Cmb_gm600;
    EXPECT_FALSE(list.Visible()) << "no state for a load without crane";
    user::DoubleClickCell(Grid(), 2, 5);
    EXPECT_FALSE(G().Txt_gm600->Visible());

    user::ClickCell(Grid(), 2, 3);
    user::Type(Grid(), "x");  // a key opens the list as it stands
    EXPECT_TRUE(list.Visible());
    user::Focus(*G().Txt_gm5[2]);
    EXPECT_FALSE(list.Visible());
    EXPECT_EQ(Cell(2, 3), "────") << "left unchanged: nothing written";

    user::DoubleClickCell(Grid(), 2, 3);
    ASSERT_TRUE(list.Visible());
    EXPECT_EQ(list.Width(), Grid().CellWidth());
    EXPECT_EQ(Items(&list), (std::vector<std::string>{"────", "クレーン"}));
    EXPECT_EQ(S(list.Text()), "────");
    // Index 1 is クレーン in the list just checked; the Return that follows commits it.
    list.SetListIndex(1);
    Shot("screen6_crane_list");
    user::Key(list, Qt::Key_Return);
    EXPECT_EQ(Cell(2, 3), "クレーン");
    EXPECT_EQ(Cell(2, 4), "作業時") << "the stored state of the slot";
    EXPECT_EQ(Cell(2, 5), "12.500");
    EXPECT_EQ(Cell(2, 6), "-3.000");
    EXPECT_FALSE(list.Visible());
    EXPECT_EQ(Grid().Col(), 4) << "on to the state";
    EXPECT_TRUE(Grid().hasFocus());

    // The state by the mouse: the list is left, not Entered.
    user::DoubleClickCell(Grid(), 2, 4);
    ASSERT_TRUE(list.Visible());
    EXPECT_EQ(S(list.Text()), "作業時");
    list.SetListIndex(0);
    user::Focus(*G().Txt_gm5[2]);
    EXPECT_EQ(Cell(2, 4), "休止時");
    TypeInCell(2, 5, "20");
    EXPECT_EQ(Cell(2, 5), "20.000");
    EXPECT_EQ(Grid().Col(), 6) << "a crane case enters H and M too";

    // Taking the crane away turns the state, H and M back into dashes, and storing then writes H
    // as 0 although 20 was typed before.
    user::DoubleClickCell(Grid(), 2, 3);
    list.SetListIndex(0);
    user::Focus(*G().Txt_gm5[2]);
    EXPECT_EQ(Cell(2, 3), "────");
    EXPECT_EQ(Cell(2, 4), "────");
    EXPECT_EQ(Cell(2, 6), "────");
    Screen(1);
    EXPECT_EQ(Prj.Gaibu.Loads[3].CraneFlag[2], 0);
    EXPECT_EQ(Prj.Gaibu.Loads[3].H[2], 0.0) << "a load without crane has no H";
}

// The four buttons are first, previous, next and last, by index. They keep their own position,
// which a choice made in the list does not move, and they stop at both ends instead of wrapping.
TEST_F(LoadEntryTest, TheButtonsStepFromThePositionTheyLastReached)
{
    ui::DropList& cases = *G().Cmb_gm60;
    // List positions are not case numbers: the two entries here are cases 1 and 3.
    ASSERT_EQ(cases.ListCount(), 2);
    G().Bt_gm61[2]->Click();  // >
    EXPECT_EQ(G().CurGaibuCase, 3);
    G().Bt_gm61[3]->Click();  // >> on the last: stays
    EXPECT_EQ(S(cases.Text()), "クレーン設置時＋地震時");
    user::Choose(cases, "地震時");
    G().Bt_gm61[2]->Click();  // > from the position the buttons reached, the last
    EXPECT_EQ(S(cases.Text()), "クレーン設置時＋地震時");
    G().Bt_gm61[1]->Click();  // <
    EXPECT_EQ(G().CurGaibuCase, 1);
    G().Bt_gm61[1]->Click();  // < on the first: stays
    EXPECT_EQ(G().CurGaibuCase, 1);
}

TEST_F(LoadEntryTest, ChoosingAnotherCaseStoresTheShownOne)
{
    TypeInCell(3, 1, "12");
    TypeInCell(3, 2, "5");
    // The step stores case 1 before case 3 fills the same grid; otherwise the load just typed
    // would be lost.
    G().Bt_gm61[2]->Click();
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 3) << "the case left is stored";
    EXPECT_EQ(Prj.Gaibu.Loads[1].X[3], 12.0);
    G().Bt_gm61[0]->Click();
    EXPECT_EQ(Cell(3, 1), "12.000");
}

TEST_F(LoadEntryTest, TheLoadDirectionStoresTheCaseAndListsTheOtherDirection)
{
    TypeInCell(3, 1, "12");
    TypeInCell(3, 2, "5");
    // The grid is stored under case 1 before the direction changes. The list shows the same texts
    // afterwards, but 地震時 now means case 7, and storing later would put these loads there.
    user::Click(*G().Op_gm6[1]);  // 法線平行方向
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 3) << "stored into the case of the former direction";
    EXPECT_EQ(G().CurGaibuCase, 7);
    EXPECT_EQ(Items(G().Cmb_gm60), (std::vector<std::string>{"地震時", "クレーン設置時＋地震時"}));
    for (ui::ControlBase* c :
         std::initializer_list<ui::ControlBase*>{G().Txt_gm5[0], G().Txt_gm5[1], G().Lbl_gm6[0], G().Lbl_gm6[1]})
        EXPECT_FALSE(c->Enabled()) << "no berthing or traction along the face line";
    EXPECT_FALSE(G().Pic_bm6[0]->isVisible());
    EXPECT_TRUE(G().Pic_bm6[1]->isVisible());
    Shot("screen6_parallel");

    // A position is now limited by the block's length.
    const int row = Prj.Gaibu.LoadCount[7] + 1;
    // The block is 16 m long and 20 m wide, so 16.5 is refused now though it would pass across the
    // face line.
    ui_.Expect(MsgAnswer::Ok);
    TypeInCell(row, 1, "16.5");
    EXPECT_EQ(LastMessage(), "ブロック長よりも大きい値は入力しないで下さい");
    G().Txt_gm600->SetText("16");
    user::Key(*G().Txt_gm600, Qt::Key_Return);
    EXPECT_EQ(Cell(row, 1), "16.000");

    user::Click(*G().Op_gm6[0]);
    EXPECT_EQ(G().CurGaibuCase, 1);
    EXPECT_EQ(Cell(3, 1), "12.000") << "the perpendicular case as it was stored";
    EXPECT_TRUE(G().Pic_bm6[0]->isVisible());
    EXPECT_FALSE(G().Pic_bm6[1]->isVisible());
}

TEST_F(LoadEntryTest, TheCraneStateSwitchesTheCraneHorizontalLoad)
{
    user::Click(*G().Op_gm6[2]);  // 休止時
    EXPECT_FALSE(G().Txt_gm5[3]->Enabled());
    EXPECT_FALSE(G().Lbl_gm6[3]->Enabled());
    user::Click(*G().Op_gm6[3]);  // 作業時
    EXPECT_TRUE(G().Txt_gm5[3]->Enabled());
    EXPECT_TRUE(G().Lbl_gm6[3]->Enabled());
    // Calls the handler directly with another option's index. The box stays enabled because 作業時 is
    // still the crane state chosen.
    G().Op_gm6_Click(5);  // an uplift option re-applies the same rule
    EXPECT_TRUE(G().Txt_gm5[3]->Enabled());
    Shot("screen6_crane_working");
}

TEST_F(LoadEntryTest, CranePositionListKeepsItsChoiceOverAnEmptyList)
{
    TypeInCell(1, 1, "4");  // the editor's leaving lists the loads' numbers
    ASSERT_EQ(G().Cmb_gm61->ListCount(), 2);
    user::Choose(*G().Cmb_gm61, "2");
    EXPECT_EQ(G().CranePosShown, 2);
    // Emptying the list leaves no selection for the handler called next, which must then keep the
    // position 2 chosen before.
    G().Cmb_gm61->Clear();
    G().Cmb_gm61_Click();
    EXPECT_EQ(G().CranePosShown, 2) << "an empty list changes nothing";
}

// Copies what the grid shows, not what the project last stored: the loads and surcharge go to all
// six perpendicular cases, 0 to 5, while H and cases 6 to 9 are left as they were.
TEST_F(LoadEntryTest, LoadCopyGivesEveryCaseOfTheDirectionTheShownLoads)
{
    const GaibuBlock before = Prj.Gaibu;
    // Written past the editor, so no commit closes the gap made on row 2. The copy counts up to
    // the last filled row, 3, and keeps the gap as a load of (0, 0).
    Grid().SetTextMatrix(3, 1, "10.000");
    Grid().SetTextMatrix(3, 2, "5.000");
    Grid().SetTextMatrix(2, 1, "");
    Grid().SetTextMatrix(2, 2, "");
    G().Txt_gm5[2]->SetText("2.500");

    ui_.Expect(MsgAnswer::No);
    user::Click(*G().Bt_gm6);
    EXPECT_EQ(ui_.shown().back().text, "全部の外力データを現在表示している外力データでコピーします\rよろしいですか？");
    EXPECT_EQ(ui_.shown().back().title, "データのコピー");
    // Compares the whole block, so even the grid changes made above must not have been stored by
    // the refused question.
    EXPECT_TRUE(Prj.Gaibu == before) << "No copies nothing";

    ui_.Expect(MsgAnswer::Yes);
    user::Click(*G().Bt_gm6);
    for (int c = 0; c <= 5; ++c) {
        EXPECT_EQ(Prj.Gaibu.LoadCount[c], 3) << "case " << c;
        EXPECT_EQ(Prj.Gaibu.Loads[c].X[2], 0.0) << "row 2 empty: (0, 0)";
        EXPECT_EQ(Prj.Gaibu.Loads[c].V[2], 0.0);
        EXPECT_EQ(Prj.Gaibu.Loads[c].X[3], 10.0);
        EXPECT_EQ(Prj.Gaibu.Surcharge[c], 2.5);
        EXPECT_EQ(Prj.Gaibu.Loads[c].H[1], before.Loads[c].H[1]) << "H stays";
    }
    for (int c = 6; c <= 9; ++c) EXPECT_EQ(Prj.Gaibu.LoadCount[c], before.LoadCount[c]) << "the other direction stays";
}

TEST_F(LoadEntryTest, ValueBoxesShowTheirValueInTheirFormat)
{
    Enter(G().Txt_gm5[2], "7.5", *G().Txt_gm5[7]);
    EXPECT_EQ(S(G().Txt_gm5[2]->Text()), "7.500");
    // The value boxes clear the count as the grid's editor does; leaving the screen below rebuilds
    // it as 2 from the sample's two rows.
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 0) << "entering a box clears the count until the case is stored";
    const std::string height = S(G().Txt_gm5[7]->Text());
    ui_.Expect(MsgAnswer::Ok);
    Enter(G().Txt_gm5[7], "abc", *G().Txt_gm5[2]);
    EXPECT_EQ(S(G().Txt_gm5[7]->Text()), height) << "letters are refused; the value before stays";
    EXPECT_EQ(ui_.shown().size(), 1u);
    Screen(1);
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 2) << "the count is rebuilt from the grid";
    EXPECT_EQ(Prj.Gaibu.Surcharge[1], 7.5);
}

}  // namespace load_entry_test
