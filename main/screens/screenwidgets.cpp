/*
 * Gives the input screens their common handling of typed values: editors laid over grid cells,
 * checks that refuse a value, lists with step buttons, and the tab order. Two widget properties
 * tie these together, one marking number boxes and one marking editors opened over a cell. When a
 * screen is left, they tell which focused control still has to run its LostFocus check and which
 * open editors must be closed. Messages about refused input pass through ShowRefusal, whose
 * counter shows whether a check has refused something.
 */
#include "main/screens/screenwidgets.h"

#include "main/screens/core/cell_editing.h"
#include "main/screens/focused_entry.h"
#include "platform/ui/events.h"
#include "platform/ui/nvrgrid.h"
#include "platform/userio.h"

#include <QFrame>
#include <QLayout>
#include <algorithm>

void SelectAll(ui::TextBox* box)
{
    box->SetSelStart(0);
    box->SetSelLength(box->Text().size());
}

void CaretAtEnd(ui::TextBox* box)
{
    box->SetSelStart(box->Text().size());
    box->SetSelLength(0);
}

namespace {
const char* const kNumberBoxProperty = "numberBox";          // set by MarkNumberBox
const char* const kOverlayEditorProperty = "overlayEditor";  // set on an editor opened over a cell

// A widget that was never marked has no such property; the lookup then yields an invalid value,
// which reads as false.
bool Marked(const QWidget* widget, const char* property) { return widget->property(property).toBool(); }
}  // namespace

void OpenOverEditor(ui::FlexGrid* grid, ui::TextBox* editor)
{
    editor->setProperty(kOverlayEditorProperty, true);
    // A handler already set is kept. The one set here holds on to the grid of the first opening,
    // so a text editor must stay with one grid.
    if (!editor->Escape) editor->Escape = [grid, editor] { CancelCellEdit(grid, editor); };
    // Cell positions count from the grid's corner, so the grid's own position is added: a grid at
    // 100 with a cell at 60 puts the editor at 160. This needs grid and editor to have the same
    // parent.
    editor->Move(grid->Left() + grid->CellLeft(), grid->Top() + grid->CellTop(), grid->CellWidth(), grid->CellHeight());
    editor->raise();
    // Shown and enabled before SetFocus, because a disabled widget does not take the focus.
    editor->SetVisible(true);
    editor->SetEnabled(true);
    grid->HoldEditorOverCell(editor);
    editor->SetFocus();
}

// The list keeps its own height and may be wider than the cell by extraWidth. It gets no Escape
// handler here, unlike the text box.
void OpenOverEditor(ui::FlexGrid* grid, ui::DropList* editor, int extraWidth)
{
    editor->setProperty(kOverlayEditorProperty, true);
    editor->SetLeft(grid->Left() + grid->CellLeft());
    editor->SetTop(grid->Top() + grid->CellTop());
    editor->SetWidth(grid->CellWidth() + extraWidth);
    editor->raise();
    editor->SetVisible(true);
    editor->SetEnabled(true);
    grid->HoldEditorOverCell(editor);
    editor->SetFocus();
}

void SelectByEditMode(ui::TextBox* editor, int16_t cellEditMode)
{
    // Any other mode leaves selection and caret as they are.
    if (cellEditMode == 10)
        SelectAll(editor);  // opened by a double-click
    else if (cellEditMode == 20)
        CaretAtEnd(editor);  // opened by a typed key
}

void CloseEditor(ui::ControlBase* editor)
{
    editor->SetVisible(false);
    editor->SetEnabled(false);
}

void CancelCellEdit(ui::FlexGrid* grid, ui::ControlBase* editor)
{
    grid->SetFocus();  // first: the editor, hidden then, does not pass the focus on
    CloseEditor(editor);
}

GridCell Tab_FromCell(ui::FlexGrid* grid, GridCell from, bool forward)
{
    const auto [row, col] = grid->NextTabStop(from.Row, from.Col, forward);
    // A negative row means there is no further stop in this direction. The starting cell is made
    // current again, the focus leaves the grid, and the caller gets that same cell back.
    if (row < 0) {
        grid->SetRow(from.Row);
        grid->SetCol(from.Col);
        grid->LeaveByTab(forward);
        return from;
    }
    grid->SetRow(row);
    grid->SetCol(col);
    grid->scrollTo(grid->model()->index(row, col));
    grid->SetFocus();
    return {static_cast<int16_t>(row), static_cast<int16_t>(col)};
}

