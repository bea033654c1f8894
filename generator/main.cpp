// Mirelka: turns the calculation file "TVK_WIN.CAL" of the program folder
// into the frame model of the examined section line. Exit code 0 on success;
// 1 with the reason on standard error when the input is missing or unusable
// or an output cannot be written.
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "common/exchange_files.h"
#include "common/program_run.h"
#include "common/run_sets.h"
#include "generator/generate.h"
#include "generator/pier_model.h"

namespace {

bool IsOwnOutput(std::string_view name) { return IsFrameSetFile(name) || name == kFrameMarkFile; }

}  // namespace

int main()
{
    try {
        const std::filesystem::path folder = std::filesystem::current_path();
        const RunLock run(folder);
        BeginRun(run, folder, IsOwnOutput);
        CPierModel model;
        Generate(model);
        return 0;
    } catch (const std::runtime_error& e) {  // our messages name the file and the line
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception&) {
        // A check missed by the reader: the library's own text would mean nothing to the user.
        std::cerr << kCalFile << ": 計算データの内容を扱えません\n";
        return 1;
    }
}
