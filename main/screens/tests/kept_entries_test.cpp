// What the engineer typed is never lost by a slip: a lowered pile-row
// count asks before it drops rows that hold data, an emptied key cell of a
// row that holds values is refused, Esc gives back the value a box or cell
// held, and every refusal holds again the second and third time in a row,
// also when the message box left the window without the focus (as on an X
// server without a window manager).
#include "main/figures/conventions.h"
#include "main/figures/kui_plan.h"
#include "main/figures/text_room.h"
#include "main/model/writer.h"
#include "main/screens/core/doso_tables.h"
#include "main/screens/core/jobuko_editing.h"
#include "main/screens/core/pile_rows.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/dososcreen.h"
#include "main/screens/frm_doso.h"
#include "main/screens/gaiscreen.h"
#include "platform/ui/events.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/picturebox_widget.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

namespace kept_entries_test {

namespace user = ui::user;
namespace fs = std::filesystem;

/// Answers OK boxes with OK and questions from a script; records every box.
class Answers : public ScriptedUserIO {
public:
    // Answers are given out in the order they are queued, one for each box that has more than an
    // OK button. A test must queue its answer before the action that raises the question, because
    // the box is answered while that action still runs.
    void Question(MsgAnswer answer) { questions_.push_back(answer); }
    // The box is recorded first, so even a question that then throws is in the list. AfterBox runs
    // before the answer is returned, so the code that asked goes on in whatever focus state
    // AfterBox left. OK boxes take nothing from the script; an unscripted question throws instead
    // of picking an answer, so a new question cannot pass unnoticed.
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        boxes.push_back({text, title, buttons, icon});
        if (AfterBox) AfterBox();
        if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
        if (questions_.empty()) throw std::logic_error("unscripted question: " + text);
        const MsgAnswer answer = questions_.front();
        questions_.pop_front();
        return answer;
    }
    // Answers queued but never asked for; the fixture expects 0 of them when a test ends.
    std::size_t UnusedQuestions() const { return questions_.size(); }

    // One entry per box, in the order shown. Tests note the size before an action and then use
    // that number as the index of the box the action raised.
    std::vector<ShownBox> boxes;
    /// What the box leaves behind as it closes (nothing: the window keeps the focus).
    std::function<void()> AfterBox;

private:
    std::deque<MsgAnswer> questions_;
};

class KeptEntriesTest : public MainWindowTest {
protected:
    KeptEntriesTest()
        : answersGuard_(answers_)
    {
        user::Show(*window_);
    }
    // Checked here so that each test on this fixture gets it without a call of its own. It has to
    // be an EXPECT, since GoogleTest's ASSERT macros return from the function and cannot stand in
    // a destructor.
    ~KeptEntriesTest() override { EXPECT_EQ(answers_.UnusedQuestions(), 0u) << "a question expected was not asked"; }

    void Open(const char* sample)
    {
        // The path is announced before the menu action is triggered, because the project must
        // already be loaded when trigger() comes back: the next line reads its pile count. A
        // failed ASSERT in this helper leaves only the helper, not the test that called it.
        answers_.ExpectFile((bin_ / "samples" / sample).string());
        W().Menu_FileOpen->trigger();
        ASSERT_GT(Prj.KuiCountPara(), 0);
    }
    /// The project as saved now.
    std::string SavedBytes(const char* name)
    {
        // Tests save under two names, "before.qsb" and "after.qsb". With one name, the file of the
        // first save would satisfy the exists() check even if the second save wrote nothing.
        const fs::path path = bin_.path() / name;
        answers_.ExpectFile(path.string());
        W().Menu_FileSaveAs->trigger();
        EXPECT_TRUE(fs::exists(path));
        return testsupport::ReadBytes(path);
    }
    std::size_t Boxes() const { return answers_.boxes.size(); }
    // An index beyond the list gives a placeholder text, so failure messages can be built without
    // a box. This also covers BoxText(Boxes() - 1) with no boxes, where the unsigned index wraps
    // round to a huge number.
    std::string BoxText(std::size_t k) const { return k < Boxes() ? answers_.boxes[k].text : "(no box)"; }
    /// The user types where the keyboard focus is (no click first).
    static void TypeHere(const QString& text)
    {
        // The focus widget is looked up again for each character, as a key may move the focus. The
        // key code is the upper-case character, which is how Qt numbers letter keys, while the
        // event text keeps the case typed: "x" is sent as Key_X with the text "x".
        for (const QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
        }
    }
    static void KeyHere(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
        // Escape carries character 27 as its text, as a real key press does; the other keys sent
        // here have an empty text.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Escape ? QString(QChar(27)) : QString());
        QApplication::sendEvent(target, &press);
    }

    // Must stay declared before the guard below: members are built in this order and destroyed in
    // reverse, so the guard refers to a live object for its whole life.
    Answers answers_;
    ScopedUi answersGuard_;
};

// ---------------------------------------------------------------------------
// Pile-row counts lowered over rows that hold data

struct LoweredCount {
    // 0 or 1. The same number picks the count box, the entry in Prj.KuiCount and the one in
    // Scr.ScreenKuiCount; in Prj.KuiTable direction 0 is the outer index and direction 1 the inner
    // one.
    int direction;
    int count;
    const char* rows;  // named in the question
};
// GoogleTest finds this by the argument's type and uses it to show the parameter of a failed case.
void PrintTo(const LoweredCount& c, std::ostream* os) { *os << "direction " << c.direction << " to " << c.count; }

class LoweredCountTest : public KeptEntriesTest, public testing::WithParamInterface<LoweredCount> {
protected:
    /// The count typed and left by Tab.
    void TypeCount(int direction, const char* text)
    {
        // The box is emptied before typing so that the digits typed are its whole text; "1" typed
        // into a box holding "3" would otherwise make a two-digit count. Tab then leaves the box,
        // and that is when the count is judged.
        ui::TextBox* box = K().Txt_gm02_[direction];
        user::Focus(*box);
        box->SetText("");
        user::Type(*box, QString::fromUtf8(text));
        user::Key(*box, Qt::Key_Tab);
    }
    // Finds the page by asking which tab frame contains the first count box, so the tests do not
    // depend on a fixed page number. Gives -1 when no page contains it.
    int PageOfCounts()
    {
        ui::TabControl& tab = *W().ScreenTab(1);
        for (int page = 0; page < tab.PageCount(); ++page)
            if (tab.Frame(page)->isAncestorOf(K().Txt_gm02_[0])) return page;
        return -1;
    }
};

