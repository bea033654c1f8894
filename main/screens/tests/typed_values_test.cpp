/*
 * Runs the checks of typed text on tables of cases, without a window. A case hands a check the box
 * index, the typed text and the text held on entry, and compares the outcome, the text to show and
 * the message that come back. Small adapters bind the index and the held text so that one
 * parameterised test serves several checks. Accepted results can pass on through
 * FittingFileColumn, which refuses what is too wide for its column in the file. The range texts
 * are tested on their own because the refusals are built from the same ranges, and the wall check
 * and the width count take plain values.
 */
#include "main/screens/core/typed_values.h"

#include "main/model/inputcheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace typed_values_test {

using Outcome = TypedCheck::Outcome;

// One typed text and what a check must make of it. The three expectations go together: a refusal
// shows the held text and has a message, an accepted text is shown in the box's format without
// one.
struct CheckCase {
    // Takes the typed text alone; the box and the text held before are already bound in, either by
    // the adapters below or by a lambda in the case itself.
    std::function<TypedCheck(std::string_view)> check;
    const char* text;
    Outcome outcome;
    // The text the box shows afterwards. For Unchanged it is "" in these cases, not the held text.
    const char* shown;
    bool message;
    const char* why;
};
// Lets googletest name a failing case by its reason; the function member has no readable form.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.why; }
class TypedCheckTest : public testing::TestWithParam<CheckCase> {};

// Only the first line of the message is compared, so these cases do not depend on the range text
// behind it. Without a line break, find gives npos and substr takes the whole text, so an accepted
// case needs an empty message.
TEST_P(TypedCheckTest, RewritesOrRefuses)
{
    const CheckCase& c = GetParam();
    const TypedCheck result = c.check(c.text);
    EXPECT_EQ(result.outcome, c.outcome) << c.why;
    EXPECT_EQ(result.text, c.shown) << c.why;
    // A refusal's first line is the typed-value message, its second what the box takes.
    EXPECT_EQ(result.message.substr(0, result.message.find('\n')), c.message ? kBadValueMessage : "") << c.why;
}

/// The text a box held when the focus came to it.
constexpr const char* kEntered = "7.500";

// Binds box i of the shape check and the held text kEntered. The index is captured by value
// because the returned function outlives this call.
auto A(int i)
{
    return [i](std::string_view t) { return Check_ShapeValue(i, t, kEntered); };
}
// The same adapter for the setting boxes.
auto B(int i)
{
    return [i](std::string_view t) { return Check_SettingValue(i, t, kEntered); };
}

// The same adapter for the boxes of the superstructure screen. Cases that need another held text
// than kEntered write their own lambda instead.
auto C(int i)
{
    return [i](std::string_view t) { return Check_JobukoValue(i, t, kEntered); };
}
// The same adapter for the pile boxes.
auto D(int i)
{
    return [i](std::string_view t) { return Check_PileValue(i, t, kEntered); };
}
// This check serves several arrays of boxes, so the array is bound along with the index.
auto N(BoxArray array, int i)
{
    return [array, i](std::string_view t) { return Check_NumberValue(array, i, t, kEntered); };
}

// Emptying depends on the box and on what it held: boxes 0 and 1 go back to 7.500, but box 0 with
// nothing held stays empty, and box 4 may be emptied without a message. Signs and decimals also go
// by box: -3.2 becomes -3.200 in box 2, while 12.0005 has a fourth decimal and is refused in box
// 1.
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
        CheckCase{A(4), "-5", Outcome::Refused, kEntered, true, "a negative slab width: the value before stays"},
        CheckCase{A(2), "-3.2", Outcome::Accepted, "-3.200", false, "the deck top level is signed"},
        CheckCase{A(7), "-1", Outcome::Accepted, "-1.000", false, "the slope start is signed"},
        CheckCase{A(8), "-1", Outcome::Refused, kEntered, true, "the slope end is not, unlike box 7"},
        CheckCase{A(9), "24", Outcome::Accepted, "24.0", false, "the concrete strength has one decimal"},
        CheckCase{A(10), "25", Outcome::Accepted, "25.000", false, "the modulus three"},
        CheckCase{
            A(1), "12.0005", Outcome::Refused, kEntered, true, "a decimal more than shown: refused, not rounded"}));

