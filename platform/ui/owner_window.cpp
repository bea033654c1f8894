#include "platform/ui/owner_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

namespace ui {

namespace {

/// Native window ids mean something to other programs only on X11.
bool NativeWindows() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

/// X11 marks only a dialog-type window transient for its owner: a plain
/// window becomes one, keeping its title-bar buttons.
void MakeDialogType(QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if ((flags & Qt::WindowType_Mask) != Qt::Window) return;
    Qt::WindowFlags dialog = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (!(flags & Qt::CustomizeWindowHint))
        dialog |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(dialog);
}

/// Watches a window's close; once the close has been handled, a window that
/// went away ends the event loop (a close its window refused changes nothing).
class EndOnClose : public QObject {
public:
    explicit EndOnClose(QWidget* window)
        : QObject(window),
          window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Close)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (window_ && !window_->isVisible()) QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void BelongTo(QWidget* window, QWidget* owner)
{
    if (window == nullptr || owner == nullptr) return;
    MakeDialogType(window);
    owner->window()->winId();  // both need their window handles
    window->winId();
    if (QWindow* handle = window->windowHandle()) handle->setTransientParent(owner->window()->windowHandle());
}

void BelongToOwnerWindow(QWidget* window)
{
    if (window == nullptr || !NativeWindows()) return;
    bool number = false;
    const WId id = qEnvironmentVariable(kOwnerWindowVariable).toULongLong(&number);
    if (!number || id == 0) return;
    // The owner's window lives as long as this program waits for nothing:
    // the program that owns it waits for this one to end.
    static QWindow* const owner = QWindow::fromWinId(id);
    MakeDialogType(window);
    window->winId();
    if (owner != nullptr && window->windowHandle() != nullptr) window->windowHandle()->setTransientParent(owner);
}

void EndProgramOnClose(QWidget* window)
{
    if (window != nullptr) new EndOnClose(window);  // a child of the window
}

OwnerForChildren::OwnerForChildren(QWidget* owner)
{
    if (owner == nullptr || !NativeWindows()) return;
    set_ = qputenv(kOwnerWindowVariable, QByteArray::number(static_cast<qulonglong>(owner->window()->winId())));
}

OwnerForChildren::~OwnerForChildren()
{
    if (set_) qunsetenv(kOwnerWindowVariable);
}

}  // namespace ui
