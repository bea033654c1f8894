/*
 * Exercises the two gates in front of a calculation: Chk_InputData, which reads the typed texts of
 * the basic-conditions screen together with the model, and Chk_RunInput, which goes through the
 * model's piles, layers, deck and cases. Both test groups work alike: a fixture builds a model
 * that passes, the case spoils one or a few values, and the check must return 1 with one exact
 * message or 0. Since the first failing check speaks, a case has to leave the earlier checks
 * satisfied to reach the one it is about. The last test of the first group uses the global model
 * and the registered screen instead of arguments.
 */
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"

#include "platform/scripted_userio.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

namespace input_check_test {

// The basic-conditions boxes as typed, all filled and consistent.
struct TypedScreen : InputScreenTexts {
    // Deck length, width, top level and bottom level, in that order; the bottom has to lie
    // strictly below the top.
    std::array<std::string, 4> gm01 = {"60.000", "25.000", "3.500", "1.800"};
    // The pile counts of the two directions, the same 4 and 3 as the model's KuiCount.
    std::array<std::string, 2> gm02 = {"4", "3"};
    // The four blank boxes at the front are not needed by the checks, since the unchanged screen
    // passes. The cases below spoil index 6 (increment), 8 (a tolerance), 10 (iteration limit), 12
    // (coefficient for the check), 13 (Mp correction) and 14 (ductility).
    std::array<std::string, 15> gm03 = {
        "", "", "", "", "0.010", "1.000", "0.020", "0.1", "0.1", "0.1", "50", "0.500", "0.150", "1.000", "4.000"};
    // at() throws for an index outside the array, so a check asking for a box this screen does not
    // have fails the test instead of reading stray memory.
    std::string Txt_gm01(int i) const override { return gm01.at(i); }
    std::string Txt_gm02(int i) const override { return gm02.at(i); }
    std::string Txt_gm03(int i) const override { return gm03.at(i); }
};

// A model whose pile columns 1..3 carry corrosion ranges below the deck bottom.
Project PassingProject()
{
    Project prj;
    // The corrosion check compares with this level and not with the typed one: the case with a
    // typed bottom of -2.5 still passes with a range starting at 1.0.
    prj.DeckBottomLevel = 1.8;
    prj.KuiCount = {4, 3};
    // Piles are numbered from 1 in both directions, [row][column]; index 0 is left for records
    // that are no pile.
    Resize_KuiTable(prj.KuiTable, 4, 3);
    for (int j = 1; j <= 3; ++j) {
        // Row 0 holds what a whole pile column shares, here its corrosion ranges, so the 4 rows of
        // column j have one set. The ranges are numbered from 1 as well.
        KuiFskRecord& fsk = prj.KuiTable[0][j].KuiFsk;
        fsk.FskCount = 2;
        // 1.0 lies below the deck bottom of 1.8, so the comparison of the first range passes until
        // a case raises it.
        fsk.FskUpper[1] = 1.0;
        fsk.FskUpper[2] = -5.0;
    }
    prj.CalDirection = StudyDirection::Perp;
    // One row number. A list such as 2,3 makes a group of rows, which is refused when the study
    // runs parallel to the face line.
    prj.ExamPosParaRows = "2";
    // The deck's concrete and stiffness, the girders' stiffness and count and
    // the clay's X of qu = N / X, which the run needs.
    prj.ConcreteFck = 24.0;  // N/mm2
    prj.ConcreteE = 25.0;    // kN/mm2
    prj.CtoNDenom = 80.0;
    prj.Jobuko.HoroE = 33.0;
    prj.Jobuko.HoroPerGirder = 3;
    return prj;
}

constexpr const char* kInput = "入力値エラー";

// A case is the change it makes to a passing screen and model, plus the box that must follow. The
// title is read only when a message is given.
struct CheckCase {
    const char* why;
    std::function<void(TypedScreen&, Project&)> change;
    const char* message;  // nullptr: all checks pass
    const char* title;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.why; }

class ChkInputDataTest : public testing::TestWithParam<CheckCase> {};

TEST_P(ChkInputDataTest, FirstFailingCheckSpeaks)
{
    const CheckCase& c = GetParam();
    TypedScreen screen;
    Project prj = PassingProject();
    // The change comes after both objects are complete and before the scripted user is set up, so
    // whatever box appears comes from the check itself.
    c.change(screen, prj);

    ScriptedUserIO user;
    ScopedUi guard(user);
    // Queued only for a failing case: a passing case has no answer waiting, and below it must show
    // no box.
    if (c.message) user.Expect(MsgAnswer::Ok);

    EXPECT_EQ(Chk_InputData(screen, prj), c.message ? 1 : 0);
    if (c.message) {
        // A count of exactly 1 also proves that the check stops at its first failure instead of
        // showing a box for each one.
        ASSERT_EQ(user.shown().size(), 1u);
        EXPECT_EQ(user.shown()[0], (ShownBox{c.message, c.title, MsgButtons::Ok, MsgIcon::Critical}));
    } else {
        EXPECT_TRUE(user.shown().empty());
    }
}

// Names the screen, the pile column, the field and both levels.
const std::string kCorrosionAboveDeck = CorrosionAboveDeckText(3, 1.801, 1.8);

// The number at the start of a case's name gives the place of its check in the sequence. The
// corrosion case stores just the pointer from c_str(), so the string it points to has to be a
// namespace-scope object that outlives the tests.
INSTANTIATE_TEST_SUITE_P(
    Checks, ChkInputDataTest,
    testing::Values(CheckCase{"everything filled", [](TypedScreen&, Project&) {}, nullptr, nullptr},
                    CheckCase{"negative values count as filled",
                              [](TypedScreen& s, Project&) {
                                  // Both levels are negative but still in order, -2.5 below -1.0,
                                  // so the case tests the filled-in check without tripping the one
                                  // on top and bottom.
                                  s.gm01[2] = "-1.0";
                                  s.gm01[3] = "-2.5";
                              },
                              nullptr,
                              nullptr},
                    CheckCase{"1: deck length empty",
                              [](TypedScreen& s, Project&) { s.gm01[0] = ""; },
                              "横桟橋の上部工の寸法が入力されていません",
                              kInput},
                    CheckCase{"1: deck width not a number",
                              [](TypedScreen& s, Project&) { s.gm01[1] = "abc"; },
                              "横桟橋の上部工の寸法が入力されていません",
                              kInput},
                    CheckCase{"2: bottom level equal to top",
                              [](TypedScreen& s, Project&) { s.gm01[3] = "3.5"; },
                              "横桟橋の上部工下端高・上部工下端高の入力が正しくありません",
                              kInput},
                    CheckCase{"2: bottom above top",
                              [](TypedScreen& s, Project&) { s.gm01[3] = "4"; },
                              "横桟橋の上部工下端高・上部工下端高の入力が正しくありません",
                              kInput},
                    CheckCase{"the deck's modulus left empty: a deck without stiffness",
                              [](TypedScreen&, Project& p) { p.ConcreteE = 0.0; },
                              "基本条件画面の「上部工コンクリートのヤング係数」が入力されていません（0 です）。\n"
                              "0.000 を超え 99999.999 以下、小数 3 桁までの値を入力して下さい。",
                              kInput},
                    CheckCase{"the concrete strength left empty: a deck without a concrete",
                              [](TypedScreen&, Project& p) { p.ConcreteFck = 0.0; },
                              "基本条件画面の「上部工コンクリートの設計基準強度」が入力されていません（0 です）。\n"
                              "0.0 を超え 9999999.9 以下、小数 1 桁までの値を入力して下さい。",
                              kInput},
                    CheckCase{"the clay's X left empty: qu = N / X divides by it",
                              [](TypedScreen&, Project& p) { p.CtoNDenom = 0.0; },
                              "基本条件画面の「粘性土のN値換算 qu = N / X の X」が入力されていません（0 です）。\n"
                              "0.00 を超え 999999.99 以下、小数 2 桁までの値を入力して下さい。",
                              kInput},
                    CheckCase{"a PC deck of no girders: the girder spacing divides by n - 1",
                              [](TypedScreen&, Project& p) {
                                  // The pier type is switched together with the count because the
                                  // girder spacing belongs to a PC deck. With n - 1 as divisor one
                                  // girder would fail too, hence the message's lower bound of 2.
                                  p.PierType = PierKind::Pc;
                                  p.Jobuko.HoroPerGirder = 0;
                              },
                              "上部工画面の「桁本数」が入力されていません（0 です）。\n"
                              "2 以上 99 以下の整数の値を入力して下さい。",
                              kInput},
                    CheckCase{"3: a pile-row count 0",
                              [](TypedScreen& s, Project&) { s.gm02[1] = "0"; },
                              "杭の本数が入力されていません",
                              kInput},
                    CheckCase{"4: first range of column 3 above the deck bottom",
                              [](TypedScreen&, Project& p) { p.KuiTable[0][3].KuiFsk.FskUpper[1] = 1.801; },
                              kCorrosionAboveDeck.c_str(),
                              kInput},
                    CheckCase{"4: first range exactly at the deck bottom",
                              [](TypedScreen&, Project& p) { p.KuiTable[0][1].KuiFsk.FskUpper[1] = 1.8; },
                              nullptr,
                              nullptr},
                    CheckCase{"4: first range given as the virtual ground surface is not examined",
                              [](TypedScreen&, Project& p) {
                                  // 9.0 is far above the deck bottom of 1.8 and would be refused
                                  // as a level; mode 1 is what takes it out of the comparison.
                                  p.KuiTable[0][2].KuiFsk.FskUpper[1] = 9.0;
                                  p.KuiTable[0][2].KuiFsk.FskLimitMode[1] = 1;
                              },
                              nullptr,
                              nullptr},
                    CheckCase{"4: only the first range is compared",
                              [](TypedScreen&, Project& p) { p.KuiTable[0][2].KuiFsk.FskUpper[2] = 9.0; },
                              nullptr,
                              nullptr},
                    CheckCase{"4: a column without ranges is not examined",
                              [](TypedScreen&, Project& p) {
                                  // The 9.0 stays in slot 1 on purpose: the count of 0, not the
                                  // slot's content, decides whether a range is looked at.
                                  p.KuiTable[0][2].KuiFsk.FskCount = 0;
                                  p.KuiTable[0][2].KuiFsk.FskUpper[1] = 9.0;
                              },
                              nullptr,
                              nullptr},
                    CheckCase{"5: grouped rows in a parallel study",
                              [](TypedScreen&, Project& p) {
                                  // Both changes are needed: the same grouped rows pass in a
                                  // perpendicular study, and the single row 2 is no group.
                                  p.CalDirection = StudyDirection::Para;
                                  p.ExamPosParaRows = "2,3";
                              },
                              "本システムでは組杭の法線検討方向の検討はできません",
                              "設定エラー"},
                    CheckCase{"5: grouped rows in a perpendicular study pass",
                              [](TypedScreen&, Project& p) { p.ExamPosParaRows = "2,3"; },
                              nullptr,
                              nullptr},
                    CheckCase{"6: coefficient for the check empty",
                              [](TypedScreen& s, Project&) { s.gm03[12] = ""; },
                              "設計震度が入力されていません",
                              kInput},
                    CheckCase{"6: increment 0",
                              [](TypedScreen& s, Project&) { s.gm03[6] = "0.000"; },
                              "設計震度が入力されていません",
                              kInput},
                    CheckCase{"7: ductility empty",
                              [](TypedScreen& s, Project&) { s.gm03[14] = " "; },
                              "許容塑性率が入力されていません",
                              kInput},
                    CheckCase{"8: iteration limit 0",
                              [](TypedScreen& s, Project&) { s.gm03[10] = "0"; },
                              "収束計算条件が入力されていません",
                              kInput},
                    CheckCase{"8: a tolerance empty",
                              [](TypedScreen& s, Project&) { s.gm03[8] = ""; },
                              "収束計算条件が入力されていません",
                              kInput},
                    CheckCase{"9: Mp correction empty",
                              [](TypedScreen& s, Project&) { s.gm03[13] = "x"; },
                              "全塑性モーメントの補正係数が入力されていません",
                              kInput},
                    CheckCase{"the first failure wins",
                              [](TypedScreen& s, Project& p) {
                                  // Three failures are set at once, in the reverse of the checking
                                  // order: Mp correction (9), grouped rows (5) and pile count (3).
                                  // The count's message must win, so moving a check in the
                                  // sequence can break this case.
                                  s.gm03[13] = "";
                                  p.CalDirection = StudyDirection::Para;
                                  p.ExamPosParaRows = "1,2";
                                  s.gm02[0] = "";
                              },
                              "杭の本数が入力されていません",
                              kInput}));

// Check 4 for the ground: a level typed as a depth (positive) puts the sea
// bed or a layer above the deck.
INSTANTIATE_TEST_SUITE_P(
    GroundLevels, ChkInputDataTest,
    testing::Values(
        CheckCase{"a design depth typed as a depth (positive), above the deck bottom",
                  [](TypedScreen&, Project& p) { p.DesignDepth[1] = 9.0; },
                  "基本条件画面: 「設計水深 背面」9.000 m が上部工下端高 1.800 m よりも高い位置で入力されています。\n"
                  "標高は基準面 (DL±0) からの高さで、基準面より下は負の値で入力して下さい。",
                  kInput},
        CheckCase{"design depths at and below the deck bottom pass (a land side above the datum too)",
                  [](TypedScreen&, Project& p) {
                      // The second depth sits exactly at the deck bottom of 1.8 and passes, so the
                      // rule is strictly above, as it is for the corrosion ranges.
                      p.DesignDepth[0] = -12.0;
                      p.DesignDepth[1] = 1.8;
                  },
                  nullptr,
                  nullptr},
        CheckCase{"a soil layer's top above the deck bottom names the pile and the layer",
                  [](TypedScreen&, Project& p) {
                      // Row 3 and column 2 differ, so a message that swapped the two directions
                      // would not match.
                      KuiDosoRecord& d = p.KuiTable[3][2].KuiDoso;
                      d.DosoCount = 2;
                      // Layer 1 is in order, so the loop over the layers has to go on to the
                      // second, where 5.0 exceeds 1.8, and name that one.
                      d.DosoTop[1] = -10.0;
                      d.DosoTop[2] = 5.0;
                  },
                  "土質条件画面: 法線平行方向 3 列目・法線直角方向 2 列目の杭の第 2 層の「層上限の標高」5.000 m が"
                  "上部工下端高 1.800 m よりも高い位置で入力されています。\n"
                  "標高は基準面 (DL±0) からの高さで、基準面より下は負の値で入力して下さい。",
                  kInput},
        CheckCase{"layer tops beyond the layer count are not examined",
                  [](TypedScreen&, Project& p) {
                      // As with the corrosion ranges, the count bounds the loop: 9.0 in slot 2
                      // would be refused if the count were 2.
                      KuiDosoRecord& d = p.KuiTable[1][1].KuiDoso;
                      d.DosoCount = 1;
                      d.DosoTop[1] = -3.0;
                      d.DosoTop[2] = 9.0;
                  },
                  nullptr,
                  nullptr}));

// The form without arguments takes its values from the registered screen, or from the global Prj
// when none is registered. Both sources are tried on the same model, so the difference in result
// can come only from the screen.
TEST(ChkInputDataTest, WithoutAScreenTheModelValuesAreChecked)
{
    // Prj is shared by the whole program, so the test works on it and puts this copy back at the
    // end; other tests would otherwise see its values.
    Project saved = Prj;
    Prj = PassingProject();
    // PassingProject leaves these fields out because the other tests read them as typed texts.
    // Without a screen the model has to supply deck size, coefficients, tolerances, limits and
    // factor, or an earlier check would speak before the one on ductility.
    Prj.DeckLength = 60;
    Prj.DeckWidth = 25;
    Prj.DeckTopLevel = 3.5;
    Prj.KhParam = {0.01, 1.0, 0.02, 0.15};
    Prj.ConvTol = {0.1, 0.1, 0.1};
    Prj.IterLimit = 50;
    Prj.DivPitch = 0.5;
    Prj.MpFactor = 1.0;
    Prj.AllowDuctility = 0;  // fails check 7

    ScriptedUserIO user;
    ScopedUi guard(user);
    user.Expect(MsgAnswer::Ok);
    // Clears a registration that may be left from elsewhere, so the call is sure to fall back to
    // the model.
    SetInputScreenTexts(nullptr);
    EXPECT_EQ(Chk_InputData(), 1);
    ASSERT_EQ(user.shown().size(), 1u);
    EXPECT_EQ(user.shown()[0].text, "許容塑性率が入力されていません");

    // The model still holds a ductility of 0, but the typed box 14 reads 4.000, so the same call
    // now returns 0.
    TypedScreen screen;  // a registered screen is read instead of the model
    SetInputScreenTexts(&screen);
    EXPECT_EQ(Chk_InputData(), 0);
    // The registration is a pointer to a local object, so it has to be withdrawn before screen
    // goes out of scope.
    SetInputScreenTexts(nullptr);
    Prj = saved;
}

}  // namespace input_check_test

