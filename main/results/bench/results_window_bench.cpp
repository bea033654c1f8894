// Opens the results window on the results in FOLDER and closes it, as the
// show-results command and the user's close do (the close writes the files
// it writes), without a display: scripts/bench times it as a program.
//   results_window_bench FOLDER
#include "main/model/model.h"
#include "main/results/results_window.h"
#include "platform/scripted_userio.h"
#include "platform/ui/qt_translation.h"

#include <QApplication>

#include <clocale>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: results_window_bench FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ui::InstallQtJapanese();
    ScriptedUserIO userIO;  // a box nobody answers ends the run as failed
    ScopedUi scoped(userIO);
    App.AppPath = std::filesystem::absolute(argv[1]).string();
    if (!Show_ResultsWindow(App.AppPath, [](int16_t) {})) {
        std::cerr << "the results window did not open\n";
        return 1;
    }
    ResultsWindow* window = OpenResultsWindow();
    QApplication::processEvents();  // shown and painted
    window->close();
    QApplication::processEvents();
    return userIO.shown().empty() ? 0 : 1;
}
