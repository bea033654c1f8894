#include "common/cal_lines.h"

#include "common/datafile.h"
#include "common/printf_text.h"
#include "common/written_fields.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

constexpr std::size_t kQuotedBytes = 40;  // of a long text, the head a message shows

bool IsComment(char c) { return c == '$' || c == '&'; }

/// A head of a line's CP932 text for a UTF-8 message: decoded, control bytes
/// as "\xNN"; bytes that are no CP932 text as "\xNN" too; "…" after a cut.
std::string Shown(std::string_view cp932)
{
    const std::string head = Cp932Prefix(cp932, kQuotedBytes);
    const std::string cut = head.size() < cp932.size() ? "…" : "";
    try {
        return NumberTextShown(Cp932ToUtf8(head)) + cut;
    } catch (const TextFileError&) {
        std::string shown;
        for (const char c : head) {
            const auto byte = static_cast<unsigned char>(c);
            shown += byte >= 0x80 ? FormatLine("\\x%02X", byte) : std::string(1, c);
        }
        return NumberTextShown(shown) + cut;
    }
}

}  // namespace

CalLines::CalLines(const std::filesystem::path& path)
    : path_(path),
      stream_(path)
{
    if (!stream_.ok()) throw std::runtime_error(path.string() + " ファイルを開けません（" + stream_.failure() + "）");
    if (!stream_.PeekHead(0)) throw std::runtime_error(path.string() + ": ファイルが空です");
}

std::string CalLines::Where() const { return path_.string() + " " + std::to_string(stream_.lineNumber()) + "行目"; }

void CalLines::Refuse(const std::string& why) const { throw std::runtime_error(Where() + ": " + why); }

int CalLines::LineNo() const { return static_cast<int>(stream_.lineNumber()); }

void CalLines::RefuseLine(int lineNo, const std::string& why) const
{
    throw std::runtime_error(path_.string() + " " + std::to_string(lineNo) + "行目: " + why);
}

std::string CalLines::Quoted(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kCalBlank);
    if (first == std::string_view::npos) return {};
    text.remove_prefix(first);
    return "「" + Shown(text) + "」";
}

void CalLines::Next()
{
    values_.clear();
    if (!stream_.Next(line_))
        throw std::runtime_error(path_.string() + ": ファイルが途中で終わっています（" +
                                 std::to_string(stream_.lineNumber()) + "行目の後に続きの行がありません）");
}

void CalLines::Version()
{
    Next();
    const std::optional<double> version = written_fields::VersionNumber(line_);
    if (!version || !written_fields::CalculationFileVersion(*version))
        Refuse("データのバージョン" + (line_.empty() ? std::string("（空の行）") : Quoted(line_)) +
               "を扱えません（この形式のバージョンは " + std::to_string(written_fields::kLayoutVersion) + " です）");
}

const std::string& CalLines::TextField(std::string_view what)
{
    Next();
    if (const std::string why = ControlCharacterReason(line_, what); !why.empty()) Refuse(why);
    return line_;
}

void CalLines::Heading()
{
    Next();
    if (line_.empty() || line_.front() != kCalHeadingMark)
        Refuse("見出し（$で始まる行）があるべき行に" + (line_.empty() ? std::string("空の行") : Quoted(line_)) +
               "があります（行が欠けているか、余分です）");
}

