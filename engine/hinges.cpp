// Moment-curvature relations of the members under axial force: secant
// bending rigidity, hinge state and the cap on the subgrade coefficient.
// Moments kN*m, curvatures 1/m.
#include "engine/hinges.h"

#include <algorithm>
#include <cmath>

namespace tornquil {

namespace {

// The relations divide by (1 - n) terms and, for the two-point models, by the
// distance of their two points, which vanishes at n = 0: n is kept inside
// (0, 1) where those would be 0 / 0 (the limit of the formulas).
constexpr double kMinAxialRatio = 1.0e-6;  // two-point models only
constexpr double kMaxAxialRatio = 0.999;

// The trilinear and the curved (Chen) relation: through the yield point and a second point.
bool TwoPointModel(const CSectionData& z)
{
    return z.NLCode == NonlinearModel::Trilinear || z.NLCode == NonlinearModel::Chen;
}

// Second point of the trilinear and curved relations under the axial ratio n.
double SecondMoment(const CSectionData& z, double n) { return (1.0 + 0.21 * n - 1.05 * n * n) * z.My2; }
double SecondCurvature(const CSectionData& z, double n) { return z.PhiY / (1.206 * n * n - 1.395 * n + 1.0); }

// Moment M(phi) of the member's relation; phi >= 0.
double MomentOfCurvature(const CFrameMember& m, double phi)
{
    const CSectionData& z = *m.Zai;
    const double alpha = m.Job->MpFactor;
    const double n = m.AxialRatio;
    const double Ke = z.E * z.Z * z.Diameter / 2.0;  // elastic slope
    const double plateau = alpha * m.MpLimit;
    switch (z.NLCode) {
    case NonlinearModel::Bilinear: return phi <= m.PhiU ? Ke * phi : plateau;
    case NonlinearModel::Trilinear: {
        if (phi <= m.PhiYN) return Ke * phi;
        if (phi > m.PhiU) return plateau;
        const double My1 = SecondMoment(z, n), phi1 = SecondCurvature(z, n);
        const double k = (My1 - m.MyN) / (phi1 - m.PhiYN);
        const double c0 = (phi1 * m.MyN - My1 * m.PhiYN) / (phi1 - m.PhiYN);
        return k * phi + c0;
    }
    case NonlinearModel::Chen: {
        if (phi <= m.PhiYN) return Ke * phi;
        const double My1 = SecondMoment(z, n), phi1 = SecondCurvature(z, n);
        if (phi <= phi1) {
            // M = A - B / sqrt(phi) through (PhiYN, MyN) and (phi1, My1)
            const double A =
                (std::sqrt(phi1) * My1 - std::sqrt(m.PhiYN) * m.MyN) / (std::sqrt(phi1) - std::sqrt(m.PhiYN));
            const double B = (My1 - m.MyN) / (1.0 / std::sqrt(m.PhiYN) - 1.0 / std::sqrt(phi1));
            return A - B / std::sqrt(phi);
        }
        const double C = phi1 * phi1 * (m.MpLimit - My1);  // approaches alpha Mp
        return plateau - C / (phi * phi);
    }
    case NonlinearModel::DirectInput: {
        const double* p = z.CurvPt;
        const double* M = z.MomentPt;
        if (phi < p[0]) return 0.0;
        if (phi < p[1]) return M[0] + (M[1] - M[0]) * (phi - p[0]) / (p[1] - p[0]);
        if (phi < p[2]) return M[1] + (M[2] - M[1]) * (phi - p[1]) / (p[2] - p[1]);
        return alpha * M[2];
    }
    default: return 0.0;  // a code without a model: no relation, the member stays elastic
    }
}

// Hinge state code of the curvature phi (0 elastic, 1 beyond yield, 2 plastic,
// 3 beyond the third table point of a three-stage table).
int StateOfCurvature(const CFrameMember& m, double phi)
{
    const CSectionData& z = *m.Zai;
    if (z.NLCode == NonlinearModel::DirectInput) {
        const bool threeStages = z.AuxCode != 0;
        if (phi < z.CurvPt[0]) return 0;
        if (phi < z.CurvPt[1]) return 1;
        if (phi < z.CurvPt[2]) return threeStages ? 2 : 1;
        return threeStages ? 3 : 2;
    }
    if (phi <= m.PhiYN) return 0;
    if (phi <= m.PhiU) return 1;
    return 2;
}

}  // namespace

void UpdateHingeRatios(CFrameMember& member)
{
    // Governing moment: the larger end moment, or for a pile member with a
    // rigid zone at j the moment at the inner face of that zone.
    double M = std::fabs(member.EndForce[2]) > std::fabs(member.EndForce[5]) ? std::fabs(member.EndForce[2])
                                                                             : std::fabs(member.EndForce[5]);
    if (member.IsPile == 1 && member.RigidJ > 0.0) M = std::fabs(member.FaceForce[1][2]);
    member.Curvature = M / member.EICur;

    const CSectionData& z = *member.Zai;
    double n = z.Ny > 0.0 ? std::fabs(member.EndForce[0]) / z.Ny : 0.0;  // no yield values: no axial reduction
    n = std::min(n, kMaxAxialRatio);
    if (TwoPointModel(z)) n = std::max(n, kMinAxialRatio);
    member.AxialRatio = n;
    if (z.NLCode != NonlinearModel::DirectInput) {
        member.MyN = (1.0 - n) * z.My2;
        member.PhiYN = (1.0 - n) * z.PhiY;
        member.MpLimit = std::cos(kPi * n / 2.0) * z.Mp;  // full plastic moment under N
    }
}

void UpdateMember(CFrameMember& member)
{
    member.StepIncr[0] = member.EACur;
    member.StepIncr[1] = member.EICur;
    member.StepIncr[2] = member.KhCur;
    UpdateHinge(member);
    if (member.KhBase > 0.0) LimitSubgrade(member);
}

void UpdateHinge(CFrameMember& member)
{
    const CSectionData& z = *member.Zai;
    const double alpha = member.Job->MpFactor;
    const double n = member.AxialRatio;
    if (z.NLCode == NonlinearModel::Bilinear) {
        member.PhiU = (member.MpLimit / member.MyN) * member.PhiYN * alpha;
    } else if (TwoPointModel(z)) {
        // Curvature at which the line through the two points reaches alpha Mp(N).
        const double My1 = SecondMoment(z, n), phi1 = SecondCurvature(z, n);
        member.PhiU = ((My1 - alpha * member.MpLimit) * member.PhiYN + (alpha * member.MpLimit - member.MyN) * phi1) /
                      (My1 - member.MyN);
    }

    const double phi = member.Curvature;
    const double M = MomentOfCurvature(member, phi);
    // Secant rigidity, never above the elastic one; M = 0 (also phi = 0) keeps EI.
    member.EICur = M == 0.0 ? member.EI : M / phi;
    if (member.EICur > member.EI) member.EICur = member.EI;
    member.ECur = member.EICur / z.Inertia;
    member.HingeState = StateOfCurvature(member, phi);
}

void LimitSubgrade(CFrameMember& member)
{
    // Soil pressure kh * y may not exceed the mean pressure limit pu [kN/m2].
    const double pu = (member.PressLimitTop + member.PressLimitBottom) / 2.0;
    const double y = (std::fabs(member.LocalDisp[1]) + std::fabs(member.LocalDisp[4])) / 2.0;
    if (member.KhCur * y > pu) member.KhCur = pu / y;
}

void RefreshHinge(CFrameMember& member)
{
    member.Curvature = std::max(std::fabs(member.EndForce[2]), std::fabs(member.EndForce[5])) / member.EICur;
    if (member.HingeFlag != Code(MemberLaw::Linear)) UpdateHinge(member);
}

int StateOfMoment(const CFrameMember& member, double M)
{
    if (member.HingeFlag == Code(MemberLaw::Linear)) return 0;
    return StateOfCurvature(member, std::fabs(M) / member.EICur);
}

}  // namespace tornquil
