// Shared steps of the two pile-cap beam deck builders: the examined frame,
// pile heads and concentrated loads on the deck chain, the connecting slab
// and the steps every builder ends with. Forces in kN, lengths in m.
#include "generator/pc_deck.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/cal_file.h"
#include "common/printf_text.h"
#include "common/rounding.h"
#include "generator/deck_totals.h"
#include "generator/split_member.h"

// The cross coordinate goes to the axis the frame does not run along: Y in direction 0, X in
// direction 1.
CFrameNode* DeckNode(CPierModel& m, const BeamFrame& frame, double s, double z)
{
    CFrameNode* node = m.NewNode();
    SetAlong(*node, frame.direction, s);
    (frame.direction == 0 ? node->Y : node->X) = frame.cross;
    node->Z = z;
    return node;
}

CapBeamDims CapBeamDimsOf(const CBeamSection& beam)
{
    // The entries are taken by position, dim[0] as a up to dim[6] as g, so the order of the fields
    // in CapBeamDims has to stay as it is.
    const auto& dim = beam.Cal->BeamDim;
    return {dim[0], dim[1], dim[2], dim[3], dim[4], dim[5], dim[6]};
}

BeamFrame BeamFrameOf(const CPierModel& m)
{
    // The piles and the head list stay the model's own; the frame only points at them and must not
    // outlive the model. Where PlaceKuiHeads merged two heads, two piles share one node that the
    // head list holds once, so the two counts can differ.
    BeamFrame frame;
    frame.direction = Index(m.Cal.CalDirection);
    if (frame.direction == 0) {
        // The position lists keep their pile lines from index 1, so line First, counted from 0,
        // stands at First + 1.
        frame.cross = m.KuiPosPara.at(m.Cal.ExamPerp.First + 1);
        frame.length = m.Cal.DeckWidth;
        frame.crossLength = m.Cal.DeckLength;
        frame.tributaryWidth = m.TribWidthPerp;
        frame.examNo = m.Cal.ExamPerp.No;
        frame.firstLine = m.Cal.ExamPerp.First;
        frame.examCount = m.Cal.ExamPerp.Count;
        frame.crossLineCount = m.Cal.KuiCountPara;
        for (int p = 0; p < m.Cal.KuiCountPerp; ++p) frame.piles.push_back(&m.Pile(m.Cal.ExamPerp.First, p));
        frame.heads = &m.HeadListPerp;
    } else {
        frame.cross = m.KuiPosPerp.at(m.Cal.ExamPara.First + 1);
        frame.length = m.Cal.DeckLength;
        frame.crossLength = m.Cal.DeckWidth;
        frame.tributaryWidth = m.TribWidthPara;
        frame.examNo = m.Cal.ExamPara.No;
        frame.firstLine = m.Cal.ExamPara.First;
        frame.examCount = m.Cal.ExamPara.Count;
        frame.crossLineCount = m.Cal.KuiCountPerp;
        for (int p = 0; p < m.Cal.KuiCountPara; ++p) frame.piles.push_back(&m.Pile(p, m.Cal.ExamPara.First));
        frame.heads = &m.HeadListPara;
    }
    return frame;
}

void AddCraneShare(CCraneShare& share, const CGaibuLoad& load)
{
    using namespace load_cases;
    // The state is a factor on H, so a state of 0 removes it. The branches below then leave V out
    // of the crane share as well.
    const double h = load.CraneState * load.H;
    if ((load.LoadKind == kCranePerp || load.LoadKind == kCranePara) && load.CraneState != 0) {
        share.H += h;
        share.V += load.V;
    } else if ((load.LoadKind == kCraneSeismicPerp || load.LoadKind == kCraneSeismicPara) && load.CraneState != 0) {
        share.EqH += h;
        share.EqV += load.V;
    }
}

void ReceiveLoad(CFrameNode& node, const CGaibuLoad& load)
{
    // V acts whatever the crane state. A load with H 50, V 200 and state 0 adds 200 to the node's
    // V, nothing to its H and nothing to its crane share.
    node.LoadH() += load.CraneState * load.H;
    node.LoadV() += load.V;
    node.LoadM() += load.CraneState * load.M;
    AddCraneShare(node.Crane(), load);
}

