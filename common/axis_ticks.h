// The tick search of value axes: the report's load axis of the
// load-displacement curves and both value axes of its moment and
// displacement diagrams, and the moment scales of the results window.
#pragma once

#include <optional>

/// Tick spacing of an axis that must reach `largest`: the first unit of 0.1,
/// 0.2, 0.25, 0.5, 1, 2, 2.5, 5, 10, ... whose next multiple above `largest`
/// is at most 3, 4 or 5 units; the axis then ends at count x unit.
struct DiagramTicks {
    double unit = 0;
    int count = 0;
};

/// The search over the units 10, 20, 25, 50 x 10^decade, decade from -2 up
/// to `lastDecade`; nothing when no unit covers `largest` that way.
std::optional<DiagramTicks> FirstCoveringTicks(double largest, int lastDecade);

/// The diagrams' search up to the decade 30; beyond every unit (a value of
/// no real size) five of the largest unit.
DiagramTicks TickSearch(double largest);
