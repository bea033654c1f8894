// Where the results window's step buttons lead, the report range's order,
// the list items and the tab captions.
#include "main/results/step_navigation.h"

#include <gtest/gtest.h>

namespace step_navigation_test {

// One press of a step button: the two mode settings, the three steps it could act on, and the step
// expected. The settings decide which of the three steps is the starting point, so the cases give
// them different values where a mix-up would matter.
struct ButtonCase {
    int panel, ultSet;      // RsltPanelMode, UltSetMode
    int elastic, ult, cur;  // the three step variables
    int n;                  // steps in the list
    StepMove move;
    int target;
    const char* why;
};
// Failures and test listings show the reason for the case instead of raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.why; }
class StepButtonTest : public testing::TestWithParam<ButtonCase> {};
TEST_P(StepButtonTest, MovesTheActiveSlotsStep)
{
    // Only slot 1 is filled, and the target is asked for direction 1, so the result has to come
    // from that direction's modes and steps.
    const ButtonCase& c = GetParam();
    ResultsData data;
    data.RsltPanelMode[1] = static_cast<int16_t>(c.panel);
    data.UltSetMode[1] = static_cast<int16_t>(c.ultSet);
    data.ElasticStep[1] = static_cast<int16_t>(c.elastic);
    data.UltStep[1] = static_cast<int16_t>(c.ult);
    data.CurStep[1] = static_cast<int16_t>(c.cur);
    EXPECT_EQ(Step_ButtonTarget(data, 1, c.move, c.n), c.target) << c.why;
}
using M = StepMove;
// With 10 steps the last index is 9. The check panel moves the elastic limit even when the setting
// is 1: 4 becomes 5, not 7 from the ultimate step 6. With the panel off and the setting 1, the
// lower bound is the elastic limit + 1: from ultimate 4 and elastic 3, '<' would give 3 and is
// held at 4. If that bound passes the end (9 + 1 = 10), the last index 9 wins.
INSTANTIATE_TEST_SUITE_P(
    Rules, StepButtonTest,
    testing::Values(ButtonCase{1, 0, 4, 6, 2, 10, M::Previous, 3, "check panel: the elastic-limit step moves"},
                    ButtonCase{
                        1, 1, 4, 6, 2, 10, M::Next, 5, "check panel moves the elastic limit whatever the setting"},
                    ButtonCase{0, 0, 4, 6, 0, 10, M::Previous, 0, "'<' on step 0 stays"},
                    ButtonCase{0, 0, 4, 6, 9, 10, M::Next, 9, "'>' on the last step stays"},
                    ButtonCase{0, 0, 4, 6, 5, 10, M::First, 0, "'<<' the first"},
                    ButtonCase{0, 0, 4, 6, 5, 10, M::Last, 9, "'>>' the last"},
                    ButtonCase{0, 1, 3, 7, 0, 10, M::First, 4, "ultimate: '<<' the step after the elastic limit"},
                    ButtonCase{0, 1, 3, 4, 0, 10, M::Previous, 4, "ultimate: '<' never below the elastic limit + 1"},
                    ButtonCase{0, 1, 3, 7, 0, 10, M::Previous, 6, "ultimate: '<' one back"},
                    ButtonCase{0, 1, 3, 8, 0, 10, M::Next, 9, "ultimate: '>' to the last"},
                    ButtonCase{0, 1, 9, 9, 0, 10, M::First, 9, "elastic limit on the last step: '<<' the last"},
                    ButtonCase{0, 1, 9, 9, 0, 10, M::Previous, 9, "elastic limit on the last step: '<' the last"},
                    ButtonCase{0, 1, 0, 0, 0, 1, M::First, 0, "one step: e + 1 = n gives n - 1"},
                    ButtonCase{0, 0, 0, 0, 0, 1, M::Next, 0, "one step: '>' stays"}));

// The plain list rule takes an index and the list's length, with no elastic limit involved: 0 and
// 9 are the bounds for ten entries.
TEST(ListButtons, ClampedToTheList)
{
    EXPECT_EQ(List_ButtonTarget(0, StepMove::Previous, 10), 0);
    EXPECT_EQ(List_ButtonTarget(9, StepMove::Next, 10), 9);
    EXPECT_EQ(List_ButtonTarget(3, StepMove::Next, 10), 4);
    EXPECT_EQ(List_ButtonTarget(3, StepMove::Last, 10), 9);
    EXPECT_EQ(List_ButtonTarget(3, StepMove::First, 10), 0);
}

// A start and an end, and what the other one becomes after either was chosen; -1 says that it
// stays as it is.
struct RangeCase {
    int start, end;
    int newEnd;    // after the start was chosen
    int newStart;  // after the end was chosen
    const char* why;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.why; }
class ReportRangeTest : public testing::TestWithParam<RangeCase> {};
// Both functions get the same pair, and the one just chosen wins. For start 6 and end 4, choosing
// the start moves the end to 6, while choosing the end moves the start to 4.
TEST_P(ReportRangeTest, NeverRunsBackwards)
{
    const RangeCase& c = GetParam();
    EXPECT_EQ(Range_EndAfterStartChosen(c.start, c.end), c.newEnd) << c.why;
    EXPECT_EQ(Range_StartAfterEndChosen(c.start, c.end), c.newStart) << c.why;
}
// The numbers are 0-based indexes, while the texts name the steps as shown, one higher: 6 and 4
// are steps 7 and 5.
INSTANTIATE_TEST_SUITE_P(Ranges, ReportRangeTest,
                         testing::Values(RangeCase{6,
                                                   4,
                                                   6,
                                                   4,
                                                   "start 7 past end 5: the end moves up; end 5 "
                                                   "chosen below start 7: the start moves down"},
                                         RangeCase{2, 4, -1, -1, "in order: nothing moves"},
                                         RangeCase{3, 3, -1, -1, "a one-step range is in order"}));

TEST(ListItems, NumbersRightAlignedInThree)
{
    // The number fills three places behind the label: 1 gets two blanks, 12 gets one and 123 none,
    // so the label then touches the number.
    EXPECT_EQ(StepListItem(1), "ステップ  1");
    EXPECT_EQ(StepListItem(12), "ステップ 12");
    EXPECT_EQ(StepListItem(123), "ステップ123");
    EXPECT_EQ(RangeListItem(7), "  7");
    EXPECT_EQ(KuiRowListItem(1), "  1  列目");
}

TEST(TabCaptions, ByStudyDirection)
{
    // For the moment tabs, 0 and 1 are the piles and 2 and 3 the superstructure; within each pair
    // the even tab is the first direction and the odd tab the second. The study direction picks
    // the wording: sea and land, or left and right.
    EXPECT_EQ(LoadDispTabCaption(StudyDirection::Perp, 0), "水平力－変位（海→陸）");
    EXPECT_EQ(LoadDispTabCaption(StudyDirection::Perp, 1), "水平力－変位（陸→海）");
    EXPECT_EQ(LoadDispTabCaption(StudyDirection::Para, 0), "水平力－変位（左→右）");
    EXPECT_EQ(MomentTabCaption(StudyDirection::Perp, 0), "杭（海→陸）");
    EXPECT_EQ(MomentTabCaption(StudyDirection::Para, 1), "杭（右→左）");
    EXPECT_EQ(MomentTabCaption(StudyDirection::Perp, 2), "上部工（海→陸）");
    EXPECT_EQ(MomentTabCaption(StudyDirection::Para, 3), "上部工（右→左）");
}

}  // namespace step_navigation_test
