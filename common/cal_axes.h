// The pier's geometry as the calculation file gives it: the deck over the
// piles and the axis of each pile.
#pragma once

#include "common/cal_record.h"
#include "common/pile_axis.h"

#include <cstddef>

/// The deck over the piles of `f`.
pile_geometry::Deck DeckOf(const CalFile& f);

/// The axis of pile `p` of the file's order (row by row, KuiCountPerp a row).
pile_geometry::Axis AxisOf(const CalFile& f, std::size_t p);
