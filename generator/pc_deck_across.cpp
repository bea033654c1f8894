// PC deck, frame across the pile-cap beams: one chain of girder members at
// the girders' mid-depth from the first to the last pile line, short cap-beam
// members over each pile line, and one vertical connector from every pile
// head up to the deck node above it. Forces in kN, lengths in m.
#include "generator/pc_deck_across.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "generator/deck_totals.h"
#include "generator/pc_deck.h"
#include "generator/pc_weights.h"
#include "generator/section_table.h"
#include "generator/split_member.h"


namespace {

CFrameMember* DeckMember(CPierModel& m, CFrameNode* i, CFrameNode* j, int row, int typeCode)
{
    CFrameMember* member = m.NewMember();
    member->NodeI = i;
    member->NodeJ = j;
    member->MemberCode = MemberKind::Deck;
    member->SectionRow = row;
    member->TypeCode = typeCode;
    return member;
}

CFrameMember* ConnectorMember(CPierModel& m, CFrameNode* head, CFrameNode* upper, int typeCode)
{
    CFrameMember* member = m.NewMember();
    member->NodeI = head;
    member->NodeJ = upper;
    member->MemberCode = MemberKind::Connector;
    member->TypeCode = typeCode;
    return member;
}

double Ratio(double num, double den) { return den != 0.0 ? num / den : 0.0; }

int FirstRowWithDepth(const CPierModel& m, double depth)
{
    for (int i = 2; i < static_cast<int>(m.Sections.size()); ++i)
        if (m.Sections[i]->Dim2 == depth) return i;
    return 2;
}

/// Deck section rows of the frame across the cap beams: the girders the frame
/// stands for, the cap beam's horizontal part, its vertical parts by width.
void AddAcrossSectionRows(CPierModel& m, const BeamFrame& frame, const CapBeamDims& dims)
{
    CBeamSection& beam = *m.Beam;
    const double girders = beam.GirderRatio;
    CSectionData& girder = *m.Sections.emplace_back(m.sectionArena_.Make());
    girder.Kind = SectionKind::Catalogue;
    girder.CatArea = RoundSignificantGen(girders * beam.VertArea, 3, 0, m.Cal.RoundMethod);
    girder.CatInertia = RoundSignificantGen(girders * beam.VertInertia, 3, 0, m.Cal.RoundMethod);
    girder.CatModulus = RoundSignificantGen(
        beam.VertCentroid != 0.0 ? girders * beam.VertInertia / beam.VertCentroid : 0.0, 3, 0, m.Cal.RoundMethod);
    girder.YoungE = beam.HoroE_kN_m2;
    for (int k = 0; k < 3; ++k) {
        girder.MphiM[k] = girders * m.MphiMoment.at(1)[k];
        girder.MphiPhi[k] = girders * m.MphiCurv.at(1)[k];
    }
    girder.MphiModel = NonlinearModel::DirectInput;
    girder.DeckFlag = 1;
    using cal_codes::BeamSection;
    const double horizontalDepth = beam.Cal->BeamSectMode == FileCode(BeamSection::JointAndHead)
                                       ? dims.headDepth + dims.verticalHeight
                                   : beam.Cal->BeamSectMode == FileCode(BeamSection::JointAndGeneral)
                                       ? dims.headDepth + dims.verticalHeight - dims.depthReduction
                                       : dims.verticalHeight;
    CSectionData& horizontal = *m.Sections.emplace_back(DeckSectionRow(m, frame.tributaryWidth, horizontalDepth));
    horizontal.MphiM = m.MphiMoment.at(2);
    horizontal.MphiPhi = m.MphiCurv.at(2);
    auto addVertical = [&](double width) {
        SetBeamMphi(m, *m.Sections.emplace_back(DeckSectionRow(m, frame.tributaryWidth, width)));
    };
    addVertical(beam.BeamRow(0, 1));
    for (int i = 0; i < beam.BeamCount(); ++i) {
        bool known = false;
        for (std::size_t k = 2; k < m.Sections.size(); ++k) known = known || m.Sections[k]->Dim2 == beam.BeamRow(i, 1);
        if (!known) addVertical(beam.BeamRow(i, 1));
    }
    m.DeckSectionCount = static_cast<int>(m.Sections.size());
}

/// Pavement within the tributary width (kN/m), less the curb and flange on an
/// outer frame whose curb carries the pavement.
double AcrossPaveLoad(const CPierModel& m, const BeamFrame& frame)
{
    const CBeamSection& beam = *m.Beam;
    const double flange = beam.HoroDim_m[1];
    if (frame.First() && beam.Cal->CurbPattern[0] == 1)
        return m.RoundJis((frame.tributaryWidth - beam.Cal->CurbWidth[0] - flange) * beam.Cal->PaveUnitWeight *
                              beam.Cal->Pavement,
                          3);
    if (frame.Last() && beam.Cal->CurbPattern[1] == 1)
        return m.RoundJis((frame.tributaryWidth - beam.Cal->CurbWidth[1] - flange) * beam.Cal->PaveUnitWeight *
                              beam.Cal->Pavement,
                          3);
    return m.RoundJis(beam.Cal->PaveUnitWeight * beam.Cal->Pavement * frame.tributaryWidth, 3);
}

/// A deck node over every pile head, splitting the girder chain there; each
/// new girder span t gets its load spanLoad(t).
template <class SpanLoad>
void AddNodesOverPileHeads(CPierModel& m, const BeamFrame& frame, double zDeck, SpanLoad spanLoad)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    std::size_t k = 0;
    int p = 0, span = 1;
    while (k < deck.size() && p < frame.PileCount()) {
        const double sHead = frame.Along(*frame.Head(p));
        const double si = frame.Along(*deck[k]->NodeI), sj = frame.Along(*deck[k]->NodeJ);
        if (Inside(si, sHead, sj)) {
            CFrameNode* node = DeckNode(m, frame, sHead, zDeck);
            CFrameMember* fresh = SplitMember(deck, k, node, PlaceOnRun(sHead, si, sj), m.NewMember());
            fresh->Table(3) = fresh->Table(4) = spanLoad(span);
            ++p;
            ++span;
        } else if (SamePlace(sHead, si)) {
            ++p;
        } else if (SamePlace(sHead, sj)) {
            ++p;
            ++k;
        } else {
            ++k;
        }
    }
}

