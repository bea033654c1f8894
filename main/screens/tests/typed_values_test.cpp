#include "main/screens/core/typed_values.h"

#include "main/model/inputcheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace typed_values_test {

using Outcome = TypedCheck::Outcome;

struct CheckCase {
    std::function<TypedCheck(std::string_view)> check;
    const char* text;
    Outcome outcome;
    const char* shown;
    bool message;
    const char* why;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.why; }
class TypedCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(TypedCheckTest, RewritesOrRefuses)
{
    const CheckCase& c = GetParam();
    const TypedCheck result = c.check(c.text);
    EXPECT_EQ(result.outcome, c.outcome) << c.why;
    EXPECT_EQ(result.text, c.shown) << c.why;
    EXPECT_EQ(result.message, c.message ? kBadValueMessage : "") << c.why;
}

/// The text a box held when the focus came to it.
constexpr const char* kEntered = "7.500";

auto A(int i)
{
    return [i](std::string_view t) { return Check_ShapeValue(i, t, kEntered); };
}
auto B(int i)
{
    return [i](std::string_view t) { return Check_SettingValue(i, t, kEntered); };
}

auto C(int i)
{
    return [i](std::string_view t) { return Check_JobukoValue(i, t, kEntered); };
}
auto D(int i)
{
    return [i](std::string_view t) { return Check_PileValue(i, t, kEntered); };
}
auto N(const char* pattern)
{
    return [pattern](std::string_view t) { return Check_NumberValue(pattern, t, kEntered); };
}

INSTANTIATE_TEST_SUITE_P(
    CheckA, TypedCheckTest,
    testing::Values(
        CheckCase{A(4), "", Outcome::Unchanged, "", false, "an emptied box changes nothing, no message"},
        CheckCase{A(0), "", Outcome::Refused, kEntered, true, "an emptied deck length would rebuild the rows"},
        CheckCase{A(1), "", Outcome::Refused, kEntered, true, "so would an emptied deck width"},
        CheckCase{[](std::string_view typed) { return Check_ShapeValue(0, typed, ""); },
                  "",
                  Outcome::Unchanged,
                  "",
                  false,
                  "a deck length never typed: nothing to keep"},
        CheckCase{A(0), "abc", Outcome::Refused, kEntered, true, "letters: the value before stays"},
        CheckCase{A(5), "3x5", Outcome::Refused, kEntered, true, "a number with text behind it"},
        CheckCase{A(9), "1,500", Outcome::Refused, kEntered, true, "no thousands separator"},
        CheckCase{A(0), "-5", Outcome::Refused, kEntered, true, "the deck length is unsigned"},
        CheckCase{A(4), "-5", Outcome::Refused, "", true, "a negative slab width is emptied"},
        CheckCase{A(2), "-3.2", Outcome::Accepted, "-3.200", false, "the deck top level is signed"},
        CheckCase{A(7), "-1", Outcome::Accepted, "-1.000", false, "the slope start is signed"},
        CheckCase{A(8), "-1", Outcome::Refused, "", true, "the slope end is not, unlike box 7"},
        CheckCase{A(9), "24", Outcome::Accepted, "24.0", false, "the concrete strength has one decimal"},
        CheckCase{A(10), "25", Outcome::Accepted, "25.000", false, "the modulus three"},
        CheckCase{
            A(1), "12.0005", Outcome::Refused, kEntered, true, "a decimal more than shown: refused, not rounded"}));

