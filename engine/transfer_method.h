// Calculation methods 1 and 2: the frame method with every pile, or its
// embedded part, replaced by a spring built from the field transfer matrices
// of its members.
#pragma once

#include "engine/frame_analysis.h"

namespace tornquil {

/// Method 1, the embedded part of every pile a spring at its ground node: 0
/// when both directions ran to their ends, -1 when cancelled.
int RunTransferFrame(CFrameAnalysis& job);
/// Method 2, every pile a spring at its head node: 0 when both directions
/// ran to their ends, -1 when cancelled.
int RunTransfer(CFrameAnalysis& job);

void NumberDofsTransferFrame(CFrameAnalysis& job);
void BuildLoadVectorTransferFrame(CFrameAnalysis& job);
void AssembleStiffnessTransferFrame(CFrameAnalysis& job, int iteration);
void ComputeMemberForcesTransferFrame(CFrameAnalysis& job);
void RecoverTransferFrameMembers(CFrameAnalysis& job);

void NumberDofsTransfer(CFrameAnalysis& job);
void BuildLoadVectorTransfer(CFrameAnalysis& job);
void AssembleStiffnessTransfer(CFrameAnalysis& job, int iteration);
void ComputeMemberForcesTransfer(CFrameAnalysis& job);
void RecoverTransferMembers(CFrameAnalysis& job);

}  // namespace tornquil
