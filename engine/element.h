// Matrices of a two-node beam-column element with three DOFs per end.
// Local end order: (x_i, y_i, rot_i, x_j, y_j, rot_j). Local = R * global with
//   R = diag(B, B),  B = [[c, s, 0], [-s, c, 0], [0, 0, 1]],
// c = (XJ - XI) / L, s = -(YJ - YI) / L (the global V axis points down).
#pragma once


namespace tornquil {

class CElementMatrix {
public:
    static constexpr int kDim = 6;
    static constexpr int kTransferDim = 4;    // Size of a member whose stiffness is a field transfer matrix
    static constexpr int kSectionPlaces = 2;  // the ends of a member (rigid-zone faces are made per call)

    /// Cell (i, j) of the 6 x 6 matrices K, T and W.
    static int Index(int i, int j) { return j + i * kDim; }

    /// K := local stiffness * R;  W := R^T * K_local * R (global stiffness);
    /// afterwards T holds R^T.
    void BuildStiffness();
    /// K := local stiffness * R;  W := 0;  T holds R.
    void BuildForceMatrix();
    /// W := W + S(x) * K, K as left by BuildForceMatrix: W * d gives the
    /// section forces at x for the global end displacements d.
    void SectionForceMatrix(double x);
    /// f := (S(x) * K) * d, the section forces at x for the global end
    /// displacements d, with the bits SectionForceMatrix on a zero W and the
    /// product W * d give, W left as it is. False (f not set) when a cell of
    /// K is an infinity or a NaN.
    bool SectionForcesOf(double x, const double d[6], double f[6]) const;
    /// SectionForcesOf, with the cells of S(x) * K kept for the next call at
    /// the same x (up to kSectionPlaces places) until the next build of K.
    /// K as the builds leave it: a caller that writes K itself calls
    /// ForgetSectionCells first, or SectionForcesOf.
    bool SectionForcesAt(double x, const double d[6], double f[6]);
    void ForgetSectionCells();
    /// out := T d (T as the builds and SetInverseRotation leave it; the
    /// force matrix's T is R: the end displacements d in local axes), with
    /// the bits of the full product. When T is R and d is finite only the
    /// rotation's nonzero cells are multiplied: its zero cells add zeros to
    /// sums that start at +0 and are never -0.
    void Rotate(const double d[6], double out[6]) const;
    /// Coefficients that turn the load moments of a span of length x into its
    /// consistent end loads; writes only its own cells of the 6 x 6 w.
    static void ShapeMatrix(double x, double w[36]);
    /// K, W, F := 0, then F := field transfer matrix (deflection, slope,
    /// moment, shear) of the clear length.
    void TransferMatrix();
    /// T := R^T.
    void SetInverseRotation() { SetRotation(true); }

    /// BuildStiffness, BuildForceMatrix and TransferMatrix, skipped when the
    /// inputs below (rigidities, lengths, Beta, AxialFactor, direction,
    /// releases, Size) hold the same bits as at this matrix's last build of
    /// the same kind: the cells it left are the ones a rebuild would make.
    void RefreshStiffness();
    void RefreshForceMatrix();
    void RefreshTransfer();
    /// F := 0; the next refresh of a transfer matrix builds it again.
    void ClearTransfer();

    /// The local stiffness alone (no rotation), for Beta > 0 the form of a
    /// beam on an elastic foundation, else the plain form with rigid zones
    /// and releases.
    void LocalStiffness(double k[36]) const;
    bool SoilForm() const { return Beta > 0.0; }
    double F(int i, int j) const { return FMat[j + i * 4]; }
    /// Changes whenever a build or a section or shape matrix writes W.
    unsigned WVersion() const { return wVersion_; }

    double EA = 0.0, EI = 0.0;
    double ClearLength = 0.0, RigidZoneI = 0.0, RigidZoneJ = 0.0;
    double Beta = 0.0, AxialFactor = 0.0;
    double CosA = 0.0, SinA = 0.0;
    int ReleaseI = 0, ReleaseJ = 0;
    int Size = 0;  // stiffness matrix: 6, or 4 for a member whose stiffness is a transfer matrix
private:
    enum class Built { Nothing, Stiffness, Force, Transfer };
    /// The inputs of a build, compared bit for bit (-0.0 differs from 0.0).
    struct Inputs {
        double Real[9];
        int Whole[3];
    };

    /// Whether K is finite, the places x and the cells of S(x) * K at each,
    /// column by column.
    struct SectionCache {
        bool Made = false, Finite = false;
        int Count = 0;
        double X[kSectionPlaces] = {};
        double Columns[kSectionPlaces][36] = {};
    };
    /// Not part of the matrix's value: a copy starts without kept cells.
    struct SectionCacheHolder {
        SectionCacheHolder() = default;
        SectionCacheHolder(const SectionCacheHolder&) {}
        SectionCacheHolder& operator=(const SectionCacheHolder&)
        {
            Cache.Made = false;
            return *this;
        }
        SectionCache Cache;
    };

    // The bookkeeping of the builds lies beside the inputs it compares, and
    // the kept section cells follow, ahead of the matrices: a refresh that
    // builds nothing and the section forces of an iteration read neighbouring
    // words of the matrix, not its kilobyte.
    Built built_ = Built::Nothing;
    bool rotationSet_ = false, rotationTransposed_ = false;  // what SetRotation last left in T
    double rotationCos_ = 0.0, rotationSin_ = 0.0;           // from these
    unsigned wVersion_ = 0;
    Inputs builtFrom_ = {};
    SectionCacheHolder sectionCache_;

public:
    double KMat[36] = {};
    double TMat[36] = {};
    double WMat[36] = {};
    double FMat[16] = {};  // 4 x 4

private:
    void SetRotation(bool transposed);
    /// c := a b (Multiply's bits), a or b being T, the rotation SetRotation left.
    void RotationProduct(const double* a, const double* b, double* c) const;
    /// w := S(x) * K, each cell from the one or two cells of S in its row.
    void SectionCells(double x, double w[36]) const;
    Inputs CurrentInputs() const;
    /// Whether the cells of a `kind` build from the current inputs are
    /// already there; otherwise records the inputs of the build to come.
    bool Unchanged(Built kind);
};

/// C := A * B for n x n row-major matrices, sums in ascending k.
void Multiply(const double* a, const double* b, double* c, int n);

}  // namespace tornquil
