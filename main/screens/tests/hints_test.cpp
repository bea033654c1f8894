/*
 * Checks the two lookups behind the hint panel. HintOf goes from a control's name, index and event
 * to a text, and HelpText from a screen and a three-number key to a text. Each lookup has a case
 * struct, one parameterised test body and a table of rows, so a new rule needs a row and no new
 * code. Both lookups return an optional, and the rows keep "no hint" apart from a text, because an
 * empty string would not pass as a missing hint. Texts are compared in full, so a changed
 * character or tilde width fails.
 */
#include "main/screens/core/hints.h"

#include <gtest/gtest.h>

namespace hints_test {

using E = HintEvent;

// One event on one control with the outcome expected. The same control may stand in several rows,
// as the event is part of what is looked up: Txt_gm01 index 0 has a text for GotFocus and none for
// MouseMove.
struct TriggerCase {
    const char* control;
    // Place of the control in its indexed set; the rows give -1 for a control that stands alone,
    // such as Bt_gm1.
    int index;
    HintEvent event;
    const char* hint;  // nullptr: the panel keeps its text
    // Printed when the row fails, next to the control and index, so it should say which rule the
    // row stands for.
    const char* why;
};

// Needs no members or set-up, since HintOf gets its whole input from the row.
class HintOfTest : public testing::TestWithParam<TriggerCase> {};

TEST_P(HintOfTest, ControlEventGivesItsHint)
{
    const TriggerCase& c = GetParam();
    // An optional holding an empty string would still count as a hint here, so a control without a
    // text has to give no value at all.
    const std::optional<std::string> hint = HintOf(c.control, c.index, c.event);
    // The null test has to come first, because comparing a std::string with a null char pointer is
    // undefined. In the other branch value_or("(none)") turns a missing hint into a readable
    // mismatch instead of an access to an empty optional.
    if (c.hint == nullptr)
        EXPECT_FALSE(hint) << c.control << "(" << c.index << "): " << c.why << "; got " << hint.value_or("");
    else
        EXPECT_EQ(hint.value_or("(none)"), c.hint) << c.control << "(" << c.index << "): " << c.why;
}

// Many rows sit on the edges of index ranges, where a shift by one would show. For Op_gm4, 6 gives
// nothing, 7 and 12 give the tip text, 14 the friction text and 15 nothing. Txt_gm03 has a gap
// inside its range: 3 and 14 have texts, 7 has none. Other rows pair one control with two events,
// so a text tied to the wrong event fails as well.
INSTANTIATE_TEST_SUITE_P(
    Triggers, HintOfTest,
    testing::Values(
        TriggerCase{"Txt_gm01", 0, E::GotFocus, "上部工の長さを入力します", "a box of screen 1, group 0"},
        TriggerCase{"Txt_gm01",
                    4,
                    E::GotFocus,
                    "連接版幅を入力します（0.0 の場合は連接版はありません）",
                    "the last box of group 0 with a hint"},
        TriggerCase{"Txt_gm01", 5, E::GotFocus, nullptr, "the design depth box has no row"},
        TriggerCase{"Txt_gm03", 3, E::GotFocus, "通常 40.0 ～ 80.0 の値を入力します", "full-width tilde kept"},
        TriggerCase{"Txt_gm03", 7, E::GotFocus, nullptr, "convergence boxes 7 to 11 have no hint"},
        TriggerCase{"Txt_gm03", 14, E::GotFocus, "許容塑性率を入力します", "group 1 goes on after the gap"},
        TriggerCase{"Cmb_gm001", 1, E::GotFocus, "連接版と陸地部との結合条件を指定します", "joint list, group 4"},
        TriggerCase{"Txt_gm01", 0, E::MouseMove, nullptr, "a box shows its hint on focus, not under the mouse"},
        TriggerCase{"Bt_gm1",
                    -1,
                    E::MouseMove,
                    "各杭の腐食データを現在表示してあるデータに全てコピーします",
                    "a single button passes index 0"},
        TriggerCase{"Bt_gm1", -1, E::GotFocus, nullptr, "a button's hint comes with the mouse only"},
        TriggerCase{"Frm_gm1", 2, E::MouseMove, "計算する検討方向を指定します", "frame of screen 1"},
        TriggerCase{"Frm_gm1", 3, E::MouseMove, nullptr, "the deck-shape frame has no text"},
        TriggerCase{"Frm_gm1", 8, E::MouseMove, nullptr, "nor has the corrosion frame"},
        TriggerCase{"Frm_gm1", 22, E::MouseMove, "連接版の考え方を指定します", "the highest frame index"},
        TriggerCase{"Op_gm0", 5, E::GotFocus, nullptr, "the pier and direction options show nothing"},
        TriggerCase{"Txt_gm02", 0, E::GotFocus, nullptr, "nor do the pile-row count boxes"},
        TriggerCase{"Txt_gm11", 24, E::GotFocus, "上部工の舗装厚を入力します", "two boxes share the pavement text"},
        TriggerCase{"Txt_gm11", 23, E::GotFocus, nullptr, "between the two pavement boxes"},
        TriggerCase{"Frm_gm2", 20, E::MouseMove, "受梁－断面の断面性能を設定します", "three frames share a text"},
        TriggerCase{"Frm_gm2", 16, E::MouseMove, nullptr, "a superstructure frame without text"},
        TriggerCase{"Txt_gm2", 3, E::GotFocus, "杭径を入力します", "typed diameter"},
        TriggerCase{"Cmb_gm32", 0, E::GotFocus, "杭径を指定します", "catalogue diameter: another wording"},
        TriggerCase{"Cmb_gm32", 2, E::GotFocus, "杭厚さを指定します", "both thickness lists share a text"},
        TriggerCase{"Cmb_gm31", 1, E::GotFocus, "継手位置以降の杭の材質を指定します", "steel grade below the joint"},
        TriggerCase{"Chk_gm03", -1, E::MouseMove, "杭径・杭厚さをカタログ値で指定します", "the catalogue check box"},
        TriggerCase{"Bt_gm3",
                    1,
                    E::MouseMove,
                    "各杭の非線形モデルデータを現在表示している非線形モデルデータでコピーします",
                    "the two copy buttons of screen 3 differ"},
        TriggerCase{"Frm_gm3", 8, E::MouseMove, "杭の非線形モデルを設定します", "nested frame, same text as 6"},
        TriggerCase{"Bt_gm4",
                    0,
                    E::MouseMove,
                    "全部の杭の打設データを現在表示してある打設データでコピーします",
                    "perpendicular copy of screen 4"},
        TriggerCase{"Bt_gm4",
                    1,
                    E::MouseMove,
                    "全部の杭の打設データを現在表示してある打設データでコピーします",
                    "the parallel copy passes 0 too"},
        TriggerCase{"Op_gm4", 6, E::GotFocus, nullptr, "an option just below the range"},
        TriggerCase{"Op_gm4",
                    7,
                    E::GotFocus,
                    "中堀鋼管杭の先端処理方式を指定します（杭先端の極限支持力度の算定方法が切り替わる）",
                    "first of the tip options"},
        TriggerCase{"Op_gm4",
                    12,
                    E::GotFocus,
                    "中堀鋼管杭の先端処理方式を指定します（杭先端の極限支持力度の算定方法が切り替わる）",
                    "last of the tip options"},
        TriggerCase{"Op_gm4",
                    14,
                    E::GotFocus,
                    "杭の最大周面摩擦力度を推定します（道路橋示方書H14改定）",
                    "friction estimate H14"},
        TriggerCase{"Op_gm4", 15, E::GotFocus, nullptr, "above the range"},
        TriggerCase{"Txt_gm3", 7, E::GotFocus, "杭先端地盤の平均N値を入力します", "three boxes share a text"},
        TriggerCase{"Frm_gm4", 2, E::MouseMove, "押し込み時での杭自重の算定方法を指定します", "frame of screen 4"},
        TriggerCase{"Bt_gm5", 2, E::MouseMove, "各杭の仮想地表面を自動的に計算します", "the ground-surface command"},
        TriggerCase{"Txt_gm4", 0, E::GotFocus, nullptr, "the soil screen's boxes show nothing"},
        TriggerCase{"Txt_gm5", 5, E::GotFocus, "入射波高を入力します", "a box of screen 6"},
        TriggerCase{"Cmb_gm61", -1, E::Click, "クレーン荷重の作用位置を指定します", "the crane list on its click"},
        TriggerCase{"Cmb_gm61", -1, E::GotFocus, nullptr, "not on its focus"},
        TriggerCase{
            "Bt_gm6", -1, E::MouseMove, "全部の外力データを現在表示している外力データでコピーします", "the load copy"},
        TriggerCase{"Frm_gm6", 6, E::MouseMove, "揚圧力を考慮を指定します", "the text as it stands"},
        TriggerCase{"Frm_gm6", 4, E::MouseMove, nullptr, "the crane frame itself has no text"},
        TriggerCase{"GridofDoso", 1, E::Click, nullptr, "the grids write their column hints themselves"},
        TriggerCase{"", -1, E::GotFocus, nullptr, "a control without a name"}));

// One key of HelpText with the text expected. The screen is part of the key: index 3, group 0,
// isFrame 0 gives the crane load on Gai and the plug effect on Seko.
struct HelpCase {
    HelpScreen screen;
    // The rows fill these three by position, so a swapped pair still compiles. {Doso, 3, 2, 1}
    // reads as index 3, group 2, isFrame 1.
    int16_t index, group, isFrame;
    // Null means that the key finds no text.
    const char* hint;
    const char* why;
};

class HelpTextTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpTextTest, ProcedureLooksUpItsKey)
{
    const HelpCase& c = GetParam();
    // The arguments go in the order of the struct's fields; index, group and isFrame share one
    // type, so the compiler would not notice an exchange.
    const std::optional<std::string> hint = HelpText(c.screen, c.index, c.group, c.isFrame);
    // As in the first test, the null case must branch off before the comparison with a
    // std::string.
    if (c.hint == nullptr)
        EXPECT_FALSE(hint) << c.why << "; got " << hint.value_or("");
    else
        EXPECT_EQ(hint.value_or("(none)"), c.hint) << c.why;
}

