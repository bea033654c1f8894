/*
 * Finds free spots for labels set off from their anchor on a leader line, and gives the page boxes
 * that support marks take up. The search walks text sizes, then rows above and below the anchor,
 * then, if allowed, columns to its left and right, and stops at the first place that passes. It
 * only reads the shared obstacles; a found label starts to block later ones once it goes through
 * Keep with its box.
 */
#include "report/frame_labels.h"

#include <algorithm>
#include <cmath>

#include "report/figure_geometry.h"

namespace drosset::frame {

// The mark's extent around the joint at (x, y), with page y growing downwards. Only support 2
// reads rollerKind: 0 puts the 47-unit depth below the joint, anything else to its right.
PageBox SupportBox(int x, int y, int support, int rollerKind)
{
    switch (support) {
    case 3: return {x - kFreeRadius, y - kFreeRadius, x + kFreeRadius, y + kFreeRadius};
    // rollerKind: the frame list's roller code as DrawSupportMark reads it.
    case 2: return rollerKind == 0 ? PageBox{x - 20, y, x + 20, y + 47} : PageBox{x, y - 20, x + 47, y + 20};
    case 1: return {x - 20, y, x + 20, y + 35};
    default: return {x - 25, y - 25, x + 26, y + 26};
    }
}

// Returns the label with its box, which the caller needs for Keep, or nothing when no size finds a
// place. Sizes are tried in the order of kLeaderSizes, and a column at one size wins over a row at
// the next.
std::optional<std::pair<FrameLabel, PageBox>> FrameLabels::OnLeader(const std::string& text, LabelAt anchor, int side,
                                                                    const MarkIndex& rivals, const PageSegment& mark,
                                                                    double margin, bool columns) const
{
    const int cells = TextCells(text);
    for (const int size : kLeaderSizes) {
        const int width = cells * size / 2;
        const int farthest = kLeaderFirstRow + kLeaderRows * (size + kLeaderRowGap) + size;
        // Leftwards first: the labels to its right, placed after it, keep their room.
        std::vector<int> alongs;
        // With a reach of 30 and a step of 10 the order is 0, -10, -20, -30, 10, 20, 30.
        for (int dx = 0; dx <= kLeaderReach; dx += kLabelSearchStep) alongs.push_back(-dx);
        for (int dx = kLabelSearchStep; dx <= kLeaderReach; dx += kLabelSearchStep) alongs.push_back(dx);
        // The moves count from 0 but the free flags from -kLeaderReach; they share one grid only
        // if the step divides the reach.
        static_assert(kLeaderReach % kLabelSearchStep == 0);
        const int steps = 2 * (kLeaderReach / kLabelSearchStep) + 1;  // -kLeaderReach .. kLeaderReach
        // A lane of places: the label's box at one row (or column) beside
        // the anchor, moved along it by each of `alongs` in turn.
        struct Lane {
            int left, baseline;
            LabelSide side;
        };
        struct LaneMove {
            std::size_t lane;
            int along;
        };
        PlaceRule rule = kFrameLeaderPlace;
        rule.ownMargin = margin;
        const MarkSet marks{.mark = mark, .index = &rivals};
        const auto clear = [&](const IndexedObstacles& near,
                               const std::vector<Lane>& lanes,
                               bool alongY) -> std::optional<LabelPlace> {
            std::vector<LaneMove> tries;
            tries.reserve(lanes.size() * alongs.size());
            for (std::size_t lane = 0; lane < lanes.size(); ++lane)
                for (const int along : alongs) tries.push_back({lane, along});
            // Which moves of a lane stand free, found once per lane.
            std::size_t freeLane = lanes.size();
            // Holds the flags of freeLane alone; the starting value lanes.size() matches no lane,
            // so the first try fills it.
            std::vector<char> free;
            const auto placeAt = [&](const LaneMove& t) -> std::optional<LabelPlace> {
                const Lane& lane = lanes[t.lane];
                const PageBox box = LabelBox(lane.left, lane.baseline, size, cells);
                if (t.lane != freeLane) {
                    free = near.FreeAlong(box, alongY, {-kLeaderReach, kLabelSearchStep, steps});
                    freeLane = t.lane;
                }
                // With a reach of 30 and a step of 10, moves of -30, 0 and 30 read flags 0, 3 and
                // 6 of 7.
                if (!free[static_cast<std::size_t>((t.along + kLeaderReach) / kLabelSearchStep)]) return std::nullopt;
                const int dx = alongY ? 0 : t.along, dy = alongY ? t.along : 0;
                const PageBox moved{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
                return LabelPlace{lane.left + dx, lane.baseline + dy, moved, LeaderTo(anchor, moved, lane.side)};
            };
            return SearchPlace(near, tries, placeAt, rule, marks);
        };
        std::vector<Lane> rows;
        // The preferred side's rows all come before the other side's, nearest row first.
        for (const int s : {side, -side})
            for (int row = 0; row < kLeaderRows; ++row) {
                const int off = kLeaderFirstRow + row * (size + kLeaderRowGap);
                const int baseline = s < 0 ? anchor.y - off - size / 10 : anchor.y + off + size;
                rows.push_back({anchor.x - width / 2, baseline, s < 0 ? LabelSide::Above : LabelSide::Below});
            }
        // Must cover every box the rows can reach, or an obstacle outside it would go unseen;
        // farthest allows one row more than is used.
        const IndexedObstacles near(obstacles_.Within({anchor.x - kLeaderReach - width,
                                                       anchor.y - farthest,
                                                       anchor.x + kLeaderReach + width,
                                                       anchor.y + farthest}));
        if (const auto place = clear(near, rows, false))
            return std::pair(FrameLabel{text, {place->x, place->y}, size, place->leader}, place->box);
        // Else, for a steep member (a pile's, too short for its number),
        // in a column left or right of it, on a leader across it.
        if (!columns) continue;
        std::vector<Lane> beside;
        for (const int s : {-1, 1})
            for (int column = 0; column < kLeaderRows; ++column) {
                // Columns step by the gap alone, not by the text size as rows do, so neighbouring
                // tries may overlap.
                const int off = kLeaderFirstRow + column * kLeaderRowGap;
                const int left = s < 0 ? anchor.x - off - width : anchor.x + off;
                beside.push_back({left, anchor.y + size / 2, s < 0 ? LabelSide::Left : LabelSide::Right});
            }
        const IndexedObstacles across(obstacles_.Within({anchor.x - farthest - width,
                                                         anchor.y - kLeaderReach - size,
                                                         anchor.x + farthest + width,
                                                         anchor.y + kLeaderReach + size}));
        if (const auto place = clear(across, beside, true))
            return std::pair(FrameLabel{text, {place->x, place->y}, size, place->leader}, place->box);
    }
    return std::nullopt;
}

// Call it once per label placed, before searching for the next, or the two may land on each other.
FrameLabel FrameLabels::Keep(FrameLabel label, const PageBox& box)
{
    obstacles_.labels.push_back(box);
    if (label.leader) obstacles_.lines.push_back(*label.leader);  // later leaders and labels keep clear of it
    return label;
}

}  // namespace drosset::frame
