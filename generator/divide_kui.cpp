// Division of the piles of the examined frame into elements: a node wherever
// the corrosion zone, the wall thickness or the soil layer changes, from the
// tip up to the head node.
#include "generator/divide_kui.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/cal_codes.h"
#include "generator/kui_heads.h"
#include "generator/output_file.h"

namespace {

const double kPi = std::acos(-1.0);
constexpr double kListUsedUp = 99999.0;  // level of a list with no further entry
// [m] Levels closer than this make one node (the first of them). The
// calculation file gives levels to the millimetre, and levels found from
// others (the section change below the head, the head itself) carry half
// millimetres: a piece shorter than this is a remnant of that rounding, not
// a part of the pile, and the frame file would write its length as 0.000
// or 0.001. It is the least flexible length the analysis leaves a piece.
constexpr double kOneNode_m = 0.0015;

// Zone limits given by a mode: the deck underside at the pile `soffit`
// (mode 2), else the top of soil layer 1 (the tip at `tipZ` on a pile
// without soil). The zones are shared by the column, so the first divided
// pile decides.
void ResolveZoneLimits(CKui& kui, double soffit, double tipZ)
{
    for (int i = 0; i < kui.ZoneCount; ++i) {
        CKuiZone& zone = *kui.Zones.at(i);
        if (zone.Level != CKuiZone::kLevelToResolve) continue;
        if (zone.LimitMode() == FileCode(cal_codes::CorrosionTop::DeckBottom))
            zone.Level = soffit;
        else if (kui.LayerCount > 1)
            zone.Level = kui.Layers.at(1)->Top;
        else
            zone.Level = tipZ;
    }
}

// The tip's support by the tip condition: pinned, free, or (any other code) fixed.
void SetTipCondition(CKui& kui, CFrameNode& tip, int tipCondition)
{
    if (tipCondition == FileCode(cal_codes::PileTipCondition::Pinned)) {
        tip.Support = tip.Support2 = 1;
        kui.TipCode = ChainTip::Pinned;
    } else if (tipCondition == FileCode(cal_codes::PileTipCondition::Free)) {
        kui.TipCode = ChainTip::Free;
    } else {
        tip.Support = tip.Support2 = 0;
        kui.TipCode = ChainTip::Fixed;
    }
}

}  // namespace

int ThreeWayMin(double a, double b, double c)
{
    int code;
    double m;
    if (a < b) {
        code = 0;
        m = a;
    } else if (b < a) {
        code = 1;
        m = b;
    } else {
        code = 3;
        m = a;
    }
    if (c < m) return 2;
    if (c == m) return code == 0 ? 4 : code == 1 ? 5 : 6;
    return code;
}

void DivideKui(CPierModel& model)
{
    std::vector<const CKui*> divided;
    for (int r = model.Cal.ExamPerp.First; r <= model.Cal.ExamPerp.First + model.Cal.ExamPerp.Extra; ++r)
        for (int c = 0; c < model.Cal.KuiCountPerp; ++c) {
            DivideOneKui(model, model.Pile(r, c));
            divided.push_back(&model.Pile(r, c));
        }
    for (int c = model.Cal.ExamPara.First; c <= model.Cal.ExamPara.First + model.Cal.ExamPara.Extra; ++c)
        for (int r = 0; r < model.Cal.KuiCountPara; ++r) {
            CKui& kui = model.Pile(r, c);
            if (std::find(divided.begin(), divided.end(), &kui) != divided.end()) continue;
            DivideOneKui(model, kui);
        }
}

namespace {

// The axis of one pile: its head node, batter and embedment into the deck.
struct PileAxis {
    CFrameNode* head;
    double t;        // batter [degrees]
    double s, k, q;  // sin, cos and tan of the batter
    double E;        // deck embedment length [m]
    // The coordinate the batter moves as the pile goes down: X (across the
    // face line), or Y (along it) where the pile screen's batter direction
    // says so. The other one stays the head's.
    double CFrameNode::*lean;

