/*
 * Fills the report data from the job's own files. Order matters once: ReadPcHoro must run before
 * ReadHoroNames, which picks the designations by the edition stored there.
 */
#include "report/read_job.h"

#include "common/datafile.h"
#include "common/program_run.h"
#include "report/result_input.h"

namespace drosset {

void ReadPcHoro(CReportData& job)
{
    job.HoroEdition = 0;  // also when the file is missing or has no data line
    if (!UnreadableReason(job.Folder / CReportData::kPcHoroFile).empty()) return;
    ResultLines in(job.Folder / CReportData::kPcHoroFile, FieldLayout::Commas);
    if (in.empty()) return;
    Fields edition = in.NextFields();
    job.HoroEdition = edition.Int();
    // One number is the whole content: a second field is refused here, a second data line by the
    // next call.
    edition.End();
    in.ExpectEnd();
}

void ReadJobTitle(CReportData& job)
{
    const std::filesystem::path file = job.Folder / CReportData::kCalDataFile;
    // The leading :: reaches the global two-argument reader, which this function's own name would
    // otherwise hide.
    if (!::ReadJobTitle(file, job.Header.title))
        throw FatalInputError(MissingFileText("CAL_DATA", UnreadableReason(file)));
}

void ReadRunDateTime(CReportData& job)
{
    const std::filesystem::path file = job.Folder / CReportData::kTimeDateFile;
    if (!::ReadRunDateTime(file, job.Header))
        throw FatalInputError(MissingFileText("TIMEDATE", UnreadableReason(file)));
}

void ReadHoroNames(CReportData& job) { job.HoroNames = HoroNameTable(job.HoroEdition); }

}  // namespace drosset
