// Text typed into a number box or cell of screens 2 to 6 that is not a
// number as a whole is refused with the typed-value message, and the value
// the box or cell held stays; the project keeps it too.
#include "main/model/writer.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/sekoscreen.h"
#include "platform/ui/events.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace typed_text_test {

namespace user = ui::user;

/// The boxes of one array.
using BoxArray = std::function<std::vector<ui::TextBox*>(MainWindow&)>;

// One text typed into one box, with the screen to open and the way to find the box.
struct BoxCase {
    int screen;
    const char* box;  // the array, for the messages
    BoxArray boxes;
    // Takes the index because boxes of one array can differ in decimals, and the box is found only
    // at run time.
    const char* (*pattern)(int index);  // the display pattern of box `index`
    const char* typed;
    bool accepted;  // else refused: the box shows what it held
    const char* why;
};
// googletest calls this to print a failing parameter; without it the report would show the raw
// bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.box << " \"" << c.typed << "\": " << c.why; }

// WithParamInterface adds the parameter while MainWindowTest stays the base. The TEST_F tests
// below share this fixture but have no parameter, so they must not call GetParam.
class TypedTextTest : public MainWindowTest, public testing::WithParamInterface<BoxCase> {
protected:
    TypedTextTest()
    {
        user::Show(*window_);
        // The answer to the file dialog has to be queued before the menu item is triggered,
        // because the dialog asks for it during the trigger.
        ui_.ExpectFile((bin_ / "samples" / "sample_pc.qsb").string());
        W().Menu_FileOpen->trigger();
    }
    // Changes the screen as the user does, through the tool bar, so the screen being left is
    // checked and stored. A failed assertion returns from this helper only, and the calling test
    // runs on.
    void Switch(int screen)
    {
        W().Toolbar2->Click(screen);
        ASSERT_EQ(W().CurScreen, screen);
    }
    /// The first box of the array that the sample lets the user type into,
    /// its page shown.
    std::pair<ui::TextBox*, int> OpenBox(int screen, const BoxArray& boxes)
    {
        ui::TabControl& tab = *W().ScreenTab(screen);
        for (int page = 0; page < tab.PageCount(); ++page) {
            user::ChooseTab(tab, page);
            // A page that did not become the current one after the choice is skipped, since its
            // boxes cannot be typed into.
            if (tab.Tab() != page) continue;
            // Fetched again for each page because visibility depends on the page shown. Entries
            // may be null and are passed over.
            const std::vector<ui::TextBox*> array = boxes(W());
            for (std::size_t i = 0; i < array.size(); ++i)
                if (array[i] && array[i]->isVisible() && array[i]->isEnabled()) return {array[i], static_cast<int>(i)};
        }
        // No box was open on any page; the callers must assert on the pointer before they use it.
        return {nullptr, -1};
    }
};

