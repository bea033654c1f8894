// Texts and bar positions of the progress window during the analysis.
#pragma once

#include "common/cal_codes.h"
#include "engine/frame_analysis.h"

#include <string>

namespace tornquil {

/// The push direction d (0 or 1) in words: "海→陸", "陸→海" (perpendicular
/// study) or "左→右", "右→左".
std::string DirectionWords(StudyDirection caption, int d);

void ShowProgress(CFrameAnalysis& job);
void SetDirectionText(CFrameAnalysis& job, int d);
void StepProgress(CFrameAnalysis& job, int s);

}  // namespace tornquil
