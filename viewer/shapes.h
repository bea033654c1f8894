// What a page is drawn from: text on the grid, lines, arcs and circles in
// page units (x to the right, y down), and where a chapter's placement
// landed.
#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "viewer/page_files.h"
#include "viewer/page_grid.h"

namespace palinor {

/// Text on the grid: baseline start (x, y), the width of one half-width
/// column, the font height, the angle in degrees (90 reads bottom-up).
/// In `cells` each character keeps the font's own width, centred in its
/// cells (narrowed where the cells are narrower), and a box-drawing
/// character fills its cells so that a row of them makes one line; else
/// the characters are stretched to the column width (figure texts).
struct TextRun {
    double x = 0, y = 0;
    double columnWidth = kColumnWidth;
    double height = kFormFontHeight;
    int angle = 0;
    bool bold = false;
    bool cells = false;
    Script script = Script::Normal;
    std::vector<Glyph> glyphs;
};
/// Line styles: 0 solid, 1 dashed, 2 dotted, 3 dash-dot; width codes 1 (thin) .. 6 (thick).
struct LineShape {
    double x1, y1, x2, y2;
    int style = 0;
    int width = 1;
};
/// Arc about (cx, cy) from `startDegrees`, sweeping `spanDegrees`; angles are
/// counter-clockwise as seen on the page (y down), 0 pointing right.
struct ArcShape {
    double cx, cy, radius, startDegrees, spanDegrees;
    int width = 1;
};
struct CircleShape {
    double cx, cy, radius;
    int width = 1;
};
using Shape = std::variant<TextRun, LineShape, ArcShape, CircleShape>;

/// A placement of a chapter as it landed on a page: the chapter's and the
/// item's index, and whether it is a table head repeated at the page's top.
struct Placed {
    std::size_t chapter = 0, item = 0;
    bool repeated = false;
};

}  // namespace palinor
