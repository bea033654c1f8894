/*
 * Loads a whole text file at construction, checks it, then serves it as lines and tokens. The
 * constructor refuses bad content by exception, while a file that cannot be read leaves ok_ false
 * and no lines to serve. ReadDataLine and ReadLineByPosition both advance the one cursor in
 * ReadRawLine, and NextToken cuts values off the front of the caller's own line buffer.
 */
#include "common/datafile.h"

#include "common/line_stream.h"
#include "platform/files.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"
#include "platform/textfile.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char kComma = ',';
constexpr char kQuote = '\'';

}  // namespace

DataFile::DataFile(const std::filesystem::path& path, std::size_t maxLines)
    : path_(path)
{
    std::optional<std::string> bytes = ReadFileBytes(path, &failure_, maxLines);
    if (!bytes) {
        // More lines than the format holds: refused as the line after them.
        if (failure_.starts_with(kTooManyLinesHead)) Refuse(maxLines + 1, failure_);
        ended_ = true;
        return;
    }
    ok_ = true;
    failure_.clear();
    if (StartsWithByteOrderMark(*bytes)) Refuse(1, kByteOrderMark);
    SplitText split = SplitLines(std::move(*bytes));
    // Refused at the first line at fault, as a reader line by line meets it.
    for (std::size_t k = 0; k < split.lines.size(); ++k)
        if (FirstLineNotCp932({split.lines[k]}) != 0) Refuse(k + 1, kNotCp932Text);
    if (split.longLine > 0) Refuse(split.longLine, kLineTooLong);
    if (split.mixedLine > 0) Refuse(split.mixedLine, kMixedLineEnds);
    lines_ = std::move(split.lines);
}

void DataFile::Refuse(std::size_t line, const std::string& reason) const
{
    throw LineEndError(path_.filename().string() + " " + std::to_string(line) + "行目: " + reason);
}

bool DataFile::ReadRawLine(std::string& line)
{
    // lineNumber_ counts the lines handed out, so it is both the 0-based index of the next line
    // and the 1-based number of the last, which messages quote.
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
        if (next.empty() || next.front() != kCalHeadingMark) {
            line = std::move(next);
            return;
        }
    }
    // End of file: the caller keeps its buffer.
}

void ReadLineByPosition(std::string& line, DataFile& file) { file.ReadRawLine(line); }

int NextToken(std::string& line, std::string& token, TokenSplit split)
{
    const bool commas = split == TokenSplit::AtBlanksAndCommas;
    auto separates = [commas](char c) { return c == kCalBlank || (commas && c == kComma); };
    std::size_t pos = 0;
    while (pos < line.size() && separates(line[pos])) ++pos;

    // First character not in the token; the remaining line starts there.
    std::size_t end = pos;
    // A quoted token keeps its quotes and may hold blanks: "'a b' 3" gives "'a b'" and leaves "
    // 3". When commas separate, one inside the quotes still ends the token.
    if (end < line.size() && line[end] == kQuote) {
        ++end;
        while (end < line.size() && line[end] != kQuote && !(commas && line[end] == kComma)) ++end;
        if (end < line.size() && line[end] == kQuote) ++end;  // the closing quote belongs to the token
    } else {
        while (end < line.size() && !separates(line[end])) ++end;
    }
    token.assign(line, pos, end - pos);

    // The line is left as it was, so a caller that loops must stop on 0 or it meets the same "-"
    // again.
    if (token == "-") return 0;  // "-" is never consumed

    // The separator stays in front for the next call to skip. A run counts as one: "12,,5" split
    // at commas gives 12, then 5.
    line.erase(0, end);
    return 1;
}

// The prefix comes first: "ab", "abc" gives 1, the reverse 0.
int StartsWith(std::string_view a, std::string_view b) { return b.substr(0, a.size()) == a ? 1 : 0; }

int KuiIndex(int row, int column, int countPerp) { return row * countPerp + column; }

std::string Cp932Prefix(std::string_view text, std::size_t maxBytes)
{
    // Lead bytes of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
    auto isLead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = isLead(static_cast<unsigned char>(text[end])) ? 2 : 1;
        // A double-byte character crossing the limit is dropped whole: two of them with maxBytes 3
        // give 2 bytes.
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
    NextToken(line, token, TokenSplit::AtBlanks);
    // With no data line the buffer is still empty, so this also yields 0, as an unreadable file
    // does.
    if (token.empty()) return 0;
    const std::optional<long long> edition = WholeInteger(token, INT_MIN, INT_MAX);
    if (!edition)
        throw std::runtime_error(pcHoro.filename().string() + " " + std::to_string(file.lineNumber()) +
                                 "行目: 数値 \"" + NumberTextShown(token) + "\" を扱えません");
    return static_cast<int>(*edition);
}
