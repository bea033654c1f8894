// Drosset: writes the calculation report into the program folder (the
// current folder) as chapter, form and figure files for the report viewer.
// Exit code 0 when the report is written; 1 with the reason on standard
// error when a required input is missing or unusable.
#include <exception>
#include <filesystem>
#include <iostream>

#include "report/report_data.h"

int main()
{
    try {
        drosset::CReportData job(std::filesystem::current_path());
        job.WriteReport();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';  // the main program shows this text
        return 1;
    }
}
