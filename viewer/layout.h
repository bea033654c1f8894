// Lays the chapters of a report out on pages of 4100 x 6500 units (x to the
// right, y down). Forms sit on a monospace grid of 40 units per half-width
// column and 100 units per line; figures keep their own page units.
//
//   "$1"           starts a new page (unless the page holds nothing yet)
//   "$H form"      that head is repeated at the top of every further page
//                  until "$H  "
//   "$R n"         the next n placements go on one page if they fit on one
//   headings       stay with what follows them
//   a figure       beside a form: drawn from the form's top, x as written;
//                  by itself: as written on a page of its own when it is as
//                  tall as a page, else below the text before it
// Every chapter starts a new page; each page carries the chapter title, the
// job title, the run's date and time, and its number.
#pragma once

#include "viewer/page_files.h"

#include <filesystem>
#include <functional>
#include <variant>
#include <vector>

namespace palinor {

constexpr int kPageWidth = 4100;
constexpr int kPageHeight = 6500;
constexpr int kLineHeight = 100;
constexpr int kColumnWidth = 40;   // one half-width column
constexpr int kTextLeft = 100;     // column 0
constexpr int kTextTop = 200;      // first text line on a page
constexpr int kTextBottom = 6300;  // no text line below this
constexpr int kFormFontHeight = 80;

/// Text on the grid: baseline start (x, y), the width of one half-width
/// column, the font height, the angle in degrees (90 reads bottom-up).
struct TextRun {
    double x = 0, y = 0;
    double columnWidth = kColumnWidth;
    double height = kFormFontHeight;
    int angle = 0;
    bool bold = false;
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

struct Page {
    std::vector<Shape> shapes;
};

/// Finds a form or figure file by the name a chapter gives (any case).
using FileLookup = std::function<std::filesystem::path(const std::string& name)>;

/// A lookup in `folder`, ignoring case; an empty path when not found.
FileLookup FolderLookup(const std::filesystem::path& folder);

/// The pages of `chapters`, in order. Missing forms and figures are skipped
/// with a warning.
std::vector<Page> LayOut(const std::vector<Chapter>& chapters, const FileLookup& lookup, Warnings& warnings);

/// The minor arc from (x1, y1) to (x3, y3) about the centre (cx, cy).
ArcShape ArcAbout(double x1, double y1, double cx, double cy, double x3, double y3, int width);

/// Reads the chapter files of `folder` and lays them out.
std::vector<Page> LoadReport(const std::filesystem::path& folder, Warnings& warnings);

}  // namespace palinor
