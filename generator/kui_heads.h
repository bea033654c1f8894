// Pile-head grid: tributary widths of the examined row and column, head
// nodes, merging of coincident heads, head lists, length inside the deck.
#pragma once

#include "generator/pier_model.h"

void PlaceKuiHeads(CPierModel& model);

/// The deck's underside above a pile head: an RC deck keeps its thickness
/// and falls with the apron, so its underside rises as the head does.
double SoffitAt(const CPierModel& model, const CFrameNode& head);
