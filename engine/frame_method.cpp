// Calculation method 0: the whole frame, deck and pile elements on soil
// springs, pushed in both directions by a growing seismic coefficient; every
// load step iterated with secant rigidities until the pile heads settle.
#include "engine/frame_method.h"

#include "engine/hinges.h"
#include "engine/member_forces.h"
#include "engine/member_loads.h"
#include "engine/pile_springs.h"
#include "engine/progress.h"
#include "engine/singular_reason.h"
#include "engine/step_record.h"
#include "engine/subgrade.h"
#include "engine/write_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tornquil {

namespace {
constexpr int kDirections = 2;
constexpr size_t kFetchAhead = 4;  // members (FetchRecoveryAhead and the like)

/// The forces of a frame member from the solved displacements.
void RecoverForces(CFrameMember& m)
{
    FillEndForces(m);
    RigidZoneFaceForces(m);
    TurnEndForcesGlobal(m);
}

/// A member's hinge ratios, then for a hinge member its rigidities and state.
void RecoverHinge(CFrameMember& m)
{
    UpdateHingeRatios(m);
    if (m.HingeFlag == Code(MemberLaw::Nonlinear)) UpdateMember(m);
}

/// Beta of an embedded member, then its element matrices: the field
/// transfer matrix of a member with Size kTransferDim, else the stiffness
/// and force matrices. A member in soil without subgrade reaction (Beta 0)
/// takes the transfer matrix of the plain beam.
void BuildMatrices(CFrameMember& m)
{
    if (m.NValue > 0.0) {
        ComputeBeta(m);
    } else {
        m.Beta = -1.0;
    }
    PassRigidities(m);
    if (m.StiffMatrix.Size == CElementMatrix::kTransferDim) {
        m.StiffMatrix.RefreshTransfer();
    } else {
        m.StiffMatrix.RefreshStiffness();
        m.ForceMatrix.RefreshForceMatrix();
    }
}
/// Where each element's free cells go in the fill pattern.
struct AssemblyPlaces {
    std::vector<std::size_t> Start{0};  // element e: entries Start[e] .. Start[e + 1]
    std::vector<int> Cell;              // k * size + j, in ascending k, then j
    std::vector<std::size_t> Slot;      // in the solver's stored values
};
}  // namespace

int RunFrame(CFrameAnalysis& job)
{
    return RunDirections(job, {NumberDofs, BuildLoadVector, AssembleStiffness, RecoverFrameMembers});
}

