// The job of one engine run: reads the frame model, prepares the piles and
// analyses the frame in both directions by the model's calculation method.
#pragma once

#include "common/cal_codes.h"
#include "common/exchange_files.h"
#include "common/frame_codes.h"
#include "common/pushover_limits.h"
#include "engine/fatal_error.h"
#include "engine/job_values.h"
#include "engine/progress.h"
#include "engine/record_store.h"
#include "engine/records.h"
#include "engine/singular_mode.h"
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

/// The push direction d (0 or 1) in words: "海→陸", "陸→海" (perpendicular
/// study) or "左→右", "右→左".
std::string DirectionWords(StudyDirection caption, int d);


class CFrameAnalysis {
public:
    /// folder: where the frame-model file is read and the results are written.
    explicit CFrameAnalysis(std::filesystem::path folder, ProgressSink* progress = nullptr);

    /// The whole job; throws FatalInputError for a model it cannot analyse.
    void Run();

    // Reading and preparation
    void ReadFrameFile();
    void PrepareKui();
    void SubdivideKui();
    void UseFileMembers();
    void MarkLoadedNodes();
    void CountHinges();
    void SetKuiBeta();
    void ComputeKuiCapacity();
    void SetFileMemberSubgrade();
    void WriteModelLists();

    // Per direction
    void SetSubgradeCoefficients();
    void SetKuiDirection(int d);

    // Calculation methods: 0 when both directions ran to their ends, -1 when cancelled.
    int RunFrame();
    int RunTransferFrame();
    int RunTransfer();

    // Frame method (frame_method.cpp)
    void NumberDofs();
    void ApplyDirectionSign();
    void CommitStep();
    void BuildLoadVector();
    void AssembleStiffness(int iteration);
    /// Solves for the loads of LoadVector. The solver's status; Solved puts
    /// the solution into the node displacements, otherwise they take the
    /// loads; Cancelled abandons the iteration.
    SolveStatus SolveEquations();
    /// What the last Singular solve leaves free, for the engineer, read from
    /// the mode of its zero pivot: the whole frame moving without a support
    /// (which direction), or the node that moves most and how; then what to
    /// check, in parentheses. Starts with ": " when the motion is known.
    /// `supports` (when given) tells whether the free motion is one of the
    /// supports: the whole frame, or one that moves a pile tip.
    std::string SingularReason(bool* supports = nullptr) const;
    /// A node by its number in the report's node list (from 1) and its x, y,
    /// or a node made by the subdivision by the member it lies on.
    std::string NodePlace(const CFrameNode& node) const;
    /// K x from the element and spring matrices as last assembled, and per
    /// equation the sum of the magnitudes of its terms.
    std::vector<double> StiffnessTimes(const std::vector<double>& x, std::vector<double>& magnitude) const;
    /// Whether moving every node by 1 along x (component 0) or y (1) meets no
    /// resistance: no support and no spring holds the frame that way.
    bool TranslationIsFree(int component) const;
    /// The pile chain (its index in PileList) whose tip the mode `shape` of
    /// `nodes` moves most, by more than a hundredth of the mode's largest
    /// translation; -1 when it moves no tip that far.
    int MovingPileTip(const std::vector<const CFrameNode*>& nodes, const std::vector<NodeMode>& shape) const;
    /// End forces, face forces and GlobalEndForce of every frame member.
    void ComputeMemberForces();
    /// The frame method's ComputeMemberForces and UpdateMemberHinges, member
    /// by member in one walk.
    void RecoverFrameMembers();
    /// Every member's hinge ratios, then for a hinge member its rigidities
    /// and hinge state.
    void UpdateMemberHinges();
    /// The axial state and spring of every pile chain, after the members'.
    void UpdateAxialStates();
    /// 0 converged, 1 not converged.
    int CheckConvergence(int iteration);
    /// Mean horizontal pile-head displacement over the pile chains [m].
    double MeanHeadDisplacement() const;
    bool IsPileChain(const CPile& pile) const;

    // Transfer-matrix and frame method (transfer_method.cpp): the embedded
    // part of every pile is a spring at its ground node.
    void NumberDofsTransferFrame();
    void BuildLoadVectorTransferFrame();
    void AssembleStiffnessTransferFrame(int iteration);
    void ComputeMemberForcesTransferFrame();
    void RecoverTransferFrameMembers();

    // Transfer-matrix method: every pile is a spring at its head node.
    void NumberDofsTransfer();
    void BuildLoadVectorTransfer();
    void AssembleStiffnessTransfer(int iteration);
    void ComputeMemberForcesTransfer();
    void RecoverTransferMembers();

    // Step recording (step_record.cpp)
    /// 0 accepts the iteration as the step. `meanDisp` and `prevDisp` are
    /// the signed mean head displacements of the iteration and of the
    /// previous step [m]; `loadSign` is the direction's sign of the load.
    int CheckPeak(int converged, int step, double meanDisp, double prevDisp, double loadSign) const;
    /// 0 recorded, -1 when the pile heads moved beyond the displacement stop.
    int RecordStep(int step, int iteration);
    void SumHeadForces();
    void ClearHistories();

