// The pile labels of the study-condition figure: each joint's and tip's
// level beside its mark or on a leader, or, where they go to the table,
// each pile's number under its tip.
#include "report/knt_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/printf_text.h"

namespace drosset::knt {

namespace {

/// How far a pile's number may stand off its tip on a leader from it, where
/// no nearer place is clear.
constexpr int kFarNumberReach = 6 * kLabelSearch;

/// Moves of a joint label of `size` along its mark's level, nearest first:
/// the mark's level stays within the label's two lines.
const std::vector<int>& JointOffsets(int size)
{
    // The moves are worked out once per size and kept, an empty list meaning not made yet. A
    // std::map never moves its elements, so a reference returned earlier stays valid when another
    // size is added.
    static std::map<int, std::vector<int>> made;
    std::vector<int>& offsets = made[size];
    if (!offsets.empty()) return offsets;
    // The callers put the first line at the mark's y plus size / 2 plus dy. At size 20, dy runs
    // from -30 to at most 10, so that y goes from 20 above the mark to 20 below it.
    for (int dy = -3 * size / 2; dy <= size / 2; dy += kLabelSearchStep) offsets.push_back(dy);
    // The list is built from the highest move down, and the stable sort keeps that order between
    // equal distances: of -4 and 4, the upward move is tried first.
    std::stable_sort(offsets.begin(), offsets.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    return offsets;
}

}  // namespace

// Works in two passes: the marks and their texts are gathered from the model, then each size in
// kJointSizes is tried on a copy of the obstacles until one has room for every joint and tip
// label. Nothing is drawn until a whole size fits, so a failed size leaves no trace. With no piles
// the first size fits at once and nothing is written.
void KntWriter::PileLabels()
{
    // A label reads as its pile's: the pile's axis from head to tip is
    // what it must stand nearest.
    std::vector<PageSegment> joints, tips;
    // Joints are listed apart from piles, since a pile without a joint has no joint line: joint k
    // belongs to pile jointPile[k], while tips, axes_ and radii_ are indexed by the pile itself.
    std::vector<std::size_t> jointPile;
    std::vector<std::string> jointLevels, tipLevels;
    for (std::size_t j = 0; j < fig_.KuiTipNode.size(); ++j) {
        const int tn = fig_.KuiTipNode[j];
        // At least 1, so the tip's mark keeps a left and a right end even where the wall comes to
        // nothing on the page.
        const int r = std::max(1, WallOf(static_cast<int>(j)));
        tips.push_back({X(NodeX(tn)) - r, Y(NodeY(tn)), X(NodeX(tn)) + r, Y(NodeY(tn))});
        // The order of the ends matters: NumberOverHead reads x1, y1 as the head and
        // NumberOnAxisLeader reads x2, y2 as the tip. axes_ and radii_ must grow together, as
        // MarkNote finds a radius by its axis's index.
        axes_.push_back({X(NodeX(tn + 1)), Y(NodeY(tn + 1)), X(NodeX(tn)), Y(NodeY(tn))});  // head node after the tip
        radii_.push_back(r);
        // The level comes from the model's node, not from the page position. It is padded on the
        // right to seven characters: -9.5 gives "-9.500" and one blank.
        tipLevels.push_back(FormatPageText("%-7.3f", NodeY(tn)));
    }
    for (const CFigureLine& line : model_.Lines) {
        if (line.group != 3) continue;
        // BuildKntModel gives a pile whose nodes start at P its tip at P + 1 and its joint line
        // from P + 13 to P + 14. With P = 4 the line starts at 17, and 17 - 12 = 5 is the tip. The
        // offsets here and in the two steps below must follow that numbering.
        const auto pile = std::find(fig_.KuiTipNode.begin(), fig_.KuiTipNode.end(), line.from - 12);
        if (pile == fig_.KuiTipNode.end()) continue;
        joints.push_back({X(NodeX(line.from)), Y(NodeY(line.from)), X(NodeX(line.to)), Y(NodeY(line.to))});
        jointPile.push_back(static_cast<std::size_t>(pile - fig_.KuiTipNode.begin()));
        jointLevels.push_back(FormatPageText("%-7.3f", NodeY(line.to - 2)));  // the joint on the pile axis
    }
    const std::vector<PageSegment>& axes = axes_;
    // With the table form the joint marks get no label here; only the numbers are written, and the
    // sizes below are not tried.
    if (forms_.pileTable) {
        PileNumbers(tips, axes);
        return;
    }
    for (const int size : kJointSizes) {
        // A fresh copy for each size, so the boxes and leaders of a size that failed do not block
        // the next one.
        LabelObstacles trial = around_;
        std::vector<JointLabel> jointLabels, tipLabels;
        bool fits = true;
        for (std::size_t k = 0; fits && k < joints.size(); ++k) {
            // The joint's label is two lines in one box, so the wider line sets its width.
            const int cells = std::max(TextCells("継手位置"), TextCells(jointLevels[k]));
            std::optional<JointLabel> label = BesideMark(trial, joints[k], axes, jointPile[k], cells, size);
            if (!label) label = OnLeader(trial, joints[k], axes, jointPile[k], cells, size);
            if (!label) {
                fits = false;
                break;
            }
            // Each label placed becomes an obstacle to the next, its leader included. Joints go
            // first, so the tips have to fit around them.
            if (label->leader) trial.lines.push_back(*label->leader);
            trial.labels.push_back(JointBox(label->x, label->y, label->size, cells));
            jointLabels.push_back(*label);
        }
        for (std::size_t k = 0; fits && k < tips.size(); ++k) {
            const int cells = TextCells(tipLevels[k]);
            const std::optional<JointLabel> label = BesideTip(trial, tips[k], axes, k, cells, size);
            if (!label) {
                fits = false;
                break;
            }
            trial.labels.push_back(LabelBox(label->x, label->y, size, cells));
            tipLabels.push_back(*label);
        }
        // From here on the size is settled: the loops below draw and cannot fail.
        if (!fits) continue;
        for (std::size_t k = 0; k < jointLabels.size(); ++k)
            WriteJointLabel(jointLabels[k], joints[k], axes[jointPile[k]], jointLevels[k]);
        for (std::size_t k = 0; k < tipLabels.size(); ++k) {
            MarkNote(tips[k], axes[k]);
            Text(tipLabels[k].x, tipLabels[k].y, size, size, 0, tipLevels[k]);
        }
        return;
    }
    // No size had room for all the labels. None has been drawn, and the figure is marked as
    // needing the pile table instead.
    needed_.pileTable = true;
}

// Numbers are placed one by one and drawn at once, so an earlier pile's choice is never taken
// back. Each tries its places in a fixed order: under the tip, on a leader below it, on a leader
// from the axis, over the head, then on leaders that may cross lines, near and far. The order is
// the preference, so moving a step changes which place wins.
void KntWriter::PileNumbers(const std::vector<PageSegment>& tips, const std::vector<PageSegment>& axes)
{
    LabelObstacles trial = around_;
    for (std::size_t k = 0; k < tips.size(); ++k) {
        const std::string number = std::to_string(k + 1);
        const int cells = TextCells(number);
        // A cell is half the text size wide: at size 20, two cells take 20.
        const int width = cells * kStudySmallSize / 2;
        const int x = (tips[k].x1 + tips[k].x2) / 2 - width / 2;
        // Page y grows downwards and the text stands above its y, so adding the size and the gap
        // puts the number's top just under the tip.
        const int y = tips[k].y1 + kStudySmallSize + LabelObstacles::kLabelGap;
        std::optional<JointLabel> label;
        const auto under = SearchPlace(
            trial,
            OffsetsNearestFirst(kLabelSearch / 2, kLabelSearchStep),
            [&](const PageOffset& d) { return PlaceAt(x + d.dx, y + d.dy, kStudySmallSize, cells); },
            kStudyOwnPile,
            PileMarks(tips[k], axes, k, kStudySmallSize));
        if (under) label = JointLabel{under->x, under->y, kStudySmallSize, std::nullopt};
        if (!label) label = NumberOnLeader(trial, tips[k], axes, k, cells);
        if (!label) label = NumberOnAxisLeader(trial, tips[k], axes, k, cells, false);
        if (!label) label = NumberOverHead(trial, axes, k, cells);
        if (!label) label = NumberOnAxisLeader(trial, tips[k], axes, k, cells, true);
        // The same search again with a longer reach, which also lets the leader itself be longer.
        if (!label) label = NumberOnAxisLeader(trial, tips[k], axes, k, cells, true, kFarNumberReach);
        if (!label) {  // under its tip all the same, and said
            label = JointLabel{x, y, kStudySmallSize, std::nullopt};
            withoutPlace_.push_back({number, LabelFate::Dropped});
        }
        // The box is added even for a number that found no clear place, so the following piles
        // keep off it.
        trial.labels.push_back(LabelBox(label->x, label->y, kStudySmallSize, cells));
        if (label->leader) {  // the mark it hangs from: the point of its pile the leader starts at
            const PageSegment& leader = *label->leader;
            // The mark is a single point, written as a segment whose two ends are equal.
            MarkNote({leader.x1, leader.y1, leader.x1, leader.y1}, axes[k]);
            pzk_.Line(leader.x1, leader.y1, leader.x2, leader.y2, 0, 1);
            trial.lines.push_back(leader);
        } else {
            MarkNote(tips[k], axes[k]);
        }
        Text(label->x, label->y, kStudySmallSize, kStudySmallSize, 0, number);
    }
}

// Looks for a place below the tip with a leader from the tip's middle. It searches twice as far as
// the place directly under the tip does, and gives nothing when no move passes the rule.
std::optional<KntWriter::JointLabel> KntWriter::NumberOnLeader(const LabelObstacles& around, const PageSegment& tip,
                                                               const std::vector<PageSegment>& axes, std::size_t own,
                                                               int cells) const
{
    const int width = cells * kStudySmallSize / 2;
    const PagePoint end{(tip.x1 + tip.x2) / 2, tip.y1};
    const auto place = SearchPlace(
        around,
        OffsetsNearestFirst(kLabelSearch, kLabelSearchStep),
        [&](const PageOffset& d) -> std::optional<LabelPlace> {
            if (d.dy <= 0) return std::nullopt;  // under the tip
            LabelPlace p = PlaceAt(end.x - width / 2 + d.dx, end.y + kStudySmallSize + d.dy, kStudySmallSize, cells);
            p.leader = LeaderTo(end, p.box, LabelSide::Below);
            // The leader has to drop by more than kLeaderGap; a shorter or rising one is no place
            // at all.
            if (p.leader->y2 <= p.leader->y1 + kLeaderGap) return std::nullopt;
            return p;
        },
        kStudyPileLeader,
        PileMarks(tip, axes, own, kStudySmallSize));
    if (!place) return std::nullopt;
    return JointLabel{place->x, place->y, kStudySmallSize, place->leader};
}

// Hangs the number on a leader from its pile. Without acrossLines the leader may start anywhere
// along the axis but must keep clear of lines other than its own pile's; with it, the leader
// starts at the tip only and the lines are ignored. The number's own box is held to the full set
// of obstacles either way.
std::optional<KntWriter::JointLabel> KntWriter::NumberOnAxisLeader(const LabelObstacles& around, const PageSegment& tip,
                                                                   const std::vector<PageSegment>& axes,
                                                                   std::size_t own, int cells, bool acrossLines,
                                                                   int reach) const
{
    const int width = cells * kStudySmallSize / 2;
    const PagePoint home{(tip.x1 + tip.x2) / 2 - width / 2, tip.y1 + kStudySmallSize + LabelObstacles::kLabelGap};
    // Only obstacles within reach of the home place can matter to the box, as the moves tried go
    // no farther than that.
    const LabelObstacles near = around.Within(Grown(LabelBox(home.x, home.y, kStudySmallSize, cells), reach));
    // The leader may cross its own pile's lines: those lying along its axis
    // within its walls (walls, tip, axis, joint mark).
    const PageSegment& axis = axes[own];
    // The wall's distance plus a small tolerance, so lines drawn on the wall itself still count as
    // the pile's own.
    const int wall = Element(radii_, static_cast<int>(own)) + kLineTouch;
    // Both ends must be near the axis; the whole line then is too. With wall 5, a line whose ends
    // are 3 and 4 away is the pile's own, while one with ends 3 and 40 away remains an obstacle.
    const auto onOwnPile = [&](const PageSegment& line) {
        return SegmentDistance({line.x1, line.y1, line.x1, line.y1}, axis) <= wall &&
               SegmentDistance({line.x2, line.y2, line.x2, line.y2}, axis) <= wall;
    };
    // Twice the reach, because the box may move by reach and the leader may start another reach
    // away from it.
    const LabelObstacles leaderNear = around.Within(Grown(LabelBox(home.x, home.y, kStudySmallSize, cells), 2 * reach));
    LabelObstacles leaderAround = leaderNear;
    // Only lines are taken out; the labels stay in the set.
    if (acrossLines)
        leaderAround.lines.clear();
    else
        std::erase_if(leaderAround.lines, onOwnPile);
    const MarkSet marks = PileMarks(tip, axes, own, kStudySmallSize);
    // From the nearest point of its axis whose leader is clear, within reach.
    const auto placeAt = [&](const PageOffset& d) -> std::optional<LabelPlace> {
        LabelPlace p = PlaceAt(home.x + d.dx, home.y + d.dy, kStudySmallSize, cells);
        // The box is tested before any leader is tried, so a blocked place costs little.
        if (!near.Free(p.box)) return std::nullopt;
        if (BesideAnother(p.box, marks) && !PassesRule(kStudyOwnPile, near, p, marks)) return std::nullopt;
        const PagePoint middle{(p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2};
        const std::vector<PagePoint> starts =
            acrossLines ? std::vector<PagePoint>{{axis.x2, axis.y2}} : PointsAlong(axis, kLabelSearch / 10, middle);
        for (const PagePoint& start : starts) {
            // Stopping here relies on the starts coming nearest first: once one is out of reach,
            // so are the rest.
            if (std::hypot(start.x - middle.x, start.y - middle.y) > reach) break;
            p.leader = LeaderFrom(start, p.box);
            if (p.leader && LeaderClear(leaderAround, *p.leader, kStudyLeaderRule)) return p;
        }
        return std::nullopt;
    };
    // These marks carry the reduced set for the leader, while SearchPlace gets the full one for
    // the box. The pointer is to a local, so leaderMarks must not outlive this call.
    MarkSet leaderMarks = marks;
    leaderMarks.leaderAround = &leaderAround;
    // The step grows with the reach: at kFarNumberReach it is six times as coarse. The lower bound
    // of 1 keeps the step from becoming 0 when reach is below kLabelSearch.
    const auto place =
        SearchPlace(near,
                    OffsetsNearestFirst(reach, std::max(1, reach / kLabelSearch) * kLabelSearchStep),  // as many tries
                    placeAt,
                    kStudyAxisLeader,
                    leaderMarks);
    if (!place) return std::nullopt;
    return JointLabel{place->x, place->y, kStudySmallSize, place->leader};
}

// Puts the number above the drawing over its pile's head, with no leader. The whole axis serves as
// the mark here, not the tip.
std::optional<KntWriter::JointLabel> KntWriter::NumberOverHead(const LabelObstacles& around,
                                                               const std::vector<PageSegment>& axes, std::size_t own,
                                                               int cells) const
{
    const int width = cells * kStudySmallSize / 2;
    const PagePoint head{axes[own].x1, axes[own].y1};
    int top = head.y;  // the highest line of the drawing over the head (the tables stand above it)
    for (const PageSegment& line : around.lines) {
        // A line counts only if it spans the head's x, lies wholly at or above the head and stays
        // below the tables. With the head at y 300 and tableBottom_ at 100, a line from 250 to 260
        // counts, one from 290 to 320 does not, nor does one at 80.
        if (std::min(line.x1, line.x2) > head.x || std::max(line.x1, line.x2) < head.x) continue;
        if (std::max(line.y1, line.y2) > head.y || std::min(line.y1, line.y2) < tableBottom_) continue;
        // A sloping line counts by its higher end, wherever along it the head stands.
        top = std::min({top, line.y1, line.y2});
    }
    const int x = head.x - width / 2;
    const int y = top - LabelObstacles::kLineGap - kLineWidth - kStudySmallSize / 10;
    const auto place = SearchPlace(
        around,
        OffsetsNearestFirst(kLabelSearch / 2, kLabelSearchStep),
        [&](const PageOffset& d) -> std::optional<LabelPlace> {
            if (d.dy > 0) return std::nullopt;  // above the deck
            return PlaceAt(x + d.dx, y + d.dy, kStudySmallSize, cells);
        },
        kStudyOwnPile,
        PileMarks(axes[own], axes, own, kStudySmallSize));
    if (!place) return std::nullopt;
    return JointLabel{place->x, place->y, kStudySmallSize, std::nullopt};
}

// Tries the level at both ends of the tip's mark, without a leader.
std::optional<KntWriter::JointLabel> KntWriter::BesideTip(const LabelObstacles& around, const PageSegment& tip,
                                                          const std::vector<PageSegment>& axes, std::size_t own,
                                                          int cells, int size) const
{
    const int width = cells * size / 2;
    const auto place = SearchPlace(
        around,
        EitherSide(OffsetsNearestFirst(kLabelSearch / 2, kLabelSearchStep)),
        [&](const SideMove& t) {
            const PagePoint end = MarkEnd(tip, t.side);
            // A label on the left is set back by its full width so that it ends before the mark.
            // At size 20 with 7 cells the width is 70: from an end at x 200 it starts at 205 on
            // the right, or at 125 on the left.
            const int x = (t.side > 0 ? end.x + size / 4 : end.x - size / 4 - width) + t.move.dx;
            return PlaceAt(x, end.y + size / 2 + t.move.dy, size, cells);
        },
        kStudyOwnPile,
        PileMarks(tip, axes, own, size));
    if (!place) return std::nullopt;
    return JointLabel{place->x, place->y, size, std::nullopt};
}

void KntWriter::MarkNote(const PageSegment& mark, const PageSegment& axis)
{
    // The axis is found by equal coordinates, so it must be one already put in axes_. One that is
    // not found gives an index past the end and a radius of 0.
    const auto k = static_cast<std::size_t>(std::find(axes_.begin(), axes_.end(), axis) - axes_.begin());
    MarkNote(mark, axis, k < radii_.size() ? radii_[k] : 0);
}


void KntWriter::WriteJointLabel(const JointLabel& label, const PageSegment& mark, const PageSegment& axis,
                                const std::string& level)
{
    MarkNote(mark, axis);
    if (label.leader) {
        pzk_.Line(label.leader->x1, label.leader->y1, label.leader->x2, label.leader->y2, 0, 1);
        // Kept in around_ itself, not in a trial copy, so that whatever is placed later in the
        // figure avoids this leader.
        around_.lines.push_back(*label.leader);
    }
    Text(label.x, label.y, label.size, label.size, 0, "継手位置");
    // The second line stands one LinePitch down, the same distance by which JointBox extends its
    // box; the two must change together.
    Text(label.x, label.y + LinePitch(label.size), label.size, label.size, 0, level);
}

PageBox KntWriter::JointBox(int x, int y, int size, int cells) const
{
    const PageBox first = LabelBox(x, y, size, cells);
    return {first.left, first.top, first.right, first.bottom + LinePitch(size)};
}

PagePoint KntWriter::MarkEnd(const PageSegment& mark, int side)
{
    // A mark may run either way across the page. For one from x 80 to x 60, side 1 gives the end
    // at 80 and side -1 the one at 60.
    const bool firstLeft = mark.x1 <= mark.x2;
    return (side > 0) == firstLeft ? PagePoint{mark.x2, mark.y2} : PagePoint{mark.x1, mark.y1};
}


// Moves the two-line label only up and down beside the mark, so it needs no leader. Every place on
// the right is tried before the first on the left.
std::optional<KntWriter::JointLabel> KntWriter::BesideMark(const LabelObstacles& around, const PageSegment& mark,
                                                           const std::vector<PageSegment>& axes, std::size_t own,
                                                           int cells, int size) const
{
    const int width = cells * size / 2;
    std::vector<SideMove> tries;  // right of the mark first, along its level
    for (const int side : {1, -1})
        for (const int dy : JointOffsets(size)) tries.push_back({side, {0, dy}});
    const auto place = SearchPlace(
        around,
        tries,
        [&](const SideMove& t) {
            const PagePoint end = MarkEnd(mark, t.side);
            const int x = t.side > 0 ? end.x + size / 2 : end.x - size / 2 - width;
            const int y = end.y + size / 2 + t.move.dy;
            return LabelPlace{x, y, JointBox(x, y, size, cells), std::nullopt};
        },
        kStudyOwnPile,
        PileMarks(mark, axes, own, size));
    if (!place) return std::nullopt;
    return JointLabel{place->x, place->y, size, std::nullopt};
}

// The fallback when BesideMark finds nothing: the label may also move sideways and is tied to the
// mark's end by a leader.
std::optional<KntWriter::JointLabel> KntWriter::OnLeader(const LabelObstacles& around, const PageSegment& mark,
                                                         const std::vector<PageSegment>& axes, std::size_t own,
                                                         int cells, int size) const
{
    const int width = cells * size / 2;
    const auto place = SearchPlace(
        around,
        EitherSide(OffsetsNearestFirst(kLabelSearch, kLabelSearchStep)),
        [&](const SideMove& t) -> std::optional<LabelPlace> {
            const PagePoint end = MarkEnd(mark, t.side);
            const int x = (t.side > 0 ? end.x + size / 2 : end.x - size / 2 - width) + t.move.dx;
            const int y = end.y + size / 2 + t.move.dy;
            const PageBox box = JointBox(x, y, size, cells);
            const PageSegment leader = LeaderTo(end, box, t.side > 0 ? LabelSide::Right : LabelSide::Left);
            // A large sideways move can carry the label back over the mark. For a label on the
            // right, a leader from x 200 to x 190 is turned down.
            if ((t.side > 0) != (leader.x2 > leader.x1)) return std::nullopt;  // away from the pile
            return LabelPlace{x, y, box, leader};
        },
        kStudyPileLeader,
        PileMarks(mark, axes, own, size));
    if (!place) return std::nullopt;
    return JointLabel{place->x, place->y, size, place->leader};
}

}  // namespace drosset::knt
