#include "platform/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Length of the number form at the start of `text`: sign, digits, point,
/// digits (one digit at least), exponent with digits; 0 when none.
std::size_t NumberFormLength(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t first = j;
        while (j < text.size() && IsDigit(text[j])) ++j;
        if (j == first) return 0;  // "1e" or "1e+" is no number
        i = j;
    }
    return i;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

}  // namespace

bool HasNumberForm(std::string_view text) { return !text.empty() && NumberFormLength(text) == text.size(); }

std::optional<double> WholeNumber(std::string_view text)
{
    if (!HasNumberForm(text)) return std::nullopt;
    const std::string number(text);
    errno = 0;
    const double value = strtod_l(number.c_str(), nullptr, CLocale());
    if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) == HUGE_VAL)) return std::nullopt;
    return value;
}

std::optional<double> PaddedNumber(std::string_view field)
{
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t last = field.find_last_not_of(' ');
    return WholeNumber(field.substr(first, last - first + 1));
}

std::optional<long long> WholeInteger(std::string_view text, long long low, long long high)
{
    const std::optional<double> value = WholeNumber(text);
    if (!value) return std::nullopt;
    const double whole = std::trunc(*value);
    if (whole < static_cast<double>(low) || whole > static_cast<double>(high)) return std::nullopt;
    return static_cast<long long>(whole);
}

std::string NumberTextShown(std::string_view field)
{
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = field.find_last_not_of(' ');
    std::string shown;
    for (const char c : field.substr(first, last - first + 1)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}
