// A new pier entered through the screens as a user does, from New to a run
// of the calculation chain: the deck, the pile rows and their spacings, the
// piles' dimensions and driving values, the soil layers (typed for one pile,
// copied to the others, their first layer's top from the ground-surface
// command) and the loads.
#include "main/results/results_window.h"
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/sekoscreen.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace user = ui::user;

class NewPierTest : public MainWindowTest {
protected:
    NewPierTest() { user::Show(*window_); }

    /// Spacings typed row by row into GridofPile(i), each ended with Enter.
    void TypeSpacings(int i, const std::vector<const char*>& spacings)
    {
        for (std::size_t r = 1; r <= spacings.size(); ++r) {
            user::DoubleClickCell(*K().GridofPile[i], static_cast<int>(r), 1);
            ui::TextBox& editor = *K().Txt_gm021[i];
            ASSERT_TRUE(editor.Visible());
            user::Type(editor, QString::fromUtf8(spacings[r - 1]));
            user::Key(editor, Qt::Key_Return);
        }
    }
    void Shot(const char* name)
    {
        if (const char* dir = std::getenv("SCREENSHOT_DIR")) {
            QApplication::processEvents();
            W().grab().save(QString("%1/%2.png").arg(dir, name));
        }
    }
    std::string Doc(const std::string& name) const { return (docs_.path() / name).string(); }

    testsupport::TempDir docs_;
};

