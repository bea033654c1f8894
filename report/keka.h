// Chapter 8, the results summary.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Chapter 8, results summary.
void WriteKeka(CReportData& job);

}  // namespace drosset
