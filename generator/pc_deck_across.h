// PC deck, frame across the pile-cap beams: one chain of girder members at
// the girders' mid-depth from the first to the last pile line, short cap-beam
// members over each pile line, and one vertical connector from every pile
// head up to the deck node above it. Forces in kN, lengths in m.
#pragma once

#include "generator/pier_model.h"

void BuildBeamDeckAcross(CPierModel& model);
