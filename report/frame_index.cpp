#include "report/frame_index.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "report/figure_geometry.h"

namespace drosset::frame {

namespace {

constexpr int kCaptionReach = 600;  // how far a part's name may stand from its outline's corner
/// A part's name on a leader keeps a label's gap off the other names.
constexpr PlaceRule kNameLeaderPlace{.leader = {LabelObstacles::kLabelGap, 0, 0}};

// Where two parts meet, each outline stands this far inside its part: a
// gap between them, never one edge drawn twice into a line across the
// members.
constexpr int kOutlineInset = 12;
constexpr int kLeastOutline = 10;  // the narrowest outline an inset leaves (page units)

// A part's letter keeps this far (page units) off the members and the
// node marks where it has room: a letter among the nodes reads as one of
// their numbers.
constexpr int kLetterClear = 35;
// How much room a part's letter is given: room around it and far from the
// other parts' (first); clear of the members and marks by kLetterOffFrame;
// only clear of what is drawn (the last resort).
enum class LetterRoom { Roomy, OffTheFrame, Clear };
constexpr int kLetterOffFrame = 16;  // page units
constexpr int kLettersApart = 150;   // between two parts' letters where they have room
constexpr int kCornerReach = 60;     // how far from a corner of its part a letter counts as in it

/// The places part k's letter may take, and the room each has.
class PartLetter {
public:
    PartLetter(std::size_t k, const std::vector<PageBox>& outlined, const LabelObstacles& obstacles,
               const LabelObstacles& frameDrawn, const PartIndex& index)
        : k_(k),
          text_(PartName(static_cast<int>(k))),
          cells_(TextCells(text_)),
          part_(outlined[k]),
          outlined_(outlined),
          index_(index),
          corner_{part_.left + LabelObstacles::kLineGap + 4,
                  part_.top + kFrameSmallSize + LabelObstacles::kLineGap + 4},
          near_(obstacles.Within({corner_.x - kCaptionReach,
                                  corner_.y - kCaptionReach - kFrameSmallSize,
                                  corner_.x + kCaptionReach + cells_ * kFrameSmallSize,
                                  corner_.y + kCaptionReach + kFrameSmallSize}))
          // The letter's search reaches over its part, its corners and beyond.
          ,
          around_(obstacles.Within(Grown(part_, kCaptionReach + cells_ * kFrameSmallSize))),
          drawnNear_(frameDrawn.Within(Grown(Grown(part_, kCaptionReach + cells_ * kFrameSmallSize), kLetterClear)))
    {
    }

    LabelAt Corner() const { return corner_; }
    int Cells() const { return cells_; }

    /// In a corner of its part with room around it, the top left first.
    std::optional<LabelAt> InACorner() const
    {
        const PageBox origin = LabelBox(0, 0, kFrameSmallSize, cells_);  // about a baseline start at (0, 0)
        const int inset = LabelObstacles::kLineGap + 4;
        const int leftX = part_.left + inset - origin.left, rightX = part_.right - inset - origin.right;
        const int topY = part_.top + inset - origin.top, bottomY = part_.bottom - inset - origin.bottom;
        std::optional<LabelAt> spot;
        for (const auto& [from, sx, sy] : {std::tuple{LabelAt{leftX, topY}, 1, 1},
                                           std::tuple{LabelAt{leftX, bottomY}, 1, -1},
                                           std::tuple{LabelAt{rightX, topY}, -1, 1},
                                           std::tuple{LabelAt{rightX, bottomY}, -1, -1}})
            if (!spot) spot = Found(from, sx, sy, kCornerReach, true, LetterRoom::Roomy);
        return spot;
    }

    /// A baseline start from `from` (a corner, `sx` and `sy` pointing into
    /// the part), moved within `reach`: inside the part, or anywhere beside
    /// it but in no part; with `room` around it.
    std::optional<LabelAt> Found(LabelAt from, int sx, int sy, int reach, bool inside, LetterRoom room) const
    {
        const auto place = SearchPlace(
            around_,
            OffsetsNearestFirst(reach, 2 * kLabelSearchStep),
            [&](const PageOffset& d) {
                const LabelAt tried = inside ? LabelAt{from.x + sx * std::abs(d.dx), from.y + sy * std::abs(d.dy)}
                                             : LabelAt{from.x + d.dx, from.y + d.dy};
                return PlaceAt(tried.x, tried.y, kFrameSmallSize, cells_);
            },
            PlaceRule{},
            {},
            [&](const LabelPlace& p) {
                const bool placed = inside ? Inside(p.box, part_)
                                           : std::none_of(outlined_.begin(), outlined_.end(), [&](const PageBox& o) {
                                                 return Overlap(p.box, o);
                                             });
                return placed && HasRoom(room, p.box);
            });
        if (!place) return std::nullopt;
        return LabelAt{place->x, place->y};
    }

