// The simple controls of the screens, each a thin class over its Qt widget
// with the properties and events the screens use. Geometry is in twips
// (15 per pixel), colours are &H00BBGGRR values (basics.h).
//
// Events are plain function members, set by the screen:
//   Txt_gm01[3].LostFocus = [this] { Txt_gm01_LostFocus(3); };
// Every handler runs through events::Raise (events.h), which gives the
// classic order: focus events caused inside a handler arrive after it returns,
// LostFocus of the old control before GotFocus of the new one, both before
// the Click of a control the user clicked.
//
// What raises what (code writes included):
//   TextBox      Change on every change of Text, typed or written by code;
//                a double-click selects the whole text, then DblClick.
//   DropList     Click on every choice of the user (the same item too, arrow
//                keys on the closed list too) and on SetText/SetListIndex from
//                code, even for the item already shown; Clear and AddItem
//                raise nothing; the wheel never steps a closed list.
//   OptionButton Click when it becomes chosen (by the user or SetValue(true));
//                nothing when it is cleared or the chosen one is clicked.
//                Tab reaches a group of options on its chosen one.
//   CheckBox     Click on every change of Value (0, 1, 2), user or code.
//   ScrollBar    Change after a click, at the end of a drag, on SetValue.
//   KeyPress     character keys only (Enter 13, Backspace 8, Escape 27),
//                never arrows; the handler may change the code, 0 eats it.
//   Focus        GotFocus/LostFocus; message boxes and list pop-ups taking
//                the focus raise nothing.
#pragma once

#include "platform/ui/basics.h"
#include "platform/ui/events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace ui {

/// Text alignment of text boxes and labels, with the classic codes.
enum class Align { Left = 0, Right = 1, Center = 2 };

QColor ToQColor(Color color);
Color FromQColor(const QColor& color);
int TwipsToPixels(int twips);
/// A size or place set in twips reads back as set while the widget keeps the
/// whole pixels it gave (15 twips a pixel: 850 stays 850, not 855); once a
/// layout or the user changed it, the pixels tell.
int ReadBackTwips(int pixels, int setTwips);

/// Mouse event: button (kLeftButton …), shift (kShiftMask …), position in
/// twips from the control's top left corner.
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

/// The classic character code of a key, 0 for keys that raise no KeyPress.
int KeyAsciiOf(const QKeyEvent& event);

/// What every control has: geometry in twips, Enabled, Visible, the focus
/// events and the mouse events.
class ControlBase : public events::FocusTarget {
public:
    explicit ControlBase(QWidget* self);
    virtual ~ControlBase();
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width, int height);
    /// A width or height that a layout keeps as well.
    void SetFixedWidth(int twips);
    void SetFixedHeight(int twips);

    /// The control's own setting (a control in a disabled frame keeps its own).
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);

    /// Moves the focus here; GotFocus/LostFocus follow as events.h says.
    /// Nothing for a hidden or disabled control.
    void SetFocus();
    /// A refused entry's control takes the focus back from the program
    /// itself: its window comes to the front and active (a message box may
    /// have left no window active), then SetFocus. Nothing when hidden or
    /// disabled.
    void TakeFocusBack();

    QWidget* Widget() const { return self_; }

    /// The established name ("Txt_gm01") and the index in its control array
    /// (-1 for a control without one); "" until named.
    QString Name() const;
    int Index() const { return index_; }
    void SetName(const QString& name, int index = -1);

    ControlBase& AsControl() final { return *this; }
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

protected:
    void FocusEntered(Qt::FocusReason reason);
    void RaiseMouse(const MouseHandler& handler, const QMouseEvent& event);
    /// Raises the control's Click, which the watcher (events.h) then sees.
    void RaiseClick(const std::function<void()>& click);
    /// A child widget that takes the focus on behalf of this control.
    void WatchFocusOf(QWidget* part);
    /// A fixed height in pixels (a drop list keeps its own), or -1.
    virtual int FixedHeight() const { return -1; }

private:
    QWidget* self_;
    int index_ = -1;
    // The geometry last set, in twips (-1: never set).
    int leftTwips_ = -1, topTwips_ = -1, widthTwips_ = -1, heightTwips_ = -1;
};

/// A Qt widget with the common control behaviour and KeyPress.
template <class QtWidget>
class Control : public QtWidget, public ControlBase {
public:
    explicit Control(QWidget* parent = nullptr)
        : QtWidget(parent),
          ControlBase(this)
    {
        this->setMouseTracking(true);
    }

