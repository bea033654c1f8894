// The status-bar hints as a user meets them: focus moved to a box, list or
// option, the mouse moved over a frame, button or check box, a grid cell
// clicked, then the text of the status bar read.
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kihonscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/sekoscreen.h"
#include "main/shell/mainwindow.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>

namespace hint_triggers_test {

namespace fs = std::filesystem;
namespace user = ui::user;

/// What the panel shows before each step, to tell a kept text from a new one.
constexpr const char* kBefore = "（前のヒント）";

// Shared base of the hint tests. It shows the window, since Qt gives focus only within a shown
// one, and adds the two helpers the tests are built on: Open() to load a sample project and
// Panel() to read the hint.
class HintTest : public MainWindowTest {
protected:
    HintTest() { user::Show(*window_); }

    // Loads a sample by its bare name through the File Open menu entry: "sample_rc" becomes
    // samples/sample_rc.qsb under the directory of bin_. The caption check confirms that the
    // project really was loaded before a test relies on it.
    void Open(const char* sample)
    {
        const std::string path = (bin_.path() / "samples" / (std::string(sample) + ".qsb")).string();
        // The file answer has to be queued before the trigger, because the menu action asks for
        // the file while it runs.
        ui_.ExpectFile(path);
        W().Menu_FileOpen->trigger();
        // A fatal assertion leaves only the function it stands in, so after a failure here the
        // calling test still goes on; its later failures may then just follow from this one.
        ASSERT_EQ(App.Caption, "Kelvorina - " + std::string(sample));
    }
    // Gives the text as it was set, not as it is drawn: line breaks put in to fit the bar are seen
    // through ShownText() instead.
    std::string Panel() const { return window_->StatusBar1->PanelText().toStdString(); }
};

/// The mouse comes to rest in the middle of the control.
void Hover(ui::ControlBase& control) { user::MouseMove(control, control.Width() / 2, control.Height() / 2); }

// ---------------------------------------------------------------------------
// One user action on one control of a screen, and the panel after it.

struct HintStep {
    // Bare name as Open() takes it, without directory or extension.
    const char* sample;
    // Both go to Screen() unchanged; the screen number also becomes part of the test's name.
    int screen, page;
    // Free text for failure messages. It stays out of the test name, which cannot hold blanks or
    // punctuation.
    const char* what;
    // Takes the window as an argument because the table is built when the tests are registered,
    // before a fixture has created a window. An entry therefore cannot hold a control and has to
    // look it up when it runs.
    std::function<void(MainWindow&)> act;
    const char* hint;  // nullptr: the panel keeps what it showed; "": it is cleared
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HintStep. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const HintStep& s, std::ostream* out) { *out << "screen " << s.screen << ": " << s.what; }

class HintStepTest : public HintTest, public testing::WithParamInterface<HintStep> {};

// Runs one table entry: load the sample, go to the page, put a known text on the panel, act, then
// compare. Each entry gets its own fixture and window, so entries do not depend on each other's
// order.
TEST_P(HintStepTest, StatusBarShowsTheHintOfTheControl)
{
    const HintStep& s = GetParam();
    Open(s.sample);
    Screen(s.screen, s.page);
    // Must come after Screen(), since a screen switch clears the panel and would wipe the marker.
    // With the marker in place, a cleared panel and an untouched one can be told apart.
    W().ShowHint(kBefore);
    s.act(W());
    // A null hint is turned into the marker: nullptr expects （前のヒント） still there, while "" expects
    // an empty panel. The test for null must stay, as a std::string cannot be compared with a null
    // pointer.
    EXPECT_EQ(Panel(), s.hint ? s.hint : kBefore) << s.what;
}

// Builds names of letters, digits and underscores, as GoogleTest requires. The index runs through
// the whole table and keeps names unique: the first entry is Screen1_0, and the first of screen 2,
// after twelve entries for screen 1, is Screen2_12. An entry inserted in the middle therefore
// renames those after it.
std::string StepName(const testing::TestParamInfo<HintStep>& info)
{
    return "Screen" + std::to_string(info.param.screen) + "_" + std::to_string(info.index);
}

// One test per entry, grouped by screen. When adding one, choose the hint value with care: "" for
// a control that clears the panel, nullptr for one that leaves it alone. The option inside the
// pier-type frame is the one nullptr case here, and it shows that the mouse over a child does not
// count as the mouse over its frame.
INSTANTIATE_TEST_SUITE_P(Screens, HintStepTest,
                         testing::Values(
                             // Screen 1
                             HintStep{"sample_rc",
                                      1,
                                      1,
                                      "focus on the deck length",
                                      [](MainWindow& w) { user::Focus(*w.Kihon()->Txt_gm01_[0]); },
                                      "上部工の長さを入力します"},
                             HintStep{"sample_rc",
                                      1,
                                      1,
                                      "focus on the slab width",
                                      [](MainWindow& w) { user::Focus(*w.Kihon()->Txt_gm01_[4]); },
                                      "連接版幅を入力します（0.0 の場合は連接版はありません）"},
                             HintStep{"sample_rc",
                                      1,
                                      1,
                                      "focus on the front water depth: no hint of its own, the panel clears",
                                      [](MainWindow& w) { user::Focus(*w.Kihon()->Txt_gm01_[5]); },
                                      ""},
                             HintStep{"sample_rc",
                                      1,
                                      3,
                                      "focus on the clay conversion factor",
                                      [](MainWindow& w) { user::Focus(*w.Kihon()->Txt_gm03_[3]); },
                                      "通常 40.0 ～ 80.0 の値を入力します"},
                             HintStep{"sample_rc",
                                      1,
                                      3,
                                      "focus on a convergence limit: no hint of its own, the panel clears",
                                      [](MainWindow& w) { user::Focus(*w.Kihon()->Txt_gm03_[8]); },
                                      ""},
                             HintStep{"sample_rc",
                                      1,
                                      0,
                                      "focus on a pier-type option: no hint of its own, the panel clears",
                                      [](MainWindow& w) { user::Focus(*w.Kihon()->Op_gm0[0]); },
                                      ""},
                             HintStep{"sample_rc",
                                      1,
                                      2,
                                      "focus on a pile-row count: no hint of its own, the panel clears",
                                      [](MainWindow& w) { user::Focus(*w.Kihon()->Txt_gm02_[1]); },
                                      ""},
                             HintStep{"sample_rc",
                                      1,
                                      0,
                                      "mouse over the study-direction frame",
                                      [](MainWindow& w) { Hover(*w.Kihon()->Frm_gm1[2]); },
                                      "計算する検討方向を指定します"},
                             HintStep{"sample_rc",
                                      1,
                                      0,
                                      "mouse over an option inside the pier-type frame: the frame stays silent",
                                      [](MainWindow& w) { Hover(*w.Kihon()->Op_gm0[1]); },
                                      nullptr},
                             HintStep{"sample_rc",
                                      1,
                                      3,
                                      "mouse over the inner convergence frame, not the outer one",
                                      [](MainWindow& w) { Hover(*w.Kihon()->Frm_gm1[10]); },
                                      "各収束誤差を入力します"},
                             HintStep{"sample_rc",
                                      1,
                                      3,
                                      "mouse over the corrosion frame: no hint of its own, the panel clears",
                                      [](MainWindow& w) { Hover(*w.Kihon()->Frm_gm1[8]); },
                                      ""},
                             HintStep{"sample_rc",
                                      1,
                                      3,
                                      "mouse over the corrosion copy button",
                                      [](MainWindow& w) { Hover(*w.Kihon()->Bt_gm1); },
                                      "各杭の腐食データを現在表示してあるデータに全てコピーします"},
                             // Screen 2
                             HintStep{"sample_rc",
                                      2,
                                      0,
                                      "focus on the pavement thickness",
                                      [](MainWindow& w) { user::Focus(*w.Jobuko()->Txt_gm11[24]); },
                                      "上部工の舗装厚を入力します"},
                             HintStep{"sample_rc",
                                      2,
                                      0,
                                      "mouse over the block frame",
                                      [](MainWindow& w) { Hover(*w.Jobuko()->Frm_gm2[0]); },
                                      "上部工の荷重と作用位置を入力します"},
                             HintStep{"sample_pc",
                                      2,
                                      3,
                                      "mouse over the girder-length frame",
                                      [](MainWindow& w) { Hover(*w.Jobuko()->Frm_gm2[13]); },
                                      "ホロー桁の諸元（桁長）を入力します"},
                             // Screen 3
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "focus on the typed diameter",
                                      [](MainWindow& w) { user::Focus(*w.KuiSun()->Txt_gm2[3]); },
                                      "杭径を入力します"},
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "focus on the typed thickness",
                                      [](MainWindow& w) { user::Focus(*w.KuiSun()->Txt_gm2[4]); },
                                      "杭厚さを入力します"},
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "focus on the yield stress",
                                      [](MainWindow& w) { user::Focus(*w.KuiSun()->Txt_gm2[8]); },
                                      "降伏応力度を入力します"},
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "focus on the grade below the joint",
                                      [](MainWindow& w) { user::Focus(*w.KuiSun()->Cmb_gm31[1]); },
                                      "継手位置以降の杭の材質を指定します"},
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "catalogue ticked, then focus on its diameter list",
                                      [](MainWindow& w) {
                                          // A click toggles the box, so it is made only when the
                                          // box is clear; clicking a ticked one would switch the
                                          // catalogue off.
                                          if (w.KuiSun()->Chk_gm03->Value() == 0) user::Click(*w.KuiSun()->Chk_gm03);
                                          // The check box has a hint of its own, which the click
                                          // may have brought up. Writing the marker again leaves
                                          // the focus on the list as the only step that can
                                          // produce the expected text.
                                          w.ShowHint(kBefore);
                                          user::Focus(*w.KuiSun()->Cmb_gm32[0]);
                                      },
                                      "杭径を指定します"},
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "mouse over the catalogue check box",
                                      [](MainWindow& w) { Hover(*w.KuiSun()->Chk_gm03); },
                                      "杭径・杭厚さをカタログ値で指定します"},
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "mouse over the parallel copy button",
                                      [](MainWindow& w) { Hover(*w.KuiSun()->Bt_gm3[1]); },
                                      "各杭の非線形モデルデータを現在表示している非線形モデルデータでコピーします"},
                             HintStep{"sample_rc",
                                      3,
                                      0,
                                      "mouse over the steel-pipe model frame",
                                      [](MainWindow& w) { Hover(*w.KuiSun()->Frm_gm3[8]); },
                                      "杭の非線形モデルを設定します"},
                             // Screen 4
                             HintStep{"sample_rc",
                                      4,
                                      0,
                                      "mouse over the perpendicular copy button",
                                      [](MainWindow& w) { Hover(*w.Seko()->Bt_gm4[0]); },
                                      "全部の杭の打設データを現在表示してある打設データでコピーします"},
                             HintStep{"sample_rc",
                                      4,
                                      0,
                                      "from the perpendicular to the parallel copy button: the same hint",
                                      [](MainWindow& w) {
                                          Hover(*w.Seko()->Bt_gm4[0]);
                                          // Both buttons give the same hint, so without the marker
                                          // in between the text left by the first would pass for
                                          // that of the second.
                                          w.ShowHint(kBefore);
                                          Hover(*w.Seko()->Bt_gm4[1]);
                                      },
                                      "全部の杭の打設データを現在表示してある打設データでコピーします"},
                             HintStep{"sample_rc",
                                      4,
                                      0,
                                      "focus on a driven pile's N value",
                                      [](MainWindow& w) { user::Focus(*w.Seko()->Txt_gm3[1]); },
                                      "杭先端から上方へ杭径の４倍の範囲内の平均N値を入力します"},
                             HintStep{"sample_rc",
                                      4,
                                      0,
                                      "focus on a driving-method option: no hint of its own, the panel clears",
                                      [](MainWindow& w) { user::Focus(*w.Seko()->Op_gm4[0]); },
                                      ""},
                             HintStep{"sample_rc",
                                      4,
                                      0,
                                      "mouse over the pile-weight frame",
                                      [](MainWindow& w) { Hover(*w.Seko()->Frm_gm4[1]); },
                                      "引き抜き時での杭自重の算定方法を指定します"},
                             // Screen 5
                             HintStep{"sample_rc",
                                      5,
                                      0,
                                      "mouse over the ground-surface command",
                                      [](MainWindow& w) { Hover(*w.Doso()->Bt_gm5[2]); },
                                      "各杭の仮想地表面を自動的に計算します"},
                             HintStep{"sample_rc",
                                      5,
                                      0,
                                      "mouse over the correction-coefficient command",
                                      [](MainWindow& w) { Hover(*w.Doso()->Bt_gm5[3]); },
                                      "水平地盤反力係数、水平地盤反力の上限値の補正係数を設定します"},
                             // Screen 6
                             HintStep{"sample_rc",
                                      6,
                                      0,
                                      "focus on the surcharge",
                                      [](MainWindow& w) { user::Focus(*w.Gai()->Txt_gm5[2]); },
                                      "上載荷重を入力します"},
                             HintStep{"sample_rc",
                                      6,
                                      0,
                                      "mouse over the load copy inside the loads frame",
                                      [](MainWindow& w) { Hover(*w.Gai()->Bt_gm6); },
                                      "全部の外力データを現在表示している外力データでコピーします"},
                             HintStep{"sample_rc",
                                      6,
                                      0,
                                      "mouse over the loads frame",
                                      [](MainWindow& w) { Hover(*w.Gai()->Frm_gm6[0]); },
                                      "各条件での外力を設定します"},
                             HintStep{"sample_rc",
                                      6,
                                      0,
                                      "mouse over the crane-state frame",
                                      [](MainWindow& w) { Hover(*w.Gai()->Frm_gm6[2]); },
                                      "クレーンの状態を指定します"},
                             HintStep{"sample_rc",
                                      6,
                                      0,
                                      "mouse over the crane frame around it: no hint of its own, the panel clears",
                                      [](MainWindow& w) { Hover(*w.Gai()->Frm_gm6[4]); },
                                      ""}),
                         StepName);

