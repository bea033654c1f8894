// The screens on the shipped samples, through the main window and the
// program's own reader, writer and catalogues.
#include "main/model/catalog.h"
#include "main/model/inputcheck.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "main/screens/core/rigidity.h"
#include "main/screens/frm_ei.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kihonscreen.h"
#include "main/shell/mainwindow.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/tests/gui_test_support.h"
#include "testsupport.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

class ScreensTest : public testing::Test {
protected:
    ScreensTest() : guard_(ui_)
    {
        GuiApp();
        testsupport::CopyProgramFolder(bin_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(config_.path().string()));
        Prj = Project{};
        App = ProgramState{};
        Scr = ScreenState{};
        App.AppPath = bin_.path().string();
        window_ = std::make_unique<MainWindow>(ProgramServices());
        EXPECT_TRUE(window_->Form_Load());
    }

    MainWindow& W() { return *window_; }
    KihonScreen& K() { return *window_->Kihon(); }
    JobukoScreen& J() { return *window_->Jobuko(); }
    std::string Sample(const std::string& name) const { return (bin_ / "samples" / (name + ".qsb")).string(); }
    std::string Doc(const std::string& name) const { return (docs_ / name).string(); }

    void Open(const std::string& path)
    {
        ui_.ExpectFile(path);
        W().Menu_FileOpen->trigger();
        ASSERT_EQ(App.Caption, "Kelvorina - " + fs::path(path).stem().string());
    }
    void SaveAs(const std::string& path)
    {
        ui_.ExpectFile(path);
        W().Menu_FileSaveAs->trigger();
    }
    void Switch(int screen)
    {
        W().Toolbar2->SetPressed(screen);
        W().Toolbar2_ButtonClick(screen);
        ASSERT_EQ(W().CurScreen, screen);
    }

    TempDir bin_, config_, docs_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
    std::unique_ptr<MainWindow> window_;
};

// ---------------------------------------------------------------------------
// Open, show, commit and save without edits: nothing changes.

class SampleScreensTest : public ScreensTest, public testing::WithParamInterface<const char*> {};

TEST_P(SampleScreensTest, ShowingAndCommittingWithoutEditsChangesNothing)
{
    const std::string sample = Sample(GetParam());
    Open(sample);
    EXPECT_EQ(W().CurScreen, 1);
    Switch(2);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "screen 1 committed without edits";
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "screen 2 committed without edits";
    EXPECT_EQ(App.ModifiedSinceCal, 0);

    SaveAs(Doc("same.qsb"));
    EXPECT_EQ(ReadBytes(Doc("same.qsb")), ReadBytes(sample)) << "open then save keeps every byte";
    EXPECT_EQ(Chk_InputData(), 0) << "the sample passes the input check on the screen's values";
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    EXPECT_TRUE(ui_.shown().empty()) << (ui_.shown().empty() ? "" : ui_.shown()[0].text);
}

// ---------------------------------------------------------------------------
// One edit of each kind of control on each screen reaches the model and the
// file, and nothing else changes.

struct Edit {
    int screen;
    const char* what;
    std::function<void(KihonScreen&, JobukoScreen&)> type;  // what the user does
    std::function<void(Project&)> expect;                    // what the model then holds
};

std::vector<Edit> EditsOf(const std::string& sample)
{
    std::vector<Edit> edits = {
        {1, "text box 延長", [](KihonScreen& k, JobukoScreen&) { k.Txt_gm01_[0]->SetText("25.500"); },
         [](Project& p) { p.DeckLength = 25.5; }},
        {1, "option 丸め方法", [](KihonScreen& k, JobukoScreen&) { k.Op_gm0[7]->SetValue(true); },
         [](Project& p) { p.RoundMethod = 1; }},
        {1, "list 上部工の結合条件", [](KihonScreen& k, JobukoScreen&) { k.Cmb_gm001[0]->SetText("ピン"); },
         [](Project& p) { p.SlabJoint[0] = 1; }},
        {1, "corrosion grid cell of pile row 2",
         [](KihonScreen& k, JobukoScreen&) {
             k.Cmb_gm1->SetListIndex(1);
             k.GridofFsk->SetTextMatrix(1, 3, "0.250");
         },
         [](Project& p) { p.KuiTable[0][2].KuiFsk.FskRate[1] = 0.25; }},
        {2, "text box 舗装厚", [](KihonScreen&, JobukoScreen& j) { j.Txt_gm11[24]->SetText("0.150"); },
         [](Project& p) { p.Jobuko.PaveThick = 0.15; }},
    };
    if (sample == "sample_pc") {
        edits.push_back({2, "option 陸側地覆 パターンA", [](KihonScreen&, JobukoScreen& j) { j.Op_gm2[2]->SetValue(true); },
                         [](Project& p) { p.Jobuko.Curb[1].Pattern = 0; }});
        edits.push_back({2, "list ホロー桁の名称", [](KihonScreen&, JobukoScreen& j) { j.Cmb_gm21->SetListIndex(1); },
                         [](Project& p) { p.HoroSectNo = 1; }});
        edits.push_back({2, "girder-length cell L1", [](KihonScreen&, JobukoScreen& j) { j.GridofHoroLen->SetTextMatrix(1, 4, "0.60"); },
                         [](Project& p) { p.HoroLen[1].L1 = 0.6; }});
    } else {
        edits.push_back({2, "self-weight grid cell", [](KihonScreen&, JobukoScreen& j) { j.GridofJijyu->SetTextMatrix(1, 2, "7.50"); },
                         [](Project& p) { p.Jobuko.Jijyu[1].Weight[1] = 7.5; }});
        edits.push_back({2, "member attribute cell", [](KihonScreen&, JobukoScreen& j) { j.GridofBlock[0]->SetTextMatrix(1, 4, "非線形"); },
                         [](Project& p) { p.Jobuko.BlockModel.MemberAttr[0][1][1] = 1; }});
    }
    return edits;
}

