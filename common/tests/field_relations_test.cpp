// The places and orders between fields, one step past each edge and at it,
// on the writer's values (Open and the run check) and on the rules
// themselves; the child reader's door is swept in sweeps/tests.
#include "common/field_relations.h"
#include "common/run_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<std::string, double>>;

/// A pier of two by three pile rows on a 16 m by 20 m deck, every relation kept.
Values Kept()
{
    // The counts decide which entries are rows: KuiCountPara is 3 and KuiCountPerp is 2, so
    // KuiSpanPara(4) at 16.0 and KuiSpanPerp(3) at 20.0 only mark the deck's far edges. Several
    // values sit exactly on a limit on purpose, such as the loads at 20.0 and 16.0 m, so a
    // stricter comparison shows up at once. FskUpper(2) is 0.0 with FskLimitMode 1, and the cases
    // below expect row 3 to be held against row 1's 2.0 instead. Changing a number here shifts the
    // edges that the cases below are written for.
    return {{"CalDirection", 0},
            {"DeckLength", 16.0},
            {"DeckWidth", 20.0},
            {"KuiCountPara", 3},
            {"KuiCountPerp", 2},
            {"KuiSpanPara(1)", 2.0},
            {"KuiSpanPara(2)", 8.0},
            {"KuiSpanPara(3)", 14.0},
            {"KuiSpanPara(4)", 16.0},
            {"KuiSpanPerp(1)", 0.5},
            {"KuiSpanPerp(2)", 19.5},
            {"KuiSpanPerp(3)", 20.0},
            {"CathodicRate", 0.9},
            {"ServiceLife", 50},
            {"CathodicYears", 30},
            {"KuiTable(0)(1).FskUpper(1)", 2.0},
            {"KuiTable(0)(1).FskLimitMode(1)", 0},
            {"KuiTable(0)(1).FskUpper(2)", 0.0},
            {"KuiTable(0)(1).FskLimitMode(2)", 1},
            {"KuiTable(0)(1).FskUpper(3)", -12.0},
            {"KuiTable(0)(1).FskLimitMode(3)", 0},
            {"Jobuko.Jijyu(1).Upper(1)", 0.0},
            {"Jobuko.Jijyu(1).Upper(2)", 12.0},
            {"Jobuko.Jijyu(2).Upper(1)", 0.0},
            {"KuiTable(1)(1).Length", 30.0},
            {"KuiTable(1)(1).NLModel", 3},
            {"KuiTable(1)(1).Moment(0)", 1000.0},
            {"KuiTable(1)(1).Moment(1)", 1200.0},
            {"KuiTable(1)(1).Moment(2)", 1300.0},
            {"KuiTable(1)(1).Curvature(0)", 0.5},
            {"KuiTable(1)(1).Curvature(1)", 1.5},
            {"KuiTable(1)(1).Curvature(2)", 10.0},
            {"KuiTable(1)(1).SectChangePos", 12.0},
            {"KuiTable(1)(1).DosoTop(1)", -5.0},
            {"KuiTable(1)(1).DosoTop(2)", -10.7},
            {"GaibuCaseNo", 1},
            {"Gaibu.Loads(1).X(1)", 0.0},
            {"Gaibu.Loads(1).X(2)", 20.0},
            {"Gaibu.Loads(7).X(1)", 16.0}};
}

// Takes the list by value, so the caller's list stays as it was and calls can be nested or
// chained. A name that is not in the list changes nothing and raises no error, so a case must
// spell its item exactly as Kept() does.
Values With(Values values, const std::string& name, double value)
{
    for (auto& [n, v] : values)
        if (n == name) v = value;
    return values;
}

// One change to the kept pier and the outcome expected of it. The name is a key of Kept(), and the
// value replaces the one held there.
struct RelationCase {
    const char* name;
    double value;
    const char* words;  // what the one refusal says ("" : none)
    const char* why;
};

class RelationRefusalsTest : public testing::TestWithParam<RelationCase> {};

// Each case changes a single value, so a refusal can only come from a relation that this value
// takes part in. The item named may still be its neighbour: row 2 moved to 14.001 is reported as
// row 3, which now lies behind it at 14.0.
TEST_P(RelationRefusalsTest, OneStepPastTheEdgeRefusedNamingTheItemAndTheEdgeTaken)
{
    const RelationCase& c = GetParam();
    const std::vector<std::string> refusals = field_relations::RelationRefusals(With(Kept(), c.name, c.value));
    if (std::string(c.words).empty()) {
        EXPECT_TRUE(refusals.empty()) << c.why << ": " << (refusals.empty() ? "" : refusals.front());
        return;
    }
    // An assertion that stops the test, because front() on an empty list is undefined. The exact
    // count also catches one broken relation being reported twice.
    ASSERT_EQ(refusals.size(), 1u) << c.why;
    // The expected words are searched for as a fragment, so a case can pin the item, the edge or
    // both without repeating the whole message.
    EXPECT_NE(refusals.front().find(c.words), std::string::npos) << c.why << ": " << refusals.front();
}

