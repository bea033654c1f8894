// The lines of a text file read as they are needed, so that a reader that
// stops early never reads the rest (a file with a large tail takes the time
// of the lines read). The checks are DataFile's, line by line: a file ends
// its lines in CR LF, LF or CR, one kind throughout (platform/line_ends.h);
// every line is CP932 text; the file does not begin with a byte-order mark.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

/// A file that cannot be read as lines: its line ends disagree, a line is not
/// CP932 text, or it begins with a byte-order mark. "<file name> <n>行目: "
/// and the reason.
class LineEndError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LineStream {
public:
    /// Opens `path` when it is a regular file (platform/files.h); otherwise
    /// the stream is not ok() and holds no line.
    explicit LineStream(const std::filesystem::path& path);
    ~LineStream();
    LineStream(const LineStream&) = delete;
    LineStream& operator=(const LineStream&) = delete;

    bool ok() const { return fd_ >= 0; }
    /// Why the file could not be opened, when not ok().
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& path() const { return path_; }
    /// 1-based number of the line read last (0 before the first).
    int lineNumber() const { return lineNumber_; }

    /// Next line into `line`, without its line end; false at the end of the
    /// file (`line` unchanged). Throws LineEndError, naming the line, for a
    /// line end of another kind than the file's first, a line that is not
    /// CP932 text, or a byte-order mark.
    bool Next(std::string& line);
    /// At most `maxBytes` bytes of the next line, which stays unread; nothing
    /// at the end of the file. Reads no further than those bytes.
    std::optional<std::string> PeekHead(std::size_t maxBytes);

private:
    /// Reads more of the file into the buffer; false at its end.
    bool Fill();
    /// Whether buffer byte `at` exists, reading on as needed.
    bool Has(std::size_t at);
    [[noreturn]] void Refuse(int line, const char* reason) const;

    std::filesystem::path path_;
    std::string failure_;
    int fd_ = -1;
    std::string buffer_;
    std::size_t start_ = 0;  // first unread byte of buffer_
    bool atEnd_ = false;
    std::string end_;  // the file's line end, once its first line end is seen
    int lineNumber_ = 0;
};
