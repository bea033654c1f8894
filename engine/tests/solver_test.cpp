/*
 * Holds the dense elimination and the fill-pattern solver to the same behaviour, down to the last
 * bit of each solution. Systems of small element matrices, random or shaped like a pile frame, are
 * assembled once into a full square and once into a SparseSolver built on their coupling pattern,
 * then both are solved and compared. Small hand-written matrices pin down when a pivot counts as
 * singular, which equation is named and which free motion is read afterwards. Further tests cover
 * the incremental summing of element cells, and the cancel and pump calls a SolveMonitor makes
 * during elimination. Solving overwrites the right-hand side, so the tests work on copies.
 */
#include "engine/solver.h"

#include "engine/bench/frame_like.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tornquil {
namespace solver_test {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ------------------------------------------------------------ systems

// Elements of 2..4 random equations with random values; `spd` makes every
// element matrix B B^T plus a positive diagonal, otherwise the values are
// unsymmetric and of either sign. Some cells are exact zeros.
ElementSystem RandomSystem(int n, int elementCount, bool spd, unsigned seed)
{
    // The generator's sequence is fixed by the standard but the distributions are not, so one seed
    // can give different systems with different standard libraries.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    // Both ends of these ranges are inclusive, so n must be at least 1.
    std::uniform_int_distribution<int> equation(0, n - 1), size(2, 4), percent(0, 99);
    ElementSystem system;
    system.equationCount = n;
    for (int e = 0; e < elementCount; ++e) {
        ElementSystem::Element element;
        const int m = size(random);
        // About one place in ten gets -1, an unknown without an equation, whose row and column are
        // left out of the assembly. The same equation can be drawn twice within one element; its
        // cells then add up on the same entry.
        for (int k = 0; k < m; ++k) element.equations.push_back(percent(random) < 10 ? -1 : equation(random));
        element.matrix.assign(static_cast<std::size_t>(m * m), 0.0);
        std::vector<double> B(static_cast<std::size_t>(m * m));
        for (double& x : B) x = percent(random) < 20 ? 0.0 : value(random);
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < m; ++c) {
                // Reused equations and later elements only add to the global entry, so the element
                // matrix is complete in itself before it is stored.
                double& cell = element.matrix[static_cast<std::size_t>(r * m + c)];
                // Row r times row c of B gives a symmetric matrix that is at least semidefinite;
                // the 0.5 on the diagonal makes it definite even when B has rows of zeros.
                if (spd) {
                    for (int k = 0; k < m; ++k)
                        cell += B[static_cast<std::size_t>(r * m + k)] * B[static_cast<std::size_t>(c * m + k)];
                    if (r == c) cell += 0.5;
                } else {
                    // Off the diagonal the cells lie between -1 and 1, on it between 2 and 4, so
                    // the pattern stays symmetric while the values do not.
                    cell = B[static_cast<std::size_t>(r * m + c)] + (r == c ? 3.0 : 0.0);
                }
            }
        system.elements.push_back(std::move(element));
    }
    // Every equation gets a diagonal so that most systems are regular.
    for (int k = 0; k < n; ++k) system.elements.push_back({{k}, {1.0 + value(random) * 0.5}});
    system.load.resize(static_cast<std::size_t>(n));
    for (double& x : system.load) x = value(random);
    return system;
}

