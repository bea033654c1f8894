#include "main/figures/text_room.h"

#include "main/modelview/geometry.h"

#include <algorithm>

namespace figures {

bool SegmentCrossesBox(const Segment& s, const TextBox& box, double gap)
{
    double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    return Clip_SegmentToView(x1, y1, x2, y2, box.left - gap, box.top - gap, box.right + gap, box.bottom + gap) != 1;
}

bool BoxesOverlap(const TextBox& a, const TextBox& b, double gap)
{
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap && b.top < a.bottom + gap;
}

bool StrikesThrough(const ui::PictureOp& op, const TextBox& box)
{
    using Kind = ui::PictureOp::Kind;
    switch (op.kind) {
    case Kind::Line: return SegmentCrossesBox({op.x1, op.y1, op.x2, op.y2}, box);
    case Kind::Box:
    case Kind::FilledBox:
        for (const Segment& s : {Segment{op.x1, op.y1, op.x2, op.y1},
                                 Segment{op.x2, op.y1, op.x2, op.y2},
                                 Segment{op.x2, op.y2, op.x1, op.y2},
                                 Segment{op.x1, op.y2, op.x1, op.y1}})
            if (SegmentCrossesBox(s, box)) return true;
        return false;
    case Kind::Circle: {
        const double dx = std::max({box.left - op.x1, 0.0, op.x1 - box.right});
        const double dy = std::max({box.top - op.y1, 0.0, op.y1 - box.bottom});
        return dx * dx + dy * dy < op.radius * op.radius;
    }
    default: return false;
    }
}

void TextRoom::AddOutline(double x1, double y1, double x2, double y2)
{
    AddLine(x1, y1, x2, y1);
    AddLine(x2, y1, x2, y2);
    AddLine(x2, y2, x1, y2);
    AddLine(x1, y2, x1, y1);
}

bool TextRoom::IsClear(const TextBox& box, double gap) const
{
    const auto crosses = [&](const Segment& s) { return SegmentCrossesBox(s, box, gap); };
    const auto overlaps = [&](const TextBox& b) { return BoxesOverlap(box, b, gap); };
    return std::none_of(lines_.begin(), lines_.end(), crosses) &&
           std::none_of(marks_.begin(), marks_.end(), overlaps) && std::none_of(texts_.begin(), texts_.end(), overlaps);
}

bool TextRoom::MissesTexts(const Segment& s, double gap) const
{
    return std::none_of(texts_.begin(), texts_.end(), [&](const TextBox& b) { return SegmentCrossesBox(s, b, gap); });
}

std::vector<TextBox> TextRoom::TextsAcross(double top, double bottom) const
{
    std::vector<TextBox> across;
    for (const TextBox& b : texts_)
        if (b.bottom > top && b.top < bottom) across.push_back(b);
    return across;
}

double TextRoom::LowestBottomAbove(double left, double right, double y, double floor) const
{
    for (const TextBox& b : texts_)
        if (b.right > left && b.left < right && b.bottom <= y) floor = std::max(floor, b.bottom);
    return floor;
}

}  // namespace figures