TEST_P(SampleScreensTest, EachKindOfEditIsDetectedStoredAndSaved)
{
    const std::string name = GetParam();
    Open(Sample(name));
    Switch(2);
    Switch(1);
    ASSERT_EQ(App.ModifiedSinceSave, 0);
    Project expected = Prj;  // the project as the screens hold it

    for (const Edit& edit : EditsOf(name)) {
        Switch(edit.screen);
        App.ModifiedSinceSave = 0;
        App.ModifiedSinceCal = 0;
        edit.type(K(), J());
        Switch(edit.screen == 1 ? 2 : 1);
        EXPECT_EQ(App.ModifiedSinceSave, -1) << edit.what << ": the commit notes the change";
        EXPECT_EQ(App.ModifiedSinceCal, -1) << edit.what;
        edit.expect(expected);
    }
    Project stored = Prj;
    Project wanted = expected;
    // Saved copies and derived lengths follow the edits; compare what the file holds.
    const std::vector<std::string> storedLines = Build_ProjectFileLines(stored, App.DataVersion);
    const std::vector<std::string> wantedLines = Build_ProjectFileLines(wanted, App.DataVersion);
    EXPECT_EQ(storedLines, wantedLines) << "the edits and nothing else reach the model";

    SaveAs(Doc("edited.qsb"));
    Open(Doc("edited.qsb"));
    Switch(2);
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "the reopened file shows as it was saved";
    Project reopened = Prj;
    EXPECT_EQ(Build_ProjectFileLines(reopened, App.DataVersion), wantedLines) << "the edits survive the file";
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleScreensTest, testing::Values("sample_rc", "sample_pc"));

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Worked examples on the PC sample.

class PcSampleTest : public ScreensTest {
protected:
    PcSampleTest() { Open(Sample("sample_pc")); }
    void SetRowDiameters(const std::vector<double>& diameters)  // representative records of the parallel rows
    {
        for (std::size_t p = 0; p < diameters.size(); ++p) Prj.KuiTable[p + 1][0].KuiDim.Diameter = diameters[p];
    }
};

TEST_F(PcSampleTest, WidthListHoldsTheDistinctDiametersOfTheCapBeamRows)
{
    SetRowDiameters({800, 800, 1000});
    Switch(2);
    EXPECT_EQ(Items(J().Cmb_gm25), (std::vector<std::string>{"0.800", "1.000"}));
    EXPECT_TRUE(J().Cmb_gm25->Enabled());
    EXPECT_EQ(ListText(J().Cmb_gm25), "0.800");

    Switch(1);
    SetRowDiameters({800, 0, 1000});
    Prj.KuiTable[2][1].KuiDim.Diameter = 0;  // the row's first pile stands in for an empty record
    Switch(2);
    EXPECT_EQ(Items(J().Cmb_gm25), (std::vector<std::string>{"0.800"}));
    EXPECT_FALSE(J().Cmb_gm25->Enabled());
}

TEST_F(PcSampleTest, SectionBeyondTheCatalogueShowsTheLastAndIsStoredSo)
{
    ASSERT_EQ(HoroCount, 16);
    Prj.HoroSectNo = 30;
    Switch(2);
    EXPECT_EQ(J().Cmb_gm21->ListIndex(), 15);
    EXPECT_EQ(S(J().GridofHoro[0]->TextMatrix(0, 1)), Shown(HoroCatalog[15].HoroProp[0][0], "#,##0.0"));
    Switch(1);
    EXPECT_EQ(Prj.HoroSectNo, 15);
    EXPECT_EQ(App.ModifiedSinceSave, -1);
}

