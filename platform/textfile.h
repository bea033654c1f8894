// Shift-JIS (CP932) text files with CR LF line ends, and UTF-8 text in memory.
// All conversion between the two encodings happens here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/line_ends.h"

/// A text file that cannot be opened, read, written or converted.
/// The message names the path (when there is one) and the reason.
class TextFileError : public std::runtime_error {
public:
    explicit TextFileError(const std::string& message)
        : std::runtime_error(message)
    {
    }
    TextFileError(const std::filesystem::path& path, const std::string& reason)
        : std::runtime_error(path.string() + ": " + reason)
    {
    }
};

/// A text file that is not there (the text is "<path>: ファイルが見つかりません").
class MissingFileError : public TextFileError {
public:
    using TextFileError::TextFileError;
};

/// Why a line that is not CP932 text is refused, after "<file> <n>行目: ".
inline constexpr const char* kNotCp932Text = "Shift-JIS（CP932）のテキストとして読めない内容があります";

/// A text file that opens but cannot be read as lines: the 1-based line that
/// holds bytes that are not CP932, or a line end that differs from the file's
/// (see platform/line_ends.h).
class TextLineError : public TextFileError {
public:
    enum class Kind { NotCp932, MixedLineEnds, ByteOrderMark, TooLong, TooManyLines };
    TextLineError(const std::filesystem::path& path, std::size_t line, Kind kind, const std::string& detail)
        : TextFileError(path, "line " + std::to_string(line) + ": " + detail),
          line_(line),
          kind_(kind),
          detail_(detail)
    {
    }
    std::size_t line() const { return line_; }
    Kind kind() const { return kind_; }
    /// What is wrong with the line, for a message to the user ("<n>行目: " goes before it).
    std::string Reason() const;

private:
    std::size_t line_;
    Kind kind_;
    std::string detail_;
};

/// The lines of a CP932 file as UTF-8. Lines end in CR LF, LF or CR, the same
/// throughout the file; a last line without a line end counts. Throws
/// TextFileError when the file cannot be opened, TextLineError when a line
/// holds bytes that are not CP932 or a line end of another kind or is longer
/// than kMaxInputLineBytes, when the file begins with a UTF-8 byte-order
/// mark (line 1), or when it has more than `maxLines` lines (the line after
/// them: refused before the file is split). A file that is not there
/// throws MissingFileError; one that is not a regular file (a named pipe, a
/// folder, a device) is refused at once, without blocking.
LineTable ReadTextLines(const std::filesystem::path& path, std::size_t maxLines = kAnyLineCount);

/// The 1-based number of the first of `lines` (raw bytes) that is not CP932
/// text; 0 when all are.
std::size_t FirstLineNotCp932(const std::vector<std::string_view>& lines);

/// Writes UTF-8 lines as CP932, each ending in CR LF, whole or not at all:
/// every line is converted first, then the bytes replace `path` through a
/// temporary file beside it (platform/files.h). On any failure the file stays
/// as it was; throws TextFileError naming `path` and why (the line of a
/// character CP932 cannot hold, a full disk, ...).
void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines);

/// Conversion of text without line structure. Throws TextFileError naming the
/// offending character or byte.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

/// Characters (code points) of a UTF-8 text, for the character columns of a
/// decoded line.
std::size_t CharCount(std::string_view utf8);

/// Up to `count` characters starting at character `start0` (0-based); empty
/// when the text is shorter than `start0`.
std::string CharMid(std::string_view utf8, std::size_t start0, std::size_t count);
