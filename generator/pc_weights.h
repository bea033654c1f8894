// Deck weight table of a PC deck for the report summary, with the weight
// totals of the cap beam and the girders.
#pragma once

#include "generator/pier_model.h"

void MakeBeamDeckWeightTable(CPierModel& model);
