#include "engine/element.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tornquil {

void Multiply(const double* a, const double* b, double* c, int n)
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k) sum += a[i * n + k] * b[k * n + j];
            c[i * n + j] = sum;
        }
    }
}

namespace {

/// Whether every cell is a finite number.
bool AllFinite(const double* cells, int count)
{
    double spread = 0.0;
    for (int i = 0; i < count; ++i) spread += cells[i] * 0.0;  // NaN when a cell is an infinity or a NaN
    return !std::isnan(spread);
}

void Zero(double* m, int n)
{
    for (int i = 0; i < n; ++i) m[i] = 0.0;
}

void SetSymmetric(double k[36], int i, int j, double v)
{
    k[CElementMatrix::Index(i, j)] = v;
    k[CElementMatrix::Index(j, i)] = v;
}

}  // namespace

void CElementMatrix::LocalStiffness(double k[36]) const
{
    Zero(k, 36);
    const double l = ClearLength;
    if (SoilForm()) {
        // Beam on an elastic foundation, lambda = beta * l; rigid zones and
        // releases are not part of this form.
        const double b = Beta;
        const double lam = b * l;
        const double sh = std::sinh(lam), ch = std::cosh(lam);
        const double sn = std::sin(lam), cs = std::cos(lam);
        const double d = sh * sh - sn * sn;
        const double ka = EA / l * AxialFactor;
        const double k11 = 4.0 * EI * b * b * b * (sh * ch + sn * cs) / d;
        const double k12 = 2.0 * EI * b * b * (sh * sh + sn * sn) / d;
        const double k14 = -4.0 * EI * b * b * b * (ch * sn + sh * cs) / d;
        const double k15 = 4.0 * EI * b * b * sh * sn / d;
        const double k22 = 2.0 * EI * b * (sh * ch - sn * cs) / d;
        const double k25 = 2.0 * EI * b * (ch * sn - sh * cs) / d;
        k[Index(0, 0)] = ka;
        k[Index(3, 3)] = ka;
        SetSymmetric(k, 0, 3, -ka);
        k[Index(1, 1)] = k11;
        k[Index(4, 4)] = k11;
        SetSymmetric(k, 1, 2, k12);
        SetSymmetric(k, 1, 4, k14);
        SetSymmetric(k, 1, 5, k15);
        k[Index(2, 2)] = k22;
        k[Index(5, 5)] = k22;
        SetSymmetric(k, 2, 5, k25);
        SetSymmetric(k, 2, 4, -k15);
        SetSymmetric(k, 4, 5, -k12);
        return;
    }

    // Plain beam: flexible span l between rigid arms a (end i) and b (end j).
    const double a = RigidZoneI, b = RigidZoneJ;
    const double d = l + a;
    const double ka = EA / l;
    double c12 = 0.0, c6 = 0.0, c4 = 0.0;
    if (ReleaseI == 0 && ReleaseJ == 0) {  // fixed - fixed
        c12 = 12.0 * EI / (l * l * l);
        c6 = 6.0 * EI / (l * l);
        c4 = 4.0 * EI / l;
    } else if (ReleaseI != 0 && ReleaseJ == 0) {  // pinned at the face of i
        c12 = 3.0 * EI / (l * l * l);
        c6 = 3.0 * EI / (l * l);
        c4 = 3.0 * EI / l;
    } else if (ReleaseI == 0) {        // pinned at the face of j:
        c12 = 3.0 * EI / (l * l * l);  // propped cantilever fixed at i
    }                                  // both released: axial only
    k[Index(0, 0)] = ka;
    k[Index(3, 3)] = ka;
    SetSymmetric(k, 0, 3, -ka);
    k[Index(1, 1)] = c12;
    k[Index(4, 4)] = c12;
    SetSymmetric(k, 1, 2, c12 * d - c6);
    k[Index(2, 2)] = c12 * d * d - 2.0 * c6 * d + c4;
    SetSymmetric(k, 1, 4, -c12);
    SetSymmetric(k, 1, 5, c12 * b + c6);
    SetSymmetric(k, 2, 4, -c12 * d + c6);
    SetSymmetric(k, 2, 5, c6 * d + c12 * d * b - c6 * b - c4);
    SetSymmetric(k, 4, 5, -c12 * b - c6);
    k[Index(5, 5)] = 2.0 * c6 * b + c12 * b * b + c4;
}

