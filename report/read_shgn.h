// Reading the generator's report summary ("shgn.csv").
#pragma once

#include "report/report_data.h"

namespace drosset {

/// The report summary ("shgn.csv"): the general values, the deck, the
/// corrosion rows and the studied piles.
void ReadShgn(CReportData& job);

}  // namespace drosset