// Runs one lowering twice, first answered No and then Yes. After No the box, the screen's count,
// the pile table and the saved file must all be as before; after Yes the table must have shrunk in
// the direction lowered.
TEST_P(LoweredCountTest, NoKeepsEveryValueAndYesDropsTheRows)
{
    const LoweredCount& c = GetParam();
    Open("sample_rc.qsb");
    const std::string savedBefore = SavedBytes("before.qsb");
    const KuiTableType table = Prj.KuiTable;
    const int inForce = Prj.KuiCount[c.direction];
    // The case only means something if the sample has more rows than the count to be typed;
    // otherwise nothing would be dropped and no question asked.
    ASSERT_GT(inForce, c.count);
    ShowPage(1, PageOfCounts());
    ui::TextBox* box = K().Txt_gm02_[c.direction];

    // Queued before typing, since the question comes up inside TypeCount, when Tab leaves the box.
    answers_.Question(MsgAnswer::No);
    TypeCount(c.direction, std::to_string(c.count).c_str());
    ASSERT_EQ(Boxes(), 1u) << "one question";
    EXPECT_EQ(answers_.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_NE(BoxText(0).find(c.rows), std::string::npos) << BoxText(0);
    EXPECT_NE(BoxText(0).find(c.direction == 0 ? "法線平行方向" : "法線直角方向"), std::string::npos);
    EXPECT_EQ(S(box->Text()), std::to_string(inForce)) << "No: the count in force comes back";
    // The screen keeps its own count beside the box text, so both are checked: a box put back over
    // a screen count already lowered would still lose rows later.
    EXPECT_EQ(Scr.ScreenKuiCount[c.direction], inForce);
    // The count in force again changes nothing either.
    TypeCount(c.direction, std::to_string(inForce).c_str());
    EXPECT_EQ(Boxes(), 1u);
    RoundTrip(1, PageOfCounts());
    EXPECT_TRUE(Prj.KuiTable == table) << "every pile record kept";
    // Read before the next save, so that the save itself cannot be what brings it to 0.
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore) << "the saved file is byte-identical";

    answers_.Question(MsgAnswer::Yes);
    TypeCount(c.direction, std::to_string(c.count).c_str());
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(S(box->Text()), std::to_string(c.count));
    RoundTrip(1, PageOfCounts());
    EXPECT_EQ(Prj.KuiCount[c.direction], c.count) << "Yes: the rows go";
    // The table has an index 0 in each direction beside the rows 1 to count, hence the + 1:
    // lowered to 1 in direction 0, the outer size is 2. Direction 1 is read from the inner size of
    // row 1.
    if (c.direction == 0)
        EXPECT_EQ(Prj.KuiTable.size(), static_cast<std::size_t>(c.count) + 1);
    else
        EXPECT_EQ(Prj.KuiTable[1].size(), static_cast<std::size_t>(c.count) + 1);

    // Rows without data go without a question; raising a count asks nothing.
    TypeCount(c.direction, std::to_string(inForce).c_str());
    // The raise just before brought the rows back empty, not with their dropped values, so this
    // second lowering has nothing to ask about and the box count stays at 2.
    TypeCount(c.direction, std::to_string(c.count).c_str());
    EXPECT_EQ(Boxes(), 2u) << BoxText(Boxes() - 1);
}

// The rows named run from the new count + 1 up to the last one: lowering direction 1 to 2 names
// rows 3 and 4, lowering it to 3 names row 4 alone.
INSTANTIATE_TEST_SUITE_P(Directions, LoweredCountTest,
                         testing::Values(LoweredCount{0, 1, "2、3列目"}, LoweredCount{1, 3, "4列目"},
                                         LoweredCount{1, 2, "3、4列目"}),
                         [](const auto& row) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; the first case becomes "Direction0To1".
                             return "Direction" + std::to_string(row.param.direction) + "To" +
                                    std::to_string(row.param.count);
                         });

// Works on a bare table without a window. The arguments after the table are the direction, the
// count to keep and the last row to look at; the answer lists the rows above the kept count that
// hold data, in rising order.
TEST(KuiRowsHoldingData, ARowHoldsDataWhenAnyOfItsPilesDoes)
{
    KuiTableType table;
    Resize_KuiTable(table, 3, 4);
    EXPECT_TRUE(KuiRowsHoldingData(table, 0, 1, 3).empty()) << "empty records";
    // The three values set here go into three different parts of a pile record (dimensions,
    // corrosion, soil), since data in one part alone must be enough to make a row count as filled.
    table[3][2].KuiDim.Length = 20;
    table[0][4].KuiFsk.FskCount = 1;  // the corrosion of column 4
    table[1][3].KuiDoso.DosoCount = 2;
    // Rows 2 and 3 are looked at. Row 3 has the length; row 1 holds soil data but is kept, so it
    // is not listed.
    EXPECT_EQ(KuiRowsHoldingData(table, 0, 1, 3), (std::vector<int>{3}));
    // Columns 3 and 4 are looked at: 3 has the soil data of table[1][3], and 4 the corrosion
    // stored at outer index 0, which must therefore be searched as well. Column 2 has the length
    // but is kept.
    EXPECT_EQ(KuiRowsHoldingData(table, 1, 2, 4), (std::vector<int>{3, 4}));
    EXPECT_EQ(KuiRowsHoldingData(table, 1, 4, 4), (std::vector<int>{})) << "nothing dropped";
    table[2][1].KuiDim.Diameter = 800;
    // The diameter just set in table[2][1] adds row 2 to the earlier answer.
    EXPECT_EQ(KuiRowsHoldingData(table, 0, 1, 3), (std::vector<int>{2, 3}));
    // Columns 5 to 9 do not exist in this table and must be passed over without being read. Column
    // 1 is listed for the diameter, column 2 for the length.
    EXPECT_EQ(KuiRowsHoldingData(table, 1, 0, 9), (std::vector<int>{1, 2, 3, 4})) << "beyond the table: nothing";
}

