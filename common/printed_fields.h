// The fields of a line as its writer prints them, derived from the writer's
// own format: a printf format ("%d,%.3f,%s", "%11d%11.3f") or the VB
// patterns of a line of fixed fields ("##0", "0.000"). A reader checks each
// field's text against the field its writer prints there, so that reader and
// writer share one definition and cannot drift.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// How a field's text is spelled.
enum class FieldSpelling {
    Integer,    // %d, "##0": an optional minus sign and digits
    Fixed,      // %.Nf: an optional minus sign, digits, a point and exactly N decimals (none without a point for N = 0)
    FixedUpTo,  // a VB pattern fitted to its column: digits with at most N decimals
    Decimal,    // a "%.Nf" field of a file also written by hand: digits with any decimals
    Text,       // %s: any text without a comma or a line end
    Literal,    // text the format holds as it stands ("0", "1")
};

struct PrintedField {
    FieldSpelling Spelling = FieldSpelling::Text;
    int Decimals = 0;     // Fixed, FixedUpTo
    int Width = 0;        // bytes of the field with the blanks before it (fixed fields); 0 between commas
    std::string Literal;  // Literal
};

/// The fields of a comma-separated printf format ("%d,%.3f,0,%s\n"): one
/// field between each pair of commas, a conversion or literal text. A format
/// with a conversion the files do not use throws std::logic_error.
std::vector<PrintedField> CommaFormatFields(std::string_view format);

/// The fields of a printf format of fixed fields ("%11d%11.3f\n",
/// "  %18.3f %9d"): each field takes its width and the blanks before it.
std::vector<PrintedField> ColumnFormatFields(std::string_view format);

/// A fixed field of `width` bytes printed through a VB pattern fitted to its
/// width ("##0" an integer, "0.000" up to three decimals).
PrintedField PatternField(std::string_view pattern, int width);

/// The fields of a line of VB patterns, each `width` bytes wide; a null
/// pattern ends the line.
std::vector<PrintedField> PatternFields(std::span<const char* const> patterns, int width);

/// The whole text (blanks of a fixed field's padding taken off) is spelled
/// as `field` prints.
bool IsPrinted(std::string_view text, const PrintedField& field);

/// What `field` prints, for a message: "整数", "小数3桁の数", "\"0\"".
std::string PrintedFieldName(const PrintedField& field);

/// A state string of the step history: the letter and one digit 0-3 per
/// pile ("M0120"); nothing when `text` is not one or holds another count.
std::optional<std::vector<int>> StateDigits(std::string_view text, char letter, std::optional<int> count);