// Both lists must ascend along the frame, because the walk only moves forward. A head at a joint
// is handled in two rounds: it first becomes NodeJ of the member before, with p unchanged, then
// NodeI of the member after, which advances p. With members 0 to 4 and 4 to 10 and a head at 4,
// both members end up sharing the head node.
int JoinPileHeads(CPierModel& m, const BeamFrame& frame, bool keepIntensities)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    std::size_t k = 0;
    int p = 0;
    while (k < deck.size() && p < frame.PileCount()) {
        CFrameNode* head = frame.Head(p);
        const double sHead = frame.Along(*head);
        CFrameMember& member = *deck[k];
        const double si = frame.Along(*member.NodeI), sj = frame.Along(*member.NodeJ);
        if (Inside(si, sHead, sj)) {
            // Read before the split, which interpolates at the head. With 10 at I, 20 at J and a
            // head halfway, keepIntensities leaves 10 to 20 on both parts instead of 10 to 15 and
            // 15 to 20.
            const double q3 = member.Table(3), q4 = member.Table(4);
            CFrameMember* fresh = SplitMember(deck, k, head, PlaceOnRun(sHead, si, sj), m.NewMember());
            if (keepIntensities) {
                fresh->Table(3) = q3;
                fresh->Table(4) = q4;
                deck[k]->Table(4) = q4;
            }
            // The walk goes on with the part beyond the head, where the next head may split it
            // again.
            ++p;
            ++k;
        } else if (SamePlace(sHead, si)) {
            member.NodeI = head;
            ++p;
        } else if (SamePlace(sHead, sj)) {
            member.NodeJ = head;
            // p stays, so the next member gets the same head as its start. After the last member
            // there is no such round, and p still points at the head joined there.
            ++k;
        } else {
            ++k;
        }
    }
    return p;
}

void RequireHeadsJoined(const CPierModel& m, const BeamFrame& frame, int p, const std::string& deck)
{
    // Heads are compared as nodes, not by position, so several piles whose heads were merged into
    // the deck's last node are all passed here.
    const std::vector<CFrameMember*>& members = m.DeckMembers;
    while (p < frame.PileCount() && !members.empty() && frame.Head(p) == members.back()->NodeJ) ++p;
    if (p < frame.PileCount()) {
        // An empty deck is reported as ending at 0. The pile number in the message counts from 1.
        const double end = members.empty() ? 0.0 : frame.Along(*members.back()->NodeJ);
        throw std::runtime_error("杭頭 " + std::to_string(p + 1) + " (" +
                                 FormatLine("%.3f", frame.Along(*frame.Head(p))) + " m) が" + deck + " (0～" +
                                 FormatLine("%.3f", end) + " m) の上にないか、杭の並びが座標の順ではありません");
    }
}

// The loads must be sorted by X, since neither index ever goes back. Each round either places a
// load or moves on one member, so the loop ends. Loads beyond the last member are left unplaced.
void PlaceConcentratedLoads(CPierModel& m, const BeamFrame& frame, const std::vector<CGaibuLoad>& loads, bool markNodes)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    std::size_t k = 0, g = 0;
    while (k < deck.size() && g < loads.size()) {
        const CGaibuLoad& load = loads[g];
        CFrameMember& member = *deck[k];
        const double x = load.X, si = frame.Along(*member.NodeI), sj = frame.Along(*member.NodeJ);
        if (Inside(si, x, sj)) {
            CFrameNode* node = m.NewNode();
            const double t = PlaceNodeOnMember(*node, member, frame.direction, load.X);
            ReceiveLoad(*node, load);
            // Set without regard to markNodes, because this node exists only for the load;
            // RecordDeckChains later starts a new chain at it.
            node->LoadPoint = 1;
            SplitMemberInZone(deck, k, node, t, m.NewMember());
            ++g;
            // The part beyond begins at the new node, so a second load at the same place is added
            // to that node by the next branch instead of splitting the member again.
            ++k;
        } else if (SamePlace(x, si)) {
            ReceiveLoad(*member.NodeI, load);
            if (markNodes) member.NodeI->LoadPoint = 1;
            ++g;
        } else if (SamePlace(x, sj)) {  // the walk stays: more loads may stand there (the deck's far end)
            ReceiveLoad(*member.NodeJ, load);
            if (markNodes) member.NodeJ->LoadPoint = 1;
            ++g;
        } else {
            ++k;
        }
    }
}