// ---------------------------------------------------------------------------
// The correction-coefficient dialog: the box with the focus as it opens

enum class FactorLeave { Tab, Ok };

// The parameter says how the box is left: by Tab, or by clicking OK, which leaves the box and asks
// the dialog to close in one go.
class FirstFactorTest : public KeptEntriesTest, public testing::WithParamInterface<FactorLeave> {};

TEST_P(FirstFactorTest, IsCheckedLikeTheOthers)
{
    Open("sample_pc.qsb");
    const std::string savedBefore = SavedBytes("before.qsb");
    const DosoFactorsRecord factors = Prj.DosoFactors;
    ShowPage(5, 0);
    user::Click(*W().Doso()->Bt_gm5[3]);
    FrmDoso* dialog = W().Doso()->Dialog();
    ASSERT_NE(dialog, nullptr);
    user::Show(*dialog);
    ui::TextBox* alphaK = dialog->Txt_gm4[0];
    // The point of the test is a box that got the focus from the dialog's opening and not from a
    // click. That is why the text below goes through TypeHere, which does not focus the box itself
    // first.
    ASSERT_EQ(QApplication::focusWidget(), alphaK) << "αk has the focus as the dialog opens";
    const QString before = alphaK->Text();
    // One text that starts like a number and one that does not. The second round begins where the
    // first refusal ended, without a new click, so it fails if the refusal did not leave the box
    // ready to be checked again.
    for (const char* text : {"3x5", "abc"}) {
        const std::size_t boxes = Boxes();
        alphaK->selectAll();
        TypeHere(QString::fromUtf8(text));
        if (GetParam() == FactorLeave::Tab)
            KeyHere(Qt::Key_Tab);
        else
            user::Click(*dialog->C_Exit);
        // Exactly one more box: a click on OK must not raise the message once for leaving the box
        // and again for closing.
        ASSERT_EQ(Boxes(), boxes + 1) << text << ": the typed-value message";
        EXPECT_EQ(FirstLine(BoxText(boxes)), kBadValueMessage);
        EXPECT_EQ(alphaK->Text(), before) << text << ": the value before stays";
        EXPECT_TRUE(dialog->isVisible()) << text << ": the dialog stays open";
        // Both views of the focus are compared, the one kept by ui::events and Qt's own, as they
        // could differ after a message box.
        EXPECT_EQ(ui::events::Focused(), alphaK) << text << ": the box has the focus back";
        EXPECT_EQ(QApplication::focusWidget(), alphaK);
    }
    // The box holds its earlier value again, so the same button that was refused above now closes
    // the dialog.
    user::Click(*dialog->C_Exit);
    EXPECT_FALSE(dialog->isVisible()) << "OK closes it when nothing is refused";
    // Runs pending deferred deletions now instead of at some later turn of the event loop. The
    // dialog pointer is not used after this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Prj.DosoFactors == factors);
    user::Show(*window_);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

TEST_F(KeptEntriesTest, TheDialogStandsInFrontOfTheMainWindow)
{
    Open("sample_pc.qsb");
    ShowPage(5, 0);
    user::Click(*W().Doso()->Bt_gm5[3]);
    FrmDoso* dialog = W().Doso()->Dialog();
    ASSERT_NE(dialog, nullptr);
    // A top-level window with a parent is kept in front of that parent. Both checks are needed:
    // with a parent but without being a window, the dialog would be drawn inside the main window.
    EXPECT_EQ(dialog->parentWidget(), window_.get()) << "owned by the main window";
    EXPECT_TRUE(dialog->isWindow());
    user::Click(*dialog->C_Exit);
}

INSTANTIATE_TEST_SUITE_P(Leaves, FirstFactorTest, testing::Values(FactorLeave::Tab, FactorLeave::Ok),
                         [](const auto& row) { return std::string(row.param == FactorLeave::Tab ? "Tab" : "Ok"); });

// ---------------------------------------------------------------------------
// Typos in a row when the message box leaves no window active, as on an X
// server without a window manager: the user's clicks and keys reach the
// widgets, but Qt reports no focus change in a window that is not active.

class BareServerTest : public KeptEntriesTest {
protected:
    BareServerTest()
    {
        // Set only after the base fixture has shown the main window, so the test starts with a
        // normal activation; from then on each message box ends by running this.
        answers_.AfterBox = [] {
            // The box takes the activation and gives it to nobody as it goes.
            QWidget box;
            // The events are processed once while the box is active and again after no window is,
            // so Qt has handled both changes before MessageBox returns to the code under test.
            box.show();
            QApplication::setActiveWindow(&box);
            QCoreApplication::processEvents();
            box.hide();
            QApplication::setActiveWindow(nullptr);
            QCoreApplication::processEvents();
        };
    }
    /// Press and release on the control, as the server sends them: Qt moves
    /// its focus there (reported only in the active window).
    void Click(ui::ControlBase& control)
    {
        // In a window that is not active, setFocus still changes that window's focus widget, but
        // no focus events follow. The mouse events below are then the only sign of the click that
        // reaches the program.
        control.Widget()->setFocus(Qt::MouseFocusReason);
        QWidget* target = control.Widget();
        // A scroll area receives its mouse events on the viewport, so they are sent there, while
        // the focus was given to the area itself.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
        const QPoint at = target->rect().center();
        // The buttons held are those after the event: the left one on the press, none on the
        // release.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type,
                              QPointF(at),
                              QPointF(target->mapToGlobal(at)),
                              Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
        QCoreApplication::processEvents();
    }
    /// Keys go to the focus widget of the window under the pointer.
    void Type(const QString& text)
    {
        // The window's own focus widget is used, because QApplication::focusWidget() is null while
        // no window is active.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(window_->focusWidget(), &press);
        }
        QCoreApplication::processEvents();
    }
    void Key(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
        QApplication::sendEvent(window_->focusWidget(), &press);
        QCoreApplication::processEvents();
    }
};

