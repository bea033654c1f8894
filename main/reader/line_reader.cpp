/*
 * Cuts numbers out of the fixed columns of the current line and stops the read with an exception
 * at the first thing out of place. Next takes a line, the field methods convert its columns
 * through ColumnNumber, and RefuseValue words the message for a bad value. Field reads push
 * fieldsEnd_ forward, and Next or End then looks for values left over behind it, so a surplus
 * shows only when the line is left and End must follow the last one. RealAt and Int also log line,
 * value and address, from which OutOfRangeCode finds the line of a bad code.
 */
#include "main/reader/line_reader.h"

#include "common/written_fields.h"
#include "platform/number_text.h"
#include "platform/textfile.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

/// The number of the characters start .. start + count - 1 (0-based), read
/// by the format's rule (common/written_fields.h); with `rightAligned` false
/// the value may stand anywhere in them (blanks around it dropped). Nothing
/// for any other field.
std::optional<double> ColumnNumber(const std::string& line, std::size_t start, std::size_t count,
                                   bool rightAligned = true)
{
    // The character just behind the column decides whether the number runs on. For start 10 and
    // count 10 it is character 20, counted from 0; at the end of the line it is empty and is
    // passed on as '\0'.
    const std::string after = CharMid(line, start + count, 1);
    const std::string column = CharMid(line, start, count);
    if (!rightAligned) return after.empty() || after == " " ? PaddedNumber(column) : std::nullopt;
    return written_fields::ReadField(column, count, after.empty() ? '\0' : after.front()).value;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Text of blanks alone gives an empty string, which callers take as "not written". Only blanks
    // are dropped; a tab stays and counts as content.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// 0-based first character of field k.
std::size_t FieldStart(int k, int width) { return static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(width); }

}  // namespace

std::string ShownHead(const std::string& text)
{
    constexpr std::size_t kShownChars = 40;  // enough to find the place; a damaged line can be megabytes
    const std::string head = CharMid(text, 0, kShownChars);
    // The head is a prefix of the text, so equal byte sizes mean that nothing was cut off.
    return head.size() == text.size() ? text : head + "…";
}

LineReader::LineReader(LineTable lines)
    : lines_(std::move(lines))
{
}

void LineReader::CheckNothingAfterFields() const
{
    if (fieldsEnd_ == 0) return;  // a heading, a text or a line not looked at
    // The size in bytes is at least the number of characters, so this takes the whole remainder.
    const std::string rest = Trimmed(CharMid(current_, fieldsEnd_, current_.size()));
    if (rest.empty() || rest.starts_with("$") || rest.starts_with("&")) return;  // the writer's two label marks
    throw ReadStopped(std::to_string(LineNumber()) + "行目: 値の欄が多すぎます（" + std::to_string(fieldsEnd_) +
                      "桁目の後に「" + ShownHead(NumberTextShown(rest.substr(0, rest.find(' ')))) + "」があります）。");
}

// The maximum keeps the furthest end when fields are read out of order: field 3 and then field 1
// of width 10 leave 30, not 10.
void LineReader::Read(std::size_t start, std::size_t count) const { fieldsEnd_ = std::max(fieldsEnd_, start + count); }

void LineReader::Next()
{
    // Must run before next_ and current_ change, since the check and its message still concern the
    // line being left. The reset below then keeps the old end from being applied to the new line.
    CheckNothingAfterFields();
    fieldsEnd_ = 0;
    if (next_ >= lines_.size())
        throw ReadStopped("ファイルが途中で終わっています（" + std::to_string(lines_.size()) +
                          "行目の後に続きの行がありません）。");
    // Moving next_ on here makes it the 1-based number of the current line: after lines_[0] it is
    // 1, which LineNumber() returns.
    current_ = lines_[next_++];
}

void LineReader::Skip(int count)
{
    // Going through Next still checks the line before the first skipped one; the skipped lines
    // have no fields read and pass unchecked.
    for (int n = 0; n < count; ++n) Next();
}

void LineReader::End() const
{
    // No Next follows the last line, so its surplus values have to be looked for here.
    CheckNothingAfterFields();
    // The writer writes nothing after the last line (platform/line_ends.h).
    if (next_ < lines_.size())
        throw ReadStopped(std::to_string(next_ + 1) +
                          "行目: ファイルの終わりのあとに行があります（行が余分か、ずれています）。");
}

bool LineReader::NextStartsWith(std::string_view prefix) const
{
    return next_ < lines_.size() && std::string_view(lines_[next_]).starts_with(prefix);
}

void LineReader::CheckRange(int value, int low, int high, std::string_view what) const
{
    // The value is already stored when this throws, so callers check a count before they size a
    // table or loop with it.
    if (value < low || value > high)
        throw ReadStopped(std::to_string(LineNumber()) + "行目: " + std::string(what) + " " + std::to_string(value) +
                          " が " + std::to_string(low) + "～" + std::to_string(high) + " の範囲にありません。");
}

