#include "viewer/stamps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace palinor {

namespace fs = std::filesystem;

namespace {

using Values = std::map<int, RichLine>;

constexpr int kHeadingFontHeight = 90;  // "$M0"

/// A figure beside a form: its x from the form's column 0, narrowed with the form.
void PlaceBeside(Shape& shape, double left, double scale)
{
    auto x = [left, scale](double value) { return left + value * scale; };
    std::visit(
        [&x, scale](auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, LineShape>) {
                s.x1 = x(s.x1);
                s.x2 = x(s.x2);
            } else if constexpr (std::is_same_v<T, ArcShape> || std::is_same_v<T, CircleShape>) {
                s.cx = x(s.cx);
                s.radius *= scale;
            } else {
                s.x = x(s.x);
                s.columnWidth *= scale;
            }
        },
        shape);
}

/// Where and how a line of text goes: x of column 0, the width of a
/// half-width column, the font height.
struct Grid {
    double left = kFormLeft;
    double columnWidth = kColumnWidth;
    double height = kFormFontHeight;
    bool bold = false;
    double baseline = kFormBaseline;
};

constexpr double kTableBaseline = 82;  // text in the middle of a table row, clear of its rules

/// Columns a line takes with its fields filled: a field takes its value's width.
int FilledColumns(const RichLine& line, const Values* values)
{
    int columns = 0;
    for (const TextPiece& piece : line) {
        if (piece.field < 0) {
            columns += Columns(piece.glyphs);
        } else if (values != nullptr) {
            if (const auto v = values->find(piece.field); v != values->end())
                columns += FilledColumns(v->second, nullptr);
        }
    }
    return columns;
}

/// The glyphs of a line with its fields filled, scripts and all.
void FilledGlyphs(const RichLine& line, const Values* values, std::vector<Glyph>& glyphs)
{
    for (const TextPiece& piece : line) {
        if (piece.field < 0) {
            glyphs.insert(glyphs.end(), piece.glyphs.begin(), piece.glyphs.end());
        } else if (values != nullptr) {
            if (const auto v = values->find(piece.field); v != values->end()) FilledGlyphs(v->second, nullptr, glyphs);
        }
    }
}

bool IsBlankGlyph(const Glyph& g) { return g.utf8 == " " || g.utf8 == "\xe3\x80\x80"; }

/// Adds the runs of `line` from `column` on; returns the column after it. In
/// a text form (`fieldKeepsWidth`) a field takes at least its token's width,
/// a longer value pushes the rest of the line on.
int AddLine(Row& row, const RichLine& line, const Values* values, int column, const Grid& grid, bool fieldKeepsWidth)
{
    for (const TextPiece& piece : line) {
        if (piece.field >= 0) {
            int used = 0;
            if (values != nullptr)
                if (const auto v = values->find(piece.field); v != values->end())
                    used = AddLine(row, v->second, nullptr, column, grid, false) - column;
            column += fieldKeepsWidth ? std::max(used, piece.fieldWidth) : used;
            continue;
        }
        if (piece.glyphs.empty()) continue;
        TextRun run;
        run.x = grid.left + column * grid.columnWidth;
        run.y = grid.baseline;
        run.columnWidth = grid.columnWidth;
        run.height = grid.height;
        run.bold = grid.bold;
        run.cells = true;
        run.script = piece.script;
        run.glyphs = piece.glyphs;
        row.emplace_back(std::move(run));
        column += Columns(piece.glyphs);
    }
    return column;
}

/// The grid of a form `columns` wide: narrowed when it is wider than the page's.
Grid FormGrid(int columns)
{
    Grid grid;
    if (columns > kFormColumns) grid.columnWidth = double(kFormColumns) * kColumnWidth / columns;
    return grid;
}

/// Whether the first line of the text that shows something, fields filled,
/// begins with "*" or "※".
bool BeginsAsNote(const TextForm& form, const Values& values)
{
    for (const RichLine& line : form.lines) {
        std::vector<Glyph> glyphs;
        FilledGlyphs(line, &values, glyphs);
        const auto first = std::find_if_not(glyphs.begin(), glyphs.end(), IsBlankGlyph);
        if (first != glyphs.end()) return first->utf8 == "*" || first->utf8 == "※";
    }
    return false;
}

Stamp TextFormStamp(const TextForm& form, const Values& values, Grid& grid)
{
    int columns = 0;
    for (const RichLine& line : form.lines) {
        Row scratch;
        columns = std::max(columns, AddLine(scratch, line, &values, 0, grid, true));
    }
    grid = FormGrid(columns);
    Stamp stamp;
    // The lines the form holds: a count on line 2 that differs from them adds
    // or cuts none (two girder forms declare 20 of their 17, padding a gap).
    stamp.rows.resize(form.lines.size());
    for (std::size_t i = 0; i < form.lines.size(); ++i) AddLine(stamp.rows[i], form.lines[i], &values, 0, grid, true);
    // One line of text without fields: a title for what follows, unless it is a note.
    int shown = 0;
    bool fields = false;
    for (const RichLine& line : form.lines)
        for (const TextPiece& piece : line) fields |= piece.field >= 0;
    for (const Row& row : stamp.rows) shown += IsBlank(row) ? 0 : 1;
    stamp.note = BeginsAsNote(form, values);
    stamp.leadIn = shown == 0 || (shown == 1 && !fields && !stamp.note);
    stamp.oneLine = shown == 1;
    return stamp;
}