// Most cases come in pairs, the last value taken and the first refused, one written step apart:
// 0.001 for lengths and levels, 0.01 for moments, 1 for years. Whether the edge itself belongs to
// the range differs by relation. A row may stand on the deck's end (16.0 of 16.0) and on the row
// before it, but a self-weight bound on the deck's end (20.0 of 20.0) is refused. Moments,
// curvatures and layer tops must change strictly, so an equal neighbour is refused there.
INSTANTIATE_TEST_SUITE_P(
    Edges, RelationRefusalsTest,
    testing::Values(
        RelationCase{"KuiSpanPara(2)", 2.0, "", "a row on the row before it (a pair) is in order"},
        RelationCase{"KuiSpanPara(2)", 1.999, "法線平行方向 2 列目の基本条件画面の「列間隔」", "a row 1 mm back"},
        RelationCase{"KuiSpanPara(3)", 8.0, "", "rows 2 and 3 at one place"},
        RelationCase{"KuiSpanPara(2)", 14.001, "法線平行方向 3 列目の", "rows (2, 14.001, 14): the third behind"},
        RelationCase{"KuiSpanPara(3)", 16.0, "", "the last row on the deck's end"},
        RelationCase{"KuiSpanPara(3)", 16.001, "上部工の延長 16.000 m を超えて", "1 mm past the deck's end"},
        RelationCase{"KuiSpanPara(3)", 25.0, "上部工の延長", "the issue's rows 2, 8, 25 on a 16 m deck"},
        RelationCase{"KuiSpanPara(1)", -0.001, "法線平行方向 1 列目の", "the first row before the deck's edge"},
        RelationCase{"KuiSpanPara(1)", 0.0, "", "the first row on the deck's edge"},
        RelationCase{"KuiSpanPara(4)", 99.0, "", "the far edge's line is no row"},
        RelationCase{"KuiSpanPerp(2)", 20.001, "法線直角方向 2 列目の", "across: 1 mm past the deck's width"},
        RelationCase{"KuiSpanPerp(2)", 20.0, "", "across: on the deck's far edge"},
        RelationCase{"KuiSpanPerp(2)", 0.499, "法線直角方向 2 列目の", "across: reversed by 1 mm"},
        RelationCase{"CathodicYears", 50, "", "protected the whole life"},
        RelationCase{"CathodicYears", 51, "「電気防食有効年数」 51 年", "protected a year past the life"},
        RelationCase{"CathodicYears", 80, "「耐用年数」 50 年", "the issue's 80 years with a life of 50"},
        RelationCase{"KuiTable(0)(1).FskUpper(3)", 2.0, "", "a typed level on the one above: an empty range"},
        RelationCase{"KuiTable(0)(1).FskUpper(3)", 2.001, "杭 1 列目の第 3 行の", "a typed level 1 mm above"},
        RelationCase{"Jobuko.Jijyu(1).Upper(2)", 0.0, "", "a repeated bound: a step of the weight"},
        RelationCase{"Jobuko.Jijyu(1).Upper(2)", 19.999, "", "a bound 1 mm inside the width"},
        RelationCase{"Jobuko.Jijyu(1).Upper(2)", 20.0, "法線直角方向の第 2 行の", "a bound on the deck's end"},
        RelationCase{"Jobuko.Jijyu(1).Upper(1)", 12.001, "法線直角方向の第 2 行の", "bounds falling by 1 mm"},
        RelationCase{"Jobuko.Jijyu(1).Upper(1)", -0.001, "法線直角方向の第 1 行の", "a bound before the deck"},
        RelationCase{"Jobuko.Jijyu(2).Upper(1)", 99.0, "", "the table along the face line: not studied, not read"},
        RelationCase{"KuiTable(1)(1).Moment(1)", 1000.0, "点2の杭寸法画面の「M (kN･m)」", "M2 equal to M1"},
        RelationCase{"KuiTable(1)(1).Moment(1)", 1000.01, "", "M2 one step above M1"},
        RelationCase{"KuiTable(1)(1).Moment(2)", 1199.99, "点3の", "falling moments"},
        RelationCase{"KuiTable(1)(1).Moment(0)", -1000.0, "点1の杭寸法画面の「M (kN･m)」", "a negative moment"},
        RelationCase{"KuiTable(1)(1).Moment(0)", 0.01, "", "the least positive moment"},
        RelationCase{"KuiTable(1)(1).Curvature(0)", 0.0, "点1の杭寸法画面の「φ (10⁻⁴/m)」", "φ1 = 0"},
        RelationCase{"KuiTable(1)(1).Curvature(2)", 1.5, "点3の", "φ3 equal to φ2"},
        RelationCase{"KuiTable(1)(1).NLModel", 1, "", "model trilinear: the points are not typed"},
        RelationCase{"KuiTable(1)(1).SectChangePos", 30.0, "", "a joint at the tip: one section"},
        RelationCase{"KuiTable(1)(1).SectChangePos", 30.001, "「断面変化位置 (m)」", "a joint 1 mm below the tip"},
        RelationCase{"KuiTable(1)(1).SectChangePos", -0.001, "「断面変化位置 (m)」", "a joint above the head"},
        RelationCase{"KuiTable(1)(1).DosoTop(2)", -5.001, "", "layer 2 1 mm below layer 1"},
        RelationCase{"KuiTable(1)(1).DosoTop(2)", -5.0, "第 2 層の土質条件画面の「層上限の標高」", "no thickness"},
        RelationCase{"KuiTable(1)(1).DosoTop(1)", -10.7, "第 2 層の", "layer 2 at layer 1's level"},
        RelationCase{"KuiTable(1)(1).DosoTop(1)", -10.701, "第 2 層の", "the issue's layers -10.7 over -5.0"},
        RelationCase{"Gaibu.Loads(1).X(2)",
                     20.001,
                     "「地震時」の集中荷重 2 の他外力画面の「x (m)」",
                     "a load across the face line 1 mm past the width"},
        RelationCase{"Gaibu.Loads(1).X(1)", -0.001, "上部工の外", "a load before the deck"},
        RelationCase{"Gaibu.Loads(7).X(1)", 40.0, "", "a load of a case not examined reaches no frame"}));

