// Reading the step histories ("h_sig%d.csv") and capacity summaries ("RSLT%d.DAT").
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Step histories and capacity summaries of both directions.
void ReadHsig(CReportData& job);

}  // namespace drosset
