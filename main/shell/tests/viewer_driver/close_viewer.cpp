// Loaded into the real viewer by the print command's tests (LD_PRELOAD):
// once the viewer's window shows, it closes it as a user would, with the
// tool bar's 閉じる or with the title bar's close, and notes in the file
// kNotesVariable names whether the window had an owner and how it closed.
//
// On X11 the window belongs to the main window that waits for it. Where the
// window system has no windows of other programs (offscreen), the window is
// given an owner of its own here, so that it is closed in the state the
// print command puts it in. Should the viewer run on after its window
// closed, it ends with kStillRunningCode: the print command then reports
// that code, and the test never waits for ever.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr const char* kHowVariable = "QSB_VIEWER_CLOSE";  // "button" or "title bar"
constexpr const char* kNotesVariable = "QSB_VIEWER_NOTES";
constexpr int kStillRunningCode = 86;
constexpr int kLookAgainMs = 20;
constexpr int kRunningOnMs = 10000;  // far beyond a close's few event-loop turns

void Note(const std::string& line)
{
    if (const char* path = std::getenv(kNotesVariable)) std::ofstream(path, std::ios::app) << line << '\n';
}

QWidget* ShownViewer()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle().startsWith(QStringLiteral("Palinor"))) return window;
    return nullptr;
}

QAbstractButton* CloseButton(QWidget* window)
{
    for (QToolButton* button : window->findChildren<QToolButton*>())
        if (button->defaultAction() != nullptr && button->defaultAction()->text() == QStringLiteral("閉じる"))
            return button;
    return nullptr;
}

void CloseWhenShown()
{
    QWidget* window = ShownViewer();
    if (window == nullptr || window->windowHandle() == nullptr) {
        QTimer::singleShot(kLookAgainMs, CloseWhenShown);
        return;
    }
    QWindow* handle = window->windowHandle();
    if (handle->transientParent() != nullptr) {
        Note("owner: the main window");
    } else {
        auto* owner = new QWindow;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [owner] { delete owner; });
        handle->setTransientParent(owner);
        Note("owner: one of its own");
    }
    const std::string how = std::getenv(kHowVariable);
    if (how == "title bar") {
        QCloseEvent close;  // what the window system sends for its close button
        QCoreApplication::sendEvent(handle, &close);
    } else if (QAbstractButton* button = CloseButton(window)) {
        button->click();
    } else {
        Note("no 閉じる button");
    }
    Note("closed with the " + how);
    QTimer::singleShot(kRunningOnMs, [] {
        Note("still running");
        std::_Exit(kStillRunningCode);
    });
}

void Start()
{
    if (std::getenv(kHowVariable) != nullptr) QTimer::singleShot(0, CloseWhenShown);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