// Six rounds: three refused texts left by a click on the next box, then the same three left by
// Tab. The repetition matters because the first message box already disturbs the activation, and
// the later rounds run in the state it left behind.
TEST_F(BareServerTest, ThreeTyposInABoxAreRefusedThreeTimes)
{
    Open("sample_rc.qsb");
    ShowPage(1, 1);
    const std::string savedBefore = SavedBytes("before.qsb");
    ui::TextBox* length = K().Txt_gm01_[0];
    ui::TextBox* width = K().Txt_gm01_[1];
    const QString before = length->Text();
    int round = 0;
    for (bool byTab : {false, true}) {
        for (const char* text : {"xyz", "3x5", "abc"}) {
            const std::string what = std::string(byTab ? "Tab" : "click") + " #" + std::to_string(++round);
            // Taken anew in each round, so a missed refusal is reported in the round where it
            // happened and not as a wrong total at the end.
            const std::size_t boxes = Boxes();
            Click(*length);
            length->selectAll();
            Type(QString::fromUtf8(text));
            // Makes sure the typing arrived; without it, keys lost on the way would look like a
            // refusal that failed to come.
            ASSERT_EQ(length->Text(), QString::fromUtf8(text)) << what << ": the keys reach the box";
            if (byTab)
                Key(Qt::Key_Tab);
            else
                Click(*width);
            ASSERT_EQ(Boxes(), boxes + 1) << what << ": refused with the message";
            EXPECT_EQ(FirstLine(BoxText(boxes)), kBadValueMessage);
            EXPECT_EQ(length->Text(), before) << what;
        }
    }
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

// The first typo is left by Tab and the second by a click on another control, so both ways out are
// tried on one editor that stays open in between.
TEST_F(BareServerTest, TwoTyposInACellEditorAreRefusedTwice)
{
    Open("sample_pc.qsb");
    ShowPage(2, 1);
    ui::FlexGrid& grid = *J().GridofGLength;
    ui::TextBox* editor = J().Txt_gm300;
    const QString before = grid.TextMatrix(1, 1);
    const std::size_t boxes = Boxes();
    user::DoubleClickCell(grid, 1, 1);
    ASSERT_TRUE(editor->Visible());
    editor->selectAll();
    Type("3x5");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Boxes(), boxes + 1) << "the first typo";
    ASSERT_TRUE(editor->Visible()) << "the editor stays open with the refused text";
    // Qt reports a focus widget only in an active window, so this also shows that the main window
    // was made active again after the box closed.
    EXPECT_EQ(QApplication::focusWidget(), editor) << "and has the focus back";
    editor->selectAll();
    Type("abc");
    // The click goes to the first drop list on the page that is visible and enabled, a control of
    // another kind than the text box being left. The ASSERT below stops the test if there is none,
    // before the pointer is used.
    ui::ControlBase* other = nullptr;
    for (ui::DropList* list : W().ScreenTab(2)->Frame(1)->findChildren<ui::DropList*>())
        if (!other && list->isVisible() && list->isEnabled()) other = list;
    ASSERT_NE(other, nullptr);
    Click(*other);
    EXPECT_EQ(Boxes(), boxes + 2) << "the second typo";
    EXPECT_EQ(grid.TextMatrix(1, 1), before);
}

// ---------------------------------------------------------------------------
// Esc

TEST_F(KeptEntriesTest, EscapeInABoxGivesBackTheValueItHeldWhenItGotTheFocus)
{
    Open("sample_rc.qsb");
    const std::string savedBefore = SavedBytes("before.qsb");
    ShowPage(1, 1);
    ui::TextBox* length = K().Txt_gm01_[0];
    const QString before = length->Text();
    // The focus has to come before the typing, as the value Esc gives back is the one held at this
    // moment.
    user::Focus(*length);
    length->selectAll();
    user::Type(*length, "3x5");
    user::Key(*length, Qt::Key_Escape);
    EXPECT_EQ(length->Text(), before);
    EXPECT_EQ(length->selectedText(), before) << "all selected, to type over";
    // Leaving the box after Esc must raise no message: the refused text is gone, and the restored
    // value is checked like any other.
    user::Key(*length, Qt::Key_Tab);
    EXPECT_EQ(Boxes(), 0u) << "nothing to refuse";

    // In the correction-coefficient dialog the box gives its value back and the dialog stays.
    ShowPage(5, 0);
    user::Click(*W().Doso()->Bt_gm5[3]);
    FrmDoso* dialog = W().Doso()->Dialog();
    ASSERT_NE(dialog, nullptr);
    user::Show(*dialog);
    // Qt dialogs close on Esc by default, so the box has to use up the key itself; the visibility
    // check below fails if the key gets through to the dialog.
    ui::TextBox* sand = dialog->Txt_gm4[1];
    const QString sandBefore = sand->Text();
    user::Focus(*sand);
    sand->selectAll();
    user::Type(*sand, "abc");
    user::Key(*sand, Qt::Key_Escape);
    EXPECT_EQ(sand->Text(), sandBefore);
    EXPECT_TRUE(dialog->isVisible()) << "Esc in a box does not close the dialog";
    user::Click(*dialog->C_Exit);
    EXPECT_EQ(Boxes(), 0u);
    user::Show(*window_);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

// One cell editor to try. The grid and the editor are given as functions of the window, because
// the table of cases is built when no main window exists yet and each test has a window of its
// own.
struct EditorKind {
    const char* name;
    const char* sample;
    int screen, page;
    ui::FlexGrid* (*grid)(MainWindow&);
    ui::TextBox* (*editor)(MainWindow&);
    // The cell to edit; it must hold a value in the sample, or the test stops at its first check.
    int row, col;
};
void PrintTo(const EditorKind& k, std::ostream* os) { *os << k.name; }

class EscapeEditorTest : public KeptEntriesTest, public testing::WithParamInterface<EditorKind> {};

// Tries Esc twice on one cell: over a valid text, where nothing may be taken over, and over a text
// already refused, where it must be the way out without a second message.
TEST_P(EscapeEditorTest, ClosesTheEditorAndTheCellKeepsItsValue)
{
    const EditorKind& k = GetParam();
    Open(k.sample);
    const std::string savedBefore = SavedBytes("before.qsb");
    ShowPage(k.screen, k.page);
    ui::FlexGrid& grid = *k.grid(W());
    ui::TextBox* editor = k.editor(W());
    const QString before = grid.TextMatrix(k.row, k.col);
    // An empty cell would make "keeps its value" prove nothing.
    ASSERT_FALSE(before.isEmpty());

    // A value typed over the cell, then Esc.
    user::DoubleClickCell(grid, k.row, k.col);
    ASSERT_TRUE(editor->Visible());
    editor->selectAll();
    // A plain number, so it is not the typed-value check that keeps it out of the cell.
    user::Type(*editor, "9");
    user::Key(*editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->Visible()) << "Esc closes the editor";
    EXPECT_EQ(grid.TextMatrix(k.row, k.col), before) << "the cell keeps its value";
    EXPECT_EQ(ui::events::Focused(), &grid) << "the grid has the focus";
    EXPECT_EQ(Boxes(), 0u);

    // A refused text: the editor stays open with it until Esc.
    user::DoubleClickCell(grid, k.row, k.col);
    ASSERT_TRUE(editor->Visible());
    editor->selectAll();
    user::Type(*editor, "3x5");
    user::Key(*editor, Qt::Key_Tab);
    // The first box of the test, as the Esc above raised none. From here on the count must stay at
    // 1.
    ASSERT_EQ(Boxes(), 1u) << "refused";
    ASSERT_TRUE(editor->Visible());
    EXPECT_EQ(ui::events::Focused(), editor) << "the refused editor has the focus back";
    user::Key(*editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(grid.TextMatrix(k.row, k.col), before);
    EXPECT_EQ(Boxes(), 1u);
    RoundTrip(k.screen, k.page);
    EXPECT_EQ(Boxes(), 1u) << "nothing left to refuse";
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

// The grid functions spell out ui::FlexGrid* as their return type because a lambda converts to a
// function pointer only if the return type is exactly the same; a member of a derived grid type
// would otherwise not fit.
const EditorKind kEditors[] = {
    {"spacing",
     "sample_pc.qsb",
     1,
     2,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Kihon()->GridofPile[0]; },
     [](MainWindow& w) { return w.Kihon()->Txt_gm021[0]; },
     2,
     1},
    {"self_weight",
     "sample_rc.qsb",
     2,
     0,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Jobuko()->GridofJijyu; },
     [](MainWindow& w) { return w.Jobuko()->Txt_gm100; },
     1,
     2},
    {"member",
     "sample_rc.qsb",
     2,
     0,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Jobuko()->GridofBlock[0]; },
     [](MainWindow& w) { return w.Jobuko()->Txt_gm220[0]; },
     1,
     1},
    {"cap_beam",
     "sample_pc.qsb",
     2,
     1,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Jobuko()->GridofGLength; },
     [](MainWindow& w) { return w.Jobuko()->Txt_gm300; },
     1,
     1},
    {"girder_length",
     "sample_pc.qsb",
     2,
     3,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Jobuko()->GridofHoroLen; },
     [](MainWindow& w) { return w.Jobuko()->Txt_gm200; },
     1,
     4},
    {"load",
     "sample_rc.qsb",
     6,
     0,
     [](MainWindow& w) -> ui::FlexGrid* { return w.Gai()->GridofGPow; },
     [](MainWindow& w) { return w.Gai()->Txt_gm600; },
     1,
     2},
};

