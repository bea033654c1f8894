/*
 * Turns a writer's format into a list of field descriptions and tests text against them.
 * CommaFormatFields and ColumnFormatFields cut up printf formats and share ScanConversion, while
 * PatternFields builds the same descriptions from VB patterns. IsPrinted then judges one field's
 * text by its spelling, and PrintedFieldName words that spelling for a message. A format that
 * cannot be described throws std::logic_error, whereas text that does not match is an ordinary
 * false. StateDigits stands apart and parses state strings directly.
 */
#include "common/printed_fields.h"

#include "platform/line_ends.h"
#include "platform/number_scan.h"

#include <stdexcept>

namespace {

constexpr int kDefaultDecimals = 6;  // printf's "%f"
constexpr int kLargestStateDigit = 3;

/// The conversion at `format[at]` ('%'), with its width and precision;
/// `at` moves past it.
PrintedField ScanConversion(std::string_view format, std::size_t& at)
{
    PrintedField field;
    ++at;                                               // '%'
    if (at < format.size() && format[at] == '-') ++at;  // left-aligned text
    while (at < format.size() && IsAsciiDigit(format[at])) field.Width = field.Width * 10 + (format[at++] - '0');
    std::optional<int> precision;
    if (at < format.size() && format[at] == '.') {
        // A point without digits means precision 0, as in printf. With no point the value stays
        // unset, so that 'f' can tell "%.f" (0 decimals) from "%f" (6).
        precision = 0;
        ++at;
        while (at < format.size() && IsAsciiDigit(format[at])) *precision = *precision * 10 + (format[at++] - '0');
    }
    if (at >= format.size()) throw std::logic_error("format ends inside a conversion");
    switch (format[at++]) {
    case 'd': field.Spelling = FieldSpelling::Integer; break;
    case 'f':
        field.Spelling = FieldSpelling::Fixed;
        field.Decimals = precision.value_or(kDefaultDecimals);
        break;
    case 's': field.Spelling = FieldSpelling::Text; break;
    // Length modifiers end here as well: "%ld" stops at the 'l'.
    default: throw std::logic_error("conversion the files do not use: " + std::string(format));
    }
    return field;
}

std::string_view WithoutLineEnd(std::string_view format)
{
    while (!format.empty() && (format.back() == '\n' || format.back() == '\r')) format.remove_suffix(1);
    return format;
}

bool AllDigits(std::string_view text)
{
    // Refusing an empty run is what makes IsPrinted turn down "-", ".5" and "5.".
    if (text.empty()) return false;
    for (const char c : text)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

}  // namespace

std::vector<PrintedField> CommaFormatFields(std::string_view format)
{
    format = WithoutLineEnd(format);
    std::vector<PrintedField> fields;
    for (const std::string_view piece : SplitAtCommas(format)) {
        if (piece.starts_with('%')) {
            std::size_t in = 0;
            PrintedField field = ScanConversion(piece, in);
            // A piece must be one conversion and nothing else, so "%d%d" or "%dm" between two
            // commas throws.
            if (in != piece.size()) throw std::logic_error("text after a conversion: " + std::string(format));
            field.Width = 0;
            fields.push_back(field);
        } else {
            PrintedField field;
            field.Spelling = FieldSpelling::Literal;
            field.Literal = std::string(piece);
            fields.push_back(field);
        }
    }
    return fields;
}

std::vector<PrintedField> ColumnFormatFields(std::string_view format)
{
    format = WithoutLineEnd(format);
    std::vector<PrintedField> fields;
    std::size_t at = 0;
    int blanks = 0;
    // Blanks are counted until the next conversion and then added to its width: "  %18.3f %9d"
    // gives widths 20 and 10. Blanks after the last conversion belong to no field and are dropped.
    while (at < format.size()) {
        if (format[at] == ' ') {
            ++blanks;
            ++at;
            continue;
        }
        if (format[at] != '%') throw std::logic_error("text in a format of fixed fields: " + std::string(format));
        PrintedField field = ScanConversion(format, at);
        field.Width += blanks;
        blanks = 0;
        fields.push_back(field);
    }
    return fields;
}

PrintedField PatternField(std::string_view pattern, int width)
{
    PrintedField field;
    field.Width = width;
    const std::size_t point = pattern.find('.');
    if (point == std::string_view::npos) {
        field.Spelling = FieldSpelling::Integer;
    } else {
        field.Spelling = FieldSpelling::FixedUpTo;
        // The characters after the point give the limit: for "0.000" that is 5 - 1 - 1 = 3.
        field.Decimals = static_cast<int>(pattern.size() - point - 1);
    }
    return field;
}

std::vector<PrintedField> PatternFields(std::span<const char* const> patterns, int width)
{
    std::vector<PrintedField> fields;
    for (const char* pattern : patterns) {
        if (pattern == nullptr) break;
        fields.push_back(PatternField(pattern, width));
    }
    return fields;
}

bool IsPrinted(std::string_view text, const PrintedField& field)
{
    // Literals are compared before the sign is taken off, so "-0" does not match a literal "0".
    if (field.Spelling == FieldSpelling::Literal) return text == field.Literal;
    if (field.Spelling == FieldSpelling::Text) {
        for (const char c : text)
            if (c == ',' || c == '\r' || c == '\n' || c == '\0') return false;
        return true;
    }
    // Only one minus is removed; a second one fails the digit test below.
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (!AllDigits(whole)) return false;
    // Without a point the text is a whole number, which only a Fixed field with decimals refuses:
    // "12" fails for "%.3f" but passes for "0.000".
    if (point == std::string_view::npos) return field.Spelling != FieldSpelling::Fixed || field.Decimals == 0;
    const std::string_view fraction = text.substr(point + 1);
    switch (field.Spelling) {
    case FieldSpelling::Integer: return false;
    case FieldSpelling::Fixed:
        // With N = 0 the writer prints no point, so text that has one is refused even if digits
        // follow. A second point, as in "1.2.3", fails because the fraction "2.3" is not all
        // digits.
        return field.Decimals > 0 && AllDigits(fraction) && fraction.size() == static_cast<std::size_t>(field.Decimals);
    case FieldSpelling::Decimal: return AllDigits(fraction);
    default:  // FixedUpTo
        return AllDigits(fraction) && fraction.size() <= static_cast<std::size_t>(field.Decimals);
    }
}

std::string PrintedFieldName(const PrintedField& field)
{
    switch (field.Spelling) {
    case FieldSpelling::Integer: return "整数";
    // "%.0f" prints no point, so the message calls it an integer too.
    case FieldSpelling::Fixed: return field.Decimals == 0 ? "整数" : "小数" + std::to_string(field.Decimals) + "桁の数";
    case FieldSpelling::FixedUpTo: return "小数" + std::to_string(field.Decimals) + "桁までの数";
    case FieldSpelling::Decimal: return "小数点で書いた数";
    case FieldSpelling::Literal: return "\"" + field.Literal + "\"";
    default: return "文字列";
    }
}

std::optional<std::vector<int>> StateDigits(std::string_view text, char letter, std::optional<int> count)
{
    if (text.empty() || text.front() != letter) return std::nullopt;
    std::vector<int> digits;
    for (const char c : text.substr(1)) {
        if (c < '0' || c > '0' + kLargestStateDigit) return std::nullopt;
        digits.push_back(c - '0');
    }
    // Without a count any number of digits passes, even none: the letter alone gives an empty
    // vector, not nullopt. "M0120" with letter 'M' and count 4 gives {0, 1, 2, 0}.
    if (count && static_cast<int>(digits.size()) != *count) return std::nullopt;
    return digits;
}
