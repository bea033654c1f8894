/*
 * Reads a result file whose values stand in fixed columns. The constructor loads all lines, Next
 * makes one of them current, and the field readers then cut 1-based columns out of it, so Next
 * must come before them. Real first tries the quick PlainReal and repeats the work step by step
 * only when that gives nothing, to find the value or the exact complaint. Complaints about content
 * end in a ResultFileError with the file name and mostly a line number, which is next_ itself, as
 * it already points one past the current line.
 */
#include "main/results/result_lines.h"

#include "main/results/results_data.h"
#include "platform/number_text.h"
#include "platform/textfile.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

/// The lines of a result file; a file that opens but is damaged fails
/// naming its line.
LineTable ReadResultLines(const std::filesystem::path& path, std::size_t maxLines)
{
    // Only TextLineError is reworded here; other exceptions of ReadTextLines pass through
    // unchanged.
    try {
        return ReadTextLines(path, maxLines);
    } catch (const TextLineError& e) {
        throw ResultFileError(path.filename().string() + " " + std::to_string(e.line()) + "行目: " + e.Reason());
    }
}

}  // namespace

// The lines are read through path_, as the parameter has been moved from. This needs path_
// declared before lines_ in the class, because members are initialised in declaration order.
ResultLines::ResultLines(std::filesystem::path path, std::size_t maxLines)
    : path_(std::move(path)),
      lines_(ReadResultLines(path_, maxLines))
{
}

namespace {

// Characters of a line quoted in a message.
constexpr std::size_t kShownChars = 60;

/// A short head of a line for a message, control bytes as "\xNN".
std::string Shown(const std::string& text)
{
    // The text is cut before control bytes are written out, so no "\xNN" is split. Exactly 60
    // characters still appear whole.
    if (CharCount(text) <= kShownChars) return NumberTextShown(text);
    return NumberTextShown(CharMid(text, 0, kShownChars)) + "...";
}

}  // namespace

void ResultLines::ExpectEnd()
{
    if (AtEnd()) return;
    // Steps onto the surplus line, so that the message quotes it and gives its number.
    Next();
    Fail("「" + Shown(current_) + "」は余分な行です(行が重複しているか、順序が違います)");
}

void ResultLines::Ends(int length) const
{
    // In an ASCII line bytes and characters are the same, which saves the count. With length 20, a
    // line of 23 characters fails, quoted from column 21.
    if ((currentAscii_ ? current_.size() : CharCount(current_)) <= static_cast<std::size_t>(length)) return;
    Fail("「" + Shown(current_) + "」の " + std::to_string(length + 1) + "桁目からの「" +
         Shown(CharMid(current_, static_cast<std::size_t>(length), kShownChars)) +
         "」は余分です(行の値の数が違います)");
}

std::string ResultLines::From(int column) const
{
    const std::size_t count = CharCount(current_);
    const std::size_t first = static_cast<std::size_t>(column - 1);
    // A column beyond the line gives an empty text. With 10 characters, column 8 gives the last
    // three.
    return first >= count ? std::string() : CharMid(current_, first, count - first);
}

