// The table grid of the corrosion rows and the soil layers: a FlexGrid the
// user types into, cell by cell, with drop-list columns, formatted columns,
// read-only cells by lock rule and a hint per column in the status bar.
//
// Editing: a double-click, F2/Enter or a typed character opens the cell's
// editor (a typed character replaces the text); Enter or leaving the cell
// stores it, Escape drops it. Tab and Shift+Tab, in an editor or on the
// grid, go to the next (previous) cell that can be typed into, and leave the
// grid after the last (first) one. A drop-list column offers its items (the
// wheel over its open list never steps them; a list left without a choice
// changes nothing, also on a cell whose text is no item); a column
// with a format ("#0.000") stores a typed number in that format (an empty
// cell stays empty). A cell is read-only while a lock rule holds for its row.
// Code writes (SetCellText, SetRowText) are stored as given.
#pragma once

#include "platform/ui/flexgrid.h"

#include <QPointer>
#include <QStringList>
#include <map>
#include <vector>

namespace ui {

class StatusBar;

class NvrGrid : public FlexGrid {
public:
    explicit NvrGrid(QWidget* parent = nullptr);

    /// Off: changes are not drawn until it is switched on again.
    void SetRedraw(bool on);
    /// Back to an empty grid: formats, kinds, lists, hints and lock rules go.
    void Reset();

    QString CellText(int row, int col) const { return TextMatrix(row, col); }
    void SetCellText(int row, int col, const QString& text);
    /// Sets the cells of `row` from column 0 on to the parts of `text`
    /// split at TAB characters; cells past the last part become empty.
    void SetRowText(int row, const QString& text);

    /// VB number pattern ("#0.000", "#0.0") for typed numbers; "" none.
    void SetColFormat(int col, const QString& pattern);
    QString ColFormat(int col) const;
    /// 1 makes a drop-list column; 0 a text column.
    void SetColKind(int col, int kind);
    int ColKind(int col) const;
    /// The items of a drop-list column, separated by "|".
    void SetColList(int col, const QString& items);
    QStringList ColList(int col) const;
    void SetColHint(int col, const QString& hint);
    QString ColHint(int col) const;
    /// Where the hint of the current cell's column is shown (panel 1).
    void SetHintPanel(StatusBar* panel) { hintPanel_ = panel; }
    void SetHintsOn(bool on) { hintsOn_ = on; }
    /// Cell (row, target) is read-only while cell (row, condition) shows
    /// `text`; several rules may name the same target column.
    void AddLockRule(int targetCol, int conditionCol, const QString& text);
    bool Locked(int row, int col) const;

    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    /// Stores the text of a cell being edited into the cell.
    void EndEdit();
    /// Raised when the user stores a typed text (or a chosen item) into cell
    /// (row, col), before it is stored; false refuses it: the cell keeps its
    /// text. A text left as the cell shows it raises nothing.
    std::function<bool(int row, int col, const QString& typed)> ValidateEdit;
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    /// The open cell editor (a QLineEdit or a QComboBox), nullptr when none.
    QWidget* Editor() const { return Editing() ? editor_.data() : nullptr; }
    std::pair<int, int> EditedCell() const override;
    QWidget* CellEditor() const override { return Editor(); }

protected:
    /// Tab or Shift+Tab in a cell editor stores the cell and moves on as Tab
    /// on the grid does.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void PassKey(QKeyEvent* event) override;
    void CurrentCellMoved() override;
    void ApplyLook(int row, int col) override;

private:
    friend class NvrCellEditor;
    struct LockRule {
        int condition;
        QString text;
    };
    struct Column {
        QString format;
        int kind = 0;
        QStringList items;
        QString hint;
    };
    const Column* ColumnOf(int col) const;
    /// A typed text as the column stores it.
    QString Stored(int col, const QString& typed) const;
    void TypedIntoCell(int row, int col, const QString& typed);
    void ApplyRowLocks(int row);
    void OpenEditor(QEvent* trigger);

    std::map<int, Column> columns_;
    std::multimap<int, LockRule> locks_;  // by target column
    StatusBar* hintPanel_ = nullptr;
    bool hintsOn_ = false;
    QString tag_;
    QPointer<QWidget> editor_;
    std::pair<int, int> editorCell_{-1, -1};  // the cell editor_ was opened on
    bool validating_ = false;
};

}  // namespace ui
