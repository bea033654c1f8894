/*
 * Damages the bytes of a text file in random ways and says in words what it did, so that a test
 * can feed the result to a reader and name the case in a message. Mutate stacks one to three
 * damages of mixed kinds and hands those to the layout of a line to DamageShape; DamageValue makes
 * one aimed change to a value, and DamageLineEnds rewrites line ends. The edits by line share one
 * path: split into lines that keep their ends, change, join again. NumberPlaces and WithNumberText
 * serve callers that pick the place and the text themselves.
 */
#include "mutator.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace testsupport {

namespace {

// Texts put in place of a number.
constexpr std::array<std::string_view, 11> kHuge = {"1e400",
                                                    "-1e400",
                                                    "1e308",
                                                    "99999999999",
                                                    "2147483647",
                                                    "2147483648",
                                                    "-2147483649",
                                                    "32768",
                                                    "-32769",
                                                    "1e38",
                                                    "9223372036854775808"};
constexpr std::array<std::string_view, 5> kNegative = {"-1", "-99999", "-0.5", "-1e6", "-32768"};
// Full-width digits and the minus sign are CP932 ("１２", "−1").
constexpr std::array<std::string_view, 16> kNotANumber = {"abc",
                                                          "nan",
                                                          "inf",
                                                          "-inf",
                                                          "0x10",
                                                          "1e",
                                                          "--1",
                                                          ".",
                                                          "Infinity",
                                                          "1.#INF",
                                                          "1_000",
                                                          "1.2.3",
                                                          "-",
                                                          std::string_view("1\0"
                                                                           "5",
                                                                           3),
                                                          "\x82\x50\x82\x51",
                                                          "\x81\x7C"
                                                          "1"};
// Byte sequences that CP932 does not decode: a lead byte without its trail
// byte, bytes that are no character.
constexpr std::array<std::string_view, 4> kNotCp932 = {"\x81\x20", "\xFF", "\x85\x40", "\xA0"};

/// The lines of `bytes`, each with its own line end.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    // A last line without LF is kept as it is, and empty input gives no lines, so Join of the
    // result gives back the same bytes. Only LF ends a line: "a\rb\nc" gives "a\rb\n" and "c".
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line;
    return bytes;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; }

/// [begin, end) of every run of number characters holding a digit.
std::vector<std::pair<std::size_t, std::size_t>> NumberSpans(const std::string& line)
{
    // A run is told by its characters alone, not by the grammar of a number: "1-2" is one span,
    // and "date2" yields "e2", because e can belong to an exponent. The digit flag drops runs such
    // as a lone "-" or the e of a word.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!IsNumberChar(line[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool digit = false;
        for (; j < line.size() && IsNumberChar(line[j]); ++j)
            if (line[j] >= '0' && line[j] <= '9') digit = true;
        if (digit) spans.emplace_back(i, j);
        i = j;
    }
    return spans;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The line without its line end.
std::string_view Body(const std::string& line)
{
    // The view points into `line` and goes stale when the line is edited, so callers must read
    // from it first. It starts at the same byte, so offsets into the body hold for the line too.
    std::string_view body(line);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    return body;
}

/// A line that holds values: not a heading ("$..."), not blank.
bool IsDataLine(const std::string& line)
{
    const std::string_view body = Body(line);
    return !body.starts_with("$") && body.find_first_not_of(' ') != std::string_view::npos;
}

/// Spans of the numbers of a line that stand apart, between blanks, commas
/// or the line's ends, and hold a digit at each end ("12.5", "-0.0").
std::vector<std::pair<std::size_t, std::size_t>> FieldSpans(std::string_view body)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const auto& [b, e] : NumberSpans(std::string(body))) {
        const bool apart = (b == 0 || body[b - 1] == ' ' || body[b - 1] == ',') &&
                           (e == body.size() || body[e] == ' ' || body[e] == ',');
        if (apart && IsDigit(body[e - 1])) spans.emplace_back(b, e);
    }
    return spans;
}