namespace run_input_test {

/// Two rows of two vertical piles under an RC slab from +2.0 to +3.0 m (pile
/// heads at +2.5 m), each 30 m long (tip -27.5 m) with a 14/12 mm wall and
/// two soil layers from -10 m; one corrosion range in column 1 from -1 m down:
/// 0.1 mm/year for 50 years, 5 mm.
Project TwoByTwo()
{
    Project prj;
    prj.PierType = PierKind::Rc;
    // The 1 m between the two levels matters twice: the pile head sits at its middle, +2.5 m, and
    // a pavement has to stay thinner than it.
    prj.DeckTopLevel = 3.0;
    prj.DeckBottomLevel = 2.0;
    prj.KuiCount = {2, 2};
    // Positions measured from the deck's edge, not gaps: pile 1 stands at 2 m, pile 2 at 6 m, and
    // 8 m is the far edge.
    prj.KuiSpanPerp = {0, 2, 6, 8};
    prj.KuiSpanPara = {0, 2, 6, 8};
    prj.RigidZone = 1;
    prj.ServiceLife = 50;
    // The external-force case 1 is accepted while flag 1 is set. The cases at the end clear that
    // flag to make the chosen case one that is not examined.
    prj.CaseFlag = {1, 1, 0, 1, 0, 0};
    prj.GaibuCaseNo = 1;
    // Three by three for two by two piles, because index 0 is no pile in either direction.
    prj.KuiTable.assign(3, std::vector<KuiRecord>(3));
    // The range is entered once for column 1 and applies to piles [1][1] and [2][1]; column 2 has
    // none.
    KuiFskRecord& fsk = prj.KuiTable[0][1].KuiFsk;
    fsk.FskCount = 1;
    fsk.FskUpper[1] = -1.0;
    fsk.FskRate[1] = 0.1;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            KuiRecord& pile = prj.KuiTable[i][j];
            pile.KuiDim.Length = 30;
            pile.KuiDim.EmbedLength = 0.1;
            pile.KuiDim.Diameter = 800;
            // The first value is the wall above the joint, the second the one below it. The
            // thinner lower wall is the first to be used up by corrosion.
            pile.KuiDim.Thick = {14, 12};
            pile.KuiDim.SectChangePos = 10;  // the joint at -7.5 m
            // These are the screen's N1, N2 and α. They count as missing when the three are 0
            // together; a single 0 is accepted.
            pile.KuiDriving = {.TipN = 50, .MeanN4D = 40, .PlugRatio = 0.8};
            pile.KuiDoso.DosoCount = 2;
            pile.KuiDoso.DosoTop[1] = -10;
            pile.KuiDoso.DosoTop[2] = -15;
            // Method 6 is not among the 1 to 5 that the message for an empty method names, yet
            // this base model passes with it: the check looks for a missing method, not for that
            // range.
            pile.KuiDoso.KhMethod[1] = 2;
            pile.KuiDoso.KhMethod[2] = 6;
        }
    return prj;
}

