#include "viewer/layout.h"

#include "viewer/stamps.h"

#include <algorithm>
#include <map>
#include <optional>

namespace palinor {

namespace fs = std::filesystem;

namespace {

constexpr int kPageHeaderFontHeight = 60;
constexpr int kTextRight = 4000;
constexpr int kShortTail = 6;                  // lines that should not stand alone on a page before a new one
constexpr int kShortSection = 2 * kShortTail;  // a heading's last section before a new page that goes whole
constexpr int kKeptBlank = 1;                  // blank lines that stay between two forms where blank lines stand
constexpr std::size_t kLoneTailRows = 6;       // rows of a table's tail that stands on a page of its own, at least
// A table's tail that what follows joins on its page, at most: two fifths of
// a page, under which a page-tall figure keeps three fifths of its size.
constexpr int kLoneTailLines = kPageTextLines * 2 / 5;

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

/// Moves `shape`'s points by `x` and `y` (each of one coordinate) and
/// scales its sizes (a text's height and column, a radius) by `scale`.
template <class MapX, class MapY>
void MapShape(Shape& shape, MapX x, MapY y, double scale)
{
    std::visit(
        [&](auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, LineShape>) {
                s.x1 = x(s.x1);
                s.y1 = y(s.y1);
                s.x2 = x(s.x2);
                s.y2 = y(s.y2);
            } else if constexpr (std::is_same_v<T, TextRun>) {
                s.x = x(s.x);
                s.y = y(s.y);
                s.height *= scale;
                s.columnWidth *= scale;
            } else {
                s.cx = x(s.cx);
                s.cy = y(s.cy);
                s.radius *= scale;
            }
        },
        shape);
}

void Shift(Shape& shape, double dy)
{
    MapShape(
        shape, [](double v) { return v; }, [dy](double v) { return v + dy; }, 1.0);
}

/// Draws a page-tall figure's `shapes` smaller, into the room from `top`
/// down to the figure's own foot: scaled alike across and down about the
/// middle of its width, its texts with it.
void FitBelow(std::vector<Shape>& shapes, double top)
{
    double left = kPageWidth, right = 0, figureTop = kPageHeight, bottom = 0;
    const auto span = [&](double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        figureTop = std::min(figureTop, y);
        bottom = std::max(bottom, y);
    };
    for (const Shape& shape : shapes)
        std::visit(
            [&](const auto& s) {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, LineShape>) {
                    span(s.x1, s.y1);
                    span(s.x2, s.y2);
                } else if constexpr (std::is_same_v<T, TextRun>) {
                    span(s.x, s.y - s.height);
                    span(s.x, s.y);
                } else {
                    span(s.cx - s.radius, s.cy - s.radius);
                    span(s.cx + s.radius, s.cy + s.radius);
                }
            },
            shape);
    if (bottom <= figureTop || top <= figureTop) return;
    const double scale = (bottom - top) / (bottom - figureTop), middle = (left + right) / 2;
    const auto x = [&](double v) { return middle + (v - middle) * scale; };
    const auto y = [&](double v) { return top + (v - figureTop) * scale; };
    for (Shape& shape : shapes) MapShape(shape, x, y, scale);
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

    /// Breaks the page now when `lines` more lines (what is pending among
    /// them) would not fit but fit on a page.
    void KeepTogether(int lines)
    {
        if (placed_ > 0 && lines - LeadingBlankLines() <= kPageTextLines && !MakeRoom(lines)) BreakPage();
    }

