/*
 * Collects the check list as CP932 bytes and keeps its lines to the width of the page.
 * ShownColumns measures a text and LineBreak picks the place to cut it; FoldedLine uses them on a
 * finished line, WrappedPieces on a value that PutWrapped sets behind a label. ListTable gathers
 * heads and rows first and lays them out in Write, since a column's width is settled only by its
 * last cell. Wrapped values and tables both go out through CheckListText::Put, so FoldEndedLines
 * still folds what is too wide.
 */
#include "checklist/checklist_text.h"

#include <algorithm>

#include "common/datafile.h"

namespace {

/// Bytes of the unit that starts at `at`: a double-byte character, a script
/// mark ("$U", "$S", "$Z") or one byte.
std::size_t UnitBytes(std::string_view cp932, std::size_t at)
{
    // Plain char may be signed: 0x81 would then read as -127 and fall into neither range of lead
    // bytes.
    const auto c = static_cast<unsigned char>(cp932[at]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    const bool mark =
        c == '$' && at + 1 < cp932.size() && std::string_view("USZ").find(cp932[at + 1]) != std::string_view::npos;
    return (lead || mark) && at + 1 < cp932.size() ? 2 : 1;
}

// 0x81 0x40 is the full-width blank of CP932. A script mark does not count as blank although it
// takes no columns, so trimming stops at it.
bool IsBlankUnit(std::string_view unit) { return unit == " " || unit == "\x81\x40"; }

/// `text` without the blanks (half- or full-width) at its front or its back.
std::string_view TrimmedBlanks(std::string_view text, bool front)
{
    std::size_t first = text.size(), end = 0;  // of the non-blank units
    // The walk starts at the front even to trim the back, because bytes read backwards are
    // ambiguous: in "メ@" (0x83 0x81 0x40) the last two look like a full-width blank.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = UnitBytes(text, at);
        if (!IsBlankUnit(text.substr(at, n))) {
            first = std::min(first, at);
            end = at + n;
        }
        at += n;
    }
    if (first == text.size()) return text.substr(0, 0);
    return front ? text.substr(first) : text.substr(0, end);
}

/// Where a line that takes the front of `rest` and may be `room` columns
/// wide ends: at the last blank that fits after some text (or just before
/// a blank that does not fit), else after the last unit that fits; one
/// unit at least, so that a line never splits a double-byte character.
std::size_t LineBreak(std::string_view rest, int room)
{
    // For "abc def", room 5 takes in "abc d" but cuts at 3, the blank. Room 3 cuts at 3 as well,
    // since a blank is noted before its width is tested. "abcdef" with room 4 has no blank and is
    // cut at 4.
    int used = 0;
    std::size_t at = 0, cut = 0, blankCut = 0;
    bool text = false;  // a non-blank unit seen on this line
    while (at < rest.size()) {
        const std::size_t n = UnitBytes(rest, at);
        const bool blank = IsBlankUnit(rest.substr(at, n));
        // Blanks ahead of the first text are no place to break: the cut would give a line without
        // text.
        if (blank && text) blankCut = at;
        const int width = ShownColumns(rest.substr(at, n));
        if (used + width > room) break;
        text = text || !blank;
        used += width;
        at += n;
        cut = at;
    }
    if (blankCut > 0) cut = blankCut;
    // FoldedLine and WrappedPieces loop until the rest fits, so a cut of 0 would keep them going
    // for ever.
    return cut == 0 ? UnitBytes(rest, 0) : cut;  // no room at all: one character
}

}  // namespace

std::vector<std::string> FoldedLine(std::string_view cp932, int columns)
{
    std::vector<std::string> lines;
    const std::string_view body = TrimmedBlanks(cp932, true);
    // Capped at half the columns, so that a continuation of a deeply indented line keeps the other
    // half for its text.
    const int indent = std::min(ShownColumns(cp932.substr(0, cp932.size() - body.size())), columns / 2);
    std::string_view rest = cp932;
    std::string lead;  // of the line being made
    // "  abcd efgh ij" in 10 columns: the first cut is at byte 6 and gives "  abcd". The rest,
    // "efgh ij", takes 7 columns and the lead 2, so the loop ends and the last line is "  efgh
    // ij".
    while (ShownColumns(lead) + ShownColumns(rest) > columns) {
        const std::size_t cut = LineBreak(rest, columns - ShownColumns(lead));
        lines.push_back(lead + std::string(TrimmedBlanks(rest.substr(0, cut), false)));
        rest = TrimmedBlanks(rest.substr(cut), true);
        lead.assign(static_cast<std::size_t>(indent), ' ');
    }
    lines.push_back(lead + std::string(rest));
    return lines;
}

