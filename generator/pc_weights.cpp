// Deck weight table of a PC deck for the report summary, with the weight
// totals of the cap beam and the girders.
#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "generator/pier_model.h"
#include "generator/split_member.h"

void CPierModel::MakeBeamDeckWeightTable()
{
    CBeamSection& b = *Beam;
    const int d = Index(Cal.CalDirection);
    const int n = std::min(BeamDeckCount, static_cast<int>(DeckMembers.size()));
    DeckWeightRows.clear();
    auto rowOf = [&](const CFrameMember& member) {
        CDeckWeightRow row;
        const CFrameNode& i = *member.NodeI;
        const CFrameNode& j = *member.NodeJ;
        row.Start = {i.X, i.Y, i.Z};
        row.End = {j.X, j.Y, j.Z};
        row.LoadI = member.Table(3);
        row.LoadJ = member.Table(4);
        row.Length = std::fabs(AlongOf(i, d) - AlongOf(j, d));  // horizontal length
        row.Weight = (row.LoadI + row.LoadJ) * row.Length / 2.0;
        return row;
    };

    if ((Cal.BeamDir == 0) == (d == 0)) {
        // Along a cap beam: every member of the beam; summed before rounding.
        for (int k = 0; k < n; ++k) {
            CDeckWeightRow row = rowOf(*DeckMembers[k]);
            row.SectionRow = DeckMembers[k]->SectionRow;
            DeckWeightSum += row.Weight;
            row.Weight = RoundJis(row.Weight, 3);
            DeckWeightRows.push_back(row);
        }
        b.TotalBeamWeight = RoundNearest(DeckWeightSum, 3, Cal.RoundMethod);
        // The beam carries its weight as printed.
        CarryWeight({DeckMembers.begin(), DeckMembers.begin() + n}, d, b.TotalBeamWeight);
        return;
    }

    // Across the cap beams: the girder members, rounded before summing, each
    // carrying its row as printed; the cap beam's weight is that of the
    // connectors.
    double length = 0.0;
    for (int k = 0; k < n; ++k) {
        if (DeckMembers[k]->SectionRow != 0) continue;
        CDeckWeightRow row = rowOf(*DeckMembers[k]);
        row.Weight = RoundNearest(row.Weight, 3, Cal.RoundMethod);
        CarryWeight({DeckMembers[k]}, d, row.Weight);
        DeckWeightSum += row.Weight;
        length += row.Length;
        DeckWeightRows.push_back(row);
    }
    b.TotalGirderWeight = DeckWeightSum;
    for (const CKui* chain : ConnectorChains) {
        const double strip = chain->KuiMembers.front()->NodeJ->LoadV();
        if (strip != 0.0) b.TotalStripWeight += strip;
    }
    b.ItemLength.clear();
    b.ItemWeight.clear();
    double connectors = 0.0;
    for (const CKui* chain : ConnectorChains) {
        const CFrameMember& c = *chain->KuiMembers.front();
        const double height = std::fabs(c.NodeJ->Z - c.NodeI->Z);
        const double weight = RoundJis(std::fabs((c.Table(1) + c.Table(2)) * height / 2.0), 3);  // its row's share
        b.ItemLength.push_back(height);
        b.ItemWeight.push_back(weight);
        connectors += weight;
    }
    b.TotalBeamWeight = connectors;
    b.LoadedLength = length;
}