// ---------------------------------------------------------------------------
// The corrosion and soil grids write the hint of the column of the cell
// the user moves to.

struct ColumnHint {
    // Picks the grid as well as the screen: 1 stands for the corrosion grid, and another value
    // leads to the soil grid of screen 5.
    int screen;
    // Column as ClickCell() counts it; the tables below start at 1.
    int col;
    // Compared whole, so the double-width blanks and unit signs inside the text count too.
    const char* hint;
};

// Names screen and column in the test output. This matters here because the suite has no name
// generator, and its tests carry just a running number.
void PrintTo(const ColumnHint& c, std::ostream* out) { *out << "screen " << c.screen << " column " << c.col; }

class GridColumnHintTest : public HintTest, public testing::WithParamInterface<ColumnHint> {};

// Clicks one cell and expects the hint of its column. The row is the same throughout, so the
// column is what makes the hints differ.
TEST_P(GridColumnHintTest, ClickedCellShowsItsColumnHint)
{
    const ColumnHint& c = GetParam();
    Open("sample_rc");
    // The corrosion grid is on page 3 of screen 1, the soil grid on page 0 of its screen.
    Screen(c.screen, c.screen == 1 ? 3 : 0);
    // Both grids are of one type, so a single reference serves either and the steps after it are
    // shared.
    ui::NvrGrid& grid = c.screen == 1 ? *K().GridofFsk : *W().Doso()->GridofDoso;
    // Written after the screen switch, which clears the panel. A click that writes nothing then
    // leaves the marker and fails the comparison.
    W().ShowHint(kBefore);
    user::ClickCell(grid, 2, c.col);
    EXPECT_EQ(Panel(), c.hint) << "screen " << c.screen << " column " << c.col;
}

