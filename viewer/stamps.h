// The pieces a report's pages are laid out from: each placement of a
// chapter as a stamp (lines of form text with a figure over them), the
// forms and figures read once by name, and the stamps of a chapter built
// once each. The page breaking is layout.cpp's.
#pragma once

#include "viewer/page_files.h"
#include "viewer/shapes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace palinor {

using Row = std::vector<Shape>;  // shapes of one line, y from the line's top

constexpr int kPageTextLines = (kTextBottom - kTextTop) / kLineHeight;

std::string Upper(std::string s);

/// The shapes of a figure's records, where the figure file puts them.
std::vector<Shape> FigureShapes(const Figure& figure);

/// The minor arc from (x1, y1) to (x3, y3) about the centre (cx, cy).
ArcShape ArcAbout(double x1, double y1, double cx, double cy, double x3, double y3, int width);

/// A row that shows nothing but blanks.
bool IsBlank(const Row& row);

/// Something placed as a whole: lines of form text (each 100 units) and,
/// over them, a figure from the top of the first line.
struct Stamp {
    std::vector<Row> rows;
    std::vector<Shape> overlay;
    int overlayLines = 0;
    bool pageFilling = false;    // a figure as tall as a page: drawn as written on a page of its own
    bool caption = false;        // a figure's caption
    bool leadIn = false;         // goes with what follows: a heading, a blank form, a title, a table head
    bool tableHead = false;      // a table head placed just before its "$H"
    bool oneLine = false;        // a text form that shows one line
    bool note = false;           // a text whose first line shown begins with "*" or "※": it closes what
                                 // stands above it, never a title
    std::optional<Placed> from;  // the chapter's placement it shows
    int Lines() const { return std::max(static_cast<int>(rows.size()), overlayLines); }
    /// Lines up to the last one that shows something: blank lines at the
    /// end may fall off a page's foot.
    int ContentLines() const
    {
        int last = static_cast<int>(rows.size());
        while (last > 0 && IsBlank(rows[static_cast<std::size_t>(last - 1)])) --last;
        return std::max(last, overlayLines);
    }
    bool Blank() const { return ContentLines() == 0 && overlay.empty(); }
};

/// Forms and figures by name, each read once.
class Library {
public:
    Library(const FileLookup& lookup, Warnings& warnings)
        : lookup_(lookup),
          warnings_(warnings)
    {
    }

    const Form* FindForm(const std::string& name);
    const Figure* FindFigure(const std::string& name);

private:
    template <class T, class Reader>
    const T* Find(std::map<std::string, std::optional<T>>& cache, const std::string& name, Reader read,
                  const char* what);

    const FileLookup& lookup_;
    Warnings& warnings_;
    std::map<std::string, std::optional<Form>> forms_;
    std::map<std::string, std::optional<Figure>> figures_;
};

/// A form or figure placement (or a head to repeat) as its stamp.
Stamp PlacementStamp(const ChapterItem& item, Library& library);
/// The item places a table form.
bool IsTable(const ChapterItem& item, Library& library);
/// A heading or a figure's caption as its stamp.
Stamp HeadingStamp(const ChapterItem& item);

/// The stamps of one chapter's placements, each built on first use: the
/// look-ahead of the page breaking (lines to the next new page, the rows of
/// a table) and the placing itself share it.
class ChapterStamps {
public:
    ChapterStamps(const std::vector<ChapterItem>& items, Library& library)
        : items_(items),
          library_(library),
          stamps_(items.size())
    {
    }
    /// The stamp of the placement at `i`.
    const Stamp& Of(std::size_t i);
    /// The stamp of `i` handed over for placing: no look-ahead reads it again.
    Stamp Take(std::size_t i);

private:
    const std::vector<ChapterItem>& items_;
    Library& library_;
    std::vector<std::optional<Stamp>> stamps_;
};

}  // namespace palinor
