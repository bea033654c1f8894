// The text of the check list "CHKLIST.TMP" as it is built: printf pieces
// with UTF-8 literals, converted to CP932 before formatting so that widths
// count CP932 bytes; texts read from files pass as Cp932Bytes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "checklist/checklist_data.h"
#include "common/report_pages.h"

class CheckListText {
public:
    /// Appends one printf piece; "\n" inside it ends a line.
    template <class... Args>
    void Put(std::string_view utf8Format, const Args&... args)
    {
        bytes_ += FormatCp932(utf8Format, args...);
    }

    /// The text so far, CP932 with "\n" line ends.
    const std::string& Bytes() const { return bytes_; }

    /// Writes the text as CP932 lines ending in CR LF.
    void Write(const std::filesystem::path& path) const;

private:
    std::string bytes_;
};

/// Columns a CP932 text takes on the page: one a byte, the script markup
/// ("$U", "$S", "$Z") none.
int ShownColumns(std::string_view cp932);

/// A table whose columns are as wide as their widest head or value, so that
/// every value stands under its own head however wide it prints: values to
/// the right of their column, heads centred over it.
class ListTable {
public:
    /// `heads`: the head lines, a text for every column (UTF-8, script markup
    /// allowed); the table starts after `indent` blanks, its columns `gap` apart.
    ListTable(std::vector<std::vector<std::string>> heads, int indent, int gap);

    /// One row: a piece for every column, as FormatCp932 makes it.
    void AddRow(std::vector<std::string> cells);

    /// The rows' pieces of `column` to its left (a column of labels).
    void AlignLeft(std::size_t column);

    /// A rule of "─" under the heads, as wide as the table.
    void RuleUnderHeads() { rule_ = true; }

    /// Columns each column needs: its widest head or value.
    std::vector<int> Widths() const;

    /// `widths` widened to this table's where it needs more.
    void Widen(std::vector<int>& widths) const;

    /// The heads and the rows, a line each; a column at least as wide as
    /// `atLeast` gives it (tables of one kind printed alike).
    void Write(CheckListText& out, const std::vector<int>& atLeast = {}) const;

private:
    std::vector<std::vector<std::string>> heads_;  // CP932
    std::vector<std::vector<std::string>> rows_;
    std::vector<bool> left_;
    int indent_, gap_;
    bool rule_ = false;
};

/// Name of `code` in a fixed table; empty for a code outside it.
template <std::size_t N>
const char* NameOf(const std::array<const char*, N>& names, int code)
{
    return code >= 0 && code < static_cast<int>(N) ? names[code] : "";
}

// The section writers, in the order they append to the list.
void WriteBasicConditions(CheckListText& out, const CCheckListData& d);
void WriteSuperstructure(CheckListText& out, const CCheckListData& d);
void WriteKuiSize(CheckListText& out, const CCheckListData& d);
void WriteInstallation(CheckListText& out, const CCheckListData& d);
void WriteSoil(CheckListText& out, const CCheckListData& d);
void WriteGaibu(CheckListText& out, const CCheckListData& d);

/// Piles of a row printed side by side: groups of five columns, the last
/// group holding the rest.
struct KuiColumnGroup {
    int first;  // column index, from 0
    int count;
};
std::vector<KuiColumnGroup> KuiColumnGroups(int columns);
