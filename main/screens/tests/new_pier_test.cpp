// A new pier entered through the screens as a user does, from New to a run
// of the calculation chain: the deck, the pile rows and their spacings, the
// piles' dimensions and driving values, the soil layers (typed for one pile,
// copied to the others, their first layer's top from the ground-surface
// command) and the loads.
#include "main/results/load_kekka.h"
#include "main/results/results_data.h"
#include "main/results/results_window.h"
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/sekoscreen.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace new_pier_test {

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
    /// The main window, or the window given, to QSB_SCREENSHOT_DIR/name.png.
    void Shot(const char* name, QWidget* window = nullptr)
    {
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            (window ? window : &W())->grab().save(QString("%1/%2.png").arg(dir, name));
        }
    }
    /// Screen 1's deck and ground boxes, typed in their order.
    void TypeDeckAndGround(const std::array<const char*, 8>& values)
    {
        KihonScreen& k = K();
        const std::array<int, 8> boxes = {0, 1, 2, 3, 5, 6, 7, 8};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            Enter(k.Txt_gm01_[boxes[i]], values[i], *k.Txt_gm01_[boxes[(i + 1) % boxes.size()]]);
    }
    /// Every pile shown in turn with the screen's two selectors (parallel
    /// row, then the pile within it), `type` run on each.
    void ForEveryPile(ui::DropList& row, ui::DropList& pile, int para, int perp, const std::function<void()>& type)
    {
        for (int p = 1; p <= para; ++p) {
            row.SetListIndex(p - 1);
            for (int q = 1; q <= perp; ++q) {
                user::Choose(pile, pile.List(q - 1));
                type();
            }
        }
    }
    /// Screen 3: the same dimensions for every pile, chosen with the selectors.
    void TypePileDimensions(int para, int perp, const char* diameter, const char* thickness)
    {
        KuiSunScreen& dims = *W().KuiSun();
        ForEveryPile(*dims.Cmb_gm30[1], *dims.Cmb_gm30[0], para, perp, [&] {
            Enter(dims.Txt_gm2[0], "36", *dims.Txt_gm2[1]);
            Enter(dims.Txt_gm2[1], "0.1", *dims.Txt_gm2[3]);
            Enter(dims.Txt_gm2[3], diameter, *dims.Txt_gm2[4]);
            Enter(dims.Txt_gm2[4], thickness, *dims.Txt_gm2[5]);
            Enter(dims.Txt_gm2[5], thickness, *dims.Txt_gm2[0]);
        });
    }
    /// Screen 4: the tip values of every pile.
    void TypeDriving(int para, int perp)
    {
        SekoScreen& driving = *W().Seko();
        ForEveryPile(*driving.Cmb_gm40[1], *driving.Cmb_gm40[0], para, perp, [&] {
            Enter(driving.Txt_gm3[0], "50", *driving.Txt_gm3[1]);
            Enter(driving.Txt_gm3[1], "42", *driving.Txt_gm3[2]);
            Enter(driving.Txt_gm3[2], "0.8", *driving.Txt_gm3[0]);
        });
    }
    /// Screen 6: two loads of the seismic case, typed cell by cell.
    void TypeLoads()
    {
        GaiScreen& loads = *W().Gai();
        user::ClickCell(*loads.GridofGPow, 1, 1);
        for (const char* value : {"4", "120", "10", "150"}) {  // x, V of each load; Enter moves on
            user::Type(*loads.GridofGPow, QString(value[0]));
            user::Type(*loads.Txt_gm600, QString::fromUtf8(value + 1));
            user::Key(*loads.Txt_gm600, Qt::Key_Return);
        }
    }
    /// Screen 5: every pile's first layer starts at its virtual ground
    /// surface; then the layers of pile (1)(1), a soft clay over a dense
    /// sand, typed and copied to the other piles of its parallel row, then
    /// to the other parallel rows (both questions answered Yes).
    void TypeSoil()
    {
        DosoScreen& soil = *W().Doso();
        ui::NvrGrid& layers = *soil.GridofDoso;
        user::Click(*soil.Bt_gm5[2]);
        const std::vector<std::vector<std::pair<int, const char*>>> typed = {
            {{2, "20"}, {3, "2"}, {4, "-12"}, {5, "6"}, {7, "3"}}, {{1, "-22"}, {5, "10"}, {7, "30"}, {10, "35"}}};
        for (int row = 1; row <= 2; ++row) {
            for (const auto& [col, text] : typed[row - 1]) user::EditCell(layers, row, col, text);
            user::ChooseInCell(layers, row, 6, "2");  // Kh = 1500･N
        }
        EXPECT_EQ(S(layers.TextMatrix(1, 3)), "2.000");
        EXPECT_EQ(S(layers.TextMatrix(2, 10)), "35.0");
        ui_.Expect(MsgAnswer::Yes);
        user::Click(*soil.Bt_gm5[0]);
        ui_.Expect(MsgAnswer::Yes);
        user::Click(*soil.Bt_gm5[1]);
    }
    /// Every pile has the two typed layers, the first from its ground surface.
    void ExpectSoil(int para, const std::vector<double>& top)
    {
        for (int p = 1; p <= para; ++p)
            for (int q = 1; q < static_cast<int>(top.size()); ++q) {
                const KuiDosoRecord& d = Prj.KuiTable[p][q].KuiDoso;
                EXPECT_EQ(d.DosoCount, 2) << p << "," << q;
                EXPECT_DOUBLE_EQ(d.DosoTop[1], top[q]) << p << "," << q;
                EXPECT_EQ(d.DosoTop[2], -22);
                EXPECT_EQ(d.Cohesion[1], 20);
                EXPECT_EQ(d.KhMethod[2], 2);
                EXPECT_EQ(d.Phi[2], 35);
            }
    }
    /// The frame holds the pier at its pile tips only: every other node of
    /// "datalist.csv" has its three degrees of freedom (support code 3), so
    /// the deck's far end is free.
    void ExpectOnlyPileTipsHeld()
    {
        std::ifstream counts(bin_.path() / "pilnumber.qqq");
        int piles = 0;
        counts >> piles;
        std::ifstream frame(bin_.path() / "datalist.csv");
        std::string line;
        ASSERT_TRUE(std::getline(frame, line));
        const int nodes = std::atoi(line.c_str());
        int held = 0;
        for (int n = 0; n < nodes && std::getline(frame, line); ++n) {
            std::istringstream fields(line);
            std::string field;
            for (int f = 0; f < 4; ++f) std::getline(fields, field, ',');
            if (std::atoi(field.c_str()) != 3) ++held;
        }
        EXPECT_GT(piles, 0);
        EXPECT_EQ(held, piles) << "supports other than the pinned pile tips";
    }
    /// Both directions push through elastic steps to a pile's plastic hinge
    /// (the elastic limit) and on to the ultimate state.
    void ExpectPushoverStory()
    {
        ResultsData data;
        ASSERT_TRUE(Load_KekkaFiles(bin_.path(), data));
        for (int d = 0; d < 2; ++d) {
            const KekkaRec& rec = data.KekkaData[d];
            const int elastic = data.ElasticStep[d];
            EXPECT_GE(elastic, 3) << "direction " << d;
            ASSERT_LT(elastic, data.StepRows[d]);
            EXPECT_NE(rec.BendState[elastic + 1].find_first_of("23", 1), std::string::npos)
                << "direction " << d << ": " << rec.BendState[elastic + 1];
            EXPECT_GT(data.UltStep[d], elastic) << "direction " << d;
        }
    }
    /// Saved as `name`, run, and the results window opened and closed;
    /// `shown` message boxes were expected before.
    void SaveRunAndShowResults(const char* name, std::size_t shown, const char* shot)
    {
        const std::string file = Doc(std::string(name) + ".qsb");
        ui_.ExpectFile(file);
        W().Menu_FileSaveAs->trigger();
        ASSERT_TRUE(fs::exists(file));

        W().Menu_RunCal->trigger();
        ASSERT_EQ(ui_.shown().size(), shown) << ui_.shown().back().title << ": " << ui_.shown().back().text;
        for (const char* result :
             {"TVK_WIN.CAL", "WIN_GZT2.CAL", "CAL_FLG", "KEKKA0.DAT", "RSLT0.DAT", "KEKKA1.DAT", "RSLT1.DAT"})
            EXPECT_TRUE(fs::exists(bin_.path() / result)) << result;
        ExpectOnlyPileTipsHeld();
        ExpectPushoverStory();
        ResultsWindow* results = OpenResultsWindow();
        ASSERT_NE(results, nullptr) << "the results window shows the run";
        EXPECT_TRUE(results->isVisible());
        // It belongs to the main window it disables, and stays usable.
        ASSERT_NE(results->windowHandle(), nullptr);
        EXPECT_EQ(results->windowHandle()->transientParent(), W().windowHandle());
        EXPECT_FALSE(W().isEnabled());
        EXPECT_TRUE(results->isEnabled());
        Shot(shot, results);
        results->C_Exit[0].Click();
        EXPECT_TRUE(W().isEnabled());
        EXPECT_EQ(ui_.unusedAnswers(), 0u);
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
    TypeDeckAndGround({"14", "16", "3.5", "2.2", "-12", "-4", "4", "14"});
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

    Screen(3);
    TypePileDimensions(2, 3, "800", "12");
    Shot("new_rc_piles");
    Screen(4);
    TypeDriving(2, 3);
    Screen(6);
    TypeLoads();
    Shot("new_rc_loads");
    Screen(1);
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().text;
    EXPECT_EQ(Prj.KuiTable[2][3].KuiDim.Diameter, 800);
    EXPECT_EQ(Prj.KuiTable[2][3].KuiDriving.TipN, 50);
    EXPECT_EQ(Prj.KuiTable[1][1].KuiDim.Length, 36);
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 2);
    EXPECT_EQ(Prj.Gaibu.Loads[1].X[2], 10);

    Screen(5);
    TypeSoil();
    DosoScreen& soil = *W().Doso();
    ui::NvrGrid& layers = *soil.GridofDoso;
    EXPECT_EQ(S(layers.TextMatrix(1, 1)), "-12.000") << "the front row stands in front of the slope";
    Shot("new_rc_soil");
    user::Choose(*soil.Cmb_gm50[1], soil.Cmb_gm50[1]->List(1));
    EXPECT_EQ(S(layers.TextMatrix(1, 1)), "-10.400") << "the middle row stands on the slope, its top kept by the copy";
    EXPECT_EQ(S(layers.TextMatrix(2, 7)), "30.0") << "copied";

    Screen(1);
    ASSERT_EQ(ui_.shown().size(), 2u) << ui_.shown().back().text;  // the two copy questions
    ExpectSoil(2, {0, -12, -10.4, -8});

    SaveRunAndShowResults("new_rc", 2, "new_rc_results");
}

