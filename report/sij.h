// Chapter 6, the axial bearing capacity of the piles.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Chapter 6, axial bearing capacity of the piles.
void WriteSij(CReportData& job);

}  // namespace drosset
