/*
 * Drives the form's grids with simulated mouse, wheel and key input, then compares logged events,
 * cell texts, colours and geometry with what is expected. Parameterised suites run one body over
 * tables of cases, each with a sentence that says why it holds. Most tests build a fresh form, so
 * no state passes from one to the next. The table tests share one set-up function, which the
 * fixture, the cut-off row tests and the screenshot test call after switching to tab 1. Sizes
 * passed to the grids' own setters are in twips, 15 to a pixel, while Qt's own functions count
 * pixels.
 */
#include "test_form.h"

#include "platform/ui/toolbar.h"
#include "screenshots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include <functional>

namespace grids_test {

namespace user = ui::user;
using Events = std::vector<std::string>;

// One scenario: setup may be null, but act is called without a check and so must be set. The
// events are those logged during act alone, in order.
struct GridCase {
    const char* why;
    std::function<void(TestForm&)> setup;
    std::function<void(TestForm&)> act;
    Events events;
    std::string cell;  // current cell afterwards, "row,col"
};
// GoogleTest finds this overload by the argument's type and prints the sentence for a failing
// parameter; without it the struct would appear as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.why; }
class GridEvents : public testing::TestWithParam<GridCase> {};

// The order matters: focus first, then setup, then the log is emptied, so that act is the sole
// source of the events compared.
TEST_P(GridEvents, FollowTheMouseAndKeys)
{
    const GridCase& c = GetParam();
    TestForm form;
    user::Focus(*form.grid);
    if (c.setup) c.setup(form);
    // Throws away what focusing and setup logged. A focus event left in the log would break the
    // cases that expect an empty list.
    form.Take();
    c.act(form);
    EXPECT_EQ(form.Take(), c.events) << c.why;
    EXPECT_EQ(form.Cell(), c.cell) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    FlexGrid, GridEvents,
    testing::Values(GridCase{"the cell moves at mouse-down, Click comes at mouse-up",
                             nullptr,
                             [](TestForm& f) { user::ClickCell(*f.grid, 2, 3); },
                             {"grid.MouseDown 2,3", "grid.MouseUp", "grid.Click 2,3"},
                             "2,3"},
                    GridCase{"a click on a fixed cell keeps the current cell, Click still comes",
                             [](TestForm& f) {
                                 f.grid->SetRow(2);
                                 f.grid->SetCol(2);
                             },
                             [](TestForm& f) {
                                 // Both targets are fixed cells, one in row 0 and one in column 0.
                                 // The events still report 2,2, because the handlers log the
                                 // current cell and not the one under the pointer.
                                 user::ClickCell(*f.grid, 0, 3);
                                 user::ClickCell(*f.grid, 4, 0);
                             },
                             {"grid.MouseDown 2,2",
                              "grid.MouseUp",
                              "grid.Click 2,2",
                              "grid.MouseDown 2,2",
                              "grid.MouseUp",
                              "grid.Click 2,2"},
                             "2,2"},
                    GridCase{
                        "a double-click: Click, then DblClick, then the last MouseUp",
                        nullptr,
                        [](TestForm& f) { user::DoubleClickCell(*f.grid, 3, 1); },
                        {"grid.MouseDown 3,1", "grid.MouseUp", "grid.Click 3,1", "grid.DblClick 3,1", "grid.MouseUp"},
                        "3,1"},
                    GridCase{"Row and Col from code raise nothing, fixed cells included",
                             nullptr,
                             [](TestForm& f) {
                                 f.grid->SetRow(0);
                                 f.grid->SetCol(3);
                                 // Row 9 lies outside the grid and the call has no effect: the
                                 // expected cell stays 0,3, while the earlier call for row 0 did
                                 // move onto the fixed row.
                                 f.grid->SetRow(9);
                             },
                             {},
                             "0,3"},
                    GridCase{"arrow keys move the cell inside the non-fixed cells, without KeyPress",
                             nullptr,
                             [](TestForm& f) {
                                 // The current cell starts at 1,1, so Up and Left have nowhere to
                                 // go, and Down and Right then lead to 2,2. Had Up entered row 0,
                                 // Down would only have come back to row 1.
                                 user::Key(*f.grid, Qt::Key_Up);
                                 user::Key(*f.grid, Qt::Key_Left);
                                 user::Key(*f.grid, Qt::Key_Down);
                                 user::Key(*f.grid, Qt::Key_Right);
                             },
                             {},
                             "2,2"},
                    GridCase{"a character key raises KeyPress only: the grid itself does nothing with it",
                             nullptr,
                             [](TestForm& f) {
                                 // The codes in the log are character codes: 53 is the digit 5 and
                                 // 13 is the carriage return. The cell stays at 1,1, so Return
                                 // does not move it either.
                                 user::Type(*f.grid, "5");
                                 user::Key(*f.grid, Qt::Key_Return);
                             },
                             {"grid.KeyPress 53", "grid.KeyPress 13"},
                             "1,1"},
                    GridCase{"the editor opened in DblClick gets the focus after the handler",
                             [](TestForm& f) {
                                 // Replaces the form's own DblClick handler, so it has to log the
                                 // event itself to keep the sequence comparable.
                                 f.grid->DblClick = [&f] {
                                     f.Log("grid.DblClick " + f.Cell());
                                     f.editor->Move(f.grid->Left() + f.grid->CellLeft(),
                                                    f.grid->Top() + f.grid->CellTop(),
                                                    f.grid->CellWidth(),
                                                    f.grid->CellHeight());
                                     f.editor->SetVisible(true);
                                     f.editor->SetEnabled(true);
                                     f.editor->SetFocus();
                                     // Marks the end of the handler. grid.LostFocus is expected
                                     // after this entry, which shows that SetFocus takes effect
                                     // once the handler has returned and not inside it. The last
                                     // MouseUp still goes to the grid, although the editor has the
                                     // focus by then.
                                     f.Log("grid.DblClick end");
                                 };
                             },
                             [](TestForm& f) { user::DoubleClickCell(*f.grid, 2, 1); },
                             {"grid.MouseDown 2,1",
                              "grid.MouseUp",
                              "grid.Click 2,1",
                              "grid.DblClick 2,1",
                              "grid.DblClick end",
                              "grid.LostFocus",
                              "editor.GotFocus",
                              "grid.MouseUp"},
                             "2,1"},
                    GridCase{"a grid's KeyPress opening the editor: the key goes nowhere else",
                             [](TestForm& f) {
                                 // The handler receives the character code by reference, 55 for
                                 // the digit 7, and puts that character into the editor itself.
                                 f.grid->KeyPress = [&f](int& key) {
                                     f.Log("grid.KeyPress " + std::to_string(key));
                                     f.editor->SetVisible(true);
                                     f.editor->SetEnabled(true);
                                     f.editor->SetFocus();
                                     // Changes the text while the grid still has the focus, so
                                     // editor.Change comes before grid.LostFocus in the expected
                                     // log.
                                     f.editor->SetText(QString(QChar(key)));
                                 };
                                 // Counts the ways the digit reaches the editor. Exactly one
                                 // Change is expected; if the key were also passed on to the newly
                                 // focused editor, a second one would follow.
                                 f.editor->Change = [&f] { f.Log("editor.Change " + f.editor->Text().toStdString()); };
                             },
                             [](TestForm& f) { user::Type(*f.grid, "7"); },
                             {"grid.KeyPress 55", "editor.Change 7", "grid.LostFocus", "editor.GotFocus"},
                             "1,1"}));

// Resizing works like cutting and appending at the end: surviving cells keep their text and new
// ones start empty.
TEST(FlexGrid, CellsKeepTheirTextWhenRowsAndColsChange)
{
    TestForm form;
    ui::FlexGrid& grid = *form.grid;
    grid.SetTextMatrix(4, 3, "x");
    grid.SetRows(21);
    EXPECT_EQ(grid.TextMatrix(4, 3).toStdString(), "x");
    EXPECT_EQ(grid.TextMatrix(20, 3).toStdString(), "");
    // Going down to 3 rows drops rows 3 and 4, and going back to 5 adds them anew. The text at 4,3
    // must therefore be gone, while row 0 was never cut and keeps its heading.
    grid.SetRows(3);
    grid.SetRows(5);
    EXPECT_EQ(grid.TextMatrix(4, 3).toStdString(), "") << "rows cut off are gone";
    EXPECT_EQ(grid.TextMatrix(0, 2).toStdString(), "列2");
    EXPECT_EQ(grid.TextMatrix(9, 9).toStdString(), "") << "outside the grid reads empty";
    grid.SetTextMatrix(9, 9, "y");  // ignored
    // The write to 9,9 must not enlarge the grid to make room for the cell.
    EXPECT_EQ(grid.Rows(), 5);
}

TEST(FlexGrid, AnEditorPlacedAtCellLeftAndTopCoversTheCell)
{
    TestForm form;
    ui::FlexGrid& grid = *form.grid;
    // Unequal sizes before the tested cell make CellLeft and CellTop add up real widths and
    // heights: columns 0 and 1 lie to its left, rows 0 to 2 above it.
    grid.SetColWidth(0, 300);
    grid.SetColWidth(2, 1200);
    grid.SetRowHeight(0, 600);
    grid.SetRow(3);
    grid.SetCol(2);
    EXPECT_EQ(grid.CellWidth(), 1200);
    EXPECT_EQ(grid.CellHeight(), 240);
    // CellLeft and CellTop count from the grid's own corner, so the grid's position is added to
    // get coordinates in the parent that it shares with the editor.
    form.editor->Move(grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop(), grid.CellWidth(), grid.CellHeight());
    const QRect cell = grid.visualItemRect(grid.item(3, 2));
    // visualItemRect answers in viewport coordinates, while the editor's geometry is relative to
    // its parent. Both must be in the same system before they can be compared.
    const QRect cellInPage(grid.viewport()->mapTo(grid.parentWidget(), cell.topLeft()), cell.size());
    EXPECT_EQ(form.editor->geometry().topLeft(), cellInPage.topLeft());
    EXPECT_TRUE(form.editor->geometry().contains(cellInPage)) << "the cell's text is hidden";
    // The column is 1200 twips or 80 pixels wide including its grid line, which Qt leaves out of
    // the cell's rectangle. The editor may therefore be one pixel wider than the cell.
    EXPECT_LE(form.editor->width() - cellInPage.width(), 1) << "at most the grid line more";
}

// The fixed rows are shown by a second table view laid over the top of the grid's viewport. The
// test scrolls down and back up with the keys and checks that this view stays in place and matches
// the grid.
TEST(FlexGrid, TheFixedRowsStayInViewWhileTheCellsScroll)
{
    // Qt needs its application object before the first widget is constructed, and no TestForm is
    // made here, so this call has to come first.
    GuiApp();
    ui::FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(31);
    for (int c = 0; c < 3; ++c) grid.SetTextMatrix(0, c, QString("head %1").arg(c));
    for (int r = 1; r < 31; ++r) grid.SetTextMatrix(r, 1, QString::number(r));
    grid.SetRowHeight(0, 480);  // a heading of two lines
    grid.setFixedSize(220, 160);
    user::Show(grid);
    user::ClickCell(grid, 1, 1);
    // From row 1 it takes 29 presses to reach row 30. The limit of 40 ends the loop if a key stops
    // moving the cell, and the assertion below then reports it.
    for (int k = 0; k < 40 && grid.Row() < 30; ++k) user::Key(grid, Qt::Key_Down);
    ASSERT_EQ(grid.Row(), 30);
    ASSERT_GT(grid.verticalScrollBar()->value(), 0) << "the cells scrolled";
    auto* heads = grid.findChild<QTableView*>();
    ASSERT_NE(heads, nullptr);
    EXPECT_TRUE(heads->isVisible()) << "the heads stay in view";
    // The view must start at the viewport's top edge and be exactly as tall as row 0, 480 twips or
    // 32 pixels. If it were shorter the scrolled row 0 or cells would show through, if taller it
    // would cover the first plain row.
    EXPECT_EQ(heads->geometry().top(), grid.viewport()->geometry().top());
    EXPECT_EQ(heads->height(), grid.rowHeight(0));
    EXPECT_EQ(heads->indexAt(QPoint(5, 5)).row(), 0) << "they show row 0";
    // The headings must follow the cells sideways, or they would stand over the wrong columns.
    EXPECT_EQ(heads->horizontalScrollBar()->value(), grid.horizontalScrollBar()->value());

    // Back to the first row: it comes below the heads, not under them, and a click reaches it.
    for (int k = 0; k < 40 && grid.Row() > 1; ++k) user::Key(grid, Qt::Key_Up);
    // Row 1 must start where the headings end. If the grid scrolled only until row 1 touched the
    // viewport's top, the row would lie hidden under them and the click below would land on the
    // heading view.
    EXPECT_EQ(grid.visualRect(grid.model()->index(1, 1)).top(), heads->height());
    user::ClickCell(grid, 2, 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
}

// A grid a little taller than its box (the soil layers): the handle fills
// most of the bar. It is drawn as a button face where the value puts it, at
// the top while the first rows show and at the bottom at the end, and the
// free part of the groove is not drawn like it.
TEST(FlexGrid, TheScrollBarDrawsItsHandleWhereTheCellsStand)
{
    GuiApp();
    ui::FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(21);
    grid.setFixedSize(220, 300);
    user::Show(grid);
    QScrollBar& bar = *grid.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the grid scrolls";
    // A handle takes the share pageStep / (pageStep + maximum) of the groove when the minimum is
    // 0, so this condition means more than two thirds of it.
    ASSERT_GT(bar.pageStep(), 2 * bar.maximum()) << "its handle fills most of the bar";

    // Samples a 5 by 5 pixel square around the centre of the part and fails at the first pixel of
    // another colour. Edges and bevels are left out, since they are drawn in other shades even on
    // a plain button face.
    auto uniform = [](const QImage& image, const QRect& part, QRgb colour) {
        const QPoint centre = part.center();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.pixel(centre + QPoint(dx, dy)) != colour) return false;
        return true;
    };
    for (const bool atEnd : {false, true}) {
        SCOPED_TRACE(atEnd ? "scrolled to the end" : "the first rows shown");
        bar.setValue(atEnd ? bar.maximum() : 0);
        // The style option is filled by hand because QScrollBar keeps its own initStyleOption
        // protected. Range, position and page step must be the bar's real ones, for the style
        // computes the handle's rectangle from them.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        const QRect handle =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        // The free part lies below the handle at the start (AddPage) and above it at the end
        // (SubPage). The other part has no length at that moment and would offer nothing to
        // sample.
        const QRect groove = bar.style()->subControlRect(
            QStyle::CC_ScrollBar, &option, atEnd ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage, &bar);
        EXPECT_EQ(handle.top() > groove.top(), atEnd) << "the handle on the side of the rows shown";
        // The colour probe reaches two pixels to each side of the centre, so the free part must be
        // taller than that square or the probe would read pixels of its neighbours.
        ASSERT_GT(groove.height(), 6) << "a free part of the groove to look at";
        const QImage drawn = bar.grab().toImage();
        const QRgb face = bar.palette().color(QPalette::Button).rgb();
        EXPECT_TRUE(uniform(drawn, handle, face)) << "the handle is a button face";
        // Without this check the test would also pass if the whole bar were painted in one button
        // colour, with no handle to be seen.
        EXPECT_FALSE(uniform(drawn, groove, face)) << "the free groove is not";
    }
}

// An editor over a cell shows what will be written into that cell: whatever
// scrolls the grid, the edited cell stays whole in view below the fixed rows
// and the editor over it.
struct HeldEditorCase {
    const char* why;
    int row, col;                               // the edited cell
    std::function<void(ui::FlexGrid&)> scroll;  // what the user does meanwhile
};
void PrintTo(const HeldEditorCase& c, std::ostream* os) { *os << c.why; }
class HeldEditor : public testing::TestWithParam<HeldEditorCase> {};

// Opens an editor over a cell, hands it to the grid with HoldEditorOverCell, scrolls in the way
// the case says, and then checks cell, editor and EditedCell together. At the end the editor is
// hidden to see that the hold is released.
TEST_P(HeldEditor, StaysOverItsCellInView)
{
    const HeldEditorCase& c = GetParam();
    GuiApp();
    QWidget page;
    // The page is the parent of the grid and the editor and deletes both when it goes out of
    // scope. Their common parent also lets one set of coordinates serve for both.
    auto* grid = new ui::FlexGrid(&page);
    grid->SetCols(8);
    grid->SetRows(31);
    for (int r = 1; r < 31; ++r) grid->SetTextMatrix(r, 1, QString::number(r));
    grid->SetRowHeight(0, 480);
    // 3300 by 2400 twips are 220 by 160 pixels, too small for 31 rows and 8 columns, so there is
    // something to scroll both ways.
    grid->Move(150, 150, 3300, 2400);
    auto* editor = new ui::TextBox(&page);
    page.resize(400, 300);
    user::Show(page);
    grid->SetRow(c.row);
    grid->SetCol(c.col);
    // Scrolls before the editor is placed, because CellLeft and CellTop give the cell's position
    // as shown at that moment. Read earlier, they would place the editor where the last row or
    // column stood before the scrolling.
    grid->scrollTo(grid->model()->index(c.row, c.col));
    editor->Move(grid->Left() + grid->CellLeft(), grid->Top() + grid->CellTop(), grid->CellWidth(), grid->CellHeight());
    editor->SetVisible(true);
    grid->HoldEditorOverCell(editor);
    user::Focus(*editor);

    c.scroll(*grid);
    const QRect cell = grid->visualRect(grid->model()->index(c.row, c.col));
    // Row 0 is 480 twips or 32 pixels high and covers the top of the viewport, so a cell with a
    // smaller top would be partly under the headings even though its rectangle is inside the
    // viewport.
    EXPECT_GE(cell.top(), grid->rowHeight(0)) << "below the heads";
    EXPECT_LE(cell.bottom(), grid->viewport()->height()) << "above the grid's foot";
    EXPECT_GE(cell.left(), 0);
    EXPECT_LE(cell.right(), grid->viewport()->width());
    // The cell's corner is in viewport coordinates and the editor's in those of the page, hence
    // the mapping.
    EXPECT_EQ(editor->geometry().topLeft(), grid->viewport()->mapTo(&page, cell.topLeft())) << "over its cell";
    EXPECT_EQ(grid->EditedCell(), std::make_pair(c.row, c.col));

    editor->SetVisible(false);  // closed: the grid scrolls freely again
    // Moves to the end of the bar away from the edited cell: row 1 is left by going to the
    // maximum, the other rows by going to 0. While the hold lasts, the grid would not let the cell
    // leave the view like this.
    grid->verticalScrollBar()->setValue(c.row == 1 ? grid->verticalScrollBar()->maximum() : 0);
    // The pair -1,-1 means that no cell is being edited; hiding the editor is enough to get there,
    // without a call that ends the hold.
    EXPECT_EQ(grid->EditedCell(), std::make_pair(-1, -1));
    EXPECT_EQ(grid->verticalScrollBar()->value(), c.row == 1 ? grid->verticalScrollBar()->maximum() : 0);
}

INSTANTIATE_TEST_SUITE_P(
    FlexGrid, HeldEditor,
    testing::Values(
        HeldEditorCase{
            "the wheel down over the grid, the first row edited", 1, 1, [](ui::FlexGrid& g) { user::Wheel(g, -5); }},
        HeldEditorCase{"the scroll bar dragged to its end",
                       1,
                       1,
                       [](ui::FlexGrid& g) { g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum()); }},
        HeldEditorCase{"the wheel up, the last row edited", 30, 1, [](ui::FlexGrid& g) { user::Wheel(g, 5); }},
        HeldEditorCase{"the scroll bar to its start, the last row edited",
                       30,
                       2,
                       [](ui::FlexGrid& g) { g.verticalScrollBar()->setValue(0); }},
        HeldEditorCase{"across: the last column edited, scrolled to the first", 12, 7, [](ui::FlexGrid& g) {
                           g.horizontalScrollBar()->setValue(0);
                       }}));

