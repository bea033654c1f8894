/*
 * Finds the hint text for a control that gets the focus, has the mouse moved over it or is
 * clicked. Two constant tables do the work: kTriggers turns a control name and event into a key of
 * screen, group, frame flag and index, and kHelpRows turns that key into a text. HintOf runs both
 * steps, while HelpText does the second alone for a caller that already has a key. The tables are
 * tied together only by those numbers, so a new hinted control needs entries in both, with the
 * same screen, group and flag.
 */
#include "main/screens/core/hints.h"

#include <array>
#include <limits>

namespace {

using S = HelpScreen;

// Lowest and highest int16_t, so a row spanning the two accepts whatever index HelpText can be
// given and the range test needs no special case. HintOf uses the same pair as the limits of what
// may be narrowed to int16_t.
constexpr int16_t kAnyFirst = std::numeric_limits<int16_t>::min();
constexpr int16_t kAnyLast = std::numeric_limits<int16_t>::max();

/// One row of a hint procedure: the key (indexes first..last) and its text.
struct HelpRow {
    // Part of the key because group numbers start again on each screen: group 0 is Txt_gm01 on
    // Kihon but Txt_gm11 on Jobuko.
    HelpScreen screen;
    // Not limited to frames: the triggers pass 1 for each MouseMove control, buttons and the check
    // box included, and 0 for those answering to focus or click. A row whose flag differs from its
    // trigger's is not found through HintOf.
    int16_t isFrame;
    // Stands for one control name within its screen; the trigger of that control has to carry the
    // same number. Numbers need not be consecutive, as with 0, 1, 4, 6 and 7 on Kihon.
    int16_t group;
    int16_t first, last;  // kAnyFirst..kAnyLast: the row does not depend on the index
    // Must point to a string in each row, since HelpText builds a std::string from it and a null
    // pointer there is undefined behaviour.
    const char* text;
};

// clang-format off
constexpr std::array kHelpRows = {
    // Screen 1, Show_KihonHelp
    HelpRow{S::Kihon, 0, 0, 0, 0, "上部工の長さを入力します"},                                  // Txt_gm01
    HelpRow{S::Kihon, 0, 0, 1, 1, "上部工の幅を入力します"},
    HelpRow{S::Kihon, 0, 0, 2, 2, "上部工天端高を入力します"},
    HelpRow{S::Kihon, 0, 0, 3, 3, "上部工下端高を入力します"},
    HelpRow{S::Kihon, 0, 0, 4, 4, "連接版幅を入力します（0.0 の場合は連接版はありません）"},
    HelpRow{S::Kihon, 0, 1, 0, 0, "電気防食有効年数を入力します"},                              // Txt_gm03
    HelpRow{S::Kihon, 0, 1, 1, 1, "耐用年数を入力します"},
    HelpRow{S::Kihon, 0, 1, 2, 2, "電気防食有効率を入力します"},
    HelpRow{S::Kihon, 0, 1, 3, 3, "通常 40.0 ～ 80.0 の値を入力します"},
    HelpRow{S::Kihon, 0, 1, 4, 4, "初期設計震度を入力します"},
    HelpRow{S::Kihon, 0, 1, 5, 5, "最終設計震度を入力します"},
    HelpRow{S::Kihon, 0, 1, 6, 6, "設計震度の増分値を入力します"},
    HelpRow{S::Kihon, 0, 1, 12, 12, "照査用設計震度を入力します"},
    HelpRow{S::Kihon, 0, 1, 13, 13, "全塑性モーメントの補正係数を入力します"},
    HelpRow{S::Kihon, 0, 1, 14, 14, "許容塑性率を入力します"},
    HelpRow{S::Kihon, 0, 4, 0, 0, "連接版と上部工との結合条件を指定します"},                    // Cmb_gm001
    HelpRow{S::Kihon, 0, 4, 1, 1, "連接版と陸地部との結合条件を指定します"},
    HelpRow{S::Kihon, 1, 6, 0, 0, "各杭の腐食データを現在表示してあるデータに全てコピーします"},  // Bt_gm1
    HelpRow{S::Kihon, 1, 7, 0, 0, "横桟橋の種類を指定します"},                                  // Frm_gm1
    HelpRow{S::Kihon, 1, 7, 1, 1, "計算方法を指定します"},
    HelpRow{S::Kihon, 1, 7, 2, 2, "計算する検討方向を指定します"},
    HelpRow{S::Kihon, 1, 7, 5, 5, "杭の本数・設置位置を入力します"},
    HelpRow{S::Kihon, 1, 7, 6, 6, "地表面の各諸元を入力します"},
    HelpRow{S::Kihon, 1, 7, 7, 7, "桁丸めの計算方法を指定します"},
    HelpRow{S::Kihon, 1, 7, 10, 10, "各収束誤差を入力します"},
    HelpRow{S::Kihon, 1, 7, 11, 11, "受梁の設置方向を指定します（ＰＣ横桟橋）"},
    HelpRow{S::Kihon, 1, 7, 12, 12, "業務名称を入力します（半角60文字まで）"},
    HelpRow{S::Kihon, 1, 7, 13, 13, "収束計算に関する諸条件を入力します"},
    HelpRow{S::Kihon, 1, 7, 14, 14, "横桟橋の計算検討箇所を指定します"},
    HelpRow{S::Kihon, 1, 7, 15, 15, "水平保有耐力の算定方法に関する諸条件を設定します"},
    HelpRow{S::Kihon, 1, 7, 16, 16, "上部工コンクリートの設計基準強度・ヤング係数を入力します"},
    HelpRow{S::Kihon, 1, 7, 22, 22, "連接版の考え方を指定します"},

    // Screen 2, Show_JobukoHelp
    HelpRow{S::Jobuko, 0, 0, 0, 0, "上部工の勾配を入力します"},                                 // Txt_gm11
    HelpRow{S::Jobuko, 0, 0, 21, 21, "地覆の幅を入力します"},
    HelpRow{S::Jobuko, 0, 0, 22, 22, "上部工の舗装厚を入力します"},
    HelpRow{S::Jobuko, 0, 0, 24, 24, "上部工の舗装厚を入力します"},
    HelpRow{S::Jobuko, 1, 1, 0, 0, "上部工の荷重と作用位置を入力します"},                       // Frm_gm2
    HelpRow{S::Jobuko, 1, 1, 1, 1, "連接版の各諸元を入力します"},
    HelpRow{S::Jobuko, 1, 1, 2, 2, "受梁の各諸元（梁長）を入力します"},
    HelpRow{S::Jobuko, 1, 1, 3, 3, "受梁の各諸元（断面）を入力します"},
    HelpRow{S::Jobuko, 1, 1, 4, 4, "受梁の単位体積重量を入力します"},
    HelpRow{S::Jobuko, 1, 1, 5, 5, "ホロー桁・桁間コンクリートの単位体積重量を入力します"},
    HelpRow{S::Jobuko, 1, 1, 7, 7, "地覆の種類を指定します"},
    HelpRow{S::Jobuko, 1, 1, 8, 8, "地覆の形状を指定します"},
    HelpRow{S::Jobuko, 1, 1, 9, 9, "地覆の単位体積重量を入力します"},
    HelpRow{S::Jobuko, 1, 1, 10, 10, "受梁(水平部)の断面性能の取り方を設定します"},
    HelpRow{S::Jobuko, 1, 1, 11, 11, "ホロー桁の断面形状・桁本数を入力します"},
    HelpRow{S::Jobuko, 1, 1, 12, 12, "ホロー桁・桁間コンクリートのヤング係数を入力します"},
    HelpRow{S::Jobuko, 1, 1, 13, 13, "ホロー桁の諸元（桁長）を入力します"},
    HelpRow{S::Jobuko, 1, 1, 14, 14, "ホロー桁との結合条件を設定します"},
    HelpRow{S::Jobuko, 1, 1, 15, 15, "上部工の断面性能を設定します"},
    HelpRow{S::Jobuko, 1, 1, 17, 17, "受梁－桁長の断面性能を設定します"},
    HelpRow{S::Jobuko, 1, 1, 18, 18, "受梁－断面の断面性能を設定します"},
    HelpRow{S::Jobuko, 1, 1, 19, 19, "ホロー桁の断面性能を設定します"},
    HelpRow{S::Jobuko, 1, 1, 20, 21, "受梁－断面の断面性能を設定します"},

    // Screen 3, Show_KuiSunHelp
    HelpRow{S::KuiSun, 0, 0, 0, 0, "埋め込み長を含む杭長を入力します"},                         // Txt_gm2
    HelpRow{S::KuiSun, 0, 0, 1, 1, "埋め込み長を入力します"},
    HelpRow{S::KuiSun, 0, 0, 2, 2, "傾斜角を入力します"},
    HelpRow{S::KuiSun, 0, 0, 3, 3, "杭径を入力します"},
    HelpRow{S::KuiSun, 0, 0, 4, 4, "杭厚さを入力します"},
    HelpRow{S::KuiSun, 0, 0, 5, 5, "継手位置以降の杭厚さを入力します（継手がなければ 0.0）"},
    HelpRow{S::KuiSun, 0, 0, 6, 6, "杭頭から継手位置までの長さを入力します（継手がなければ 0.0）"},
    HelpRow{S::KuiSun, 0, 0, 7, 7, "継手位置の応力計算で使用する許容応力度の低減率を入力します"},
    HelpRow{S::KuiSun, 0, 0, 8, 8, "降伏応力度を入力します"},
    HelpRow{S::KuiSun, 0, 4, 0, 0, "杭の材質を指定します"},                                     // Cmb_gm31
    HelpRow{S::KuiSun, 0, 4, 1, 1, "継手位置以降の杭の材質を指定します"},
    HelpRow{S::KuiSun, 0, 5, 0, 0, "杭径を指定します"},                                         // Cmb_gm32
    HelpRow{S::KuiSun, 0, 5, 1, 2, "杭厚さを指定します"},
    HelpRow{S::KuiSun, 1, 1, 0, 0, "各杭の寸法データを現在表示している寸法データでコピーします"},  // Bt_gm3
    HelpRow{S::KuiSun, 1, 1, 1, 1, "各杭の非線形モデルデータを現在表示している非線形モデルデータでコピーします"},
    HelpRow{S::KuiSun, 1, 2, kAnyFirst, kAnyLast, "杭径・杭厚さをカタログ値で指定します"},      // Chk_gm03
    HelpRow{S::KuiSun, 1, 3, 2, 2, "杭の先端条件を指定します"},                                 // Frm_gm3
    HelpRow{S::KuiSun, 1, 3, 6, 6, "杭の非線形モデルを設定します"},
    HelpRow{S::KuiSun, 1, 3, 7, 7, "杭自重の考慮を指定します"},
    HelpRow{S::KuiSun, 1, 3, 8, 8, "杭の非線形モデルを設定します"},
    HelpRow{S::KuiSun, 1, 3, 9, 9, "剛域の考慮を指定します"},

    // Screen 4, Show_SekoHelp
    HelpRow{S::Seko, 0, 0, 0, 0, "杭先端位置でのN値を入力します"},                             // Txt_gm3
    HelpRow{S::Seko, 0, 0, 1, 1, "杭先端から上方へ杭径の４倍の範囲内の平均N値を入力します"},
    HelpRow{S::Seko, 0, 0, 2, 2, "杭の閉塞率を入力します"},
    HelpRow{S::Seko, 0, 0, 3, 3, "開端杭の閉塞効力を入力します"},
    HelpRow{S::Seko, 0, 0, 4, 4, "先端抵抗N値（杭先端より下へ1.0d～上へ4.0dの間の実測N値の平均）を入力します"},
    HelpRow{S::Seko, 0, 0, 5, 5, "支持層への換算根入れ／杭径を入力します"},
    HelpRow{S::Seko, 0, 0, 6, 8, "杭先端地盤の平均N値を入力します"},
    HelpRow{S::Seko, 0, 0, 9, 9, "一軸圧縮強度を入力します"},
    HelpRow{S::Seko, 0, 2, 7, 12, "中堀鋼管杭の先端処理方式を指定します（杭先端の極限支持力度の算定方法が切り替わる）"},  // Op_gm4
    HelpRow{S::Seko, 0, 2, 13, 13, "杭の最大周面摩擦力度を推定します（道路橋示方書H8）"},
    HelpRow{S::Seko, 0, 2, 14, 14, "杭の最大周面摩擦力度を推定します（道路橋示方書H14改定）"},
    HelpRow{S::Seko, 1, 1, kAnyFirst, kAnyLast, "全部の杭の打設データを現在表示してある打設データでコピーします"},  // Bt_gm4
    HelpRow{S::Seko, 1, 3, 0, 0, "鋼管杭の打設工法を指定します"},                               // Frm_gm4
    HelpRow{S::Seko, 1, 3, 1, 1, "引き抜き時での杭自重の算定方法を指定します"},
    HelpRow{S::Seko, 1, 3, 2, 2, "押し込み時での杭自重の算定方法を指定します"},

    // Screen 5, Show_DosoHelp: the copy, ground and correction buttons only
    HelpRow{S::Doso, 1, 2, 0, 0, "現在表示してある土層データを法線直角方向でコピーします"},      // Bt_gm5
    HelpRow{S::Doso, 1, 2, 1, 1, "現在表示してある法線直角方向の各土層データを法線平行方向でコピーします"},
    HelpRow{S::Doso, 1, 2, 2, 2, "各杭の仮想地表面を自動的に計算します"},
    HelpRow{S::Doso, 1, 2, 3, 3, "水平地盤反力係数、水平地盤反力の上限値の補正係数を設定します"},

    // Screen 6, Show_GaiHelp
    HelpRow{S::Gai, 0, 0, 0, 0, "接岸力を入力します"},                                         // Txt_gm5
    HelpRow{S::Gai, 0, 0, 1, 1, "牽引力を入力します"},
    HelpRow{S::Gai, 0, 0, 2, 2, "上載荷重を入力します"},
    HelpRow{S::Gai, 0, 0, 3, 3, "クレーンの水平荷重を入力します"},
    HelpRow{S::Gai, 0, 0, 4, 4, "海水の単位体積重量を入力します"},
    HelpRow{S::Gai, 0, 0, 5, 5, "入射波高を入力します"},
    HelpRow{S::Gai, 0, 4, kAnyFirst, kAnyLast, "クレーン荷重の作用位置を指定します"},          // Cmb_gm61
    HelpRow{S::Gai, 1, 2, kAnyFirst, kAnyLast, "全部の外力データを現在表示している外力データでコピーします"},  // Bt_gm6
    HelpRow{S::Gai, 1, 3, 0, 0, "各条件での外力を設定します"},                                 // Frm_gm6
    HelpRow{S::Gai, 1, 3, 2, 2, "クレーンの状態を指定します"},
    HelpRow{S::Gai, 1, 3, 6, 6, "揚圧力を考慮を指定します"},
};
// clang-format on

constexpr int kOwnIndex = -1;  // the trigger passes the control's own index

/// Which event of which control calls which hint procedure with which key.
struct HintTrigger {
    // Compared in full and with case by HintOf. Each name appears once in the table below; a
    // second entry for the same name and event would be unreachable, because the search stops at
    // the first.
    const char* control;
    HintEvent event;
    HelpScreen screen;
    int16_t group;
    int16_t isFrame;
    // A constant is used where the hint does not depend on the index: Bt_gm4 passes 0 for either
    // button, and its row takes any index. The constant itself cannot be -1, which is read as
    // kOwnIndex.
    int passedIndex;  // kOwnIndex, or the constant passed
};

// clang-format off
constexpr std::array kTriggers = {
    HintTrigger{"Txt_gm01",  HintEvent::GotFocus,  S::Kihon,  0, 0, kOwnIndex},
    HintTrigger{"Txt_gm03",  HintEvent::GotFocus,  S::Kihon,  1, 0, kOwnIndex},
    HintTrigger{"Cmb_gm001", HintEvent::GotFocus,  S::Kihon,  4, 0, kOwnIndex},
    HintTrigger{"Bt_gm1",    HintEvent::MouseMove, S::Kihon,  6, 1, 0},
    HintTrigger{"Frm_gm1",   HintEvent::MouseMove, S::Kihon,  7, 1, kOwnIndex},
    HintTrigger{"Txt_gm11",  HintEvent::GotFocus,  S::Jobuko, 0, 0, kOwnIndex},
    HintTrigger{"Frm_gm2",   HintEvent::MouseMove, S::Jobuko, 1, 1, kOwnIndex},
    HintTrigger{"Txt_gm2",   HintEvent::GotFocus,  S::KuiSun, 0, 0, kOwnIndex},
    HintTrigger{"Bt_gm3",    HintEvent::MouseMove, S::KuiSun, 1, 1, kOwnIndex},
    HintTrigger{"Chk_gm03",  HintEvent::MouseMove, S::KuiSun, 2, 1, 0},
    HintTrigger{"Frm_gm3",   HintEvent::MouseMove, S::KuiSun, 3, 1, kOwnIndex},
    HintTrigger{"Cmb_gm31",  HintEvent::GotFocus,  S::KuiSun, 4, 0, kOwnIndex},
    HintTrigger{"Cmb_gm32",  HintEvent::GotFocus,  S::KuiSun, 5, 0, kOwnIndex},
    HintTrigger{"Txt_gm3",   HintEvent::GotFocus,  S::Seko,   0, 0, kOwnIndex},
    HintTrigger{"Bt_gm4",    HintEvent::MouseMove, S::Seko,   1, 1, 0},  // both buttons pass 0
    HintTrigger{"Op_gm4",    HintEvent::GotFocus,  S::Seko,   2, 0, kOwnIndex},
    HintTrigger{"Frm_gm4",   HintEvent::MouseMove, S::Seko,   3, 1, kOwnIndex},
    HintTrigger{"Bt_gm5",    HintEvent::MouseMove, S::Doso,   2, 1, kOwnIndex},
    HintTrigger{"Txt_gm5",   HintEvent::GotFocus,  S::Gai,    0, 0, kOwnIndex},
    HintTrigger{"Bt_gm6",    HintEvent::MouseMove, S::Gai,    2, 1, 0},
    HintTrigger{"Frm_gm6",   HintEvent::MouseMove, S::Gai,    3, 1, kOwnIndex},
    HintTrigger{"Cmb_gm61",  HintEvent::Click,     S::Gai,    4, 0, 0},
};
// clang-format on

}  // namespace

