#include "platform/ui/run_waiting.h"

#include "platform/ui/owner_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

namespace ui {

namespace {

struct WaitCancelled {};

}  // namespace

ProcessResult RunWaiting(QWidget* window, const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::vector<std::string>& arguments)
{
    return RunWaiting(window, programFolder, exeName, arguments, {});
}

ProcessResult RunWaiting(QWidget* window, const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::vector<std::string>& arguments, const ChildFollow& follow)
{
    QPointer<QWidget> guarded(window);
    const bool wasEnabled = guarded && guarded->isEnabled();
    if (guarded) guarded->setEnabled(false);
    struct Restore {
        QPointer<QWidget>& w;
        bool enabled;
        ~Restore()
        {
            if (w) w->setEnabled(enabled);
        }
    } restoreOnExit{guarded, wasEnabled};
    // A window of the child's belongs to the window it disables.
    const OwnerForChildren owner(guarded);
    // Process pending events for at most 20 ms per call, so the window
    // repaints while the child runs; user input reaches only other windows.
    // A cancel kills the child: RunProgram reaps it when the wait throws.
    const auto pump = [&follow] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (follow.cancelRequested && follow.cancelRequested()) throw WaitCancelled{};
    };
    try {
        return RunProgram(programFolder, exeName, pump, arguments, follow.line);
    } catch (const WaitCancelled&) {
        ProcessResult result;
        result.started = true;
        result.cancelled = true;
        result.exitCode = -1;
        return result;
    }
}

}  // namespace ui
