/*
 * Turns the distributed loads of a member into equivalent node loads and sets its subgrade
 * coefficient for the current direction. LoadsToLocal has to run once before BuildMemberLoads,
 * which reads the intensities as local ones, adds the seismic part for the current kh and works
 * from the spans over the zone faces to the nodes. The seismic intensities, LoadMoment, Length and
 * EqLoadLocal stay in the member and are read again when its section forces are recovered.
 */
#include "engine/member_loads.h"

#include "engine/soil_formulas.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tornquil {

void LoadsToLocal(CFrameMember& member)
{
    // The fields are overwritten in place, hence the copies; a second call would turn loads that
    // are already local.
    const double c = member.CosA, s = member.SinA;
    const double i1 = member.LoadI1, i2 = member.LoadI2, j1 = member.LoadJ1, j2 = member.LoadJ2;
    member.LoadI1 = c * i1 + s * i2;
    member.LoadI2 = -s * i1 + c * i2;
    member.LoadJ1 = c * j1 + s * j2;
    member.LoadJ2 = -s * j1 + c * j2;
}

void CorrectSubgrade(CFrameMember& member)
{
    const double alpha = member.Job->SoilFactor[0];
    const double d = -member.Angle * member.Job->DirSign;
    member.KhBase = member.KhSeismic * BatterFactor(d) * alpha;
    // Starts again from the uncapped value, dropping a reduction that LimitSubgrade made. KhBase
    // equals KhByDir[1] when DirSign is 1 and KhByDir[0] when it is -1.
    member.KhCur = member.KhBase;
    member.KhByDir[0] = member.KhSeismic * BatterFactor(member.Angle) * alpha;
    member.KhByDir[1] = member.KhSeismic * BatterFactor(-member.Angle) * alpha;
}

void BuildMemberLoads(CFrameMember& member)
{
    const double kh = member.Job->KhCurrent, c = member.CosA, s = member.SinA;
    member.Length = member.RawLength;

    // kh times the downward component of the static load acts along X.
    const double wi = kh * (c * member.LoadI2 + s * member.LoadI1);
    const double wj = kh * (c * member.LoadJ2 + s * member.LoadJ1);
    // The horizontal load is split along the member axes. For a vertical member (c = 0, s = 1)
    // with LoadI1 = 10 and kh = 0.2, wi = 2 gives SeisLoadI1 = 0 and SeisLoadI2 = -2.
    member.SeisLoadI1 = c * wi;
    member.SeisLoadJ1 = c * wj;
    member.SeisLoadI2 = -s * wi;
    member.SeisLoadJ2 = -s * wj;
    member.LoadMoment = member.Job->Round((wi + wj) / 2.0 * member.LoadArm, 3);

    const double xi = member.LoadI1 + member.SeisLoadI1, xj = member.LoadJ1 + member.SeisLoadJ1;
    const double yi = member.LoadI2 + member.SeisLoadI2, yj = member.LoadJ2 + member.SeisLoadJ2;

    // Consistent end loads of the clear span and the two rigid zones.
    const double spans[3] = {member.ClearLength, member.RigidI, member.RigidJ};
    double shape[36] = {};  // the cells ShapeMatrix leaves alone stay 0
    for (int k = 0; k < 3; ++k) {
        for (double& v : member.SpanLoad[k]) v = 0.0;
        const double l = spans[k];
        // A span of zero length adds nothing; its loads were cleared just before, so none remain
        // from an earlier step.
        if (!(l > 0.0)) continue;
        // Integrals of q, s q, s^2 q and s^3 q over the span, the first two also for the axial
        // load: l = 2, xi = 3 and xj = 6 give 9 and 10.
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
            member.SpanLoad[k][r] = sum;
        }
    }

    // G: loads at the inner faces of the rigid zones; E: at the nodes.
    double gi[3], gj[3], ei[3], ej[3];
    for (int q = 0; q < 3; ++q) {
        gi[q] = member.SpanLoad[0][q] + member.SpanLoad[1][3 + q];
        ei[q] = member.SpanLoad[1][q];
        gj[q] = member.SpanLoad[0][3 + q] + member.SpanLoad[2][q];
        ej[q] = member.SpanLoad[2][3 + q];
    }

    // A released face moment carries over with -0.5, balanced by 1.5 M / l.
    double hi[3] = {gi[0], gi[1], gi[2]};
    double hj[3] = {gj[0], gj[1], gj[2]};
    const double l = member.ClearLength;
    if (member.ReleaseI != 0 && member.ReleaseJ != 0) {
        hi[2] = 0.0;
        hj[2] = 0.0;
    } else if (member.ReleaseI != 0 && l > 0.0) {
        // With gi[2] = 8 and l = 4 the shears change by -3 and +3 and the moment at j by -4: the
        // couple 3 * 4 = 12 balances the 8 released and the 4 carried over.
        hi[1] = gi[1] - 1.5 * gi[2] / l;
        hi[2] = 0.0;
        hj[1] = gj[1] + 1.5 * gi[2] / l;
        hj[2] = gj[2] - 0.5 * gi[2];
    } else if (member.ReleaseJ != 0 && l > 0.0) {
        hi[1] = gi[1] - 1.5 * gj[2] / l;
        hi[2] = gi[2] - 0.5 * gj[2];
        hj[1] = gj[1] + 1.5 * gj[2] / l;
        hj[2] = 0.0;
    }

    // Carried over the rigid arms a and b to the nodes.
    const double a = member.RigidI, b = member.RigidJ;
    member.EqLoadLocal[0] = ei[0] + hi[0];
    member.EqLoadLocal[1] = ei[1] + hi[1];
    // The face shear acts on the arm: hi[1] = 10 with a = 0.3 adds 3 to the node moment; at j the
    // arm points the other way, hence the minus.
    member.EqLoadLocal[2] = ei[2] + hi[2] + a * hi[1];
    member.EqLoadLocal[3] = ej[0] + hj[0];
    member.EqLoadLocal[4] = ej[1] + hj[1];
    member.EqLoadLocal[5] = ej[2] + hj[2] - b * hj[1];

    // A moment m spread evenly over the length L totals m L, which end shears of m balance at any
    // length.
    member.EqLoadLocal[1] -= member.LoadMoment;
    member.EqLoadLocal[4] += member.LoadMoment;

    member.StiffMatrix.SetInverseRotation();
    for (int r = 0; r < 6; ++r) {
        double sum = 0.0;
        for (int q = 0; q < 6; ++q) sum += member.StiffMatrix.TMat[CElementMatrix::Index(r, q)] * member.EqLoadLocal[q];
        member.EqLoad[r] = sum;
    }
}

}  // namespace tornquil
