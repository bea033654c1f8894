// Wessary: prints every input item of the calculation file "TVK_WIN.CAL" of
// the program folder back as the input check list, report pages for the
// viewer. Exit code 0 when the list is written; 1 with the reason on
// standard error when a job file is missing or the input is unusable.
#include <exception>
#include <iostream>
#include <stdexcept>

#include "checklist/checklist_text.h"
#include "checklist/pager.h"
#include "common/datafile.h"
#include "common/report_pages.h"
#include "platform/files.h"

namespace {

constexpr const char* kListFile = "CHKLIST.TMP";

std::runtime_error UnreadableJobFile(const std::filesystem::path& path)
{
    return std::runtime_error(ReportInputFailure(path.filename().string(), UnreadableReason(path)));
}

}  // namespace

int main()
{
    try {
        CCheckListData data;  // the program folder is the current folder
        JobHeader job;
        if (!ReadJobTitle(data.Folder / "CAL_DATA", job.title))
            throw UnreadableJobFile(data.Folder / "CAL_DATA");                                                   // 1.
        data.HoroEdition = ReadHoroEdition(data.Folder / "PC_HORO");                                             // 2.
        data.ReadCalFile();                                                                                      // 3.
        if (!ReadRunDateTime(data.Folder / "TIMEDATE", job)) throw UnreadableJobFile(data.Folder / "TIMEDATE");  // 4.

        CheckListText list;  // 5.
        WriteBasicConditions(list, data);
        WriteSuperstructure(list, data);
        WriteKuiSize(list, data);
        WriteInstallation(list, data);
        WriteSoil(list, data);
        WriteGaibu(list, data);
        list.Write(data.Folder / kListFile);

        CountSections(data.Folder);    // 6.
        WritePages(data.Folder, job);  // 7.
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';  // Halvane shows this text
        return 1;
    }
}
