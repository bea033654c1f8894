// Deck weight table of a PC deck for the report summary, with the weight
// totals of the cap beam and the girders.
#include "generator/pc_weights.h"
#include "common/run_rules.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "generator/split_member.h"

void MakeBeamDeckWeightTable(CPierModel& model)
{
    CBeamSection& b = *model.Beam;
    const int d = Index(model.Cal.CalDirection);
    const int n = std::min(model.BeamDeckCount, static_cast<int>(model.DeckMembers.size()));
    model.DeckWeightRows.clear();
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

    if (run_rules::CapBeamsAcrossFace(model.Cal.BeamDir) == (d == 0)) {
        // Along a cap beam: every member of the beam; summed before rounding.
        for (int k = 0; k < n; ++k) {
            CDeckWeightRow row = rowOf(*model.DeckMembers[k]);
            row.SectionRow = model.DeckMembers[k]->SectionRow;
            model.DeckWeightSum += row.Weight;
            row.Weight = model.RoundJis(row.Weight, 3);
            model.DeckWeightRows.push_back(row);
        }
        b.TotalBeamWeight = RoundNearest(model.DeckWeightSum, 3, model.Cal.RoundMethod);
        // The beam carries its weight as printed.
        CarryWeight({model.DeckMembers.begin(), model.DeckMembers.begin() + n}, d, b.TotalBeamWeight);
        return;
    }

    // Across the cap beams: the girder members, rounded before summing, each
    // carrying its row as printed; the cap beam's weight is that of the
    // connectors.
    double length = 0.0;
    for (int k = 0; k < n; ++k) {
        if (model.DeckMembers[k]->SectionRow != 0) continue;
        CDeckWeightRow row = rowOf(*model.DeckMembers[k]);
        row.Weight = RoundNearest(row.Weight, 3, model.Cal.RoundMethod);
        CarryWeight({model.DeckMembers[k]}, d, row.Weight);
        model.DeckWeightSum += row.Weight;
        length += row.Length;
        model.DeckWeightRows.push_back(row);
    }
    b.TotalGirderWeight = model.DeckWeightSum;
    for (const CKui* chain : model.ConnectorChains) {
        const double strip = chain->KuiMembers.front()->NodeJ->LoadV();
        if (strip != 0.0) b.TotalStripWeight += strip;
    }
    b.ItemLength.clear();
    b.ItemWeight.clear();
    double connectors = 0.0;
    for (const CKui* chain : model.ConnectorChains) {
        const CFrameMember& c = *chain->KuiMembers.front();
        const double height = std::fabs(c.NodeJ->Z - c.NodeI->Z);
        const double weight =
            model.RoundJis(std::fabs((c.Table(1) + c.Table(2)) * height / 2.0), 3);  // its row's share
        b.ItemLength.push_back(height);
        b.ItemWeight.push_back(weight);
        connectors += weight;
    }
    b.TotalBeamWeight = connectors;
    b.LoadedLength = length;
}
