// Runs a child program while the window stays disabled but keeps painting:
// window events are processed while the child runs, and the wait ends with
// the child, however it ends. The window gets back the state it had.
#pragma once

#include "platform/process.h"

#include <QWidget>

#include <functional>

namespace ui {

ProcessResult RunWaiting(QWidget* window, const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::vector<std::string>& arguments = {});

/// What a caller follows of a child while it waits.
struct ChildFollow {
    ProgressLine line;                      // each line of the child's standard output
    std::function<bool()> cancelRequested;  // true: the child is killed (result.cancelled)
};

/// As above, with the child's progress lines passed on and the wait
/// cancellable between event batches.
ProcessResult RunWaiting(QWidget* window, const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::vector<std::string>& arguments, const ChildFollow& follow);

}  // namespace ui
