// Room for texts on a drawing: the lines drawn and the texts placed so far,
// and whether a new text's box stands clear of all of them. Coordinates in
// the picture's units, y downward.
#pragma once

#include "platform/ui/picturebox.h"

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

class TextRoom {
public:
    void AddLine(double x1, double y1, double x2, double y2) { lines_.push_back({x1, y1, x2, y2}); }
    /// The four sides of a box outline.
    void AddOutline(double x1, double y1, double x2, double y2);
    /// A drawn circle (or any mark) taken as the square round it.
    void AddDisc(double x, double y, double radius)
    {
        marks_.push_back({x - radius, y - radius, x + radius, y + radius});
    }
    void AddText(const TextBox& box) { texts_.push_back(box); }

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
};

}  // namespace figures