void CElementMatrix::SetRotation(bool transposed)
{
    Zero(TMat, 36);
    rotationSet_ = true;
    rotationTransposed_ = transposed;
    rotationCos_ = CosA;
    rotationSin_ = SinA;
    const double s = transposed ? -SinA : SinA;
    for (int e = 0; e < 6; e += 3) {
        TMat[Index(e, e)] = CosA;
        TMat[Index(e, e + 1)] = s;
        TMat[Index(e + 1, e)] = -s;
        TMat[Index(e + 1, e + 1)] = CosA;
        TMat[Index(e + 2, e + 2)] = 1.0;
    }
}

namespace {

/// The rows k of a rotation's block that hold its nonzero cells in row or
/// column i: the 2 x 2 turn or the 1 of the rotation DOF.
int RotationTerms(int i, int k[2])
{
    const int block = i - i % 3;
    if (i % 3 == 2) {
        k[0] = i;
        return 1;
    }
    k[0] = block;
    k[1] = block + 1;
    return 2;
}

}  // namespace

void CElementMatrix::RotationProduct(const double* a, const double* b, double* c) const
{
    // Multiply's sums over the cells of the rotation that are not its zeros:
    // with finite factors the others add zeros to a sum that starts at +0
    // and is never -0, which leaves its bits.
    const bool rotationLeft = a == TMat;
    if (!AllFinite(rotationLeft ? b : a, 36) || !AllFinite(TMat, 36)) {
        Multiply(a, b, c, kDim);
        return;
    }
    for (int i = 0; i < kDim; ++i) {
        for (int j = 0; j < kDim; ++j) {
            int k[2];
            const int terms = RotationTerms(rotationLeft ? i : j, k);
            double sum = 0.0;
            for (int t = 0; t < terms; ++t) sum += a[Index(i, k[t])] * b[Index(k[t], j)];
            c[Index(i, j)] = sum;
        }
    }
}

void CElementMatrix::BuildStiffness()
{
    ++wVersion_;
    ForgetSectionCells();
    double local[36];
    LocalStiffness(local);
    SetRotation(false);
    RotationProduct(local, TMat, KMat);  // K := K_local R
    SetRotation(true);
    RotationProduct(TMat, KMat, WMat);  // W := R^T K_local R
}

void CElementMatrix::BuildForceMatrix()
{
    ++wVersion_;
    ForgetSectionCells();
    double local[36];
    LocalStiffness(local);
    SetRotation(false);
    RotationProduct(local, TMat, KMat);
    Zero(WMat, 36);
}

void CElementMatrix::SectionForceMatrix(double x)
{
    ++wVersion_;
    // Soil form: the forces of both ends come from their own stiffness rows;
    // plain form: forces at x follow from end i by statics.
    double s[36] = {};
    s[Index(0, 0)] = -1.0;
    s[Index(1, 1)] = -1.0;
    s[Index(2, 2)] = 1.0;
    s[Index(3, 3)] = 1.0;
    if (SoilForm()) {
        s[Index(4, 4)] = 1.0;
        s[Index(5, 5)] = -1.0;
    } else {
        s[Index(2, 1)] = -x;
        s[Index(4, 4)] = -1.0;
        s[Index(5, 4)] = x;
        s[Index(5, 5)] = 1.0;
    }
    double sk[36];
    Multiply(s, KMat, sk, kDim);
    for (int i = 0; i < 36; ++i) WMat[i] += sk[i];
}

namespace {

/// f := W d, the sums in ascending column from +0.
void Times(const double w[36], const double d[6], double f[6])
{
    for (int r = 0; r < CElementMatrix::kDim; ++r) {
        double sum = 0.0;
        for (int q = 0; q < CElementMatrix::kDim; ++q) sum += w[CElementMatrix::Index(r, q)] * d[q];
        f[r] = sum;
    }
}

}  // namespace

