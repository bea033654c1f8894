// The job name as the pages print it: the header of every page carries the
// job title, and the check list prints the name in its job-name lines.
#pragma once

#include "common/datafile.h"
#include "common/report_pages.h"
#include "platform/textfile.h"
#include "viewer/tests/page_rules.h"

#include <string>
#include <vector>

namespace palinor::page_rules {

/// The header line of a page (chapter title, job title, date and time), read
/// left to right without blanks.
inline std::string HeaderText(const Page& page)
{
    constexpr double kHeaderRule = 165;  // the header stands above it
    std::string text;
    for (const Shape& s : page.shapes)
        if (const auto* run = std::get_if<TextRun>(&s); run != nullptr && run->angle == 0 && run->y < kHeaderRule)
            text += Text(run->glyphs);
    return Squeezed(text);
}

/// Every way `pages` fail to print the job name `jobName` (UTF-8, as typed)
/// as typed, one message each:
///   - each page's header shows the job title, "$" and all: the whole name
///     when it fits in kTitleBytes, otherwise as much of it as fits with
///     "…" after it;
///   - the check list's job-name lines (the name carried on under itself)
///     read "◎業務名称［" + the name + "］", each "$" printed as "＄": its
///     lines are form lines, where a "$" would start a field or a script.
/// A text is compared as the files keep it (CP932 and back: a half-width
/// yen sign is "\" there) and without its blanks.
inline std::vector<std::string> JobNameFaults(const std::vector<Page>& pages, const std::string& jobName)
{
    std::vector<std::string> faults;
    const std::string typed = Utf8ToCp932(jobName);
    const std::string cutMark = "…";
    const std::string title =
        typed.size() <= kTitleBytes
            ? Squeezed(Cp932ToUtf8(typed))
            : Squeezed(Cp932ToUtf8(Cp932Prefix(typed, kTitleBytes - Utf8ToCp932(cutMark).size()))) + cutMark;
    std::string listed;
    for (const char c : jobName) listed += c == '$' ? std::string("＄") : std::string(1, c);
    const std::string expected = "◎業務名称［" + Squeezed(Cp932ToUtf8(Utf8ToCp932(listed))) + "］";

    int lists = 0;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string where = "page " + std::to_string(k + 1) + ": ";
        if (HeaderText(pages[k]).find(title) == std::string::npos)
            faults.push_back(where + "the header \"" + HeaderText(pages[k]) + "\" lacks the job title \"" + title +
                             "\"");
        const std::map<double, std::string> lines = PageLines(pages[k]);
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            if (!line->second.starts_with("◎業務名称")) continue;
            ++lists;
            std::string shown = line->second;
            while (!shown.ends_with("］") && std::next(line) != lines.end()) shown += (++line)->second;
            if (shown != expected) faults.push_back(where + "the job name prints \"" + shown + "\"");
        }
    }
    if (lists != 1) faults.push_back(std::to_string(lists) + " job-name lines in the check list, not one");
    return faults;
}

}  // namespace palinor::page_rules
