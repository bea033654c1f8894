// A typed text that is not a number as a whole, in any number box or
// number cell of screens 1 to 6 and of the correction-coefficient dialog,
// left by Tab, by a click elsewhere or by a switch of screens: the message
// appears, the value held before stays, and the project saves to the same
// bytes as before the typing. Entries whose store would drop other data
// (an emptied deck length, an emptied load position) are refused the same way.
#include "main/model/writer.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/dososcreen.h"
#include "main/screens/frm_doso.h"
#include "main/screens/gaiscreen.h"
#include "platform/ui/events.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>

namespace refused_text_test {

namespace user = ui::user;
namespace fs = std::filesystem;

// Three of the texts start with a digit, so a parser that stops at the first bad character would
// take 3, 1 or 2 from them; "2OO" ends in two letters O. The first entry also selects the text for
// which screenshots are taken.
const std::array<const char*, 4> kNotNumbers = {"3x5", "abc", "1,500", "2OO"};

enum class Leave { Tab, Click, Switch };
const char* LeaveName(Leave how) { return how == Leave::Tab ? "Tab" : how == Leave::Click ? "Click" : "Switch"; }

/// Answers every message box with OK and records it.
class AnswerOk : public ScriptedUserIO {
public:
    // Queues one OK just before the scripted base class uses it up, so a test need not know
    // beforehand how many messages will come. File dialogs are still scripted with ExpectFile.
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        Expect(MsgAnswer::Ok);
        return ScriptedUserIO::MessageBox(text, title, buttons, icon);
    }
};

// Base of the tests below: opens a sample, saves it, and compares messages, shown values and file
// bytes before and after a refused entry.
class RefusedTextTest : public MainWindowTest {
protected:
    RefusedTextTest()
        : okGuard_(ok_)
    {
        // The window must really be shown, because the tests pick their controls by isVisible().
        user::Show(*window_);
    }

    void Open(const char* sample)
    {
        // The path is queued before the menu is triggered, since the file dialog asks for it
        // during the trigger.
        ok_.ExpectFile((bin_ / "samples" / sample).string());
        W().Menu_FileOpen->trigger();
        ASSERT_EQ(Prj.KuiCountPara() > 0, true);
    }
    void SaveAs(const fs::path& path)
    {
        ok_.ExpectFile(path.string());
        W().Menu_FileSaveAs->trigger();
        ASSERT_TRUE(fs::exists(path));
    }
    /// The project as saved now, its saving not counted as an edit.
    std::string SavedBytes(const char* name)
    {
        const fs::path path = bin_.path() / name;
        SaveAs(path);
        return testsupport::ReadBytes(path);
    }
    /// Every message since `from`: `message` (the typed-value message
    /// unless said), at least one.
    void ExpectRefusals(std::size_t from, const std::string& what, const std::string& message = kBadValueMessage)
    {
        // `from` is the number of messages shown before the entry, so at least one more must have
        // come. With 0, every message since the start of the test is checked, those of opening and
        // saving included.
        ASSERT_GT(ok_.shown().size(), from) << what << ": no message";
        for (std::size_t k = from; k < ok_.shown().size(); ++k)
            EXPECT_EQ(message == kBadValueMessage ? FirstLine(ok_.shown()[k].text) : ok_.shown()[k].text, message)
                << what;
    }
    void Shot(std::string name)
    {
        // The name is taken by value so that its blanks can become underscores for the file name.
        // Without a screenshot folder nothing is written.
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        if (const char* dir = testsupport::ScreenshotDir())
            W().grab().save(QString("%1/%2.png").arg(dir, QString::fromStdString(name)));
    }
    // Builds the file's lines straight from the model, with no dialog and no save. It shows what
    // has been stored in Prj, so it can be compared after each typed text without touching the
    // saved state.
    std::vector<std::string> File() const { return Build_ProjectFileLines(Prj, App.DataVersion); }

    // The order of these two members matters: the guard is built from ok_ and must be destroyed
    // before it.
    AnswerOk ok_;
    ScopedUi okGuard_;
};

// ---------------------------------------------------------------------------
// Number boxes: every number box of every page of a screen.

struct BoxScreen {
    const char* sample;
    int screen;
    Leave how;
};
void PrintTo(const BoxScreen& c, std::ostream* os) { *os << "screen " << c.screen << " " << LeaveName(c.how); }

