#include "report/result_input.h"

#include <climits>
#include <cmath>
#include <optional>

#include "common/datafile.h"
#include "platform/number_text.h"
#include "report/report_data.h"

namespace drosset {

namespace {

/// The file at `path`; line ends of more than one kind are a fatal input error.
DataFile OpenResultFile(const std::filesystem::path& path)
{
    try {
        return DataFile(path);
    } catch (const LineEndError& e) {
        throw FatalInputError(e.what());
    }
}

}  // namespace

ResultLines::ResultLines(const std::filesystem::path& path)
    : name_(path.filename().string())
{
    DataFile file = OpenResultFile(path);
    if (!file.ok()) throw FatalInputError(MissingFileText(name_, file.failure()));
    std::string line;
    while (file.ReadRawLine(line)) {
        ++physical_;
        if (line.empty() || line.front() != '$') {
            text_.push_back(line);
            number_.push_back(physical_);
        }
    }
}

const std::string& ResultLines::Next()
{
    if (next_ >= text_.size())
        throw FatalInputError(name_ + ": ファイルが途中で終わっています(" + std::to_string(physical_) + "行)");
    return text_[next_++];
}

int ResultLines::CheckedCount(std::size_t i, int count, long max, const char* what) const
{
    if (count < 0 || count > max)
        throw FatalInputError(name_ + " " + std::to_string(i < number_.size() ? number_[i] : physical_) +
                              "行目: " + what + " " + std::to_string(count) + " は不正です");
    return count;
}

Fields ResultLines::NextFields()
{
    const std::size_t i = next_;
    const std::string& line = Next();
    return Fields(line, name_ + " " + std::to_string(number_[i]) + "行目");
}

Fields ResultLines::FieldsOf(std::size_t i) const
{
    return Fields(text_.at(i), name_ + " " + std::to_string(number_[i]) + "行目");
}

double CheckedReal(const std::string& token, const std::string& where)
{
    if (token.empty()) throw FatalInputError(where + ": 値がありません(行の並びがずれています)");
    const std::optional<double> number = WholeNumber(token);
    if (!number && !HasNumberForm(token))
        throw FatalInputError(where + ": 値 \"" + NumberTextShown(token) + "\" は数値ではありません");
    if (!number || std::fabs(*number) > kLargestValue || (*number != 0.0 && std::fabs(*number) < kSmallestValue))
        throw FatalInputError(where + ": 値 " + token + " は不正です");
    return *number;
}

int CheckedInt(const std::string& token, const std::string& where)
{
    const double value = CheckedReal(token, where);
    if (value <= INT_MIN || value >= INT_MAX) throw FatalInputError(where + ": 値 " + token + " は不正です");
    if (value != std::trunc(value)) throw FatalInputError(where + ": 値 " + token + " は整数ではありません");
    return static_cast<int>(value);
}

int Fields::Int() { return CheckedInt(Text(), where_); }

std::optional<int> Fields::OptionalInt()
{
    if (Text().empty()) return std::nullopt;
    return CheckedInt(token_, where_);
}

void Fields::End()
{
    if (!Text().empty()) throw FatalInputError(where_ + ": 値 \"" + token_ + "\" が余分です(行の並びがずれています)");
}
double Fields::Real() { return CheckedReal(Text(), where_); }

double Fields::Size(bool zeroAllowed)
{
    const std::string token = Text();
    const double value = CheckedReal(token, where_);
    if (value < 0.0 || (!zeroAllowed && value == 0.0)) throw FatalInputError(where_ + ": 値 " + token + " は不正です");
    return value;
}

}  // namespace drosset