namespace {
// Never set back, so two readings differ when a refusal was shown between them.
int refusalsShown = 0;
}  // namespace

void ShowRefusal(const std::string& message)
{
    // Counted before the box opens, so code that runs while it is up already sees the refusal.
    ++refusalsShown;
    Ui().MessageBox(message, App.AppTitle, MsgButtons::Ok, MsgIcon::None);
}

int RefusalsShown() { return refusalsShown; }

void Refuse_EditorText(ui::TextBox* editor, const std::string& cellText, const std::string& message)
{
    ShowRefusal(message);
    // The cell's text goes in before the selection, whose length is taken from the text then in
    // the box.
    SetText(editor, cellText);
    SelectAll(editor);
    editor->TakeFocusBack();
}

// Shows and moves nothing itself. The returned focus function is for later use and holds the grid
// by pointer, so the grid must still exist when it is called.
std::optional<LeaveRefusal> RefusalAt(ui::FlexGrid* grid, int page, const StoredRowsRule& rule)
{
    const std::optional<DroppedRow> row = FirstDroppedRow(GridCells(*grid), rule, {grid->Row(), grid->Col()});
    if (!row) return std::nullopt;
    const GridCell cell{static_cast<int16_t>(row->focusRow), static_cast<int16_t>(row->focusCol)};
    return LeaveRefusal{page, row->message, [grid, cell] {
                            grid->SetRow(cell.Row);
                            grid->SetCol(cell.Col);
                            grid->scrollTo(grid->model()->index(cell.Row, cell.Col));
                            grid->TakeFocusBack();
                        }};
}

bool Refuse_DroppedRow(ui::FlexGrid* grid, const StoredRowsRule& rule)
{
    // The page number is of no use here; only the message and the focus function are taken from
    // the result.
    const std::optional<LeaveRefusal> refusal = RefusalAt(grid, 0, rule);
    if (!refusal) return false;
    ShowRefusal(refusal->message);
    refusal->focus();
    return true;
}

bool Check_TypedBox(ui::TextBox* box, const ValueRange& range,
                    const std::function<TypedCheck(std::string_view text, std::string_view entered)>& check)
{
    const std::string entered = S(box->EnteredText());
    const TypedCheck result = FittingFileColumn(check(Text(box), entered), entered, range);
    // The resulting text is put in the box whether it was accepted or not, and before a message
    // appears. Message and acceptance are tested separately.
    SetText(box, result.text);
    if (!result.message.empty()) ShowRefusal(result.message);
    if (!result.Accepted()) box->TakeFocusBack();
    return result.Accepted();
}

bool Refuse_BrokenRelation(ui::TextBox* box, const std::string& refusal)
{
    // A text unchanged since entry passes even if the relation is broken: putting the same text
    // back would mend nothing and would hold the user in the box.
    if (refusal.empty() || box->Text() == box->EnteredText()) return false;
    SetText(box, S(box->EnteredText()));
    ShowRefusal(refusal);
    box->TakeFocusBack();
    return true;
}

bool OtherNumbersHeld(const ui::NvrGrid& grid, int row, int col)
{
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        const std::string text = S(grid.TextMatrix(row, c));
        // Columns without a format do not count as numbers, and a zero counts as empty. A row with
        // 1.5 in `col` and 0 elsewhere therefore gives false.
        if (c != col && !grid.ColFormat(c).isEmpty() && !text.empty() && ValOf(text) != 0) return true;
    }
    return false;
}

