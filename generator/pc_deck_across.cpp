// PC deck, frame across the pile-cap beams: one chain of girder members at
// the girders' mid-depth from the first to the last pile line, short cap-beam
// members over each pile line, and one vertical connector from every pile
// head up to the deck node above it. Forces in kN, lengths in m.
#include <cmath>

#include "common/rounding.h"
#include "generator/pc_deck.h"
#include "generator/split_member.h"

CFrameNode* DeckNode(CPierModel& m, const BeamFrame& f, double s, double z)
{
    CFrameNode* node = m.NewNode();
    SetAlong(*node, f.d, s);
    (f.d == 0 ? node->Y : node->X) = f.cross;
    node->Z = z;
    return node;
}

namespace {

CFrameMember* DeckMember(CPierModel& m, CFrameNode* i, CFrameNode* j, int row, int typeCode)
{
    CFrameMember* member = m.NewMember();
    member->NodeI = i;
    member->NodeJ = j;
    member->MemberCode = 1;
    member->SectionRow = row;
    member->TypeCode = typeCode;
    return member;
}

CFrameMember* ConnectorMember(CPierModel& m, CFrameNode* head, CFrameNode* upper, int typeCode)
{
    CFrameMember* member = m.NewMember();
    member->NodeI = head;
    member->NodeJ = upper;
    member->MemberCode = 2;
    member->TypeCode = typeCode;
    return member;
}

double Ratio(double num, double den)
{
    return den != 0.0 ? num / den : 0.0;
}

int FirstRowWithDepth(const CPierModel& m, double depth)
{
    for (int i = 2; i < static_cast<int>(m.Sections.size()); ++i)
        if (m.Sections[i]->Dim2 == depth) return i;
    return 2;
}

}  // namespace

BeamFrame BeamFrameOf(const CPierModel& m)
{
    BeamFrame f;
    f.d = m.CalDirection == 0 ? 0 : 1;
    if (f.d == 0) {
        f.cross = m.KuiPosPara.at(m.ExamPerpFirst + 1);
        f.L = m.DeckWidth;
        f.Lcross = m.DeckLength;
        f.w = m.TribWidthPerp;
        f.e = m.ExamPosPerpNo;
        f.r = m.ExamPerpFirst;
        f.examCount = m.ExamCountPerp;
        f.Q = m.KuiCountPara;
        for (int p = 0; p < m.KuiCountPerp; ++p) f.piles.push_back(&m.Pile(m.ExamPerpFirst, p));
        f.heads = &m.HeadListPerp;
    } else {
        f.cross = m.KuiPosPerp.at(m.ExamParaFirst + 1);
        f.L = m.DeckLength;
        f.Lcross = m.DeckWidth;
        f.w = m.TribWidthPara;
        f.e = m.ExamPosParaNo;
        f.r = m.ExamParaFirst;
        f.examCount = m.ExamCountPara;
        f.Q = m.KuiCountPerp;
        for (int p = 0; p < m.KuiCountPara; ++p) f.piles.push_back(&m.Pile(p, m.ExamParaFirst));
        f.heads = &m.HeadListPara;
    }
    return f;
}

void ReceiveLoad(CFrameNode& node, const CGaibuLoad& load)
{
    node.LoadH() += load.CraneState * load.H;
    node.LoadV() += load.V;
    node.LoadM() += load.CraneState * load.M;
    node.LoadKind() = load.LoadKind;
    node.LoadCraneFlag() = load.CraneFlag;
    node.LoadCraneState() = load.CraneState;
}

