// The one writer of the child programs' text files: lines ended by CR LF.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

/// Creates `path` (replacing an older file) from `text`, whose lines end in
/// "\n", writing every "\n" as CR LF. The bytes are written as given (CP932
/// trail bytes are never 0x0A). Returns 0, or the errno of the failure.
int TryWriteCrLfFile(const std::filesystem::path& path, std::string_view text);

/// As TryWriteCrLfFile; a failure throws Error(failure), with the system's
/// reason appended when `appendReason` is set.
template <class Error>
void WriteCrLfFile(const std::filesystem::path& path, std::string_view text, const std::string& failure,
                   bool appendReason = false)
{
    if (const int error = TryWriteCrLfFile(path, text))
        throw Error(appendReason ? failure + std::strerror(error) : failure);
}
