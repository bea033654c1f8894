/*
 * Reads the job title and run time for the page headers, and writes the report's chapter, form and
 * figure files. A page object gathers its lines in memory as CP932 bytes; Close() writes them to
 * disk at once or, while a PageSet is open, hands them to that set, whose Commit() writes the
 * pages together. PageWritten and DropPage follow the same switch between set and disk. The open
 * set and the callback are plain file-wide pointers without a lock, so all of this belongs on one
 * thread.
 */
#include "common/report_pages.h"

#include <algorithm>

#include "common/crlf_file.h"
#include "common/datafile.h"
#include "platform/files.h"
#include "platform/line_ends.h"
#include "platform/number_text.h"
#include "platform/textfile.h"

namespace {

// The three two-digit numbers of a "yy/mm/dd" or "hh:nn:ss" line, or the
// refusal naming the file and the line.
void ReadThreeNumbers(const DataFile& file, const std::string& line, char separator, int& first, int& second,
                      int& third)
{
    constexpr std::size_t kLength = 8;  // "dd/dd/dd": numbers at 0, 3 and 6
    constexpr std::size_t kStride = 3;
    // The length is tested first, which makes the reads at 2 and 5 valid for a short line.
    bool ok = line.size() == kLength && line[2] == separator && line[5] == separator;
    int* numbers[] = {&first, &second, &third};
    for (std::size_t k = 0; ok && k < 3; ++k) {
        const std::string_view digits = std::string_view(line).substr(kStride * k, 2);
        // A blank is refused like any other character that is no digit: "24/ 3/05" fails at its
        // second number. The first is stored by then, but the throw below follows.
        ok = digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (ok) *numbers[k] = (digits[0] - '0') * 10 + (digits[1] - '0');
    }
    if (!ok)
        throw std::runtime_error(file.path().filename().string() + " " + std::to_string(file.lineNumber()) +
                                 "行目: 日時「" + NumberTextShown(line) + "」を読めません");
}

[[noreturn]] void RefuseDateTime(const DataFile& file, const std::string& line, const char* what)
{
    throw std::runtime_error(file.path().filename().string() + " " + std::to_string(file.lineNumber()) + "行目: 「" +
                             NumberTextShown(line) + "」はありえない" + what + "です");
}

/// The numbers of a "yy/mm/dd" line name a day of the calendar (yy: 2000 +
/// yy, so 00 is a leap year), those of a "hh:nn:ss" line a time of day.
bool IsRunDate(int year, int month, int day)
{
    constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes kDays. February passes here with 29 days, and the next
    // line settles the leap year.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    // Division by 4 is enough for 2000 to 2099: 24/02/29 is accepted, while 23/02/29 leaves a
    // remainder of 3 and is refused.
    return month != 2 || day < 29 || year % 4 == 0;
}

// Lower bounds need no test, as two digits cannot form a negative number.
bool IsRunTime(int hour, int minute, int second) { return hour <= 23 && minute <= 59 && second <= 59; }

/// The file holds no line after the ones read: a further line is refused
/// naming it.
void ExpectNoMoreLines(DataFile& file)
{
    std::string extra;
    if (file.ReadRawLine(extra))
        throw std::runtime_error(file.path().filename().string() + " " + std::to_string(file.lineNumber()) +
                                 "行目: 余分な行があります「" + NumberTextShown(Cp932Prefix(extra, 60)) + "」");
}

std::size_t CommaSeparatedCount(std::string_view line)
{
    // A line without a comma, even an empty one, counts as one entry. Every comma separates, so a
    // cell's text cannot contain one.
    std::size_t count = 1;
    for (const char c : line)
        if (c == ',') ++count;
    return count;
}

std::string JoinNumbers(const std::vector<int>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(numbers[i]);
    }
    return text;
}

void CheckEntries(const std::filesystem::path& path, std::string_view line, std::size_t columns)
{
    if (CommaSeparatedCount(line) != columns)
        throw std::invalid_argument(path.filename().string() + ": \"" + std::string(line) + "\" does not hold " +
                                    std::to_string(columns) + " entries");
}

}  // namespace

std::string ReportInputFailure(const std::string& name, const std::string& reason)
{
    const std::string file = "報告書作成用ファイル(" + name + ")";
    return reason == kFileMissing ? file + "が見つかりません" : file + "を読めません（" + reason + "）";
}

