// Deck members and nodes of the examined frame, by pier type and direction.
#pragma once

#include "generator/pier_model.h"

void BuildDeck(CPierModel& model);

/// The deck of a PC pier: the frame across the cap beams or along one.
void BuildBeamDeck(CPierModel& model);
