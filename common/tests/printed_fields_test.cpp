// The spellings a reader derives from its writer's format: every text the
// writer prints is taken, the texts one step past it are not.
#include "common/frame_formats.h"
#include "common/printed_fields.h"
#include "common/printf_text.h"
#include "common/result_formats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

namespace {

// A format with texts on both sides of its limit: every text in printed must be taken and every
// text in refused turned away.
struct SpellingCase {
    const char* format;  // one printf conversion, or a VB pattern (starting with '#' or '0')
    std::vector<std::string> printed;
    std::vector<std::string> refused;
    const char* why;
};

// GoogleTest finds this by argument lookup and shows the reason when a case fails, instead of a
// dump of the struct's bytes.
void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.why; }

class PrintedFieldTest : public testing::TestWithParam<SpellingCase> {};

// Turns either kind of format into the field description that IsPrinted checks against, choosing
// by the first character.
PrintedField FieldOf(const char* format)
{
    // A printf format gives a list of fields; the cases hold a single conversion, so the first is
    // the whole of it.
    if (format[0] == '%') return CommaFormatFields(format).front();
    // A pattern also needs the column width, because a number too long for its column is printed
    // with fewer decimals.
    return PatternField(format, result_format::kWindowFieldWidth);
}

TEST_P(PrintedFieldTest, TakesWhatTheWriterPrintsAndNothingPastIt)
{
    const SpellingCase& c = GetParam();
    const PrintedField field = FieldOf(c.format);
    // These expectations do not stop at a failure, so one run lists all the texts of a case that
    // go wrong.
    for (const std::string& text : c.printed) EXPECT_TRUE(IsPrinted(text, field)) << c.why << ": " << text;
    for (const std::string& text : c.refused) EXPECT_FALSE(IsPrinted(text, field)) << c.why << ": " << text;
}

// Where a text comes from FormatLine, the writer's own code supplies the extreme, such as INT_MIN
// with its sign and ten digits. The strings with a NUL inside are given an explicit length, since
// a constructor from a plain pointer would stop at the NUL, and their literals are split so that
// the digit after it is not read as part of the octal escape. Compare "%.3f" with "0.000": the
// first refuses "12.5", while the second takes "1088.88" and "1088", and both refuse a fourth
// decimal.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintedFieldTest,
    testing::Values(SpellingCase{"%d",
                                 {FormatLine("%d", INT_MIN), FormatLine("%d", INT_MAX), "0", "-0"},
                                 {"1e5",
                                  "+3",
                                  "1.0",
                                  "1.",
                                  "",
                                  "1 2",
                                  std::string("1\0"
                                              "2",
                                              3),
                                  "0x10",
                                  "１"},
                                 "an integer: digits with a minus sign at most"},
                    SpellingCase{"%.3f",
                                 {FormatLine("%.3f", -DBL_MAX), FormatLine("%.3f", 1e-4), "-0.000", "12.500"},
                                 {"12.5", "12.5000", "1.25e1", "12", ".500", "12.", "-", "nan", "inf"},
                                 "three decimals exactly"},
                    SpellingCase{"%f",
                                 {FormatLine("%f", 1e-7), FormatLine("%f", 123456789.0), "-0.000000"},
                                 {"1e5", "0.00000001", "1.00000", "Infinity", "1,000000"},
                                 "printf's six decimals"},
                    SpellingCase{"%s",
                                 {"M0123", "N0", ""},
                                 {"M01,23",
                                  std::string("M0\0"
                                              "1",
                                              3)},
                                 "a state string"},
                    SpellingCase{"0.000",
                                 {"1088.876", "1088.88", "1088", "-0.5"},
                                 {"1088.8757", "1e3", "1,088.876"},
                                 "a VB pattern fitted to its column drops decimals, never adds them"},
                    SpellingCase{"##0", {"-1", "24", "0"}, {"24.0", "1e2"}, "a VB integer pattern"}),
    [](const auto& row) { return "Case" + std::to_string(row.index); });

