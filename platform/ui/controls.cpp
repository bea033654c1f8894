/*
 * Each control pairs a Qt widget with the properties a screen works with: setters keep the value
 * as given and hand the widget a converted one, and Qt signals and events come back as handler
 * calls made inside events::Raise. ControlBase does the geometry, focus and mouse part through its
 * widget pointer, and the control classes connect their own signals in their constructors. Where a
 * signal fires for code writes as well as for the user, the setter just writes; DropList listens
 * to a signal only the user causes, so its setters raise Click themselves. Timer and MenuItem are
 * plain QObjects outside ControlBase.
 */
#include "platform/ui/controls.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace ui {

QColor ToQColor(Color color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

Color FromQColor(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

// Rounds to the nearest pixel, halves away from zero: 850 twips are 56.67 pixels and give 57,
// where integer division would give 56.
int TwipsToPixels(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }

// Named keys are decided by key code first, because their text is a control character or differs
// by platform. Tab gives 0 here since Control::event deals with it before keyPressEvent. Any other
// key counts only when its text is a single UTF-16 unit, so arrows, which have no text, give 0.
// The result is a UTF-16 code, not a CP932 one: "a" gives 97.
int KeyAsciiOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    const QString text = event.text();
    if (text.size() != 1) return 0;
    const char16_t ch = text[0].unicode();
    // Drops control characters such as those Ctrl with a letter can produce, Delete (127), and
    // half of a surrogate pair, which is no character by itself.
    if (ch < 32 || ch == 127 || QChar::isSurrogate(ch)) return 0;
    return ch;
}

namespace {

// The codes are bits and add up: Shift with Ctrl gives 1 | 2 = 3.
int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= kAltMask;
    return shift;
}

// Takes a set of buttons so that one function serves a single changed button and the buttons held
// during a move; left and middle together give 5.
int ButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton) code |= kLeftButton;
    if (buttons & Qt::RightButton) code |= kRightButton;
    if (buttons & Qt::MiddleButton) code |= kMiddleButton;
    return code;
}

// Changes one role on a copy of the palette, so colours set earlier for other roles stay. The
// colour goes into all colour groups, so it also shows while the widget is disabled.
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, ToQColor(color));
    widget->setPalette(palette);
}