TEST(RelationRefusals, ALoadAlongTheFaceLineStandsOnTheDecksLength)
{
    // Examining case 7 instead of case 1 changes the limit from the width of 20 m to the length of
    // 16 m. Loads(1).X(2) is still in the list at 20.0, past that length, so an empty result also
    // shows that the loads of case 1 are now left out.
    Values along = With(Kept(), "GaibuCaseNo", 7);
    EXPECT_TRUE(field_relations::RelationRefusals(along).empty()) << "16 m on a 16 m deck";
    // Built on the list already switched to case 7; on Kept() itself the same load would not be
    // examined.
    const std::vector<std::string> past = field_relations::RelationRefusals(With(along, "Gaibu.Loads(7).X(1)", 16.001));
    ASSERT_EQ(past.size(), 1u);
    EXPECT_NE(past[0].find("法線平行方向の「地震時」の集中荷重 1 の他外力画面の「x (m)」 16.001 m が上部工の外です"),
              std::string::npos)
        << past[0];
    // The issue's load at 40 m on a 20 m deck, across the face line.
    const std::vector<std::string> issue = field_relations::RelationRefusals(With(Kept(), "Gaibu.Loads(1).X(2)", 40.0));
    ASSERT_EQ(issue.size(), 1u);
    // The quoted limit shows that the load was held against the width, not against the length of
    // 16 m.
    EXPECT_NE(issue[0].find("上部工の幅 20.000 m"), std::string::npos) << issue[0];
}

// The base for the other tests: they count refusals after one change, so a relation broken in
// Kept() itself would put all those counts out.
TEST(RelationRefusals, TheKeptPierBreaksNone) { EXPECT_TRUE(field_relations::RelationRefusals(Kept()).empty()); }

TEST(RelationRefusals, TheSelfWeightsAlongTheFaceLineWhereStudiedAlongIt)
{
    // Direction 1 brings Jijyu(2) into the check against the length of 16 m; with direction 0 the
    // table above leaves the same entry alone even at 99.0. GaibuCaseNo stays 1 with a load at
    // 20.0 m, so the empty result below also needs that load to be still measured across the deck:
    // the direction does not move it.
    const Values along = With(Kept(), "CalDirection", 1);
    EXPECT_TRUE(field_relations::RelationRefusals(With(along, "Jobuko.Jijyu(2).Upper(1)", 15.999)).empty());
    // The bound must lie strictly inside the deck, so 16.0 on a length of 16.0 is already refused,
    // one step after 15.999.
    const std::vector<std::string> past =
        field_relations::RelationRefusals(With(along, "Jobuko.Jijyu(2).Upper(1)", 16.0));
    ASSERT_EQ(past.size(), 1u);
    EXPECT_NE(past[0].find("法線平行方向の第 1 行の上部工画面の「RC床版自重」の「(m)」 16.000 m が上部工の延長"),
              std::string::npos)
        << past[0];
}

