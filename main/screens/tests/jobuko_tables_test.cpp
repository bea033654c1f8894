/*
 * Checks the tables of the superstructure screen: the values derived from the piles, their way
 * into the grids and back, and the row counts. Projects and grids are built in memory, so no
 * window is needed. Fill functions write a record to a grid, Differs functions compare the two,
 * and Read functions store the grid. Pile diameters lead to cap beam widths, and these with the
 * typed heights to the girder lengths. Rows count from 1, with slot 0 left for headings or
 * representative records, and a grid's row count includes its heading.
 */
#include "main/screens/core/jobuko_tables.h"

#include <gtest/gtest.h>

namespace jobuko_tables_test {

// ----- Width list of the cap beam's vertical part

struct WidthCase {
    std::vector<double> diameters;  // representative records of the cap-beam rows
    bool beamsPara;                 // Op_gm1(3): rows of the perpendicular direction
    std::vector<std::string> items;
    bool stopped;
    const char* why;
};
// GoogleTest finds this overload through the namespace of the type and names a failing case by its
// reason instead of dumping its bytes.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }
class BeamWidthTest : public testing::TestWithParam<WidthCase> {};

// Diameters are in millimetres and the items in metres with three decimals, so 812.4 is listed as
// 0.812.
TEST_P(BeamWidthTest, ListsDistinctWidthsUntilAZeroDiameter)
{
    const WidthCase& c = GetParam();
    Project prj;
    const int n = static_cast<int>(c.diameters.size());
    Resize_KuiTable(prj.KuiTable, n, n);
    for (int r = 1; r <= n; ++r) {
        // Only the edge that belongs to the cap beam direction gets the diameters; the other edge
        // is set to 0. A walk along the wrong edge would meet a zero at once and return an empty
        // list.
        prj.KuiTable[0][r].KuiDim.Diameter = c.beamsPara ? c.diameters[r - 1] : 0;
        prj.KuiTable[r][0].KuiDim.Diameter = c.beamsPara ? 0 : c.diameters[r - 1];
    }
    const std::array<int16_t, 2> counts{static_cast<int16_t>(n), static_cast<int16_t>(n)};
    const BeamWidthList list = BeamWidthItems(prj, counts, c.beamsPara, !c.beamsPara);
    EXPECT_EQ(list.items, c.items) << c.why;
    // Tells a list cut short by a zero from a complete one. Reaching the limit of ten does not
    // count: twelve widths give ten items and false.
    EXPECT_EQ(list.stoppedAtZero, c.stopped) << c.why;
}

// In the second row 800 is listed, the 0 stops the walk, and 1000 is never reached, so a zero is
// not simply skipped.
INSTANTIATE_TEST_SUITE_P(
    Rows, BeamWidthTest,
    testing::Values(WidthCase{{800, 800, 1000}, true, {"0.800", "1.000"}, false, "a repeated width is listed once"},
                    WidthCase{{800, 0, 1000}, true, {"0.800"}, true, "a row of diameter 0 ends the walk"},
                    WidthCase{{812.4, 812.4}, false, {"0.812"}, false, "a fourth decimal is not shown; parallel rows"},
                    WidthCase{
                        {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200},
                        true,
                        {"0.100", "0.200", "0.300", "0.400", "0.500", "0.600", "0.700", "0.800", "0.900", "1.000"},
                        false,
                        "no more than the ten widths the member model holds"}));

TEST(BeamWidth, AnEmptyRepresentativeTakesTheRowsFirstPile)
{
    Project prj;
    Resize_KuiTable(prj.KuiTable, 2, 2);
    // The representative in column 0 stays at 0 and only the pile in column 1 has a diameter.
    // Taken as it stands, that 0 would end the walk at row 1.
    prj.KuiTable[1][1].KuiDim.Diameter = 1000;  // as a project file leaves the table
    prj.KuiTable[2][1].KuiDim.Diameter = 1200;
    EXPECT_EQ(BeamWidthItems(prj, {2, 2}, false, true).items, (std::vector<std::string>{"1.000", "1.200"}));
}

// With both direction flags false there are no cap beam rows to walk, even though a representative
// has a diameter.
TEST(BeamWidth, NoCapBeamOptionGivesAnEmptyList)
{
    Project prj;
    Resize_KuiTable(prj.KuiTable, 2, 2);
    prj.KuiTable[1][0].KuiDim.Diameter = 800;
    EXPECT_TRUE(BeamWidthItems(prj, {2, 2}, false, false).items.empty());
}

// ----- Cap beams and girder lengths

/// PC pier, cap beams 法線直角方向 over parallel rows with the diameters given
/// (one pile per row), rows at 0, 10, 20, ...
Project CapBeamPier(const std::vector<double>& rowDiameters)
{
    Project prj;
    const int n = static_cast<int>(rowDiameters.size());
    prj.KuiCountPara() = static_cast<int16_t>(n);
    prj.KuiCountPerp() = 1;
    Resize_KuiTable(prj.KuiTable, n, 1);
    // Slot 0 is a placeholder, so that position r stands at index r.
    prj.ExamPosPerp.assign(1, {});
    for (int r = 1; r <= n; ++r) {
        prj.KuiTable[r][1].KuiDim.Diameter = rowDiameters[r - 1];
        // The first number is the pile row; 0 as the second means that no further row shares its
        // cap beam.
        prj.ExamPosPerp.push_back({static_cast<int16_t>(r), 0});
    }
    prj.ExamPosCount[0] = static_cast<int16_t>(n);
    // n cap beams have n - 1 spans between them, and slot 0 is unused, which makes n slots.
    prj.HoroLen.resize(static_cast<std::size_t>(n));
    return prj;
}

TEST(CapBeams, WidthIsTheLargerDiameterOfThePairedRows)
{
    Project prj = CapBeamPier({800, 1000, 1200, 800});
    // A 1 as second number takes in the following row, so the first cap beam covers 800 and 1000
    // and becomes 1.0 m wide. Four pile rows thus give three cap beams.
    prj.ExamPosPerp = {{}, {1, 1}, {3, 0}, {4, 0}};  // rows 1 and 2 paired under cap beam 1
    prj.ExamPosCount[0] = 3;
    const std::vector<double> widths = CapBeamWidths(prj);
    EXPECT_EQ(widths, (std::vector<double>{0, 1.0, 1.2, 0.8}));
}

TEST(CapBeams, FillKeepsTheHOfTheRowsThatStay)
{
    Project prj = CapBeamPier({800, 800, 800, 800, 800});
    prj.Jobuko.BeamCount = 2;
    // Two beams are stored while the pier has five rows. Filling has to raise the count to 5, keep
    // 1.2 and 1.4, and start the rest at 0.
    prj.Jobuko.BeamRows = {{}, {1.2, 0}, {1.4, 0}};
    MemoryGrid grid(5, 2);
    Fill_GridofGLength(grid, prj);
    EXPECT_EQ(prj.Jobuko.BeamCount, 5);
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.TextMatrix(2, 0), "2列目");
    EXPECT_EQ(grid.TextMatrix(2, 1), "1.400");
    EXPECT_EQ(grid.TextMatrix(5, 1), "0.000") << "a new cap beam starts at h 0";
    // Filling brings the record up to date together with the grid, so showing the table does not
    // look like a user's change.
    EXPECT_FALSE(GLengthDiffers(grid, prj));

