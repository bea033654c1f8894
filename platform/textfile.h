// Shift-JIS (CP932) text files with CR LF line ends, and UTF-8 text in memory.
// All conversion between the two encodings happens here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

/// The lines of a CP932 file as UTF-8. Lines end in CR LF or LF; the CR is
/// dropped, and a last line without a line end counts. Throws TextFileError
/// when the file cannot be opened or holds bytes that are not CP932.
std::vector<std::string> ReadTextLines(const std::filesystem::path& path);

/// Writes UTF-8 lines as CP932, each ending in CR LF. Every line is converted
/// before the file is opened, so a character CP932 cannot hold leaves an
/// existing file untouched. Throws TextFileError (naming the line) on that,
/// and on an open or write failure.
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
