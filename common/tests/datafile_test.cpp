/*
 * Holds the input file readers to exact results, from splitting one line into tokens up to reading
 * whole files. The token tests work on a string alone, while the line tests write raw bytes to a
 * temporary folder and read them back through a DataFile into a string the caller owns. NextToken
 * takes values off the front of that same string, so each call sees what the last one left. A read
 * that finds no further line leaves the string untouched.
 */
#include "common/datafile.h"
#include "common/exchange_files.h"
#include "platform/line_ends.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace data_file_test {

// ---- tokens -----------------------------------------------------------------

struct TokenStep {
    std::string token;
    // 1 when a token was taken, also an empty one from an exhausted line; 0 when the line stands
    // at a lone "-".
    int result;
};

struct TokenCase {
    TokenSplit split;
    std::string line;
    std::vector<TokenStep> steps;  // successive NextToken calls on the same line
    const char* why;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.why; }

class NextTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, TokensInOrder)
{
    const TokenCase& c = GetParam();
    std::string line = c.line;
    // A text no case expects, so that a call which leaves the token alone on an exhausted line is
    // caught.
    std::string token = "stale";
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const std::string before = line;
        const int result = NextToken(line, token, c.split);
        EXPECT_EQ(token, c.steps[i].token) << c.why << ", call " << i + 1;
        EXPECT_EQ(result, c.steps[i].result) << c.why << ", call " << i + 1;
        // The "-" stays at the front and comes back at each later call, so a loop that waits for
        // the line to run empty would not end.
        if (result == 0) {
            EXPECT_EQ(line, before) << "a refused \"-\" leaves the line as it was";
        }
    }
}

// In "   12.5   3" the calls give 12.5, then 3, then empty tokens still with result 1, so the
// result does not tell that the line has run out. With commas, "1,,2" gives 1 and then 2: a value
// left out moves the later ones forward by one place.
INSTANTIATE_TEST_SUITE_P(
    Table, NextTokenTest,
    testing::Values(
        TokenCase{TokenSplit::AtBlanks,
                  "   12.5   3",
                  {{"12.5", 1}, {"3", 1}, {"", 1}, {"", 1}},
                  "blank-separated values, then empty tokens"},
        TokenCase{TokenSplit::AtBlanks,
                  "     2.000     $\x8f\xe3\x95\x94\x8d\x48",
                  {{"2.000", 1}},
                  "a value followed by a comment (CP932 bytes)"},
        TokenCase{
            TokenSplit::AtBlanks, "'ab cd' 7", {{"'ab cd'", 1}, {"7", 1}}, "quoted text is one token, quotes kept"},
        TokenCase{TokenSplit::AtBlanks,
                  "  'ab cd 7",
                  {{"'ab cd 7", 1}, {"", 1}},
                  "an unclosed quote takes the rest of the line"},
        TokenCase{TokenSplit::AtBlanks, "'' 3", {{"''", 1}, {"3", 1}}, "empty quotes"},
        TokenCase{TokenSplit::AtBlanks, "a'b c", {{"a'b", 1}, {"c", 1}}, "a quote inside a token is ordinary"},
        TokenCase{TokenSplit::AtBlanks, "-5 6", {{"-5", 1}, {"6", 1}}, "a negative number is a token"},
        TokenCase{TokenSplit::AtBlanks,
                  "- 6",
                  {{"-", 0}, {"-", 0}, {"-", 0}},
                  "\"-\" alone is never consumed; 6 is never reached"},
        TokenCase{TokenSplit::AtBlanks, "6 -", {{"6", 1}, {"-", 0}, {"-", 0}}, "\"-\" at the end of the line"},
        TokenCase{TokenSplit::AtBlanks, "-x 1", {{"-x", 1}, {"1", 1}}, "only a token exactly \"-\" sticks"},
        TokenCase{TokenSplit::AtBlanks, "", {{"", 1}, {"", 1}}, "an empty line gives empty tokens"},
        TokenCase{TokenSplit::AtBlanks, " $x 1", {{"$x", 1}, {"1", 1}}, "\"$\" after a blank is data"},
        TokenCase{TokenSplit::AtBlanks, "1\t2 3", {{"1\t2", 1}, {"3", 1}}, "a tab does not separate"},
        TokenCase{TokenSplit::AtBlanks,
                  "\x95\x5c 3",
                  {{"\x95\x5c", 1}, {"3", 1}},
                  "a CP932 trail byte 0x5C stays in its token"},
        // Drosset's exchange files: commas split too.
        TokenCase{TokenSplit::AtBlanksAndCommas,
                  "1,2.5, -3",
                  {{"1", 1}, {"2.5", 1}, {"-3", 1}, {"", 1}},
                  "commas and blanks separate; an exhausted line gives empty tokens"},
        TokenCase{
            TokenSplit::AtBlanksAndCommas, "  12 ,  34", {{"12", 1}, {"34", 1}}, "a run of blanks and commas is one"},
        TokenCase{TokenSplit::AtBlanksAndCommas, "1,,2", {{"1", 1}, {"2", 1}}, "an empty field is not seen"},
        TokenCase{TokenSplit::AtBlanks, "1,,2", {{"1,,2", 1}}, "commas split only where asked"},
        TokenCase{TokenSplit::AtBlanksAndCommas, "'AB CD',5", {{"'AB CD'", 1}, {"5", 1}}, "quotes hold blanks"},
        TokenCase{TokenSplit::AtBlanksAndCommas, "'AB,CD'", {{"'AB", 1}, {"CD'", 1}}, "a comma ends a quoted field"},
        TokenCase{TokenSplit::AtBlanksAndCommas, "- 5", {{"-", 0}, {"-", 0}}, "\"-\" alone is never consumed"},
        TokenCase{TokenSplit::AtBlanksAndCommas, "\x95\x5c,3", {{"\x95\x5c", 1}, {"3", 1}}, "CP932 bytes pass"}));

