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
/// Where the first such field of `text` starts; npos when there is none.
std::size_t NonFiniteFieldAt(std::string_view text);

/// The formatted text as a string.
std::string FormatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// As AppendPrintf, for the text of a report page: a real number that prints
/// as zero at its precision prints as +0 prints (" 0.0", never "-0.0"), so a
/// page shows no signed zero. Everything else is C's conversion. Throws
/// std::invalid_argument for a conversion the pages never use ("%n", wide
/// characters).
void AppendPageText(std::string& out, const char* format, va_list args);

/// The text of AppendPageText as a string.
std::string FormatPageText(const char* format, ...) __attribute__((format(printf, 1, 2)));
