// Reading the engine's and the generator's result files by fixed columns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/printed_fields.h"
#include "platform/files.h"
#include "platform/line_ends.h"

/// The largest size of a value the results window takes from a result file:
/// far beyond every force [kN], displacement [m] and moment [kN*m] of a pier,
/// small enough that no sum or product the window forms of them overflows
/// (its ratios guard their own divisions).
inline constexpr double kLargestResultValue = 1e13;

/// The largest displacement [m] and force [kN] of a load step, and the
/// largest allowable ductility factor mu, the window takes: the results file
/// it writes on closing holds the displacement in mm with one decimal and
/// the force, Py and Ra = sqrt(2*mu - 1) * Py (without the slope ratio) in
/// kN, each in an 11-character field. mu is at most what the project file
/// holds ("#0.00" in 10 characters); a force of 1e6 kN is far beyond any pier.
inline constexpr double kLargestStepDisplacement_m = 1e5;
inline constexpr double kLargestStepForce_kN = 1e6;
inline constexpr double kLargestDuctility = 1e7;

/// The largest line count of a file of one line ("hoko.qqq",
/// "pilnumber.qqq", "GLF_DATA").
inline constexpr std::size_t kOneLine = 1;

/// The lines of one result file, read one at a time, with the fields of the
/// current line at 1-based character columns. A field is the text at its
/// column and width, shorter when the line ends earlier, empty when it ends
/// before the column; its number is VB's Val of that text (0 when it begins
/// with no number). Every failure throws ResultFileError naming the file and
/// the line.
class ResultLines {
public:
    /// Throws TextFileError when the file cannot be opened or read, and
    /// ResultFileError naming the line when it holds bytes that are not CP932
    /// or line ends of more than one kind, or more lines than `maxLines` (its
    /// format's largest count: refused before the file is split into lines).
    explicit ResultLines(std::filesystem::path path, std::size_t maxLines = kAnyLineCount);

    /// Takes the next line; a file that has none left ended early.
    void Next();
    /// Every line has been taken: a further line is a failure naming it (a
    /// line repeated or out of place).
    void ExpectEnd();

    /// The number right-aligned in its field: blanks, then the number up to
    /// the field's last character, as the programs print it (WholeNumber). A field holding anything else (blank, a
    /// number cut or moved out of its columns, other text, a character other
    /// than a blank right after the field) is a failure, and
    /// so is a value that is not finite or larger in size than `largest`.
    double Real(int column, int width, double largest = kLargestResultValue) const;
    /// The value as an integer: one with a fraction, or outside
    /// -32768..32767, is a failure.
    int16_t Int(int column, int width) const;
    /// The whole line as one integer: blanks, then the number up to the
    /// line's end.
    int16_t LineInt() const;
    /// The line ends after `length` characters, as its writer prints it: a
    /// further value is a failure naming it.
    void Ends(int length) const;
    /// The field with leading and trailing blanks dropped.
    std::string Trimmed(int column, int width) const;
    /// The text of the line from `column` on.
    std::string From(int column) const;

    /// Every line has been taken.
    bool AtEnd() const;
    /// The lines not yet taken: a count of items that take a line each is
    /// at most this, however large the frame.
    std::size_t LinesLeft() const;

    /// The fixed fields of `format` from column 1 on are each spelled as
    /// their writer prints them (common/printed_fields.h); the first field
    /// that is not is a failure naming it.
    void ExpectPrinted(const std::vector<PrintedField>& format) const;

    /// A failure at the current line.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    int16_t ToInt16(double value) const;
    /// Real's value where the current line is ASCII (a character a byte) and
    /// the field holds a sound value; nothing otherwise, where Real's own
    /// checks name the fault.
    std::optional<double> PlainReal(int column, int width, double largest) const;
    /// The number of a right-aligned field, or the failure naming it
    /// (`place`: "12桁目からの欄").
    double FieldNumber(const std::string& field, const std::string& place) const;

    std::filesystem::path path_;
    LineTable lines_;
    std::size_t next_ = 0;
    std::string current_;
    bool currentAscii_ = false;
};
