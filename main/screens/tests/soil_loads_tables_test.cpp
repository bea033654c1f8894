/*
 * Checks how soil and load records become grid text and come back, on a grid held in memory. A
 * Fill function writes a record into the cells, a test may change single cells as a user would,
 * and the matching Read function turns the text into a record again. Row 0 is left for the
 * headings, so layers and loads count from 1 in the cells and in the record arrays alike. The
 * remaining tests check the coefficient text, the load case names and codes, and the packing of
 * load rows.
 */
#include "main/screens/core/doso_tables.h"
#include "main/screens/core/gaibu_tables.h"

#include <gtest/gtest.h>

namespace soil_loads_tables_test {

// Values follow the layer number, so a cell taken from the wrong row shows up: layer 2 has top
// -10, unit weight 10, Kh method 2 and N value 20. Phi and wall friction are the same in the three
// layers.
KuiDosoRecord ThreeLayers()
{
    KuiDosoRecord d;
    d.DosoCount = 3;
    for (int k = 1; k <= 3; ++k) {
        d.DosoTop[k] = -5.0 * k;
        d.UnitWeight[k] = 8.0 + k;
        d.KhMethod[k] = static_cast<int16_t>(k);
        d.NValue[k] = 10.0 * k;
        d.Phi[k] = 30.0;
        d.WallFriction[k] = -5.0;
    }
    return d;
}

// 21 rows are the heading and 20 layer rows. The stale text goes into row 7 before the fill; on a
// fresh grid the loop over rows 4 to 20 would pass even if the fill left them untouched.
TEST(SoilGrid, ThreeLayersFillRowsOneToThreeAndEmptyTheRest)
{
    MemoryGrid grid(21, 12);
    SetRowText(grid, 7, "7\tstale");
    Fill_DosoRows(grid, ThreeLayers(), 0);
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.TextMatrix(2, 1), "-10.000");
    EXPECT_EQ(grid.TextMatrix(3, 5), "11.00");
    EXPECT_EQ(grid.TextMatrix(3, 6), "3");
    EXPECT_EQ(grid.TextMatrix(3, 7), "30.0");
    EXPECT_EQ(grid.TextMatrix(1, 11), "-5.0");
    for (int r = 4; r <= 20; ++r)
        for (int c = 0; c < 12; ++c) ASSERT_EQ(grid.TextMatrix(r, c), "") << "row " << r << " col " << c;
}

TEST(SoilGrid, ClearingALayerTopEndsTheLayers)
{
    MemoryGrid grid(21, 12);
    KuiDosoRecord five = ThreeLayers();
    five.DosoCount = 5;
    Fill_DosoRows(grid, five, 0);
    grid.SetTextMatrix(3, 1, "");
    // Starts with a count of 5, so the 2 expected below can only come from the read.
    KuiDosoRecord d = five;
    Read_GridofDoso(grid, d, 0);
    EXPECT_EQ(d.DosoCount, 2) << "rows 4 and 5 below the cleared row are not read";
    Fill_DosoRows(grid, d, 0);
    EXPECT_EQ(grid.TextMatrix(3, 0), "");
    // Row 2 still has its top here; the first empty top ends the count whatever stands below.
    grid.SetTextMatrix(1, 1, "");
    Read_GridofDoso(grid, d, 0);
    EXPECT_EQ(d.DosoCount, 0);
}

TEST(SoilGrid, WallFrictionByPhiShowsTheRuleAndStoresZero)
{
    MemoryGrid grid(21, 12);
    Fill_DosoRows(grid, ThreeLayers(), 1);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid.TextMatrix(r, 11), "-φ/6");
    // Holds -5.0 in its layers, so the zeros checked below are written by the read, not left over.
    KuiDosoRecord d = ThreeLayers();
    Read_GridofDoso(grid, d, 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.WallFriction[k], 0.0);
}

// Both halves are needed: rounding up would turn 2.5 into 3, and cutting off would turn 3.5 into
// 3.
TEST(SoilGrid, TheKhMethodRoundsHalvesToEven)
{
    MemoryGrid grid(21, 12);
    Fill_DosoRows(grid, ThreeLayers(), 0);
    grid.SetTextMatrix(1, 6, "2.5");
    grid.SetTextMatrix(2, 6, "3.5");
    KuiDosoRecord d = ThreeLayers();
    Read_GridofDoso(grid, d, 0);
    EXPECT_EQ(d.KhMethod[1], 2);
    EXPECT_EQ(d.KhMethod[2], 4);
}