// An emptied box counts as 0, so it is taken just where 0 is a value: box 1 shows "0", while box 4
// goes back to the held text. Decimals are per box, none for the years in box 0 and two for box 2,
// where 0.9 becomes 0.90. Text with more decimals is refused, as with 2.5 in box 10.
INSTANTIATE_TEST_SUITE_P(
    CheckB, TypedCheckTest,
    testing::Values(
        CheckCase{B(4), "", Outcome::Refused, kEntered, true, "an emptied initial kh would save 0, which it cannot be"},
        CheckCase{B(1), "", Outcome::Accepted, "0", false, "an emptied service life is 0 years: taken"},
        CheckCase{B(4), "abc", Outcome::Refused, kEntered, true, "letters: the value before stays"},
        CheckCase{B(1), "2OO", Outcome::Refused, kEntered, true, "letter O typed for zeros"},
        CheckCase{B(4), "-0.1", Outcome::Refused, kEntered, true, "negative: the value before stays"},
        CheckCase{B(0), "10", Outcome::Accepted, "10", false, "years without decimals"},
        CheckCase{B(2), "0.9", Outcome::Accepted, "0.90", false, "the efficiency with two"},
        CheckCase{B(3), "6.3", Outcome::Accepted, "6.3", false, "the clay divisor with one"},
        CheckCase{B(10), "2.5", Outcome::Refused, kEntered, true, "the iteration limit takes no decimals"}));

// Gradients are shown as typed, -2 staying "-2", while the thickness in box 1 is filled up from
// 0.25 to 0.250. The girder count has a lower limit of 2, so both 1 and an emptied box are
// refused. A text equal to the held one is taken even below that limit: 1 typed over a held 1
// stays, so passing through the box of an opened file raises no message.
INSTANTIATE_TEST_SUITE_P(
    CheckC, TypedCheckTest,
    testing::Values(CheckCase{C(16), "3", Outcome::Accepted, "3", false, "the girder count"},
                    CheckCase{C(0), "-2", Outcome::Accepted, "-2", false, "the deck gradient is signed"},
                    CheckCase{C(5), "-2", Outcome::Accepted, "-2", false, "so is the slab gradient"},
                    CheckCase{C(0), "1.4", Outcome::Accepted, "1.4", false, "a gradient as the file keeps it"},
                    CheckCase{C(0), "1.4005", Outcome::Refused, kEntered, true, "a decimal more: never rounded"},
                    CheckCase{C(5), "-1.55", Outcome::Refused, kEntered, true, "as -1.6: refused, never rounded"},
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
                    CheckCase{
                        C(1), "-0.5", Outcome::Refused, kEntered, true, "negative thickness: the value before stays"},
                    CheckCase{C(16), "1", Outcome::Refused, kEntered, true, "one girder: at least two carry the deck"},
                    CheckCase{C(16), "", Outcome::Refused, kEntered, true, "an emptied girder count would save 0"},
                    CheckCase{C(16), "2", Outcome::Accepted, "2", false, "two girders"},
                    CheckCase{[](std::string_view typed) { return Check_JobukoValue(16, typed, "1"); },
                              "1",
                              Outcome::Accepted,
                              "1",
                              false,
                              "a count an opened file holds, left as it is: the run check names it"},
                    CheckCase{C(1), "-x", Outcome::Refused, kEntered, true, "no number at all is not negative"},
                    CheckCase{C(56), "22.5", Outcome::Accepted, "22.5", false, "the pavement's unit weight"}));

// Runs the box's own check first and hands its result to the column check, together with the held
// text to fall back on and the box's range for the message. The limit is ten characters with the
// point counted: 999999.999 fits, while 1050000 in box 26 would be shown as 1050000.000 and needs
// eleven.
auto Fitting(int i)
{
    return [i](std::string_view t) {
        return FittingFileColumn(Check_JobukoValue(i, t, kEntered), kEntered, BoxRange(BoxArray::Txt_gm11, i));
    };
}

