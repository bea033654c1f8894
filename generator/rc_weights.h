// Deck weight table of the RC slab deck for the report summary: one row per
// self-weight segment, before pile heads and loads divide the members; each
// segment's loads then carry its row's rounded weight.
#pragma once

#include "generator/pier_model.h"

/// Weight rows of the RC slab deck's self-weight segments, their sum and kh times it.
void MakeDeckWeightTable(CPierModel& model);