    /// The fatal error of direction d that accepted no step: the file, the
    /// direction and `reason`.
    FatalInputError NoStepError(int d, const std::string& reason) const;
    /// Why the first step of a direction fails when the frame yields under
    /// its load (`what` happens), with what the user may change; `ifSo`
    /// gives it as the likely cause of a step that did not converge.
    /// Whether a member bends with less than its elastic rigidity.
    bool AnyMemberYielded() const;
    std::string FirstStepCollapse(const std::string& what, bool ifSo = false) const;
    /// With a pile tip of the frame free: that it is, and the settings that
    /// hold the frame up; otherwise empty.
    std::string FreeTips() const;
    /// Keeps per pile chain the head axial force of the current step's first
    /// iteration: the elastic frame under the step's load.
    void NoteHeadAxialForces();
    /// When the elastic frame puts a pile beyond its bearing capacity under
    /// the current step's load (the pier as typed cannot carry it): "杭 n: "
    /// (the pile furthest beyond it), the force and the capacity with its
    /// parts, the soil the tip stands in, that the step `ends` so, and what
    /// the user may change; otherwise empty. Forces that grow only as the
    /// frame yields into a mechanism are not its cause.
    std::string BearingExceeded(const std::string& ends) const;

    // Progress window texts and bars (progress.cpp)
    void ShowProgress();
    void SetDirectionText(int d);
    void StepProgress(int s);
    bool CancelRequested() { return Progress->CancelRequested(); }

    // Result files (result_files.cpp)
    void WritePmaxFile(int d);
    void WriteStepFiles(int step, int iteration);
    void WriteDirectionFiles(int d);

    /// Writes "CAL_FLG" with the run's other outputs, renames them all into
    /// place and removes the result files of an earlier run that this run
    /// did not write, so that the folder holds one run's results.
    void WriteFlagFile(int result);
    /// Refuses a subdivision that cuts a pile into more than kMaxPilePieces.
    void RefuseFinePileCuts() const;

    std::filesystem::path Folder;
    /// The run's outputs, held as temporary files until the run ends; a run
    /// that fails leaves the previous results as they were.
    mutable OutputSet Outputs{OutputSet::Checksums::Skipped};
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
    /// Bytes held for the stiffness matrix by the solver in use (0 before the numbering).
    std::size_t MatrixBytes() const;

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
    double MemoryEstimate = 0.0;  // MB
    ProgressView View;            // texts and the positions the bars show

private:
    // The routines a calculation method puts in the places of the frame method's.
    struct MethodRoutines {
        void (CFrameAnalysis::*numberDofs)();
        void (CFrameAnalysis::*buildLoadVector)();
        void (CFrameAnalysis::*assembleStiffness)(int iteration);
        /// The member forces, then every member's hinge ratios and state.
        void (CFrameAnalysis::*recoverMembers)();
    };
    int RunDirections(const MethodRoutines& method);

    // Shared steps of the three methods (frame_method.cpp).
    /// Equation numbers of the nodes (all, or those with InFrame 1; the others
    /// get none), DofCount, DofTable and LoadVector.
    void NumberNodes(bool frameNodesOnly);
    /// Transfer-matrix methods: the members inSpring picks take field transfer
    /// matrices and leave their nodes out of the frame; the others are
    /// numbered as frame members.
    void NumberSpringFrame(bool (*inSpring)(const CFrameMember&));
    /// Fill pattern of the assembled members and the pile springs.
    void PrepareSolver();
    /// Node loads of the current kh and the equivalent loads of the assembled
    /// members, with their sums. keepGivenHorizontal: a node with a given
    /// horizontal load keeps it instead of kh times its weight.
    void BuildLoads(bool frameNodesOnly, bool keepGivenHorizontal);
    /// The element matrices of an iteration: Beta of the embedded members,
    /// then the field transfer matrix of a member with Size kTransferDim or
    /// the stiffness and force matrices of a frame member.
    void BuildMemberMatrices();
    void ClearStiffness();
    /// Where each element's free cells go in the fill pattern.
    struct AssemblyPlaces {
        std::vector<std::size_t> Start{0};  // element e: entries Start[e] .. Start[e + 1]
        std::vector<int> Cell;              // k * size + j, in ascending k, then j
        std::vector<std::size_t> Slot;      // in the solver's stored values
    };
    /// The dense matrix: K(dof[k] - 1, dof[j] - 1) += cells[k * size + j]
    /// for the free DOFs, in ascending k, then j.
    void AddToDense(const double* dof, int size, const double* cells);
    /// Every assembled member's global stiffness, then every pile spring at
    /// its node: into the dense matrix, or into the solver from the kept
    /// assembly. membersMarked: MarkIfRebuilt has seen every frame member.
    void AddFrameAndSprings(bool membersMarked = false);
    /// Marks frame member e for the kept assembly when its stiffness was
    /// built since the kept assembly last took it (or never took it).
    void MarkIfRebuilt(size_t e);
    /// The node displacements := LoadVector.
    void CopyLoadsToUnknowns();

    /// Lists a piece of the subdivision as an analysis member of its chain.
    CFrameMember* AddPiece(CFrameMember* piece);
    int AdvanceBar(int& shown, int max);
    int dirBarPos_ = 0, stepBarPos_ = 0;  // bar positions before their last advance
    std::unique_ptr<SparseSolver> solver_;
    std::unique_ptr<SolveMonitor> monitor_;
    std::vector<double> dense_;
    int singularEquation_ = -1;                // of the last Singular solve, 0-based
    RecordStore<CFrameMember> pieces_;         // members made by the subdivision
    std::vector<CFrameMember*> frameMembers_;  // the members assembled as 6 x 6 elements
    KeptAssembly kept_;                        // frame members, then springs
    std::vector<unsigned> keptVersion_;        // per frame member, its W's version in kept_
    bool keptOnce_ = false;                    // kept_ holds every element
    ProgressSink silent_;
};

}  // namespace tornquil
