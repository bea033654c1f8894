// Deck weight table of the RC slab deck for the report summary: one row per
// self-weight segment, before pile heads and loads divide the members; each
// segment's loads then carry its row's rounded weight.
#include "generator/rc_weights.h"

#include <cmath>

#include "common/rounding.h"
#include "generator/split_member.h"

void MakeDeckWeightTable(CPierModel& model)
{
    const int d = Index(model.Cal.CalDirection);
    // Length along the apron's cross fall in direction 0; level in direction 1.
    const double grade = model.Cal.Rc.Apron / 100.0;
    const double slopeFactor = d == 0 ? std::sqrt(grade * grade + 1.0) : 1.0;
    const double width = d == 0 ? model.TribWidthPerp : model.TribWidthPara;  // m
    model.DeckWeightRows.clear();
    model.DeckWeightSum = 0.0;
    // Every member the deck has now: the number of change points would read
    // past the list or drop the last segment.
    for (CFrameMember* member : model.DeckMembers) {
        const CFrameNode& i = *member->NodeI;
        const CFrameNode& j = *member->NodeJ;
        CDeckWeightRow row;
        row.Start = {i.X, i.Y, i.Z};
        row.End = {j.X, j.Y, j.Z};
        row.LoadI = member->Table(3);  // kN/m2
        row.LoadJ = member->Table(4);
        row.Length = d == 0 ? std::fabs(i.X - j.X) * slopeFactor : std::fabs(i.Y - j.Y);
        row.Weight = RoundNearest(width * (row.LoadI + row.LoadJ) * row.Length / 2.0, 3, model.Cal.RoundMethod);  // kN
        // The segment carries its row's weight as printed (still per m2 here).
        if (width != 0.0) CarryWeight({member}, d, row.Weight / width);
        model.DeckWeightSum += row.Weight;
        model.DeckWeightRows.push_back(row);
    }
    model.DeckInertia = model.RoundJis(model.DeckWeightSum * model.DesignKh, 3);
}
