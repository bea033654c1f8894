/*
 * Shows how far a report-writing program has got, from the lines of text it is fed, in a window
 * that does not block the others. Begin clears the counts of the run before and shows the window;
 * after that each understood line passed to Line changes the counts and redraws through
 * Show_State, and Summary puts the same counts into one sentence. The button and the close box
 * both end in OnCancel, which only sets a flag and does not stop the program itself.
 */
#include "main/shell/report_progress.h"

#include "platform/process.h"
#include "platform/ui/progress_bar.h"
#include "platform/userio.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>

namespace {

/// The number at the start of `text`, or -1.
int LeadingNumber(std::string_view text)
{
    // Digits are read up to the first other character, so "12 x" gives 12. Empty text, a leading
    // blank and a number too large for int give -1; a minus sign is accepted, so callers must test
    // for negative values.
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() ? value : -1;
}

}  // namespace

ReportProgress::ReportProgress()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      programText_(new QLabel(this)),
      stepText_(new QLabel(this)),
      stepBar_(new QProgressBar(this)),
      fileText_(new QLabel(this)),
      cancel_(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this))
{
    setWindowTitle(QStringLiteral("帳票作成中"));
    setModal(false);
    stepBar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(programText_);
    layout->addWidget(stepText_);
    layout->addWidget(stepBar_);
    layout->addWidget(fileText_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void ReportProgress::Begin(const std::string& exeName)
{
    program_ = QString::fromStdString(ExecutableName(exeName));
    stepsDone_ = 0;
    steps_ = 0;
    files_ = 0;
    lastFile_.clear();
    cancelled_ = false;
    Show_State();
    show();
    raise();
}

void ReportProgress::Line(const std::string& line)
{
    const std::string_view text(line);
    if (text.starts_with("step ")) {
        const std::string_view rest = text.substr(5);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return;
        const int done = LeadingNumber(rest.substr(0, slash));
        const int steps = LeadingNumber(rest.substr(slash + 1));
        // "step 3/8" is taken as 3 of 8. "step 9/8", "step 3/0" or a part without a number is
        // dropped and the last good state stays, so steps_ above 0 means that a valid step line
        // has come.
        if (done < 0 || steps <= 0 || done > steps) return;
        stepsDone_ = done;
        steps_ = steps;
    } else if (text.starts_with("file ")) {
        // Counts lines, not different files: a name reported twice counts twice. The rest of the
        // line is the name, blanks included.
        ++files_;
        lastFile_ = QString::fromStdString(line.substr(5));
    } else {
        return;
    }
    Show_State();
}

QString ReportProgress::Summary() const
{
    QString text = QStringLiteral("%1 で帳票を作成しています").arg(program_);
    if (steps_ > 0) text += QStringLiteral("　工程 %1 / %2").arg(stepsDone_).arg(steps_);
    text += QStringLiteral("　ファイル %1 個").arg(files_);
    return text;
}

void ReportProgress::Show_State()
{
    programText_->setText(QStringLiteral("%1 で帳票を作成しています").arg(program_));
    stepText_->setText(steps_ > 0 ? QStringLiteral("工程 %1 / %2 終了").arg(stepsDone_).arg(steps_)
                                  : QStringLiteral("開始しています"));
    // Before the first step line the bar gets 1 and 0, which leaves it empty; a range of 0 to 0
    // would turn a QProgressBar into a busy indicator.
    ui::ShowBarValue(stepBar_, steps_ > 0 ? steps_ : 1, stepsDone_);
    // The file name is filled in last, so a "%1" inside it is not taken for a place to fill.
    fileText_->setText(files_ == 0 ? QStringLiteral("書き込んだファイル 0 個")
                                   : QStringLiteral("書き込んだファイル %1 個（%2）").arg(files_).arg(lastFile_));
}

void ReportProgress::OnCancel()
{
    // Any answer but OK leaves the flag as it was; once set, it stays until the next Begin.
    if (Ui().MessageBox("帳票印刷を中断します", "中断", MsgButtons::OkCancel, MsgIcon::None) == MsgAnswer::Ok)
        cancelled_ = true;
}

void ReportProgress::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open even after OK, so it goes on showing the state;
    // hide() still works from outside.
    event->ignore();  // the close box is the Cancel command
    OnCancel();
}
