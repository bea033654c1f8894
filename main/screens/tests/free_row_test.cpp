// A row typed into a grid's free line is stored as the screen shows it, or
// the screen is not left: a value without its key (the upper limit of a
// corrosion band or a self weight, the x of a load) or without a list cell
// the store needs is named in a message when the user switches screens or
// saves, and the focus goes back to the cell it lacks. A row emptied again
// leaves nothing.
#include "main/model/writer.h"
#include "main/screens/core/doso_tables.h"
#include "main/screens/core/stored_rows.h"
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "platform/ui/events.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

namespace free_row_test {

namespace user = ui::user;
namespace fs = std::filesystem;

/// What the user does in a cell of the free row.
struct CellStep {
    enum class Kind { Type, Choose, Erase } kind;
    int col;
    const char* text = "";  // typed, or the list item chosen
};
CellStep Type(int col, const char* text) { return {CellStep::Kind::Type, col, text}; }
CellStep Choose(int col, const char* item) { return {CellStep::Kind::Choose, col, item}; }
/// The text erased (a grid with its own editor) or typed over by 0 (the
/// overlay editors refuse an empty weight or V: 0 is their empty).
CellStep Erase(int col) { return {CellStep::Kind::Erase, col, "0"}; }

struct GridOnScreen {
    const char* name;
    const char* sample;
    int screen, page;
    ui::FlexGrid* (*grid)(MainWindow&);
    int freeRow;  // the first free row on the RC sample
};

const GridOnScreen kCorrosion{
    "Corrosion", "sample_rc.qsb", 1, 3, [](MainWindow& w) -> ui::FlexGrid* { return w.Kihon()->GridofFsk; }, 3};
const GridOnScreen kSelfWeight{
    "SelfWeight", "sample_rc.qsb", 2, 0, [](MainWindow& w) -> ui::FlexGrid* { return w.Jobuko()->GridofJijyu; }, 3};
ui::FlexGrid* LoadGrid(MainWindow& w) { return w.Gai()->GridofGPow; }
const GridOnScreen kLoads{"Loads", "sample_rc.qsb", 6, 0, LoadGrid, 3};
const GridOnScreen kSoil{
    "Soil", "sample_rc.qsb", 5, 0, [](MainWindow& w) -> ui::FlexGrid* { return w.Doso()->GridofDoso; }, 3};

struct FreeRowCase {
    const char* name;
    GridOnScreen on;
    std::vector<CellStep> typed;
    const char* refusal;           // the message of the refused leave; nullptr: the screen is left
    int focusCol;                  // the cell the focus goes back to
    std::vector<CellStep> mended;  // what the user then does to leave (refused rows)
    const char* why;
    std::vector<std::string> stored = {};  // the row the store shows again; empty: as typed
};
void PrintTo(const FreeRowCase& c, std::ostream* os) { *os << c.name; }

/// Answers every message box with OK and records it.
class AnswerOk : public ScriptedUserIO {
public:
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        Expect(MsgAnswer::Ok);
        return ScriptedUserIO::MessageBox(text, title, buttons, icon);
    }
};

/// The user at the free row of one grid (On()), on a window shown.
class GridRowTest : public MainWindowTest {
protected:
    GridRowTest()
        : okGuard_(ok_)
    {
        user::Show(*window_);
    }

