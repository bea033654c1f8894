/*
 * Reads a text file in chunks and hands out its lines one at a time without their line ends,
 * holding each to the same rules. Bytes gather in one buffer, where a start index marks the first
 * byte not yet handed out; reading a line moves that index, peeking leaves it. The first line end
 * found sets the style that later ones must match, and a breach throws with the file name and line
 * number.
 */
#include "common/line_stream.h"

#include "platform/files.h"
#include "platform/line_ends.h"
#include "platform/textfile.h"

#include <cerrno>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kReadSize = 65536;
constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr std::string_view kByteOrderMarkBytes = "\xEF\xBB\xBF";

}  // namespace

LineStream::LineStream(const std::filesystem::path& path)
    : path_(path),
      fd_(OpenInputFile(path, &failure_))
{
}

LineStream::~LineStream()
{
    if (fd_ >= 0) ::close(fd_);
}

bool LineStream::Fill()
{
    if (atEnd_ || fd_ < 0) return false;
    char chunk[kReadSize];
    for (;;) {
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        // A signal can interrupt the read before any byte arrives; that is neither end of file nor
        // failure, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        atEnd_ = true;
        if (got < 0) throw LineEndError(path_.filename().string() + ": " + SystemReason(errno));
        return false;
    }
}

bool LineStream::Has(std::size_t at)
{
    while (at >= buffer_.size())
        if (!Fill()) return false;
    return true;
}

void LineStream::Refuse(int line, const char* reason) const
{
    throw LineEndError(path_.filename().string() + " " + std::to_string(line) + "行目: " + reason);
}

bool LineStream::Next(std::string& line)
{
    // Runs only between lines, since erasing shifts every index into the buffer.
    if (start_ >= kReadSize) {  // drop what was read, so the buffer holds about one chunk
        buffer_.erase(0, start_);
        start_ = 0;
    }
    if (!Has(start_)) return false;
    const int number = lineNumber_ + 1;
    if (number == 1 && Has(kByteOrderMarkBytes.size() - 1) &&
        std::string_view(buffer_).substr(0, kByteOrderMarkBytes.size()) == kByteOrderMarkBytes)
        Refuse(1, kByteOrderMark);

    std::size_t at = start_;
    for (;;) {
        at = buffer_.find_first_of("\r\n", at);
        if (at != std::string::npos) break;
        at = buffer_.size();
        // Checked before each refill, so a file without line ends cannot fill memory; the check
        // after the loop catches a line whose end arrived with the last chunk.
        if (at - start_ > kMaxInputLineBytes) Refuse(number, kLineTooLong);  // read no further
        if (!Fill()) {
            at = std::string::npos;
            break;
        }
    }
    if ((at == std::string::npos ? buffer_.size() : at) - start_ > kMaxInputLineBytes) Refuse(number, kLineTooLong);
    std::string text;
    if (at == std::string::npos) {  // the last line, without a line end
        text = buffer_.substr(start_);
        start_ = buffer_.size();
    } else {
        // Has may read another chunk here, so a CR LF pair split across two chunks is not taken
        // for a lone CR.
        const bool crLf = buffer_[at] == kCr && Has(at + 1) && buffer_[at + 1] == kLf;
        if (end_.empty()) end_ = buffer_[at] == kLf ? "\n" : crLf ? "\r\n" : "\r";
        const bool same = end_ == "\r\n" ? crLf : (buffer_[at] == end_[0] && !(end_[0] == kCr && crLf));
        if (!same) Refuse(number, kMixedLineEnds);
        text = buffer_.substr(start_, at - start_);
        start_ = at + end_.size();
    }
    if (FirstLineNotCp932({std::string_view(text)}) != 0) Refuse(number, kNotCp932Text);
    lineNumber_ = number;
    line = std::move(text);
    return true;
}

std::optional<std::string> LineStream::PeekHead(std::size_t maxBytes)
{
    // Nothing at the end of the data, but an empty string for a blank line.
    if (!Has(start_)) return std::nullopt;
    std::size_t end = start_;
    while (end - start_ < maxBytes && Has(end) && buffer_[end] != kCr && buffer_[end] != kLf) ++end;
    return buffer_.substr(start_, end - start_);
}
