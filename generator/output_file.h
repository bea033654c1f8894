// Output files of Mirelka: ASCII lines with C printf conversions, CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/printf_text.h"  // FormatLine

/// Creates `path` (replacing an older file) with every line ended by CR LF.
/// Throws std::runtime_error naming the file when it cannot be written, and
/// before creating it when a line holds an infinity or a NaN.
void WriteCrLfLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
