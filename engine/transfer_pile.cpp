// The pile springs of calculation methods 1 (embedded part condensed at the
// ground node) and 2 (whole pile condensed at the head node).
#include "engine/fatal_error.h"
#include "engine/records.h"
#include "engine/transfer_spring.h"

#include <string>

namespace tornquil {

namespace {

int PileNumber(const CPile& pile)
{
    return pile.Buzai.empty() ? 0 : pile.Buzai.front()->PileIndex + 1;
}

// F over the members [0, count) of the chain, from the top one down to the tip.
void TransferOver(CPile& pile, std::size_t count)
{
    StartChain(pile.PileTransfer);
    for (std::size_t k = count; k-- > 0;)
        AppendChainMember(pile.Buzai[k]->StiffMatrix.FMat, pile.PileTransfer);
    const LateralSpring spring = TipSpring(pile.PileTransfer, pile.TipCode, PileNumber(pile));
    pile.SpringHH = spring.HH;
    pile.SpringHM = spring.HM;
    pile.SpringMM = spring.MM;
}

}  // namespace

void CPile::TransferEmbedded()
{
    // The embedded members must open the chain and leave at least one member
    // above the soil, whose end i is the ground node.
    const std::size_t embedded = EmbeddedBuzai.size();
    bool leading = embedded < Buzai.size();
    for (std::size_t k = 0; leading && k < embedded; ++k)
        leading = Buzai[k] == EmbeddedBuzai[k];
    if (!leading)
        throw FatalInputError("杭 " + std::to_string(PileNumber(*this)) +
                              ": 地中部の部材の上に地上部の部材がありません(伝達マトリックス+フレーム計算)");
    TransferOver(*this, embedded);
}

void CPile::TransferWhole()
{
    // Every member of a pile chain is a pile member (IsPile 1).
    TransferOver(*this, Buzai.size());
}

void CPile::BuildGroundSpring(int iteration)
{
    TransferEmbedded();
    if (iteration == 0)
        InitAxialSpring();
    const CBuzai& first = *FileBuzai.front();
    GroundSpringMatrix(first.CosA, first.SinA, AxialSpring, {SpringHH, SpringHM, SpringMM}, SpringMatrix);
}

void CPile::BuildHeadSpring(int iteration)
{
    const double b = Buzai.back()->StiffMatrix.RigidZoneJ;
    const double offset[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, -b, 1.0};
    for (int k = 0; k < 9; ++k) {
        OffsetMatrix[k] = offset[k];
        OffsetMatrixT[k] = offset[(k % 3) * 3 + k / 3];
    }
    TransferWhole();
    if (iteration == 0)
        InitAxialSpringTotal();
    const CBuzai& first = *FileBuzai.front();
    HeadSpringMatrix(first.CosA, first.SinA, AxialSpring, {SpringHH, SpringHM, SpringMM}, b, SpringMatrix);
}

}  // namespace tornquil