TEST_F(NewPierTest, RcPierFromNewToResults)
{
    W().Menu_FileNew->trigger();
    ASSERT_EQ(Prj.KuiCountPara(), 1) << "the new project";

    // Screen 1: the deck and the ground.
    Screen(1, 1);
    KihonScreen& k = K();
    Enter(k.Txt_gm01_[0], "14", *k.Txt_gm01_[1]);
    Enter(k.Txt_gm01_[1], "16", *k.Txt_gm01_[2]);
    Enter(k.Txt_gm01_[2], "3.5", *k.Txt_gm01_[3]);
    Enter(k.Txt_gm01_[3], "2.2", *k.Txt_gm01_[5]);
    Enter(k.Txt_gm01_[5], "-12", *k.Txt_gm01_[6]);
    Enter(k.Txt_gm01_[6], "-4", *k.Txt_gm01_[7]);
    Enter(k.Txt_gm01_[7], "4", *k.Txt_gm01_[8]);
    Enter(k.Txt_gm01_[8], "14", *k.Txt_gm01_[0]);
    Shot("new_rc_deck");

    // The pile rows: 2 along the face line, 3 across, then their spacings.
    user::ChooseTab(*W().ScreenTab(1), 2);
    Enter(k.Txt_gm02_[0], "2", *k.Txt_gm02_[1]);
    Enter(k.Txt_gm02_[1], "3", *k.Txt_gm02_[0]);
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 13.5, 14}));
    TypeSpacings(0, {"2", "10"});
    TypeSpacings(1, {"1.5", "6.5", "6.5"});
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 2, 12, 14}));
    EXPECT_EQ(Prj.KuiSpanPerp, (std::vector<double>{0, 1.5, 8, 14.5, 16}));
    Shot("new_rc_rows");

    // Screen 3: the dimensions of every pile, chosen with the selectors.
    Screen(3);
    KuiSunScreen& dims = *W().KuiSun();
    for (int p = 1; p <= 2; ++p) {
        dims.Cmb_gm30[1]->SetListIndex(p - 1);
        for (int q = 1; q <= 3; ++q) {
            user::Choose(*dims.Cmb_gm30[0], dims.Cmb_gm30[0]->List(q - 1));
            Enter(dims.Txt_gm2[0], "36", *dims.Txt_gm2[1]);
            Enter(dims.Txt_gm2[1], "0.1", *dims.Txt_gm2[3]);
            Enter(dims.Txt_gm2[3], "800", *dims.Txt_gm2[4]);
            Enter(dims.Txt_gm2[4], "12", *dims.Txt_gm2[5]);
            Enter(dims.Txt_gm2[5], "12", *dims.Txt_gm2[9]);
            Enter(dims.Txt_gm2[9], "1", *dims.Txt_gm2[0]);
        }
    }
    Shot("new_rc_piles");

    // Screen 4: the tip values of every pile.
    Screen(4);
    SekoScreen& driving = *W().Seko();
    for (int p = 1; p <= 2; ++p) {
        driving.Cmb_gm40[1]->SetListIndex(p - 1);
        for (int q = 1; q <= 3; ++q) {
            user::Choose(*driving.Cmb_gm40[0], driving.Cmb_gm40[0]->List(q - 1));
            Enter(driving.Txt_gm3[0], "50", *driving.Txt_gm3[1]);
            Enter(driving.Txt_gm3[1], "42", *driving.Txt_gm3[2]);
            Enter(driving.Txt_gm3[2], "0.8", *driving.Txt_gm3[0]);
        }
    }
    // Screen 6: two loads of the seismic case, typed cell by cell.
    Screen(6);
    GaiScreen& loads = *W().Gai();
    user::ClickCell(*loads.GridofGPow, 1, 1);
    for (const char* value : {"4", "120", "10", "150"}) {  // x, V of each load; Enter moves on
        user::Type(*loads.GridofGPow, QString(value[0]));
        user::Type(*loads.Txt_gm600, QString::fromUtf8(value + 1));
        user::Key(*loads.Txt_gm600, Qt::Key_Return);
    }
    Shot("new_rc_loads");
    Screen(1);
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().text;
    EXPECT_EQ(Prj.KuiTable[2][3].KuiDim.Diameter, 800);
    EXPECT_EQ(Prj.KuiTable[2][3].KuiDriving.TipN, 50);
    EXPECT_EQ(Prj.KuiTable[1][1].KuiDim.Length, 36);
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 2);
    EXPECT_EQ(Prj.Gaibu.Loads[1].X[2], 10);

    // Screen 5: every pile's first layer starts at its virtual ground
    // surface; then the layers of pile (1)(1), a soft clay over a dense
    // sand, typed and copied to the others.
    Screen(5);
    DosoScreen& soil = *W().Doso();
    ui::NvrGrid& layers = *soil.GridofDoso;
    user::Click(*soil.Bt_gm5[2]);
    const std::vector<std::vector<std::pair<int, const char*>>> typed = {
        {{2, "20"}, {3, "2"}, {4, "-12"}, {5, "6"}, {7, "3"}},
        {{1, "-22"}, {5, "10"}, {7, "30"}, {10, "35"}}};
    for (int row = 1; row <= 2; ++row) {
        for (const auto& [col, text] : typed[row - 1]) user::EditCell(layers, row, col, text);
        user::ChooseInCell(layers, row, 6, "2");  // Kh = 1500･N
    }
    EXPECT_EQ(S(layers.TextMatrix(1, 3)), "2.000");
    EXPECT_EQ(S(layers.TextMatrix(2, 10)), "35.0");
    // The other piles of parallel row 1, then parallel row 2, take them.
    ui_.Expect(MsgAnswer::Yes);
    user::Click(*soil.Bt_gm5[0]);
    ui_.Expect(MsgAnswer::Yes);
    user::Click(*soil.Bt_gm5[1]);
    EXPECT_EQ(S(layers.TextMatrix(1, 1)), "-12.000") << "the front row stands in front of the slope";
    Shot("new_rc_soil");
    user::Choose(*soil.Cmb_gm50[1], soil.Cmb_gm50[1]->List(1));
    EXPECT_EQ(S(layers.TextMatrix(1, 1)), "-10.400") << "the middle row stands on the slope, its top kept by the copy";
    EXPECT_EQ(S(layers.TextMatrix(2, 7)), "30.0") << "copied";

    Screen(1);
    ASSERT_EQ(ui_.shown().size(), 2u) << ui_.shown().back().text;  // the two copy questions
    const std::array<double, 4> top = {0, -12, -10.4, -8};
    for (int p = 1; p <= 2; ++p)
        for (int q = 1; q <= 3; ++q) {
            const KuiDosoRecord& d = Prj.KuiTable[p][q].KuiDoso;
            EXPECT_EQ(d.DosoCount, 2) << p << "," << q;
            EXPECT_DOUBLE_EQ(d.DosoTop[1], top[q]) << p << "," << q;
            EXPECT_EQ(d.DosoTop[2], -22);
            EXPECT_EQ(d.Cohesion[1], 20);
            EXPECT_EQ(d.KhMethod[2], 2);
            EXPECT_EQ(d.Phi[2], 35);
        }

    ui_.ExpectFile(Doc("new_rc.qsb"));
    W().Menu_FileSaveAs->trigger();
    ASSERT_TRUE(fs::exists(Doc("new_rc.qsb")));

    W().Menu_RunCal->trigger();
    EXPECT_EQ(ui_.shown().size(), 2u) << ui_.shown().back().title << ": " << ui_.shown().back().text;
    for (const char* name : {"TVK_WIN.CAL", "WIN_GZT2.CAL", "CAL_FLG", "KEKKA0.DAT", "RSLT0.DAT", "KEKKA1.DAT", "RSLT1.DAT"})
        EXPECT_TRUE(fs::exists(bin_.path() / name)) << name;
    ResultsWindow* results = OpenResultsWindow();
    ASSERT_NE(results, nullptr) << "the results window shows the run";
    EXPECT_TRUE(results->isVisible());
    Shot("new_rc_results");
    results->C_Exit[0].Click();
    EXPECT_TRUE(W().isEnabled());
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

}  // namespace