    virtual const GridOnScreen& On() const = 0;
    ui::FlexGrid& Grid() { return *On().grid(W()); }
    void Open(const fs::path& path)
    {
        ok_.ExpectFile(path.string());
        W().Menu_FileOpen->trigger();
        ASSERT_GT(Prj.KuiCountPara(), 0);
    }
    /// The grid's sample opened and its page shown.
    void OpenAtGrid()
    {
        Open(bin_.path() / "samples" / On().sample);
        ShowPage(On().screen, On().page);
    }
    void Do(const CellStep& step)
    {
        ui::FlexGrid& grid = Grid();
        const int row = On().freeRow + rowsBelow_;
        if (auto* nvr = dynamic_cast<ui::NvrGrid*>(&grid)) {
            if (step.kind == CellStep::Kind::Choose)
                user::ChooseInCell(*nvr, row, step.col, QString::fromUtf8(step.text));
            else
                user::EditCell(
                    *nvr, row, step.col, step.kind == CellStep::Kind::Erase ? QString() : QString::fromUtf8(step.text));
            return;
        }
        if (step.kind == CellStep::Kind::Choose) {
            // The list editor is the one the double-click shows over the cell.
            std::vector<ui::DropList*> hidden;
            for (ui::DropList* l : grid.parentWidget()->findChildren<ui::DropList*>())
                if (!l->isVisible()) hidden.push_back(l);
            user::DoubleClickCell(grid, row, step.col);
            ui::DropList* list = nullptr;
            for (ui::DropList* l : hidden)
                if (l->isVisible()) list = l;
            ASSERT_NE(list, nullptr) << "no list over (" << row << ", " << step.col << ")";
            user::Choose(*list, QString::fromUtf8(step.text));
            user::Key(*list, Qt::Key_Tab);
            return;
        }
        // The overlay editors: a key typed on the cell opens the editor with it.
        user::ClickCell(grid, row, step.col);
        for (const QChar ch : QString::fromUtf8(step.text)) user::Type(*ui::events::Focused(), QString(ch));
        auto* editor = dynamic_cast<ui::TextBox*>(ui::events::Focused());
        ASSERT_NE(editor, nullptr) << "no editor over (" << row << ", " << step.col << ")";
        user::Key(*editor, Qt::Key_Tab);
    }
    /// The texts of the free row as shown.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (int c = 1; c < Grid().Cols(); ++c) texts.push_back(S(Grid().TextMatrix(On().freeRow, c)));
        return texts;
    }
    /// Tries to leave the screen for another by its tool-bar button.
    void Leave()
    {
        const int other = On().screen == 1 ? 3 : 1;
        W().Toolbar2->SetPressed(other);
        W().Toolbar2_ButtonClick(other);
    }
    void Shot(const std::string& name)
    {
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            W().grab().save(QString("%1/%2.png").arg(dir, QString::fromStdString(name)));
        }
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ok_.shown()) texts.push_back(box.text);
        return texts;
    }

    AnswerOk ok_;
    ScopedUi okGuard_;
    int rowsBelow_ = 0;  // Do() types this many rows below the free row
};

class FreeRowTest : public GridRowTest, public testing::WithParamInterface<FreeRowCase> {
protected:
    const GridOnScreen& On() const override { return GetParam().on; }
};

