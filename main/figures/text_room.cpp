/*
 * Keeps what is already on a drawing and answers whether a new text box or line would run into it.
 * The Add calls store each shape in a vector and its bounding box in a grid index under the same
 * number. Queries let the index pick candidates, then run the exact segment or box test on the
 * stored shape. StrikesThrough uses the same segment test on a single drawing operation, without
 * the index.
 */
#include "main/figures/text_room.h"

#include "common/view_clip.h"

#include <algorithm>
#include <cmath>

namespace figures {

namespace {

constexpr double kCell = 32;               // picture units on a side of a cell
// A box ending at 31.995 reaches 32.005 and so is also listed in cell 1; rounding at a cell border
// cannot hide it.
constexpr double kSlack = 0.01;            // picture units: a box reaches this much further for the cells
constexpr double kFarCell = 1 << 20;       // cells beyond this count as this one
// A diagonal from (0,0) to (1100,1100) covers cells -1 to 34 each way, 36 x 36 = 1296, so it goes
// to everywhere_.
constexpr std::int64_t kMostCells = 1024;  // a larger box goes everywhere

std::int64_t CellOf(double v)
{
    // Clamping before the cast keeps it in range; shapes far out share the border cell and are
    // still found there.
    return static_cast<std::int64_t>(std::clamp(std::floor(v / kCell), -kFarCell, kFarCell));
}

}  // namespace

bool BoxIndex::CellsOf(double x1, double y1, double x2, double y2, Cells& cells)
{
    // NaN would pass through the clamp and make the integer cast undefined.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    cells = {CellOf(std::min(x1, x2) - kSlack),
             CellOf(std::min(y1, y2) - kSlack),
             CellOf(std::max(x1, x2) + kSlack),
             CellOf(std::max(y1, y2) + kSlack)};
    return true;
}

void BoxIndex::Add(std::uint32_t item, double x1, double y1, double x2, double y2)
{
    // Raised before the early return, because AnyNear's full walk calls every number below count_,
    // including those in everywhere_. Callers must therefore number items from 0 without holes.
    count_ = std::max(count_, item + 1);
    Cells c;
    if (!CellsOf(x1, y1, x2, y2, c) || c.Count() > kMostCells) {
        everywhere_.push_back(item);
        return;
    }
    for (std::int64_t x = c.x1; x <= c.x2; ++x)
        for (std::int64_t y = c.y1; y <= c.y2; ++y) cells_[Key(x, y)].push_back(item);
}

bool SegmentCrossesBox(const Segment& s, const TextBox& box, double gap)
{
    // plainly apart (the clipping below then finds no crossing either;
    // it alone judges values that are not finite)
    const double reach = gap + kSlack;
    // One NaN or infinity spoils the whole sum; a sum that merely overflows just skips the
    // shortcut.
    const bool finite = std::isfinite(s.x1 + s.y1 + s.x2 + s.y2 + box.left + box.top + box.right + box.bottom + reach);
    if (finite && (std::max(s.x1, s.x2) < box.left - reach || std::min(s.x1, s.x2) > box.right + reach ||
                   std::max(s.y1, s.y2) < box.top - reach || std::min(s.y1, s.y2) > box.bottom + reach))
        return false;
    double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    return Clip_SegmentToView(x1, y1, x2, y2, box.left - gap, box.top - gap, box.right + gap, box.bottom + gap) != 1;
}

bool BoxesOverlap(const TextBox& a, const TextBox& b, double gap)
{
    // Strict comparisons: with a.right 10, b.left 12 and gap 2, 12 < 12 fails and the boxes count
    // as apart.
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap && b.top < a.bottom + gap;
}

