/*
 * Decides by plain arithmetic on page units whether a label's box collides with other boxes or
 * with the lines of a figure. Overlap and Crosses are the two basic tests; LabelsApart and
 * LabelObstacles::Free build on them and add the gaps a label keeps. The distance functions
 * measure how far a box stands from a point or a line, and OffsetsNearestFirst supplies the moves
 * to try around a spot. Within cuts an obstacle set down to one region, so its margins must stay
 * at least as wide as those Free uses.
 */
#include "report/label_boxes.h"

#include "report/figure_geometry.h"

#include "platform/textfile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace drosset {

PageBox TextBox(int x, int y, int width, int height, int angle, int cells)
{
    // Multiplied before halving, so an odd number of cells keeps its last half: 3 cells of width
    // 120 give 180.
    const int length = cells * width / 2;
    if (angle == 90) return {x - height, y - length, x, y};
    return {x, y - height, x + length, y};
}

int TextCells(std::string_view utf8) { return static_cast<int>(Utf8ToCp932(utf8).size()); }

bool Overlap(const PageBox& a, const PageBox& b)
{
    // Strict comparisons let boxes that share an edge stand side by side: one ending at x = 200
    // and one starting at 200 do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Crosses(const PageBox& box, const PageSegment& line)
{
    // The segment clipped to the box shrunk by kLineTouch (Liang-Barsky).
    const double left = box.left + kLineTouch, right = box.right - kLineTouch;
    const double top = box.top + kLineTouch, bottom = box.bottom - kLineTouch;
    // A box 4 units wide or high, or less, has no inside left after the shrinking, so no line
    // crosses it.
    if (left >= right || top >= bottom) return false;
    if (std::max(line.x1, line.x2) < left || std::min(line.x1, line.x2) > right || std::max(line.y1, line.y2) < top ||
        std::min(line.y1, line.y2) > bottom)
        return false;  // wholly beside it
    double t0 = 0, t1 = 1;
    ClipToRectangle(line.x1, line.y1, line.x2 - line.x1, line.y2 - line.y1, left, top, right, bottom, t0, t1);
    // The clipping narrows t0..t1 to the part of the line inside the shrunk box; an empty or
    // single-point part is no crossing.
    return t0 < t1;
}

bool SegmentsCross(const PageSegment& a, const PageSegment& b)
{
    // Sign of the turn from p -> q to p -> r.
    const auto turn = [](double px, double py, double qx, double qy, double rx, double ry) {
        const double cross = (qx - px) * (ry - py) - (qy - py) * (rx - px);
        // Gives 1, -1 or 0, where 0 means the three points lie on one line. The coordinates come
        // in as doubles, so the products cannot overflow an int.
        return (cross > 0) - (cross < 0);
    };
    // A product below 0 means the ends of one line lie strictly on opposite sides of the other. An
    // end resting on the other line gives 0, so T-shaped meetings and lines lying along each other
    // do not count.
    return turn(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1) * turn(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2) < 0 &&
           turn(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1) * turn(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2) < 0;
}

bool Inside(const PageBox& box, const PageBox& area)
{
    return box.left >= area.left && box.right <= area.right && box.top >= area.top && box.bottom <= area.bottom;
}

bool Clear(const PageBox& box, const std::vector<PageBox>& boxes, const std::vector<PageSegment>& lines)
{
    for (const PageBox& other : boxes)
        if (Overlap(box, other)) return false;
    for (const PageSegment& line : lines)
        if (Crosses(box, line)) return false;
    return true;
}

PageBox LabelBox(int x, int y, int size, int cells)
{
    constexpr int kDescent = 10;  // parts in 100 of the size below the baseline
    // Unlike TextBox this box goes below the baseline: size 120 at y = 500 spans 380 to 512, and 5
    // cells make it 300 wide.
    return {x, y - size, x + cells * size / 2, y + size * kDescent / 100};
}

PageBox Grown(const PageBox& box, int margin)
{
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

PageBox SegmentBox(const PageSegment& line)
{
    return {
        std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::max(line.x1, line.x2), std::max(line.y1, line.y2)};
}

double Distance(const PageBox& box, int x, int y)
{
    // On each axis at most one difference is positive, and both are negative or 0 between the
    // edges. For a box ending at (200, 100), the point (230, 140) gives 30 and 40, so 50.
    const double dx = std::max({box.left - x, 0, x - box.right});
    const double dy = std::max({box.top - y, 0, y - box.bottom});
    return std::hypot(dx, dy);
}

double SegmentDistance(const PageBox& box, const PageSegment& line)
{
    // Apart, the nearest points are an end of the line or a corner of the box.
    const auto inside = [&box](int x, int y) {
        return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
    };
    // Catches a line with an end in the box; the loop over the sides below catches one that passes
    // right through with both ends outside.
    if (inside(line.x1, line.y1) || inside(line.x2, line.y2)) return 0;
    const PageSegment sides[4] = {{box.left, box.top, box.right, box.top},
                                  {box.right, box.top, box.right, box.bottom},
                                  {box.right, box.bottom, box.left, box.bottom},
                                  {box.left, box.bottom, box.left, box.top}};
    for (const PageSegment& side : sides)
        if (SegmentsCross(side, line)) return 0;
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const double length2 = dx * dx + dy * dy;
    const auto toLine = [&](double px, double py) {
        // The clamp keeps the foot of the perpendicular on the line itself, and a line of no
        // length is measured as a point.
        const double t =
            length2 > 0 ? std::clamp(((px - line.x1) * dx + (py - line.y1) * dy) / length2, 0.0, 1.0) : 0.0;
        return std::hypot(px - (line.x1 + t * dx), py - (line.y1 + t * dy));
    };
    double nearest = std::min(Distance(box, line.x1, line.y1), Distance(box, line.x2, line.y2));
    // The starts of the four sides are the four corners. A line through a corner crosses no side
    // strictly, and it gets its distance 0 here.
    for (const PageSegment& side : sides) nearest = std::min(nearest, toLine(side.x1, side.y1));
    return nearest;
}

const std::vector<PageOffset>& OffsetsNearestFirst(int radius, int step)
{
    static std::map<std::pair<int, int>, std::vector<PageOffset>> made;
    // Each pair of radius and step is worked out once and kept. Entries of a std::map do not move
    // when others are added, so the returned reference stays valid.
    std::vector<PageOffset>& offsets = made[{radius, step}];
    // A step of 0 or less would keep the loops from ending, so it yields an empty list.
    if (!offsets.empty() || step <= 0) return offsets;
    // The grid starts at -radius, so the zero move is included only if step divides radius: radius
    // 10 and step 4 give -10, -6, -2, 2, 6, 10.
    for (int dx = -radius; dx <= radius; dx += step)
        for (int dy = -radius; dy <= radius; dy += step)
            if (dx * dx + dy * dy <= radius * radius) offsets.push_back({dx, dy});
    // The stable sort leaves moves of equal length in the order made, smaller dx first, which
    // keeps the placement repeatable.
    std::stable_sort(offsets.begin(), offsets.end(), [](const PageOffset& a, const PageOffset& b) {
        return a.dx * a.dx + a.dy * a.dy < b.dx * b.dx + b.dy * b.dy;
    });
    return offsets;
}

int SameLineGap(const PageBox& a, const PageBox& b)
{
    const int taller = std::max(a.bottom - a.top, b.bottom - b.top);
    // Rounds the quarter up: a box 132 high asks for 33, one 30 high for 8.
    return (taller + 3) / 4;
}

int MostSameLineGap(const std::vector<PageBox>& boxes, int height)
{
    int most = (std::max(height, 0) + 3) / 4;
    for (const PageBox& b : boxes) most = std::max(most, (b.bottom - b.top + 3) / 4);
    return most;
}

bool LabelsApart(const PageBox& box, const PageBox& other, int gap)
{
    if (Overlap(Grown(box, gap), other)) return false;
    // Sharing some height is enough to count as one line; the baselines need not agree.
    const bool oneLine = box.top < other.bottom && other.top < box.bottom;
    if (!oneLine) return true;
    const int apart = SameLineGap(box, other);
    return box.right + apart <= other.left || other.right + apart <= box.left;
}

bool LabelObstacles::Free(const PageBox& box) const
{
    if (!Inside(box, sheet)) return false;
    // Marks are tested against this grown box, while labels and lines get the ungrown one because
    // their tests add the gap themselves.
    const PageBox spaced = Grown(box, kLabelGap);
    for (const PageBox& other : labels)
        if (!LabelsApart(box, other, kLabelGap)) return false;
    for (const PageBox& mark : marks)
        if (Overlap(spaced, mark)) return false;
    for (const PageSegment& line : lines)
        if (!ClearOfLine(box, line, kLineGap)) return false;
    return true;
}

bool LabelObstacles::ClearOfLine(const PageBox& box, const PageSegment& line, int gap)
{
    // Crosses() lets a line touch the box's edge: grow by the gap and that touch.
    return !Crosses(Grown(box, gap + kLineTouch), line);
}

LabelObstacles LabelObstacles::Within(const PageBox& region) const
{
    // Free looks this far around a label.
    const PageBox reach = Grown(region, std::max(kLabelGap, kLineGap + 2) + 1);
    const auto touches = [&reach](const PageBox& b) {
        return b.left <= reach.right && reach.left <= b.right && b.top <= reach.bottom && reach.top <= b.bottom;
    };
    // A label on one line with one in `region` keeps a wider gap.
    const int across = std::max(kLabelGap, MostSameLineGap(labels, region.bottom - region.top)) + 1;
    // Widened to the left and right only, as SameLineGap applies across the page and not up or
    // down.
    const PageBox lineReach{region.left - across, reach.top, region.right + across, reach.bottom};
    const auto onLine = [&lineReach](const PageBox& b) {
        return b.left <= lineReach.right && lineReach.left <= b.right && b.top <= lineReach.bottom &&
               lineReach.top <= b.bottom;
    };
    LabelObstacles near;
    // The sheet is copied whole and not cut to the region, since Free tests the box against it.
    near.sheet = sheet;
    for (const PageBox& label : labels)
        if (touches(label) || onLine(label)) near.labels.push_back(label);
    for (const PageBox& mark : marks)
        if (touches(mark)) near.marks.push_back(mark);
    for (const PageSegment& line : lines)
        if (touches(SegmentBox(line))) near.lines.push_back(line);
    return near;
}

}  // namespace drosset
