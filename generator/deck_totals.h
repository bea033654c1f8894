// Totals over the deck of the frame (weight W, crane loads) and the M-phi
// points of the cap-beam rows, shared by both deck types.
#pragma once

#include "generator/pier_model.h"

void AddCraneLoads(CPierModel& model, int index, int end);

/// The crane's horizontal load that the frame methods keep at every
/// step (kN): that of the crane-loaded deck nodes without vertical load
/// as the frame file gives it, where the analysis has no weight to
/// replace it by kh times.
double CraneHorizontalKept(const CPierModel& model);

/// W of the frame: the vertical total of the loads (kN), as the report
/// adds it up from the summary's parts.
void SumDeckWeight(CPierModel& model);

/// The superstructure's weight that the report summary gives (kN).
double SuperstructureWeight(const CPierModel& model);

/// The surcharge on the frame as the report prints it (kN).
double SurchargeWeight(const CPierModel& model);

/// Whether the connecting slab member carries the surcharge (across the face line).
bool SurchargeOnSlab(const CPierModel& model);

void SetBeamMphi(const CPierModel& model, CSectionData& row);

/// A value as the report summary writes it ("%.3f").
double AsWritten(double x);
