// What the screens share on the widget side: texts in and out of the
// controls as UTF-8, the grid cells as a GridText (so that the GUI-free
// fills and read-backs of core/ work on the grids), the host window's
// services, the table of number boxes bound to model fields, and the small
// factories that give every screen the same look.
#pragma once

#include "main/model/model.h"
#include "main/screens/core/binding.h"
#include "main/screens/core/controls.h"
#include "main/screens/core/stored_rows.h"
#include "main/screens/core/typed_values.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/picturebox_widget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class NvrGrid;
class StatusBar;
class TabControl;
}

/// The main window's side of the screens.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    /// The tab control of screen `number` (1..7).
    virtual ui::TabControl* ScreenTab(int number) const = 0;
    /// Buttons 2 to 7 of the screen tool bar.
    virtual void EnableOtherScreens() = 0;
    /// A hint in panel 1 of the status bar.
    virtual void ShowHint(const std::string& hint) = 0;
    /// The status bar whose panel 1 shows the hints (nullptr: none).
    virtual ui::StatusBar* HintPanel() const = 0;
    /// The pile rows changed: the schematic screen's frame list follows.
    virtual void Fill_ModelViewFrames() {}
};

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

inline std::string Text(const ui::TextBox* box) { return S(box->Text()); }
inline void SetText(ui::TextBox* box, const std::string& text) { box->SetText(Q(text)); }
/// Selection start 0, length the text's length.
void SelectAll(ui::TextBox* box);
/// The caret after the last character, nothing selected.
void CaretAtEnd(ui::TextBox* box);

/// The back colour of every overlay editor over a grid cell (light cyan).
inline constexpr ui::Color kOverlayEditorColor = ui::Rgb(128, 255, 255);

/// Opens an overlay editor over the grid's current cell (editor and grid in
/// one container): the text box covers the cell; a drop list takes the
/// cell's width plus `extraWidth` and keeps its own height. Then visible,
/// enabled and focused, in that order.
void OpenOverEditor(ui::FlexGrid* grid, ui::TextBox* editor);
void OpenOverEditor(ui::FlexGrid* grid, ui::DropList* editor, int extraWidth = 0);
/// The focus of an overlay editor: all selected when a double-click opened
/// it, the caret after the text when a typed key did.
void SelectByEditMode(ui::TextBox* editor, int16_t cellEditMode);
/// Hidden and disabled: no cell is being edited.
void CloseEditor(ui::ControlBase* editor);
/// Esc in an overlay editor: the grid takes the focus and the editor closes
/// without writing its cell (the LostFocus that follows finds it hidden).
/// OpenOverEditor sets this as the editor's Escape unless it has one.
void CancelCellEdit(ui::FlexGrid* grid, ui::ControlBase* editor);

/// Tab (forward) or Shift+Tab in a cell editor of `grid` after its commit
/// accepted the text typed into cell `from`: the grid's current cell moves
/// to the next (previous) cell Tab stops at and the grid takes the focus;
/// past the last (first) one the focus leaves the grid. The cell moved to,
/// `from` when the focus left.
GridCell Tab_FromCell(ui::FlexGrid* grid, GridCell from, bool forward);

/// A number cell (a column with a format) of `row` other than `col` holds a
/// value other than 0.
bool OtherNumbersHeld(const ui::NvrGrid& grid, int row, int col);

/// A refused input's message: OK alone, the program's title, no icon.
void ShowRefusal(const std::string& message);

/// How many refusals ShowRefusal has shown: a command that leaves a box
/// sees whether leaving it was refused (the box holds its old value).
int RefusalsShown();

/// A text refused in an overlay editor: the message, then the editor shows
/// `cellText` again, the value its cell holds, all selected, and keeps the
/// focus (Esc or a valid text then closes it).
void Refuse_EditorText(ui::TextBox* editor, const std::string& cellText, const std::string& message);

/// The refusal to leave a screen whose `grid`, on page `page` of its tab
/// control, shows a row that its store (`rule`) would drop: the message names
/// the first row the store lacks and its cell; the focus goes back to where
/// the value was typed (that cell when the value stands in that row, else
/// the cell typed into below it). Nothing when no row would be dropped.
std::optional<LeaveRefusal> RefusalAt(ui::FlexGrid* grid, int page, const StoredRowsRule& rule);

/// A handler about to read `grid` back (and show other rows in it) while it
/// shows a row the read-back would drop: the message and the focus as
/// leaving the screen gives them. True when refused: the handler then keeps
/// the grid as it is.
bool Refuse_DroppedRow(ui::FlexGrid* grid, const StoredRowsRule& rule);

/// A number box of screens 2 to 6 left with `text`: `check` (called with the
/// text and the one the box held when the focus came) decides what the box
/// shows; a refusal shows its message. A value too wide for its file column
/// is refused saying what the box takes (`range`, its BoxRange). True when
/// the value was accepted.
bool Check_TypedBox(ui::TextBox* box, const ValueRange& range,
                    const std::function<TypedCheck(std::string_view text, std::string_view entered)>& check);

/// A typed value that breaks a relation with other fields (`refusal`, ""
/// when it keeps it; main/screens/core/typed_relations.h): the box gets
/// back the value it held, the refusal is shown and the box keeps the
/// focus. A value the box held (one an opened file gave) is left to Open
/// and the run check. True when refused.
bool Refuse_BrokenRelation(ui::TextBox* box, const std::string& refusal);

