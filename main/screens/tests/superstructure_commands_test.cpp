// The superstructure screen's commands on the PC sample: the cap-beam
// page's sub-frame buttons, the M–φ section lists, the rigidity buttons
// with their dialog and the girder list.
#include "main/screens/core/rigidity.h"
#include "main/screens/frm_ei.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace superstructure_commands_test {

namespace user = ui::user;

// The sample is opened and the pile diameters are set in the constructor, before a test shows the
// page whose width list depends on them.
class SuperstructureCommandsTest : public MainWindowTest {
protected:
    SuperstructureCommandsTest()
    {
        user::Show(*window_);
        // The answer must be queued before the trigger, which asks for the file while it runs.
        ui_.ExpectFile((bin_.path() / "samples" / "sample_pc.qsb").string());
        W().Menu_FileOpen->trigger();
        // Three parallel pile rows of two diameters: the cap beams' vertical parts.
        const double diameters[3] = {800, 800, 1000};
        // Set after the opening, which loads the project. 800, 800 and 1000 leave two different
        // widths, shown as 0.800 and 1.000.
        for (int p = 1; p <= 3; ++p) Prj.KuiTable[p][0].KuiDim.Diameter = diameters[p - 1];
    }
    // An answer left over means that a dialog the test counted on was not shown.
    ~SuperstructureCommandsTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u); }

    std::array<double, 3> Moments(int slot) const { return Prj.Jobuko.BlockModel.MphiM[slot]; }
    // Six boxes in a row: three moments, then the three curvatures that go with them. Filling them
    // stores nothing yet; choosing another list entry does.
    void TypeSix(int first, const std::array<const char*, 6>& texts)
    {
        for (int k = 0; k < 6; ++k) J().Txt_gm11[first + k]->SetText(QString::fromUtf8(texts[k]));
    }
    std::string Box(int index) { return S(J().Txt_gm11[index]->Text()); }
};

TEST_F(SuperstructureCommandsTest, EachButtonShowsItsSubFrameAlone)
{
    Screen(2, 1);
    JobukoScreen& j = J();
    // Button b belongs to frames[b]. The odd order of clicks makes each one hide the frame of the
    // button before.
    const std::array<int, 3> frames = {17, 18, 16};
    for (int b : {2, 0, 1}) {
        j.Bt_gm2[b]->SetEnabled(true);  // (0) and (1) follow the directions
        user::Click(*j.Bt_gm2[b]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(j.Frm_gm2[frames[k]]->Visible(), k == b) << "button " << b << ", frame " << frames[k];
            EXPECT_EQ(j.Frm_gm2[frames[k]]->Enabled(), k == b) << "button " << b << ", frame " << frames[k];
        }
    }
}

// A change of entry does two things in turn: it stores the boxes under the entry left, then fills
// them from the entry chosen. Here 杭頭部 uses slot 1 and 一般部 slot 4.
TEST_F(SuperstructureCommandsTest, ThePartListStoresTheShownPointsAndShowsTheChosenOnes)
{
    Screen(2, 1);
    J().Bt_gm2[0]->SetEnabled(true);
    user::Click(*J().Bt_gm2[0]);
    ui::DropList& list = *J().Cmb_gm24;
    list.SetText("杭頭部");
    TypeSix(32, {"100.5", "200", "abc", "1.25", "2", "3"});
    // Read before the switch, to show later that the typed points did not spill into this slot's
    // display.
    const auto generalBefore = Moments(4);

    list.SetText("杭頭部");  // the entry shown: nothing stored, nothing rewritten
    EXPECT_EQ(Box(32), "100.5");
    EXPECT_EQ(Box(34), "abc");

    list.SetText("一般部");
    EXPECT_EQ(Moments(1), (std::array<double, 3>{100.5, 200, 0})) << "a text without a number is stored as 0";
    EXPECT_EQ(Prj.Jobuko.BlockModel.MphiPhi[1], (std::array<double, 3>{1.25, 2, 3}));
    EXPECT_EQ(Box(32), Shown(generalBefore[0], "#0.000")) << "一般部's own points";

    // The changed format shows that the boxes were filled from the stored numbers: 100.5 returns
    // as 100.500, and abc as 0.000.
    list.SetText("杭頭部");
    EXPECT_EQ(Box(32), "100.500") << "the typed points come back in #0.000";
    EXPECT_EQ(Box(34), "0.000");
    EXPECT_EQ(Box(35), "1.250");
}

// Typing under both widths before going back proves that the sets are kept apart: the last switch
// must bring 10 and 0.3, not 11 and 0.6.
TEST_F(SuperstructureCommandsTest, TheWidthListKeepsOneSetOfPointsPerWidth)
{
    Screen(2, 1);
    ui::DropList& list = *J().Cmb_gm25;
    ASSERT_EQ(Items(&list), (std::vector<std::string>{"0.800", "1.000"}));
    ASSERT_EQ(ListText(&list), "0.800");
    TypeSix(50, {"10", "20", "30", "0.1", "0.2", "0.3"});
    list.SetText("1.000");
    EXPECT_EQ(Prj.Jobuko.BlockModel.MphiM[6], (std::array<double, 3>{10, 20, 30})) << "slot 6: the first width";
    TypeSix(50, {"11", "21", "31", "0.4", "0.5", "0.6"});
    list.SetText("0.800");
    EXPECT_EQ(Prj.Jobuko.BlockModel.MphiM[7], (std::array<double, 3>{11, 21, 31})) << "slot 7: the second width";
    EXPECT_EQ(Box(50), "10.000");
    EXPECT_EQ(Box(55), "0.300");
}

TEST_F(SuperstructureCommandsTest, TheRigidityButtonComputesThenShowsItsDialog)
{
    Screen(2, 1);
    QString title;
    std::vector<std::string> sections;
    int16_t count = 0;
    // Queued before the click, because the click does not return while the modal dialog is open;
    // the dialog's own event loop runs this function. If no dialog is up, the title stays empty
    // and the check below fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FrmEI*>(QApplication::activeModalWidget());
        if (!dialog) return;
        title = dialog->windowTitle();
        sections = Items(dialog->Cmb_gm06);
        count = dialog->Sections().Count;
        // Ends the modal loop; without it the click would wait for good.
        dialog->reject();
    });
    user::Click(*J().Bt_gm22[1]);
    EXPECT_EQ(S(title), "上部工の曲げ剛性") << "shown modally";
    // The sections depend on whether the study runs along the beams, so the expected names are
    // chosen from the loaded project.
    const bool along = Code(Prj.CalDirection) == Prj.BeamDir;
    if (along) {
        EXPECT_EQ(sections, (std::vector<std::string>{"杭頭部", "一般部", "ハンチ部"}));
    } else {
        EXPECT_EQ(sections, (std::vector<std::string>{"受梁（水平部）", "受梁（鉛直部）1", "受梁（鉛直部）2"}))
            << "the horizontal part and one vertical part per width";
    }
    EXPECT_EQ(count, 3) << "the dialog holds the sections computed";
}

TEST_F(SuperstructureCommandsTest, AnEmptyGirderListShowsNoSection)
{
    Screen(2, 2);
    const int16_t before = Scr.HoroListIndex;
    FillList(J().Cmb_gm21, {});  // no catalogue read
    // Called directly, since an empty list offers no entry to choose.
    J().Cmb_gm21_Click();
    EXPECT_EQ(Scr.HoroListIndex, before) << "no index past the catalogue";
}

}  // namespace superstructure_commands_test
