// The keyboard and the wheel over every kind of cell: every column of every
// grid of screens 1 to 7 as the screens build them (value, key, list, rule
// and read-only cells alike), every box and list, and the boxes of the
// correction-coefficient dialog, under each class of key a keyboard sends
// without choosing a value (BackSpace, Delete, Space, a letter, Insert,
// Home, End, Page Up/Down, a function key, the arrows, Tab, Enter, Esc,
// Ctrl+A/C/V/X/Z/Y with a text on the clipboard that is no number), on a
// clicked cell and in its open editor, and the wheel over every closed
// control and every open editor. Each key is followed by a click on a box of
// the page; a group of them by a switch to another screen and back and the
// writer's lines, which must be those of the project as opened. Refusals
// (boxes with OK alone) may be shown; a question may not.
//
// The suite walks the first row of each grid on both samples. With
// QSB_SWEEP_KEYS=1 (scripts/sweep_keys) every row that holds a text and the
// first free one are walked, under the whole keyboard (every letter, F1 to
// F12, Shift and Ctrl forms), on both samples and on a new project.
#include "main/screens/dososcreen.h"
#include "main/screens/frm_doso.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "saved_walk.h"
#include "screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace keyboard_test {

namespace user = ui::user;
using saved_walk::Listed;
using saved_walk::Reachable;

bool WholeKeyboard() { return std::getenv("QSB_SWEEP_KEYS") != nullptr; }

/// A key as the keyboard sends it.
struct KeyClass {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

/// One key of each class a keyboard sends without a deliberate value; the
/// whole keyboard for the sweep.
std::vector<KeyClass> Keys()
{
    std::vector<KeyClass> keys = {
        {"BackSpace", Qt::Key_Backspace},
        {"Delete", Qt::Key_Delete},
        {"Space", Qt::Key_Space},
        {"x", Qt::Key_X},
        {"Insert", Qt::Key_Insert},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"Page Up", Qt::Key_PageUp},
        {"Page Down", Qt::Key_PageDown},
        {"F5", Qt::Key_F5},
        {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
        {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},
        {"Tab", Qt::Key_Tab},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Enter", Qt::Key_Return},
        {"Esc", Qt::Key_Escape},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
    };
    if (!WholeKeyboard()) return keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) {
        const char letter = static_cast<char>('a' + (k - Qt::Key_A));
        keys.push_back({std::string(1, letter), Qt::Key(k)});
        keys.push_back({"Shift+" + std::string(1, letter), Qt::Key(k), Qt::ShiftModifier});
        keys.push_back({"Ctrl+" + std::string(1, letter), Qt::Key(k), Qt::ControlModifier});
    }
    for (int f = 1; f <= 12; ++f) keys.push_back({"F" + std::to_string(f), Qt::Key(Qt::Key_F1 + f - 1)});
    for (const auto& [name, key] : std::vector<std::pair<const char*, Qt::Key>>{
             {"+", Qt::Key_Plus}, {",", Qt::Key_Comma}, {"/", Qt::Key_Slash}, {"*", Qt::Key_Asterisk}})
        keys.push_back({name, key});
    return keys;
}

/// On a focused drop list (closed, or open over a cell) the arrows, Home,
/// End, Page Up/Down and a letter step or find its item: a choice.
bool ChoosesInList(const KeyClass& k)
{
    if (!qobject_cast<QComboBox*>(QApplication::focusWidget())) return false;
    switch (k.key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return k.modifiers == Qt::NoModifier && k.key >= Qt::Key_A && k.key <= Qt::Key_Z;
    }
}

/// In a box the caret stands where the click put it: BackSpace, Delete and
/// Ctrl+X edit its text, and in a box holding no number (the job name) so do
/// the keys that type a character and a paste. Such an edit may change the save, which must
/// then still be written.
bool EditsBox(const KeyClass& k, const ui::TextBox& box)
{
    const bool ctrl = k.modifiers & Qt::ControlModifier;
    if (k.key == Qt::Key_Backspace || k.key == Qt::Key_Delete || (ctrl && k.key == Qt::Key_X)) return true;
    const QString text = user::KeyboardText(k.key, k.modifiers);
    const bool types = !ctrl && text.size() == 1 && text[0] >= QChar(' ') && text[0] != QChar(127);
    return (types || (ctrl && k.key == Qt::Key_V)) && !IsNumeric(S(box.Text()));
}

/// The key pressed where the keyboard's keys go, with a text on the
/// clipboard that is no number (a copy before may have put a number there).
void Press(ui::ControlBase& control, const KeyClass& k)
{
    QApplication::clipboard()->setText("x");
    user::Stroke(control, k.key, k.modifiers);
}