void CElementMatrix::SectionCells(double x, double w[36]) const
{
    // The cells of S(x) as SectionForceMatrix sets them: row r takes
    // firstCell * K row first, plus secondCell * K row second when
    // second >= 0 (first < second).
    struct Row {
        int first;
        double firstCell;
        int second;
        double secondCell;
    };
    const Row soil[kDim] = {{0, -1.0, -1, 0.0},
                            {1, -1.0, -1, 0.0},
                            {2, 1.0, -1, 0.0},
                            {3, 1.0, -1, 0.0},
                            {4, 1.0, -1, 0.0},
                            {5, -1.0, -1, 0.0}};
    const Row plain[kDim] = {
        {0, -1.0, -1, 0.0}, {1, -1.0, -1, 0.0}, {1, -x, 2, 1.0}, {3, 1.0, -1, 0.0}, {4, -1.0, -1, 0.0}, {4, x, 5, 1.0}};
    const Row* rows = SoilForm() ? soil : plain;
    // Cell (r, q) of S K summed over the cells of S alone: the full product's
    // other terms are zeros added to a sum that starts at +0, which leaves
    // its bits, and the sum is never -0, so W = 0 + it is the same number.
    for (int r = 0; r < kDim; ++r) {
        const Row& row = rows[r];
        for (int q = 0; q < kDim; ++q) {
            double cell = 0.0 + row.firstCell * KMat[Index(row.first, q)];
            if (row.second >= 0) cell += row.secondCell * KMat[Index(row.second, q)];
            w[Index(r, q)] = cell;
        }
    }
}

bool CElementMatrix::SectionForcesOf(double x, const double d[6], double f[6]) const
{
    if (!AllFinite(KMat, 36)) return false;
    double w[36];
    SectionCells(x, w);
    Times(w, d, f);
    return true;
}

bool CElementMatrix::SectionForcesAt(double x, const double d[6], double f[6])
{
    SectionCache& cache = sectionCache_.Cache;
    if (!cache.Made) {
        cache.Made = true;
        cache.Finite = AllFinite(KMat, 36);
        cache.Count = 0;
    }
    if (!cache.Finite) return false;
    int place = 0;
    while (place < cache.Count && std::memcmp(&cache.X[place], &x, sizeof x) != 0) ++place;
    if (place == cache.Count) {
        if (place == kSectionPlaces) return SectionForcesOf(x, d, f);
        double w[36];
        SectionCells(x, w);
        for (int r = 0; r < kDim; ++r)
            for (int q = 0; q < kDim; ++q) cache.Columns[place][q * kDim + r] = w[Index(r, q)];
        cache.X[place] = x;
        ++cache.Count;
    }
    // f := W d by columns, two rows to a vector: each row's sum still runs
    // over ascending q from +0, in IEEE products and sums of its own.
    using Pair = double __attribute__((vector_size(16)));
    const double* column = cache.Columns[place];
    Pair sum[3] = {};
    for (int q = 0; q < kDim; ++q, column += kDim) {
        const Pair displacement = {d[q], d[q]};
        for (int r = 0; r < 3; ++r) {
            Pair cells;
            std::memcpy(&cells, column + 2 * r, sizeof cells);
            sum[r] += cells * displacement;
        }
    }
    std::memcpy(f, sum, sizeof sum);
    return true;
}

void CElementMatrix::Rotate(const double d[6], double out[6]) const
{
    if (!rotationSet_ || rotationTransposed_ || !AllFinite(d, kDim)) {
        Times(TMat, d, out);
        return;
    }
    // The cells SetRotation(false) sets: [c, s; -s, c] and 1 in each block.
    const double c = rotationCos_, s = rotationSin_;
    for (int e = 0; e < kDim; e += 3) {
        out[e] = 0.0 + c * d[e] + s * d[e + 1];
        out[e + 1] = 0.0 + -s * d[e] + c * d[e + 1];
        out[e + 2] = 0.0 + 1.0 * d[e + 2];
    }
}

void CElementMatrix::ForgetSectionCells() { sectionCache_.Cache.Made = false; }