/// The pier made a PC pier whose cap beams run 0 across, 1 along the face
/// line, examined in `calDirection`, with `lines` pile lines along the
/// frame and cap-beam parts b 1.5, c 0.5, d 5, e 2 (m).
void PcBeams(Project& p, int beamDir, int calDirection, int lines)
{
    // The beam length is compared with the deck when beamDir and calDirection are equal, that is
    // when the examined frame runs along a beam. With 1 and 0 the frame crosses the beams and no
    // length is compared.
    p.PierType = PierKind::Pc;
    p.BeamDir = static_cast<int16_t>(beamDir);
    p.CalDirection = ToStudyDirection(calDirection).value();
    // Both directions get the same count, so lines holds whichever direction the case examines.
    p.ExamPosCount = {static_cast<int16_t>(lines), static_cast<int16_t>(lines)};
    // For n pile lines the beam measures 2b + (n - 1)(2c + d) + (n - 2)e. With b 1.5, c 0.5, d 5
    // and e 2 that is 9 m for 2 lines, 3 + 12 + 2 = 17 m for 3 and 3 + 18 + 4 = 25 m for 4.
    p.Jobuko.BeamDim = {0.3, 1.5, 0.5, 5.0, 2.0, 1.5, 0.6, 0.0, 0.0};
    // Length and width differ so that the result tells which one was compared: three lines give 17
    // m, which fits the width and not the length.
    p.DeckLength = 20.0;
    p.DeckWidth = 17.0;
}

