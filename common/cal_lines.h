// The calculation file "TVK_WIN.CAL" line by line, as strictly as the main
// program's own reader takes a project file: each line where the writer puts
// it (a heading, a value line, a text line), each value line with exactly its
// fields, each field a number as the writer prints it, right-aligned in its
// column with a blank before it (common/written_fields.h, the rule the main
// program's reader applies too), and nothing after the format's last line
// (platform/line_ends.h). Lines are raw CP932 bytes, read as they are needed, so
// that a file with a tail stops at the tail's first line.
//
// Refusals are std::runtime_error "<path> <n>行目: <what>", quoting at most a
// short head of the text.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/cal_codes.h"
#include "common/line_stream.h"

/// Width of a value field, and of the two wide soil fields (Kh, E0).
constexpr int kCalFieldWidth = 11;
constexpr int kCalWideFieldWidth = 15;

class CalLines {
public:
    /// Throws "<path> ファイルを開けません（<reason>）" when the file cannot
    /// be opened, "<path>: ファイルが空です" when it holds no line.
    explicit CalLines(const std::filesystem::path& path);

    /// The next line, the data version: refused unless it is one of the
    /// calculation file's layout (common/written_fields.h).
    void Version();
    /// The next line, a text field named `what` (the job name, a row list):
    /// refused when it holds a control character.
    const std::string& TextField(std::string_view what);
    /// The next line, which must be a heading (it begins with "$").
    void Heading();
    /// The next line, which must hold `count` values in fields of `width`
    /// bytes, then nothing, blanks, or blanks and a comment ("$" or "&"):
    /// integer fields ("0", "#0").
    void Values(int count, int width = kCalFieldWidth);
    /// The same for a line of fields the writer prints through `patterns`
    /// ("##0.000", "#0"), one a field: a value its pattern cannot print in
    /// its column (common/written_fields.h) is refused.
    void Values(std::initializer_list<const char*> patterns, int width = kCalFieldWidth);
    void Values(const std::vector<const char*>& patterns, int width = kCalFieldWidth);

    /// Value k (1-based) of the current value line.
    double Real(int k) const { return values_.at(static_cast<std::size_t>(k - 1)); }
    /// The integer value k spells ("1.000" is 1); a fraction, or one beyond
    /// 16 bits, is refused (common/written_fields.h).
    int Int(int k) const;
    /// A count, refused when outside 0..max.
    int Count(int k, int max, const char* what) const;
    /// A switch or code, refused when outside its range.
    int Code(int k, const CodeRange& range) const;
    /// The load case examined, refused when study direction `direction` has
    /// no such case (cal_codes::IsExaminedCase).
    int ExaminedCase(int k, StudyDirection direction) const;

    /// The format's last line has been read: any further line, an empty one
    /// too, is refused. Reads no further than that line's head.
    void End();

    /// "<path> <n>行目": the line read last, for messages.
    std::string Where() const;
    /// Refuses the current line: "<path> <n>行目: <why>".
    [[noreturn]] void Refuse(const std::string& why) const;
    /// The number of the line read last (1 the first).
    int LineNo() const;
    /// Refuses line `lineNo`, read before: "<path> <n>行目: <why>".
    [[noreturn]] void RefuseLine(int lineNo, const std::string& why) const;
    const std::filesystem::path& path() const { return path_; }
    /// A short head of `text` for a message, control bytes shown as "\xNN".
    static std::string Quoted(std::string_view text);

private:
    void Next();

    std::filesystem::path path_;
    LineStream stream_;
    std::string line_;
    std::vector<double> values_;
};