// The damage Mutator::Mutate does, and its names for messages.
enum DamageKind {
    // The order is shared with two other lists. Each value indexes kDamageNames, and the values
    // from SplitField on, less SplitField, are the Shape values in DamageShape. kDamageKinds stays
    // last, as it is both the size of the name table and the bound for the random pick.
    Truncate,
    DeleteLine,
    DuplicateLine,
    Huge,
    Negative,
    Empty,
    NotANumber,
    FlipByte,
    NotCp932,
    LfOnly,
    ByteOrderMark,
    NumberMoved,
    // Damage to the shape of a line: DamageShape.
    SplitField,
    MergedFields,
    CommaInNumber,
    BlankInNumber,
    DroppedField,
    AddedField,
    ZeroByteInPadding,
    DataLineRepeated,
    DataLineDeleted,
    kDamageKinds
};
const char* const kDamageNames[kDamageKinds] = {"cut",
                                                "line deleted",
                                                "line doubled",
                                                "huge value",
                                                "negative value",
                                                "empty value",
                                                "not a number",
                                                "byte flipped",
                                                "not CP932",
                                                "LF line ends",
                                                "byte-order mark",
                                                "value moved a column right",
                                                "field split",
                                                "fields merged",
                                                "comma inside a number",
                                                "blank inside a number",
                                                "field dropped",
                                                "field added",
                                                "NUL in padding",
                                                "data line repeated",
                                                "data line deleted"};

}  // namespace

std::vector<NumberPlace> NumberPlaces(const std::string& bytes, int firstLine)
{
    std::vector<NumberPlace> places;
    std::size_t start = 0;
    for (int line = 1; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string text = bytes.substr(start, end - start);
        if (line >= firstLine && !text.starts_with("$")) {
            for (const auto& [b, e] : NumberSpans(text)) {
                // The line still has its end here, so CR and LF count as separators beside blank
                // and comma. A number touching a letter or a quote is left out.
                const bool apart =
                    (b == 0 || text[b - 1] == ' ' || text[b - 1] == ',') &&
                    (e == text.size() || text[e] == ' ' || text[e] == ',' || text[e] == '\r' || text[e] == '\n');
                if (apart) places.push_back({line, start + b, start + e});
            }
        }
        start = end;
    }
    return places;
}

// Pads a shorter text on the left: "-1" over the six bytes of "12.500" becomes four blanks and
// "-1", so later columns stay put. A longer text pushes the rest of the line right, and then
// places found after this one in the old bytes no longer fit the new ones.
std::string WithNumberText(const std::string& bytes, const NumberPlace& place, std::string_view text)
{
    std::string put(text);
    const std::size_t width = place.end - place.begin;
    if (put.size() < width) put.insert(0, width - put.size(), ' ');
    return bytes.substr(0, place.begin) + put + bytes.substr(place.end);
}

// One of the texts holds a NUL in its middle, so use the views with their length, not as C
// strings.
const std::vector<std::string_view>& NotANumberTexts()
{
    static const std::vector<std::string_view> texts(kNotANumber.begin(), kNotANumber.end());
    return texts;
}

