// The report page files that the report viewer lays out: chapters (".PDT"),
// forms (".PFM") and figures (".PZK"). Drosset writes the calculation report
// in them, Wessary the input check list.
//
// Every file is CP932 with CR LF line ends and is created anew. The text
// handed in is UTF-8 (our literals) and is converted to CP932 *before* it is
// formatted, so printf widths count CP932 bytes: "%-6s" of "海→陸" is exactly
// six bytes. Bytes taken from an input file (the job title) are CP932
// already; wrap them in Cp932Bytes so that they pass through untouched.
//
// How to use:
//
//   // A text form: its own name and line count are written for you.
//   WriteTextForm(dir / "QSB_SKJ03.PFM", {"    杭$00列目"});
//
//   // A table form: R and C come from the rows and widths; each row gives
//   // its alignment codes, cell texts and border codes, comma-separated.
//   WriteTableForm(dir / "QSB_SKJ08.PFM",
//                  {.x = 4, .y = 0, .widths = {18, 8, 10, 22, 10},
//                   .rows = {{"3,3,3,3,3", "鋼  管  杭,材質,杭  長,肉厚(mm),配置位置",
//                             "1111,1111,1111,1111,1111"}}});
//
//   // A chapter: title line and header line first, then the body.
//   ChapterFile pdt(dir / "QSB_01SKJN.PDT", "基本条件", job);   // job: JobHeader
//   pdt.Heading(0, "基本条件");              // "$M0 基本条件"
//   pdt.Place("QSB_SKJ03.PFM");              // "$0  QSB_SKJ03.PFM"
//   pdt.Field(0, "%3d", 1);                  // "00    1"
//   pdt.Close();                             // writes the file
//
//   // A figure: name line, size line, then records in page units
//   // (x to the right, y downwards).
//   FigureFile pzk(dir / "ZM_KNT0.PZK", "zm_knt0.pzk    検討条件図", "46  64");
//   pzk.Line(100, 300, 4000, 300, 0, 3);     // "L  100  300 4000  300 0 3"
//   pzk.Text(300, 460, 120, 120, 0, "検討条件図");
//   pzk.Close();
//
// Nothing is written until Close(); a page file destroyed without Close()
// leaves no file behind. Close() and the form writers throw PageFileError
// naming the file when it cannot be written; a text that CP932 cannot hold
// throws TextFileError (platform/textfile.h).
//
// A program writes its pages as one set, whole or not at all:
//
//   PageSet pages(dir / kReportMarkFile, IsOwnOutput);   // Close() keeps the bytes
//   WriteTheChapters();                                  // may throw: nothing written
//   pages.Commit();                                      // all pages, then the mark
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/printf_text.h"
#include "platform/run_mark_bytes.h"

/// A page file that could not be written.
class PageFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bytes that are CP932 already (read from an input file): written as they are.
struct Cp932Bytes {
    std::string_view bytes;
};

/// UTF-8 text as CP932 bytes.
std::string ToCp932(std::string_view utf8);

namespace page_detail {

template <class T>
auto Converted(const T& value)
{
    if constexpr (std::is_same_v<T, Cp932Bytes>)
        return std::string(value.bytes);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return ToCp932(std::string_view(value));
    else
        return value;
}

template <class T>
auto CArgument(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        return value.c_str();
    else
        return value;
}

}  // namespace page_detail

/// printf into CP932: the format and every string argument are UTF-8 and are
/// converted first (Cp932Bytes arguments are not); numbers pass as they are,
/// except that a real which prints as zero prints unsigned (FormatPageText).
template <class... Args>
std::string FormatCp932(std::string_view utf8Format, const Args&... args)
{
    const std::string format = ToCp932(utf8Format);
    const auto held = std::make_tuple(page_detail::Converted(args)...);
    return std::apply(
        [&format](const auto&... value) { return FormatPageText(format.c_str(), page_detail::CArgument(value)...); },
        held);
}

/// Text a user typed or a data file holds (CP932 bytes), as a form line or a
/// value prints it literally: the viewer reads "$" there as the start of a
/// field ("$12") or a script change ("$U", "$S", "$Z"), so every "$" becomes
/// the full-width "＄". Page files only: the calculation and project files
/// keep the text as typed. A figure's text and the job title of a chapter's
/// header line are read literally and need no change.
std::string LiteralPageText(std::string_view cp932);

/// The header line of every chapter file: the run's date and time and the job
/// title, as the calculation run left them in "TIMEDATE" and "CAL_DATA".
struct JobHeader {
    int year = 0;  // two digits, as written ("yy")
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::string title;  // CP932 bytes, at most kTitleBytes
};