    grid.SetTextMatrix(3, 1, "0.75");
    EXPECT_TRUE(GLengthDiffers(grid, prj));
    Read_GridofGLength(grid, prj);
    EXPECT_EQ(prj.Jobuko.BeamRows[3].H, 0.75);
    EXPECT_FALSE(GLengthDiffers(grid, prj));
}

struct SpanCase {
    std::vector<BeamRow> beams;  // Jobuko.BeamRows 1.. (h, width)
    double sl;                   // SL of span 1
    double gl, ks;
    const char* why;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.why; }
class DerivedSpanTest : public testing::TestWithParam<SpanCase> {};

// GL is SL less half of both cap beam widths, and KS is GL less half of both h. For SL 10 with
// widths 0.8 and 1.2, GL is 10 - 1.0 = 9; with h 1.2 and 1.4, KS is 9 - 1.3 = 7.7.
TEST_P(DerivedSpanTest, SpanOneFollowsWidthsAndH)
{
    const SpanCase& c = GetParam();
    Project prj = CapBeamPier({1000, 1000});
    prj.Jobuko.BeamRows.assign(1, {});
    // The case's beams replace those of the pier, and its widths may differ from the 1.0 m piles,
    // so the spans must follow the stored widths. One case gives fewer beams than there are pile
    // rows, and the missing one has to count as 0.
    prj.Jobuko.BeamRows.insert(prj.Jobuko.BeamRows.end(), c.beams.begin(), c.beams.end());
    prj.HoroLen[1] = {};
    prj.HoroLen[1].SL = c.sl;
    prj.HoroLen[1].L1 = 0.5;
    Cal_GirderSpans(prj, 0);
    // The derived lengths allow for rounding, whereas SL and L1 are compared exactly because they
    // must not be touched.
    EXPECT_DOUBLE_EQ(prj.HoroLen[1].GL, c.gl) << c.why;
    EXPECT_DOUBLE_EQ(prj.HoroLen[1].KS, c.ks) << c.why;
    EXPECT_EQ(prj.HoroLen[1].SL, c.sl) << c.why;
    EXPECT_EQ(prj.HoroLen[1].L1, 0.5) << "typed lengths are kept";
}