bool StrikesThrough(const ui::PictureOp& op, const TextBox& box)
{
    using Kind = ui::PictureOp::Kind;
    switch (op.kind) {
    case Kind::Line: return SegmentCrossesBox({op.x1, op.y1, op.x2, op.y2}, box);
    // Only the four edges are tested, so a text wholly inside a box, even a filled one, is not
    // struck.
    case Kind::Box:
    case Kind::FilledBox:
        for (const Segment& s : {Segment{op.x1, op.y1, op.x2, op.y1},
                                 Segment{op.x2, op.y1, op.x2, op.y2},
                                 Segment{op.x2, op.y2, op.x1, op.y2},
                                 Segment{op.x1, op.y2, op.x1, op.y1}})
            if (SegmentCrossesBox(s, box)) return true;
        return false;
    case Kind::Circle: {
        // Distance from the centre to the box, 0 when the centre lies within its span: centre 4
        // and box 10..20 give 6. A text wholly inside the circle counts as struck, one just
        // touching it does not.
        const double dx = std::max({box.left - op.x1, 0.0, op.x1 - box.right});
        const double dy = std::max({box.top - op.y1, 0.0, op.y1 - box.bottom});
        return dx * dx + dy * dy < op.radius * op.radius;
    }
    default: return false;
    }
}

void TextRoom::AddLine(double x1, double y1, double x2, double y2)
{
    // The index entry comes first, while size() is still the position the line is about to take.
    lineIndex_.Add(static_cast<std::uint32_t>(lines_.size()), x1, y1, x2, y2);
    lines_.push_back({x1, y1, x2, y2});
}

void TextRoom::AddDisc(double x, double y, double radius)
{
    const TextBox box{x - radius, y - radius, x + radius, y + radius};
    markIndex_.Add(static_cast<std::uint32_t>(marks_.size()), box.left, box.top, box.right, box.bottom);
    marks_.push_back(box);
}

void TextRoom::AddText(const TextBox& box)
{
    textIndex_.Add(static_cast<std::uint32_t>(texts_.size()), box.left, box.top, box.right, box.bottom);
    texts_.push_back(box);
}

// Stored as four separate lines, so the inside stays free for texts.
void TextRoom::AddOutline(double x1, double y1, double x2, double y2)
{
    AddLine(x1, y1, x2, y1);
    AddLine(x2, y1, x2, y2);
    AddLine(x2, y2, x1, y2);
    AddLine(x1, y2, x1, y1);
}

bool TextRoom::IsClear(const TextBox& box, double gap) const
{
    const auto crosses = [&](std::uint32_t k) { return SegmentCrossesBox(lines_[k], box, gap); };
    const auto overlapsMark = [&](std::uint32_t k) { return BoxesOverlap(box, marks_[k], gap); };
    const auto overlapsText = [&](std::uint32_t k) { return BoxesOverlap(box, texts_[k], gap); };
    return !lineIndex_.AnyNear(box, gap, crosses) && !markIndex_.AnyNear(box, gap, overlapsMark) &&
           !textIndex_.AnyNear(box, gap, overlapsText);
}

bool TextRoom::MissesTexts(const Segment& s, double gap) const
{
    TextBox reach{std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)};
    // std::min and std::max can drop a NaN and leave a box that looks finite; a NaN edge makes
    // CellsOf fail.
    if (!std::isfinite(s.x1 + s.y1 + s.x2 + s.y2)) reach.left = NAN;  // asks every text
    return !textIndex_.AnyNear(reach, gap, [&](std::uint32_t k) { return SegmentCrossesBox(s, texts_[k], gap); });
}

std::vector<TextBox> TextRoom::TextsAcross(double top, double bottom) const
{
    std::vector<TextBox> across;
    for (const TextBox& b : texts_)
        if (b.bottom > top && b.top < bottom) across.push_back(b);
    return across;
}

// With y downward the lowest bottom is the largest: bottoms 10, 25 and 40 with y 30 and floor 0
// give 25. The result is never less than `floor`.
double TextRoom::LowestBottomAbove(double left, double right, double y, double floor) const
{
    for (const TextBox& b : texts_)
        if (b.right > left && b.left < right && b.bottom <= y) floor = std::max(floor, b.bottom);
    return floor;
}

}  // namespace figures
