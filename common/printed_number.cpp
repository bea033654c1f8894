/*
 * Walks the text once by index, through sign, digits, fraction and exponent, and hands it to
 * WholeNumber for its value only when the walk ends exactly at the end of the text.
 */
#include "common/printed_number.h"

#include "platform/number_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Index past the run of digits starting at `at`.
std::size_t DigitsEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

std::optional<double> PrintedNumber(std::string_view text)
{
    std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t whole = DigitsEnd(text, at);
    if (whole == at) return std::nullopt;
    at = whole;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = DigitsEnd(text, at + 1);
        if (fraction == at + 1) return std::nullopt;
        at = fraction;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t digits = at + 1;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
        at = DigitsEnd(text, digits);
        // An exponent needs a digit, so "1e" and "1e+" are refused. For "-2E+13" the digits start
        // at 4 and the walk ends at 6, the text's size.
        if (at == digits) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return WholeNumber(text);
}
