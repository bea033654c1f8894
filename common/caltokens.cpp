#include "common/caltokens.h"

#include <stdexcept>

CalTokens::CalTokens(const std::filesystem::path& path) : path_(path), file_(path)
{
    if (!file_.ok()) throw std::runtime_error(path.string() + " ファイルを開けません");
}

void CalTokens::PositionalLine() { ReadLineByPosition(line_, file_); }

void CalTokens::Line() { ReadDataLine(line_, file_); }

double CalTokens::Real()
{
    std::string token;
    NextToken(line_, token);
    return Atof(token);
}

int CalTokens::Int()
{
    std::string token;
    NextToken(line_, token);
    return Atoi(token);
}

int CalTokens::Count(int max, const char* what)
{
    const int n = Int();
    if (n < 0 || n > max)
        throw std::runtime_error(path_.string() + ": " + what + " " + std::to_string(n) + " が 0～" +
                                 std::to_string(max) + " の範囲外です");
    return n;
}
