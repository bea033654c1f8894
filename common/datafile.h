// Line and token reader of the calculation file, as the child programs read it:
// line by line, skipping heading lines that begin with "$", and one
// blank-separated token at a time, in the order the writer put the values.
//
// Lines are raw bytes (CP932 passes through untouched: its trail bytes are
// never a blank, "$", "'" or "-"). A line is read whole, whatever its length,
// and holds no line end. A file ends its lines in CR LF, LF or CR, one kind
// throughout (platform/line_ends.h).
#pragma once

#include "common/line_stream.h"
#include "platform/files.h"
#include "platform/line_ends.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A line of the calculation file that begins with this mark is a heading.
inline constexpr char kCalHeadingMark = '$';
/// What separates the fields of a line.
inline constexpr char kCalBlank = ' ';

/// A calculation file opened read-only.
class DataFile {
public:
    /// Reads the whole file, held once with its lines as places in it
    /// (platform/line_ends.h). Throws LineEndError (common/line_stream.h),
    /// naming the line, when its line ends are not all of one kind, a line is
    /// not CP932 text or longer than kMaxInputLineBytes, the file begins with
    /// a UTF-8 byte-order mark, or it has more than `maxLines` lines (its
    /// format's largest count: refused while the file is read, at the line
    /// after them); a file that cannot be opened or read is not ok().
    explicit DataFile(const std::filesystem::path& path, std::size_t maxLines = kAnyLineCount);

    /// The file could be opened.
    bool ok() const { return ok_; }
    /// Why the file could not be read, when not ok() (platform/files.h).
    const std::string& failure() const { return failure_; }
    /// The file holds no line at all (an empty file).
    bool empty() const { return lines_.empty(); }
    /// A read has found no further line.
    bool ended() const { return ended_; }
    const std::filesystem::path& path() const { return path_; }
    /// 1-based number of the physical line read last (0 before the first).
    int lineNumber() const { return lineNumber_; }

    /// Next physical line into `line` (newline and a trailing CR removed).
    /// Returns false, leaving `line` as it was, at the end of the file or when
    /// the file is not open.
    bool ReadRawLine(std::string& line);
    /// Every line of the file, as read.
    const LineTable& lines() const { return lines_; }

private:
    [[noreturn]] void Refuse(std::size_t line, const std::string& reason) const;

    std::filesystem::path path_;
    LineTable lines_;
    std::string failure_;
    bool ok_ = false;
    bool ended_ = false;
    int lineNumber_ = 0;
};

/// Next line that does not begin with "$" into `line`. A line beginning with a
/// blank, and an empty line, are data lines. At the end of the file `line`
/// keeps what it holds (what the tokens left of the last line), so further
/// tokens read as the rest of that line and then as empty tokens.
void ReadDataLine(std::string& line, DataFile& file);

/// Next physical line, whatever it begins with (lines 1 and 2 of the file:
/// version and job name, which may begin with "$"). At the end of the file
/// `line` keeps what it holds.
void ReadLineByPosition(std::string& line, DataFile& file);

/// What ends a token.
enum class TokenSplit {
    AtBlanks,           // the calculation file and the catalogues: a blank (code 32)
    AtBlanksAndCommas,  // Drosset's exchange files: a blank or a comma
};

/// Moves the next token of `line` into `token` and removes it from `line`.
/// Leading separators are skipped, so a run of them is one and an empty
/// field is never seen. A token beginning with "'" runs to the next "'"
/// inclusive (blanks inside do not split it), or up to a comma where commas
/// split, or to the end of the line. Otherwise a token runs up to the next
/// separator, which stays in `line`. An exhausted line gives an empty token.
/// Returns 1, or 0 for a token that is exactly "-": that token stays in
/// `line`, so every further call on the line gives "-" again.
int NextToken(std::string& line, std::string& token, TokenSplit split);

/// 1 when `a` is a prefix of `b` or equal to it, else 0.
int StartsWith(std::string_view a, std::string_view b);

/// Place of the pile in row `row`, column `column` in the pile list:
/// row * countPerp + column.
int KuiIndex(int row, int column, int countPerp);

/// The longest start of the CP932 text `text` of at most `maxBytes` bytes
/// that does not end inside a double-byte character.
std::string Cp932Prefix(std::string_view text, std::size_t maxBytes);

/// The hollow-girder catalogue edition from "PC_HORO": the first token of
/// its first data line as an integer; 0 when the file cannot be opened or
/// has no data line. A token that is not a number as a whole throws
/// std::runtime_error naming the file and the line.
int ReadHoroEdition(const std::filesystem::path& pcHoro);