/// Connectors from the distinct pile heads up to the deck nodes, one chain
/// each, carrying the cap beam's weight within the tributary width along
/// their height; capWeight is the cap beam's weight per metre (kN/m).
void AddConnectors(CPierModel& m, const BeamFrame& frame, const CapBeamDims& dims, double capWeight)
{
    const CBeamSection& beam = *m.Beam;
    const std::vector<CFrameMember*>& deck = m.DeckMembers;
    m.ConnectorChains.clear();
    int p = 0;
    CFrameNode* previous = nullptr;
    auto connect = [&](std::size_t row, CFrameNode* upper) {
        if (previous)
            while (p < frame.PileCount() && frame.Head(p) == previous) ++p;
        if (p >= frame.PileCount()) return;
        CFrameNode* head = frame.Head(p);
        CFrameMember* connector = ConnectorMember(m, head, upper, m.Cal.Deck.VerticalAttr);
        const int beamRow = static_cast<int>(row);
        connector->SectionRow = FirstRowWithDepth(m, beam.BeamRow(beamRow, 1));
        const double width = beam.BeamRow(beamRow, 1);
        const double strip = RoundNearest(
            width * dims.verticalHeight * frame.tributaryWidth * beam.Cal->BeamUnitWeight, 3, m.Cal.RoundMethod);
        upper->LoadV() = strip;
        upper->ConnectorWeight() = strip;
        // The cap beam's share in the tributary width as the report's row prints
        // it: Wu (2 h1 + h2) and the share, each to 3 decimals.
        const double height = upper->Z - head->Z;
        const double beamLoad =
            RoundNearest((2.0 * beam.BeamRow(beamRow, 0) + width) * AsWritten(capWeight), 3, m.Cal.RoundMethod);
        const double share =
            frame.crossLength != 0.0
                ? RoundNearest(
                      beamLoad * AsWritten(frame.tributaryWidth) / AsWritten(frame.crossLength), 3, m.Cal.RoundMethod)
                : 0.0;
        const double spread = height != 0.0 ? share / height : 0.0;  // no height: nothing to spread the weight over
        connector->Table(1) = connector->Table(2) = -spread;
        CKui* chain = m.kuiArena_.Make();
        chain->KuiMembers.push_back(connector);
        chain->MemberCount = 1;
        m.ConnectorChains.push_back(chain);
        previous = head;
        ++p;
    };
    const std::size_t count = deck.size();
    for (std::size_t k = 0; k < count; ++k) connect(k, deck[k]->NodeI);
    connect(count, deck[count - 1]->NodeJ);
}

