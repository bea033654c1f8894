// Calculation methods 1 and 2: the frame method with every pile, or its
// embedded part, replaced by a 3 x 3 spring built from the field transfer
// matrices of its members. Method 1 keeps the free length of the piles in the
// frame and puts the spring at the ground node; method 2 keeps only the
// superstructure and puts the spring at the pile head. After each solution
// the pile members' forces and displacements are carried down from the spring
// node.
#include "engine/transfer_method.h"

#include "engine/fatal_error.h"
#include "engine/frame_method.h"
#include "engine/hinges.h"
#include "engine/member_forces.h"
#include "engine/member_loads.h"
#include "engine/pile_springs.h"
#include "engine/transfer_pile.h"
#include "engine/transfer_spring.h"

#include <string>

namespace tornquil {

namespace {

std::string MemberOfChain(const CFrameMember& m) { return "杭・部材列 " + std::to_string(m.PileIndex) + " の部材"; }

// Every assembled member must join nodes that are numbered.
void CheckFrameNodes(const std::vector<CFrameMember*>& members)
{
    for (const CFrameMember* m : members) {
        if (m->NodeI->InFrame == 0 || m->NodeJ->InFrame == 0) {
            throw FatalInputError(LineText(m->LineNo) + MemberOfChain(*m) +
                                  "が杭のばねに置き換えた部分の節点につながっています(伝達マトリックス計算)");
        }
    }
}

}  // namespace

int RunTransferFrame(CFrameAnalysis& job)
{
    return RunDirections(job,
                         {NumberDofsTransferFrame,
                          BuildLoadVectorTransferFrame,
                          AssembleStiffnessTransferFrame,
                          RecoverTransferFrameMembers});
}

int RunTransfer(CFrameAnalysis& job)
{
    return RunDirections(
        job, {NumberDofsTransfer, BuildLoadVectorTransfer, AssembleStiffnessTransfer, RecoverTransferMembers});
}

// ---------------------------------------------------------------------------
// Method 1: springs at the ground nodes.

/// The members inSpring picks take field transfer matrices and leave their
/// nodes out of the frame; the others are numbered as frame members.
static void NumberSpringFrame(CFrameAnalysis& job, bool (*inSpring)(const CFrameMember&))
{
    // A node takes the flag of the last member that touches it.
    job.FrameMembers.clear();
    for (CFrameMember* m : job.BuzaiList) {
        const bool spring = inSpring(*m);
        m->StiffMatrix.Size = spring ? CElementMatrix::kTransferDim : CElementMatrix::kDim;
        m->NodeI->InFrame = spring ? 0 : 1;
        m->NodeJ->InFrame = spring ? 0 : 1;
        if (m->Flag9 == MemberKind::Deck) LoadsToLocal(*m);
        if (!spring) job.FrameMembers.push_back(m);
    }
    NumberNodes(job, true);
    CheckFrameNodes(job.FrameMembers);
    for (CFrameMember* m : job.FrameMembers) CopyDofNumbers(*m);
}

void NumberDofsTransferFrame(CFrameAnalysis& job)
{
    NumberSpringFrame(job, [](const CFrameMember& m) { return m.InSoil(); });

    // The ground node of every pile, in pile order, once per run.
    job.PileSpringNodes.clear();
    for (const auto& pile : job.PileList) {
        if (pile->IsPileChain()) job.PileSpringNodes.push_back(GroundMember(*pile).NodeI);
    }
    PrepareSolver(job);
}

void BuildLoadVectorTransferFrame(CFrameAnalysis& job) { BuildLoads(job, true, false); }

void AssembleStiffnessTransferFrame(CFrameAnalysis& job, int iteration)
{
    BuildMemberMatrices(job);
    for (auto& pile : job.PileList) {
        if (pile->IsPileChain()) BuildGroundSpring(*pile, iteration);
    }
    ClearStiffness(job);
    AddFrameAndSprings(job);  // springs at the end i of the lowest member above the soil
}

void RecoverTransferFrameMembers(CFrameAnalysis& job)
{
    ComputeMemberForcesTransferFrame(job);
    UpdateMemberHinges(job);
}

void RecoverTransferMembers(CFrameAnalysis& job)
{
    ComputeMemberForcesTransfer(job);
    UpdateMemberHinges(job);
}

void ComputeMemberForcesTransferFrame(CFrameAnalysis& job)
{
    ComputeMemberForces(job);
    for (auto& owned : job.PileList) {
        CPile& pile = *owned;
        if (!pile.IsPileChain()) continue;
        const CFrameMember& m = GroundMember(pile);
        const CFrameNode* node = m.NodeI;
        // The force on the embedded part is the node load less the force on
        // the member above: GlobalEndForce holds the member's section forces
        // at end i (the negated force on the member for x and y, the moment
        // on the member itself).
        for (int k = 0; k < 3; ++k) pile.SpringNodeDisp[k] = node->Disp[k];
        pile.SpringNodeForce[0] = node->Load[0] + m.GlobalEndForce[0];
        pile.SpringNodeForce[1] = node->Load[1] + m.GlobalEndForce[1];
        pile.SpringNodeForce[2] = node->Load[2] - m.GlobalEndForce[2];
        RecoverEmbedded(pile);
    }
}

// ---------------------------------------------------------------------------
// Method 2: springs at the pile heads.

void NumberDofsTransfer(CFrameAnalysis& job)
{
    NumberSpringFrame(job, [](const CFrameMember& m) { return m.IsPile != 0; });

    // The head node of every pile, in pile order, once per run; a superstructure
    // member must hold it.
    job.PileSpringNodes.clear();
    for (size_t r = 0; r < job.PileList.size(); ++r) {
        const CPile& pile = *job.PileList[r];
        if (!pile.IsPileChain()) continue;
        CFrameNode* head = pile.Buzai.back()->NodeJ;
        if (head->InFrame == 0) {
            throw FatalInputError(LineText(pile.LineNo) + "杭 " + std::to_string(r) +
                                  " の杭頭節点に上部工の部材がつながっていません(伝達マトリックス計算)");
        }
        job.PileSpringNodes.push_back(head);
    }
    PrepareSolver(job);
}

void BuildLoadVectorTransfer(CFrameAnalysis& job) { BuildLoads(job, true, true); }

void AssembleStiffnessTransfer(CFrameAnalysis& job, int iteration)
{
    BuildMemberMatrices(job);
    for (auto& pile : job.PileList) {
        if (pile->IsPileChain()) BuildHeadSpring(*pile, iteration);
    }
    ClearStiffness(job);
    AddFrameAndSprings(job);  // springs at the end j of the head member
}

void ComputeMemberForcesTransfer(CFrameAnalysis& job)
{
    ComputeMemberForces(job);
    for (auto& pile : job.PileList) {
        if (!pile->IsPileChain()) continue;
        const CFrameNode& node = *pile->Buzai.back()->NodeJ;
        for (int k = 0; k < 3; ++k) pile->SpringNodeDisp[k] = node.Disp[k];
        Apply3(pile->SpringMatrix, pile->SpringNodeDisp, pile->SpringNodeForce);
    }
    for (auto& pile : job.PileList) {
        if (!pile->IsPileChain()) continue;
        RecoverWhole(*pile);
        // The head-force sums read the pile members' end forces in global axes.
        for (CFrameMember* m : pile->Buzai) TurnEndForcesGlobal(*m);
    }
}

}  // namespace tornquil
