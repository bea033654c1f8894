// The pile springs of the transfer-matrix methods.
#pragma once

#include "engine/records.h"

namespace tornquil {

/// The lateral springs (HH, HM, MM) of the embedded members seen from the
/// ground node, by transfer matrices from the tip up.
void TransferEmbedded(CPile& pile);
/// The same over every member of the pile, seen from the head node.
void TransferWhole(CPile& pile);
/// The 3x3 spring matrix in the frame's axes of the embedded part at the
/// ground node: its lateral springs and the axial spring (set at iteration 0).
void BuildGroundSpring(CPile& pile, int iteration);
/// The 3x3 spring matrix in the frame's axes of the whole pile at the head
/// node, through the head's rigid zone; the axial spring set at iteration 0.
void BuildHeadSpring(CPile& pile, int iteration);
/// End forces and displacements of the embedded members from the ground
/// node's solved state.
void RecoverEmbedded(CPile& pile);
/// End forces and displacements of every member from the head node's solved
/// state, through the rigid zone at the head.
void RecoverWhole(CPile& pile);
/// The lowest member above the soil, whose end i is the ground node;
/// throws FatalInputError when the embedded members do not open the chain
/// or leave no member above them.
CFrameMember& GroundMember(const CPile& pile);

}  // namespace tornquil
