#include "common/datafile.h"
#include "common/exchange_files.h"
#include "platform/line_ends.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace data_file_test {

// ---- tokens -----------------------------------------------------------------

struct TokenStep {
    std::string token;
    int result;
};

struct TokenCase {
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
    std::string token = "stale";
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const std::string before = line;
        const int result = NextToken(line, token);
        EXPECT_EQ(token, c.steps[i].token) << c.why << ", call " << i + 1;
        EXPECT_EQ(result, c.steps[i].result) << c.why << ", call " << i + 1;
        if (result == 0) {
            EXPECT_EQ(line, before) << "a refused \"-\" leaves the line as it was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextTokenTest,
    testing::Values(
        TokenCase{
            "   12.5   3", {{"12.5", 1}, {"3", 1}, {"", 1}, {"", 1}}, "blank-separated values, then empty tokens"},
        TokenCase{
            "     2.000     $\x8f\xe3\x95\x94\x8d\x48", {{"2.000", 1}}, "a value followed by a comment (CP932 bytes)"},
        TokenCase{"'ab cd' 7", {{"'ab cd'", 1}, {"7", 1}}, "quoted text is one token, quotes kept"},
        TokenCase{"  'ab cd 7", {{"'ab cd 7", 1}, {"", 1}}, "an unclosed quote takes the rest of the line"},
        TokenCase{"'' 3", {{"''", 1}, {"3", 1}}, "empty quotes"},
        TokenCase{"a'b c", {{"a'b", 1}, {"c", 1}}, "a quote inside a token is ordinary"},
        TokenCase{"-5 6", {{"-5", 1}, {"6", 1}}, "a negative number is a token"},
        TokenCase{"- 6", {{"-", 0}, {"-", 0}, {"-", 0}}, "\"-\" alone is never consumed; 6 is never reached"},
        TokenCase{"6 -", {{"6", 1}, {"-", 0}, {"-", 0}}, "\"-\" at the end of the line"},
        TokenCase{"-x 1", {{"-x", 1}, {"1", 1}}, "only a token exactly \"-\" sticks"},
        TokenCase{"", {{"", 1}, {"", 1}}, "an empty line gives empty tokens"},
        TokenCase{" $x 1", {{"$x", 1}, {"1", 1}}, "\"$\" after a blank is data"},
        TokenCase{"1\t2 3", {{"1\t2", 1}, {"3", 1}}, "a tab does not separate"},
        TokenCase{"\x95\x5c 3", {{"\x95\x5c", 1}, {"3", 1}}, "a CP932 trail byte 0x5C stays in its token"}));

TEST(StartsWithTest, PrefixOrEqual)
{
    EXPECT_EQ(StartsWith("", "x"), 1);
    EXPECT_EQ(StartsWith("-", "-"), 1);
    EXPECT_EQ(StartsWith("ab", "abc"), 1);
    EXPECT_EQ(StartsWith("-5", "-"), 0);
    EXPECT_EQ(StartsWith("abc", "abd"), 0);
}

TEST(KuiIndexTest, RowMajorAcrossTheFaceLine)
{
    EXPECT_EQ(KuiIndex(2, 3, 5), 13);
    EXPECT_EQ(KuiIndex(0, 0, 5), 0);
    EXPECT_EQ(KuiIndex(1, 0, 4), 4);
}

// ---- lenient conversions ---------------------------------------------------

struct NumberCase {
    const char* text;
    double real;  // Atof
    int integer;  // Atoi
    const char* why;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.why; }

class LenientNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(LenientNumberTest, LikeTheCLibrary)
{
    const NumberCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Atof(c.text), c.real) << c.why;
    EXPECT_EQ(Atoi(c.text), c.integer) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LenientNumberTest,
    testing::Values(
        NumberCase{"12.5", 12.5, 12, "plain"}, NumberCase{"1.000", 1.0, 1, "an integer written with decimals"},
        NumberCase{"", 0.0, 0, "empty token"}, NumberCase{"  -5x", -5.0, -5, "white space skipped, garbage ignored"},
        NumberCase{"\t+7\n", 7.0, 7, "tab and trailing newline"},
        NumberCase{"+.5", 0.5, 0, "no digit before the point"}, NumberCase{"5.", 5.0, 5, "no digit after the point"},
        NumberCase{".", 0.0, 0, "a point alone"}, NumberCase{"-", 0.0, 0, "a sign alone"},
        NumberCase{"1e3", 1000.0, 1, "exponent"}, NumberCase{"2E-2x", 0.02, 2, "negative exponent then garbage"},
        NumberCase{"1e", 1.0, 1, "an exponent without digits is not taken"},
        NumberCase{"1e+", 1.0, 1, "nor one with a sign only"},
        NumberCase{"12,5", 12.0, 12, "comma is not a decimal point (locale-free)"},
        NumberCase{"inf", 0.0, 0, "no infinity"}, NumberCase{"nan", 0.0, 0, "no NaN"},
        NumberCase{"0x1A", 0.0, 0, "no hexadecimal"}, NumberCase{"'3'", 0.0, 0, "quoted text is not a number"},
        NumberCase{"$abc", 0.0, 0, "comment"}, NumberCase{"99999999999", 99999999999.0, INT_MAX, "integer saturates"},
        NumberCase{"-99999999999", -99999999999.0, INT_MIN, "negative saturates"}));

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

TEST_F(DataFileTest, EndOfFileKeepsTheRestOfTheLastLine)
{
    DataFile file = Open("$h\r\n 1.0 2.0 $c\r\n$trailing heading\r\n");
    std::string line, token;
    ReadDataLine(line, file);
    NextToken(line, token);
    EXPECT_EQ(token, "1.0");

    ReadDataLine(line, file);  // only a heading is left: end of file
    EXPECT_TRUE(file.ended());
    EXPECT_EQ(line, " 2.0 $c");
    NextToken(line, token);
    EXPECT_EQ(Atof(token), 2.0);
    NextToken(line, token);
    EXPECT_EQ(Atof(token), 0.0) << "the comment reads as 0";
    ReadDataLine(line, file);
    NextToken(line, token);
    EXPECT_EQ(token, "");
}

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
        NextToken(line, token);
        NextToken(line, token);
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

TEST_F(DataFileTest, MissingFileReadsNothing)
{
    DataFile file(dir_ / "absent.cal");
    EXPECT_FALSE(file.ok());
    std::string line = "kept";
    ReadDataLine(line, file);
    ReadLineByPosition(line, file);
    EXPECT_EQ(line, "kept");
}

TEST(Cp932PrefixTest, CutsBetweenCharactersOnly)
{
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
