// Coefficients of horizontal subgrade reaction of the layers and members.
#pragma once

#include "engine/frame_analysis.h"
#include "engine/records.h"

namespace tornquil {

/// Stores the layer's coefficient of horizontal subgrade reaction by its
/// method (the value for normal times) and returns twice it: the seismic Kh
/// the analysis uses. D: outer diameter less twice the corrosion; N: the
/// member's N value; beta: the pile's characteristic value.
double ComputeKh(CSoilLayer& layer, double D, double N, double beta);

/// An embedded member's KhSeismic from its layer, then CorrectSubgrade;
/// nothing for a member out of the ground.
void SetSubgrade(CFrameMember& member);

/// The subgrade values of the embedded file members, as the model list
/// prints them.
void SetFileMemberSubgrade(CFrameAnalysis& job);

// Per direction
void SetSubgradeCoefficients(CFrameAnalysis& job);
void SetKuiDirection(CFrameAnalysis& job, int d);

}  // namespace tornquil