    /// Places `stamp`, on a new page where `newPage` says so, unless
    /// `joinsTail`: the page holds a table's lone tail, which what follows
    /// joins (a page-tall figure drawn smaller, under it).
    void Put(Stamp stamp, bool newPage, bool joinsTail = false)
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
            if (joinsTail) {
                y_ -= blankTail_ * kLineHeight;
                y_ += kKeptBlank * kLineHeight;
            } else if (placed_ > 0 || y_ > kTextTop) {
                NewPage();
            }
            carried_ = false;
            for (const Stamp& c : captions) Emit(c);
            if (joinsTail) FitBelow(stamp.overlay, y_);
            for (Shape& s : stamp.overlay) Current().shapes.push_back(std::move(s));
            if (stamp.from) Current().placed.push_back(*stamp.from);
            ++placed_;
            y_ = kTextBottom;  // the page is full
            blankTail_ = 0;
            return;
        }
        // A "$1" after a few lines carried over from the page before: they
        // would stand alone on their page, so what follows joins them.
        const bool fewCarried = carried_ && y_ - blankTail_ * kLineHeight - kTextTop <= kShortTail * kLineHeight;
        if (newPage && placed_ > 0 && !fewCarried && !joinsTail) {
            DropLeadingBlanks();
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
    /// fit there, rather than alone on a page of their own. The blank lines
    /// that end the page give way down to one; a form's closing run of
    /// several (room it keeps, not one line between forms) gives way whole.
    void PullTail(int lines)
    {
        if (placed_ == 0 || MakeRoom(lines) || blankTail_ <= kKeptBlank) return;
        MakeRoom(lines, 0);
    }

    /// A table head still pending when its head ends had no row to keep it
    /// company: it stands here with what leads into it, rather than go with
    /// what follows onto a new page.
    void PlacePendingHead()
    {
        if (std::none_of(pending_.begin(), pending_.end(), [](const Stamp& p) { return p.tableHead; })) return;
        Stamp nothing;
        Put(std::move(nothing), false);
    }

    /// What is still pending at the end of a chapter.
    void Finish() { FlushPending(); }

    int PendingLines() const
    {
        int lines = 0;
        for (const Stamp& p : pending_) lines += p.Lines();
        return lines;
    }

    /// Whether a figure's caption is pending: its figure (a sheet under its
    /// caption) takes a page of its own.
    bool CaptionPending() const
    {
        return std::any_of(pending_.begin(), pending_.end(), [](const Stamp& p) { return p.caption; });
    }

    /// Whether this page goes on with what the page before could not hold
    /// (no new-page placement, no chapter, started it).
    bool Carried() const { return carried_; }

    /// Lines of this page up to the last one that shows something.
    int LinesUsed() const { return static_cast<int>((y_ - kTextTop) / kLineHeight) - blankTail_; }

    /// Lines of the blank forms pending at the front: a page break leaves
    /// them behind, so they take no line of the new page.
    int LeadingBlankLines() const
    {
        int lines = 0;
        for (auto p = pending_.begin(); p != pending_.end() && p->Blank(); ++p) lines += p->Lines();
        return lines;
    }

private:
    palinor::Page& Current() { return pages_.back(); }

    /// Whether `lines` more lines fit on this page. Blank lines that end
    /// what the page holds give way for them, down to `keptBlank`.
    bool MakeRoom(int lines, int keptBlank = kKeptBlank)
    {
        const double need = lines * kLineHeight;
        if (y_ + need <= kTextBottom) return true;
        const int yielding = std::max(0, blankTail_ - keptBlank);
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
        DropLeadingBlanks();
        NewPage(std::none_of(pending_.begin(), pending_.end(), [](const Stamp& p) { return p.tableHead; }));
    }

    /// Blank forms pending at the front stay behind on the page before:
    /// a page does not start with a blank line.
    void DropLeadingBlanks()
    {
        auto first = std::find_if(pending_.begin(), pending_.end(), [](const Stamp& p) { return !p.Blank(); });
        pending_.erase(pending_.begin(), first);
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
std::vector<std::size_t> ListRows(const std::vector<ChapterItem>& items, std::size_t from, ChapterStamps& stamps)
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
    if (rows.size() < 2 || stamps.Of(from).Blank()) return {};
    return rows;
}

/// Lines that rows `first` .. `first + count - 1` of a table take.
int LinesOfRows(const std::vector<ChapterItem>& items, const std::vector<std::size_t>& rows, std::size_t first,
                std::size_t count, ChapterStamps& stamps)
{
    int lines = 0;
    for (std::size_t k = first; k < first + count && k < rows.size(); ++k) lines += stamps.Of(rows[k]).Lines();
    return lines;
}

/// A table of one row whose first cell spans every column: a caption row
/// over the table that follows it ("ステップ12" over the piles' rows).
bool IsCaptionRow(const ChapterItem& item, Library& library)
{
    if (item.kind != ItemKind::Place || item.form.empty()) return false;
    const Form* form = library.FindForm(item.form);
    const auto* table = form != nullptr ? std::get_if<TableForm>(&form->body) : nullptr;
    return table != nullptr && table->rows.size() == 1 && table->widths.size() > 1 && !table->rows[0].empty() &&
           table->rows[0][0].span == static_cast<int>(table->widths.size());
}

/// Lines of the notes (texts beginning with "*" or "※", of any length)
/// that follow the item before `from` one after another, past blank forms
/// and the end of a head, with the blank lines between; 0 when none follows.
int NotesAfter(const std::vector<ChapterItem>& items, std::size_t from, ChapterStamps& stamps)
{
    int lines = 0, blankLines = 0;
    for (std::size_t i = from; i < items.size(); ++i) {
        const ChapterItem& item = items[i];
        if (item.kind == ItemKind::HeadEnd) continue;
        if (item.kind != ItemKind::Place || item.form.empty() || item.newPage || !item.figure.empty()) break;
        const Stamp& stamp = stamps.Of(i);
        if (stamp.Blank()) {
            blankLines += stamp.Lines();
            continue;
        }
        if (!stamp.note) break;  // a note of any length
        lines += blankLines + stamp.ContentLines();
        blankLines = stamp.Lines() - stamp.ContentLines();
    }
    return lines;
}

/// Whether the placement at `i` starts a new page: a "$1", a figure as tall as a page.
bool StartsPage(const std::vector<ChapterItem>& items, std::size_t i, ChapterStamps& stamps)
{
    const ChapterItem& item = items[i];
    if (item.kind != ItemKind::Place && item.kind != ItemKind::Figure) return false;
    return item.newPage || stamps.Of(i).pageFilling;
}

/// For each item, the lines from it to the next new page (a "$1", a figure
/// as tall as a page, the chapter's end) when they fit on a page; else -1.
/// Headings just before a new page go with it and take no line of the tail.
/// Where blank lines stand between two things that show, one of them stays;
/// blank lines after the last may fall off the page.
std::vector<int> TailLines(const std::vector<ChapterItem>& items, ChapterStamps& stamps)
{
    std::vector<int> tail(items.size(), -1);
    int rest = 0;
    bool open = true;      // the lines after this item fit on a page
    bool leading = false;  // only headings between this item and the new page after it
    bool shows = false;    // something that shows follows this item in the tail, no blank line between
    for (std::size_t i = items.size(); i-- > 0;) {
        const ChapterItem& item = items[i];
        const bool starts = StartsPage(items, i, stamps);
        int lines = 0;
        if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
            if (!leading) {
                lines = HeadingStamp(item).Lines();
                shows = true;
            }
        } else if (open && (item.kind == ItemKind::Place || item.kind == ItemKind::Figure)) {
            const Stamp& stamp = stamps.Of(i);
            lines = stamp.ContentLines();
            if (shows && stamp.Lines() > lines) {
                lines += kKeptBlank;  // the blank lines before what follows
                shows = false;
            }
            if (lines > 0 && !stamp.Blank()) shows = true;
        }
        if (item.kind == ItemKind::Place || item.kind == ItemKind::Figure) leading = false;
        if (starts && item.kind == ItemKind::Figure) {
            rest = 0;
            open = true;
            leading = true;
            shows = false;
            continue;  // a page-filling figure: what comes before it ends there
        }
        rest += lines;
        open = open && rest <= kPageTextLines;
        if (open) tail[i] = rest;
        if (starts) {
            rest = 0;
            open = true;
            leading = true;
            shows = false;
        }
    }
    return tail;
}

