#include "engine/element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace tornquil {
namespace element_test {

using Matrix = std::vector<std::vector<double>>;

Matrix Local(const CElementMatrix& e)
{
    double k[36];
    e.LocalStiffness(k);
    Matrix m(6, std::vector<double>(6));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) m[i][j] = k[CElementMatrix::Index(i, j)];
    return m;
}

CElementMatrix Element(double EA, double EI, double l, double a = 0, double b = 0, int relI = 0, int relJ = 0,
                       double beta = -1)
{
    CElementMatrix e;
    e.EA = EA;
    e.EI = EI;
    e.ClearLength = l;
    e.RigidZoneI = a;
    e.RigidZoneJ = b;
    e.ReleaseI = relI;
    e.ReleaseJ = relJ;
    e.Beta = beta;
    e.AxialFactor = 1.0;
    e.CosA = 1.0;
    e.SinA = 0.0;
    return e;
}

TEST(PlainElement, EqualsTextbookMatrix)
{
    const double EA = 2.0e6, EI = 3.0e4, l = 4.0;
    const double k = EI / (l * l * l);
    // (x_i, y_i, rot_i, x_j, y_j, rot_j)
    const Matrix expected = {
        {EA / l, 0, 0, -EA / l, 0, 0},
        {0, 12 * k, 6 * l * k, 0, -12 * k, 6 * l * k},
        {0, 6 * l * k, 4 * l * l * k, 0, -6 * l * k, 2 * l * l * k},
        {-EA / l, 0, 0, EA / l, 0, 0},
        {0, -12 * k, -6 * l * k, 0, 12 * k, -6 * l * k},
        {0, 6 * l * k, 2 * l * l * k, 0, -6 * l * k, 4 * l * l * k},
    };
    const Matrix m = Local(Element(EA, EI, l));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(m[i][j], expected[i][j], 1e-9 * EA) << i << "," << j;
}

// Independent form of the element with rigid arms and a pin at a face:
// the fixed-ended bending matrix of the flexible span, the released face
// rotation condensed out, carried to the nodes by v_face_i = v_i + a rot_i,
// v_face_j = v_j - b rot_j.
Matrix CondensedWithArms(double EI, double l, double a, double b, int relI, int relJ)
{
    const double c = EI / (l * l * l);
    double k0[4][4] = {{12 * c, 6 * l * c, -12 * c, 6 * l * c},
                       {6 * l * c, 4 * l * l * c, -6 * l * c, 2 * l * l * c},
                       {-12 * c, -6 * l * c, 12 * c, -6 * l * c},
                       {6 * l * c, 2 * l * l * c, -6 * l * c, 4 * l * l * c}};
    // face dofs: 0 v_i, 1 rot_i, 2 v_j, 3 rot_j
    double kc[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) kc[i][j] = k0[i][j];
    auto condense = [&](int r) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (i != r && j != r) kc[i][j] -= k0[i][r] * k0[r][j] / k0[r][r];
        for (int i = 0; i < 4; ++i) kc[i][r] = kc[r][i] = 0.0;
    };
    if (relI && relJ) {
        for (auto& row : kc)
            for (double& v : row) v = 0.0;
    } else if (relI) {
        condense(1);
    } else if (relJ) {
        condense(3);
    }
    // node dofs 1 y_i, 2 rot_i, 4 y_j, 5 rot_j; face = A * node
    double A[4][6] = {};
    A[0][1] = 1;
    A[0][2] = a;
    A[1][2] = 1;
    A[2][4] = 1;
    A[2][5] = -b;
    A[3][5] = 1;
    Matrix out(6, std::vector<double>(6, 0.0));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int p = 0; p < 4; ++p)
                for (int q = 0; q < 4; ++q) out[i][j] += A[p][i] * kc[p][q] * A[q][j];
    return out;
}

struct ArmCase {
    double a, b;
    int relI, relJ;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const ArmCase& c) { return os << c.why; }
class PlainElementArms : public testing::TestWithParam<ArmCase> {};