// Unlike the cases for the typed screen, message is never null here, so its first character
// decides between passing and failing.
struct RunCase {
    std::function<void(Project&)> change;
    const char* message;  // "" passes
    const char* why;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.why; }
class ChkRunInputTest : public testing::TestWithParam<RunCase> {};

TEST_P(ChkRunInputTest, NamesScreenPileLayerAndField)
{
    const RunCase& c = GetParam();
    Project prj = TwoByTwo();
    // The change works on a fresh model for each case, so nothing carries over from the case
    // before.
    c.change(prj);
    ScriptedUserIO user;
    ScopedUi guard(user);
    if (*c.message) user.Expect(MsgAnswer::Ok);
    EXPECT_EQ(Chk_RunInput(prj), *c.message ? 1 : 0) << c.why;
    // A passing case ends here, since there is no box to index below.
    if (!*c.message) return;
    ASSERT_EQ(user.shown().size(), 1u);
    EXPECT_EQ(user.shown()[0].text, c.message) << c.why;
    EXPECT_EQ(user.shown()[0].title, "入力値エラー");
}

// The limits are tested in pairs, one value just inside and one just outside. For the ground, the
// head at 2.5 m and the first layer at -10 m leave 12.5 m: an embedded length of 12.49 keeps the
// required 0.01 m, 12.495 does not.
INSTANTIATE_TEST_SUITE_P(
    Piles, ChkRunInputTest,
    testing::Values(
        RunCase{[](Project&) {}, "", "every pile complete"},
        RunCase{[](Project& p) { p.KuiTable[0][1].KuiDim.Length = 0; }, "", "a representative record is no pile"},
        RunCase{[](Project& p) { p.KuiTable[2][1].KuiDim.Length = 0; },
                "杭寸法画面: 法線平行方向 2 列目・法線直角方向 1 列目の杭の「杭全長」が入力されていません。\n"
                "杭全長を入力して下さい。",
                "an empty length"},
        RunCase{[](Project& p) { p.KuiTable[1][2].KuiDim.Diameter = 0; },
                "杭寸法画面: 法線平行方向 1 列目・法線直角方向 2 列目の杭の「杭径」が入力されていません。\n"
                "杭径を入力して下さい。",
                "an empty diameter"},
        RunCase{[](Project& p) { p.KuiTable[2][1].KuiDim.Thick[1] = 0; },
                "杭寸法画面: 法線平行方向 2 列目・法線直角方向 1 列目の杭の「接合より下の肉厚」が入力されていません。\n"
                "「接合より下の肉厚」を入力して下さい。",
                "an empty wall below the joint"},
        RunCase{[](Project& p) {
                    // The same empty wall as in the case above; a joint position of 0 means the
                    // pile has one wall thickness over its length, so the second value is not
                    // asked for.
                    p.KuiTable[2][1].KuiDim.Thick[1] = 0;
                    p.KuiTable[2][1].KuiDim.SectChangePos = 0;
                },
                "",
                "without a joint the wall below it is not used"},
        RunCase{[](Project& p) { p.KuiTable[1][1].KuiDim.Thick[0] = 0; },
                "杭寸法画面: 法線平行方向 1 列目・法線直角方向 1 列目の杭の「肉厚」が入力されていません。\n"
                "「肉厚」を入力して下さい。",
                "an empty wall"},
        RunCase{[](Project& p) {
                    // Both piles of column 2 are emptied and a single box must list the two, so
                    // the check gathers the piles before it speaks.
                    p.KuiTable[1][2].KuiDriving = {};
                    p.KuiTable[2][2].KuiDriving = {};
                },
                "杭打設画面: 次の杭の「N1」「N2」「α」が入力されていません（すべて 0 です）。\n"
                "  法線平行方向 1 列目・法線直角方向 2 列目の杭\n  法線平行方向 2 列目・法線直角方向 2 列目の杭\n"
                "杭先端の値を入力して下さい（杭の列数を増やして加わった杭は 0 から始まります）。",
                "the piles of a column added by raising the count: every one named"},
        RunCase{
            [](Project& p) { p.KuiTable[2][2].KuiDriving.TipN = 0; }, "", "a driven pile with N1 0 but N2 and α typed"},
        RunCase{[](Project& p) {
                    p.DrivingMethod = 1;
                    p.NakaboriMethod = 5;
                    // Each pile gets a qu first and one is emptied afterwards, so the box must
                    // list that pile alone. The N values of TwoByTwo stay in place and must not
                    // count as a filled tip under this method.
                    for (int i = 1; i <= 2; ++i)
                        for (int j = 1; j <= 2; ++j) p.KuiTable[i][j].KuiDriving.TipQu = 2000;
                    p.KuiTable[2][1].KuiDriving.TipQu = 0;
                },
                "杭打設画面: 次の杭の「qu」が入力されていません（すべて 0 です）。\n"
                "  法線平行方向 2 列目・法線直角方向 1 列目の杭\n"
                "杭先端の値を入力して下さい（杭の列数を増やして加わった杭は 0 から始まります）。",
                "inner excavation, concrete on hard clay: the tip's qu, not the driven pile's N values"},
        RunCase{[](Project& p) {
                    p.DrivingMethod = 1;
                    p.NakaboriMethod = 3;
                    // The pile's tip values are emptied as a whole; under method 3 that is still
                    // accepted, where method 5 asks for qu.
                    p.KuiTable[2][1].KuiDriving = {};
                },
                "",
                "inner excavation with concrete on gravel: qd is fixed, no tip value is typed"},
        RunCase{
            [](Project& p) {
                // The layers are removed because the ground at -10 m would stop the rigid zone
                // long before the tip does. That leaves 30 - 29.995 = 0.005 m of pile, under the
                // 0.01 m required.
                p.KuiTable[2][2].KuiDoso.DosoCount = 0;
                p.KuiTable[2][2].KuiDim.EmbedLength = 29.995;
            },
            "杭寸法画面: 法線平行方向 2 列目・法線直角方向 2 列目の杭の「埋込み長」29.995 m（杭頭の剛域）が杭先端まで"
            "達しています（杭頭から杭先端まで 30.000 m）。\n剛域の下に 0.010 m 以上の杭が残るよう、「埋込み長」を"
            "短くするか「杭長」を長くして下さい。",
            "the rigid embedded length reaches within 0.01 m of the tip"},
        RunCase{[](Project& p) {
                    p.KuiTable[2][2].KuiDoso.DosoCount = 0;
                    // 30 - 29.99 leaves 0.01 m, and the limit itself is accepted.
                    p.KuiTable[2][2].KuiDim.EmbedLength = 29.99;
                },
                "",
                "0.01 m of pile below the rigid zone"},
        RunCase{
            [](Project& p) {
                // In this mode the typed length starts at the deck's underside, and the head lies
                // half the 1 m slab above it: 30 + 0.5 = 30.5 m from head to tip. Minus 30.495
                // that leaves 0.005 m, which is refused.
                p.KuiLengthMode = 1;
                // 2 percent over 6 m gives the 0.12 m. Head and underside rise together, so the
                // slope must drop out of the 30.5 m.
                p.Jobuko.Apron = 2.0;  // the head at x 6 m stands 0.12 m higher, and so does the underside
                p.KuiTable[2][2].KuiDoso.DosoCount = 0;
                p.KuiTable[2][2].KuiDim.EmbedLength = 30.495;
            },
            "杭寸法画面: 法線平行方向 2 列目・法線直角方向 2 列目の杭の「埋込み長」30.495 m（杭頭の剛域）が杭先端まで"
            "達しています（杭頭から杭先端まで 30.500 m）。\n剛域の下に 0.010 m 以上の杭が残るよう、「埋込み長」を"
            "短くするか「杭長」を長くして下さい。",
            "a length below a sloped deck starts at the underside at the pile: half the slab above it"},
        RunCase{[](Project& p) {
                    PcBeams(p, 1, 0, 2);  // the head node in the cap beam at +1.800, 0.2 m under the typed underside
                    p.KuiLengthMode = 1;
                    // Measured from the underside at 2.0 the tip comes to 1.795, just 0.005 m
                    // below the head node at 1.8.
                    p.KuiTable[2][2].KuiDim.Length = 0.205;
                },
                "杭寸法画面: 法線平行方向 2 列目・法線直角方向 2 列目の杭の「杭全長」0.205 m が、「杭頭位置」を"
                "「上部工下端」とした基本条件画面の「上部工下端高」2.000 m から受梁の中の杭頭（標高 1.800 m）までの "
                "0.200 m に達しません。\n杭頭より 0.010 m 以上下に杭先端が来るよう、「杭全長」か「上部工下端高」を"
                "見直して下さい。",
                "a length typed from an underside above the head node ends within 0.01 m below the head"},
        RunCase{[](Project& p) {
                    PcBeams(p, 1, 0, 2);
                    p.KuiLengthMode = 1;
                    // The rigid zone is turned off because its 0.1 m would be longer than the 0.01
                    // m of pile left here and would raise another message.
                    p.RigidZone = 0;
                    // The tip lies at 2.0 - 0.21 = 1.79, exactly 0.01 m below the head node.
                    p.KuiTable[2][2].KuiDim.Length = 0.21;
                },
                "",
                "0.01 m of pile below the head node"},
        RunCase{[](Project& p) { p.KuiTable[1][2].KuiDim.EmbedLength = 12.495; },
                "杭寸法画面: 法線平行方向 1 列目・法線直角方向 2 列目の杭の「埋込み長」12.495 m（杭頭の剛域）が地盤に"
                "達しています（杭頭 標高 2.500 m から土質条件画面の第 1 層の上限 標高 -10.000 m まで 12.500 m）。\n"
                "剛域が地盤より 0.010 m 以上上で終わるよう、「埋込み長」を短くするか、「剛域の考慮」を「考慮しない」に"
                "して下さい。",
                "the rigid embedded length reaches the ground"},
        RunCase{[](Project& p) { p.KuiTable[1][2].KuiDim.EmbedLength = 12.49; }, "", "0.01 m above the ground"},
        RunCase{[](Project& p) {
                    p.RigidZone = 0;
                    // 40 m is more than the 12.5 m to the ground and more than the 30 m pile, so
                    // either limit would refuse it if the rigid zone were considered.
                    p.KuiTable[2][2].KuiDim.EmbedLength = 40;
                },
                "",
                "without the rigid zone the embedded length is no limit"},
        RunCase{[](Project& p) { p.KuiTable[0][1].KuiFsk.FskRate[1] = 0.24; },
                "基本条件画面（腐食）: 杭 1 列目の第 1 行の腐食代（耐用年数 50 年）12.00 mm が、杭寸法画面の"
                "法線平行方向 1 列目・法線直角方向 1 列目の杭の「接合より下の肉厚」12.00 mm 以上です。\n腐食後も鋼材が"
                "残るよう、この行の「腐食速度(mm/年)」か「防食方法」、耐用年数を見直すか、杭寸法画面で肉厚を厚くして"
                "下さい。",
                "the allowance eats the wall below the joint"},
        RunCase{[](Project& p) { p.KuiTable[0][1].KuiFsk.FskRate[1] = 0.239; }, "", "0.05 mm of wall left"},
        RunCase{[](Project& p) {
                    // 0.24 x 50 = 12 mm, equal to the wall below the joint and therefore refused
                    // when the range reaches it.
                    p.KuiTable[0][1].KuiFsk.FskRate[1] = 0.24;
                    // Range 2 begins at the joint, so range 1 touches just the 14 mm wall above it
                    // and leaves 2 mm. The check has to look at the walls a range covers, not at
                    // the pile's thinnest wall.
                    p.KuiTable[0][1].KuiFsk.FskUpper[2] = -7.5;
                    p.KuiTable[0][1].KuiFsk.FskCount = 2;
                },
                "",
                "the range ends at the joint: the thinner wall below lies in the next range"},
        RunCase{[](Project& p) {
                    p.KuiTable[0][1].KuiFsk.FskRate[1] = 0.24;
                    p.KuiTable[0][1].KuiFsk.FskProtect[1] = 1;
                    // Protection over the whole service life at a rate of 0.9 leaves 0.1 x 50 x
                    // 0.24 = 1.2 mm instead of 12 mm.
                    p.CathodicYears = 50;
                    p.CathodicRate = 0.9;
                },
                "",
                "cathodic protection all the life long leaves a tenth"},
        RunCase{[](Project& p) {
                    // Without protection 0.28 x 50 = 14 mm would use up both walls, so the case
                    // passes only if the rate typed below is applied.
                    p.KuiTable[0][1].KuiFsk.FskRate[1] = 0.28;
                    p.KuiTable[0][1].KuiFsk.FskProtect[1] = 1;
                    p.CathodicYears = 50;
                    p.CathodicRate = 0.15;
                },
                "",
                "電気防食率 0.15: 0.85 x 50 x 0.28 = 11.90 mm leaves wall (0.14 would take 12.04)"},
        RunCase{[](Project& p) {
                    // Walls of 20 mm keep the 8.5 mm allowance (0.17 x 50) away from the wall
                    // limit, so that the limit at half the diameter can speak.
                    for (int i = 1; i <= 2; ++i) p.KuiTable[i][1].KuiDim.Thick = {20, 20};
                    // Half of 16 mm is 8 mm, less than the allowance of 8.5. Pile [1][1] keeps its
                    // 800 mm, so the message has to name row 2.
                    p.KuiTable[2][1].KuiDim.Diameter = 16;
                    p.KuiTable[0][1].KuiFsk.FskRate[1] = 0.17;
                },
                "基本条件画面（腐食）: 杭 1 列目の第 1 行の腐食代（耐用年数 50 年）8.50 mm が、杭寸法画面の"
                "法線平行方向 2 列目・法線直角方向 1 列目の杭の「杭径」の半分 8.00 mm 以上です。\n腐食後も鋼材が"
                "残るよう、この行の「腐食速度(mm/年)」か「防食方法」、耐用年数を見直すか、杭寸法画面で肉厚を厚くして"
                "下さい。",
                "a wall thicker than the radius: the allowance reaches the axis"},
        RunCase{
            [](Project& p) { p.KuiTable[1][2].KuiDoso.KhMethod[2] = 0; },
            "土質条件画面: 法線平行方向 1 列目・法線直角方向 2 列目の杭の第 2 層の「Kh値の計算方法」が入力されていませ"
            "ん。\n1～5 のいずれかを選んで下さい。",
            "an empty Kh method: the message names the methods the screen's list offers"},
        RunCase{[](Project& p) { p.KuiTable[1][1].KuiDoso.KhMethod[3] = 0; }, "", "a layer beyond the count"},
        RunCase{[](Project& p) { PcBeams(p, 0, 0, 3); }, "", "a beam across the face line as long as the deck's 幅"},
        RunCase{[](Project& p) {
                    // Two lines have one span 2c + d = 6 m and no e between spans, so 3 + 6 = 9 m
                    // and the width is set to match.
                    PcBeams(p, 0, 0, 2);
                    p.DeckWidth = 9.0;
                },
                "",
                "two pile lines: 2b + (2c + d) = 9 m"},
        RunCase{[](Project& p) { PcBeams(p, 1, 1, 3); },
                "上部工画面: 「受梁－桁長諸元」による受梁の長さ 2b + 2(2c + d) + e = 17.000 m（受梁の下の杭 3 列）が、"
                "基本条件画面の上部工の「延長」20.000 m と異なります。\n受梁が上部工の端から端まで杭頭を通るよう、b～e "
                "か「延長」を見直して下さい。",
                "beams turned along the face line with the lengths typed for beams across it"},
        RunCase{[](Project& p) {
                    // Four lines give 25 m, and a deck 1 m shorter than that is refused; the
                    // comparison also works for a beam that is too long.
                    PcBeams(p, 0, 0, 4);
                    p.DeckWidth = 24.0;
                },
                "上部工画面: 「受梁－桁長諸元」による受梁の長さ 2b + 3(2c + d) + 2e = 25.000 m（受梁の下の杭 4 列）が、"
                "基本条件画面の上部工の「幅」24.000 m と異なります。\n受梁が上部工の端から端まで杭頭を通るよう、b～e "
                "か「幅」を見直して下さい。",
                "a beam longer than the deck"},
        RunCase{[](Project& p) { PcBeams(p, 1, 0, 3); }, "", "a frame across the beams does not run along one"},
        RunCase{[](Project& p) { p.Jobuko.PaveThick = 0.999; }, "", "an RC slab of a millimetre"},
        RunCase{[](Project& p) { p.Jobuko.PaveThick = 1.0; },
                "上部工画面: 「ブロック諸元」の「舗装厚」1.000 m が、基本条件画面の上部工天端高と上部工下端高の差 "
                "1.000 m 以上で、床版の厚さが残りません。\n舗装厚か上部工天端高・上部工下端高を見直して下さい。",
                "a pavement as thick as the RC deck leaves no slab"},
        RunCase{[](Project& p) {
                    // The pavement of 2.0 m is twice the 1 m between the deck levels, which an RC
                    // deck would refuse from 1.0 m on.
                    PcBeams(p, 1, 0, 3);
                    p.Jobuko.PaveThick = 2.0;
                },
                "",
                "a PC deck has no slab of its depth: the block pavement is no RC pavement"}));

