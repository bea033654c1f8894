// One whole direction of the frame method (calculation method 0) on pier
// frames of growing size, dense loop against the fill-pattern solver: reading
// and preparing the frame model, then every load step of the first direction
// with its iterations (assembly, solve, member forces, hinges, convergence),
// recording and step files. The run is cancelled as the second direction
// starts.
//
//   build/bench/direction_bench [--benchmark_filter=Sparse]
//
// Counters: n equations, steps accepted in the direction, matrix_MB the
// bytes the solver holds for the stiffness matrix.
//
// BM_DirectionFileMembers: one pile cut by the frame-model file itself into
// many members (pitch 0): the work of a step grows with the member count,
// not with its square.

#include "engine/analyse_frame.h"
#include "engine/frame_analysis.h"
#include "engine/frame_method.h"
#include "engine/tests/frame_builder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace tornquil;

constexpr double kPileSpacing_m = 4.0;
constexpr double kTip_m = -40.0, kHead_m = 10.0;  // elevations; the ground is at 0
constexpr double kPitch_m = 0.5;                  // subdivision pitch: about 300 equations per pile
constexpr int kSteps = 20;

// `piles` vertical pipe piles (40 m in sand, 10 m free) under a deck beam,
// weights on the heads; every member follows its moment-curvature relation.
test::FrameModel PierFrame(int piles)
{
    test::FrameModel m;
    m.maxSteps = kSteps;
    m.maxIterations = 20;
    m.khStart = 0.01;
    m.khStep = 0.01;
    m.tolerance = 1.0;
    m.pitch = kPitch_m;
    m.zai = {test::PipeSection(1.0, 0.012, 2.0e8, 235000.0), test::GivenSection(1.5, 1.0, 0.3)};
    m.soil = {test::SandLayer(8000.0, 20.0), test::kNoSoil};
    for (int p = 0; p < piles; ++p) {
        const double x = kPileSpacing_m * p;
        const int tip = static_cast<int>(m.nodes.size());
        m.nodes.push_back({x, kTip_m, 2, 0});
        m.nodes.push_back({x, 0.0});
        m.nodes.push_back({x, kHead_m, 3, 0, 0.0, 1500.0});
        const int member = static_cast<int>(m.members.size());
        m.members.push_back({tip, tip + 1, 0, 0, 1});
        m.members.push_back({tip + 1, tip + 2, 0, 1, 1});
        m.chains.push_back({{member, member + 1}});
    }
    if (piles > 1) {
        test::FrameChain deck{{}, 0};
        for (int p = 0; p + 1 < piles; ++p) {
            deck.members.push_back(static_cast<int>(m.members.size()));
            m.members.push_back({3 * p + 2, 3 * p + 5, 1, 1, 1});
        }
        m.chains.push_back(deck);
    }
    return m;
}

// Cancels the run once the second direction begins; counts the steps the
// first one accepted.
class FirstDirectionOnly : public ProgressSink {
public:
    void Update(const ProgressView& view) override
    {
        secondDirection_ = view.DirBarPos >= 2;
        if (!secondDirection_ && job != nullptr) steps = job->KhHistory.size();
    }
    bool CancelRequested() override { return secondDirection_; }

    const CFrameAnalysis* job = nullptr;
    std::size_t steps = 0;

private:
    bool secondDirection_ = false;
};

class ModelFolder {
public:
    explicit ModelFolder(const std::string& text)
        : path_(std::filesystem::temp_directory_path() / ("direction_bench_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
        std::string crlf;
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        std::ofstream(path_ / kFrameFile, std::ios::binary) << crlf;
    }
    ~ModelFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One pile of the same size under a head weight, its embedded 40 m cut into
// `members` members by the file.
test::FrameModel PileOfFileMembers(int members)
{
    test::FrameModel m = PierFrame(1);
    m.pitch = 0.0;
    m.nodes.clear();
    m.members.clear();
    m.chains = {{{}, 2}};
    for (int k = 0; k <= members; ++k) m.nodes.push_back({0.0, kTip_m * (members - k) / members});
    m.nodes.front().support = 2;
    m.nodes.push_back({0.0, kHead_m, 3, 0, 0.0, 1500.0});
    for (int k = 0; k <= members; ++k) {
        m.chains[0].members.push_back(k);
        m.members.push_back({k, k + 1, 0, k < members ? 0 : 1, 1});
    }
    return m;
}

void RunDirection(benchmark::State& state, const test::FrameModel& model, bool dense)
{
    const ModelFolder folder(model.Text());
    int n = 0;
    std::size_t steps = 0, matrixBytes = 0;
    for (auto _ : state) {
        FirstDirectionOnly sink;
        CFrameAnalysis job(folder.path(), &sink);
        sink.job = &job;
        job.UseDenseSolver = dense;
        AnalyseFrame(job);
        n = job.DofCount;
        steps = sink.steps;
        matrixBytes = MatrixBytes(job);
    }
    if (steps == 0) throw std::runtime_error("the benchmark frame accepted no load step");
    state.counters["n"] = n;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["matrix_MB"] = static_cast<double>(matrixBytes) / (1024.0 * 1024.0);
}

void BM_DirectionFileMembers(benchmark::State& state)
{
    RunDirection(state, PileOfFileMembers(static_cast<int>(state.range(0))), false);
}

BENCHMARK(BM_DirectionFileMembers)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_DirectionDense(benchmark::State& state)
{
    RunDirection(state, PierFrame(static_cast<int>(state.range(0))), true);
}

void BM_DirectionSparse(benchmark::State& state)
{
    RunDirection(state, PierFrame(static_cast<int>(state.range(0))), false);
}

// Piles under the deck: n = about 300, 900, 2100, 3900, 6000.
void FrameSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(3)->Arg(7)->Arg(13)->Arg(20);
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_DirectionDense)->Apply(FrameSizes);
BENCHMARK(BM_DirectionSparse)->Apply(FrameSizes);

}  // namespace

BENCHMARK_MAIN();
