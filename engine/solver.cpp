#include "engine/solver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tornquil {

namespace {

// A pivot must be a finite nonzero number.
bool UsablePivot(double pivot) { return pivot != 0.0 && std::isfinite(pivot); }

// A pivot that the elimination has cancelled down to this fraction of the
// row's own diagonal is zero to working precision: the structure is a
// mechanism (for example piles free to sink with nothing holding them).
constexpr double kCancelledPivot = 1.0e-12;

bool CancelledPivot(double pivot, double assembledDiagonal)
{
    return std::fabs(pivot) <= kCancelledPivot * std::fabs(assembledDiagonal);
}

bool IsNegativeZero(double x) { return x == 0.0 && std::signbit(x); }

// The first value that is not finite, -1 when all are.
int FirstNotFinite(std::span<const double> values)
{
    const auto at = std::find_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
    return at == values.end() ? -1 : static_cast<int>(at - values.begin());
}

}  // namespace

// ---------------------------------------------------------------- monitor

SolveMonitor::SolveMonitor(std::function<bool()> cancelRequested, std::function<void()> pumpEvents,
                           std::chrono::milliseconds pumpInterval, ClockFn clock)
    : cancelRequested_(std::move(cancelRequested)),
      pumpEvents_(std::move(pumpEvents)),
      pumpInterval_(pumpInterval),
      clock_(clock),
      lastPump_(clock())
{
}

bool SolveMonitor::CancelBeforePivotRow()
{
    if (!pumpEvents_) return cancelRequested_ && cancelRequested_();
    // The flag changes only while events are pumped: it is read with the
    // clock, at once after a pump.
    if (rowsUntilClockRead_ == 0) {
        rowsUntilClockRead_ = kRowsPerClockRead;
        const TimePoint now = clock_();
        if (now - lastPump_ >= pumpInterval_) {
            lastPump_ = now;
            pumpEvents_();
        }
        cancelled_ = cancelRequested_ && cancelRequested_();
    }
    --rowsUntilClockRead_;
    return cancelled_;
}

// ---------------------------------------------------------------- dense

SolveStatus SolveDense(std::span<double> K, std::span<double> b, SolveMonitor* monitor, int* singularEquation)
{
    const auto singularAt = [singularEquation](std::size_t equation) {
        if (singularEquation) *singularEquation = static_cast<int>(equation);
        return SolveStatus::Singular;
    };
    const std::size_t n = b.size();
    if (K.size() != n * n)
        throw std::invalid_argument("SolveDense: matrix of " + std::to_string(K.size()) + " entries for " +
                                    std::to_string(n) + " equations");
    auto at = [&](std::size_t r, std::size_t c) -> double& { return K[r * n + c]; };
    std::vector<double> assembled(n);
    for (std::size_t i = 0; i < n; ++i) assembled[i] = at(i, i);

    for (std::size_t i = 0; i < n; ++i) {
        if (monitor && monitor->CancelBeforePivotRow()) return SolveStatus::Cancelled;
        if (i == 0 && !UsablePivot(at(0, 0))) return singularAt(0);
        if (CancelledPivot(at(i, i), assembled[i])) return singularAt(i);
        for (std::size_t j = i + 1; j < n; ++j) {
            if (at(j, i) != 0.0) {
                at(j, i) = at(j, i) / at(i, i);
                for (std::size_t c = i + 1; c < n; ++c) at(j, c) = at(j, c) - at(j, i) * at(i, c);
            }
            // Every diagonal below the pivot, changed or not.
            if (!UsablePivot(at(j, j))) return singularAt(j);
        }
    }
    // L y = b (unit lower triangle holds the multipliers)
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) b[j] = b[j] - b[i] * at(j, i);
    // U x = y
    for (std::size_t r = n; r-- > 0;) {
        for (std::size_t c = r + 1; c < n; ++c) b[r] = b[r] - b[c] * at(r, c);
        b[r] = b[r] / at(r, r);
    }
    const int notFinite = FirstNotFinite(b);
    return notFinite < 0 ? SolveStatus::Solved : singularAt(static_cast<std::size_t>(notFinite));
}

