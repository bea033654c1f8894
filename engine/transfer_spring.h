#pragma once

// Springs that stand for the lower part of a pile in the transfer-matrix
// methods. State vector of the field transfer matrices: (deflection, slope,
// moment, shear). F carries the state at the top of the part to the tip:
//   z_tip = F z_top,  F = M_tip * ... * M_top  (4 x 4, row-major).

#include "common/frame_codes.h"

namespace tornquil {

/// Lateral stiffness of the pile part at its top node, member axes:
///   transverse force = HH * v - HM * theta,  moment = -HM * v + MM * theta.
struct LateralSpring {
    double HH = 0.0, HM = 0.0, MM = 0.0;
};

/// [[a, b], [c, d]] := [[d, -b], [-c, a]] / (a d - b c), in place, row-major.
void Invert2x2(double m[4]);

/// F := M * F for the next member up the chain is applied from the top member
/// down: call with the members' transfer matrices from the top to the tip.
/// F starts as the identity.
void StartChain(double F[16]);
void AppendChainMember(const double M[16], double F[16]);

/// The two rows of F whose tip values vanish: a free tip (moment, shear),
/// a pinned one (deflection, moment), a fixed one (deflection, slope).
/// With A, B the slope/deflection and moment/shear columns of those rows,
/// C = B^-1 A gives (moment, shear)_top = -C (deflection, slope)_top and
///   HH = C[1][0],  HM = -C[1][1],  MM = C[0][1].
/// Throws FatalInputError for a chain without a tip, or when B is singular or the
/// spring not finite; pileNumber (from 1) names the pile in the message.
LateralSpring TipSpring(const double F[16], ChainTip tip, int pileNumber);

/// 3 x 3 spring in global axes (x, y, rotation) of a pile part whose top is
/// the node itself:
///   K = T^T S T,  S = [[axial, 0, 0], [0, HH, -HM], [0, -HM, MM]],
///   T = [[c, s, 0], [-s, c, 0], [0, 0, 1]]  (c, s of the pile's axis).
void GroundSpringMatrix(double c, double s, double axial, const LateralSpring& lateral, double K[9]);

/// The same through a rigid arm of length b between the node and the top of
/// the flexible part:
///   K = T^T (O S O^T) T,  O = identity with O[2][1] = -b.
void HeadSpringMatrix(double c, double s, double axial, const LateralSpring& lateral, double b, double K[9]);

/// State at the top of a pile part from the displacement d of its top and the
/// force f that the frame passes to the part there, both in member axes
/// (axial, transverse, rotation): z = (d[1], d[2], -f[2], -f[1]).
void TopState(const double d[3], const double f[3], double z[4]);

/// y := R x for a 3 x 3 row-major R.
void Apply3(const double R[9], const double x[3], double y[3]);

/// zLower := M zUpper: the state at a member's lower end (end i) from the
/// state at its upper end, M its field transfer matrix.
void CarryDown(const double M[16], const double zUpper[4], double zLower[4]);

}  // namespace tornquil