// Text after the last "\n" is left alone, as later Put calls may still lengthen it. lineStart_
// marks where that tail begins, so lines already handled are not searched again.
void CheckListText::FoldEndedLines()
{
    for (std::size_t end = bytes_.find('\n', lineStart_); end != std::string::npos;
         end = bytes_.find('\n', lineStart_)) {
        const std::string_view line = std::string_view(bytes_).substr(lineStart_, end - lineStart_);
        if (ShownColumns(line) > kPageColumns) {
            std::string folded;
            for (const std::string& piece : FoldedLine(line)) folded += piece + "\n";
            // `line` views bytes_ and must not be used after this. The old "\n" is replaced along
            // with the text, because every piece brings its own.
            bytes_.replace(lineStart_, end - lineStart_ + 1, folded);
            // Set to the last "\n" of the folded text, so that the search goes on behind the
            // pieces.
            end = lineStart_ + folded.size() - 1;
        }
        lineStart_ = end + 1;
    }
}

std::vector<std::string> CheckListText::Lines() const
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final "\n" adds no empty line: "a\nb" and "a\nb\n" both give "a" and "b".
    while (start < bytes_.size()) {
        std::size_t end = bytes_.find('\n', start);
        if (end == std::string::npos) end = bytes_.size();
        lines.push_back(bytes_.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void CheckListText::Write(const std::filesystem::path& path) const
{
    PageFile file(path);
    for (const std::string& line : Lines()) file.AppendBytes(line);
    file.Close();
}

int ShownColumns(std::string_view cp932)
{
    int columns = 0;
    // Counting bytes gives a double-byte character its two columns. "$" (0x24) is never the second
    // byte of one, so the marks can be looked for byte by byte: "m$U2" takes 2 columns.
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        if (cp932[i] == '$' && i + 1 < cp932.size() &&
            (cp932[i + 1] == 'U' || cp932[i + 1] == 'S' || cp932[i + 1] == 'Z')) {
            ++i;
            continue;
        }
        ++columns;
    }
    return columns;
}

std::vector<std::string> WrappedPieces(std::string_view cp932, int columns)
{
    std::vector<std::string> pieces;
    const int room = std::max(columns, 2);  // a double-byte character fits
    while (ShownColumns(cp932) > room) {
        const std::size_t cut = LineBreak(cp932, room);
        pieces.emplace_back(TrimmedBlanks(cp932.substr(0, cut), false));
        cp932 = TrimmedBlanks(cp932.substr(cut), true);
    }
    pieces.emplace_back(cp932);
    return pieces;
}

void PutWrapped(CheckListText& out, std::string_view utf8Label, std::string_view cp932, std::string_view utf8Close)
{
    const std::string label = ToCp932(utf8Label), close = ToCp932(utf8Close);
    const int indent = ShownColumns(label);
    const int field = kPageColumns - indent - ShownColumns(close);
    const std::vector<std::string> pieces = WrappedPieces(cp932, field);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        std::string line = k == 0 ? label : std::string(static_cast<std::size_t>(indent), ' ');
        line += pieces[k];
        if (k + 1 == pieces.size() && !close.empty()) {
            // WrappedPieces works with at least 2 columns, so a piece can be wider than a very
            // narrow field. Without the max, the negative difference would turn into a huge
            // size_t.
            line.append(static_cast<std::size_t>(std::max(0, field - ShownColumns(pieces[k]))), ' ');
            line += close;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The line is passed as an argument, not as the format, so that a "%" in it prints as it
        // stands.
        out.Put("%s\n", Cp932Bytes{line});
    }
}

ListTable::ListTable(std::vector<std::vector<std::string>> heads, int indent, int gap)
    : indent_(indent),
      gap_(gap)
{
    for (const auto& line : heads) {
        std::vector<std::string>& converted = heads_.emplace_back();
        for (const std::string& head : line) converted.push_back(ToCp932(head));
    }
}

void ListTable::AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

void ListTable::AlignLeft(std::size_t column)
{
    if (left_.size() <= column) left_.resize(column + 1, false);
    left_[column] = true;
}

std::vector<int> ListTable::Widths() const
{
    std::vector<int> widths;
    auto widen = [&widths](const std::vector<std::string>& line) {
        if (widths.size() < line.size()) widths.resize(line.size(), 0);
        for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], ShownColumns(line[c]));
    };
    for (const auto& line : heads_) widen(line);
    for (const auto& row : rows_) widen(row);
    return widths;
}

