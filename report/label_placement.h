// How the report's figures place a label: the sheet it keeps inside, the
// places tried for it (on its mark, beside it, on a leader), and the one
// search that tries them in the figure's order and takes the first that
// stands clear (of every label, mark and line) and passes the figure's rule
// (what a leader may cross, how the label reads as its own mark's). Each
// figure passes its candidate order, its rule and its sizes as data; every
// figure writer places its labels through these, on the boxes and lines of
// label_boxes.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/report_pages.h"
#include "report/label_boxes.h"

namespace drosset {

/// The sheet of the computed figures: its frame (page units, y down) and
/// the rule under its title band.
inline constexpr PageBox kSheetFrame{100, 300, 4000, 6200};
inline constexpr int kTitleRuleY = 500;

/// How far the labels of the computed figures keep inside the sheet's frame
/// and below the title band's rule.
inline constexpr int kSheetInset = 30;
inline constexpr PageBox kLabelSheet{kSheetFrame.left + kSheetInset,
                                     kTitleRuleY + kSheetInset,
                                     kSheetFrame.right - kSheetInset,
                                     kSheetFrame.bottom - kSheetInset};

/// The sheet's frame (bold).
void WriteSheetFrame(FigureFile& pzk);

/// The rule under the title band (bold).
void WriteTitleRule(FigureFile& pzk);

/// The sheet's frame, the title band's rule and the title in the band.
void WritePageFrame(FigureFile& pzk, std::string_view title);

/// The text size of the computed figures' labels (page units).
inline constexpr int kFigureTextSize = 70;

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
/// whose box is free of `around` (LabelObstacles, or the same filed in an
/// IndexedObstacles) and that `accepts` takes; none when no try passes. The
/// order of `tries` is the order of preference.
template <class Around, class Tries, class PlaceAt, class Accepts>
std::optional<LabelPlace> FirstClearPlace(const Around& around, const Tries& tries, PlaceAt placeAt, Accepts accepts)
{
    for (const auto& t : tries) {
        const std::optional<LabelPlace> place = placeAt(t);
        if (place && around.Free(place->box) && accepts(*place)) return place;
    }
    return std::nullopt;
}

/// The first size of `sizes` (the figure's own, then its fallbacks) at
/// which `at(size)` finds a place; none when none does.
template <class Sizes, class At>
auto AtFirstSize(const Sizes& sizes, At at) -> decltype(at(0))
{
    for (const int size : sizes)
        if (auto found = at(size)) return found;
    return {};
}

/// A move of a label to the right (`side` 1) or the left (-1) of its mark.
struct SideMove {
    int side = 1;
    PageOffset move;
};

/// Each move on the right of the mark, then on its left.
std::vector<SideMove> EitherSide(const std::vector<PageOffset>& moves);

/// Baseline starts from `home` (beside a line) and `mirror` (on its other
/// side), moved away from the line by 0..`maxAcross` in steps of
/// `acrossStep`, each move across tried with each of `along` (moves along
/// the line) on both sides before the next.
std::vector<PagePoint> AcrossThenAlong(PagePoint home, PagePoint mirror, int maxAcross, int acrossStep,
                                       const std::vector<int>& along);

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

/// Which line a place's leader may cross: none; the line of the mark it
/// starts from; or a line equal to the leader itself (a figure that keeps
/// its leaders among the lines as it draws them).
enum class LeaderMayCross { Nothing, OwnMark, Itself };

/// How a label reads as its own mark's among the marks of its kind:
/// any place does; it stands nearer its own mark than any other by the
/// rule's margin; it stands nearer its leader (its mark without one) than
/// any other mark but its own by the margin; it stands within `reach` +
/// that mark's radius of no other mark; or it stands nearer its mark's
/// point (a node) than any other point filed in the index.
enum class OwnMark { Any, NearestMark, NearestLeader, BesideNoOther, NearestPoint };

/// A figure's rule for a place, as data: what its leader keeps clear of
/// and may cross, how the label reads as its own, and how far it keeps off
/// the heavy lines it is placed among (curves).
struct PlaceRule {
    LeaderRule leader{};
    LeaderMayCross mayCross = LeaderMayCross::Nothing;
    OwnMark own = OwnMark::Any;
    double ownMargin = 0;
    int curveGap = 0;
};

class MarkIndex;

/// The marks a place is judged against: the label's own mark, the marks of
/// its kind (`marks`, its own at `ownIndex` where it is among them), how
/// near another mark a label stands beside it (`reach`, plus the mark's
/// radius from `radii`, 0 beyond it), the curves it keeps `curveGap` off, and
/// what its leader keeps clear of where that is not what the label keeps
/// clear of (`leaderAround`: the lines it may cross taken out).
struct MarkSet {
    PageSegment mark{};
    const std::vector<PageSegment>* marks = nullptr;
    const MarkIndex* index = nullptr;  // the same marks filed, where the figure has them so
    std::size_t ownIndex = 0;
    int reach = 0;
    const std::vector<int>* radii = nullptr;
    const std::vector<PageSegment>* curves = nullptr;
    const LabelObstacles* leaderAround = nullptr;
};

/// Whether `box` stands within marks.reach plus the mark's radius of a mark
/// of marks.marks other than its own (marks.ownIndex).
bool BesideAnother(const PageBox& box, const MarkSet& marks);

/// The marks of one kind on a sheet (lines, or points as lines of no
/// length) filed in a grid of square cells, so that a label is measured
/// against the marks near it only: the cost of a place grows with what
/// stands around it, not with the sheet.
class MarkIndex {
public:
    explicit MarkIndex(std::vector<PageSegment> marks);

