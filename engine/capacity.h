// Bearing capacity of the pile chains and the lateral pressure limits of
// their members.
#pragma once

#include "engine/records.h"

namespace tornquil {

void ComputeCapacity(CPile& pile);
void ComputeBearing(CPile& pile);
void ComputePileWeight(CPile& pile);
void DrivenFriction(CPile& pile);
void NakaboriFriction(CPile& pile);
void DrivenCapacity(CPile& pile);
void NakaboriCapacity(CPile& pile);
void GroupByLayer(CPile& pile);
void SetPressureLimits(CPile& pile, int d);

}  // namespace tornquil