// The heading view still exists when there are no fixed rows and is merely hidden, so the test
// looks for a hidden view and not for a missing one. Left visible, it would cover plain cells.
TEST(FlexGrid, AGridWithoutFixedRowsHasNoHeadsOverItsCells)
{
    GuiApp();
    ui::FlexGrid grid;
    grid.SetRows(5);
    grid.SetFixedRows(0);
    user::Show(grid);
    auto* heads = grid.findChild<QTableView*>();
    ASSERT_NE(heads, nullptr);
    EXPECT_FALSE(heads->isVisible());
}

// A size in twips and the whole pixels nearest to it at 15 twips each: 850 / 15 = 56.7 gives 57,
// and 20 / 15 = 1.3 gives 1.
struct TwipsCase {
    int twips;
    int pixels;
    const char* why;
};
void PrintTo(const TwipsCase& c, std::ostream* os) { *os << c.why; }
class FlexGridTwips : public testing::TestWithParam<TwipsCase> {};

// The grid has to remember the twips it was given, since the pixels alone cannot give them back:
// 850 twips become 57 pixels, and 57 x 15 would read as 855.
TEST_P(FlexGridTwips, AWidthOrHeightSetInTwipsReadsBackAsSet)
{
    const TwipsCase& c = GetParam();
    TestForm form;
    ui::FlexGrid& grid = *form.grid;
    grid.SetColWidth(1, c.twips);
    grid.SetRowHeight(1, c.twips);
    // SetFixedWidth with a capital S takes twips, whereas setFixedWidth further down is Qt's own
    // and takes pixels. The two differ by one letter only, so watch the case when editing.
    grid.SetFixedWidth(c.twips);
    EXPECT_EQ(grid.columnWidth(1), c.pixels) << c.why;
    EXPECT_EQ(grid.ColWidth(1), c.twips) << c.why;
    EXPECT_EQ(grid.RowHeight(1), c.twips) << c.why;
    EXPECT_EQ(grid.Width(), c.twips) << c.why;
    // Once the pixels change by other means, they tell.
    grid.setColumnWidth(1, c.pixels + 2);
    // The remembered twips no longer fit the column once Qt's own setter has changed it, so the
    // pixels decide: for the first case (57 + 2) x 15 = 885 and not 850.
    EXPECT_EQ(grid.ColWidth(1), (c.pixels + 2) * 15) << c.why;
    grid.setFixedWidth(c.pixels + 2);
    EXPECT_EQ(grid.Width(), (c.pixels + 2) * 15) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Widths, FlexGridTwips,
                         testing::Values(TwipsCase{850, 57, "a value column of the load grid: 56.7 pixels"},
                                         TwipsCase{5500, 367, "the load grid of 8 loads: 366.7 pixels"},
                                         TwipsCase{300, 20, "whole pixels"},
                                         TwipsCase{20, 1, "a third of a pixel over"}));

