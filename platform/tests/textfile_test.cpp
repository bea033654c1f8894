/*
 * Checks the path of text between CP932 files on disk and UTF-8 strings in memory, in both
 * directions. Files are prepared with WriteBytes and inspected with ReadBytes, so that the reader
 * and the writer are each held to exact bytes and not only to each other. Further tests pin down
 * how lines are split, which input is refused, and that the error names the line or the path. The
 * last ones cover the helpers that cut a line at commas or count its columns in characters.
 */
#include "platform/textfile.h"

#include "platform/line_ends.h"

#include "testsupport.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace text_file_test {

struct EncodingCase {
    const char* utf8;
    const char* cp932;
    const char* why;
};

// GoogleTest finds this overload by argument lookup and prints the reason where it would otherwise
// dump the parameter, here pointers to encoded bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.why; }

class Cp932Test : public testing::TestWithParam<EncodingCase> {};

TEST_P(Cp932Test, ConvertsBothWaysByteExact)
{
    const EncodingCase& c = GetParam();
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.why;
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.why;
}

TEST_P(Cp932Test, FileRoundTripEndsLinesWithCrLf)
{
    const EncodingCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "line.txt";
    WriteTextLines(file, {c.utf8, "next"});
    // Compares raw bytes, because reading back through ReadTextLines would accept LF or CR as line
    // ends too. The last line gets its CR LF like the others.
    EXPECT_EQ(ReadBytes(file), std::string(c.cp932) + "\r\nnext\r\n") << c.why;
    EXPECT_EQ(ReadTextLines(file), (std::vector<std::string>{c.utf8, "next"})) << c.why;
}

// Second bytes may fall into the ASCII range: 工 is 8D 48, and 48 alone is the letter H. Code that
// searches CP932 bytes for an ASCII character can therefore hit half a kanji; the conversion has
// to step by whole characters.
INSTANTIATE_TEST_SUITE_P(
    Characters, Cp932Test,
    testing::Values(
        EncodingCase{
            "$上部工下端高", "$\x8f\xe3\x95\x94\x8d\x48\x89\xba\x92\x5b\x8d\x82", "kanji; 0x5C as a trail byte of 端"},
        EncodingCase{
            "－～①", "\x81\x7c\x81\x60\x87\x40", "Windows forms that strict Shift_JIS maps differently or lacks"},
        EncodingCase{"ｱｲｳﾞ", "\xb1\xb2\xb3\xde", "half-width katakana are single bytes"},
        EncodingCase{"C:\\work\\~a", "C:\\work\\~a", "backslash and tilde stay ASCII"},
        EncodingCase{"   1.500  -0.250  杭", "   1.500  -0.250  \x8d\x59", "value columns followed by a comment"},
        EncodingCase{
            "髙㈱≒∥￢", "\xfb\xfc\x87\x8a\x81\xe0\x81\x61\x81\xca", "IBM extension, NEC special and symbol rows"},
        EncodingCase{"", "", "empty line"}));

struct ReadCase {
    const char* bytes;
    std::vector<std::string> lines;
    const char* why;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.why; }

class ReadTextLinesTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTextLinesTest, SplitsLines)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "in.txt", c.bytes);
    EXPECT_EQ(ReadTextLines(dir / "in.txt"), c.lines) << c.why;
}

// A line end closes a line and does not open another: "a\r\nb\r\n" is two lines, and "a\r\nb\r\nc"
// is three because the rest after the last end still counts. An end with nothing before it gives
// an empty line, so "\r\r" before x yields two of them.
INSTANTIATE_TEST_SUITE_P(LineEnds, ReadTextLinesTest,
                         testing::Values(ReadCase{"a\r\nb\r\n", {"a", "b"}, "CR LF"},
                                         ReadCase{"a\nb\n", {"a", "b"}, "LF only"},
                                         ReadCase{"a\rb\r", {"a", "b"}, "CR only"},
                                         ReadCase{"a\r\nb\r\nc", {"a", "b", "c"}, "last line without a line end"},
                                         ReadCase{"a\rb", {"a", "b"}, "CR only, last line without a line end"},
                                         ReadCase{"\r\n\r\nx\r\n", {"", "", "x"}, "empty lines count"},
                                         ReadCase{"\r\rx\r", {"", "", "x"}, "empty lines count with CR only"},
                                         ReadCase{"", {}, "empty file has no lines"},
                                         ReadCase{"\x8d\x59\r\n", {"杭"}, "decoded to UTF-8"}));

