/*
 * Builds a grid with fixed rows and columns on QTableWidget, sized in twips, with its current cell
 * in row_ and col_. The fixed rows stay in sight through heads_, a second view of the same model
 * laid over the top of the viewport, which PlaceHeads must refit after size changes; fixed columns
 * scroll with the rest. Setters store a colour or alignment and ApplyLook works out what each cell
 * shows. Mouse, Tab and arrow keys change row_ and col_, then call ShowCurrent and
 * CurrentCellMoved, while SetRow and SetCol leave out the latter.
 */
#include "platform/ui/flexgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

namespace {

// Kept apart from Qt's background and foreground roles, which ApplyLook overwrites, so that a cell
// without its own colour goes on following the grid's.
constexpr int kBackRole = Qt::UserRole + 1;  // a cell's own back colour, when set
constexpr int kForeRole = Qt::UserRole + 2;  // a cell's own text colour, when set
constexpr int kDefaultColWidthTwips = 960;
constexpr int kDefaultRowHeightTwips = 240;

Qt::Alignment QtCellAlignment(CellAlign alignment, const QString& text)
{
    switch (alignment) {
    case CellAlign::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case CellAlign::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlign::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case CellAlign::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case CellAlign::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlign::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case CellAlign::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case CellAlign::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case CellAlign::General: break;
    }
    bool number = false;
    text.trimmed().toDouble(&number);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

/// The look of the grids' scroll bars: the handle a raised button over a
/// hatched groove. The default style draws the handle in the groove's light
/// colour and the free part of the groove as a grey block, so that a handle
/// that fills most of the bar reads as a small one at the other end.
QStyle* ScrollBarLook()
{
    // One style shared by the grids, made on first use. The pointer turns null when the
    // application that owns the style is destroyed. Without an application, or when the style
    // cannot be created, the result is null and the scroll bars keep their default look.
    static QPointer<QStyle> look;
    if (!look && qApp) {
        look = QStyleFactory::create(QStringLiteral("Windows"));
        if (look) look->setParent(qApp);  // lives as long as the application
    }
    return look;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : Control<QTableWidget>(parent)
{
    // Hidden headers still hold the column widths and row heights.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(TwipsToPixels(kDefaultColWidthTwips));
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(kDefaultRowHeightTwips));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    viewport()->setMouseTracking(true);
    // This also makes the scroll bar's value a pixel count, which scrollTo relies on for its
    // correction.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);  // the cells scroll below the fixed rows
    if (QStyle* look = ScrollBarLook()) {
        verticalScrollBar()->setStyle(look);
        horizontalScrollBar()->setStyle(look);
    }

    heads_ = new QTableView(this);
    // Sharing the model gives the heads the same texts, colours and alignments. Row heights and
    // column widths belong to each view, so PlaceHeads copies them.
    heads_->setModel(model());
    heads_->setFocusPolicy(Qt::NoFocus);
    // The mouse falls through to the grid, so mousePressEvent has to find out for itself whether a
    // press is on the heads.
    heads_->setAttribute(Qt::WA_TransparentForMouseEvents);
    heads_->horizontalHeader()->hide();
    heads_->verticalHeader()->hide();
    heads_->horizontalHeader()->setMinimumSectionSize(1);
    heads_->verticalHeader()->setMinimumSectionSize(1);
    heads_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    heads_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    heads_->setFrameShape(QFrame::NoFrame);
    heads_->setSelectionMode(QAbstractItemView::NoSelection);
    heads_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    heads_->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceHeads(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row) {
        if (row < fixedRows_) PlaceHeads();
    });
    // Only sideways scrolling is passed on, so the heads keep showing the top rows while the cells
    // scroll below them.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, heads_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { KeepEditedCellInView(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { KeepEditedCellInView(); });

    setRowCount(2);
    setColumnCount(2);
    FillItems();
    ShowCurrent();
}

// fixedRows_ can exceed the row count, because SetRows does not lower it: with two fixed rows,
// SetRows(1) leaves one height to add.
int FlexGrid::HeadsHeight() const
{
    int height = 0;
    for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r) height += rowHeight(r);
    return height;
}

