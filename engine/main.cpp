// Tornquil: reads "WIN_GZT2.CAL" in the program folder (the current folder),
// analyses the frame and writes the result files and "CAL_FLG".
#include "common/exchange_files.h"
#include "common/program_run.h"
#include "common/run_sets.h"
#include "engine/analyse_frame.h"
#include "engine/fatal_error.h"
#include "engine/progress_dialog.h"
#include "platform/heap.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

bool IsOwnOutput(std::string_view name) { return IsResultSetFile(name) || name == kResultMarkFile; }

}  // namespace

int main()
{
    KeepFreedMemory();  // the result files of every step are built in memory
    try {
        const std::filesystem::path folder = std::filesystem::current_path();
        const RunLock run(folder);
        BeginRun(run, folder, IsOwnOutput);
        tornquil::ProgressWindow progress;  // a window only once the analysis starts
        tornquil::CFrameAnalysis job(folder, &progress);
        AnalyseFrame(job);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';  // the main program shows this text
        return 1;
    }
}
