// The commits of the superstructure screen's overlay editors, driven as a
// user drives them: a cell opened by a double-click, typed, then Enter or a
// click elsewhere.
#include "main/screens/core/cell_editing.h"
#include "platform/ui/events.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace superstructure_entry_test {

namespace user = ui::user;

// Shared steps for the overlay editors: one text box is laid over the grid's cell, and its text
// reaches the cell only when it is committed.
class SuperstructureEntryTest : public MainWindowTest {
protected:
    SuperstructureEntryTest() { user::Show(*window_); }
    ~SuperstructureEntryTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u) << "a message expected was not shown"; }

    /// Opens the cell's editor by a double-click, types `text` over it and presses Enter.
    void EnterCell(ui::FlexGrid& grid, ui::TextBox& editor, int row, int col, const char* text)
    {
        user::DoubleClickCell(grid, row, col);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(editor.Visible()) << row << "," << col;
        // The double-click brings the cell's text into the editor. It is cleared first, so an
        // empty text here means a cell emptied by the user.
        editor.SetText("");
        user::Type(editor, QString::fromUtf8(text));
        user::Key(editor, Qt::Key_Return);
    }
    std::string Cell(ui::FlexGrid& grid, int row, int col) { return S(grid.TextMatrix(row, col)); }
    void Shot(const char* name)
    {
        if (const char* dir = testsupport::ScreenshotDir()) W().grab().save(QString("%1/%2.png").arg(dir, name));
    }
    void OpenPcSample()
    {
        ui_.ExpectFile((bin_.path() / "samples" / "sample_pc.qsb").string());
        W().Menu_FileOpen->trigger();
    }
};

// ----- Self weights (RC pier of the new project, perpendicular study)

class SelfWeightTest : public SuperstructureEntryTest {
protected:
    // The width of 12 is entered before the self-weight page is shown, as the bounds are checked
    // against it. The cells are then emptied directly, past the editor and its checks, so that the
    // tests start from a table without ranges.
    SelfWeightTest()
    {
        Screen(1, 1);
        Enter(K().Txt_gm01_[1], "12", *K().Txt_gm01_[0]);  // block width: the extent of a perpendicular study
        Screen(2, 0);
        for (int r = 1; r < G().Rows(); ++r) G().SetTextMatrix(r, 1, ""), G().SetTextMatrix(r, 2, "");
    }
    ui::FlexGrid& G() { return *J().GridofJijyu; }
    ui::TextBox& E() { return *J().Txt_gm100; }
};

// The path of Enter is bound, weight, then the bound of the next row: (1, 1) to (1, 2) to (2, 1).
TEST_F(SelfWeightTest, EnterWritesTheRangeAndMovesToItsWeightThenToTheNextRange)
{
    EnterCell(G(), E(), 1, 1, "4");
    EXPECT_EQ(Cell(G(), 1, 1), "4.00");
    EXPECT_EQ(G().Row(), 1);
    EXPECT_EQ(G().Col(), 2) << "the weight of the range is next";
    EXPECT_FALSE(E().Visible()) << "the grid took the focus: the editor closed";
    EXPECT_EQ(Scr.EnterCommitted, 0);

    EnterCell(G(), E(), 1, 2, "20");
    EXPECT_EQ(Cell(G(), 1, 2), "20.00");
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 1);

    // A key on the new current cell opens it there.
    user::Type(G(), "6");
    // The key typed on the grid both opens the editor and is its first character, so Enter can
    // follow at once.
    ASSERT_TRUE(E().Visible());
    user::Key(E(), Qt::Key_Return);
    EXPECT_EQ(Cell(G(), 2, 1), "6.00");
    EXPECT_TRUE(ui_.shown().empty());

    // Leaving by a click commits into the cell the editor was opened on.
    user::DoubleClickCell(G(), 2, 2);
    E().SetText("");
    user::Type(E(), "18.5");
    // No Enter here: moving the focus to another box is what commits 18.5, and it lands in row 2,
    // column 2.
    user::Focus(*J().Txt_gm11[24]);
    EXPECT_EQ(Cell(G(), 2, 2), "18.50");
    EXPECT_FALSE(E().Visible());
    user::DoubleClickCell(G(), 3, 1);
    // Left uncommitted on purpose; the screenshot needs an open editor.
    user::Type(E(), "9");
    Shot("editor_self_weight_open");
}

