/*
 * Starts a job from its folder and progress sink.
 */
#include "engine/frame_analysis.h"

#include <utility>

namespace tornquil {

// A null sink becomes the job's own SilentProgress, so CancelRequested needs no null check.
CFrameAnalysis::CFrameAnalysis(std::filesystem::path folder, ProgressSink* progress)
    : Folder(std::move(folder)),
      Progress(progress != nullptr ? progress : &SilentProgress)
{
}

}  // namespace tornquil
