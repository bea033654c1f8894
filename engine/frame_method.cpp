// Calculation method 0: the whole frame, deck and pile elements on soil
// springs, pushed in both directions by a growing seismic coefficient; every
// load step iterated with secant rigidities until the pile heads settle.
#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
#include "engine/singular_mode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tornquil {

namespace {
constexpr int kDirections = 2;
constexpr size_t kFetchAhead = 4;  // members (CFrameMember::FetchRecoveryAhead and the like)

std::string Fixed3(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

/// Whether `node` lies on the segment of `member` (within 1 mm).
bool LiesOn(const CFrameNode& node, const CFrameMember& member)
{
    constexpr double kTolerance_m = 1.0e-3;
    const double ax = member.NodeI->X, ay = member.NodeI->Y;
    const double dx = member.NodeJ->X - ax, dy = member.NodeJ->Y - ay;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0)) return false;
    const double along = ((node.X - ax) * dx + (node.Y - ay) * dy) / length;
    const double across = std::fabs((node.X - ax) * dy - (node.Y - ay) * dx) / length;
    return across <= kTolerance_m && along >= -kTolerance_m && along <= length + kTolerance_m;
}
/// The forces of a frame member from the solved displacements.
void RecoverForces(CFrameMember& m)
{
    m.FillEndForces();
    m.RigidZoneFaceForces();
    m.TurnEndForcesGlobal();
}

/// A member's hinge ratios, then for a hinge member its rigidities and state.
void RecoverHinge(CFrameMember& m)
{
    m.UpdateHingeRatios();
    if (m.HingeFlag == 1) m.UpdateMember();
}

/// Beta of an embedded member, then its element matrices: the field
/// transfer matrix of a member with Size kTransferDim, else the stiffness
/// and force matrices. A member in soil without subgrade reaction (Beta 0)
/// takes the transfer matrix of the plain beam.
void BuildMatrices(CFrameMember& m)
{
    if (m.NValue > 0.0) {
        m.ComputeBeta();
    } else {
        m.Beta = -1.0;
    }
    m.PassRigidities();
    if (m.StiffMatrix.Size == CElementMatrix::kTransferDim) {
        m.StiffMatrix.RefreshTransfer();
    } else {
        m.StiffMatrix.RefreshStiffness();
        m.ForceMatrix.RefreshForceMatrix();
    }
}
}  // namespace

int CFrameAnalysis::RunFrame()
{
    return RunDirections({&CFrameAnalysis::NumberDofs,
                          &CFrameAnalysis::BuildLoadVector,
                          &CFrameAnalysis::AssembleStiffness,
                          &CFrameAnalysis::RecoverFrameMembers});
}

