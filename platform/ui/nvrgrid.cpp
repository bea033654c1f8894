#include "platform/ui/nvrgrid.h"

#include "platform/ui/statusbar.h"
#include "platform/vbnumber.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <stdexcept>

namespace ui {

namespace {
constexpr Color kLockedLook = Rgb(224, 224, 224);  // shown on read-only cells without a colour of their own
const char* const kChosenProperty = "chosen";      // set on a cell's drop list once the user chose an item

/// The drop list of a drop-list cell: the wheel over it scrolls what is
/// under it and never steps its item (a notch would choose and store one).
class CellList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace

/// The editor of one cell: a line edit, or a drop list for a drop-list column.
class NvrCellEditor : public QStyledItemDelegate {
public:
    explicit NvrCellEditor(NvrGrid* grid)
        : QStyledItemDelegate(grid),
          grid_(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        if (grid_->ColKind(index.column()) == 1) {
            auto* list = new CellList(parent);
            list->addItems(grid_->ColList(index.column()));
            QObject::connect(
                list, &QComboBox::currentIndexChanged, list, [list] { list->setProperty(kChosenProperty, true); });
            QObject::connect(list, &QComboBox::activated, list, [this, list] {
                list->setProperty(kChosenProperty, true);
                auto* self = const_cast<NvrCellEditor*>(this);
                emit self->commitData(list);
                emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
            });
            editor = list;
        } else {
            editor = new QLineEdit(parent);
        }
        grid_->editor_ = editor;
        grid_->editorCell_ = {index.row(), index.column()};
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            list->setCurrentIndex(std::max(0, list->findText(text)));
            list->setProperty(kChosenProperty, false);  // the item it opens on
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
            line->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QString typed;
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // The item a list opens on is no choice: leaving it changes nothing.
            if (!list->property(kChosenProperty).toBool()) return;
            typed = list->currentText();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor))
            typed = line->text();
        grid_->TypedIntoCell(index.row(), index.column(), typed);
    }

    /// Enter stores the cell at once (Qt would store it later, from the event loop).
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    NvrGrid* grid_;
};