// Both directions, steps and iterations; the method's own routines number
// the DOFs, build the loads, assemble and recover the member forces.
int RunDirections(CFrameAnalysis& job, const MethodRoutines& method)
{
    method.numberDofs(job);
    ShowProgress(job);
    for (int d = 0; d < kDirections; ++d) {
        job.ElasticLimitStep = job.AxialLimitStep = job.UltimateStep = -1;
        job.Job.DirSign = d == 0 ? 1.0 : -1.0;
        ApplyDirectionSign(job);
        SetKuiDirection(job, d);
        SetSubgradeCoefficients(job);
        WritePmaxFile(job, d);
        job.Job.KhCurrent = job.Job.DirSign * job.KhStart;
        job.KhStep = job.Job.DirSign * job.KhStep;  // in place: negative increments in direction 1
        ClearHistories(job);
        CommitStep(job);
        SetDirectionText(job, d);

        // Why the direction ended; it matters when no step was accepted.
        std::string endReason = "荷重ステップ数 " + std::to_string(job.MaxSteps) + " が正ではありません";
        job.DirectionEndCode = DirectionEnd::StepLimit;  // unless something ends it earlier
        bool directionEnds = false;
        for (int step = 0; step < job.MaxSteps && !directionEnds; ++step) {
            method.buildLoadVector(job);
            StepProgress(job, step);
            if (job.CancelRequested()) {
                job.DirectionEndCode = DirectionEnd::Cancelled;
                break;
            }
            bool accepted = false;
            job.StepHeadAxialForce.assign(job.PileList.size(), 0.0);
            for (int iteration = 0; iteration < job.MaxIterations; ++iteration) {
                if (job.CancelRequested()) {
                    job.DirectionEndCode = DirectionEnd::Cancelled;
                    directionEnds = true;
                    break;
                }
                method.assembleStiffness(job, iteration);
                const SolveStatus solved = SolveEquations(job);
                if (solved == SolveStatus::Singular && job.LoadHistory.empty()) {
                    // Singular before any step: on the elastic frame, or in a
                    // motion of the supports (the whole frame, a pile tip), the
                    // model itself cannot carry load; a yielded frame free to
                    // move otherwise collapses under the first step's load.
                    bool supports = false;
                    const std::string reason = SingularReason(job, &supports);
                    if (iteration > 0 && !supports) {
                        // A pile beyond its bearing capacity is what the frame
                        // hangs on; free tips, which let the piles turn in the
                        // ground, are named first.
                        const std::string free = FreeTips(job).empty() ? "" : FreeTips(job) + "。";
                        const std::string bearing = BearingExceeded(job, "骨組が不安定になります");
                        if (!bearing.empty()) throw NoStepError(job, d, free + bearing);
                        if (AnyMemberYielded(job))
                            throw NoStepError(job, d, free + FirstStepCollapse(job, "骨組が不安定になります"));
                    }
                    throw NoStepError(job, d, "第1ステップで剛性行列が特異です" + reason);
                }
                if (solved != SolveStatus::Solved) {  // singular later on, or abandoned on a cancel
                    job.DirectionEndCode =
                        solved == SolveStatus::Singular ? DirectionEnd::Singular : DirectionEnd::Cancelled;
                    directionEnds = true;
                    break;
                }
                method.recoverMembers(job);
                UpdateAxialStates(job);
                if (iteration == 0) NoteHeadAxialForces(job);
                const bool converged = CheckConvergence(job, iteration);
                const double delta = MeanHeadDisplacement(job);
                if (!CheckPeak(job, converged, step, delta, job.LastStepDisp(), job.Job.DirSign)) continue;
                if (RecordStep(job, step, iteration) != 0) {
                    // A frame that moves that far under the first step hangs on
                    // little: free tips, deck ends not held, or too large a kh.
                    endReason = "第1ステップで杭頭の変位が上限を超えました(" +
                                (FreeTips(job).empty() ? std::string("初期設計震度を小さくするか、杭先端支持条件と、"
                                                                     "上部工・連接版の結合条件を確認してください")
                                                       : FreeTips(job)) +
                                ")";
                    job.DirectionEndCode = DirectionEnd::DisplacementLimit;
                    directionEnds = true;
                    break;
                }
                SumHeadForces(job);
                WriteStepFiles(job, step, iteration);
                CommitStep(job);
                job.Job.KhCurrent = job.Job.KhCurrent + job.KhStep;
                accepted = true;
                break;
            }
            if (!accepted && !directionEnds) {  // the iteration limit
                const std::string limit = "反復回数の上限 " + std::to_string(job.MaxIterations) + " 回で収束しません";
                const std::string bearing = BearingExceeded(job, limit);
                endReason = bearing.empty()
                                ? "第1ステップが" + limit + (FreeTips(job).empty() ? "" : "(" + FreeTips(job) + ")") +
                                      FirstStepCollapse(job, "変位が収束しないときは", true)
                                : (FreeTips(job).empty() ? "" : FreeTips(job) + "。") + bearing;
                job.DirectionEndCode = DirectionEnd::NoConvergence;
                directionEnds = true;
            }
        }
        // A direction without an accepted step has no results to write: the
        // run computed nothing and fails (a cancel ends the run as cancelled).
        if (job.LoadHistory.empty() && !job.CancelRequested()) throw NoStepError(job, d, endReason);
        WriteDirectionFiles(job, d);
        StepProgress(job, -1);
    }
    if (job.CancelRequested()) {
        job.Progress->Close();
        return -1;
    }
    return 0;
}

bool AnyMemberYielded(const CFrameAnalysis& job)
{
    for (const CFrameMember* m : job.BuzaiList)
        if (m->EICur < m->EI) return true;
    return false;
}

std::string FreeTips(const CFrameAnalysis& job)
{
    const bool free = std::any_of(job.PileList.begin(), job.PileList.end(), [](const auto& pile) {
        return pile->IsPileChain() && pile->TipCode == ChainTip::Free;
    });
    return free ? "杭先端が自由です。杭先端支持条件と、上部工・連接版の結合条件を確認してください" : "";
}

void NoteHeadAxialForces(CFrameAnalysis& job)
{
    for (size_t r = 0; r < job.PileList.size() && r < job.StepHeadAxialForce.size(); ++r)
        if (job.PileList[r]->IsPileChain()) job.StepHeadAxialForce[r] = HeadAxialForce(*job.PileList[r]);
}