// Copies to the heads what the model does not carry: sizes, wrapping, eliding, grid lines and the
// sideways position. Without fixed rows, or with fixed rows of no height, the heads are hidden.
void FlexGrid::PlaceHeads()
{
    const int height = HeadsHeight();
    if (height == 0) {
        heads_->hide();
        return;
    }
    for (int c = 0; c < columnCount(); ++c) heads_->setColumnWidth(c, columnWidth(c));
    for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r) heads_->setRowHeight(r, rowHeight(r));
    heads_->setWordWrap(wordWrap());
    heads_->setTextElideMode(textElideMode());
    heads_->setShowGrid(showGrid());
    // The heads are a child of the grid, not of its viewport, hence the viewport's offset. Their
    // height is capped: 60 pixels of heads in a viewport 40 high get 40.
    heads_->setGeometry(viewport()->x(), viewport()->y(), viewport()->width(), std::min(height, viewport()->height()));
    heads_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    heads_->show();  // over the cells, under the controls placed over the grid later (load-grid headings)
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    PlaceHeads();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    updateGeometries();  // scroll ranges after sizes changed since the last layout
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid() || index.row() < fixedRows_) return;
    // Qt takes a cell under the heads for visible, so it is brought down by the covered part. With
    // heads 40 high and the cell's top at 15, the bar goes back by 25 and the cell starts at 40,
    // just below the heads.
    const int above = HeadsHeight() - visualRect(index).top();
    if (above > 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - above);
}

// The editor is tied to the cell that is current now; later changes of row_ and col_ do not move
// it to another cell.
void FlexGrid::HoldEditorOverCell(QWidget* editor)
{
    heldEditor_ = editor;
    heldCell_ = {row_, col_};
    KeepEditedCellInView();
}

// Gives {-1, -1} when there is no editor, when it is hidden, or when its cell no longer exists
// after the grid shrank. Nothing has to be reset when editing ends, since hiding the editor is
// enough. isVisibleTo also holds while the window itself is not shown yet.
std::pair<int, int> FlexGrid::EditedCell() const
{
    if (!heldEditor_ || !heldEditor_->isVisibleTo(window()) || !Inside(heldCell_.first, heldCell_.second))
        return {-1, -1};
    return heldCell_;
}

QWidget* FlexGrid::CellEditor() const { return EditedCell().first < 0 ? nullptr : heldEditor_.data(); }

// Runs on each scroll, so scrolling the edited cell out of sight is undone, and an editor whose
// cell merely shifts goes along with it.
void FlexGrid::KeepEditedCellInView()
{
    const auto [row, col] = EditedCell();
    // scrollTo moves the scroll bars, whose valueChanged signals lead back here; the flag ends
    // that recursion.
    if (row < 0 || keepingInView_) return;
    keepingInView_ = true;
    const QModelIndex cell = model()->index(row, col);
    scrollTo(cell);
    keepingInView_ = false;
    // A held editor stands in the grid's container: over the cell's new place.
    if (QWidget* editor = heldEditor_.data(); editor && editor->isVisibleTo(window()) && editor->parentWidget()) {
        // The viewport and the editor's parent have different origins, so the position goes
        // through window coordinates.
        const QPoint at = viewport()->mapTo(window(), visualRect(cell).topLeft());
        editor->move(editor->parentWidget()->mapFrom(window(), at));
    }
}

QTableWidgetItem* FlexGrid::Cell(int row, int col) const { return Inside(row, col) ? item(row, col) : nullptr; }

// QTableWidget creates no items by itself, and Cell returns nullptr for a place without one, so
// setters would do nothing there. Run this after adding rows or columns; existing items are kept.
void FlexGrid::FillItems()
{
    // Silences the table's own signals, such as itemChanged; the model's signals still reach both
    // views.
    const QSignalBlocker quiet(this);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (item(r, c) == nullptr) {
                setItem(r, c, new QTableWidgetItem);
                ApplyLook(r, c);
            }
}

void FlexGrid::SetRows(int rows)
{
    if (rows < 0) return;
    setRowCount(rows);
    // New rows get -1, meaning that no height in twips was set for them.
    rowTwips_.resize(rows, -1);
    FillItems();
    // From row 7, SetRows(5) makes row 4 current. CurrentCellMoved is not called for this.
    if (row_ >= rows) row_ = std::max(0, rows - 1);
    ShowCurrent();
    PlaceHeads();
}

void FlexGrid::SetCols(int cols)
{
    if (cols < 0) return;
    setColumnCount(cols);
    colTwips_.resize(cols, -1);
    // Dropped columns lose their alignment, so columns added again later start as General.
    colAlign_.resize(cols, CellAlign::General);
    fixedAlign_.resize(cols, CellAlign::General);
    FillItems();
    if (col_ >= cols) col_ = std::max(0, cols - 1);
    ShowCurrent();
    PlaceHeads();
}

void FlexGrid::SetFixedRows(int rows)
{
    if (rows < 0 || rows > rowCount()) return;
    fixedRows_ = rows;
    // Being fixed decides a cell's default back colour and which alignment applies, so all cells
    // are done again. The current cell stays where it is, even if it is now fixed.
    ApplyLookAll();
    PlaceHeads();
}

void FlexGrid::SetFixedCols(int cols)
{
    if (cols < 0 || cols > columnCount()) return;
    fixedCols_ = cols;
    ApplyLookAll();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem* cell = Cell(row, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    QTableWidgetItem* cell = Cell(row, col);
    if (!cell) return;
    cell->setText(text);
    // General alignment depends on the text: a cell going from "abc" to "12" has to change sides.
    ApplyLook(row, col);
}

void FlexGrid::SetRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    row_ = row;
    ShowCurrent();
}