// Each damage works on the result of the one before, so a line number in `what` counts the lines
// as they stood at that step. Once the text is empty the loop ends, since there is no line or byte
// left to pick. `what` can also name a damage that changed nothing.
std::string Mutator::Mutate(const std::string& bytes, std::string& what)
{
    std::string out = bytes;
    what.clear();
    bool shapeOnly = true;
    const std::size_t count = 1 + Below(3);
    for (std::size_t n = 0; n < count && !out.empty(); ++n) {
        const DamageKind kind = static_cast<DamageKind>(Below(kDamageKinds));
        std::vector<std::string> lines = SplitLines(out);
        if (kind >= SplitField) {
            std::string detail;
            if (DamageShape(kind - SplitField, lines, detail)) {
                out = Join(lines);
            }
            what += std::string(kDamageNames[kind]) + detail + "; ";
            continue;
        }
        shapeOnly = false;
        const std::size_t at = Below(lines.size());
        std::string& line = lines[at];
        std::string detail = " at line " + std::to_string(at + 1);
        switch (kind) {
        case Truncate: {
            // `keep` lies below the size, so at least one byte goes. The cut is made in `out`
            // itself and `continue` skips the Join further down, which would put the uncut text
            // back.
            const std::size_t keep = Below(out.size());
            out.resize(keep);
            what += std::string(kDamageNames[kind]) + " after byte " + std::to_string(keep) + "; ";
            continue;
        }
        case DeleteLine: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case DuplicateLine: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line); break;
        case Huge:
        case Negative:
        case Empty:
        case NotANumber: {
            const auto spans = NumberSpans(line);
            if (spans.empty()) {
                detail += " (no number)";
                break;
            }
            const auto [begin, end] = spans[Below(spans.size())];
            // Stays empty for Empty, which the padding below turns into blanks: "12.5" becomes
            // four blanks and the line keeps its length.
            std::string text;
            if (kind == Huge) text = kHuge[Below(kHuge.size())];
            if (kind == Negative) text = kNegative[Below(kNegative.size())];
            if (kind == NotANumber) text = kNotANumber[Below(kNotANumber.size())];
            // Right-aligned in the old width where it fits, as a writer would.
            if (text.size() < end - begin) text.insert(0, end - begin - text.size(), ' ');
            detail += ": \"" + line.substr(begin, end - begin) + "\" -> \"" + text + "\"";
            line.replace(begin, end - begin, text);
            break;
        }
        case FlipByte: {
            if (line.empty()) break;
            const std::size_t b = Below(line.size());
            // The new byte is drawn from all 256 values, so it can equal the old one, and it can
            // land on the line end and so join two lines.
            line[b] = static_cast<char>(random_() & 0xFF);
            detail += ", byte " + std::to_string(b + 1);
            break;
        }
        case NotCp932: line.insert(Below(line.size() + 1), kNotCp932[Below(kNotCp932.size())]); break;
        case LfOnly:
            for (std::string& l : lines)
                if (l.size() >= 2 && l.compare(l.size() - 2, 2, "\r\n") == 0) l.erase(l.size() - 2, 1);
            detail.clear();
            break;
        case ByteOrderMark:
            lines.front().insert(0, "\xEF\xBB\xBF");
            detail.clear();
            break;
        case NumberMoved: {
            // A blank before a number taken out and put after it: the value
            // runs one column into the next field.
            const auto spans = NumberSpans(line);
            if (spans.empty() || spans.front().first == 0 || line[spans.front().first - 1] != ' ') {
                detail += " (no number after a blank)";
                break;
            }
            const auto [begin, end] = spans[Below(spans.size())];
            if (begin == 0 || line[begin - 1] != ' ') break;
            // Inserting first keeps `begin - 1` right for the erase, and the two edits together
            // leave the length of the line unchanged.
            line.insert(end, " ");
            line.erase(begin - 1, 1);
            break;
        }
        default: break;  // the shape kinds: DamageShape above
        }
        out = Join(lines);
        what += std::string(kDamageNames[kind]) + detail + "; ";
    }
    // The comparison is needed because shape damages may change nothing, or cancel out when a data
    // line is repeated and then deleted again.
    shapeDamageOnly_ = shapeOnly && out != bytes;
    return out;
}

// Takes one random data line and tries once; it does not look for another when that one is unfit.
// On false the lines are unchanged and `detail` holds the reason. `kind` counts from SplitField
// and stands for the Shape of the same value.
bool Mutator::DamageShape(int kind, std::vector<std::string>& lines, std::string& detail)
{
    enum Shape { Split, Merged, Comma, Blank, Dropped, Added, ZeroByte, Repeated, Deleted };
    std::vector<std::size_t> data;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (IsDataLine(lines[i])) data.push_back(i);
    if (data.empty()) {
        detail = " (no data line)";
        return false;
    }
    const std::size_t at = data[Below(data.size())];
    detail = " at line " + std::to_string(at + 1);
    if (kind == Repeated) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
        return true;
    }
    if (kind == Deleted) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }
    std::string& line = lines[at];
    const std::string_view body = Body(line);
    const auto spans = FieldSpans(body);
    if (spans.empty()) {
        detail += " (no number)";
        return false;
    }
    const std::size_t pick = Below(spans.size());
    const auto [begin, end] = spans[pick];
    // A copy, since `body` goes stale once the line is edited and the message at the end needs the
    // old number.
    const std::string number(body.substr(begin, end - begin));
    // The separator of the line's writer: a comma where the line has one.
    const bool commas = body.find(',') != std::string_view::npos;
    switch (kind) {
    case Split:
    case Comma:
    case Blank: {
        if (end - begin < 2) {
            detail += " (one-character number)";
            return false;
        }
        // Lies strictly inside the number, so each side keeps at least one character: for "125" at
        // [4, 7) the cut is 5 or 6, giving "1 25" or "12 5".
        const std::size_t cut = begin + 1 + Below(end - begin - 1);
        const std::size_t point = number.find('.');
        const char separator = kind == Comma ? ',' : kind == Blank ? ' ' : (commas ? ',' : ' ');
        if (kind == Comma && point != std::string::npos && point + 1 < number.size()) {
            line[begin + point] = ',';  // "1088.8757" -> "1088,8757"
        } else {
            line.insert(cut, 1, separator);
        }
        break;
    }
    case Merged: {
        if (pick + 1 >= spans.size()) {
            detail += " (last number of the line)";
            return false;
        }
        line.erase(end, spans[pick + 1].first - end);  // the separator and any padding
        break;
    }
    case Dropped:
    case Added: {
        // The field with what separates it from the one before (or after, for the first).
        const std::size_t from = pick > 0 ? spans[pick - 1].second : begin;
        // Take "1,22,333": for the second number the range is [1, 4), ",22", so Dropped gives
        // "1,333" and Added gives "1,22,22,333". For the first it is "1,". A lone number has no
        // separator to take along, so Added turns "7" into "77".
        const std::size_t to = pick > 0 ? end : (pick + 1 < spans.size() ? spans[pick + 1].first : end);
        const std::string field = line.substr(from, to - from);
        if (kind == Dropped)
            line.erase(from, to - from);
        else
            line.insert(from, field);
        break;
    }
    case ZeroByte: {
        if (begin == 0 || body[begin - 1] != ' ') {
            detail += " (no padding before the number)";
            return false;
        }
        // Walks back over the blanks before the number, then one of them is overwritten, so the
        // length of the line stays the same.
        std::size_t padding = begin;
        while (padding > 0 && body[padding - 1] == ' ') --padding;
        line[padding + Below(begin - padding)] = '\0';
        break;
    }
    default: return false;
    }
    detail += ": \"" + number + "\"";
    return true;
}