bool Check_NumberCell(const ui::NvrGrid& grid, int row, int col, const std::string& typed)
{
    const std::string pattern = S(grid.ColFormat(col));
    // Emptied cells are left to Check_EmptiedCell.
    if (pattern.empty() || typed.empty()) return true;
    const std::string held = S(grid.CellText(row, col));
    const ValueRange range = CellRange(S(grid.Tag()), col, pattern);
    // A value the cell already held is excused from the range, but not from being a number or from
    // the rounding test. With a limit of 100 and 120 held, "120.0" is within the rule while 121 is
    // refused.
    const bool kept = typed == held || (IsNumeric(held) && ValOf(held) == ValOf(typed));
    if (IsNumeric(typed) && !RoundedByPattern(typed, CarriedPattern(pattern, range), held) &&
        (kept || range.Holds(ValOf(typed))))
        return true;
    ShowRefusal(RefusalText(range));
    return false;
}

// True means refused here, the reverse of Check_EmptiedCell, where true means the entry may stand.
// This one also restores the editor and its focus; the other only shows the message.
bool Refuse_EmptiedCell(ui::TextBox* editor, const std::string& cellText)
{
    if (!EmptiedValue(S(editor->Text()), cellText)) return false;
    Refuse_EditorText(editor, cellText, kBadValueMessage);
    return true;
}

bool Check_EmptiedCell(const ui::NvrGrid& grid, int row, int col, const std::string& typed)
{
    if (grid.ColFormat(col).isEmpty() || !EmptiedValue(typed, S(grid.CellText(row, col)))) return true;
    ShowRefusal(kBadValueMessage);
    return false;
}

std::vector<std::string> Items(const ui::DropList* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->ListCount(); ++i) items.push_back(S(list->List(i)));
    return items;
}

void FillList(ui::DropList* list, const std::vector<std::string>& items)
{
    list->Clear();
    for (const std::string& item : items) list->AddItem(Q(item));
}

// A number box not made by NewNumberBox needs this call, or the checks made on leaving a screen
// pass it by.
void MarkNumberBox(ui::TextBox* box) { box->setProperty(kNumberBoxProperty, true); }

ui::TextBox* NewNumberBox(QWidget* parent)
{
    auto* box = new ui::TextBox(parent);
    box->SetAlignment(ui::Align::Right);
    box->setFixedWidth(84);
    MarkNumberBox(box);
    return box;
}

ui::Label* NewLabel(const char* caption, QWidget* parent)
{
    auto* label = new ui::Label(QString::fromUtf8(caption), parent);
    label->setWordWrap(false);
    return label;
}

ui::Frame* NewFrame(const char* caption, QWidget* parent) { return new ui::Frame(QString::fromUtf8(caption), parent); }

QWidget* NewPictureBox(const char* name, QWidget* parent)
{
    auto* picture = new QFrame(parent);
    picture->setObjectName(name);
    picture->setFrameShape(QFrame::Box);
    picture->setMinimumSize(120, 80);
    picture->setStyleSheet("QFrame { background: white; }");
    return picture;
}

ui::PictureBoxWidget* NewFigurePicture(const char* name, QWidget* parent, int widthTwips, int heightTwips)
{
    auto* picture = new ui::PictureBoxWidget(parent);
    picture->setObjectName(name);
    picture->SetSizeTwips(widthTwips, heightTwips);
    picture->SetAutoRedraw(true);
    picture->SetBackColor(ui::Rgb(0, 0, 0));
    return picture;
}

void SizeGrid(ui::FlexGrid* grid, int widthTwips, int heightTwips)
{
    // The size is fixed, so a layout cannot stretch the grid. At 15 twips to the pixel, 3000 twips
    // give 200 pixels.
    grid->setFixedSize(ui::TwipsToPixels(widthTwips), ui::TwipsToPixels(heightTwips));
}

std::array<ui::CommandButton*, 4> NewStepButtons(QWidget* parent, QBoxLayout* row,
                                                 const std::function<void(int)>& onClick)
{
    std::array<ui::CommandButton*, 4> buttons{};
    const char* arrows[4] = {"<<", "<", ">", ">>"};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new ui::CommandButton(arrows[i], parent);
        buttons[i]->setFixedWidth(32);
        row->addWidget(buttons[i]);
        // Function and index are copied into each button, so the caller's function object need not
        // outlive this call.
        buttons[i]->Click = [onClick, i] { onClick(i); };
    }
    return buttons;
}

