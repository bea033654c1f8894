// Plastic hinges of the members: the moment-curvature relation under the
// axial force gives the secant rigidity and the hinge state.
#pragma once

#include "engine/records.h"

namespace tornquil {

void UpdateHingeRatios(CFrameMember& member);
void UpdateMember(CFrameMember& member);
void UpdateHinge(CFrameMember& member);
void LimitSubgrade(CFrameMember& member);
void RefreshHinge(CFrameMember& member);
/// State code (0 elastic, 1 yield, 2 plastic, 3 beyond the third point) of a
/// member under the moment M [kN*m].
int StateOfMoment(const CFrameMember& member, double M);

}  // namespace tornquil
