// Load cases as the deck builders expect them: crane loads marked with their
// case, traction and berthing as loads of their own, loads ordered by
// position, and the vertical sums of the examined cases.
#pragma once

#include "generator/pier_model.h"

void PrepareLoads(CPierModel& model);
