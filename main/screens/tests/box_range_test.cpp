// What a box or cell takes, typed as a user types: a value outside it (a
// negative length, one girder, a corrosion rate that adds steel, a wall of
// half the diameter) is refused in words that say what the box takes, the
// box or cell gets back the value it held when it got the focus, and the
// project saves to the same lines as before the typing. Every box's pattern
// against the decimals its writer writes: no box shows more than the file
// keeps.
#include "common/run_rules.h"
#include "main/model/catalog.h"
#include "main/model/writer.h"
#include "main/screens/core/typed_values.h"
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/sekoscreen.h"
#include "platform/testsupport/screenshots.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace box_range_test {

namespace user = ui::user;

/// Answers every message box with OK.
class AnswerOk : public ScriptedUserIO {
public:
    // The OK is put in place just before the scripted base handles the same call, so a test need
    // not announce beforehand how many messages will come. The base still records the text, which
    // the tests read back through shown().
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        Expect(MsgAnswer::Ok);
        return ScriptedUserIO::MessageBox(text, title, buttons, icon);
    }
};

class BoxRangeTest : public MainWindowTest {
protected:
    // The guard is given ok_ in place of the answers the main window fixture uses by itself, and
    // the window is shown because focus and key strokes need a visible one.
    BoxRangeTest()
        : okGuard_(ok_)
    {
        user::Show(*window_);
    }
    // Loads one of the sample projects through the menu, as a user would, with the file dialog's
    // answer queued before the trigger. The function returns void because ASSERT_GT demands it; a
    // failed assertion leaves only this helper, not the test that called it.
    void Open(const char* sample)
    {
        ok_.ExpectFile((bin_ / "samples" / sample).string());
        W().Menu_FileOpen->trigger();
        ASSERT_GT(Prj.KuiCountPara(), 0);
    }
    // Gives the lines the project would be saved as, without writing a file. The screen is
    // committed first so that what its boxes hold now counts; comparing two results therefore
    // shows whether typing in between changed the project.
    std::vector<std::string> File()
    {
        W().Commit_Screen();
        // The lines are built from a copy, so whatever the builder does to its argument does not
        // reach the open project.
        Project copy = Prj;
        return Build_ProjectFileLines(copy, App.DataVersion);
    }
    // Declared before okGuard_, since members are constructed in order and destroyed in reverse:
    // the guard refers to this object and must not outlive it.
    AnswerOk ok_;
    ScopedUi okGuard_;
};

// ---------------------------------------------------------------------------
// Boxes

struct BoxCase {
    const char* sample;
    int screen, page;
    // A function rather than a pointer, because the cases are built before a test has created its
    // window; the box is looked up only once the sample is open and the page is shown.
    std::function<ui::TextBox*(MainWindow&)> box;
    const char* typed;
    const char* says;  // what the refusal's second line says the box takes
    const char* why;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.why; }

class RangeRefusedBoxTest : public BoxRangeTest, public testing::WithParamInterface<BoxCase> {};

// Types a bad value, leaves with Tab and checks four things: one message more, its wording, the
// text back in the box and unchanged save lines. The box must be visible and enabled first, or the
// keys would not reach it.
TEST_P(RangeRefusedBoxTest, GivesTheValueHeldBackAndSaysWhatTheBoxTakes)
{
    const BoxCase& c = GetParam();
    Open(c.sample);
    Screen(c.screen, c.page);
    ui::TextBox* box = c.box(W());
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << c.why;
    // Taken before the box's text is read, because File commits the screen; the text remembered
    // next is then the one that stands after a commit.
    const std::vector<std::string> before = File();
    const QString held = box->Text();
    // Only the difference counts, so messages shown earlier, while the sample was opened, do not
    // disturb the check.
    const std::size_t messages = ok_.shown().size();
    user::Focus(*box);
    // Emptied after the box has the focus: the value to be given back is the one held at that
    // moment, and clearing earlier would make it the empty text. A case with nothing to type
    // leaves the box empty here, which is how the emptied boxes are tested.
    box->SetText("");
    user::Type(*box, QString::fromUtf8(c.typed));
    user::Key(*box, Qt::Key_Tab);
    ASSERT_EQ(ok_.shown().size(), messages + 1) << c.why << ": no refusal";
    const std::string message = ok_.shown().back().text;
    // Without a line break find gives npos and substr returns the whole message, so a one-line
    // message is still compared in full.
    EXPECT_EQ(message.substr(0, message.find('\n')), kBadValueMessage) << c.why;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.why << ": " << message;
    EXPECT_EQ(box->Text(), held) << c.why << ": the value held comes back";
    EXPECT_EQ(File(), before) << c.why << ": the save is as before";
}

