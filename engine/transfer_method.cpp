// Calculation methods 1 and 2: the frame method with every pile, or its
// embedded part, replaced by a 3 x 3 spring built from the field transfer
// matrices of its members. Method 1 keeps the free length of the piles in the
// frame and puts the spring at the ground node; method 2 keeps only the
// superstructure and puts the spring at the pile head. After each solution
// the pile members' forces and displacements are carried down from the spring
// node.
#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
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

int CFrameAnalysis::RunTransferFrame()
{
    return RunDirections({&CFrameAnalysis::NumberDofsTransferFrame,
                          &CFrameAnalysis::BuildLoadVectorTransferFrame,
                          &CFrameAnalysis::AssembleStiffnessTransferFrame,
                          &CFrameAnalysis::RecoverTransferFrameMembers});
}

int CFrameAnalysis::RunTransfer()
{
    return RunDirections({&CFrameAnalysis::NumberDofsTransfer,
                          &CFrameAnalysis::BuildLoadVectorTransfer,
                          &CFrameAnalysis::AssembleStiffnessTransfer,
                          &CFrameAnalysis::RecoverTransferMembers});
}

// ---------------------------------------------------------------------------
// Method 1: springs at the ground nodes.

void CFrameAnalysis::NumberSpringFrame(bool (*inSpring)(const CFrameMember&))
{
    // A node takes the flag of the last member that touches it.
    frameMembers_.clear();
    for (CFrameMember* m : BuzaiList) {
        const bool spring = inSpring(*m);
        m->StiffMatrix.Size = spring ? CElementMatrix::kTransferDim : CElementMatrix::kDim;
        m->NodeI->InFrame = spring ? 0 : 1;
        m->NodeJ->InFrame = spring ? 0 : 1;
        if (m->Flag9 == MemberKind::Deck) m->LoadsToLocal();
        if (!spring) frameMembers_.push_back(m);
    }
    NumberNodes(true);
    CheckFrameNodes(frameMembers_);
    for (CFrameMember* m : frameMembers_) m->CopyDofNumbers();
}

void CFrameAnalysis::NumberDofsTransferFrame()
{
    NumberSpringFrame([](const CFrameMember& m) { return m.InSoil(); });

    // The ground node of every pile, in pile order, once per run.
    PileSpringNodes.clear();
    for (const auto& pile : PileList) {
        if (pile->IsPileChain()) PileSpringNodes.push_back(pile->GroundMember().NodeI);
    }
    PrepareSolver();
}

void CFrameAnalysis::BuildLoadVectorTransferFrame() { BuildLoads(true, false); }

void CFrameAnalysis::AssembleStiffnessTransferFrame(int iteration)
{
    BuildMemberMatrices();
    for (auto& pile : PileList) {
        if (pile->IsPileChain()) pile->BuildGroundSpring(iteration);
    }
    ClearStiffness();
    AddFrameAndSprings();  // springs at the end i of the lowest member above the soil
}

void CFrameAnalysis::RecoverTransferFrameMembers()
{
    ComputeMemberForcesTransferFrame();
    UpdateMemberHinges();
}

void CFrameAnalysis::RecoverTransferMembers()
{
    ComputeMemberForcesTransfer();
    UpdateMemberHinges();
}

void CFrameAnalysis::ComputeMemberForcesTransferFrame()
{
    ComputeMemberForces();
    for (auto& owned : PileList) {
        CPile& pile = *owned;
        if (!pile.IsPileChain()) continue;
        const CFrameMember& m = pile.GroundMember();
        const CFrameNode* node = m.NodeI;
        // The force on the embedded part is the node load less the force on
        // the member above: GlobalEndForce holds the member's section forces
        // at end i (the negated force on the member for x and y, the moment
        // on the member itself).
        for (int k = 0; k < 3; ++k) pile.SpringNodeDisp[k] = node->Disp[k];
        pile.SpringNodeForce[0] = node->Load[0] + m.GlobalEndForce[0];
        pile.SpringNodeForce[1] = node->Load[1] + m.GlobalEndForce[1];
        pile.SpringNodeForce[2] = node->Load[2] - m.GlobalEndForce[2];
        pile.RecoverEmbedded();
    }
}

// ---------------------------------------------------------------------------
// Method 2: springs at the pile heads.

void CFrameAnalysis::NumberDofsTransfer()
{
    NumberSpringFrame([](const CFrameMember& m) { return m.IsPile != 0; });

    // The head node of every pile, in pile order, once per run; a superstructure
    // member must hold it.
    PileSpringNodes.clear();
    for (size_t r = 0; r < PileList.size(); ++r) {
        const CPile& pile = *PileList[r];
        if (!pile.IsPileChain()) continue;
        CFrameNode* head = pile.Buzai.back()->NodeJ;
        if (head->InFrame == 0) {
            throw FatalInputError(LineText(pile.LineNo) + "杭 " + std::to_string(r) +
                                  " の杭頭節点に上部工の部材がつながっていません(伝達マトリックス計算)");
        }
        PileSpringNodes.push_back(head);
    }
    PrepareSolver();
}

void CFrameAnalysis::BuildLoadVectorTransfer() { BuildLoads(true, true); }

void CFrameAnalysis::AssembleStiffnessTransfer(int iteration)
{
    BuildMemberMatrices();
    for (auto& pile : PileList) {
        if (pile->IsPileChain()) pile->BuildHeadSpring(iteration);
    }
    ClearStiffness();
    AddFrameAndSprings();  // springs at the end j of the head member
}

void CFrameAnalysis::ComputeMemberForcesTransfer()
{
    ComputeMemberForces();
    for (auto& pile : PileList) {
        if (!pile->IsPileChain()) continue;
        const CFrameNode& node = *pile->Buzai.back()->NodeJ;
        for (int k = 0; k < 3; ++k) pile->SpringNodeDisp[k] = node.Disp[k];
        Apply3(pile->SpringMatrix, pile->SpringNodeDisp, pile->SpringNodeForce);
    }
    for (auto& pile : PileList) {
        if (!pile->IsPileChain()) continue;
        pile->RecoverWhole();
        // The head-force sums read the pile members' end forces in global axes.
        for (CFrameMember* m : pile->Buzai) m->TurnEndForcesGlobal();
    }
}

}  // namespace tornquil