    /// On a leader from inside its outline with `room`: the leader may
    /// cross the outlines, not the members.
    std::optional<LabelPlace> OnLeader(LetterRoom room) const
    {
        LabelObstacles leaderAround = near_;
        std::erase_if(leaderAround.lines,
                      [this](const PageSegment& line) { return std::ranges::count(index_.outlines, line) > 0; });
        const PageBox within = Grown(part_, -(LabelObstacles::kLineGap + kLineTouch + 1));
        return SearchPlace(
            near_,
            OffsetsNearestFirst(kCaptionReach, 2 * kLabelSearchStep),
            [&](const PageOffset& d) -> std::optional<LabelPlace> {
                LabelPlace p = PlaceAt(corner_.x + d.dx, corner_.y + d.dy, kFrameSmallSize, cells_);
                if (within.left > within.right || within.top > within.bottom) return std::nullopt;
                const PagePoint start{std::clamp((p.box.left + p.box.right) / 2, within.left, within.right),
                                      std::clamp((p.box.top + p.box.bottom) / 2, within.top, within.bottom)};
                if (!leaderAround.Free({start.x, start.y, start.x, start.y})) return std::nullopt;
                p.leader = LeaderFrom(start, p.box);
                if (!p.leader) return std::nullopt;
                return p;
            },
            kNameLeaderPlace,
            {.leaderAround = &leaderAround},
            [&](const LabelPlace& p) { return HasRoom(room, p.box); });
    }

private:
    /// Clear of the members and marks by `clear`.
    bool Roomy(const PageBox& box, int clear = kLetterClear) const
    {
        const PageBox spaced = Grown(box, clear);
        return ClearOfLines(box, drawnNear_.lines, clear) &&
               std::none_of(drawnNear_.marks.begin(), drawnNear_.marks.end(), [&](const PageBox& mark) {
                   return Overlap(spaced, mark);
               });
    }

    /// Off the other parts and far from their letters too, so that it
    /// reads as its own part's.
    bool ApartFromOthers(const PageBox& box) const
    {
        const PageBox spaced = Grown(box, kLetterClear);
        for (std::size_t j = 0; j < outlined_.size(); ++j)
            if (j != k_ && Overlap(spaced, outlined_[j])) return false;
        const PageBox far = Grown(box, kLettersApart);
        return std::ranges::none_of(index_.names, [&](const PageBox& name) { return Overlap(far, name); });
    }

    bool HasRoom(LetterRoom room, const PageBox& box) const
    {
        switch (room) {
        case LetterRoom::Roomy: return Roomy(box) && ApartFromOthers(box);
        case LetterRoom::OffTheFrame: return Roomy(box, kLetterOffFrame);
        case LetterRoom::Clear: break;
        }
        return true;
    }

    std::size_t k_;
    std::string text_;
    int cells_;
    const PageBox& part_;
    const std::vector<PageBox>& outlined_;
    const PartIndex& index_;
    LabelAt corner_;
    LabelObstacles near_, around_, drawnNear_;
};

/// Whether `window` holds a node of `printedOver`.
bool HoldsNodePrintedOver(const CFigureModel& model, const ModelWindow& window, const std::vector<bool>& printedOver)
{
    for (std::size_t k = 0; k < printedOver.size(); ++k)
        if (printedOver[k] && window.Holds(model.NodeX[k], model.NodeY[k])) return true;
    return false;
}

}  // namespace

std::vector<PageBox> OutlinesApart(const std::vector<PageBox>& parts)
{
    const auto meet = [](int a1, int a2, int b1, int b2) { return std::min(a2, b2) - std::max(a1, b1) >= -1; };
    const auto inset = [](int& side, int from, int toward) {
        const int room = std::max(0, std::abs(toward - from) - kLeastOutline) / 2;
        side = from + (toward > from ? 1 : -1) * std::min(kOutlineInset, room);
    };
    std::vector<PageBox> outlines = parts;
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = 0; b < parts.size(); ++b) {
            const PageBox& p = parts[a];
            const PageBox& q = parts[b];
            if (a == b || !meet(p.left, p.right, q.left, q.right) || !meet(p.top, p.bottom, q.top, q.bottom)) continue;
            if (std::abs(p.right - q.left) <= 1) inset(outlines[a].right, p.right, p.left);
            if (std::abs(p.left - q.right) <= 1) inset(outlines[a].left, p.left, p.right);
            if (std::abs(p.bottom - q.top) <= 1) inset(outlines[a].bottom, p.bottom, p.top);
            if (std::abs(p.top - q.bottom) <= 1) inset(outlines[a].top, p.top, p.bottom);
        }
    return outlines;
}

