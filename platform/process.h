// Starting a program of the program folder and waiting for it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ProcessResult {
    bool started = false;    // false: missing, not executable or could not be started
    bool crashed = false;    // ended by a signal
    int exitCode = 0;        // valid when started and not crashed
    std::string stderrText;  // what the program wrote to standard error; why it did not start
    int signalNumber = 0;    // the signal that ended it, when crashed
};

/// "Mirelka.exe" -> "Mirelka" (any case of ".exe"): the programs have no
/// extension here.
std::string ExecutableName(const std::string& exeName);

/// Runs programFolder/exeName ("Mirelka.exe" runs programFolder/Mirelka) with
/// the program folder as current folder, `arguments` (each passed as it is,
/// never through a shell) and standard input from /dev/null, and waits for
/// it to end. `whileWaiting` is called about every 10 ms meanwhile (e.g. to
/// keep a window responsive). If it throws, the program is killed and the
/// exception passes on.
ProcessResult RunProgram(const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::function<void()>& whileWaiting = {},
                         const std::vector<std::string>& arguments = {});
