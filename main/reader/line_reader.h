// Positional reading of a project file: the decoded lines one at a time, and
// the values of the current line from fixed character columns.
#pragma once

#include "platform/line_ends.h"

#include "main/model/writer.h"  // kFieldWidth, kWideFieldWidth

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A read that cannot go on: the file ended before the lines its counts call
/// for, a value does not convert, or a count or index lies outside what the
/// model and the writer accept. The text says what
/// happened (Japanese, for the message box); the read restores the model.
class ReadStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The first 40 characters of `text` and "…" when it is longer: what a
/// message quotes of a line or a value.
std::string ShownHead(const std::string& text);

class LineReader {
public:
    explicit LineReader(LineTable lines);

    /// Takes the next line as the current one. A file has no end marker, so
    /// running out of lines means it ended early: throws ReadStopped. The
    /// line left holds its fields and nothing after them but blanks and a
    /// label ("     $..."), as the writer writes it: a value after the last
    /// field read is a field too many, and throws ReadStopped naming it.
    void Next();
    /// Reads `count` lines whose text is not looked at (titles, heads,
    /// values the model does not keep).
    void Skip(int count = 1);
    /// Takes the next line, which must be a heading (it begins with "$"):
    /// any other line there is out of place (a line missing or one too
    /// many before it), and throws ReadStopped naming it.
    void Heading();
    /// The format's last line has been read: any further line, an empty one
    /// too, is one too many (or a line moved), and throws ReadStopped naming it.
    void End() const;
    /// Whether a next line exists and starts with `prefix` (not consumed).
    bool NextStartsWith(std::string_view prefix) const;

    const std::string& Current() const { return current_; }
    /// 1-based number of the current line (0 before the first read).
    std::size_t LineNumber() const { return next_; }

    /// Field k (1-based) of the current line: characters 1 + w(k-1) to wk,
    /// the part that exists when the line is shorter, read by the format's
    /// one rule (common/written_fields.h: a number right-aligned with a
    /// blank before it, nothing of it in the next column; for an integer
    /// field a whole number within 16 bits); anything else was never
    /// written by the programs: throws ReadStopped naming the line and the
    /// text, and the field keeps its value.
    void Real(int k, double& field, int width = kFieldWidth) const;
    void Int(int k, int16_t& field, int width = kFieldWidth) const;
    /// Field k of the current line, which the model does not keep: blank
    /// (files that do not write it) or a number, refused as Real refuses.
    void Unused(int k, int width = kFieldWidth) const;
    /// Field k, which the model does not keep but the child programs read:
    /// blank (files that do not write it) or a number its writer's `pattern`
    /// can print in its column, refused otherwise as Real refuses
    /// (common/written_fields.h).
    void UnusedReal(int k, const char* pattern) const;
    /// The same for an integer field: a whole number within 16 bits.
    void UnusedInt(int k) const;
    /// The same for the characters first .. first + count - 1 (1-based);
    /// with `rightAligned` false the number may stand anywhere in them (the
    /// old TVK format's wide yield-stress field).
    void RealAt(std::size_t first, std::size_t count, double& field, bool rightAligned = true) const;

    /// A line of one value: the next line, its field 1.
    void NextReal(double& field, int width = kFieldWidth);
    void NextInt(int16_t& field);
    /// A line of one value that the writer prints through `pattern`: a value
    /// the pattern cannot print in its column is refused as Real refuses
    /// (common/written_fields.h), also where the model derives it again.
    void NextReal(double& field, const char* pattern);
    /// A line of one switch that the model keeps as an enum: the 16-bit code
    /// as written, judged against its range with the other codes once the
    /// whole file is read.
    template <class Enum>
    void NextCode(Enum& field)
    {
        int16_t code = 0;
        NextInt(code);
        field = static_cast<Enum>(code);
        valuesRead_.back().field = &field;
    }

    /// A count or index of the current line outside low..high: throws
    /// ReadStopped naming the line, `what` and the value.
    void CheckRange(int value, int low, int high, std::string_view what) const;

    /// Every number read so far with its line and the field it went into,
    /// in reading order.
    struct ValueRead {
        std::size_t line;
        double value;
        const void* field;
    };
    const std::vector<ValueRead>& ValuesRead() const { return valuesRead_; }

private:
    [[noreturn]] void RefuseValue(std::size_t start, std::size_t count) const;
    /// The current line after its last field read: blanks and a label only.
    void CheckNothingAfterFields() const;
    void Read(std::size_t start, std::size_t count) const;

    LineTable lines_;
    std::size_t next_ = 0;  // index of the next line to read
    std::string current_;
    mutable std::size_t fieldsEnd_ = 0;  // characters up to the end of the last field read of the current line
    mutable std::vector<ValueRead> valuesRead_;
};