TEST_P(FreeRowTest, TheRowIsStoredAsShownOrTheLeaveIsRefused)
{
    const FreeRowCase& c = GetParam();
    OpenAtGrid();
    for (const std::string& text : Shown())
        ASSERT_TRUE(text.empty() || text == kWallFrictionByPhi)
            << "row " << c.on.freeRow << " is free; loads " << Prj.Gaibu.LoadCount[1];
    for (const CellStep& step : c.typed) Do(step);
    const std::vector<std::string> typed = Shown();
    ASSERT_TRUE(Messages().empty()) << "typed without a message: " << Messages().front();

    if (c.refusal) {
        const std::size_t before = ok_.shown().size();
        Leave();
        ASSERT_EQ(ok_.shown().size(), before + 1) << c.why;
        EXPECT_EQ(ok_.shown().back().text, c.refusal) << c.why;
        EXPECT_EQ(W().CurScreen, c.on.screen) << "the screen stays";
        EXPECT_TRUE(W().ScreenTab(c.on.screen)->isVisible());
        EXPECT_EQ(W().ScreenTab(c.on.screen)->Tab(), c.on.page);
        EXPECT_EQ(Grid().Row(), c.on.freeRow);
        EXPECT_EQ(Grid().Col(), c.focusCol) << "the focus is on the cell the row lacks";
        EXPECT_TRUE(Grid().hasFocus());
        EXPECT_TRUE(Shown() == typed) << "the row as typed";
        Shot(std::string("free_row_") + c.name);
        // Saving is refused the same way: the file would not hold the row.
        const fs::path refused = bin_.path() / "refused.qsb";
        W().Menu_FileSaveAs->trigger();
        EXPECT_EQ(ok_.shown().back().text, c.refusal);
        EXPECT_FALSE(fs::exists(refused));
        for (const CellStep& step : c.mended) Do(step);
    }

    const std::vector<std::string> shown = c.stored.empty() ? Shown() : c.stored;
    const std::size_t before = ok_.shown().size();
    Leave();
    EXPECT_EQ(ok_.shown().size(), before) << "left without a word";
    ShowPage(c.on.screen, c.on.page);
    EXPECT_TRUE(Shown() == shown) << c.why << ": after a switch the row is what the store holds";
    Shot(std::string("free_row_") + c.name + "_stored");

    const fs::path saved = bin_.path() / "saved.qsb";
    ok_.ExpectFile(saved.string());
    W().Menu_FileSaveAs->trigger();
    ASSERT_TRUE(fs::exists(saved));
    Open(saved);
    ShowPage(c.on.screen, c.on.page);
    EXPECT_TRUE(Shown() == shown) << c.why << ": the saved project holds what the screen showed";
}

const char* const kSoilRefusal = "土層 3 行目：層上限の標高 を入力して下さい";
// The layer's Kh method is chosen: a layer without one is refused by the
// save (read_back_test).
const std::vector<std::string> kSoilLayerStored = {
    "-30.000", "5.000", "0.000", "0.000", "0.00", "2", "0.0", "0.0", "0.0", "0.0", kWallFrictionByPhi};

const std::vector<FreeRowCase> kCases = {
    {"CorrosionWithoutItsLists",
     kCorrosion,
     {Type(2, "-20"), Type(3, "0.05")},
     "腐食 3 行目：指定方法 を選択して下さい",
     1,
     {Choose(1, "直接入力"), Choose(4, "防食なし")},
     "a band typed in the two number cells was shown and never stored"},
    {"CorrosionWithoutItsProtection",
     kCorrosion,
     {Choose(1, "直接入力"), Type(2, "-20"), Type(3, "0.05")},
     "腐食 3 行目：防食方法 を選択して下さい",
     4,
     {Choose(4, "電気防食")},
     "the last list cell alone keeps the band from the store"},
    {"CorrosionWithoutItsUpperLimit",
     kCorrosion,
     {Choose(1, "直接入力"), Type(3, "0.05"), Choose(4, "防食なし")},
     "腐食 3 行目：範囲上限 を入力して下さい",
     2,
     {Type(2, "-20")},
     "the key typed last"},
    {"CorrosionComplete",
     kCorrosion,
     {Choose(1, "直接入力"), Type(2, "-20"), Type(3, "0.05"), Choose(4, "防食なし")},
     nullptr,
     0,
     {},
     "a complete band is stored"},
    {"CorrosionAtTheVirtualGround",
     kCorrosion,
     {Choose(1, "仮想地表面"), Type(3, "0.05"), Choose(4, "防食なし")},
     nullptr,
     0,
     {},
     "the upper-limit cell is locked and stays empty: the band is stored without it",
     {"仮想地表面", "0.000", "0.050", "防食なし"}},
    {"CorrosionEmptiedAgain",
     kCorrosion,
     {Type(3, "0.05"), Erase(3)},
     nullptr,
     0,
     {},
     "a band typed and erased leaves nothing"},
    {"SelfWeightWithoutItsUpperLimit",
     kSelfWeight,
     {Type(2, "12")},
     "自重 3 行目：範囲上限 を入力して下さい",
     1,
     {Type(1, "16")},
     "a weight typed alone was shown, then dropped at the switch"},
    {"SelfWeightComplete", kSelfWeight, {Type(1, "16"), Type(2, "12")}, nullptr, 0, {}, "a complete range is stored"},
    {"SelfWeightEmptiedAgain",
     kSelfWeight,
     {Type(2, "12"), Erase(2)},
     nullptr,
     0,
     {},
     "a weight typed and erased leaves nothing"},
    {"LoadWithoutItsPosition",
     kLoads,
     {Type(2, "12")},
     "集中荷重 3 行目：x を入力して下さい",
     1,
     {Type(1, "15")},
     "a V typed alone was shown, then dropped at the switch"},
    {"LoadComplete", kLoads, {Type(1, "15"), Type(2, "12")}, nullptr, 0, {}, "a complete load is stored"},
    {"LoadEmptiedAgain", kLoads, {Type(2, "12"), Erase(2)}, nullptr, 0, {}, "a V typed and erased leaves nothing"},
    {"SoilLayerWithoutItsTop",
     kSoil,
     {Type(2, "5"), Choose(6, "2")},
     kSoilRefusal,
     1,
     {Type(1, "-30")},
     "a cohesion typed below the layers was shown and never stored",
     kSoilLayerStored},
    {"SoilLayerComplete",
     kSoil,
     {Type(1, "-30"), Type(2, "5"), Choose(6, "2")},
     nullptr,
     0,
     {},
     "a layer with its top is stored, its empty values as 0",
     kSoilLayerStored},
    {"SoilLayerZeroedAgain",
     kSoil,
     {Type(2, "5"), Type(2, "0")},
     nullptr,
     0,
     {},
     "a cohesion typed and set back to 0 (a value cell is not emptied) leaves nothing",
     {"", "", "", "", "", "", "", "", "", "", kWallFrictionByPhi}},
};

