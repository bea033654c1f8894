// The one number scanner of every program: where a number's text ends, and
// its value read in the C locale whatever locale the program runs in.
//
// Files are read in the writers' spelling only: an optional minus sign,
// digits, an optional point with digits after it, an optional exponent
// ("e"/"E", an optional sign, digits). No writer prints "+3", ".5" or "5.".
// Typed text (VB's Val) and C's atof take the lenient spelling.
//
// Header-only; readers of files take a whole field through
// platform/number_text.h (WholeNumber and kin).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

enum class NumberSpelling {
    Written,  // as the programs write numbers: -12.5, 3, 1.5e-05
    Lenient,  // as strtod and VB's Val take them too: +3, .5, 5.
};

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

/// Length of the number at the start of `text` in `spelling`; 0 when the
/// text does not start with one. An exponent counts only with its digits
/// ("1e" is the number 1 followed by "e"); in the written spelling a point
/// counts only with a digit on both sides ("5." is the number 5 followed by
/// a point).
inline std::size_t NumberLength(std::string_view text, NumberSpelling spelling)
{
    const bool lenient = spelling == NumberSpelling::Lenient;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || (lenient && text[i] == '+'))) ++i;
    std::size_t whole = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i, ++whole;
    if (whole == 0 && !lenient) return 0;
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && IsAsciiDigit(text[j])) ++j, ++fraction;
        if (fraction > 0 || lenient) i = j;
    }
    if (whole + fraction == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t first = j;
        while (j < text.size() && IsAsciiDigit(text[j])) ++j;
        if (j > first) i = j;
    }
    return i;
}

/// Length of the whole number (a sign, digits: no point, no exponent) at the
/// start of `text`; 0 when no digit follows the sign. A minus sign is taken
/// in both spellings, a plus sign only in the lenient one.
inline std::size_t IntegerLength(std::string_view text, NumberSpelling spelling)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || (spelling == NumberSpelling::Lenient && text[i] == '+'))) ++i;
    const std::size_t first = i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    return i > first ? i : 0;
}

/// The "C" locale, for the _l forms of the C library.
inline locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

/// strtod of `number` in the C locale; errno as strtod sets it.
inline double CStrtod(const std::string& number) { return strtod_l(number.c_str(), nullptr, CLocale()); }
