// The overlay editors of the superstructure grids and the typed-value
// checks of screens 2 and 3, driven as a user drives them on a new project.
#include "main/screens/core/cell_editing.h"
#include "main/screens/kuisunscreen.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

namespace grid_entry_test {

namespace user = ui::user;

// Shows the window before each test body, since Qt reports visibility and focus only for widgets
// of a shown window. The destructor runs after the body and fails the test if an answer queued
// with Expect() was never used, so a refusal that shows no message is caught even where the body
// does not look for it.
class GridEntryTest : public MainWindowTest {
protected:
    GridEntryTest() { user::Show(*window_); }
    ~GridEntryTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u) << "a message expected was not shown"; }
};

TEST_F(GridEntryTest, SelfWeightEditorOpensByKeyOrDoubleClick)
{
    Screen(2, 0);
    ui::FlexGrid& grid = *J().GridofJijyu;
    ui::TextBox& editor = *J().Txt_gm100;
    EXPECT_FALSE(editor.Visible());
    // The click makes cell (1, 2) current; the key then goes to the grid, not to the editor, which
    // is still hidden.
    user::ClickCell(grid, 1, 2);
    user::Type(grid, "7");
    ASSERT_TRUE(editor.Visible());
    EXPECT_TRUE(editor.Enabled());
    EXPECT_EQ(S(editor.Text()), "7");
    EXPECT_EQ(editor.SelStart(), 1) << "the caret after the key";
    EXPECT_EQ(Scr.CellEditMode, kOpenedByKey);
    EXPECT_EQ(Scr.JobukoCell.Row, 1);
    EXPECT_EQ(Scr.JobukoCell.Col, 2);
    EXPECT_EQ(editor.Left(), grid.Left() + grid.CellLeft()) << "the editor covers its cell";
    EXPECT_EQ(editor.Width(), grid.CellWidth());
    EXPECT_EQ(editor.BackColor(), ui::Rgb(128, 255, 255));

    // Closing the editor first makes the double click below open it afresh, so the edit mode must
    // change from the key's to the double click's.
    user::Focus(*J().Txt_gm11[24]);
    EXPECT_FALSE(editor.Visible()) << "leaving closes it";
    user::DoubleClickCell(grid, 1, 2);
    EXPECT_EQ(S(editor.Text()), S(grid.TextMatrix(1, 2)));
    EXPECT_EQ(Scr.CellEditMode, kOpenedByDoubleClick);
}

TEST_F(GridEntryTest, AttributeListWritesItsItemAndMovesOn)
{
    Screen(2, 0);
    ui::FlexGrid& grid = *J().GridofBlock[0];
    ASSERT_TRUE(grid.isVisible());
    // Row 1 has to exist before its cells are written; a grid that already has it keeps its rows.
    if (grid.Rows() < 2) grid.SetRows(2);  // one member row
    grid.SetTextMatrix(1, 4, "非線形");
    user::DoubleClickCell(grid, 1, 4);
    ui::DropList& list = *J().Cmb_gm22[0];
    ASSERT_TRUE(list.Visible());
    EXPECT_EQ(S(list.Text()), "非線形") << "the item equal to the cell's text";
    EXPECT_EQ(list.Width(), grid.CellWidth() + 240);

    // The cell still holds 非線形 from above, so finding 線形 in it after the key shows that the key
    // wrote the list's item.
    list.SetListIndex(0);   // 線形
    user::Type(list, "a");  // any character key commits, a letter too
    EXPECT_EQ(S(grid.TextMatrix(1, 4)), "線形");
    EXPECT_EQ(Scr.JobukoCell.Col, 5) << "the next column becomes current";
    EXPECT_EQ(grid.Col(), 5);
    EXPECT_FALSE(list.Visible());
    EXPECT_TRUE(grid.hasFocus());

    // A key typed on an attribute cell opens the list on the cell's item:
    // a key is no choice.
    grid.SetTextMatrix(1, 5, "非線形");
    // The list was last set to item 0, 線形, so 非線形 in it now must come from cell (1, 5), made
    // current by the commit above.
    user::Type(grid, "x");
    EXPECT_TRUE(list.Visible());
    EXPECT_EQ(S(list.Text()), "非線形");
}

TEST_F(GridEntryTest, SuperstructureBoxesRefuseNegativeDimensions)
{
    Screen(2, 0);
    // The answer is queued before the entry because the message comes up while the entry is being
    // handled.
    ui_.Expect(MsgAnswer::Ok);
    const std::string held = Text(J().Txt_gm11[24]);
    Enter(J().Txt_gm11[24], "-0.5", *J().Txt_gm11[0]);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    EXPECT_EQ(Text(J().Txt_gm11[24]), held) << "the value held comes back";
    Enter(J().Txt_gm11[0], "-2", *J().Txt_gm11[24]);
    EXPECT_EQ(Text(J().Txt_gm11[0]), "-2") << "the gradient is signed";
    // An accepted value gives the next refusal something known to return to: 0.25 is held as
    // 0.250.
    Enter(J().Txt_gm11[24], "0.25", *J().Txt_gm11[0]);
    ui_.Expect(MsgAnswer::Ok);
    Enter(J().Txt_gm11[24], "abc", *J().Txt_gm11[0]);
    EXPECT_EQ(Text(J().Txt_gm11[24]), "0.250") << "letters are refused; the value before stays";
    // The two messages belong to -0.5 and abc; -2 and 0.25 passed without one.
    EXPECT_EQ(ui_.shown().size(), 2u);
}

TEST_F(GridEntryTest, PileBoxesRefuseWhatIsNoNumber)
{
    Screen(3, 0);
    KuiSunScreen& k3 = *W().KuiSun();
    const std::string diameter = Text(k3.Txt_gm2[3]);
    ui_.Expect(MsgAnswer::Ok);
    Enter(k3.Txt_gm2[3], "", *k3.Txt_gm2[0]);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    EXPECT_EQ(Text(k3.Txt_gm2[3]), diameter) << "an emptied diameter gets back the one before";
    // No answer is queued from here on: the negative batter and the length are accepted.
    Enter(k3.Txt_gm2[2], "-10", *k3.Txt_gm2[0]);
    EXPECT_EQ(Text(k3.Txt_gm2[2]), "-10.0") << "a batter either way, at the file's one decimal";
    Enter(k3.Txt_gm2[0], "40", *k3.Txt_gm2[1]);
    EXPECT_EQ(Text(k3.Txt_gm2[0]), "40.000");
}

}  // namespace grid_entry_test
