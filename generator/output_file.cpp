/*
 * Joins the output lines into one text and hands it either straight to disk or to an OutputSet.
 * Both overloads go through the same check for non-finite values and turn a nonzero error code
 * into an exception that names the file.
 */
#include "generator/output_file.h"

#include <stdexcept>

#include "common/crlf_file.h"

namespace {

std::runtime_error WriteFailure(const std::filesystem::path& path, int error)
{
    return std::runtime_error(path.string() + " ファイルを作成できません（" + SystemReason(error) + "）");
}

std::string CheckedText(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (HasNonFiniteField(lines[k]))
            throw std::runtime_error(path.string() + " " + std::to_string(k + 1) + "行目: 計算値 \"" + lines[k] +
                                     "\" が有限の値ではありません");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

void WriteCrLfLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    // The text is built as an argument, so a rejected line throws before the write begins.
    if (const int error = TryWriteCrLfFile(path, CheckedText(path, lines))) throw WriteFailure(path, error);
}

void WriteCrLfLines(OutputSet& outputs, const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    if (const int error = outputs.Add(path, CrLfBytes(CheckedText(path, lines)))) throw WriteFailure(path, error);
}
