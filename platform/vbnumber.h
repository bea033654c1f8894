// Numbers as the main program reads and writes them, free of the C locale:
// the decimal point is always ".".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// VB-style Format of a number with a digit pattern such as "0", "#0.000",
/// "##0.000", "0.00", "###0" or "#,##0":
///   "0" is a digit always written, "#" a digit written only when needed,
///   "." the decimal point, "," between integer placeholders groups thousands.
/// Rounds half away from zero on the value's 15-significant-digit decimal form
/// (0.5 -> "1" with "0", 1.005 -> "1.01" with "0.00"); a value that rounds to
/// zero gets no minus sign. The integer part always shows all its digits.
/// Throws std::invalid_argument for other patterns and std::domain_error for
/// NaN or infinity.
std::string VbFormat(double value, std::string_view pattern);

/// The value a file written with VbFormat(value, pattern) carries: the
/// number the formatted text reads back as (0.145 with "0.00" -> 0.15,
/// where the binary value alone would round to 0.14). A value that rounds
/// to zero reads back as +0. A value that is not finite comes back as it is
/// (the writers refuse it). Throws std::invalid_argument for a pattern
/// VbFormat does not take.
double AsWritten(double value, std::string_view pattern);

/// VB Round: `value` to `decimals` decimals, a half going to the even
/// digit, on the value's 15-significant-digit decimal form (9.0125 ->
/// 9.012, 9.0135 -> 9.014). A value with no digit beyond `decimals` comes
/// back unchanged.
double RoundHalfEven(double value, int decimals);

/// VB CStr of a double: the value to 15 significant digits with no
/// trailing zeros ("122.5", "245", "0.5", "-3"); 1E+15 and above or below
/// 1E-05 in magnitude as "1.5E+20", "2E-06". Throws std::domain_error for
/// NaN or infinity.
std::string VbCStr(double value);

/// VB Val: the leading decimal number of the text, blanks, tabs and line
/// feeds skipped (also inside the number); 0 when the text does not start
/// with a number. Throws std::overflow_error beyond the range of double.
double VbVal(std::string_view text);

/// VB CInt: the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
/// Throws std::overflow_error outside -32768..32767 or for NaN.
int16_t VbCInt(double value);

/// C atof: white space skipped, then the longest leading number (sign,
/// digits, point, exponent); 0 when there is none. No "inf", "nan" or hex
/// forms. Throws std::overflow_error beyond the range of double.
double LeadingNumber(std::string_view text);

/// C atoi: white space skipped, then sign and digits; 0 when there are none.
/// Throws std::overflow_error beyond the range of long.
long LeadingInteger(std::string_view text);

/// printf("%.*f", decimals, value) in the "C" locale (binary value rounded
/// exactly, "-0.000" kept as C prints it).
std::string FormatDouble(double value, int decimals);