// Every line format of the files: the writer's own format prints extreme
// values that the reader takes field by field.
TEST(PrintedLineTest, EveryLineFormatTakesItsOwnExtremes)
{
    // Builds one text for each field from its spelling and checks that the field takes it. A
    // spelling without a branch here would leave the text empty, so a new kind of field needs its
    // own line.
    const auto printed = [](const char* format) {
        for (const PrintedField& field : CommaFormatFields(format)) {
            std::string text;
            if (field.Spelling == FieldSpelling::Integer) text = FormatLine("%d", INT_MIN);
            // The value is negative, long and has no end to its decimals (-333333333333.33...), so
            // the sign, a wide whole part and the decimal places are all exercised; the star takes
            // the count of decimals from the field itself.
            if (field.Spelling == FieldSpelling::Fixed) text = FormatLine("%.*f", field.Decimals, -1.0e12 / 3.0);
            if (field.Spelling == FieldSpelling::Text) text = "M0123";
            // A literal field is constant text in the format, so the only text to try is that
            // constant.
            if (field.Spelling == FieldSpelling::Literal) text = field.Literal;
            EXPECT_TRUE(IsPrinted(text, field)) << format << ": " << text;
        }
    };
    // The list is kept by hand: a line format added to the headers is checked only once it is
    // named here.
    for (const char* format : {result_format::kListCounts,
                               result_format::kListNode,
                               result_format::kListMember,
                               result_format::kListMemberSoil,
                               result_format::kPressureLimits,
                               result_format::kBearingCodes,
                               result_format::kBearingTip,
                               result_format::kBearingUltimate,
                               result_format::kBearingSums,
                               result_format::kBearingRow,
                               result_format::kHistoryHead,
                               result_format::kHistoryRow,
                               frame_format::kRunSettings,
                               frame_format::kCheckSettings,
                               frame_format::kSection,
                               frame_format::kSoilLayer,
                               frame_format::kNode,
                               frame_format::kCraneNodeWeight,
                               frame_format::kMember,
                               frame_format::kMemberLoads,
                               frame_format::kPileChain,
                               frame_format::kDeckChain,
                               frame_format::kSideBatter})
        printed(format);
}

// Fixed fields take their width with the blanks before it.
TEST(PrintedLineTest, ColumnFormatsGiveTheWidths)
{
    const std::vector<PrintedField> row = ColumnFormatFields(result_format::kForceRow);
    // Stops the test before row[4] is read from a shorter list.
    ASSERT_EQ(row.size(), 5u);
    // Blanks ahead of a conversion belong to its field: two blanks and "%18.3f", for example, make
    // a width of 20, and one blank and "%9d" make 10.
    EXPECT_EQ(row[0].Width, 20);
    EXPECT_EQ(row[0].Decimals, 3);
    EXPECT_EQ(row[4].Width, 10);
    EXPECT_EQ(row[4].Spelling, FieldSpelling::Integer);
    int width = 0;
    for (const PrintedField& field : ColumnFormatFields(result_format::kChainCounts)) width += field.Width;
    // The widths must add up to the length of a printed line less one character, which belongs to
    // no field. INT_MIN takes 11 characters, so a first column too narrow for it would lengthen
    // the line and break the equality.
    EXPECT_EQ(width, static_cast<int>(FormatLine(result_format::kChainCounts, INT_MIN, 0, 0).size()) - 1);
}

// A state text, the letter and pile count the reader asks for, and whether it should be taken.
struct StateCase {
    // A std::string rather than a pointer, because one case carries a NUL inside the text.
    std::string text;
    char letter;
    int piles;
    bool taken;
    const char* why;
};

class StateDigitsTest : public testing::TestWithParam<StateCase> {};

TEST_P(StateDigitsTest, TheLetterAndOneDigitPerPile)
{
    const StateCase& c = GetParam();
    // Only whether a result comes back is checked here, not the digits in it.
    EXPECT_EQ(StateDigits(c.text, c.letter, c.piles).has_value(), c.taken) << c.why;
}

// A text is taken when it is the asked letter followed by exactly one digit from 0 to 3 for each
// pile, so four piles need five characters. The case with a NUL has those five characters too, so
// its length cannot be what refuses it. The merged strings begin with a valid "M0000", so a reader
// that looked only at the first five characters would take them.
INSTANTIATE_TEST_SUITE_P(Table, StateDigitsTest,
                         testing::Values(StateCase{"M0123", 'M', 4, true, "the four states of four piles"},
                                         StateCase{"N3000", 'N', 4, true, "the axial string"},
                                         StateCase{"M0124", 'M', 4, false, "no state 4"},
                                         StateCase{"M012", 'M', 4, false, "a pile short"},
                                         StateCase{"M01230", 'M', 4, false, "a pile more"},
                                         StateCase{"M0000N0000", 'M', 4, false, "two strings merged"},
                                         StateCase{"N0123", 'M', 4, false, "the other letter"},
                                         StateCase{std::string("M01\0"
                                                               "3",
                                                               5),
                                                   'M',
                                                   4,
                                                   false,
                                                   "a NUL inside"}),
                         [](const auto& row) { return "Case" + std::to_string(row.index); });

}  // namespace
