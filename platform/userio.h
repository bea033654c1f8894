// How GUI-free code reaches the user: message boxes, the busy cursor, file
// dialogs and the window caption. The program installs a Qt implementation,
// tests a scripted one; without either, boxes go to standard error.
#pragma once

#include <string>

/// YesNoDefaultNo: Yes and No, with No as the default button (Enter answers No).
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class UserIO {
public:
    virtual ~UserIO();
    /// Shows a modal box and returns the button pressed.
    virtual MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons, MsgIcon) = 0;
    /// Busy (wait) cursor on or off.
    virtual void SetBusy(bool) = 0;
    /// The chosen path, or "" when cancelled.
    virtual std::string OpenFileDialog(const std::string& title, const std::string& filter,
                                       const std::string& folder) = 0;
    virtual std::string SaveFileDialog(const std::string& title, const std::string& filter, const std::string& folder,
                                       const std::string& name) = 0;
    /// Caption of the main window.
    virtual void SetCaption(const std::string&) = 0;
};

/// The installed implementation; when none is installed, one that writes
/// each box to standard error and answers with its default button,
/// cancels file dialogs and ignores cursor and caption.
UserIO& Ui();

/// Installs `ui` (not owned); nullptr returns to the standard-error one.
void SetUi(UserIO* ui);

/// The answer when nobody is asked: the default button (the first one, or No
/// for YesNoDefaultNo).
MsgAnswer DefaultAnswer(MsgButtons buttons);

/// Whether `answer` is one of the buttons of a box.
bool IsButtonOf(MsgAnswer answer, MsgButtons buttons);

const char* ToString(MsgButtons);
const char* ToString(MsgAnswer);