/// Whether nothing but blank forms stands between `from` and the next
/// heading or new page: what stands before `from` ends its section.
bool EndsSection(const std::vector<ChapterItem>& items, std::size_t from, ChapterStamps& stamps)
{
    for (std::size_t i = from; i < items.size(); ++i) {
        const ChapterItem& item = items[i];
        if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) return true;
        if (item.kind != ItemKind::Place && item.kind != ItemKind::Figure) continue;
        if (StartsPage(items, i, stamps)) return true;
        if (item.kind == ItemKind::Figure || !item.figure.empty() || !stamps.Of(i).Blank()) return false;
    }
    return false;
}

/// A short text or a note of any length after a table's rows (at `end`,
/// past the "$H  " that ends its head and any blank forms): the table's
/// note or closing line, which goes with its last rows, and the notes after it. Its lines with the blank ones before it, or 0
/// when there is none.
int NoteLines(const std::vector<ChapterItem>& items, std::size_t end, ChapterStamps& stamps, Library& library)
{
    constexpr int kNoteLines = 4;
    std::size_t i = end;
    if (i < items.size() && items[i].kind == ItemKind::HeadEnd) ++i;
    int blankLines = 0;
    for (; i < items.size() && items[i].kind == ItemKind::Place && !items[i].form.empty() &&
           !StartsPage(items, i, stamps) && stamps.Of(i).Blank();
         ++i)
        blankLines += stamps.Of(i).Lines();
    if (i >= items.size() || items[i].kind != ItemKind::Place || items[i].form.empty()) return 0;
    if (StartsPage(items, i, stamps) || IsTable(items[i], library)) return 0;
    if (i + 1 < items.size() && items[i + 1].kind == ItemKind::HeadStart) return 0;  // a table head
    // Past a blank line, a line just before a table is that table's title.
    if (blankLines > 0 && i + 1 < items.size() && items[i + 1].kind == ItemKind::Place &&
        IsTable(items[i + 1], library))
        return 0;
    const Stamp& stamp = stamps.Of(i);
    if (stamp.leadIn || !stamp.overlay.empty()) return 0;  // a title goes with what follows
    const int lines = stamp.ContentLines();
    // A note of any length closes the table, and so does a text of any
    // length that ends the table's section (a key, per-range results).
    if (lines > kNoteLines && !stamp.note && !EndsSection(items, i + 1, stamps)) return 0;
    // Notes after it close the table with it, past the blank lines that end it.
    const int notes = NotesAfter(items, i + 1, stamps);
    return blankLines + lines + (notes > 0 ? stamp.Lines() - lines + notes : 0);
}

