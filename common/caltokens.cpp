#include "common/caltokens.h"

#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/number_text.h"

CalTokens::CalTokens(const std::filesystem::path& path)
    : path_(path),
      file_(path)
{
    if (!file_.ok()) throw std::runtime_error(path.string() + " ファイルを開けません（" + file_.failure() + "）");
    if (file_.empty()) throw std::runtime_error(path.string() + ": ファイルが空です");
}

void CalTokens::PositionalLine() { ReadLineByPosition(line_, file_); }

void CalTokens::Line() { ReadDataLine(line_, file_); }

namespace {

/// The widest value the writer puts in the file: 14 characters of a
/// 15-character field (its first character a blank). A longer token was cut
/// or glued from more than one value.
constexpr std::size_t kWidestValue = 14;

/// A missing value (the line has no more tokens) or the label after a
/// line's values ("$..."): the writer's layout reads it as 0.
bool IsNoValue(const std::string& token) { return token.empty() || token.front() == '$'; }

}  // namespace

double CalTokens::Real()
{
    std::string token;
    NextToken(line_, token, TokenSplit::AtBlanks);
    if (IsNoValue(token)) return 0.0;
    const std::optional<double> value = token.size() <= kWidestValue ? WholeNumber(token) : std::nullopt;
    if (!value) Refuse(token);
    return *value;
}

int CalTokens::Int()
{
    std::string token;
    NextToken(line_, token, TokenSplit::AtBlanks);
    if (IsNoValue(token)) return 0;
    const std::optional<long long> value =
        token.size() <= kWidestValue ? WholeInteger(token, INT_MIN, INT_MAX) : std::nullopt;
    if (!value) Refuse(token);
    return static_cast<int>(*value);
}

std::string CalTokens::Where() const { return path_.string() + " " + std::to_string(file_.lineNumber()) + "行目"; }

void CalTokens::Refuse(const std::string& token) const
{
    throw std::runtime_error(Where() + ": 数値 \"" + NumberTextShown(token) + "\" を扱えません");
}

void CalTokens::RefuseValue(const std::string& message) const
{
    // Past the end every value reads as 0: that is no value of the file.
    if (Ended()) throw std::runtime_error(path_.string() + ": ファイルが途中で終わっています");
    throw std::runtime_error(Where() + ": " + message);
}

int CalTokens::Count(int max, const char* what)
{
    const int n = Int();
    if (n < 0 || n > max)
        RefuseValue(std::string(what) + " " + std::to_string(n) + " が 0～" + std::to_string(max) + " の範囲外です");
    return n;
}

int CalTokens::Code(const CodeRange& range)
{
    const int code = Int();
    if (code < range.low || code > range.high)
        RefuseValue(std::string(range.what) + " " + std::to_string(code) + " は扱えません(" +
                    std::to_string(range.low) + "～" + std::to_string(range.high) + ")");
    return code;
}

int CalTokens::ExaminedCase(int direction)
{
    const int code = Int();
    if (!cal_codes::IsExaminedCase(code, direction))
        RefuseValue(std::string(cal_codes::kLoadCaseWhat) + " " + std::to_string(code) + " は扱えません(" +
                    cal_codes::ExaminedCaseList(direction) + ")");
    return code;
}
