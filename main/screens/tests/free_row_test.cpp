// A row typed into a grid's free line is stored as the screen shows it, or
// the screen is not left: a value without its key (the upper limit of a
// corrosion band or a self weight, the x of a load) or without a list cell
// the store needs is named in a message when the user switches screens or
// saves, and the focus goes back to the cell it lacks. A row emptied again
// leaves nothing.
#include "main/model/writer.h"
#include "main/screens/core/stored_rows.h"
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

struct FreeRowCase {
    const char* name;
    GridOnScreen on;
    std::vector<CellStep> typed;
    const char* refusal;           // the message of the refused leave; nullptr: the screen is left
    int focusCol;                  // the cell the focus goes back to
    std::vector<CellStep> mended;  // what the user then does to leave (refused rows)
    const char* why;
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

class FreeRowTest : public MainWindowTest, public testing::WithParamInterface<FreeRowCase> {
protected:
    FreeRowTest()
        : okGuard_(ok_)
    {
        user::Show(*window_);
    }

    ui::FlexGrid& Grid() { return *GetParam().on.grid(W()); }
    void Open(const fs::path& path)
    {
        ok_.ExpectFile(path.string());
        W().Menu_FileOpen->trigger();
        ASSERT_GT(Prj.KuiCountPara(), 0);
    }
    void Do(const CellStep& step)
    {
        ui::FlexGrid& grid = Grid();
        const int row = GetParam().on.freeRow;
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
        for (int c = 1; c < Grid().Cols(); ++c) texts.push_back(S(Grid().TextMatrix(GetParam().on.freeRow, c)));
        return texts;
    }
    /// Tries to leave the screen for another by its tool-bar button.
    void Leave()
    {
        const int other = GetParam().on.screen == 1 ? 3 : 1;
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
};

TEST_P(FreeRowTest, TheRowIsStoredAsShownOrTheLeaveIsRefused)
{
    const FreeRowCase& c = GetParam();
    Open(bin_.path() / "samples" / c.on.sample);
    ShowPage(c.on.screen, c.on.page);
    ASSERT_TRUE(Shown() == std::vector<std::string>(Shown().size(), ""))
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

    const std::vector<std::string> shown = Shown();
    const std::size_t before = ok_.shown().size();
    Leave();
    EXPECT_EQ(ok_.shown().size(), before) << "left without a word";
    ShowPage(c.on.screen, c.on.page);
    EXPECT_TRUE(Shown() == shown) << c.why << ": after a switch the row is what the store holds";

    const fs::path saved = bin_.path() / "saved.qsb";
    ok_.ExpectFile(saved.string());
    W().Menu_FileSaveAs->trigger();
    ASSERT_TRUE(fs::exists(saved));
    Open(saved);
    ShowPage(c.on.screen, c.on.page);
    EXPECT_TRUE(Shown() == shown) << c.why << ": the saved project holds what the screen showed";
}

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
};

INSTANTIATE_TEST_SUITE_P(Grids, FreeRowTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace free_row_test