TEST_P(PlainElementArms, EqualsCondensedSpanOnRigidArms)
{
    const ArmCase& c = GetParam();
    const double EI = 5.0e5, l = 3.0;
    const Matrix m = Local(Element(1.0e7, EI, l, c.a, c.b, c.relI, c.relJ));
    const Matrix e = CondensedWithArms(EI, l, c.a, c.b, c.relI, c.relJ);
    for (int i : {1, 2, 4, 5})
        for (int j : {1, 2, 4, 5}) EXPECT_NEAR(m[i][j], e[i][j], 1e-7 * EI) << c.why << " cell " << i << "," << j;
    EXPECT_DOUBLE_EQ(m[0][0], 1.0e7 / l) << "axial terms never depend on releases";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainElementArms,
                         testing::Values(ArmCase{0.0, 0.0, 0, 0, "fixed ends, no arms"},
                                         ArmCase{0.6, 0.4, 0, 0, "fixed ends on arms"},
                                         ArmCase{0.0, 0.0, 1, 0, "pin at i: no rotational stiffness at i"},
                                         ArmCase{0.5, 0.3, 1, 0, "pin at the face of i, arms at both ends"},
                                         ArmCase{0.0, 0.0, 0, 1, "pin at j: propped cantilever, not axial only"},
                                         ArmCase{0.5, 0.3, 0, 1, "pin at the face of j, arms at both ends"},
                                         ArmCase{0.2, 0.2, 1, 1, "pins at both ends: no bending stiffness"}));

TEST(PlainElement, ReleaseAtJOnlyKeepsBendingStiffness)
{
    const Matrix m = Local(Element(1.0e7, 2.0e5, 4.0, 0, 0, 0, 1));
    EXPECT_DOUBLE_EQ(m[1][1], 3.0 * 2.0e5 / 64.0);
    EXPECT_DOUBLE_EQ(m[5][5], 0.0);
}

struct SmallBetaCase {
    double lambda;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const SmallBetaCase& c) { return os << c.why; }
class SoilElementLimit : public testing::TestWithParam<SmallBetaCase> {};

TEST_P(SoilElementLimit, TendsToPlainElementAsBetaVanishes)
{
    const double l = 2.0, EI = 1.0e6;
    const Matrix soil = Local(Element(3.0e6, EI, l, 0, 0, 0, 0, GetParam().lambda / l));
    const Matrix plain = Local(Element(3.0e6, EI, l));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(soil[i][j], plain[i][j], 1e-6 * std::fabs(plain[i][j]) + 1e-9)
                << GetParam().why << " " << i << j;
}

INSTANTIATE_TEST_SUITE_P(Cases, SoilElementLimit,
                         testing::Values(SmallBetaCase{1e-2, "beta l = 0.01"}, SmallBetaCase{3e-3, "beta l = 0.003"}));

TEST(SoilElement, ZeroBetaIsThePlainForm)
{
    // beta = 0 would divide 0 by 0 in the soil form.
    const Matrix zero = Local(Element(3.0e6, 1.0e6, 2.0, 0, 0, 0, 0, 0.0));
    const Matrix plain = Local(Element(3.0e6, 1.0e6, 2.0));
    EXPECT_EQ(zero, plain);
}

TEST(Element, GlobalStiffnessHasNoForceForRigidTranslation)
{
    for (double deg : {0.0, 30.0, 90.0, 135.0, 250.0}) {
        for (double beta : {-1.0, 0.0}) {
            CElementMatrix e = Element(1.0e6, 2.0e5, 5.0, 0.5, 0.3, 0, 1, beta);
            const double r = deg * std::acos(-1.0) / 180.0;
            e.CosA = std::cos(r);
            e.SinA = std::sin(r);
            e.BuildStiffness();
            for (int dir = 0; dir < 2; ++dir) {
                double d[6] = {};
                d[dir] = d[3 + dir] = 1.0;
                for (int i = 0; i < 6; ++i) {
                    double f = 0;
                    for (int j = 0; j < 6; ++j) f += e.WMat[CElementMatrix::Index(i, j)] * d[j];
                    EXPECT_NEAR(f, 0.0, 1e-6) << deg << " deg, translation " << dir << ", row " << i;
                }
            }
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j)
                    EXPECT_NEAR(e.WMat[CElementMatrix::Index(i, j)], e.WMat[CElementMatrix::Index(j, i)], 1e-6);
        }
    }
}