std::string ToCp932(std::string_view utf8) { return Utf8ToCp932(utf8); }

// A "$" opens the commands that ChapterFile writes, so text taken from data must not bring its
// own. The result grows by one byte for each one replaced.
std::string LiteralPageText(std::string_view cp932)
{
    constexpr std::string_view kFullWidthDollar = "\x81\x90";
    // "$" (0x24) is never the second byte of a double-byte CP932 character,
    // whose second bytes run from 0x40: a byte-wise replacement is safe.
    std::string text;
    text.reserve(cp932.size());
    for (const char c : cp932) {
        if (c == '$')
            text += kFullWidthDollar;
        else
            text += c;
    }
    return text;
}

std::string HeaderTitle(std::string_view cp932)
{
    if (cp932.size() <= kTitleBytes) return std::string(cp932);
    static const std::string cutMark = ToCp932("…");
    // The mark's bytes are taken off the limit first, so the cut title and its mark fit in
    // kTitleBytes together. A plain substr could split a double-byte character.
    return Cp932Prefix(cp932, kTitleBytes - cutMark.size()) + cutMark;
}

// Returns false with `title` untouched when the file is not ok, and throws when it opens but
// breaks the format, so a caller can tell the two apart. `title` is set before the check for
// further lines and may have changed when that one throws.
bool ReadJobTitle(const std::filesystem::path& path, std::string& title)
{
    DataFile file(path);
    if (!file.ok()) return false;
    // The main program writes the name as one line, also when it is empty:
    // a file without that line is no file of a run.
    if (file.empty()) throw std::runtime_error(path.filename().string() + ": ファイルが空です(業務名の行がありません)");
    // The line is written with its line end: a file cut inside it is none.
    if (const std::optional<std::string> bytes = ReadFileBytes(path);
        !bytes || !(bytes->ends_with('\n') || bytes->ends_with('\r')))
        throw std::runtime_error(path.filename().string() +
                                 " 1行目: 業務名の行が改行で終わっていません（書き出しが途中で終わっています）");
    std::string line;
    file.ReadRawLine(line);
    if (const std::string why = ControlCharacterReason(line, "業務名"); !why.empty())
        throw std::runtime_error(path.filename().string() + " 1行目: " + why);
    title = HeaderTitle(line);
    ExpectNoMoreLines(file);
    return true;
}

bool ReadRunDateTime(const std::filesystem::path& path, JobHeader& job)
{
    DataFile file(path);
    if (!file.ok()) return false;
    if (file.empty()) throw std::runtime_error(path.filename().string() + ": ファイルが空です");
    std::string date;
    std::string time;
    file.ReadRawLine(date);
    ReadThreeNumbers(file, date, '/', job.year, job.month, job.day);
    // Checked before the time line is read, because the refusal names the file's current line
    // number.
    if (!IsRunDate(job.year, job.month, job.day)) RefuseDateTime(file, date, "日付");
    if (!file.ReadRawLine(time))
        throw std::runtime_error(path.filename().string() + ": ファイルが途中で終わっています");
    ReadThreeNumbers(file, time, ':', job.hour, job.minute, job.second);
    if (!IsRunTime(job.hour, job.minute, job.second)) RefuseDateTime(file, time, "時刻");
    ExpectNoMoreLines(file);
    return true;
}

std::string HeaderLine(const JobHeader& job)
{
    // Six numbers of four columns and eight blanks put the title at byte 32. The year stays as
    // read, two digits: 24/03/05 begins "  24   3   5".
    return FormatLine("%4d%4d%4d%4d%4d%4d        ", job.year, job.month, job.day, job.hour, job.minute, job.second) +
           job.title;
}

void PageFile::AppendBytes(std::string_view cp932)
{
    bytes_ += cp932;
    bytes_ += '\n';  // CR LF on Close
}

namespace {

PageSet* openSet = nullptr;  // the set that Close() hands its pages to
void (*pageFileWritten)(const std::filesystem::path& path) = nullptr;

std::string CannotCreate(const std::filesystem::path& path) { return path.string() + " ファイルを作成できません"; }

}  // namespace

// Replaces the function set before; null turns the notice off.
void SetPageFileWritten(void (*written)(const std::filesystem::path& path)) { pageFileWritten = written; }

