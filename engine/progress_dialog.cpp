#include "engine/progress_dialog.h"

#include "platform/ui/owner_window.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/qt_userio.h"
#include "platform/userio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace tornquil {

namespace {

// The window is laid out in dialog units of a 9-point font, about 1.5 pixels each.
constexpr double kPixelsPerUnit = 1.5;

QRect Units(int x, int y, int w, int h)
{
    const auto px = [](int u) { return static_cast<int>(u * kPixelsPerUnit + 0.5); };
    return QRect(px(x), px(y), px(w), px(h));
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

/// Standard error carries the program's own fatal message, which the main
/// program shows the engineer as it stands: Qt's diagnostics ("QStandardPaths:
/// XDG_RUNTIME_DIR not set ...") stay off it, but for a fatal one, which ends
/// the program.
void KeepQtDiagnosticsOffStderr(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

QLabel* CentredText(QWidget* parent, const QRect& at)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(at);
    return label;
}

QProgressBar* Bar(QWidget* parent, const QRect& at)
{
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setGeometry(at);
    return bar;
}

}  // namespace

ProgressDialog::ProgressDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dirText_(CentredText(this, Units(65, 13, 89, 8))),
      stepText_(CentredText(this, Units(65, 54, 89, 8))),
      memoryText_(CentredText(this, Units(66, 94, 89, 8))),
      dirBar_(Bar(this, Units(22, 28, 179, 22))),
      stepBar_(Bar(this, Units(22, 65, 179, 22))),
      cancel_(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this))
{
    setWindowTitle(QStringLiteral("計算中"));
    setModal(false);
    setFixedSize(Units(0, 0, 223, 132).size());
    // Texts of a label hold one line each; let them use the window's width
    // when the font is wider than the one the layout was made for.
    for (QLabel* text : {dirText_, stepText_, memoryText_}) {
        QRect at = text->geometry();
        at.setLeft(0);
        at.setWidth(width());
        at.setHeight(at.height() + static_cast<int>(4 * kPixelsPerUnit));
        text->setGeometry(at);
    }
    cancel_->setGeometry(Units(87, 111, 50, 14));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    ui::BelongToOwnerWindow(this);  // in front of the main window that waits for the run
}

void ProgressDialog::Begin(const ProgressView& view)
{
    Cancel = 0;
    Update(view);
    show();
}

void ProgressDialog::Update(const ProgressView& view)
{
    dirText_->setText(Q(view.DirText));
    stepText_->setText(Q(view.StepText));
    memoryText_->setText(Q(view.MemoryText));
    ui::ShowBarValue(dirBar_, view.DirBarMax, view.DirBarPos);
    ui::ShowBarValue(stepBar_, view.StepBarMax, view.StepBarPos);
}

void ProgressDialog::Pump() { QCoreApplication::processEvents(); }

void ProgressDialog::Close() { hide(); }

void ProgressDialog::OnCancel()
{
    if (Ui().MessageBox("処理を中断します", "中断", MsgButtons::OkCancel, MsgIcon::None) == MsgAnswer::Ok) Cancel = 1;
}

void ProgressDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();  // the window's close box is the Cancel command
    OnCancel();
}

struct ProgressWindow::Window {
    Window()
    {
        if (QCoreApplication::instance() == nullptr) {
            qInstallMessageHandler(KeepQtDiagnosticsOffStderr);
            app = std::make_unique<QApplication>(argc, argv);
            std::setlocale(LC_NUMERIC, "C");  // Qt took the user's locale; printf must write "0.5"
            ui::InstallQtJapanese();          // the Cancel question's buttons
        }
        dialog = std::make_unique<ProgressDialog>();
        boxes = std::make_unique<ui::QtUserIO>(dialog.get());
        SetUi(boxes.get());
    }
    ~Window() { SetUi(nullptr); }

    static inline int argc = 1;
    static inline char name[] = "Tornquil";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;  // destroyed last
    std::unique_ptr<ProgressDialog> dialog;
    std::unique_ptr<ui::QtUserIO> boxes;
};

ProgressWindow::ProgressWindow() = default;
ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::Begin(const ProgressView& view)
{
    if (window_ == nullptr && WindowSystemAvailable()) window_ = std::make_unique<Window>();
    if (window_ != nullptr) window_->dialog->Begin(view);
}

void ProgressWindow::Update(const ProgressView& view)
{
    if (window_ != nullptr) window_->dialog->Update(view);
}

void ProgressWindow::Pump()
{
    if (window_ != nullptr) window_->dialog->Pump();
}

bool ProgressWindow::CancelRequested() { return window_ != nullptr && window_->dialog->CancelRequested(); }

void ProgressWindow::Close()
{
    if (window_ != nullptr) window_->dialog->Close();
}

bool WindowSystemAvailable()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace tornquil