/// Whether nothing but blank forms, headings and a note stands between the
/// table's last row at `last` and the next new page (or the chapter's end):
/// a page going on with the table would hold its tail alone.
bool EndsBeforeNewPage(const std::vector<ChapterItem>& items, std::size_t last, ChapterStamps& stamps, Library& library)
{
    const bool note = NoteLines(items, last + 1, stamps, library) > 0;
    bool notePassed = !note;
    for (std::size_t i = last + 1; i < items.size(); ++i) {
        const ChapterItem& item = items[i];
        if (item.kind != ItemKind::Place && item.kind != ItemKind::Figure) continue;
        if (StartsPage(items, i, stamps)) return true;
        if (stamps.Of(i).Blank()) continue;
        if (notePassed && !stamps.Of(i).note) return false;  // the notes after the note close the table too
        notePassed = true;
    }
    return true;
}

/// The rows of table `rows` kept together after its last break: two, or
/// kLoneTailRows where a new page follows the table (its tail then stands
/// alone on its page) and the table has rows enough to leave two before.
std::size_t TailRows(const std::vector<ChapterItem>& items, const std::vector<std::size_t>& rows, ChapterStamps& stamps,
                     Library& library)
{
    const bool lone = rows.size() >= kLoneTailRows + 2 && EndsBeforeNewPage(items, rows.back(), stamps, library);
    return lone ? kLoneTailRows : 2;
}

/// Whether the placement at `i` stands just under a heading, past blank forms.
bool UnderHeading(const std::vector<ChapterItem>& items, std::size_t i, ChapterStamps& stamps)
{
    while (i > 0 && items[i - 1].kind == ItemKind::Place && !items[i - 1].form.empty() && items[i - 1].figure.empty() &&
           stamps.Of(i - 1).Blank())
        --i;
    return i > 0 && (items[i - 1].kind == ItemKind::Heading || items[i - 1].kind == ItemKind::Caption);
}

/// Whether the placement at `i` is a table, its head or its title of one line.
bool LeadsIntoTable(const std::vector<ChapterItem>& items, std::size_t i, ChapterStamps& stamps, Library& library)
{
    if (i >= items.size() || items[i].kind != ItemKind::Place || items[i].form.empty()) return false;
    if (IsTable(items[i], library)) return true;
    if (i + 1 < items.size() && items[i + 1].kind == ItemKind::HeadStart) return true;
    return stamps.Of(i).oneLine && i + 1 < items.size() && IsTable(items[i + 1], library);
}

/// Whether `page` holds nothing of chapter `c` but a heading block leading
/// into the table whose head or first row is at `i`: a heading at its top,
/// then headings and texts placed before the table (no table, no figure). Keeping
/// the table whole on the next page would leave that block alone here.
bool HoldsOnlyLeadInto(const Page& page, std::size_t c, std::size_t i, const std::vector<ChapterItem>& items,
                       Library& library)
{
    bool any = false, heading = false;
    for (const Placed& x : page.placed) {
        if (x.repeated) continue;
        if (x.chapter != c || x.item >= i) return false;
        const ChapterItem& item = items[x.item];
        if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
            heading = heading || !any;  // the block opens the page
        } else if (item.kind == ItemKind::Place) {
            if (!item.figure.empty() || IsTable(item, library)) return false;
        } else if (item.kind == ItemKind::Figure) {
            return false;
        }
        any = true;
    }
    return any && heading;
}

