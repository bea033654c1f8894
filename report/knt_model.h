// The drawing model of the study-condition figure: the superstructure cut
// along the frame and each pile of the studied row.
#pragma once

#include <vector>

#include "report/figure_model.h"
#include "report/report_data.h"

namespace drosset {

/// The drawing model of one studied row: the superstructure cut along the
/// frame and each pile as 12 nodes (15 with a joint), and per pile its
/// radius (m), the direction of its axis downwards (radians) and its tip node.
struct CKntFigure {
    CFigureModel Model;
    std::vector<double> KuiRadius;
    std::vector<double> KuiAxisAngle;
    std::vector<int> KuiTipNode;
};

/// The model of studied row i (0 front, 1 back).
CKntFigure BuildKntModel(const CReportData& job, int i);

}  // namespace drosset