class RefusedBoxTest : public RefusedTextTest, public testing::WithParamInterface<BoxScreen> {
protected:
    /// Another number box of the page to click on, or a list.
    static ui::ControlBase* Elsewhere(QWidget* page, ui::TextBox* left)
    {
        // Takes the first box that is not the one being left; a list serves a page where that box
        // is the only number box.
        for (ui::TextBox* box : NumberBoxes(page))
            if (box != left) return box;
        for (ui::DropList* list : page->findChildren<ui::DropList*>())
            if (list->isVisible() && list->isEnabled()) return list;
        return nullptr;
    }
    /// The number boxes the user can type into on the page shown.
    static std::vector<ui::TextBox*> NumberBoxes(QWidget* page)
    {
        std::vector<ui::TextBox*> boxes;
        for (ui::TextBox* box : page->findChildren<ui::TextBox*>())
            if (box->property("numberBox").toBool() && box->isVisible() && box->isEnabled()) boxes.push_back(box);
        return boxes;
    }
};

TEST_P(RefusedBoxTest, EveryBoxKeepsItsValueAndTheFileItsBytes)
{
    const BoxScreen& c = GetParam();
    Open(c.sample);
    // This save also gives the edit flag its starting point: the check for 0 at the end then shows
    // that the refused texts did not mark the project as modified.
    const std::string savedBefore = SavedBytes("before.qsb");
    const std::vector<std::string> fileBefore = File();
    Switch(c.screen);
    ui::TabControl& tab = *W().ScreenTab(c.screen);
    // Counts the texts typed, so that the test cannot pass by finding no boxes at all.
    int typedInto = 0;
    for (int page = 0; page < tab.PageCount(); ++page) {
        ShowPage(c.screen, page);
        if (tab.Tab() != page) continue;  // a page the pier does not use
        // The boxes are gathered again for each text and must still be as many as here; otherwise
        // index k could mean another box than before.
        const std::size_t count = NumberBoxes(tab.Frame(page)).size();
        for (std::size_t k = 0; k < count; ++k) {
            for (const char* text : kNotNumbers) {
                ShowPage(c.screen, page);
                const std::vector<ui::TextBox*> boxes = NumberBoxes(tab.Frame(page));
                ASSERT_EQ(boxes.size(), count);
                ui::TextBox* box = boxes[k];
                const std::string what = S(box->objectName()) + " #" + std::to_string(k) + " page " +
                                         std::to_string(page) + " \"" + text + "\"";
                const QString before = box->Text();
                const std::size_t messages = ok_.shown().size();
                user::Focus(*box);
                // Emptied first, so that the text typed is the whole content and does not join the
                // digits of the value held before.
                box->SetText("");
                user::Type(*box, QString::fromUtf8(text));
                // Tab and Click move the focus within the page, while Switch leaves the whole
                // screen and comes back to the same page.
                switch (c.how) {
                case Leave::Tab: user::Key(*box, Qt::Key_Tab); break;
                case Leave::Click: user::Click(*Elsewhere(tab.Frame(page), box)); break;
                case Leave::Switch: RoundTrip(c.screen, page); break;
                }
                ExpectRefusals(messages, what);
                // ExpectRefusals accepts several messages, so the exact count is checked here:
                // leaving a box must not refuse the same text twice.
                EXPECT_EQ(ok_.shown().size(), messages + 1) << what << ": one message";
                EXPECT_EQ(box->Text(), before) << what << ": the value before stays";
                ++typedInto;
            }
        }
    }
    EXPECT_GT(typedInto, 0);
    // Goes to a screen other than the one tested, so that whatever leaving it stores is in the
    // project before the comparison.
    Switch(c.screen == 1 ? 2 : 1);
    EXPECT_TRUE(File() == fileBefore) << "no value reached the project";
    // Has to stand before the second save, which would settle the edit flag itself.
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore) << "the saved file is byte-identical";
}

std::vector<BoxScreen> AllBoxScreens()
{
    // Three ways of leaving times five screens give 15 cases on the PC sample, and the three on
    // the RC sample make 18.
    std::vector<BoxScreen> cases;
    for (Leave how : {Leave::Tab, Leave::Click, Leave::Switch})
        for (int screen : {1, 2, 3, 4, 6}) cases.push_back({"sample_pc.qsb", screen, how});  // 5: grid and dialog
    // The RC pier's own boxes (the deck block's inputs).
    for (Leave how : {Leave::Tab, Leave::Click, Leave::Switch}) cases.push_back({"sample_rc.qsb", 2, how});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusedBoxTest, testing::ValuesIn(AllBoxScreens()), [](const auto& row) {
    // Character 7 of the sample's name, counted from 0, is the p of "sample_pc.qsb" or the r of
    // "sample_rc.qsb". A case is then named, for example, PcScreen4Click.
    return std::string(row.param.sample[7] == 'p' ? "Pc" : "Rc") + "Screen" + std::to_string(row.param.screen) +
           LeaveName(row.param.how);
});

