// The option switches of screens 1, 3 and 4 as a user clicks them on the PC
// sample: what each choice turns on and off, on its own screen and on the
// screens that follow it.
#include "main/screens/gaiscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/sekoscreen.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace option_switches_test {

namespace user = ui::user;

// Every test gets its own fixture, so each starts from the PC sample opened through the menu and
// not from what an earlier test clicked. The accessors reach the live screens of the window, so a
// click on screen 1 can be checked at once on screens 2, 3, 4 or 6 without showing them.
class OptionSwitchesTest : public MainWindowTest {
protected:
    OptionSwitchesTest()
    {
        // The window is shown before anything is read: Qt's isVisible(), used below for the
        // pile-head pictures, is false while a parent is hidden.
        user::Show(*window_);
        // The file name is queued before the trigger, because the open asks for it while trigger()
        // is still running.
        ui_.ExpectFile((bin_.path() / "samples" / "sample_pc.qsb").string());
        W().Menu_FileOpen->trigger();
    }
    // Runs after each test body, so an answer that was queued but never asked for fails that test.
    // The members of the base class are still alive here.
    ~OptionSwitchesTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u); }

    KuiSunScreen& K3() { return *W().KuiSun(); }
    SekoScreen& K4() { return *W().Seko(); }
    GaiScreen& K6() { return *W().Gai(); }
    /// Clicks the option on its page of screen 1.
    void Choose(ui::OptionButton* option, int page)
    {
        Screen(1, page);
        user::Click(*option);
        // A fatal failure returns from this helper only; the calling test goes on. An option that
        // was already chosen passes too, so this does not prove that its handler ran.
        ASSERT_TRUE(option->Value());
    }
    void Shot(const char* name)
    {
        // Does nothing unless a screenshot directory is given. The two-argument arg() fills both
        // places in one pass, so a "%2" inside the directory name would not be replaced.
        if (const char* dir = testsupport::ScreenshotDir()) W().grab().save(QString("%1/%2.png").arg(dir, name));
    }
};

TEST_F(OptionSwitchesTest, AnRcPierHasTheDeckBlockAndNoCapBeams)
{
    JobukoScreen& j = J();
    // The state before the click, so that the expectations after it show a change and not what the
    // sample opened with.
    EXPECT_FALSE(j.Frm_gm2[0]->Enabled()) << "a PC pier has no deck block";
    EXPECT_FALSE(j.GridofBlock[0]->Visible());

    Choose(K().Op_gm0[1], 0);
    ui::TabControl& tab = *W().ScreenTab(2);
    // Sub-tab 3 is not in the list: the pile screen also has a say in it, see the test on leaving
    // the diameter list.
    for (int page : {1, 2, 4}) EXPECT_FALSE(tab.TabEnabled(page)) << "sub-tab " << page;
    for (ui::Frame* f : {j.Frm_gm2[0], j.Frm_gm2[15]}) EXPECT_TRUE(f->Enabled()) << S(f->Caption());
    for (int i = 26; i <= 31; ++i) EXPECT_TRUE(j.Txt_gm11[i]->Enabled()) << i;
    EXPECT_TRUE(j.GridofBlock[0]->Visible());
    EXPECT_TRUE(j.GridofBlock[0]->Enabled());
    EXPECT_FALSE(K().Frm_gm1[11]->Enabled());
    EXPECT_FALSE(K().Op_gm1[2]->Enabled());
    EXPECT_FALSE(K().Op_gm1[3]->Enabled());
    Screen(2, 0);
    Shot("switches_rc_block");

    // Screen 2 was shown for the picture, so page 0 of screen 1 has to come back before its option
    // can be clicked. The way back to PC must undo what RC switched.
    Screen(1, 0);
    user::Click(*K().Op_gm0[0]);
    for (int page : {1, 2, 4}) EXPECT_TRUE(tab.TabEnabled(page)) << "sub-tab " << page;
    EXPECT_FALSE(j.Frm_gm2[15]->Enabled());
    EXPECT_FALSE(j.GridofBlock[0]->Visible());
    EXPECT_TRUE(K().Frm_gm1[11]->Enabled()) << "both counts set: the count handler gives the direction back";
    EXPECT_TRUE(K().Op_gm1[2]->Enabled());
}