const char* ValueKindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::StepPastRun: return "step past the run";
    case ValueKind::CodeOutsideSet: return "code outside its set";
    case ValueKind::ExponentSpelling: return "exponent spelling";
    case ValueKind::MergedStateString: return "merged state string";
    // Any kind without a case of its own gets this name, so a new kind needs one above.
    default: return "NUL inside a field";
    }
}

namespace {

/// [begin, end) of field `field` (1-based) of `body`: between commas, or
/// between blanks in a line without a comma; the end of the body when there
/// is no such field.
std::pair<std::size_t, std::size_t> FieldSpan(std::string_view body, int field)
{
    // Between commas an empty field counts and blanks belong to the field: in "1,,3" field 2 is
    // [2, 2), in "1, 2" it is " 2". Without commas a run of blanks is one separator. An empty
    // field and a missing one both come back with begin equal to end, which the caller takes as
    // nothing to replace.
    const bool commas = body.find(',') != std::string_view::npos;
    std::size_t begin = 0;
    for (int f = 1;; ++f) {
        if (!commas) begin = body.find_first_not_of(' ', begin);
        if (begin == std::string_view::npos || begin > body.size()) return {body.size(), body.size()};
        const std::size_t end = std::min(body.find(commas ? ',' : ' ', begin), body.size());
        if (f == field) return {begin, end};
        if (end >= body.size()) return {body.size(), body.size()};
        begin = end + (commas ? 1 : 0);
    }
}

/// The number `text` ("25.000", "-0.125") with an exponent and the same
/// value: its digits as a whole number times a power of ten ("25e0",
/// "-125e-3").
std::string WithExponent(std::string_view text)
{
    // Traced for "25.000": the digits are "25000" with exponent -3, and dropping three zeros gives
    // "25e0". Zeros before the point are kept, as dropping stops at exponent 0: "100" gives
    // "100e0". So are leading ones: "0.50" gives "05e-1". The text must not have an exponent
    // already, because its e would be copied as a digit.
    std::string digits;
    int exponent = 0;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
        } else {
            digits += c;
            if (fraction) --exponent;
        }
    }
    while (exponent < 0 && digits.size() > 1 && digits.back() == '0') digits.pop_back(), ++exponent;
    return digits + "e" + std::to_string(exponent);
}

