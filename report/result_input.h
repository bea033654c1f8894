// Reading the result files of the engine and the results window: a file is
// read whole into its data lines (lines beginning with "$" skipped), each
// kept with its line number for messages, and a line is taken field by
// field. A file that cannot be opened is a fatal input error naming it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/datafile.h"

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
/// number as a whole (WholeNumber), a real larger in size than kLargestValue
/// or, other than 0, smaller than kSmallestValue; an integer with a
/// fraction or beyond int.
double CheckedReal(const std::string& token, const std::string& where);
int CheckedInt(const std::string& token, const std::string& where);

class Fields;

/// The data lines of a result file with their line numbers.
class ResultLines {
public:
    /// Throws FatalInputError (MissingFileText of the file name) when the file
    /// cannot be opened, and naming the line when its line ends are not all
    /// of one kind.
    explicit ResultLines(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    const std::string& operator[](std::size_t i) const { return text_[i]; }
    int LineNumber(std::size_t i) const { return number_[i]; }

    /// The next unread data line; a file that has none left is a fatal error
    /// ("<name>: ファイルが途中で終わっています(<lines>行)").
    const std::string& Next();
    /// The fields of the next unread data line, or of data line i; a value
    /// they refuse names the file and the line.
    Fields NextFields();
    Fields FieldsOf(std::size_t i) const;
    /// Data lines not yet taken by Next().
    std::size_t Left() const { return text_.size() - next_; }
    /// A count read from data line i: refused when negative or above `max`
    /// ("<name> <line>行目: <what> <count> は不正です").
    int CheckedCount(std::size_t i, int count, long max, const char* what) const;

private:
    std::string name_;
    std::vector<std::string> text_;
    std::vector<int> number_;
    std::size_t next_ = 0;
    int physical_ = 0;
};

/// Fields of one line, taken in order; a missing field is refused as a value.
/// `where` names the line in the message of a refused value.
class Fields {
public:
    explicit Fields(std::string line, std::string where = "")
        : rest_(std::move(line)),
          where_(std::move(where))
    {
    }
    std::string Text()
    {
        NextToken(rest_, token_, TokenSplit::AtBlanksAndCommas);
        return token_;
    }
    int Int();
    /// A field that files written before it lack: nothing when the line has
    /// no further field, else refused like Int.
    std::optional<int> OptionalInt();
    double Real();
    /// The line holds no further field: one more is refused, as a line
    /// moved from its place.
    void End();
    /// A real that is a size (a modulus): refused like Real, and also when
    /// negative, or 0 unless `zeroAllowed`.
    double Size(bool zeroAllowed);

private:
    std::string rest_;
    std::string token_;
    std::string where_;
};

}  // namespace drosset