INSTANTIATE_TEST_SUITE_P(
    Spans, DerivedSpanTest,
    testing::Values(SpanCase{{{1, 1}, {1, 1}}, 7.5, 6.5, 5.5, "the piles' width and h on both cap beams"},
                    SpanCase{{{1.2, 0.8}, {1.4, 1.2}}, 10, 9, 7.7, "each side takes half of its cap beam"},
                    SpanCase{{{0, 0}, {0, 0}}, 7.5, 7.5, 7.5, "no width nor h yet: the span as it stands"},
                    SpanCase{{{1, 1}}, 7.5, 7, 6.5, "a cap beam missing from the table counts as 0"}));

TEST(GirderSpans, OnlyTheSpansOfTheCapBeamDirection)
{
    Project prj = CapBeamPier({1000, 1000, 1000});
    prj.Jobuko.BeamRows = {{}, {1, 1}, {1, 1}, {1, 1}};
    prj.ExamPosCount[0] = 2;  // one span shown of the two slots
    prj.HoroLen[1].SL = 8;
    // Old values with SL 3, GL 4 and KS 5. A recalculation would turn them into GL 2 and KS 1, so
    // a loop running past the one span would show.
    prj.HoroLen[2] = {3, 4, 5, 0, 0, 0, 0, 0};
    Cal_GirderSpans(prj, 0);
    EXPECT_EQ(prj.HoroLen[1].KS, 6);
    EXPECT_EQ(prj.HoroLen[2].GL, 4) << "a slot beyond the spans keeps its values";
    EXPECT_EQ(prj.HoroLen[2].KS, 5);
}

TEST(GirderLengths, GirderAndCalculationSpanFollowWidthsAndH)
{
    Project prj = CapBeamPier({800, 1000});
    // The widths start at 0. The 9.10 expected below needs 0.8 and 1.0 from the piles: 10 - 0.9 =
    // 9.10, then less half of 1.2 + 1.4 gives 7.80.
    prj.Jobuko.BeamRows = {{}, {1.2, 0}, {1.4, 0}};
    prj.HoroLen[1].SL = 10.0;
    MemoryGrid lengths(5, 2);
    Fill_GridofGLength(lengths, prj);
    MemoryGrid grid(1, 9);
    Fill_GridofHoroLen(grid, prj, 0);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "区間1");
    EXPECT_EQ(grid.TextMatrix(1, 1), "10.00");
    EXPECT_EQ(grid.TextMatrix(1, 2), "9.10");
    EXPECT_EQ(grid.TextMatrix(1, 3), "7.80");
    EXPECT_FALSE(HoroLenDiffers(grid, prj, 2));

    grid.SetTextMatrix(1, 4, "0.55");
    EXPECT_TRUE(HoroLenDiffers(grid, prj, 2)) << "a typed L1 is a change";
    Read_GridofHoroLen(grid, prj, 2);
    EXPECT_EQ(prj.HoroLen[1].L1, 0.55);
}

// ----- Self-weight table