Qt::Alignment QtAlignment(Align alignment)
{
    switch (alignment) {
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

/// Passes the focus of a part (the tab bar of a tab control) to its control.
class FocusWatcher : public QObject {
public:
    // The parent owns the watcher and deletes it along with itself.
    FocusWatcher(QObject* parent, std::function<void(Qt::FocusReason)> entered)
        : QObject(parent),
          entered_(std::move(entered))
    {
    }
    // Runs before the watched widget handles the event, and passes on the base result so that the
    // widget still receives its focus event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) entered_(static_cast<QFocusEvent*>(event)->reason());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::FocusReason)> entered_;
};

}  // namespace

// ---- ControlBase ----

ControlBase::ControlBase(QWidget* self)
    : self_(self)
{
}

// ControlBase is the second base of Control, so this runs while the Qt widget part still exists
// but its address is about to become invalid for events.
ControlBase::~ControlBase() { events::Forget(this); }

// Example: 1000 twips set 67 pixels and read back as 1000 while the widget has 67; if a layout
// makes it 80 pixels, the result is 1200. The -1 of a value never set falls through to the pixels.
int ReadBackTwips(int pixels, int setTwips)
{
    return setTwips >= 0 && TwipsToPixels(setTwips) == pixels ? setTwips : pixels * kTwipsPerPixel;
}

int ControlBase::Left() const { return ReadBackTwips(self_->x(), leftTwips_); }
int ControlBase::Top() const { return ReadBackTwips(self_->y(), topTwips_); }
int ControlBase::Width() const { return ReadBackTwips(self_->width(), widthTwips_); }
int ControlBase::Height() const { return ReadBackTwips(self_->height(), heightTwips_); }

// The other coordinate comes from the widget in pixels, not from the stored twips, so a place
// given by a layout is not undone.
void ControlBase::SetLeft(int twips)
{
    leftTwips_ = twips;
    self_->move(TwipsToPixels(twips), self_->y());
}

void ControlBase::SetTop(int twips)
{
    topTwips_ = twips;
    self_->move(self_->x(), TwipsToPixels(twips));
}

// Clamping to 0 also keeps a negative width from being taken for the -1 that means never set.
void ControlBase::SetWidth(int twips)
{
    widthTwips_ = std::max(0, twips);
    self_->resize(TwipsToPixels(widthTwips_), self_->height());
}

// The requested twips are stored even when the control insists on its own height. A drop list 24
// pixels high given 300 twips (20 pixels) stays at 24, and Height() then reports 360 because the
// pixels disagree.
void ControlBase::SetHeight(int twips)
{
    const int fixed = FixedHeight();
    heightTwips_ = std::max(0, twips);
    self_->resize(self_->width(), fixed >= 0 ? fixed : TwipsToPixels(heightTwips_));
}

void ControlBase::Move(int left, int top, int width, int height)
{
    const int fixed = FixedHeight();
    leftTwips_ = left;
    topTwips_ = top;
    widthTwips_ = std::max(0, width);
    heightTwips_ = std::max(0, height);
    self_->setGeometry(TwipsToPixels(left),
                       TwipsToPixels(top),
                       TwipsToPixels(widthTwips_),
                       fixed >= 0 ? fixed : TwipsToPixels(heightTwips_));
}

// Sets minimum and maximum alike, so a later SetWidth cannot move the widget off this width; only
// another fixed width does.
void ControlBase::SetFixedWidth(int twips)
{
    widthTwips_ = std::max(0, twips);
    self_->setFixedWidth(TwipsToPixels(widthTwips_));
}

void ControlBase::SetFixedHeight(int twips)
{
    heightTwips_ = std::max(0, twips);
    self_->setFixedHeight(TwipsToPixels(heightTwips_));
}

// WA_ForceDisabled marks a widget disabled by its own setting, while isEnabled() would also be
// false inside a disabled container.
bool ControlBase::Enabled() const { return !self_->testAttribute(Qt::WA_ForceDisabled); }
void ControlBase::SetEnabled(bool enabled) { self_->setEnabled(enabled); }
// isHidden() is the control's own state: one whose container is hidden still counts as visible
// here.
bool ControlBase::Visible() const { return !self_->isHidden(); }
void ControlBase::SetVisible(bool visible) { self_->setVisible(visible); }

void ControlBase::SetFocus()
{
    // isVisibleTo asks whether the control would show once its window does, so the focus can be
    // placed before the window opens.
    if (!self_->isEnabled() || !self_->isVisibleTo(self_->window())) return;
    // setFocus may run FocusEntered at once, which already reports to events. Comparing the
    // request count before and after keeps the same change from being reported twice.
    const int before = events::FocusRequests();
    self_->setFocus(Qt::OtherFocusReason);
    // Qt reports the change itself only in the active window.
    if (events::FocusRequests() == before) events::FocusTo(this);
}

void ControlBase::FocusEntered(Qt::FocusReason reason)
{
    // A message box or a list pop-up giving the focus back is no focus
    // change. A window that opens or comes to the front with the focus on
    // another control than the one that had it moves the focus there.
    if (reason == Qt::PopupFocusReason) return;
    if (reason == Qt::ActiveWindowFocusReason && events::Focused() == this) return;
    events::FocusTo(this);
}

void ControlBase::TakeFocusBack()
{
    // Stricter than SetFocus: the control must really be on screen, because activating a window
    // that is not shown would be pointless.
    if (!self_->isEnabled() || !self_->isVisible()) return;
    QWidget* window = self_->window();
    if (!window->isActiveWindow()) window->activateWindow();
    SetFocus();
}

QString ControlBase::Name() const { return self_->objectName(); }

void ControlBase::SetName(const QString& name, int index)
{
    self_->setObjectName(name);
    index_ = index;
}

void ControlBase::RaiseMouse(const MouseHandler& handler, const QMouseEvent& event)
{
    const bool move = event.type() == QEvent::MouseMove;
    events::Watcher* watcher = move ? events::CurrentWatcher() : nullptr;
    // Mouse tracking is on, so moves arrive constantly; without a handler or a watcher nothing is
    // raised. For a press or release the watcher is null, and the handler alone decides.
    if (!handler && !watcher) return;
    const QPointF at = event.position();
    // A press or release names the button that changed; a move the buttons held.
    const int button = ButtonCode(move ? event.buttons() : Qt::MouseButtons(event.button()));
    const int shift = ShiftCode(event.modifiers());
    events::Raise([&] {
        if (handler) handler(button, shift, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
        // The watcher is asked for again because the handler that just ran may have changed it.
        if (events::Watcher* w = events::CurrentWatcher(); w && move) w->MouseMove(*this);
    });
}

void ControlBase::RaiseClick(const std::function<void()>& click)
{
    // The watcher is told after the handler and within the same Raise, also when the control has
    // no Click handler.
    events::Raise([&] {
        if (click) click();
        if (events::Watcher* w = events::CurrentWatcher()) w->Click(*this);
    });
}

void ControlBase::WatchFocusOf(QWidget* part)
{
    // The filter is a child of the part and goes with it, but it holds this control's pointer, so
    // the part must not outlive the control.
    part->installEventFilter(new FocusWatcher(part, [this](Qt::FocusReason reason) { FocusEntered(reason); }));
}

// ---- TextBox ----

TextBox::TextBox(QWidget* parent)
    : Control<QLineEdit>(parent),
      back_(FromQColor(palette().color(QPalette::Base))),
      fore_(FromQColor(palette().color(QPalette::Text)))
{
    // textChanged, unlike textEdited, also fires for setText; setting the text already shown
    // raises nothing.
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { events::Raise(Change); });
}

void TextBox::SetText(const QString& text) { setText(text); }

// The cursor can stand at either end of a selection, so its position is used only when nothing is
// selected.
int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

// Moving the cursor drops the selection, so a caller sets the start first and the length after it.
void TextBox::SetSelStart(int start) { setCursorPosition(std::clamp(start, 0, int(text().size()))); }

int TextBox::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void TextBox::SetSelLength(int length)
{
    const int start = SelStart();
    // The length is cut at the end of the text: with 5 characters and start 3, a length of 10
    // selects 2.
    setSelection(start, std::clamp(length, 0, int(text().size()) - start));
}

void TextBox::SetAlignment(Align alignment)
{
    alignment_ = alignment;
    setAlignment(QtAlignment(alignment));
}

void TextBox::SetBackColor(Color color)
{
    back_ = color;
    SetPaletteColor(this, QPalette::Base, color);
}

void TextBox::SetForeColor(Color color)
{
    fore_ = color;
    SetPaletteColor(this, QPalette::Text, color);
}

void TextBox::PassKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        Control<QLineEdit>::PassKey(event);
        return;
    }
    event->accept();  // a dialog does not close on it
    // Raises Change when the text differs, so a Change handler runs ahead of Escape.
    setText(entered_);
    selectAll();
    events::Raise(Escape);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // Qt's own double-click selects one word; this has to come after it to widen the selection to
    // the whole text.
    selectAll();
    events::Raise(DblClick);
}

