// Reading the frame-model file into the job.
#pragma once

#include "engine/frame_analysis.h"

namespace tornquil {

void ReadFrameFile(CFrameAnalysis& job);

}  // namespace tornquil
