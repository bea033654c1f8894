// Output files of Mirelka: ASCII lines with C printf conversions, CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/printf_text.h"  // FormatLine
#include "platform/files.h"

/// Replaces `path` (an older file stays whole on a failure) by the lines,
/// every one ended by CR LF. Throws std::runtime_error naming the file when
/// it cannot be written, and before writing when a line holds an infinity or
/// a NaN.
void WriteCrLfLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

/// As WriteCrLfLines, into `outputs`: `path` changes only when they are committed.
void WriteCrLfLines(OutputSet& outputs, const std::filesystem::path& path, const std::vector<std::string>& lines);