std::vector<double> SingularModeDense(std::span<const double> K, std::size_t n, int singularEquation)
{
    if (singularEquation < 0 || static_cast<std::size_t>(singularEquation) >= n || K.size() != n * n) return {};
    const std::size_t j = static_cast<std::size_t>(singularEquation);
    std::vector<double> x(n, 0.0);
    x[j] = 1.0;
    for (std::size_t i = j; i-- > 0;) {
        double sum = 0.0;
        for (std::size_t c = i + 1; c <= j; ++c) sum += K[i * n + c] * x[c];
        x[i] = -sum / K[i * n + i];
    }
    return x;
}

// ---------------------------------------------------------------- pattern

CouplingPattern::CouplingPattern(int equationCount)
    : n_(equationCount),
      lowerNeighbours_(static_cast<std::size_t>(std::max(equationCount, 0)))
{
    if (equationCount < 0)
        throw std::invalid_argument("CouplingPattern: negative equation count " + std::to_string(equationCount));
}

void CouplingPattern::Couple(std::span<const int> equations)
{
    for (int r : equations) {
        if (r >= n_)
            throw std::out_of_range("CouplingPattern: equation " + std::to_string(r) + " of " + std::to_string(n_));
        if (r < 0) continue;
        for (int c : equations)
            if (c >= 0 && c < r) lowerNeighbours_[static_cast<std::size_t>(r)].push_back(c);
    }
}

// ---------------------------------------------------------------- sparse

SparseSolver::SparseSolver(const CouplingPattern& pattern)
    : n_(pattern.n_)
{
    const std::size_t n = static_cast<std::size_t>(n_);

    // Elimination tree of the symmetric structure (Liu, with path compression):
    // parent[k] is the first row below k that eliminating k couples to it.
    std::vector<int> parent(n, -1), ancestor(n, -1);
    for (int j = 0; j < n_; ++j) {
        for (int k : pattern.lowerNeighbours_[static_cast<std::size_t>(j)]) {
            for (int i = k; i != -1 && i < j;) {
                const int next = ancestor[static_cast<std::size_t>(i)];
                ancestor[static_cast<std::size_t>(i)] = j;
                if (next == -1) parent[static_cast<std::size_t>(i)] = j;
                i = next;
            }
        }
    }

    // Row j of L: the tree paths from each coupled k < j up to j. These are
    // exactly the entries below the diagonal that the elimination can fill.
    std::vector<int> mark(n, -1);
    lowerStart_.assign(n + 1, 0);
    for (int j = 0; j < n_; ++j) {
        const std::size_t rowBegin = lowerColumns_.size();
        mark[static_cast<std::size_t>(j)] = j;
        for (int k : pattern.lowerNeighbours_[static_cast<std::size_t>(j)]) {
            for (int i = k; mark[static_cast<std::size_t>(i)] != j; i = parent[static_cast<std::size_t>(i)]) {
                mark[static_cast<std::size_t>(i)] = j;
                lowerColumns_.push_back(i);
            }
        }
        std::sort(lowerColumns_.begin() + static_cast<std::ptrdiff_t>(rowBegin), lowerColumns_.end());
        lowerStart_[static_cast<std::size_t>(j) + 1] = static_cast<int>(lowerColumns_.size());
    }

    // Row i of U mirrors column i of L (the structure is symmetric).
    upperStart_.assign(n + 1, 0);
    for (int c : lowerColumns_) ++upperStart_[static_cast<std::size_t>(c) + 1];
    for (std::size_t i = 0; i < n; ++i) upperStart_[i + 1] += upperStart_[i];
    upperColumns_.resize(lowerColumns_.size());
    std::vector<int> next(upperStart_.begin(), upperStart_.end() - 1);
    for (int j = 0; j < n_; ++j)
        for (int p = lowerStart_[static_cast<std::size_t>(j)]; p < lowerStart_[static_cast<std::size_t>(j) + 1]; ++p)
            upperColumns_[static_cast<std::size_t>(
                next[static_cast<std::size_t>(lowerColumns_[static_cast<std::size_t>(p)])]++)] = j;

    upperOffset_ = lowerColumns_.size();
    diagonalOffset_ = upperOffset_ + upperColumns_.size();
    values_.assign(diagonalOffset_ + n, 0.0);
    work_.assign(n, 0.0);
    signCount_.assign(n + 1, 0);
}

