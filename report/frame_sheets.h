// The sheets of the frame-model figure laid out: the whole frame, or its
// outline with close-ups of its parts.
#pragma once

#include <vector>

#include "report/frame_sheet.h"
#include "report/report_data.h"

namespace drosset::frame {

/// The sheets of the figure: the whole frame where every number finds a
/// clear place of its own there; otherwise the whole frame without numbers,
/// its parts outlined, and the least enlarged close-ups (over as many
/// sheets as it takes) that name every node and member.
std::vector<FrameSheet> LayFrameSheets(const CReportFrame& frame, const CShgnBasic& basic);

}  // namespace drosset::frame