// Right-hand sides that reach the sign-of-zero corners: exact zeros of both
// signs among negative and positive values.
std::vector<std::vector<double>> RightHandSides(const ElementSystem& system, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, 3);
    // Both start from the system's own load, so the values not replaced below stay ordinary
    // numbers.
    std::vector<double> minusZeros = system.load, mixed = system.load;
    for (double& x : minusZeros)
        if (x == 0.0) x = -0.0;
    for (double& x : mixed) {
        // One entry in four on average becomes -0, one +0 and one a value of -1 or less; the rest
        // keep the load.
        switch (pick(random)) {
        case 0: x = -0.0; break;
        case 1: x = 0.0; break;
        case 2: x = -std::abs(x) - 1.0; break;
        default: break;
        }
    }
    std::vector<double> allMinusZero(system.load.size(), -0.0);
    // One nonzero at the far end leaves the forward sweep with nothing but zeros until the last
    // row. back() needs at least one equation.
    allMinusZero.back() = -1.0;
    // Zeros keep their sign through rows that couple only to other zeros.
    std::vector<double> fewNegatives(system.load.size(), -0.0);
    // Entries 0, 7, 14 and so on become -1, so runs of six negative zeros lie between them.
    for (std::size_t k = 0; k < fewNegatives.size(); k += 7) fewNegatives[k] = -1.0;
    return {system.load, minusZeros, mixed, allMinusZero, fewNegatives};
}

// ------------------------------------------------------------ dense vs sparse

struct AgreeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the system is
    // built only when its test runs.
    ElementSystem (*make)();
};
void PrintTo(const AgreeCase& c, std::ostream* os) { *os << c.name; }

class DenseAndSparseAgree : public testing::TestWithParam<AgreeCase> {};

TEST_P(DenseAndSparseAgree, BitIdenticalSolutionsAndStatus)
{
    const ElementSystem system = GetParam().make();
    const std::size_t n = static_cast<std::size_t>(system.equationCount);
    // One solver serves all the right-hand sides, so the test also shows that it can be filled and
    // solved repeatedly without traces of the previous solve.
    SparseSolver sparse(PatternOf(system));
    // Slots depend on the pattern alone, so looking them up once is enough for each later assembly
    // of this system.
    const std::vector<std::size_t> slots = CellSlots(system, sparse);
    // Guards against a case that passes because both solvers report failure every time.
    int solved = 0;
    bool bySlots = false;
    for (const std::vector<double>& rhs : RightHandSides(system, 7)) {
        std::vector<double> K = AssembleDense(system);
        // SolveDense works on K itself, so the residual check below needs the matrix as it was
        // before.
        const std::vector<double> original = K;
        std::vector<double> denseX = rhs, sparseX = rhs;
        if (bySlots)
            AssembleInto(system, slots, sparse);
        else
            AssembleInto(system, sparse);
        // Alternates the two ways of filling the solver: right-hand sides 1, 3 and 5 look up each
        // entry, 2 and 4 go through the slots. Both must lead to the dense result.
        bySlots = !bySlots;
        const SolveStatus denseStatus = SolveDense(K, denseX);
        const SolveStatus sparseStatus = sparse.Solve(sparseX);
        ASSERT_EQ(denseStatus, sparseStatus);
        // The contents of the vectors are compared only for a finished solve.
        if (denseStatus != SolveStatus::Solved) continue;
        ++solved;
        // Comparing bytes tells -0 from +0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(denseX.data(), sparseX.data(), n * sizeof(double)), 0);
        // Names the first unknown whose sign differs, which the byte comparison cannot do.
        for (std::size_t k = 0; k < n; ++k)
            ASSERT_EQ(std::signbit(denseX[k]), std::signbit(sparseX[k])) << "unknown " << k << " = " << denseX[k];

        // And it is a solution: K x = b up to rounding.
        double worst = 0.0, scale = 0.0;
        for (std::size_t r = 0; r < n; ++r) {
            // Starting from the load and adding the magnitude of each product gives the size of
            // the numbers that were summed, even where they cancel to almost nothing.
            double sum = 0.0, size = std::abs(rhs[r]);
            for (std::size_t c = 0; c < n; ++c) {
                sum += original[r * n + c] * denseX[c];
                size += std::abs(original[r * n + c] * denseX[c]);
            }
            worst = std::max(worst, std::abs(sum - rhs[r]));
            scale = std::max(scale, size);
        }
        // The tolerance is relative to the largest row: with a scale of 1000 the residual may
        // reach 1e-6.
        EXPECT_LE(worst, 1e-9 * scale);
    }
    EXPECT_GT(solved, 0) << "no right-hand side was solved; the case tests nothing";
}

