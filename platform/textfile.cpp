/*
 * Moves text between UTF-8 in memory and CP932 in files, and counts and cuts UTF-8 text by
 * character. Every conversion runs through a Converter kept per thread, which reports a failure as
 * a byte offset; the callers turn that into a message naming the byte or character and throw it.
 * Reading splits the file's bytes into lines before converting them, so an error can name its
 * line. Writing converts all lines before it touches the file.
 */
#include "platform/textfile.h"

#include "platform/document_file.h"
#include "platform/files.h"
#include "platform/line_ends.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

constexpr const char* kFileEncoding = "CP932";  // the Windows form of Shift-JIS
constexpr const char* kMemoryEncoding = "UTF-8";

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Outcome of one conversion. `incomplete` and `badOffset` mean something only when `ok` is false;
// `text` then holds just the part converted before the failure.
struct Conversion {
    std::string text;
    bool ok = true;
    bool incomplete = false;  // input ends inside a character
    std::size_t badOffset = 0;
};

// One iconv descriptor per direction and thread.
class Converter {
public:
    Converter(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw TextFileError(std::string("text conversion from ") + from + " to " + to +
                                " is not available: " + std::strerror(errno));
        }
    }
    ~Converter() { iconv_close(cd_); }
    // A copy would close the same iconv descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    Conversion Convert(std::string_view input)
    {
        Conversion result;
        // Both encodings hold the bytes below 0x80 as they are.
        if (IsAscii(input)) {
            result.text = input;
            return result;
        }
        // The descriptor is reused by later calls, also after a conversion that failed midway.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // fresh shift state
        // A first guess, not a bound: a half-width katakana is 1 byte in CP932 and 3 in UTF-8, so
        // 20 of them need 60 bytes and get 56.
        std::string out(input.size() * 2 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t used = 0;
        while (inLeft > 0) {
            // Taken afresh on each round, because the resize below may move the buffer.
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            used = out.size() - outLeft;
            if (rc != static_cast<std::size_t>(-1)) break;
            // iconv has advanced `in` and `inLeft` past what it converted, so after growing the
            // buffer the loop carries on from there and nothing is converted twice.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            result.ok = false;
            // EINVAL means the input stops inside a character; an invalid or unconvertible one
            // gives EILSEQ.
            result.incomplete = (errno == EINVAL);
            // iconv stops with `in` at the start of the offending character, so the bytes consumed
            // so far are its offset.
            result.badOffset = input.size() - inLeft;
            break;
        }
        out.resize(used);
        result.text = std::move(out);
        return result;
    }

private:
    iconv_t cd_;
};

Converter& ToFileEncoding()
{
    // An iconv descriptor carries conversion state and must not be used by two threads at once. It
    // is opened on a thread's first call; if that throws, the next call tries again.
    thread_local Converter converter(kFileEncoding, kMemoryEncoding);
    return converter;
}

Converter& FromFileEncoding()
{
    thread_local Converter converter(kMemoryEncoding, kFileEncoding);
    return converter;
}

std::string HexByte(unsigned char byte)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
    return buffer;
}

// Length of the UTF-8 sequence starting with `lead`, 0 for a byte that
// cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Why UTF-8 text could not become CP932 at `offset`.
std::string Utf8Failure(std::string_view utf8, const Conversion& c)
{
    if (c.incomplete) return "UTF-8 の文字の途中で文が終わっています";
    const auto lead = static_cast<unsigned char>(utf8[c.badOffset]);
    const std::size_t length = Utf8SequenceLength(lead);
    // The length check comes first, so that the loop does not read past the end of the text.
    bool valid = length > 0 && c.badOffset + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k)
        valid = IsContinuation(static_cast<unsigned char>(utf8[c.badOffset + k]));
    // Separates bytes that do not form a UTF-8 sequence from a well-formed character that CP932
    // lacks; the first is reported by byte, the second by character and code point.
    if (!valid) {
        return std::to_string(c.badOffset + 1) + " バイト目のバイト " + HexByte(lead) + " は UTF-8 ではありません";
    }
    // The mask keeps the lead's payload bits, and each following byte adds six. For E3 81 82 the
    // lead gives 3, then 0xC1, then 0x3042, shown as U+3042.
    unsigned long code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(utf8[c.badOffset + k]) & 0x3F);
    char codeText[16];
    std::snprintf(codeText, sizeof codeText, "U+%04lX", code);
    return "文字「" + std::string(utf8.substr(c.badOffset, length)) + "」(" + codeText +
           ") は Shift-JIS（CP932）で書けません";
}

std::string Cp932Failure(std::string_view cp932, const Conversion& c)
{
    if (c.incomplete) return "Shift-JIS（CP932）の文字の途中で文が終わっています";
    std::string bytes = HexByte(static_cast<unsigned char>(cp932[c.badOffset]));
    // A CP932 character takes up to two bytes, so the following byte is shown too when there is
    // one.
    if (c.badOffset + 1 < cp932.size()) bytes += " " + HexByte(static_cast<unsigned char>(cp932[c.badOffset + 1]));
    return std::to_string(c.badOffset + 1) + " バイト目のバイト " + bytes + " は Shift-JIS（CP932）ではありません";
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8)
{
    Conversion c = ToFileEncoding().Convert(utf8);
    if (!c.ok) throw TextFileError(Utf8Failure(utf8, c));
    return std::move(c.text);
}