MemoryGrid JijyuGrid(const std::vector<std::pair<std::string, std::string>>& rows)
{
    // Sixteen rows are the heading and 15 ranges; rows not given stay empty, and reading must not
    // count them.
    MemoryGrid grid(16, 3);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        grid.SetTextMatrix(static_cast<int>(r) + 1, 1, rows[r].first);
        grid.SetTextMatrix(static_cast<int>(r) + 1, 2, rows[r].second);
    }
    return grid;
}

// Reading adds a closing entry after the last range, with the deck's extent as bound and the last
// weight repeated. Three ranges therefore fill slot 4 with 35.0 and 7.0, while Count stays 3.
TEST(SelfWeight, ReadBackClosesTheTableWithTheDeckExtent)
{
    const MemoryGrid grid = JijyuGrid({{"10.00", "5.0"}, {"20.00", "6.0"}, {"30.00", "7.0"}});
    JijyuTable table;
    Read_GridofJijyu(grid, table, 35.0);
    EXPECT_EQ(table.Count, 3);
    EXPECT_EQ(table.Upper[4], 35.0);
    EXPECT_EQ(table.Weight[4], 7.0);
    EXPECT_FALSE(JijyuDiffers(grid, table));
}

// The closing rule also holds for no ranges: slot 1 takes the extent and the weight of the slot
// before it, here slot 0. The old Count of 2 must be overwritten.
TEST(SelfWeight, EmptyGridGivesNoRowsAndTheZeroSlotsWeight)
{
    JijyuTable table;
    table.Count = 2;
    table.Weight[0] = 1.5;
    Read_GridofJijyu(JijyuGrid({}), table, 12.0);
    EXPECT_EQ(table.Count, 0);
    EXPECT_EQ(table.Upper[1], 12.0);
    EXPECT_EQ(table.Weight[1], 1.5);
}

// The grid starts with room for 15 ranges and has to grow to 21 rows for 20. Showing 2.345 with
// two decimals would make the comparison report a change nobody typed.
TEST(SelfWeight, LongTableGrowsTheGridAndShowsTheDecimalsTheFileKeeps)
{
    JijyuTable table;
    table.Count = 20;
    for (int r = 1; r <= 20; ++r) {
        table.Upper[r] = r;
        table.Weight[r] = 2.0;
    }
    table.Weight[3] = 2.345;
    MemoryGrid grid(16, 3);
    Fill_GridofJijyu(grid, table);
    EXPECT_EQ(grid.Rows(), 21);
    EXPECT_EQ(grid.TextMatrix(3, 2), "2.345") << "a third decimal is shown, not rounded away";
    EXPECT_FALSE(JijyuDiffers(grid, table)) << "so showing the table changes nothing";
}

// Row 2 is empty in both columns and drops out, so rows 3 and 4 move up to 2 and 3. The cells are
// moved as texts; letters serve here as well as numbers.
TEST(SelfWeight, PackClosesTheGapsAndKeepsTheOrder)
{
    MemoryGrid grid = JijyuGrid({{"1", "a"}, {"", ""}, {"3", "c"}, {"", "d"}});
    Pack_GridofJijyu(grid);
    EXPECT_EQ(grid.TextMatrix(2, 1), "3");
    EXPECT_EQ(grid.TextMatrix(3, 2), "d") << "a row with column 2 only filled counts as content";
    EXPECT_EQ(grid.TextMatrix(4, 1), "");
}

TEST(SelfWeight, PackClearsAWeightOfZeroWithoutItsBound)
{
    // A weight typed 0 again without a bound is a row emptied: the store would drop it.
    MemoryGrid grid = JijyuGrid({{"1", "19.00"}, {"", "0.00"}, {"", "0"}, {"5", "0.00"}});
    Pack_GridofJijyu(grid);
    EXPECT_EQ(grid.TextMatrix(2, 1), "5") << "the rows emptied close up";
    EXPECT_EQ(grid.TextMatrix(2, 2), "0.00") << "a weight of 0 with its bound stays";
    EXPECT_EQ(grid.TextMatrix(3, 2), "");
    EXPECT_EQ(grid.TextMatrix(4, 2), "");
}

// ----- Member-model grids