// The random cases range from 30 elements crowded on 8 equations to 60 elements spread over 150,
// where many equations are coupled to few others or none. The single equation has no random
// element and consists of its added diagonal only.
INSTANTIATE_TEST_SUITE_P(
    Systems, DenseAndSparseAgree,
    testing::Values(AgreeCase{"one_pile_short", [] { return FrameLikeSystem(1, 4, 1); }},
                    AgreeCase{"three_piles_one_battered", [] { return FrameLikeSystem(3, 12, 2); }},
                    AgreeCase{"six_piles_two_battered", [] { return FrameLikeSystem(6, 30, 3); }},
                    AgreeCase{"single_equation", [] { return RandomSystem(1, 0, true, 4); }},
                    AgreeCase{"spd_small_dense_coupling", [] { return RandomSystem(8, 30, true, 5); }},
                    AgreeCase{"spd_sparse_wide_coupling", [] { return RandomSystem(150, 60, true, 6); }},
                    AgreeCase{"spd_many_elements", [] { return RandomSystem(300, 400, true, 7); }},
                    AgreeCase{"unsymmetric_values", [] { return RandomSystem(120, 80, false, 8); }},
                    AgreeCase{"unsymmetric_dense_coupling", [] { return RandomSystem(20, 60, false, 9); }}),
    [](const testing::TestParamInfo<AgreeCase>& row) { return std::string(row.param.name); });

// At 1900 equations the full square would take 28.9 MB, so the limit is about 1.4 MB; it grows
// with the square of the equation count.
TEST(SparseSolver, StorageFollowsTheFillNotTheSquare)
{
    const ElementSystem system = FrameLikeSystem(8, 80);
    const SparseSolver solver(PatternOf(system));
    const std::size_t n = static_cast<std::size_t>(solver.EquationCount());
    ASSERT_GT(n, 1900u);
    EXPECT_LT(solver.MatrixBytes(), n * n * sizeof(double) / 20);
}

// An element's free cells: their slots in the solver and their places in its matrix.
struct FreeCells {
    std::vector<std::size_t> slots;
    // These point into the element's own matrix, not at copies. The element must outlive them and
    // its matrix must not be resized.
    std::vector<const double*> cells;
};

// Walks the matrix row by row and pushes to both lists together, so slots[i] is the target of
// cells[i]. The solver's pattern must already couple the element's equations, since Slot throws
// for an entry outside it.
FreeCells FreeCellsOf(const ElementSystem::Element& element, const SparseSolver& solver)
{
    FreeCells free;
    const std::size_t m = element.equations.size();
    for (std::size_t r = 0; r < m; ++r)
        for (std::size_t c = 0; c < m; ++c) {
            // A negative equation has no row or column in the solver, so asking for its slot would
            // make no sense.
            if (element.equations[r] < 0 || element.equations[c] < 0) continue;
            free.slots.push_back(solver.Slot(element.equations[r], element.equations[c]));
            free.cells.push_back(&element.matrix[r * m + c]);
        }
    return free;
}