/// The controls that follow whether the examined frame crosses the cap beams.
struct CrossingState {
    bool horizontalSection, sectionButton, lengthButton, girderSection;
};

// Takes a snapshot, so it has to be called again after each click. The first and last members join
// several controls: they are true only when all of these agree, and a false does not tell which
// one was off.
CrossingState Crossing(JobukoScreen& j)
{
    bool options = true;
    for (int i = 0; i < 3; ++i) options = options && j.Op_gm21[i]->Enabled();
    return {j.Frm_gm2[10]->Enabled() && options,
            j.Bt_gm2[1]->Enabled(),
            j.Bt_gm2[0]->Enabled(),
            j.Frm_gm2[19]->Enabled() && j.Frm_gm2[19]->Visible()};
}

// The outcome depends on two choices together. Study option 5 with cap-beam option 2 runs along
// the beams, 4 with 2 crosses them, and 4 with 3 runs along them again. Along enables the length
// button, across the section button, never both in the states tested here.
TEST_F(OptionSwitchesTest, TheFrameAlongOrAcrossTheCapBeamsChoosesTheirSectionInputs)
{
    Choose(K().Op_gm0[5], 0);
    Choose(K().Op_gm1[2], 2);
    Choose(K().Op_gm0[5], 0);  // already chosen: nothing runs
    // Going to the other option and back is what makes the study handlers run with the new
    // cap-beam direction; the repeated click before it changed nothing.
    user::Click(*K().Op_gm0[4]);
    user::Click(*K().Op_gm0[5]);  // along the cap beams
    CrossingState along = Crossing(J());
    EXPECT_FALSE(along.horizontalSection);
    EXPECT_FALSE(along.sectionButton);
    EXPECT_TRUE(along.lengthButton);
    EXPECT_FALSE(along.girderSection);
    // The snapshot's false could mean merely disabled; this pins that the frame is hidden as well.
    EXPECT_FALSE(J().Frm_gm2[19]->Visible());

    user::Click(*K().Op_gm0[4]);  // the parallel study crosses them
    CrossingState across = Crossing(J());
    EXPECT_TRUE(across.horizontalSection);
    EXPECT_TRUE(across.sectionButton);
    EXPECT_FALSE(across.lengthButton);
    EXPECT_TRUE(across.girderSection);
    Screen(2, 1);
    Shot("switches_pc_across_cap_beams");
    Screen(2, 3);
    Shot("switches_pc_across_girders");

    // The cap-beam direction alone changes nothing until the options run again.
    Choose(K().Op_gm1[3], 2);
    EXPECT_TRUE(Crossing(J()).sectionButton);
    Choose(K().Op_gm0[7], 0);  // a rounding option runs them too
    EXPECT_FALSE(Crossing(J()).sectionButton) << "parallel study along parallel cap beams";
    EXPECT_TRUE(Crossing(J()).lengthButton);
    Screen(2, 1);
    Shot("switches_pc_along_cap_beams");
    Screen(2, 3);
    Shot("switches_pc_along_girders");
}