INSTANTIATE_TEST_SUITE_P(Grids, FreeRowTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A list or option that shows other rows in the grid reads it back first: a
// row the read-back would drop keeps the choice from being made, as it keeps
// the screen from being left, and the grid stays as typed. Mended, the row
// goes with the choice into the store.
struct ReReadCase {
    const char* name;
    GridOnScreen on;
    std::vector<CellStep> typed;
    void (*choose)(MainWindow&);         // the user's choice that reads the grid back
    std::string (*chosen)(MainWindow&);  // what the control shows chosen
    void (*chooseBack)(MainWindow&);     // back to the rows typed
    const char* refusal;
    int focusCol;
    std::vector<CellStep> mended;
    std::vector<std::string> stored = {};  // the row the store shows again; empty: as typed
};
void PrintTo(const ReReadCase& c, std::ostream* os) { *os << c.name; }

class ReReadTest : public GridRowTest, public testing::WithParamInterface<ReReadCase> {
protected:
    const GridOnScreen& On() const override { return GetParam().on; }
};

TEST_P(ReReadTest, AChoiceThatWouldDropTheRowIsRefused)
{
    const ReReadCase& c = GetParam();
    OpenAtGrid();
    const std::string first = c.chosen(W());
    for (const CellStep& step : c.typed) Do(step);
    const std::vector<std::string> typed = Shown();
    ASSERT_TRUE(Messages().empty()) << "typed without a message: " << Messages().front();

    c.choose(W());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages().back(), c.refusal);
    EXPECT_EQ(c.chosen(W()), first) << "the choice is not made";
    EXPECT_TRUE(Shown() == typed) << "the row as typed";
    EXPECT_EQ(Grid().Row(), c.on.freeRow);
    EXPECT_EQ(Grid().Col(), c.focusCol) << "the focus is on the cell the row lacks";
    EXPECT_TRUE(Grid().hasFocus());
    Shot(std::string("reread_") + c.name);

    for (const CellStep& step : c.mended) Do(step);
    const std::vector<std::string> mended = c.stored.empty() ? Shown() : c.stored;
    c.choose(W());
    EXPECT_EQ(Messages().size(), 1u) << "chosen without a word: " << Messages().back();
    EXPECT_NE(c.chosen(W()), first);
    c.chooseBack(W());
    EXPECT_EQ(c.chosen(W()), first);
    EXPECT_TRUE(Shown() == mended) << "the row was stored with the choice";
}

