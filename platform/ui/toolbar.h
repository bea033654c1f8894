// Tool bar with numbered buttons (1 = the first, separators count), each with
// a key. In the button-group style the buttons are checkable and exactly one
// is pressed at a time; in the plain style a check button shows a pressed
// state (Value 1) that a click toggles and code sets. ButtonClick(index)
// runs as an event handler (events.h).
#pragma once

#include <QActionGroup>
#include <QIcon>
#include <QToolBar>
#include <functional>
#include <vector>

namespace ui {

class Toolbar : public QToolBar {
public:
    enum class Style { Plain, ButtonGroup };
    enum class ButtonKind { Push, Check };
    Toolbar(Style style, QWidget* parent = nullptr);

    /// Adds the next button; returns its number.
    int AddButton(const QString& key, const QString& caption, const QString& toolTip, const QIcon& icon,
                  ButtonKind kind = ButtonKind::Push);
    int AddSeparator();

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    QAction* Button(int index) const { return buttons_.at(index - 1); }
    int IndexOfKey(const QString& key) const;
    void SetButtonEnabled(int index, bool enabled) { Button(index)->setEnabled(enabled); }
    bool ButtonEnabled(int index) const { return Button(index)->isEnabled(); }
    /// Presses a button of a button-group tool bar (no click is raised).
    void SetPressed(int index);
    /// The pressed button of a button-group tool bar, 0 when none.
    int Pressed() const;
    /// Pressed state of a check button (or a button-group one): 1 pressed, 0 not.
    int ButtonValue(int index) const { return Button(index)->isChecked() ? 1 : 0; }
    /// Sets the pressed state of a check button; no click is raised.
    void SetButtonValue(int index, int value);
    /// Raises the click of a button as the user would (nothing for a disabled one).
    void Click(int index);

    std::function<void(int index)> ButtonClick;

private:
    QActionGroup* group_ = nullptr;  // ButtonGroup style only
    std::vector<QAction*> buttons_;
};

}  // namespace ui