void ListTable::Widen(std::vector<int>& widths) const
{
    const std::vector<int> own = Widths();
    widths.resize(std::max(widths.size(), own.size()), 0);
    for (std::size_t c = 0; c < own.size(); ++c) widths[c] = std::max(widths[c], own[c]);
}

std::vector<std::vector<std::size_t>> ListTable::Parts(const std::vector<int>& widths) const
{
    if (widths.empty()) return {};
    std::vector<std::vector<std::size_t>> parts = {{0}};
    const int labels = indent_ + widths[0];
    int used = labels;
    for (std::size_t c = 1; c < widths.size(); ++c) {
        // Indent 2, labels 18 wide, gap 2 and further columns of 20: the line grows from 20 to 42
        // and 64, and the third such column would reach 86, so it opens a new part. The size test
        // lets a column too wide for the page stand beside the labels instead of leaving a part
        // with labels alone.
        if (parts.back().size() > 1 && used + gap_ + widths[c] > kPageColumns) {
            parts.push_back({0});
            used = labels;
        }
        parts.back().push_back(c);
        used += gap_ + widths[c];
    }
    return parts;
}

void ListTable::Write(CheckListText& out, const std::vector<int>& atLeast) const
{
    std::vector<int> widths = Widths();
    for (std::size_t c = 0; c < widths.size() && c < atLeast.size(); ++c) widths[c] = std::max(widths[c], atLeast[c]);
    const std::vector<std::vector<std::size_t>> parts = Parts(widths);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p > 0) out.Put("\n");
        WritePart(out, widths, parts[p]);
    }
}

void ListTable::WritePart(CheckListText& out, const std::vector<int>& widths,
                          const std::vector<std::size_t>& columns) const
{
    static const std::string none;
    auto put = [&](const std::vector<std::string>& line, bool centred) {
        std::string text(static_cast<std::size_t>(indent_), ' ');
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::size_t c = columns[k];
            const std::string& cell = c < line.size() ? line[c] : none;
            // Not negative, because Write passes widths that are at least those of Widths(); a
            // narrower width would break the appends below.
            const int room = widths[c] - ShownColumns(cell);
            const bool left = c < left_.size() && left_[c];
            // An odd blank of a centred head goes to its left: room 3 gives 2 before and 1 after.
            const int before = centred ? (room + 1) / 2 : left ? 0 : room;
            if (k > 0) text.append(static_cast<std::size_t>(gap_), ' ');
            text.append(static_cast<std::size_t>(before), ' ');
            text += cell;
            text.append(static_cast<std::size_t>(room - before), ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out.Put("%s\n", Cp932Bytes{text});
    };
    for (const auto& line : heads_) put(line, true);
    if (rule_) {
        int span = 0;
        for (std::size_t k = 0; k < columns.size(); ++k) span += widths[columns[k]] + (k > 0 ? gap_ : 0);
        std::string rule(static_cast<std::size_t>(indent_), ' ');
        // "─" takes two columns, hence the step of 2; an odd span of 7 gets four of them, 8
        // columns.
        for (int k = 0; k < span; k += 2) rule += ToCp932("─");
        out.Put("%s\n", Cp932Bytes{rule});
    }
    for (const auto& row : rows_) put(row, false);
}

void WriteMphiLines(CheckListText& out, std::string_view momentLabel, std::string_view curvatureLabel,
                    const cal::Mphi& s)
{
    // A name and its value are one cell, so that a part of a table too wide
    // for the page keeps them together. Both cells of a point are as wide:
    // the names " Mk" and "φk" take three columns each ("φ" two bytes), the
    // values end in one column, "  %9.3f" wide or one blank before a wider
    // value, so that names and values stand under each other.
    constexpr std::size_t kValueField = 11;  // "  %9.3f"
    ListTable table({}, 0, 0);
    table.AlignLeft(0);
    std::vector<std::string> moments = {ToCp932(momentLabel)}, curvatures = {ToCp932(curvatureLabel)};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string before = k == 0 ? "" : "    ";
        const std::string m = FormatCp932("%.3f", s.M[k]), phi = FormatCp932("%.3f", s.Phi[k]);
        // "12.345" leaves the field at 11 and gets 5 blanks before it; a value of 12 characters
        // widens the field to 13 for both lines.
        const std::size_t field = std::max(kValueField, 1 + std::max(m.size(), phi.size()));
        const std::string number = std::to_string(k + 1);
        moments.push_back(before + " M" + number + std::string(field - m.size(), ' ') + m);
        curvatures.push_back(before + ToCp932("φ") + number + std::string(field - phi.size(), ' ') + phi);
    }
    table.AddRow(std::move(moments));
    table.AddRow(std::move(curvatures));
    table.Write(out);
}
