// Reading the section forces of a reported step and the output choice of
// the results window.
#pragma once

#include "report/report_data.h"

namespace drosset {

/// The section-force output choice of the results window.
void ReadKjGraph(CReportData& job);

/// Fills every pile of KuiList from the step files of step s, direction d
/// ("D" and "H" files): Series, HeadSeries and EmbedTop.
void ReadPileStep(CReportData& job, int d, int s);

/// The number of superstructure chains ("pilnumber.qqq", its second value).
void ReadPilNumber(CReportData& job);

/// Fills DeckChainList from the step files of step s, direction d ("jbD"
/// and "jbH" files): Pos, Disp, Moment and Shear of every chain.
void ReadDeckStep(CReportData& job, int d, int s);

}  // namespace drosset
