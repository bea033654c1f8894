// Runs a child program while the window stays disabled but keeps painting:
// window events are processed while the child runs, and the wait ends with
// the child, however it ends. The window gets back the state it had.
#pragma once

#include "platform/process.h"

#include <QWidget>

namespace ui {

ProcessResult RunWaiting(QWidget* window, const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::vector<std::string>& arguments = {});

}  // namespace ui
