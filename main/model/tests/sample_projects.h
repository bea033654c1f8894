// Projects built in code: the defaults of a new project and the two shipped
// sample piers. Their written files are checked in under data/ and compared
// byte for byte (UPDATE_GOLDEN=1 regenerates them).
#pragma once

#include <string>

#include "main/model/model.h"

/// The examined-frame list entries as the basic-conditions screen lists them
/// for pile rows `rows` ("2", "1,3").
std::string ParaFrameItem(const std::string& rows);
std::string PerpFrameItem(const std::string& rows);

/// One examined frame per pile row in each direction, rows 1..para and
/// 1..perp.
void SetFramePerPileRow(Project& p, int para, int perp);

/// Defaults of a new project ("NEWFILE.QSB"): one RC deck on one pile.
Project NewFileProject();

/// A new project as a user runs it: the defaults with the ground typed under
/// its pile (clay from the seabed at -10 m over sand from -20 m).
Project NewProjectOnSoil();

/// RC slab pier on 3 x 4 vertical piles over a slope, with a connecting
/// slab, perpendicular study direction, the seismic case.
Project SampleRcProject();

/// PC hollow-girder pier on 3 x 3 vertical piles, parallel study direction,
/// the crane + seismic case, seismic coefficient from the regional factors.
Project SamplePcProject();

/// The PC sample with its cap beams along the face line, as the screens hold
/// it: one beam on each pile column, 1.2 m wide over the 1200 mm piles, its
/// parts b..e spanning the deck's 20 m length; the girders span the 7.75 m
/// between the beams.
Project SamplePcAlongBeamsProject();

/// A model with the largest counts the format allows (20 x 20 piles, 8
/// corrosion zones, 20 soil layers and 20 loads in every case, every table
/// full), every load case used, negative levels and every branch of the
/// layout. The writer needs the installed girder and pile catalogues.
Project LargestCountsProject(int16_t pierType, int16_t drivingMethod, int16_t seisMethod);

/// `p` with its soil layers lowered below the deck bottom, as the run's rules
/// take it (a layer top above the deck bottom is refused).
Project SoilBelowTheDeck(Project p);

/// Loads the girder and pile catalogues of the build's program folder (once
/// per test program): the writer copies a PC deck's girder values and a
/// catalogue pile's section from them.
void LoadInstalledCatalogues();

/// An empty project holding what a file does not carry and the screens keep
/// beside it, taken from `built`: the examined positions and their row
/// texts. A file of `built` read into it reads back as `built`.
Project ScreensKeptFrom(const Project& built);

/// Catalogue section of the PC sample's girder.
constexpr int16_t kSampleHoroSectNo = 3;
