// RC slab deck: one chain of beam members at the slab's mid-depth along the
// examined frame, from the deck edge (0) to the far edge, tied to the pile
// heads, divided into the zones of the nonlinear model, loaded with the
// examined load case. Until the line loads are formed the member tables hold
// intensities per area (kN/m2); from then on, loads per length over the
// tributary width (kN/m). Lengths in m, forces in kN.
#pragma once

#include "generator/pier_model.h"

void BuildSlabDeck(CPierModel& model);