    const std::vector<PageSegment>& Marks() const { return marks_; }

    /// Whether `test(k)` holds for a mark k whose bounding box meets
    /// `region` (a mark over several cells may be tested more than once).
    template <class Test>
    bool AnyNear(const PageBox& region, Test test) const
    {
        if (marks_.empty() || region.right < left_ || region.bottom < top_) return false;
        const int c1 = Column(std::max(region.left, left_)), c2 = Column(region.right);
        const int r1 = Row(std::max(region.top, top_)), r2 = Row(region.bottom);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                for (const std::size_t k : Cell(c, r)) {
                    const PageSegment& m = marks_[k];
                    if (std::max(m.x1, m.x2) >= region.left && std::min(m.x1, m.x2) <= region.right &&
                        std::max(m.y1, m.y2) >= region.top && std::min(m.y1, m.y2) <= region.bottom && test(k))
                        return true;
                }
        return false;
    }

private:
    int Column(int x) const { return std::clamp((x - left_) / kCell, 0, columns_ - 1); }
    int Row(int y) const { return std::clamp((y - top_) / kCell, 0, rows_ - 1); }
    std::vector<std::size_t>& Cell(int c, int r)
    {
        return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
    }
    const std::vector<std::size_t>& Cell(int c, int r) const
    {
        return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
    }

    static constexpr int kCell = 200;  // page units
    std::vector<PageSegment> marks_;
    int left_ = 0, top_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::vector<std::size_t>> cells_;  // row by row
};

/// NearestOwn with the rivals filed in an index: the same answer, measuring
/// only the rivals near enough to matter.
bool NearestOwn(const PageBox& box, const PageSegment& own, const MarkIndex& rivals, const PageSegment& skip,
                double margin);

/// Whether `box` stands nearer the point `anchor` than any other point of
/// `rivals` (points filed as lines of no length; one as near is nearer).
bool NearestAnchor(const PageBox& box, PagePoint anchor, const MarkIndex& rivals);

/// The obstacles of a sheet filed in grids (labels, marks, lines), so that
/// a place is tested against what lies near it: Free and LeaderClear give
/// the answers LabelObstacles' own do.
class IndexedObstacles {
public:
    explicit IndexedObstacles(const LabelObstacles& obstacles);

    const LabelObstacles& All() const { return all_; }
    bool Free(const PageBox& box) const;

    /// Moves least, least + step, ... (count of them) along a lane.
    struct MoveSteps {
        int least = 0;
        int step = 1;
        int count = 0;
    };

    /// Free for `box` moved by each of `moves` along x (`alongY` false) or
    /// y, in the order of the moves: the same answers, the obstacles near
    /// the lane found once and each line measured only at the moves that
    /// come near it.
    std::vector<char> FreeAlong(const PageBox& box, bool alongY, MoveSteps moves) const;
    bool LeaderClear(const PageSegment& leader, const LeaderRule& rule, const PageSegment* own = nullptr) const;

private:
    static std::vector<PageSegment> Boxes(const std::vector<PageBox>& boxes);

    LabelObstacles all_;
    MarkIndex labels_, marks_, lines_;
    int tallestLabel_ = 0;  // of all_.labels, for how far a label on one line reaches
};

/// Whether `place` passes `rule` among `around` and `marks` (its box is
/// taken as clear of `around`).
bool PassesRule(const PlaceRule& rule, const LabelObstacles& around, const LabelPlace& place, const MarkSet& marks);
bool PassesRule(const PlaceRule& rule, const IndexedObstacles& around, const LabelPlace& place, const MarkSet& marks);

/// What became of a label that found no place beside what it names.
enum class LabelFate {
    Listed,   // in a table beside the figure
    Left,     // left out on purpose: the figure reads without it
    Dropped,  // neither: lost
};

/// A label a figure could not place, as its writer reports it.
struct LabelWithoutPlace {
    std::string text;
    LabelFate fate = LabelFate::Dropped;
    bool operator==(const LabelWithoutPlace&) const = default;
};

/// The one search: the first of `tries` (in the figure's order) that
/// `placeAt` turns into a place whose box is free of `around` (obstacles,
/// plain or filed) and that passes `rule`, and `also` where the figure has
/// a test of its own.
template <class Around, class Tries, class PlaceAt, class Also>
std::optional<LabelPlace> SearchPlace(const Around& around, const Tries& tries, PlaceAt placeAt, const PlaceRule& rule,
                                      const MarkSet& marks, Also also)
{
    return FirstClearPlace(
        around, tries, placeAt, [&](const LabelPlace& p) { return PassesRule(rule, around, p, marks) && also(p); });
}

template <class Around, class Tries, class PlaceAt>
std::optional<LabelPlace> SearchPlace(const Around& around, const Tries& tries, PlaceAt placeAt, const PlaceRule& rule,
                                      const MarkSet& marks = {})
{
    return SearchPlace(around, tries, placeAt, rule, marks, [](const LabelPlace&) { return true; });
}

/// Whether a label in `box` reads as its own mark's: nearer `own` (the mark,
/// or the leader it hangs on) than any of `rivals` by `margin`. Rivals equal
/// to `skip` are passed over (the label's own mark among them).
bool NearestOwn(const PageBox& box, const PageSegment& own, const std::vector<PageSegment>& rivals,
                const PageSegment& skip, double margin);

/// The same where the own mark is rivals[ownIndex].
bool NearestOwn(const PageBox& box, const std::vector<PageSegment>& rivals, std::size_t ownIndex, double margin);

}  // namespace drosset