TEST_F(PcSampleTest, AnAttributeCodeWithoutItemShowsLinearAndIsStoredAsZero)
{
    Prj.Jobuko.BlockModel.MemberAttr[2][1][0] = 3;
    Switch(2);
    EXPECT_EQ(S(J().GridofBlock[2]->TextMatrix(1, 3)), "線形");
    Switch(1);
    EXPECT_EQ(Prj.Jobuko.BlockModel.MemberAttr[2][1][0], 0);
    EXPECT_EQ(App.ModifiedSinceSave, -1) << "the member model is compared too";
}

TEST_F(PcSampleTest, JointOnlyEditIsAChange)
{
    Switch(2);
    J().Op_gm21[4]->SetValue(true);
    Switch(1);
    EXPECT_EQ(Prj.Jobuko.HoroJoint, 1);
    EXPECT_EQ(App.ModifiedSinceSave, -1) << "an edit the store writes is never lost unasked";
}

TEST_F(PcSampleTest, GirderLengthsFollowTheRowsAndWidths)
{
    Switch(2);
    EXPECT_EQ(S(J().GridofHoroLen->TextMatrix(1, 1)), "10.50");
    EXPECT_EQ(S(J().GridofHoroLen->TextMatrix(1, 2)), "9.50");
    EXPECT_EQ(S(J().GridofHoroLen->TextMatrix(2, 3)), "8.10");
    EXPECT_TRUE(W().ScreenTab(2)->TabEnabled(3));
    EXPECT_FALSE(W().ScreenTab(2)->TabEnabled(0)) << "a PC pier without connecting slab";
}

TEST_F(PcSampleTest, RigidityDialogListsTheCapBeamSections)
{
    Switch(2);
    JobukoEIRecord ei = Cal_jobukoEI(1, Prj, RigidityInputs{0, 0.3, 1.5, 0.6, true, false, {"1.000", "1.200"}},
                                     {0, 0});
    EXPECT_EQ(ei.Count, 3) << "study direction 法線平行方向 is not the cap beams' direction: horizontal + 2 widths";
    FrmEI dialog(ei, Prj.CalDirection, Prj.BeamDir);
    EXPECT_EQ(Items(dialog.Cmb_gm06), (std::vector<std::string>{"受梁（水平部）", "受梁（鉛直部）1", "受梁（鉛直部）2"}));
    EXPECT_EQ(S(dialog.Txt_gm06[1]->Text()), "2.100") << "h = f + g";
    dialog.Bt_gm06[3]->Click();
    EXPECT_EQ(dialog.kkk, 2);
    EXPECT_EQ(S(dialog.Txt_gm06[1]->Text()), "1.200");
    dialog.Bt_gm06[2]->Click();
    EXPECT_EQ(dialog.kkk, 2) << "> on the last item stays there";
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Pictures of every page of screens 1 and 2 for each sample, written to
// $SCREENSHOT_DIR when it is set (for looking at, under Xvfb).

TEST_P(SampleScreensTest, PicturesOfThePages)
{
    const char* dir = std::getenv("SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    Open(Sample(GetParam()));
    W().show();
    for (int screen : {1, 2}) {
        Switch(screen);
        ui::TabControl* tab = W().ScreenTab(screen);
        for (int page = 0; page < tab->PageCount(); ++page) {
            tab->SetTabEnabled(page, true);  // pages the pile-row commands unlock are looked at too
            tab->SetTab(page);
            QApplication::processEvents();
            const QString file = QString("%1/%2_screen%3_page%4.png").arg(dir, GetParam()).arg(screen).arg(page);
            EXPECT_TRUE(W().grab().save(file)) << file.toStdString();
        }
    }
    Switch(2);
    W().ScreenTab(2)->SetTab(1);
    for (int frame = 1; frame <= 2; ++frame) {
        J().Bt_gm2[frame]->Click();
        QApplication::processEvents();
        W().grab().save(QString("%1/%2_screen2_page1_frame%3.png").arg(dir, GetParam()).arg(frame));
    }
    J().Bt_gm2[0]->Click();
    FrmEI dialog(Cal_jobukoEI(0, Prj, RigidityInputs{}, {5.0, 5.0}), Prj.CalDirection, Prj.BeamDir);
    dialog.show();
    QApplication::processEvents();
    dialog.grab().save(QString("%1/%2_frmEI.png").arg(dir, GetParam()));
}

}  // namespace
