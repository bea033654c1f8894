#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "common/printf_text.h"

namespace {

void Append(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendPrintf(out, format, args);
    va_end(args);
}

TEST(PrintfText, FormatsAndAppendsWithoutTruncating)
{
    EXPECT_EQ(FormatLine("%d,%.3f,%s", 7, -0.5, "x"), "7,-0.500,x");
    EXPECT_EQ(FormatLine("%s", ""), "");
    const std::string wide(5000, 'a');
    EXPECT_EQ(FormatLine("%s!", wide.c_str()), wide + "!");

    std::string text = "head\n";
    Append(text, "%11d\n", 42);
    Append(text, "%s", "");
    EXPECT_EQ(text, "head\n         42\n");
}

}  // namespace