TEST_F(OptionSwitchesTest, TheStudyDirectionChoosesTheExaminedListAndTheLoadDirection)
{
    ASSERT_TRUE(K().Op_gm0[4]->Value()) << "the sample studies parallel to the face line";
    EXPECT_TRUE(K6().Op_gm6[1]->Value());
    // The sample already stands on option 4, and clicking a chosen option runs nothing. Leaving it
    // first makes the click back a real change, so what follows is the handler's work and not left
    // over from the open.
    Choose(K().Op_gm0[5], 0);
    EXPECT_TRUE(K6().Op_gm6[0]->Value());
    EXPECT_FALSE(K6().Op_gm6[1]->Value());
    Choose(K().Op_gm0[4], 0);
    // The numbering crosses over between screens: study option 4 goes with direction 2, list 0,
    // label 110 and load option 1, while study option 5 goes with direction 1, label 111 and load
    // option 0.
    EXPECT_EQ(Scr.CurDirNo, 2);
    EXPECT_TRUE(K().Cmb_gm010[0]->Enabled());
    EXPECT_TRUE(K().Lbl_gm1[110]->Enabled());
    EXPECT_FALSE(K().Cmb_gm010[1]->Enabled());
    EXPECT_FALSE(K().Lbl_gm1[111]->Enabled());
    EXPECT_TRUE(K6().Op_gm6[1]->Value()) << "the loads of the parallel direction";
    EXPECT_FALSE(K6().Op_gm6[0]->Value());
    EXPECT_GE(K6().CurGaibuCase, 6) << "the load direction's own switch ran: a case of the parallel direction";

    Choose(K().Op_gm0[5], 0);
    EXPECT_EQ(Scr.CurDirNo, 1);
    EXPECT_FALSE(K().Lbl_gm1[110]->Enabled());
    EXPECT_TRUE(K().Lbl_gm1[111]->Enabled());
    EXPECT_TRUE(K6().Op_gm6[0]->Value());
    // The load cases are split by direction: up to 5 for this one, from 6 for the parallel one. A
    // case left over from the parallel direction would fail here.
    EXPECT_LE(K6().CurGaibuCase, 5);
}

TEST_F(OptionSwitchesTest, TheHiddenLabelRevealsTheCalculationMethod)
{
    Screen(1, 0);
    EXPECT_FALSE(K().Frm_gm1[1]->Visible());
    EXPECT_EQ(S(K().Lbl_gm000->Caption()), "Label1");
    // Top() is taken to count 15 units to a pixel of Qt's height(): with a window 600 high the
    // label must lie at 9000 or lower down.
    EXPECT_GE(K().Lbl_gm000->Top(), W().height() * 15) << "below the window's first size";
    user::Click(*K().Lbl_gm000);
    EXPECT_TRUE(K().Frm_gm1[1]->Visible());
    EXPECT_TRUE(K().Frm_gm1[1]->Enabled());
    EXPECT_TRUE(K().Op_gm0[2]->Value()) << "the sample's frame calculation";
    Shot("switches_calculation_method");
    Screen(1, 2);
    Screen(1, 0);
    EXPECT_TRUE(K().Frm_gm1[1]->Visible()) << "nothing hides it again";
}

// ----- Pile dimensions

TEST_F(OptionSwitchesTest, TheCatalogueListsRememberTheirChoiceWhileTheBoxesAreUsed)
{
    Screen(3);
    ui::CheckBox& box = *K3().Chk_gm03;
    // The click below toggles the box, so the test holds only if it starts clear; otherwise the
    // first click would hide the lists.
    ASSERT_EQ(box.Value(), 0);
    user::Click(box);
    EXPECT_TRUE(K3().Cmb_gm32[0]->Visible());
    EXPECT_FALSE(K3().Txt_gm2[3]->Visible());
    EXPECT_EQ(S(K3().Cmb_gm32[0]->Text()), S(K3().Cmb_gm32[0]->List(0))) << "nothing remembered yet: the first";

    // The diameter has to be chosen before the thicknesses: a new diameter fills the thickness
    // list afresh and drops the choice made there.
    user::Choose(*K3().Cmb_gm32[0], "600.0");
    EXPECT_EQ(S(K3().Cmb_gm32[1]->Text()), S(K3().Cmb_gm32[1]->List(0))) << "the thicknesses of 600.0 afresh";
    user::Choose(*K3().Cmb_gm32[1], "9.0");
    user::Choose(*K3().Cmb_gm32[2], "12.0");
    // Read while the box is hidden behind the lists, then compared once it is visible again.
    const std::string typed = Text(K3().Txt_gm2[3]);
    user::Click(box);
    EXPECT_FALSE(K3().Cmb_gm32[0]->Visible());
    EXPECT_TRUE(K3().Txt_gm2[3]->Visible());
    EXPECT_EQ(Text(K3().Txt_gm2[3]), typed) << "the lists' values are not copied into the boxes";

    user::Click(box);
    EXPECT_EQ(S(K3().Cmb_gm32[0]->Text()), "600.0");
    EXPECT_EQ(S(K3().Cmb_gm32[1]->Text()), "9.0");
    EXPECT_EQ(S(K3().Cmb_gm32[2]->Text()), "12.0");
    Shot("switches_pile_catalogue");
}

