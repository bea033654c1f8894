// The places and orders where a value is typed: each box and grid check one
// step past its edge and at it, a neighbour not yet filled no edge.
#include "main/screens/core/typed_relations.h"

#include "main/screens/core/kihon_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Names the pile for the joint, M-φ and layer checks, which take it as their last argument. The
// expectations below search for other pieces of the message, so the wording of this label can
// change without touching them.
const std::string kPile = "法線平行方向 1 列目・法線直角方向 1 列目の杭";

// Both values are the raw texts of their boxes, so "" stands for a box still empty and not for 0
// years.
struct YearsCase {
    const char* protectedYears;
    const char* life;
    const char* says;  // "" : taken
    const char* why;
};
class ProtectedYearsBoxTest : public testing::TestWithParam<YearsCase> {};

// An accepted case needs a refusal that is exactly "", while a refused one only needs its piece
// somewhere in the message. The other parameterised tests of this file judge their cases the same
// way.
TEST_P(ProtectedYearsBoxTest, WithinTheServiceLife)
{
    const YearsCase& c = GetParam();
    const std::string refusal = ProtectedYearsRefusal(c.protectedYears, c.life);
    if (std::string(c.says).empty())
        EXPECT_EQ(refusal, "") << c.why;
    else
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.why << ": " << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ProtectedYearsBoxTest,
    testing::Values(YearsCase{"50", "50", "", "protected the whole life"},
                    YearsCase{"51", "50", "基本条件画面（腐食）の「電気防食有効年数」 51 年", "a year past the life"},
                    YearsCase{"80", "50", "「耐用年数」 50 年を超えています", "the issue's 80 years over 50"},
                    YearsCase{"80", "", "", "the life not typed yet: no edge"},
                    YearsCase{"", "50", "", "no protection typed"}));

TEST(JointBox, InsideThePile)
{
    EXPECT_EQ(JointRefusal("30", "30", kPile), "") << "a joint at the tip";
    // The typed 30.001 is one thousandth past the length, and the message quotes both numbers with
    // three decimals, so the length typed as "30" comes back as 30.000.
    EXPECT_NE(JointRefusal("30.001", "30", kPile).find("「断面変化位置 (m)」 30.001 m が「杭全長」 30.000 m を超え"),
              std::string::npos);
    EXPECT_EQ(JointRefusal("0", "30", kPile), "") << "0: no joint";
    EXPECT_EQ(JointRefusal("12", "", kPile), "") << "the length not typed yet";
    // The lower edge needs no pile length: with the length still empty, 12 is taken but -0.001 is
    // refused.
    EXPECT_NE(JointRefusal("-0.001", "", kPile), "") << "above the head, whatever the length";
}

struct MphiCase {
    // Counts on from 10 through the texts: 10 to 12 are M1 to M3 and 13 to 15 are φ1 to φ3, so the
    // box under test holds texts[index - 10].
    int index;
    std::array<std::string, 6> texts;  // M1..M3, φ1..φ3
    const char* says;
    const char* why;
};
class MphiBoxTest : public testing::TestWithParam<MphiCase> {};

TEST_P(MphiBoxTest, PositiveAndRisingOverTheFilledPoints)
{
    const MphiCase& c = GetParam();
    // The array already holds the new text at the place of the index. Both "0" and "" count as a
    // point not filled: with M1 1000, M2 empty and M3 999.99, M3 is compared with M1 and the
    // message names points 1 and 3.
    const std::string refusal = MphiBoxRefusal(c.index, c.texts, kPile);
    if (std::string(c.says).empty())
        EXPECT_EQ(refusal, "") << c.why;
    else
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.why << ": " << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MphiBoxTest,
    testing::Values(
        MphiCase{10, {"1000", "0", "0", "0", "0", "0"}, "", "M1 first, the others not typed"},
        MphiCase{11,
                 {"1000", "1000", "0", "0", "0", "0"},
                 "点2の杭寸法画面の「M (kN･m)」（点1 1000.00、点2 1000.00）",
                 "M2 equal to M1"},
        MphiCase{11, {"1000", "1000.01", "0", "0", "0", "0"}, "", "M2 one step above M1"},
        MphiCase{10, {"1200.5", "1200", "0", "0", "0", "0"}, "点1の", "M1 typed above the M2 typed before"},
        MphiCase{12, {"1000", "", "999.99", "0", "0", "0"}, "（点1 1000.00、点3 999.99）", "M3 under M1, M2 empty"},
        MphiCase{10, {"-5", "0", "0", "0", "0", "0"}, "-5.00 は扱えません", "a negative moment"},
        MphiCase{13, {"0", "0", "0", "0", "0", "0"}, "", "an emptied φ1: the run check weighs the line"},
        MphiCase{14, {"0", "0", "0", "0.5", "0.5", ""}, "「φ (10⁻⁴/m)」", "φ2 equal to φ1"},
        MphiCase{15, {"0", "0", "0", "0.5", "1.5", "10"}, "", "rising curvatures"}));