/// Cap-beam members over the pile lines (section row 1); the girder members
/// then run between the faces of the cap beams' vertical parts, pinned there
/// when the girders are pinned to the beam.
void AddCapBeamMembers(CPierModel& m, const BeamFrame& frame, CFrameNode* start, CFrameNode* end, double zDeck)
{
    const CBeamSection& beam = *m.Beam;
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    const bool pinned = beam.Cal->HoroJoint != 0;
    {
        const double halfFirst = beam.BeamRow(0, 1) / 2.0;
        CFrameNode* face = DeckNode(m, frame, halfFirst, zDeck);
        deck.insert(deck.begin(), DeckMember(m, start, face, 1, m.Cal.Deck.HorizontalAttr));
        deck[1]->NodeI = face;
        if (pinned) deck[1]->EndCodeI = 1;
    }
    const std::vector<CFrameNode*>& heads = *frame.heads;
    std::size_t k = 1;
    for (std::size_t i = 1; i + 1 < heads.size(); ++i) {
        const double sHead = frame.Along(*heads[i]);
        while (k < deck.size() && !SamePlace(frame.Along(*deck[k]->NodeI), sHead)) ++k;
        if (k >= deck.size()) break;
        const double half = beam.BeamRow(static_cast<int>(i), 1) / 2.0;
        CFrameNode* centre = deck[k]->NodeI;
        CFrameNode* before = DeckNode(m, frame, sHead - half, zDeck);
        CFrameNode* after = DeckNode(m, frame, sHead + half, zDeck);
        deck[k - 1]->NodeJ = before;
        if (pinned) deck[k - 1]->EndCodeJ = 1;
        deck[k]->NodeI = after;
        if (pinned) deck[k]->EndCodeI = 1;
        deck.insert(deck.begin() + static_cast<std::ptrdiff_t>(k),
                    {DeckMember(m, before, centre, 1, m.Cal.Deck.HorizontalAttr),
                     DeckMember(m, centre, after, 1, m.Cal.Deck.HorizontalAttr)});
        k += 3;
    }
    const double halfLast = beam.BeamRow(beam.HoroSpanCount(), 1) / 2.0;
    CFrameNode* face = DeckNode(m, frame, frame.Along(*end) - halfLast, zDeck);
    deck.back()->NodeJ = face;
    if (pinned) deck.back()->EndCodeJ = 1;
    deck.push_back(DeckMember(m, face, end, 1, m.Cal.Deck.HorizontalAttr));
}

/// Zones of the girder spans (section row 0): start zone Attr[0], middle
/// Attr[2], end zone Attr[1], split where a zone ends inside a member.
void ApplyGirderSpanZones(CPierModel& m, const BeamFrame& frame)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    std::size_t k = 0;
    for (const CDeckSpan* span : m.DeckSpans[1]) {
        while (k < deck.size() && deck[k]->SectionRow != 0) ++k;
        if (k >= deck.size()) break;  // more spans than girder members
        auto splitAt = [&](std::size_t at, double distance) {
            CFrameMember& member = *deck[at];
            CFrameNode* node = m.NewNode();
            const double s = frame.Along(*member.NodeI) + distance;
            const double t = PlaceNodeOnMember(*node, member, frame.direction, s);
            SplitMember(deck, at, node, t, m.NewMember());
        };
        const bool firstZone = span->Len1 > 0.0;
        if (firstZone) {
            splitAt(k, span->EndI);
            deck[k]->TypeCode = span->Attr[0];
            deck[k]->RigidI = span->RigidI;
            ++k;
        } else {
            deck[k]->TypeCode = span->Attr[2];
            deck[k]->RigidI = span->RigidI;
        }
        const double middle = span->SpanLength - span->EndI;
        if (span->Len2 > 0.0 && Before(span->EndJ, middle)) {
            splitAt(k, firstZone ? span->SpanLength - span->EndJ - span->EndI : span->SpanLength - span->EndJ);
            deck[k]->TypeCode = span->Attr[2];
            ++k;
            deck[k]->TypeCode = span->Attr[1];
            deck[k]->RigidJ = span->RigidJ;
        } else if (span->Len2 > 0.0 && SamePlace(middle, span->EndJ)) {
            deck[k]->TypeCode = span->Attr[1];
            deck[k]->RigidJ = span->RigidJ;
        } else if (span->Len2 <= 0.0) {
            deck[k]->RigidJ = span->RigidJ;
            if (firstZone) deck[k]->TypeCode = span->Attr[2];
        }
        ++k;
    }
}

}  // namespace

