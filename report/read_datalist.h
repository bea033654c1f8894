// Reading the frame lists of the analysis ("datalist.csv", "data_pmax%d.csv").
#pragma once

#include "report/report_data.h"

namespace drosset {

/// The frame lists of the analysis.
void ReadDataList(CReportData& job);

}  // namespace drosset