// Each name becomes part of a test name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Editors, EscapeEditorTest, testing::ValuesIn(kEditors),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// Emptied key cells of rows that hold values

enum class CellLeave { Enter, Tab, Click };

// Column 1 of the self-weight grid is the bound, which is the key of its row; column 2 is the
// weight. Each test runs once per way of leaving the editor, as each way could reach the check by
// a different path.
class EmptiedBoundTest : public KeptEntriesTest, public testing::WithParamInterface<CellLeave> {
protected:
    /// The self-weight cell emptied in its editor, then left as the test says.
    void EmptyBound(int row)
    {
        ui::FlexGrid& grid = *J().GridofJijyu;
        user::DoubleClickCell(grid, row, 1);
        ui::TextBox* editor = J().Txt_gm100;
        ASSERT_TRUE(editor->Visible());
        editor->SetText("");
        switch (GetParam()) {
        case CellLeave::Enter: user::Key(*editor, Qt::Key_Return); break;
        case CellLeave::Tab: user::Key(*editor, Qt::Key_Tab); break;
        case CellLeave::Click: {
            ui::TextBox* other = nullptr;
            // Takes the first visible and enabled number box on the page as the place to click. If
            // there is none, the ASSERT ends this helper only, and the test goes on to its own
            // checks.
            for (ui::TextBox* box : W().ScreenTab(2)->Frame(0)->findChildren<ui::TextBox*>())
                if (!other && box->property("numberBox").toBool() && box->isVisible() && box->isEnabled()) other = box;
            ASSERT_NE(other, nullptr);
            user::Click(*other);
            break;
        }
        }
    }
};

TEST_P(EmptiedBoundTest, ARangeWithAWeightIsKept)
{
    Open("sample_rc.qsb");
    ShowPage(2, 0);
    ui::FlexGrid& grid = *J().GridofJijyu;
    // Row 2 has to be a range with a weight other than 0; only then does emptying its bound lose
    // something.
    ASSERT_FALSE(grid.TextMatrix(2, 1).isEmpty()) << "a second range";
    ASSERT_NE(ValOf(S(grid.TextMatrix(2, 2))), 0);
    const QString x = grid.TextMatrix(2, 1), w = grid.TextMatrix(2, 2);
    const std::string savedBefore = SavedBytes("before.qsb");
    EmptyBound(2);
    ASSERT_EQ(Boxes(), 1u) << "refused";
    EXPECT_EQ(BoxText(0), kRowHoldsValuesMessage);
    // Unlike a mistyped value, which stays in the editor as typed, an emptied bound is replaced by
    // the old one.
    EXPECT_EQ(J().Txt_gm100->Text(), x) << "the editor shows the bound before";
    // Closes the editor first, so the page is left with no edit still open.
    user::Key(*J().Txt_gm100, Qt::Key_Escape);
    RoundTrip(2, 0);
    EXPECT_EQ(grid.TextMatrix(2, 1), x);
    EXPECT_EQ(grid.TextMatrix(2, 2), w);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore) << "the range is in the file";
}

