// A pier model with a plan grid of vertical piles and nothing else, for the
// steps that work on the pile grid.
#pragma once

#include <stdexcept>
#include <vector>

#include "generator/pier_model.h"

/// Sets the line coordinates (with the leading 0 and the far edge) and makes
/// one pile with empty pile data, in the model and in its file record, per
/// row and column. RC deck at 2.0 .. 3.0.
inline void MakeGrid(CPierModel& m, const std::vector<double>& perp, const std::vector<double>& para)
{
    m.Cal.PierType = PierKind::Rc;
    m.Cal.DeckTopLevel = 3.0;
    m.Cal.DeckBottomLevel = 2.0;
    m.KuiPosPerp = perp;
    m.KuiPosPara = para;
    m.Cal.KuiCountPerp = static_cast<int>(perp.size()) - 2;
    m.Cal.KuiCountPara = static_cast<int>(para.size()) - 2;
    m.Piles.clear();
    m.Cal.Piles.assign(static_cast<std::size_t>(m.Cal.KuiCountPara * m.Cal.KuiCountPerp), cal::Pile{});
    for (cal::Pile& pile : m.Cal.Piles) {
        CKui* kui = m.kuiArena_.Make();
        kui->Spec = m.specArena_.Make();
        kui->Spec->Cal = &pile.Spec;
        kui->Zones.push_back(m.zoneArena_.Make());
        kui->ZoneCount = 1;
        kui->Layers.push_back(m.layerArena_.Make());
        kui->LayerCount = 1;
        m.Piles.push_back(kui);
    }
}

/// The file record's block of a pile of the model, for a test to change.
inline cal::PileSpec& FileSpec(CPierModel& m, const CKui& kui)
{
    for (std::size_t k = 0; k < m.Piles.size(); ++k)
        if (m.Piles[k] == &kui) return m.Cal.Piles.at(k).Spec;
    throw std::logic_error("not a pile of the model's grid");
}
