// Calculation method 0, the whole frame on soil springs, and the steps the
// transfer-matrix methods share with it: the numbering, the loads, the
// assembly and solution of the stiffness matrix, the recovery of the member
// forces and the load steps of both directions.
#pragma once

#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"
#include "engine/records.h"
#include "engine/solver.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tornquil {

/// Method 0: 0 when both directions ran to their ends, -1 when cancelled.
int RunFrame(CFrameAnalysis& job);

/// The routines a calculation method puts in the places of the frame method's.
struct MethodRoutines {
    void (*numberDofs)(CFrameAnalysis& job);
    void (*buildLoadVector)(CFrameAnalysis& job);
    void (*assembleStiffness)(CFrameAnalysis& job, int iteration);
    /// The member forces, then every member's hinge ratios and state.
    void (*recoverMembers)(CFrameAnalysis& job);
};
/// The load steps of both directions by `method`: 0 when both directions ran
/// to their ends, -1 when cancelled.
int RunDirections(CFrameAnalysis& job, const MethodRoutines& method);

void NumberDofs(CFrameAnalysis& job);
void ApplyDirectionSign(CFrameAnalysis& job);
void CommitStep(CFrameAnalysis& job);
void BuildLoadVector(CFrameAnalysis& job);
void AssembleStiffness(CFrameAnalysis& job, int iteration);
/// Solves for the loads of LoadVector. The solver's status; Solved puts
/// the solution into the node displacements, otherwise they take the
/// loads; Cancelled abandons the iteration.
SolveStatus SolveEquations(CFrameAnalysis& job);
/// End forces, face forces and GlobalEndForce of every frame member.
void ComputeMemberForces(CFrameAnalysis& job);
/// The frame method's ComputeMemberForces and UpdateMemberHinges, member
/// by member in one walk.
void RecoverFrameMembers(CFrameAnalysis& job);
/// Every member's hinge ratios, then for a hinge member its rigidities
/// and hinge state.
void UpdateMemberHinges(CFrameAnalysis& job);
/// The axial state and spring of every pile chain, after the members'.
void UpdateAxialStates(CFrameAnalysis& job);
/// Whether the iteration has converged: the sums of the pile-head
/// displacements (x, y, rotation) over the pile chains each changed by less
/// than the job's tolerance [%] since the previous iteration (never at
/// iteration 0). Keeps the sums for the next iteration, or clears them on
/// convergence.
bool CheckConvergence(CFrameAnalysis& job, int iteration);
/// Bytes held for the stiffness matrix by the solver in use (0 before the numbering).
std::size_t MatrixBytes(const CFrameAnalysis& job);

// Shared steps of the three methods.
/// Equation numbers of the nodes (all, or those with InFrame 1; the others
/// get none), DofCount, DofTable and LoadVector.
void NumberNodes(CFrameAnalysis& job, bool frameNodesOnly);
/// Fill pattern of the assembled members and the pile springs.
void PrepareSolver(CFrameAnalysis& job);
/// Node loads of the current kh and the equivalent loads of the assembled
/// members, with their sums. keepGivenHorizontal: a node with a given
/// horizontal load keeps it instead of kh times its weight.
void BuildLoads(CFrameAnalysis& job, bool frameNodesOnly, bool keepGivenHorizontal);
/// The element matrices of an iteration: Beta of the embedded members,
/// then the field transfer matrix of a member with Size kTransferDim or
/// the stiffness and force matrices of a frame member.
void BuildMemberMatrices(CFrameAnalysis& job);
void ClearStiffness(CFrameAnalysis& job);
/// Every assembled member's global stiffness, then every pile spring at
/// its node: into the dense matrix, or into the solver from the kept
/// assembly. membersMarked: MarkIfRebuilt has seen every frame member.
void AddFrameAndSprings(CFrameAnalysis& job, bool membersMarked = false);

// Why a direction accepted no step.
/// The fatal error of direction d that accepted no step: the file, the
/// direction and `reason`.
FatalInputError NoStepError(const CFrameAnalysis& job, int d, const std::string& reason);
/// Whether a member bends with less than its elastic rigidity.
bool AnyMemberYielded(const CFrameAnalysis& job);
/// Why the first step of a direction fails when the frame yields under
/// its load (`what` happens), with what the user may change; `ifSo`
/// gives it as the likely cause of a step that did not converge.
std::string FirstStepCollapse(const CFrameAnalysis& job, const std::string& what, bool ifSo = false);
/// With a pile tip of the frame free: that it is, and the settings that
/// hold the frame up; otherwise empty.
std::string FreeTips(const CFrameAnalysis& job);
/// Keeps per pile chain the head axial force of the current step's first
/// iteration: the elastic frame under the step's load.
void NoteHeadAxialForces(CFrameAnalysis& job);
/// When the elastic frame puts a pile beyond its bearing capacity under
/// the current step's load (the pier as typed cannot carry it): "杭 n: "
/// (the pile furthest beyond it), the force and the capacity with its
/// parts, the soil the tip stands in, that the step `ends` so, and what
/// the user may change; otherwise empty. Forces that grow only as the
/// frame yields into a mechanism are not its cause.
std::string BearingExceeded(const CFrameAnalysis& job, const std::string& ends);

}  // namespace tornquil
