#include "main/results/result_lines.h"

#include "main/results/results_data.h"
#include "platform/textfile.h"
#include "platform/vbnumber.h"

#include <stdexcept>

ResultLines::ResultLines(std::filesystem::path path)
    : path_(std::move(path)),
      lines_(ReadTextLines(path_))
{
}

void ResultLines::Next()
{
    if (next_ >= lines_.size()) {
        throw ResultFileError(path_.string() + ": ends after line " + std::to_string(next_) + ", more lines expected");
    }
    current_ = lines_[next_++];
}

double ResultLines::Real(int column, int width) const
{
    try {
        return VbVal(CharMid(current_, static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width)));
    } catch (const std::overflow_error&) {
        Fail("the number in columns " + std::to_string(column) + " to " + std::to_string(column + width - 1) +
             " is out of range");
    }
}

int16_t ResultLines::Int(int column, int width) const { return ToInt16(Real(column, width)); }

int16_t ResultLines::LineInt() const
{
    try {
        return ToInt16(VbVal(current_));
    } catch (const std::overflow_error&) {
        Fail("the number is out of range");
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
    throw ResultFileError(path_.string() + ", line " + std::to_string(next_) + ": " + what + " (\"" + current_ + "\")");
}

int16_t ResultLines::ToInt16(double value) const
{
    try {
        return VbCInt(value);
    } catch (const std::overflow_error&) {
        Fail("the integer does not fit -32768..32767");
    }
}
