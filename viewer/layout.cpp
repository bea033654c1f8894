#include "viewer/layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

namespace palinor {

namespace fs = std::filesystem;

namespace {

using Values = std::map<int, RichLine>;
using Row = std::vector<Shape>;  // shapes of one line, y from the line's top

constexpr int kHeadingFontHeight = 90;  // "$M0"
constexpr int kPageHeaderFontHeight = 60;
constexpr int kTextRight = 4000;
constexpr int kPageTextLines = (kTextBottom - kTextTop) / kLineHeight;
constexpr int kShortTail = 6;  // lines that should not stand alone on a page before a new one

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

/// The lines from row `r` that go on one page when `r` starts a paragraph
/// of a text (lines between blank lines): the paragraph, and with a
/// paragraph of one line (a title) the paragraph after it as well; 0 when
/// `r` starts none.
int KeptLines(const std::vector<Row>& rows, std::size_t r)
{
    if (IsBlank(rows[r]) || (r > 0 && !IsBlank(rows[r - 1]))) return 0;
    auto end = [&rows](std::size_t from) {
        while (from < rows.size() && !IsBlank(rows[from])) ++from;
        return from;
    };
    const std::size_t first = end(r);
    if (first - r > 1) return static_cast<int>(first - r);
    std::size_t next = first;
    while (next < rows.size() && IsBlank(rows[next])) ++next;
    return static_cast<int>((next < rows.size() ? end(next) : first) - r);
}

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

void Shift(Shape& shape, double dy)
{
    std::visit(
        [dy](auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, LineShape>) {
                s.y1 += dy;
                s.y2 += dy;
            } else if constexpr (std::is_same_v<T, ArcShape> || std::is_same_v<T, CircleShape>) {
                s.cy += dy;
            } else {
                s.y += dy;
            }
        },
        shape);
}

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

Stamp TextFormStamp(const TextForm& form, const Values& values, Grid& grid)
{
    int columns = 0;
    for (const RichLine& line : form.lines) {
        Row scratch;
        columns = std::max(columns, AddLine(scratch, line, &values, 0, grid, true));
    }
    grid = FormGrid(columns);
    Stamp stamp;
    const std::size_t rows = std::max(form.lines.size(), static_cast<std::size_t>(form.declaredCount));
    stamp.rows.resize(rows);
    for (std::size_t i = 0; i < form.lines.size(); ++i) AddLine(stamp.rows[i], form.lines[i], &values, 0, grid, true);
    // One line of text without fields: a title for what follows.
    int shown = 0;
    bool fields = false;
    for (const RichLine& line : form.lines)
        for (const TextPiece& piece : line) fields |= piece.field >= 0;
    for (const Row& row : stamp.rows) shown += IsBlank(row) ? 0 : 1;
    stamp.leadIn = shown == 0 || (shown == 1 && !fields);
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

namespace {

/// Forms and figures by name, each read once.
class Library {
public:
    Library(const FileLookup& lookup, Warnings& warnings)
        : lookup_(lookup),
          warnings_(warnings)
    {
    }

    const Form* FindForm(const std::string& name) { return Find(forms_, name, ReadForm, "form"); }
    const Figure* FindFigure(const std::string& name) { return Find(figures_, name, ReadFigure, "figure"); }

private:
    template <class T, class Reader>
    const T* Find(std::map<std::string, std::optional<T>>& cache, const std::string& name, Reader read,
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

    const FileLookup& lookup_;
    Warnings& warnings_;
    std::map<std::string, std::optional<Form>> forms_;
    std::map<std::string, std::optional<Figure>> figures_;
};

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

class Paginator {
public:
    explicit Paginator(std::vector<Page>& pages)
        : pages_(pages)
    {
    }

    void StartChapter(const Chapter& chapter)
    {
        chapter_ = &chapter;
        head_.reset();
        pending_.clear();
        NewPage();
        carried_ = false;
    }

    void Pending(Stamp stamp) { pending_.push_back(std::move(stamp)); }
    void SetHead(std::optional<Stamp> head) { head_ = std::move(head); }

    /// Breaks the page now when `lines` more lines would not fit but fit on a page.
    void KeepTogether(int lines)
    {
        if (placed_ > 0 && lines <= kPageTextLines && !MakeRoom(lines)) BreakPage();
    }

    void Put(Stamp stamp, bool newPage)
    {
        if (stamp.pageFilling) {
            // Its caption goes above its frame, on the one line left free
            // there; blank forms before it are dropped, headings stay in
            // the text.
            std::vector<Stamp> captions;
            std::vector<Stamp> headings;
            for (Stamp& p : pending_) {
                if (p.caption && captions.empty())
                    captions.push_back(std::move(p));
                else if (!p.Blank())
                    headings.push_back(std::move(p));
            }
            pending_ = std::move(headings);
            if (!pending_.empty()) {
                Stamp nothing;
                Put(std::move(nothing), false);
            }
            if (placed_ > 0 || y_ > kTextTop) NewPage();
            carried_ = false;
            for (const Stamp& c : captions) Emit(c);
            for (Shape& s : stamp.overlay) Current().shapes.push_back(std::move(s));
            ++placed_;
            y_ = kTextBottom;  // the page is full
            blankTail_ = 0;
            return;
        }
        // A "$1" after a few lines carried over from the page before: they
        // would stand alone on their page, so what follows joins them.
        const bool fewCarried = carried_ && y_ - kTextTop <= kShortTail * kLineHeight;
        if (newPage && placed_ > 0 && !fewCarried) {
            NewPage();
            carried_ = false;
        }
        if (stamp.leadIn) {
            pending_.push_back(std::move(stamp));
            return;
        }
        if (placed_ > 0 && !MakeRoom(PendingLines() + stamp.ContentLines())) BreakPage();
        FlushPending();
        Emit(stamp);
        ++placed_;
    }

    /// The last `lines` lines before a new page: on this page where they
    /// fit there with every blank line that ends it giving way, rather than
    /// alone on a page of their own.
    void PullTail(int lines)
    {
        if (placed_ == 0) return;
        keptBlank_ = 0;
        if (!MakeRoom(lines)) keptBlank_ = 1;
    }

    /// What is still pending at the end of a chapter.
    void Finish() { FlushPending(); }

    int PendingLines() const
    {
        int lines = 0;
        for (const Stamp& p : pending_) lines += p.Lines();
        return lines;
    }

private:
    palinor::Page& Current() { return pages_.back(); }

    /// Whether `lines` more lines fit on this page. Blank lines that end
    /// what the page holds give way for them, down to one.
    bool MakeRoom(int lines)
    {
        const double need = lines * kLineHeight;
        if (y_ + need <= kTextBottom) return true;
        const int yielding = std::max(0, blankTail_ - keptBlank_);
        if (y_ - yielding * kLineHeight + need > kTextBottom) return false;
        const int kept = static_cast<int>((kTextBottom - need - (y_ - blankTail_ * kLineHeight)) / kLineHeight);
        y_ -= (blankTail_ - kept) * kLineHeight;
        blankTail_ = kept;
        return true;
    }

    void NewPage(bool repeatHead = true)
    {
        pages_.emplace_back();
        y_ = kTextTop;
        blankTail_ = 0;
        keptBlank_ = 1;
        carried_ = true;
        placed_ = 0;
        AddPageHeader();
        if (head_ && repeatHead) Emit(*head_, true);
    }

    /// A new page for what is pending and what follows it: blank forms at
    /// the front of it stay behind, and a table head among it is not
    /// repeated as well.
    void BreakPage()
    {
        auto first = std::find_if(pending_.begin(), pending_.end(), [](const Stamp& p) { return !p.Blank(); });
        pending_.erase(pending_.begin(), first);
        NewPage(std::none_of(pending_.begin(), pending_.end(), [](const Stamp& p) { return p.tableHead; }));
    }

    void FlushPending()
    {
        for (Stamp& p : pending_) Emit(p);
        pending_.clear();
    }

    /// Draws the stamp's lines from the current line on, going on to a new
    /// page when a stamp taller than a page reaches the bottom; blank lines
    /// at its end that reach the bottom are left out.
    void Emit(const Stamp& stamp, bool repeated = false)
    {
        const double top = y_;
        const std::size_t page = pages_.size();
        std::size_t shown = stamp.rows.size();
        while (shown > 0 && IsBlank(stamp.rows[shown - 1])) --shown;
        auto record = [&stamp, repeated, this] {
            if (!stamp.from) return;
            Placed placed = *stamp.from;
            placed.repeated = repeated;
            Current().placed.push_back(placed);
        };
        if (shown == 0) record();
        for (std::size_t r = 0; r < stamp.rows.size(); ++r) {
            if (y_ + kLineHeight > kTextBottom) {
                if (r >= shown) break;
                NewPage();
            } else if (r > 0 && stamp.overlay.empty() && y_ > kTextTop) {
                // A form taller than a page breaks between its paragraphs.
                const int kept = KeptLines(stamp.rows, r);
                if (kept <= kPageTextLines && y_ + kept * kLineHeight > kTextBottom) NewPage();
            }
            if (r == 0 && shown > 0) record();
            for (Shape s : stamp.rows[r]) {
                Shift(s, y_);
                Current().shapes.push_back(std::move(s));
            }
            y_ += kLineHeight;
            blankTail_ = IsBlank(stamp.rows[r]) ? blankTail_ + 1 : 0;
        }
        if (stamp.overlay.empty()) return;
        auto& shapes = pages_[page - 1].shapes;
        for (Shape s : stamp.overlay) {
            Shift(s, top);
            shapes.push_back(std::move(s));
        }
        if (pages_.size() == page) {
            const double figureEnd = top + stamp.overlayLines * kLineHeight;
            y_ = std::max(y_, figureEnd);
            blankTail_ = std::min(blankTail_, static_cast<int>((y_ - figureEnd) / kLineHeight));  // not over the figure
        }
    }

    void AddPageHeader()
    {
        auto text = [](double x, double y, std::vector<Glyph> glyphs) {
            TextRun run;
            run.x = x;
            run.y = y;
            run.height = kPageHeaderFontHeight;
            run.columnWidth = kPageHeaderFontHeight / 2.0;
            run.glyphs = std::move(glyphs);
            return run;
        };
        constexpr double kHeaderBaseline = 140;
        constexpr double kHalf = kPageHeaderFontHeight / 2.0;
        auto& shapes = Current().shapes;
        if (chapter_ != nullptr) {
            shapes.emplace_back(text(kTextLeft, kHeaderBaseline, chapter_->title));
            std::vector<Glyph> right = chapter_->jobTitle;
            if (!right.empty()) right.insert(right.end(), 2, Glyph{" ", 1});
            right.insert(right.end(), chapter_->dateTime.begin(), chapter_->dateTime.end());
            shapes.emplace_back(text(kTextRight - Columns(right) * kHalf, kHeaderBaseline, right));
        }
        // The rule spans the forms' grid: no form, narrowed to it, runs past it.
        shapes.emplace_back(LineShape{kFormLeft, 165, kFormLeft + kFormColumns * kColumnWidth, 165, 0, 1});
        const std::vector<Glyph> number = DecodeGlyphs("- " + std::to_string(pages_.size()) + " -");
        shapes.emplace_back(text((kPageWidth - Columns(number) * kHalf) / 2, 6430, number));
    }

    std::vector<palinor::Page>& pages_;
    const Chapter* chapter_ = nullptr;
    std::optional<Stamp> head_;
    std::vector<Stamp> pending_;
    double y_ = kTextTop;
    int blankTail_ = 0;     // blank lines that end what the page holds
    int keptBlank_ = 1;     // of them, at least this many stay when they give way
    bool carried_ = false;  // the page goes on with what the page before could not hold
    int placed_ = 0;        // placements on this page, the repeated head not counted
};

/// The rows of a table whose head repeats: the placements after its "$H head"
/// at `from` up to the "$H  " that ends them.
std::vector<std::size_t> TableRows(const std::vector<ChapterItem>& items, std::size_t from)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = from + 1; i < items.size(); ++i) {
        if (items[i].kind == ItemKind::HeadStart || items[i].kind == ItemKind::HeadEnd) break;
        if (items[i].kind == ItemKind::Place || items[i].kind == ItemKind::Figure) rows.push_back(i);
    }
    return rows;
}

/// A list without a repeated head: the placements of one form that follow
/// each other from `from` on, when there are at least two that show
/// something (rows of one form, as "第 n 区間" lines); else nothing.
std::vector<std::size_t> ListRows(const std::vector<ChapterItem>& items, std::size_t from, Library& library)
{
    const ChapterItem& first = items[from];
    if (first.kind != ItemKind::Place || first.form.empty()) return {};
    if (from > 0 && items[from - 1].kind == ItemKind::Place && Upper(items[from - 1].form) == Upper(first.form))
        return {};  // inside a list
    std::vector<std::size_t> rows;
    for (std::size_t i = from; i < items.size(); ++i) {
        if (items[i].kind != ItemKind::Place || Upper(items[i].form) != Upper(first.form)) break;
        rows.push_back(i);
    }
    if (rows.size() < 2 || PlacementStamp(first, library).Blank()) return {};
    return rows;
}

/// Lines that rows `first` .. `first + count - 1` of a table take.
int LinesOfRows(const std::vector<ChapterItem>& items, const std::vector<std::size_t>& rows, std::size_t first,
                std::size_t count, Library& library)
{
    int lines = 0;
    for (std::size_t k = first; k < first + count && k < rows.size(); ++k)
        lines += PlacementStamp(items[rows[k]], library).Lines();
    return lines;
}

/// For each item, the lines from it to the next new page (a "$1", a figure
/// as tall as a page, the chapter's end) when they are at most kShortTail;
/// else -1.
std::vector<int> TailLines(const std::vector<ChapterItem>& items, Library& library)
{
    std::vector<int> tail(items.size(), -1);
    int rest = 0;
    bool open = true;  // the lines after this item are few
    for (std::size_t i = items.size(); i-- > 0;) {
        const ChapterItem& item = items[i];
        bool starts = item.newPage;
        int lines = 0;
        if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
            lines = HeadingStamp(item).Lines();
        } else if (open && (item.kind == ItemKind::Place || item.kind == ItemKind::Figure)) {
            const Stamp stamp = PlacementStamp(item, library);
            lines = stamp.ContentLines();  // blank lines at its end may fall off the page
            starts |= stamp.pageFilling;
        }
        if (starts && item.kind == ItemKind::Figure) {
            rest = 0;
            open = true;
            continue;  // a page-filling figure: what comes before it ends there
        }
        rest += lines;
        open = open && rest <= kShortTail;
        if (open) tail[i] = rest;
        if (starts) {
            rest = 0;
            open = true;
        }
    }
    return tail;
}

/// Lines the next `count` placements after `from` take, with their headings.
int LinesOfNext(const std::vector<ChapterItem>& items, std::size_t from, int count, Library& library)
{
    int lines = 0;
    for (std::size_t i = from; i < items.size() && count > 0; ++i) {
        const ChapterItem& item = items[i];
        if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
            lines += HeadingStamp(item).Lines();
        } else if (item.kind == ItemKind::Place || item.kind == ItemKind::Figure) {
            lines += PlacementStamp(item, library).Lines();
            --count;
        }
    }
    return lines;
}

}  // namespace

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

