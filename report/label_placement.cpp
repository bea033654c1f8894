/*
 * Proposes spots for the labels of a figure, draws their leaders' geometry and judges each spot by
 * a rule; it also draws the page frame and title. EitherSide, AcrossThenAlong and PointsAlong list
 * spots in order of preference, PlaceAt, LeaderTo and LeaderFrom turn one into a box and a leader,
 * and PassesRule judges the result. IndexedObstacles answers the questions of LabelObstacles
 * through MarkIndex grids, and FreeAlong answers them for a whole row of moves at once. The plain
 * and the indexed forms of a test must change together, or a label's place would depend on which
 * one is asked.
 */
#include "report/label_placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    // The height 460 is written out and not derived from kTitleRuleY, so the two have to be moved
    // together.
    pzk.Text(300, 460, 120, 120, 0, title);  // in the title band, on the baseline 40 above its rule
}

std::vector<SideMove> EitherSide(const std::vector<PageOffset>& moves)
{
    std::vector<SideMove> tries;
    tries.reserve(2 * moves.size());
    // Both sides are listed for a move before the next move, so a short move on the second side
    // comes ahead of a longer one on the first.
    for (const PageOffset& d : moves)
        for (const int side : {1, -1}) tries.push_back({side, d});
    return tries;
}

std::vector<PagePoint> AcrossThenAlong(PagePoint home, PagePoint mirror, int maxAcross, int acrossStep,
                                       const std::vector<int>& along)
{
    std::vector<PagePoint> tries;
    // Home moves to the right and mirror to the left by the same amount. With maxAcross 40,
    // acrossStep 20 and two values in along this lists 3 x 2 x 2 = 12 points. The step must be
    // above 0 or the loop does not end.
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
    // The leader ends kLeaderGap short of the box. Clamping keeps it upright or level where the
    // point faces the box: for a box from x = 100 to 200 placed above, a point at x = 150 gets an
    // upright leader, and one at 250 slants to 200.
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
    // Clamping both coordinates gives the point of the grown box nearest to the start.
    const PagePoint to{std::clamp(from.x, reach.left, reach.right), std::clamp(from.y, reach.top, reach.bottom)};
    // A start already inside the grown box is its own nearest point, so the label stands close
    // enough to need no leader.
    if (to.x == from.x && to.y == from.y) return std::nullopt;
    return PageSegment{from.x, from.y, to.x, to.y};
}

std::vector<PagePoint> PointsAlong(const PageSegment& line, int step, PagePoint near)
{
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    // Rounded up so that points lie no further apart than step, before rounding to page units:
    // length 100 and step 30 give 4 parts of 25, hence 5 points. A line of no length still gets
    // one part, which yields its point twice.
    const int count = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / std::max(step, 1))));
    std::vector<PagePoint> points;
    for (int k = 0; k <= count; ++k)
        points.push_back({line.x1 + PageCoord(dx * k / count), line.y1 + PageCoord(dy * k / count)});
    // Points equally far from near keep their order along the line, the one closer to its start
    // first.
    std::stable_sort(points.begin(), points.end(), [&near](const PagePoint& a, const PagePoint& b) {
        return std::hypot(a.x - near.x, a.y - near.y) < std::hypot(b.x - near.x, b.y - near.y);
    });
    return points;
}

namespace {

/// The stretch of a leader the rule checks: from rule.startOff along (its
/// start stands on its own mark); none for a leader no longer than that.
std::optional<PageSegment> CheckedStretch(const PageSegment& full, const LeaderRule& rule)
{
    PageSegment leader = full;
    if (rule.startOff > 0) {
        const double length = std::hypot(full.x2 - full.x1, full.y2 - full.y1);
        // A leader that gets past this test is longer than 0, so the division below is defined.
        if (!(length > rule.startOff)) return std::nullopt;
        // With startOff 10 and length 50, t is 0.2 and the checked part begins a fifth of the way
        // along; the far end stays put.
        const double t = rule.startOff / length;
        leader.x1 = full.x1 + PageCoord(t * (full.x2 - full.x1));
        leader.y1 = full.y1 + PageCoord(t * (full.y2 - full.y1));
    }
    return leader;
}

}  // namespace

