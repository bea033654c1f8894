/*
 * Works out where one pile sits under the deck: AxisOf takes the head and underside levels at x
 * first, because the embedded length and the tip are both derived from them.
 */
#include "common/pile_axis.h"

#include <cmath>

namespace pile_geometry {

namespace {
const double kAxisPi = std::acos(-1.0);
constexpr double kPercent = 100.0;
}  // namespace

double HeadLevel(const Deck& deck, double x)
{
    if (deck.kind == PierKind::Pc) {
        const auto& dim = deck.beamDim;
        return deck.topLevel - deck.pavement - ((dim[5] - dim[0]) / 2.0 + dim[6]);
    }
    return (deck.topLevel + deck.bottomLevel) / 2.0 + deck.apronPercent * x / kPercent;
}

double SoffitAt(const Deck& deck, double x)
{
    return deck.kind == PierKind::Pc ? deck.bottomLevel : deck.bottomLevel + deck.apronPercent * x / kPercent;
}

Axis AxisOf(const Deck& deck, double x, double tiltDeg, double length)
{
    Axis axis;
    axis.head = HeadLevel(deck, x);
    axis.soffit = SoffitAt(deck, x);
    // Cosine is even, so the minus sign leaves cosTilt the same for a batter either way.
    axis.cosTilt = std::cos(kAxisPi * (-tiltDeg) / 180.0);
    // Otherwise deckEmbed stays 0 and the tip is measured from the head node.
    if (deck.lengthFromUnderside) axis.deckEmbed = (axis.head - axis.soffit) / axis.cosTilt;
    axis.tip = axis.LevelBelowHead(length + axis.deckEmbed);
    return axis;
}

}  // namespace pile_geometry
