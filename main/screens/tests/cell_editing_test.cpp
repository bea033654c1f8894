/*
 * Checks helpers that decide what a grid cell gets when it is edited: the load case code for a
 * name and direction, the text an editor opens with after a key, the texts of a crane row and the
 * way a grid's editor opens. They are called directly with plain values, so no window is needed
 * and the order of the tests does not matter.
 */
#include "main/screens/core/cell_editing.h"
#include "main/screens/core/selectors.h"

#include <gtest/gtest.h>

namespace cell_editing_test {

TEST(LoadCase, CodeByNameAndDirection)
{
    // The same name gives 1 with the first direction flag and 7 with the second. The last argument
    // is the code already held and comes back when nothing matches.
    EXPECT_EQ(LoadCaseCode("地震時", true, false, 0), 1);
    EXPECT_EQ(LoadCaseCode("地震時", false, true, 0), 7);
    EXPECT_EQ(LoadCaseCode("クレーン設置時＋地震時", false, true, 0), 9);
    EXPECT_EQ(LoadCaseCode("牽引時", false, true, 0), 4);
    EXPECT_EQ(LoadCaseCode("地震時", false, false, 3), 3) << "no direction chosen: kept";
    EXPECT_EQ(LoadCaseCode("その他", true, false, 3), 3) << "no such case: kept";
}

struct KeyCase {
    int key;
    const char* cell;
    const char* text;
    const char* why;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.why; }
class KeyedEditorTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyedEditorTest, FirstKeyGoesIntoTheEditor)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(KeyedEditorText(c.key, c.cell), c.text) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyedEditorTest,
    testing::Values(KeyCase{'7', "1.00", "7", "a digit"}, KeyCase{'-', "", "-", "a minus"},
                    KeyCase{'.', "0.500", ".", "a point"},
                    KeyCase{'x', "1.00", "x", "a letter as typed: refused as no number, not as an emptied cell"},
                    KeyCase{' ', "1.00", " ", "a blank as typed"},
                    KeyCase{0xFF11, "1.00", "１", "a full-width digit in UTF-8, refused as no number"},
                    KeyCase{13, "1.00", "1.00", "Enter brings the cell's text"}));

TEST(CraneRule, StateAndLoadsComeFromTheStoredCase)
{
    // The numbers are shown with three decimals. With the first argument false the stored 12.5 and
    // 3 are ignored and dashes fill the row.
    EXPECT_EQ(CraneRowTexts(true, 1, 12.5, -3), (std::array<std::string, 3>{"作業時", "12.500", "-3.000"}));
    EXPECT_EQ(CraneRowTexts(true, 0, 0, 0), (std::array<std::string, 3>{"休止時", "0.000", "0.000"}));
    EXPECT_EQ(CraneRowTexts(false, 1, 12.5, 3), (std::array<std::string, 3>{"────", "────", "────"}));
    EXPECT_EQ(KeyedEditMode(EditedGrid::GPow), kOpenedByDoubleClick);
    EXPECT_EQ(KeyedEditMode(EditedGrid::Pile), kOpenedByKey);
}

}  // namespace cell_editing_test
