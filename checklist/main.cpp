// Wessary: prints every input item of the calculation file "TVK_WIN.CAL" of
// the program folder back as the input check list, report pages for the
// viewer, written together with their run mark once all are made. Exit code
// 0 when the list is written; 1 with the reason on standard error when a job
// file is missing or the input is unusable, and then the earlier list stays
// as it was.
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "checklist/checklist_text.h"
#include "checklist/pager.h"
#include "common/datafile.h"
#include "common/exchange_files.h"
#include "common/program_run.h"
#include "common/report_pages.h"
#include "common/run_sets.h"
#include "platform/files.h"

namespace {

constexpr const char* kListFile = "CHKLIST.TMP";

/// The list and its forms ("CHKLIST..."), its counts, the row-head form, the
/// chapter and their run mark (kCheckListMarkFile); not Mirelka's "CHK_DATA".
bool IsOwnOutput(std::string_view name)
{
    return name.starts_with("CHKLIST") || name == "CHKCNT.TMP" || name == "CHKHEAD.PFM" || name == "QSB_00CHCK.PDT";
}

std::runtime_error UnreadableJobFile(const std::filesystem::path& path)
{
    return std::runtime_error(ReportInputFailure(path.filename().string(), UnreadableReason(path)));
}

}  // namespace

int main()
{
    try {
        CCheckListData data;  // the program folder is the current folder
        const std::filesystem::path folder = std::filesystem::current_path();
        const RunLock run(folder);
        BeginRun(run, folder, IsOwnOutput);
        JobHeader job;
        if (!ReadJobTitle(data.Folder / "CAL_DATA", job.title))
            throw UnreadableJobFile(data.Folder / "CAL_DATA");                                                   // 1.
        data.HoroEdition = ReadHoroEdition(data.Folder / "PC_HORO");                                             // 2.
        data.ReadCalFile();                                                                                      // 3.
        if (!ReadRunDateTime(data.Folder / "TIMEDATE", job)) throw UnreadableJobFile(data.Folder / "TIMEDATE");  // 4.

        PageSet pages(data.Folder / kCheckListMarkFile, IsOwnOutput);
        CheckListText list;  // 5.
        WriteBasicConditions(list, data);
        WriteSuperstructure(list, data);
        WriteKuiSize(list, data);
        WriteInstallation(list, data);
        WriteSoil(list, data);
        WriteGaibu(list, data);
        list.Write(data.Folder / kListFile);

        const std::vector<std::string> lines = list.Lines();
        const std::vector<int> sections = CountSections(data.Folder, lines);  // 6.
        WritePages(data.Folder, job, lines, sections);                        // 7.
        pages.Commit(CalFileInputs(data.Folder));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';  // Halvane shows this text
        return 1;
    }
}
