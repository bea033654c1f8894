#include "platform/line_ends.h"

#include <cstdio>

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

SplitText SplitLines(std::string_view bytes)
{
    SplitText split;
    const std::size_t first = FindLineEnd(bytes, 0);
    // The text's line end, as its first one: "\r\n", "\n" or "\r".
    std::string_view end;
    if (first != std::string_view::npos) {
        if (bytes[first] == kLf)
            end = "\n";
        else
            end = (first + 1 < bytes.size() && bytes[first + 1] == kLf) ? "\r\n" : "\r";
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t at = FindLineEnd(bytes, start);
        if ((at == std::string_view::npos ? bytes.size() : at) - start > kMaxInputLineBytes) {
            split.longLine = split.lines.size() + 1;
            break;
        }
        if (at == std::string_view::npos) {
            split.lines.push_back(bytes.substr(start));
            break;
        }
        if (bytes.substr(at, end.size()) != end || (end == "\r" && at + 1 < bytes.size() && bytes[at + 1] == kLf)) {
            split.mixedLine = split.lines.size() + 1;
            break;
        }
        split.lines.push_back(bytes.substr(start, at - start));
        start = at + end.size();
    }
    return split;
}

std::vector<std::string_view> SplitAtCommas(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}
