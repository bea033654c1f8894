// Span lengths of the superstructure's nonlinear model and the five warning
// flags of "CHK_DATA" (one "%d" per line, CR LF).
#pragma once

#include "generator/pier_model.h"

void SetSpanLengths(CPierModel& model);
void WriteChkData(CPierModel& model);

// The five model checks of CHK_DATA, each 0 (clear) or 1 (raised).
int CheckCorrodedThickness(const CPierModel& model);
int CheckSoilLayers(const CPierModel& model);
int CheckPileDimensions(const CPierModel& model);
int CheckCorrectionFactors(const CPierModel& model);
int CheckSpanLengths(const CPierModel& model);