// Box 26 holds a moment of the M-φ model ("#0.000").
INSTANTIATE_TEST_SUITE_P(
    CheckFitting, TypedCheckTest,
    testing::Values(
        CheckCase{
            Fitting(26), "999999.999", Outcome::Accepted, "999999.999", false, "ten characters: a column holds it"},
        CheckCase{Fitting(26), "1050000", Outcome::Refused, kEntered, true, "the point of 1050.000 deleted: 11"},
        CheckCase{Fitting(26), "abc", Outcome::Refused, kEntered, true, "a refusal passes as it is"}));

// A value too wide for its file column says what the box takes, as the
// box's other refusals do, within what the column holds.
struct ColumnCase {
    std::function<TypedCheck()> check;  // the box's own check (run with the test: the table is read then)
    // Kept apart from the check because the column check narrows this range before it puts it into
    // the message.
    std::function<ValueRange()> range;  // the box's range
    // The whole message, both lines, since the range in the second line is what these cases are
    // about.
    const char* message;
    const char* why;
};
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.why; }
class FileColumnTest : public testing::TestWithParam<ColumnCase> {};

// All cases start from an accepted result, so the refusal must come from the column check. It
// gives back the held text 7.500 in place of the wide one.
TEST_P(FileColumnTest, SaysWhatTheBoxTakes)
{
    const ColumnCase& c = GetParam();
    const TypedCheck result = FittingFileColumn(c.check(), kEntered, c.range());
    EXPECT_EQ(result.outcome, Outcome::Refused) << c.why;
    EXPECT_EQ(result.text, kEntered) << c.why;
    EXPECT_EQ(result.message, c.message) << c.why;
}

// The first case types 1234567 over the same held text, so the box's own check lets it through
// although it is past the box's range. The other two hand in an accepted result made on the spot,
// which needs no box with such a range.
INSTANTIATE_TEST_SUITE_P(Wide, FileColumnTest,
                         testing::Values(ColumnCase{[] { return Check_JobukoValue(26, "1234567", "1234567"); },
                                                    [] { return BoxRange(BoxArray::Txt_gm11, 26); },
                                                    "適切な値を入力して下さい\n0.000 ～ 999999.999 の範囲、小数3桁まで",
                                                    "a moment the box held, 11 characters shown: the box's range"},
                                         ColumnCase{[] {
                                                        // Eleven digits, one more than the column holds.
                                                        return TypedCheck{Outcome::Accepted, "12345678901", ""};
                                                    },
                                                    [] {
                                                        // The upper limit has thirteen digits, so the
                                                        // message cuts it to ten nines; the lower limit 0
                                                        // fits and stays.
                                                        return ValueRange{0, 1e12, 0, ""};
                                                    },
                                                    "適切な値を入力して下さい\n0 ～ 9999999999 の範囲、整数",
                                                    "a range wider than the column: the column's widest value"},
                                         ColumnCase{
                                             [] {
                                                 // The sign takes a character too: six digits, the
                                                 // point, three decimals and the minus make eleven.
                                                 return TypedCheck{Outcome::Accepted, "-123456.789", ""};
                                             },
                                             [] {
                                                 // kAnySign sets no lower limit of its own, so the
                                                 // message gives the lowest value of ten characters,
                                                 // -99999.999. The upper limit 100 fits and is only
                                                 // written with the three decimals.
                                                 return ValueRange{kAnySign, 100, 3, ""};
                                             },
                                             "適切な値を入力して下さい\n-99999.999 ～ 100.000 の範囲、小数3桁まで",
                                             "a signed box: the column's most negative value"}));