// ---- DropList ----

DropList::DropList(QWidget* parent)
    : Control<QComboBox>(parent)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    resize(width(), sizeHint().height());
    // activated fires for a user's choice even of the same item, and not for setCurrentIndex.
    // currentIndexChanged would miss the first and would fire for Clear.
    QObject::connect(this, &QComboBox::activated, this, [this] { RaiseClick(Click); });
}

void DropList::Clear() { clear(); }

void DropList::AddItem(const QString& item)
{
    // Qt selects the first item added to an empty list, so the state has to be read before
    // addItem.
    const bool none = currentIndex() < 0;
    addItem(item);
    if (none) setCurrentIndex(-1);  // adding never chooses an item
}

QString DropList::List(int index) const { return index >= 0 && index < count() ? itemText(index) : QString(); }

void DropList::SetListIndex(int index)
{
    if (index == -1) {
        setCurrentIndex(-1);
        return;
    }
    if (index < 0 || index >= count()) return;
    setCurrentIndex(index);
    RaiseClick(Click);
}

void DropList::SetText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) SetListIndex(index);
}

// Ignoring the event also lets it go on to the parent, so a scrolling container still scrolls with
// the pointer over the list.
void DropList::wheelEvent(QWheelEvent* event) { event->ignore(); }

int DropList::FixedHeight() const { return sizeHint().height(); }

// ---- OptionButton ----

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : Control<QRadioButton>(parent)
{
    setText(caption);
    // toggled fires for both the option losing the choice and the one gaining it; only the gaining
    // side raises Click. It also covers setChecked from code, which clicked would not.
    QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        TabToChosen();
        RaiseClick(Click);
    });
}

