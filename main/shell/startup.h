// The start of Halvane: program folder, single instance, update check, the
// main window.
#pragma once

#include "main/shell/updater.h"

#include <QStringList>

#include <memory>
#include <string>

namespace ui {
class SingleInstanceLock;
}

/// The program folder: the environment's QSB_APP_PATH when set (tests,
/// read-only installations), else the folder of the executable.
std::string ProgramFolder();

/// The project a file manager names on the command line (the first
/// argument after the program), as an absolute path from `startFolder`, the
/// folder the program was started in; "" when none is given.
std::string GivenProjectPath(const QStringList& arguments, const std::string& startFolder);

/// Takes the single-instance lock of `appPath`; when another Halvane holds
/// it, or its lock file is not a regular file of our own (a link, a folder),
/// shows the load error (naming the file then) and returns nothing.
std::unique_ptr<ui::SingleInstanceLock> Claim_Instance(const std::string& appPath);

/// Halvane's entry routine.
int Halvane_Main(int argc, char** argv);