TEST(RelationRefusals, ATypedMphiNotYetTypedIsLeftToTheRunCheckWhereEmptyIsTaken)
{
    // Sets all three moments and all three curvatures to zero, while NLModel stays 3, the model
    // whose points are typed. With another model, such as 1, the points would not be looked at and
    // the test would show nothing.
    Values empty = Kept();
    for (auto& [name, value] : empty)
        if (name.find(".Moment(") != std::string::npos || name.find(".Curvature(") != std::string::npos) value = 0.0;
    EXPECT_TRUE(field_relations::RelationRefusals(empty, true).empty());
    // The same six zeros give one refusal, not one for each point or column.
    EXPECT_EQ(field_relations::RelationRefusals(empty, false).size(), 1u) << "the child programs' reader refuses it";
    // The flag only excuses points that are all zero. With M1 at 1000 and the other five values at
    // zero the input counts as begun, and it is refused even where empty is taken.
    EXPECT_EQ(field_relations::RelationRefusals(With(empty, "KuiTable(1)(1).Moment(0)", 1000.0), true).size(), 1u)
        << "points half typed";
}

TEST(RelationRefusals, ARelationOnDoublesIsComparedInWrittenSteps)
{
    // 0.1 + 0.2 is 0.30000000000000004 in doubles: the file writes 0.300.
    EXPECT_TRUE(field_relations::RowsOutOfPlace({0.3, 0.1 + 0.2}, 0.3, true) == std::nullopt);
    // The load lies at 0.30000000000000004 on a deck of 0.3, so a plain greater-than on the
    // doubles would refuse it. An empty optional means that no fault was found.
    EXPECT_TRUE(field_relations::LoadOffDeck(0.1 + 0.2, 0.3, false) == std::nullopt);
}

// The cases fill these by position: rate (mm a year), efficiency as a fraction, life and protected
// years, then the wall in mm.
struct AllowanceCase {
    double rate, efficiency, life, years, wall;
    // True when the allowance uses up the wall, which includes being exactly equal to it.
    bool reaches;
    const char* why;
};
class AllowanceTest : public testing::TestWithParam<AllowanceCase> {};

TEST_P(AllowanceTest, ComparedInTheWrittenDecimals)
{
    const AllowanceCase& c = GetParam();
    // The argument order differs from the struct's: efficiency comes last here but second there.
    // The rate counts in full for the unprotected years and is cut by the efficiency for the
    // protected ones.
    const double allowance = run_rules::CorrosionAllowance(c.rate, 1, c.life, c.years, c.efficiency);
    // One range over a plumb pile from its head at 0 m to its tip at -20 m.
    const pile_geometry::Axis axis{0.0, 0.0, 1.0, 0.0, -20.0};
    // The wall is given for both entries of the pair, so the result does not depend on which of
    // them the check reads.
    const auto fault = run_rules::CheckCorrosion(axis, {0.0, {c.wall, c.wall}, 800.0}, {{0.0, allowance}});
    EXPECT_EQ(fault.has_value(), c.reaches) << c.why;
}

// Neither 1 - 0.9 nor 1 - 0.7 is exact in doubles, so the computed allowance need not equal the
// wall's double. The walls 0.001 mm thicker show that the tolerance for this stays below one
// written step.
INSTANTIATE_TEST_SUITE_P(
    Walls, AllowanceTest,
    testing::Values(AllowanceCase{0.3, 0.9, 50, 30, 6.9, true, "(1 - 0.9) 30 0.3 + 0.3 20 = 6.9 mm through 6.900"},
                    AllowanceCase{0.3, 0.9, 50, 30, 6.901, false, "a wall 0.001 mm thicker keeps steel"},
                    AllowanceCase{0.3, 0.9, 50, 30, 6.899, true, "a thinner wall"},
                    AllowanceCase{0.1, 0.7, 30, 10, 2.3, true, "(1 - 0.7) 10 0.1 + 0.1 20 = 2.3 mm"},
                    AllowanceCase{0.1, 0.7, 30, 10, 2.301, false, "and 0.001 mm more"}));

}  // namespace
