/*
 * Routes user interaction through one process-wide pointer, with a built-in implementation that
 * takes over while the pointer is null. That implementation answers boxes through DefaultAnswer,
 * so the default-button rule lives in one place. The remaining functions tell which answers fit a
 * button set and turn both enums into text.
 */
#include "platform/userio.h"

#include <iostream>

namespace {

// Used where no window exists: nobody can answer, so every box takes its
// default button and every file dialog is cancelled.
class StderrUserIO : public UserIO {
public:
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon) override
    {
        const MsgAnswer answer = DefaultAnswer(buttons);
        std::cerr << title << ": " << text << " [" << ToString(answer) << "]\n";
        return answer;
    }
    void SetBusy(bool) override {}
    std::string OpenFileDialog(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string SaveFileDialog(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    void SetCaption(const std::string&) override {}
};

// Not owned: the installed object must outlive its use here, so call SetUi(nullptr) before
// destroying it.
UserIO* installed = nullptr;

}  // namespace

UserIO::~UserIO() = default;

UserIO& Ui()
{
    // Built on the first call, so it does not depend on the initialization order of other statics.
    // The pointer is read on each call; a reference kept from earlier does not follow a later
    // SetUi.
    static StderrUserIO fallback;
    return installed != nullptr ? *installed : fallback;
}

void SetUi(UserIO* ui) { installed = ui; }

MsgAnswer DefaultAnswer(MsgButtons buttons)
{
    if (buttons == MsgButtons::YesNoDefaultNo) return MsgAnswer::No;
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgAnswer::Yes : MsgAnswer::Ok;
}

bool IsButtonOf(MsgAnswer answer, MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return answer == MsgAnswer::Ok;
    case MsgButtons::OkCancel: return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    case MsgButtons::YesNoCancel:
        return answer == MsgAnswer::Yes || answer == MsgAnswer::No || answer == MsgAnswer::Cancel;
    }
    // Reached only by a value outside the enumerators, since the switch has no default.
    return false;
}

const char* ToString(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return "Ok";
    case MsgButtons::OkCancel: return "OkCancel";
    case MsgButtons::YesNo: return "YesNo";
    case MsgButtons::YesNoCancel: return "YesNoCancel";
    case MsgButtons::YesNoDefaultNo: return "YesNoDefaultNo";
    }
    return "?";
}

const char* ToString(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return "Ok";
    case MsgAnswer::Cancel: return "Cancel";
    case MsgAnswer::Yes: return "Yes";
    case MsgAnswer::No: return "No";
    }
    return "?";
}