void SparseSolver::Clear() { std::fill(values_.begin(), values_.end(), 0.0); }

std::size_t SparseSolver::Find(int row, int column) const
{
    if (row < 0 || row >= n_ || column < 0 || column >= n_) return npos;
    if (row == column) return diagonalOffset_ + static_cast<std::size_t>(row);
    const bool lower = column < row;
    const std::vector<int>& start = lower ? lowerStart_ : upperStart_;
    const std::vector<int>& columns = lower ? lowerColumns_ : upperColumns_;
    const auto first = columns.begin() + start[static_cast<std::size_t>(row)];
    const auto last = columns.begin() + start[static_cast<std::size_t>(row) + 1];
    const auto it = std::lower_bound(first, last, column);
    if (it == last || *it != column) return npos;
    return (lower ? 0 : upperOffset_) + static_cast<std::size_t>(it - columns.begin());
}

std::size_t SparseSolver::Slot(int row, int column) const
{
    const std::size_t slot = Find(row, column);
    if (slot == npos)
        throw std::out_of_range("SparseSolver: entry (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") is not in the coupling pattern of " + std::to_string(n_) + " equations");
    return slot;
}

void SparseSolver::Add(int row, int column, double value) { AddAt(Slot(row, column), value); }

void SparseSolver::Load(std::span<const double> values)
{
    if (values.size() != values_.size())
        throw std::invalid_argument("SparseSolver: " + std::to_string(values.size()) + " values for " +
                                    std::to_string(values_.size()) + " stored entries");
    std::copy(values.begin(), values.end(), values_.begin());
}

double SparseSolver::Entry(int row, int column) const
{
    const std::size_t slot = Find(row, column);
    return slot == npos ? 0.0 : values_[slot];
}

std::size_t SparseSolver::MatrixBytes() const
{
    return (values_.size() + work_.size()) * sizeof(double) +
           (lowerColumns_.size() + upperColumns_.size() + lowerStart_.size() + upperStart_.size() + signCount_.size()) *
               sizeof(int);
}

