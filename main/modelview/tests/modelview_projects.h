// Small projects for the model view's tests.
#pragma once

#include "main/model/model.h"

/// RC deck 12 m across (levels 3.0 / 1.0, no slope), one pile row along the
/// face line at y = 5 with `piles` vertical piles 30 m long, 1000 mm wide,
/// across at x = 2, 6, 10; seabed -10.
Project FlatRc(int piles = 3);

/// PC pier with its cap beams across the face line (BeamDir 0), P pile
/// positions along each beam and S girder spans of 10 m.
Project Pc(int P, int S);

/// `base` with rows x rows piles `spacing` apart (girder spans as long) and
/// 20 layers 0.5 m thick under every pile from the design seabed, N values
/// differing layer by layer.
Project Crowded(Project base, int rows, double spacing);