bool LeaderClear(const LabelObstacles& around, const PageSegment& full, const LeaderRule& rule, const PageSegment* own)
{
    const std::optional<PageSegment> checked = CheckedStretch(full, rule);
    // A leader too short to leave anything to check is refused, not passed.
    if (!checked) return false;
    const PageSegment& leader = *checked;
    for (const PageBox& label : around.labels)
        if (Crosses(Grown(label, rule.labelMargin), leader)) return false;
    // The exempt line is recognised by its coordinates, not its address, so a copy of it is exempt
    // too, but the same line drawn from the other end is not.
    for (const PageSegment& line : around.lines)
        if ((own == nullptr || line != *own) && SegmentsCross(leader, line)) return false;
    // Measured from the full leader's start, not the shortened one, so the mark the leader starts
    // from stays exempt whatever startOff is.
    for (const PageBox& mark : around.marks)
        if (Distance(mark, full.x1, full.y1) > rule.ownMarkReach && Crosses(mark, leader)) return false;
    return true;
}

bool ClearOfLines(const PageBox& box, const std::vector<PageSegment>& lines, int margin)
{
    // Crosses takes kLineTouch back off the grown box, so a margin of 10 keeps lines out of the
    // nearest 8 units. ClearOfLine adds that allowance; this test does not.
    const PageBox grown = Grown(box, margin);
    return std::none_of(lines.begin(), lines.end(), [&grown](const PageSegment& line) { return Crosses(grown, line); });
}

bool NearestOwn(const PageBox& box, const PageSegment& own, const std::vector<PageSegment>& rivals,
                const PageSegment& skip, double margin)
{
    const double near = SegmentDistance(box, own);
    // A rival must be at least margin further off than the label's own line: with own at 12 and
    // margin 5, a rival at 16 fails the spot and one at 17 does not.
    for (const PageSegment& rival : rivals)
        if (rival != skip && SegmentDistance(box, rival) < near + margin) return false;
    return true;
}

// The own mark is known by its index here, which must be valid in rivals. A second mark at the
// same coordinates therefore counts as a rival and fails the spot when margin is above 0.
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
        // Radii are optional, and a list shorter than the marks counts the rest as 0.
        const int radius = marks.radii != nullptr && r < marks.radii->size() ? (*marks.radii)[r] : 0;
        if (r != marks.ownIndex && SegmentDistance(box, all[r]) <= marks.reach + radius) return true;
    }
    return false;
}

// Files the number of each mark in the grid cells its bounding box covers. A slanting line is thus
// also filed in cells it does not pass through, and whoever searches the grid has to measure the
// mark itself.
MarkIndex::MarkIndex(std::vector<PageSegment> marks)
    : marks_(std::move(marks))
{
    // Without marks there is no first one to start the bounds from, and no grid is laid out.
    if (marks_.empty()) return;
    int right = marks_.front().x1, bottom = marks_.front().y1;
    left_ = right, top_ = bottom;
    for (const PageSegment& m : marks_) {
        left_ = std::min({left_, m.x1, m.x2});
        top_ = std::min({top_, m.y1, m.y2});
        right = std::max({right, m.x1, m.x2});
        bottom = std::max({bottom, m.y1, m.y2});
    }
    // The extra column holds marks on the far edge: if cells were 100 wide, a span of 200 would
    // need columns 0 to 2, as 200 / 100 is 2.
    columns_ = (right - left_) / kCell + 1;
    rows_ = (bottom - top_) / kCell + 1;
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    for (std::size_t k = 0; k < marks_.size(); ++k) {
        const PageSegment& m = marks_[k];
        const int c1 = (std::min(m.x1, m.x2) - left_) / kCell, c2 = (std::max(m.x1, m.x2) - left_) / kCell;
        const int r1 = (std::min(m.y1, m.y2) - top_) / kCell, r2 = (std::max(m.y1, m.y2) - top_) / kCell;
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) Cell(c, r).push_back(k);
    }
}

