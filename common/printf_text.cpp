/*
 * Formats text in two ways and inspects the result. AppendPrintf keeps printf's text, trying
 * AppendDirect first and falling back on vsnprintf. AppendPageText instead takes the format apart
 * and converts one directive at a time, so that a negative real whose digits all print as zero
 * loses its minus sign. FormatLine and FormatPageText wrap these two for variable arguments.
 * NonFiniteFieldAt searches finished text for infinities and NaNs.
 */
#include "common/printf_text.h"

#include "common/printf_direct.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/types.h>

void AppendPrintf(std::string& out, const char* format, va_list args)
{
    // AppendDirect reads from a copy, since it may consume some arguments before it gives up and
    // vsnprintf must then start from the first one.
    va_list direct;
    va_copy(direct, args);
    const bool done = AppendDirect(out, format, direct);
    va_end(direct);
    if (done) return;
    // The second copy has to be taken before the first vsnprintf call, which leaves `args` used
    // up.
    va_list again;
    va_copy(again, args);
    char line[512];  // most lines fit: one conversion pass
    const int length = std::vsnprintf(line, sizeof line, format, args);
    // The returned length excludes the terminating NUL, so at most 511 bytes fit here. A length of
    // 0 or an error appends nothing.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof line) {
        out.append(line, static_cast<std::size_t>(length));
    } else if (length > 0) {
        const std::size_t at = out.size();
        // One byte more than the text, for the NUL that vsnprintf writes; the resize below cuts it
        // off again.
        out.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        out.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

std::string FormatLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;
    AppendPrintf(text, format, args);
    va_end(args);
    return text;
}

// The value a reader would get back from the printed text: 0.12345 through "%.3f" becomes 0.123.
double AsPrinted(const char* format, double value) { return std::atof(FormatLine(format, value).c_str()); }

bool HasNonFiniteField(std::string_view text) { return NonFiniteFieldAt(text) != std::string_view::npos; }

// Returns the offset at which the field starts, its sign included: 4 for "1.0,-inf,2". The field
// must match as a whole, so a word such as "info" is passed over.
std::size_t NonFiniteFieldAt(std::string_view text)
{
    // Every such field holds an "n" or an "N": most texts have none.
    if (text.find('n') == std::string_view::npos && text.find('N') == std::string_view::npos)
        return std::string_view::npos;
    std::size_t start = 0;
    // The loop runs one step past the end, where a line feed is assumed, so that the last field is
    // tested too.
    for (std::size_t k = 0; k <= text.size(); ++k) {
        const char c = k < text.size() ? text[k] : '\n';
        if (c != ',' && c != ' ' && c != '\n' && c != '\r') continue;
        std::string_view field = text.substr(start, k - start);
        if (!field.empty() && (field[0] == '-' || field[0] == '+')) field.remove_prefix(1);
        if (field == "inf" || field == "nan" || field == "INF" || field == "NAN") return start;
        start = k + 1;
    }
    return std::string_view::npos;
}

