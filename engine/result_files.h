// Result files of a run, written into the job's folder: the model lists
// (once per run), the pressure limits of a direction, the six files of an
// accepted step and the three files of a finished direction. Lines end in
// CR LF, Japanese text is CP932. A file that cannot be written is a
// FatalInputError naming it.
#pragma once

#include "common/pushover_limits.h"
#include "engine/records.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tornquil {

class CFrameAnalysis;

/// Prefix, direction sign (1 or -1), the step number with at least three
/// digits, extension: ("D", 1, 5, ".dat") -> "D1005.dat", ("D", -1, 1000,
/// ".dat") -> "D-11000.dat".
std::string StepFileName(std::string_view prefix, int dirSign, int step, std::string_view extension);

/// "datalist.csv", "pilnumber.qqq", "datalist2.csv" and "kui_siji.csv" of a
/// prepared model (subdivided, capacities and the file members' subgrade
/// values set).
void WriteModelListFiles(const CFrameAnalysis& job);

/// "data_pmax<d>.csv": passive coefficient of direction d and the two
/// pressure limits of every file member.
void WritePmaxList(const CFrameAnalysis& job, int d);

/// State code (0 elastic, 1 yield, 2 plastic, 3 beyond the third point) of a
/// member under the moment M [kN*m].
using MomentState = std::function<int(const CFrameMember& member, double M)>;

/// The six files of an accepted step ("Danmen", "Heni", "D", "H", "jbD",
/// "jbH"), from the members' forces and displacements of the accepted
/// iteration. The direction sign and kh are the job's current ones.
void WriteStepResults(const CFrameAnalysis& job, int step, int iteration, const MomentState& stateOf);

/// The accepted steps of one direction: element k of every history belongs
/// to step k. The applied sums may hold one element more (a step that was
/// not accepted); the other histories hold one element per accepted step.
struct DirectionHistory {
    std::span<const double> Load;                        // horizontal load [kN], positive
    std::span<const double> Disp;                        // mean pile-head displacement [m], positive
    std::span<const double> PushDisp;                    // the same along the push, negative against it
    std::span<const double> Kh;                          // seismic coefficient, positive
    std::span<const int> Iter;                           // index of the accepting iteration
    std::span<const std::string> BendState, AxialState;  // "M..." and "N..."
    std::span<const double> AppliedSumH, AppliedSumV, AppliedSumM;
    std::span<const double> HeadSumH, HeadSumV, HeadSumM;
    int ElasticLimitStep = -1, AxialLimitStep = -1, UltimateStep = -1;  // -1: not reached
    DirectionEnd End = DirectionEnd::Unknown;                           // why the direction ended
};

/// The elastic-limit and ultimate steps that "RSLT<d>.DAT" carries:
/// the elastic limit, else the axial limit, else 0; the ultimate step, else
/// the last accepted one.
struct LimitSteps {
    int First = 0, Ultimate = 0;
};
LimitSteps DirectionLimitSteps(const DirectionHistory& h);

/// "h_sig<d>.csv", "KEKKA<d>.DAT" and "RSLT<d>.DAT". Returns 1 and writes
/// nothing when the direction has no accepted step, otherwise 0. The headers
/// of the first two end in the direction's end code (DirectionEnd), after
/// the values the readers take by position: readers that know five values
/// (or five 11-character fields) read them as before. Their step rows end in
/// the displacement along the push, after the values read before it.
int WriteDirectionResults(const CFrameAnalysis& job, int d, const DirectionHistory& h);

}  // namespace tornquil