KihonScreen& Kihon(MainWindow& w) { return *w.Kihon(); }
GaiScreen& Gai(MainWindow& w) { return *w.Gai(); }
DosoScreen& Doso(MainWindow& w) { return *w.Doso(); }
std::string ListShown(ui::DropList* list) { return S(list->Text()); }

const std::vector<CellStep> kBandWithoutLimit = {Choose(1, "直接入力"), Type(3, "0.05"), Choose(4, "防食なし")};
const char* const kBandRefusal = "腐食 3 行目：範囲上限 を入力して下さい";

INSTANTIATE_TEST_SUITE_P(
    Choices, ReReadTest,
    testing::Values(ReReadCase{"CorrosionPileRow",
                               kCorrosion,
                               kBandWithoutLimit,
                               [](MainWindow& w) { user::Choose(*Kihon(w).Cmb_gm1, " 杭   2 列目"); },
                               [](MainWindow& w) { return ListShown(Kihon(w).Cmb_gm1); },
                               [](MainWindow& w) { user::Choose(*Kihon(w).Cmb_gm1, " 杭   1 列目"); },
                               kBandRefusal,
                               2,
                               {Type(2, "-20")}},
                    ReReadCase{"CorrosionNextPileRow",
                               kCorrosion,
                               kBandWithoutLimit,
                               [](MainWindow& w) { user::Click(*Kihon(w).Bt_gm11[2]); },
                               [](MainWindow& w) { return ListShown(Kihon(w).Cmb_gm1); },
                               [](MainWindow& w) { user::Click(*Kihon(w).Bt_gm11[1]); },
                               kBandRefusal,
                               2,
                               {Type(2, "-20")}},
                    ReReadCase{"LoadCase",
                               kLoads,
                               {Type(2, "12")},
                               [](MainWindow& w) { user::Choose(*Gai(w).Cmb_gm60, "クレーン設置時＋地震時"); },
                               [](MainWindow& w) { return ListShown(Gai(w).Cmb_gm60); },
                               [](MainWindow& w) { user::Choose(*Gai(w).Cmb_gm60, "地震時"); },
                               "集中荷重 3 行目：x を入力して下さい",
                               1,
                               {Type(1, "15")}},
                    ReReadCase{"LoadDirection",
                               kLoads,
                               {Type(2, "12")},
                               [](MainWindow& w) { user::Click(*Gai(w).Op_gm6[1]); },
                               [](MainWindow& w) {
                                   return std::string(Gai(w).Op_gm6[0]->Value() ? "法線直角方向" : "法線平行方向");
                               },
                               [](MainWindow& w) { user::Click(*Gai(w).Op_gm6[0]); },
                               "集中荷重 3 行目：x を入力して下さい",
                               1,
                               {Type(1, "15")}},
                    ReReadCase{"SoilPile",
                               kSoil,
                               {Type(2, "5"), Choose(6, "2")},
                               [](MainWindow& w) { user::Choose(*Doso(w).Cmb_gm50[1], "法線直角方向 杭   2 列目"); },
                               [](MainWindow& w) { return ListShown(Doso(w).Cmb_gm50[1]); },
                               [](MainWindow& w) { user::Choose(*Doso(w).Cmb_gm50[1], "法線直角方向 杭   1 列目"); },
                               kSoilRefusal,
                               1,
                               {Type(1, "-30")},
                               kSoilLayerStored}),
    [](const auto& row) { return std::string(row.param.name); });