    void Place(CFrameNode& node, double offset, double z) const
    {
        node.X = head->X;
        node.Y = head->Y;
        node.*lean = offset;
        node.Z = z;
    }
};

// The zone, section part and layer the head lies in, where a level above
// the head bounds them (a deck underside typed above a PC head node).
struct HeadIndices {
    int zone, sect, layer;
};

PileAxis AxisOf(const CPierModel& model, const CKui& kui)
{
    const double t = kui.Spec->Cal->TiltAngle;
    return PileAxis{kui.HeadNode,
                    t,
                    std::sin(kPi * (-t) / 180.0),
                    std::cos(kPi * (-t) / 180.0),
                    std::tan(kPi * (-t) / 180.0),
                    kui.DeckEmbedLength,
                    model.Cal.KuiTiltDir == FileCode(cal_codes::BatterPlane::AlongFace) ? &CFrameNode::Y
                                                                                        : &CFrameNode::X};
}

CFrameMember* AddElement(CPierModel& model, CKui& kui, const PileAxis& axis, CFrameNode* from, CFrameNode* to)
{
    CFrameMember* member = model.NewMember();
    member->NodeI = from;
    member->NodeJ = to;
    member->Tilt = axis.t;
    member->CalcLength();
    member->Length = model.RoundJis(member->Length, 3);
    kui.KuiMembers.push_back(member);
    return member;
}

// The tip node, after checking that a length typed from a deck underside
// above the head node reaches below the head.
CFrameNode* PlaceTip(CPierModel& model, const CKui& kui, const PileAxis& axis)
{
    const CKuiSpec& kuiSpec = *kui.Spec;
    const CFrameNode* head = axis.head;
    const double E = axis.E;
    if (E < 0.0 && kuiSpec.Cal->Length + E < kOneNode_m)
        throw std::runtime_error(model.PileWords(kui) + "の杭長 " + FormatLine("%.3f", kuiSpec.Cal->Length) +
                                 " m が上部工下端から杭頭 (標高 " + FormatLine("%.3f", head->Z) + " m) までの " +
                                 FormatLine("%.3f", -E) + " m に達しません");
    CFrameNode* tip = model.NewNode();
    axis.Place(*tip,
               model.RoundJis(head->*axis.lean - (kuiSpec.Cal->Length + E) * axis.s, 3),
               model.RoundJis(head->Z - (kuiSpec.Cal->Length + E) * axis.k, 3));
    return tip;
}

// Walks up from the tip: the lowest of the next zone limit, section change
// and layer top gives the next node; ties give one node and advance several
// lists. Gives where the head lies when a level above it bounds a list.
std::optional<HeadIndices> WalkUpFromTip(CPierModel& model, CKui& kui, const PileAxis& axis, const CFrameNode& tip)
{
    const CKuiSpec& kuiSpec = *kui.Spec;
    const CFrameNode* head = axis.head;
    int zi = kui.ZoneCount - 1;
    int si = kui.SectionCount - 1;
    int li = kui.LayerCount - 1;
    std::optional<HeadIndices> headIn;
    while (zi > 0 || si > 0 || li > 0) {
        const double a = zi == 0 ? kListUsedUp : kui.Zones.at(zi)->Level;
        const double b = si == 0 ? kListUsedUp : kuiSpec.SectNode->Z;
        const double c = li == 0 ? kListUsedUp : kui.Layers.at(li)->Top;
        const int code = ThreeWayMin(a, b, c);

        const double z = (code == 0 || code == 3) ? a : code == 1 ? b : c;
        const double offset = model.RoundJis(head->*axis.lean - (head->Z - z) * axis.q, 3);
        const CFrameNode& below = *kui.KuiNodes.back();
        // A level at the last division point or less than kOneNode_m above
        // it (two limits at one level, a section change half a millimetre
        // off a layer top, one at the tip) adds no point, and neither does
        // a level at or below the tip (a boring log deeper than the pile, a zone
        // limit under it): the modelled pile ends at its typed tip. The lists
        // just advance, so the element above the tip takes the layer and
        // zone the tip lies in.
        const bool belowTip = z - tip.Z < kOneNode_m;
        // A level above the head adds no point either: the pile ends at its
        // head node, and the element to the head takes what lies below the level.
        if (z - head->Z >= kOneNode_m) {
            if (!headIn) headIn = HeadIndices{zi, si, li};
        } else if (!belowTip && !(std::hypot(offset - below.*axis.lean, z - below.Z) < kOneNode_m)) {
            CFrameNode* node = model.NewNode();
            axis.Place(*node, offset, z);
            CFrameMember* member = AddElement(model, kui, axis, kui.KuiNodes.back(), node);
            member->ZoneIdx = zi;
            member->SectIdx = si;
            member->LayerIdx = li;
            member->SectBreak = (code == 1 || code == 3 || code == 5 || code == 6) ? 1 : 0;
            kui.KuiNodes.push_back(node);
        } else if (!belowTip && (code == 1 || code == 3 || code == 5 || code == 6)) {
            if (!kui.KuiMembers.empty()) kui.KuiMembers.back()->SectBreak = 1;
        }

        const int before = zi + si + li;
        if (code == 0 || code == 3 || code == 4 || code == 6) zi = std::max(zi - 1, 0);
        if (code == 1 || code == 3 || code == 5 || code == 6) si = std::max(si - 1, 0);
        if (code == 2 || code == 4 || code == 5 || code == 6) li = std::max(li - 1, 0);
        if (zi + si + li == before)  // a level at or above the used-up mark never ends the walk
            throw std::runtime_error("杭の分割: 標高 " + std::to_string(z) + " m が範囲外です");
    }
    return headIn;
}

// The head element ends at the shared head node. Division points within the
// head's rigid zone (or at the head) lie on a rigid link: the element below
// them runs on to the head and takes the rigid zone, so that every element
// keeps a flexible part.
void CloseAtHead(CPierModel& model, CKui& kui, const PileAxis& axis, const CFrameNode& tip,
                 const std::optional<HeadIndices>& headIn)
{
    const CKuiSpec& kuiSpec = *kui.Spec;
    CFrameNode* head = axis.head;
    const double rigid = model.Cal.RigidZone != 0 ? kuiSpec.Cal->EmbedLength : 0.0;
    auto withinRigid = [&](const CFrameNode& node) {
        return std::hypot(head->*axis.lean - node.*axis.lean, head->Z - node.Z) - rigid < kOneNode_m;
    };
    const std::string rigidZone = model.PileWords(kui) + "の剛域 (埋め込み長 " + FormatLine("%.3f", rigid) + " m)";
    if (withinRigid(tip))
        throw std::runtime_error(rigidZone + " が杭先端まで達しています (杭頭から杭先端まで " +
                                 FormatLine("%.3f", kuiSpec.Cal->Length + axis.E) + " m)");
    CFrameMember* runOn = nullptr;  // the element that runs on to the head
    while (withinRigid(*kui.KuiNodes.back())) {
        kui.KuiNodes.pop_back();
        runOn = kui.KuiMembers.back();
        kui.KuiMembers.pop_back();
    }
    CFrameMember* last = AddElement(model, kui, axis, kui.KuiNodes.back(), head);
    if (runOn != nullptr) {
        if (runOn->LayerIdx > 0)
            throw std::runtime_error(rigidZone + " が地盤 (第 1 層の上限 標高 " +
                                     FormatLine("%.3f", kui.Layers.at(1)->Top) + " m) に達しています");
        last->ZoneIdx = runOn->ZoneIdx;
        last->SectIdx = runOn->SectIdx;
        last->SectBreak = runOn->SectBreak;
    } else if (headIn) {
        last->ZoneIdx = headIn->zone;
        last->SectIdx = headIn->sect;
        last->LayerIdx = headIn->layer;
    }
    last->RigidJ = rigid;
    kui.KuiNodes.push_back(head);
}

}  // namespace