// A PC pier: three cap-beam rows along the face line carry two spans of
// hollow girders; two pile rows across.
TEST_F(NewPierTest, PcPierFromNewToResults)
{
    W().Menu_FileNew->trigger();
    ASSERT_EQ(Prj.KuiCountPara(), 1) << "the new project";

    // Screen 1: the pier type, the deck and the ground.
    Screen(1, 0);
    KihonScreen& k = K();
    ui_.Expect(MsgAnswer::Ok);  // the new project's single row is too few for a PC pier
    user::Click(*k.Op_gm0[0]);
    ASSERT_TRUE(k.PcPier());
    EXPECT_EQ(LastMessage(), "ＰＣ横桟橋では杭列は２本以上必要です");
    EXPECT_EQ(S(k.Txt_gm02_[0]->Text()), "");
    Shot("new_pc_type");
    user::ChooseTab(*W().ScreenTab(1), 1);
    TypeDeckAndGround({"16", "12", "4", "2.3", "-12", "-4", "3", "9"});
    Shot("new_pc_deck");

    // The pile rows: 3 along the face line (a cap beam on each), 2 across.
    user::ChooseTab(*W().ScreenTab(1), 2);
    Enter(k.Txt_gm02_[0], "3", *k.Txt_gm02_[1]);
    Enter(k.Txt_gm02_[1], "2", *k.Txt_gm02_[0]);
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0, 8, 16, 16})) << "a PC pier's rows stand at the deck ends";
    TypeSpacings(0, {"0", "7.5", "8.5"});
    TypeSpacings(1, {"1.5", "9"});
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0, 7.5, 16, 16}));
    EXPECT_EQ(Prj.KuiSpanPerp, (std::vector<double>{0, 1.5, 10.5, 12}));
    Shot("new_pc_rows");

    // Screen 2: the cap beams, the hollow girder from the catalogue, the
    // girder lengths, the curbs.
    Screen(2, 1);
    JobukoScreen& j = J();
    // a..g: the cap beam's length 2b + 2c + d is the deck's width, 12 m,
    // with a pile-head part of 2 m over each pile column.
    const std::vector<std::pair<int, const char*>> beam = {
        {6, "0.3"}, {7, "2"}, {8, "0.5"}, {9, "7"}, {10, "2"}, {11, "1.5"}, {12, "0.6"}};
    for (std::size_t i = 0; i < beam.size(); ++i)
        Enter(j.Txt_gm11[beam[i].first], beam[i].second, *j.Txt_gm11[beam[(i + 1) % beam.size()].first]);
    user::Click(*j.Bt_gm2[2]);  // the other settings: the cap beam's unit weight
    Enter(j.Txt_gm11[15], "24.5", *j.Txt_gm11[6]);
    for (int row = 1; row <= 3; ++row) {  // h of the cap beam on each row
        user::DoubleClickCell(*j.GridofGLength, row, 1);
        ASSERT_TRUE(j.Txt_gm300->Visible());
        user::Type(*j.Txt_gm300, "1");
        user::Key(*j.Txt_gm300, Qt::Key_Return);
    }
    Shot("new_pc_capbeams");

    user::ChooseTab(*W().ScreenTab(2), 2);
    user::Choose(*j.Cmb_gm21, j.Cmb_gm21->List(3));
    Enter(j.Txt_gm11[16], "20", *j.Txt_gm11[17]);
    Enter(j.Txt_gm11[17], "24.5", *j.Txt_gm11[18]);
    Enter(j.Txt_gm11[18], "24.5", *j.Txt_gm11[23]);
    Enter(j.Txt_gm11[23], "33", *j.Txt_gm11[25]);
    Enter(j.Txt_gm11[25], "25", *j.Txt_gm11[16]);
    Shot("new_pc_girder");

    user::ChooseTab(*W().ScreenTab(2), 3);
    ASSERT_EQ(W().ScreenTab(2)->Tab(), 3) << "the girder lengths open once the cap beam has its section";
    for (int span = 1; span <= 2; ++span)
        for (int col = 4; col <= 5; ++col) {  // L1, L2
            user::DoubleClickCell(*j.GridofHoroLen, span, col);
            ASSERT_TRUE(j.Txt_gm200->Visible());
            user::Type(*j.Txt_gm200, "0.5");
            user::Key(*j.Txt_gm200, Qt::Key_Return);
        }
    Shot("new_pc_lengths");

    user::ChooseTab(*W().ScreenTab(2), 4);
    Enter(j.Txt_gm11[20], "0.5", *j.Txt_gm11[21]);
    Enter(j.Txt_gm11[21], "0.5", *j.Txt_gm11[22]);
    Enter(j.Txt_gm11[22], "0.1", *j.Txt_gm11[19]);
    Enter(j.Txt_gm11[19], "24.5", *j.Txt_gm11[56]);
    Enter(j.Txt_gm11[56], "22.5", *j.Txt_gm11[20]);
    Shot("new_pc_curbs");

    Screen(3);
    TypePileDimensions(3, 2, "1000", "14");
    Shot("new_pc_piles");
    // Saved straight from the piles: the cap beams now have the piles'
    // width (1.0 m) besides their h, and the girder and calculation spans
    // stored follow them without a return to the girder lengths.
    ui_.ExpectFile(Doc("new_pc_piles.qsb"));
    W().Menu_FileSaveAs->trigger();
    ASSERT_TRUE(fs::exists(Doc("new_pc_piles.qsb")));
    EXPECT_EQ(Prj.Jobuko.BeamRows[2].Width, 1);
    EXPECT_EQ(Prj.HoroLen[1].GL, 6.5);
    EXPECT_EQ(Prj.HoroLen[1].KS, 5.5);
    EXPECT_EQ(Prj.HoroLen[2].GL, 7.5);
    EXPECT_EQ(Prj.HoroLen[2].KS, 6.5);
    Screen(4);
    TypeDriving(3, 2);
    Screen(6);
    TypeLoads();
    Shot("new_pc_loads");
    Screen(2, 3);
    EXPECT_EQ(S(j.GridofHoroLen->TextMatrix(1, 2)), "6.50") << "the screen shows what was stored";
    EXPECT_EQ(S(j.GridofHoroLen->TextMatrix(1, 3)), "5.50");
    EXPECT_EQ(S(j.GridofHoroLen->TextMatrix(2, 3)), "6.50");
    Screen(1);
    EXPECT_EQ(ui_.shown().size(), 1u) << LastMessage();
    EXPECT_EQ(Prj.PierType, PierKind::Pc);
    EXPECT_EQ(Prj.HoroSectNo, 3);
    EXPECT_EQ(Prj.Jobuko.HoroPerGirder, 20);
    EXPECT_EQ(Prj.Jobuko.BeamDim[5], 1.5);
    EXPECT_EQ(Prj.Jobuko.BeamRows[3].H, 1);
    EXPECT_EQ(Prj.HoroLen[2].L2, 0.5);
    EXPECT_EQ(Prj.HoroLen[1].KS, 5.5);
    EXPECT_EQ(Prj.Jobuko.Curb[1].Width, 0.5);
    EXPECT_EQ(Prj.KuiTable[3][2].KuiDim.Diameter, 1000);
    EXPECT_EQ(Prj.KuiTable[3][2].KuiDriving.TipN, 50);
    EXPECT_EQ(Prj.Gaibu.LoadCount[1], 2);

    Screen(5);
    TypeSoil();
    Shot("new_pc_soil");
    Screen(1);
    ASSERT_EQ(ui_.shown().size(), 3u) << LastMessage();  // and the two copy questions
    ExpectSoil(3, {0, -12, -8});

    SaveRunAndShowResults("new_pc", 3, "new_pc_results");
}

