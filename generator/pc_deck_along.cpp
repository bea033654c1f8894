// PC deck, frame along one pile-cap beam: the haunched cap beam at the
// pile-head elevation through the pile heads; girders enter as a line load,
// curbs as point loads, the pavement as a line load over the paved strip.
// Forces in kN, lengths in m.
#include "generator/pc_deck_along.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "generator/pc_deck.h"
#include "generator/pc_weights.h"
#include "generator/section_table.h"
#include "generator/split_member.h"

namespace {

enum Zone { kPileHeadPart = 0, kGeneralPart = 1, kHaunch = 2 };

struct BeamPoint {
    double s;
    int zone;          // section row of the member that ends here
    double intensity;  // kN/m
};

/// Nodes of the haunched beam along the frame: pile-head part b, then per
/// pile interval haunch c, general part d, haunch c, with a pile-head part e
/// between intervals and b at the far end; each point carries the beam's own
/// weight per metre there (the full depth over the pile-head parts and at a
/// haunch's pile-head end, the reduced depth elsewhere).
std::vector<BeamPoint> HaunchedBeamPoints(const CapBeamDims& dims, int pileLines, double qFull, double qReduced)
{
    std::vector<BeamPoint> points{{0.0, kPileHeadPart, qFull}, {dims.endHeadPart, kPileHeadPart, qFull}};
    auto add = [&](double step, int zone, double q) { points.push_back({points.back().s + step, zone, q}); };
    for (int i = 0; i < pileLines - 2; ++i) {
        add(dims.haunch, kHaunch, qReduced);
        add(dims.generalPart, kGeneralPart, qReduced);
        add(dims.haunch, kHaunch, qFull);
        add(dims.innerHeadPart, kPileHeadPart, qFull);
    }
    add(dims.haunch, kHaunch, qReduced);
    add(dims.generalPart, kGeneralPart, qReduced);
    add(dims.haunch, kHaunch, qFull);
    add(dims.endHeadPart, kPileHeadPart, qFull);
    return points;
}

/// Section rows of the beam (pile-head part, general part, haunch at its
/// mean depth), breadth `breadth`.
void AddAlongSectionRows(CPierModel& m, const CapBeamDims& dims, double breadth)
{
    const double depth[3] = {
        dims.headDepth, dims.headDepth - dims.depthReduction, dims.headDepth - dims.depthReduction / 2.0};
    const int mphiRow[3] = {0, 3, 4};
    for (int k = 0; k < 3; ++k) {
        CSectionData& row = *m.Sections.emplace_back(DeckSectionRow(m, breadth, depth[k]));
        row.MphiM = m.MphiMoment.at(mphiRow[k]);
        row.MphiPhi = m.MphiCurv.at(mphiRow[k]);
    }
    m.DeckSectionCount = static_cast<int>(m.Sections.size());
}

/// Members between consecutive points, carrying the beam's own weight
/// (uniform, or varying over a haunch).
void AddBeamMembers(CPierModel& m, const BeamFrame& frame, const std::vector<BeamPoint>& points, double zBeam)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    CFrameNode* previous = DeckNode(m, frame, points[0].s, zBeam);
    for (std::size_t k = 1; k < points.size(); ++k) {
        CFrameNode* next = DeckNode(m, frame, points[k].s, zBeam);
        CFrameMember* member = m.NewMember();
        member->NodeI = previous;
        member->NodeJ = next;
        member->MemberCode = MemberKind::Deck;
        member->SectionRow = points[k].zone;
        member->Table(3) = points[k - 1].intensity;
        member->Table(4) = points[k].intensity;
        deck.push_back(member);
        previous = next;
    }
}

