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

/// The value a file printed with `format` (one real conversion, "%.3f",
/// "%8.2f") carries: the printed text read back. The binary value rounds
/// as printf rounds it (0.145 with "%.2f" gives 0.14), so a value checked
/// this way is the value the next program or the reader of a page sees.
double AsPrinted(const char* format, double value);

/// As AppendPrintf, for the text of a report page: a real number that prints
/// as zero at its precision prints as +0 prints (" 0.0", never "-0.0"), so a
/// page shows no signed zero. Everything else is C's conversion. Throws
/// std::invalid_argument for a conversion the pages never use ("%n", wide
/// characters).
void AppendPageText(std::string& out, const char* format, va_list args);

/// The text of AppendPageText as a string.
std::string FormatPageText(const char* format, ...) __attribute__((format(printf, 1, 2)));
