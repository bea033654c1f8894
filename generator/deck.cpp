// Deck members and nodes of the examined frame, by pier type and direction.
#include "generator/deck.h"
#include "common/run_rules.h"

#include <cmath>

#include "generator/girder_section.h"
#include "generator/pc_deck_across.h"
#include "generator/pc_deck_along.h"
#include "generator/rc_deck.h"


namespace {

constexpr double kLeastFlexible = 0.010;  // [m] shorter flexible parts spoil the solver's pivots
constexpr double kSlack = 1e-9;           // [m] below the millimetre: rounding noise

double RoundedLength(const CPierModel& m, const CFrameMember& member)
{
    const double dx = member.NodeJ->X - member.NodeI->X;
    const double dy = member.NodeJ->Y - member.NodeI->Y;
    const double dz = member.NodeJ->Z - member.NodeI->Z;
    return m.RoundJis(std::sqrt(dx * dx + dy * dy + dz * dz), 3);
}

/// A node placed inside a rigid zone (a load at the zone's face or within
/// it) leaves a member that the zone covers whole: a rigid link, which the
/// frame file can only hold as a member with rigid zones. The part of the
/// zone beyond the member goes on into the member before it (a zone at the
/// end) or after it (a zone at the start) when the chain continues there;
/// the member itself keeps its last centimetre flexible, so that the analysis
/// has a clear length to work with and the rigid face a place of its own.
void KeepFlexibleParts(const CPierModel& m, std::vector<CFrameMember*>& deck)
{
    for (std::size_t k = deck.size(); k-- > 0;) {
        CFrameMember& member = *deck[k];
        const double excess = member.RigidJ - RoundedLength(m, member);
        if (member.RigidJ > 0.0 && excess > -kSlack && k > 0 && deck[k - 1]->NodeJ == member.NodeI)
            deck[k - 1]->RigidJ = std::fmax(deck[k - 1]->RigidJ, excess);
    }
    for (std::size_t k = 0; k < deck.size(); ++k) {
        CFrameMember& member = *deck[k];
        const double excess = member.RigidI - RoundedLength(m, member);
        if (member.RigidI > 0.0 && excess > -kSlack && k + 1 < deck.size() && deck[k + 1]->NodeI == member.NodeJ)
            deck[k + 1]->RigidI = std::fmax(deck[k + 1]->RigidI, excess);
    }
    for (CFrameMember* member : deck) {
        const double rigidLength = RoundedLength(m, *member) - kLeastFlexible;
        if (member->RigidI + member->RigidJ <= rigidLength + kSlack) continue;
        member->RigidJ = m.RoundJis(std::fmax(0.0, std::fmin(member->RigidJ, rigidLength - member->RigidI)), 3);
        member->RigidI = m.RoundJis(std::fmax(0.0, std::fmin(member->RigidI, rigidLength - member->RigidJ)), 3);
    }
}

}  // namespace

void BuildBeamDeck(CPierModel& model)
{
    const bool alongBeam = !run_rules::FrameCrossesBeams(model.Cal.BeamDir, model.Cal.CalDirection);
    if (alongBeam)
        BuildBeamDeckAlong(model);
    else
        BuildBeamDeckAcross(model);
}

void BuildDeck(CPierModel& model)
{
    if (model.Cal.PierType == PierKind::Pc) {  // hollow girders on pile-cap beams
        PrepareBeamSection(model);
        BuildBeamDeck(model);
    } else {  // reinforced-concrete slab
        BuildSlabDeck(model);
    }
    KeepFlexibleParts(model, model.DeckMembers);
}