// Scans the rows in order and returns the first whose screen, flag and group are equal and whose
// range holds the index. On Kihon, group 1 with flag 0 and index 12 gives the text for 照査用設計震度;
// index 7 of the same group lies in no row and gives an empty optional.
std::optional<std::string> HelpText(HelpScreen screen, int16_t index, int16_t group, int16_t isFrame)
{
    // Ranges of the same group do not overlap, so the row order does not affect the result; a new
    // overlapping row would be hidden by the one above it.
    for (const HelpRow& row : kHelpRows)
        if (row.screen == screen && row.isFrame == isFrame && row.group == group && index >= row.first &&
            index <= row.last)
            return row.text;
    return std::nullopt;
}

// Resolves the control to its key through kTriggers and leaves the text to HelpText. Frm_gm2 with
// index 20 under MouseMove becomes screen Jobuko, group 1, flag 1, index 20 and lands in the row
// for 20 to 21. An empty result covers an unknown control, another event, an index out of range
// and a key without a row; the caller cannot tell these apart.
std::optional<std::string> HintOf(std::string_view name, int index, HintEvent event)
{
    for (const HintTrigger& t : kTriggers) {
        if (name != t.control || event != t.event) continue;
        const int passed = t.passedIndex == kOwnIndex ? index : t.passedIndex;
        // Has to come before the cast: 65536 would otherwise wrap to 0 and bring up the hint of
        // index 0.
        if (passed < kAnyFirst || passed > kAnyLast) return std::nullopt;
        return HelpText(t.screen, static_cast<int16_t>(passed), t.group, t.isFrame);
    }
    return std::nullopt;
}
