// The index of the frame-model figure: the whole frame with the close-ups'
// parts outlined and lettered (each letter in a place of its own), and the
// parts whose numbers the whole frame names itself, which need no close-up.
#pragma once

#include <optional>
#include <vector>

#include "report/figure_model.h"
#include "report/frame_closeups.h"
#include "report/frame_sheet.h"
#include "report/report_data.h"

namespace drosset::frame {

/// The parts' outlines on the whole figure (four lines each, apart where
/// parts meet) and where each part's name stands: in a corner of its outline
/// with room around it, else nearest its top left corner with room, inside
/// the outline or beside it in no other part; else inside it off the frame;
/// else on a leader from inside the outline that crosses no member, mark or
/// name, off the frame (a part the members fill); else only clear, inside,
/// beside, then on a leader.
struct PartIndex {
    std::vector<PageSegment> outlines;
    std::vector<LabelAt> nameAt;
    std::vector<PageBox> names;
    std::vector<std::optional<PageSegment>> leaders;
};

/// The outlines of the parts' boxes on the page, each side that meets
/// another part's (along a stretch, or at a corner) moved inside its box
/// by kOutlineInset, leaving it no narrower than kLeastOutline.
std::vector<PageBox> OutlinesApart(const std::vector<PageBox>& parts);

/// The index of the parts `windows` on the whole figure `all` (members and
/// supports as `whole` shows them).
PartIndex LayPartIndex(const FrameSheet& all, const SheetView& whole, const std::vector<ModelWindow>& windows);

/// The whole frame with the parts outlined and lettered, and which parts
/// it names itself (`kept`: those need no close-up).
struct Overview {
    FrameSheet sheet;
    std::vector<bool> kept;
};

/// A part whose numbers all find a clear place of their own on the whole
/// frame, and none of whose nodes the whole frame prints over another
/// (`printedOver`), needs no close-up: its numbers stand there, the
/// sparsest parts first, each part's clear of those laid before it and of
/// every outline and name (a part kept drops its own, and the names after
/// it move up a letter in place, never growing wider).
Overview LayOverview(const CReportFrame& frame, const CFigureModel& model, const FrameSheet& all,
                     const SheetView& whole, const CloseUps& closeUps, const std::vector<bool>& printedOver);

}  // namespace drosset::frame