namespace {

/// `box` grown by a distance: every mark nearer `box` than `reach` has its
/// bounding box within it.
PageBox Reach(const PageBox& box, double reach)
{
    constexpr double kFar = 1e7;  // beyond every page
    // The limits are applied before the cast, because a double too large for an int has no defined
    // conversion; a negative reach counts as 0. Rounding up and the extra unit keep the search
    // from being too narrow.
    return Grown(box, static_cast<int>(std::ceil(std::min(std::max(reach, 0.0), kFar))) + 1);
}

}  // namespace

bool NearestOwn(const PageBox& box, const PageSegment& own, const MarkIndex& rivals, const PageSegment& skip,
                double margin)
{
    const double near = SegmentDistance(box, own);
    // A rival outside this reach is too far off to fail the test, so leaving it unmeasured gives
    // the same answer as going through the list.
    return !rivals.AnyNear(Reach(box, near + margin), [&](std::size_t r) {
        const PageSegment& rival = rivals.Marks()[r];
        return rival != skip && SegmentDistance(box, rival) < near + margin;
    });
}

bool NearestAnchor(const PageBox& box, PagePoint anchor, const MarkIndex& rivals)
{
    const double own = Distance(box, anchor.x, anchor.y);
    return !rivals.AnyNear(Reach(box, own), [&](std::size_t r) {
        const PageSegment& p = rivals.Marks()[r];
        // Marks are read as points by their first end, and those at the anchor itself are skipped.
        // A tie fails the spot, unlike in NearestOwn with margin 0.
        return (p.x1 != anchor.x || p.y1 != anchor.y) && Distance(box, p.x1, p.y1) <= own;
    });
}

std::vector<PageSegment> IndexedObstacles::Boxes(const std::vector<PageBox>& boxes)
{
    std::vector<PageSegment> filed;  // a box filed as its diagonal: the same bounding box
    for (const PageBox& b : boxes) filed.push_back({b.left, b.top, b.right, b.bottom});
    return filed;
}

// The grids are filled in the order of the obstacle lists, so number k from labels_ is
// all_.labels[k], and likewise for marks and lines. They are filled once, here: an obstacle added
// to the given set later would not be in them.
IndexedObstacles::IndexedObstacles(const LabelObstacles& obstacles)
    : all_(obstacles),
      labels_(Boxes(obstacles.labels)),
      marks_(Boxes(obstacles.marks)),
      lines_(obstacles.lines)
{
    for (const PageBox& b : obstacles.labels) tallestLabel_ = std::max(tallestLabel_, b.bottom - b.top);
}

bool IndexedObstacles::Free(const PageBox& box) const
{
    if (!Inside(box, all_.sheet)) return false;
    const PageBox spaced = Grown(box, LabelObstacles::kLabelGap);
    // The widest SameLineGap this box could need beside any of the labels. For a box 60 high with
    // the tallest label 132 it is 33, and a search of only kLabelGap would miss a label 20 to the
    // side.
    const int across = std::max(LabelObstacles::kLabelGap, (std::max(box.bottom - box.top, tallestLabel_) + 3) / 4);
    if (labels_.AnyNear({box.left - across, spaced.top, box.right + across, spaced.bottom},
                        [&](std::size_t k) { return !LabelsApart(box, all_.labels[k], LabelObstacles::kLabelGap); }))
        return false;
    if (marks_.AnyNear(spaced, [&](std::size_t k) { return Overlap(spaced, all_.marks[k]); })) return false;
    // As far around a label as LabelObstacles::Within looks for its lines.
    const PageBox reach = Grown(box, std::max(LabelObstacles::kLabelGap, LabelObstacles::kLineGap + 2) + 1);
    return !lines_.AnyNear(reach, [&](std::size_t k) {
        return !LabelObstacles::ClearOfLine(box, all_.lines[k], LabelObstacles::kLineGap);
    });
}

