/*
 * Condenses a chain of pile members into one 3x3 spring at its top node, and later turns the
 * solved state there back into member states. Condensing runs StartChain, AppendChainMember from
 * the top member to the tip, TipSpring, then GroundSpringMatrix or HeadSpringMatrix; TopState and
 * CarryDown serve the way back. The functions share nothing but the arrays passed to them.
 */
#include "engine/transfer_spring.h"

#include "engine/element.h"
#include "engine/fatal_error.h"

#include <cmath>
#include <string>

namespace tornquil {

namespace {

void Transpose3(const double a[9], double t[9])
{
    for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q) t[q * 3 + r] = a[r * 3 + q];
}

void LateralMatrix(double axial, const LateralSpring& lateral, double S[9])
{
    const double values[9] = {axial, 0.0, 0.0, 0.0, lateral.HH, -lateral.HM, 0.0, -lateral.HM, lateral.MM};
    for (int k = 0; k < 9; ++k) S[k] = values[k];
}

// K := T^T S T
void ToGlobal(double c, double s, const double S[9], double K[9])
{
    // With c = 0, s = 1 the pile's axis lies along global y, so K[0] becomes HH and K[4] the axial
    // spring.
    const double T[9] = {c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0};
    double Tt[9], TtS[9];
    Transpose3(T, Tt);
    Multiply(Tt, S, TtS, 3);
    Multiply(TtS, T, K, 3);
}

}  // namespace

void Invert2x2(double m[4])
{
    // All four entries are copied first because m is overwritten in place; a zero determinant is
    // not caught here, so the caller must rule it out.
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    const double det = a * d - b * c;
    m[0] = d / det;
    m[1] = -b / det;
    m[2] = -c / det;
    m[3] = a / det;
}

void StartChain(double F[16])
{
    for (int k = 0; k < 16; ++k) F[k] = k % 5 == 0 ? 1.0 : 0.0;
}

void AppendChainMember(const double M[16], double F[16])
{
    double product[16];
    // M goes on the left since it acts after the members already in F; the product needs its own
    // array because F is also an operand.
    Multiply(M, F, product, 4);
    for (int k = 0; k < 16; ++k) F[k] = product[k];
}

LateralSpring TipSpring(const double F[16], ChainTip tip, int pileNumber)
{
    int p = 0, q = 0;
    switch (tip) {
    case ChainTip::Free:
        p = 2;
        q = 3;
        break;  // moment and shear vanish
    case ChainTip::Pinned:
        p = 0;
        q = 2;
        break;  // deflection and moment vanish
    case ChainTip::Fixed:
        p = 0;
        q = 1;
        break;  // deflection and slope vanish
    default:
        throw FatalInputError("杭 " + std::to_string(pileNumber) + ": 杭先端の条件 " + std::to_string(Code(tip)) +
                              " は 1〜3 ではありません");
    }
    // The vanishing tip rows read 0 = A (deflection, slope) + B (moment, shear), both taken at the
    // top.
    const double A[4] = {F[p * 4 + 0], F[p * 4 + 1], F[q * 4 + 0], F[q * 4 + 1]};
    double B[4] = {F[p * 4 + 2], F[p * 4 + 3], F[q * 4 + 2], F[q * 4 + 3]};
    const double det = B[0] * B[3] - B[1] * B[2];
    // Must precede Invert2x2, which divides by this determinant.
    if (det == 0.0 || !std::isfinite(det))
        throw FatalInputError("杭 " + std::to_string(pileNumber) +
                              ": 伝達マトリックスが特異で杭のばねを求められません");
    Invert2x2(B);
    double C[4];
    Multiply(B, A, C, 2);
    // C[0] is left out: by the symmetry of the stiffness it equals C[3], both being -HM.
    const LateralSpring spring{C[2], -C[3], C[1]};
    // A tiny nonzero determinant can still overflow the quotients.
    if (!std::isfinite(spring.HH) || !std::isfinite(spring.HM) || !std::isfinite(spring.MM))
        throw FatalInputError("杭 " + std::to_string(pileNumber) +
                              ": 伝達マトリックスが特異で杭のばねを求められません");
    return spring;
}

void GroundSpringMatrix(double c, double s, double axial, const LateralSpring& lateral, double K[9])
{
    double S[9];
    LateralMatrix(axial, lateral, S);
    ToGlobal(c, s, S, K);
}

void HeadSpringMatrix(double c, double s, double axial, const LateralSpring& lateral, double b, double K[9])
{
    // With HH 100, HM 50, MM 40 and b 0.5, the coupling term becomes -(50 + 0.5 * 100) = -100 and
    // the rotational one 40 + 2 * 0.5 * 50 + 0.25 * 100 = 115.
    const double O[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, -b, 1.0};
    double S[9], Ot[9], OS[9], OSOt[9];
    LateralMatrix(axial, lateral, S);
    Transpose3(O, Ot);
    Multiply(O, S, OS, 3);
    Multiply(OS, Ot, OSOt, 3);
    ToGlobal(c, s, OSOt, K);
}

void TopState(const double d[3], const double f[3], double z[4])
{
    z[0] = d[1];
    z[1] = d[2];
    z[2] = -f[2];
    z[3] = -f[1];
}

void Apply3(const double R[9], const double x[3], double y[3])
{
    for (int r = 0; r < 3; ++r) y[r] = R[r * 3 + 0] * x[0] + R[r * 3 + 1] * x[1] + R[r * 3 + 2] * x[2];
}

void CarryDown(const double M[16], const double zUpper[4], double zLower[4])
{
    // Every row reads the whole of zUpper, so zLower must be a different array.
    for (int r = 0; r < 4; ++r) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) sum += M[r * 4 + k] * zUpper[k];
        zLower[r] = sum;
    }
}

}  // namespace tornquil
