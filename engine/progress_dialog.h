// The progress window of a run: titled "計算中", the direction and step texts
// with their bars, the memory estimate and a Cancel button that asks before it
// raises the cancel flag. Modeless; it handles input only while the analysis
// pumps its events.
#pragma once

#include "engine/progress_sink.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tornquil {

class ProgressDialog : public QDialog, public ProgressSink {
public:
    ProgressDialog();

    void Begin(const ProgressView& view) override;
    void Update(const ProgressView& view) override;
    void Pump() override;
    bool CancelRequested() override { return Cancel != 0; }
    void Close() override;

    /// The Cancel command (the button, Esc and the window's close box): asks
    /// "処理を中断します" and sets the flag on OK. The window stays open.
    void OnCancel();

    QLabel* DirText() const { return dirText_; }
    QLabel* StepText() const { return stepText_; }
    QLabel* MemoryText() const { return memoryText_; }
    QProgressBar* DirBar() const { return dirBar_; }
    QProgressBar* StepBar() const { return stepBar_; }
    QPushButton* CancelButton() const { return cancel_; }

    int Cancel = 0;  // 1 after a confirmed cancel

protected:
    void reject() override { OnCancel(); }
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* dirText_;
    QLabel* stepText_;
    QLabel* memoryText_;
    QProgressBar* dirBar_;
    QProgressBar* stepBar_;
    QPushButton* cancel_;
};

/// The program's progress sink: when the analysis starts and a window can be
/// shown, it makes the application object (numbers stay in the "C" locale)
/// and the dialog, whose Cancel question it owns; without a window system the
/// analysis runs silently and nobody cancels.
class ProgressWindow : public ProgressSink {
public:
    ProgressWindow();
    ~ProgressWindow() override;

    void Begin(const ProgressView& view) override;
    void Update(const ProgressView& view) override;
    void Pump() override;
    bool CancelRequested() override;
    void Close() override;

private:
    struct Window;
    std::unique_ptr<Window> window_;
};

/// True when a window can be shown: a display, or a Qt platform named in the
/// environment (such as "offscreen").
bool WindowSystemAvailable();

}  // namespace tornquil