// The colour properties act on the current cell, so each SetRow and SetCol here chooses which cell
// the next line reads or paints.
TEST(FlexGrid, CellBackColorIsTheCurrentCellsAndFixedCellsShowTheFixedColour)
{
    TestForm form;
    ui::FlexGrid& grid = *form.grid;
    grid.SetRow(2);
    grid.SetCol(3);
    EXPECT_NE(grid.CellBackColor(), grid.BackColorFixed()) << "a plain cell can be edited";
    grid.SetCellBackColor(grid.BackColorFixed());
    EXPECT_EQ(grid.CellBackColor(), grid.BackColorFixed());
    grid.SetCol(2);
    EXPECT_EQ(grid.CellBackColor(), grid.BackColor()) << "only the current cell was painted";
    grid.SetRow(0);
    EXPECT_EQ(grid.CellBackColor(), grid.BackColorFixed());
    // Fixed cells follow this colour when it changes. Cell 2,3 was painted with the former value
    // by hand and must keep it, which the check after returning there shows.
    grid.SetBackColorFixed(ui::Rgb(200, 200, 200));
    EXPECT_EQ(grid.CellBackColor(), ui::Rgb(200, 200, 200));
    grid.SetRow(2);
    grid.SetCol(3);
    EXPECT_NE(grid.CellBackColor(), ui::Rgb(200, 200, 200)) << "a painted cell keeps its colour";
    grid.SetCellForeColor(ui::Rgb(255, 0, 0));
    EXPECT_EQ(grid.item(2, 3)->foreground().color(), QColor(255, 0, 0));
}

