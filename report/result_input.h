// Reading the result files of the engine and the results window: a file is
// read whole into its data lines (lines beginning with "$" skipped), each
// kept with its line number for messages, and a line is taken field by
// field. A file that cannot be opened is a fatal input error naming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/printed_fields.h"
#include "platform/files.h"
#include "platform/line_ends.h"


namespace drosset {

/// The largest size of a value Drosset takes from its input files: ten
/// thousand times the second moment of a large deck in cm4 (the largest
/// figures a sound run writes, about 4e8), and far beyond every width the
/// pages' fields print. Larger values, and values that are not finite, are
/// refused, so that no computation of the report overflows to "inf".
inline constexpr double kLargestValue = 1e13;
/// The smallest size of a value other than 0: an order below the finest
/// decimal the programs print (eight decimals). A smaller one (1e-300, a
/// denormal) is no value of a run, and a quotient by it overflows.
inline constexpr double kSmallestValue = 1e-9;

/// `token` read as a real or an integer; `where` ("<file> <line>行目") names
/// the place when the value is refused (FatalInputError): text that is not a
/// number as the programs print it (WholeNumber), a real larger in size
/// than kLargestValue or, other than 0, smaller than kSmallestValue; an
/// integer with a fraction or beyond int.
double CheckedReal(const std::string& token, const std::string& where);
int CheckedInt(const std::string& token, const std::string& where);

/// How the writer of a file separates the fields of a line: "%d,%f,..." or
/// right-aligned fields of fixed widths ("%11d%11.3f").
enum class FieldLayout { Commas, Columns };

/// The fields of a line as its writer prints them (common/result_formats.h):
/// their spelling, and the widths of fixed fields. Empty: any number.
using LineFormat = std::vector<PrintedField>;

class Fields;

/// The data lines of a result file with their line numbers.
class ResultLines {
public:
    /// Throws FatalInputError (MissingFileText of the file name) when the file
    /// cannot be opened, and naming the line when its line ends are not all
    /// of one kind or it has more lines than `maxLines` (its format's
    /// largest count; refused before the file is split into lines).
    ResultLines(const std::filesystem::path& path, FieldLayout layout, std::size_t maxLines = kAnyLineCount);

    const std::string& name() const { return name_; }
    /// Data lines.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    /// Lines of the file, headings included.
    std::size_t PhysicalLines() const { return lines_.size(); }
    std::string_view operator[](std::size_t i) const;
    int LineNumber(std::size_t i) const;
    /// "<name> <line>行目" of data line i.
    std::string Where(std::size_t i) const;

    /// The next unread data line; a file that has none left is a fatal error
    /// ("<name>: ファイルが途中で終わっています(<lines>行)").
    std::string_view Next();
    /// The fields of the next unread data line, or of data line i: split at
    /// every comma, or cut at the widths of `format` (Columns, where a line of
    /// another length, or a field that is not blanks and then one number
    /// without a blank, is refused naming the line and its text). Each field
    /// `format` gives is refused, when taken, unless spelled as it prints.
    Fields NextFields(const LineFormat& format = {});
    Fields FieldsOf(std::size_t i, const LineFormat& format = {}) const;
    /// Data lines not yet taken by Next().
    std::size_t Left() const { return size() - next_; }
    /// Every data line has been taken: a line after the last one the format
    /// holds is refused naming it (a line repeated or out of place).
    void ExpectEnd() const;
    /// A count read from data line i: refused when negative or above `max`
    /// ("<name> <line>行目: <what> <count> は不正です").
    int CheckedCount(std::size_t i, int count, long max, const char* what) const;
    /// A refusal at data line i: "<name> <line>行目: <what>".
    [[noreturn]] void Refuse(std::size_t i, const std::string& what) const;

private:
    std::string name_;
    FieldLayout layout_;
    /// The 0-based line of the file that is data line i.
    std::size_t Physical(std::size_t i) const;

    LineTable lines_;                      // every line of the file
    std::vector<std::uint32_t> headings_;  // the lines that begin with "$", in order
    std::size_t next_ = 0;
};

/// A short head of a line's text for a message: control bytes shown as
/// "\xNN", a long text cut with "...".
std::string LineTextShown(std::string_view text);

/// The fields of a line split at every comma ("" holds none).
std::vector<std::string> CommaFields(std::string_view line);

/// Fields of one line, taken in order; a missing field is refused as a value.
/// `where` names the line in the message of a refused value.
class Fields {
public:
    Fields(std::vector<std::string> fields, std::string where, std::string text, LineFormat format = {})
        : fields_(std::move(fields)),
          where_(std::move(where)),
          text_(std::move(text)),
          format_(std::move(format))
    {
    }
    /// The next field's text; "" when the line holds no further field. A
    /// field not spelled as the line's format prints it is refused.
    std::string Text();
    int Int();
    /// A field that files written before it lack: nothing when the line has
    /// no further field, else refused like Int.
    std::optional<int> OptionalInt();
    double Real();
    /// A real that files written before it lack: nothing when the line has
    /// no further field, else refused like Real.
    std::optional<double> OptionalReal();
    /// Skips `count` fields, each of which must be there.
    void Skip(int count);
    /// The line holds no further field: one more is refused, as a line
    /// moved from its place.
    void End();
    /// The text of the field last taken, as the file spells it.
    const std::string& LastText() const { return token_; }
    /// A real that is a size (a modulus): refused like Real, and also when
    /// negative, or 0 unless `zeroAllowed`.
    double Size(bool zeroAllowed);

private:
    std::vector<std::string> fields_;
    std::size_t next_ = 0;
    std::string token_;
    std::string where_;
    std::string text_;  // the whole line, for messages
    LineFormat format_;
};

}  // namespace drosset