void LineReader::RefuseValue(std::size_t start, std::size_t count) const
{
    // Tested first, because a column cut from a heading would be quoted as a meaningless fragment.
    if (current_.starts_with("$"))
        throw ReadStopped(std::to_string(LineNumber()) + "行目: 値の行に見出し「" + ShownHead(current_) +
                          "」があります（行が欠けているか、ずれています）。");
    // The field and what runs on from it into the next column, up to a blank.
    std::string text = CharMid(current_, start, count);
    if (!text.ends_with(' ')) {
        // substr counts bytes and the columns count characters, so the size of the leading part
        // gives the offset. On a short line that part is the whole line, which keeps the offset
        // within bounds. A column ending in "123" followed by "45 6" is quoted as "12345".
        const std::string_view rest = std::string_view(current_).substr(CharMid(current_, 0, start + count).size());
        text += rest.substr(0, rest.find(' '));
    }
    const std::string shown = ShownHead(NumberTextShown(text));
    if (shown.empty())
        throw ReadStopped(std::to_string(LineNumber()) + "行目: " + std::to_string(start + 1) +
                          "桁目からの欄に値がありません（行が欠けているか、ずれています）。");
    if (shown.starts_with("$"))
        throw ReadStopped(std::to_string(LineNumber()) + "行目: 値があるべき欄に「" + shown +
                          "」があります（行が欠けているか、ずれています）。");
    throw ReadStopped(std::to_string(LineNumber()) + "行目: 値「" + shown + "」を数値として読めません。");
}

void LineReader::Heading()
{
    Next();
    // Only the "$" is tested; the heading's wording is not compared with the section expected.
    if (!current_.starts_with("$"))
        throw ReadStopped(std::to_string(LineNumber()) + "行目: 見出し（$で始まる行）があるべき行に「" +
                          ShownHead(Trimmed(current_)) + "」があります（行が欠けているか、余分です）。");
}

void LineReader::Real(int k, double& field, int width) const
{
    // RealAt counts characters from 1 and FieldStart from 0: field 2 of width 10 starts at 10 and
    // is passed as 11.
    RealAt(FieldStart(k, width) + 1, static_cast<std::size_t>(width), field);
}

void LineReader::Unused(int k, int width) const
{
    const std::size_t start = FieldStart(k, width);
    const std::size_t count = static_cast<std::size_t>(width);
    if (Trimmed(CharMid(current_, start, count)).empty()) return;
    if (!ColumnNumber(current_, start, count)) RefuseValue(start, count);
    // Marks the number as read, so that it is not refused as a surplus value when the line is
    // left.
    Read(start, count);
}

void LineReader::UnusedReal(int k, const char* pattern) const
{
    if (Trimmed(CharMid(current_, FieldStart(k, kFieldWidth), kFieldWidth)).empty()) return;  // not written
    double value = 0.0;
    RealAt(FieldStart(k, kFieldWidth) + 1, kFieldWidth, value);
    // RealAt has logged the address of the local `value`; the entry must go before that variable
    // does.
    valuesRead_.pop_back();  // no field of the model
    if (!written_fields::FitsColumn(value, written_fields::PatternDecimals(pattern), kFieldWidth))
        RefuseValue(FieldStart(k, kFieldWidth), kFieldWidth);
}

void LineReader::UnusedInt(int k) const
{
    if (Trimmed(CharMid(current_, FieldStart(k, kFieldWidth), kFieldWidth)).empty()) return;  // not written
    int16_t value = 0;
    Int(k, value);
    valuesRead_.pop_back();  // no field of the model
}

void LineReader::RealAt(std::size_t first, std::size_t count, double& field, bool rightAligned) const
{
    const auto value = ColumnNumber(current_, first - 1, count, rightAligned);
    // RefuseValue does not return, so below this line the number exists, and a refused field has
    // kept its old value.
    if (!value) RefuseValue(first - 1, count);
    Read(first - 1, count);
    field = *value;
    valuesRead_.push_back({LineNumber(), field, &field});
}

void LineReader::Int(int k, int16_t& field, int width) const
{
    const std::size_t start = FieldStart(k, width);
    const std::size_t count = static_cast<std::size_t>(width);
    const auto value = ColumnNumber(current_, start, count);
    // Text that is no number and a number that is no 16-bit integer, such as 1.5 or 40000, both
    // end as an empty `whole` and are refused alike.
    const std::optional<int16_t> whole = value ? written_fields::IntegerField(*value) : std::nullopt;
    if (!whole) RefuseValue(start, count);
    field = *whole;
    Read(start, count);
    valuesRead_.push_back({LineNumber(), static_cast<double>(field), &field});
}

void LineReader::NextReal(double& field, int width)
{
    Next();
    Real(1, field, width);
}

void LineReader::NextReal(double& field, const char* pattern)
{
    Next();
    double value = 0.0;
    Real(1, value);
    // The field is assigned only after this test, so a value the pattern cannot print leaves it
    // unchanged.
    if (!written_fields::FitsColumn(value, written_fields::PatternDecimals(pattern), kFieldWidth))
        RefuseValue(0, kFieldWidth);
    field = value;
}

void LineReader::NextInt(int16_t& field)
{
    Next();
    // Int appends its log entry last; NextCode relies on this when it puts the enum's address into
    // the newest entry.
    Int(1, field);
}
