// The item selectors of the input screens, GUI-free: the step of the "<<"
// "<" ">" ">>" buttons from a list's kept position and the load case a
// load-case entry names (the per-pile lists' items and slots are in
// pile_tables.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The kept position after navigation button `button` (its index modulo 4:
/// 0 first, 1 previous, 2 next, 3 last) on a list of `count` items: never
/// before the first item or after the last. -1 for an empty list, on which
/// the buttons do nothing.
int16_t StepListPosition(int button, int16_t kept, int count);

/// The LoadCase code of a load-case entry: for the names of both load
/// directions the chosen direction option gives 0..3 (法線直角方向) or
/// 6..9 (法線平行方向); 牽引時 4, 接岸時 5. With neither option chosen, or
/// a name that names no case: `current`.
int16_t LoadCaseCode(const std::string& name, bool perpChosen, bool paraChosen, int16_t current);
