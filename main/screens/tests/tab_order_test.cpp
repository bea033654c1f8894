// The Tab key in the soil and load grids: from a cell, an open cell editor
// or a drop-list cell it goes to the next cell that can be typed into, and
// leaves the grid only after its last one (Shift+Tab the other way).
#include "main/model/writer.h"
#include "main/screens/core/gaibu_tables.h"
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "platform/ui/events.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include <filesystem>

namespace tab_order_test {

namespace user = ui::user;

struct Cell {
    int row, col;  // {-1, -1}: the focus has left the grid
};

// One key press: the cell clicked first, the direction, and the cell expected afterwards. A to of
// {-1, -1} expects the focus outside the grid.
struct TabCase {
    Cell from;
    bool forward;
    Cell to;
    const char* why;
    // Read by EditedGridTabTest alone, which repeats a case from an opened editor unless this is
    // false.
    bool fromEditor = true;  // also from the cell's editor (grids with overlay editors)
};
// GoogleTest finds this overload through the namespace of TabCase, so it must stay in the same
// one. A failing case is then named by its reason instead of a dump of its bytes.
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.why; }

/// The sample open and screen `screen` shown on a shown window.
class GridTabTest : public MainWindowTest {
protected:
    // The window has to be shown before a test starts, because Qt gives keyboard focus to visible
    // widgets and these tests judge Tab by where the focus ends up.
    GridTabTest() { user::Show(*window_); }