void FlexGrid::SetCol(int col)
{
    if (col < 0 || col >= columnCount()) return;
    col_ = col;
    ShowCurrent();
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount()) return 0;
    // Hands over both the width in pixels and the twips last set, or -1 for none. The size check
    // is needed because the vector may be shorter than the column count until a setter resizes it.
    return ReadBackTwips(columnWidth(col), col < static_cast<int>(colTwips_.size()) ? colTwips_[col] : -1);
}

void FlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount()) return;
    colTwips_.resize(columnCount(), -1);
    colTwips_[col] = std::max(0, twips);
    // A changed width emits sectionResized, which refits the heads through PlaceHeads.
    setColumnWidth(col, TwipsToPixels(colTwips_[col]));
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= rowCount()) return 0;
    return ReadBackTwips(rowHeight(row), row < static_cast<int>(rowTwips_.size()) ? rowTwips_[row] : -1);
}

void FlexGrid::SetRowHeight(int row, int twips)
{
    if (row < 0 || row >= rowCount()) return;
    rowTwips_.resize(rowCount(), -1);
    rowTwips_[row] = std::max(0, twips);
    setRowHeight(row, TwipsToPixels(rowTwips_[row]));
}

CellAlign FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < int(colAlign_.size()) ? colAlign_[col] : CellAlign::General;
}

void FlexGrid::SetColAlignment(int col, CellAlign alignment)
{
    if (col < 0 || col >= columnCount()) return;
    colAlign_[col] = alignment;
    // Fixed cells are visited too but keep their look, as ApplyLook takes their alignment from
    // FixedAlignment.
    for (int r = 0; r < rowCount(); ++r) ApplyLook(r, col);
}

CellAlign FlexGrid::FixedAlignment(int col) const
{
    return col >= 0 && col < int(fixedAlign_.size()) ? fixedAlign_[col] : CellAlign::General;
}

void FlexGrid::SetFixedAlignment(int col, CellAlign alignment)
{
    if (col < 0 || col >= columnCount()) return;
    fixedAlign_[col] = alignment;
    for (int r = 0; r < rowCount(); ++r) ApplyLook(r, col);
}

// The distance in twips from the grid's left edge to the current cell. visualItemRect counts from
// the viewport, so the viewport's offset is added. The result changes with scrolling and is
// negative for a cell well off to the left.
int FlexGrid::CellLeft() const
{
    const QTableWidgetItem* cell = Cell(row_, col_);
    if (!cell) return 0;
    return (viewport()->x() + visualItemRect(cell).x()) * kTwipsPerPixel;
}

int FlexGrid::CellTop() const
{
    const QTableWidgetItem* cell = Cell(row_, col_);
    if (!cell) return 0;
    return (viewport()->y() + visualItemRect(cell).y()) * kTwipsPerPixel;
}

Color FlexGrid::CellBackColor() const
{
    const QTableWidgetItem* cell = Cell(row_, col_);
    // Tests for a stored value rather than for zero, so that an own colour of 0 counts as set.
    if (cell && cell->data(kBackRole).isValid()) return cell->data(kBackRole).toInt();
    return IsFixed(row_, col_) ? backFixed_ : back_;
}

void FlexGrid::SetCellBackColor(Color color)
{
    if (QTableWidgetItem* cell = Cell(row_, col_)) {
        cell->setData(kBackRole, color);
        ApplyLook(row_, col_);
    }
}

Color FlexGrid::CellForeColor() const
{
    const QTableWidgetItem* cell = Cell(row_, col_);
    if (cell && cell->data(kForeRole).isValid()) return cell->data(kForeRole).toInt();
    return fore_;
}

void FlexGrid::SetCellForeColor(Color color)
{
    if (QTableWidgetItem* cell = Cell(row_, col_)) {
        cell->setData(kForeRole, color);
        ApplyLook(row_, col_);
    }
}

void FlexGrid::SetBackColor(Color color)
{
    back_ = color;
    // Cells with their own back colour keep it, and so do the fixed ones.
    ApplyLookAll();
}

void FlexGrid::SetBackColorFixed(Color color)
{
    backFixed_ = color;
    ApplyLookAll();
}

