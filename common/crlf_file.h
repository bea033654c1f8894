// The one writer of the child programs' text files: lines ended by CR LF.
// A file is written whole or not at all (platform/files.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

/// `text`, whose lines end in "\n", with every "\n" written as CR LF. The
/// bytes pass as given (CP932 trail bytes are never 0x0A).
std::string CrLfBytes(std::string_view text);

/// Replaces `path` (an older file stays whole on any failure) by `text` as
/// CrLfBytes. Returns 0, or the errno of the failure.
int TryWriteCrLfFile(const std::filesystem::path& path, std::string_view text);

/// As TryWriteCrLfFile; a failure throws Error(failure + "（<reason>）").
template <class Error>
void WriteCrLfFile(const std::filesystem::path& path, std::string_view text, const std::string& failure)
{
    if (const int error = TryWriteCrLfFile(path, text)) throw Error(failure + "（" + SystemReason(error) + "）");
}