TEST(KeptAssembly, EntriesSummedAgainAreThoseOfAFullAssembly)
{
    // The 90 random elements are followed by 60 single-cell ones for the diagonals, so the indices
    // run from 0 to 149.
    ElementSystem system = RandomSystem(60, 90, false, 11);
    // Cells of -0 and of opposite signs on shared entries: a sum of +0 from
    // them depends on the order and the start.
    for (std::size_t e = 0; e < system.elements.size(); e += 5)
        for (double& cell : system.elements[e].matrix) cell = e % 2 == 0 ? -0.0 : -cell;
    SparseSolver full(PatternOf(system));
    KeptAssembly kept;
    for (const ElementSystem::Element& element : system.elements) {
        const FreeCells free = FreeCellsOf(element, full);
        // Elements are added in the order of system.elements because MarkChanged later refers to
        // them by that index.
        kept.AddElement(free.slots, free.cells);
    }
    kept.Finish(full.SlotCount());
    // Nothing has been summed yet, so each element is marked for the first Refresh.
    for (std::size_t e = 0; e < system.elements.size(); ++e) kept.MarkChanged(e);

    std::mt19937 random(12);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    std::uniform_int_distribution<std::size_t> pick(0, system.elements.size() - 1);
    for (int round = 0; round < 4; ++round) {
        // Values() is read only after Refresh has taken up the marked elements; the reference is a
        // complete assembly from a cleared solver.
        kept.Refresh();
        full.Clear();
        AssembleInto(system, full);
        // Built on the same pattern as `full`, so the kept values, which are ordered by slot, land
        // on the same entries.
        SparseSolver loaded(PatternOf(system));
        loaded.Load(kept.Values());
        for (int r = 0; r < system.equationCount; ++r)
            for (int c = 0; c < system.equationCount; ++c) {
                // All n x n pairs are read, including those outside the pattern, where Entry gives
                // 0 in both solvers. Named copies are needed to take addresses for the byte
                // comparison.
                const double a = loaded.Entry(r, c), b = full.Entry(r, c);
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "round " << round << " entry " << r << ", " << c;
            }
        // Some elements change, one of them to cells of -0; only they are marked.
        for (int k = 0; k < 6; ++k) {
            // The same element may be picked twice in a round, so marking has to tolerate repeats,
            // and a later pick may replace the cells of -0.
            const std::size_t e = pick(random);
            // The cells are overwritten in place, which keeps the pointers handed to AddElement
            // valid.
            for (double& cell : system.elements[e].matrix) cell = k == 0 ? -0.0 : value(random);
            kept.MarkChanged(e);
        }
    }
}

TEST(SparseSolver, EntriesOutsideThePatternAreRefused)
{
    CouplingPattern pattern(4);
    // The -1 is ignored, and 0 and 2 are coupled both ways. Diagonals need no coupling: (3, 3) can
    // be filled although 3 is never named.
    pattern.Couple({0, 2, -1});
    SparseSolver solver(pattern);
    // Add and AddAt accumulate on the same entry: 1.5 + 1.0 = 2.5 at (2, 0). The mirrored entry
    // (0, 2) keeps its own value, as only the pattern is symmetric.
    solver.Add(2, 0, 1.5);
    solver.AddAt(solver.Slot(2, 0), 1.0);
    solver.Add(0, 2, -1.0);
    solver.AddAt(solver.Slot(3, 3), 2.0);
    EXPECT_EQ(solver.Entry(2, 0), 2.5);
    EXPECT_EQ(solver.Entry(0, 2), -1.0);
    EXPECT_EQ(solver.Entry(3, 3), 2.0);
    // Reading outside the pattern yields 0, whereas writing there or asking for its slot throws.
    EXPECT_EQ(solver.Entry(1, 0), 0.0);
    EXPECT_THROW(solver.Add(1, 0, 1.0), std::out_of_range);
    EXPECT_THROW(solver.Slot(0, 1), std::out_of_range);
    EXPECT_THROW(solver.Add(4, 4, 1.0), std::out_of_range);
    EXPECT_THROW(pattern.Couple({4}), std::out_of_range);
}

// ------------------------------------------------------------ singular cases

/// The fill-pattern solver holding the row-major n x n matrix K.
SparseSolver SparseOf(int n, const std::vector<double>& K)
{
    const auto at = [&](int r, int q) { return K[static_cast<std::size_t>(r * n + q)]; };
    CouplingPattern pattern(n);
    // The pattern is symmetric, so visiting the pairs below the diagonal is enough, but a nonzero
    // on either side must couple them.
    for (int r = 0; r < n; ++r)
        for (int q = 0; q < r; ++q)
            if (at(r, q) != 0.0 || at(q, r) != 0.0) pattern.Couple({r, q});
    SparseSolver sparse(pattern);
    // Zeros are skipped because an uncoupled entry would be refused. A zero on the diagonal simply
    // stays unfilled and meets the pivot test as 0.
    for (int r = 0; r < n; ++r)
        for (int q = 0; q < n; ++q)
            if (at(r, q) != 0.0) sparse.Add(r, q, at(r, q));
    return sparse;
}