// Looking at a screen changes nothing saved: a new pier (as New gives it,
// and with 3 × 3 pile rows typed) saved, every page of every screen shown,
// saved again: the same bytes.
struct LookCase {
    const char* rows;  // pile rows typed on screen 1, "" none
    const char* why;
};
class LookingTest : public NewPierTest, public testing::WithParamInterface<LookCase> {};

TEST_P(LookingTest, EveryScreenShownChangesNoSave)
{
    W().Menu_FileNew->trigger();
    if (*GetParam().rows) {
        KihonScreen& k = K();
        Screen(1, 1);
        TypeDeckAndGround({"15", "12", "3.0", "2.0", "-10", "-10", "0", "0"});
        user::ChooseTab(*W().ScreenTab(1), 2);
        Enter(k.Txt_gm02_[0], GetParam().rows, *k.Txt_gm02_[1]);
        Enter(k.Txt_gm02_[1], GetParam().rows, *k.Txt_gm02_[0]);
    }
    ui_.ExpectFile(Doc("before.qsb"));
    W().Menu_FileSaveAs->trigger();
    for (int screen = 1; screen <= 7; ++screen) {
        ui::TabControl& tabs = *W().ScreenTab(screen);
        for (int page = 0; page < tabs.PageCount(); ++page)
            if (tabs.TabEnabled(page)) Screen(screen, page);
    }
    ui_.ExpectFile(Doc("after.qsb"));
    W().Menu_FileSaveAs->trigger();
    ASSERT_TRUE(ui_.shown().empty()) << ui_.shown().front().text;
    std::ifstream before(Doc("before.qsb"), std::ios::binary), after(Doc("after.qsb"), std::ios::binary);
    std::string a, b, differ;
    const auto next = [&] {
        a.clear();
        b.clear();
        const bool left = static_cast<bool>(std::getline(before, a));
        return static_cast<bool>(std::getline(after, b)) || left;
    };
    for (int line = 1; next(); ++line)
        if (a != b) differ += "\n  line " + std::to_string(line) + ": \"" + a + "\" became \"" + b + "\"";
    EXPECT_TRUE(differ.empty()) << GetParam().why << differ;
}

INSTANTIATE_TEST_SUITE_P(
    NewPier, LookingTest,
    testing::Values(LookCase{"", "the project New gives"},
                    LookCase{"3",
                             "3 x 3 pile rows: the member model of screen 2 and the stored load case of screen 6"}));

}  // namespace new_pier_test
