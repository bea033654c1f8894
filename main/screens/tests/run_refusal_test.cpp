// A pier the screens accept but a run cannot take is refused in the
// screens' words: the screen, the pile (and layer) and the field, and what
// to change; before any child program runs where the main window can know
// it, otherwise the child's refusal without the names of the files the
// programs pass to each other.
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/writer.h"
#include "main/results/results_window.h"
#include "main/screens/dososcreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/shell/refusal_words.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace run_refusal_test {

namespace fs = std::filesystem;
namespace user = ui::user;

struct RefusalCase {
    const char* name;
    const char* sample;
    std::function<void(MainWindow&, ScriptedUserIO&)> edit;  // through the screens
    bool childrenRun;                                        // the refusal is a child's
    std::vector<const char*> words;                          // the message says these
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RunRefusalTest : public MainWindowTest, public testing::WithParamInterface<RefusalCase> {
protected:
    RunRefusalTest() { user::Show(*window_); }
};

/// Screen 5: a third layer typed below the sample's two, its Kh method left empty.
void SoilLayerWithoutKhMethod(MainWindow& w, ScriptedUserIO&)
{
    w.Toolbar2->SetPressed(5);
    w.Toolbar2_ButtonClick(5);
    ui::NvrGrid& layers = *w.Doso()->GridofDoso;
    user::EditCell(layers, 3, 1, "-30");
    user::EditCell(layers, 3, 7, "20");
}

/// A new project: its deck and two pile rows each way typed on screen 1,
/// no pile length typed.
void PilesWithoutLength(MainWindow& w, ScriptedUserIO&)
{
    w.Menu_FileNew->trigger();
    KihonScreen& k = *w.Kihon();
    w.Toolbar2->SetPressed(1);
    w.Toolbar2_ButtonClick(1);
    ui::user::ChooseTab(*w.ScreenTab(1), 1);
    const std::vector<std::pair<int, const char*>> deck = {{0, "14"}, {1, "16"}, {2, "3.5"}, {3, "2.2"}};
    for (const auto& [box, text] : deck) {
        user::Focus(*k.Txt_gm01_[box]);
        k.Txt_gm01_[box]->SetText("");
        user::Type(*k.Txt_gm01_[box], QString::fromUtf8(text));
    }
    ui::user::ChooseTab(*w.ScreenTab(1), 2);
    for (int i = 0; i < 2; ++i) {
        user::Focus(*k.Txt_gm02_[i]);
        k.Txt_gm02_[i]->SetText("");
        user::Type(*k.Txt_gm02_[i], "2");
    }
    user::Focus(*k.Txt_gm02_[0]);
}

/// Screen 1: the first load step's seismic coefficient typed far past what
/// the sample's piles carry.
void FirstStepBeyondThePiles(MainWindow& w, ScriptedUserIO&)
{
    w.Toolbar2->SetPressed(1);
    w.Toolbar2_ButtonClick(1);
    ui::user::ChooseTab(*w.ScreenTab(1), 3);
    KihonScreen& k = *w.Kihon();
    user::Focus(*k.Txt_gm03_[4]);
    k.Txt_gm03_[4]->SetText("");
    user::Type(*k.Txt_gm03_[4], "0.8");
    user::Focus(*k.Txt_gm03_[5]);
}

/// Screen 3: the pile tips free.
void FreeTips(MainWindow& w, ScriptedUserIO&)
{
    w.Toolbar2->SetPressed(3);
    w.Toolbar2_ButtonClick(3);
    user::Click(*w.KuiSun()->Op_gm3[1]);
}

/// Screen 3: the embedded length of the pile shown (row 1, column 1) typed
/// deeper than the seabed, with the rigid zone on.
void RigidZoneIntoTheGround(MainWindow& w, ScriptedUserIO&)
{
    w.Toolbar2->SetPressed(3);
    w.Toolbar2_ButtonClick(3);
    KuiSunScreen& k = *w.KuiSun();
    user::Focus(*k.Txt_gm2[1]);
    k.Txt_gm2[1]->SetText("");
    user::Type(*k.Txt_gm2[1], "15");
    user::Focus(*k.Txt_gm2[0]);
}

/// Screen 5: the two layers of the pile in row 2, column 1 (a pile of the
/// examined frame) both clay without an N value; the first keeps its
/// road-bridge Kh from N, the second takes a cohesion.
void ClayWithoutNUnderARoadBridgeKh(MainWindow& w, ScriptedUserIO&)
{
    w.Toolbar2->SetPressed(5);
    w.Toolbar2_ButtonClick(5);
    DosoScreen& soil = *w.Doso();
    user::Choose(*soil.Cmb_gm50[0], soil.Cmb_gm50[0]->List(1));
    ui::NvrGrid& layers = *soil.GridofDoso;
    user::EditCell(layers, 1, 7, "0");
    user::EditCell(layers, 2, 2, "80");
    user::EditCell(layers, 2, 7, "0");
}

/// Screen 1: the first corrosion range of pile column 1 at 5 mm a year.
void CorrosionThroughTheWall(MainWindow& w, ScriptedUserIO&)
{
    w.Toolbar2->SetPressed(1);
    w.Toolbar2_ButtonClick(1);
    ui::user::ChooseTab(*w.ScreenTab(1), 3);
    user::EditCell(*w.Kihon()->GridofFsk, 1, 3, "5");
}

TEST_P(RunRefusalTest, SaysWhichScreenItemAndFieldWithoutTheExchangeFiles)
{
    const RefusalCase& c = GetParam();
    ui_.ExpectFile((bin_ / "samples" / (std::string(c.sample) + ".qsb")).string());
    W().Menu_FileOpen->trigger();
    c.edit(W(), ui_);
    W().Toolbar2->SetPressed(1);
    W().Toolbar2_ButtonClick(1);
    ASSERT_TRUE(ui_.shown().empty()) << "the screens accept it: " << ui_.shown().front().text;
    for (const char* file : {"TVK_WIN.CAL", "CHKLIST.TMP", "WIN_GZT2.CAL"}) fs::remove(bin_ / file);
    if (c.childrenRun) ui_.Expect(MsgAnswer::No);  // the save question of the run
    ui_.Expect(MsgAnswer::Ok);

    W().Menu_RunCal->trigger();

    ASSERT_FALSE(ui_.shown().empty());
    const ShownBox& box = ui_.shown().back();
    for (const char* file : {"TVK_WIN.CAL", "WIN_GZT2.CAL", ".CAL"})
        EXPECT_EQ(box.text.find(file), std::string::npos) << box.text;
    for (const char* word : c.words) EXPECT_NE(box.text.find(word), std::string::npos) << word << " in " << box.text;
    EXPECT_NE(box.title, "error");
    EXPECT_EQ(fs::exists(bin_ / "TVK_WIN.CAL"), c.childrenRun) << "the input check comes before any file is written";
    EXPECT_EQ(fs::exists(bin_ / "CHKLIST.TMP"), c.childrenRun) << "and before the check list";
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    EXPECT_TRUE(W().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Piers, RunRefusalTest,
    testing::Values(RefusalCase{"soil layer without Kh method",
                                "sample_rc",
                                SoilLayerWithoutKhMethod,
                                false,
                                {"土質条件画面",
                                 "法線平行方向 1 列目・法線直角方向 1 列目の杭",
                                 "第 3 層",
                                 "Kh値の計算方法",
                                 "選んで下さい"}},
                    RefusalCase{"piles without length",
                                "sample_pc",
                                PilesWithoutLength,
                                false,
                                {"杭寸法画面", "列目の杭", "杭全長", "入力して下さい"}},
                    RefusalCase{"rigid zone into the ground",
                                "sample_rc",
                                RigidZoneIntoTheGround,
                                false,
                                {"杭寸法画面: ",
                                 "法線平行方向 1 列目・法線直角方向 1 列目の杭",
                                 "「埋込み長」15.000 m",
                                 "地盤に達しています",
                                 "短くするか"}},
                    RefusalCase{"corrosion through the wall",
                                "sample_pc",
                                CorrosionThroughTheWall,
                                false,
                                {"基本条件画面（腐食）: 杭 1 列目の第 1 行の腐食代",
                                 "法線平行方向 1 列目・法線直角方向 1 列目の杭",
                                 "肉厚",
                                 "以上です",
                                 "見直すか"}},
                    RefusalCase{"road-bridge Kh on a pile without an N value or E0",
                                "sample_rc",
                                ClayWithoutNUnderARoadBridgeKh,
                                true,
                                {"法線平行方向 2 列目・法線直角方向 1 列目の杭: ",
                                 "特性値 β が求まらない",
                                 "N 値か E0 を入力するか",
                                 "Kh値の計算方法（土質条件画面）"}},
                    RefusalCase{"first load step beyond the piles",
                                "sample_rc",
                                FirstStepBeyondThePiles,
                                true,
                                {"荷重ステップが一つも成立しません", "kh = 0.800", "初期設計震度（基本条件画面）"}}),
    [](const auto& row) { return std::to_string(row.index); });

// Free tips are no refusal: each pile stands on its axial spring, which a
// free tip keeps. The PC sample with its tips set free on screen 3 runs to
// the results window.
TEST_F(MainWindowTest, FreePileTipsRunToTheResults)
{
    user::Show(*window_);
    ui_.ExpectFile((bin_ / "samples" / "sample_pc.qsb").string());
    W().Menu_FileOpen->trigger();
    FreeTips(W(), ui_);
    Switch(1);
    ASSERT_EQ(Prj.KuiTipCond, 1) << "自由";
    ui_.Expect(MsgAnswer::No);  // the save question of the run

    W().Menu_RunCal->trigger();

    ASSERT_EQ(ui_.shown().size(), 1u) << "the save question alone: " << ui_.shown().back().text;
    ResultsWindow* results = OpenResultsWindow();
    ASSERT_NE(results, nullptr) << "the results window shows the run";
    if (const char* dir = testsupport::ScreenshotDir()) {
        QApplication::processEvents();
        results->grab().save(QString("%1/free_tips_results.png").arg(dir));
    }
    results->C_Exit[0].Click();
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    EXPECT_TRUE(W().isEnabled());
}

// A value no screen offers (a file made by hand): the child's refusal at a
// line of the calculation file names the screen, pile, layer and field
// written on that line.
TEST_F(MainWindowTest, ARefusedLineOfTheCalculationFileIsNamedInTheScreensWords)
{
    ui_.ExpectFile((bin_ / "samples" / "sample_rc.qsb").string());
    W().Menu_FileOpen->trigger();
    Project copy = Prj;
    copy.KuiTable[2][1].KuiDoso.KhMethod[2] = 9;
    const std::vector<std::string> lines = Build_ProjectFileLines(copy, App.DataVersion);
    const std::vector<std::vector<std::string>> fields = Build_ProjectFileFields(copy, App.DataVersion);
    ASSERT_EQ(lines.size(), fields.size());
    const auto at = std::find(fields.begin(), fields.end(), std::vector<std::string>{"KuiTable(2)(1).KhMethod(2)"});
    ASSERT_NE(at, fields.end());
    const std::string line = std::to_string(at - fields.begin() + 1);

    const std::string words = RefusalInScreenWords(
        "./TVK_WIN.CAL " + line + "行目: 横方向地盤反力係数の算定方法 9 は扱えません(1～6)", lines, fields);
    EXPECT_EQ(words,
              "土質条件画面: 法線平行方向 2 列目・法線直角方向 1 列目の杭の第 2 層「Kh値の計算方法」: "
              "横方向地盤反力係数の算定方法 9 は扱えません(1～6)\n画面のこの欄を直して下さい。");
    EXPECT_EQ(RefusalInScreenWords("WIN_GZT2.CAL 9行目: 鋼管の外径の半分が腐食代以下です", lines, fields),
              "鋼管の外径（杭寸法画面の「杭径」）の半分が腐食代（基本条件画面の腐食）以下です")
        << "a file the programs made: its name and line left out, the screens of the child's words added";
    EXPECT_EQ(
        RefusalInScreenWords("法線平行方向 2 列目・法線直角方向 3 列目の杭の剛域 (埋め込み長 0.500 m) が地盤 "
                             "(第 1 層の上限 標高 -3.000 m) に達しています",
                             lines,
                             fields),
        "法線平行方向 2 列目・法線直角方向 3 列目の杭の剛域（杭寸法画面の「剛域の考慮」と「埋込み長」） (埋め込み長 "
        "0.500 m) が地盤 (第 1 層の上限 標高 -3.000 m) に達しています")
        << "the frame model's refusal names the pile; the main window adds the screen and its fields";
    EXPECT_EQ(RefusalInScreenWords("TVK_WIN.CAL が読めません", lines, fields), "TVK_WIN.CAL が読めません");
    const std::vector<std::string> piles = FramePileWords(Prj);
    ASSERT_GE(piles.size(), 2u);
    EXPECT_EQ(RefusalInScreenWords(
                  "WIN_GZT2.CAL: 杭 2: 伝達マトリックスが特異で杭のばねを求められません", lines, fields, piles),
              piles[1] +
                  ": 伝達マトリックス（基本条件画面の「水平保有耐力の算定方法」）が特異で杭のばねを求められません")
        << "pile 2 of the analysis, named as the screens name it";
    EXPECT_EQ(
        RefusalInScreenWords("WIN_GZT2.CAL: 海→陸 方向の荷重ステップが一つも成立しません: 第1ステップで剛性行列が"
                             "特異です: 杭 2: 杭先端の水平変位に剛性がありません(杭先端支持条件を「ピン」か「固定」"
                             "にするか、上部工・連接版の結合条件を確認してください)",
                             lines,
                             fields,
                             piles),
        "海→陸 方向の荷重ステップが一つも成立しません: 第1ステップで剛性行列が特異です: " + piles[1] +
            ": 杭先端の水平変位に剛性がありません(杭先端支持条件（杭寸法画面）を「ピン」か「固定」にするか、"
            "上部工・連接版の結合条件（基本条件画面の「連接版」）を確認してください)")
        << "a pile whose tip moves without stiffness: the pile and the settings that hold its tip";
    EXPECT_EQ(
        RefusalInScreenWords(
            "WIN_GZT2.CAL: 海→陸 方向の荷重ステップが一つも成立しません: 杭 1: 第1ステップ "
            "(kh = 0.010) の荷重による杭の押込み軸力 638.5 kN (弾性計算) が押込み支持力 514.9 kN を超え、"
            "反復回数の上限 200 回で収束しません。杭長を延ばして杭先端を支持層に根入れするか、"
            "杭先端の地盤、鉛直荷重を見直して下さい",
            lines,
            fields,
            piles),
        "海→陸 方向の荷重ステップが一つも成立しません: " + piles[0] +
            ": 第1ステップ (kh = 0.010) の荷重による杭の押込み軸力 638.5 kN (弾性計算) が押込み支持力 514.9 kN を超え、"
            "反復回数の上限 200 回で収束しません。杭長（杭寸法画面）を延ばして杭先端を支持層に根入れするか、"
            "杭先端の地盤（土質条件画面）、鉛直荷重（他外力画面）を見直して下さい")
        << "a pile beyond its bearing capacity: the pile as the screens name it, the length and the soil's screens";
    EXPECT_EQ(RefusalInScreenWords("杭 99: 伝達マトリックスが特異で杭のばねを求められません", lines, fields, piles),
              "杭 99: 伝達マトリックス（基本条件画面の「水平保有耐力の算定方法」）が特異で杭のばねを求められません")
        << "a number beyond the frame's piles stays";
}

// The analysis' refusal of a value it computed that is not finite names
// the result file and the frame model's line: the main window says instead
// which pile, and the screens' fields its members are computed from.
struct NotFiniteCase {
    const char* child;
    const char* shown;
    const char* why;
};
void PrintTo(const NotFiniteCase& c, std::ostream* os) { *os << c.why; }
class NotFiniteWordsTest : public testing::TestWithParam<NotFiniteCase> {};

TEST_P(NotFiniteWordsTest, NamesThePileAndTheScreensFieldsNotTheFiles)
{
    const NotFiniteCase& c = GetParam();
    const std::vector<std::string> piles = {"法線平行方向 1 列目・法線直角方向 1 列目の杭",
                                            "法線平行方向 2 列目・法線直角方向 1 列目の杭"};
    const std::string words = RefusalInScreenWords(c.child, {}, {}, piles);
    EXPECT_EQ(words, c.shown) << c.why;
    for (const char* file : {".CAL", ".csv", "行目"}) EXPECT_EQ(words.find(file), std::string::npos) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Piers, NotFiniteWordsTest,
    testing::Values(
        NotFiniteCase{"杭 2: WIN_GZT2.CAL 12行目の部材(断面 5行目)から計算した値が有限ではありません(datalist.csv "
                      "34行目)。この杭の杭寸法画面と土質条件画面の値を見直して下さい",
                      "法線平行方向 2 列目・法線直角方向 1 列目の杭の部材から計算した値が有限ではありません。この杭の"
                      "「杭径」「肉厚」（杭寸法画面）、腐食（基本条件画面）、土層（土質条件画面）の値を見直して下さい",
                      "a pile's member: the pile and the fields of its sections and soil"},
        NotFiniteCase{"杭 7: WIN_GZT2.CAL 30行目の部材(断面 9行目)から計算した値が有限ではありません(data_pmax0.csv "
                      "3行目)。この杭の杭寸法画面と土質条件画面の値を見直して下さい",
                      "杭 7 の部材から計算した値が有限ではありません。この杭の「杭径」「肉厚」（杭寸法画面）、"
                      "腐食（基本条件画面）、土層（土質条件画面）の値を見直して下さい",
                      "a pile beyond the frame's keeps its number"},
        NotFiniteCase{"WIN_GZT2.CAL 40行目の杭・部材列から計算した値が有限ではありません(Danmen+001.csv 8行目)。"
                      "入力した値を見直して下さい",
                      "解析で求めた値が有限ではありません。入力した値を見直して下さい",
                      "a chain of the frame: no file"},
        NotFiniteCase{
            "WIN_GZT2.CALの値から計算した値が有限ではありません(datalist.csv 1行目)。入力した値を見直して下さい",
            "解析で求めた値が有限ではありません。入力した値を見直して下さい",
            "a value of the frame model itself"}));

}  // namespace run_refusal_test
