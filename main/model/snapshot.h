// Saved copy of the project against which change detection compares.
#pragma once

#include "main/model/model.h"

/// Copies the corrosion of each pile column, the three sub-records
/// KuiDim, KuiDriving, KuiDoso of each pile, the pile-row counts, Jobuko and
/// Gaibu into the saved copies. The saved table is re-dimensioned to the
/// current counts keeping its contents; the rest of row 0 and column 0 and
/// the piles' own KuiFsk are not copied.
void Save_Snapshot(Project& prj = Prj);