/// Refusals (OK alone) are answered; any other box is a fault.
class RefusalsAnswered : public ScriptedUserIO {
public:
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        if (buttons == MsgButtons::Ok && unusedAnswers() == 0) Expect(MsgAnswer::Ok);
        return ScriptedUserIO::MessageBox(text, title, buttons, icon);
    }
};

/// The rows of a grid walked: the first; for the sweep every row that holds
/// a text and the first free one.
std::vector<int> WalkedRows(const ui::FlexGrid& grid)
{
    if (grid.Rows() <= grid.FixedRows()) return {};
    if (!WholeKeyboard()) return {grid.FixedRows()};
    int last = grid.FixedRows() - 1;
    for (int r = grid.Rows() - 1; r >= grid.FixedRows() && last < grid.FixedRows(); --r)
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
            if (!grid.TextMatrix(r, c).trimmed().isEmpty()) {
                last = r;
                break;
            }
    std::vector<int> rows;
    for (int r = grid.FixedRows(); r <= std::min(grid.Rows() - 1, last + 1); ++r) rows.push_back(r);
    return rows;
}

class KeyboardTest : public saved_walk::SavedWalkTest {
protected:
    KeyboardTest()
        : SavedWalkTest(io_),
          answered_(io_)
    {
    }

    void SwitchTo(int screen, int page)
    {
        W().Toolbar2->SetPressed(screen);
        W().Toolbar2_ButtonClick(screen);
        if (W().CurScreen == screen) user::ChooseTab(*W().ScreenTab(screen), page);
    }

    /// The steps, each followed by a click on the page's box; then away to
    /// another screen and back, and the writer's lines compared (with
    /// `edits`, only written). What differs, or the question nobody
    /// expected, or why the writer cannot write; empty when nothing.
    std::string Fault(int screen, int page, const std::vector<Step>& steps, bool edits) override
    {
        try {
            TakeShown(screen, page);
            for (const Step& step : steps) {
                step.act();
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();  // a list Space opened
                const bool away = away_ && away_->isVisible() && away_->isEnabled();
                if (away) user::Click(*away_);
                // A box edited on purpose may re-lay what a grid derives from it.
                if (!edits && !ShownFault(away).empty()) return shownFault_;
            }
            SwitchTo(screen == 1 ? 3 : 1, 0);
            SwitchTo(screen, page);
            const std::vector<std::string> now = Saved();
            return edits ? std::string() : Differs(now);
        } catch (const std::exception& e) {  // a question, or a value the writer cannot write
            return e.what();
        }
    }
    void ShowAgain(int screen, int page) override { SwitchTo(screen, page); }

    /// Every page of screens 1 to 7, then the dialog.
    void WalkEveryScreen()
    {
        baseline_ = Saved();
        for (int screen = 1; screen <= 7 && !Stop(); ++screen) {
            ui::TabControl& tabs = *W().ScreenTab(screen);
            for (int page = 0; page < tabs.PageCount(); ++page) {
                if (!tabs.TabEnabled(page)) continue;
                SwitchTo(screen, page);
                WalkPage(screen, page, tabs.Frame(page));
            }
        }
        WalkSoilDialog();
    }