void ResultLines::Next()
{
    if (next_ >= lines_.size()) {
        throw ResultFileError(path_.filename().string() + ": ファイルが途中で終わっています(" + std::to_string(next_) +
                              "行)");
    }
    // After the increment next_ is the 1-based number of the current line, which Fail prints.
    current_ = lines_[next_++];
    // The flag lets Ends and PlainReal use byte offsets as columns. The cast matters where char is
    // signed, since bytes from 0x80 up would be negative there and pass the test.
    currentAscii_ =
        std::all_of(current_.begin(), current_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::optional<double> ResultLines::PlainReal(int column, int width, double largest) const
{
    if (!currentAscii_ || column < 1 || width < 0) return std::nullopt;
    const std::string_view line(current_);
    const std::size_t first = static_cast<std::size_t>(column - 1), end = first + static_cast<std::size_t>(width);
    // Column 11 with width 8 covers bytes 10 to 17: the line must reach that far, and byte 18, if
    // present, must be a blank. Otherwise the value may be cut or shifted, and Real has to look
    // closer.
    if (end > line.size() || (end < line.size() && line[end] != ' ')) return std::nullopt;
    const std::string_view field = line.substr(first, static_cast<std::size_t>(width));
    const std::size_t digits = field.find_first_not_of(' ');
    if (digits == std::string_view::npos) return std::nullopt;
    const std::optional<double> value = WholeNumber(field.substr(digits));
    if (!value || !std::isfinite(*value) || std::fabs(*value) > largest) return std::nullopt;
    return value;
}

double ResultLines::FieldNumber(const std::string& field, const std::string& place) const
{
    const std::size_t first = field.find_first_not_of(' ');
    const std::string number = first == std::string::npos ? std::string() : field.substr(first);
    const std::optional<double> value = WholeNumber(number);
    if (value) return *value;
    // Tells a well-formed number that could not be converted from text that is no number. Fail
    // throws, so the function needs no return after it.
    if (HasNumberForm(number)) Fail("値 " + Shown(number) + " は不正です");  // beyond a double
    Fail(place + "「" + field + "」は右詰めの数値ではありません(値が欄からずれています)");
}

double ResultLines::Real(int column, int width, double largest) const
{
    if (const std::optional<double> value = PlainReal(column, width, largest)) return *value;
    const std::string field = CharMid(current_, static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
    const std::string place = std::to_string(column) + "桁目からの欄";
    if (CharCount(field) < static_cast<std::size_t>(width)) Fail("行が" + place + "の途中で終わっています");
    // A value that runs on into the next column is no value of this field.
    const std::string after = CharMid(current_, static_cast<std::size_t>(column - 1 + width), 1);
    // This has to come before the conversion: "  12.34" read with width 6 leaves "  12.3", which
    // would pass as a valid number.
    if (!after.empty() && after != " ")
        Fail(place + "「" + field + "」の値が次の欄に続いています(値が欄からずれています)");
    const double value = FieldNumber(field, place);
    // A NaN compares false with any limit, hence the separate test for finite values.
    if (!std::isfinite(value) || std::fabs(value) > largest) Fail("値 " + Trimmed(column, width) + " は不正です");
    return value;
}

int16_t ResultLines::Int(int column, int width) const { return ToInt16(Real(column, width)); }

int16_t ResultLines::LineInt() const { return ToInt16(FieldNumber(current_, "行")); }

bool ResultLines::AtEnd() const { return next_ >= lines_.size(); }

std::size_t ResultLines::LinesLeft() const { return next_ >= lines_.size() ? 0 : lines_.size() - next_; }

std::string ResultLines::Trimmed(int column, int width) const
{
    std::string text = CharMid(current_, static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
    // Only blanks are stripped; a tab stays part of the text.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void ResultLines::ExpectPrinted(const std::vector<PrintedField>& format) const
{
    // Fields follow each other without gaps, so widths of 5, 10 and 8 start at columns 1, 6 and
    // 16. The text itself is checked, not its value.
    int column = 1;
    for (const PrintedField& field : format) {
        const std::string text = Trimmed(column, field.Width);
        if (!IsPrinted(text, field))
            Fail(std::to_string(column) + "桁目からの欄の値「" + text + "」は" + PrintedFieldName(field) +
                 "ではありません(書き出す形と違います)");
        column += field.Width;
    }
}

void ResultLines::Fail(const std::string& what) const
{
    throw ResultFileError(path_.filename().string() + " " + std::to_string(next_) + "行目: " + what);
}

int16_t ResultLines::ToInt16(double value) const
{
    // The programs write counts, steps and codes with "%d": a fraction is
    // another value in this place (a line moved from its own).
    if (value != std::trunc(value)) Fail("値 " + FormatDouble(value, 6) + " は整数ではありません");
    // Only whole values get here. One outside the range, such as 40000, raises overflow_error,
    // which is turned into a ResultFileError naming the line.
    try {
        return VbCInt(value);
    } catch (const std::overflow_error&) {
        Fail("整数 " + std::to_string(value) + " が -32768～32767 の範囲外です");
    }
}