std::string BearingExceeded(const CFrameAnalysis& job, const std::string& ends)
{
    // The pile furthest beyond its capacity, and how many more are beyond theirs.
    int worst = -1, beyond = 0;
    double worstRatio = 1.0;
    for (size_t r = 0; r < job.PileList.size() && r < job.StepHeadAxialForce.size(); ++r) {
        if (!job.PileList[r]->IsPileChain()) continue;
        const double ratio = BearingRatio(*job.PileList[r], job.StepHeadAxialForce[r]);
        if (!(ratio > 1.0)) continue;
        ++beyond;
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worst = static_cast<int>(r);
        }
    }
    if (worst < 0) return "";
    const CPile& pile = *job.PileList[static_cast<size_t>(worst)];
    const double P = job.StepHeadAxialForce[static_cast<size_t>(worst)];
    const bool push = P > 0.0;
    auto kN = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f kN", v);
        return std::string(text);
    };
    char kh[32];
    std::snprintf(kh, sizeof kh, "%.3f", std::fabs(job.KhStart));

    // What the capacity is: the steel's yield load, or the soil's bearing with its parts.
    const double friction = pile.Perimeter * pile.FrictionSum;
    const bool steel = push ? pile.PushCapacity < pile.PushUltimate
                            : pile.PullCapacity < job.Job.KuiSelfWeight * pile.PileWeight + pile.PullUltimate;
    std::string capacity;
    if (steel)
        capacity = "鋼管の降伏軸力 " + kN(push ? pile.PushCapacity : pile.PullCapacity);
    else if (push)
        capacity = "押込み支持力 " + kN(pile.PushCapacity) + " (先端抵抗 " + kN(pile.PushUltimate - friction) +
                   "、周面摩擦 " + kN(friction) + ")";
    else
        capacity = "引抜き支持力 " + kN(pile.PullCapacity);

    // The soil the tip stands in.
    const CFrameMember& tip = *pile.FileBuzai.front();
    const bool clay = tip.CohesionMid > 0.0;
    char soil[96];
    if (clay)
        std::snprintf(soil, sizeof soil, "粘性土 (c = %.1f kN/m2)", tip.CohesionMid);
    else
        std::snprintf(soil, sizeof soil, "砂質土 (N = %.1f)", tip.NValue);

    std::string text = "杭 " + std::to_string(worst + 1) + ": 第1ステップ (kh = " + kh + ") の荷重による杭の" +
                       (push ? "押込み" : "引抜き") + "軸力 " + kN(std::fabs(P)) + " (弾性計算) が" + capacity +
                       " を超え、" + ends + "。杭先端は" + soil + " の層にあります";
    if (beyond > 1) text += "(ほかに " + std::to_string(beyond - 1) + " 本の杭も支持力を超えます)";
    text += "。この方向の水平保有耐力はこの荷重に達しません。";
    if (steel)
        text += "杭径・肉厚、腐食速度、鉛直荷重を見直して下さい";
    else if (push)
        text += std::string("杭長を延ばして杭先端を支持層に根入れするか、杭先端の地盤、") +
                (clay || pile.DrivingMethod != FileCode(cal_codes::PileInstall::Driven) ? "" : "杭先端の N 値、") +
                "鉛直荷重を見直して下さい";
    else
        text += "杭長、鉛直荷重を見直して下さい";
    return text;
}

std::string FirstStepCollapse(const CFrameAnalysis& job, const std::string& what, bool ifSo)
{
    char kh[32];
    std::snprintf(kh, sizeof kh, "%.3f", std::fabs(job.KhStart));
    const std::string collapse = "第1ステップ (kh = " + std::string(kh) + ") の荷重で杭・上部工が塑性化して" + what;
    const std::string change = "初期設計震度を小さくするか、杭径・肉厚、腐食速度、鉛直荷重を見直して下さい";
    if (ifSo)
        return "(収束打切り回数を増やしても" + collapse + "、この方向の水平保有耐力はこの荷重に達しません。" + change +
               ")";
    return collapse + "。この方向の水平保有耐力はこの荷重に達しません。" + change;
}

FatalInputError NoStepError(const CFrameAnalysis& job, int d, const std::string& reason)
{
    return FatalInputError(std::string(kFrameFile) + ": " + DirectionWords(job.Job.DirCaption, d) +
                           " 方向の荷重ステップが一つも成立しません: " + reason);
}