struct RowRefusal {
    int row, col;
    const char* text;
    const char* message;
    const char* why;
};
// WithParamInterface rather than TestWithParam, because SelfWeightTest already derives from
// testing::Test and a second base of that type would clash.
class SelfWeightRefusalTest : public SelfWeightTest, public testing::WithParamInterface<RowRefusal> {};

TEST_P(SelfWeightRefusalTest, RefusedOnEnterWithItsMessage)
{
    const RowRefusal& c = GetParam();
    // One complete range above the row under test, so that row 2 is the next to fill and its bound
    // has 4.00 to be compared with.
    G().SetTextMatrix(1, 1, "4.00");
    G().SetTextMatrix(1, 2, "20.00");
    // Queued first, as the message is answered while Enter is being handled.
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(G(), E(), c.row, c.col, c.text);
    EXPECT_EQ(LastMessage(), c.message) << c.why;
    EXPECT_EQ(ui_.shown().size(), 1u) << "one message only";
    EXPECT_EQ(Cell(G(), c.row, c.col), "") << "nothing written";
    EXPECT_TRUE(E().Visible()) << "the editor stays for a correction";
    // With the whole text selected, the next key typed replaces it.
    EXPECT_EQ(E().SelLength(), E().Text().size()) << "its text selected";
}

// The width set by the fixture is 12 and 12 itself is refused, so a bound must lie below it; 3
// fails against the 4.00 held in row 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelfWeightRefusalTest,
    testing::Values(
        RowRefusal{2, 1, "3", "範囲上限が昇順になるようにデータを入力して下さい", "below the bound above"},
        RowRefusal{2, 1, "12", "ブロック幅以上の値は入力しないで下さい", "at the block width"},
        RowRefusal{2, 2, "-1", "自重は0．000以上の値を入力して下さい", "a negative weight never reaches the cell"}));

// Rows 1 and 2 are empty, so a correction in row 3 could not help. Unlike the other refusals this
// one closes the editor and hands the focus to the grid.
TEST_F(SelfWeightTest, ARangeBelowAnEmptyOneClosesTheEditorWithOneMessage)
{
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(G(), E(), 3, 1, "5");
    EXPECT_EQ(LastMessage(), "上から詰めて入力して下さい");
    EXPECT_EQ(ui_.shown().size(), 1u) << "closing the editor does not refuse it again";
    EXPECT_FALSE(E().Visible());
    EXPECT_TRUE(G().hasFocus());
    EXPECT_EQ(Cell(G(), 3, 1), "");
    // The flag must be down again after the close, or it would carry over into the next entry made
    // below.
    EXPECT_EQ(Scr.EnterCommitted, 0);

    // The next opening commits as usual.
    EnterCell(G(), E(), 1, 1, "2");
    EXPECT_EQ(Cell(G(), 1, 1), "2.00");
}

// The refused text is replaced by 10.00, so the commit on leaving finds a valid weight and raises
// no second message.
TEST_F(SelfWeightTest, ARefusedWeightGivesWayToTheWeightHeld)
{
    G().SetTextMatrix(1, 1, "2.00");
    G().SetTextMatrix(1, 2, "10.00");
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(G(), E(), 1, 2, "-3");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_TRUE(E().Visible()) << "left open";
    EXPECT_EQ(S(E().Text()), "10.00") << "with the weight the cell holds";
    EXPECT_EQ(ui::events::Focused(), &E());
    user::Focus(*J().Txt_gm11[24]);
    EXPECT_EQ(ui_.shown().size(), 1u) << "nothing left to refuse";
    EXPECT_FALSE(E().Visible());
    EXPECT_EQ(Cell(G(), 1, 2), "10.00");
}

