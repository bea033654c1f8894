#include "platform/ui/run_waiting.h"

#include "platform/ui/owner_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

namespace ui {

ProcessResult RunWaiting(QWidget* window, const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::vector<std::string>& arguments)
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
    return RunProgram(
        programFolder, exeName, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }, arguments);
}

}  // namespace ui