NvrGrid::NvrGrid(QWidget* parent)
    : FlexGrid(parent)
{
    setItemDelegate(new NvrCellEditor(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
    SetTabStops([this](int row, int col) { return !Locked(row, col); });
}

void NvrGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    const bool tabbed = forward || hint == QAbstractItemDelegate::EditPreviousItem;
    FlexGrid::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (tabbed && !TabPressed(forward)) LeaveByTab(forward);
}

std::pair<int, int> NvrGrid::EditedCell() const
{
    if (Editor()) return editorCell_;
    return FlexGrid::EditedCell();
}

void NvrGrid::SetRedraw(bool on)
{
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

void NvrGrid::Reset()
{
    EndEdit();
    columns_.clear();
    locks_.clear();
    tag_.clear();
    SetRows(0);
    SetCols(0);
    SetFixedRows(0);
    SetFixedCols(0);
}

void NvrGrid::SetCellText(int row, int col, const QString& text)
{
    SetTextMatrix(row, col, text);
    ApplyRowLocks(row);
}

void NvrGrid::SetRowText(int row, const QString& text)
{
    if (row < 0 || row >= Rows()) return;
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols(); ++c) SetTextMatrix(row, c, c < parts.size() ? parts[c] : QString());
    ApplyRowLocks(row);
}

const NvrGrid::Column* NvrGrid::ColumnOf(int col) const
{
    const auto at = columns_.find(col);
    return at == columns_.end() ? nullptr : &at->second;
}

void NvrGrid::SetColFormat(int col, const QString& pattern) { columns_[col].format = pattern; }

QString NvrGrid::ColFormat(int col) const
{
    const Column* c = ColumnOf(col);
    return c ? c->format : QString();
}

void NvrGrid::SetColKind(int col, int kind) { columns_[col].kind = kind; }

int NvrGrid::ColKind(int col) const
{
    const Column* c = ColumnOf(col);
    return c ? c->kind : 0;
}

void NvrGrid::SetColList(int col, const QString& items) { columns_[col].items = items.split(QLatin1Char('|')); }

QStringList NvrGrid::ColList(int col) const
{
    const Column* c = ColumnOf(col);
    return c ? c->items : QStringList();
}

void NvrGrid::SetColHint(int col, const QString& hint) { columns_[col].hint = hint; }

QString NvrGrid::ColHint(int col) const
{
    const Column* c = ColumnOf(col);
    return c ? c->hint : QString();
}

void NvrGrid::AddLockRule(int targetCol, int conditionCol, const QString& text)
{
    locks_.emplace(targetCol, LockRule{conditionCol, text});
    for (int r = 0; r < Rows(); ++r) ApplyRowLocks(r);
}

bool NvrGrid::Locked(int row, int col) const
{
    const auto [first, last] = locks_.equal_range(col);
    for (auto rule = first; rule != last; ++rule)
        if (TextMatrix(row, rule->second.condition) == rule->second.text) return true;
    return false;
}

void NvrGrid::EndEdit()
{
    // An editor closed by Enter lives on until the event loop deletes it.
    if (!Editing() || !editor_) return;
    QWidget* editor = editor_;
    editor_ = nullptr;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString NvrGrid::Stored(int col, const QString& typed) const
{
    const QString pattern = ColFormat(col);
    if (pattern.isEmpty() || typed.trimmed().isEmpty()) return typed;
    try {
        const double value = VbVal(typed.toStdString());
        const std::string shown = VbFormat(value, pattern.toStdString());
        // A value with more decimals than the format shows (one the cell
        // already held) stays as typed: a cell never rounds what it holds.
        if (VbVal(shown) != value) return typed.trimmed();
        return QString::fromStdString(shown);
    } catch (const std::exception&) {
        return typed;  // a number too large for the pattern stays as typed
    }
}

void NvrGrid::TypedIntoCell(int row, int col, const QString& typed)
{
    if (Locked(row, col) || validating_) return;
    if (typed == TextMatrix(row, col)) return;  // left as it was: nothing to check or store
    if (ValidateEdit) {
        // A message box of the check takes the focus from the editor, which
        // would store the same text again.
        validating_ = true;
        const bool accepted = ValidateEdit(row, col, typed);
        validating_ = false;
        if (!accepted) return;
    }
    SetTextMatrix(row, col, Stored(col, typed));
    ApplyRowLocks(row);
}

void NvrGrid::ApplyRowLocks(int row)
{
    if (locks_.empty()) return;
    for (auto rule = locks_.begin(); rule != locks_.end(); rule = locks_.upper_bound(rule->first))
        ApplyLook(row, rule->first);
}

void NvrGrid::ApplyLook(int row, int col)
{
    FlexGrid::ApplyLook(row, col);
    QTableWidgetItem* cell = Cell(row, col);
    if (!cell || IsFixed(row, col)) return;
    if (Locked(row, col)) {
        if (!cell->data(Qt::UserRole + 1).isValid()) cell->setBackground(ToQColor(kLockedLook));
        return;
    }
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
}

void NvrGrid::OpenEditor(QEvent* trigger)
{
    const QModelIndex at = model()->index(Row(), Col());
    if (!at.isValid() || !(at.flags() & Qt::ItemIsEditable)) return;
    const auto how =
        trigger && trigger->type() == QEvent::KeyPress && KeyAsciiOf(*static_cast<QKeyEvent*>(trigger)) >= 32
            ? QAbstractItemView::AnyKeyPressed
        : trigger && trigger->type() == QEvent::KeyPress ? QAbstractItemView::EditKeyPressed
                                                         : QAbstractItemView::DoubleClicked;
    scrollTo(at);  // a cut-off cell whole in view, its editor over all of it
    edit(at, how, how == QAbstractItemView::AnyKeyPressed ? trigger : nullptr);
}

void NvrGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    FlexGrid::mouseDoubleClickEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.row() == Row() && at.column() == Col())
        OpenEditor(event);  // not on a heading, which the press did not make current
}

void NvrGrid::PassKey(QKeyEvent* event)
{
    const int code = KeyAsciiOf(*event);
    if (code >= 32 || code == 13 || event->key() == Qt::Key_F2) {
        event->accept();
        OpenEditor(event);
        return;
    }
    FlexGrid::PassKey(event);
}

void NvrGrid::CurrentCellMoved()
{
    if (hintsOn_ && hintPanel_) hintPanel_->SetPanelText(ColHint(Col()));
}

}  // namespace ui