int JoinPileHeads(CPierModel& m, const BeamFrame& f, bool keepIntensities)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    std::size_t k = 0;
    int p = 0;
    while (k < deck.size() && p < f.P()) {
        CFrameNode* head = f.Head(p);
        const double sh = f.S(*head);
        CFrameMember& member = *deck[k];
        const double si = f.S(*member.NodeI), sj = f.S(*member.NodeJ);
        if (si < sh && sh < sj) {
            const double q3 = member.Table(3), q4 = member.Table(4);
            CFrameMember* fresh = SplitMember(deck, k, head, PlaceOnRun(sh, si, sj), m.NewMember());
            if (keepIntensities) {
                fresh->Table(3) = q3;
                fresh->Table(4) = q4;
                deck[k]->Table(4) = q4;
            }
            ++p;
            ++k;
        } else if (sh == si) {
            member.NodeI = head;
            ++p;
        } else if (sh == sj) {
            member.NodeJ = head;
            ++k;
        } else {
            ++k;
        }
    }
    return p;
}

void PlaceConcentratedLoads(CPierModel& m, const BeamFrame& f, const std::vector<CGaibuLoad>& loads,
                            bool markNodes, bool rounded)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    auto key = [&](double s) { return rounded ? m.RoundJis(s, 3) : s; };
    std::size_t k = 0, g = 0;
    while (k < deck.size() && g < loads.size()) {
        const CGaibuLoad& load = loads[g];
        CFrameMember& member = *deck[k];
        const double x = key(load.X), si = key(f.S(*member.NodeI)), sj = key(f.S(*member.NodeJ));
        if (si < x && x < sj) {
            CFrameNode* node = m.NewNode();
            const double t = PlaceNodeOnMember(*node, member, f.d, load.X);
            ReceiveLoad(*node, load);
            node->LoadPoint = 1;
            SplitMemberInZone(deck, k, node, t, m.NewMember());
            ++g;
            ++k;
        } else if (x == si) {
            ReceiveLoad(*member.NodeI, load);
            if (markNodes) member.NodeI->LoadPoint = 1;
            ++g;
        } else if (x == sj) {
            ReceiveLoad(*member.NodeJ, load);
            if (markNodes) member.NodeJ->LoadPoint = 1;
            ++g;
            ++k;
        } else {
            ++k;
        }
    }
}

void CPierModel::BuildBeamDeck()
{
    const bool alongBeam = (BeamDir == 0) == (CalDirection == 0);
    if (alongBeam)
        BuildBeamDeckAlong();
    else
        BuildBeamDeckAcross();
}

