// printf conversions into strings, for the child programs' output files.
// The conversions are C's; the programs keep LC_NUMERIC at "C".
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

/// Appends the formatted text to `out`.
void AppendPrintf(std::string& out, const char* format, va_list args);

/// Whether a comma-, blank- or line-separated field of `text` is printf's
/// text of an infinity or a NaN ("inf", "-nan", ...).
bool HasNonFiniteField(std::string_view text);

/// The formatted text as a string.
std::string FormatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
