// The flexible grid of the screens and the results window: a table of text
// cells that the user cannot type into (in-cell editors are separate
// controls placed over a cell at CellLeft/CellTop by the screens).
//
// Rows and columns count from 0; the fixed rows and columns (headings) are
// ordinary addressable cells drawn in BackColorFixed, not Qt headers.
// Row/Col is the current cell:
//   - a mouse press moves it to the cell pressed, never onto a fixed cell,
//     and leaves the grid where it stands (a cell cut off at the grid's foot
//     comes whole into view when its editor opens);
//     the arrow keys move it inside the non-fixed cells (no KeyPress);
//   - setting Row/Col from code raises nothing.
// Events: Click at mouse release, DblClick after that Click (a double-click
// raises MouseDown, MouseUp, Click, DblClick, MouseUp), KeyPress for
// character keys (the grid does nothing else with them: the handler opens
// its editor and puts the character there itself; Esc and BackSpace type
// nothing into a cell that is not being edited and raise none, as Delete
// and the keys that type no character), GotFocus, LostFocus,
// mouse events. A focus change the click causes comes before the Click.
// Setting Rows or Cols keeps the cells that remain. No merged cells.
// The fixed rows stay in view at the top while the cells scroll below them.
// While a cell is being edited (an editor placed over it, HoldEditorOverCell,
// or a typed-into grid's own editor) the grid scrolls no further than keeps
// that cell whole in view, and the editor moves with its cell: what the
// editor shows always stands over the cell it writes.
#pragma once

#include "platform/ui/controls.h"

#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <utility>

namespace ui {

/// Cell alignment codes of ColAlignment/FixedAlignment.
enum class CellAlign {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,  // text left, numbers right, centred vertically
};

class FlexGrid : public Control<QTableWidget> {
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void SetRows(int rows);
    int Cols() const { return columnCount(); }
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int cols);

    /// "" outside the grid; writes outside the grid are ignored.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    /// The current cell's text.
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }

    int Row() const { return row_; }
    /// Moves the current cell (any cell, fixed ones too); raises nothing.
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);

    /// A width or height set in twips reads back as set (ReadBackTwips).
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    CellAlign ColAlignment(int col) const;
    void SetColAlignment(int col, CellAlign alignment);
    CellAlign FixedAlignment(int col) const;
    void SetFixedAlignment(int col, CellAlign alignment);

    /// The current cell's place and size in twips, from the grid's top left
    /// corner (a control placed at grid Left + CellLeft covers the cell).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(row_); }

    /// The current cell's background: its own colour when one was set, else
    /// BackColorFixed for a fixed cell and BackColor for the others.
    Color CellBackColor() const;
    void SetCellBackColor(Color color);
    Color CellForeColor() const;
    void SetCellForeColor(Color color);
    Color BackColor() const { return back_; }
    void SetBackColor(Color color);
    Color BackColorFixed() const { return backFixed_; }
    void SetBackColorFixed(Color color);

    /// Tab and Shift+Tab move the current cell to the next (previous) cell,
    /// row by row, for which `stop` holds; from the last (first) such cell
    /// the focus leaves the grid. Without stops Tab leaves the grid at once.
    void SetTabStops(std::function<bool(int row, int col)> stop) { tabStop_ = std::move(stop); }
    /// The cell Tab (forward) or Shift+Tab goes to from (row, col); {-1, -1}
    /// when it leaves the grid.
    std::pair<int, int> NextTabStop(int row, int col, bool forward) const;
    /// The focus moves on to the control after (before) the grid, as Tab
    /// from its last cell does.
    void LeaveByTab(bool forward);

    /// Scrolls the cell into view below the fixed rows.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    /// `editor`, a control just placed over the current cell in the grid's
    /// container, edits that cell: while it is shown the cell is kept in
    /// view and the editor over it (scrolled into view first if need be).
    void HoldEditorOverCell(QWidget* editor);
    /// The cell being edited: the one under a shown editor of
    /// HoldEditorOverCell or the grid's own editor; {-1, -1} when none.
    virtual std::pair<int, int> EditedCell() const;
    /// The shown editor of the cell being edited; nullptr when none.
    virtual QWidget* CellEditor() const;

    std::function<void()> Click;
    std::function<void()> DblClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool TabPressed(bool forward) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void PassKey(QKeyEvent* event) override;
    /// Called after the user moved the current cell.
    virtual void CurrentCellMoved() {}
    bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
    bool Inside(int row, int col) const { return row >= 0 && row < rowCount() && col >= 0 && col < columnCount(); }
    /// Colours, alignment and flags of one cell from the grid's settings.
    virtual void ApplyLook(int row, int col);
    void ApplyLookAll();
    QTableWidgetItem* Cell(int row, int col) const;

private:
    void FillItems();
    void ShowCurrent();
    /// The fixed rows drawn again over the top of the cells, in their sizes.
    void PlaceHeads();
    /// Height in pixels of the fixed rows kept in view.
    int HeadsHeight() const;
    /// After a scroll: back to where the edited cell is whole in view, and
    /// the held editor over it.
    void KeepEditedCellInView();

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    Color back_ = Rgb(255, 255, 255);
    Color fore_ = Rgb(0, 0, 0);
    Color backFixed_ = Rgb(212, 208, 200);
    std::vector<int> colTwips_;  // widths and heights as set (-1: not set)
    std::vector<int> rowTwips_;
    std::vector<CellAlign> colAlign_;
    std::vector<CellAlign> fixedAlign_;
    bool pressedOnGrid_ = false;
    bool afterDoubleClick_ = false;
    std::function<bool(int row, int col)> tabStop_;
    QTableView* heads_ = nullptr;   // the fixed rows over the top of the cells; mouse events pass through
    QPointer<QWidget> heldEditor_;  // shown over heldCell_ (HoldEditorOverCell)
    std::pair<int, int> heldCell_{-1, -1};
    bool keepingInView_ = false;
};

}  // namespace ui
