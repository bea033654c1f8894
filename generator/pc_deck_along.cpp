// PC deck, frame along one pile-cap beam: the haunched cap beam at the
// pile-head elevation through the pile heads; girders enter as a line load,
// curbs as point loads, the pavement as a line load over the paved strip.
// Forces in kN, lengths in m.
#include <cmath>

#include "common/rounding.h"
#include "generator/pc_deck.h"
#include "generator/split_member.h"

namespace {

enum Zone { kPileHeadPart = 0, kGeneralPart = 1, kHaunch = 2 };

struct BeamPoint {
    double s;
    int zone;           // section row of the member that ends here
    double intensity;   // kN/m
};

constexpr double kEdgeTolerance_m = 0.001;   // a paved-strip end this close to a node lies on it

}  // namespace

void CPierModel::BuildBeamDeckAlong()
{
    CBeamSection& b = *Beam;
    const BeamFrame f = BeamFrameOf(*this);
    const auto& dim = b.BeamDim;
    const double a = dim[0], bEnd = dim[1], c = dim[2], dGen = dim[3], e = dim[4], fDepth = dim[5], g = dim[6];
    auto R = [&](double x) { return RoundJis(x, 3); };
    std::vector<CFrameMember*>& deck = DeckMembers;
    deck.clear();

    // 1. Pile-head elevation of the PC deck.
    const double zBeam = DeckTopLevel - b.Pavement - ((fDepth - a) / 2.0 + g);
    b.ExamNo = f.e;
    b.ExamSpan = f.r == b.HoroSpanCount ? f.r - 1 : f.r;

    // 2. Nodes of the haunched beam: pile-head part b, then per pile interval
    // haunch c, general part d, haunch c, with a pile-head part e between
    // intervals and b at the far end.
    const double h = b.BeamRow(f.e, 0), v = b.BeamRow(f.e, 1);
    const double B = 2.0 * h + v;
    const double qFull = B * fDepth * b.BeamUnitWeight;
    const double qReduced = (fDepth - a) * B * b.BeamUnitWeight;
    const int m = f.d == 0 ? ExamCountPara : ExamCountPerp;
    std::vector<BeamPoint> points{{0.0, kPileHeadPart, qFull}, {bEnd, kPileHeadPart, qFull}};
    auto add = [&](double step, int zone, double q) { points.push_back({points.back().s + step, zone, q}); };
    for (int i = 0; i < m - 2; ++i) {
        add(c, kHaunch, qReduced);
        add(dGen, kGeneralPart, qReduced);
        add(c, kHaunch, qFull);
        add(e, kPileHeadPart, qFull);
    }
    add(c, kHaunch, qReduced);
    add(dGen, kGeneralPart, qReduced);
    add(c, kHaunch, qFull);
    add(bEnd, kPileHeadPart, qFull);

    // 3. Section rows: pile-head part, general part, haunch (mean depth).
    const double depth[3] = {fDepth, fDepth - a, fDepth - a / 2.0};
    const int mphiRow[3] = {0, 3, 4};
    for (int k = 0; k < 3; ++k) {
        CSectionData& row = *Sections.emplace_back(DeckSectionRow(B, depth[k]));
        row.MphiM = MphiMoment.at(mphiRow[k]);
        row.MphiPhi = MphiCurv.at(mphiRow[k]);
    }
    DeckSectionCount = static_cast<int>(Sections.size());

    // 4. Members carrying the beam's own weight (uniform, or varying over a haunch).
    auto nodeAt = [&](double s) { return DeckNode(*this, f, s, zBeam); };
    {
        CFrameNode* previous = nodeAt(points[0].s);
        for (std::size_t k = 1; k < points.size(); ++k) {
            CFrameNode* next = nodeAt(points[k].s);
            CFrameMember* member = NewMember();
            member->NodeI = previous;
            member->NodeJ = next;
            member->MemberCode = 1;
            member->SectionRow = points[k].zone;
            member->Table(3) = points[k - 1].intensity;
            member->Table(4) = points[k].intensity;
            deck.push_back(member);
            previous = next;
        }
    }

    // 5. Weight table of the beam.
    BeamDeckCount = static_cast<int>(deck.size());
    MakeBeamDeckWeightTable();

    // 6. The beam passes through the pile heads themselves; a member split at
    // a head keeps its intensities on both parts.
    JoinPileHeads(*this, f, true);

    // 7. Zones of the cap-beam spans between consecutive distinct pile heads:
    // start zone Attr[0], middle Attr[2], end zone Attr[1].
    {
        const std::vector<CFrameNode*>& heads = *f.heads;
        std::size_t from = 0;
        for (std::size_t sp = 0; sp < DeckSpans[0].size() && sp + 1 < heads.size(); ++sp) {
            const CDeckSpan& span = *DeckSpans[0][sp];
            const CFrameNode* A = heads[sp];
            const CFrameNode* Bn = heads[sp + 1];
            std::size_t first = from;
            while (first < deck.size() && deck[first]->NodeI != A) ++first;
            if (first >= deck.size()) break;
            std::size_t last = first;
            while (last < deck.size() && deck[last]->NodeJ != Bn) ++last;
            if (last >= deck.size()) break;

            const double sA = f.S(*A);
            // Cuts the piece that contains s strictly; returns the index of the
            // first piece beyond s.
            auto cutAt = [&](double s) {
                for (std::size_t k = first; k <= last; ++k) {
                    const double si = f.S(*deck[k]->NodeI), sj = f.S(*deck[k]->NodeJ);
                    if (si < s && s < sj) {
                        CFrameNode* node = NewNode();
                        const double t = PlaceNodeOnMember(*node, *deck[k], f.d, s);
                        SplitMember(deck, k, node, t, NewMember());
                        ++last;
                        return k + 1;
                    }
                    if (s == sj) return k + 1;
                }
                return last + 1;
            };
            auto setType = [&](std::size_t i0, std::size_t i1, int code) {
                for (std::size_t k = i0; k < i1 && k <= last; ++k) deck[k]->TypeCode = code;
            };

            std::size_t rest = first;
            if (span.Len1 > 0.0) {
                rest = cutAt(sA + span.EndI);
                setType(first, rest, span.Attr[0]);
                if (span.RigidI > 0.0) deck[first]->RigidI = span.RigidI;
            } else {
                deck[first]->RigidI = span.RigidI;
            }
            const double middle = span.SpanLength - span.EndI;
            if (span.Len2 <= 0.0) {
                setType(rest, last + 1, span.Attr[2]);
                deck[last]->RigidJ = span.RigidJ;
            } else if (middle > span.EndJ) {
                const std::size_t endZone = cutAt(sA + span.SpanLength - span.EndJ);
                setType(rest, endZone, span.Attr[2]);
                setType(endZone, last + 1, span.Attr[1]);
                deck[last]->RigidJ = span.RigidJ;
            } else if (middle == span.EndJ) {
                setType(rest, last + 1, span.Attr[1]);
                deck[last]->RigidJ = span.RigidJ;
            }
            from = last + 1;
        }
    }

    // 8. Line loads per metre of beam: girders resting on it from both sides
    // (one side for an outer beam), its vertical part's strip, the pavement.
    const bool outer = f.e == 0 || f.e == b.HoroSpanCount;
    const double carried = outer ? f.w - v / 2.0 : f.w - v;   // girder length carried (m)
    b.ItemLength.assign(1, carried);
    b.ItemWeight.assign(1, 0.0);
    const int t = b.ExamSpan;
    const double perBeam = f.L != 0.0 ? (outer ? carried * b.GroupLoad(t) / f.L
                                               : ((b.GroupLoad(t) + b.GroupLoad(t - 1)) * carried / 2.0) / f.L)
                                      : 0.0;
    b.LineLoad[0] = R(perBeam);
    b.LineLoad[1] = R(v * g * b.BeamUnitWeight);
    b.LineLoad[2] = R(f.w * b.Pavement * b.PaveUnitWeight);

    // 9. Curb points at the curbs' centroids.
    std::array<CFrameNode*, 2> curbs{};
    const double curbAt[2] = {R(b.CurbCentroid[0]), R(f.L - b.CurbCentroid[1])};
    for (int i = 0; i < 2; ++i) {
        curbs[i] = nodeAt(curbAt[i]);
        curbs[i]->LoadPoint = 1;
        b.CurbWeight[i] = R(carried * b.CurbWeight[i]);
        curbs[i]->LoadV() = b.CurbWeight[i];
    }

    // 10. Paved strip between the curbs that carry pavement.
    const double edgeAt[2] = {b.CurbPattern[0] == 0 ? 0.0 : b.HoroDim[1] + b.CurbWidth[0],
                              b.CurbPattern[1] == 0 ? f.L : f.L - (b.HoroDim[1] + b.CurbWidth[1])};
    for (int i = 0; i < 2; ++i) PaveEdgeNodes[i] = nodeAt(edgeAt[i]);
    b.LoadedLength = std::fabs(edgeAt[1] - edgeAt[0]);
    b.PaveLoad = R(b.LoadedLength * b.LineLoad[2]);
    b.TotalGirderWeight = f.L * b.LineLoad[0];
    b.TotalStripWeight = f.L * b.LineLoad[1];

    // 11. Strip ends into the beam, then the line loads.
    auto placeEdge = [&](int i, std::size_t fallback) {
        const double s = edgeAt[i];
        for (std::size_t k = 0; k < deck.size(); ++k) {
            const double si = f.S(*deck[k]->NodeI), sj = f.S(*deck[k]->NodeJ);
            if (R(si) < R(s) && R(s) < R(sj)) {
                SplitMemberInZone(deck, k, PaveEdgeNodes[i], PlaceOnRun(s, si, sj), NewMember());
                return i == 0 ? k + 1 : k;
            }
            if (i == 0 && std::fabs(s - si) <= kEdgeTolerance_m) return k;
            if (i == 1 && std::fabs(s - sj) <= kEdgeTolerance_m) return k;
        }
        return fallback;   // the strip reaches the beam's end
    };
    const std::size_t stripFirst = placeEdge(0, 0);
    const std::size_t stripLast = placeEdge(1, deck.size() - 1);
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const double q = b.LineLoad[0] + b.LineLoad[1] + (k >= stripFirst && k <= stripLast ? b.LineLoad[2] : 0.0);
        deck[k]->Table(3) += q;
        deck[k]->Table(4) += q;
    }

    // 12. Curb points into the beam; a curb whose rounded position is a node's
    // puts its load on that node.
    for (int i = 0; i < 2; ++i) {
        const double s = curbAt[i];
        for (std::size_t k = 0; k < deck.size(); ++k) {
            CFrameMember& member = *deck[k];
            const double si = f.S(*member.NodeI), sj = f.S(*member.NodeJ);
            if (R(si) < R(s) && R(s) < R(sj)) {
                const double t = PlaceOnRun(s, si, sj);
                curbs[i]->Z = InterpolateAt(member.NodeI->Z, member.NodeJ->Z, t);
                SplitMemberInZone(deck, k, curbs[i], t, NewMember());
                break;
            }
            CFrameNode* on = R(s) == R(si) ? member.NodeI : R(s) == R(sj) ? member.NodeJ : nullptr;
            if (on) {
                on->LoadPoint = curbs[i]->LoadPoint;
                on->LoadV() = curbs[i]->LoadV();
                break;
            }
        }
    }

    // 13. Concentrated loads of the examined case; a load whose rounded
    // position is a node's acts on that node.
    CaseIndexPerp[0] = LoadCase;
    CaseIndexPara[0] = LoadCase;
    if (const CGaibuCase* lc = Gaibu->Find(LoadCase)) PlaceConcentratedLoads(*this, f, lc->Loads, true, true);

    FinishBeamDeck(*this, f, true);
}
