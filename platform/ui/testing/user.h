// What a user does to the controls, for tests: move the focus, type, press
// keys, click, double-click, choose list items and tabs, scroll. Each call
// sends the events a user's action sends, so the controls raise their events
// in the order the program meets them; focus changes are delivered as the
// user makes them (LostFocus, GotFocus), before the click that caused them.
// Nothing waits: every call returns with its events handled.
//
//   user::Show(form);
//   user::Type(Txt_gm01[3], "12.5");
//   user::Focus(Txt_gm01[4]);            // Txt_gm01[3].LostFocus runs
//   user::DoubleClickCell(GridofGPow, 2, 1);
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/toolbar.h"

namespace ui::user {

/// Shows the form and makes it the active window.
void Show(QWidget& form);

/// The user puts the focus on the control (as a click on it would, without
/// the click). Nothing for a hidden, disabled or unfocusable control.
void Focus(ControlBase& control);

/// Focus on the control, then the text typed character by character
/// (each raises KeyPress, then reaches the control unless eaten).
void Type(ControlBase& control, const QString& text);

/// One key pressed on the control that has the focus within `control`
/// (the control itself, or the cell editor of a grid): Enter, Escape,
/// arrows, F2 …
void Key(ControlBase& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

/// The text a keyboard sends with the key: the character of a letter,
/// digit, space or sign (upper case with Shift), a control character with
/// Ctrl (Ctrl+A: 1), DEL with Delete, BS, CR, ESC and TAB; none for the
/// keys that type nothing (Insert, Home, the arrows, F1 …).
QString KeyboardText(Qt::Key key, Qt::KeyboardModifiers modifiers);

/// One key pressed as a keyboard sends it (with KeyboardText), where a
/// keyboard's keys go: the application's focus widget (a cell editor opened
/// by a click or a key included); `control` when nothing has the focus.
void Stroke(ControlBase& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

/// Mouse press and release on the control (its centre, or the point in
/// twips); the focus moves first where the control takes it.
void Click(ControlBase& control);
void ClickAt(ControlBase& control, int xTwips, int yTwips, Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(ControlBase& control);
/// The mouse moved over the control to the point in twips.
void MouseMove(ControlBase& control, int xTwips, int yTwips, Qt::MouseButtons buttons = Qt::NoButton);
/// Wheel turned over the control by `notches` (positive away from the user).
void Wheel(ControlBase& control, int notches);
/// The wheel turned over a widget that is no control (an open cell editor).
void WheelOver(QWidget& widget, int notches);

/// A click or double-click on a cell of a grid.
void ClickCell(FlexGrid& grid, int row, int col);
void DoubleClickCell(FlexGrid& grid, int row, int col);
/// A click or double-click on the part of a cell the grid shows where it
/// stands, not scrolled into view first (a cell cut off at the grid's foot);
/// nothing when no part of it shows.
void ClickShownCell(FlexGrid& grid, int row, int col);
void DoubleClickShownCell(FlexGrid& grid, int row, int col);

/// Opens the list and picks the item (the item shown too); nothing for a
/// text that is no item.
void Choose(DropList& list, const QString& item);

/// A click on the tab of `page` (nothing for a disabled tab).
void ChooseTab(TabControl& tabs, int page);

/// A click on the scroll bar's arrow (steps > 0 towards Max), or on the
/// track beside the thumb (pages).
void ScrollSteps(ScrollBar& bar, int steps);
void ScrollPages(ScrollBar& bar, int pages);
/// The thumb dragged to `value` and released.
void Drag(ScrollBar& bar, int value);

void ClickMenu(MenuItem& item);
void ClickButton(Toolbar& bar, int index);

/// The clock of a running timer strikes once (nothing when it is stopped).
void Tick(Timer& timer);

/// Click on the cell, type the text over its text (empty: erase it), then Enter.
void EditCell(NvrGrid& grid, int row, int col, const QString& text);
/// Double-click on a drop-list cell and pick the item from its list.
void ChooseInCell(NvrGrid& grid, int row, int col, const QString& item);

}  // namespace ui::user
