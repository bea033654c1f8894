// PC deck, frame along one pile-cap beam: the haunched cap beam at the
// pile-head elevation through the pile heads; girders enter as a line load,
// curbs as point loads, the pavement as a line load over the paved strip.
// Forces in kN, lengths in m.
#pragma once

#include "generator/pier_model.h"

void BuildBeamDeckAlong(CPierModel& model);