    std::function<void(int& keyAscii)> KeyPress;
    /// Tab (forward) or Shift+Tab pressed on the control, before the focus
    /// moves on; true when the handler has taken the key (the focus then
    /// goes where the handler put it).
    std::function<bool(bool forward)> TabKey;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            const bool backward =
                key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            if (plain && (key->key() == Qt::Key_Tab || backward) && TabPressed(!backward)) {
                event->accept();
                return true;
            }
        }
        return QtWidget::event(event);
    }
    /// Tab pressed: true when it was taken; false lets the focus move on.
    virtual bool TabPressed(bool forward)
    {
        if (!TabKey) return false;
        bool taken = false;
        events::Raise([&] { taken = TabKey(forward); });
        return taken;
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QtWidget::focusInEvent(event);
        FocusEntered(event->reason());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int typed = KeyAsciiOf(*event);
        if (typed == 0 || !KeyPress) {
            PassKey(event);
            return;
        }
        int code = typed;
        events::Raise([&] { KeyPress(code); });
        if (code == 0) {
            event->accept();
        } else if (code == typed) {
            PassKey(event);
        } else {
            QKeyEvent replaced = ReplacedKey(code, event->modifiers());
            PassKey(&replaced);
        }
    }
    /// What the widget does with a key that was not eaten.
    virtual void PassKey(QKeyEvent* event) { QtWidget::keyPressEvent(event); }

    void mousePressEvent(QMouseEvent* event) override
    {
        QtWidget::mousePressEvent(event);
        RaiseMouse(MouseDown, *event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QtWidget::mouseMoveEvent(event);
        RaiseMouse(MouseMove, *event);
        event->accept();  // a control's own: its container raises nothing
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QtWidget::mouseReleaseEvent(event);
        RaiseMouse(MouseUp, *event);
    }

    static QKeyEvent ReplacedKey(int code, Qt::KeyboardModifiers modifiers);
};

/// Text box: Text, selection, alignment, colours; Change, KeyPress,
/// GotFocus, LostFocus, DblClick (after selecting the whole text).
class TextBox : public Control<QLineEdit> {
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    Align Alignment() const { return alignment_; }
    void SetAlignment(Align alignment);
    Color BackColor() const { return back_; }
    void SetBackColor(Color color);
    Color ForeColor() const { return fore_; }
    void SetForeColor(Color color);
    /// The text the box held when the focus last came to it (as its
    /// GotFocus ran): what a refused text is replaced by.
    QString EnteredText() const { return entered_; }

    std::function<void()> Change;
    std::function<void()> DblClick;
    /// Esc pressed (after KeyPress): the box has its EnteredText back, all
    /// selected; then this runs (an editor over a grid cell closes).
    std::function<void()> Escape;

