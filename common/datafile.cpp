#include "common/datafile.h"

#include "platform/files.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"
#include "platform/textfile.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

constexpr char kHeadingMark = '$';
constexpr char kBlank = ' ';
constexpr char kQuote = '\'';

// White space as the C library's isspace sees it in the "C" locale.
bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipCSpace(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsCSpace(s[i])) ++i;
    return s.substr(i);
}

// Length of the longest leading decimal number of `s`: [sign] digits [. digits]
// [e [sign] digits], with at least one digit in the mantissa; 0 when none.
std::size_t DecimalNumberLength(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t k = j;
        while (k < s.size() && IsDigit(s[k])) ++k;
        if (k > j) i = k;  // an exponent counts only with digits
    }
    return i;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

}  // namespace

DataFile::DataFile(const std::filesystem::path& path)
    : path_(path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, &failure_);
    ok_ = bytes.has_value();
    ended_ = !ok_;
    if (!ok_) return;
    auto refuse = [&path](std::size_t line, const char* reason) {
        throw LineEndError(path.filename().string() + " " + std::to_string(line) + "行目: " + reason);
    };
    if (StartsWithByteOrderMark(*bytes)) refuse(1, kByteOrderMark);
    const SplitText split = SplitLines(*bytes);
    if (const std::size_t line = FirstLineNotCp932(split.lines);
        line > 0 && (split.mixedLine == 0 || line < split.mixedLine))
        refuse(line, kNotCp932Text);
    if (split.mixedLine > 0) refuse(split.mixedLine, kMixedLineEnds);
    lines_.assign(split.lines.begin(), split.lines.end());
}

bool DataFile::ReadRawLine(std::string& line)
{
    if (!ok_ || static_cast<std::size_t>(lineNumber_) >= lines_.size()) {
        ended_ = true;
        return false;
    }
    line = lines_[static_cast<std::size_t>(lineNumber_)];
    ++lineNumber_;
    return true;
}

void ReadDataLine(std::string& line, DataFile& file)
{
    std::string next;
    while (file.ReadRawLine(next)) {
        if (next.empty() || next.front() != kHeadingMark) {
            line = std::move(next);
            return;
        }
    }
    // End of file: the caller keeps its buffer.
}

void ReadLineByPosition(std::string& line, DataFile& file) { file.ReadRawLine(line); }

int NextToken(std::string& line, std::string& token)
{
    std::size_t pos = 0;
    while (pos < line.size() && line[pos] == kBlank) ++pos;

    // First character not in the token; the remaining line starts there (a
    // blank that ended the token stays in the line).
    std::size_t end;
    if (pos < line.size() && line[pos] == kQuote) {
        const std::size_t close = line.find(kQuote, pos + 1);
        end = close == std::string::npos ? line.size() : close + 1;
    } else {
        end = line.find(kBlank, pos);
        if (end == std::string::npos) end = line.size();
    }
    token.assign(line, pos, end - pos);

    if (token == "-") return 0;  // "-" is never consumed

    line.erase(0, end);
    return 1;
}

int StartsWith(std::string_view a, std::string_view b) { return b.substr(0, a.size()) == a ? 1 : 0; }

int KuiIndex(int row, int column, int countPerp) { return row * countPerp + column; }

double Atof(std::string_view text)
{
    const std::string_view s = SkipCSpace(text);
    const std::size_t length = DecimalNumberLength(s);
    if (length == 0) return 0.0;
    // Overflow gives +-HUGE_VAL and underflow 0, as strtod does.
    const std::string number(s.substr(0, length));
    return strtod_l(number.c_str(), nullptr, CLocale());
}

int Atoi(std::string_view text)
{
    const std::string_view s = SkipCSpace(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturates below
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string Cp932Prefix(std::string_view text, std::size_t maxBytes)
{
    // Lead bytes of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
    auto isLead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = isLead(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + width > maxBytes) break;
        end += width;
    }
    return std::string(text.substr(0, std::min(end, text.size())));
}

int ReadHoroEdition(const std::filesystem::path& pcHoro)
{
    DataFile file(pcHoro);
    if (!file.ok()) return 0;
    std::string line;
    ReadDataLine(line, file);
    std::string token;
    NextToken(line, token);
    if (token.empty()) return 0;
    const std::optional<long long> edition = WholeInteger(token, INT_MIN, INT_MAX);
    if (!edition)
        throw std::runtime_error(pcHoro.filename().string() + " " + std::to_string(file.lineNumber()) +
                                 "行目: 数値 \"" + NumberTextShown(token) + "\" を扱えません");
    return static_cast<int>(*edition);
}
