// Numbers read from files: a field is a number only when its whole text is
// one, as the programs print them (the scanner is platform/number_scan.h).
// Free of the C locale and of Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/number_scan.h"

/// The value of `text` when the whole text is a number as the programs write
/// it (platform/number_scan.h: an optional minus sign, digits, an optional point
/// with digits on both sides, an optional exponent). Nothing for any other
/// text ("+3", ".5", "5.", "nan", "inf", "0x10", "1_000", "1.2.3", "-", a
/// blank, a NUL byte, full-width digits, the minus sign U+2212) and for a
/// number beyond the range of a double. An underflow reads as strtod reads it.
std::optional<double> WholeNumber(std::string_view text);

/// The whole text has the form WholeNumber takes, whatever its size.
bool HasNumberForm(std::string_view text);

/// WholeNumber of a field padded with blanks (code 32) on either side; an
/// empty or blank field is no number.
std::optional<double> PaddedNumber(std::string_view field);

/// The integer a number's text spells: WholeNumber with its fraction
/// dropped, as C's atoi takes "1.000" as 1. Nothing outside `low`..`high`.
std::optional<long long> WholeInteger(std::string_view text, long long low, long long high);

/// The integer of `text` when the whole text is a whole number in `spelling`
/// (IntegerLength: a sign and digits, no point, no exponent) within
/// `low`..`high`; nothing for any other text.
std::optional<long long> IntegerValue(std::string_view text, NumberSpelling spelling, long long low, long long high);

/// `field` shown in a message: blanks around it dropped, control bytes
/// (NUL among them) as "\xNN".
std::string NumberTextShown(std::string_view field);