void OptionButton::TabToChosen()
{
    // Tab reaches a group on its chosen option only: a Space there would
    // choose nothing new. A click still focuses any option.
    if (!parentWidget()) return;
    // Options that are not auto-exclusive stand outside the group and keep their policy.
    // SetValue(false) does not come here, so a cleared group keeps its Tab stop on the option
    // chosen last.
    for (QRadioButton* option : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (option->autoExclusive()) option->setFocusPolicy(option == this ? Qt::StrongFocus : Qt::ClickFocus);
}

void OptionButton::SetValue(bool chosen)
{
    if (chosen) {
        setChecked(true);
        return;
    }
    const QSignalBlocker quiet(this);
    // Qt refuses to uncheck the chosen button of an exclusive group, so exclusivity is lifted for
    // the moment of clearing.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

// ---- CheckBox ----

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : Control<QCheckBox>(parent)
{
    setText(caption);
    setTristate(true);
    // stateChanged is needed because toggled says nothing between ticked and grayed: Qt counts
    // both as checked.
    QObject::connect(this, &QCheckBox::stateChanged, this, [this] { RaiseClick(Click); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

void CheckBox::SetValue(int value)
{
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: break;
    }
}

// Replaces Qt's three-state cycle, which would let a user's click reach grayed. The change goes
// through setCheckState, so Click follows from the signal.
void CheckBox::nextCheckState() { setCheckState(Value() == 0 ? Qt::Checked : Qt::Unchecked); }

// ---- Frame ----

Frame::Frame(const QString& caption, QWidget* parent)
    : Control<QGroupBox>(parent),
      back_(FromQColor(palette().color(QPalette::Window)))
{
    setTitle(caption);
}

void Frame::SetBackColor(Color color)
{
    back_ = color;
    // Also serves ApplyStyle as the sign that a colour was set, so it must come before that call.
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, color);
    ApplyStyle();
}

void Frame::SetBorderStyle(int style)
{
    border_ = style == 0 ? 0 : 1;
    ApplyStyle();
}

// Both setters end here because the style sheet depends on border and colour together. With border
// 0 and a red background the sheet carries "background-color: #ff0000;"; with border 1 the sheet
// is emptied and the palette paints again.
void Frame::ApplyStyle()
{
    setFlat(border_ == 0);
    // Under a style sheet the palette no longer paints the background: the
    // sheet carries a colour that was set.
    const QString back =
        autoFillBackground() ? QStringLiteral(" background-color: %1;").arg(ToQColor(back_).name()) : QString();
    if (border_ == 0)
        setStyleSheet(QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px;%1 }").arg(back));
    else
        setStyleSheet({});
}

// ---- Label ----

Label::Label(const QString& caption, QWidget* parent)
    : Control<QLabel>(parent),
      fore_(FromQColor(palette().color(QPalette::WindowText))),
      back_(FromQColor(palette().color(QPalette::Window)))
{
    setText(caption);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::SetForeColor(Color color)
{
    fore_ = color;
    SetPaletteColor(this, QPalette::WindowText, color);
}

void Label::SetBackColor(Color color)
{
    back_ = color;
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, color);
}

void Label::SetAlignment(Align alignment)
{
    alignment_ = alignment;
    // Keeps only the horizontal part, since QtAlignment centres vertically and a label's text
    // starts at the top.
    setAlignment((QtAlignment(alignment) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    Control<QLabel>::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press, wherever the pointer is by then, so
    // the position is checked. MouseUp has already been raised by the base call, and the watcher
    // is not told of this Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) events::Raise(Click);
}

// ---- CommandButton ----

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : Control<QPushButton>(parent)
{
    setText(caption);
    // In a dialog, an auto-default button would be pressed by Enter typed in another control.
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] { RaiseClick(Click); });
}

// ---- Shape ----

Shape::Shape(QWidget* parent)
    : Control<QWidget>(parent)
{
    // Mouse events go to whatever lies beneath, so the mouse handlers of a Shape do not run.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::SetBackColor(Color color)
{
    back_ = color;
    update();
}

void Shape::SetBorderColor(Color color)
{
    border_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(back_));
    painter.setPen(ToQColor(border_));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height: at 100 by 50
    // pixels, drawing 99 by 49 keeps the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- ScrollBar ----

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : Control<QScrollBar>(parent)
{
    setOrientation(orientation);
    setTracking(false);  // no Change while the thumb is dragged
    // valueChanged also fires when a new minimum or maximum pushes the value, so SetMin and SetMax
    // can raise Change.
    QObject::connect(this, &QScrollBar::valueChanged, this, [this] { events::Raise(Change); });
}

// ---- Timer ----

Timer::Timer(QObject* parent)
    : QObject(parent)
{
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { events::Raise(Tick); });
}

void Timer::SetInterval(int milliseconds)
{
    interval_ = std::max(0, milliseconds);
    Restart();
}

void Timer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Restart();
}

// Starting a running timer begins a full period anew, so setting even the same interval delays the
// next Tick. Interval 0 must stop the clock, because a QTimer with 0 fires on every pass of the
// event loop.
void Timer::Restart()
{
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

// ---- MenuItem ----

MenuItem::MenuItem(QMenu* menu, const QString& caption)
    : QObject(menu),
      action_(menu->addAction(caption))
{
    QObject::connect(action_, &QAction::triggered, this, [this] {
        // Qt flips a checkable action before it emits triggered, so the mark is put back before
        // Click runs and the handler sees the state code set. setChecked does not emit triggered,
        // so this does not recurse.
        action_->setChecked(checked_);  // the mark changes only by code
        events::Raise(Click);
    });
}

QString MenuItem::Caption() const { return action_->text(); }
void MenuItem::SetCaption(const QString& caption) { action_->setText(caption); }

void MenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    // An action ignores setChecked until it is checkable; an item that never gets here stays
    // without a mark.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

bool MenuItem::Enabled() const { return enabled_; }

void MenuItem::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    action_->setEnabled(enabled);
}
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }

}  // namespace ui
