// Projects built in code: the defaults of a new project and the two shipped
// sample piers. Their written files are checked in under data/ and compared
// byte for byte (UPDATE_GOLDEN=1 regenerates them).
#pragma once

#include "main/model/model.h"

/// Defaults of a new project ("NEWFILE.QSB"): one RC deck on one pile.
Project NewFileProject();

/// RC slab pier on 2 x 3 vertical piles, perpendicular study direction.
Project SampleRcProject();

/// PC hollow-girder pier on 3 x 4 piles with a battered pair, parallel
/// study direction, seismic coefficient from the regional factors.
Project SamplePcProject();

/// Catalogue section of the PC sample's girder.
constexpr int16_t kSampleHoroSectNo = 3;
