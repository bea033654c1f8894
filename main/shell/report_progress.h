// The progress window of the print command: which program runs, how far its
// job is (steps done, page files written) and a Cancel button that asks
// before it stops the program. Parentless and modeless, so that it takes
// input while the disabled main window waits for the program.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

class ReportProgress : public QDialog {
public:
    ReportProgress();

    /// Shows the window for `exeName` ("Drosset.exe"), nothing done yet.
    void Begin(const std::string& exeName);
    /// One progress line of the program: "step <done>/<steps>" or
    /// "file <name>"; any other line is ignored.
    void Line(const std::string& line);
    /// The state in one line, for the main window's status bar.
    QString Summary() const;

    /// The Cancel command (the button, Esc and the close box): asks
    /// "帳票印刷を中断します" and raises the flag on OK.
    void OnCancel();
    bool CancelRequested() const { return cancelled_; }

    QLabel* ProgramText() const { return programText_; }
    QLabel* StepText() const { return stepText_; }
    QLabel* FileText() const { return fileText_; }
    QProgressBar* StepBar() const { return stepBar_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void reject() override { OnCancel(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void Show_State();

    QLabel* programText_;
    QLabel* stepText_;
    QProgressBar* stepBar_;
    QLabel* fileText_;
    QPushButton* cancel_;
    QString program_;
    int stepsDone_ = 0;
    int steps_ = 0;
    int files_ = 0;
    QString lastFile_;
    bool cancelled_ = false;
};