struct SingularCase {
    const char* name;
    int n;
    std::vector<double> K;  // row-major
    std::vector<double> b;
    // Singular also covers results that are not finite, not just a vanishing pivot.
    SolveStatus expected;
    bool bUntouched;  // the elimination stopped before any substitution
};
void PrintTo(const SingularCase& c, std::ostream* os) { *os << c.name; }

class SolverOutcome : public testing::TestWithParam<SingularCase> {};

TEST_P(SolverOutcome, DenseAndSparseReportTheSame)
{
    const SingularCase& c = GetParam();
    SparseSolver sparse = SparseOf(c.n, c.K);

    std::vector<double> K = c.K, denseX = c.b, sparseX = c.b;
    // Stays at -1 unless a singular equation is reported, the same value SingularEquation() gives
    // after a successful solve.
    int denseEquation = -1;
    EXPECT_EQ(SolveDense(K, denseX, nullptr, &denseEquation), c.expected);
    EXPECT_EQ(sparse.Solve(sparseX), c.expected);
    // Both name the same equation where it is singular, none otherwise.
    EXPECT_EQ(sparse.SingularEquation(), denseEquation);
    // This holds too when the failure shows up only in the substitution, as with a solution that
    // overflows.
    if (c.expected == SolveStatus::Singular) {
        EXPECT_GE(denseEquation, 0);
        EXPECT_LT(denseEquation, c.n);
    } else {
        EXPECT_EQ(denseEquation, -1);
    }
    // Bit for bit; an empty system has no data pointer to compare.
    const auto sameBits = [](const std::vector<double>& x, const std::vector<double>& y) {
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    };
    // A solve stopped at a pivot must leave the load as it was, so that the caller still has it.
    if (c.bUntouched) {
        EXPECT_TRUE(sameBits(denseX, c.b));
        EXPECT_TRUE(sameBits(sparseX, c.b));
    }
    if (c.expected == SolveStatus::Solved) {
        EXPECT_TRUE(sameBits(denseX, sparseX));
    }
}