void BuildBeamDeckAcross(CPierModel& model)
{
    CBeamSection& beam = *model.Beam;
    const BeamFrame frame = BeamFrameOf(model);
    const CapBeamDims dims = CapBeamDimsOf(beam);
    const double zDeck = model.Cal.DeckTopLevel - beam.Cal->Pavement - beam.HoroDim_m[3] / 2.0;  // girders' mid-depth
    std::vector<CFrameMember*>& deck = model.DeckMembers;
    deck.clear();

    // 1. One member over the whole length.
    CFrameNode* start = DeckNode(model, frame, 0.0, zDeck);
    CFrameNode* end = DeckNode(model, frame, frame.length, zDeck);
    deck.push_back(DeckMember(model, start, end, 0, 0));
    beam.ExamNo = frame.examNo;
    beam.ExamSpan = frame.firstLine == beam.HoroSpanCount() ? frame.firstLine - 1 : frame.firstLine;

    // 2. Girders the tributary width stands for: the width over one girder's
    // breadth d0 + 2 d1 with its share of the joint.
    const double girderBreadth = beam.HoroDim_m[0] + 2.0 * beam.HoroDim_m[1] + beam.FlangeGap;
    beam.GirderRatio = model.RoundJis(Ratio(frame.tributaryWidth, girderBreadth), 5);

    // 3. Deck section rows.
    AddAcrossSectionRows(model, frame, dims);

    // 4. Pavement.
    beam.PaveLoad = AcrossPaveLoad(model, frame);

    // 5. Load of girder span t: girders, curb of an outer frame, pavement (kN/m).
    // The girders' term is the report's (Wh + Wk) x nh, to the nearest 0.001.
    const double curb = frame.First()  ? model.RoundJis(beam.CurbWeight[0], 3)
                        : frame.Last() ? model.RoundJis(beam.CurbWeight[1], 3)
                                       : 0.0;
    auto spanLoad = [&](int t) {
        return RoundNearest(beam.GirderRatio * beam.UnitLoad(t), 3, model.Cal.RoundMethod) + curb + beam.PaveLoad;
    };
    deck[0]->Table(3) = deck[0]->Table(4) = spanLoad(0);

    // 6. A deck node over every pile head; each new girder span gets its load.
    AddNodesOverPileHeads(model, frame, zDeck, spanLoad);

    // 7. Connectors from the pile heads up to the deck, carrying the cap beam's
    // weight within the tributary width along their height.
    const double capWeight = (frame.crossLength * dims.headDepth -
                              (dims.haunch + dims.generalPart) * (frame.crossLineCount - 1) * dims.depthReduction) *
                             beam.Cal->BeamUnitWeight;  // kN/m
    beam.LineLoad[0] = capWeight;
    AddConnectors(model, frame, dims, capWeight);

    // 8. Cap-beam members over the pile lines.
    AddCapBeamMembers(model, frame, start, end, zDeck);

    // 9. Zones of the girder spans.
    ApplyGirderSpanZones(model, frame);

    // 10. Weight table of the girders and connectors.
    model.BeamDeckCount = static_cast<int>(deck.size());
    MakeBeamDeckWeightTable(model);

    // 11. Concentrated loads of the examined case on deck nodes.
    model.CaseIndexPerp[0] = model.Cal.LoadCase;
    model.CaseIndexPara[0] = model.Cal.LoadCase;
    if (const CGaibuCase* lc = model.Gaibu->Find(model.Cal.LoadCase))
        PlaceConcentratedLoads(model, frame, lc->Loads, true);

    FinishBeamDeck(model, frame, false);
}