/// Whether each item of `items` is a table's row: a placement under a
/// repeated head ("$H form" .. "$H  "), or of a list (ListRows).
std::vector<bool> RowMarks(const std::vector<ChapterItem>& items, ChapterStamps& stamps)
{
    std::vector<bool> row(items.size(), false);
    bool repeating = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == ItemKind::HeadStart || items[i].kind == ItemKind::HeadEnd) {
            repeating = items[i].kind == ItemKind::HeadStart;
        } else if (repeating) {
            row[i] = items[i].kind == ItemKind::Place;
        } else if (!row[i]) {
            for (std::size_t r : ListRows(items, i, stamps)) row[r] = true;
        }
    }
    return row;
}

/// Whether `page` holds a tail: a table's rows or a whole table (with its
/// title, head and closing lines, and headings and texts around them) of
/// chapter `c`, and no figure. On a page that goes on from the page before,
/// such a tail stands alone before a new page unless what follows joins it.
bool HoldsTableTail(const Page& page, std::size_t c, const std::vector<ChapterItem>& items,
                    const std::vector<bool>& rows)
{
    bool table = false;
    for (const Placed& x : page.placed) {
        if (x.repeated) continue;
        if (x.chapter != c) return false;
        const ChapterItem& item = items[x.item];
        if (item.kind == ItemKind::Figure || !item.figure.empty()) return false;
        table = table || rows[x.item];
    }
    return table;
}

/// The lone-tail rule, one for every table and what follows it (a table,
/// a text, a page-tall figure of any kind): a page that goes on from the
/// page before and holds nothing but a table's tail or a short table, in
/// kLoneTailLines or fewer, is not left alone before a new page. What
/// follows joins it there, a page-tall figure drawn smaller under it.
bool JoinsTail(const Paginator& paginator, const Page& page, std::size_t c, const std::vector<ChapterItem>& items,
               const std::vector<bool>& rows)
{
    return paginator.Carried() && paginator.LinesUsed() <= kLoneTailLines && HoldsTableTail(page, c, items, rows);
}

/// Marks the placement at `i` as going with what follows: a table head
/// placed before its "$H", a table's title, a heading block's line.
void MarkLeadIn(Stamp& stamp, const std::vector<ChapterItem>& items, std::size_t i, ChapterStamps& stamps,
                Library& library)
{
    const ChapterItem& item = items[i];
    // "$0 head" then "$H head": a table head, kept with its first row.
    if (i + 1 < items.size() && items[i + 1].kind == ItemKind::HeadStart && !item.form.empty() &&
        Upper(items[i + 1].form) == Upper(item.form))
        stamp.leadIn = stamp.tableHead = true;
    // One line just before a table is its title ("( a m ～ b m )", "杭 1列目"), and so
    // is a caption row over a table of another form ("ステップ12").
    const bool beforeTable = i + 1 < items.size() && IsTable(items[i + 1], library);
    if (stamp.oneLine && !stamp.note && beforeTable) stamp.leadIn = true;
    if (beforeTable && IsCaptionRow(item, library) && Upper(items[i + 1].form) != Upper(item.form) &&
        !(i > 0 && items[i - 1].kind == ItemKind::Place && Upper(items[i - 1].form) == Upper(item.form)))
        stamp.leadIn = true;
    // One line of text under a heading and over a table belongs to the heading's block
    // ("水平震度 kh = ..." between "ステップ12" and a pile's table).
    if (stamp.oneLine && !stamp.note && !IsTable(item, library) && UnderHeading(items, i, stamps) &&
        LeadsIntoTable(items, i + 1, stamps, library))
        stamp.leadIn = true;
}

