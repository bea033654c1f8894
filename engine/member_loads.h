// The loads and soil values of one member: its distributed loads in local
// axes and its coefficient of subgrade reaction for the push direction.
#pragma once

#include "engine/records.h"

namespace tornquil {

void LoadsToLocal(CFrameMember& member);
void CorrectSubgrade(CFrameMember& member);
void BuildMemberLoads(CFrameMember& member);

}  // namespace tornquil