// Both directions, steps and iterations; the method's own routines number
// the DOFs, build the loads, assemble and recover the member forces.
int CFrameAnalysis::RunDirections(const MethodRoutines& method)
{
    (this->*method.numberDofs)();
    ShowProgress();
    for (int d = 0; d < kDirections; ++d) {
        ElasticLimitStep = AxialLimitStep = UltimateStep = -1;
        Job.DirSign = d == 0 ? 1.0 : -1.0;
        ApplyDirectionSign();
        SetKuiDirection(d);
        SetSubgradeCoefficients();
        WritePmaxFile(d);
        Job.KhCurrent = Job.DirSign * KhStart;
        KhStep = Job.DirSign * KhStep;  // in place: negative increments in direction 1
        ClearHistories();
        CommitStep();
        SetDirectionText(d);

        // Why the direction ended; it matters when no step was accepted.
        std::string endReason = "荷重ステップ数 " + std::to_string(MaxSteps) + " が正ではありません";
        DirectionEndCode = DirectionEnd::StepLimit;  // unless something ends it earlier
        bool directionEnds = false;
        for (int step = 0; step < MaxSteps && !directionEnds; ++step) {
            (this->*method.buildLoadVector)();
            StepProgress(step);
            if (CancelRequested()) {
                DirectionEndCode = DirectionEnd::Cancelled;
                break;
            }
            bool accepted = false;
            StepHeadAxialForce.assign(PileList.size(), 0.0);
            for (int iteration = 0; iteration < MaxIterations; ++iteration) {
                if (CancelRequested()) {
                    DirectionEndCode = DirectionEnd::Cancelled;
                    directionEnds = true;
                    break;
                }
                (this->*method.assembleStiffness)(iteration);
                const SolveStatus solved = SolveEquations();
                if (solved == SolveStatus::Singular && LoadHistory.empty()) {
                    // Singular before any step: on the elastic frame, or in a
                    // motion of the supports (the whole frame, a pile tip), the
                    // model itself cannot carry load; a yielded frame free to
                    // move otherwise collapses under the first step's load.
                    bool supports = false;
                    const std::string reason = SingularReason(&supports);
                    if (iteration > 0 && !supports) {
                        // A pile beyond its bearing capacity is what the frame
                        // hangs on; free tips, which let the piles turn in the
                        // ground, are named first.
                        const std::string free = FreeTips().empty() ? "" : FreeTips() + "。";
                        const std::string bearing = BearingExceeded("骨組が不安定になります");
                        if (!bearing.empty()) throw NoStepError(d, free + bearing);
                        if (AnyMemberYielded())
                            throw NoStepError(d, free + FirstStepCollapse("骨組が不安定になります"));
                    }
                    throw NoStepError(d, "第1ステップで剛性行列が特異です" + reason);
                }
                if (solved != SolveStatus::Solved) {  // singular later on, or abandoned on a cancel
                    DirectionEndCode =
                        solved == SolveStatus::Singular ? DirectionEnd::Singular : DirectionEnd::Cancelled;
                    directionEnds = true;
                    break;
                }
                (this->*method.recoverMembers)();
                UpdateAxialStates();
                if (iteration == 0) NoteHeadAxialForces();
                const int converged = CheckConvergence(iteration);
                const double delta = MeanHeadDisplacement();
                if (CheckPeak(converged, step, delta, LastStepDisp(), Job.DirSign) != 0) continue;
                if (RecordStep(step, iteration) != 0) {
                    // A frame that moves that far under the first step hangs on
                    // little: free tips, deck ends not held, or too large a kh.
                    endReason = "第1ステップで杭頭の変位が上限を超えました(" +
                                (FreeTips().empty() ? std::string("初期設計震度を小さくするか、杭先端支持条件と、"
                                                                  "上部工・連接版の結合条件を確認してください")
                                                    : FreeTips()) +
                                ")";
                    DirectionEndCode = DirectionEnd::DisplacementLimit;
                    directionEnds = true;
                    break;
                }
                SumHeadForces();
                WriteStepFiles(step, iteration);
                CommitStep();
                Job.KhCurrent = Job.KhCurrent + KhStep;
                accepted = true;
                break;
            }
            if (!accepted && !directionEnds) {  // the iteration limit
                const std::string limit = "反復回数の上限 " + std::to_string(MaxIterations) + " 回で収束しません";
                const std::string bearing = BearingExceeded(limit);
                endReason = bearing.empty()
                                ? "第1ステップが" + limit + (FreeTips().empty() ? "" : "(" + FreeTips() + ")") +
                                      FirstStepCollapse("変位が収束しないときは", true)
                                : (FreeTips().empty() ? "" : FreeTips() + "。") + bearing;
                DirectionEndCode = DirectionEnd::NoConvergence;
                directionEnds = true;
            }
        }
        // A direction without an accepted step has no results to write: the
        // run computed nothing and fails (a cancel ends the run as cancelled).
        if (LoadHistory.empty() && !CancelRequested()) throw NoStepError(d, endReason);
        WriteDirectionFiles(d);
        StepProgress(-1);
    }
    if (CancelRequested()) {
        Progress->Close();
        return -1;
    }
    return 0;
}

bool CFrameAnalysis::AnyMemberYielded() const
{
    for (const CFrameMember* m : BuzaiList)
        if (m->EICur < m->EI) return true;
    return false;
}

std::string CFrameAnalysis::FreeTips() const
{
    const bool free = std::any_of(PileList.begin(), PileList.end(), [](const auto& pile) {
        return pile->IsPileChain() && pile->TipCode == ChainTip::Free;
    });
    return free ? "杭先端が自由です。杭先端支持条件と、上部工・連接版の結合条件を確認してください" : "";
}

void CFrameAnalysis::NoteHeadAxialForces()
{
    for (size_t r = 0; r < PileList.size() && r < StepHeadAxialForce.size(); ++r)
        if (PileList[r]->IsPileChain()) StepHeadAxialForce[r] = PileList[r]->HeadAxialForce();
}

