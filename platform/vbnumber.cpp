/*
 * Converts between doubles and text without using the stream or printf formatting routines. Output
 * goes through std::to_chars: VbFormat and VbCStr first cut the value to 15 significant decimal
 * digits and then lay those digits out as a string, while FormatDouble prints the requested places
 * directly. Input isolates the leading number of a text and converts that part alone, giving 0
 * when there is none. Values out of range and unsupported patterns are reported by exceptions.
 */
#include "platform/vbnumber.h"

#include "platform/number_scan.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

constexpr int kSignificantDigits = 15;  // the digits of a double VB shows

struct DigitPattern {
    int integerZeros = 0;   // "0" placeholders before the point
    bool grouping = false;  // "," between integer placeholders
    bool hasPoint = false;
    int decimals = 0;          // "0" and "#" placeholders after the point
    int requiredDecimals = 0;  // up to the last "0" after the point
};

// Reads the pattern in one pass; "#,##0.00#" gives integerZeros 1, grouping on, decimals 3 and
// requiredDecimals 2. A "#" before the point adds no digits of its own and counts only as a
// placeholder.
DigitPattern ParsePattern(std::string_view pattern)
{
    auto unsupported = [pattern]() {
        return std::invalid_argument("unsupported number format \"" + std::string(pattern) + "\"");
    };
    DigitPattern p;
    int placeholders = 0;
    char previous = '\0';
    for (const char ch : pattern) {
        if (ch == '0' || ch == '#') {
            ++placeholders;
            if (p.hasPoint) {
                ++p.decimals;
                // The last "0" sets the minimum, so a "#" standing before it is required as well:
                // "0.#0" needs two decimals.
                if (ch == '0') p.requiredDecimals = p.decimals;
            } else if (ch == '0') {
                ++p.integerZeros;
            }
        } else if (ch == '.' && !p.hasPoint) {
            // A "," right before the point would scale by 1000 in VB.
            if (previous == ',') throw unsupported();
            p.hasPoint = true;
        } else if (ch == ',' && !p.hasPoint && placeholders > 0) {
            p.grouping = true;
        } else {
            throw unsupported();
        }
        previous = ch;
    }
    // Rejects a pattern without any placeholder, such as an empty one or ".", and a comma at the
    // very end.
    if (placeholders == 0 || previous == ',') throw unsupported();
    return p;
}

