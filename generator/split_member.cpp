/*
 * Cuts deck members at a point and spreads weights over them, changing nodes, members and load
 * tables in place. PlaceNodeOnMember puts a node on a member and returns the relative place t that
 * the split functions take to find the loads at the cut. The caller supplies both the node and the
 * new member; nothing is allocated for them here. The weight functions measure members with
 * FrameLength, so their totals agree with the node positions.
 */
#include "generator/split_member.h"

#include <stdexcept>
#include <string>

// t is not limited to 0..1; a value outside extrapolates.
double InterpolateAt(double a, double b, double t) { return a + t * (b - a); }

double PlaceOnRun(double s, double si, double sj)
{
    return sj != si ? (s - si) / (sj - si) : 0.0;  // a zero-length run: the start's values
}

double AlongOf(const CFrameNode& node, int direction) { return direction == 0 ? node.X : node.Y; }

void SetAlong(CFrameNode& node, int direction, double s) { (direction == 0 ? node.X : node.Y) = s; }

CFrameMember* SplitMember(std::vector<CFrameMember*>& members, std::size_t k, CFrameNode* node, double t,
                          CFrameMember* fresh)
{
    if (k >= members.size())
        throw std::out_of_range("deck member " + std::to_string(k) + " to split, of " + std::to_string(members.size()));
    CFrameMember& old = *members[k];
    fresh->NodeI = node;
    fresh->NodeJ = old.NodeJ;
    fresh->MemberCode = MemberKind::Deck;
    fresh->SectionRow = old.SectionRow;
    fresh->EndCodeJ = old.EndCodeJ;
    old.EndCodeJ = 0;
    // For a load from 10 to 20 cut at t = 0.25, v is 12.5: the old member runs 10 to 12.5, the new
    // one 12.5 to 20. The old end value must be copied before v replaces it.
    for (int start : {1, 3, 5}) {
        const double v = InterpolateAt(old.Table(start), old.Table(start + 1), t);
        fresh->Table(start) = v;
        fresh->Table(start + 1) = old.Table(start + 1);
        old.Table(start + 1) = v;
    }
    old.NodeJ = node;
    // Members behind k move up one place, so indices held by a caller shift.
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(k) + 1, fresh);
    return fresh;
}

CFrameMember* SplitMemberInZone(std::vector<CFrameMember*>& members, std::size_t k, CFrameNode* node, double t,
                                CFrameMember* fresh)
{
    CFrameMember* behind = SplitMember(members, k, node, t, fresh);
    CFrameMember& front = *members[k];
    behind->TypeCode = front.TypeCode;
    behind->RigidJ = front.RigidJ;
    front.RigidJ = 0.0;
    return behind;
}

double FrameLength(const CFrameMember& member, int direction)
{
    const double ds = AlongOf(*member.NodeJ, direction) - AlongOf(*member.NodeI, direction);
    const double dz = member.NodeJ->Z - member.NodeI->Z;
    return std::sqrt(ds * ds + dz * dz);
}

void CarryWeight(const std::vector<CFrameMember*>& members, int direction, double total)
{
    double carried = 0.0;
    for (const CFrameMember* m : members) carried += (m->Table(3) + m->Table(4)) / 2.0 * FrameLength(*m, direction);
    // Without carried load there is nothing to scale, and the division would fail.
    if (carried == 0.0) return;
    // One factor keeps the shape of the loads: 100 kN carried and 120 kN wanted multiply each end
    // value by 1.2.
    const double factor = total / carried;
    for (CFrameMember* m : members) {
        m->Table(3) *= factor;
        m->Table(4) *= factor;
    }
}

double UniformLoadFor(const std::vector<CFrameMember*>& members, int direction, double total)
{
    double length = 0.0;
    for (const CFrameMember* m : members) length += FrameLength(*m, direction);
    return length > 0.0 ? total / length : 0.0;
}

double PlaceNodeOnMember(CFrameNode& node, const CFrameMember& member, int direction, double s)
{
    const CFrameNode& i = *member.NodeI;
    const CFrameNode& j = *member.NodeJ;
    const double t = PlaceOnRun(s, AlongOf(i, direction), AlongOf(j, direction));
    SetAlong(node, direction, s);
    if (direction == 0)
        node.Y = i.Y;
    else
        node.X = i.X;
    node.Z = InterpolateAt(i.Z, j.Z, t);
    return t;
}
