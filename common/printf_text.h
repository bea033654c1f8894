// printf conversions into strings, for the child programs' output files.
// The conversions are C's; the programs keep LC_NUMERIC at "C".
#pragma once

#include <cstdarg>
#include <string>

/// Appends the formatted text to `out`.
void AppendPrintf(std::string& out, const char* format, va_list args);

/// The formatted text as a string.
std::string FormatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
