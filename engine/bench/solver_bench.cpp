// One solve of a pier frame's stiffness system, dense loop against the
// fill-pattern solver, for growing frames (n from about 300 to 6000).
//
//   build/bench/solver_bench [--benchmark_filter=Sparse]
//
// Counters: n equations, matrix_MB the bytes held for the matrix.

#include "engine/bench/frame_like.h"
#include "engine/solver.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace tornquil;

constexpr double kBytesPerMB = 1024.0 * 1024.0;

void Check(SolveStatus status)
{
    if (status != SolveStatus::Solved) throw std::runtime_error("the benchmark frame did not solve");
}

void BM_DenseSolve(benchmark::State& state)
{
    const ElementSystem system = FrameLikeSystem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<double> assembled = AssembleDense(system);
    std::vector<double> K, x;
    for (auto _ : state) {
        state.PauseTiming();
        K = assembled;
        x = system.load;
        state.ResumeTiming();
        Check(SolveDense(K, x));
        benchmark::DoNotOptimize(x.data());
    }
    const double n = system.equationCount;
    state.counters["n"] = n;
    state.counters["matrix_MB"] = n * n * sizeof(double) / kBytesPerMB;
}

void SparseSolveLoop(benchmark::State& state, SolveMonitor* monitor)
{
    const ElementSystem system = FrameLikeSystem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SparseSolver solver(PatternOf(system));
    std::vector<double> x;
    for (auto _ : state) {
        state.PauseTiming();
        AssembleInto(system, solver);
        x = system.load;
        state.ResumeTiming();
        Check(solver.Solve(x, monitor));
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["n"] = system.equationCount;
    state.counters["matrix_MB"] = static_cast<double>(solver.MatrixBytes()) / kBytesPerMB;
}

void BM_SparseSolve(benchmark::State& state) { SparseSolveLoop(state, nullptr); }

// As the frame method runs it: cancel flag read and pump clock checked per row.
void BM_SparseSolveMonitored(benchmark::State& state)
{
    bool cancel = false;
    int pumps = 0;
    SolveMonitor monitor([&] { return cancel; }, [&] { ++pumps; });
    SparseSolveLoop(state, &monitor);
}

// Per iteration before the solve: every element cell added into the pattern,
// through slots found once per run.
void BM_SparseAssemble(benchmark::State& state)
{
    const ElementSystem system = FrameLikeSystem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SparseSolver solver(PatternOf(system));
    const std::vector<std::size_t> slots = CellSlots(system, solver);
    for (auto _ : state) {
        AssembleInto(system, slots, solver);
        benchmark::ClobberMemory();
    }
    state.counters["n"] = system.equationCount;
}

// Once per run: the symbolic factorisation.
void BM_SparseAnalyse(benchmark::State& state)
{
    const ElementSystem system = FrameLikeSystem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const CouplingPattern pattern = PatternOf(system);
    for (auto _ : state) {
        SparseSolver solver(pattern);
        benchmark::DoNotOptimize(&solver);
    }
    state.counters["n"] = system.equationCount;
}

// (piles, embedded pieces per pile): n = 290, 1000, 2000, 4000, 6000.
void FrameSizes(benchmark::internal::Benchmark* b)
{
    b->Args({2, 45})->Args({4, 80})->Args({8, 80})->Args({16, 80})->Args({24, 80});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DenseSolve)->Apply(FrameSizes);
BENCHMARK(BM_SparseSolve)->Apply(FrameSizes);
BENCHMARK(BM_SparseSolveMonitored)->Apply(FrameSizes);
BENCHMARK(BM_SparseAssemble)->Apply(FrameSizes);
BENCHMARK(BM_SparseAnalyse)->Apply(FrameSizes);

}  // namespace

BENCHMARK_MAIN();
