// Tornquil: reads "WIN_GZT2.CAL" in the program folder (the current folder),
// analyses the frame and writes the result files and "CAL_FLG".
#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
#include "engine/progress_dialog.h"
#include "platform/heap.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main()
{
    KeepFreedMemory();  // the result files of every step are built in memory
    try {
        tornquil::ProgressWindow progress;  // a window only once the analysis starts
        tornquil::CFrameAnalysis job(std::filesystem::current_path(), &progress);
        job.Run();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';  // the main program shows this text
        return 1;
    }
}