INSTANTIATE_TEST_SUITE_P(
    CheckB, TypedCheckTest,
    testing::Values(CheckCase{B(4), "", Outcome::Accepted, "0.000", false, "empty shows 0 in the box's pattern"},
                    CheckCase{B(4), "abc", Outcome::Refused, kEntered, true, "letters: the value before stays"},
                    CheckCase{B(1), "2OO", Outcome::Refused, kEntered, true, "letter O typed for zeros"},
                    CheckCase{B(4), "-0.1", Outcome::Refused, kEntered, true, "negative: the value before stays"},
                    CheckCase{B(0), "10", Outcome::Accepted, "10", false, "years without decimals"},
                    CheckCase{B(2), "0.9", Outcome::Accepted, "0.90", false, "the efficiency with two"},
                    CheckCase{B(3), "6.3", Outcome::Accepted, "6.3", false, "the clay divisor with one"},
                    CheckCase{
                        B(10), "2.5", Outcome::Refused, kEntered, true, "the iteration limit takes no decimals"}));

INSTANTIATE_TEST_SUITE_P(
    CheckC, TypedCheckTest,
    testing::Values(CheckCase{C(16), "3", Outcome::Accepted, "3", false, "the girder count"},
                    CheckCase{C(0), "-2", Outcome::Accepted, "-2", false, "the deck gradient is signed"},
                    CheckCase{C(5), "-2", Outcome::Accepted, "-2", false, "so is the slab gradient"},
                    CheckCase{C(0), "1.4", Outcome::Refused, kEntered, true, "a gradient the box would show as 1"},
                    CheckCase{C(5), "-1.5", Outcome::Refused, kEntered, true, "or as -2: refused, never rounded"},
                    CheckCase{[](std::string_view typed) { return Check_JobukoValue(0, typed, "1.5"); },
                              "1.5",
                              Outcome::Accepted,
                              "1.5",
                              false,
                              "a file's gradient of 1.5, typed again, stays 1.5"},
                    CheckCase{C(1), "abc", Outcome::Refused, kEntered, true, "letters: the value before stays"},
                    CheckCase{C(1), "3x5", Outcome::Refused, kEntered, true, "a number with text behind it too"},
                    CheckCase{C(15), "2OO", Outcome::Refused, kEntered, true, "letter O typed for zeros"},
                    CheckCase{C(1), "", Outcome::Accepted, "0.000", false, "empty reads as 0"},
                    CheckCase{C(1), " 0.25 ", Outcome::Accepted, "0.250", false, "blanks around a number"},
                    CheckCase{C(1), "-0.5", Outcome::Refused, "", true, "negative thickness: emptied"},
                    CheckCase{C(1), "-x", Outcome::Refused, kEntered, true, "no number at all is not negative"},
                    CheckCase{C(56), "22.5", Outcome::Accepted, "22.5", false, "the pavement's unit weight"}));

auto Fitting(int i)
{
    return [i](std::string_view t) { return FittingFileColumn(Check_JobukoValue(i, t, kEntered), kEntered); };
}

// Box 26 holds a moment of the M-φ model ("#0.000").
INSTANTIATE_TEST_SUITE_P(
    CheckFitting, TypedCheckTest,
    testing::Values(
        CheckCase{
            Fitting(26), "999999.999", Outcome::Accepted, "999999.999", false, "ten characters: a column holds it"},
        CheckCase{Fitting(26), "1050000", Outcome::Refused, kEntered, true, "the point of 1050.000 deleted: 11"},
        CheckCase{Fitting(26), "abc", Outcome::Refused, kEntered, true, "a refusal passes as it is"}));

INSTANTIATE_TEST_SUITE_P(
    CheckD, TypedCheckTest,
    testing::Values(CheckCase{D(3), "", Outcome::Refused, kEntered, true, "an emptied diameter: the one before stays"},
                    CheckCase{D(3), "600x", Outcome::Refused, kEntered, true, "a number with text behind it"},
                    CheckCase{D(3), "mm", Outcome::Refused, kEntered, true, "letters"},
                    CheckCase{D(2), "-10", Outcome::Accepted, "-10.000", false, "no sign test"},
                    CheckCase{D(3), "600", Outcome::Accepted, "600.0", false, "the diameter in mm"},
                    CheckCase{D(8), "2.35e5", Outcome::Accepted, "235000.00", false, "an exponent is a number"}));

