/*
 * Cuts the list into one form file per section and binds the forms into a chapter. CountSections
 * runs first, since WritePages finds each section by these counts. WritePages keeps every form in
 * memory as its file lines; NewPageForms and ContinuedRows read them to settle page starts and
 * repeated captions before any form is placed. That has to be known in advance, because a
 * repetition is switched on after one form for the sake of the next.
 */
#include "checklist/pager.h"

#include <algorithm>
#include <array>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCountFile = "CHKCNT.TMP";
constexpr const char* kChapterFile = "QSB_00CHCK.PDT";
constexpr const char* kChapterTitle = "入力データチェックリスト";
constexpr const char* kRowHeadForm = "CHKHEAD.PFM";
constexpr std::size_t kJudgedLine = 5;          // the line of a form that holds its heading
constexpr std::size_t kRowCaptionColumns = 64;  // the field of the repeated row caption
constexpr std::size_t kFirstText = 2;           // a form's lines: its name, its count, its text

const std::array<const char*, 4> kPageHeadings = {"【基本条件4】", "【杭寸法】", "【土質条件】", "【外力】"};

std::string FormName(std::size_t k) { return FormatLine("CHKLIST%zu.PFM", k); }

bool IsBlankLine(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

/// A pile row's caption: "法線平行方向" and the row ("  1列目", " 杭 2列目").
bool IsRowCaption(const std::string& line)
{
    static const std::string direction = ToCp932("法線平行方向"), row = ToCp932("列目");
    const std::size_t start = line.find_first_not_of(' ');
    const std::size_t end = line.find_last_not_of(' ');
    // A blank line drops out first, since compare throws for a start of npos. The length test
    // keeps the two texts from overlapping and `end + 1 - row.size()` from running below zero:
    // with 12 and 4 bytes, the trimmed line needs at least 16.
    return start != std::string::npos && line.compare(start, direction.size(), direction) == 0 &&
           end + 1 >= start + direction.size() + row.size() && line.compare(end + 1 - row.size(), row.size(), row) == 0;
}

/// The row caption among the first two text lines of a form that opens a row.
std::string OwnRowCaption(const std::vector<std::string>& form)
{
    for (std::size_t i = kFirstText; i < form.size() && i < kFirstText + 2; ++i)
        if (IsRowCaption(form[i])) return form[i];
    return {};
}

}  // namespace

std::vector<int> SectionLineCounts(const std::vector<std::string>& lines)
{
    std::vector<int> counts;
    bool started = false;
    int count = 0;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '@') {
            if (started) counts.push_back(count);
            started = true;
            // This also discards what was counted before the first "@": "x", "@", "a", "b", "@"
            // gives 2 and 0.
            count = 0;
        } else {
            ++count;
        }
    }
    if (started) counts.push_back(count);
    return counts;
}

std::vector<bool> NewPageForms(const std::vector<std::vector<std::string>>& forms)
{
    std::vector<bool> newPage;
    std::size_t expected = 0;
    for (const auto& form : forms) {
        std::string judged;
        std::size_t dataLines = 0;
        for (const std::string& line : form) {
            if (!line.empty() && line.front() == '$') continue;
            judged = line;
            // The name and the count are lines of the form too, so without "$" lines the fifth is
            // the third line of text.
            if (++dataLines == kJudgedLine) break;
        }
        const std::string heading = ToCp932(kPageHeadings[expected]);
        const bool match = judged.compare(0, heading.size(), heading) == 0;
        newPage.push_back(match);
        // Moving on only after a match makes the order count: 【杭寸法】 starts no page until 【基本条件4】
        // has been found.
        if (match && expected + 1 < kPageHeadings.size()) ++expected;
    }
    return newPage;
}

std::vector<std::string> ContinuedRows(const std::vector<std::vector<std::string>>& forms)
{
    std::vector<std::string> rows;
    std::string caption;  // of the row open now
    for (const auto& form : forms) {
        const std::string own = OwnRowCaption(form);
        // A form that starts with a blank line, or has no text, closes the row for those after it.
        // Forms with caption A, text, a blank first line and text give "", A, "", "".
        const bool continues =
            own.empty() && form.size() > kFirstText && !IsBlankLine(form[kFirstText]) && !caption.empty();
        rows.push_back(continues ? caption : std::string());
        if (!own.empty())
            caption = own;
        else if (!continues)
            caption.clear();
    }
    return rows;
}

std::vector<int> CountSections(const fs::path& folder, const std::vector<std::string>& list)
{
    const std::vector<int> sections = SectionLineCounts(list);
    PageFile counts(folder / kCountFile);
    for (int n : sections) counts.AppendBytes(FormatLine("%d", n));
    counts.Close();
    return sections;
}

void WritePages(const fs::path& folder, const JobHeader& job, const std::vector<std::string>& list,
                const std::vector<int>& sections)
{
    // Each section: its "@" line is dropped, its lines copied.
    std::vector<std::vector<std::string>> forms;
    std::size_t at = 0;
    for (const int n : sections) {
        std::vector<std::string> form = {FormName(forms.size()), FormatLine("%d", n)};
        // The position comes from adding up the counts, so `sections` must have been counted from
        // this same list.
        ++at;  // the "@" line
        for (int k = 0; k < n && at < list.size(); ++k) form.push_back(list[at++]);
        PageFile file(folder / form.front());
        for (const std::string& line : form) file.AppendBytes(line);
        file.Close();
        forms.push_back(std::move(form));
    }

    ChapterFile chapter(folder / kChapterFile, kChapterTitle, job);
    chapter.Caption(0, kChapterTitle);
    const std::vector<bool> newPage = NewPageForms(forms);
    // The forms that continue a row go under its caption, repeated at the top
    // of each page they start.
    const std::vector<std::string> rows = ContinuedRows(forms);
    bool repeating = false;
    for (std::size_t k = 0; k < forms.size(); ++k) {
        // Testing for an empty entry is enough to tell two rows apart: the form that opens the
        // next row has its own caption and therefore an empty entry, so the old repetition ends
        // there.
        if (repeating && rows[k].empty()) {
            chapter.EndRepeatHead();
            repeating = false;
        }
        if (newPage[k])
            chapter.PlaceOnNewPage(FormName(k));
        else
            chapter.Place(FormName(k));
        // Switched on only after the form that opens the row is placed, as that form already shows
        // the caption itself.
        if (!repeating && k + 1 < forms.size() && !rows[k + 1].empty()) {
            chapter.RepeatHead(kRowHeadForm);
            chapter.Field(1, "%s", Cp932Bytes{rows[k + 1]});
            repeating = true;
        }
    }
    if (repeating) chapter.EndRepeatHead();
    chapter.Close();
    // "$01" and 61 carets make up the 64 columns of the caption field, the one filled as field 1
    // above.
    if (std::any_of(rows.begin(), rows.end(), [](const std::string& row) { return !row.empty(); }))
        WriteTextForm(folder / kRowHeadForm, {"$01" + std::string(kRowCaptionColumns - 3, '^'), ""});
}
