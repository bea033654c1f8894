// A family of valid piers, each made from a seed: RC and PC decks, both study
// directions, 1 to 20 pile rows each way down to 2 m apart, joints at their
// own depth in every column, 1 to 20 soil layers down to 0.5 m thick under
// seabeds down to -30 m, sand and clay (by N or by cohesion), typed or
// regional seismic coefficients, corrosion per pile column, the seismic load
// cases with loads at deck ends, pile heads, rigid-zone faces, zone ends,
// inside rigid zones and anywhere else, cranes, surcharges and connecting
// slabs. Every pier is built through the project model as the screens fill it.
#pragma once

#include <cstdint>
#include <string>

#include "main/model/model.h"

/// What makes a family pier wide, for picking the piers worth looking at.
struct FamilyTraits {
    bool pc = false;
    int direction = 0;
    int rowsPara = 0, rowsPerp = 0;  // pile rows along and across the face line
    double closestSpacing = 0;       // m, between neighbouring pile rows
    int mostLayers = 0;              // soil layers of the pile with the most
    double thinnestLayer = 0;        // m, above the last layer
    int girderSpans = 0;             // PC decks
    int loads = 0;                   // concentrated loads of the examined case
    double deepestSeabed = 0;        // m
    std::string Summary() const;
};

/// The pier of `seed`; `traits` (when given) receives what makes it wide.
/// Sets App.DataVersion as the main window's start does, so that the pier
/// writes as the screens' save writes it.
Project FamilyPier(uint32_t seed, FamilyTraits* traits = nullptr);
