/*
 * Checks the search for the first grid row whose content would be lost on storing. Both tests
 * write their rows into a grid in memory, one down and one to the right to spare the headings, and
 * compare the result with a table of cases. The first runs the rules of the three grids and looks
 * at the row, cell and message; the second passes a current cell as well and looks at where the
 * focus goes. The two places can differ: the message names the gap, the focus goes to a typed
 * value.
 */
#include "main/screens/core/gaibu_tables.h"
#include "main/screens/core/jobuko_tables.h"
#include "main/screens/core/kihon_tables.h"
#include "main/screens/core/stored_rows.h"

#include <gtest/gtest.h>

namespace stored_rows_test {

// Rows may be shorter than the grid is wide; cells not given stay empty. With row 0 the col and
// message of the case are not looked at.
struct DroppedCase {
    const char* grid;                            // "fsk", "jijyu" or "gpow"
    std::vector<std::vector<std::string>> rows;  // data rows from row 1, columns from 1
    int row, col;                                // the row named and its cell; row 0: nothing dropped
    const char* message;
    const char* why;
};
void PrintTo(const DroppedCase& c, std::ostream* os) { *os << c.grid << ": " << c.why; }

class FirstDroppedRowTest : public testing::TestWithParam<DroppedCase> {};

TEST_P(FirstDroppedRowTest, NamesTheRowTheStoreWouldDrop)
{
    const DroppedCase& c = GetParam();
    const std::string kind = c.grid;
    // A name other than "fsk" and "jijyu" falls through to the concentrated loads, here and in the
    // two sizes below, so a new grid needs a branch in all three places.
    const StoredRowsRule& rule = kind == "fsk"     ? FskStoredRows()
                                 : kind == "jijyu" ? JijyuStoredRows()
                                                   : GPowStoredRows();
    // Counts column 0 too: the corrosion grid has four data columns, hence 5.
    const int cols = kind == "fsk" ? 5 : kind == "jijyu" ? 3 : 7;
    const int rows = kind == "fsk" ? kFskGridRows : kind == "jijyu" ? kJijyuShownRows : kGPowShownRows;
    MemoryGrid grid(rows + 1, cols);
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        for (std::size_t k = 0; k < c.rows[r].size(); ++k)
            grid.SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(k) + 1, c.rows[r][k]);
    // No current cell is passed; the focus fields are left to the second test.
    const std::optional<DroppedRow> dropped = FirstDroppedRow(grid, rule);
    // The message streamed here is only evaluated when the expectation fails, that is when there
    // is a row to read it from. The return keeps the checks below off an empty result.
    if (c.row == 0) {
        EXPECT_FALSE(dropped.has_value()) << c.why << ": " << dropped->message;
        return;
    }
    // Stops the test before the lines below read a result that is not there.
    ASSERT_TRUE(dropped.has_value()) << c.why;
    EXPECT_EQ(dropped->row, c.row) << c.why;
    EXPECT_EQ(dropped->col, c.col) << c.why;
    EXPECT_EQ(dropped->message, c.message) << c.why;
}

// A complete corrosion band, in column order: method, upper limit, rate, protection.
const std::vector<std::string> kBand = {"直接入力", "-2.000", "0.300", "防食なし"};

