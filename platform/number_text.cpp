/*
 * Reads numbers from text only after the scanner has matched the whole of it, so the converters
 * never get to accept a prefix or a spelling such as "inf". The readers of doubles and
 * WholeInteger all go through WholeNumber, while IntegerValue converts the digits directly and so
 * keeps those a double would round. Failure is an empty optional, not an exception.
 */
#include "platform/number_text.h"

#include "platform/number_scan.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>


bool HasNumberForm(std::string_view text)
{
    return !text.empty() && NumberLength(text, NumberSpelling::Written) == text.size();
}

std::optional<double> WholeNumber(std::string_view text)
{
    if (!HasNumberForm(text)) return std::nullopt;
    // from_chars rounds as strtod does; an underflow or overflow takes strtod's reading.
    double exact = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
    if (error == std::errc() && end == text.data() + text.size()) return exact;
    const std::string number(text);
    // strtod leaves errno alone on success, so an older ERANGE has to be cleared first.
    errno = 0;
    const double value = CStrtod(number);
    // ERANGE alone does not refuse, since underflow may set it too: "1e-400" is returned as strtod
    // reads it, "1e400" becomes infinite and is refused.
    if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) == HUGE_VAL)) return std::nullopt;
    return value;
}

std::optional<double> PaddedNumber(std::string_view field)
{
    // Only blanks are trimmed; a tab stays in the field and makes WholeNumber refuse it.
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t last = field.find_last_not_of(' ');
    return WholeNumber(field.substr(first, last - first + 1));
}

std::optional<long long> WholeInteger(std::string_view text, long long low, long long high)
{
    const std::optional<double> value = WholeNumber(text);
    if (!value) return std::nullopt;
    // The fraction goes before the range test, so "2.9" passes a high of 2.
    const double whole = std::trunc(*value);
    if (whole < static_cast<double>(low) || whole > static_cast<double>(high)) return std::nullopt;
    return static_cast<long long>(whole);
}

std::optional<long long> IntegerValue(std::string_view text, NumberSpelling spelling, long long low, long long high)
{
    if (text.empty() || IntegerLength(text, spelling) != text.size()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);  // from_chars takes a minus sign only
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value at 0, which could lie within the bounds, so the error is
    // tested as well.
    if (error != std::errc() || value < low || value > high) return std::nullopt;
    return value;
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
