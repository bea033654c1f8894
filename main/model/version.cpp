/*
 * Takes the first comma-separated field from the first line of a text file, and computes a number
 * from the digits at fixed places of such a text.
 */
#include "main/model/version.h"

#include "platform/textfile.h"

#include <cstdint>

std::optional<std::string> GetSysVer(const std::filesystem::path& file)
{
    LineTable lines;
    try {
        lines = ReadTextLines(file);
    } catch (const std::exception&) {
        return std::nullopt;  // the caller names the file in its message
    }
    if (lines.empty()) return std::nullopt;
    const std::string field(lines[0].substr(0, lines[0].find(',')));
    if (field.empty()) return std::nullopt;
    return field;
}

float GetVerNum(const std::string& sysVerText)
{
    auto digit = [&](std::size_t k) -> int16_t {
        // k counts characters from 1, so a text shorter than k gives 0.
        if (k > sysVerText.size()) return 0;
        const char c = sysVerText[k - 1];
        return (c >= '0' && c <= '9') ? static_cast<int16_t>(c - '0') : 0;
    };
    // The largest result, 20000 + 9000 + 900 + 9 = 29909, still fits int16_t.
    const int16_t version = static_cast<int16_t>(20000 + 1000 * digit(1) + 100 * digit(3) + digit(5));
    return static_cast<float>(version);
}
