// The soil screen driven as a user drives it on a new project: layers typed
// into the grid pile by pile through the selectors, the bulk copies, the
// ground-surface command and the hidden α boxes.
#include "main/screens/core/derived.h"
#include "main/screens/dososcreen.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace soil_entry_test {

namespace user = ui::user;

class SoilEntryTest : public MainWindowTest {
protected:
    SoilEntryTest()
    {
        user::Show(*window_);
        // Deck levels 3.5 / 1.5 (head level 2.5), ground from -12 in front of
        // x = 4 to -4 behind x = 14 (n = 1.25), an RC pier without gradient.
        Screen(1, 1);
        const std::vector<std::pair<int, const char*>> boxes = {
            {0, "14"}, {1, "16"}, {2, "3.5"}, {3, "1.5"}, {5, "-12"}, {6, "-4"}, {7, "4"}, {8, "14"}};
        for (const auto& [index, text] : boxes) Enter(K().Txt_gm01_[index], text, *K().Txt_gm01_[0]);
        // 2 rows along the face line, 3 across, at their default places.
        ui::user::ChooseTab(*W().ScreenTab(1), 2);
        Enter(K().Txt_gm02_[0], "2", *K().Txt_gm02_[1]);
        Enter(K().Txt_gm02_[1], "3", *K().Txt_gm02_[0]);
        Screen(5);
    }
    ~SoilEntryTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u) << "a message expected was not shown"; }

    DosoScreen& K5() { return *W().Doso(); }
    ui::NvrGrid& Grid() { return *K5().GridofDoso; }
    std::string Cell(int row, int col) { return S(Grid().TextMatrix(row, col)); }

    /// One layer typed into grid row `row`: top level, unit weight, Kh
    /// method 2 and N.
    void TypeLayer(int row, const char* top, const char* weight, const char* n)
    {
        user::EditCell(Grid(), row, 1, top);
        user::EditCell(Grid(), row, 5, weight);
        user::ChooseInCell(Grid(), row, 6, "2");
        user::EditCell(Grid(), row, 7, n);
    }
    /// The step button `step` (0 "<<" … 3 ">>") of the parallel (0) or
    /// perpendicular (1) selector.
    void Step(int list, int step) { user::Click(*K5().Bt_gm51[4 * list + step]); }
    void Shot(const char* name)
    {
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            W().grab().save(QString("%1/%2.png").arg(dir, name));
        }
    }
    const KuiDosoRecord& Soil(int p, int q) const { return Prj.KuiTable.at(p).at(q).KuiDoso; }
};

TEST_F(SoilEntryTest, LayersTypedPileByPileThroughTheSelectors)
{
    ASSERT_EQ(ListText(K5().Cmb_gm50[0]), "法線平行方向 杭   1 列目");
    ASSERT_EQ(ListText(K5().Cmb_gm50[1]), "法線直角方向 杭   1 列目");
    TypeLayer(1, "-12", "18", "10");
    TypeLayer(2, "-20", "19", "30");
    EXPECT_EQ(Cell(1, 1), "-12.000") << "the column's format";
    EXPECT_EQ(Cell(2, 7), "30.0");
    Shot("soil_typed");

    Step(1, 2);  // ">" on the perpendicular rows: pile (1)(2)
    EXPECT_EQ(Scr.CurKuiPerp[3], 2);
    EXPECT_EQ(Soil(1, 1).DosoCount, 2) << "the layers typed reach the pile shown before";
    EXPECT_EQ(Soil(1, 1).DosoTop[2], -20);
    EXPECT_EQ(Soil(1, 1).KhMethod[2], 2);
    EXPECT_EQ(Soil(1, 1).NValue[1], 10);
    EXPECT_EQ(Cell(1, 1), "") << "pile (1)(2) has no layer yet";
    TypeLayer(1, "-10", "17", "5");

    Step(0, 3);  // ">>" on the parallel rows: pile (2)(2)
    EXPECT_EQ(Scr.CurKuiPara[0], 2);
    EXPECT_EQ(Soil(1, 2).DosoTop[1], -10);
    Step(0, 2);  // ">" on the last entry stays there
    EXPECT_EQ(ListText(K5().Cmb_gm50[0]), "法線平行方向 杭   2 列目");

    Step(0, 0);
    Step(1, 0);  // back to (1)(1)
    EXPECT_EQ(Cell(2, 1), "-20.000");
    EXPECT_EQ(Cell(2, 6), "2");
    Step(1, 1);  // "<" on the first entry stays there
    EXPECT_EQ(Scr.CurKuiPerp[3], 1);

    Screen(1);  // the commit keeps what the grid shows
    EXPECT_EQ(App.ModifiedSinceSave, -1);
    EXPECT_EQ(Soil(1, 1).DosoCount, 2);
    EXPECT_EQ(Soil(1, 2).DosoCount, 1);
    EXPECT_EQ(Soil(2, 1).DosoCount, 0);
}

