// Room for texts on a drawing: the lines drawn and the texts placed so far,
// and whether a new text's box stands clear of all of them. Coordinates in
// the picture's units, y downward.
#pragma once

#include "platform/ui/picturebox.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace figures {

struct TextBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double MiddleX() const { return (left + right) / 2; }
    double MiddleY() const { return (top + bottom) / 2; }
    /// The same box moved by (dx, dy).
    TextBox Moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// The segment passes through the box grown by `gap` on every side.
bool SegmentCrossesBox(const Segment& s, const TextBox& box, double gap = 0);
/// The boxes share area once one of them is grown by `gap`.
bool BoxesOverlap(const TextBox& a, const TextBox& b, double gap = 0);
/// A drawn line, box outline or circle crosses the box (what a check of
/// a finished drawing asks of each text).
bool StrikesThrough(const ui::PictureOp& op, const TextBox& box);

/// Which of the boxes added reach near a given box: buckets of a coarse
/// grid, so that a question looks at the few things around the box rather
/// than at all of them. It only narrows the search; the exact test stays
/// with the caller.
class BoxIndex {
public:
    /// Item `item` within the box (any corner order).
    void Add(std::uint32_t item, double x1, double y1, double x2, double y2);
    /// Calls `near(item)` for every item that may reach into the box grown
    /// by `gap` (some more, and some more than once), until it returns true;
    /// true when one did.
    template <class Near>
    bool AnyNear(const TextBox& box, double gap, Near near) const;

private:
    struct Cells {
        std::int64_t x1, y1, x2, y2;
        std::int64_t Count() const { return (x2 - x1 + 1) * (y2 - y1 + 1); }
    };
    /// The cells of the box; false when it has no finite extent.
    static bool CellsOf(double x1, double y1, double x2, double y2, Cells& cells);
    static std::int64_t Key(std::int64_t x, std::int64_t y) { return (x << 32) ^ (y & 0xffffffff); }

    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> everywhere_;  // too large (or not finite) for the cells
    std::uint32_t count_ = 0;
};

template <class Near>
bool BoxIndex::AnyNear(const TextBox& box, double gap, Near near) const
{
    Cells c;
    if (!CellsOf(box.left - gap, box.top - gap, box.right + gap, box.bottom + gap, c) ||
        static_cast<std::size_t>(c.Count()) > 4 * cells_.size()) {
        for (std::uint32_t item = 0; item < count_; ++item)
            if (near(item)) return true;
        return false;
    }
    for (std::uint32_t item : everywhere_)
        if (near(item)) return true;
    for (std::int64_t x = c.x1; x <= c.x2; ++x)
        for (std::int64_t y = c.y1; y <= c.y2; ++y) {
            const auto found = cells_.find(Key(x, y));
            if (found == cells_.end()) continue;
            for (std::uint32_t item : found->second)
                if (near(item)) return true;
        }
    return false;
}

class TextRoom {
public:
    void AddLine(double x1, double y1, double x2, double y2);
    /// The four sides of a box outline.
    void AddOutline(double x1, double y1, double x2, double y2);
    /// A drawn circle (or any mark) taken as the square round it.
    void AddDisc(double x, double y, double radius);
    void AddText(const TextBox& box);

    /// No line nor mark nor text within `gap` of the box.
    bool IsClear(const TextBox& box, double gap) const;
    /// The segment touches no text (a leader may cross lines, never texts).
    bool MissesTexts(const Segment& s, double gap) const;
    /// The texts that reach into top..bottom down.
    std::vector<TextBox> TextsAcross(double top, double bottom) const;
    /// The lowest bottom of the texts that reach into left..right across
    /// and end above `y`; `floor` when there are none.
    double LowestBottomAbove(double left, double right, double y, double floor) const;

private:
    std::vector<Segment> lines_;
    std::vector<TextBox> marks_, texts_;
    BoxIndex lineIndex_, markIndex_, textIndex_;
};

}  // namespace figures