// The first argument is the prefix, the second the text: "ab" begins "abc", but "-5" is longer
// than "-" and cannot begin it.
TEST(StartsWithTest, PrefixOrEqual)
{
    EXPECT_EQ(StartsWith("", "x"), 1);
    EXPECT_EQ(StartsWith("-", "-"), 1);
    EXPECT_EQ(StartsWith("ab", "abc"), 1);
    EXPECT_EQ(StartsWith("-5", "-"), 0);
    EXPECT_EQ(StartsWith("abc", "abd"), 0);
}

// The last argument is the row length and both indices count from 0: 2 x 5 + 3 = 13.
TEST(KuiIndexTest, RowMajorAcrossTheFaceLine)
{
    EXPECT_EQ(KuiIndex(2, 3, 5), 13);
    EXPECT_EQ(KuiIndex(0, 0, 5), 0);
    EXPECT_EQ(KuiIndex(1, 0, 4), 4);
}

// ---- lines ------------------------------------------------------------------

class DataFileTest : public testing::Test {
protected:
    DataFile Open(const std::string& bytes)
    {
        testsupport::WriteBytes(dir_ / kCalFile, bytes);
        return DataFile(dir_ / kCalFile);
    }
    testsupport::TempDir dir_;
};

// Only a "$" in the first column makes a heading. An empty line is data and must overwrite the
// buffer, hence the "previous" put there before each read.
TEST_F(DataFileTest, SkipsHeadingLinesOnly)
{
    DataFile file = Open("$heading\r\n$another\r\n    1.500     $comment\r\n\r\n $x 2\r\nlast");
    ASSERT_TRUE(file.ok());
    const std::vector<std::string> expected = {"    1.500     $comment", "", " $x 2", "last"};
    for (const std::string& want : expected) {
        std::string line = "previous";
        ReadDataLine(line, file);
        EXPECT_EQ(line, want);
    }
}

// Taking 1.0 leaves " 2.0 $c" in the buffer. The next read skips the trailing heading, finds
// nothing and keeps that rest, so a value missing from the file is filled from the line before.
TEST_F(DataFileTest, EndOfFileKeepsTheRestOfTheLastLine)
{
    DataFile file = Open("$h\r\n 1.0 2.0 $c\r\n$trailing heading\r\n");
    std::string line, token;
    ReadDataLine(line, file);
    NextToken(line, token, TokenSplit::AtBlanks);
    EXPECT_EQ(token, "1.0");

    ReadDataLine(line, file);  // only a heading is left: end of file
    EXPECT_TRUE(file.ended());
    EXPECT_EQ(line, " 2.0 $c");
    NextToken(line, token, TokenSplit::AtBlanks);
    EXPECT_EQ(token, "2.0");
    NextToken(line, token, TokenSplit::AtBlanks);
    EXPECT_EQ(token, "$c");
    ReadDataLine(line, file);
    NextToken(line, token, TokenSplit::AtBlanks);
    EXPECT_EQ(token, "");
}

// Both readers advance one position in the file: after two lines by position, ReadDataLine skips
// "$section". It would skip the job name too, since that also begins with "$".
TEST_F(DataFileTest, FirstLinesByPositionEvenWhenTheyBeginWithDollar)
{
    DataFile file = Open("  11500 \r\n$job name\r\n$section\r\n       3\r\n");
    std::string line;
    ReadLineByPosition(line, file);
    EXPECT_EQ(line, "  11500 ");
    ReadLineByPosition(line, file);
    EXPECT_EQ(line, "$job name");
    ReadDataLine(line, file);
    EXPECT_EQ(line, "       3");
    ReadLineByPosition(line, file);
    EXPECT_EQ(line, "       3") << "end of file leaves the buffer";
}