TEST(SplitAtCommasTest, OneFieldMoreThanCommas)
{
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(SplitAtCommas("1, 2,x"), (Fields{"1", " 2", "x"})) << "blanks stay with their field";
    EXPECT_EQ(SplitAtCommas(",a,"), (Fields{"", "a", ""})) << "empty fields at both ends";
    EXPECT_EQ(SplitAtCommas(""), (Fields{""})) << "an empty line is one empty field";
}

// A line beyond the limit of every input is refused naming it; one at the
// limit is read.
TEST(ReadTextLines, ALineBeyondTheLimitIsRefusedNamingIt)
{
    TempDir dir;
    const std::string atLimit(kMaxInputLineBytes, ' ');
    // Both texts are one blank over the limit, once closed by CR LF and once by the end of the
    // file, so the length has to be checked on either way out of a line.
    for (const std::string& second : {atLimit + " \r\n", atLimit + " "}) {
        WriteBytes(dir / "in.txt", atLimit + "\r\n" + second);
        try {
            ReadTextLines(dir / "in.txt");
            FAIL() << "no error";
        } catch (const TextLineError& e) {
            EXPECT_EQ(e.line(), 2u);
            EXPECT_EQ(e.kind(), TextLineError::Kind::TooLong);
            EXPECT_EQ(e.Reason(), kLineTooLong);
        }
    }
    WriteBytes(dir / "in.txt", atLimit + "\r\n");
    EXPECT_EQ(ReadTextLines(dir / "in.txt"), std::vector<std::string>{atLimit});
}

struct MixedCase {
    const char* bytes;
    // Counted from 1. It is the line whose end differs from the first one, not the line that set
    // the kind.
    std::size_t line;
    const char* why;
};

void PrintTo(const MixedCase& c, std::ostream* os) { *os << c.why; }

class MixedLineEndsTest : public testing::TestWithParam<MixedCase> {};

// A line end of another kind than the file's first would move values to
// other lines: the file is refused at that line.
TEST_P(MixedLineEndsTest, AreRefusedNamingTheLine)
{
    const MixedCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "in.txt", c.bytes);
    try {
        ReadTextLines(dir / "in.txt");
        FAIL() << "no error: " << c.why;
    } catch (const TextLineError& e) {
        EXPECT_EQ(e.line(), c.line) << c.why;
        EXPECT_EQ(e.kind(), TextLineError::Kind::MixedLineEnds) << c.why;
        EXPECT_EQ(e.Reason(), kMixedLineEnds) << c.why;
        EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, MixedLineEndsTest,
                         testing::Values(MixedCase{"a\n\rb\n\rc\n\r", 2, "LF CR: each CR LF turned round"},
                                         MixedCase{"a\r\r\nb\r\r\n", 2, "CR CR LF: the first end is CR, then CR LF"},
                                         MixedCase{"a\r\nb\r\r\n", 2, "a CR before CR LF in a CR LF file"},
                                         MixedCase{"a\r\nb\nc\r\n", 2, "an LF alone in a CR LF file"},
                                         MixedCase{"a\r\nb\rc\r\n", 2, "a CR alone in a CR LF file"},
                                         MixedCase{"a\nb\r\n", 2, "CR LF in an LF file"},
                                         MixedCase{"a\rb\r\nc\r", 2, "CR LF in a CR file"},
                                         MixedCase{"a\rb\nc", 2, "LF in a CR file"},
                                         MixedCase{"a\r\nb\r", 2, "the last line ends in a CR alone"}));

