// The characteristic value of the pile chains and their axial springs.
#pragma once

#include "engine/records.h"

namespace tornquil {

/// The pile's characteristic value beta [1/m] from its embedded members: the
/// fixed point of beta = (kh D / (4 E I))^(1/4), where kh is the road-bridge
/// subgrade coefficient from the mean alpha E0 over the depth 1/beta below
/// the embedded top (alpha E0 = 4 E0, or 2800 N), and D, E, I are the top
/// embedded section's. BetaDepth is 1/beta.
void ComputeBeta(CPile& pile);
void SetAxialFactor(CPile& pile);
void InitAxialSpring(CPile& pile);
void InitAxialSpringTotal(CPile& pile);
void UpdateAxialState(CPile& pile);
void UpdateAxialStateGround(CPile& pile);
void UpdateAxialStateHead(CPile& pile);
/// Axial force at the head [kN], compression positive: at the end of the
/// head member with the larger |N|.
double HeadAxialForce(const CPile& pile);
/// How far a head axial force P (compression positive) lies beyond the
/// capacity it acts against: P / PushCapacity in compression,
/// -P / PullCapacity in tension (above 1 beyond it); 0 without a capacity.
double BearingRatio(const CPile& pile, double P);

}  // namespace tornquil
