// RC slab deck: one chain of beam members at the slab's mid-depth along the
// examined frame, from the deck edge (0) to the far edge, tied to the pile
// heads, divided into the zones of the nonlinear model, loaded with the
// examined load case. Until the line loads are formed the member tables hold
// intensities per area (kN/m2); from then on, loads per length over the
// tributary width (kN/m). Lengths in m, forces in kN.
#include "generator/rc_deck.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/cal_file.h"
#include "common/rounding.h"
#include "generator/deck_totals.h"
#include "generator/output_file.h"
#include "generator/pc_deck.h"
#include "generator/rc_weights.h"
#include "generator/split_member.h"

namespace {

std::string Metres(double value) { return FormatLine("%.3f", value); }

/// The examined load case, or nullptr when the frame has none (c < 0).
const CGaibuCase* ExaminedCase(const CPierModel& m, int c)
{
    if (c >= CGaibuData::kCaseCount)
        throw std::runtime_error("荷重ケース " + std::to_string(c) + " が 0～" +
                                 std::to_string(CGaibuData::kCaseCount - 1) + " の範囲外です");
    return m.Gaibu->Find(c);
}

/// Index of the first member from `from` on whose start node is `node`.
std::size_t MemberStartingAt(const std::vector<CFrameMember*>& deck, std::size_t from, const CFrameNode* node)
{
    while (from < deck.size() && deck[from]->NodeI != node) ++from;
    return from;
}

/// Index of the first member from `from` on whose end node is `node`.
std::size_t MemberEndingAt(const std::vector<CFrameMember*>& deck, std::size_t from, const CFrameNode* node)
{
    while (from < deck.size() && deck[from]->NodeJ != node) ++from;
    return from;
}

/// One span of the nonlinear model between the heads at deck[first].NodeI and
/// deck[last].NodeJ: the start zone (Len1 > 0) ends EndI beyond the first head,
/// the end zone (Len2 > 0) begins EndJ before the span's end when the two
/// zones leave a middle part. Members are split where a zone boundary falls
/// inside one; the members of the start zone take Attr[0], of the middle
/// Attr[2], of the end zone Attr[1]; the first member takes RigidI, the last
/// RigidJ. When the zones overlap (SpanLength - EndI < EndJ) the members
/// after the start zone keep their code and no RigidJ is set. With one member
/// per span this is the split-and-advance walk over consecutive members.
void ApplySpan(CPierModel& m, int direction, const CDeckSpan& span, std::size_t first, std::size_t& last)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    auto splitAt = [&](double s) {
        for (std::size_t j = first; j <= last; ++j) {
            const double si = AlongOf(*deck[j]->NodeI, direction), sj = AlongOf(*deck[j]->NodeJ, direction);
            if (!Inside(si, s, sj)) continue;
            CFrameNode* node = m.NewNode();
            const double t = PlaceNodeOnMember(*node, *deck[j], direction, s);
            SplitMember(deck, j, node, t, m.NewMember());
            ++last;
            return;
        }
    };

    const double spanStart = AlongOf(*deck[first]->NodeI, direction);
    const bool startZone = span.Len1 > 0.0;
    const double startZoneEnd = spanStart + span.EndI;
    if (startZone) splitAt(startZoneEnd);
    const double middle = span.SpanLength - span.EndI;
    const bool endZone = span.Len2 > 0.0 && Before(span.EndJ, middle);
    const bool restIsEndZone = span.Len2 > 0.0 && SamePlace(middle, span.EndJ);
    const bool overlap = span.Len2 > 0.0 && Before(middle, span.EndJ);
    // The end zone's start, measured as the walk does: from the start zone's end when it was split off.
    const double endZoneStart = startZone ? startZoneEnd + (span.SpanLength - span.EndJ - span.EndI)
                                          : spanStart + (span.SpanLength - span.EndJ);
    if (endZone) splitAt(endZoneStart);

    for (std::size_t j = first; j <= last; ++j) {
        CFrameMember& member = *deck[j];
        const double si = AlongOf(*member.NodeI, direction), sj = AlongOf(*member.NodeJ, direction);
        if (startZone && !Before(startZoneEnd, sj))
            member.TypeCode = span.Attr[0];
        else if ((endZone && !Before(si, endZoneStart)) || restIsEndZone)
            member.TypeCode = span.Attr[1];
        else if (!(overlap && startZone))
            member.TypeCode = span.Attr[2];
    }
    deck[first]->RigidI = span.RigidI;
    if (!overlap) deck[last]->RigidJ = span.RigidJ;
}