// Adds one unit in the last place of a decimal digit string.
void Increment(std::string& digits)
{
    // The carry runs leftward through the nines: "199" becomes "200", while "999" turns to "000"
    // and gets a leading 1 below.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| rounded half away from zero to `decimals` places, computed on its
// 15-significant-digit decimal form, as the digits of |value| * 10^decimals.
std::string RoundedUnits(double magnitude, int decimals)
{
    // Working on 15 digits hides binary noise: 2.675 is stored slightly below its decimal value,
    // but here it reads 267500000000000. With two decimals three digits are kept, the next is 5,
    // and the result is "268".
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    if (ec != std::errc()) throw std::logic_error("number does not fit its buffer");
    *end = '\0';
    // buffer = d.dddddddddddddde[+-]xx
    std::string significand;
    significand += buffer[0];
    significand.append(buffer + 2, kSignificantDigits - 1);
    // The exponent's sign follows the first digit, the point, 14 digits and the "e". atoi accepts
    // a leading "+" and needs the terminator written above.
    const int exponent = std::atoi(buffer + kSignificantDigits + 2);

    // Digits of the significand that lie before the cut at 10^-decimals.
    const long kept = static_cast<long>(exponent) + 1 + decimals;
    std::string units;
    // The value is below a tenth of the last place, so it cannot round up.
    if (kept < 0) {
        units = "0";
    } else if (kept == 0) {
        // The first digit is the one just after the cut: 0.5 with no decimals gives "1", 0.4 gives
        // "0".
        units = significand[0] >= '5' ? "1" : "0";
    } else if (kept >= kSignificantDigits) {
        // No digits are left to round off; zeros fill the places beyond the 15 known digits.
        units = significand + std::string(static_cast<std::size_t>(kept - kSignificantDigits), '0');
    } else {
        units = significand.substr(0, static_cast<std::size_t>(kept));
        if (significand[static_cast<std::size_t>(kept)] >= '5') Increment(units);
    }
    return units;
}

std::string GroupThousands(const std::string& digits)
{
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three,
        // except at the start: "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

bool IsCSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

// The leading number of `text` in the lenient spelling, empty when there is
// none; leading characters for which `skip` holds are passed over.
template <typename Skip>
std::string LeadingNumberText(std::string_view text, Skip skip)
{
    std::size_t first = 0;
    while (first < text.size() && skip(text[first])) ++first;
    text.remove_prefix(first);
    return std::string(text.substr(0, NumberLength(text, NumberSpelling::Lenient)));
}

double ToDouble(const std::string& number, std::string_view text)
{
    if (number.empty()) return 0.0;
    // Cleared first because library calls do not reset errno on success. An underflow may also set
    // ERANGE, hence the additional test for infinity.
    errno = 0;
    const double value = CStrtod(number);
    if (errno == ERANGE && std::isinf(value))
        throw std::overflow_error("number too large: \"" + std::string(text) + "\"");
    return value;  // an underflow gives 0 or a tiny value, as atof does
}

}  // namespace

std::string VbFormat(double value, std::string_view pattern)
{
    const DigitPattern p = ParsePattern(pattern);
    if (!std::isfinite(value)) throw std::domain_error("cannot format a value that is not finite");

    const std::string units = RoundedUnits(std::fabs(value), p.decimals);
    // Decided after rounding, so that -0.004 under "0.00" gives "0.00" without a minus sign.
    const bool isZero = units.find_first_not_of('0') == std::string::npos;
    // units may be shorter than the decimals: 0.05 with two decimals arrives as "5", so the split
    // is 0 and the padding below makes the decimals "05".
    const std::size_t split = units.size() > static_cast<std::size_t>(p.decimals) ? units.size() - p.decimals : 0;

    std::string integerDigits = units.substr(0, split);
    integerDigits.erase(0, integerDigits.find_first_not_of('0'));  // all zeros -> empty
    if (integerDigits.size() < static_cast<std::size_t>(p.integerZeros))
        integerDigits.insert(0, static_cast<std::size_t>(p.integerZeros) - integerDigits.size(), '0');

    std::string decimalDigits = units.substr(split);
    decimalDigits.insert(0, static_cast<std::size_t>(p.decimals) - decimalDigits.size(), '0');
    // Only zeros from optional places are dropped. The point itself stays, so 0 under "#.##" comes
    // out as ".".
    while (decimalDigits.size() > static_cast<std::size_t>(p.requiredDecimals) && decimalDigits.back() == '0')
        decimalDigits.pop_back();

    std::string text = (value < 0 && !isZero) ? "-" : "";
    // Grouping comes after the zero padding, so padded zeros are grouped too: 5 under "0,000" is
    // "0,005".
    text += p.grouping ? GroupThousands(integerDigits) : integerDigits;
    if (p.hasPoint) text += "." + decimalDigits;
    return text;
}

std::string VbCStr(double value)
{
    if (!std::isfinite(value)) throw std::domain_error("cannot convert a value that is not finite");
    // Also catches negative zero, which therefore gets no sign, and lets the code below rely on a
    // nonzero first digit.
    if (value == 0) return "0";
    // d.dddddddddddddde+XX: the 15 significant digits, rounded once
    char buffer[64];
    const auto [end, ec] = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, kSignificantDigits - 1);
    if (ec != std::errc()) throw std::logic_error("number does not fit its buffer");
    const std::string scientific(buffer, end);
    const std::size_t e = scientific.find('e');
    // Read after rounding, so a carry is already included: 999999999999999.9 becomes 1 with
    // exponent 15 and prints as "1E+15".
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    digits.erase(digits.find_last_not_of('0') + 1);  // the first digit is not 0

    std::string text = value < 0 ? "-" : "";
    // Exponents from -5 to 14 print in plain form: 0.00001 stays "0.00001", while 0.000001 becomes
    // "1E-06" with at least two exponent digits.
    if (exponent >= kSignificantDigits || exponent < -5) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        const std::string power = std::to_string(std::abs(exponent));
        text += (exponent < 0 ? "E-" : "E+") + std::string(power.size() < 2 ? 1 : 0, '0') + power;
    } else if (exponent >= 0) {
        // 1234.5 has digits "12345" and exponent 3, so four digits go before the point.
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
            text += digits + std::string(integerDigits - digits.size(), '0');
        else
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    } else {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return text;
}

double VbVal(std::string_view text)
{
    // Val passes over blanks inside the number too ("1 2" is 12).
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; };
    std::string packed;
    for (const char ch : text)
        if (!blank(ch)) packed += ch;
    // packed holds no blanks any more, so the skip finds nothing to pass over; the original text
    // is handed on for the error message.
    return ToDouble(LeadingNumberText(packed, blank), text);
}

int16_t VbCInt(double value)
{
    double rounded = std::floor(value);
    const double fraction = value - rounded;  // exact for |value| < 2^52
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Because floor rounds downward,
    // -2.5 starts from -3, which is odd, and ends at -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    // Tested after rounding, so 32767.5 fails while -32768.5 becomes -32768 and passes. The
    // negated form also rejects NaN, for which both comparisons are false.
    if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max())) {
        throw std::overflow_error("value " + FormatDouble(value, 6) + " is outside the 16-bit integer range");
    }
    return static_cast<int16_t>(rounded);
}

// Unlike VbVal, this skips only leading white space and leaves blanks further on in the text.
double LeadingNumber(std::string_view text) { return ToDouble(LeadingNumberText(text, IsCSpace), text); }

long LeadingInteger(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Only a minus is copied, because std::from_chars does not accept a leading plus.
    std::string digits = negative ? "-" : "";
    while (pos < text.size() && IsAsciiDigit(text[pos])) digits += text[pos++];
    if (digits.empty() || digits == "-") return 0;
    long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Needs its own test: from_chars leaves value untouched on overflow, which would otherwise
    // return 0.
    if (ec == std::errc::result_out_of_range)
        throw std::overflow_error("integer too large: \"" + std::string(text) + "\"");
    return value;
}

std::string FormatDouble(double value, int decimals)
{
    if (decimals < 0) decimals = 6;  // printf's default precision
    // The largest finite double has 309 digits before the point, so 400 extra characters also
    // cover the sign and the point.
    std::string buffer(static_cast<std::size_t>(decimals) + 400, '\0');
    // Rounds the exact binary value, not its 15-digit form: 2.675 with two decimals gives "2.67"
    // here but "2.68" from VbFormat.
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) throw std::logic_error("number does not fit its buffer");
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    return buffer;
}
