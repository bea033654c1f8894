// Splitting a text file's bytes into lines, and a line into its
// comma-separated fields.
//
// A file's end: every writer of ours ends each line, the last one too, with
// its line end and writes nothing after the format's last line. So every
// reader takes a file as ending with its format's last line and that line's
// end; a line after it, an empty one too, is refused naming it, and a reader
// never reads on to look for the end of a run of empty lines. A format whose
// last line is empty by its own rules writes it, and that line is the
// format's.
//
// A file ends its lines in one way:
// CR LF, LF alone or CR alone, as its first line end shows. A line end of
// another kind (LF CR, a CR before CR LF, a lone LF in a CR LF file, ...)
// would move every later value to another line or field, so the text is
// refused at the first line that holds one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Why a text is refused, after "<file> <n>行目: ".
inline constexpr const char* kMixedLineEnds = "行末が CR LF・LF・CR のどれか一つにそろっていません";

/// Why a text that begins with a UTF-8 byte-order mark is refused (the
/// programs' files are CP932 and never carry one), after "<file> 1行目: ".
inline constexpr const char* kByteOrderMark = "先頭に UTF-8 のバイト順マーク（BOM）があります";

/// `bytes` begin with the UTF-8 byte-order mark EF BB BF.
inline bool StartsWithByteOrderMark(std::string_view bytes) { return bytes.starts_with("\xEF\xBB\xBF"); }

/// The longest line any program reads, in bytes without its line end. The
/// programs write lines of at most a few hundred bytes (a job name, a state
/// string of every pile); a longer line is no line of ours, however blank.
inline constexpr std::size_t kMaxInputLineBytes = 64u << 10;

/// Why a line beyond kMaxInputLineBytes is refused, after "<file> <n>行目: ".
inline constexpr const char* kLineTooLong = "1行が長すぎます（64 KB を超えます）";

/// Lines of a text held once: the text's bytes and where each line begins
/// in them, four bytes a line, so that a file of short lines costs little
/// more than its size. Line i is text[start(i), start(i + 1) - gap), where
/// the gap is the line end that follows each line in the text (none in a
/// table built line by line).
class LineTable {
public:
    LineTable() = default;
    /// A table of the given lines, built line by line.
    LineTable(std::initializer_list<std::string_view> lines);
    LineTable(const std::vector<std::string>& lines);

    std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const
    {
        return std::string_view(*text_).substr(starts_[i], starts_[i + 1] - gap_ - starts_[i]);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }

    /// The text the lines were cut from, line ends included (for a table
    /// built line by line, the lines one after another).
    std::string_view Text() const { return *text_; }

    /// Appends a line to a table built line by line.
    void push_back(std::string_view line);
    /// Room for `lines` more lines of `bytes` bytes in all.
    void reserve(std::size_t lines, std::size_t bytes);

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator() = default;
        const_iterator(const LineTable* table, std::size_t at)
            : table_(table),
              at_(at)
        {
        }
        std::string_view operator*() const { return (*table_)[at_]; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const LineTable* table_ = nullptr;
        std::size_t at_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    /// Each line as a string of its own, for a caller that edits them.
    std::vector<std::string> ToStrings() const { return std::vector<std::string>(begin(), end()); }
    operator std::vector<std::string>() const { return ToStrings(); }

    /// The same lines, in the same order.
    friend bool operator==(const LineTable& table, const std::vector<std::string>& lines);

private:
    friend struct LineSplitter;
    std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
    std::vector<std::uint32_t> starts_;  // size() + 1 entries once a line is there
    std::uint32_t gap_ = 0;
};

struct SplitText {
    /// The lines without their line ends; a last line without a line end
    /// counts, an empty text has none.
    LineTable lines;
    /// 1-based line whose end, or a CR or LF inside it, differs from the
    /// text's first line end; 0 when every line end agrees (then `lines` is
    /// the whole text, else the lines before that one).
    std::size_t mixedLine = 0;
    /// 1-based first line longer than kMaxInputLineBytes; 0 when there is
    /// none (then `lines` ends before it, as for mixedLine).
    std::size_t longLine = 0;
};

/// The lines of `bytes` (any single-byte-safe encoding: CP932 trail bytes are
/// never CR or LF), which the lines keep.
SplitText SplitLines(std::string bytes);

/// The fields of `line` between its commas, as they stand (blanks kept): one
/// more than the line has commas, so an empty line is one empty field.
std::vector<std::string_view> SplitAtCommas(std::string_view line);

/// Why a text field (a job name, a section name, a row list) is refused when
/// it holds a control character, after "<file> <n>行目: ": `what` names the
/// field and the first such byte shows as "\xNN". Empty when the text holds
/// none. No writer of ours writes one (the job name box refuses them), and
/// neither CP932 nor UTF-8 uses a byte 0x00-0x1F or 0x7F inside a character.
std::string ControlCharacterReason(std::string_view text, std::string_view what);