// Covers columns 1 to 4 of the corrosion grid and 1 to 11 of the soil grid. Column 6 of the soil
// grid has the long text that the wrapping test below uses; if its opening words change, the
// prefix check in SoilGridHintIsGoneOnTheNextScreen has to follow.
INSTANTIATE_TEST_SUITE_P(
    Columns, GridColumnHintTest,
    testing::Values(
        ColumnHint{1, 1, "腐食の上限の標高の入力方法を指定します"}, ColumnHint{1, 2, "腐食の上限の標高を入力します"},
        ColumnHint{1, 3, "腐食率を入力します"}, ColumnHint{1, 4, "防食方法を入力します"},
        ColumnHint{5, 1, "土層の上限の標高を入力します"},
        ColumnHint{5, 2, "粘土層の粘着基準線（DL=0.0）での粘着力（kN/m2）を入力します"},
        ColumnHint{5, 3, "粘土層の粘着勾配（kN/m3）を入力します"}, ColumnHint{5, 4, "粘土層の粘着力基準高を入力します"},
        ColumnHint{5, 5, "単位体積重量（kN/m3）を入力します"},
        ColumnHint{5,
                   6,
                   "地盤反力係数の計算方法を指定します　　1:直接入力　　2:Kh=1500･N　　3:横山の図　　"
                   "4:N値→Kh値(道路橋示方書)　　5:E0値→Kh値(道路橋示方書)"},
        ColumnHint{5, 7, "土層のN値を入力します"},
        ColumnHint{5, 8, "横方向地盤反力係数（kN/m3）を入力します（kh値直接入力を指定した場合に使用）"},
        ColumnHint{5, 9, "地盤の変形係数（kN/m2）を入力します（E0→kh値（道路橋示方書）を指定した場合に使用"},
        ColumnHint{5, 10, "内部摩擦角φ（度）を入力します"}, ColumnHint{5, 11, "壁面摩擦角δ（度）を入力します"}));

