// The axis of a pile as the frame model places it: the head node in the deck,
// the deck's underside at the pile, the batter and the tip. One computation
// for the run check (values as the calculation file carries them), the
// calculation-file reader and the frame model's head nodes. Levels in m.
#pragma once

#include <array>

#include "common/cal_codes.h"

namespace pile_geometry {

/// The deck over the piles, in the calculation file's units.
struct Deck {
    PierKind kind = PierKind::Rc;
    double topLevel = 0.0, bottomLevel = 0.0;  // 上部工天端高, 上部工下端高 (m)
    double apronPercent = 0.0;                 // RC: the apron's fall across the face line (%)
    double pavement = 0.0;                     // PC: the pavement over the cap beam (m)
    std::array<double, 7> beamDim{};           // PC: the cap beam's a to g (m)
    bool lengthFromUnderside = false;          // the pile length is typed from the underside
};

/// The head node's level at x across the face line: the cap beam's axis
/// under the pavement (PC), the slab's mid-depth falling with the apron (RC).
double HeadLevel(const Deck& deck, double x);

/// The deck's underside at x: an RC slab keeps its depth and falls with the
/// apron; a PC deck's underside is level.
double SoffitAt(const Deck& deck, double x);

/// One pile's axis (levels in m, lengths along the axis in m).
struct Axis {
    double head = 0.0;       // the head node
    double soffit = 0.0;     // the deck's underside at the pile
    double cosTilt = 1.0;    // the batter's cosine
    double deckEmbed = 0.0;  // from the head down to the underside, when the length is typed from it;
                             // negative where the head lies below it (a PC cap beam)
    double tip = 0.0;        // level of the tip
    double HeadToLevel(double level) const { return (head - level) / cosTilt; }
    double LevelBelowHead(double axisLength) const { return head - axisLength * cosTilt; }
};

/// The axis of a pile at x across the face line, battered `tiltDeg`, of
/// typed length `length` (m).
Axis AxisOf(const Deck& deck, double x, double tiltDeg, double length);

}  // namespace pile_geometry
