#include "checklist/pager.h"

#include <array>
#include <stdexcept>

#include "common/datafile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kListFile = "CHKLIST.TMP";
constexpr const char* kCountFile = "CHKCNT.TMP";
constexpr const char* kChapterFile = "QSB_00CHCK.PDT";
constexpr const char* kChapterTitle = "入力データチェックリスト";
constexpr std::size_t kJudgedLine = 5;  // the line of a form that holds its heading

const std::array<const char*, 4> kPageHeadings = {"【基本条件4】", "【杭寸法】", "【土質条件】", "【外力】"};

std::vector<std::string> ReadLines(const fs::path& path)
{
    DataFile file(path);
    if (!file.ok()) throw std::runtime_error(path.string() + " ファイルを開けません");
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadRawLine(line)) lines.push_back(line);
    return lines;
}

std::string FormName(std::size_t k) { return FormatLine("CHKLIST%zu.PFM", k); }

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
            if (++dataLines == kJudgedLine) break;
        }
        const std::string heading = ToCp932(kPageHeadings[expected]);
        const bool match = judged.compare(0, heading.size(), heading) == 0;
        newPage.push_back(match);
        if (match && expected + 1 < kPageHeadings.size()) ++expected;
    }
    return newPage;
}

void CountSections(const fs::path& folder)
{
    PageFile counts(folder / kCountFile);
    for (int n : SectionLineCounts(ReadLines(folder / kListFile))) counts.AppendBytes(FormatLine("%d", n));
    counts.Close();
}

void WritePages(const fs::path& folder, const JobHeader& job)
{
    const std::vector<std::string> list = ReadLines(folder / kListFile);
    const std::vector<std::string> countLines = ReadLines(folder / kCountFile);

    // Each section: its "@" line is dropped, its lines copied.
    std::vector<std::vector<std::string>> forms;
    std::size_t at = 0;
    for (const std::string& countLine : countLines) {
        const int n = Atoi(countLine);
        std::vector<std::string> form = {FormName(forms.size()), FormatLine("%d", n)};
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
    for (std::size_t k = 0; k < forms.size(); ++k) {
        if (newPage[k])
            chapter.PlaceOnNewPage(FormName(k));
        else
            chapter.Place(FormName(k));
    }
    chapter.Close();
}
