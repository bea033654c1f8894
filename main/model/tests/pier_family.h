// A family of valid piers, each made from a seed: RC and PC decks, both study
// directions, 1 to 20 pile rows each way down to 2 m apart, battered piles
// (single or, across the face line, in pairs sharing a head, either sign, up
// to 30 degrees, leaning across the face line or along it, in the examined
// frame's plane or seen by it from the side),
// diameters and walls differing within a row, joints at their own depth in
// every column, 1 to 20 soil layers down to 0.5 m thick under seabeds down to
// -30 m and boring logs that go on below the tips, sand and clay (by N or by
// cohesion), typed or regional seismic coefficients, every element pitch,
// theta on or off, corrosion per pile column in up to eight ranges, long
// job names, the settings of the screens over the values each offers (tip
// support, pile-head position, rigid zone, pile weight, nonlinear models with
// typed M-phi points, typed yield stresses, catalogue sections, driven and
// inner-excavated piles by each tip treatment, cap beams either way, girder
// joints, Kh methods, wall friction and passive formulas, cranes at work and
// at rest with their moments, moments at a height, the joints of the deck's
// far end and of the connecting slab, pile heads cut or not, both buckling
// lengths, unit weights, pavement and curbs), the seismic
// load cases with loads at deck ends, pile heads, rigid-zone faces, zone
// ends, inside rigid zones and anywhere else, cranes, surcharges and
// connecting slabs. Every pier is built through the project model as the
// screens fill it, as an engineer would type it: tips driven into the bearing
// sand with the N values of the soil they stand in, vertical loads that the
// frame's piles and the soil under their tips carry, single battered piles of
// a frame leaning against each other and stopping short of their neighbours.
// A few piers in a thousand are kept as refusals: corrosion through a wall,
// tips short of the bearing sand, loads past the piles' yield.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "main/model/model.h"

/// What makes a family pier wide, for picking the piers worth looking at.
struct FamilyTraits {
    bool pc = false;
    int direction = 0;
    int rowsPara = 0, rowsPerp = 0;     // pile rows along and across the face line
    double closestSpacing = 0;          // m, between neighbouring pile rows
    int mostLayers = 0;                 // soil layers of the pile with the most
    double thinnestLayer = 0;           // m, above the last layer
    int girderSpans = 0;                // PC decks
    int loads = 0;                      // concentrated loads of the examined case
    double deepestSeabed = 0;           // m
    double steepestBatter = 0;          // degrees, 0 for plumb piles only
    int batteredPairs = 0;              // pairs of battered piles sharing a head
    bool batterAlongFace = false;       // 傾斜方向 法線方向: pile rows lean along the face line
    bool frameBatteredInPlane = false;  // battered piles of the examined frame lean in its plane
    bool frameBatteredSideOn = false;   // ... or out of it: the frame sees them from the side
    double soilBelowTip = 0;            // m of boring log below the deepest tip above it
    double nearestBelowTip = 0;         // m from a tip down to the nearest layer top below it (0: none)
    bool mixedSections = false;         // diameters and walls differ within a row
    bool theta = false;                 // the capacity factor with theta
    double pitch = 0.5;                 // m, the element pitch
    bool longName = false;              // a job name as long as the screen's box takes, with "$" in it
    bool eatenWall = false;             // corrosion through a wall: refused before the run
    bool shortTips = false;             // tips in soft clay short of the bearing sand: refused by the analysis
    bool overload = false;              // loads past the yield of the frame's piles: refused by the analysis
    /// The screens' settings the pier takes where they differ from its
    /// sample's, in words (", tips fixed, head at the deck's underside ...").
    std::string settings;
    /// Whether the pier is of a kind the family drew only since it drew
    /// battered piles, soil below tips, mixed sections and the like.
    bool NewKind() const;
    std::string Summary() const;
};

/// The pier of `seed`; `traits` (when given) receives what makes it wide.
/// Sets App.DataVersion as the main window's start does, so that the pier
/// writes as the screens' save writes it.
Project FamilyPier(uint32_t seed, FamilyTraits* traits = nullptr);

/// N of the soil at `level` and the mean N over `span` metres above it (no
/// higher than the seabed), as the driving screen asks for them: the N the
/// soil screen gives each layer.
std::pair<double, double> TipNValues(const KuiDosoRecord& s, double level, double span);

/// Ultimate push-in bearing of pile (i, j) of `p` as the analysis computes it
/// for the pier's work method [kN]: the tip's resistance on the corroded tip
/// area and skin friction over the embedded length (clay by its cohesion at
/// the middle of the layer, sand and the rest by N).
double UltimateBearing(const Project& p, int i, int j);