void CPierModel::BuildBeamDeckAcross()
{
    CBeamSection& b = *Beam;
    const BeamFrame f = BeamFrameOf(*this);
    const double a = b.BeamDim[0], c = b.BeamDim[2], dGeneral = b.BeamDim[3];
    const double fDepth = b.BeamDim[5], g = b.BeamDim[6];
    const double d0 = b.HoroDim[0], d1 = b.HoroDim[1];
    const double zDeck = DeckTopLevel - b.Pavement - b.HoroDim[3] / 2.0;   // girders' mid-depth
    std::vector<CFrameMember*>& deck = DeckMembers;
    deck.clear();

    // 1. One member over the whole length.
    CFrameNode* n0 = DeckNode(*this, f, 0.0, zDeck);
    CFrameNode* n1 = DeckNode(*this, f, f.L, zDeck);
    deck.push_back(DeckMember(*this, n0, n1, 0, 0));
    b.ExamNo = f.e;
    b.ExamSpan = f.r == b.HoroSpanCount ? f.r - 1 : f.r;

    // 2. Girders the tributary width stands for.
    b.GirderRatio = RoundJis(Ratio(f.w, d0 + 2.0 * d1 + b.FlangeGap), 5);

    // 3. Deck section rows: girders, the cap beam's horizontal part, its
    // vertical parts by width.
    const double ng = b.GirderRatio;
    CSectionData& girder = *Sections.emplace_back(sectionArena_.Make());
    girder.Kind = 2;
    girder.CatArea = RoundSignificantGen(ng * b.VertArea, 3, 0, RoundMethod);
    girder.CatInertia = RoundSignificantGen(ng * b.VertInertia, 3, 0, RoundMethod);
    girder.CatModulus = RoundSignificantGen(b.VertCentroid != 0.0 ? ng * b.VertInertia / b.VertCentroid : 0.0,
                                            3, 0, RoundMethod);
    girder.YoungE = b.HoroE;
    for (int k = 0; k < 3; ++k) {
        girder.MphiM[k] = ng * MphiMoment.at(1)[k];
        girder.MphiPhi[k] = ng * MphiCurv.at(1)[k];
    }
    girder.MphiModel = 3;
    girder.DeckFlag = 1;
    CSectionData& horizontal = *Sections.emplace_back(
        DeckSectionRow(f.w, b.BeamFlags[0] == 0 ? fDepth + g : b.BeamFlags[0] == 1 ? fDepth + g - a : g));
    horizontal.MphiM = MphiMoment.at(2);
    horizontal.MphiPhi = MphiCurv.at(2);
    auto addVertical = [&](double width) { SetBeamMphi(*Sections.emplace_back(DeckSectionRow(f.w, width))); };
    addVertical(b.BeamRow(0, 1));
    for (int i = 0; i < b.BeamCount; ++i) {
        bool known = false;
        for (std::size_t k = 2; k < Sections.size(); ++k) known = known || Sections[k]->Dim2 == b.BeamRow(i, 1);
        if (!known) addVertical(b.BeamRow(i, 1));
    }
    DeckSectionCount = static_cast<int>(Sections.size());

    // 4. Pavement within the tributary width, less the curb and flange on an
    // outer frame whose curb carries the pavement.
    if (f.First() && b.CurbPattern[0] == 1)
        b.PaveLoad = RoundJis((f.w - b.CurbWidth[0] - d1) * b.PaveUnitWeight * b.Pavement, 3);
    else if (f.Last() && b.CurbPattern[1] == 1)
        b.PaveLoad = RoundJis((f.w - b.CurbWidth[1] - d1) * b.PaveUnitWeight * b.Pavement, 3);
    else
        b.PaveLoad = RoundJis(b.PaveUnitWeight * b.Pavement * f.w, 3);

    // 5. Load of girder span t: girders, curb of an outer frame, pavement (kN/m).
    const double curb = f.First() ? RoundJis(b.CurbWeight[0], 3) : f.Last() ? RoundJis(b.CurbWeight[1], 3) : 0.0;
    auto spanLoad = [&](int t) { return RoundJis(ng * b.UnitLoad(t), 3) + curb + b.PaveLoad; };
    deck[0]->Table(3) = deck[0]->Table(4) = spanLoad(0);

    // 6. A deck node over every pile head; each new girder span gets its load.
    {
        std::size_t k = 0;
        int p = 0, t = 1;
        while (k < deck.size() && p < f.P()) {
            const double sh = f.S(*f.Head(p));
            const double si = f.S(*deck[k]->NodeI), sj = f.S(*deck[k]->NodeJ);
            if (si < sh && sh < sj) {
                CFrameNode* node = DeckNode(*this, f, sh, zDeck);
                CFrameMember* fresh = SplitMember(deck, k, node, PlaceOnRun(sh, si, sj), NewMember());
                fresh->Table(3) = fresh->Table(4) = spanLoad(t);
                ++p;
                ++t;
            } else if (sh == si) {
                ++p;
            } else if (sh == sj) {
                ++p;
                ++k;
            } else {
                ++k;
            }
        }
    }

    // 7. Connectors from the pile heads up to the deck, carrying the cap beam's
    // weight within the tributary width along their height.
    const double capWeight = (f.Lcross * fDepth - (c + dGeneral) * (f.Q - 1) * a) * b.BeamUnitWeight;   // kN/m
    b.LineLoad[0] = capWeight;
    ConnectorChains.clear();
    {
        int p = 0;
        CFrameNode* previous = nullptr;
        auto connect = [&](std::size_t row, CFrameNode* upper) {
            if (previous)
                while (p < f.P() && f.Head(p) == previous) ++p;
            if (p >= f.P()) return;
            CFrameNode* head = f.Head(p);
            CFrameMember* connector = ConnectorMember(*this, head, upper, BeamVertAttr);
            connector->SectionRow = FirstRowWithDepth(*this, b.BeamRow(static_cast<int>(row), 1));
            const double width = b.BeamRow(static_cast<int>(row), 1);
            const double strip = RoundJis(width * g * f.w * b.BeamUnitWeight, 3);
            upper->LoadV() = strip;
            upper->ConnectorWeight() = strip;
            const double height = upper->Z - head->Z;
            const double spread = height != 0.0 && f.Lcross != 0.0
                                      ? RoundJis((2.0 * b.BeamRow(static_cast<int>(row), 0) + width) * capWeight *
                                                     f.w / f.Lcross / height, 3)
                                      : 0.0;   // no height: nothing to spread the weight over
            connector->Table(1) = connector->Table(2) = -spread;
            CKui* chain = kuiArena_.Make();
            chain->KuiMembers.push_back(connector);
            chain->MemberCount = 1;
            ConnectorChains.push_back(chain);
            previous = head;
            ++p;
        };
        const std::size_t n = deck.size();
        for (std::size_t k = 0; k < n; ++k) connect(k, deck[k]->NodeI);
        connect(n, deck[n - 1]->NodeJ);
    }

    // 8. Cap-beam members over the pile lines; girder members now run between
    // the faces of the cap beams' vertical parts.
    const bool pinned = b.BeamFlags[1] != 0;
    {
        const double half0 = b.BeamRow(0, 1) / 2.0;
        CFrameNode* face = DeckNode(*this, f, half0, zDeck);
        deck.insert(deck.begin(), DeckMember(*this, n0, face, 1, BeamHorizAttr));
        deck[1]->NodeI = face;
        if (pinned) deck[1]->EndCodeI = 1;
    }
    const std::vector<CFrameNode*>& heads = *f.heads;
    {
        std::size_t k = 1;
        for (std::size_t i = 1; i + 1 < heads.size(); ++i) {
            const double sh = f.S(*heads[i]);
            while (k < deck.size() && f.S(*deck[k]->NodeI) != sh) ++k;
            if (k >= deck.size()) break;
            const double half = b.BeamRow(static_cast<int>(i), 1) / 2.0;
            CFrameNode* centre = deck[k]->NodeI;
            CFrameNode* before = DeckNode(*this, f, sh - half, zDeck);
            CFrameNode* after = DeckNode(*this, f, sh + half, zDeck);
            deck[k - 1]->NodeJ = before;
            if (pinned) deck[k - 1]->EndCodeJ = 1;
            deck[k]->NodeI = after;
            if (pinned) deck[k]->EndCodeI = 1;
            deck.insert(deck.begin() + static_cast<std::ptrdiff_t>(k),
                        {DeckMember(*this, before, centre, 1, BeamHorizAttr),
                         DeckMember(*this, centre, after, 1, BeamHorizAttr)});
            k += 3;
        }
        const double halfLast = b.BeamRow(b.HoroSpanCount, 1) / 2.0;
        CFrameNode* face = DeckNode(*this, f, f.S(*n1) - halfLast, zDeck);
        deck.back()->NodeJ = face;
        if (pinned) deck.back()->EndCodeJ = 1;
        deck.push_back(DeckMember(*this, face, n1, 1, BeamHorizAttr));
    }

    // 9. Zones of the girder spans: start zone, middle, end zone.
    {
        std::size_t k = 0;
        for (const CDeckSpan* span : DeckSpans[1]) {
            while (k < deck.size() && deck[k]->SectionRow != 0) ++k;
            if (k >= deck.size()) break;   // more spans than girder members
            auto splitAt = [&](std::size_t at, double distance) {
                CFrameMember& member = *deck[at];
                CFrameNode* node = NewNode();
                const double s = f.S(*member.NodeI) + distance;
                const double t = PlaceNodeOnMember(*node, member, f.d, s);
                SplitMember(deck, at, node, t, NewMember());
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
            if (span->Len2 > 0.0 && middle > span->EndJ) {
                splitAt(k, firstZone ? span->SpanLength - span->EndJ - span->EndI
                                     : span->SpanLength - span->EndJ);
                deck[k]->TypeCode = span->Attr[2];
                ++k;
                deck[k]->TypeCode = span->Attr[1];
                deck[k]->RigidJ = span->RigidJ;
            } else if (span->Len2 > 0.0 && middle == span->EndJ) {
                deck[k]->TypeCode = span->Attr[1];
                deck[k]->RigidJ = span->RigidJ;
            } else if (span->Len2 <= 0.0) {
                deck[k]->RigidJ = span->RigidJ;
                if (firstZone) deck[k]->TypeCode = span->Attr[2];
            }
            ++k;
        }
    }

    // 10. Weight table of the girders and connectors.
    BeamDeckCount = static_cast<int>(deck.size());
    MakeBeamDeckWeightTable();

    // 11. Concentrated loads of the examined case on deck nodes.
    CaseIndexPerp[0] = LoadCase;
    CaseIndexPara[0] = LoadCase;
    if (const CGaibuCase* lc = Gaibu->Find(LoadCase)) PlaceConcentratedLoads(*this, f, lc->Loads, true, false);

    FinishBeamDeck(*this, f, false);
}

double SlabAreaWeight(const CPierModel& m)
{
    return m.ApSlab[3] * m.ApSlab[2] + m.ApSlab[1] * m.ApSlab[0];
}

double SlabSlopeFactor(const CPierModel& m)
{
    const double fall = m.ApSlab[4] / 100.0;
    return std::sqrt(fall * fall + 1.0);
}

void RecordDeckChains(CPierModel& m, const BeamFrame& f, bool sameNode)
{
    const std::vector<CFrameMember*>& deck = m.DeckMembers;
    const std::vector<CFrameNode*>& heads = *f.heads;
    auto atHead = [&](const CFrameNode* node, std::size_t h) {
        return sameNode ? node == heads[h] : f.S(*node) == f.S(*heads[h]);
    };
    std::size_t h = !heads.empty() && !deck.empty() && atHead(deck.front()->NodeI, 0) ? 1 : 0;
    CKui* chain = m.kuiArena_.Make();
    m.DeckChains.push_back(chain);
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const CFrameNode* start = deck[k]->NodeI;
        const bool head = h < heads.size() && atHead(start, h);
        if (head) ++h;
        if ((head || (k > 0 && start->LoadPoint != 0)) && !chain->KuiMembers.empty()) {
            chain = m.kuiArena_.Make();
            m.DeckChains.push_back(chain);
        }
        chain->KuiMembers.push_back(deck[k]);
        chain->MemberCount = static_cast<int>(chain->KuiMembers.size());
    }
}

