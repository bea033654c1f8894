// Splitting a text file's bytes into lines, and a line into its
// comma-separated fields. A file ends its lines in one way:
// CR LF, LF alone or CR alone, as its first line end shows. A line end of
// another kind (LF CR, a CR before CR LF, a lone LF in a CR LF file, ...)
// would move every later value to another line or field, so the text is
// refused at the first line that holds one.
#pragma once

#include <cstddef>
#include <filesystem>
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

struct SplitText {
    /// The lines without their line ends; a last line without a line end
    /// counts, an empty text has none.
    std::vector<std::string_view> lines;
    /// 1-based line whose end, or a CR or LF inside it, differs from the
    /// text's first line end; 0 when every line end agrees (then `lines` is
    /// the whole text, else the lines before that one).
    std::size_t mixedLine = 0;
    /// 1-based first line longer than kMaxInputLineBytes; 0 when there is
    /// none (then `lines` ends before it, as for mixedLine).
    std::size_t longLine = 0;
};

/// The lines of `bytes` (any single-byte-safe encoding: CP932 trail bytes are
/// never CR or LF).
SplitText SplitLines(std::string_view bytes);

/// The fields of `line` between its commas, as they stand (blanks kept): one
/// more than the line has commas, so an empty line is one empty field.
std::vector<std::string_view> SplitAtCommas(std::string_view line);
