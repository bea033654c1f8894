// Every cell under every key: a key or mouse action that types no character
// (a click, a double-click, Esc, Tab, Shift+Tab, Enter, the arrows, F2, a
// click elsewhere, a switch of page or screen) changes nothing that is
// saved. The walk goes over every grid of screens 1 to 7 cell by cell, every
// box and list, and the boxes of the correction-coefficient dialog, on both
// samples and on a new project with data typed into every grid; after each
// action the screen is stored as a switch stores it and the writer's lines
// are compared with those of the project as opened. Under the sanitizers
// the walk takes the first row of each grid.
#include "main/screens/dososcreen.h"
#include "main/screens/frm_doso.h"
#include "main/screens/gaiscreen.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "sanitizer_share.h"
#include "saved_walk.h"

#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace every_key_test {

namespace user = ui::user;
using saved_walk::Listed;
using saved_walk::Reachable;

/// Keys the user presses on a cell, a box or a list before the focus goes
/// elsewhere (none: a click alone).
struct Action {
    const char* name;
    std::vector<Qt::Key> keys;

    /// Each key on the control that has the focus within `control` (a
    /// grid's cell editor when open); an arrow not in a drop list, whose
    /// arrows choose an item as a typed character does.
    void act(ui::ControlBase& control) const
    {
        for (Qt::Key key : keys) {
            const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
            if (arrow && qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr) continue;
            auto* focused = dynamic_cast<ui::ControlBase*>(QApplication::focusWidget());
            user::Key(focused ? *focused : control, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
};

const std::vector<Action>& KeyActions()
{
    static const std::vector<Action> actions = {
        {"nothing", {}},
        {"Esc", {Qt::Key_Escape}},
        {"Esc Esc", {Qt::Key_Escape, Qt::Key_Escape}},
        {"Tab", {Qt::Key_Tab}},
        {"Shift+Tab", {Qt::Key_Backtab}},
        {"Enter", {Qt::Key_Return}},
        {"F2", {Qt::Key_F2}},
        {"F2 Esc", {Qt::Key_F2, Qt::Key_Escape}},
        {"Up", {Qt::Key_Up}},
        {"Down", {Qt::Key_Down}},
        {"Left", {Qt::Key_Left}},
        {"Right", {Qt::Key_Right}},
    };
    return actions;
}

/// The last row of a grid that holds a text in a cell that is not fixed.
int LastRowHeld(const ui::FlexGrid& grid)
{
    for (int r = grid.Rows() - 1; r >= grid.FixedRows(); --r)
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
            if (!grid.TextMatrix(r, c).trimmed().isEmpty()) return r;
    return grid.FixedRows() - 1;
}

class EveryKeyTest : public saved_walk::SavedWalkTest {
protected:
    EveryKeyTest()
        : SavedWalkTest(ui_)
    {
    }

    std::string Doc(const char* name) const { return (docs_ / name).string(); }

    /// The steps one after the other, each followed by the focus going to
    /// another control of the page; then the tool bar's button of the
    /// screen stores and refills it, and the writer's lines are compared.
    /// What differs, or the message box nobody expected; empty when nothing.
    std::string Fault(int screen, int page, const std::vector<Step>& steps, bool) override
    {
        try {
            TakeShown(screen, page);
            for (const Step& step : steps) {
                step.act();
                if (other_ && other_->Visible() && other_->Enabled()) user::Focus(*other_);
                if (!ShownFault(true).empty()) return shownFault_;
            }
            W().Toolbar2->SetPressed(screen);
            W().Toolbar2_ButtonClick(screen);
            const std::vector<std::string> now = Saved();
            if (ui_.shown().size() != boxes_) return "a message \"" + ui_.shown().back().text + "\"";
            return Differs(now);
        } catch (const std::logic_error& e) {
            return e.what();
        }
    }
    void ShowAgain(int screen, int page) override
    {
        boxes_ = ui_.shown().size();
        ShowPage(screen, page);
    }

    /// Every cell of every grid, every box and list of screens 1 to 7.
    void WalkEveryScreen()
    {
        baseline_ = Saved();
        boxes_ = ui_.shown().size();
        for (int screen = 1; screen <= 7; ++screen) {
            ui::TabControl& tabs = *W().ScreenTab(screen);
            for (int page = 0; page < tabs.PageCount(); ++page) {
                if (!tabs.TabEnabled(page)) continue;
                ShowPage(screen, page);
                WalkPage(screen, page, tabs.Frame(page));
                // Away to the next page or screen with an editor open.
                const std::vector<ui::FlexGrid*> grids = Reachable<ui::FlexGrid>(tabs.Frame(page));
                if (!grids.empty()) {
                    ui::FlexGrid& grid = *grids.front();
                    const int next = page + 1 < tabs.PageCount() && tabs.TabEnabled(page + 1) ? page + 1 : 0;
                    Try(screen, next, {{Where(screen, page, "page switch with an editor open"), [&] {
                                            user::DoubleClickCell(grid, grid.FixedRows(), grid.Cols() - 1);
                                            user::ChooseTab(tabs, next);
                                        }}});
                }
            }
        }
        WalkSoilDialog();
    }

    void WalkPage(int screen, int page, QWidget* frame)
    {
        const auto boxes = Reachable<ui::TextBox>(frame);
        const auto lists = Reachable<ui::DropList>(frame);
        const auto grids = Reachable<ui::FlexGrid>(frame);
        // The control the focus goes to: a box of the page, else none.
        other_ = boxes.empty() ? nullptr : boxes.front();
        for (std::size_t g = 0; g < grids.size(); ++g) {
            ui::FlexGrid* grid = grids[g];
            // Under the sanitizers the first row of each grid: every column still meets every action.
            const int last = testsupport::SanitizerShare(
                std::min(grid->Rows() - 1, LastRowHeld(*grid) + 1),  // and the first free row
                grid->FixedRows());
            const std::size_t before = faults_.size();
            for (int r = grid->FixedRows(); r <= last && faults_.size() < before + kMaxFaultsPerGrid; ++r)
                for (int c = grid->FixedCols(); c < grid->Cols() && faults_.size() < before + kMaxFaultsPerGrid; ++c) {
                    if (!grid->isVisible()) break;  // a refill hid it
                    std::vector<Step> steps;
                    for (const Action& a : KeyActions())
                        for (bool twice : {false, true}) {
                            std::ostringstream what;
                            what << "grid " << g << " cell (" << r << ", " << c << ") "
                                 << (twice ? "double-click, " : "click, ") << a.name;
                            steps.push_back({Where(screen, page, what.str()), [grid, r, c, twice, &a] {
                                                 if (twice)
                                                     user::DoubleClickCell(*grid, r, c);
                                                 else
                                                     user::ClickCell(*grid, r, c);
                                                 a.act(*grid);
                                             }});
                        }
                    Try(screen, page, steps);
                    if (Stop()) return;
                }
        }
        std::vector<Step> steps;
        for (ui::TextBox* box : boxes)
            for (const Action& a : KeyActions())
                steps.push_back({Where(screen, page, "box " + S(box->Name()) + " " + a.name), [box, &a] {
                                     if (!box->isVisible() || !box->isEnabled()) return;
                                     user::DoubleClick(*box);
                                     a.act(*box);
                                 }});
        for (ui::DropList* list : lists)
            for (const Action& a : KeyActions()) {
                const std::string key = a.name;
                if (key != "Esc" && key != "Tab" && key != "Shift+Tab" && key != "Enter") continue;
                steps.push_back({Where(screen, page, "list " + S(list->Name()) + " " + key), [list, &a] {
                                     if (!list->isVisible() || !list->isEnabled()) return;
                                     user::Focus(*list);
                                     a.act(*list);
                                 }});
            }
        // The focus goes to the first control of the page, or the first box to the second.
        other_ = boxes.size() > 1 ? boxes[1] : nullptr;
        Try(screen, page, steps);
    }

    /// The boxes of the correction-coefficient dialog of screen 5.
    void WalkSoilDialog()
    {
        ShowPage(5, 0);
        user::Click(*W().Doso()->Bt_gm5[3]);
        FrmDoso* dialog = W().Doso()->Dialog();
        ASSERT_NE(dialog, nullptr);
        user::Show(*dialog);
        for (ui::TextBox* box : Reachable<ui::TextBox>(dialog))
            for (const Action& a : KeyActions()) {
                user::DoubleClick(*box);
                a.act(*box);
            }
        user::Click(*dialog->C_Exit);
        user::Show(*window_);
        Try(5, 0, {{Where(5, 0, "the correction-coefficient dialog"), [] {}}});
    }

    // Enough to see the class of a fault, and every grid that has it.
    static constexpr std::size_t kMaxFaultsPerGrid = 3;
    testsupport::TempDir docs_;
    std::size_t boxes_ = 0;
    ui::ControlBase* other_ = nullptr;
};


class SampleWalkTest : public EveryKeyTest, public testing::WithParamInterface<const char*> {};

TEST_P(SampleWalkTest, NoKeyThatTypesNothingChangesTheSavedFile)
{
    Open(Sample(GetParam()));
    WalkEveryScreen();
    PrintShownFigures();
    EXPECT_TRUE(faults_.empty()) << Listed(faults_);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleWalkTest, testing::Values("sample_rc", "sample_pc"));

// A new project, both pile-row counts 3, with a load and a soil layer typed;
// the self-weight grid holds the new project's first range.
TEST_F(EveryKeyTest, NewProjectWithDataInEveryGrid)
{
    W().Menu_FileNew->trigger();
    KihonScreen& k = K();
    ShowPage(1, 2);
    Enter(k.Txt_gm02_[0], "3", *k.Txt_gm02_[1]);
    Enter(k.Txt_gm02_[1], "3", *k.Txt_gm02_[0]);
    ShowPage(6, 0);
    GaiScreen& loads = *W().Gai();
    user::ClickCell(*loads.GridofGPow, 1, 1);
    for (const char* value : {"4", "200"}) {  // x, V; Enter moves on
        user::Type(*loads.GridofGPow, QString(value[0]));
        user::Type(*loads.Txt_gm600, QString::fromUtf8(value + 1));
        user::Key(*loads.Txt_gm600, Qt::Key_Return);
    }
    ShowPage(5, 0);
    ui::NvrGrid& layers = *W().Doso()->GridofDoso;
    for (const auto& [col, text] : std::vector<std::pair<int, const char*>>{{1, "-10"}, {2, "20"}, {3, "2"}})
        user::EditCell(layers, 1, col, text);
    user::ChooseInCell(layers, 1, 6, "2");
    ASSERT_TRUE(ui_.shown().empty()) << ui_.shown().front().text;
    ShowPage(2, 0);
    ASSERT_EQ(S(J().GridofJijyu->TextMatrix(1, 2)), "36.00") << "the new project's first self weight";

    const std::string file = Doc("typed.qsb");
    ui_.ExpectFile(file);
    W().Menu_FileSaveAs->trigger();
    Open(file);
    ASSERT_EQ(Prj.Gaibu.LoadCount[1], 1);
    WalkEveryScreen();
    PrintShownFigures();
    EXPECT_TRUE(faults_.empty()) << Listed(faults_);
}

}  // namespace every_key_test