namespace {

/// A box or a line with x and y swapped: a lane down the page measured as one across it.
PageBox Swapped(const PageBox& b) { return {b.top, b.left, b.bottom, b.right}; }
// Swapping twice gives the original back and distances do not change, so a result found on swapped
// shapes holds on the page.
PageSegment Swapped(const PageSegment& s) { return {s.y1, s.x1, s.y2, s.x2}; }

PageBox Moved(const PageBox& box, bool alongY, int move)
{
    return alongY ? PageBox{box.left, box.top + move, box.right, box.bottom + move}
                  : PageBox{box.left + move, box.top, box.right + move, box.bottom};
}

/// The moves along x of `box` at which `line` may come within `reach` of
/// it: from the part of the line within the box's height grown by `reach`
/// (and a unit for rounding), every move at which it does lies in the span.
std::optional<std::pair<double, double>> MovesNear(const PageBox& box, const PageSegment& line, int reach)
{
    const double top = box.top - reach - 1, bottom = box.bottom + reach + 1;
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    double t0 = 0, t1 = 1;
    // A level line has no slope to divide by: it is within the height along its whole length or
    // not at all.
    if (dy == 0) {
        if (line.y1 < top || line.y1 > bottom) return std::nullopt;
    } else {
        const double atTop = (top - line.y1) / dy, atBottom = (bottom - line.y1) / dy;
        // A line may run up or down the page, so either of the two crossings can come first.
        t0 = std::max(t0, std::min(atTop, atBottom));
        t1 = std::min(t1, std::max(atTop, atBottom));
        if (t0 > t1) return std::nullopt;
    }
    const double xa = line.x1 + t0 * dx, xb = line.x1 + t1 * dx;
    // An upright line at x = 300 and a box from 100 to 200 with reach 8 give the moves 91 to 209.
    return std::pair(std::min(xa, xb) - box.right - reach - 1, std::max(xa, xb) - box.left + reach + 1);
}

}  // namespace