/// Longest job title a page header shows (bytes, a full-width character two):
/// the header line holds the longest chapter title (24), this title and the
/// run's date and time (2 + 17) side by side in its 130 columns.
constexpr std::size_t kTitleBytes = 80;

/// The job title as a page header shows it: the whole name when it fits in
/// kTitleBytes, else cut between characters with "…" at its end, the mark
/// included in kTitleBytes.
std::string HeaderTitle(std::string_view cp932);

/// The message for a report input `name` that cannot be read:
/// "報告書作成用ファイル(<name>)が見つかりません" when it is not there,
/// "報告書作成用ファイル(<name>)を読めません（<reason>）" otherwise.
std::string ReportInputFailure(const std::string& name, const std::string& reason);

/// Reads the job title: the one line of `path`, as HeaderTitle shows it. False when the file cannot be
/// opened; an empty file (no line at all), a line without its line end (a
/// file cut short) or a second line throws
/// std::runtime_error naming the file (and the line).
bool ReadJobTitle(const std::filesystem::path& path, std::string& title);

/// Reads the run date ("yy/mm/dd", line 1) and time ("hh:nn:ss", line 2),
/// two digits each, as the main program writes them (kRunDateFormat,
/// kRunTimeFormat). False when the file
/// cannot be opened; an empty file, a missing line, a third line, a line of
/// another form, a day the calendar does not have (month 13, 30 February) or
/// a time of day past 23:59:59 throws std::runtime_error naming the file and
/// the line.
bool ReadRunDateTime(const std::filesystem::path& path, JobHeader& job);

/// Line 2 of a chapter file, as CP932 bytes without the line end:
/// "%4d%4d%4d%4d%4d%4d        %s" (year, month, day, hour, minute, second, title).
std::string HeaderLine(const JobHeader& job);

/// The page files of one run, written together or not at all. While a
/// PageSet is open, PageFile::Close() and the form writers hand it their
/// bytes and nothing reaches the disk; Commit() writes every page to a
/// temporary file, renames them all into place, removes the program's pages
/// of an earlier run that this one did not write (the files `ownName` takes)
/// and renames the set's run mark (platform/run_mark.h) into place last. A
/// run that ends before Commit() (an input refused, an exception) or whose
/// Commit() fails while writing (a full disk) leaves every file as it was.
/// One PageSet is open at a time.
class PageSet {
public:
    PageSet(std::filesystem::path mark, bool (*ownName)(std::string_view name));
    ~PageSet();
    PageSet(const PageSet&) = delete;
    PageSet& operator=(const PageSet&) = delete;

    /// Writes the set as above, its mark naming `inputs` (the calculation
    /// file the pages were made from, so that the viewer can tell a report
    /// and a check list of two files apart); throws PageFileError naming the
    /// file that could not be written. The set is closed afterwards.
    void Commit(const std::vector<MarkedFile>& inputs = {});

private:
    friend class PageFile;
    friend bool PageWritten(const std::filesystem::path& path);
    friend void DropPage(const std::filesystem::path& path);

    std::filesystem::path mark_;
    bool (*ownName_)(std::string_view name);
    std::vector<std::pair<std::filesystem::path, std::string>> pages_;  // in the order of their first Close()
    std::map<std::filesystem::path, std::size_t> index_;                // where each path stands in pages_
};

/// Whether the page `path` is written: by the open PageSet, or (none open)
/// on the disk.
bool PageWritten(const std::filesystem::path& path);

/// The page `path` is not written by this run: removed from the disk at once,
/// or (a PageSet open) dropped from the set, whose Commit() removes the
/// earlier run's file.
void DropPage(const std::filesystem::path& path);

/// Lines collected in memory and written on Close().
class PageFile {
public:
    explicit PageFile(std::filesystem::path path)
        : path_(std::move(path))
    {
    }

    const std::filesystem::path& path() const { return path_; }

    /// One line of UTF-8 text.
    void Text(std::string_view utf8) { AppendBytes(ToCp932(utf8)); }

    /// One formatted line (FormatCp932).
    template <class... Args>
    void Printf(std::string_view utf8Format, const Args&... args)
    {
        AppendBytes(FormatCp932(utf8Format, args...));
    }

    /// One line of CP932 bytes.
    void AppendBytes(std::string_view cp932);

    /// Creates the file (replacing an older one) with every line ended by
    /// CR LF, or hands it to the open PageSet. Throws PageFileError naming
    /// the file when it cannot be written.
    void Close();

private:
    std::filesystem::path path_;
    std::string bytes_;
};