std::string CFrameAnalysis::BearingExceeded(const std::string& ends) const
{
    // The pile furthest beyond its capacity, and how many more are beyond theirs.
    int worst = -1, beyond = 0;
    double worstRatio = 1.0;
    for (size_t r = 0; r < PileList.size() && r < StepHeadAxialForce.size(); ++r) {
        if (!PileList[r]->IsPileChain()) continue;
        const double ratio = PileList[r]->BearingRatio(StepHeadAxialForce[r]);
        if (!(ratio > 1.0)) continue;
        ++beyond;
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worst = static_cast<int>(r);
        }
    }
    if (worst < 0) return "";
    const CPile& pile = *PileList[static_cast<size_t>(worst)];
    const double P = StepHeadAxialForce[static_cast<size_t>(worst)];
    const bool push = P > 0.0;
    auto kN = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f kN", v);
        return std::string(text);
    };
    char kh[32];
    std::snprintf(kh, sizeof kh, "%.3f", std::fabs(KhStart));

    // What the capacity is: the steel's yield load, or the soil's bearing with its parts.
    const double friction = pile.Perimeter * pile.FrictionSum;
    const bool steel = push ? pile.PushCapacity < pile.PushUltimate
                            : pile.PullCapacity < Job.KuiSelfWeight * pile.PileWeight + pile.PullUltimate;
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
                (clay || pile.DrivingMethod != 0 ? "" : "杭先端の N 値、") + "鉛直荷重を見直して下さい";
    else
        text += "杭長、鉛直荷重を見直して下さい";
    return text;
}

std::string CFrameAnalysis::FirstStepCollapse(const std::string& what, bool ifSo) const
{
    char kh[32];
    std::snprintf(kh, sizeof kh, "%.3f", std::fabs(KhStart));
    const std::string collapse = "第1ステップ (kh = " + std::string(kh) + ") の荷重で杭・上部工が塑性化して" + what;
    const std::string change = "初期設計震度を小さくするか、杭径・肉厚、腐食速度、鉛直荷重を見直して下さい";
    if (ifSo)
        return "(収束打切り回数を増やしても" + collapse + "、この方向の水平保有耐力はこの荷重に達しません。" + change +
               ")";
    return collapse + "。この方向の水平保有耐力はこの荷重に達しません。" + change;
}

FatalInputError CFrameAnalysis::NoStepError(int d, const std::string& reason) const
{
    return FatalInputError(std::string(kFrameFile) + ": " + DirectionWords(Job.DirCaption, d) +
                           " 方向の荷重ステップが一つも成立しません: " + reason);
}

void CFrameAnalysis::NumberDofs()
{
    for (CFrameMember* m : BuzaiList) {
        m->StiffMatrix.Size = CElementMatrix::kDim;
        if (m->Flag9 == MemberKind::Deck) m->LoadsToLocal();
    }
    NumberNodes(false);
    frameMembers_ = BuzaiList;
    for (CFrameMember* m : frameMembers_) m->CopyDofNumbers();
    PrepareSolver();
}

