/*
 * Pins down how a LineReader turns fixed columns of text into numbers and when it stops the read.
 * The readers are built straight from lines in memory, so no file is involved. A line has to be
 * made current first, and then its fields are taken by number and width. Two tables cover the
 * fields, one of texts that give a number and one of texts that are refused, and the single tests
 * cover the end of the lines, overflow and ranges. Refusals arrive as ReadStopped, and the target
 * variable must keep its earlier value.
 */
#include "main/reader/line_reader.h"

#include <gtest/gtest.h>

namespace line_reader_test {

constexpr int16_t kRefused = 99;  // the integer field is refused and keeps this value

struct FieldCase {
    const char* line;
    int field;
    int width;
    double real;      // expected real value
    int16_t integer;  // expected integer value, or kRefused
    const char* why;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.why; }

class FieldRuleTest : public testing::TestWithParam<FieldCase> {};

// Field n of width w covers characters (n - 1) * w + 1 to n * w, so field 2 of width 11 is
// characters 12 to 22. The same text is read as a real and as an integer, because the integer rule
// is stricter.
TEST_P(FieldRuleTest, TakesTheNumberOfTheColumns)
{
    const FieldCase& c = GetParam();
    LineReader in({c.line});
    in.Next();
    double real = -99;
    in.Real(c.field, real, c.width);
    int16_t integer = kRefused;
    // The marker is also the starting value, so no row can use 99 as an integer it expects to be
    // read.
    if (c.integer == kRefused)
        EXPECT_THROW(in.Int(c.field, integer, c.width), ReadStopped) << c.why;
    else
        in.Int(c.field, integer, c.width);
    EXPECT_DOUBLE_EQ(real, c.real) << c.why;
    // Checked on both paths: after a refusal it shows that the variable was not written.
    EXPECT_EQ(integer, c.integer) << c.why;
}

// The integer rows bracket the rule: 2.000 gives 2 and 1.5e3 gives 1500, while 1.5 has a fraction
// and 40000 lies above 32767, so both are refused although they are good reals.
INSTANTIATE_TEST_SUITE_P(
    Columns, FieldRuleTest,
    testing::Values(
        FieldCase{"     12.500     $comment", 1, 11, 12.5, kRefused, "value, then its comment; 12.5 is no integer"},
        FieldCase{"        5.0  235001.00     $傾斜角",
                  2,
                  11,
                  235001.0,
                  kRefused,
                  "second column in full; 235001 does not fit 16 bits: no integer"},
        FieldCase{"        1.5", 1, 11, 1.5, kRefused, "a fraction: no integer the writer prints"},
        FieldCase{"       -0.5", 1, 11, -0.5, kRefused, "a negative fraction: no integer either"},
        FieldCase{"      2.000", 1, 11, 2.0, 2, "a whole number with decimals: that number"},
        FieldCase{"      40000", 1, 11, 40000.0, kRefused, "outside 16 bits: no integer"},
        FieldCase{"     -32768", 1, 11, -32768.0, -32768, "the lowest 16-bit value"},
        FieldCase{"      1.5e3", 1, 11, 1500.0, 1500, "an exponent is part of the number"},
        FieldCase{"ＡＢ                  12", 2, 11, 12.0, 12, "columns count characters, not bytes"},
        FieldCase{
            "   12345678.125     $地盤反力係数", 1, 15, 12345678.125, kRefused, "wide soil field of 15 columns"}));

// An empty shown text stands for a column with nothing to quote; then only the line number of the
// message is checked.
struct RefusedFieldCase {
    const char* line;
    int field;
    const char* shown;  // the text the message names
    const char* why;
};
void PrintTo(const RefusedFieldCase& c, std::ostream* os) { *os << c.why; }

class RefusedFieldTest : public testing::TestWithParam<RefusedFieldCase> {};

// A field whose text is not a number as a whole is refused, as a real and as
// an integer, naming the line and the text; the field keeps its value.
TEST_P(RefusedFieldTest, IsRefusedNamingTheText)
{
    const RefusedFieldCase& c = GetParam();
    // The heading puts the tested line second, so the "2行目" expected below shows that the reader
    // counts lines.
    LineReader in({"$head", c.line});
    in.Next();
    in.Next();
    double real = -99;
    int16_t integer = kRefused;
    try {
        in.Real(c.field, real);
        // ADD_FAILURE records the failure and carries on, so the integer read below is still
        // tried.
        ADD_FAILURE() << "taken: " << real;
    } catch (const ReadStopped& e) {
        const std::string expected = *c.shown ? std::string("2行目: 値「") + c.shown + "」" : "2行目: ";
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
    EXPECT_THROW(in.Int(c.field, integer), ReadStopped);
    EXPECT_EQ(real, -99);
    EXPECT_EQ(integer, kRefused);
}

// "0.5005" is 13 characters long with its blanks, and cutting it at column 11 would give 0.50, a
// believable wrong value; it is refused with the whole number quoted. The tests are named by index
// because these texts hold characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedFieldTest,
    testing::Values(RefusedFieldCase{"        5.0  235001.00     $傾斜角", 3, "", "the comment's column"},
                    RefusedFieldCase{"          1", 2, "", "a column beyond the end of the line"},
                    RefusedFieldCase{"           ", 1, "", "a blank column"},
                    RefusedFieldCase{"      abc 1", 1, "abc 1", "text"},
                    RefusedFieldCase{"        nan", 1, "nan", "NaN"},
                    RefusedFieldCase{"   Infinity", 1, "Infinity", "infinity"},
                    RefusedFieldCase{"     1.#INF", 1, "1.#INF", "the old runtime's infinity"},
                    RefusedFieldCase{"       0x10", 1, "0x10", "hexadecimal"},
                    RefusedFieldCase{"      1_000", 1, "1_000", "a digit separator"},
                    RefusedFieldCase{"      1.2.3", 1, "1.2.3", "two points"},
                    RefusedFieldCase{"          -", 1, "-", "a sign alone"},
                    RefusedFieldCase{"         １２", 1, "１２", "full-width digits"},
                    RefusedFieldCase{"        −12", 1, "−12", "the minus sign U+2212"},
                    RefusedFieldCase{"      0.500 ", 2, "", "nothing but a blank"},
                    RefusedFieldCase{"       0.5005", 1, "0.5005", "a value run on into the next column"},
                    RefusedFieldCase{" 9223372036854775808", 1, "9223372036854775808", "wider than its column"},
                    RefusedFieldCase{"ＡＢ         12", 1, "ＡＢ", "full-width characters count as one column each"}),
    [](const auto& row) { return "case" + std::to_string(row.index); });

TEST(LineReaderTest, RunningOutOfLinesStopsTheRead)
{
    LineReader in({"first", "$second"});
    // NextStartsWith looks ahead without moving: here at "first", and after one Next at "$second".
    EXPECT_TRUE(in.NextStartsWith("$") == false);
    in.Next();
    EXPECT_TRUE(in.NextStartsWith("$"));
    in.Next();
    EXPECT_EQ(in.Current(), "$second");
    EXPECT_EQ(in.LineNumber(), 2u);
    // Past the last line the look ahead just answers false; only Next stops the read.
    EXPECT_FALSE(in.NextStartsWith("$"));
    EXPECT_THROW(in.Next(), ReadStopped);
}

TEST(LineReaderTest, ANumberBeyondTheRangeOfADoubleStopsTheRead)
{
    // A double ends near 1.8e308, so 1e999 is well formed but has no finite value.
    LineReader in({"x", "          1     1e999     $comment"});
    in.Skip();
    in.Next();
    double real = 7;
    int16_t integer = 7;
    try {
        in.Real(2, real);
        FAIL() << "no refusal";
    } catch (const ReadStopped& stop) {
        EXPECT_STREQ(stop.what(), "2行目: 値「1e999」を数値として読めません。");
    }
    EXPECT_THROW(in.Int(2, integer), ReadStopped);
    EXPECT_EQ(real, 7) << "the field keeps its value";
    EXPECT_EQ(integer, 7);
}

TEST(LineReaderTest, ACountOutsideItsRangeStopsTheRead)
{
    // The text is not read; the line is there only to give the message its number, and the value
    // checked is the one passed in.
    LineReader in({"         21"});
    in.Next();
    // Both ends belong to the range, so 20 of 0 to 20 passes and 21 is the first value refused.
    EXPECT_NO_THROW(in.CheckRange(20, 0, 20, "土層数"));
    try {
        in.CheckRange(21, 0, 20, "土層数");
        FAIL() << "no refusal";
    } catch (const ReadStopped& stop) {
        EXPECT_STREQ(stop.what(), "1行目: 土層数 21 が 0～20 の範囲にありません。");
    }
}

}  // namespace line_reader_test