// The batter correction of Kh covers -30 to 30 degrees: a steeper batter is
// refused where it is typed, in the pile screen's words, the one before kept.
struct BatterCase {
    const char* text;
    Outcome outcome;
    const char* shown;
    const char* refused;  // the batter as the refusal names it; "" none
    const char* why;
};
void PrintTo(const BatterCase& c, std::ostream* os) { *os << c.why; }
class BatterBoxTest : public testing::TestWithParam<BatterCase> {};

TEST_P(BatterBoxTest, WithinTheTableOfTheCorrection)
{
    const BatterCase& c = GetParam();
    const TypedCheck result = Check_PileValue(2, c.text, kEntered);
    EXPECT_EQ(result.outcome, c.outcome) << c.why;
    EXPECT_EQ(result.text, c.shown) << c.why;
    EXPECT_EQ(result.message, *c.refused ? BatterBeyondTableText(c.refused) : "") << c.why;
}
INSTANTIATE_TEST_SUITE_P(
    Limits, BatterBoxTest,
    testing::Values(BatterCase{"29.9", Outcome::Accepted, "29.900", "", "inside the table"},
                    BatterCase{"30", Outcome::Accepted, "30.000", "", "the table's end"},
                    BatterCase{"-30", Outcome::Accepted, "-30.000", "", "its other end"},
                    BatterCase{"30.000", Outcome::Accepted, "30.000", "", "the end written with the box's decimals"},
                    BatterCase{"30.001", Outcome::Refused, kEntered, "30.001 度", "a thousandth beyond"},
                    BatterCase{"-45", Outcome::Refused, kEntered, "-45.000 度", "beyond -30"}));

INSTANTIATE_TEST_SUITE_P(
    PlainNumbers, TypedCheckTest,
    testing::Values(
        CheckCase{N(Txt_gm3Pattern(0)), "3x5", Outcome::Refused, kEntered, true, "an N value with text behind it"},
        CheckCase{N(Txt_gm3Pattern(0)), "abc", Outcome::Refused, kEntered, true, "letters"},
        CheckCase{N(Txt_gm3Pattern(2)), "", Outcome::Accepted, "0.00", false, "empty reads as 0"},
        CheckCase{N(Txt_gm3Pattern(0)), "30", Outcome::Accepted, "30.0", false, "an N value"},
        CheckCase{N(Txt_gm5Pattern(2)), "2OO", Outcome::Refused, kEntered, true, "a surcharge typed with O for 0"},
        CheckCase{N(Txt_gm5Pattern(4)), "10.1", Outcome::Accepted, "10.1", false, "sea water's unit weight"},
        CheckCase{N(Txt_gm5Pattern(0)), "150", Outcome::Accepted, "150.000", false, "the berthing force"},
        CheckCase{N(Txt_gm5Pattern(0)), "1,500", Outcome::Refused, kEntered, true, "no thousands separator"},
        CheckCase{N(Txt_gm4Pattern(0)), "-2", Outcome::Accepted, "-2.0", false, "negative stays negative"}));

}  // namespace typed_values_test

namespace half_width_test {

struct WidthCase {
    const char* text;
    int units;
    const char* why;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }
class HalfWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(HalfWidthTest, CountsTheBytesTheFileGivesTheText)
{
    EXPECT_EQ(HalfWidthUnits(GetParam().text), GetParam().units) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Texts, HalfWidthTest,
                         testing::Values(WidthCase{"", 0, "empty"}, WidthCase{"Pier A-1 $", 10, "ASCII: one each"},
                                         WidthCase{"桟橋", 4, "kanji: two each"},
                                         WidthCase{
                                             "ｻﾝﾊﾞｼ", 5, "half-width katakana (the voicing mark its own): one each"},
                                         WidthCase{"Ａ１　", 6, "full-width letters, digits and blank: two each"},
                                         WidthCase{"№①", 4, "NEC specials of CP932: two each"}));

}  // namespace half_width_test