/// Lines the next `count` placements after `from` take, with their headings.
int LinesOfNext(const std::vector<ChapterItem>& items, std::size_t from, int count, ChapterStamps& stamps)
{
    int lines = 0;
    for (std::size_t i = from; i < items.size() && count > 0; ++i) {
        const ChapterItem& item = items[i];
        if (item.kind == ItemKind::Heading || item.kind == ItemKind::Caption) {
            lines += HeadingStamp(item).Lines();
        } else if (item.kind == ItemKind::Place || item.kind == ItemKind::Figure) {
            // Blank lines at the end of the last may fall off the page.
            lines += count == 1 ? stamps.Of(i).ContentLines() : stamps.Of(i).Lines();
            --count;
        }
    }
    return lines;
}

}  // namespace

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
        ChapterStamps stamps(items, library);
        const std::vector<int> tail = TailLines(items, stamps);
        const std::vector<bool> rowMarks = RowMarks(items, stamps);
        std::vector<std::size_t> tableRows;  // of the table whose head repeats now, or of a list
        std::size_t nextRow = 0;
        bool repeating = false;  // inside "$H form" .. "$H  "
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ChapterItem& item = items[i];
            switch (item.kind) {
            case ItemKind::Heading:
            case ItemKind::Caption: {
                // A short last section before a new page goes whole, on this page or the next.
                if (tail[i] > 0 && tail[i] <= kShortSection) {
                    paginator.PullTail(paginator.PendingLines() + tail[i]);
                    paginator.KeepTogether(paginator.PendingLines() + tail[i]);
                }
                Stamp stamp = HeadingStamp(item);
                stamp.from = Placed{c, i};
                paginator.Pending(std::move(stamp));
                break;
            }
            case ItemKind::Place:
            case ItemKind::Figure: {
                if (tail[i] > 0 && !item.newPage) paginator.PullTail(paginator.PendingLines() + tail[i]);
                if (nextRow >= tableRows.size() && !repeating) {
                    // Rows of one form without a head to repeat break as a table's do.
                    tableRows = ListRows(items, i, stamps);
                    nextRow = 0;
                }
                const bool inTable = nextRow < tableRows.size() && tableRows[nextRow] == i;
                if (inTable) {
                    // A break in a table leaves at least two rows on either
                    // side: the head goes with its first two rows, the last
                    // two rows go together with the table's note (the last
                    // six where a new page follows them), and a table of
                    // three rows or fewer goes whole. A table that
                    // a new page follows goes whole where it fits on a page,
                    // rather than leave its tail alone on a page.
                    const std::size_t rows = tableRows.size(), k = nextRow++;
                    const int note = NoteLines(items, tableRows.back() + 1, stamps, library);
                    if (k == 0) {
                        const int whole =
                            paginator.PendingLines() + LinesOfRows(items, tableRows, 0, rows, stamps) + note;
                        // Kept whole on the next page, it would leave a heading block, or a
                        // table's tail that it joins, alone on this one.
                        const bool alone = EndsBeforeNewPage(items, tableRows.back(), stamps, library) &&
                                           !HoldsOnlyLeadInto(pages.back(), c, i, items, library) &&
                                           !JoinsTail(paginator, pages.back(), c, items, rowMarks);
                        if (rows <= 3 || (alone && whole - paginator.LeadingBlankLines() <= kPageTextLines))
                            paginator.KeepTogether(whole);
                        else
                            paginator.KeepTogether(paginator.PendingLines() +
                                                   LinesOfRows(items, tableRows, 0, 2, stamps));
                    } else if (const std::size_t last = TailRows(items, tableRows, stamps, library);
                               rows >= 4 && rows - k == last) {
                        paginator.KeepTogether(LinesOfRows(items, tableRows, k, last, stamps) + note);
                    }
                }
                Stamp stamp = stamps.Take(i);
                stamp.from = Placed{c, i};
                MarkLeadIn(stamp, items, i, stamps, library);
                // Notes after a placement that is no table's row stay with it.
                if (!stamp.leadIn && !inTable) {
                    const int notes = NotesAfter(items, i + 1, stamps);
                    if (notes > 0)
                        paginator.KeepTogether(paginator.PendingLines() + stamp.ContentLines() +
                                               (stamp.Lines() - stamp.ContentLines()) + notes);
                }
                const bool joinsTail = StartsPage(items, i, stamps) && !paginator.CaptionPending() &&
                                       JoinsTail(paginator, pages.back(), c, items, rowMarks);
                paginator.Put(std::move(stamp), item.newPage, joinsTail);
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
                paginator.PlacePendingHead();
                tableRows.clear();
                repeating = false;
                break;
            case ItemKind::Keep:
                paginator.KeepTogether(paginator.PendingLines() + LinesOfNext(items, i + 1, item.count, stamps));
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