// The rows show which parts of the key count on a screen. KuiSun group 2 with isFrame 1 gives its
// text even for index 99, while isFrame 0 in the same group gives none. The null rows cover keys
// that look plausible but have no entry, such as group 1 of Gai.
INSTANTIATE_TEST_SUITE_P(
    Keys, HelpTextTest,
    testing::Values(HelpCase{HelpScreen::Doso, 0, 2, 0, nullptr, "the soil procedure looks only at isFrame 1"},
                    HelpCase{HelpScreen::Doso,
                             3,
                             2,
                             1,
                             "水平地盤反力係数、水平地盤反力の上限値の補正係数を設定します",
                             "the correction-coefficient button"},
                    HelpCase{HelpScreen::KuiSun, 99, 2, 1, "杭径・杭厚さをカタログ値で指定します", "any index"},
                    HelpCase{HelpScreen::KuiSun, 0, 2, 0, nullptr, "isFrame is part of the key"},
                    HelpCase{HelpScreen::Gai, 0, 1, 1, nullptr, "no row for the vertical-load group"},
                    HelpCase{HelpScreen::Jobuko, 0, 0, 1, nullptr, "group 0 of screen 2 is for boxes only"},
                    HelpCase{HelpScreen::Kihon, 0, 2, 0, nullptr, "the corrosion grid's columns are not rows here"},
                    HelpCase{HelpScreen::Gai, 3, 0, 0, "クレーンの水平荷重を入力します", "screen 6, box 3"},
                    HelpCase{HelpScreen::Seko,
                             3,
                             0,
                             0,
                             "開端杭の閉塞効力を入力します",
                             "the same key on another screen gives that screen's text"}));

}  // namespace hints_test