SelectorRow NewSelectorRow(QWidget* parent, const char* copyCaption)
{
    SelectorRow row{};
    // Made without a parent: the caller has to add it to a layout, which then owns it.
    row.layout = new QHBoxLayout;
    row.list = new ui::DropList(parent);
    row.list->setMinimumWidth(190);
    row.layout->addWidget(row.list);
    // The buttons do nothing until the caller sets their Click.
    row.steps = NewStepButtons(parent, row.layout, [](int) {});
    row.copy = new ui::CommandButton(QString::fromUtf8(copyCaption), parent);
    row.layout->addSpacing(12);
    row.layout->addWidget(row.copy);
    row.layout->addStretch();
    return row;
}

void StepList(ui::DropList* list, int button)
{
    if (list->ListCount() == 0) return;
    list->SetListIndex(StepIndex(button, list->ListIndex(), list->ListCount()));
}

namespace {

/// The widgets of `layout` that Tab stops at, in reading order.
void CollectTabStops(QLayout* layout, std::vector<QWidget*>& stops)
{
    struct Place {
        int row, col, order;
        QLayoutItem* item;
    };
    std::vector<Place> places;
    // Null for anything but a grid; the items then keep row 0 and their own index as column, which
    // is the order they were added in.
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, col = i, rowSpan = 1, colSpan = 1;
        if (grid) grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
        places.push_back({row, col, i, layout->itemAt(i)});
    }
    // Items added at (1,0), (0,1) and (0,0) come out as (0,0), (0,1), (1,0). The stable sort keeps
    // items in one cell in the order they were added.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    for (const Place& place : places) {
        // An item is a layout, a widget or a spacer; a spacer answers null to both questions and
        // is skipped. A widget comes before the stops inside it.
        if (QLayout* inner = place.item->layout()) {
            CollectTabStops(inner, stops);
        } else if (QWidget* widget = place.item->widget()) {
            if (widget->focusPolicy() & Qt::TabFocus) stops.push_back(widget);
            if (widget->layout()) CollectTabStops(widget->layout(), stops);
        }
    }
}

}  // namespace

void Check_FocusedNumberBox(const QWidget* screenTab)
{
    auto* box = dynamic_cast<ui::TextBox*>(ui::events::Focused());
    if (!box || !Marked(box, kNumberBoxProperty) || !screenTab->isAncestorOf(box)) return;
    // The focus stays where it is, so the box's check is started by hand for a value typed but not
    // yet left.
    ui::events::Raise(box->LostFocus);
}

void Leave_ScreenInputs(const QWidget* screenTab)
{
    ui::ControlBase* focused = ui::events::Focused();
    if (focused && screenTab->isAncestorOf(focused->Widget())) {
        QWidget* widget = focused->Widget();
        if (Marked(widget, kNumberBoxProperty) || Marked(widget, kOverlayEditorProperty)) {
            // Raised before the loop below closes the editors, so that a text still in the focused
            // one gets its check first.
            ui::events::Raise(focused->LostFocus);
            // A screen switched away from has been left: its LostFocus does not come again.
            if (!screenTab->isVisible()) ui::events::Forget(focused);
        }
    }
    // An editor left open holds a text that was refused: it goes, the cell keeps its value.
    for (QWidget* widget : screenTab->findChildren<QWidget*>()) {
        auto* editor = dynamic_cast<ui::ControlBase*>(widget);
        if (!editor || !Marked(widget, kOverlayEditorProperty) || !editor->Visible()) continue;
        CloseEditor(editor);
        // Without this, a closed editor could still be treated as the focused control.
        ui::events::Forget(editor);
    }
}

void Renew_FocusedEntry(const QWidget* container)
{
    auto* box = dynamic_cast<ui::TextBox*>(ui::events::Focused());
    // The focus does not move, so the box's arrival step is run by hand. A focused control outside
    // the container or of another kind is left alone.
    if (box && container->isAncestorOf(box)) box->FocusArriving();
}

void SetReadingTabOrder(QWidget* page)
{
    if (!page->layout()) return;
    std::vector<QWidget*> stops;
    CollectTabStops(page->layout(), stops);
    // Stops A, B, C are linked as A to B and B to C; with fewer than two nothing happens. Widgets
    // added to the page later are not in this chain, so the page must be complete first.
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}
