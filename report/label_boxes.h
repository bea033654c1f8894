// Where the texts of a figure stand, as boxes in page units (x to the right,
// y downwards), so that a figure can keep its labels clear of one another
// and of its lines.
#pragma once

#include <string_view>
#include <vector>

namespace drosset {

/// A rectangle of the page: left <= x <= right, top <= y <= bottom.
struct PageBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// A line of a figure from (x1, y1) to (x2, y2).
struct PageSegment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool operator==(const PageSegment&) const = default;
};

/// The box a text record covers: from its baseline start (x, y), `cells`
/// half-width cells of width / 2 each, `height` above the baseline; a text at
/// angle 90 reads bottom-up with its glyphs to the left of x.
PageBox TextBox(int x, int y, int width, int height, int angle, int cells);

/// Half-width cells of a UTF-8 text as the page file holds it: its bytes in
/// CP932 (a half-width character one, a full-width one two). Throws
/// TextFileError for a character CP932 cannot hold.
int TextCells(std::string_view utf8);

/// Whether two boxes share more than their edges.
bool Overlap(const PageBox& a, const PageBox& b);

/// Whether a line runs through the inside of a box (touching its edges, as
/// a baseline standing on a line does, is not crossing).
bool Crosses(const PageBox& box, const PageSegment& line);

/// Whether two lines cross at a point inside both (meeting at an end is not crossing).
bool SegmentsCross(const PageSegment& a, const PageSegment& b);

/// Whether `box` lies within `area`.
bool Inside(const PageBox& box, const PageBox& area);

/// Whether `box` is clear of every box and every line given.
bool Clear(const PageBox& box, const std::vector<PageBox>& boxes, const std::vector<PageSegment>& lines);

/// The box of a horizontal label as the viewer inks it: `cells` half-width
/// cells of size / 2 from its baseline start (x, y), the glyphs' full height
/// above the baseline and their descent (parentheses) below it.
PageBox LabelBox(int x, int y, int size, int cells);

/// `box` grown by `margin` on every side.
PageBox Grown(const PageBox& box, int margin);

/// The box `line` spans.
PageBox SegmentBox(const PageSegment& line);

/// Distance from the point (x, y) to the box (0 inside it).
double Distance(const PageBox& box, int x, int y);

/// The exact distance from a box to a line (0 where they meet).
double SegmentDistance(const PageBox& box, const PageSegment& line);

/// Page units a line may reach into a box's edge without crossing it.
inline constexpr int kLineTouch = 2;

/// A move of a label on the page.
struct PageOffset {
    int dx = 0;
    int dy = 0;
};

/// The moves within `radius`, in steps of `step`, shortest first.
const std::vector<PageOffset>& OffsetsNearestFirst(int radius, int step);

/// Page units two labels on one line (their heights overlapping) keep
/// between them: a quarter of the taller box's height, about half a digit's
/// width, so that two numbers side by side never read as one.
int SameLineGap(const PageBox& a, const PageBox& b);

/// The largest SameLineGap of a box `height` high beside any of `boxes`.
int MostSameLineGap(const std::vector<PageBox>& boxes, int height);

/// Whether a label in `box` stands apart from the label in `other`:
/// `gap` off it on every side, and SameLineGap off it where the two stand
/// on one line.
bool LabelsApart(const PageBox& box, const PageBox& other, int gap);

/// What labels keep clear of: the labels placed so far, the drawing's lines
/// and marks, and the inside of the sheet.
struct LabelObstacles {
    static constexpr int kLabelGap = 10;  // between two labels
    static constexpr int kLineGap = 6;    // between a label and a line's centre

    PageBox sheet;  // a label stays inside
    std::vector<PageBox> labels;
    std::vector<PageBox> marks;
    std::vector<PageSegment> lines;

    /// Whether a label may stand in `box`.
    bool Free(const PageBox& box) const;

    /// Whether a label in `box` and `line` keep `gap` between them (page units
    /// from the line's centre), whichever of the two is placed first.
    static bool ClearOfLine(const PageBox& box, const PageSegment& line, int gap);

    /// The obstacles that reach into `region` (a line by its bounding box):
    /// for a label kept within `region`, Free gives the same answer on them.
    LabelObstacles Within(const PageBox& region) const;
};

}  // namespace drosset
