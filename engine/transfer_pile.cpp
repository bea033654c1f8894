// The pile springs of calculation methods 1 (embedded part condensed at the
// ground node) and 2 (whole pile condensed at the head node).
#include "engine/transfer_pile.h"

#include "engine/fatal_error.h"
#include "engine/pile_springs.h"
#include "engine/transfer_spring.h"

#include <string>

namespace tornquil {

namespace {

// T of the pile's axis (first file member) and its transpose.
void PileAxes(const CPile& pile, double T[9], double Tt[9])
{
    const double c = pile.FileBuzai.front()->CosA, s = pile.FileBuzai.front()->SinA;
    const double t[9] = {c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0};
    for (int k = 0; k < 9; ++k) {
        T[k] = t[k];
        Tt[k] = t[(k % 3) * 3 + k / 3];
    }
}

// The spring node's displacement d and force f in the pile's axes.
void SpringNodeInPileAxes(const CPile& pile, double d[3], double f[3])
{
    double T[9], Tt[9];
    PileAxes(pile, T, Tt);
    Apply3(T, pile.SpringNodeDisp, d);
    Apply3(T, pile.SpringNodeForce, f);
}

int PileNumber(const CPile& pile) { return pile.Buzai.empty() ? 0 : pile.Buzai.front()->PileIndex + 1; }

// F over the members [0, count) of the chain, from the top one down to the tip.
void TransferOver(CPile& pile, std::size_t count)
{
    StartChain(pile.PileTransfer);
    for (std::size_t k = count; k-- > 0;) AppendChainMember(pile.Buzai[k]->StiffMatrix.FMat, pile.PileTransfer);
    const LateralSpring spring = TipSpring(pile.PileTransfer, pile.TipCode, PileNumber(pile));
    pile.SpringHH = spring.HH;
    pile.SpringHM = spring.HM;
    pile.SpringMM = spring.MM;
}

// Members [0, count) of the pile from the top one down to the tip, from the
// state z at the top of the part: the transfer state carried down each member
// gives its end forces and the displacement of its lower node. The part is
// rigid along its axis: every member carries Na and every node moves by the
// axial displacement a of the spring node. Member axes (axial, transverse,
// rotation); node displacements are T^T (a, deflection, slope).
void CarryDownMembers(CPile& pile, std::size_t count, double z[4], double a, double Na)
{
    double T[9], Tt[9];
    PileAxes(pile, T, Tt);
    for (std::size_t k = count; k-- > 0;) {
        CFrameMember& m = *pile.Buzai[k];
        double below[4];
        CarryDown(m.StiffMatrix.FMat, z, below);
        const double endForce[6] = {Na, -below[3], below[2], Na, -z[3], z[2]};
        const double localDisp[6] = {a, below[0], below[1], a, z[0], z[1]};
        for (int q = 0; q < 6; ++q) {
            m.EndForce[q] = endForce[q];
            m.LocalDisp[q] = localDisp[q];
        }
        const double memberDisp[3] = {a, below[0], below[1]};
        Apply3(Tt, memberDisp, m.NodeI->Disp);
        for (int q = 0; q < 4; ++q) z[q] = below[q];
    }
}

}  // namespace

CFrameMember& GroundMember(const CPile& pile)
{
    // The embedded members must open the chain and leave at least one member
    // above the soil, whose end i is the ground node.
    const std::size_t embedded = pile.EmbeddedBuzai.size();
    bool leading = embedded < pile.Buzai.size();
    for (std::size_t k = 0; leading && k < embedded; ++k) leading = pile.Buzai[k] == pile.EmbeddedBuzai[k];
    if (!leading)
        throw FatalInputError("杭 " + std::to_string(PileNumber(pile)) +
                              ": 地中部の部材の上に地上部の部材がありません(伝達マトリックス+フレーム計算)");
    return *pile.Buzai[embedded];
}

void TransferEmbedded(CPile& pile)
{
    GroundMember(pile);  // checks the order of the chain
    TransferOver(pile, pile.EmbeddedBuzai.size());
}

void TransferWhole(CPile& pile)
{
    // Every member of a pile chain is a pile member (IsPile 1).
    TransferOver(pile, pile.Buzai.size());
}

void BuildGroundSpring(CPile& pile, int iteration)
{
    TransferEmbedded(pile);
    if (iteration == 0) InitAxialSpring(pile);
    const CFrameMember& first = *pile.FileBuzai.front();
    GroundSpringMatrix(
        first.CosA, first.SinA, pile.AxialSpring, {pile.SpringHH, pile.SpringHM, pile.SpringMM}, pile.SpringMatrix);
}

void BuildHeadSpring(CPile& pile, int iteration)
{
    const double b = pile.Buzai.back()->StiffMatrix.RigidZoneJ;
    TransferWhole(pile);
    if (iteration == 0) InitAxialSpringTotal(pile);
    const CFrameMember& first = *pile.FileBuzai.front();
    HeadSpringMatrix(
        first.CosA, first.SinA, pile.AxialSpring, {pile.SpringHH, pile.SpringHM, pile.SpringMM}, b, pile.SpringMatrix);
}

// Forces and displacements of the embedded members from the ground node's
// solved state and the force the frame passes to the embedded part there.
void RecoverEmbedded(CPile& pile)
{
    double d[3], f[3];
    SpringNodeInPileAxes(pile, d, f);
    double z[4];
    TopState(d, f, z);
    CarryDownMembers(pile, pile.EmbeddedBuzai.size(), z, d[0], d[0] * pile.AxialSpring);
}

// Forces and displacements of every pile member from the head node's solved
// state: through the rigid offset to the top of the flexible part, then down
// the pile by the field transfer matrices. Member axes: (axial, transverse,
// rotation); transfer state (deflection, slope, moment, shear).
void RecoverWhole(CPile& pile)
{
    double d[3], f[3];
    SpringNodeInPileAxes(pile, d, f);

    const double Na = d[0] * pile.AxialSpring;
    const double b = pile.Buzai.back()->StiffMatrix.RigidZoneJ;
    const double toFace[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, b, 1.0};    // moment at the face f[2] + b f[1]
    const double toFaceT[9] = {1.0, 0.0, 0.0, 0.0, 1.0, -b, 0.0, 0.0, 1.0};  // deflection at the face d[1] - b d[2]
    double faceForce[3], faceDisp[3];
    Apply3(toFace, f, faceForce);
    Apply3(toFaceT, d, faceDisp);

    CFrameMember& head = *pile.Buzai.back();
    for (int k = 0; k < 3; ++k) head.FaceDisp[1][k] = faceDisp[k];
    head.FaceForce[1][0] = faceForce[0];
    head.FaceForce[1][1] = faceForce[1];
    head.FaceForce[1][2] = -faceForce[2];

    double z[4];
    TopState(faceDisp, faceForce, z);
    CarryDownMembers(pile, pile.Buzai.size(), z, d[0], Na);
    // A rigid zone at the head: the head member's end-j values are the node's.
    if (head.RigidJ > 0.0) {
        head.EndForce[3] = Na;
        head.EndForce[4] = f[1];
        head.EndForce[5] = -f[2];
        head.LocalDisp[3] = d[0];
        head.LocalDisp[4] = d[1];
        head.LocalDisp[5] = d[2];
    }
}

}  // namespace tornquil