TEST(FlexGrid, AlignmentOfColumnsAndOfTheirFixedCells)
{
    TestForm form;
    ui::FlexGrid& grid = *form.grid;
    grid.SetTextMatrix(1, 1, "12.5");
    grid.SetTextMatrix(2, 1, "杭");
    // With no alignment set the content decides: "12.5" reads as a number and goes right, other
    // text goes left. A bit test is enough here because the vertical flag is not what is being
    // checked.
    EXPECT_TRUE(grid.item(1, 1)->textAlignment() & Qt::AlignRight) << "general: numbers right";
    EXPECT_TRUE(grid.item(2, 1)->textAlignment() & Qt::AlignLeft) << "general: text left";
    grid.SetColAlignment(1, ui::CellAlign::CenterCenter);
    // The fixed cells of a column have an alignment of their own. Afterwards cell 1,1 is centred
    // and the heading 0,1 stands right, so neither setter spills over into the other's cells.
    grid.SetFixedAlignment(1, ui::CellAlign::RightCenter);
    EXPECT_EQ(grid.item(1, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid.ColAlignment(1), ui::CellAlign::CenterCenter);
}

// ---- the corrosion and soil table grid ----

/// The soil-layer table as the soil screen sets it up.
void SetUpSoilTable(ui::NvrGrid& g, ui::StatusBar* panel)
{
    g.SetRedraw(false);
    g.Reset();
    g.SetRows(21);
    g.SetCols(12);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetRowHeight(0, 600);
    g.SetColWidth(0, 400);
    for (int c = 1; c <= 11; ++c) g.SetColWidth(c, 900);
    for (int c = 0; c <= 11; ++c) g.SetCellText(0, c, QStringLiteral("列%1").arg(c));
    // Column 6 is left out because it holds a choice from a list and not a decimal number, and
    // column 11 because it takes free text such as "-φ/6".
    for (int c : {1, 2, 3, 4, 5, 7, 8, 9}) g.SetColFormat(c, "#0.000");
    g.SetColFormat(10, "#0.0");
    g.SetColFormat(6, "");
    // Kind 1 makes the column a drop list: editing one of its cells opens a combo box filled from
    // the items separated by bars.
    g.SetColKind(6, 1);
    g.SetColList(6, "1|2|3|4|5");
    g.SetColHint(1, "層上面の標高を入力します");
    g.SetHintPanel(panel);
    g.SetHintsOn(true);
    // A rule locks the cell in the first column while the second column of the same row holds the
    // given text. Rules for one column add up, so column 8 is open for method 1 alone and column 9
    // for method 5 alone. An empty method matches no rule and locks neither.
    for (const char* text : {"2", "3", "4", "5"}) g.AddLockRule(8, 6, text);
    for (const char* text : {"1", "2", "3", "4"}) g.AddLockRule(9, 6, text);
    g.SetTag("Doso");
    // Adds up the widths read back from the grid. They return exactly as set, so the total is 400
    // + 11 x 900 = 10300 twips with no rounding from pixels in it, and 10410 with the margin.
    int width = 0;
    for (int c = 0; c <= 11; ++c) width += g.ColWidth(c);
    int height = 0;
    for (int r = 0; r <= 20; ++r) height += g.RowHeight(r);
    g.SetWidth(width + 110);
    g.SetHeight(height + 105);
    // Must pair with the call at the top, or the widget would go on with its updates disabled.
    g.SetRedraw(true);
}

// Gives each table test a form with tab 1 in front and the soil table set up on it, so a test can
// change rules, formats and rows without affecting the next one.
class SoilTable : public testing::Test {
protected:
    void SetUp() override
    {
        form_.tabs->SetTab(1);
        SetUpSoilTable(table(), form_.status);
        form_.Take();
    }
    ui::NvrGrid& table() { return *form_.table; }
    // Joins the cells of one row with bars, so that empty cells stay countable: twelve cells
    // always give eleven bars.
    std::string Row(int r)
    {
        std::string s;
        for (int c = 0; c < table().Cols(); ++c) s += (c ? "|" : "") + table().CellText(r, c).toStdString();
        return s;
    }
    TestForm form_;
};

TEST_F(SoilTable, TheSetUpShapesTheGrid)
{
    EXPECT_EQ(table().Rows(), 21);
    EXPECT_EQ(table().Cols(), 12);
    EXPECT_EQ(table().FixedRows(), 1);
    EXPECT_EQ(table().FixedCols(), 1);
    EXPECT_EQ(table().RowHeight(0), 600);
    EXPECT_EQ(table().ColWidth(0), 400) << "a width set in twips reads back as set";
    EXPECT_EQ(table().Width(), 10410) << "400 + 11 x 900 + 110";
    EXPECT_EQ(table().Tag().toStdString(), "Doso");
    EXPECT_EQ(table().CellText(0, 6).toStdString(), "列6");
    EXPECT_EQ(table().ColList(6).join(",").toStdString(), "1,2,3,4,5");
    EXPECT_EQ(table().ColFormat(10).toStdString(), "#0.0");
    EXPECT_TRUE(table().updatesEnabled());
}

struct RowTextCase {
    const char* text;
    const char* row;
    const char* why;
};
void PrintTo(const RowTextCase& c, std::ostream* os) { *os << c.why; }
class SoilRowText : public SoilTable, public testing::WithParamInterface<RowTextCase> {};

TEST_P(SoilRowText, SplitsAtTabsFromColumnZero)
{
    // Fills the twelve cells first. An empty cell in the result then proves that SetRowText
    // cleared it, and not that it had been empty all along.
    table().SetRowText(2, "x\tx\tx\tx\tx\tx\tx\tx\tx\tx\tx\tx");
    table().SetRowText(2, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(Row(2), GetParam().row) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(
    Rows, SoilRowText,
    testing::Values(RowTextCase{"1\t-2.500\t0.000\t0.000\t0.000\t18.000\t3\t10.000\t0.000\t0.000\t30.0\t-φ/6",
                                "1|-2.500|0.000|0.000|0.000|18.000|3|10.000|0.000|0.000|30.0|-φ/6",
                                "a layer: twelve cells, column 0 first, taken as given"},
                    RowTextCase{
                        "\t\t\t\t\t\t\t\t\t\t\t", "|||||||||||", "the empty row text: eleven tabs, twelve empty cells"},
                    RowTextCase{"2\t\t5", "2||5|||||||||", "cells past the last part become empty"},
                    RowTextCase{"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14",
                                "1|2|3|4|5|6|7|8|9|10|11|12",
                                "parts past the last column are dropped"}));

struct LockCase {
    const char* method;
    bool khLocked, e0Locked;
    const char* why;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.why; }
class SoilLocks : public SoilTable, public testing::WithParamInterface<LockCase> {};

TEST_P(SoilLocks, KhAndE0CanBeTypedOnlyForTheirMethods)
{
    const LockCase& c = GetParam();
    // Counting the tabs from column 0, the method lands in column 6, 5.000 in column 8 and 7.000
    // in column 9. Those two values are what a locked cell must still show after the typing.
    table().SetRowText(3, QStringLiteral("3\t1.000\t\t\t\t\t%1\t\t5.000\t7.000").arg(c.method));
    EXPECT_EQ(table().Locked(3, 8), c.khLocked) << c.why;
    EXPECT_EQ(table().Locked(3, 9), c.e0Locked) << c.why;
    // Typing is tried in both cells whether locked or not. A locked cell keeps its text; an open
    // one takes the number in the column's format, so "123" is stored as "123.000".
    user::EditCell(table(), 3, 8, "123");
    user::EditCell(table(), 3, 9, "456");
    EXPECT_EQ(table().CellText(3, 8).toStdString(), c.khLocked ? "5.000" : "123.000") << c.why;
    EXPECT_EQ(table().CellText(3, 9).toStdString(), c.e0Locked ? "7.000" : "456.000") << c.why;
}
INSTANTIATE_TEST_SUITE_P(Methods, SoilLocks,
                         testing::Values(LockCase{"1", false, true, "method 1: Kh typed directly"},
                                         LockCase{"3", true, true, "method 3: both derived"},
                                         LockCase{"5", true, false, "method 5: E0 typed"},
                                         LockCase{"", false, false, "no method yet: nothing locked"}));

TEST_F(SoilTable, ChoosingInADropListColumnStoresTheItemAndMovesTheLocks)
{
    table().SetRowText(1, "1\t1.000\t\t\t\t\t1\t\t2.000\t");
    ASSERT_FALSE(table().Locked(1, 8));
    // Going from method 1 to 5 swaps the two locks: 5 is in the rules of column 8 but not in those
    // of column 9. The locks follow the cell's text at once, with no further call.
    user::ChooseInCell(table(), 1, 6, "5");
    EXPECT_EQ(table().CellText(1, 6).toStdString(), "5");
    EXPECT_FALSE(table().Editing());
    EXPECT_TRUE(table().Locked(1, 8));
    EXPECT_FALSE(table().Locked(1, 9));
    user::ChooseInCell(table(), 1, 6, "9");  // no such item: the list keeps its choice
    // The editor may still be open after a choice that found no item, so it is closed from code
    // before the cell is read.
    table().EndEdit();
    EXPECT_EQ(table().CellText(1, 6).toStdString(), "5");
}

TEST_F(SoilTable, AListLeftWithoutAChoiceChangesNothing)
{
    // An empty cell: the list opens on its first item, which is no choice.
    user::DoubleClickCell(table(), 3, 6);
    // Makes sure that the drop list really opened; otherwise the empty cell below would prove
    // nothing.
    ASSERT_NE(qobject_cast<QComboBox*>(table().Editor()), nullptr);
    user::ClickCell(table(), 3, 2);
    EXPECT_EQ(table().CellText(3, 6).toStdString(), "") << "left by a click";
    user::DoubleClickCell(table(), 3, 6);
    // EndEdit normally stores what the editor holds. For a list in which nothing was chosen it
    // must not store the first item, or merely opening the cell would enter method "1".
    table().EndEdit();
    EXPECT_EQ(table().CellText(3, 6).toStdString(), "") << "stored by code";
    user::ChooseInCell(table(), 3, 6, "2");
    EXPECT_EQ(table().CellText(3, 6).toStdString(), "2") << "a choice is stored";
}

struct TypedCase {
    int col;
    const char* typed;
    const char* stored;
    const char* why;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.why; }
class SoilTyping : public SoilTable, public testing::WithParamInterface<TypedCase> {};

TEST_P(SoilTyping, TypedTextIsStoredInTheColumnsFormat)
{
    const TypedCase& c = GetParam();
    // Puts a text in the cell first, so that the case that types nothing shows an old value being
    // replaced by an empty one.
    table().SetCellText(2, c.col, "old");
    user::EditCell(table(), 2, c.col, QString::fromUtf8(c.typed));
    EXPECT_EQ(table().CellText(2, c.col).toStdString(), c.stored) << c.why;
}
INSTANTIATE_TEST_SUITE_P(Formats, SoilTyping,
                         testing::Values(TypedCase{1,
                                                   "-3.14159",
                                                   "-3.14159",
                                                   "more decimals than \"#0.000\" stay as typed: a cell never rounds"},
                                         TypedCase{1, ".5", "0.500", "a leading digit is added"},
                                         TypedCase{10, "32.25", "32.25", "nor does \"#0.0\" round half away"},
                                         TypedCase{10, "32.5", "32.5", "a value the format shows as it is"},
                                         TypedCase{1, "2", "2.000", "the format's decimals are added"},
                                         TypedCase{1, "", "", "an empty cell stays empty: it ends the layers"},
                                         TypedCase{1, "abc", "0.000", "text that is no number reads as 0"},
                                         TypedCase{11, "-φ/6", "-φ/6", "a column without format keeps the text"}));

TEST_F(SoilTable, EndEditStoresTheTextBeingTyped)
{
    user::ClickCell(table(), 4, 2);
    // Typing a character on the current cell opens the editor. The cell itself stays unchanged
    // until the edit ends, so code that reads the table in the meantime sees the old text.
    user::Type(table(), "12");
    ASSERT_TRUE(table().Editing());
    EXPECT_EQ(table().CellText(4, 2).toStdString(), "") << "not stored while typing";
    table().EndEdit();
    EXPECT_FALSE(table().Editing());
    EXPECT_EQ(table().CellText(4, 2).toStdString(), "12.000");
}

// Escape closes the editor without storing: the cell must show 1.000 and not 9.000.
TEST_F(SoilTable, EscapeDropsTheTyping)
{
    table().SetCellText(4, 2, "1.000");
    user::ClickCell(table(), 4, 2);
    user::Type(table(), "9");
    user::Key(table(), Qt::Key_Escape);
    EXPECT_FALSE(table().Editing());
    EXPECT_EQ(table().CellText(4, 2).toStdString(), "1.000");
}

TEST_F(SoilTable, TheWheelKeepsTheCellBeingTypedInView)
{
    // 1800 twips are 120 pixels, of which the heading row of 600 twips takes 40. With 20 rows
    // below it the wheel would carry row 1 out of view if the open editor did not hold it.
    table().SetHeight(1800);  // a few rows in view
    user::ClickCell(table(), 1, 2);
    user::Type(table(), "9");
    QWidget* editor = table().Editor();
    ASSERT_NE(editor, nullptr);
    user::WheelOver(*editor, -5);  // over the editor, then over the cells
    user::Wheel(table(), -5);
    // The same pointer as before shows that the edit went on; an editor closed and opened again
    // could have lost the typed digit.
    ASSERT_EQ(table().Editor(), editor) << "still typing";
    const QRect cell = table().visualRect(table().model()->index(1, 2));
    EXPECT_GE(cell.top(), table().rowHeight(0)) << "not under the headings";
    // The table's own editor lives in viewport coordinates like the cell's rectangle, so no
    // mapping is needed here, unlike for an editor placed on the page.
    EXPECT_EQ(editor->geometry().topLeft(), cell.topLeft()) << "the editor over its cell";
    user::Key(table(), Qt::Key_Return);
    EXPECT_EQ(table().CellText(1, 2).toStdString(), "9.000");
}

/// The row cut off at the foot of the grid's cells: it starts in view and
/// ends below; -1 when none is.
int CutOffRowOf(const ui::FlexGrid& grid)
{
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const QRect cell = grid.visualRect(grid.model()->index(r, grid.FixedCols()));
        // QRect::bottom is top + height - 1. In a viewport 160 pixels high, a 16-pixel row at 144
        // has its bottom at 159 and is whole, while one at 152 ends at 167 and counts as cut off.
        if (cell.top() < grid.viewport()->height() && cell.bottom() >= grid.viewport()->height()) return r;
    }
    return -1;
}

/// A grid `rowsShown` rows high below its fixed rows, and half a row more.
void CutAfterRows(ui::FlexGrid& grid, int rowsShown)
{
    int height = grid.height() - grid.viewport()->height();  // frame and scroll bar
    for (int r = 0; r < grid.FixedRows() + rowsShown; ++r) height += grid.rowHeight(r);
    height += grid.rowHeight(grid.FixedRows() + rowsShown) / 2;
    grid.setFixedHeight(height);
}

/// The grid of the test: the soil table with its own editor, or a grid whose
/// KeyPress and DblClick place an editor over the cell as the screens do.
ui::FlexGrid& CutOffGrid(TestForm& form, bool table)
{
    if (table) {
        form.tabs->SetTab(1);
        SetUpSoilTable(*form.table, form.status);
        // Comes after the set-up, which sets row heights and the table's height itself and would
        // undo the cut.
        CutAfterRows(*form.table, 9);
        return *form.table;
    }
    ui::FlexGrid& grid = *form.grid;
    grid.SetRows(31);
    CutAfterRows(grid, 4);
    // The lambda refers to the form and the grid, which the caller must keep alive while the
    // handlers can run. The handlers hold copies of the lambda, because this local one is gone
    // when the function returns.
    auto open = [&form, &grid](const QString& typed) {
        form.editor->Move(
            grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop(), grid.CellWidth(), grid.CellHeight());
        form.editor->SetVisible(true);
        form.editor->SetEnabled(true);
        // Hands the placed editor to the grid, which from then on keeps it on the cell and brings
        // a cut-off cell whole into view. The Move above has used the position before that
        // scrolling.
        grid.HoldEditorOverCell(form.editor);
        form.editor->SetFocus();
        form.editor->SetText(typed);
    };
    // Turns the character code into the first text of the editor, so the key that opened it is not
    // lost.
    grid.KeyPress = [open](int& key) { open(QString(QChar(key))); };
    grid.DblClick = [open] { open(QString()); };
    return grid;
}

// A cell on the grid's cut-off last row, pressed where it shows: the grid
// stands still from the press to the release, so the cell stays under the
// pointer. The editor that opens brings the cell whole into view, by less
// than a row, and stands over all of it.
struct CutOffCase {
    const char* why;
    bool table;                                       // the soil table, else a grid with a placed editor
    std::function<void(ui::FlexGrid&, int row)> act;  // the user, on the cut-off row
    const char* typed;                                // what the editor then holds
};
void PrintTo(const CutOffCase& c, std::ostream* os) { *os << c.why; }
class CutOffRow : public testing::TestWithParam<CutOffCase> {};

// Records the scroll bar at the moment of the press and the release, then checks where grid and
// editor stand once the editor is open. Scrolling at the press would slide another cell under the
// pointer before the button came up.
TEST_P(CutOffRow, TheClickLeavesTheGridStillAndTheEditorShowsTheCellWhole)
{
    const CutOffCase& c = GetParam();
    TestForm form;
    ui::FlexGrid& grid = CutOffGrid(form, c.table);
    // Lets the pending layout after the change of height take place, so that the row is measured
    // in the final viewport.
    QApplication::processEvents();
    const int row = CutOffRowOf(grid);
    // Also catches the -1 that stands for no cut-off row, which would make the rest of the test
    // meaningless.
    ASSERT_GT(row, grid.FixedRows()) << "a row cut off at the grid's foot";
    QScrollBar& bar = *grid.verticalScrollBar();
    ASSERT_EQ(bar.value(), 0);
    std::vector<int> atPressAndRelease;  // the bar at the first press and release
    // These replace any handlers already on the grid, and they only note the bar's value, so they
    // do not disturb what is measured.
    grid.MouseDown = [&](int, int, double, double) { atPressAndRelease.push_back(bar.value()); };
    grid.MouseUp = [&](int, int, double, double) { atPressAndRelease.push_back(bar.value()); };

    c.act(grid, row);

    // A double-click records a second release after the editor has opened and the grid may have
    // scrolled. For that reason only the first press and the first release are held to 0.
    ASSERT_GE(atPressAndRelease.size(), 2u);
    EXPECT_EQ(atPressAndRelease[0], 0) << "moved by the press; " << c.why;
    EXPECT_EQ(atPressAndRelease[1], 0) << "moved by the release; " << c.why;
    EXPECT_EQ(grid.Row(), row);
    QWidget* editor = grid.CellEditor();
    ASSERT_NE(editor, nullptr) << c.why;
    EXPECT_EQ(grid.EditedCell(), std::make_pair(row, 2));
    const QRect cell = grid.visualRect(grid.model()->index(row, 2));
    EXPECT_GE(cell.top(), grid.rowHeight(0)) << "below the fixed row; " << c.why;
    EXPECT_LT(cell.bottom(), grid.viewport()->height()) << "whole in view; " << c.why;
    EXPECT_GT(bar.value(), 0) << c.why;
    // Half of the row was hidden, so the shift needed is above 0 and below one row height. A
    // larger value would mean that the grid jumped instead of moving just far enough.
    EXPECT_LT(bar.value(), grid.rowHeight(row)) << "by less than a row; " << c.why;
    // Compared in screen coordinates because the two kinds of editor have different parents: the
    // table's own sits in the viewport, the placed one beside the grid.
    EXPECT_EQ(editor->mapToGlobal(QPoint(0, 0)), grid.viewport()->mapToGlobal(cell.topLeft())) << "over its cell";
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), c.typed) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, CutOffRow,
    testing::Values(CutOffCase{"the soil table's own editor, opened by a key typed after the click",
                               true,
                               [](ui::FlexGrid& g, int row) {
                                   user::ClickShownCell(g, row, 2);
                                   user::Type(g, "7");
                               },
                               "7"},
                    CutOffCase{"the soil table's own editor, opened by a double-click",
                               true,
                               [](ui::FlexGrid& g, int row) { user::DoubleClickShownCell(g, row, 2); },
                               ""},
                    CutOffCase{"an editor placed over the cell by the grid's KeyPress",
                               false,
                               [](ui::FlexGrid& g, int row) {
                                   user::ClickShownCell(g, row, 2);
                                   user::Type(g, "7");
                               },
                               "7"},
                    CutOffCase{"an editor placed over the cell by the grid's DblClick",
                               false,
                               [](ui::FlexGrid& g, int row) { user::DoubleClickShownCell(g, row, 2); },
                               ""}));