TEST_P(EmptiedBoundTest, ARangeWithoutWeightGoesWholeAndTheOnesBelowMoveUp)
{
    Open("sample_rc.qsb");
    ShowPage(2, 0);
    ui::FlexGrid& grid = *J().GridofJijyu;
    // Three ranges, the first without weight.
    grid.SetTextMatrix(1, 2, "0.00");
    // Counts the filled rows from row 1, row 0 being the heading, up to the first empty bound. The
    // row limit is tested first, so a completely filled grid ends the count without reading past
    // its last row.
    const int ranges = [&] {
        int n = 0;
        while (n + 1 < grid.Rows() && !grid.TextMatrix(n + 1, 1).isEmpty()) ++n;
        return n;
    }();
    // There must be a range below the emptied one, or moving up could not be seen.
    ASSERT_GE(ranges, 2);
    const QString x2 = grid.TextMatrix(2, 1), w2 = grid.TextMatrix(2, 2);
    EmptyBound(1);
    EXPECT_EQ(Boxes(), 0u) << "nothing refused";
    // Depending on how the cell was left, the editor may still be open on some cell; Esc closes it
    // without changing anything.
    if (J().Txt_gm100->Visible()) user::Key(*J().Txt_gm100, Qt::Key_Escape);
    EXPECT_EQ(grid.TextMatrix(1, 1), x2) << "the range below moved up";
    EXPECT_EQ(grid.TextMatrix(1, 2), w2);
    RoundTrip(2, 0);
    // The project keeps the ranges of each direction apart, at index 1 or 2. With three ranges at
    // the start, the count must now be 2: neither unchanged nor cut off at the emptied row.
    EXPECT_EQ(Prj.Jobuko.Jijyu[Scr.CurDirNo == 1 ? 1 : 2].Count, ranges - 1) << "only the emptied range went";
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, EmptiedBoundTest, testing::Values(CellLeave::Enter, CellLeave::Tab, CellLeave::Click), [](const auto& row) {
        return std::string(row.param == CellLeave::Enter ? "Enter" : row.param == CellLeave::Tab ? "Tab" : "Click");
    });

/// A typed-into grid's cell emptied in its editor and left by Enter.
void EmptyCell(ui::NvrGrid& grid, int row, int col)
{
    // F2 opens the editor with the cell's text in it. The keys go to the grid, not to the line
    // edit, and the cast gives null if no editor opened or if it is not a line edit.
    user::ClickCell(grid, row, col);
    user::Key(grid, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(grid.Editor());
    ASSERT_NE(line, nullptr);
    line->clear();
    user::Key(grid, Qt::Key_Return);
}

// Goes through both grids: a last soil layer, then a last corrosion row that is first kept for its
// kind of upper limit, then for its level, and at last dropped once neither is left.
TEST_F(KeptEntriesTest, TheLastSoilLayerAndCorrosionRowWithValuesAreKept)
{
    Open("sample_pc.qsb");
    const std::string savedBefore = SavedBytes("before.qsb");
    ShowPage(5, 0);
    ui::NvrGrid& soil = *W().Doso()->GridofDoso;
    // The number of layers is also the row of the last one, since the rows start at 1.
    int layers = 0;
    while (layers + 1 < soil.Rows() && !soil.TextMatrix(layers + 1, 1).isEmpty()) ++layers;
    ASSERT_GE(layers, 1);
    const QString top = soil.TextMatrix(layers, 1);
    EmptyCell(soil, layers, 1);
    ASSERT_EQ(Boxes(), 1u) << "the last layer's top level: refused";
    EXPECT_EQ(soil.TextMatrix(layers, 1), top);
    RoundTrip(5, 0);
    // Compared before the corrosion grid is touched, because the edits that follow are real
    // changes to the project.
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);

    // The last corrosion row, with an upper level other than 0.
    ShowPage(1, 3);
    ui::NvrGrid& corrosion = *K().GridofFsk;
    int rows = 0;
    while (rows + 1 < corrosion.Rows() && !corrosion.TextMatrix(rows + 1, 3).isEmpty()) ++rows;
    ASSERT_GE(rows, 1);
    // Its upper limit at the virtual ground is a value too.
    ASSERT_EQ(corrosion.TextMatrix(rows, 1), "仮想地表面");
    // Column 3, the rate, is the key of a corrosion row; column 1 says how the upper limit is
    // given and column 2 holds its level.
    EmptyCell(corrosion, rows, 3);
    ASSERT_EQ(Boxes(), 2u) << "the rate of a row limited at the virtual ground: refused";
    // With the limit typed in directly, column 1 no longer counts as a value, so the next refusal
    // can come only from the level in column 2.
    user::ChooseInCell(corrosion, rows, 1, "直接入力");
    // A level below every level typed above it: the ranges go down the rows.
    user::EditCell(corrosion, rows, 2, "-40");
    // Makes sure the level was accepted, as the refusal below depends on it; the grid shows it
    // with three decimals.
    ASSERT_EQ(corrosion.TextMatrix(rows, 2), "-40.000");
    const QString rate = corrosion.TextMatrix(rows, 3);
    EmptyCell(corrosion, rows, 3);
    ASSERT_EQ(Boxes(), 3u) << "the last corrosion row's rate: refused";
    EXPECT_EQ(corrosion.TextMatrix(rows, 3), rate);
    // Without another value the row goes.
    user::EditCell(corrosion, rows, 2, "0");
    // The limit is typed in directly and its level is 0, so nothing but the rate is left: the row
    // goes and the box count stays at 3.
    EmptyCell(corrosion, rows, 3);
    EXPECT_EQ(Boxes(), 3u);
    EXPECT_EQ(corrosion.TextMatrix(rows, 3), "");
}

// The arguments are the column edited, its new text and the weight beside it. The answer is true
// only when all three conditions meet: column 1, an empty text and a weight other than 0. Each
// line below the first breaks one of them.
TEST(EmptiedKeys, ARowGoesOnlyWithoutOtherValues)
{
    EXPECT_TRUE(JijyuBoundEmptyingDropsWeight(1, "", "21.00"));
    EXPECT_FALSE(JijyuBoundEmptyingDropsWeight(1, "", "0.00")) << "a weight of 0 goes with its range";
    EXPECT_FALSE(JijyuBoundEmptyingDropsWeight(1, "", "")) << "an empty range goes";
    EXPECT_FALSE(JijyuBoundEmptyingDropsWeight(1, "13", "21.00")) << "not emptied";
    EXPECT_FALSE(JijyuBoundEmptyingDropsWeight(2, "", "21.00")) << "an emptied weight keeps its range";
}