// The cell named is the first one lacking from the left. {"", "-20.000", "0.050", ""} lacks
// columns 1 and 4 and gives column 1; with the method filled in it gives column 4. At the virtual
// ground column 2 is skipped, so a band without limit and rate gives column 3. What counts as
// content depends on the grid: a weight of 12.00 without a bound is reported, 0.00 is not, and
// "クレーン" counts where "────" does not.
INSTANTIATE_TEST_SUITE_P(
    Grids, FirstDroppedRowTest,
    testing::Values(
        DroppedCase{"fsk", {kBand, kBand}, 0, 0, "", "complete rows are all stored"},
        DroppedCase{"fsk", {}, 0, 0, "", "an empty grid holds nothing"},
        DroppedCase{"fsk",
                    {kBand, {"", "-20.000", "0.050", ""}},
                    2,
                    1,
                    "腐食 2 行目：指定方法 を選択して下さい",
                    "numbers typed without the lists: the first list cell is named"},
        DroppedCase{"fsk",
                    {kBand, {"直接入力", "-20.000", "0.050", ""}},
                    2,
                    4,
                    "腐食 2 行目：防食方法 を選択して下さい",
                    "the last list cell missing"},
        DroppedCase{"fsk",
                    {kBand, {"直接入力", "", "0.050", "防食なし"}},
                    2,
                    2,
                    "腐食 2 行目：範囲上限 を入力して下さい",
                    "a typed cell missing asks to type it"},
        DroppedCase{"fsk",
                    {kBand, {"仮想地表面", "", "0.050", "防食なし"}, {"上部工下端", "", "0.020", "電気防食"}},
                    0,
                    0,
                    "",
                    "the virtual ground and the deck bottom take no upper limit (its cell is locked)"},
        DroppedCase{"fsk",
                    {{"仮想地表面", "", "", "防食なし"}},
                    1,
                    3,
                    "腐食 1 行目：腐食速度 を入力して下さい",
                    "a band at the virtual ground still needs its rate"},
        DroppedCase{"fsk",
                    {kBand, {"", "", "", ""}, kBand},
                    2,
                    1,
                    "腐食 2 行目：指定方法 を選択して下さい",
                    "a complete band below an empty row would be dropped with it"},
        DroppedCase{"jijyu",
                    {{"0.00", "19.00"}, {"", "12.00"}},
                    2,
                    1,
                    "自重 2 行目：範囲上限 を入力して下さい",
                    "a weight without its bound"},
        DroppedCase{"jijyu", {{"0.00", "19.00"}, {"", "0.00"}}, 0, 0, "", "a weight of 0 alone is a row emptied"},
        DroppedCase{"jijyu", {{"0.00", "19.00"}, {"13.00", ""}}, 0, 0, "", "a bound without weight is stored (as 0)"},
        DroppedCase{"gpow",
                    {{"4.500", "100.000"}, {"", "12.000"}},
                    2,
                    1,
                    "集中荷重 2 行目：x を入力して下さい",
                    "a V without its x"},
        DroppedCase{"gpow",
                    {{"4.500", "100.000"}, {"", "", "クレーン", "稼働時"}},
                    2,
                    1,
                    "集中荷重 2 行目：x を入力して下さい",
                    "a crane without its x"},
        DroppedCase{"gpow",
                    {{"4.500", "100.000"}, {"", "", "────", "休止時"}},
                    0,
                    0,
                    "",
                    "the crane cells' defaults alone hold no load"}));

// The cell the focus goes back to: where the value stands, never the empty
// row named above it.
struct FocusCase {
    std::vector<std::vector<std::string>> rows;  // corrosion data rows from row 1, columns from 1
    std::pair<int, int> current;                 // the grid's current cell
    // Where the focus is expected; the row may lie below the one the message names.
    int focusRow, focusCol;
    const char* why;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.why; }

class DroppedRowFocusTest : public testing::TestWithParam<FocusCase> {};

// Row 1 is complete and row 2 is not in each case, so the row named is 2 throughout and only the
// focus varies.
TEST_P(DroppedRowFocusTest, GoesBackWhereTheValueWasTyped)
{
    const FocusCase& c = GetParam();
    MemoryGrid grid(kFskGridRows + 1, 5);
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        for (std::size_t k = 0; k < c.rows[r].size(); ++k)
            grid.SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(k) + 1, c.rows[r][k]);
    const std::optional<DroppedRow> dropped = FirstDroppedRow(grid, FskStoredRows(), c.current);
    ASSERT_TRUE(dropped.has_value()) << c.why;
    EXPECT_EQ(dropped->row, 2) << "the empty row is the one named: " << c.why;
    EXPECT_EQ(dropped->focusRow, c.focusRow) << c.why;
    EXPECT_EQ(dropped->focusCol, c.focusCol) << c.why;
}

const std::vector<std::string> kNone = {"", "", "", ""};
// Only column 3 is filled. A focus column of 3 therefore means the typed value, and 1 the first
// cell lacking.
const std::vector<std::string> kRateOnly = {"", "", "0.050", ""};

// A current row that holds a value wins: with values in rows 3 and 4 and the current cell in row
// 4, the focus goes to 4, not to the first value. From an empty current row, or with none, it goes
// to the row with the value: current cell (3, 2) with the rate in row 4 gives (4, 3).
INSTANTIATE_TEST_SUITE_P(
    Corrosion, DroppedRowFocusTest,
    testing::Values(FocusCase{{kBand, kRateOnly}, {2, 3}, 2, 1, "the value in the row named: the cell it lacks"},
                    FocusCase{{kBand, kNone, kRateOnly}, {3, 3}, 3, 3, "typed below an empty row: that cell"},
                    FocusCase{{kBand, kNone, kRateOnly}, {2, 1}, 3, 3, "moved up to the empty row: the value's row"},
                    FocusCase{{kBand, kNone, kNone, kRateOnly}, {3, 2}, 4, 3, "current cell in an empty row below"},
                    FocusCase{{kBand, kNone, kRateOnly, kRateOnly}, {4, 3}, 4, 3, "the lower of two rows typed"},
                    FocusCase{{kBand, kNone, kRateOnly}, {-1, -1}, 3, 3, "no current cell"}));

}  // namespace stored_rows_test