void NumberDofs(CFrameAnalysis& job)
{
    for (CFrameMember* m : job.BuzaiList) {
        m->StiffMatrix.Size = CElementMatrix::kDim;
        if (m->Flag9 == MemberKind::Deck) LoadsToLocal(*m);
    }
    NumberNodes(job, false);
    job.FrameMembers = job.BuzaiList;
    for (CFrameMember* m : job.FrameMembers) CopyDofNumbers(*m);
    PrepareSolver(job);
}

void NumberNodes(CFrameAnalysis& job, bool frameNodesOnly)
{
    // A free tip lets the pile's tip deflect and turn (no shear and no moment
    // there, as in the transfer methods' pile springs) but keeps the pile's
    // axial spring: the embedded members' a EA / L (SetAxialFactor)
    // stand on the tip, which stays held vertically. Left free, the pile
    // would carry no vertical load at all.
    std::vector<const CFrameNode*> seats;
    if (!frameNodesOnly)
        for (const auto& pile : job.PileList)
            if (pile->TipCode == ChainTip::Free && IsPileChain(job, *pile)) seats.push_back(pile->Buzai.front()->NodeI);

    int n = 0;
    for (auto& node : job.NodeList) {
        if (frameNodesOnly && node->InFrame == 0) {
            for (double& dof : node->Dof) dof = 0.0;  // no equations inside the pile springs
            continue;
        }
        // The support code is the count of free DOFs; other codes would leave
        // equations without a displacement.
        if (node->SupportCode < 0 || node->SupportCode > 3) {
            throw FatalInputError(std::string(kFrameFile) + ": 節点の支持条件 " + std::to_string(node->SupportCode) +
                                  " は扱えません(0 から 3)");
        }
        node->SetDofFlags();
        if (node->SupportCode == 3 && std::find(seats.begin(), seats.end(), node) != seats.end()) node->Dof[1] = 0.0;
        for (double& dof : node->Dof) {
            if (dof != 0.0) dof = ++n;
        }
    }

    bool anyPileInGround = false;
    for (const auto& pile : job.PileList) anyPileInGround = anyPileInGround || IsPileChain(job, *pile);
    if (!anyPileInGround) throw FatalInputError(std::string(kFrameFile) + ": 地盤中の杭がありません");

    job.DofCount = n;
    job.LoadVector.assign(n, 0.0);
    job.DofTable.clear();
    for (auto& node : job.NodeList) {
        for (int k = 0; k < 3; ++k) {
            if (node->Dof[k] != 0.0) job.DofTable.push_back(&node->Disp[k]);
        }
    }
}

void PrepareSolver(CFrameAnalysis& job)
{
    // The structure of the stiffness matrix is fixed for the run.
    CouplingPattern pattern(job.DofCount);
    for (const CFrameMember* m : job.FrameMembers) {
        int eq[6];
        for (int k = 0; k < 6; ++k) eq[k] = static_cast<int>(m->Dof[k]) - 1;
        pattern.Couple(std::span<const int>(eq, 6));
    }
    for (const CFrameNode* node : job.PileSpringNodes) {
        int eq[3];
        for (int k = 0; k < 3; ++k) eq[k] = static_cast<int>(node->Dof[k]) - 1;
        pattern.Couple(std::span<const int>(eq, 3));
    }
    job.Solver = std::make_unique<SparseSolver>(pattern);
    job.Monitor = std::make_unique<SolveMonitor>([&job] { return job.Progress->CancelRequested(); },
                                                 [&job] { job.Progress->Pump(); });
    if (job.UseDenseSolver)
        job.DenseMatrix.assign(static_cast<size_t>(job.DofCount) * static_cast<size_t>(job.DofCount), 0.0);

    // Where each free cell of an element or a spring goes.
    auto appendPlaces = [&job](const double* dof, int size, AssemblyPlaces& places) {
        for (int k = 0; k < size; ++k) {
            for (int j = 0; j < size; ++j) {
                if (!(dof[k] > 0.0 && dof[j] > 0.0)) continue;
                places.Cell.push_back(k * size + j);
                places.Slot.push_back(job.Solver->Slot(static_cast<int>(dof[k]) - 1, static_cast<int>(dof[j]) - 1));
            }
        }
        places.Start.push_back(places.Cell.size());
    };
    AssemblyPlaces memberPlaces, springPlaces;
    for (const CFrameMember* m : job.FrameMembers) appendPlaces(m->Dof, 6, memberPlaces);
    for (const CFrameNode* node : job.PileSpringNodes) appendPlaces(node->Dof, 3, springPlaces);

    // The assembly kept between iterations: members, then springs, as AddFrameAndSprings adds them.
    job.Kept = {};
    std::vector<const double*> cells;
    const auto addElement = [&](const AssemblyPlaces& places, std::size_t e, const double* matrix) {
        const std::span<const std::size_t> slots(places.Slot.data() + places.Start[e],
                                                 places.Start[e + 1] - places.Start[e]);
        cells.clear();
        for (std::size_t p = places.Start[e]; p < places.Start[e + 1]; ++p) cells.push_back(matrix + places.Cell[p]);
        job.Kept.AddElement(slots, cells);
    };
    for (std::size_t e = 0; e < job.FrameMembers.size(); ++e)
        addElement(memberPlaces, e, job.FrameMembers[e]->StiffMatrix.WMat);
    std::size_t p = 0;
    for (const auto& pile : job.PileList) {
        if (job.PileSpringNodes.empty() || !pile->IsPileChain()) continue;
        addElement(springPlaces, p, pile->SpringMatrix);
        ++p;
    }
    job.Kept.Finish(job.Solver->SlotCount());
    job.KeptVersion.assign(job.FrameMembers.size(), 0);
    job.KeptOnce = false;
}