// The message also states the range the cell takes. Escape then closes the editor without writing,
// and the count of messages stays at one.
TEST_F(SelfWeightTest, ANegativeBoundIsRefusedOnEnterAsOnLeaving)
{
    G().SetTextMatrix(1, 1, "2.00");
    G().SetTextMatrix(1, 2, "10.00");
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(G(), E(), 1, 1, "-3");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(LastMessage().find("\n0.00 ～ 9999999.99 の範囲、小数2桁まで"), std::string::npos) << LastMessage();
    EXPECT_EQ(S(E().Text()), "2.00") << "the bound held comes back";
    user::Key(E(), Qt::Key_Escape);
    EXPECT_EQ(Cell(G(), 1, 1), "2.00");
    EXPECT_EQ(ui_.shown().size(), 1u);
}

// The counts of messages build up through the test: one for the letter typed in the editor, one
// for the letter typed on the grid, then one each for the emptied bound and the emptied weight.
TEST_F(SelfWeightTest, LettersAreRefusedAndAnEmptiedRangeIsPackedAway)
{
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(G(), E(), 1, 1, "x");
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    EXPECT_NE(LastMessage().find("\n0.00 ～ 9999999.99 の範囲、小数2桁まで"), std::string::npos)
        << "and what the cell takes: " << LastMessage();
    EXPECT_TRUE(E().Visible());
    EXPECT_EQ(S(E().Text()), "") << "the editor shows what the cell holds";
    user::Focus(*J().Txt_gm11[24]);
    EXPECT_EQ(ui_.shown().size(), 1u) << "nothing left to refuse when left";
    EXPECT_FALSE(E().Visible());
    EXPECT_EQ(Cell(G(), 1, 1), "");

    // A letter typed on the cell opens the editor with it: the typed-value
    // message, not the emptied range's.
    G().SetTextMatrix(1, 1, "2.00");
    G().SetTextMatrix(1, 2, "10.00");
    ui_.Expect(MsgAnswer::Ok);
    // A single click only makes the cell current. The key then opens the editor with x alone, not
    // with x added to the 2.00 held.
    user::ClickCell(G(), 1, 1);
    user::Type(G(), "x");
    EXPECT_EQ(S(E().Text()), "x");
    user::Key(E(), Qt::Key_Return);
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    EXPECT_EQ(S(E().Text()), "2.00");
    user::Key(E(), Qt::Key_Escape);
    ASSERT_EQ(ui_.shown().size(), 2u);

    const char* rows[3][2] = {{"2.00", "10.00"}, {"5.00", "20.00"}, {"8.00", "30.00"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) G().SetTextMatrix(r, c, rows[r - 1][c - 1]);
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(G(), E(), 2, 1, "");
    EXPECT_EQ(ui_.shown().size(), 3u) << "an emptied bound of a range with a weight is refused";
    // The refused editor is still open; Escape closes it so that the next entry starts afresh.
    user::Key(E(), Qt::Key_Escape);
    EXPECT_EQ(Cell(G(), 2, 1), "5.00");
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(G(), E(), 2, 2, "");
    EXPECT_EQ(ui_.shown().size(), 4u) << "an emptied weight would be read back as 0: refused";
    EXPECT_EQ(S(E().Text()), "20.00") << "the editor holds the weight kept";
    // Clears the way for the removal: a bound can be emptied once its range has no weight. Row 2
    // is then 5.00 with 0, and emptying the 5.00 takes the row out, so 8.00 and 30.00 move up from
    // row 3.
    EnterCell(G(), E(), 2, 2, "0");
    EXPECT_EQ(Cell(G(), 2, 1), "5.00") << "a weight of 0 leaves its bound";
    EnterCell(G(), E(), 2, 1, "");
    EXPECT_EQ(Cell(G(), 2, 1), "8.00") << "the range without weight is removed, the one below moves up";
    EXPECT_EQ(Cell(G(), 2, 2), "30.00");
    EXPECT_EQ(Cell(G(), 3, 1), "");
    EXPECT_EQ(ui_.shown().size(), 4u);
}

// The bounds rise by 0.1 a row, so they stay in order and reach only 4.90 at row 49, below the
// block width of 12.
TEST_F(SelfWeightTest, EnterOnTheLastRowAddsOneUntilTheTableIsFull)
{
    const int rows = G().Rows();
    for (int r = 1; r < rows; ++r) {
        G().SetTextMatrix(r, 1, Q(Shown(0.1 * r, "0.00")));
        G().SetTextMatrix(r, 2, "1.00");
    }
    EnterCell(G(), E(), rows - 1, 2, "2");
    // Enter on the last weight adds a row and goes to its bound; the new row has the index rows,
    // as the heading is row 0.
    EXPECT_EQ(G().Rows(), rows + 1);
    EXPECT_EQ(G().Row(), rows);

    G().SetRows(50);
    // Starts at the first row not filled above. At 50 rows, heading included, Enter goes back to
    // the first cell and adds nothing.
    for (int r = rows; r < 50; ++r) {
        G().SetTextMatrix(r, 1, Q(Shown(0.1 * r, "0.00")));
        G().SetTextMatrix(r, 2, "1.00");
    }
    EnterCell(G(), E(), 49, 2, "3");
    EXPECT_EQ(G().Rows(), 50) << "49 ranges are all the table holds";
    EXPECT_EQ(G().Row(), 1);
    EXPECT_EQ(G().Col(), 1);
}

// ----- Member model, cap-beam heights, girder lengths

TEST_F(SuperstructureEntryTest, MemberLengthsRefuseLettersAndWrapToTheFirstRow)
{
    // These cells treat a refusal in another way than the self weights: the wrong text stays in
    // the editor.
    Screen(2, 0);
    ui::FlexGrid& grid = *J().GridofBlock[0];
    ui::TextBox& editor = *J().Txt_gm220[0];
    // The heading and two spans, so that row 2 is the last one for the wrap checked below.
    grid.SetRows(3);  // two spans
    const std::string before = Cell(grid, 1, 1);
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(grid, editor, 1, 1, "abc");
    EXPECT_EQ(ui_.shown().size(), 1u) << "a text that is no number is refused";
    EXPECT_EQ(Cell(grid, 1, 1), before);
    EXPECT_TRUE(editor.Visible()) << "the editor keeps the text to be mended";
    editor.SetText("1.5");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Cell(grid, 1, 1), "1.50");
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_FALSE(editor.Visible());

    // Column 7 is the last of a span: Enter goes on to column 1 of the next row, and from the last
    // row back to row 1.
    EnterCell(grid, editor, 1, 7, "2.5");
    EXPECT_EQ(Cell(grid, 1, 7), "2.50");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EnterCell(grid, editor, 2, 7, "1");
    EXPECT_EQ(grid.Row(), 1) << "from the last cell back to the first row";

    EnterCell(grid, editor, 1, 6, "");
    EXPECT_EQ(Cell(grid, 1, 6), "") << "an empty text clears the cell";
    EXPECT_EQ(Scr.EnterCommitted, 0);
    EXPECT_EQ(ui_.shown().size(), 1u);
}