// shown is the text the check must hand back, empty for a refused entry.
struct FactorCase {
    const char* typed;
    bool accepted;
    const char* shown;
    const char* why;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of FactorCase; a
// failing case is then reported by its reason.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.why; }
class FactorTest : public testing::TestWithParam<FactorCase> {};

TEST_P(FactorTest, RefusesWhatIsNotACoefficient)
{
    const FactorCase& c = GetParam();
    const FactorCheck check = CheckFactorText(c.typed);
    EXPECT_EQ(check.accepted, c.accepted) << c.why;
    EXPECT_EQ(check.text, c.shown) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, FactorTest,
                         testing::Values(FactorCase{"0.5", true, "0.50", "shown with two decimals"},
                                         FactorCase{" 1 ", true, "1.00", "blanks around a number"},
                                         FactorCase{"0", true, "0.00", "the dialog accepts 0 (the run refuses it)"},
                                         FactorCase{"-1", false, "", "a negative coefficient"},
                                         FactorCase{"abc", false, "", "letters"},
                                         FactorCase{"", false, "", "an empty box"},
                                         FactorCase{"1.2.3", false, "", "not one number"}));

// Code 10 has no name and gives an empty text; a word that names no case gives -1.
TEST(LoadCases, NamesAndCodesOfBothDirections)
{
    EXPECT_EQ(LoadCaseName(3), "クレーン設置時＋地震時");
    EXPECT_EQ(LoadCaseName(7), "地震時");
    EXPECT_EQ(LoadCaseName(10), "");
    EXPECT_EQ(LoadCaseCode("地震時", true), 7);
    EXPECT_EQ(LoadCaseCode("接岸時", true), 5) << "berthing has no parallel case";
    EXPECT_EQ(LoadCaseCode("風", false), -1);
}

// The calls share one project and depend on their order: building the list also changes the case
// flags and indexes in it.
TEST(LoadCases, TheListOffersTheExaminedSeismicCases)
{
    Project prj;
    EXPECT_EQ(LoadCaseItems(prj, true, false), (std::vector<std::string>{"地震時", "クレーン設置時＋地震時"}))
        << "neither examined: both are raised";
    EXPECT_EQ(prj.CaseFlag[1], 1);
    // Lowers one flag only. Case 3 keeps the flag raised by the first call, so the next list has a
    // single entry.
    prj.CaseFlag[1] = 0;
    EXPECT_EQ(LoadCaseItems(prj, false, true), (std::vector<std::string>{"クレーン設置時＋地震時"}));
    EXPECT_EQ(prj.CaseIndexPara[1], -1);
    EXPECT_EQ(prj.CaseIndexPara[3], 9);
    EXPECT_TRUE(LoadCaseItems(prj, false, false).empty());
}

// Row 2 has a V of 0 but no x and is taken out, so row 3 becomes row 2 and row 4 becomes row 3.
TEST(LoadGrid, PackingRemovesRowsWithoutXAndRenumbers)
{
    MemoryGrid grid(9, 7);
    grid.SetTextMatrix(1, 1, "1.000");
    grid.SetTextMatrix(1, 2, "10.000");
    grid.SetTextMatrix(2, 2, "0");
    grid.SetTextMatrix(3, 1, "2.000");
    grid.SetTextMatrix(3, 2, "20.000");
    grid.SetTextMatrix(4, 1, "3.000");  // an x without V stays
    Sort_GridofGPow(grid);
    EXPECT_EQ(grid.TextMatrix(2, 1), "2.000") << "the third row moves up";
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.TextMatrix(2, 0), "2");
    EXPECT_EQ(grid.TextMatrix(3, 1), "3.000");
    EXPECT_EQ(grid.TextMatrix(3, 0), "") << "no V: no number";
    EXPECT_EQ(CranePosItems(grid), (std::vector<std::string>{"1", "2"})) << "the list stops before the row";
}

// The grid starts with 2 rows so that the fill has to size it: 2 loads give 9 rows, 12 loads give
// 13, one of them the heading.
TEST(LoadGrid, CraneCellsRoundTripAndANonCraneRowStoresNoCraneLoad)
{
    GaibuBlock g;
    g.LoadCount[3] = 2;
    g.Loads[3].X[1] = 4.0;
    g.Loads[3].V[1] = 300.0;
    g.Loads[3].CraneFlag[1] = 1;
    g.Loads[3].CraneState[1] = 1;
    g.Loads[3].H[1] = 30.0;
    g.Loads[3].X[2] = 8.0;
    g.Loads[3].V[2] = 50.0;
    MemoryGrid grid(2, 7);
    Fill_GPowRows(grid, g, 3);
    EXPECT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.TextMatrix(1, 3), "クレーン");
    EXPECT_EQ(grid.TextMatrix(1, 4), "作業時");
    EXPECT_EQ(grid.TextMatrix(2, 3), "────");
    grid.SetTextMatrix(2, 5, "99");  // under "────": not a crane load
    // A copy of g, so that what the rows do not carry compares equal and only a misread cell can
    // differ.
    GaibuBlock read = g;
    Read_GPowRows(grid, read, 3);
    EXPECT_FALSE(GaibuDiffers(read, g));
    EXPECT_EQ(read.Loads[3].H[2], 0.0);
    g.LoadCount[0] = 12;
    Fill_GPowRows(grid, g, 0);
    EXPECT_EQ(grid.Rows(), 13);
    EXPECT_EQ(grid.TextMatrix(1, 3), "") << "no crane cells outside the crane cases";
}

// g is put back to saved between the checks, so each comparison sees a single changed value.
TEST(LoadGrid, EveryKeptValueIsCompared)
{
    GaibuBlock g;
    GaibuBlock saved = g;
    g.Surcharge[0] = 10.0;
    EXPECT_TRUE(GaibuDiffers(g, saved)) << "the surcharge is an edit the save prompt must guard";
    g = saved;
    g.WaveHeight = 2.0;
    EXPECT_TRUE(GaibuDiffers(g, saved));
    g = saved;
    g.Loads[1].X[5] = 3.0;  // beyond the case's count
    EXPECT_FALSE(GaibuDiffers(g, saved));
}

}  // namespace soil_loads_tables_test
