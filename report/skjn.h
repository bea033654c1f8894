// Chapter 1, the design conditions.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Chapter 1, design conditions.
void WriteSkjn(CReportData& job);

}  // namespace drosset