TEST_P(TypedTextTest, NotANumberAsAWholeIsRefusedAndTheValueStays)
{
    const BoxCase& c = GetParam();
    Switch(c.screen);
    const auto [box, index] = OpenBox(c.screen, c.boxes);
    ASSERT_NE(box, nullptr) << c.box << ": no box to type into";
    // An accepted text is expected as its number in the box's pattern, so "" gives the display of
    // 0. For a refused text nothing is computed, as the value before is expected.
    const std::string shown = c.accepted ? Shown(ValOf(c.typed), c.pattern(index)) : std::string();
    // The lines a save would write, taken before typing, show whether a refused text reached any
    // part of the project.
    const std::vector<std::string> fileBefore = Build_ProjectFileLines(Prj, App.DataVersion);
    const QString before = box->Text();

    user::Focus(*box);
    // Emptied after the focus has arrived, so the box has already met its old value and the typed
    // text does not join it. In the cases with "" nothing more is typed, which leaves an emptied
    // box.
    box->SetText("");
    user::Type(*box, QString::fromUtf8(c.typed));
    // Queued before the key that leaves the box, as the message appears while that key is handled.
    if (!c.accepted) ui_.Expect(MsgAnswer::Ok);
    user::Key(*box, Qt::Key_Tab);  // leaves the box
    if (c.accepted)
        EXPECT_NE(ui::events::Focused(), box);
    else
        EXPECT_EQ(ui::events::Focused(), box) << c.why << ": a refused box has the focus back";
    EXPECT_EQ(box->Text().toStdString(), c.accepted ? shown : before.toStdString()) << c.why;
    Switch(1);  // commits the screen

    // No message may have come from leaving the box or from storing the screen. The screen is then
    // opened again to see the number read back from the project.
    if (c.accepted) {
        EXPECT_TRUE(ui_.shown().empty()) << c.why;
        Switch(c.screen);
        EXPECT_EQ(box->Text().toStdString(), shown) << c.why << ": as stored and shown again";
    } else {
        // Exactly one message: the refused box got its old value back, so leaving it a second time
        // through the switch to screen 1 raises no other.
        ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
        EXPECT_EQ(FirstLine(ui_.shown()[0].text), "適切な値を入力して下さい");
        EXPECT_EQ(ui_.shown()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(box->Text(), before) << c.why << ": the value before stays in the box";
        EXPECT_EQ(App.ModifiedSinceSave, 0) << c.why;
        EXPECT_TRUE(Build_ProjectFileLines(Prj, App.DataVersion) == fileBefore) << c.why << ": and in the project";
    }
}

// Turns arrays of different lengths into one type, so that a single BoxCase can hold any of them.
template <std::size_t N>
std::vector<ui::TextBox*> All(const std::array<ui::TextBox*, N>& boxes)
{
    return {boxes.begin(), boxes.end()};
}
std::vector<ui::TextBox*> Superstructure(MainWindow& w) { return All(w.Jobuko()->Txt_gm11); }
std::vector<ui::TextBox*> PileDimensions(MainWindow& w) { return All(w.KuiSun()->Txt_gm2); }
std::vector<ui::TextBox*> Driving(MainWindow& w) { return All(w.Seko()->Txt_gm3); }
// Hands over a single box, so OpenBox reports index 0 for it. That is why SurchargePattern ignores
// its argument and asks for box 2 itself.
std::vector<ui::TextBox*> Surcharge(MainWindow& w) { return {w.Gai()->Txt_gm5[2]}; }
const char* SurchargePattern(int) { return Txt_gm5Pattern(2); }

INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedTextTest,
    testing::Values(
        BoxCase{2, "Txt_gm11", Superstructure, Txt_gm11Pattern, "0.25", true, "a number"},
        BoxCase{2, "Txt_gm11", Superstructure, Txt_gm11Pattern, "0.1m", false, "a number with text behind it"},
        BoxCase{2, "Txt_gm11", Superstructure, Txt_gm11Pattern, "abc", false, "letters"},
        BoxCase{2, "Txt_gm11", Superstructure, Txt_gm11Pattern, "", true, "empty reads as 0, as the screen shows"},
        BoxCase{3, "Txt_gm2", PileDimensions, Txt_gm2Pattern, "41.5", true, "a number"},
        BoxCase{3, "Txt_gm2", PileDimensions, Txt_gm2Pattern, "41,5", false, "a comma is no decimal point"},
        BoxCase{3, "Txt_gm2", PileDimensions, Txt_gm2Pattern, "m", false, "letters"},
        BoxCase{3, "Txt_gm2", PileDimensions, Txt_gm2Pattern, "", false, "an emptied pile length is refused"},
        BoxCase{4, "Txt_gm3", Driving, Txt_gm3Pattern, "50", true, "a number"},
        BoxCase{4, "Txt_gm3", Driving, Txt_gm3Pattern, "3x5", false, "an N value with text behind it"},
        BoxCase{4, "Txt_gm3", Driving, Txt_gm3Pattern, "N", false, "a letter"},
        BoxCase{4, "Txt_gm3", Driving, Txt_gm3Pattern, "", true, "empty reads as 0"},
        BoxCase{6, "Txt_gm5(2)", Surcharge, SurchargePattern, "12.5", true, "a number"},
        BoxCase{6, "Txt_gm5(2)", Surcharge, SurchargePattern, "2OO", false, "letter O typed for zeros"},
        BoxCase{6, "Txt_gm5(2)", Surcharge, SurchargePattern, "kN", false, "letters"},
        BoxCase{6, "Txt_gm5(2)", Surcharge, SurchargePattern, "", true, "empty reads as 0"}),
    [](const auto& row) { return "row" + std::to_string(row.index); });