// A vertical pile: free length h above a long Winkler part of n elements,
// tip held vertically. Returns the head displacement under a head force H.
double HeadDisplacement(double EI, double beta, double H, double h, bool fixedHead)
{
    const int soilElements = 30;
    const double soilLength = 60.0;  // beta L = 18
    std::vector<CElementMatrix> elements;
    std::vector<double> lengths(soilElements, soilLength / soilElements);
    lengths.push_back(h);
    for (size_t k = 0; k < lengths.size(); ++k) {
        CElementMatrix e = Element(1.0e7, EI, lengths[k], 0, 0, 0, 0, k < soilElements ? beta : -1.0);
        e.CosA = 0.0;
        e.SinA = -1.0;  // node i below node j
        e.BuildStiffness();
        elements.push_back(e);
    }
    const int nodes = static_cast<int>(elements.size()) + 1;
    const int n = 3 * nodes;
    std::vector<std::vector<double>> K(n, std::vector<double>(n + 1, 0.0));
    for (int k = 0; k < static_cast<int>(elements.size()); ++k)
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) K[3 * k + i][3 * k + j] += elements[k].WMat[CElementMatrix::Index(i, j)];
    const int head = 3 * (nodes - 1);
    K[head][n] = H;
    std::vector<int> fixed = {1};  // tip: vertical held
    if (fixedHead) fixed.push_back(head + 2);
    for (int f : fixed) {
        for (int j = 0; j <= n; ++j) K[f][j] = 0.0;
        for (int i = 0; i < n; ++i) K[i][f] = 0.0;
        K[f][f] = 1.0;
    }
    for (int p = 0; p < n; ++p)
        for (int i = p + 1; i < n; ++i) {
            const double f = K[i][p] / K[p][p];
            if (f == 0.0) continue;
            for (int j = p; j <= n; ++j) K[i][j] -= f * K[p][j];
        }
    std::vector<double> x(n);
    for (int i = n - 1; i >= 0; --i) {
        double s = K[i][n];
        for (int j = i + 1; j < n; ++j) s -= K[i][j] * x[j];
        x[i] = s / K[i][i];
    }
    return x[head];
}

TEST(SoilElement, HeadDisplacementMatchesChang)
{
    const double EI = 1.0e6, beta = 0.3, H = 100.0, h = 5.0;
    const double bh = 1.0 + beta * h;
    const double free = H * (bh * bh * bh + 0.5) / (3.0 * EI * beta * beta * beta);
    const double fixed = H * (bh * bh * bh + 2.0) / (12.0 * EI * beta * beta * beta);
    EXPECT_NEAR(free, 1.990741e-2, 1e-8);
    EXPECT_NEAR(fixed, 5.439815e-3, 1e-9);
    EXPECT_NEAR(HeadDisplacement(EI, beta, H, h, false) / free, 1.0, 1e-7) << "free head";
    EXPECT_NEAR(HeadDisplacement(EI, beta, H, h, true) / fixed, 1.0, 1e-7) << "fixed head";
}

TEST(TransferMatrix, SoilFormTendsToPlainForm)
{
    CElementMatrix soil = Element(1.0, 2.0e5, 3.0, 0, 0, 0, 0, 1e-5);
    CElementMatrix plain = Element(1.0, 2.0e5, 3.0, 0, 0, 0, 0, 0.0);
    soil.TransferMatrix();
    plain.TransferMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(soil.F(i, j), plain.F(i, j), 1e-5 * std::fabs(plain.F(i, j)) + 1e-12) << i << j;
}


// ---- kept matrices ---------------------------------------------------------------

/// The cells a build leaves, as bits.
std::vector<uint64_t> Bits(const CElementMatrix& e)
{
    std::vector<uint64_t> bits;
    for (const double* m : {e.KMat, e.TMat, e.WMat})
        for (int i = 0; i < 36; ++i) bits.push_back(std::bit_cast<uint64_t>(m[i]));
    for (double f : e.FMat) bits.push_back(std::bit_cast<uint64_t>(f));
    return bits;
}

/// A refresh keeps the cells while the inputs hold the same bits and builds
/// them again, as a fresh build makes them, when any input changed: each row
/// changes one input of a soil-form element (angled, with rigid zones).
struct InputChange {
    void (*change)(CElementMatrix&);
    const char* why;
};
class RefreshedMatrix : public testing::TestWithParam<InputChange> {};

