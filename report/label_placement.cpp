#include "report/label_placement.h"

#include <algorithm>
#include <cmath>

#include "report/figure_geometry.h"

namespace drosset {

void WriteSheetFrame(FigureFile& pzk)
{
    const PageBox& f = kSheetFrame;
    pzk.Line(f.left, f.top, f.right, f.top, 0, 3);
    pzk.Line(f.right, f.top, f.right, f.bottom, 0, 3);
    pzk.Line(f.right, f.bottom, f.left, f.bottom, 0, 3);
    pzk.Line(f.left, f.bottom, f.left, f.top, 0, 3);
}

void WriteTitleRule(FigureFile& pzk) { pzk.Line(kSheetFrame.left, kTitleRuleY, kSheetFrame.right, kTitleRuleY, 0, 3); }

void WritePageFrame(FigureFile& pzk, std::string_view title)
{
    WriteSheetFrame(pzk);
    WriteTitleRule(pzk);
    pzk.Text(300, 460, 120, 120, 0, title);  // in the title band, on the baseline 40 above its rule
}

std::vector<SideMove> EitherSide(const std::vector<PageOffset>& moves)
{
    std::vector<SideMove> tries;
    tries.reserve(2 * moves.size());
    for (const PageOffset& d : moves)
        for (const int side : {1, -1}) tries.push_back({side, d});
    return tries;
}

std::vector<PagePoint> AcrossThenAlong(PagePoint home, PagePoint mirror, int maxAcross, int acrossStep,
                                       const std::vector<int>& along)
{
    std::vector<PagePoint> tries;
    for (int across = 0; across <= maxAcross; across += acrossStep)
        for (const int a : along) {
            tries.push_back({home.x + across, home.y + a});
            tries.push_back({mirror.x - across, mirror.y + a});
        }
    return tries;
}

LabelPlace PlaceAt(int x, int y, int size, int cells) { return {x, y, LabelBox(x, y, size, cells), std::nullopt}; }

PageSegment LeaderTo(PagePoint from, const PageBox& box, LabelSide side)
{
    switch (side) {
    case LabelSide::Above: return {from.x, from.y, std::clamp(from.x, box.left, box.right), box.bottom + kLeaderGap};
    case LabelSide::Below: return {from.x, from.y, std::clamp(from.x, box.left, box.right), box.top - kLeaderGap};
    case LabelSide::Left: return {from.x, from.y, box.right + kLeaderGap, std::clamp(from.y, box.top, box.bottom)};
    case LabelSide::Right: break;
    }
    return {from.x, from.y, box.left - kLeaderGap, std::clamp(from.y, box.top, box.bottom)};
}

std::optional<PageSegment> LeaderFrom(PagePoint from, const PageBox& box)
{
    const PageBox reach = Grown(box, kLeaderGap);
    const PagePoint to{std::clamp(from.x, reach.left, reach.right), std::clamp(from.y, reach.top, reach.bottom)};
    if (to.x == from.x && to.y == from.y) return std::nullopt;
    return PageSegment{from.x, from.y, to.x, to.y};
}

std::vector<PagePoint> PointsAlong(const PageSegment& line, int step, PagePoint near)
{
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const int count = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / std::max(step, 1))));
    std::vector<PagePoint> points;
    for (int k = 0; k <= count; ++k)
        points.push_back({line.x1 + PageCoord(dx * k / count), line.y1 + PageCoord(dy * k / count)});
    std::stable_sort(points.begin(), points.end(), [&near](const PagePoint& a, const PagePoint& b) {
        return std::hypot(a.x - near.x, a.y - near.y) < std::hypot(b.x - near.x, b.y - near.y);
    });
    return points;
}

bool LeaderClear(const LabelObstacles& around, const PageSegment& full, const LeaderRule& rule, const PageSegment* own)
{
    PageSegment leader = full;
    if (rule.startOff > 0) {
        const double length = std::hypot(full.x2 - full.x1, full.y2 - full.y1);
        if (!(length > rule.startOff)) return false;
        const double t = rule.startOff / length;
        leader.x1 = full.x1 + PageCoord(t * (full.x2 - full.x1));
        leader.y1 = full.y1 + PageCoord(t * (full.y2 - full.y1));
    }
    for (const PageBox& label : around.labels)
        if (Crosses(Grown(label, rule.labelMargin), leader)) return false;
    for (const PageSegment& line : around.lines)
        if ((own == nullptr || line != *own) && SegmentsCross(leader, line)) return false;
    for (const PageBox& mark : around.marks)
        if (Distance(mark, full.x1, full.y1) > rule.ownMarkReach && Crosses(mark, leader)) return false;
    return true;
}

bool ClearOfLines(const PageBox& box, const std::vector<PageSegment>& lines, int margin)
{
    const PageBox grown = Grown(box, margin);
    return std::none_of(lines.begin(), lines.end(), [&grown](const PageSegment& line) { return Crosses(grown, line); });
}

bool NearestOwn(const PageBox& box, const PageSegment& own, const std::vector<PageSegment>& rivals,
                const PageSegment& skip, double margin, LineMeasure measure)
{
    const auto distance = measure == LineMeasure::Exact ? SegmentDistance : SampledDistance;
    const double near = distance(box, own);
    for (const PageSegment& rival : rivals)
        if (rival != skip && distance(box, rival) < near + margin) return false;
    return true;
}

bool NearestOwn(const PageBox& box, const std::vector<PageSegment>& rivals, std::size_t ownIndex, double margin)
{
    const double near = SegmentDistance(box, rivals[ownIndex]);
    for (std::size_t r = 0; r < rivals.size(); ++r)
        if (r != ownIndex && SegmentDistance(box, rivals[r]) < near + margin) return false;
    return true;
}

bool BesideAnother(const PageBox& box, const MarkSet& marks)
{
    const std::vector<PageSegment>& all = *marks.marks;
    for (std::size_t r = 0; r < all.size(); ++r) {
        const int radius = marks.radii != nullptr && r < marks.radii->size() ? (*marks.radii)[r] : 0;
        if (r != marks.ownIndex && SegmentDistance(box, all[r]) <= marks.reach + radius) return true;
    }
    return false;
}

bool PassesRule(const PlaceRule& rule, const LabelObstacles& around, const LabelPlace& place, const MarkSet& marks)
{
    if (place.leader) {
        const PageSegment* mayCross = nullptr;
        if (rule.mayCross == LeaderMayCross::OwnMark) mayCross = &marks.mark;
        if (rule.mayCross == LeaderMayCross::Itself) mayCross = &*place.leader;
        if (!LeaderClear(around, *place.leader, rule.leader, mayCross)) return false;
    }
    if (marks.curves != nullptr && !ClearOfLines(place.box, *marks.curves, rule.curveGap)) return false;
    switch (rule.own) {
    case OwnMark::Any: break;
    case OwnMark::NearestMark: return NearestOwn(place.box, *marks.marks, marks.ownIndex, rule.ownMargin);
    case OwnMark::NearestLeader:
        return NearestOwn(place.box,
                          place.leader ? *place.leader : marks.mark,
                          *marks.marks,
                          marks.mark,
                          rule.ownMargin,
                          rule.measure);
    case OwnMark::BesideNoOther: return !BesideAnother(place.box, marks);
    }
    return true;
}

}  // namespace drosset
