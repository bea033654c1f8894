#include "generator/output_file.h"

#include <fstream>
#include <stdexcept>

void WriteCrLfLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
    out.close();
    if (!out) throw std::runtime_error(path.string() + " ファイルを作成できません");
}