TEST_F(SoilEntryTest, CopiesAskFirstAndSpreadTheShownLayers)
{
    TypeLayer(1, "-12", "18", "10");
    TypeLayer(2, "-20", "19", "30");

    ui_.Expect(MsgAnswer::No);
    user::Click(*K5().Bt_gm5[0]);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].title, "確認");
    EXPECT_EQ(ui_.shown()[0].text,
              "法線直角方向の杭の土層データを現在表示している土層データでコピーします。\rよろしいですか？");
    EXPECT_EQ(ui_.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Soil(1, 2).DosoCount, 0) << "No copies nothing";

    // The perpendicular copy: the other piles of parallel row 1, each
    // keeping its own first-layer top.
    Prj.KuiTable[1][3].KuiDoso.DosoTop[1] = -11;
    ui_.Expect(MsgAnswer::Yes);
    user::Click(*K5().Bt_gm5[0]);
    for (int q = 2; q <= 3; ++q) {
        EXPECT_EQ(Soil(1, q).DosoCount, 2) << q;
        EXPECT_EQ(Soil(1, q).NValue[2], 30) << q;
    }
    EXPECT_EQ(Soil(1, 3).DosoTop[1], -11);
    EXPECT_EQ(Soil(1, 3).DosoTop[2], -20);
    EXPECT_EQ(Soil(2, 1).DosoCount, 0) << "parallel row 2 is not written";

    // The parallel copy: row 2 takes row 1 pile by pile, tops included.
    ui_.Expect(MsgAnswer::Yes);
    user::Click(*K5().Bt_gm5[1]);
    EXPECT_EQ(
        ui_.shown().back().text,
        "法線平行方向の杭の列毎の土層データを現在表示している杭の列毎の土層データでコピーします。\rよろしいですか？");
    EXPECT_EQ(Soil(2, 3).DosoTop[1], -11);
    EXPECT_EQ(Soil(2, 1).DosoTop[1], -12);
    EXPECT_EQ(Soil(2, 2).UnitWeight[1], 18);
}

TEST_F(SoilEntryTest, GroundSurfaceCommandListsWhatIsMissing)
{
    Screen(1, 1);
    Enter(K().Txt_gm01_[2], "", *K().Txt_gm01_[0]);
    Enter(K().Txt_gm01_[8], "", *K().Txt_gm01_[0]);
    Screen(5);
    ui_.Expect(MsgAnswer::Ok);
    user::Click(*K5().Bt_gm5[2]);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "次のデータが入力されておりません\r\r\t上部工天端高\r\t法勾配終点位置\r");
    EXPECT_EQ(ui_.shown()[0].title, App.AppTitle);
    EXPECT_EQ(ui_.shown()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(Soil(1, 1).DosoCount, 0) << "nothing is computed";
    EXPECT_EQ(Cell(1, 1), "");
}

// The command reads the deck gradient the project holds, not the box of the
// superstructure screen, which shows it only once that screen is shown again
// (after Open, the gradient of the project before).
TEST_F(SoilEntryTest, GroundSurfaceCommandReadsTheGradientTheProjectHolds)
{
    Screen(2);
    Screen(5);
    Prj.Jobuko.Apron = kMissingValue;
    ui_.Expect(MsgAnswer::Ok);
    user::Click(*K5().Bt_gm5[2]);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "次のデータが入力されておりません\r\r\tエプロン勾配\r");
    EXPECT_EQ(Soil(1, 1).DosoCount, 0) << "nothing is computed";
}

// 設計水深 is a level: a depth typed as one (9, 5) would put the sea bed above
// the deck. The command refuses it and computes nothing.
// A design depth above the deck bottom is refused by its box; one left
// above a deck bottom lowered later, by the ground-surface command.
TEST_F(SoilEntryTest, ADesignDepthAboveTheDeckBottomIsRefusedWhereTypedAndByTheGroundSurfaceCommand)
{
    const std::pair<int, const char*> depths[] = {{5, "設計水深 前面"}, {6, "設計水深 背面"}};
    const std::string words = "」9.000 m が上部工下端高 1.500 m よりも高い位置で入力されています。\n"
                              "標高は基準面 (DL±0) からの高さで、基準面より下は負の値で入力して下さい。";
    std::size_t boxes = 0;
    for (const auto& [box, name] : depths) {
        Screen(1, 1);
        ui::TextBox& depth = *K().Txt_gm01_[box];
        const std::string before = S(depth.Text());
        ui_.Expect(MsgAnswer::Ok);
        Enter(&depth, "9", *K().Txt_gm01_[0]);
        ASSERT_EQ(ui_.shown().size(), ++boxes);
        EXPECT_EQ(ui_.shown().back().text, std::string("基本条件画面: 「") + name + words);
        EXPECT_EQ(S(depth.Text()), before) << "the level before stays";
        EXPECT_TRUE(depth.hasFocus());

        // The deck bottom lowered under the depths: the command refuses (the
        // front depth named first).
        ui::TextBox& bottom = *K().Txt_gm01_[3];
        const std::string deckBottom = S(bottom.Text());
        Enter(&bottom, "-30", *K().Txt_gm01_[0]);
        Screen(5);
        ui_.Expect(MsgAnswer::Ok);
        user::Click(*K5().Bt_gm5[2]);
        ASSERT_EQ(ui_.shown().size(), ++boxes);
        EXPECT_EQ(ui_.shown().back().text.rfind("基本条件画面: 「設計水深 前面」", 0), 0u) << ui_.shown().back().text;
        EXPECT_EQ(Soil(1, 1).DosoCount, 0) << "nothing is computed";
        EXPECT_EQ(Cell(1, 1), "");
        Screen(1, 1);
        Enter(&bottom, deckBottom.c_str(), *K().Txt_gm01_[0]);
    }
}