// Entry k tells whether Free would accept the box moved by least + k * step, along y or x. Labels,
// marks and the sheet's edges block whole runs of moves by arithmetic, and lines are then measured
// move by move where they come near.
std::vector<char> IndexedObstacles::FreeAlong(const PageBox& box, bool alongY, MoveSteps moves) const
{
    std::vector<char> free(static_cast<std::size_t>(std::max(moves.count, 0)), 0);
    // A negative count gives an empty answer, and a step of 0 or less one with no move free.
    if (free.empty() || moves.step <= 0) return free;
    // The moves least + k step from `lowest` on up to `highest` (whole page units).
    const auto from = [&moves](double lowest) {
        // Clamped before the cast, so the open ends of 1e18 used below fit. With least -40 and
        // step 20, a lowest move of -15 gives k = 2, the move 0.
        return static_cast<int>(std::clamp(std::ceil((lowest - moves.least) / moves.step), 0.0, double(moves.count)));
    };
    const auto to = [&moves](double highest) {  // one past
        return static_cast<int>(
            std::clamp(std::floor((highest - moves.least) / moves.step) + 1, 0.0, double(moves.count)));
    };
    const PageBox along = alongY ? Swapped(box) : box;
    const PageBox sheet = alongY ? Swapped(all_.sheet) : all_.sheet;
    // Moving along the lane does not change the extent across it, so a box that sticks out there
    // has no free move.
    if (along.top < sheet.top || along.bottom > sheet.bottom) return free;
    // What an obstacle blocks is a run of moves: + at its first, - past its last.
    std::vector<int> blocked(free.size() + 1, 0);
    const auto block = [&](double lowest, double highest) {
        const int first = from(lowest), last = to(highest);
        if (first >= last) return;
        ++blocked[static_cast<std::size_t>(first)];
        // The run's last entry may equal the number of moves, which is why blocked has one element
        // more than free.
        --blocked[static_cast<std::size_t>(last)];
    };
    // Inside the sheet.
    block(-1e18, double(sheet.left) - along.left - 1);
    // Touching the sheet's edge is allowed: with the sheet ending at 1000 and the box at 700, a
    // move of 300 fits and blocking starts at 301.
    block(double(sheet.right) - along.right + 1, 1e18);
    // A label or mark meets the spaced box at the moves strictly between its far sides.
    const PageBox spaced = Grown(along, LabelObstacles::kLabelGap);
    // The obstacle comes in page axes and is swapped here, while kept must already be in lane
    // axes. An obstacle from 300 to 350 and a kept box from 90 to 210 block the moves 91 to 259;
    // at 90 they merely touch.
    const auto blockWithin = [&](const PageBox& obstacle, const PageBox& kept) {
        const PageBox o = alongY ? Swapped(obstacle) : obstacle;
        if (kept.top < o.bottom && o.top < kept.bottom)
            block(double(o.left) - kept.right + 1, double(o.right) - kept.left - 1);
    };
    const auto blockBox = [&](const PageBox& obstacle) {
        blockWithin(obstacle, spaced);
        // Returning false makes the search go on, so that it visits the remaining obstacles too.
        return false;
    };
    // A label on one line with it keeps SameLineGap across the page (the
    // box grown to the left and right only).
    const auto blockLabel = [&](const PageBox& label) {
        // Taken from the box in page axes even when moving along y, since the gap comes from the
        // heights of the texts on the page.
        const int apart = SameLineGap(box, label);
        const PageBox wide{box.left - apart, box.top, box.right + apart, box.bottom};
        blockWithin(label, spaced);
        blockWithin(label, alongY ? Swapped(wide) : wide);
        return false;
    };
    // The last move of the row; count is at least 1 here, as an empty row has already returned.
    const int most = moves.least + (moves.count - 1) * moves.step;
    const PageBox lane = alongY ? PageBox{box.left, box.top + moves.least, box.right, box.bottom + most}
                                : PageBox{box.left + moves.least, box.top, box.right + most, box.bottom};
    const PageBox spacedLane = Grown(lane, LabelObstacles::kLabelGap);
    const int across = std::max(LabelObstacles::kLabelGap, (std::max(box.bottom - box.top, tallestLabel_) + 3) / 4);
    // The search results are ignored, as the calls serve to visit the obstacles near the lane.
    // Growing by across on all sides may visit more labels than needed, and blockWithin sorts
    // those out.
    labels_.AnyNear(Grown(lane, across), [&](std::size_t k) { return blockLabel(all_.labels[k]); });
    marks_.AnyNear(spacedLane, [&](std::size_t k) { return blockBox(all_.marks[k]); });
    int depth = 0;
    for (std::size_t k = 0; k < free.size(); ++k) {
        // Runs may overlap: moves 2 to 4 and 3 to 6 give the depths 0, 0, 1, 2, 2, 1, 1, 0, so
        // just moves 0, 1 and 7 stay free. Blocking the same obstacle twice would change nothing.
        depth += blocked[k];
        // Sets each entry anew, so the lines have to come after this loop or their refusals would
        // be overwritten.
        free[k] = depth == 0;
    }
    // A line, measured as Free measures it at the moves that come near it.
    const PageBox reach = Grown(lane, std::max(LabelObstacles::kLabelGap, LabelObstacles::kLineGap + 2) + 1);
    lines_.AnyNear(reach, [&](std::size_t n) {
        const PageSegment& line = all_.lines[n];
        // The reach matches the amount ClearOfLine grows the box by; a smaller one would leave out
        // moves it refuses.
        const auto near = MovesNear(along, alongY ? Swapped(line) : line, LabelObstacles::kLineGap + kLineTouch);
        if (!near) return false;
        for (int k = from(near->first), last = to(near->second); k < last; ++k) {
            char& clear = free[static_cast<std::size_t>(k)];
            // Moves already blocked are not measured again. The test uses the unswapped box and
            // line, exactly as Free would.
            if (clear && !LabelObstacles::ClearOfLine(
                             Moved(box, alongY, moves.least + k * moves.step), line, LabelObstacles::kLineGap))
                clear = 0;
        }
        return false;
    });
    return free;
}