/// Both directions: 0 along X (a pile row), 1 along Y (a pile column).
void BuildSlabFrame(CPierModel& m)
{
    const BeamFrame frame = BeamFrameOf(m);  // frame quantities shared with the PC builders
    const int direction = frame.direction;
    std::vector<CFrameNode*>& points = m.JijyuNodes.at(direction);
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    deck.clear();
    if (points.size() < 2) throw std::runtime_error("ＲＣ床版の等分布荷重変化点がありません");

    // 1. Mid-depth of the slab with the apron's cross fall (X in both directions).
    const double midDepth = (m.Cal.DeckTopLevel + m.Cal.DeckBottomLevel) / 2.0;
    for (CFrameNode* node : points) node->Z = midDepth + m.Cal.Rc.Apron * node->X / 100.0;

    // 2. A member between consecutive points, carrying the self-weight
    // intensity of its two points (kN/m2).
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        CFrameMember* member = m.NewMember();
        member->NodeI = points[k];
        member->NodeJ = points[k + 1];
        member->MemberCode = MemberKind::Deck;
        member->Table(3) = points[k]->Weight();
        member->Table(4) = points[k + 1]->Weight();
        deck.push_back(member);
    }

    // 3. Members of zero length go; the intensities on both sides of a repeated
    // point make a step in the load.
    std::erase_if(deck, [&](const CFrameMember* member) {
        return SamePlace(AlongOf(*member->NodeI, direction), AlongOf(*member->NodeJ, direction));
    });
    if (deck.empty())
        throw std::runtime_error("ＲＣ床版の長さが 0 です (" + std::string(direction == 0 ? "幅 " : "延長 ") +
                                 Metres(frame.length) + " m)");

    // 4. One chain of nodes.
    for (std::size_t k = 1; k < deck.size(); ++k)
        if (deck[k]->NodeI != deck[k - 1]->NodeJ) deck[k]->NodeI = deck[k - 1]->NodeJ;

    // 5. The weights now live on the members.
    auto clearLoads = [](CFrameNode* node) {
        node->LoadH() = 0.0;
        node->LoadV() = 0.0;
    };
    clearLoads(deck.front()->NodeI);
    for (CFrameMember* member : deck) clearLoads(member->NodeJ);

    // 6. Weight rows of the self-weight segments.
    MakeDeckWeightTable(m);

    // 7. The pile heads of the frame become nodes of the chain.
    RequireHeadsJoined(m, frame, JoinPileHeads(m, frame, false), "ＲＣ床版");

    // 8. Zones of the nonlinear model, span by span between consecutive
    // distinct heads.
    {
        const std::vector<CFrameNode*>& heads = *frame.heads;
        std::size_t first = heads.empty() ? deck.size() : MemberStartingAt(deck, 0, heads[0]);
        for (std::size_t i = 0; i < m.DeckSpans[0].size() && i + 1 < heads.size(); ++i) {
            if (first >= deck.size()) break;
            std::size_t last = MemberEndingAt(deck, first, heads[i + 1]);
            if (last >= deck.size()) break;
            ApplySpan(m, direction, *m.DeckSpans[0][i], first, last);
            first = last + 1;
        }
    }

    // 9. Concentrated loads of the examined case on deck nodes; loads at one
    // position add up.
    int& caseIndex = direction == 0 ? m.CaseIndexPerp[0] : m.CaseIndexPara[0];
    caseIndex = m.Cal.LoadCase;
    const CGaibuCase* lc = ExaminedCase(m, caseIndex);
    if (lc) PlaceConcentratedLoads(m, frame, lc->Loads, false);

    // 10.-12. Cross coordinate, connecting slab on the far node (direction 0),
    // crane totals, lengths.
    FinishDeckNodes(m, frame);

    // 13. Connecting slab along the frame of the last column (direction 1),
    // still as an intensity per area.
    if (direction == 1 && SlabBesideFrameAlongFace(m.Cal)) {
        const double q = SlabSlopeFactor(m) * SlabAreaWeight(m) * m.Cal.SlabWidth / 2.0;  // kN/m
        m.SlabLoad = RoundNearest(q * m.Cal.DeckLength, 3, m.Cal.RoundMethod);
        // The weight printed; no width: nothing carried.
        const double intensity =
            frame.tributaryWidth != 0.0 ? UniformLoadFor(deck, direction, m.SlabLoad) / frame.tributaryWidth : 0.0;
        for (CFrameMember* member : deck) {
            member->Table(3) += intensity;
            member->Table(4) += intensity;
        }
    }

    // 14. Line loads over the tributary width (kN/m), with the surcharge as
    // printed; the case's moment value.
    m.SurchargeLine = lc ? SurchargeLineFor(m, direction) : 0.0;
    const double moment = lc ? lc->Cal->MomentFlag * lc->Cal->MomentHeight : 0.0;
    for (CFrameMember* member : deck) {
        for (int t : {1, 2, 5, 6}) member->Table(t) *= frame.tributaryWidth;
        for (int t : {3, 4}) member->Table(t) = member->Table(t) * frame.tributaryWidth + m.SurchargeLine;
        member->Table(7) = moment;
    }

    // 15. Deck chains: a new chain at every pile head and every load node.
    RecordDeckChains(m, frame, true);

    // 16./17. Far end and the connecting slab as a member (direction 0).
    if (direction == 0) JoinConnectingSlab(m, frame.cross, frame.tributaryWidth);

    // 18. W of the frame; the deck's members and nodes.
    const int count = static_cast<int>(deck.size());
    SumDeckWeight(m);
    m.JijyuCount[direction] = count;
    points.assign(1, deck.front()->NodeI);
    for (CFrameMember* member : deck) points.push_back(member->NodeJ);
}

}  // namespace

void BuildSlabDeck(CPierModel& model) { BuildSlabFrame(model); }
