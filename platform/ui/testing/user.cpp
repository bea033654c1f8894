/*
 * Turns a user's actions into Qt events sent straight to the widgets, so handlers have run by the
 * time a call returns. Mouse calls first check that the control is reachable, then move the focus,
 * then send press and release to the widget that takes the mouse; key calls pick the widget that
 * takes the keys. Focus changes are compared against a request counter in ui::events, and reported
 * by hand when Qt reported none. Cell clicks are turned into a point in the grid's viewport first.
 */
#include "platform/ui/testing/user.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QWheelEvent>

namespace ui::user {

namespace {

// isVisibleTo(window) asks whether the widget would show if its window did, so controls of a form
// never shown still count. isEnabled is false inside a disabled parent too.
bool Reachable(const QWidget* widget) { return widget->isEnabled() && widget->isVisibleTo(widget->window()); }

}  // namespace

QString KeyboardText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Delete: return QString(QChar(127));
    default: break;
    }
    // Ctrl is tested before Shift: Ctrl+C gives 2 + 1 = 3, with or without Shift, while Shift+C
    // gives 'C' and plain C gives 'c'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const int letter = key - Qt::Key_A;
        if (modifiers & Qt::ControlModifier) return QString(QChar(letter + 1));
        return QString(QChar((modifiers & Qt::ShiftModifier ? 'A' : 'a') + letter));
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier))
        return QString(QChar(static_cast<char16_t>(key)));
    return {};
}

namespace {

/// Where mouse events of the control go: the viewport of a grid.
QWidget* MouseTarget(ControlBase& control)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control.Widget())) return area->viewport();
    return control.Widget();
}

