// Chapter 2, external forces.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Chapter 2, external forces.
void WriteGryk(CReportData& job);

}  // namespace drosset
