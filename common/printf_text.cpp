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