FileLookup FolderLookup(const fs::path& folder)
{
    auto names = std::make_shared<std::map<std::string, fs::path>>();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names->emplace(Upper(entry.path().filename().string()), entry.path());
    return [names](const std::string& name) {
        const auto it = names->find(Upper(name));
        return it == names->end() ? fs::path() : it->second;
    };
}

std::vector<Page> LayOut(const std::vector<Chapter>& chapters, const FileLookup& lookup, Warnings& warnings)
{
    std::vector<Page> pages;
    Library library(lookup, warnings);
    Paginator paginator(pages);
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const Chapter& chapter = chapters[c];
        paginator.StartChapter(chapter);
        const auto& items = chapter.items;
        const std::vector<int> tail = TailLines(items, library);
        bool pulled = false;                 // the chapter's short tail before a new page
        std::vector<std::size_t> tableRows;  // of the table whose head repeats now, or of a list
        std::size_t nextRow = 0;
        bool repeating = false;  // inside "$H form" .. "$H  "
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ChapterItem& item = items[i];
            switch (item.kind) {
            case ItemKind::Heading:
            case ItemKind::Caption: paginator.Pending(HeadingStamp(item)); break;
            case ItemKind::Place:
            case ItemKind::Figure: {
                if (item.newPage) pulled = false;
                if (!pulled && tail[i] > 0 && !item.newPage) {
                    paginator.PullTail(paginator.PendingLines() + tail[i]);
                    pulled = true;
                }
                if (nextRow >= tableRows.size() && !repeating) {
                    // Rows of one form without a head to repeat break as a table's do.
                    tableRows = ListRows(items, i, library);
                    nextRow = 0;
                }
                if (nextRow < tableRows.size() && tableRows[nextRow] == i) {
                    // A break in a table leaves at least two rows on either
                    // side: the head goes with its first two rows, the last
                    // two rows go together, and a table of three rows or
                    // fewer goes whole.
                    const std::size_t rows = tableRows.size(), k = nextRow++;
                    if (k == 0) {
                        const std::size_t kept = rows <= 3 ? rows : 2;
                        paginator.KeepTogether(paginator.PendingLines() +
                                               LinesOfRows(items, tableRows, 0, kept, library));
                    } else if (rows >= 4 && rows - k == 2) {
                        paginator.KeepTogether(LinesOfRows(items, tableRows, k, 2, library));
                    }
                }
                Stamp stamp = PlacementStamp(item, library);
                stamp.from = Placed{c, i};
                // "$0 head" then "$H head": a table head, kept with its first row.
                if (i + 1 < items.size() && items[i + 1].kind == ItemKind::HeadStart && !item.form.empty() &&
                    Upper(items[i + 1].form) == Upper(item.form))
                    stamp.leadIn = stamp.tableHead = true;
                // One line just before a table is its title ("( a m ～ b m )", "杭 1列目").
                if (stamp.oneLine && i + 1 < items.size() && IsTable(items[i + 1], library)) stamp.leadIn = true;
                paginator.Put(std::move(stamp), item.newPage);
                break;
            }
            case ItemKind::HeadStart: {
                // A table head placed just before: its rows follow.
                const bool table =
                    i > 0 && items[i - 1].kind == ItemKind::Place && Upper(items[i - 1].form) == Upper(item.form);
                tableRows = table ? TableRows(items, i) : std::vector<std::size_t>{};
                nextRow = 0;
                repeating = true;
                ChapterItem head = item;
                head.figure.clear();
                Stamp stamp = PlacementStamp(head, library);
                stamp.from = Placed{c, i};
                if (!stamp.rows.empty()) paginator.SetHead(std::move(stamp));
                break;
            }
            case ItemKind::HeadEnd:
                paginator.SetHead(std::nullopt);
                tableRows.clear();
                repeating = false;
                break;
            case ItemKind::Keep:
                paginator.KeepTogether(paginator.PendingLines() + LinesOfNext(items, i + 1, item.count, library));
                break;
            }
        }
        paginator.Finish();
    }
    return pages;
}

std::vector<Page> LoadReport(const fs::path& folder, Warnings& warnings)
{
    std::vector<Chapter> chapters;
    for (const fs::path& file : ChapterFiles(folder)) {
        if (auto chapter = ReadChapter(file, warnings))
            chapters.push_back(std::move(*chapter));
        else
            warnings.push_back(file.filename().string() + ": cannot be read; skipped");
    }
    return LayOut(chapters, FolderLookup(folder), warnings);
}

}  // namespace palinor
