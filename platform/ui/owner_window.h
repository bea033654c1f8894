// A window that disables another belongs to it and stays in front of it:
// the window system is told that it is transient for that window, so a
// window manager keeps it above and never lets a click on the disabled one
// bring that one over it. Without a window manager nothing restacks windows
// at all, and a window shown last stays in front.
//
// A child program's window (Tornquil's progress, the viewer) learns its
// owner from the environment, which the waiting program sets while the
// child runs.
#pragma once

#include <QWidget>

namespace ui {

/// The variable naming the owner's native window (decimal) to a child program.
inline constexpr const char* kOwnerWindowVariable = "QSB_OWNER_WINDOW";

/// Makes top-level `window` a dialog-type window transient for the window
/// of `owner` (no Qt parent: disabling the owner leaves `window` enabled).
/// Nothing for a null owner. Call before `window` is shown.
void BelongTo(QWidget* window, QWidget* owner);

/// Makes top-level `window` a dialog-type window transient for the native
/// window the variable names, on a window system that has native windows (X11); nothing
/// otherwise. Call before `window` is shown.
void BelongToOwnerWindow(QWidget* window);

/// Ends the program's event loop when top-level `window` is closed and
/// stays closed. Qt ends a program at its last window's close only for a
/// window without an owner: a main window that belongs to another program's
/// window would leave the program running with no window at all.
void EndProgramOnClose(QWidget* window);

/// While it lives, programs started from this one find the native window
/// of `owner` in the variable (when the window system has native windows).
class OwnerForChildren {
public:
    explicit OwnerForChildren(QWidget* owner);
    ~OwnerForChildren();
    OwnerForChildren(const OwnerForChildren&) = delete;
    OwnerForChildren& operator=(const OwnerForChildren&) = delete;

private:
    bool set_ = false;
};

}  // namespace ui
