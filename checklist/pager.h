// The check list cut into report pages: "CHKLIST.TMP" is a sequence of
// sections, each opened by a line beginning with "@"; every section becomes
// one text form "CHKLIST%d.PFM", and the chapter "QSB_00CHCK.PDT" places the
// forms in order, starting a new page at the four main headings and
// repeating a pile row's caption over the forms that continue the row.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/report_pages.h"  // JobHeader

/// Lines of each section: the lines after its "@" line up to the next one.
/// Lines before the first "@" line are dropped.
std::vector<int> SectionLineCounts(const std::vector<std::string>& lines);

/// For each form (its file lines: name, count, text), whether the chapter
/// places it on a new page: its fifth line that does not begin with "$" (or
/// its last such line) begins with the next expected main heading, taken in
/// the order 【基本条件4】, 【杭寸法】, 【土質条件】, 【外力】; the last stays expected.
std::vector<bool> NewPageForms(const std::vector<std::vector<std::string>>& forms);

/// For each form (its file lines), the caption of the pile row it continues,
/// or nothing: a form that opens a row has the row's caption ("法線平行方向
/// ... 列目") among its first two lines, and the forms after it that start
/// with text (the next pile's soil table, the next group of piles) continue
/// that row. The chapter repeats the caption over them after a page break.
std::vector<std::string> ContinuedRows(const std::vector<std::vector<std::string>>& forms);

/// Writes "CHKCNT.TMP" into `folder`: the SectionLineCounts of `list`, the
/// lines of "CHKLIST.TMP", which it returns.
std::vector<int> CountSections(const std::filesystem::path& folder, const std::vector<std::string>& list);

/// Writes the forms and "QSB_00CHCK.PDT" from the lines of "CHKLIST.TMP" and
/// the line counts of its sections, and "CHKHEAD.PFM", the form of a row
/// caption repeated over the forms that continue its row, when there are
/// such forms.
void WritePages(const std::filesystem::path& folder, const JobHeader& job, const std::vector<std::string>& list,
                const std::vector<int>& sections);
