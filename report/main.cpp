// Drosset: writes the calculation report into the program folder (the
// current folder) as chapter, form and figure files for the report viewer,
// all of them or none: every page is kept until the last input is read and
// checked, then the pages replace the earlier report together, its run mark
// last. Exit code 0 when the report is written; 1 with the reason on
// standard error when a required input is missing or unusable, and then
// the earlier report stays as it was.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/program_run.h"
#include "common/report_pages.h"
#include "common/run_sets.h"
#include "platform/process.h"
#include "report/report_data.h"
#include "report/write_report.h"

namespace {

/// Progress lines for the main program: "file <name>" after each page file
/// made, "step <done>/<steps>" after each step of the job.
void PrintFileWritten(const std::filesystem::path& path)
{
    std::cout << "file " << path.filename().string() << '\n' << std::flush;
}

}  // namespace

int main()
{
    try {
        const std::filesystem::path folder = std::filesystem::current_path();
        const RunLock run(folder);
        BeginRun(run, folder, drosset::IsReportFile);
        PageSet pages(folder / kReportMarkFile, drosset::IsReportFile);
        const char* progress = std::getenv(kProgressVariable);
        const bool follow = progress != nullptr && std::string_view(progress) == "1";
        if (follow) SetPageFileWritten(PrintFileWritten);
        drosset::CReportData job(folder);
        WriteReport(job, [follow](int done, int steps) {
            if (follow) std::cout << "step " << done << '/' << steps << '\n' << std::flush;
        });
        // Every input read: the report is made only from one run's files.
        if (const std::string fault = ResultSetsFault(folder, ResultsReader::Report); !fault.empty())
            throw std::runtime_error(fault);
        pages.Commit(CalFileInputs(folder));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';  // the main program shows this text
        return 1;
    }
}