PageSet::PageSet(std::filesystem::path mark, bool (*ownName)(std::string_view name))
    : mark_(std::move(mark)),
      ownName_(ownName)
{
    // The throw comes before the assignment and the destructor does not run for a failed
    // constructor, so the first set stays open.
    if (openSet != nullptr) throw std::logic_error("a second PageSet opened");
    openSet = this;
}

PageSet::~PageSet()
{
    // Commit() has already cleared the pointer, and another set may have opened since; the
    // comparison keeps this one from closing it. A set destroyed without Commit() writes none of
    // its pages.
    if (openSet == this) openSet = nullptr;
}

void PageSet::Commit(const std::vector<MarkedFile>& inputs)
{
    // Cleared before anything can fail, so a page closed from here on goes to disk and a new set
    // may open even when this commit throws.
    openSet = nullptr;
    OutputSet outputs;
    // Pages were kept with bare "\n" ends and get their CR LF here. A page that cannot be added
    // throws before CommitMarked is reached.
    for (const auto& [path, bytes] : pages_) {
        if (const int error = outputs.Add(path, CrLfBytes(bytes)))
            throw PageFileError(CannotCreate(path) + "（" + SystemReason(error) + "）");
    }
    std::filesystem::path failed;
    if (const int error = outputs.CommitMarked(mark_, ownName_, &failed, inputs))
        throw PageFileError(CannotCreate(failed) + "（" + SystemReason(error) + "）");
}

bool PageWritten(const std::filesystem::path& path)
{
    // With a set open the disk is not asked, so a file left by an earlier run does not count as
    // written.
    if (openSet == nullptr) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }
    return openSet->index_.count(path) > 0;
}

void DropPage(const std::filesystem::path& path)
{
    if (openSet == nullptr) {
        std::error_code ignored;  // none there is what we want
        std::filesystem::remove(path, ignored);
        return;
    }
    const auto at = openSet->index_.find(path);
    if (at == openSet->index_.end()) return;
    // Copied out because the erase below invalidates `at`.
    const std::size_t dropped = at->second;
    openSet->index_.erase(at);
    openSet->pages_.erase(openSet->pages_.begin() + static_cast<std::ptrdiff_t>(dropped));
    // The index has to follow the shifted vector: dropping page 1 of 0 to 3 turns 2 into 1 and 3
    // into 2, and leaves 0.
    for (auto& [page, k] : openSet->index_) k = k > dropped ? k - 1 : k;
}

void PageFile::Close()
{
    if (openSet == nullptr) {
        WriteCrLfFile<PageFileError>(path_, bytes_, CannotCreate(path_));
    } else {
        auto& pages = openSet->pages_;
        // pages.size() is the place the new page is about to take. For a path already there
        // emplace changes nothing and `at` leads to its old place, so the page keeps its position
        // in the order.
        const auto [at, added] = openSet->index_.emplace(path_, pages.size());
        if (added)
            pages.emplace_back(path_, bytes_);
        else
            pages[at->second].second = bytes_;  // a second Close() replaces the first, as on the disk
    }
    // Called in both cases, so with a set open the file need not be on disk yet.
    if (pageFileWritten) pageFileWritten(path_);
}

ChapterFile::ChapterFile(std::filesystem::path path, std::string_view title, const JobHeader& job)
    : PageFile(std::move(path))
{
    Text(title);
    // Appended as bytes because job.title is CP932 already.
    AppendBytes(HeaderLine(job));
}

void ChapterFile::Heading(int level, std::string_view text) { Printf("$M%d %s", level, text); }

void ChapterFile::Caption(int level, std::string_view text) { Printf("$N%d %s", level, text); }

void ChapterFile::Place(std::string_view form) { Printf("$0  %s", form); }

void ChapterFile::PlaceOnNewPage(std::string_view form) { Printf("$1  %s", form); }

void ChapterFile::PlaceWithFigure(std::string_view form, int gap, std::string_view figure)
{
    // An empty string at width `gap` prints that many blanks. A form name of 10 bytes with a gap
    // of 6 puts the figure at byte 20, where PlaceFigure puts it.
    Printf("$0  %s%*s%s", form, gap, "", figure);
}

void ChapterFile::PlaceFigure(std::string_view figure) { Printf("$1%18s%s", "", figure); }

void ChapterFile::RepeatHead(std::string_view form) { Printf("$H  %s", form); }

// The record of RepeatHead with no form name.
void ChapterFile::EndRepeatHead() { Text("$H  "); }

