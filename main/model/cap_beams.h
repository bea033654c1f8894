// The cap beams of a PC pier as the pile rows give them: their widths (the
// widest pile they stand on) and the girder spans between them.
#pragma once

#include "main/model/model.h"

#include <vector>

/// The diameter (mm) of pile (p, q) of KuiTable, 0 outside the table.
double PileDiameterAt(const Project& prj, int p, int q);

/// The cap-beam widths (m), entries 1..ExamPosCount[d] (d = 1 when BeamDir
/// is not 0): the larger of the largest pile diameters of the cap beam's
/// first row and of its paired row, / 1000.
std::vector<double> CapBeamWidths(const Project& prj);

/// GL and KS of spans i = 1..ExamPosCount[dir]-1 (within HoroLen) derived
/// from SL and the cap beams i and i + 1 of Jobuko.BeamRows:
///   GL = SL - (width(i) + width(i + 1)) / 2,  KS = GL - (h(i) + h(i + 1)) / 2.
/// A cap beam missing from the table counts with width and h 0.
void Cal_GirderSpans(Project& prj, int dir);