// Whether 0 is taken depends on what it means in the box. A pile length of 0 is refused and an
// emptied diameter too, but boxes 5 and 8 take 0 as a value not given. The number is read as a
// whole, exponent included, so 2.35e5 is shown as 235000.00. The batter in box 2 takes either sign
// but one decimal only, so 0.05 is refused and not rounded to 0.1.
INSTANTIATE_TEST_SUITE_P(
    CheckD, TypedCheckTest,
    testing::Values(CheckCase{D(3), "", Outcome::Refused, kEntered, true, "an emptied diameter: the one before stays"},
                    CheckCase{D(3), "600x", Outcome::Refused, kEntered, true, "a number with text behind it"},
                    CheckCase{D(3), "mm", Outcome::Refused, kEntered, true, "letters"},
                    CheckCase{D(2), "-10", Outcome::Accepted, "-10.0", false, "a batter either way"},
                    CheckCase{D(2), "1.25", Outcome::Refused, kEntered, true, "the file keeps one decimal"},
                    CheckCase{D(2), "0.05", Outcome::Refused, kEntered, true, "so 0.05 would be saved 0.1"},
                    CheckCase{D(0), "-5", Outcome::Refused, kEntered, true, "a negative pile length"},
                    CheckCase{D(0), "0", Outcome::Refused, kEntered, true, "a pile of no length"},
                    CheckCase{D(3), "-900", Outcome::Refused, kEntered, true, "a negative diameter"},
                    CheckCase{D(4), "-12", Outcome::Refused, kEntered, true, "a negative wall"},
                    CheckCase{D(5), "0", Outcome::Accepted, "0.0", false, "no wall below the joint given"},
                    CheckCase{D(8), "-235", Outcome::Refused, kEntered, true, "a negative yield stress"},
                    CheckCase{D(8), "0", Outcome::Accepted, "0.00", false, "0: the grade's yield stress"},
                    CheckCase{D(3), "600", Outcome::Accepted, "600.0", false, "the diameter in mm"},
                    CheckCase{D(8), "2.35e5", Outcome::Accepted, "235000.00", false, "an exponent is a number"}));

// The batter correction of Kh covers -30 to 30 degrees: a steeper batter is
// refused where it is typed, in the pile screen's words, the one before kept.
struct BatterCase {
    const char* text;
    Outcome outcome;
    // The held text 7.500 after a refusal, else the typed batter with one decimal.
    const char* shown;
    const char* refused;  // the batter as the refusal names it; "" none
    const char* why;
};
void PrintTo(const BatterCase& c, std::ostream* os) { *os << c.why; }
class BatterBoxTest : public testing::TestWithParam<BatterCase> {};

// Compares the whole message, unlike the general test above, because the batter has a refusal text
// of its own that names the typed angle.
TEST_P(BatterBoxTest, WithinTheTableOfTheCorrection)
{
    const BatterCase& c = GetParam();
    const TypedCheck result = Check_PileValue(2, c.text, kEntered);
    EXPECT_EQ(result.outcome, c.outcome) << c.why;
    EXPECT_EQ(result.text, c.shown) << c.why;
    // The expected text comes from the same function that words the refusal, so a change of
    // wording does not break the test. The dereference looks at the first character, which is the
    // terminating zero for "" and means that no message is due.
    EXPECT_EQ(result.message, *c.refused ? BatterBeyondTableText(c.refused) : "") << c.why;
}
// Both ends belong to the range: 30 and -30 are taken, and 30.1, one step of the box's single
// decimal further, is refused. The refusal writes the angle in the box's format, so -45 is named
// as -45.0 度.
INSTANTIATE_TEST_SUITE_P(
    Limits, BatterBoxTest,
    testing::Values(BatterCase{"29.9", Outcome::Accepted, "29.9", "", "inside the table"},
                    BatterCase{"30", Outcome::Accepted, "30.0", "", "the table's end"},
                    BatterCase{"-30", Outcome::Accepted, "-30.0", "", "its other end"},
                    BatterCase{"30.0", Outcome::Accepted, "30.0", "", "the end written with the box's decimal"},
                    BatterCase{"30.1", Outcome::Refused, kEntered, "30.1 度", "a tenth beyond"},
                    BatterCase{"-45", Outcome::Refused, kEntered, "-45.0 度", "beyond -30"}));

