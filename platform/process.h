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
    bool cancelled = false;  // killed because the caller cancelled the wait
};

/// Set ("1") in the environment of a program whose standard output is read
/// as progress lines.
inline constexpr const char* kProgressVariable = "QSB_PROGRESS";

/// Receives each complete line (without its end) that the program writes to
/// standard output.
using ProgressLine = std::function<void(const std::string& line)>;

/// "Mirelka.exe" -> "Mirelka" (any case of ".exe"): the programs have no
/// extension here.
std::string ExecutableName(const std::string& exeName);

/// Runs programFolder/exeName ("Mirelka.exe" runs programFolder/Mirelka) with
/// the program folder as current folder, `arguments` (each passed as it is,
/// never through a shell) and standard input from /dev/null, and waits for
/// it to end. `whileWaiting` is called about every 10 ms meanwhile (e.g. to
/// keep a window responsive). If it throws, the program is killed and the
/// exception passes on. With `progressLine`, the program's standard output
/// is read as lines and kProgressVariable is set for it.
ProcessResult RunProgram(const std::filesystem::path& programFolder, const std::string& exeName,
                         const std::function<void()>& whileWaiting = {}, const std::vector<std::string>& arguments = {},
                         const ProgressLine& progressLine = {});