// Works out what Qt draws for one cell: its own colours come first, then the grid's. It has to run
// again after a change to the text, the colours, the alignments or the number of fixed rows or
// columns.
void FlexGrid::ApplyLook(int row, int col)
{
    QTableWidgetItem* cell = Cell(row, col);
    if (!cell) return;
    const bool fixed = IsFixed(row, col);
    const QVariant ownBack = cell->data(kBackRole);
    const QVariant ownFore = cell->data(kForeRole);
    cell->setBackground(ToQColor(ownBack.isValid() ? ownBack.toInt() : fixed ? backFixed_ : back_));
    cell->setForeground(ToQColor(ownFore.isValid() ? ownFore.toInt() : fore_));
    const CellAlign alignment = fixed ? FixedAlignment(col) : ColAlignment(col);
    cell->setTextAlignment(QtCellAlignment(alignment, cell->text()));
    // Enabled only, so Qt neither selects nor edits the cell.
    cell->setFlags(Qt::ItemIsEnabled);
}

void FlexGrid::ApplyLookAll()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) ApplyLook(r, c);
}

// Copies row_ and col_ to Qt's current index without selecting anything. With auto-scroll on, Qt
// may scroll to that cell.
void FlexGrid::ShowCurrent()
{
    if (!Inside(row_, col_)) return;
    const QModelIndex at = model()->index(row_, col_);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    pressedOnGrid_ = true;
    afterDoubleClick_ = false;
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool onHeads = event->position().y() < HeadsHeight();  // a cell scrolled below the fixed rows
    if (event->button() == Qt::LeftButton && at.isValid() && !onHeads && !IsFixed(at.row(), at.column()) &&
        (at.row() != row_ || at.column() != col_)) {
        row_ = at.row();
        col_ = at.column();
        // A cell pressed stays under the pointer: a cut-off cell is not
        // scrolled into view until its editor opens.
        const bool autoScrolling = hasAutoScroll();
        setAutoScroll(false);
        ShowCurrent();
        setAutoScroll(autoScrolling);
        CurrentCellMoved();
    }
    // Comes after the move, so a MouseDown handler already finds the pressed cell in row_ and
    // col_.
    RaiseMouse(MouseDown, *event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseMouse(MouseUp, *event);
    // A release whose press did not reach the grid raises MouseUp but no Click.
    if (!pressedOnGrid_) return;
    pressedOnGrid_ = false;
    if (afterDoubleClick_) {
        afterDoubleClick_ = false;  // the second release of a double-click
        return;
    }
    if (event->button() == Qt::LeftButton) RaiseClick(Click);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so the press is noted here. A full
    // double-click gives Click, DblClick and two MouseUps, but no second Click.
    pressedOnGrid_ = true;
    afterDoubleClick_ = true;
    if (event->button() == Qt::LeftButton) events::Raise(DblClick);
}

std::pair<int, int> FlexGrid::NextTabStop(int row, int col, bool forward) const
{
    if (!tabStop_) return {-1, -1};
    const int cols = columnCount();
    const int step = forward ? 1 : -1;
    // Cells are numbered row by row, so a step past a row's end lands in the next one: with 4
    // columns, (1, 3) is 7 and the next is 8, which is (2, 0). The starting cell is not tested.
    // With no columns the loop does not run, so nothing is divided by zero.
    for (int at = row * cols + col + step; at >= 0 && at < rowCount() * cols; at += step) {
        const int r = at / cols;
        const int c = at % cols;
        if (!IsFixed(r, c) && tabStop_(r, c)) return {r, c};
    }
    return {-1, -1};
}

bool FlexGrid::TabPressed(bool forward)
{
    if (!tabStop_) return Control<QTableWidget>::TabPressed(forward);
    const auto [row, col] = NextTabStop(row_, col_, forward);
    // No stop is left in that direction: the current cell stays and the caller learns that the key
    // was not used.
    if (row < 0) return false;
    row_ = row;
    col_ = col;
    ShowCurrent();
    // Scrolls before CurrentCellMoved, so that whatever it starts finds the cell in its final
    // place.
    scrollTo(model()->index(row_, col_));
    CurrentCellMoved();
    return true;
}

void FlexGrid::LeaveByTab(bool forward)
{
    // Qt moves on from the widget that has its focus: the grid takes it first.
    setFocus(Qt::TabFocusReason);
    QTableWidget::focusNextPrevChild(forward);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // A KeyPress of Esc or BackSpace would open the cell's editor with
    // nothing in it; BackSpace does nothing on a cell, as Delete does.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    Control<QTableWidget>::keyPressEvent(event);
}

// Moves the current cell by arrow key. Keys are accepted here without going to Qt's table, whose
// own navigation would change its current index and leave row_ and col_ behind.
void FlexGrid::PassKey(QKeyEvent* event)
{
    int row = row_;
    int col = col_;
    switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    default: event->accept(); return;  // the KeyPress handler has had the key
    }
    event->accept();
    // At an edge or beside a fixed cell the arrow is used up without a move: with one fixed row,
    // Up from row 1 does nothing.
    if (!Inside(row, col) || IsFixed(row, col)) return;
    row_ = row;
    col_ = col;
    ShowCurrent();
    scrollTo(model()->index(row_, col_));
    CurrentCellMoved();
}

}  // namespace ui
