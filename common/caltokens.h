// The calculation file "TVK_WIN.CAL" read value by value, as the child
// programs read it: lines 1 and 2 by position, then data lines in the
// writer's order and the leading values of each line. A missing value (the
// line has no more) and the label after the values ("$...") read as 0; a
// value whose text is not a number as a whole, a value beyond its type and a
// count outside what a reader accepts are refused naming the line.
#pragma once

#include <filesystem>
#include <string>

#include "common/cal_codes.h"
#include "common/datafile.h"

// Largest counts the readers accept; a count beyond them (or negative) is a
// damaged file, not a model.
constexpr int kCalMaxPileLines = cal_codes::kMaxPileLines;  // pile rows, piles per row
constexpr int kCalMaxCorrosionRows = 8;                     // corrosion zones per pile column
constexpr int kCalMaxSoilLayers = cal_codes::kMaxSoilLayers;
constexpr int kCalMaxLoads = cal_codes::kMaxLoads;
constexpr int kCalMaxSelfWeightPoints = 198;
constexpr int kCalMaxBeamRows = 20;  // cap-beam h rows
constexpr int kCalMaxGirderSpans = 98;
constexpr int kCalMaxDeckSpans = 10;  // nonlinear deck segments per group
constexpr int kCalMaxBeamItems = 10;  // widths of the cap beam's vertical part

/// Lines of the calculation file and the tokens of the current line.
class CalTokens {
public:
    /// Throws std::runtime_error "<path> ファイルを開けません" when the file
    /// cannot be opened, "<path>: ファイルが空です" when it holds no line.
    explicit CalTokens(const std::filesystem::path& path);

    /// Next physical line, whatever it begins with (version, job name).
    void PositionalLine();
    /// Next data line (heading lines skipped).
    void Line();
    /// The rest of the current line, untouched.
    const std::string& Rest() const { return line_; }
    /// The next value: its token's whole text a number (WholeNumber) of at
    /// most 14 characters (the writer's widest), or refused naming the line
    /// and the text.
    double Real();
    /// The next integer: a number as Real, its fraction dropped (atoi reads
    /// "1.000" as 1); one beyond the range of int is refused.
    int Int();
    /// A count read as an integer, refused when outside 0..max.
    int Count(int max, const char* what);
    /// A switch or code read as an integer, refused when outside its range.
    int Code(const CodeRange& range);
    /// The load case examined, refused when study direction `direction`
    /// has no such case (cal_codes::IsExaminedCase).
    int ExaminedCase(int direction);
    /// "<path> <n>行目": the line read last, for messages.
    std::string Where() const;
    /// A read has found no further line: the file ended before the reader did.
    bool Ended() const { return file_.ended(); }
    const std::filesystem::path& path() const { return path_; }

private:
    [[noreturn]] void Refuse(const std::string& token) const;
    /// A count or code outside its range: `message` with the line, or the
    /// early end of the file when the value was read past it.
    [[noreturn]] void RefuseValue(const std::string& message) const;

    std::filesystem::path path_;
    DataFile file_;
    std::string line_;
};