// ---------------------------------------------------------------------------
// A cell left as it was

// With δ following φ, every δ cell shows the rule and takes no typing: not
// in a layer's row, not in a row typed afresh, not in an empty row. A new
// layer's row gets its number as its top is typed.
TEST_F(KeptEntriesTest, WallFrictionByRuleTakesNoTyping)
{
    Open("sample_pc.qsb");
    ShowPage(5, 0);
    user::Click(*W().Doso()->Bt_gm5[3]);
    FrmDoso* dialog = W().Doso()->Dialog();
    ASSERT_NE(dialog, nullptr);
    user::Show(*dialog);
    // Switches δ to follow φ; closing the dialog with OK puts the choice in force before the grid
    // is looked at.
    user::Click(*dialog->Op_gm50[1]);
    user::Click(*dialog->C_Exit);
    user::Show(*window_);
    ui::NvrGrid& soil = *W().Doso()->GridofDoso;
    int layers = 0;
    while (!soil.TextMatrix(layers + 1, 1).isEmpty()) ++layers;
    ASSERT_GT(layers, 0);
    const int fresh = layers + 1;
    // Typing only the top level turns the first empty row into a new layer, which must then have
    // both its number and a locked δ cell.
    user::EditCell(soil, fresh, 1, "-40");
    EXPECT_EQ(S(soil.TextMatrix(fresh, 0)), std::to_string(fresh)) << "the new layer's number";
    const std::size_t boxes = Boxes();
    // One existing layer, the layer just typed and a row that is still empty; with four layers
    // these are rows 1, 5 and 7.
    for (const int row : {1, fresh, fresh + 2}) {
        ASSERT_EQ(S(soil.TextMatrix(row, 11)), kWallFrictionByPhi) << "row " << row;
        EXPECT_TRUE(soil.Locked(row, 11)) << "row " << row;
        user::DoubleClickCell(soil, row, 11);
        EXPECT_EQ(soil.Editor(), nullptr) << "no editor opens, row " << row;
        user::Type(soil, "5");
        // Should an editor open after all, Return commits the "5", so the wrong acceptance shows
        // up in the cell text checked next.
        if (soil.Editor() != nullptr) user::Key(soil, Qt::Key_Return);
        EXPECT_EQ(S(soil.TextMatrix(row, 11)), kWallFrictionByPhi) << "row " << row;
        EXPECT_EQ(Boxes(), boxes) << "nothing to refuse";
    }
}

// ---------------------------------------------------------------------------
// The pile plan's texts clear of one another and of every line

/// A text as it stands on the picture: its box at the picture's own font
/// measure (the real height of the font, not its nominal size).
struct PlanText {
    // Left, top, right and bottom in the picture's own units.
    figures::TextBox box;
    std::string text;
    ui::Color color;
};

/// Each text once (a redraw prints it again in its place).
std::vector<PlanText> PlanTexts(ui::PictureBox& pic)
{
    std::vector<PlanText> texts;
    // Measuring needs the picture's font set to the size each text was printed in, so the current
    // size is kept here and put back at the end.
    const double size = pic.FontSize();
    for (const ui::PictureOp& op : pic.Drawn()) {
        if (op.kind != ui::PictureOp::Kind::Print || op.text.empty()) continue;
        pic.SetFontSize(op.fontSize);
        const PlanText t{
            {op.x1, op.y1, op.x1 + pic.TextWidth(op.text), op.y1 + pic.TextHeight(op.text)}, op.text, op.color};
        // Two prints count as one if the text and its top left corner agree. Without this, a text
        // printed again in place would be reported as lying over itself.
        if (std::none_of(texts.begin(), texts.end(), [&](const PlanText& u) {
                return u.text == t.text && u.box.left == t.box.left && u.box.top == t.box.top;
            }))
            texts.push_back(t);
    }
    pic.SetFontSize(size);
    return texts;
}

/// No text over another; no value struck by a line; every value inside the picture.
void ExpectPlanTextsClear(ui::PictureBox& pic, const std::string& plan)
{
    // Each pair of texts is compared once, whatever their colours. The tests against the picture's
    // edge and the lines apply only to texts in the two value colours; the others are skipped
    // after the overlap test.
    const std::vector<PlanText> texts = PlanTexts(pic);
    ASSERT_FALSE(texts.empty()) << plan;
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(figures::BoxesOverlap(texts[a].box, texts[b].box))
                << plan << ": \"" << texts[a].text << "\" and \"" << texts[b].text << "\"";
        if (texts[a].color != figures::kValueColor && texts[a].color != figures::kCyan) continue;
        const figures::TextBox& box = texts[a].box;
        // Touching the edge is allowed, going past it is not.
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= pic.ScaleWidth() && box.bottom <= pic.ScaleHeight())
            << plan << ": \"" << texts[a].text << "\" leaves the picture";
        for (const ui::PictureOp& op : pic.Drawn())
            if (figures::StrikesThrough(op, box)) {
                // One failure per text is enough; a text crossed by several lines would otherwise
                // fill the log.
                ADD_FAILURE() << plan << ": \"" << texts[a].text << "\" struck by " << op.Describe();
                break;
            }
    }
}