std::size_t MatrixBytes(const CFrameAnalysis& job)
{
    if (job.UseDenseSolver) return job.DenseMatrix.size() * sizeof(double);
    return job.Solver ? job.Solver->MatrixBytes() : 0;
}

void ApplyDirectionSign(CFrameAnalysis& job)
{
    for (CFrameNode* node : job.SttenList) {
        if (node->Loaded != 1) continue;
        node->Load[0] = job.Job.DirSign * node->Load[0];
        node->Load[2] = job.Job.DirSign * node->Load[2];
    }
}

void CommitStep(CFrameAnalysis& job)
{
    for (CFrameMember* m : job.BuzaiList) {
        m->EACur = m->EA;
        m->EICur = m->EI;
        m->KhCur = m->KhBase;
        m->ECur = m->Zai->E;
        for (double& v : m->StepIncr) v = 0.0;
        m->HingeState = 0;
        m->StiffMatrix.ClearTransfer();
    }
    for (auto& pile : job.PileList) pile->ForgetStepValues();
}

void BuildLoadVector(CFrameAnalysis& job) { BuildLoads(job, false, false); }

void BuildLoads(CFrameAnalysis& job, bool frameNodesOnly, bool keepGivenHorizontal)
{
    for (double& v : job.LoadVector) v = 0.0;
    for (double& v : job.StepLoadSum) v = 0.0;
    size_t k = 0;
    for (auto& node : job.NodeList) {
        if (frameNodesOnly && node->InFrame == 0) continue;
        // A weight gives the horizontal load kh * W (kept in this form); where
        // the given horizontal load stays, only the weight beside the crane.
        if (keepGivenHorizontal && node->Loaded != 0) {
            if (node->SharedWeight != 0.0)
                node->Load[0] =
                    job.Job.DirSign * node->GivenH + (job.Job.KhCurrent / 0.01) * (node->SharedWeight * 0.01);
        } else if (node->Load[1] != 0.0) {
            node->Load[0] = (job.Job.KhCurrent / 0.01) * (node->Load[1] * 0.01);
        }
        const int sumSlot[3] = {1, 0, 2};  // horizontal, vertical, moment
        for (int c = 0; c < 3; ++c) {
            if (node->Dof[c] == 0.0) continue;
            job.LoadVector[k] = node->Load[c];
            job.StepLoadSum[sumSlot[c]] += node->Load[c];
            ++k;
        }
    }
    for (CFrameMember* m : job.FrameMembers) {
        BuildMemberLoads(*m);
        for (int j = 0; j < 6; ++j) {
            if (m->Dof[j] > 0.0) job.LoadVector[static_cast<size_t>(m->Dof[j]) - 1] += m->EqLoad[j];
        }
        job.StepLoadSum[1] += m->EqLoad[0];
        job.StepLoadSum[1] += m->EqLoad[3];
        job.StepLoadSum[0] += m->EqLoad[1];
        job.StepLoadSum[0] += m->EqLoad[4];
        job.StepLoadSum[2] += m->EqLoad[2];
        job.StepLoadSum[2] += m->EqLoad[5];
    }
    job.AppliedSumV.push_back(job.StepLoadSum[0]);
    job.AppliedSumH.push_back(job.StepLoadSum[1]);
    job.AppliedSumM.push_back(job.StepLoadSum[2]);
}