/// The pier's pile row 1 made the examined frame, its soil ground the
/// analysis uses (N 10, 18 kN/m3 in both layers).
void ExamineRow1(Project& p)
{
    // The list of positions is built from the pile counts first, because ExamPosPerpNo below picks
    // from it; 0 takes the first, pile row 1.
    Build_ExamPositions(p, p.KuiCount);
    p.CalDirection = StudyDirection::Perp;
    p.ExamPosPerpNo = 0;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 2; ++k) {
                // An N of 10 makes each layer ground. The cases take it away again from one layer,
                // so a refusal can be traced to that layer.
                p.KuiTable[i][j].KuiDoso.NValue[k] = 10;
                p.KuiTable[i][j].KuiDoso.UnitWeight[k] = 18;
            }
}

// The batter the correction of Kh covers, the soil the analysis takes as
// ground, and the seismic case the external-force screen offers.
INSTANTIATE_TEST_SUITE_P(
    WhatTheAnalysisTakes, ChkRunInputTest,
    testing::Values(
        RunCase{[](Project& p) { p.KuiTable[2][1].KuiDim.TiltAngle = 30; }, "", "30 degrees: the table's end"},
        RunCase{[](Project& p) { p.KuiTable[2][1].KuiDim.TiltAngle = -30; }, "", "-30 degrees: its other end"},
        RunCase{
            [](Project& p) { p.KuiTable[2][1].KuiDim.TiltAngle = 30.04; },
            "法線平行方向 2 列目・法線直角方向 1 列目の杭の杭寸法画面の「傾斜角」 30.04 は扱えません（-30.0 以上 30.0 "
            "以下、小数 1 桁まで）",
            "a decimal more than the file carries: refused, never read as 30.0"},
        RunCase{[](Project& p) { p.KuiTable[2][1].KuiDim.TiltAngle = 30.1; },
                "杭寸法画面: 法線平行方向 2 列目・法線直角方向 1 列目の杭の「傾斜角」30.100 度は扱えません。\n"
                "斜角によるKh値の補正は傾斜角 -30～30 度について定められています。\n"
                "「傾斜角」を -30～30 度の範囲で入力して下さい。",
                "beyond 30 degrees the method has no factor"},
        RunCase{[](Project& p) { p.KuiTable[1][2].KuiDim.TiltAngle = -30.2; },
                "杭寸法画面: 法線平行方向 1 列目・法線直角方向 2 列目の杭の「傾斜角」-30.200 度は扱えません。\n"
                "斜角によるKh値の補正は傾斜角 -30～30 度について定められています。\n"
                "「傾斜角」を -30～30 度の範囲で入力して下さい。",
                "nor beyond -30"},
        RunCase{[](Project& p) { ExamineRow1(p); }, "", "the frame's soil is ground"},
        RunCase{[](Project& p) {
                    // The examined row is set up before the soil is changed; the other way round
                    // the loop in ExamineRow1 would write N 10 over the 0.
                    ExamineRow1(p);
                    KuiDosoRecord& soil = p.KuiTable[1][2].KuiDoso;
                    // Method 1 uses the Kh typed for the layer. With N 0 and no cohesion the layer
                    // is not ground, so the 3000 would be dropped silently if the check did not
                    // stop it.
                    soil.KhMethod[2] = 1;
                    soil.Kh[2] = 3000;
                    soil.NValue[2] = 0;
                },
                "土質条件画面: 法線平行方向 1 列目・法線直角方向 2 列目の杭の第 2 層は「N値(回)」も「粘着力Co」も 0 "
                "で、解析では地盤として扱われないため、入力した「地盤反力係数 Kh」3000.0 が解析に使われません。\n"
                "この層の「N値(回)」か「粘着力Co」を入力して下さい。",
                "a typed Kh in a layer of N 0 and no cohesion reaches no spring"},
        RunCase{[](Project& p) {
                    ExamineRow1(p);
                    KuiDosoRecord& soil = p.KuiTable[1][2].KuiDoso;
                    soil.KhMethod[2] = 1;
                    soil.Kh[2] = 3000;
                    soil.NValue[2] = 0;
                    // The one difference from the case before: N is still 0, so a cohesion alone
                    // is enough to make the layer ground.
                    soil.Cohesion[2] = 20;
                },
                "",
                "with a cohesion the layer is ground"},
        RunCase{[](Project& p) {
                    ExamineRow1(p);
                    // Row 2 is not on the examined frame, so its layer without N is left alone.
                    p.KuiTable[2][2].KuiDoso.NValue[1] = 0;
                },
                "",
                "a pile off the examined frame is not analysed"},
        RunCase{[](Project& p) {
                    ExamineRow1(p);
                    // Method 5 works Kh out from E0, which neither TwoByTwo nor ExamineRow1 fills
                    // in, so choosing the method is enough to fail.
                    p.KuiTable[1][1].KuiDoso.KhMethod[1] = 5;
                },
                "土質条件画面: 法線平行方向 1 列目・法線直角方向 1 列目の杭の第 1 層は「Kh値の計算方法」が 5（E0値→"
                "Kh値）ですが、「変形係数 E0」が入力されていません。\nE0 を入力するか、Kh値の計算方法を選び直して"
                "下さい。",
                "E0 -> Kh without an E0"},
        RunCase{[](Project& p) {
                    // Flag 1 is cleared while the external-force case stays at 1, as TwoByTwo set
                    // it; flag 3 remains, which is the crane case the message suggests.
                    p.CaseFlag = {1, 0, 0, 1, 0, 0};
                },
                "他外力画面: 検討ケース「地震時」は、このデータで検討するケースにありません。\n他外力画面で検討ケースを"
                "一覧から（「クレーン設置時＋地震時」など）選び直して下さい。",
                "only the crane case examined, the seismic case left in the file"},
        RunCase{[](Project& p) {
                    p.CaseFlag = {1, 0, 0, 1, 0, 0};
                    // The flags are those of the case before; moving the choice to case 3, whose
                    // flag is set, is what lets it pass.
                    p.GaibuCaseNo = 3;
                },
                "",
                "the crane case examined and chosen"}));

}  // namespace run_input_test
