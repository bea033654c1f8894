// Reading the engine's and the generator's result files by fixed columns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// The largest size of a value the results window takes from a result file:
/// far beyond every force [kN], displacement [m] and moment [kN*m] of a pier,
/// small enough that no sum or product the window forms of them overflows
/// (its ratios guard their own divisions).
inline constexpr double kLargestResultValue = 1e13;

/// The lines of one result file, read one at a time, with the fields of the
/// current line at 1-based character columns. A field is the text at its
/// column and width, shorter when the line ends earlier, empty when it ends
/// before the column; its number is VB's Val of that text (0 when it begins
/// with no number). Every failure throws ResultFileError naming the file and
/// the line.
class ResultLines {
public:
    /// Throws TextFileError when the file cannot be read.
    explicit ResultLines(std::filesystem::path path);

    /// Takes the next line; a file that has none left ended early.
    void Next();

    /// A value that is not finite or larger in size than kLargestResultValue
    /// is a failure.
    double Real(int column, int width) const;
    /// The value rounded to the nearest integer, halves to even; outside
    /// -32768..32767 is a failure.
    int16_t Int(int column, int width) const;
    /// The whole line as one integer.
    int16_t LineInt() const;
    /// The field with leading and trailing blanks dropped.
    std::string Trimmed(int column, int width) const;

    /// A failure at the current line.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    int16_t ToInt16(double value) const;

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string current_;
};