// The format and the sign belong to the pair of array and index. In Txt_gm5 box 0 takes -150 and
// shows -150.000, while box 2 refuses -10. An emptied box reads as 0, shown as 0.00 in box 2 of
// Txt_gm3, and decimals beyond those of the file are refused, as 1.234 in box 5 of Txt_gm5.
INSTANTIATE_TEST_SUITE_P(
    PlainNumbers, TypedCheckTest,
    testing::Values(
        CheckCase{N(BoxArray::Txt_gm3, 0), "3x5", Outcome::Refused, kEntered, true, "an N value with text behind it"},
        CheckCase{N(BoxArray::Txt_gm3, 0), "abc", Outcome::Refused, kEntered, true, "letters"},
        CheckCase{N(BoxArray::Txt_gm3, 2), "", Outcome::Accepted, "0.00", false, "empty reads as 0"},
        CheckCase{N(BoxArray::Txt_gm3, 0), "30", Outcome::Accepted, "30.0", false, "an N value"},
        CheckCase{N(BoxArray::Txt_gm3, 0), "-30", Outcome::Refused, kEntered, true, "a negative N1"},
        CheckCase{N(BoxArray::Txt_gm3, 5), "-0.5", Outcome::Refused, kEntered, true, "a negative α"},
        CheckCase{N(BoxArray::Txt_gm5, 2), "2OO", Outcome::Refused, kEntered, true, "a surcharge typed with O for 0"},
        CheckCase{N(BoxArray::Txt_gm5, 2), "-10", Outcome::Refused, kEntered, true, "a negative surcharge"},
        CheckCase{N(BoxArray::Txt_gm5, 7), "-1", Outcome::Refused, kEntered, true, "a negative height"},
        CheckCase{N(BoxArray::Txt_gm5, 4), "10.1", Outcome::Accepted, "10.1", false, "sea water's unit weight"},
        CheckCase{N(BoxArray::Txt_gm5, 5), "1.234", Outcome::Refused, kEntered, true, "the file keeps two decimals"},
        CheckCase{N(BoxArray::Txt_gm5, 0), "150", Outcome::Accepted, "150.000", false, "the berthing force"},
        CheckCase{N(BoxArray::Txt_gm5, 0), "-150", Outcome::Accepted, "-150.000", false, "a force either way"},
        CheckCase{N(BoxArray::Txt_gm5, 0), "1,500", Outcome::Refused, kEntered, true, "no thousands separator"},
        CheckCase{N(BoxArray::Txt_gm4, 0), "-2", Outcome::Refused, kEntered, true, "a negative α of the soil"}));

// A refusal says what the box takes, in one place for every box and cell.
struct RangeCase {
    // The limits and decimals of a box or cell, with the name of its field, which may be empty.
    ValueRange range;
    // The range alone; the test puts the field's name in front of it for the full message.
    const char* text;
    const char* why;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.why; }
class RangeTextTest : public testing::TestWithParam<RangeCase> {};

