// Chapter 2's figures of a hollow-girder (PC) deck.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// Chapter 2's cap-beam, infill and girder figures (a PC deck).
void WritePcFigures(CReportData& job);

}  // namespace drosset
