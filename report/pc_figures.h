// Chapter 2's figures of a hollow-girder (PC) deck.
#pragma once

#include <vector>

#include "report/label_placement.h"
#include "report/report_data.h"

namespace drosset {

/// Chapter 2's cap-beam, infill and girder figures (a PC deck). Gives the
/// cap-beam figure's labels that found no place, near their dimensions or
/// on a leader from them (each written where its dimension wants it).
std::vector<LabelWithoutPlace> WritePcFigures(CReportData& job);

}  // namespace drosset
