// What the engineer typed is never lost by a slip: a lowered pile-row
// count asks before it drops rows that hold data, an emptied key cell of a
// row that holds values is refused, Esc gives back the value a box or cell
// held, and every refusal holds again the second and third time in a row,
// also when the message box left the window without the focus (as on an X
// server without a window manager).
#include "main/model/writer.h"
#include "main/screens/core/pile_rows.h"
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

#include <deque>
#include <filesystem>

namespace kept_entries_test {

namespace user = ui::user;
namespace fs = std::filesystem;

/// Answers OK boxes with OK and questions from a script; records every box.
class Answers : public ScriptedUserIO {
public:
    void Question(MsgAnswer answer) { questions_.push_back(answer); }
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
    std::size_t UnusedQuestions() const { return questions_.size(); }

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
    ~KeptEntriesTest() override { EXPECT_EQ(answers_.UnusedQuestions(), 0u) << "a question expected was not asked"; }

    void Open(const char* sample)
    {
        answers_.ExpectFile((bin_ / "samples" / sample).string());
        W().Menu_FileOpen->trigger();
        ASSERT_GT(Prj.KuiCountPara(), 0);
    }
    void Switch(int screen)
    {
        W().Toolbar2->SetPressed(screen);
        W().Toolbar2_ButtonClick(screen);
        ASSERT_EQ(W().CurScreen, screen);
    }
    void ShowPage(int screen, int page)
    {
        if (W().CurScreen != screen) Switch(screen);
        user::ChooseTab(*W().ScreenTab(screen), page);
    }
    void RoundTrip(int screen, int page)
    {
        Switch(screen == 1 ? 3 : 1);
        ShowPage(screen, page);
    }
    /// The project as saved now.
    std::string SavedBytes(const char* name)
    {
        const fs::path path = bin_.path() / name;
        answers_.ExpectFile(path.string());
        W().Menu_FileSaveAs->trigger();
        EXPECT_TRUE(fs::exists(path));
        return testsupport::ReadBytes(path);
    }
    std::size_t Boxes() const { return answers_.boxes.size(); }
    std::string BoxText(std::size_t k) const { return k < Boxes() ? answers_.boxes[k].text : "(no box)"; }
    /// The user types where the keyboard focus is (no click first).
    static void TypeHere(const QString& text)
    {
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
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Escape ? QString(QChar(27)) : QString());
        QApplication::sendEvent(target, &press);
    }

    Answers answers_;
    ScopedUi answersGuard_;
};

// ---------------------------------------------------------------------------
// Pile-row counts lowered over rows that hold data

struct LoweredCount {
    int direction;
    int count;
    const char* rows;  // named in the question
};
void PrintTo(const LoweredCount& c, std::ostream* os) { *os << "direction " << c.direction << " to " << c.count; }

class LoweredCountTest : public KeptEntriesTest, public testing::WithParamInterface<LoweredCount> {
protected:
    /// The count typed and left by Tab.
    void TypeCount(int direction, const char* text)
    {
        ui::TextBox* box = K().Txt_gm02_[direction];
        user::Focus(*box);
        box->SetText("");
        user::Type(*box, QString::fromUtf8(text));
        user::Key(*box, Qt::Key_Tab);
    }
    int PageOfCounts()
    {
        ui::TabControl& tab = *W().ScreenTab(1);
        for (int page = 0; page < tab.PageCount(); ++page)
            if (tab.Frame(page)->isAncestorOf(K().Txt_gm02_[0])) return page;
        return -1;
    }
};