// The overflow rows differ in where they fail. 1e300 / 1e-300 exceeds the range of double: as a
// multiplier it stops the elimination with b intact, as the solution of a single equation it
// appears after b was already being worked on. The billionth case leaves a second pivot of (1 +
// 1e-9) - 1, about 1e-9, which is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Pivots, SolverOutcome,
    testing::Values(
        SingularCase{"no_equations", 0, {}, {}, SolveStatus::Solved, true},
        SingularCase{"first_pivot_zero", 2, {0, 1, 1, 1}, {1, 1}, SolveStatus::Singular, true},
        SingularCase{"first_pivot_nan", 2, {kNaN, 1, 1, 1}, {1, 1}, SolveStatus::Singular, true},
        SingularCase{"single_zero_equation", 1, {0}, {1}, SolveStatus::Singular, true},
        // A free rotation no member holds: its row and column are empty.
        SingularCase{"empty_row_in_the_middle", 3, {2, 0, 1, 0, 0, 0, 1, 0, 2}, {1, 1, 1}, SolveStatus::Singular, true},
        // Pivot 0 turns the zero diagonal into -1: tested only after that update.
        SingularCase{"zero_diagonal_filled_by_first_pivot", 2, {1, 1, 1, 0}, {1, 2}, SolveStatus::Solved, false},
        // Row 2 is untouched by pivot 0, so its zero is seen before pivot 1 could fill it.
        SingularCase{"zero_diagonal_seen_before_its_update",
                     3,
                     {1, 0, 0, 0, 1, 1, 0, 1, 0},
                     {1, 1, 1},
                     SolveStatus::Singular,
                     true},
        // After pivot 0 the last diagonal is exactly 0; pivot 1 would make it -1.
        SingularCase{
            "diagonal_zero_for_one_pivot", 3, {1, 0, 1, 0, 1, 1, 1, 1, 1}, {1, 1, 1}, SolveStatus::Singular, true},
        SingularCase{"last_pivot_cancels_out", 2, {1, 1, 1, 1}, {1, 2}, SolveStatus::Singular, true},
        // Two bars in series, free at both ends: the last pivot is rounding
        // noise (5.6e-17), not an exact zero.
        SingularCase{"floating_chain_pivot_is_rounding_noise",
                     3,
                     {0.1, -0.1, 0, -0.1, 0.4, -0.3, 0, -0.3, 0.3},
                     {0, 0, 1},
                     SolveStatus::Singular,
                     true},
        // Cancelled to 1e-9 of its diagonal: badly conditioned, still solvable.
        SingularCase{
            "pivot_cancelled_to_a_billionth_is_solved", 2, {1, 1, 1, 1 + 1e-9}, {1, 2}, SolveStatus::Solved, false},
        // The test is relative: a sound system at a tiny scale is solved.
        SingularCase{"sound_system_at_a_tiny_scale",
                     2,
                     {2e-200, -1e-200, -1e-200, 2e-200},
                     {1e-200, 0},
                     SolveStatus::Solved,
                     false},
        SingularCase{"multiplier_overflows", 2, {1e-300, 1, 1e300, 1}, {1, 1}, SolveStatus::Singular, true},
        SingularCase{"solution_overflows", 1, {1e-300}, {1e300}, SolveStatus::Singular, false},
        SingularCase{"infinite_load", 3, {2, 1, 0, 1, 2, 0, 0, 0, 2}, {kInf, 0, 1}, SolveStatus::Singular, false},
        // -0 - (-1) * (+0) = +0, in the forward and in the backward sweep.
        SingularCase{"uncoupled_unknown_after_a_negative_one", 2, {1, 0, 0, 1}, {-1, -0.0}, SolveStatus::Solved, false},
        SingularCase{
            "uncoupled_unknown_before_a_negative_one", 2, {1, 0, 0, 1}, {-0.0, -1}, SolveStatus::Solved, false}),
    [](const testing::TestParamInfo<SingularCase>& row) { return std::string(row.param.name); });

