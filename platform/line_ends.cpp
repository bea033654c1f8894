/*
 * Turns a text into a table of 32-bit line starts over one shared buffer, so lines are handed out
 * as views rather than copies. The first line end fixes the kind for the whole text, and the scan
 * stops at the first line that is too long or ends differently, keeping the lines before it.
 * Tables built by appending use the same layout with a gap of zero. The remaining functions cut a
 * line into views between commas and word the refusal of a control byte.
 */
#include "platform/line_ends.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

/// The first CR or LF from `from` on (npos: none).
std::size_t FindLineEnd(std::string_view bytes, std::size_t from)
{
    for (std::size_t i = from; i < bytes.size(); ++i)
        if (bytes[i] == kCr || bytes[i] == kLf) return i;
    return std::string_view::npos;
}

}  // namespace

// Builds a split table over its own bytes.
struct LineSplitter {
    static SplitText Split(std::string bytes);
};

SplitText LineSplitter::Split(std::string owned)
{
    // The closing start can lie two bytes past the text, when a CR LF text has a last line without
    // an end, and must still fit 32 bits.
    if (owned.size() >= std::numeric_limits<std::uint32_t>::max() - 2)
        throw std::length_error("text of " + std::to_string(owned.size()) + " bytes is beyond a line table");
    SplitText split;
    LineTable& table = split.lines;
    table.text_ = std::make_shared<std::string>(std::move(owned));
    const std::string_view bytes = *table.text_;
    const std::size_t first = FindLineEnd(bytes, 0);
    // The text's line end, as its first one: "\r\n", "\n" or "\r".
    std::string_view end;
    if (first != std::string_view::npos) {
        if (bytes[first] == kLf)
            end = "\n";
        else
            end = (first + 1 < bytes.size() && bytes[first + 1] == kLf) ? "\r\n" : "\r";
    }
    table.gap_ = static_cast<std::uint32_t>(end.size());
    // One start a line end, one for a last line without one, one for the end.
    const auto ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), end.empty() ? kLf : end.back()));
    table.starts_.reserve(ends + 2);
    std::size_t start = 0;
    std::size_t next = 0;  // where the line after the last one kept begins
    while (start < bytes.size()) {
        const std::size_t at = FindLineEnd(bytes, start);
        // Length is tested before the kind of line end, so an overlong line sets longLine even if
        // its end differs too. Exactly kMaxInputLineBytes still passes.
        if ((at == std::string_view::npos ? bytes.size() : at) - start > kMaxInputLineBytes) {
            split.longLine = table.starts_.size() + 1;
            break;
        }
        if (at == std::string_view::npos) {
            table.starts_.push_back(static_cast<std::uint32_t>(start));
            // Counts a line end that is not there, because reading a line subtracts the gap.
            // "a\r\nb" gets starts 0, 3 and 6, so its second line is 6 - 2 - 3 = 1 byte long.
            next = bytes.size() + end.size();
            break;
        }
        if (bytes.substr(at, end.size()) != end || (end == "\r" && at + 1 < bytes.size() && bytes[at + 1] == kLf)) {
            split.mixedLine = table.starts_.size() + 1;
            break;
        }
        table.starts_.push_back(static_cast<std::uint32_t>(start));
        start = at + end.size();
        next = start;
    }
    // Closes the last line kept. With no line kept the vector stays empty, which size() reads as
    // zero lines.
    if (!table.starts_.empty()) table.starts_.push_back(static_cast<std::uint32_t>(next));
    return split;
}

SplitText SplitLines(std::string bytes) { return LineSplitter::Split(std::move(bytes)); }

LineTable::LineTable(std::initializer_list<std::string_view> lines)
{
    for (const std::string_view line : lines) push_back(line);
}

LineTable::LineTable(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) push_back(line);
}

void LineTable::push_back(std::string_view line)
{
    if (gap_ != 0) throw std::logic_error("a line added to the lines of a split text");
    // Copied tables share one text, so it is cloned before it grows and the other tables keep
    // theirs unchanged.
    if (text_.use_count() > 1) text_ = std::make_shared<std::string>(*text_);
    if (text_->size() + line.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("lines beyond a line table");
    // Starts number one more than lines: appending "ab" and "c" gives 0, 2, 3.
    if (starts_.empty()) starts_.push_back(0);
    text_->append(line);
    starts_.push_back(static_cast<std::uint32_t>(text_->size()));
}

void LineTable::reserve(std::size_t lines, std::size_t bytes)
{
    starts_.reserve(starts_.size() + lines + (starts_.empty() ? 1 : 0));
    text_->reserve(text_->size() + bytes);
}

bool operator==(const LineTable& table, const std::vector<std::string>& lines)
{
    if (table.size() != lines.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (table[i] != lines[i]) return false;
    return true;
}

std::vector<std::string_view> SplitAtCommas(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // A comma at the very end leaves start equal to the size, which substr accepts, so "a,"
        // yields "a" and an empty field.
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::string ControlCharacterReason(std::string_view text, std::string_view what)
{
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            return std::string(what) + "に制御文字（" + hex + "）があります";
        }
    }
    return {};
}
