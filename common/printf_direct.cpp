#include "common/printf_direct.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr int kNoPrecision = -1;
constexpr int kDefaultRealPrecision = 6;  // "%f"
constexpr int kMaxWidth = 4096;           // wider fields go to vsnprintf
constexpr int kMaxPrecision = 100;
// "%.100f" of the largest double: 309 digits, the point and 100 decimals.
constexpr std::size_t kRealBuffer = 512;

struct Conversion {
    bool left = false, zero = false, plus = false, blank = false;
    int width = 0;
    int precision = kNoPrecision;
};

/// Sign and digits laid out in the field as printf lays out a number.
void AppendNumber(std::string& out, const Conversion& c, bool negative, std::string_view digits)
{
    const char sign = negative ? '-' : c.plus ? '+' : c.blank ? ' ' : '\0';
    const std::size_t length = digits.size() + (sign != '\0' ? 1 : 0);
    const std::size_t pad = static_cast<std::size_t>(c.width) > length ? static_cast<std::size_t>(c.width) - length : 0;
    if (!c.left && !c.zero) out.append(pad, ' ');
    if (sign != '\0') out.push_back(sign);
    if (!c.left && c.zero) out.append(pad, '0');
    out.append(digits);
    if (c.left) out.append(pad, ' ');
}

bool AppendInt(std::string& out, const Conversion& c, int value)
{
    if (c.precision != kNoPrecision) return false;
    const long long wide = value;
    const unsigned long long magnitude = wide < 0 ? static_cast<unsigned long long>(-wide) : wide;
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude);
    if (error != std::errc()) return false;
    AppendNumber(out, c, value < 0, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return true;
}

/// The digits of "%.{precision}f" of a finite |value| made from its exact
/// binary value in integers: value = m 2^e, rounded to a multiple of
/// 10^-precision, to nearest with ties to even as printf rounds. Empty when
/// the scaled value does not fit 64 bits or the precision is above 9 (then
/// to_chars makes them).
std::string_view ExactFixedDigits(double value, int precision, char (&digits)[kRealBuffer])
{
    constexpr int kMaxExactPrecision = 9;
    constexpr int kMantissaBits = 52;
    constexpr int kExponentBias = 1075;  // of the integer mantissa
    constexpr int kMaxShift = 10;        // integers up to 2^62 shift left exactly
    if (precision > kMaxExactPrecision) return {};
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> kMantissaBits) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << kMantissaBits);
    const int e = biased == 0 ? 1 - kExponentBias : biased - kExponentBias;
    std::uint64_t scale = 1;
    for (int k = 0; k < precision; ++k) scale *= 10;
    using Wide = unsigned __int128;
    Wide scaled = 0;  // value * 10^precision, rounded
    if (e >= 0) {
        if (e > kMaxShift) return {};
        scaled = (static_cast<Wide>(m) << e) * scale;
    } else {
        const Wide product = static_cast<Wide>(m) * scale;  // below 2^83
        const int shift = -e;
        if (shift < 128) {
            scaled = product >> shift;
            const Wide rest = product - (scaled << shift);
            const Wide half = static_cast<Wide>(1) << (shift - 1);
            if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
        }  // else below 2^83 / 2^128: rounds to 0
    }
    if ((scaled >> 64) != 0) return {};
    const std::uint64_t whole = static_cast<std::uint64_t>(scaled) / scale;
    std::uint64_t decimals = static_cast<std::uint64_t>(scaled) % scale;
    char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    if (precision > 0) {
        *end++ = '.';
        for (int k = precision; k-- > 0;) {
            end[k] = static_cast<char>('0' + decimals % 10);
            decimals /= 10;
        }
        end += precision;
    }
    return std::string_view(digits, static_cast<std::size_t>(end - digits));
}

bool AppendReal(std::string& out, const Conversion& c, double value)
{
    if (!std::isfinite(value)) return false;
    const int precision = c.precision == kNoPrecision ? kDefaultRealPrecision : c.precision;
    if (precision > kMaxPrecision) return false;
    char exact[kRealBuffer];
    if (const std::string_view text = ExactFixedDigits(std::fabs(value), precision, exact); !text.empty()) {
        AppendNumber(out, c, std::signbit(value), text);
        return true;
    }
    // printf rounds the exact binary value to nearest, ties to even; so does
    // to_chars. The sign is the sign bit: -0.0 and -0.0001 print "-0.000".
    char digits[kRealBuffer];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, precision);
    if (error != std::errc()) return false;
    AppendNumber(out, c, std::signbit(value), std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return true;
}

bool AppendText(std::string& out, const Conversion& c, const char* text)
{
    if (text == nullptr || c.precision != kNoPrecision || c.zero || c.plus || c.blank) return false;
    const std::size_t length = std::strlen(text);
    const std::size_t pad = static_cast<std::size_t>(c.width) > length ? static_cast<std::size_t>(c.width) - length : 0;
    if (!c.left) out.append(pad, ' ');
    out.append(text, length);
    if (c.left) out.append(pad, ' ');
    return true;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

/// Reads a run of digits at `p`; false when it exceeds `limit`.
bool ReadCount(const char*& p, int limit, int& count)
{
    count = 0;
    while (IsDigit(*p)) {
        count = count * 10 + (*p++ - '0');
        if (count > limit) return false;
    }
    return true;
}

}  // namespace

bool AppendDirect(std::string& out, const char* format, va_list args)
{
    const std::size_t start = out.size();
    const auto refuse = [&] {
        out.resize(start);
        return false;
    };
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            const char* next = std::strchr(p, '%');
            const std::size_t length = next != nullptr ? static_cast<std::size_t>(next - p) : std::strlen(p);
            out.append(p, length);
            p += length;
            continue;
        }
        ++p;
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        Conversion c;
        for (;; ++p) {
            if (*p == '-')
                c.left = true;
            else if (*p == '0')
                c.zero = true;
            else if (*p == '+')
                c.plus = true;
            else if (*p == ' ')
                c.blank = true;
            else
                break;
        }
        if (!ReadCount(p, kMaxWidth, c.width)) return refuse();
        if (*p == '.') {
            ++p;
            if (!ReadCount(p, kMaxPrecision, c.precision)) return refuse();
        }
        bool done = false;
        switch (*p) {
        case 'd':
        case 'i': done = AppendInt(out, c, va_arg(args, int)); break;
        case 'f': done = AppendReal(out, c, va_arg(args, double)); break;
        case 's': done = AppendText(out, c, va_arg(args, const char*)); break;
        default: break;
        }
        if (!done) return refuse();
        ++p;
    }
    return true;
}
