// Chapter 4, the load-displacement relation.
#pragma once

#include <vector>

#include "report/label_placement.h"
#include "report/report_data.h"

namespace drosset {

/// End of the load axis of a load-displacement figure (kN): the divisions
/// (3, 4 or 5) times the first of the steps 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5,
/// ... that cover `largest`, plus 100 when that lies closer than 100 above it.
double LoadAxisEnd(double largest);

/// Length of the displacement axis (mm): the next whole hundred above the
/// largest displacement, so that every step lies inside the figure.
double DispAxisLength(double lastDispMm);

/// Chapter 4, load-displacement relation (reads the results first).
void WriteHsig(CReportData& job);

/// WriteHsig, giving the elastic-limit marks whose texts found no place on
/// their figure: the step table lists their values.
std::vector<LabelWithoutPlace> WriteHsigWithLeftLabels(CReportData& job);

}  // namespace drosset