/// Zones of the cap-beam spans between consecutive distinct pile heads:
/// start zone Attr[0], middle Attr[2], end zone Attr[1].
void ApplyCapBeamSpanZones(CPierModel& m, const BeamFrame& frame)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    const std::vector<CFrameNode*>& heads = *frame.heads;
    std::size_t from = 0;
    for (std::size_t sp = 0; sp < m.DeckSpans[0].size() && sp + 1 < heads.size(); ++sp) {
        const CDeckSpan& span = *m.DeckSpans[0][sp];
        const CFrameNode* spanStart = heads[sp];
        const CFrameNode* spanEnd = heads[sp + 1];
        std::size_t first = from;
        while (first < deck.size() && deck[first]->NodeI != spanStart) ++first;
        if (first >= deck.size()) break;
        std::size_t last = first;
        while (last < deck.size() && deck[last]->NodeJ != spanEnd) ++last;
        if (last >= deck.size()) break;

        const double sStart = frame.Along(*spanStart);
        // Cuts the piece that contains s strictly; returns the index of the
        // first piece beyond s.
        auto cutAt = [&](double s) {
            for (std::size_t k = first; k <= last; ++k) {
                const double si = frame.Along(*deck[k]->NodeI), sj = frame.Along(*deck[k]->NodeJ);
                if (Inside(si, s, sj)) {
                    CFrameNode* node = m.NewNode();
                    const double t = PlaceNodeOnMember(*node, *deck[k], frame.direction, s);
                    SplitMember(deck, k, node, t, m.NewMember());
                    ++last;
                    return k + 1;
                }
                if (SamePlace(s, sj)) return k + 1;
            }
            return last + 1;
        };
        auto setType = [&](std::size_t begin, std::size_t end, int code) {
            for (std::size_t k = begin; k < end && k <= last; ++k) deck[k]->TypeCode = code;
        };

        std::size_t rest = first;
        if (span.Len1 > 0.0) {
            rest = cutAt(sStart + span.EndI);
            setType(first, rest, span.Attr[0]);
            if (span.RigidI > 0.0) deck[first]->RigidI = span.RigidI;
        } else {
            deck[first]->RigidI = span.RigidI;
        }
        const double middle = span.SpanLength - span.EndI;
        if (span.Len2 <= 0.0) {
            setType(rest, last + 1, span.Attr[2]);
            deck[last]->RigidJ = span.RigidJ;
        } else if (Before(span.EndJ, middle)) {
            const std::size_t endZone = cutAt(sStart + span.SpanLength - span.EndJ);
            setType(rest, endZone, span.Attr[2]);
            setType(endZone, last + 1, span.Attr[1]);
            deck[last]->RigidJ = span.RigidJ;
        } else if (SamePlace(middle, span.EndJ)) {
            setType(rest, last + 1, span.Attr[1]);
            deck[last]->RigidJ = span.RigidJ;
        }
        from = last + 1;
    }
}

/// Puts the paved strip's end node `edge` (0 start, 1 end) at s into the
/// beam; returns the first (end 0) or last (end 1) member of the strip, or
/// `fallback` when the strip reaches the beam's end.
std::size_t PlacePaveEdge(CPierModel& m, const BeamFrame& frame, int edge, double s, std::size_t fallback)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const double si = frame.Along(*deck[k]->NodeI), sj = frame.Along(*deck[k]->NodeJ);
        if (Inside(si, s, sj)) {
            SplitMemberInZone(deck, k, m.PaveEdgeNodes[edge], PlaceOnRun(s, si, sj), m.NewMember());
            return edge == 0 ? k + 1 : k;
        }
        if (edge == 0 && SamePlace(s, si)) return k;
        if (edge == 1 && SamePlace(s, sj)) return k;
    }
    return fallback;
}

/// Puts a curb's point node at s into the beam; a curb whose rounded position
/// is a node's puts its load on that node instead. False when the beam does
/// not reach s.
bool PlaceCurbPoint(CPierModel& m, const BeamFrame& frame, CFrameNode* curb, double s)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    for (std::size_t k = 0; k < deck.size(); ++k) {
        CFrameMember& member = *deck[k];
        const double si = frame.Along(*member.NodeI), sj = frame.Along(*member.NodeJ);
        if (Inside(si, s, sj)) {
            const double t = PlaceOnRun(s, si, sj);
            curb->Z = InterpolateAt(member.NodeI->Z, member.NodeJ->Z, t);
            SplitMemberInZone(deck, k, curb, t, m.NewMember());
            return true;
        }
        CFrameNode* on = SamePlace(s, si) ? member.NodeI : SamePlace(s, sj) ? member.NodeJ : nullptr;
        if (on) {
            on->LoadPoint = curb->LoadPoint;
            on->LoadV() = curb->LoadV();
            return true;
        }
    }
    return false;
}