    void FocusArriving() override { entered_ = text(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void PassKey(QKeyEvent* event) override;

private:
    Align alignment_ = Align::Left;
    Color back_;
    Color fore_;
    QString entered_;
};

/// Drop-down list (the user picks, never types): items, ListIndex, Text;
/// Click, KeyPress, GotFocus, LostFocus.
class DropList : public Control<QComboBox> {
public:
    explicit DropList(QWidget* parent = nullptr);

    void Clear();
    void AddItem(const QString& item);
    int ListCount() const { return count(); }
    /// Item i, "" outside 0 .. ListCount - 1.
    QString List(int index) const;
    /// The index shown, -1 when none.
    int ListIndex() const { return currentIndex(); }
    /// Shows item `index` and raises Click; -1 shows nothing and raises
    /// nothing; an index outside the list changes nothing.
    void SetListIndex(int index);
    QString Text() const { return currentText(); }
    /// Shows the first item equal to `text` and raises Click, also when it
    /// was shown already; a text that is no item changes nothing.
    void SetText(const QString& text);

    std::function<void()> Click;

protected:
    void wheelEvent(QWheelEvent* event) override;
    int FixedHeight() const override;
};

/// Option button: chosen (Value) or not; options in one container exclude
/// each other. Click when it becomes chosen.
class OptionButton : public Control<QRadioButton> {
public:
    explicit OptionButton(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    /// true chooses it (Click when it was not chosen); false clears it silently.
    void SetValue(bool chosen);

    std::function<void()> Click;

private:
    /// Of the options of its group (its container's), the chosen one alone
    /// takes the focus by Tab.
    void TabToChosen();
};

/// Check box with the values 0 (cleared), 1 (ticked) and 2 (grayed);
/// Click on every change of the value. A user's click ticks a cleared box
/// and clears a ticked or grayed one.
class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    int Value() const;
    /// 0, 1 or 2; other values change nothing.
    void SetValue(int value);

    std::function<void()> Click;

protected:
    void nextCheckState() override;
};

/// Frame: a container with a caption; BorderStyle 0 draws neither border nor
/// caption. Disabling it disables what it holds.
class Frame : public Control<QGroupBox> {
public:
    explicit Frame(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    Color BackColor() const { return back_; }
    void SetBackColor(Color color);
    int BorderStyle() const { return border_; }
    /// 0 none, 1 a line with the caption.
    void SetBorderStyle(int style);

private:
    void ApplyStyle();
    Color back_;
    int border_ = 1;
};

/// Label: Caption, colours, alignment; mouse events; Click when the left
/// button is released over it.
class Label : public Control<QLabel> {
public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    Color ForeColor() const { return fore_; }
    void SetForeColor(Color color);
    Color BackColor() const { return back_; }
    /// Paints the label's own background (until then it shows its container's).
    void SetBackColor(Color color);
    Align Alignment() const { return alignment_; }
    void SetAlignment(Align alignment);

    std::function<void()> Click;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Align alignment_ = Align::Left;
    Color fore_;
    Color back_;
};

/// Command button: Caption; Click, GotFocus, LostFocus, mouse events.
class CommandButton : public Control<QPushButton> {
public:
    explicit CommandButton(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    std::function<void()> Click;
};

/// Shape: a filled rectangle in BackColor with a border; no events.
class Shape : public Control<QWidget> {
public:
    explicit Shape(QWidget* parent = nullptr);

    Color BackColor() const { return back_; }
    void SetBackColor(Color color);
    Color BorderColor() const { return border_; }
    void SetBorderColor(Color color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color back_ = Rgb(255, 255, 255);
    Color border_ = Rgb(0, 0, 0);
};

/// Scroll bar, horizontal or vertical: Min, Max, Value, SmallChange,
/// LargeChange; Change after a click, at the end of a drag and on SetValue.
class ScrollBar : public Control<QScrollBar> {
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    void SetMin(int value) { setMinimum(value); }
    int Max() const { return maximum(); }
    void SetMax(int value) { setMaximum(value); }
    int Value() const { return value(); }
    /// Clamped to Min..Max; Change when the value moves.
    void SetValue(int value) { setValue(value); }
    int SmallChange() const { return singleStep(); }
    void SetSmallChange(int step) { setSingleStep(step); }
    int LargeChange() const { return pageStep(); }
    void SetLargeChange(int step) { setPageStep(step); }

    std::function<void()> Change;
};

/// Timer: raises Tick every Interval milliseconds while Enabled and
/// Interval > 0.
class Timer : public QObject {
public:
    explicit Timer(QObject* parent = nullptr);

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled with an interval above 0: the clock raises Tick.
    bool Running() const { return timer_.isActive(); }

    std::function<void()> Tick;

private:
    void Restart();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

/// Menu item: Caption, Checked (the mark, set only by code), Enabled,
/// Visible; Click.
class MenuItem : public QObject {
public:
    /// Appends the item to `menu` (which owns it).
    MenuItem(QMenu* menu, const QString& caption);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    QAction* Action() const { return action_; }

    std::function<void()> Click;

private:
    QAction* action_;
    bool checked_ = false;
    bool enabled_ = true;  // a hidden action reads as disabled in Qt
};

/// A control array (Txt_gm01(0..10)): the controls by index, bounds-checked.
/// The controls belong to their Qt parents.
template <class T>
class ControlArray {
public:
    /// Adds the next element; returns it.
    T& Add(T* control)
    {
        items_.push_back(control);
        return *control;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    T& operator[](int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("control index " + std::to_string(index) + " not in 0.." +
                                    std::to_string(Count() - 1));
        return *items_[index];
    }
    /// Calls f(index, control) for each element, for wiring events:
    ///   Txt_gm01.Each([this](int i, TextBox& t) { t.LostFocus = [this, i] { … }; });
    template <class F>
    void Each(F f) const
    {
        for (int i = 0; i < Count(); ++i) f(i, *items_[i]);
    }

private:
    std::vector<T*> items_;
};

template <class QtWidget>
QKeyEvent Control<QtWidget>::ReplacedKey(int code, Qt::KeyboardModifiers modifiers)
{
    switch (code) {
    case 13: return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, modifiers, QStringLiteral("\r"));
    case 8: return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, modifiers, QStringLiteral("\b"));
    case 27: return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, modifiers, QString(QChar(27)));
    default: {
        const QChar ch(code);
        return QKeyEvent(QEvent::KeyPress, ch.toUpper().unicode(), modifiers & ~Qt::ShiftModifier, QString(ch));
    }
    }
}

}  // namespace ui
