// The page and the monospace grid the report is laid out on: 4100 x 6500
// units (x to the right, y down), 50 units per half-width column and 100
// units per line (see layout.h).
#pragma once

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

}  // namespace palinor