ui::TextBox* Jobuko(MainWindow& w, int i) { return w.Jobuko()->Txt_gm11[i]; }
ui::TextBox* Pile(MainWindow& w, int i) { return w.KuiSun()->Txt_gm2[i]; }

INSTANTIATE_TEST_SUITE_P(
    Screens, RangeRefusedBoxTest,
    testing::Values(
        BoxCase{"sample_rc.qsb",
                2,
                0,
                [](MainWindow& w) { return Jobuko(w, 24); },
                "-5",
                "0.000 ～ 99.999 の範囲、小数3桁まで",
                "a negative pavement: the derived slab stays"},
        BoxCase{"sample_pc.qsb",
                2,
                2,
                [](MainWindow& w) { return Jobuko(w, 16); },
                "1",
                "2 ～ 99 の範囲、整数",
                "one girder: at least two"},
        BoxCase{"sample_pc.qsb",
                2,
                2,
                [](MainWindow& w) { return Jobuko(w, 16); },
                "",
                "2 ～ 99 の範囲、整数",
                "an emptied girder count would save 0"},
        BoxCase{"sample_rc.qsb",
                1,
                3,
                [](MainWindow& w) { return w.Kihon()->Txt_gm03_[12]; },
                "",
                "0.001 ～ 9.999 の範囲、小数3桁まで",
                "an emptied check kh would save 0, which it cannot be"},
        BoxCase{"sample_rc.qsb",
                1,
                3,
                [](MainWindow& w) { return w.Kihon()->Txt_gm03_[11]; },
                "",
                "0.1 ～ 99.9 の範囲、小数1桁まで",
                "an emptied member pitch: the members would not be cut"},
        BoxCase{"sample_rc.qsb",
                2,
                0,
                [](MainWindow& w) { return Jobuko(w, 24); },
                "0.0001",
                "小数3桁まで",
                "too many decimals say the same"},
        BoxCase{"sample_rc.qsb",
                3,
                0,
                [](MainWindow& w) { return Pile(w, 0); },
                "-5",
                "0.001 ～",
                "a negative pile length"},
        BoxCase{
            "sample_rc.qsb", 3, 0, [](MainWindow& w) { return Pile(w, 3); }, "-900", "0.001 ～", "a negative diameter"},
        BoxCase{"sample_rc.qsb", 3, 0, [](MainWindow& w) { return Pile(w, 4); }, "-12", "0.000 ～", "a negative wall"},
        BoxCase{"sample_rc.qsb",
                3,
                0,
                [](MainWindow& w) { return Pile(w, 8); },
                "-235",
                "0.00 ～",
                "a negative yield stress"},
        BoxCase{"sample_rc.qsb",
                3,
                0,
                [](MainWindow& w) { return Pile(w, 2); },
                "1.25",
                "-30.0 ～ 30.0 の範囲、小数1桁まで",
                "a batter the file would save as 1.3"},
        BoxCase{"sample_rc.qsb",
                4,
                0,
                [](MainWindow& w) { return w.Seko()->Txt_gm3[0]; },
                "-30",
                "0.000 ～",
                "a negative N1"},
        BoxCase{"sample_rc.qsb",
                6,
                0,
                [](MainWindow& w) { return w.Gai()->Txt_gm5[2]; },
                "-10",
                "0.000 ～",
                "a negative surcharge"},
        BoxCase{"sample_rc.qsb",
                6,
                0,
                [](MainWindow& w) { return w.Gai()->Txt_gm5[7]; },
                "-1",
                "0.000 ～",
                "a negative height"},
        BoxCase{"sample_rc.qsb",
                6,
                0,
                [](MainWindow& w) { return w.Gai()->Txt_gm5[2]; },
                "１０",
                "0.000 ～",
                "full-width digits"},
        BoxCase{"sample_rc.qsb",
                6,
                0,
                [](MainWindow& w) { return w.Gai()->Txt_gm5[2]; },
                "-",
                "0.000 ～",
                "a lone minus"}));

