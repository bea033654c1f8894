// Totals over the deck of the frame (weight W, crane loads) and the M-phi
// points of the cap-beam rows, shared by both deck types.
#include <cmath>
#include <cstdlib>

#include "common/rounding.h"
#include "generator/output_file.h"
#include "generator/pier_model.h"
#include "generator/split_member.h"

void CPierModel::AddCraneLoads(int index, int end)
{
    const CFrameMember& member = *DeckMembers.at(index);
    const CFrameNode* node = end == 0 ? member.NodeI : member.NodeJ;
    const CCraneShare& crane = node->Crane();
    const int d = Index(Cal.CalDirection);
    CraneH[d] += crane.H;
    CraneEqH[d] += crane.EqH;
    Gaibu->CraneEqV[d] += crane.EqV;
    if (crane.H != 0.0 || crane.EqH != 0.0) CraneNodes.push_back(node);
}

double CPierModel::CraneHorizontalKept() const
{
    double kept = 0.0;
    for (const CFrameNode* node : CraneNodes)
        if (AsWritten(node->LoadV()) == 0.0) kept += node->LoadH();
    return kept;
}

double CPierModel::SuperstructureWeight() const
{
    if (Cal.PierType == PierKind::Rc || !Beam) return DeckWeightSum;
    const CBeamSection& b = *Beam;
    if ((Cal.BeamDir == 0) == (Cal.CalDirection == StudyDirection::Perp))  // frame along a cap beam
        return b.TotalBeamWeight + b.TotalStripWeight + b.TotalGirderWeight + b.PaveLoad + b.CurbWeight[0] +
               b.CurbWeight[1];
    return DeckWeightSum + b.TotalBeamWeight + b.TotalStripWeight;
}

double AsWritten(double x) { return AsPrinted("%.3f", x); }

// Surcharge x loading width x loaded length (kN), the connecting slab's
// length included when it carries the surcharge; the deck at its cross
// fall, the slab member at its own fall; of the values as the report
// summary holds them, rounded as the report's formula evaluates.
double CPierModel::SurchargeWeight() const
{
    const bool across = Cal.CalDirection == StudyDirection::Perp;
    const int c = across ? CaseIndexPerp[0] : CaseIndexPara[0];
    const CGaibuCase* lc = Gaibu ? Gaibu->Find(c) : nullptr;
    if (!lc) return 0.0;
    const double deckLength = AsWritten(across ? Cal.DeckWidth : Cal.DeckLength);
    const double slabLength = SurchargeOnSlab() ? AsWritten(Cal.SlabWidth) : 0.0;
    const double slope = Cal.PierType == PierKind::Rc && across ? AsWritten(Cal.Rc.Apron) / 100.0 : 0.0;
    const double slabSlope = AsWritten(Cal.ApSlab[4]) / 100.0;
    const double qB = AsWritten(lc->Surcharge) * AsWritten(across ? TribWidthPerp : TribWidthPara);
    if (slabLength > 0.0 && slabSlope != slope)
        return RoundNearest(
            qB * (deckLength * std::sqrt(slope * slope + 1) + slabLength * std::sqrt(slabSlope * slabSlope + 1)),
            3,
            Cal.RoundMethod);
    const double area = qB * (deckLength + slabLength);
    return RoundNearest(slope != 0.0 ? area * std::sqrt(slope * slope + 1) : area, 3, Cal.RoundMethod);
}

bool CPierModel::SurchargeOnSlab() const
{
    return Cal.CalDirection == StudyDirection::Perp && Cal.SlabWidth > 0.0 && Cal.SlabMode == 0;
}

// W, the weight the analysis turns into the seismic loads kh W, is the
// vertical total of the report's load summary: the superstructure, the
// concentrated loads, the surcharge and the connecting slab, each as the
// summary file holds it (3 decimals). The frame's loads carry each of these
// parts as printed, so that W is also the sum of the analysis's loads.
void CPierModel::SumDeckWeight()
{
    const bool across = Cal.CalDirection == StudyDirection::Perp;
    const int c = across ? CaseIndexPerp[0] : CaseIndexPara[0];
    const CGaibuCase* lc = Gaibu ? Gaibu->Find(c) : nullptr;
    const double loads = lc ? AsWritten(lc->SumV) : 0.0;
    const double slab = Cal.SlabWidth > 0.0 ? AsWritten(SlabLoad) : 0.0;
    DeckWeight = RoundJis(((AsWritten(SuperstructureWeight()) + loads) + SurchargeWeight()) + slab, 3);
}

void CPierModel::SetBeamMphi(CSectionData& row) const
{
    const std::vector<cal::BeamWidth>& widths = Cal.Deck.Widths;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i].Width != row.Dim2) continue;
        const std::size_t table = 5 + i;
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
