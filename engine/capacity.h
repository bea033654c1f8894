// Bearing capacity of the pile chains and the lateral pressure limits of
// their members.
#pragma once

#include "engine/records.h"

namespace tornquil {

/// The pile's bearing capacities (ComputeBearing), then its layer groups
/// (GroupByLayer).
void ComputeCapacity(CPile& pile);
/// Weight, skin friction and tip resistance by the driving method, then the
/// capacities against the tip section's yield load Ny = A sigma_y [kN]:
///   PushCapacity = min(Ru, Ny),  PullCapacity = min(w W + Rpu, Ny)
/// (w: the job's self-weight factor, W: PileWeight). A negative tip N is a
/// fatal input error naming the pile's line.
void ComputeBearing(CPile& pile);
/// PileWeight and PileWeightSound [kN]: sum of A x 77 kN/m3 x l over the file
/// members, with the sections as analysed and without corrosion, l the
/// member's share of the axis length the report prints.
void ComputePileWeight(CPile& pile);
/// Skin friction of a driven pile: sum of c l (clay) and 2 N l (sand) over
/// the embedded members [kN/m of perimeter].
void DrivenFriction(CPile& pile);
/// Skin friction and tip resistance [kN/m2] of a pile placed by inner
/// excavation, by its tip treatment (NakaboriCode) and method (NakaboriMethod).
void NakaboriFriction(CPile& pile);
/// Ultimate push-in and pull-out resistance of a driven pile [kN]:
///   clay tip  Ru = 8 c At DV2 + U sum f,   sand tip  Ru = 300 N At DV2 + U sum f
///   Rpu = U sum f   (N: mean of the two tip N values, U: perimeter)
void DrivenCapacity(CPile& pile);
/// The same for inner excavation: Ru = q At + U sum f, Rpu = U sum f.
void NakaboriCapacity(CPile& pile);
/// Neighbouring embedded members of one layer grouped, from the highest
/// down: each group's lengths, friction terms and mean adhesion
/// (sum c l / sum l) on its first member.
void GroupByLayer(CPile& pile);
/// The passive pressure limits at both ends of every embedded member for
/// push direction d, from the overburden sigma = sum gamma h above it:
///   p = (sigma Kp + 2 c sqrt(Kp)) x factor   (or sigma Kp + 2 c, by the job's
///   formula), the factor the job's clay or sand soil factor; 0 for a layer of
///   N 0 without cohesion.
void SetPressureLimits(CPile& pile, int d);

}  // namespace tornquil