// The keys still bring the cell they move to whole into view at once.
struct CutOffKeyCase {
    const char* why;
    int col;  // on the row above the cut-off one
    Qt::Key key;
};
void PrintTo(const CutOffKeyCase& c, std::ostream* os) { *os << c.why; }
class CutOffRowByKey : public testing::TestWithParam<CutOffKeyCase> {};

// The counterpart of the mouse test: a key has no pointer to keep steady, so the grid may scroll
// as soon as the cell moves. No editor may open on the way.
TEST_P(CutOffRowByKey, TheCellMovedToComesWholeIntoView)
{
    const CutOffKeyCase& c = GetParam();
    TestForm form;
    ui::FlexGrid& grid = CutOffGrid(form, true);
    QApplication::processEvents();
    const int row = CutOffRowOf(grid);
    ASSERT_GT(row, grid.FixedRows());
    // The row above the cut-off one is whole in view, so this click needs no scrolling. The bar is
    // checked before the key is sent, so that a later shift can only come from the key.
    user::ClickCell(grid, row - 1, c.col);
    ASSERT_EQ(grid.verticalScrollBar()->value(), 0);
    user::Key(grid, c.key);
    EXPECT_EQ(grid.Row(), row) << c.why;
    // Asks the grid for its column because Tab leaves column 11 for the start of the next row,
    // whereas the arrow stays in column 2.
    const QRect cell = grid.visualRect(grid.model()->index(row, grid.Col()));
    EXPECT_LT(cell.bottom(), grid.viewport()->height()) << c.why;
    EXPECT_EQ(grid.CellEditor(), nullptr) << "no editor opens";
}