TEST_F(KeptEntriesTest, ThePilePlanTextsAndTheEditedRowsLabelKeepClear)
{
    Open("sample_rc.qsb");
    ShowPage(1, 2);
    ui::PictureBoxWidget& plan = *K().Pic_bm1[2];
    for (int grid = 0; grid < 2; ++grid) {
        // Row 0 is the heading, so the rows to edit start at 1.
        for (int row = 1; row < K().GridofPile[grid]->Rows(); ++row) {
            user::DoubleClickCell(*K().GridofPile[grid], row, 1);
            ui::Label& label = *K().Lbl_gm01;
            ASSERT_TRUE(label.Visible());
            // The label is a control lying over the picture and not among its drawn texts, so its
            // box is built from its position. It is compared directly with the text boxes, which
            // requires both to use the same origin and units.
            const figures::TextBox shown{double(label.Left()),
                                         double(label.Top()),
                                         double(label.Left() + label.Width()),
                                         double(label.Top() + label.Height())};
            ExpectPlanTextsClear(plan, "sample_rc, row " + std::to_string(row) + " of grid " + std::to_string(grid));
            for (const PlanText& t : PlanTexts(plan))
                EXPECT_FALSE(figures::BoxesOverlap(shown, t.box)) << S(label.Caption()) << " over \"" << t.text << "\"";
            // Ends this edit before the next row is opened, so each round shows the label of its
            // own row only.
            user::Key(*K().Txt_gm021[grid], Qt::Key_Escape);
        }
    }
}

/// Positions 0 .. count + 1 of a pile-row chain: `edge` to the first row,
/// then the spacings in turn (the last repeated), the rest to the far edge.
std::vector<double> RowPositions(double extent, int count, double edge, const std::vector<double>& spacings)
{
    // The result has count + 2 entries. With extent 25, count 6, edge 1 and spacings 2.5, 3.5, 2.0
    // it is 0, 1, 3.5, 7, 9, 11, 13, 25: the last spacing serves for the fourth and fifth gap too.
    // With two or more rows the spacings must not be empty, as size() - 1 would wrap round.
    std::vector<double> p{0, edge};
    for (int k = 2; k <= count; ++k)
        p.push_back(p.back() + spacings[std::min<std::size_t>(k - 2, spacings.size() - 1)]);
    p.push_back(extent);
    return p;
}

struct PlanCase {
    const char* why;
    double length, width, slab;  // m: deck along and across the face line, connecting slab
    // rowsPara rows are set out along the length, rowsPerp rows along the width.
    int rowsPara, rowsPerp;
    // Distance from the deck edge to the first row, used in both directions; what is left over
    // falls to the far side.
    double edge;
    // May be shorter than the number of gaps, as RowPositions repeats the last one.
    std::vector<double> spacingsPara, spacingsPerp;
};

// Plans the screen accepts: 1-20 rows each way, spacings down to 2.0 m,
// edge distances down to 0.5 m, small and large decks, with and without a
// slab. On each, every spacing and dimension value keeps clear.
TEST_F(KeptEntriesTest, EveryPilePlanKeepsItsValuesClearOfLinesAndOfEachOther)
{
    Open("sample_rc.qsb");
    ShowPage(1, 2);
    ui::PictureBoxWidget& pic = *K().Pic_bm1[2];
    // The numbers must fit on the deck: 20 rows 2.0 apart from an edge of 0.5 end at 38.5, which
    // leaves 0.5 on a deck of 39. Spacings of 0.0 put two rows on the same line.
    const std::vector<PlanCase> cases = {
        {"24 x 18 typed from New, 4 x 3 rows", 24, 18, 0, 3, 4, 0.5, {11.5}, {5.667}},
        {"24 x 18 with a 6 m slab", 24, 18, 6, 3, 4, 0.5, {11.5}, {5.667}},
        {"20 x 20 rows 2.0 m apart, edges 0.5", 39, 39, 0, 20, 20, 0.5, {2.0}, {2.0}},
        {"20 x 20 rows 2.0 m apart on a wide deck", 60, 45, 8, 20, 20, 3.0, {2.0}, {2.0}},
        {"one pile", 10, 8, 0, 1, 1, 4.0, {2.0}, {2.0}},
        {"small deck, narrow slab", 6, 5, 1, 2, 2, 0.5, {2.0}, {2.0}},
        {"long deck, a slab narrower than its name", 40, 20, 0.5, 6, 4, 2.0, {7.0}, {5.0}},
        {"long deck, rows bunched at one end", 200, 30, 0, 5, 8, 0.5, {2.0}, {2.0, 3.0}},
        {"spacings alternating 2.0 and 3.0",
         30,
         25,
         0,
         8,
         6,
         1.0,
         {2.0, 3.0, 2.0, 3.0, 2.0, 3.0, 2.0},
         {2.5, 3.5, 2.0}},
        {"double rows", 20, 16, 0, 4, 4, 0.5, {0.0, 9.0, 0.0}, {5.0, 0.0, 5.0}},
        {"wide and shallow deck", 8, 60, 0, 3, 12, 0.5, {3.0}, {5.0}},
    };
    for (const PlanCase& c : cases) {
        figures::KuiPlanInputs in;
        in.ScreenDeckLength = c.length;
        in.ScreenDeckWidth = c.width;
        in.ScreenSlabWidth = c.slab;
        // The casts are needed because a braced list does not accept an int that might not fit
        // into int16_t.
        in.ScreenKuiCount = {static_cast<int16_t>(c.rowsPara), static_cast<int16_t>(c.rowsPerp)};
        in.KuiSpanPara = RowPositions(c.length, c.rowsPara, c.edge, c.spacingsPara);
        in.KuiSpanPerp = RowPositions(c.width, c.rowsPerp, c.edge, c.spacingsPerp);
        // 0 draws the plan with no spacing under edit; 1 and 2 add the dimensions of that spacing,
        // with the same number given for both directions.
        for (int16_t sel : {0, 1, 2}) {
            figures::KuiPlan plan = figures::KuiPlan::ForPicture(pic);
            // The picture is cleared each time, so only the texts and lines of this plan are
            // judged.
            pic.Cls();
            plan.Draw_KuiPlan(pic, in);
            plan.Redraw_KuiGrid(pic, in);
            if (sel > 0) plan.Draw_KuiPitchDims(pic, in, sel, sel);
            ExpectPlanTextsClear(pic, std::string(c.why) + ", spacing " + std::to_string(sel) + " edited");
        }
        // Written only when a screenshot folder is set. It comes after the inner loop, so the
        // image shows the plan with the second spacing under edit.
        if (const char* dir = testsupport::ScreenshotDir())
            pic.SavePng(
                QString("%1/plan_%2x%3_%4x%5.png").arg(dir).arg(c.length).arg(c.width).arg(c.rowsPara).arg(c.rowsPerp));
    }
}

}  // namespace kept_entries_test
