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
//   "$1"           starts a new page (unless the page holds nothing yet, or
//                  a table's lone tail: see below)
//   "$H form"      that head is repeated at the top of every further page
//                  until "$H  "; placed just before as well, it heads a
//                  table whose rows break leaving at least two on either
//                  side, six after the break where a new page follows the
//                  table (a table of three rows or fewer goes whole)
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
// goes whole where it fits on a page, unless that leaves a heading block
// alone on the page before. A table's closing block goes with its last two
// rows: a short text just after its rows (its note), notes beginning "*" or
// "※" of any length, and a text of any length that ends the table's section
// (nothing but blank forms between it and the next heading or new page: a
// key, per-range results).
// A table's tail that a break leaves alone on a page before a new page (its
// rows, or a short table whole, with its title, head and closing block, in
// two fifths of a page or less, on a page that goes on from the page before)
// is not left alone there: what follows joins it, the "$1" giving way, and a
// figure as tall as a page (of any kind) is drawn under it a blank line down,
// smaller, alike across and down about its middle, its foot where it was. A
// longer tail keeps its page to itself.
// Every chapter starts a new page; each page carries the chapter title, the
// job title, the run's date and time, and its number.
#pragma once

#include "viewer/page_files.h"
#include "viewer/shapes.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace palinor {

struct Page {
    std::vector<Shape> shapes;
    std::vector<Placed> placed;  // in the order they were laid, from the line each starts on
};

/// A lookup in `folder`, ignoring case; an empty path when not found.
FileLookup FolderLookup(const std::filesystem::path& folder);

/// The pages of `chapters`, in order. Missing forms and figures are skipped
/// with a warning.
std::vector<Page> LayOut(const std::vector<Chapter>& chapters, const FileLookup& lookup, Warnings& warnings);

/// Reads the chapter files of `folder` and lays them out.
std::vector<Page> LoadReport(const std::filesystem::path& folder, Warnings& warnings);

}  // namespace palinor