// A value typed below an empty row: the message names the empty row and the
// cell it lacks, and the focus goes back to the cell typed into, also when a
// choice that reads the grid back is refused. (The self-weight and load grids
// take no value below an empty row: their editors refuse it as typed.)
struct BelowGapCase {
    const char* name;
    GridOnScreen on;
    CellStep typed;  // into the row below the free row
    const char* refusal;
    void (*choose)(MainWindow&);  // a choice that reads the grid back; nullptr: none
};
void PrintTo(const BelowGapCase& c, std::ostream* os) { *os << c.name; }

class BelowGapTest : public GridRowTest, public testing::WithParamInterface<BelowGapCase> {
protected:
    const GridOnScreen& On() const override { return GetParam().on; }
};

TEST_P(BelowGapTest, TheFocusGoesBackWhereTheValueWasTyped)
{
    const BelowGapCase& c = GetParam();
    OpenAtGrid();
    rowsBelow_ = 1;
    Do(c.typed);
    ASSERT_TRUE(Messages().empty()) << "typed without a message: " << Messages().front();
    const int typedRow = c.on.freeRow + 1;
    const std::string typedText = S(Grid().TextMatrix(typedRow, c.typed.col));
    ASSERT_FALSE(typedText.empty());

    auto expectRefusedAtTypedCell = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages().back(), c.refusal) << "the empty row is named";
        EXPECT_EQ(Grid().Row(), typedRow) << "not the empty row above it";
        EXPECT_EQ(Grid().Col(), c.typed.col);
        EXPECT_TRUE(Grid().hasFocus());
        EXPECT_EQ(S(Grid().TextMatrix(typedRow, c.typed.col)), typedText) << "the value as typed";
    };
    // The user moves to the empty row above before leaving: the focus still
    // goes back to the value's cell.
    user::ClickCell(Grid(), c.on.freeRow, 1);
    if (c.choose) {
        c.choose(W());
        expectRefusedAtTypedCell("a choice that reads the grid back");
        return;
    }
    Leave();
    expectRefusedAtTypedCell("leaving the screen");
    EXPECT_EQ(W().CurScreen, c.on.screen) << "the screen stays";
    Shot(std::string("below_gap_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, BelowGapTest,
    testing::Values(BelowGapCase{"SoilLayerTop", kSoil, Type(1, "-30"), kSoilRefusal, nullptr},
                    BelowGapCase{"SoilCohesion", kSoil, Type(2, "5"), kSoilRefusal, nullptr},
                    BelowGapCase{"SoilPile",
                                 kSoil,
                                 Type(1, "-30"),
                                 kSoilRefusal,
                                 [](MainWindow& w) { user::Choose(*Doso(w).Cmb_gm50[1], "法線直角方向 杭   2 列目"); }},
                    BelowGapCase{
                        "Corrosion", kCorrosion, Type(3, "0.05"), "腐食 3 行目：指定方法 を選択して下さい", nullptr},
                    BelowGapCase{"CorrosionPileRow",
                                 kCorrosion,
                                 Type(3, "0.05"),
                                 "腐食 3 行目：指定方法 を選択して下さい",
                                 [](MainWindow& w) { user::Choose(*Kihon(w).Cmb_gm1, " 杭   2 列目"); }}),
    [](const auto& row) { return std::string(row.param.name); });

class CorrosionCopyRowTest : public GridRowTest {
protected:
    const GridOnScreen& On() const override { return kCorrosion; }
};

// The corrosion copy spreads the rows stored: a row the grid shows but the
// store would drop is named before the copy is asked for, and nothing is copied.
TEST_F(CorrosionCopyRowTest, ARowTheCopyWouldLeaveOutIsNamedFirst)
{
    OpenAtGrid();
    for (const CellStep& step : kBandWithoutLimit) Do(step);
    const Project before = Prj;
    user::Click(*K().Bt_gm1);
    ASSERT_EQ(Messages().size(), 1u) << "no copy question";
    EXPECT_EQ(Messages().back(), kBandRefusal);
    EXPECT_EQ(Grid().Col(), 2);
    EXPECT_TRUE(Prj.KuiTable == before.KuiTable) << "nothing copied";
}

}  // namespace free_row_test
