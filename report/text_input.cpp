#include "report/text_input.h"

namespace drosset {

namespace {

constexpr char kQuote = '\'';

bool IsSeparator(char c) { return c == ' ' || c == ','; }

}  // namespace

int NextToken(std::string& line, std::string& token)
{
    std::size_t pos = 0;
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;

    // First character after the token; the rest of the line starts there.
    std::size_t end = pos;
    if (end < line.size() && line[end] == kQuote) {
        ++end;
        while (end < line.size() && line[end] != kQuote && line[end] != ',') ++end;
        if (end < line.size() && line[end] == kQuote) ++end;  // the closing quote belongs to the token
    } else {
        while (end < line.size() && !IsSeparator(line[end])) ++end;
    }
    token.assign(line, pos, end - pos);

    if (token == "-") return 0;  // "-" is never consumed

    line.erase(0, end);
    return 1;
}

}  // namespace drosset