double SlabAreaWeight(const CPierModel& m)
{
    return m.Cal.ApSlab[3] * m.Cal.ApSlab[2] + m.Cal.ApSlab[1] * m.Cal.ApSlab[0];
}

double SlabSlopeFactor(const CPierModel& m)
{
    // The fall is in percent: 10 gives 0.1 and a factor of about 1.005.
    const double fall = m.Cal.ApSlab[4] / 100.0;
    return std::sqrt(fall * fall + 1.0);
}

// Spreads the total surcharge over the carrying length: 300 kN on 18 m of deck and 2 m of sloped
// slab gives 15 kN/m. Call it before JoinConnectingSlab appends the slab to the deck, or the
// slab's length could be counted twice. A zero length gives 0.
double SurchargeLineFor(const CPierModel& m, int direction)
{
    double length = 0.0;
    for (const CFrameMember* member : m.DeckMembers) length += FrameLength(*member, direction);
    if (SurchargeOnSlab(m) && m.SlabMember) length += m.Cal.SlabWidth * SlabSlopeFactor(m);
    return length > 0.0 ? SurchargeWeight(m) / length : 0.0;
}

void RecordDeckChains(CPierModel& m, const BeamFrame& frame, bool sameNode)
{
    const std::vector<CFrameMember*>& deck = m.DeckMembers;
    const std::vector<CFrameNode*>& heads = *frame.heads;
    auto atHead = [&](const CFrameNode* node, std::size_t h) {
        return sameNode ? node == heads[h] : SamePlace(frame.Along(*node), frame.Along(*heads[h]));
    };
    // A head at the deck's start opens no further chain, as the first chain begins there anyway;
    // matching then starts with the second head.
    std::size_t h = !heads.empty() && !deck.empty() && atHead(deck.front()->NodeI, 0) ? 1 : 0;
    CKui* chain = m.kuiArena_.Make();
    m.DeckChains.push_back(chain);
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const CFrameNode* start = deck[k]->NodeI;
        // Only the next unmatched head is compared, so the heads must be in deck order. With deck
        // nodes at 0, 2, 5, 8 and 10, heads at 2 and 8 and a load point at 5, four chains result,
        // one per member.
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

// Run this after RecordDeckChains, which would otherwise record the slab member a second time, and
// after m.SurchargeLine is set, because the slab's intensity includes it.
void JoinConnectingSlab(CPierModel& m, double cross, double tributaryWidth)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    if (deck.empty()) return;
    CFrameNode* far = deck.back()->NodeJ;
    if (m.Cal.SlabJoint[0] <= 3) {
        far->Support = m.Cal.SlabJoint[0];
    } else {  // vertical roller
        far->Support = 2;
        far->SupportSub = 1;
    }
    // The support set above holds whether or not the slab is a member; what follows applies only
    // when it is one.
    if (!(m.Cal.SlabWidth > 0.0 && m.Cal.SlabMode == FileCode(cal_codes::SlabRole::Member) && m.SlabMember &&
          m.SlabEndNode))
        return;
    CFrameMember& slab = *m.SlabMember;
    slab.NodeI = far;
    slab.MemberCode = MemberKind::Deck;
    // The far node's level must be final by now: a slab 5 m wide with a 10 % fall ends 0.5 m above
    // it. The length is then computed between the two nodes.
    m.SlabEndNode->Z = m.Cal.SlabWidth * m.Cal.ApSlab[4] / 100.0 + far->Z;
    m.SlabEndNode->Y = cross;
    slab.CalcLength();
    slab.Length = m.RoundJis(slab.Length, 3);
    m.SlabLoad =
        RoundNearest(SlabSlopeFactor(m) * SlabAreaWeight(m) * tributaryWidth * m.Cal.SlabWidth, 3, m.Cal.RoundMethod);
    for (int t : {1, 2, 5, 6}) slab.Table(t) = 0.0;
    // Its weight as printed over its sloped length, and its share of the surcharge.
    slab.Table(3) = slab.Table(4) = UniformLoadFor({&slab}, 0, m.SlabLoad) + m.SurchargeLine;
    deck.push_back(&slab);
    CKui* chain = m.kuiArena_.Make();
    chain->KuiMembers.push_back(&slab);
    chain->MemberCount = 1;
    m.DeckChains.push_back(chain);
}