// ---------------------------------------------------------------------------
// Grid cells: each kind of number cell, through its editor.

struct CellKind {
    const char* name;
    const char* sample;
    int screen, page;
    // Functions instead of pointers to controls, because the table is built before a test has made
    // its window.
    ui::FlexGrid* (*grid)(MainWindow&);
    ui::TextBox* (*editor)(MainWindow&);  // nullptr: a typed-into grid's own editor
    // The cell must hold a value in the sample; the test stops if it is empty.
    int row, col;
};

struct CellCase {
    CellKind kind;
    Leave how;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.kind.name << " " << LeaveName(c.how); }

class RefusedCellTest : public RefusedTextTest, public testing::WithParamInterface<CellCase> {
protected:
    /// A control of the same page to click on, outside the grid.
    ui::ControlBase* Elsewhere(const CellKind& k)
    {
        // Returns nullptr when the page has neither a usable number box nor a list, which the
        // caller checks before clicking.
        QWidget* page = W().ScreenTab(k.screen)->Frame(k.page);
        for (ui::TextBox* box : page->findChildren<ui::TextBox*>())
            if (box->property("numberBox").toBool() && box->isVisible() && box->isEnabled()) return box;
        for (ui::DropList* list : page->findChildren<ui::DropList*>())
            if (list->isVisible() && list->isEnabled()) return list;
        return nullptr;
    }
};

TEST_P(RefusedCellTest, TheCellKeepsItsValueAndTheFileItsBytes)
{
    const CellKind& k = GetParam().kind;
    const Leave how = GetParam().how;
    Open(k.sample);
    const std::string savedBefore = SavedBytes("before.qsb");
    const std::vector<std::string> fileBefore = File();
    ShowPage(k.screen, k.page);
    ui::FlexGrid& grid = *k.grid(W());
    ASSERT_GT(grid.Rows(), k.row);
    const QString before = grid.TextMatrix(k.row, k.col);
    // An empty cell would prove nothing: a refusal that wipes the cell would look the same as one
    // that keeps its value.
    ASSERT_FALSE(before.isEmpty()) << k.name << ": a cell with a value";

    for (const char* text : kNotNumbers) {
        const std::string what = std::string(k.name) + " \"" + text + "\"";
        ShowPage(k.screen, k.page);
        const std::size_t messages = ok_.shown().size();
        // Two kinds of editor: a separate text box opened by a double click, or the grid's own
        // line edit, opened by F2 on the current cell.
        if (k.editor) {
            user::DoubleClickCell(grid, k.row, k.col);
            ui::TextBox* editor = k.editor(W());
            ASSERT_TRUE(editor->Visible()) << what;
            editor->SetText("");
            user::Type(*editor, QString::fromUtf8(text));
        } else {
            user::ClickCell(grid, k.row, k.col);
            user::Key(grid, Qt::Key_F2);  // opens the cell's editor
            // The cast holds because the rows of kCells without an editor function name grids of
            // type NvrGrid. A new row with nullptr there must do the same.
            auto* line = qobject_cast<QLineEdit*>(static_cast<ui::NvrGrid&>(grid).Editor());
            ASSERT_NE(line, nullptr) << what;
            line->clear();
            for (const QChar ch : QString::fromUtf8(text)) {
                // Qt's key codes for letters are those of the capitals, so "x" is sent with the
                // code of X while its text stays the small letter.
                QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
                QApplication::sendEvent(line, &press);
            }
            // Makes sure the editor took each character; otherwise the refusal would be tested on
            // another text than the one named.
            ASSERT_EQ(line->text().toStdString(), text) << what;
        }
        switch (how) {
        case Leave::Tab:
            // The text box gets the key itself; for the grid's own editor the key goes through the
            // grid.
            if (k.editor)
                user::Key(*k.editor(W()), Qt::Key_Tab);
            else
                user::Key(grid, Qt::Key_Tab);
            break;
        case Leave::Click: {
            ui::ControlBase* other = Elsewhere(k);
            ASSERT_NE(other, nullptr) << what;
            user::Click(*other);
            break;
        }
        // Nothing is left yet: the round trip below is this case's way of leaving.
        case Leave::Switch: break;
        }
        // After Tab or Click the refusal must already have happened, before any change of screen.
        // For Switch there is nothing to check until the round trip.
        if (how != Leave::Switch) {
            // Compares pointers, which works because the loop runs over the same array: true for
            // the first text alone, giving one picture for each cell kind and way of leaving.
            if (text == kNotNumbers[0]) Shot(std::string("refused_") + GetParam().kind.name + "_" + LeaveName(how));
            ExpectRefusals(messages, what);
            EXPECT_EQ(grid.TextMatrix(k.row, k.col), before) << what << ": the cell keeps its value";
        }
        RoundTrip(k.screen, k.page);  // an editor still open is left by the switch
        // Counted from the same start as above. For Switch this is the first check; for the others
        // it makes sure the round trip brought no message of another kind.
        ExpectRefusals(messages, what);
        if (k.editor) {
            EXPECT_FALSE(k.editor(W())->Visible()) << what << ": the refused text went with its editor";
        }
        // The round trip has filled the grid again, so a value changed in the project but not on
        // the screen would show up here.
        EXPECT_EQ(grid.TextMatrix(k.row, k.col), before) << what << ": shown again from the project";
        EXPECT_TRUE(File() == fileBefore) << what << ": nothing stored";
    }
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore) << "the saved file is byte-identical";
}

