#include "common/caltokens.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

CalTokens::CalTokens(const std::filesystem::path& path)
    : path_(path),
      file_(path)
{
    if (!file_.ok()) throw std::runtime_error(path.string() + " ファイルを開けません（" + file_.failure() + "）");
}

void CalTokens::PositionalLine() { ReadLineByPosition(line_, file_); }

void CalTokens::Line() { ReadDataLine(line_, file_); }

double CalTokens::Real()
{
    std::string token;
    NextToken(line_, token);
    const double value = Atof(token);
    if (!std::isfinite(value)) Refuse(token);
    return value;
}

int CalTokens::Int()
{
    std::string token;
    NextToken(line_, token);
    const int value = Atoi(token);
    if (value == INT_MAX || value == INT_MIN) {
        // Atoi saturates: make sure the digits really name this value.
        std::size_t k = token.find_first_not_of(" \t\n\v\f\r");
        if (k == std::string::npos) k = token.size();
        if (k < token.size() && token[k] == '+') ++k;
        std::size_t end = k;
        if (end < token.size() && token[end] == '-') ++end;
        while (end < token.size() && token[end] >= '0' && token[end] <= '9') ++end;
        long long exact = 0;
        const auto [ptr, ec] = std::from_chars(token.data() + k, token.data() + end, exact);
        if (ec != std::errc() || exact != value) Refuse(token);
    }
    return value;
}

std::string CalTokens::Where() const { return path_.string() + " " + std::to_string(file_.lineNumber()) + "行目"; }

void CalTokens::Refuse(const std::string& token) const
{
    throw std::runtime_error(Where() + ": 数値 \"" + token + "\" を扱えません");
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