    void WalkPage(int screen, int page, QWidget* frame)
    {
        const auto boxes = Reachable<ui::TextBox>(frame);
        const auto lists = Reachable<ui::DropList>(frame);
        const auto grids = Reachable<ui::FlexGrid>(frame);
        away_ = boxes.empty() ? nullptr : boxes.front();
        for (std::size_t g = 0; g < grids.size(); ++g) {
            ui::FlexGrid* grid = grids[g];
            std::vector<Step> steps;
            for (int r : WalkedRows(*grid))
                for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
                    std::ostringstream cell;
                    cell << "grid " << S(grid->Name()) << " " << g << " cell (" << r << ", " << c << ") \""
                         << S(grid->TextMatrix(0, c)) << "\" ";
                    for (const KeyClass& k : keys_)
                        for (bool twice : {false, true})
                            steps.push_back(
                                {Where(screen, page, cell.str() + (twice ? "double-click, " : "click, ") + k.name),
                                 [grid, r, c, twice, k] {
                                     if (!grid->isVisible()) return;  // a refill hid it
                                     if (twice)
                                         user::DoubleClickCell(*grid, r, c);
                                     else
                                         user::ClickCell(*grid, r, c);
                                     if (!ChoosesInList(k)) Press(*grid, k);
                                 }});
                    for (bool twice : {false, true})
                        steps.push_back(
                            {Where(screen, page, cell.str() + (twice ? "double-click, wheel" : "click, wheel")),
                             [this, grid, r, c, twice] {
                                 if (!grid->isVisible()) return;
                                 if (twice)
                                     user::DoubleClickCell(*grid, r, c);
                                 else
                                     user::ClickCell(*grid, r, c);
                                 // Over the editor a double-click opened, and over the cells (the
                                 // edited one scrolled out of view and back), each notch compared.
                                 QWidget* focused = QApplication::focusWidget();
                                 for (int notches : {-3, 3, -1, 1}) {
                                     if (focused && focused != grid && std::abs(notches) == 1)
                                         user::WheelOver(*focused, notches);
                                     else
                                         user::Wheel(*grid, notches);
                                     ShownFault(false);
                                 }
                             }});
                }
            Try(screen, page, steps);
        }
        std::vector<Step> steps, edits;
        for (ui::TextBox* box : boxes) {
            for (const KeyClass& k : keys_)
                (EditsBox(k, *box) ? edits : steps)
                    .push_back({Where(screen, page, "box " + S(box->Name()) + " " + k.name), [box, k] {
                                    if (!box->isVisible() || !box->isEnabled()) return;
                                    user::Click(*box);
                                    Press(*box, k);
                                }});
            steps.push_back({Where(screen, page, "box " + S(box->Name()) + " wheel"), [box] {
                                 if (!box->isVisible() || !box->isEnabled()) return;
                                 user::Click(*box);
                                 user::Wheel(*box, -1);
                             }});
        }
        for (ui::DropList* list : lists) {
            for (const KeyClass& k : keys_)
                steps.push_back({Where(screen, page, "list " + S(list->Name()) + " " + k.name), [list, k] {
                                     if (!list->isVisible() || !list->isEnabled()) return;
                                     user::Focus(*list);
                                     if (!ChoosesInList(k)) Press(*list, k);
                                 }});
            steps.push_back({Where(screen, page, "list " + S(list->Name()) + " wheel"), [list] {
                                 if (!list->isVisible() || !list->isEnabled()) return;
                                 user::Wheel(*list, -1);
                                 user::Wheel(*list, 1);
                             }});
        }
        away_ = boxes.size() > 1 ? boxes[1] : nullptr;  // the first box's click away goes to the second
        Try(screen, page, steps);
        Try(screen, page, edits, true);
    }

    /// The boxes of the correction-coefficient dialog of screen 5, then its
    /// OK: the dialog's own values stay as they were.
    void WalkSoilDialog()
    {
        Try(5, 0, {{Where(5, 0, "the correction-coefficient dialog"), [this] {
                        user::Click(*W().Doso()->Bt_gm5[3]);
                        FrmDoso* dialog = W().Doso()->Dialog();
                        if (!dialog) throw std::logic_error("the dialog did not open");
                        user::Show(*dialog);
                        for (ui::TextBox* box : Reachable<ui::TextBox>(dialog))
                            for (const KeyClass& k : keys_) {
                                user::Click(*box);
                                Press(*box, k);
                            }
                        for (ui::TextBox* box : Reachable<ui::TextBox>(dialog)) user::Wheel(*box, -1);
                        user::Click(*dialog->C_Exit);
                        user::Show(*window_);
                    }}});
    }

    RefusalsAnswered io_;
    ScopedUi answered_;
    const std::vector<KeyClass> keys_ = Keys();
    ui::TextBox* away_ = nullptr;
};

class SampleKeyboardTest : public KeyboardTest, public testing::WithParamInterface<const char*> {};

TEST_P(SampleKeyboardTest, NoKeyAndNoWheelChangesTheSavedFile)
{
    Open(Sample(GetParam()));
    WalkEveryScreen();
    PrintShownFigures();
    EXPECT_TRUE(faults_.empty()) << Listed(faults_);
}

// The RC sample holds the self-weight and RC member grids, the PC sample the
// cap-beam, girder and PC member grids; both the corrosion and soil grids.
INSTANTIATE_TEST_SUITE_P(Samples, SampleKeyboardTest, testing::Values("sample_rc", "sample_pc"));

// Walks over a grid cell's editor with a key, a click away or the wheel,
// with the save compared as a whole; the screens to QSB_SCREENSHOT_DIR when
// it is set.
class CellEditorWalkTest : public KeyboardTest {
protected:
    void Shot(const char* name)
    {
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            W().grab().save(QString("%1/%2.png").arg(dir, name));
        }
    }
};