/// The text of a table cell from x0 to x1, aligned in it as the form says
/// (centred to the half column), with what it shows kept kCellMargin clear
/// of the cell's rules: moved in, or narrowed where it fills the cell.
void AddCellText(Row& row, const TableCell& cell, const Values& values, double x0, double x1, const Grid& grid)
{
    std::vector<Glyph> glyphs;
    FilledGlyphs(cell.text, &values, glyphs);
    const int content = Columns(glyphs);
    int lead = 0, trail = 0;  // blank columns before and after what shows
    for (auto g = glyphs.begin(); g != glyphs.end() && IsBlankGlyph(*g); ++g) lead += g->columns;
    for (auto g = glyphs.rbegin(); g != glyphs.rend() && IsBlankGlyph(*g); ++g) trail += g->columns;
    const int shown = content - lead - trail;
    if (shown <= 0) return;

    Grid cellGrid = grid;
    double start = x0;
    if (cell.align == Align::Right)
        start = x1 - content * grid.columnWidth;
    else if (cell.align == Align::Centre)
        start = x0 + ((x1 - x0) - content * grid.columnWidth) / 2;
    const double room = x1 - x0 - 2 * kCellMargin;  // none: the text from the cell's left, as it comes
    if (room > 0 && shown * grid.columnWidth > room) {
        cellGrid.columnWidth = room / shown;
        start = x0 + kCellMargin - lead * cellGrid.columnWidth;
    } else if (room > 0) {
        start = std::max(start, x0 + kCellMargin - lead * grid.columnWidth);
        start = std::min(start, x1 - kCellMargin - (content - trail) * grid.columnWidth);
    } else {
        start = std::max(start, x0);
    }
    cellGrid.left = start;
    AddLine(row, cell.text, &values, 0, cellGrid, false);
}

Stamp TableStamp(const TableForm& table, const Values& values, Grid& grid)
{
    int columns = table.indent;
    for (int w : table.widths) columns += w;
    grid = FormGrid(columns);
    grid.baseline = kTableBaseline;
    auto columnX = [&grid](int column) { return grid.left + column * grid.columnWidth; };
    Stamp stamp;
    for (const auto& cells : table.rows) {
        Row row;
        int column = table.indent;
        for (std::size_t c = 0; c < cells.size() && c < table.widths.size(); ++c) {
            const TableCell& cell = cells[c];
            if (cell.joined) {
                column += table.widths[c];  // the cell on its left has covered it
                continue;
            }
            int width = 0;
            for (std::size_t k = c; k < c + static_cast<std::size_t>(cell.span) && k < table.widths.size(); ++k)
                width += table.widths[k];
            const double x0 = columnX(column), x1 = columnX(column + width);
            AddCellText(row, cell, values, x0, x1, grid);

            if (cell.borders.left) row.emplace_back(LineShape{x0, 0, x0, kLineHeight, 0, 1});
            if (cell.borders.bottom) row.emplace_back(LineShape{x0, kLineHeight, x1, kLineHeight, 0, 1});
            if (cell.borders.right) row.emplace_back(LineShape{x1, 0, x1, kLineHeight, 0, 1});
            if (cell.borders.top) row.emplace_back(LineShape{x0, 0, x1, 0, 0, 1});
            column += table.widths[c];
        }
        stamp.rows.push_back(std::move(row));
    }
    return stamp;
}

}  // namespace

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsBlank(const Row& row)
{
    for (const Shape& shape : row) {
        const auto* run = std::get_if<TextRun>(&shape);
        if (run == nullptr) return false;
        for (const Glyph& g : run->glyphs)
            if (g.utf8 != " " && g.utf8 != "\xe3\x80\x80") return false;
    }
    return true;
}