/// Refuses a beam whose length from b to e is not the deck's length along
/// it: the beam carries the deck from edge to edge, through every pile head
/// and both curbs.
void RequireBeamOverTheDeck(const BeamFrame& frame, double beamLength)
{
    if (SamePlace(beamLength, frame.length)) return;
    throw std::runtime_error("受梁－桁長諸元 b～e による受梁の長さ " + FormatLine("%.3f", beamLength) +
                             " m が上部工の" + (frame.direction == 0 ? "幅 " : "延長 ") +
                             FormatLine("%.3f", frame.length) + " m と異なります");
}

}  // namespace

void BuildBeamDeckAlong(CPierModel& model)
{
    CBeamSection& beam = *model.Beam;
    const BeamFrame frame = BeamFrameOf(model);
    const CapBeamDims dims = CapBeamDimsOf(beam);
    auto roundMm = [&](double x) { return model.RoundJis(x, 3); };
    std::vector<CFrameMember*>& deck = model.DeckMembers;
    deck.clear();

    // 1. Pile-head elevation of the PC deck.
    const double zBeam = model.Cal.DeckTopLevel - beam.Cal->Pavement -
                         ((dims.headDepth - dims.depthReduction) / 2.0 + dims.verticalHeight);
    beam.ExamNo = frame.examNo;
    beam.ExamSpan = frame.firstLine == beam.HoroSpanCount() ? frame.firstLine - 1 : frame.firstLine;

    // 2. Nodes of the haunched beam. The cap beam of the frame: horizontal
    // part h on each side of the vertical part v, breadth 2h + v.
    const double sideWidth = beam.BeamRow(frame.examNo, 0), verticalWidth = beam.BeamRow(frame.examNo, 1);
    const double breadth = 2.0 * sideWidth + verticalWidth;
    const double qFull = breadth * dims.headDepth * beam.Cal->BeamUnitWeight;
    const double qReduced = (dims.headDepth - dims.depthReduction) * breadth * beam.Cal->BeamUnitWeight;
    const int pileLines = frame.direction == 0 ? model.Cal.ExamPara.Count : model.Cal.ExamPerp.Count;
    const std::vector<BeamPoint> points = HaunchedBeamPoints(dims, pileLines, qFull, qReduced);
    RequireBeamOverTheDeck(frame, points.back().s);

    // 3. Section rows: pile-head part, general part, haunch (mean depth).
    AddAlongSectionRows(model, dims, breadth);

    // 4. Members carrying the beam's own weight (uniform, or varying over a haunch).
    AddBeamMembers(model, frame, points, zBeam);

    // 5. Weight table of the beam.
    model.BeamDeckCount = static_cast<int>(deck.size());
    MakeBeamDeckWeightTable(model);

    // 6. The beam passes through the pile heads themselves; a member split at
    // a head keeps its intensities on both parts.
    RequireHeadsJoined(model, frame, JoinPileHeads(model, frame, true), "受梁");

    // 7. Zones of the cap-beam spans.
    ApplyCapBeamSpanZones(model, frame);

    // 8. Line loads per metre of beam: girders resting on it from both sides
    // (one side for an outer beam), its vertical part's strip, the pavement.
    const bool outer = frame.examNo == 0 || frame.examNo == beam.HoroSpanCount();
    const double carried = outer ? frame.tributaryWidth - verticalWidth / 2.0
                                 : frame.tributaryWidth - verticalWidth;  // girder length carried (m)
    beam.ItemLength.assign(1, carried);
    beam.ItemWeight.assign(1, 0.0);
    const int span = beam.ExamSpan;
    const double perBeam =
        frame.length != 0.0
            ? (outer ? carried * beam.GroupLoad(span) / frame.length
                     : ((beam.GroupLoad(span) + beam.GroupLoad(span - 1)) * carried / 2.0) / frame.length)
            : 0.0;
    beam.LineLoad[0] = roundMm(perBeam);
    beam.LineLoad[1] = roundMm(verticalWidth * dims.verticalHeight * beam.Cal->BeamUnitWeight);
    beam.LineLoad[2] = roundMm(frame.tributaryWidth * beam.Cal->Pavement * beam.Cal->PaveUnitWeight);

    // 9. Curb points at the curbs' centroids.
    std::array<CFrameNode*, 2> curbs{};
    const double curbAt[2] = {roundMm(beam.CurbCentroid[0]), roundMm(frame.length - beam.CurbCentroid[1])};
    for (int i = 0; i < 2; ++i) {
        curbs[i] = DeckNode(model, frame, curbAt[i], zBeam);
        curbs[i]->LoadPoint = 1;
        beam.CurbWeight[i] = roundMm(carried * beam.CurbWeight[i]);
        curbs[i]->LoadV() = beam.CurbWeight[i];
    }

    // 10. Paved strip between the curbs that carry pavement.
    const double edgeAt[2] = {
        beam.Cal->CurbPattern[0] == 0 ? 0.0 : beam.HoroDim_m[1] + beam.Cal->CurbWidth[0],
        beam.Cal->CurbPattern[1] == 0 ? frame.length : frame.length - (beam.HoroDim_m[1] + beam.Cal->CurbWidth[1])};
    for (int i = 0; i < 2; ++i) model.PaveEdgeNodes[i] = DeckNode(model, frame, edgeAt[i], zBeam);
    beam.LoadedLength = std::fabs(edgeAt[1] - edgeAt[0]);
    auto printed = [&](double x) { return RoundNearest(x, 3, model.Cal.RoundMethod); };
    beam.PaveLoad = printed(beam.LoadedLength * beam.LineLoad[2]);
    beam.TotalGirderWeight = printed(frame.length * beam.LineLoad[0]);
    beam.TotalStripWeight = printed(frame.length * beam.LineLoad[1]);

    // 11. Strip ends into the beam, then the line loads, each carrying its
    // weight as printed.
    const std::size_t stripFirst = PlacePaveEdge(model, frame, 0, edgeAt[0], 0);
    const std::size_t stripLast = PlacePaveEdge(model, frame, 1, edgeAt[1], deck.size() - 1);
    std::vector<CFrameMember*> strip;
    for (std::size_t k = stripFirst; k <= stripLast && k < deck.size(); ++k) strip.push_back(deck[k]);
    const double girders = UniformLoadFor(deck, frame.direction, beam.TotalGirderWeight);
    const double verticalPart = UniformLoadFor(deck, frame.direction, beam.TotalStripWeight);
    const double pavement = UniformLoadFor(strip, frame.direction, beam.PaveLoad);
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const double q = girders + verticalPart + (k >= stripFirst && k <= stripLast ? pavement : 0.0);
        deck[k]->Table(3) += q;
        deck[k]->Table(4) += q;
    }

    // 12. Curb points into the beam.
    for (int i = 0; i < 2; ++i)
        if (!PlaceCurbPoint(model, frame, curbs[i], curbAt[i]))
            throw std::runtime_error("地覆の重心 " + FormatLine("%.3f", curbAt[i]) + " m が受梁 (0～" +
                                     FormatLine("%.3f", frame.length) + " m) の上にありません");

    // 13. Concentrated loads of the examined case; a load at a node's place
    // acts on that node.
    model.CaseIndexPerp[0] = model.Cal.LoadCase;
    model.CaseIndexPara[0] = model.Cal.LoadCase;
    if (const CGaibuCase* lc = model.Gaibu->Find(model.Cal.LoadCase))
        PlaceConcentratedLoads(model, frame, lc->Loads, true);

    FinishBeamDeck(model, frame, true);
}
