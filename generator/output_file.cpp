#include "generator/output_file.h"

#include <stdexcept>

#include "common/crlf_file.h"

void WriteCrLfLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (HasNonFiniteField(lines[k]))
            throw std::runtime_error(path.string() + " " + std::to_string(k + 1) + "行目: 計算値 \"" + lines[k] +
                                     "\" が有限の値ではありません");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteCrLfFile<std::runtime_error>(path, text, path.string() + " ファイルを作成できません");
}
