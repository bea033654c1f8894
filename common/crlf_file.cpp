/*
 * Builds the whole CR LF text in memory, then replaces the file in one call; "\r\n" input would
 * become "\r\r\n".
 */
#include "common/crlf_file.h"

std::string CrLfBytes(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

int TryWriteCrLfFile(const std::filesystem::path& path, std::string_view text)
{
    return ReplaceFileBytes(path, CrLfBytes(text));
}