void CalLines::Values(int count, int width)
{
    Next();
    if (!line_.empty() && line_.front() == kCalHeadingMark)
        Refuse("値の行に見出し" + Quoted(line_) + "があります（行が欠けているか、ずれています）");
    const std::string_view line(line_);
    const std::size_t w = static_cast<std::size_t>(width);
    for (int k = 1; k <= count; ++k) {
        const std::size_t start = static_cast<std::size_t>(k - 1) * w;
        const std::string_view field = start < line.size() ? line.substr(start, w) : std::string_view();
        const std::size_t first = field.find_first_not_of(kCalBlank);
        if (first == std::string_view::npos || IsComment(field[first]))
            Refuse(std::to_string(k) + "番目の値（" + std::to_string(start + 1) + "～" + std::to_string(start + w) +
                   "バイト目）がありません（" + std::to_string(count) + " 個の値があるべき行です）");
        const char after = start + w < line.size() ? line[start + w] : '\0';
        const std::optional<double> value = written_fields::ReadField(field, w, after).value;
        if (!value) {
            // The field's text with what runs on from it into the next column.
            const std::size_t end = line.find(kCalBlank, start + first);
            const std::string_view text =
                line.substr(start + first, end == std::string_view::npos ? end : end - start - first);
            Refuse("数値 \"" + Shown(text) + "\" を扱えません（" + std::to_string(k) +
                   "番目の値: " + std::to_string(width) + " バイトの欄に右詰めの数値であるべきところです）");
        }
        values_.push_back(*value);
    }
    const std::size_t used = static_cast<std::size_t>(count) * w;
    const std::string_view rest = used < line.size() ? line.substr(used) : std::string_view();
    const std::size_t text = rest.find_first_not_of(kCalBlank);
    if (text != std::string_view::npos && (text == 0 || !IsComment(rest[text])))
        Refuse(std::to_string(count) + " 個の値のあとに" + Quoted(rest) + "があります（値が多いか、ずれています）");
}

void CalLines::Values(std::initializer_list<const char*> patterns, int width)
{
    Values(std::vector<const char*>(patterns), width);
}

void CalLines::Values(const std::vector<const char*>& patterns, int width)
{
    Values(static_cast<int>(patterns.size()), width);
    for (std::size_t k = 0; k < patterns.size(); ++k) {
        const int decimals = written_fields::PatternDecimals(patterns[k]);
        if (!written_fields::FitsColumn(values_[k], decimals, static_cast<std::size_t>(width)))
            Refuse("数値 " + FormatLine("%.*f", decimals, values_[k]) + " を扱えません（" + std::to_string(k + 1) +
                   "番目の値: " + std::to_string(width) + " バイトの欄に小数 " + std::to_string(decimals) +
                   " 桁で空白を前にして書ける値であるべきところです）");
    }
}

int CalLines::Int(int k) const
{
    const double value = Real(k);
    // "1.000" is 1; a fraction, or a value past 16 bits, is no value the writer's integer fields print.
    const std::optional<int16_t> whole = written_fields::IntegerField(value);
    if (!whole) Refuse(std::to_string(k) + "番目の値 " + std::to_string(value) + " は整数として扱えません");
    return static_cast<int>(*whole);
}

int CalLines::Count(int k, int max, const char* what) const
{
    const int n = Int(k);
    if (n < 0 || n > max)
        Refuse(std::string(what) + " " + std::to_string(n) + " が 0～" + std::to_string(max) + " の範囲外です");
    return n;
}

int CalLines::Code(int k, const CodeRange& range) const
{
    // A whole number outside the range is refused by the range's words, also past 16 bits.
    if (const double value = Real(k); value == std::trunc(value) && (value < range.low || value > range.high))
        Refuse(std::string(range.what) + " " + FormatLine("%.0f", value) + " は扱えません(" +
               std::to_string(range.low) + "～" + std::to_string(range.high) + ")");
    const int code = Int(k);
    if (code < range.low || code > range.high)
        Refuse(std::string(range.what) + " " + std::to_string(code) + " は扱えません(" + std::to_string(range.low) +
               "～" + std::to_string(range.high) + ")");
    return code;
}

int CalLines::ExaminedCase(int k, StudyDirection direction) const
{
    const int code = Int(k);
    if (!cal_codes::IsExaminedCase(code, direction))
        Refuse(std::string(cal_codes::kLoadCaseWhat) + " " + std::to_string(code) + " は扱えません(" +
               cal_codes::ExaminedCaseList(direction) + ")");
    return code;
}

void CalLines::End()
{
    // The writer writes nothing after the last line (platform/line_ends.h).
    const std::optional<std::string> head = stream_.PeekHead(kQuotedBytes + 1);
    if (!head) return;
    throw std::runtime_error(path_.string() + " " + std::to_string(stream_.lineNumber() + 1) +
                             "行目: ファイルの終わりのあとに行" + Quoted(*head) +
                             "があります（行が余分か、ずれています）");
}
