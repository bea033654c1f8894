#include "platform/line_ends.h"

#include <cstdio>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

}  // namespace

SplitText SplitLines(std::string_view bytes)
{
    SplitText split;
    const std::size_t first = bytes.find_first_of("\r\n");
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
        const std::size_t at = bytes.find_first_of("\r\n", start);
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
