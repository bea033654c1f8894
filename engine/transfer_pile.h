// The pile springs of the transfer-matrix methods.
#pragma once

#include "engine/records.h"

namespace tornquil {

void TransferEmbedded(CPile& pile);
void TransferWhole(CPile& pile);
void BuildGroundSpring(CPile& pile, int iteration);
void BuildHeadSpring(CPile& pile, int iteration);
void RecoverEmbedded(CPile& pile);
void RecoverWhole(CPile& pile);
/// The lowest member above the soil, whose end i is the ground node;
/// throws FatalInputError when the embedded members do not open the chain
/// or leave no member above them.
CFrameMember& GroundMember(const CPile& pile);

}  // namespace tornquil