void CElementMatrix::ShapeMatrix(double x, double w[36])
{
    // Rows: axial i, transverse i, moment i, axial j, transverse j, moment j;
    // columns: the load moments (int q, int q s, int p, int p s, int p s^2, int p s^3).
    w[Index(0, 0)] = 1.0;
    w[Index(0, 1)] = -1.0 / x;
    w[Index(3, 1)] = 1.0 / x;
    w[Index(1, 2)] = 1.0;
    w[Index(1, 4)] = -3.0 / (x * x);
    w[Index(1, 5)] = 2.0 / (x * x * x);
    w[Index(2, 3)] = 1.0;
    w[Index(2, 4)] = -2.0 / x;
    w[Index(2, 5)] = 1.0 / (x * x);
    w[Index(4, 4)] = 3.0 / (x * x);
    w[Index(4, 5)] = -2.0 / (x * x * x);
    w[Index(5, 4)] = -1.0 / x;
    w[Index(5, 5)] = 1.0 / (x * x);
}

CElementMatrix::Inputs CElementMatrix::CurrentInputs() const
{
    Inputs in{{EA, EI, ClearLength, RigidZoneI, RigidZoneJ, Beta, AxialFactor, CosA, SinA}, {ReleaseI, ReleaseJ, Size}};
    return in;
}

bool CElementMatrix::Unchanged(Built kind)
{
    const Inputs now = CurrentInputs();
    // Bit for bit, inline: a library memcmp costs more than these few words.
    bool same = std::equal(now.Whole, now.Whole + 3, builtFrom_.Whole);
    for (int k = 0; k < 9 && same; ++k)
        same = std::bit_cast<std::uint64_t>(now.Real[k]) == std::bit_cast<std::uint64_t>(builtFrom_.Real[k]);
    if (built_ == kind && same) return true;
    built_ = kind;
    builtFrom_ = now;
    return false;
}

void CElementMatrix::RefreshStiffness()
{
    if (!Unchanged(Built::Stiffness)) BuildStiffness();
}

void CElementMatrix::RefreshForceMatrix()
{
    if (!Unchanged(Built::Force)) BuildForceMatrix();
}

void CElementMatrix::RefreshTransfer()
{
    if (!Unchanged(Built::Transfer)) TransferMatrix();
}

void CElementMatrix::ClearTransfer()
{
    Zero(FMat, 16);
    if (built_ == Built::Transfer) built_ = Built::Nothing;
}

void CElementMatrix::TransferMatrix()
{
    ++wVersion_;
    ForgetSectionCells();
    Zero(KMat, 36);
    Zero(WMat, 36);
    Zero(FMat, 16);
    const double l = ClearLength;
    auto f = [this](int i, int j) -> double& { return FMat[j + i * 4]; };
    if (Beta <= 0.0) {
        f(0, 0) = 1.0;
        f(0, 1) = -l;
        f(0, 2) = -l * l / (2.0 * EI);
        f(0, 3) = -l * l * l / (6.0 * EI);
        f(1, 1) = 1.0;
        f(1, 2) = l / EI;
        f(1, 3) = l * l / (2.0 * EI);
        f(2, 2) = 1.0;
        f(2, 3) = l;
        f(3, 3) = 1.0;
        return;
    }
    const double b = Beta;
    const double lam = b * l;
    const double sh = std::sinh(lam), ch = std::cosh(lam);
    const double sn = std::sin(lam), cs = std::cos(lam);
    const double c = ch * cs;
    const double ff = (cs * sh + sn * ch) / 2.0;
    const double h = sn * sh / 2.0;
    const double g = (sn * ch - cs * sh) / 4.0;
    f(0, 0) = c;
    f(0, 1) = -ff / b;
    f(0, 2) = -h / (EI * b * b);
    f(0, 3) = -g / (EI * b * b * b);
    f(1, 0) = 4.0 * b * g;
    f(1, 1) = c;
    f(1, 2) = ff / (EI * b);
    f(1, 3) = h / (EI * b * b);
    f(2, 0) = 4.0 * EI * b * b * h;
    f(2, 1) = -4.0 * EI * b * g;
    f(2, 2) = c;
    f(2, 3) = ff / b;
    f(3, 0) = 4.0 * EI * b * b * b * ff;
    f(3, 1) = -4.0 * EI * b * b * h;
    f(3, 2) = -4.0 * b * g;
    f(3, 3) = c;
}

}  // namespace tornquil