TEST(TextFileErrorTest, MissingFileNamesThePath)
{
    TempDir dir;
    const fs::path missing = dir / "no such file.CAL";
    try {
        ReadTextLines(missing);
        FAIL() << "no error";
    } catch (const TextFileError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

TEST(TextFileErrorTest, FolderCannotBeRead)
{
    // A folder exists and on some systems can even be opened like a file, so a test for existence
    // alone would not catch it.
    TempDir dir;
    EXPECT_THROW(ReadTextLines(dir.path()), TextFileError);
}

TEST(TextFileErrorTest, UnwritableFileNamesThePath)
{
    TempDir dir;
    // The parent folder does not exist, and WriteTextLines must report that instead of creating
    // it.
    const fs::path target = dir / "missing folder" / "out.txt";
    try {
        WriteTextLines(target, {"a"});
        FAIL() << "no error";
    } catch (const TextFileError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
}

TEST(TextFileErrorTest, UnencodableCharacterNamesLineAndKeepsOldFile)
{
    TempDir dir;
    const fs::path file = dir / "old.txt";
    WriteBytes(file, "old\r\n");
    try {
        // The first line can be encoded and the second cannot, so the failure comes after part of
        // the output is already known to be good.
        WriteTextLines(file, {"fine", "杭 \xf0\x9f\x98\x80"});
        FAIL() << "no error";
    } catch (const TextFileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find("2行目"), std::string::npos) << what;
        EXPECT_NE(what.find("U+1F600"), std::string::npos) << what;
    }
    // The old content has to survive a failed write, so the target must not be truncated before
    // every line has been encoded.
    EXPECT_EQ(ReadBytes(file), "old\r\n");
}

TEST(TextFileErrorTest, BytesThatAreNotCp932NameTheLine)
{
    TempDir dir;
    const fs::path file = dir / "bad.txt";
    WriteBytes(file, "ok\r\nab\x85\x40\r\n");
    try {
        ReadTextLines(file);
        FAIL() << "no error";
    } catch (const TextLineError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find("line 2"), std::string::npos) << what;
        EXPECT_EQ(e.line(), 2u);
        EXPECT_EQ(e.kind(), TextLineError::Kind::NotCp932);
    }
}

// The conversions work on strings and know no path, yet they throw the same error type as the file
// functions.
TEST(ConversionErrorTest, RejectsWhatCannotConvert)
{
    EXPECT_THROW(Utf8ToCp932("\xf0\x9f\x98\x80"), TextFileError);  // emoji
    EXPECT_THROW(Utf8ToCp932("a\xff"), TextFileError);             // not UTF-8
    // The first two bytes of 杭, which takes three in UTF-8.
    EXPECT_THROW(Utf8ToCp932("\xe6\x9d"), TextFileError);          // cut character
    EXPECT_THROW(Cp932ToUtf8("\x8d"), TextFileError);              // lead byte alone
}

struct MidCase {
    const char* text;
    // start0 counts characters from 0, and count is an upper limit: a range that runs past the end
    // is cut, and one that starts there is empty.
    std::size_t start0, count;
    const char* mid;
};

void PrintTo(const MidCase& c, std::ostream* os) { *os << c.start0 << "+" << c.count << " of " << c.text; }

class CharColumnsTest : public testing::TestWithParam<MidCase> {};

TEST_P(CharColumnsTest, CountsCharactersNotBytes)
{
    const MidCase& c = GetParam();
    EXPECT_EQ(CharMid(c.text, c.start0, c.count), c.mid);
}

// 杭 and ① take three bytes each in UTF-8, so start 1 and count 2 must return bytes 3 to 6, "①a".
// Start 3 with count 5 finds only "b"; starts 4 and 9 give an empty string and no exception.
INSTANTIATE_TEST_SUITE_P(Columns, CharColumnsTest,
                         testing::Values(MidCase{"杭①ab", 0, 2, "杭①"}, MidCase{"杭①ab", 1, 2, "①a"},
                                         MidCase{"杭①ab", 3, 5, "b"}, MidCase{"杭①ab", 4, 1, ""},
                                         MidCase{"杭①ab", 9, 1, ""}, MidCase{"ｱ  1.500", 1, 7, "  1.500"}));

TEST(CharColumnsTest, CharCountCountsCodePoints)
{
    EXPECT_EQ(CharCount(""), 0u);
    EXPECT_EQ(CharCount("abc"), 3u);
    // 13 bytes in UTF-8, three for each of the first three characters and four for the emoji.
    EXPECT_EQ(CharCount("杭①ｱ\xf0\x9f\x98\x80"), 4u);
}

}  // namespace text_file_test
