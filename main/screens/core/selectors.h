// The load-case selector of the external-forces screen, GUI-free: the load
// case an entry names (the navigation step is StepIndex in controls.h, the
// per-pile lists' items and slots are in pile_tables.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The LoadCase code of a load-case entry: for the names of both load
/// directions the chosen direction option gives 0..3 (法線直角方向) or
/// 6..9 (法線平行方向); 牽引時 4, 接岸時 5. With neither option chosen, or
/// a name that names no case: `current`.
int16_t LoadCaseCode(const std::string& name, bool perpChosen, bool paraChosen, int16_t current);
