// The value fields of the file format the project writer writes (the project
// file, "NEWFILE.QSB" and the calculation file "TVK_WIN.CAL" share it), as
// the writer writes them: the one rule by which the main program's reader and
// the child programs' reader take a field, so that both accept the same files.
//
// The writer prints a number through its field's pattern ("##0.000", "#0")
// and right-aligns it in its column (11 characters, 15 for Kh and E0) with
// at least one blank before it; an integer field holds a 16-bit integer; line
// 1 is the data version, a whole number with a blank before and after it.
// A number spelled another way that reads as a value the field can hold (a
// leading zero, more trailing zeros, an exponent) is that value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace written_fields {

/// First data version of the layout the calculation file is written in
/// (a pile block for every pile); older project files have older layouts.
inline constexpr int kLayoutVersion = 21200;
/// The data version this program writes ("SYSVER.DAT" 1.2.0 gives it).
inline constexpr int kProgramVersion = 21200;

/// Why a field's text is not a value the writer writes there.
enum class FieldFault {
    None,
    Empty,       // blanks only, or the line ends before it
    NotRight,    // not right-aligned with a blank before it in its column
    RunsOn,      // the character after the column is no blank
    NotANumber,  // not a number as the writer spells one, or beyond a double
};

struct FieldReading {
    std::optional<double> value;
    FieldFault fault = FieldFault::None;
};

/// The number of a field: `column` is the text of the field's `width`
/// columns (shorter when the line ends inside them), `after` the character
/// after them ('\0' at the line's end).
FieldReading ReadField(std::string_view column, std::size_t width, char after);

/// The integer of an integer field's value: a whole number within 16 bits
/// ("1.000" is 1); nothing for a fraction or a value beyond.
std::optional<int16_t> IntegerField(double value);

/// The decimals the writer's pattern prints ("##0.000" 3, "#0" 0).
constexpr int PatternDecimals(std::string_view pattern)
{
    const std::size_t point = pattern.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

/// Whether `value` printed with `decimals` decimals fits a column of `width`
/// with a blank before it, as the writer refuses to write it otherwise.
bool FitsColumn(double value, int decimals, std::size_t width);

/// The version of line 1: its whole text a number (blanks around it) that is
/// a whole number. Nothing for any other line.
std::optional<double> VersionNumber(std::string_view line1);

/// Whether a version read by VersionNumber is one of the calculation file's
/// layout that this program can have written (kLayoutVersion ..
/// kProgramVersion).
bool CalculationFileVersion(double version);

}  // namespace written_fields