std::vector<Shape> FigureShapes(const Figure& figure)
{
    std::vector<Shape> shapes;
    for (const FigRecord& record : figure.records) {
        std::visit(
            [&shapes](const auto& r) {
                using T = std::decay_t<decltype(r)>;
                if constexpr (std::is_same_v<T, FigLine>) {
                    shapes.emplace_back(
                        LineShape{double(r.x1), double(r.y1), double(r.x2), double(r.y2), r.style, r.width});
                } else if constexpr (std::is_same_v<T, FigText>) {
                    TextRun run;
                    run.x = r.x;
                    run.y = r.y;
                    run.columnWidth = r.charWidth / 2.0;
                    run.height = r.height;
                    run.angle = r.angle;
                    run.glyphs = r.glyphs;
                    shapes.emplace_back(std::move(run));
                } else if constexpr (std::is_same_v<T, FigArc>) {
                    shapes.emplace_back(ArcAbout(r.x1, r.y1, r.cx, r.cy, r.x3, r.y3, r.width));
                } else {
                    shapes.emplace_back(CircleShape{double(r.x), double(r.y), double(r.radius), r.width});
                }
            },
            record);
    }
    return shapes;
}

ArcShape ArcAbout(double x1, double y1, double cx, double cy, double x3, double y3, int width)
{
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    // Angles as seen on the page: counter-clockwise, y down.
    double a1 = std::atan2(-(y1 - cy), x1 - cx) * kDegrees;
    if (a1 < 0) a1 += 360;  // 0 <= start < 360
    const double a3 = std::atan2(-(y3 - cy), x3 - cx) * kDegrees;
    double span = a3 - a1;
    while (span > 180) span -= 360;
    while (span <= -180) span += 360;
    const double radius = (std::hypot(x1 - cx, y1 - cy) + std::hypot(x3 - cx, y3 - cy)) / 2;
    return {cx, cy, radius, a1, span, width};
}

template <class T, class Reader>
const T* Library::Find(std::map<std::string, std::optional<T>>& cache, const std::string& name, Reader read,
                       const char* what)
{
    auto [it, added] = cache.try_emplace(Upper(name));
    if (added) {
        const fs::path path = lookup_(name);
        if (!path.empty()) it->second = read(path, warnings_);
        if (!it->second) warnings_.push_back(name + ": " + what + " not found or unreadable; skipped");
    }
    return it->second ? &*it->second : nullptr;
}

const Form* Library::FindForm(const std::string& name) { return Find(forms_, name, ReadForm, "form"); }

const Figure* Library::FindFigure(const std::string& name) { return Find(figures_, name, ReadFigure, "figure"); }

Stamp PlacementStamp(const ChapterItem& item, Library& library)
{
    Stamp stamp;
    Grid grid;
    if (!item.form.empty()) {
        if (const Form* form = library.FindForm(item.form)) {
            if (const auto* text = std::get_if<TextForm>(&form->body))
                stamp = TextFormStamp(*text, item.values, grid);
            else
                stamp = TableStamp(std::get<TableForm>(form->body), item.values, grid);
        }
    }
    if (!item.figure.empty()) {
        if (const Figure* figure = library.FindFigure(item.figure)) {
            stamp.overlay = FigureShapes(*figure);
            stamp.overlayLines = figure->heightLines;
            stamp.pageFilling = item.kind == ItemKind::Figure && figure->heightLines > kPageTextLines;
            if (item.kind == ItemKind::Place)
                for (Shape& s : stamp.overlay) PlaceBeside(s, grid.left, grid.columnWidth / kColumnWidth);
            stamp.leadIn = stamp.oneLine = false;
        }
    }
    return stamp;
}

bool IsTable(const ChapterItem& item, Library& library)
{
    if (item.kind != ItemKind::Place || item.form.empty()) return false;
    const Form* form = library.FindForm(item.form);
    return form != nullptr && std::holds_alternative<TableForm>(form->body);
}

Stamp HeadingStamp(const ChapterItem& item)
{
    Stamp stamp;
    Row row;
    if (item.kind == ItemKind::Heading) {
        if (item.level == 0) stamp.rows.emplace_back();  // a blank line before a section
        const double height = item.level == 0 ? kHeadingFontHeight : kFormFontHeight;
        const Grid grid{kTextLeft, height / 2, height, item.level < 2};
        AddLine(row, item.text, nullptr, item.level == 2 ? 2 : 0, grid, false);
    } else {
        // A figure's caption is centred over it; the check list's caption stands left.
        Grid grid{kTextLeft, kFormFontHeight / 2.0, kFormFontHeight, false};
        if (item.level == 1)
            grid.left = std::max(0.0, (kPageWidth - FilledColumns(item.text, nullptr) * grid.columnWidth) / 2);
        AddLine(row, item.text, nullptr, 0, grid, false);
        stamp.caption = true;
    }
    stamp.leadIn = true;
    stamp.rows.push_back(std::move(row));
    return stamp;
}

const Stamp& ChapterStamps::Of(std::size_t i)
{
    if (!stamps_[i]) stamps_[i] = PlacementStamp(items_[i], library_);
    return *stamps_[i];
}

Stamp ChapterStamps::Take(std::size_t i)
{
    if (!stamps_[i]) return PlacementStamp(items_[i], library_);
    Stamp stamp = std::move(*stamps_[i]);
    stamps_[i].reset();
    return stamp;
}

}  // namespace palinor
