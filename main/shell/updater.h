// The wait for the updater Gressly, at the start and from the menu.
#pragma once

#include <QStringList>
#include <string>

constexpr int kUpdaterNotStarted = -1;
constexpr int kUpdaterEndsProgram = 3;  // Gressly's code: end Halvane at once

/// Runs AppPath/Gressly with `arguments` and waits for it with window events
/// processed; its exit code, or kUpdaterNotStarted.
int Run_Updater(const std::string& appPath, const QStringList& arguments);