// Checks a limit that depends on two boxes, from both sides: first the wall is made too thick for
// the diameter, then the diameter too small for the wall.
TEST_F(BoxRangeTest, AWallOfHalfTheDiameterIsRefusedNamingBoth)
{
    Open("sample_rc.qsb");
    Screen(3);
    ui::TextBox* diameter = W().KuiSun()->Txt_gm2[3];
    ui::TextBox* wall = W().KuiSun()->Txt_gm2[4];
    // Sets a known diameter first, so the limit is 900 / 2 = 450 mm. The save lines and the wall's
    // text are taken after this, as the accepted diameter is itself a change.
    Enter(diameter, "900", *wall);
    const std::vector<std::string> before = File();
    const QString held = wall->Text();
    // 600 is a valid positive number and is refused only because it reaches 450, hence the message
    // has to name the diameter.
    Enter(wall, "600", *diameter);
    ASSERT_FALSE(ok_.shown().empty());
    const std::string message = ok_.shown().back().text;
    EXPECT_NE(message.find("杭径 900.0 mm の 1/2 以上"), std::string::npos) << message;
    EXPECT_EQ(wall->Text(), held);
    EXPECT_EQ(File(), before);
    // A diameter that leaves the wall half of it or more: refused the same way.
    const std::size_t messages = ok_.shown().size();
    // Twice the wall, cut to whole millimetres, so the wall is half of it or slightly more: a wall
    // of 12.0 gives 24, and 12.3 gives 24 as well, whose half is 12. Rounding up could leave a
    // diameter that is allowed.
    const std::string narrow = std::to_string(static_cast<int>(2 * ValOf(S(held))));
    Enter(diameter, narrow.c_str(), *wall);
    EXPECT_EQ(ok_.shown().size(), messages + 1);
    EXPECT_EQ(diameter->Text(), "900.0");
}

// ---------------------------------------------------------------------------
// The girder count against the deck

/// How many girders of the opened project's section stand side by side in
/// its deck less the curbs, their flanges (d0 + 2 d1) apart or touching.
int GirdersSideBySide(const Project& p)
{
    const HoroSection& girder = Catalogues().HoroCatalog()[p.HoroSectNo];
    // The girders are counted along the deck's width or its length, depending on the beam
    // direction; taking the wrong one would give a wrong limit for a deck that is not square.
    const double breadth = run_rules::CapBeamsAcrossFace(p.BeamDir) ? p.DeckWidth : p.DeckLength;
    // The section's dimensions are in millimetres and the deck and curbs in metres, hence the
    // division by 1000.
    const double flange_m = (girder.HoroDim[0] + 2.0 * girder.HoroDim[4]) / 1000.0;
    // The small addition keeps an exact fit from losing a girder to floating point. With a 10.0 m
    // deck, two curbs of 0.45 m and flanges of 0.7 m, 9.1 / 0.7 is 13; should it come out as
    // 12.9999999999, floor alone would give 12.
    return static_cast<int>(std::floor((breadth - p.Jobuko.Curb[0].Width - p.Jobuko.Curb[1].Width) / flange_m + 1e-9));
}

struct GirderLeave {
    Qt::Key key;  // how the count is left: Tab to the next box, or Enter in it
    const char* why;
};
void PrintTo(const GirderLeave& c, std::ostream* os) { *os << c.why; }

class GirderFitBoxTest : public BoxRangeTest, public testing::WithParamInterface<GirderLeave> {};