TEST_F(TypedTextTest, ABoxLeftByASwitchOfScreensIsCheckedBeforeTheScreenIsStored)
{
    Switch(4);
    ui::TextBox* box = OpenBox(4, Driving).first;
    ASSERT_NE(box, nullptr);
    const QString before = box->Text();
    user::Focus(*box);
    box->SetText("");
    user::Type(*box, "3x5");
    // The message comes up inside the switch, so its answer is queued first. The refusal does not
    // hold the user back: Switch still asserts that screen 5 is reached.
    ui_.Expect(MsgAnswer::Ok);
    Switch(5);  // the tool bar takes no focus: the switch itself leaves the box
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(FirstLine(ui_.shown()[0].text), "適切な値を入力して下さい");
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "3 of \"3x5\" never reaches the project";
    Switch(4);
    EXPECT_EQ(box->Text(), before);
    EXPECT_EQ(ui_.shown().size(), 1u) << "one message";
}

// ---------------------------------------------------------------------------
// Cells.

class TypedCellTest : public TypedTextTest {};

TEST_F(TypedCellTest, ASoilCellRefusesTextBehindANumber)
{
    Switch(5);
    ui::NvrGrid& grid = *W().Doso()->GridofDoso;
    const QString before = grid.TextMatrix(1, 7);
    // One answer is queued for the whole test, since of the three edits only "3x5" may raise a
    // message.
    ui_.Expect(MsgAnswer::Ok);
    user::EditCell(grid, 1, 7, "3x5");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(FirstLine(ui_.shown()[0].text), "適切な値を入力して下さい");
    EXPECT_EQ(grid.TextMatrix(1, 7), before) << "the N value before stays";
    // The same cell takes a proper number after the refusal and shows it in its own pattern, 12 as
    // 12.0.
    user::EditCell(grid, 1, 7, "12");
    EXPECT_EQ(grid.TextMatrix(1, 7).toStdString(), "12.0");
    user::EditCell(grid, 5, 1, "");
    EXPECT_EQ(grid.TextMatrix(5, 1).toStdString(), "") << "an emptied cell is no refusal";
    EXPECT_EQ(ui_.shown().size(), 1u);
}

TEST_F(TypedCellTest, AMemberModelCellRefusesLetters)
{
    // The fixture has already opened one sample; this queues a second file for the next open.
    ui_.ExpectFile((bin_ / "samples" / "sample_rc.qsb").string());
    W().Menu_FileOpen->trigger();  // an RC pier: the deck block's member model
    Switch(2);
    user::ChooseTab(*W().ScreenTab(2), 0);
    JobukoScreen& j = *W().Jobuko();
    ui::FlexGrid& grid = *j.GridofBlock[0];
    const int col = 1;  // a length; columns 3 to 5 are drop lists
    const QString before = grid.TextMatrix(1, col);
    user::ClickCell(grid, 1, col);
    // Typing on the selected cell opens the editor box over the grid with this first character.
    // The letters that follow go to the editor and make the text "2OO".
    user::Type(grid, "2");
    ui::TextBox* editor = j.Txt_gm220[0];
    ASSERT_TRUE(editor->Visible());
    user::Type(*editor, "OO");
    ui_.Expect(MsgAnswer::Ok);
    user::Key(*editor, Qt::Key_Return);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(FirstLine(ui_.shown()[0].text), "適切な値を入力して下さい");
    EXPECT_EQ(grid.TextMatrix(1, col), before);
    EXPECT_TRUE(editor->Visible()) << "the editor stays open";
    EXPECT_EQ(editor->Text(), before) << "with the value the cell holds";

    // Left with a text that is still no number: the cell keeps its value.
    user::Type(*editor, "x");
    // The second refusal comes from moving the focus away and not from Return. The cell keeps its
    // value both times, but this time the editor closes.
    ui_.Expect(MsgAnswer::Ok);
    user::Focus(*j.Txt_gm11[24]);
    EXPECT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(grid.TextMatrix(1, col), before);
    EXPECT_FALSE(editor->Visible());
    // Storing the screen after two refusals must leave the project unmodified.
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0);
}

}  // namespace typed_text_test
