/*
 * Turns the CP932 page files of a folder into chapters, forms and figures for the layout, and
 * tells in words whether the folder's files belong together. The three readers go through one
 * gate, which loads a file as raw lines or refuses it as a whole; the lines are split at their
 * marks first and decoded to glyphs last. A glyph keeps the byte count of its CP932 character as
 * its width in columns, which is what holds the text on the grid. Damage inside an accepted file
 * costs a warning and the piece concerned, not the file. The two checks at the end read the files
 * anew and share nothing with the readers, so they can run before any page is read.
 */
#include "viewer/page_files.h"

#include "common/exchange_files.h"
#include "platform/files.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"
#include "platform/run_mark.h"
#include "platform/textfile.h"
#include "viewer/page_grid.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <sstream>

namespace palinor {

namespace fs = std::filesystem;

namespace {

// Caps the lines a text form keeps and the row or line count a form declares, so that a damaged
// number cannot drive the loops; the excess is dropped without a warning.
constexpr int kMaxFormLines = 1000;
// Must stay in upper case: RunSetProblems compares it with the chapter's upper-cased name, so a
// small letter here would never match.
constexpr const char* kCheckListChapter =
    "QSB_00CHCK.PDT";  // Wessary's chapter; every other one is Drosset's  // more lines than any page could hold
// Caps the column count, the indent and each width alike. Every row allocates a cell per column,
// so with the row cap a table stays within 1000 x 200 cells.
constexpr int kMaxTableColumns = 200;

// CP932 starts a two-byte character with one of these bytes. The gap from 0xA0 to 0xDF holds the
// half-width katakana, which are single bytes and take one column.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

/// Byte length of the CP932 character at `i`.
std::size_t CharLength(std::string_view s, std::size_t i)
{
    // A lead byte that ends the text counts as one byte, so a walk by this length lands exactly on
    // the end and never passes it.
    return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Only meaningful on the first byte of a character; a continuation byte would be taken for a
// length of 4. DecodeGlyphs keeps to this by stepping whole characters.
std::size_t Utf8Length(unsigned char c)
{
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    return 4;
}

// The width comes from the byte count and not from the decoded text, so an unreadable two-byte
// character shows as one "?" that still takes two columns, and what follows keeps its place.
Glyph DecodeOne(std::string_view cp932Char)
{
    const int columns = static_cast<int>(cp932Char.size());
    try {
        std::string utf8 = Cp932ToUtf8(cp932Char);
        // An empty conversion is treated like a failed one, so a glyph is never without text.
        if (!utf8.empty()) return {std::move(utf8), columns};
    } catch (const TextFileError&) {
        // not CP932: shown as "?" below
    }
    return {"?", columns};
}

/// The 1-based first line of `split` beyond kMaxPageLineBytes; 0 when none.
std::size_t LongLine(const SplitText& split)
{
    // A long line already found by the splitter wins; the lines are measured here only when it
    // reported none.
    if (split.longLine > 0) return split.longLine;
    for (std::size_t k = 0; k < split.lines.size(); ++k)
        if (split.lines[k].size() > kMaxPageLineBytes) return k + 1;
    return 0;
}

/// The length of 1-based line `lineNo` of `bytes`, without its line end.
std::size_t LineBytes(std::string_view bytes, std::size_t lineNo)
{
    std::size_t start = 0;
    for (std::size_t k = 1; k < lineNo; ++k) {
        start = bytes.find_first_of("\r\n", start);
        start += bytes.compare(start, 2, "\r\n") == 0 ? 2 : 1;
    }
    const std::size_t end = bytes.find_first_of("\r\n", start);
    return (end == std::string_view::npos ? bytes.size() : end) - start;
}

/// The lines of a file, raw bytes without their line ends (CR LF, LF or CR).
/// Nothing when it cannot be opened, or when its line ends are not all of one
/// kind (a warning names the line).
std::optional<LineTable> ReadRawLines(const fs::path& path, Warnings& warnings)
{
    // Checked before reading: a file far beyond any page is never read in.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // When the size cannot be asked, ec is set and the limit is passed over; the read below then
    // decides.
    if (!ec && size > kMaxPageFileBytes) {
        warnings.push_back(path.filename().string() + ": " + std::to_string(size) + " bytes, beyond the limit of " +
                           std::to_string(kMaxPageFileBytes) + " bytes of a page file; file skipped");
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadFileBytes(path);
    // No warning is given here, unlike for the refusals around it, so word of a file that cannot
    // be read has to come from the caller.
    if (!bytes) return std::nullopt;
    SplitText split = SplitLines(std::move(*bytes));
    if (split.mixedLine > 0) {
        warnings.push_back(path.filename().string() + ":" + std::to_string(split.mixedLine) +
                           ": line ends of more than one kind (CR LF, LF, CR); file skipped");
        return std::nullopt;
    }
    // The bytes were moved into the splitter, so the length for the message is counted in the text
    // that the split holds.
    if (const std::size_t k = LongLine(split); k > 0) {
        warnings.push_back(path.filename().string() + ":" + std::to_string(k) + ": " +
                           std::to_string(LineBytes(split.lines.Text(), k)) + " bytes, beyond the limit of " +
                           std::to_string(kMaxPageLineBytes) + " bytes of a line; file skipped");
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return; without std::move the table would be
    // copied.
    return std::move(split.lines);
}

// Takes off ASCII blanks and tabs only; a full-width blank stays. Neither byte can be the second
// half of a CP932 character, so cutting from the end never splits one.
std::string Trim(std::string_view s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

/// A whole number with blanks or tabs around it, a sign allowed; nothing
/// for other text or a number beyond int.
std::optional<int> ToInt(std::string_view s)
{
    // The limits passed here keep the number within int, so the cast below loses nothing.
    const std::optional<long long> value = IntegerValue(Trim(s), NumberSpelling::Lenient, INT_MIN, INT_MAX);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

// Takes the 0-based index into the line table and prints it 1-based: index 1 gives "name:2: ".
std::string Where(const fs::path& path, std::size_t lineIndex)
{
    return path.filename().string() + ":" + std::to_string(lineIndex + 1) + ": ";
}

// Warnings are UTF-8 while the lines are raw CP932, so file text goes through here before it is
// joined to a message; bad characters become "?".
std::string Shown(std::string_view cp932)
{
    std::string text;
    for (const Glyph& g : DecodeGlyphs(cp932)) text += g.utf8;
    return text;
}

// Compared directly because std::isdigit is undefined for the negative char values that CP932
// bytes can have.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Converts the whole text in one call, then walks both spellings in step, i over the CP932 bytes
// and u over the UTF-8, pairing one character with one character. "A" followed by 0x82 0xA0 gives
// a glyph of one byte and one column, then one of three bytes and two columns. Where the pairing
// cannot be trusted, each character is converted on its own, which costs a call apiece.
std::vector<Glyph> DecodeGlyphs(std::string_view cp932)
{
    std::vector<Glyph> glyphs;
    std::string utf8;
    try {
        utf8 = Cp932ToUtf8(cp932);
    } catch (const TextFileError&) {
        utf8.clear();  // a bad byte somewhere: decoded character by character
    }
    std::size_t u = 0;
    // Empty UTF-8 from a text that is not empty means the conversion failed, so the walk starts in
    // single mode. An empty text counts as parallel and gives no glyphs.
    bool parallel = !utf8.empty() || cp932.empty();
    for (std::size_t i = 0; i < cp932.size();) {
        const std::size_t n = CharLength(cp932, i);
        if (parallel && u < utf8.size()) {
            const std::size_t m = Utf8Length(static_cast<unsigned char>(utf8[u]));
            glyphs.push_back({utf8.substr(u, m), static_cast<int>(n)});
            u += m;
        } else {
            // The UTF-8 ran out before the bytes did. The flag stays down for the rest of the
            // text, which also turns off the test for leftovers below.
            parallel = false;
            glyphs.push_back(DecodeOne(cp932.substr(i, n)));
        }
        i += n;
    }
    // With UTF-8 left over the pairing slipped at an unknown place, so the glyphs made so far are
    // all dropped and the text is decoded again character by character.
    if (parallel && u != utf8.size()) {  // the decoder did not keep one character per character
        glyphs.clear();
        for (std::size_t i = 0; i < cp932.size();) {
            const std::size_t n = CharLength(cp932, i);
            glyphs.push_back(DecodeOne(cp932.substr(i, n)));
            i += n;
        }
    }
    return glyphs;
}

int Columns(const std::vector<Glyph>& glyphs)
{
    int columns = 0;
    for (const Glyph& g : glyphs) columns += g.columns;
    return columns;
}

// Cuts a line into runs of one script and, on request, into fields. Text from textStart on is
// pending, and flush writes it out in the script then in force, so it has to run before the script
// changes. "a$U2$Zb" gives "a" normal, "2" raised and "b" normal. The script starts as normal on
// each line.
RichLine ParseRichLine(std::string_view s, bool withFields)
{
    RichLine line;
    Script script = Script::Normal;
    std::size_t textStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > textStart) line.push_back({DecodeGlyphs(s.substr(textStart, end - textStart)), script});
    };
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '$' && i + 1 < s.size()) {
            const char code = s[i + 1];
            if (code == 'U' || code == 'S' || code == 'Z') {
                flush(i);
                script = code == 'U' ? Script::Super : code == 'S' ? Script::Sub : Script::Normal;
                i += 2;
                textStart = i;
                continue;
            }
            // Chapter texts and values are parsed without fields, so "$12" inside a value stays
            // text and cannot open a field in the form it fills.
            if (withFields && i + 2 < s.size() && IsDigit(code) && IsDigit(s[i + 2])) {
                flush(i);
                std::size_t end = i + 3;
                while (end < s.size() && s[end] == '^') ++end;
                TextPiece field;
                field.field = (code - '0') * 10 + (s[i + 2] - '0');
                // The width covers the whole mark, "$" and digits included, since that is the room
                // the form leaves for the value: "$05^^^" is field 5, 6 columns wide.
                field.fieldWidth = static_cast<int>(end - i);
                field.script = script;
                line.push_back(std::move(field));
                i = end;
                textStart = i;
                continue;
            }
        }
        // A "$" that begins no known mark is left in the pending text and shown as written.
        i += CharLength(s, i);
    }
    flush(s.size());
    return line;
}

// Drops the scripts but puts a field's width in blanks, so text after an unfilled field keeps its
// column.
std::string PlainText(const RichLine& line)
{
    std::string text;
    for (const TextPiece& piece : line) {
        if (piece.field >= 0) text.append(static_cast<std::size_t>(piece.fieldWidth), ' ');
        for (const Glyph& g : piece.glyphs) text += g.utf8;
    }
    return text;
}

// ---------------------------------------------------------------------------

namespace {

// The digits are handed over by position, so their order has to match the order of the members of
// Borders. A digit that is missing or not "1" leaves its rule off: "101" sets the first and the
// third.
Borders ParseBorders(std::string_view code)
{
    const std::string t = Trim(code);
    auto on = [&](std::size_t k) { return k < t.size() && t[k] == '1'; };
    return {on(0), on(1), on(2), on(3)};
}

// Only 1 and 3 are told apart; any other number, and text that is no number, aligns left.
Align ParseAlign(std::string_view code)
{
    const auto n = ToInt(code);
    if (n == 1) return Align::Right;
    if (n == 3) return Align::Centre;
    return Align::Left;
}

TableForm ReadTableBody(const fs::path& path, const LineTable& lines, Warnings& warnings)
{
    TableForm table;
    const std::vector<std::string_view> head = SplitAtCommas(lines[1]);
    // An unreadable or negative number becomes 0, so a bad row count gives a table without rows,
    // while a bad column count ends the reading just below.
    const int rowCount = std::clamp(ToInt(head[0]).value_or(0), 0, kMaxFormLines);
    const int colCount = std::clamp(head.size() > 1 ? ToInt(head[1]).value_or(0) : 0, 0, kMaxTableColumns);
    table.indent = std::clamp(head.size() > 2 ? ToInt(head[2]).value_or(0) : 0, 0, kMaxTableColumns);
    if (colCount == 0) {
        warnings.push_back(Where(path, 1) + "table without columns");
        return table;
    }
    const std::vector<std::string_view> widths =
        lines.size() > 2 ? SplitAtCommas(lines[2]) : std::vector<std::string_view>{};
    // There is one width per column whatever the file holds: missing ones become 0 and surplus
    // ones are ignored, with a single warning for either.
    for (int c = 0; c < colCount; ++c)
        table.widths.push_back(
            c < static_cast<int>(widths.size()) ? std::clamp(ToInt(widths[c]).value_or(0), 0, kMaxTableColumns) : 0);
    if (static_cast<int>(widths.size()) != colCount)
        warnings.push_back(Where(path, 2) + std::to_string(widths.size()) + " widths for " + std::to_string(colCount) +
                           " columns");

    std::size_t at = 3;
    for (int r = 0; r < rowCount; ++r) {
        // A row needs all of its three lines. With 3 rows declared and 9 lines in the file, rows
        // use the indexes 3 to 5 and 6 to 8; then 9 + 2 is past the end and the table stops after
        // 2 of 3 rows.
        if (at + 2 >= lines.size()) {
            warnings.push_back(Where(path, at) + "the file ends after " + std::to_string(r) + " of " +
                               std::to_string(rowCount) + " rows");
            break;
        }
        const auto aligns = SplitAtCommas(lines[at]);
        const auto texts = SplitAtCommas(lines[at + 1]);
        const auto borders = SplitAtCommas(lines[at + 2]);
        std::vector<TableCell> row(static_cast<std::size_t>(colCount));
        for (int c = 0; c < colCount; ++c) {
            const std::size_t k = static_cast<std::size_t>(c);
            const std::string_view text = k < texts.size() ? texts[k] : std::string_view();
            TableCell& cell = row[k];
            // "@" joins the cell to its left neighbour. In the first column there is nothing to
            // join, so it stays as text there.
            if (Trim(text) == "@" && c > 0) {
                cell.joined = true;
                // Passes over cells that are joined themselves, so that a whole run widens the one
                // cell that starts it: "a,@,@" raises the span of the first cell twice.
                for (int left = c - 1; left >= 0; --left)
                    if (!row[static_cast<std::size_t>(left)].joined) {
                        ++row[static_cast<std::size_t>(left)].span;
                        break;
                    }
                continue;
            }
            cell.align = k < aligns.size() ? ParseAlign(aligns[k]) : Align::Left;
            cell.text = ParseRichLine(text, true);
            cell.borders = k < borders.size() ? ParseBorders(borders[k]) : Borders{};
        }
        table.rows.push_back(std::move(row));
        at += 3;
    }
    // A further line of border codes after the last row: borders of that row too.
    if (at < lines.size() && !table.rows.empty() && !Trim(lines[at]).empty()) {
        const auto extra = SplitAtCommas(lines[at]);
        auto& last = table.rows.back();
        for (std::size_t k = 0; k < last.size() && k < extra.size(); ++k) {
            // Codes are only added, never taken away: a cell with "1000" in its row and "0100"
            // here ends with both rules on.
            const Borders b = ParseBorders(extra[k]);
            last[k].borders.left |= b.left;
            last[k].borders.bottom |= b.bottom;
            last[k].borders.right |= b.right;
            last[k].borders.top |= b.top;
        }
    }
    return table;
}

}  // namespace

std::optional<Form> ReadForm(const fs::path& path, Warnings& warnings)
{
    const auto lines = ReadRawLines(path, warnings);
    if (!lines) return std::nullopt;
    if (lines->size() < 2) {
        warnings.push_back(path.filename().string() + ": form without its line count");
        return std::nullopt;
    }
    Form form;
    form.name = Shown((*lines)[0]);
    // A table's second line lists several numbers, a text form's just one, so the comma alone
    // tells them apart. It also means the split in ReadTableBody has a first entry to read.
    if ((*lines)[1].find(',') != std::string::npos) {
        form.body = ReadTableBody(path, *lines, warnings);
        return form;
    }
    TextForm text;
    const auto count = ToInt((*lines)[1]);
    if (!count) warnings.push_back(Where(path, 1) + "line count \"" + Shown((*lines)[1]) + "\" is not a number");
    // The declared count is kept beside the lines and does not limit them: the loop below reads to
    // the end of the file or to the cap. A count that is no number is stored as 0, and the lines
    // are still read.
    text.declaredCount = std::clamp(count.value_or(0), 0, kMaxFormLines);
    for (std::size_t i = 2; i < lines->size() && text.lines.size() < static_cast<std::size_t>(kMaxFormLines); ++i)
        text.lines.push_back(ParseRichLine((*lines)[i], true));
    form.body = std::move(text);
    return form;
}

// ---------------------------------------------------------------------------

namespace {

// Whole lines on a page: 6500 / 100 = 65 on the grid that layout.h describes.
constexpr int kPageLines = kPageHeight / kLineHeight;
constexpr int kFullTurnDegrees = 360;

// Both edges count as on the page, so a line drawn along the border is kept.
bool OnPage(int x, int y) { return x >= 0 && x <= kPageWidth && y >= 0 && y <= kPageHeight; }
// One bound, the page height, serves widths, radii and text sizes alike; zero is allowed.
bool PageSize(int size) { return size >= 0 && size <= kPageHeight; }

/// The whole numbers of a figure record, read as `std::istream >> int` reads
/// them in the classic locale: blanks skipped, an optional sign, decimal
/// digits up to the first other character. No digits, or a number beyond
/// int, fails the reading and every read after it.
class RecordNumbers {
public:
    explicit RecordNumbers(std::string_view text)
        : rest_(text)
    {
    }

    RecordNumbers& operator>>(int& value)
    {
        // Once a read has failed the later ones do nothing, so a whole record can be read in one
        // chain and tested once at its end. The targets not reached keep the values they had.
        if (failed_) return *this;
        while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
        // Measures the number first, so that text stuck to it stays unread: "12x" gives 12, and
        // the next read fails at "x".
        const std::size_t length = IntegerLength(rest_, NumberSpelling::Lenient);
        const std::optional<long long> number =
            IntegerValue(rest_.substr(0, length), NumberSpelling::Lenient, INT_MIN, INT_MAX);
        if (!number) {
            failed_ = true;
            return *this;
        }
        value = static_cast<int>(*number);
        rest_.remove_prefix(length);
        return *this;
    }

    explicit operator bool() const { return !failed_; }

private:
    // The range from tab to carriage return takes in line feed, vertical tab and form feed, which
    // with the blank are the six characters a stream skips.
    static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    std::string_view rest_;
    bool failed_ = false;
};

}  // namespace

std::optional<Figure> ReadFigure(const fs::path& path, Warnings& warnings)
{
    const auto lines = ReadRawLines(path, warnings);
    if (!lines) return std::nullopt;
    Figure figure;
    if (!lines->empty()) figure.name = Shown((*lines)[0]);
    if (lines->size() > 1) {
        RecordNumbers size((*lines)[1]);
        // The height is the second number; the first is read only to get past it. A height outside
        // 1 to kPageLines is warned of and left at 0, so the drawing decides.
        int first = 0, height = 0;
        if (!(size >> first >> height && height > 0))
            warnings.push_back(Where(path, 1) + "no figure height in \"" + Shown((*lines)[1]) + "\"");
        else if (height > kPageLines)
            warnings.push_back(Where(path, 1) + "figure height " + std::to_string(height) +
                               " lines beyond the page (1.." + std::to_string(kPageLines) +
                               "): taken from the drawing");
        else
            figure.heightLines = height;
    }
    for (std::size_t i = 2; i < lines->size(); ++i) {
        const std::string line((*lines)[i]);
        if (Trim(line).empty()) continue;
        RecordNumbers in(std::string_view(line).substr(1));
        // A text record moves i on to its text line before keep runs, so the record's own line is
        // remembered here for the warning.
        const std::size_t at = i;
        // A record with a point or a size beyond the page is no drawing of
        // ours (the writers hold every point on the page): skipped, named.
        auto keep = [&](FigRecord record, bool onPage) {
            if (onPage)
                figure.records.push_back(std::move(record));
            else
                warnings.push_back(Where(path, at) + "record beyond the page skipped: " + Shown(line));
        };
        // A record whose numbers all read goes on to the next line by continue, kept or not; a
        // break leads to the warning below the switch. An indented record has a blank as its
        // letter and ends there too.
        switch (line[0]) {
        case 'L': {
            FigLine l{};
            if (in >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.style >> l.width) {
                keep(l, OnPage(l.x1, l.y1) && OnPage(l.x2, l.y2) && PageSize(l.width));
                continue;
            }
            break;
        }
        case 'K': {
            FigText t{};
            int last = 0;
            if (in >> t.x >> t.y >> t.charWidth >> t.height >> t.angle >> last) {
                // The text line is taken even when the record then proves to be beyond the page.
                // Left in place it would be read as a record itself, and a text starting with "L"
                // tried as a line.
                if (i + 1 < lines->size())
                    t.glyphs = DecodeGlyphs((*lines)[++i]);
                else
                    warnings.push_back(Where(path, i) + "text record without its text line");
                const bool onPage = OnPage(t.x, t.y) && PageSize(t.charWidth) && PageSize(t.height) &&
                                    t.angle >= -kFullTurnDegrees && t.angle <= kFullTurnDegrees;
                keep(std::move(t), onPage);
                continue;
            }
            break;
        }
        case 'P': {
            FigArc a{};
            if (in >> a.x1 >> a.y1 >> a.cx >> a.cy >> a.x3 >> a.y3 >> a.width) {
                keep(a, OnPage(a.x1, a.y1) && OnPage(a.cx, a.cy) && OnPage(a.x3, a.y3) && PageSize(a.width));
                continue;
            }
            break;
        }
        case 'A': {
            FigCircle c{};
            if (in >> c.x >> c.y >> c.radius >> c.width) {
                // Only the centre and the radius are held to the page, so the circle itself may
                // reach past an edge: a centre at y 100 with radius 300 starts at -200.
                keep(c, OnPage(c.x, c.y) && PageSize(c.radius) && PageSize(c.width));
                continue;
            }
            break;
        }
        case '#': continue;  // a note, not drawn
        default: break;
        }
        warnings.push_back(Where(path, i) + "record skipped: " + Shown(line));
    }
    if (figure.heightLines == 0) {  // no size line: as deep as the drawing reaches
        // The depth is rounded up to whole lines: a lowest point at 1230 gives (1230 + 99) / 100 =
        // 13. A text counts by its y alone. No records give 0, and a circle reaching past the foot
        // is cut to the page's lines.
        int bottom = 0;
        for (const FigRecord& r : figure.records) {
            std::visit(
                [&bottom](const auto& rec) {
                    using T = std::decay_t<decltype(rec)>;
                    if constexpr (std::is_same_v<T, FigLine>)
                        bottom = std::max({bottom, rec.y1, rec.y2});
                    else if constexpr (std::is_same_v<T, FigText>)
                        bottom = std::max(bottom, rec.y);
                    else if constexpr (std::is_same_v<T, FigArc>)
                        bottom = std::max({bottom, rec.y1, rec.cy, rec.y3});
                    else
                        bottom = std::max(bottom, rec.y + rec.radius);
                },
                r);
        }
        // Every point lies on the page: no sum overflows.
        figure.heightLines = std::min((bottom + kLineHeight - 1) / kLineHeight, kPageLines);
    }
    return figure;
}

// ---------------------------------------------------------------------------

namespace {

/// The blank-separated words after a code ("$0  FORM   FIGURE").
std::vector<std::string> Words(std::string_view s)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Tells a figure placed by itself from a form by its name alone, ignoring case.
bool EndsWithFigure(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == ".PZK";
}

// The numbers stand in fixed cells of four bytes, the sixth at bytes 20 to 23, and the job title
// follows from byte 24. A cell that is missing or no number counts as 0, so a short line still
// gives a full date text.
void ReadHeaderLine(std::string_view line, Chapter& chapter)
{
    int numbers[6] = {};
    for (int k = 0; k < 6; ++k) {
        const std::size_t at = static_cast<std::size_t>(4 * k);
        if (at < line.size()) numbers[k] = ToInt(line.substr(at, 4)).value_or(0);
    }
    // Four bytes per cell bound the text to 6 x 4 digits and 5 separators, 29 characters, well
    // within the buffer.
    char text[64];
    std::snprintf(text,
                  sizeof text,
                  "%02d/%02d/%02d %02d:%02d:%02d",
                  numbers[0],
                  numbers[1],
                  numbers[2],
                  numbers[3],
                  numbers[4],
                  numbers[5]);
    chapter.dateTime = DecodeGlyphs(text);
    if (line.size() > 24) chapter.jobTitle = DecodeGlyphs(Trim(line.substr(24)));
}

}  // namespace

std::optional<Chapter> ReadChapter(const fs::path& path, Warnings& warnings)
{
    const auto lines = ReadRawLines(path, warnings);
    if (!lines) return std::nullopt;
    Chapter chapter;
    chapter.fileName = path.filename().string();
    if (!lines->empty()) chapter.title = DecodeGlyphs(Trim((*lines)[0]));
    if (lines->size() > 1) ReadHeaderLine((*lines)[1], chapter);

    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // An index and not a pointer, because adding an item may move the others in memory.
    std::size_t filling = kNone;  // index of the placement the value lines fill
    for (std::size_t i = 2; i < lines->size(); ++i) {
        const std::string line((*lines)[i]);
        if (Trim(line).empty()) continue;
        if (line[0] == '$' && line.size() >= 2) {
            const char code = line[1];
            const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
            ChapterItem item;
            // Headings and captions need a level from 0 to 2 right after the letter. Without it
            // the line matches nothing further down and ends in the "line skipped" warning.
            if ((code == 'M' || code == 'N') && !rest.empty() && rest[0] >= '0' && rest[0] <= '2') {
                item.kind = code == 'M' ? ItemKind::Heading : ItemKind::Caption;
                item.level = rest[0] - '0';
                item.text = ParseRichLine(Trim(rest.substr(1)), false);
                chapter.items.push_back(std::move(item));
                // A heading closes the form before it, so a value line that follows is warned of
                // and does not change that form.
                filling = kNone;
                continue;
            }
            if (code == '0' || code == '1') {
                const auto words = Words(rest);
                if (words.empty()) {
                    warnings.push_back(Where(path, i) + "placement without a form: " + Shown(line));
                    continue;
                }
                item.newPage = code == '1';
                // One word with a figure's ending is a figure by itself; otherwise the first word
                // is the form and the second, if there is one, the figure beside it. Further words
                // are ignored.
                if (words.size() == 1 && EndsWithFigure(words[0])) {
                    item.kind = ItemKind::Figure;
                    item.figure = words[0];
                } else {
                    item.kind = ItemKind::Place;
                    item.form = words[0];
                    if (words.size() > 1) item.figure = words[1];
                }
                // Taken before push_back, when the size is still the index the new item is about
                // to get. A figure by itself has no fields to fill.
                filling = item.kind == ItemKind::Figure ? kNone : chapter.items.size();
                chapter.items.push_back(std::move(item));
                continue;
            }
            if (code == 'H') {
                const auto words = Words(rest);
                // "$H" with a name opens a repeated head, whose fields can be filled like those of
                // a placement; "$H" alone ends it.
                item.kind = words.empty() ? ItemKind::HeadEnd : ItemKind::HeadStart;
                if (!words.empty()) item.form = words[0];
                filling = words.empty() ? kNone : chapter.items.size();
                chapter.items.push_back(std::move(item));
                continue;
            }
            if (code == 'R') {
                const auto n = ToInt(rest);
                if (!n) {
                    warnings.push_back(Where(path, i) + "keep-together count is not a number: " + Shown(line));
                    continue;
                }
                item.kind = ItemKind::Keep;
                // A negative count is taken as 0. The item leaves filling alone, so values after
                // it still go to the form before.
                item.count = std::max(*n, 0);
                chapter.items.push_back(std::move(item));
                continue;
            }
        }
        // "9  n": the row number before a table row; nothing to show.
        if (line.size() >= 3 && line[0] == '9' && line[1] == ' ' && line[2] == ' ') continue;
        // Value lines: "NN  value", and "000 value" for field 00 of a table head.
        if (line.size() >= 2 && IsDigit(line[0]) && IsDigit(line[1]) &&
            (line.size() == 2 || line.compare(2, 2, "  ") == 0 || line.compare(0, 4, "000 ") == 0)) {
            if (filling == kNone) {
                warnings.push_back(Where(path, i) + "value line without a form: " + Shown(line));
                continue;
            }
            // Two digits name the field and the text starts at byte 4 in both spellings: "05
            // 12.3" puts "12.3" in field 5, "000 12.3" puts it in field 0. A second line for the
            // same field replaces the first, and a line that ends before the text sets an empty
            // value.
            const int field = (line[0] - '0') * 10 + (line[1] - '0');
            chapter.items[filling].values[field] =
                ParseRichLine(line.size() > 4 ? std::string_view(line).substr(4) : "", false);
            continue;
        }
        warnings.push_back(Where(path, i) + "line skipped: " + Shown(line));
    }
    return chapter;
}

// Sorted by upper-cased name, since a directory lists its entries in no fixed order and the
// chapters follow one another in this one.
std::vector<fs::path> ChapterFiles(const fs::path& folder)
{
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty list and no exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string upper = entry.path().filename().string();
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // More than 8 characters, because prefix and ending take 4 each and something has to stand
        // between them.
        if (upper.size() > 8 && upper.starts_with("QSB_") && upper.ends_with(".PDT"))
            found.emplace_back(upper, entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& f : found) files.push_back(std::move(f.second));
    return files;
}

namespace {

/// Why the file `name` of a set is not the one `mark` names; empty when it is.
std::string MarkedFileProblem(const fs::path& folder, const MarkedFile& file, const std::string& mark)
{
    const fs::path path = folder / file.name;
    std::error_code ec;
    // Asks about the name itself and does not follow a link, so a link to nothing counts as
    // present and is told by the read below.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return file.name + ": " + kFileMissing + "（" + mark + " の報告書のページがそろっていません）";
    if (const std::uintmax_t size = fs::file_size(path, ec); !ec && size > kMaxPageFileBytes)
        return file.name + ": " + std::to_string(size) + " バイトで、ページのファイルの上限 " +
               std::to_string(kMaxPageFileBytes) + " バイトを超えます";
    std::string whyNot;
    const std::optional<std::string> bytes = ReadFileBytes(path, &whyNot);
    if (!bytes) return file.name + ": 読めません（" + whyNot + "）";
    if (MarkOf(file.name, *bytes) != file)
        return file.name + ": " + mark + " の実行で書かれたファイルではありません（別の実行のページが混じっています）";
    // The readers would skip such a file with a mere warning; tested here against the same limit,
    // it becomes a problem that stops the report.
    if (const std::size_t k = LongLine(SplitLines(*bytes)); k > 0)
        return file.name + " " + std::to_string(k) + "行目: " + std::to_string(LineBytes(*bytes, k)) +
               " バイトで、1行の上限 " + std::to_string(kMaxPageLineBytes) + " バイトを超えます";
    return {};
}

}  // namespace

// Works in four steps: read the marks present, find for each chapter the mark that names it, check
// the files of the marks in use, and compare the calculation files of the two. Problems are
// gathered throughout, so one call tells them all; an empty list means none was found.
std::vector<std::string> RunSetProblems(const fs::path& folder)
{
    std::vector<std::string> problems;
    struct Set {
        std::string mark;
        std::vector<MarkedFile> files, inputs;
        // Set once a chapter in the folder is named by this mark. The files of a mark that names
        // none of the chapters present are not checked.
        bool asked = false;
    };
    std::vector<Set> sets;
    // The report's mark comes first, so when both are read sets[0] is the report and sets[1] the
    // check list; the comparison at the end relies on that.
    for (const std::string mark : {kReportMarkFile, kCheckListMarkFile}) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(folder / mark, ec))) continue;
        std::string whyNot;
        if (auto read = ReadRunMarkWhole(folder / mark, &whyNot))
            sets.push_back({mark, std::move(read->files), std::move(read->inputs)});
        else
            problems.push_back(mark + ": 実行の印を読めません（" + whyNot + "）");
    }
    // The check list's chapter is Wessary's, every other one Drosset's: a
    // chapter whose own program's mark is missing is told once, with the mark.
    std::map<std::string, std::vector<std::string>> withoutMark;
    for (const fs::path& chapter : ChapterFiles(folder)) {
        const std::string name = chapter.filename().string();
        bool named = false;
        for (Set& set : sets) {
            for (const MarkedFile& file : set.files) named = named || file.name == name;
            if (named) {
                set.asked = true;
                break;
            }
        }
        if (named) continue;
        std::string upper = name;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string mark = upper == kCheckListChapter ? kCheckListMarkFile : kReportMarkFile;
        std::error_code ec;
        // A missing mark gathers its chapters for one message. A mark that is there but does not
        // name the chapter, or could not be read above, gives a message per chapter.
        if (!fs::exists(fs::symlink_status(folder / mark, ec)))
            withoutMark[mark].push_back(name);
        else
            problems.push_back(name + ": どの実行の印にも名前のない章です（別の実行の章か、書きかけの報告書です）");
    }
    for (const auto& [mark, names] : withoutMark) {
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        problems.push_back(mark + ": 実行の印がありません（書き出しが終わっていない報告書です）。印のない章: " + list);
    }
    // Goes through all the files a mark lists, not just the chapters, so one missing or foreign
    // file among them is enough for a problem.
    for (const Set& set : sets) {
        if (!set.asked) continue;
        for (const MarkedFile& file : set.files)
            if (std::string problem = MarkedFileProblem(folder, file, set.mark); !problem.empty())
                problems.push_back(std::move(problem));
    }
    // The report and the check list shown as one document are of one
    // calculation file, where both marks name it.
    if (sets.size() == 2 && sets[0].asked && sets[1].asked) {
        const auto calFile = [](const Set& set) {
            const auto cal = std::find_if(
                set.inputs.begin(), set.inputs.end(), [](const MarkedFile& f) { return f.name == kCalFile; });
            return cal == set.inputs.end() ? std::optional<MarkedFile>() : std::optional<MarkedFile>(*cal);
        };
        const std::optional<MarkedFile> report = calFile(sets[0]), checkList = calFile(sets[1]);
        // Compared only where both marks list the calculation file; if either does not, nothing is
        // said.
        if (report && checkList && *report != *checkList)
            problems.push_back(std::string(kCheckListMarkFile) + ": 入力チェックリストは報告書（" + kReportMarkFile +
                               "）とは別の計算ファイル " + kCalFile + " から作られています");
    }
    return problems;
}

// Meant to run before RunSetProblems, which main calls only when this finds nothing. An empty
// chapter is caught here because ReadChapter would take it as one without title or items. A folder
// without chapters gives no problem.
std::vector<std::string> ChapterProblems(const fs::path& folder)
{
    std::vector<std::string> problems;
    for (const fs::path& file : ChapterFiles(folder)) {
        const std::string name = file.filename().string();
        std::string whyNot;
        const std::optional<std::string> bytes = ReadFileBytes(file, &whyNot);
        if (!bytes)
            problems.push_back(name + ": 章のファイルを読めません（" + whyNot + "）");
        else if (bytes->empty())
            problems.push_back(name + ": 章のファイルが空です");
    }
    return problems;
}

}  // namespace palinor