TEST_F(CellEditorWalkTest, AKeyOnANonlinearAttributeCellAndAClickAwayKeepIt)
{
    Open(Sample("sample_rc"));
    SwitchTo(2, 0);
    baseline_ = Saved();
    ASSERT_GT(baseline_.size(), 714u);
    ASSERT_EQ(baseline_[714], "          1          0          1") << "区間1: 非線形, 線形, 非線形";
    ui::FlexGrid& grid = *J().GridofBlock[0];
    for (const auto& [col, key] : std::vector<std::pair<int, KeyClass>>{
             {3, {"BackSpace", Qt::Key_Backspace}}, {5, {"x", Qt::Key_X}}, {3, {"Space", Qt::Key_Space}}}) {
        user::ClickCell(grid, 1, col);
        Press(grid, key);
        Shot(("attribute_" + key.name).c_str());
        user::Click(*J().Txt_gm11[24]);  // 舗装厚
        EXPECT_EQ(S(grid.TextMatrix(1, col)), "非線形") << key.name;
    }
    Shot("attribute_after_click_away");
    EXPECT_EQ(Differs(Saved()), "");
}

TEST_F(CellEditorWalkTest, TheWheelOverAnOpenKhMethodListStepsNothing)
{
    Open(Sample("sample_rc"));
    SwitchTo(5, 0);
    baseline_ = Saved();
    ASSERT_GT(baseline_.size(), 393u);
    ASSERT_EQ(baseline_[393].substr(0, 11), "          4") << "layer 1: Kh by N (道路橋示方書)";
    ui::NvrGrid& layers = *W().Doso()->GridofDoso;
    const int kh = 6;  // the Kh method column
    ASSERT_EQ(layers.ColKind(kh), 1) << "a drop-list column";
    user::DoubleClickCell(layers, 1, kh);
    QWidget* editor = layers.Editor();
    ASSERT_NE(qobject_cast<QComboBox*>(editor), nullptr);
    user::WheelOver(*editor, -1);  // one notch down
    Shot("kh_list_after_wheel");
    EXPECT_EQ(S(layers.TextMatrix(1, kh)), "4");
    ASSERT_EQ(layers.Editor(), editor) << "still open";
    EXPECT_EQ(S(qobject_cast<QComboBox*>(editor)->currentText()), "4");
    user::ClickCell(layers, 1, 1);
    EXPECT_EQ(S(layers.TextMatrix(1, kh)), "4");
    EXPECT_EQ(Differs(Saved()), "");
}

// The wheel over the cells while the self-weight editor is open: the grid
// scrolls no further than keeps the edited cell in view, the editor stays
// over it, and a weight then typed is the one the cell shows and the save keeps.
TEST_F(CellEditorWalkTest, AWeightTypedAfterTheWheelIsTheCellsAndTheSaves)
{
    Open(Sample("sample_rc"));
    SwitchTo(2, 0);
    ui::FlexGrid& grid = *J().GridofJijyu;
    for (int r = 3; r < grid.Rows(); ++r) {  // rows enough to scroll
        grid.SetTextMatrix(r, 1, QString::number(13 + r));
        grid.SetTextMatrix(r, 2, "21.00");
    }
    grid.SetRows(grid.Rows() + 6);
    user::DoubleClickCell(grid, 2, 2);
    ui::TextBox& editor = *J().Txt_gm100;
    ASSERT_TRUE(editor.Visible());
    user::Wheel(grid, -10);
    Shot("weight_editor_after_wheel");
    const QRect cell = grid.visualRect(grid.model()->index(2, 2));
    EXPECT_GE(cell.top(), grid.rowHeight(0)) << "the edited cell stays below the headings";
    EXPECT_EQ(editor.mapTo(&W(), QPoint(0, 0)), grid.viewport()->mapTo(&W(), cell.topLeft())) << "under the editor";
    editor.SetText("25");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(S(grid.TextMatrix(2, 2)), "25.00");
    SwitchTo(1, 0);
    SwitchTo(2, 0);
    EXPECT_EQ(Prj.Jobuko.Jijyu[Scr.CurDirNo == 1 ? 1 : 2].Weight[2], 25.0) << "the save keeps what the cell showed";
}

// The whole keyboard on a new project saved as it is, for the sweep only.
TEST_F(KeyboardTest, NewProjectUnderTheWholeKeyboard)
{
    if (!WholeKeyboard()) GTEST_SKIP() << "scripts/sweep_keys";
    W().Menu_FileNew->trigger();
    file_ = (config_.path() / "new.qsb").string();
    io_.ExpectFile(file_);
    W().Menu_FileSaveAs->trigger();
    Open(file_);
    WalkEveryScreen();
    PrintShownFigures();
    EXPECT_TRUE(faults_.empty()) << Listed(faults_);
}

}  // namespace keyboard_test