void CFrameAnalysis::NumberNodes(bool frameNodesOnly)
{
    // A free tip lets the pile's tip deflect and turn (no shear and no moment
    // there, as in the transfer methods' pile springs) but keeps the pile's
    // axial spring: the embedded members' a EA / L (CPile::SetAxialFactor)
    // stand on the tip, which stays held vertically. Left free, the pile
    // would carry no vertical load at all.
    std::vector<const CFrameNode*> seats;
    if (!frameNodesOnly)
        for (const auto& pile : PileList)
            if (pile->TipCode == ChainTip::Free && IsPileChain(*pile)) seats.push_back(pile->Buzai.front()->NodeI);

    int n = 0;
    for (auto& node : NodeList) {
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
    for (const auto& pile : PileList) anyPileInGround = anyPileInGround || IsPileChain(*pile);
    if (!anyPileInGround) throw FatalInputError(std::string(kFrameFile) + ": 地盤中の杭がありません");

    DofCount = n;
    LoadVector.assign(n, 0.0);
    DofTable.clear();
    for (auto& node : NodeList) {
        for (int k = 0; k < 3; ++k) {
            if (node->Dof[k] != 0.0) DofTable.push_back(&node->Disp[k]);
        }
    }
}

void CFrameAnalysis::PrepareSolver()
{
    // The structure of the stiffness matrix is fixed for the run.
    CouplingPattern pattern(DofCount);
    for (const CFrameMember* m : frameMembers_) {
        int eq[6];
        for (int k = 0; k < 6; ++k) eq[k] = static_cast<int>(m->Dof[k]) - 1;
        pattern.Couple(std::span<const int>(eq, 6));
    }
    for (const CFrameNode* node : PileSpringNodes) {
        int eq[3];
        for (int k = 0; k < 3; ++k) eq[k] = static_cast<int>(node->Dof[k]) - 1;
        pattern.Couple(std::span<const int>(eq, 3));
    }
    solver_ = std::make_unique<SparseSolver>(pattern);
    monitor_ =
        std::make_unique<SolveMonitor>([this] { return Progress->CancelRequested(); }, [this] { Progress->Pump(); });
    if (UseDenseSolver) dense_.assign(static_cast<size_t>(DofCount) * static_cast<size_t>(DofCount), 0.0);

    // Where each free cell of an element or a spring goes.
    auto appendPlaces = [this](const double* dof, int size, AssemblyPlaces& places) {
        for (int k = 0; k < size; ++k) {
            for (int j = 0; j < size; ++j) {
                if (!(dof[k] > 0.0 && dof[j] > 0.0)) continue;
                places.Cell.push_back(k * size + j);
                places.Slot.push_back(solver_->Slot(static_cast<int>(dof[k]) - 1, static_cast<int>(dof[j]) - 1));
            }
        }
        places.Start.push_back(places.Cell.size());
    };
    AssemblyPlaces memberPlaces, springPlaces;
    for (const CFrameMember* m : frameMembers_) appendPlaces(m->Dof, 6, memberPlaces);
    for (const CFrameNode* node : PileSpringNodes) appendPlaces(node->Dof, 3, springPlaces);

    // The assembly kept between iterations: members, then springs, as AddFrameAndSprings adds them.
    kept_ = {};
    std::vector<const double*> cells;
    const auto addElement = [&](const AssemblyPlaces& places, std::size_t e, const double* matrix) {
        const std::span<const std::size_t> slots(places.Slot.data() + places.Start[e],
                                                 places.Start[e + 1] - places.Start[e]);
        cells.clear();
        for (std::size_t p = places.Start[e]; p < places.Start[e + 1]; ++p) cells.push_back(matrix + places.Cell[p]);
        kept_.AddElement(slots, cells);
    };
    for (std::size_t e = 0; e < frameMembers_.size(); ++e)
        addElement(memberPlaces, e, frameMembers_[e]->StiffMatrix.WMat);
    std::size_t p = 0;
    for (const auto& pile : PileList) {
        if (PileSpringNodes.empty() || !pile->IsPileChain()) continue;
        addElement(springPlaces, p, pile->SpringMatrix);
        ++p;
    }
    kept_.Finish(solver_->SlotCount());
    keptVersion_.assign(frameMembers_.size(), 0);
    keptOnce_ = false;
}

std::size_t CFrameAnalysis::MatrixBytes() const
{
    if (UseDenseSolver) return dense_.size() * sizeof(double);
    return solver_ ? solver_->MatrixBytes() : 0;
}

void CFrameAnalysis::ApplyDirectionSign()
{
    for (CFrameNode* node : SttenList) {
        if (node->Loaded != 1) continue;
        node->Load[0] = Job.DirSign * node->Load[0];
        node->Load[2] = Job.DirSign * node->Load[2];
    }
}

void CFrameAnalysis::CommitStep()
{
    for (CFrameMember* m : BuzaiList) {
        m->EACur = m->EA;
        m->EICur = m->EI;
        m->KhCur = m->KhBase;
        m->ECur = m->Zai->E;
        for (double& v : m->StepIncr) v = 0.0;
        m->HingeState = 0;
        m->StiffMatrix.ClearTransfer();
    }
    for (auto& pile : PileList) pile->ForgetStepValues();
}

void CFrameAnalysis::BuildLoadVector() { BuildLoads(false, false); }

void CFrameAnalysis::BuildLoads(bool frameNodesOnly, bool keepGivenHorizontal)
{
    for (double& v : LoadVector) v = 0.0;
    for (double& v : StepLoadSum) v = 0.0;
    size_t k = 0;
    for (auto& node : NodeList) {
        if (frameNodesOnly && node->InFrame == 0) continue;
        // A weight gives the horizontal load kh * W (kept in this form); where
        // the given horizontal load stays, only the weight beside the crane.
        if (keepGivenHorizontal && node->Loaded != 0) {
            if (node->SharedWeight != 0.0)
                node->Load[0] = Job.DirSign * node->GivenH + (Job.KhCurrent / 0.01) * (node->SharedWeight * 0.01);
        } else if (node->Load[1] != 0.0) {
            node->Load[0] = (Job.KhCurrent / 0.01) * (node->Load[1] * 0.01);
        }
        const int sumSlot[3] = {1, 0, 2};  // horizontal, vertical, moment
        for (int c = 0; c < 3; ++c) {
            if (node->Dof[c] == 0.0) continue;
            LoadVector[k] = node->Load[c];
            StepLoadSum[sumSlot[c]] += node->Load[c];
            ++k;
        }
    }
    for (CFrameMember* m : frameMembers_) {
        m->BuildMemberLoads();
        for (int j = 0; j < 6; ++j) {
            if (m->Dof[j] > 0.0) LoadVector[static_cast<size_t>(m->Dof[j]) - 1] += m->EqLoad[j];
        }
        StepLoadSum[1] += m->EqLoad[0];
        StepLoadSum[1] += m->EqLoad[3];
        StepLoadSum[0] += m->EqLoad[1];
        StepLoadSum[0] += m->EqLoad[4];
        StepLoadSum[2] += m->EqLoad[2];
        StepLoadSum[2] += m->EqLoad[5];
    }
    AppliedSumV.push_back(StepLoadSum[0]);
    AppliedSumH.push_back(StepLoadSum[1]);
    AppliedSumM.push_back(StepLoadSum[2]);
}

void CFrameAnalysis::AssembleStiffness(int /*iteration*/)
{
    // A pile's factor depends on its file members only: set once per pile
    // that has an embedded member, not once per member.
    // Each member's matrices right after its factor, in one walk over the
    // members (a factor reads only the file members' soil and lengths).
    // Every member of the frame method is a frame member (frameMembers_ is
    // BuzaiList): a rebuilt one is marked for the kept assembly in the walk.
    std::vector<bool> factorSet(PileList.size(), false);
    for (size_t e = 0; e < BuzaiList.size(); ++e) {
        if (e + kFetchAhead < BuzaiList.size()) BuzaiList[e + kFetchAhead]->FetchMatrixInputsAhead();
        CFrameMember* m = BuzaiList[e];
        if (m->NValue > 0.0) {
            CPile& pile = *PileList[m->PileIndex];
            if (!factorSet[m->PileIndex]) {
                pile.SetAxialFactor();
                factorSet[m->PileIndex] = true;
            }
            m->StiffMatrix.AxialFactor = pile.AxialFactor;
            m->ForceMatrix.AxialFactor = pile.AxialFactor;
        }
        BuildMatrices(*m);
        if (!UseDenseSolver) MarkIfRebuilt(e);
    }

    ClearStiffness();
    AddFrameAndSprings(true);
}

void CFrameAnalysis::BuildMemberMatrices()
{
    for (CFrameMember* m : BuzaiList) BuildMatrices(*m);
}

void CFrameAnalysis::ClearStiffness()
{
    if (UseDenseSolver) std::fill(dense_.begin(), dense_.end(), 0.0);
}

void CFrameAnalysis::AddToDense(const double* dof, int size, const double* cells)
{
    const size_t n = static_cast<size_t>(DofCount);
    for (int k = 0; k < size; ++k) {
        if (!(dof[k] > 0.0)) continue;
        for (int j = 0; j < size; ++j) {
            if (!(dof[j] > 0.0)) continue;
            const size_t row = static_cast<size_t>(dof[k]) - 1, col = static_cast<size_t>(dof[j]) - 1;
            dense_[row * n + col] += cells[k * size + j];
        }
    }
}

void CFrameAnalysis::MarkIfRebuilt(size_t e)
{
    const unsigned version = frameMembers_[e]->StiffMatrix.WVersion();
    if (keptOnce_ && version == keptVersion_[e]) return;
    keptVersion_[e] = version;
    kept_.MarkChanged(e);
}

void CFrameAnalysis::AddFrameAndSprings(bool membersMarked)
{
    if (!UseDenseSolver) {
        // Only the entries of members rebuilt since the last assembly (and
        // of the springs, rebuilt every iteration) are summed again.
        if (!membersMarked)
            for (size_t e = 0; e < frameMembers_.size(); ++e) MarkIfRebuilt(e);
        size_t springs = 0;
        for (const auto& pile : PileList)
            if (!PileSpringNodes.empty() && pile->IsPileChain()) kept_.MarkChanged(frameMembers_.size() + springs++);
        keptOnce_ = true;
        kept_.Refresh();
        solver_->Load(kept_.Values());
        return;
    }
    for (size_t e = 0; e < frameMembers_.size(); ++e) {
        const CFrameMember& m = *frameMembers_[e];
        AddToDense(m.Dof, 6, m.StiffMatrix.WMat);
    }
    // PileSpringNodes holds the spring node of every pile in pile order (two
    // piles may share a head node).
    if (PileSpringNodes.empty()) return;  // the frame method
    size_t p = 0;
    for (const auto& pile : PileList) {
        if (!pile->IsPileChain()) continue;
        AddToDense(PileSpringNodes[p]->Dof, 3, pile->SpringMatrix);
        ++p;
    }
}

std::vector<double> CFrameAnalysis::StiffnessTimes(const std::vector<double>& x, std::vector<double>& magnitude) const
{
    const size_t n = static_cast<size_t>(DofCount);
    std::vector<double> y(n, 0.0);
    magnitude.assign(n, 0.0);
    const auto add = [&](const double* dof, int size, const double* cells) {
        for (int k = 0; k < size; ++k) {
            if (!(dof[k] > 0.0)) continue;
            const size_t row = static_cast<size_t>(dof[k]) - 1;
            for (int j = 0; j < size; ++j) {
                if (!(dof[j] > 0.0)) continue;
                const size_t col = static_cast<size_t>(dof[j]) - 1;
                y[row] += cells[k * size + j] * x[col];
                magnitude[row] += std::fabs(cells[k * size + j] * x[col]);
            }
        }
    };
    for (const CFrameMember* m : frameMembers_) add(m->Dof, 6, m->StiffMatrix.WMat);
    size_t p = 0;
    for (const auto& pile : PileList) {
        if (PileSpringNodes.empty() || !pile->IsPileChain()) continue;
        add(PileSpringNodes[p]->Dof, 3, pile->SpringMatrix);
        ++p;
    }
    return y;
}

void CFrameAnalysis::CopyLoadsToUnknowns()
{
    for (size_t k = 0; k < DofTable.size(); ++k) *DofTable[k] = LoadVector[k];
}

SolveStatus CFrameAnalysis::SolveEquations()
{
    std::vector<double> b(LoadVector);
    singularEquation_ = -1;
    const SolveStatus status =
        UseDenseSolver ? SolveDense(dense_, b, monitor_.get(), &singularEquation_) : solver_->Solve(b, monitor_.get());
    if (!UseDenseSolver) singularEquation_ = solver_->SingularEquation();
    // The unknowns hold the solution, or the loads when there is none.
    if (status == SolveStatus::Solved) {
        constexpr size_t kAhead = 16;  // the nodes lie far apart: ask for them ahead
        for (size_t k = 0; k < b.size(); ++k) {
            if (k + kAhead < b.size()) FetchAhead(DofTable[k + kAhead], sizeof(double), true);
            *DofTable[k] = b[k];
        }
    } else {
        CopyLoadsToUnknowns();
    }
    return status;
}

std::string CFrameAnalysis::NodePlace(const CFrameNode& node) const
{
    const std::string at = "(x = " + Fixed3(node.X) + " m, y = " + Fixed3(node.Y) + " m)";
    if (node.Index >= 0) return "節点 " + std::to_string(node.Index + 1) + " " + at;
    // A node of the subdivision: the file member it lies on.
    for (size_t m = 0; m < FileBuzaiList.size(); ++m)
        if (LiesOn(node, *FileBuzaiList[m])) return "部材 " + std::to_string(m + 1) + " 上の点 " + at;
    return at;
}

bool CFrameAnalysis::TranslationIsFree(int component) const
{
    // Every free DOF of that component moved by 1: in every equation the
    // forces it takes cancel to rounding (a member moved as a whole), unless
    // a spring or a support holds it.
    constexpr double kCancelled = 1.0e-9;
    std::vector<double> x(static_cast<size_t>(DofCount), 0.0);
    for (const auto& node : NodeList) {
        const int equation = static_cast<int>(node->Dof[component]) - 1;
        if (equation >= 0 && equation < DofCount) x[static_cast<size_t>(equation)] = 1.0;
    }
    std::vector<double> magnitude;
    const std::vector<double> force = StiffnessTimes(x, magnitude);
    bool moved = false;
    for (size_t k = 0; k < force.size(); ++k) {
        if (!(std::fabs(force[k]) <= kCancelled * magnitude[k])) return false;
        moved = moved || magnitude[k] > 0.0;
    }
    return moved;
}

int CFrameAnalysis::MovingPileTip(const std::vector<const CFrameNode*>& nodes, const std::vector<NodeMode>& shape) const
{
    constexpr double kShare = 0.01;  // of the largest translation
    double largest = 0.0;
    for (const NodeMode& n : shape) largest = std::max(largest, std::hypot(n.U, n.V));
    int moving = -1;
    double most = kShare * largest;
    for (size_t p = 0; p < PileList.size(); ++p) {
        const CPile& pile = *PileList[p];
        if (!pile.IsPileChain() || pile.Buzai.empty()) continue;
        const auto at = std::find(nodes.begin(), nodes.end(), pile.Buzai.front()->NodeI);  // chains run tip first
        if (at == nodes.end()) continue;
        const NodeMode& tip = shape[static_cast<size_t>(at - nodes.begin())];
        if (std::hypot(tip.U, tip.V) > most) {
            most = std::hypot(tip.U, tip.V);
            moving = static_cast<int>(p);
        }
    }
    return moving;
}

std::string CFrameAnalysis::SingularReason(bool* supports) const
{
    if (supports) *supports = false;
    static constexpr const char* kJointAdvice = "(節点の支持条件と部材端の結合を確認してください)";
    if (singularEquation_ < 0) return kJointAdvice;
    const std::vector<double> mode =
        UseDenseSolver ? SingularModeDense(dense_, static_cast<std::size_t>(DofCount), singularEquation_)
                       : solver_->SingularMode();
    // The nodes with equations (in the transfer methods the pile nodes inside
    // the springs have none) and the mode's displacements there.
    std::vector<const CFrameNode*> nodes;
    std::vector<NodeMode> shape;
    for (const auto& node : NodeList) {
        if (!PileSpringNodes.empty() && node->InFrame == 0) continue;
        NodeMode n{node->X, node->Y};
        double* const values[3] = {&n.U, &n.V, &n.R};
        for (int c = 0; c < 3; ++c) {
            const int equation = static_cast<int>(node->Dof[c]) - 1;
            if (equation >= 0 && equation < static_cast<int>(mode.size())) *values[c] = mode[equation];
        }
        nodes.push_back(node);
        shape.push_back(n);
    }
    ModeReading reading = ReadMode(shape);
    if (reading.Motion == FreeMotion::Part) {
        // Several motions may be free at once, the mode a mix of them: a
        // translation of the whole frame that the stiffness does not resist
        // is what the engineer must know first.
        const bool horizontal = TranslationIsFree(0), vertical = TranslationIsFree(1);
        if (horizontal || vertical)
            reading.Motion = horizontal && vertical ? FreeMotion::Oblique
                             : horizontal           ? FreeMotion::Horizontal
                                                    : FreeMotion::Vertical;
    }
    if (reading.Motion != FreeMotion::Part) {
        if (supports) *supports = true;
        static constexpr const char* kSupportAdvice = "(杭先端支持条件と、上部工・連接版の結合条件を確認してください)";
        switch (reading.Motion) {
        case FreeMotion::Horizontal:
            return std::string(": 骨組全体が水平方向に動けます。水平方向の支持がありません") + kSupportAdvice;
        case FreeMotion::Vertical:
            return std::string(": 骨組全体が鉛直方向に動けます。鉛直方向の支持がありません") + kSupportAdvice;
        case FreeMotion::Oblique:
            return std::string(": 骨組全体が水平方向にも鉛直方向にも動けます。支持がありません") + kSupportAdvice;
        default: return std::string(": 骨組全体が回転できます。回転を止める支持がありません") + kSupportAdvice;
        }
    }
    if (reading.Node < 0) return kJointAdvice;
    const char* const kDisplacement[3] = {"水平変位", "鉛直変位", "回転"};
    const int tipPile = MovingPileTip(nodes, shape);
    if (supports) *supports = tipPile >= 0;
    if (tipPile >= 0) {
        // A motion of a tip is held by the settings of the screens: the tip
        // condition and the joints of the deck ends. The pile goes by its
        // number ("杭 n: "), which the main program turns into the screens'.
        const CFrameNode* tip = PileList[static_cast<size_t>(tipPile)]->Buzai.front()->NodeI;
        const NodeMode& moved = shape[static_cast<size_t>(std::find(nodes.begin(), nodes.end(), tip) - nodes.begin())];
        return ": 杭 " + std::to_string(tipPile + 1) + ": 杭先端の" +
               kDisplacement[std::fabs(moved.U) >= std::fabs(moved.V) ? 0 : 1] +
               "に剛性がありません(杭先端支持条件を「ピン」か「固定」にするか、上部工・連接版の結合条件を"
               "確認してください)";
    }
    return ": " + NodePlace(*nodes[static_cast<size_t>(reading.Node)]) + " の" + kDisplacement[reading.Component] +
           "に剛性がありません" + kJointAdvice;
}

void CFrameAnalysis::ComputeMemberForces()
{
    for (CFrameMember* m : frameMembers_) RecoverForces(*m);
}

void CFrameAnalysis::RecoverFrameMembers()
{
    // Every member of the frame method is a frame member (frameMembers_ is
    // BuzaiList). A member's forces, ratios and state read its own values and
    // the solved displacements only, so member after member gives the bits
    // of pass after pass over all members, at one fetch of each member.
    const size_t count = frameMembers_.size();
    for (size_t e = 0; e < count; ++e) {
        // The nodes' displacements of a member whose own values are on their way.
        if (e + kFetchAhead < count) frameMembers_[e + kFetchAhead]->FetchRecoveryAhead();
        if (e + kFetchAhead / 2 < count) frameMembers_[e + kFetchAhead / 2]->FetchNodesAhead();
        RecoverForces(*frameMembers_[e]);
        RecoverHinge(*frameMembers_[e]);
    }
}

void CFrameAnalysis::UpdateMemberHinges()
{
    for (CFrameMember* m : BuzaiList) RecoverHinge(*m);
}

void CFrameAnalysis::UpdateAxialStates()
{
    for (auto& pile : PileList) {
        if (!pile->IsPileChain()) continue;
        switch (CalcMethod) {
        case CalculationMethod::Frame: pile->UpdateAxialState(); break;
        case CalculationMethod::TransferFrame: pile->UpdateAxialStateGround(); break;
        case CalculationMethod::Transfer: pile->UpdateAxialStateHead(); break;
        }
    }
}

int CFrameAnalysis::CheckConvergence(int iteration)
{
    for (double& v : HeadDispSum) v = 0.0;
    int flag[3] = {1, 1, 1};
    for (const auto& pile : PileList) {
        if (!IsPileChain(*pile)) continue;
        const CFrameNode& head = *pile->Buzai.back()->NodeJ;
        for (int k = 0; k < 3; ++k) HeadDispSum[k] += head.Disp[k];
    }
    if (iteration > 0) {
        for (int k = 0; k < 3; ++k) {
            // Relative change in percent; 0 / 0 (NaN) counts as settled.
            const double e = std::fabs((HeadDispSum[k] - PrevHeadDispSum[k]) / PrevHeadDispSum[k]) * 100.0;
            flag[k] = e >= Tolerance[k] ? 1 : 0;
        }
    }
    if (flag[0] == 1 || flag[1] == 1 || flag[2] == 1) {
        for (int k = 0; k < 3; ++k) PrevHeadDispSum[k] = HeadDispSum[k];
        return 1;
    }
    for (double& v : PrevHeadDispSum) v = 0.0;
    return 0;
}

}  // namespace tornquil