INSTANTIATE_TEST_SUITE_P(Grids, CutOffRowByKey,
                         testing::Values(CutOffKeyCase{"the arrow down", 2, Qt::Key_Down},
                                         CutOffKeyCase{
                                             "Tab from the row's last cell to the next row's first", 11, Qt::Key_Tab}));

TEST_F(SoilTable, HeadingsAreNotEditableAndTheColumnHintGoesToThePanel)
{
    user::ClickCell(table(), 2, 1);
    EXPECT_EQ(form_.status->PanelText().toStdString(), "層上面の標高を入力します");
    // Moving to a column without a hint must empty the panel, or the text for column 1 would stay
    // there and mislead the user.
    user::ClickCell(table(), 2, 3);
    EXPECT_EQ(form_.status->PanelText().toStdString(), "") << "a column without hint";
    user::DoubleClickCell(table(), 0, 3);
    EXPECT_FALSE(table().Editing());
    EXPECT_EQ(table().CellText(0, 3).toStdString(), "列3");
}

TEST_F(SoilTable, ResetDropsRulesFormatsAndCells)
{
    table().SetRowText(1, "1\t1.000\t\t\t\t\t2");
    ASSERT_TRUE(table().Locked(1, 8));
    table().Reset();
    // The table has to be given its size again before a row can be filled. The same row text that
    // locked column 8 before must now lock nothing, since the rules went with the reset.
    table().SetRows(3);
    table().SetCols(12);
    table().SetRowText(1, "1\t1.000\t\t\t\t\t2");
    EXPECT_FALSE(table().Locked(1, 8));
    EXPECT_EQ(table().ColFormat(1).toStdString(), "");
    EXPECT_EQ(table().ColKind(6), 0);
    EXPECT_EQ(table().CellText(0, 6).toStdString(), "");
    EXPECT_EQ(table().Tag().toStdString(), "");
}

