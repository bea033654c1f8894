#include "engine/records.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace tornquil {

void CFrameMember::FetchMatrixInputsAhead() const
{
    constexpr std::size_t kStart = 192, kMatrixInputs = 256;  // bytes
    FetchAhead(this, kStart);
    FetchAhead(&ForceMatrix, kMatrixInputs);
    FetchAhead(&StiffMatrix, kMatrixInputs);
}

void CFrameMember::FetchRecoveryAhead() const
{
    FetchAhead(this,
               static_cast<std::size_t>(reinterpret_cast<const char*>(ForceMatrix.KMat) -
                                        reinterpret_cast<const char*>(this)));
}

void CFrameMember::FetchNodesAhead() const
{
    FetchAhead(NodeI->Disp, sizeof NodeI->Disp);
    FetchAhead(NodeJ->Disp, sizeof NodeJ->Disp);
}

void CFrameMember::CopyDofNumbers()
{
    for (int k = 0; k < 3; ++k) {
        Dof[k] = NodeI->Dof[k];
        Dof[3 + k] = NodeJ->Dof[k];
    }
}

void CFrameMember::ComputeBeta()
{
    // Chang: beta = (D kh / (4 E I))^(1/4) of the elastic section. A
    // coefficient of 0 or less gives 0, which selects the plain element.
    // Every iteration asks, and kh seldom changes: the same bits of kh give
    // the same beta without the power.
    if (BetaMade && std::bit_cast<std::uint64_t>(KhCur) == std::bit_cast<std::uint64_t>(BetaKh)) return;
    BetaMade = true;
    BetaKh = KhCur;
    const double base = Zai->Diameter * KhCur / (4.0 * Zai->E * Zai->Inertia);
    Beta = base > 0.0 ? std::pow(base, 0.25) : 0.0;
}

void CFrameMember::PassRigidities()
{
    for (CElementMatrix* e : {&StiffMatrix, &ForceMatrix}) {
        e->EI = EICur;
        e->EA = EACur;
        e->Beta = Beta;
    }
}

void CFrameMember::SectionForces(double x)
{
    double d[6];
    for (int k = 0; k < 3; ++k) {
        d[k] = NodeI->Disp[k];
        d[3 + k] = NodeJ->Disp[k];
    }
    if (x == 0.0) ForceMatrix.Rotate(d, LocalDisp);
    double f[6];
    if (!ForceMatrix.SectionForcesAt(x, d, f)) {  // a stiffness that is not finite spreads through the product
        ForceMatrix.SectionForceMatrix(x);
        for (int r = 0; r < 6; ++r) {
            double sum = 0.0;
            for (int q = 0; q < 6; ++q) sum += ForceMatrix.WMat[CElementMatrix::Index(r, q)] * d[q];
            f[r] = sum;
        }
        for (double& w : ForceMatrix.WMat) w = 0.0;
    }

    // Linear intensities over the whole member, q(s) = qi + (qj - qi) s / L:
    //   A = int_0^x q ds,  B = int_0^x (x - s) q ds.
    const double L = Length;
    auto A = [&](double qi, double qj) { return qi * x + (qj - qi) * x * x / (2.0 * L); };
    auto B = [&](double qi, double qj) { return qi * x * x / 2.0 + (qj - qi) * x * x * x / (6.0 * L); };
    const double qxi = LoadI1 + SeisLoadI1, qxj = LoadJ1 + SeisLoadJ1;
    const double qyi = LoadI2 + SeisLoadI2, qyj = LoadJ2 + SeisLoadJ2;
    const double* P = EqLoadLocal;
    const double m = LoadMoment;
    f[0] += P[0] - A(qxi, qxj);
    f[1] += P[1] - A(qyi, qyj);
    f[2] += -P[2] + x * P[1] - B(qyi, qyj) + x * m;
    f[3] += P[3] - A(SeisLoadI1, SeisLoadJ1);
    f[4] += -P[4] - A(SeisLoadI2, SeisLoadJ2);
    f[5] += P[5] - B(qyi, qyj);
    for (int r = 0; r < 6; ++r) SectionForce[r] = f[r];
}

void CFrameMember::FillEndForces()
{
    SectionForces(0.0);
    for (int r = 0; r < 6; ++r) EndForce[r] = SectionForce[r];
    SectionForces(RawLength);
    if (Beta > 0.0) {
        EndForce[3] = SectionForce[3];  // shear and moment at j from its own rows
    } else {
        for (int r = 0; r < 3; ++r) EndForce[3 + r] = SectionForce[r];  // statics from end i
    }
}

void CFrameMember::TurnEndForcesGlobal()
{
    const double c = CosA, s = SinA;
    const double* f = EndForce;
    double* g = GlobalEndForce;
    g[0] = c * f[0] - s * f[1];
    g[1] = s * f[0] + c * f[1];
    g[2] = f[2];
    g[3] = c * f[3] - s * f[4];
    g[4] = s * f[3] + c * f[4];
    g[5] = f[5];
}

void CFrameMember::RigidZoneFaceForces()
{
    const double r[2] = {RigidI, RigidJ};
    for (int k = 0; k < 2; ++k) {
        if (!(r[k] > 0.0)) continue;
        SectionForces(k == 0 ? RigidI : RawLength - RigidJ);
        for (int q = 0; q < 3; ++q) FaceForce[k][q] = SectionForce[q];
        const double sign = k == 0 ? 1.0 : -1.0;
        FaceDisp[k][0] = LocalDisp[3 * k];
        FaceDisp[k][1] = LocalDisp[3 * k + 1] + sign * r[k] * LocalDisp[3 * k + 2];
        FaceDisp[k][2] = LocalDisp[3 * k + 2];
    }
}

}  // namespace tornquil