void ChapterFile::Block(int number) { Printf("$R  %2d", number); }

void ChapterFile::RowNumber(int number) { Printf("9  %2d", number); }

void WriteTextForm(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::optional<int> declaredCount)
{
    PageFile form(path);
    form.Text(path.filename().string());
    // `declaredCount` takes the place of the number of lines and is not compared with it.
    form.Printf("%d", declaredCount.value_or(static_cast<int>(lines.size())));
    for (const std::string& line : lines) form.Text(line);
    form.Close();
}

void WriteTableForm(const std::filesystem::path& path, const TableForm& table)
{
    const std::size_t columns = table.widths.size();
    PageFile form(path);
    form.Text(path.filename().string());
    std::string size = FormatLine("%zu,%zu,%d", table.rows.size(), columns, table.x);
    // The size line has three numbers or four: 5 rows, 3 columns and x 120 give "5,3,120", and a y
    // of 400 adds ",400".
    if (table.y) size += FormatLine(",%d", *table.y);
    form.Text(size);
    form.Text(JoinNumbers(table.widths));
    for (const TableRow& row : table.rows) {
        // Each row takes three lines in this fixed order, each with as many entries as there are
        // widths. A mismatch throws before Close(), so nothing of the form is written or handed to
        // the set.
        for (const std::string* line : {&row.aligns, &row.texts, &row.borders}) {
            CheckEntries(path, *line, columns);
            form.Text(*line);
        }
    }
    for (const std::string& line : table.trailingBorders) {
        CheckEntries(path, line, columns);
        form.Text(line);
    }
    form.Close();
}

FigureFile::FigureFile(std::filesystem::path path, std::string_view nameLine, std::string_view sizeLine)
    : PageFile(std::move(path))
{
    // The qualification is needed because the Text overloads of FigureFile hide the one of
    // PageFile.
    PageFile::Text(nameLine);
    PageFile::Text(sizeLine);
}

namespace {

// A point of a figure record lies on the page (4100 x 6500 units, y down):
// a coordinate beyond it (a drawing of no real size, from damaged results)
// is held at the page's edge.
constexpr int kPageRight = 4100;
constexpr int kPageBottom = 6500;

int OnPageX(int x) { return std::clamp(x, 0, kPageRight); }
int OnPageY(int y) { return std::clamp(y, 0, kPageBottom); }

}  // namespace

void FigureFile::Line(int x1, int y1, int x2, int y2, int style, int width)
{
    // Each end is held by itself, so a line that leaves the page changes direction instead of
    // being clipped: (4000, 0) to (4200, 200) becomes (4000, 0) to (4100, 200).
    x1 = OnPageX(x1), y1 = OnPageY(y1), x2 = OnPageX(x2), y2 = OnPageY(y2);
    AppendBytes(FormatLine("L %4d %4d %4d %4d %1d %1d", x1, y1, x2, y2, style, width));
}

void FigureFile::Text(int x, int y, int width, int height, int angle, std::string_view utf8)
{
    x = OnPageX(x), y = OnPageY(y);
    AppendBytes(FormatLine("K %4d %4d %4d %4d %4d 2", x, y, width, height, angle));
    // The text is the line right after its "K" record, so nothing may be appended between the two.
    PageFile::Text(utf8);
}

void FigureFile::Text(int x, int y, int width, int height, int angle, Cp932Bytes text)
{
    x = OnPageX(x), y = OnPageY(y);
    AppendBytes(FormatLine("K %4d %4d %4d %4d %4d 2", x, y, width, height, angle));
    AppendBytes(text.bytes);
}

void FigureFile::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int width)
{
    x1 = OnPageX(x1), y1 = OnPageY(y1), x2 = OnPageX(x2), y2 = OnPageY(y2), x3 = OnPageX(x3), y3 = OnPageY(y3);
    AppendBytes(FormatLine("P %4d %4d %4d %4d %4d %4d %d", x1, y1, x2, y2, x3, y3, width));
}

void FigureFile::Circle(int x, int y, int radius, int width)
{
    // Only the centre is held on the page; the radius is written as given, so the circle itself
    // may pass the edge.
    x = OnPageX(x), y = OnPageY(y);
    AppendBytes(FormatLine("A %4d %4d %2d %d", x, y, radius, width));
}

void FigureFile::Note(std::string_view utf8) { PageFile::Text(std::string("# ") + std::string(utf8)); }