/// A text typed into a cell of a typed-into grid: in a number column (one
/// with a format) it is empty or a number as a whole inside the column's
/// CellRange, with no more decimals than the format shows, unless it is the
/// value the cell holds; otherwise the refusal saying what the cell takes
/// is shown and false returned (the cell keeps its value).
bool Check_NumberCell(const ui::NvrGrid& grid, int row, int col, const std::string& typed);

/// The text of cell `c` of a grid.
inline std::string CellText(const ui::FlexGrid* grid, GridCell c) { return S(grid->TextMatrix(c.Row, c.Col)); }

/// An overlay editor left empty over a value cell that held `cellText`
/// (EmptiedValue): the typed-value message, the cell's text back in the
/// editor, which keeps the focus. False when the editor holds a text.
bool Refuse_EmptiedCell(ui::TextBox* editor, const std::string& cellText);

/// The same for a typed-into grid's number cell (row, col) other than a key
/// column: the typed-value message, and false (the cell keeps its value).
bool Check_EmptiedCell(const ui::NvrGrid& grid, int row, int col, const std::string& typed);

std::vector<std::string> Items(const ui::DropList* list);
inline std::string ListText(const ui::DropList* list) { return S(list->Text()); }
/// Clear and AddItem: raises nothing.
void FillList(ui::DropList* list, const std::vector<std::string>& items);
/// The index of the list's text among its items; the item count when none.
inline int16_t ListCode(const ui::DropList* list) { return ItemIndex(Items(list), ListText(list)); }

/// The cells of a grid as UTF-8 texts.
class GridCells : public GridText {
public:
    explicit GridCells(ui::FlexGrid& grid)
        : grid_(grid)
    {
    }
    int Rows() const override { return grid_.Rows(); }
    void SetRows(int rows) override { grid_.SetRows(rows); }
    int Cols() const override { return grid_.Cols(); }
    std::string TextMatrix(int row, int col) const override { return S(grid_.TextMatrix(row, col)); }
    void SetTextMatrix(int row, int col, const std::string& text) override { grid_.SetTextMatrix(row, col, Q(text)); }

private:
    ui::FlexGrid& grid_;
};

/// A text box bound to a number of the model.
struct NumberBox {
    int index;                   // index in the screen's box array
    const char* pattern;         // display pattern
    double& (*field)(Project&);  // the model value
    bool integer = false;        // an i16 field: stored as Val rounded, halves to even
};

/// Number boxes: right-aligned, wide enough for their values.
ui::TextBox* NewNumberBox(QWidget* parent);
/// A box checked as a number box before what holds it is stored.
void MarkNumberBox(ui::TextBox* box);
ui::Label* NewLabel(const char* caption, QWidget* parent);
ui::Frame* NewFrame(const char* caption, QWidget* parent);
/// An empty picture box kept in its place for a figure.
QWidget* NewPictureBox(const char* name, QWidget* parent);
/// The picture box of a guide figure: black, keeping what is drawn, of a
/// fixed size in twips.
ui::PictureBoxWidget* NewFigurePicture(const char* name, QWidget* parent, int widthTwips, int heightTwips);

/// Label and number-box rows in a grid layout from `row` on: boxes[index]
/// is created beside its caption.
template <std::size_t N>
void AddNumberRows(QWidget* frame, QGridLayout* form, int row, std::array<ui::TextBox*, N>& boxes,
                   const std::vector<std::pair<int, const char*>>& rows)
{
    for (const auto& [index, caption] : rows) {
        boxes[index] = NewNumberBox(frame);
        form->addWidget(NewLabel(caption, frame), row, 0);
        form->addWidget(boxes[index], row, 1);
        ++row;
    }
}

/// The four navigation buttons "<<", "<", ">", ">>" of a selector, added to
/// `row`; each runs onClick(index).
std::array<ui::CommandButton*, 4> NewStepButtons(QWidget* parent, QBoxLayout* row,
                                                 const std::function<void(int)>& onClick);

/// A pile selector's row: the list, its navigation buttons and the bulk-copy
/// button captioned `copyCaption`; the screen sets the events.
struct SelectorRow {
    ui::DropList* list;
    std::array<ui::CommandButton*, 4> steps;
    ui::CommandButton* copy;
    QHBoxLayout* layout;
};
SelectorRow NewSelectorRow(QWidget* parent, const char* copyCaption);

/// What navigation button 0..3 ("<<", "<", ">", ">>") does to its list:
/// the first, previous, next or last item, which raises the list's Click;
/// nothing on an empty list.
void StepList(ui::DropList* list, int button);

/// Sizes a grid in twips and keeps that size inside its layout.
void SizeGrid(ui::FlexGrid* grid, int widthTwips, int heightTwips);

/// Tab goes through the controls of `page` in reading order: the order of
/// their places in the page's layouts (a grid layout row by row, each row
/// from left to right), the controls of a frame in its own order where the
/// frame stands. Controls outside the layouts (in-cell editors) keep theirs.
void SetReadingTabOrder(QWidget* page);

/// Before what `container` holds is stored: the number box being typed in
/// is checked first, as leaving it does (a command's own LostFocus comes
/// only after the command has stored it).
void Check_FocusedNumberBox(const QWidget* container);

/// Before the screen on `screenTab` is stored: the number box or cell
/// editor being typed in is left first (its LostFocus checks and commits
/// it), then every cell editor still open, which holds a refused text, is
/// closed without writing its cell. A screen already hidden by a switch is
/// left for good: no LostFocus of its control comes later.
void Leave_ScreenInputs(const QWidget* screenTab);
