#include "report/result_input.h"

#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/datafile.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"
#include "report/report_data.h"

namespace drosset {

namespace {

/// The file at `path`; line ends of more than one kind are a fatal input error.
DataFile OpenResultFile(const std::filesystem::path& path, std::size_t maxLines)
{
    try {
        return DataFile(path, maxLines);
    } catch (const LineEndError& e) {
        throw FatalInputError(e.what());
    }
}

}  // namespace

ResultLines::ResultLines(const std::filesystem::path& path, FieldLayout layout, std::size_t maxLines)
    : name_(path.filename().string()),
      layout_(layout)
{
    DataFile file = OpenResultFile(path, maxLines);
    if (!file.ok()) throw FatalInputError(MissingFileText(name_, file.failure()));
    lines_ = file.lines();
    for (std::size_t k = 0; k < lines_.size(); ++k)
        if (const std::string_view line = lines_[k]; !line.empty() && line.front() == '$')
            headings_.push_back(static_cast<std::uint32_t>(k));
}

std::size_t ResultLines::size() const { return lines_.size() - headings_.size(); }

std::size_t ResultLines::Physical(std::size_t i) const
{
    // Heading k has headings_[k] - k data lines before it, a count that never
    // falls from one heading to the next.
    std::size_t lo = 0, hi = headings_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (headings_[mid] - mid <= i)
            lo = mid + 1;
        else
            hi = mid;
    }
    return i + lo;
}

std::string_view ResultLines::operator[](std::size_t i) const { return lines_[Physical(i)]; }

int ResultLines::LineNumber(std::size_t i) const { return static_cast<int>(Physical(i)) + 1; }

std::string ResultLines::Where(std::size_t i) const
{
    return name_ + " " + std::to_string(i < size() ? LineNumber(i) : static_cast<int>(lines_.size())) + "行目";
}

std::string_view ResultLines::Next()
{
    if (next_ >= size())
        throw FatalInputError(name_ + ": ファイルが途中で終わっています(" + std::to_string(lines_.size()) + "行)");
    return (*this)[next_++];
}

void ResultLines::ExpectEnd() const
{
    if (next_ < size())
        Refuse(next_, "「" + LineTextShown((*this)[next_]) + "」は余分な行です(行が重複しているか、順序が違います)");
}

int ResultLines::CheckedCount(std::size_t i, int count, long max, const char* what) const
{
    if (count < 0 || count > max) Refuse(i, std::string(what) + " " + std::to_string(count) + " は不正です");
    return count;
}

void ResultLines::Refuse(std::size_t i, const std::string& what) const
{
    throw FatalInputError(Where(i) + ": " + what);
}

Fields ResultLines::NextFields(const LineFormat& format)
{
    const std::size_t i = next_;
    Next();
    return FieldsOf(i, format);
}

Fields ResultLines::FieldsOf(std::size_t i, const LineFormat& format) const
{
    if (i >= size()) throw std::out_of_range("data line " + std::to_string(i) + " of " + name_);
    const std::string line((*this)[i]);
    if (layout_ == FieldLayout::Commas) return Fields(CommaFields(line), Where(i), line, format);

    // Each field right-aligned in its width: blanks, then one number.
    std::size_t length = 0;
    for (const PrintedField& field : format) length += static_cast<std::size_t>(field.Width);
    const std::string shape = std::to_string(format.size()) + " 個の欄(" + std::to_string(length) + "桁)";
    if (line.size() != length)
        Refuse(i, "「" + LineTextShown(line) + "」は " + shape + "の行ではありません(欄がずれています)");
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (const PrintedField& printed : format) {
        const auto width = static_cast<std::size_t>(printed.Width);
        const std::string_view field = std::string_view(line).substr(at, width);
        const std::size_t first = field.find_first_not_of(' ');
        const std::string_view value = first == std::string_view::npos ? std::string_view() : field.substr(first);
        if (value.empty() || value.find(' ') != std::string_view::npos)
            Refuse(i,
                   std::to_string(at + 1) + "桁目からの欄「" + LineTextShown(field) +
                       "」は右詰めの一つの値ではありません(欄がずれています)");
        fields.emplace_back(value);
        at += width;
    }
    return Fields(std::move(fields), Where(i), line, format);
}

std::string LineTextShown(std::string_view text)
{
    constexpr std::size_t kHeadBytes = 60;  // enough for a line of the result files
    if (text.size() <= kHeadBytes) return NumberTextShown(text);
    return NumberTextShown(Cp932Prefix(text, kHeadBytes)) + "...";
}

std::vector<std::string> CommaFields(std::string_view line)
{
    if (line.empty()) return {};
    const std::vector<std::string_view> fields = SplitAtCommas(line);
    return std::vector<std::string>(fields.begin(), fields.end());
}

double CheckedReal(const std::string& token, const std::string& where)
{
    if (token.empty()) throw FatalInputError(where + ": 値がありません(行の並びがずれています)");
    const std::optional<double> number = WholeNumber(token);
    if (!number && !HasNumberForm(token))
        throw FatalInputError(where + ": 値 \"" + LineTextShown(token) + "\" は数値ではありません");
    if (!number || std::fabs(*number) > kLargestValue || (*number != 0.0 && std::fabs(*number) < kSmallestValue))
        throw FatalInputError(where + ": 値 " + LineTextShown(token) + " は不正です");
    return *number;
}

int CheckedInt(const std::string& token, const std::string& where)
{
    const double value = CheckedReal(token, where);
    if (value <= INT_MIN || value >= INT_MAX) throw FatalInputError(where + ": 値 " + token + " は不正です");
    if (value != std::trunc(value)) throw FatalInputError(where + ": 値 " + token + " は整数ではありません");
    return static_cast<int>(value);
}

std::string Fields::Text()
{
    const std::size_t k = next_;
    token_ = next_ < fields_.size() ? fields_[next_++] : std::string();
    if (!token_.empty() && k < format_.size() && !IsPrinted(token_, format_[k]))
        throw FatalInputError(where_ + ": 欄 " + std::to_string(k + 1) + " の値 \"" + LineTextShown(token_) + "\" は" +
                              PrintedFieldName(format_[k]) + "ではありません(書き出す形と違います)");
    return token_;
}

int Fields::Int() { return CheckedInt(Text(), where_); }

std::optional<int> Fields::OptionalInt()
{
    if (next_ >= fields_.size()) return std::nullopt;
    return CheckedInt(Text(), where_);
}

double Fields::Real() { return CheckedReal(Text(), where_); }

std::optional<double> Fields::OptionalReal()
{
    if (next_ >= fields_.size()) return std::nullopt;
    return Real();
}

void Fields::Skip(int count)
{
    for (int k = 0; k < count; ++k)
        if (Text().empty()) throw FatalInputError(where_ + ": 値がありません(行の並びがずれています)");
}

void Fields::End()
{
    if (next_ < fields_.size())
        throw FatalInputError(where_ + ": 「" + LineTextShown(text_) + "」の欄 " + std::to_string(next_ + 1) + " \"" +
                              LineTextShown(fields_[next_]) + "\" が余分です(" + std::to_string(next_) +
                              " 個の欄の行です)");
}

double Fields::Size(bool zeroAllowed)
{
    const std::string token = Text();
    const double value = CheckedReal(token, where_);
    if (value < 0.0 || (!zeroAllowed && value == 0.0)) throw FatalInputError(where_ + ": 値 " + token + " は不正です");
    return value;
}

}  // namespace drosset
