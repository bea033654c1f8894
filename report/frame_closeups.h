// The close-ups of the frame-model figure: where the whole frame has no room
// for its numbers, the least enlarged grid of parts over the members (each
// part a sheet) whose every number stands clear, a crowded part giving way
// to its quarters; the cuts between parts kept off the nodes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "report/figure_model.h"
#include "report/frame_sheet.h"
#include "report/report_data.h"

namespace drosset::frame {

/// Where a close-up draws its part of the model (page units): labels keep inside kLabelSheet.
inline const PageBox kCloseUpArea{450, 1000, 3650, 5800};

/// The name of part k (0 first) on the whole figure: A, B, ... Z, AA, AB,
/// ...; a letter, which no node or member number is, and small enough to
/// stand between close piles.
std::string PartName(int k);

/// The title of close-up sheet k (0 first) of n, showing the parts named `parts` ("A", or "A・B").
std::string CloseUpTitle(const std::string& parts, int k, int n);

/// How a close-up shows `window` at `scale`: centred in the close-up area
/// (a part smaller than the area, half of one, stands in its middle).
SheetView CloseUpView(const ModelWindow& window, double scale);

/// The largest scale at which `window` fits `area` (the close-up area).
double FitScale(const ModelWindow& window, const PageBox& area = kCloseUpArea);

/// `scale`, or the largest at which `window` fits the close-up area where
/// that is less (a part widened where a cut moved off the nodes).
double ScaleThatFits(const ModelWindow& window, double scale);

/// The cut `at` (m) between two parts, moved within -room..room (the least
/// move first) so that it stands kCutClear off every one of `places` (m,
/// along the same axis) on the whole figure (`wholeScale`, page units per
/// metre), else half that; where no move does, or none is needed, `at`.
double CutOffNodes(double at, const std::vector<double>& places, double room, double wholeScale);

/// Close-ups laid: each sheet with the window it shows, how it shows it,
/// and the members it names beside their piece, their middles beyond.
struct CloseUps {
    std::vector<FrameSheet> sheets;
    std::vector<ModelWindow> windows;
    std::vector<SheetView> views;
    std::vector<std::vector<int>> adopted;

    void Add(FrameSheet sheet, const ModelWindow& window, const SheetView& view);
    void Insert(std::size_t k, FrameSheet sheet, const ModelWindow& window, const SheetView& view);
    void Erase(std::size_t k);
};

/// Close-ups of the frame's parts at the least of kZooms that names every
/// number (parts of a grid over the members' extent, from the top left).
CloseUps GridCloseUps(const CReportFrame& frame, const CFigureModel& model);

/// Close-up k shown larger where its members fill only part of its window:
/// that part centred on the close-up area at the scale that fits it (at
/// most four times the close-up's own), when the same numbers all stand
/// clear there too. Its window, and so what it holds, stays the same.
void FollowWhatItShows(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps, std::size_t k);

}  // namespace drosset::frame
