// Close-ups of the frame-model figure stacked two to a sheet: a strip (the
// deck of a one-pile frame) fills a sheet's width and little of its height,
// so it stands over the next close-up where both fit one sheet.
#pragma once

#include <string>
#include <vector>

#include "report/frame_sheet.h"
#include "report/label_boxes.h"

namespace drosset::frame {

/// What a close-up draws on its sheet: its members, supports, numbers and
/// leaders (page units); none where it draws nothing.
std::optional<PageBox> DrawnBox(const FrameSheet& sheet);

/// `sheet` moved down by `dy` page units (up where negative).
FrameSheet MovedDown(FrameSheet sheet, int dy);

/// The size of the caption naming a stacked close-up's part.
inline constexpr int kStackCaptionSize = 70;

/// A sheet of close-ups: the sheet, and the names of the parts it shows.
struct CloseUpSheet {
    FrameSheet sheet;
    std::vector<std::string> parts;
};

/// The close-ups (in order; part k named `names[k]`) on their sheets: two
/// in a row share one where their drawings, each at its own scale under a
/// caption naming its part ("拡大図 A"), fit one over the other within the
/// sheet and neither names a number of the other; the two moved up or down
/// only, centred on the sheet as one block. Every other close-up keeps a
/// sheet of its own, as it was laid. Titles are left to the caller.
std::vector<CloseUpSheet> StackCloseUps(std::vector<FrameSheet> closeUps, const std::vector<std::string>& names);

}  // namespace drosset::frame