/// The dense matrix: K(dof[k] - 1, dof[j] - 1) += cells[k * size + j]
/// for the free DOFs, in ascending k, then j.
static void AddToDense(CFrameAnalysis& job, const double* dof, int size, const double* cells)
{
    const size_t n = static_cast<size_t>(job.DofCount);
    for (int k = 0; k < size; ++k) {
        if (!(dof[k] > 0.0)) continue;
        for (int j = 0; j < size; ++j) {
            if (!(dof[j] > 0.0)) continue;
            const size_t row = static_cast<size_t>(dof[k]) - 1, col = static_cast<size_t>(dof[j]) - 1;
            job.DenseMatrix[row * n + col] += cells[k * size + j];
        }
    }
}

/// Marks frame member e for the kept assembly when its stiffness was
/// built since the kept assembly last took it (or never took it).
static void MarkIfRebuilt(CFrameAnalysis& job, size_t e)
{
    const unsigned version = job.FrameMembers[e]->StiffMatrix.WVersion();
    if (job.KeptOnce && version == job.KeptVersion[e]) return;
    job.KeptVersion[e] = version;
    job.Kept.MarkChanged(e);
}

void AssembleStiffness(CFrameAnalysis& job, int /*iteration*/)
{
    // A pile's factor depends on its file members only: set once per pile
    // that has an embedded member, not once per member.
    // Each member's matrices right after its factor, in one walk over the
    // members (a factor reads only the file members' soil and lengths).
    // Every member of the frame method is a frame member (FrameMembers is
    // BuzaiList): a rebuilt one is marked for the kept assembly in the walk.
    std::vector<bool> factorSet(job.PileList.size(), false);
    for (size_t e = 0; e < job.BuzaiList.size(); ++e) {
        if (e + kFetchAhead < job.BuzaiList.size()) FetchMatrixInputsAhead(*job.BuzaiList[e + kFetchAhead]);
        CFrameMember* m = job.BuzaiList[e];
        if (m->NValue > 0.0) {
            CPile& pile = *job.PileList[m->PileIndex];
            if (!factorSet[m->PileIndex]) {
                SetAxialFactor(pile);
                factorSet[m->PileIndex] = true;
            }
            m->StiffMatrix.AxialFactor = pile.AxialFactor;
            m->ForceMatrix.AxialFactor = pile.AxialFactor;
        }
        BuildMatrices(*m);
        if (!job.UseDenseSolver) MarkIfRebuilt(job, e);
    }

    ClearStiffness(job);
    AddFrameAndSprings(job, true);
}

void BuildMemberMatrices(CFrameAnalysis& job)
{
    for (CFrameMember* m : job.BuzaiList) BuildMatrices(*m);
}

void ClearStiffness(CFrameAnalysis& job)
{
    if (job.UseDenseSolver) std::fill(job.DenseMatrix.begin(), job.DenseMatrix.end(), 0.0);
}

void AddFrameAndSprings(CFrameAnalysis& job, bool membersMarked)
{
    if (!job.UseDenseSolver) {
        // Only the entries of members rebuilt since the last assembly (and
        // of the springs, rebuilt every iteration) are summed again.
        if (!membersMarked)
            for (size_t e = 0; e < job.FrameMembers.size(); ++e) MarkIfRebuilt(job, e);
        size_t springs = 0;
        for (const auto& pile : job.PileList)
            if (!job.PileSpringNodes.empty() && pile->IsPileChain())
                job.Kept.MarkChanged(job.FrameMembers.size() + springs++);
        job.KeptOnce = true;
        job.Kept.Refresh();
        job.Solver->Load(job.Kept.Values());
        return;
    }
    for (size_t e = 0; e < job.FrameMembers.size(); ++e) {
        const CFrameMember& m = *job.FrameMembers[e];
        AddToDense(job, m.Dof, 6, m.StiffMatrix.WMat);
    }
    // PileSpringNodes holds the spring node of every pile in pile order (two
    // piles may share a head node).
    if (job.PileSpringNodes.empty()) return;  // the frame method
    size_t p = 0;
    for (const auto& pile : job.PileList) {
        if (!pile->IsPileChain()) continue;
        AddToDense(job, job.PileSpringNodes[p]->Dof, 3, pile->SpringMatrix);
        ++p;
    }
}