/// Where keys typed on the control go: an open cell editor, else the control.
QWidget* KeyTarget(ControlBase& control)
{
    // Asked anew for each key, since a handler may open or close the cell editor between two keys.
    if (auto* grid = dynamic_cast<NvrGrid*>(&control))
        if (QWidget* editor = grid->Editor()) return editor;
    return control.Widget();
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void PressAndRelease(QWidget* target, QPoint at, Qt::MouseButton button, bool twice)
{
    // Qt's held buttons describe the state after the event: the press includes its own button, the
    // release no longer does. A double-click is press, release, double-click, release, with no
    // second press.
    SendMouse(target, QEvent::MouseButtonPress, at, button, button);
    SendMouse(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    if (!twice) return;
    SendMouse(target, QEvent::MouseButtonDblClick, at, button, button);
    SendMouse(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

void FocusByMouse(ControlBase& control)
{
    QWidget* widget = control.Widget();
    if (Reachable(widget) && (widget->focusPolicy() & Qt::ClickFocus)) Focus(control);
}

QPoint CellCentre(FlexGrid& grid, int row, int col)
{
    QTableWidgetItem* cell = grid.item(row, col);
    // The negative point stands for "no cell"; PressCell drops it.
    if (!cell) return {-1, -1};
    grid.scrollTo(grid.model()->index(row, col));  // below the fixed rows (scrollToItem is not virtual)
    return grid.visualItemRect(cell).center();
}

/// The centre of the part of the cell that shows, {-1, -1} when none does.
QPoint ShownCentre(FlexGrid& grid, int row, int col)
{
    QTableWidgetItem* cell = grid.item(row, col);
    if (!cell) return {-1, -1};
    // A cell at y 190..209 in a viewport 200 high is cut to 190..199, so the click lands at y 194
    // and not on the hidden half.
    const QRect shown = grid.visualItemRect(cell).intersected(grid.viewport()->rect());
    return shown.isEmpty() ? QPoint(-1, -1) : shown.center();
}

/// A click (`twice`: a double-click) at `at` in the grid's cells; nothing
/// for a point {-1, -1} or a grid out of reach.
void PressCell(FlexGrid& grid, QPoint at, bool twice)
{
    if (!Reachable(&grid) || at.x() < 0) return;
    FocusByMouse(grid);
    PressAndRelease(grid.viewport(), at, Qt::LeftButton, twice);
}

QPoint Pixels(int xTwips, int yTwips) { return {TwipsToPixels(xTwips), TwipsToPixels(yTwips)}; }

}  // namespace

void Show(QWidget& form)
{
    form.show();
    QApplication::setActiveWindow(&form);
}

void Focus(ControlBase& control)
{
    QWidget* widget = control.Widget();
    if (!Reachable(widget) || widget->focusPolicy() == Qt::NoFocus) return;
    const int before = events::FocusRequests();
    widget->setFocus(Qt::MouseFocusReason);
    // Qt reports the change itself in the active window; otherwise (or when
    // Qt's focus was there already) the change is reported here.
    if (events::FocusRequests() == before) events::FocusTo(&control);
}

void Type(ControlBase& control, const QString& text)
{
    if (events::Focused() != &control) Focus(control);
    for (const QChar ch : text) {
        // Qt's key codes for letters are the upper-case ones, so 'a' goes out as key 65 with the
        // text "a".
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(KeyTarget(control), &press);
    }
}

void Stroke(ControlBase& control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = KeyTarget(control);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, KeyboardText(key, modifiers));
    QApplication::sendEvent(target, &press);
}

void Key(ControlBase& control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Fewer keys carry text here than in Stroke: a letter, Tab or Delete sent by Key has none.
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    if (key == Qt::Key_Escape) text = QString(QChar(27));
    if (key == Qt::Key_Backspace) text = QStringLiteral("\b");
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(KeyTarget(control), &press);
}

/// Where a click lands: an option's or a check box's mark, else the centre.
static QPoint ClickPoint(QWidget* target)
{
    // The mark sits at the left edge; the centre of a wide control may lie beyond its caption,
    // where Qt ignores the press. 200 wide gives x = 6, 8 wide gives x = 4.
    if (qobject_cast<QRadioButton*>(target) || qobject_cast<QCheckBox*>(target))
        return {std::min(6, target->width() / 2), target->height() / 2};
    return target->rect().center();
}

void Click(ControlBase& control)
{
    if (!Reachable(control.Widget())) return;
    FocusByMouse(control);
    QWidget* target = MouseTarget(control);
    PressAndRelease(target, ClickPoint(target), Qt::LeftButton, false);
}

void ClickAt(ControlBase& control, int xTwips, int yTwips, Qt::MouseButton button)
{
    if (!Reachable(control.Widget())) return;
    FocusByMouse(control);
    PressAndRelease(MouseTarget(control), Pixels(xTwips, yTwips), button, false);
}

void DoubleClick(ControlBase& control)
{
    if (!Reachable(control.Widget())) return;
    FocusByMouse(control);
    QWidget* target = MouseTarget(control);
    PressAndRelease(target, target->rect().center(), Qt::LeftButton, true);
}

void MouseMove(ControlBase& control, int xTwips, int yTwips, Qt::MouseButtons buttons)
{
    if (!Reachable(control.Widget())) return;
    SendMouse(MouseTarget(control), QEvent::MouseMove, Pixels(xTwips, yTwips), Qt::NoButton, buttons);
}

void Wheel(ControlBase& control, int notches) { WheelOver(*MouseTarget(control), notches); }

void WheelOver(QWidget& widget, int notches)
{
    QWidget* target = &widget;
    const QPointF at = QPointF(target->rect().center());
    // Qt counts the wheel in eighths of a degree, 120 to a notch, so -1 notch is sent as -120.
    QWheelEvent event(at,
                      QPointF(target->mapToGlobal(at.toPoint())),
                      QPoint(),
                      QPoint(0, 120 * notches),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &event);
}

void ClickCell(FlexGrid& grid, int row, int col)
{
    // Checked before CellCentre runs, because that call scrolls the grid and an unreachable grid
    // must stay where it is.
    if (Reachable(&grid)) PressCell(grid, CellCentre(grid, row, col), false);
}

void DoubleClickCell(FlexGrid& grid, int row, int col)
{
    if (Reachable(&grid)) PressCell(grid, CellCentre(grid, row, col), true);
}

void ClickShownCell(FlexGrid& grid, int row, int col) { PressCell(grid, ShownCentre(grid, row, col), false); }

void DoubleClickShownCell(FlexGrid& grid, int row, int col) { PressCell(grid, ShownCentre(grid, row, col), true); }

void Choose(DropList& list, const QString& item)
{
    if (!Reachable(&list)) return;
    const int index = list.findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return;
    FocusByMouse(list);
    list.setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's choice; emitting it
    // here also covers choosing the item already shown.
    emit list.activated(index);
}

void ChooseTab(TabControl& tabs, int page)
{
    if (!Reachable(&tabs) || page < 0 || page >= tabs.count() || !tabs.isTabEnabled(page)) return;
    const int before = events::FocusRequests();
    tabs.tabBar()->setFocus(Qt::MouseFocusReason);
    // Qt's focus goes to the inner tab bar, but the change is reported for the tab control as a
    // whole.
    if (events::FocusRequests() == before) events::FocusTo(&tabs);
    tabs.setCurrentIndex(page);
}

void ScrollSteps(ScrollBar& bar, int steps)
{
    if (!Reachable(&bar)) return;
    // One action per step, so each step can raise its own change; -3 sends three single steps down
    // and 0 sends none.
    for (int i = 0; i < std::abs(steps); ++i)
        bar.triggerAction(steps > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

void ScrollPages(ScrollBar& bar, int pages)
{
    if (!Reachable(&bar)) return;
    for (int i = 0; i < std::abs(pages); ++i)
        bar.triggerAction(pages > 0 ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
}

void Drag(ScrollBar& bar, int value)
{
    if (!Reachable(&bar)) return;
    bar.setSliderDown(true);
    bar.setSliderPosition(value);
    // On release Qt takes over the slider's position if the value has not followed it during the
    // drag.
    bar.setSliderDown(false);
}

void ClickMenu(MenuItem& item)
{
    if (item.Enabled() && item.Visible()) item.Action()->trigger();
}

void ClickButton(Toolbar& bar, int index) { bar.Click(index); }

void Tick(Timer& timer)
{
    if (timer.Running()) events::Raise(timer.Tick);
}

void EditCell(NvrGrid& grid, int row, int col, const QString& text)
{
    ClickCell(grid, row, col);
    // The click may not have made this cell current; stopping here keeps the text out of another
    // cell.
    if (grid.Row() != row || grid.Col() != col) return;
    Key(grid, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(grid.Editor());
    if (!line) return;
    line->selectAll();
    // With the text selected, the first typed character replaces it; an empty text has no such
    // character, so Delete does the erasing.
    if (text.isEmpty()) {
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(line, &erase);
    }
    // These keys go to the line edit itself, not through KeyTarget, while the closing Enter goes
    // to whichever editor is open then.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(line, &press);
    }
    Key(grid, Qt::Key_Return);
}

void ChooseInCell(NvrGrid& grid, int row, int col, const QString& item)
{
    DoubleClickCell(grid, row, col);
    auto* list = qobject_cast<QComboBox*>(grid.Editor());
    // Without a combo box open after the double-click there is nothing to choose from.
    if (!list) return;
    const int index = list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return;
    list->hidePopup();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace ui::user
