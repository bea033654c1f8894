#include "generator/output_file.h"

#include <fstream>
#include <stdexcept>

void WriteCrLfLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (HasNonFiniteField(lines[k]))
            throw std::runtime_error(path.string() + " " + std::to_string(k + 1) + "行目: 計算値 \"" +
                                     lines[k] + "\" が有限の値ではありません");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
    out.close();
    if (!out) throw std::runtime_error(path.string() + " ファイルを作成できません");
}
