#include "checklist/checklist_text.h"

void CheckListText::Write(const std::filesystem::path& path) const
{
    PageFile file(path);
    std::size_t start = 0;
    while (start < bytes_.size()) {
        std::size_t end = bytes_.find('\n', start);
        if (end == std::string::npos) end = bytes_.size();
        file.AppendBytes(std::string_view(bytes_).substr(start, end - start));
        start = end + 1;
    }
    file.Close();
}
