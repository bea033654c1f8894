// Pile-head grid: tributary widths of the examined row and column, head
// nodes, merging of coincident heads, head lists, length inside the deck.
#pragma once

#include "common/pile_axis.h"
#include "generator/pier_model.h"

void PlaceKuiHeads(CPierModel& model);

/// The deck over the piles: the file's, with the cap beam the model holds (PC).
pile_geometry::Deck DeckOf(const CPierModel& model);

/// The deck's underside above a pile head: an RC deck keeps its thickness
/// and falls with the apron, so its underside rises as the head does.
double SoffitAt(const CPierModel& model, const CFrameNode& head);
