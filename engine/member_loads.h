// The loads and soil values of one member: its distributed loads in local
// axes and its coefficient of subgrade reaction for the push direction.
#pragma once

#include "engine/records.h"

namespace tornquil {

void LoadsToLocal(CFrameMember& member);
/// The member's horizontal subgrade coefficient [kN/m3] for the push
/// direction and for each direction: the seismic Kh times the batter factor of
/// the member's angle against the push, times the job's soil factor alpha:
///   KhBase = Kh f(-angle x sign) alpha,  KhByDir[0] = Kh f(angle) alpha,
///   KhByDir[1] = Kh f(-angle) alpha   (f: BatterFactor)
void CorrectSubgrade(CFrameMember& member);
void BuildMemberLoads(CFrameMember& member);

}  // namespace tornquil
