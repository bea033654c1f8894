// Chapter 7, the check by the horizontal capacity.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Ra of a direction as chapters 7 and 8 print it, to 0.001 kN: the
/// nearest to factor x Py, as the printed formula gives it by hand.
double PrintedRa(const CReportData& job, const CHsigDirection& h);

/// Chapter 7, check by the horizontal capacity.
void WriteKssa(CReportData& job);

}  // namespace drosset