TEST_F(OptionSwitchesTest, TheModelListSwitchesItsInputs)
{
    Screen(3);
    // Direct input comes first, so the second choice has enabled boxes and labels to switch off.
    user::Choose(*K3().Cmb_gm33, "直接入力");
    for (int i = 10; i <= 15; ++i) EXPECT_TRUE(K3().Txt_gm2[i]->Enabled()) << i;
    for (int i = 13; i <= 17; ++i) EXPECT_TRUE(K3().Lbl_gm2[i]->Enabled()) << i;
    user::Choose(*K3().Cmb_gm33, "Chenモデル");
    for (int i = 10; i <= 15; ++i) EXPECT_FALSE(K3().Txt_gm2[i]->Enabled()) << i;
    for (int i = 13; i <= 17; ++i) EXPECT_FALSE(K3().Lbl_gm2[i]->Enabled()) << i;
}

/// The head cut, the buckling length, the joint's stress reduction and the
/// per-pile plastic-moment correction take part in no calculation: their
/// frames and boxes stay hidden, and a click or a key reaches none of them.
/// The head figure still follows the stored cut.
TEST_F(OptionSwitchesTest, TheSettingsNoCalculationTakesStayHidden)
{
    Screen(3);
    Shot("pile_dimensions");
    for (int f : {3, 4}) {
        EXPECT_FALSE(K3().Frm_gm3[f]->Visible()) << f;
        EXPECT_FALSE(K3().Frm_gm3[f]->Enabled()) << f;
    }
    for (int i : {7, 9}) EXPECT_FALSE(K3().Txt_gm2[i]->Visible()) << i;
    for (int i : {11, 12}) EXPECT_FALSE(K3().Lbl_gm2[i]->Visible()) << i;
    for (int f : {2, 5, 7, 9, 1}) EXPECT_TRUE(K3().Frm_gm3[f]->Visible()) << f;

    const int16_t stored = Prj.KuiHeadCut;
    user::Click(*K3().Op_gm3[stored == 1 ? 3 : 2]);
    // The pile screen is left before the value is read, so a change stored only on leaving would
    // show too.
    Screen(1);
    EXPECT_EQ(Prj.KuiHeadCut, stored) << "the hidden option takes no click";
    // Needs a stored cut of 0 or 1. With 1 the loop tries 0 and then 1, so the project ends with
    // its own value. Screen 1 at the end of each pass makes the next Screen(3) show the pile
    // screen anew with the value just written.
    for (int16_t cut : {int16_t(1 - stored), stored}) {
        Prj.KuiHeadCut = cut;
        Screen(3);
        EXPECT_EQ(K3().Pic_bm3[0]->isVisible(), cut == 0) << cut;
        EXPECT_EQ(K3().Pic_bm3[1]->isVisible(), cut == 1) << cut;
        Screen(1);
    }
}

TEST_F(OptionSwitchesTest, LeavingTheDiameterListDecidesTheGirderLengthPageOfAPcPierOnly)
{
    ui::TabControl& tab = *W().ScreenTab(2);
    Screen(2, 1);  // the cap-beam heights of the sample in their grid
    Screen(3);
    user::Click(*K3().Chk_gm03);
    // The page is switched off by hand, so only the handler that runs when the focus leaves the
    // diameter list can switch it on again.
    tab.SetTabEnabled(3, false);
    user::Focus(*K3().Cmb_gm32[0]);
    user::Focus(*K3().Txt_gm2[0]);
    EXPECT_TRUE(tab.TabEnabled(3)) << "every height and diameter given: the girder lengths can be typed";

    Choose(K().Op_gm0[1], 0);  // RC
    Screen(3);
    tab.SetTabEnabled(3, false);
    // The catalogue box was ticked in the PC half and is not clicked again, since that would hide
    // the list. Without a visible list to leave, the last expectation would prove nothing.
    ASSERT_TRUE(K3().Cmb_gm32[0]->Visible()) << "the pile keeps its catalogue choice";
    user::Focus(*K3().Cmb_gm32[0]);
    user::Focus(*K3().Txt_gm2[0]);
    EXPECT_FALSE(tab.TabEnabled(3)) << "an RC pier leaves the page alone";
}

