// A pier model with a plan grid of vertical piles and nothing else, for the
// steps that work on the pile grid.
#pragma once

#include <vector>

#include "generator/pier_model.h"

/// Sets the line coordinates (with the leading 0 and the far edge) and makes
/// one pile with empty pile data per row and column. RC deck at 2.0 .. 3.0.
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
    for (int i = 0; i < m.Cal.KuiCountPara * m.Cal.KuiCountPerp; ++i) {
        CKui* kui = m.kuiArena_.Make();
        kui->Spec = m.specArena_.Make();
        kui->Zones.push_back(m.zoneArena_.Make());
        kui->ZoneCount = 1;
        kui->Layers.push_back(m.layerArena_.Make());
        kui->LayerCount = 1;
        m.Piles.push_back(kui);
    }
}
