// A UserIO for tests: answers boxes and file dialogs from queues and records
// everything shown. A box or dialog nobody scripted throws std::logic_error,
// which fails the test that caused it.
#pragma once

#include "platform/userio.h"

#include <deque>
#include <string>
#include <vector>

struct ShownBox {
    std::string text;
    std::string title;
    MsgButtons buttons;
    MsgIcon icon;
    bool operator==(const ShownBox&) const = default;
};

struct ShownFileDialog {
    bool save;  // save dialog, else open dialog
    std::string title;
    std::string filter;
    std::string folder;
    std::string name;  // proposed file name (save dialog)
    bool operator==(const ShownFileDialog&) const = default;
};

class ScriptedUserIO : public UserIO {
public:
    /// Answer of the next message box.
    void Expect(MsgAnswer answer);
    /// Answer of the next open or save dialog ("" = cancelled).
    void ExpectFile(std::string path);

    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override;
    void SetBusy(bool busy) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter, const std::string& folder) override;
    std::string SaveFileDialog(const std::string& title, const std::string& filter, const std::string& folder,
                               const std::string& name) override;
    void SetCaption(const std::string& caption) override;

    const std::vector<ShownBox>& shown() const { return shown_; }
    const std::vector<ShownFileDialog>& dialogs() const { return dialogs_; }
    bool busy() const { return busy_; }
    const std::string& caption() const { return caption_; }
    /// Scripted answers nobody asked for yet.
    std::size_t unusedAnswers() const { return answers_.size() + files_.size(); }

private:
    std::string NextFile(const ShownFileDialog& dialog);

    std::deque<MsgAnswer> answers_;
    std::deque<std::string> files_;
    std::vector<ShownBox> shown_;
    std::vector<ShownFileDialog> dialogs_;
    bool busy_ = false;
    std::string caption_;
};

/// Installs a UserIO for the lifetime of the guard, then restores the one
/// installed before.
class ScopedUi {
public:
    explicit ScopedUi(UserIO& ui);
    ~ScopedUi();
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    UserIO* previous_;
};
