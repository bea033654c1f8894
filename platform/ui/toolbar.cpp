/*
 * Keeps the actions, separators included, in one vector in insertion order, so a button's number
 * is its position there plus one. A click reaches ButtonClick only through an action's triggered
 * signal and events::Raise; setting the checked state from code does not emit that signal. Whether
 * the action group was created in the constructor decides how buttons behave later.
 */
#include "platform/ui/toolbar.h"

#include "platform/ui/events.h"

namespace ui {

Toolbar::Toolbar(Style style, QWidget* parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    if (style == Style::ButtonGroup) {
        group_ = new QActionGroup(this);
        group_->setExclusive(true);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

int Toolbar::AddButton(const QString& key, const QString& caption, const QString& toolTip, const QIcon& icon,
                       ButtonKind kind)
{
    QAction* action = addAction(icon, caption);
    action->setObjectName(key);
    if (!toolTip.isEmpty()) action->setToolTip(toolTip);
    if (group_) {
        action->setCheckable(true);
        group_->addAction(action);
    } else if (kind == ButtonKind::Check) {
        action->setCheckable(true);
    }
    buttons_.push_back(action);
    // Taken after the push, so the first button gets 1. The lambda copies the number, which stays
    // right because entries are only appended.
    const int index = ButtonCount();
    connect(action, &QAction::triggered, this, [this, index] {
        events::Raise([&] {
            if (ButtonClick) ButtonClick(index);
        });
    });
    return index;
}

int Toolbar::AddSeparator()
{
    buttons_.push_back(addSeparator());
    return ButtonCount();
}

int Toolbar::IndexOfKey(const QString& key) const
{
    for (int i = 0; i < ButtonCount(); ++i)
        if (buttons_[i]->objectName() == key) return i + 1;
    return 0;
}

void Toolbar::SetPressed(int index)
{
    // The exclusive group releases the button pressed before. Button throws std::out_of_range for
    // 0 or a number past the end.
    if (group_) Button(index)->setChecked(true);
}

int Toolbar::Pressed() const
{
    for (int i = 0; i < ButtonCount(); ++i)
        if (buttons_[i]->isCheckable() && buttons_[i]->isChecked()) return i + 1;
    return 0;
}

void Toolbar::SetButtonValue(int index, int value)
{
    QAction* action = Button(index);
    if (action->isCheckable()) action->setChecked(value != 0);
}

void Toolbar::Click(int index)
{
    QAction* action = Button(index);
    // trigger() flips a check button before the handler runs, so the handler reads the new state.
    if (!action->isSeparator() && action->isEnabled()) action->trigger();
}

}  // namespace ui
