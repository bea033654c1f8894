// The sheets of the frame-model figure laid out: the whole frame, or its
// outline with close-ups of its parts.
#pragma once

#include <string>
#include <vector>

#include "report/frame_figure.h"
#include "report/frame_labels.h"
#include "report/report_data.h"

namespace drosset::frame {

/// One sheet of the frame-model figure laid out: the members it draws (page
/// units), the support symbols, and the numbers of the nodes and members
/// it names with where they stand.
struct FrameSheet {
    std::string title;
    struct Stroke {
        PageSegment line;
        int style = 0;
    };
    std::vector<Stroke> members;
    struct Support {
        int x, y, support, rollerKind, endFlag;
    };
    std::vector<Support> supports;
    std::vector<FrameLabel> labels;
    std::vector<FrameNumberPlace> places;
    std::vector<PageSegment> outlines;  // the close-ups' windows, on the whole figure
    bool complete = true;               // every number found a clear place of its own
};

/// What a sheet numbers besides what it draws: the nodes and members of the
/// parts `named` (every one drawn when none are given), and the lines and

/// The sheets of the figure: the whole frame where every number finds a
/// clear place of its own there; otherwise the whole frame without numbers,
/// its parts outlined, and the least enlarged close-ups (over as many
/// sheets as it takes) that name every node and member.
std::vector<FrameSheet> LayFrameSheets(const CReportFrame& frame, const CShgnBasic& basic);

}  // namespace drosset::frame
