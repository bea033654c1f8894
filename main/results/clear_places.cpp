/*
 * Keeps the drawn pieces, dots, grid lines and label boxes of a picture and tests new label boxes
 * against them. A box is checked only against what has been added so far, so the curve must be
 * added before labels are placed. Take adds the box it returns, so earlier labels win a contested
 * place.
 */
#include "main/results/clear_places.h"

#include "common/view_clip.h"

#include <algorithm>
#include <cmath>

bool LabelBox::Overlaps(const LabelBox& other) const
{
    // Strict comparisons: boxes that merely share an edge do not overlap.
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
}

void ClearPlaces::AddSegment(const ScreenPoint& a, const ScreenPoint& b) { segments_.push_back({a, b}); }

void ClearPlaces::AddDot(const ScreenPoint& centre, double radius) { dots_.push_back({centre, radius}); }

void ClearPlaces::AddBox(const LabelBox& box) { boxes_.push_back(box); }

void ClearPlaces::AddGridLine(const ScreenPoint& a, const ScreenPoint& b) { gridLines_.push_back({a, b}); }

bool ClearPlaces::Clear(const LabelBox& box, bool overGrid) const
{
    const auto crosses = [&box](const Segment& s) {
        double x1 = s.a.X, y1 = s.a.Y, x2 = s.b.X, y2 = s.b.Y;
        return Clip_SegmentToView(x1, y1, x2, y2, box.Left, box.Top, box.Right, box.Bottom) == 0;
    };
    if (std::any_of(segments_.begin(), segments_.end(), crosses)) return false;
    if (!overGrid && std::any_of(gridLines_.begin(), gridLines_.end(), crosses)) return false;
    for (const Disc& d : dots_) {
        // Distance from the centre to the box's nearest point, 0 when the centre lies inside.
        // Offsets 3 and 4 give 25, so a radius of 5 just touches and stays clear.
        const double dx = d.centre.X - std::clamp<double>(d.centre.X, box.Left, box.Right);
        const double dy = d.centre.Y - std::clamp<double>(d.centre.Y, box.Top, box.Bottom);
        if (dx * dx + dy * dy < d.radius * d.radius) return false;
    }
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const LabelBox& b) { return b.Overlaps(box); });
}

std::optional<LabelBox> ClearPlaces::Take(const std::vector<LabelBox>& candidates, bool overGrid)
{
    // The order of candidates is the order of preference; when none is clear, nothing is recorded.
    for (const LabelBox& box : candidates) {
        if (!Clear(box, overGrid)) continue;
        boxes_.push_back(box);
        return box;
    }
    return std::nullopt;
}