// Row-by-row form of the dense elimination: row j receives the updates of the
// pivots i < j in ascending i, exactly the operations the dense loop applies
// to it, minus those on entries that stay +0 (subtracting m * (+0) from a
// value that is never -0 changes nothing). The diagonal is tested at the same
// points as in the dense loop: after pivot 0, then after every update.
SolveStatus SparseSolver::Solve(std::span<double> b, SolveMonitor* monitor)
{
    if (b.size() != static_cast<std::size_t>(n_))
        throw std::invalid_argument("SparseSolver: " + std::to_string(b.size()) + " unknowns for " +
                                    std::to_string(n_) + " equations");
    double* const work = work_.data();
    const int* const lowerColumns = lowerColumns_.data();
    const int* const upperColumns = upperColumns_.data();
    double* const lowerValues = values_.data();
    double* const upperValues = values_.data() + upperOffset_;
    double* const diagonal = values_.data() + diagonalOffset_;
    singularEquation_ = -1;

    for (int j = 0; j < n_; ++j) {
        if (monitor && monitor->CancelBeforePivotRow()) return SolveStatus::Cancelled;
        const int lowerBegin = lowerStart_[static_cast<std::size_t>(j)];
        const int lowerEnd = lowerStart_[static_cast<std::size_t>(j) + 1];
        const int upperBegin = upperStart_[static_cast<std::size_t>(j)];
        const int upperEnd = upperStart_[static_cast<std::size_t>(j) + 1];
        // The updates of row j touch only columns of its own pattern (the fill
        // is closed), so the work row needs no clearing between rows.
        for (int p = lowerBegin; p < lowerEnd; ++p) work[lowerColumns[p]] = lowerValues[p];
        work[j] = diagonal[j];
        for (int p = upperBegin; p < upperEnd; ++p) work[upperColumns[p]] = upperValues[p];

        const bool updatedByFirstPivot = lowerBegin < lowerEnd && lowerColumns[lowerBegin] == 0 && work[0] != 0.0;
        bool singular = !updatedByFirstPivot && !UsablePivot(work[j]);
        for (int p = lowerBegin; p < lowerEnd && !singular; ++p) {
            const int i = lowerColumns[p];
            if (work[i] == 0.0) continue;
            const double m = work[i] / diagonal[i];
            // The dense loop would spread a non-finite multiplier over the
            // whole row, this diagonal included.
            if (!std::isfinite(m)) {
                singular = true;
                break;
            }
            work[i] = m;
            for (int q = upperStart_[static_cast<std::size_t>(i)]; q < upperStart_[static_cast<std::size_t>(i) + 1];
                 ++q)
                work[upperColumns[q]] = work[upperColumns[q]] - m * upperValues[q];
            singular = !UsablePivot(work[j]);
        }
        singular = singular || CancelledPivot(work[j], diagonal[j]);
        if (singular) {
            singularEquation_ = j;
            return SolveStatus::Singular;
        }

        for (int p = lowerBegin; p < lowerEnd; ++p) lowerValues[p] = work[lowerColumns[p]];
        diagonal[j] = work[j];
        for (int p = upperBegin; p < upperEnd; ++p) upperValues[p] = work[upperColumns[p]];
    }

    // The dense substitutions also run over the structural zeros: x - y * (+0)
    // turns x = -0 into +0 when y has its sign bit set, and changes nothing
    // else (a non-finite y makes the solution non-finite either way). A row
    // that starts at -0 replays that effect from running counts of such y.
    int* const signCount = signCount_.data();

    // L y = b. signCount[i] = unknowns before i with the sign bit set.
    signCount[0] = 0;
    for (int j = 0; j < n_; ++j) {
        double x = b[static_cast<std::size_t>(j)];
        const int lowerBegin = lowerStart_[static_cast<std::size_t>(j)];
        const int lowerEnd = lowerStart_[static_cast<std::size_t>(j) + 1];
        if (IsNegativeZero(x)) {
            int gapBegin = 0;
            for (int p = lowerBegin; p < lowerEnd; ++p) {
                const int i = lowerColumns[p];
                if (IsNegativeZero(x) && signCount[i] > signCount[gapBegin]) x = 0.0;
                x = x - b[static_cast<std::size_t>(i)] * lowerValues[p];
                gapBegin = i + 1;
            }
            if (IsNegativeZero(x) && signCount[j] > signCount[gapBegin]) x = 0.0;
        } else {
            for (int p = lowerBegin; p < lowerEnd; ++p)
                x = x - b[static_cast<std::size_t>(lowerColumns[p])] * lowerValues[p];
        }
        b[static_cast<std::size_t>(j)] = x;
        signCount[j + 1] = signCount[j] + (std::signbit(x) ? 1 : 0);
    }

    // U x = y. Now signCount[c] = unknowns from c on with the sign bit set.
    signCount[n_] = 0;
    for (int r = n_ - 1; r >= 0; --r) {
        double x = b[static_cast<std::size_t>(r)];
        const int upperBegin = upperStart_[static_cast<std::size_t>(r)];
        const int upperEnd = upperStart_[static_cast<std::size_t>(r) + 1];
        if (IsNegativeZero(x)) {
            int gapBegin = r + 1;
            for (int p = upperBegin; p < upperEnd; ++p) {
                const int c = upperColumns[p];
                if (IsNegativeZero(x) && signCount[gapBegin] > signCount[c]) x = 0.0;
                x = x - b[static_cast<std::size_t>(c)] * upperValues[p];
                gapBegin = c + 1;
            }
            if (IsNegativeZero(x) && signCount[gapBegin] > signCount[n_]) x = 0.0;
        } else {
            for (int p = upperBegin; p < upperEnd; ++p)
                x = x - b[static_cast<std::size_t>(upperColumns[p])] * upperValues[p];
        }
        x = x / diagonal[r];
        b[static_cast<std::size_t>(r)] = x;
        signCount[r] = signCount[r + 1] + (std::signbit(x) ? 1 : 0);
    }
    singularEquation_ = FirstNotFinite(b);
    return singularEquation_ < 0 ? SolveStatus::Solved : SolveStatus::Singular;
}

