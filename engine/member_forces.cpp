/*
 * Prepares the element inputs of a frame member and recovers its section forces from the solved
 * node displacements. ComputeBeta has to precede PassRigidities, which hands beta to both element
 * matrices; SectionForces then combines the force matrix, the node displacements and the member's
 * equivalent loads. FillEndForces must run before TurnEndForcesGlobal, which reads EndForce, and
 * before RigidZoneFaceForces, which reads the LocalDisp that only a section at x = 0 refreshes.
 * SectionForce is shared by these steps and holds just the last section computed.
 */
#include "engine/member_forces.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace tornquil {

void FetchMatrixInputsAhead(const CFrameMember& member)
{
    constexpr std::size_t kStart = 192, kMatrixInputs = 256;  // bytes
    FetchAhead(&member, kStart);
    FetchAhead(&member.ForceMatrix, kMatrixInputs);
    FetchAhead(&member.StiffMatrix, kMatrixInputs);
}

void FetchRecoveryAhead(const CFrameMember& member)
{
    // The length runs from the start of the member to KMat in its force matrix, so it follows the
    // record layout; a field placed behind KMat falls outside the fetch.
    FetchAhead(&member,
               static_cast<std::size_t>(reinterpret_cast<const char*>(member.ForceMatrix.KMat) -
                                        reinterpret_cast<const char*>(&member)));
}

void FetchNodesAhead(const CFrameMember& member)
{
    // The node pointers are read from the member itself, so its own values should have arrived
    // before this is called.
    FetchAhead(member.NodeI->Disp, sizeof member.NodeI->Disp);
    FetchAhead(member.NodeJ->Disp, sizeof member.NodeJ->Disp);
}

void CopyDofNumbers(CFrameMember& member)
{
    for (int k = 0; k < 3; ++k) {
        member.Dof[k] = member.NodeI->Dof[k];
        member.Dof[3 + k] = member.NodeJ->Dof[k];
    }
}

void ComputeBeta(CFrameMember& member)
{
    // Chang: beta = (D kh / (4 E I))^(1/4) of the elastic section. A
    // coefficient of 0 or less gives 0, which selects the plain element.
    // Every iteration asks, and kh seldom changes: the same bits of kh give
    // the same beta without the power.
    if (member.BetaMade && std::bit_cast<std::uint64_t>(member.KhCur) == std::bit_cast<std::uint64_t>(member.BetaKh))
        return;
    // Only kh is compared above: a later change of diameter, E or inertia needs BetaMade cleared,
    // or the old beta stays. With D = 1, kh = 32400 and E I = 1000000 the base is 0.0081 and beta
    // 0.3.
    member.BetaMade = true;
    member.BetaKh = member.KhCur;
    const double base = member.Zai->Diameter * member.KhCur / (4.0 * member.Zai->E * member.Zai->Inertia);
    member.Beta = base > 0.0 ? std::pow(base, 0.25) : 0.0;
}

void PassRigidities(CFrameMember& member)
{
    for (CElementMatrix* e : {&member.StiffMatrix, &member.ForceMatrix}) {
        e->EI = member.EICur;
        e->EA = member.EACur;
        e->Beta = member.Beta;
    }
}

void SectionForces(CFrameMember& member, double x)
{
    double d[6];
    for (int k = 0; k < 3; ++k) {
        d[k] = member.NodeI->Disp[k];
        d[3 + k] = member.NodeJ->Disp[k];
    }
    if (x == 0.0) member.ForceMatrix.Rotate(d, member.LocalDisp);
    double f[6];
    if (!member.ForceMatrix.SectionForcesAt(x, d, f)) {  // a stiffness that is not finite spreads through the product
        member.ForceMatrix.SectionForceMatrix(x);
        for (int r = 0; r < 6; ++r) {
            double sum = 0.0;
            for (int q = 0; q < 6; ++q) sum += member.ForceMatrix.WMat[CElementMatrix::Index(r, q)] * d[q];
            f[r] = sum;
        }
        for (double& w : member.ForceMatrix.WMat) w = 0.0;
    }

    // Linear intensities over the whole member, q(s) = qi + (qj - qi) s / L:
    //   A = int_0^x q ds,  B = int_0^x (x - s) q ds.
    const double L = member.Length;
    // With qi = 2, qj = 6, L = 4 and x = 4, A = 8 + 8 = 16, the whole load. At x = 0 both
    // integrals vanish and only the equivalent loads are added.
    auto A = [&](double qi, double qj) { return qi * x + (qj - qi) * x * x / (2.0 * L); };
    auto B = [&](double qi, double qj) { return qi * x * x / 2.0 + (qj - qi) * x * x * x / (6.0 * L); };
    const double qxi = member.LoadI1 + member.SeisLoadI1, qxj = member.LoadJ1 + member.SeisLoadJ1;
    const double qyi = member.LoadI2 + member.SeisLoadI2, qyj = member.LoadJ2 + member.SeisLoadJ2;
    const double* P = member.EqLoadLocal;
    const double m = member.LoadMoment;
    f[0] += P[0] - A(qxi, qxj);
    f[1] += P[1] - A(qyi, qyj);
    f[2] += -P[2] + x * P[1] - B(qyi, qyj) + x * m;
    f[3] += P[3] - A(member.SeisLoadI1, member.SeisLoadJ1);
    f[4] += -P[4] - A(member.SeisLoadI2, member.SeisLoadJ2);
    f[5] += P[5] - B(qyi, qyj);
    for (int r = 0; r < 6; ++r) member.SectionForce[r] = f[r];
}

void FillEndForces(CFrameMember& member)
{
    SectionForces(member, 0.0);
    for (int r = 0; r < 6; ++r) member.EndForce[r] = member.SectionForce[r];
    SectionForces(member, member.RawLength);
    // EndForce[4] and [5] already come from the section at x = 0 and stay as they are with
    // subgrade; only the axial force at j is taken from the far section.
    if (member.Beta > 0.0) {
        member.EndForce[3] = member.SectionForce[3];  // shear and moment at j from its own rows
    } else {
        for (int r = 0; r < 3; ++r) member.EndForce[3 + r] = member.SectionForce[r];  // statics from end i
    }
}

void TurnEndForcesGlobal(CFrameMember& member)
{
    const double c = member.CosA, s = member.SinA;
    const double* f = member.EndForce;
    double* g = member.GlobalEndForce;
    g[0] = c * f[0] - s * f[1];
    g[1] = s * f[0] + c * f[1];
    g[2] = f[2];
    g[3] = c * f[3] - s * f[4];
    g[4] = s * f[3] + c * f[4];
    g[5] = f[5];
}

void RigidZoneFaceForces(CFrameMember& member)
{
    const double r[2] = {member.RigidI, member.RigidJ};
    for (int k = 0; k < 2; ++k) {
        if (!(r[k] > 0.0)) continue;
        SectionForces(member, k == 0 ? member.RigidI : member.RawLength - member.RigidJ);
        for (int q = 0; q < 3; ++q) member.FaceForce[k][q] = member.SectionForce[q];
        const double sign = k == 0 ? 1.0 : -1.0;
        member.FaceDisp[k][0] = member.LocalDisp[3 * k];
        // The zone turns as a rigid arm: with r = 0.5 and a rotation of 0.01 the face moves by
        // 0.005 relative to the node, added at i and subtracted at j.
        member.FaceDisp[k][1] = member.LocalDisp[3 * k + 1] + sign * r[k] * member.LocalDisp[3 * k + 2];
        member.FaceDisp[k][2] = member.LocalDisp[3 * k + 2];
    }
}

}  // namespace tornquil