void FinishDeckNodes(CPierModel& m, const BeamFrame& frame)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;

    // The frame's cross coordinate on every deck node.
    auto setCross = [&](CFrameNode* node) { (frame.direction == 0 ? node->Y : node->X) = frame.cross; };
    // Neighbouring members share a node, so the first start and each far end cover the whole
    // chain.
    setCross(deck.front()->NodeI);
    for (CFrameMember* member : deck) setCross(member->NodeJ);

    // Connecting slab as a load on the far node (direction 0).
    if (m.Cal.SlabWidth > 0.0 && frame.direction == 0 && m.Cal.SlabMode == FileCode(cal_codes::SlabRole::Load)) {
        // Half the slab's weight goes to the deck here, while the member form in
        // JoinConnectingSlab carries all of it.
        m.SlabLoad = RoundNearest(SlabSlopeFactor(m) * SlabAreaWeight(m) * frame.tributaryWidth * m.Cal.SlabWidth / 2.0,
                                  3,
                                  m.Cal.RoundMethod);
        deck.back()->NodeJ->LoadV() += m.SlabLoad;
    }

    // Crane loads standing on deck nodes, each node once.
    AddCraneLoads(m, 0, 0);
    for (int k = 0; k < static_cast<int>(deck.size()); ++k) AddCraneLoads(m, k, 1);

    // Lengths.
    for (CFrameMember* member : deck) {
        // Taken only now because splits and joined heads have changed the end nodes.
        member->CalcLength();
        member->Length = m.RoundJis(member->Length, 3);
    }
}

// The order matters: the surcharge must be known before the slab member is loaded, and the slab
// member must be joined before the weight and the node list are taken.
void FinishBeamDeck(CPierModel& m, const BeamFrame& frame, bool alongBeam)
{
    std::vector<CFrameMember*>& deck = m.DeckMembers;
    if (deck.empty()) return;

    // 12.-15. Cross coordinate, connecting slab on the far node, crane totals, lengths.
    FinishDeckNodes(m, frame);

    // 16. Connecting slab along the frame of the last column (direction 1).
    if (frame.direction == 1 && SlabBesideFrameAlongFace(m.Cal)) {
        // Half the slab's width bears on this frame. With 8 kN/m2, 5 m and no fall, q is 20 kN/m,
        // or 600 kN on a 30 m deck; that rounded total is then spread back over the members.
        const double q = SlabSlopeFactor(m) * SlabAreaWeight(m) * m.Cal.SlabWidth / 2.0;  // kN/m
        m.SlabLoad = RoundNearest(q * m.Cal.DeckLength, 3, m.Cal.RoundMethod);
        const double carried = UniformLoadFor(deck, frame.direction, m.SlabLoad);  // the weight printed
        for (CFrameMember* member : deck) {
            member->Table(3) += carried;
            member->Table(4) += carried;
        }
    }

    // 17. Surcharge over the tributary width, as printed; the case's moment value.
    const CGaibuCase* lc = m.Gaibu->Find(frame.direction == 0 ? m.CaseIndexPerp[0] : m.CaseIndexPara[0]);
    m.SurchargeLine = SurchargeLineFor(m, frame.direction);
    if (lc)
        for (CFrameMember* member : deck) {
            member->Table(3) += m.SurchargeLine;
            member->Table(4) += m.SurchargeLine;
            // Assigned, not added like the intensities; a flag of 0 gives 0 whatever the height.
            member->Table(7) = lc->Cal->MomentFlag * lc->Cal->MomentHeight;
        }

    // 18. Deck chains: a new chain at every pile head and every load point.
    RecordDeckChains(m, frame, alongBeam);

    // 19. Far end and the connecting slab as a member (direction 0).
    if (frame.direction == 0) JoinConnectingSlab(m, frame.cross, frame.tributaryWidth);

    // 20./21. W of the frame and the deck node list.
    const int n = static_cast<int>(deck.size());
    SumDeckWeight(m);
    // n includes a slab member appended in step 19, and the node list holds n + 1 entries.
    m.BeamDeckCount = n;
    m.BeamDeckNodes.assign(1, deck.front()->NodeI);
    for (CFrameMember* member : deck) m.BeamDeckNodes.push_back(member->NodeJ);

    // 22. Connector chains after the deck chains.
    if (!alongBeam)
        for (CKui* chain : m.ConnectorChains) m.DeckChains.push_back(chain);
}
