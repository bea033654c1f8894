#include "checklist/checklist_text.h"

#include <algorithm>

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

int ShownColumns(std::string_view cp932)
{
    int columns = 0;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        if (cp932[i] == '$' && i + 1 < cp932.size() &&
            (cp932[i + 1] == 'U' || cp932[i + 1] == 'S' || cp932[i + 1] == 'Z')) {
            ++i;
            continue;
        }
        ++columns;
    }
    return columns;
}

ListTable::ListTable(std::vector<std::vector<std::string>> heads, int indent, int gap)
    : indent_(indent),
      gap_(gap)
{
    for (const auto& line : heads) {
        std::vector<std::string>& converted = heads_.emplace_back();
        for (const std::string& head : line) converted.push_back(ToCp932(head));
    }
}

void ListTable::AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

void ListTable::AlignLeft(std::size_t column)
{
    if (left_.size() <= column) left_.resize(column + 1, false);
    left_[column] = true;
}

std::vector<int> ListTable::Widths() const
{
    std::vector<int> widths;
    auto widen = [&widths](const std::vector<std::string>& line) {
        if (widths.size() < line.size()) widths.resize(line.size(), 0);
        for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], ShownColumns(line[c]));
    };
    for (const auto& line : heads_) widen(line);
    for (const auto& row : rows_) widen(row);
    return widths;
}

void ListTable::Widen(std::vector<int>& widths) const
{
    const std::vector<int> own = Widths();
    widths.resize(std::max(widths.size(), own.size()), 0);
    for (std::size_t c = 0; c < own.size(); ++c) widths[c] = std::max(widths[c], own[c]);
}

void ListTable::Write(CheckListText& out, const std::vector<int>& atLeast) const
{
    std::vector<int> widths = Widths();
    for (std::size_t c = 0; c < widths.size() && c < atLeast.size(); ++c) widths[c] = std::max(widths[c], atLeast[c]);
    auto put = [&](const std::vector<std::string>& line, bool centred) {
        std::string text(static_cast<std::size_t>(indent_), ' ');
        for (std::size_t c = 0; c < line.size(); ++c) {
            const int room = widths[c] - ShownColumns(line[c]);
            const bool left = c < left_.size() && left_[c];
            const int before = centred ? (room + 1) / 2 : left ? 0 : room;
            if (c > 0) text.append(static_cast<std::size_t>(gap_), ' ');
            text.append(static_cast<std::size_t>(before), ' ');
            text += line[c];
            if (c + 1 < line.size()) text.append(static_cast<std::size_t>(room - before), ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out.Put("%s\n", Cp932Bytes{text});
    };
    for (const auto& line : heads_) put(line, true);
    if (rule_) {
        int columns = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) columns += widths[c] + (c > 0 ? gap_ : 0);
        std::string rule(static_cast<std::size_t>(indent_), ' ');
        for (int k = 0; k < columns; k += 2) rule += ToCp932("─");
        out.Put("%s\n", Cp932Bytes{rule});
    }
    for (const auto& row : rows_) put(row, false);
}