void JoinConnectingSlab(CPierModel& m, double cross, double w)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    if (deck.empty()) return;
    CFrameNode* far = deck.back()->NodeJ;
    if (m.SlabJoint[0] <= 3) {
        far->Support = m.SlabJoint[0];
    } else {   // vertical roller
        far->Support = 2;
        far->SupportSub = 1;
    }
    if (!(m.SlabWidth > 0.0 && m.SlabMode == 0 && m.SlabMember && m.SlabEndNode)) return;
    CFrameMember& slab = *m.SlabMember;
    slab.NodeI = far;
    slab.MemberCode = 1;
    m.SlabEndNode->Z = m.SlabWidth * m.ApSlab[4] / 100.0 + far->Z;
    m.SlabEndNode->Y = cross;
    slab.CalcLength();
    slab.Length = m.RoundJis(slab.Length, 3);
    m.SlabLoad = m.RoundJis(SlabSlopeFactor(m) * SlabAreaWeight(m) * w * m.SlabWidth, 3);
    for (int t : {1, 2, 5, 6}) slab.Table(t) = 0.0;
    const CGaibuCase* lc = m.Gaibu->Find(m.CaseIndexPerp[0]);
    const double surcharge = lc ? lc->Surcharge : 0.0;
    slab.Table(3) = slab.Table(4) = (SlabAreaWeight(m) + surcharge) * w;
    deck.push_back(&slab);
    CKui* chain = m.kuiArena_.Make();
    chain->KuiMembers.push_back(&slab);
    chain->MemberCount = 1;
    m.DeckChains.push_back(chain);
}