// Each of these looks up an editor in the window of the running test, for use in the table below.
ui::TextBox* Spacing0(MainWindow& w) { return w.Kihon()->Txt_gm021[0]; }
ui::TextBox* Spacing1(MainWindow& w) { return w.Kihon()->Txt_gm021[1]; }
ui::TextBox* SelfWeight(MainWindow& w) { return w.Jobuko()->Txt_gm100; }
ui::TextBox* CapBeam(MainWindow& w) { return w.Jobuko()->Txt_gm300; }
ui::TextBox* GirderLength(MainWindow& w) { return w.Jobuko()->Txt_gm200; }
ui::TextBox* Member(MainWindow& w) { return w.Jobuko()->Txt_gm220[0]; }
ui::TextBox* Load(MainWindow& w) { return w.Gai()->Txt_gm600; }

// A lambda without captures converts to the function pointer only if its return type matches
// exactly, so those returning an NvrGrid spell out FlexGrid as their result.
const CellKind kCells[] = {
    {"spacing along", "sample_pc.qsb", 1, 2, [](MainWindow& w) { return w.Kihon()->GridofPile[0]; }, Spacing0, 2, 1},
    {"spacing across", "sample_pc.qsb", 1, 2, [](MainWindow& w) { return w.Kihon()->GridofPile[1]; }, Spacing1, 2, 1},
    {"corrosion rate",
     "sample_pc.qsb",
     1,
     3,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Kihon()->GridofFsk; },
     nullptr,
     1,
     3},
    {"self weight", "sample_rc.qsb", 2, 0, [](MainWindow& w) { return w.Jobuko()->GridofJijyu; }, SelfWeight, 1, 2},
    {"member length", "sample_rc.qsb", 2, 0, [](MainWindow& w) { return w.Jobuko()->GridofBlock[0]; }, Member, 1, 1},
    {"cap-beam height", "sample_pc.qsb", 2, 1, [](MainWindow& w) { return w.Jobuko()->GridofGLength; }, CapBeam, 1, 1},
    {"girder length",
     "sample_pc.qsb",
     2,
     3,
     [](MainWindow& w) { return w.Jobuko()->GridofHoroLen; },
     GirderLength,
     1,
     4},
    {"soil N value",
     "sample_pc.qsb",
     5,
     0,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Doso()->GridofDoso; },
     nullptr,
     1,
     7},
    // Refused on the pier whose pile rows stand off the default layout
    // (first row 2.000 from the edge): screen 1 shown again lays nothing out.
    {"soil cohesion",
     "sample_rc.qsb",
     5,
     0,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Doso()->GridofDoso; },
     nullptr,
     1,
     2},
    {"load x", "sample_rc.qsb", 6, 0, [](MainWindow& w) { return w.Gai()->GridofGPow; }, Load, 1, 1},
    {"load V", "sample_rc.qsb", 6, 0, [](MainWindow& w) { return w.Gai()->GridofGPow; }, Load, 1, 2},
};