std::vector<double> SparseSolver::SingularMode() const
{
    if (singularEquation_ < 0) return {};
    const int j = singularEquation_;
    const double* const upperValues = values_.data() + upperOffset_;
    const double* const diagonal = values_.data() + diagonalOffset_;
    std::vector<double> x(static_cast<std::size_t>(n_), 0.0);
    x[static_cast<std::size_t>(j)] = 1.0;
    for (int i = j - 1; i >= 0; --i) {
        double sum = 0.0;
        for (int p = upperStart_[static_cast<std::size_t>(i)]; p < upperStart_[static_cast<std::size_t>(i) + 1]; ++p) {
            const int c = upperColumns_[static_cast<std::size_t>(p)];
            if (c > j) break;  // ascending: the rest meet zeros
            sum += upperValues[p] * x[static_cast<std::size_t>(c)];
        }
        x[static_cast<std::size_t>(i)] = -sum / diagonal[i];
    }
    return x;
}

// ---------------------------------------------------------------- kept assembly

void KeptAssembly::AddElement(std::span<const std::size_t> slots, std::span<const double* const> cells)
{
    if (slots.size() != cells.size())
        throw std::invalid_argument("KeptAssembly: " + std::to_string(slots.size()) + " slots for " +
                                    std::to_string(cells.size()) + " cells");
    elementSlots_.insert(elementSlots_.end(), slots.begin(), slots.end());
    elementCells_.insert(elementCells_.end(), cells.begin(), cells.end());
    elementStart_.push_back(elementSlots_.size());
}

void KeptAssembly::Finish(std::size_t slotCount)
{
    // Each slot's cells in the order the elements add them (a stable count sort).
    slotStart_.assign(slotCount + 1, 0);
    for (std::size_t slot : elementSlots_) {
        if (slot >= slotCount)
            throw std::out_of_range("KeptAssembly: slot " + std::to_string(slot) + " of " + std::to_string(slotCount));
        ++slotStart_[slot + 1];
    }
    for (std::size_t s = 0; s < slotCount; ++s) slotStart_[s + 1] += slotStart_[s];
    slotCells_.resize(elementCells_.size());
    std::vector<std::size_t> next(slotStart_.begin(), slotStart_.end() - 1);
    for (std::size_t p = 0; p < elementSlots_.size(); ++p) slotCells_[next[elementSlots_[p]]++] = elementCells_[p];
    elementCells_ = {};
    values_.assign(slotCount, 0.0);
    marked_.assign(slotCount, 0);
    markedSlots_.clear();
}

void KeptAssembly::MarkChanged(std::size_t element)
{
    for (std::size_t p = elementStart_.at(element); p < elementStart_[element + 1]; ++p) {
        const std::size_t slot = elementSlots_[p];
        if (marked_[slot]) continue;
        marked_[slot] = 1;
        markedSlots_.push_back(slot);
    }
}

void KeptAssembly::Refresh()
{
    for (std::size_t slot : markedSlots_) {
        double sum = 0.0;
        for (std::size_t c = slotStart_[slot]; c < slotStart_[slot + 1]; ++c) sum += *slotCells_[c];
        values_[slot] = sum;
        marked_[slot] = 0;
    }
    markedSlots_.clear();
}

}  // namespace tornquil
