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
    /// Appends one printf piece; "\n" inside it ends a line. A line longer
    /// than the page's columns goes on, from a blank before them, on a
    /// continuation line under its first character (FoldedLine).
    template <class... Args>
    void Put(std::string_view utf8Format, const Args&... args)
    {
        bytes_ += FormatCp932(utf8Format, args...);
        FoldEndedLines();
    }

    /// The text so far, CP932 with "\n" line ends.
    const std::string& Bytes() const { return bytes_; }

    /// The text's lines, without their line ends.
    std::vector<std::string> Lines() const;
    /// Writes the text as CP932 lines ending in CR LF.
    void Write(const std::filesystem::path& path) const;

private:
    void FoldEndedLines();

    std::string bytes_;
    std::size_t lineStart_ = 0;  // of the line not yet ended
};

/// Columns of a check-list page: the viewer narrows a form with a longer
/// line, so that its text no longer meets the rule of the page head.
constexpr int kPageColumns = 80;

/// Columns a CP932 text takes on the page: one a byte, the script markup
/// ("$U", "$S", "$Z") none.
int ShownColumns(std::string_view cp932);

/// A CP932 line (no line end) as lines of at most `columns` columns each:
/// broken after the last blank that leaves the most on the line (else where
/// the columns end, a character never split), every continuation under the
/// first character of the line, or further left where nothing else fits.
std::vector<std::string> FoldedLine(std::string_view cp932, int columns = kPageColumns);

/// `cp932` in pieces of at most `columns` columns each, a double-byte
/// character never split: broken at the last blank that fits (the blanks
/// at a break dropped), else where the columns end; one empty piece for an
/// empty text.
std::vector<std::string> WrappedPieces(std::string_view cp932, int columns);

/// `utf8Label`, then `cp932` carried on to continuation lines that start
/// under its first column, so that no line passes the page's columns; the
/// last piece is padded to the field and `utf8Close` ends it (a bracket).
void PutWrapped(CheckListText& out, std::string_view utf8Label, std::string_view cp932,
                std::string_view utf8Close = {});

/// A table whose columns are as wide as their widest head or value, so that
/// every value stands under its own head however wide it prints: values to
/// the right of their column, heads centred over it. A table wider than the
/// page is written in parts one under the other, each with the first column
/// (the labels) and as many of the next columns as fit.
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
    /// `atLeast` gives it (tables of one kind printed alike). Parts after the
    /// first follow a blank line.
    void Write(CheckListText& out, const std::vector<int>& atLeast = {}) const;

    /// The columns of each part the table is written in with `widths`: the
    /// first column and the next that fit the page beside it, at least one.
    std::vector<std::vector<std::size_t>> Parts(const std::vector<int>& widths) const;

private:
    void WritePart(CheckListText& out, const std::vector<int>& widths, const std::vector<std::size_t>& columns) const;

    std::vector<std::vector<std::string>> heads_;  // CP932
    std::vector<std::vector<std::string>> rows_;
    std::vector<bool> left_;
    int indent_, gap_;
    bool rule_ = false;
};

/// The moments M1..M3 and curvatures φ1..φ3 of a section, each line led by
/// its label (UTF-8; the two as wide), the values "%9.3f" (wider where they
/// need it): each φk and its value under Mk and its value.
void WriteMphiLines(CheckListText& out, std::string_view momentLabel, std::string_view curvatureLabel,
                    const cal::Mphi& s);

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