TEST_F(DataFileTest, LinesAreWholeAndHoldNoLineEnd)
{
    const std::string longLine = std::string(300, 'x') + " 9";
    for (const char* end : {"\r\n", "\n", "\r"}) {
        DataFile file = Open(longLine + end + "a b" + end + end + "no line end");
        std::string line, token;
        ReadDataLine(line, file);
        EXPECT_EQ(line, longLine) << "no split at 255 bytes";
        NextToken(line, token, TokenSplit::AtBlanks);
        NextToken(line, token, TokenSplit::AtBlanks);
        EXPECT_EQ(token, "9");
        ReadDataLine(line, file);
        EXPECT_EQ(line, "a b");
        ReadDataLine(line, file);
        EXPECT_EQ(line, "");
        ReadDataLine(line, file);
        EXPECT_EQ(line, "no line end");
        EXPECT_FALSE(file.ended());
        EXPECT_EQ(file.lineNumber(), 4);
    }
}

// LF CR, a CR before CR LF and the like would shift every later value: the
// file is refused at the line, by its name.
TEST_F(DataFileTest, LineEndsOfMoreThanOneKindAreRefusedNamingTheLine)
{
    for (const char* bytes : {"1\n\r2\n\r", "1\r\r\n2\r\r\n", "1\r\n2\n", "1\n2\r\n"}) {
        try {
            Open(bytes);
            FAIL() << "no error";
        } catch (const LineEndError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(kCalFile) + " 2行目: " + kMixedLineEnds);
        }
    }
}

// A line of blanks far beyond any line of ours (once a 63 MiB run of them
// at a line's end was read and taken) is refused at its line, after reading
// no more than the limit: a line at the limit is read.
TEST_F(DataFileTest, ALineBeyondTheLimitIsRefusedNamingIt)
{
    // The limit counts a line's bytes without its end: one digit and kMaxInputLineBytes - 1 blanks
    // just fit, one blank more does not. The second layout has no final line end, so the limit
    // holds there too.
    const std::string atLimit = "1" + std::string(kMaxInputLineBytes - 1, ' ');
    const std::string beyond = "2" + std::string(kMaxInputLineBytes, ' ');
    for (const std::string& bytes : {atLimit + "\r\n" + beyond + "\r\n", atLimit + "\n" + beyond}) {
        try {
            DataFile file = Open(bytes);
            std::string line;
            ReadDataLine(line, file);
            EXPECT_EQ(line, atLimit);
            ReadDataLine(line, file);
            FAIL() << "no error";
        } catch (const LineEndError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(kCalFile) + " 2行目: " + kLineTooLong);
        }
    }
}

// Opening a missing file does not throw; the caller has to ask ok(), as both reads just leave the
// buffer alone.
TEST_F(DataFileTest, MissingFileReadsNothing)
{
    DataFile file(dir_ / "absent.cal");
    EXPECT_FALSE(file.ok());
    std::string line = "kept";
    ReadDataLine(line, file);
    ReadLineByPosition(line, file);
    EXPECT_EQ(line, "kept");
}

// The byte count is a maximum: a cut at 2 would fall between 0x82 and 0xA0, so only 1 byte comes
// back.
TEST(Cp932PrefixTest, CutsBetweenCharactersOnly)
{
    // Two literals, because B is a hex digit and would otherwise join the escape before it.
    const std::string text = "A\x82\xa0"
                             "B";  // A, a double-byte character, B
    EXPECT_EQ(Cp932Prefix(text, 4), text) << "room for all";
    EXPECT_EQ(Cp932Prefix(text, 3), "A\x82\xa0") << "up to the end of the double-byte character";
    EXPECT_EQ(Cp932Prefix(text, 2), "A") << "never half a character";
    EXPECT_EQ(Cp932Prefix("\xb1\xb2", 1), "\xb1") << "half-width kana are one byte";
}

TEST_F(DataFileTest, HoroEditionIsTheFirstTokenOfTheFirstDataLine)
{
    testsupport::WriteBytes(dir_ / "PC_HORO", "$edition\r\n 2   $comment\r\n1\r\n");
    EXPECT_EQ(ReadHoroEdition(dir_ / "PC_HORO"), 2);
    EXPECT_EQ(ReadHoroEdition(dir_ / "missing"), 0) << "no file: edition 0";
}

}  // namespace data_file_test