// ---------------------------------------------------------------------------
// A hint stays until another replaces it, or until the screen that gave it is left.

TEST_F(HintTest, PanelIsEmptyAtStartAndAScreenSwitchClearsIt)
{
    // Read before a project is opened, so it concerns the start-up state alone.
    EXPECT_EQ(Panel(), "") << "nothing shown at start-up";
    Open("sample_rc");
    Screen(1, 1);
    user::Focus(*K().Txt_gm01_[1]);
    EXPECT_EQ(Panel(), "上部工の幅を入力します");
    // The panel is read straight after the switch, before a control of screen 3 is focused; a hint
    // from there would hide whether the old one had been cleared.
    Screen(3);
    EXPECT_EQ(Panel(), "") << "the hint of the screen left is gone";
    // Shows that the clearing is no lasting state: the new screen still writes its own hints.
    user::Focus(*W().KuiSun()->Txt_gm2[0]);
    EXPECT_EQ(Panel(), "埋め込み長を含む杭長を入力します");
}

TEST_F(HintTest, SoilGridHintIsGoneOnTheNextScreen)
{
    Open("sample_rc");
    Screen(5);
    user::ClickCell(*W().Doso()->GridofDoso, 2, 6);
    // The opening words are enough here, as the full text is compared in the column table. The
    // check is fatal because an empty panel on screen 6 proves nothing unless a hint was there
    // before.
    ASSERT_TRUE(Panel().starts_with("地盤反力係数の計算方法を指定します"));
    Screen(6);
    EXPECT_EQ(Panel(), "");
}

