// Reading the job's own files: the girder catalogue edition ("PC_HORO"),
// the job title ("CAL_DATA") and the run's date and time ("TIMEDATE").
#pragma once

#include "report/report_data.h"

namespace drosset {

/// The girder catalogue edition: 0 where "PC_HORO" is missing or has no data line.
void ReadPcHoro(CReportData& job);

/// The job title; a fatal input error where "CAL_DATA" cannot be read.
void ReadJobTitle(CReportData& job);

/// The run's date and time; a fatal input error where "TIMEDATE" cannot be read.
void ReadRunDateTime(CReportData& job);

/// The girder designations of the catalogue edition.
void ReadHoroNames(CReportData& job);

}  // namespace drosset