struct LayerCase {
    // The row of the layer in the grid, which is also its number in the message.
    int row;
    const char* typed;
    const char* says;
    const char* why;
};
class LayerTopGridTest : public testing::TestWithParam<LayerCase> {};

// Tops must fall strictly from row to row, so a top equal to a neighbour's is refused on either
// side. Row 2 lies between -5.000 and -15.000: -5.001 and -14.999 are taken, -5 and -15 are not.
TEST_P(LayerTopGridTest, BelowTheLayerAboveAndAboveTheLayerBelow)
{
    const LayerCase& c = GetParam();
    // Three layers stand in rows 1 to 3 with their tops in column 1. Row 4 stays empty, so a value
    // typed there is a new layer with a neighbour above and none below.
    MemoryGrid grid(6, 3);
    grid.SetTextMatrix(1, 1, "-5.000");
    grid.SetTextMatrix(2, 1, "-10.700");
    grid.SetTextMatrix(3, 1, "-15.000");
    // The typed text is handed over beside the grid and is not written into it first. The check
    // has to weigh it in place of the cell's old value, here -10.700 for row 2.
    const std::string refusal = LayerTopRefusal(grid, c.row, c.typed, kPile);
    if (std::string(c.says).empty())
        EXPECT_EQ(refusal, "") << c.why;
    else
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.why << ": " << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Grid, LayerTopGridTest,
    testing::Values(LayerCase{2, "-5.001", "", "1 mm below layer 1"},
                    LayerCase{2,
                              "-5",
                              "第 2 層の土質条件画面の「層上限の標高」（第 1 層 -5.000 m、第 2 層 -5.000 m）",
                              "at layer 1's top"},
                    LayerCase{2, "-14.999", "", "1 mm above layer 3"},
                    LayerCase{2, "-15", "（第 2 層 -15.000 m、第 3 層 -15.000 m）", "at layer 3's top"},
                    LayerCase{1, "-10.7", "第 1 層の", "layer 1 typed at layer 2's top"},
                    LayerCase{4, "-15.001", "", "a new layer below the last"},
                    LayerCase{4, "-2", "第 4 層の", "a new layer above the last"},
                    LayerCase{2, "", "", "an emptied top: the grid's own rule"}));

struct LevelCase {
    int row;
    const char* typed;
    const char* says;
    const char* why;
};
class CorrosionLevelGridTest : public testing::TestWithParam<LevelCase> {};

TEST_P(CorrosionLevelGridTest, TypedLevelsGoDownTheRows)
{
    // Equal levels are allowed here, unlike the tops of soil layers: 2 under the 2.000 of row 1 is
    // taken and 2.001 is refused.
    const LevelCase& c = GetParam();
    MemoryGrid grid(6, 5);
    grid.SetTextMatrix(1, 1, kFskTyped);
    grid.SetTextMatrix(1, 2, "2.000");
    // This row has no typed level, so it is no neighbour. Row 3 is compared with row 1 across it,
    // and a refusal of row 1 names row 3.
    grid.SetTextMatrix(2, 1, kFskVirtualGround);
    grid.SetTextMatrix(3, 1, kFskTyped);
    grid.SetTextMatrix(3, 2, "-12.000");
    // The last argument is the pile's row, which the message gives as 杭 2 列目.
    const std::string refusal = CorrosionLevelRefusal(grid, c.row, c.typed, 2);
    if (std::string(c.says).empty())
        EXPECT_EQ(refusal, "") << c.why;
    else
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.why << ": " << refusal;
}

INSTANTIATE_TEST_SUITE_P(Grid, CorrosionLevelGridTest,
                         testing::Values(LevelCase{3, "2", "", "at the level typed above: an empty range"},
                                         LevelCase{3,
                                                   "2.001",
                                                   "杭 2 列目の第 3 行の基本条件画面（腐食）の「範囲上限 (m)」",
                                                   "1 mm above it"},
                                         LevelCase{1, "-12", "", "row 1 down to the row typed below"},
                                         LevelCase{1, "-12.001", "第 3 行の", "row 1 below the row typed below"},
                                         LevelCase{4, "-30", "", "a new row below the last"},
                                         LevelCase{3, "0", "", "a level of 0: a row of 0s is no row yet"}));

}  // namespace
