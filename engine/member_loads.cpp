#include "engine/member_loads.h"
#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
#include "engine/records.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tornquil {

double BatterFactor(double d)
{
    // The outer pieces hold at their ends, +-30 degrees (0.33 and 2.24).
    if (d >= -30.0 && d <= -20.0) return 0.71 - 0.051 * d;
    if (d > -20.0 && d <= -10.0) return 0.95 - 0.039 * d;
    if (d > -10.0 && d < 0.0) return 1.0 - 0.034 * d;
    if (d > 0.0 && d < 10.0) return 1.0 - 0.026 * d;
    if (d >= 10.0 && d < 20.0) return 0.98 - 0.024 * d;
    if (d >= 20.0 && d <= 30.0) return 0.84 - 0.017 * d;
    return 1.0;
}

double PassiveCoefficient(double phi, double delta, double psi)
{
    const double f = phi * kDegree, dl = delta * kDegree, p = psi * kDegree;
    const double cp = std::cos(p), cpd = std::cos(p + dl);
    const double root = 1.0 - std::sqrt(std::sin(f) * std::sin(f - dl) / (cpd * cp));
    return std::pow(std::cos(f + p), 2) / (cp * cp * cpd * root * root);
}

void CFrameMember::LoadsToLocal()
{
    const double c = CosA, s = SinA;
    const double i1 = LoadI1, i2 = LoadI2, j1 = LoadJ1, j2 = LoadJ2;
    LoadI1 = c * i1 + s * i2;
    LoadI2 = -s * i1 + c * i2;
    LoadJ1 = c * j1 + s * j2;
    LoadJ2 = -s * j1 + c * j2;
}

void CFrameMember::SetCohesion(double factor)
{
    // Cohesion at the mean depth z of the member: c = (z + z0) * grad + c0.
    const double z = (std::fabs(NodeI->Y) + std::fabs(NodeJ->Y)) / 2.0;
    CohesionMid = (z + Doso->CohesionBase) * CohesionGrad + Cohesion;
    Qu = 2.0 * CohesionMid;
    if (NValue > 0.0) return;
    NValue = Job->Round(factor * Qu / 1000.0, 3);  // qu = N / X  [kN/m2 -> N]
}

void CFrameMember::SetPassiveCoefficient()
{
    Kp[0] = PassiveCoefficient(Doso->Phi, Doso->WallFriction, Angle);
    Kp[1] = PassiveCoefficient(Doso->Phi, Doso->WallFriction, -Angle);
    if (!std::isfinite(Kp[0]) || !std::isfinite(Kp[1])) {
        char text[160];
        std::snprintf(text,
                      sizeof text,
                      "内部摩擦角 %g 度、壁面摩擦角 %g 度では受働土圧係数を計算できません",
                      Doso->Phi,
                      Doso->WallFriction);
        throw FatalInputError(LinePlace(LineNo) + "の部材: " + text);
    }
}

void CFrameMember::CorrectSubgrade()
{
    const double alpha = Job->SoilFactor[0];
    const double d = -Angle * Job->DirSign;
    KhBase = KhSeismic * BatterFactor(d) * alpha;
    KhCur = KhBase;
    KhByDir[0] = KhSeismic * BatterFactor(Angle) * alpha;
    KhByDir[1] = KhSeismic * BatterFactor(-Angle) * alpha;
}

void CFrameMember::BuildMemberLoads()
{
    const double kh = Job->KhCurrent, c = CosA, s = SinA;
    Length = RawLength;

    // kh times the downward component of the static load acts along X.
    const double wi = kh * (c * LoadI2 + s * LoadI1);
    const double wj = kh * (c * LoadJ2 + s * LoadJ1);
    SeisLoadI1 = c * wi;
    SeisLoadJ1 = c * wj;
    SeisLoadI2 = -s * wi;
    SeisLoadJ2 = -s * wj;
    LoadMoment = Job->Round((wi + wj) / 2.0 * LoadArm, 3);

    const double xi = LoadI1 + SeisLoadI1, xj = LoadJ1 + SeisLoadJ1;
    const double yi = LoadI2 + SeisLoadI2, yj = LoadJ2 + SeisLoadJ2;

    // Consistent end loads of the clear span and the two rigid zones.
    const double spans[3] = {ClearLength, RigidI, RigidJ};
    double shape[36] = {};  // the cells ShapeMatrix leaves alone stay 0
    for (int k = 0; k < 3; ++k) {
        for (double& v : SpanLoad[k]) v = 0.0;
        const double l = spans[k];
        if (!(l > 0.0)) continue;
        const double mu[6] = {
            l * (xi + xj) / 2.0,
            l * l * (xi + 2.0 * xj) / 6.0,
            l * (yi + yj) / 2.0,
            l * l * (yi + 2.0 * yj) / 6.0,
            l * l * l * (yi + 3.0 * yj) / 12.0,
            l * l * l * l * (yi + 4.0 * yj) / 20.0,
        };
        CElementMatrix::ShapeMatrix(l, shape);
        for (int r = 0; r < 6; ++r) {
            double sum = 0.0;
            for (int q = 0; q < 6; ++q) sum += shape[CElementMatrix::Index(r, q)] * mu[q];
            SpanLoad[k][r] = sum;
        }
    }

    // G: loads at the inner faces of the rigid zones; E: at the nodes.
    double gi[3], gj[3], ei[3], ej[3];
    for (int q = 0; q < 3; ++q) {
        gi[q] = SpanLoad[0][q] + SpanLoad[1][3 + q];
        ei[q] = SpanLoad[1][q];
        gj[q] = SpanLoad[0][3 + q] + SpanLoad[2][q];
        ej[q] = SpanLoad[2][3 + q];
    }

    // A released face moment carries over with -0.5, balanced by 1.5 M / l.
    double hi[3] = {gi[0], gi[1], gi[2]};
    double hj[3] = {gj[0], gj[1], gj[2]};
    const double l = ClearLength;
    if (ReleaseI != 0 && ReleaseJ != 0) {
        hi[2] = 0.0;
        hj[2] = 0.0;
    } else if (ReleaseI != 0 && l > 0.0) {
        hi[1] = gi[1] - 1.5 * gi[2] / l;
        hi[2] = 0.0;
        hj[1] = gj[1] + 1.5 * gi[2] / l;
        hj[2] = gj[2] - 0.5 * gi[2];
    } else if (ReleaseJ != 0 && l > 0.0) {
        hi[1] = gi[1] - 1.5 * gj[2] / l;
        hi[2] = gi[2] - 0.5 * gj[2];
        hj[1] = gj[1] + 1.5 * gj[2] / l;
        hj[2] = 0.0;
    }

    // Carried over the rigid arms a and b to the nodes.
    const double a = RigidI, b = RigidJ;
    EqLoadLocal[0] = ei[0] + hi[0];
    EqLoadLocal[1] = ei[1] + hi[1];
    EqLoadLocal[2] = ei[2] + hi[2] + a * hi[1];
    EqLoadLocal[3] = ej[0] + hj[0];
    EqLoadLocal[4] = ej[1] + hj[1];
    EqLoadLocal[5] = ej[2] + hj[2] - b * hj[1];

    EqLoadLocal[1] -= LoadMoment;
    EqLoadLocal[4] += LoadMoment;

    StiffMatrix.SetInverseRotation();
    for (int r = 0; r < 6; ++r) {
        double sum = 0.0;
        for (int q = 0; q < 6; ++q) sum += StiffMatrix.TMat[CElementMatrix::Index(r, q)] * EqLoadLocal[q];
        EqLoad[r] = sum;
    }
}

}  // namespace tornquil
