// Totals over the deck of the frame (weight W, crane loads) and the M-phi
// points of the cap-beam rows, shared by both deck types.
#include "generator/deck_totals.h"
#include "common/run_rules.h"

#include <cmath>
#include <cstdlib>

#include "common/rounding.h"
#include "generator/output_file.h"
#include "generator/split_member.h"

void AddCraneLoads(CPierModel& model, int index, int end)
{
    const CFrameMember& member = *model.DeckMembers.at(index);
    const CFrameNode* node = end == 0 ? member.NodeI : member.NodeJ;
    const CCraneShare& crane = node->Crane();
    const int d = Index(model.Cal.CalDirection);
    model.CraneH[d] += crane.H;
    model.CraneEqH[d] += crane.EqH;
    model.Gaibu->CraneEqV[d] += crane.EqV;
    if (crane.H != 0.0 || crane.EqH != 0.0) model.CraneNodes.push_back(node);
}

double CraneHorizontalKept(const CPierModel& model)
{
    double kept = 0.0;
    for (const CFrameNode* node : model.CraneNodes)
        if (AsWritten(node->LoadV()) == 0.0) kept += node->LoadH();
    return kept;
}

double SuperstructureWeight(const CPierModel& model)
{
    if (model.Cal.PierType == PierKind::Rc || !model.Beam) return model.DeckWeightSum;
    const CBeamSection& b = *model.Beam;
    if (!run_rules::FrameCrossesBeams(model.Cal.BeamDir, model.Cal.CalDirection))  // frame along a cap beam
        return b.TotalBeamWeight + b.TotalStripWeight + b.TotalGirderWeight + b.PaveLoad + b.CurbWeight[0] +
               b.CurbWeight[1];
    return model.DeckWeightSum + b.TotalBeamWeight + b.TotalStripWeight;
}

double AsWritten(double x) { return AsPrinted("%.3f", x); }

// Surcharge x loading width x loaded length (kN), the connecting slab's
// length included when it carries the surcharge; the deck at its cross
// fall, the slab member at its own fall; of the values as the report
// summary holds them, rounded as the report's formula evaluates.
double SurchargeWeight(const CPierModel& model)
{
    const bool across = model.Cal.CalDirection == StudyDirection::Perp;
    const int c = across ? model.CaseIndexPerp[0] : model.CaseIndexPara[0];
    const CGaibuCase* lc = model.Gaibu ? model.Gaibu->Find(c) : nullptr;
    if (!lc) return 0.0;
    const double deckLength = AsWritten(across ? model.Cal.DeckWidth : model.Cal.DeckLength);
    const double slabLength = SurchargeOnSlab(model) ? AsWritten(model.Cal.SlabWidth) : 0.0;
    const double slope = model.Cal.PierType == PierKind::Rc && across ? AsWritten(model.Cal.Rc.Apron) / 100.0 : 0.0;
    const double slabSlope = AsWritten(model.Cal.ApSlab[4]) / 100.0;
    const double qB = AsWritten(lc->Cal->Surcharge) * AsWritten(across ? model.TribWidthPerp : model.TribWidthPara);
    if (slabLength > 0.0 && slabSlope != slope)
        return RoundNearest(
            qB * (deckLength * std::sqrt(slope * slope + 1) + slabLength * std::sqrt(slabSlope * slabSlope + 1)),
            3,
            model.Cal.RoundMethod);
    const double area = qB * (deckLength + slabLength);
    return RoundNearest(slope != 0.0 ? area * std::sqrt(slope * slope + 1) : area, 3, model.Cal.RoundMethod);
}

bool SurchargeOnSlab(const CPierModel& model)
{
    return model.Cal.CalDirection == StudyDirection::Perp && model.Cal.SlabWidth > 0.0 &&
           model.Cal.SlabMode == FileCode(cal_codes::SlabRole::Member);
}

// W, the weight the analysis turns into the seismic loads kh W, is the
// vertical total of the report's load summary: the superstructure, the
// concentrated loads, the surcharge and the connecting slab, each as the
// summary file holds it (3 decimals). The frame's loads carry each of these
// parts as printed, so that W is also the sum of the analysis's loads.
void SumDeckWeight(CPierModel& model)
{
    const bool across = model.Cal.CalDirection == StudyDirection::Perp;
    const int c = across ? model.CaseIndexPerp[0] : model.CaseIndexPara[0];
    const CGaibuCase* lc = model.Gaibu ? model.Gaibu->Find(c) : nullptr;
    const double loads = lc ? AsWritten(lc->SumV) : 0.0;
    const double slab = model.Cal.SlabWidth > 0.0 ? AsWritten(model.SlabLoad) : 0.0;
    model.DeckWeight =
        model.RoundJis(((AsWritten(SuperstructureWeight(model)) + loads) + SurchargeWeight(model)) + slab, 3);
}

void SetBeamMphi(const CPierModel& model, CSectionData& row)
{
    const std::vector<cal::BeamWidth>& widths = model.Cal.Deck.Widths;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i].Width != row.Dim2) continue;
        const std::size_t table = 5 + i;
        if (table < model.MphiMoment.size()) {
            row.MphiM = model.MphiMoment[table];
            row.MphiPhi = model.MphiCurv[table];
            return;
        }
        break;
    }
    // No beam item of this depth: the points stay "not given".
    row.MphiM = {-1.0, -1.0, -1.0};
    row.MphiPhi = {-1.0, -1.0, -1.0};
}
