// The element of one member: its rigidities into the element matrices and
// its section and end forces from the solved displacements.
#pragma once

#include "engine/records.h"

namespace tornquil {

void CopyDofNumbers(CFrameMember& member);
/// Chang's characteristic value of the member's elastic section for its
/// present subgrade coefficient KhCur [kN/m3]:
///   beta = (D kh / (4 E I))^(1/4)   [1/m],  0 when kh D <= 0 (the plain element)
void ComputeBeta(CFrameMember& member);
/// EICur, EACur and Beta into the stiffness and force matrices.
void PassRigidities(CFrameMember& member);
void SectionForces(CFrameMember& member, double x);
/// EndForce from the sections at x = 0 and x = RawLength.
void FillEndForces(CFrameMember& member);
void RigidZoneFaceForces(CFrameMember& member);
/// GlobalEndForce from EndForce: (c f0 - s f1, s f0 + c f1, f2) per end.
void TurnEndForcesGlobal(CFrameMember& member);

// The walks over all members ask for a member's values a few members
// ahead: the members lie kilobytes apart, too far apart for the
// processor to foresee the next one, and each would otherwise wait for
// memory.
/// What an iteration's refresh of the element matrices reads: the start
/// of the member's values and the inputs of both matrices.
void FetchMatrixInputsAhead(const CFrameMember& member);
/// What the recovery of the forces and hinges reads and writes: the
/// member's values through the force matrix's kept section cells.
void FetchRecoveryAhead(const CFrameMember& member);
/// The displacements of the member's nodes.
void FetchNodesAhead(const CFrameMember& member);

}  // namespace tornquil