bool IsStateString(std::string_view field)
{
    if (field.size() < 2 || (field[0] != 'M' && field[0] != 'N')) return false;
    for (const char c : field.substr(1))
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace

// Returns an empty string when the text has no place for this kind, or when the one drawn field
// does not fit; `what` then holds just the kind's name. `fields` matters only for StepPastRun and
// CodeOutsideSet, and `firstLine` only for the exponent and the NUL.
std::string Mutator::DamageValue(const std::string& bytes, ValueKind kind, const std::vector<ValueField>& fields,
                                 std::string& what, int firstLine)
{
    std::vector<std::string> lines = SplitLines(bytes);
    what = ValueKindName(kind);
    if (kind == ValueKind::StepPastRun || kind == ValueKind::CodeOutsideSet) {
        if (fields.empty()) return {};
        const ValueField& at = fields[Below(fields.size())];
        if (at.beyond.empty() || at.line < 1 || static_cast<std::size_t>(at.line) > lines.size()) return {};
        std::string& line = lines[static_cast<std::size_t>(at.line - 1)];
        const std::string_view body = Body(line);
        const auto [begin, end] = FieldSpan(body, at.field);
        if (begin >= end) return {};
        std::string text = std::to_string(at.beyond[Below(at.beyond.size())]);
        // Right-aligned in the field's padding where the line has fixed fields.
        std::size_t from = begin;
        // For field 1 of "   5 7" and the text "120", `from` moves back from 3 to 1 and the line
        // becomes " 120 7", as long as before. When the blanks run out first, the line grows.
        if (body.find(',') == std::string_view::npos)
            while (from > 0 && body[from - 1] == ' ' && end - from < text.size()) --from;
        if (text.size() < end - from) text.insert(0, end - from - text.size(), ' ');
        // Has to come before the replace, which makes `body` stale.
        what += " at line " + std::to_string(at.line) + " field " + std::to_string(at.field) + ": \"" +
                std::string(body.substr(begin, end - begin)) + "\" -> \"" + text + "\"";
        line.replace(from, end - from, text);
        return Join(lines);
    }
    if (kind == ValueKind::MergedStateString) {
        std::vector<std::pair<std::size_t, std::size_t>> places;  // line, offset of the comma
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view body = Body(lines[i]);
            for (std::size_t comma = body.find(','); comma != std::string_view::npos;
                 comma = body.find(',', comma + 1)) {
                // For a comma at offset 0 the position wraps round and rfind searches the whole
                // body. The test for 0 on the next line discards that result, so the field before
                // is empty and is no state string.
                const std::size_t before = body.rfind(',', comma - 1);
                const std::size_t start = before == std::string_view::npos || comma == 0 ? 0 : before + 1;
                const std::size_t next = std::min(body.find(',', comma + 1), body.size());
                if (IsStateString(body.substr(start, comma - start)) &&
                    IsStateString(body.substr(comma + 1, next - comma - 1)))
                    places.emplace_back(i, comma);
            }
        }
        // In a line of fixed fields, the blanks between two strings move after the second.
        std::vector<std::pair<std::size_t, std::pair<std::size_t, std::size_t>>> padded;  // line, [end of a, b)
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view body = Body(lines[i]);
            if (body.find(',') != std::string_view::npos) continue;
            // Remembers the word before: two state strings pair up only when nothing but blanks
            // stands between them, and the pair is stored as the end of the first and the start of
            // the second.
            std::size_t at = 0, previousEnd = std::string_view::npos;
            bool previousState = false;
            while ((at = body.find_first_not_of(' ', at)) != std::string_view::npos) {
                const std::size_t end = std::min(body.find(' ', at), body.size());
                const bool state = IsStateString(body.substr(at, end - at));
                if (state && previousState) padded.push_back({i, {previousEnd, at}});
                previousState = state;
                previousEnd = end;
                at = end;
            }
        }
        if (places.empty() && padded.empty()) return {};
        // One draw covers both lists: numbers from places.size() on count through `padded`.
        const std::size_t pick = Below(places.size() + padded.size());
        if (pick < places.size()) {
            const auto [i, comma] = places[pick];
            lines[i].erase(comma, 1);
            what += " at line " + std::to_string(i + 1);
        } else {
            const auto [i, gap] = padded[pick - places.size()];
            std::string& line = lines[i];
            const std::size_t blanks = gap.second - gap.first;
            // In "M1  N23 5" the gap is [2, 4) and `end` is 7: two blanks go in at 7, then two
            // come out at 2, giving "M1N23   5" with the 5 still in its column. The insert comes
            // first so that the offsets of the gap stay right. The bound by the body keeps the
            // blanks ahead of the line end when the second string is the last.
            const std::size_t end = std::min(line.find(' ', gap.second), Body(line).size());
            line.insert(end, blanks, ' ');
            line.erase(gap.first, blanks);
            what += " at line " + std::to_string(i + 1);
        }
        return Join(lines);
    }
    // A number of a data line: respelled, or a NUL inside it.
    std::vector<std::pair<std::size_t, std::pair<std::size_t, std::size_t>>> numbers;
    for (std::size_t i = static_cast<std::size_t>(std::max(firstLine - 1, 0)); i < lines.size(); ++i) {
        if (!IsDataLine(lines[i])) continue;
        // Not in a label after "$": no reader takes its text.
        const std::string_view body = Body(lines[i]);
        for (const auto& span : FieldSpans(body.substr(0, std::min(body.find('$'), body.size())))) {
            const std::string_view number = std::string_view(lines[i]).substr(span.first, span.second - span.first);
            // Numbers with an exponent are passed over for both kinds, as WithExponent would add a
            // second one. A NUL also needs two characters, since it never replaces the first.
            const bool plain = number.find_first_of("eE") == std::string_view::npos;
            if (plain && (kind == ValueKind::ExponentSpelling || number.size() >= 2)) numbers.push_back({i, span});
        }
    }
    if (numbers.empty()) return {};
    const auto [i, span] = numbers[Below(numbers.size())];
    std::string& line = lines[i];
    const std::string number = line.substr(span.first, span.second - span.first);
    if (kind == ValueKind::ExponentSpelling) {
        std::string text = WithExponent(number);
        // In a fixed field the padding takes a longer text.
        std::size_t from = span.first;
        while (from > 0 && line[from - 1] == ' ' && span.second - from < text.size()) --from;
        // A shorter spelling is padded instead: "25.000" becomes "  25e0", six bytes as before.
        if (text.size() < span.second - from) text.insert(0, span.second - from - text.size(), ' ');
        line.replace(from, span.second - from, text);
        what += " at line " + std::to_string(i + 1) + ": \"" + number + "\" -> \"" + text + "\"";
    } else {
        // Skips the first character: in "125" the offset within the number is 1 or 2, reported as
        // byte 2 or 3. The NUL replaces a character, so the length stays.
        const std::size_t at = span.first + 1 + Below(number.size() - 1);
        line[at] = '\0';
        what +=
            " at line " + std::to_string(i + 1) + ": \"" + number + "\", byte " + std::to_string(at - span.first + 1);
    }
    return Join(lines);
}