void FinishDeckNodes(CPierModel& m, const BeamFrame& f)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;

    // The frame's cross coordinate on every deck node.
    auto setCross = [&](CFrameNode* node) { (f.d == 0 ? node->Y : node->X) = f.cross; };
    setCross(deck.front()->NodeI);
    for (CFrameMember* member : deck) setCross(member->NodeJ);

    // Connecting slab as a load on the far node (direction 0).
    if (m.SlabWidth > 0.0 && f.d == 0 && m.SlabMode == 1) {
        m.SlabLoad = m.RoundJis(SlabSlopeFactor(m) * SlabAreaWeight(m) * f.w * m.SlabWidth / 2.0, 3);
        deck.back()->NodeJ->LoadV() += m.SlabLoad;
    }

    // Crane loads standing on deck nodes, each node once.
    m.AddCraneLoads(0, 0);
    for (int k = 0; k < static_cast<int>(deck.size()); ++k) m.AddCraneLoads(k, 1);

    // Lengths.
    for (CFrameMember* member : deck) {
        member->CalcLength();
        member->Length = m.RoundJis(member->Length, 3);
    }
}

void FinishBeamDeck(CPierModel& m, const BeamFrame& f, bool alongBeam)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    if (deck.empty()) return;

    // 12.-15. Cross coordinate, connecting slab on the far node, crane totals, lengths.
    FinishDeckNodes(m, f);

    // 16. Connecting slab along the frame of the last column (direction 1).
    if (f.d == 1 && m.ExamParaFirst + 1 == m.ExamCountPara && m.SlabWidth > 0.0) {
        const double q = SlabSlopeFactor(m) * SlabAreaWeight(m) * m.SlabWidth / 2.0;   // kN/m
        for (CFrameMember* member : deck) {
            member->Table(3) += q;
            member->Table(4) += q;
        }
        m.SlabLoad = m.RoundJis(q * m.DeckLength, 3);
    }

    // 17. Surcharge over the tributary width; the case's moment value.
    const CGaibuCase* lc = m.Gaibu->Find(f.d == 0 ? m.CaseIndexPerp[0] : m.CaseIndexPara[0]);
    if (lc)
        for (CFrameMember* member : deck) {
            member->Table(3) += lc->Surcharge * f.w;
            member->Table(4) += lc->Surcharge * f.w;
            member->Table(7) = lc->MomentFlag * lc->MomentHeight;
        }

    // 18. Deck chains: a new chain at every pile head and every load point.
    RecordDeckChains(m, f, alongBeam);

    // 19. Far end and the connecting slab as a member (direction 0).
    if (f.d == 0) JoinConnectingSlab(m, f.cross, f.w);

    // 20./21. W of the frame and the deck node list.
    const int n = static_cast<int>(deck.size());
    m.SumDeckWeight(n);
    m.BeamDeckCount = n;
    m.BeamDeckNodes.assign(1, deck.front()->NodeI);
    for (CFrameMember* member : deck) m.BeamDeckNodes.push_back(member->NodeJ);

    // 22. Connector chains after the deck chains.
    if (!alongBeam)
        for (CKui* chain : m.ConnectorChains) m.DeckChains.push_back(chain);
}