// The long hint of the soil grid's Kh column: shown whole on two lines inside
// the status bar, the window keeping its width.
TEST_F(HintTest, LongHintWrapsInsideTheStatusBar)
{
    Open("sample_rc");
    // Taken before the hint appears, as the reference for the check that the window has not grown.
    const QSize size = W().size();
    // Where the text breaks depends on the width, so the line count expected below holds only at
    // this size.
    ASSERT_EQ(size, QSize(800, 600));
    Screen(5);
    user::ClickCell(*W().Doso()->GridofDoso, 2, 6);
    // Lets pending layout and resize events run first; the heights and widths read below could
    // otherwise still be the old ones.
    QApplication::processEvents();
    // The whole text and the lines drawn are read separately: the first is the reference, the
    // second carries the line breaks made for display.
    const QString whole = W().StatusBar1->PanelText();
    const QStringList lines = W().StatusBar1->ShownText().split(QLatin1Char('\n'));
    EXPECT_EQ(W().size(), size) << "the hint does not widen the window";
    EXPECT_LE(W().StatusBar1->width(), W().width());
    ASSERT_EQ(lines.size(), 2);
    // Drops ASCII blanks and the ideographic space U+3000, which the hint has between its numbered
    // choices. Blanks may differ around a line break, so just the remaining characters are
    // compared. The string is taken by value because remove() changes it in place.
    const auto withoutBlanks = [](QString s) { return s.remove(QLatin1Char(' ')).remove(QChar(0x3000)); };
    // The lines are joined with nothing between them, so a character lost or doubled at the break
    // would show up as a difference.
    EXPECT_EQ(withoutBlanks(lines.join(QString())), withoutBlanks(whole)) << "nothing cut";
    // Measures each line in the bar's own font, in pixels: a text can be complete in ShownText()
    // and still run past the edge when drawn.
    for (const QString& line : lines)
        EXPECT_LE(W().StatusBar1->fontMetrics().horizontalAdvance(line), W().StatusBar1->width());
    // Two lines need at least twice the font height; a bar that kept the height of one line would
    // hide the second.
    EXPECT_GE(W().StatusBar1->height(), 2 * W().StatusBar1->fontMetrics().height());
    // Going from the long hint to a short one checks that the break is not carried over: equality
    // with the plain text leaves no room for a newline.
    W().ShowHint("土層のN値を入力します");
    EXPECT_EQ(W().StatusBar1->ShownText(), "土層のN値を入力します") << "a short hint is shown whole";
    if (const char* dir = testsupport::ScreenshotDir()) {
        // The short hint has replaced the long one by now, so the saved text is put back for the
        // picture.
        W().ShowHint(whole.toStdString());
        QApplication::processEvents();
        EXPECT_TRUE(W().grab().save(QString::fromStdString((fs::path(dir) / "hint_long.png").string())));
    }
}

