// The characteristic value of the pile chains and their axial springs.
#pragma once

#include "engine/records.h"

namespace tornquil {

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
