// The whole report: the readers fill the job, then the chapters are
// written in their fixed order, later ones reading what earlier ones stored.
#pragma once

#include <functional>

#include "report/report_data.h"

namespace drosset {

inline constexpr int kReportSteps = 14;

/// The whole job in its fixed order. Throws FatalInputError when a
/// required input is missing or unusable, PageFileError when a report
/// file cannot be written. `stepDone` (when given) hears each step's end
/// as (steps done, kReportSteps).
void WriteReport(CReportData& job, const std::function<void(int done, int steps)>& stepDone = {});

}  // namespace drosset
