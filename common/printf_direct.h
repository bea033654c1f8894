// The printf conversions that the result files are made of, formatted
// without the C library's stream machinery: the text is the one glibc's
// vsnprintf writes in the "C" locale, byte for byte.
#pragma once

#include <cstdarg>
#include <string>

/// Appends the text vsnprintf writes for `format` to `out`. Handles the
/// conversions d and i (int), f (double), s and %%, with the flags '-', '0',
/// '+' and ' ', a width and a precision given as digits. For anything else
/// (another conversion or length modifier, '*', '#', a real that is not
/// finite) it returns false with `out` as it was, and the caller formats
/// with vsnprintf from a copy of `args`.
bool AppendDirect(std::string& out, const char* format, va_list args);
