#include "main/results/result_lines.h"

#include "main/results/results_data.h"
#include "platform/textfile.h"
#include "platform/vbnumber.h"

#include <cmath>
#include <stdexcept>

ResultLines::ResultLines(std::filesystem::path path)
    : path_(std::move(path)),
      lines_(ReadTextLines(path_))
{
}

void ResultLines::Next()
{
    if (next_ >= lines_.size()) {
        throw ResultFileError(path_.filename().string() + ": ファイルが途中で終わっています(" + std::to_string(next_) +
                              "行)");
    }
    current_ = lines_[next_++];
}

double ResultLines::Real(int column, int width) const
{
    const std::string text = CharMid(current_, static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
    const auto refuse = [&] { Fail("値 " + Trimmed(column, width) + " は不正です"); };
    double value = 0;
    try {
        value = VbVal(text);
    } catch (const std::overflow_error&) {
        refuse();
    }
    if (!std::isfinite(value) || std::fabs(value) > kLargestResultValue) refuse();
    return value;
}

int16_t ResultLines::Int(int column, int width) const { return ToInt16(Real(column, width)); }

int16_t ResultLines::LineInt() const
{
    try {
        return ToInt16(VbVal(current_));
    } catch (const std::overflow_error&) {
        Fail("値 " + current_ + " は不正です");
    }
}

std::string ResultLines::Trimmed(int column, int width) const
{
    std::string text = CharMid(current_, static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void ResultLines::Fail(const std::string& what) const
{
    throw ResultFileError(path_.filename().string() + " " + std::to_string(next_) + "行目: " + what);
}

int16_t ResultLines::ToInt16(double value) const
{
    try {
        return VbCInt(value);
    } catch (const std::overflow_error&) {
        Fail("整数 " + std::to_string(value) + " が -32768～32767 の範囲外です");
    }
}
