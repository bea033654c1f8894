// Lays the chapters of a report out on pages of 4100 x 6500 units (x to the
// right, y down). Forms sit on a monospace grid of 50 units per half-width
// column and 100 units per line, 80 columns from x = 50: the grid on which
// the fixed drawings beside the formula forms are drawn, so that their bars,
// brackets and root signs meet the form's characters. A form wider than 80
// columns is narrowed to fit, its figure with it. Markup ("$U", "$S", "$Z")
// takes no column; the characters between them take theirs. A table cell's
// text is aligned to the half column and keeps clear of the cell's rules,
// narrowed where it would fill the cell.
//
//   "$1"           starts a new page (unless the page holds nothing yet)
//   "$H form"      that head is repeated at the top of every further page
//                  until "$H  "; placed just before as well, it heads a
//                  table whose rows break leaving at least two on either
//                  side (a table of three rows or fewer goes whole)
//   rows of a list placements of one form one after another (outside a
//                  repeated head) break as a table's rows do
//   "$R n"         the next n placements go on one page if they fit on one
//                  (blank lines that end the last may fall off its foot)
//   headings       stay with what follows them, and so do blank forms, a
//                  form of one line of text without fields (a title), a
//                  form of one line placed just before a table (its title,
//                  e.g. a range "( a m ～ b m )") and a table head placed
//                  just before its "$H"
//   blank lines    that end a form give way to what follows at a page's
//                  foot, down to one; blank forms do not start a page
//   a text form    taller than a page breaks between its paragraphs (lines
//                  between blank lines) where a paragraph fits on a page; a
//                  paragraph of one line goes with the paragraph after it
//   a figure       beside a form: drawn from the form's top, x as written;
//                  by itself: as written on a page of its own when it is as
//                  tall as a page, else below the text before it
// The lines before a "$1" (a figure as tall as a page, the chapter's end)
// stay on the page before where they fit there, blank lines between forms
// giving way down to one as anywhere; a few (kShortTail) carried over to a page of their own take
// what follows the "$1" on that page; a short section (a heading and a few
// lines) before such a new page goes whole. A table that such a new page follows
// goes whole where it fits on a page, and a short text just after a
// table's rows (its note) goes with the last two of them.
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
constexpr int kColumnWidth = 50;   // one half-width column of a form
constexpr int kFormLeft = 50;      // column 0 of a form
constexpr int kFormColumns = 80;   // columns a form has before it is narrowed
constexpr int kTextLeft = 100;     // headings and the page header
constexpr int kTextTop = 200;      // first text line on a page
constexpr int kTextBottom = 6300;  // no text line below this
constexpr int kCellMargin = 15;    // at least between a table cell's text and its rules
constexpr int kFormFontHeight = 94;
constexpr int kFormBaseline =
    76;  // of a form line, from its top: capitals reach near the top, where bars over them are drawn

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

struct Page {
    std::vector<Shape> shapes;
    std::vector<Placed> placed;  // in the order they were laid, from the line each starts on
};

/// Finds a form or figure file by the name a chapter gives (any case).
using FileLookup = std::function<std::filesystem::path(const std::string& name)>;

/// A lookup in `folder`, ignoring case; an empty path when not found.
FileLookup FolderLookup(const std::filesystem::path& folder);

/// The pages of `chapters`, in order. Missing forms and figures are skipped
/// with a warning.
std::vector<Page> LayOut(const std::vector<Chapter>& chapters, const FileLookup& lookup, Warnings& warnings);

/// The shapes of a figure's records, where the figure file puts them.
std::vector<Shape> FigureShapes(const Figure& figure);

/// The minor arc from (x1, y1) to (x3, y3) about the centre (cx, cy).
ArcShape ArcAbout(double x1, double y1, double cx, double cy, double x3, double y3, int width);

/// Reads the chapter files of `folder` and lays them out.
std::vector<Page> LoadReport(const std::filesystem::path& folder, Warnings& warnings);

}  // namespace palinor
