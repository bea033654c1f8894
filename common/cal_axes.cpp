/*
 * Gathers the deck's values from the calculation file and combines them with a pile's position,
 * tilt and length to give its axis.
 */
#include "common/cal_axes.h"

#include <algorithm>

pile_geometry::Deck DeckOf(const CalFile& f)
{
    pile_geometry::Deck deck;
    deck.kind = f.PierType;
    deck.topLevel = f.DeckTopLevel;
    deck.bottomLevel = f.DeckBottomLevel;
    deck.apronPercent = f.Rc.Apron;
    deck.pavement = f.Pc.Pavement;
    deck.beamDim = f.Pc.BeamDim;
    deck.lengthFromUnderside = f.KuiLengthMode != FileCode(cal_codes::PileHead::MidDeck);
    return deck;
}

pile_geometry::Axis AxisOf(const CalFile& f, std::size_t p)
{
    // With 4 piles a row, pile 6 takes position 2. The lower bound of 1 prevents a modulo by zero.
    const std::size_t column = p % static_cast<std::size_t>(std::max(f.KuiCountPerp, 1));
    const cal::PileSpec& s = f.Piles.at(p).Spec;
    return pile_geometry::AxisOf(DeckOf(f), f.KuiPosPerp.at(column), s.TiltAngle, s.Length);
}