PartIndex LayPartIndex(const FrameSheet& all, const SheetView& whole, const std::vector<ModelWindow>& windows)
{
    PartIndex index;
    LabelObstacles obstacles;
    obstacles.sheet = kLabelSheet;
    for (const FrameSheet::Stroke& member : all.members) obstacles.lines.push_back(member.line);
    for (const FrameSheet::Support& s : all.supports)
        obstacles.marks.push_back(SupportBox(s.x, s.y, s.support, s.rollerKind));
    const LabelObstacles frameDrawn = obstacles;  // the members and their marks
    std::vector<PageBox> parts;
    for (const ModelWindow& w : windows)
        parts.push_back({whole.X(w.left), whole.Y(w.top), whole.X(w.right), whole.Y(w.bottom)});
    const std::vector<PageBox> outlined = OutlinesApart(parts);
    for (const PageBox& box : outlined) {
        index.outlines.insert(index.outlines.end(),
                              {{box.left, box.top, box.right, box.top},
                               {box.right, box.top, box.right, box.bottom},
                               {box.right, box.bottom, box.left, box.bottom},
                               {box.left, box.bottom, box.left, box.top}});
    }
    obstacles.lines.insert(obstacles.lines.end(), index.outlines.begin(), index.outlines.end());
    for (std::size_t k = 0; k < outlined.size(); ++k) {
        const PartLetter letter(k, outlined, obstacles, frameDrawn, index);
        const LabelAt corner = letter.Corner();
        // In a corner of its part with room around it; else nearest the top
        // left corner, inside or beside the part, with room, then only clear.
        std::optional<LabelAt> spot = letter.InACorner();
        for (const bool inside : {true, false})
            if (!spot) spot = letter.Found(corner, 1, 1, kCaptionReach, inside, LetterRoom::Roomy);
        // Off the frame inside its part; beside it only on a leader (below),
        // which tells whose letter it is among the others'.
        if (!spot) spot = letter.Found(corner, 1, 1, kCaptionReach, true, LetterRoom::OffTheFrame);
        std::optional<PageSegment> leader;
        // On a leader from inside its outline, off the frame; then anywhere
        // clear, on a leader or not.
        const auto onLeader = [&](LetterRoom room) {
            if (const auto place = letter.OnLeader(room)) {
                spot = LabelAt{place->x, place->y};
                leader = place->leader;
                obstacles.lines.push_back(*leader);
            }
        };
        if (!spot) onLeader(LetterRoom::OffTheFrame);
        for (const bool inside : {true, false})
            if (!spot) spot = letter.Found(corner, 1, 1, kCaptionReach, inside, LetterRoom::Clear);
        if (!spot) onLeader(LetterRoom::Clear);
        index.nameAt.push_back(spot.value_or(corner));
        index.names.push_back(LabelBox(index.nameAt.back().x, index.nameAt.back().y, kFrameSmallSize, letter.Cells()));
        index.leaders.push_back(leader);
        obstacles.labels.push_back(index.names.back());
    }
    return index;
}

Overview LayOverview(const CReportFrame& frame, const CFigureModel& model, const FrameSheet& all,
                     const SheetView& whole, const CloseUps& closeUps, const std::vector<bool>& printedOver)
{
    const std::vector<ModelWindow>& windows = closeUps.windows;
    const PartIndex index = LayPartIndex(all, whole, windows);
    Overview laid;
    FrameSheet& overview = laid.sheet;
    std::vector<bool>& kept = laid.kept;

    // The sparsest parts first.
    std::vector<std::size_t> order(windows.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&closeUps](std::size_t a, std::size_t b) {
        return closeUps.sheets[a].places.size() < closeUps.sheets[b].places.size();
    });
    SheetNumbers numbers;
    numbers.lines = index.outlines;
    for (const std::optional<PageSegment>& leader : index.leaders)
        if (leader) numbers.lines.push_back(*leader);
    numbers.labels = index.names;
    overview.title = all.title;
    overview.members = all.members;
    overview.supports = all.supports;
    kept.assign(windows.size(), false);
    for (const std::size_t k : order) {
        if (HoldsNodePrintedOver(model, windows[k], printedOver)) continue;
        numbers.named = std::vector<ModelWindow>{windows[k]};
        numbers.adopted = closeUps.adopted[k];
        FrameSheet part = LaySheet(frame, model, whole, std::nullopt, false, numbers);
        if (!part.complete) continue;
        kept[k] = true;
        for (const FrameLabel& label : part.labels) {
            numbers.labels.push_back(LabelBox(label.at.x, label.at.y, label.size, TextCells(label.text)));
            if (label.leader) numbers.lines.push_back(*label.leader);
        }
        overview.labels.insert(overview.labels.end(), part.labels.begin(), part.labels.end());
        overview.places.insert(overview.places.end(), part.places.begin(), part.places.end());
    }
    for (std::size_t k = 0; k < windows.size(); ++k) {
        if (kept[k]) continue;
        overview.outlines.insert(overview.outlines.end(),
                                 index.outlines.begin() + static_cast<std::ptrdiff_t>(4 * k),
                                 index.outlines.begin() + static_cast<std::ptrdiff_t>(4 * k + 4));
        overview.labels.push_back({PartName(static_cast<int>(overview.outlines.size() / 4 - 1)),
                                   index.nameAt[k],
                                   kFrameSmallSize,
                                   index.leaders[k]});
    }
    return laid;
}

}  // namespace drosset::frame
