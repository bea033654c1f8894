#include "main/reader/line_reader.h"

#include "platform/textfile.h"
#include "platform/vbnumber.h"

#include <optional>
#include <utility>

namespace {

/// Leading number of the characters start .. start + count - 1 (0-based), or
/// nothing when it exceeds the range of a double.
std::optional<double> ColumnNumber(const std::string& line, std::size_t start, std::size_t count)
{
    try {
        return VbVal(CharMid(line, start, count));
    } catch (const std::overflow_error&) {
        return std::nullopt;  // the statement fails; the field keeps its value
    }
}

/// Leading number of field k.
std::optional<double> FieldNumber(const std::string& line, int k, int width)
{
    return ColumnNumber(line, static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(width),
                        static_cast<std::size_t>(width));
}

}  // namespace

LineReader::LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

void LineReader::Next()
{
    if (next_ >= lines_.size())
        throw ReadStopped("ファイルが途中で終わっています（" + std::to_string(lines_.size()) +
                          "行目の後に続きの行がありません）。");
    current_ = lines_[next_++];
}

void LineReader::Skip(int count)
{
    for (int n = 0; n < count; ++n) Next();
}

bool LineReader::NextStartsWith(std::string_view prefix) const
{
    return next_ < lines_.size() && std::string_view(lines_[next_]).starts_with(prefix);
}

void LineReader::Real(int k, double& field, int width) const
{
    if (const auto value = FieldNumber(current_, k, width)) field = *value;
}

void LineReader::RealAt(std::size_t first, std::size_t count, double& field) const
{
    if (const auto value = ColumnNumber(current_, first - 1, count)) field = *value;
}

void LineReader::Int(int k, int16_t& field, int width) const
{
    const auto value = FieldNumber(current_, k, width);
    if (!value) return;
    try {
        field = VbCInt(*value);
    } catch (const std::overflow_error&) {
        // outside -32768..32767: the statement fails, the field keeps its value
    }
}

void LineReader::NextReal(double& field, int width)
{
    Next();
    Real(1, field, width);
}

void LineReader::NextInt(int16_t& field)
{
    Next();
    Int(1, field);
}