std::vector<CellCase> AllCells()
{
    // The 11 kinds of cell, each left in three ways, give 33 cases.
    std::vector<CellCase> cases;
    for (const CellKind& kind : kCells)
        for (Leave how : {Leave::Tab, Leave::Click, Leave::Switch}) cases.push_back({kind, how});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cells, RefusedCellTest, testing::ValuesIn(AllCells()), [](const auto& row) {
    // Test names may hold only letters, digits and underscores, so "cap-beam height" left by Tab
    // becomes cap_beam_height_Tab.
    std::string name = row.param.kind.name;
    for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
    return name + "_" + LeaveName(row.param.how);
});

// ---------------------------------------------------------------------------
// Entries whose store would drop other data.

class DataLossTest : public RefusedTextTest, public testing::WithParamInterface<Leave> {};

TEST_P(DataLossTest, AnEmptiedDeckLengthLeavesTheSpacingsAsTyped)
{
    Open("sample_pc.qsb");
    // A copy, not a reference, so that it still holds the old positions after the entry.
    const std::vector<double> spans = Prj.KuiSpanPara;
    const std::string savedBefore = SavedBytes("before.qsb");
    ShowPage(1, 1);
    ui::TextBox* length = K().Txt_gm01_[0];
    const QString before = length->Text();
    user::Focus(*length);
    // No text is typed here: the empty box itself is the entry to be refused, with the same
    // message as a text that is not a number.
    length->SetText("");
    switch (GetParam()) {
    case Leave::Tab: user::Key(*length, Qt::Key_Tab); break;
    case Leave::Click: user::Click(*K().Txt_gm01_[1]); break;
    case Leave::Switch: RoundTrip(1, 1); break;
    }
    // Counting from 0 also requires that opening and saving the sample showed no other message.
    ExpectRefusals(0, "emptied deck length");
    EXPECT_EQ(length->Text(), before);
    // Moves on to the page with the spacing grids, where a lost or newly laid out spacing would be
    // seen.
    RoundTrip(1, 2);
    EXPECT_EQ(Prj.KuiSpanPara, spans) << "the spacings typed stay";
    // Grid row 2 shows the distance between two neighbouring positions: 2.0 and 4.5 would appear
    // as 2.500.
    EXPECT_EQ(S(K().GridofPile[0]->TextMatrix(2, 1)), Shown(spans[2] - spans[1], "#0.000"));
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

TEST_P(DataLossTest, AnEmptiedLoadPositionLeavesTheLoad)
{
    Open("sample_rc.qsb");
    const int c = W().Gai()->CurGaibuCase;
    ShowPage(6, 0);
    // Kept to show that the refusal removes no row from the load case.
    const int loads = Prj.Gaibu.LoadCount[W().Gai()->CurGaibuCase];
    ASSERT_GE(loads, 1);
    const std::string savedBefore = SavedBytes("before.qsb");
    ui::FlexGrid& grid = *W().Gai()->GridofGPow;
    // The row's V is the other value at stake: emptying the position must not take it away.
    const QString x = grid.TextMatrix(1, 1), V = grid.TextMatrix(1, 2);
    user::DoubleClickCell(grid, 1, 1);
    ui::TextBox* editor = W().Gai()->Txt_gm600;
    ASSERT_TRUE(editor->Visible());
    editor->SetText("");
    switch (GetParam()) {
    case Leave::Tab: user::Key(*editor, Qt::Key_Tab); break;
    case Leave::Click: user::Click(*W().Gai()->Txt_gm5[2]); break;
    case Leave::Switch: break;
    }
    // For Switch this is what leaves the editor; for Tab and Click it shows the grid again from
    // the project.
    RoundTrip(6, 0);
    // The refusal differs from that of a bad number: the row still holds values, and this message
    // is compared in full.
    ExpectRefusals(0, "emptied load position", kRowHoldsValuesMessage);
    EXPECT_EQ(grid.TextMatrix(1, 1), x);
    EXPECT_EQ(grid.TextMatrix(1, 2), V) << "the load keeps its V";
    EXPECT_EQ(Prj.Gaibu.LoadCount[W().Gai()->CurGaibuCase], loads);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
    (void)c;
}

/// A typed-into grid's cell emptied in its editor, then left as the test says.
class DataLossGridTest : public RefusedTextTest, public testing::WithParamInterface<Leave> {
protected:
    // `elsewhere` serves Click alone, and `screen` and `page` serve Switch alone. The editor is
    // emptied directly, so no key other than F2 reaches the grid before it is left.
    void EmptyAndLeave(ui::NvrGrid& grid, int row, int col, ui::ControlBase& elsewhere, int screen, int page)
    {
        user::ClickCell(grid, row, col);
        user::Key(grid, Qt::Key_F2);
        // Gives nullptr unless a line edit is open, so an F2 that opened no such editor stops
        // here.
        auto* line = qobject_cast<QLineEdit*>(grid.Editor());
        ASSERT_NE(line, nullptr);
        line->clear();
        switch (GetParam()) {
        case Leave::Tab: user::Key(grid, Qt::Key_Tab); break;
        case Leave::Click: user::Click(elsewhere); break;
        case Leave::Switch: RoundTrip(screen, page); break;
        }
    }
};

TEST_P(DataLossGridTest, AnEmptiedLayerLevelLeavesTheLayersBelow)
{
    Open("sample_pc.qsb");
    ShowPage(5, 0);
    ui::NvrGrid& grid = *W().Doso()->GridofDoso;
    // Without a second layer the check that the layers below stay would have nothing to look at.
    ASSERT_FALSE(grid.TextMatrix(2, 1).isEmpty()) << "a second layer";
    const QString top = grid.TextMatrix(1, 1);
    const std::string savedBefore = SavedBytes("before.qsb");
    // The click goes to a list outside the grid, so the grid itself loses the focus.
    EmptyAndLeave(grid, 1, 1, *W().Doso()->Cmb_gm50[0], 5, 0);
    ExpectRefusals(0, "emptied top level of layer 1", kRowHoldsValuesMessage);
    // Shows the screen anew, so that the two checks below read what the project holds and not what
    // was left in the cells.
    RoundTrip(5, 0);
    EXPECT_EQ(grid.TextMatrix(1, 1), top);
    EXPECT_FALSE(grid.TextMatrix(2, 1).isEmpty()) << "the layers below stay";
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

// A layer whose other values are 0 still carries the layers below: the
// refusal says so.
TEST_F(RefusedTextTest, AnEmptiedLayerLevelAboveOtherLayersSaysWhy)
{
    Open("sample_pc.qsb");
    ShowPage(5, 0);
    ui::NvrGrid& grid = *W().Doso()->GridofDoso;
    ASSERT_FALSE(grid.TextMatrix(2, 1).isEmpty()) << "a second layer";
    // Puts 0 into the layer's other number columns, passing over columns without a format and
    // locked cells. The file is not compared in this test, since these zeros are edits in their
    // own right.
    for (int c = 2; c <= 10; ++c)
        if (!grid.ColFormat(c).isEmpty() && !grid.Locked(1, c)) user::EditCell(grid, 1, c, "0");
    // Confirms the starting point: with another number left in the row, the refusal could be the
    // one about the row's own values instead of the one about the rows below.
    ASSERT_FALSE(OtherNumbersHeld(grid, 1, 1));
    const std::size_t before = ok_.shown().size();
    // The level is emptied last, when the layers below are the one remaining reason to refuse it.
    user::EditCell(grid, 1, 1, "");
    ASSERT_EQ(ok_.shown().size(), before + 1);
    EXPECT_EQ(ok_.shown().back().text, kRowsBelowMessage);
    EXPECT_FALSE(grid.TextMatrix(1, 1).isEmpty());
}

TEST_P(DataLossGridTest, AnEmptiedCorrosionCellLeavesTheRowsBelow)
{
    Open("sample_pc.qsb");
    ShowPage(1, 3);
    ui::NvrGrid& grid = *K().GridofFsk;
    ASSERT_FALSE(grid.TextMatrix(2, 3).isEmpty()) << "a second corrosion row";
    const QString rate = grid.TextMatrix(1, 3);
    const std::string savedBefore = SavedBytes("before.qsb");
    // The cell emptied is the rate in row 1, while row 2 below it is the data that must survive.
    EmptyAndLeave(grid, 1, 3, *K().Txt_gm03_[0], 1, 3);
    ExpectRefusals(0, "emptied rate of corrosion row 1", kRowHoldsValuesMessage);
    RoundTrip(1, 3);
    EXPECT_EQ(grid.TextMatrix(1, 3), rate);
    EXPECT_FALSE(grid.TextMatrix(2, 3).isEmpty()) << "the rows below stay";
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

INSTANTIATE_TEST_SUITE_P(Leaves, DataLossGridTest, testing::Values(Leave::Tab, Leave::Click, Leave::Switch),
                         [](const auto& row) { return std::string(LeaveName(row.param)); });

INSTANTIATE_TEST_SUITE_P(Leaves, DataLossTest, testing::Values(Leave::Tab, Leave::Click, Leave::Switch),
                         [](const auto& row) { return std::string(LeaveName(row.param)); });

// ---------------------------------------------------------------------------
// The correction-coefficient dialog: its boxes left by Tab, by a click on
// another box and by a click on OK, which closes it and stores its values.

enum class DialogLeave { Tab, Click, Ok };

class RefusedFactorTest : public RefusedTextTest, public testing::WithParamInterface<DialogLeave> {};

TEST_P(RefusedFactorTest, EveryBoxKeepsItsValueAndTheFileItsBytes)
{
    Open("sample_pc.qsb");
    const std::string savedBefore = SavedBytes("before.qsb");
    ShowPage(5, 0);
    // A copy of the stored factors, compared after each dialog has been closed.
    const DosoFactorsRecord factors = Prj.DosoFactors;
    for (int i = 0; i < 3; ++i) {
        for (const char* text : kNotNumbers) {
            const std::string what = "Txt_gm4(" + std::to_string(i) + ") \"" + text + "\"";
            // The dialog is opened anew for each text, because the end of each pass closes it.
            user::Click(*W().Doso()->Bt_gm5[3]);  // opens the dialog
            FrmDoso* dialog = W().Doso()->Dialog();
            ASSERT_NE(dialog, nullptr);
            user::Show(*dialog);
            ui::TextBox* box = dialog->Txt_gm4[i];
            const QString before = box->Text();
            // Taken after the dialog is open, so that the count covers this one entry.
            const std::size_t messages = ok_.shown().size();
            user::Focus(*box);
            box->SetText("");
            user::Type(*box, QString::fromUtf8(text));
            switch (GetParam()) {
            case DialogLeave::Tab: user::Key(*box, Qt::Key_Tab); break;
            // The next box in turn: from box 2 the click goes round to box 0.
            case DialogLeave::Click: user::Click(*dialog->Txt_gm4[(i + 1) % 3]); break;
            case DialogLeave::Ok: user::Click(*dialog->C_Exit); break;
            }
            ExpectRefusals(messages, what);
            EXPECT_EQ(ok_.shown().size(), messages + 1) << what;
            // One picture for each way of leaving: the middle box with the first text, provided
            // the dialog is still open.
            if (i == 1 && text == kNotNumbers[0] && dialog->isVisible())
                if (const char* dir = testsupport::ScreenshotDir())
                    dialog->grab().save(QString("%1/refused_factor_%2.png").arg(dir).arg(static_cast<int>(GetParam())));
            // The box can be compared while the dialog is open. Closing it then with OK stores its
            // values, so the comparison of the factors below also covers a store made after the
            // refusal.
            if (dialog->isVisible()) {
                EXPECT_EQ(box->Text(), before) << what;
                user::Click(*dialog->C_Exit);
            }
            EXPECT_FALSE(dialog->isVisible());
            // Qt holds a deferred deletion until the event loop runs, and no loop runs here, so it
            // is carried out by hand. From here on `box` and `dialog` must not be used.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed dialog goes
            EXPECT_EQ(W().Doso()->Dialog(), nullptr);
            // Equal factors after closing show that neither the refused text nor a part of it was
            // stored.
            EXPECT_TRUE(Prj.DosoFactors == factors) << what;
            // Brings the main window back, so that the button can be clicked for the next text.
            user::Show(*window_);
        }
    }
    // Checked before the save that follows, as in the test of the number boxes.
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

INSTANTIATE_TEST_SUITE_P(Leaves, RefusedFactorTest,
                         testing::Values(DialogLeave::Tab, DialogLeave::Click, DialogLeave::Ok), [](const auto& row) {
                             // The enum prints as a number by default, so the cases get readable
                             // names here.
                             return std::string(row.param == DialogLeave::Tab     ? "Tab"
                                                : row.param == DialogLeave::Click ? "Click"
                                                                                  : "Ok");
                         });

}  // namespace refused_text_test