// Only CR LF pairs are changed; a CR or LF standing alone stays as it is. Without any pair the
// bytes come back unchanged, while `damage.what` still names the damage.
LineEndDamage Mutator::DamageLineEnds(const std::string& bytes, LineEndKind kind)
{
    std::vector<std::size_t> ends;  // offsets of the CR LF pairs
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ends.push_back(at);
    LineEndDamage damage;
    damage.bytes = bytes;
    const auto everyEnd = [&](const char* to) {
        // Runs from the last pair to the first, because "\r" and "\r\r\n" are not two bytes long
        // and would shift the offsets of the pairs behind them.
        for (auto at = ends.rbegin(); at != ends.rend(); ++at) damage.bytes.replace(*at, 2, to);
    };
    switch (kind) {
    case LineEndKind::LfCr:
        everyEnd("\n\r");
        damage.what = "LF CR line ends";
        break;
    case LineEndKind::CrOnly:
        everyEnd("\r");
        damage.what = "CR line ends";
        damage.oneKind = true;
        break;
    case LineEndKind::CrCrLf:
        everyEnd("\r\r\n");
        damage.what = "CR CR LF line ends";
        break;
    case LineEndKind::OneLf:
    case LineEndKind::OneCr: {
        const bool lf = kind == LineEndKind::OneLf;
        damage.what = std::string(lf ? "LF" : "CR") + " alone at the end of line ";
        if (ends.empty()) break;
        // Counts the CR LF pairs, which matches the line number as long as every line before it
        // ends in one.
        const std::size_t line = Below(ends.size());
        damage.bytes.replace(ends[line], 2, lf ? "\n" : "\r");
        damage.what += std::to_string(line + 1);
        damage.oneKind = ends.size() == 1;  // the only line end: of one kind still
        break;
    }
    }
    if (ends.empty()) damage.oneKind = true;  // nothing to damage
    return damage;
}

}  // namespace testsupport
