#include "main/screens/core/cell_editing.h"
#include "main/screens/core/selectors.h"

#include <gtest/gtest.h>

namespace cell_editing_test {

TEST(LoadCase, CodeByNameAndDirection)
{
    EXPECT_EQ(LoadCaseCode("地震時", true, false, 0), 1);
    EXPECT_EQ(LoadCaseCode("地震時", false, true, 0), 7);
    EXPECT_EQ(LoadCaseCode("クレーン設置時＋地震時", false, true, 0), 9);
    EXPECT_EQ(LoadCaseCode("牽引時", false, true, 0), 4);
    EXPECT_EQ(LoadCaseCode("地震時", false, false, 3), 3) << "no direction chosen: kept";
    EXPECT_EQ(LoadCaseCode("その他", true, false, 3), 3) << "no such case: kept";
}

struct KeyCase {
    EditedGrid grid;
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
    EXPECT_EQ(KeyedEditorText(c.grid, c.key, c.cell), c.text) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyedEditorTest,
                         testing::Values(KeyCase{EditedGrid::Jijyu, '7', "1.00", "7", "a digit"},
                                         KeyCase{EditedGrid::Jijyu, 'x', "1.00", "", "a letter empties"},
                                         KeyCase{EditedGrid::Jijyu, 13, "1.00", "1.00", "Enter brings the cell's text"},
                                         KeyCase{EditedGrid::GLength, 13, "1.00", "1.00", "on every grid"},
                                         KeyCase{EditedGrid::GPow, '-', "", "-", "a minus on the load grid"},
                                         KeyCase{EditedGrid::HoroLen, '-', "0.50", "", "no minus for a girder length"},
                                         KeyCase{EditedGrid::Pile, '-', "0.500", "", "no minus for a spacing"},
                                         KeyCase{EditedGrid::Pile, '.', "0.500", ".", "a point"}));

TEST(CraneRule, StateAndLoadsComeFromTheStoredCase)
{
    EXPECT_EQ(CraneRowTexts(true, 1, 12.5, -3), (std::array<std::string, 3>{"作業時", "12.500", "-3.000"}));
    EXPECT_EQ(CraneRowTexts(true, 0, 0, 0), (std::array<std::string, 3>{"休止時", "0.000", "0.000"}));
    EXPECT_EQ(CraneRowTexts(false, 1, 12.5, 3), (std::array<std::string, 3>{"────", "────", "────"}));
    EXPECT_EQ(KeyedEditMode(EditedGrid::GPow), kOpenedByDoubleClick);
    EXPECT_EQ(KeyedEditMode(EditedGrid::Pile), kOpenedByKey);
}

}  // namespace cell_editing_test