TEST_F(SuperstructureEntryTest, CapBeamHeightsDecideTheGirderLengthPage)
{
    OpenPcSample();
    Screen(2, 1);
    ui::TabControl& tab = *W().ScreenTab(2);
    ui::FlexGrid& grid = *J().GridofGLength;
    ui::TextBox& editor = *J().Txt_gm300;
    // The steps below need two cap beams, and a page that is open at the start, or its closing
    // would prove nothing.
    ASSERT_GE(grid.Rows(), 3);
    ASSERT_TRUE(tab.TabEnabled(3));

    EnterCell(grid, editor, 1, 1, "0");
    EXPECT_EQ(Cell(grid, 1, 1), "0.000");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(tab.TabEnabled(3)) << "a cap beam without height: no girder lengths";

    EnterCell(grid, editor, 1, 1, "1.25");
    EXPECT_EQ(Cell(grid, 1, 1), "1.250");
    EXPECT_TRUE(tab.TabEnabled(3));

    // Read before the refusal; the editor and the cell are both compared with it afterwards.
    const std::string held = Cell(grid, 2, 1);
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(grid, editor, 2, 1, "-1");
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい");
    EXPECT_NE(LastMessage().find("\n0.000 ～ 999999.999 の範囲、小数3桁まで"), std::string::npos)
        << "a negative height: what the cell takes";
    EXPECT_TRUE(editor.Visible()) << "it stays open";
    EXPECT_EQ(S(editor.Text()), held) << "with the height the cell holds";
    Shot("editor_cap_beam_refused");
    user::Focus(*J().Txt_gm11[6]);
    EXPECT_EQ(ui_.shown().size(), 1u) << "nothing left to refuse when left";
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(Cell(grid, 2, 1), held);

    const int last = grid.Rows() - 1;
    editor.SetText("");
    EnterCell(grid, editor, last, 1, "1.5");
    EXPECT_EQ(grid.Row(), 1) << "from the last cap beam back to the first";
}

