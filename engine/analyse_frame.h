// The job of one engine run: reads the frame model, prepares the piles and
// analyses the frame in both directions by the model's calculation method.
#pragma once

#include "engine/frame_analysis.h"

namespace tornquil {

/// The whole job; throws FatalInputError for a model it cannot analyse.
void AnalyseFrame(CFrameAnalysis& job);

// Preparation
/// Refuses a subdivision that cuts a pile into more than kMaxPilePieces.
void RefuseFinePileCuts(const CFrameAnalysis& job);
void MarkLoadedNodes(CFrameAnalysis& job);
/// Each pile's characteristic value beta [1/m] (from the alpha E0 of its
/// embedded layers over the top 1/beta), copied to its members; throws
/// FatalInputError where a road-bridge Kh needs a beta that cannot be found.
void SetKuiBeta(CFrameAnalysis& job);
void ComputeKuiCapacity(CFrameAnalysis& job);

/// Writes "CAL_FLG" with the run's other outputs, renames them all into
/// place and removes the result files of an earlier run that this run
/// did not write, so that the folder holds one run's results.
void WriteFlagFile(CFrameAnalysis& job, int result);

}  // namespace tornquil