namespace {

// What printf would print for one conversion `directive` (stars already replaced).
template <class T>
std::string Convert(const std::string& directive, T value)
{
    // The first call only measures; the second writes into a string of that size plus the NUL.
    const int length = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), directive.c_str(), value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Whether the digits of a converted real (its mantissa, before an exponent)
// are all zero. "inf" and "nan" are not zero.
bool PrintsAsZero(std::string_view text, char conversion)
{
    if (conversion == 'a' || conversion == 'A') return false;  // exact: only -0 itself
    for (const char c : text) {
        if (c == 'e' || c == 'E') break;
        if ((c >= '1' && c <= '9') || c == 'i' || c == 'I' || c == 'n' || c == 'N') return false;
    }
    return true;
}

// Prints the value, then prints a plain 0 through the same directive if the first text is a
// negative zero. With "%6.2f", -0.001 gives " -0.00" and then "  0.00", so width and flags still
// hold; -0.01 keeps its sign. The sign bit is tested because -0.0 < 0 is false.
template <class Real>
std::string ConvertReal(const std::string& directive, char conversion, Real value)
{
    const std::string text = Convert(directive, value);
    if (!std::signbit(value) || !PrintsAsZero(text, conversion)) return text;
    return Convert(directive, Real(0));
}

// The type read must match the length modifier in `directive`, because snprintf reads the value
// back by that modifier. `args` is a reference so that the caller goes on with the next argument.
template <class Signed, class Unsigned>
std::string ConvertInteger(const std::string& directive, char conversion, va_list& args)
{
    if (conversion == 'd' || conversion == 'i') return Convert(directive, va_arg(args, Signed));
    return Convert(directive, va_arg(args, Unsigned));
}

// The digits of a width or precision, or a '*' replaced by its argument.
// Returns false for a negative precision taken from '*' (printf then ignores it).
bool CopyNumber(const char*& p, std::string& directive, va_list& args)
{
    if (*p == '*') {
        ++p;
        const int value = va_arg(args, int);
        // A negative width works as printf defines it: -8 turns "%*d" into "%-8d", left-aligned in
        // 8 bytes.
        directive += std::to_string(value);
        return value >= 0;
    }
    while (*p >= '0' && *p <= '9') directive += *p++;
    return true;
}

}  // namespace

void AppendPageText(std::string& out, const char* format, va_list args)
{
    va_list rest;
    // The copy is also needed for its type: where va_list is an array, a parameter of that type is
    // a pointer and could not bind to the helpers' va_list&.
    va_copy(rest, args);
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        std::string directive(1, *p++);
        while (*p != '\0' && std::string_view("-+ #0'").find(*p) != std::string_view::npos) directive += *p++;
        // The result is ignored on purpose for a width, where a negative value is valid.
        CopyNumber(p, directive, rest);
        if (*p == '.') {
            const std::size_t dot = directive.size();
            directive += *p++;
            // Cutting back to the dot removes the point and the negative number, which leaves the
            // conversion its default precision.
            if (!CopyNumber(p, directive, rest)) directive.resize(dot);
        }
        std::string length;
        while (*p != '\0' && std::string_view("hlLqjzt").find(*p) != std::string_view::npos) length += *p++;
        const char conversion = *p;
        if (conversion == '\0') throw std::invalid_argument(std::string("incomplete conversion in \"") + format + "\"");
        // The modifier goes back in before the conversion letter, so the directive is complete for
        // snprintf.
        directive += length;
        directive += *p++;
        switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            if (length == "l")
                out += ConvertInteger<long, unsigned long>(directive, conversion, rest);
            else if (length == "ll" || length == "q")
                out += ConvertInteger<long long, unsigned long long>(directive, conversion, rest);
            else if (length == "j")
                out += ConvertInteger<intmax_t, uintmax_t>(directive, conversion, rest);
            else if (length == "z")
                out += ConvertInteger<ssize_t, size_t>(directive, conversion, rest);
            else if (length == "t")
                out += ConvertInteger<ptrdiff_t, size_t>(directive, conversion, rest);
            else
                out += ConvertInteger<int, unsigned>(directive, conversion, rest);  // hh and h are promoted
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (length == "L")
                out += ConvertReal(directive, conversion, va_arg(rest, long double));
            else
                out += ConvertReal(directive, conversion, va_arg(rest, double));
            break;
        case 'c':
            if (!length.empty()) throw std::invalid_argument(std::string("wide character in \"") + format + "\"");
            // A char argument arrives promoted to int.
            out += Convert(directive, va_arg(rest, int));
            break;
        case 's':
            if (!length.empty()) throw std::invalid_argument(std::string("wide string in \"") + format + "\"");
            out += Convert(directive, va_arg(rest, const char*));
            break;
        case 'p': out += Convert(directive, va_arg(rest, void*)); break;
        // Also catches "%n". Text converted before the throw has already been appended to `out`.
        default:
            throw std::invalid_argument(std::string("conversion %") + conversion + " in \"" + format +
                                        "\" is not written on a page");
        }
    }
    va_end(rest);
}

std::string FormatPageText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;
    AppendPageText(text, format, args);
    va_end(args);
    return text;
}