// Turning redraw off stops the painting only. The data changes at once, so code can fill and read
// the table in between.
TEST_F(SoilTable, RedrawOffHoldsTheDrawingUntilOn)
{
    table().SetRedraw(false);
    table().SetRowText(5, "5\t1.000");
    EXPECT_FALSE(table().updatesEnabled());
    EXPECT_EQ(table().CellText(5, 1).toStdString(), "1.000") << "the cells change all the same";
    table().SetRedraw(true);
    EXPECT_TRUE(table().updatesEnabled());
}

TEST(CorrosionTable, DropListsOfJapaneseItemsAndTheLockOfTheUpperLimit)
{
    TestForm form;
    form.tabs->SetTab(1);
    ui::NvrGrid& g = *form.table;
    g.SetRedraw(false);
    g.Reset();
    g.SetRows(6);
    g.SetCols(5);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetColFormat(2, "#0.000");
    g.SetColFormat(3, "#0.000");
    g.SetColKind(1, 1);
    g.SetColList(1, "直接入力|仮想地表面");
    g.SetColKind(4, 1);
    g.SetColList(4, "防食なし|電気防食");
    // Lock rules compare the text of the chosen item, so this one has to match the item in the
    // list of column 1 exactly.
    g.AddLockRule(2, 1, "仮想地表面");
    g.SetColHint(3, "腐食率を入力します");
    g.SetHintPanel(form.status);
    g.SetHintsOn(true);
    g.SetTag("Fsk");
    g.SetRedraw(true);
    g.SetRowText(1, "1\t直接入力\t1.500\t0.100\t防食なし");

    user::ChooseInCell(g, 1, 4, "電気防食");
    EXPECT_EQ(g.CellText(1, 4).toStdString(), "電気防食");
    // Stores a value while the cell is still open, which gives the attempt after the lock
    // something to leave unchanged.
    user::EditCell(g, 1, 2, "2");
    EXPECT_EQ(g.CellText(1, 2).toStdString(), "2.000");
    user::ChooseInCell(g, 1, 1, "仮想地表面");
    EXPECT_TRUE(g.Locked(1, 2));
    user::EditCell(g, 1, 2, "9");
    EXPECT_EQ(g.CellText(1, 2).toStdString(), "2.000") << "the upper limit is read-only now";
    user::ClickCell(g, 1, 3);
    EXPECT_EQ(form.status->PanelText().toStdString(), "腐食率を入力します");
    EXPECT_EQ(g.Tag().toStdString(), "Fsk");
}