// Checks the range text by itself and then inside the refusal, which is the typed-value message, a
// line break, the field if there is one, and the range.
TEST_P(RangeTextTest, SaysWhatTheBoxTakes)
{
    const RangeCase& c = GetParam();
    EXPECT_EQ(RangeText(c.range), c.text) << c.why;
    // The field's screen and caption before the range, where the box has a row.
    const std::string field = c.range.field.empty() ? "" : c.range.field + ": ";
    EXPECT_EQ(RefusalText(c.range), std::string(kBadValueMessage) + "\n" + field + c.text) << c.why;
}
// A limit that excludes its end is written as the next value the box can hold: more than 0 becomes
// 0.001 with three decimals, and over 0.5 becomes 0.51 with two. A level shows the widest ten
// characters on either side, -99999.999 and 999999.999. For cells the pattern passed in does not
// settle the decimals: column 7 of Doso comes with "#0.0" but its row says two.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RangeTextTest,
    testing::Values(
        RangeCase{BoxRange(BoxArray::Txt_gm11, 1), "0.000 ～ 99.999 の範囲、小数3桁まで", "a slab thickness: its row"},
        RangeCase{
            BoxRange(BoxArray::Txt_gm11, 0), "-100.000 ～ 100.000 の範囲、小数3桁まで", "a signed gradient to 45°"},
        RangeCase{BoxRange(BoxArray::Txt_gm11, 16), "2 ～ 99 の範囲、整数", "the girder count: its row"},
        RangeCase{BoxRange(BoxArray::Txt_gm2, 2), "-30.0 ～ 30.0 の範囲、小数1桁まで", "the batter the table covers"},
        RangeCase{BoxRange(BoxArray::Txt_gm2, 4), "0.000 ～ 999.999 の範囲、小数3桁まで", "a wall: 0 is one not given"},
        RangeCase{BoxRange(BoxArray::Txt_gm2, 3), "0.001 ～ 9999.999 の範囲、小数3桁まで", "a diameter: more than 0"},
        RangeCase{BoxRange(BoxArray::Txt_gm03, 14),
                  "0.51 ～ 99.99 の範囲、小数2桁まで",
                  "a ductility over 0.5, at the file's two decimals"},
        RangeCase{BoxRange(BoxArray::Txt_gm03, 12), "0.001 ～ 9.999 の範囲、小数3桁まで", "a check kh over 0"},
        RangeCase{BoxRange(BoxArray::Txt_gm03, 10), "1 ～ 32767 の範囲、整数", "an iteration limit"},
        RangeCase{BoxRange(BoxArray::Txt_gm01, 2), "-99999.999 ～ 999999.999 の範囲、小数3桁まで", "a level"},
        RangeCase{CellRange("Fsk", 3, "#0.000"), "0.000 ～ 99.999 の範囲、小数3桁まで", "a corrosion rate: its row"},
        RangeCase{
            CellRange("Doso", 7, "#0.0"), "0.00 ～ 999.99 の範囲、小数2桁まで", "N: its row, as the file keeps it"},
        RangeCase{CellRange("Fsk", 2, "#0.000"), "-99999.999 ～ 999999.999 の範囲、小数3桁まで", "its level"},
        RangeCase{CellRange("Doso", 5, "#0.00"), "0.00 ～ 30.00 の範囲、小数2桁まで", "a soil's γ: no soil is heavier"},
        RangeCase{CellRange("Doso", 10, "#0.0"), "0.0 ～ 45.0 の範囲、小数1桁まで", "φ: its domain row"},
        RangeCase{CellRange("Doso", 1, "#0.000"), "-99999.999 ～ 999999.999 の範囲、小数3桁まで", "a layer's level"}));

// The first argument is the wall and the second the diameter. For 900 the edge is 900 / 2 = 450,
// which is itself refused, while 449.9 is taken. A 0 in either place means not given yet, and then
// there is nothing to compare.
TEST(WallRefusalTest, HalfTheDiameterOrMoreLeavesNoBore)
{
    EXPECT_EQ(WallRefusal(449.9, 900), "");
    EXPECT_NE(WallRefusal(450, 900), "");
    // The refusal quotes the wall with one decimal.
    EXPECT_NE(WallRefusal(600, 900).find("600.0"), std::string::npos);
    EXPECT_EQ(WallRefusal(600, 0), "") << "no diameter yet";
    EXPECT_EQ(WallRefusal(0, 900), "") << "no wall given";
}

}  // namespace typed_values_test

namespace half_width_test {

// A text in UTF-8 and the units it must count for.
struct WidthCase {
    const char* text;
    // One unit for each half-width character and two for each full-width one, which is neither the
    // number of characters nor the length of the UTF-8 string.
    int units;
    const char* why;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }
class HalfWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(HalfWidthTest, CountsTheBytesTheFileGivesTheText)
{
    // The count cannot be taken from the length of the string: 桟橋 has six bytes in UTF-8 but four
    // units, and a half-width katakana has three bytes but one unit.
    EXPECT_EQ(HalfWidthUnits(GetParam().text), GetParam().units) << GetParam().why;
}

// In ｻﾝﾊﾞｼ the voicing mark is a character of its own, so four sounds make five units. Blanks
// count like other characters: one unit for the ASCII blank, two for the full-width blank in the
// text of three characters and six units. The last case covers signs outside kanji and kana that
// still take two.
INSTANTIATE_TEST_SUITE_P(Texts, HalfWidthTest,
                         testing::Values(WidthCase{"", 0, "empty"}, WidthCase{"Pier A-1 $", 10, "ASCII: one each"},
                                         WidthCase{"桟橋", 4, "kanji: two each"},
                                         WidthCase{
                                             "ｻﾝﾊﾞｼ", 5, "half-width katakana (the voicing mark its own): one each"},
                                         WidthCase{"Ａ１　", 6, "full-width letters, digits and blank: two each"},
                                         WidthCase{"№①", 4, "NEC specials of CP932: two each"}));

}  // namespace half_width_test
