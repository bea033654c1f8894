// The system version of "SYSVER.DAT" and the data version derived from it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// The first field of the first line of `file` (up to the first comma or the
/// line end); nothing when the file cannot be read or the field is empty.
std::optional<std::string> GetSysVer(const std::filesystem::path& file);

/// 20000 + 1000*d1 + 100*d3 + d5, dk the digit at character k of the version
/// text (any other character, or a missing one, counts 0): "1.2.0" -> 21200.
float GetVerNum(const std::string& sysVerText);
