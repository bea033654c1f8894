// The analysis hands its results to the file writers.
#pragma once

#include "engine/frame_analysis.h"

namespace tornquil {

void WriteModelLists(CFrameAnalysis& job);
void WritePmaxFile(CFrameAnalysis& job, int d);
void WriteStepFiles(CFrameAnalysis& job, int step, int iteration);
void WriteDirectionFiles(CFrameAnalysis& job, int d);

}  // namespace tornquil