// The mode of a zero pivot: what the stiffness leaves free (K x = 0, x = 1
// at the equation where it showed, 0 beyond), the same from both solvers.
struct ModeCase {
    const char* name;
    int n;
    std::vector<double> K;  // row-major, symmetric positive semidefinite
    // Scaled so that the equation of the zero pivot has exactly 1, which makes the otherwise
    // arbitrary length and sign of the mode comparable.
    std::vector<double> mode;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
class SingularModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(SingularModeTest, IsTheMotionWithoutResistance)
{
    const ModeCase& c = GetParam();
    SparseSolver sparse = SparseOf(c.n, c.K);
    // The load of ones is only there to make the call; the mode depends on the matrix alone.
    std::vector<double> K = c.K, b(static_cast<std::size_t>(c.n), 1.0), b2 = b;
    int equation = -1;
    ASSERT_EQ(SolveDense(K, b, nullptr, &equation), SolveStatus::Singular);
    ASSERT_EQ(sparse.Solve(b2), SolveStatus::Singular);
    // Takes K as the stopped elimination left it, together with the equation it reported, so it
    // must follow SolveDense on the same K.
    const std::vector<double> dense = SingularModeDense(K, static_cast<std::size_t>(c.n), equation);
    const std::vector<double> fast = sparse.SingularMode();
    ASSERT_EQ(dense.size(), c.mode.size());
    ASSERT_EQ(fast.size(), c.mode.size());
    // The modes come from rounded divisions, so they are compared within a tolerance rather than
    // bit by bit.
    for (std::size_t k = 0; k < c.mode.size(); ++k) {
        EXPECT_NEAR(dense[k], c.mode[k], 1e-12) << "dense, unknown " << k;
        EXPECT_NEAR(fast[k], c.mode[k], 1e-12) << "sparse, unknown " << k;
    }
}

// For the pair {1, 1, 1, 1} the second pivot is 1 - 1 = 0, so x1 = 1, and the first row x0 + x1 =
// 0 gives x0 = -1. With the empty row in the middle the elimination stops at equation 1, and
// unknown 2 beyond it stays 0.
INSTANTIATE_TEST_SUITE_P(
    Mechanisms, SingularModeTest,
    testing::Values(
        ModeCase{"floating_chain_moves_as_one", 3, {0.1, -0.1, 0, -0.1, 0.4, -0.3, 0, -0.3, 0.3}, {1, 1, 1}},
        ModeCase{"free_unknown_in_the_middle_moves_alone", 3, {2, 0, 1, 0, 0, 0, 1, 0, 2}, {0, 1, 0}},
        ModeCase{"pair_turning_about_its_middle", 2, {1, 1, 1, 1}, {-1, 1}},
        // A held bar, then a floating pair: the mode stops at the pair.
        ModeCase{"floating_pair_after_a_held_unknown", 3, {2, 0, 0, 0, 1, -1, 0, -1, 1}, {0, 1, 1}}),
    [](const testing::TestParamInfo<ModeCase>& row) { return std::string(row.param.name); });

TEST(SparseSolver, NoModeAfterASolve)
{
    // Nothing is coupled, yet the single diagonal can be filled and solved.
    CouplingPattern pattern(1);
    SparseSolver solver(pattern);
    solver.Add(0, 0, 2.0);
    std::vector<double> b{1.0};
    ASSERT_EQ(solver.Solve(b), SolveStatus::Solved);
    EXPECT_TRUE(solver.SingularMode().empty());
}

TEST(SolveDense, SignOfZeroFollowsTheFullLoop)
{
    // b1 = -0 - (-1) * (+0) = -0 + 0 = +0: the skipped product still counts.
    std::vector<double> K{1, 0, 0, 1}, x{-1, -0.0};
    ASSERT_EQ(SolveDense(K, x), SolveStatus::Solved);
    EXPECT_FALSE(std::signbit(x[1]));
}

// ------------------------------------------------------------ cancel and pump

enum class Kind { Dense, Sparse };
void PrintTo(Kind kind, std::ostream* os) { *os << (kind == Kind::Dense ? "dense" : "sparse"); }

// Solves the small frame with the given monitor; b is compared with the load.
SolveStatus SolveFrame(Kind kind, SolveMonitor& monitor, std::vector<double>& x, int& n)
{
    // Returns the solver's status and hands back the unknowns in x and the number of equations in
    // n. x starts as the load, so a cancelled solve can be checked against it.
    const ElementSystem system = FrameLikeSystem(2, 6);
    n = system.equationCount;
    x = system.load;
    if (kind == Kind::Dense) {
        std::vector<double> K = AssembleDense(system);
        return SolveDense(K, x, &monitor);
    }
    SparseSolver solver(PatternOf(system));
    AssembleInto(system, solver);
    return solver.Solve(x, &monitor);
}

// Shared between FakeClock, which moves it, and the pump test, which reads it directly; a test
// using the clock has to reset it first.
std::chrono::steady_clock::time_point gFakeNow;
SolveMonitor::TimePoint FakeClock()
{
    // Time passes only when the monitor asks for it, so the result does not depend on the speed of
    // the machine.
    gFakeNow += std::chrono::milliseconds(20);
    return gFakeNow;
}

class Cancel : public testing::TestWithParam<Kind> {};

TEST_P(Cancel, FlagIsReadBeforeEveryPivotRow)
{
    int reads = 0;
    SolveMonitor monitor(
        [&] {
            ++reads;
            return false;
        },
        nullptr);
    std::vector<double> x;
    int n = 0;
    EXPECT_EQ(SolveFrame(GetParam(), monitor, x, n), SolveStatus::Solved);
    // One read per equation: the flag is neither skipped for a row nor polled inside one.
    EXPECT_EQ(reads, n);
}

TEST_P(Cancel, AbandonsTheSolveAndLeavesTheUnknowns)
{
    const ElementSystem system = FrameLikeSystem(2, 6);
    // The first pivot row, one in between and the last, where the elimination is almost complete
    // and the unknowns must still be unchanged.
    for (int cancelAt : {1, 5, system.equationCount}) {
        int reads = 0;
        // True for a single read only, so the count below also proves that the solver stops at
        // that read and does not ask again.
        SolveMonitor monitor([&] { return ++reads == cancelAt; }, nullptr);
        std::vector<double> x;
        int n = 0;
        EXPECT_EQ(SolveFrame(GetParam(), monitor, x, n), SolveStatus::Cancelled) << cancelAt;
        EXPECT_EQ(reads, cancelAt);
        EXPECT_EQ(std::memcmp(x.data(), system.load.data(), x.size() * sizeof(double)), 0) << cancelAt;
    }
}

TEST_P(Cancel, CancelSetWhilePumpingIsSeenAtOnce)
{
    bool cancel = false;
    int pumps = 0;
    // Flag and pump share `cancel` by reference, as a user interface would set it while handling
    // its messages. The interval of 0 lets the pump run at the first opportunity.
    SolveMonitor monitor([&] { return cancel; },
                         [&] {
                             ++pumps;
                             cancel = true;
                         },
                         std::chrono::milliseconds(0));
    std::vector<double> x;
    int n = 0;
    EXPECT_EQ(SolveFrame(GetParam(), monitor, x, n), SolveStatus::Cancelled);
    // A second pump would mean that the flag was not read between the first one and the next.
    EXPECT_EQ(pumps, 1);
}

TEST_P(Cancel, PumpRunsAtMostOncePerInterval)
{
    // Not a multiple of the 20 ms clock step: one step is too short, so at least two must pass
    // between pumps, 40 ms.
    constexpr auto kInterval = std::chrono::milliseconds(30);
    gFakeNow = {};
    std::vector<SolveMonitor::TimePoint> pumpedAt;
    // Without a cancel function the solve runs to its end. The pump notes gFakeNow instead of
    // calling FakeClock, which would move the time by itself.
    SolveMonitor monitor(
        nullptr, [&] { pumpedAt.push_back(gFakeNow); }, kInterval, &FakeClock);
    // Taken after the monitor is constructed, so a clock read in its constructor is already
    // included.
    const SolveMonitor::TimePoint created = gFakeNow;
    std::vector<double> x;
    int n = 0;
    EXPECT_EQ(SolveFrame(GetParam(), monitor, x, n), SolveStatus::Solved);
    ASSERT_GE(pumpedAt.size(), 2u) << "the clock moves 20 ms per read, so the pump must run";
    // The first pump has to wait a full interval as well, counted from the creation of the
    // monitor.
    EXPECT_GE(pumpedAt.front() - created, kInterval);
    for (std::size_t k = 1; k < pumpedAt.size(); ++k) EXPECT_GE(pumpedAt[k] - pumpedAt[k - 1], kInterval);
}

INSTANTIATE_TEST_SUITE_P(Solvers, Cancel, testing::Values(Kind::Dense, Kind::Sparse),
                         [](const testing::TestParamInfo<Kind>& row) {
                             return std::string(row.param == Kind::Dense ? "dense" : "sparse");
                         });

}  // namespace solver_test
}  // namespace tornquil