/// Sets what hears of each page file that Close has made (written, or kept
/// for its page set), for a program showing its progress; nullptr, the
/// default, for nobody.
void SetPageFileWritten(void (*written)(const std::filesystem::path& path));

/// A chapter file (".PDT"). The constructor puts the title line and the
/// header line first; the body lines follow in reading order.
class ChapterFile : public PageFile {
public:
    ChapterFile(std::filesystem::path path, std::string_view title, const JobHeader& job);

    /// "$M<level> text": heading of level 0 (section), 1 or 2.
    void Heading(int level, std::string_view text);
    /// "$N<level> text": caption (0 before the check list, 1 above a figure).
    void Caption(int level, std::string_view text);
    /// "$0  form": places a form; its value lines follow.
    void Place(std::string_view form);
    /// "$1  form": places a form where the page may start anew.
    void PlaceOnNewPage(std::string_view form);
    /// "$0  form" + `gap` blanks + figure: a form with a figure beside it.
    void PlaceWithFigure(std::string_view form, int gap, std::string_view figure);
    /// "$1" + eighteen blanks + figure: a figure by itself.
    void PlaceFigure(std::string_view figure);
    /// "$H  form": the table head repeated on every page of the rows that follow.
    void RepeatHead(std::string_view form);
    /// "$H  ": ends the repeated head.
    void EndRepeatHead();
    /// "$R  %2d": a number given to the block of forms that follows.
    void Block(int number);
    /// "000 " + the formatted text: field 00 of a table head placed by Place
    /// and RepeatHead.
    template <class... Args>
    void HeadField(std::string_view utf8Format, const Args&... args)
    {
        AppendBytes("000 " + FormatCp932(utf8Format, args...));
    }
    /// "9  %2d": the row number written before a table row.
    void RowNumber(int number);

    /// Value line: the field number in two digits, two blanks, the value
    /// formatted by `utf8Format` (FormatCp932), e.g. Field(1, "%+7.3f", 2.5).
    template <class... Args>
    void Field(int field, std::string_view utf8Format, const Args&... args)
    {
        AppendBytes(FormatLine("%02d  ", field) + FormatCp932(utf8Format, args...));
    }
};

/// Writes a text form (".PFM"): its own file name, the line count, the lines.
/// A few forms declare a count that differs from their lines: pass it as
/// `declaredCount`. Throws PageFileError when the file cannot be written.
void WriteTextForm(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::optional<int> declaredCount = std::nullopt);

/// One row of a table form: C alignment codes (1 right, 2 left, 3 centre),
/// C cell texts (plain text, a field token such as "$01", or empty) and C
/// border codes (four digits 0/1: left, bottom, right, top), each line
/// comma-separated. A cell whose three entries are "@" joins the cell on its left.
struct TableRow {
    std::string aligns;
    std::string texts;
    std::string borders;
};

/// A table form: R = rows.size() rows of C = widths.size() columns, the
/// form's own further numbers x (and y when it has one), and border lines
/// written after the last row by some data-row forms.
struct TableForm {
    int x = 0;
    std::optional<int> y = std::nullopt;
    std::vector<int> widths = {};  // characters per column
    std::vector<TableRow> rows = {};
    std::vector<std::string> trailingBorders = {};
};

/// Writes a table form (".PFM"). Throws std::invalid_argument when a row or
/// trailing line does not hold C entries, PageFileError when the file cannot
/// be written.
void WriteTableForm(const std::filesystem::path& path, const TableForm& form);

/// A figure file (".PZK"): its name line and size line ("46" and a number,
/// spaced as the figure writes it), then records in page units.
class FigureFile : public PageFile {
public:
    FigureFile(std::filesystem::path path, std::string_view nameLine, std::string_view sizeLine);

    /// "L %4d %4d %4d %4d %1d %1d": from (x1, y1) to (x2, y2), line style, width code.
    void Line(int x1, int y1, int x2, int y2, int style, int width);
    /// "K %4d %4d %4d %4d %4d 2", then the text: baseline start (x, y), character
    /// width and height, angle in degrees (0 or 90).
    void Text(int x, int y, int width, int height, int angle, std::string_view utf8);
    /// As Text, for CP932 bytes read from a file.
    void Text(int x, int y, int width, int height, int angle, Cp932Bytes text);
    /// "P %4d %4d %4d %4d %4d %4d %d": an arc from (x1, y1) over (x2, y2) to (x3, y3).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int width);
    /// "A %4d %4d %2d %d": a circle.
    void Circle(int x, int y, int radius, int width);
    /// "# text": a note line, not drawn.
    void Note(std::string_view utf8);
};