void DivideOneKui(CPierModel& model, CKui& kui)
{
    CKuiSpec& kuiSpec = *kui.Spec;
    const PileAxis axis = AxisOf(model, kui);
    CFrameNode* head = axis.head;

    // Tip node; its elevation also closes a zone limit that has no soil to follow.
    CFrameNode* tip = PlaceTip(model, kui, axis);

    // 1. Zone limits given by a mode.
    ResolveZoneLimits(kui, SoffitAt(model, *head), tip->Z);
    kui.CorrosionThick(model.Cal.ServiceLife, model.Cal.CathodicYears, model.Cal.CathodicRate);

    // 2. Section-change node on the pile axis.
    if (kuiSpec.Cal->SectChangePos > 0.0) {
        kuiSpec.SectNode = model.NewNode();
        kuiSpec.SectNode->*axis.lean = head->*axis.lean - (kuiSpec.Cal->SectChangePos + axis.E) * axis.s;
        kuiSpec.SectNode->Z = head->Z - (kuiSpec.Cal->SectChangePos + axis.E) * axis.k;
    }

    // 3. Tip support; the division starts at the tip.
    SetTipCondition(kui, *tip, model.Cal.KuiTipCond);
    kui.KuiNodes.assign(1, tip);
    kui.KuiMembers.clear();

    // 4. Nodes from the tip up, 5. the element to the head.
    const std::optional<HeadIndices> headIn = WalkUpFromTip(model, kui, axis, *tip);
    CloseAtHead(model, kui, axis, *tip, headIn);

    kui.NodeCount = static_cast<int>(kui.KuiNodes.size());
    kui.MemberCount = static_cast<int>(kui.KuiMembers.size());
}