TEST_F(SuperstructureEntryTest, AStoredCapBeamHeightEntersTheCalculationSpans)
{
    OpenPcSample();
    Screen(2, 1);
    // Taken before the entry; the last check uses it to show that the span really changed.
    const double before = Prj.HoroLen[1].KS;
    EnterCell(*J().GridofGLength, *J().Txt_gm300, 1, 1, "2.5");
    const std::string file = (bin_.path() / "heights.qsb").string();
    ui_.ExpectFile(file);
    W().Menu_FileSaveAs->trigger();  // saved without a look at the girder lengths
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto& beams = Prj.Jobuko.BeamRows;
    ASSERT_EQ(beams[1].H, 2.5);
    EXPECT_DOUBLE_EQ(Prj.HoroLen[1].GL, Prj.HoroLen[1].SL - (beams[1].Width + beams[2].Width) / 2);
    EXPECT_DOUBLE_EQ(Prj.HoroLen[1].KS, Prj.HoroLen[1].GL - (2.5 + beams[2].H) / 2);
    EXPECT_NE(Prj.HoroLen[1].KS, before);
}

// Enter runs through columns 4 to 8 of a span and then to column 4 of the next.
TEST_F(SuperstructureEntryTest, GirderLengthsRefuseWhatIsNoLengthAndTakeTheFocusBack)
{
    OpenPcSample();
    Screen(2, 3);
    ui::FlexGrid& grid = *J().GridofHoroLen;
    ui::TextBox& editor = *J().Txt_gm200;
    ASSERT_GE(grid.Rows(), 2);

    EnterCell(grid, editor, 1, 4, "1.5");
    EXPECT_EQ(Cell(grid, 1, 4), "1.50");
    EXPECT_EQ(grid.Col(), 5);
    EXPECT_FALSE(editor.Visible());

    EnterCell(grid, editor, 1, 8, "0.25");
    EXPECT_EQ(Cell(grid, 1, 8), "0.25");
    EXPECT_EQ(grid.Col(), 4) << "past P3: L1 of the next span";
    // With a single span there is no next row, and the focus wraps to row 1.
    EXPECT_EQ(grid.Row(), grid.Rows() > 2 ? 2 : 1);

    const std::string held = Cell(grid, 1, 5);
    ui_.Expect(MsgAnswer::Ok);
    EnterCell(grid, editor, 1, 5, "");
    EXPECT_EQ(FirstLine(LastMessage()), "適切な値を入力して下さい") << "a length cannot be emptied";
    EXPECT_NE(LastMessage().find("\n0.00 ～ 9999999.99 の範囲、小数2桁まで"), std::string::npos) << LastMessage();
    EXPECT_TRUE(editor.hasFocus()) << "the focus goes back to the editor";
    EXPECT_EQ(S(editor.Text()), held) << "which shows the length held";
    // A second answer for a second message: this time the commit comes from the click on another
    // cell. The refusal takes the focus back to the editor, so the click does not get the user
    // away with an empty length.
    ui_.Expect(MsgAnswer::Ok);
    editor.SetText("");
    user::ClickCell(grid, 1, 1);
    EXPECT_EQ(ui_.shown().size(), 2u) << "emptied again and left: refused again";
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_EQ(Cell(grid, 1, 5), held);
    // The same editor, still open after two refusals, takes a valid length as usual.
    editor.SetText("");
    user::Type(editor, "2");
    user::Key(editor, Qt::Key_Return);
    EXPECT_EQ(Cell(grid, 1, 5), "2.00");
}

}  // namespace superstructure_entry_test