/// The node displacements := LoadVector.
static void CopyLoadsToUnknowns(CFrameAnalysis& job)
{
    for (size_t k = 0; k < job.DofTable.size(); ++k) *job.DofTable[k] = job.LoadVector[k];
}

SolveStatus SolveEquations(CFrameAnalysis& job)
{
    std::vector<double> b(job.LoadVector);
    job.SingularEquation = -1;
    const SolveStatus status = job.UseDenseSolver
                                   ? SolveDense(job.DenseMatrix, b, job.Monitor.get(), &job.SingularEquation)
                                   : job.Solver->Solve(b, job.Monitor.get());
    if (!job.UseDenseSolver) job.SingularEquation = job.Solver->SingularEquation();
    // The unknowns hold the solution, or the loads when there is none.
    if (status == SolveStatus::Solved) {
        constexpr size_t kAhead = 16;  // the nodes lie far apart: ask for them ahead
        for (size_t k = 0; k < b.size(); ++k) {
            if (k + kAhead < b.size()) FetchAhead(job.DofTable[k + kAhead], sizeof(double), true);
            *job.DofTable[k] = b[k];
        }
    } else {
        CopyLoadsToUnknowns(job);
    }
    return status;
}

void ComputeMemberForces(CFrameAnalysis& job)
{
    for (CFrameMember* m : job.FrameMembers) RecoverForces(*m);
}

void RecoverFrameMembers(CFrameAnalysis& job)
{
    // Every member of the frame method is a frame member (FrameMembers is
    // BuzaiList). A member's forces, ratios and state read its own values and
    // the solved displacements only, so member after member gives the bits
    // of pass after pass over all members, at one fetch of each member.
    const size_t count = job.FrameMembers.size();
    for (size_t e = 0; e < count; ++e) {
        // The nodes' displacements of a member whose own values are on their way.
        if (e + kFetchAhead < count) FetchRecoveryAhead(*job.FrameMembers[e + kFetchAhead]);
        if (e + kFetchAhead / 2 < count) FetchNodesAhead(*job.FrameMembers[e + kFetchAhead / 2]);
        RecoverForces(*job.FrameMembers[e]);
        RecoverHinge(*job.FrameMembers[e]);
    }
}

void UpdateMemberHinges(CFrameAnalysis& job)
{
    for (CFrameMember* m : job.BuzaiList) RecoverHinge(*m);
}

void UpdateAxialStates(CFrameAnalysis& job)
{
    for (auto& pile : job.PileList) {
        if (!pile->IsPileChain()) continue;
        switch (job.CalcMethod) {
        case CalculationMethod::Frame: UpdateAxialState(*pile); break;
        case CalculationMethod::TransferFrame: UpdateAxialStateGround(*pile); break;
        case CalculationMethod::Transfer: UpdateAxialStateHead(*pile); break;
        }
    }
}

bool CheckConvergence(CFrameAnalysis& job, int iteration)
{
    for (double& v : job.HeadDispSum) v = 0.0;
    bool moving[3] = {true, true, true};
    for (const auto& pile : job.PileList) {
        if (!IsPileChain(job, *pile)) continue;
        const CFrameNode& head = *pile->Buzai.back()->NodeJ;
        for (int k = 0; k < 3; ++k) job.HeadDispSum[k] += head.Disp[k];
    }
    if (iteration > 0) {
        for (int k = 0; k < 3; ++k) {
            // Relative change in percent; 0 / 0 (NaN) counts as settled.
            const double e = std::fabs((job.HeadDispSum[k] - job.PrevHeadDispSum[k]) / job.PrevHeadDispSum[k]) * 100.0;
            moving[k] = e >= job.Tolerance[k];
        }
    }
    if (moving[0] || moving[1] || moving[2]) {
        for (int k = 0; k < 3; ++k) job.PrevHeadDispSum[k] = job.HeadDispSum[k];
        return false;
    }
    for (double& v : job.PrevHeadDispSum) v = 0.0;
    return true;
}

}  // namespace tornquil
