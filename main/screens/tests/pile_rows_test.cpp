#include "main/screens/core/pile_rows.h"
#include "main/screens/core/typed_values.h"

#include <gtest/gtest.h>

namespace pile_rows_test {

TEST(PlainNumber, NoTrailingZeros)
{
    EXPECT_EQ(PlainNumber(19), "19");
    EXPECT_EQ(PlainNumber(9.5), "9.5");
    EXPECT_EQ(PlainNumber(0.3 - 0.1), "0.2") << "15 significant digits";
    EXPECT_EQ(PlainNumber(-0.0), "0");
}

// ---------------------------------------------------------------------------
// Typed counts

struct CountCase {
    const char* text;
    bool pc;
    int inForce;
    bool goOn;
    const char* shown;
    const char* message;
    int count;
    const char* why;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.why; }

// A refused count says what the box takes.
constexpr const char* kCountRefusal = "適切な値を入力して下さい\n1 ～ 20 の範囲、整数";
constexpr const char* kPcCountRefusal = "適切な値を入力して下さい\n2 ～ 20 の範囲、整数";
class KuiCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(KuiCountTest, ChecksTheTypedCount)
{
    const CountCase& c = GetParam();
    const KuiCountCheck check = Check_KuiCount(c.text, c.pc, static_cast<int16_t>(c.inForce));
    EXPECT_EQ(check.goOn, c.goOn) << c.why;
    EXPECT_EQ(check.text, c.shown) << c.why;
    EXPECT_EQ(check.message, c.message) << c.why;
    if (c.goOn) {
        EXPECT_EQ(check.count, c.count) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, KuiCountTest,
    testing::Values(
        CountCase{"4", false, 0, true, "4", "", 4, "a count is laid out"},
        CountCase{"", false, 4, false, "4", kCountRefusal, 0, "emptied: the count in force comes back"},
        CountCase{"", false, 0, false, "", kCountRefusal, 0, "emptied, no count yet: stays empty"},
        CountCase{"x", false, 3, false, "3", kCountRefusal, 0, "not a number: the count in force comes back"},
        CountCase{"3x5", false, 3, false, "3", kCountRefusal, 0, "a number with text behind it too"},
        CountCase{"abc", false, 0, false, "", kCountRefusal, 0, "letters, no count yet: stays empty"},
        CountCase{"-2", false, 3, false, "3", kCountRefusal, 0, "negative: the count in force comes back"},
        CountCase{
            "25", false, 3, true, "20", "杭の最大本数は２０本までです", 20, "above 20: 20 with the limit message"},
        CountCase{"0", false, 0, false, "0", "", 0, "0 before any rows: nothing changes, no message"},
        CountCase{"0", false, 4, false, "4", kCountRefusal, 0, "0 would drop the rows laid out: refused"},
        CountCase{"1", true, 0, false, "", "ＰＣ横桟橋では杭列は２本以上必要です", 0, "one row of a PC pier"},
        CountCase{"1", true, 3, false, "3", "ＰＣ横桟橋では杭列は２本以上必要です", 0, "the PC pier keeps its rows"},
        CountCase{
            "1", true, 1, false, "", "ＰＣ横桟橋では杭列は２本以上必要です", 0, "a single row in force is no PC count"},
        CountCase{"1", false, 0, true, "1", "", 1, "one row of an RC pier"},
        CountCase{"2.5", false, 0, false, "", kCountRefusal, 0, "a count with decimals is refused, never rounded"},
        CountCase{"2.5", false, 3, false, "3", kCountRefusal, 0, "and the count in force comes back"},
        CountCase{"0.4", false, 0, false, "", kCountRefusal, 0, "one below 1 too"},
        CountCase{"1.2", true, 0, false, "", kPcCountRefusal, 0, "a PC count with decimals too"},
        CountCase{"2.0", false, 0, true, "2", "", 2, "a whole count written with a point is a count"},
        CountCase{"25.5", false, 3, true, "20", "杭の最大本数は２０本までです", 20, "above 20 it is 20 anyway"}));

// ---------------------------------------------------------------------------
// Default layout

struct LayoutCase {
    std::vector<double> before;
    int n;
    double E;
    FirstRowRule rule;
    bool changed;
    std::vector<double> after;
    const char* why;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.why; }
class LayOutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutTest, PositionsTheRows)
{
    const LayoutCase& c = GetParam();
    std::vector<double> P = c.before;
    LayOut_KuiRows(P, c.n, c.E, c.rule, c.changed, nullptr);
    EXPECT_EQ(P, c.after) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, LayOutTest,
    testing::Values(
        LayoutCase{{0, 0},
                   5,
                   9.0,
                   FirstRowRule::Margin,
                   true,
                   {0, 0.5, 2.5, 4.5, 6.5, 8.5, 9.0},
                   "RC: 0.5 m margins, an even step"},
        LayoutCase{{0, 0},
                   3,
                   10.0,
                   FirstRowRule::Edge,
                   true,
                   {0, 0, 5, 10, 10},
                   "PC with cap beams across: 3 rows on 10 m at 0, 5, 10"},
        LayoutCase{{0, 0}, 1, 12.0, FirstRowRule::Margin, true, {0, 6, 12}, "a single row at mid-deck"},
        LayoutCase{
            {0, 0}, 4, 10.0, FirstRowRule::Margin, true, {0, 0.5, 3.5, 6.5, 9.5, 10}, "the step (10 - 1) / 3 = 3"},
        LayoutCase{{0, 0.5, 3, 7, 20},
                   3,
                   20.0,
                   FirstRowRule::Margin,
                   false,
                   {0, 0.5, 3, 7, 20},
                   "nothing changed: the positions stay"},
        LayoutCase{{0, 0.5, 9, 12, 20},
                   3,
                   10.0,
                   FirstRowRule::Margin,
                   false,
                   {0, 0.5, 9, 10, 10},
                   "unchanged rows beyond a shorter deck stand on its edge"},
        LayoutCase{{0, 0.5, 2, 4, 6, 8, 10},
                   3,
                   10.0,
                   FirstRowRule::Margin,
                   true,
                   {0, 0.5, 5, 9.5, 10},
                   "fewer rows: the table shrinks and the far edge follows"},
        LayoutCase{
            {0, 2, 10}, 2, 10.0, FirstRowRule::Kept, true, {0, 2, 8, 10}, "no cap-beam option: the first row is kept"},
        LayoutCase{{0, 0},
                   4,
                   10.025,
                   FirstRowRule::Margin,
                   true,
                   {0, 0.5, 0.5 + 3.008, 0.5 + 3.008 + 3.008, 0.5 + 3.008 + 3.008 + 3.008, 10.025},
                   "the step 9.025 / 3 = 3.008333 rounds to 3.008"}));

TEST(LayOut, JustAfterALoadTheSavedPositionsStand)
{
    const std::vector<double> saved = {0, 1.0, 4.0, 4.0, 9.0, 10.0};
    std::vector<double> P = {0, 0};
    LayOut_KuiRows(P, 4, 10.0, FirstRowRule::Margin, true, &saved);
    EXPECT_EQ(P, saved);

    std::vector<double> single = {0, 0};
    const std::vector<double> savedOne = {0, 2.0, 10.0};
    LayOut_KuiRows(single, 1, 10.0, FirstRowRule::Margin, true, &savedOne);
    EXPECT_EQ(single, savedOne) << "a single row read from a file stays where the file puts it";
}

TEST(LayOut, FirstRowRuleFollowsPierAndCapBeams)
{
    EXPECT_EQ(KuiFirstRowRule(0, false, true, false), FirstRowRule::Margin);
    EXPECT_EQ(KuiFirstRowRule(0, true, true, false), FirstRowRule::Edge);
    EXPECT_EQ(KuiFirstRowRule(1, true, true, false), FirstRowRule::Margin);
    EXPECT_EQ(KuiFirstRowRule(0, true, false, true), FirstRowRule::Margin);
    EXPECT_EQ(KuiFirstRowRule(1, true, false, true), FirstRowRule::Edge);
    EXPECT_EQ(KuiFirstRowRule(1, true, false, false), FirstRowRule::Kept);
}

TEST(LayOut, GridShowsSpacings)
{
    const auto rows = KuiRowGridTexts({0, 0.5, 2.5, 4.5, 9.0}, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "1列目");
    EXPECT_EQ(rows[0][1], "0.500");
    EXPECT_EQ(rows[2][1], "2.000");
    EXPECT_EQ(CoincidentRowCount({0, 2, 10, 10, 18, 20}, 4), 1);
}

// ---------------------------------------------------------------------------
// Spacing editor

const std::vector<double> kPara = {0, 0.5, 10, 19.5, 20};  // N = 3 on a 20 m deck

struct SpacingCase {
    int i;
    std::vector<double> P;
    int r;
    const char* text;
    bool onEnter;
    std::array<int16_t, 2> marks;
    SpacingCheck::Verdict verdict;
    const char* message;
    const char* editorText;
    std::array<int16_t, 2> marksAfter;
    const char* why;
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.why; }
class SpacingTest : public testing::TestWithParam<SpacingCase> {};

TEST_P(SpacingTest, RangeAndDoubleRowRules)
{
    const SpacingCase& c = GetParam();
    std::array<int16_t, 2> marks = c.marks;
    const int N = static_cast<int>(c.P.size()) - 2;
    const SpacingCheck check = Check_KuiSpacing(c.i, c.P, N, c.r, c.text, c.onEnter, marks);
    EXPECT_EQ(check.verdict, c.verdict) << c.why;
    EXPECT_EQ(check.message, c.message) << c.why;
    EXPECT_EQ(check.editorText, c.editorText) << c.why;
    EXPECT_EQ(marks, c.marksAfter) << c.why;
}

using V = SpacingCheck::Verdict;
constexpr const char* kSame = "同じ位置に配置することはできません";
// A refused spacing says what the cell takes: up to the next row's place.
constexpr const char* kSpacingRefusal = "適切な値を入力して下さい\n0.000 ～ 19.000 の範囲、小数3桁まで";

INSTANTIATE_TEST_SUITE_P(
    Rules, SpacingTest,
    testing::Values(
        SpacingCase{0, kPara, 2, "12", true, {0, 0}, V::Accepted, "", "", {0, 0}, "within 0..19"},
        SpacingCase{0,
                    kPara,
                    2,
                    "25",
                    true,
                    {0, 0},
                    V::OutOfRange,
                    "0～19の範囲で値を入力して下さい",
                    "9.5",
                    {0, 0},
                    "beyond the next row: the previous spacing comes back"},
        SpacingCase{0,
                    kPara,
                    2,
                    "-1",
                    false,
                    {0, 0},
                    V::OutOfRange,
                    "0～19の範囲で値を入力して下さい",
                    "9.5",
                    {0, 0},
                    "negative: the lower bound is always 0"},
        SpacingCase{0,
                    kPara,
                    2,
                    "19",
                    true,
                    {0, 1},
                    V::DoubleRow,
                    kSame,
                    "9.500",
                    {0, 1},
                    "onto row 3: refused, the previous spacing in #0.000"},
        SpacingCase{0,
                    kPara,
                    2,
                    "0",
                    true,
                    {1, 0},
                    V::DoubleRow,
                    kSame,
                    "9.500",
                    {0, 0},
                    "onto row 1: refused and the parallel mark cleared"},
        SpacingCase{0, kPara, 1, "0", true, {0, 0}, V::Accepted, "", "", {0, 0}, "row 1 onto the near edge"},
        SpacingCase{0, kPara, 3, "10", true, {0, 0}, V::Accepted, "", "", {0, 0}, "row N onto the far edge"},
        SpacingCase{0,
                    {0, 5, 20},
                    1,
                    "20",
                    true,
                    {0, 0},
                    V::DoubleRow,
                    kSame,
                    "5.000",
                    {0, 0},
                    "a single row onto the far edge counts as a double row"},
        SpacingCase{1,
                    kPara,
                    2,
                    "25",
                    true,
                    {0, 0},
                    V::OutOfRange,
                    "0～19の範囲で値を入力して下さい",
                    "9.5",
                    {0, 0},
                    "across the rows too the spacing held comes back"},
        SpacingCase{1, kPara, 2, "19", true, {0, 0}, V::Accepted, "", "", {0, 1}, "a double row across: marked"},
        SpacingCase{
            1, kPara, 3, "10", true, {0, 0}, V::Accepted, "", "", {0, 1}, "onto the far edge is a double row too"},
        SpacingCase{1,
                    kPara,
                    2,
                    "19",
                    true,
                    {1, 0},
                    V::DoubleRow,
                    kSame,
                    "9.5",
                    {1, 0},
                    "refused while the other direction holds one"},
        SpacingCase{1, kPara, 2, "0", true, {0, 1}, V::Accepted, "", "", {0, 1}, "a further double row across"},
        SpacingCase{0, kPara, 2, "", true, {0, 0}, V::Empty, "値を入力して下さい", "9.5", {0, 0}, "empty on Enter"},
        SpacingCase{0, kPara, 2, "", false, {0, 0}, V::Empty, kSpacingRefusal, "9.5", {0, 0}, "empty on leaving"},
        SpacingCase{0, kPara, 2, "1.2.3", true, {0, 0}, V::NotNumber, kSpacingRefusal, "9.5", {0, 0}, "not a number"}));

TEST(Spacing, StoreMovesTheRowAndRewritesTheSpacingBelow)
{
    std::vector<double> P = kPara;
    const auto cells = Store_KuiSpacing(P, 3, 2, 12);
    EXPECT_EQ(P, (std::vector<double>{0, 0.5, 12.5, 19.5, 20}));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], (std::pair<int, std::string>{2, "12.000"}));
    EXPECT_EQ(cells[1], (std::pair<int, std::string>{3, "7.000"}));

    const auto last = Store_KuiSpacing(P, 3, 3, 0.123456);
    EXPECT_EQ(last.size(), 1u) << "the far edge has no grid row";
    EXPECT_EQ(P[3], 12.623456) << "every decimal is kept";
    EXPECT_EQ(P[4], 20);
}

}  // namespace pile_rows_test
