// Support for GUI tests: one QApplication per test executable (tests run
// with QT_QPA_PLATFORM=offscreen) and stand-in child programs.
#pragma once

#include "testsupport.h"

#include <QApplication>
#include <filesystem>
#include <string>

inline QApplication& GuiApp()
{
    static int argc = 1;
    static char name[] = "qsb-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app =
        qobject_cast<QApplication*>(QCoreApplication::instance()) ?: new QApplication(argc, argv);
    return *app;
}

/// Writes an executable shell script `folder`/`name` running `script`, in
/// place of the program there (a link to the build's: removed, never written
/// through).
inline void WriteStandInProgram(const std::filesystem::path& folder, const std::string& name, const std::string& script)
{
    std::filesystem::remove(folder / name);
    testsupport::WriteBytes(folder / name, "#!/bin/sh\n" + script + "\n");
    std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
}
