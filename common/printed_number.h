// Numbers of the files the programs write to each other: a field is a number
// only when its whole text is one as their printf and Format calls print it.
#pragma once

#include <optional>
#include <string_view>

/// The value of `text` when the whole text is a number as the writers print
/// it ("%d", "%f", "%.3f", "#0.000"): an optional minus sign, digits, and an
/// optional point followed by digits ("12", "-0.500", "1088.8757"), then an
/// optional exponent ("1e308", "-2E+13": no writer prints one, but its size
/// is judged by the reader's limits as the same value in digits would be).
/// Nothing for any other text ("+3", ".5", "5.", "1,5", "0.170 00", a blank
/// or a NUL anywhere) and for a number beyond the range of a double.
std::optional<double> PrintedNumber(std::string_view text);