TEST_P(LoweredCountTest, NoKeepsEveryValueAndYesDropsTheRows)
{
    const LoweredCount& c = GetParam();
    Open("sample_rc.qsb");
    const std::string savedBefore = SavedBytes("before.qsb");
    const KuiTableType table = Prj.KuiTable;
    const int inForce = Prj.KuiCount[c.direction];
    ASSERT_GT(inForce, c.count);
    ShowPage(1, PageOfCounts());
    ui::TextBox* box = K().Txt_gm02_[c.direction];

    answers_.Question(MsgAnswer::No);
    TypeCount(c.direction, std::to_string(c.count).c_str());
    ASSERT_EQ(Boxes(), 1u) << "one question";
    EXPECT_EQ(answers_.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_NE(BoxText(0).find(c.rows), std::string::npos) << BoxText(0);
    EXPECT_NE(BoxText(0).find(c.direction == 0 ? "法線平行方向" : "法線直角方向"), std::string::npos);
    EXPECT_EQ(S(box->Text()), std::to_string(inForce)) << "No: the count in force comes back";
    EXPECT_EQ(Scr.ScreenKuiCount[c.direction], inForce);
    // The count in force again changes nothing either.
    TypeCount(c.direction, std::to_string(inForce).c_str());
    EXPECT_EQ(Boxes(), 1u);
    RoundTrip(1, PageOfCounts());
    EXPECT_TRUE(Prj.KuiTable == table) << "every pile record kept";
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore) << "the saved file is byte-identical";

    answers_.Question(MsgAnswer::Yes);
    TypeCount(c.direction, std::to_string(c.count).c_str());
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(S(box->Text()), std::to_string(c.count));
    RoundTrip(1, PageOfCounts());
    EXPECT_EQ(Prj.KuiCount[c.direction], c.count) << "Yes: the rows go";
    if (c.direction == 0)
        EXPECT_EQ(Prj.KuiTable.size(), static_cast<std::size_t>(c.count) + 1);
    else
        EXPECT_EQ(Prj.KuiTable[1].size(), static_cast<std::size_t>(c.count) + 1);

    // Rows without data go without a question; raising a count asks nothing.
    TypeCount(c.direction, std::to_string(inForce).c_str());
    TypeCount(c.direction, std::to_string(c.count).c_str());
    EXPECT_EQ(Boxes(), 2u) << BoxText(Boxes() - 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, LoweredCountTest,
                         testing::Values(LoweredCount{0, 1, "2、3列目"}, LoweredCount{1, 3, "4列目"},
                                         LoweredCount{1, 2, "3、4列目"}),
                         [](const auto& row) {
                             return "Direction" + std::to_string(row.param.direction) + "To" +
                                    std::to_string(row.param.count);
                         });

TEST(KuiRowsHoldingData, ARowHoldsDataWhenAnyOfItsPilesDoes)
{
    KuiTableType table;
    Resize_KuiTable(table, 3, 4);
    EXPECT_TRUE(KuiRowsHoldingData(table, 0, 1, 3).empty()) << "empty records";
    table[3][2].KuiDim.Length = 20;
    table[0][4].KuiFsk.FskCount = 1;  // the corrosion of column 4
    table[1][3].KuiDoso.DosoCount = 2;
    EXPECT_EQ(KuiRowsHoldingData(table, 0, 1, 3), (std::vector<int>{3}));
    EXPECT_EQ(KuiRowsHoldingData(table, 1, 2, 4), (std::vector<int>{3, 4}));
    EXPECT_EQ(KuiRowsHoldingData(table, 1, 4, 4), (std::vector<int>{})) << "nothing dropped";
    table[2][1].KuiDim.Diameter = 800;
    EXPECT_EQ(KuiRowsHoldingData(table, 0, 1, 3), (std::vector<int>{2, 3}));
    EXPECT_EQ(KuiRowsHoldingData(table, 1, 0, 9), (std::vector<int>{1, 2, 3, 4})) << "beyond the table: nothing";
}

// ---------------------------------------------------------------------------
// The correction-coefficient dialog: the box with the focus as it opens

enum class FactorLeave { Tab, Ok };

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
    ASSERT_EQ(QApplication::focusWidget(), alphaK) << "αk has the focus as the dialog opens";
    const QString before = alphaK->Text();
    for (const char* text : {"3x5", "abc"}) {
        const std::size_t boxes = Boxes();
        alphaK->selectAll();
        TypeHere(QString::fromUtf8(text));
        if (GetParam() == FactorLeave::Tab)
            KeyHere(Qt::Key_Tab);
        else
            user::Click(*dialog->C_Exit);
        ASSERT_EQ(Boxes(), boxes + 1) << text << ": the typed-value message";
        EXPECT_EQ(BoxText(boxes), kBadValueMessage);
        EXPECT_EQ(alphaK->Text(), before) << text << ": the value before stays";
        EXPECT_TRUE(dialog->isVisible()) << text << ": the dialog stays open";
        EXPECT_EQ(ui::events::Focused(), alphaK) << text << ": the box has the focus back";
        EXPECT_EQ(QApplication::focusWidget(), alphaK);
    }
    user::Click(*dialog->C_Exit);
    EXPECT_FALSE(dialog->isVisible()) << "OK closes it when nothing is refused";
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
        answers_.AfterBox = [] {
            // The box takes the activation and gives it to nobody as it goes.
            QWidget box;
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
        control.Widget()->setFocus(Qt::MouseFocusReason);
        QWidget* target = control.Widget();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
        const QPoint at = target->rect().center();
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
            const std::size_t boxes = Boxes();
            Click(*length);
            length->selectAll();
            Type(QString::fromUtf8(text));
            ASSERT_EQ(length->Text(), QString::fromUtf8(text)) << what << ": the keys reach the box";
            if (byTab)
                Key(Qt::Key_Tab);
            else
                Click(*width);
            ASSERT_EQ(Boxes(), boxes + 1) << what << ": refused with the message";
            EXPECT_EQ(BoxText(boxes), kBadValueMessage);
            EXPECT_EQ(length->Text(), before) << what;
        }
    }
    EXPECT_TRUE(SavedBytes("after.qsb") == savedBefore);
}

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
    EXPECT_EQ(QApplication::focusWidget(), editor) << "and has the focus back";
    editor->selectAll();
    Type("abc");
    ui::ControlBase* other = nullptr;
    for (ui::DropList* list : W().ScreenTab(2)->Frame(1)->findChildren<ui::DropList*>())
        if (!other && list->isVisible() && list->isEnabled()) other = list;
    ASSERT_NE(other, nullptr);
    Click(*other);
    EXPECT_EQ(Boxes(), boxes + 2) << "the second typo";
    EXPECT_EQ(grid.TextMatrix(1, 1), before);
}

}  // namespace kept_entries_test