// Tries the first count that is too large and then the largest that fits, so a limit off by one in
// either direction fails. The expected number is worked out by the test itself from the project
// and the catalogue.
TEST_P(GirderFitBoxTest, OneGirderMoreThanTheDeckHoldsIsRefusedSayingHowManyFit)
{
    Open("sample_pc.qsb");
    Screen(2, 2);
    ui::TextBox* count = Jobuko(W(), 16);
    ASSERT_TRUE(count->isVisible() && count->isEnabled());
    const int most = GirdersSideBySide(Prj);
    // The box takes no fewer than two, so a deck with room for less would leave no acceptable
    // count for the second half of the test.
    ASSERT_GE(most, 2);
    const std::vector<std::string> before = File();
    const QString held = count->Text();
    const std::size_t messages = ok_.shown().size();
    user::Focus(*count);
    count->SetText("");
    user::Type(*count, QString::number(most + 1));
    user::Key(*count, GetParam().key);
    ASSERT_EQ(ok_.shown().size(), messages + 1) << "no refusal";
    const std::string message = ok_.shown().back().text;
    EXPECT_EQ(message.substr(0, message.find('\n')), kBadValueMessage);
    // The upper end of the range is now the number that fits, not the 99 of the general range, and
    // a further sentence tells how many stand side by side.
    EXPECT_NE(message.find("2 ～ " + std::to_string(most) + " の範囲、整数"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(most) + " 本まで並びます"), std::string::npos) << message;
    EXPECT_EQ(count->Text(), held) << "the count held comes back";
    // Whichever key was used, the focus must stay or return here, so the user can correct the
    // count at once.
    EXPECT_TRUE(count->hasFocus()) << "the box keeps the focus";
    EXPECT_EQ(File(), before) << "the save is as before";
    // The screen after the refusal, for a person to look at.
    if (const char* dir = testsupport::ScreenshotDir())
        W().grab().save(
            QString("%1/girder_count_refused_%2.png").arg(dir).arg(GetParam().key == Qt::Key_Tab ? "tab" : "enter"));

    // As many as fit: taken and saved.
    user::Focus(*count);
    count->SetText("");
    user::Type(*count, QString::number(most));
    user::Key(*count, GetParam().key);
    // Still just the one message from the refusal, so the count that fits raised none.
    EXPECT_EQ(ok_.shown().size(), messages + 1) << ok_.shown().back().text;
    W().Commit_Screen();
    EXPECT_EQ(Prj.Jobuko.HoroPerGirder, most);
}

INSTANTIATE_TEST_SUITE_P(Leaving, GirderFitBoxTest,
                         testing::Values(GirderLeave{Qt::Key_Tab, "the box left for the next one"},
                                         GirderLeave{Qt::Key_Return, "Enter in the box"}));

// ---------------------------------------------------------------------------
// Grid cells

struct CellCase {
    int screen, page;
    std::function<ui::NvrGrid*(MainWindow&)> grid;
    int col;
    const char* typed;
    // False for a value that looks wrong but is allowed; such a case expects no message.
    bool refused;
    const char* why;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.why; }

class RangeRefusedCellTest : public BoxRangeTest, public testing::WithParamInterface<CellCase> {};

// The grid counterpart of the box test, working on row 1 of the sample's data. It compares the
// cell's text and the message, not the save lines.
TEST_P(RangeRefusedCellTest, KeepsTheValueHeld)
{
    const CellCase& c = GetParam();
    Open("sample_rc.qsb");
    Screen(c.screen, c.page);
    ui::NvrGrid& grid = *c.grid(W());
    const QString held = grid.TextMatrix(1, c.col);
    // With an empty cell, a value given back could not be told from a cell that was cleared.
    ASSERT_FALSE(held.isEmpty()) << c.why;
    const std::size_t messages = ok_.shown().size();
    user::EditCell(grid, 1, c.col, QString::fromUtf8(c.typed));
    // An accepted value replaces the old one, so the comparisons with the held text below do not
    // apply.
    if (!c.refused) {
        EXPECT_EQ(ok_.shown().size(), messages) << c.why;
        return;
    }
    ASSERT_EQ(ok_.shown().size(), messages + 1) << c.why;
    const std::string message = ok_.shown().back().text;
    EXPECT_EQ(message.substr(0, message.find('\n')), kBadValueMessage) << c.why;
    EXPECT_NE(message.find("の範囲"), std::string::npos) << c.why << ": " << message;
    EXPECT_EQ(grid.TextMatrix(1, c.col), held) << c.why;
}

ui::NvrGrid* Corrosion(MainWindow& w) { return w.Kihon()->GridofFsk; }
ui::NvrGrid* Soil(MainWindow& w) { return w.Doso()->GridofDoso; }

// The sign alone does not decide: four columns refuse a negative number, while the level column
// takes -12.5.
INSTANTIATE_TEST_SUITE_P(
    Grids, RangeRefusedCellTest,
    testing::Values(CellCase{1, 3, Corrosion, 3, "-0.030", true, "a corrosion rate that adds steel"},
                    CellCase{5, 0, Soil, 5, "-18", true, "a negative unit weight γ"},
                    CellCase{5, 0, Soil, 10, "-30", true, "a negative friction angle φ"},
                    CellCase{5, 0, Soil, 7, "-4", true, "a negative N"},
                    CellCase{5, 0, Soil, 1, "-12.5", false, "a level below datum is a level"}));

}  // namespace box_range_test
