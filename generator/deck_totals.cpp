// Totals over the deck of the frame (weight W, crane loads) and the M-phi
// points of the cap-beam rows, shared by both deck types.
#include <cmath>

#include "generator/pier_model.h"
#include "generator/split_member.h"

void CPierModel::AddCraneLoads(int index, int end)
{
    CFrameMember& member = *DeckMembers.at(index);
    CFrameNode& node = end == 0 ? *member.NodeI : *member.NodeJ;
    const int d = CalDirection == 0 ? 0 : 1;
    const int kind = node.LoadKind();
    if (kind == 2 || kind == 8) {
        CraneH[d] += node.LoadH();
    } else if ((kind == 3 || kind == 9) && node.LoadCraneState() != 0) {
        CraneEqH[d] += node.LoadH();
        Gaibu->CraneEqV[d] += node.LoadV();
    }
}

void CPierModel::SumDeckWeight(int count)
{
    const int d = CalDirection == 0 ? 0 : 1;
    DeckWeight = 0.0;
    if (DeckMembers.empty()) return;
    DeckWeight = DeckMembers.front()->NodeI->LoadV();
    // Horizontal projection of each member times its mean line load (kN/m).
    for (int k = 0; k < count && k < static_cast<int>(DeckMembers.size()); ++k) {
        CFrameMember& m = *DeckMembers[k];
        DeckWeight +=
            std::fabs(AlongOf(*m.NodeI, d) - AlongOf(*m.NodeJ, d)) * (m.Table(3) + m.Table(4)) / 2.0 + m.NodeJ->LoadV();
    }
    // Connectors carry the cap beam's weight as a load along their height.
    for (const CKui* chain : ConnectorChains) {
        if (chain->KuiMembers.empty()) continue;
        const CFrameMember& c = *chain->KuiMembers.front();
        DeckWeight += std::fabs(c.NodeI->Z - c.NodeJ->Z) * std::fabs(c.Table(1) + c.Table(2)) / 2.0;
    }
}

void CPierModel::SetBeamMphi(CSectionData& row) const
{
    for (int i = 0; i < BeamItemCount && i < static_cast<int>(BeamItemValue.size()); ++i) {
        if (BeamItemValue[i] != row.Dim2) continue;
        const std::size_t table = 5 + static_cast<std::size_t>(i);
        if (table < MphiMoment.size()) {
            row.MphiM = MphiMoment[table];
            row.MphiPhi = MphiCurv[table];
            return;
        }
        break;
    }
    // No beam item of this depth: the points stay "not given".
    row.MphiM = {-1.0, -1.0, -1.0};
    row.MphiPhi = {-1.0, -1.0, -1.0};
}