bool IndexedObstacles::LeaderClear(const PageSegment& full, const LeaderRule& rule, const PageSegment* own) const
{
    const std::optional<PageSegment> checked = CheckedStretch(full, rule);
    if (!checked) return false;
    const PageSegment& leader = *checked;
    const PageBox span{std::min(leader.x1, leader.x2) - 1,
                       std::min(leader.y1, leader.y2) - 1,
                       std::max(leader.x1, leader.x2) + 1,
                       std::max(leader.y1, leader.y2) + 1};
    // A negative margin still shrinks the labels in the test itself, but does not narrow the
    // search.
    if (labels_.AnyNear(Grown(span, std::max(rule.labelMargin, 0)),
                        [&](std::size_t k) { return Crosses(Grown(all_.labels[k], rule.labelMargin), leader); }))
        return false;
    if (lines_.AnyNear(span, [&](std::size_t k) {
            return (own == nullptr || all_.lines[k] != *own) && SegmentsCross(leader, all_.lines[k]);
        }))
        return false;
    return !marks_.AnyNear(span, [&](std::size_t k) {
        const PageBox& mark = all_.marks[k];
        return Distance(mark, full.x1, full.y1) > rule.ownMarkReach && Crosses(mark, leader);
    });
}

namespace {

// One name for both kinds of obstacles, so that Passes can be written once as a template.
bool LeaderClearOf(const LabelObstacles& around, const PageSegment& leader, const LeaderRule& rule,
                   const PageSegment* own)
{
    return LeaderClear(around, leader, rule, own);
}

bool LeaderClearOf(const IndexedObstacles& around, const PageSegment& leader, const LeaderRule& rule,
                   const PageSegment* own)
{
    return around.LeaderClear(leader, rule, own);
}

template <class Around>
bool Passes(const PlaceRule& rule, const Around& around, const LabelPlace& place, const MarkSet& marks)
{
    if (place.leader) {
        // Stays null unless the rule names an exempt line, and then no line may be crossed. The
        // pointer refers into marks or place and is used during this call alone.
        const PageSegment* mayCross = nullptr;
        if (rule.mayCross == LeaderMayCross::OwnMark) mayCross = &marks.mark;
        if (rule.mayCross == LeaderMayCross::Itself) mayCross = &*place.leader;
        // A separate set of obstacles for leaders, when given, replaces around entirely for this
        // test.
        const bool clear = marks.leaderAround != nullptr
                               ? LeaderClear(*marks.leaderAround, *place.leader, rule.leader, mayCross)
                               : LeaderClearOf(around, *place.leader, rule.leader, mayCross);
        if (!clear) return false;
    }
    if (marks.curves != nullptr && !ClearOfLines(place.box, *marks.curves, rule.curveGap)) return false;
    switch (rule.own) {
    case OwnMark::Any: break;
    case OwnMark::NearestMark: return NearestOwn(place.box, *marks.marks, marks.ownIndex, rule.ownMargin);
    case OwnMark::NearestLeader: {
        // Without a leader the label is judged by its distance to the mark itself. The mark is
        // passed as the one to skip in both cases, so it does not count as a rival to its own
        // leader.
        const PageSegment& own = place.leader ? *place.leader : marks.mark;
        if (marks.index != nullptr) return NearestOwn(place.box, own, *marks.index, marks.mark, rule.ownMargin);
        return NearestOwn(place.box, own, *marks.marks, marks.mark, rule.ownMargin);
    }
    case OwnMark::BesideNoOther: return !BesideAnother(place.box, marks);
    // This rule has no list to fall back on, so marks.index must be set, and the first end of
    // marks.mark is taken as the anchor.
    case OwnMark::NearestPoint: return NearestAnchor(place.box, {marks.mark.x1, marks.mark.y1}, *marks.index);
    }
    return true;
}

}  // namespace

// The label's box is not tested against the obstacles here, so a caller also needs Free or
// FreeAlong for that.
bool PassesRule(const PlaceRule& rule, const LabelObstacles& around, const LabelPlace& place, const MarkSet& marks)
{
    return Passes(rule, around, place, marks);
}

bool PassesRule(const PlaceRule& rule, const IndexedObstacles& around, const LabelPlace& place, const MarkSet& marks)
{
    return Passes(rule, around, place, marks);
}

}  // namespace drosset