// A layer top above the deck bottom (1.5) is refused where it is typed,
// naming the pile, the layer and the field.
TEST_F(SoilEntryTest, ALayerTopAboveTheDeckBottomIsRefusedWhereTyped)
{
    TypeLayer(1, "-12", "18", "10");
    ui_.Expect(MsgAnswer::Ok);
    user::EditCell(Grid(), 1, 1, "2");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown().back().text,
              "土質条件画面: 法線平行方向 1 列目・法線直角方向 1 列目の杭の第 1 層の「層上限の標高」2.000 m が"
              "上部工下端高 1.500 m よりも高い位置で入力されています。\n"
              "標高は基準面 (DL±0) からの高さで、基準面より下は負の値で入力して下さい。");
    EXPECT_EQ(Cell(1, 1), "-12.000") << "the level before stays";
    user::EditCell(Grid(), 1, 1, "1.5");
    EXPECT_EQ(Cell(1, 1), "1.500") << "the deck bottom itself is taken";
}

TEST_F(SoilEntryTest, GroundSurfaceCommandSetsEveryPilesFirstLayerTop)
{
    // Pile rows across the face at 0.5, 8 and 15.5 m: in front of the
    // slope, on it and behind it.
    ASSERT_EQ(Prj.KuiSpanPerp, (std::vector<double>{0, 0.5, 8, 15.5, 16}));
    TypeLayer(2, "-20", "19", "30");  // a second layer, no first one yet
    user::Click(*K5().Bt_gm5[2]);
    EXPECT_TRUE(ui_.shown().empty());
    const std::array<double, 4> level = {0, -12, -12 + 4 / 1.25 / 2, -8};
    for (int p = 1; p <= 2; ++p)
        for (int q = 1; q <= 3; ++q) {
            EXPECT_DOUBLE_EQ(Soil(p, q).DosoTop[1], level[q]) << p << "," << q;
            EXPECT_EQ(Prj.KuiTable[p][q].KuiFsk.HeadLevel, 2.5);
        }
    EXPECT_EQ(Cell(1, 1), "-12.000") << "the shown pile's top in the grid";
    EXPECT_EQ(Cell(2, 1), "-20.000") << "the other cells stay";
    Shot("soil_ground");

    // Another pile shown: its top comes from the model; the grid as it
    // stood went into pile (1)(1).
    user::Choose(*K5().Cmb_gm50[1], K5().Cmb_gm50[1]->List(1));
    EXPECT_EQ(Cell(1, 1), "-10.400");
    EXPECT_EQ(Soil(1, 1).DosoCount, 2);
}

TEST_F(SoilEntryTest, ForTheAlphaBoxesTheFormatCountsAndLettersAndExtraDecimalsAreRefused)
{
    ui::TextBox& box = *K5().Txt_gm4[0];
    for (const auto& [typed, shown] : std::vector<std::pair<const char*, const char*>>{{"", "0.0"}, {"1.5", "1.5"}}) {
        box.SetText(typed);
        box.LostFocus();
        EXPECT_EQ(Text(&box), shown) << typed;
    }
    EXPECT_TRUE(ui_.shown().empty()) << "nothing refused";
    box.SetText("abc");
    ui_.Expect(MsgAnswer::Ok);
    box.LostFocus();
    EXPECT_EQ(ui_.shown().size(), 1u) << "a text that is no number is refused";
    EXPECT_NE(Text(&box), "abc");
    box.SetText("1.25");
    ui_.Expect(MsgAnswer::Ok);
    box.LostFocus();
    EXPECT_EQ(ui_.shown().size(), 2u) << "a decimal more than the box shows is refused, not rounded";
    EXPECT_NE(Text(&box), "1.3");
    box.SetText("-2");
    ui_.Expect(MsgAnswer::Ok);
    box.LostFocus();
    EXPECT_EQ(ui_.shown().size(), 3u) << "a negative α is refused";
}

}  // namespace soil_entry_test
