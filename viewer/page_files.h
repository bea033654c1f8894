// The report page files as the viewer reads them: chapters (".PDT"), forms
// (".PFM") and figures (".PZK"), written by Drosset (the report) and Wessary
// (the input check list) in CP932 with CR LF line ends.
//
// Text keeps its place on the monospace grid: every character carries its
// width in half-width columns, which is its length in CP932 bytes (a
// full-width character takes two columns). A form line is split into pieces:
// plain text, superscript ("$U" ... "$Z"), subscript ("$S" ... "$Z") and
// fields ("$" + two digits + any "^"; the field is as wide as that token).
//
// Reading never throws on a file's content: what cannot be understood is
// skipped and described in `warnings` (file name, line number, what).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace palinor {

using Warnings = std::vector<std::string>;

/// Finds a form or figure file by the name a chapter gives (any case).
using FileLookup = std::function<std::filesystem::path(const std::string& name)>;

/// The largest page file and page line the viewer reads. The report and the
/// check list write files of a few hundred KB and lines of about a hundred
/// bytes; a file or a line beyond these is skipped with a warning naming the
/// limit, before any layout work on it, and the program refuses the report
/// (RunSetProblems).
inline constexpr std::uintmax_t kMaxPageFileBytes = 16u << 20;
inline constexpr std::size_t kMaxPageLineBytes = 4096;

/// One character of page text: its UTF-8 form and its width in half-width
/// columns (1 or 2).
struct Glyph {
    std::string utf8;
    int columns = 1;
    bool operator==(const Glyph&) const = default;
};

/// CP932 bytes as glyphs. A byte that is not CP932 becomes "?" of one column.
std::vector<Glyph> DecodeGlyphs(std::string_view cp932);

/// Total width of `glyphs` in half-width columns.
int Columns(const std::vector<Glyph>& glyphs);

enum class Script { Normal, Super, Sub };

/// A piece of a line: text in a script, or (field >= 0) a field of `fieldWidth` columns.
struct TextPiece {
    std::vector<Glyph> glyphs;
    Script script = Script::Normal;
    int field = -1;
    int fieldWidth = 0;
};
using RichLine = std::vector<TextPiece>;

/// Splits a CP932 line into pieces; fields are recognised only when `withFields`
/// (form texts; a value's "$12" stays text).
RichLine ParseRichLine(std::string_view cp932, bool withFields);

/// The plain text of a line without its codes (fields as their tokens' blanks).
std::string PlainText(const RichLine& line);

// ---------------------------------------------------------------------------
// Forms

struct TextForm {
    int declaredCount = 0;  // line 2; may differ from the lines present, which are the ones laid out
    std::vector<RichLine> lines;
};

enum class Align { Right = 1, Left = 2, Centre = 3 };

/// Border digits as written: left, bottom, right, top.
struct Borders {
    bool left = false, bottom = false, right = false, top = false;
    bool operator==(const Borders&) const = default;
};

struct TableCell {
    Align align = Align::Left;
    RichLine text;
    Borders borders;
    int span = 1;         // columns this cell covers ("@" cells joined to it)
    bool joined = false;  // an "@" cell, covered by the cell on its left
};

struct TableForm {
    int indent = 0;           // X: left indent in columns
    std::vector<int> widths;  // columns per table column
    std::vector<std::vector<TableCell>> rows;
};

struct Form {
    std::string name;
    std::variant<TextForm, TableForm> body;
};

/// Reads a form file. Nothing when it cannot be opened or has no line 2.
std::optional<Form> ReadForm(const std::filesystem::path& path, Warnings& warnings);

// ---------------------------------------------------------------------------
// Figures, in page units (x to the right, y down)

struct FigLine {
    int x1, y1, x2, y2, style, width;
};
/// Text: baseline start, width of a full-width character, height, angle in
/// degrees (90 reads bottom-up).
struct FigText {
    int x, y, charWidth, height, angle;
    std::vector<Glyph> glyphs;
};
/// Arc from the first point to the third about the centre (second point).
struct FigArc {
    int x1, y1, cx, cy, x3, y3, width;
};
struct FigCircle {
    int x, y, radius, width;
};
using FigRecord = std::variant<FigLine, FigText, FigArc, FigCircle>;

struct Figure {
    std::string name;
    int heightLines = 0;  // line 2's second number: lines of 100 units it takes
    std::vector<FigRecord> records;
};

/// Reads a figure file. Nothing when it cannot be opened.
std::optional<Figure> ReadFigure(const std::filesystem::path& path, Warnings& warnings);

// ---------------------------------------------------------------------------
// Chapters

enum class ItemKind {
    Heading,    // "$M0".."$M2": level, text
    Caption,    // "$N0", "$N1": level, text
    Place,      // "$0"/"$1" form [figure]: newPage for "$1"
    Figure,     // "$1" + blanks + figure: a figure by itself
    HeadStart,  // "$H  form": the head repeated after page breaks
    HeadEnd,    // "$H  "
    Keep,       // "$R n": the next n placements stay together
};

struct ChapterItem {
    ItemKind kind = ItemKind::Heading;
    int level = 0;
    RichLine text;
    std::string form;  // file names as written
    std::string figure;
    bool newPage = false;
    int count = 0;                   // Keep
    std::map<int, RichLine> values;  // field number -> value (Place, HeadStart)
};

struct Chapter {
    std::string fileName;
    std::vector<Glyph> title;     // line 1
    std::vector<Glyph> dateTime;  // "yy/mm/dd hh:mm:ss" of line 2
    std::vector<Glyph> jobTitle;  // rest of line 2
    std::vector<ChapterItem> items;
};

/// Reads a chapter file. Nothing when it cannot be opened.
std::optional<Chapter> ReadChapter(const std::filesystem::path& path, Warnings& warnings);

/// The chapter files "QSB_*.PDT" of `folder` (any case), in name order;
/// entries that are not regular files too, so that they are named when read.
std::vector<std::filesystem::path> ChapterFiles(const std::filesystem::path& folder);

/// The chapter files of `folder` that would leave their pages out, one text
/// per file naming it: one that cannot be read (not a regular file, no
/// access) and one that is empty. Empty when there is none.
std::vector<std::string> ChapterProblems(const std::filesystem::path& folder);

/// Why the pages of `folder` are not one report, one text per fault naming
/// the file (and the line): a report is shown only when each chapter file is
/// named by a run mark (Drosset's kReportMarkFile, Wessary's
/// kCheckListMarkFile) and every file that mark names stands as it says
/// (platform/run_mark.h), within the size and line limits above. A mark
/// whose chapters are all gone (a later calculation run removed them) is not
/// asked. Empty when the pages may be shown.
std::vector<std::string> RunSetProblems(const std::filesystem::path& folder);

}  // namespace palinor
