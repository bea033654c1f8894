// Reading the result files of the engine and the results window: a file is
// read whole into its data lines (lines beginning with "$" skipped), each
// kept with its line number for messages, and a line is taken field by
// field. A file that cannot be opened is a fatal input error naming it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "report/text_input.h"

namespace drosset {

/// The data lines of a result file with their line numbers.
class ResultLines {
public:
    /// Throws FatalInputError (MissingFileText of the file name) when the file
    /// cannot be opened.
    explicit ResultLines(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    const std::string& operator[](std::size_t i) const { return text_[i]; }
    int LineNumber(std::size_t i) const { return number_[i]; }

    /// The next unread data line; a file that has none left is a fatal error
    /// ("<name>: ファイルが途中で終わっています(<lines>行)").
    const std::string& Next();
    /// Data lines not yet taken by Next().
    std::size_t Left() const { return text_.size() - next_; }
    /// A count read from data line i: refused when negative or above `max`
    /// ("<name> <line>行目: <what> <count> は不正です").
    int CheckedCount(std::size_t i, int count, long max, const char* what) const;

private:
    std::string name_;
    std::vector<std::string> text_;
    std::vector<int> number_;
    std::size_t next_ = 0;
    int physical_ = 0;
};

/// Fields of one line, taken in order; a missing field reads as empty (0).
class Fields {
public:
    explicit Fields(std::string line)
        : rest_(std::move(line))
    {
    }
    std::string Text()
    {
        NextToken(rest_, token_);
        return token_;
    }
    int Int();
    double Real();

private:
    std::string rest_;
    std::string token_;
};

}  // namespace drosset
