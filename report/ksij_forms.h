// The forms of chapter 6's bearing-capacity formulas.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// The bearing-capacity forms of chapter 6 for a driven pile.
void WriteKsijForms(CReportData& job);

/// The bearing-capacity forms of chapter 6 for an inner-excavation pile.
void WriteKsijFormsQd(CReportData& job);

}  // namespace drosset
