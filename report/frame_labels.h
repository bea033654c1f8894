// The placing of the frame-model figure's node and member numbers, shared
// by the files that lay out its sheets.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/label_boxes.h"
#include "report/label_placement.h"

namespace drosset::frame {

inline constexpr int kFreeRadius = 15;

/// A label's baseline start, or the point it names.
using LabelAt = PagePoint;

// Sizes tried in turn where the deck is divided too finely for the full
// size: one smaller size only, so that a crowded deck shows two at most.
inline constexpr int kFrameSmallSize = 50;
inline constexpr int kLabelSizes[] = {kFigureTextSize, kFrameSmallSize};
inline constexpr double kOwnLineMargin = 10;  // a member's number this much nearer its own line than any other
inline constexpr int kLeaderSizes[] = {kFrameSmallSize};  // a label set off on a leader
inline constexpr int kLeaderRows = 12;                    // rows of such labels beside the deck
inline constexpr int kLeaderFirstRow = 60;
inline constexpr int kLeaderRowGap = 20;
inline constexpr int kLeaderReach = 320;  // how far along a label may stand from its anchor
inline constexpr int kFarReach = 3;       // sizes a label without room near or on a leader may move at last

/// A leader of the frame-model figure keeps half its pen (3 units wide) and
/// 3 units of paper from another label's box; it starts on its own member,
/// so it is checked from a little way along, past the marks of that
/// member's ends. The label stands nearer its leader than any other mark
/// of its kind by a margin.
inline constexpr PlaceRule kFrameLeaderPlace{.leader = {5 + kLineTouch, 6, 20}, .own = OwnMark::NearestLeader};

/// A number placed near its node or member stands nearer its anchor (the
/// node, or the member's middle) than any other anchor of its kind.
inline constexpr PlaceRule kFrameNearPlace{.own = OwnMark::NearestPoint};

/// The extent of a member on the page, along which its number stands, and
/// the other members' lines, nearer to none of which it may stand.
struct MemberSpan {
    PageSegment ends;
    bool steep = false;
    const MarkIndex* others = nullptr;  // every member's line, its own included

    /// Beside the member's length and nearer its line than any other's by a margin.
    bool Own(const PageBox& box) const
    {
        return Beside(box) && (others == nullptr || NearestOwn(box, ends, *others, ends, kOwnLineMargin));
    }

    bool Beside(const PageBox& box) const
    {
        if (steep) {
            const int middle = (box.top + box.bottom) / 2;
            return middle >= std::min(ends.y1, ends.y2) && middle <= std::max(ends.y1, ends.y2);
        }
        const int middle = (box.left + box.right) / 2;
        return middle >= std::min(ends.x1, ends.x2) && middle <= std::max(ends.x1, ends.x2);
    }
};

/// A number of the figure as it is written: where, at what size, and the
/// leader that ties it to its node or member when it stands apart.
struct FrameLabel {
    std::string text;
    LabelAt at{0, 0};
    int size = kFigureTextSize;
    std::optional<PageSegment> leader;
};

/// The area a support symbol covers at (x, y) (see DrawSupportMark).
PageBox SupportBox(int x, int y, int support, int rollerKind);

/// Places the numbers of the frame one by one, each in the nearest clear
/// place to where the figure puts it; where none is near, at a smaller size;
/// where the deck is too crowded even for that, in a row beside the deck
/// with a thin leader to its node or member.
class FrameLabels {
public:
    explicit FrameLabels(LabelObstacles obstacles)
        : obstacles_(std::move(obstacles))
    {
    }

    /// The nearest clear place to `part(size)`, the figure's own place at that
    /// size, where the label stands nearer to its anchor (the node or the
    /// member's middle) than to any rival (the other anchors of its kind), so
    /// that it is read as its own; none when no size finds one.
    /// A member's number also keeps to its own member's side: beside the
    /// member's length (its middle within the member's extent across the page
    /// for a flat member, down the page for a steep one), not beyond its ends
    /// where it would read as a neighbour's.
    /// `reach` sizes is how far from its own place a label may move.
    template <class Part>
    std::optional<FrameLabel> Near(const std::string& text, Part part, LabelAt anchor, const MarkIndex& rivals,
                                   const std::optional<MemberSpan>& member, int reach = 1)
    {
        const int cells = TextCells(text);
        const MarkSet marks{.mark = {anchor.x, anchor.y, anchor.x, anchor.y}, .index = &rivals};
        return AtFirstSize(kLabelSizes, [&](int size) -> std::optional<FrameLabel> {
            const LabelAt home = part(size);
            const IndexedObstacles near(obstacles_.Within(Grown(LabelBox(home.x, home.y, size, cells), reach * size)));
            const auto place = SearchPlace(
                near,
                OffsetsNearestFirst(reach * size, kLabelSearchStep),
                [&](const PageOffset& d) { return PlaceAt(home.x + d.dx, home.y + d.dy, size, cells); },
                kFrameNearPlace,
                marks,
                [&](const LabelPlace& p) { return !member || member->Own(p.box); });
            if (!place) return std::nullopt;
            return Keep({text, {place->x, place->y}, size, {}}, place->box);
        });
    }

    /// A label in the first row beside the deck (`side` -1 above, +1 below,
    /// then the other side), else with `columns` in the first column left or
    /// right of it, where it and its leader from the anchor stand clear
    /// (placed from left to right, such labels keep their leaders from
    /// crossing), with the box it covers; not yet kept (Keep). None when no
    /// row or column has room, and then none either after more labels are
    /// kept.
    /// The label also stands nearer its leader than any of `rivals` (the
    /// other marks of its kind, its own `mark` left out) by `margin`: a
    /// leader's end beside another member must not read as that member's.
    std::optional<std::pair<FrameLabel, PageBox>> OnLeader(const std::string& text, LabelAt anchor, int side,
                                                           const MarkIndex& rivals, const PageSegment& mark,
                                                           double margin, bool columns) const;

    /// `label` in `box` kept: later labels keep clear of it and its leader.
    FrameLabel Keep(FrameLabel label, const PageBox& box);

private:
    LabelObstacles obstacles_;
};

}  // namespace drosset::frame