std::string Cp932ToUtf8(std::string_view cp932)
{
    Conversion c = FromFileEncoding().Convert(cp932);
    if (!c.ok) throw TextFileError(Cp932Failure(cp932, c));
    return std::move(c.text);
}

// The result is a 1-based line number; 0 means that every line converts.
std::size_t FirstLineNotCp932(const std::vector<std::string_view>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!FromFileEncoding().Convert(lines[i]).ok) return i + 1;
    return 0;
}

LineTable ReadTextLines(const std::filesystem::path& path, std::size_t maxLines)
{
    std::string whyNot;
    std::optional<std::string> bytes = ReadFileBytes(path, &whyNot, maxLines);
    if (!bytes) {
        if (whyNot == kFileMissing) throw MissingFileError(path, whyNot);
        // The reader's reason text decides the exception type, so these constants must stay in
        // step with what ReadFileBytes reports. The line named is the first one over the limit.
        if (whyNot.starts_with(kTooManyLinesHead))
            throw TextLineError(path, maxLines + 1, TextLineError::Kind::TooManyLines, whyNot);
        throw TextFileError(path, whyNot);
    }

    if (StartsWithByteOrderMark(*bytes))
        throw TextLineError(path, 1, TextLineError::Kind::ByteOrderMark, kByteOrderMark);
    // The size and the ASCII check are taken now, because the bytes are moved away into the split.
    const std::size_t size = bytes->size();
    const bool ascii = IsAscii(*bytes);
    SplitText split = SplitLines(std::move(*bytes));
    if (ascii && split.mixedLine == 0 && split.longLine == 0) return std::move(split.lines);  // UTF-8 as it is
    LineTable lines;
    lines.reserve(split.lines.size(), size);
    // Conversion comes before the two checks below, so a line that is not CP932 is reported ahead
    // of mixed line ends, and those ahead of a line that is too long.
    for (const std::string_view line : split.lines) {
        Conversion c = FromFileEncoding().Convert(line);
        if (!c.ok) {
            throw TextLineError(path, lines.size() + 1, TextLineError::Kind::NotCp932, Cp932Failure(line, c));
        }
        lines.push_back(c.text);
    }
    if (split.mixedLine > 0) {
        throw TextLineError(path, split.mixedLine, TextLineError::Kind::MixedLineEnds, kMixedLineEnds);
    }
    if (split.longLine > 0) throw TextLineError(path, split.longLine, TextLineError::Kind::TooLong, kLineTooLong);
    return lines;
}

std::string TextLineError::Reason() const
{
    switch (kind_) {
    case Kind::NotCp932: return kNotCp932Text;
    case Kind::ByteOrderMark: return kByteOrderMark;
    case Kind::TooLong: return kLineTooLong;
    case Kind::TooManyLines: return detail_;
    // Leaves the switch for the return at the end, so the function returns a text whatever `kind_`
    // holds.
    case Kind::MixedLineEnds: break;
    }
    return kMixedLineEnds;
}

namespace {

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines, LinkRule links)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        // Nothing is written until every line has converted, so a character CP932 lacks leaves the
        // existing file as it was.
        const Conversion c = ToFileEncoding().Convert(utf8Lines[i]);
        if (!c.ok) {
            throw TextFileError(path, std::to_string(i + 1) + "行目: " + Utf8Failure(utf8Lines[i], c));
        }
        bytes += c.text;
        // The last line gets its line end too; an empty list gives no bytes at all.
        bytes += "\r\n";
    }

    if (const int error = ReplaceFileBytes(path, bytes, links))
        throw TextFileError(path, "書き込めません（" + SystemReason(error) + "）");
}

}  // namespace

void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines)
{
    WriteLines(path, utf8Lines, LinkRule::Refuse);
}

void WriteDocumentLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines)
{
    // Throws on failure, so the cleanup below runs only after a successful save.
    WriteLines(path, utf8Lines, LinkRule::WriteTarget);
    // What a save killed before its rename left beside the document.
    RemoveLeftoverTemporariesOf(path, LinkRule::WriteTarget);
}

// Counts code points by skipping continuation bytes: "aあ" is 4 bytes and gives 2. A combining mark
// counts as a character of its own.
std::size_t CharCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char ch : utf8)
        if (!IsContinuation(static_cast<unsigned char>(ch))) ++count;
    return count;
}

std::string CharMid(std::string_view utf8, std::size_t start0, std::size_t count)
{
    // Byte offset of character `index`, or the text's end.
    auto offsetOf = [utf8](std::size_t from, std::size_t index) {
        std::size_t pos = from;
        while (index > 0 && pos < utf8.size()) {
            ++pos;
            while (pos < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[pos]))) ++pos;
            --index;
        }
        return pos;
    };
    // For "aあb" with start 1 and count 1, `begin` is 1 and `end` is 4, which cuts out "あ". Both
    // stop at the end of the text, so a start beyond it gives an empty string and an oversized
    // count gives the rest.
    const std::size_t begin = offsetOf(0, start0);
    const std::size_t end = offsetOf(begin, count);
    return std::string(utf8.substr(begin, end - begin));
}