TEST_P(RefreshedMatrix, RebuildsExactlyWhenAnInputChanged)
{
    CElementMatrix e = Element(2.0e6, 3.0e4, 4.0, 0.3, 0.2, 0, 0, 0.4);
    e.CosA = 0.8;
    e.SinA = -0.6;
    e.Size = CElementMatrix::kDim;
    for (auto refresh :
         {&CElementMatrix::RefreshStiffness, &CElementMatrix::RefreshForceMatrix, &CElementMatrix::RefreshTransfer}) {
        CElementMatrix kept = e;
        (kept.*refresh)();
        kept.WMat[7] = 12345.0;  // a mark that stays while nothing is rebuilt
        kept.FMat[5] = 12345.0;
        (kept.*refresh)();
        EXPECT_EQ(kept.WMat[7] + kept.FMat[5], 2 * 12345.0) << "an unchanged refresh rebuilt";

        GetParam().change(kept);
        CElementMatrix fresh = kept;  // the marks too: every build overwrites W
        (kept.*refresh)();
        if (refresh == &CElementMatrix::RefreshStiffness) fresh.BuildStiffness();
        if (refresh == &CElementMatrix::RefreshForceMatrix) fresh.BuildForceMatrix();
        if (refresh == &CElementMatrix::RefreshTransfer) fresh.TransferMatrix();
        EXPECT_EQ(Bits(kept), Bits(fresh)) << GetParam().why;
    }
}
INSTANTIATE_TEST_SUITE_P(
    Inputs, RefreshedMatrix,
    testing::Values(InputChange{[](CElementMatrix& e) { e.EI *= 0.5; }, "a secant rigidity after a yield"},
                    InputChange{[](CElementMatrix& e) { e.EA *= 0.5; }, "the axial rigidity"},
                    InputChange{[](CElementMatrix& e) { e.Beta = 0.41; }, "the subgrade reaction changed"},
                    InputChange{[](CElementMatrix& e) { e.Beta = 0.0; }, "no subgrade reaction: the plain form"},
                    InputChange{[](CElementMatrix& e) { e.AxialFactor = 0.9; }, "the pile's axial factor"},
                    InputChange{[](CElementMatrix& e) { e.ClearLength = 3.5; }, "the clear length"},
                    InputChange{[](CElementMatrix& e) { e.RigidZoneI = 0.0; }, "a rigid zone at i"},
                    InputChange{[](CElementMatrix& e) { e.RigidZoneJ = 0.1; }, "a rigid zone at j"},
                    InputChange{[](CElementMatrix& e) { e.SinA = -0.0; }, "a sign of zero only"},
                    InputChange{[](CElementMatrix& e) { e.CosA = 0.6; }, "the direction"},
                    InputChange{[](CElementMatrix& e) { e.ReleaseI = 1; }, "a release at i"},
                    InputChange{[](CElementMatrix& e) { e.ReleaseJ = 1; }, "a release at j"},
                    InputChange{[](CElementMatrix& e) { e.Size = CElementMatrix::kTransferDim; }, "the kind"}));

// Another kind of build in between, or a cleared transfer matrix, is built again.
TEST(RefreshedMatrix, OtherBuildsAndClearingAreNotKept)
{
    CElementMatrix e = Element(2.0e6, 3.0e4, 4.0, 0, 0, 0, 0, 0.4);
    e.RefreshTransfer();
    const std::vector<uint64_t> transfer = Bits(e);
    e.ClearTransfer();
    e.RefreshTransfer();
    EXPECT_EQ(Bits(e), transfer) << "the transfer matrix stayed cleared";

    e.RefreshStiffness();
    const std::vector<uint64_t> stiffness = Bits(e);
    e.RefreshForceMatrix();
    e.RefreshStiffness();
    EXPECT_EQ(Bits(e), stiffness) << "the force matrix was taken for the stiffness";
}

// ---- section forces ----------------------------------------------------------------

/// The section forces as the element's matrix gives them: W := S(x) K on a
/// zero W, then W d.
std::vector<uint64_t> ThroughTheMatrix(CElementMatrix e, double x, const double d[6])
{
    std::fill(e.WMat, e.WMat + 36, 0.0);
    e.SectionForceMatrix(x);
    std::vector<uint64_t> bits;
    for (int r = 0; r < 6; ++r) {
        double sum = 0.0;
        for (int q = 0; q < 6; ++q) sum += e.WMat[CElementMatrix::Index(r, q)] * d[q];
        bits.push_back(std::bit_cast<uint64_t>(sum));
    }
    return bits;
}

