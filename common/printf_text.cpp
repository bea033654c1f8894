#include "common/printf_text.h"

#include <cstdio>

void AppendPrintf(std::string& out, const char* format, va_list args)
{
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    if (length > 0) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        out.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

std::string FormatLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;
    AppendPrintf(text, format, args);
    va_end(args);
    return text;
}

bool HasNonFiniteField(std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t k = 0; k <= text.size(); ++k) {
        const char c = k < text.size() ? text[k] : '\n';
        if (c != ',' && c != ' ' && c != '\n' && c != '\r') continue;
        std::string_view field = text.substr(start, k - start);
        if (!field.empty() && (field[0] == '-' || field[0] == '+')) field.remove_prefix(1);
        if (field == "inf" || field == "nan" || field == "INF" || field == "NAN") return true;
        start = k + 1;
    }
    return false;
}
