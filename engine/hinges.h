// Plastic hinges of the members: the moment-curvature relation under the
// axial force gives the secant rigidity and the hinge state.
#pragma once

#include "engine/records.h"

namespace tornquil {

/// The member's curvature [1/m] from its governing end moment and its axial
/// ratio n = |N| / Ny, and under n its yield moment, yield curvature and
/// full plastic moment Mp cos(pi n / 2) [kN*m].
void UpdateHingeRatios(CFrameMember& member);
/// Notes the member's current EA, EI and Kh (StepIncr), then its hinge and,
/// where it has a subgrade, the cap on Kh.
void UpdateMember(CFrameMember& member);
/// The ultimate curvature, the secant EI [kN*m2] of the member's curvature on
/// its moment-curvature relation (at most the elastic EI), and its hinge state.
void UpdateHinge(CFrameMember& member);
/// Caps Kh [kN/m3] so that Kh times the mean lateral displacement [m] stays
/// within the mean of its ends' pressure limits pu [kN/m2].
void LimitSubgrade(CFrameMember& member);
/// The curvature from the larger end moment again, and for a hinge member
/// its rigidities and state.
void RefreshHinge(CFrameMember& member);
/// State code (0 elastic, 1 yield, 2 plastic, 3 beyond the third point) of a
/// member under the moment M [kN*m].
int StateOfMoment(const CFrameMember& member, double M);

}  // namespace tornquil
