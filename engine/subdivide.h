// Preparation of the chains: ground length, analysis members (the file
// members, or pieces of about the pitch), rigid-zone faces.
#pragma once

#include "engine/frame_analysis.h"

namespace tornquil {

void PrepareKui(CFrameAnalysis& job);
void SubdivideKui(CFrameAnalysis& job);
void UseFileMembers(CFrameAnalysis& job);
void CountHinges(CFrameAnalysis& job);

}  // namespace tornquil
