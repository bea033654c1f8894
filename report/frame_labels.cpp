#include "report/frame_labels.h"

#include <algorithm>
#include <cmath>

#include "report/figure_geometry.h"

namespace drosset::frame {

PageBox SupportBox(int x, int y, int support, int rollerKind)
{
    switch (support) {
    case 3: return {x - kFreeRadius, y - kFreeRadius, x + kFreeRadius, y + kFreeRadius};
    case 2: return rollerKind == 0 ? PageBox{x - 20, y, x + 20, y + 47} : PageBox{x, y - 20, x + 47, y + 20};
    case 1: return {x - 20, y, x + 20, y + 35};
    default: return {x - 25, y - 25, x + 26, y + 26};
    }
}

std::optional<FrameLabel> FrameLabels::OnLeader(const std::string& text, LabelAt anchor, int side,
                                                const MarkIndex& rivals, const PageSegment& mark, double margin,
                                                bool columns)
{
    const int cells = TextCells(text);
    for (const int size : kLeaderSizes) {
        const int width = cells * size / 2;
        const int farthest = kLeaderFirstRow + kLeaderRows * (size + kLeaderRowGap) + size;
        // Leftwards first: the labels to its right, placed after it, keep their room.
        std::vector<int> alongs;
        for (int dx = 0; dx <= kLeaderReach; dx += kLabelSearchStep) alongs.push_back(-dx);
        for (int dx = kLabelSearchStep; dx <= kLeaderReach; dx += kLabelSearchStep) alongs.push_back(dx);
        struct Try {
            int left, baseline;
            LabelSide side;
        };
        PlaceRule rule = kFrameLeaderPlace;
        rule.ownMargin = margin;
        const MarkSet marks{.mark = mark, .index = &rivals};
        const auto clear = [&](const IndexedObstacles& near, const std::vector<Try>& tries) {
            return SearchPlace(
                near,
                tries,
                [&](const Try& t) -> std::optional<LabelPlace> {
                    const PageBox box = LabelBox(t.left, t.baseline, size, cells);
                    return LabelPlace{t.left, t.baseline, box, LeaderTo(anchor, box, t.side)};
                },
                rule,
                marks);
        };
        std::vector<Try> rows;
        for (const int s : {side, -side})
            for (int row = 0; row < kLeaderRows; ++row) {
                const int off = kLeaderFirstRow + row * (size + kLeaderRowGap);
                const int baseline = s < 0 ? anchor.y - off - size / 10 : anchor.y + off + size;
                for (const int dx : alongs)
                    rows.push_back({anchor.x + dx - width / 2, baseline, s < 0 ? LabelSide::Above : LabelSide::Below});
            }
        const IndexedObstacles near(obstacles_.Within({anchor.x - kLeaderReach - width,
                                                       anchor.y - farthest,
                                                       anchor.x + kLeaderReach + width,
                                                       anchor.y + farthest}));
        if (const auto place = clear(near, rows))
            return Keep({text, {place->x, place->y}, size, place->leader}, place->box);
        // Else, for a steep member (a pile's, too short for its number),
        // in a column left or right of it, on a leader across it.
        if (!columns) continue;
        std::vector<Try> beside;
        for (const int s : {-1, 1})
            for (int column = 0; column < kLeaderRows; ++column) {
                const int off = kLeaderFirstRow + column * kLeaderRowGap;
                const int left = s < 0 ? anchor.x - off - width : anchor.x + off;
                for (const int dy : alongs)
                    beside.push_back({left, anchor.y + dy + size / 2, s < 0 ? LabelSide::Left : LabelSide::Right});
            }
        const IndexedObstacles across(obstacles_.Within({anchor.x - farthest - width,
                                                         anchor.y - kLeaderReach - size,
                                                         anchor.x + farthest + width,
                                                         anchor.y + kLeaderReach + size}));
        if (const auto place = clear(across, beside))
            return Keep({text, {place->x, place->y}, size, place->leader}, place->box);
    }
    return std::nullopt;
}

FrameLabel FrameLabels::AtHome(const std::string& text, LabelAt home)
{
    return Keep({text, home, kFigureTextSize, {}}, LabelBox(home.x, home.y, kFigureTextSize, TextCells(text)));
}

FrameLabel FrameLabels::Keep(FrameLabel label, const PageBox& box)
{
    obstacles_.labels.push_back(box);
    if (label.leader) obstacles_.lines.push_back(*label.leader);  // later leaders and labels keep clear of it
    return label;
}

}  // namespace drosset::frame
