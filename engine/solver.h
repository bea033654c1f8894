#pragma once

// Equation solver of the frame method: Gaussian elimination without pivoting,
// equations in node order, K x = b solved in place.
//
// Two implementations give bit-identical results:
//   SolveDense    the plain n x n loop (row-major K, entry (r, c) at r * n + c);
//                 kept as the reference the fast solver is tested against.
//   SparseSolver  the same arithmetic on the nonzeros only: the fill pattern is
//                 computed once per run from which equations share an element,
//                 storage grows with the fill, not with n^2.
//
// Use from the frame method (once per run, then once per iteration):
//
//   CouplingPattern pattern(n);                       // after the DOF numbering
//   for (member) pattern.Couple({dof0 - 1, ..., dof5 - 1});   // fixed DOF -> -1
//   SparseSolver solver(pattern);                     // symbolic factorisation
//   SolveMonitor monitor(cancelFlagReader, pumpEvents);
//   ...
//   solver.Clear();                                   // every entry := +0
//   for (member) for (k, j) if both free: solver.Add(row, col, W(k, j));
//                          (or AddAt with the member's slots found once per run)
//   std::vector<double> b = load vector;              // in equation order
//   switch (solver.Solve(b, &monitor)) { ... }        // b := displacements
//
// Results:
//   Solved     b holds the solution.
//   Singular   a pivot was exactly 0 or not finite (the first one included),
//              or the elimination cancelled it to 1e-12 of its row's assembled
//              diagonal (a mechanism, singular to working precision), or the
//              solution came out not finite; b is unchanged in the first two
//              cases and holds no meaningful values in the third.
//   Cancelled  the monitor reported a cancel before a pivot row; the solve was
//              abandoned, b is unchanged.
// In every case the matrix is consumed: assemble again before the next solve.
// On Singular, the equation where it showed (0-based) is reported: the pivot
// row found unusable, or the first unknown that came out not finite.
// Its mode tells what the zero pivot leaves free: the unknowns x with
// x(j) = 1 at that equation j, x = 0 beyond it and U x = 0 on the rows
// eliminated before it. The leading block of K up to j is then singular with
// x as its null vector, and for a symmetric positive semidefinite K (a
// stiffness matrix) K x = 0: the motion the structure makes without
// resistance. Reading it costs one back substitution and changes nothing.
//
// Bit-identity holds when the matrix is built by adding onto zeroed entries
// (SolveDense: a matrix without -0 entries), the way both assemblies work:
// skipped operations then change nothing but, at most, the sign of an exact
// zero in b, which the fast solver reproduces.

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace tornquil {

enum class SolveStatus { Solved, Singular, Cancelled };

// Read by the elimination before every pivot row: the cancel flag at every
// row, the window-event pump at most once per interval (steady clock).
class SolveMonitor {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using ClockFn = TimePoint (*)();

    static constexpr std::chrono::milliseconds kPumpInterval{30};

    SolveMonitor() = default;
    SolveMonitor(std::function<bool()> cancelRequested, std::function<void()> pumpEvents,
                 std::chrono::milliseconds pumpInterval = kPumpInterval,
                 ClockFn clock = &std::chrono::steady_clock::now);

    // Pumps events when an interval has passed since the last pump (or since
    // construction), then reports whether a cancel was requested. Without a
    // pump the flag is read at every row; with one, every kRowsPerClockRead
    // rows and after each pump, since only the events set it.
    bool CancelBeforePivotRow();

private:
    // The clock is read every this many rows: a clock read costs about as
    // much as a short sparse row.
    static constexpr unsigned kRowsPerClockRead = 16;

    std::function<bool()> cancelRequested_;
    std::function<void()> pumpEvents_;
    std::chrono::milliseconds pumpInterval_{kPumpInterval};
    ClockFn clock_ = &std::chrono::steady_clock::now;
    TimePoint lastPump_{};
    unsigned rowsUntilClockRead_ = 0;
    bool cancelled_ = false;  // the flag as last read
};

// The plain dense elimination. K: n x n row-major, consumed. b: n values.
// `singularEquation`, when given, receives the equation of a Singular result.
SolveStatus SolveDense(std::span<double> K, std::span<double> b, SolveMonitor* monitor = nullptr,
                       int* singularEquation = nullptr);
// The mode of a Singular result of SolveDense at `singularEquation`, read
// from the matrix as the solve left it; empty for an equation outside it.
std::vector<double> SingularModeDense(std::span<const double> K, std::size_t n, int singularEquation);

// Which equations share an element: the structure of the stiffness matrix.
// Couplings are symmetric; every diagonal entry is always present.
class CouplingPattern {
public:
    explicit CouplingPattern(int equationCount);

    // Couples every pair of the given equations (0-based). Negative numbers
    // stand for fixed DOFs and are skipped.
    void Couple(std::span<const int> equations);
    void Couple(std::initializer_list<int> equations)
    {
        Couple(std::span<const int>(equations.begin(), equations.size()));
    }

    int EquationCount() const { return n_; }

private:
    friend class SparseSolver;
    int n_;
    std::vector<std::vector<int>> lowerNeighbours_;  // per row: columns < row, unsorted, repeats allowed
};

// The elimination over the fill pattern of a fixed structure.
class SparseSolver {
public:
    // Symbolic factorisation: the rows of L and U that the elimination can
    // make nonzero (elimination tree of the symmetric structure).
    explicit SparseSolver(const CouplingPattern& pattern);

    int EquationCount() const { return n_; }

    // Every stored entry := +0.
    void Clear();

    // K(row, column) += value. Throws std::out_of_range for an entry the
    // pattern does not couple.
    void Add(int row, int column, double value);

    // The place of K(row, column) among the stored values, found once per run
    // so that each assembly adds without a search: AddAt(Slot(r, c), v) is
    // Add(r, c, v). Throws std::out_of_range like Add.
    std::size_t Slot(int row, int column) const;
    void AddAt(std::size_t slot, double value) { values_[slot] += value; }

    // Every stored entry := the value at its slot (values.size() must be the
    // count of stored entries, SlotCount()).
    void Load(std::span<const double> values);
    std::size_t SlotCount() const { return values_.size(); }

    // K(row, column) as stored (0 outside the pattern); for tests.
    double Entry(int row, int column) const;

    SolveStatus Solve(std::span<double> b, SolveMonitor* monitor = nullptr);
    // The equation of the last Singular result; -1 after any other.
    int SingularEquation() const { return singularEquation_; }
    // The mode of the last Singular result (see above); empty after any other.
    std::vector<double> SingularMode() const;

    // Entries stored off the diagonal (L and U together, fill included).
    std::size_t OffDiagonalCount() const { return lowerColumns_.size() + upperColumns_.size(); }
    // Bytes held for the matrix: values, column indices, row starts, work row.
    std::size_t MatrixBytes() const;

private:
    // Index into values_, or npos outside the pattern.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t Find(int row, int column) const;

    int n_;
    // Row j of L: columns lowerColumns_[lowerStart_[j] .. lowerStart_[j+1]), ascending, all < j.
    std::vector<int> lowerStart_, lowerColumns_;
    // Row i of U: columns upperColumns_[upperStart_[i] .. upperStart_[i+1]), ascending, all > i.
    std::vector<int> upperStart_, upperColumns_;
    // The stored values: L in the order of lowerColumns_, then U in the order
    // of upperColumns_, then the diagonal.
    std::vector<double> values_;
    std::size_t upperOffset_ = 0, diagonalOffset_ = 0;
    std::vector<double> work_;    // one row scattered over n columns; only its pattern is read
    std::vector<int> signCount_;  // running counts of unknowns with the sign bit set
    int singularEquation_ = -1;
};

// The assembled matrix of a fixed structure, kept from one assembly to the
// next. Each stored entry is the sum, in assembly order from +0, of the
// element cells placed on it; an element whose cells changed marks its
// entries, and only those are summed again, in the same order, so the values
// are bit for bit those of adding every element onto a cleared matrix.
class KeptAssembly {
public:
    // Element by element in assembly order: the slots of its cells and where
    // its cells are read (their addresses must stay valid).
    void AddElement(std::span<const std::size_t> slots, std::span<const double* const> cells);
    // After the last element: the entries of a matrix of `slotCount` slots.
    void Finish(std::size_t slotCount);

    // The element's cells changed since the last Refresh (or never summed).
    void MarkChanged(std::size_t element);
    // Sums the marked entries again.
    void Refresh();
    // The entries in slot order (+0 where no element adds).
    std::span<const double> Values() const { return values_; }

private:
    std::vector<std::size_t> elementStart_{0};  // element e: its slots at elementStart_[e] .. [e + 1]
    std::vector<std::size_t> elementSlots_;
    std::vector<const double*> elementCells_;  // the cell added at each of those slots, until Finish
    std::vector<std::size_t> slotStart_;       // slot s: its cells at slotStart_[s] .. [s + 1], in order
    std::vector<const double*> slotCells_;
    std::vector<double> values_;
    std::vector<char> marked_;  // per slot
    std::vector<std::size_t> markedSlots_;
};

}  // namespace tornquil
