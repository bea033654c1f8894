// The job of one engine run: the frame model as read and prepared, the state
// of the analysis and the histories of the accepted steps, which the steps of
// the job (analyse_frame.h) fill in.
#pragma once

#include "common/cal_codes.h"
#include "common/exchange_files.h"
#include "common/frame_codes.h"
#include "common/pushover_limits.h"
#include "engine/job_values.h"
#include "engine/progress_sink.h"
#include "engine/record_store.h"
#include "engine/records.h"
#include "engine/solver.h"
#include "platform/files.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tornquil {

// Pieces of one pile at most. The elimination takes a pivot below 1e-12 of
// its row's diagonal for a mechanism, and the pivots a pile leaves fall with
// the number of its pieces (about as its cube, for bending): the PC sample
// cut at 0.0047 m (8,500 pieces a pile) ends its push at step 7 of 37 as
// singular, at 0.01 m (4,000) it does not. A real pile (100 m at 0.1 m) has
// 1,000; a finer cut is refused before the run, naming this reason.
constexpr double kMaxPilePieces = 2000.0;

// Members of the frame at most, the file's own or the pieces of the
// subdivision. The largest frame the screens make: two pile rows of 20 piles
// at one place, examined as one frame across the face line, each pile of up
// to kMaxPilePieces pieces (about 200 m at the screen's finest pitch, 0.1 m),
// 80,000 pieces; the bound leaves 20,000 more for the deck and the other
// chains. Beyond it the model is refused before it runs: its step files
// alone would take gigabytes and the run hours.
constexpr double kMaxPieces = 2.0 * cal_codes::kMaxPileLines * kMaxPilePieces + 20000.0;

// Lines of the frame-model file at most: its block heads and run settings,
// and the rows of its other blocks (sections, soil layers, nodes, crane node
// weights, members, chains, side batters), each at most one a node or
// member of a frame of kMaxPieces members, and of at most two lines.
constexpr std::size_t kFrameFileBlocks = 9;
constexpr std::size_t kMaxFrameFileLines =
    2 * kFrameFileBlocks + 2 * (kFrameFileBlocks - 2) * (static_cast<std::size_t>(kMaxPieces) + 1);

class CFrameAnalysis {
public:
    /// folder: where the frame-model file is read and the results are written.
    explicit CFrameAnalysis(std::filesystem::path folder, ProgressSink* progress = nullptr);

    bool CancelRequested() { return Progress->CancelRequested(); }

    std::filesystem::path Folder;
    /// The run's outputs, held as temporary files until the run ends; a run
    /// that fails leaves the previous results as they were.
    mutable OutputSet Outputs;
    ProgressSink* Progress;
    JobValues Job;

    std::vector<std::unique_ptr<CSectionData>> ZaiList;
    std::vector<std::unique_ptr<CSoilLayer>> DosoList;
    RecordStore<CFrameNode> Nodes;       // every node, in the order of NodeList
    std::vector<CFrameNode*> SttenList;  // file nodes
    std::vector<CFrameNode*> NodeList;   // file nodes, then made nodes
    std::vector<std::unique_ptr<CFrameMember>> FileBuzaiList;
    std::vector<CFrameMember*> BuzaiList;  // analysis members
    std::vector<std::unique_ptr<CPile>> PileList;
    std::vector<CFrameNode*> PileSpringNodes;

    CalculationMethod CalcMethod = CalculationMethod::Frame;
    int MaxIterations = 0;
    int DofCount = 0;
    double ElementPitch = 0.0;
    double KhStart = 0.0;
    double KhStep = 0.0;
    double CheckMu = 0.0;
    int CheckRFlag = 0;
    int ElasticLimitStep = -1, AxialLimitStep = -1, UltimateStep = -1;
    DirectionEnd DirectionEndCode = DirectionEnd::Unknown;  // why the current direction ended
    double CheckKh = 0.0;
    double CheckWeight = 0.0;
    double Tolerance[3] = {};
    int MaxSteps = 0;

    // Frame method
    std::vector<double> LoadVector;
    std::vector<double*> DofTable;  // equation k -> the node displacement component it solves
    double StepLoadSum[3] = {};     // vertical, horizontal, moment of the current load step
    double HeadDispSum[3] = {}, PrevHeadDispSum[3] = {};
    bool UseDenseSolver = false;  // the plain n x n elimination (same results), for checks

    /// Per chain of PileList, the head axial force [kN] of the current step's
    /// first, elastic iteration (NoteHeadAxialForces).
    std::vector<double> StepHeadAxialForce;

    // Histories of the accepted steps of the current direction
    std::vector<double> LoadHistory, DispHistory, KhHistory;
    /// Mean pile-head displacement along the push [m]: negative where the
    /// heads stand against it (DispHistory holds its size).
    std::vector<double> PushDispHistory;
    /// Signed mean head displacement of the last accepted step [m], 0 before
    /// the first.
    double LastStepDisp() const { return PushDispHistory.empty() ? 0.0 : Job.DirSign * PushDispHistory.back(); }
    std::vector<int> IterHistory;
    std::vector<std::string> BendStateHistory, AxialStateHistory;
    std::vector<double> AppliedSumV, AppliedSumH, AppliedSumM;
    std::vector<double> HeadSumV, HeadSumH, HeadSumM;

    // Progress window
    double MemoryEstimate = 0.0;                  // MB
    ProgressView View;                            // texts and the positions the bars show
    int DirBarPrevious = 0, StepBarPrevious = 0;  // bar positions before their last advance

    // The solution of the frame method
    std::unique_ptr<SparseSolver> Solver;
    std::unique_ptr<SolveMonitor> Monitor;
    std::vector<double> DenseMatrix;
    int SingularEquation = -1;                // of the last Singular solve, 0-based
    RecordStore<CFrameMember> Pieces;         // members made by the subdivision
    std::vector<CFrameMember*> FrameMembers;  // the members assembled as 6 x 6 elements
    KeptAssembly Kept;                        // frame members, then springs
    std::vector<unsigned> KeptVersion;        // per frame member, its W's version in Kept
    bool KeptOnce = false;                    // Kept holds every element
    ProgressSink SilentProgress;              // the sink of a job run without a window
};

}  // namespace tornquil