// ----- Pile driving

TEST_F(OptionSwitchesTest, TheDrivingMethodAndTipTreatmentEnableTheirValues)
{
    Screen(4);
    SekoScreen& k = K4();
    user::Click(*k.Op_gm4[1]);
    user::Click(*k.Op_gm4[11]);  // コンクリート打設方式（良質な砂礫層）: a formula, no input
    for (int box = 0; box <= 9; ++box) EXPECT_FALSE(k.Txt_gm3[box]->Enabled()) << box;
    EXPECT_TRUE(k.Lbl_gm4qd[4]->Enabled());
    for (int f : {0, 1, 2, 3, 5}) EXPECT_FALSE(k.Lbl_gm4qd[f]->Enabled()) << f;
    EXPECT_TRUE(k.Frm_gm4[8]->Enabled());

    user::Click(*k.Op_gm4[7]);  // 最終打撃方式
    // Boxes 5 and 6 were just seen disabled, so option 7 is what enables them; the driven pile
    // below must take them away again.
    EXPECT_TRUE(k.Txt_gm3[5]->Enabled());
    EXPECT_TRUE(k.Txt_gm3[6]->Enabled());
    EXPECT_FALSE(k.Txt_gm3[9]->Enabled());
    Shot("switches_driving_inner");

    user::Click(*k.Op_gm4[0]);  // 打込鋼管
    for (int box = 0; box <= 2; ++box) EXPECT_TRUE(k.Txt_gm3[box]->Enabled()) << box;
    for (int box = 3; box <= 9; ++box) EXPECT_FALSE(k.Txt_gm3[box]->Enabled()) << box;
    for (int i = 7; i <= 14; ++i) EXPECT_FALSE(k.Op_gm4[i]->Enabled()) << i;
    EXPECT_FALSE(k.Frm_gm4[7]->Enabled());
    EXPECT_FALSE(k.Frm_gm4[8]->Enabled());
    EXPECT_TRUE(k.Frm_gm4[5]->Enabled());
}


// Tab reaches the self-weight and rigid-zone groups of screen 3 on their
// chosen option, either way round, so a Space there switches nothing.
TEST_F(OptionSwitchesTest, TabEntersAScreenThreeGroupOnItsChosenOption)
{
    Switch(3);
    for (const auto& [first, second] : {std::pair{8, 9}, std::pair{10, 11}}) {
        for (bool forward : {true, false}) {
            // The chosen option is looked up on each pass, so the test does not depend on which
            // one the sample sets.
            ui::OptionButton* chosen = K3().Op_gm3[first]->Value() ? K3().Op_gm3[first] : K3().Op_gm3[second];
            ui::OptionButton* other = chosen == K3().Op_gm3[first] ? K3().Op_gm3[second] : K3().Op_gm3[first];
            user::Focus(*chosen);
            // Out of the group and back in.
            user::Key(*chosen, forward ? Qt::Key_Backtab : Qt::Key_Tab, forward ? Qt::ShiftModifier : Qt::NoModifier);
            // The cast gives null when nothing, or a widget of another kind, has the focus; the
            // check below stops the test before it is dereferenced.
            auto* outside = dynamic_cast<ui::ControlBase*>(QApplication::focusWidget());
            ASSERT_NE(outside, nullptr);
            ASSERT_NE(outside, static_cast<ui::ControlBase*>(chosen));
            // Both directions matter: a group entered at its nearest option would land right one
            // way and wrong the other. With the first option chosen, Tab would still find it, but
            // Shift+Tab would stop on the second.
            user::Key(*outside, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), chosen) << "options " << first << ", " << second;
            user::Key(*chosen, Qt::Key_Space);
            EXPECT_TRUE(chosen->Value());
            EXPECT_FALSE(other->Value()) << "a Space on the chosen option switches nothing";
        }
    }
}

}  // namespace option_switches_test
