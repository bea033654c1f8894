/*
 * Stands in for a user: answers and file paths queued beforehand are handed out in order, and what
 * would have been shown is recorded. Message boxes and file dialogs have separate queues, so the
 * order between the two kinds is not checked. A request with an empty queue throws
 * std::logic_error.
 */
#include "platform/scripted_userio.h"

#include <stdexcept>

void ScriptedUserIO::Expect(MsgAnswer answer) { answers_.push_back(answer); }

void ScriptedUserIO::ExpectFile(std::string path) { files_.push_back(std::move(path)); }

MsgAnswer ScriptedUserIO::MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                                     MsgIcon icon)
{
    // Recorded before the checks, so a box that makes them throw is still in the record.
    shown_.push_back({text, title, buttons, icon});
    if (answers_.empty()) throw std::logic_error("unexpected message box: " + title + ": " + text);
    const MsgAnswer answer = answers_.front();
    answers_.pop_front();
    // The answer has already left the queue here, so a mismatch uses it up.
    if (!IsButtonOf(answer, buttons)) {
        throw std::logic_error(std::string("scripted answer ") + ToString(answer) + " is not a button of the " +
                               ToString(buttons) + " message box: " + title + ": " + text);
    }
    return answer;
}

void ScriptedUserIO::SetBusy(bool busy) { busy_ = busy; }

std::string ScriptedUserIO::OpenFileDialog(const std::string& title, const std::string& filter,
                                           const std::string& folder)
{
    return NextFile({false, title, filter, folder, {}});
}

std::string ScriptedUserIO::SaveFileDialog(const std::string& title, const std::string& filter,
                                           const std::string& folder, const std::string& name)
{
    return NextFile({true, title, filter, folder, name});
}

std::string ScriptedUserIO::NextFile(const ShownFileDialog& dialog)
{
    dialogs_.push_back(dialog);
    if (files_.empty()) {
        throw std::logic_error(std::string("unexpected ") + (dialog.save ? "save" : "open") +
                               " file dialog: " + dialog.title);
    }
    std::string path = std::move(files_.front());
    files_.pop_front();
    return path;
}

void ScriptedUserIO::SetCaption(const std::string& caption) { caption_ = caption; }

// Remembers the current UserIO before replacing it; nested scopes must end in reverse order to
// restore the right one.
ScopedUi::ScopedUi(UserIO& ui)
    : previous_(&Ui())
{
    SetUi(&ui);
}

ScopedUi::~ScopedUi() { SetUi(previous_); }