TEST(BlockGrid, AnAttributeWithoutItemShowsLinearAndStoresZero)
{
    BlockModelRecord block;
    block.Count[0] = 1;
    // The first attribute, 3, has no item in the list; 0 is shown as 線形 and 1 as 非線形.
    block.MemberAttr[0][1] = {3, 1, 0};
    block.RigidLen[0][1] = {0.5, 0.25};
    MemoryGrid grid(1, 8);
    Fill_GridofBlock(grid, block, 0, 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "区間1");
    EXPECT_EQ(grid.TextMatrix(1, 3), "線形");
    EXPECT_EQ(grid.TextMatrix(1, 4), "非線形");
    EXPECT_EQ(grid.TextMatrix(1, 2), "0.25");
    // Here the freshly filled grid does differ from the record: the cell reads back as 0 where the
    // record still holds 3. Storing the grid replaces the 3 and ends the difference.
    EXPECT_TRUE(BlockDiffers(grid, block, 0));
    Read_GridofBlock(grid, block, 0);
    EXPECT_EQ(block.MemberAttr[0][1], (std::array<int16_t, 3>{0, 1, 0}));
    EXPECT_FALSE(BlockDiffers(grid, block, 0));
}

struct RowsCase {
    bool rc;
    int g;
    bool dirPerp, beamsPerp;
    int rows;
    const char* why;
};
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.why; }
class BlockRowsTest : public testing::TestWithParam<RowsCase> {};

// The counts are 3 perpendicular and 5 parallel positions. n positions leave n - 1 spans, and the
// heading brings the rows back to n, so 5 positions give 5 rows.
TEST_P(BlockRowsTest, RowsFollowTheSpannedDirection)
{
    const RowsCase& c = GetParam();
    EXPECT_EQ(BlockGridRows(c.rc, c.g, c.dirPerp, c.beamsPerp, {3, 5}), c.rows) << c.why;
}

// For RC the study direction picks the count. For PC the cap beam direction does, and cap beam and
// girder take opposite counts: with beams 法線直角方向 the cap beam grid has 5 rows and the girder grid
// 3.
INSTANTIATE_TEST_SUITE_P(
    Piers, BlockRowsTest,
    testing::Values(RowsCase{true, 0, true, false, 5, "RC, 法線直角方向: the parallel positions"},
                    RowsCase{true, 0, false, false, 3, "RC, 法線平行方向: the perpendicular positions"},
                    RowsCase{false, 1, false, true, 5, "PC cap beam, beams 法線直角方向"},
                    RowsCase{false, 2, false, true, 3, "PC girder, beams 法線直角方向"},
                    RowsCase{
                        false, 1, true, false, 3, "PC cap beam, beams 法線平行方向; study direction does not matter"},
                    RowsCase{false, 2, true, false, 5, "PC girder, beams 法線平行方向"}));

TEST(BlockGrid, NoMoreThanTenSpans)
{
    // Fourteen positions would need 14 rows; the limit of ten spans plus the heading holds it at
    // 11.
    EXPECT_EQ(BlockGridRows(true, 0, true, false, {0, 14}), 11);
    EXPECT_EQ(BlockGridRows(true, 0, true, false, {0, 0}), 1) << "the heading row stays";
}

// ----- Rigidity dialog items

TEST(EIParts, ItemsNameTheSections)
{
    EXPECT_EQ(EIPartItems(1, StudyDirection::Perp, 1), (std::vector<std::string>{"上部工"}));
    // Three parts are named by direction as well as number: Para gives pile head, general part and
    // haunch, where Perp gives cap beam parts.
    EXPECT_EQ(EIPartItems(3, StudyDirection::Para, 1), (std::vector<std::string>{"杭頭部", "一般部", "ハンチ部"}));
    EXPECT_EQ(EIPartItems(2, StudyDirection::Perp, 1), (std::vector<std::string>{"受梁（水平部）", "受梁（鉛直部）"}));
    // The vertical parts are numbered only when there are two of them; a single one has no number.
    EXPECT_EQ(EIPartItems(3, StudyDirection::Perp, 1),
              (std::vector<std::string>{"受梁（水平部）", "受梁（鉛直部）1", "受梁（鉛直部）2"}));
}

}  // namespace jobuko_tables_test