// Fills the controls with sample values and saves two pictures to look at, one for each tab. It
// compares no pixels; it fails only if a picture cannot be saved.
TEST(ControlsScreenshot, EveryControlKind)
{
    const char* dir = testsupport::ScreenshotDir();
    // The pictures are made on request: without a target folder the test is skipped and leaves no
    // files behind.
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    TestForm form;
    auto* bar = new ui::Toolbar(ui::Toolbar::Style::Plain, &form.window);
    bar->setGeometry(0, 0, 900, 28);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Qt does not show a child added to a window that is already visible, so the bar would be
    // absent from the picture without this call.
    bar->show();  // added after the form was shown
    // 450 twips are 30 pixels, which moves the tabs clear of the 28-pixel bar above them.
    form.tabs->SetTop(450);
    bar->AddButton("all", "全体", "全体表示", QIcon());
    bar->AddButton("big", "拡大", "拡大", QIcon(), ui::Toolbar::ButtonKind::Check);
    // Button numbers count from 1, so 2 is the check button added last, drawn here as pressed.
    bar->SetButtonValue(2, 1);
    form.a->SetText("12.500");
    form.a->SetAlignment(ui::Align::Right);
    form.list->SetText("ピン");
    form.options[1].SetValue(true);
    form.check->SetValue(1);
    form.bar->SetValue(30);
    form.grid->SetColWidth(0, 450);
    form.grid->SetRow(2);
    form.grid->SetCol(2);
    form.grid->SetCellBackColor(form.grid->BackColorFixed());
    form.grid->SetTextMatrix(1, 1, "12.5");
    form.grid->SetTextMatrix(1, 2, "クレーン");
    // Placed after the width of column 0 and the current cell have been set, since both decide
    // what CellLeft and CellTop return.
    form.editor->Move(form.grid->Left() + form.grid->CellLeft(),
                      form.grid->Top() + form.grid->CellTop(),
                      form.grid->CellWidth(),
                      form.grid->CellHeight());
    form.editor->SetText("3.0");
    form.editor->SetVisible(true);
    form.editor->SetEnabled(true);
    form.status->SetPanelText("腐食率を入力します");
    // Lets pending layout and paint events run before the window is grabbed, so the picture shows
    // the final state.
    QApplication::processEvents();
    const QString folder = QString::fromLocal8Bit(dir);
    // save returns false when the file cannot be written, for instance if the folder does not
    // exist, and that fails the test instead of passing without a picture.
    EXPECT_TRUE(form.window.grab().save(folder + "/controls.png"));
    form.tabs->SetTab(1);
    SetUpSoilTable(*form.table, form.status);
    form.table->SetRowText(1, "1\t-2.500\t0.000\t0.000\t0.000\t18.000\t3\t10.000\t0.000\t0.000\t30.0\t-φ/6");
    form.table->SetRowText(2, "2\t-8.000\t20.000\t0.000\t0.000\t8.000\t1\t0.000\t5000.000\t0.000\t0.0\t-φ/6");
    QApplication::processEvents();
    EXPECT_TRUE(form.window.grab().save(folder + "/table.png"));
}

}  // namespace grids_test