// The section forces from the cells of S alone hold the bits that the full
// matrix and its product give, signed zeros included, in both forms and at
// the ends and faces; a stiffness cell that is not finite is left to the full
// product, where it spreads.
TEST(SectionForcesOf, SameBitsAsThroughTheMatrix)
{
    const double specials[] = {0.0, -0.0, 1e-300, -7.25, INFINITY, NAN};
    uint64_t seed = 88172645463325252u;
    const auto next = [&] {  // xorshift: reproducible cells
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    const auto value = [&](bool nonFinite) {
        const uint64_t r = next();
        return r % 4 == 0 ? specials[r % (nonFinite ? 6 : 4)]
                          : static_cast<double>(static_cast<int64_t>(r >> 20) % 2000001 - 1000000) / 977.0;
    };
    int refused = 0;
    for (int trial = 0; trial < 400; ++trial) {
        CElementMatrix e = Element(1, 1, 4.0, 0, 0, 0, 0, trial % 2 == 0 ? 0.3 : -1.0);
        const bool nonFinite = trial % 10 == 9;
        for (double& k : e.KMat) k = value(nonFinite);
        double d[6];
        for (double& v : d) v = value(false);
        for (double x : {0.0, 0.35, 4.0}) {
            double f[6];
            if (!e.SectionForcesOf(x, d, f)) {
                ++refused;
                EXPECT_TRUE(std::any_of(e.KMat, e.KMat + 36, [](double k) { return !std::isfinite(k); }));
                continue;
            }
            std::vector<uint64_t> got;
            for (double v : f) got.push_back(std::bit_cast<uint64_t>(v));
            ASSERT_EQ(got, ThroughTheMatrix(e, x, d)) << "trial " << trial << ", x = " << x;
        }
    }
    EXPECT_GT(refused, 0) << "no trial had a cell that is not finite";
}

std::vector<uint64_t> BitsOf(const double f[6])
{
    std::vector<uint64_t> bits;
    for (int r = 0; r < 6; ++r) bits.push_back(std::bit_cast<uint64_t>(f[r]));
    return bits;
}

// The kept cells of S(x) K give the bits of SectionForcesOf while K and the
// places stay, and are made again after a rebuild or a cell of K written and
// forgotten, when more places than kept are asked for, and in a copy.
TEST(SectionForcesAt, KeptCellsFollowTheStiffness)
{
    CElementMatrix e = Element(2.0e6, 3.0e4, 4.0, 0.5, 0.25);
    e.RefreshForceMatrix();
    const double d[6] = {1.5e-3, -2.0e-3, 4.0e-4, 1.0e-3, -0.0, -3.0e-4};
    const double places[] = {0.0, 4.75, 0.5, 4.5, 2.0, 0.0, 4.75};  // more than kept, then the first again
    const auto expectSame = [&](CElementMatrix& m, const char* why) {
        for (double x : places) {
            double kept[6], direct[6];
            const bool keptMade = m.SectionForcesAt(x, d, kept);
            ASSERT_EQ(keptMade, m.SectionForcesOf(x, d, direct)) << why << ", x = " << x;
            if (keptMade) {
                EXPECT_EQ(BitsOf(kept), BitsOf(direct)) << why << ", x = " << x;
            }
        }
    };
    expectSame(e, "plain form, first use");
    expectSame(e, "plain form, kept");
    e.Beta = 0.3;
    e.RefreshForceMatrix();
    expectSame(e, "rebuilt in the soil form");
    CElementMatrix copy = e;
    copy.KMat[CElementMatrix::Index(2, 5)] *= 2.0;
    copy.ForgetSectionCells();
    expectSame(copy, "a copy with a cell changed");
    expectSame(e, "the original after its copy changed");
    e.KMat[CElementMatrix::Index(4, 1)] = INFINITY;
    e.ForgetSectionCells();
    double f[6];
    EXPECT_FALSE(e.SectionForcesAt(0.0, d, f)) << "a cell turned infinite";
    e.RefreshForceMatrix();  // the inputs are unchanged: K keeps the infinite cell
    e.Beta = 0.31;
    e.RefreshForceMatrix();
    expectSame(e, "rebuilt after the infinite cell");
}

// ---- rotation ----------------------------------------------------------------

// Rotate gives the bits of the product T d over all 36 cells, for the R a
// force build leaves (the zero cells skipped), for the R^T that
// SetInverseRotation leaves, for -0 and non-finite displacements, and for
// a direction changed after the build (T keeps the rotation it was built with).
TEST(Rotate, BitsOfTheWholeProduct)
{
    struct Case {
        double c, s;
        double d[6];
    };
    const Case cases[] = {
        {0.6, -0.8, {1.5e-3, -2.0e-3, 4.0e-4, 1.0e-3, -0.0, -3.0e-4}},
        {1.0, 0.0, {-0.0, -0.0, -0.0, 0.0, -0.0, 0.0}},
        {0.0, -1.0, {-0.0, 2.0, -0.0, -3.0, 0.0, -0.0}},
        {0.0, 1.0, {-0.0, -0.0, 1.0, -0.0, -0.0, -0.0}},
        {0.6, 0.8, {INFINITY, 1.0, 0.0, 2.0, 0.0, 1.0}},
        {0.6, 0.8, {1.0, 1.0, 0.0, NAN, -0.0, 1.0}},
    };
    const auto whole = [](const CElementMatrix& e, const double* d) {
        std::vector<uint64_t> bits;
        for (int r = 0; r < 6; ++r) {
            double sum = 0.0;
            for (int q = 0; q < 6; ++q) sum += e.TMat[CElementMatrix::Index(r, q)] * d[q];
            bits.push_back(std::bit_cast<uint64_t>(sum));
        }
        return bits;
    };
    const auto rotated = [](const CElementMatrix& e, const double* d) {
        double out[6];
        e.Rotate(d, out);
        std::vector<uint64_t> bits;
        for (double v : out) bits.push_back(std::bit_cast<uint64_t>(v));
        return bits;
    };
    for (const Case& k : cases) {
        CElementMatrix e = Element(2.0e6, 3.0e4, 4.0);
        e.CosA = k.c;
        e.SinA = k.s;
        e.RefreshForceMatrix();
        EXPECT_EQ(rotated(e, k.d), whole(e, k.d)) << "R, c = " << k.c << ", s = " << k.s;
        e.CosA = k.s;
        e.SinA = k.c;
        EXPECT_EQ(rotated(e, k.d), whole(e, k.d)) << "R, direction changed since";
        e.SetInverseRotation();
        EXPECT_EQ(rotated(e, k.d), whole(e, k.d)) << "R^T, c = " << k.s << ", s = " << k.c;
    }
}

struct RotationCase {
    double EI, beta, cosA, sinA;
    int releaseJ;
    const char* why;
};
class RotatedBuild : public testing::TestWithParam<RotationCase> {};

// K = K_local R and W = R^T K hold the bits of the full 6 x 6 products,
// signed zeros and cells that are not finite included.
TEST_P(RotatedBuild, SameBitsAsTheFullProducts)
{
    const RotationCase& c = GetParam();
    CElementMatrix e = Element(2.0e6, c.EI, 4.0, 0.4, 0.2, 0, c.releaseJ, c.beta);
    e.CosA = c.cosA;
    e.SinA = c.sinA;
    double local[36], rotation[36] = {}, transposed[36] = {}, K[36], W[36];
    e.LocalStiffness(local);
    for (int b = 0; b < 6; b += 3) {
        rotation[CElementMatrix::Index(b, b)] = rotation[CElementMatrix::Index(b + 1, b + 1)] = c.cosA;
        rotation[CElementMatrix::Index(b, b + 1)] = c.sinA;
        rotation[CElementMatrix::Index(b + 1, b)] = -c.sinA;
        rotation[CElementMatrix::Index(b + 2, b + 2)] = 1.0;
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) transposed[CElementMatrix::Index(i, j)] = rotation[CElementMatrix::Index(j, i)];
    // SetRotation(true) writes R^T with -sin in place of sin: the same bits.
    Multiply(local, rotation, K, 6);
    Multiply(transposed, K, W, 6);
    const auto bits = [](const double* m) {
        std::vector<uint64_t> b;
        for (int i = 0; i < 36; ++i) b.push_back(std::bit_cast<uint64_t>(m[i]));
        return b;
    };
    e.BuildStiffness();
    EXPECT_EQ(bits(e.KMat), bits(K)) << c.why;
    EXPECT_EQ(bits(e.WMat), bits(W)) << c.why;
    e.BuildForceMatrix();
    EXPECT_EQ(bits(e.KMat), bits(K)) << c.why;
}
INSTANTIATE_TEST_SUITE_P(
    Table, RotatedBuild,
    testing::Values(RotationCase{3.0e4, -1.0, 0.6, -0.8, 0, "batter pile, plain form"},
                    RotationCase{3.0e4, 0.35, 0.6, 0.8, 0, "soil form"},
                    RotationCase{3.0e4, -1.0, 0.0, -1.0, 0, "vertical: products with a zero cosine"},
                    RotationCase{3.0e4, -1.0, 1.0, -0.0, 1, "horizontal, released: a sine of -0"},
                    RotationCase{INFINITY, -1.0, 0.6, 0.8, 0, "infinite rigidity spreads NaN through the zeros"},
                    RotationCase{3.0e4, -1.0, NAN, NAN, 0, "no direction (zero length)"}));

}  // namespace element_test
}  // namespace tornquil
