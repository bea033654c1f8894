// How the report's figures place a label: the sheet it keeps inside, the
// places tried for it (on its mark, beside it, on a leader), and the tests
// a place must pass (clear of every label, mark and line; a leader that
// crosses nothing; near enough its own mark to read as its own). Every
// figure writer places its labels through these, on the boxes and lines of
// label_boxes.h.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "report/label_boxes.h"

namespace drosset {

/// Labels of the computed figures keep inside the sheet's frame (100..4000
/// across, 300..6200 down) and below the title band's rule (y = 500).
inline const PageBox kLabelSheet{130, 530, 3970, 6170};

/// The text size of the computed figures' labels (page units).
inline constexpr int kFigureTextSize = 70;

/// The one smaller size a figure falls back to where its own has no room:
/// the frame-model figure's numbers, and the study-condition figure's
/// levels and tables (whose rows are laid out at it).
inline constexpr int kFrameSmallSize = 50;
inline constexpr int kStudySmallSize = 44;

/// Page units between two places tried for a label.
inline constexpr int kLabelSearchStep = 5;

/// Between a leader's end and its label.
inline constexpr int kLeaderGap = 8;

/// A point of the page.
struct PagePoint {
    int x = 0;
    int y = 0;
};

/// A place tried for a label: its baseline start, the box it covers there,
/// and the leader that ties it to its mark when it stands apart.
struct LabelPlace {
    int x = 0;
    int y = 0;
    PageBox box;
    std::optional<PageSegment> leader;
};

/// A label of `cells` half-width cells at `size` from its baseline start
/// (x, y), on no leader.
LabelPlace PlaceAt(int x, int y, int size, int cells);

/// The first of `tries` that `placeAt` turns into a place (it may give none)
/// whose box is free of `around` and that `accepts` takes; none when no
/// try passes. The order of `tries` is the order of preference.
template <class Tries, class PlaceAt, class Accepts>
std::optional<LabelPlace> FirstClearPlace(const LabelObstacles& around, const Tries& tries, PlaceAt placeAt,
                                          Accepts accepts)
{
    for (const auto& t : tries) {
        const std::optional<LabelPlace> place = placeAt(t);
        if (place && around.Free(place->box) && accepts(*place)) return place;
    }
    return std::nullopt;
}

/// Where a label set off on a leader stands from the mark's point.
enum class LabelSide { Above, Below, Left, Right };

/// A leader from `from` to the near side of `box`, kLeaderGap short of it:
/// straight up or down to the box's bottom or top (at `from`'s x, held
/// within the box's width), or across to its right or left side (at
/// `from`'s y, held within its height).
PageSegment LeaderTo(PagePoint from, const PageBox& box, LabelSide side);

/// A leader from `from` to the point of `box` grown by kLeaderGap nearest
/// it; none where `from` lies within that grown box.
std::optional<PageSegment> LeaderFrom(PagePoint from, const PageBox& box);

/// Points along `line` every `step` page units (its ends included), those
/// nearest `near` first.
std::vector<PagePoint> PointsAlong(const PageSegment& line, int step, PagePoint near);

/// What a leader must keep clear of besides the lines: each label's box
/// grown by `labelMargin` (page units), and from `startOff` along (its
/// start stands on its own mark) the marks farther than `ownMarkReach` from
/// its start. A leader no longer than a `startOff` above 0 is refused.
struct LeaderRule {
    int labelMargin = 0;
    double startOff = 0;
    double ownMarkReach = 0;
};

/// Whether `leader` crosses no line (but `own`, the line of the mark it
/// starts from, when given), no label and no mark of `around` by `rule`.
bool LeaderClear(const LabelObstacles& around, const PageSegment& leader, const LeaderRule& rule,
                 const PageSegment* own = nullptr);

/// Whether no line of `lines` runs through `box` grown by `margin`.
bool ClearOfLines(const PageBox& box, const std::vector<PageSegment>& lines, int margin);

/// How a label's distance from a line is measured: exactly, or at points
/// along the line (SampledDistance), as the frame-model figure's numbers
/// have been placed since they were first written.
enum class LineMeasure { Exact, Sampled };

/// Whether a label in `box` reads as its own mark's: nearer `own` (the mark,
/// or the leader it hangs on) than any of `rivals` by `margin`. Rivals equal
/// to `skip` are passed over (the label's own mark among them).
bool NearestOwn(const PageBox& box, const PageSegment& own, const std::vector<PageSegment>& rivals,
                const PageSegment& skip, double margin, LineMeasure measure = LineMeasure::Exact);

/// The same where the own mark is rivals[ownIndex].
bool NearestOwn(const PageBox& box, const std::vector<PageSegment>& rivals, std::size_t ownIndex, double margin);

}  // namespace drosset