TEST_F(HintTest, CranePositionChosenShowsItsHint)
{
    Open("sample_rc");
    Screen(6);
    GaiScreen& g = *W().Gai();
    // A load case with loads, whose positions the crane list offers.
    for (int i = 0; i < g.Cmb_gm60->ListCount() && g.Cmb_gm61->ListCount() == 0; ++i) {
        // Goes through the load cases until one fills the crane list, and stops there with that
        // case still chosen. If none does, the loop runs out and the assertion after it ends the
        // test.
        user::Choose(*g.Cmb_gm60, g.Cmb_gm60->List(i));
        // Refills the crane list for the case just chosen, so that the loop condition reads the
        // count belonging to this case and not to the one before.
        g.Fill_CranePosList();
    }
    // Fatal, since List(0) is read further down and needs at least one entry.
    ASSERT_GT(g.Cmb_gm61->ListCount(), 0) << "a load case of the sample has loads";
    // The choices made in the loop may have left a hint. With the marker written first, an empty
    // panel after the focus shows that the focus cleared it.
    W().ShowHint(kBefore);
    user::Focus(*g.Cmb_gm61);
    EXPECT_EQ(Panel(), "") << "the crane list shows its hint on a choice, not on the focus";
    user::Choose(*g.Cmb_gm61, g.Cmb_gm61->List(0));
    EXPECT_EQ(Panel(), "クレーン荷重の作用位置を指定します");
}

// A box without a hint of its own clears the hint of the box before, which
// named another input.
TEST_F(HintTest, ABoxWithoutAHintClearsTheHintOfAnother)
{
    Open("sample_rc");
    Screen(1, 1);
    // Each pass starts again from the joint list. Without that, box 10 would be tried on a panel
    // already emptied by box 9, and its check would pass whatever it did.
    for (int box : {9, 10}) {  // 設計基準強度, ヤング係数 after a joint condition
        user::Focus(*K().Cmb_gm001[1]);
        // Confirms that there is a hint to clear; otherwise the empty panel expected next would
        // say nothing about the box.
        ASSERT_EQ(Panel(), "連接版と陸地部との結合条件を指定します");
        user::Focus(*K().Txt_gm01_[box]);
        EXPECT_EQ(Panel(), "") << "Txt_gm01(" << box << ")";
    }
    user::Focus(*K().Txt_gm01_[4]);
    ASSERT_EQ(Panel(), "連接版幅を入力します（0.0 の場合は連接版はありません）");
    // Changes the page by its tab and stays on screen 1, so the clearing that goes with a switch
    // to another screen is not what empties the panel. The panel is read after the focus, so tab
    // change and focus are checked together.
    user::ChooseTab(*W().ScreenTab(1), 2);
    user::Focus(*K().Txt_gm02_[0]);
    EXPECT_EQ(Panel(), "") << "a pile-row count after the slab width";
}

// A look at the main window with a hint (QSB_SCREENSHOT_DIR set: kept there).
TEST_F(HintTest, MainWindowWithAHint)
{
    const char* dir = testsupport::ScreenshotDir();
    // Skips before a project is loaded; the macro returns from the test, so the path built from
    // dir at the end never sees a null pointer.
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    Open("sample_rc");
    Screen(3);
    Hover(*W().KuiSun()->Bt_gm3[0]);
    // Comes after the hover, so the panel in the picture shows what the focus left there.
    user::Focus(*W().KuiSun()->Txt_gm2[6]);
    QApplication::processEvents();
    // Checks that the picture could be written; what it shows is for a person to judge.
    EXPECT_TRUE(W().grab().save(QString::fromStdString((fs::path(dir) / "hint_kuisun.png").string())));
}

}  // namespace hint_triggers_test