    void OpenSample(const char* name)
    {
        // The file answer is lined up first, since trigger() runs the open command at once and the
        // command asks for a file name.
        ui_.ExpectFile((bin_ / "samples" / name).string());
        W().Menu_FileOpen->trigger();
    }
    void Switch(int screen)
    {
        W().Toolbar2->Click(screen);
        // A failed ASSERT_EQ returns from Switch, not from the test that called it; the caller
        // goes on with its next line.
        ASSERT_EQ(W().CurScreen, screen);
    }
    static void PressTab(ui::ControlBase& control, bool forward)
    {
        if (forward)
            user::Key(control, Qt::Key_Tab);
        else
            user::Key(control, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    /// Where the focus is after a Tab on `grid`: the grid's current cell,
    /// or {-1, -1} when the focus is on a control outside the grid.
    static Cell FocusAfterTab(ui::FlexGrid& grid)
    {
        // Focus on the grid itself gives its current cell. Otherwise the focus must be on some
        // control that is not inside the grid, so that a cell editor left open is reported and not
        // mistaken for having left.
        ui::ControlBase* focused = ui::events::Focused();
        if (focused == &grid) return {grid.Row(), grid.Col()};
        EXPECT_NE(focused, nullptr);
        // The test for null is repeated because EXPECT_NE does not stop the function. Editors that
        // are siblings of the grid are not its descendants, so tests on such grids check
        // separately that the editor has closed.
        EXPECT_FALSE(focused && grid.isAncestorOf(focused->Widget())) << "an editor of the grid is open";
        return {-1, -1};
    }
    static void ExpectCell(Cell got, Cell want, const char* why)
    {
        // Both checks are non-fatal, so a wrong row does not hide a wrong column, and a loop over
        // cases goes on to the next one.
        EXPECT_EQ(got.row, want.row) << why;
        EXPECT_EQ(got.col, want.col) << why;
    }
};

// ---------------------------------------------------------------------------
// Soil grid: layer 1 takes Kh typed (method 1: E0 greyed), layer 2 Kh = 1500･N
// (method 2: Kh and E0 greyed).

class SoilGridTabTest : public GridTabTest {
protected:
    // Runs before each soil grid test. Choosing methods 1 and 2 in column 6 greys column 9 of
    // layer 1 and columns 8 and 9 of layer 2; the expected stops in the tests depend on these
    // choices.
    SoilGridTabTest()
    {
        OpenSample("sample_pc.qsb");
        Switch(5);
        user::ChooseInCell(Grid(), 1, 6, "1");
        user::ChooseInCell(Grid(), 2, 6, "2");
    }
    ui::NvrGrid& Grid() { return *W().Doso()->GridofDoso; }
};

// The parameter comes in through WithParamInterface because the fixture already has the GoogleTest
// base class; TestWithParam would add it a second time.
class SoilGridTabTable : public SoilGridTabTest, public testing::WithParamInterface<TabCase> {};

TEST_P(SoilGridTabTable, GoesToTheNextCellThatCanBeTypedInto)
{
    const TabCase& c = GetParam();
    ui::NvrGrid& grid = Grid();
    // The table below holds only with this pattern of greyed cells. For example {2, 7} goes to {2,
    // 10} because columns 8 and 9 of layer 2 are locked.
    ASSERT_TRUE(grid.Locked(1, 9) && grid.Locked(2, 8) && grid.Locked(2, 9) && !grid.Locked(1, 8));
    user::ClickCell(grid, c.from.row, c.from.col);
    // A click makes even a greyed cell current, which the case starting at {2, 8} needs. Were the
    // start wrong, the result of Tab would say nothing, hence the ASSERTs.
    ASSERT_EQ(grid.Row(), c.from.row);
    ASSERT_EQ(grid.Col(), c.from.col);
    PressTab(grid, c.forward);
    ExpectCell(FocusAfterTab(grid), c.to, c.why);
    EXPECT_EQ(grid.Editor(), nullptr) << c.why;
}

// The grid has 20 layers and 11 columns. Forward, the search for a stop runs to the end of the row
// and on to column 1 of the next; backward from {2, 1} it passes column 11 and ends at {1, 10}.
INSTANTIATE_TEST_SUITE_P(
    Cells, SoilGridTabTable,
    testing::Values(TabCase{{1, 1}, true, {1, 2}, "the next column"},
                    TabCase{{1, 5}, true, {1, 6}, "the Kh-method drop-list column is a stop"},
                    TabCase{{1, 6}, true, {1, 7}, "and Tab goes on from it"},
                    TabCase{{1, 8}, true, {1, 10}, "E0 is greyed for method 1"},
                    TabCase{{2, 7}, true, {2, 10}, "Kh and E0 are greyed for method 2"},
                    TabCase{{2, 8}, true, {2, 10}, "from a greyed cell to the next open one"},
                    TabCase{{1, 11}, true, {2, 1}, "the last column goes on to the next layer"},
                    TabCase{{19, 11}, true, {20, 1}, "empty layers are cells too"},
                    TabCase{{20, 11}, true, {-1, -1}, "the grid's last cell: the focus leaves it"},
                    TabCase{{2, 10}, false, {2, 7}, "Shift+Tab skips the greyed cells backwards"},
                    TabCase{{2, 1}, false, {1, 10}, "back to the layer before (δ follows φ: no stop)"},
                    TabCase{{1, 1}, false, {-1, -1}, "the first cell: Shift+Tab leaves the grid"}));

TEST_F(SoilGridTabTest, TheColumnHeadsStayInViewWhenTabRunsToTheLastLayer)
{
    ui::NvrGrid& grid = Grid();
    user::ClickCell(grid, 1, 1);
    // The sample's δ follows φ: column 10 is the last stop of a row.
    for (int k = 0; k < 300 && !(grid.Row() == 20 && grid.Col() == 10); ++k) PressTab(grid, true);
    // The loop gives up after 300 presses. 20 layers of 11 columns have at most 220 stops, so that
    // is enough, and a Tab that gets stuck fails here instead of looping for ever.
    ASSERT_EQ(grid.Row(), 20);
    ASSERT_EQ(grid.Col(), 10);
    // The column heads are drawn by a table view of their own inside the grid, found here as the
    // grid's child.
    auto* heads = grid.findChild<QTableView*>();
    ASSERT_NE(heads, nullptr);
    EXPECT_TRUE(heads->isVisible());
    // The point lies just inside the top left corner of the heads' view. Row 0 there means that
    // the view did not scroll along with the layers.
    EXPECT_EQ(heads->indexAt(QPoint(5, 5)).row(), 0) << "the column heads";
    const QRect current = grid.visualRect(grid.model()->index(20, 10));
    // visualRect counts from the top of the viewport, where the heads cover the first
    // heads->height() pixels. A cell with a smaller top would be partly hidden behind them.
    EXPECT_GE(current.top(), heads->height()) << "the last layer below the heads";
    EXPECT_LE(current.bottom(), grid.viewport()->height());
    // The picture is saved only when a screenshot directory is given; no check depends on it.
    if (const char* dir = testsupport::ScreenshotDir())
        W().grab().save(QString("%1/soil_grid_tab_to_end.png").arg(dir));
}

TEST_F(SoilGridTabTest, TabInACellEditorStoresTheCellAndGoesOn)
{
    ui::NvrGrid& grid = Grid();
    user::ClickCell(grid, 1, 2);
    user::Type(grid, "5");  // opens the editor with the key
    ASSERT_NE(qobject_cast<QLineEdit*>(grid.Editor()), nullptr);
    PressTab(grid, true);
    // The typed 5 comes back with three decimals, so Tab has stored the text through the column's
    // number format and not just closed the editor.
    EXPECT_EQ(grid.TextMatrix(1, 2).toStdString(), "5.000");
    ExpectCell(FocusAfterTab(grid), {1, 3}, "the next column, the editor closed");
    EXPECT_EQ(grid.Editor(), nullptr);

    // Method 2 locks Kh here, so typing must leave the grid without an editor. The Tab that
    // follows is then handled from the cell and skips column 9 as well.
    user::ClickCell(grid, 2, 8);  // greyed
    user::Type(grid, "9");
    EXPECT_EQ(grid.Editor(), nullptr) << "a greyed cell opens no editor";
    PressTab(grid, true);
    ExpectCell(FocusAfterTab(grid), {2, 10}, "Tab from a greyed cell stays in the grid");
}

TEST_F(SoilGridTabTest, TabInTheDropListCellGoesOnAfterStoringTheChoice)
{
    ui::NvrGrid& grid = Grid();
    user::DoubleClickCell(grid, 3, 6);
    auto* list = qobject_cast<QComboBox*>(grid.Editor());
    ASSERT_NE(list, nullptr);
    // This sets the list's entry without a key or click that would close the list, so the Tab that
    // follows is what has to store it in the cell.
    list->setCurrentIndex(list->findText("5"));
    PressTab(grid, true);
    EXPECT_EQ(grid.TextMatrix(3, 6).toStdString(), "5");
    ExpectCell(FocusAfterTab(grid), {3, 7}, "the cell after the drop list");
    // Two presses from column 7: the first passes the greyed column 8 and stops at 9, the second
    // reaches 10.
    PressTab(grid, true);
    PressTab(grid, true);
    ExpectCell(FocusAfterTab(grid), {3, 10}, "Kh is greyed for method 5: N, E0, then φ");
    EXPECT_TRUE(grid.Locked(3, 8));
}

// ---------------------------------------------------------------------------
// Load grid: x and V in every case; crane, state, H and M in a crane case,
// state, H and M only on a crane row.

class LoadGridTabTest : public GridTabTest {
protected:
    // Unlike the soil grid, this grid is edited through separate controls of the screen, Txt_gm600
    // and Cmb_gm600, so the tests look at their visibility instead of an Editor() of the grid.
    ui::FlexGrid& Grid() { return *W().Gai()->GridofGPow; }
    GaiScreen& Gai() { return *W().Gai(); }
    /// The sample with only the parallel crane case examined; its load 1 is
    /// a crane load, load 2 not.
    void CraneCase()
    {
        OpenSample("sample_pc.qsb");
        // The project is changed after the sample is opened, which would replace these values, and
        // before screen 6 is shown, which takes its load case from the flags.
        Prj.CaseFlag[1] = 0;
        Prj.CaseFlag[3] = 1;
        // A reference into Prj, so the lines below change the project itself. The loads count from
        // 1; entry 9 is the case that CurGaibuCase must show at the end.
        ConcLoad& loads = Prj.Gaibu.Loads[9];
        Prj.Gaibu.LoadCount[9] = 2;
        loads.X[1] = 2;
        loads.V[1] = 100;
        loads.CraneFlag[1] = 1;
        loads.X[2] = 6;
        loads.V[2] = 50;
        loads.CraneFlag[2] = 0;
        Switch(6);
        ASSERT_EQ(Gai().CurGaibuCase, 9);
    }
};

TEST_F(LoadGridTabTest, TabFromTheXEditorGoesToVAndLeavesTheSurchargeAlone)
{
    OpenSample("sample_rc.qsb");
    Switch(6);
    ui::FlexGrid& grid = Grid();
    // Kept from before the Tab: this box is the next control after the grid, so a key that slipped
    // through to it would show as a changed text.
    const std::string surcharge = Gai().Txt_gm5[2]->Text().toStdString();
    user::ClickCell(grid, 1, 1);
    user::Type(grid, "3");  // opens the editor with the key
    ASSERT_TRUE(Gai().Txt_gm600->Visible());
    // The Tab goes to the overlay editor, since that is the control with the focus while a cell is
    // being edited.
    PressTab(*Gai().Txt_gm600, true);
    EXPECT_EQ(grid.TextMatrix(1, 1).toStdString(), "3.000") << "Tab stores the cell as Enter does";
    ExpectCell(FocusAfterTab(grid), {1, 2}, "V of the same load");
    EXPECT_FALSE(Gai().Txt_gm600->Visible());
    EXPECT_EQ(Gai().Txt_gm5[2]->Text().toStdString(), surcharge);
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().text;
}

TEST_F(LoadGridTabTest, TabOnTheGridWalksXAndVThenLeavesForTheSurcharge)
{
    OpenSample("sample_rc.qsb");
    Switch(6);
    ASSERT_FALSE(IsCraneCase(Gai().CurGaibuCase));
    ui::FlexGrid& grid = Grid();
    // Row 0 holds the heads, so the last load is Rows() - 1.
    const int last = grid.Rows() - 1;
    // The order matters at the end: the focus check after the loop looks at what the last case
    // left behind, so the case that leaves the grid forward must stay last.
    const std::vector<TabCase> cases = {
        {{1, 1}, true, {1, 2}, "x to V"},
        {{1, 2}, true, {2, 1}, "the crane columns are not used outside a crane case"},
        {{2, 1}, false, {1, 2}, "Shift+Tab back"},
        {{last, 1}, true, {last, 2}, "the last row"},
        {{1, 1}, false, {-1, -1}, "the first cell: Shift+Tab leaves the grid"},
        {{last, 2}, true, {-1, -1}, "the grid's last cell: the focus leaves it"},
    };
    for (const TabCase& c : cases) {
        user::ClickCell(grid, c.from.row, c.from.col);
        PressTab(grid, c.forward);
        ExpectCell(FocusAfterTab(grid), c.to, c.why);
    }
    EXPECT_EQ(ui::events::Focused(), Gai().Txt_gm5[2]) << "after the grid comes the surcharge below it";
}

TEST_F(LoadGridTabTest, InACraneCaseTabTakesTheCraneCellsOfACraneRow)
{
    CraneCase();
    ui::FlexGrid& grid = Grid();
    // Load 1 has its crane flag set and stops in columns 1 to 6; load 2 has not and stops in 1 to
    // 3. Row 3 lies beyond the two loads but is a stop all the same.
    const std::vector<TabCase> cases = {
        {{1, 2}, true, {1, 3}, "V to the crane list"},
        {{1, 3}, true, {1, 4}, "a crane load: its state"},
        {{1, 6}, true, {2, 1}, "M, then the next load"},
        {{2, 2}, true, {2, 3}, "the crane list of a load that is not one"},
        {{2, 3}, true, {3, 1}, "its state, H and M do not apply"},
        {{3, 1}, false, {2, 3}, "Shift+Tab back over them"},
    };
    for (const TabCase& c : cases) {
        user::ClickCell(grid, c.from.row, c.from.col);
        PressTab(grid, c.forward);
        ExpectCell(FocusAfterTab(grid), c.to, c.why);
    }

    // From the crane list editor: the choice is stored, its rule applied.
    user::DoubleClickCell(grid, 2, 3);
    ASSERT_TRUE(Gai().Cmb_gm600->Visible());
    user::Choose(*Gai().Cmb_gm600, "クレーン");
    // The same cell led to {3, 1} in the table above. Now it must lead to {2, 4}, which works only
    // if the choice is stored and its columns opened before the next stop is looked for.
    PressTab(*Gai().Cmb_gm600, true);
    EXPECT_EQ(grid.TextMatrix(2, 3).toStdString(), "クレーン");
    ExpectCell(FocusAfterTab(grid), {2, 4}, "a crane load now: its state follows");
    EXPECT_FALSE(Gai().Cmb_gm600->Visible());
}

TEST_F(LoadGridTabTest, ARefusedTextKeepsTheEditorAndTheCell)
{
    OpenSample("sample_rc.qsb");
    Switch(6);
    ui::FlexGrid& grid = Grid();
    const QString before = grid.TextMatrix(1, 2);
    user::ClickCell(grid, 1, 2);
    user::Type(grid, "2");
    // These are letters, not zeros: together with the 2 that opened the editor the text is 2OO,
    // which is no number.
    user::Type(*Gai().Txt_gm600, "OO");
    // The answer to the message has to be ready before the Tab, because the message comes up while
    // the key is being handled.
    ui_.Expect(MsgAnswer::Ok);
    PressTab(*Gai().Txt_gm600, true);
    // An ASSERT, because the next line reads shown()[0].
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(FirstLine(ui_.shown()[0].text), "適切な値を入力して下さい");
    // A refusal must change nothing: the cell keeps its old text, and the editor stays open with
    // the focus so that typing can go on.
    EXPECT_EQ(grid.TextMatrix(1, 2), before);
    EXPECT_TRUE(Gai().Txt_gm600->Visible()) << "the editor keeps the text to be mended";
    EXPECT_EQ(ui::events::Focused(), Gai().Txt_gm600);
}

}  // namespace tab_order_test

// ---------------------------------------------------------------------------
// The grids of screens 1 and 2: Tab on the grid and in its cell editors and
// drop lists goes cell by cell and leaves the grid after its last cell;
// nothing typed, no value changes.

namespace tab_order_test {

// Differs from -1, which stands for a focus outside the grid. The row count is known only once the
// sample is open, so the tables use this mark and At() turns it into Rows() - 1.
constexpr int kLastRow = -2;  // the grid's last row

struct EditedGridTab {
    const char* name;
    const char* sample;
    int screen, page;
    // A function instead of a pointer to the grid: the table is built before a window exists, and
    // the test calls it with its own window after opening the sample.
    ui::FlexGrid* (*grid)(MainWindow&);
    std::vector<TabCase> cases;  // rows kLastRow: the last one
};
void PrintTo(const EditedGridTab& c, std::ostream* os) { *os << c.name; }

class EditedGridTabTest : public GridTabTest, public testing::WithParamInterface<EditedGridTab> {
protected:
    // Used on both ends of a case. Other rows pass unchanged, and so does {-1, -1}, which can
    // therefore still be compared with the result of FocusAfterTab.
    static Cell At(const ui::FlexGrid& grid, Cell cell)
    {
        return {cell.row == kLastRow ? grid.Rows() - 1 : cell.row, cell.col};
    }
    /// The overlay editor or drop list open over the grid, nullptr when none.
    static ui::ControlBase* OpenEditor(ui::FlexGrid& grid)
    {
        // The editors lie over the grid as controls of its parent, so the search starts there. The
        // overlayEditor property tells them from the ordinary boxes of the page; a control without
        // it gives false.
        for (ui::ControlBase* c : grid.parentWidget()->findChildren<ui::TextBox*>())
            if (c->Visible() && c->Widget()->property("overlayEditor").toBool()) return c;
        for (ui::ControlBase* c : grid.parentWidget()->findChildren<ui::DropList*>())
            if (c->Visible() && c->Widget()->property("overlayEditor").toBool()) return c;
        return nullptr;
    }
};

TEST_P(EditedGridTabTest, GoesCellByCellFromTheGridItsEditorsAndItsLists)
{
    const EditedGridTab& g = GetParam();
    OpenSample(g.sample);
    Switch(g.screen);
    user::ChooseTab(*W().ScreenTab(g.screen), g.page);
    ui::FlexGrid& grid = *g.grid(W());
    // The project as the lines of its file, taken before the first key, so that one comparison at
    // the end covers each value that would be saved.
    const std::vector<std::string> before = Build_ProjectFileLines(Prj, App.DataVersion);
    // Two rounds over the same cases: first Tab on the grid with the cell current, then Tab in the
    // editor or list opened on that cell. Both must lead to the same place.
    for (bool fromEditor : {false, true}) {
        for (const TabCase& c : g.cases) {
            if (fromEditor && !c.fromEditor) continue;
            const std::string why = std::string(g.name) + (fromEditor ? " (editor): " : ": ") + c.why;
            const Cell from = At(grid, c.from);
            user::ClickCell(grid, from.row, from.col);
            ASSERT_EQ(grid.Row(), from.row) << why;
            ui::ControlBase* on = &grid;
            if (fromEditor) {
                user::DoubleClickCell(grid, from.row, from.col);
                on = OpenEditor(grid);
                ASSERT_NE(on, nullptr) << why << ": no editor opened";
            }
            PressTab(*on, c.forward);
            ExpectCell(FocusAfterTab(grid), At(grid, c.to), why.c_str());
            // FocusAfterTab does not notice an overlay editor that stays visible without the
            // focus, so this is checked on its own.
            EXPECT_EQ(OpenEditor(grid), nullptr) << why << ": the editor closed";
        }
    }
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().text;
    // Leaves the screen, to 3 from screen 1 and to 1 from the others, so that whatever is stored
    // on leaving is part of the comparison as well.
    Switch(g.screen == 1 ? 3 : 1);
    // Compared inside EXPECT_TRUE, so a failure prints the short reason and not both files line by
    // line.
    EXPECT_TRUE(Build_ProjectFileLines(Prj, App.DataVersion) == before) << "no value changed";
    EXPECT_EQ(App.ModifiedSinceSave, 0);
}

// A test of its own because this grid opens its editors inside the cell, reached through Editor(),
// where the table-driven test looks for overlay controls.
TEST_F(GridTabTest, TheCorrosionGridGoesCellByCellFromItsEditorsAndLists)
{
    OpenSample("sample_pc.qsb");
    Switch(1);
    user::ChooseTab(*W().ScreenTab(1), 3);
    ui::NvrGrid& grid = *W().Kihon()->GridofFsk;
    const std::vector<std::string> before = Build_ProjectFileLines(Prj, App.DataVersion);
    const int last = grid.Rows() - 1;
    // The first case expects column 2 as the next stop after column 1, which needs that cell to be
    // open.
    ASSERT_FALSE(grid.Locked(1, 2));
    const std::vector<TabCase> cases = {
        {{1, 1}, true, {1, 2}, "the limit's way to the limit"},
        {{1, 4}, true, {2, 1}, "the protection, then the next row"},
        {{2, 1}, false, {1, 4}, "Shift+Tab back"},
        {{last, 4}, true, {-1, -1}, "the last cell: the focus leaves the grid"},
        {{1, 1}, false, {-1, -1}, "the first cell: Shift+Tab leaves the grid"},
    };
    for (const TabCase& c : cases) {
        user::ClickCell(grid, c.from.row, c.from.col);
        PressTab(grid, c.forward);
        ExpectCell(FocusAfterTab(grid), c.to, c.why);
    }
    // From a number cell's editor and from a drop-list cell, the cell as it was.
    user::ClickCell(grid, 1, 3);
    // F2 opens the editor on the text already there. A typed character, as in the soil grid test,
    // would change the value and break the comparison at the end.
    user::Key(grid, Qt::Key_F2);
    ASSERT_NE(qobject_cast<QLineEdit*>(grid.Editor()), nullptr);
    PressTab(grid, true);
    ExpectCell(FocusAfterTab(grid), {1, 4}, "from the rate's editor to the protection");
    user::DoubleClickCell(grid, 1, 4);
    ASSERT_NE(qobject_cast<QComboBox*>(grid.Editor()), nullptr);
    PressTab(grid, false);
    ExpectCell(FocusAfterTab(grid), {1, 3}, "Shift+Tab from the protection's list");
    EXPECT_EQ(grid.Editor(), nullptr);
    EXPECT_TRUE(ui_.shown().empty());
    Switch(3);
    EXPECT_TRUE(Build_ProjectFileLines(Prj, App.DataVersion) == before) << "no value changed";
}

// These plain functions fit the grid field of EditedGridTab. The two spacing grids share page 2 of
// screen 1 and differ only in the index.
ui::FlexGrid* PileAlong(MainWindow& w) { return w.Kihon()->GridofPile[0]; }
ui::FlexGrid* PileAcross(MainWindow& w) { return w.Kihon()->GridofPile[1]; }
ui::FlexGrid* SelfWeights(MainWindow& w) { return w.Jobuko()->GridofJijyu; }
ui::FlexGrid* Members(MainWindow& w) { return w.Jobuko()->GridofBlock[0]; }
ui::FlexGrid* CapBeams(MainWindow& w) { return w.Jobuko()->GridofGLength; }
ui::FlexGrid* GirderLengths(MainWindow& w) { return w.Jobuko()->GridofHoroLen; }

// The tables name the stops that differ between the grids: spacings and cap beams have one column,
// so Tab goes straight down, while the girder lengths start at column 4, so Shift+Tab from {1, 4}
// already leaves.
INSTANTIATE_TEST_SUITE_P(
    Grids, EditedGridTabTest,
    testing::Values(EditedGridTab{"spacings along",
                                  "sample_pc.qsb",
                                  1,
                                  2,
                                  PileAlong,
                                  {{{1, 1}, true, {2, 1}, "the next row's spacing"},
                                   {{2, 1}, false, {1, 1}, "Shift+Tab: the row before"},
                                   {{kLastRow, 1}, true, {-1, -1}, "the last row: the focus leaves the grid"},
                                   {{1, 1}, false, {-1, -1}, "the first row: Shift+Tab leaves the grid"}}},
                    EditedGridTab{"spacings across",
                                  "sample_pc.qsb",
                                  1,
                                  2,
                                  PileAcross,
                                  {{{1, 1}, true, {2, 1}, "the next row's spacing"},
                                   {{kLastRow, 1}, true, {-1, -1}, "the last row: the focus leaves the grid"}}},
                    EditedGridTab{"self weights",
                                  "sample_rc.qsb",
                                  2,
                                  0,
                                  SelfWeights,
                                  {{{1, 1}, true, {1, 2}, "the range's weight"},
                                   {{1, 2}, true, {2, 1}, "the next range"},
                                   {{2, 1}, false, {1, 2}, "Shift+Tab back"},
                                   {{1, 1}, false, {-1, -1}, "the first cell: Shift+Tab leaves the grid"},
                                   // Its last rows are empty: an editor there refuses a range below an empty one.
                                   {{kLastRow, 2}, true, {-1, -1}, "the last cell: the focus leaves the grid", false}}},
                    EditedGridTab{"member model",
                                  "sample_rc.qsb",
                                  2,
                                  0,
                                  Members,
                                  {{{1, 1}, true, {1, 2}, "the j-end rigid length"},
                                   {{1, 2}, true, {1, 3}, "on to the attribute list"},
                                   {{1, 3}, true, {1, 4}, "from an attribute list to the next"},
                                   {{1, 6}, false, {1, 5}, "Shift+Tab into a list"},
                                   {{kLastRow, 7}, true, {-1, -1}, "the last cell: the focus leaves the grid"},
                                   {{1, 1}, false, {-1, -1}, "the first cell: Shift+Tab leaves the grid"}}},
                    EditedGridTab{"cap-beam heights",
                                  "sample_pc.qsb",
                                  2,
                                  1,
                                  CapBeams,
                                  {{{1, 1}, true, {2, 1}, "the next cap beam"},
                                   {{2, 1}, false, {1, 1}, "Shift+Tab back"},
                                   {{kLastRow, 1}, true, {-1, -1}, "the last cap beam: the focus leaves the grid"}}},
                    EditedGridTab{"girder lengths",
                                  "sample_pc.qsb",
                                  2,
                                  3,
                                  GirderLengths,
                                  {{{1, 4}, true, {1, 5}, "L1 to L2"},
                                   {{1, 4}, false, {-1, -1}, "SL, GL and KS are derived: Shift+Tab leaves"},
                                   {{kLastRow, 8}, true, {-1, -1}, "P3 of the last span: the focus leaves the grid"}}}),
    [](const auto& row) {
        // GoogleTest allows letters, digits and underscores in a test name, so cap-beam heights
        // becomes cap_beam_heights. The names must also stay different from one another after this
        // change.
        std::string name = row.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

}  // namespace tab_order_test
